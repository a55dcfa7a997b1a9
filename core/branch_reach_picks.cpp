#include "branch_reach_picks.h"

#include "automatic_picking.h"
#include "onset_refinement.h"
#include "pick_quality.h"
#include "survey_records.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

TrailLine lineThrough(const std::vector<std::pair<double, double>>& picks)
{
    TrailLine line;
    const double n = static_cast<double>(picks.size());
    if (picks.size() < 3)
        return line;
    double meanX = 0.0, meanT = 0.0;
    for (const auto& [x, t] : picks) {
        meanX += x / n;
        meanT += t / n;
    }
    double xx = 0.0, xt = 0.0;
    for (const auto& [x, t] : picks) {
        xx += (x - meanX) * (x - meanX);
        xt += (x - meanX) * (t - meanT);
    }
    if (!(xx > 0.0))
        return line;
    line.slope = xt / xx;
    line.start = meanT - line.slope * meanX;
    double residuals = 0.0;
    for (const auto& [x, t] : picks)
        residuals += (t - line.at(x)) * (t - line.at(x));
    line.spread = std::sqrt(residuals / (n - 2.0));
    line.valid = std::isfinite(line.slope) && std::isfinite(line.start) && std::isfinite(line.spread);
    return line;
}

int storeFoundPicks(TomoDocument& document, int set, const std::vector<std::pair<int, long long>>& found)
{
    int stored = 0;
    for (const auto& [receiver, at] : found)
        if (document.storeAutomaticPick(set, receiver, static_cast<int>(at), nullptr))
            ++stored;
    return stored;
}

SidePicks picksOfSide(const std::vector<Point2D>& spread, const std::vector<Trace>& traces,
                      const std::vector<double>& picks, std::size_t count, double apex, int side)
{
    SidePicks out;
    for (std::size_t k = 0; k < std::min({count, spread.size(), traces.size(), picks.size()}); ++k) {
        const double offset = (spread[k].x - apex) * side;
        if (offset > 0.0 && std::isfinite(offset) && isValidSampleInterval(traces[k].sampleInterval) &&
            std::isfinite(traces[k].delay))
            out.receivers.push_back({offset, k});
    }
    std::sort(out.receivers.begin(), out.receivers.end());
    for (const auto& [offset, k] : out.receivers) {
        out.times.push_back(picks[k]);
        out.kept.push_back(picks[k] > 0.0);
    }
    return out;
}

int pickBeyondBranchEnds(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill,
                         const BranchReachOptions& options)
{
    const std::size_t n = shotReceiverCount(document, shot);
    if (n == 0)
        return 0;
    TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const std::vector<Point2D>& spread = document.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    const TraceSet& set = document.traceSets[static_cast<std::size_t>(tt.traceSetID)];
    const double apex = shotArrivalApex(document, shot);
    const int trailPicks = std::max(3, options.trailPicks);

    std::vector<std::pair<int, long long>> found; // receiver, sample
    for (int side : {-1, 1}) {
        SidePicks sidePicks = picksOfSide(spread, set.traces, tt.ttMisurati, n, apex, side);
        const std::vector<std::pair<double, std::size_t>>& receivers = sidePicks.receivers;
        std::vector<double>& times = sidePicks.times;
        const std::vector<char>& kept = sidePicks.kept;
        const std::size_t m = receivers.size();
        for (std::size_t i = 0; i < m; ++i) {
            if (times[i] > 0.0)
                continue;
            // The gap the trace lies in, between kept picks: the fill's where
            // it bridges it.
            long long keptBefore = -1, keptAfter = -1;
            for (long long j = static_cast<long long>(i) - 1; j >= 0 && keptBefore < 0; --j)
                if (kept[static_cast<std::size_t>(j)])
                    keptBefore = j;
            for (std::size_t j = i + 1; j < m && keptAfter < 0; ++j)
                if (kept[j])
                    keptAfter = static_cast<long long>(j);
            if (keptBefore < 0)
                continue;
            if (keptAfter >= 0 && keptAfter - keptBefore - 1 <= fill.longestGap)
                continue;
            // The last picks before it (the walk's own among them), nearest first.
            std::vector<std::size_t> trail;
            for (long long j = static_cast<long long>(i) - 1;
                 j >= 0 && static_cast<int>(trail.size()) < trailPicks; --j)
                if (times[static_cast<std::size_t>(j)] > 0.0)
                    trail.push_back(static_cast<std::size_t>(j));
            if (static_cast<int>(trail.size()) < trailPicks)
                continue;
            if (keptAfter < 0 && static_cast<long long>(i - trail.front()) - 1 >= options.longestPass)
                continue;
            const std::size_t k = receivers[i].second;
            const Trace& trace = set.traces[k];
            const double dt = trace.sampleInterval;
            const double agreement = pickAgreementFloor(dt);
            std::vector<std::pair<double, double>> points;
            for (std::size_t j : trail)
                points.push_back({receivers[j].first, times[j]});
            const TrailLine line = lineThrough(points);
            // The last picks must agree on a line that rises with offset.
            if (!line.valid || !(line.slope > 0.0) || line.spread > agreement)
                continue;
            const double x = receivers[i].first;
            const double x1 = receivers[trail.front()].first, t1 = times[trail.front()];
            const double margin = std::max(agreement, fill.windowSpreads * line.spread);
            double upper = line.at(x) + margin;
            double lower = t1 + (x - x1) / options.fastestGround - margin;
            if (keptAfter >= 0) {
                // Across a long gap: no later than the pick beyond it, and
                // above the chord to it (the curve bends towards faster ground).
                const double xb = receivers[static_cast<std::size_t>(keptAfter)].first;
                const double tb = times[static_cast<std::size_t>(keptAfter)];
                if (xb > x1) {
                    upper = std::min(upper, tb + agreement);
                    lower = std::max(lower, t1 + (tb - t1) * (x - x1) / (xb - x1) - agreement);
                }
                // And below the line through the picks beyond, carried back.
                std::vector<std::pair<double, double>> beyond;
                for (std::size_t j = static_cast<std::size_t>(keptAfter); j < m && static_cast<int>(beyond.size()) < trailPicks; ++j)
                    if (kept[j])
                        beyond.push_back({receivers[j].first, times[j]});
                const TrailLine back = lineThrough(beyond);
                if (back.valid && back.slope > 0.0 && back.spread <= agreement)
                    upper = std::min(upper, back.at(x) + std::max(agreement, fill.windowSpreads * back.spread));
            }
            if (!(upper > lower) || upper - lower > options.widestWindow)
                continue;
            // Where the air wave or ground roll could be what the trace shows.
            const double distance = std::fabs(spread[k].x - tt.shotPos2d.x);
            if (upper > distance / fill.soundFastest && lower < distance / fill.soundSlowest)
                continue;
            if (lower > distance / fill.slowestArrival)
                continue;
            const std::vector<double> samples = pickedSamples(trace, useFiltered);
            const long long first = sampleIndexAtTime(trace, std::max(lower, dt));
            const long long last = sampleIndexAtTime(trace, upper);
            const long long quiet = samplesSpanning(kQuietSpan, dt);
            const long long afterShot = static_cast<long long>(firstSampleAfterShot(trace, samples.size()));
            if (first < afterShot || last + 1 >= static_cast<long long>(samples.size()))
                continue;
            const double level = noiseLevelBefore(samples, afterShot, first, quiet, fill.departureRms);
            if (!(level > 0.0))
                continue;
            long long foot = -1;
            for (long long s = first + 1; s <= last && foot < 0; ++s)
                if (std::fabs(samples[static_cast<std::size_t>(s)]) > level)
                    foot = s;
            if (foot < 0)
                continue;
            foot = footOfSwing(samples, foot, first);
            // Its wavelet must line up with the last pick's, itself a first break.
            const Trace& previous = set.traces[receivers[trail.front()].second];
            if (!sameSampleInterval(previous.sampleInterval, dt))
                continue;
            const std::vector<double> theirs = pickedSamples(previous, useFiltered);
            const long long pick = sampleIndexAtTime(previous, t1);
            if (!(noiseLevelBefore(theirs, static_cast<long long>(firstSampleAfterShot(previous, theirs.size())),
                                   pick - samplesSpanning(agreement, dt), quiet, fill.departureRms) > 0.0))
                continue;
            if (waveletLikeness(theirs, pick, samples, foot, dt) < kLeastWaveletLikeness)
                continue;
            times[i] = traceTimeOfSample(trace, static_cast<double>(foot));
            found.push_back({static_cast<int>(k), foot});
        }
    }
    return storeFoundPicks(document, tt.traceSetID, found);
}
