/*
 * Transforms real samples with iterative radix-2 butterflies. computeFFT pads them with zeros to a
 * power of two and passes the array to fftInPlace. The butterfly stages there leave the values in
 * bit-reversed order, which the closing swaps undo.
 */
#include "fft.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

void fftInPlace(std::valarray<std::complex<double>>& x)
{
    const std::size_t N = x.size();
    if (N == 0)
        return;
    if ((N & (N - 1)) != 0)
        throw std::invalid_argument("fftInPlace: the length must be a power of two");

    // Decimation in frequency; the twiddle step is squared at every stage.
    const double theta = std::numbers::pi / static_cast<double>(N);
    // Starts at half the angle needed, because each stage squares phi before using it: the first
    // stage works with exp(-2 pi i / N).
    std::complex<double> phi(std::cos(theta), -std::sin(theta));
    for (std::size_t L = N; L > 1; L >>= 1) {
        const std::size_t half = L >> 1;
        phi *= phi;
        std::complex<double> T(1.0, 0.0);
        for (std::size_t l = 0; l < half; ++l) {
            for (std::size_t a = l; a < N; a += L) {
                const std::size_t b = a + half;
                const std::complex<double> t = x[a] - x[b];
                x[a] += x[b];
                x[b] = t * T;
            }
            T *= phi;
        }
    }

    // Bit-reversal reordering.
    unsigned m = 0;
    while ((std::size_t(1) << m) < N)
        ++m;
    for (std::size_t a = 0; a < N; ++a) {
        std::size_t b = 0;
        for (unsigned bit = 0; bit < m; ++bit)
            if (a & (std::size_t(1) << bit))
                b |= std::size_t(1) << (m - 1 - bit);
        // Swaps each pair once: for N = 8, a = 1 meets b = 4, and a = 4 is then passed over.
        if (a < b)
            std::swap(x[a], x[b]);
    }
}

void computeFFT(const std::vector<double>& samples, std::valarray<std::complex<double>>& out)
{
    std::size_t N = 1;
    while (N < samples.size())
        N <<= 1;
    if (out.size() != N)
        out.resize(N);
    for (std::size_t i = 0; i < N; ++i)
        out[i] = i < samples.size() ? std::complex<double>(samples[i], 0.0) : std::complex<double>(0.0, 0.0);
    fftInPlace(out);
}
