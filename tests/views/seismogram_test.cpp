// The seismogram: where traces, picks and bands land on the picture, the
// mapping of the mouse to receiver and time, and the mouse edits of picks
// and amplitude windows.
#include "drawTraces.h"
#include "drawttime.h"
#include "picture_checks.h"
#include "synthetic_shot.h"
#include "tracemagnifier.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace pictures;

constexpr int widgetW = 1310; // plot 1200 wide: lanes of 50 px
constexpr int widgetH = 920;  // plot 800 high: 0.8 px per sample

// Draws one picture through draw() without showing the widget. The margins of 110 and 120 px are
// taken off to get the plot size that draw() expects, and the gray fill makes a spot that draw()
// leaves out differ from the white background.
QImage render(drawTraces& w, int width = widgetW, int height = widgetH)
{
    QImage img(width, height, QImage::Format_ARGB32);
    img.fill(Qt::gray);
    QPainter p(&img);
    w.draw(p, width - 110.0, height - 120.0);
    return img;
}

// Middle of a lane in widget coordinates, right of the 55 px margin. Trace 2 gives 55 + 100 + 25 =
// 180, the column that many of the mouse tests below click on.
int baselineColumn(int trace, double lane = 50.0)
{
    return 55 + static_cast<int>(trace * lane + lane / 2);
}

// Converts a time to a row below the 60 px top margin. At 0.5 ms per sample, 0.25 s is sample 500
// and so row 460. With a delay of -0.01 s, time 0 is sample 20 and lands on row 76.
int rowOfTime(double t, double delay = 0.0)
{
    return 60 + static_cast<int>((t - delay) / synthetic::dt * 0.8);
}

// Gives each test a fresh document with one synthetic shot and a widget that works on it. The
// widget edits the document in place, so tests read the result of a mouse event straight from doc.
struct Seismogram : ::testing::Test {
    void SetUp() override
    {
        synthetic::fill(doc);
        w = std::make_unique<drawTraces>();
        // Print mode makes the background white whatever palette the desktop has, which the colour
        // checks rely on.
        w->setPrintMode(true);
        w->setTomoDoc(&doc);
        w->setIndex(0);
        w->resize(widgetW, widgetH);
    }

    // Sends a release straight to the widget. sendEvent delivers synchronously, so the edit is
    // complete when this returns. The held buttons are empty because the released one no longer
    // counts as pressed.
    void release(QPointF pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseButtonRelease, pos, w->mapToGlobal(pos), button, Qt::NoButton, mods);
        QCoreApplication::sendEvent(w.get(), &e);
    }

    // A move is caused by no button, so the buttons held during a drag go in the second button
    // argument; Qt::NoButton there makes it a hover.
    void move(QPointF pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, buttons, mods);
        QCoreApplication::sendEvent(w.get(), &e);
    }

    // Declared before the widget and therefore destroyed after it, so the pointer given to
    // setTomoDoc stays valid for the widget's whole life.
    TomoDocument doc;
    std::unique_ptr<drawTraces> w;
};

TEST_F(Seismogram, BaselinesAndPickMarksLandOnTheComputedPixels)
{
    const QImage img = render(*w);
    EXPECT_EQ(img.pixelColor(3, 3), QColor(Qt::white)) << "the background covers the whole target";
    // The mark is probed 12 px right of the baseline, clear of the line but within the 25 px half
    // lane. The baseline is probed at 5 ms, which is row 68.
    for (int i = 0; i < synthetic::traces; ++i) {
        // Before the onset the trace is silent: only its baseline is there.
        EXPECT_TRUE(anyNear(img, baselineColumn(i), rowOfTime(0.005), 1, isDark)) << "baseline of trace " << i;
        // The pick mark: a red bar across the lane at the onset.
        EXPECT_TRUE(anyNear(img, baselineColumn(i) + 12, rowOfTime(synthetic::onset(i)), 1, isRed))
            << "pick of trace " << i;
        // The counter-check: 40 rows, or 25 ms, below the onset there must be no red, so a lane
        // coloured red over its full height would fail.
        EXPECT_FALSE(anyNear(img, baselineColumn(i) + 12, rowOfTime(synthetic::onset(i)) + 40, 1, isRed));
    }
}

TEST_F(Seismogram, PickMarksFollowTheTimeAfterTheShotWithAPreTriggerPart)
{
    // synthetic::fill adds to what the document holds, so the fixture's shot is removed first;
    // otherwise index 0 would still be the shot without a pre-trigger part.
    doc.traceSets.clear();
    doc.ttArray.clear();
    doc.att_array.clear();
    synthetic::fill(doc, -0.01);
    w->setIndex(0);
    const QImage img = render(*w);
    for (int i : {0, 7, 23})
        EXPECT_TRUE(anyNear(img, baselineColumn(i) + 12, rowOfTime(synthetic::onset(i), -0.01), 1, isRed)) << i;
    // The part before the shot (the top 10 ms = 16 rows) carries the olive band.
    const QColor band = img.pixelColor(baselineColumn(3) + 15, 60 + 8);
    // Olive has more red than blue, while a neutral background has them about equal. Row 68 lies
    // inside the band, which ends at row 76, and row 80 lies just after it.
    EXPECT_GT(band.red() - band.blue(), 20) << band.name().toStdString();
    const QColor after = img.pixelColor(baselineColumn(3) + 15, 60 + 20);
    EXPECT_LT(std::abs(after.red() - after.blue()), 8);
}

TEST_F(Seismogram, DeletedRejectedAndTriggerPicksDrawNoMark)
{
    // Four ways for a receiver to have no usable pick, one on each of traces 2 to 5; the last one
    // is a time of exactly zero.
    doc.ttArray[0].ttMisurati[2] = pickstate::NoPick;
    doc.ttArray[0].ttMisurati[3] = pickstate::Rejected;
    doc.ttArray[0].ttMisurati[4] = pickstate::TriggerChannel;
    doc.ttArray[0].ttMisurati[5] = 0.0;
    const QImage img = render(*w);
    // The whole height is searched, because a marker value wrongly treated as a time could put a
    // mark on some other row than the onset.
    for (int i : {2, 3, 4, 5})
        for (int y = 60; y < 860; y += 2)
            ASSERT_FALSE(isRed(img.pixelColor(baselineColumn(i) + 12, y))) << "trace " << i << " row " << y;
    // Trace 6 kept its pick, so its mark shows that the absence of red above is not due to marks
    // being switched off.
    EXPECT_TRUE(anyNear(img, baselineColumn(6) + 12, rowOfTime(synthetic::onset(6)), 1, isRed));
}

TEST_F(Seismogram, APaintOfPartOfTheWidgetDrawsThatPartAsTheWholePaintDoes)
{
    const QImage whole = w->grab().toImage();
    // The parts are a full-width strip across the plot, a small piece starting one row below the
    // plot's top edge, and a strip that holds the bottom edge at row 860 and the margin under it.
    for (const QRect part : {QRect(0, 300, widgetW, 120), QRect(200, 61, 400, 37), QRect(0, 840, widgetW, 80)}) {
        // The part lands at the target's origin.
        QImage partial(part.size(), QImage::Format_ARGB32_Premultiplied);
        // Green stands out from the picture, so a pixel the partial paint leaves untouched shows
        // up as a difference.
        partial.fill(Qt::green);
        w->render(&partial, QPoint(), QRegion(part));
        // QRect::bottom() and right() are the last row and column inside the rectangle, hence the
        // inclusive loops. Subtracting the part's corner turns widget coordinates into coordinates
        // of the partial image.
        for (int y = part.top(); y <= part.bottom(); y += 3)
            for (int x = part.left(); x <= part.right(); x += 3)
                ASSERT_EQ(partial.pixelColor(x - part.left(), y - part.top()), whole.pixelColor(x, y)) << x << "," << y;
    }
}

TEST_F(Seismogram, PickAddedOncePerDrawAndNotForAShotWithoutPicks)
{
    // The signal is counted per draw and not per pick: the shot has many picks, yet one render
    // raises the count by one.
    QSignalSpy added(w.get(), &drawTraces::pick_added);
    render(*w);
    EXPECT_EQ(added.count(), 1);
    render(*w);
    EXPECT_EQ(added.count(), 2);
    // With the picks deleted a further draw leaves the count at 2.
    for (double& t : doc.ttArray[0].ttMisurati)
        t = pickstate::NoPick;
    render(*w);
    EXPECT_EQ(added.count(), 2);
}

TEST_F(Seismogram, DeadAndFlatTracesDrawOnlyTheirBaseline)
{
    // A dead channel (all zero) and a constant one have a zero norm.
    doc.traceSets[0].traces[4].samples.assign(doc.traceSets[0].traces[4].samples.size(), 0.0);
    // Removing the mean of 3 leaves zeros, so scaling by the norm would divide by zero here just
    // as on the dead channel.
    doc.traceSets[0].traces[5].samples.assign(doc.traceSets[0].traces[5].samples.size(), 3.0);
    doc.traceSets[0].traces[6].samples.modify([](std::vector<double>& v) {
        for (double& s : v)
            s = -std::fabs(s) - 0.5; // all negative
    });
    const QImage img = render(*w);
    // The baseline must still be there at 0.3 s, while 10 px beside it at 0.1 s there must be no
    // dark pixel, which a wiggle built from undefined values could leave.
    for (int i : {4, 5}) {
        EXPECT_TRUE(anyNear(img, baselineColumn(i), rowOfTime(0.3), 1, isDark));
        EXPECT_FALSE(anyNear(img, baselineColumn(i) + 10, rowOfTime(0.1), 3, isDark)) << "no wiggle on trace " << i;
    }
    EXPECT_TRUE(anyNear(img, baselineColumn(6), rowOfTime(0.005), 1, isDark));
}

// A shot of four traces of the given samples (4 ms apart) in a document of
// its own; the picks lie below the record, so no mark covers the wiggles.
void fillShot(TomoDocument& doc, const std::vector<std::vector<double>>& traces)
{
    // The shot refers to geophone string 0 and trace set 0, so the document passed in has to be
    // empty. The entries of the parallel vectors must also agree in length: one position, one pick
    // and one decay slot per trace.
    std::vector<Point2D> spread;
    TraceSet set;
    TravelTime tt;
    for (std::size_t i = 0; i < traces.size(); ++i) {
        spread.push_back(Point2D{2.0 * static_cast<double>(i), 0.0});
        Trace t;
        t.waveType = 3;
        t.sampleInterval = 0.004;
        t.samples = traces[i];
        set.traces.push_back(t);
        // A pick at 1000 s is far past the longest record used here, 4000 samples of 4 ms or 16 s.
        tt.ttMisurati.push_back(1000.0);
    }
    doc.goephonesStringSet.push_back(spread);
    doc.traceSets.push_back(set);
    tt.indexStesa = 0;
    tt.traceSetID = 0;
    doc.ttArray.push_back(tt);
    doc.att_array.push_back(signal_decay(static_cast<int>(traces.size()), nullptr));
}

QImage renderShot(const std::vector<std::vector<double>>& traces)
{
    // The document comes before the widget so that it outlives the pointer the widget holds.
    TomoDocument doc;
    fillShot(doc, traces);
    drawTraces w;
    w.setPrintMode(true);
    w.setTomoDoc(&doc);
    w.setIndex(0);
    w.resize(widgetW, widgetH);
    return render(w); // lanes of 300 px
}

TEST(SeismogramWiggle, ANonFiniteSampleIsDrawnOnTheBaselineAndLeavesTheRestOfTheTrace)
{
    // Samples of an exact zero sum (multiples of 1/64): the mean is 0 with or
    // without the samples left out, so a trace whose zero samples become NaN
    // or infinite must draw exactly as it does with its zeros.
    const double period[] = {0.0, 45.0 / 64, 1.0, 45.0 / 64, 0.0, -45.0 / 64, -1.0, -45.0 / 64};
    // The 800 rows are shared by the samples, so the two lengths test both a line with many pixels
    // between samples and one with five samples to a pixel.
    for (int samples : {40, 4000}) { // 20 px and 0.2 px per sample
        std::vector<double> clean;
        for (int k = 0; k < samples; ++k)
            clean.push_back(period[k % 8]);
        std::vector<double> bad = clean;
        // The replaced samples must be zeros of the clean trace. Indices 12, 20 and samples - 4
        // (36 or 3996) all leave a remainder of 4 when divided by 8, and period[4] is 0.
        bad[12] = std::numeric_limits<double>::quiet_NaN();
        bad[20] = std::numeric_limits<double>::infinity();
        bad[static_cast<std::size_t>(samples) - 4] = -std::numeric_limits<double>::infinity();
        // The damaged trace sits in lane 1 between clean ones, so damage that spreads to a
        // neighbouring lane is caught by the same comparison.
        const QImage expected = renderShot({clean, clean, clean, clean});
        const QImage drawn = renderShot({clean, bad, clean, clean});
        int wiggle = 0; // dark pixels of lane 1 away from its baseline
        for (int y = 60; y < 860; ++y)
            for (int x = 55 + 300 + 20; x < 55 + 600 - 20; ++x)
                wiggle += isDark(expected.pixelColor(x, y));
        // Two pictures without a wiggle would also be equal, so the expected one must first prove
        // to have something drawn in the lane.
        ASSERT_GT(wiggle, 1000) << samples;
        int differing = 0;
        // The comparison is exact and covers the whole picture, margins included.
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                differing += drawn.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0) << samples << " samples";
    }
}

TEST(SeismogramWiggle, FillsEndWhereTheLineCrossesTheBaseline)
{
    // 20 px per sample: each lobe spans a few samples and the line crosses
    // the baseline between two of them.
    const int samples = 40;
    std::vector<double> v;
    // The period is 8 samples, and the 0.4 shift moves the crossings off the samples: the first
    // downward one is at k = 3.49, between samples 3 and 4.
    for (int k = 0; k < samples; ++k)
        v.push_back(std::sin(M_PI * k / 4.0 + 0.4));
    const QImage img = renderShot({v, v, v, v});
    double mean = 0.0, top = -1e300;
    for (double x : v) {
        mean += x;
        top = std::max(top, x);
    }
    mean /= samples;
    // The largest sample above the mean reaches half a lane, 150 px. This model has to match the
    // scaling of the widget for the rows below to be sorted correctly.
    const double scale = 150.0 / (top - mean);
    const double x0 = 55 + 150.0; // lane 0
    // Column of the straight line between two samples at a row counted from the top of the plot.
    // Row 30 gives j = 1 and f = 0.5, halfway between samples 1 and 2. The clamp to samples - 2
    // keeps v[j + 1] inside the vector.
    const auto lineAt = [&](double row) {
        const int j = std::min(static_cast<int>(row / 20.0), samples - 2);
        const double f = row / 20.0 - j;
        return x0 + ((1 - f) * (v[j] - mean) + f * (v[j + 1] - mean)) * scale;
    };
    // Positive lobes are filled black; the negative fill is a light brown.
    const auto negativeFill = [](QColor c) { return c.red() < 245 && c.blue() < c.red() - 10; };
    int leftRows = 0, rightRows = 0, positiveWrong = 0, negativeWrong = 0, positiveFilled = 0, negativeFilled = 0;
    // The last sample lies at row offset 780, so the loop stops at 778 and lineAt(row + 1) stays
    // on the drawn line.
    for (int row = 0; row < (samples - 1) * 20 - 1; ++row) {
        // A pixel row covers a stretch of the line, so both of its ends are computed and both must
        // be on the same side before the row is judged.
        const double from = lineAt(row), to = lineAt(row + 1);
        const QColor right = img.pixelColor(static_cast<int>(x0) + 4, 60 + row);
        const QColor left = img.pixelColor(static_cast<int>(x0) - 4, 60 + row);
        // The fills are probed 4 px from the baseline. Asking for more than 6 px leaves out the
        // rows around a crossing, where the probe could hit the line or a partly covered pixel.
        if (std::max(from, to) < x0 - 6.0) { // the line is clearly left of the baseline
            ++leftRows;
            positiveWrong += qGray(right.rgb()) < 200;
            negativeFilled += negativeFill(left);
        } else if (std::min(from, to) > x0 + 6.0) {
            ++rightRows;
            negativeWrong += negativeFill(left);
            positiveFilled += qGray(right.rgb()) < 60;
        }
    }
    // Enough rows must have been judged on both sides, or the zero counts below would mean
    // nothing.
    ASSERT_GT(leftRows, 200);
    ASSERT_GT(rightRows, 200);
    EXPECT_EQ(positiveWrong, 0);
    EXPECT_EQ(negativeWrong, 0);
    // Equality with the row count means that the fill has no gaps in the judged rows, while the
    // two zero counts rule out a fill spilling past the crossing.
    EXPECT_EQ(positiveFilled, rightRows);
    EXPECT_EQ(negativeFilled, leftRows);
}

TEST_F(Seismogram, MissingFilteredSamplesFallBackToTheRecordedOnes)
{
    for (Trace& t : doc.traceSets[0].traces)
        t.filtered = t.samples;
    // One trace lacks filtered samples while the rest have them. Marks on traces 3, 4 and 23 show
    // that drawing neither skips this trace nor stops at it.
    doc.traceSets[0].traces[3].filtered.clear();
    w->showFiltered = true;
    const QImage img = render(*w);
    // Every later trace still gets its pick mark and wiggle.
    for (int i : {3, 4, 23})
        EXPECT_TRUE(anyNear(img, baselineColumn(i) + 12, rowOfTime(synthetic::onset(i)), 1, isRed)) << i;
}

TEST_F(Seismogram, NothingIsDrawnForShotsThatCannotBeShown)
{
    QImage before(400, 300, QImage::Format_ARGB32);
    before.fill(Qt::gray);
    // Draws onto a copy of the gray picture and compares it whole, so even a painted background
    // counts as a change.
    const auto untouched = [&](drawTraces& t) {
        QImage img = before;
        QPainter p(&img);
        t.draw(p, 290, 180);
        p.end();
        return img == before;
    };
    // The document has a single shot, so index 5 is out of range.
    w->setIndex(5);
    EXPECT_TRUE(untouched(*w));
    w->setIndex(0);
    // The shot exists, but its trace set does not.
    doc.ttArray[0].traceSetID = 7;
    EXPECT_TRUE(untouched(*w));
    // The valid id is put back so that the next check fails or passes on the plot size alone, a
    // width of 1 px.
    doc.ttArray[0].traceSetID = 0;
    QImage img = before;
    QPainter p(&img);
    w->draw(p, 1.0, 100.0);
    p.end();
    EXPECT_EQ(img, before);
    // A widget that was given no document at all.
    drawTraces empty;
    EXPECT_TRUE(untouched(empty));
}

TEST_F(Seismogram, PrintModeAndDarkPalette)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    // Built without print mode, unlike the fixture's widget, so the palette decides the colours.
    // grab() goes through the widget's own paint event and not through a direct draw() call.
    drawTraces screen;
    screen.setPalette(dark);
    screen.setTomoDoc(&doc);
    screen.setIndex(0);
    screen.resize(widgetW, widgetH);
    const QImage shown = screen.grab().toImage();
    EXPECT_EQ(shown.pixelColor(3, 3), QColor(40, 40, 40));
    // Baselines in the text colour on the dark background.
    EXPECT_GT(shown.pixelColor(baselineColumn(2), rowOfTime(0.005)).lightness(), 150);

    // The same widget is switched over, which shows that print mode overrides a dark palette
    // already in use.
    screen.setPrintMode(true);
    const QImage printed = screen.grab().toImage();
    EXPECT_EQ(printed.pixelColor(3, 3), QColor(Qt::white));
}

// ---------------------------------------------------------------------------
// Mouse

struct ClickCase {
    const char* name;
    double x, y;
    int trace;   // -1: nothing set
    double time; // seconds
};

TEST_F(Seismogram, MouseToReceiverAndTimeTable)
{
    // Column 180 is (180 - 55) / 50 = 2.5 lanes in, so index 2, and row 460 is half of the 0.5 s
    // record. Row 61 is one pixel down, 1 / 0.8 = 1.25 samples. Column 50 would become lane 0 if
    // -5 / 50 were simply truncated to an integer, so it must be rejected. The bottom edge at row
    // 860 still counts as inside.
    const ClickCase cases[] = {
        {"lane 3 at mid record", 180, 460, 2, 0.25},
        {"first lane, near the top", 56, 61, 0, 1.25 * 0.0005},
        {"last lane, bottom edge", 55 + 1199, 860, 23, 0.5},
        {"left margin within one lane", 50, 460, -1, 0},
        {"far left", 2, 460, -1, 0},
        {"above the plot", 180, 55, -1, 0},
        {"below the plot", 180, 866, -1, 0},
        {"right margin", 55 + 1202, 460, -1, 0},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> before = doc.ttArray[0].ttMisurati;
        // Cleared for each case, since an earlier click that set a pick leaves it true.
        doc.modified = false;
        QSignalSpy edited(w.get(), &drawTraces::pick_edited);
        // The position is read before the click, so the lookup and the edit are checked against
        // the same expectation.
        const drawTraces::PlotPosition at = w->positionAt(QPointF(c.x, c.y));
        release(QPointF(c.x, c.y));
        if (c.trace < 0) {
            EXPECT_FALSE(at.inside);
            EXPECT_EQ(doc.ttArray[0].ttMisurati, before);
            EXPECT_FALSE(doc.modified);
            EXPECT_EQ(edited.count(), 0);
            continue;
        }
        EXPECT_TRUE(at.inside);
        EXPECT_EQ(at.trace, c.trace);
        EXPECT_NEAR(doc.ttArray[0].ttMisurati[static_cast<std::size_t>(c.trace)], c.time, 1e-9);
        EXPECT_TRUE(doc.modified);
        EXPECT_EQ(edited.count(), 1);
        // The picks are put back so that no case depends on the one before it.
        doc.ttArray[0].ttMisurati = before;
    }
}

TEST_F(Seismogram, ClickTimesCountFromTheShotWithAPreTriggerPart)
{
    doc.traceSets.clear();
    doc.ttArray.clear();
    doc.att_array.clear();
    synthetic::fill(doc, -0.01);
    w->setIndex(0);
    // Halfway down is 0.25 s after the start of the record, and the record starts 10 ms before the
    // shot, which leaves 0.24 s.
    release(QPointF(180, 460));
    EXPECT_NEAR(doc.ttArray[0].ttMisurati[2], 0.24, 1e-9);
    // The stored time is -0.00875 s: a click in the pre-trigger part gives a negative pick and is
    // not clamped to zero.
    release(QPointF(180, 62)); // 2.5 samples into the record: before the shot
    EXPECT_NEAR(doc.ttArray[0].ttMisurati[2], -0.01 + 2.5 * 0.0005, 1e-9);
}

TEST_F(Seismogram, ButtonsAndModifiersOfARelease)
{
    struct Case {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        double expected; // NaN: unchanged
    };
    // NaN can be told apart from a time and from the pick markers, but it compares unequal to
    // itself, so the loop has to test for it with isnan.
    const double unchanged = std::nan("");
    const Case cases[] = {
        {"right button", Qt::RightButton, Qt::NoModifier, unchanged},
        {"middle button", Qt::MiddleButton, Qt::NoModifier, unchanged},
        {"shift deletes", Qt::LeftButton, Qt::ShiftModifier, pickstate::NoPick},
        {"shift with ctrl picks", Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, 0.25},
        {"plain left picks", Qt::LeftButton, Qt::NoModifier, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a known pick and amplitude, because the cases before it may have
        // changed them.
        doc.ttArray[0].ttMisurati[2] = 0.1;
        doc.att_array[0].measured_amplitude[2] = 5.0;
        release(QPointF(180, 460), c.button, c.mods);
        if (std::isnan(c.expected)) {
            EXPECT_EQ(doc.ttArray[0].ttMisurati[2], 0.1);
            continue;
        }
        EXPECT_NEAR(doc.ttArray[0].ttMisurati[2], c.expected, 1e-9);
        // Deleting a pick also clears the amplitude measured from it, so the two arrays stay in
        // step.
        if (c.expected == pickstate::NoPick) {
            EXPECT_EQ(doc.att_array[0].measured_amplitude[2], pickstate::NoPick);
        }
    }
}

TEST_F(Seismogram, PicksLandInTheShotsRecordNotAtTheTraceSetsPosition)
{
    synthetic::fill(doc, 0.0, 2); // shots 1 and 2 over trace sets 1 and 2
    // Shot numbers and trace set numbers are crossed on purpose. An edit of shot 2 that used its
    // trace set id as the shot index would write to shot 0, which is compared below.
    doc.ttArray[2].traceSetID = 0; // shot 2 was recorded in trace set 0
    doc.ttArray[0].traceSetID = 2;
    const std::vector<double> shot0 = doc.ttArray[0].ttMisurati;
    w->setIndex(2);
    release(QPointF(180, 460));
    EXPECT_NEAR(doc.ttArray[2].ttMisurati[2], 0.25, 1e-9);
    EXPECT_EQ(doc.ttArray[0].ttMisurati, shot0);
}

TEST_F(Seismogram, DraggingWithTheLeftButtonMovesThePick)
{
    drawTTime companion;
    w->ttimeWidget = &companion;
    // Column 180 is lane 2. The columns 230 and 280 used further down are lanes 3 and 4, so each
    // step works on a pick that the earlier ones left alone.
    move(QPointF(180, 460), Qt::LeftButton);
    EXPECT_NEAR(doc.ttArray[0].ttMisurati[2], 0.25, 1e-9);
    EXPECT_EQ(companion.tomoDoc(), &doc);
    // With a second button held the move is no pick drag, and the pick stays at its onset.
    move(QPointF(230, 460), Qt::LeftButton | Qt::RightButton);
    EXPECT_NEAR(doc.ttArray[0].ttMisurati[3], synthetic::onset(3), 1e-12);
    // Shift works on a drag as it does on a click: it deletes.
    move(QPointF(230, 460), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(doc.ttArray[0].ttMisurati[3], pickstate::NoPick);
    // With pick mode off, a left drag leaves the pick as it was.
    w->pickMode = false;
    move(QPointF(280, 460), Qt::LeftButton);
    EXPECT_NEAR(doc.ttArray[0].ttMisurati[4], synthetic::onset(4), 1e-12);
}

// The trigger (time-break) channel draws no pick, so the mouse sets none on
// its lane: neither by its mark in the shot's record nor by the trace set's
// trigger channel, neither a click, a delete, a drag across it nor a window.
TEST_F(Seismogram, TheTriggerChannelsLaneTakesNoMouseEdits)
{
    enum Edit { Click, ShiftClick, DragAcross, WindowClick, WindowShiftClick };
    struct Case {
        const char* name;
        double slot;       // receiver 4's value before the edit
        bool setsTrigger;  // the trace set names channel 4 as its trigger
        Edit edit;
    };
    const Case cases[] = {
        {"click on the marked lane", pickstate::TriggerChannel, true, Click},
        {"click, the mark alone", pickstate::TriggerChannel, false, Click},
        {"click, the trace set's trigger alone", pickstate::NeverPicked, true, Click},
        {"shift-click on the marked lane", pickstate::TriggerChannel, true, ShiftClick},
        {"drag across the marked lane", pickstate::TriggerChannel, true, DragAcross},
        {"drag across the trace set's trigger", pickstate::NeverPicked, true, DragAcross},
        {"window on the trace set's trigger with a time", 0.1, true, WindowClick},
        {"window delete on the marked lane", pickstate::TriggerChannel, true, WindowShiftClick},
    };
    const int lane4 = baselineColumn(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.traceSets.clear();
        doc.ttArray.clear();
        doc.att_array.clear();
        synthetic::fill(doc);
        // Either sign of a trigger must be enough by itself, so the cases set the marker in the
        // pick slot, the index in the trace set, or both. -1 names no channel.
        doc.traceSets[0].trigger_channel_index = c.setsTrigger ? 4 : -1;
        doc.ttArray[0].ttMisurati[4] = c.slot;
        doc.attenuation_enabled = c.edit == WindowClick || c.edit == WindowShiftClick;
        // Known window and amplitude values, so that an edit which spares the pick but touches the
        // attenuation data is noticed too.
        doc.att_array[0].sampling_window[4] = 25.0;
        doc.att_array[0].measured_amplitude[4] = 5.0;
        w->setIndex(0);
        w->samplingWindowMode = doc.attenuation_enabled;
        doc.modified = false;
        QSignalSpy edited(w.get(), &drawTraces::pick_edited);
        switch (c.edit) {
        case Click: release(QPointF(lane4, 460)); break;
        case ShiftClick: release(QPointF(lane4, 460), Qt::LeftButton, Qt::ShiftModifier); break;
        case DragAcross:
            // Columns 230 to 330 in steps of 10: three moves fall in lane 3, five in lane 4 (260
            // to 300) and three in lane 5, so the drag really passes over the trigger channel.
            for (int x = baselineColumn(3); x <= baselineColumn(5); x += 10)
                move(QPointF(x, 460), Qt::LeftButton);
            // Its neighbours took the drag.
            EXPECT_NEAR(doc.ttArray[0].ttMisurati[3], 0.25, 1e-9);
            EXPECT_NEAR(doc.ttArray[0].ttMisurati[5], 0.25, 1e-9);
            break;
        case WindowClick: release(QPointF(lane4, 460)); break;
        case WindowShiftClick: release(QPointF(lane4, 460), Qt::LeftButton, Qt::ShiftModifier); break;
        }
        EXPECT_EQ(doc.ttArray[0].ttMisurati[4], c.slot);
        EXPECT_EQ(doc.att_array[0].sampling_window[4], 25.0);
        EXPECT_EQ(doc.att_array[0].measured_amplitude[4], 5.0);
        // A drag rightly changes lanes 3 and 5, so the untouched document and the silent signal
        // can be expected in the other cases only.
        if (c.edit != DragAcross) {
            EXPECT_FALSE(doc.modified);
            EXPECT_EQ(edited.count(), 0);
        }
        // The other lanes still take a click.
        release(QPointF(baselineColumn(6), 460));
        // In window mode the click stores the span from the pick to the cursor in milliseconds:
        // 250 ms minus the onset. Otherwise it sets the pick itself.
        if (doc.attenuation_enabled)
            EXPECT_NEAR(doc.att_array[0].sampling_window[6], 250.0 - synthetic::onset(6) * 1000.0, 1e-6);
        else
            EXPECT_NEAR(doc.ttArray[0].ttMisurati[6], 0.25, 1e-9);
    }
}

// A trace of its own start time (the delay of its header) or its own number
// of samples is drawn over its own rows: a click on it picks the time under
// the cursor on that trace, whose mark is drawn where the click was, and the
// lens and the tool tip read out that time.
TEST_F(Seismogram, AClickPicksTheTimeOfTheTraceUnderTheCursor)
{
    struct Case {
        const char* name;
        double delay;
        int samples;
        double time; // at the click: row 460, 400 of the 800 rows of the plot
    };
    // The 800 rows span each trace's own record, so row 460 is its midpoint plus its delay. Twice
    // the samples last 1 s and give 0.5 s; half of them last 0.25 s and give 0.125 + 0.01 = 0.135
    // s.
    const Case cases[] = {
        {"the record's own trace", 0.0, synthetic::samples, 0.25},
        {"a trace starting 50 ms before the shot", -0.05, synthetic::samples, 0.2},
        {"a trace starting 30 ms after the shot", 0.03, synthetic::samples, 0.28},
        {"a trace of twice the samples", 0.0, 2 * synthetic::samples, 0.5},
        {"a trace of half the samples, 10 ms late", 0.01, synthetic::samples / 2, 0.135},
    };
    const int y = 460;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trace& t = doc.traceSets[0].traces[5];
        t = synthetic::makeTrace(5, c.delay);
        std::vector<double> values = t.samples.toVector();
        // Cuts the trace or extends it with zeros to the length of the case.
        values.resize(static_cast<std::size_t>(c.samples), 0.0);
        t.samples = values;
        // Removes the pick of the previous case, so the value and the mark found below come from
        // this click.
        doc.ttArray[0].ttMisurati[5] = pickstate::NoPick;

        EXPECT_NEAR(w->positionAt(QPointF(baselineColumn(5), y)).time, c.time, 1e-9);
        release(QPointF(baselineColumn(5), y));
        EXPECT_NEAR(doc.ttArray[0].ttMisurati[5], c.time, 1e-9);
        const QImage img = render(*w);
        // Finds the topmost red row 12 px beside the baseline. If no mark is drawn, -1 remains and
        // the comparison with row 460 fails.
        int markRow = -1;
        for (int r = 60; r < 860 && markRow < 0; ++r)
            if (isRed(img.pixelColor(baselineColumn(5) + 12, r)))
                markRow = r;
        EXPECT_NEAR(markRow, y, 2) << "the mark is drawn where the click was";

        w->setMagnifierEnabled(true);
        w->updateMagnifierAt(QPoint(baselineColumn(5), y), QPoint(400, 400), true);
        ASSERT_NE(w->lens(), nullptr);
        EXPECT_TRUE(w->lens()->info().endsWith(QStringLiteral("t: %1 ms").arg(c.time * 1000.0, 0, 'f', 2)))
            << w->lens()->info().toStdString();
        // The lens is switched off before the hover, which then has to report the same time
        // through the tool tip.
        w->setMagnifierEnabled(false);
        move(QPointF(baselineColumn(5), y), Qt::NoButton);
        EXPECT_TRUE(w->toolTip().endsWith(QStringLiteral("Time: ") + QString::number(c.time, 'g', 6)))
            << w->toolTip().toStdString();
    }
    // The neighbours of the odd trace keep the record's times.
    release(QPointF(baselineColumn(4), y));
    EXPECT_NEAR(doc.ttArray[0].ttMisurati[4], 0.25, 1e-9);
}

TEST_F(Seismogram, HoverReportsTheShotUnderTheMouse)
{
    w->setIndex(0);
    QSignalSpy moved(w.get(), &drawTraces::mouse_moved);
    move(QPointF(180, 460), Qt::NoButton);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 0);
    // Channels are counted from one for the user, so lane index 2 reads as channel 3.
    EXPECT_TRUE(w->toolTip().contains(QStringLiteral("ch: <b>3")));
    // Column 20 is in the left margin, outside the plot, and sends no signal.
    move(QPointF(20, 460), Qt::NoButton);
    EXPECT_EQ(moved.count(), 1);
}

TEST_F(Seismogram, AmplitudeWindowsNeedAPick)
{
    doc.attenuation_enabled = true;
    w->samplingWindowMode = true;
    struct Case {
        const char* name;
        double pick;
        double expectedMs; // the window stored for receiver 2
    };
    // The click is at 250 ms. A pick at 100 ms gives a window of 150 ms, and one at 300 ms would
    // give -50, which is held at 0. Without a usable pick the 25 ms set beforehand must remain.
    const Case cases[] = {
        {"deleted pick", pickstate::NoPick, 25.0},
        {"rejected pick", pickstate::Rejected, 25.0},
        {"never picked", 0.0, 25.0},
        {"picked at 100 ms", 0.1, 150.0},
        {"picked after the click", 0.3, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.att_array[0].sampling_window[2] = 25.0;
        doc.ttArray[0].ttMisurati[2] = c.pick;
        release(QPointF(180, 460));
        EXPECT_NEAR(doc.att_array[0].sampling_window[2], c.expectedMs, 1e-6);
        EXPECT_EQ(doc.ttArray[0].ttMisurati[2], c.pick) << "the pick stays";
    }
    // samplingWindowMode is still on here, so the document's own switch has to be enough to block
    // the edit.
    doc.attenuation_enabled = false;
    doc.ttArray[0].ttMisurati[2] = 0.1;
    doc.att_array[0].sampling_window[2] = 25.0;
    release(QPointF(180, 460));
    EXPECT_EQ(doc.att_array[0].sampling_window[2], 25.0) << "no window edits with attenuation off";
}

// ---------------------------------------------------------------------------
// Magnifier and colour image

TEST_F(Seismogram, MagnifierShowsTheTraceAndTimeUnderTheCursor)
{
    // While the magnifier is off, the call must not even create the lens.
    w->updateMagnifierAt(QPoint(180, 460), QPoint(400, 400), true);
    EXPECT_EQ(w->lens(), nullptr) << "switched off";
    w->setMagnifierEnabled(true);
    w->updateMagnifierAt(QPoint(180, 460), QPoint(400, 400), true);
    ASSERT_NE(w->lens(), nullptr);
    EXPECT_EQ(w->lens()->info(), QStringLiteral("ch: 3  X: 4 m  t: 250.00 ms"));
    const QImage lens = w->lens()->image().toImage();
    ASSERT_FALSE(lens.isNull());
    // The middle trace is drawn across the middle of the lens.
    bool drawn = false;
    // Searches the middle half of the centre row for a pixel darker than the background.
    for (int x = lens.width() / 4; x < 3 * lens.width() / 4 && !drawn; ++x)
        drawn = lens.pixelColor(x, lens.height() / 2).lightness() < 200;
    EXPECT_TRUE(drawn);
    // Outside the plot the lens is hidden but not destroyed, so w->lens() can still be
    // dereferenced.
    w->updateMagnifierAt(QPoint(20, 460), QPoint(400, 400), false);
    EXPECT_FALSE(w->lens()->isVisible());
    // Leaving pick mode hides the lens even over a valid position.
    w->pickMode = false;
    w->updateMagnifierAt(QPoint(180, 460), QPoint(400, 400), true);
    EXPECT_FALSE(w->lens()->isVisible());
}

TEST_F(Seismogram, ColourImageIsCachedAndHasNoUndefinedColours)
{
    std::vector<Trace>& traces = doc.traceSets[0].traces;
    // Three dead channels in a row give the middle one dead neighbours on both sides, so colours
    // blended between lanes cannot tint it.
    for (int i : {8, 9, 10})
        traces[static_cast<std::size_t>(i)].samples.assign(traces[static_cast<std::size_t>(i)].samples.size(), 0.0);
    traces[20].samples.assign(traces[20].samples.size(), -1.0); // all negative, at the largest magnitude
    w->intensityMap = true;
    render(*w);
    const QImage* image = w->colourImage();
    ASSERT_NE(image, nullptr);
    // The image covers the plot without its margins, so lane 9 has its baseline at column 9 * 50 +
    // 25 = 475, with no 55 added.
    EXPECT_EQ(image->size(), QSize(1200, 800));
    // A dead channel between dead neighbours is zero: white.
    EXPECT_EQ(image->pixelColor(9 * 50 + 25, 400), QColor(255, 255, 255, 128));
    // The all-negative trace keeps its sign: blue on its baseline.
    const QColor negative = image->pixelColor(20 * 50 + 25, 400);
    EXPECT_EQ(negative.blue(), 255);
    EXPECT_LT(negative.red(), 10);

    render(*w);
    // Comparing pointers shows that the image was kept and not rebuilt with equal content.
    EXPECT_EQ(w->colourImage(), image) << "reused by the next paint";
    // Even the same index drops the image, so this call is the way to show changed samples.
    w->setIndex(0);
    EXPECT_EQ(w->colourImage(), nullptr) << "dropped when the shot is set again";
    w->intensityMap = false;
    render(*w);
    EXPECT_EQ(w->colourImage(), nullptr);
}

TEST_F(Seismogram, ShearWaveRecordsDrawBothPolarities)
{
    for (Trace& t : doc.traceSets[0].traces) {
        t.waveType = 2;
        t.samplesSX = t.samples;
        // The second recording is the first with its sign turned, so at a given time the two swing
        // to opposite sides. Both copies have to be taken before t.samples is cleared.
        t.samplesDX.modify([&](std::vector<double>& v) {
            v = t.samples.toVector();
            for (double& x : v)
                x = -x;
        });
        t.samples.clear();
    }
    // Selecting the shot again after its traces changed lets the widget report the new wave type.
    w->setIndex(0);
    EXPECT_EQ(w->getWaveType(), 2);
    const QImage img = render(*w);
    const auto olive = [](QColor c) { return c.green() > c.blue() + 25 && c.green() > c.red(); };
    for (int i : {1, 11, 22}) { // inner traces: the outer lanes end at the plot border
        EXPECT_TRUE(anyNear(img, baselineColumn(i), rowOfTime(0.005), 1, isDark)) << "baseline " << i;
        // Both recordings swing to either side of the baseline after the onset.
        const int y = rowOfTime(synthetic::onset(i) + 0.006);
        // Offsets from 5 to 25 px are searched on either side, which leaves out the baseline and
        // ends at the lane border. One olive spot per side is enough.
        bool right = false;
        bool left = false;
        for (int d = 5; d <= 25; ++d) {
            right = right || anyNear(img, baselineColumn(i) + d, y, 1, olive);
            left = left || anyNear(img, baselineColumn(i) - d, y, 1, olive);
        }
        EXPECT_TRUE(right) << "right swing " << i;
        EXPECT_TRUE(left) << "left swing " << i;
    }
}

TEST(TraceMagnifierPlacement, FlipsAtTheScreenEdgesAndStaysOnTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize size(280, 240);
    struct Case {
        QPoint cursor;
        QPoint expected;
    };
    // The lens sits 24 px right of and below the cursor if it fits. At x = 1800 it would end at
    // 1800 + 24 + 280 = 2104, past 1920, so it moves to the other side: 1800 - 280 - 24 = 1496.
    // The two axes flip independently.
    const Case cases[] = {
        {{100, 100}, {124, 124}},
        {{1800, 100}, {1800 - 280 - 24, 124}},
        {{100, 1000}, {124, 1000 - 240 - 24}},
        {{1900, 1070}, {1900 - 280 - 24, 1070 - 240 - 24}},
        {{5, 5}, {29, 29}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TraceMagnifier::placement(c.cursor, size, screen), c.expected) << c.cursor.x() << "," << c.cursor.y();
    // On this small screen flipping gives 200 - 280 - 24 = -104 and 100 - 240 - 24 = -164. The
    // lens is also taller than the screen, so the test asks just that its top left corner stays
    // visible.
    const QPoint p = TraceMagnifier::placement({200, 100}, size, QRect(0, 0, 300, 200));
    EXPECT_GE(p.x(), 0);
    EXPECT_GE(p.y(), 0);
}

} // namespace
