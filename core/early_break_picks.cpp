#include "early_break_picks.h"

#include "automatic_picking.h"
#include "branch_reach_picks.h"
#include "noise_statistics.h"
#include "onset_refinement.h"
#include "survey_records.h"
#include "tomodocument.h"

#include <algorithm>
#include <array>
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

// A stacked trace is scaled by its noise over the kStackNoiseLength (25 ms)
// ending kStackNoiseTo (5 ms) before the line it is stacked along.
constexpr double kStackNoiseTo = 0.005, kStackNoiseLength = 0.025;

// Adds to `stack` the samples `s` of `trace` along `line` (s), from `before`
// samples before it on, each less the mean and over the RMS of the trace's
// noise there, and adds to `correlation` the trace's lag-one noise
// correlation over `stackNoise` (s) ending kStackNoiseTo before the line.
// False, leaving both as they were, where the trace runs out there or its
// noise does not vary.
bool addScaledAlongLine(std::vector<double>& stack, double& correlation, const std::vector<double>& s,
                        const Trace& trace, double line, long long before, double dt, double stackNoise)
{
    std::vector<double> part(stack.size());
    for (std::size_t m = 0; m < part.size(); ++m) {
        part[m] = traceValueAt(s, trace, line + (static_cast<double>(m) - static_cast<double>(before)) * dt);
        if (!std::isfinite(part[m]))
            return false;
    }
    const auto noiseEnd = static_cast<std::size_t>(before - std::llround(kStackNoiseTo / dt));
    const auto noiseStart = noiseEnd - static_cast<std::size_t>(std::llround(kStackNoiseLength / dt));
    double mean = 0.0, power = 0.0;
    for (std::size_t m = noiseStart; m < noiseEnd; ++m)
        mean += part[m];
    mean /= static_cast<double>(noiseEnd - noiseStart);
    for (std::size_t m = noiseStart; m < noiseEnd; ++m)
        power += (part[m] - mean) * (part[m] - mean);
    const double rms = std::sqrt(power / static_cast<double>(noiseEnd - noiseStart));
    if (!(rms > 0.0))
        return false;
    for (std::size_t m = 0; m < part.size(); ++m)
        stack[m] += (part[m] - mean) / rms;
    const long long noiseTo = sampleIndexAtTime(trace, line - kStackNoiseTo);
    const long long noiseFrom = noiseTo - std::llround(stackNoise / dt);
    correlation += noiseFrom >= 0 ? noiseCorrelation(s, noiseFrom, noiseTo) : 0.0;
    return true;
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
    // Each trace is scaled by its noise (addScaledAlongLine). The stack is
    // judged against its noise over kStackNoiseLength, or over
    // options.runNoiseSamples samples where those last longer, ending
    // kStackNoiseTo before the line; it spans that noise and twice the
    // search after it.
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
        const double stackNoise = std::max(kStackNoiseLength, options.runNoiseSamples * dt);
        const auto before = static_cast<long long>(std::llround((kStackNoiseTo + stackNoise) / dt)) + 1;
        const auto length = before + static_cast<long long>(std::llround(2.0 * options.runSearch / dt)) + 2;
        std::vector<double> stack(static_cast<std::size_t>(length), 0.0);
        int stacked = 0;
        double ownCorrelation = 0.0;
        for (const std::size_t q : run) {
            const std::vector<double>& s = samplesAt(q);
            const double line = fit.at(r.offsets[q]);
            // Each trace scaled by its own noise, so that none outweighs the
            // others by its noise alone; its own noise correlation over the
            // stack's noise span (see runOwnNoiseCorrelation).
            if (!addScaledAlongLine(stack, ownCorrelation, s, traces[q], line, before, dt, stackNoise))
                continue;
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
            !stackLeftNoiseByLine(stack, dt, before, kStackNoiseTo, stackNoise)) {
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

namespace {

// The walk of pickBeyondByStacks over the sides of the shot (onlySide: -1 or
// 1 for that side alone), with endOnly past each side's last kept pick
// alone. In `endStops` (side -1 first) the first condition that refused the
// trace past the side's end where the walk stopped (Picked: none).
int walkByStacks(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill,
                 const StackReachOptions& options, std::vector<StackReachJudgement>* why, int onlySide, bool endOnly,
                 std::array<StackReachRefusal, 2>* endStops)
{
    const int stacked = options.traces;
    if (stacked < 2 || shot < 0 || static_cast<std::size_t>(shot) >= document.ttArray.size())
        return 0;
    const std::size_t n = shotReceiverCount(document, shot);
    if (n == 0)
        return 0;
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const std::vector<Point2D>& spread = document.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    const std::vector<Trace>& traces = document.traceSets[static_cast<std::size_t>(tt.traceSetID)].traces;
    const double apex = shotArrivalApex(document, shot);
    const double count = static_cast<double>(n);
    const int trailPicks = std::max(3, options.trailPicks);
    const int leastTraces = std::clamp(options.leastTraces, 2, stacked);
    std::vector<std::vector<double>> samplesOf(n);
    const auto samplesAt = [&](std::size_t k) -> const std::vector<double>& {
        if (samplesOf[k].empty())
            samplesOf[k] = pickedSamples(traces[k], useFiltered);
        return samplesOf[k];
    };
    // Each trace is scaled by its noise as a run's stack is
    // (addScaledAlongLine); the stack's noise spans the same, or 50 samples
    // where those last longer (EarlyBreakOptions::runNoiseSamples).
    const auto picksBefore = [](const std::vector<std::pair<double, std::size_t>>& receivers,
                                const std::vector<double>& times, std::size_t i, int most) {
        std::vector<std::pair<double, double>> picks; // nearest first
        for (std::size_t j = i; j-- > 0 && static_cast<int>(picks.size()) < most;)
            if (times[j] > 0.0)
                picks.push_back({receivers[j].first, times[j]});
        return picks;
    };
    std::vector<std::pair<int, long long>> found; // receiver, sample
    for (int side : {-1, 1}) {
        if (onlySide != 0 && side != onlySide)
            continue;
        SidePicks sidePicks = picksOfSide(spread, traces, tt.ttMisurati, n, apex, side);
        const std::vector<std::pair<double, std::size_t>>& receivers = sidePicks.receivers;
        std::vector<double>& times = sidePicks.times;
        const std::vector<char>& kept = sidePicks.kept;
        const std::size_t m = receivers.size();
        // The walk's picks in long gaps that only chordWhereFlat or
        // confirmsInLongGaps let it make (see endTrailWithoutGapRulePicks).
        std::vector<char> byGapRules(m, 0);
        bool anyByGapRules = false;
        // Kept picks past which the walk went on from a last pick that leads
        // them (lastEarlierPastLatePick), left out of the trail past the end.
        std::vector<char> setAside(m, 0);
        bool anySetAside = false;
        for (std::size_t i = 1; i < m; ++i) {
            // Only from the pick just before: the walk goes on from its own
            // picks and stops at the first trace it refuses.
            if (times[i] > 0.0 || !(times[i - 1] > 0.0))
                continue;
            // Past the side's last kept pick, or in a gap the fill leaves.
            long long keptAfter = -1, keptBefore = -1;
            for (std::size_t j = i + 1; j < m && keptAfter < 0; ++j)
                if (kept[j])
                    keptAfter = static_cast<long long>(j);
            for (std::size_t j = i; j-- > 0 && keptBefore < 0;)
                if (kept[j])
                    keptBefore = static_cast<long long>(j);
            if (keptBefore < 0 || (endOnly && keptAfter >= 0))
                continue;
            const std::size_t k = receivers[i].second;
            StackReachJudgement judged;
            judged.receiver = static_cast<int>(k);
            judged.inGap = keptAfter >= 0;
            const auto refuse = [&](StackReachRefusal reason, bool soft) {
                if (judged.reason == StackReachRefusal::Picked) {
                    judged.reason = reason;
                    if (endStops && keptAfter < 0)
                        (*endStops)[side > 0 ? 1 : 0] = reason;
                }
                if (why && !soft)
                    why->push_back(judged);
                return !(why && soft);
            };
            const bool shortGap = keptAfter >= 0 && keptAfter - keptBefore - 1 <= fill.longestGap;
            if (shortGap && !options.inShortGaps) {
                if (why) {
                    judged.reason = StackReachRefusal::ShortGap;
                    why->push_back(judged);
                }
                continue;
            }
            // Past the side's end, the trail without the picks only the
            // long-gap rules made (endTrailWithoutGapRulePicks).
            std::vector<double> trailTimesWithout;
            if (keptAfter < 0 && ((anyByGapRules && options.endTrailWithoutGapRulePicks) || anySetAside)) {
                trailTimesWithout = times;
                for (std::size_t j = 0; j < m; ++j)
                    if ((byGapRules[j] && options.endTrailWithoutGapRulePicks) || setAside[j])
                        trailTimesWithout[j] = 0.0;
            }
            const std::vector<double>* trailOf = trailTimesWithout.empty() ? &times : &trailTimesWithout;
            std::vector<std::pair<double, double>> trail = picksBefore(receivers, *trailOf, i, trailPicks);
            if (static_cast<int>(trail.size()) < trailPicks && refuse(StackReachRefusal::TrailShort, false))
                continue;
            const double dt = traces[k].sampleInterval;
            const double agreement = pickAgreementFloor(dt);
            const double x1 = trail.front().first, t1 = trail.front().second;
            // A last pick earlier than the one before it is the noise before
            // its break more often than a bend by statics; past the side's
            // end, where it leads none of the picks beyond that one, that one
            // is off instead and is left out (lastEarlierPastLatePick).
            if (t1 < trail[1].second - options.lastEarlierMost * agreement) {
                bool pastLate = false;
                if (options.lastEarlierPastLatePick && keptAfter < 0) {
                    // The last pick, the one before it and the trailPicks
                    // beyond that one.
                    const std::vector<std::pair<double, double>> wider =
                        picksBefore(receivers, *trailOf, i, trailPicks + 2);
                    pastLate = static_cast<int>(wider.size()) == trailPicks + 2;
                    // Those beyond record one arrival: they rise on a line
                    // no faster than through the fastest ground, each
                    // within the agreement of two picks of it.
                    const std::vector<std::pair<double, double>> beyond(
                        wider.begin() + std::min<std::size_t>(2, wider.size()), wider.end());
                    const TrailLine farther = lineThrough(beyond);
                    pastLate = pastLate && farther.valid && farther.slope > 1.0 / options.fastestGround;
                    for (const auto& [x, t] : beyond)
                        if (!(std::fabs(t - farther.at(x)) <= agreement) ||
                            t1 < t - options.lastEarlierMost * agreement)
                            pastLate = false;
                    // The pick before the last, in the trail's order.
                    std::size_t late = i;
                    for (int seen = 0; pastLate && late-- > 0;)
                        if ((*trailOf)[late] > 0.0 && ++seen == 2)
                            break;
                    if (pastLate && late < i) {
                        setAside[late] = 1;
                        anySetAside = true;
                        if (trailTimesWithout.empty())
                            trailTimesWithout = times;
                        trailTimesWithout[late] = 0.0;
                        trailOf = &trailTimesWithout;
                        trail = std::vector<std::pair<double, double>>(wider.begin(), wider.end() - 1);
                        trail.erase(trail.begin() + 1);
                    } else {
                        pastLate = false;
                    }
                }
                if (!pastLate && refuse(StackReachRefusal::LastEarlier, true))
                    continue;
            }
            bool lateStart = false;
            if (options.lastLaterMost > 0.0) {
                // The line through the three picks before the last.
                const std::vector<std::pair<double, double>> wider = picksBefore(receivers, *trailOf, i, trailPicks + 1);
                const TrailLine before =
                    lineThrough(std::vector<std::pair<double, double>>(wider.begin() + 1, wider.end()));
                // Those three picks' own scatter makes their line as
                // uncertain as the margin the slowest candidate is given.
                const double allowed = options.lastLaterBySpread
                                           ? std::max(agreement, fill.windowSpreads * before.spread)
                                           : agreement;
                if (before.valid && t1 > before.at(x1) + options.lastLaterMost * allowed) {
                    // Past the side's end it may still start the walk where
                    // the line through the three picks before those three
                    // does not put it late (see lastLaterByFarTrail).
                    const std::vector<std::pair<double, double>> widest =
                        picksBefore(receivers, *trailOf, i, 2 * trailPicks + 1);
                    if (options.lastLaterByFarTrail && keptAfter < 0 && options.farStackConfirms &&
                        static_cast<int>(widest.size()) == 2 * trailPicks + 1) {
                        const TrailLine farther = lineThrough(
                            std::vector<std::pair<double, double>>(widest.begin() + trailPicks + 1, widest.end()));
                        lateStart = farther.valid && !(t1 > farther.at(x1) + options.lastLaterMost * agreement);
                    }
                    if (!lateStart && refuse(StackReachRefusal::LastLater, true))
                        continue;
                }
            }
            TrailLine line = lineThrough(trail);
            if (!(line.valid && line.slope > 0.0))
                line = options.trailPicksWhereFalling > 0
                           ? lineThrough(picksBefore(receivers, *trailOf, i, options.trailPicksWhereFalling))
                           : TrailLine{};
            // In a long gap whose trail does not rise, the chord to the kept
            // pick after the gap stands for the trail's line (chordWhereFlat):
            // the trace is then judged as in a short gap, between the bounds
            // the two picks give.
            bool flatInGap = false;
            if ((!line.valid || !(line.slope > 0.0)) && options.chordWhereFlat && keptAfter >= 0 && !shortGap) {
                const auto after = static_cast<std::size_t>(keptAfter);
                const double x2 = receivers[after].first;
                if (x2 > x1 && times[after] > t1) {
                    line = TrailLine{};
                    line.slope = (times[after] - t1) / (x2 - x1);
                    line.start = t1 - line.slope * x1;
                    line.valid = true;
                    flatInGap = true;
                }
            }
            // Past the side's end, a trail that does not rise stands for a
            // flat line through its mean time (flatTrailPastEnd).
            bool flatPastEnd = false;
            if (options.flatTrailPastEnd && keptAfter < 0 && (!line.valid || !(line.slope > 0.0))) {
                const TrailLine own = lineThrough(trail);
                if (own.valid) {
                    double sum = 0.0;
                    for (const auto& pick : trail)
                        sum += pick.second;
                    line = TrailLine{};
                    line.start = sum / static_cast<double>(trail.size());
                    line.spread = own.spread;
                    line.valid = true;
                    flatPastEnd = true;
                }
            }
            const bool bounded = shortGap || flatInGap;
            if ((!line.valid || !(line.slope > 0.0 || flatPastEnd)) && refuse(StackReachRefusal::NotRising, false))
                continue;
            // The trace and those after it, of one sampling; in a short gap
            // only the gap's own traces: a picked trace's break stands out
            // on its own and would make the stack break whatever the trace
            // between shows, a dead channel's noise too.
            std::vector<std::size_t> stack;
            const std::size_t stackEnd = bounded ? static_cast<std::size_t>(keptAfter) : m;
            for (std::size_t j = i; j < stackEnd && static_cast<int>(stack.size()) < stacked; ++j)
                if (sameSampleInterval(traces[receivers[j].second].sampleInterval, dt))
                    stack.push_back(j);
            if (static_cast<int>(stack.size()) < leastTraces && refuse(StackReachRefusal::StackSmall, false))
                continue;
            const double xFar = receivers[stack.back()].first;
            if (!(xFar > x1) && refuse(StackReachRefusal::StackSmall, false))
                continue;
            const double margin = std::max(agreement, fill.windowSpreads * line.spread);
            const double slowest = (line.at(xFar) + margin - t1) / (xFar - x1);
            double fastest = 1.0 / options.fastestGround;
            double chord = 0.0;
            bool chordBounds = false;
            if (bounded) {
                // Between two picks a first-arrival curve, flattening with
                // offset, lies above their chord: no candidate line passes
                // the pick after the gap earlier than its agreement, and
                // the pick found may not lie earlier than the chord by
                // more, nor lead the pick before it by more than a last
                // pick may. Two bounds that fall across the gap by more
                // than that disagree: one of them is off, and neither
                // bounds the line.
                const auto after = static_cast<std::size_t>(keptAfter);
                const double x2 = receivers[after].first;
                if (times[after] < t1 - options.lastEarlierMost * agreement && refuse(StackReachRefusal::GapFalls, false))
                    continue;
                if (x2 > x1) {
                    chordBounds = true;
                    chord = (times[after] - t1) / (x2 - x1);
                    fastest = std::max(fastest, chord - agreement / (x2 - x1));
                }
            }
            if (!(slowest > fastest) && refuse(StackReachRefusal::SlowestNotSlower, false))
                continue;
            // No stacked trace's window may meet the sound line or times
            // slower than any first arrival.
            const double search = std::max(2.0 * agreement, options.search);
            bool clear = true;
            for (const std::size_t j : stack) {
                const std::size_t q = receivers[j].second;
                const double distance = std::fabs(spread[q].x - tt.shotPos2d.x);
                const double x = receivers[j].first;
                const double lower = t1 + fastest * (x - x1) - agreement;
                const double upper = t1 + slowest * (x - x1) + search;
                if ((upper > distance / fill.soundFastest && lower < distance / fill.soundSlowest) ||
                    lower > distance / fill.slowestArrival)
                    clear = false;
            }
            judged.lo = t1 + fastest * (receivers[i].first - x1) - agreement;
            judged.hi = t1 + slowest * (receivers[i].first - x1) + search;
            if (!clear && refuse(StackReachRefusal::SoundLine, true))
                continue;
            // The candidates, a sample apart at the farthest stacked trace.
            const double step = dt / (xFar - x1);
            const int candidates = static_cast<int>(std::floor((slowest - fastest) / step)) + 1;
            const double stackNoise = std::max(kStackNoiseLength, EarlyBreakOptions{}.runNoiseSamples * dt);
            const long long lead = samplesSpanning(agreement, dt);
            const auto before = static_cast<long long>(std::llround((kStackNoiseTo + stackNoise) / dt)) + lead + 2;
            const long long length = before + 2 * samplesSpanning(search, dt) + 2;
            // The sample at which the stack of the receivers `stacking` along
            // the candidate of this slowness breaks, counted from the line
            // (noBreak: none), the chance of the test shared among `share`
            // traces.
            constexpr long long noBreak = std::numeric_limits<long long>::min();
            const auto stackBreaks = [&](const std::vector<std::size_t>& stacking, double slowness, double share,
                                         bool* left = nullptr) {
                std::vector<double> sum(static_cast<std::size_t>(length), 0.0);
                double correlation = 0.0;
                for (const std::size_t j : stacking) {
                    const std::size_t q = receivers[j].second;
                    const double at = t1 + slowness * (receivers[j].first - x1);
                    if (!addScaledAlongLine(sum, correlation, samplesAt(q), traces[q], at, before, dt, stackNoise))
                        return noBreak;
                }
                const long long breaks = traceBreakAfter(sum, dt, before - lead, search, share, stackNoise,
                                                         correlation / static_cast<double>(stacking.size()));
                if (left)
                    *left = stackLeftNoiseByLine(sum, dt, before, kStackNoiseTo, stackNoise);
                return breaks >= 0 ? breaks - before : noBreak;
            };
            std::vector<double> atTrace; // the trace's time by each candidate whose stack breaks
            // (from a late last pick only the confirmed candidates count: below)
            for (int c = 0; c < candidates && !lateStart; ++c) {
                const double slowness = fastest + step * c;
                // The chance shared among the record's traces: neighbouring
                // candidates differ by a sample at one trace of the stack, so
                // their stacks are nearly one test.
                const long long breaks = stackBreaks(stack, slowness, count);
                if (breaks != noBreak)
                    atTrace.push_back(t1 + slowness * (receivers[i].first - x1) + static_cast<double>(breaks) * dt);
            }
            // Past the side's end, the candidates that the stack of the traces
            // after the stack confirms: two stacks of traces with noises of
            // their own, each breaking at the chance of one test over its
            // window, at the same lag after the line (within the agreement of
            // two picks). Both at once happen in noise alone at most one in
            // 10^4 over a window (kLeaveFalseAlarm squared), no more than one
            // stack at the chance shared among a hundred traces, more than a
            // record holds; each stack asks a break far less out of its noise,
            // as the test's power ratio has few degrees of freedom where the
            // noise is slow. The same lag also holds the candidate to the
            // breaks' slowness over twice the stack's length. Sorted.
            const auto confirmed = [&](bool late) {
                std::vector<double> at;
                std::vector<std::size_t> far;
                // In a long gap only the gap's own traces (confirmsInLongGaps):
                // the kept pick after it breaks on its own.
                const std::size_t farEnd = keptAfter >= 0 ? static_cast<std::size_t>(keptAfter) : m;
                for (std::size_t j = stack.back() + 1; j < farEnd && far.size() < stack.size(); ++j)
                    if (sameSampleInterval(traces[receivers[j].second].sampleInterval, dt))
                        far.push_back(j);
                const long long agreeing = samplesSpanning(agreement, dt);
                if (static_cast<int>(far.size()) >= leastTraces && static_cast<int>(stack.size()) == stacked)
                    for (int c = 0; c < candidates; ++c) {
                        const double slowness = fastest + step * c;
                        // From a late last pick, only along lines both
                        // stacks are still in their noise by (see
                        // lastLaterByFarTrail).
                        bool nearLeft = false, farLeft = false;
                        const long long near = stackBreaks(stack, slowness, 1.0, late ? &nearLeft : nullptr);
                        if (near == noBreak || nearLeft)
                            continue;
                        const long long beyond = stackBreaks(far, slowness, 1.0, late ? &farLeft : nullptr);
                        if (farLeft)
                            continue;
                        if (beyond != noBreak && std::llabs(beyond - near) <= agreeing)
                            at.push_back(t1 + slowness * (receivers[i].first - x1) + static_cast<double>(near) * dt);
                    }
                std::sort(at.begin(), at.end());
                return at;
            };
            // Those stand for the trace where no stack breaks at the record's
            // chance.
            const bool confirms =
                (keptAfter < 0 || (options.confirmsInLongGaps && !shortGap)) && options.farStackConfirms;
            const bool atRecordChance = !atTrace.empty();
            bool byConfirmation = lateStart || (!atRecordChance && confirms);
            // From a late last pick, those alone.
            if (lateStart)
                atTrace = confirmed(true);
            else if (!atRecordChance && confirms)
                atTrace = confirmed(false);
            if (atTrace.empty() && refuse(StackReachRefusal::NoBreak, false))
                continue;
            // The middle half of the candidates that break must agree.
            std::sort(atTrace.begin(), atTrace.end());
            // Where they disagree, the candidates the stack of the traces after
            // confirms (as above) are those whose slowness fits the breaks over
            // twice the stack's length: they stand for the trace where any.
            if (confirms && atRecordChance && !lateStart && options.farStackSettles &&
                atTrace[atTrace.size() * 3 / 4] - atTrace[atTrace.size() / 4] > agreement) {
                std::vector<double> settled = confirmed(false);
                if (!settled.empty()) {
                    atTrace = std::move(settled);
                    byConfirmation = true;
                }
            }
            const double target = atTrace[atTrace.size() / 2];
            judged.target = target;
            // Within half a first break's period they place the trace on one
            // swing of one arrival (middleWithinHalfPeriod).
            const double middleMost = options.middleWithinHalfPeriod ? std::max(agreement, fill.windowMost) : agreement;
            if (atTrace[atTrace.size() * 3 / 4] - atTrace[atTrace.size() / 4] > middleMost &&
                refuse(StackReachRefusal::MiddleApart, true))
                continue;
            if (keptAfter >= 0 && target > times[static_cast<std::size_t>(keptAfter)] + agreement &&
                refuse(StackReachRefusal::LaterThanAfter, true))
                continue;
            // The trace itself: in its noise up to the window, and breaking in it.
            const Trace& trace = traces[k];
            const std::vector<double>& samples = samplesAt(k);
            const long long from = sampleIndexAtTime(trace, target - options.ownWindow);
            const long long afterShot = static_cast<long long>(firstSampleAfterShot(trace, samples.size()));
            if ((from <= afterShot || from + 1 >= static_cast<long long>(samples.size())) &&
                refuse(StackReachRefusal::NoiseBefore, false))
                continue;
            // With noiseFromEarliestArrival, from the earliest time an arrival
            // can reach the trace, and past the side's end judged by the noise
            // of the whole stretch where the quiet stretch's level is passed
            // only before that stretch (see there).
            const long long quiet = samplesSpanning(kQuietSpan, dt);
            const long long quietStart =
                options.noiseFromEarliestArrival && fill.quietFromFastest > 0.0
                    ? afterShot + samplesSpanning(std::fabs(spread[k].x - tt.shotPos2d.x) / fill.quietFromFastest, dt)
                    : afterShot;
            const bool quietThroughout = noiseLevelBefore(samples, quietStart, from, quiet, fill.departureRms) > 0.0;
            const bool onWholeStretch =
                !quietThroughout && options.noiseFromEarliestArrival && keptAfter < 0 &&
                noiseLevelBefore(samples, from - quiet, from, quiet, fill.departureRms) > 0.0 &&
                noiseLevelOverLongStretch(samples, quietStart, from, quiet, fill.departureRms) > 0.0;
            if (!quietThroughout && !onWholeStretch && refuse(StackReachRefusal::NoiseBefore, true))
                continue;
            long long to = traceBreakAfter(samples, dt, from, 2.0 * options.ownWindow, 1.0);
            // In a short gap the trace must show its own break: between
            // two picks the fills refused it for want of one.
            if (to < 0 && options.toStackBreak && !bounded)
                to = sampleIndexAtTime(trace, target);
            if ((to < 0 || to >= static_cast<long long>(samples.size())) && refuse(StackReachRefusal::NoOwnBreak, false))
                continue;
            judged.target = traceTimeOfSample(trace, static_cast<double>(to));
            // Ahead of the pick before by more than a last pick may lead the one
            // before it: first arrivals only come later with offset.
            const bool aheadOfLast = judged.target < t1 - options.lastEarlierMost * agreement;
            if (chordBounds && (judged.target < t1 + chord * (receivers[i].first - x1) - agreement || aheadOfLast) &&
                refuse(StackReachRefusal::BelowChord, true))
                continue;
            // Nor later than the pick after the gap by more than the
            // agreement: first arrivals only come later with offset, and a
            // trace whose break the stack places in time may still show its
            // own later, where the arrival after its weak first break grows.
            if (bounded && options.ownBreakNotAfterGap &&
                judged.target > times[static_cast<std::size_t>(keptAfter)] + agreement &&
                refuse(StackReachRefusal::OwnLaterThanAfter, true))
                continue;
            if (byConfirmation && options.confirmedNotEarlier && aheadOfLast &&
                refuse(StackReachRefusal::ConfirmedEarlier, true))
                continue;
            // A trace let through on the whole stretch's noise is held to the
            // same bound: first arrivals only come later with offset, and a
            // break found that far ahead of the pick before is more likely
            // the noise the weaker test let through.
            if (onWholeStretch && aheadOfLast && refuse(StackReachRefusal::NoiseBefore, true))
                continue;
            // So is a trace walked to along a trail that does not rise: such a
            // trail is at times early together on the noise before weak
            // breaks, and a break found ahead of its last pick more so.
            if (flatPastEnd && aheadOfLast && refuse(StackReachRefusal::NotRising, true))
                continue;
            if (why)
                why->push_back(judged);
            if (judged.reason != StackReachRefusal::Picked)
                continue;
            times[i] = traceTimeOfSample(trace, static_cast<double>(to));
            found.push_back({static_cast<int>(k), to});
            // A pick the walk went on to from such a pick in the gap only
            // those rules let it reach as well.
            if (keptAfter >= 0 && !shortGap && (flatInGap || byConfirmation || byGapRules[i - 1])) {
                byGapRules[i] = 1;
                anyByGapRules = true;
            }
        }
        // Where the walk stopped in a long gap after picks only those rules
        // let it make, leaving a stretch the fill bridges, and the kept pick
        // after the gap lies earlier than the last of those picks by more
        // than a last pick may lead the one before, they are withdrawn
        // (gapRulesLeaveNoFallingStretch).
        if (!anyByGapRules || !options.gapRulesLeaveNoFallingStretch)
            continue;
        for (std::size_t e = 0; e + 1 < m; ++e) {
            if (!byGapRules[e] || byGapRules[e + 1] || times[e + 1] > 0.0)
                continue;
            std::size_t after = e + 1;
            while (after < m && !kept[after])
                ++after;
            const double agreement = pickAgreementFloor(traces[receivers[e].second].sampleInterval);
            const std::size_t left = after - e - 1;
            if (after >= m || static_cast<int>(left) > fill.longestGap ||
                !(times[after] < times[e] - options.lastEarlierMost * agreement))
                continue;
            for (std::size_t j = e + 1; j-- > 0 && byGapRules[j];) {
                const int receiver = static_cast<int>(receivers[j].second);
                found.erase(std::remove_if(found.begin(), found.end(),
                                           [&](const std::pair<int, long long>& f) { return f.first == receiver; }),
                            found.end());
            }
        }
    }
    return storeFoundPicks(document, tt.traceSetID, found);
}

} // namespace

int pickBeyondByStacks(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill,
                       const StackReachOptions& options, std::vector<StackReachJudgement>* why)
{
    std::array<StackReachRefusal, 2> endStops{StackReachRefusal::Picked, StackReachRefusal::Picked};
    int picked = walkByStacks(document, shot, useFiltered, fill, options, why, 0, false, &endStops);
    // Past a side's end where no stack broke, the walk goes on once more with
    // the wider stack (widerStackWhereNoBreak).
    if (options.widerStackWhereNoBreak > options.traces) {
        StackReachOptions wider = options;
        wider.traces = options.widerStackWhereNoBreak;
        for (int side : {-1, 1})
            if (endStops[side > 0 ? 1 : 0] == StackReachRefusal::NoBreak)
                picked += walkByStacks(document, shot, useFiltered, fill, wider, why, side, true, nullptr);
    }
    return picked;
}
