// The tests that tell a stretch of a trace from its noise, against the
// critical values of printed statistical tables.
#include "noise_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

// The power of a louder stretch of noise stands out of a quieter one beyond
// the F distribution's upper 1 % point for their degrees of freedom (counted
// as independent samples of the coloured noise), shared among the places the
// louder one was looked for; the points are those of printed F tables.
TEST(PowerRatioBeyondNoise, FollowsTheFDistributionOfNoisePowers)
{
    struct Case {
        const char* what;
        double quietSamples, loudSamples, tries, correlation;
        double point; // the ratio noise alone exceeds at the false-alarm rate
    };
    const Case cases[] = {
        {"2 loud against 20 quiet samples", 20, 2, 1, 0.0, 5.849},
        {"10 against 20", 20, 10, 1, 0.0, 3.368},
        {"5 against 30", 30, 5, 1, 0.0, 3.699},
        {"40 against 400", 400, 40, 1, 0.0, 1.643},
        {"coloured noise, 8 against 80 samples worth 2 against 20", 80, 8, 1, 0.6, 5.849},
        {"one in a thousand over ten places", 20, 2, 10, 0.0, 9.953},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(powerRatioBeyondNoise(1.01 * c.point, c.quietSamples, c.loudSamples, c.tries, c.correlation));
        EXPECT_FALSE(powerRatioBeyondNoise(0.99 * c.point, c.quietSamples, c.loudSamples, c.tries, c.correlation));
    }
    EXPECT_FALSE(powerRatioBeyondNoise(0.0, 20, 2, 1, 0.0));
    EXPECT_FALSE(powerRatioBeyondNoise(std::numeric_limits<double>::quiet_NaN(), 20, 2, 1, 0.0));
}

// A trace's correlation with a wavelet stands out of its noise beyond the
// critical correlation of printed tables for its independent samples (the
// lag-one correlation of coloured noise counted in), either sign, at the
// false-alarm rate shared among the shifts tried.
TEST(CorrelationBeyondNoise, FollowsStudentsTOfNoiseCorrelations)
{
    struct Case {
        const char* what;
        double samples, tries, correlation;
        double critical; // the |correlation| noise alone exceeds at the rate
    };
    const Case cases[] = {
        {"10 samples", 10, 1, 0.0, 0.7646},
        {"30 samples", 30, 1, 0.0, 0.4629},
        {"100 samples", 100, 1, 0.0, 0.2565},
        {"coloured noise, 120 samples worth 30", 120, 1, 0.6, 0.4629},
        {"one in a thousand over ten shifts", 30, 10, 0.0, 0.5703},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(correlationBeyondNoise(1.01 * c.critical, c.samples, c.tries, c.correlation));
        EXPECT_TRUE(correlationBeyondNoise(-1.01 * c.critical, c.samples, c.tries, c.correlation));
        EXPECT_FALSE(correlationBeyondNoise(0.99 * c.critical, c.samples, c.tries, c.correlation));
    }
    EXPECT_FALSE(correlationBeyondNoise(0.999, 2, 1, 0.0)) << "two samples always correlate";
    EXPECT_FALSE(correlationBeyondNoise(std::numeric_limits<double>::quiet_NaN(), 100, 1, 0.0));
}

// One sample's square over the noise's mean square stands out beyond the F
// distribution's upper point for 1 and the noise's independent samples (the
// square of Student's t of printed tables, either sign), at the false-alarm
// rate shared among the samples it was looked for in.
TEST(SampleBeyondNoise, FollowsTheSquareOfStudentsT)
{
    struct Case {
        const char* what;
        double quietSamples, tries, correlation;
        double point; // the ratio noise alone exceeds at the false-alarm rate
    };
    const Case cases[] = {
        {"20 quiet samples", 20, 1, 0.0, 8.096},
        {"100 quiet samples", 100, 1, 0.0, 6.895},
        {"coloured noise, 80 samples worth 20", 80, 1, 0.6, 8.096},
        {"one in a thousand over ten samples", 20, 10, 0.0, 14.82},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(sampleBeyondNoise(1.01 * c.point, c.quietSamples, c.tries, c.correlation));
        EXPECT_FALSE(sampleBeyondNoise(0.99 * c.point, c.quietSamples, c.tries, c.correlation));
    }
    EXPECT_FALSE(sampleBeyondNoise(100.0, 0.5, 1, 0.0)) << "no noise to judge by";
    EXPECT_FALSE(sampleBeyondNoise(std::numeric_limits<double>::quiet_NaN(), 20, 1, 0.0));
}

// The lag-one correlation of coloured noise is measured about its mean, from
// 0 for white noise up to the ceiling beyond which the noise is a swell.
TEST(NoiseCorrelation, MeasuresTheLagOneCorrelationUpToItsCeiling)
{
    auto noise = [](double correlation, std::size_t n) {
        std::mt19937_64 rng(11);
        std::normal_distribution<double> gauss(0.0, 1.0);
        std::vector<double> x(n);
        double v = 0.0;
        for (double& s : x) {
            v = correlation * v + std::sqrt(1.0 - correlation * correlation) * gauss(rng);
            s = 100.0 + v; // an offset the mean takes off
        }
        return x;
    };
    constexpr std::size_t kSamples = 20000;
    for (double r : {0.0, 0.6, 0.9}) {
        const std::vector<double> x = noise(r, kSamples);
        EXPECT_NEAR(noiseCorrelation(x, 0, static_cast<long long>(x.size())), r, 0.03) << r;
    }
    const std::vector<double> swell = noise(0.995, kSamples);
    EXPECT_DOUBLE_EQ(noiseCorrelation(swell, 0, kSamples), kLeaveMostCorrelation);
    std::vector<double> alternating(100);
    for (std::size_t i = 0; i < alternating.size(); ++i)
        alternating[i] = i % 2 ? 1.0 : -1.0;
    EXPECT_EQ(noiseCorrelation(alternating, 0, 100), 0.0) << "no correlation below none";
    const std::vector<double> flat(100, 3.0);
    EXPECT_EQ(noiseCorrelation(flat, 0, 100), 0.0);
    EXPECT_EQ(noiseCorrelation(swell, 5, 6), 0.0) << "one sample";
    EXPECT_NEAR(noiseCorrelation(swell, -10, kSamples + 10), kLeaveMostCorrelation, 1e-12)
        << "a range beyond the samples";
}
