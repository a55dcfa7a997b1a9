// Tests of a stretch of a trace against the noise before it.
#include "noise_statistics.h"

#include <algorithm>
#include <cmath>

#include <math.h>

namespace {

// The log of the gamma function. lgamma also stores the sign of gamma in the
// global signgam, which the worker threads of a pick run would all
// write; the reentrant form hands the sign back instead.
double logGamma(double x)
{
    int sign = 0;
    return ::lgamma_r(x, &sign);
}

// Continued fraction of the incomplete beta function I_x(a, b), evaluated
// by the modified Lentz method; it converges fast for x below
// (a + 1) / (a + b + 2), where regularizedBeta uses it.
double betaContinuedFraction(double a, double b, double x)
{
    // A denominator this close to zero is moved off it, as the method asks;
    // the fraction has converged once a step changes it by less than a few
    // units of a double's last place, within a few tens of terms at any
    // degrees of freedom a trace gives (up to 5000 and 50000 tried); 500
    // only bounds the loop.
    constexpr double kTiny = 1e-300;
    constexpr double kConverged = 1e-14;
    constexpr int kMostTerms = 500;
    auto guard = [](double v) { return std::fabs(v) < kTiny ? kTiny : v; };
    double c = 1.0;
    double d = 1.0 / guard(1.0 - (a + b) * x / (a + 1.0));
    double h = d;
    for (int m = 1; m <= kMostTerms; ++m) {
        const double twoM = 2.0 * m;
        const double even = m * (b - m) * x / ((a + twoM - 1.0) * (a + twoM));
        d = 1.0 / guard(1.0 + even * d);
        c = guard(1.0 + even / c);
        h *= d * c;
        const double odd = -(a + m) * (a + b + m) * x / ((a + twoM) * (a + twoM + 1.0));
        d = 1.0 / guard(1.0 + odd * d);
        c = guard(1.0 + odd / c);
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1.0) < kConverged)
            break;
    }
    return h;
}

// The regularized incomplete beta function I_x(a, b), for a, b > 0.
double regularizedBeta(double x, double a, double b)
{
    if (!(x > 0.0))
        return 0.0;
    if (!(x < 1.0))
        return 1.0;
    const double logFront =
        logGamma(a + b) - logGamma(a) - logGamma(b) + a * std::log(x) + b * std::log1p(-x);
    if (x < (a + 1.0) / (a + b + 2.0))
        return std::exp(logFront) * betaContinuedFraction(a, b, x) / a;
    return 1.0 - std::exp(logFront) * betaContinuedFraction(b, a, 1.0 - x) / b;
}

// The chance that an F-distributed ratio with d1 and d2 degrees of freedom
// exceeds f: I_{d2 / (d2 + d1 f)}(d2 / 2, d1 / 2).
double fRatioChanceAbove(double f, double d1, double d2)
{
    return f > 0.0 ? regularizedBeta(d2 / (d2 + d1 * f), 0.5 * d2, 0.5 * d1) : 1.0;
}

} // namespace

double noiseCorrelation(const std::vector<double>& samples, long long first, long long last)
{
    first = std::max(0LL, first);
    last = std::min(static_cast<long long>(samples.size()), last);
    if (last - first < 2)
        return 0.0;
    double level = 0.0;
    for (long long i = first; i < last; ++i)
        level += samples[static_cast<std::size_t>(i)];
    level /= static_cast<double>(last - first);
    double power = 0.0, lagged = 0.0;
    for (long long i = first; i < last; ++i) {
        const double d = samples[static_cast<std::size_t>(i)] - level;
        power += d * d;
        if (i + 1 < last)
            lagged += d * (samples[static_cast<std::size_t>(i + 1)] - level);
    }
    return power > 0.0 && std::isfinite(power) ? std::clamp(lagged / power, 0.0, kLeaveMostCorrelation) : 0.0;
}

bool powerRatioBeyondNoise(double ratio, double quietSamples, double loudSamples, double tries, double correlation)
{
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        return false;
    // Neighbouring samples of coloured noise are not independent: with a
    // lag-one correlation r, n samples count as n (1 - r) / (1 + r)
    // independent ones. The ratio of the powers of two stretches of Gaussian
    // noise follows an F distribution with their counts as degrees of
    // freedom. At a few degrees its tail is far shorter than a normal law on
    // the ratio's log gives: with 2 and 20 degrees one ratio in a hundred
    // exceeds 5.8, where that law says 11.5, twice the power a weak first
    // break a few samples long needs to stand out.
    const double independent = (1.0 - correlation) / (1.0 + correlation);
    const double quietDegrees = std::max(1.0, quietSamples * independent);
    const double loudDegrees = std::max(1.0, loudSamples * independent);
    const double p = kLeaveFalseAlarm / std::max(1.0, tries * independent);
    return fRatioChanceAbove(ratio, loudDegrees, quietDegrees) < p;
}

bool correlationBeyondNoise(double c, double samples, double tries, double correlation)
{
    if (!std::isfinite(c))
        return false;
    const double independent = (1.0 - correlation) / (1.0 + correlation);
    // The correlation r of n independent noise samples with any wavelet, the
    // means taken off, gives t = r sqrt(n - 2) / sqrt(1 - r^2) distributed as
    // Student's t with n - 2 degrees of freedom; t^2 is then F-distributed
    // with 1 and n - 2. At a dozen samples a normal law of spread 1 / sqrt(n)
    // on r would ask a correlation of 0.95 where 0.82 stands out as rarely
    // (one in a thousand), and refuse a weak trace the arrival it shares with
    // its neighbours.
    const double degrees = samples * independent - 2.0;
    if (!(degrees >= 1.0))
        return false;
    // Either sign counts: the false-alarm rate is shared by both tails, as
    // it is by t^2.
    if (!(std::fabs(c) < 1.0))
        return true;
    const double t2 = degrees * c * c / (1.0 - c * c);
    return fRatioChanceAbove(t2, 1.0, degrees) < kLeaveFalseAlarm / std::max(1.0, tries * independent);
}

double independentSamples(const std::vector<double>& shape, double r)
{
    const std::size_t n = shape.size();
    double sum = 1.0, power = 1.0;
    for (std::size_t d = 1; d < n && power > 1e-9; ++d) {
        power *= r;
        double a = 0.0;
        for (std::size_t i = 0; i + d < n; ++i)
            a += shape[i] * shape[i + d];
        sum += 2.0 * power * a;
    }
    return static_cast<double>(n) / std::max(1.0, sum);
}

bool sampleBeyondNoise(double ratio, double quietSamples, double tries, double correlation)
{
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        return false;
    const double independent = (1.0 - correlation) / (1.0 + correlation);
    const double quietDegrees = quietSamples * independent;
    if (!(quietDegrees >= 1.0))
        return false;
    // Either sign counts, as the square does.
    return fRatioChanceAbove(ratio, 1.0, quietDegrees) < kLeaveFalseAlarm / std::max(1.0, tries * independent);
}
