#include "air_wave_picks.h"

#include "automatic_picking.h"
#include "pick_quality.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

struct SidePick {
    double distance = 0.0; // from the shot, m
    double time = 0.0;     // s
    std::size_t receiver = 0;
    bool onSoundLine = false;
};

// The largest |sample| over [from, to), clipped to the samples.
double largestSwing(const std::vector<double>& samples, long long from, long long to)
{
    double most = 0.0;
    for (long long s = std::max(0LL, from); s < to && s < static_cast<long long>(samples.size()); ++s)
        most = std::max(most, std::fabs(samples[static_cast<std::size_t>(s)]));
    return most;
}

// The start of the first swing in [first, last] that leaves the coda of the
// arrival picked at `pick` (before `first`): a swing (from the sample after a
// change of sign) whose largest sample exceeds `leave` times the largest of
// the `coda` samples before it, once the arrival has died away a little (a
// whole swing after its largest one, before `first`, was smaller than that
// one), so that a first break whose swings still grow counts as one arrival.
// -1 where there is none.
long long swingLeavingCoda(const std::vector<double>& samples, long long pick, long long first, long long last,
                           long long coda, double leave)
{
    if (pick < 0 || pick >= first || first > last || last >= static_cast<long long>(samples.size()))
        return -1;
    long long peak = pick;
    for (long long s = pick; s < first; ++s)
        if (std::fabs(samples[static_cast<std::size_t>(s)]) > std::fabs(samples[static_cast<std::size_t>(peak)]))
            peak = s;
    const double largest = std::fabs(samples[static_cast<std::size_t>(peak)]);
    long long swing = peak;
    double swingMost = 0.0;
    bool dying = false;
    for (long long s = peak + 1; s <= last; ++s) {
        const double here = samples[static_cast<std::size_t>(s)];
        if (here * samples[static_cast<std::size_t>(s - 1)] <= 0.0) {
            if (swing > peak && swingMost < largest)
                dying = true;
            swing = s;
            swingMost = 0.0;
        }
        swingMost = std::max(swingMost, std::fabs(here));
        if (dying && std::fabs(here) > leave * largestSwing(samples, swing - coda, swing))
            return swing >= first ? swing : -1;
    }
    return -1;
}

// What the ground picks of a side (off the sound line, sorted by distance)
// tell of the first ground arrival at `distance`: the nearest ground pick
// beyond it must lie within options.branchReach, else both are NaN. A first
// arrival's curve through the shot (distance 0, time 0) bends towards faster
// ground, never back: it lies on or above each chord from the shot to a
// pick beyond (the lowest of the options.branchPicks nearest is taken), and
// on or below the line through those picks.
struct GroundBounds {
    double earliest = std::nan("");
    double latest = std::nan("");
    double longLine = std::nan(""); // the line over the long base (lineBasePerCarry)
};

GroundBounds groundBounds(const std::vector<SidePick>& ground, double distance, const AirWaveOptions& options)
{
    GroundBounds bounds;
    const auto beyond = std::upper_bound(ground.begin(), ground.end(), distance,
                                         [](double d, const SidePick& p) { return d < p.distance; });
    if (beyond == ground.end() || beyond->distance - distance > options.branchReach)
        return bounds;
    const long long count = std::min<long long>(options.branchPicks, ground.end() - beyond);
    // Each chord from the shot to a pick beyond bounds the curve from below;
    // the lowest of them, so that one late pick does not raise it.
    for (auto p = beyond; p != beyond + count; ++p) {
        const double chord = p->time * distance / p->distance;
        if (!(bounds.earliest <= chord))
            bounds.earliest = chord;
    }
    if (count < 2)
        return bounds;
    // The line through the nearest branchPicks, and with lineBasePerCarry
    // the line through every ground pick of a stretch beyond the nearest at
    // least that many times as long as either is carried back from it.
    const auto lineAt = [&](std::vector<SidePick>::const_iterator to) {
        double sx = 0.0, st = 0.0, sxx = 0.0, sxt = 0.0;
        for (auto p = beyond; p != to; ++p) {
            sx += p->distance;
            st += p->time;
            sxx += p->distance * p->distance;
            sxt += p->distance * p->time;
        }
        const double m = static_cast<double>(to - beyond);
        const double det = m * sxx - sx * sx;
        if (!(det > 0.0))
            return std::nan("");
        const double slope = (m * sxt - sx * st) / det;
        return slope > 0.0 ? (st - slope * sx) / m + slope * distance : std::nan("");
    };
    const double nearLine = lineAt(beyond + count);
    if (std::isfinite(nearLine))
        bounds.latest = std::max(bounds.earliest, nearLine);
    if (options.lineBasePerCarry > 0.0) {
        const double reach = beyond->distance + options.lineBasePerCarry * (beyond->distance - distance);
        auto to = beyond + count;
        while (to != ground.end() && to->distance <= reach)
            ++to;
        if (to != beyond + count)
            bounds.longLine = lineAt(to);
    }
    return bounds;
}

} // namespace

int movePicksOffTheAirWave(TomoDocument& document, int shot, bool useFiltered, const AirWaveOptions& options)
{
    const std::size_t n = shotReceiverCount(document, shot);
    if (n == 0)
        return 0;
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const std::vector<Point2D>& spread = document.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    const TraceSet& set = document.traceSets[static_cast<std::size_t>(tt.traceSetID)];

    std::vector<std::pair<std::size_t, long long>> moves; // receiver, new sample (-1: removed)
    for (int side : {-1, 1}) {
        std::vector<SidePick> picks, ground;
        for (std::size_t k = 0; k < n; ++k) {
            const double distance = (spread[k].x - tt.shotPos2d.x) * side;
            const double t = tt.ttMisurati[k];
            const Trace& trace = set.traces[k];
            if (!(distance > 0.0) || !(t > 0.0) || !isValidSampleInterval(trace.sampleInterval) ||
                !std::isfinite(trace.delay))
                continue;
            const double floor = pickAgreementFloor(trace.sampleInterval);
            const bool onSound =
                t >= distance / options.soundFastest - floor && t <= distance / options.soundSlowest + floor;
            picks.push_back({distance, t, k, onSound});
        }
        std::sort(picks.begin(), picks.end(),
                  [](const SidePick& a, const SidePick& b) { return a.distance < b.distance; });
        for (const SidePick& p : picks)
            if (!p.onSoundLine)
                ground.push_back(p);
        for (const SidePick& p : picks) {
            if (!p.onSoundLine)
                continue;
            GroundBounds bounds = groundBounds(ground, p.distance, options);
            const Trace& trace = set.traces[p.receiver];
            const double dt = trace.sampleInterval;
            const double floor = pickAgreementFloor(dt);
            // The line over the long base lies among picks that scatter by
            // the agreement of two picks; it bounds the curve that much later.
            // Either line bounds the curve from above, so the later is taken.
            if (std::isfinite(bounds.longLine) && !(bounds.latest >= bounds.longLine + floor))
                bounds.latest = std::max(bounds.earliest, bounds.longLine + floor);
            // Only where the ground branch may come clearly after the pick.
            if (!(bounds.latest - p.time > options.groundLead))
                continue;
            const std::vector<double> samples = pickedSamples(trace, useFiltered);
            const long long pick = sampleIndexAtTime(trace, p.time);
            const long long coda = std::max(2LL, samplesSpanning(options.codaSpan, dt));
            // The ground arrival: more than groundLead after the pick, no
            // earlier than the chord allows, no later than the branch's line
            // nor than the slowest first arrival (ground roll comes after).
            const long long first = sampleIndexAtTime(trace, std::max(p.time + options.groundLead,
                                                                      bounds.earliest - floor));
            const long long last = std::min({sampleIndexAtTime(trace, bounds.latest + options.groundLead),
                                             sampleIndexAtTime(trace, p.distance / options.slowestArrival),
                                             static_cast<long long>(samples.size()) - 1});
            const long long foot = swingLeavingCoda(samples, pick, first, last, coda, options.leaveCoda);
            if (foot < 0) {
                // Removed only where the ground surely comes clearly later.
                if (bounds.earliest - p.time > options.groundLead)
                    moves.push_back({p.receiver, -1});
                continue;
            }
            moves.push_back({p.receiver, foot});
        }
    }
    int changed = 0;
    for (const auto& [receiver, sample] : moves) {
        if (sample < 0)
            markRejected(document, shot, static_cast<int>(receiver));
        else if (!document.storeAutomaticPick(tt.traceSetID, static_cast<int>(receiver), static_cast<int>(sample),
                                              nullptr))
            continue;
        ++changed;
    }
    return changed;
}
