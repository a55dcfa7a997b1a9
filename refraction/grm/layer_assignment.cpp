// Layer assignment of a shot's picks from segment velocities and velocity ranges.
#include "layer_assignment.h"

#include "pick_states.h"
#include "refraction_data.h"
#include "tomodocument.h"
#include "units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// One fitted segment with a positive velocity, covering the branch samples from first up to but
// not including last. A layer of -1 means there were no ranges to match, 0 that the velocity
// fitted none of them, and 1 upwards is the range index plus one. The fallback flag marks a match
// made through the tolerance only.
struct Candidate {
    double velocity = 0.0;
    std::size_t first = 0;
    std::size_t last = 0;
    int layer = -1;
    bool fallback = false;
};

std::string velocityText(double v)
{
    return (units::formatValue(v, units::Velocity, 1, false) + QLatin1Char(' ') + units::velocityUnit()).toStdString();
}

std::string lengthText(double v)
{
    return (units::formatValue(v, units::Length, 1, false) + QLatin1Char(' ') + units::lengthUnit()).toStdString();
}

// Both bounds are inclusive, so a velocity on a shared bound lies in two ranges and the caller has
// to break the tie.
bool contains(const VelocityRange& r, double v) { return r.minVelocity <= v && v <= r.maxVelocity; }

double distanceTo(const VelocityRange& r, double v)
{
    if (v < r.minVelocity)
        return r.minVelocity - v;
    if (v > r.maxVelocity)
        return v - r.maxVelocity;
    return 0.0;
}

// Nearest range by distance among ranges [from, ranges.size()) (0-based),
// lower on equal distance, accepted when within its tolerance; -1 otherwise.
int nearestWithinTolerance(const std::vector<VelocityRange>& ranges, std::size_t from, double v)
{
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t r = from; r < ranges.size(); ++r) {
        const double d = distanceTo(ranges[r], v);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(r);
        }
    }
    // Only the nearest range is tested against its own tolerance. For 1000 m/s with ranges 300-800
    // and 1500-2500 the distances are 200 and 500; the first range is nearest but allows 150, so
    // the result is -1.
    if (best >= 0 && bestDistance <= LayerAssigner::tolerance(ranges[static_cast<std::size_t>(best)]))
        return best;
    return -1;
}

} // namespace

LayerAssigner::LayerAssigner(const TomoDocument* doc, refractionDataStructure* record) : doc(doc), record(record) {}

void LayerAssigner::log(const std::string& line) const
{
    if (onLog)
        onLog(line);
}

double LayerAssigner::tolerance(const VelocityRange& range)
{
    // A range of 300-800 gives a quarter width of 125 and so the minimum of 150, while 1500-3500
    // gives 500. A range with swapped bounds counts as having no width.
    return std::max(150.0, 0.25 * std::max(0.0, range.maxVelocity - range.minVelocity));
}

BranchAnomaly LayerAssigner::checkBranchAnomaly(const std::vector<ArrivalSample>& samples, const std::string& name)
{
    BranchAnomaly result;
    if (samples.size() < 2)
        return result;
    // The earliest picked arrival; slots without a pick (0 or a negative mark) are no arrivals.
    double earliest = std::numeric_limits<double>::infinity();
    // Starting at 0 means that a branch without any measured pick ends below the limit of 2 and is
    // reported as normal.
    std::size_t at = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The strict comparison keeps the lowest sample index among equal times.
        if (pickstate::isMeasured(samples[i].time) && samples[i].time < earliest) {
            earliest = samples[i].time;
            at = i;
        }
    }
    if (at < 2)
        return result;
    result.detected = true;
    result.index = at;
    result.offset = samples[at].offset;
    result.message = "Anomaly: minimum arrival time not near shot on " + name + ", at offset index "
        + std::to_string(at) + ", offset = " + lengthText(samples[at].offset);
    return result;
}

void LayerAssigner::assignShotLayersConstrained(unsigned shot, const ShotBranchFit& fit,
                                                const std::vector<VelocityRange>& ranges)
{
    if (!doc || !record || shot >= record->ttLayer.size())
        return;
    // The segment ranges in fit are positions in these sample lists, so the branches must come out
    // the same as when the fit was made.
    const ShotBranches branches = refractionUtils::extractShotBranches(*doc, shot);
    std::vector<std::int32_t>& layers = record->ttLayer[shot].layer;
    // Clearing the whole shot first leaves 0 on picks that neither branch writes, including those
    // of a branch without segments.
    std::fill(layers.begin(), layers.end(), 0);
    log("Shot " + std::to_string(shot) + ": Automatic layer assignment with velocity constraints");
    if (!branches.forward.empty() && !fit.forward.segments.empty())
        assignBranch(fit.forward, branches.forward, "Forward", branches.backward.empty(), ranges, layers);
    if (!branches.backward.empty() && !fit.backward.segments.empty())
        assignBranch(fit.backward, branches.backward, "Backward", branches.forward.empty(), ranges, layers);
}

// Works in branch order on temporary arrays: segments get a layer from their velocity, their
// samples inherit it, the outward walk revises it sample by sample, and only the final values go
// back to the record through each sample's index.
void LayerAssigner::assignBranch(const refractionUtils::MultiFitResult& fit, const std::vector<ArrivalSample>& samples,
                                 const std::string& name, bool oneSided, const std::vector<VelocityRange>& ranges,
                                 std::vector<std::int32_t>& layers) const
{
    std::vector<Candidate> candidates;
    for (std::size_t s = 0; s < fit.segments.size() && s < fit.ranges.size(); ++s)
        if (fit.segments[s].velocity > 0.0)
            candidates.push_back({fit.segments[s].velocity, fit.ranges[s].first, fit.ranges[s].second, -1, false});
    // Ascending velocity decides who wins where segments overlap: the faster one is written later
    // and replaces the slower one's samples. Each candidate carries its own sample range, so
    // sorting does not move it along the branch.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.velocity < b.velocity; });

    const BranchAnomaly anomaly = checkBranchAnomaly(samples, name);
    if (anomaly.detected) {
        log("  " + name + ": " + anomaly.message);
        log("  " + name + ": origin anomaly detected. Segmentation assignments may be capped.");
    }
    const bool capping = anomaly.detected && candidates.size() <= 1;

    const std::size_t n = samples.size();
    // Samples outside every candidate keep layer 0 and velocity 0 when the walk begins.
    std::vector<int> workLayer(n, 0);
    std::vector<double> workVelocity(n, 0.0);
    for (Candidate& c : candidates) {
        const double v = c.velocity;
        int layer = -1;
        bool fallback = false;
        if (!ranges.empty()) {
            double bestCentre = std::numeric_limits<double>::infinity();
            for (std::size_t r = 0; r < ranges.size(); ++r) {
                if (!contains(ranges[r], v))
                    continue;
                // When ranges overlap, the one with the nearest centre wins. For 900 m/s in both
                // 300-1000 and 800-2500 the centres are 650 and 1650, the distances 250 and 750,
                // so the layer is 1.
                const double d = std::abs(v - 0.5 * (ranges[r].minVelocity + ranges[r].maxVelocity));
                if (d < bestCentre) {
                    bestCentre = d;
                    layer = static_cast<int>(r) + 1;
                }
            }
            if (layer < 0) {
                const int r = nearestWithinTolerance(ranges, 0, v);
                if (r >= 0) {
                    layer = r + 1;
                    fallback = true;
                } else {
                    layer = 0;
                    log("    " + name + ": segment velocity " + velocityText(v)
                        + " out of all ranges (no assign at segment level)");
                }
            }
        }
        if (capping && layer > 1) {
            log("  " + name + ": origin anomaly -> capping segment layer to 1 (was " + std::to_string(layer) + ")");
            layer = 1;
            fallback = false;
        }
        c.layer = layer;
        c.fallback = fallback;
        for (std::size_t j = c.first; j < c.last && j < n; ++j) {
            // A layer of -1, from an empty range list, is stored as 0 because the walk knows only
            // 0 and real layers.
            workLayer[j] = std::max(layer, 0);
            workVelocity[j] = v;
        }
    }

    if (oneSided)
        log("  " + name + ": one-sided spread detected (shot near edge)");

    // Outward from the shot, layers never decrease.
    int floor = 1;
    for (std::size_t j = 0; j < n; ++j) {
        const int current = workLayer[j];
        const double v = workVelocity[j];
        // The search begins at the sample's own layer or the floor, whichever is higher. With
        // ranges 300-800 and 1500-2500, a 600 m/s sample behind layer 2 starts at 2; it is 900
        // below that range, which tolerates 250, so it becomes 0 instead of falling back to layer
        // 1.
        const int start = current >= 1 && current >= floor ? current : floor;
        int found = -1;
        // This fails only for an empty range list, and then every sample ends at 0.
        if (static_cast<std::size_t>(start) <= ranges.size()) {
            // Here the lowest layer from start on that contains the velocity is taken, not the
            // nearest centre. With ranges 300-1000 and 800-2500, a 900 m/s sample matched to layer
            // 1 moves to 2 once the floor is 2.
            for (std::size_t r = static_cast<std::size_t>(start - 1); r < ranges.size() && found < 0; ++r)
                if (contains(ranges[r], v))
                    found = static_cast<int>(r);
            if (found < 0)
                found = nearestWithinTolerance(ranges, static_cast<std::size_t>(start - 1), v);
        }
        if (found >= 0) {
            const int next = std::max(found + 1, floor);
            if (next != current)
                log("    MONOTONIC CORRECTION " + name + ": offset index " + std::to_string(j) + ": layer "
                    + std::to_string(current) + " -> " + std::to_string(next) + ", vel = " + velocityText(v));
            floor = std::max(floor, next);
            workLayer[j] = next;
        } else {
            if (current != 0)
                log("    UNASSIGN " + name + ": offset index " + std::to_string(j) + ": layer " + std::to_string(current)
                    + " -> 0 (out-of-range velocity)");
            // The floor stays as it is, so an unassigned sample does not let later ones return to
            // a lower layer; zeros may stand between layers that otherwise never decrease.
            workLayer[j] = 0;
        }
    }
    for (std::size_t j = 0; j < n; ++j)
        if (samples[j].index < layers.size())
            layers[samples[j].index] = workLayer[j];

    log("  " + name + ": monotonic layer assignment enforced on " + std::to_string(n) + " samples");
    log("  " + name + " (with velocity constraints): " + std::to_string(candidates.size()) + " layers assigned");
    if (oneSided)
        log("  " + name + ": note - shot at edge (one-sided spread), only one minimum expected");
    // These lines give the layer matched per segment, before the walk, so the stored sample layers
    // can differ. Without ranges the layer prints as -1 with no note.
    for (const Candidate& c : candidates) {
        std::string line = "    Layer " + std::to_string(c.layer) + ": velocity = " + velocityText(c.velocity);
        if (c.layer >= 1 && static_cast<std::size_t>(c.layer) <= ranges.size()) {
            const VelocityRange& r = ranges[static_cast<std::size_t>(c.layer - 1)];
            line += " (range: " + units::formatValue(r.minVelocity, units::Velocity, 1, false).toStdString() + "-"
                + velocityText(r.maxVelocity) + ")";
            if (c.fallback)
                line += " [fallback]";
        } else if (c.layer == 0) {
            line += " [unassigned: out of ranges]";
        }
        log(line);
    }
}
