// Traces the branch check took picks from are picked again where the kept
// picks on both sides, once the check and the fill are done, put the peak of
// the network's heat map on their line: on shots of the synthetic lines the
// check removes a pick (a correct one, or a wrong one where the heat map
// peaks at the first break) and the fill leaves the trace empty; the run
// picks it again. Only a trace the check took a pick from is picked, only
// between kept picks, and only close to their line.
#include "auto_pick_run.h"
#include "picking_fixture.h"
#include "pick_quality.h"
#include "pick_states.h"
#include "removed_pick_restore.h"
#include "synthetic_field_shot.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// Runs the network over the one shot of `doc` with `steps` after its pick.
void runNetwork(TomoDocument& doc, std::vector<NetworkPickStep> steps, const RemovedPickOptions& restore = {},
                const BranchCheckOptions& check = {})
{
    AutoPickRunOptions options;
    options.picker = AutoPicker::Network;
    options.traceSets = allTraceSets(doc);
    options.network.steps = std::move(steps);
    options.network.removedPicks = restore;
    options.network.branchCheck = check;
    // The last fill's chord rules reach some of the traces the restore is
    // judged on; left out of both runs so that what the restore picks is
    // what is judged.
    options.network.chordFromFill = 0;
    options.network.agreeingChordFromFill = 0;
    const AutoPickRunResult run = runAutoPick(doc, options);
    ASSERT_TRUE(run.firstError.isEmpty()) << run.firstError.toStdString();
}

// The run without the restore (`a`) left `removed` rejected; the run with it
// (`b`) picks it within 5 ms of its first break, and no other trace loses a
// correct pick or gains a wrong one.
void expectPickedBackAlone(const std::vector<double>& a, const std::vector<double>& b,
                           const std::vector<double>& truth, std::size_t removed, const char* what)
{
    ASSERT_EQ(a.size(), truth.size()) << what;
    EXPECT_EQ(a[removed], pickstate::Rejected) << what;
    ASSERT_GT(b[removed], 0.0) << what;
    EXPECT_NEAR(b[removed], truth[removed], 0.005) << what;
    for (std::size_t k = 0; k < truth.size(); ++k) {
        if (k == removed || !(truth[k] > 0.0))
            continue;
        const bool rightBefore = a[k] > 0.0 && std::fabs(a[k] - truth[k]) <= 0.005;
        const bool rightAfter = b[k] > 0.0 && std::fabs(b[k] - truth[k]) <= 0.005;
        EXPECT_FALSE(rightBefore && !rightAfter) << what << ", channel " << k;
        EXPECT_FALSE(b[k] > 0.0 && !rightAfter && !(a[k] > 0.0 && !rightBefore)) << what << ", channel " << k;
    }
}

// The run's default steps but those `left`. The walk by wavelet correlation
// is left out of both runs of each case below: it now reaches those traces
// past the removed pick itself, which would hide what the restore step does.
std::vector<NetworkPickStep> stepsWithout(std::initializer_list<NetworkPickStep> left)
{
    std::vector<NetworkPickStep> steps;
    for (NetworkPickStep step : NetworkPickOptions{}.steps)
        if (std::find(left.begin(), left.end(), step) == left.end())
            steps.push_back(step);
    return steps;
}

} // namespace

TEST(RestoreRemovedPicks, TheRunPicksATraceTheBranchCheckEmptiedAndTheFillLeft)
{
    // Two shots of the synthetic lines where the branch check removes a pick
    // and the fill leaves the trace empty. On the third shot of the 0.125 ms
    // line (its noise drawn from its seed moved by 8000), the network picks
    // the trace at -161 m 1.4 ms before its first break and the check
    // removes that correct pick: it comes back as it was. On the third shot of the 1 ms line the
    // network, unsure of the trace at -127 m, picks it 15 ms early on a
    // second look behind noise and the check removes that pick; the heat map
    // of the trace itself peaks 2.3 ms before the first break, on the line
    // of the kept picks around it. Without the step both traces stay empty;
    // with it each is picked within 5 ms of its first break, and no other
    // trace loses a correct pick or gains a wrong one. The fill by onset,
    // last, picks the 0.125 ms line's trace by its rise where the restore
    // leaves it (0.6 ms after its first break); it is left out of both runs
    // as well.
    struct Case {
        const char* what;
        FieldShotSpec spec;
        std::size_t removed;
    };
    FieldShotSpec fine = fieldLineShots(0.000125)[2];
    fine.seed += 8000;
    const Case cases[] = {{"0.125 ms line, a correct pick removed", fine, 15},
                          {"1 ms line, a wrong pick removed", fieldLineShots(0.001)[2], 32}};
    for (const Case& c : cases) {
        TomoDocument without, with;
        const std::vector<double> truth = addSyntheticFieldShot(without, c.spec);
        addSyntheticFieldShot(with, c.spec);
        runNetwork(without, stepsWithout({NetworkPickStep::RestoreRemovedPicks, NetworkPickStep::CorrelationReach,
                                          NetworkPickStep::FillByOnset}));
        runNetwork(with, stepsWithout({NetworkPickStep::CorrelationReach, NetworkPickStep::FillByOnset}));
        expectPickedBackAlone(without.ttArray[0].ttMisurati, with.ttArray[0].ttMisurati, truth, c.removed, c.what);
    }
}

TEST(RestoreRemovedPicks, AnEarlyPeakWithinHalfACycleOfTheLineIsPickedOnTheLine)
{
    // Shots of the benchmark's rows where the network picks a far trace on
    // the noise just before its emergent break, 2.6 and 5.0 ms early, and
    // its heat map peaks there, 3.3 and 3.4 ms before the line of the kept
    // picks around it: too early for the peak to come back, and the check
    // removed the pick for coming earlier than the picks before it allow.
    // Without the pick on the line the trace stays empty; with it the trace
    // is picked within 5 ms of its first break, and no other trace loses a
    // correct pick or gains a wrong one.
    struct Case {
        const char* what;
        FieldShotSpec spec;
        std::size_t removed;
    };
    const Case cases[] = {{"weak half-cycle, second shot, -46 m", weakHalfCycleShots()[1], 13},
                          {"far branch bending at 0.125 ms, second shot, -141 m",
                           bendingFarBranchShots(0.000125)[1], 25}};
    RemovedPickOptions peakOnly;
    peakOnly.onTheLine = false;
    // The check itself now moves both picks to where their traces break
    // (BranchCheckOptions::movesToBreakWithin); that is turned off here, so
    // that the check removes them and the restore is what puts them back.
    BranchCheckOptions removes;
    removes.movesToBreakWithin = 0.0;
    // The fill by onset, last, picks the second trace by its rise where the
    // restore leaves it (within 1 ms of its first break); it is left out of
    // both runs as well.
    for (const Case& c : cases) {
        TomoDocument without, with;
        const std::vector<double> truth = addSyntheticFieldShot(without, c.spec);
        addSyntheticFieldShot(with, c.spec);
        runNetwork(without, stepsWithout({NetworkPickStep::CorrelationReach, NetworkPickStep::FillByOnset}), peakOnly,
                   removes);
        runNetwork(with, stepsWithout({NetworkPickStep::CorrelationReach, NetworkPickStep::FillByOnset}), {}, removes);
        expectPickedBackAlone(without.ttArray[0].ttMisurati, with.ttArray[0].ttMisurati, truth, c.removed, c.what);
    }
}

TEST(RestoreRemovedPicks, OnlyARemovedPickBetweenKeptPicksAndOnTheirLineComesBack)
{
    // A quiet shot picked on its first breaks, then one pick taken away in
    // each way a trace ends up without one: the check's mark between kept
    // picks (picked again at the heat map's peak), the check's mark on the last
    // channel (no kept pick beyond it), a pick the network withheld (no mark
    // of the check), the check's mark between neighbours a cycle late (their
    // traces left their noise long before their picks: no first breaks) and
    // between neighbours 3 ms early (the heat map's peak lies 3 ms after
    // their line, beyond what the step allows). The trace is clear enough
    // for the fill to pick it itself, so that the fill is told to see no
    // departure (an unreachable level) where the step is to judge a trace
    // the fill leaves; the cycle-late neighbours are judged at the fill's own
    // level, which tells that their traces left their noise earlier.
    struct Case {
        const char* what;
        std::size_t channel;
        double mark;       // what the channel holds instead of its pick
        double shift;      // of the picks of the two channels on either side (s)
        bool fillSeesNothing;
        RemovedPickVerdict verdict;
        bool back;
    };
    const Case cases[] = {
        {"removed between kept picks", 14, pickstate::Rejected, 0.0, true, RemovedPickVerdict::Restored, true},
        {"removed at the end of a side", 29, pickstate::Rejected, 0.0, true, RemovedPickVerdict::NotBetweenPicks,
         false},
        {"withheld by the network", 14, pickstate::NoPick, 0.0, true, RemovedPickVerdict::Restored, false},
        {"removed between picks a cycle late", 14, pickstate::Rejected, 0.012, false,
         RemovedPickVerdict::NeighbourNoBreak, false},
        {"removed between picks 3 ms early", 14, pickstate::Rejected, -0.003, true, RemovedPickVerdict::OffTheLine,
         false},
    };
    for (const Case& c : cases) {
        TomoDocument doc;
        const std::vector<double> truth = addSyntheticFieldShot(doc, pickingfixture::quietShot(30, 7));
        for (std::size_t k = 0; k < truth.size(); ++k) {
            const bool near = k + 2 >= c.channel && k <= c.channel + 2 && k != c.channel;
            ASSERT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k] + (near ? c.shift : 0.0))) << c.what;
        }
        std::vector<double>& times = doc.ttArray[0].ttMisurati;
        times[c.channel] = c.mark;
        const std::vector<double> before = times;

        GapFillOptions fill;
        fill.heatMapCandidates = !c.fillSeesNothing;
        if (c.fillSeesNothing)
            fill.departureRms = 1e9;
        const std::vector<RemovedPickJudgement> judged = judgeRemovedPicks(doc, 0, false, fill);
        const bool marked = c.mark == pickstate::Rejected;
        ASSERT_EQ(judged.size(), marked ? 1u : 0u) << c.what;
        if (marked) {
            EXPECT_EQ(judged[0].receiver, static_cast<int>(c.channel)) << c.what;
            EXPECT_EQ(judged[0].verdict, c.verdict) << c.what << ": " << removedPickVerdictName(judged[0].verdict);
        }
        EXPECT_EQ(restoreRemovedPicks(doc, 0, false, fill), c.back ? 1 : 0) << c.what;
        for (std::size_t k = 0; k < truth.size(); ++k) {
            if (k == c.channel && c.back) {
                EXPECT_NEAR(times[k], truth[k], 0.002) << c.what;
            } else {
                EXPECT_EQ(times[k], before[k]) << c.what << ", channel " << k;
            }
        }
    }
    // A shot the step is told nothing about changes nothing.
    TomoDocument doc;
    addSyntheticFieldShot(doc, pickingfixture::quietShot(30, 7));
    EXPECT_TRUE(judgeRemovedPicks(doc, 3, false).empty());
    EXPECT_EQ(restoreRemovedPicks(doc, -1, false), 0);
}
