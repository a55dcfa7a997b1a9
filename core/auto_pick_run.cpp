#include "auto_pick_run.h"

#include "arrival_plausibility.h"
#include "automatic_picking.h"
#include "first_break_stack.h"
#include "onset_refinement.h"
#include "tomodocument.h"

#include <exception>

std::vector<int> allTraceSets(const TomoDocument& document)
{
    std::vector<int> sets;
    for (std::size_t i = 0; i < document.traceSets.size(); ++i)
        sets.push_back(static_cast<int>(i));
    return sets;
}

const char* networkPickStepName(NetworkPickStep step)
{
    switch (step) {
    case NetworkPickStep::OnsetLeavingNoise: return "leaving noise";
    case NetworkPickStep::BranchCheck: return "branch check";
    case NetworkPickStep::AirWave: return "air wave";
    case NetworkPickStep::FillGapsBetweenPicks: return "fill between picks";
    case NetworkPickStep::RestoreRemovedPicks: return "restore removed";
    case NetworkPickStep::ReachBeyondPicks: return "reach beyond picks";
    case NetworkPickStep::CorrelationReach: return "correlation reach";
    case NetworkPickStep::CycleSkip: return "cycle skip";
    case NetworkPickStep::LateBreak: return "late break";
    case NetworkPickStep::AlignOnNeighbourWavelets: return "align wavelets";
    case NetworkPickStep::FillByOnset: return "fill by onset";
    case NetworkPickStep::EarlyToBreak: return "early to break";
    }
    return "?";
}

std::vector<NetworkPickStep> allNetworkPickSteps()
{
    return {NetworkPickStep::OnsetLeavingNoise, NetworkPickStep::BranchCheck,
            NetworkPickStep::AirWave, NetworkPickStep::FillGapsBetweenPicks, NetworkPickStep::RestoreRemovedPicks,
            NetworkPickStep::ReachBeyondPicks, NetworkPickStep::CorrelationReach, NetworkPickStep::CycleSkip,
            NetworkPickStep::LateBreak, NetworkPickStep::AlignOnNeighbourWavelets, NetworkPickStep::FillByOnset,
            NetworkPickStep::EarlyToBreak};
}

namespace {

// Moves every pick of the shot back to where its trace first leaves the
// noise before it (onsetLeavingNoise), on the samples the network saw: those
// from the shot on, filtered when asked for and there are some.
void movePicksToLeavingNoise(TomoDocument& document, int shot, bool useFiltered, double lookBackMost)
{
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const int setIndex = tt.traceSetID;
    if (setIndex < 0 || static_cast<std::size_t>(setIndex) >= document.traceSets.size())
        return;
    const TraceSet& set = document.traceSets[static_cast<std::size_t>(setIndex)];
    const std::size_t n = std::min(set.traces.size(), tt.ttMisurati.size());
    for (std::size_t k = 0; k < n; ++k) {
        const double t = tt.ttMisurati[k];
        if (!(t > 0.0))
            continue;
        const Trace& trace = set.traces[k];
        const TraceSamples& all = useFiltered && !trace.filtered.empty() ? trace.filtered : trace.samples;
        const std::vector<double> searched = samplesAfterShot(trace, all);
        const long long lead = static_cast<long long>(all.size() - searched.size());
        const long long index = sampleIndexAtTime(trace, t) - lead;
        if (index < 0 || index >= static_cast<long long>(searched.size()))
            continue;
        const int onset = onsetLeavingNoise(searched, static_cast<int>(index), trace.sampleInterval, lookBackMost);
        if (onset != index)
            document.storeAutomaticPick(setIndex, static_cast<int>(k), static_cast<int>(onset + lead), nullptr);
    }
}

} // namespace

std::vector<PickChange> runNetworkPickStep(NetworkPickStep step, TomoDocument& document, int shot,
                                           const AutoPickRunOptions& options, NetworkPickCarry* carry)
{
    if (shot < 0 || static_cast<std::size_t>(shot) >= document.ttArray.size())
        return {};
    const std::vector<double> before = document.ttArray[static_cast<std::size_t>(shot)].ttMisurati;
    const bool filtered = options.useFiltered;
    switch (step) {
    case NetworkPickStep::OnsetLeavingNoise:
        movePicksToLeavingNoise(document, shot, filtered, options.network.lookBackMost);
        break;
    case NetworkPickStep::BranchCheck:
        rejectOffBranchPicks(document, shot, options.network.branchCheck, filtered);
        break;
    case NetworkPickStep::AirWave: movePicksOffTheAirWave(document, shot, filtered, options.network.airWave); break;
    case NetworkPickStep::FillGapsBetweenPicks:
        fillGapsBetweenPicks(document, shot, filtered, options.network.gapFill);
        break;
    case NetworkPickStep::RestoreRemovedPicks:
        restoreRemovedPicks(document, shot, filtered, options.network.gapFill, options.network.removedPicks);
        break;
    case NetworkPickStep::ReachBeyondPicks:
        pickBeyondBranchEnds(document, shot, filtered, options.network.gapFill, options.network.reach);
        break;
    case NetworkPickStep::CorrelationReach: {
        std::vector<CorrelationJudgement> judged;
        pickByWaveletCorrelation(document, shot, filtered, options.network.gapFill, options.network.reach,
                                 options.network.correlation, carry ? &judged : nullptr);
        if (carry && options.network.correlation.inwardLeftAsWalked)
            for (const CorrelationJudgement& j : judged)
                if (j.inward && j.verdict == CorrelationVerdict::Picked)
                    carry->walkedInward.push_back(j.receiver);
        break;
    }
    case NetworkPickStep::CycleSkip:
        movePicksOffSkippedCycles(document, shot, filtered, options.network.gapFill, options.network.cycleSkip);
        break;
    case NetworkPickStep::LateBreak:
        movePicksBackToNeighbourLine(document, shot, filtered, options.network.gapFill, options.network.lateBreak);
        break;
    case NetworkPickStep::AlignOnNeighbourWavelets:
        alignPicksOnNeighbourWavelets(document, shot, filtered, options.network.neighbourDelayWeight,
                                      carry ? carry->walkedInward : std::vector<int>{},
                                      options.network.alignNotEarlierInNoise ? &options.network.gapFill : nullptr);
        break;
    case NetworkPickStep::FillByOnset: fillGapsByOnset(document, shot, filtered, options.network.gapFill); break;
    case NetworkPickStep::EarlyToBreak:
        moveEarlyPicksToBreaks(document, shot, filtered, options.network.branchCheck, options.network.earlyBreak);
        break;
    }
    const std::vector<double>& after = document.ttArray[static_cast<std::size_t>(shot)].ttMisurati;
    std::vector<PickChange> changes;
    for (std::size_t k = 0; k < std::min(before.size(), after.size()); ++k) {
        const bool was = before[k] > 0.0, is = after[k] > 0.0;
        if (was != is || (is && before[k] != after[k]))
            changes.push_back({static_cast<int>(k), before[k], after[k]});
    }
    return changes;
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
        result.steps.emplace_back();
        if (shot < 0)
            continue;
        shots.push_back(shot);
        // The network's picks go through their steps shot by shot as they
        // come; the energy-ratio picks are checked once all are made, each
        // shot beside the others.
        if (network) {
            NetworkPickCarry carry;
            for (NetworkPickStep step : options.network.steps)
                result.steps.back().push_back({step, runNetworkPickStep(step, document, shot, options, &carry)});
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
