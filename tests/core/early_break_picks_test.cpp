// Picks early on the noise before their first break, early of their
// neighbours: on fast noise the pick moves to where the samples break after
// it; on a slow swell of the noise, whose drift stands out of the noise
// before it and hides the break from the samples' own test, to where the
// trace's change breaks. Each on its first break; the swell's pick moves
// with the samples' break turned off as well, the fast noise's does not.
// Picks on their first breaks, with or without a swell before them, and
// the step turned off move nothing. A run of picks early together on weak
// breaks, which the move by the neighbours' line leaves, moves where the
// run's stacked traces break; at 1 ms onto the stack's break itself where
// the pick's own trace shows none about it. The far half of a side left
// without picks over weak breaks is picked on stacks of its traces along
// lines from the side's last pick, where one trace's test at a time picks
// few; breaks under the noise, or the step turned off, leave it unpicked.
#include "auto_pick_run.h"
#include "automatic_picking.h"
#include "picking_fixture.h"
#include "early_break_picks.h"
#include "synthetic_field_shot.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// 24 receivers 5 m apart from a shot halfway before the first, sampled
// every millisecond; 500 m/s over 1800 m/s, each first break 8 times its
// trace's noise, the noise slow (a 10 Hz corner), as on the records that
// carry swells.
FieldShotSpec swellShot(std::uint64_t seed, double noiseCorner = 10.0)
{
    FieldShotSpec s = pickingfixture::quietShot(24, seed);
    s.spacing = 5.0;
    s.sourceX = -2.5;
    s.sampleInterval = 0.001;
    s.velocities = {500.0, 1800.0};
    s.thicknesses = {4.0};
    s.farSnr = 8.0;
    s.evenSnr = true;
    s.noiseCorner = noiseCorner;
    return s;
}

// The RMS of a trace's samples over [from, to) s.
double rmsBetween(const Trace& trace, double from, double to)
{
    const std::vector<double> x = trace.samples.toVector();
    double sum = 0.0;
    int n = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = trace.delay + static_cast<double>(i) * trace.sampleInterval;
        if (t >= from && t < to) {
            sum += x[i] * x[i];
            ++n;
        }
    }
    return n > 0 ? std::sqrt(sum / n) : 0.0;
}

// Adds to the trace a swell `height` times its noise that rises over the
// `rise` s before `until` (a half cosine) and stays up from there on.
void addSwell(Trace& trace, double until, double rise, double height)
{
    const double noise = rmsBetween(trace, until - 0.045, until - 0.02);
    std::vector<double> x = trace.samples.toVector();
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = trace.delay + static_cast<double>(i) * trace.sampleInterval;
        const double share = t >= until ? 1.0 : t <= until - rise ? 0.0 : 0.5 - 0.5 * std::cos(M_PI * (t - until + rise) / rise);
        x[i] += height * noise * share;
    }
    trace.samples = std::move(x);
}

constexpr std::size_t kEarly = 14;

// Checks a run step's moves on channels [first, last] of a shot: every
// other pick as it was, no run pick later than its break by more than the
// margin nor farther from it than before. Returns how many run picks lie
// within 2.5 ms of their breaks.
int runPicksOnBreak(const std::vector<double>& before, const std::vector<double>& after,
                    const std::vector<double>& truth, std::size_t first, std::size_t last, const char* what,
                    std::uint64_t seed)
{
    int onBreak = 0;
    for (std::size_t k = 0; k < truth.size(); ++k) {
        if (k < first || k > last) {
            EXPECT_EQ(after[k], before[k]) << what << ", channel " << k << ", seed " << seed;
            continue;
        }
        EXPECT_LE(after[k] - truth[k], 0.005) << what << ", channel " << k << ", seed " << seed;
        EXPECT_LE(std::fabs(after[k] - truth[k]), std::fabs(before[k] - truth[k]) + 1e-9)
            << what << ", channel " << k << ", seed " << seed;
        onBreak += std::fabs(after[k] - truth[k]) <= 0.0025;
    }
    return onBreak;
}

} // namespace

TEST(EarlyBreakPicks, AnEarlyPickMovesToTheBreakAfterItAndNothingElseMoves)
{
    // The swell rises over 20 ms to 2.5 times the noise 10 ms before the
    // first break and stays up through it; the early pick sits 4 ms before
    // the break (4.6 ms on the sample it falls in), the other picks on their
    // first breaks.
    struct Case {
        const char* what;
        double swell;   // height in RMS of the noise (0: none)
        double early;   // how far before its first break channel kEarly is picked (s)
        double within;  // EarlyBreakOptions::within (s)
        bool samplesBreak; // EarlyBreakOptions::samplesBreak
        bool moves;
        double noiseCorner = 10.0; // Hz
        int leastOnBreak = 6;      // of the 8 draws, where it moves
    };
    const double within = EarlyBreakOptions{}.within;
    const std::vector<Case> cases{
        {"a pick early on a swell", 2.5, 0.004, within, true, true},
        {"a pick early on a swell, the change's break alone", 2.5, 0.004, within, false, true},
        {"a pick early on fast noise", 0.0, 0.004, within, true, true, 0.0, 4},
        {"a pick early on fast noise, the change's break alone", 0.0, 0.004, within, false, false, 0.0},
        {"every pick on its first break", 0.0, 0.0, within, true, false},
        {"a pick on its first break after a swell", 2.5, 0.0, within, true, false},
        {"the step turned off", 2.5, 0.004, 0.0, true, false},
    };
    for (const Case& c : cases) {
        int moved = 0, onBreak = 0, rawBreaks = 0, draws = 0;
        for (std::uint64_t seed = 21; seed <= 28; ++seed) {
            TomoDocument doc;
            const std::vector<double> truth = addSyntheticFieldShot(doc, swellShot(seed, c.noiseCorner));
            Trace& trace = doc.traceSets[0].traces[kEarly];
            if (c.swell > 0.0)
                addSwell(trace, truth[kEarly] - 0.010, 0.020, 2.5);
            for (std::size_t k = 0; k < truth.size(); ++k)
                ASSERT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k] - (k == kEarly ? c.early : 0.0)));
            const std::vector<double> before = doc.ttArray[0].ttMisurati;
            // What the branch check's own move sees: no break of the samples
            // within the span after the pick.
            const long long pick = sampleIndexAtTime(trace, before[kEarly]);
            rawBreaks += traceBreakAfter(pickedSamples(trace, false), trace.sampleInterval, pick,
                                         EarlyBreakOptions{}.within, static_cast<double>(truth.size())) >= 0;
            EarlyBreakOptions options;
            options.within = c.within;
            options.samplesBreak = c.samplesBreak;
            const int n = moveEarlyPicksToBreaks(doc, 0, false, BranchCheckOptions{}, options);
            const std::vector<double>& after = doc.ttArray[0].ttMisurati;
            for (std::size_t k = 0; k < truth.size(); ++k)
                if (k != kEarly)
                    EXPECT_EQ(after[k], before[k]) << c.what << ", channel " << k << ", seed " << seed;
            moved += n;
            onBreak += std::fabs(after[kEarly] - truth[kEarly]) <= 0.0025;
            ++draws;
        }
        if (c.moves) {
            // On most draws the pick comes onto its first break (on fast
            // noise on half of them: the samples' split falls within 2.5 ms
            // of it on 5 of the 8). On a swell the samples themselves show
            // no break after the pick on any draw (the change's break moves
            // it); on fast noise they show it on most.
            EXPECT_GE(onBreak, c.leastOnBreak) << c.what;
            if (c.swell > 0.0)
                EXPECT_EQ(rawBreaks, 0) << c.what;
            else
                EXPECT_GE(rawBreaks, draws - 2) << c.what;
        } else {
            EXPECT_EQ(moved, 0) << c.what;
        }
    }
}

TEST(EarlyBreakPicks, TheChangeOverASpanIsTheSameFilterAtEverySampling)
{
    // A ramp of 1 per ms: its change over 1 ms is 1 wherever the span fits,
    // at 1 ms and at 0.25 ms; a span shorter than a sample is one sample.
    for (const double dt : {0.001, 0.00025}) {
        std::vector<double> ramp(40);
        for (std::size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = static_cast<double>(i) * dt * 1000.0;
        const std::vector<double> change = traceChangeOver(ramp, dt, 0.001);
        const auto lag = static_cast<std::size_t>(std::lround(0.001 / dt));
        for (std::size_t i = 0; i < ramp.size(); ++i)
            EXPECT_NEAR(change[i], i < lag ? 0.0 : 1.0, 1e-9) << "dt " << dt << ", sample " << i;
    }
    const std::vector<double> oneSample = traceChangeOver({0.0, 2.0, 5.0}, 0.001, 0.0001);
    EXPECT_EQ(oneSample, (std::vector<double>{0.0, 2.0, 3.0}));
}

TEST(EarlyBreakPicks, ARunEarlyTogetherOnWeakBreaksMovesWhereItsStackBreaks)
{
    // Sampled every 0.25 ms (at 1 ms the 25 ms of noise the stack is judged
    // against hold too few independent samples for a test at the record's
    // shared chance); the first breaks stand 3 times their traces' noise at
    // their peaks; channels 13-19 are picked together `early` before their breaks, the
    // others on them. No single trace tells those picks from good ones, and
    // their line is as early as they are, so the move of a pick early of its
    // neighbours' line leaves them; their traces stacked along that line
    // break `early` after it.
    struct Case {
        const char* what;
        double early;      // how far before their first breaks the run's picks lie (s)
        int runReceivers;  // EarlyBreakOptions::runReceivers
        bool moves;
    };
    const std::vector<Case> cases{
        {"a run 7 ms early", 0.007, EarlyBreakOptions{}.runReceivers, true},
        {"a run 2 ms early, within the margin", 0.002, EarlyBreakOptions{}.runReceivers, false},
        {"every pick on its first break", 0.0, EarlyBreakOptions{}.runReceivers, false},
        {"a run 7 ms early, the stack turned off", 0.007, 0, false},
    };
    constexpr std::size_t kFirst = 13, kLast = 19;
    for (const Case& c : cases) {
        int moved = 0, onBreak = 0, onBreakByLine = 0, runPicks = 0;
        for (std::uint64_t seed = 31; seed <= 38; ++seed) {
            FieldShotSpec spec = swellShot(seed, 0.0);
            spec.farSnr = 3.0;
            spec.sampleInterval = 0.00025;
            const auto inRun = [&](std::size_t k) { return k >= kFirst && k <= kLast; };
            // The same shot twice: once for each step.
            TomoDocument doc, byLine;
            std::vector<double> truth;
            for (TomoDocument* d : {&doc, &byLine}) {
                truth = addSyntheticFieldShot(*d, spec);
                for (std::size_t k = 0; k < truth.size(); ++k)
                    ASSERT_TRUE(pickingfixture::pickAtTime(*d, k, truth[k] - (inRun(k) ? c.early : 0.0)));
            }
            const std::vector<double> before = doc.ttArray[0].ttMisurati;
            moveEarlyPicksToBreaks(byLine, 0, false, BranchCheckOptions{});
            EarlyBreakOptions options;
            options.runReceivers = c.runReceivers;
            const int n = moveEarlyRunsToStackBreaks(doc, 0, false, BranchCheckOptions{}, options);
            // Never later than the break by more than the margin, nor
            // farther from it than before.
            onBreak += runPicksOnBreak(before, doc.ttArray[0].ttMisurati, truth, kFirst, kLast, c.what, seed);
            for (std::size_t k = kFirst; k <= kLast; ++k) {
                ++runPicks;
                onBreakByLine += std::fabs(byLine.ttArray[0].ttMisurati[k] - truth[k]) <= 0.0025;
            }
            moved += n;
        }
        if (c.moves) {
            // A third of the run comes onto its breaks (the run's middle: the
            // stacks of its ends take in neighbours on their breaks, whose
            // line lies between); the move by the line through the
            // neighbours brings none on these draws, one in eight at most.
            EXPECT_GE(onBreak, runPicks / 3) << c.what << ": " << onBreak << " of " << runPicks;
            EXPECT_LE(onBreakByLine, runPicks / 8) << c.what << ": " << onBreakByLine << " of " << runPicks;
        } else {
            EXPECT_EQ(moved, 0) << c.what;
        }
    }
}

TEST(EarlyBreakPicks, ARunAtOneMillisecondMovesToItsStacksBreakWhereItsOwnTracesShowNone)
{
    // Sampled every millisecond, the first breaks 4 times their traces'
    // noise at their peaks: the run's stack breaks, while one trace's test
    // within 2 ms of that break (five samples) mostly sees nothing there.
    // Channels 13-19 are picked together `early` before their breaks. With
    // `bend` a third layer (4000 m/s from 29 m down) overtakes the second at
    // channel 16, so the run's breaks bend in its middle (2.8 ms a receiver
    // before, 1.25 after). On these draws a run moved to its own traces'
    // breaks alone comes within 2.5 ms of them on 12 of 56 picks, to the
    // stack's break where its own trace shows none on 39 (35 about the
    // bend; 31 with the stack's noise judged by the stack's own
    // correlation); no pick lands more than 5 ms late or farther from its
    // break, and picks on their breaks, bent or not, stay.
    struct Case {
        const char* what;
        double early;
        bool bend;
        bool toStack;
        bool ownCorrelation = true;
    };
    const std::vector<Case> cases{
        {"a run 7 ms early, moved to its own traces' breaks only", 0.007, false, false},
        {"a run 7 ms early", 0.007, false, true},
        {"a run 7 ms early, the stack's noise by its own correlation", 0.007, false, true, false},
        {"a run 7 ms early about a bend", 0.007, true, true},
        {"every pick on its first break", 0.0, false, true},
        {"every pick on its first break about a bend", 0.0, true, true},
    };
    constexpr std::size_t kFirst = 13, kLast = 19;
    std::vector<int> onBreak(cases.size(), 0);
    int runPicks = 0;
    for (std::size_t ci = 0; ci < cases.size(); ++ci) {
        const Case& c = cases[ci];
        int moved = 0;
        runPicks = 0;
        for (std::uint64_t seed = 31; seed <= 38; ++seed) {
            FieldShotSpec spec = swellShot(seed, 0.0);
            spec.farSnr = 4.0;
            if (c.bend) {
                spec.velocities = {500.0, 1800.0, 4000.0};
                spec.thicknesses = {4.0, 25.0};
            }
            const auto inRun = [&](std::size_t k) { return k >= kFirst && k <= kLast; };
            TomoDocument doc;
            const std::vector<double> truth = addSyntheticFieldShot(doc, spec);
            for (std::size_t k = 0; k < truth.size(); ++k)
                ASSERT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k] - (inRun(k) ? c.early : 0.0)));
            const std::vector<double> before = doc.ttArray[0].ttMisurati;
            EarlyBreakOptions options;
            options.runToStackBreak = c.toStack;
            options.runOwnNoiseCorrelation = c.ownCorrelation;
            moved += moveEarlyRunsToStackBreaks(doc, 0, false, BranchCheckOptions{}, options);
            onBreak[ci] += runPicksOnBreak(before, doc.ttArray[0].ttMisurati, truth, kFirst, kLast, c.what, seed);
            runPicks += static_cast<int>(kLast - kFirst + 1);
        }
        if (c.early == 0.0)
            EXPECT_EQ(moved, 0) << c.what;
        else if (c.toStack)
            EXPECT_GE(onBreak[ci], runPicks / 3) << c.what << ": " << onBreak[ci] << " of " << runPicks;
        else
            EXPECT_LE(onBreak[ci], runPicks / 4) << c.what << ": " << onBreak[ci] << " of " << runPicks;
    }
    // The stack's noise judged by its traces' own correlation, not the
    // interpolated stack's, finds more of the stacks' breaks.
    EXPECT_GT(onBreak[1], onBreak[2]);
}

TEST(EarlyBreakPicks, TheFarEndOfASideIsPickedOnStacksOfItsWeakBreaks)
{
    // 24 receivers 5 m apart on one side of the shot, sampled every 0.25 ms,
    // white noise (most of it above the first breaks' band: a peak 12 times
    // its RMS stands some three to four times out of the noise within the
    // band); channels 0-11 picked on their first breaks, the far half left
    // without a pick, as a run leaves a side whose far breaks are weak. Of
    // the 88 traces the stacks can reach on these draws (channels 12-22; the
    // last has no trace after it to stack with), the walk by stacks of the
    // trace and the next three along lines from the last pick picks 81 (70 without
    // the stack of the traces after it choosing among candidates that
    // disagree, StackReachOptions::farStackSettles), none more than 5 ms
    // off. Breaks under the noise, or the step turned off, leave the far
    // half as it was, and so does a last pick no line may start at:
    // three agreements of two picks late of the line through the picks
    // before it, or the last of three picks that do not rise (each of which
    // the walk otherwise starts from, late or early of the breaks).
    struct Case {
        const char* what;
        double snr;
        int traces; // StackReachOptions::traces
        bool picks;
        double lastLate = 0.0; // s added to the last pick
        bool lastThreeLevel = false; // the last three picks at the first one's time
    };
    const std::vector<Case> cases{
        {"far breaks 12 times the noise", 12.0, StackReachOptions{}.traces, true},
        {"far breaks 12 times the noise, the step turned off", 12.0, 0, false},
        {"far breaks a third of the noise", 0.33, StackReachOptions{}.traces, false},
        {"the last pick 3 ms late of its line", 12.0, StackReachOptions{}.traces, false, 0.003},
        {"the last three picks level", 12.0, StackReachOptions{}.traces, false, 0.0, true},
    };
    constexpr std::size_t kPicked = 12, kReached = 23;
    for (const Case& c : cases) {
        int stacked = 0, onBreak = 0, reachable = 0;
        for (std::uint64_t seed = 31; seed <= 38; ++seed) {
            FieldShotSpec spec = swellShot(seed, 0.0);
            spec.sampleInterval = 0.00025;
            spec.farSnr = c.snr;
            TomoDocument doc;
            const std::vector<double> truth = addSyntheticFieldShot(doc, spec);
            for (std::size_t k = 0; k < kPicked; ++k) {
                double at = truth[k];
                if (k + 1 == kPicked)
                    at += c.lastLate;
                if (c.lastThreeLevel && k + 3 >= kPicked)
                    at = truth[kPicked - 3];
                ASSERT_TRUE(pickingfixture::pickAtTime(doc, k, at));
            }
            StackReachOptions options;
            options.traces = c.traces;
            stacked += pickBeyondByStacks(doc, 0, false, GapFillOptions{}, options);
            const std::vector<double>& after = doc.ttArray[0].ttMisurati;
            for (std::size_t k = 0; k < truth.size(); ++k) {
                if (k < kPicked)
                    continue;
                if (after[k] > 0.0) {
                    EXPECT_LE(std::fabs(after[k] - truth[k]), 0.005) << c.what << ", channel " << k << ", seed " << seed;
                    onBreak += std::fabs(after[k] - truth[k]) <= 0.005;
                }
                reachable += k < kReached;
            }
        }
        if (c.picks) {
            EXPECT_GE(onBreak, 2 * reachable / 3) << c.what << ": " << onBreak << " of " << reachable;
        } else {
            EXPECT_EQ(stacked, 0) << c.what;
        }
    }
}

namespace {

// The walk by stacks over draws 31 to `lastSeed` (eight by default) of the
// far-end shot of the test above (24 receivers 5 m apart at 0.25 ms, breaks
// `farSnr` times the RMS of the noise, white unless given a `noiseCorner`),
// the channels `picked` picked at `pickAt` (the true break, changed as each
// case asks): how many of the other channels below `reachedBelow` it picks,
// how many of those within 5 ms of their breaks, and of how many.
struct StackWalkTally {
    int picked = 0, onBreak = 0, reachable = 0;
};
template <typename Picked, typename PickAt>
StackWalkTally walkByStacksOverDraws(Picked picked, PickAt pickAt, std::size_t reachedBelow,
                                     const StackReachOptions& options, double farSnr = 12.0,
                                     double noiseCorner = 0.0, std::uint64_t lastSeed = 38)
{
    StackWalkTally tally;
    for (std::uint64_t seed = 31; seed <= lastSeed; ++seed) {
        FieldShotSpec spec = swellShot(seed, noiseCorner);
        spec.sampleInterval = 0.00025;
        spec.farSnr = farSnr;
        TomoDocument doc;
        const std::vector<double> truth = addSyntheticFieldShot(doc, spec);
        for (std::size_t k = 0; k < truth.size(); ++k)
            if (picked(k))
                EXPECT_TRUE(pickingfixture::pickAtTime(doc, k, pickAt(k, truth)));
        tally.picked += pickBeyondByStacks(doc, 0, false, GapFillOptions{}, options);
        const std::vector<double>& after = doc.ttArray[0].ttMisurati;
        for (std::size_t k = 0; k < reachedBelow && k < truth.size(); ++k) {
            if (picked(k))
                continue;
            ++tally.reachable;
            if (after[k] > 0.0) {
                EXPECT_LE(std::fabs(after[k] - truth[k]), 0.005) << "channel " << k << ", seed " << seed;
                tally.onBreak += std::fabs(after[k] - truth[k]) <= 0.005;
            }
        }
    }
    return tally;
}

} // namespace

TEST(EarlyBreakPicks, TheWalkByStacksPicksShortGapsBetweenPicksThatRise)
{
    // Channels 0-11 and 15-23 picked on their breaks, 12-14 left between
    // them: a gap the fill bridges in length, of breaks too weak for one
    // trace's test over a window. The walk by stacks judges it on stacks of
    // the gap's own traces, each picked where its own samples break about
    // its stack's break (16 of the 24 traces over the draws measured, none
    // more than 5 ms off; half asked); turned off for short gaps it picks
    // none, and so it does where the pick after the gap lies an agreement
    // of two picks earlier than the pick before it: one of the two bounds is
    // off, and neither bounds the line.
    struct Case {
        const char* what;
        bool inShortGaps;
        double afterEarlier; // s the pick after the gap lies before the one before it
        bool picks;
    };
    const std::vector<Case> cases{
        {"a short gap between picks on their breaks", true, -1.0, true},
        {"short gaps left to the fill", false, -1.0, false},
        {"the pick after the gap earlier than the one before", true, kPickAgreement, false},
    };
    for (const Case& c : cases) {
        StackReachOptions options;
        options.inShortGaps = c.inShortGaps;
        const auto picked = [](std::size_t k) { return k < 12 || k > 14; };
        const auto pickAt = [&c](std::size_t k, const std::vector<double>& truth) {
            return k == 15 && c.afterEarlier >= 0.0 ? truth[11] - c.afterEarlier : truth[k];
        };
        const StackWalkTally t = walkByStacksOverDraws(picked, pickAt, 15, options);
        if (c.picks)
            EXPECT_GE(t.onBreak, t.reachable / 2) << c.what << ": " << t.onBreak << " of " << t.reachable;
        else
            EXPECT_EQ(t.picked, 0) << c.what;
    }
}

TEST(EarlyBreakPicks, TheWalkByStacksBoundsTheLastPicksLagByItsTrailsScatter)
{
    // Channels 0-11 picked, channel 10's pick 2 ms (two agreements of two
    // picks at 0.25 ms) early of its break: the line through channels 8-10
    // runs some 2.7 ms below channel 11's pick, more than two agreements, but
    // those three picks scatter about it by half a millisecond, and within
    // two of their margins (four times that scatter) the last pick is not
    // late of its line on that evidence. Bounded by the margin the walk
    // goes on past channel 11 (28 of the 88 reachable traces measured, none
    // more than 5 ms off; a fifth asked: the trail's wide margin widens the
    // candidates too); bounded by the agreement alone it starts from no pick.
    // The start that the line through channels 5-7 allows (on their breaks,
    // they put channel 11 on its line: lastLaterByFarTrail) is turned off.
    for (const bool bySpread : {true, false}) {
        StackReachOptions options;
        options.lastLaterBySpread = bySpread;
        options.lastLaterByFarTrail = false;
        const auto picked = [](std::size_t k) { return k < 12; };
        const auto pickAt = [](std::size_t k, const std::vector<double>& truth) {
            return k == 10 ? truth[k] - 2.0 * kPickAgreement : truth[k];
        };
        const StackWalkTally t = walkByStacksOverDraws(picked, pickAt, 23, options);
        if (bySpread)
            EXPECT_GE(t.onBreak, t.reachable / 5) << t.onBreak << " of " << t.reachable;
        else
            EXPECT_EQ(t.picked, 0);
    }
}

TEST(EarlyBreakPicks, TheWalkByStacksPicksNoTraceOfAShortGapLaterThanThePickAfterIt)
{
    // At 1 ms sampling (an agreement of two picks of 3 ms), channels 0-11
    // and 14-23 picked, channel 11 2 ms late and channel 14 2 ms early of
    // their breaks (each within what the walk goes on from), so that the gap
    // between rises little. Channels 12 and 13 show only noise over the
    // first 8 and 7 ms of their arrivals: first breaks too weak for the
    // traces, under the louder arrival after them. The stack of the two
    // breaks on that louder arrival near enough to the line for the walk,
    // and channel 12's own samples break later still: without the bound on
    // the pick after the gap, 7 of the 8 picks over these draws lie more
    // than 5 ms late, later than the pick after the gap by more than the
    // agreement (32 draws); with it none is more than 5 ms off.
    const auto picked = [](std::size_t k) { return k < 12 || k > 13; };
    int wrong[2] = {0, 0};
    for (const bool bounded : {false, true}) {
        for (std::uint64_t seed = 31; seed <= 62; ++seed) {
            FieldShotSpec spec = swellShot(seed, 0.0);
            spec.farSnr = 12.0;
            TomoDocument doc;
            const std::vector<double> truth = addSyntheticFieldShot(doc, spec);
            for (const std::size_t k : {std::size_t{12}, std::size_t{13}}) {
                // The noise from before the break, copied over the arrival's start.
                Trace& trace = doc.traceSets[0].traces[k];
                const double dt = trace.sampleInterval;
                const double faint = k == 12 ? 0.008 : 0.007;
                const auto back = static_cast<std::size_t>(std::llround((faint + 0.003) / dt));
                std::vector<double> x = trace.samples.toVector();
                for (std::size_t i = back; i < x.size(); ++i) {
                    const double t = trace.delay + static_cast<double>(i) * dt;
                    if (t >= truth[k] - 0.001 && t < truth[k] + faint)
                        x[i] = x[i - back];
                }
                trace.samples = std::move(x);
            }
            for (std::size_t k = 0; k < truth.size(); ++k)
                if (picked(k))
                    ASSERT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k] + (k == 11 ? 0.002 : k == 14 ? -0.002 : 0.0)));
            StackReachOptions options;
            options.ownBreakNotAfterGap = bounded;
            pickBeyondByStacks(doc, 0, false, GapFillOptions{}, options);
            const std::vector<double>& after = doc.ttArray[0].ttMisurati;
            for (std::size_t k = 0; k < truth.size(); ++k)
                if (!picked(k) && after[k] > 0.0 && std::fabs(after[k] - truth[k]) > 0.005)
                    ++wrong[bounded ? 1 : 0];
        }
    }
    EXPECT_GE(wrong[0], 4) << "the fixture no longer shows the late own breaks";
    EXPECT_EQ(wrong[1], 0);
}

TEST(EarlyBreakPicks, TheWalkByStacksTakesTheBreaksTwoStacksShowPastASidesEnd)
{
    // The far-end shots of the walk's first test, channels 0-11 picked on
    // their breaks, over 24 draws, each walked without the stack of the
    // traces after the stack, with it where no stack breaks at the record's
    // chance (farStackConfirms), and with it also where the candidates that
    // break disagree (farStackSettles). None of the picks lies more than 5 ms
    // off (the tally's own check).
    // - Under noise of a 1 ms recorder's band at 0.25 ms (few independent
    //   samples: the stack's power test has few degrees of freedom), breaks
    //   three times its RMS: 23 of 264 reachable traces picked alone, 38
    //   confirmed, 78 also settled.
    // - White noise, breaks 12 times its RMS (the first test's shots): the
    //   walk stops mostly where the candidates disagree; 172 confirmed, 210
    //   also settled.
    // - Breaks a third of the slow noise: none picked.
    // These three walks ask the candidates to agree within the agreement of
    // two picks, stack four traces at most and stop at a trail that does not
    // rise (as the walk was built). The default walk also takes
    // candidates that spread wider but within half the period of a 100 Hz
    // first break (middleWithinHalfPeriod) and, where no stack of four breaks
    // past the side's end, stacks eight (widerStackWhereNoBreak): 132 and 256.
    struct Case {
        const char* what;
        double snr, noiseCorner;
        // the fewest more asked of each, about half to two thirds of the gains
        int confirmedMore, settledMore, laterRulesMore;
    };
    const std::vector<Case> cases{
        {"slow noise, breaks 3 times it", 3.0, defaultNoiseCorner(0.001), 8, 25, 36},
        {"white noise, breaks 12 times it", 12.0, 0.0, 0, 25, 30},
    };
    const auto picked = [](std::size_t k) { return k < 12; };
    const auto onTruth = [](std::size_t k, const std::vector<double>& truth) { return truth[k]; };
    StackReachOptions alone, confirmed, settled;
    for (StackReachOptions* o : {&alone, &confirmed, &settled}) {
        o->middleWithinHalfPeriod = false;
        o->widerStackWhereNoBreak = 0;
        o->flatTrailPastEnd = false;
    }
    alone.farStackConfirms = false;
    confirmed.farStackSettles = false;
    for (const Case& c : cases) {
        const int a = walkByStacksOverDraws(picked, onTruth, 23, alone, c.snr, c.noiseCorner, 54).onBreak;
        const int b = walkByStacksOverDraws(picked, onTruth, 23, confirmed, c.snr, c.noiseCorner, 54).onBreak;
        const int d = walkByStacksOverDraws(picked, onTruth, 23, settled, c.snr, c.noiseCorner, 54).onBreak;
        const int e = walkByStacksOverDraws(picked, onTruth, 23, StackReachOptions{}, c.snr, c.noiseCorner, 54).onBreak;
        EXPECT_GE(b, a + c.confirmedMore) << c.what << ": " << a << " -> " << b;
        EXPECT_GE(d, b + c.settledMore) << c.what << ": " << b << " -> " << d;
        EXPECT_GE(e, d + c.laterRulesMore) << c.what << ": " << d << " -> " << e;
    }
    EXPECT_EQ(walkByStacksOverDraws(picked, onTruth, 23, StackReachOptions{}, 0.33, defaultNoiseCorner(0.001), 54).picked,
              0);
}

TEST(EarlyBreakPicks, TheWalkByStacksStartsFromALatePickTheFartherTrailAgreesWith)
{
    // Channels 0-11 picked, the last on its break: channels 8-10 early
    // together by 1, 2 and 3 ms (the network's picks on the noise before weak
    // breaks, their line bending down), so that the line through them runs
    // some 4 ms below channel 11's pick, twice the lag a last pick may have.
    // The line through channels 5-7, on their breaks, puts channel 11 on its
    // line: the walk past the side's end starts from it on the candidates the
    // stack of the traces after confirms (24 draws: 64 of 264 reachable traces
    // under the slow noise of a 1 ms recorder's band, breaks three times it;
    // 200 of 264 under white noise, breaks 12 times it; half asked). A walk
    // drifting late (channels 8-10 late by 0.5, 1 and 1.5 ms, channel 11 by
    // 4.5) is late of both lines and stays refused, as every start is with
    // the rule turned off. None of the picks lies more than 5 ms off (the
    // tally's own check).
    struct Case {
        const char* what;
        double trail[3]; // s added to the picks of channels 8-10
        double last;     // s added to channel 11's pick
        bool byFarTrail, picks;
    };
    const std::vector<Case> cases{
        {"a trail early together, the last pick on its break", {-0.001, -0.002, -0.003}, 0.0, true, true},
        {"the same with the rule turned off", {-0.001, -0.002, -0.003}, 0.0, false, false},
        {"a walk drifting late", {0.0005, 0.001, 0.0015}, 0.0045, true, false},
    };
    const auto picked = [](std::size_t k) { return k < 12; };
    for (const Case& c : cases) {
        const auto pickAt = [&c](std::size_t k, const std::vector<double>& truth) {
            return truth[k] + (k >= 8 && k <= 10 ? c.trail[k - 8] : k == 11 ? c.last : 0.0);
        };
        StackReachOptions options;
        options.lastLaterByFarTrail = c.byFarTrail;
        const StackWalkTally slow = walkByStacksOverDraws(picked, pickAt, 23, options, 3.0, defaultNoiseCorner(0.001), 54);
        const StackWalkTally white = walkByStacksOverDraws(picked, pickAt, 23, options, 12.0, 0.0, 54);
        if (c.picks) {
            EXPECT_GE(slow.onBreak, slow.reachable / 8) << c.what << ": " << slow.onBreak << " of " << slow.reachable;
            EXPECT_GE(white.onBreak, 3 * white.reachable / 8) << c.what << ": " << white.onBreak << " of " << white.reachable;
        } else {
            EXPECT_EQ(slow.picked + white.picked, 0) << c.what;
        }
    }
}

TEST(EarlyBreakPicks, TheWalkByStacksGoesOnPastALatePickBeforeTheLast)
{
    // Channels 0-11 picked on their breaks but for the changes each case
    // makes, so that channel 11 leads channel 10 by 1.5 ms, three times the
    // half agreement of two picks a last pick may lead the one before by
    // (the agreement is 1 ms at 0.25 ms). Over 24 draws of the far-end shot
    // (white noise, breaks 12 times it; slow noise of a 1 ms recorder's
    // band, breaks three times it):
    // - channel 10 late (a later phase): channel 11 leads none of channels
    //   7-9, which lie on their line, so channel 10 is the pick off; the walk
    //   past the side's end goes on from channel 11 without it and picks 220
    //   and 76 of 264 reachable traces (half and an eighth asked), none with
    //   the rule turned off;
    // - channel 11 early (the network's pick on the noise before a weak
    //   break), leading channel 9 as well: refused as without the rule;
    // - channels 7-9 no line of one arrival (channel 8 2.5 ms early, 1.7 ms
    //   off the line through the three; or rising 0.5 ms a channel, faster
    //   than the fastest ground): they cannot say which of the two is off,
    //   and the walk stays refused (each bound alone let it start on these
    //   shots; on the 1 ms line of draws 2535 and 2565 such a start took
    //   the noise before the breaks).
    // None of the picks lies more than 5 ms off (the tally's own check).
    struct Case {
        const char* what;
        bool lateBefore; // channel 10 late; else channel 11 early
        bool rule, picks;
        double farther[3] = {0.0, 0.0, 0.0}; // s added to the picks of channels 7-9
        bool fast = false; // channels 7-9 rising 0.5 ms a channel (10000 m/s) up to channel 9's break
    };
    const std::vector<Case> cases{
        {"the pick before the last late", true, true, true},
        {"the same with the rule turned off", true, false, false},
        {"the last pick early of the two picks before it", false, true, false},
        {"channel 8 2.5 ms early", true, true, false, {0.0, -0.0025, 0.0}},
        {"channels 7-9 faster than any ground", true, true, false, {}, true},
    };
    const auto picked = [](std::size_t k) { return k < 12; };
    for (const Case& c : cases) {
        const auto pickAt = [&c](std::size_t k, const std::vector<double>& truth) {
            if (c.lateBefore && k == 10)
                return truth[11] + 0.0015;
            if (!c.lateBefore && k == 11)
                return truth[9] - 0.0015;
            if (c.fast && k >= 7 && k <= 9)
                return truth[9] - 0.0005 * static_cast<double>(9 - k);
            if (k >= 7 && k <= 9)
                return truth[k] + c.farther[k - 7];
            return truth[k];
        };
        StackReachOptions options;
        options.lastEarlierPastLatePick = c.rule;
        const StackWalkTally white = walkByStacksOverDraws(picked, pickAt, 23, options, 12.0, 0.0, 54);
        const StackWalkTally slow = walkByStacksOverDraws(picked, pickAt, 23, options, 3.0, defaultNoiseCorner(0.001), 54);
        if (c.picks) {
            EXPECT_GE(white.onBreak, white.reachable / 2) << c.what << ": " << white.onBreak << " of " << white.reachable;
            EXPECT_GE(slow.onBreak, slow.reachable / 8) << c.what << ": " << slow.onBreak << " of " << slow.reachable;
        } else {
            EXPECT_EQ(white.picked + slow.picked, 0) << c.what;
        }
    }
}
