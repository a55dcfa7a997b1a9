#pragma once
// The starting velocity model of the tomography: a list of depth layers, each
// with a velocity at its top and at its bottom, turned into a velocity-depth
// profile and laid on the document's grid.

#include "survey_records.h"

#include <string>
#include <vector>

class TomoDocument;

namespace startingmodel {

// The layer the model starts from when the document has none: 300 m/s at the
// surface to 2500 m/s at the model depth.
speedLayer defaultLayer(double modelDepth);

// Rows x cell side of the document's grid; 0 without a grid.
double modelDepth(const TomoDocument& doc);

// A layer takes part in the model when its top is at or below the surface,
// its bottom lies below its top and both velocities are positive and finite.
bool isUsableLayer(const speedLayer& layer);

// Velocity (m/s) at a depth (m) along straight lines: inside a usable layer
// from (v1 at d1) to (v2 at d2), across a gap between layers from the bottom
// of the one above to the top of the one below, above the first layer its top
// velocity and below the last its bottom velocity. A depth where one layer ends
// and the next begins takes the velocity of the lower one. Layers are taken by
// their top (the first listed of equal tops first); where a layer reaches into
// the next, the upper one holds its depths and the lower one starts at its
// bottom. The line's corners are `depths` and `velocities`, as the preview of
// the starting model draws them. Empty (no point) when no layer is usable.
class VelocityProfile {
public:
    explicit VelocityProfile(const std::vector<speedLayer>& layers);

    bool isEmpty() const { return depths.empty(); }
    double operator()(double depth) const;

    std::vector<double> depths;
    std::vector<double> velocities;
};

// Stores the usable layers as the document's starting model and replaces its
// grid by one of the same geometry whose row r takes the slowness
// 1 / v(r x cell side), and forgets the inversion result computed on the old
// grid; the restore point of the last run stays. Without a usable layer
// nothing changes and false is returned with the reason in `error`. Without a
// grid only the layers are stored (the grid set-up lays them on the grid it
// builds). The new grid is complete before the old one goes, so a failure
// keeps the previous grid and its layers.
bool apply(TomoDocument& doc, const std::vector<speedLayer>& layers, std::string* error);

} // namespace startingmodel
