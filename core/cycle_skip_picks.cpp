#include "cycle_skip_picks.h"

#include "pick_quality.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The kept picks of one side of where the shot's branches meet (-1 or 1), as
// offset and receiver, nearest first.
std::vector<std::pair<double, std::size_t>> keptSide(const TomoDocument& document, const TravelTime& tt, double apex,
                                                     std::size_t n, int side)
{
    const std::vector<Point2D>& spread = document.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    std::vector<std::pair<double, std::size_t>> kept;
    for (std::size_t k = 0; k < n; ++k) {
        const double offset = (spread[k].x - apex) * side;
        if (offset > 0.0 && std::isfinite(offset) && tt.ttMisurati[k] > 0.0)
            kept.push_back({offset, k});
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

// How many receivers of the shot have a trace and a place: 0 when its
// record, its trace set or its spread is missing.
std::size_t receiversOf(const TomoDocument& document, int shot)
{
    if (shot < 0 || static_cast<std::size_t>(shot) >= document.ttArray.size())
        return 0;
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const auto set = static_cast<std::size_t>(tt.traceSetID), spread = static_cast<std::size_t>(tt.indexStesa);
    if (tt.traceSetID < 0 || tt.indexStesa < 0 || set >= document.traceSets.size() ||
        spread >= document.goephonesStringSet.size())
        return 0;
    return std::min({document.goephonesStringSet[spread].size(), tt.ttMisurati.size(),
                     document.traceSets[set].traces.size()});
}

} // namespace

int movePicksOffSkippedCycles(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill,
                              const CycleSkipOptions& options)
{
    const std::size_t n = receiversOf(document, shot);
    if (n == 0)
        return 0;
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const double apex = shotArrivalApex(document, shot);

    // The picks that lie far off the line through the kept picks on both
    // sides of them: the only ones the fill is asked about.
    std::vector<std::size_t> suspects;
    for (int side : {-1, 1}) {
        const auto kept = keptSide(document, tt, apex, n, side);
        for (std::size_t i = 1; i + 1 < kept.size(); ++i) {
            const auto& [xa, a] = kept[i - 1];
            const auto& [xb, b] = kept[i + 1];
            if (!(xb > xa))
                continue;
            const double predicted =
                tt.ttMisurati[a] + (tt.ttMisurati[b] - tt.ttMisurati[a]) * (kept[i].first - xa) / (xb - xa);
            if (std::fabs(tt.ttMisurati[kept[i].second] - predicted) > options.leastSkip)
                suspects.push_back(kept[i].second);
        }
    }

    // Each suspect judged by the fill as if the trace had no pick, the other
    // picks as they were.
    std::vector<std::pair<int, int>> moves; // receiver, new sample
    for (std::size_t k : suspects) {
        std::vector<double>& times = document.ttArray[static_cast<std::size_t>(shot)].ttMisurati;
        const double was = times[k];
        times[k] = 0.0;
        const std::vector<GapFillJudgement> judged = judgeGapFills(document, shot, useFiltered, fill);
        times[k] = was;
        for (const GapFillJudgement& j : judged) {
            if (j.receiver != static_cast<int>(k) || j.verdict != GapFillVerdict::Filled || j.at < 0)
                continue;
            // Moved only off the window the fill searched: a pick inside it
            // was as good a candidate as the fill's.
            if (std::fabs(was - j.predicted) > std::max(options.leastSkip, j.half))
                moves.push_back({j.receiver, static_cast<int>(j.at)});
        }
    }
    int moved = 0;
    for (const auto& [receiver, sample] : moves)
        if (document.storeAutomaticPick(tt.traceSetID, receiver, sample, nullptr))
            ++moved;
    return moved;
}
