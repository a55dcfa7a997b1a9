/*
 * Turns depth layers into a velocity-depth polyline and lays its reciprocal on the grid row by
 * row. apply filters the layers, builds a VelocityProfile from them, samples it once per grid row
 * and hands the slownesses to a new Grid. The document's grid and layers are exchanged only once
 * that new grid exists, so a failure on the way leaves both as they were.
 */
#include "starting_model.h"

#include "Splines.h"
#include "grid.h"
#include "logger.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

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
    // The finite tests are needed because an infinite bottom or velocity would pass the
    // comparisons. d2 > d1 also keeps the interpolation over the layer's thickness from dividing
    // by zero.
    return std::isfinite(l.d1) && std::isfinite(l.d2) && l.d1 >= 0.0 && l.d2 > l.d1 && std::isfinite(l.v1)
           && std::isfinite(l.v2) && l.v1 > 0.0 && l.v2 > 0.0;
}

VelocityProfile::VelocityProfile(const std::vector<speedLayer>& layers)
{
    std::vector<speedLayer> usable;
    std::copy_if(layers.begin(), layers.end(), std::back_inserter(usable), isUsableLayer);
    // Stable, so that of two layers with the same top the one listed first keeps the depths they
    // share.
    std::stable_sort(usable.begin(), usable.end(),
                     [](const speedLayer& a, const speedLayer& b) { return a.d1 < b.d1; });
    for (const speedLayer& l : usable) {
        double top = l.d1;
        double topVelocity = l.v1;
        if (!depths.empty() && top < depths.back()) {
            // The layer above still holds these depths: this one starts where
            // that one ends, on its own line.
            if (l.d2 <= depths.back())
                continue;
            top = depths.back();
            // Layers 0-10 m and 5-20 m, the second from 500 to 2000 m/s: the second starts at 10 m
            // with 500 + 1500 * 5 / 15 = 1000 m/s.
            topVelocity = l.v1 + (l.v2 - l.v1) * (top - l.d1) / (l.d2 - l.d1);
        }
        // Touching layers store their common depth twice, which makes a step; a gap gets no corner
        // of its own and is bridged by the line between its two ends.
        depths.push_back(top);
        velocities.push_back(topVelocity);
        depths.push_back(l.d2);
        velocities.push_back(l.v2);
    }
}

double VelocityProfile::operator()(double depth) const
{
    if (depths.empty())
        return 0.0;
    // Written as a negation so that a NaN depth also ends here instead of reaching the search
    // below.
    if (!(depth > depths.front()))
        return velocities.front();
    if (depth >= depths.back())
        return velocities.back();
    // The last corner at or above the depth: at a step (two corners at one
    // depth) that is the lower layer's top.
    const auto above = std::upper_bound(depths.begin(), depths.end(), depth) - 1;
    // The depth now lies strictly between the first and last corner, so i + 1 exists and depths[i
    // + 1] > depth, which keeps the divisor above zero even at a step. With corners 0, 10, 10, 20
    // a depth of 10 gives i = 2.
    const std::size_t i = static_cast<std::size_t>(above - depths.begin());
    const double t = (depth - depths[i]) / (depths[i + 1] - depths[i]);
    return velocities[i] + (velocities[i + 1] - velocities[i]) * t;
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
    if (!doc.g) {
        doc.speedLayers = usable;
        if (doc.logger)
            doc.logger->log("Starting model stored; the grid set-up lays it on the grid it builds.", 0);
        return true;
    }
    // The new grid takes its surface from this spline, so it has to exist before the grid is
    // built.
    if (!doc.spEl)
        doc.buildElevationSpline();

    // One velocity per row, from the depth of the row's top edge.
    const Grid& old = *doc.g;
    // Without the clamp a negative row count would turn into a huge unsigned size.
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
    // `old` refers to the grid deleted here and must not be read from this point on.
    delete doc.g;
    doc.g = next.release();
    doc.speedLayers = std::move(usable);
    doc.clearInversionResult(); // it was computed on the model just replaced
    doc.modified = true;
    return true;
}

} // namespace startingmodel
