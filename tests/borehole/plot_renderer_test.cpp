// Boreholes painted on 2-D plots: column colours, minimum sizes, logs,
// labels kept inside the image, skipped boreholes and the legend.
#include "borehole_drawing_rules.h"
#include "borehole_plot_renderer.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Builds one stratum from depths in metres below the collar, an RGB colour and a hatch number.
// Code and description stay empty unless given; the legend test relies on that to get a layer with
// no name of its own.
BoreholeStratLayer layer(double top, double base, int r, int g, int b, int pattern, const std::string& code = {},
                         const std::string& description = {})
{
    BoreholeStratLayer l;
    l.top = top;
    l.base = base;
    l.red = r;
    l.green = g;
    l.blue = b;
    l.pattern = pattern;
    l.code = code;
    l.description = description;
    return l;
}

// Borehole at x 10 m with its collar at 100 m, drawn at 10 px/m with the
// collar on row 50: the column centre is x 100 px.
Borehole known()
{
    Borehole b;
    b.id = "BH1";
    b.x = 10;
    b.z = 100;
    b.layers = {layer(0, 5, 220, 30, 30, 1), layer(5, 10, 30, 200, 30, 9)};
    return b;
}

// With these values a depth of d metres falls on row 50 + 10·d. The two layers of known()
// therefore cover rows 50 to 100 and 100 to 150, which is where the pixel tests take their rows
// from.
BoreholePlotTransform transform()
{
    BoreholePlotTransform t;
    t.xScale = 10;
    t.yScale = 10;
    t.referenceElevation = 100;
    t.referenceRow = 50;
    return t;
}

QImage paint(const std::vector<Borehole>& boreholes, int width = 400, int height = 300,
             BoreholePlotTransform t = transform())
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the fill is what makes "still white" mean "not
    // painted".
    image.fill(Qt::white);
    QPainter painter(&image);
    BoreholePlotRenderer::drawBoreholes(painter, boreholes, t, 1.0);
    return image;
}

// Counts pixels whose qGray is below 110. The red layer (220, 30, 30) has grey 95 and counts as
// dark, while the green (30, 200, 30) has 115 and does not. Clipping the band to the image lets
// one band serve images of different widths.
int darkPixels(const QImage& image, QRect band)
{
    int count = 0;
    band = band.intersected(image.rect());
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            count += qGray(image.pixel(x, y)) < 110 ? 1 : 0;
    return count;
}

} // namespace

TEST(PlotRenderer, LayerColourAtTheColumnCentre)
{
    const QImage image = paint({known()});
    EXPECT_EQ(image.pixelColor(100, 75), QColor(220, 30, 30));
    // Horizontal hatch of the second layer: the plain colour and the darkened
    // colour both occur down the column centre.
    bool plain = false, hatch = false;
    // The loop stays two rows inside the second layer, rows 100 to 150, so that its borders are
    // not sampled.
    for (int y = 102; y < 148; ++y) {
        plain = plain || image.pixelColor(100, y) == QColor(30, 200, 30);
        hatch = hatch || image.pixelColor(100, y) == QColor(13, 90, 13);
    }
    EXPECT_TRUE(plain);
    EXPECT_TRUE(hatch);
    // Beside the column (half width 5 px) nothing is painted.
    EXPECT_EQ(image.pixelColor(90, 75), QColor(Qt::white));
}

TEST(PlotRenderer, MinimumSizesAndSkippedBoreholes)
{
    Borehole thin = known();
    thin.columnWidth = 0.1; // 1 px wide at this scale: drawn 6 px wide
    const QImage image = paint({thin});
    EXPECT_EQ(image.pixelColor(101, 75), QColor(220, 30, 30));
    EXPECT_EQ(image.pixelColor(99, 75), QColor(220, 30, 30));
    EXPECT_EQ(image.pixelColor(103, 75), QColor(30, 30, 30)); // the outline at cx + 3
    EXPECT_EQ(image.pixelColor(106, 75), QColor(Qt::white));

    // At 10 px/m, x -50 m lands on pixel -500, far left of the image.
    Borehole outside = known();
    outside.x = -50;
    Borehole invisible = known();
    invisible.visible = false;
    Borehole empty;
    empty.id = "E";
    // Pixel 200 lies within the 400 px width, so this borehole is not skipped for its horizontal
    // position but because it has neither layers nor logs.
    empty.x = 20;
    const QImage none = paint({outside, invisible, empty});
    EXPECT_EQ(darkPixels(none, none.rect()), 0);
    // The dark count would miss light colours such as the green layer, so exact white is checked
    // as well. A column 10 px wide cannot fall between samples 7 px apart.
    for (int x = 0; x < none.width(); x += 7)
        for (int y = 0; y < none.height(); y += 7)
            ASSERT_EQ(none.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

TEST(PlotRenderer, LabelsStayInsideTheImage)
{
    Borehole edge = known();
    edge.id = "BOREHOLE-NEAR-THE-EDGE";
    edge.x = 39.8; // centre 2 px from the right edge
    const QImage narrow = paint({edge}, 400);
    const QImage wide = paint({edge}, 800);
    // The band covers rows 0 to 47 and ends above the collar on row 50, because the red layer
    // would otherwise be counted as text.
    const QRect band(0, 0, 800, 48);
    // The wide image leaves room for the whole label and gives the reference count. A label cut
    // off at the right edge of the narrow one would lose dark pixels; the tenth allowed covers
    // small rendering differences.
    const int inside = darkPixels(narrow, band);
    const int whole = darkPixels(wide, band);
    ASSERT_GT(whole, 50);
    EXPECT_GT(inside, whole * 9 / 10);
    // The identifier sits just above the collar row.
    EXPECT_GT(darkPixels(wide, QRect(0, 30, 800, 18)), 50);
}

TEST(PlotRenderer, HistogramBarsAndFrame)
{
    Borehole b = known();
    b.layers.clear();
    b.totalDepth = 2;
    BoreholeLog log;
    // A single sample has no neighbour to take a spacing from, so the bar gets the thickness 0.45
    // m. Its value is also the largest in the log, which is why the bar spans the full strip.
    log.samples = {{0.0, 20}};
    log.red = 0;
    log.green = 0;
    log.blue = 255;
    b.logs = {log};
    EXPECT_DOUBLE_EQ(logBarThickness(log), 0.45);
    EXPECT_DOUBLE_EQ(logBottomDepth(log), 0.45);
    const QImage image = paint({b});
    // The log strip starts at cx + h/2 + 0.3 m = 100 + 2.5 + 3; the bar fills
    // the strip down to 0.45 m (4.5 px).
    EXPECT_EQ(image.pixelColor(110, 52), QColor(0, 0, 255));
    // Row 57 is 0.7 m deep, below the end of the bar at row 54.5.
    EXPECT_EQ(image.pixelColor(110, 57), QColor(Qt::white));

    BoreholeLog spaced;
    // The gaps are 1 m and 2 m and the expected thickness is 1 m. Bars reach one thickness below
    // the deepest sample, 4 + 1 = 5, whereas style 1 ends at the sample itself, 4.
    spaced.samples = {{1, 1}, {2, 1}, {4, 1}};
    EXPECT_DOUBLE_EQ(logBarThickness(spaced), 1.0);
    EXPECT_DOUBLE_EQ(logBottomDepth(spaced), 5.0);
    spaced.style = 1;
    EXPECT_DOUBLE_EQ(logBottomDepth(spaced), 4.0);
    BoreholeLog zeros;
    // With no positive value the full scale becomes 1 rather than 0. An explicit valueMax replaces
    // it.
    zeros.samples = {{1, 0}, {2, 0}};
    EXPECT_DOUBLE_EQ(logFullScale(zeros), 1.0);
    zeros.valueMax = 30;
    EXPECT_DOUBLE_EQ(logFullScale(zeros), 30.0);
}

TEST(PlotRenderer, LegendEntriesAndLayout)
{
    Borehole a = known();
    // The third layer has zero thickness (2 to 2) and gets no entry. The last has neither code nor
    // description, so it is named after its place in the legend, "Layer 3".
    a.layers = {layer(0, 1, 1, 2, 3, 1, "CL", "Clay"), layer(1, 2, 4, 5, 6, 7, "", "Sand"),
                layer(2, 2, 7, 8, 9, 1, "ZZ", "zero"), layer(2, 3, 9, 9, 9, 1)};
    Borehole b = known();
    // The first layer matches "Clay" in code, colour and pattern and adds no entry, so the earlier
    // description is kept. The second differs in its pattern and gets its own.
    b.layers = {layer(0, 1, 1, 2, 3, 1, "CL", "Other clay"), layer(1, 2, 1, 2, 3, 12, "CL", "Patterned")};
    BoreholeLog spt;
    spt.name = "SPT N";
    spt.unit = "blows";
    spt.samples = {{1, 1}};
    BoreholeLog unnamed;
    unnamed.samples = {{1, 1}};
    unnamed.red = 7;
    BoreholeLog empty;
    empty.name = "none";
    // The log without samples is left out. The unnamed one comes sixth in the list, hence "Log 6".
    b.logs = {spt, unnamed, empty};
    Borehole hidden = known();
    hidden.visible = false;
    hidden.layers = {layer(0, 1, 50, 50, 50, 1, "H")};

    const std::vector<BoreholePlotLegendEntry> entries =
        BoreholePlotRenderer::collectLegendEntries({a, b, hidden});
    QStringList texts;
    for (const BoreholePlotLegendEntry& e : entries)
        texts.append(e.text);
    EXPECT_EQ(texts, (QStringList{"Clay", "Sand", "Layer 3", "Patterned", "SPT N [blows]", "Log 6"}));
    EXPECT_EQ(entries[1].pattern, 7);
    EXPECT_EQ(entries[5].pattern, 1);

    // A width of 10 px still yields one column.
    const BoreholeLegendLayout narrow = BoreholePlotRenderer::computeLegendLayout(entries, 10, 1.0);
    EXPECT_EQ(narrow.columns, 1);
    EXPECT_EQ(narrow.rows, 6);
    EXPECT_EQ(BoreholePlotRenderer::legendHeight({a, b}, 10, 1.0), narrow.topPadding + 6 * narrow.rowHeight);
    const BoreholeLegendLayout wide = BoreholePlotRenderer::computeLegendLayout(entries, 3 * narrow.columnWidth, 1.0);
    // Six entries over three columns fill two rows.
    EXPECT_EQ(wide.columns, 3);
    EXPECT_EQ(wide.rows, 2);
    EXPECT_EQ(BoreholePlotRenderer::legendHeight({hidden}, 100, 1.0), 0);

    // The first swatch shows the first entry's colour.
    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        BoreholePlotRenderer::drawLegend(painter, {a, b}, QRect(10, 10, 10, 190), 1.0);
    }
    EXPECT_EQ(image.pixelColor(10 + narrow.swatchWidth / 2, 10 + narrow.topPadding + narrow.rowHeight / 2),
              QColor(1, 2, 3));
}
