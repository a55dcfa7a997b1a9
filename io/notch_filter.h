#pragma once
// Second-order notch (band-stop) filter of the audio-equaliser cookbook form,
// for removing steady narrow-band noise such as mains hum from one trace.
// A NaN or infinite sample counts as 0.

#include "iir_filters.h"

#include <vector>

enum NotchFilterStatus {
    NotchFilterOk = 0,
    NotchFilterBadSampleRate = -1,
    NotchFilterBadFrequency = -2,
    NotchFilterBadQ = -3,
};

// Removes the band around frequency (Hz) with quality factor q. Uses zeroPhase,
// taperEnabled and taperPercent of the options. An empty input gives status 0
// and an empty output; otherwise the parameters are checked (-1 rate, -2
// frequency, -3 q) and nothing is written to any stream.
int notchFilter(const std::vector<double>& samples, double sampleRate, double frequency, double q,
                std::vector<double>& output, const IirFilterOptions& options);

// Direct form I second-order section, zero initial state; a0 already divided out.
void biquadFilter(const std::vector<double>& input, std::vector<double>& output, double b0, double b1, double b2,
                  double a1, double a2);
