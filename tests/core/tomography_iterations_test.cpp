// The whole tomography run without a window: its callbacks, the stop request,
// the iteration of lowest misfit kept, and the best model put back when an
// iteration's caller fails part way.

#include "grid.h"
#include "misfit_statistics.h"
#include "raytracing.h"
#include "tomodocument.h"
#include "tomography_iterations.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const QString examplePicks = QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte");

// The example survey's picks on half-metre cells down to 12 m: with the
// default settings its misfit bottoms out after a few iterations.
void loadSurvey(TomoDocument& doc)
{
    ASSERT_EQ(doc.loadTravelTimes(examplePicks), 0);
    const double length = doc.prepareGridGeometry();
    ASSERT_TRUE(doc.initGrid(static_cast<int>(length / 0.5), 24, 0.5, 4));
}

struct Seen {
    std::vector<int> started;
    std::vector<double> misfit;               // weighted, per completed iteration
    std::vector<std::vector<double>> slowness; // per completed iteration
    int lowest() const
    {
        int best = 0;
        for (int i = 1; i < static_cast<int>(misfit.size()); ++i)
            if (misfit[i] < misfit[best])
                best = i;
        return best;
    }
};

// What the run saw and did, with a caller that asks to stop after iteration
// `stopAfter` or throws in its report of iteration `throwAt` (-1: never).
struct Case {
    const char* name;
    int iterations;
    int stopAfter;
    int throwAt;
};

TEST(TomographyIterations, KeepsTheLowestMisfitWhetherTheRunEndsStoppedOrFailed)
{
    const Case cases[] = {
        {"all ten", 10, -1, -1},
        {"stopped after the third", 10, 2, -1},
        {"caller fails in the seventh", 10, -1, 6},
        {"caller fails in the first", 10, -1, 0},
    };
    bool lowestBeforeLast = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TomoDocument doc;
        loadSurvey(doc);
        TomographyRunParameters p;
        p.externalIterations = c.iterations;
        Seen seen;
        TomographyRunCallbacks callbacks;
        callbacks.iterationStarted = [&](int i) { seen.started.push_back(i); };
        callbacks.iterationCompleted = [&](int i, const MisfitStatistics& s) {
            EXPECT_EQ(i, static_cast<int>(seen.misfit.size()));
            // The document holds the iteration just finished.
            EXPECT_EQ(s.rmsMs, computeMisfitStatistics(doc, false).rmsMs);
            seen.misfit.push_back(weightedMisfit(s));
            seen.slowness.push_back(doc.g->getSlowness());
            if (i == c.throwAt)
                throw std::runtime_error("report failed");
        };
        callbacks.stopRequested = [&] { return static_cast<int>(seen.misfit.size()) == c.stopAfter + 1; };
        std::string failure;
        const TomographyRunOutcome out = runTomographyKeepingBest(doc, p, callbacks, &failure);

        const int expectedCompleted =
            c.throwAt >= 0 ? c.throwAt + 1 : (c.stopAfter >= 0 ? c.stopAfter + 1 : c.iterations);
        ASSERT_EQ(static_cast<int>(seen.misfit.size()), expectedCompleted);
        EXPECT_EQ(static_cast<int>(seen.started.size()), expectedCompleted);
        EXPECT_EQ(out.completed, expectedCompleted);
        EXPECT_EQ(failure, c.throwAt >= 0 ? "report failed" : "");
        const int best = seen.lowest();
        EXPECT_EQ(out.kept, best);
        lowestBeforeLast = lowestBeforeLast || best + 1 < expectedCompleted;
        // The document holds the kept model, with the rays and times that go with it.
        EXPECT_EQ(doc.g->getSlowness(), seen.slowness[best]);
        EXPECT_DOUBLE_EQ(computeMisfitStatistics(doc, false).rmsMs, out.keptRmsMs);
        EXPECT_EQ(weightedMisfit(computeMisfitStatistics(doc, false)), seen.misfit[best]);
        ASSERT_NE(doc.rayCache, nullptr);
        EXPECT_TRUE(doc.rayCache->matches(*doc.g));
        if (c.throwAt < 0)
            EXPECT_EQ(doc.info_density.size(), doc.g->cells.size());
    }
    // Without an iteration worse than an earlier one, the cases show nothing.
    EXPECT_TRUE(lowestBeforeLast);
}

// A run refused before its first model (a geophone off the grid; no pick to
// invert) says why and leaves the document holding what it held: the model,
// its rays, coverage, times and ray density.
TEST(TomographyIterations, RunRefusedBeforeItsFirstModelSaysWhyAndChangesNothing)
{
    struct Refusal {
        const char* name;
        std::function<void(TomoDocument&)> spoil;
        std::string reason;
    };
    const Refusal cases[] = {
        {"geophone off the grid", [](TomoDocument& d) { d.goephonesStringSet[0].back().x += 1000.0; },
         "lies outside the tomography grid"},
        {"every pick missing, rejected or infinite",
         [](TomoDocument& d) {
             for (TravelTime& t : d.ttArray)
                 for (std::size_t j = 0; j < t.ttMisurati.size(); ++j)
                     t.ttMisurati[j] = j % 3 == 0   ? pickstate::NoPick
                                       : j % 3 == 1 ? pickstate::Rejected
                                                    : std::numeric_limits<double>::infinity();
         },
         noInversionPicks},
    };
    TomographyRunParameters p;
    p.externalIterations = 2;
    p.solverIterations = 4;
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        TomoDocument doc;
        loadSurvey(doc);
        ASSERT_EQ(runTomographyKeepingBest(doc, p).completed, 2);
        c.spoil(doc);
        const std::vector<double> slowness = doc.g->getSlowness();
        const std::vector<std::vector<int>> rays = doc.rays;
        const std::vector<int> hits = doc.rayHitCount;
        const std::vector<double> density = doc.info_density;
        const std::vector<double> times = doc.ttArray[2].ttCalcolati;
        ASSERT_FALSE(rays.empty());

        int started = 0;
        TomographyRunCallbacks callbacks;
        callbacks.iterationStarted = [&](int) { ++started; };
        std::string failure;
        const TomographyRunOutcome out = runTomographyKeepingBest(doc, p, callbacks, &failure);
        EXPECT_EQ(out.completed, 0);
        EXPECT_EQ(out.kept, -1);
        EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
        EXPECT_LE(started, 1);
        EXPECT_EQ(doc.g->getSlowness(), slowness);
        EXPECT_EQ(doc.rays, rays);
        EXPECT_EQ(doc.rayHitCount, hits);
        EXPECT_EQ(doc.info_density, density);
        EXPECT_EQ(doc.ttArray[2].ttCalcolati, times);
    }

    // Without a pick a run on a new survey gives no result either.
    TomoDocument fresh;
    loadSurvey(fresh);
    cases[1].spoil(fresh);
    const std::vector<double> start = fresh.g->getSlowness();
    EXPECT_EQ(runTomographyKeepingBest(fresh, p).completed, 0);
    EXPECT_FALSE(fresh.has_tomographic_info);
    EXPECT_EQ(fresh.g->getSlowness(), start);
}

} // namespace
