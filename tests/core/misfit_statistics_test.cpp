// Misfit of computed against picked first arrivals and attenuation.

#include "misfit_statistics.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds small documents in memory and checks the figures that computeMisfitStatistics returns
// against values worked out by hand. Each shot pairs measured and computed times by position; they
// are stored in seconds, while the uncertainty and the reported errors are in milliseconds. The
// flag passed with the document asks for the attenuation figures, which are NaN when it is false.
TravelTime shot(std::vector<double> measured, std::vector<double> computed)
{
    TravelTime t;
    t.indexStesa = 0;
    t.ttMisurati = std::move(measured);
    t.ttCalcolati = std::move(computed);
    return t;
}

TEST(MisfitStatistics, PicksResidualsAndChiSquareWithTheSquaredUncertainty)
{
    TomoDocument doc;
    doc.uncertainty = 2.0; // ms
    // Residuals of 1 ms and 2 ms on measured times of 10 ms and 30 ms.
    doc.ttArray.push_back(shot({0.010, 0.030}, {0.011, 0.028}));
    const MisfitStatistics s = computeMisfitStatistics(doc, false);
    ASSERT_EQ(s.picks, 2u);
    EXPECT_NEAR(s.rmsMs, std::sqrt((1.0 + 4.0) / 2.0), 1e-9);
    // The RMS is taken relative to the mean measured time, (10 + 30) / 2 = 20 ms.
    EXPECT_NEAR(s.rmsPercent, 100.0 * std::sqrt(2.5) / 20.0, 1e-9);
    // The largest error is chosen by percentage: 1 ms on 10 ms is 10 %, 2 ms on 30 ms only 6.7 %.
    // The figure in milliseconds belongs to that same pick, so it is 1 and not 2.
    EXPECT_NEAR(s.maxErrorPercent, 10.0, 1e-9);
    EXPECT_NEAR(s.maxErrorMs, 1.0, 1e-9);
    // (1/2)^2 + (2/2)^2 = 1.25: the residuals are divided by the squared uncertainty.
    EXPECT_NEAR(s.chiSquare, 1.25, 1e-9);
    EXPECT_NEAR(s.normL2, std::exp(-0.625), 1e-12);
    EXPECT_FALSE(s.hasAttenuation());
    EXPECT_TRUE(std::isnan(s.attenuationRmsDb));
}

TEST(MisfitStatistics, PicksWithoutAComputedTimeAreLeftOut)
{
    struct Case {
        const char* what;
        std::vector<double> measured;
        std::vector<double> computed;
        std::size_t picks;
        double rmsMs;
    };
    // A pick counts only if its measured and computed times are both positive. In the first case
    // the residuals are 0 and 2 ms, so the RMS is sqrt(4 / 2).
    const Case cases[] = {
        {"computed list shorter than the picks", {0.010, 0.020, 0.030}, {0.010, 0.022}, 2, std::sqrt(2.0)},
        {"receiver the rays never reached", {0.010, 0.020}, {0.0, 0.021}, 1, 1.0},
        {"imported placeholder", {0.010, 0.020}, {-1.0, 0.021}, 1, 1.0},
        {"no pick and removed picks", {pickstate::NeverPicked, pickstate::NoPick, 0.020}, {0.011, 0.011, 0.021}, 1,
         1.0},
        {"nothing left", {0.0, -2.0}, {0.011, 0.011}, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TomoDocument doc;
        doc.ttArray.push_back(shot(c.measured, c.computed));
        const MisfitStatistics s = computeMisfitStatistics(doc, false);
        EXPECT_EQ(s.picks, c.picks);
        EXPECT_NEAR(s.rmsMs, c.rmsMs, 1e-9);
        // With no pick left, the percentage must not become a division by a zero mean.
        EXPECT_TRUE(std::isfinite(s.rmsPercent));
    }
}

TEST(MisfitStatistics, FirstOfEqualLargestErrorsAndNoUncertainty)
{
    TomoDocument doc;
    doc.uncertainty = 0.0;
    // Both picks are 10 % off; the first gives the error in milliseconds.
    doc.ttArray.push_back(shot({0.010}, {0.009}));
    doc.ttArray.push_back(shot({0.020}, {0.022}));
    const MisfitStatistics s = computeMisfitStatistics(doc, false);
    EXPECT_NEAR(s.maxErrorPercent, 10.0, 1e-9);
    EXPECT_NEAR(s.maxErrorMs, 1.0, 1e-9);
    // A zero uncertainty gives 0 for both figures, not an infinite chi-square or exp(0) = 1.
    EXPECT_EQ(s.chiSquare, 0.0);
    EXPECT_EQ(s.normL2, 0.0);
}

TEST(MisfitStatistics, AttenuationOverPositiveMeasuredValues)
{
    TomoDocument doc;
    doc.ttArray.push_back(shot({0.010}, {0.010}));
    // Receiver 0 is the reference, the others measured.
    signal_decay record(4, nullptr);
    record.refReceiver = 0;
    record.measured_amplitude = {8.0, 4.0, 2.0, 1.0};
    record.attenuation = {0.0, 2.0, -1.0, 4.0};
    record.computed_attenuation = {0.0, 1.0, 5.0, 4.0};
    doc.att_array.push_back(record);
    const MisfitStatistics s = computeMisfitStatistics(doc, true);
    // Receiver 0 is the reference and receiver 2 has a negative measured value, so receivers 1 and
    // 3 remain. Their residuals are 1 and 0 dB, and their mean measured value is (2 + 4) / 2 = 3
    // dB.
    ASSERT_EQ(s.attenuationValues, 2u);
    EXPECT_NEAR(s.attenuationRmsDb, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(s.attenuationRmsPercent, 100.0 * std::sqrt(0.5) / 3.0, 1e-9);
    // Not asked for: not available.
    EXPECT_TRUE(std::isnan(computeMisfitStatistics(doc, false).attenuationRmsPercent));
}

} // namespace
