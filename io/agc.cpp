/*
 * Scales each sample by a target level divided by the level measured around it. applyAGC turns the
 * samples into squares, absolute values or a short envelope, smooths them with movingAverage and
 * derives a limited gain from the result. agcWindowGain builds that envelope with movingAverage
 * too, so the envelope type is smoothed twice. Output vectors are emptied or overwritten before
 * the input is read, so input and output must be different vectors.
 */
#include "agc.h"

#include "finite_samples.h"

#include <algorithm>
#include <cmath>

namespace {

// Running sum with Neumaier's compensation: the rounding error of every
// addition is kept in a separate term.
class CompensatedSum {
public:
    void add(double value)
    {
        const double t = sum + value;
        // The smaller operand loses digits, so its lost part is recovered from the larger one:
        // 1e16 + 1 rounds to 1e16, and the correction receives the missing 1.
        if (std::fabs(sum) >= std::fabs(value))
            correction += (sum - t) + value;
        else
            correction += (value - t) + sum;
        sum = t;
    }
    double value() const { return sum + correction; }

private:
    double sum = 0.0;
    double correction = 0.0;
};

// Converts a sample count given as a double into a count in [1, limit];
// negative, non-numeric or too large products count as limit.
std::size_t windowSamples(double product, std::size_t limit)
{
    std::size_t count = limit;
    // The range is tested before the cast, since converting a double that the integer type cannot
    // hold is undefined.
    if (product >= 0.0 && product < static_cast<double>(limit))
        count = static_cast<std::size_t>(product);
    return std::max<std::size_t>(count, 1);
}

} // namespace

void movingAverage(const std::vector<double>& values, std::size_t halfWidth, std::vector<double>& output)
{
    const std::size_t n = values.size();
    output.assign(n, 0.0);
    if (n == 0)
        return;
    // No window reaches further than n - 1, so the cap changes no mean and keeps k + h from
    // overflowing.
    const std::size_t h = std::min(halfWidth, n - 1);
    CompensatedSum running;
    // Window of index k spans [lo(k), hi(k)]; start with the window of index 0.
    std::size_t lo = 0;
    std::size_t hi = 0;
    running.add(finiteOrZero(values[0]));
    while (hi < h) {
        ++hi;
        running.add(finiteOrZero(values[hi]));
    }
    // Both ends only move forward, so each value enters and leaves the sum at most once. With n =
    // 5 and h = 1, index 0 averages 2 values, index 2 averages 3 and index 4 averages 2.
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t wantLo = k > h ? k - h : 0;
        const std::size_t wantHi = std::min(n - 1, k + h);
        while (hi < wantHi) {
            ++hi;
            running.add(finiteOrZero(values[hi]));
        }
        while (lo < wantLo) {
            running.add(-finiteOrZero(values[lo]));
            ++lo;
        }
        output[k] = running.value() / static_cast<double>(hi - lo + 1);
    }
}

void agcWindowGain(const std::vector<double>& samples, double sampleRate, std::vector<double>& output)
{
    output.clear();
    const std::size_t n = samples.size();
    if (n == 0)
        return;
    const double perTenMs = std::round(sampleRate * 10.0 / 1000.0);
    std::size_t w2 = n;
    if (perTenMs < 0.0)
        w2 = 0;
    else if (perTenMs < static_cast<double>(n))
        w2 = static_cast<std::size_t>(perTenMs);
    // At least 3, so that half of it is 1 and each neighbour counts. A rate of 1000 gives 10,
    // hence a half-width of 5 and 11 samples in a full window.
    w2 = std::max<std::size_t>(w2, 3);
    std::vector<double> squares(n);
    for (std::size_t i = 0; i < n; ++i)
        squares[i] = finiteOrZero(samples[i]) * finiteOrZero(samples[i]);
    movingAverage(squares, w2 / 2, output);
    // Rounding in the running sum can leave a tiny negative mean, whose root would not be a
    // number.
    for (double& v : output)
        v = v > 0.0 ? std::sqrt(v) : 0.0;
}

void applyAGC(const std::vector<double>& samples, std::vector<double>& output, double sampleRate,
              const AGCParameters& parameters)
{
    output.clear();
    const std::size_t n = samples.size();
    if (n == 0)
        return;
    output.resize(n);
    // Non-finite samples count as 0 and come out as 0.
    std::vector<double> work = samples;
    zeroNonFinite(work);

    const std::size_t window = windowSamples(sampleRate * parameters.windowLength_ms / 1000.0, n);
    const std::size_t h = window / 2;

    std::vector<double> level(n, 0.0);
    switch (parameters.type) {
    case 0:
        for (std::size_t i = 0; i < n; ++i)
            level[i] = work[i] * work[i];
        break;
    case 1:
        for (std::size_t i = 0; i < n; ++i)
            level[i] = std::fabs(work[i]);
        break;
    case 2:
        agcWindowGain(work, sampleRate, level);
        break;
    // An unknown type leaves the level at 0, so the gain below starts from 1.
    default:
        break;
    }
    std::vector<double> average;
    movingAverage(level, h, average);

    for (std::size_t i = 0; i < n; ++i) {
        double l = std::max(average[i], 0.0);
        if (parameters.type == 0)
            l = std::sqrt(l);
        // A nearly silent stretch gets gain 1 instead of a huge quotient. With target 1 and limits
        // 0.02 and 50, level 0.01 gives 100, cut to 50, and level 100 gives 0.01, raised to 0.02.
        // The minimum is applied last, so it wins if the limits cross.
        double gain = l > 1e-10 ? parameters.targetLevel / l : 1.0;
        if (gain > parameters.maxGain)
            gain = parameters.maxGain;
        if (gain <= parameters.minGain)
            gain = parameters.minGain;
        output[i] = gain * work[i];
    }
}
