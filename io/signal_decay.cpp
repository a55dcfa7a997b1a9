/*
 * Turns windows of samples into amplitudes per receiver, and these into attenuations in dB.
 * computeSpectrum fills amplitude and frequency for one receiver at a time;
 * computeMeasuredAttenuation then compares the amplitudes with the reference receiver's, so it
 * needs them, the positions and the reference fields set first. The predicates at the end tell
 * from the same vectors which attenuation entries count.
 */
#include "signal_decay.h"

#include "fft.h"

#include <cmath>
#include <complex>
#include <iostream>
#include <stdexcept>
#include <valarray>

signal_decay::signal_decay(unsigned n, Logger* logger_)
    : sampling_window(n, 25.0),
      measured_amplitude(n, kNoPick),
      computed_attenuation(n, 0.0),
      attenuation(n, 0.0),
      freqs(n, 50.0),
      logger(logger_)
{
}

void signal_decay::resizeSamplingWindow() { sampling_window.resize(measured_amplitude.size(), 25.0); }

void signal_decay::setSamplingWindow(unsigned index, double ms)
{
    if (index < sampling_window.size())
        sampling_window[index] = ms;
}

void signal_decay::computeSpectrum(unsigned index, std::vector<double> samples, double samplingRate)
{
    if (index >= measured_amplitude.size() || index >= freqs.size())
        throw std::out_of_range("invalid vector subscript");

    std::valarray<std::complex<double>> spectrum;
    computeFFT(samples, spectrum);
    const std::size_t N = spectrum.size();
    // N / 2 leaves out the Nyquist bin; a single-point transform would get no bins that way, so it
    // keeps its one.
    const std::size_t bins = N == 1 ? 1 : N / 2;

    // Strongest normalised bin below 150 Hz; the first of equal peaks wins.
    double bestMagnitude = 0.0;
    double bestFrequency = 0.0;
    for (std::size_t j = 0; j < bins; ++j) {
        const double f = static_cast<double>(j) * samplingRate / static_cast<double>(N);
        // Frequencies rise with j, so the search can stop here. With N = 1024 at 4000 Hz the bins
        // are 3.906 Hz apart: bin 38 (148.4 Hz) is the last one examined. The negated test also
        // stops on NaN.
        if (!(f < 150.0))
            break;
        const double m = std::abs(spectrum[j]) / static_cast<double>(N);
        if (m > bestMagnitude) {
            bestMagnitude = m;
            bestFrequency = f;
        }
    }
    measured_amplitude[index] = bestMagnitude;
    freqs[index] = bestFrequency;
}

void signal_decay::computeMeasuredAttenuation()
{
    if (refReceiver < 0 || static_cast<std::size_t>(refReceiver) >= measured_amplitude.size())
        throw std::out_of_range("invalid vector subscript");
    const double aRef = measured_amplitude[static_cast<std::size_t>(refReceiver)];
    const double D = refDistance;

    // Existing entries survive the resize, so a receiver skipped below keeps its earlier value.
    attenuation.resize(measured_amplitude.size(), 0.0);
    const std::size_t n = std::min(receiverPositions.size(), measured_amplitude.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double a = measured_amplitude[i];
        // The first test drops zero, NaN and the negative marks. Distance is taken along x only,
        // on both sides of the shot; with refDistance still at its default no receiver passes.
        if (a > 0.0 && std::fabs(shotPos2d.x - receiverPositions[i].x) > D) {
            // Positive when the receiver is weaker than the reference: 2.0 against 0.2 gives 20
            // log10(10) = 20 dB.
            const double value = 20.0 * std::log10(aRef / a);
            if (std::isnan(value))
                std::cerr << "nan";
            attenuation[i] = value;
        }
    }
}

bool signal_decay::isAmplitude(double a) { return a > 0.0 && std::isfinite(a); }

bool signal_decay::hasMeasuredReference() const
{
    // The sign test must precede the cast, which would turn -1 into a huge index.
    return refReceiver >= 0 && static_cast<std::size_t>(refReceiver) < measured_amplitude.size() &&
           isAmplitude(measured_amplitude[static_cast<std::size_t>(refReceiver)]);
}

bool signal_decay::usesAttenuation(std::size_t i) const
{
    return hasMeasuredReference() && i != static_cast<std::size_t>(refReceiver) && i < attenuation.size() &&
           i < measured_amplitude.size() && isAmplitude(measured_amplitude[i]);
}
