#include "first_break_stack.h"

#include "automatic_picking.h"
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
// The farthest the pilot of a gap slides from the time a line through its
// neighbours' picks gives (s): each of those picks is off by about
// kPickAgreement, and the line carried a spacing or two beyond them misses by
// up to about three times that. Chosen among 2, 3, 4 and 6 ms on the
// synthetic lines of the picking bench and survey 1 (3 and 4 ms alike) and
// checked on survey 2 (alike too; from 6 ms a trace the person left unpicked
// gets a pick).
constexpr double kPilotSlideMost = 3.0 * kPickAgreement;
// The stretch after the neighbours' picks the pilot of a gap is made of (s):
// a period and a half of a 50 Hz first break, over which neighbouring traces
// still share their wavelet, and at 1 ms enough samples for a fit to stand
// out of the noise. Chosen among 10, 15, 20 and 30 ms on the synthetic lines
// of the picking bench and survey 1, checked on survey 2: at 10 ms one gap in
// five was picked again at 0.5 and 1 ms, at 30 ms four in five, none of them
// a dead channel.
constexpr double kPilotSpan = 0.03;

// Rounds of the pilot fill: each reaches one receiver farther into a run of
// gaps from either end, so three fill a run of six, whose middle lies three
// receivers from a pick made on a trace of its own; farther in, a pilot
// would be made of fills alone. On the held-out noise draws of the picking
// bench (9016 traces) one round keeps 8654 picks, two 8688, three 8702 and
// rounds without end 8704; every row of the bench itself picks alike from
// two rounds on.
constexpr int kPilotRounds = 3;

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

// How much louder than its noise a trace must be from the onset its
// neighbours show on to its pick for that onset to be its own where it does
// not stand out on the trace alone (power ratio): twice, as a first break as
// strong as the noise makes it. Noise alone seldom reaches it over more than
// a few independent samples (over 8, about one time in 25). Chosen among 1,
// 1.5 and 2 on the synthetic lines and survey 1: at 1 a correct pick in ten
// beside late ones moved with them, at 2 two in a hundred, as many as the
// individual test lets through, and the weak first breaks of the 0.125 ms
// line moved alike (P90 1.34 and 1.40 ms). Checked on survey 2, where no
// value moves a pick.
constexpr double kLeadLeastPower = 2.0;

// Where the sum of `centre` and its lined-up neighbours first leaves the
// noise, as a sample index on `centre`'s trace; centre.pick when nowhere
// before it.
long long stackedOnset(const PickedTrace& centre, const std::vector<const PickedTrace*>& neighbours)
{
    const double dt = centre.dt;
    // The sum spans what the onset search reads: its quiet stretch and the
    // arrival's longest period before the pick, that period after it.
    const long long wantBefore = samplesSpanning(2.0 * kLeaveLongestPeriod, dt);
    const long long wantAfter = samplesSpanning(kLeaveLongestPeriod, dt);
    // Each trace's noise is measured up to the farthest a weak first break is
    // looked for before its pick.
    const long long quietEnd = samplesSpanning(kLeaveLookBackMost, dt);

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
    // Each trace weighs by its own noise, so that a noisy one does not drown
    // the others.
    for (Member& m : members) {
        const long long at = m.trace->pick + m.shift;
        std::tie(m.level, m.noise) = levelAndRms(m.trace->samples, at - before, at - quietEnd);
        if (!(m.noise > 0.0) || !std::isfinite(m.noise))
            return centre.pick;
    }
    // How many samples before the centre's pick the sum of the members but
    // the one at `leftOut` (none when past the last) first leaves the noise;
    // 0 where it does not before the pick.
    const auto leadOfSum = [&](std::size_t leftOut) -> long long {
        std::vector<double> sum(static_cast<std::size_t>(before + after + 1), 0.0);
        for (std::size_t k = 0; k < members.size(); ++k) {
            if (k == leftOut)
                continue;
            const Member& m = members[k];
            const long long at = m.trace->pick + m.shift;
            for (long long r = -before; r <= after; ++r)
                sum[static_cast<std::size_t>(r + before)] +=
                    m.sign * (m.trace->samples[static_cast<std::size_t>(at + r)] - m.level) / m.noise;
        }
        for (double v : sum)
            if (!std::isfinite(v))
                return 0;
        return std::max(0LL, before - onsetLeavingNoise(sum, static_cast<int>(before), dt));
    };
    const long long lead = leadOfSum(members.size());
    if (lead <= 0)
        return centre.pick;
    // The samples of a member after the sum's onset up to its pick, and
    // their power over that of its noise.
    const auto leadOf = [&](const Member& m) {
        const long long at = m.trace->pick + m.shift;
        const long long first = at - lead + 1;
        double loud = 0.0;
        for (long long i = first; i < at; ++i) {
            const double d = m.trace->samples[static_cast<std::size_t>(i)] - m.level;
            loud += d * d;
        }
        const long long samples = std::max(1LL, at - first);
        return std::pair{samples, loud / static_cast<double>(samples) / (m.noise * m.noise)};
    };
    // A neighbour picked late brings its own first break in ahead of the
    // trace's pick, and the sum with it. The sum shows a weak first break
    // where no one neighbour makes it: the sum without any one of them (two
    // traces at least) leaves the noise before the pick as well, and the
    // trace itself is louder there than its noise by kLeadLeastPower. That
    // tells a weak break too faint to stand out of the noise on each trace
    // alone.
    bool noOneNeighbour = members.size() >= 3 && leadOf(members[0]).second >= kLeadLeastPower;
    for (std::size_t k = 1; noOneNeighbour && k < members.size(); ++k)
        noOneNeighbour = leadOfSum(k) > 0;
    if (noOneNeighbour)
        return centre.pick - lead;
    // Or where most of its traces each stand out of their own noise from
    // there on to their pick, judged at that one place.
    std::size_t louder = 0;
    for (const Member& m : members) {
        const long long at = m.trace->pick + m.shift;
        const auto [samples, ratio] = leadOf(m);
        if (powerRatioBeyondNoise(ratio, static_cast<double>(before - quietEnd), static_cast<double>(samples), 1.0,
                                  noiseCorrelation(m.trace->samples, at - before, at - quietEnd)))
            ++louder;
    }
    if (2 * louder <= members.size())
        return centre.pick;
    return centre.pick - lead;
}

// What the stages below read of one shot: its record, spread and trace set,
// and where its branches meet. Valid only when all of them exist.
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

// The picked receivers of one side whose traces can be read, nearest first.
std::vector<PickedTrace> pickedSide(const ShotView& view, int side, bool useFiltered)
{
    std::vector<PickedTrace> picked;
    for (const auto& [offset, k] : sideReceivers(view, side)) {
        PickedTrace p = pickedTrace(view, k, useFiltered);
        if (!p.samples.empty())
            picked.push_back(std::move(p));
    }
    return picked;
}

// New picks: receiver and place on its trace (a sample index, or a place
// between samples).
using Moves = std::vector<std::pair<int, double>>;

// Runs `perSide` on the picked traces of each side of the shot (pickedSide),
// every side judged on the picks as they were, then stores the new picks it
// listed as automatic picks; returns how many were stored.
template <typename PerSide>
int movePicksSideBySide(TomoDocument& document, int shot, bool useFiltered, PerSide perSide)
{
    const ShotView view = viewOf(document, shot);
    if (!view.valid())
        return 0;
    Moves moves;
    for (int side : {-1, 1})
        perSide(pickedSide(view, side, useFiltered), moves);
    int moved = 0;
    for (const auto& [receiver, at] : moves)
        if (document.storeAutomaticPickAt(view.setIndex, receiver, at, nullptr))
            ++moved;
    return moved;
}

// A quarter period of the wavelet that starts at samples[zero]: the rise to
// its first crest, the first extreme that reaches half the largest swing
// after it (a wave starting at its level crests a quarter period later). At
// least one sample; 0 when nothing after zero varies.
long long quarterPeriodOf(const std::vector<double>& samples, std::size_t zero)
{
    double swing = 0.0;
    for (std::size_t i = zero; i < samples.size(); ++i)
        swing = std::max(swing, std::fabs(samples[i] - samples[zero]));
    if (!(swing > 0.0))
        return 0;
    for (std::size_t i = zero + 1; i + 1 < samples.size(); ++i) {
        const double here = std::fabs(samples[i] - samples[zero]);
        if (here >= 0.5 * swing && here >= std::fabs(samples[i + 1] - samples[zero]))
            return static_cast<long long>(i - zero);
    }
    return static_cast<long long>(samples.size() - 1 - zero);
}

// The pick a gap's trace gets from its picked neighbours (nearest first):
// their samples from just before their picks over kPilotSpan, lined up on
// their picks (on the wavelet of the nearest that can be read) and weighed by
// their noise, make a pilot, which is slid along the trace around `predicted`
// (a sample index) by up to a quarter of its period and kPilotSlideMost. The
// pick is where it fits best, when its |correlation| there reaches
// kLeastWaveletLikeness, lies beyond what the trace's noise gives any of the
// shifts tried, and not at the end of the slide; -1 otherwise.
long long pilotPick(const std::vector<double>& samples, long long predicted, const std::vector<PickedTrace>& neighbours,
                    double dt)
{
    const long long from = -samplesSpanning(kStackAlignMost, dt), to = samplesSpanning(kPilotSpan, dt);
    const long long quiet = samplesSpanning(kLeaveLookBackMost, dt);
    std::vector<double> pilot(static_cast<std::size_t>(to - from), 0.0);
    int members = 0;
    const PickedTrace* reference = nullptr; // the first neighbour in the pilot
    for (const PickedTrace& n : neighbours) {
        double sign = 1.0;
        long long shift = 0;
        if (reference) {
            const auto [c, best] = bestAlignment(reference->samples, reference->pick, n.samples, n.pick, dt);
            if (std::fabs(c) < kLeastWaveletLikeness)
                continue;
            sign = c > 0.0 ? 1.0 : -1.0;
            shift = best;
        }
        const long long at = n.pick + shift;
        if (at + from - quiet < 0 || at + to > static_cast<long long>(n.samples.size()))
            continue;
        const auto [level, rms] = levelAndRms(n.samples, at + from - quiet, at + from);
        if (!(rms > 0.0) || !std::isfinite(rms))
            continue;
        for (long long r = from; r < to; ++r)
            pilot[static_cast<std::size_t>(r - from)] += sign * (n.samples[static_cast<std::size_t>(at + r)] - level) / rms;
        if (!reference)
            reference = &n;
        ++members;
    }
    if (members < 2)
        return -1;
    const long long reach =
        std::min(quarterPeriodOf(pilot, static_cast<std::size_t>(-from)), samplesSpanning(kPilotSlideMost, dt));
    if (reach < 1)
        return -1;
    double best = 0.0;
    long long bestLag = 0;
    for (long long lag = -reach; lag <= reach; ++lag) {
        const double c = correlationAt(samples, predicted + lag, pilot, -from, from, to, 0);
        if (std::isfinite(c) && std::fabs(c) > std::fabs(best)) {
            best = c;
            bestLag = lag;
        }
    }
    const long long quietLast = predicted - reach + from;
    const double noise = noiseCorrelation(samples, quietLast - samplesSpanning(kLeaveLookBackMost, dt), quietLast);
    if (std::fabs(best) < kLeastWaveletLikeness || bestLag == reach || bestLag == -reach ||
        !correlationBeyondNoise(best, static_cast<double>(to - from), static_cast<double>(2 * reach + 1), noise))
        return -1;
    return predicted + bestLag;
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
    return movePicksSideBySide(document, shot, useFiltered, [](const std::vector<PickedTrace>& picked, Moves& moves) {
        for (std::size_t i = 0; i < picked.size(); ++i) {
            const PickedTrace& centre = picked[i];
            std::vector<const PickedTrace*> neighbours;
            const std::size_t first = i >= kStackSideTraces ? i - kStackSideTraces : 0;
            const std::size_t last = std::min(picked.size() - 1, i + kStackSideTraces);
            for (std::size_t j = first; j <= last; ++j)
                if (j != i && sameSampleInterval(picked[j].dt, centre.dt))
                    neighbours.push_back(&picked[j]);
            const long long onset = stackedOnset(centre, neighbours);
            if (onset < centre.pick && onset > 0)
                moves.push_back({centre.receiver, static_cast<double>(onset)});
        }
    });
}

namespace {

// One round of pickGapsOnNeighbourPilot: every gap judged on the picks as
// they are when it starts.
int pickGapsOnNeighbourPilotOnce(TomoDocument& document, int shot, bool useFiltered)
{
    const ShotView view = viewOf(document, shot);
    if (!view.valid())
        return 0;
    const std::vector<double>& times = view.record->ttMisurati;
    std::vector<std::pair<int, long long>> picks;
    for (int side : {-1, 1}) {
        const std::vector<std::pair<double, std::size_t>> receivers = sideReceivers(view, side);
        for (std::size_t g = 0; g < receivers.size(); ++g) {
            const std::size_t k = receivers[g].second;
            if (!(times[k] == pickstate::NoPick || times[k] == pickstate::Rejected))
                continue;
            const Trace& trace = view.set->traces[k];
            // The picked receivers among its kStackSideTraces neighbours on
            // each side, nearest first, and the time a line through their
            // picks gives the gap.
            std::vector<std::pair<double, std::size_t>> near;
            const std::size_t first = g >= kStackSideTraces ? g - kStackSideTraces : 0;
            const std::size_t last = std::min(receivers.size() - 1, g + kStackSideTraces);
            for (std::size_t j = first; j <= last; ++j)
                if (j != g && times[receivers[j].second] > 0.0 &&
                    sameSampleInterval(view.set->traces[receivers[j].second].sampleInterval, trace.sampleInterval))
                    near.push_back({std::fabs(receivers[j].first - receivers[g].first), j});
            if (near.size() < 2)
                continue;
            std::sort(near.begin(), near.end());
            std::vector<OffsetTime> points;
            std::vector<int> members;
            std::vector<PickedTrace> neighbours;
            for (const auto& [distance, j] : near) {
                members.push_back(static_cast<int>(points.size()));
                points.push_back({receivers[j].first, times[receivers[j].second]});
                PickedTrace p = pickedTrace(view, receivers[j].second, useFiltered);
                if (!p.samples.empty())
                    neighbours.push_back(std::move(p));
            }
            const double predicted =
                weightedLineAt(points, members, std::vector<double>(members.size(), 1.0), receivers[g].first);
            if (!(predicted > 0.0) || neighbours.size() < 2)
                continue;
            const std::vector<double> samples = pickedSamples(trace, useFiltered);
            const long long at = pilotPick(samples, sampleIndexAtTime(trace, predicted), neighbours,
                                           trace.sampleInterval);
            if (!(at > 0))
                continue;
            // The noise of a dead channel fits a pilot by chance now and
            // then; the trace must also rise out of its noise there as the
            // pilot's traces do at their picks.
            std::vector<PowerRise> rises;
            for (const PickedTrace& n : neighbours)
                rises.push_back(powerRiseAt(n.samples, n.pick, n.dt));
            if (risesAsItsNeighbours(powerRiseAt(samples, at, trace.sampleInterval), rises))
                picks.push_back({static_cast<int>(k), at});
        }
    }
    std::vector<int> added;
    for (const auto& [receiver, at] : picks)
        if (document.storeAutomaticPick(view.setIndex, receiver, static_cast<int>(at), nullptr) &&
            times[static_cast<std::size_t>(receiver)] > 0.0)
            added.push_back(receiver);
    // The new picks face the check the others passed.
    int filled = static_cast<int>(added.size());
    if (!added.empty())
        for (int receiver : shotOutlierReceivers(document, shot))
            if (std::find(added.begin(), added.end(), receiver) != added.end()) {
                markRejected(document, shot, receiver);
                --filled;
            }
    return filled;
}

} // namespace

int pickGapsOnNeighbourPilot(TomoDocument& document, int shot, bool useFiltered)
{
    // A gap filled from its neighbours is a neighbour of the next gap like
    // any pick: a run of gaps fills from its ends inwards, a round at a time,
    // until a round keeps no new pick or kPilotRounds have run.
    int filled = 0;
    for (int round = 0; round < kPilotRounds; ++round) {
        const int kept = pickGapsOnNeighbourPilotOnce(document, shot, useFiltered);
        if (kept == 0)
            break;
        filled += kept;
    }
    return filled;
}

int alignPicksOnNeighbourWavelets(TomoDocument& document, int shot, bool useFiltered)
{
    return movePicksSideBySide(document, shot, useFiltered, [](const std::vector<PickedTrace>& picked, Moves& moves) {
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
            weight[i] = kNeighbourDelayWeight;
        }
        // Minimising sum (t_i - p_i)^2 + sum w_i (t_{i+1} - t_i - d_i)^2
        // gives a tridiagonal system: below, diagonal, above and right side.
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
        for (std::size_t i = 0; i < n; ++i) {
            if (!std::isfinite(times[i]))
                continue;
            // The times are kept between samples: at 1 ms sampling the
            // delays place a first break better than the sample it is on.
            if (times[i] != static_cast<double>(picked[i].pick) && times[i] > 0.0 &&
                times[i] < static_cast<double>(picked[i].samples.size() - 1))
                moves.push_back({picked[i].receiver, times[i]});
        }
    });
}
