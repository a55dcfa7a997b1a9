// Onset placement on a trace: the information-criterion split, the visible
// onset, the weak first break before a swing and the rise out of the noise.
#include "onset_refinement.h"

#include "automatic_picking.h"
#include "noise_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

int refineOnsetByAic(const std::vector<double>& samples, int coarse, unsigned before, unsigned after)
{
    const std::size_t n = samples.size();
    if (coarse < 0 || static_cast<std::size_t>(coarse) >= n)
        return coarse;
    const std::size_t at = static_cast<std::size_t>(coarse);
    const std::size_t lo = at > before ? at - before : 0;
    const std::size_t hi = std::min(n, at + std::size_t(after) + 1);
    const std::size_t count = hi - lo;
    if (count < 2 * kAicShortestPart)
        return coarse;

    // Sums of the samples and their squares, the window's mean taken off so
    // that large raw counts keep their precision.
    double mean = 0.0;
    for (std::size_t i = lo; i < hi; ++i)
        mean += samples[i];
    mean /= static_cast<double>(count);
    if (!std::isfinite(mean))
        return coarse;
    std::vector<double> sum(count + 1, 0.0), squares(count + 1, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double d = samples[lo + i] - mean;
        sum[i + 1] = sum[i] + d;
        squares[i + 1] = squares[i] + d * d;
    }
    const double total = squares[count] / static_cast<double>(count);
    if (!(total > 0.0) || !std::isfinite(total))
        return coarse;
    const double floor = total * kVarianceFloorShare;
    auto variance = [&](std::size_t first, std::size_t last) { // last excluded
        const double m = static_cast<double>(last - first);
        const double s = sum[last] - sum[first];
        const double v = (squares[last] - squares[first]) / m - (s / m) * (s / m);
        return std::max(v, floor);
    };

    std::size_t best = at;
    double bestValue = std::numeric_limits<double>::infinity();
    for (std::size_t k = kAicShortestPart; k + kAicShortestPart <= count; ++k) {
        const double quiet = variance(0, k);
        const double signal = variance(k, count);
        // An onset leads from quiet to louder samples; the fall of a decaying
        // arrival is no onset, however well it splits a short window.
        if (!(signal > quiet))
            continue;
        const double value =
            static_cast<double>(k) * std::log(quiet) + static_cast<double>(count - k) * std::log(signal);
        if (value < bestValue) {
            bestValue = value;
            best = lo + k - 1;
        }
    }
    return static_cast<int>(best);
}

QuietLoudSplit splitQuietFromLoud(const std::vector<double>& squares, std::size_t from, std::size_t to, double floor)
{
    QuietLoudSplit split;
    if (squares.empty())
        return split;
    const std::size_t end = squares.size() - 1;
    double bestValue = std::numeric_limits<double>::infinity();
    for (std::size_t k = std::max<std::size_t>(from, 1); k < to && k < end; ++k) {
        const double n1 = static_cast<double>(k), n2 = static_cast<double>(end - k);
        const double quiet = std::max(floor, squares[k] / n1);
        const double loud = std::max(floor, (squares.back() - squares[k]) / n2);
        if (!(loud > quiet))
            continue;
        const double value = n1 * std::log(quiet) + n2 * std::log(loud);
        if (value < bestValue) {
            bestValue = value;
            split.at = static_cast<long long>(k);
            split.ratio = loud / quiet;
        }
    }
    return split;
}

std::vector<double> squaresAboutQuietLevel(const std::vector<double>& samples, long long from, long long quietEnd,
                                           long long end)
{
    if (from < 0 || quietEnd <= from || end < quietEnd || end > static_cast<long long>(samples.size()))
        return {};
    double level = 0.0;
    for (long long i = from; i < quietEnd; ++i)
        level += samples[static_cast<std::size_t>(i)];
    level /= static_cast<double>(quietEnd - from);
    std::vector<double> sums(static_cast<std::size_t>(end - from + 1), 0.0);
    for (long long i = from; i < end; ++i) {
        const double d = samples[static_cast<std::size_t>(i)] - level;
        sums[static_cast<std::size_t>(i - from + 1)] = sums[static_cast<std::size_t>(i - from)] + d * d;
    }
    return sums;
}

namespace {

// The noise's lag-one correlation, which tells how many independent samples
// the split's two parts hold, is measured over the stretch up to the quiet
// one's end reaching back this far (s), as far as the trace goes: the quiet
// stretch alone (kQuietSpan) holds 15 samples at 1 ms, over which the
// estimate falls short of the noise's own by about (1 + 4 r) / 15 and scatters
// by a quarter, and where it comes out near 0 on noise of 0.6 the test counts
// four times the independent samples the noise holds and passes a swell of
// it as a first break. Two of the longest periods, as a rise is measured
// against (powerRiseAt), hold a hundred samples at 1 ms.
constexpr double kLeaveCorrelationSpan = 2.0 * kLeaveLongestPeriod;

} // namespace

int onsetLeavingNoise(const std::vector<double>& samples, int pick, double sampleInterval, double lookBackMost)
{
    const std::size_t n = samples.size();
    if (pick < 0 || static_cast<std::size_t>(pick) >= n || !isValidSampleInterval(sampleInterval))
        return pick;
    const double dt = sampleInterval;
    const auto p = static_cast<long long>(pick);
    const auto count = static_cast<long long>(n);
    const long long lookedAtFirst =
        std::max(0LL, p - samplesSpanning(kLeaveLongestPeriod, dt) - samplesSpanning(kQuietSpan, dt));
    const long long lookedAtEnd = std::min(count, p + samplesSpanning(kLeaveLongestPeriod, dt));
    for (long long i = lookedAtFirst; i < lookedAtEnd; ++i)
        if (!std::isfinite(samples[static_cast<std::size_t>(i)]))
            return pick;

    // The arrival's period: four times its rise from the pick to its first
    // crest (a wave starting at its level crests a quarter period later), the
    // crest being the first local extreme that reaches kLeaveCrestShare of the
    // largest swing within half the longest period (its first crest and room
    // for a pick a little early).
    const long long reach = std::min(count - 1, p + samplesSpanning(kLeaveLongestPeriod / 2.0, dt));
    const double start = samples[static_cast<std::size_t>(p)];
    double swing = 0.0;
    for (long long i = p; i <= reach; ++i)
        swing = std::max(swing, std::fabs(samples[static_cast<std::size_t>(i)] - start));
    if (!(swing > 0.0))
        return pick;
    long long crest = -1;
    for (long long i = p + 1; i < reach && crest < 0; ++i) {
        const double here = std::fabs(samples[static_cast<std::size_t>(i)] - start);
        if (here >= kLeaveCrestShare * swing && here >= std::fabs(samples[static_cast<std::size_t>(i + 1)] - start))
            crest = i;
    }
    if (crest < 0)
        return pick;
    constexpr double kRisesPerPeriod = 4.0;
    const double period = std::clamp(kRisesPerPeriod * static_cast<double>(crest - p) * dt,
                                     std::max(kLeaveShortestPeriod, kRisesPerPeriod * dt), kLeaveLongestPeriod);
    const long long back = samplesSpanning(period, dt);

    // The noise: a quiet stretch ending one period before the pick.
    const long long quietEnd = p - back;
    const long long quietStart = std::max(0LL, quietEnd - samplesSpanning(kQuietSpan, dt));
    const long long quietLeast = std::max(kQuietLeastSamples, samplesSpanning(kQuietLeastShare * kQuietSpan, dt));
    if (quietEnd - quietStart < quietLeast)
        return pick;
    const double quietCount = static_cast<double>(quietEnd - quietStart);
    // Squares about the quiet stretch's level from it to the pick. The level
    // is the stretch's mean: a line through it would be carried a whole
    // period beyond it, where its slope's error alone would lift the noise.
    const std::vector<double> squares = squaresAboutQuietLevel(samples, quietStart, quietEnd, p);
    if (squares.empty())
        return pick;
    const double power = squares[static_cast<std::size_t>(quietEnd - quietStart)];
    if (!(power > 0.0))
        return pick;

    // Squares about the noise's level from the quiet stretch to the pick; the
    // split of them in a quieter and a louder part that fits best (the
    // Akaike criterion), its louder part starting within one period before
    // the pick; it must last kOnsetRunSpan at the least.
    const long long shortest =
        std::max<long long>(static_cast<long long>(kAicShortestPart), samplesSpanning(kOnsetRunSpan, dt));
    const double floor = power / quietCount * kVarianceFloorShare;
    const QuietLoudSplit split = splitQuietFromLoud(squares, static_cast<std::size_t>(quietEnd - quietStart),
                                                    static_cast<std::size_t>(p - quietStart), floor);
    const long long best = split.at < 0 ? -1 : quietStart + split.at;
    const double bestRatio = split.ratio;
    // A louder part shorter than that is the pick's own arrival, a sample or
    // two late, or a spike: the pick stays.
    if (best < 0 || p - best < shortest)
        return pick;
    // Pure noise gives the louder part by chance too, at any of the splits
    // the search tried.
    const double correlation =
        noiseCorrelation(samples, std::max(0LL, quietEnd - samplesSpanning(kLeaveCorrelationSpan, dt)), quietEnd);
    if (!powerRatioBeyondNoise(bestRatio, static_cast<double>(best - quietStart), static_cast<double>(p - best),
                               static_cast<double>(p - quietEnd), correlation))
        return pick;
    if (static_cast<double>(p - best) * dt > lookBackMost)
        return pick;
    return static_cast<int>(best - 1);
}

// Root mean square of samples[first, last) about their mean; 0 for none.
double rmsOf(const std::vector<double>& samples, std::size_t first, std::size_t last)
{
    last = std::min(last, samples.size());
    if (first >= last)
        return 0.0;
    double mean = 0.0;
    for (std::size_t i = first; i < last; ++i)
        mean += samples[i];
    mean /= static_cast<double>(last - first);
    double sum = 0.0;
    for (std::size_t i = first; i < last; ++i)
        sum += (samples[i] - mean) * (samples[i] - mean);
    return std::sqrt(sum / static_cast<double>(last - first));
}

PowerRise powerRiseAt(const std::vector<double>& samples, long long at, double sampleInterval)
{
    PowerRise rise;
    const auto count = static_cast<long long>(samples.size());
    // An index past the samples (sampleIndexAtTime's answer for a time no
    // trace holds) is refused before any span is added to it.
    if (!isValidSampleInterval(sampleInterval) || at < 0 || at >= count)
        return rise;
    const long long quietStart = std::max(0LL, at - samplesSpanning(2.0 * kLeaveLongestPeriod, sampleInterval));
    const long long quietEnd = at - samplesSpanning(kLeaveLookBackMost, sampleInterval);
    const long long loudEnd = std::min(count, at + samplesSpanning(kLeaveLongestPeriod, sampleInterval));
    const long long least =
        std::max(kQuietLeastSamples, samplesSpanning(kQuietLeastShare * kQuietSpan, sampleInterval));
    if (at < 0 || quietEnd - quietStart < least || loudEnd - at < least)
        return rise;
    const double quiet = rmsOf(samples, static_cast<std::size_t>(quietStart), static_cast<std::size_t>(quietEnd));
    const double loud = rmsOf(samples, static_cast<std::size_t>(at), static_cast<std::size_t>(loudEnd));
    if (!(quiet > 0.0) || !std::isfinite(quiet) || !std::isfinite(loud))
        return rise;
    rise.ratio = (loud / quiet) * (loud / quiet);
    rise.quietSamples = static_cast<double>(quietEnd - quietStart);
    rise.loudSamples = static_cast<double>(loudEnd - at);
    rise.correlation = noiseCorrelation(samples, quietStart, quietEnd);
    rise.valid = true;
    return rise;
}

bool risesAsItsNeighbours(const PowerRise& own, const std::vector<PowerRise>& neighbours)
{
    if (!own.valid)
        return true;
    double weakest = std::numeric_limits<double>::infinity();
    for (const PowerRise& rise : neighbours)
        if (rise.valid)
            weakest = std::min(weakest, rise.ratio);
    if (!std::isfinite(weakest))
        return true;
    auto beyondNoise = [&own](double ratio) {
        return powerRatioBeyondNoise(ratio, own.quietSamples, own.loudSamples, 1.0, own.correlation);
    };
    // Half the weaker rise, in the log of the ratio, beyond the noise's reach.
    return !beyondNoise(std::sqrt(weakest)) || beyondNoise(own.ratio);
}
