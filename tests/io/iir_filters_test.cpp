// IIR trace filters: parameter checks and their error lines, measured
// frequency response of each design, zero-phase behaviour, taper and padding.
#include "iir_filters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// One sample per millisecond, with the Nyquist frequency at 500 Hz.
constexpr double kRate = 1000.0;

std::vector<double> sine(double frequency, std::size_t count, double rate = kRate)
{
    std::vector<double> s(count);
    for (std::size_t i = 0; i < count; ++i)
        s[i] = std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / rate);
    return s;
}

// RMS over the middle half, away from the taper and the filter transients.
double middleRms(const std::vector<double>& s)
{
    // For 4000 samples this covers 1000 to 2999.
    const std::size_t a = s.size() / 4, b = 3 * s.size() / 4;
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i)
        sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(b - a));
}

double gainDb(const std::vector<double>& out, const std::vector<double>& in)
{
    return 20.0 * std::log10(middleRms(out) / middleRms(in));
}

// Symmetric pulse with its largest value, 1, exactly at the centre sample, which lets a shift of
// the peak be read as a delay.
std::vector<double> ricker(double frequency, std::size_t count, std::size_t centre, double rate = kRate)
{
    std::vector<double> s(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Both indices become double before the subtraction; as unsigned values they would wrap
        // for samples before the centre.
        const double t = (static_cast<double>(i) - static_cast<double>(centre)) / rate;
        const double a = M_PI * frequency * t;
        s[i] = (1.0 - 2.0 * a * a) * std::exp(-a * a);
    }
    return s;
}

// The first of several equal maxima wins.
std::size_t argMax(const std::vector<double>& s)
{
    return static_cast<std::size_t>(std::max_element(s.begin(), s.end()) - s.begin());
}

struct CapturedStatus {
    int status;
    std::string err;
};

template <typename F>
CapturedStatus captureStderr(F f)
{
    // The call has to finish before the captured text is fetched, so its status is kept in a local
    // first.
    testing::internal::CaptureStderr();
    const int status = f();
    return {status, testing::internal::GetCapturedStderr()};
}

} // namespace

TEST(IirFilterValidation, StatusAndMessageTable)
{
    struct Case {
        std::size_t samples;
        int order;
        double rate;
        double cutoff;
        int status;
        std::string message;
    };
    // The limit in the text is half the sample rate printed with six decimals, so it holds just
    // for the rows with a rate of 1000 Hz.
    const std::string nyquistText =
        "Cutoff frequency must be between 0 and Nyquist frequency (500.000000 Hz)";
    const Case cases[] = {
        {0, 4, 1000, 50, -1, "Input signal is empty"},
        {100, 0, 1000, 50, -2, "Filter order must be between 1 and 12"},
        {100, 13, 1000, 50, -2, "Filter order must be between 1 and 12"},
        {100, 4, 0, 50, -3, "Sample rate must be positive"},
        {100, 4, -10, 50, -3, "Sample rate must be positive"},
        {100, 4, NAN, 50, -3, "Sample rate must be positive"},
        {100, 4, INFINITY, 50, -3, "Sample rate must be positive"},
        {100, 4, 1000, 500, -4, nyquistText},
        {100, 4, 1000, 0, -4, nyquistText},
        {100, 4, 1000, NAN, -4, nyquistText},
        {100, 4, 1000, 499.9, 0, ""},
        {12, 4, 1000, 50, -5, "Signal too short for the specified filter order"},
        {13, 4, 1000, 50, 0, ""},
        {1, 0, 0, 0, -2, "Filter order must be between 1 and 12"}, // first failure wins
    };
    for (const Case& c : cases) {
        // Starts with text that matches no row, so a failure that leaves the message unset is
        // noticed. On success the message is not compared.
        std::string message = "stale";
        const std::vector<double> samples(c.samples, 1.0);
        EXPECT_EQ(validateFilterParameters(samples, c.order, c.rate, c.cutoff, message), c.status)
            << c.samples << " samples, order " << c.order << ", rate " << c.rate << ", cutoff " << c.cutoff;
        if (c.status != 0) {
            EXPECT_EQ(message, c.message);
        }
    }
}

TEST(IirFilterValidation, FailuresWriteOnePrefixedLineAndLeaveOutputEmpty)
{
    const std::vector<double> empty;
    const std::vector<double> trace = sine(10, 200);
    const IirFilterOptions options;
    // Filled beforehand, so that an empty vector after the failure shows that the filter cleared
    // it.
    std::vector<double> out{1.0, 2.0};

    auto r = captureStderr([&] { return highPassFilter(empty, 4, kRate, 50, out, options); });
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.err, "HIGHPASS FILTER ERROR: Input signal is empty\n");
    EXPECT_TRUE(out.empty());

    // Filled again, because the failure above emptied it.
    out = {1.0};
    r = captureStderr([&] { return lowPassFilter(trace, 4, kRate, 500, out, options); });
    EXPECT_EQ(r.status, -4);
    EXPECT_EQ(r.err, "LOWPASS FILTER ERROR: Cutoff frequency must be between 0 and Nyquist frequency "
                     "(500.000000 Hz)\n");
    EXPECT_TRUE(out.empty());

    r = captureStderr([&] { return bandPassFilter(empty, 4, kRate, 10, 100, out, options); });
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.err, "BANDPASS FILTER ERROR: Input signal is empty\n");

    // Equal cutoffs leave no pass band and are refused just like reversed ones.
    r = captureStderr([&] { return bandPassFilter(trace, 4, kRate, 100, 100, out, options); });
    EXPECT_EQ(r.status, -6);
    EXPECT_EQ(r.err, "BANDPASS FILTER ERROR: High cutoff must be greater than low cutoff\n");

    // The cutoffs are in the right order here, so the call gets past status -6 and fails at the
    // Nyquist limit, which is itself excluded.
    r = captureStderr([&] { return bandPassFilter(trace, 4, kRate, 100, 500, out, options); });
    EXPECT_EQ(r.status, -7);
    EXPECT_EQ(r.err, "BANDPASS FILTER ERROR: High cutoff must be less than Nyquist frequency\n");
    EXPECT_TRUE(out.empty());

    // A successful run prints nothing.
    r = captureStderr([&] { return bandPassFilter(trace, 4, kRate, 10, 100, out, options); });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(out.size(), trace.size());
}

// The tones lie well away from the 50 Hz corner, so the same loose limits can serve designs of
// different steepness. For comparison, one pass of the order 4 Butterworth filter leaves 200 Hz
// about 53 dB down, far beyond the 20 dB asked for.
TEST(IirFilterResponse, LowPassAt50HzForEveryDesign)
{
    const auto low = sine(5, 4000);
    const auto high = sine(200, 4000);
    for (int design : {0, 1, 2, 3}) {
        for (bool zeroPhase : {true, false}) {
            IirFilterOptions options;
            options.design = design;
            options.zeroPhase = zeroPhase;
            std::vector<double> outLow, outHigh;
            ASSERT_EQ(lowPassFilter(low, 4, kRate, 50, outLow, options), 0);
            ASSERT_EQ(lowPassFilter(high, 4, kRate, 50, outHigh, options), 0);
            ASSERT_EQ(outLow.size(), low.size());
            // Chebyshev I ripples by up to 1 dB in the pass band, twice over when run both ways.
            const double passTolerance = design == 1 && zeroPhase ? 2.0 : 1.0;
            EXPECT_LT(std::fabs(gainDb(outLow, low)), passTolerance)
                << "design " << design << " zeroPhase " << zeroPhase;
            EXPECT_LT(gainDb(outHigh, high), -20.0) << "design " << design << " zeroPhase " << zeroPhase;
        }
    }
}

// The digital Butterworth filter of order n with cutoff fc (bilinear
// transform, cutoff pre-warped) has the power response
//   |H(f)|^2 = 1 / (1 + (tan(pi f / fs) / tan(pi fc / fs))^(2n))
// for the low-pass, and the ratio inverted for the high-pass: half power
// (-3 dB) at the cutoff, falling by 6n dB per octave beyond it. Run forward
// and backward the power response is the amplitude response, so the
// zero-phase filter halves the amplitude at the cutoff (-6 dB); one pass
// leaves 1/sqrt(2) (-3 dB). Measured on sines, checked against those numbers.
TEST(IirFilterResponse, ButterworthGainFollowsItsDefinition)
{
    struct Case {
        bool low;
        int order;
        double cutoff;
        double frequency;
    };
    const Case cases[] = {
        {true, 4, 100.0, 100.0},  {true, 4, 100.0, 70.0},  {true, 4, 100.0, 140.0}, {true, 2, 50.0, 50.0},
        {true, 2, 50.0, 100.0},   {true, 6, 200.0, 230.0}, {false, 4, 100.0, 100.0}, {false, 4, 100.0, 70.0},
        {false, 4, 100.0, 140.0}, {false, 2, 30.0, 30.0},  {false, 3, 30.0, 15.0},
    };
    for (bool zeroPhase : {true, false}) {
        for (const Case& c : cases) {
            // The high-pass uses the inverse ratio. For order 3, cutoff 30 Hz and a 15 Hz tone the
            // ratio is 0.499, its inverse 2.004, and the sixth power of that 64.9. The power is
            // then 1/65.9, or -18.2 dB for one pass and -36.4 dB for zero phase.
            const double ratio = std::tan(M_PI * c.frequency / kRate) / std::tan(M_PI * c.cutoff / kRate);
            const double power = 1.0 / (1.0 + std::pow(c.low ? ratio : 1.0 / ratio, 2.0 * c.order));
            // The second pass multiplies the power response by itself, which doubles the decibels.
            const double expectedDb = 10.0 * std::log10(power) * (zeroPhase ? 2.0 : 1.0);
            IirFilterOptions options;
            options.zeroPhase = zeroPhase;
            // Long enough that the measured middle half starts 2000 samples in, clear of the
            // start-up transient and the taper.
            const auto in = sine(c.frequency, 8000);
            std::vector<double> out;
            ASSERT_EQ(c.low ? lowPassFilter(in, c.order, kRate, c.cutoff, out, options)
                            : highPassFilter(in, c.order, kRate, c.cutoff, out, options),
                      0);
            EXPECT_NEAR(gainDb(out, in), expectedDb, 0.25)
                << (c.low ? "low" : "high") << "-pass order " << c.order << " cutoff " << c.cutoff << " Hz at "
                << c.frequency << " Hz, zeroPhase " << zeroPhase;
        }
    }
}

// Each stop-band tone is at least two octaves outside its corner: 5 Hz against 50 Hz and 20 Hz,
// and 400 Hz against 100 Hz. The pass-band tones must keep their level within 1 dB.
TEST(IirFilterResponse, HighPassAndBandPass)
{
    const IirFilterOptions options;
    std::vector<double> out;
    const auto f5 = sine(5, 4000), f50 = sine(50, 4000), f200 = sine(200, 4000), f400 = sine(400, 4000);

    ASSERT_EQ(highPassFilter(f200, 4, kRate, 50, out, options), 0);
    EXPECT_LT(std::fabs(gainDb(out, f200)), 1.0);
    ASSERT_EQ(highPassFilter(f5, 4, kRate, 50, out, options), 0);
    EXPECT_LT(gainDb(out, f5), -20.0);

    ASSERT_EQ(bandPassFilter(f50, 4, kRate, 20, 100, out, options), 0);
    EXPECT_LT(std::fabs(gainDb(out, f50)), 1.0);
    ASSERT_EQ(bandPassFilter(f5, 4, kRate, 20, 100, out, options), 0);
    EXPECT_LT(gainDb(out, f5), -20.0);
    ASSERT_EQ(bandPassFilter(f400, 4, kRate, 20, 100, out, options), 0);
    EXPECT_LT(gainDb(out, f400), -20.0);
}

// The band-pass tapers the trace ends once: where the raised-cosine weight is
// one half, a pass-band sine keeps half its amplitude (a second taper would
// leave a quarter), and without a taper the whole sine passes.
TEST(IirFilterResponse, BandPassTapersTheEndsOnce)
{
    const std::size_t n = 4000;
    const auto f40 = sine(40, n);
    const std::size_t taper = n / 10; // 10 %: weight 0.5 at sample taper / 2
    // The largest magnitude in a full period stands for the local amplitude, whatever phase the
    // filter left. The centre must lie at least 12 samples from either end, since the unsigned
    // start index would wrap below zero.
    auto peakAround = [](const std::vector<double>& s, std::size_t centre) {
        double peak = 0.0;
        for (std::size_t i = centre - 12; i <= centre + 12; ++i) // one period of 40 Hz at 1000 Hz
            peak = std::max(peak, std::fabs(s[i]));
        return peak;
    };
    for (const bool zeroPhase : {true, false}) {
        IirFilterOptions options;
        options.zeroPhase = zeroPhase;
        options.taperEnabled = true;
        options.taperPercent = 10.0f;
        std::vector<double> out;
        ASSERT_EQ(bandPassFilter(f40, 4, kRate, 5, 150, out, options), 0);
        ASSERT_EQ(out.size(), n);
        // The weight changes by about 0.004 per sample here, so within 12 samples it can reach
        // 0.55. The tolerance of 0.08 covers that and still excludes the 0.25 of a second taper.
        EXPECT_NEAR(peakAround(out, taper / 2), 0.5, 0.08) << "start, zeroPhase " << zeroPhase;
        // The mirror image of the start: with 4000 samples and a taper of 400 this is sample 3799.
        EXPECT_NEAR(peakAround(out, n - 1 - taper / 2), 0.5, 0.08) << "end, zeroPhase " << zeroPhase;
        EXPECT_NEAR(peakAround(out, n / 2), 1.0, 0.08) << "middle, zeroPhase " << zeroPhase;

        // The same place near the end now has to show full amplitude, which ties the halving above
        // to the taper and not to the filter.
        options.taperEnabled = false;
        ASSERT_EQ(bandPassFilter(f40, 4, kRate, 5, 150, out, options), 0);
        EXPECT_NEAR(peakAround(out, n - 1 - taper / 2), 1.0, 0.08) << "no taper, zeroPhase " << zeroPhase;
    }
}

TEST(IirFilterResponse, ZeroPhaseKeepsThePulsePeakWhereForwardOnlyDelaysIt)
{
    // The 30 Hz pulse lies mostly below the 80 Hz cutoff, so it keeps a clear peak after
    // filtering.
    const auto pulse = ricker(30, 1000, 500);
    IirFilterOptions options;
    std::vector<double> out;
    ASSERT_EQ(lowPassFilter(pulse, 4, kRate, 80, out, options), 0);
    // The backward pass cancels the delay of the forward pass, so the peak stays on its sample
    // exactly.
    EXPECT_EQ(argMax(out), 500u);

    options.zeroPhase = false;
    ASSERT_EQ(lowPassFilter(pulse, 4, kRate, 80, out, options), 0);
    // A single pass has to move the peak by at least two samples, more than a rounding of the peak
    // position could explain.
    EXPECT_GT(argMax(out), 501u);
}

TEST(IirFilterDesign, FamilyCodesAndCutoffLimits)
{
    const auto trace = ricker(40, 600, 300);
    // Returns the whole trace, so the comparisons below are exact: two settings count as the same
    // design only if every output sample is equal. EXPECT is used because a failing ASSERT returns
    // without a value, which a lambda returning a vector does not allow.
    auto run = [&](int design, double cutoff) {
        IirFilterOptions options;
        options.design = design;
        std::vector<double> out;
        EXPECT_EQ(lowPassFilter(trace, 4, kRate, cutoff, out, options), 0);
        return out;
    };
    // An unknown family designs a Butterworth filter; Bessel is a design of its own.
    EXPECT_EQ(run(7, 60), run(0, 60));
    EXPECT_NE(run(3, 60), run(0, 60));
    EXPECT_NE(run(1, 60), run(0, 60));
    // Normalised cutoffs are held within 0.0002 .. 0.499 of the sample rate.
    EXPECT_EQ(run(0, 0.0001 * kRate), run(0, 0.0002 * kRate));
    // 499.5 Hz is below Nyquist and passes the parameter check; the design then holds it at 499
    // Hz. At the low end 0.1 Hz becomes 0.2 Hz in the same way.
    EXPECT_EQ(run(0, 0.4995 * kRate), run(0, 0.499 * kRate));
}

TEST(IirFilterResponse, LowCornersAtFineSampling)
{
    // Corners of a few hertz on finely sampled traces are designed where they
    // are typed: zero phase, the gain at the corner is -6.02 dB.
    struct Case {
        double intervalMs, cutoff;
        int order;
    };
    // The lowest normalised corners are 2 Hz at 8000 Hz and 1 Hz at 4000 Hz, both 0.00025 of the
    // sample rate. That is just above the 0.0002 at which the design would move the corner.
    const Case cases[] = {
        {0.125, 5.0, 4}, {0.125, 5.0, 2}, {0.125, 7.0, 8}, {0.125, 2.0, 8},
        {0.25, 2.0, 4},  {0.25, 2.0, 8},  {0.25, 1.0, 2},  {0.5, 1.0, 4},
    };
    for (const Case& c : cases) {
        const double rate = 1000.0 / c.intervalMs;
        // The middle half lasts two seconds and so holds a whole number of periods of each corner
        // used here, which keeps the sine and cosine sums independent of each other.
        const auto count = static_cast<std::size_t>(4.0 * rate); // four seconds
        const auto in = sine(c.cutoff, count, rate);
        // Amplitude of the tone over the middle half by a sine and cosine fit.
        auto amplitude = [&](const std::vector<double>& s) {
            double sinPart = 0.0, cosPart = 0.0;
            for (std::size_t i = count / 4; i < 3 * count / 4; ++i) {
                const double phase = 2.0 * M_PI * c.cutoff * static_cast<double>(i) / rate;
                sinPart += s[i] * std::sin(phase);
                cosPart += s[i] * std::cos(phase);
            }
            // For a tone of amplitude A over M samples this is about A * M / 2 at any phase. The
            // factor M / 2 cancels when two results are divided, so it is not removed here.
            return std::hypot(sinPart, cosPart);
        };
        std::vector<double> high, low;
        ASSERT_EQ(highPassFilter(in, c.order, rate, c.cutoff, high, defaultFilterOptions(c.order)), 0);
        ASSERT_EQ(lowPassFilter(in, c.order, rate, c.cutoff, low, defaultFilterOptions(c.order)), 0);
        SCOPED_TRACE(testing::Message() << c.intervalMs << " ms, " << c.cutoff << " Hz, order " << c.order);
        // At its corner the high-pass halves the amplitude just as the low-pass does, so one tone
        // and one expected value serve both.
        EXPECT_NEAR(20.0 * std::log10(amplitude(high) / amplitude(in)), -6.02, 0.3);
        EXPECT_NEAR(20.0 * std::log10(amplitude(low) / amplitude(in)), -6.02, 0.3);
    }
}

// The wrappers pull an out-of-range cutoff to a usable value where the plain filters would refuse
// it. At 1000 Hz, 0.0001 must give the same output as a 1 Hz cutoff, and 0.6 the same as 475 Hz,
// which is still below Nyquist.
TEST(IirFilterDesign, DefaultWrappersClampTheCutoff)
{
    const auto trace = ricker(40, 600, 300);
    IirFilterOptions defaults; // the wrappers' own options
    std::vector<double> viaDefault, direct;

    ASSERT_EQ(highPassFilterDefault(trace, 4, kRate, 0.0001, viaDefault), 0);
    ASSERT_EQ(highPassFilter(trace, 4, kRate, 1.0, direct, defaults), 0);
    EXPECT_EQ(viaDefault, direct);

    ASSERT_EQ(lowPassFilterDefault(trace, 4, kRate, 0.6, viaDefault), 0);
    ASSERT_EQ(lowPassFilter(trace, 4, kRate, 475.0, direct, defaults), 0);
    EXPECT_EQ(viaDefault, direct);

    testing::internal::CaptureStderr();
    // Clamping covers the cutoff only: empty input is still refused, with the same status and
    // message as from the plain filter.
    EXPECT_EQ(lowPassFilterDefault({}, 4, kRate, 0.1, viaDefault), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "LOWPASS FILTER ERROR: Input signal is empty\n");
}

TEST(IirFilterSteps, TaperReflectionPaddingAndCut)
{
    std::vector<double> ones(10, 1.0);
    taperTraceEnds(ones, 80.0f); // counts as 50 %: five samples from each end
    // Raised-cosine weights 0, 0.095, 0.345, 0.655 and 0.905 from the end inwards. With five
    // samples on each side the tapers meet in the middle without overlapping, and no sample keeps
    // full weight.
    const double expected[] = {0.0, 0.5 * (1 - std::cos(M_PI / 5)), 0.5 * (1 - std::cos(2 * M_PI / 5)),
                               0.5 * (1 - std::cos(3 * M_PI / 5)), 0.5 * (1 - std::cos(4 * M_PI / 5))};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(ones[i], expected[i]);
        EXPECT_DOUBLE_EQ(ones[9 - i], expected[i]);
    }
    std::vector<double> untouched(10, 1.0);
    taperTraceEnds(untouched, 0.0f);
    // NaN compares false with every number, so a plain test for values at or below zero would let
    // it through.
    taperTraceEnds(untouched, NAN);
    EXPECT_EQ(untouched, std::vector<double>(10, 1.0));

    std::vector<float> padded;
    // The end samples act as mirrors and are not repeated: 3, 2 goes before the 1 and 4, 3 after
    // the 5. The length grows by twice the padding, here from 5 to 9. A trace of n samples has n -
    // 1 values to reflect on each side.
    padSignalReflect({1, 2, 3, 4, 5}, 2, padded);
    EXPECT_EQ(padded, (std::vector<float>{3, 2, 1, 2, 3, 4, 5, 4, 3}));

    std::vector<float> cut;
    // Starting at the padding width and taking the original length undoes the padding.
    subVector(padded, 2, 5, cut);
    EXPECT_EQ(cut, (std::vector<float>{1, 2, 3, 4, 5}));
    // Only two of the nine samples remain from index 7, so the result is shorter than the five
    // asked for.
    subVector(padded, 7, 5, cut); // clipped at the end
    EXPECT_EQ(cut, (std::vector<float>{4, 3}));
}

TEST(IirFilterSteps, TaperedForwardFilterStartsAndEndsFromZeroInput)
{
    const std::vector<double> constant(200, 1.0);
    IirFilterOptions options;
    options.zeroPhase = false;
    std::vector<double> out;
    ASSERT_EQ(lowPassFilter(constant, 2, kRate, 100, out, options), 0);
    // The first output of a forward filter starting from rest depends on the first input sample
    // alone. The taper, on by default, makes that sample zero, so the output is exactly zero.
    EXPECT_EQ(out.front(), 0.0);
    options.taperEnabled = false;
    ASSERT_EQ(lowPassFilter(constant, 2, kRate, 100, out, options), 0);
    // Without the taper the first input is 1, and the low-pass passes a positive part of it at
    // once.
    EXPECT_GT(out.front(), 0.0);
}
