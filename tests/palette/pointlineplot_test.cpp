// Point and line plots: tick steps, ranges, and pictures rendered to images.
#include "marlixgui/widgets/pointlineplot.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

PlotSeries line(std::vector<double> x, std::vector<double> y, int color = 0xff0000, int style = 0, int width = 3)
{
    PlotSeries s;
    s.x = std::move(x);
    s.y = std::move(y);
    s.color = color;
    s.darkColor = 0x00ff00;
    s.style = style;
    s.width = width;
    return s;
}

QImage renderPlot(PointLinePlot& plot, int w = 640, int h = 400)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    plot.render(&painter, w, h);
    return image;
}

bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
bool isGreen(QRgb c) { return qGreen(c) > 200 && qRed(c) < 80 && qBlue(c) < 80; }
bool isInk(QRgb c, QColor ink) // close to the expected line colour
{
    // Antialiased one-pixel lines may be spread over two pixels at half strength.
    return std::abs(qRed(c) - ink.red()) < 135 && std::abs(qGreen(c) - ink.green()) < 135 &&
           std::abs(qBlue(c) - ink.blue()) < 135;
}

int countPixels(const QImage& img, bool (*pred)(QRgb))
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += pred(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// Any pixel of the colour within `r` pixels of (x, y) (`ry` vertically, when given).
bool inkNear(const QImage& img, double x, double y, QColor ink, int r = 1, int ry = -1)
{
    if (ry < 0)
        ry = r;
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int px = static_cast<int>(std::lround(x)) + dx, py = static_cast<int>(std::lround(y)) + dy;
            if (img.valid(px, py) && isInk(img.pixel(px, py), ink))
                return true;
        }
    return false;
}

void darken(QWidget& w)
{
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, QColor(30, 30, 30));
    pal.setColor(QPalette::WindowText, QColor(230, 230, 230));
    w.setPalette(pal);
}

} // namespace

TEST(PointLinePlot, NiceTickStep)
{
    struct Case {
        double span, length, spacing, step;
    };
    const Case cases[] = {
        {1000, 300, 10, 200}, // 18 divisions clamped to 6
        {1000, 40, 10, 500},  // 2 divisions
        {1000, 0, 10, 200},   // no length: 6 divisions
        {0, 300, 10, 1},
        {0.03, 300, 10, 0.005},
        {-5, 300, 10, 1},     // a step that is not positive
        {NaN, 300, 10, 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(PointLinePlot::niceTickStep(c.span, c.length, c.spacing), c.step)
            << c.span << " " << c.length;
}

TEST(PointLinePlot, XTicks)
{
    PointLinePlot plot;
    plot.series = {line({0, 115}, {1, 2})};
    plot.computeRanges();
    EXPECT_EQ(plot.xMajorTicks(), (std::vector<double>{0, 20, 40, 60, 80, 100}));
    const std::vector<double> minors = plot.xMinorTicks();
    EXPECT_EQ(minors.size(), 23u); // every 4 up to 112, majors left out
    EXPECT_EQ(minors.front(), 4);
    EXPECT_EQ(minors.back(), 112);
    for (double m : minors)
        EXPECT_NE(std::fmod(m, 20.0), 0.0) << m;

    plot.series = {line({-50, 50}, {1, 2})};
    plot.computeRanges();
    EXPECT_EQ(plot.xMajorTicks(), (std::vector<double>{-40, -20, 0, 20, 40}));
    const std::vector<double> m2 = plot.xMinorTicks();
    EXPECT_EQ(m2.front(), -48);
    EXPECT_EQ(m2.back(), 48);
    EXPECT_EQ(m2.size(), 20u);
    EXPECT_FALSE(std::signbit(plot.xMajorTicks()[2])); // 0, not -0

    // Huge coordinates whose step vanishes beside them never loop forever.
    plot.series = {line({1e300, 1e300 * 1.0000000001}, {1, 2})};
    plot.computeRanges();
    EXPECT_LE(plot.xMinorTicks().size(), 2000u);
}

TEST(PointLinePlot, YRanges)
{
    PointLinePlot plot;
    plot.series = {line({0, 1, 2}, {10, NaN, 110})};
    plot.computeRanges();
    EXPECT_DOUBLE_EQ(plot.yMin, 0);
    EXPECT_DOUBLE_EQ(plot.yMax, 121);
    EXPECT_DOUBLE_EQ(plot.xMin, 0);
    EXPECT_DOUBLE_EQ(plot.xMax, 2);

    plot.autoYMin = true;
    plot.computeRanges();
    EXPECT_DOUBLE_EQ(plot.yMin, 0);
    EXPECT_DOUBLE_EQ(plot.yMax, 120);

    // A negative configured bound is padded once, not again at every paint.
    plot.autoYMin = false;
    plot.yMin = -10;
    plot.computeRanges();
    EXPECT_DOUBLE_EQ(plot.yMin, -22);
    plot.computeRanges();
    plot.computeRanges();
    EXPECT_DOUBLE_EQ(plot.yMin, -22);
    EXPECT_DOUBLE_EQ(plot.yMax, 122);
    plot.yMin = 5; // a new bound from the owner is taken
    plot.computeRanges();
    EXPECT_DOUBLE_EQ(plot.yMin, 5);

    // Series whose lengths differ are not drawn and do not stretch the ranges.
    plot.series.push_back(line({100}, {1000, 2000}));
    plot.computeRanges();
    EXPECT_DOUBLE_EQ(plot.xMax, 2);
}

TEST(PointLinePlot, LightPictureHasFrameTicksAndSeries)
{
    xyPlot plot;
    plot.title = "Velocity";
    plot.xLabel = "Distance (m)";
    plot.yLabel = "V";
    plot.series = {line({0, 115}, {1000, 3000})};
    const QImage img = renderPlot(plot);

    EXPECT_EQ(img.pixel(2, 2), qRgb(255, 255, 255)); // white background
    EXPECT_EQ(countPixels(img, [](QRgb c) { return c == qRgb(255, 0, 255); }), 0); // whole target painted
    const double left = plot.horizontalMargin / 2, top = plot.verticalMargin / 2;
    const double bottom = top + plot.plotHeight;
    EXPECT_DOUBLE_EQ(plot.plotHeight, 400 - 90);
    EXPECT_GT(plot.plotWidth, 400);

    const QColor black(0, 0, 0);
    // Bottom and top frame lines, left and right frame lines.
    EXPECT_TRUE(inkNear(img, left + plot.plotWidth / 2, bottom, black));
    EXPECT_TRUE(inkNear(img, left + plot.plotWidth / 2, top, black));
    EXPECT_TRUE(inkNear(img, left, top + plot.plotHeight / 2, black));
    EXPECT_TRUE(inkNear(img, left + plot.plotWidth, top + plot.plotHeight / 2, black));
    // Major x ticks hang 5 pixels below the axis; between ticks there is none.
    for (double t : plot.xMajorTicks())
        EXPECT_TRUE(inkNear(img, plot.xToPixel(t, left), bottom + 4, black, 1, 0)) << t;
    EXPECT_FALSE(inkNear(img, plot.xToPixel(10, left), bottom + 4, black, 1, 0));
    // A minor tick is 3 pixels long.
    EXPECT_TRUE(inkNear(img, plot.xToPixel(4, left), bottom + 2, black, 1, 0));
    EXPECT_FALSE(inkNear(img, plot.xToPixel(4, left), bottom + 4, black, 1, 0));
    // Major y ticks 5 pixels left of the axis.
    const double step = PointLinePlot::niceTickStep(plot.yMax - plot.yMin, plot.plotHeight,
                                                    0.8 * QFontMetricsF(QFont()).height());
    EXPECT_TRUE(inkNear(img, left - 4, plot.yToPixel(step, top), black, 1));

    // The series: red where the line runs, nowhere outside the data area.
    const double xm = plot.xToPixel(57.5, left), ym = plot.yToPixel(2000, top);
    EXPECT_TRUE(inkNear(img, xm, ym, QColor(255, 0, 0), 2));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (isRed(img.pixel(x, y))) {
                ASSERT_GE(x, left - 1);
                ASSERT_LE(x, left + plot.plotWidth + 1);
                ASSERT_GE(y, top - 1);
                ASSERT_LE(y, bottom + 1);
            }
}

TEST(PointLinePlot, DarkPictureUsesWindowColours)
{
    xyPlot plot;
    darken(plot);
    plot.series = {line({0, 10}, {1, 5})};
    const QImage img = renderPlot(plot);
    EXPECT_TRUE(plot.dark);
    EXPECT_TRUE(plot.darkBackground);
    EXPECT_EQ(img.pixel(2, 2), qRgb(30, 30, 30));
    const double left = plot.horizontalMargin / 2, top = plot.verticalMargin / 2;
    const QColor text(230, 230, 230);
    EXPECT_TRUE(inkNear(img, left + plot.plotWidth / 2, top + plot.plotHeight, text));
    EXPECT_TRUE(inkNear(img, left, top + plot.plotHeight / 2, text));
    // Lines take the dark-background colour.
    EXPECT_GT(countPixels(img, isGreen), 50);
    EXPECT_EQ(countPixels(img, isRed), 0);
}

TEST(PointLinePlot, MissingValuesBreakTheCurve)
{
    {
        xyPlot plot;
        plot.series = {line({0, 1, 2}, {1, NaN, 3}), line({0, 2}, {0, 4}, 0x0000ff, 0, 1)};
        const QImage img = renderPlot(plot);
        EXPECT_EQ(countPixels(img, isRed), 0); // no pair of neighbours holds two numbers
    }
    {
        xyPlot plot;
        plot.series = {line({0, 1, 2, 3, 4}, {1, 2, NaN, 3, 4})};
        const QImage img = renderPlot(plot);
        const double left = plot.horizontalMargin / 2, top = plot.verticalMargin / 2;
        const QColor red(255, 0, 0);
        EXPECT_TRUE(inkNear(img, plot.xToPixel(0.5, left), plot.yToPixel(1.5, top), red, 2));
        EXPECT_TRUE(inkNear(img, plot.xToPixel(3.5, left), plot.yToPixel(3.5, top), red, 2));
        EXPECT_FALSE(inkNear(img, plot.xToPixel(2, left), plot.yToPixel(2.5, top), red, 3));
    }
    {
        // Points and lines with ends skip missing values as well.
        xyPlot plot;
        plot.series = {line({0, 1, 2}, {1, NaN, 3}, 0xff0000, 1), line({0, 1, 2}, {2, NaN, 2}, 0xff0000, 2)};
        const QImage img = renderPlot(plot);
        const double left = plot.horizontalMargin / 2, top = plot.verticalMargin / 2;
        EXPECT_TRUE(inkNear(img, plot.xToPixel(0, left), plot.yToPixel(1, top), QColor(255, 0, 0), 2));
        EXPECT_FALSE(inkNear(img, plot.xToPixel(1, left), plot.yToPixel(2, top), QColor(255, 0, 0), 3));
    }
}

TEST(PointLinePlot, DegenerateDataPaintsWithoutFault)
{
    const std::vector<std::vector<PlotSeries>> cases = {
        {},                                  // no series
        {line({}, {})},                      // no point
        {line({1, 2}, {NaN, NaN})},          // no number
        {line({5, 5}, {1, 2})},              // one x value
        {line({1, 2}, {3, 3})},              // one y value
        {line({1, 2}, {1e308, -1e308})},
        {line({NaN, 1}, {1, 2}, 0xff0000, 1)},
    };
    for (const auto& series : cases) {
        xyPlot plot;
        plot.autoYMin = true;
        plot.series = series;
        const QImage img = renderPlot(plot, 300, 200);
        EXPECT_EQ(img.pixel(1, 1), qRgb(255, 255, 255));
        EXPECT_TRUE(std::isfinite(plot.plotWidth));
    }
}

TEST(PointLinePlot, LargeFontAndSeriesHelpers)
{
    xyPlot plot;
    plot.addSeries(line({0, 1}, {0, 1}));
    plot.addSeries(line({0, 1}, {1, 0}));
    EXPECT_EQ(plot.series.size(), 2u);
    const QImage normal = renderPlot(plot);
    const double normalMargin = plot.horizontalMargin;
    plot.largeFont = true;
    renderPlot(plot);
    EXPECT_DOUBLE_EQ(plot.fontScale, 1.6);
    EXPECT_GT(plot.horizontalMargin, normalMargin);
    plot.clearSeries();
    EXPECT_TRUE(plot.series.empty());
}
