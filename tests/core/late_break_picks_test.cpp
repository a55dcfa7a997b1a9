// Picks late on the strong swing after a weak first half-cycle: where the
// line through the neighbours' picks shows where the first break starts, a
// weak start that stands out of the noise there, though not by enough for a
// look-back over a whole period before the pick, takes the pick back to it;
// a pick between neighbours whose line lies on the trace's noise stays, and
// so does a first break where the branch bends, however the trace swells
// before it. The last picks of a side, later than the slowest ground lets
// the arrival come after a nearer pick, move back to where their traces
// leave the noise; a correct pick beyond an early one stays.
#include "auto_pick_run.h"
#include "cycle_skip_picks.h"
#include "picking_fixture.h"
#include "synthetic_field_shot.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// 30 channels at 1 m from a shot 1 m before the first, sampled every
// 0.25 ms; every first break a weak half-cycle a twentieth of the swing
// after it and 4 times its trace's noise; ground at 1300 m/s under a thin
// 350 m/s top, so that the far channels' first breaks come before the air
// wave.
FieldShotSpec weakStartShot(std::uint64_t seed)
{
    FieldShotSpec s;
    s.channels = 30;
    s.spacing = 1.0;
    s.sourceX = -1.0;
    s.preTrigger = 0.02;
    s.afterShot = 0.25;
    s.velocities = {350.0, 1300.0};
    s.thicknesses = {2.0};
    s.weakLead = 1.0;
    s.weakHalfCycle = true;
    s.weakShare = 0.05;
    s.farSnr = 4.0;
    s.evenSnr = true;
    s.deadChannel = -1;
    s.clipNearest = false;
    s.seed = seed;
    return s;
}

// Receivers 5 m apart from a shot halfway before the first, with no weak
// start: `top` m of ground at 500 m/s over `fast` m/s, first breaks `snr`
// times their noise.
FieldShotSpec fiveMetreShot(std::uint64_t seed, int channels, double top, double fast, double snr)
{
    FieldShotSpec s = weakStartShot(seed);
    s.channels = channels;
    s.spacing = 5.0;
    s.sourceX = -2.5;
    s.velocities = {500.0, fast};
    s.thicknesses = {top};
    s.weakLead = 0.0;
    s.weakHalfCycle = false;
    s.farSnr = snr;
    return s;
}

// Half a period of the fixture's first breaks (s): the strong swing starts
// this long after the weak half-cycle does.
constexpr double kHalfCycle = 0.006;

} // namespace

TEST(LateBreak, APickOnTheSwingAfterAWeakHalfCycleMovesBackToIt)
{
    // One far channel picked on the strong trough, the others on their first
    // breaks. The leaving-noise step, which looks a whole period back before
    // the pick, leaves it on the trough on these draws; the late-break step
    // after it takes it back to the weak half-cycle its neighbours' line
    // shows, and moves no other pick.
    int leftLate = 0;
    for (const std::uint64_t seed : {11u, 12u, 13u, 14u}) {
        TomoDocument doc;
        const std::vector<double> truth = addSyntheticFieldShot(doc, weakStartShot(seed));
        const std::size_t late = 22;
        for (std::size_t k = 0; k < truth.size(); ++k)
            ASSERT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k] + (k == late ? kHalfCycle : 0.0)));
        AutoPickRunOptions options;
        const std::vector<double> before = doc.ttArray[0].ttMisurati;
        runNetworkPickStep(NetworkPickStep::OnsetLeavingNoise, doc, 0, options);
        const bool lookBackLeftIt = doc.ttArray[0].ttMisurati[late] == before[late];
        doc.ttArray[0].ttMisurati = before;
        const int n = movePicksBackToNeighbourLine(doc, 0, false);
        const std::vector<double>& after = doc.ttArray[0].ttMisurati;
        for (std::size_t k = 0; k < truth.size(); ++k) {
            if (k == late) {
                EXPECT_NEAR(after[k], truth[k], 0.0015) << "seed " << seed;
            } else {
                EXPECT_EQ(after[k], before[k]) << "channel " << k << ", seed " << seed;
            }
        }
        EXPECT_EQ(n, 1) << "seed " << seed;
        leftLate += lookBackLeftIt;
    }
    // The fixture shows what the step is for: the look-back alone leaves
    // such picks late.
    EXPECT_GE(leftLate, 2);
}

TEST(LateBreak, NeighboursLateTogetherMoveBackToTheirWeakHalfCycles)
{
    // Two and three neighbouring channels picked on the strong trough, the
    // others on their first breaks. Each late pick's neighbours' line runs
    // through another late pick, and the line through the two picks beyond
    // it carried on to it runs over a late one as well: only the picks
    // beyond the run on both sides tell where the first breaks are (the
    // pick beside the pair, late within a good pick's scatter, steepens the
    // line carried over it). Over a dozen noise draws most late picks move
    // back to their weak half-cycles (judged against their neighbours'
    // lines alone, none did), none moves later, and no other pick moves.
    struct Case {
        const char* what;
        std::vector<std::size_t> late;
        std::size_t scattered; // picked this much late, within a good pick's scatter
        double by;
    };
    const std::vector<Case> cases{{"a pair beside a pick 1.25 ms late", {17, 18}, 16, 0.00125},
                                  {"a run of three", {20, 21, 22}, 0, 0.0}};
    for (const Case& c : cases) {
        int picks = 0, back = 0;
        for (std::uint64_t seed = 41; seed <= 52; ++seed) {
            TomoDocument doc;
            const std::vector<double> truth = addSyntheticFieldShot(doc, weakStartShot(seed));
            const auto isLate = [&](std::size_t k) {
                return std::find(c.late.begin(), c.late.end(), k) != c.late.end();
            };
            for (std::size_t k = 0; k < truth.size(); ++k)
                ASSERT_TRUE(pickingfixture::pickAtTime(
                    doc, k, truth[k] + (isLate(k) ? kHalfCycle : 0.0) + (k == c.scattered ? c.by : 0.0)));
            const std::vector<double> before = doc.ttArray[0].ttMisurati;
            const int n = movePicksBackToNeighbourLine(doc, 0, false);
            const std::vector<double>& after = doc.ttArray[0].ttMisurati;
            int moved = 0;
            for (std::size_t k = 0; k < truth.size(); ++k) {
                moved += after[k] != before[k];
                if (isLate(k)) {
                    ++picks;
                    back += std::fabs(after[k] - truth[k]) <= 0.0015;
                    EXPECT_LE(after[k], before[k]) << c.what << ", channel " << k << ", seed " << seed;
                } else {
                    EXPECT_EQ(after[k], before[k]) << c.what << ", channel " << k << ", seed " << seed;
                }
            }
            EXPECT_EQ(n, moved) << c.what << ", seed " << seed;
        }
        EXPECT_GE(3 * back, 2 * picks) << c.what << ": " << back << " of " << picks << " late picks moved back";
    }
}

TEST(LateBreak, APickBetweenNeighboursOnItsNoiseStays)
{
    // The neighbours on both sides of channel 15 picked a whole half-cycle
    // early, on the noise before their first breaks: channel 15's own pick,
    // on its first break, lies late of their line, but its trace stays in
    // its noise around the line, so it stays; so do all the others. A shot
    // out of range changes nothing.
    TomoDocument doc;
    const std::vector<double> truth = addSyntheticFieldShot(doc, weakStartShot(21));
    const std::size_t right = 15;
    for (std::size_t k = 0; k < truth.size(); ++k) {
        const bool early = k != right && k + 2 >= right && k <= right + 2;
        ASSERT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k] - (early ? kHalfCycle : 0.0)));
    }
    const std::vector<double> before = doc.ttArray[0].ttMisurati;
    EXPECT_EQ(movePicksBackToNeighbourLine(doc, 0, false), 0);
    EXPECT_EQ(doc.ttArray[0].ttMisurati, before);
    EXPECT_EQ(movePicksBackToNeighbourLine(doc, 1, false), 0);
    EXPECT_EQ(movePicksBackToNeighbourLine(doc, -1, false), 0);
    EXPECT_EQ(doc.ttArray[0].ttMisurati, before);
}

TEST(LateBreak, AFirstBreakWhereTheBranchBendsStays)
{
    // Receivers 5 m apart, 9 m of ground at 500 m/s over 3000 m/s: the branch
    // bends sharply where the refraction overtakes the direct wave, so the
    // first break of the receiver there lies well after the line through its
    // neighbours' (correct) picks, as a first-arrival curve does where it
    // bends. A slow swell of the trace a few ms before it, where that line
    // lies, must not draw the pick onto it. Every pick is correct and none
    // moves.
    TomoDocument doc;
    const std::vector<double> truth = addSyntheticFieldShot(doc, fiveMetreShot(31, 16, 9.0, 3000.0, 30.0));
    for (std::size_t k = 0; k < truth.size(); ++k)
        ASSERT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k]));
    // The receiver at the bend: the one lying furthest after its
    // neighbours' line.
    std::size_t bend = 0;
    double most = 0.0;
    for (std::size_t k = 1; k + 1 < truth.size(); ++k) {
        const double above = truth[k] - 0.5 * (truth[k - 1] + truth[k + 1]);
        if (above > most) {
            most = above;
            bend = k;
        }
    }
    ASSERT_GT(most, 0.0025) << "the fixture bends too gently to show the fault";
    // A slow swell of half a sine 6 ms long ending 1 ms before the first
    // break, 3 times the noise before it: too weak for the fill to take it
    // for a departure, strong enough to stand out of the noise.
    Trace& trace = doc.traceSets[0].traces[bend];
    std::vector<double> samples(trace.samples.begin(), trace.samples.end());
    const auto sampleAt = [&](double t) {
        return static_cast<std::size_t>(std::floor((t - trace.delay) / trace.sampleInterval));
    };
    const std::size_t quiet = sampleAt(0.0);
    ASSERT_GT(quiet, 10u);
    double noise = 0.0;
    for (std::size_t i = 0; i < quiet; ++i)
        noise += samples[i] * samples[i];
    noise = std::sqrt(noise / static_cast<double>(quiet));
    const double swellEnd = truth[bend] - 0.001, swellLength = 0.006;
    for (std::size_t i = sampleAt(swellEnd - swellLength); i < sampleAt(swellEnd); ++i) {
        const double t = trace.delay + static_cast<double>(i) * trace.sampleInterval - (swellEnd - swellLength);
        samples[i] += 3.0 * noise * std::sin(M_PI * t / swellLength);
    }
    trace.samples = TraceSamples(samples);
    const std::vector<double> before = doc.ttArray[0].ttMisurati;
    EXPECT_EQ(movePicksBackToNeighbourLine(doc, 0, false), 0);
    EXPECT_EQ(doc.ttArray[0].ttMisurati, before);
}

TEST(LateBreak, PicksLaterThanTheGroundLetsThemComeMoveToTheirFirstBreaks)
{
    // The last picks of the side 40 ms late, on the coda: 5 m beyond a
    // correct pick the arrival cannot come more than 25 ms (5 m at 200 m/s,
    // the slowest ground) after it, and the trace has left its noise long
    // before. No neighbour beyond the run gives a line, so only that bound
    // tells: each late pick moves back to its first break, one after the
    // other, and no other pick moves.
    struct Case {
        const char* what;
        std::size_t from; // the picks from this channel on are late
    };
    for (const Case& c : {Case{"the last three", 21}, Case{"the last one", 23}})
        for (const std::uint64_t seed : {61u, 62u, 63u}) {
            TomoDocument doc;
            const std::vector<double> truth = addSyntheticFieldShot(doc, fiveMetreShot(seed, 24, 5.0, 2000.0, 8.0));
            for (std::size_t k = 0; k < truth.size(); ++k)
                ASSERT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k] + (k >= c.from ? 0.04 : 0.0)));
            const std::vector<double> before = doc.ttArray[0].ttMisurati;
            movePicksBackToNeighbourLine(doc, 0, false);
            const std::vector<double>& after = doc.ttArray[0].ttMisurati;
            for (std::size_t k = 0; k < truth.size(); ++k) {
                if (k >= c.from) {
                    EXPECT_NEAR(after[k], truth[k], 0.002) << c.what << ", channel " << k << ", seed " << seed;
                } else {
                    EXPECT_EQ(after[k], before[k]) << c.what << ", channel " << k << ", seed " << seed;
                }
            }
        }
}

TEST(LateBreak, APickBeyondAnEarlyNeighbourStays)
{
    // Channel 12 picked 30 ms early, on its noise: its farther neighbour's
    // correct pick lies more than the slowest ground allows after it, but
    // that trace stays in its noise from the early pick up to that bound, so
    // nothing moves it; no pick moves later, and none of the correct ones
    // moves at all.
    for (const std::uint64_t seed : {71u, 72u, 73u}) {
        TomoDocument doc;
        const std::vector<double> truth = addSyntheticFieldShot(doc, fiveMetreShot(seed, 24, 5.0, 2000.0, 8.0));
        const std::size_t early = 12;
        for (std::size_t k = 0; k < truth.size(); ++k)
            ASSERT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k] - (k == early ? 0.03 : 0.0)));
        ASSERT_GT(truth[early + 1] - (truth[early] - 0.03), 0.025) << "the fixture does not pass the bound";
        const std::vector<double> before = doc.ttArray[0].ttMisurati;
        movePicksBackToNeighbourLine(doc, 0, false);
        const std::vector<double>& after = doc.ttArray[0].ttMisurati;
        for (std::size_t k = 0; k < truth.size(); ++k)
            if (k != early)
                EXPECT_EQ(after[k], before[k]) << "channel " << k << ", seed " << seed;
    }
}

TEST(LateBreak, ThePickNextToTheShotLaterThanTheGroundLetsItComeMovesToItsFirstBreak)
{
    // 24 receivers 2 m apart from a shot 1 m before the first, sampled every
    // 1 ms, the nearest trace clipped. The nearest pick lies on a later swing
    // of its first break, 6.5 ms late: no kept pick is nearer the shot, so
    // only the shot itself (time 0, 1 m away: no later than 5 ms at the
    // slowest ground, 200 m/s) bounds it. Where the record starts before the
    // shot, its noise is there to measure and the pick moves back to where
    // the trace leaves it, also where that is in the first samples after
    // the shot (a faster top). It stays without a recording before the shot, and
    // where the nearest trace comes 4 ms later (a delay at the source) and
    // stays in its noise up to the bound and past it. No other pick moves,
    // and without the bound from the shot none does.
    struct Case {
        const char* what;
        double preTrigger; // s
        double top;        // m/s
        int delayed;       // samples the nearest trace comes later
        bool moves;
    };
    const Case cases[] = {{"recorded from 10 ms before the shot", 0.01, 420.0, 0, true},
                          {"a first break 1.25 ms after the shot", 0.02, 800.0, 0, true},
                          {"recorded from the shot on", 0.0, 420.0, 0, false},
                          {"the nearest trace 4 ms late at the source", 0.01, 420.0, 4, false}};
    for (const Case& c : cases)
        for (const std::uint64_t seed : {81u, 82u, 83u}) {
            FieldShotSpec s;
            s.channels = 24;
            s.spacing = 2.0;
            s.sourceX = -1.0;
            s.sampleInterval = 0.001;
            s.preTrigger = c.preTrigger;
            s.afterShot = 0.25;
            s.velocities = {c.top, 1500.0};
            s.thicknesses = {2.5};
            s.seed = seed;
            for (const bool fromShot : {true, false}) {
                TomoDocument doc;
                std::vector<double> truth = addSyntheticFieldShot(doc, s);
                Trace& nearest = doc.traceSets[0].traces[0];
                std::vector<double> samples(nearest.samples.begin(), nearest.samples.end());
                const auto shift = static_cast<std::size_t>(c.delayed);
                std::copy_backward(samples.begin(), samples.end() - static_cast<std::ptrdiff_t>(shift), samples.end());
                nearest.samples = TraceSamples(samples);
                truth[0] += static_cast<double>(c.delayed) * s.sampleInterval;
                for (std::size_t k = 0; k < truth.size(); ++k)
                    ASSERT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k] + (k == 0 ? 0.0065 : 0.0)));
                ASSERT_GT(doc.ttArray[0].ttMisurati[0], 0.005) << "the fixture's pick does not pass the bound";
                const std::vector<double> before = doc.ttArray[0].ttMisurati;
                LateBreakOptions options;
                options.boundFromShot = fromShot;
                movePicksBackToNeighbourLine(doc, 0, false, GapFillOptions{}, options);
                const std::vector<double>& after = doc.ttArray[0].ttMisurati;
                if (fromShot && c.moves)
                    EXPECT_NEAR(after[0], truth[0], 0.0015) << c.what << ", seed " << seed;
                else
                    EXPECT_EQ(after[0], before[0]) << c.what << ", seed " << seed << (fromShot ? "" : ", no bound");
                for (std::size_t k = 1; k < truth.size(); ++k)
                    EXPECT_EQ(after[k], before[k]) << c.what << ", channel " << k << ", seed " << seed;
            }
        }
}
