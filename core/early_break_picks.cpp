#include "early_break_picks.h"

#include "automatic_picking.h"
#include "branch_reach_picks.h"
#include "survey_records.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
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

int moveEarlyPicksToBreaks(TomoDocument& document, int shot, bool useFiltered, const BranchCheckOptions& check,
                           const EarlyBreakOptions& options)
{
    if (!(options.within > 0.0) || shot < 0 || static_cast<std::size_t>(shot) >= document.ttArray.size())
        return 0;
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const int set = tt.traceSetID;
    const int spreadIndex = tt.indexStesa;
    if (set < 0 || static_cast<std::size_t>(set) >= document.traceSets.size() || spreadIndex < 0 ||
        static_cast<std::size_t>(spreadIndex) >= document.goephonesStringSet.size())
        return 0;
    const std::vector<Trace>& traces = document.traceSets[static_cast<std::size_t>(set)].traces;
    const std::vector<Point2D>& spread = document.goephonesStringSet[static_cast<std::size_t>(spreadIndex)];
    const std::size_t n = std::min({tt.ttMisurati.size(), spread.size(), traces.size()});
    const auto count = static_cast<double>(shotReceiverCount(document, shot));
    // The receivers in the order of their offsets, so that neighbours are
    // the receivers next to each other along the line.
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < n; ++k)
        if (std::isfinite(spread[k].x - tt.shotPos2d.x))
            order.push_back(k);
    const auto offsetOf = [&](std::size_t k) { return spread[k].x - tt.shotPos2d.x; };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) { return offsetOf(l) < offsetOf(r); });
    std::vector<std::pair<int, double>> moves; // receiver, sample
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t k = order[i];
        const double t = tt.ttMisurati[k], offset = offsetOf(k);
        if (!(t > 0.0) || !(offset != 0.0))
            continue;
        std::vector<std::pair<double, double>> around;
        const std::size_t from = i >= static_cast<std::size_t>(options.neighbours) ? i - options.neighbours : 0;
        for (std::size_t j = from; j < order.size() && j <= i + static_cast<std::size_t>(options.neighbours); ++j) {
            const std::size_t q = order[j];
            const double theirs = tt.ttMisurati[q], at = offsetOf(q);
            if (j != i && theirs > 0.0 && at != 0.0 && (at < 0.0) == (offset < 0.0))
                around.push_back({at, theirs});
        }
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
