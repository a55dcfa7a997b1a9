/*
 * Checks the forward transform of real signals in two ways: short inputs against spectra worked
 * out by hand, and random signals against a direct evaluation of the DFT sum. Inputs whose length
 * is not a power of two are expected to be padded with zeros to the next one, so both references
 * are built for the padded length. The in-place transform does not pad and has to refuse such
 * lengths.
 */
#include "fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

namespace {

using cvec = std::valarray<std::complex<double>>;

// Samples from x.size() up to N count as zeros, so the inner sum can stop at the end of x. The
// result is not scaled by 1/N.
cvec naiveDft(const std::vector<double>& x, std::size_t N)
{
    cvec out(N);
    for (std::size_t k = 0; k < N; ++k) {
        std::complex<double> sum = 0.0;
        for (std::size_t n = 0; n < x.size(); ++n)
            sum += x[n] * std::polar(1.0, -2.0 * std::numbers::pi * double(k) * double(n) / double(N));
        out[k] = sum;
    }
    return out;
}

void expectSpectrum(const cvec& got, const std::vector<std::complex<double>>& want, double tol = 1e-12)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_NEAR(got[k].real(), want[k].real(), tol) << k;
        EXPECT_NEAR(got[k].imag(), want[k].imag(), tol) << k;
    }
}

} // namespace

TEST(Fft, SmallKnownTransforms)
{
    using c = std::complex<double>;
    cvec out;
    computeFFT({}, out);
    expectSpectrum(out, {c(0)});
    computeFFT({4.5}, out);
    expectSpectrum(out, {c(4.5)});
    computeFFT({1, 1, 1}, out);
    // Padded to 1, 1, 1, 0. Bin 1 is 1 - i - 1 = -i and bin 2 is 1 - 1 + 1 = 1.
    expectSpectrum(out, {c(3), c(0, -1), c(1), c(0, 1)});
    computeFFT({1, 0, 0, 0}, out);
    expectSpectrum(out, {c(1), c(1), c(1), c(1)});
    computeFFT({0, 1, 0, -1}, out);
    expectSpectrum(out, {c(0), c(0, -2), c(0), c(0, 2)});
    computeFFT(std::vector<double>(8, 2.0), out);
    expectSpectrum(out, {c(16), c(0), c(0), c(0), c(0), c(0), c(0), c(0)});
}

TEST(Fft, EqualsANaiveDftForPaddedRandomSignals)
{
    std::mt19937 rng(12345);
    std::normal_distribution<double> noise(0.0, 1.0);
    for (std::size_t n : {2u, 5u, 16u, 100u, 1000u, 1024u}) {
        std::vector<double> x(n);
        for (double& v : x)
            v = noise(rng);
        cvec out(7); // a wrong size is replaced
        computeFFT(x, out);
        // The expected padded length: 5 gives 8, 1000 gives 1024, and 1024 stays as it is.
        std::size_t N = 1;
        while (N < n)
            N *= 2;
        ASSERT_EQ(out.size(), N);
        const cvec ref = naiveDft(x, N);
        for (std::size_t k = 0; k < N; ++k)
            ASSERT_LT(std::abs(out[k] - ref[k]), 1e-9 * double(N)) << "n=" << n << " k=" << k;
    }
}

TEST(Fft, InPlaceRejectsLengthsThatAreNotPowersOfTwo)
{
    cvec empty;
    fftInPlace(empty);
    EXPECT_EQ(empty.size(), 0u);
    cvec three(3);
    EXPECT_THROW(fftInPlace(three), std::invalid_argument);
}
