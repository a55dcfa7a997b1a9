#pragma once
// Recursive (IIR) high-pass, low-pass and band-pass filters for one seismic
// trace, designed with liquid-dsp. Zero-phase by default: the trace ends are
// tapered, the trace is padded by reflection, filtered forward and backward and
// cut back to its length. Every function works on a copy of the samples and
// writes its result into an output vector; failures return a negative status.
// A NaN or infinite sample counts as 0 in the filters' copy.

#include <string>
#include <vector>

struct iirfilt_rrrf_s; // liquid-dsp's real-float IIR filter object

// Options shared by the IIR filters and the notch filter.
struct IirFilterOptions {
    int order = 4;                       // carried for the caller; the filters use their argument
    int design = 0;                      // 0 Butterworth, 1 Chebyshev I, 2 Chebyshev II, 3 Bessel; else Butterworth
    bool zeroPhase = true;               // forward and backward with reflection padding
    float passbandRippleDb = 1.0f;
    float stopbandAttenuationDb = 40.0f;
    bool taperEnabled = true;            // cosine taper at both ends before filtering
    float taperPercent = 5.0f;           // per end, in percent of the trace; capped at 50
};

// Status codes of the filter functions.
enum IirFilterStatus {
    IirFilterOk = 0,
    IirFilterEmptyInput = -1,
    IirFilterBadOrder = -2,
    IirFilterBadSampleRate = -3,
    IirFilterBadCutoff = -4,
    IirFilterTooShort = -5,
    IirFilterBandOrder = -6,
    IirFilterHighAboveNyquist = -7,
    IirFilterDesignFailed = -10,
};

// The lowest cutoff a filter is designed at, as a fraction of the sample rate
// (1.6 Hz at 8 kHz, 0.8 Hz at 4 kHz); a lower one is raised to it. liquid-dsp
// hands the sections over in single precision, and their poles crowd towards
// z = 1 as the cutoff falls: from 2e-4 up, Butterworth sections of orders 2 to
// 10 give the corner within 0.1 dB of its design value, while at 1e-4 an order
// 8 filter already misses it by 0.5 dB and at 1e-5 by 27 dB.
constexpr float lowestCutoffFraction = 2e-4f;
// The fraction of the sample rate a cutoff is designed at: cutoff / rate in
// single precision, at least lowestCutoffFraction and at most 0.499.
float designedCutoffFraction(double cutoff, double sampleRate);
// True when a cutoff lies below lowestCutoffFraction of the sample rate, so
// that the filter would be designed at another cutoff than the one asked for.
bool cutoffBelowLowest(double cutoff, double sampleRate);

// Checks the samples, order (1..12), sample rate and one cutoff; returns 0 or
// -1..-5 and, on failure, the reason in message.
int validateFilterParameters(const std::vector<double>& samples, int order, double sampleRate,
                             double cutoff, std::string& message);

int highPassFilter(const std::vector<double>& samples, int order, double sampleRate, double cutoff,
                   std::vector<double>& output, const IirFilterOptions& options);
int lowPassFilter(const std::vector<double>& samples, int order, double sampleRate, double cutoff,
                  std::vector<double>& output, const IirFilterOptions& options);
// Low-pass at highCutoff followed by high-pass at lowCutoff.
int bandPassFilter(const std::vector<double>& samples, int order, double sampleRate, double lowCutoff,
                   double highCutoff, std::vector<double>& output, const IirFilterOptions& options);

// Butterworth, zero phase, 1 dB ripple and 40 dB stop-band settings, 5 % end
// taper, with the given order.
IirFilterOptions defaultFilterOptions(int order);

// Butterworth, zero phase, 5 % taper; the cutoff is a fraction of the sample
// rate, kept between 1 Hz and 95 % of the Nyquist frequency.
int highPassFilterDefault(const std::vector<double>& samples, int order, double sampleRate,
                          double cutoffFraction, std::vector<double>& output);
int lowPassFilterDefault(const std::vector<double>& samples, int order, double sampleRate,
                         double cutoffFraction, std::vector<double>& output);

// Steps of zero-phase filtering, single precision.
// Reflects padLength samples about each end sample (the end samples are not repeated).
void padSignalReflect(const std::vector<float>& samples, std::size_t padLength, std::vector<float>& padded);
// Forward pass, then a backward pass over the reversed result; the filter starts from rest each time.
void filtfiltIir(const std::vector<float>& padded, iirfilt_rrrf_s* filter, std::vector<float>& output);
// Copies count samples from start (clipped to the input).
void subVector(const std::vector<float>& samples, std::size_t start, std::size_t count, std::vector<float>& output);

// Multiplies the first and last n samples by a raised-cosine ramp, with
// n = N x min(percent, 50) / 100; percent <= 0 tapers nothing.
void taperTraceEnds(std::vector<double>& samples, float percent);
