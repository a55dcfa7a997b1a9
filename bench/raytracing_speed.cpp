// Speed and memory of the shortest-path ray tracing, with plain first- and
// second-order fast-marching solvers on the cell-corner lattice of the same
// grid as yardsticks (they live here only; the program never uses them):
//  1. one search per shot against one solve of each fast-marching order, on
//     one core, for grids of 10^4 to 1.6 10^5 cells, with the growth of the
//     cost in nodes, over the whole grid and, as a forward pass needs, until
//     the receivers are reached (times in ms); then, as a sanity check of the
//     yardsticks, the accuracy of the three in a homogeneous model;
//  1b. the search against second-order fast marching at equal accuracy: the
//     marching lattice refined k = 1, 2, 3... times until its largest error
//     is no larger than the search's, on the flat field-size grid with a
//     homogeneous and a layered model (the latter against its exact times);
//  2. bytes per edge of the grid and of the search buffers;
//  3. peak memory of a forward pass over 161,000 cells with one worker,
//     measured in a child process;
//  4. a field-size grid (232 x 100 cells of 0.25 m, 6 nodes per side):
//     10 inversion iterations on 1 and on all cores, and the forward pass
//     speed-up with the worker count.
// Plain main; run it on an otherwise idle machine. `bench_raytracing_speed
// quick` skips measurement 4; `bench_raytracing_speed field` runs only the
// field-size row of measurement 1, the accuracy check, measurement 1b and the
// one-core inversion of measurement 4 (for quick comparisons).

#include "../tests/core/synthetic_survey.h"
#include "bench_timing.h"
#include "shortest_path.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <limits>
#include <queue>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::seconds;
using benchtiming::threadCpuSeconds;

// ------------------------------------------------------------ fast marching

// Fast marching on the (rows + 1) x (cols + 1) corners of the grid's cells,
// spacing h, each corner taking the mean slowness of the cells around it, with
// first-order upwind differences or, with `order` 2, second-order ones where
// the two known corners on the upwind side allow them (first order
// otherwise). With `refine` k > 1 the lattice is k times finer (spacing h / k,
// (rows k + 1) x (cols k + 1) nodes): a node inside a cell takes its
// slowness, one on a cell side or corner the mean of the cells it touches.
// Node (i, j) is number i + j (cols k + 1), j = 0 along the surface. Buffers
// are reused across solves.
class FastMarching {
public:
    FastMarching(int rows, int cols, double h, const std::vector<double>& cellSlowness, int order = 1, int refine = 1)
        : nx(cols * refine + 1), nz(rows * refine + 1), order(order), h(h / refine), s(std::size_t(nx) * nz),
          t(s.size()), known(s.size())
    {
        for (int j = 0; j < nz; ++j)
            for (int i = 0; i < nx; ++i) {
                // The cells touching the node: one across a cell, two on a side.
                const int r0 = j % refine == 0 ? j / refine - 1 : j / refine;
                const int c0 = i % refine == 0 ? i / refine - 1 : i / refine;
                double sum = 0.0;
                int n = 0;
                for (int r = r0; r <= j / refine; ++r)
                    for (int c = c0; c <= i / refine; ++c)
                        if (r >= 0 && r < rows && c >= 0 && c < cols) {
                            sum += cellSlowness[std::size_t(c) + std::size_t(r) * cols];
                            ++n;
                        }
                s[i + std::size_t(j) * nx] = sum / n;
            }
    }

    int columns() const { return nx; }
    int rowsOfNodes() const { return nz; }
    double spacing() const { return h; }

    // The whole field, or until every corner of `receivers` is known.
    void solve(int sourceColumn, const std::vector<int>& receivers = {})
    {
        std::size_t left = 0;
        if (!receivers.empty()) {
            wanted.assign(t.size(), 0);
            for (int r : receivers)
                if (!wanted[r]) {
                    wanted[r] = 1;
                    ++left;
                }
        }
        std::fill(t.begin(), t.end(), std::numeric_limits<double>::infinity());
        std::fill(known.begin(), known.end(), 0);
        using Item = std::pair<double, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
        t[sourceColumn] = 0.0;
        open.push({0.0, sourceColumn});
        while (!open.empty()) {
            const auto [ta, a] = open.top();
            open.pop();
            if (known[a] || ta > t[a])
                continue;
            known[a] = 1;
            if (left > 0 && wanted[a] && --left == 0)
                break;
            const int i = a % nx, j = a / nx;
            const int around[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
            for (const auto& p : around) {
                if (p[0] < 0 || p[0] >= nx || p[1] < 0 || p[1] >= nz)
                    continue;
                const int b = p[0] + p[1] * nx;
                if (known[b])
                    continue;
                const double tb = order == 2 ? update2(p[0], p[1]) : update(p[0], p[1]);
                if (tb < t[b]) {
                    t[b] = tb;
                    open.push({tb, b});
                }
            }
        }
    }

    double time(int node) const { return t[node]; }

private:
    double knownAt(int i, int j) const
    {
        if (i < 0 || i >= nx || j < 0 || j >= nz)
            return std::numeric_limits<double>::infinity();
        const int k = i + j * nx;
        return known[k] ? t[k] : std::numeric_limits<double>::infinity();
    }

    double update(int i, int j) const
    {
        const double a = std::min(knownAt(i - 1, j), knownAt(i + 1, j));
        const double b = std::min(knownAt(i, j - 1), knownAt(i, j + 1));
        const double f = s[i + std::size_t(j) * nx] * h;
        if (!std::isfinite(a) || !std::isfinite(b) || std::abs(a - b) >= f)
            return std::min(a, b) + f;
        return 0.5 * (a + b + std::sqrt(2.0 * f * f - (a - b) * (a - b)));
    }

    // The upwind estimate along one axis (unit step di, dj): the earlier known
    // neighbour t1 gives T ~ t1 + f with weight 1; when the corner beyond it,
    // t2, is known and not later, the one-sided second-order difference
    // (3T - 4 t1 + t2) / 2 gives T ~ (4 t1 - t2) / 3 + 2 f / 3, weight 9/4.
    struct Upwind {
        double t = std::numeric_limits<double>::infinity();
        double weight = 1.0;
    };
    Upwind upwind(int i, int j, int di, int dj) const
    {
        const double m = knownAt(i - di, j - dj);
        const double p = knownAt(i + di, j + dj);
        Upwind u;
        if (!(std::min(m, p) < u.t))
            return u;
        const int side = m <= p ? -1 : 1;
        const double t1 = std::min(m, p);
        const double t2 = knownAt(i + 2 * side * di, j + 2 * side * dj);
        u.t = t1;
        if (t2 <= t1) {
            u.t = (4.0 * t1 - t2) / 3.0;
            u.weight = 9.0 / 4.0;
        }
        return u;
    }

    // Solves wx (T - x.t)^2 + wz (T - z.t)^2 = f^2 for the later root, which
    // must not come before either estimate; otherwise the better one-sided value.
    double update2(int i, int j) const
    {
        const Upwind x = upwind(i, j, 1, 0);
        const Upwind z = upwind(i, j, 0, 1);
        const double f = s[i + std::size_t(j) * nx] * h;
        const double oneSided = std::min(x.t + f / std::sqrt(x.weight), z.t + f / std::sqrt(z.weight));
        if (!std::isfinite(x.t) || !std::isfinite(z.t))
            return oneSided;
        // With u = T - x.t and d = z.t - x.t: (wx + wz) u^2 - 2 wz d u + wz d^2 - f^2 = 0.
        const double w = x.weight + z.weight;
        const double d = z.t - x.t;
        const double disc = w * f * f - x.weight * z.weight * d * d;
        if (disc < 0.0)
            return oneSided;
        const double u = (z.weight * d + std::sqrt(disc)) / w;
        if (u < 0.0 || u < d)
            return oneSided;
        return x.t + u;
    }

    int nx, nz;
    int order;
    double h;
    std::vector<double> s, t;
    std::vector<char> known, wanted;
};

// ------------------------------------------------------------ grids

double ground(double x)
{
    return 120.0 - 0.085 * x + 0.4 * std::sin(x / 9.0);
}

double layeredSlowness(int row, double cellSide)
{
    const double depth = (row + 0.5) * cellSide;
    return depth < 6.0 ? 1.0 / (400.0 + 40.0 * depth) : 1.0 / 2200.0;
}

struct Size {
    int cols, rows;
    double side;
    int nV;
};

std::size_t gridBytes(const Grid& g)
{
    std::size_t bytes = sizeof(Grid) + g.nodes.capacity() * sizeof(GridNode) +
                        g.cells.capacity() * sizeof(GridCell) + g.nodeElevations.capacity() * sizeof(double);
    for (const GridCell& c : g.cells)
        bytes += (c.topNodes.capacity() + c.bottomNodes.capacity() + c.leftNodes.capacity() +
                  c.rightNodes.capacity()) * sizeof(GridNode*);
    return bytes;
}

// ------------------------------------------------------ measurements 1 and 2

struct SearchFigures {
    double searchMs = 0.0, marchMs = 0.0;
    int nodes = 0;
};

// Per shot, one search and one fast-marching solve of each order over the
// whole grid, then all three again stopping once the 48 receivers spread
// along the surface are reached (what a forward pass needs).
SearchFigures searchAgainstMarching(const Size& z, int shots)
{
    Grid g(z.rows, z.cols, z.nV, z.side, ground, [&](int r, int) { return layeredSlowness(r, z.side); });
    FastMarching fm(z.rows, z.cols, z.side, g.getSlowness());
    FastMarching fm2(z.rows, z.cols, z.side, g.getSlowness(), 2);
    const int receiverCount = 48;
    std::vector<int> receiverCorners, receiverNodes;
    for (int j = 0; j < receiverCount; ++j) {
        const int column = (j * z.cols) / (receiverCount - 1);
        receiverCorners.push_back(column);
        receiverNodes.push_back(column * (z.nV - 1));
    }
    ShortestPathSearch search;
    double tSearch = 0.0, tMarch = 0.0, tSearchTo = 0.0, tMarchTo = 0.0, tMarch2 = 0.0, tMarch2To = 0.0;
    double check = 0.0;
    for (int k = 0; k < shots; ++k) {
        const int column = (k * z.cols) / std::max(1, shots - 1);
        const int node = std::min(column * (z.nV - 1), (z.nV - 1) * z.cols);
        const double a = threadCpuSeconds();
        search.run(g, node);
        const double b = threadCpuSeconds();
        fm.solve(std::min(column, z.cols));
        const double c = threadCpuSeconds();
        check += search.distance(0) + fm.time(0);
        const double d = threadCpuSeconds();
        search.run(g, node, receiverNodes);
        const double e = threadCpuSeconds();
        fm.solve(std::min(column, z.cols), receiverCorners);
        const double f = threadCpuSeconds();
        check += search.distance(0) + fm.time(0);
        fm2.solve(std::min(column, z.cols));
        const double f2 = threadCpuSeconds();
        fm2.solve(std::min(column, z.cols), receiverCorners);
        const double f3 = threadCpuSeconds();
        check += fm2.time(0);
        tSearch += b - a;
        tMarch += c - b;
        tSearchTo += e - d;
        tMarchTo += f - e;
        tMarch2 += f2 - f;
        tMarch2To += f3 - f2;
    }
    const std::size_t edges = g.edgeCount();
    SearchFigures f;
    f.searchMs = tSearch / shots * 1e3;
    f.marchMs = tMarch / shots * 1e3;
    f.nodes = g.nodeCount();
    const double toMs = tSearchTo / shots * 1e3, marchToMs = tMarchTo / shots * 1e3;
    const double march2Ms = tMarch2 / shots * 1e3, march2ToMs = tMarch2To / shots * 1e3;
    std::printf("%7d %6.2f %2d %8d %9zu %9.2f %8.2f %6.2f %8.2f %6.2f %9.2f %8.2f %6.2f %8.2f %6.2f %8.2f %8.2f %8.2f%s\n",
                g.cellCount(), z.side, z.nV, g.nodeCount(), edges, f.searchMs, f.marchMs, f.searchMs / f.marchMs,
                march2Ms, f.searchMs / march2Ms, toMs, marchToMs, toMs / marchToMs, march2ToMs, toMs / march2ToMs,
                double(gridBytes(g)) / edges, double(search.memoryBytes()) / edges,
                f.searchMs * 1e6 / (g.nodeCount() * std::log2(double(g.nodeCount()))),
                std::isfinite(check) ? "" : " (unreached nodes!)");
    return f;
}

// Accuracy of the three solvers on a flat, homogeneous grid of the size `z`
// with the source in the middle of the surface: the largest relative error
// against the straight-line time, at 48 receivers spread along the surface
// and over every node (corner) at least 2 m from the source.
void homogeneousAccuracy(const Size& z)
{
    const double slowness = 1.0 / 1500.0;
    Grid g(z.rows, z.cols, z.nV, z.side, [](double) { return 0.0; }, [&](int, int) { return slowness; });
    const int column = z.cols / 2;
    const int sourceNode = column * (z.nV - 1); // surface node numbers follow x
    std::vector<int> receiverColumns;
    for (int j = 0; j < 48; ++j) {
        const int c = (j * z.cols) / 47;
        if (c != column)
            receiverColumns.push_back(c);
    }
    const double nearest = 2.0;
    auto relative = [&](double t, double distance) { return std::abs(t - slowness * distance) / (slowness * distance); };

    ShortestPathSearch search;
    search.run(g, sourceNode);
    const GridNode& src = g.nodes[sourceNode];
    double searchAtReceivers = 0.0, searchEverywhere = 0.0;
    for (int c : receiverColumns) {
        const int node = c * (z.nV - 1);
        searchAtReceivers = std::max(searchAtReceivers, relative(search.distance(node), std::abs(g.nodes[node].x - src.x)));
    }
    for (const GridNode& n : g.nodes) {
        const double d = std::hypot(n.x - src.x, n.z - src.z);
        if (d >= nearest)
            searchEverywhere = std::max(searchEverywhere, relative(search.distance(n.index), d));
    }
    std::printf("\nhomogeneous flat %d x %d cells of %.2f m, source mid-surface: largest relative error against the\n"
                "straight line at 48 surface receivers / over the grid beyond %.0f m of the source\n",
                z.cols, z.rows, z.side, nearest);
    std::printf("  %-26s %8.4f %% / %8.4f %%\n", "search:", 100.0 * searchAtReceivers, 100.0 * searchEverywhere);
    for (int order : {1, 2}) {
        FastMarching fm(z.rows, z.cols, z.side, g.getSlowness(), order);
        fm.solve(column);
        double atReceivers = 0.0, everywhere = 0.0;
        for (int c : receiverColumns)
            atReceivers = std::max(atReceivers, relative(fm.time(c), std::abs(c - column) * z.side));
        for (int j = 0; j <= z.rows; ++j)
            for (int i = 0; i <= z.cols; ++i) {
                const double d = z.side * std::hypot(double(i - column), double(j));
                if (d >= nearest)
                    everywhere = std::max(everywhere, relative(fm.time(i + j * (z.cols + 1)), d));
            }
        std::printf("  %-26s %8.4f %% / %8.4f %%\n", order == 1 ? "first-order fast marching:" : "second-order fast marching:",
                    100.0 * atReceivers, 100.0 * everywhere);
    }
}

// ------------------------------------------------------------ equal accuracy

// Exact first-arrival times in a flat model of horizontal layers whose
// velocity grows with depth, for a source on the surface. The fastest path to
// a point is either the straight-through ray (each layer crossed once, Snell's
// law at every interface), whose time is the largest over the ray parameter p
// of p x + sum of (thickness crossed) sqrt(s^2 - p^2), or a head wave that
// runs along the top of a deeper layer at p equal to that layer's slowness and
// climbs back to the point.
class LayeredTimes {
public:
    // Thickness and slowness from the surface down; the last layer has no bottom.
    explicit LayeredTimes(std::vector<std::pair<double, double>> layers) : layers(std::move(layers))
    {
        double top = 0.0;
        for (auto& l : this->layers) {
            tops.push_back(top);
            top += l.first;
        }
        this->layers.back().first = std::numeric_limits<double>::infinity();
    }

    double time(double x, double depth) const
    {
        x = std::abs(x);
        const std::size_t n = layers.size();
        // Thickness of each layer above the point, and the slowness a ray crossing them cannot reach.
        std::vector<double> crossed(n, 0.0);
        double pLimit = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < n; ++i) {
            crossed[i] = std::clamp(depth - tops[i], 0.0, layers[i].first);
            if (crossed[i] > 0.0)
                pLimit = std::min(pLimit, layers[i].second);
        }
        double best = layers[0].second * x; // along the surface
        if (std::isfinite(pLimit)) {
            // The offset reached grows with p without bound towards pLimit: bisect for the ray through the point.
            auto offset = [&](double p) {
                double sum = 0.0;
                for (std::size_t i = 0; i < n; ++i)
                    if (crossed[i] > 0.0)
                        sum += crossed[i] * p / std::sqrt(layers[i].second * layers[i].second - p * p);
                return sum;
            };
            double lo = 0.0, hi = pLimit;
            for (int it = 0; it < 200 && hi - lo > 0.0; ++it) {
                const double mid = 0.5 * (lo + hi);
                if (mid <= lo || mid >= hi)
                    break;
                (offset(mid) < x ? lo : hi) = mid;
            }
            double t = lo * x;
            for (std::size_t i = 0; i < n; ++i)
                t += crossed[i] * std::sqrt(layers[i].second * layers[i].second - lo * lo);
            best = t;
        }
        // Head waves along the top of each deeper, faster-than-everything-above layer.
        double slowestAbove = layers[0].second;
        for (std::size_t q = 1; q < n; ++q) {
            const double p = layers[q].second;
            const bool faster = p < slowestAbove;
            slowestAbove = std::min(slowestAbove, p);
            if (!faster || tops[q] < depth - 1e-12)
                continue;
            double reach = 0.0, t = p * x;
            for (std::size_t i = 0; i < q; ++i) {
                const double up = std::max(0.0, std::min(tops[i] + layers[i].first, tops[q]) - std::max(tops[i], depth));
                const double c = std::sqrt(layers[i].second * layers[i].second - p * p);
                reach += (layers[i].first + up) * p / c;
                t += (layers[i].first + up) * c;
            }
            if (reach <= x)
                best = std::min(best, t);
        }
        return best;
    }

private:
    std::vector<std::pair<double, double>> layers;
    std::vector<double> tops;
};

// Median CPU time (ms) of `runs` calls of `work` on this thread.
template <class Work>
double medianCpuMs(int runs, Work&& work)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double a = threadCpuSeconds();
        work();
        ms.push_back((threadCpuSeconds() - a) * 1e3);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The search against second-order fast marching on ever finer lattices of the
// same flat grid (source mid-surface): the largest relative error over every
// node at least 2 m from the source against `exact(offset, depth)`, and the
// median CPU time of one solve over the whole grid; the lattice is refined
// until its error is no larger than the search's (or k reaches `maxRefine`).
void equalAccuracy(const char* model, const Size& z, const Grid::SlownessFunction& slowness,
                   const std::function<double(double, double)>& exact, int maxRefine)
{
    Grid g(z.rows, z.cols, z.nV, z.side, [](double) { return 0.0; }, slowness);
    const int column = z.cols / 2;
    const int sourceNode = column * (z.nV - 1); // surface node numbers follow x
    const double nearest = 2.0;
    auto relative = [](double t, double reference) { return std::abs(t - reference) / reference; };

    ShortestPathSearch search;
    const double searchMs = medianCpuMs(5, [&] { search.run(g, sourceNode); });
    const GridNode& src = g.nodes[sourceNode];
    // The largest error and where it lies (offset from the source, depth).
    struct Worst {
        double error = 0.0, dx = 0.0, depth = 0.0;
        void take(double e, double x, double d)
        {
            if (e > error)
                *this = {e, x, d};
        }
    };
    Worst searchWorst, searchSurface;
    for (const GridNode& n : g.nodes) {
        const double dx = n.x - src.x, depth = std::abs(n.z - src.z);
        if (std::hypot(dx, depth) >= nearest) {
            const double e = relative(search.distance(n.index), exact(dx, depth));
            searchWorst.take(e, dx, depth);
            if (depth == 0.0)
                searchSurface.take(e, dx, depth);
        }
    }
    const double searchError = searchWorst.error;
    std::printf("  %s\n  search, %d nodes per side (%d nodes): %.4f %% (worst at %.2f m offset, %.2f m deep; "
                "%.4f %% along the surface), %.2f ms\n", model, z.nV, g.nodeCount(), 100.0 * searchError,
                searchWorst.dx, searchWorst.depth, 100.0 * searchSurface.error, searchMs);
    std::printf("  %4s %9s %9s %17s %9s %9s %8s\n", "k", "nodes", "error %", "worst at x, depth", "surface %",
                "march2 ms", "ratio");
    const std::vector<double> cellSlowness = g.getSlowness();
    for (int k = 1; k <= maxRefine; ++k) {
        FastMarching fm(z.rows, z.cols, z.side, cellSlowness, 2, k);
        const int nx = fm.columns(), nz = fm.rowsOfNodes();
        const double ms = medianCpuMs(k <= 2 ? 5 : 3, [&] { fm.solve(column * k); });
        Worst worst, surface;
        for (int j = 0; j < nz; ++j)
            for (int i = 0; i < nx; ++i) {
                const double dx = (i - column * k) * fm.spacing(), depth = j * fm.spacing();
                if (std::hypot(dx, depth) >= nearest) {
                    const double e = relative(fm.time(i + j * nx), exact(dx, depth));
                    worst.take(e, dx, depth);
                    if (j == 0)
                        surface.take(e, dx, depth);
                }
            }
        const bool matched = worst.error <= searchError;
        std::printf("  %4d %9d %9.4f %8.2f, %6.2f %9.4f %9.2f %8.2f%s\n", k, nx * nz, 100.0 * worst.error, worst.dx,
                    worst.depth, 100.0 * surface.error, ms, searchMs / ms,
                    matched ? "   <- error at or below the search's: search / march2 at equal accuracy" : "");
        if (matched)
            break;
    }
}

// Measurement 1b: the comparison at equal accuracy on the field-size grid, for a
// homogeneous model (against the straight line) and for the layered model of
// the tables, laid flat (against its exact times).
void equalAccuracyComparison(const Size& z)
{
    std::printf("\n1b. equal accuracy, flat %d x %d cells of %.2f m, source mid-surface: second-order fast marching on a\n"
                "    lattice k times finer than the cell corners (spacing h/k) against the search; largest relative\n"
                "    error over the grid beyond 2 m of the source, median CPU time of one solve over the whole grid\n",
                z.cols, z.rows, z.side);
    const double slowness = 1.0 / 1500.0;
    equalAccuracy("homogeneous, 1500 m/s, against the straight-line time", z, [&](int, int) { return slowness; },
                  [&](double dx, double depth) { return slowness * std::hypot(dx, depth); }, 8);
    // The layered model's rows merged into layers of one slowness, the last without bottom.
    std::vector<std::pair<double, double>> layers;
    for (int r = 0; r < z.rows; ++r) {
        const double s = layeredSlowness(r, z.side);
        if (layers.empty() || layers.back().second != s)
            layers.push_back({0.0, s});
        layers.back().first += z.side;
    }
    const LayeredTimes layered(layers);
    equalAccuracy("layered (the model of the table above, laid flat), against its exact first-arrival times", z, [&](int r, int) { return layeredSlowness(r, z.side); },
                  [&](double dx, double depth) { return layered.time(dx, depth); }, 8);
}

// ------------------------------------------------------------ surveys

synthetic::SurveyLayout layoutFor(int geophones, double spacing, int shots, double side, int rows, int nV)
{
    synthetic::SurveyLayout l;
    l.geophones = geophones;
    l.spacing = spacing;
    l.elevation = ground;
    l.shots = synthetic::evenShots(l, shots);
    l.cellSide = side;
    l.rows = rows;
    l.nodesPerSide = nV;
    return l;
}

// 161,120 cells of 0.25 m under 48 geophones 4 m apart: 760 x 212 cells, 5 nodes per side.
synthetic::SurveyLayout bigLayout()
{
    return layoutFor(48, 188.0 / 47.0, 48, 0.25, 212, 5);
}

// What the child process of childPeakMB does: builds the document and grid
// and, when `trace`, traces every shot with one worker.
int runMemoryChild(bool trace)
{
    const synthetic::SurveyLayout l = bigLayout();
    auto doc = synthetic::makeDocument(l);
    synthetic::installGrid(*doc, l, [&](int r) { return layeredSlowness(r, l.cellSide); });
    if (trace) {
        std::vector<std::vector<int>> paths;
        std::vector<std::vector<double>> times;
        if (!raytracing::traceAllShots(*doc, 1, paths, &times))
            return 1;
    }
    return 0;
}

// Peak resident memory (MB) of a fresh copy of this program running runMemoryChild.
double childPeakMB(bool trace)
{
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/proc/self/exe", "bench_raytracing_speed", "memory-child", trace ? "1" : "0", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage u{};
    if (pid < 0 || wait4(pid, &status, 0, &u) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return u.ru_maxrss / 1024.0;
}

// Wall time of 10 inversion iterations; *cpuSeconds gets the CPU time of all
// threads meanwhile.
double inversionSeconds(const synthetic::SurveyLayout& l, bool allCores, double* misfitMs, double* cpuSeconds)
{
    auto doc = synthetic::makeDocument(l);
    synthetic::installGrid(*doc, l, [&](int r) { return layeredSlowness(r, l.cellSide); });
    synthetic::pickFromCurrentGrid(*doc, raytracing::hardwareWorkerCount());
    synthetic::installDefaultGrid(*doc, l);
    const double cpu = benchtiming::processCpuSeconds();
    const auto a = Clock::now();
    for (int it = 0; it < 10; ++it)
        doc->runTomography(5, 4, allCores, true, 0, false, 0.8);
    const double t = seconds(a, Clock::now());
    *cpuSeconds = benchtiming::processCpuSeconds() - cpu;
    *misfitMs = 1000.0 * synthetic::rmsMisfit(*doc, synthetic::forwardTimes(*doc, 1));
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    // The library reports progress on standard output; the tables go through stdio.
    std::cout.setstate(std::ios::badbit);
    if (argc > 2 && std::strcmp(argv[1], "memory-child") == 0)
        return runMemoryChild(std::strcmp(argv[2], "1") == 0);
    const bool quick = argc > 1 && std::strcmp(argv[1], "quick") == 0;
    const bool fieldOnly = argc > 1 && std::strcmp(argv[1], "field") == 0;

    std::printf("1-2. one search per shot against first-order (march, ratio) and second-order (march2, ratio2) fast\n"
                "     marching on the cell corners (CPU time, one core), over the whole grid and until 48 receivers\n"
                "     along the surface are reached\n");
    std::printf("%7s %6s %2s %8s %9s %9s %8s %6s %8s %6s %9s %8s %6s %8s %6s %8s %8s %8s\n", "cells", "side", "nV",
                "nodes", "edges", "search", "march", "ratio", "march2", "ratio2", "to recv", "march", "ratio", "march2",
                "ratio2", "grid B/e", "bufs B/e", "ns/nlogn");
    const Size sizes[] = {{190, 53, 1.0, 4}, {190, 53, 1.0, 5}, {380, 106, 0.5, 5}, {760, 212, 0.25, 5},
                          {232, 100, 0.25, 6}};
    for (const Size& z : sizes)
        if (!fieldOnly || &z == &sizes[4])
            searchAgainstMarching(z, z.cols * z.rows > 50000 ? 4 : 12);
    homogeneousAccuracy(sizes[4]);
    equalAccuracyComparison(sizes[4]);
    if (fieldOnly) {
        double misfit = 0.0, cpu = 0.0;
        const double t = inversionSeconds(layoutFor(57, 1.0, 9, 0.25, 100, 6), false, &misfit, &cpu);
        std::printf("10 inversion iterations, field-size grid: %.2f s on one core (CPU time of all threads %.2f s); "
                    "RMS misfit %.4f ms\n", t, cpu, misfit);
        return 0;
    }

    std::printf("\n3. peak resident memory, 760 x 212 cells (161,120), 5 nodes per side, 48 shots, one worker\n");
    const double gridOnly = childPeakMB(false);
    const double traced = childPeakMB(true);
    std::printf("document and grid only: %.0f MB; with the forward pass: %.0f MB\n", gridOnly, traced);

    if (quick)
        return 0;

    // Field-size grid: 57 geophones 1 m apart give 232 columns of 0.25 m; 9 shots 7 m apart.
    const synthetic::SurveyLayout field = layoutFor(57, 1.0, 9, 0.25, 100, 6);
    // The speed-up with the worker count, on the same grid with 48 shots (with
    // 9 shots, 8 workers cannot do better than 9 / 2).
    const synthetic::SurveyLayout manyShots = layoutFor(57, 1.0, 48, 0.25, 100, 6);
    {
        auto doc = synthetic::makeDocument(manyShots);
        synthetic::installGrid(*doc, manyShots, [&](int r) { return layeredSlowness(r, manyShots.cellSide); });
        const Grid& g = *doc->g;
        std::printf("\n4. field-size grid %d x %d cells of %.2f m, %d nodes per side: %d nodes, %zu edges, %zu shots\n",
                    g.col, g.righe, g.aLato, g.nV, g.nodeCount(), g.edgeCount(), doc->ttArray.size());
        std::printf("forward pass\n%-8s %-10s %-10s\n", "workers", "time s", "speed-up");
        const int hw = raytracing::hardwareWorkerCount();
        double single = 0.0;
        std::vector<std::vector<double>> first;
        std::vector<int> counts = {1};
        for (int n = 2; n < hw; n *= 2)
            counts.push_back(n);
        if (hw > 1)
            counts.push_back(hw);
        for (int n : counts) {
            std::vector<std::vector<double>> times;
            const double t = benchtiming::timedForwardPass(*doc, n, times);
            if (n == 1) {
                single = t;
                first = times;
            }
            std::printf("%-8d %-10.3f %-10.2f%s\n", n, t, single / t, times == first ? "" : "  (times differ!)");
        }
    }
    double misfit1 = 0.0, misfitN = 0.0, cpu1 = 0.0, cpuN = 0.0;
    const double t1 = inversionSeconds(field, false, &misfit1, &cpu1);
    const double tN = inversionSeconds(field, true, &misfitN, &cpuN);
    std::printf("10 inversion iterations: %.2f s on one core, %.2f s on %d workers (x%.2f); CPU time of all threads "
                "%.2f / %.2f s; RMS misfit %.4f / %.4f ms%s\n",
                t1, tN, raytracing::hardwareWorkerCount(), t1 / tN, cpu1, cpuN, misfit1, misfitN,
                misfit1 == misfitN ? "" : " (differ!)");
    return 0;
}
