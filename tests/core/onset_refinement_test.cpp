// Onset refinement of the automatic pickers: the split of a window around a
// coarse pick into quiet noise and signal, on clean and noisy synthetic
// traces, at the ends of a trace and on traces it cannot judge.
#include "auto_pick_run.h"
#include "automatic_picking.h"
#include "noise_statistics.h"
#include "onset_refinement.h"
#include "picking_fixture.h"
#include "synthetic_field_shot.h"
#include "synthetic_trace.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

using namespace pickingfixture;

namespace {

constexpr unsigned kBefore = kOnsetRefineBefore;
constexpr unsigned kAfter = kOnsetRefineAfter;

std::vector<double> onsetTrace(std::size_t samples, std::size_t onset, double frequency, double snr,
                               std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    SyntheticTraceSpec spec;
    spec.samples = samples;
    spec.onset = onset;
    spec.frequency = frequency;
    spec.snr = snr;
    return makeSyntheticOnsetTrace(spec, rng);
}

} // namespace

// Without noise the quiet part is exactly zero up to the onset sample (the
// wavelet starts at zero), so the onset is found exactly from any coarse pick
// whose window holds it: late by most of the window, or early.
TEST(RefineOnsetByAic, FindsTheExactOnsetOfACleanTrace)
{
    for (double frequency : {30.0, 60.0, 120.0})
        for (int offset : {-15, -5, 0, 1, 7, 20, 55}) {
            SCOPED_TRACE(testing::Message() << frequency << " Hz, coarse pick " << offset << " from the onset");
            const std::vector<double> trace = onsetTrace(1000, 400, frequency, 0.0, 1);
            EXPECT_EQ(refineOnsetByAic(trace, 400 + offset, kBefore, kAfter), 400);
        }
}

// On noisy traces the onset is placed within two samples from coarse picks
// up to an energy window late, and never worse than the energy ratio itself
// at low noise.
TEST(RefineOnsetByAic, PlacesNoisyOnsetsWithinTwoSamples)
{
    struct Case {
        double snr;
        int worst;      // largest error allowed on any trace
        int withinTwo;  // traces of 60 within two samples
    };
    for (const Case& c : {Case{50.0, 1, 60}, Case{30.0, 2, 60}, Case{15.0, 4, 54}}) {
        SCOPED_TRACE(testing::Message() << "SNR " << c.snr);
        int close = 0;
        for (int k = 0; k < 60; ++k) {
            const double frequency = 30.0 + 1.5 * k; // 30 .. 118.5 Hz
            const std::size_t onset = 300 + std::size_t(7 * k);
            const int offset = (k % 7) * 5 - 10;     // -10 .. +20 samples
            const std::vector<double> trace = onsetTrace(1200, onset, frequency, c.snr, 100 + std::uint64_t(k));
            const int error = refineOnsetByAic(trace, int(onset) + offset, kBefore, kAfter) - int(onset);
            EXPECT_LE(std::abs(error), c.worst) << frequency << " Hz, coarse offset " << offset;
            close += std::abs(error) <= 2;
        }
        EXPECT_GE(close, c.withinTwo);
    }
}

// A window cut by the start or the end of the trace still finds an onset
// inside it, and the pick never leaves the trace.
TEST(RefineOnsetByAic, WindowCutByTheEndsOfTheTrace)
{
    struct Case {
        std::size_t samples, onset;
        int coarse;
    };
    for (const Case& c : {Case{300, 6, 25}, Case{300, 3, 3}, Case{300, 280, 275}, Case{300, 290, 299}}) {
        SCOPED_TRACE(testing::Message() << "onset " << c.onset << " of " << c.samples << ", coarse " << c.coarse);
        const std::vector<double> trace = onsetTrace(c.samples, c.onset, 120.0, 50.0, 9);
        const int pick = refineOnsetByAic(trace, c.coarse, kBefore, kAfter);
        EXPECT_NEAR(pick, int(c.onset), 2);
    }
    // Coarse picks at the very first and last sample of pure noise stay on the trace.
    std::mt19937_64 rng(4);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<double> quiet(200);
    for (double& s : quiet)
        s = noise(rng);
    for (int coarse : {0, 199}) {
        const int pick = refineOnsetByAic(quiet, coarse, kBefore, kAfter);
        EXPECT_GE(pick, 0);
        EXPECT_LT(pick, 200);
    }
}

// A trace the criterion cannot judge keeps the coarse pick: dead or constant,
// too short, holding a value that is not finite, or no coarse pick at all.
TEST(RefineOnsetByAic, KeepsTheCoarsePickWhereItCannotJudge)
{
    std::vector<double> withNan = onsetTrace(500, 200, 60.0, 20.0, 3);
    withNan[210] = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> withInfinity = onsetTrace(500, 200, 60.0, 20.0, 3);
    withInfinity[150] = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::vector<double> samples;
        int coarse;
    };
    const Case cases[] = {
        {"dead", std::vector<double>(500, 0.0), 230},
        {"constant", std::vector<double>(500, 1234.5), 230},
        {"too short", {0.0, 0.0, 1.0, -1.0, 0.5}, 2},
        {"not a number", withNan, 215},
        {"infinite", withInfinity, 190},
        {"no pick", onsetTrace(500, 200, 60.0, 20.0, 3), -1},
        {"beyond the trace", onsetTrace(500, 200, 60.0, 20.0, 3), 500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refineOnsetByAic(c.samples, c.coarse, kBefore, kAfter), c.coarse) << c.what;
}

// Raw recorder counts with a large offset: the same pick as the bare signal.
TEST(RefineOnsetByAic, LargeOffsetGivesTheSamePick)
{
    const std::vector<double> trace = onsetTrace(800, 333, 45.0, 25.0, 12);
    std::vector<double> counts = trace;
    for (double& s : counts)
        s = 1.5e9 + 1.0e3 * s;
    const int pick = refineOnsetByAic(trace, 350, kBefore, kAfter);
    EXPECT_NEAR(pick, 333, 2);
    EXPECT_EQ(refineOnsetByAic(counts, 350, kBefore, kAfter), pick);
}

// Geophones next to the shot: the onset lies within the energy ratio's first
// window, which that picker alone cannot reach, and a recording that starts
// 10 ms before the shot holds a strong event there. The refinement places the
// energy-ratio picker's onset within two samples after the shot, whatever the
// recording's start.
TEST(RefineOnsetByAic, EnergyRatioPicksNextToTheShot)
{
    constexpr double dt = 0.00025;
    constexpr std::size_t preTrigger = 40; // 10 ms
    for (bool withPreTrigger : {false, true}) {
        SCOPED_TRACE(withPreTrigger ? "10 ms pre-trigger" : "from the shot");
        TomoDocument doc;
        const int spread = addSpread(doc, 6, 1.0);
        const int set = addTraceSet(doc, spread, -2.0, 600.0, 30.0, 21, dt, 600);
        addShot(doc, spread, set, -2.0);
        doc.initAttenuationArray();
        if (withPreTrigger)
            for (Trace& t : doc.traceSets[std::size_t(set)].traces) {
                std::vector<double> before = onsetTrace(preTrigger, 5, 90.0, 30.0, 77);
                for (double& s : before)
                    s *= 5.0;
                t.samples.modify([&](std::vector<double>& v) { v.insert(v.begin(), before.begin(), before.end()); });
                t.delay = -double(preTrigger) * dt;
            }
        for (int r = 0; r < 6; ++r) {
            SCOPED_TRACE(r);
            const double onset = expectedOnset(doc, spread, r, -2.0, 600.0) * dt;
            ASSERT_GE(doc.autoPickTrace(r, set, false), 0);
            EXPECT_NEAR(doc.ttArray[0].ttMisurati[std::size_t(r)], onset, 2 * dt + 1e-9);
        }
    }
}

namespace {

// A trace of Gaussian noise (RMS 1; `colour` is the lag-one correlation of
// the noise) with an arrival at `onset` seconds: a swing of peak `swing`
// at `frequency` that starts at its level and dies away over a few periods,
// preceded by a weak first break of `weakShare` of it `weakLead` seconds
// earlier, or, with `emergent` above 0, growing from nothing over that many
// seconds.
struct ArrivalSpec {
    double dt = 0.00025;
    double onset = 0.1; // s, of the first break
    double frequency = 50.0;
    double swing = 100.0;
    double weakShare = 0.0, weakLead = 0.0;
    double emergent = 0.0;
    double colour = 0.0;
};

std::vector<double> arrivalTrace(const ArrivalSpec& a, std::uint64_t seed)
{
    constexpr double kTwoPi = 6.283185307179586;
    constexpr double kLength = 0.3; // s
    std::mt19937_64 rng(seed);
    std::normal_distribution<double> gauss(0.0, 1.0);
    auto wave = [&](double tau) {
        return tau < 0.0 ? 0.0 : std::sin(kTwoPi * a.frequency * tau) * std::exp(-tau * a.frequency / 1.5);
    };
    const auto n = static_cast<std::size_t>(kLength / a.dt);
    std::vector<double> x(n);
    double noise = 0.0;
    const double keep = std::sqrt(1.0 - a.colour * a.colour);
    for (std::size_t i = 0; i < n; ++i) {
        noise = a.colour * noise + keep * gauss(rng);
        const double tau = static_cast<double>(i) * a.dt - a.onset;
        double signal = 0.0;
        if (a.weakLead > 0.0)
            signal = a.weakShare * a.swing * wave(tau) + a.swing * wave(tau - a.weakLead);
        else if (a.emergent > 0.0)
            signal = a.swing * std::min(1.0, std::max(0.0, tau) / a.emergent) * wave(tau);
        else
            signal = a.swing * wave(tau);
        x[i] = noise + signal;
    }
    return x;
}

} // namespace

// Where a trace first leaves the noise, searched back from a pick on the
// strong swing: a weak first break a fifth of the swing before it at any
// common sample interval, an arrival that grows out of the noise, and an
// onset that is already right, which noise before it must not move.
TEST(OnsetLeavingNoise, FindsAWeakFirstBreakBeforeTheSwing)
{
    struct Case {
        const char* what;
        ArrivalSpec arrival;
        double pickAfterOnset; // s: where the pick starts, after the first break
        double within;         // s: how close to the first break it must end
    };
    auto weak = [](double dt, double colour) {
        ArrivalSpec a;
        a.dt = dt;
        a.weakShare = 0.2;
        a.weakLead = 0.004;
        a.colour = colour;
        return a;
    };
    ArrivalSpec emergent;
    emergent.emergent = 0.005;
    ArrivalSpec sharp;
    sharp.colour = 0.6;
    const Case cases[] = {
        // A few samples of the weak break are all the coarser rates hold:
        // there the onset is placed to about two of them.
        {"weak break 4 ms ahead, 0.125 ms", weak(0.000125, 0.0), 0.004, 0.001},
        {"weak break in coloured noise, 0.25 ms", weak(0.00025, 0.6), 0.004, 0.001},
        {"weak break 4 ms ahead, 0.5 ms", weak(0.0005, 0.0), 0.004, 0.002},
        {"weak break 4 ms ahead, 1 ms", weak(0.001, 0.0), 0.004, 0.002},
        {"weak break in coloured noise, 1 ms", weak(0.001, 0.6), 0.004, 0.002},
        {"arrival growing over 5 ms, picked 4 ms in", emergent, 0.004, 0.0015},
        {"sharp arrival picked at its onset", sharp, 0.0, 0.0005},
    };
    for (const Case& c : cases)
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            const std::vector<double> x = arrivalTrace(c.arrival, seed);
            const double dt = c.arrival.dt;
            const int pick = static_cast<int>(std::lround((c.arrival.onset + c.pickAfterOnset) / dt));
            const int onset = onsetLeavingNoise(x, pick, dt);
            EXPECT_LE(onset, pick);
            EXPECT_NEAR(static_cast<double>(onset) * dt, c.arrival.onset, c.within + 1e-9);
        }
}

// Noise alone before a right onset moves it about as rarely as the accepted
// false-alarm rate says (one trace in a hundred), in white and in coloured
// noise, at a fine and a coarse sample interval.
TEST(OnsetLeavingNoise, SeldomMovesARightOnsetOntoNoise)
{
    for (double dt : {0.000125, 0.001})
        for (double colour : {0.0, 0.6}) {
            SCOPED_TRACE(testing::Message() << dt * 1000 << " ms, lag-one correlation " << colour);
            ArrivalSpec a;
            a.dt = dt;
            a.colour = colour;
            a.swing = 10.0;
            int moved = 0;
            // Enough traces that twice the rate lies well beyond the
            // chance spread of a count at the rate itself (10 +- 3).
            constexpr int kTraces = 1000;
            for (std::uint64_t seed = 1; seed <= kTraces; ++seed) {
                const std::vector<double> x = arrivalTrace(a, seed);
                const int pick = static_cast<int>(std::lround(a.onset / dt));
                moved += onsetLeavingNoise(x, pick, dt) < pick - 1 ? 1 : 0;
            }
            EXPECT_LE(moved, 2.0 * kLeaveFalseAlarm * kTraces);
        }
}

// Where it cannot judge, the onset stays.
TEST(OnsetLeavingNoise, KeepsTheOnsetWhereTheTraceCannotBeJudged)
{
    const double dt = 0.00025;
    ArrivalSpec a;
    a.weakShare = 0.2;
    a.weakLead = 0.004;
    const std::vector<double> x = arrivalTrace(a, 3);
    const int pick = static_cast<int>(std::lround((a.onset + a.weakLead) / dt));
    ASSERT_LT(onsetLeavingNoise(x, pick, dt), pick) << "the trace the cases below change";
    struct Case {
        const char* what;
        std::vector<double> samples;
        int pick;
        double dt;
    };
    std::vector<double> withNan = x;
    withNan[static_cast<std::size_t>(pick) - 10] = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> cutShort(x.begin() + (pick - 30), x.end()); // 7.5 ms before the pick
    const Case cases[] = {
        {"no pick", x, -1, dt},
        {"beyond the trace", x, static_cast<int>(x.size()), dt},
        {"no sample interval", x, pick, 0.0},
        {"not a number before the pick", withNan, pick, dt},
        {"too little trace before the pick for the noise", cutShort, 30, dt},
        {"dead", std::vector<double>(x.size(), 0.0), pick, dt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(onsetLeavingNoise(c.samples, c.pick, c.dt), c.pick) << c.what;
}

// The document's network pick of a trace with a weak first break a fifth of
// the swing 4 ms before it lands on the first break, not on the swing, at a
// fine, a middle and a coarse sample interval (to a sample and a half at 1 ms).
TEST(OnsetLeavingNoise, NetworkPickLandsOnTheWeakFirstBreak)
{
    for (double dt : {0.000125, 0.0005, 0.001})
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(testing::Message() << dt * 1000 << " ms, seed " << seed);
            ArrivalSpec a;
            a.dt = dt;
            a.weakShare = 0.2;
            a.weakLead = 0.004;
            TomoDocument doc;
            const int spread = addSpread(doc, 1, 1.0, 40.0);
            const int set = addTraceSet(doc, spread, 0.0, 400.0, 30.0, seed, dt, 10);
            doc.traceSets[std::size_t(set)].traces[0].samples = arrivalTrace(a, seed);
            addShot(doc, spread, set, 0.0);
            doc.initAttenuationArray();
            QString error;
            ASSERT_GE(doc.aiAutoPickTrace(0, set, false, &error), 0) << error.toStdString();
            EXPECT_NEAR(doc.ttArray[0].ttMisurati[0], a.onset, 0.0015);
        }
}

// The rise of a trace at an onset: its power over the longest period of a
// first break from the onset on against its noise before it, the stretch just
// before the onset (where a weak first break may lie) left out of the noise.
TEST(PowerRiseAt, MeasuresThePeriodAfterTheOnsetAgainstTheNoiseBeforeIt)
{
    for (double dt : {0.000125, 0.001}) {
        SCOPED_TRACE(testing::Message() << dt * 1000 << " ms");
        std::mt19937_64 rng(5);
        std::normal_distribution<double> gauss(0.0, 1.0);
        const auto n = static_cast<long long>(std::lround(0.3 / dt));
        const auto at = static_cast<long long>(std::lround(0.15 / dt));
        const auto lookBack = static_cast<long long>(std::lround(kLeaveLookBackMost / dt));
        // Unit noise, three times as loud from the onset on, and ten times as
        // loud just before it.
        std::vector<double> x(static_cast<std::size_t>(n));
        for (long long i = 0; i < n; ++i)
            x[static_cast<std::size_t>(i)] = gauss(rng) * (i >= at ? 3.0 : (i >= at - lookBack ? 10.0 : 1.0));
        const PowerRise rise = powerRiseAt(x, at, dt);
        ASSERT_TRUE(rise.valid);
        // Nine in power; with the loud stretch taken for noise it would be
        // about one.
        EXPECT_GT(rise.ratio, 9.0 / 2.0);
        EXPECT_LT(rise.ratio, 9.0 * 2.0);
        EXPECT_NEAR(rise.loudSamples * dt, kLeaveLongestPeriod, dt);
        EXPECT_NEAR(rise.quietSamples * dt, 2.0 * kLeaveLongestPeriod - kLeaveLookBackMost, dt);
        EXPECT_LT(rise.correlation, 0.2);
    }

    const double dt = 0.00025;
    const std::vector<double> x = arrivalTrace(ArrivalSpec{}, 7);
    const auto at = static_cast<long long>(std::lround(ArrivalSpec{}.onset / dt));
    ASSERT_TRUE(powerRiseAt(x, at, dt).valid) << "the trace the cases below change";
    struct Case {
        const char* what;
        std::vector<double> samples;
        long long at;
        double dt;
    };
    std::vector<double> withNan = x;
    withNan[static_cast<std::size_t>(at) - 100] = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"no onset", x, -1, dt},
        {"10 ms into the trace: too little noise before the look-back", x, 40, dt},
        {"a millisecond before the end of the trace", x, static_cast<long long>(x.size()) - 4, dt},
        {"no sample at all", x, std::numeric_limits<long long>::max(), dt},
        {"no sample interval", x, at, 0.0},
        {"not a number in the noise", withNan, at, dt},
        {"dead", std::vector<double>(x.size(), 0.0), at, dt},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(powerRiseAt(c.samples, c.at, c.dt).valid) << c.what;
}

// A trace whose onset the refills found is judged by how its neighbours rise
// at their picks: beside loud arrivals, noise alone passes about as seldom as
// the false-alarm rate allows and an arrival a good deal weaker than theirs
// passes; where the weaker neighbour hardly rises, it gives no ground to
// refuse anything.
TEST(RisesAsItsNeighbours, RefusesNoiseBesideLoudArrivalsAndPassesWeakerArrivals)
{
    struct Case {
        const char* what;
        double ownSwing, nearSwing, farSwing;
        int leastPassed, mostPassed; // of 200 traces
    };
    const Case cases[] = {
        // One in a hundred is the rate; six of 200 is three times that.
        {"noise beside loud arrivals", 0.0, 20.0, 20.0, 0, 6},
        {"an arrival at 0.4 of its neighbours' beside them", 8.0, 20.0, 20.0, 194, 200},
        {"noise beside arrivals that hardly rise", 0.0, 1.0, 1.0, 198, 200},
        {"noise beside a loud arrival and one that hardly rises", 0.0, 20.0, 1.0, 198, 200},
    };
    for (double dt : {0.000125, 0.001})
        for (double colour : {0.0, 0.6})
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << dt * 1000 << " ms, lag-one correlation " << colour << ", " << c.what);
                ArrivalSpec own, nearer, farther;
                own.dt = nearer.dt = farther.dt = dt;
                own.colour = nearer.colour = farther.colour = colour;
                own.swing = c.ownSwing;
                nearer.swing = c.nearSwing;
                farther.swing = c.farSwing;
                const auto at = static_cast<long long>(std::lround(own.onset / dt));
                int passed = 0;
                for (std::uint64_t seed = 1; seed <= 200; ++seed) {
                    const std::vector<PowerRise> neighbours{powerRiseAt(arrivalTrace(nearer, 1000 + seed), at, dt),
                                                            powerRiseAt(arrivalTrace(farther, 2000 + seed), at, dt)};
                    passed += risesAsItsNeighbours(powerRiseAt(arrivalTrace(own, seed), at, dt), neighbours) ? 1 : 0;
                }
                EXPECT_GE(passed, c.leastPassed);
                EXPECT_LE(passed, c.mostPassed);
            }
    // Neighbours whose rise cannot be measured, or none, give no ground either.
    const ArrivalSpec noise{0.00025, 0.1, 50.0, 0.0};
    const auto at = static_cast<long long>(std::lround(noise.onset / noise.dt));
    const PowerRise dead = powerRiseAt(arrivalTrace(noise, 3), at, noise.dt);
    ASSERT_TRUE(dead.valid);
    EXPECT_TRUE(risesAsItsNeighbours(dead, {}));
    EXPECT_TRUE(risesAsItsNeighbours(dead, {PowerRise{}}));
    EXPECT_TRUE(risesAsItsNeighbours(PowerRise{}, {powerRiseAt(arrivalTrace(ArrivalSpec{}, 4), at, noise.dt)}));
}

// At 1 ms the quiet stretch holds 15 samples, too few to tell how alike
// neighbouring samples of coloured noise are: where it happens to look
// white, the noise before a weak, low arrival (the far traces of a line)
// must still not pass as a first break more often than the accepted rate.
TEST(OnsetLeavingNoise, SeldomMovesAWeakOnsetOntoCoarselySampledColouredNoise)
{
    for (double colour : {0.6, 0.8}) {
        SCOPED_TRACE(testing::Message() << "lag-one correlation " << colour);
        ArrivalSpec a;
        a.dt = 0.001;
        a.colour = colour;
        a.swing = 2.5;
        int moved = 0, traces = 0;
        for (double onset : {0.05, 0.1}) {
            a.onset = onset;
            for (std::uint64_t seed = 1; seed <= 2000; ++seed, ++traces) {
                const std::vector<double> x = arrivalTrace(a, seed);
                const int pick = static_cast<int>(std::lround(a.onset / a.dt));
                moved += onsetLeavingNoise(x, pick, a.dt) < pick - 1 ? 1 : 0;
            }
        }
        EXPECT_LE(moved, kLeaveFalseAlarm * traces);
    }
}

namespace {

// 40 channels at 4 m with the shot halfway between channels 19 and 20,
// sampled every 0.25 ms, ground at 1200 m/s under a 600 m/s top; every
// first break a weak one a fifth of the swing 4 ms before the strong swing,
// standing clear of the noise.
FieldShotSpec weakBreakCentreShot()
{
    FieldShotSpec s = quietShot(40, 3);
    s.spacing = 4.0;
    s.sourceX = 78.0;
    s.velocities = {600.0, 1200.0};
    s.thicknesses = {2.0};
    s.weakLead = 0.004;
    s.weakShare = 0.2;
    s.evenSnr = true;
    return s;
}

// The swell of noise put before one trace's first break: a 150 Hz ripple
// at this share of its strong swing over the 6 ms before the break.
constexpr double kSwellShare = 0.1;

// Puts the channels of shot 0 in another order: new channel c is old
// channel order[c], with its receiver, trace and picks.
void reorderChannels(TomoDocument& doc, const std::vector<std::size_t>& order)
{
    auto reordered = [&order](auto& values) {
        auto old = values;
        for (std::size_t c = 0; c < order.size(); ++c)
            values[c] = old[order[c]];
    };
    reordered(doc.goephonesStringSet[0]);
    reordered(doc.traceSets[0].traces);
    reordered(doc.ttArray[0].ttMisurati);
    reordered(doc.ttArray[0].ttCalcolati);
}

// The leaving-noise step's picks, per receiver in spread order, of the
// centre shot with a run of picks late on the strong swing and one correct
// pick whose trace swells out of its noise just before its first break;
// its channels recorded in the order given (new channel c is receiver
// order[c]), the step judging its moves by `pairs` pairs of neighbours of
// which `agreeing` must have the pick come nearer their lines.
std::vector<double> leavingNoisePicks(const std::vector<std::size_t>& order, int pairs, int agreeing,
                                      const std::vector<std::size_t>& late, std::size_t swelling,
                                      std::vector<double>* truth = nullptr, bool noPosition = false)
{
    TomoDocument doc;
    const std::vector<double> breaks = addSyntheticFieldShot(doc, weakBreakCentreShot());
    if (truth)
        *truth = breaks;
    Trace& swelled = doc.traceSets[0].traces[swelling];
    std::vector<double> x(swelled.samples.begin(), swelled.samples.end());
    double swing = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = traceTimeOfSample(swelled, static_cast<double>(i)) - breaks[swelling];
        if (t >= 0.0 && t < 0.015)
            swing = std::max(swing, std::fabs(x[i]));
    }
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = traceTimeOfSample(swelled, static_cast<double>(i)) - breaks[swelling];
        if (t >= -0.006 && t < 0.0)
            x[i] += kSwellShare * swing * std::sin(2.0 * M_PI * 150.0 * t);
    }
    swelled.samples = x;
    if (noPosition)
        doc.goephonesStringSet[0][swelling].x = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t k = 0; k < breaks.size(); ++k) {
        const bool isLate = std::find(late.begin(), late.end(), k) != late.end();
        EXPECT_TRUE(pickAtTime(doc, k, breaks[k] + (isLate ? 0.004 : 0.0) + 1e-5));
    }
    reorderChannels(doc, order);
    AutoPickRunOptions options;
    options.network.leaveNeighbourPairs = pairs;
    options.network.leavePairsAgreeing = agreeing;
    runNetworkPickStep(NetworkPickStep::OnsetLeavingNoise, doc, 0, options);
    std::vector<double> picks(order.size());
    for (std::size_t c = 0; c < order.size(); ++c)
        picks[order[c]] = doc.ttArray[0].ttMisurati[c];
    return picks;
}

} // namespace

// The leaving-noise step judges each move against lines through pairs of
// neighbours along the pick's side of the shot: a run of picks late on the
// strong swing moves back to its weak first breaks together, a correct pick
// alone moving onto a swell of its noise is refused. The neighbours are
// found by offset, not by channel: the same moves come out with the
// channels in spread order, reversed, or shuffled against the receivers'
// positions.
TEST(LeavingNoiseStep, KeepsARunMovingTogetherAndRefusesALoneMoveOntoNoise)
{
    const std::vector<std::size_t> late{26, 27, 28, 29};
    const std::size_t swelling = 34;
    std::vector<std::size_t> spreadOrder(40);
    for (std::size_t c = 0; c < spreadOrder.size(); ++c)
        spreadOrder[c] = c;
    std::vector<std::size_t> reversed(spreadOrder.rbegin(), spreadOrder.rend());
    std::vector<std::size_t> shuffled = spreadOrder;
    std::mt19937_64 rng(17);
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    std::vector<double> truth;
    const std::vector<double> unjudged = leavingNoisePicks(spreadOrder, 0, 1, late, swelling, &truth);
    ASSERT_LT(unjudged[swelling], truth[swelling] - 0.002) << "the fixture's swell moves its pick when unjudged";
    // The default judgement, and two of seven pairs agreeing.
    for (const auto& [pairs, agreeing] : {std::pair{6, 1}, std::pair{7, 2}}) {
        SCOPED_TRACE(testing::Message() << agreeing << " of " << pairs << " pairs");
        const std::vector<double> judged = leavingNoisePicks(spreadOrder, pairs, agreeing, late, swelling);
        for (std::size_t k = 0; k < truth.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "receiver " << k);
            if (k == swelling) {
                EXPECT_NEAR(judged[k], truth[k], 0.00025);
            } else {
                EXPECT_EQ(judged[k], unjudged[k]);
            }
        }
        for (std::size_t k : late)
            EXPECT_NEAR(judged[k], truth[k], 0.001) << "late receiver " << k;
        for (const auto& [what, order] : {std::pair{"reversed", reversed}, std::pair{"shuffled", shuffled}})
            EXPECT_EQ(leavingNoisePicks(order, pairs, agreeing, late, swelling), judged) << what << " channels";
    }
}

// Where no pair of neighbours is there to judge by, a move stays as found:
// the pick of a receiver with no position, and the farthest pick of its side.
TEST(LeavingNoiseStep, KeepsAMoveNoPairOfNeighboursCanJudge)
{
    std::vector<std::size_t> spreadOrder(40);
    for (std::size_t c = 0; c < spreadOrder.size(); ++c)
        spreadOrder[c] = c;
    struct Case {
        const char* what;
        std::size_t swelling;
        bool noPosition;
    };
    const Case cases[] = {{"a receiver with no position", 34, true}, {"the farthest receiver of its side", 39, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> truth;
        const std::vector<double> unjudged =
            leavingNoisePicks(spreadOrder, 0, 1, {}, c.swelling, &truth, c.noPosition);
        ASSERT_LT(unjudged[c.swelling], truth[c.swelling] - 0.002);
        EXPECT_EQ(leavingNoisePicks(spreadOrder, 6, 1, {}, c.swelling, nullptr, c.noPosition), unjudged);
    }
}

TEST(QuietLoudSplit, SquaresAboutTheQuietLevelSplitWhereTheTraceGetsLouder)
{
    // A trace sitting at 10 with a small ripple, then swinging by 3: the
    // squares are taken about the quiet stretch's level, not about zero or
    // the whole stretch's mean, and their split lies where the swing starts.
    std::vector<double> samples;
    for (int k = 0; k < 40; ++k)
        samples.push_back(10.0 + (k % 2 ? 0.1 : -0.1));
    for (int k = 0; k < 20; ++k)
        samples.push_back(10.0 + (k % 2 ? 3.0 : -3.0));
    const std::vector<double> sums = squaresAboutQuietLevel(samples, 0, 40, 60);
    ASSERT_EQ(sums.size(), 61u);
    EXPECT_DOUBLE_EQ(sums[0], 0.0);
    EXPECT_NEAR(sums[40], 40 * 0.01, 1e-9);
    EXPECT_NEAR(sums[60] - sums[40], 20 * 9.0, 1e-9);
    const QuietLoudSplit split = splitQuietFromLoud(sums, 10, 55, 1e-12);
    EXPECT_EQ(split.at, 40);
    EXPECT_NEAR(split.ratio, 900.0, 1e-6);
    // Ranges that do not fit the trace, or no quiet stretch, give nothing.
    for (const auto& [from, quietEnd, end] : {std::tuple{0LL, 0LL, 10LL}, std::tuple{-1LL, 5LL, 10LL},
                                              std::tuple{0LL, 20LL, 10LL}, std::tuple{0LL, 20LL, 61LL}})
        EXPECT_TRUE(squaresAboutQuietLevel(samples, from, quietEnd, end).empty()) << from << " " << quietEnd << " " << end;
}
