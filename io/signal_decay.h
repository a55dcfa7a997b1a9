#pragma once
// Amplitude and attenuation record of one shot: per receiver the amplitude
// measured just after the first-arrival pick, its frequency, the window
// length, the measured attenuation relative to a reference receiver and the
// attenuation computed by the inversion.

#include "point2d.h"

#include <cstddef>
#include <limits>
#include <vector>

class Logger;

class signal_decay {
public:
    int indexStesa = -1;   // spread index of the shot
    int traceSetID = -1;   // trace set index of the shot
    double refDistance = std::numeric_limits<double>::max(); // shot to reference receiver
    int refReceiver = -1;
    Point2D shotPos2d;
    std::vector<Point2D> receiverPositions;
    std::vector<double> sampling_window;      // ms per receiver (25.0 when sized)
    // Marks of measured_amplitude that are not amplitudes. They follow the
    // pick of the same receiver, so they are the numbers of its pick states
    // (the core checks that they stay equal).
    static constexpr double kNoPick = -2.0;
    static constexpr double kRejected = -99.0;

    std::vector<double> measured_amplitude;   // kNoPick, kRejected, or > 0 amplitude
    std::vector<double> computed_attenuation; // from the ray tracing of the inversion
    std::vector<double> attenuation;          // dB relative to the reference receiver
    std::vector<double> freqs;                // Hz of the spectral peak (50.0 when sized)
    double refAmplitude = std::numeric_limits<double>::max();
    Logger* logger = nullptr;                 // not owned

    signal_decay() = default;
    // A record for n receivers, with the default per-receiver values.
    signal_decay(unsigned n, Logger* logger);

    // Makes sampling_window as long as measured_amplitude (new entries 25.0).
    void resizeSamplingWindow();
    // sampling_window[index] = ms; an index beyond the vector is ignored.
    void setSamplingWindow(unsigned index, double ms);
    // Amplitude and frequency of receiver `index` from the samples of its
    // window: the largest normalised spectral magnitude below 150 Hz.
    // Throws std::out_of_range for an index beyond the receivers.
    void computeSpectrum(unsigned index, std::vector<double> samples, double samplingRate);
    // attenuation[i] = 20 log10(A_ref / A_i) for the receivers farther from
    // the shot than the reference receiver. Throws std::out_of_range when no
    // valid reference receiver is set.
    void computeMeasuredAttenuation();
    // Whether a measured_amplitude entry is an amplitude (not a mark, zero or NaN).
    static bool isAmplitude(double a);
    // Whether the reference receiver is set and has a measured amplitude.
    bool hasMeasuredReference() const;
    // Whether attenuation[i] takes part in the analysis: receiver i has a
    // measured amplitude, and so has the shot's reference receiver, which
    // i is not. A receiver taken out of the analysis, or a shot that lost its
    // reference, keeps the value computed before in the record, unused.
    bool usesAttenuation(std::size_t i) const;
};
