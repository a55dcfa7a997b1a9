#include "correlation_reach_picks.h"

#include "automatic_picking.h"
#include "noise_statistics.h"
#include "onset_refinement.h"
#include "pick_quality.h"
#include "survey_records.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

const char* correlationVerdictName(CorrelationVerdict verdict)
{
    switch (verdict) {
    case CorrelationVerdict::Picked: return "picked";
    case CorrelationVerdict::Scattered: return "scattered";
    case CorrelationVerdict::NoWindow: return "no window";
    case CorrelationVerdict::SoundLine: return "sound line";
    case CorrelationVerdict::GroundRoll: return "ground roll";
    case CorrelationVerdict::Unalike: return "unalike";
    case CorrelationVerdict::NoTemplate: return "no template";
    case CorrelationVerdict::NoRoomForNoise: return "no room for noise";
    case CorrelationVerdict::PeakOffWindow: return "peak off window";
    case CorrelationVerdict::BelowNoise: return "below noise";
    case CorrelationVerdict::LeftNoiseEarlier: return "left noise earlier";
    case CorrelationVerdict::LagsDisagree: return "lags disagree";
    }
    return "?";
}

namespace {

// The error of `line` (fitted through `picks`) at offset x: its scatter
// times the square root of 1/n + (x - mean)^2 / Sxx, how far the line
// itself may lie off the curve there from its picks' scatter alone.
double predictionError(const std::vector<std::pair<double, double>>& picks, const TrailLine& line, double x)
{
    const double n = static_cast<double>(picks.size());
    double meanX = 0.0;
    for (const auto& point : picks)
        meanX += point.first / n;
    double xx = 0.0;
    for (const auto& point : picks)
        xx += (point.first - meanX) * (point.first - meanX);
    return line.spread * std::sqrt(1.0 / n + (x - meanX) * (x - meanX) / xx);
}

// The wavelet a trace is compared with: zero mean and unit norm, `lead`
// samples of it before the pick.
struct Wavelet {
    std::vector<double> shape;
    long long lead = 0;
    double period = 0.0;
};

// Correlation of the wavelet with samples[start, start + its length), the
// samples' mean taken off; NaN where that runs off the trace or does not vary.
double correlationAt(const Wavelet& w, const std::vector<double>& samples, long long start)
{
    const long long length = static_cast<long long>(w.shape.size());
    if (start < 0 || start + length > static_cast<long long>(samples.size()))
        return std::numeric_limits<double>::quiet_NaN();
    double mean = 0.0;
    for (long long r = 0; r < length; ++r)
        mean += samples[static_cast<std::size_t>(start + r)];
    mean /= static_cast<double>(length);
    double product = 0.0, power = 0.0;
    for (long long r = 0; r < length; ++r) {
        const double y = samples[static_cast<std::size_t>(start + r)] - mean;
        product += w.shape[static_cast<std::size_t>(r)] * y;
        power += y * y;
    }
    return power > 0.0 && std::isfinite(power) ? product / std::sqrt(power) : std::numeric_limits<double>::quiet_NaN();
}

// The period of the first break picked at sample `pick`: twice the span of
// its largest swing within half the longest period of a first break
// (kLeaveLongestPeriod) after the pick, between the zero crossings on either
// side of it; 0 where the trace runs out or is flat there.
double firstBreakPeriod(const std::vector<double>& samples, long long pick, double dt)
{
    const long long size = static_cast<long long>(samples.size());
    const long long reach = pick + samplesSpanning(kLeaveLongestPeriod / 2.0, dt);
    if (pick < 1 || reach >= size)
        return 0.0;
    long long crest = pick;
    for (long long s = pick; s < reach; ++s)
        if (std::fabs(samples[static_cast<std::size_t>(s)]) > std::fabs(samples[static_cast<std::size_t>(crest)]))
            crest = s;
    const double sign = samples[static_cast<std::size_t>(crest)];
    if (!(std::fabs(sign) > 0.0))
        return 0.0;
    long long from = crest, to = crest;
    while (from > 0 && samples[static_cast<std::size_t>(from - 1)] * sign > 0.0)
        --from;
    while (to + 1 < size && samples[static_cast<std::size_t>(to + 1)] * sign > 0.0)
        ++to;
    const double period = 2.0 * static_cast<double>(to - from + 1) * dt;
    return std::clamp(period, std::max(kLeaveShortestPeriod, 4.0 * dt), kLeaveLongestPeriod);
}

// The stack of the wavelets of traces picked at `picks` (sample indices),
// the nearest first, each over the agreement of two picks before its pick
// and `periods` of the first breaks' `period` (s) after it, weighed alike (by
// its own RMS there) and turned to the polarity of the nearest; no shape
// where there is no period or a part runs off its trace.
Wavelet stackedWavelet(const std::vector<std::vector<double>>& traces, const std::vector<long long>& picks, double dt,
                       double period, double periods)
{
    Wavelet w;
    if (traces.empty() || !(period > 0.0))
        return w;
    w.period = period;
    w.lead = samplesSpanning(pickAgreementFloor(dt), dt);
    const long long length = w.lead + std::max(2LL, samplesSpanning(periods * w.period, dt));
    std::vector<double> stack(static_cast<std::size_t>(length), 0.0);
    const std::vector<double>* nearest = &traces.front();
    for (std::size_t j = 0; j < traces.size(); ++j) {
        const std::vector<double>& x = traces[j];
        const long long start = picks[j] - w.lead;
        if (start < 0 || start + length > static_cast<long long>(x.size()))
            return {};
        double power = 0.0, agreement = 0.0;
        for (long long r = 0; r < length; ++r) {
            const double v = x[static_cast<std::size_t>(start + r)];
            power += v * v;
            agreement += v * (*nearest)[static_cast<std::size_t>(picks.front() - w.lead + r)];
        }
        if (!(power > 0.0) || !std::isfinite(power))
            return {};
        const double weight = (agreement < 0.0 ? -1.0 : 1.0) / std::sqrt(power);
        for (long long r = 0; r < length; ++r)
            stack[static_cast<std::size_t>(r)] += weight * x[static_cast<std::size_t>(start + r)];
    }
    double mean = 0.0;
    for (double v : stack)
        mean += v / static_cast<double>(length);
    double norm = 0.0;
    for (double& v : stack) {
        v -= mean;
        norm += v * v;
    }
    if (!(norm > 0.0))
        return {};
    for (double& v : stack)
        v /= std::sqrt(norm);
    w.shape = std::move(stack);
    return w;
}

// Where a template's best lag falls and whether it stands out of the
// trace's noise.
struct LagSearch {
    CorrelationVerdict verdict = CorrelationVerdict::Picked;
    double lower = 0.0, upper = 0.0; // the window (s) after the half period's cap
    double best = 0.0, noiseBest = 0.0;
    long long at = -1;
    bool reversed = false; // found with the trace's polarity turned (reversedChannels)
};

// The best lag of the wavelet on the trace within half its period of
// `centre` (s), which must lie inside [lower, upper] capped to that half
// period, beyond what the trace's noise reaches with the template
// (correlationBeyondNoise over the lags of the window, and the largest over
// as many lags on the noise just before it); no window on the sound line or
// later than the slowest arrival at `distance` from the shot.
LagSearch searchLag(const Trace& trace, const std::vector<double>& samples, const Wavelet& wavelet, double centre,
                    double lower, double upper, double distance, const GapFillOptions& fill, bool mayBeReversed = false)
{
    LagSearch out;
    const double dt = trace.sampleInterval;
    lower = std::max(lower, centre - 0.5 * wavelet.period);
    upper = std::min(upper, centre + 0.5 * wavelet.period);
    out.lower = lower;
    out.upper = upper;
    if (upper > distance / fill.soundFastest && lower < distance / fill.soundSlowest) {
        out.verdict = CorrelationVerdict::SoundLine;
        return out;
    }
    if (lower > distance / fill.slowestArrival) {
        out.verdict = CorrelationVerdict::GroundRoll;
        return out;
    }
    const long long first = sampleIndexAtTime(trace, std::max(lower, dt));
    const long long last = sampleIndexAtTime(trace, upper);
    const long long afterShot = static_cast<long long>(firstSampleAfterShot(trace, samples.size()));
    if (!(upper > lower) || first < afterShot || last < first) {
        out.verdict = CorrelationVerdict::NoWindow;
        return out;
    }
    // The best lag within half a period of the branch's time, where the
    // first break's wavelet has its one peak of correlation: it must lie
    // inside the window, else the trace's first break is not where the
    // branch leads (the picks the template comes from are off their first
    // breaks, and the trace would inherit their error).
    long long best = -1, least = -1;
    double bestValue = -1.0, leastValue = 1.0;
    const long long spanFirst = std::min(first, sampleIndexAtTime(trace, centre - 0.5 * wavelet.period));
    const long long spanLast = std::max(last, sampleIndexAtTime(trace, centre + 0.5 * wavelet.period));
    for (long long s = std::max(afterShot, spanFirst - 1); s <= spanLast + 1; ++s) {
        const double c = correlationAt(wavelet, samples, s - wavelet.lead);
        if (std::isfinite(c) && c > bestValue) {
            bestValue = c;
            best = s;
        }
        if (std::isfinite(c) && c < leastValue) {
            leastValue = c;
            least = s;
        }
    }
    if (best < 0) {
        out.verdict = CorrelationVerdict::NoWindow;
        return out;
    }
    out.best = bestValue;
    out.at = best;
    double sign = 1.0;
    if (best < first || best > last) {
        out.verdict = CorrelationVerdict::PeakOffWindow;
        // A channel wired with its polarity reversed records the wavelet
        // turned over: its correlation is most negative where its first
        // break lies, and positive only half a period to either side. Taken
        // so only where that trough lies inside the window and stands deeper
        // than every positive peak within half a period of it on either
        // side: a trace of the template's own polarity whose first break
        // lies half a period off the line peaks higher there than its trough
        // at the line reaches.
        if (!mayBeReversed || least < first || least > last)
            return out;
        const long long half = samplesSpanning(0.5 * wavelet.period, dt);
        for (long long s = std::max(afterShot, least - half - 1); s <= least + half + 1; ++s) {
            const double c = correlationAt(wavelet, samples, s - wavelet.lead);
            if (std::isfinite(c) && !(c < -leastValue))
                return out;
        }
        sign = -1.0;
        best = least;
        bestValue = -leastValue;
        out.reversed = true;
        out.best = bestValue;
        out.at = best;
        out.verdict = CorrelationVerdict::Picked;
    }
    // What the same template reaches over as many lags on the noise just
    // before the window, where no lag takes in a sample the first break may
    // have reached.
    const long long tries = last - first + 1;
    const long long after = static_cast<long long>(wavelet.shape.size()) - wavelet.lead;
    const long long noiseFrom = first - after - tries;
    if (noiseFrom - wavelet.lead < afterShot) {
        out.verdict = CorrelationVerdict::NoRoomForNoise;
        return out;
    }
    double noiseBest = -1.0;
    for (long long s = noiseFrom; s < noiseFrom + tries; ++s) {
        const double c = sign * correlationAt(wavelet, samples, s - wavelet.lead);
        if (std::isfinite(c))
            noiseBest = std::max(noiseBest, c);
    }
    out.noiseBest = noiseBest;
    const double colour = noiseCorrelation(samples, noiseFrom - wavelet.lead, first);
    // Where both polarities were searched, the chance of noise alone is
    // shared among twice the lags.
    const double searched = static_cast<double>(tries) * (out.reversed ? 2.0 : 1.0);
    if (!(bestValue > noiseBest) ||
        !correlationBeyondNoise(bestValue, independentSamples(wavelet.shape, colour), searched, 0.0)) {
        out.verdict = CorrelationVerdict::BelowNoise;
        return out;
    }
    out.at = best;
    return out;
}

// Whether the lag search refused a trace (rather than the picks before it
// giving no line or template to search with).
bool lagSearchRefused(CorrelationVerdict verdict)
{
    return verdict == CorrelationVerdict::PeakOffWindow || verdict == CorrelationVerdict::BelowNoise ||
           verdict == CorrelationVerdict::NoRoomForNoise || verdict == CorrelationVerdict::NoWindow;
}

// The window and the correlations a search found, noted in the judgement.
void noteSearch(CorrelationJudgement& j, const LagSearch& found)
{
    j.lower = found.lower;
    j.upper = found.upper;
    j.best = found.best;
    j.noiseBest = found.noiseBest;
}

} // namespace

CorrelationJudgement judgeWaveletNear(const TomoDocument& document, int shot, int receiver, double time,
                                      const std::vector<std::pair<int, double>>& templatePicks, double halfWindow,
                                      bool useFiltered, const GapFillOptions& fill, const CorrelationReachOptions& options)
{
    CorrelationJudgement j;
    j.receiver = receiver;
    j.verdict = CorrelationVerdict::NoTemplate;
    if (receiver < 0 || static_cast<std::size_t>(receiver) >= shotReceiverCount(document, shot))
        return j;
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const TraceSet& set = document.traceSets[static_cast<std::size_t>(tt.traceSetID)];
    const std::vector<Point2D>& spread = document.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    const Trace& trace = set.traces[static_cast<std::size_t>(receiver)];
    const double dt = trace.sampleInterval;
    std::vector<std::vector<double>> theirs;
    std::vector<long long> theirPicks;
    std::vector<double> periods;
    const std::size_t stacked = static_cast<std::size_t>(std::max(1, options.templatePicks));
    for (const auto& [r, t] : templatePicks) {
        if (theirs.size() >= stacked)
            break;
        if (r < 0 || static_cast<std::size_t>(r) >= set.traces.size() || !(t > 0.0))
            continue;
        const Trace& other = set.traces[static_cast<std::size_t>(r)];
        if (!sameSampleInterval(other.sampleInterval, dt))
            continue;
        theirs.push_back(pickedSamples(other, useFiltered));
        theirPicks.push_back(sampleIndexAtTime(other, t));
        const double p = firstBreakPeriod(theirs.back(), theirPicks.back(), dt);
        if (p > 0.0)
            periods.push_back(p);
    }
    std::sort(periods.begin(), periods.end());
    const Wavelet wavelet = stackedWavelet(theirs, theirPicks, dt, periods.empty() ? 0.0 : periods[periods.size() / 2],
                                           options.templatePeriods);
    if (wavelet.shape.empty())
        return j;
    const double distance = std::fabs(spread[static_cast<std::size_t>(receiver)].x - tt.shotPos2d.x);
    const LagSearch found = searchLag(trace, pickedSamples(trace, useFiltered), wavelet, time, time - halfWindow,
                                      time + halfWindow, distance, fill);
    j.verdict = found.verdict;
    j.period = wavelet.period;
    j.at = found.at;
    noteSearch(j, found);
    return j;
}

int pickByWaveletCorrelation(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill,
                             const BranchReachOptions& reach, const CorrelationReachOptions& options,
                             std::vector<CorrelationJudgement>* judged)
{
    int stored = 0;
    const std::size_t n = shotReceiverCount(document, shot);
    if (n == 0)
        return stored;
    const std::size_t lineOf = 3; // the fewest picks whose line tells its own scatter
    const std::size_t stacked = static_cast<std::size_t>(std::max(1, options.templatePicks));
    const double apex = shotArrivalApex(document, shot);
    TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const TraceSet& set = document.traceSets[static_cast<std::size_t>(tt.traceSetID)];
    const std::vector<Point2D>& spread = document.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    for (int side : {-1, 1}) {
        // This side's receivers that can be timed, nearest first.
        std::vector<std::pair<double, std::size_t>> order;
        for (std::size_t k = 0; k < n; ++k) {
            const double along = (spread[k].x - apex) * side;
            if (along > 0.0 && std::isfinite(along) && isValidSampleInterval(set.traces[k].sampleInterval) &&
                std::isfinite(set.traces[k].delay))
                order.push_back({along, k});
        }
        std::sort(order.begin(), order.end());
        std::vector<char> kept;
        for (const auto& entry : order)
            kept.push_back(tt.ttMisurati[entry.second] > 0.0);
        // The period of each pick's first break: of a kept pick measured on
        // its trace, of the walk's own the period of the wavelet it was found
        // with (its own trace is too weak to tell it).
        std::vector<double> periodOf(order.size(), 0.0);
        // The walk's own picks it took on a trace of reversed polarity
        // (reversedChannels).
        std::vector<char> reversedOf(order.size(), 0);
        // Judges the trace order[i] and stores its pick where it finds one;
        // whether it did. Walking outward (`inward` false) the picks before
        // it are those nearer the shot and the picks beyond it the kept ones
        // farther out; walking a gap inward from its far end the two swap:
        // the picks before it are the far side's (the walk's own among
        // them), those beyond it the near side's.
        auto judgeTrace = [&](std::size_t i, bool inward) {
            const std::size_t k = order[i].second;
            CorrelationJudgement j;
            j.receiver = static_cast<int>(k);
            j.offset = order[i].first;
            j.inward = inward;
            auto verdict = [&](CorrelationVerdict v) {
                j.verdict = v;
                if (judged)
                    judged->push_back(j);
                return v == CorrelationVerdict::Picked;
            };
            // The picks before it, the walk's own among them, nearest first.
            std::vector<std::size_t> before;
            const std::size_t longLine = static_cast<std::size_t>(std::max(0, options.longTrailPicks));
            const std::size_t beforeCount = std::max({lineOf, stacked, longLine});
            // The walk's picks on traces of reversed polarity are left out:
            // placed by lags on both sides' wavelets, they carry those picks'
            // scatter and add no first break of their own trace to the line
            // or the stack (a pick a millisecond off in the line of three
            // before a trace made the walk stop there as scattered).
            auto joins = [&](std::size_t b) { return tt.ttMisurati[order[b].second] > 0.0 && !reversedOf[b]; };
            if (inward) {
                for (std::size_t b = i + 1; b < order.size() && before.size() < beforeCount; ++b)
                    if (joins(b))
                        before.push_back(b);
            } else {
                for (std::size_t b = i; b-- > 0 && before.size() < beforeCount;)
                    if (joins(b))
                        before.push_back(b);
            }
            if (before.empty())
                return false;
            const Trace& trace = set.traces[k];
            const double dt = trace.sampleInterval;
            const double agreement = pickAgreementFloor(dt);
            std::vector<std::pair<double, double>> trail;
            for (std::size_t b = 0; b < before.size() && b < lineOf; ++b)
                trail.push_back({order[before[b]].first, tt.ttMisurati[order[before[b]].second]});
            const double x = order[i].first, x1 = trail.front().first, t1 = trail.front().second;
            const double distance = std::fabs(spread[k].x - tt.shotPos2d.x);
            // The kept picks beyond it on this side, nearest first: in a gap
            // they bound the window and give a second template.
            std::vector<std::size_t> beyondPicks;
            std::vector<std::pair<double, double>> beyond;
            auto addBeyond = [&](std::size_t b) {
                beyondPicks.push_back(b);
                if (beyond.size() < lineOf)
                    beyond.push_back({order[b].first, tt.ttMisurati[order[b].second]});
            };
            if (inward) {
                for (std::size_t b = i; b-- > 0 && beyondPicks.size() < std::max(lineOf, stacked);)
                    if (joins(b))
                        addBeyond(b);
            } else {
                for (std::size_t b = i + 1; b < order.size() && beyondPicks.size() < std::max(lineOf, stacked); ++b)
                    if (kept[b])
                        addBeyond(b);
            }
            const bool inGap = !beyond.empty() && (inward || beyond.front().first > x1);
            if (inward && !inGap)
                return false;
            // The nearest picks on the shot's side of the trace and on the
            // far side: the curve lies above the line from the first at the
            // fastest ground and rises to the second.
            const std::pair<double, double> shotEnd = inward ? beyond.front() : trail.front();
            const std::pair<double, double> farEnd = inward || !inGap ? trail.front() : beyond.front();
            // Walking inward, the picks at the gap's two ends must leave the
            // curve room to rise between them no faster than the fastest
            // ground, within the agreement of two picks: where the far one
            // comes earlier, one of them is off its first break, and the
            // inward walk would start from it.
            if (inward && options.inwardEndsRise &&
                farEnd.second < shotEnd.second + (farEnd.first - shotEnd.first) / reach.fastestGround - agreement)
                return verdict(CorrelationVerdict::NoWindow);
            // The template: the wavelets of the first `stacked` of `picks`
            // (order indices, nearest first) stacked at their picks, those
            // of another sample interval left out; `members` their receivers.
            auto stackOf = [&](const std::vector<std::size_t>& picks, std::vector<int>& members) {
                std::vector<std::vector<double>> theirs;
                std::vector<long long> theirPicks;
                std::vector<std::size_t> used;
                members.clear();
                for (std::size_t b = 0; b < picks.size() && b < stacked; ++b) {
                    const Trace& other = set.traces[order[picks[b]].second];
                    if (!sameSampleInterval(other.sampleInterval, dt))
                        break;
                    theirs.push_back(pickedSamples(other, useFiltered));
                    theirPicks.push_back(sampleIndexAtTime(other, tt.ttMisurati[order[picks[b]].second]));
                    members.push_back(static_cast<int>(order[picks[b]].second));
                    used.push_back(picks[b]);
                }
                std::vector<double> periods;
                for (std::size_t b = 0; b < theirs.size(); ++b) {
                    double& p = periodOf[used[b]];
                    if (!(p > 0.0) && kept[used[b]])
                        p = firstBreakPeriod(theirs[b], theirPicks[b], dt);
                    if (p > 0.0)
                        periods.push_back(p);
                }
                // The median of theirs: one pick's trace may cross zero on its noise.
                std::sort(periods.begin(), periods.end());
                const double period = periods.empty() ? 0.0 : periods[periods.size() / 2];
                return stackedWavelet(theirs, theirPicks, dt, period, options.templatePeriods);
            };
            // Whether the kept picks among `picks` (the first `count`) sit on
            // one place of their wavelets: the others' wavelets line up with
            // the nearest's at their picks short of a cycle's shift, and each
            // is a first break. (The walk's own sit where the template put
            // them.)
            auto linedUp = [&](const std::vector<std::size_t>& picks, std::size_t count) {
                std::vector<int> keptOnes;
                long long nearestKeptPick = -1;
                for (std::size_t b = 0; b < picks.size() && b < count; ++b)
                    if (kept[picks[b]]) {
                        const std::size_t r = order[picks[b]].second;
                        if (keptOnes.empty())
                            nearestKeptPick = sampleIndexAtTime(set.traces[r], tt.ttMisurati[r]);
                        keptOnes.push_back(static_cast<int>(r));
                    }
                if (keptOnes.size() < 2)
                    return true;
                const FillCandidateCheck check = checkFillCandidate(
                    document, shot, keptOnes.front(), nearestKeptPick,
                    std::vector<int>(keptOnes.begin() + 1, keptOnes.end()), agreement, useFiltered, fill);
                return check.linedUp && check.neighboursBreak && check.inNoiseBefore;
            };
            // Of `picks` (nearest first), the nearest and those of the next
            // that line up with it on their wavelets at their picks and are
            // first breaks: what a stack needs is the wavelet's shape at one
            // place of it, whatever the scatter of the picks' times.
            auto alikeOf = [&](const std::vector<std::size_t>& picks) {
                std::vector<std::size_t> alike;
                for (std::size_t b = 0; b < picks.size() && alike.size() < stacked; ++b) {
                    if (alike.empty()) {
                        alike.push_back(picks[b]);
                        continue;
                    }
                    const std::size_t r0 = order[alike.front()].second;
                    const FillCandidateCheck check = checkFillCandidate(
                        document, shot, static_cast<int>(r0), sampleIndexAtTime(set.traces[r0], tt.ttMisurati[r0]),
                        {static_cast<int>(order[picks[b]].second)}, agreement, useFiltered, fill);
                    if (check.linedUp && check.neighboursBreak)
                        alike.push_back(picks[b]);
                }
                return alike;
            };
            std::vector<int> members;
            long long best = -1;
            bool reversed = false;
            double foundPeriod = 0.0;
            TrailLine line = lineThrough(trail);
            bool straight = line.valid && line.slope > 0.0 && line.spread <= agreement;
            bool alike = straight && linedUp(before, lineOf);
            // Past the last pick, where three picks scatter: the line
            // through the fewest more of them (up to longLine) that agree on
            // one, its scatter resting on more degrees of freedom, all its
            // kept picks lined up.
            for (std::size_t m = lineOf + 1; !straight && !inGap && m <= std::min(longLine, before.size()); ++m) {
                std::vector<std::pair<double, double>> longer;
                for (std::size_t b = 0; b < m; ++b)
                    longer.push_back({order[before[b]].first, tt.ttMisurati[order[before[b]].second]});
                const TrailLine through = lineThrough(longer);
                if (through.valid && through.slope > 0.0 && through.spread <= agreement && linedUp(before, m)) {
                    line = through;
                    straight = alike = true;
                }
            }
            // Past the last pick, where no line through the picks before it
            // agrees: the line through the side's kept picks before it (up
            // to keptLinePicks, never the walk's own), all of them lined up
            // on their wavelets, its window the line plus and minus twice
            // the error of its prediction at the trace, refused where that
            // is wider than keptLineMostWindow.
            double keptMargin = -1.0;
            if (!straight && !inGap && options.keptLinePicks >= static_cast<int>(lineOf)) {
                std::vector<std::pair<double, double>> keptTrail;
                std::vector<std::size_t> keptBefore;
                for (std::size_t b = i; b-- > 0 && keptBefore.size() < static_cast<std::size_t>(options.keptLinePicks);)
                    if (kept[b] && tt.ttMisurati[order[b].second] > 0.0) {
                        keptTrail.push_back({order[b].first, tt.ttMisurati[order[b].second]});
                        keptBefore.push_back(b);
                    }
                const TrailLine through = lineThrough(keptTrail);
                const double keptWindow =
                    through.valid ? 2.0 * predictionError(keptTrail, through, x) : 0.0;
                const bool narrowEnough =
                    options.keptLineMostWindow <= 0.0 || keptWindow <= options.keptLineMostWindow;
                if (through.valid && through.slope > 0.0 && narrowEnough &&
                    linedUp(keptBefore, keptBefore.size())) {
                    line = through;
                    keptMargin = std::max(agreement, keptWindow);
                    straight = alike = true;
                }
            }
            // The picks a stack before the trace is chosen from: as many as
            // without the longer line.
            const std::size_t nearCount = std::min(before.size(), std::max(lineOf, stacked));
            const std::vector<std::size_t> nearest(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(nearCount));
            // In a gap: the picks on both sides, each side's stack from its
            // nearest pick and those that line up with it on their wavelets
            // (what the correlation needs is the wavelet's shape at one place
            // of it, whatever the scatter of the picks' times), each side's
            // best lag within half its period of the chord, above the chord
            // and the line from the pick before at the fastest ground, below
            // the pick beyond (the curve rises with offset and lies above its
            // chords), each beyond what the trace's noise reaches with that
            // template, and the two lags close enough to be one place of one
            // wavelet.
            auto judgeBothSides = [&]() {
                j.between = true;
                std::vector<int> farMembers;
                const std::vector<std::size_t> nearAlike = alikeOf(nearest), farAlike = alikeOf(beyondPicks);
                if (nearAlike.size() < stacked || farAlike.size() < stacked)
                    return CorrelationVerdict::Unalike;
                const Wavelet nearWavelet = stackOf(nearAlike, members);
                const Wavelet farWavelet = stackOf(farAlike, farMembers);
                if (nearWavelet.shape.empty() || farWavelet.shape.empty())
                    return CorrelationVerdict::NoTemplate;
                const auto [xb, tb] = beyond.front();
                const double chord = t1 + (tb - t1) * (x - x1) / (xb - x1);
                // Two wavelets of one arrival line up at their picks within
                // kStackAlignMost of each other (the stacks' test), so either
                // end of the chord may lie that much off the place the other
                // side's picks take on their wavelets, and the two lags may
                // differ by as much.
                const double shift = std::max(agreement, kStackAlignMost);
                const double lower = std::max(
                    chord - shift, shotEnd.second + (x - shotEnd.first) / reach.fastestGround - agreement);
                const double upper = farEnd.second + shift;
                const std::vector<double> samples = pickedSamples(trace, useFiltered);
                const LagSearch nearSide =
                    searchLag(trace, samples, nearWavelet, chord, lower, upper, distance, fill, options.reversedChannels);
                const LagSearch farSide =
                    searchLag(trace, samples, farWavelet, chord, lower, upper, distance, fill, options.reversedChannels);
                j.period = nearWavelet.period;
                noteSearch(j, nearSide);
                j.bestBeyond = farSide.best;
                j.nearAt = nearSide.at;
                j.farAt = farSide.at;
                if (nearSide.verdict != CorrelationVerdict::Picked || farSide.verdict != CorrelationVerdict::Picked)
                    return nearSide.verdict != CorrelationVerdict::Picked ? nearSide.verdict : farSide.verdict;
                // A trace of reversed polarity is one to both sides' wavelets.
                if (static_cast<double>(std::llabs(nearSide.at - farSide.at)) * dt > shift ||
                    nearSide.reversed != farSide.reversed)
                    return CorrelationVerdict::LagsDisagree;
                best = (nearSide.at + farSide.at) / 2;
                reversed = nearSide.reversed;
                foundPeriod = 0.5 * (nearWavelet.period + farWavelet.period);
                members.insert(members.end(), farMembers.begin(), farMembers.end());
                return CorrelationVerdict::Picked;
            };
            auto judgeOneSide = [&]() {
                // The window the branch leaves: below its line, above the
                // line from the last pick through the fastest ground, each
                // widened by a margin (the agreement of two picks, or
                // windowSpreads of their scatter); in a gap also above the
                // chord to the pick beyond, below that pick and below the
                // line through the picks beyond carried back (a
                // first-arrival curve bends only towards faster ground, so
                // it lies above its chords and below the lines through its
                // picks on either side).
                const double margin =
                    keptMargin >= 0.0 ? keptMargin : std::max(agreement, fill.windowSpreads * line.spread);
                double centre = line.at(x);
                double upper = centre + margin;
                double lower = shotEnd.second + (x - shotEnd.first) / reach.fastestGround - margin;
                if (keptMargin >= 0.0)
                    lower = std::max(lower, centre - margin);
                if (inGap) {
                    const auto [xb, tb] = beyond.front();
                    centre = t1 + (tb - t1) * (x - x1) / (xb - x1);
                    lower = std::max(lower, centre - agreement);
                    upper = std::min(upper, farEnd.second + agreement);
                    const TrailLine back = lineThrough(beyond);
                    if (back.valid && back.slope > 0.0 && back.spread <= agreement)
                        upper = std::min(upper, back.at(x) + std::max(agreement, fill.windowSpreads * back.spread));
                }
                const Wavelet wavelet = stackOf(before, members);
                if (wavelet.shape.empty())
                    return CorrelationVerdict::NoTemplate;
                j.period = wavelet.period;
                const std::vector<double> samples = pickedSamples(trace, useFiltered);
                const LagSearch found = searchLag(trace, samples, wavelet, centre, lower, upper, distance, fill,
                                                  options.reversedChannels && options.reversedOneSided);
                noteSearch(j, found);
                if (found.verdict != CorrelationVerdict::Picked)
                    return found.verdict;
                best = found.at;
                reversed = found.reversed;
                foundPeriod = wavelet.period;
                return CorrelationVerdict::Picked;
            };
            CorrelationVerdict judgement = straight ? CorrelationVerdict::Unalike : CorrelationVerdict::Scattered;
            if (alike) {
                judgement = judgeOneSide();
                if (inGap && options.bothSides && options.bothSidesAfterRefusal && lagSearchRefused(judgement)) {
                    j = CorrelationJudgement{};
                    j.receiver = static_cast<int>(k);
                    j.offset = order[i].first;
                    j.inward = inward;
                    judgement = judgeBothSides();
                }
            } else if (options.bothSides && inGap) {
                judgement = judgeBothSides();
            }
            if (judgement != CorrelationVerdict::Picked)
                return verdict(judgement);
            const FillCandidateCheck check =
                checkFillCandidate(document, shot, static_cast<int>(k), best, members, agreement, useFiltered, fill);
            if (!check.neighboursBreak)
                return verdict(CorrelationVerdict::NoTemplate);
            if (!check.inNoiseBefore)
                return verdict(CorrelationVerdict::LeftNoiseEarlier);
            // A trace taken as one of reversed polarity records every
            // template pick's wavelet turned over: its wavelet at the pick
            // correlates with each of theirs at kLeastWaveletLikeness or
            // more, negatively.
            if (reversed) {
                const std::vector<double> samples = pickedSamples(trace, useFiltered);
                for (int m : members) {
                    const std::size_t om = static_cast<std::size_t>(m);
                    const Trace& other = set.traces[om];
                    if (!(signedWaveletLikeness(pickedSamples(other, useFiltered),
                                                sampleIndexAtTime(other, tt.ttMisurati[om]), samples, best, dt) <=
                          -kLeastWaveletLikeness))
                        return verdict(CorrelationVerdict::Unalike);
                }
            }
            j.at = best;
            if (!document.storeAutomaticPick(tt.traceSetID, static_cast<int>(k), static_cast<int>(best), nullptr))
                return verdict(CorrelationVerdict::NoWindow);
            ++stored;
            periodOf[i] = foundPeriod;
            reversedOf[i] = reversed ? 1 : 0;
            j.reversed = reversed;
            return verdict(CorrelationVerdict::Picked);
        };
        // Outward from the kept picks, then (options.inwardFromGapEnds) from
        // each kept pick towards the shot over the gap before it: the first
        // trace a walk cannot pick ends it (once longestPass have been passed
        // over) until the next kept pick, so that the inward walk takes up a
        // gap where the outward one stopped in it.
        std::vector<char> refused(order.size(), 0);
        // Whether the kept pick order[b] stands at its trace's first break
        // (options.inwardFromFarBreaks), the chance shared among the shot's
        // traces as the branch check shares it.
        auto farPickBreaks = [&](std::size_t b) {
            const Trace& trace = set.traces[order[b].second];
            return options.inwardFromFarBreaks &&
                   traceBreaksAt(pickedSamples(trace, useFiltered), trace.sampleInterval,
                                 sampleIndexAtTime(trace, tt.ttMisurati[order[b].second]), BranchCheckOptions{},
                                 static_cast<double>(n));
        };
        auto walk = [&](bool inward) {
            bool walking = false;
            std::size_t from = 0; // the kept pick the walk went on from
            int fromBreaks = -1;  // whether it is at its first break, once asked
            int passed = 0;
            for (std::size_t step = 0; step < order.size(); ++step) {
                const std::size_t i = inward ? order.size() - 1 - step : step;
                if (tt.ttMisurati[order[i].second] > 0.0) {
                    if (kept[i]) {
                        walking = true;
                        from = i;
                        fromBreaks = -1;
                        passed = 0;
                    }
                    continue;
                }
                if (!walking)
                    continue;
                if (inward &&
                    pickAgreementFloor(set.traces[order[i].second].sampleInterval) > options.inwardAgreementMost) {
                    if (fromBreaks < 0)
                        fromBreaks = farPickBreaks(from) ? 1 : 0;
                    if (fromBreaks == 0) {
                        walking = false;
                        continue;
                    }
                }
                if (!(inward && refused[i] && !options.inwardRejudges) && judgeTrace(i, inward)) {
                    passed = 0;
                    continue;
                }
                refused[i] = 1;
                if (++passed > options.longestPass)
                    walking = false;
            }
        };
        walk(false);
        if (options.inwardFromGapEnds)
            walk(true);
    }
    return stored;
}
