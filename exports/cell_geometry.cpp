/*
 * Works out positions and velocity from a cell's nodes and slowness for the exporters. A missing
 * node or a non-finite result becomes an empty optional, so callers decide whether to skip the
 * cell or put another value in its place.
 */
#include "cell_geometry.h"

#include "grid.h"
#include "tomodocument.h"

#include <cmath>

namespace exportcells {

std::optional<double> centreX(const GridCell& cell)
{
    if (cell.topNodes.empty() || !cell.topNodes.front() || !cell.topNodes.back())
        return std::nullopt;
    const double x = 0.5 * (cell.topNodes.front()->x + cell.topNodes.back()->x);
    return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

std::optional<double> centreZ(const GridCell& cell)
{
    if (cell.topNodes.empty() || cell.bottomNodes.empty() || !cell.topNodes.front() || !cell.bottomNodes.back())
        return std::nullopt;
    // Only the two nodes used here are checked for null; depths of 2 and 4 give a centre at 3.
    const double z = 0.5 * (cell.topNodes.front()->z + cell.bottomNodes.back()->z);
    return std::isfinite(z) ? std::optional<double>(z) : std::nullopt;
}

std::optional<double> velocity(const GridCell& cell)
{
    // The exports leave a cell of zero or undefined slowness out instead of
    // writing the largest double as its velocity.
    if (cell.slowness == 0.0 || !std::isfinite(cell.slowness))
        return std::nullopt;
    const double v = velocityOfSlowness(cell.slowness);
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<double> firstGeophoneX(const TomoDocument& doc)
{
    std::optional<double> minX;
    // Non-finite positions are passed over: a NaN taken first would stay the minimum, because no
    // later x compares less than NaN.
    for (const auto& spread : doc.goephonesStringSet)
        for (const Point2D& p : spread)
            if (std::isfinite(p.x) && (!minX || p.x < *minX))
                minX = p.x;
    return minX;
}

bool hasCells(const TomoDocument& doc) { return doc.g && doc.g->isValid(); }

} // namespace exportcells
