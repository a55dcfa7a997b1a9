#include "first_break_stack.h"

#include "automatic_picking.h"
#include "pick_quality.h"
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
// Two sample intervals within this share of each other are one: headers write
// them rounded.
constexpr double kSameIntervalShare = 1e-6;

struct PickedTrace {
    std::vector<double> samples;
    long long pick = 0; // sample index of the pick
    double dt = 0.0;
    int receiver = -1;
};

long long samplesIn(double span, double dt) { return static_cast<long long>(std::ceil(span / dt - 1e-6)); }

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
    const long long alignMost = std::max(1LL, samplesIn(kStackAlignMost, dt));
    const long long alignTo = samplesIn(kAlignSpan, dt);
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

// Mean and RMS about it of samples[first, last); RMS 0 when empty.
std::pair<double, double> levelAndRms(const std::vector<double>& samples, long long first, long long last)
{
    if (first >= last)
        return {0.0, 0.0};
    double mean = 0.0;
    for (long long i = first; i < last; ++i)
        mean += samples[static_cast<std::size_t>(i)];
    mean /= static_cast<double>(last - first);
    double power = 0.0;
    for (long long i = first; i < last; ++i) {
        const double d = samples[static_cast<std::size_t>(i)] - mean;
        power += d * d;
    }
    return {mean, std::sqrt(power / static_cast<double>(last - first))};
}

// Where the sum of `centre` and its lined-up neighbours first leaves the
// noise, as a sample index on `centre`'s trace; centre.pick when nowhere
// before it.
long long stackedOnset(const PickedTrace& centre, const std::vector<const PickedTrace*>& neighbours)
{
    const double dt = centre.dt;
    // The sum spans what the onset search reads: its quiet stretch and the
    // arrival's longest period before the pick, that period after it.
    const long long wantBefore = samplesIn(2.0 * kLeaveLongestPeriod, dt);
    const long long wantAfter = samplesIn(kLeaveLongestPeriod, dt);
    // Each trace's noise is measured up to the farthest a weak first break is
    // looked for before its pick.
    const long long quietEnd = samplesIn(kLeaveLookBackMost, dt);

    struct Member {
        const PickedTrace* trace;
        long long shift;
        double sign;
        double level = 0.0, noise = 0.0; // the trace's quiet level and its RMS about it
    };
    std::vector<Member> members{{&centre, 0, 1.0}};
    // A neighbour that shares no wavelet with the trace is left out of the sum.
    for (const PickedTrace* other : neighbours) {
        const auto [best, shift] = bestAlignment(centre.samples, centre.pick, other->samples, other->pick, dt);
        if (std::fabs(best) >= kLeastWaveletLikeness)
            members.push_back({other, shift, best > 0.0 ? 1.0 : -1.0});
    }
    // One trace alone was judged when it was picked.
    if (members.size() < 2)
        return centre.pick;

    long long before = wantBefore, after = wantAfter;
    for (const Member& m : members) {
        const long long at = m.trace->pick + m.shift;
        before = std::min(before, at);
        after = std::min(after, static_cast<long long>(m.trace->samples.size()) - 1 - at);
    }
    if (before <= quietEnd || after <= 0)
        return centre.pick;
    std::vector<double> sum(static_cast<std::size_t>(before + after + 1), 0.0);
    for (Member& m : members) {
        const long long at = m.trace->pick + m.shift;
        // Each trace weighs by its own noise, so that a noisy one does not
        // drown the others.
        std::tie(m.level, m.noise) = levelAndRms(m.trace->samples, at - before, at - quietEnd);
        if (!(m.noise > 0.0) || !std::isfinite(m.noise))
            return centre.pick;
        for (long long r = -before; r <= after; ++r)
            sum[static_cast<std::size_t>(r + before)] +=
                m.sign * (m.trace->samples[static_cast<std::size_t>(at + r)] - m.level) / m.noise;
    }
    for (double v : sum)
        if (!std::isfinite(v))
            return centre.pick;
    const long long lead = before - onsetLeavingNoise(sum, static_cast<int>(before), dt);
    if (lead <= 0)
        return centre.pick;
    // A neighbour picked late brings its own first break in ahead of the
    // trace's pick, and the sum with it: the sum shows a weak first break only
    // where most of its traces are each louder than their own noise from there
    // on to their pick, judged at that one place.
    std::size_t louder = 0;
    for (const Member& m : members) {
        const long long at = m.trace->pick + m.shift;
        const long long loudFirst = at - lead + 1;
        double loud = 0.0;
        for (long long i = loudFirst; i < at; ++i) {
            const double d = m.trace->samples[static_cast<std::size_t>(i)] - m.level;
            loud += d * d;
        }
        loud /= static_cast<double>(std::max(1LL, at - loudFirst));
        if (powerRatioBeyondNoise(loud / (m.noise * m.noise), static_cast<double>(before - quietEnd),
                                  static_cast<double>(at - loudFirst), 1.0,
                                  noiseCorrelation(m.trace->samples, at - before, at - quietEnd)))
            ++louder;
    }
    if (2 * louder <= members.size())
        return centre.pick;
    return centre.pick - lead;
}

} // namespace

double waveletLikeness(const std::vector<double>& a, long long pickA, const std::vector<double>& b, long long pickB,
                       double sampleInterval)
{
    if (!isValidSampleInterval(sampleInterval))
        return 0.0;
    return std::fabs(bestAlignment(a, pickA, b, pickB, sampleInterval).first);
}

int leadPicksToStackedFirstBreaks(TomoDocument& document, int shot, bool useFiltered)
{
    if (shot < 0 || static_cast<std::size_t>(shot) >= document.ttArray.size())
        return 0;
    TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const int setIndex = tt.traceSetID;
    if (setIndex < 0 || static_cast<std::size_t>(setIndex) >= document.traceSets.size() || tt.indexStesa < 0 ||
        static_cast<std::size_t>(tt.indexStesa) >= document.goephonesStringSet.size())
        return 0;
    const std::vector<Point2D>& spread = document.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    const TraceSet& set = document.traceSets[static_cast<std::size_t>(setIndex)];
    const std::size_t n = std::min({spread.size(), tt.ttMisurati.size(), set.traces.size()});
    const double apexX = shotArrivalApex(document, shot);

    std::vector<std::pair<int, long long>> moves;
    for (int side : {-1, 1}) {
        std::vector<std::pair<double, std::size_t>> receivers;
        for (std::size_t k = 0; k < n; ++k) {
            const double offset = (spread[k].x - apexX) * side;
            const Trace& trace = set.traces[k];
            if (offset > 0.0 && std::isfinite(offset) && tt.ttMisurati[k] > 0.0 &&
                isValidSampleInterval(trace.sampleInterval) && std::isfinite(trace.delay))
                receivers.push_back({offset, k});
        }
        std::sort(receivers.begin(), receivers.end());
        std::vector<PickedTrace> picked;
        for (const auto& [offset, k] : receivers) {
            const Trace& trace = set.traces[k];
            PickedTrace p;
            p.samples = (useFiltered && !trace.filtered.empty() ? trace.filtered : trace.samples).toVector();
            p.pick = sampleIndexAtTime(trace, tt.ttMisurati[k]);
            p.dt = trace.sampleInterval;
            p.receiver = static_cast<int>(k);
            if (p.pick > 0 && p.pick < static_cast<long long>(p.samples.size()))
                picked.push_back(std::move(p));
        }
        for (std::size_t i = 0; i < picked.size(); ++i) {
            const PickedTrace& centre = picked[i];
            std::vector<const PickedTrace*> neighbours;
            const std::size_t first = i >= kStackSideTraces ? i - kStackSideTraces : 0;
            const std::size_t last = std::min(picked.size() - 1, i + kStackSideTraces);
            for (std::size_t j = first; j <= last; ++j)
                if (j != i && std::fabs(picked[j].dt - centre.dt) <= kSameIntervalShare * centre.dt)
                    neighbours.push_back(&picked[j]);
            const long long onset = stackedOnset(centre, neighbours);
            if (onset < centre.pick && onset > 0)
                moves.push_back({centre.receiver, onset});
        }
    }
    int moved = 0;
    for (const auto& [receiver, onset] : moves)
        if (document.storeAutomaticPick(setIndex, receiver, static_cast<int>(onset), nullptr))
            ++moved;
    return moved;
}
