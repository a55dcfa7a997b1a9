#include "early_break_picks.h"

#include "automatic_picking.h"
#include "branch_reach_picks.h"
#include "noise_statistics.h"
#include "survey_records.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

std::vector<double> traceChangeOver(const std::vector<double>& samples, double sampleInterval, double span)
{
    const std::size_t lag = static_cast<std::size_t>(std::max(
        1LL, sampleInterval > 0.0 ? static_cast<long long>(std::llround(span / sampleInterval)) : 1LL));
    std::vector<double> change(samples.size(), 0.0);
    for (std::size_t k = lag; k < samples.size(); ++k)
        change[k] = samples[k] - samples[k - lag];
    return change;
}

namespace {

// A shot's receivers in the order of their offsets, so that neighbours are
// the receivers next to each other along the line; traces null where the
// shot's records or spread are missing.
struct ShotReceivers {
    int set = -1;
    const std::vector<Trace>* traces = nullptr;
    std::vector<std::size_t> order;
    std::vector<double> offsets; // per receiver, from the shot (m)
    double count = 0.0;          // the record's traces, among which a test's chance is shared
};

ShotReceivers receiversOfShot(const TomoDocument& document, int shot)
{
    ShotReceivers r;
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const int set = tt.traceSetID;
    const int spreadIndex = tt.indexStesa;
    if (set < 0 || static_cast<std::size_t>(set) >= document.traceSets.size() || spreadIndex < 0 ||
        static_cast<std::size_t>(spreadIndex) >= document.goephonesStringSet.size())
        return r;
    r.set = set;
    r.traces = &document.traceSets[static_cast<std::size_t>(set)].traces;
    const std::vector<Point2D>& spread = document.goephonesStringSet[static_cast<std::size_t>(spreadIndex)];
    const std::size_t n = std::min({tt.ttMisurati.size(), spread.size(), r.traces->size()});
    r.count = static_cast<double>(shotReceiverCount(document, shot));
    for (std::size_t k = 0; k < n; ++k) {
        r.offsets.push_back(spread[k].x - tt.shotPos2d.x);
        if (std::isfinite(r.offsets.back()))
            r.order.push_back(k);
    }
    std::stable_sort(r.order.begin(), r.order.end(),
                     [&](std::size_t a, std::size_t b) { return r.offsets[a] < r.offsets[b]; });
    return r;
}

// The value of a trace at time t (s), between its samples; NaN off its ends.
double traceValueAt(const std::vector<double>& samples, const Trace& trace, double t)
{
    const double x = (t - trace.delay) / trace.sampleInterval;
    if (!(x >= 0.0) || x > static_cast<double>(samples.size()) - 1.0)
        return std::numeric_limits<double>::quiet_NaN();
    const auto i = static_cast<std::size_t>(x);
    if (i + 1 >= samples.size())
        return samples[i];
    const double f = x - static_cast<double>(i);
    return samples[i] * (1.0 - f) + samples[i + 1] * f;
}

// The receivers with a pick within `reach` places of order[i] along the
// line, on its side of the shot, where `takes(receiver)`: the kept picks a
// pick is judged by.
template <class Takes>
std::vector<std::size_t> picksAlongSide(const ShotReceivers& r, const std::vector<double>& picked, std::size_t i,
                                        int reach, Takes takes)
{
    std::vector<std::size_t> found;
    const double offset = r.offsets[r.order[i]];
    const auto span = static_cast<std::size_t>(std::max(reach, 0));
    for (std::size_t j = i >= span ? i - span : 0; j < r.order.size() && j <= i + span; ++j) {
        const std::size_t q = r.order[j];
        const double at = r.offsets[q];
        if (picked[q] > 0.0 && at != 0.0 && (at < 0.0) == (offset < 0.0) && takes(q))
            found.push_back(q);
    }
    return found;
}

// Whether a run's stack has left its noise by the line (sample `line`): a
// sample of the `gap` s between its noise (the `noiseSpan` s ending there)
// and the line, or the line's own, lies farther from the noise's level than
// Gaussian noise of the noise's RMS reaches at the false-alarm rate
// kLeaveFalseAlarm shared among those samples.
bool stackLeftNoiseByLine(const std::vector<double>& stack, double dt, long long line, double gap, double noiseSpan)
{
    const long long quietEnd = line - std::llround(gap / dt);
    const long long quietStart = quietEnd - std::llround(noiseSpan / dt);
    if (quietStart < 0 || quietEnd >= line || line >= static_cast<long long>(stack.size()))
        return false;
    double level = 0.0, power = 0.0;
    for (long long m = quietStart; m < quietEnd; ++m)
        level += stack[static_cast<std::size_t>(m)];
    level /= static_cast<double>(quietEnd - quietStart);
    for (long long m = quietStart; m < quietEnd; ++m)
        power += (stack[static_cast<std::size_t>(m)] - level) * (stack[static_cast<std::size_t>(m)] - level);
    const double rms = std::sqrt(power / static_cast<double>(quietEnd - quietStart));
    if (!(rms > 0.0))
        return false;
    const double tries = static_cast<double>(line - quietEnd + 1);
    for (long long m = quietEnd; m <= line; ++m) {
        const double z = std::fabs(stack[static_cast<std::size_t>(m)] - level) / rms;
        if (std::erfc(z / std::sqrt(2.0)) * tries < kLeaveFalseAlarm)
            return true;
    }
    return false;
}

} // namespace

int moveEarlyPicksToBreaks(TomoDocument& document, int shot, bool useFiltered, const BranchCheckOptions& check,
                           const EarlyBreakOptions& options)
{
    if (!(options.within > 0.0) || shot < 0 || static_cast<std::size_t>(shot) >= document.ttArray.size())
        return 0;
    const ShotReceivers shotReceivers = receiversOfShot(document, shot);
    if (!shotReceivers.traces)
        return 0;
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const int set = shotReceivers.set;
    const std::vector<Trace>& traces = *shotReceivers.traces;
    const std::vector<std::size_t>& order = shotReceivers.order;
    const std::vector<double>& offsets = shotReceivers.offsets;
    const double count = shotReceivers.count;
    std::vector<std::pair<int, double>> moves; // receiver, sample
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t k = order[i];
        const double t = tt.ttMisurati[k], offset = offsets[k];
        if (!(t > 0.0) || !(offset != 0.0))
            continue;
        std::vector<std::pair<double, double>> around;
        for (const std::size_t q : picksAlongSide(shotReceivers, tt.ttMisurati, i, options.neighbours,
                                                  [&](std::size_t q) { return q != k; }))
            around.push_back({offsets[q], tt.ttMisurati[q]});
        if (around.size() < static_cast<std::size_t>(std::max(3, options.leastNeighbours)))
            continue;
        const TrailLine fit = lineThrough(around);
        if (!fit.valid)
            continue;
        const double line = fit.at(offset);
        if (!(t < line))
            continue;
        const Trace& trace = traces[k];
        const long long pick = sampleIndexAtTime(trace, t);
        const std::vector<double> samples = pickedSamples(trace, useFiltered);
        if (pick < 0 || pick >= static_cast<long long>(samples.size()))
            continue;
        if (traceBreaksAt(samples, trace.sampleInterval, pick, check, count))
            continue;
        // Where the samples themselves break just after the pick, that is
        // the trace's first departure; only where they show none is a swell
        // looked past, on their change.
        long long breaks = traceBreakAfter(samples, trace.sampleInterval, pick, options.within, count);
        if (breaks >= 0 && !options.samplesBreak)
            continue;
        if (breaks < 0)
            breaks = traceBreakAfter(traceChangeOver(samples, trace.sampleInterval, options.differenceSpan),
                                     trace.sampleInterval, pick, options.within, count);
        if (breaks <= pick)
            continue;
        const double time = traceTimeOfSample(trace, static_cast<double>(breaks));
        if (std::fabs(time - line) < std::fabs(t - line) && time <= line + kPickAgreement)
            moves.push_back({static_cast<int>(k), static_cast<double>(breaks)});
    }
    for (const auto& [receiver, sample] : moves)
        document.storeAutomaticPickAt(set, receiver, sample, nullptr);
    return static_cast<int>(moves.size());
}


int moveEarlyRunsToStackBreaks(TomoDocument& document, int shot, bool useFiltered, const BranchCheckOptions& check,
                               const EarlyBreakOptions& options)
{
    if (options.runReceivers <= 0 || shot < 0 || static_cast<std::size_t>(shot) >= document.ttArray.size())
        return 0;
    const ShotReceivers r = receiversOfShot(document, shot);
    if (!r.traces)
        return 0;
    const std::vector<double>& picked = document.ttArray[static_cast<std::size_t>(shot)].ttMisurati;
    const std::vector<Trace>& traces = *r.traces;
    std::vector<std::vector<double>> samplesOf(r.offsets.size());
    const auto samplesAt = [&](std::size_t k) -> const std::vector<double>& {
        if (samplesOf[k].empty())
            samplesOf[k] = pickedSamples(traces[k], useFiltered);
        return samplesOf[k];
    };
    // Each trace is scaled by its noise over the 25 ms ending 5 ms before
    // the line. The stack is judged against its noise over 25 ms, or over
    // options.runNoiseSamples samples where those last longer, ending 5 ms
    // before the line; it spans that noise and twice the search after it.
    constexpr double kNoiseTo = 0.005, kNoiseLength = 0.025;
    std::vector<std::pair<int, double>> moves; // receiver, sample
    for (std::size_t i = 0; i < r.order.size(); ++i) {
        const std::size_t k = r.order[i];
        const double t = picked[k], offset = r.offsets[k];
        const double dt = traces[k].sampleInterval;
        if (!(t > 0.0) || !(offset != 0.0) || !(dt > 0.0))
            continue;
        const std::vector<std::size_t> run = picksAlongSide(
            r, picked, i, options.runReceivers,
            [&](std::size_t q) { return sameSampleInterval(traces[q].sampleInterval, dt); });
        std::vector<std::pair<double, double>> picks;
        for (const std::size_t q : run)
            picks.push_back({r.offsets[q], picked[q]});
        if (run.size() < static_cast<std::size_t>(std::max(2, options.runLeast)))
            continue;
        const TrailLine fit = lineThrough(picks);
        if (!fit.valid)
            continue;
        const double stackNoise = std::max(kNoiseLength, options.runNoiseSamples * dt);
        const auto before = static_cast<long long>(std::llround((kNoiseTo + stackNoise) / dt)) + 1;
        const auto length = before + static_cast<long long>(std::llround(2.0 * options.runSearch / dt)) + 2;
        std::vector<double> stack(static_cast<std::size_t>(length), 0.0);
        int stacked = 0;
        double ownCorrelation = 0.0;
        for (const std::size_t q : run) {
            const std::vector<double>& s = samplesAt(q);
            const double line = fit.at(r.offsets[q]);
            std::vector<double> part(stack.size());
            bool whole = true;
            for (std::size_t m = 0; m < part.size() && whole; ++m) {
                part[m] = traceValueAt(s, traces[q], line + (static_cast<double>(m) - static_cast<double>(before)) * dt);
                whole = std::isfinite(part[m]);
            }
            if (!whole)
                continue;
            // Each trace scaled by its own noise, so that none outweighs the
            // others by its noise alone.
            const auto noiseEnd = static_cast<std::size_t>(before - std::llround(kNoiseTo / dt));
            const auto noiseStart = noiseEnd - static_cast<std::size_t>(std::llround(kNoiseLength / dt));
            double mean = 0.0, power = 0.0;
            for (std::size_t m = noiseStart; m < noiseEnd; ++m)
                mean += part[m];
            mean /= static_cast<double>(noiseEnd - noiseStart);
            for (std::size_t m = noiseStart; m < noiseEnd; ++m)
                power += (part[m] - mean) * (part[m] - mean);
            const double rms = std::sqrt(power / static_cast<double>(noiseEnd - noiseStart));
            if (!(rms > 0.0))
                continue;
            for (std::size_t m = 0; m < part.size(); ++m)
                stack[m] += (part[m] - mean) / rms;
            // The trace's own noise correlation, over the stack's noise span
            // at its samples (see runOwnNoiseCorrelation).
            const long long noiseTo = sampleIndexAtTime(traces[q], line - kNoiseTo);
            const long long noiseFrom = noiseTo - std::llround(stackNoise / dt);
            ownCorrelation += noiseFrom >= 0 ? noiseCorrelation(s, noiseFrom, noiseTo) : 0.0;
            ++stacked;
        }
        if (stacked < std::max(2, options.runLeast))
            continue;
        const long long breaks =
            traceBreakAfter(stack, dt, before, options.runSearch, r.count, stackNoise,
                            options.runOwnNoiseCorrelation ? ownCorrelation / static_cast<double>(stacked) : -1.0);
        if (breaks < 0)
            continue;
        const double target = fit.at(offset) + static_cast<double>(breaks - before) * dt;
        if (!(t < target - options.runLeastDelay - dt))
            continue;
        // A pick at which its own trace leaves its noise stays: the stack
        // smears where the run's breaks do not lie on one line.
        const Trace& trace = traces[k];
        const std::vector<double>& samples = samplesAt(k);
        const long long pick = sampleIndexAtTime(trace, t);
        if (pick < 0 || pick >= static_cast<long long>(samples.size()) ||
            traceBreaksAt(samples, dt, pick, check, r.count))
            continue;
        // The pick's own trace must break about the stack's break; tested at
        // that one place, as the stack has already stood out of its noise at
        // the chance shared among the record's traces.
        const long long at = sampleIndexAtTime(trace, target - options.runOwnWindow);
        long long to = traceBreakAfter(samples, dt, at, 2.0 * options.runOwnWindow, 1.0);
        if (to >= 0 && !(traceTimeOfSample(trace, static_cast<double>(to)) > t))
            to = -1;
        // Where the own trace shows no break there, the pick goes to the
        // stack's break itself: a break too weak for one trace is what the
        // stack was made for. Only for a pick of the run, within the search
        // span of its line, and where the stack is still in its noise at
        // the line, so that the line lies before the run's breaks; a stack
        // already loud there took a later, louder part for its break.
        if (to < 0 && options.runToStackBreak && !(t < fit.at(offset) - options.runSearch) &&
            !stackLeftNoiseByLine(stack, dt, before, kNoiseTo, stackNoise)) {
            const long long onStack = sampleIndexAtTime(trace, target);
            if (onStack > pick && onStack < static_cast<long long>(samples.size()))
                to = onStack;
        }
        if (to < 0)
            continue;
        moves.push_back({static_cast<int>(k), static_cast<double>(to)});
    }
    for (const auto& [receiver, sample] : moves)
        document.storeAutomaticPickAt(r.set, receiver, sample, nullptr);
    return static_cast<int>(moves.size());
}
