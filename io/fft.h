#pragma once
// Discrete Fourier transform of real sample vectors (radix 2, in place).

#include <complex>
#include <valarray>
#include <vector>

// out = unnormalised forward transform of the samples zero-padded to the
// smallest power of two N >= samples.size() (N = 1 for no or one sample):
// X_k = sum_n x_n exp(-2 pi i k n / N).
void computeFFT(const std::vector<double>& samples, std::valarray<std::complex<double>>& out);

// In-place forward transform; the length must be a power of two (an empty
// array is left as it is). Throws std::invalid_argument for another length.
void fftInPlace(std::valarray<std::complex<double>>& x);
