// Weak first breaks found on a pick's neighbours together: far traces whose
// first break is a fifth of the swing after it and barely above the noise,
// picked on that swing, are moved back to the first break; picks already on a
// first break without a weaker one before it stay; traces look alike where
// they record one arrival, and picks scattered about the first breaks come
// together on the delays at which neighbours share their wavelet.
#include "first_break_stack.h"
#include "pick_states.h"
#include "synthetic_field_shot.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// A shot of 48 channels at 2 m, sampled every 0.125 ms, whose far traces hold
// their first break at about noise level; weakLead > 0 puts it a fifth of
// the swing that follows weakLead later.
FieldShotSpec weakShot(double weakLead, std::uint64_t seed)
{
    FieldShotSpec s;
    s.channels = 48;
    s.spacing = 2.0;
    s.sourceX = -1.0;
    s.sampleInterval = 0.000125;
    s.preTrigger = 0.01;
    s.afterShot = 0.25;
    s.velocities = {420.0, 1500.0, 2600.0};
    s.thicknesses = {2.5, 10.0};
    s.weakLead = weakLead;
    s.weakShare = 0.2;
    s.farSnr = 3.0;
    s.clipNearest = false;
    s.seed = seed;
    return s;
}

// Stores `time` (s) as the pick of every channel, rounded to its sample.
void pickAt(TomoDocument& doc, const std::vector<double>& times)
{
    const std::vector<Trace>& traces = doc.traceSets[0].traces;
    for (std::size_t k = 0; k < times.size(); ++k) {
        const int sample = static_cast<int>(std::lround((times[k] - traces[k].delay) / traces[k].sampleInterval));
        ASSERT_TRUE(doc.storeAutomaticPick(0, static_cast<int>(k), sample, nullptr));
    }
}

// Adds the shot and picks every channel on the swing after its weak first
// break; truth receives the first breaks.
void pickOnTheSwing(TomoDocument& doc, const FieldShotSpec& spec, std::vector<double>& truth)
{
    truth = addSyntheticFieldShot(doc, spec);
    std::vector<double> swing(truth);
    for (double& t : swing)
        t += spec.weakLead;
    ASSERT_NO_FATAL_FAILURE(pickAt(doc, swing));
}

} // namespace

TEST(StackedFirstBreaks, PicksOnTheSwingMoveBackToTheWeakFirstBreak)
{
    // Every trace picked on the strong swing 4 ms after its first break. On
    // the far half of four shots a trace alone gives away its first break on
    // about half the traces (onsetLeavingNoise finds 52 of 96 there); with its
    // neighbours about nine in ten come back to it (91), none before it.
    int onFirstBreak = 0, early = 0, farTraces = 0;
    for (std::uint64_t seed : {3u, 4u, 5u, 6u}) {
        TomoDocument doc;
        std::vector<double> truth;
        ASSERT_NO_FATAL_FAILURE(pickOnTheSwing(doc, weakShot(0.004, seed), truth));
        EXPECT_GT(leadPicksToStackedFirstBreaks(doc, 0, false), 0) << "seed " << seed;
        for (std::size_t k = truth.size() / 2; k < truth.size(); ++k) {
            const double t = doc.ttArray[0].ttMisurati[k];
            onFirstBreak += std::fabs(t - truth[k]) <= 0.0015 ? 1 : 0;
            early += t < truth[k] - 0.0015 ? 1 : 0;
            ++farTraces;
        }
    }
    EXPECT_GE(onFirstBreak, 80) << "of " << farTraces << " far traces";
    EXPECT_EQ(early, 0);
}

TEST(StackedFirstBreaks, PicksOnAFirstBreakWithoutAWeakerOneBeforeItStay)
{
    // The same ground without the weak first break, every trace picked on its
    // first break: noise alone moves a pick about once in a hundred.
    int moved = 0, traces = 0;
    for (std::uint64_t seed : {3u, 4u, 5u, 6u}) {
        TomoDocument doc;
        const std::vector<double> truth = addSyntheticFieldShot(doc, weakShot(0.0, seed));
        ASSERT_NO_FATAL_FAILURE(pickAt(doc, truth));
        moved += leadPicksToStackedFirstBreaks(doc, 0, false);
        traces += static_cast<int>(truth.size());
    }
    EXPECT_LE(moved, 4) << "of " << traces;
}

TEST(StackedFirstBreaks, LateNeighboursLeadNoPickOnItsFirstBreak)
{
    // The ground without a weak first break, every trace picked on its first
    // break but one in three or four picked 4 ms late, on the swing after it.
    // Lined up on its wavelet, such a neighbour brings its first break into
    // the sum ahead of the others' picks, and two of them may stand beside
    // one pick. The picks beside them stay where they are but for about two
    // in a hundred (4 of 128 and 2 of 144); a sum that only had to leave the
    // noise without any one neighbour as well moved 40 and 14 of them.
    for (std::size_t every : {3u, 4u}) {
        SCOPED_TRACE(testing::Message() << "one in " << every << " late");
        int moved = 0, besideLate = 0;
        for (std::uint64_t seed : {3u, 4u, 5u, 6u}) {
            TomoDocument doc;
            const std::vector<double> truth = addSyntheticFieldShot(doc, weakShot(0.0, seed));
            std::vector<double> picks(truth);
            for (std::size_t k = 2; k < picks.size(); k += every)
                picks[k] += 0.004;
            ASSERT_NO_FATAL_FAILURE(pickAt(doc, picks));
            const std::vector<double> before = doc.ttArray[0].ttMisurati;
            leadPicksToStackedFirstBreaks(doc, 0, false);
            for (std::size_t k = 0; k < truth.size(); ++k)
                if (k % every != 2) {
                    ++besideLate;
                    moved += doc.ttArray[0].ttMisurati[k] != before[k] ? 1 : 0;
                }
        }
        EXPECT_LE(moved, besideLate / 20) << "of " << besideLate;
    }
}

TEST(StackedFirstBreaks, APilotOfTheNeighboursPicksGapsAmongThemAndNotNoise)
{
    // Every trace picked on its first break, then far traces left without a
    // pick (every third one, or runs of four) and one far channel made dead:
    // the live gaps are picked on their first break again at every common
    // sample interval, the dead channel is not. A run of gaps fills from its
    // ends inwards (20 to 23 of 26 gaps; 11 to 13, its ends, when each gap
    // is judged on the picks as they were at first).
    struct Gaps {
        const char* what;
        std::size_t run, period; // receivers left without a pick out of each period
        int least;               // of the gaps of both seeds picked within 1.5 ms
    };
    const Gaps patterns[] = {
        {"every third far trace", 1, 3, 9},
        {"runs of four far traces", 4, 7, 17},
    };
    for (const Gaps& pattern : patterns) {
        for (double dt : {0.000125, 0.00025, 0.0005, 0.001}) {
            SCOPED_TRACE(testing::Message() << pattern.what << " at " << dt << " s");
            int gaps = 0, refilled = 0, deadPicked = 0;
            for (std::uint64_t seed : {3u, 4u}) {
                FieldShotSpec spec = weakShot(0.0, seed);
                spec.sampleInterval = dt;
                spec.deadChannel = 40;
                TomoDocument doc;
                const std::vector<double> truth = addSyntheticFieldShot(doc, spec);
                ASSERT_NO_FATAL_FAILURE(pickAt(doc, truth));
                std::vector<double>& picks = doc.ttArray[0].ttMisurati;
                picks[40] = pickstate::NoPick;
                std::vector<std::size_t> cleared;
                for (std::size_t k = 25; k < truth.size(); ++k)
                    if (k != 40 && (k - 25) % pattern.period < pattern.run) {
                        picks[k] = pickstate::NoPick;
                        cleared.push_back(k);
                    }
                pickGapsOnNeighbourPilot(doc, 0, false);
                for (std::size_t k : cleared) {
                    ++gaps;
                    refilled += picks[k] > 0.0 && std::fabs(picks[k] - truth[k]) <= 0.0015 ? 1 : 0;
                }
                deadPicked += picks[40] > 0.0 ? 1 : 0;
            }
            EXPECT_GE(refilled, pattern.least) << "of " << gaps;
            EXPECT_EQ(deadPicked, 0);
        }
    }
}

TEST(StackedFirstBreaks, TracesThatCannotBeReadAreLeftAsTheyAre)
{
    // Among picked traces: one that records nothing, one with samples that
    // are no numbers, one sampled twice as coarsely; around them a gap. The
    // stages read past them: every time stays finite, the odd traces keep
    // their picks, and the gap gets none from the trace of no numbers.
    TomoDocument doc;
    std::vector<double> truth;
    ASSERT_NO_FATAL_FAILURE(pickOnTheSwing(doc, weakShot(0.004, 3), truth));
    std::vector<Trace>& traces = doc.traceSets[0].traces;
    std::vector<double> zeros(traces[30].samples.size(), 0.0);
    traces[30].samples = zeros;
    std::vector<double> broken = traces[31].samples.toVector();
    for (std::size_t i = 0; i < broken.size(); i += 7)
        broken[i] = std::numeric_limits<double>::quiet_NaN();
    traces[31].samples = broken;
    traces[32].sampleInterval *= 2.0;
    std::vector<double>& picks = doc.ttArray[0].ttMisurati;
    const std::vector<double> before = picks;
    picks[33] = pickstate::NoPick;
    std::vector<double> noNumbers = traces[33].samples.toVector();
    std::fill(noNumbers.begin(), noNumbers.end(), std::numeric_limits<double>::quiet_NaN());
    traces[33].samples = noNumbers;
    pickGapsOnNeighbourPilot(doc, 0, false);
    leadPicksToStackedFirstBreaks(doc, 0, false);
    for (double t : picks)
        EXPECT_TRUE(std::isfinite(t));
    for (std::size_t k : {30u, 31u, 32u})
        EXPECT_EQ(picks[k], before[k]) << "trace " << k;
    EXPECT_FALSE(picks[33] > 0.0);
}

TEST(StackedFirstBreaks, LeavesAShotItCannotReadAlone)
{
    TomoDocument doc;
    EXPECT_EQ(leadPicksToStackedFirstBreaks(doc, 0, false), 0);
    EXPECT_EQ(leadPicksToStackedFirstBreaks(doc, -1, false), 0);
    addSyntheticFieldShot(doc, weakShot(0.004, 3));
    // No picks yet: nothing to move.
    EXPECT_EQ(leadPicksToStackedFirstBreaks(doc, 0, false), 0);
    doc.ttArray[0].traceSetID = 5; // a record pointing at no trace set
    EXPECT_EQ(leadPicksToStackedFirstBreaks(doc, 0, false), 0);
}

TEST(StackedFirstBreaks, WaveletLikenessTellsOneArrivalFromNoise)
{
    // A 60 Hz Ricker wavelet from sample 400 of a trace sampled every 0.25 ms,
    // with a little noise; the same wavelet 1 ms later on another trace (or
    // reversed) looks alike from the picks on, noise alone does not.
    const double dt = 0.00025;
    std::mt19937_64 rng(9);
    std::normal_distribution<double> gauss(0.0, 1.0);
    auto trace = [&](double onset, double sign, double amplitude) {
        std::vector<double> x(1200);
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double t = static_cast<double>(i) * dt - onset - 0.008; // the wavelet peaks 8 ms after its onset
            const double a = M_PI * 60.0 * t;
            x[i] = sign * amplitude * (1.0 - 2.0 * a * a) * std::exp(-a * a) + 0.05 * gauss(rng);
        }
        return x;
    };
    const std::vector<double> a = trace(0.1, 1.0, 1.0);
    struct Case {
        const char* what;
        std::vector<double> b;
        long long pickB;
        bool alike;
    };
    const Case cases[] = {
        {"the same arrival 1 ms later", trace(0.101, 1.0, 0.5), 404, true},
        {"a reversed channel", trace(0.1, -1.0, 1.0), 400, true},
        {"noise alone", trace(0.1, 1.0, 0.0), 400, false},
        {"a pick beyond the trace", trace(0.1, 1.0, 1.0), 1190, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(waveletLikeness(a, 400, c.b, c.pickB, dt) >= kLeastWaveletLikeness, c.alike) << c.what;
    EXPECT_EQ(waveletLikeness(a, 400, a, 400, 0.0), 0.0) << "no sample interval";
}

TEST(NeighbourWavelets, PicksScatteredAboutTheFirstBreakComeTogether)
{
    // Every trace picked up to a millisecond off its first break, as an
    // onset picker's picks scatter; one channel is wired the wrong way round
    // and one records noise only. The delays at which neighbouring traces
    // share their wavelet pull the picks towards the first breaks; the
    // noise-only channel keeps its pick, and no pick moves more than the
    // picks scattered.
    double before = 0.0, after = 0.0;
    int counted = 0;
    for (std::uint64_t seed : {3u, 4u, 5u}) {
        FieldShotSpec spec = weakShot(0.0, seed);
        spec.reversedChannel = 20;
        spec.deadChannel = 33;
        TomoDocument doc;
        const std::vector<double> truth = addSyntheticFieldShot(doc, spec);
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> scatter(-0.001, 0.001);
        std::vector<double> picks(truth);
        for (double& t : picks)
            t = (t > 0.0 ? t : 0.03) + scatter(rng);
        ASSERT_NO_FATAL_FAILURE(pickAt(doc, picks));
        const std::vector<double> stored = doc.ttArray[0].ttMisurati;
        alignPicksOnNeighbourWavelets(doc, 0, false);
        const std::vector<double>& moved = doc.ttArray[0].ttMisurati;
        for (std::size_t k = 0; k < truth.size(); ++k) {
            EXPECT_LE(std::fabs(moved[k] - stored[k]), 0.002 + 1e-9) << "seed " << seed << " trace " << k;
            if (!(truth[k] > 0.0))
                continue;
            before += (stored[k] - truth[k]) * (stored[k] - truth[k]);
            after += (moved[k] - truth[k]) * (moved[k] - truth[k]);
            ++counted;
        }
        EXPECT_EQ(moved[33], stored[33]) << "seed " << seed;
    }
    before = std::sqrt(before / counted);
    after = std::sqrt(after / counted);
    // Measured: 0.59 ms before, 0.39 after.
    EXPECT_LT(after, 0.8 * before) << before << " " << after;
}
