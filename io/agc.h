#pragma once
// Automatic gain control of one trace: every sample is multiplied by a gain
// that brings the level measured over a sliding window to a target level,
// within a minimum and a maximum gain. A NaN or infinite sample counts as 0
// everywhere here.

#include "agc_parameters.h"

#include <cstddef>
#include <vector>

// Writes one gained value per sample into output (emptied first). Reads
// windowLength_ms, type (0 RMS, 1 mean absolute value, 2 envelope),
// targetLevel, minGain and maxGain of the parameters.
void applyAGC(const std::vector<double>& samples, std::vector<double>& output, double sampleRate,
              const AGCParameters& parameters);

// Short-window (10 ms) RMS envelope of the samples, one value per sample.
void agcWindowGain(const std::vector<double>& samples, double sampleRate, std::vector<double>& output);

// Centred moving average of half-width h; the window shrinks at both ends and
// each mean divides by the number of values it holds. Linear in the length for
// any h (one compensated running sum).
void movingAverage(const std::vector<double>& values, std::size_t halfWidth, std::vector<double>& output);
