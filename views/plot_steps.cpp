/*
 * Chooses tick distances from the size of a range and lists the tick values. The step functions
 * use fixed tables for common ranges and about a tenth of the range above them. firstTickFrom then
 * aligns the start to a step, and ticks walks from a start to the end of the range.
 */
#include "plot_steps.h"

#include <cmath>

namespace plotsteps {

namespace {

// A round step near span / 5 (1, 2 or 5 times a power of ten) for spans the
// fixed tables do not cover.
Steps roundSteps(double span)
{
    // Written as a negated comparison so that NaN is caught as well.
    if (!(span > 0.0) || !std::isfinite(span))
        return {};
    const double raw = span / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double major = power;
    // Takes the first round step not below raw: span 1.5 gives raw 0.3 and power 0.1, so 0.1 and
    // 0.2 fail and 0.5 is chosen, with minor 0.25.
    for (double f : {1.0, 2.0, 5.0, 10.0}) {
        major = f * power;
        if (major >= raw)
            break;
    }
    return {major, major / 2.0};
}

} // namespace

Steps positionSteps(double span, bool withMidTier)
{
    span = std::fabs(span);
    // Unlike the other tables, an empty span still gets a major step here.
    if (!std::isfinite(span) || span <= 0.0)
        return {1.0, 0.0};
    if (span < 2.0)
        return roundSteps(span);
    if (span < 10.0)
        return {1.0, 0.0};
    if (span < 20.0)
        return {2.0, 1.0};
    if (span < 50.0)
        return {5.0, 1.0};
    if (span < 100.0)
        return {10.0, 2.0};
    // A span of 300 gives 20 and 5 with the tier, 30 and 6 without it.
    if (withMidTier && span < 500.0)
        return {20.0, 5.0};
    const double major = std::floor(span / 10.0);
    return {major, std::floor(major / 5.0)};
}

Steps traveltimeSteps(double d)
{
    if (!(d > 0.0) || !std::isfinite(d))
        return {};
    if (d < 10.0)
        return {2.0, 1.0};
    // The upper bounds are inclusive here but not in recordSteps: 25 ms gives 2.5 here and 5
    // there.
    if (d <= 25.0)
        return {2.5, 1.25};
    if (d <= 50.0)
        return {5.0, 2.5};
    if (d <= 250.0)
        return {10.0, 2.0};
    if (d <= 500.0)
        return {50.0, 10.0};
    const double major = std::floor(d / 10.0);
    return {major, std::floor(major / 5.0)};
}

Steps recordSteps(double l)
{
    if (!(l > 0.0) || !std::isfinite(l))
        return {};
    if (l < 10.0)
        return {2.0, 1.0};
    if (l < 25.0)
        return {5.0, 1.0};
    if (l < 50.0)
        return {5.0, 2.5};
    if (l < 250.0)
        return {10.0, 2.0};
    if (l < 500.0)
        return {25.0, 12.5};
    const double major = std::floor(l / 10.0);
    return {major, std::floor(major / 5.0)};
}

Steps elevationSteps(double s)
{
    if (!(s > 0.0) || !std::isfinite(s))
        return {};
    if (s < 2.0)
        return {s / 5.0, s / 10.0};
    if (s < 5.0)
        return {1.0, 0.5};
    if (s < 10.0)
        return {2.0, 1.0};
    if (s < 50.0)
        return {5.0, 1.0};
    if (s < 250.0)
        return {10.0, 2.0};
    if (s < 500.0)
        return {50.0, 10.0};
    const double major = std::floor(s / 10.0);
    return {major, std::floor(major / 5.0)};
}

double firstTickFrom(double from, double step)
{
    const double c = std::ceil(from);
    if (!(step > 0.0))
        return c;
    // From 7.2 with step 5: c is 8, the remainder 3, and the result 10.
    const double r = std::fmod(c, step);
    if (std::fabs(r) < 1e-9 * step)
        return c;
    return c + step - r;
}

std::vector<double> ticks(double first, double last, double step, int limit)
{
    std::vector<double> out;
    if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(first) || !std::isfinite(last))
        return out;
    const double tolerance = step * 1e-9;
    for (int k = 0; k < limit; ++k) {
        // Multiplying instead of adding repeatedly keeps rounding errors from piling up.
        const double v = first + k * step;
        if (v > last + tolerance)
            break;
        out.push_back(v);
    }
    return out;
}

} // namespace plotsteps
