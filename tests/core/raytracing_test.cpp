// Ray tracing of every shot on worker threads: exact times against a plain
// reference search, identical results for any worker count, refusal of
// positions outside the grid, and the residual sums of the inversion.

#include "Splines.h"
#include "grid.h"
#include "logger.h"
#include "misfit_statistics.h"
#include "raytracing.h"
#include "reference_search.h"
#include "shortest_path.h"
#include "synthetic_survey.h"
#include "test_support.h"
#include "tomodocument.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using synthetic::SurveyLayout;

std::string readAll(const std::string& path)
{
    return testsupport::readFile(QString::fromStdString(path)).toStdString();
}

SurveyLayout smallLayout()
{
    SurveyLayout l;
    l.geophones = 12;
    l.spacing = 2.0;
    l.elevation = [](double x) { return 30.0 - 0.2 * x + 0.5 * std::sin(x); };
    l.shots = {-1.0, 5.0, 11.5, 22.0, 23.0};
    l.cellSide = 2.0;
    l.rows = 5;
    l.nodesPerSide = 4;
    return l;
}

// A worker for shot 0 of `doc`, with its residual sums, one entry per cell.
struct ShotWorker {
    std::vector<double> slow, count, att, attCount;
    DijkstraComputePathsThread w;
    explicit ShotWorker(TomoDocument& doc)
        : slow(doc.g->cells.size(), 0.0), count(slow), att(slow), attCount(slow)
    {
        w.shotIndex = 0;
        w.document = &doc;
        w.spreadIndex = 0;
        w.sourceNode = doc.g->columnAt(doc.xOffset);
        w.coorslow = &slow;
        w.coorcount = &count;
        w.coorattenuation = &att;
        w.coorattcount = &attCount;
    }
    void run()
    {
        w.start();
        w.wait();
    }
};

TEST(RayTracing, TimesEqualAnIndependentSearchForAnyWorkerCount)
{
    const SurveyLayout l = smallLayout();
    auto doc = synthetic::makeDocument(l);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> v(400.0, 2500.0);
    synthetic::installGrid(*doc, l, [&](int) { return 1.0 / v(rng); });
    // A random model per cell rather than per row.
    for (GridCell& c : doc->g->cells)
        c.slowness = 1.0 / v(rng);
    auto rebuilt = new Grid(doc->g->righe, doc->g->col, doc->g->nV, doc->g->aLato, doc->g->getSlowness(), *doc->spEl);
    delete doc->g;
    doc->g = rebuilt;
    const Grid& g = *doc->g;

    std::vector<std::vector<int>> paths1, pathsN;
    std::vector<std::vector<double>> times1, timesN;
    ASSERT_TRUE(raytracing::traceAllShots(*doc, 1, paths1, &times1));
    ASSERT_TRUE(raytracing::traceAllShots(*doc, 3, pathsN, &timesN));
    EXPECT_EQ(paths1, pathsN);
    EXPECT_EQ(times1, timesN);

    const auto& spread = doc->goephonesStringSet[0];
    ASSERT_EQ(paths1.size(), l.shots.size() * spread.size());
    for (std::size_t k = 0; k < l.shots.size(); ++k) {
        const int source = g.columnAt(l.shots[k] + doc->xOffset);
        const std::vector<double> dist = reference::distances(g, source);
        for (std::size_t j = 0; j < spread.size(); ++j) {
            const int receiver = g.columnAt(spread[j].x + doc->xOffset);
            EXPECT_EQ(times1[k][j], dist[receiver]) << "shot " << k << " receiver " << j;
            const std::vector<int>& p = paths1[k * spread.size() + j];
            EXPECT_EQ(p.front(), source);
            EXPECT_EQ(p.back(), receiver);
        }
    }
}

TEST(RayTracing, PositionsOutsideTheGridAreRefusedBeforeTracing)
{
    QTemporaryDir dir;
    const std::string logPath = dir.filePath("log.txt").toStdString();
    Logger logger(logPath);
    struct Case {
        const char* what;
        std::function<void(TomoDocument&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"shot beyond the end", [](TomoDocument& d) { d.ttArray[2].shotPos2d.x = 500.0; }, "shot 2 at x"},
        {"shot before the start", [](TomoDocument& d) { d.ttArray[0].shotPos2d.x = -30.0; }, "shot 0 at x"},
        {"shot at NaN", [](TomoDocument& d) { d.ttArray[1].shotPos2d.x = std::nan(""); }, "shot 1 at x"},
        {"geophone outside", [](TomoDocument& d) { d.goephonesStringSet[0][3].x = 1e6; }, "geophone 3 of spread 0"},
        {"missing spread", [](TomoDocument& d) { d.ttArray[4].indexStesa = 3; }, "geophone spread 3"},
        {"negative spread", [](TomoDocument& d) { d.ttArray[4].indexStesa = -1; }, "geophone spread -1"},
        {"negative slowness", [](TomoDocument& d) { d.g->cells[7].slowness = -1e-3; }, "cell 7 of the tomography grid"},
        {"infinite slowness", [](TomoDocument& d) { d.g->cells[0].slowness = std::numeric_limits<double>::infinity(); }, "cell 0 of the tomography grid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SurveyLayout l = smallLayout();
        auto doc = synthetic::makeDocument(l);
        doc->logger = &logger;
        synthetic::installDefaultGrid(*doc, l);
        c.spoil(*doc);
        doc->rays = {{1, 2, 3}};
        doc->traceRaysOnCurrentGrid(doc->rays, nullptr);
        EXPECT_TRUE(doc->rays.empty());

        const Grid* before = doc->g;
        const std::vector<double> slowness = before->getSlowness();
        // The rays of the model held stay, and the caller is told why.
        doc->rays = {{1, 2, 3}};
        std::string problem = "stale";
        EXPECT_TRUE(doc->runTomography(3, 2, true, true, 0, false, 0.8, &problem).empty());
        EXPECT_EQ(doc->g, before);
        EXPECT_EQ(doc->g->getSlowness(), slowness);
        EXPECT_FALSE(doc->has_tomographic_info);
        EXPECT_NE(readAll(logPath).find(c.message), std::string::npos) << readAll(logPath);
        EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
        EXPECT_EQ(doc->rays, (std::vector<std::vector<int>>{{1, 2, 3}}));
    }
}

TEST(RayTracing, WithoutGridNothingHappensAndTheCallerIsNamed)
{
    QTemporaryDir dir;
    const std::string logPath = dir.filePath("log.txt").toStdString();
    Logger logger(logPath);
    TomoDocument doc(&logger);
    doc.rays = {{1}};
    doc.computeOnlyRay();
    doc.traceRaysOnCurrentGrid(doc.rays, nullptr);
    EXPECT_TRUE(doc.runTomography(1, 1, false, true, 0, false, 0.8).empty());
    EXPECT_TRUE(doc.runTomography_fast(1, 1, 1, true, 0, false, 0.8).empty());
    EXPECT_EQ(doc.rays, (std::vector<std::vector<int>>{{1}}));
    const std::string log = readAll(logPath);
    for (const char* name : {"TomoDocument::computeOnlyRay", "TomoDocument::traceRaysOnCurrentGrid",
                             "TomoDocument::runTomography", "TomoDocument::runTomography_fast"})
        EXPECT_NE(log.find(std::string(name) + " called but grid (g) is not initialized."), std::string::npos)
            << name;
}

TEST(RayTracing, ComputeOnlyRayRefreshesRaysAndZeroesCoverage)
{
    const SurveyLayout l = smallLayout();
    auto doc = synthetic::makeDocument(l);
    synthetic::installDefaultGrid(*doc, l);
    const std::size_t cells = doc->g->cells.size();
    doc->coorcount.assign(3, 5.0);
    doc->rayHitCount.assign(cells, 2);
    doc->coorattcount.assign(2, 7.0);
    doc->computeOnlyRay();
    EXPECT_EQ(doc->rays.size(), l.shots.size() * l.geophones);
    EXPECT_EQ(doc->coorcount, std::vector<double>(cells, 0.0));
    EXPECT_EQ(doc->rayHitCount, std::vector<int>(cells, 0));
    ASSERT_EQ(doc->coorattcount.size(), cells);
    EXPECT_EQ(doc->coorattcount[1], 7.0); // kept
    EXPECT_EQ(doc->coorattcount[2], 0.0); // new

    // No shots: no rays.
    doc->ttArray.clear();
    doc->computeOnlyRay();
    EXPECT_TRUE(doc->rays.empty());
}

// One shot, receivers with and without usable picks, traced by a single worker.
TEST(RayTracing, WorkerSpreadsResidualsOverTheCrossedCells)
{
    SurveyLayout l = smallLayout();
    l.shots = {0.0};
    auto doc = synthetic::makeDocument(l);
    synthetic::installGrid(*doc, l, [](int r) { return r < 2 ? 1.0 / 500.0 : 1.0 / 1500.0; });
    const auto times = synthetic::forwardTimes(*doc);
    TravelTime& tt = doc->ttArray[0];
    // Receiver 3 picked late, 5 picked exactly, 6 not picked, 7 rejected, 8 removed.
    tt.ttMisurati[3] = times[0][3] - 0.002;
    tt.ttMisurati[5] = times[0][5];
    tt.ttMisurati[7] = pickstate::Rejected;
    tt.ttMisurati[8] = pickstate::NoPick;

    const std::size_t cells = doc->g->cells.size();
    ShotWorker worker(*doc);
    const std::vector<double>& slow = worker.slow;
    const std::vector<double>& count = worker.count;
    const std::vector<double>& att = worker.att;
    DijkstraComputePathsThread& w = worker.w;
    worker.run();
    ASSERT_TRUE(w.errorMessage.empty());
    ASSERT_EQ(w.paths.size(), std::size_t(l.geophones));

    // Computed times are stored for every receiver.
    for (int j = 0; j < l.geophones; ++j)
        EXPECT_EQ(tt.ttCalcolati[j], times[0][j]);
    // Only receiver 3 carries a residual: its cells get (T - t) / Ltot per metre.
    double ltot = 0.0;
    ASSERT_EQ(w.segments.size(), w.paths.size());
    EXPECT_EQ(w.segments[3].size() + 1, w.paths[3].size()); // every node but the source
    for (const RaySegment& piece : w.segments[3])
        ltot += piece.length;
    double sumSlow = 0.0, sumCount = 0.0;
    for (std::size_t i = 0; i < cells; ++i) {
        sumSlow += slow[i];
        sumCount += count[i];
    }
    EXPECT_NEAR(sumCount, ltot, 1e-12);
    EXPECT_NEAR(sumSlow, 0.002, 1e-12);
    for (double a : att)
        EXPECT_EQ(a, 0.0); // no attenuation records

    // A later run reuses the rays and integrates the changed model.
    for (GridCell& c : doc->g->cells)
        c.slowness *= 2.0;
    const std::vector<int> firstPath = w.paths[10];
    w.start();
    w.wait();
    EXPECT_EQ(w.paths[10], firstPath);
    EXPECT_NEAR(tt.ttCalcolati[10], 2.0 * times[0][10], 1e-12);
}

TEST(RayTracing, WorkerKeepsItsErrorsInsideItsThread)
{
    SurveyLayout l = smallLayout();
    auto doc = synthetic::makeDocument(l);
    synthetic::installDefaultGrid(*doc, l);
    DijkstraComputePathsThread w;
    w.document = doc.get();
    w.spreadIndex = 9; // no such spread: the worker's own lookup throws
    w.timesOnly = true;
    w.start();
    w.wait();
    EXPECT_FALSE(w.errorMessage.empty());
    EXPECT_TRUE(w.paths.empty());

    // Without a document or grid the worker returns at once.
    DijkstraComputePathsThread idle;
    idle.start();
    idle.wait();
    EXPECT_TRUE(idle.errorMessage.empty());
    EXPECT_TRUE(idle.paths.empty());
}

TEST(RayTracing, ReferenceReceiverAddsNoAttenuationResidual)
{
    SurveyLayout l = smallLayout();
    l.shots = {0.0};
    auto doc = synthetic::makeDocument(l);
    synthetic::installGrid(*doc, l, [](int) { return 1.0 / 800.0; });
    doc->att_array.emplace_back(static_cast<unsigned>(l.geophones), nullptr);
    signal_decay& rec = doc->att_array[0];
    rec.refReceiver = 4;
    rec.measured_amplitude.assign(l.geophones, 1.0);
    rec.attenuation.assign(l.geophones, 0.0);
    rec.attenuation[4] = 3.0; // the reference receiver
    doc->has_attenuation = true;

    const std::size_t cells = doc->g->cells.size();
    ShotWorker worker(*doc);
    const std::vector<double>& att = worker.att;
    const std::vector<double>& attCount = worker.attCount;
    DijkstraComputePathsThread& w = worker.w;
    worker.run();
    for (std::size_t i = 0; i < cells; ++i) {
        EXPECT_EQ(att[i], 0.0);
        EXPECT_EQ(attCount[i], 0.0);
    }
    // Computed attenuation: A * Ltot, where A sums coefficient x length over
    // the ray's cells; on the uniform default coefficient of 0.05 that is
    // 0.05 * Ltot^2. The ray's length follows from its time on the uniform
    // 800 m/s model, and is at least the straight distance to the receiver.
    const double time = doc->ttArray[0].ttCalcolati[9];
    const double length = time * 800.0;
    const Point2D receiver = doc->goephonesStringSet[0][9];
    const Point2D shot = doc->ttArray[0].shotPos2d;
    const double straight = std::hypot(receiver.x - shot.x, receiver.z - shot.z);
    EXPECT_GE(length, straight * (1.0 - 1e-9));
    EXPECT_LT(length, straight * 1.1);
    EXPECT_NEAR(rec.computed_attenuation[9], 0.05 * length * length, 1e-9 * length * length);

    rec.attenuation[6] = 2.0; // another receiver
    w.start();
    w.wait();
    double total = 0.0;
    for (double c : attCount)
        total += c;
    EXPECT_GT(total, 0.0);

    // A record with fewer receivers than the spread skips the missing ones.
    rec.attenuation.resize(2);
    rec.computed_attenuation.resize(2);
    w.start();
    w.wait();
    EXPECT_TRUE(w.errorMessage.empty());
}

// One shot at x = 0 over 12 receivers, every one measured with an amplitude
// falling with distance and the attenuation computed against the nearest.
std::unique_ptr<TomoDocument> measuredShot()
{
    SurveyLayout l = smallLayout();
    l.elevation = [](double) { return 20.0; };
    l.shots = {0.0};
    auto doc = synthetic::makeDocument(l);
    synthetic::installGrid(*doc, l, [](int) { return 1.0 / 800.0; });
    doc->initAttenuationArray();
    doc->has_attenuation = true;
    const std::vector<Point2D>& spread = doc->goephonesStringSet[0];
    for (unsigned r = 0; r < spread.size(); ++r)
        doc->setMeasuredAmplitude(0, r, 100.0 / (1.0 + std::fabs(spread[r].x)));
    signal_decay& record = doc->att_array[0];
    record.receiverPositions = spread;
    record.computeMeasuredAttenuation();
    return doc;
}

// Ray length of the shot that carries an attenuation residual to the inversion.
double attenuationResidualLength(TomoDocument& doc)
{
    ShotWorker worker(doc);
    worker.run();
    EXPECT_TRUE(worker.w.errorMessage.empty());
    double total = 0.0;
    for (double c : worker.attCount)
        total += c;
    return total;
}

TEST(RayTracing, ReceiversOutOfTheAmplitudeAnalysisCarryNoAttenuation)
{
    // Receiver 8 taken out after its attenuation was computed weighs in as
    // one that was never measured; a shot without a reference weighs in
    // nowhere. The traveltime residuals stay those of the picks.
    struct Case {
        const char* how;
        double mark;        // receiver 8's amplitude afterwards
        bool referenceLost; // the shot's reference receiver is gone
    };
    auto never = measuredShot();
    never->setMeasuredAmplitude(0, 8, pickstate::NoPick);
    never->att_array[0].attenuation.assign(never->att_array[0].attenuation.size(), 0.0);
    never->att_array[0].computeMeasuredAttenuation();
    const MisfitStatistics unmeasured = computeMisfitStatistics(*never, true);
    const double unmeasuredLength = attenuationResidualLength(*never);
    ASSERT_GT(unmeasured.attenuationValues, 0u);
    ASSERT_GT(unmeasuredLength, 0.0);

    for (const Case& c : {Case{"Shift in the sampling-window mode", pickstate::NoPick, false},
                          Case{"rejected by quality control", pickstate::Rejected, false},
                          Case{"reference lost", 1.0, true}}) {
        auto doc = measuredShot();
        signal_decay& record = doc->att_array[0];
        ASSERT_GT(record.attenuation[8], 0.0) << c.how;
        const MisfitStatistics all = computeMisfitStatistics(*doc, true);
        EXPECT_EQ(all.attenuationValues, unmeasured.attenuationValues + 1) << c.how;
        const std::vector<double> computedTimes = doc->ttArray[0].ttCalcolati;
        if (c.referenceLost)
            record.refReceiver = -1;
        else
            doc->setMeasuredAmplitude(0, 8, c.mark);
        const MisfitStatistics s = computeMisfitStatistics(*doc, true);
        const double length = attenuationResidualLength(*doc);
        if (c.referenceLost) {
            EXPECT_EQ(s.attenuationValues, 0u) << c.how;
            EXPECT_TRUE(std::isnan(s.attenuationRmsDb)) << c.how;
            EXPECT_EQ(length, 0.0) << c.how;
        } else {
            EXPECT_EQ(s.attenuationValues, unmeasured.attenuationValues) << c.how;
            EXPECT_DOUBLE_EQ(s.attenuationRmsDb, unmeasured.attenuationRmsDb) << c.how;
            EXPECT_NEAR(length, unmeasuredLength, 1e-9 * unmeasuredLength) << c.how;
        }
        EXPECT_EQ(s.picks, all.picks) << c.how;
        EXPECT_DOUBLE_EQ(s.rmsSeconds, all.rmsSeconds) << c.how;
    }
}

} // namespace
