/*
 * Computes the numbers drawn on the section, one per grid cell, and holds them as named VTK point
 * arrays on a structured grid whose points are the cell centres. buildVelocityGrid has to come
 * first: it creates the grid and the inside mask, and without a grid the other builders return
 * without effect. Apart from the ray density, which has its own loop, those builders pass a small
 * function to one of two shared loops, one with access to neighbouring velocities and one for
 * values of a single cell. The loops also gather the value range over the drawn cells. store and
 * drop keep the member array, the grid's reference to it and the change counter in step.
 */
#include "section_data.h"

#include "grid.h"
#include "tomodocument.h"

#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkStructuredGrid.h>

#include <cfloat>
#include <cmath>

namespace {

// Long-double sums of huge velocities (a zero slowness gives the largest
// double) can leave the double range: they saturate instead of becoming
// infinite or NaN.
double saturate(long double v)
{
    if (std::isnan(v))
        return std::nan("");
    // Infinity is caught by this comparison too, which matters where long double is no wider than
    // double.
    if (v > static_cast<long double>(DBL_MAX))
        return DBL_MAX;
    if (v < -static_cast<long double>(DBL_MAX))
        return -DBL_MAX;
    return static_cast<double>(v);
}

// A null document, a missing grid and an invalid grid all read as null, so the builders need to
// test one pointer.
const Grid* gridOf(const TomoDocument* doc)
{
    return doc && doc->g && doc->g->isValid() ? doc->g : nullptr;
}

std::vector<double> velocities(const Grid& g)
{
    std::vector<double> v(g.cells.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = velocityOfSlowness(g.cells[i].slowness);
    return v;
}

} // namespace

void ValueRange::widen(double v)
{
    // Infinity and NaN are ignored, but the largest double is finite and does widen the range;
    // usableRange filters it out where that matters.
    if (!std::isfinite(v))
        return;
    // Two independent tests, because the first value has to set both ends: 400 turns an empty
    // range into 400 to 400.
    if (v < min)
        min = v;
    if (v > max)
        max = v;
}

SectionData::SectionData() = default;

vtkDoubleArray* SectionData::array(SectionArray a) const
{
    // An array of the wrong length is reported as missing. Without a grid pointCount() is -1,
    // which no array length equals.
    vtkDoubleArray* values = arrays[static_cast<int>(a)];
    if (!values || values->GetNumberOfTuples() != pointCount())
        return nullptr;
    return values;
}

ValueRange SectionData::usableRange(SectionArray a) const
{
    ValueRange r;
    vtkDoubleArray* values = array(a);
    if (!values)
        return r;
    for (vtkIdType i = 0; i < values->GetNumberOfTuples(); ++i) {
        const double v = values->GetValue(i);
        // NaN fails the magnitude comparison and is skipped as well. The index test covers a mask
        // shorter than the array.
        if (i < static_cast<vtkIdType>(inside.size()) && inside[static_cast<std::size_t>(i)] && std::fabs(v) < 1e300)
            r.widen(v);
    }
    return r;
}

int SectionData::pointCount() const
{
    return structuredGrid ? static_cast<int>(structuredGrid->GetNumberOfPoints()) : -1;
}

vtkSmartPointer<vtkDoubleArray> SectionData::newArray(SectionArray a, int n) const
{
    auto values = vtkSmartPointer<vtkDoubleArray>::New();
    values->SetName(sectionArrayName(a));
    values->SetNumberOfComponents(1);
    values->SetNumberOfTuples(n);
    return values;
}

void SectionData::store(SectionArray a, vtkSmartPointer<vtkDoubleArray> values)
{
    arrays[static_cast<int>(a)] = values;
    ++changes;
    if (structuredGrid) {
        // Removing the array that is the active scalars unsets them, so a rebuilt array has to be
        // made active again with activate.
        structuredGrid->GetPointData()->RemoveArray(sectionArrayName(a));
        structuredGrid->GetPointData()->AddArray(values);
    }
}

void SectionData::drop(SectionArray a)
{
    arrays[static_cast<int>(a)] = nullptr;
    ranges[static_cast<int>(a)].reset();
    ++changes;
    if (structuredGrid)
        structuredGrid->GetPointData()->RemoveArray(sectionArrayName(a));
}

bool SectionData::activate(SectionArray a)
{
    if (!structuredGrid)
        return false;
    vtkPointData* pd = structuredGrid->GetPointData();
    // Unsetting the scalars keeps the previously active array from being drawn in place of the one
    // asked for.
    if (!array(a)) {
        pd->SetActiveScalars(nullptr);
        return false;
    }
    pd->SetActiveScalars(sectionArrayName(a));
    return true;
}

void SectionData::buildVelocityGrid(const TomoDocument* doc)
{
    const Grid* g = gridOf(doc);
    if (!g)
        return;
    ValueRange& r = ranges[static_cast<int>(SectionArray::Velocity)];
    r.reset();
    const int n = g->cellCount();
    inside.assign(static_cast<std::size_t>(n), false);

    auto grid = vtkSmartPointer<vtkStructuredGrid>::New();
    auto points = vtkSmartPointer<vtkPoints>::New();
    // vtkPoints stores floats by default, which would lose precision where coordinates are large
    // compared with the cells.
    points->SetDataTypeToDouble();
    points->SetNumberOfPoints(n);
    auto values = newArray(SectionArray::Velocity, n);
    std::vector<int> outside;
    for (int i = 0; i < n; ++i) {
        const GridCell& cell = g->cells[static_cast<std::size_t>(i)];
        const double v = velocityOfSlowness(cell.slowness);
        values->SetValue(i, v);
        inside[static_cast<std::size_t>(i)] = cell.to_be_draw;
        // A cell outside the drawn model still gets its value, so that indices match the grid, but
        // it does not stretch the range and its point is blanked further down.
        if (cell.to_be_draw)
            r.widen(v);
        else
            outside.push_back(i);
        double xc = 0.0, zc = 0.0;
        if (!cell.topNodes.empty() && !cell.bottomNodes.empty()) {
            // The centre lies midway along the top edge, and midway in depth between the first top
            // node and the last bottom node. A top edge from x = 10 to 12 with depths from 0 to 2
            // gives (11, 1).
            xc = 0.5 * (cell.topNodes.front()->x + cell.topNodes.back()->x);
            zc = 0.5 * (cell.topNodes.front()->z + cell.bottomNodes.back()->z);
        } else {
            // A cell without nodes sits where a flat grid would put it.
            xc = (i % std::max(1, g->col) + 0.5) * g->aLato;
            // The integer division gives the row and the remainder the column. With 10 columns and
            // a side of 2, cell 23 is column 3 of row 2 and sits at x = 7, depth 5.
            zc = (i / std::max(1, g->col) + 0.5) * g->aLato;
        }
        // Depth grows downwards in the cells while y grows upwards in the scene, hence the minus
        // sign.
        points->SetPoint(i, xc - doc->xOffset, -zc, 0.0);
    }
    // VTK counts points along the first dimension fastest, the same row by row order as the cells,
    // so point i is cell i.
    grid->SetDimensions(g->col, g->righe, 1);
    grid->SetPoints(points);
    // Arrays built for a grid with another cell count are dropped; those that
    // still fit move over to the new grid until they are rebuilt.
    for (int a = 1; a < sectionArrayCount; ++a) {
        // The loop starts at 1 because slot 0 belongs to the velocity array, which is stored
        // below.
        vtkDoubleArray* old = arrays[static_cast<std::size_t>(a)];
        if (old && old->GetNumberOfTuples() == n) {
            grid->GetPointData()->AddArray(old);
        } else {
            arrays[static_cast<std::size_t>(a)] = nullptr;
            ranges[static_cast<std::size_t>(a)].reset();
        }
    }
    grid->GetPointData()->AddArray(values);
    grid->GetPointData()->SetActiveScalars(values->GetName());
    for (int i : outside)
        grid->BlankPoint(i);
    structuredGrid = grid;
    side = std::isfinite(g->aLato) && g->aLato > 0.0 ? g->aLato : 0.0;
    // Set directly instead of through store, since the new grid already holds the array.
    arrays[0] = values;
    ++changes;
}

void SectionData::buildFromVelocities(const TomoDocument* doc, SectionArray a,
                                      const std::function<double(const std::vector<double>&, int)>& valueOf)
{
    const Grid* g = gridOf(doc);
    if (!g || !structuredGrid)
        return;
    const std::vector<double> v = velocities(*g);
    const int n = static_cast<int>(v.size());
    // When the document's grid has changed size since the last buildVelocityGrid, the stored array
    // is left untouched; the mask read below has the old size.
    if (n != pointCount())
        return;
    ValueRange& r = ranges[static_cast<int>(a)];
    r.reset();
    auto values = newArray(a, n);
    for (int i = 0; i < n; ++i) {
        const double d = valueOf(v, i);
        values->SetValue(i, d);
        if (inside[static_cast<std::size_t>(i)])
            r.widen(d);
    }
    store(a, values);
}

void SectionData::buildVerticalGradientValues(const TomoDocument* doc)
{
    const int col = gridOf(doc) ? doc->g->col : 0;
    // The velocity step to the cell below; 0 on the last row.
    buildFromVelocities(doc, SectionArray::VerticalGradient, [col](const std::vector<double>& v, int i) {
        // The cell below is col entries further on: 500 above 800 gives a step of 300.
        const std::size_t below = static_cast<std::size_t>(i) + col;
        return below < v.size() ? saturate(static_cast<long double>(v[below]) - v[i]) : 0.0;
    });
}

void SectionData::buildNormalizedVerticalGradientValues(const TomoDocument* doc)
{
    const Grid* g = gridOf(doc);
    const int col = g ? g->col : 1;
    const double side = g ? g->aLato : 0.0;
    // The relative velocity step to the cell below times the depth of the row's top.
    buildFromVelocities(doc, SectionArray::NormalizedGradient, [col, side](const std::vector<double>& v, int i) {
        const std::size_t below = static_cast<std::size_t>(i) + col;
        // A zero velocity below would mean a division by zero; it yields 0, as the last row does.
        if (below >= v.size() || v[below] == 0.0)
            return 0.0;
        const long double vb = v[below];
        const long double depth = static_cast<long double>(i / col) * side;
        // With 400 above 500 in row 3 and a side of 2, the depth is 6 and the value (500 - 400) /
        // 500 * 6 = 1.2. The top row has depth 0 and so value 0.
        return saturate((vb - v[i]) / vb * depth);
    });
}

void SectionData::buildLaplacianValues(const TomoDocument* doc)
{
    const Grid* g = gridOf(doc);
    const int rows = g ? g->righe : 0, cols = g ? g->col : 1;
    // k v - the sum over the k neighbours (3 at corners, 5 on edges, 8 inside).
    buildFromVelocities(doc, SectionArray::Laplacian, [rows, cols](const std::vector<double>& v, int i) {
        const int row = i / cols, c = i % cols;
        long double sum = 0.0L;
        int k = 0;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if ((dr == 0 && dc == 0) || !isInsideGrid(row + dr, c + dc, rows, cols))
                    continue;
                sum += v[static_cast<std::size_t>((c + dc) + (row + dr) * cols)];
                ++k;
            }
        }
        // An inner cell of 600 among eight neighbours of 500 gives 8 * 600 - 4000 = 800. Because k
        // counts the neighbours that exist, a uniform model gives 0 at its borders too.
        return saturate(static_cast<long double>(k) * v[i] - sum);
    });
}

void SectionData::buildInformationDensityValues(const TomoDocument* doc)
{
    const Grid* g = gridOf(doc);
    if (!g || !structuredGrid)
        return;
    const int n = pointCount();
    ValueRange& r = ranges[static_cast<int>(SectionArray::InformationDensity)];
    r.reset();
    auto values = newArray(SectionArray::InformationDensity, n);
    for (int i = 0; i < n; ++i) {
        // A density list shorter than the grid (an older project) reads as
        // "not computed" for the missing cells.
        const double d = i < static_cast<int>(doc->info_density.size()) ? doc->info_density[i] : -1.0;
        values->SetValue(i, d);
        // The -1 of a missing density counts towards the range like any other value.
        if (inside[i])
            r.widen(d);
    }
    store(SectionArray::InformationDensity, values);
}

void SectionData::buildFromCells(const TomoDocument* doc, SectionArray a, bool available,
                                 const std::function<double(const GridCell&)>& valueOf)
{
    const Grid* g = gridOf(doc);
    if (!g || !structuredGrid)
        return;
    // Without its input (or on a grid of another size) the array is dropped,
    // never left over from an earlier grid.
    if (!available || g->cellCount() != pointCount()) {
        drop(a);
        return;
    }
    ValueRange& r = ranges[static_cast<int>(a)];
    r.reset();
    const int n = pointCount();
    auto values = newArray(a, n);
    for (int i = 0; i < n; ++i) {
        const GridCell& cell = g->cells[static_cast<std::size_t>(i)];
        const double v = valueOf(cell);
        values->SetValue(i, v);
        if (cell.to_be_draw)
            r.widen(v);
    }
    store(a, values);
}

void SectionData::buildAttenuationValues(const TomoDocument* doc)
{
    buildFromCells(doc, SectionArray::Attenuation, doc && doc->has_attenuation, [](const GridCell& cell) {
        // A velocity of 500 with a coefficient of 0.2 gives 500 * 0.2 / 50 = 2.
        return saturate(static_cast<long double>(velocityOfSlowness(cell.slowness)) * cell.coef_attenuation / 50.0L);
    });
}

void SectionData::buildQFactorValues(const TomoDocument* doc)
{
    // Without a document the frequency is 0, which makes the array unavailable below, so the
    // function never divides by a zero frequency.
    const double frequency = doc ? doc->Q_freq : 0.0;
    buildFromCells(doc, SectionArray::QFactor, frequency > 0.0, [frequency](const GridCell& cell) {
        // A velocity of 500, a coefficient of 0.2 and a frequency of 50 give alpha = 2 and a Q of
        // about 1.57.
        const long double alpha =
            static_cast<long double>(velocityOfSlowness(cell.slowness)) * cell.coef_attenuation / frequency;
        // No attenuation means no loss: the largest Q instead of a division by zero.
        return alpha == 0.0L ? DBL_MAX : saturate(3.141592653589793L / alpha);
    });
}

void SectionData::buildAiFilteredValues(const TomoDocument* doc)
{
    const Grid* g = gridOf(doc);
    buildFromCells(doc, SectionArray::AiFiltered, g && g->has_ai_filtered,
                   [](const GridCell& cell) { return cell.aiFilteredValue; });
}

void SectionData::buildAiDifferenceValues(const TomoDocument* doc)
{
    const Grid* g = gridOf(doc);
    buildFromCells(doc, SectionArray::AiDifference, g && g->has_ai_filtered,
                   [](const GridCell& cell) { return cell.aiDiffValue; });
}

void SectionData::buildAllValues(const TomoDocument* doc)
{
    if (!gridOf(doc))
        return;
    buildVelocityGrid(doc);
    buildVerticalGradientValues(doc);
    buildNormalizedVerticalGradientValues(doc);
    buildLaplacianValues(doc);
    buildInformationDensityValues(doc);
    buildAttenuationValues(doc);
    buildAiFilteredValues(doc);
    buildAiDifferenceValues(doc);
    // The Q factor is not rebuilt here: one that still fits was carried over by buildVelocityGrid
    // with its earlier values.
    activate(SectionArray::Velocity);
}

void SectionData::buildEverything(const TomoDocument* doc)
{
    if (!gridOf(doc))
        return;
    buildAllValues(doc);
    buildQFactorValues(doc);
    activate(SectionArray::Velocity);
}

void SectionData::clear()
{
    structuredGrid = nullptr;
    arrays.fill(nullptr);
    for (ValueRange& r : ranges)
        r.reset();
    inside.clear();
    side = 0.0;
    // The counter keeps growing instead of restarting, so geometry made from an earlier generation
    // cannot pass for current later on.
    ++changes;
}
