// Axis steps, the traveltime curves, the two painters and the all-traces view.
#include "draw_all_traces_widget.h"
#include "drawTraces.h"
#include "drawttime.h"
#include "geometry_plot_painter.h"
#include "picture_checks.h"
#include "plot_steps.h"
#include "refraction_data.h"
#include "synthetic_shot.h"
#include "traveltime_plot_painter.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace pictures;

TEST(PlotSteps, StepTables)
{
    struct Case {
        double span;
        double major, minor;
    };
    // Each row is a span with its expected major and minor step. A span of 0 still gets a major
    // step of 1, and a minor step of 0 stands for no minor ticks, since ticks() returns nothing
    // for it.
    const Case position[] = {{0.0, 1, 0},  {3.0, 1, 0},   {12, 2, 1},    {46, 5, 1},
                             {90, 10, 2},  {300, 20, 5},  {1000, 100, 20}, {1.0, 0.2, 0.1}};
    for (const Case& c : position) {
        const plotsteps::Steps s = plotsteps::positionSteps(c.span);
        EXPECT_DOUBLE_EQ(s.major, c.major) << c.span;
        EXPECT_DOUBLE_EQ(s.minor, c.minor) << c.span;
    }
    // The second argument selects another rule: for a span of 300 the steps become 30 and 6
    // instead of 20 and 5.
    EXPECT_DOUBLE_EQ(plotsteps::positionSteps(300, false).major, 30);
    EXPECT_DOUBLE_EQ(plotsteps::positionSteps(300, false).minor, 6);

    const Case record[] = {{500, 50, 10}, {200, 10, 2}, {8, 2, 1}, {30, 5, 2.5}, {300, 25, 12.5}};
    for (const Case& c : record) {
        EXPECT_DOUBLE_EQ(plotsteps::recordSteps(c.span).major, c.major) << c.span;
        EXPECT_DOUBLE_EQ(plotsteps::recordSteps(c.span).minor, c.minor) << c.span;
    }
    // Short elevation spans are divided rather than rounded to a table value: 0.3 gives 0.06 and
    // 0.03, a fifth and a tenth of it. Such quotients are compared with a tolerance.
    const Case elevation[] = {{1.0, 0.2, 0.1}, {0.3, 0.06, 0.03}, {3, 1, 0.5}, {40, 5, 1}};
    for (const Case& c : elevation) {
        EXPECT_NEAR(plotsteps::elevationSteps(c.span).major, c.major, 1e-12) << c.span;
        EXPECT_NEAR(plotsteps::elevationSteps(c.span).minor, c.minor, 1e-12) << c.span;
    }
    // Unlike positionSteps, these two return a step of 0 for an empty span, which callers can hand
    // to ticks() because it yields an empty list.
    EXPECT_EQ(plotsteps::recordSteps(0.0).major, 0.0);
    EXPECT_EQ(plotsteps::traveltimeSteps(0.0).major, 0.0);
}

TEST(PlotSteps, TickLoopsEndForEveryRange)
{
    // The first tick is not simply the next multiple of the step: from -7 by 5 it is 0 and not -5,
    // and from 0.3 by 0.2 it is 1.0 and not 0.4.
    EXPECT_DOUBLE_EQ(plotsteps::firstTickFrom(-7, 5), 0.0);
    EXPECT_DOUBLE_EQ(plotsteps::firstTickFrom(20, 5), 20.0);
    EXPECT_DOUBLE_EQ(plotsteps::firstTickFrom(0.3, 0.2), 1.0);
    // Adding a step of zero, a negative one or NaN would never carry a loop past the end, so these
    // give no ticks.
    EXPECT_TRUE(plotsteps::ticks(0, 10, 0).empty());
    EXPECT_TRUE(plotsteps::ticks(0, 10, -1).empty());
    EXPECT_TRUE(plotsteps::ticks(0, 10, std::nan("")).empty());
    // The count is capped at 2000, so a huge range with a small step costs neither time nor
    // memory.
    EXPECT_EQ(plotsteps::ticks(0, 1e12, 1).size(), 2000u);
    const std::vector<double> t = plotsteps::ticks(0, 0.6, 0.2);
    // The ticks are 0, 0.2, 0.4 and 0.6. In doubles three steps of 0.2 come out slightly above
    // 0.6, so the last tick is kept only if the end is compared with some slack.
    ASSERT_EQ(t.size(), 4u);
    EXPECT_NEAR(t.back(), 0.6, 1e-12);
}

// ---------------------------------------------------------------------------

struct Curves : ::testing::Test {
    // Runs anew for each test, so a test may change the document freely. The two shots share one
    // spread, and the second one's times are 0.002 later.
    void SetUp() override { synthetic::fill(doc, 0.0, 2); }
    TomoDocument doc;
};

TEST_F(Curves, TraveltimePointsLandOnTheComputedPixels)
{
    drawTTime w;
    w.setTomoDoc(&doc);
    w.twoColors = false;
    // The margin is 45 pixels on each side: 590 - 90 = 500 and 490 - 90 = 400.
    w.resize(590, 490); // plot 500 x 400
    const QImage img = w.grab().toImage();
    EXPECT_DOUBLE_EQ(w.xMin(), 0.0);
    EXPECT_DOUBLE_EQ(w.xMax(), 46.0);
    // The latest time belongs to the last receiver of the second shot, hence the added 0.002.
    const double T = synthetic::onset(23) + 0.002;
    EXPECT_DOUBLE_EQ(w.maxTime(), T);
    // The axis is a tenth longer than the 46 of the data, with half of the excess, 2.3, before the
    // first receiver. Receiver 3 at x = 6 lands at 8.3 * 500 / 50.6 = 82, which is pixel 127 with
    // the margin.
    const double xScale = 500 / (1.1 * 46);
    // On the time axis the spare tenth lies wholly above the latest pick, and t = 0 is the bottom
    // edge of the plot.
    const double tScale = 400 / (1.1 * T);
    const QColor shot0(0x6d, 0xcc, 0x73);
    for (int i = 0; i < synthetic::traces; i += 3) {
        const int x = 45 + static_cast<int>((2.0 * i + 2.3) * xScale);
        const int y = 45 + static_cast<int>(400 - synthetic::onset(i) * tScale);
        // The slack of one pixel and 40 levels per channel allows for rounding and blended edges.
        EXPECT_TRUE(anyNear(img, x, y, 1, [&](QColor c) {
            return std::abs(c.red() - shot0.red()) < 40 && std::abs(c.green() - shot0.green()) < 40 &&
                   std::abs(c.blue() - shot0.blue()) < 40;
        })) << "receiver " << i;
    }
}

TEST_F(Curves, OneColourAndHighlightedShot)
{
    drawTTime w;
    w.setTomoDoc(&doc);
    w.resize(590, 490);
    w.highlightCurrent = true;
    w.setIndex(1);
    const QImage img = w.grab().toImage();
    const double T = synthetic::onset(23) + 0.002;
    const int x = 45 + static_cast<int>((2.0 * 10 + 2.3) * 500 / (1.1 * 46));
    // Receiver 10 of the highlighted second shot. The added 0.002 separates its point from that of
    // the first shot in the same column.
    const int y = 45 + static_cast<int>(400 - (synthetic::onset(10) + 0.002) * 400 / (1.1 * T));
    EXPECT_TRUE(anyNear(img, x, y, 1, isDark));
}

// Computed curves, asked for on the screen and in the file pictures, are
// drawn only for a document holding a model: before a run, and after a new
// grid, its records hold zeros, which would lie as a line along t = 0.
TEST_F(Curves, ComputedCurvesOnlyWithAModel)
{
    const auto redIn = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += isRed(img.pixelColor(x, y));
        return n;
    };
    // A share of 0.0 turns the computed times into the zeros of a document without a model. A
    // share of 0.9 puts the curves beside the measured ones, where they are not hidden.
    const struct {
        const char* name;
        bool model;
        double computedShare; // of the measured time
        bool drawn;
    } cases[] = {{"no model, zero times", false, 0.0, false}, {"a model", true, 0.9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc.has_tomographic_info = c.model;
        for (TravelTime& tt : doc.ttArray) {
            tt.ttCalcolati = tt.ttMisurati;
            for (double& t : tt.ttCalcolati)
                t *= c.computedShare;
        }
        drawTTime screen;
        screen.setTomoDoc(&doc);
        screen.twoColors = true;
        screen.showComputed = true;
        screen.resize(590, 490);
        const int onScreen = redIn(screen.grab().toImage());

        // The image is not filled here because paint() lays down its own white background.
        QImage file(1200, 900, QImage::Format_ARGB32);
        QPainter p(&file);
        TravelTimePlotPainter painter;
        painter.setTomoDoc(&doc);
        painter.twoColors = true;
        painter.showComputed = true;
        painter.paint(p, 1200, 900);
        // Painting is ended before the pixels are read, so that everything drawn is in the image.
        p.end();
        const int inFile = redIn(file);
        if (c.drawn) {
            EXPECT_GT(onScreen, 200);
            EXPECT_GT(inFile, 200);
        } else {
            // Exactly zero also requires the measured curves, axes and labels to be free of red in
            // this mode.
            EXPECT_EQ(onScreen, 0);
            EXPECT_EQ(inFile, 0);
        }
    }
}

TEST(CurvesEdges, EmptyDocumentZeroSpanAndNoPicks)
{
    drawTTime w;
    w.resize(400, 300);
    // Without a document the widget still paints a plain white area.
    EXPECT_EQ(w.grab().toImage().pixelColor(200, 150), QColor(Qt::white));
    TomoDocument doc;
    // Three receivers at one position give a span of 0, which would make the horizontal scale a
    // division by zero.
    doc.goephonesStringSet.push_back({Point2D{5.0, 0}, Point2D{5.0, 0}, Point2D{5.0, 0}});
    TravelTime tt;
    tt.indexStesa = 0;
    tt.ttMisurati = {0.01, 0.02, 0.03};
    doc.ttArray.push_back(tt);
    w.setTomoDoc(&doc);
    w.grab(); // a single position: finite scale, the loops end
    EXPECT_TRUE(std::isfinite(w.xScale()));
    // The view keeps a pointer to the document, so this change takes effect at the next grab. The
    // marks are not times, and a shot with nothing else leaves the latest time at 0.
    doc.ttArray[0].ttMisurati = {pickstate::NeverPicked, pickstate::NoPick, pickstate::Rejected};
    w.grab();
    EXPECT_EQ(w.maxTime(), 0.0);
}

TEST_F(Curves, TraveltimePainterLayoutAndPoints)
{
    struct Size {
        double w, h, font;
    };
    // The font follows the picture size within limits: 1666 / 40 = 41.65, while 200 / 40 = 5 is
    // raised to 11 and 4000 / 40 = 100 is lowered to 46.
    for (const Size& s : {Size{2000, 1666, 41.65}, Size{300, 200, 11}, Size{4000, 4000, 46}}) {
        QImage img(static_cast<int>(s.w), static_cast<int>(s.h), QImage::Format_ARGB32);
        QPainter p(&img);
        TravelTimePlotPainter painter;
        painter.setTomoDoc(&doc);
        painter.paint(p, s.w, s.h);
        EXPECT_NEAR(painter.fontSize, s.font, 1e-9);
    }
    QImage img(1200, 900, QImage::Format_ARGB32);
    // Starting from black shows that paint() covers the whole picture, corners outside the plot
    // included.
    img.fill(Qt::black);
    QPainter p(&img);
    TravelTimePlotPainter painter;
    painter.setTomoDoc(&doc);
    painter.twoColors = true;
    painter.paint(p, 1200, 900);
    p.end();
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::white));
    for (int i = 0; i < synthetic::traces; i += 5) {
        // Margin and offset are truncated separately, as the expected pixel depends on it: 45.6
        // and 10.6 give 45 + 10 = 55, but their sum would give 56.
        const int x = static_cast<int>(painter.marginX) +
                      static_cast<int>((2.0 * i + painter.xMargin) * painter.xScale);
        const int y = static_cast<int>(painter.marginY) +
                      static_cast<int>(painter.plotHeight - synthetic::onset(i) * painter.timeScale);
        EXPECT_TRUE(anyNear(img, x, y, 1, isDark)) << "receiver " << i;
    }
}

TEST_F(Curves, TraveltimePainterColoursPicksByRefractionLayer)
{
    refractionDataStructure refraction;
    refractionDataStructure::layerStruct layers;
    // One layer number per receiver, in the order of the picks.
    layers.layer.assign(synthetic::traces, 1);
    // The second shot has no entry here, so painting must also cope with fewer layer records than
    // shots.
    refraction.ttLayer.push_back(layers); // shot 0 only
    QImage img(1200, 900, QImage::Format_ARGB32);
    QPainter p(&img);
    TravelTimePlotPainter painter;
    painter.setTomoDoc(&doc);
    painter.refraction = &refraction;
    painter.paint(p, 1200, 900);
    p.end();
    const int x = static_cast<int>(painter.marginX) + static_cast<int>((2.0 * 10 + painter.xMargin) * painter.xScale);
    const int y = static_cast<int>(painter.marginY) +
                  static_cast<int>(painter.plotHeight - synthetic::onset(10) * painter.timeScale);
    // A pick assigned to layer 1 is drawn in green; the limits on green and red exclude black,
    // grey and white.
    EXPECT_TRUE(anyNear(img, x, y, 1, [](QColor c) { return c.green() > 130 && c.red() < 60; }));
}

TEST(TraveltimePainterEdges, NoPicksAndZeroSpan)
{
    // Both scales are degenerate at once: the two receivers share one position and neither has a
    // time.
    TomoDocument doc;
    doc.goephonesStringSet.push_back({Point2D{5.0, 0}, Point2D{5.0, 0}});
    TravelTime tt;
    tt.indexStesa = 0;
    tt.ttMisurati = {pickstate::NeverPicked, pickstate::NoPick};
    doc.ttArray.push_back(tt);
    QImage img(600, 400, QImage::Format_ARGB32);
    QPainter p(&img);
    TravelTimePlotPainter painter;
    painter.setTomoDoc(&doc);
    painter.paint(p, 600, 400);
    EXPECT_EQ(painter.maxTime, 0.0);
    EXPECT_TRUE(std::isfinite(painter.xScale));
    // Painting again with no document must simply return; there is no result to check.
    painter.setTomoDoc(nullptr);
    painter.paint(p, 600, 400);
}

// The screen's curves and the exported diagram side by side for one shot whose
// trigger channel (receiver 6) and one more receiver (13) carry marks instead
// of picks. A marked receiver must leave its column empty in both pictures; a
// trigger channel that holds a real time is left out on the screen only, the
// exported diagram drawing every receiver.
TEST(TraveltimePainters, MarkedPicksInScreenAndFilePictures)
{
    // The first two samples scan the full height of a receiver's column; the third looks at the
    // middle of the line joining receivers 5 and 6.
    enum Sample { Column6, Column13, Segment5To6 };
    struct Case {
        const char* name;
        double trigger;    // value of receiver 6, the trigger channel
        double other;      // value of receiver 13
        Sample where;
        bool onScreen, inFile;
    };
    // The last case needs the segment sample because receiver 6 holds a real time: the line from 5
    // to 6 is what differs between the two pictures.
    const Case cases[] = {
        {"trigger mark", pickstate::TriggerChannel, synthetic::onset(13), Column6, false, false},
        {"rejected pick", synthetic::onset(6), pickstate::Rejected, Column13, false, false},
        {"no pick", synthetic::onset(6), pickstate::NoPick, Column13, false, false},
        {"trigger channel with a time", synthetic::onset(6), synthetic::onset(13), Segment5To6, false, true},
    };
    for (const Case& c : cases) {
        TomoDocument doc;
        synthetic::fill(doc, 0.0, 1);
        doc.traceSets[0].trigger_channel_index = 6;
        doc.ttArray[0].ttMisurati[6] = c.trigger;
        doc.ttArray[0].ttMisurati[13] = c.other;

        // Whether a picture shows something dark at the sample, given the left,
        // top and height of its plot and the mapping of (x, t) to plot pixels.
        const auto shows = [&](const QImage& img, double left, double top, double height,
                               const std::function<double(double)>& column, const std::function<double(double)>& row) {
            // Plot position of a receiver's pick. It is used for receivers 5 and 6 in the case
            // where both hold real times, since a mark would give a meaningless row.
            const auto at = [&](int i) {
                return QPointF(left + static_cast<int>(column(2.0 * i)),
                               top + static_cast<int>(row(doc.ttArray[0].ttMisurati[std::size_t(i)])));
            };
            if (c.where == Segment5To6) {
                // On the screen neighbouring receivers are about 20 pixels apart, so the midpoint
                // is some 10 pixels from either point and dark pixels there belong to the line.
                const QPointF m = (at(5) + at(6)) / 2.0;
                return anyNear(img, static_cast<int>(m.x()), static_cast<int>(m.y()), 2, isDark);
            }
            // Receivers 6 and 13 stand at x = 12 and x = 26. A line drawn across the gap, say from
            // 12 to 14, would cross this column too, so an empty column also shows that the curve
            // is broken there.
            const int x = static_cast<int>(left + static_cast<int>(column(c.where == Column6 ? 12.0 : 26.0)));
            // Three pixels are left out at the top and bottom, so that the frame of the plot is
            // not taken for part of a curve.
            for (int y = static_cast<int>(top) + 3; y < static_cast<int>(top + height) - 3; ++y)
                if (anyNear(img, x, y, 1, isDark))
                    return true;
            return false;
        };

        drawTTime screen;
        screen.setTomoDoc(&doc);
        screen.twoColors = true;
        screen.resize(590, 490); // plot 500 x 400 at (45, 45)
        const QImage shown = screen.grab().toImage();
        // Uses the view's own margin and scale from the last paint, so the grab above has to come
        // first.
        const auto screenColumn = [&](double x) { return (x - screen.xMin() + screen.xMargin()) * screen.xScale(); };
        const auto screenRow = [&](double t) { return 400 - t * screen.timeScale(); };
        EXPECT_EQ(shows(shown, 45, 45, 400, screenColumn, screenRow), c.onScreen) << c.name << ", screen";

        QImage file(1200, 900, QImage::Format_ARGB32);
        QPainter p(&file);
        TravelTimePlotPainter painter;
        painter.setTomoDoc(&doc);
        painter.twoColors = true;
        painter.paint(p, 1200, 900);
        p.end();
        // As for the screen, these values are set by paint(), which must have run before the
        // lambdas are called.
        const auto fileColumn = [&](double x) { return (x - painter.xMin + painter.xMargin) * painter.xScale; };
        const auto fileRow = [&](double t) { return painter.plotHeight - t * painter.timeScale; };
        EXPECT_EQ(shows(file, painter.marginX, painter.marginY, painter.plotHeight, fileColumn, fileRow), c.inFile)
            << c.name << ", file";

        // The neighbours of the marked receivers are drawn in both pictures.
        for (int i : {5, 7, 12, 14}) {
            // This also keeps the checks for empty columns honest, since a blank picture would
            // satisfy them.
            const double t = doc.ttArray[0].ttMisurati[std::size_t(i)];
            EXPECT_TRUE(anyNear(shown, 45 + static_cast<int>(screenColumn(2.0 * i)),
                                45 + static_cast<int>(screenRow(t)), 1, isDark))
                << c.name << ", screen, receiver " << i;
            EXPECT_TRUE(anyNear(file, static_cast<int>(painter.marginX) + static_cast<int>(fileColumn(2.0 * i)),
                                static_cast<int>(painter.marginY) + static_cast<int>(fileRow(t)), 1, isDark))
                << c.name << ", file, receiver " << i;
        }
    }
}

// A hand-edited project may hold an infinite or NaN time. Such a time has no
// place on the plot: the time axis spans the good picks, and nothing of the
// shot (neither a measured nor a computed point or line) is drawn above the
// latest good pick, on the screen or in the exported diagram.
TEST(TraveltimePainters, TimesThatAreNoNumbersAreLeftOut)
{
    TomoDocument doc;
    synthetic::fill(doc, 0.0, 1);
    TravelTime& tt = doc.ttArray[0];
    // Taken as a maximum, infinity would reduce the time scale to zero, and NaN would spoil any
    // arithmetic it enters.
    tt.ttMisurati[13] = std::numeric_limits<double>::infinity();
    tt.ttMisurati[17] = std::nan("");
    // The computed times get the same infinite and NaN entries, so both kinds of curve are put to
    // the test.
    tt.ttCalcolati = tt.ttMisurati;
    const double latest = synthetic::onset(synthetic::traces - 1);

    // Anything coloured between the top of the plot and a few pixels above
    // the latest good pick (the grid lines are grey).
    const auto colouredAbove = [](const QImage& img, double left, double top, double width, double latestRow) {
        // The scan starts 2 pixels inside the frame and stops 4 pixels above the latest pick,
        // whose own marker may reach a little higher than its centre.
        for (int y = static_cast<int>(top) + 2; y < static_cast<int>(top + latestRow) - 4; ++y)
            for (int x = static_cast<int>(left) + 2; x < static_cast<int>(left + width) - 2; ++x) {
                const QColor c = img.pixelColor(x, y);
                // The spread between the strongest and weakest channel is 0 for grey, black and
                // white. The curve colour 0x6dcc73 has 204 - 109 = 95 and counts.
                if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40)
                    return true;
            }
        return false;
    };

    drawTTime screen;
    screen.setTomoDoc(&doc);
    screen.twoColors = false;
    screen.showComputed = true;
    screen.resize(590, 490); // plot 500 x 400 at (45, 45)
    const QImage shown = screen.grab().toImage();
    EXPECT_DOUBLE_EQ(screen.maxTime(), latest);
    // With the axis a tenth longer than the latest pick, that pick is 400 - 400 / 1.1 = 36.4
    // pixels below the top, so rows 47 to 76 must hold no colour.
    EXPECT_FALSE(colouredAbove(shown, 45, 45, 500, 400 - latest * screen.timeScale()));

    QImage file(1200, 900, QImage::Format_ARGB32);
    QPainter p(&file);
    TravelTimePlotPainter painter;
    painter.setTomoDoc(&doc);
    painter.showComputed = true;
    painter.paint(p, 1200, 900);
    p.end();
    EXPECT_DOUBLE_EQ(painter.maxTime, latest);
    EXPECT_FALSE(colouredAbove(file, painter.marginX, painter.marginY, painter.plotWidth,
                               painter.plotHeight - latest * painter.timeScale));

    // The good picks beside them are drawn.
    for (int i : {12, 14, 16, 18}) {
        // Receivers 12 and 14 flank the infinite time, 16 and 18 the NaN. Leaving out a bad time
        // must not take its neighbours with it.
        const double t = tt.ttMisurati[std::size_t(i)];
        const int x = 45 + static_cast<int>((2.0 * i - screen.xMin() + screen.xMargin()) * screen.xScale());
        const int y = 45 + static_cast<int>(400 - t * screen.timeScale());
        EXPECT_TRUE(anyNear(shown, x, y, 1, [](QColor c) { return c != QColor(Qt::white); })) << "receiver " << i;
    }
}

// ---------------------------------------------------------------------------

TEST(GeometryPainter, MappingAndTicks)
{
    GeometryPlotPainter g;
    // The width of 100 gets 5 on each side, so 1100 pixels cover 110 units at 10 pixels each. The
    // height of 20 gets 2 on each side, so 600 pixels cover 24 units at 25 each, with rows growing
    // downwards.
    g.setBounds(0, 100, 90, 110, 1100, 600);
    EXPECT_DOUBLE_EQ(g.xMargin, 5);
    EXPECT_DOUBLE_EQ(g.xScale, 10);
    EXPECT_DOUBLE_EQ(g.column(-5), 0);
    EXPECT_DOUBLE_EQ(g.column(105), 1100);
    EXPECT_NEAR(g.row(88), 600, 1e-9);
    EXPECT_NEAR(g.row(112), 0, 1e-9);

    QImage img(1300, 800, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Geophones and shots are drawn in plot coordinates, so the painter is moved to the corner of
    // the plot. The geophone at (50, 100) then lands at pixel (650, 400).
    p.translate(100, 100);
    g.drawGeophone(p, 50, 100);
    g.drawShot(p, 20, 100);
    // The axes receive the plot's offset as arguments; leaving the translation on would shift them
    // twice.
    p.resetTransform();
    g.drawXAxis(p, 100, 100);
    g.drawYAxis(p, 100, 100);
    p.end();
    // The geophone's tip stands on its ground point.
    EXPECT_TRUE(anyNear(img, 100 + 550, 100 + static_cast<int>(g.row(100)), 1,
                        [](QColor c) { return c.blue() > c.red() + 40; }));
    // Major ticks every 20 m, the first at 20; 0 gets its own tick.
    for (double x : {0.0, 20.0, 40.0, 100.0})
        EXPECT_TRUE(anyNear(img, 100 + static_cast<int>(g.column(x)), 100 - 5, 1, isDark)) << x;
    // At x = 30 nothing dark may reach 6 pixels above the plot, so any mark there has to be
    // shorter than a major tick.
    EXPECT_FALSE(anyNear(img, 100 + static_cast<int>(g.column(30)), 100 - 6, 0, isDark));
}

TEST(GeometryPainter, ShortAndEmptySpansTerminate)
{
    struct Case {
        double x0, x1, z0, z1;
    };
    // The cases cover a point with no extent either way, spans below 1, a range that crosses zero
    // and a zero width with some height. The axis and grid loops must end for each of them.
    for (const Case& c : {Case{0, 0, 100, 100}, Case{0, 0.3, 100, 100.4}, Case{-2, 1, 5, 8}, Case{3, 3, -1, 1}}) {
        GeometryPlotPainter g;
        g.setBounds(c.x0, c.x1, c.z0, c.z1, 600, 300);
        QImage img(800, 500, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        g.drawXAxis(p, 50, 50);
        g.drawXGrid(p, 350, 50);
        g.drawYAxis(p, 50, 50);
        g.drawYGrid(p, 50, 50);
        g.drawGeophone(p, c.x0, c.z0);
        p.end();
        // A zero span must not turn into a division by zero, even for the point on the bound
        // itself.
        EXPECT_TRUE(std::isfinite(g.column(c.x0)));
        EXPECT_TRUE(std::isfinite(g.row(c.z0)));
    }
}

// ---------------------------------------------------------------------------

TEST(AllTraces, HoldsForwardsAndDeletesItsSeismograms)
{
    // Declared before the container, the document is destroyed after it and so outlives the
    // seismograms that point to it.
    TomoDocument doc;
    synthetic::fill(doc, 0.0, 3);
    DrawAllTracesWidget all;
    all.resize(810, 400);
    EXPECT_NE(all.viewport(), nullptr);
    // Clearing a container that holds nothing is allowed.
    all.clearTraceWidgets();
    // A QPointer turns null when its object is destroyed, which lets the end of the test detect
    // the deletion without touching freed memory.
    std::vector<QPointer<drawTraces>> held;
    for (int i = 0; i < 3; ++i) {
        // Created without a parent and not deleted here: addTraceWidget hands the seismogram over
        // to the container.
        auto* w = new drawTraces(nullptr);
        w->setTomoDoc(&doc);
        w->setIndex(i);
        all.addTraceWidget(w);
        held.emplace_back(w);
        EXPECT_EQ(w->minimumWidth(), 600);
    }
    ASSERT_EQ(all.traceWidgetCount(), 3u);
    EXPECT_EQ(all.traceWidget(1), held[1].data());
    // An index one past the last seismogram gives null instead of failing.
    EXPECT_EQ(all.traceWidget(3), nullptr);

    // The spies listen to the container while the signals are emitted by its seismograms, so a
    // count of 1 means the signal was forwarded once.
    QSignalSpy edited(&all, &DrawAllTracesWidget::pick_edited);
    QSignalSpy moved(&all, &DrawAllTracesWidget::mouse_moved);
    QSignalSpy added(&all, &DrawAllTracesWidget::pick_added);
    // Each signal comes from a different seismogram, so connecting just one of them would not be
    // enough.
    emit held[2]->pick_edited();
    emit held[1]->mouse_moved(1);
    emit held[0]->pick_added();
    EXPECT_EQ(edited.count(), 1);
    // Asserted, because the next line reads the first recorded emission and must not run without
    // one.
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 1);
    EXPECT_EQ(added.count(), 1);

    all.repaintVisibleTraces(); // hidden: nothing to do
    all.setContentMinimumHeight(700.6);
    // The seismograms must be gone as soon as this returns. No event loop runs before the check,
    // so a deferred deletion with deleteLater would leave the pointers set.
    all.clearTraceWidgets();
    EXPECT_EQ(all.traceWidgetCount(), 0u);
    for (const QPointer<drawTraces>& w : held)
        EXPECT_TRUE(w.isNull());
}

} // namespace
