// Random point sets (repeated, decreasing, non-finite abscissae) and random
// windows: spline builds and evaluations, spectra and attenuation records either
// work or throw their documented errors; nothing reads outside its arrays.

#include "Splines.h"
#include "signal_decay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>

namespace {

// Of twenty equally likely draws, one each gives NaN, infinity, the largest double and zero; the
// other sixteen give a finite value from -100 up to 100.
double randomValue(std::mt19937& rng)
{
    std::uniform_int_distribution<int> pick(0, 19);
    std::uniform_real_distribution<double> v(-100.0, 100.0);
    switch (pick(rng)) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return std::numeric_limits<double>::infinity();
    case 2:
        return std::numeric_limits<double>::max();
    case 3:
        return 0.0;
    default:
        return v(rng);
    }
}

} // namespace

TEST(SplineFuzz, AnyPointSetBuildsOrThrowsAndEvaluatesSafely)
{
    std::mt19937 rng(20261217);
    std::uniform_int_distribution<unsigned> count(0, 12);
    for (int round = 0; round < 3000; ++round) {
        const unsigned n = count(rng);
        std::vector<double> x(n), y(n);
        // Running abscissa: from 2.0, a draw of 50 steps forward to 7.0 or, one time in five, back
        // to 1.5. Once it turns infinite or NaN it stays non-finite for the rest of the set.
        double at = 0.0;
        for (unsigned i = 0; i < n; ++i) {
            // Mostly increasing with some repeats and steps back.
            at += (rng() % 5 == 0) ? -randomValue(rng) * 0.01 : std::abs(randomValue(rng)) * 0.1;
            x[i] = (rng() % 25 == 0) ? randomValue(rng) : at;
            y[i] = randomValue(rng);
        }
        std::unique_ptr<Splines::Spline> s;
        switch (round % 3) {
        case 0:
            s = std::make_unique<Splines::LinearSpline>("l", rng() % 2 == 0);
            break;
        case 1:
            s = std::make_unique<Splines::CubicSpline>("c", rng() % 2 == 0);
            break;
        default:
            s = std::make_unique<Splines::BesselSpline>("b", rng() % 2 == 0);
        }
        // A refused point set ends its round, since the queries below need a built spline. Any
        // exception other than a runtime_error escapes and fails the test.
        try {
            s->build(x, y);
        } catch (const std::runtime_error&) {
            continue;
        }
        for (int k = 0; k < 8; ++k) {
            // Even queries land exactly on a given abscissa, which may itself be NaN or infinite;
            // testing n first avoids a modulo by zero.
            const double q = (k % 2 == 0 && n > 0) ? x[rng() % n] : randomValue(rng);
            try {
                (void)(*s)(q);
                (void)s->derivative(q);
                (void)s->secondDerivative(q);
                (void)s->thirdDerivative(q);
                // n points bound n - 1 segments, so the last index is n - 2. Below two points the
                // unsigned subtraction would wrap to a huge bound and check nothing.
                if (n >= 2)
                    EXPECT_LE(s->search(q), n - 2);
            } catch (const std::runtime_error& e) {
                // rfind from position 0 can match only at the start, so this tests the prefix.
                EXPECT_EQ(std::string(e.what()).rfind("In spline: ", 0), 0u) << e.what();
            }
        }
    }
}

TEST(SpectrumFuzz, RandomWindowsAndReferencesNeverReadOutside)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        const unsigned receivers = rng() % 6;
        signal_decay d(receivers, nullptr);
        std::vector<double> window(rng() % 70);
        for (double& v : window)
            v = randomValue(rng);
        // Reaches two past the last receiver: with 3 receivers the index is 0 to 4, and 3 and 4
        // must throw.
        const unsigned index = rng() % (receivers + 2);
        try {
            d.computeSpectrum(index, window, randomValue(rng));
            EXPECT_LT(index, receivers);
        } catch (const std::out_of_range&) {
            EXPECT_GE(index, receivers);
        }
        // The position list may be shorter than the receiver count, or one longer.
        d.receiverPositions.resize(rng() % (receivers + 2));
        for (auto& p : d.receiverPositions)
            p.x = randomValue(rng);
        // Runs from -1 to receivers, so both ends name no receiver.
        d.refReceiver = static_cast<int>(rng() % (receivers + 2)) - 1;
        d.refDistance = randomValue(rng);
        // GoogleTest allows one stderr capture at a time, so the expected exception is caught
        // below and the capture closed before the next round.
        testing::internal::CaptureStderr();
        try {
            d.computeMeasuredAttenuation();
            EXPECT_EQ(d.attenuation.size(), d.measured_amplitude.size());
        } catch (const std::out_of_range&) {
            EXPECT_TRUE(d.refReceiver < 0 || static_cast<unsigned>(d.refReceiver) >= receivers);
        }
        testing::internal::GetCapturedStderr();
    }
}
