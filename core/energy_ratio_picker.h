#pragma once
// Energy-ratio first-arrival picker: the sample where the energy of the
// following window rises most sharply against the energy of the preceding one.

#include <vector>

// Index of the largest characteristic value
//   C_j = |x_j - mean| x (E_after / E_before)^3,   window <= j < n - window,
// with E_before the energy of samples j - window .. j and E_after that of
// j .. j + window - 1 (the mean removed inside the sums). The earliest of equal
// maxima wins; a NaN never wins, an infinite value does. -1 when window is 0,
// the trace holds no more than window samples, or no C_j is positive.
int energyRatioPick(const std::vector<double>& samples, double mean, unsigned window);

// Arithmetic mean of the samples, 0 for none.
double sampleMean(const std::vector<double>& samples);
