/*
 * Removes the picks of one shot whose trace does not rise at the pick the way it does at the
 * neighbouring picks. It measures the rise at each pick, judges each against the nearest picked
 * receiver on either side, and only then clears the rejected ones.
 */
#include "no_arrival_picks.h"

#include "automatic_picking.h"
#include "onset_refinement.h"
#include "pick_quality.h"
#include "tomodocument.h"

#include <vector>

namespace {

// The rise of receiver k's trace at its pick (seconds), not valid where the
// trace cannot be timed or the pick lies off its samples.
PowerRise riseAtPick(const Trace& trace, double time, bool useFiltered)
{
    // An unpicked receiver or an unusable sample interval yields the default, not valid rise.
    if (!(time > 0.0) || !isValidSampleInterval(trace.sampleInterval))
        return {};
    const std::vector<double> samples = pickedSamples(trace, useFiltered);
    const long long at = sampleIndexAtTime(trace, time);
    if (at < 0 || at >= static_cast<long long>(samples.size()))
        return {};
    return powerRiseAt(samples, at, trace.sampleInterval);
}

} // namespace

int removePicksWithoutArrival(TomoDocument& document, int shot, bool useFiltered)
{
    const std::size_t n = shotReceiverCount(document, shot);
    if (n == 0)
        return 0;
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const TraceSet& set = document.traceSets[static_cast<std::size_t>(tt.traceSetID)];
    std::vector<PowerRise> rises(n);
    for (std::size_t k = 0; k < n; ++k)
        rises[k] = riseAtPick(set.traces[k], tt.ttMisurati[k], useFiltered);
    // Removals are collected first, so every pick is judged against the original picks and the
    // result does not depend on receiver order.
    std::vector<int> removed;
    for (std::size_t k = 0; k < n; ++k) {
        if (!(tt.ttMisurati[k] > 0.0))
            continue;
        // Unpicked receivers are skipped: with picks at 2, 5 and 9, receiver 5 is compared with 2
        // and 9, and receiver 2 with 5 alone. A lone pick passes an empty list.
        std::vector<PowerRise> neighbours;
        for (long long j = static_cast<long long>(k) - 1; j >= 0; --j)
            if (tt.ttMisurati[static_cast<std::size_t>(j)] > 0.0) {
                neighbours.push_back(rises[static_cast<std::size_t>(j)]);
                break;
            }
        for (std::size_t j = k + 1; j < n; ++j)
            if (tt.ttMisurati[j] > 0.0) {
                neighbours.push_back(rises[j]);
                break;
            }
        if (!risesAsItsNeighbours(rises[k], neighbours))
            removed.push_back(static_cast<int>(k));
    }
    int changed = 0;
    for (int k : removed)
        if (document.storeAutomaticPick(tt.traceSetID, k, -1, nullptr))
            ++changed;
    return changed;
}
