#pragma once
// The filter chain of the filtering dialog for one trace (an optional notch,
// then a high-pass, a low-pass or a band-pass), the check of its parameters
// against the Nyquist frequency, the amplitude spectrum of a shot (the
// spectrum of the sum of its traces) and the spectrum-driven band limitation
// of the automatic improvement.

#include "iir_filters.h"

#include <vector>

struct FilterChainSettings {
    bool highPass = false;
    double highPassCutoff = 10.0; // Hz
    int highPassOrder = 4;
    bool lowPass = false;
    double lowPassCutoff = 150.0; // Hz
    int lowPassOrder = 4;
    bool notch = false;
    double notchFrequency = 50.0; // Hz
    double notchQ = 30.0;
};

// What is wrong with a set of parameters, in the order the checks run.
enum class FilterChainProblem {
    None,
    LowPassAboveNyquist,  // low-pass on, cutoff >= Nyquist
    HighPassAboveNyquist, // high-pass on, cutoff >= Nyquist
    BandInverted,         // both on, high-pass cutoff >= low-pass cutoff
    NotchAboveNyquist,    // notch on, frequency >= Nyquist
    BadOrder,             // an order below 1 in the filter that runs
    LowPassBelowLowest,   // low-pass on, cutoff below the lowest designed (see lowestCutoffFraction)
    HighPassBelowLowest,  // high-pass on, cutoff below the lowest designed
};

// The lowest cutoff in Hz a filter is designed at for this Nyquist frequency.
double lowestFilterCutoff(double nyquist);

FilterChainProblem checkFilterChain(const FilterChainSettings& s, double nyquist);

// Which filter of the chain failed.
enum class FilterChainStage { None, Notch, Pass };

// Runs the chain on one trace: the notch first when it is on, then the
// high-pass, low-pass or band-pass (order: the larger of the two when both
// run), all with defaultFilterOptions of that order. No filter on copies the input. Returns 0, or the failing filter's
// code with its stage in *stage.
int applyFilterChain(const std::vector<double>& samples, double sampleRate, const FilterChainSettings& s,
                     std::vector<double>& output, FilterChainStage* stage = nullptr);

// Amplitude spectrum of the sum of the traces: the sum is taken over the
// first trace's transform length N (a power of two; later traces are cut or
// zero-padded to it), bins j < N/2 with amplitude |X_j| / N and frequency
// j * rate / N, up to the Nyquist frequency. Empty traces and NaN or infinite
// samples count as zeros; no traces give empty vectors.
void sumSpectrum(const std::vector<const std::vector<double>*>& traces, double sampleRate,
                 std::vector<double>& frequencies, std::vector<double>& amplitudes);

// The highest frequency of the one-sided transform of the samples (bins
// j < N/2, frequency j * rate / N), also appending every bin's frequency and
// amplitude |X_j| / N, NaN or infinite samples counting as 0; the lowest
// double when there is no bin.
double autoImproveTrace(std::vector<double> samples, double rate, std::vector<double>& frequencies,
                        std::vector<double>& amplitudes);

// The automatic improvement of one trace: a zero-phase band limitation to
// about 14-85 Hz (first-order default low-pass and high-pass whose cutoffs
// follow the trace's highest transform frequency).
void autoImproveSamples(const std::vector<double>& samples, double rate, std::vector<double>& output);
