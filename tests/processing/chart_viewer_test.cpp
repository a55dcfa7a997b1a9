// The line chart: stored lines and their return codes, which lines are
// drawn, and pixels on a real (virtual) display where the series lie.
#include "chart2dviewer.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <vtkChartXY.h>

TEST(ChartViewer, StoredLinesAndReturnCodes)
{
    Chart2DViewer chart;
    EXPECT_EQ(chart.addLine("A", {2, 1, 2}, {10, 20, 30}, Qt::blue), 3);
    using Points = std::vector<std::pair<double, double>>;
    const Points expected{{1, 20}, {2, 10}, {2, 30}};
    const Points stored(chart.lines.at("A").points.begin(), chart.lines.at("A").points.end());
    EXPECT_EQ(stored, expected);
    struct Case {
        const char* name;
        std::vector<double> x, y;
        int code;
    };
    const Case cases[] = {
        {"A", {5}, {5}, 0},         // exists: old points kept
        {"B", {1, 2, 3}, {1, 2, 3, 4}, 2},
        {"E", {}, {}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chart.addLine(c.name, c.x, c.y, Qt::red), c.code) << c.name;
    EXPECT_EQ(chart.lines.at("A").points.size(), 3u);
    EXPECT_EQ(chart.lines.at("A").colour, QColor(Qt::blue));
    EXPECT_EQ(chart.lines.count("B"), 0u);
    EXPECT_TRUE(chart.lines.at("E").points.empty());

    chart.showLines({"A", "M", "E"});
    EXPECT_EQ(chart.shown(), (std::vector<std::string>{"A", "E"}));
    ASSERT_NE(chart.chart(), nullptr);
    EXPECT_EQ(chart.chart()->GetNumberOfPlots(), 2);
    EXPECT_EQ(chart.removeLine("nope"), 1);
    EXPECT_EQ(chart.removeLine("A"), 3); // shown: redrawn without it
    EXPECT_EQ(chart.shown(), (std::vector<std::string>{"E"}));
    EXPECT_EQ(chart.lines.count("A"), 1u);
    EXPECT_EQ(chart.addLine("A", {1}, {1}, Qt::red), 0);
    chart.showAllLines();
    EXPECT_EQ(chart.shown(), (std::vector<std::string>{"A", "E"}));
    chart.showLines({});
    EXPECT_TRUE(chart.shown().empty());
    EXPECT_EQ(chart.chart()->GetNumberOfPlots(), 0);
}

TEST(ChartViewer, RendersTheSeriesOnADisplay)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    Chart2DViewer chart;
    chart.showLegend = false;
    chart.resize(400, 300);
    // A thick band of red: a line that goes up and down many times.
    std::vector<double> x, y;
    for (int i = 0; i <= 400; ++i) {
        x.push_back(i);
        y.push_back(i % 2 ? 1.0 : 0.0);
    }
    ASSERT_EQ(chart.addLine("zigzag", x, y, QColor(255, 0, 0)), 3);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    QImage before = chart.grabFramebuffer();
    ASSERT_FALSE(before.isNull());
    auto redPixels = [](const QImage& img) {
        int n = 0;
        for (int yy = 0; yy < img.height(); ++yy)
            for (int xx = 0; xx < img.width(); ++xx) {
                const QColor c = img.pixelColor(xx, yy);
                n += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
        return n;
    };
    EXPECT_EQ(redPixels(before), 0); // only the background until a rebuild
    chart.showAllLines();
    const QImage after = chart.grabFramebuffer();
    const int n = redPixels(after);
    EXPECT_GT(n, 2000) << "the series covers the plot area";
    // Background grey away from the plot in a corner.
    const QColor corner = after.pixelColor(2, 2);
    EXPECT_NEAR(corner.red(), 230, 15);
}
