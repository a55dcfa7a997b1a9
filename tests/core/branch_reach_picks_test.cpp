// First breaks past the kept picks of a branch: where the network withheld
// the far picks of a side, or a long run of picks in the middle, and the
// traces show their first breaks plainly where the branch leads, the walk
// outward picks them; where a trace shows nothing there, or the picks before
// it do not agree on a line, it stays without a pick.
#include "auto_pick_run.h"
#include "branch_reach_picks.h"
#include "first_break_stack.h"
#include "picking_fixture.h"
#include "pick_quality.h"
#include "synthetic_field_shot.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 36 channels of clear first breaks (pickingfixture::quietShot).
FieldShotSpec clearShot()
{
    return pickingfixture::quietShot(36, 5);
}

// Every channel picked on its first break but those of `withheld`.
std::vector<double> pickAllBut(TomoDocument& doc, const std::vector<std::size_t>& withheld)
{
    const std::vector<double> truth = addSyntheticFieldShot(doc, clearShot());
    for (std::size_t k = 0; k < truth.size(); ++k)
        EXPECT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k]));
    for (std::size_t k : withheld)
        markRejected(doc, 0, static_cast<int>(k));
    return truth;
}

} // namespace

TEST(BranchReach, PicksTheClearFirstBreaksPastTheLastPickAndAcrossALongGap)
{
    // The last six channels and eight in the middle (more than the fill
    // bridges) without a pick: the fill leaves them all, the walk picks each
    // on its first break and moves no kept pick; and the network run's steps
    // pick them as they are listed by default.
    std::vector<std::size_t> withheld;
    for (std::size_t k = 12; k < 20; ++k)
        withheld.push_back(k);
    for (std::size_t k = 30; k < 36; ++k)
        withheld.push_back(k);
    TomoDocument doc;
    const std::vector<double> truth = pickAllBut(doc, withheld);
    EXPECT_EQ(fillGapsBetweenPicks(doc, 0, false), 0);
    const std::vector<double> before = doc.ttArray[0].ttMisurati;
    EXPECT_EQ(pickBeyondBranchEnds(doc, 0, false), static_cast<int>(withheld.size()));
    const std::vector<double>& after = doc.ttArray[0].ttMisurati;
    for (std::size_t k = 0; k < truth.size(); ++k) {
        if (before[k] > 0.0) {
            EXPECT_EQ(after[k], before[k]) << "channel " << k;
        } else {
            ASSERT_GT(after[k], 0.0) << "channel " << k;
            EXPECT_NEAR(after[k], truth[k], 0.0015) << "channel " << k;
        }
    }

    TomoDocument run;
    pickAllBut(run, withheld);
    AutoPickRunOptions options;
    for (NetworkPickStep step : options.network.steps)
        runNetworkPickStep(step, run, 0, options);
    for (std::size_t k : withheld)
        EXPECT_NEAR(run.ttArray[0].ttMisurati[k], truth[k], 0.0015) << "channel " << k << " after the run's steps";
}

TEST(BranchReach, LeavesTracesThatShowNothingAndBranchesThatDoNotAgree)
{
    // Past the last pick a dead channel stops nothing but is not picked
    // itself; the walk goes on beyond it on the picks before it. Where the
    // three picks before the end scatter by a cycle, nothing is picked.
    {
        TomoDocument doc;
        const std::vector<double> truth = pickAllBut(doc, {31, 32, 33, 34, 35});
        std::vector<Trace>& traces = doc.traceSets[0].traces;
        traces[32].samples = std::vector<double>(traces[32].samples.size(), 0.0);
        EXPECT_EQ(pickBeyondBranchEnds(doc, 0, false), 4);
        const std::vector<double>& after = doc.ttArray[0].ttMisurati;
        EXPECT_FALSE(after[32] > 0.0);
        for (std::size_t k : {31u, 33u, 34u, 35u})
            EXPECT_NEAR(after[k], truth[k], 0.0015) << "channel " << k;
    }
    {
        TomoDocument doc;
        const std::vector<double> truth = pickAllBut(doc, {31, 32, 33, 34, 35});
        ASSERT_TRUE(pickingfixture::pickAtTime(doc, 29, truth[29] + 0.012));
        const std::vector<double> before = doc.ttArray[0].ttMisurati;
        EXPECT_EQ(pickBeyondBranchEnds(doc, 0, false), 0);
        EXPECT_EQ(doc.ttArray[0].ttMisurati, before);
    }
    TomoDocument empty;
    EXPECT_EQ(pickBeyondBranchEnds(empty, 0, false), 0);
    EXPECT_EQ(pickBeyondBranchEnds(empty, -1, false), 0);
}
