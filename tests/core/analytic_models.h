#pragma once
// First-arrival times on the grid's node graph against closed-form times:
// a homogeneous medium, two layers (direct and head wave) and a linear
// velocity gradient. Flat ground, source at a surface node. Shared by the
// accuracy test and the accuracy table of the benchmarks.

#include "grid.h"
#include "shortest_path.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace analytic {

// Largest relative errors of the receivers: surface nodes at cell corners,
// every surface node, and every node below the surface.
struct Accuracy {
    double corners = 0.0;
    double surface = 0.0;
    double oblique = 0.0;

    void add(const Grid& g, const GridNode& n, double computed, double exact)
    {
        const double err = std::abs(computed - exact) / exact;
        if (n.index < (g.nV - 1) * g.col + 1) {
            surface = std::max(surface, err);
            if (n.index % (g.nV - 1) == 0)
                corners = std::max(corners, err);
        } else {
            oblique = std::max(oblique, err);
        }
    }
};

// Distances from the surface node at x = sourceX (a cell corner) to every node.
inline std::vector<double> graphTimes(const Grid& g, double sourceX)
{
    std::vector<int> previous;
    std::vector<DijkstraEdge> incoming;
    std::vector<double> dist;
    DijkstraComputePaths(g.columnAt(sourceX + 1e-9), g, previous, incoming, &dist);
    return dist;
}

inline int surfaceNodeCount(const Grid& g)
{
    return (g.nV - 1) * g.col + 1;
}

inline double flatGround(double)
{
    return 0.0;
}

// Homogeneous 1000 m/s, 60 x 20 cells of 1 m, source at x = 0: every node at
// least `minDistance` from the source is compared with distance / v.
inline Accuracy homogeneous(int nodesPerSide, double minDistance = 10.0)
{
    const double v = 1000.0;
    Grid g(20, 60, nodesPerSide, 1.0, flatGround, [&](int, int) { return 1.0 / v; });
    const std::vector<double> t = graphTimes(g, 0.0);
    Accuracy a;
    for (const GridNode& n : g.nodes) {
        const double d = std::hypot(n.x, n.z);
        if (d >= minDistance)
            a.add(g, n, t[n.index], d / v);
    }
    return a;
}

// First arrival over two layers (v1 over v2, interface at depth h) at offset x:
// the direct wave or, beyond the critical distance, the head wave.
inline double twoLayerTime(double x, double v1, double v2, double h)
{
    const double direct = x / v1;
    const double ic = std::asin(v1 / v2);
    if (x < 2.0 * h * std::tan(ic))
        return direct;
    return std::min(direct, x / v2 + 2.0 * h * std::cos(ic) / v1);
}

// 1000 over 3000 m/s, interface at 25 m, cells of side `side`, source at x = 5;
// surface receivers at offsets 10 to 130 m. Fills `table` (may be null) with
// (offset, graph time, analytic time) every 10 m.
inline Accuracy twoLayerHeadWave(int nodesPerSide, double side, std::vector<std::vector<double>>* table = nullptr)
{
    const double v1 = 1000.0, v2 = 3000.0, h = 25.0;
    Grid g(static_cast<int>(std::lround(40.0 / side)), static_cast<int>(std::lround(140.0 / side)), nodesPerSide,
           side, flatGround, [&](int r, int) { return r * side < h ? 1.0 / v1 : 1.0 / v2; });
    const double x0 = 5.0;
    const std::vector<double> t = graphTimes(g, x0);
    Accuracy a;
    for (int k = 0; k < surfaceNodeCount(g); ++k) {
        const double offset = g.nodes[k].x - x0;
        if (offset < 10.0 - 1e-9 || offset > 130.0 + 1e-9)
            continue;
        const double exact = twoLayerTime(offset, v1, v2, h);
        a.add(g, g.nodes[k], t[k], exact);
        if (table && std::abs(std::remainder(offset, 10.0)) < 1e-9)
            table->push_back({offset, t[k], exact});
    }
    return a;
}

// v = 1000 + 100 z: t = arccosh(1 + g^2 x^2 / (2 v0^2)) / g.
inline double gradientTime(double x)
{
    const double v0 = 1000.0, g = 100.0;
    return std::acosh(1.0 + g * g * x * x / (2.0 * v0 * v0)) / g;
}

// The gradient on cells of side `side` whose rows take the velocity at their
// mid-depth; surface receivers at offsets 10 to 100 m from a source at x = 4.
inline Accuracy linearGradient(int nodesPerSide, double side)
{
    Grid g(static_cast<int>(std::lround(48.0 / side)), static_cast<int>(std::lround(108.0 / side)), nodesPerSide,
           side, flatGround, [&](int r, int) { return 1.0 / (1000.0 + 100.0 * (r + 0.5) * side); });
    const double x0 = 4.0;
    const std::vector<double> t = graphTimes(g, x0);
    Accuracy a;
    for (int k = 0; k < surfaceNodeCount(g); ++k) {
        const double offset = g.nodes[k].x - x0;
        if (offset >= 10.0 - 1e-9 && offset <= 100.0 + 1e-9)
            a.add(g, g.nodes[k], t[k], gradientTime(offset));
    }
    return a;
}

} // namespace analytic
