// Shortest paths on the grid's node graph against a plain reference search
// written here: a quadratic Dijkstra that scans every unsettled node for the
// smallest (distance, index) pair and replaces a predecessor only for a
// strictly shorter distance, on edge lists built by the test from the cells'
// side node lists.

#include "grid.h"
#include "reference_search.h"
#include "shortest_path.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

struct Reference {
    std::vector<double> dist;
    std::vector<int> prev;
    std::vector<DijkstraEdge> incoming;
};

Reference referenceSearch(const reference::Graph& graph, int source)
{
    const std::size_t n = graph.size();
    Reference r{std::vector<double>(n, std::numeric_limits<double>::infinity()), std::vector<int>(n, -1),
                std::vector<DijkstraEdge>(n)};
    std::vector<bool> settled(n, false);
    r.dist[source] = 0.0;
    for (;;) {
        int best = -1;
        for (std::size_t i = 0; i < n; ++i)
            if (!settled[i] && std::isfinite(r.dist[i]) && (best < 0 || r.dist[i] < r.dist[best]))
                best = static_cast<int>(i); // strict: the lower index wins a tie
        if (best < 0)
            break;
        settled[best] = true;
        for (const DijkstraEdge& e : graph[best]) {
            if (r.dist[e.target] > r.dist[best] + e.weight) {
                r.dist[e.target] = r.dist[best] + e.weight;
                r.prev[e.target] = best;
                r.incoming[e.target] = e;
            }
        }
    }
    return r;
}

void expectSameEdge(const DijkstraEdge& a, const DijkstraEdge& b)
{
    EXPECT_EQ(a.target, b.target);
    EXPECT_EQ(a.cell, b.cell);
    EXPECT_EQ(a.weight, b.weight);
    EXPECT_EQ(a.length, b.length);
}

void compareWithReference(const Grid& g, int source, ShortestPathSearch* reused = nullptr)
{
    std::vector<int> prev = {7, 7};
    std::vector<DijkstraEdge> incoming;
    std::vector<double> dist;
    DijkstraComputePaths(source, g, prev, incoming, &dist);
    const Reference ref = referenceSearch(reference::cellGraph(g), source);
    ASSERT_EQ(dist.size(), ref.dist.size());
    ASSERT_EQ(prev, ref.prev);
    for (std::size_t i = 0; i < dist.size(); ++i) {
        ASSERT_EQ(dist[i], ref.dist[i]) << "node " << i;
        expectSameEdge(incoming[i], ref.incoming[i]);
    }
    if (reused) {
        // Buffers left by searches on other grids change nothing.
        reused->run(g, source);
        EXPECT_EQ(reused->distances(), ref.dist);
        EXPECT_EQ(reused->previous(), ref.prev);
        for (std::size_t i = 0; i < dist.size(); ++i)
            ASSERT_EQ(reused->incomingCell(static_cast<int>(i)), ref.prev[i] < 0 ? -1 : ref.incoming[i].cell) << "node " << i;
    }
}

void expectSameEdgeLists(const Grid& g)
{
    const reference::Graph graph = reference::cellGraph(g);
    std::size_t total = 0;
    for (int i = 0; i < g.nodeCount(); ++i) {
        const std::vector<DijkstraEdge> edges = g.edgesOf(i);
        ASSERT_EQ(edges.size(), graph[i].size()) << "node " << i;
        for (std::size_t k = 0; k < edges.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "node " << i << " edge " << k);
            expectSameEdge(edges[k], graph[i][k]);
        }
        total += edges.size();
    }
    EXPECT_EQ(total, g.edgeCount());
}

TEST(ShortestPath, EqualsReferenceSearchOnRandomModels)
{
    std::mt19937 rng(20261217);
    std::uniform_real_distribution<double> velocity(300.0, 3000.0);
    std::uniform_real_distribution<double> bump(-1.5, 1.5);
    ShortestPathSearch reused;
    for (int trial = 0; trial < 6; ++trial) {
        const int rows = 3 + trial % 3;
        const int cols = 5 + trial;
        const int nV = 2 + trial % 4;
        std::vector<double> slowness(rows * cols);
        for (double& s : slowness)
            s = 1.0 / velocity(rng);
        std::vector<double> ground(cols + 1);
        for (double& e : ground)
            e = 50.0 + bump(rng);
        auto topo = [&](double x) {
            const int i = std::min(static_cast<int>(x / 2.0), cols - 1);
            const double t = x / 2.0 - i;
            return ground[i] * (1 - t) + ground[i + 1] * t;
        };
        Grid g(rows, cols, nV, 2.0, topo, [&](int r, int c) { return slowness[c + r * cols]; });
        {
            SCOPED_TRACE(testing::Message() << "trial " << trial);
            expectSameEdgeLists(g);
        }
        for (int source : {0, g.columnAt(2.0 * cols / 2), g.columnAt(2.0 * cols - 0.01)}) {
            SCOPED_TRACE(testing::Message() << "trial " << trial << " source " << source);
            compareWithReference(g, source, &reused);
        }
    }
}

TEST(ShortestPath, EqualsReferenceSearchWhateverTheRangeOfSlowness)
{
    // The open set sorts distances into buckets sized from the slowness of
    // the model; models with free cells (zero-weight edges, many equal
    // distances), extreme contrasts, or weights near the ends of the double
    // range must settle in exactly the same order as an ordered set.
    struct Model {
        const char* name;
        std::function<double(int, int)> slowness;
    };
    const Model models[] = {
        {"some free cells", [](int r, int c) { return (r + c) % 3 == 0 ? 0.0 : 1.0 / 800.0; }},
        {"every cell free", [](int, int) { return 0.0; }},
        {"one very slow cell", [](int r, int c) { return r == 1 && c == 2 ? 1.0 : 1.0 / 5000.0; }},
        {"contrast 1e12", [](int r, int c) { return (r * 7 + c) % 4 == 0 ? 1e-12 : 1.0; }},
        {"subnormal weights", [](int r, int c) { return 1e-310 * (1 + (r + c) % 2); }},
        {"weights near overflow", [](int r, int c) { return 1e306 * (1 + (r + c) % 3); }},
    };
    for (const Model& m : models) {
        for (int nV : {2, 5}) {
            Grid g(4, 6, nV, 2.0, [](double x) { return 10.0 + 0.3 * std::sin(x); }, m.slowness);
            for (int source : {0, g.columnAt(7.0)}) {
                SCOPED_TRACE(testing::Message() << m.name << ", nV " << nV << ", source " << source);
                compareWithReference(g, source);
            }
        }
    }
}

TEST(ShortestPath, EqualsReferenceSearchFromFineToCoarseBuckets)
{
    // The width of the open set's buckets follows the slowest cell: one cell
    // `contrast` times slower than the rest turns buckets of a small fraction
    // of a step into buckets holding many steps, where nodes are improved
    // again and again inside one future bucket and inside the bucket being
    // settled. Reaching the slow cell half-way makes the ring of buckets grow
    // while entries wait in it. The uniform models are full of exact ties.
    // Each search follows one stopped early on the same object.
    struct Model {
        double contrast;
        double base;  // slowness of the ordinary cells
        bool uniform; // otherwise they vary between base and 3 base
    };
    const Model models[] = {
        {1e2, 1.0, false},   {1e3, 1.0, false},    {1e4, 1.0, false},    {1e5, 1.0, false},
        {1e6, 1.0, false},   {1e4, 1.0, true},     {1e5, 1.0, true},     {1e6, 1.0, true},
        {1e4, 1e-300, false}, {1e5, 1e-300, true}, {1e4, 1e300, false},
    };
    const int rows = 6;
    const int cols = 9;
    ShortestPathSearch reused;
    for (const Model& m : models) {
        auto slowness = [&](int r, int c) {
            if (r == 2 && c == 4)
                return m.contrast * m.base;
            return m.uniform ? m.base : m.base * (1.0 + ((r * 37 + c * 11) % 8) / 4.0);
        };
        Grid g(rows, cols, 5, 1.0, [](double x) { return 30.0 + 0.4 * std::cos(0.7 * x); }, slowness);
        for (int source : {0, g.columnAt(4.5), g.columnAt(cols - 0.001)}) {
            SCOPED_TRACE(testing::Message() << "contrast " << m.contrast << ", base " << m.base
                                            << (m.uniform ? ", uniform" : ", varied") << ", source " << source);
            reused.run(g, source, {g.columnAt(1.0), g.columnAt(2.0)});
            compareWithReference(g, source, &reused);
        }
    }
}

TEST(ShortestPath, EqualsReferenceSearchWithWideFronts)
{
    // On a larger grid the front of the search is long, and the bucket of the
    // open set being settled holds many nodes: they are put in order in
    // slices, where random models give close distances and the uniform flat
    // models exact ties between nodes mirrored about the source. Two very
    // slow cells in the bottom corners widen the buckets to many steps.
    constexpr int rows = 14;
    constexpr int cols = 36;
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> velocity(500.0, 2500.0);
    std::vector<double> varied(rows * cols);
    for (double& s : varied)
        s = 1.0 / velocity(rng);
    const std::function<double(int, int)> models[] = {
        [&](int r, int c) { return varied[c + r * cols]; },
        [](int, int) { return 1.0 / 1000.0; },
        [](int r, int c) { return r == rows - 1 && (c == 0 || c == cols - 1) ? 100.0 : 1.0 / 1000.0; },
        [](int r, int c) { return r == rows - 1 && (c == 0 || c == cols - 1) ? 10.0 : 1.0 / 1000.0; },
    };
    ShortestPathSearch reused;
    for (const auto& slowness : models) {
        Grid g(rows, cols, 5, 1.0, [](double) { return 40.0; }, slowness);
        for (int source : {0, g.columnAt(cols / 2.0)}) {
            SCOPED_TRACE(testing::Message() << "model " << (&slowness - models) << ", source " << source);
            compareWithReference(g, source, &reused);
        }
    }
}

TEST(ShortestPath, EqualsReferenceSearchWithVeryLongCellSides)
{
    // The search keeps a small count of unsettled nodes per cell side; a side
    // of hundreds of nodes must not overflow it.
    Grid g(1, 1, 257, 3.0, [](double x) { return 5.0 + 0.2 * x; }, [](int, int) { return 1.0 / 1500.0; });
    compareWithReference(g, 0);
    compareWithReference(g, 128);
}

TEST(ShortestPath, EqualsReferenceSearchForEveryRunLength)
{
    // Targets are relaxed a side at a time, two by two with a last one for
    // an odd side: sides of 1 to 20 nodes (nV and nV - 2), on models that
    // mix ordinary, free, impassable, subnormal and huge slowness in one grid.
    struct Model {
        const char* name;
        std::function<double(int, int)> slowness;
    };
    const Model models[] = {
        {"varied velocities", [](int r, int c) { return 1.0 / (400.0 + 350.0 * ((3 * r + 5 * c) % 7)); }},
        {"free, impassable and slow cells",
         [](int r, int c) { return (r + c) % 4 == 0 ? 0.0 : (r * c) % 5 == 3 ? -1.0 : 1.0 / (600.0 + 100.0 * c); }},
        {"subnormal and huge", [](int r, int c) { return (r + 2 * c) % 3 == 0 ? 4e-320 : (r + c) % 3 == 1 ? 1e300 : 1e-3; }},
    };
    for (int nV : {3, 6, 7, 8, 9, 10, 11, 18, 19, 20}) {
        for (const Model& m : models) {
            Grid g(3, 4, nV, 2.0, [](double x) { return 8.0 - 0.4 * x + 0.5 * std::cos(x); }, m.slowness);
            for (int source : {0, g.columnAt(4.0), g.nodeCount() / 2}) {
                SCOPED_TRACE(testing::Message() << m.name << ", nV " << nV << ", source " << source);
                compareWithReference(g, source);
            }
        }
    }
}

TEST(ShortestPath, StoppingAtTheTargetsKeepsTheirPathsAndDistances)
{
    std::mt19937 rng(35);
    std::uniform_real_distribution<double> velocity(300.0, 3000.0);
    Grid g(6, 10, 4, 1.5, [](double x) { return 20.0 - 0.1 * x; }, [&](int, int) { return 1.0 / velocity(rng); });
    ShortestPathSearch full;
    full.run(g, 4);
    const std::vector<std::vector<int>> targetSets = {
        {0, 4, 9, 27},               // surface nodes around the source
        {g.nodeCount() - 1},         // the far bottom corner: everything before it
        {4},                         // the source alone
        {-3, 12, INT_MAX, 12},       // indices outside the grid are ignored, repeats too
    };
    ShortestPathSearch partial;
    for (const std::vector<int>& targets : targetSets) {
        partial.run(g, 4, targets);
        for (int t : targets) {
            if (t < 0 || t >= g.nodeCount())
                continue;
            SCOPED_TRACE(testing::Message() << "target " << t);
            EXPECT_EQ(partial.distance(t), full.distance(t));
            const std::vector<int> path = DijkstraExtractPath(t, partial.previous());
            EXPECT_EQ(path, DijkstraExtractPath(t, full.previous()));
            for (int node : path)
                EXPECT_EQ(partial.incomingCell(node), full.incomingCell(node));
        }
    }
    // Nothing left queued by a stopped search reaches the next one.
    partial.run(g, 4);
    EXPECT_EQ(partial.distances(), full.distances());
    EXPECT_EQ(partial.previous(), full.previous());
    EXPECT_EQ(partial.incomingCells(), full.incomingCells());
}

TEST(ShortestPath, SourcesAndTargetsInsideVerticalSidesOnGridsOfEveryShape)
{
    // Nodes inside the vertical cell sides as sources and as targets, one
    // search going from shape to shape and back (one row or column, two
    // nodes per side with none inside, long sides).
    struct Shape {
        int rows, cols, nV;
    };
    const Shape shapes[] = {{1, 1, 4}, {3, 4, 6}, {2, 5, 6}, {1, 4, 6}, {2, 1, 5}, {1, 3, 3},
                            {3, 2, 3}, {4, 2, 2}, {3, 4, 6}, {5, 3, 7}};
    std::mt19937 rng(3517);
    std::uniform_real_distribution<double> velocity(300.0, 3000.0);
    ShortestPathSearch reused;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.rows << "x" << shape.cols << " nV " << shape.nV);
        Grid g(shape.rows, shape.cols, shape.nV, 1.0, [](double x) { return 12.0 + 0.3 * std::sin(1.7 * x); },
               [&](int, int) { return 1.0 / velocity(rng); });
        const int line = (shape.nV - 1) * shape.cols + 1;  // nodes on one grid line
        const int band = (g.nodeCount() - line) / shape.rows;
        // The first node below the surface line, the last one above the
        // bottom line, and one inside the middle band.
        const std::vector<int> inside = {line, shape.rows * band - 1, (shape.rows / 2) * band + line + band / 3};
        for (int source : inside) {
            SCOPED_TRACE(testing::Message() << "source " << source);
            compareWithReference(g, source, &reused);
            const Reference ref = referenceSearch(reference::cellGraph(g), source);
            reused.run(g, source, inside);
            for (int t : inside) {
                EXPECT_EQ(reused.distance(t), ref.dist[t]) << "target " << t;
                EXPECT_EQ(reused.pathTo(t), DijkstraExtractPath(t, ref.prev)) << "target " << t;
            }
        }
    }
}

TEST(ShortestPath, TieRulesOnAHomogeneousFlatGrid)
{
    // A flat homogeneous model is full of equally short paths.
    Grid g(4, 8, 4, 1.0, [](double) { return 0.0; }, [](int, int) { return 1.0; });
    expectSameEdgeLists(g);
    for (int source : {0, 5, 12, 24})
        compareWithReference(g, source);

    // One cell, corners 0 1 on top and 2 3 below: node 1 is reached down and
    // across (0-2-1) or across and up (0-3-1) at the same cost 1 + sqrt 2; node
    // 2 is settled first, so its route stays.
    Grid h(1, 1, 2, 1.0, [](double) { return 0.0; }, [](int, int) { return 1.0; });
    std::vector<int> prev;
    std::vector<DijkstraEdge> in;
    std::vector<double> dist;
    DijkstraComputePaths(0, h, prev, in, &dist);
    EXPECT_EQ(dist[0], 0.0);
    EXPECT_EQ(dist[2], 1.0);
    EXPECT_EQ(dist[1], 1.0 + std::sqrt(2.0)); // surface nodes are not joined
    EXPECT_EQ(prev[1], 2);
    EXPECT_EQ(DijkstraExtractPath(1, prev), (std::vector<int>{0, 2, 1}));
}

TEST(ShortestPath, UnreachedNodesAndBadIndices)
{
    // Three cells in a row; the middle one cannot be crossed, so the nodes of
    // the right cell (2, 3, 6, 7) stay out of reach from the left.
    for (double barrier : {std::numeric_limits<double>::infinity(), -1.0, std::nan("")}) {
        SCOPED_TRACE(testing::Message() << "middle slowness " << barrier);
        Grid g(1, 3, 2, 1.0, [](double) { return 0.0; }, [&](int, int c) { return c == 1 ? barrier : 1.0; });
        std::vector<int> prev;
        std::vector<DijkstraEdge> in;
        std::vector<double> dist;
        DijkstraComputePaths(0, g, prev, in, &dist);
        for (int node : {2, 3, 6, 7}) {
            EXPECT_TRUE(std::isinf(dist[node])) << node;
            EXPECT_EQ(prev[node], -1);
            EXPECT_EQ(in[node].target, INT_MAX);
            EXPECT_EQ(in[node].cell, -1);
        }
        EXPECT_EQ(dist[5], std::sqrt(2.0));
        EXPECT_EQ(DijkstraExtractPath(3, prev), (std::vector<int>{3}));
        EXPECT_EQ(DijkstraExtractPath(0, prev), (std::vector<int>{0}));
        EXPECT_EQ(DijkstraExtractPath(5, prev), (std::vector<int>{0, 5}));
        EXPECT_TRUE(DijkstraExtractPath(-1, prev).empty());
        EXPECT_TRUE(DijkstraExtractPath(INT_MAX, prev).empty());

        // A source outside the graph reaches nothing, and nothing is indexed.
        DijkstraComputePaths(INT_MAX, g, prev, in, &dist);
        EXPECT_EQ(prev, std::vector<int>(g.nodes.size(), -1));
        for (double d : dist)
            EXPECT_TRUE(std::isinf(d));
    }
}

} // namespace
