#pragma once
// Synthetic seismic traces with a known first-arrival onset, for measuring
// pickers: Gaussian noise from the first sample, and from the onset on a
// causal wavelet (a damped sine that starts at zero with its steepest slope).

#include <cstddef>
#include <random>
#include <vector>

struct SyntheticTraceSpec {
    std::size_t samples = 1000;
    double sampleInterval = 0.00025; // seconds
    std::size_t onset = 400;         // first sample of the wavelet
    double frequency = 60.0;         // dominant frequency of the wavelet, Hz
    double snr = 10.0;               // peak amplitude of the wavelet over the noise RMS
    double amplitude = 1.0;          // peak amplitude of the wavelet
};

// Noise of RMS amplitude / snr (none when snr is not positive and finite) plus
// the wavelet from the onset on.
std::vector<double> makeSyntheticOnsetTrace(const SyntheticTraceSpec& spec, std::mt19937_64& rng);
