// The inversion iteration: identical results for any worker count, the cell
// corrections and their limits, drawable cells, and a synthetic survey whose
// misfit falls as the model approaches the true one.

#include "grid.h"
#include "raytracing.h"
#include "logger.h"
#include "synthetic_survey.h"
#include "tomodocument.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using synthetic::SurveyLayout;

TEST(Inversion, SyntheticTwoLayerSurveyConverges)
{
    const synthetic::InversionRun run = synthetic::invertSlopedTwoLayerSurvey(5, true);
    for (std::size_t i = 0; i < run.rms.size(); ++i)
        std::printf("iteration %zu: RMS misfit %.3f ms\n", i, run.rms[i] * 1000.0);
    for (std::size_t i = 1; i < run.rms.size(); ++i)
        EXPECT_LT(run.rms[i], run.rms[i - 1]) << "iteration " << i;
    EXPECT_LT(run.rms.back(), 0.25 * run.rms.front());

    // Well-covered cells: their velocities approach the true ones.
    double errBefore = 0.0, errAfter = 0.0;
    int n = 0;
    const int cols = run.cols;
    for (std::size_t i = 0; i < run.velocity.size(); ++i) {
        if (run.coverage[i] < 5.0)
            continue;
        const int row = static_cast<int>(i) / cols;
        errBefore += std::abs(Grid::defaultModelVelocity(row * 1.0) - run.trueVelocity[i]) / run.trueVelocity[i];
        errAfter += std::abs(run.velocity[i] - run.trueVelocity[i]) / run.trueVelocity[i];
        ++n;
    }
    ASSERT_GT(n, 50);
    std::printf("well-covered cells: %d, mean relative velocity error %.1f %% -> %.1f %%\n", n,
                100.0 * errBefore / n, 100.0 * errAfter / n);
    EXPECT_LT(errAfter, 0.5 * errBefore);
}

std::unique_ptr<TomoDocument> smallSurvey()
{
    return synthetic::smallTwoLayerSurvey(16, 3.0, 5, 8);
}

// Attenuation records for every shot, receiver 0 the reference.
void addAttenuationRecords(TomoDocument& d)
{
    d.att_array.clear();
    for (const TravelTime& t : d.ttArray) {
        signal_decay rec(static_cast<unsigned>(t.ttMisurati.size()), nullptr);
        rec.refReceiver = 0;
        for (std::size_t j = 0; j < rec.attenuation.size(); ++j)
            rec.attenuation[j] = 0.5 + 0.1 * j;
        d.att_array.push_back(rec);
    }
    d.has_attenuation = true;
}

TEST(Inversion, SameResultsForOneAndManyWorkers)
{
    auto a = smallSurvey();
    auto b = smallSurvey();
    for (TomoDocument* d : {a.get(), b.get()})
        addAttenuationRecords(*d);
    const std::vector<double> s1 = a->runTomography_fast(1, 4, 2, false, 3, false, 0.8);
    const std::vector<double> sN = b->runTomography_fast(4, 4, 2, false, 3, false, 0.8);
    ASSERT_FALSE(s1.empty());
    EXPECT_EQ(s1, sN);
    EXPECT_EQ(a->rays, b->rays);
    EXPECT_EQ(a->coorcount, b->coorcount);
    EXPECT_EQ(a->coorattcount, b->coorattcount);
    EXPECT_EQ(a->rayHitCount, b->rayHitCount);
    EXPECT_EQ(a->g->getSlowness(), b->g->getSlowness());
    EXPECT_EQ(a->g->getAttenuationCoefficients(), b->g->getAttenuationCoefficients());
    for (std::size_t k = 0; k < a->ttArray.size(); ++k) {
        EXPECT_EQ(a->ttArray[k].ttCalcolati, b->ttArray[k].ttCalcolati);
        EXPECT_EQ(a->att_array[k].computed_attenuation, b->att_array[k].computed_attenuation);
    }
    // Four passes: every crossed cell was counted four times.
    for (std::size_t i = 0; i < a->coorcount.size(); ++i)
        EXPECT_EQ(a->rayHitCount[i], a->coorcount[i] > 0.0 ? 4 : 0);
    EXPECT_EQ(a->Q_freq, -2.0); // no receiver has a positive amplitude
}

// More shots than workers, several passes: the threads take the shots of a
// batch as they get free and reuse their accumulators for several shots in
// every pass, yet the model, the sums and the stored times are those of one
// worker bit for bit.
TEST(Inversion, SameResultsWhenWorkersShareManyShotsOverSeveralPasses)
{
    auto single = synthetic::smallTwoLayerSurvey(16, 3.0, 11, 8);
    addAttenuationRecords(*single);
    const std::vector<double> s1 = single->runTomography_fast(1, 5, 2, false, 3, false, 0.8);
    ASSERT_FALSE(s1.empty());
    for (int workers : {2, 3, 4, 8, 16}) {
        SCOPED_TRACE(workers);
        auto doc = synthetic::smallTwoLayerSurvey(16, 3.0, 11, 8);
        addAttenuationRecords(*doc);
        EXPECT_EQ(doc->runTomography_fast(workers, 5, 2, false, 3, false, 0.8), s1);
        EXPECT_EQ(doc->rays, single->rays);
        EXPECT_EQ(doc->coorcount, single->coorcount);
        EXPECT_EQ(doc->coorattcount, single->coorattcount);
        EXPECT_EQ(doc->rayHitCount, single->rayHitCount);
        EXPECT_EQ(doc->g->getAttenuationCoefficients(), single->g->getAttenuationCoefficients());
        for (std::size_t k = 0; k < doc->ttArray.size(); ++k) {
            EXPECT_EQ(doc->ttArray[k].ttCalcolati, single->ttArray[k].ttCalcolati) << "shot " << k;
            EXPECT_EQ(doc->att_array[k].computed_attenuation, single->att_array[k].computed_attenuation)
                << "shot " << k;
        }
    }
}

// The lines an iteration prints and logs follow the batches: each batch's
// line comes before its workers are created and run, the merge line after
// them, and every later pass announces the same batches again.
TEST(Inversion, BatchLinesComeAsEachBatchStarts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Logger logger(dir.filePath(QStringLiteral("inversion.log")).toStdString());
    auto doc = synthetic::smallTwoLayerSurvey(16, 3.0, 5, 8);
    doc->logger = &logger;
    testing::internal::CaptureStdout();
    const std::vector<double> s = doc->runTomography_fast(2, 3, 1, true, 0, false, 0.8);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(s.empty());

    std::vector<std::string> wanted, logged;
    const auto tracingBatch = [&](int first, int last) {
        wanted.push_back("[RUNNIG DIJKSTRA] Traces from " + std::to_string(first) + " to " + std::to_string(last));
        logged.push_back(wanted.back());
        for (int k = first; k <= last; ++k) {
            wanted.push_back(" --- Creating and running thread " + std::to_string(k));
            logged.push_back(wanted.back());
        }
        wanted.push_back(" --- Updating coorslow and coorcount ");
    };
    tracingBatch(0, 1);
    tracingBatch(2, 3);
    tracingBatch(4, 4);
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [first, last] : {std::pair{0, 1}, std::pair{2, 3}, std::pair{4, 4}}) {
            wanted.push_back("[INTERNAL RUN 3][RUNNIG SOLVEART] Traces from " + std::to_string(first) + " to " +
                             std::to_string(last));
            logged.push_back(wanted.back());
        }

    // Printed lines as they are; the logger's echo of them carries its time stamp first.
    const auto ours = [](const std::string& line) {
        return line.rfind("[RUNNIG", 0) == 0 || line.rfind(" --- ", 0) == 0 || line.rfind("[INTERNAL", 0) == 0;
    };
    std::vector<std::string> seen;
    std::istringstream out(printed);
    for (std::string line; std::getline(out, line);)
        if (ours(line))
            seen.push_back(line);
    EXPECT_EQ(seen, wanted);

    std::vector<std::string> inLog;
    std::ifstream file(logger.filePath());
    for (std::string line; std::getline(file, line);) {
        const std::size_t stamp = line.find("] ");
        if (stamp != std::string::npos && ours(line.substr(stamp + 2)))
            inLog.push_back(line.substr(stamp + 2));
    }
    EXPECT_EQ(inLog, logged);
}

// The coverage sums of a pass are each shot's own sums, taken alone on zeroed
// accumulators and added in shot order, whatever the number of workers that
// share (and reuse) the accumulators.
TEST(Inversion, CoverageIsTheShotSumsAddedInShotOrder)
{
    auto reference = smallSurvey();
    addAttenuationRecords(*reference);
    const std::size_t cells = reference->g->cells.size();
    std::vector<double> count(cells, 0.0), attCount(cells, 0.0);
    for (std::size_t k = 0; k < reference->ttArray.size(); ++k) {
        std::vector<double> slow(cells, 0.0), c(cells, 0.0), att(cells, 0.0), ac(cells, 0.0);
        DijkstraComputePathsThread w;
        w.shotIndex = static_cast<int>(k);
        w.document = reference.get();
        w.spreadIndex = reference->ttArray[k].indexStesa;
        w.sourceNode = reference->g->columnAt(reference->xOffset + reference->ttArray[k].shotPos2d.x);
        w.coorslow = &slow;
        w.coorcount = &c;
        w.coorattenuation = &att;
        w.coorattcount = &ac;
        w.runHere();
        ASSERT_TRUE(w.errorMessage.empty()) << w.errorMessage;
        for (std::size_t i = 0; i < cells; ++i) {
            count[i] += c[i];
            attCount[i] += ac[i];
            if (c[i] != 0.0 || ac[i] != 0.0)
                EXPECT_TRUE(std::binary_search(w.crossedCells().begin(), w.crossedCells().end(), int(i)))
                    << "shot " << k << " cell " << i;
        }
    }
    for (int workers : {1, 2, 5}) {
        SCOPED_TRACE(workers);
        auto doc = smallSurvey();
        addAttenuationRecords(*doc);
        ASSERT_FALSE(doc->runTomography_fast(workers, 1, 0, true, 0, false, 0.8).empty());
        EXPECT_EQ(doc->coorcount, count);
        EXPECT_EQ(doc->coorattcount, attCount);
    }
}

// A run on one worker keeps its parallel loops to one thread for its own
// duration only: the caller's setting is back afterwards.
TEST(Inversion, RunRestoresTheCallersParallelLoopSetting)
{
    const int before = omp_get_max_threads();
    omp_set_num_threads(3);
    auto doc = smallSurvey();
    EXPECT_FALSE(doc->runTomography_fast(1, 2, 1, true, 0, false, 0.8).empty());
    EXPECT_EQ(omp_get_max_threads(), 3);
    omp_set_num_threads(before);
}

// An iteration ends with the rays of the model it returns; the next iteration
// takes them instead of tracing again, but only when the model, the shot and
// its receivers are still the same. The kept rays of shot 0 are replaced by
// those of shot 1 so that their use shows in the results.
TEST(Inversion, NextIterationTakesKeptRaysOnlyForAnUnchangedModel)
{
    struct Case {
        const char* what;
        std::function<void(TomoDocument&)> change;
        bool keptRaysUsed;
    };
    const Case cases[] = {
        {"nothing changed", [](TomoDocument&) {}, true},
        {"a cell slowness", [](TomoDocument& d) { d.g->cells[3].slowness *= 1.1; }, false},
        {"shot 0 moved", [](TomoDocument& d) { d.ttArray[0].shotPos2d.x += 1.0; }, false},
        {"a receiver moved", [](TomoDocument& d) { d.goephonesStringSet[0][2].x += 1.0; }, false},
        {"grid rebuilt elsewhere", [](TomoDocument& d) {
             const std::vector<double> s = d.g->getSlowness();
             const int cols = d.g->col;
             Grid* h = new Grid(d.g->righe, cols, d.g->nV, d.g->aLato, [](double x) { return 100.0 - 0.01 * x; },
                                [&](int r, int c) { return s[c + std::size_t(r) * cols]; });
             delete d.g;
             d.g = h;
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto kept = smallSurvey();
        auto fresh = smallSurvey();
        for (TomoDocument* d : {kept.get(), fresh.get()})
            ASSERT_FALSE(d->runTomography(2, 2, false, true, 0, false, 0.8).empty());
        ASSERT_TRUE(kept->rayCache);
        ASSERT_GE(kept->rayCache->shots.size(), 2u);
        auto& shots = kept->rayCache->shots;
        shots[0].paths = shots[1].paths;
        shots[0].segments = shots[1].segments;
        fresh->rayCache.reset();
        c.change(*kept);
        c.change(*fresh);

        const std::vector<double> a = kept->runTomography_fast(1, 2, 2, true, 0, false, 0.8);
        const std::vector<double> b = fresh->runTomography_fast(1, 2, 2, true, 0, false, 0.8);
        ASSERT_FALSE(a.empty());
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(kept->rayCache, nullptr); // taken, not kept for a third run
        if (c.keptRaysUsed) {
            EXPECT_EQ(kept->rays[0], fresh->rays[kept->goephonesStringSet[0].size()]);
            EXPECT_NE(a, b);
        } else {
            EXPECT_EQ(kept->rays, fresh->rays);
            EXPECT_EQ(a, b);
            EXPECT_EQ(kept->coorcount, fresh->coorcount);
        }
        // Shots other than 0 are the same either way.
        const std::size_t perShot = kept->goephonesStringSet[0].size();
        EXPECT_TRUE(std::equal(kept->rays.begin() + perShot, kept->rays.end(), fresh->rays.begin() + perShot));
    }
}

// After an iteration the computed times are those of the model it returns,
// so a misfit taken from them does not lag one iteration behind.
TEST(Inversion, ComputedTimesBelongToTheReturnedModel)
{
    auto doc = smallSurvey();
    for (int iteration = 0; iteration < 2; ++iteration) {
        ASSERT_FALSE(doc->runTomography(3, 1, false, true, 0, false, 0.8).empty());
        const std::vector<std::vector<double>> fresh = synthetic::forwardTimes(*doc);
        ASSERT_EQ(fresh.size(), doc->ttArray.size());
        double largest = 0.0;
        for (std::size_t k = 0; k < fresh.size(); ++k) {
            ASSERT_EQ(fresh[k].size(), doc->ttArray[k].ttCalcolati.size()) << "shot " << k;
            for (std::size_t j = 0; j < fresh[k].size(); ++j) {
                EXPECT_NEAR(doc->ttArray[k].ttCalcolati[j], fresh[k][j], 1e-12) << "shot " << k << " receiver " << j;
                largest = std::max(largest, fresh[k][j]);
            }
        }
        EXPECT_GT(largest, 0.0);
        EXPECT_NEAR(synthetic::rmsMisfit(*doc, fresh),
                    synthetic::rmsMisfit(*doc, [&] {
                        std::vector<std::vector<double>> stored;
                        for (const TravelTime& t : doc->ttArray)
                            stored.push_back(t.ttCalcolati);
                        return stored;
                    }()),
                    1e-12);
    }
    TomoDocument empty;
    EXPECT_FALSE(empty.updateComputedTimes(1));
}

TEST(Inversion, RunReplacesTheGridAndMarksDrawnCells)
{
    auto doc = smallSurvey();
    const Grid* before = doc->g;
    const int rows = doc->g->righe;
    const int cols = doc->g->col;
    doc->attenuation_enabled = true;
    const std::vector<double> s = doc->runTomography(3, 1, false, true, 7, true, 0.8);
    ASSERT_EQ(s.size(), std::size_t(rows * cols));
    EXPECT_NE(doc->g, before);
    EXPECT_EQ(doc->g->righe, rows);
    EXPECT_EQ(doc->g->getSlowness(), s);
    EXPECT_FALSE(doc->g->has_ai_filtered);
    EXPECT_TRUE(doc->has_tomographic_info);
    EXPECT_TRUE(doc->has_tomographic_attenuation);
    // In every column the deepest crossed cell and all above it are drawn.
    for (int c = 0; c < cols; ++c) {
        int deepest = 0;
        for (int r = 1; r < rows; ++r)
            if (doc->rayHitCount[c + r * cols] > 0)
                deepest = r;
        for (int r = 1; r < rows; ++r)
            EXPECT_EQ(doc->g->cells[c + r * cols].to_be_draw, r <= deepest) << c << "," << r;
    }
}

TEST(Inversion, NoSolverPassesOnlyTracesAndSmooths)
{
    auto doc = smallSurvey();
    const std::vector<double> before = doc->g->getSlowness();
    const std::vector<double> s = doc->runTomography_fast(2, 0, 0, true, 0, false, 0.8);
    EXPECT_EQ(s, before); // size 0: the uniform smoothing returns the model unchanged
    EXPECT_EQ(doc->g->getSlowness(), before);
    EXPECT_EQ(doc->rayHitCount, std::vector<int>(before.size(), 0));
    double covered = 0.0;
    for (double c : doc->coorcount)
        covered += c;
    EXPECT_GT(covered, 0.0);
    EXPECT_EQ(doc->rays.size(), doc->ttArray.size() * doc->goephonesStringSet[0].size());

    // Without shots nothing is traced or corrected, and the smoothed model still comes back.
    doc->ttArray.clear();
    const std::vector<double> t = doc->runTomography_fast(2, 3, 1, true, 0, false, 0.8);
    EXPECT_EQ(t.size(), before.size());
    EXPECT_TRUE(doc->rays.empty());
    EXPECT_EQ(doc->rayHitCount, std::vector<int>(before.size(), 0));
}

// A time no pick can have (an infinite one, read from a project as "inf" or
// "1e999") takes no part in the corrections, exactly as a removed pick: it
// would otherwise freeze every cell its ray crosses.
TEST(Inversion, AnInfiniteTimeTakesNoPartLikeARemovedPick)
{
    auto removed = smallSurvey();
    removed->ttArray[1].ttMisurati[9] = pickstate::NoPick;
    const std::vector<double> expected = removed->runTomography_fast(1, 4, 2, false, 0, false, 0.8);
    ASSERT_FALSE(expected.empty());
    for (double odd : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(odd);
        auto doc = smallSurvey();
        doc->ttArray[1].ttMisurati[9] = odd;
        EXPECT_EQ(doc->runTomography_fast(1, 4, 2, false, 0, false, 0.8), expected);
        EXPECT_EQ(doc->coorcount, removed->coorcount);
        EXPECT_EQ(doc->rayHitCount, removed->rayHitCount);
    }
}

TEST(Inversion, FrequencyForQIsComputedOnce)
{
    auto doc = smallSurvey();
    doc->has_attenuation = true;
    doc->att_array.assign(doc->ttArray.size(), signal_decay(16, nullptr));
    doc->att_array[0].measured_amplitude[1] = 2.0;
    doc->att_array[0].freqs[1] = 40.0;
    doc->att_array[1].measured_amplitude[2] = 3.0;
    doc->att_array[1].freqs[2] = 80.0;
    doc->att_array[1].measured_amplitude[3] = 3.0;
    doc->att_array[1].freqs[3] = 0.0; // no frequency: left out
    doc->Q_freq = -2.0;
    doc->runTomography_fast(1, 1, 0, true, 0, false, 0.8);
    EXPECT_EQ(doc->Q_freq, 60.0);
    doc->att_array[0].freqs[1] = 100.0;
    doc->runTomography_fast(1, 1, 0, true, 0, false, 0.8);
    EXPECT_EQ(doc->Q_freq, 60.0);

    auto none = smallSurvey();
    none->has_attenuation = true;
    none->Q_freq = -1.0;
    none->runTomography_fast(1, 1, 0, true, 0, false, 0.8);
    EXPECT_EQ(none->Q_freq, -2.0);
}

TEST(Inversion, SlownessCorrectionLimits)
{
    TomoDocument doc;
    doc.minimumVelocity = 250.0;
    doc.maximumVelocity = 3500.0;
    struct Case {
        double velocity;  // before
        double residual;  // coorslow / coorcount
        double relax;
        double expected;  // velocity after
    };
    const double s1000 = 1.0 / 1000.0;
    const Case cases[] = {
        {1000.0, s1000 - 1.0 / 1100.0, 1.0, 1100.0},            // plain correction
        {1000.0, s1000 - 1.0 / 1100.0, 0.5, 1.0 / (s1000 - 0.5 * (s1000 - 1.0 / 1100.0))},
        {1000.0, s1000 - 1.0 / 3000.0, 1.0, 1500.0},            // capped at 1.5 times
        {1000.0, s1000 - 1.0 / 400.0, 1.0, 500.0},              // floored at half
        {1000.0, 0.6 * s1000, 2.0, 500.0},                      // relaxed slowness negative: halved
        {3000.0, 1.0 / 3000.0 - 1.0 / 4400.0, 1.0, 3500.0},     // upper bound
        {300.0, 1.0 / 300.0 - 1.0 / 200.0, 1.0, 250.0},         // lower bound
        {1000.0, 2.0 * s1000, 1.0, 1000.0},                     // full correction not positive: kept
        {4000.0, 0.0, 1.0, 4000.0},                             // no residual: kept outside the bounds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.velocity << " " << c.residual << " " << c.relax);
        doc.g = new Grid(1, 2, 2, 1.0, [](double) { return 0.0; }, [&](int, int) { return 1.0 / c.velocity; });
        doc.rayHitCount.assign(2, 0);
        doc.applySlownessCorrection({c.residual * 3.0, 0.0}, {3.0, 0.0}, c.relax);
        EXPECT_NEAR(doc.g->getVelocity(0), c.expected, 1e-9 * c.expected);
        EXPECT_EQ(doc.g->getVelocity(1), c.velocity);
        EXPECT_EQ(doc.rayHitCount, (std::vector<int>{1, 0}));
        delete doc.g;
        doc.g = nullptr;
    }
}

TEST(Inversion, AttenuationCorrectionLimits)
{
    TomoDocument doc;
    doc.g = new Grid(1, 6, 2, 1.0, [](double) { return 0.0; }, [](int, int) { return 1e-3; });
    doc.g->setAttenuationCoefficients({0.1, 0.1, 0.1, 0.1, 15.0, 0.1});
    //                 plain  -> 0.3a  -> 1.8a  not > 0.0005  -> 20     no count
    const std::vector<double> residual = {0.02, 0.09, -0.2, 0.1, -20.0, 0.5};
    const std::vector<double> count = {1.0, 1.0, 1.0, 1.0, 1.0, 0.0};
    doc.applyAttenuationCorrection(residual, count, 1.0);
    const std::vector<double> a = doc.g->getAttenuationCoefficients();
    EXPECT_NEAR(a[0], 0.08, 1e-15);
    EXPECT_NEAR(a[1], 0.03, 1e-15);
    EXPECT_NEAR(a[2], 0.18, 1e-15);
    EXPECT_EQ(a[3], 0.1);
    EXPECT_EQ(a[4], 20.0);
    EXPECT_EQ(a[5], 0.1);
}

TEST(Inversion, DrawableCellsFollowTheDeepestCrossedCell)
{
    TomoDocument doc;
    doc.updateDrawableCells(); // no grid: nothing happens
    doc.g = new Grid(4, 2, 2, 1.0, [](double) { return 0.0; }, [](int, int) { return 1e-3; });
    doc.rayHitCount = {0, 0, 0, 0, 3, 0, 0, 0};
    doc.g->cells[0].to_be_draw = false;
    doc.updateDrawableCells();
    EXPECT_EQ(doc.g->getDrawMask(), (std::vector<bool>{false, true, true, false, true, false, false, false}));

    Grid* oneRow = new Grid(1, 2, 2, 1.0, [](double) { return 0.0; }, [](int, int) { return 1e-3; });
    delete doc.g;
    doc.g = oneRow;
    oneRow->cells[1].to_be_draw = false;
    doc.updateDrawableCells();
    EXPECT_EQ(doc.g->getDrawMask(), (std::vector<bool>{true, false}));
}

} // namespace
