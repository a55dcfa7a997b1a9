#include "starting_model.h"

#include "Splines.h"
#include "grid.h"
#include "logger.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace startingmodel {

speedLayer defaultLayer(double depth)
{
    return speedLayer{0.0, 300.0, depth, 2500.0};
}

double modelDepth(const TomoDocument& doc)
{
    return doc.g ? doc.g->righe * doc.g->aLato : 0.0;
}

bool isUsableLayer(const speedLayer& l)
{
    return std::isfinite(l.d1) && std::isfinite(l.d2) && l.d1 >= 0.0 && l.d2 > l.d1 && std::isfinite(l.v1)
           && std::isfinite(l.v2) && l.v1 > 0.0 && l.v2 > 0.0;
}

VelocityProfile::VelocityProfile(const std::vector<speedLayer>& layers)
{
    std::vector<std::pair<double, double>> points;
    for (const speedLayer& l : layers) {
        if (!isUsableLayer(l))
            continue;
        // The bottom point stands 1 cm above the bottom, or a quarter of the
        // layer above it in layers thinner than 4 cm, so that the three points
        // of a layer always follow one another.
        const double lift = std::min(0.01, (l.d2 - l.d1) / 4.0);
        points.emplace_back(l.d1, l.v1);
        points.emplace_back((l.d1 + l.d2) / 2.0, (l.v1 + l.v2) / 2.0);
        points.emplace_back(l.d2 - lift, l.v2);
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& p : points) {
        if (!depths.empty() && p.first <= depths.back())
            continue;
        depths.push_back(p.first);
        velocities.push_back(p.second);
    }
    if (!velocities.empty()) {
        const auto [lo, hi] = std::minmax_element(velocities.begin(), velocities.end());
        lowest = *lo;
        highest = *hi;
    }
    if (depths.size() > 1) {
        spline = std::make_unique<Splines::CubicSpline>("CubicSpline");
        spline->build(depths, velocities);
    }
}

VelocityProfile::~VelocityProfile() = default;

double VelocityProfile::operator()(double depth) const
{
    if (depths.empty())
        return 0.0;
    if (!spline)
        return velocities.front();
    return std::clamp((*spline)(depth), lowest, highest);
}

bool apply(TomoDocument& doc, const std::vector<speedLayer>& layers, std::string* error)
{
    std::vector<speedLayer> usable;
    std::copy_if(layers.begin(), layers.end(), std::back_inserter(usable), isUsableLayer);
    const VelocityProfile profile(usable);
    if (profile.isEmpty()) {
        if (error)
            *error = "No layer has its bottom below its top, a top at or below the surface and positive velocities.";
        return false;
    }
    doc.speedLayers = usable;
    if (!doc.g) {
        if (doc.logger)
            doc.logger->log("Starting model stored; the grid is built by the grid set-up.", 0);
        return true;
    }
    if (!doc.spEl)
        doc.buildElevationSpline();

    // One velocity per row, from the depth of the row's top edge.
    const Grid& old = *doc.g;
    std::vector<double> rowSlowness(static_cast<std::size_t>(std::max(0, old.righe)));
    for (int r = 0; r < old.righe; ++r)
        rowSlowness[static_cast<std::size_t>(r)] = 1.0 / profile(r * old.aLato);

    std::unique_ptr<Grid> next;
    try {
        const Splines::LinearSpline& topography = *doc.spEl;
        next = std::make_unique<Grid>(
            old.righe, old.col, old.nV, old.aLato, [&topography](double x) { return topography(x); },
            [&rowSlowness](int row, int) { return rowSlowness[static_cast<std::size_t>(row)]; });
    } catch (const std::exception& e) {
        if (error)
            *error = std::string("The grid could not be rebuilt: ") + e.what();
        return false;
    }
    if (!next->isValid() && old.isValid()) {
        if (error)
            *error = "The grid could not be rebuilt.";
        return false;
    }
    delete doc.g;
    doc.g = next.release();
    doc.clearInversionResult(); // it was computed on the model just replaced
    doc.modified = true;
    return true;
}

} // namespace startingmodel
