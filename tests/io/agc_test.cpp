// Automatic gain control: window sizes, the three level measures, gain limits
// and the compensated running mean.
#include "agc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

AGCParameters params(int type, double windowMs)
{
    AGCParameters p;
    p.type = type;
    p.windowLength_ms = windowMs;
    p.targetLevel = 1.0;
    p.minGain = 0.02;
    p.maxGain = 50.0;
    return p;
}

} // namespace

TEST(MovingAverage, WindowShrinksAtBothEnds)
{
    std::vector<double> ramp(1000);
    std::iota(ramp.begin(), ramp.end(), 0.0);
    std::vector<double> out;
    movingAverage(ramp, 50, out);
    ASSERT_EQ(out.size(), 1000u);
    EXPECT_DOUBLE_EQ(out[0], 25.0);    // mean of 0..50, 51 values
    EXPECT_DOUBLE_EQ(out[500], 500.0); // mean of 450..550
    EXPECT_DOUBLE_EQ(out[999], 974.0); // mean of 949..999

    movingAverage({4.0, 8.0}, 100, out); // half-width beyond the length
    EXPECT_EQ(out, (std::vector<double>{6.0, 6.0}));
    movingAverage({}, 3, out);
    EXPECT_TRUE(out.empty());
}

TEST(MovingAverage, RunningSumDoesNotDriftAfterLargeValues)
{
    // A long stretch of huge values followed by ones: a plain running sum keeps
    // the rounding error of the huge values long after they left the window.
    std::vector<double> values(20000, 1.0);
    for (std::size_t i = 0; i < 10000; ++i)
        values[i] = (i % 2 ? 1e12 : 3.3e11) + 0.1 * static_cast<double>(i % 7);
    std::vector<double> out;
    movingAverage(values, 100, out);
    for (std::size_t k = 10200; k < 20000; k += 977)
        EXPECT_NEAR(out[k], 1.0, 1e-9) << k;
}

TEST(Agc, RmsMeanAbsoluteAndEnvelopeBringTheLevelToTarget)
{
    std::vector<double> alternating(400);
    for (std::size_t i = 0; i < alternating.size(); ++i)
        alternating[i] = i % 2 ? -2.0 : 2.0;
    std::vector<double> out;
    for (int type : {0, 1, 2}) {
        applyAGC(alternating, out, 1000.0, params(type, 100.0));
        ASSERT_EQ(out.size(), alternating.size());
        for (std::size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], i % 2 ? -1.0 : 1.0, 1e-12) << "type " << type << " sample " << i;
    }
    // An unknown type measures no level: gain 1 everywhere.
    applyAGC(alternating, out, 1000.0, params(9, 100.0));
    EXPECT_EQ(out, alternating);
}

TEST(Agc, GainLimits)
{
    // Quiet first half (level 0.001), loud second half (level 100), short window.
    std::vector<double> trace(200, 0.001);
    std::fill(trace.begin() + 100, trace.end(), 100.0);
    std::vector<double> out;
    applyAGC(trace, out, 1000.0, params(1, 5.0));
    EXPECT_DOUBLE_EQ(out[10], 0.001 * 50.0); // 1000 capped at the maximum
    EXPECT_DOUBLE_EQ(out[190], 100.0 * 0.02); // 0.01 raised to the minimum

    // When the limits cross the minimum gain wins.
    AGCParameters crossed = params(1, 5.0);
    crossed.minGain = 3.0;
    crossed.maxGain = 2.0;
    applyAGC(trace, out, 1000.0, crossed);
    EXPECT_DOUBLE_EQ(out[10], 0.001 * 3.0);
}

TEST(Agc, WindowEdgeCases)
{
    std::vector<double> out;
    // 0.5 ms at 1000 Hz: a one-sample window, every non-zero sample becomes +-target.
    const std::vector<double> spiky{0.0, 0.3, -4.0, 0.0, 7.0};
    applyAGC(spiky, out, 1000.0, params(1, 0.5));
    EXPECT_EQ(out, (std::vector<double>{0.0, 1.0, -1.0, 0.0, 1.0}));

    // Silence stays silent.
    applyAGC(std::vector<double>(50, 0.0), out, 1000.0, params(0, 100.0));
    EXPECT_EQ(out, std::vector<double>(50, 0.0));

    // A window longer than the trace uses the trace length: index 0 averages 0..5.
    std::vector<double> impulse(10, 0.0);
    impulse[0] = 6.0;
    for (double windowMs : {10000.0, 1e300, -5.0, std::nan("")}) {
        applyAGC(impulse, out, 1000.0, params(1, windowMs));
        ASSERT_EQ(out.size(), 10u);
        EXPECT_DOUBLE_EQ(out[0], 6.0) << windowMs;
    }

    applyAGC({}, out, 1000.0, params(0, 100.0));
    EXPECT_TRUE(out.empty());
}

TEST(Agc, EnvelopeWindowIsTenMilliseconds)
{
    struct Case {
        double rate;
        std::size_t spread; // samples reached by one impulse
    };
    for (const Case c : {Case{4000.0, 41}, Case{150.0, 3}, Case{1000.0, 11}}) {
        std::vector<double> impulse(200, 0.0);
        impulse[100] = 1.0;
        std::vector<double> envelope;
        agcWindowGain(impulse, c.rate, envelope);
        ASSERT_EQ(envelope.size(), impulse.size());
        std::size_t nonZero = 0;
        for (double v : envelope)
            nonZero += v > 0.0;
        EXPECT_EQ(nonZero, c.spread) << c.rate;
    }
}
