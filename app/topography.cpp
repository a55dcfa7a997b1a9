/*
 * Evaluates a piecewise linear ground profile: positions at or beyond the ends are settled first,
 * then a scan from the left finds the segment around x.
 */
#include "topography.h"

#include "tomodocument.h"

TopographyInterpolator::TopographyInterpolator(std::vector<std::pair<double, double>> pts)
    : points(std::move(pts))
{
}

double TopographyInterpolator::operator()(double x) const
{
    if (points.empty())
        return 0.0;
    if (x <= points.front().first)
        return points.front().second;
    if (x >= points.back().first)
        return points.back().second;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const auto& [x0, z0] = points[i];
        const auto& [x1, z1] = points[i + 1];
        if (x0 <= x && x <= x1) {
            if (x1 - x0 < 1e-12)
                return z0;
            // Between (0, 100) and (10, 200), x = 2.5 gives t = 0.25 and an elevation of 125.
            const double t = (x - x0) / (x1 - x0);
            return z0 * (1.0 - t) + t * z1;
        }
    }
    return points.back().second; // x is not a number
}
