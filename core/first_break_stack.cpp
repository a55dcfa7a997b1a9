#include "first_break_stack.h"

#include "automatic_picking.h"
#include "branch_reach_picks.h"
#include "early_break_picks.h"
#include "noise_statistics.h"
#include "onset_refinement.h"
#include "pick_quality.h"
#include "pick_states.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The stretch after a pick a neighbour is lined up on (s): the swing the pick
// found and the half period after it for arrivals of 50 Hz and more, enough
// for the shift to match a wavelet rather than a ripple.
constexpr double kAlignSpan = 0.01;

// The noise's lag-one correlation is measured over this stretch before a
// window (s), two of the longest periods of a first break, as the run's
// leaving-noise step measures it: over the quiet stretch alone a slow noise's
// correlation comes out low and a swell of it passes as an arrival.
constexpr double kNoiseCorrelationSpan = 2.0 * kLeaveLongestPeriod;

struct PickedTrace {
    std::vector<double> samples;
    long long pick = 0; // sample index of the pick
    double dt = 0.0;
    int receiver = -1;
};

// Correlation of b shifted by `shift` samples with a, over a[pickA + from,
// pickA + to) and the same stretch of b from pickB + shift; NaN when either
// part runs off its trace or does not vary.
double correlationAt(const std::vector<double>& a, long long pickA, const std::vector<double>& b, long long pickB,
                     long long from, long long to, long long shift)
{
    double sab = 0.0, saa = 0.0, sbb = 0.0;
    for (long long r = from; r < to; ++r) {
        const long long ia = pickA + r, ib = pickB + r + shift;
        if (ia < 0 || ib < 0 || ia >= static_cast<long long>(a.size()) || ib >= static_cast<long long>(b.size()))
            return std::numeric_limits<double>::quiet_NaN();
        const double x = a[static_cast<std::size_t>(ia)], y = b[static_cast<std::size_t>(ib)];
        sab += x * y;
        saa += x * x;
        sbb += y * y;
    }
    if (!(saa > 0.0) || !(sbb > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    return sab / std::sqrt(saa * sbb);
}

// The best correlation of b with a over the shifts up to kStackAlignMost
// (signed: a reversed channel correlates negatively) and its shift; 0 and no
// shift when no shift can be judged.
std::pair<double, long long> bestAlignment(const std::vector<double>& a, long long pickA, const std::vector<double>& b,
                                           long long pickB, double dt)
{
    const long long alignMost = std::max(1LL, samplesSpanning(kStackAlignMost, dt));
    const long long alignTo = samplesSpanning(kAlignSpan, dt);
    double best = 0.0;
    long long bestShift = 0;
    for (long long shift = -alignMost; shift <= alignMost; ++shift) {
        const double c = correlationAt(a, pickA, b, pickB, -alignMost, alignTo, shift);
        if (std::isfinite(c) && std::fabs(c) > std::fabs(best)) {
            best = c;
            bestShift = shift;
        }
    }
    return {best, bestShift};
}

// The independent samples (independentSamples) the correlation of
// `samples` from `pick - lead` over `lead + span` samples, its mean taken
// off and scaled to unit norm, rests on under noise of lag-one correlation
// r; 0 where the stretch runs off the samples or does not vary.
double independentSamplesOf(const std::vector<double>& samples, long long pick, long long lead, long long span, double r)
{
    if (pick - lead < 0 || pick + span > static_cast<long long>(samples.size()) || lead + span < 2)
        return 0.0;
    std::vector<double> w(samples.begin() + (pick - lead), samples.begin() + (pick + span));
    double mean = 0.0;
    for (double v : w)
        mean += v;
    mean /= static_cast<double>(w.size());
    double norm = 0.0;
    for (double& v : w) {
        v -= mean;
        norm += v * v;
    }
    if (!(norm > 0.0))
        return 0.0;
    for (double& v : w)
        v /= std::sqrt(norm);
    return independentSamples(w, r);
}

struct ShotView {
    TravelTime* record = nullptr;
    const std::vector<Point2D>* spread = nullptr;
    const TraceSet* set = nullptr;
    int setIndex = -1;
    std::size_t receivers = 0;
    double apexX = 0.0;
    bool valid() const { return record != nullptr; }
};

ShotView viewOf(TomoDocument& document, int shot)
{
    ShotView view;
    if (shot < 0 || static_cast<std::size_t>(shot) >= document.ttArray.size())
        return view;
    TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    if (tt.traceSetID < 0 || static_cast<std::size_t>(tt.traceSetID) >= document.traceSets.size() ||
        tt.indexStesa < 0 || static_cast<std::size_t>(tt.indexStesa) >= document.goephonesStringSet.size())
        return view;
    view.record = &tt;
    view.spread = &document.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    view.setIndex = tt.traceSetID;
    view.set = &document.traceSets[static_cast<std::size_t>(tt.traceSetID)];
    view.receivers = std::min({view.spread->size(), tt.ttMisurati.size(), view.set->traces.size()});
    view.apexX = shotArrivalApex(document, shot);
    return view;
}

// The receivers on one side (-1 or 1) of where the branches meet whose traces
// can be timed, as offset and receiver index, nearest first.
std::vector<std::pair<double, std::size_t>> sideReceivers(const ShotView& view, int side)
{
    std::vector<std::pair<double, std::size_t>> receivers;
    for (std::size_t k = 0; k < view.receivers; ++k) {
        const double offset = ((*view.spread)[k].x - view.apexX) * side;
        const Trace& trace = view.set->traces[k];
        if (offset > 0.0 && std::isfinite(offset) && isValidSampleInterval(trace.sampleInterval) &&
            std::isfinite(trace.delay))
            receivers.push_back({offset, k});
    }
    std::sort(receivers.begin(), receivers.end());
    return receivers;
}

// Receiver k's samples (filtered when asked and there are some) and its pick
// as a sample index; no samples when it has no pick on them.
PickedTrace pickedTrace(const ShotView& view, std::size_t k, bool useFiltered)
{
    const Trace& trace = view.set->traces[k];
    PickedTrace p;
    p.pick = sampleIndexAtTime(trace, view.record->ttMisurati[k]);
    p.dt = trace.sampleInterval;
    p.receiver = static_cast<int>(k);
    if (view.record->ttMisurati[k] > 0.0) {
        p.samples = pickedSamples(trace, useFiltered);
        if (p.pick <= 0 || p.pick >= static_cast<long long>(p.samples.size()))
            p.samples.clear();
    }
    return p;
}

// The picked receivers of one side whose traces can be read, nearest first,
// but for those in `leftOut`.
std::vector<PickedTrace> pickedSide(const ShotView& view, int side, bool useFiltered, const std::vector<int>& leftOut)
{
    std::vector<PickedTrace> picked;
    for (const auto& [offset, k] : sideReceivers(view, side)) {
        if (std::find(leftOut.begin(), leftOut.end(), static_cast<int>(k)) != leftOut.end())
            continue;
        PickedTrace p = pickedTrace(view, k, useFiltered);
        if (!p.samples.empty())
            picked.push_back(std::move(p));
    }
    return picked;
}

// New picks: receiver and place on its trace (a sample index, or a place
// between samples).
using Moves = std::vector<std::pair<int, double>>;

// Runs `perSide` on the picked traces of each side of the shot (pickedSide,
// those of `leftOut` left out), every side judged on the picks as they were,
// then stores the new picks it listed as automatic picks; returns how many
// were stored.
template <typename PerSide>
int movePicksSideBySide(TomoDocument& document, int shot, bool useFiltered, const std::vector<int>& leftOut,
                        PerSide perSide)
{
    const ShotView view = viewOf(document, shot);
    if (!view.valid())
        return 0;
    Moves moves;
    for (int side : {-1, 1})
        perSide(pickedSide(view, side, useFiltered, leftOut), moves);
    int moved = 0;
    for (const auto& [receiver, at] : moves)
        if (document.storeAutomaticPickAt(view.setIndex, receiver, at, nullptr))
            ++moved;
    return moved;
}

// The times (samples) that best keep the picks' own times and the delays
// between neighbours (each weighing `weight`), the picks marked `held`
// staying at their own times: minimising sum (t_i - p_i)^2 +
// sum w_i (t_{i+1} - t_i - d_i)^2 over the others gives a tridiagonal
// system: below, diagonal, above and right side.
std::vector<double> alignedTimes(const std::vector<PickedTrace>& picked, const std::vector<double>& delay,
                                 const std::vector<double>& weight, const std::vector<char>& held)
{
    const std::size_t n = picked.size();
    std::vector<double> below(n, 0.0), diagonal(n, 1.0), above(n, 0.0), right(n);
    for (std::size_t i = 0; i < n; ++i)
        right[i] = static_cast<double>(picked[i].pick);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        diagonal[i] += weight[i];
        diagonal[i + 1] += weight[i];
        above[i] -= weight[i];
        below[i + 1] -= weight[i];
        right[i] -= weight[i] * delay[i];
        right[i + 1] += weight[i] * delay[i];
    }
    // A held pick is a known time: its row says so, and its neighbours' rows
    // take it to their right sides.
    for (std::size_t i = 0; i < n; ++i) {
        if (!held[i])
            continue;
        const double own = static_cast<double>(picked[i].pick);
        if (i > 0) {
            right[i - 1] -= above[i - 1] * own;
            above[i - 1] = 0.0;
        }
        if (i + 1 < n) {
            right[i + 1] -= below[i + 1] * own;
            below[i + 1] = 0.0;
        }
        below[i] = above[i] = 0.0;
        diagonal[i] = 1.0;
        right[i] = own;
    }
    // Forward elimination and back substitution; the diagonal stays at
    // least 1, as the system is diagonally dominant.
    for (std::size_t i = 1; i < n; ++i) {
        const double factor = below[i] / diagonal[i - 1];
        diagonal[i] -= factor * above[i - 1];
        right[i] -= factor * right[i - 1];
    }
    std::vector<double> times(n);
    times[n - 1] = right[n - 1] / diagonal[n - 1];
    for (std::size_t i = n - 1; i-- > 0;)
        times[i] = (right[i] - above[i] * times[i + 1]) / diagonal[i];
    return times;
}

} // namespace

// The level a trace leaves its noise at before sample `end`: `share` times
// the RMS of the `quiet` samples a stretch of as many before it, where the
// trace stays within it from `from` (the shot) up to `end`; 0 where the trace
// passes it there (it left its noise earlier: a pick at `end` or later would
// be no first break), the samples run out or do not vary.
double noiseLevelBefore(const std::vector<double>& samples, long long from, long long end, long long quiet,
                        double share)
{
    if (quiet < kQuietLeastSamples || end - 2 * quiet < 0 || end >= static_cast<long long>(samples.size()))
        return 0.0;
    const double noise =
        rmsOf(samples, static_cast<std::size_t>(end - 2 * quiet), static_cast<std::size_t>(end - quiet));
    if (!(noise > 0.0) || !std::isfinite(noise))
        return 0.0;
    const double level = share * noise;
    for (long long s = std::max(0LL, std::min(from, end - quiet)); s <= end; ++s)
        if (!(std::fabs(samples[static_cast<std::size_t>(s)]) <= level))
            return 0.0;
    return level;
}

double noiseLevelOverLongStretch(const std::vector<double>& samples, long long from, long long end, long long quiet,
                                 double share)
{
    const long long start = std::max(0LL, from);
    if (quiet < kQuietLeastSamples || end - quiet - start <= quiet || end >= static_cast<long long>(samples.size()))
        return 0.0;
    const double noise = rmsOf(samples, static_cast<std::size_t>(start), static_cast<std::size_t>(end - quiet));
    if (!(noise > 0.0) || !std::isfinite(noise))
        return 0.0;
    const double level = share * noise;
    for (long long s = start; s <= end; ++s)
        if (!(std::fabs(samples[static_cast<std::size_t>(s)]) <= level))
            return 0.0;
    return level;
}

long long footOfSwing(const std::vector<double>& samples, long long departs, long long first)
{
    long long foot = departs;
    while (foot - 1 > first) {
        const double here = samples[static_cast<std::size_t>(foot)];
        const double prior = samples[static_cast<std::size_t>(foot - 1)];
        if (prior * here <= 0.0 || std::fabs(prior) >= std::fabs(here))
            break;
        --foot;
    }
    return foot;
}

double signedWaveletLikeness(const std::vector<double>& a, long long pickA, const std::vector<double>& b,
                             long long pickB, double sampleInterval)
{
    if (!isValidSampleInterval(sampleInterval))
        return 0.0;
    return bestAlignment(a, pickA, b, pickB, sampleInterval).first;
}

double waveletLikeness(const std::vector<double>& a, long long pickA, const std::vector<double>& b, long long pickB,
                       double sampleInterval)
{
    return std::fabs(signedWaveletLikeness(a, pickA, b, pickB, sampleInterval));
}

int alignPicksOnNeighbourWavelets(TomoDocument& document, int shot, bool useFiltered, double delayWeight,
                                  const std::vector<int>& leftOut, const GapFillOptions* notEarlierInNoise)
{
    // Whether the trace of `p` stays in its noise (notEarlierInNoise's test,
    // from the earliest arrival) for the fill's widest half window after its
    // pick (half the period of a 100 Hz first break; never less than the
    // agreement of two picks): the trace does not leave its noise on the
    // pick's swing, its first break lies later, and an earlier time only
    // takes the pick further from it.
    const auto inNoisePast = [&](const PickedTrace& p) {
        const double span = std::max(notEarlierInNoise->windowMost, pickAgreementFloor(p.dt));
        const long long past = p.pick + samplesSpanning(span, p.dt);
        return checkFillCandidate(document, shot, p.receiver, past, {}, 0.0, useFiltered, *notEarlierInNoise)
            .inNoiseBefore;
    };
    return movePicksSideBySide(document, shot, useFiltered, leftOut, [&](const std::vector<PickedTrace>& picked, Moves& moves) {
        const std::size_t n = picked.size();
        if (n < 2)
            return;
        // The delay (samples) from each pick's first break to the next one's,
        // and how much it weighs; 0 where the two share no wavelet.
        std::vector<double> delay(n - 1, 0.0), weight(n - 1, 0.0);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const PickedTrace& a = picked[i];
            const PickedTrace& b = picked[i + 1];
            if (!sameSampleInterval(a.dt, b.dt))
                continue;
            const auto [likeness, shift] = bestAlignment(a.samples, a.pick, b.samples, b.pick, a.dt);
            const long long most = std::max(1LL, samplesSpanning(kStackAlignMost, a.dt));
            if (std::fabs(likeness) < kLeastWaveletLikeness || shift <= -most || shift >= most)
                continue;
            delay[i] = static_cast<double>(b.pick + shift - a.pick);
            weight[i] = delayWeight;
        }
        // The picks held at their own times (see notEarlierInNoise) until no
        // other would move earlier where its trace stays in its noise: the
        // least squares under the bound that such picks do not move earlier.
        std::vector<char> held(n, 0);
        std::vector<signed char> inNoise(n, -1); // each trace's test, made once when first asked
        const auto staysInNoise = [&](std::size_t i) {
            if (inNoise[i] < 0)
                inNoise[i] = inNoisePast(picked[i]) ? 1 : 0;
            return inNoise[i] == 1;
        };
        std::vector<double> times = alignedTimes(picked, delay, weight, held);
        while (notEarlierInNoise) {
            bool more = false;
            for (std::size_t i = 0; i < n; ++i)
                if (!held[i] && times[i] < static_cast<double>(picked[i].pick) && staysInNoise(i)) {
                    held[i] = 1;
                    more = true;
                }
            if (!more)
                break;
            times = alignedTimes(picked, delay, weight, held);
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (held[i] || !std::isfinite(times[i]))
                continue;
            // The times are kept between samples: at 1 ms sampling the
            // delays place a first break better than the sample it is on.
            if (times[i] != static_cast<double>(picked[i].pick) && times[i] > 0.0 &&
                times[i] < static_cast<double>(picked[i].samples.size() - 1))
                moves.push_back({picked[i].receiver, times[i]});
        }
    });
}

const char* gapFillVerdictName(GapFillVerdict verdict)
{
    switch (verdict) {
    case GapFillVerdict::Filled: return "filled";
    case GapFillVerdict::BeforeFirstPick: return "before first pick";
    case GapFillVerdict::BeyondLastPick: return "beyond last pick";
    case GapFillVerdict::GapTooLong: return "gap too long";
    case GapFillVerdict::Falling: return "falling";
    case GapFillVerdict::SoundLine: return "sound line";
    case GapFillVerdict::GroundRoll: return "ground roll";
    case GapFillVerdict::OffTrace: return "off trace";
    case GapFillVerdict::LeftNoiseEarlier: return "left noise earlier";
    case GapFillVerdict::NoDeparture: return "no departure";
    case GapFillVerdict::NeighbourNotFirstBreak: return "neighbour no break";
    case GapFillVerdict::NotLinedUp: return "not lined up";
    }
    return "?";
}

namespace {

// How a neighbour's trace, picked at sample `pick`, stands to a candidate at
// sample `at` of `samples` (same interval dt): whether the neighbour is a
// first break itself (its trace has not left its noise more than `spare`
// samples before its pick) and whether the two wavelets line up short of a
// cycle's shift.
// The first sample a trace `distance` (m) from the shot is asked to stay in
// its noise from: the shot's, or the earliest an arrival through ground of
// options.quietFromFastest can reach it (GapFillOptions::quietFromFastest).
long long quietFrom(const Trace& trace, std::size_t sampleCount, double distance, const GapFillOptions& options)
{
    const auto afterShot = static_cast<long long>(firstSampleAfterShot(trace, sampleCount));
    if (!(options.quietFromFastest > 0.0) || !std::isfinite(distance))
        return afterShot;
    return afterShot + samplesSpanning(std::fabs(distance) / options.quietFromFastest, trace.sampleInterval);
}

struct NeighbourAgreement {
    bool firstBreak = false;
    bool linedUp = false;
    // Not lined up only for the shift: the wavelets correlate as lined-up
    // ones do, but at the farthest shift searched.
    bool atFarthestShift = false;
};

// The first sample after `from` up to `last` beyond `level` in magnitude, or
// -1 where there is none or no level.
long long firstBeyond(const std::vector<double>& samples, long long from, long long last, double level)
{
    if (!(level > 0.0))
        return -1;
    for (long long s = std::max(0LL, from + 1); s <= last && s < static_cast<long long>(samples.size()); ++s)
        if (std::fabs(samples[static_cast<std::size_t>(s)]) > level)
            return s;
    return -1;
}

// Whether what first leaves the noise before sample `first` (departureRms of
// the noise over kQuietSpan a stretch before it, scanned from `from`, at most
// kQuietSpan back) is a drift slower than the break at `foot`: the lobe of
// one sign it lies on lasts at least swellSlowness half periods of the break,
// a half period taken as twice the break's rise from its foot to its first
// peak. A weak early half-cycle of the arrival lasts about one.
bool driftSlowerThanBreak(const std::vector<double>& samples, long long from, long long first, long long quiet,
                          long long foot, double dt, const GapFillOptions& options)
{
    const long long size = static_cast<long long>(samples.size());
    if (first - 2 * quiet < 0 || foot < 0 || foot >= size || first >= size)
        return false;
    const double level = options.departureRms * rmsOf(samples, static_cast<std::size_t>(first - 2 * quiet),
                                                      static_cast<std::size_t>(first - quiet));
    long long out = -1;
    for (long long s = std::max(from, first - quiet); s <= first && out < 0; ++s)
        if (std::fabs(samples[static_cast<std::size_t>(s)]) > level)
            out = s;
    if (out < 0)
        return false;
    const bool up = samples[static_cast<std::size_t>(out)] > 0.0;
    long long z0 = out, z1 = out;
    while (z0 > 0 && (samples[static_cast<std::size_t>(z0 - 1)] > 0.0) == up)
        --z0;
    while (z1 + 1 < size && (samples[static_cast<std::size_t>(z1 + 1)] > 0.0) == up)
        ++z1;
    const long long swingEnd = std::min(size, foot + samplesSpanning(kAlignSpan, dt));
    long long peak = foot;
    double best = 0.0;
    for (long long s = foot; s < swingEnd; ++s) {
        const double d = std::fabs(samples[static_cast<std::size_t>(s)] - samples[static_cast<std::size_t>(foot)]);
        if (d > best) {
            best = d;
            peak = s;
        } else if (d < 0.9 * best) {
            break;
        }
    }
    return peak > foot &&
           static_cast<double>(z1 - z0 + 1) >= options.swellSlowness * 2.0 * static_cast<double>(peak - foot);
}

NeighbourAgreement neighbourAgreement(const Trace& other, double distance, long long pick,
                                      const std::vector<double>& samples, long long at, double dt, long long spare,
                                      long long quiet, bool useFiltered, const GapFillOptions& options,
                                      bool onSteps = false)
{
    const std::vector<double> theirs = pickedSamples(other, useFiltered);
    NeighbourAgreement agreement;
    if (!onSteps) {
        // Where the trace passes the level only before its quiet stretch,
        // it is judged by the noise of the whole stretch from its earliest
        // arrival (neighbourNoiseOverLongStretch).
        const long long from = quietFrom(other, theirs.size(), distance, options), end = pick - spare;
        agreement.firstBreak =
            noiseLevelBefore(theirs, from, end, quiet, options.departureRms) > 0.0 ||
            (options.neighbourNoiseOverLongStretch &&
             noiseLevelBefore(theirs, end - quiet, end, quiet, options.departureRms) > 0.0 &&
             noiseLevelOverLongStretch(theirs, from, end, quiet, options.departureRms) > 0.0);
    } else {
        // On the steps the neighbour is a first break where its own steps
        // stay in their noise up to the window about its pick and its pick is
        // where they leave it (the foot of the first steep swing, within the
        // agreement of two picks): it was picked as the trace would be.
        const std::vector<double> steps = traceChangeOver(theirs, other.sampleInterval, 0.0);
        const long long from = pick - spare;
        const double level =
            noiseLevelBefore(steps, quietFrom(other, steps.size(), distance, options), from, quiet, options.departureRms);
        const long long steep = firstBeyond(steps, from, pick + spare, level);
        agreement.firstBreak =
            steep >= 0 && std::fabs(traceTimeOfSample(other, static_cast<double>(footOfSwing(steps, steep, from))) -
                                    traceTimeOfSample(other, static_cast<double>(pick))) <= pickAgreementFloor(dt);
    }
    const auto [likeness, shift] = bestAlignment(theirs, pick, samples, at, dt);
    const long long most = std::max(1LL, samplesSpanning(kStackAlignMost, dt));
    agreement.linedUp = !(std::fabs(likeness) < kLeastWaveletLikeness || shift <= -most || shift >= most);
    agreement.atFarthestShift = std::fabs(likeness) >= kLeastWaveletLikeness && (shift <= -most || shift >= most);
    return agreement;
}

// The lag-one correlation of the noise before sample `end`, measured over
// kNoiseCorrelationSpan.
double noiseCorrelationBefore(const std::vector<double>& samples, long long end, double dt)
{
    return noiseCorrelation(samples, std::max(0LL, end - samplesSpanning(kNoiseCorrelationSpan, dt)), end);
}

// Where the trace leaves its noise inside the window [first, last] by its
// power: the squares about the level of the quiet stretch before `first`,
// from that stretch to half the longest period of a first break past the
// window (the first swing of the slowest one), split where a quieter part
// best gives way to a louder one (the Akaike criterion, as onsetLeavingNoise
// splits them). The split of that whole stretch must fall inside the window
// (its end taken `lateMost` samples on), and both the louder part and its
// first stretch of the fewest samples a power is measured on must stand out
// of the noise at the run's false-alarm rate shared over the window's
// samples. Where `looksBack` and the split lies past the window, the
// stretch up to it is split again, and so on while the split lies past the
// window: a louder arrival after the first break (the ground roll, the
// first break's own later cycles) takes the split of the whole stretch,
// and the first break is the rise out of the noise before it; the louder
// part is then the stretch up to that later split. The quiet stretch spans
// `quietSamples` before the window where that is given, kQuietSpan
// otherwise. The last quiet sample, or -1.
long long leavesNoiseByPower(const std::vector<double>& samples, long long first, long long last, double dt,
                             long long lateMost, bool looksBack, long long quietSamples = -1)
{
    last += std::max(0LL, lateMost);
    const auto count = static_cast<long long>(samples.size());
    const long long shortest =
        std::max<long long>(static_cast<long long>(kAicShortestPart), samplesSpanning(kOnsetRunSpan, dt));
    const long long least = std::max(kQuietLeastSamples, samplesSpanning(kQuietLeastShare * kQuietSpan, dt));
    long long end = std::min(count, last + samplesSpanning(kLeaveLongestPeriod / 2.0, dt));
    const long long quietStart =
        std::max(0LL, first - (quietSamples > 0 ? quietSamples : samplesSpanning(kQuietSpan, dt)));
    if (first - quietStart < least || end - last < shortest)
        return -1;
    for (long long i = quietStart; i < end; ++i)
        if (!std::isfinite(samples[static_cast<std::size_t>(i)]))
            return -1;
    const std::vector<double> sums = squaresAboutQuietLevel(samples, quietStart, first, end);
    auto sumTo = [&](long long i) { return sums[static_cast<std::size_t>(i - quietStart)]; };
    const double quiet = sumTo(first) / static_cast<double>(first - quietStart);
    if (!(quiet > 0.0))
        return -1;
    QuietLoudSplit split = splitQuietFromLoud(sums, static_cast<std::size_t>(first - quietStart),
                                              static_cast<std::size_t>(end - shortest - quietStart),
                                              quiet * kVarianceFloorShare);
    long long at = split.at < 0 ? -1 : quietStart + split.at;
    while (looksBack && at > last && at - shortest > first) {
        end = at;
        const std::vector<double> before(sums.begin(), sums.begin() + (end - quietStart + 1));
        split = splitQuietFromLoud(before, static_cast<std::size_t>(first - quietStart),
                                   static_cast<std::size_t>(end - shortest - quietStart), quiet * kVarianceFloorShare);
        at = split.at < 0 ? -1 : quietStart + split.at;
    }
    if (at < first || at > last)
        return -1;
    // Squares of Gaussian noise whose neighbouring samples correlate by r
    // correlate by r^2: n of them count as n (1 - r^2) / (1 + r^2).
    const double r = noiseCorrelationBefore(samples, first, dt);
    const double before = static_cast<double>(at - quietStart), tries = static_cast<double>(last - first + 1);
    const long long nearEnd = std::min(end, at + least);
    const double quieter = sumTo(at) / before;
    const double nearRatio = (sumTo(nearEnd) - sumTo(at)) / static_cast<double>(nearEnd - at) / quieter;
    if (!powerRatioBeyondNoise(split.ratio, before, static_cast<double>(end - at), tries, r * r) ||
        !powerRatioBeyondNoise(nearRatio, before, static_cast<double>(nearEnd - at), tries, r * r))
        return -1;
    return at - 1;
}

} // namespace

std::vector<double> smoothedByGaussian(const std::vector<double>& samples, double dt, double sigma)
{
    const double width = sigma / dt;
    if (!(dt > 0.0) || !std::isfinite(width) || !(width >= 0.1) || samples.empty())
        return samples;
    // Past the samples' length the weights add nothing but work.
    const long long reach =
        std::min(static_cast<long long>(samples.size()), static_cast<long long>(std::ceil(3.0 * std::min(width, 1e9))));
    std::vector<double> weights(static_cast<std::size_t>(reach + 1));
    for (long long k = 0; k <= reach; ++k)
        weights[static_cast<std::size_t>(k)] = std::exp(-0.5 * static_cast<double>(k * k) / (width * width));
    const long long n = static_cast<long long>(samples.size());
    std::vector<double> smooth(samples.size(), 0.0);
    for (long long i = 0; i < n; ++i) {
        double sum = 0.0, weight = 0.0;
        for (long long k = -reach; k <= reach; ++k) {
            const long long j = i + k;
            if (j < 0 || j >= n)
                continue;
            const double w = weights[static_cast<std::size_t>(std::llabs(k))];
            sum += w * samples[static_cast<std::size_t>(j)];
            weight += w;
        }
        smooth[static_cast<std::size_t>(i)] = sum / weight;
    }
    return smooth;
}

namespace {

// The trace smoothed by a Gaussian of `sigma` over [from, end] (with the
// smoothing's reach on either side), and the power and lag-one correlation
// of its noise over [from, first): what a smoothed sample's square is
// judged against (sampleBeyondNoise).
struct SmoothedNoise {
    std::vector<double> smooth;
    long long lo = 0;
    double power = 0.0, correlation = 0.0, quietSamples = 0.0;
    double at(long long s) const { return smooth[static_cast<std::size_t>(s - lo)]; }
    bool beyond(long long s, double tries) const
    {
        return sampleBeyondNoise(at(s) * at(s) / power, quietSamples, tries, correlation);
    }
};

// Smoothed so over the stretch in use only; none (power 0) where the noise
// stretch holds no power. `from` < `first` <= `end` < the samples' count.
SmoothedNoise smoothedNoise(const std::vector<double>& samples, long long from, long long first, long long end,
                            double dt, double sigma)
{
    SmoothedNoise n;
    const long long reach = static_cast<long long>(std::ceil(3.0 * sigma / dt));
    n.lo = std::max(0LL, from - reach);
    const long long hi = std::min(static_cast<long long>(samples.size()), end + reach + 1);
    n.smooth = smoothedByGaussian(std::vector<double>(samples.begin() + n.lo, samples.begin() + hi), dt, sigma);
    double power = 0.0;
    for (long long s = from; s < first; ++s)
        power += n.at(s) * n.at(s);
    power /= static_cast<double>(first - from);
    if (!(power > 0.0) || !std::isfinite(power))
        return n;
    n.power = power;
    n.correlation = noiseCorrelation(n.smooth, from - n.lo, first - n.lo);
    n.quietSamples = static_cast<double>(first - from);
    return n;
}

// Where the trace smoothed by a Gaussian of `sigma` leaves its noise inside
// the window [first, last]: the foot of the swing of its first sample from
// `first` up to `searchEnd` whose square stands out of the smoothed noise's
// power (over the noise-correlation span before the window) beyond what that
// noise reaches at the run's false-alarm rate over the samples searched
// (sampleBeyondNoise), where no sample of the quiet stretch of `quiet`
// samples before the window does so too. -1 where there is none or the foot
// lies past `last`.
long long smoothedDepartureFoot(const std::vector<double>& samples, long long first, long long last,
                                long long searchEnd, long long quiet, double dt, double sigma)
{
    const long long span = samplesSpanning(kNoiseCorrelationSpan, dt);
    const long long from = std::max(0LL, first - span);
    searchEnd = std::min(std::max(searchEnd, last), static_cast<long long>(samples.size()) - 1);
    if (first - from < std::max(kQuietLeastSamples, quiet) || last > searchEnd)
        return -1;
    const SmoothedNoise noise = smoothedNoise(samples, from, first, searchEnd, dt, sigma);
    if (!(noise.power > 0.0))
        return -1;
    const double tries = static_cast<double>(searchEnd - first + 1);
    for (long long s = std::max(from, first - quiet); s < first; ++s)
        if (noise.beyond(s, tries))
            return -1;
    for (long long s = first; s <= searchEnd; ++s)
        if (noise.beyond(s, tries)) {
            const long long foot = noise.lo + footOfSwing(noise.smooth, s - noise.lo, first - noise.lo);
            return foot <= last ? foot : -1;
        }
    return -1;
}

// Whether the trace smoothed by a Gaussian of `sigma` leaves its noise
// anywhere from the quiet stretch of `quiet` samples before `first` up to
// `end`: a smoothed sample whose square stands out of the smoothed noise's
// power over the noise-correlation span before `first` beyond what that
// noise reaches at the run's false-alarm rate over the samples looked at
// (as smoothedDepartureFoot judges them).
bool smoothedLeavesNoiseBefore(const std::vector<double>& samples, long long first, long long end, long long quiet,
                               double dt, double sigma)
{
    const long long span = samplesSpanning(kNoiseCorrelationSpan, dt);
    const long long from = std::max(0LL, first - span);
    const long long start = std::max(from, first - quiet);
    end = std::min(end, static_cast<long long>(samples.size()) - 1);
    if (first - from < std::max(kQuietLeastSamples, quiet) || end <= start || first > end)
        return false;
    const SmoothedNoise noise = smoothedNoise(samples, from, first, end, dt, sigma);
    if (!(noise.power > 0.0))
        return false;
    const double tries = static_cast<double>(end - start);
    for (long long s = start; s < end; ++s)
        if (noise.beyond(s, tries))
            return true;
    return false;
}

// The sample of the network's heat-map peak inside the window [first, last]
// of a trace where it stands out and the trace's own samples break just after
// it (GapFillOptions::heatMapOwnBreak), -1 where there is none: the window's
// largest value, also the largest over the window's width on either side,
// at least heatStandOut times the largest from `quiet` (the earliest
// arrival) up to the window, the trace within departureRms of its noise up
// to it, and its own break no more than heatOwnBreakWithin after it.
long long heatPeakStandingOut(TomoDocument& document, int receiver, int set, bool useFiltered,
                              const std::vector<double>& samples, long long first, long long last, long long afterShot,
                              long long quiet, double dt, const GapFillOptions& options)
{
    const std::vector<double> heat = document.aiHeatMapOfTrace(receiver, set, useFiltered);
    const long long size = static_cast<long long>(std::min(heat.size(), samples.size()));
    if (first < afterShot || last >= size || last < first)
        return -1;
    long long best = first;
    for (long long s = first; s <= last; ++s)
        if (heat[static_cast<std::size_t>(s)] > heat[static_cast<std::size_t>(best)])
            best = s;
    const double top = heat[static_cast<std::size_t>(best)];
    if (!(top > 0.0))
        return -1;
    const long long beside = last - first;
    for (long long s = std::max(afterShot, first - beside); s < std::min(size, last + beside + 1); ++s)
        if (heat[static_cast<std::size_t>(s)] > top)
            return -1;
    const long long from = std::max(afterShot, quiet);
    double noise = 0.0;
    for (long long s = from; s < first; ++s)
        noise = std::max(noise, heat[static_cast<std::size_t>(s)]);
    if (top < options.heatStandOut * noise)
        return -1;
    if (!(noiseLevelBefore(samples, from, best, samplesSpanning(kQuietSpan, dt), options.departureRms) > 0.0))
        return -1;
    // Refused against the 25 ms before it, judged again against the noise
    // from the earliest arrival, ending where traceBreakAfter ends its own
    // (heatOwnNoiseSinceEarliest).
    const long long within = samplesSpanning(options.heatOwnBreakWithin, dt);
    long long own = traceBreakAfter(samples, dt, best, options.heatOwnBreakSearch, 1.0);
    const double sinceEarliest = static_cast<double>(best - samplesSpanning(kNoiseEndsBefore, dt) - from) * dt;
    if (options.heatOwnNoiseSinceEarliest && (own < best || own - best > within))
        own = traceBreakAfter(samples, dt, best, options.heatOwnBreakSearch, 1.0, sinceEarliest);
    if (own < best || own - best > within)
        return -1;
    // Smoothed to the first breaks' band, the trace stays in its noise from
    // the quiet stretch before the window up to the agreement of two picks
    // before the peak (smoothedLeavesNoiseBefore, the onset's look in
    // onsetQuietSmoothed): a weak first half-cycle under departureRms before
    // a strong swing the heat map peaks on shows there.
    if (smoothedLeavesNoiseBefore(samples, first, best - samplesSpanning(pickAgreementFloor(dt), dt),
                                  samplesSpanning(kQuietSpan, dt), dt, options.smoothedSigma))
        return -1;
    return best;
}

} // namespace

std::vector<GapFillJudgement> judgeGapFills(TomoDocument& document, int shot, bool useFiltered,
                                            const GapFillOptions& options)
{
    std::vector<GapFillJudgement> judged;
    const ShotView view = viewOf(document, shot);
    if (!view.valid())
        return judged;
    const std::vector<double>& times = view.record->ttMisurati;
    for (int side : {-1, 1}) {
        const auto receivers = sideReceivers(view, side);
        const std::size_t n = receivers.size();
        std::vector<char> kept(n, 0);
        for (std::size_t i = 0; i < n; ++i)
            kept[i] = times[receivers[i].second] > 0.0;
        // The kept picks up to two before and two after position i, nearest
        // first on each side.
        auto keptAround = [&](std::size_t i, int step) {
            std::vector<std::size_t> found;
            for (long long j = static_cast<long long>(i) + step; j >= 0 && j < static_cast<long long>(n) && found.size() < 2;
                 j += step)
                if (kept[static_cast<std::size_t>(j)])
                    found.push_back(static_cast<std::size_t>(j));
            return found;
        };
        for (std::size_t i = 0; i < n; ++i) {
            if (kept[i])
                continue;
            GapFillJudgement judgement;
            judgement.receiver = static_cast<int>(receivers[i].second);
            judgement.offset = receivers[i].first;
            auto verdict = [&](GapFillVerdict v) {
                judgement.verdict = v;
                judged.push_back(judgement);
            };
            const std::vector<std::size_t> before = keptAround(i, -1), after = keptAround(i, 1);
            if (before.empty()) {
                // Along the line from the shot to the first pick.
                if (!after.empty() && receivers[after.front()].first > 0.0)
                    judgement.predicted = times[receivers[after.front()].second] * receivers[i].first /
                                          receivers[after.front()].first;
                verdict(GapFillVerdict::BeforeFirstPick);
                continue;
            }
            if (after.empty()) {
                // Along the line through the last two picks (for the
                // benchmark's account of the traces left unpicked).
                if (before.size() == 2) {
                    const double x1 = receivers[before[1]].first, x0 = receivers[before[0]].first;
                    const double t1 = times[receivers[before[1]].second], t0 = times[receivers[before[0]].second];
                    if (x0 > x1)
                        judgement.predicted = t0 + (t0 - t1) * (receivers[i].first - x0) / (x0 - x1);
                }
                verdict(GapFillVerdict::BeyondLastPick);
                continue;
            }
            const std::size_t a = before.front(), b = after.front();
            if (static_cast<int>(b - a - 1) > options.longestGap) {
                verdict(GapFillVerdict::GapTooLong);
                continue;
            }
            const std::size_t k = receivers[i].second;
            const Trace& trace = view.set->traces[k];
            const double dt = trace.sampleInterval;
            const double xa = receivers[a].first, xb = receivers[b].first, x = receivers[i].first;
            const double ta = times[receivers[a].second], tb = times[receivers[b].second];
            // A branch's time grows with offset; picks on both sides that fall
            // away from the shot tell no line to fill along.
            if (tb + pickAgreementFloor(dt) < ta || !(xb > xa)) {
                verdict(GapFillVerdict::Falling);
                continue;
            }
            const double predicted = ta + (tb - ta) * (x - xa) / (xb - xa);
            // The scatter of the neighbours about the line through them.
            std::vector<std::size_t> around = before;
            around.insert(around.end(), after.begin(), after.end());
            double sx = 0.0, st = 0.0, sxx = 0.0, sxt = 0.0;
            for (std::size_t j : around) {
                const double xj = receivers[j].first, tj = times[receivers[j].second];
                sx += xj;
                st += tj;
                sxx += xj * xj;
                sxt += xj * tj;
            }
            const double m = static_cast<double>(around.size());
            const double det = m * sxx - sx * sx;
            double spread = 0.0;
            double farthest = 0.0; // the neighbours' largest distance from that line
            bool rising = false;   // that line's time grows with offset
            if (around.size() > 2 && det > 0.0) {
                const double slope = (m * sxt - sx * st) / det, start = (st - slope * sx) / m;
                rising = slope > 0.0;
                double sum = 0.0;
                for (std::size_t j : around) {
                    const double r = times[receivers[j].second] - (start + slope * receivers[j].first);
                    sum += r * r;
                    farthest = std::max(farthest, std::fabs(r));
                }
                spread = std::sqrt(sum / (m - 2.0));
            }
            const double half =
                std::min(options.windowMost, std::max(pickAgreementFloor(dt), options.windowSpreads * spread));
            // The neighbours agree on the line where their scatter about it
            // leaves the window at its floor, the agreement of two picks.
            const bool agree = options.windowSpreads * spread <= pickAgreementFloor(dt);
            judgement.predicted = predicted;
            judgement.half = half;
            // Where the air wave or ground roll could be what the trace shows.
            const double distance = std::fabs((*view.spread)[k].x - view.record->shotPos2d.x);
            if (predicted + half > distance / options.soundFastest && predicted - half < distance / options.soundSlowest) {
                verdict(GapFillVerdict::SoundLine);
                continue;
            }
            if (predicted - half > distance / options.slowestArrival) {
                verdict(GapFillVerdict::GroundRoll);
                continue;
            }
            const std::vector<double> samples = pickedSamples(trace, useFiltered);
            const long long first = sampleIndexAtTime(trace, std::max(predicted - half, dt));
            const long long last = sampleIndexAtTime(trace, predicted + half);
            const long long quiet = samplesSpanning(kQuietSpan, dt);
            const long long afterShot = static_cast<long long>(firstSampleAfterShot(trace, samples.size()));
            if (first < afterShot || last + 1 >= static_cast<long long>(samples.size())) {
                verdict(GapFillVerdict::OffTrace);
                continue;
            }
            // Whether the trace's wavelet at `at` lines up with both
            // neighbours' at their picks, short of a cycle's shift, and
            // whether each neighbour is a first break itself (its trace has
            // not left the noise well before its pick). Where the nearest
            // pick of a side matches the candidate's wavelet only at the
            // farthest shift (linedUpPastNearest), the next kept pick of that
            // side, a first break itself, judges the side instead.
            bool onSteps = false; // the neighbours' first-break test on their steps (swellOnSteps)
            auto agreementWith = [&](std::size_t j, long long at) {
                const Trace& other = view.set->traces[receivers[j].second];
                return neighbourAgreement(other, (*view.spread)[receivers[j].second].x - view.record->shotPos2d.x,
                                          sampleIndexAtTime(other, times[receivers[j].second]), samples, at, dt,
                                          samplesSpanning(half, dt), quiet, useFiltered, options, onSteps);
            };
            auto linedUp = [&](long long at, bool& neighboursBreak) {
                neighboursBreak = true;
                bool lined = true;
                for (const std::vector<std::size_t>* side : {&before, &after}) {
                    const std::size_t j = side->front();
                    if (!sameSampleInterval(view.set->traces[receivers[j].second].sampleInterval, dt))
                        return false;
                    const NeighbourAgreement agreement = agreementWith(j, at);
                    neighboursBreak = neighboursBreak && agreement.firstBreak;
                    bool sideLined = agreement.linedUp;
                    if (!sideLined && agreement.atFarthestShift && options.linedUpPastNearest && side->size() > 1 &&
                        sameSampleInterval(view.set->traces[receivers[(*side)[1]].second].sampleInterval, dt)) {
                        const NeighbourAgreement next = agreementWith((*side)[1], at);
                        sideLined = next.linedUp && next.firstBreak;
                    }
                    lined = lined && sideLined;
                }
                return lined;
            };
            // Whether the trace rises out of its noise at `at` as both
            // neighbours' traces rise at their picks.
            auto risesAsItsNeighboursAt = [&](long long at) {
                std::vector<PowerRise> rises;
                for (std::size_t j : {a, b}) {
                    const Trace& other = view.set->traces[receivers[j].second];
                    rises.push_back(powerRiseAt(pickedSamples(other, useFiltered),
                                                sampleIndexAtTime(other, times[receivers[j].second]), dt));
                }
                return risesAsItsNeighbours(powerRiseAt(samples, at, dt), rises);
            };
            // Whether the trace's wavelet at `at` correlates with one of the
            // kept neighbours' around it beyond what its noise reaches: a
            // noisy trace may not line up with the nearest two, whose
            // wavelets differ from its own by a cycle, but a trace that
            // records the arrival resembles one of them, noise seldom.
            auto likeANeighbourBeyondNoise = [&](long long at) {
                const double r = noiseCorrelationBefore(samples, first, dt);
                const long long alignMost = std::max(1LL, samplesSpanning(kStackAlignMost, dt));
                const double span = static_cast<double>(alignMost + samplesSpanning(kAlignSpan, dt));
                return std::any_of(around.begin(), around.end(), [&](std::size_t j) {
                    const Trace& other = view.set->traces[receivers[j].second];
                    return sameSampleInterval(other.sampleInterval, dt) &&
                           correlationBeyondNoise(waveletLikeness(pickedSamples(other, useFiltered),
                                                                  sampleIndexAtTime(other, times[receivers[j].second]),
                                                                  samples, at, dt),
                                                  span, static_cast<double>(2 * alignMost + 1), r);
                });
            };
            GapFillVerdict refused = GapFillVerdict::Filled;
            const double level =
                noiseLevelBefore(samples, quietFrom(trace, samples.size(), distance, options), first, quiet,
                                 options.departureRms);
            const long long departs = firstBeyond(samples, first, last, level);
            if (!(level > 0.0)) {
                refused = GapFillVerdict::LeftNoiseEarlier;
            } else if (departs < 0) {
                refused = GapFillVerdict::NoDeparture;
            } else {
                const long long foot = footOfSwing(samples, departs, first);
                judgement.at = foot;
                bool neighboursBreak = true;
                const bool lined = linedUp(foot, neighboursBreak);
                refused = !neighboursBreak ? GapFillVerdict::NeighbourNotFirstBreak
                          : !lined         ? GapFillVerdict::NotLinedUp
                                           : GapFillVerdict::Filled;
            }
            // A trace alone between two picks that drifts out of its noise
            // before the window, or beside a neighbour that does, judged on
            // its steps (swellOnSteps): the first step past departureRms of
            // the steps' noise, back to the foot of that steep swing, where
            // whatever left the noise first is a drift slower than that
            // swing.
            if (options.swellOnSteps && b == a + 2 &&
                (refused == GapFillVerdict::LeftNoiseEarlier || refused == GapFillVerdict::NeighbourNotFirstBreak)) {
                const std::vector<double> steps = traceChangeOver(samples, dt, 0.0);
                const long long from = quietFrom(trace, steps.size(), distance, options);
                const double stepLevel = noiseLevelBefore(steps, from, first, quiet, options.departureRms);
                const long long steep = firstBeyond(steps, first, last, stepLevel);
                const long long foot = steep >= 0 ? footOfSwing(steps, steep, first) : -1;
                bool slow = foot >= 0 && (refused == GapFillVerdict::NeighbourNotFirstBreak
                                              ? options.swellNeighbours
                                              : driftSlowerThanBreak(samples, from, first, quiet, foot, dt, options));
                if (slow && refused == GapFillVerdict::NeighbourNotFirstBreak)
                    for (std::size_t j : {a, b}) {
                        const Trace& other = view.set->traces[receivers[j].second];
                        if (!sameSampleInterval(other.sampleInterval, dt)) {
                            slow = false;
                            break;
                        }
                        const std::vector<double> theirs = pickedSamples(other, useFiltered);
                        const double otherDistance = (*view.spread)[receivers[j].second].x - view.record->shotPos2d.x;
                        const long long pick = sampleIndexAtTime(other, times[receivers[j].second]);
                        const long long otherFrom = quietFrom(other, theirs.size(), otherDistance, options);
                        const long long spare = samplesSpanning(half, dt);
                        if (noiseLevelBefore(theirs, otherFrom, pick - spare, quiet, options.departureRms) > 0.0)
                            continue;
                        slow = slow && driftSlowerThanBreak(theirs, otherFrom, pick - spare, quiet, pick, dt, options);
                    }
                if (slow) {
                    onSteps = true;
                    bool neighboursBreak = true;
                    const bool lined = linedUp(foot, neighboursBreak);
                    onSteps = false;
                    if (neighboursBreak && lined) {
                        judgement.at = foot;
                        refused = GapFillVerdict::Filled;
                    }
                }
            }
            // Where the trace shows no departure of departureRms or one not
            // lined up, the onset by power (onsetSplits), inside a window that
            // holds the neighbours' scatter and no earlier than the heat map's
            // candidate may lie.
            if (options.onsetSplits &&
                (refused == GapFillVerdict::NoDeparture || refused == GapFillVerdict::NotLinedUp) &&
                options.windowSpreads * spread < options.windowMost) {
                const long long at = leavesNoiseByPower(samples, first, last, dt,
                                                        samplesSpanning(options.onsetLateMost, dt),
                                                        options.onsetLooksBack);
                bool neighboursBreak = true;
                const bool early =
                    at >= 0 && predicted - traceTimeOfSample(trace, static_cast<double>(at)) > pickAgreementFloor(dt);
                // Where the smoothed trace leaves its noise well before the
                // split, the split lies on a later, louder swing
                // (onsetQuietSmoothed).
                const bool leftBefore =
                    options.onsetQuietSmoothed && at >= 0 &&
                    smoothedLeavesNoiseBefore(samples, first, at - samplesSpanning(pickAgreementFloor(dt), dt), quiet,
                                              dt, options.smoothedSigma);
                if (at >= 0 && !early && !leftBefore) {
                    linedUp(at, neighboursBreak);
                    if (neighboursBreak && likeANeighbourBeyondNoise(at) && risesAsItsNeighboursAt(at)) {
                        judgement.at = at;
                        judgement.byOnset = true;
                        refused = GapFillVerdict::Filled;
                    }
                }
            }
            // A trace without a departure of departureRms, judged on itself
            // smoothed to the first breaks' band (smoothedDeparture): the
            // swing that passes the smoothed noise's reach may do so up to
            // onsetLateMost past the window, its foot inside it.
            if (options.onsetSplits && options.smoothedDeparture && refused == GapFillVerdict::NoDeparture) {
                const long long at =
                    smoothedDepartureFoot(samples, first, last, last + samplesSpanning(options.onsetLateMost, dt), quiet,
                                          dt, options.smoothedSigma);
                bool neighboursBreak = true;
                if (at >= 0 &&
                    predicted - traceTimeOfSample(trace, static_cast<double>(at)) <= pickAgreementFloor(dt) &&
                    linedUp(at, neighboursBreak) && neighboursBreak && likeANeighbourBeyondNoise(at) &&
                    risesAsItsNeighboursAt(at)) {
                    judgement.at = at;
                    judgement.bySmoothing = true;
                    refused = GapFillVerdict::Filled;
                }
            }
            // The chord between the two picks carries their errors weighted
            // as it weighs their times (noisyChordSpread): halfway, their
            // scatter over the square root of two.
            const double w = (x - xa) / (xb - xa);
            const double chordSpread = options.noisyChordSpread ? spread * std::sqrt(w * w + (1.0 - w) * (1.0 - w)) : spread;
            // A trace alone between two first breaks, its noise too loud to
            // show what they record, on the line between them
            // (noisyOnTheLine).
            if (options.onsetSplits && options.noisyOnTheLine && b == a + 2 &&
                (refused == GapFillVerdict::NoDeparture || refused == GapFillVerdict::NotLinedUp) &&
                options.windowSpreads * chordSpread < options.windowMost && pickAgreementFloor(dt) <= kPickAgreement) {
                const long long span = samplesSpanning(kNoiseCorrelationSpan, dt);
                auto noiseBefore = [&](const std::vector<double>& x, long long end) {
                    const long long from = std::max(0LL, end - span);
                    return end - from < kQuietLeastSamples
                               ? std::pair<double, double>{0.0, 0.0}
                               : std::pair<double, double>{rmsOf(x, static_cast<std::size_t>(from),
                                                                 static_cast<std::size_t>(end)),
                                                           static_cast<double>(end - from)};
                };
                const auto [noise, count] = noiseBefore(samples, first);
                const double level = options.departureRms * noise;
                const double r = noiseCorrelationBefore(samples, first, dt);
                bool hidden = noise > 0.0;
                for (std::size_t j : {a, b}) {
                    const Trace& other = view.set->traces[receivers[j].second];
                    if (!hidden || !sameSampleInterval(other.sampleInterval, dt)) {
                        hidden = false;
                        break;
                    }
                    const std::vector<double> theirs = pickedSamples(other, useFiltered);
                    const long long pick = sampleIndexAtTime(other, times[receivers[j].second]);
                    const long long swingEnd =
                        std::min(static_cast<long long>(theirs.size()), pick + samplesSpanning(kAlignSpan, dt));
                    const auto [theirNoise, theirCount] = noiseBefore(theirs, pick - samplesSpanning(half, dt));
                    double swing = 0.0;
                    for (long long s = std::max(0LL, pick); s < swingEnd; ++s)
                        swing = std::max(swing, std::fabs(theirs[static_cast<std::size_t>(s)]));
                    const double theirR = noiseCorrelationBefore(theirs, pick, dt);
                    const double rr = std::max(r, theirR);
                    hidden = theirNoise > 0.0 && swing < level &&
                             powerRatioBeyondNoise(noise * noise / (theirNoise * theirNoise), theirCount, count, 1.0,
                                                   rr * rr);
                }
                // The trace records the shot: some sample stands
                // departureRms out of its noise, though not within the first
                // swing of the slowest first break past the window (there it
                // would be a first break off the line, not one hidden).
                const long long swingPast = last + samplesSpanning(kLeaveLongestPeriod / 2.0, dt);
                bool records = false;
                for (long long s = last + 1; hidden && !records && s < static_cast<long long>(samples.size()); ++s)
                    if (std::fabs(samples[static_cast<std::size_t>(s)]) > level) {
                        records = s > swingPast;
                        hidden = records;
                    }
                bool neighboursBreak = true;
                const long long at = sampleIndexAtTime(trace, predicted);
                if (hidden && records) {
                    linedUp(at, neighboursBreak);
                    if (neighboursBreak) {
                        judgement.at = at;
                        judgement.onTheLine = true;
                        refused = GapFillVerdict::Filled;
                    }
                }
            }
            if (refused != GapFillVerdict::Filled && options.heatMapCandidates && agree) {
                // Where the network saw the arrival inside the window, though
                // too unsure of it to pick the trace on its own.
                const std::vector<double> heat = document.aiHeatMapOfTrace(static_cast<int>(k), view.setIndex, useFiltered);
                if (last < static_cast<long long>(heat.size())) {
                    long long best = first;
                    for (long long s = first; s <= last; ++s)
                        if (heat[static_cast<std::size_t>(s)] > heat[static_cast<std::size_t>(best)])
                            best = s;
                    // The window's largest value must be the peak of its
                    // surroundings too (the window's width on either side),
                    // not the flank of a peak beside it.
                    const long long beside = last - first;
                    bool peak = heat[static_cast<std::size_t>(best)] > 0.0;
                    for (long long s = std::max(afterShot, first - beside);
                         peak && s < std::min(static_cast<long long>(heat.size()), last + beside + 1); ++s)
                        if (heat[static_cast<std::size_t>(s)] > heat[static_cast<std::size_t>(best)])
                            peak = false;
                    // Earlier than the line by more than two picks of one
                    // arrival may differ, it lies ahead of what both
                    // neighbours recorded: noise before the first break.
                    const double early = predicted - traceTimeOfSample(trace, static_cast<double>(best));
                    bool neighboursBreak = true;
                    if (peak && early <= pickAgreementFloor(dt) && linedUp(best, neighboursBreak) && neighboursBreak &&
                        (!options.heatMapCandidateRises || risesAsItsNeighboursAt(best))) {
                        judgement.at = best;
                        judgement.byHeatMap = true;
                        refused = GapFillVerdict::Filled;
                    }
                }
            }
            // Two kept picks on each side: a gap whose one bound is a side's last
            // pick alone is bounded by the pick most often early of its break.
            if (refused != GapFillVerdict::Filled && options.heatMapOwnBreak &&
                (!options.heatTwoPicksEachSide || (before.size() > 1 && after.size() > 1))) {
                const long long best = heatPeakStandingOut(document, static_cast<int>(k), view.setIndex, useFiltered,
                                                           samples, first, last, afterShot,
                                                           quietFrom(trace, samples.size(), distance, options), dt,
                                                           options);
                // No more than heatEarlyMost before the line, and its
                // wavelet like a kept neighbour's beyond what its noise
                // reaches (as the onset's candidate), unless two kept picks
                // on each side all lie within the agreement of two picks of
                // their line (heatOwnBreakWhereAgreeing).
                if (best >= 0 &&
                    predicted - traceTimeOfSample(trace, static_cast<double>(best)) <= options.heatEarlyMost + 1e-9 &&
                    ((options.heatOwnBreakWhereAgreeing && around.size() > 3 && farthest <= pickAgreementFloor(dt)) ||
                     likeANeighbourBeyondNoise(best))) {
                    judgement.at = best;
                    judgement.byHeatMap = true;
                    refused = GapFillVerdict::Filled;
                }
            }
            // A trace between two first breaks whose own break none of the
            // tests above tells, though it records their arrival
            // (chordWhereLikeBothSides): its samples from the chord on share
            // each side's wavelet, from the nearest kept pick on over
            // chordLikeSpan, beyond what its noise reaches (Student's t on
            // the independent samples the wavelet and the noise's lag-one
            // correlation leave, at the run's false-alarm rate shared among
            // the shifts tried and the shot's traces, as the branch check
            // shares its test: a channel without an arrival lies in a gap of
            // its own, and the rule must not take its noise). The pick is the
            // chord moved by the mean of the two shifts (up to
            // kStackAlignMost) at which the trace best
            // matches each side: the delay at which neighbouring wavelets
            // line up places a first break better than two picks do. Only
            // where the window holds the chord's scatter, the neighbours are
            // first breaks, and the trace stays in its noise up to the pick
            // (no departure of departureRms in the window before it): a first
            // break has only noise before it.
            if (refused != GapFillVerdict::Filled && refused != GapFillVerdict::LeftNoiseEarlier &&
                options.chordWhereLikeBothSides && static_cast<int>(b - a - 1) <= options.chordLongestGap &&
                options.windowSpreads * chordSpread < options.windowMost) {
                const long long at = sampleIndexAtTime(trace, predicted);
                const double r = noiseCorrelationBefore(samples, first, dt);
                const long long alignMost = std::max(1LL, samplesSpanning(kStackAlignMost, dt));
                const long long span = samplesSpanning(options.chordLikeSpan, dt);
                long long shifts = 0;
                auto likeBeyondNoise = [&](std::size_t j) {
                    const Trace& other = view.set->traces[receivers[j].second];
                    if (!sameSampleInterval(other.sampleInterval, dt))
                        return false;
                    const std::vector<double> theirs = pickedSamples(other, useFiltered);
                    const long long pick = sampleIndexAtTime(other, times[receivers[j].second]);
                    double best = -1.0;
                    long long bestShift = 0;
                    for (long long shift = -alignMost; shift <= alignMost; ++shift) {
                        const double c = correlationAt(theirs, pick, samples, at, -alignMost, span, shift);
                        if (std::isfinite(c) && c > best) {
                            best = c;
                            bestShift = shift;
                        }
                    }
                    shifts += bestShift;
                    return correlationBeyondNoise(best, independentSamplesOf(theirs, pick, alignMost, span, r),
                                                  static_cast<double>(2 * alignMost + 1) *
                                                      static_cast<double>(std::max<std::size_t>(1, view.receivers)),
                                                  0.0);
                };
                bool neighboursBreak = true;
                linedUp(at, neighboursBreak);
                const bool alike = neighboursBreak && likeBeyondNoise(a) && likeBeyondNoise(b);
                // The mean of the two shifts, to the nearer sample (halves away from zero).
                const long long place = at + (shifts >= 0 ? (shifts + 1) / 2 : -((1 - shifts) / 2));
                if (alike && (departs < 0 || departs >= place)) {
                    judgement.at = place;
                    judgement.onChord = true;
                    refused = GapFillVerdict::Filled;
                }
            }
            // A trace between two pairs of kept picks that agree on one
            // straight, rising stretch of their branch
            // (chordWhereNeighboursAgree): on the chord, where it has only
            // noise before and records an arrival after: a sample
            // departureRms out of that noise within
            // chordLikeSpan, its power over the longest period beyond what
            // its noise reaches (at the chance shared among the shot's
            // traces: a dead channel lies in a gap of its own, and each trace
            // of the record is a try), and a rise like its neighbours' at
            // their picks.
            if (refused != GapFillVerdict::Filled && refused != GapFillVerdict::LeftNoiseEarlier &&
                options.chordWhereNeighboursAgree &&
                (options.agreeingChordOverLongestGap || static_cast<int>(b - a - 1) <= options.chordLongestGap) &&
                before.size() == 2 && after.size() == 2 && farthest <= kPickAgreement && rising && level > 0.0) {
                const long long at = sampleIndexAtTime(trace, predicted);
                const bool departsAfter =
                    firstBeyond(samples, at - 1, at + samplesSpanning(options.chordLikeSpan, dt), level) >= 0;
                const PowerRise own = powerRiseAt(samples, at, dt);
                const bool records =
                    departsAfter && own.valid &&
                    powerRatioBeyondNoise(own.ratio, own.quietSamples, own.loudSamples,
                                          static_cast<double>(std::max<std::size_t>(1, view.receivers)), own.correlation);
                bool neighboursBreak = true;
                linedUp(at, neighboursBreak);
                if (neighboursBreak && records && (departs < 0 || departs >= at) && risesAsItsNeighboursAt(at)) {
                    judgement.at = at;
                    judgement.onChord = true;
                    refused = GapFillVerdict::Filled;
                }
            }
            verdict(refused);
        }
    }
    return judged;
}

namespace {

// The fill by onset past a side's last pick (GapFillOptions::onsetPastLastPick):
// walks outward from the last kept pick of each side while each trace is
// picked by its onset by power, and stores the picks. Returns their number.
int pickPastLastByOnset(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& options,
                        const BranchReachOptions& reach)
{
    const ShotView view = viewOf(document, shot);
    if (!view.valid())
        return 0;
    const std::size_t trailPicks = static_cast<std::size_t>(std::max(3, reach.trailPicks));
    std::vector<double>& times = view.record->ttMisurati;
    int stored = 0;
    for (int side : {-1, 1}) {
        const auto receivers = sideReceivers(view, side);
        const std::size_t n = receivers.size();
        // The side's last kept picks, nearest the end first: one more than
        // a line is drawn through, so that one may be left out.
        std::vector<std::size_t> nearest;
        for (std::size_t i = n; i-- > 0 && nearest.size() < trailPicks + 1;)
            if (times[receivers[i].second] > 0.0)
                nearest.push_back(i);
        if (nearest.size() < trailPicks || nearest.front() + 1 >= n)
            continue;
        const std::size_t lastEnd = nearest.front();
        const double keptDt = view.set->traces[receivers[lastEnd].second].sampleInterval;
        const double agreement = pickAgreementFloor(keptDt);
        auto lineOf = [&](const std::vector<std::size_t>& use) {
            std::vector<std::pair<double, double>> points;
            for (std::size_t j : use) {
                if (!sameSampleInterval(view.set->traces[receivers[j].second].sampleInterval, keptDt))
                    return TrailLine{};
                points.push_back({receivers[j].first, times[receivers[j].second]});
            }
            return lineThrough(points);
        };
        // The trail's test: the picks rise with offset
        // and scatter about their line within the agreement of two picks.
        auto agrees = [&](const TrailLine& l) { return l.valid && l.slope > 0.0 && l.spread <= agreement; };
        std::vector<std::size_t> trail(nearest.begin(), nearest.begin() + static_cast<long>(trailPicks));
        TrailLine line = lineOf(trail);
        // Where the last three disagree, the first line through three of the
        // last four that agrees, leaving the nearest out first: a kept pick's
        // error is its own trace's, so one kept pick off the line of the
        // others is an outlier the branch does not explain.
        const bool leftOneOut = !agrees(line) && nearest.size() > trailPicks;
        if (leftOneOut)
            for (std::size_t out = 0; out < nearest.size(); ++out) {
                std::vector<std::size_t> use;
                for (std::size_t j = 0; j < nearest.size(); ++j)
                    if (j != out)
                        use.push_back(nearest[j]);
                const TrailLine l = lineOf(use);
                if (agrees(l)) {
                    trail = use;
                    line = l;
                    break;
                }
            }
        if (!agrees(line))
            continue;
        // The nearest pick of the line, a first break itself, its wavelet
        // the one the walk's traces are compared with.
        const std::size_t lastKept = trail.front();
        const Trace& keptTrace = view.set->traces[receivers[lastKept].second];
        const std::vector<double> keptSamples = pickedSamples(keptTrace, useFiltered);
        const long long keptPick = sampleIndexAtTime(keptTrace, times[receivers[lastKept].second]);
        const long long quiet = samplesSpanning(kQuietSpan, keptDt);
        const double keptDistance = (*view.spread)[receivers[lastKept].second].x - view.record->shotPos2d.x;
        if (!(noiseLevelBefore(keptSamples, quietFrom(keptTrace, keptSamples.size(), keptDistance, options),
                               keptPick - samplesSpanning(agreement, keptDt), quiet, options.departureRms) > 0.0))
            continue;
        std::vector<PowerRise> rises;
        for (std::size_t t = 0; t < 2; ++t) {
            const Trace& other = view.set->traces[receivers[trail[t]].second];
            rises.push_back(powerRiseAt(pickedSamples(other, useFiltered),
                                        sampleIndexAtTime(other, times[receivers[trail[t]].second]), keptDt));
        }
        const double margin = std::max(agreement, options.windowSpreads * line.spread);
        std::size_t previous = lastKept;
        for (std::size_t i = lastEnd + 1; i < n; ++i) {
            const std::size_t k = receivers[i].second;
            const Trace& trace = view.set->traces[k];
            const double dt = trace.sampleInterval;
            if (times[k] > 0.0 || !sameSampleInterval(dt, keptDt))
                break;
            // Between the line through the kept picks, however far the walk
            // goes, and the line from its last pick at the fastest ground.
            const double x = receivers[i].first;
            const double upper = line.at(x) + margin;
            const double lower =
                times[receivers[previous].second] + (x - receivers[previous].first) / reach.fastestGround - margin;
            if (!(upper > lower) || upper - lower > reach.widestWindow)
                break;
            // Where the air wave or ground roll could be what the trace shows.
            const double distance = std::fabs((*view.spread)[k].x - view.record->shotPos2d.x);
            if ((upper > distance / options.soundFastest && lower < distance / options.soundSlowest) ||
                lower > distance / options.slowestArrival)
                break;
            const std::vector<double> samples = pickedSamples(trace, useFiltered);
            const long long first = sampleIndexAtTime(trace, std::max(lower, dt));
            const long long last = sampleIndexAtTime(trace, upper);
            const long long afterShot = static_cast<long long>(firstSampleAfterShot(trace, samples.size()));
            if (first < afterShot || last + 1 >= static_cast<long long>(samples.size()))
                break;
            // In its noise from where the fastest ground's arrival could
            // come up to the window, so that the split's quiet part may span
            // all of that, up to the noise-correlation span.
            const long long from = std::max(afterShot, quietFrom(trace, samples.size(), distance, options));
            if (!(noiseLevelBefore(samples, from, first, quiet, options.departureRms) > 0.0))
                break;
            const long long quietSamples = std::min(first - from, samplesSpanning(kNoiseCorrelationSpan, dt));
            const long long at = leavesNoiseByPower(samples, first, last, dt, samplesSpanning(options.onsetLateMost, dt),
                                                    options.onsetLooksBack, quietSamples);
            if (at < 0)
                break;
            // No later than the agreement of two picks after the kept
            // picks' line: the curve lies below it.
            if (traceTimeOfSample(trace, static_cast<double>(at)) > line.at(x) + agreement)
                break;
            // Its wavelet like the nearest kept pick's beyond what its noise
            // reaches, and its rise like the two nearest kept picks'.
            const double r = noiseCorrelationBefore(samples, first, dt);
            const long long alignMost = std::max(1LL, samplesSpanning(kStackAlignMost, dt));
            const double span = static_cast<double>(alignMost + samplesSpanning(kAlignSpan, dt));
            if (!correlationBeyondNoise(waveletLikeness(keptSamples, keptPick, samples, at, dt), span,
                                        static_cast<double>(2 * alignMost + 1), r) ||
                !risesAsItsNeighbours(powerRiseAt(samples, at, dt), rises))
                break;
            if (!document.storeAutomaticPick(view.setIndex, static_cast<int>(k), static_cast<int>(at), nullptr) ||
                !(times[k] > 0.0))
                break;
            ++stored;
            previous = i;
        }
    }
    return stored;
}

} // namespace

int fillGapsByOnset(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& options,
                    const BranchReachOptions* reach)
{
    const ShotView view = viewOf(document, shot);
    if (!view.valid())
        return 0;
    GapFillOptions byOnset = options;
    byOnset.onsetSplits = true;
    int stored = 0, byPower = 0;
    for (const GapFillJudgement& j : judgeGapFills(document, shot, useFiltered, byOnset))
        if (j.verdict == GapFillVerdict::Filled && (j.byOnset || j.onTheLine || j.bySmoothing) &&
            document.storeAutomaticPick(view.setIndex, j.receiver, static_cast<int>(j.at), nullptr)) {
            ++stored;
            byPower += j.byOnset ? 1 : 0;
        }
    // A noisy trace that the onset's picks just stored leave alone between
    // two picks is judged again for the line between them
    // (noisyBesideOnsetPicks); only such picks are taken from the second
    // judgement.
    if (byPower > 0 && options.noisyOnTheLine && options.noisyBesideOnsetPicks)
        for (const GapFillJudgement& j : judgeGapFills(document, shot, useFiltered, byOnset))
            if (j.verdict == GapFillVerdict::Filled && j.onTheLine &&
                document.storeAutomaticPick(view.setIndex, j.receiver, static_cast<int>(j.at), nullptr))
                ++stored;
    if (options.onsetPastLastPick)
        stored += pickPastLastByOnset(document, shot, useFiltered, byOnset, reach ? *reach : BranchReachOptions{});
    return stored;
}

int fillGapsBetweenPicks(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& options)
{
    const ShotView view = viewOf(document, shot);
    if (!view.valid())
        return 0;
    int stored = 0;
    for (const GapFillJudgement& j : judgeGapFills(document, shot, useFiltered, options))
        if (j.verdict == GapFillVerdict::Filled &&
            document.storeAutomaticPick(view.setIndex, j.receiver, static_cast<int>(j.at), nullptr))
            ++stored;
    return stored;
}

FillCandidateCheck checkFillCandidate(TomoDocument& document, int shot, int receiver, long long at,
                                      const std::vector<int>& neighbours, double spare, bool useFiltered,
                                      const GapFillOptions& options)
{
    FillCandidateCheck check;
    const ShotView view = viewOf(document, shot);
    if (!view.valid() || receiver < 0 || static_cast<std::size_t>(receiver) >= view.receivers)
        return check;
    const Trace& trace = view.set->traces[static_cast<std::size_t>(receiver)];
    const double dt = trace.sampleInterval;
    const std::vector<double> samples = pickedSamples(trace, useFiltered);
    const long long quiet = samplesSpanning(kQuietSpan, dt);
    const double shotX = view.record->shotPos2d.x;
    check.inNoiseBefore = noiseLevelBefore(samples,
                                           quietFrom(trace, samples.size(),
                                                     (*view.spread)[static_cast<std::size_t>(receiver)].x - shotX, options),
                                           at, quiet, options.departureRms) > 0.0;
    check.neighboursBreak = true;
    check.linedUp = true;
    for (int j : neighbours) {
        if (j < 0 || static_cast<std::size_t>(j) >= view.receivers) {
            check.linedUp = check.neighboursBreak = false;
            continue;
        }
        const Trace& other = view.set->traces[static_cast<std::size_t>(j)];
        if (!sameSampleInterval(other.sampleInterval, dt)) {
            check.linedUp = false;
            continue;
        }
        const NeighbourAgreement agreement =
            neighbourAgreement(other, (*view.spread)[static_cast<std::size_t>(j)].x - shotX,
                               sampleIndexAtTime(other, view.record->ttMisurati[static_cast<std::size_t>(j)]), samples,
                               at, dt, samplesSpanning(spare, dt), quiet, useFiltered, options);
        check.neighboursBreak = check.neighboursBreak && agreement.firstBreak;
        check.linedUp = check.linedUp && agreement.linedUp;
    }
    return check;
}
