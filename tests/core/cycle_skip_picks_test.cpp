// Picks a cycle off their neighbours: a pick on a later (or an earlier)
// swing than its neighbours' moves onto the first break on their line, where
// its wavelet lines up with theirs and the trace leaves its noise; a first
// break between neighbours that are themselves a cycle late stays.
#include "cycle_skip_picks.h"
#include "picking_fixture.h"
#include "synthetic_field_shot.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// 30 channels of clear first breaks (pickingfixture::quietShot).
FieldShotSpec quietShot()
{
    return pickingfixture::quietShot(30, 7);
}

// A cycle of the shot's first breaks (s): they ring at 70-95 Hz.
constexpr double kCycle = 0.012;

} // namespace

TEST(CycleSkip, MovesAPickACycleOffItsNeighboursOntoTheFirstBreak)
{
    // One channel picked a cycle late (on the swing after the first break)
    // or a cycle early (on the noise before it), the others on their first
    // breaks: that pick moves to its first break, no other pick moves.
    for (const double skip : {kCycle, -kCycle, 2.0 * kCycle}) {
        TomoDocument doc;
        const std::vector<double> truth = addSyntheticFieldShot(doc, quietShot());
        const std::size_t off = 14;
        for (std::size_t k = 0; k < truth.size(); ++k)
            ASSERT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k] + (k == off ? skip : 0.0)));
        const std::vector<double> before = doc.ttArray[0].ttMisurati;
        EXPECT_EQ(movePicksOffSkippedCycles(doc, 0, false), 1) << "skip " << 1000 * skip << " ms";
        const std::vector<double>& after = doc.ttArray[0].ttMisurati;
        for (std::size_t k = 0; k < truth.size(); ++k) {
            if (k == off) {
                EXPECT_NEAR(after[k], truth[k], 0.0015) << "skip " << 1000 * skip << " ms";
            } else {
                EXPECT_EQ(after[k], before[k]) << "channel " << k << ", skip " << 1000 * skip << " ms";
            }
        }
    }
}

TEST(CycleSkip, LeavesAFirstBreakBetweenNeighboursACycleLate)
{
    // The two channels on either side of channel 14 picked a cycle late: its
    // own pick, on its first break, lies a cycle off their line but stays,
    // as its trace leaves its noise well before the window they give. No
    // pick is moved anywhere but onto its first break; a pick the step is
    // told nothing about (a shot out of range) changes nothing.
    TomoDocument doc;
    const std::vector<double> truth = addSyntheticFieldShot(doc, quietShot());
    const std::size_t right = 14;
    for (std::size_t k = 0; k < truth.size(); ++k) {
        const bool late = k != right && k + 2 >= right && k <= right + 2;
        ASSERT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k] + (late ? kCycle : 0.0)));
    }
    const std::vector<double> before = doc.ttArray[0].ttMisurati;
    movePicksOffSkippedCycles(doc, 0, false);
    const std::vector<double>& after = doc.ttArray[0].ttMisurati;
    EXPECT_EQ(after[right], before[right]);
    for (std::size_t k = 0; k < truth.size(); ++k) {
        if (after[k] != before[k]) {
            EXPECT_NEAR(after[k], truth[k], 0.0015) << "channel " << k;
        }
    }
    const std::vector<double> kept = after;
    EXPECT_EQ(movePicksOffSkippedCycles(doc, 1, false), 0);
    EXPECT_EQ(movePicksOffSkippedCycles(doc, -1, false), 0);
    EXPECT_EQ(doc.ttArray[0].ttMisurati, kept);
}
