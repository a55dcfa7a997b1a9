#include "auto_pick_run.h"

#include "arrival_plausibility.h"
#include "first_break_stack.h"
#include "pick_quality.h"
#include "tomodocument.h"

#include <exception>

std::vector<int> allTraceSets(const TomoDocument& document)
{
    std::vector<int> sets;
    for (std::size_t i = 0; i < document.traceSets.size(); ++i)
        sets.push_back(static_cast<int>(i));
    return sets;
}

AutoPickRunResult runAutoPick(TomoDocument& document, const AutoPickRunOptions& options,
                              const AutoPickRunCallbacks& callbacks)
{
    AutoPickRunResult result;
    std::vector<int> sets;
    for (int set : options.traceSets)
        if (set >= 0 && static_cast<std::size_t>(set) < document.traceSets.size())
            sets.push_back(set);
    int total = 0;
    for (int set : sets)
        total += static_cast<int>(document.traceSets[static_cast<std::size_t>(set)].traces.size());

    const bool network = options.picker == AutoPicker::Network;
    std::vector<int> shots;
    int done = 0;
    for (int set : sets) {
        if (callbacks.cancelled && callbacks.cancelled()) {
            result.cancelled = true;
            break;
        }
        const std::size_t traces = document.traceSets[static_cast<std::size_t>(set)].traces.size();
        if (network)
            document.aiPickTraceSetAhead(set, options.useFiltered); // the network's work on worker threads
        for (std::size_t t = 0; t < traces; ++t) {
            int sample = -1;
            if (network) {
                QString error;
                sample = document.aiAutoPickTrace(static_cast<int>(t), set, options.useFiltered, &error);
                if (result.firstError.isEmpty() && !error.isEmpty())
                    result.firstError = error;
            } else {
                sample = document.autoPickTrace(static_cast<int>(t), set, options.useFiltered);
            }
            if (callbacks.picked)
                callbacks.picked(set, static_cast<int>(t), sample);
            ++done;
            if (callbacks.progress)
                callbacks.progress(done, total);
        }
        const int shot = document.shotIndexForTraceSet(set);
        result.pickedSets.push_back(set);
        result.asPicked.push_back(shot >= 0 ? document.ttArray[static_cast<std::size_t>(shot)].ttMisurati
                                            : std::vector<double>{});
        if (shot < 0)
            continue;
        shots.push_back(shot);
        // The network's picks are checked shot by shot as they come; the
        // energy-ratio picks once all are made, each shot beside the others.
        if (network) {
            document.aiRejectRefractionOutliers(shot);
            // A pick that falls below its nearer neighbour goes before the
            // gaps are picked, so that its gap is picked along the branch,
            // and again once the fills and the moves are made, before the
            // picks are evened out with their neighbours.
            rejectFallingPicks(document, shot);
            document.pickGapsAlongBranches(shot, options.useFiltered);
            pickGapsOnNeighbourPilot(document, shot, options.useFiltered);
            leadPicksToStackedFirstBreaks(document, shot, options.useFiltered);
            rejectFallingPicks(document, shot);
            alignPicksOnNeighbourWavelets(document, shot, options.useFiltered);
        }
    }
    if (!network)
        rejectImplausibleArrivals(document, shots);

    for (int shot : shots)
        for (double t : document.ttArray[static_cast<std::size_t>(shot)].ttMisurati)
            (t > 0.0 ? result.valid : result.invalid) += 1;

    try {
        result.geometryWarnings = document.checkFieldGeometry();
    } catch (const std::exception& e) {
        result.geometryCheckError = e.what();
    }
    return result;
}
