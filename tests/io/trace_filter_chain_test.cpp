// The filtering dialog's chain, its parameter checks, the shot spectrum and
// the automatic improvement's band limitation, and non-finite samples in
// every processing step.
#include "trace_filter_chain.h"

#include "agc.h"
#include "notch_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

// Sums one sine per pair of frequency and amplitude, each starting at phase zero.
std::vector<double> tones(std::size_t n, double rate, std::initializer_list<std::pair<double, double>> parts)
{
    std::vector<double> s(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        for (const auto& [f, a] : parts)
            s[i] += a * std::sin(2.0 * M_PI * f * static_cast<double>(i) / rate);
    return s;
}

// Largest amplitude among the bins less than 3 Hz away from freq, since a tone rarely falls
// exactly on a bin. Without a bin that near the result is 0, which would satisfy an upper bound,
// so f must cover the frequency asked for.
double amplitudeNear(const std::vector<double>& f, const std::vector<double>& a, double freq)
{
    double best = 0.0;
    for (std::size_t i = 0; i < f.size(); ++i)
        if (std::fabs(f[i] - freq) < 3.0)
            best = std::max(best, a[i]);
    return best;
}

} // namespace

TEST(FilterChainCheck, ProblemsComeInTheDialogsOrder)
{
    struct Case {
        const char* what;
        FilterChainSettings s;
        FilterChainProblem expected;
    };
    // The arguments are three groups: on/off, cutoff and order for the high-pass, the same for the
    // low-pass, then on/off and frequency for the notch. Fields not listed keep their defaults.
    auto make = [](bool hp, double hc, int ho, bool lp, double lc, int lo, bool n, double nf) {
        FilterChainSettings s;
        s.highPass = hp, s.highPassCutoff = hc, s.highPassOrder = ho;
        s.lowPass = lp, s.lowPassCutoff = lc, s.lowPassOrder = lo;
        s.notch = n, s.notchFrequency = nf;
        return s;
    };
    // Rows with two faults fix the order of the checks: with both cutoffs at 600 Hz the low-pass
    // is named. Limits are tested at their exact value: a cutoff equal to Nyquist is refused, and
    // so is a band whose two cutoffs are equal, while the lowest cutoff itself is allowed. Values
    // of a filter that is off do not count.
    const Case cases[] = {
        {"nothing on", make(false, 900, 0, false, 900, 0, false, 900), FilterChainProblem::None},
        {"band ok", make(true, 10, 4, true, 100, 4, true, 50), FilterChainProblem::None},
        {"low-pass at Nyquist", make(false, 10, 4, true, 500, 4, false, 50), FilterChainProblem::LowPassAboveNyquist},
        {"low-pass checked before high-pass", make(true, 600, 4, true, 600, 4, false, 50),
         FilterChainProblem::LowPassAboveNyquist},
        {"high-pass above", make(true, 501, 4, false, 100, 4, false, 50), FilterChainProblem::HighPassAboveNyquist},
        {"band inverted", make(true, 40, 4, true, 30, 4, false, 50), FilterChainProblem::BandInverted},
        {"band equal", make(true, 40, 4, true, 40, 4, false, 50), FilterChainProblem::BandInverted},
        {"notch at Nyquist", make(false, 10, 4, false, 100, 4, true, 500), FilterChainProblem::NotchAboveNyquist},
        {"order 0 of the low-pass", make(false, 10, 4, true, 100, 0, false, 50), FilterChainProblem::BadOrder},
        {"order 0 of an unused filter", make(true, 10, 4, false, 100, 0, false, 50), FilterChainProblem::None},
        // At 1000 Hz the lowest cutoff designed as asked is 0.2 Hz.
        {"high-pass below the lowest cutoff", make(true, 0.1, 4, false, 100, 4, false, 50),
         FilterChainProblem::HighPassBelowLowest},
        {"high-pass at the lowest cutoff", make(true, 0.2, 4, false, 100, 4, false, 50), FilterChainProblem::None},
        {"low-pass below the lowest cutoff", make(false, 10, 4, true, 0.15, 4, false, 50),
         FilterChainProblem::LowPassBelowLowest},
        {"band with its high-pass below", make(true, 0.1, 4, true, 100, 4, false, 50),
         FilterChainProblem::HighPassBelowLowest},
        {"low cutoff of a filter that is off", make(false, 0.01, 4, false, 0.01, 4, false, 50),
         FilterChainProblem::None},
    };
    // The second argument is the Nyquist frequency, 500 Hz, not the sampling rate of 1000 Hz. The
    // row's text is printed with a mismatch.
    for (const Case& c : cases)
        EXPECT_EQ(checkFilterChain(c.s, 500.0), c.expected) << c.what;
}

TEST(FilterChain, BandPassKeepsTheInBandToneAndNotchRemovesHum)
{
    const double rate = 1000.0;
    // The 50 Hz part has amplitude 0 and adds nothing, so this input holds just one tone inside
    // the band and one above it.
    const std::vector<double> in = tones(2048, rate, {{30.0, 1.0}, {200.0, 1.0}, {50.0, 0.0}});
    FilterChainSettings s;
    s.highPass = true, s.highPassCutoff = 15.0;
    s.lowPass = true, s.lowPassCutoff = 60.0;
    std::vector<double> out;
    ASSERT_EQ(applyFilterChain(in, rate, s, out), 0);
    ASSERT_EQ(out.size(), in.size());
    std::vector<double> f, a;
    sumSpectrum({&out}, rate, f, a);
    // With 2048 samples at 1000 Hz, 30 Hz falls at bin 61.44. Part of the tone leaks into
    // neighbouring bins, so the lower bound leaves room for that.
    EXPECT_GT(amplitudeNear(f, a, 30.0), 0.3);
    EXPECT_LT(amplitudeNear(f, a, 200.0), 0.01);

    // The notch alone takes out 50 Hz and keeps 120 Hz.
    const std::vector<double> hum = tones(4096, rate, {{50.0, 1.0}, {120.0, 1.0}});
    FilterChainSettings n;
    // Q = 10 at 50 Hz makes the notch 5 Hz wide, so the 120 Hz tone lies far outside it.
    n.notch = true, n.notchFrequency = 50.0, n.notchQ = 10.0;
    ASSERT_EQ(applyFilterChain(hum, rate, n, out), 0);
    sumSpectrum({&out}, rate, f, a);
    EXPECT_LT(amplitudeNear(f, a, 50.0), 0.05);
    EXPECT_GT(amplitudeNear(f, a, 120.0), 0.3);
}

TEST(FilterChain, FailingStageIsReported)
{
    FilterChainSettings s;
    // The low-pass settings are valid, so only the notch can be the cause and the reported stage
    // has to name it.
    s.notch = true, s.notchQ = 0.0; // the notch refuses Q = 0
    s.lowPass = true, s.lowPassCutoff = 100.0;
    // The output starts with one value and the stage with None, so both must be changed by the
    // failing call for the checks to pass.
    std::vector<double> out{1.0};
    FilterChainStage stage = FilterChainStage::None;
    EXPECT_NE(applyFilterChain(tones(200, 1000.0, {{10.0, 1.0}}), 1000.0, s, out, &stage), 0);
    EXPECT_EQ(stage, FilterChainStage::Notch);
    EXPECT_TRUE(out.empty());

    FilterChainSettings lp;
    lp.lowPass = true, lp.lowPassCutoff = 100.0, lp.lowPassOrder = 8;
    EXPECT_NE(applyFilterChain(std::vector<double>(5, 1.0), 1000.0, lp, out, &stage), 0); // too short
    // The variable still held Notch from the call before; a failing low-pass is reported as Pass.
    EXPECT_EQ(stage, FilterChainStage::Pass);
}

TEST(ShotSpectrum, ReachesNyquistAtAnyRate)
{
    // 4 kHz sampling: bins run up to the last one below 2000 Hz, not to 350 Hz.
    const double rate = 4000.0;
    // 1500 Hz falls exactly on bin 384 (1500 x 1024 / 4000), so nothing leaks away and the bound
    // can be tighter than for the tones above.
    const std::vector<double> s = tones(1024, rate, {{1500.0, 1.0}});
    std::vector<double> f, a;
    sumSpectrum({&s}, rate, f, a);
    // A transform of 1024 points yields bins 0 to 511. The Nyquist bin is left out, so the last
    // frequency is 1996.09 Hz.
    ASSERT_EQ(f.size(), 512u);
    EXPECT_DOUBLE_EQ(f.back(), 511.0 * rate / 1024.0);
    EXPECT_GT(amplitudeNear(f, a, 1500.0), 0.4);
}

TEST(ShotSpectrum, IsTheSpectrumOfTheSumWithUnequalLengthsGuarded)
{
    const double rate = 1000.0;
    const std::vector<double> a1 = tones(1000, rate, {{40.0, 1.0}});
    const std::vector<double> a2 = tones(1000, rate, {{40.0, 1.0}});
    std::vector<double> f, a, fOne, aOne;
    sumSpectrum({&a1, &a2}, rate, f, a);
    sumSpectrum({&a1}, rate, fOne, aOne);
    ASSERT_EQ(a.size(), aOne.size());
    // Both traces are identical and in phase, so their sum doubles every bin. Adding magnitudes
    // would give the same here; the check is on the scale: the result is not averaged over the
    // traces.
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], 2.0 * aOne[i], 1e-9);

    // A longer and an empty later trace: the first trace's length holds.
    const std::vector<double> longer = tones(5000, rate, {{40.0, 1.0}});
    const std::vector<double> empty;
    // The first trace has 1000 samples, which pads to 1024 and gives 512 bins. The 5000-sample
    // trace must not lengthen the transform, and the empty one must not be read past its end.
    sumSpectrum({&a1, &longer, &empty}, rate, f, a);
    EXPECT_EQ(f.size(), 512u);
    sumSpectrum({}, rate, f, a);
    EXPECT_TRUE(f.empty());
    sumSpectrum({&empty}, rate, f, a);
    EXPECT_EQ(f.size(), 1u); // one bin of the length-1 transform
}

TEST(AutoImprove, CutoffsFollowTheHighestBin)
{
    std::vector<double> f, a;
    // 1000 samples at 1000 Hz: N = 1024, highest bin 500 - 1000/1024 Hz.
    const double fmax = autoImproveTrace(std::vector<double>(1000, 0.0), 1000.0, f, a);
    EXPECT_NEAR(fmax, 500.0 - 1000.0 / 1024.0, 1e-9);
    // Both cutoffs are scaled by the rate over twice the highest bin: 1000 / 998.05 is about
    // 1.00196, which moves 85 to 85.17 and 14 to 14.03.
    EXPECT_NEAR(85.0 / (2.0 * fmax) * 1000.0, 85.17, 0.01);
    EXPECT_NEAR(14.0 / (2.0 * fmax) * 1000.0, 14.03, 0.01);
    EXPECT_EQ(f.size(), 512u);

    // The band limitation keeps 40 Hz and strongly damps 250 Hz and 2 Hz.
    const std::vector<double> s = tones(4000, 1000.0, {{40.0, 1.0}, {250.0, 1.0}, {2.0, 1.0}});
    std::vector<double> out;
    autoImproveSamples(s, 1000.0, out);
    ASSERT_EQ(out.size(), s.size());
    sumSpectrum({&out}, 1000.0, f, a);
    // Ratios between tones of equal input amplitude are compared, so an overall gain in the
    // processing does not matter.
    EXPECT_GT(amplitudeNear(f, a, 40.0), 3.0 * amplitudeNear(f, a, 250.0));
    EXPECT_GT(amplitudeNear(f, a, 40.0), 2.0 * amplitudeNear(f, a, 2.0));
}

TEST(NonFiniteSamples, CountAsZeroInEveryProcessingStep)
{
    // A float record may store a NaN or an infinity; every step gives the
    // output of the trace with zeros there, finite everywhere.
    constexpr double rate = 1000.0;
    std::vector<double> zeroed = tones(2000, rate, {{12.0, 1.0}, {60.0, 0.5}, {150.0, 0.3}});
    // The zeros are set before the copy is made, so the two traces differ at samples 700 and 1300
    // and nowhere else.
    zeroed[700] = 0.0;
    zeroed[1300] = 0.0;
    std::vector<double> bad = zeroed;
    bad[700] = std::numeric_limits<double>::quiet_NaN();
    bad[1300] = std::numeric_limits<double>::infinity();

    FilterChainSettings chain;
    chain.highPass = chain.lowPass = chain.notch = true;
    chain.highPassCutoff = 10.0;
    chain.lowPassCutoff = 120.0;
    chain.notchFrequency = 60.0;
    // The one-pass route is tested beside the zero-phase one, because the two take the samples
    // through different steps.
    IirFilterOptions forwardOnly = defaultFilterOptions(4);
    forwardOnly.zeroPhase = false;
    // Builds one gain-control step per type. The type is captured by value, as the returned
    // function is called after this one has ended.
    const auto agc = [](int type) {
        return [type](const std::vector<double>& in, std::vector<double>& out) {
            AGCParameters p;
            p.type = type;
            applyAGC(in, out, rate, p);
        };
    };
    using Step = std::function<void(const std::vector<double>&, std::vector<double>&)>;
    // Each step is brought to the same form, input to output. Status codes are dropped on the way,
    // so a failure has to show in the output instead. The constant rate needs no capture, but
    // chain and forwardOnly are captured by reference and must outlive the loop.
    const std::pair<const char*, Step> steps[] = {
        {"high-pass", [](auto& in, auto& out) { highPassFilter(in, 4, rate, 20.0, out, defaultFilterOptions(4)); }},
        {"low-pass forward", [&](auto& in, auto& out) { lowPassFilter(in, 4, rate, 80.0, out, forwardOnly); }},
        {"band-pass", [](auto& in, auto& out) { bandPassFilter(in, 8, rate, 5, 100, out, defaultFilterOptions(8)); }},
        {"notch", [](auto& in, auto& out) { notchFilter(in, rate, 60.0, 30.0, out, defaultFilterOptions(4)); }},
        {"notch forward", [&](auto& in, auto& out) { notchFilter(in, rate, 60.0, 30.0, out, forwardOnly); }},
        {"chain", [&](auto& in, auto& out) { applyFilterChain(in, rate, chain, out); }},
        {"automatic improvement", [](auto& in, auto& out) { autoImproveSamples(in, rate, out); }},
        {"spectrum", [](auto& in, auto& out) {
             std::vector<double> f;
             // The trace is passed twice so that the bad samples are met both in the first trace
             // and in a later one.
             sumSpectrum({&in, &in}, rate, f, out);
         }},
        {"trace spectrum", [](auto& in, auto& out) {
             std::vector<double> f;
             autoImproveTrace(in, rate, f, out);
         }},
        {"gain control, RMS", agc(0)},
        {"gain control, mean absolute", agc(1)},
        {"gain control, envelope", agc(2)},
        {"moving average", [](auto& in, auto& out) { movingAverage(in, 25, out); }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        std::vector<double> fromBad, fromZeroed;
        step(bad, fromBad);
        step(zeroed, fromZeroed);
        // Without this check a step that fails on both traces would pass, since two empty outputs
        // are equal.
        ASSERT_FALSE(fromZeroed.empty());
        // Needed beside the comparison below: an infinity at the same place in both outputs would
        // compare equal.
        EXPECT_TRUE(std::all_of(fromBad.begin(), fromBad.end(), [](double v) { return std::isfinite(v); }));
        // Exact equality is meant. Once the bad samples count as zero, both runs do the same
        // arithmetic on the same numbers.
        EXPECT_EQ(fromBad, fromZeroed);
    }
}
