// Notch filter: hum removal, pass-through of other frequencies, status codes,
// zero phase and taper.
#include "notch_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kRate = 1000.0;

// The sine starts at phase zero and is sampled at kRate, so the filter must be called with the
// same rate for the frequency to hold.
std::vector<double> tone(double frequency, std::size_t count, double amplitude = 1.0)
{
    std::vector<double> s(count);
    for (std::size_t i = 0; i < count; ++i)
        s[i] = amplitude * std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / kRate);
    return s;
}

// Root mean square over the half-open range from..to. The range must not be empty, since its
// length is the divisor.
double rms(const std::vector<double>& s, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// The taper is switched off so that the ends of the output show the filter alone.
IirFilterOptions plain(bool zeroPhase)
{
    IirFilterOptions options;
    options.zeroPhase = zeroPhase;
    options.taperEnabled = false;
    return options;
}

} // namespace

TEST(NotchFilter, RemovesMainsHumAfterTheTransient)
{
    const std::size_t n = 6000;
    const auto hum = tone(50, n);
    std::vector<double> out;

    ASSERT_EQ(notchFilter(hum, kRate, 50, 30, out, plain(false)), 0);
    ASSERT_EQ(out.size(), n);
    // With Q = 30 at 50 Hz the ringing decays with a time constant of about 194 samples. Skipping
    // 2000 samples leaves out some ten of them, so what remains is the steady state.
    EXPECT_LT(rms(out, 2000, n), 0.02 * rms(hum, 2000, n));

    // Zero phase has a transient at both ends; the middle is clean.
    ASSERT_EQ(notchFilter(hum, kRate, 50, 30, out, plain(true)), 0);
    EXPECT_LT(rms(out, 2000, 4000), 0.02 * rms(hum, 2000, 4000));
}

TEST(NotchFilter, KeepsOtherFrequenciesAndConstants)
{
    const std::size_t n = 4000;
    std::vector<double> out;

    const std::vector<double> constant(n, 3.0);
    ASSERT_EQ(notchFilter(constant, kRate, 50, 30, out, plain(false)), 0);
    // The last sample is used because the start-up transient has died away there; the notch has
    // gain one at frequency zero.
    EXPECT_NEAR(out.back(), 3.0, 1e-9);

    // A 10 Hz signal with 50 Hz hum: zero phase leaves the 10 Hz signal in place.
    const auto signal = tone(10, n);
    auto noisy = signal;
    const auto hum = tone(50, n, 0.5);
    for (std::size_t i = 0; i < n; ++i)
        noisy[i] += hum[i];
    ASSERT_EQ(notchFilter(noisy, kRate, 50, 30, out, plain(true)), 0);
    double worst = 0.0;
    // Forward and backward passes each leave a transient at their own starting end, so the
    // comparison uses only the 1000 samples in the middle.
    for (std::size_t i = 1500; i < 2500; ++i)
        worst = std::max(worst, std::fabs(out[i] - signal[i]));
    EXPECT_LT(worst, 0.02);
}

TEST(NotchFilter, StatusCodesInOrder)
{
    const std::vector<double> trace(100, 1.0);
    struct Case {
        double rate, frequency, q;
        int status;
    };
    // The first row has three bad values and still expects -1, which fixes the order: rate, then
    // frequency, then Q. A frequency of 500 Hz at a rate of 1000 Hz is exactly Nyquist and is
    // refused too.
    const Case cases[] = {
        {0, 0, 0, -1},    {-5, 50, 30, -1},  {NAN, 50, 30, -1}, {1000, 500, 30, -2},
        {1000, 0, 30, -2}, {1000, NAN, 30, -2}, {1000, 50, 0, -3}, {1000, 50, NAN, -3},
        {1000, 50, 30, 0},
    };
    for (const Case& c : cases) {
        // The output starts with a value in it, so an empty vector after a failure proves that the
        // filter cleared it.
        std::vector<double> out{7.0};
        // Both streams are captured because a refusal is reported by the status code alone, with
        // nothing printed.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(notchFilter(trace, c.rate, c.frequency, c.q, out, plain(false)), c.status)
            << c.rate << " " << c.frequency << " " << c.q;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(out.empty(), c.status != 0);
    }
    std::vector<double> out{7.0};
    EXPECT_EQ(notchFilter({}, 0, 0, 0, out, plain(false)), 0); // emptiness is tested first
    EXPECT_TRUE(out.empty());
}

// Rebuilds the zero-phase result by hand from two biquadFilter passes with a reversal after each
// one, then compares sample by sample.
TEST(NotchFilter, ZeroPhaseIsForwardReverseForwardReverse)
{
    auto input = tone(47, 500);
    // The spike makes the input lopsided and broadband, so a missing reversal or a wrong
    // coefficient shows in the output.
    input[100] += 5.0;
    // alpha is sin(w0) / (2 Q), hence the 60 for Q = 30.
    const double w0 = 2.0 * M_PI * 50.0 / kRate, alpha = std::sin(w0) / 60.0, a0 = 1.0 + alpha;
    // A notch has b2 = b0 and a1 = b1, which is why the calls below pass b0 and b1 twice. All
    // coefficients are already divided by a0.
    const double b0 = 1.0 / a0, b1 = -2.0 * std::cos(w0) / a0, a2 = (1.0 - alpha) / a0;

    std::vector<double> once, twice;
    biquadFilter(input, once, b0, b1, b0, b1, a2);
    std::vector<double> reversed(once.rbegin(), once.rend());
    biquadFilter(reversed, twice, b0, b1, b0, b1, a2);
    const std::vector<double> expected(twice.rbegin(), twice.rend());

    std::vector<double> out;
    ASSERT_EQ(notchFilter(input, kRate, 50, 30, out, plain(true)), 0);
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_DOUBLE_EQ(out[i], expected[i]) << i;
}

TEST(NotchFilter, TaperZeroesTheEndsOfTheCopy)
{
    const std::vector<double> constant(1000, 2.0);
    IirFilterOptions options = plain(false);
    options.taperEnabled = true;
    options.taperPercent = 5.0f;
    std::vector<double> out;
    ASSERT_EQ(notchFilter(constant, kRate, 50, 30, out, options), 0);
    EXPECT_EQ(out.front(), 0.0); // b0 x 0
    // The middle is untouched by the taper and the constant passes.
    EXPECT_NEAR(out[700], 2.0, 1e-3);
}
