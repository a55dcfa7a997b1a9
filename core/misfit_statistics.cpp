/*
 * Walks the shots once for traveltime residuals and, on request, the decay records once for
 * attenuation residuals, accumulating sums that become RMS figures at the end. Times are in
 * seconds until they are scaled for the millisecond and percent fields.
 */
#include "misfit_statistics.h"

#include "pick_states.h"
#include "tomodocument.h"

#include <cmath>
#include <limits>

MisfitStatistics computeMisfitStatistics(const TomoDocument& doc, bool withAttenuation)
{
    MisfitStatistics s;
    const double u = doc.uncertainty / 1000.0;
    double squares = 0.0;
    double measuredSum = 0.0;
    // Starts below 0 so that a first pick with no error at all still counts as the maximum.
    double maxRelative = -1.0;
    for (const TravelTime& tt : doc.ttArray) {
        for (std::size_t k = 0; k < tt.ttMisurati.size(); ++k) {
            const double m = tt.ttMisurati[k];
            if (!pickstate::isMeasured(m) || !std::isfinite(m) || k >= tt.ttCalcolati.size())
                continue;
            const double c = tt.ttCalcolati[k];
            if (!(c > 0.0) || !std::isfinite(c))
                continue;
            const double r = m - c;
            ++s.picks;
            squares += r * r;
            measuredSum += m;
            const double relative = std::abs(r) / m;
            // The maximum is chosen by relative error: 2 ms on a 10 ms pick (20 %) beats 5 ms on a
            // 100 ms pick (5 %), and maxErrorMs then reports 2.
            if (relative > maxRelative) {
                maxRelative = relative;
                s.maxErrorPercent = 100.0 * relative;
                s.maxErrorMs = 1000.0 * std::abs(r);
            }
            if (u > 0.0)
                s.chiSquare += r * r / (u * u);
        }
    }
    if (s.picks > 0) {
        const double n = static_cast<double>(s.picks);
        s.rmsSeconds = std::sqrt(squares / n);
        s.rmsMs = 1000.0 * s.rmsSeconds;
        s.rmsPercent = 100.0 * s.rmsSeconds / (measuredSum / n);
    }
    // With a positive uncertainty but no picks, chi is 0 and this gives 1, so check hasPicks
    // first.
    s.normL2 = u > 0.0 ? std::exp(-s.chiSquare / 2.0) : 0.0;

    // Set before the early return, so that attenuation not asked for reads as NaN rather than as a
    // perfect fit of 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    s.attenuationRmsDb = nan;
    s.attenuationRmsPercent = nan;
    if (!withAttenuation)
        return s;
    double attSquares = 0.0;
    double attSum = 0.0;
    for (const signal_decay& record : doc.att_array) {
        // The three vectors may differ in length; only receivers present in all of them are
        // compared.
        const std::size_t n = record.measured_amplitude.size();
        for (std::size_t k = 0; k < n && k < record.attenuation.size() && k < record.computed_attenuation.size();
             ++k) {
            if (!record.usesAttenuation(k))
                continue;
            const double a = record.attenuation[k];
            if (!(a > 0.0) || !std::isfinite(a))
                continue;
            const double d = a - record.computed_attenuation[k];
            attSquares += d * d;
            attSum += a;
            ++s.attenuationValues;
        }
    }
    if (s.attenuationValues > 0) {
        const double n = static_cast<double>(s.attenuationValues);
        s.attenuationRmsDb = std::sqrt(attSquares / n);
        s.attenuationRmsPercent = 100.0 * s.attenuationRmsDb / (attSum / n);
    }
    return s;
}
