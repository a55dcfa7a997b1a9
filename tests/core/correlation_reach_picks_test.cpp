// First breaks found by their wavelet: where the traces past the last kept
// pick of a side, or in a gap, stand only two or three times their noise on
// their largest sample (below what the fill takes as a departure), the walk that correlates each with the stacked
// wavelets of the picks before it picks them on their first breaks; noise
// alone, or a wavelet a cycle later than the branch allows, it leaves.
#include "auto_pick_run.h"
#include "automatic_picking.h"
#include "correlation_reach_picks.h"
#include "decimated_traces.h"
#include "first_break_stack.h"
#include "picking_fixture.h"
#include "pick_quality.h"
#include "synthetic_field_shot.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int kChannels = 36;

// The quiet fixture shot, every channel picked on its first break but those
// of `withheld`.
std::vector<double> pickAllBut(TomoDocument& doc, const std::vector<std::size_t>& withheld)
{
    const std::vector<double> truth = addSyntheticFieldShot(doc, pickingfixture::quietShot(kChannels, 5));
    for (std::size_t k = 0; k < truth.size(); ++k)
        EXPECT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k]));
    for (std::size_t k : withheld)
        markRejected(doc, 0, static_cast<int>(k));
    return truth;
}

// The largest |sample| over the first period (25 ms) after a trace's first break.
double firstBreakPeak(const Trace& trace, double arrival)
{
    double peak = 0.0;
    for (std::size_t s = 0; s < trace.samples.size(); ++s) {
        const double t = trace.delay + static_cast<double>(s) * trace.sampleInterval;
        if (t >= arrival && t < arrival + 0.025)
            peak = std::max(peak, std::fabs(trace.samples[s]));
    }
    return peak;
}

// White noise added to channel k so that its first break's peak stands
// `times` RMS of the noise; with `only`, the noise replaces the trace.
void drown(TomoDocument& doc, std::size_t k, double arrival, double times, std::mt19937_64& rng, bool only = false)
{
    Trace& trace = doc.traceSets[0].traces[k];
    std::normal_distribution<double> gauss(0.0, firstBreakPeak(trace, arrival) / times);
    std::vector<double> samples = trace.samples.toVector();
    for (double& s : samples)
        s = (only ? 0.0 : s) + gauss(rng);
    trace.samples = std::move(samples);
}

// How many of `channels` the shot holds a pick of.
int pickedOf(const TomoDocument& doc, const std::vector<std::size_t>& channels)
{
    return static_cast<int>(std::count_if(channels.begin(), channels.end(),
                                          [&](std::size_t k) { return doc.ttArray[0].ttMisurati[k] > 0.0; }));
}

// The quiet shot with `weak` withheld and drowned to 2.5 RMS of white noise,
// and the kept pick of channel `early` moved 1.5 ms before its first break
// (still on its wavelet); returns the true first breaks.
std::vector<double> weakAfterAnEarlyPick(TomoDocument& doc, const std::vector<std::size_t>& weak, std::size_t early,
                                         std::uint64_t seed)
{
    std::vector<double> truth = pickAllBut(doc, weak);
    EXPECT_TRUE(pickingfixture::pickAtTime(doc, early, truth[early] - 0.0015));
    std::mt19937_64 rng(seed);
    for (std::size_t k : weak)
        drown(doc, k, truth[k], 2.5, rng);
    return truth;
}

// The quiet shot with the channels of `gap` withheld: the first, nearest the
// shot, left with noise alone, the others drowned to 2.5 RMS of white noise;
// returns the true first breaks.
std::vector<double> gapBehindNoise(TomoDocument& doc, const std::vector<std::size_t>& gap, std::uint64_t seed)
{
    const std::vector<double> truth = pickAllBut(doc, gap);
    std::mt19937_64 rng(seed);
    drown(doc, gap.front(), truth[gap.front()], 2.5, rng, true);
    for (std::size_t k = 1; k < gap.size(); ++k)
        drown(doc, gap[k], truth[gap[k]], 2.5, rng);
    return truth;
}

// Every pick held before the walk is where it was, and every pick it added
// lies within the shift two wavelets of one arrival line up at of the
// channel's first break.
void expectOnlyNewPicksNearTheirBreaks(const TomoDocument& doc, const std::vector<double>& before,
                                       const std::vector<double>& truth)
{
    for (std::size_t k = 0; k < truth.size(); ++k) {
        if (before[k] > 0.0)
            EXPECT_EQ(doc.ttArray[0].ttMisurati[k], before[k]) << "channel " << k;
        else if (doc.ttArray[0].ttMisurati[k] > 0.0)
            EXPECT_NEAR(doc.ttArray[0].ttMisurati[k], truth[k], kStackAlignMost) << "channel " << k;
    }
}

// The shot of `weak` traces walked twice, each time freshly made by `shot`:
// with `refusing`, which stores none of them and judges `first` first with
// `refusal`, then with the defaults, which store at least `least` of them
// (and nothing else), each near its first break, and judge `first` first as
// picked. Every trace each walk judged: the refusing walk's, the defaults'.
std::pair<std::vector<CorrelationJudgement>, std::vector<CorrelationJudgement>>
refusedThenTaken(const std::function<std::vector<double>(TomoDocument&)>& shot, const std::vector<std::size_t>& weak,
                 const CorrelationReachOptions& refusing, int first, CorrelationVerdict refusal, int least)
{
    std::vector<CorrelationJudgement> refused, taken;
    {
        TomoDocument doc;
        shot(doc);
        EXPECT_EQ(pickByWaveletCorrelation(doc, 0, false, {}, {}, refusing, &refused), 0);
        EXPECT_EQ(pickedOf(doc, weak), 0);
        EXPECT_FALSE(refused.empty());
        if (!refused.empty()) {
            EXPECT_EQ(refused.front().receiver, first);
            EXPECT_EQ(refused.front().verdict, refusal);
        }
    }
    TomoDocument doc;
    const std::vector<double> truth = shot(doc);
    const std::vector<double> before = doc.ttArray[0].ttMisurati;
    const int stored = pickByWaveletCorrelation(doc, 0, false, {}, {}, {}, &taken);
    EXPECT_GE(stored, least);
    EXPECT_EQ(pickedOf(doc, weak), stored);
    expectOnlyNewPicksNearTheirBreaks(doc, before, truth);
    EXPECT_FALSE(taken.empty());
    if (!taken.empty()) {
        EXPECT_EQ(taken.front().receiver, first);
        EXPECT_EQ(taken.front().verdict, CorrelationVerdict::Picked);
    }
    return {refused, taken};
}

} // namespace

TEST(CorrelationReach, PicksWeakFirstBreaksPastTheLastPickAndInAGapOnTheirWavelet)
{
    // The last five channels and three in the middle, their first breaks
    // 2.5 times the noise: nothing leaves the noise by the fill's five RMS,
    // so the fill on the trace picks none of them; the correlation with the wavelets before them picks each
    // it takes within a sample or two of its first break (three samples: the
    // kept picks lie on the sample their first break falls in, up to one
    // early), and moves no kept pick.
    const std::vector<std::size_t> weak{14, 15, 16, 31, 32, 33, 34, 35};
    TomoDocument doc;
    const std::vector<double> truth = pickAllBut(doc, weak);
    std::mt19937_64 rng(7);
    for (std::size_t k : weak)
        drown(doc, k, truth[k], 2.5, rng);
    GapFillOptions onTheTrace;
    onTheTrace.heatMapCandidates = false;
    fillGapsBetweenPicks(doc, 0, false, onTheTrace);
    EXPECT_EQ(pickedOf(doc, weak), 0);

    // Each stored where the template's wavelet lines up with the trace best,
    // far above what the template reaches on the noise before it; the walk
    // goes on over each side's weak traces and stops only where the lag a
    // noisy trace gives is no peak inside its window.
    const std::vector<double> before = doc.ttArray[0].ttMisurati;
    std::vector<CorrelationJudgement> judged;
    const int stored = pickByWaveletCorrelation(doc, 0, false, {}, {}, {}, &judged);
    EXPECT_GE(stored, 6);
    EXPECT_EQ(pickedOf(doc, weak), stored);
    const std::vector<double>& after = doc.ttArray[0].ttMisurati;
    const double dt = doc.traceSets[0].traces[0].sampleInterval;
    for (std::size_t k = 0; k < truth.size(); ++k) {
        if (before[k] > 0.0)
            EXPECT_EQ(after[k], before[k]) << "channel " << k;
        else if (after[k] > 0.0)
            EXPECT_NEAR(after[k], truth[k], 3.0 * dt) << "channel " << k;
    }
    for (const CorrelationJudgement& j : judged)
        if (j.verdict == CorrelationVerdict::Picked)
            EXPECT_GT(j.best, j.noiseBest + 0.3) << "channel " << j.receiver;
    ASSERT_FALSE(judged.empty());
    EXPECT_EQ(judged.front().receiver, 14);
    EXPECT_EQ(judged.front().verdict, CorrelationVerdict::Picked);

    // The run's default steps take them too (the fill some by the network's
    // heat map), within the farthest the alignment after them shifts a pick
    // against its neighbours.
    TomoDocument run;
    pickAllBut(run, weak);
    std::mt19937_64 same(7);
    for (std::size_t k : weak)
        drown(run, k, truth[k], 2.5, same);
    AutoPickRunOptions options;
    for (NetworkPickStep step : options.network.steps)
        runNetworkPickStep(step, run, 0, options);
    EXPECT_GE(pickedOf(run, weak), 6);
    for (std::size_t k : weak)
        if (run.ttArray[0].ttMisurati[k] > 0.0)
            EXPECT_NEAR(run.ttArray[0].ttMisurati[k], truth[k], kStackAlignMost) << "channel " << k << " after the run steps";
}

TEST(CorrelationReach, JudgesAGapOnBothSidesWhereThePicksBeforeItScatter)
{
    // Three weak channels in the middle, and the kept pick two channels
    // before the gap 1.5 ms early: still on its first break's wavelet
    // (within the shift two wavelets of one arrival line up at), but the
    // three picks before the gap now scatter about their line by more than
    // two picks agree, so the walk from that side alone takes none of the
    // gap. Judged on the picks of both sides, each side's template finding
    // the same lag, it takes them within the shift two wavelets of one
    // arrival line up at (a cycle is 10 ms and more), and moves no kept pick.
    const std::vector<std::size_t> weak{24, 25, 26};
    auto shot = [&](TomoDocument& doc) { return weakAfterAnEarlyPick(doc, weak, 22, 5); };
    CorrelationReachOptions oneSide;
    oneSide.bothSides = false;
    oneSide.inwardFromGapEnds = false;
    const std::vector<CorrelationJudgement> judged =
        refusedThenTaken(shot, weak, oneSide, 24, CorrelationVerdict::Scattered, 2).second;
    ASSERT_FALSE(judged.empty());
    const double dt = pickingfixture::quietShot(kChannels, 5).sampleInterval;
    EXPECT_TRUE(judged.front().between);
    for (const CorrelationJudgement& j : judged)
        if (j.verdict == CorrelationVerdict::Picked && j.between) {
            EXPECT_LE(std::llabs(j.nearAt - j.farAt) * dt, kStackAlignMost + 1e-9) << "channel " << j.receiver;
            EXPECT_GT(j.best, j.noiseBest + 0.3) << "channel " << j.receiver;
        }
}

TEST(CorrelationReach, LeavesNoiseAloneAndAWaveletACycleLate)
{
    const std::vector<std::size_t> far{31, 32, 33, 34, 35};
    {
        // Noise alone, as loud as the weak first breaks' noise: nothing is
        // picked, and the walk stops at the first trace.
        TomoDocument doc;
        const std::vector<double> truth = pickAllBut(doc, far);
        std::mt19937_64 rng(11);
        for (std::size_t k : far)
            drown(doc, k, truth[k], 2.5, rng, true);
        std::vector<CorrelationJudgement> judged;
        EXPECT_EQ(pickByWaveletCorrelation(doc, 0, false, {}, {}, {}, &judged), 0);
        EXPECT_EQ(pickedOf(doc, far), 0);
        ASSERT_EQ(judged.size(), 1u);
        EXPECT_EQ(judged.front().receiver, 31);
    }
    {
        // Each far trace's record delayed by one period of its wavelet: the
        // first break it shows lies a cycle later than the branch leads,
        // beyond the half period the lags may reach, and is not taken.
        TomoDocument doc;
        const std::vector<double> truth = pickAllBut(doc, far);
        const FieldShotSpec spec = pickingfixture::quietShot(kChannels, 5);
        const double farthest = spec.spacing * (kChannels - 1) - spec.sourceX;
        std::vector<double> period(truth.size(), 0.0);
        for (std::size_t k : far) {
            Trace& trace = doc.traceSets[0].traces[k];
            const double offset = spec.spacing * static_cast<double>(k) - spec.sourceX;
            // The fixture's wavelet frequency falls with offset.
            period[k] = 1.0 / (95.0 - 55.0 * offset / farthest);
            const auto shift = static_cast<std::ptrdiff_t>(std::lround(period[k] / trace.sampleInterval));
            std::vector<double> samples = trace.samples.toVector();
            std::rotate(samples.rbegin(), samples.rbegin() + shift, samples.rend());
            trace.samples = std::move(samples);
        }
        std::vector<CorrelationJudgement> judged;
        EXPECT_EQ(pickByWaveletCorrelation(doc, 0, false, {}, {}, {}, &judged), 0);
        EXPECT_EQ(pickedOf(doc, far), 0);
        // The later first break lies beyond the lags searched.
        ASSERT_EQ(judged.size(), 1u);
        EXPECT_EQ(judged.front().receiver, 31);
        EXPECT_LT(judged.front().upper, truth[31] + 0.5 * period[31]);
    }
    TomoDocument empty;
    EXPECT_EQ(pickByWaveletCorrelation(empty, 0, false), 0);
    EXPECT_EQ(pickByWaveletCorrelation(empty, -1, false), 0);
}

TEST(CorrelationReach, PastTheLastPickTakesALongerLineWhereThreePicksScatter)
{
    // The last five channels weak, and the kept pick two before them 1.5 ms
    // early: still on its first break's wavelet, but the three picks before
    // the weak traces now scatter about their line by more than two picks
    // agree (1.2 ms on one degree of freedom), so a walk on three picks
    // stops at the first weak trace. The line through four or more of them
    // agrees within it; the walk then takes the weak traces within the
    // shift two wavelets of one arrival line up at, and moves no kept pick.
    const std::vector<std::size_t> far{31, 32, 33, 34, 35};
    auto shot = [&](TomoDocument& doc) { return weakAfterAnEarlyPick(doc, far, 29, 3); };
    CorrelationReachOptions threePicks;
    threePicks.longTrailPicks = 0;
    threePicks.keptLinePicks = 0;
    EXPECT_EQ(refusedThenTaken(shot, far, threePicks, 31, CorrelationVerdict::Scattered, 3).first.size(), 1u);
}

TEST(CorrelationReach, PastTheLastPickTakesTheKeptPicksLineWhereNoLineThroughThePicksBeforeAgrees)
{
    // The last five channels weak (2.5 RMS of white noise), and the six kept
    // picks before them 0 to 2.4 ms early, none more than 1.2 ms off the
    // nearest (all on their first breaks' wavelets, lined up), but so that
    // every line through three to six of them scatters by more than two
    // picks agree (1.1 to 1.3 ms): the walk on those lines stops at the
    // first weak trace. The line through the six lies near the branch all
    // the same (1.2 ms early); with it and its window from the error of its
    // prediction the walk takes the weak traces within the shift two
    // wavelets of one arrival line up at, and moves no kept pick. Over white
    // noise alone it picks nothing. Where that window is wider than
    // keptLineMostWindow (here about 2 to 4.5 ms against a cap of 1 ms) the
    // line is refused and the walk stops there as without it.
    const std::vector<std::size_t> far{31, 32, 33, 34, 35};
    auto scatteredBefore = [&](TomoDocument& doc, bool noiseOnly, std::uint64_t seed) {
        std::vector<double> truth = pickAllBut(doc, far);
        const double early[] = {2.1, 0.3, 2.4, 0.0, 2.1, 1.2}; // ms, channels 25 to 30
        for (std::size_t k = 25; k <= 30; ++k)
            EXPECT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k] - 0.001 * early[k - 25]));
        std::mt19937_64 rng(seed);
        for (std::size_t k : far)
            drown(doc, k, truth[k], 2.5, rng, noiseOnly);
        return truth;
    };
    CorrelationReachOptions walkedLines;
    walkedLines.keptLinePicks = 0;
    CorrelationReachOptions narrowCap;
    narrowCap.keptLineMostWindow = 0.001;
    int taken = 0;
    for (std::uint64_t seed : {3u, 5u, 8u}) {
        SCOPED_TRACE(seed);
        auto shot = [&](TomoDocument& doc) { return scatteredBefore(doc, false, seed); };
        const auto judged = refusedThenTaken(shot, far, walkedLines, 31, CorrelationVerdict::Scattered, 1);
        EXPECT_EQ(judged.first.size(), 1u);
        EXPECT_EQ(refusedThenTaken(shot, far, narrowCap, 31, CorrelationVerdict::Scattered, 1).first.size(), 1u);
        taken += static_cast<int>(std::count_if(judged.second.begin(), judged.second.end(), [](const auto& j) {
            return j.verdict == CorrelationVerdict::Picked;
        }));
        TomoDocument noise;
        scatteredBefore(noise, true, seed);
        EXPECT_EQ(pickByWaveletCorrelation(noise, 0, false), 0);
        EXPECT_EQ(pickedOf(noise, far), 0);
    }
    EXPECT_GE(taken, 6);

    // With NetworkPickOptions::keptLineAfterRuns the network run's walk takes
    // that line only once the early-run step has run on the shot.
    AutoPickRunOptions afterRuns;
    afterRuns.network.keptLineAfterRuns = true;
    for (const bool judged : {false, true}) {
        SCOPED_TRACE(judged);
        TomoDocument doc;
        scatteredBefore(doc, false, 3u);
        NetworkPickCarry carry;
        carry.runsJudged = judged;
        runNetworkPickStep(NetworkPickStep::CorrelationReach, doc, 0, afterRuns, &carry);
        if (judged)
            EXPECT_GE(pickedOf(doc, far), 1);
        else
            EXPECT_EQ(pickedOf(doc, far), 0);
    }
}

TEST(CorrelationReach, JudgesAGapOnBothSidesWhereThePicksBeforeItFindItsLagOffTheirWindow)
{
    // Three weak channels in the middle, the picks before them on their
    // first breaks, the three kept picks beyond them 1 ms early (still on
    // their wavelets): the window the picks before leave ends at the line of
    // the picks beyond carried back plus the agreement of two picks, short of
    // the first break the template of the picks before finds, so that side
    // alone takes none of the gap on any of eight draws of the noise. Judged
    // on both sides as well, where the two templates' lags lie within the
    // shift two wavelets of one arrival line up at, the gap's first trace is
    // picked within that shift of its first break; where they lie further
    // apart it is left. No kept pick moves, no pick lands off its first break.
    const std::vector<std::size_t> weak{24, 25, 26};
    int picked = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        auto shot = [&](TomoDocument& doc, std::vector<double>& truth) {
            truth = pickAllBut(doc, weak);
            for (std::size_t k : {27, 28, 29})
                EXPECT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k] - 0.001));
            std::mt19937_64 rng(seed);
            for (std::size_t k : weak)
                drown(doc, k, truth[k], 2.5, rng);
        };
        std::vector<double> truth;
        {
            TomoDocument doc;
            shot(doc, truth);
            CorrelationReachOptions oneSide;
            oneSide.bothSidesAfterRefusal = false;
            oneSide.inwardFromGapEnds = false;
            std::vector<CorrelationJudgement> judged;
            EXPECT_EQ(pickByWaveletCorrelation(doc, 0, false, {}, {}, oneSide, &judged), 0) << "seed " << seed;
            ASSERT_FALSE(judged.empty());
            EXPECT_EQ(judged.front().receiver, 24);
            EXPECT_EQ(judged.front().verdict, CorrelationVerdict::PeakOffWindow) << "seed " << seed;
            EXPECT_LT(judged.front().upper, truth[24]) << "seed " << seed;
        }
        // The rule alone: walked inward from the picks beyond, which lie
        // 1 ms early, the gap's traces take their error as well.
        TomoDocument doc;
        shot(doc, truth);
        const std::vector<double> before = doc.ttArray[0].ttMisurati;
        std::vector<CorrelationJudgement> judged;
        CorrelationReachOptions outwardOnly;
        outwardOnly.inwardFromGapEnds = false;
        const int stored = pickByWaveletCorrelation(doc, 0, false, {}, {}, outwardOnly, &judged);
        EXPECT_EQ(pickedOf(doc, weak), stored);
        for (std::size_t k = 0; k < truth.size(); ++k) {
            if (before[k] > 0.0)
                EXPECT_EQ(doc.ttArray[0].ttMisurati[k], before[k]) << "channel " << k << ", seed " << seed;
            else if (doc.ttArray[0].ttMisurati[k] > 0.0)
                EXPECT_NEAR(doc.ttArray[0].ttMisurati[k], truth[k], kStackAlignMost) << "channel " << k << ", seed " << seed;
        }
        ASSERT_FALSE(judged.empty());
        EXPECT_EQ(judged.front().receiver, 24);
        EXPECT_TRUE(judged.front().between);
        if (judged.front().verdict == CorrelationVerdict::Picked)
            ++picked;
        else
            EXPECT_EQ(judged.front().verdict, CorrelationVerdict::LagsDisagree) << "seed " << seed;
    }
    EXPECT_GE(picked, 3);
}

TEST(CorrelationReach, TellsWhetherAMatchedFilterSeesAWeakFirstBreak)
{
    // The bench's measure of how plainly a trace shows its first break: with
    // the wavelets of its neighbours at their first breaks, a first break
    // 2.5 times its noise is seen there, noise alone is not, and a shot or
    // receiver that is not there gives no template.
    const std::vector<std::size_t> weak{20, 30};
    TomoDocument doc;
    const std::vector<double> truth = pickAllBut(doc, weak);
    std::mt19937_64 rng(13);
    drown(doc, 20, truth[20], 2.5, rng);
    drown(doc, 30, truth[30], 2.5, rng, true);
    const double half = pickAgreementFloor(doc.traceSets[0].traces[0].sampleInterval);
    auto seen = [&](int receiver, int shot = 0) {
        const std::vector<std::pair<int, double>> neighbours{{receiver - 1, truth[static_cast<std::size_t>(receiver - 1)]},
                                                             {receiver + 1, truth[static_cast<std::size_t>(receiver + 1)]}};
        return judgeWaveletNear(doc, shot, receiver, truth[static_cast<std::size_t>(receiver)], neighbours, half, false);
    };
    const CorrelationJudgement first = seen(20);
    EXPECT_EQ(first.verdict, CorrelationVerdict::Picked);
    EXPECT_GT(first.best, first.noiseBest + 0.3);
    EXPECT_NE(seen(30).verdict, CorrelationVerdict::Picked);
    EXPECT_EQ(seen(20, 1).verdict, CorrelationVerdict::NoTemplate);
    EXPECT_EQ(judgeWaveletNear(doc, 0, 99, truth[20], {}, half, false).verdict, CorrelationVerdict::NoTemplate);
}

TEST(CorrelationReach, WalksAGapInwardFromItsFarEndWhereTheOutwardWalkStops)
{
    // A gap of five weak channels whose first, nearest the shot, records
    // noise alone: the outward walk refuses it and stops, so that by itself
    // it reaches none of the four weak first breaks after it. Walked from
    // the kept pick at the gap's far end inward, each is judged on the picks
    // beyond it (the walk's own among them) and taken within the shift two
    // wavelets of one arrival line up at of its first break; the noise is
    // not taken and no kept pick moves. Where the gap's far pick comes
    // earlier than its near one, the two picks leave the curve no room to
    // rise and the inward walk does not start from them.
    const std::vector<std::size_t> gap{22, 23, 24, 25, 26};
    const std::vector<std::size_t> weak(gap.begin() + 1, gap.end());
    int picked = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        // The shot of this seed walked with `options`, the gap's far pick
        // (channel 27) first moved to `farPick` where given; what the walk
        // judged, and the picks before it.
        std::vector<double> truth, before;
        auto walked = [&](TomoDocument& doc, const CorrelationReachOptions& options, double farPick = 0.0) {
            truth = gapBehindNoise(doc, gap, seed);
            if (farPick > 0.0)
                EXPECT_TRUE(pickingfixture::pickAtTime(doc, 27, farPick));
            before = doc.ttArray[0].ttMisurati;
            std::vector<CorrelationJudgement> judged;
            const int stored = pickByWaveletCorrelation(doc, 0, false, {}, {}, options, &judged);
            EXPECT_EQ(pickedOf(doc, weak), stored) << "seed " << seed;
            EXPECT_EQ(doc.ttArray[0].ttMisurati[gap.front()], before[gap.front()]) << "seed " << seed;
            return judged;
        };
        auto firstInward = [](const std::vector<CorrelationJudgement>& judged) {
            return std::find_if(judged.begin(), judged.end(), [](const CorrelationJudgement& j) { return j.inward; });
        };
        CorrelationReachOptions outwardOnly;
        outwardOnly.inwardFromGapEnds = false;
        TomoDocument outward;
        for (const CorrelationJudgement& j : walked(outward, outwardOnly))
            EXPECT_FALSE(j.receiver > 22 && j.receiver < 27) << "seed " << seed << ", channel " << j.receiver;
        EXPECT_EQ(pickedOf(outward, gap), 0) << "seed " << seed;

        TomoDocument doc;
        const std::vector<CorrelationJudgement> judged = walked(doc, {});
        expectOnlyNewPicksNearTheirBreaks(doc, before, truth);
        const auto inward = firstInward(judged);
        ASSERT_NE(inward, judged.end()) << "seed " << seed;
        EXPECT_EQ(inward->receiver, 26) << "seed " << seed;
        picked += pickedOf(doc, weak);

        // The gap's far pick moved to before the near one.
        TomoDocument early;
        const std::vector<CorrelationJudgement> refused = walked(early, {}, truth[21] - 0.002);
        EXPECT_EQ(pickedOf(early, gap), 0) << "seed " << seed;
        const auto start = firstInward(refused);
        ASSERT_NE(start, refused.end()) << "seed " << seed;
        EXPECT_EQ(start->receiver, 26) << "seed " << seed;
        EXPECT_EQ(start->verdict, CorrelationVerdict::NoWindow) << "seed " << seed;
    }
    EXPECT_GE(picked, 12);
}

TEST(CorrelationReach, WalksInwardAtCoarseSamplingOnlyFromAFarPickAtItsFirstBreak)
{
    // The gap behind a noise channel recorded at 0.25 ms and at 1 ms. At
    // 1 ms the agreement of two picks is three samples, 3 ms, and a window
    // that wide about the far picks' line would carry their shared error on:
    // there the inward walk starts only from a far pick at its trace's first
    // break (or wherever, with the bound raised), and at 0.25 ms (agreement
    // 1 ms) from the gap's far end as it is. The far picks moved 6 ms early
    // together, still a straight line rising as the curve may, see only
    // noise over the 5 ms after them: at 1 ms the walk does not start from
    // them, though it does with the bound raised.
    const std::vector<std::size_t> gap{22, 23, 24, 25, 26};
    struct Case {
        int decimation;
        double agreementMost;
        bool fromFarBreaks;
        double farEarly; // s, every pick beyond the gap moved this much early
        bool walksInward;
    };
    const Case cases[] = {
        {1, kPickAgreement, false, 0.0, true},  {4, kPickAgreement, false, 0.0, false},
        {4, 0.004, false, 0.0, true},           {4, kPickAgreement, true, 0.0, true},
        {4, kPickAgreement, true, 0.006, false}, {4, 0.004, true, 0.006, true},
    };
    for (const Case& c : cases) {
        TomoDocument doc;
        const std::vector<double> truth = gapBehindNoise(doc, gap, 3);
        decimateTraces(doc, c.decimation);
        if (c.farEarly > 0.0)
            for (std::size_t k = gap.back() + 1; k < truth.size(); ++k)
                EXPECT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k] - c.farEarly)) << "channel " << k;
        CorrelationReachOptions options;
        options.inwardAgreementMost = c.agreementMost;
        options.inwardFromFarBreaks = c.fromFarBreaks;
        std::vector<CorrelationJudgement> judged;
        pickByWaveletCorrelation(doc, 0, false, {}, {}, options, &judged);
        const bool inward =
            std::any_of(judged.begin(), judged.end(), [](const CorrelationJudgement& j) { return j.inward; });
        EXPECT_EQ(inward, c.walksInward) << "decimation " << c.decimation << ", bound " << c.agreementMost
                                         << ", from far breaks " << c.fromFarBreaks << ", early " << c.farEarly;
    }
}

TEST(CorrelationReach, TheAlignmentLeavesTheInwardWalksPicksAsWalked)
{
    // The alignment with a receiver left out: its pick stays where it is and
    // the others move as they would were it not picked at all, though the
    // alignment moves it with its neighbours otherwise (the quiet shot's
    // picks set alternately 0.5 ms early and late, on their wavelets).
    {
        auto scattered = [](TomoDocument& doc, bool withoutLeftOut) {
            const std::vector<double> truth = pickAllBut(doc, {});
            for (std::size_t k = 5; k < 31; ++k)
                EXPECT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k] + (k % 2 == 0 ? 0.0005 : -0.0005)));
            if (withoutLeftOut)
                markRejected(doc, 0, 17);
            return doc.ttArray[0].ttMisurati;
        };
        TomoDocument all, left, without;
        const std::vector<double> before = scattered(all, false);
        scattered(left, false);
        scattered(without, true);
        EXPECT_GT(alignPicksOnNeighbourWavelets(all, 0, false), 0);
        EXPECT_NE(all.ttArray[0].ttMisurati[17], before[17]);
        alignPicksOnNeighbourWavelets(left, 0, false, kNeighbourDelayWeight, {17});
        alignPicksOnNeighbourWavelets(without, 0, false);
        EXPECT_EQ(left.ttArray[0].ttMisurati[17], before[17]);
        for (std::size_t k = 0; k < before.size(); ++k)
            if (k != 17)
                EXPECT_EQ(left.ttArray[0].ttMisurati[k], without.ttArray[0].ttMisurati[k]) << "channel " << k;
    }

    // The walk and the alignment as the run steps them, on a gap only the
    // inward walk reaches: the walk leaves the receivers it picked walking
    // inward to the alignment, which keeps their picks where the walk put
    // them; with inwardLeftAsWalked off it is given none, and it moves some
    // of them.
    const std::vector<std::size_t> gap{22, 23, 24, 25, 26};
    int walkedInward = 0, movedWhenAligned = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        std::vector<int> inward;
        for (bool leftAsWalked : {true, false}) {
            TomoDocument doc;
            gapBehindNoise(doc, gap, seed);
            AutoPickRunOptions options;
            options.network.correlation.inwardLeftAsWalked = leftAsWalked;
            NetworkPickCarry carry;
            runNetworkPickStep(NetworkPickStep::CorrelationReach, doc, 0, options, &carry);
            if (leftAsWalked)
                inward = carry.walkedInward;
            else
                EXPECT_TRUE(carry.walkedInward.empty()) << "seed " << seed;
            const std::vector<double> walked = doc.ttArray[0].ttMisurati;
            runNetworkPickStep(NetworkPickStep::AlignOnNeighbourWavelets, doc, 0, options, &carry);
            for (int k : inward) {
                const auto at = static_cast<std::size_t>(k);
                EXPECT_TRUE(k > 22 && k < 27) << "seed " << seed << ", channel " << k;
                EXPECT_GT(walked[at], 0.0) << "seed " << seed << ", channel " << k;
                if (leftAsWalked)
                    EXPECT_EQ(doc.ttArray[0].ttMisurati[at], walked[at]) << "seed " << seed << ", channel " << k;
                else
                    movedWhenAligned += doc.ttArray[0].ttMisurati[at] != walked[at];
            }
        }
        walkedInward += static_cast<int>(inward.size());
    }
    EXPECT_GE(walkedInward, 12);
    EXPECT_GT(movedWhenAligned, 0);
}

TEST(CorrelationReach, JudgesTheNoiseBeforeAPickFromTheEarliestArrivalNotTheShot)
{
    // Three weak channels in a gap, and on every channel a pulse of eight
    // times its noise over the first half millisecond after the shot (the
    // trigger's pulse on the cables): no arrival reaches a channel that soon,
    // so the picks around the gap are still first breaks and the walk takes
    // the gap within the shift two wavelets of one arrival line up at. Judged
    // from the shot itself, every trace has left its noise before its pick
    // and the walk takes none. The same pulse 10 ms before each channel's
    // first break, after the earliest arrival, still makes the picks no
    // first breaks.
    const std::vector<std::size_t> weak{24, 25, 26};
    struct Case {
        const char* what;
        double pulseBefore; // how long before the channel's first break (s); 0: at the shot
        double fastest;     // GapFillOptions::quietFromFastest (m/s)
        bool taken;
    };
    const Case cases[] = {
        {"pulse at the shot, judged from the earliest arrival", 0.0, GapFillOptions{}.quietFromFastest, true},
        {"pulse at the shot, judged from the shot", 0.0, 0.0, false},
        {"pulse 10 ms before the first break", 0.010, GapFillOptions{}.quietFromFastest, false},
    };
    for (const Case& c : cases) {
        TomoDocument doc;
        const std::vector<double> truth = pickAllBut(doc, weak);
        std::mt19937_64 rng(3);
        for (std::size_t k : weak)
            drown(doc, k, truth[k], 2.5, rng);
        for (std::size_t k = 0; k < truth.size(); ++k) {
            Trace& trace = doc.traceSets[0].traces[k];
            std::vector<double> samples = trace.samples.toVector();
            const auto shotSample = static_cast<std::size_t>(firstSampleAfterShot(trace, samples.size()));
            double noise = 0.0;
            for (std::size_t s = 0; s < shotSample; ++s)
                noise += samples[s] * samples[s];
            noise = std::sqrt(noise / static_cast<double>(shotSample));
            const std::size_t from =
                c.pulseBefore > 0.0
                    ? static_cast<std::size_t>((truth[k] - c.pulseBefore - trace.delay) / trace.sampleInterval)
                    : shotSample;
            for (std::size_t s = from; s <= from + static_cast<std::size_t>(0.0005 / trace.sampleInterval); ++s)
                samples[s] = 8.0 * noise;
            trace.samples = std::move(samples);
        }
        const std::vector<double> before = doc.ttArray[0].ttMisurati;
        GapFillOptions fill;
        fill.quietFromFastest = c.fastest;
        const int stored = pickByWaveletCorrelation(doc, 0, false, fill, {}, {});
        EXPECT_EQ(pickedOf(doc, weak), stored) << c.what;
        if (c.taken)
            EXPECT_GE(stored, 2) << c.what;
        else
            EXPECT_EQ(stored, 0) << c.what;
        expectOnlyNewPicksNearTheirBreaks(doc, before, truth);
    }
}

TEST(CorrelationReach, TakesAChannelOfReversedPolarityInAGapButNotAHalfCycleShift)
{
    // Channel 24 withheld, drowned to 2.5 RMS of white noise (nothing the
    // fill takes) and recorded with its polarity reversed: both sides'
    // wavelets correlate with it most negatively at its first break and
    // positively only half a period to either side, off the window. Walked
    // without the rule the trace is refused; with it, judged on both sides,
    // it is picked near its first break, as a reversed one.
    const std::vector<std::size_t> gap{24};
    auto reversed = [&](TomoDocument& doc) {
        std::vector<double> truth = pickAllBut(doc, gap);
        std::mt19937_64 rng(3);
        drown(doc, 24, truth[24], 2.5, rng);
        Trace& trace = doc.traceSets[0].traces[24];
        std::vector<double> samples = trace.samples.toVector();
        for (double& s : samples)
            s = -s;
        trace.samples = std::move(samples);
        return truth;
    };
    CorrelationReachOptions keepPolarity;
    keepPolarity.reversedChannels = false;
    const std::vector<CorrelationJudgement> taken =
        refusedThenTaken(reversed, gap, keepPolarity, 24, CorrelationVerdict::PeakOffWindow, 1).second;
    ASSERT_FALSE(taken.empty());
    EXPECT_TRUE(taken.front().between);
    EXPECT_TRUE(taken.front().reversed);
    EXPECT_GT(taken.front().best, taken.front().noiseBest + 0.3);

    // The same channel of the shot's own polarity, its record moved half a
    // period of its wavelet earlier or later: it correlates negatively about
    // the line too, but peaks positive half a period off higher than that
    // trough reaches, so it is not taken for a reversed channel (and its own
    // first break lies off the window): nothing is picked.
    for (const double half : {-0.5, 0.5}) {
        TomoDocument doc;
        const std::vector<double> truth = pickAllBut(doc, gap);
        std::mt19937_64 rng(3);
        drown(doc, 24, truth[24], 2.5, rng);
        Trace& trace = doc.traceSets[0].traces[24];
        const auto shift = static_cast<std::ptrdiff_t>(
            std::lround(std::fabs(half) * taken.front().period / trace.sampleInterval));
        std::vector<double> samples = trace.samples.toVector();
        if (half > 0.0)
            std::rotate(samples.rbegin(), samples.rbegin() + shift, samples.rend());
        else
            std::rotate(samples.begin(), samples.begin() + shift, samples.end());
        trace.samples = std::move(samples);
        std::vector<CorrelationJudgement> judged;
        EXPECT_EQ(pickByWaveletCorrelation(doc, 0, false, {}, {}, {}, &judged), 0) << "moved by " << half;
        EXPECT_EQ(pickedOf(doc, gap), 0) << "moved by " << half;
        for (const CorrelationJudgement& j : judged)
            EXPECT_FALSE(j.reversed) << "channel " << j.receiver << " moved by " << half;
    }
}
