#include "auto_pick_run.h"

#include "arrival_plausibility.h"
#include "automatic_picking.h"
#include "first_break_stack.h"
#include "onset_refinement.h"
#include "shot_branches.h"
#include "survey_records.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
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
    case NetworkPickStep::CorrelationReach: return "correlation reach";
    case NetworkPickStep::CycleSkip: return "cycle skip";
    case NetworkPickStep::LateBreak: return "late break";
    case NetworkPickStep::AlignOnNeighbourWavelets: return "align wavelets";
    case NetworkPickStep::FillByOnset: return "fill by onset";
    case NetworkPickStep::EarlyToBreak: return "early to break";
    case NetworkPickStep::EarlyRunToBreak: return "early run to break";
    case NetworkPickStep::StackBeyondPicks: return "stack beyond picks";
    }
    return "?";
}

std::vector<NetworkPickStep> allNetworkPickSteps()
{
    return {NetworkPickStep::OnsetLeavingNoise, NetworkPickStep::BranchCheck,
            NetworkPickStep::AirWave, NetworkPickStep::FillGapsBetweenPicks, NetworkPickStep::RestoreRemovedPicks,
            NetworkPickStep::CorrelationReach, NetworkPickStep::CycleSkip,
            NetworkPickStep::LateBreak, NetworkPickStep::AlignOnNeighbourWavelets, NetworkPickStep::FillByOnset,
            NetworkPickStep::EarlyToBreak, NetworkPickStep::EarlyRunToBreak, NetworkPickStep::StackBeyondPicks};
}

namespace {

// Whether a pick moved from `before` to `after` comes nearer the lines
// through pairs of its neighbours along its side: the i-th picked trace
// nearer the shot and the i-th farther (i = 1 .. pairs), each at its time
// after its own move, the line between them taken at the pick's offset, so
// that the moveout across the pair cancels. The move stays where `agreeing`
// of those lines (or all there are, where fewer) have it come nearer.
// `side` holds the side's picks sorted by offset, at their times after the
// moves; `j` is the pick's place in it. True where no pair is there to
// judge by (the pick next to the shot or the farthest of its side): the
// move stays as it was found.
bool moveNearsNeighbourLine(const std::vector<BranchPick>& side, std::size_t j, double before, double after,
                            int pairs, int agreeing)
{
    const std::size_t judged = std::min({static_cast<std::size_t>(std::max(pairs, 0)), j, side.size() - j - 1});
    std::size_t nearer = 0;
    for (std::size_t i = 1; i <= judged; ++i) {
        const BranchPick& a = side[j - i];
        const BranchPick& b = side[j + i];
        const double span = b.offset - a.offset;
        // Neighbours at one offset with the pick give their mean.
        const double line = span > 0.0 ? a.time + (b.time - a.time) * (side[j].offset - a.offset) / span
                                        : 0.5 * (a.time + b.time);
        if (std::fabs(after - line) < std::fabs(before - line))
            ++nearer;
    }
    return nearer >= std::min(judged, static_cast<std::size_t>(std::max(agreeing, 1)));
}

// Per receiver of the shot, whether its move (from its time in `before` to
// its time in `after`, both per receiver) stays: 0 where too few of the
// lines through pairs of its neighbours along its side of the shot have it
// come nearer (moveNearsNeighbourLine), 1 otherwise. The sides are those of the branch
// check (shotBranches, by the receivers' positions against the shot's), so
// that the order of the channels does not matter; a receiver with no
// position, or at the shot's own, keeps its move.
std::vector<char> movesNearNeighbourLines(const TomoDocument& document, int shot, const std::vector<double>& before,
                                          const std::vector<double>& after, int pairs, int agreeing)
{
    std::vector<char> kept(after.size(), 1);
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    if (pairs <= 0 || tt.indexStesa < 0 || static_cast<std::size_t>(tt.indexStesa) >= document.goephonesStringSet.size())
        return kept;
    std::vector<BranchPick> left, right;
    shotBranches(document, shot, document.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)], left, right);
    for (std::vector<BranchPick>* side : {&left, &right}) {
        for (BranchPick& p : *side)
            if (static_cast<std::size_t>(p.receiver) < after.size())
                p.time = after[static_cast<std::size_t>(p.receiver)];
        // By offset; receivers at one offset in the order of their channels.
        std::sort(side->begin(), side->end(), [](const BranchPick& l, const BranchPick& r) {
            return l.offset < r.offset || (l.offset == r.offset && l.receiver < r.receiver);
        });
        for (std::size_t j = 0; j < side->size(); ++j) {
            const auto k = static_cast<std::size_t>((*side)[j].receiver);
            if (k < after.size() && after[k] != before[k])
                kept[k] = moveNearsNeighbourLine(*side, j, before[k], after[k], pairs, agreeing);
        }
    }
    return kept;
}

// Moves every pick of the shot back to where its trace first leaves the
// noise before it (onsetLeavingNoise), on the samples the network saw: those
// from the shot on, filtered when asked for and there are some. With
// `neighbourPairs` above 0, a move stays only where it brings the pick nearer
// the lines through `pairsAgreeing` pairs of its neighbours along its side
// (movesNearNeighbourLines), so that a correct pick alone among correct
// neighbours is not moved onto a swell of its noise.
void movePicksToLeavingNoise(TomoDocument& document, int shot, bool useFiltered, double lookBackMost,
                             int neighbourPairs, int pairsAgreeing)
{
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const int setIndex = tt.traceSetID;
    if (setIndex < 0 || static_cast<std::size_t>(setIndex) >= document.traceSets.size())
        return;
    const TraceSet& set = document.traceSets[static_cast<std::size_t>(setIndex)];
    const std::size_t n = std::min(set.traces.size(), tt.ttMisurati.size());
    const std::vector<double> before = tt.ttMisurati;
    std::vector<double> after = before;
    std::vector<long long> movedTo(n, -1);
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
        if (onset != index) {
            movedTo[k] = onset + lead;
            after[k] = traceTimeOfSample(trace, static_cast<double>(movedTo[k]));
        }
    }
    const std::vector<char> kept = movesNearNeighbourLines(document, shot, before, after, neighbourPairs, pairsAgreeing);
    for (std::size_t k = 0; k < n; ++k)
        if (movedTo[k] >= 0 && kept[k])
            document.storeAutomaticPick(setIndex, static_cast<int>(k), static_cast<int>(movedTo[k]), nullptr);
}

// The same times, a not-a-number matching itself.
bool samePicks(const std::vector<double>& a, const std::vector<double>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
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
        movePicksToLeavingNoise(document, shot, filtered, options.network.lookBackMost,
                                options.network.leaveNeighbourPairs, options.network.leavePairsAgreeing);
        break;
    case NetworkPickStep::BranchCheck:
        rejectOffBranchPicks(document, shot, options.network.branchCheck, filtered);
        break;
    case NetworkPickStep::AirWave: movePicksOffTheAirWave(document, shot, filtered, options.network.airWave); break;
    case NetworkPickStep::FillGapsBetweenPicks: {
        GapFillOptions fill = options.network.gapFill;
        const int run = carry ? ++carry->fillsBetween : 1;
        if (options.network.heatOwnBreakFromFill > 0 && run >= options.network.heatOwnBreakFromFill)
            fill.heatMapOwnBreak = true;
        if (options.network.chordFromFill > 0 && run >= options.network.chordFromFill)
            fill.chordWhereLikeBothSides = true;
        if (options.network.agreeingChordFromFill > 0 && run >= options.network.agreeingChordFromFill)
            fill.chordWhereNeighboursAgree = true;
        fillGapsBetweenPicks(document, shot, filtered, fill);
        break;
    }
    case NetworkPickStep::RestoreRemovedPicks: {
        RemovedPickOptions restore = options.network.removedPicks;
        if (carry && carry->runsJudged)
            restore.ownBreakLaterMost = options.network.removedOwnBreakAfterRuns;
        restoreRemovedPicks(document, shot, filtered, options.network.gapFill, restore);
        break;
    }
    case NetworkPickStep::CorrelationReach: {
        std::vector<CorrelationJudgement> judged;
        CorrelationReachOptions correlation = options.network.correlation;
        if (options.network.keptLineAfterRuns && !(carry && carry->runsJudged))
            correlation.keptLinePicks = 0;
        pickByWaveletCorrelation(document, shot, filtered, options.network.gapFill, options.network.reach,
                                 correlation, carry ? &judged : nullptr);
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
    case NetworkPickStep::FillByOnset: {
        GapFillOptions fill = options.network.gapFill;
        if (options.network.onsetQuietSmoothedAfterFirst && carry && carry->fillsByOnset > 0)
            fill.onsetQuietSmoothed = true;
        if (carry)
            ++carry->fillsByOnset;
        fillGapsByOnset(document, shot, filtered, fill, &options.network.reach);
        break;
    }
    case NetworkPickStep::EarlyToBreak:
        moveEarlyPicksToBreaks(document, shot, filtered, options.network.branchCheck, options.network.earlyBreak);
        break;
    case NetworkPickStep::StackBeyondPicks:
        pickBeyondByStacks(document, shot, filtered, options.network.gapFill, options.network.stackReach);
        break;
    case NetworkPickStep::EarlyRunToBreak:
        moveEarlyRunsToStackBreaks(document, shot, filtered, options.network.branchCheck, options.network.earlyBreak);
        if (carry)
            carry->runsJudged = true;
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
    std::vector<std::vector<double>> storedBefore; // per entry of shots: its picks before the run
    int done = 0;
    for (int set : sets) {
        if (callbacks.cancelled && callbacks.cancelled()) {
            result.cancelled = true;
            break;
        }
        const std::size_t traces = document.traceSets[static_cast<std::size_t>(set)].traces.size();
        if (network)
            document.aiPickTraceSetAhead(set, options.useFiltered); // the network's work on worker threads
        const int shot = document.shotIndexForTraceSet(set);
        if (shot >= 0)
            storedBefore.push_back(document.ttArray[static_cast<std::size_t>(shot)].ttMisurati);
        bool networkFailed = false;
        for (std::size_t t = 0; t < traces; ++t) {
            int sample = -1;
            if (network) {
                QString error;
                bool unanswered = false;
                sample = document.aiAutoPickTrace(static_cast<int>(t), set, options.useFiltered, &error, &unanswered);
                networkFailed = networkFailed || unanswered;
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
        result.pickedSets.push_back(set);
        result.asPicked.push_back(shot >= 0 ? document.ttArray[static_cast<std::size_t>(shot)].ttMisurati
                                            : std::vector<double>{});
        result.steps.emplace_back();
        if (shot < 0)
            continue;
        shots.push_back(shot);
        // The network's picks go through their steps shot by shot as they
        // come; the energy-ratio picks are checked once all are made, each
        // shot beside the others. A shot on which the network could not
        // answer for one of its traces does not go through the steps: they
        // would judge and move picks the network did not make.
        if (network && !networkFailed) {
            NetworkPickCarry carry;
            for (NetworkPickStep step : options.network.steps)
                result.steps.back().push_back({step, runNetworkPickStep(step, document, shot, options, &carry)});
        }
    }
    if (!network)
        rejectImplausibleArrivals(document, shots);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const std::vector<double>& now = document.ttArray[static_cast<std::size_t>(shots[i])].ttMisurati;
        result.picksChanged = result.picksChanged || !samePicks(storedBefore[i], now);
    }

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
