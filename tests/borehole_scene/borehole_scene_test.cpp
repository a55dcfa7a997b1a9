// Borehole props of the section view: order and content of the batches,
// hatch marks, labels, the legend, and a render of a column.
#include "borehole_scene.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkBillboardTextActor3D.h>
#include <vtkCamera.h>
#include <vtkCellData.h>
#include <vtkImageData.h>
#include <vtkImageMapper.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkTextProperty.h>
#include <vtkUnsignedCharArray.h>

#include <cmath>
#include <vector>

namespace {

BoreholeStratLayer layer(double top, double base, int pattern, int r, int g, int b, const std::string& text = {})
{
    BoreholeStratLayer l;
    l.top = top;
    l.base = base;
    l.pattern = pattern;
    l.red = r;
    l.green = g;
    l.blue = b;
    l.description = text;
    return l;
}

// BH1 at x 10 m, collar 100 m: a solid layer 0-2 m, a horizontally hatched
// layer 2-5 m, an SPT histogram at 1, 2 and 4 m and a two-sample cone line.
BoreholeSet knownSet()
{
    Borehole b;
    b.id = "BH1";
    b.x = 10;
    b.z = 100;
    b.layers = {layer(0, 2, 1, 200, 40, 40, "Fill"), layer(2, 5, 9, 40, 40, 200, "Clay")};
    BoreholeLog spt;
    spt.name = "SPT N";
    spt.unit = "blows";
    spt.samples = {{1, 10}, {2, 20}, {4, 30}};
    BoreholeLog cone;
    cone.name = "qc";
    cone.unit = "MPa";
    cone.style = 1;
    cone.samples = {{0.5, 1}, {1.5, 2}};
    b.logs = {spt, cone};
    BoreholeSet set;
    set.boreholes = {b};
    set.showStratigraphyLegend = true;
    return set;
}

std::vector<vtkProp*> props(vtkRenderer* renderer)
{
    std::vector<vtkProp*> list;
    vtkPropCollection* all = renderer->GetViewProps();
    all->InitTraversal();
    while (vtkProp* p = all->GetNextProp())
        list.push_back(p);
    return list;
}

vtkPolyData* polyOf(vtkProp* prop)
{
    auto* actor = vtkActor::SafeDownCast(prop);
    return actor ? vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput()) : nullptr;
}

int hatchCells(int pattern, int* dots = nullptr)
{
    BoreholeGeometryBuffer lines, fills;
    addHatchPattern(lines, fills, pattern, 0, 0, 1, 3, 100, 100, 100);
    if (dots)
        *dots = int(fills.cellCount());
    return int(lines.cellCount());
}

} // namespace

TEST(BoreholeScene, PropOrderAndCellCountsOfAKnownBorehole)
{
    auto renderer = vtkSmartPointer<vtkRenderer>::New();
    addBoreholeActors(renderer, knownSet(), 1.0, 1.0, 0.0);
    const std::vector<vtkProp*> list = props(renderer);
    ASSERT_EQ(list.size(), 7u);

    // Fills: two layers and three bars; thin: 11 hatch lines and two frames;
    // thick: layer tops and bases, two column edges, one cone segment.
    const int polys[3] = {5, 0, 0}, lines[3] = {0, 19, 7};
    const double widths[3] = {1.0, 1.0, 2.0};
    for (int i = 0; i < 3; ++i) {
        vtkPolyData* poly = polyOf(list[size_t(i)]);
        ASSERT_NE(poly, nullptr) << i;
        EXPECT_EQ(poly->GetNumberOfPolys(), polys[i]) << i;
        EXPECT_EQ(poly->GetNumberOfLines(), lines[i]) << i;
        EXPECT_EQ(vtkActor::SafeDownCast(list[size_t(i)])->GetProperty()->GetLineWidth(), widths[i]);
        EXPECT_FALSE(vtkActor::SafeDownCast(list[size_t(i)])->GetProperty()->GetLighting());
        EXPECT_EQ(poly->GetCellData()->GetScalars()->GetNumberOfTuples(), polys[i] + lines[i]);
    }
    // The first fill is the first layer, in its colour, at z 0.2.
    vtkPolyData* fill = polyOf(list[0]);
    double rgb[3];
    fill->GetCellData()->GetScalars()->GetTuple(0, rgb);
    EXPECT_EQ(rgb[0], 200);
    EXPECT_EQ(rgb[2], 40);
    double bounds[6];
    fill->GetBounds(bounds);
    EXPECT_DOUBLE_EQ(bounds[0], 9.5);
    EXPECT_DOUBLE_EQ(bounds[2], 95.0);
    EXPECT_DOUBLE_EQ(bounds[4], 0.2);

    // Labels: identifier (bold, on top), then the logs below it.
    const char* texts[3] = {"BH1", "SPT N [blows] 0-30", "qc [MPa] 0-2"};
    const int offsets[3] = {30, 17, 4};
    for (int i = 0; i < 3; ++i) {
        auto* label = vtkBillboardTextActor3D::SafeDownCast(list[size_t(3 + i)]);
        ASSERT_NE(label, nullptr) << i;
        EXPECT_STREQ(label->GetInput(), texts[i]);
        EXPECT_EQ(label->GetDisplayOffset()[1], offsets[i]);
        EXPECT_EQ(label->GetTextProperty()->GetBold(), i == 0);
    }
    EXPECT_NE(vtkActor2D::SafeDownCast(list[6]), nullptr);
}

TEST(BoreholeScene, SkippedBoreholesAndBareColumns)
{
    BoreholeSet hidden = knownSet();
    hidden.boreholes[0].visible = false;
    auto none = vtkSmartPointer<vtkRenderer>::New();
    addBoreholeActors(none, hidden, 1.0, 1.0, 0.0);
    EXPECT_TRUE(props(none).empty());

    const BoreholeSectionRange section{20.0, 80.0};
    auto outside = vtkSmartPointer<vtkRenderer>::New();
    addBoreholeActors(outside, knownSet(), 1.0, 1.0, 0.0, &section);
    EXPECT_TRUE(props(outside).empty());

    BoreholeSet bare;
    bare.boreholes.resize(1);
    bare.boreholes[0].id = "B";
    auto empty = vtkSmartPointer<vtkRenderer>::New();
    addBoreholeActors(empty, bare, 1.0, 1.0, 0.0);
    EXPECT_TRUE(props(empty).empty());

    bare.boreholes[0].totalDepth = 10;
    bare.boreholes[0].columnWidth = 0; // drawn 1 m wide
    auto line = vtkSmartPointer<vtkRenderer>::New();
    addBoreholeActors(line, bare, 2.0, 1.0, 0.0);
    const std::vector<vtkProp*> list = props(line);
    ASSERT_EQ(list.size(), 2u);
    vtkPolyData* thick = polyOf(list[0]);
    ASSERT_NE(thick, nullptr);
    EXPECT_EQ(thick->GetNumberOfLines(), 3);
    double bounds[6];
    thick->GetBounds(bounds);
    EXPECT_DOUBLE_EQ(bounds[0], -0.5); // ticks of half the width, times the unit factor
    EXPECT_DOUBLE_EQ(bounds[1], 0.5);
    EXPECT_DOUBLE_EQ(bounds[2], -20.0);
    EXPECT_EQ(vtkActor::SafeDownCast(list[0])->GetProperty()->GetLineWidth(), 2.0);
    EXPECT_NE(vtkBillboardTextActor3D::SafeDownCast(list[1]), nullptr);
}

TEST(BoreholeScene, HatchFamilies)
{
    struct Case {
        int pattern, lines, dots;
    };
    const Case cases[] = {{1, 0, 0},   {2, 0, 0},   {8, 0, 0},   {9, 11, 0},  {10, 3, 0}, {11, 14, 0},
                          {12, 11, 0}, {13, 11, 0}, {14, 22, 0}, {7, 0, 48},  {15, 0, 0}};
    for (const Case& c : cases) {
        int dots = -1;
        EXPECT_EQ(hatchCells(c.pattern, &dots), c.lines) << c.pattern;
        EXPECT_EQ(dots, c.dots) << c.pattern;
    }
    // Rising lines stay inside the rectangle.
    BoreholeGeometryBuffer lines, fills;
    addHatchPattern(lines, fills, 12, 0, 0, 1, 3, 10, 10, 10);
    double b[6];
    lines.points->GetBounds(b);
    EXPECT_GE(b[0], 0.0);
    EXPECT_LE(b[1], 1.0);
    EXPECT_GE(b[2], 0.0);
    EXPECT_LE(b[3], 3.0);
}

// A base typed far too deep (1e5, 1e7, 1e20 m under a 1 m wide column)
// spreads each family's marks wider: at most 2000 lines, or rows of up to
// four dots, per family, still over the whole layer. Up to that many the
// usual spacing holds.
TEST(BoreholeScene, LayerTypedFarTooDeepKeepsItsMarksBounded)
{
    const double perFamily = 2001;
    for (int pattern : {9, 10, 11, 12, 13, 14, 7})
        for (double base : {1e5, 1e7, 1e20}) {
            BoreholeGeometryBuffer lines, fills;
            addHatchPattern(lines, fills, pattern, 0, 100 - base, 1, 100, 100, 100, 100);
            EXPECT_LE(lines.cellCount(), 2 * perFamily) << pattern << " " << base;
            EXPECT_LE(fills.cellCount(), 4 * perFamily) << pattern << " " << base;
            if (pattern == 10)
                continue; // vertical lines only
            const BoreholeGeometryBuffer& marks = pattern == 7 ? fills : lines;
            ASSERT_GT(marks.cellCount(), 100) << pattern << " " << base;
            double b[6];
            marks.points->GetBounds(b);
            EXPECT_LT(b[2], 100 - 0.99 * base) << pattern << " " << base;
            EXPECT_GT(b[3], 100 - 0.01 * base) << pattern << " " << base;
        }

    struct Case {
        int pattern, lines, dots;
    };
    const Case deep[] = {{9, 1599, 0}, {11, 1602, 0}, {14, 2268, 0}, {7, 0, 6400}}; // 0.25 m apart over 400 m
    for (const Case& c : deep) {
        BoreholeGeometryBuffer lines, fills;
        addHatchPattern(lines, fills, c.pattern, 0, -300, 1, 100, 100, 100, 100);
        EXPECT_EQ(lines.cellCount(), c.lines) << c.pattern;
        EXPECT_EQ(fills.cellCount(), c.dots) << c.pattern;
    }
}

TEST(BoreholeScene, LegendEntriesAndImageSize)
{
    BoreholeSet set = knownSet();
    Borehole other = set.boreholes[0];
    other.id = "BH2";
    other.layers = {layer(0, 1, 1, 200, 40, 40, "Fill, other text"), layer(1, 1, 9, 40, 40, 200, "Clay"),
                    layer(1, 2, 12, 40, 40, 200, "Clay"), layer(2, 3, 1, 1, 1, 1)};
    set.boreholes.push_back(other);
    const std::vector<BoreholeLegendEntry> entries = boreholeLegendEntries(set);
    std::vector<std::string> texts;
    for (const BoreholeLegendEntry& e : entries)
        texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Fill", "Clay", "Fill, other text", "Clay", "Layer 5"}));

    const QImage few = boreholeLegendImage(entries, 600);
    ASSERT_FALSE(few.isNull());
    std::vector<BoreholeLegendEntry> many;
    for (int i = 0; i < 60; ++i)
        many.push_back({"Layer", i, i, i, 1});
    const QImage tall = boreholeLegendImage(many, 600);
    EXPECT_LE(tall.height(), 360 + 16);
    EXPECT_GT(tall.width(), 2 * (few.width() - 8) * 4 / 5);
    EXPECT_TRUE(boreholeLegendImage({}, 600).isNull());
    // Swatch of the first entry, 8 px in.
    EXPECT_EQ(few.pixelColor(20, 8 + (few.height() - 16) / int(entries.size()) / 2), QColor(200, 40, 40));

    // Enlarged as a whole with the picture's scale, columns laid out for the
    // same view: the same rows and columns, every length times the scale
    // (the texts as wide as the larger font makes them).
    for (double scale : {2.0, 3.0}) {
        SCOPED_TRACE(scale);
        const std::vector<BoreholeLegendEntry>* lists[] = {&entries, &many};
        for (const std::vector<BoreholeLegendEntry>* list : lists) {
            const QImage base = boreholeLegendImage(*list, 600);
            const QImage large = boreholeLegendImage(*list, int(600 * scale), scale);
            EXPECT_NEAR(large.width(), base.width() * scale, 0.02 * base.width() * scale + 1);
            EXPECT_NEAR(large.height(), base.height() * scale, 0.02 * base.height() * scale + 1);
        }
        const QImage large = boreholeLegendImage(entries, int(600 * scale), scale);
        EXPECT_EQ(large.pixelColor(int(20 * scale), int((8 + (few.height() - 16) / int(entries.size()) / 2) * scale)),
                  QColor(200, 40, 40));
    }
}

// The longest name stays inside the legend's frame at every size the
// pictures draw it at: its ink ends left of the border, with room to spare.
TEST(BoreholeScene, LegendTextsStayInsideTheFrame)
{
    const std::vector<BoreholeLegendEntry> entries = {{"Clay", 160, 110, 60, 12},
                                                      {"Weathered rock", 120, 120, 200, 7}};
    for (double scale : {1.0, 1.25, 1.5, 2.0, 2.56, 3.0, 4.0}) {
        const QImage image = boreholeLegendImage(entries, int(600 * scale), scale);
        ASSERT_FALSE(image.isNull());
        const int border = image.width() - int(std::ceil(scale)) - 1; // left edge of the right border
        int right = -1;
        for (int y = int(3 * scale); y < image.height() - int(3 * scale); ++y)
            for (int x = int(46 * scale); x < border; ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    right = std::max(right, x);
        EXPECT_GT(right, int(46 * scale)) << "scale " << scale << ": the names are drawn";
        EXPECT_LT(right, border - int(2 * scale)) << "scale " << scale;
    }
}

TEST(BoreholeScene, LegendActorSizeAndPlace)
{
    // Two entries (Fill, Clay) in one column: 13-pixel font, 30-pixel swatches.
    QFont font;
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    const int rowPitch = std::max(std::max(16, metrics.height() - 2), metrics.height()) + 7;
    const int textWidth = std::max(metrics.horizontalAdvance(QStringLiteral("Fill")),
                                   metrics.horizontalAdvance(QStringLiteral("Clay")));

    auto renderer = vtkSmartPointer<vtkRenderer>::New();
    addBoreholeLegend(renderer, knownSet());
    const std::vector<vtkProp*> list = props(renderer);
    ASSERT_EQ(list.size(), 1u);
    auto* actor = vtkActor2D::SafeDownCast(list[0]);
    ASSERT_NE(actor, nullptr);
    const double* position = actor->GetPositionCoordinate()->GetValue();
    EXPECT_EQ(position[0], 12);
    EXPECT_EQ(position[1], 12);
    auto* image = vtkImageData::SafeDownCast(vtkImageMapper::SafeDownCast(actor->GetMapper())->GetInput());
    ASSERT_NE(image, nullptr);
    int dims[3];
    image->GetDimensions(dims);
    EXPECT_EQ(dims[0], textWidth + 46 + 8);
    EXPECT_EQ(dims[1], 2 * rowPitch + 16);
    // The image's bottom row (VTK's first) is the border; the top-left swatch
    // lies in VTK's top rows.
    const auto* border = static_cast<unsigned char*>(image->GetScalarPointer(dims[0] / 2, 0, 0));
    EXPECT_EQ(int(border[0]), 55);
    const auto* swatch = static_cast<unsigned char*>(image->GetScalarPointer(20, dims[1] - 1 - (8 + rowPitch / 2), 0));
    EXPECT_EQ(int(swatch[0]), 200);
    EXPECT_EQ(int(swatch[1]), 40);
}

// Given the section's bottom, the legend stands 12 pixels inside the
// section's lower-left corner wherever the camera puts it, in feet as in
// metres; the view's own corner holds the axes' labels.
TEST(BoreholeScene, LegendStandsInTheSectionsLowerLeftCorner)
{
    for (const double unit : {1.0, 3.28083989501312}) {
        SCOPED_TRACE(unit);
        auto renderer = vtkSmartPointer<vtkRenderer>::New();
        auto window = vtkSmartPointer<vtkRenderWindow>::New();
        window->SetOffScreenRendering(1);
        window->SetSize(800, 400);
        window->AddRenderer(renderer);
        vtkCamera* camera = renderer->GetActiveCamera();
        camera->ParallelProjectionOn();
        camera->SetFocalPoint(50 * unit, 90 * unit, 0);
        camera->SetPosition(50 * unit, 90 * unit, 100);
        camera->SetParallelScale(20 * unit);
        const BoreholeSectionRange section{0.0, 100.0, 75.0, true};
        addBoreholeActors(renderer, knownSet(), unit, 1.0, 0.0, &section);
        vtkActor2D* legend = nullptr;
        for (vtkProp* p : props(renderer))
            if (auto* a = vtkActor2D::SafeDownCast(p); a && vtkImageMapper::SafeDownCast(a->GetMapper()))
                legend = a;
        ASSERT_NE(legend, nullptr);
        renderer->SetWorldPoint(0.0, 75.0 * unit, 0.0, 1.0);
        renderer->WorldToDisplay();
        const double* corner = renderer->GetDisplayPoint();
        const int* at = legend->GetActualPositionCoordinate()->GetComputedDisplayValue(renderer);
        EXPECT_NEAR(at[0], corner[0] + 12, 1.0);
        EXPECT_NEAR(at[1], corner[1] + 12, 1.0);
    }
}

TEST(BoreholeScene, RendersTheColumnInItsColour)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    BoreholeSet set = knownSet();
    set.showStratigraphyLegend = false;
    auto renderer = vtkSmartPointer<vtkRenderer>::New();
    renderer->SetBackground(1, 1, 1);
    addBoreholeActors(renderer, set, 1.0, 1.0, 0.0);
    auto window = vtkSmartPointer<vtkRenderWindow>::New();
    window->SetOffScreenRendering(1);
    window->SetSize(200, 200);
    window->AddRenderer(renderer);
    vtkCamera* camera = renderer->GetActiveCamera();
    camera->ParallelProjectionOn();
    camera->SetFocalPoint(10, 99, 0);
    camera->SetPosition(10, 99, 50);
    camera->SetParallelScale(2.0);
    renderer->ResetCameraClippingRange();
    window->Render();
    unsigned char* pixels = window->GetPixelData(100, 100, 100, 100, 1);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(int(pixels[0]), 200);
    EXPECT_EQ(int(pixels[1]), 40);
    EXPECT_EQ(int(pixels[2]), 40);
    delete[] pixels;
}

