// Spreads and per-shot records from trace sets, the index report, the
// topography points and the grid built on them, from the grid dialog's
// values and from a project's stored cells.
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <QFile>
#include <QTemporaryDir>

#include "Splines.h"
#include "grid.h"
#include "grid_setup.h"
#include "logger.h"
#include "starting_model.h"

namespace {

// Builds one shot record with one trace per receiver, in the order given, all sharing the source
// at (sourceX, 0.5). An empty receiver list gives a set without traces. The trigger default of -1
// appears as "none" in the consistency report.
TraceSet traceSet(const std::vector<Point2D>& receivers, double sourceX, int trigger = -1)
{
    TraceSet set;
    for (const Point2D& r : receivers) {
        Trace t;
        t.waveType = 3;
        t.receiverX = r.x;
        t.receiverZ = r.z;
        t.sourceX = sourceX;
        t.sourceZ = 0.5;
        set.traces.push_back(t);
    }
    set.trigger_channel_index = trigger;
    return set;
}

// Gives each test a new document with a file logger in its own temporary directory. The document
// receives only the raw logger pointer; the fixture keeps ownership.
class GeometrySetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        logPath = dir.filePath("quovera.log").toStdString();
        logger = std::make_unique<Logger>(logPath);
        doc.reset(logger.get());
    }
    // Rereads the whole file on each call, so a test can look at the log again after another step.
    // A file that cannot be opened yields an empty array, which makes positive contains() checks
    // fail but lets negative ones pass.
    QByteArray log() const
    {
        QFile f(QString::fromStdString(logPath));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Geophones at 0, 2, 2, 4 in one spread and one shot at -3.
    void smallSurvey()
    {
        // The two geophones at x = 2 have different elevations, 11 and 99. The topography keeps
        // one point per x, and the tests expect the first one, 11.
        doc.goephonesStringSet = {{{0, 10}, {2, 11}, {2, 99}, {4, 12}}};
        TravelTime tt;
        tt.indexStesa = 0;
        tt.traceSetID = -1;
        tt.shotPos2d = {-3, 9};
        tt.ttMisurati.assign(4, 0.0);
        tt.ttCalcolati.assign(4, 0.0);
        doc.ttArray.push_back(tt);
    }

    // The order of these members matters: they are destroyed in reverse, so the document goes
    // first, then the logger it points to, then the directory holding the log file.
    QTemporaryDir dir;
    std::string logPath;
    std::unique_ptr<Logger> logger;
    TomoDocument doc;
};

// Trace sets share a spread when both coordinates of all their receivers agree, while every trace
// set still gets its own travel time and attenuation record at its own index.
TEST_F(GeometrySetup, TraceSetsShareSpreadsWithTheSameReceiverPositions)
{
    const std::vector<Point2D> line = {{0, 0}, {2, 0}, {4, 0}};
    doc.traceSets.push_back(traceSet(line, -2));
    doc.traceSets.push_back(traceSet(line, 6));
    // The x values match the first line but two elevations differ, so a comparison by x alone
    // would wrongly put these shots on spread 0.
    const std::vector<Point2D> raised = {{0, 1}, {2, 0}, {4, 1}};
    doc.traceSets.push_back(traceSet(raised, 2));           // same x, other elevations
    doc.traceSets.push_back(traceSet({{0, 0}, {2, 0}}, 1)); // one receiver fewer
    // A set without traces is not skipped. It takes an empty spread and an empty record, which
    // keeps record i tied to trace set i for the sets after it.
    doc.traceSets.push_back(TraceSet());                     // no traces
    doc.traceSets.push_back(traceSet(raised, 3));
    ASSERT_TRUE(doc.initGeometryFromTraceSets());

    ASSERT_EQ(doc.goephonesStringSet.size(), 4u);
    EXPECT_EQ(doc.goephonesStringSet[0], line);
    EXPECT_EQ(doc.goephonesStringSet[1], raised) << "the elevations of the receivers are kept";
    EXPECT_TRUE(doc.goephonesStringSet[3].empty());
    ASSERT_EQ(doc.ttArray.size(), 6u);
    ASSERT_EQ(doc.att_array.size(), 6u);
    // Spread numbers are given in order of first appearance. The last set repeats the raised line
    // and so returns to spread 1 instead of opening a fifth one.
    const int spreads[] = {0, 0, 1, 2, 3, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(doc.ttArray[i].indexStesa, spreads[i]);
        EXPECT_EQ(doc.ttArray[i].traceSetID, i);
        EXPECT_EQ(doc.att_array[i].indexStesa, spreads[i]);
        EXPECT_EQ(doc.att_array[i].traceSetID, i);
        EXPECT_EQ(doc.att_array[i].shotPos2d, doc.ttArray[i].shotPos2d);
        EXPECT_EQ(doc.ttArray[i].ttMisurati.size(), doc.traceSets[i].traces.size());
        EXPECT_EQ(doc.ttArray[i].ttCalcolati, doc.ttArray[i].ttMisurati);
        EXPECT_EQ(doc.att_array[i].measured_amplitude,
                  std::vector<double>(doc.traceSets[i].traces.size(), pickstate::NoPick));
    }
    // The shot position comes from the source of the traces, hence the 0.5 set by traceSet().
    // Without traces there is no source to read, and the shot stays at the origin.
    EXPECT_EQ(doc.ttArray[1].shotPos2d, (Point2D{6, 0.5}));
    EXPECT_EQ(doc.ttArray[4].shotPos2d, (Point2D{0, 0}));
    std::string report;
    EXPECT_TRUE(doc.checkIndexConsistency(&report)) << report;
    EXPECT_TRUE(report.empty());
}

TEST_F(GeometrySetup, ConsistencyReportListsEveryFailedCheck)
{
    doc.goephonesStringSet = {{{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}};
    doc.traceSets = {traceSet({{0, 0}, {1, 0}}, 0, 0), traceSet({{0, 0}, {1, 0}}, 1, -1),
                     traceSet({{0, 0}}, 2)};
    auto shot = [](int spread, int set, std::size_t n) {
        TravelTime tt;
        tt.indexStesa = spread;
        tt.traceSetID = set;
        tt.ttMisurati.assign(n, 0.0);
        tt.ttCalcolati.assign(n, 0.0);
        return tt;
    };
    // Shot 0 is consistent. Shot 1 gets wrong attenuation sizes below, shot 2 names a trace set
    // beyond the three, shot 3 has two times for one trace, and shot 4 has neither a valid trace
    // set nor a valid spread.
    doc.ttArray = {shot(1, 0, 2), shot(1, 1, 2), shot(0, 5, 2), shot(0, 2, 2), shot(7, -1, 2)};
    // Two attenuation records for five shots: the missing ones for shots 2 to 4 are not reported,
    // just the sizes of those that exist.
    doc.att_array.resize(2);
    doc.att_array[0].measured_amplitude.assign(2, pickstate::NoPick);
    doc.att_array[0].computed_attenuation.assign(2, 0.0);
    doc.att_array[1].measured_amplitude.assign(3, pickstate::NoPick);
    doc.att_array[1].computed_attenuation.assign(1, 0.0);
    std::string report;
    EXPECT_FALSE(doc.checkIndexConsistency(&report));
    // The whole text is compared, so the order counts too: findings shot by shot, then the trigger
    // check per spread. Shots 0 and 1 share spread 1 with triggers 0 and -1, listed in ascending
    // order as "none 0".
    EXPECT_EQ(report,
              "[CONSISTENCY] TT=1 mismatch in Attenuation(measured) vs TravelTime: 3 vs 2\n"
              "[CONSISTENCY] TT=1 mismatch in Attenuation(computed) vs TravelTime: 1 vs 2\n"
              "[CONSISTENCY] TT=2 invalid TraceSet index=5\n"
              "[CONSISTENCY] TT=3 mismatch in TravelTime vs TraceSet: 2 vs 1\n"
              "[CONSISTENCY] TT=4 invalid TraceSet index=-1\n"
              "[CONSISTENCY] TT=4 invalid GeophoneSet index=7\n"
              "[CONSISTENCY] Stesa 1 has shots with different triggers: none 0 \n");
    EXPECT_TRUE(log().contains("[CONSISTENCY] Rilevate incoerenze indici. Dettagli seguenti:"));
}

TEST_F(GeometrySetup, TopographyOffsetAndSuggestedCellFromGeometry)
{
    smallSurvey();
    // The shot at -3 and the last geophone at 4 span 7 m, and the returned length is 2 m more than
    // that span.
    EXPECT_EQ(doc.prepareGridGeometry(), 9.0);
    EXPECT_EQ(doc.elevationX, (std::vector<double>{-3, 0, 2, 4}));
    EXPECT_EQ(doc.elevationZ, (std::vector<double>{9, 10, 11, 12}));
    // The offset moves the leftmost position, here the shot at -3, to x = 1 on the grid. Positions
    // on the line and on the grid differ by this value throughout.
    EXPECT_EQ(doc.xOffset, 4.0);
    ASSERT_EQ(doc.suggestedCellSizes.size(), 1u);
    // A quarter of the smallest spacing, 2 / 4 = 0.5. The two geophones at the same x do not count
    // as a spacing of zero.
    EXPECT_EQ(doc.suggestedCellSizes[0], 0.5);
    EXPECT_TRUE(log().contains("Minima spaziatura : 2.000000"));

    // The arguments are columns, rows, cell side and nodes per side. Three nodes on a 1 m side lie
    // 0.5 m apart, so surface node 8 is at x = 4.
    ASSERT_TRUE(doc.initGrid(9, 3, 1.0, 3));
    // prepareGridGeometry() left the topography in line coordinates; initGrid() adds the offset of
    // 4 to each x. A caller that runs initGrid() again must prepare the geometry first.
    EXPECT_EQ(doc.elevationX, (std::vector<double>{1, 4, 6, 8}));
    ASSERT_NE(doc.g, nullptr);
    ASSERT_NE(doc.spEl, nullptr);
    EXPECT_EQ(doc.g->col, 9);
    EXPECT_EQ(doc.g->righe, 3);
    // The surface nodes follow the topography again after the rows were built.
    EXPECT_DOUBLE_EQ(doc.g->nodeElevations[8], 10.0);  // x = 4 (line x = 0)
    EXPECT_TRUE(doc.positionsInsideGrid(nullptr));

    doc.clearGrid();
    EXPECT_EQ(doc.g, nullptr);
    EXPECT_EQ(doc.spEl, nullptr);
    EXPECT_TRUE(doc.elevationX.empty());
    EXPECT_TRUE(doc.elevationZ.empty());

    // The same geometry through the spline builder alone.
    doc.buildElevationSpline();
    // The builder starts from the geophones and shots, since clearGrid() emptied the topography,
    // and delivers it already shifted by the offset.
    EXPECT_EQ(doc.elevationX, (std::vector<double>{1, 4, 6, 8}));
    ASSERT_NE(doc.spEl, nullptr);
    // x = 5 lies halfway between the points (4, 10) and (6, 11), and the expected value is the
    // straight-line one.
    EXPECT_DOUBLE_EQ((*doc.spEl)(5.0), 10.5);
    EXPECT_TRUE(log().contains("Elevation size 4"));
}

TEST_F(GeometrySetup, GeophonesOutsideTheGridAreRejected)
{
    smallSurvey();
    // int(9 / 5) gives one column, so the grid covers 0 to 5 m, which is -4 to 1 m on the line
    // once the offset of 4 is taken off.
    const double length = doc.prepareGridGeometry(); // 9 m
    // Cells of 5 m: one column covers only 5 of the 8 m between shot and last geophone.
    EXPECT_FALSE(doc.initGrid(int(length / 5.0), 2, 5.0, 2));
    EXPECT_EQ(doc.g, nullptr);
    const QByteArray text = log();
    // The message gives line coordinates, not grid ones, and counts geophones from 1 but spreads
    // from 0.
    EXPECT_TRUE(text.contains("Geophone 4 of spread 0 at x = 4.000 m lies outside the grid (-4.000 to 1.000 m"))
        << text.toStdString();
    // The shot at -3 lies within -4 to 1 m and must not be blamed. The check above on the same
    // text proves that the log was readable, without which this one would pass for nothing.
    EXPECT_FALSE(text.contains("Shot 1 at")) << text.toStdString();
    EXPECT_FALSE(doc.isGridInitialized("TomoDocument::backup_tomography_model"));
    EXPECT_TRUE(log().contains("TomoDocument::backup_tomography_model called but grid (g) is not initialized."));

    // Sizes the grid cannot have are refused the same way.
    doc.clearGrid();
    doc.prepareGridGeometry();
    // One node per side is too few, because a cell side needs a node at each of its two corners.
    // The geometry is prepared again first, so that the node count is the one thing wrong here.
    EXPECT_FALSE(doc.initGrid(9, 2, 1.0, 1));
    EXPECT_EQ(doc.g, nullptr);

    // A document without geophones, shots or a logger must refuse quietly, also when no caller
    // name is given for the message.
    TomoDocument empty;
    EXPECT_FALSE(empty.initGrid(4, 2, 1.0, 2));
    EXPECT_FALSE(empty.isGridInitialized(nullptr));
}

// Only a spacing gives a suggested cell side: no spacing, or one that rounds to
// nothing, appends none and the earlier suggestions stay.
TEST_F(GeometrySetup, SuggestedCellSideOnlyFromARealSpacing)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Point2D>> spreads;
        std::vector<double> appended;
    };
    // The quarter spacing is rounded to whole centimetres: 0.03 / 4 = 0.0075 becomes 0.01, while
    // 0.01 / 4 = 0.0025 becomes 0 and is dropped. Spacing is measured within a spread, so single
    // geophones at 0 and 3 in two spreads give none.
    const Case cases[] = {
        {"two geophones 2 m apart", {{{0, 0}, {2, 0}}}, {0.5}},
        {"one geophone", {{{5, 0}}}, {}},
        {"geophones all at one x", {{{5, 0}, {5, 1}, {5, 2}}}, {}},
        {"one geophone in each spread", {{{0, 0}}, {{3, 0}}}, {}},
        {"spacing of 1 cm", {{{0, 0}, {0.01, 0}}}, {}},
        {"spacing of 3 cm", {{{0, 0}, {0.03, 0}}}, {0.01}},
    };
    for (const Case& c : cases) {
        TomoDocument d;
        // The earlier entry shows that a new suggestion is appended behind the existing ones and
        // that a case without a spacing leaves them alone.
        d.suggestedCellSizes = {1.25};
        d.goephonesStringSet = c.spreads;
        testing::internal::CaptureStdout();
        d.prepareGridGeometry();
        testing::internal::GetCapturedStdout();
        std::vector<double> expected = {1.25};
        expected.insert(expected.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(d.suggestedCellSizes, expected) << c.name;
    }
}

TEST_F(GeometrySetup, SingleGeophoneHasNoGeometry)
{
    // A document without any geophones passes this test; what fails it below is a spread list
    // holding nothing but a single geophone.
    EXPECT_TRUE(doc.geophonesHaveGeometry());
    doc.goephonesStringSet = {{{5, 0}}};
    // The positions span 0 m, which leaves just the 2 m added to the span.
    EXPECT_EQ(doc.prepareGridGeometry(), 2.0);
    EXPECT_TRUE(doc.suggestedCellSizes.empty()) << "no spacing, no suggestion";
    EXPECT_FALSE(doc.geophonesHaveGeometry());
    // A one-point topography is flat: the grid still builds.
    EXPECT_TRUE(doc.initGrid(2, 1, 1.0, 2));
    // One spread with two different positions is enough, even beside a spread that has a single
    // geophone.
    doc.goephonesStringSet = {{{5, 0}}, {{5, 0}, {7, 0}}};
    EXPECT_TRUE(doc.geophonesHaveGeometry());
}

TEST_F(GeometrySetup, InfoDensityAndBottomLineFollowTheGrid)
{
    doc.resizeInfoDensity(); // no grid: logged, nothing else
    EXPECT_TRUE(log().contains("TomoDocument::resizeInfoDensity called but grid (g) is not initialized."));

    doc.goephonesStringSet = {{{0, 0}, {1, 0}, {2, 0}}};
    const double length = doc.prepareGridGeometry(); // 4 m
    // int(4 / 2) columns by 3 rows give 6 cells numbered row by row, so cells 0 and 1 form row 0,
    // 2 and 3 row 1, and 4 and 5 row 2.
    ASSERT_TRUE(doc.initGrid(int(length / 2.0), 3, 2.0, 2));
    ASSERT_EQ(doc.g->cells.size(), 6u);
    // Two values short of the cell count. Resizing keeps the four that exist and fills the rest
    // with -1, the mark for coverage not computed.
    doc.info_density = {1, 2, 3, 4};
    doc.resizeInfoDensity();
    EXPECT_EQ(doc.info_density, (std::vector<double>{1, 2, 3, 4, -1, -1}));

    // Only row 0 drawn: no bottom point, no line.
    for (std::size_t i = 2; i < doc.g->cells.size(); ++i)
        doc.g->cells[i].to_be_draw = false;
    doc.buildBottomSpline();
    EXPECT_EQ(doc.bottomSpline, nullptr);

    // Row 1 drawn in both columns: the line runs through those cell centres.
    doc.g->cells[2].to_be_draw = doc.g->cells[3].to_be_draw = true;
    doc.buildBottomSpline();
    ASSERT_NE(doc.bottomSpline, nullptr);
    EXPECT_EQ(doc.bottomSpline->numPoints(), 2u);
    // The first column's centre is at 1 m on the grid; the line is stored in line coordinates, so
    // the offset is taken off again.
    EXPECT_DOUBLE_EQ(doc.bottomSpline->xNode(0), 1.0 - doc.xOffset);
    // Row 1 reaches from 2 to 4 m below flat ground, so its centre is at depth 3, counted positive
    // downwards.
    EXPECT_DOUBLE_EQ(doc.bottomSpline->yNode(0), 3.0);
}

TEST_F(GeometrySetup, BuildsTheRuleCountsOnceShiftedTopographyAndTheStartingModel)
{
    smallSurvey();
    // The four values are top depth, velocity there, bottom depth and velocity there; between the
    // two depths the velocity changes linearly.
    doc.speedLayers.push_back({0.0, 300.0, 5.0, 900.0});
    doc.suggestedCellSizes = {3.0, 4.0};
    // 9 / 0.5 = 18 columns; 2.25 / 0.5 = 4.5 rows, taken to 5.
    ASSERT_TRUE(buildGridOnGeometry(doc, {0.5, 2.25, 4}));
    // Built twice: the second build starts again from the positions, it does
    // not shift the topography a second time.
    ASSERT_TRUE(buildGridOnGeometry(doc, {0.5, 2.25, 4}));
    ASSERT_NE(doc.g, nullptr);
    EXPECT_EQ(doc.g->col, 18);
    EXPECT_EQ(doc.g->righe, 5);
    EXPECT_EQ(doc.g->nV, 4);
    EXPECT_DOUBLE_EQ(doc.g->aLato, 0.5);
    // The line positions -3, 0, 2, 4 plus the offset of 4. A second shift would have given 5, 8,
    // 10, 12.
    EXPECT_EQ(doc.elevationX, (std::vector<double>{1, 4, 6, 8}));
    EXPECT_DOUBLE_EQ(doc.xOffset, 4.0);
    ASSERT_EQ(doc.speedLayers.size(), 1u) << "the starting model stays with the new grid";
    // The first cell of row 4 has its top at 4 * 0.5 = 2 m, so its velocity is 300 + 600 * 2 / 5 =
    // 540 m/s.
    EXPECT_NEAR(1.0 / doc.g->cells[std::size_t(4 * doc.g->col)].slowness, 300.0 + 600.0 * 2.0 / 5.0, 1e-6);
    EXPECT_EQ(doc.suggestedCellSizes, (std::vector<double>{0.5})) << "only the suggestion for this geometry";
    const QByteArray text = log();
    EXPECT_TRUE(text.contains("Generating the grid ... COMPLETED"));
    // The number after "geophones=" counts spreads: this survey has one spread, and its four
    // geophones appear in the size entry.
    EXPECT_TRUE(text.contains("[grid] post-grid: numTraceSets=0 numTravelTimes=1 geophones=1"));
    EXPECT_TRUE(text.contains("[grid] geophone[0] size=4"));
}

// The starting model accepted before there is a grid, or laid on the grid
// being replaced, is what the new grid's cells take; without one they take
// the default model.
TEST_F(GeometrySetup, ANewGridTakesTheStartingModelOfTheDocument)
{
    // Constant 500 m/s down to 2 m, then 1700 rising by 100 m/s per metre to 2100 at 6 m. The jump
    // at 2 m shows which layer a row starting exactly there takes.
    const std::vector<speedLayer> layers = {{0, 500, 2, 500}, {2, 1700, 6, 2100}};
    // Each entry prepares the document after it was reset. The steps return void because the
    // ASSERT macros need it, and a failed ASSERT ends just that step, not the test.
    const struct {
        const char* what;
        std::function<void()> before;
        std::vector<speedLayer> kept;
    } cases[] = {
        {"layers stored without a grid",
         [&] {
             std::string error;
             ASSERT_TRUE(startingmodel::apply(doc, layers, &error)) << error;
             ASSERT_EQ(doc.g, nullptr);
         },
         layers},
        {"layers laid on an earlier grid",
         [&] {
             ASSERT_TRUE(buildGridOnGeometry(doc, {0.5, 2.0, 4}));
             std::string error;
             ASSERT_TRUE(startingmodel::apply(doc, layers, &error)) << error;
         },
         layers},
        {"no usable layer", [&] { doc.speedLayers = {{3, 500, 1, 900}}; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset drops the grid and layers of the previous case, so that each case starts from
        // the survey alone.
        doc.reset(logger.get());
        smallSurvey();
        c.before();
        ASSERT_TRUE(buildGridOnGeometry(doc, {0.25, 4.0, 4}));
        const Grid& g = *doc.g;
        ASSERT_EQ(g.righe, 16);
        EXPECT_EQ(doc.speedLayers, c.kept);
        // With 0.25 m cells row 3 starts at 0.75 m in the upper layer, row 8 exactly at the 2 m
        // boundary, where the lower layer applies, and row 15 at 3.75 m, where 1875 m/s is
        // expected.
        for (int row : {0, 3, 8, 12, 15}) {
            const double depth = row * 0.25;
            const double expected = c.kept.empty() ? Grid::defaultModelVelocity(depth)
                                    : depth < 2.0  ? 500.0
                                                   : 1700.0 + 100.0 * (depth - 2.0);
            for (int column : {0, g.col - 1})
                EXPECT_NEAR(1.0 / g.cells[std::size_t(row * g.col + column)].slowness, expected, 1e-6)
                    << "row " << row << ", column " << column;
        }
    }
}

TEST_F(GeometrySetup, ABuildWithoutCellsLeavesNoGrid)
{
    smallSurvey();
    ASSERT_TRUE(buildGridOnGeometry(doc, {0.5, 2.0, 4}));
    // Added after the first build, so the check below shows that a failed build also drops the
    // layers, whereas a successful one keeps them.
    doc.speedLayers.push_back({0.0, 300.0, 5.0, 900.0});
    // A cell side longer than the line gives no column: the old grid is gone too.
    EXPECT_FALSE(buildGridOnGeometry(doc, {10.0, 20.0, 4}));
    EXPECT_EQ(doc.g, nullptr);
    EXPECT_EQ(doc.spEl, nullptr);
    EXPECT_TRUE(doc.elevationX.empty());
    EXPECT_TRUE(doc.speedLayers.empty());
    EXPECT_TRUE(log().contains("ERROR : Error in generating the grid!"));
}

TEST_F(GeometrySetup, ANewGridForgetsTheInversionResultOfTheOldOne)
{
    // Built or not, the new grid is not the model the rays and computed
    // values were traced through.
    for (const GridChoice choice : {GridChoice{0.5, 2.0, 4}, GridChoice{10.0, 20.0, 4}}) {
        SCOPED_TRACE(choice.cellSide);
        // smallSurvey() appends its shot, so without clearing the second round would have two.
        doc.ttArray.clear();
        doc.att_array.clear();
        smallSurvey();
        ASSERT_TRUE(buildGridOnGeometry(doc, {1.0, 3.0, 4}));
        doc.has_tomographic_info = doc.has_tomographic_attenuation = true;
        doc.rays = {{0, 1, 2}};
        doc.ttArray[0].ttCalcolati.assign(4, 0.03);
        signal_decay decay(4, nullptr);
        decay.computed_attenuation.assign(4, 2.0);
        doc.att_array = {decay};
        doc.info_density.assign(std::size_t(doc.g->cellCount()), 5.0);
        doc.ttArray[0].ttMisurati = {0.01, 0.02, 0.0, 0.04};
        doc.RMSE_tomography = 5.6;
        doc.RMSE_attenuation = 12.0;
        const std::vector<double> measured = doc.ttArray[0].ttMisurati;

        // The return value is ignored because one choice succeeds and the other fails, and the
        // checks below hold for both.
        buildGridOnGeometry(doc, choice);
        EXPECT_FALSE(doc.has_tomographic_info);
        EXPECT_FALSE(doc.has_tomographic_attenuation);
        EXPECT_TRUE(doc.rays.empty());
        // The computed values go back to zero with their count kept, so they still pair up with
        // the four geophones.
        EXPECT_EQ(doc.ttArray[0].ttCalcolati, std::vector<double>(4, 0.0));
        EXPECT_EQ(doc.att_array[0].computed_attenuation, std::vector<double>(4, 0.0));
        // Holds for an empty vector as well, so it fits the failed build whatever size the
        // coverage is left with.
        EXPECT_TRUE(std::all_of(doc.info_density.begin(), doc.info_density.end(), [](double v) { return v < 0; }))
            << "coverage not computed";
        EXPECT_EQ(doc.RMSE_tomography, -1.0) << "no misfit figure without a result";
        EXPECT_EQ(doc.RMSE_attenuation, -1.0);
        EXPECT_EQ(doc.ttArray[0].ttMisurati, measured) << "the picks stay";
    }
}

TEST_F(GeometrySetup, TheProposalLeavesTheCurrentGridAsItIs)
{
    smallSurvey();
    // No grid yet: the suggested cell side (a quarter of the 2 m spacing), no nodes.
    GridProposal p = proposeGrid(doc, false);
    EXPECT_DOUBLE_EQ(p.lineLength, 9.0);
    EXPECT_DOUBLE_EQ(p.cellSide, 0.5);
    EXPECT_EQ(p.nodesPerSide, 0);

    ASSERT_TRUE(buildGridOnGeometry(doc, {1.0, 3.0, 5}));
    const std::vector<double> topography = doc.elevationX;
    // Several calls in a row would reveal a proposal that shifted the topography again or appended
    // another suggestion each time.
    for (int i = 0; i < 3; ++i)
        p = proposeGrid(doc, false);
    EXPECT_EQ(doc.elevationX, topography);
    EXPECT_DOUBLE_EQ(doc.xOffset, 4.0);
    EXPECT_EQ(doc.suggestedCellSizes.size(), 1u);
    EXPECT_DOUBLE_EQ(p.lineLength, 9.0);
    EXPECT_DOUBLE_EQ(p.cellSide, 1.0) << "the current grid's cell side";
    EXPECT_EQ(p.nodesPerSide, 5);
    // The flag makes the proposal ignore the 1 m side of the current grid and return to a quarter
    // of the spacing, 2 / 4.
    EXPECT_DOUBLE_EQ(proposeGrid(doc, true).cellSide, 0.5) << "after a geometry edit, the suggestion";

    // A single geophone suggests nothing: the default cell side.
    TomoDocument single;
    single.goephonesStringSet = {{{0, 0}}};
    EXPECT_DOUBLE_EQ(proposeGrid(single, true).cellSide, defaultCellSide);
}

TEST_F(GeometrySetup, StoredGridsAreRebuiltOrRefusedWithTheReason)
{
    smallSurvey();
    ASSERT_TRUE(buildGridOnGeometry(doc, {1.0, 3.0, 4}));
    doc.g->has_ai_filtered = true;
    TomographyModelBackup good;
    good.righe = doc.g->righe;
    good.col = doc.g->col;
    good.nV = doc.g->nV;
    good.aLato = doc.g->aLato;
    // Values differ from cell to cell, so that a shifted or swapped vector shows up in the
    // comparison at the end.
    for (int i = 0; i < doc.g->cellCount(); ++i) {
        good.slowness.push_back(1.0 / (300.0 + i));
        good.coef_attenuation.push_back(0.01 * i);
        good.to_be_draw.push_back(i % 3 != 0);
        good.ai_filtered_values.push_back(400.0 + i);
        good.ai_diff_values.push_back(-1.0 * i);
    }
    good.has_ai_filtered = true;

    struct Case {
        const char* name;
        TomographyModelBackup model;
        StoredGridResult result;
        const char* error;
    };
    // One entry fewer than the 27 cells of the 9 by 3 grid is enough to refuse the model.
    TomographyModelBackup shortDrawMask = good;
    shortDrawMask.to_be_draw.pop_back();
    TomographyModelBackup oneNode = good;
    oneNode.nV = 1;
    TomographyModelBackup huge;
    huge.righe = 10000;
    huge.col = 9001; // 90 010 000 cells, nothing allocated for them
    const std::vector<Case> cases = {
        {"stored", good, StoredGridResult::Rebuilt, ""},
        {"none", TomographyModelBackup(), StoredGridResult::NoGrid, ""},
        {"huge", huge, StoredGridResult::TooLarge, ""},
        {"short mask", shortDrawMask, StoredGridResult::Failed, "to be draw index out of range"},
        {"one node", oneNode, StoredGridResult::Failed, "invalid grid dimensions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.reset(logger.get());
        doc.goephonesStringSet = {{{0, 10}, {2, 11}, {4, 12}}};
        // Set beforehand to show that the flag survives when the stored grid is rebuilt and is
        // taken back in the other cases, where no grid carries the result.
        doc.has_tomographic_info = true;
        const StoredGridOutcome outcome = rebuildStoredGrid(doc, c.model);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_NE(outcome.error.find(c.error), std::string::npos) << outcome.error;
        EXPECT_NE(doc.spEl, nullptr) << "the topography is rebuilt in every case";
        EXPECT_EQ(doc.has_tomographic_info, c.result == StoredGridResult::Rebuilt);
        EXPECT_EQ(doc.g != nullptr, c.result == StoredGridResult::Rebuilt);
        if (!doc.g)
            continue;
        // Compared exactly, since the slowness is handed over as stored and not converted to
        // velocity and back.
        EXPECT_EQ(doc.g->getSlowness(), good.slowness);
        EXPECT_EQ(doc.g->getDrawMask(), good.to_be_draw);
        EXPECT_EQ(doc.g->getAttenuationCoefficients(), good.coef_attenuation);
        EXPECT_TRUE(doc.g->has_ai_filtered);
        EXPECT_EQ(doc.g->getAiFilteredValues(), good.ai_filtered_values);
        EXPECT_EQ(doc.g->getAiDiffValues(), good.ai_diff_values);
    }
}

} // namespace
