#pragma once
// Automatic layer assignment of one shot's picks from the straight segments
// fitted to its two traveltime branches: each segment's velocity is matched
// with one velocity range per layer (with a tolerance), the layer is capped
// when the earliest arrival of a branch is not next to the shot, and each
// branch is then walked outward so that layers never decrease away from the shot.

#include "grm_segmentation_parameters.h"
#include "refraction_utils.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TomoDocument;
class refractionDataStructure;

// An earliest arrival of a branch that is not at one of the two receivers
// nearest to the shot.
struct BranchAnomaly {
    bool detected = false;
    std::string message;
    std::size_t index = 0; // sample index of the earliest arrival
    double offset = 0.0;   // its offset, m
};

class LayerAssigner {
public:
    using LogSink = std::function<void(const std::string& line)>;

    LayerAssigner(const TomoDocument* doc, refractionDataStructure* record);

    // Diagnostic log lines (velocities and offsets in the display unit).
    LogSink onLog;

    // Rewrites the layer of every pick of shot `shot` from the fit of its
    // branches (made from the same document state): 0 where no segment or
    // range applies. Nothing happens without document or record, or for a
    // shot the record does not have.
    void assignShotLayersConstrained(unsigned shot, const ShotBranchFit& fit, const std::vector<VelocityRange>& ranges);

    // The earliest non-negative arrival of a branch, when it lies at sample
    // index 2 or beyond. `name` ("Forward" or "Backward") goes into the message.
    static BranchAnomaly checkBranchAnomaly(const std::vector<ArrivalSample>& samples, const std::string& name);

    // Tolerance of a velocity range: 150 m/s or a quarter of its width, the larger.
    static double tolerance(const VelocityRange& range);

private:
    void assignBranch(const refractionUtils::MultiFitResult& fit, const std::vector<ArrivalSample>& samples,
                      const std::string& name, bool oneSided, const std::vector<VelocityRange>& ranges,
                      std::vector<std::int32_t>& layers) const;
    void log(const std::string& line) const;

    const TomoDocument* doc = nullptr;
    refractionDataStructure* record = nullptr;
};
