// Energy-ratio picker: its window limits and tie rules, and its accuracy on
// seeded synthetic traces with a known onset.
#include "energy_ratio_picker.h"
#include "synthetic_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

TEST(EnergyRatioPick, NoPickOnShortOrConstantTraces)
{
    EXPECT_EQ(energyRatioPick(std::vector<double>(20, 1.0), 0.0, 20), -1); // n <= window
    EXPECT_EQ(energyRatioPick(std::vector<double>(100, 1.0), 0.0, 0), -1);  // no window
    EXPECT_EQ(energyRatioPick({}, 0.0, 20), -1);
    // Every sample equal to the mean: both energies 0, every value NaN.
    EXPECT_EQ(energyRatioPick(std::vector<double>(100, 3.0), 3.0, 20), -1);
}

TEST(EnergyRatioPick, PickStaysInsideTheWindowLimits)
{
    // A step at sample 5 can only be picked from sample 20 on; a step near the
    // end no later than n - 21.
    std::vector<double> early(100, 0.01);
    for (std::size_t i = 5; i < early.size(); ++i)
        early[i] = (i % 2 ? 1.0 : -1.0);
    const int p1 = energyRatioPick(early, 0.0, 20);
    EXPECT_GE(p1, 20);

    std::mt19937_64 rng(7);
    std::normal_distribution<double> noise(0.0, 0.01);
    std::vector<double> late(100);
    for (double& s : late)
        s = noise(rng);
    for (std::size_t i = 95; i < late.size(); ++i)
        late[i] = 5.0;
    const int p2 = energyRatioPick(late, 0.0, 20);
    EXPECT_GE(p2, 20);
    EXPECT_LE(p2, 100 - 21);
}

TEST(EnergyRatioPick, InfiniteRatioWinsAndTheEarliestOfEqualMaximaStays)
{
    // Silence then a burst: the first sample with energy ahead and none behind
    // has an infinite value; of two such samples the earlier wins.
    std::vector<double> trace(80, 0.0);
    trace[40] = 1.0;
    trace[41] = 1.0;
    EXPECT_EQ(energyRatioPick(trace, 0.0, 20), 40);

    // Two identical bursts give equal values; the earlier is picked.
    std::vector<double> twin(120, 0.0);
    for (std::size_t i = 0; i < twin.size(); ++i)
        twin[i] = (i % 2 ? 0.1 : -0.1);
    for (std::size_t s : {std::size_t(35), std::size_t(75)})
        for (std::size_t i = s; i < s + 3; ++i)
            twin[i] = 4.0;
    const int pick = energyRatioPick(twin, 0.0, 20);
    EXPECT_LT(pick, 75);
}

TEST(EnergyRatioPick, SyntheticAccuracyAtGoodSignalToNoise)
{
    // Typical error within 2 samples from SNR 10 on; single picks can still
    // land a few samples off (the full table comes from bench_energy_ratio_picker).
    std::mt19937_64 rng(424242);
    std::uniform_int_distribution<int> onsetDist(150, 700);
    std::uniform_real_distribution<double> freqDist(30.0, 120.0);
    for (double snr : {10.0, 20.0, 50.0}) {
        std::vector<double> errors;
        for (int k = 0; k < 150; ++k) {
            SyntheticTraceSpec spec;
            spec.onset = static_cast<std::size_t>(onsetDist(rng));
            spec.frequency = freqDist(rng);
            spec.snr = snr;
            const auto trace = makeSyntheticOnsetTrace(spec, rng);
            const int pick = energyRatioPick(trace, sampleMean(trace), 20);
            ASSERT_GE(pick, 0);
            errors.push_back(std::fabs(pick - static_cast<double>(spec.onset)));
        }
        std::sort(errors.begin(), errors.end());
        EXPECT_LE(errors[errors.size() / 2], 2.0) << "median, SNR " << snr;
        EXPECT_LE(errors[errors.size() * 9 / 10], 5.0) << "90th percentile, SNR " << snr;
        EXPECT_LE(errors.back(), 12.0) << "worst, SNR " << snr;
    }
}

TEST(SyntheticTrace, OnsetAndNoiseLevel)
{
    std::mt19937_64 rng(1);
    SyntheticTraceSpec spec;
    spec.snr = 0.0; // no noise
    const auto clean = makeSyntheticOnsetTrace(spec, rng);
    ASSERT_EQ(clean.size(), spec.samples);
    for (std::size_t i = 0; i <= spec.onset; ++i)
        ASSERT_EQ(clean[i], 0.0) << i;
    EXPECT_GT(clean[spec.onset + 1], 0.0);
    EXPECT_NEAR(*std::max_element(clean.begin(), clean.end()), 1.0, 1e-12);

    spec.snr = 4.0;
    const auto noisy = makeSyntheticOnsetTrace(spec, rng);
    double sum = 0.0;
    for (std::size_t i = 0; i < spec.onset; ++i)
        sum += noisy[i] * noisy[i];
    EXPECT_NEAR(std::sqrt(sum / static_cast<double>(spec.onset)), 0.25, 0.03);
}
