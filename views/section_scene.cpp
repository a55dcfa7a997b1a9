#include "section_scene.h"

#include "Splines.h"
#include "borehole_scene.h"
#include "grid.h"
#include "refraction_data.h"
#include "tomodocument.h"
#include "units.h"

#include <QCoreApplication>
#include <QLocale>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkVariant.h>
#include <vtkActor2D.h>
#include <vtkBandedPolyDataContourFilter.h>
#include <vtkCamera.h>
#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkPropCollection.h>
#include <vtkCellData.h>
#include <vtkColorTransferFunction.h>
#include <vtkContourFilter.h>
#include <vtkCoordinate.h>
#include <vtkDoubleArray.h>
#include <vtkImageData.h>
#include <vtkLabeledDataMapper.h>
#include <vtkOpenGLRenderWindow.h>
#include <vtkOpenGLState.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkScalarBarActor.h>
#include <vtkStripper.h>
#include <vtkStructuredGrid.h>
#include <vtkStructuredGridGeometryFilter.h>
#include <vtkTextActor.h>
#include <vtkTextProperty.h>
#include <vtkUnsignedCharArray.h>
#include <vtkWindowToImageFilter.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>

namespace {

constexpr double feet = units::FEET_PER_METRE;

// Polylines of consecutive points as one polydata.
class PolylineBuilder {
public:
    PolylineBuilder() : points(vtkSmartPointer<vtkPoints>::New()), lines(vtkSmartPointer<vtkCellArray>::New())
    {
        points->SetDataTypeToDouble();
    }

    void add(const std::vector<std::array<double, 2>>& run)
    {
        if (run.size() < 2)
            return;
        lines->InsertNextCell(static_cast<vtkIdType>(run.size()));
        for (const auto& p : run)
            lines->InsertCellPoint(points->InsertNextPoint(p[0], p[1], 0.0));
    }

    vtkSmartPointer<vtkPolyData> polyData() const
    {
        auto poly = vtkSmartPointer<vtkPolyData>::New();
        poly->SetPoints(points);
        poly->SetLines(lines);
        return poly;
    }

    bool empty() const { return lines->GetNumberOfCells() == 0; }

private:
    vtkSmartPointer<vtkPoints> points;
    vtkSmartPointer<vtkCellArray> lines;
};

void addGeophoneShape(PolylineBuilder& b, double x, double z, double e)
{
    b.add({{x, z}, {x - e, z + e}, {x + e, z + e}, {x, z}, {x, z - e}});
}

void addShotShape(PolylineBuilder& b, double x, double z, double e)
{
    b.add({{x, z}, {x - e, z}, {x - e, z + e}, {x + e, z + e}, {x + e, z}, {x, z}, {x, z - e}});
}

// A 64-bit digest of words, to tell whether the inputs of cached geometry changed.
class Digest {
public:
    void add(std::uint64_t w)
    {
        h = (h ^ w) * 0x100000001b3ULL;
        h ^= h >> 29;
    }
    void add(double v)
    {
        std::uint64_t w = 0;
        std::memcpy(&w, &v, sizeof w);
        add(w);
    }
    void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)) | std::uint64_t{0x5a00000000}); }
    void add(const void* p) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    std::string text() const
    {
        char buffer[20];
        std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(h));
        return buffer;
    }

private:
    std::uint64_t h = 0xcbf29ce484222325ULL;
};

// The points and cells of a small polydata, as a key of what it draws.
std::string contentKey(vtkPolyData* poly)
{
    Digest d;
    if (!poly)
        return "none";
    const vtkIdType n = poly->GetNumberOfPoints();
    d.add(static_cast<std::uint64_t>(n));
    for (vtkIdType i = 0; i < n; ++i) {
        double p[3];
        poly->GetPoint(i, p);
        d.add(p[0]);
        d.add(p[1]);
        d.add(p[2]);
    }
    for (vtkCellArray* cells : {poly->GetVerts(), poly->GetLines(), poly->GetPolys(), poly->GetStrips()}) {
        d.add(static_cast<std::uint64_t>(cells ? cells->GetNumberOfCells() : -1));
        if (!cells)
            continue;
        const vtkIdType* ids = nullptr;
        vtkIdType count = 0;
        auto it = vtk::TakeSmartPointer(cells->NewIterator());
        for (it->GoToFirstCell(); !it->IsDoneWithTraversal(); it->GoToNextCell()) {
            it->GetCurrentCell(count, ids);
            d.add(static_cast<std::uint64_t>(count));
            for (vtkIdType k = 0; k < count; ++k)
                d.add(static_cast<std::uint64_t>(ids[k]));
        }
    }
    return d.text();
}

// The rays, the grid nodes they run through and where the section starts.
std::string raysDigest(const TomoDocument& doc)
{
    Digest d;
    d.add(static_cast<const void*>(doc.g));
    d.add(doc.xOffset);
    const std::vector<GridNode>& nodes = doc.g->nodes;
    d.add(static_cast<std::uint64_t>(nodes.size()));
    for (const GridNode& n : nodes) {
        d.add(n.x);
        d.add(n.z);
    }
    d.add(static_cast<std::uint64_t>(doc.rays.size()));
    for (const std::vector<int>& ray : doc.rays) {
        d.add(static_cast<std::uint64_t>(ray.size()));
        for (int n : ray)
            d.add(n);
    }
    return d.text();
}

// A digest of everything a palette colours with.
void addPalette(Digest& d, const ColorPalette& palette)
{
    d.add(palette.min_db);
    d.add(palette.max_db);
    d.add(static_cast<std::uint64_t>(palette.color_gradient.size()));
    for (const GradientColorPoint& s : palette.color_gradient) {
        d.add(s.mval);
        d.add(s.mr);
        d.add(s.mg);
        d.add(s.mb);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Contour levels

std::vector<double> contourLevels(double min, double top, const std::set<double>& customLevels, int count)
{
    std::vector<double> levels;
    if (!std::isfinite(min) || !std::isfinite(top))
        return levels;
    if (count >= 2 && customLevels.empty()) {
        for (int j = 0; j <= count; ++j)
            levels.push_back(min + (top - min) * j / count);
        return levels;
    }
    std::set<double> all;
    for (double v : customLevels)
        if (std::isfinite(v))
            all.insert(v);
    if (count == 1) {
        all.insert(min + (top - min) * 0.5); // the middle of the range, never below it
    } else if (count >= 2) {
        all.insert(min);
        all.insert(top);
        const double step = (top - min) / (count - 1);
        for (int j = 1; j <= count - 2; ++j)
            all.insert(min + j * step);
    }
    levels.assign(all.begin(), all.end());
    return levels;
}

vtkSmartPointer<vtkContourFilter> makeContourFilter(vtkStructuredGrid* grid, const char* arrayName,
                                                    const std::set<double>& customLevels, int count)
{
    if (!grid || !arrayName)
        return nullptr;
    vtkDataArray* values = grid->GetPointData()->GetArray(arrayName);
    if (!values || values->GetNumberOfTuples() != grid->GetNumberOfPoints())
        return nullptr;
    double min = 0.0, top = 0.0;
    bool any = false;
    bool anyMin = false;
    for (vtkIdType i = 0; i < values->GetNumberOfTuples(); ++i) {
        const double v = values->GetTuple1(i);
        if (!std::isfinite(v) || std::fabs(v) >= 1e300)
            continue;
        if (!anyMin || v < min)
            min = v;
        anyMin = true;
        if (grid->IsPointVisible(i) && (!any || v > top)) {
            top = v;
            any = true;
        }
    }
    auto filter = vtkSmartPointer<vtkContourFilter>::New();
    filter->SetInputData(grid);
    filter->SetInputArrayToProcess(0, 0, 0, vtkDataObject::FIELD_ASSOCIATION_POINTS, arrayName);
    filter->ComputeScalarsOn();
    if (!any || !anyMin)
        return filter; // no levels: draws nothing
    const std::vector<double> levels = contourLevels(min, top, customLevels, count);
    filter->SetNumberOfContours(static_cast<int>(levels.size()));
    for (std::size_t k = 0; k < levels.size(); ++k)
        filter->SetValue(static_cast<int>(k), levels[k]);
    return filter;
}

QString aiWatermarkText()
{
    return QCoreApplication::translate("vtkViewer", "Enhanced with Quovera AI - Tarvik M3");
}

// ---------------------------------------------------------------------------
// Settings

SectionScene::SectionScene()
{
    colorFunction = vtkSmartPointer<vtkColorTransferFunction>::New();
}

SectionScene::~SectionScene() = default;

void SectionScene::setPalette(const ColorPalette& p)
{
    palette = p;
    if (sectionData.grid())
        updateColorTransferFunction();
}

void SectionScene::setRefractionLineColor(int r, int g, int b)
{
    refractionLineColor[0] = r;
    refractionLineColor[1] = g;
    refractionLineColor[2] = b;
}

void SectionScene::setRefractionLineWidth(int width)
{
    refractionLineWidth = width <= 0 ? 1 : width;
}

void SectionScene::setFontScale(int choice)
{
    switch (choice) {
    case 0: minLabelledContourPoints = 30; break;
    case 1: minLabelledContourPoints = 15; break;
    case 2: minLabelledContourPoints = 10; break;
    default: break;
    }
}

void SectionScene::buildAllValues()
{
    sectionData.buildAllValues(tomoDoc);
    if (sectionData.grid())
        updateColorTransferFunction();
}

vtkDoubleArray* SectionScene::getValues() const
{
    const int m = showType;
    if (m >= 16 && m <= 30 && m != 27)
        return sectionData.array(arrayForMode(m));
    return sectionData.array(SectionArray::Velocity);
}

vtkDoubleArray* SectionScene::getValuesForType(int mode, double& min, double& max)
{
    if (isAiFilteredType(mode) && !sectionData.array(SectionArray::AiFiltered))
        buildAiFilteredValues();
    if (isAiDifferenceType(mode) && !sectionData.array(SectionArray::AiDifference))
        buildAiDifferenceValues();
    const SectionArray a = arrayForMode(mode);
    min = sectionData.range(a).min;
    max = sectionData.range(a).max;
    return sectionData.array(a);
}

void SectionScene::updateColorTransferFunction()
{
    // The function depends on the palette, the shown array's range, the unit
    // system and, through its annotations, on whether the mode shows
    // velocities; an unchanged function is kept, so the scale bar and the
    // section's colours drawn with it need not be made again.
    const ValueRange range = sectionData.range(arrayForMode(showType));
    Digest d;
    d.add(isAiDifferenceType(showType) ? 1 : 0);
    d.add(isVelocityValuedMode(showType) ? 1 : 0);
    d.add(range.min);
    d.add(range.max);
    d.add(measurementUnits);
    addPalette(d, palette);
    const std::string key = d.text();
    if (colorFunction && key == derived.colorKey)
        return;
    colorFunction = buildSectionColorFunction(palette, showType, range, measurementUnits);
    derived.colorKey = key;
}

double SectionScene::rmseForType(int mode) const
{
    if (!tomoDoc)
        return -1.0;
    const SectionArray shown = arrayForMode(mode);
    if (shown == SectionArray::Attenuation || shown == SectionArray::QFactor)
        return tomoDoc->RMSE_attenuation;
    if (isAiType(mode))
        return -1.0;
    return tomoDoc->RMSE_tomography;
}

QString SectionScene::titleText() const
{
    const double rmse = rmseForType(showType);
    char number[64];
    if (rmse >= 0.0)
        std::snprintf(number, sizeof number, "%f", rmse);
    else
        std::snprintf(number, sizeof number, "-");
    const QString docTitle = tomoDoc ? QString::fromStdString(tomoDoc->title) : QString();
    return docTitle + QStringLiteral(" - ") + modeTitle(showType) + QStringLiteral(" - RMSE ") +
           QString::fromLatin1(number) + QStringLiteral(" %");
}

double SectionScene::labelScale() const
{
    if (screenshotFontMode || fontScale <= 2.0)
        return fontScale;
    return 2.0 + 0.5 * std::log(fontScale);
}

void SectionScene::applyUnitScale(vtkActor* actor) const
{
    if (feetScaleApplies())
        actor->SetScale(feet, feet, 1.0);
    else
        actor->SetScale(1.0, 1.0, 1.0);
}

double SectionScene::gridHeight() const
{
    vtkStructuredGrid* grid = sectionData.grid();
    if (!grid)
        return 0.0;
    double b[6];
    grid->GetBounds(b);
    const double h = b[3] - b[2];
    return feetScaleApplies() ? h * feet : h;
}

// ---------------------------------------------------------------------------
// Overlays

vtkSmartPointer<vtkActor> SectionScene::segmentsActor(vtkPolyData* poly, double width) const
{
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(poly);
    mapper->ScalarVisibilityOff();
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    actor->GetProperty()->SetLineWidth(static_cast<float>(width));
    actor->GetProperty()->LightingOff();
    applyUnitScale(actor);
    return actor;
}

std::vector<std::pair<int, int>> rayDisplaySegments(const std::vector<std::vector<int>>& rays, int nodeCount)
{
    // Rays from many shots run through the same graph edges near shots,
    // receivers and refractors: every edge is drawn once, which looks the
    // same (one colour, one width) and draws far fewer lines.
    std::size_t steps = 0;
    for (const std::vector<int>& ray : rays)
        steps += ray.size();
    // An open-addressing set of edges (lower node, higher node), at most half full.
    int bits = 4;
    while ((std::size_t{1} << bits) < 2 * steps)
        ++bits;
    const std::size_t capacity = std::size_t{1} << bits;
    constexpr std::uint64_t empty = ~std::uint64_t{0};
    std::vector<std::uint64_t> seen(capacity, empty);
    const auto insert = [&](std::uint64_t edge) {
        std::size_t slot = static_cast<std::size_t>((edge * 0x9e3779b97f4a7c15ULL) >> (64 - bits));
        while (seen[slot] != empty) {
            if (seen[slot] == edge)
                return false;
            slot = (slot + 1) & (capacity - 1);
        }
        seen[slot] = edge;
        return true;
    };
    std::vector<std::pair<int, int>> out;
    for (const std::vector<int>& ray : rays) {
        int previous = -1;
        for (int n : ray) {
            if (n < 0 || n >= nodeCount)
                continue; // a ray of an older grid: its stray nodes are skipped
            if (previous >= 0 && previous != n) {
                const auto lo = static_cast<std::uint64_t>(std::min(previous, n));
                const auto hi = static_cast<std::uint64_t>(std::max(previous, n));
                if (insert(lo << 32 | hi))
                    out.emplace_back(previous, n);
            }
            previous = n;
        }
    }
    return out;
}

vtkPolyData* SectionScene::rayLines()
{
    if (!tomoDoc || !tomoDoc->g || tomoDoc->rays.empty())
        return nullptr;
    // Rays change with every tomography run; their geometry is made again
    // only when the rays, the nodes they pass or the section's start differ.
    const std::string key = raysDigest(*tomoDoc);
    if (!derived.rays || key != derived.raysKey) {
        const std::vector<GridNode>& nodes = tomoDoc->g->nodes;
        const auto segments = rayDisplaySegments(tomoDoc->rays, static_cast<int>(nodes.size()));
        // Node indices to point indices, each used node once.
        std::vector<vtkIdType> pointOf(nodes.size(), -1);
        auto points = vtkSmartPointer<vtkPoints>::New();
        points->SetDataTypeToDouble();
        auto lines = vtkSmartPointer<vtkCellArray>::New();
        lines->AllocateExact(static_cast<vtkIdType>(segments.size()), 2 * static_cast<vtkIdType>(segments.size()));
        const auto point = [&](int n) {
            vtkIdType& id = pointOf[static_cast<std::size_t>(n)];
            if (id < 0)
                id = points->InsertNextPoint(nodes[n].x - tomoDoc->xOffset, -nodes[n].z, 0.0);
            return id;
        };
        for (const auto& [a, b] : segments) {
            const vtkIdType ids[2] = {point(a), point(b)};
            lines->InsertNextCell(2, ids);
        }
        derived.rays = vtkSmartPointer<vtkPolyData>::New();
        derived.rays->SetPoints(points);
        derived.rays->SetLines(lines);
        derived.raysKey = key;
    }
    return derived.rays->GetNumberOfCells() > 0 ? derived.rays.Get() : nullptr;
}

void SectionScene::addRays(vtkRenderer* renderer)
{
    vtkPolyData* poly = rayLines();
    if (!poly)
        return;
    auto actor = reusableLines(renderer, "rays|" + derived.raysKey, poly, 1.0);
    actor->GetProperty()->SetColor(100 / 255.0, 100 / 255.0, 104 / 255.0);
    renderer->AddActor(actor);
}

void SectionScene::addRefractionLine(vtkRenderer* renderer)
{
    if (tomoDoc)
        tomoDoc->buildBottomSpline();
    if (!refractionData || !tomoDoc)
        return;
    const Splines::BesselSpline* bottom = tomoDoc->bottomSpline;
    PolylineBuilder lines;
    const auto& cData = refractionData->refractData.cData;
    for (std::size_t h = 0; h < cData.size() && h < refractionData->phnt_A.size(); ++h) {
        const std::vector<double>& z = cData[h].z;
        const std::vector<Point2D>& pos = refractionData->phnt_A[h].pos;
        std::vector<std::array<double, 2>> run;
        for (std::size_t i = 0; i < z.size() && i < pos.size(); ++i) {
            const double d = z[i];
            if (!(d > 0.0)) {
                lines.add(run);
                run.clear();
                continue;
            }
            const double x = pos[i].x, zs = pos[i].z;
            if (bottom && (*bottom)(x) > d - zs)
                run.push_back({x, zs - d});
        }
        lines.add(run);
    }
    if (lines.empty())
        return;
    vtkSmartPointer<vtkPolyData> poly = lines.polyData();
    auto actor = reusableLines(renderer, "refraction|" + contentKey(poly), poly, refractionLineWidth);
    actor->GetProperty()->SetColor(refractionLineColor[0] / 255.0, refractionLineColor[1] / 255.0,
                                   refractionLineColor[2] / 255.0);
    renderer->AddActor(actor);
}

void SectionScene::addSymbols(vtkRenderer* renderer, bool shots, const std::vector<Point2D>& at)
{
    // One actor with the symbols at the given positions (x, elevation).
    const double e = 0.3 * geophoneScale;
    PolylineBuilder b;
    for (const Point2D& p : at) {
        if (shots)
            addShotShape(b, p.x, p.z, e);
        else
            addGeophoneShape(b, p.x, p.z, e);
    }
    if (b.empty())
        return;
    vtkSmartPointer<vtkPolyData> poly = b.polyData();
    auto actor = reusableLines(renderer, (shots ? "shots|" : "geophones|") + contentKey(poly), poly, 2.0);
    if (shots)
        actor->GetProperty()->SetColor(220 / 255.0, 120 / 255.0, 0.0);
    else
        actor->GetProperty()->SetColor(20 / 255.0, 100 / 255.0, 140 / 255.0);
    renderer->AddActor(actor);
}

void SectionScene::addGeophoneSymbol(vtkRenderer* renderer, double x, double z)
{
    addSymbols(renderer, false, {{x, z}});
}

void SectionScene::addShotSymbol(vtkRenderer* renderer, double x, double z)
{
    addSymbols(renderer, true, {{x, z}});
}

void SectionScene::addGeophones(vtkRenderer* renderer)
{
    if (!tomoDoc)
        return;
    std::vector<Point2D> all;
    for (const auto& spread : tomoDoc->goephonesStringSet)
        all.insert(all.end(), spread.begin(), spread.end());
    addSymbols(renderer, false, all);
}

void SectionScene::addShots(vtkRenderer* renderer)
{
    if (!tomoDoc)
        return;
    std::vector<Point2D> all;
    for (const TravelTime& tt : tomoDoc->ttArray)
        all.push_back(tt.shotPos2d);
    addSymbols(renderer, true, all);
}

void SectionScene::addBoreholes(vtkRenderer* renderer)
{
    double b[6];
    if (!boreholes || !drawnBounds(b))
        return;
    // Only the boreholes along the section's length; labels a little above
    // the collar.
    BoreholeSectionRange range;
    range.xMin = b[0];
    range.xMax = b[1];
    // The model reaches half a cell beyond its outer cell centres (the
    // drawn bounds of a single column already do).
    int dims[3];
    sectionData.grid()->GetDimensions(dims);
    range.reach = dims[0] > 1 ? 0.5 * sectionData.cellSide() : 0.0;
    // The legend in the section's lower-left corner, inside the axes.
    range.yMin = b[2];
    range.hasBottom = true;
    // The props added here are told apart by their place in the renderer's
    // own list. Asking the renderer for its actors instead would make every
    // billboard label lay out its text for the renderer, which needs a render
    // window that an off-screen picture has not attached yet.
    vtkPropCollection* props = renderer->GetViewProps();
    const int before = props->GetNumberOfItems();
    addBoreholeActors(renderer, *boreholes, feetScaleApplies() ? feet : 1.0, labelScale(), 0.03 * (b[3] - b[2]),
                      &range);
    // The boreholes' own actors lie on the section as the other overlays do.
    for (int i = before; i < props->GetNumberOfItems(); ++i)
        liftOverlay(vtkActor::SafeDownCast(props->GetItemAsObject(i)), 2);
}

std::vector<std::pair<int, int>> SectionScene::contourLabelPoints(const std::vector<int>& pointCounts) const
{
    std::vector<std::pair<int, int>> out;
    if (contourLabelEveryN == 0)
        return out;
    int k = 0;
    for (std::size_t i = 0; i < pointCounts.size(); ++i) {
        const int n = pointCounts[i];
        if (n < minLabelledContourPoints || n <= 0)
            continue;
        if (k % contourLabelEveryN == 0)
            out.emplace_back(static_cast<int>(i), n / 2);
        ++k;
    }
    return out;
}

namespace {

// Drawn points of a structured grid joined into patches (neighbours across
// and down); the points of patches under a tenth of the largest one's size.
std::vector<vtkIdType> detachedPatchPoints(vtkStructuredGrid* grid)
{
    int dims[3];
    grid->GetDimensions(dims);
    const int nx = dims[0], ny = dims[1];
    std::vector<vtkIdType> out;
    if (nx <= 0 || ny <= 0 || vtkIdType(nx) * ny != grid->GetNumberOfPoints() || !grid->HasAnyBlankPoints())
        return out;
    std::vector<int> patch(std::size_t(nx) * std::size_t(ny), -1);
    std::vector<std::size_t> sizes;
    std::vector<vtkIdType> stack;
    for (vtkIdType start = 0; start < vtkIdType(patch.size()); ++start) {
        if (patch[std::size_t(start)] >= 0 || !grid->IsPointVisible(start))
            continue;
        const int label = int(sizes.size());
        sizes.push_back(0);
        patch[std::size_t(start)] = label;
        stack.assign(1, start);
        while (!stack.empty()) {
            const vtkIdType id = stack.back();
            stack.pop_back();
            ++sizes.back();
            const int i = int(id % nx), j = int(id / nx);
            const vtkIdType around[4] = {i > 0 ? id - 1 : -1, i + 1 < nx ? id + 1 : -1, j > 0 ? id - nx : -1,
                                         j + 1 < ny ? id + nx : -1};
            for (vtkIdType n : around)
                if (n >= 0 && patch[std::size_t(n)] < 0 && grid->IsPointVisible(n)) {
                    patch[std::size_t(n)] = label;
                    stack.push_back(n);
                }
        }
    }
    if (sizes.size() < 2)
        return out;
    const std::size_t largest = *std::max_element(sizes.begin(), sizes.end());
    for (vtkIdType id = 0; id < vtkIdType(patch.size()); ++id) {
        const int label = patch[std::size_t(id)];
        if (label >= 0 && sizes[std::size_t(label)] * 10 < largest)
            out.push_back(id);
    }
    return out;
}

} // namespace

vtkStructuredGrid* SectionScene::contourGrid()
{
    vtkStructuredGrid* grid = sectionData.grid();
    if (!grid)
        return nullptr;
    if (derived.contourSource != grid || derived.contourGeneration != sectionData.generation()) {
        derived.contourSource = grid;
        derived.contourGeneration = sectionData.generation();
        derived.contourBody = nullptr;
        const std::vector<vtkIdType> detached = detachedPatchPoints(grid);
        if (!detached.empty()) {
            // The same points and arrays, blanked on its own.
            auto body = vtkSmartPointer<vtkStructuredGrid>::New();
            int dims[3];
            grid->GetDimensions(dims);
            body->SetDimensions(dims);
            body->SetPoints(grid->GetPoints());
            vtkPointData* from = grid->GetPointData();
            for (int a = 0; a < from->GetNumberOfArrays(); ++a)
                if (vtkAbstractArray* array = from->GetAbstractArray(a);
                    array && std::strcmp(array->GetName() ? array->GetName() : "",
                                         vtkDataSetAttributes::GhostArrayName()) != 0)
                    body->GetPointData()->AddArray(array);
            if (vtkDataArray* active = from->GetScalars())
                body->GetPointData()->SetActiveScalars(active->GetName());
            for (vtkIdType id = 0; id < grid->GetNumberOfPoints(); ++id)
                if (!grid->IsPointVisible(id))
                    body->BlankPoint(id);
            for (vtkIdType id : detached)
                body->BlankPoint(id);
            derived.contourBody = body;
        }
    }
    return derived.contourBody ? derived.contourBody.Get() : grid;
}

std::string SectionScene::contourSourceKey()
{
    vtkStructuredGrid* grid = contourGrid();
    if (!contourFilter || !grid)
        return std::string();
    // A filter made for an earlier grid follows the current one, over the
    // model's body.
    if (contourFilter->GetInput() != grid)
        contourFilter->SetInputData(grid);
    // The filter (its levels and array are part of its modification time)
    // and the data it contours.
    Digest d;
    d.add(static_cast<const void*>(contourFilter.Get()));
    d.add(static_cast<std::uint64_t>(contourFilter->GetMTime()));
    d.add(static_cast<const void*>(grid));
    d.add(sectionData.generation());
    return d.text();
}

vtkPolyData* SectionScene::contourLines()
{
    const std::string key = contourSourceKey();
    if (key.empty())
        return nullptr;
    if (!derived.contours || key != derived.contoursKey) {
        auto stripper = vtkSmartPointer<vtkStripper>::New();
        stripper->SetInputConnection(contourFilter->GetOutputPort());
        stripper->Update();
        derived.contours = vtkSmartPointer<vtkPolyData>::New();
        derived.contours->ShallowCopy(stripper->GetOutput());
        derived.contoursKey = key;
    }
    return derived.contours;
}

void SectionScene::addContourActor(vtkRenderer* renderer, int mode, vtkTextProperty* textProperty, bool labels)
{
    if (!isIsolineType(mode)) {
        std::cerr << "vtkViewer::addContourActor" << " INVALID Parameter Type " << std::endl;
        return;
    }
    vtkPolyData* lines = contourLines();
    if (!lines)
        return;
    vtkDataArray* scalars = lines->GetPointData()->GetScalars();
    const bool feetApply = feetScaleApplies();

    // Label points.
    std::vector<int> counts;
    std::vector<std::vector<vtkIdType>> polylines;
    {
        vtkCellArray* cells = lines->GetLines();
        cells->InitTraversal();
        vtkIdType n = 0;
        const vtkIdType* ids = nullptr;
        while (cells->GetNextCell(n, ids)) {
            polylines.emplace_back(ids, ids + n);
            counts.push_back(static_cast<int>(n));
        }
    }
    auto labelPoints = vtkSmartPointer<vtkPoints>::New();
    auto labelValues = vtkSmartPointer<vtkDoubleArray>::New();
    labelValues->SetName("Isovalues");
    labelValues->SetNumberOfComponents(1);
    const int quantity = unitQuantity(mode);
    Digest labelDigest;
    for (const auto& [line, point] : contourLabelPoints(counts)) {
        const vtkIdType id = polylines[static_cast<std::size_t>(line)][static_cast<std::size_t>(point)];
        double p[3];
        lines->GetPoint(id, p);
        if (feetApply) {
            p[0] *= feet;
            p[1] *= feet;
        }
        labelPoints->InsertNextPoint(p);
        const double v = scalars ? scalars->GetTuple1(id) : 0.0;
        const double shown = units::toDisplay(v, quantity, measurementUnits);
        labelValues->InsertNextValue(shown);
        labelDigest.add(p[0]);
        labelDigest.add(p[1]);
        labelDigest.add(shown);
    }

    vtkSmartPointer<vtkTextProperty> text = textProperty;
    if (!text) {
        text = vtkSmartPointer<vtkTextProperty>::New();
        text->SetColor(contourColor[0], contourColor[1], contourColor[2]);
        text->ShadowOff();
        text->SetFontSize(std::max(1, int(contourFontSize * labelScale())));
    }
    if (labels && labelPoints->GetNumberOfPoints() > 0) {
        const char* format = contourLabelDecimals(mode) == 2 ? "%3.2f" : "%3.0f";
        // The same labels in the same style keep their actor and its glyphs.
        labelDigest.add(static_cast<const void*>(textProperty));
        const double* colour = text->GetColor();
        for (int k = 0; k < 3; ++k)
            labelDigest.add(colour[k]);
        labelDigest.add(text->GetFontSize());
        labelDigest.add(format[3] == '2' ? 2 : 0);
        auto labelActor = reusable<vtkActor2D>(renderer, "contour labels|" + labelDigest.text(), [&] {
            auto labelData = vtkSmartPointer<vtkPolyData>::New();
            labelData->SetPoints(labelPoints);
            labelData->GetPointData()->AddArray(labelValues);
            auto labelMapper = vtkSmartPointer<vtkLabeledDataMapper>::New();
            labelMapper->SetInputData(labelData);
            labelMapper->SetLabelModeToLabelFieldData();
            labelMapper->SetFieldDataName("Isovalues");
            labelMapper->SetLabelFormat(format);
            labelMapper->SetLabelTextProperty(text);
            auto actor = vtkSmartPointer<vtkActor2D>::New();
            actor->SetMapper(labelMapper);
            return actor;
        });
        renderer->AddActor2D(labelActor);
    }

    auto linesPoly = vtkSmartPointer<vtkPolyData>::New();
    linesPoly->SetPoints(lines->GetPoints());
    linesPoly->SetLines(lines->GetLines());
    const auto blackLines = [&] {
        auto actor = reusableLines(renderer, "contour lines black|" + derived.contoursKey, linesPoly, 1.0);
        actor->GetProperty()->SetColor(0.0, 0.0, 0.0);
        return actor;
    };
    const auto colouredLines = [&] {
        auto actor = reusableLines(renderer, "contour lines|" + derived.contoursKey, linesPoly, 1.0);
        actor->GetProperty()->SetColor(contourColor[0], contourColor[1], contourColor[2]);
        return actor;
    };

    // Lines over the two gradients are drawn black only; filled contours lie
    // under lines in the contour colour.
    const SectionMode drawn = shownBy(mode);
    if (drawn.overlay == SectionOverlay::ContourLines
        && (drawn.array == SectionArray::VerticalGradient || drawn.array == SectionArray::Laplacian)) {
        renderer->AddActor(blackLines());
    } else if (drawn.overlay == SectionOverlay::FilledContours) {
        renderer->AddActor(colouredLines());
        addFilledContours(renderer, linesPoly);
    } else {
        renderer->AddActor(colouredLines());
        renderer->AddActor(blackLines());
    }
}

namespace {

// The section's surface cut into bands between consecutive levels: every
// cell carries a value inside its band (a step colour function then gives
// the whole band the palette colour of its lower level). Cells lying wholly
// inside one band keep their shape and take its lower level; only the cells
// that a level crosses go through the banding filter. A cell with a corner
// without a finite value (a NaN velocity) belongs to no band and is left
// out: the banding filter cannot clip at such a corner, and the section
// under the bands shows its no-value colour there.
vtkSmartPointer<vtkPolyData> bandPolygons(vtkPolyData* surface, const char* arrayName,
                                          const std::vector<double>& levels)
{
    vtkDataArray* values = surface->GetPointData()->GetArray(arrayName);
    const auto bandOf = [&levels](double v) {
        // i with levels[i] < v < levels[i + 1]; -1 on or outside the levels (and for NaN).
        const auto above = std::upper_bound(levels.begin(), levels.end(), v);
        if (above == levels.begin() || above == levels.end())
            return -1;
        const auto i = static_cast<int>(above - levels.begin()) - 1;
        return levels[static_cast<std::size_t>(i)] < v ? i : -1;
    };
    auto crossing = vtkSmartPointer<vtkCellArray>::New();
    auto inside = vtkSmartPointer<vtkCellArray>::New();
    std::vector<double> insideLevel;
    {
        auto it = vtk::TakeSmartPointer(surface->GetPolys()->NewIterator());
        const vtkIdType* ids = nullptr;
        vtkIdType count = 0;
        for (it->GoToFirstCell(); !it->IsDoneWithTraversal(); it->GoToNextCell()) {
            it->GetCurrentCell(count, ids);
            const auto noValue = [values](vtkIdType id) { return !std::isfinite(values->GetTuple1(id)); };
            if (std::any_of(ids, ids + count, noValue))
                continue;
            int band = count > 0 ? bandOf(values->GetTuple1(ids[0])) : -1;
            for (vtkIdType k = 1; k < count && band >= 0; ++k)
                if (bandOf(values->GetTuple1(ids[k])) != band)
                    band = -1;
            if (band >= 0) {
                inside->InsertNextCell(count, ids);
                insideLevel.push_back(levels[static_cast<std::size_t>(band)]);
            } else {
                crossing->InsertNextCell(count, ids);
            }
        }
    }
    auto part = vtkSmartPointer<vtkPolyData>::New();
    part->SetPoints(surface->GetPoints());
    part->SetPolys(crossing);
    // The filter reads every point's value, also those of the cells left
    // out: there it finds the lowest level instead.
    vtkSmartPointer<vtkDataArray> finiteValues = values;
    for (vtkIdType i = 0; i < values->GetNumberOfTuples(); ++i) {
        if (std::isfinite(values->GetTuple1(i)))
            continue;
        if (finiteValues == values) {
            finiteValues = vtk::TakeSmartPointer(values->NewInstance());
            finiteValues->DeepCopy(values);
        }
        finiteValues->SetTuple1(i, levels.front());
    }
    part->GetPointData()->SetScalars(finiteValues);
    auto banded = vtkSmartPointer<vtkBandedPolyDataContourFilter>::New();
    banded->SetInputData(part);
    banded->SetNumberOfContours(static_cast<int>(levels.size()));
    for (std::size_t k = 0; k < levels.size(); ++k)
        banded->SetValue(static_cast<int>(k), levels[k]);
    banded->SetScalarModeToValue();
    banded->GenerateContourEdgesOff();
    banded->Update();
    vtkPolyData* clipped = banded->GetOutput();
    vtkDataArray* clippedValues = clipped->GetCellData()->GetScalars();
    auto out = vtkSmartPointer<vtkPolyData>::New();
    if (insideLevel.empty() || !clippedValues || clipped->GetNumberOfCells() != clipped->GetNumberOfPolys()) {
        // Nothing to join (or not the polygons-only output the join expects:
        // then the filter bands the whole surface).
        if (!insideLevel.empty()) {
            // Every cell with finite values, none other.
            auto finite = vtkSmartPointer<vtkCellArray>::New();
            finite->DeepCopy(crossing);
            finite->Append(inside);
            part->SetPolys(finite);
            banded->Update();
        }
        out->ShallowCopy(banded->GetOutput());
        return out;
    }
    // The clipped cells, then the whole ones on the surface's points.
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    const vtkIdType offset = clipped->GetNumberOfPoints();
    points->SetNumberOfPoints(offset + surface->GetNumberOfPoints());
    for (vtkIdType i = 0; i < offset; ++i)
        points->SetPoint(i, clipped->GetPoint(i));
    for (vtkIdType i = 0; i < surface->GetNumberOfPoints(); ++i)
        points->SetPoint(offset + i, surface->GetPoint(i));
    auto polys = vtkSmartPointer<vtkCellArray>::New();
    polys->DeepCopy(clipped->GetPolys());
    polys->Append(inside, offset);
    // The filter's own value type, so that whole cells map to the colours
    // the filter's values would.
    auto cellValues = vtk::TakeSmartPointer(clippedValues->NewInstance());
    cellValues->DeepCopy(clippedValues);
    for (double level : insideLevel)
        cellValues->InsertNextTuple1(level);
    out->SetPoints(points);
    out->SetPolys(polys);
    out->GetCellData()->SetScalars(cellValues);
    return out;
}

} // namespace

void SectionScene::addFilledContours(vtkRenderer* renderer, vtkPolyData* linesPoly)
{
    vtkStructuredGrid* grid = sectionData.grid();
    vtkDoubleArray* velocity = sectionData.array(SectionArray::Velocity);
    if (!grid || !velocity)
        return;
    const ValueRange vr = drawableRange(sectionData.range(SectionArray::Velocity), palette);
    // Band limits: the velocity extremes and the filter's own contour levels
    // (every level, not only those whose lines are long enough for a label,
    // so short lines on a small grid still split the bands).
    std::vector<double> levels{vr.min, vr.max};
    for (int k = 0; k < contourFilter->GetNumberOfContours(); ++k) {
        const double v = contourFilter->GetValue(k);
        if (std::isfinite(v) && v > vr.min && v < vr.max)
            levels.push_back(v);
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    const int n = static_cast<int>(levels.size());
    if (n >= 2) {
        // The bands depend on the data and the levels; their colours on the palette.
        Digest bandSource;
        bandSource.add(static_cast<const void*>(grid));
        bandSource.add(sectionData.generation());
        for (double v : levels)
            bandSource.add(v);
        const std::string bandsKey = bandSource.text();
        if (!derived.bands || bandsKey != derived.bandsKey) {
            derived.bands = bandPolygons(sectionSurface(), sectionArrayName(SectionArray::Velocity), levels);
            derived.bandsKey = bandsKey;
        }
        Digest colours;
        addPalette(colours, palette);
        auto actor = reusable<vtkActor>(renderer, "bands|" + bandsKey + colours.text(), [&] {
            auto bandColours = vtkSmartPointer<vtkColorTransferFunction>::New();
            const double span = vr.max - vr.min;
            for (int i = 0; i + 1 < n; ++i) {
                const double lo = levels[static_cast<std::size_t>(i)], hi = levels[static_cast<std::size_t>(i) + 1];
                const QColor c = palette.color_gradient.getColor(span > 0.0 ? (lo - vr.min) / span : 0.0);
                bandColours->AddRGBPoint(lo, c.redF(), c.greenF(), c.blueF());
                bandColours->AddRGBPoint(hi - (hi - lo) * 1e-6, c.redF(), c.greenF(), c.blueF());
            }
            auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
            mapper->SetInputData(derived.bands);
            mapper->SetLookupTable(bandColours);
            mapper->UseLookupTableScalarRangeOn();
            mapper->SetScalarModeToUseCellData();
            auto a = vtkSmartPointer<vtkActor>::New();
            a->SetMapper(mapper);
            a->GetProperty()->SetInterpolationToFlat();
            a->GetProperty()->LightingOff();
            return a;
        });
        applyUnitScale(actor);
        liftOverlay(actor, 1);
        renderer->AddActor(actor);
    }
    auto black = reusableLines(renderer, "contour lines black|" + derived.contoursKey, linesPoly, 1.0);
    black->GetProperty()->SetColor(0.0, 0.0, 0.0);
    renderer->AddActor(black);
    if (showRefraction && refractionData && !refractionData->refractData.cData.empty() &&
        !refractionData->refractData.cData.front().z.empty())
        addRefractionLine(renderer);
}

// ---------------------------------------------------------------------------
// Scale bar, axes, title, watermark

void SectionScene::addScalarBar(vtkRenderer* renderer, vtkScalarsToColors* lut, bool horizontal, bool tickLabels,
                                int titleSize, int labelSize)
{
    ScalarBarStyle style;
    style.horizontal = horizontal;
    style.tickLabels = tickLabels;
    style.titleSize = titleSize;
    style.labelSize = labelSize;
    style.textScale = labelScale();
    // A bar of the same function, mode and style is the same bar.
    Digest d;
    d.add(static_cast<const void*>(lut));
    d.add(static_cast<std::uint64_t>(lut ? lut->GetMTime() : 0));
    d.add(showType);
    d.add(measurementUnits);
    d.add(horizontal ? 1 : 0);
    d.add(tickLabels ? 1 : 0);
    d.add(titleSize);
    d.add(labelSize);
    d.add(style.textScale);
    d.add(static_cast<std::uint64_t>(palette.color_gradient.size()));
    renderer->AddActor2D(reusable<vtkScalarBarActor>(renderer, "scale bar|" + d.text(), [&] {
        return makeScalarBar(lut, palette, showType, measurementUnits, style);
    }));
}

vtkSmartPointer<vtkColorTransferFunction> withStopLabels(vtkColorTransferFunction* function,
                                                         const ColorPalette& palette)
{
    auto out = vtkSmartPointer<vtkColorTransferFunction>::New();
    out->DeepCopy(function);
    out->ResetAnnotations();
    const double lo = palette.min_db, hi = palette.max_db;
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return out;
    std::set<QString> used;
    for (const GradientColorPoint& stop : palette.color_gradient) {
        const double v = lo + stop.mval * (hi - lo);
        const QString text = QString::number(v, 'f', 2);
        if (std::isfinite(v) && used.insert(text).second)
            out->SetAnnotation(vtkVariant(v), text.toStdString());
    }
    return out;
}

double niceAxisStep(double span, int wanted)
{
    if (!(span > 0.0) || !std::isfinite(span) || wanted < 1)
        return 1.0;
    const double raw = span / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= m * power)
            return m * power;
    return 10.0 * power;
}

namespace {

// The round step next above `step`.
double nextAxisStep(double step) { return niceAxisStep(step * (1.0 + 1e-6), 1); }

// The multiples of `step` within [lo, hi] (a little beyond for rounding).
std::vector<double> multiplesWithin(double lo, double hi, double step)
{
    std::vector<double> out;
    if (!(step > 0.0) || !std::isfinite(lo) || !std::isfinite(hi))
        return out;
    const double slack = 1e-9 * std::max(hi - lo, step);
    const double first = std::ceil((lo - slack) / step), last = std::floor((hi + slack) / step);
    for (double k = first; k <= last && out.size() < 10000; k += 1.0)
        out.push_back(k * step);
    return out;
}

} // namespace

std::vector<double> axisTickValues(double lo, double hi, int wanted, double pixelsPerUnit, double apartPixels)
{
    const double finest = niceAxisStep(hi - lo, wanted);
    double step = finest;
    if (pixelsPerUnit > 0.0 && std::isfinite(pixelsPerUnit) && apartPixels > 0.0 && std::isfinite(apartPixels))
        while (step * pixelsPerUnit < apartPixels && step < 1e300)
            step = nextAxisStep(step);
    std::vector<double> ticks = multiplesWithin(lo, hi, step);
    if (ticks.size() >= 2)
        return ticks;
    for (double s = finest; s < step; s = nextAxisStep(s)) {
        std::vector<double> closer = multiplesWithin(lo, hi, s);
        if (closer.size() >= 2)
            ticks = std::move(closer);
    }
    return ticks;
}

void SectionScene::addAxes(vtkRenderer* renderer, const QSize& windowSize)
{
    // Distance and elevation axes along the bottom and left edges of the
    // section, with ticks outside, labels at round values and optional grid
    // lines: one line actor and one small text actor per label (the text is
    // drawn from cached textures, so redraws stay cheap).
    double b[6];
    if (!drawnBounds(b))
        return;
    const double k = feetScaleApplies() ? feet : 1.0;
    const double x0 = b[0] * k, x1 = b[1] * k, y0 = b[2] * k, y1 = b[3] * k;
    const double width = std::max(x1 - x0, 1e-9), height = std::max(y1 - y0, 1e-9);
    const double tick = 0.015 * std::max(width, height);

    PolylineBuilder lines;
    PolylineBuilder gridLines;
    lines.add({{x0, y0}, {x1, y0}});
    lines.add({{x0, y0}, {x0, y1}});
    const double s = labelScale();
    double f = windowSize.width() / 2780.0;
    if (screenshotFontMode && s > 1.0)
        f = f / s;
    else
        f = std::min(3.0, f);
    const int fontSize = std::max(9, int(axesScreenSize * s * std::max(0.5, f * 2.0)));
    // Labels a round step apart, no closer on screen (at the fitted camera)
    // than their texts allow: elevations one and a half text heights,
    // distances (Courier, 0.6 of the text height a character) their widest
    // text and one text height more.
    const double pixels =
        windowSize.height() > 0 ? windowSize.height() / (2.0 * fittedParallelScale(windowSize, width, height)) : 0.0;
    const double glyph = 0.6 * fontSize;
    const auto number = [](double v) {
        if (std::fabs(v) < 1e-9)
            v = 0.0;
        return QLocale::c().toString(v, 'g', 10);
    };
    int widest = 1;
    for (double x : multiplesWithin(x0, x1, niceAxisStep(width, 10)))
        widest = std::max<int>(widest, number(x).size());
    const std::vector<double> xTicks = axisTickValues(x0, x1, 10, pixels, widest * glyph + fontSize);
    const std::vector<double> yTicks = axisTickValues(y0, y1, 6, pixels, 1.5 * fontSize);
    const auto label = [&](double x, double y, const QString& text, bool vertical) {
        const QByteArray bytes = text.toUtf8();
        vtkSmartPointer<vtkTextActor> actor = reusableText(
            renderer, bytes.toStdString() + (vertical ? "|v|" : "|h|") + std::to_string(fontSize));
        actor->SetInput(bytes.constData());
        actor->GetPositionCoordinate()->SetCoordinateSystemToWorld();
        actor->GetPositionCoordinate()->SetValue(x, y, 0.0);
        vtkTextProperty* p = actor->GetTextProperty();
        p->SetColor(0, 0, 0);
        p->SetFontSize(fontSize);
        if (vertical) {
            // Elevation labels read across, right-aligned at their ticks, so
            // that close ticks never print over each other.
            p->SetJustificationToRight();
            p->SetVerticalJustificationToCentered();
        } else {
            p->SetFontFamilyToCourier();
            p->SetJustificationToCentered();
            p->SetVerticalJustificationToTop();
        }
        renderer->AddActor2D(actor);
    };
    // A label that would still touch the one before it (a section too
    // small on screen for two) keeps its tick only.
    double lastX = -std::numeric_limits<double>::infinity();
    int lastWidth = 0;
    for (double x : xTicks) {
        lines.add({{x, y0}, {x, y0 - tick}});
        if (showGridLines)
            gridLines.add({{x, y0}, {x, y1}});
        const QString text = number(x);
        if (pixels > 0.0 && (x - lastX) * pixels < 0.5 * (lastWidth + text.size()) * glyph + 0.3 * fontSize)
            continue;
        label(x, y0 - 1.5 * tick, text, false);
        lastX = x;
        lastWidth = static_cast<int>(text.size());
    }
    double lastY = -std::numeric_limits<double>::infinity();
    for (double y : yTicks) {
        lines.add({{x0, y}, {x0 - tick, y}});
        if (showGridLines)
            gridLines.add({{x0, y}, {x1, y}});
        if (pixels > 0.0 && (y - lastY) * pixels < fontSize)
            continue;
        label(x0 - 1.5 * tick, y, number(y), true);
        lastY = y;
    }
    // The unit beyond the last labels, clear of them.
    const QString unit = QStringLiteral("(%1)").arg(units::lengthUnit(measurementUnits));
    double unitX = x1 + 3.0 * tick, unitY = y1 + 3.0 * tick;
    if (pixels > 0.0) {
        unitX = std::max(unitX, lastX + (0.5 * (lastWidth + unit.size()) * glyph + 0.5 * fontSize) / pixels);
        unitY = std::max(unitY, lastY + 1.2 * fontSize / pixels);
    }
    label(unitX, y0 - 1.5 * tick, unit, false);
    label(x0 - 1.5 * tick, unitY, unit, true);

    const auto actorOf = [&](const char* name, const PolylineBuilder& builder) {
        vtkSmartPointer<vtkPolyData> poly = builder.polyData();
        auto actor = reusable<vtkActor>(renderer, name + contentKey(poly), [&] {
            auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
            mapper->SetInputData(poly);
            mapper->ScalarVisibilityOff();
            auto a = vtkSmartPointer<vtkActor>::New();
            a->SetMapper(mapper);
            a->GetProperty()->LightingOff();
            return a;
        });
        actor->GetProperty()->SetColor(0.0, 0.0, 0.0);
        return actor;
    };
    axesActor = actorOf("axes|", lines);
    renderer->AddActor(axesActor);
    if (showGridLines && !gridLines.empty())
        renderer->AddActor(actorOf("grid lines|", gridLines));
}

void SectionScene::addTitle(vtkRenderer* renderer, const QSize& windowSize)
{
    const double s = labelScale();
    int size = int(titleFontSize * s);
    if (size < 11)
        size = 10;
    const int b = int(std::max(s, 1.0) * 15);
    const QByteArray text = titleText().toUtf8();
    vtkSmartPointer<vtkTextActor> title = reusableText(renderer, "title|" + text.toStdString() + std::to_string(size));
    title->SetInput(text.constData());
    vtkTextProperty* p = title->GetTextProperty();
    p->SetFontSize(size);
    p->SetJustificationToLeft();
    p->SetVerticalJustificationToTop();
    p->SetColor(0, 0, 0);
    title->SetDisplayPosition(b, std::max(0, windowSize.height() - b));
    renderer->AddActor2D(title);
}

void SectionScene::updateAiWatermark(vtkRenderer* renderer, const QSize& windowSize)
{
    if (watermarkActor)
        renderer->RemoveActor2D(watermarkActor);
    watermarkActor = nullptr;
    if (!showAiWatermark || !isAiType(showType))
        return;
    const double s = labelScale();
    const double c = titleFontSize * 0.5 * s;
    const int size = int(c) < 9 ? 8 : int(c);
    const int m = int(std::max(s, 1.0) * 10);
    const QByteArray text = aiWatermarkText().toUtf8();
    watermarkActor = reusableText(renderer, "watermark|" + text.toStdString() + "|" + std::to_string(size));
    watermarkActor->SetInput(text.constData());
    vtkTextProperty* p = watermarkActor->GetTextProperty();
    p->SetFontSize(size);
    p->SetJustificationToRight();
    p->SetColor(0.35, 0.35, 0.35);
    p->SetOpacity(0.65);
    p->ItalicOn();
    const int x = std::max(0, windowSize.width() - m);
    if (horizontalScalarBar) {
        p->SetVerticalJustificationToTop();
        watermarkActor->SetDisplayPosition(x, std::max(0, windowSize.height() - m));
    } else {
        p->SetVerticalJustificationToBottom();
        watermarkActor->SetDisplayPosition(x, m);
    }
    renderer->AddActor2D(watermarkActor);
}

template <class T>
vtkSmartPointer<T> SectionScene::reusable(vtkRenderer* renderer, std::string key,
                                          const std::function<vtkSmartPointer<T>()>& make)
{
    // Outside a scene assembly (the exports' own renderers) every prop is new.
    if (!renderer || renderer != reuse.building)
        return make();
    // The same content twice in one scene (the refraction line over filled
    // contours) takes two props.
    while (reuse.next.count(key))
        key += '+';
    vtkSmartPointer<T> prop;
    const auto it = reuse.last.find(key);
    if (it != reuse.last.end())
        prop = T::SafeDownCast(it->second);
    if (!prop)
        prop = make();
    reuse.next[key] = prop;
    return prop;
}

vtkSmartPointer<vtkTextActor> SectionScene::reusableText(vtkRenderer* renderer, const std::string& key)
{
    // Text drawn again with the same content and size keeps its actor, whose
    // rendered glyph texture then needs no new rasterisation.
    return reusable<vtkTextActor>(renderer, "text|" + key, [] { return vtkSmartPointer<vtkTextActor>::New(); });
}

vtkSmartPointer<vtkActor> SectionScene::reusableLines(vtkRenderer* renderer, const std::string& key,
                                                      vtkPolyData* poly, double width)
{
    // An enlarged screenshot widens the lines as much as it enlarges the texts.
    if (screenshotFontMode)
        width *= std::max(1.0, fontScale);
    auto actor = reusable<vtkActor>(renderer, key, [&] { return segmentsActor(poly, width); });
    actor->GetProperty()->SetLineWidth(static_cast<float>(width));
    applyUnitScale(actor);
    liftOverlay(actor, 2);
    return actor;
}

double SectionScene::overlayLift(int level) const
{
    // The section lies in the plane z = 0 and the camera looks down on it
    // from far above (see fitCamera). Lines in that same plane would tie
    // with the coloured cells in the depth test, and how a tie is broken
    // depends on the OpenGL driver: raised a little towards the camera they
    // always win, and with a parallel projection they do not move on screen.
    vtkStructuredGrid* grid = sectionData.grid();
    double extent = 1.0;
    if (grid && grid->GetNumberOfPoints() > 0) {
        double b[6];
        grid->GetBounds(b);
        extent = std::max({b[1] - b[0], b[3] - b[2], 1e-6});
        if (feetScaleApplies())
            extent *= feet;
    }
    return 1e-3 * extent * level;
}

void SectionScene::liftOverlay(vtkActor* actor, int level) const
{
    if (actor)
        actor->SetPosition(0.0, 0.0, overlayLift(level));
}

void SectionScene::beginReuse(vtkRenderer* renderer)
{
    // Props are taken back only on the renderer, in the window, that drew them.
    if (reuse.owner.GetPointer() != renderer || reuse.window.GetPointer() != renderer->GetRenderWindow())
        reuse.last.clear();
    reuse.owner = renderer;
    reuse.window = renderer->GetRenderWindow();
    reuse.next.clear();
    reuse.building = renderer;
}

void SectionScene::endReuse()
{
    reuse.last.swap(reuse.next);
    reuse.next.clear();
    reuse.building = nullptr;
}

namespace {

// The cells of a structured grid as polygons between their centres, every
// point array on the polygons' corners. A grid of one row or one column has
// no area between its centres: its polygons reach half a cell `side` across
// it on either side (corners with the values of their centre), as a single
// cell does both ways.
vtkSmartPointer<vtkPolyData> cellSurface(vtkStructuredGrid* grid, double side)
{
    auto out = vtkSmartPointer<vtkPolyData>::New();
    int dims[3];
    grid->GetDimensions(dims);
    const bool oneRow = dims[1] == 1, oneColumn = dims[0] == 1;
    if ((!oneRow && !oneColumn) || !(side > 0.0)) {
        auto filter = vtkSmartPointer<vtkStructuredGridGeometryFilter>::New();
        filter->SetInputData(grid);
        filter->Update();
        out->ShallowCopy(filter->GetOutput());
        return out;
    }
    const double h = 0.5 * side;
    // Each centre in turn along the row (or down the column) gives the
    // corners on its two sides; a single cell gives four.
    std::vector<std::array<double, 2>> offsets;
    if (oneRow && oneColumn)
        offsets = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    else if (oneRow)
        offsets = {{0.0, -h}, {0.0, h}};
    else
        offsets = {{-h, 0.0}, {h, 0.0}};
    const vtkIdType n = grid->GetNumberOfPoints();
    const auto k = static_cast<vtkIdType>(offsets.size());
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToDouble();
    points->SetNumberOfPoints(n * k);
    vtkPointData* from = grid->GetPointData();
    vtkPointData* to = out->GetPointData();
    to->CopyFieldOff(vtkDataSetAttributes::GhostArrayName());
    to->CopyAllocate(from, n * k);
    for (vtkIdType i = 0; i < n; ++i) {
        double p[3];
        grid->GetPoint(i, p);
        for (vtkIdType j = 0; j < k; ++j) {
            const auto& d = offsets[static_cast<std::size_t>(j)];
            points->SetPoint(i * k + j, p[0] + d[0], p[1] + d[1], p[2]);
            to->CopyData(from, i, i * k + j);
        }
    }
    auto polys = vtkSmartPointer<vtkCellArray>::New();
    if (k == 4) {
        if (grid->IsPointVisible(0)) {
            const vtkIdType quad[4] = {0, 1, 2, 3};
            polys->InsertNextCell(4, quad);
        }
    } else {
        for (vtkIdType i = 0; i + 1 < n; ++i) {
            if (!grid->IsPointVisible(i) || !grid->IsPointVisible(i + 1))
                continue;
            const vtkIdType quad[4] = {2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1};
            polys->InsertNextCell(4, quad);
        }
    }
    out->SetPoints(points);
    out->SetPolys(polys);
    return out;
}

} // namespace

bool SectionScene::drawnBounds(double b[6]) const
{
    vtkStructuredGrid* grid = sectionData.grid();
    if (!grid || grid->GetNumberOfPoints() == 0)
        return false;
    grid->GetBounds(b);
    int dims[3];
    grid->GetDimensions(dims);
    const double h = 0.5 * sectionData.cellSide();
    if (dims[0] == 1) {
        b[0] -= h;
        b[1] += h;
    }
    if (dims[1] == 1) {
        b[2] -= h;
        b[3] += h;
    }
    return true;
}

vtkPolyData* SectionScene::sectionSurface()
{
    vtkStructuredGrid* grid = sectionData.grid();
    if (!grid)
        return nullptr;
    // Made again for a new grid or after any array changed, never for a mere
    // change of the shown array.
    if (!derived.surface || derived.surfaceGrid.Get() != grid ||
        derived.surfaceGeneration != sectionData.generation()) {
        derived.surface = cellSurface(grid, sectionData.cellSide());
        derived.surfaceGrid = grid;
        derived.surfaceGeneration = sectionData.generation();
    }
    return derived.surface;
}

// ---------------------------------------------------------------------------
// Scene

bool SectionScene::assembleScene(vtkRenderer* renderer, int mode, const QSize& windowSize)
{
    vtkStructuredGrid* grid = sectionData.grid();
    if (!grid || !renderer || documentInUse)
        return false;
    profileShown = true;
    if (mode != ProfileShowType::Redraw)
        showType = mode;
    if (!*modeTitleSource(showType))
        std::cerr << "Unknown showType!" << std::endl;
    if (isAiFilteredType(showType) && !sectionData.array(SectionArray::AiFiltered))
        buildAiFilteredValues();
    if (isAiDifferenceType(showType) && !sectionData.array(SectionArray::AiDifference))
        buildAiDifferenceValues();
    // The props of the previous scene leave the renderer's list but keep
    // their graphics: those shown again are taken back below, the others are
    // removed (and release their graphics) at the end.
    std::vector<vtkSmartPointer<vtkProp>> previous;
    {
        vtkPropCollection* props = renderer->GetViewProps();
        vtkCollectionSimpleIterator it;
        props->InitTraversal(it);
        while (vtkProp* p = props->GetNextProp(it))
            previous.emplace_back(p);
        props->RemoveAllItems();
    }
    watermarkActor = nullptr;
    beginReuse(renderer);

    // The coloured section: holes where cells are blanked, colours
    // interpolated between cell centres. Its geometry stays while the grid
    // does; a mode switch only picks another array and colour function.
    vtkPolyData* surface = sectionSurface();
    modelActor = reusable<vtkActor>(renderer, "model", [] {
        auto actor = vtkSmartPointer<vtkActor>::New();
        actor->SetMapper(vtkSmartPointer<vtkPolyDataMapper>::New());
        actor->GetProperty()->SetPointSize(1.0);
        actor->GetProperty()->LightingOff();
        return actor;
    });
    auto* mapper = vtkPolyDataMapper::SafeDownCast(modelActor->GetMapper());
    if (mapper->GetInput() != surface)
        mapper->SetInputData(surface);
    applyUnitScale(modelActor);
    renderer->AddActor(modelActor);

    if (showGeophones) {
        addGeophones(renderer);
        addShots(renderer);
    }
    if (showRefraction && refractionData && !refractionData->refractData.cData.empty() &&
        !refractionData->refractData.cData.front().z.empty())
        addRefractionLine(renderer);
    if (showBoreholes)
        addBoreholes(renderer);
    if (isIsolineType(showType)) {
        if (contourFilter)
            addContourActor(renderer, showType, nullptr, true);
    } else if (isRayType(showType)) {
        addRays(renderer);
    }

    const SectionArray shown = arrayForMode(showType);
    updateColorTransferFunction();
    if (sectionData.activate(shown)) {
        mapper->SetScalarModeToUsePointFieldData();
        mapper->SelectColorArray(sectionArrayName(shown));
        mapper->ScalarVisibilityOn();
        mapper->SetLookupTable(colorFunction);
        mapper->UseLookupTableScalarRangeOn();
        // Between two cell centres the value is blended, then coloured, so the
        // transition runs through the palette instead of across it.
        mapper->InterpolateScalarsBeforeMappingOn();
        modelActor->GetProperty()->SetColor(1.0, 1.0, 1.0);
    } else {
        // No array for this mode on the current grid: the cells stay uncoloured.
        mapper->ScalarVisibilityOff();
        modelActor->GetProperty()->SetColor(0.85, 0.85, 0.85);
    }
    if (showScalarBar) {
        vtkSmartPointer<vtkScalarsToColors> barFunction = colorFunction;
        if (!equidistantBarLabels && !isVelocityValuedMode(showType) && colorFunction)
            barFunction = withStopLabels(colorFunction, palette);
        addScalarBar(renderer, barFunction, horizontalScalarBar, equidistantBarLabels, scalarBarTitleFontSize,
                     scalarBarLabelFontSize);
    }
    addAxes(renderer, windowSize);
    if (showTitle)
        addTitle(renderer, windowSize);
    updateAiWatermark(renderer, windowSize);
    renderer->GetActiveCamera()->ParallelProjectionOn();
    endReuse();
    for (const auto& p : previous) {
        if (renderer->HasViewProp(p))
            continue;
        // Back into the list for a proper removal, which frees its graphics.
        renderer->GetViewProps()->AddItem(p);
        renderer->RemoveViewProp(p);
    }
    return true;
}

void SectionScene::fitCamera(vtkRenderer* renderer, const QSize& windowSize) const
{
    vtkCamera* camera = renderer->GetActiveCamera();
    camera->ParallelProjectionOn();
    double b[6];
    if (!drawnBounds(b) || windowSize.width() <= 0 || windowSize.height() <= 0) {
        renderer->ResetCamera();
        return;
    }
    const double k = feetScaleApplies() ? feet : 1.0;
    const double cx = 0.5 * (b[0] + b[1]) * k, cy = 0.5 * (b[2] + b[3]) * k;
    const double w = (b[1] - b[0]) * k, h = (b[3] - b[2]) * k;
    const double aspect = double(windowSize.width()) / windowSize.height();
    const double across = showScalarBar && !horizontalScalarBar ? 0.72 : 0.84;
    const double scale = fittedParallelScale(windowSize, w, h);
    // The section's centre sits left of the window's centre when the bar is on the right.
    const double centreAt = 0.08 + across / 2.0;
    const double focalX = cx - (centreAt - 0.5) * 2.0 * scale * aspect;
    const double focalY = cy + (showScalarBar && horizontalScalarBar ? -0.12 * 2.0 * scale : 0.0);
    camera->SetFocalPoint(focalX, focalY, 0.0);
    camera->SetPosition(focalX, focalY, 1.0 + 10.0 * std::max(w, h));
    camera->SetViewUp(0.0, 1.0, 0.0);
    camera->SetParallelScale(scale);
    renderer->ResetCameraClippingRange();
}

double SectionScene::fittedParallelScale(const QSize& windowSize, double w, double h) const
{
    w = std::max(w, 1e-6);
    h = std::max(h, 1e-6);
    const double aspect = windowSize.height() > 0 ? double(windowSize.width()) / windowSize.height() : 1.0;
    // Fractions of the window the section may use across and down.
    const double across = showScalarBar && !horizontalScalarBar ? 0.72 : 0.84;
    const double down = showScalarBar && horizontalScalarBar ? 0.55 : 0.7;
    return std::max(h / (2.0 * down), w / (2.0 * std::max(aspect, 1e-9) * across));
}

QImage SectionScene::imageDataToQImage(vtkImageData* data)
{
    if (!data)
        return QImage();
    int dims[3];
    data->GetDimensions(dims);
    const int w = dims[0], h = dims[1];
    const int comps = data->GetNumberOfScalarComponents();
    if (w <= 0 || h <= 0 || comps < 1 || data->GetScalarType() != VTK_UNSIGNED_CHAR)
        return QImage();
    const bool alpha = comps >= 4;
    QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    const auto* px = static_cast<const unsigned char*>(data->GetScalarPointer());
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(h - 1 - y));
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = px + (static_cast<std::size_t>(y) * w + x) * comps;
            const int r = p[0];
            const int g = comps >= 3 ? p[1] : p[0];
            const int b = comps >= 3 ? p[2] : p[0];
            line[x] = alpha ? qRgba(r, g, b, p[3]) : qRgb(r, g, b);
        }
    }
    return image;
}

bool SectionScene::displayAvailable()
{
#if defined(Q_OS_LINUX) || defined(__linux__)
    const char* display = std::getenv("DISPLAY");
    return display && *display;
#else
    return true;
#endif
}

namespace {

// The longest side of an off-screen window the graphics library draws into.
int askLargestWindowSide()
{
    auto window = vtkSmartPointer<vtkRenderWindow>::New();
    window->SetOffScreenRendering(1);
    window->SetMultiSamples(0);
    window->SetSize(8, 8);
    window->Render();
    int side = 0;
    auto* gl = vtkOpenGLRenderWindow::SafeDownCast(window);
    if (gl && gl->GetState()) {
        gl->MakeCurrent();
        // The window draws into frame buffer textures and render buffers,
        // through a viewport of its whole size.
        constexpr unsigned maxTextureSize = 0x0D33;      // GL_MAX_TEXTURE_SIZE
        constexpr unsigned maxViewportDims = 0x0D3A;     // GL_MAX_VIEWPORT_DIMS
        constexpr unsigned maxRenderbufferSize = 0x84E8; // GL_MAX_RENDERBUFFER_SIZE
        int texture = 0, renderbuffer = 0, viewport[2] = {0, 0};
        gl->GetState()->vtkglGetIntegerv(maxTextureSize, &texture);
        gl->GetState()->vtkglGetIntegerv(maxRenderbufferSize, &renderbuffer);
        gl->GetState()->vtkglGetIntegerv(maxViewportDims, viewport);
        side = std::min({texture, renderbuffer, viewport[0], viewport[1]});
    }
    // What every graphics library of the last years draws.
    return side > 0 ? side : 4096;
}

} // namespace

int SectionScene::largestWindowSide()
{
    if (!displayAvailable())
        return 0;
    // The graphics library is the same for the whole run: asked once, by
    // whichever thread renders first (pictures are also made off the GUI
    // thread by the exports).
    static const int known = askLargestWindowSide();
    return known;
}

QString SectionScene::pictureSizeProblem(const QSize& picture, const QSize& window)
{
    if (picture.width() <= 0 || picture.height() <= 0 || window.width() <= 0 || window.height() <= 0)
        return QCoreApplication::translate("SectionScene", "A picture needs at least one pixel across and down.");
    if (static_cast<long long>(picture.width()) * picture.height() > largestPicturePixels)
        return QCoreApplication::translate("SectionScene",
                                           "A picture of %1 x %2 pixels is larger than the %3 million pixels "
                                           "a picture may have; choose a smaller scale.")
            .arg(picture.width())
            .arg(picture.height())
            .arg(largestPicturePixels / 1000000);
    const int side = largestWindowSide();
    if (side > 0 && std::max(window.width(), window.height()) > side)
        return QCoreApplication::translate("SectionScene",
                                           "A picture of %1 x %2 pixels is larger than the graphics can draw "
                                           "(%3 pixels a side at most); choose a smaller scale.")
            .arg(picture.width())
            .arg(picture.height())
            .arg(side);
    return QString();
}

QImage SectionScene::renderImage(int mode, const QSize& size, vtkCamera* camera, int magnification,
                                 const QColor& background)
{
    if (!sectionData.grid() || size.width() <= 0 || size.height() <= 0 || !displayAvailable())
        return QImage();
    const int m = std::max(1, magnification);
    if (static_cast<long long>(size.width()) * m * size.height() * m > largestPicturePixels ||
        !pictureSizeProblem(QSize(size.width() * m, size.height() * m), size).isEmpty())
        return QImage();
    const int shownMode = showType;
    const bool wasShown = profileShown;
    // The picture's props belong to its own short-lived window: those kept
    // for the on-screen renderer stay out of it and are restored afterwards.
    PropReuse savedReuse = reuse;
    auto savedModel = modelActor;
    reuse = PropReuse();
    const auto restoreReuse = [&] {
        reuse = std::move(savedReuse);
        modelActor = savedModel;
    };
    auto window = vtkSmartPointer<vtkRenderWindow>::New();
    window->SetOffScreenRendering(1);
    window->SetMultiSamples(0);
    window->SetSize(size.width(), size.height());
    auto renderer = vtkSmartPointer<vtkRenderer>::New();
    renderer->SetBackground(background.redF(), background.greenF(), background.blueF());
    window->AddRenderer(renderer);
    if (!assembleScene(renderer, mode, size)) {
        showType = shownMode;
        restoreReuse();
        return QImage();
    }
    if (camera) {
        renderer->GetActiveCamera()->DeepCopy(camera);
        renderer->ResetCameraClippingRange();
    } else {
        fitCamera(renderer, size);
    }
    window->Render();
    auto grab = vtkSmartPointer<vtkWindowToImageFilter>::New();
    grab->SetInput(window);
    grab->SetScale(std::max(1, magnification));
    grab->SetInputBufferTypeToRGB();
    grab->ReadFrontBufferOff();
    grab->Update();
    QImage image = imageDataToQImage(grab->GetOutput());
    renderer->RemoveAllViewProps();
    showType = shownMode;
    profileShown = wasShown;
    watermarkActor = nullptr;
    restoreReuse();
    updateColorTransferFunction();
    return image;
}

QImage SectionScene::renderDocument(TomoDocument* doc, const ColorPalette& palette, int mode, const QSize& size,
                                    int unitSystem)
{
    SectionScene scene;
    scene.setTomoDoc(doc);
    scene.measurementUnits = unitSystem;
    scene.setPalette(palette);
    scene.sectionData.buildEverything(doc);
    if (!scene.sectionData.grid())
        return QImage();
    return scene.renderImage(mode, size);
}
