#include "removed_pick_restore.h"

#include "automatic_picking.h"
#include "pick_quality.h"
#include "pick_states.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <utility>

const char* removedPickVerdictName(RemovedPickVerdict verdict)
{
    switch (verdict) {
    case RemovedPickVerdict::Restored: return "restored";
    case RemovedPickVerdict::NoNetworkPick: return "no network pick";
    case RemovedPickVerdict::NotBetweenPicks: return "not between picks";
    case RemovedPickVerdict::NeighbourNoBreak: return "neighbour no break";
    case RemovedPickVerdict::LeftNoiseEarlier: return "left noise earlier";
    case RemovedPickVerdict::Scattered: return "scattered";
    case RemovedPickVerdict::OffTheLine: return "off the line";
    case RemovedPickVerdict::NotLinedUp: return "not lined up";
    case RemovedPickVerdict::RestoredOnLine: return "restored on the line";
    case RemovedPickVerdict::BreaksLater: return "breaks later";
    }
    return "?";
}

namespace {

// The fill's refusals that tell the trace has no place between kept picks
// of its branch to be judged at; the others concern what the trace shows in
// the fill's window, which the network's pick answers instead.
bool placeRefused(GapFillVerdict verdict)
{
    switch (verdict) {
    case GapFillVerdict::BeforeFirstPick:
    case GapFillVerdict::BeyondLastPick:
    case GapFillVerdict::GapTooLong:
    case GapFillVerdict::Falling:
    case GapFillVerdict::SoundLine:
    case GapFillVerdict::GroundRoll:
    case GapFillVerdict::OffTrace: return true;
    default: return false;
    }
}

// The nearest receivers with a kept pick on either side of `receiver` along
// its side of where the shot's branches meet (offsets from `apex`): nearer
// the shot first; -1 where a side has none.
std::pair<int, int> keptNeighbours(const TomoDocument& document, const TravelTime& tt, double apex, int receiver)
{
    const std::vector<Point2D>& spread = document.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    const std::size_t n = std::min(spread.size(), tt.ttMisurati.size());
    const double own = spread[static_cast<std::size_t>(receiver)].x - apex;
    const double side = own < 0.0 ? -1.0 : 1.0;
    std::pair<int, int> found{-1, -1};
    double nearer = 0.0, farther = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double offset = (spread[k].x - apex) * side;
        if (!(tt.ttMisurati[k] > 0.0) || !(offset > 0.0) || !std::isfinite(offset))
            continue;
        if (offset < own * side && (found.first < 0 || offset > nearer)) {
            found.first = static_cast<int>(k);
            nearer = offset;
        } else if (offset > own * side && (found.second < 0 || offset < farther)) {
            found.second = static_cast<int>(k);
            farther = offset;
        }
    }
    return found;
}

// Whether the trace of `gap` can be picked on the line of its kept
// neighbours: its wavelet there lines up with both neighbours' and the trace
// is still in its noise up to it. Sets the judgement's sample to the line's.
bool onTheLine(TomoDocument& document, int shot, const GapFillJudgement& gap, const std::vector<int>& neighbours,
               bool useFiltered, const GapFillOptions& fill, RemovedPickJudgement& j)
{
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const Trace& trace =
        document.traceSets[static_cast<std::size_t>(tt.traceSetID)].traces[static_cast<std::size_t>(gap.receiver)];
    const long long at = sampleIndexAtTime(trace, gap.predicted);
    if (at < 0)
        return false;
    const FillCandidateCheck check =
        checkFillCandidate(document, shot, gap.receiver, at, neighbours, gap.half, useFiltered, fill);
    if (!check.linedUp || !check.inNoiseBefore)
        return false;
    j.at = at;
    return true;
}

// Whether the trace breaks more than options.ownBreakLaterMost after sample
// `at`: its own samples' break within options.ownBreakSearch after it, at the
// chance of one test (the place is one the kept picks gave, not searched for),
// or, with options.noBreakRefused, none there at all.
bool breaksLaterThan(const Trace& trace, long long at, bool useFiltered, const RemovedPickOptions& options)
{
    if (!(options.ownBreakLaterMost > 0.0) || !(trace.sampleInterval > 0.0))
        return false;
    const long long breaks =
        traceBreakAfter(pickedSamples(trace, useFiltered), trace.sampleInterval, at, options.ownBreakSearch, 1.0);
    if (breaks < 0)
        return options.noBreakRefused;
    return static_cast<double>(breaks - at) * trace.sampleInterval > options.ownBreakLaterMost;
}

} // namespace

std::vector<RemovedPickJudgement> judgeRemovedPicks(TomoDocument& document, int shot, bool useFiltered,
                                                    const GapFillOptions& fill, const RemovedPickOptions& options)
{
    std::vector<RemovedPickJudgement> judged;
    if (shot < 0 || static_cast<std::size_t>(shot) >= document.ttArray.size())
        return judged;
    const std::vector<GapFillJudgement> gaps = judgeGapFills(document, shot, useFiltered, fill);
    if (gaps.empty())
        return judged;
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const double apex = shotArrivalApex(document, shot);
    const TraceSet& set = document.traceSets[static_cast<std::size_t>(tt.traceSetID)];
    for (const GapFillJudgement& gap : gaps) {
        const auto k = static_cast<std::size_t>(gap.receiver);
        if (tt.ttMisurati[k] != pickstate::Rejected)
            continue; // withheld by the network, or never picked
        RemovedPickJudgement j;
        j.receiver = gap.receiver;
        j.offset = gap.offset;
        j.fill = gap.verdict;
        j.predicted = gap.predicted;
        j.half = gap.half;
        auto verdict = [&](RemovedPickVerdict v) {
            j.verdict = v;
            judged.push_back(j);
        };
        const auto [nearer, farther] = keptNeighbours(document, tt, apex, gap.receiver);
        if (placeRefused(gap.verdict) || gap.verdict == GapFillVerdict::Filled || nearer < 0 || farther < 0) {
            verdict(RemovedPickVerdict::NotBetweenPicks);
            continue;
        }
        // The network's own pick: the heat map's largest value on the trace.
        const Trace& trace = set.traces[k];
        const std::vector<double> heat = document.aiHeatMapOfTrace(gap.receiver, tt.traceSetID, useFiltered);
        const auto best = std::max_element(heat.begin(), heat.end());
        if (best == heat.end() || !(*best > 0.0)) {
            verdict(RemovedPickVerdict::NoNetworkPick);
            continue;
        }
        j.at = static_cast<long long>(best - heat.begin());
        j.candidate = traceTimeOfSample(trace, static_cast<double>(j.at));
        const FillCandidateCheck check =
            checkFillCandidate(document, shot, gap.receiver, j.at, {nearer, farther}, gap.half, useFiltered, fill);
        const double off = j.candidate - gap.predicted;
        if (!check.neighboursBreak)
            verdict(RemovedPickVerdict::NeighbourNoBreak);
        else if (!check.inNoiseBefore)
            verdict(RemovedPickVerdict::LeftNoiseEarlier);
        else if (!(gap.half < fill.windowMost))
            verdict(RemovedPickVerdict::Scattered);
        else if (options.onTheLine && off < -options.mostEarly && off >= -fill.windowMost &&
                 onTheLine(document, shot, gap, {nearer, farther}, useFiltered, fill, j))
            verdict(breaksLaterThan(trace, j.at, useFiltered, options) ? RemovedPickVerdict::BreaksLater
                                                                         : RemovedPickVerdict::RestoredOnLine);
        else if (!(off >= -options.mostEarly && off <= options.mostLate))
            verdict(RemovedPickVerdict::OffTheLine);
        else if (options.linedUp && !check.linedUp)
            verdict(RemovedPickVerdict::NotLinedUp);
        else if (breaksLaterThan(trace, j.at, useFiltered, options))
            verdict(RemovedPickVerdict::BreaksLater);
        else
            verdict(RemovedPickVerdict::Restored);
    }
    return judged;
}

int restoreRemovedPicks(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill,
                        const RemovedPickOptions& options)
{
    int stored = 0;
    const std::vector<RemovedPickJudgement> judged = judgeRemovedPicks(document, shot, useFiltered, fill, options);
    if (judged.empty())
        return 0;
    const int set = document.ttArray[static_cast<std::size_t>(shot)].traceSetID;
    for (const RemovedPickJudgement& j : judged)
        if ((j.verdict == RemovedPickVerdict::Restored || j.verdict == RemovedPickVerdict::RestoredOnLine) &&
            document.storeAutomaticPick(set, j.receiver, static_cast<int>(j.at), nullptr))
            ++stored;
    return stored;
}
