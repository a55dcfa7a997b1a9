// The traveltime layer editor (painting and mouse) and the refraction
// profile plot (bands, gaps, ranges) on synthetic surveys.
#include "edittraveltimeswidget.h"
#include "grm_plot_series.h"
#include "grm_processor.h"
#include "grm_survey.h"
#include "refractionplot.h"
#include "borehole_register.h"
#include "profile_boreholes.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace grmsurvey;

// 24 geophones every 4 m (x = 0 .. 92), shots off both ends and in the middle.
struct EditorSurvey {
    // Declaration order matters: the record takes the document's address, and the editor is given
    // pointers to both. Members are destroyed in reverse, so the editor goes first.
    TomoDocument doc;
    refractionDataStructure record{&doc};
    editTravelTimesWidget editor;

    // Brings the editor to a state where simulated mouse events can hit picks: document filled,
    // record rebuilt from it, all three shots visible and enabled, window on screen and painted
    // once.
    EditorSurvey()
    {
        const ArrivalModel model = twoLayerFlat(500.0, 2000.0, 5.0);
        // Shot indices follow this list: 0 lies left of the spread, 1 at x = 46 between receivers
        // 11 (44 m) and 12 (48 m), 2 to the right. Receiver j stands at 4 * j metres.
        fillDocument(doc, 24, 4.0, {-2.0, 46.0, 94.0}, model);
        record.rebuildFromDocument();
        editor.setTomoDoc(&doc);
        editor.setRefractionData(&record);
        editor.visibleShots.assign(3, true);
        editor.enabledShots.assign(3, true);
        editor.resize(900, 600);
        editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
        paint();
    }
    // repaint() draws at once, whereas update() would only queue the drawing for the event loop.
    void paint() { editor.repaint(); }
    // Widget position of one pick. A failed lookup is reported with shot and receiver but does not
    // end the test, because the fatal ASSERT macros cannot be used in a function that returns a
    // value. The lookup has to work for hidden and disabled shots too, since tests move the mouse
    // onto their picks.
    QPointF at(unsigned shot, unsigned receiver)
    {
        QPointF p;
        EXPECT_TRUE(editor.pickPixel(shot, receiver, p)) << shot << " " << receiver;
        return p;
    }
    void hover(unsigned shot, unsigned receiver)
    {
        QTest::mouseMove(&editor, at(shot, receiver).toPoint());
    }
    // One click of a range selection. The move comes first so that the editor's hover state points
    // at this pick before the button event arrives. Two such calls make a range: the first starts
    // it, the second ends it.
    void release(unsigned shot, unsigned receiver)
    {
        hover(shot, receiver);
        QTest::mouseRelease(&editor, Qt::LeftButton, {}, at(shot, receiver).toPoint());
    }
    // Returns a reference into the record, so tests both seed layers through it and read the
    // editor's result. The index is the receiver, and 0 means unassigned.
    std::vector<std::int32_t>& layers(unsigned shot) { return record.ttLayer[shot].layer; }
};

QColor pixel(const QImage& image, QPointF p) { return image.pixelColor(p.toPoint()); }

// Equal up to the rounding of antialiased drawing.
bool near(const QColor& a, const QColor& b)
{
    // Each channel may differ by up to 3: 153 and 156 match, 153 and 157 do not. Alpha is not
    // compared.
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
}

} // namespace

TEST(LayerEditor, TwoReleasesAssignTheRangeToTheChosenLayer)
{
    EditorSurvey s;
    s.editor.layerSelChange(2);
    // The range is clicked from the far end to the near one, 15 and then 10, so the editor has to
    // put the two ends in order itself.
    s.release(0, 15);
    EXPECT_TRUE(s.editor.selecting);
    s.release(0, 10);
    EXPECT_FALSE(s.editor.selecting);
    // Both clicked ends belong to the range: receivers 10 to 15, six in all, get layer 2 and the
    // other eighteen keep 0.
    for (unsigned j = 0; j < 24; ++j)
        EXPECT_EQ(s.layers(0)[j], (j >= 10 && j <= 15) ? 2 : 0) << j;
    EXPECT_EQ(s.editor.cursor().shape(), Qt::CrossCursor);

    // The picks now show in the layer's colour.
    s.hover(2, 3); // keep the hover marker away
    const QImage image = s.editor.grab().toImage();
    EXPECT_TRUE(near(pixel(image, s.at(0, 12)), editTravelTimesWidget::layerColour(2)));
    EXPECT_TRUE(near(pixel(image, s.at(0, 5)), editTravelTimesWidget::layerColour(0)));
    // Together with the line above this also shows that the colours of layers 0 and 2 really
    // differ; otherwise the check on receiver 12 would prove nothing.
    EXPECT_FALSE(near(pixel(image, s.at(0, 5)), editTravelTimesWidget::layerColour(2)));
}

TEST(LayerEditor, RefusedRangeChangesNothing)
{
    EditorSurvey s;
    // Receivers 5..8 of the left shot carry layer 2; layer 1 beyond them would
    // make layers decrease away from the shot.
    for (unsigned j = 5; j <= 8; ++j)
        s.layers(0)[j] = 2;
    // A copy, not a reference: comparing against the live list would compare it with itself.
    const auto before = s.layers(0);
    s.editor.layerSelChange(1);
    // Receivers 9 to 11 lie farther from the shot at -2 m than 5 to 8, so the sequence outward
    // would run 2, 2, 2, 2, 1, 1, 1.
    s.release(0, 9);
    s.release(0, 11);
    EXPECT_EQ(s.layers(0), before);
    // A refusal still finishes the selection, so the next click starts a new range instead of
    // extending the refused one.
    EXPECT_FALSE(s.editor.selecting);

    // Unassigning is always allowed.
    s.editor.layerSelChange(0);
    // Clearing 6 and 7 leaves 2, 0, 0, 2 on receivers 5 to 8. A gap inside a layer is accepted,
    // and the neighbours outside the range keep their value.
    s.release(0, 6);
    s.release(0, 7);
    EXPECT_EQ(s.layers(0)[6], 0);
    EXPECT_EQ(s.layers(0)[7], 0);
    EXPECT_EQ(s.layers(0)[5], 2);
}

TEST(LayerEditor, EarlyStopsNeverLeaveTheEditorSelecting)
{
    EditorSurvey s;
    s.editor.layerSelChange(2);
    s.release(1, 3);
    ASSERT_TRUE(s.editor.selecting);
    s.editor.setRefractionData(nullptr); // the record went away meanwhile
    // The click can still be aimed because pick positions remain available from the document after
    // the record is detached.
    s.release(1, 5);
    EXPECT_FALSE(s.editor.selecting);
    EXPECT_EQ(s.editor.cursor().shape(), Qt::CrossCursor);

    s.editor.setRefractionData(&s.record);
    // Only the record's list is emptied. The document keeps its times, so the picks still have
    // pixels to click on while the layer list has no entry for them.
    s.record.ttLayer[1].layer.clear(); // a shot without picks in the record
    s.release(1, 3);
    s.release(1, 5);
    // Only the state after the second click is fixed here; whether the first click opened a
    // selection is left open.
    EXPECT_FALSE(s.editor.selecting);
}

TEST(LayerEditor, ReadOnlyAndDisabledShotsIgnoreTheMouse)
{
    EditorSurvey s;
    s.editor.readOnly = true;
    s.editor.layerSelChange(2);
    s.release(0, 10);
    s.release(0, 12);
    EXPECT_FALSE(s.editor.selecting);
    for (std::int32_t l : s.layers(0))
        EXPECT_EQ(l, 0);

    s.editor.readOnly = false;
    s.editor.enableChanged(2, false);
    // The mouse goes exactly onto a pick of the disabled shot, the position most favourable to it,
    // and the hover must still settle elsewhere.
    s.hover(2, 20);
    EXPECT_NE(s.editor.hoverShot, 2u); // the nearest enabled pick wins instead
    // Visible and enabled are separate flags: showing shot 2 here does not enable it, which is why
    // the loop below calls enableChanged for it.
    s.editor.visibleChanged(2, true);
    s.editor.visibleChanged(1, false);
    s.hover(1, 20);
    EXPECT_NE(s.editor.hoverShot, 1u);

    // A range begun on a shot that is then hidden or disabled in the shot
    // list ends on the next click without touching that shot.
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        // Restores all flags the steps above and the previous pass have changed; without this the
        // second pass would start with shot 0 still hidden and the first click would not select
        // it.
        s.editor.visibleChanged(1, true);
        s.editor.enableChanged(2, true);
        s.editor.enableChanged(0, true);
        s.editor.visibleChanged(0, true);
        const auto before = s.layers(0);
        s.editor.layerSelChange(2);
        s.release(0, 10);
        ASSERT_TRUE(s.editor.selecting);
        // Confirms that the open range belongs to shot 0, the shot that is hidden or disabled
        // next. Otherwise the unchanged layers below would show nothing.
        ASSERT_EQ(s.editor.hoverShot, 0u);
        if (hide)
            s.editor.visibleChanged(0, false);
        else
            s.editor.enableChanged(0, false);
        // The closing click lands on shot 2, which is still visible and enabled, so the mouse
        // event itself is accepted and only the start of the range has become invalid.
        s.release(2, 12);
        EXPECT_FALSE(s.editor.selecting);
        EXPECT_EQ(s.layers(0), before);
    }

    // Growing the flag lists from a signal for an unknown shot.
    s.editor.visibleChanged(7, false);
    // Index 7 needs eight entries where there were three. The entries filled in between, such as
    // 5, default to visible, so an unknown shot does not hide others.
    ASSERT_EQ(s.editor.visibleShots.size(), 8u);
    EXPECT_TRUE(s.editor.visibleShots[5]);
}

// A hand-edited project may hold an infinite or NaN time: it is no pick, has
// no pixel and no line leads to it (an infinite time would otherwise draw a
// line from its neighbour up through the top of the plot).
TEST(LayerEditor, TimesThatAreNoNumbersAreNoPicks)
{
    EditorSurvey s;
    auto& times = s.doc.ttArray[0].ttMisurati;
    times[5] = std::numeric_limits<double>::infinity();
    times[9] = std::nan("");
    // The times were changed behind the editor's back, so it is painted again before positions are
    // asked for.
    s.paint();
    const QImage image = s.editor.grab().toImage();
    QPointF p;
    EXPECT_FALSE(s.editor.pickPixel(0, 5, p));
    EXPECT_FALSE(s.editor.pickPixel(0, 9, p));
    // Above every good pick, around the infinite one, the plot is empty.
    const QPointF a = s.at(0, 4), b = s.at(0, 6);
    // Widget y grows downward, so the larger time gives the smaller y: the scan runs from 1.1 *
    // maxTime near the top down to the latest good pick.
    const double top = s.editor.dataToWidget(0.0, 1.1 * s.editor.maxTime).y();
    const double highest = s.editor.dataToWidget(0.0, s.editor.maxTime).y();
    int drawn = 0;
    // The insets of 3 and 6 pixels keep the scan off what is drawn at its upper and lower limits.
    // Sideways it spans receivers 4 to 6, so a line from either neighbour towards the infinite
    // time would cross it.
    for (int y = static_cast<int>(top) + 3; y < static_cast<int>(highest) - 6; ++y)
        for (int x = static_cast<int>(a.x()) - 2; x <= static_cast<int>(b.x()) + 2; ++x)
            drawn += image.pixelColor(x, y).lightness() < 195 ? 1 : 0; // darker than the grid lines
    EXPECT_EQ(drawn, 0);
}

TEST(LayerEditor, NarrowWidgetOnlyWhite)
{
    EditorSurvey s;
    // Leaves only 5 pixels beyond the horizontal margin, too little for a plot. The widget must
    // then paint plain white.
    s.editor.resize(static_cast<int>(s.editor.horizontalMargin) + 5, 300);
    const QImage image = s.editor.grab().toImage();
    // Every seventh pixel in both directions is sampled, and the ASSERT stops at the first
    // coloured one instead of reporting hundreds.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

namespace {

// A record with GRM results of a flat refractor 5 m deep (two layers) or
// refractors 4 and 12 m deep (three layers).
struct ProfileSurvey {
    TomoDocument doc;
    refractionDataStructure record{&doc};

    // The steps depend on each other: the record is rebuilt from the filled document, then gets
    // the layers known from the model, and the GRM run works on those assignments. The results
    // stay in the record after the local processor is gone.
    explicit ProfileSurvey(bool threeLayers)
    {
        const ArrivalModel model = threeLayers ? threeLayerFlat(500.0, 1500.0, 4000.0, 4.0, 12.0)
                                               : twoLayerFlat(500.0, 2000.0, 5.0);
        // 48 geophones every 2 m cover x = 0 to 94, with a shot just beyond each end and three
        // inside the spread.
        fillDocument(doc, 48, 2.0, {-2.0, 23.0, 47.0, 71.0, 96.0}, model);
        record.rebuildFromDocument();
        assignTrueLayers(doc, record, model);
        GrmProcessor grm(&doc, &record);
        // An empty handler swallows the processor's warnings, so the run needs no user interface.
        grm.onWarning = [](const QString&) {};
        grm.run();
    }
};

// Paints into an image of its own. The plot is taken by non-const reference because painting
// updates its ranges, which the tests read afterwards.
QImage paintProfile(refractionPlot& plot, int w = 1000, int h = 700)
{
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the white background has to be set before
    // anything is compared with it.
    image.fill(Qt::white);
    QPainter p(&image);
    plot.paintToPainter(p, w, h);
    return image;
}

// Converts profile coordinates to a pixel with the plot's current ranges and scales, so call it
// after paintProfile on the same plot. Half of each margin lies left of and above the plot area. y
// is an elevation: yMin maps to the bottom edge and larger values go up, so a depth is passed as a
// negative number.
QPoint profilePixel(const refractionPlot& plot, double x, double y)
{
    const double left = plot.horizontalMargin / 2.0;
    const double top = plot.verticalMargin / 2.0;
    return QPoint(static_cast<int>(left + (x + plot.xOffset - plot.xMin) * plot.xScale),
                  static_cast<int>(top + plot.plotHeight - (y - plot.yMin) * plot.yScale));
}

// Replaces the contents of the plot with the profile series and the legend velocities; the
// velocity curves are not loaded. Turning autoYMin on leaves the lower bound to the painter.
void load(refractionPlot& plot, const GrmPlotSeries& series)
{
    plot.clearSeries();
    for (const PlotSeries& s : series.profile)
        plot.addSeries(s);
    plot.legendVelocities = series.legendVelocities;
    plot.autoYMin = true;
}

} // namespace

TEST(LayerEditor, PhantomsAndFunctionsOfARun)
{
    ProfileSurvey survey(true);
    editTravelTimesWidget view;
    view.setTomoDoc(&survey.doc);
    view.setRefractionData(&survey.record);
    view.readOnly = true;
    view.resize(900, 600);
    const auto& phantoms = survey.record.phnt_A;
    for (int k : {0, 1}) {
        view.mode = editTravelTimesWidget::Phantoms;
        view.currentLayer = k;
        QImage image = view.grab().toImage();
        const auto& a = phantoms[static_cast<std::size_t>(k)];
        int checked = 0;
        for (std::size_t i = 5; i < a.pos.size(); i += 9) {
            // Written as a negation so that NaN is skipped as well as zero and negative times.
            if (!(a.time[i] > 0.0))
                continue;
            // Each refractor in its own colour: blue for the first, wine red for the second.
            EXPECT_TRUE(near(pixel(image, view.dataToWidget(a.pos[i].x, a.time[i])),
                             editTravelTimesWidget::layerColour(k + 2)))
                << k << " " << i;
            ++checked;
        }
        // Keeps the loop from passing when nearly all points were skipped: at least three must
        // have been compared.
        EXPECT_GT(checked, 2);
    }

    view.mode = editTravelTimesWidget::Functions;
    view.currentLayer = 0;
    view.curveValues = survey.record.refractData.cData[0].tG;
    view.curvesPerXY = survey.record.refractData.cData[0].tGs;
    const QImage image = view.grab().toImage();
    const auto& pos = phantoms[0].pos;
    EXPECT_TRUE(near(pixel(image, view.dataToWidget(pos[20].x, view.curveValues[20])), Qt::black));
    // A function of another length draws nothing.
    view.curveValues.pop_back();
    const QImage none = view.grab().toImage();
    EXPECT_TRUE(near(pixel(none, view.dataToWidget(pos[20].x, survey.record.refractData.cData[0].tG[20])), Qt::white));
}

TEST(ProfilePlot, SeriesAndColoursOfTheResults)
{
    ProfileSurvey two(false);
    const GrmPlotSeries a = grmPlotSeries(two.record);
    ASSERT_EQ(a.velocity.size(), 2u);
    ASSERT_EQ(a.profile.size(), 2u);
    // Colours are plain 0xRRGGBB numbers, so 0x008000 is a mid green.
    EXPECT_EQ(a.velocity[0].color, 0x008000);
    EXPECT_EQ(a.velocity[1].color, 0x008080);
    EXPECT_EQ(a.profile[0].color, 0x000000);
    EXPECT_EQ(a.profile[1].color, 0x009900);
    for (const PlotSeries& s : a.velocity) {
        EXPECT_EQ(s.style, 0);
        EXPECT_EQ(s.width, 1);
        EXPECT_EQ(s.darkColor, 0x999999);
        EXPECT_EQ(s.x.size(), two.record.phnt_A[0].pos.size());
    }
    ASSERT_EQ(a.legendVelocities.size(), 2u);
    // The tolerance of 60 m/s is 3 % of the model's 2000 m/s.
    EXPECT_NEAR(a.legendVelocities[1], 2000.0, 60.0);

    ProfileSurvey three(true);
    const GrmPlotSeries b = grmPlotSeries(three.record);
    ASSERT_TRUE(b.secondRefractor);
    ASSERT_EQ(b.velocity.size(), 3u);
    ASSERT_EQ(b.profile.size(), 3u);
    EXPECT_EQ(b.velocity[2].color, 0x800000);
    EXPECT_EQ(b.profile[2].color, 0xAA0000);
    EXPECT_EQ(b.legendVelocities.size(), 3u);
}

// A velocity the GRM did not compute (v1 without a direct wave, v2 nowhere
// above v1) is not a number: its legend entry is a dash, the others keep
// value and unit.
TEST(ProfilePlot, LegendShowsADashForAVelocityNotComputed)
{
    struct Case {
        const char* name;
        bool v1Missing, v2Missing;
    };
    const Case cases[] = {{"v2", false, true}, {"v1", true, false}, {"both", true, true}};
    const QString dash(QChar(0x2013));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileSurvey survey(false);
        auto& data = survey.record.refractData;
        if (c.v1Missing)
            data.v1 = std::nan("");
        // v2 is a list of values, and it counts as not computed only when none of them is usable,
        // so all are overwritten.
        if (c.v2Missing)
            for (double& v : data.v2)
                v = std::nan("");
        refractionPlot plot;
        load(plot, grmPlotSeries(survey.record));
        const std::vector<QString> texts = plot.legendTexts();
        ASSERT_EQ(texts.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            // Legend entry 0 belongs to v1 and entry 1 to v2.
            const bool missing = i == 0 ? c.v1Missing : c.v2Missing;
            if (missing)
                EXPECT_EQ(texts[i], dash) << texts[i].toStdString();
            else
                EXPECT_TRUE(texts[i].endsWith(QStringLiteral(" m/s")) && texts[i][0].isDigit())
                    << texts[i].toStdString();
        }
    }
}

TEST(ProfilePlot, BandsWhereTheLayersAre)
{
    struct Case {
        bool three;
        std::vector<std::pair<double, QColor>> samples; // depth below ground, expected colour
    };
    // Samples lie well inside each layer. With the refractor at 5 m, depth 2.5 is above it and 7
    // below; with refractors at 4 and 12 m, depths 2, 8 and 15 hit the three layers.
    const Case cases[] = {
        {false, {{2.5, refractionPlot::layerColour(0)}, {7.0, refractionPlot::layerColour(1)}}},
        {true,
         {{2.0, refractionPlot::layerColour(0)}, {8.0, refractionPlot::layerColour(1)},
          {15.0, refractionPlot::layerColour(2)}}},
    };
    for (const Case& c : cases) {
        ProfileSurvey survey(c.three);
        refractionPlot plot;
        load(plot, grmPlotSeries(survey.record));
        const QImage image = paintProfile(plot);
        for (const auto& [depth, colour] : c.samples) {
            for (double x : {30.0, 50.0, 66.0}) {
                // Geophones stand at even metres, so the offset of 0.7 samples between two of
                // them, for example at 30.7 between 30 and 32.
                const QPoint p = profilePixel(plot, x + 0.7, -depth);
                // Compared exactly, without the tolerance of near(): the bands must be filled with
                // the pure layer colour.
                EXPECT_EQ(image.pixelColor(p), colour) << "three " << c.three << " depth " << depth << " x " << x;
            }
        }
    }
}

TEST(ProfilePlot, MissingDepthLeavesAGap)
{
    ProfileSurvey survey(false);
    auto& z = survey.record.refractData.cData[0].z;
    const auto& pos = survey.record.phnt_A[0].pos;
    // Five neighbouring points lose their depth. Four become NaN and the middle one -1, because a
    // negative depth has to count as missing too.
    for (std::size_t i = 20; i <= 24; ++i)
        z[i] = i == 22 ? -1.0 : std::nan("");
    const GrmPlotSeries series = grmPlotSeries(survey.record);
    EXPECT_TRUE(std::isnan(series.profile[0].y[22]));
    EXPECT_TRUE(std::isnan(series.profile[1].y[21]));
    refractionPlot plot;
    load(plot, series);
    const QImage image = paintProfile(plot);
    // Index 22 is the centre of the gap, with two missing points on either side, so bands ending
    // at the last good points stay clear of this column.
    const double xGap = pos[22].x;
    for (double depth : {1.5, 2.5, 3.5, 7.0})
        EXPECT_NE(image.pixelColor(profilePixel(plot, xGap, -depth)), refractionPlot::layerColour(0)) << depth;
    EXPECT_NE(image.pixelColor(profilePixel(plot, xGap, -7.0)), refractionPlot::layerColour(1));
    // Counter-check at an untouched point: the band is still drawn there, so the gap is not just
    // an empty plot.
    EXPECT_EQ(image.pixelColor(profilePixel(plot, pos[10].x + 0.7, -2.5)), refractionPlot::layerColour(0));
}

TEST(ProfilePlot, RangeStableOverRepeatedPaints)
{
    ProfileSurvey survey(false);
    refractionPlot plot;
    load(plot, grmPlotSeries(survey.record));
    for (bool automatic : {true, false}) {
        plot.autoYMin = automatic;
        // Set once, before the first paint. Painting writes the widened bound back to yMin, so the
        // repeated paints below would show it if the margin were added again each time.
        if (!automatic)
            plot.yMin = -20.0;
        paintProfile(plot);
        const double lo = plot.yMin;
        const double hi = plot.yMax;
        for (int i = 0; i < 4; ++i) {
            paintProfile(plot);
            EXPECT_DOUBLE_EQ(plot.yMin, lo) << automatic;
            EXPECT_DOUBLE_EQ(plot.yMax, hi) << automatic;
        }
    }
    // The owner's bound: 10 % of the span and four units below it.
    EXPECT_NEAR(plot.yMin, -20.0 - 0.1 * (0.0 + 20.0) - 4.0, 1e-9);
}

TEST(ProfilePlot, EmptyPlotPaintsFrameOnly)
{
    refractionPlot plot;
    plot.title = "Refraction Profile";
    const QImage image = paintProfile(plot, 600, 400);
    EXPECT_FALSE(plot.hasData());
    // The centre of the 600 by 400 image lies inside the frame, where an empty plot leaves the
    // background.
    EXPECT_EQ(image.pixelColor(300, 200), QColor(Qt::white));
}

TEST(ProfilePlot, BoreholesExtendTheDepthRange)
{
    ProfileSurvey survey(false);
    refractionPlot plot;
    load(plot, grmPlotSeries(survey.record));
    paintProfile(plot);
    const double without = plot.yMin;
    std::vector<Borehole> holes(2);
    holes[0].id = "BH1";
    holes[0].x = 40.0;
    holes[0].totalDepth = 30.0;
    holes[1].id = "hidden";
    holes[1].x = 60.0;
    holes[1].totalDepth = 80.0;
    // The invisible hole is the deeper one on purpose: if it counted, the lower bound would be -80
    // - 8 - 4 = -92 instead of -37.
    holes[1].visible = false;
    plot.boreholes = &holes;
    plot.showBoreholes = true;
    paintProfile(plot);
    // From the collar at 0 down to 30 m: 10 % margin and 4 units below.
    EXPECT_NEAR(plot.yMin, -30.0 - 3.0 - 4.0, 1e-6);
    // Above the collar only the 10 % margin is added, 3 for a span of 30, without the extra four
    // units.
    EXPECT_NEAR(plot.yMax, 3.0, 1e-6);
    EXPECT_LT(plot.yMin, without);
    plot.showBoreholes = false;
    paintProfile(plot);
    // Switching the overlay off is enough to return to the earlier range, although the borehole
    // list is still attached.
    EXPECT_DOUBLE_EQ(plot.yMin, without);
}

namespace {

// Counts pixels that match the colour within the tolerance of near(). The area is clipped to the
// image first, so callers may pass a rectangle that runs over the edge; one wholly outside gives
// 0.
long countColour(const QImage& image, const QRect& area, QColor colour)
{
    long n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += near(image.pixelColor(x, y), colour);
    return n;
}

} // namespace

TEST(ProfilePlot, BoreholesDrawnWithStrataLogsAndLegend)
{
    ProfileSurvey survey(false);
    const std::vector<Borehole> holes = colouredBorehole();
    for (bool enlarge : {false, true}) {
        refractionPlot plot;
        load(plot, grmPlotSeries(survey.record));
        plot.boreholes = &holes;
        plot.showBoreholes = true;
        plot.enlarge = enlarge;
        const QImage image = paintProfile(plot, 1000, 800);
        // The column shows the strata in their own colours at their depths.
        EXPECT_TRUE(near(image.pixelColor(profilePixel(plot, 40.0, -1.5)), QColor(255, 255, 0))) << enlarge;
        EXPECT_TRUE(near(image.pixelColor(profilePixel(plot, 40.0, -8.0)), QColor(255, 0, 255))) << enlarge;
        // The line log runs to the right of the column.
        const QPoint collar = profilePixel(plot, 40.0, 0.0);
        const QPoint bottom = profilePixel(plot, 40.0, -12.0);
        // Starts 3 pixels right of the hole's axis and reaches from the collar to 12 m depth. A
        // thin line covers few pixels, hence the low threshold of 20.
        EXPECT_GT(countColour(image, QRect(collar.x() + 3, collar.y(), 120, bottom.y() - collar.y()), QColor(0, 0, 255)),
                  20)
            << enlarge;
        // Below the plot: the velocity swatches and the borehole legend with
        // both strata and the log.
        const int legendTop = static_cast<int>(plot.verticalMargin / 2.0 + plot.plotHeight) + 1;
        const QRect legend(0, legendTop, image.width(), image.height() - legendTop);
        EXPECT_GT(countColour(image, legend, QColor(0x00, 0x80, 0x00)), 100) << enlarge;
        EXPECT_GT(countColour(image, legend, QColor(255, 255, 0)), 100) << enlarge;
        EXPECT_GT(countColour(image, legend, QColor(255, 0, 255)), 100) << enlarge;
        EXPECT_GT(countColour(image, legend, QColor(0, 0, 255)), 50) << enlarge;
        // 36 units times the scale is the height of the velocity legend alone, as the plot without
        // overlay shows below; the borehole rows must add to it.
        EXPECT_GT(plot.legendHeight(static_cast<int>(plot.plotWidth)),
                  static_cast<int>(std::lround(36 * plot.scale)));
    }

    // With the overlay off neither the column nor its legend is drawn.
    refractionPlot plain;
    load(plain, grmPlotSeries(survey.record));
    // The list is attached but showBoreholes keeps its default, so the flag alone decides whether
    // anything is drawn.
    plain.boreholes = &holes;
    const QImage image = paintProfile(plain, 1000, 800);
    EXPECT_EQ(countColour(image, image.rect(), QColor(255, 0, 255)), 0);
    EXPECT_EQ(plain.legendHeight(900), 36);
}

TEST(ProfilePlot, BoreholeLegendLaidOutForThePlotWidth)
{
    // Six strata of six colours: every legend row fits below a narrow plot.
    ProfileSurvey survey(false);
    std::vector<Borehole> holes = colouredBorehole();
    const QColor colours[] = {QColor(255, 255, 0), QColor(255, 0, 255), QColor(255, 128, 0),
                              QColor(0, 255, 255),  QColor(128, 0, 255), QColor(255, 0, 0)};
    holes[0].layers.clear();
    for (int i = 0; i < 6; ++i) {
        BoreholeStratLayer l;
        // Layers join without gaps: 0 to 2 m, 2 to 4 m and so on down to 12 m.
        l.top = 2.0 * i;
        l.base = 2.0 * i + 2.0;
        l.description = "Stratum with a long name " + std::to_string(i);
        l.red = colours[i].red(), l.green = colours[i].green(), l.blue = colours[i].blue();
        holes[0].layers.push_back(l);
    }
    // The narrower the plot, the fewer long names fit side by side and the more rows the legend
    // needs. A row pushed past the lower image edge would lose its swatch, and its colour would
    // miss the count below.
    for (int width : {420, 700, 1000}) {
        refractionPlot plot;
        load(plot, grmPlotSeries(survey.record));
        plot.boreholes = &holes;
        plot.showBoreholes = true;
        const QImage image = paintProfile(plot, width, 900);
        const int legendTop = static_cast<int>(plot.verticalMargin / 2.0 + plot.plotHeight) + 1;
        const QRect legend(0, legendTop, image.width(), image.height() - legendTop);
        for (const QColor& c : colours)
            EXPECT_GT(countColour(image, legend, c), 40) << width << " " << c.name().toStdString();
    }
}
