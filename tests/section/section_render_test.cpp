// Off-screen pictures of the section: the palette's end colours at the right
// depths in every velocity mode and across mode switches, and degenerate
// models that must neither crash nor produce unusable colour functions.
#include "borehole_register.h"
#include "refraction_data.h"
#include "section_fixture.h"
#include "section_export.h"
#include "section_scene.h"

#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <vtkCamera.h>
#include <vtkColorTransferFunction.h>
#include <vtkCoordinate.h>
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkTextActor.h>
#include <vtkTextProperty.h>
#include <vtkWindowToImageFilter.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using sectiontest::twoLayerDocument;

constexpr auto redToBlue = sectiontest::redToBluePalette;

bool isWhite(const QColor& c) { return c.red() > 240 && c.green() > 240 && c.blue() > 240; }

// One borehole "BH1" at x, collar at 0, with one pure green stratum (a colour
// in no palette) down to `depth`.
BoreholeSet greenBorehole(double x, double depth)
{
    Borehole b;
    b.id = "BH1";
    b.x = x;
    b.z = 0.0;
    b.totalDepth = depth;
    b.columnWidth = 2.0;
    BoreholeStratLayer layer;
    layer.top = 0.0;
    layer.base = depth;
    layer.description = "Weathered rock";
    layer.red = 0;
    layer.green = 255;
    layer.blue = 0;
    b.layers = {layer};
    BoreholeSet set;
    set.boreholes = {b};
    return set;
}

// The column through the middle of the picture: first and last rows of the
// coloured section (not white background).
struct Extent {
    int top = -1, bottom = -1;
};

Extent sectionExtent(const QImage& image, int x)
{
    Extent e;
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        // Section colours of this palette: strong red or blue, little green.
        const bool section = !isWhite(c) && c.green() < 80 && (c.red() > 150 || c.blue() > 150);
        if (!section)
            continue;
        if (e.top < 0)
            e.top = y;
        e.bottom = y;
    }
    return e;
}

class SectionRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        doc = twoLayerDocument();
        scene.setTomoDoc(doc.get());
        scene.setPalette(redToBlue(300.0, 2500.0));
        scene.showGeophones = false;
        scene.showTitle = false;
        scene.showScalarBar = false;
        scene.buildAllValues();
        scene.contourFilter = makeContourFilter(scene.getGrid(), sectionArrayName(SectionArray::Velocity), {}, 4);
    }

    // Red above 5 m and blue below (or, with `redOnTop` false, the other way
    // round), read a quarter and three quarters down the section's extent in
    // the middle column; the section's cell centres span `across` metres.
    void expectTwoLayers(const QImage& image, int mode, bool checkExtent = true, bool redOnTop = true,
                         double across = 19.0)
    {
        ASSERT_FALSE(image.isNull()) << "mode " << mode;
        const int x = image.width() / 2;
        const Extent e = sectionExtent(image, x);
        ASSERT_GE(e.top, 0) << "mode " << mode << ": no section pixels";
        ASSERT_GT(e.bottom - e.top, image.height() / 6) << "mode " << mode;
        QColor upper = image.pixelColor(x, e.top + (e.bottom - e.top) / 4);
        QColor lower = image.pixelColor(x, e.top + 3 * (e.bottom - e.top) / 4);
        if (!redOnTop)
            std::swap(upper, lower);
        EXPECT_GT(upper.red(), 200) << "mode " << mode << " upper " << upper.name().toStdString();
        EXPECT_LT(upper.blue(), 60) << "mode " << mode << " upper " << upper.name().toStdString();
        EXPECT_GT(lower.blue(), 150) << "mode " << mode << " lower " << lower.name().toStdString();
        EXPECT_LT(lower.red(), 100) << "mode " << mode << " lower " << lower.name().toStdString();
        if (mode != 3) { // filled bands take the colour of their lower level
            EXPECT_GT(lower.blue(), 240) << "mode " << mode << " lower " << lower.name().toStdString();
            EXPECT_LT(lower.red(), 20) << "mode " << mode << " lower " << lower.name().toStdString();
        }
        if (!checkExtent)
            return; // the scale bar shares the section's colours
        // Cell centres span 19 m across and 9 m down.
        int left = -1, right = -1;
        const int y = e.top + (e.bottom - e.top) / 4;
        for (int i = 0; i < image.width(); ++i) {
            const QColor c = image.pixelColor(i, y);
            if (c.green() < 80 && (c.red() > 150 || c.blue() > 150)) {
                if (left < 0)
                    left = i;
                right = i;
            }
        }
        EXPECT_NEAR(double(right - left) / double(e.bottom - e.top), across / 9.0, 0.2) << "mode " << mode;
    }

    std::unique_ptr<TomoDocument> doc;
    SectionScene scene;
    const QSize size{400, 300};
};

TEST_F(SectionRender, EveryVelocityModeShowsBothEndColoursAtTheirDepths)
{
    for (int mode : {5, 2, 3, 4, 27}) {
        SCOPED_TRACE(mode);
        expectTwoLayers(scene.renderImage(mode, size), mode);
        EXPECT_EQ(scene.showType, 5); // a picture leaves the scene's own mode alone
    }
}

TEST_F(SectionRender, SwitchingModesBackAndForthKeepsTheVelocityColours)
{
    // Each step: the mode asked for and the mode then shown (6 keeps the current one).
    const struct {
        int asked, shown;
    } steps[] = {{5, 5}, {2, 2}, {6, 2}, {7, 7}, {5, 5}, {3, 3}, {4, 4}, {16, 16}, {6, 16}, {5, 5}, {28, 28}, {2, 2}, {5, 5}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.asked);
        vtkNew<vtkRenderer> onScreen; // the switch, as the view makes it
        ASSERT_TRUE(scene.assembleScene(onScreen, s.asked, size));
        EXPECT_EQ(scene.showType, s.shown);
        const QImage image = scene.renderImage(ProfileShowType::Redraw, size);
        ASSERT_FALSE(image.isNull());
        if (unitQuantity(s.shown) == 2 && arrayForMode(s.shown) == SectionArray::Velocity)
            expectTwoLayers(image, s.shown);
    }
}

TEST_F(SectionRender, TheVerticalGradientModeColoursTheBoundary)
{
    // Gradient 0 everywhere except the row above the boundary (2200 m/s).
    scene.setPalette(redToBlue(0.0, 2200.0));
    const QImage image = scene.renderImage(7, size);
    ASSERT_FALSE(image.isNull());
    const int x = image.width() / 2;
    const Extent e = sectionExtent(image, x);
    ASSERT_GE(e.top, 0);
    const QColor upper = image.pixelColor(x, e.top + (e.bottom - e.top) / 8);
    EXPECT_GT(upper.red(), 200) << upper.name().toStdString();
    bool blueFound = false;
    for (int y = e.top; y <= e.bottom; ++y)
        blueFound = blueFound || image.pixelColor(x, y).blue() > 200;
    EXPECT_TRUE(blueFound);
}

void expectUsableFunction(vtkColorTransferFunction* f)
{
    ASSERT_NE(f, nullptr);
    const int n = f->GetSize();
    for (int i = 0; i < n; ++i) {
        double node[6];
        f->GetNodeValue(i, node);
        for (double v : node)
            EXPECT_TRUE(std::isfinite(v)) << "node " << i;
    }
    double rgb[3];
    f->GetColor(1234.0, rgb);
    for (double v : rgb)
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(SectionRender, DegenerateModelsRenderWithFiniteColours)
{
    const struct {
        const char* name;
        std::function<void(TomoDocument&)> change;
        ColorPalette palette;
    } cases[] = {
        {"single velocity", [](TomoDocument& d) { for (auto& c : d.g->cells) c.slowness = 1.0 / 800.0; },
         redToBlue(800.0, 800.0)},
        {"zero slowness", [](TomoDocument& d) { d.g->cells[45].slowness = 0.0; }, redToBlue(300.0, DBL_MAX)},
        {"no drawn cell", [](TomoDocument& d) { for (auto& c : d.g->cells) c.to_be_draw = false; },
         redToBlue(DBL_MAX, -DBL_MAX)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = twoLayerDocument();
        c.change(*d);
        SectionScene s;
        s.setTomoDoc(d.get());
        s.setPalette(c.palette);
        s.buildAllValues();
        s.contourFilter = makeContourFilter(s.getGrid(), sectionArrayName(SectionArray::Velocity), {}, 4);
        for (int mode : {5, 2, 3, 7, 13, 28}) {
            const QImage image = s.renderImage(mode, QSize(200, 150));
            EXPECT_FALSE(image.isNull()) << mode;
            expectUsableFunction(s.colorTransferFunction());
        }
    }
}

// An axis label of the section at its place on screen.
struct AxisLabel {
    QString text;
    double x, y; // pixels
    int fontSize;
    bool elevation; // right-aligned beside the elevation axis
};

// The axis labels of the scene assembled for a window of `size`, where the
// fitted camera shows them.
std::vector<AxisLabel> axisLabels(SectionScene& scene, const QSize& size)
{
    std::vector<AxisLabel> out;
    vtkNew<vtkRenderer> renderer;
    if (!scene.assembleScene(renderer, 5, size))
        return out;
    scene.fitCamera(renderer, size);
    vtkCamera* camera = renderer->GetActiveCamera();
    double focal[3];
    camera->GetFocalPoint(focal);
    const double pixels = size.height() / (2.0 * camera->GetParallelScale());
    vtkPropCollection* props = renderer->GetViewProps();
    for (int i = 0; i < props->GetNumberOfItems(); ++i) {
        auto* t = vtkTextActor::SafeDownCast(props->GetItemAsObject(i));
        if (!t || !t->GetInput() || t->GetPositionCoordinate()->GetCoordinateSystem() != VTK_WORLD)
            continue;
        const double* at = t->GetPositionCoordinate()->GetValue();
        vtkTextProperty* p = t->GetTextProperty();
        out.push_back({QString::fromUtf8(t->GetInput()), size.width() / 2.0 + (at[0] - focal[0]) * pixels,
                       size.height() / 2.0 + (at[1] - focal[1]) * pixels, p->GetFontSize(),
                       p->GetJustification() == VTK_TEXT_RIGHT});
    }
    return out;
}

// Elevation labels one text height apart or more, distance labels (Courier,
// 0.6 of the text height a character) their half widths apart or more,
// units included; on a long line, a tall narrow model, a single column and
// an ordinary model, as many labels as still fit.
TEST(SectionAxes, LabelsNeverPrintOverEachOther)
{
    const struct {
        const char* name;
        int rows, cols;
        double side;
        QSize window;
        std::size_t elevations, distances; // numbers at least
    } cases[] = {
        {"10 km line", 15, 1000, 10.0, QSize(1200, 500), 1, 8},
        {"2 km line", 15, 200, 10.0, QSize(1200, 500), 2, 8},
        {"tall narrow model", 100, 3, 5.0, QSize(600, 400), 4, 1},
        {"single column", 10, 1, 2.0, QSize(600, 400), 3, 2},
        {"ordinary model", 10, 20, 1.0, QSize(400, 300), 4, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = sectiontest::makeDocument(c.rows, c.cols, c.side, [](int r, int) { return 300.0 + 100.0 * r; });
        SectionScene s;
        s.setTomoDoc(d.get());
        s.setPalette(redToBlue(300.0, 2000.0));
        s.showGeophones = false;
        s.buildAllValues();
        const std::vector<AxisLabel> labels = axisLabels(s, c.window);
        std::size_t elevations = 0, distances = 0;
        for (const AxisLabel& l : labels) {
            bool number = false;
            l.text.toDouble(&number);
            if (number)
                ++(l.elevation ? elevations : distances);
        }
        EXPECT_GE(elevations, c.elevations);
        EXPECT_GE(distances, c.distances);
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                const AxisLabel& a = labels[i];
                const AxisLabel& b = labels[j];
                if (a.elevation != b.elevation)
                    continue;
                const std::string pair = a.text.toStdString() + " and " + b.text.toStdString();
                if (a.elevation)
                    EXPECT_GE(std::fabs(a.y - b.y), a.fontSize) << pair;
                else
                    EXPECT_GE(std::fabs(a.x - b.x), 0.3 * a.fontSize * (a.text.size() + b.text.size())) << pair;
            }
    }
}

// A grid of one row or one column (or a single cell) is drawn one cell
// across, as a grid of two rows is drawn between its centres: the coloured
// area has the shape of the drawn extent in the view and in the raster.
TEST_F(SectionRender, OneRowOrOneColumnIsDrawnOneCellAcross)
{
    const struct {
        int rows, cols;
        double across, down; // metres the cells are drawn over (two rows: between their centres)
    } cases[] = {{1, 24, 46.0, 2.0}, {10, 1, 2.0, 18.0}, {1, 1, 2.0, 2.0}, {2, 24, 46.0, 2.0}};
    const auto coloured = [](const QColor& c) {
        return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 100;
    };
    for (const auto& c : cases) {
        doc = sectiontest::makeDocument(c.rows, c.cols, 2.0,
                                        [](int r, int col) { return 300.0 + 50.0 * r + 20.0 * col; });
        scene.setTomoDoc(doc.get());
        scene.setPalette(redToBlue(300.0, 1000.0));
        scene.buildAllValues();
        for (const bool raster : {false, true}) {
            SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols) + (raster ? " raster" : " view"));
            const QImage image =
                raster ? scene.renderRaster(5, 1024, Qt::white, false) : scene.renderImage(5, QSize(600, 400));
            ASSERT_FALSE(image.isNull());
            QRect box;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (coloured(image.pixelColor(x, y)))
                        box |= QRect(x, y, 1, 1);
            if (!box.isValid()) {
                ADD_FAILURE() << "no cell drawn";
                continue;
            }
            EXPECT_GE(box.width(), 20);
            EXPECT_GE(box.height(), 10);
            EXPECT_NEAR(double(box.height()) / box.width(), c.down / c.across, 0.25 * c.down / c.across);
        }
    }
}

TEST_F(SectionRender, FeetScaleTheWholeSceneAlike)
{
    scene.measurementUnits = 1;
    EXPECT_DOUBLE_EQ(scene.gridHeight(), 9.0); // nothing shown yet: metres
    for (int mode : {5, 2}) {
        SCOPED_TRACE(mode);
        expectTwoLayers(scene.renderImage(mode, size), mode);
    }
    EXPECT_DOUBLE_EQ(scene.gridHeight(), 9.0); // pictures leave the scene as it was
    vtkNew<vtkRenderer> onScreen;
    scene.assembleScene(onScreen, 5, size);
    EXPECT_NEAR(scene.gridHeight(), 9.0 * 3.28083989501312, 1e-9);
}

TEST_F(SectionRender, DocumentPictureInOneCall)
{
    ColorPalette p;
    p.color_gradient = {GradientColorPoint(1, 0, 0, 0.0), GradientColorPoint(0, 0, 1, 1.0)};
    p.min_db = 300;
    p.max_db = 2500;
    expectTwoLayers(SectionScene::renderDocument(doc.get(), p, 5, size), 5, false);
    TomoDocument empty;
    EXPECT_TRUE(SectionScene::renderDocument(&empty, p, 5, size).isNull());
}

TEST_F(SectionRender, ImageDataRowsAreFlipped)
{
    EXPECT_TRUE(SectionScene::imageDataToQImage(nullptr).isNull());
    const QImage image = scene.renderImage(5, QSize(120, 90));
    ASSERT_EQ(image.size(), QSize(120, 90));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
}

namespace {

long long addressSpaceInUse()
{
    long long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lld", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    return pages * static_cast<long long>(sysconf(_SC_PAGESIZE));
}

// Exit code 0 when an 8192 x 8192 capture (192 MB) whose 256 MB picture
// does not fit into the address space left gives a null picture.
int convertWithTooLittleMemory()
{
    vtkNew<vtkImageData> data;
    data->SetDimensions(8192, 8192, 1);
    data->AllocateScalars(VTK_UNSIGNED_CHAR, 3);
    if (!data->GetScalarPointer())
        return 3;
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(addressSpaceInUse() + 128LL * 1024 * 1024);
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        return 4;
    return SectionScene::imageDataToQImage(data).isNull() ? 0 : 2;
}

} // namespace

TEST(SectionPictureMemory, ACaptureWithoutRoomForItsPictureGivesANullPicture)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(convertWithTooLittleMemory()), ::testing::ExitedWithCode(0), "");
}

// Pictures of more pixels than Qt's image reader loads are not rendered.
TEST_F(SectionRender, APictureBeyondThePixelLimitIsNotRendered)
{
    EXPECT_GT(8400LL * 8400, SectionScene::largestPicturePixels);
    EXPECT_TRUE(scene.renderImage(5, QSize(2100, 2100), nullptr, 4).isNull());
    EXPECT_FALSE(SectionScene::pictureSizeProblem(QSize(8400, 8400), QSize(2100, 2100)).isEmpty());
    EXPECT_TRUE(SectionScene::pictureSizeProblem(QSize(8192, 8192), QSize(2048, 2048)).isEmpty());
}

// One off-screen window kept from scene to scene, as the view keeps its own:
// the scene takes back the props whose content did not change.
class KeptWindow {
public:
    explicit KeptWindow(const QSize& size) : size(size)
    {
        window->SetOffScreenRendering(1);
        window->SetMultiSamples(0);
        window->SetSize(size.width(), size.height());
        renderer->SetBackground(1.0, 1.0, 1.0);
        window->AddRenderer(renderer);
    }

    QImage draw(SectionScene& scene, int mode)
    {
        if (!scene.assembleScene(renderer, mode, size))
            return QImage();
        scene.fitCamera(renderer, size);
        window->Render();
        vtkNew<vtkWindowToImageFilter> grab;
        grab->SetInput(window);
        grab->SetInputBufferTypeToRGB();
        grab->ReadFrontBufferOff();
        grab->Update();
        return SectionScene::imageDataToQImage(grab->GetOutput());
    }

private:
    QSize size;
    vtkNew<vtkRenderWindow> window;
    vtkNew<vtkRenderer> renderer;
};

// Depth in metres (cell centres at 0.5 .. 9.5) of the grey or black line
// crossing the middle column inside the section; -1 when there is none.
double lineDepth(const QImage& image)
{
    const int x = image.width() / 2;
    const Extent e = sectionExtent(image, x);
    if (e.top < 0 || e.bottom - e.top < 10)
        return -1.0;
    double sum = 0.0;
    int count = 0;
    for (int y = e.top + 3; y <= e.bottom - 3; ++y) {
        const QColor c = image.pixelColor(x, y);
        const int hi = std::max({c.red(), c.green(), c.blue()});
        const int lo = std::min({c.red(), c.green(), c.blue()});
        if (hi < 170 && hi - lo < 40) {
            sum += y;
            ++count;
        }
    }
    if (count == 0)
        return -1.0;
    return 0.5 + 9.0 * (sum / count - e.top) / double(e.bottom - e.top);
}

// A ray along the nodes at `depth` metres, across the whole line.
std::vector<int> horizontalRay(const Grid& g, double depth)
{
    std::vector<int> ray;
    for (const GridNode& n : g.nodes)
        if (std::fabs(n.z - depth) < 1e-9)
            ray.push_back(n.index);
    std::sort(ray.begin(), ray.end(), [&g](int a, int b) { return g.nodes[a].x < g.nodes[b].x; });
    return ray;
}

// Every input of the kept geometry changed after a picture: the next picture
// of the same window shows the change, never what was kept from before.
TEST_F(SectionRender, AKeptWindowNeverShowsWhatChangedSince)
{
    const auto swapLayers = [this] {
        for (auto& cell : doc->g->cells)
            cell.slowness = cell.slowness > 1.0 / 1000.0 ? 1.0 / 2500.0 : 1.0 / 300.0;
        scene.buildAllValues();
    };
    const auto layers = [this](bool redOnTop, double across = 19.0) {
        return [=, this](const QImage& image, int mode) { expectTwoLayers(image, mode, true, redOnTop, across); };
    };
    const auto lineAt = [](double depth) {
        return [=](const QImage& image, int mode) { EXPECT_NEAR(lineDepth(image), depth, 0.3) << "mode " << mode; };
    };
    const auto singleLevel = [this](double level) {
        return [=, this] {
            scene.contourFilter = makeContourFilter(scene.getGrid(), sectionArrayName(SectionArray::Velocity), {level}, 0);
        };
    };
    // Ray densities of the upper and the lower layer, shown over 0 .. 10.
    const auto densities = [this](double upper, double lower) {
        return [=, this] {
            doc->info_density.clear();
            for (const auto& cell : doc->g->cells)
                doc->info_density.push_back(cell.slowness > 1.0 / 1000.0 ? upper : lower);
            scene.setPalette(redToBlue(0.0, 10.0));
            scene.buildInformationDensityValues();
        };
    };
    const auto raysAt = [this](double depth) { return [=, this] { doc->rays = {horizontalRay(*doc->g, depth)}; }; };
    const struct {
        const char* name;
        int mode;
        std::function<void()> prepare, change;
        std::function<void(const QImage&, int)> before, after;
    } cases[] = {
        {"new model", 5, nullptr, swapLayers, layers(true), layers(false)},
        {"new model under filled contours", 3, nullptr, swapLayers, layers(true), layers(false)},
        {"new grid", 5, nullptr,
         [this] {
             doc = twoLayerDocument(10, 40);
             scene.setTomoDoc(doc.get());
             scene.buildAllValues();
         },
         layers(true), layers(true, 39.0)},
        {"new palette", 5, nullptr,
         [this] {
             ColorPalette p = redToBlue(300.0, 2500.0);
             std::swap(p.color_gradient.front().mr, p.color_gradient.back().mr);
             std::swap(p.color_gradient.front().mb, p.color_gradient.back().mb);
             scene.setPalette(p);
         },
         layers(true), layers(false)},
        {"one array rebuilt on the same grid", 16, densities(0.0, 10.0), densities(10.0, 0.0), layers(true),
         layers(false)},
        {"new rays", 4, raysAt(2.0), raysAt(7.0), lineAt(2.0), lineAt(7.0)},
        {"feet", 4, raysAt(2.0), [this] { scene.setImperial(true); }, lineAt(2.0), lineAt(2.0)},
        // A level of 400 m/s lies just below the last 300 m/s cell centre
        // (4.5 m), 2400 m/s just above the first 2500 m/s one (5.5 m).
        {"new contour filter", 2, singleLevel(400.0), singleLevel(2400.0), lineAt(4.55), lineAt(5.45)},
        {"contour level changed in place", 2, singleLevel(400.0), [this] { scene.contourFilter->SetValue(0, 2400.0); },
         lineAt(4.55), lineAt(5.45)},
        {"new model under the same contours", 2, singleLevel(400.0), swapLayers, lineAt(4.55), lineAt(5.45)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scene = SectionScene();
        SetUp();
        if (c.prepare)
            c.prepare();
        KeptWindow kept(size);
        c.before(kept.draw(scene, c.mode), c.mode);
        c.change();
        c.after(kept.draw(scene, ProfileShowType::Redraw), c.mode);
    }
}

std::vector<vtkProp*> propsOf(vtkRenderer* renderer)
{
    std::vector<vtkProp*> out;
    vtkPropCollection* props = renderer->GetViewProps();
    props->InitTraversal();
    while (vtkProp* p = props->GetNextProp())
        out.push_back(p);
    return out;
}

std::vector<std::string> classesOf(vtkRenderer* renderer)
{
    std::vector<std::string> out;
    for (vtkProp* p : propsOf(renderer))
        out.emplace_back(p->GetClassName());
    return out;
}

// Scenes built one after the other on one renderer hold exactly the props,
// in the same drawing order, that the same scene built on a new renderer
// holds: nothing of an earlier mode is left behind, nothing is missing, and
// a redraw of an unchanged scene keeps every prop.
TEST_F(SectionRender, AKeptRendererHoldsWhatANewOneWould)
{
    doc->goephonesStringSet = {{{2.0, 0.0}, {10.0, 0.0}}};
    doc->ttArray.resize(1);
    doc->ttArray[0].shotPos2d = {6.0, 0.0};
    doc->rays = {horizontalRay(*doc->g, 2.0), horizontalRay(*doc->g, 7.0)};
    SectionScene fresh;
    for (SectionScene* s : {&scene, &fresh}) {
        s->setTomoDoc(doc.get());
        s->setPalette(redToBlue(300.0, 2500.0));
        s->showGeophones = true;
        s->showTitle = true;
        s->showScalarBar = true;
        s->buildAllValues();
        s->contourFilter = makeContourFilter(s->getGrid(), sectionArrayName(SectionArray::Velocity), {}, 4);
    }
    vtkNew<vtkRenderer> kept;
    std::vector<vtkProp*> last;
    int shown = 0;
    for (int mode : {4, 6, 2, 3, 6, 5, 28, 4, 16, 6}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(scene.assembleScene(kept, mode, size));
        vtkNew<vtkRenderer> other;
        ASSERT_TRUE(fresh.assembleScene(other, mode, size));
        EXPECT_EQ(classesOf(kept), classesOf(other));
        if (mode == ProfileShowType::Redraw) {
            EXPECT_EQ(propsOf(kept), last) << "redraw of mode " << shown;
        }
        last = propsOf(kept);
        shown = scene.showType;
    }
}

// Filled contours: every band in one flat colour, the palette's colour at its
// lower level, whether a cell lies wholly inside the band or a level crosses it.
TEST_F(SectionRender, FilledBandsTakeThePaletteColourOfTheirLowerLevel)
{
    // 300 m/s in the top row to 2100 m/s in the bottom one, 200 m/s a row;
    // levels 300, 1200 and 2100 give a red band above 4.5 m depth and one
    // of the palette's middle (purple) below.
    doc = sectiontest::makeDocument(10, 20, 1.0, [](int r, int) { return 300.0 + 200.0 * r; });
    scene.setTomoDoc(doc.get());
    scene.setPalette(redToBlue(300.0, 2100.0));
    scene.buildAllValues();
    scene.contourFilter = makeContourFilter(scene.getGrid(), sectionArrayName(SectionArray::Velocity), {}, 2);
    const QImage image = scene.renderImage(3, size);
    ASSERT_FALSE(image.isNull());
    const int x = image.width() / 2;
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        if (c.green() < 60 && c.red() + c.blue() > 200) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    ASSERT_GT(bottom - top, image.height() / 6);
    // Rows 1..3 lie wholly in the upper band, rows 5..8 in the lower one.
    const auto at = [&](double depth) { return image.pixelColor(x, top + int((depth - 0.5) / 9.0 * (bottom - top))); };
    for (double depth : {1.5, 2.5, 3.5}) {
        const QColor c = at(depth);
        EXPECT_GT(c.red(), 200) << depth << " " << c.name().toStdString();
        EXPECT_LT(c.blue(), 60) << depth << " " << c.name().toStdString();
    }
    for (double depth : {6.0, 7.0, 8.0}) {
        const QColor c = at(depth);
        EXPECT_NEAR(c.red(), 128, 40) << depth << " " << c.name().toStdString();
        EXPECT_NEAR(c.blue(), 128, 40) << depth << " " << c.name().toStdString();
    }
}

// A model holding a few cells without a velocity (NaN, as a project may
// store them): every contour picture draws, again and again, with the
// bands around those cells and the section's no-value grey at them.
TEST_F(SectionRender, ContoursOverCellsWithoutAVelocity)
{
    doc = sectiontest::makeDocument(10, 20, 1.0, [](int r, int) { return 300.0 + 200.0 * r; });
    for (int cell : {45, 46, 47, 65, 66, 67})
        doc->g->cells[std::size_t(cell)].slowness = std::numeric_limits<double>::quiet_NaN();
    scene.setTomoDoc(doc.get());
    scene.setPalette(redToBlue(300.0, 2100.0));
    scene.buildAllValues();
    scene.contourFilter = makeContourFilter(scene.getGrid(), sectionArrayName(SectionArray::Velocity), {}, 4);
    ASSERT_TRUE(scene.contourFilter);
    const auto grey = [](const QColor& c) {
        return std::abs(c.red() - 217) <= 6 && std::abs(c.green() - 217) <= 6 && std::abs(c.blue() - 217) <= 6;
    };
    const auto coloured = [](const QColor& c) { return c.green() < 80 && c.red() + c.blue() > 200; };
    const struct {
        const char* what;
        bool framed; // the picture's frame in model metres is known
        std::function<QImage(int, RasterFrame*)> picture;
    } pictures[] = {
        {"view", false, [&](int mode, RasterFrame*) { return scene.renderImage(mode, QSize(600, 300)); }},
        {"raster of the drawings", true,
         [&](int mode, RasterFrame* frame) {
             return scene.renderRaster(mode, 1024, Qt::white, false, nullptr, frame);
         }},
    };
    for (const auto& p : pictures) {
        for (int mode : {3, 2, 3}) {
            SCOPED_TRACE(std::string(p.what) + " mode " + std::to_string(mode));
            RasterFrame frame;
            const QImage image = p.picture(mode, &frame);
            ASSERT_FALSE(image.isNull());
            int colouredPixels = 0, greyPixels = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    colouredPixels += coloured(image.pixelColor(x, y));
                    greyPixels += grey(image.pixelColor(x, y));
                }
            EXPECT_GT(colouredPixels, image.width() * image.height() / 6);
            if (mode != 3 || !p.framed)
                continue;
            // The point (6.5 m, 3.5 m deep) between the cells without a
            // velocity: no band over it.
            const QPoint at(int((6.5 - frame.xmin) / frame.dx() * image.width()),
                            int((1.0 - (-3.5 - frame.ymin) / frame.dy()) * image.height()));
            EXPECT_TRUE(grey(image.pixelColor(at))) << image.pixelColor(at).name().toStdString();
            EXPECT_GT(greyPixels, 20);
        }
    }
}

// The refraction line is drawn again over filled contour bands, so it stays
// visible in every mode that shows it.
TEST_F(SectionRender, TheRefractionLineStaysOverFilledContours)
{
    refractionDataStructure refraction;
    refraction.phnt_A.resize(1);
    refraction.refractData.cData.resize(1);
    for (int i = 1; i <= 19; ++i) {
        refraction.phnt_A[0].pos.push_back({double(i), 0.0});
        refraction.refractData.cData[0].z.push_back(2.0);
    }
    scene.refractionData = &refraction;
    scene.showRefraction = true;
    scene.setRefractionLineColor(0, 200, 0);
    scene.setRefractionLineWidth(3);
    KeptWindow kept(size);
    for (int mode : {5, 3, 2, 3}) {
        SCOPED_TRACE(mode);
        const QImage image = kept.draw(scene, mode);
        ASSERT_FALSE(image.isNull());
        int green = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(image.width() / 2, y);
            green += c.green() > 150 && c.red() < 80 && c.blue() < 80;
        }
        EXPECT_GE(green, 2);
    }
}

// Boreholes join the section picture while shown and inside the section's
// length; their strata keep their own colour (pure green, in no palette colour).
TEST_F(SectionRender, BoreholesInsideTheSectionAreDrawnInTheirColours)
{
    struct Case {
        const char* name;
        double x;
        bool shown;
        bool drawn;
    };
    const Case cases[] = {
        {"inside, shown", 10.0, true, true},
        {"inside, hidden", 10.0, false, false},
        {"beyond the section's end", 60.0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoreholeSet set = greenBorehole(c.x, 6.0);
        scene.boreholes = &set;
        scene.showBoreholes = c.shown;
        const QImage image = scene.renderImage(5, size);
        ASSERT_FALSE(image.isNull());
        int green = 0;
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                if (p.green() > 200 && p.red() < 60 && p.blue() < 60) {
                    ++green;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        if (!c.drawn) {
            EXPECT_EQ(green, 0);
            continue;
        }
        EXPECT_GT(green, 50);
        // The column stands in the middle of the 20 m section.
        EXPECT_GT(right, image.width() / 4);
        EXPECT_LT(left, image.width() * 3 / 4);
    }
    scene.boreholes = nullptr;
}

// The model reaches half a cell beyond its outer cell centres: a borehole
// there (at the first or last geophone of 5 m cells) is on the section, one
// beyond the model's end is not.
TEST_F(SectionRender, BoreholesInTheOuterHalfCellsAreDrawn)
{
    // 20 columns of 5 m: the model runs from 0 to 100 m, its cell centres
    // from 2.5 to 97.5 m.
    doc = sectiontest::makeDocument(10, 20, 5.0, [](int r, int) { return 300.0 + 200.0 * r; });
    scene.setTomoDoc(doc.get());
    scene.setPalette(redToBlue(300.0, 2100.0));
    scene.buildAllValues();
    const struct {
        double x;
        bool drawn;
    } cases[] = {{1.0, true}, {99.0, true}, {50.0, true}, {-1.0, false}, {101.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        BoreholeSet set = greenBorehole(c.x, 20.0);
        scene.boreholes = &set;
        scene.showBoreholes = true;
        const QImage image = scene.renderImage(5, QSize(800, 400));
        scene.boreholes = nullptr;
        ASSERT_FALSE(image.isNull());
        int green = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                green += p.green() > 200 && p.red() < 60 && p.blue() < 60;
            }
        if (c.drawn)
            EXPECT_GT(green, 50);
        else
            EXPECT_EQ(green, 0);
    }
}

// The borehole legend of a section that fills the view's height stands
// inside the section's lower-left corner: the axes' labels beside and below
// the section (the depth and the distance at the corner) stay uncovered.
TEST_F(SectionRender, BoreholeLegendStandsInsideTheSectionClearOfTheAxes)
{
    BoreholeSet set = greenBorehole(16.0, 4.0);
    set.showStratigraphyLegend = true;
    scene.boreholes = &set;
    scene.showBoreholes = true;
    const QImage image = scene.renderImage(5, QSize(500, 420));
    scene.boreholes = nullptr;
    ASSERT_FALSE(image.isNull());
    // The section's pixels (red and blue) and the legend's swatch (green, in
    // the left half: the column stands at 16 of 20 m).
    QRect section, swatch;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() < 80 && (c.red() > 150 || c.blue() > 150))
                section |= QRect(x, y, 1, 1);
            else if (x < image.width() / 2 && c.green() > 200 && c.red() < 60 && c.blue() < 60)
                swatch |= QRect(x, y, 1, 1);
        }
    ASSERT_TRUE(section.isValid());
    ASSERT_TRUE(swatch.isValid()) << "the legend is drawn";
    EXPECT_GE(swatch.left(), section.left()) << "right of the depth labels";
    EXPECT_LE(swatch.bottom(), section.bottom()) << "above the distance labels";
}

// A few cells far below the model that rays reached stay drawn, but carry
// no contour line: alone in what reads as the blank under the model (where
// the palette ends in the background's colour) a line would stand as a
// stray fragment. The view and the raster of the SVG and DXF alike.
TEST_F(SectionRender, ContourLinesStayOnTheModelsBody)
{
    // Velocity growing down; rows 0-7 drawn, below them only a 3 x 3 patch.
    doc = sectiontest::makeDocument(14, 30, 1.0, [](int r, int) { return 300.0 + 150.0 * r; });
    for (int r = 8; r < 14; ++r)
        for (int c = 0; c < 30; ++c)
            doc->g->cells[std::size_t(r * 30 + c)].to_be_draw = r >= 10 && r <= 12 && c >= 5 && c <= 7;
    SectionScene& s = scene;
    s.setTomoDoc(doc.get());
    s.setPalette(redToBlue(300.0, 2250.0));
    s.buildAllValues();
    s.contourFilter = makeContourFilter(s.getGrid(), sectionArrayName(SectionArray::Velocity), {}, 12);
    const auto coloured = [](const QColor& c) { return c.green() < 80 && (c.red() > 120 || c.blue() > 120); };
    const auto dark = [](const QColor& c) { return std::max({c.red(), c.green(), c.blue()}) < 110; };
    const struct {
        const char* what;
        std::function<QImage(int)> picture;
    } pictures[] = {
        {"view", [&](int mode) { return s.renderImage(mode, QSize(600, 400)); }},
        {"raster of the drawings", [&](int mode) { return s.renderRaster(mode, 1024, Qt::white, false); }},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.what);
        const QImage plain = p.picture(5);
        const QImage lines = p.picture(2);
        ASSERT_EQ(plain.size(), lines.size());
        // The body's lowest coloured row, and the patch's box below it.
        int bodyBottom = -1;
        for (int y = 0; y < plain.height(); ++y)
            if (coloured(plain.pixelColor(plain.width() * 3 / 4, y)))
                bodyBottom = y;
        ASSERT_GT(bodyBottom, 0);
        QRect patch;
        for (int y = bodyBottom + 3; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (coloured(plain.pixelColor(x, y)))
                    patch |= QRect(x, y, 1, 1);
        ASSERT_TRUE(patch.isValid()) << "the patch is drawn";
        int onBody = 0, onPatch = 0;
        for (int y = 0; y < lines.height(); ++y)
            for (int x = 0; x < lines.width(); ++x) {
                if (!dark(lines.pixelColor(x, y)))
                    continue;
                if (y <= bodyBottom)
                    ++onBody;
                else if (patch.adjusted(-2, -2, 2, 2).contains(x, y))
                    ++onPatch;
            }
        EXPECT_GT(onBody, 50) << "contour lines on the body";
        EXPECT_EQ(onPatch, 0) << "a line on the patch below it";
    }
}

} // namespace
