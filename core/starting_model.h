#pragma once
// The starting velocity model of the tomography: a list of depth layers, each
// with a velocity at its top and at its bottom, turned into a velocity-depth
// profile and laid on the document's grid.

#include "survey_records.h"

#include <memory>
#include <string>
#include <vector>

class TomoDocument;
namespace Splines {
class CubicSpline;
}

namespace startingmodel {

// The layer the model starts from when the document has none: 300 m/s at the
// surface to 2500 m/s at the model depth.
speedLayer defaultLayer(double modelDepth);

// Rows x cell side of the document's grid; 0 without a grid.
double modelDepth(const TomoDocument& doc);

// A layer takes part in the model when its top is at or below the surface,
// its bottom lies below its top and both velocities are positive and finite.
bool isUsableLayer(const speedLayer& layer);

// Velocity (m/s) at a depth (m) of the cubic profile through three points per
// usable layer: top, middle and just above the bottom. The points are sorted by
// depth (the first of equal depths wins) and the values are kept within the
// smallest and largest layer velocity, so the curve never overshoots to zero or
// below. Empty (no point) when no layer is usable.
class VelocityProfile {
public:
    explicit VelocityProfile(const std::vector<speedLayer>& layers);
    ~VelocityProfile();
    VelocityProfile(const VelocityProfile&) = delete;
    VelocityProfile& operator=(const VelocityProfile&) = delete;

    bool isEmpty() const { return depths.empty(); }
    double operator()(double depth) const;

    std::vector<double> depths;
    std::vector<double> velocities;

private:
    std::unique_ptr<Splines::CubicSpline> spline;
    double lowest = 0.0;
    double highest = 0.0;
};

// Stores the usable layers as the document's starting model and replaces its
// grid by one of the same geometry whose row r takes the slowness
// 1 / v(r x cell side), and forgets the inversion result computed on the old
// grid. Without a usable layer nothing changes and false is
// returned with the reason in `error`. Without a grid only the layers are
// stored (the grid set-up builds the grid later). The new grid is complete
// before the old one goes, so a failure keeps the previous grid.
bool apply(TomoDocument& doc, const std::vector<speedLayer>& layers, std::string* error);

} // namespace startingmodel
