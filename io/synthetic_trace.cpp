/*
 * Places a damped sine at the onset, scales it to the requested peak and adds Gaussian noise from
 * the caller's generator, so an equal generator state and spec repeat the trace.
 */
#include "synthetic_trace.h"

#include <algorithm>
#include <cmath>

std::vector<double> makeSyntheticOnsetTrace(const SyntheticTraceSpec& spec, std::mt19937_64& rng)
{
    std::vector<double> trace(spec.samples, 0.0);
    if (spec.samples == 0)
        return trace;

    // Damped sine, scaled to the requested peak amplitude.
    const double decay = 1.2 * spec.frequency; // 1/s
    std::vector<double> wavelet;
    double peak = 0.0;
    for (std::size_t i = spec.onset; i < spec.samples; ++i) {
        const double t = static_cast<double>(i - spec.onset) * spec.sampleInterval;
        const double v = std::sin(2.0 * M_PI * spec.frequency * t) * std::exp(-decay * t);
        wavelet.push_back(v);
        peak = std::max(peak, std::fabs(v));
    }
    // The peak is 0 when the onset is the last sample or beyond the end; scale 0 avoids dividing
    // by it.
    const double scale = peak > 0.0 ? spec.amplitude / peak : 0.0;
    for (std::size_t k = 0; k < wavelet.size(); ++k)
        trace[spec.onset + k] = scale * wavelet[k];

    if (spec.snr > 0.0 && std::isfinite(spec.snr)) {
        // Amplitude 1 and snr 10 give a standard deviation of 0.1.
        std::normal_distribution<double> noise(0.0, spec.amplitude / spec.snr);
        for (double& s : trace)
            s += noise(rng);
    }
    return trace;
}
