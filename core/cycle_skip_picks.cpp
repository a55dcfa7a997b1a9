#include "cycle_skip_picks.h"

#include "automatic_picking.h"
#include "noise_statistics.h"
#include "onset_refinement.h"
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

// Every kept pick of the shot with kept picks on both sides of it along its
// side, and how far it lies after the line through those two (s; negative
// before it).
std::vector<std::pair<std::size_t, double>> misfitsToNeighbourLine(const TomoDocument& document, int shot,
                                                                   std::size_t n)
{
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const double apex = shotArrivalApex(document, shot);
    std::vector<std::pair<std::size_t, double>> misfits;
    for (int side : {-1, 1}) {
        const auto kept = keptSide(document, tt, apex, n, side);
        for (std::size_t i = 1; i + 1 < kept.size(); ++i) {
            const auto& [xa, a] = kept[i - 1];
            const auto& [xb, b] = kept[i + 1];
            if (!(xb > xa))
                continue;
            const double predicted =
                tt.ttMisurati[a] + (tt.ttMisurati[b] - tt.ttMisurati[a]) * (kept[i].first - xa) / (xb - xa);
            misfits.push_back({kept[i].second, tt.ttMisurati[kept[i].second] - predicted});
        }
    }
    return misfits;
}

// The fill's judgement of receiver k of the shot as if its trace had no
// pick, the other picks as they are; verdict BeforeFirstPick (no window) when
// the fill makes none for it.
GapFillJudgement judgedWithoutPick(TomoDocument& document, int shot, std::size_t k, bool useFiltered,
                                   const GapFillOptions& fill)
{
    std::vector<double>& times = document.ttArray[static_cast<std::size_t>(shot)].ttMisurati;
    const double was = times[k];
    times[k] = 0.0;
    const std::vector<GapFillJudgement> judged = judgeGapFills(document, shot, useFiltered, fill);
    times[k] = was;
    for (const GapFillJudgement& j : judged)
        if (j.receiver == static_cast<int>(k))
            return j;
    GapFillJudgement none;
    none.receiver = static_cast<int>(k);
    none.verdict = GapFillVerdict::BeforeFirstPick;
    return none;
}

} // namespace

int movePicksOffSkippedCycles(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill,
                              const CycleSkipOptions& options)
{
    const std::size_t n = shotReceiverCount(document, shot);
    if (n == 0)
        return 0;
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];

    // The picks that lie far off the line through the kept picks on both
    // sides of them: the only ones the fill is asked about.
    std::vector<std::size_t> suspects;
    for (const auto& [k, misfit] : misfitsToNeighbourLine(document, shot, n))
        if (std::fabs(misfit) > options.leastSkip)
            suspects.push_back(k);

    // Each suspect judged by the fill as if the trace had no pick, the other
    // picks as they were.
    std::vector<std::pair<int, int>> moves; // receiver, new sample
    for (std::size_t k : suspects) {
        const double was = tt.ttMisurati[k];
        const GapFillJudgement j = judgedWithoutPick(document, shot, k, useFiltered, fill);
        if (j.verdict != GapFillVerdict::Filled || j.at < 0)
            continue;
        // Moved only off the window the fill searched: a pick inside it
        // was as good a candidate as the fill's.
        if (std::fabs(was - j.predicted) > std::max(options.leastSkip, j.half))
            moves.push_back({j.receiver, static_cast<int>(j.at)});
    }
    int moved = 0;
    for (const auto& [receiver, sample] : moves)
        if (document.storeAutomaticPick(tt.traceSetID, receiver, sample, nullptr))
            ++moved;
    return moved;
}

namespace {

// Where the trace (samples from the shot on) first leaves its noise at a
// sample of [first, last] before `pick`: the split of the squares from the
// quiet stretch ending at `first` up to the pick into a quieter and a louder
// part (the Akaike criterion, as onsetLeavingNoise splits them), searched
// inside [first, last] only, that stands out of the noise at the run's
// false-alarm rate shared over those samples; the sample before the split,
// or -1 where none stands out or the trace cannot be judged.
long long leavesNoiseInWindow(const std::vector<double>& samples, long long first, long long last, long long pick,
                              double dt)
{
    const auto count = static_cast<long long>(samples.size());
    // Either part lasts the shortest rise an arrival keeps up: the louder
    // one, or it is the pick's own swing a sample early; the quieter one
    // inside the window, or the trace has left its noise before the window
    // (a split at its start is no onset inside it).
    const long long shortest =
        std::max<long long>(static_cast<long long>(kAicShortestPart), samplesSpanning(kOnsetRunSpan, dt));
    last = std::min(last, pick - shortest);
    if (first < 1 || first >= count || pick >= count || last < first + shortest)
        return -1;
    const long long tries = last - first + 1;
    const long long quietEnd = first;
    const long long quietStart = std::max(0LL, quietEnd - samplesSpanning(kQuietSpan, dt));
    const long long quietLeast = std::max(kQuietLeastSamples, samplesSpanning(kQuietLeastShare * kQuietSpan, dt));
    if (quietEnd - quietStart < quietLeast)
        return -1;
    for (long long i = quietStart; i <= pick; ++i)
        if (!std::isfinite(samples[static_cast<std::size_t>(i)]))
            return -1;
    const std::vector<double> squares = squaresAboutQuietLevel(samples, quietStart, quietEnd, pick);
    if (squares.empty())
        return -1;
    const double power = squares[static_cast<std::size_t>(quietEnd - quietStart)];
    if (!(power > 0.0))
        return -1;
    const double floor = power / static_cast<double>(quietEnd - quietStart) * kVarianceFloorShare;
    const QuietLoudSplit split = splitQuietFromLoud(squares, static_cast<std::size_t>(first - quietStart),
                                                    static_cast<std::size_t>(last - quietStart + 1), floor);
    const long long best = split.at < 0 ? -1 : quietStart + split.at;
    const double bestRatio = split.ratio;
    if (best < first + shortest)
        return -1;
    // The ratio compares powers, means of squares: the squares of Gaussian
    // noise whose neighbouring samples correlate by r correlate by r^2, so
    // that n of them count as n (1 - r^2) / (1 + r^2) independent ones.
    const double r = noiseCorrelation(samples, quietStart, quietEnd);
    if (!powerRatioBeyondNoise(bestRatio, static_cast<double>(best - quietStart), static_cast<double>(pick - best),
                               static_cast<double>(tries), r * r))
        return -1;
    return best - 1;
}

// How far each kept pick with kept picks on both sides lies after the latest
// time a first-arrival branch through those neighbours allows it (s;
// negative before). A branch only bends towards faster ground, so its slope
// never grows with offset: the arrival between two neighbours lies on or
// after the line through them, and no later than the line through the
// previous two picks carried forward, nor than the line through the next two
// carried back. Where the branch bends (a crossover) the pick may lie that
// much after the neighbours' line and still be a first break. `margin` (s) is
// what the neighbours' line is allowed for the scatter of picks.
std::vector<std::pair<std::size_t, double>> misfitsToBendingBranch(const TomoDocument& document, int shot,
                                                                   std::size_t n, double margin)
{
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const double apex = shotArrivalApex(document, shot);
    std::vector<std::pair<std::size_t, double>> misfits;
    for (int side : {-1, 1}) {
        const auto kept = keptSide(document, tt, apex, n, side);
        const auto timeOf = [&](std::size_t i) { return tt.ttMisurati[kept[i].second]; };
        const auto slope = [&](std::size_t i, std::size_t j) {
            return (timeOf(j) - timeOf(i)) / (kept[j].first - kept[i].first);
        };
        for (std::size_t i = 1; i + 1 < kept.size(); ++i) {
            const double xa = kept[i - 1].first, xb = kept[i + 1].first, x = kept[i].first;
            if (!(xb > xa))
                continue;
            double latest = timeOf(i - 1) + slope(i - 1, i + 1) * (x - xa);
            // A line carried a distance d beyond two picks d' apart scatters
            // d / d' times more than a line between them: each bound is
            // given that much more of the margin the neighbours' line gets.
            double bound = HUGE_VAL;
            if (i >= 2 && xa > kept[i - 2].first)
                bound = std::min(bound, timeOf(i - 1) + slope(i - 2, i - 1) * (x - xa) +
                                            margin * (x - xa) / (xa - kept[i - 2].first));
            if (i + 2 < kept.size() && kept[i + 2].first > xb)
                bound = std::min(bound, timeOf(i + 1) - slope(i + 1, i + 2) * (xb - x) +
                                            margin * (xb - x) / (kept[i + 2].first - xb));
            if (std::isfinite(bound))
                latest = std::max(latest, bound);
            misfits.push_back({kept[i].second, tt.ttMisurati[kept[i].second] - latest});
        }
    }
    return misfits;
}

// The kept picks of the shot in runs of at most `longest` neighbouring kept
// picks along a side that each lie later than both of the next two kept
// picks beyond the run (farther from the shot) by more than `margin` (s,
// given at the agreement of two picks, kPickAgreement, and grown with it at
// coarse sampling, pickAgreementFloor). A first arrival reaches a nearer
// receiver of a side no later than a farther one, however the branch bends,
// so such a run is late of its branch; where two or more neighbours are late
// together, each one's neighbours' line runs through the other's late pick,
// and only the picks beyond the run tell.
std::vector<std::size_t> laterThanPicksBeyond(const TomoDocument& document, int shot, std::size_t n, double margin,
                                              int longest)
{
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const TraceSet& set = document.traceSets[static_cast<std::size_t>(tt.traceSetID)];
    const double apex = shotArrivalApex(document, shot);
    std::vector<std::size_t> late;
    for (int side : {-1, 1}) {
        const auto kept = keptSide(document, tt, apex, n, side);
        const auto timeOf = [&](std::size_t i) { return tt.ttMisurati[kept[i].second]; };
        for (std::size_t i = 0; i < kept.size(); ++i)
            for (std::size_t length = 1; length <= static_cast<std::size_t>(std::max(longest, 0)); ++length) {
                const std::size_t beyond = i + length;
                if (beyond + 1 >= kept.size())
                    break;
                const double latestBeyond = std::max(timeOf(beyond), timeOf(beyond + 1));
                bool all = true;
                for (std::size_t j = i; j < beyond && all; ++j)
                    all = timeOf(j) > latestBeyond + margin * pickAgreementFloor(set.traces[kept[j].second].sampleInterval) /
                                                           kPickAgreement;
                if (!all)
                    continue;
                for (std::size_t j = i; j < beyond; ++j)
                    late.push_back(kept[j].second);
            }
    }
    std::sort(late.begin(), late.end());
    late.erase(std::unique(late.begin(), late.end()), late.end());
    return late;
}

// Where the picks of `asked` move when the fill judges the traces of
// `missing` (which holds `asked`) as if none of them had a pick, the other
// picks as they are: receiver and new sample of each pick that moves.
std::vector<std::pair<int, long long>> lateMoves(TomoDocument& document, int shot, bool useFiltered,
                                                 const GapFillOptions& fill, const LateBreakOptions& options,
                                                 const std::vector<std::size_t>& missing,
                                                 const std::vector<std::size_t>& asked)
{
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const TraceSet& set = document.traceSets[static_cast<std::size_t>(tt.traceSetID)];
    std::vector<GapFillJudgement> judged;
    {
        std::vector<double>& times = document.ttArray[static_cast<std::size_t>(shot)].ttMisurati;
        const std::vector<double> kept = times;
        for (std::size_t k : missing)
            times[k] = 0.0;
        for (const GapFillJudgement& j : judgeGapFills(document, shot, useFiltered, fill))
            if (std::find(asked.begin(), asked.end(), static_cast<std::size_t>(j.receiver)) != asked.end())
                judged.push_back(j);
        times = kept;
    }
    std::vector<std::pair<int, long long>> moves;
    for (const GapFillJudgement& j : judged) {
        const auto k = static_cast<std::size_t>(j.receiver);
        const double was = tt.ttMisurati[k];
        // Only where the fill would search the trace: not on the sound line,
        // at ground-roll speed, after a departure before the window or beside
        // neighbours that are no first breaks themselves, nor where a clear
        // departure in the window fails to line up with the neighbours'.
        if (!(j.predicted > 0.0) || !(j.half > 0.0) ||
            (j.verdict != GapFillVerdict::Filled && j.verdict != GapFillVerdict::NoDeparture))
            continue;
        if (!(was - j.predicted > options.leastLate))
            continue;
        const Trace& trace = set.traces[k];
        const TraceSamples& all = useFiltered && !trace.filtered.empty() ? trace.filtered : trace.samples;
        const std::vector<double> searched = samplesAfterShot(trace, all);
        const long long lead = static_cast<long long>(all.size() - searched.size());
        const long long onset =
            leavesNoiseInWindow(searched, sampleIndexAtTime(trace, j.predicted - j.half) - lead,
                                sampleIndexAtTime(trace, j.predicted + j.half) - lead,
                                sampleIndexAtTime(trace, was) - lead, trace.sampleInterval);
        if (onset >= 0)
            moves.push_back({j.receiver, onset + lead});
    }
    return moves;
}

// One pass of movePicksBackToNeighbourLine: the moves it stored.
int moveLatePicksOnce(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill,
                      const LateBreakOptions& options, std::size_t n)
{
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    std::vector<std::size_t> suspects;
    for (const auto& [k, misfit] : misfitsToBendingBranch(document, shot, n, options.leastLate))
        if (misfit > options.leastLate)
            suspects.push_back(k);
    // Every suspect judged by the fill as if none of them had a pick, the
    // other picks as they are: a late pick does not draw the line its late
    // neighbour is judged against.
    std::vector<std::pair<int, long long>> moves =
        lateMoves(document, shot, useFiltered, fill, options, suspects, suspects);
    // The runs later than the picks beyond them that this left where they
    // were, judged with every suspect missing: the line across such a run
    // comes from the picks on both sides of it. Judged second, so that a run
    // whose removal leaves a gap longer than the fill bridges takes no move
    // from the first judgement away.
    std::vector<std::size_t> rest, missing = suspects;
    for (std::size_t k : laterThanPicksBeyond(document, shot, n, options.leastLate, fill.longestGap)) {
        const bool moving = std::any_of(moves.begin(), moves.end(),
                                        [&](const auto& m) { return m.first == static_cast<int>(k); });
        if (!moving)
            rest.push_back(k);
        if (std::find(missing.begin(), missing.end(), k) == missing.end())
            missing.push_back(k);
    }
    if (!rest.empty()) {
        const auto more = lateMoves(document, shot, useFiltered, fill, options, missing, rest);
        moves.insert(moves.end(), more.begin(), more.end());
    }
    int moved = 0;
    for (const auto& [receiver, sample] : moves)
        if (document.storeAutomaticPick(tt.traceSetID, receiver, static_cast<int>(sample), nullptr))
            ++moved;
    return moved;
}

// The latest time (s) a first arrival can reach the receiver of kept[i]
// (one side's kept picks, nearest first) by way of a nearer one, crossing
// the ground between them at `slowest` (m/s): the least such time over the
// nearer kept picks, with the time of the pick that gives it.
std::pair<double, double> latestByNearerPicks(const TravelTime& tt, const std::vector<Point2D>& spread,
                                              const std::vector<std::pair<double, std::size_t>>& kept, std::size_t i,
                                              double slowest)
{
    const Point2D& at = spread[kept[i].second];
    double bound = HUGE_VAL, nearer = 0.0;
    for (std::size_t j = 0; j < i; ++j) {
        const Point2D& from = spread[kept[j].second];
        const double t = tt.ttMisurati[kept[j].second];
        const double latest = t + std::hypot(at.x - from.x, at.z - from.z) / slowest;
        if (latest < bound) {
            bound = latest;
            nearer = t;
        }
    }
    return {bound, nearer};
}

// The kept picks of the shot later than a first arrival can reach their
// receiver by way of a nearer receiver of the same side, and where their
// traces leave the noise before that: receiver and new sample of each pick
// that moves. A first arrival reaches a receiver no later than it reaches any
// nearer one plus the time to cross the ground between the two, which is no
// slower than the fill's slowest arrival (fill.slowestArrival): the least of
// the times the nearer kept picks allow bounds the pick. Where the pick lies
// after it, the pick is late or the nearer pick early; only the trace tells
// which, so it is searched from the time of the nearer pick that gave the
// bound (less the agreement of two picks, by which that pick may be late of
// its own first break) up to the bound for where it leaves its noise, as the
// late picks' windows are searched (leavesNoiseInWindow, the noise measured
// on the quiet stretch ending where the search begins). A nearer pick that is
// early leaves noise before the bound and the pick stays. Not where the air
// wave may come within the search (the fill's sound line), as the trace
// cannot tell it from a ground arrival there.
std::vector<std::pair<int, long long>> slowerThanGroundMoves(const TomoDocument& document, int shot, bool useFiltered,
                                                             const GapFillOptions& fill, std::size_t n)
{
    std::vector<std::pair<int, long long>> moves;
    if (!(fill.slowestArrival > 0.0))
        return moves;
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const TraceSet& set = document.traceSets[static_cast<std::size_t>(tt.traceSetID)];
    const std::vector<Point2D>& spread = document.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    const double apex = shotArrivalApex(document, shot);
    for (int side : {-1, 1}) {
        const auto kept = keptSide(document, tt, apex, n, side);
        for (std::size_t i = 1; i < kept.size(); ++i) {
            const std::size_t k = kept[i].second;
            const auto [bound, nearer] = latestByNearerPicks(tt, spread, kept, i, fill.slowestArrival);
            const double was = tt.ttMisurati[k];
            const double distance = std::fabs(spread[k].x - tt.shotPos2d.x);
            if (!(was > bound) || (bound > distance / fill.soundFastest && nearer < distance / fill.soundSlowest))
                continue;
            const Trace& trace = set.traces[k];
            const TraceSamples& all = useFiltered && !trace.filtered.empty() ? trace.filtered : trace.samples;
            const std::vector<double> searched = samplesAfterShot(trace, all);
            const long long lead = static_cast<long long>(all.size() - searched.size());
            const double from = nearer - pickAgreementFloor(trace.sampleInterval);
            const long long onset = leavesNoiseInWindow(searched, sampleIndexAtTime(trace, from) - lead,
                                                        sampleIndexAtTime(trace, bound) - lead,
                                                        sampleIndexAtTime(trace, was) - lead, trace.sampleInterval);
            if (onset >= 0)
                moves.push_back({static_cast<int>(k), onset + lead});
        }
    }
    return moves;
}

// The nearest kept pick of each side later than a first arrival can reach
// its receiver from the shot itself, and where its trace leaves the noise
// before that: receiver and new sample of each pick that moves. No kept pick
// is nearer the shot than the nearest one, but the shot is: time 0 at its
// place, exact (nothing arrives before it), the ground between it and the
// receiver crossed at no less than the fill's slowest arrival. The trace
// is searched from the shot up to that bound, the noise measured on the quiet
// stretch before the shot, so only a trace recorded from before the shot is
// judged. The air wave comes within that search at every offset (sound is
// faster than the slowest ground); a pick on it agrees with the first break
// where the bound lies no more than the agreement of two picks after the
// earliest the air wave arrives (the fill's soundFastest), and the nearest
// pick is judged only there.
std::vector<std::pair<int, long long>> slowerThanGroundFromShotMoves(const TomoDocument& document, int shot,
                                                                     bool useFiltered, const GapFillOptions& fill,
                                                                     std::size_t n)
{
    std::vector<std::pair<int, long long>> moves;
    if (!(fill.slowestArrival > 0.0) || !(fill.soundFastest > fill.slowestArrival))
        return moves;
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const TraceSet& set = document.traceSets[static_cast<std::size_t>(tt.traceSetID)];
    const std::vector<Point2D>& spread = document.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    for (int side : {-1, 1}) {
        // The sides of the shot's own place, not of where its branches
        // meet: a late pick next to the shot draws that point past it.
        const auto kept = keptSide(document, tt, tt.shotPos2d.x, n, side);
        if (kept.empty())
            continue;
        const std::size_t k = kept.front().second;
        const Trace& trace = set.traces[k];
        if (!isValidSampleInterval(trace.sampleInterval) || !(trace.delay < 0.0))
            continue;
        const double distance = std::hypot(spread[k].x - tt.shotPos2d.x, spread[k].z - tt.shotPos2d.z);
        const double bound = distance / fill.slowestArrival;
        const double was = tt.ttMisurati[k];
        if (!std::isfinite(bound) || !(was > bound) ||
            bound - distance / fill.soundFastest > pickAgreementFloor(trace.sampleInterval))
            continue;
        // A split on the search's last sample may be a break after the
        // bound (a delay at the source, slow disturbed soil about it): the
        // louder part must begin before that sample.
        // The search begins up to the shortest part (leavesNoiseInWindow's)
        // before the shot, as far as the quiet stretch before it allows, so
        // that a first break in the first samples after the shot can be
        // found; the onset lies after the shot's own sample.
        const std::vector<double> samples = pickedSamples(trace, useFiltered);
        const long long last = sampleIndexAtTime(trace, bound);
        const long long atShot = sampleIndexAtTime(trace, 0.0);
        const long long shortest = std::max<long long>(static_cast<long long>(kAicShortestPart),
                                                       samplesSpanning(kOnsetRunSpan, trace.sampleInterval));
        const long long quietLeast =
            std::max(kQuietLeastSamples, samplesSpanning(kQuietLeastShare * kQuietSpan, trace.sampleInterval));
        const long long first = std::min(atShot, std::max(atShot - shortest, quietLeast));
        const long long onset =
            leavesNoiseInWindow(samples, first, last, sampleIndexAtTime(trace, was), trace.sampleInterval);
        if (onset > atShot && onset + 1 < last)
            moves.push_back({static_cast<int>(k), onset});
    }
    return moves;
}

// Stores the moves of slowerThanGroundMoves: how many it stored.
int movePicksSlowerThanGround(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill,
                              const LateBreakOptions& options, std::size_t n)
{
    const int set = document.ttArray[static_cast<std::size_t>(shot)].traceSetID;
    auto moves = slowerThanGroundMoves(document, shot, useFiltered, fill, n);
    if (options.boundFromShot)
        for (const auto& move : slowerThanGroundFromShotMoves(document, shot, useFiltered, fill, n))
            moves.push_back(move);
    int moved = 0;
    for (const auto& [receiver, sample] : moves)
        if (document.storeAutomaticPick(set, receiver, static_cast<int>(sample), nullptr))
            ++moved;
    return moved;
}

} // namespace

int movePicksBackToNeighbourLine(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill,
                                 const LateBreakOptions& options)
{
    const std::size_t n = shotReceiverCount(document, shot);
    // Pass after pass, so that a pick moved onto its first break gives its
    // neighbours the line they are judged against in the next; every move
    // is earlier than the pick it moves, so the passes end.
    int moved = 0;
    for (std::size_t pass = 0; n > 0 && pass < n; ++pass) {
        int now = moveLatePicksOnce(document, shot, useFiltered, fill, options, n);
        now += movePicksSlowerThanGround(document, shot, useFiltered, fill, options, n);
        if (now == 0)
            break;
        moved += now;
    }
    return moved;
}
