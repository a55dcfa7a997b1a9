/*
 * Removes a narrow band around one frequency: the parameters become the five coefficients of a
 * single second-order section, which biquadFilter runs over a cleaned, optionally tapered copy of
 * the trace, either once or forward and backward. The computation stays in double precision.
 */
#include "notch_filter.h"

#include "finite_samples.h"

#include <algorithm>
#include <cmath>

void biquadFilter(const std::vector<double>& input, std::vector<double>& output, double b0, double b1, double b2,
                  double a1, double a2)
{
    output.resize(input.size());
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (std::size_t n = 0; n < input.size(); ++n) {
        const double x = input[n];
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        output[n] = y;
    }
}

int notchFilter(const std::vector<double>& samples, double sampleRate, double frequency, double q,
                std::vector<double>& output, const IirFilterOptions& options)
{
    output.clear();
    if (samples.empty())
        return NotchFilterOk;
    if (!(sampleRate > 0.0) || !std::isfinite(sampleRate))
        return NotchFilterBadSampleRate;
    if (!(frequency > 0.0) || !(frequency < sampleRate * 0.5))
        return NotchFilterBadFrequency;
    if (!(q > 0.0) || !std::isfinite(q))
        return NotchFilterBadQ;

    const double w0 = 2.0 * M_PI * frequency / sampleRate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    // Equal b0 and b2 put the zeros on the unit circle at w0, so that frequency is cancelled,
    // while the gain stays 1 at zero frequency. A larger q gives a smaller alpha and a narrower
    // notch.
    const double b0 = 1.0 / a0;
    const double b1 = -2.0 * std::cos(w0) / a0;
    const double b2 = b0;
    const double a1 = b1;
    const double a2 = (1.0 - alpha) / a0;

    std::vector<double> work = samples;
    zeroNonFinite(work);
    if (options.taperEnabled)
        taperTraceEnds(work, options.taperPercent);

    // There is no padding here: both passes start from rest at the trace ends.
    if (options.zeroPhase) {
        std::vector<double> forward;
        biquadFilter(work, forward, b0, b1, b2, a1, a2);
        std::reverse(forward.begin(), forward.end());
        biquadFilter(forward, output, b0, b1, b2, a1, a2);
        std::reverse(output.begin(), output.end());
    } else {
        biquadFilter(work, output, b0, b1, b2, a1, a2);
    }
    return NotchFilterOk;
}
