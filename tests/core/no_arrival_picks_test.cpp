// Picks on traces that record no arrival: a dead channel's noise picked where
// the branch of its neighbours passes is removed, by its own step and at the
// end of the run's steps, while every pick at a first break stays.
#include "auto_pick_run.h"
#include "no_arrival_picks.h"
#include "synthetic_field_shot.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Every trace of the shot picked at its first break, and the dead channel at
// the time the line through its neighbours' picks gives there, where no check
// against the branch can tell it from a first break.
std::vector<double> pickAtTheFirstBreaks(TomoDocument& doc, const FieldShotSpec& spec)
{
    const std::vector<double> truth = addSyntheticFieldShot(doc, spec);
    std::vector<double>& picks = doc.ttArray[0].ttMisurati;
    picks = truth;
    const auto dead = static_cast<std::size_t>(spec.deadChannel);
    picks[dead] = 0.5 * (truth[dead - 1] + truth[dead + 1]);
    return truth;
}

struct Case {
    double dt;
    double corner; // of the noise, Hz (0 for the line's own)
    std::uint64_t draw;
};

const Case kCases[] = {{0.000125, 0.0, 0}, {0.000125, 200.0, 1}, {0.001, 0.0, 0},
                       {0.001, 0.0, 1},    {0.001, 200.0, 0},    {0.001, 200.0, 1}};

// Each shot of the line under each case's sampling and noise.
template <class Check> void forEveryLineShot(Check check)
{
    for (const Case& c : kCases) {
        for (FieldShotSpec spec : fieldLineShots(c.dt)) {
            spec.noiseCorner = c.corner;
            spec.seed += 100 * c.draw;
            SCOPED_TRACE(testing::Message() << "dt " << c.dt << " corner " << c.corner << " draw " << c.draw
                                            << " source " << spec.sourceX);
            check(spec);
        }
    }
}

} // namespace

TEST(NoArrivalPicks, TheDeadChannelsPickGoesAndTheFirstBreaksStay)
{
    forEveryLineShot([](const FieldShotSpec& spec) {
        TomoDocument doc;
        const std::vector<double> truth = pickAtTheFirstBreaks(doc, spec);
        EXPECT_EQ(removePicksWithoutArrival(doc, 0, false), 1);
        const std::vector<double>& picks = doc.ttArray[0].ttMisurati;
        for (std::size_t k = 0; k < picks.size(); ++k) {
            if (static_cast<int>(k) == spec.deadChannel)
                EXPECT_FALSE(picks[k] > 0.0) << picks[k];
            else
                EXPECT_EQ(picks[k], truth[k]) << k;
        }
    });
}

TEST(NoArrivalPicks, TheRunsStepsLeaveTheDeadChannelUnpicked)
{
    // The run's steps on those picks, without the ones that ask the network
    // (its heat map differs from one model to the next): none of the others
    // removes a pick that lies on its branch, and none picks the dead channel
    // again.
    AutoPickRunOptions options;
    options.network.gapFill.heatMapCandidates = false;
    std::erase(options.network.steps, NetworkPickStep::RestoreRemovedPicks);
    forEveryLineShot([&options](const FieldShotSpec& spec) {
        TomoDocument doc;
        pickAtTheFirstBreaks(doc, spec);
        for (NetworkPickStep step : options.network.steps)
            runNetworkPickStep(step, doc, 0, options);
        const double dead = doc.ttArray[0].ttMisurati[static_cast<std::size_t>(spec.deadChannel)];
        EXPECT_FALSE(dead > 0.0) << dead;
    });
}

TEST(NoArrivalPicks, APickWithoutNeighboursOrOnABadShotStays)
{
    TomoDocument empty;
    EXPECT_EQ(removePicksWithoutArrival(empty, 0, false), 0);
    EXPECT_EQ(removePicksWithoutArrival(empty, -1, false), 0);

    // The dead channel alone picked: no neighbour tells how an arrival rises.
    FieldShotSpec spec = fieldLineShots(0.001)[1];
    TomoDocument doc;
    pickAtTheFirstBreaks(doc, spec);
    std::vector<double>& picks = doc.ttArray[0].ttMisurati;
    for (std::size_t k = 0; k < picks.size(); ++k)
        if (static_cast<int>(k) != spec.deadChannel)
            picks[k] = -2.0;
    EXPECT_EQ(removePicksWithoutArrival(doc, 0, false), 0);
    EXPECT_GT(picks[static_cast<std::size_t>(spec.deadChannel)], 0.0);
}
