// Builds the tomography grid and its node graph (200 x 50 cells, 4 nodes per
// cell side unless told otherwise) and reports the memory the graph takes per edge.

#include "grid.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

double slopedGround(double x)
{
    return 100.0 - 0.05 * x + 0.5 * std::sin(x / 7.0);
}

std::size_t graphBytes(const Grid& g)
{
    std::size_t bytes = g.nodes.capacity() * sizeof(GridNode) + g.cells.capacity() * sizeof(GridCell);
    for (const GridCell& c : g.cells)
        bytes += (c.topNodes.capacity() + c.bottomNodes.capacity() + c.leftNodes.capacity() +
                  c.rightNodes.capacity()) * sizeof(GridNode*);
    return bytes;
}

void BM_GridBuild(benchmark::State& state)
{
    const int cols = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    const int nV = static_cast<int>(state.range(2));
    std::size_t edges = 0;
    std::size_t bytes = 0;
    int nodes = 0;
    for (auto _ : state) {
        Grid g(rows, cols, nV, 1.0, slopedGround, [](int r, int) { return 1.0 / Grid::defaultModelVelocity(r); });
        benchmark::DoNotOptimize(g.nodes.data());
        state.PauseTiming();
        edges = g.edgeCount();
        nodes = g.nodeCount();
        bytes = graphBytes(g);
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
    state.counters["edges"] = static_cast<double>(edges);
    state.counters["MB"] = bytes / 1048576.0;
    state.counters["graph_B_per_edge"] = double(bytes) / double(edges);
}

} // namespace

BENCHMARK(BM_GridBuild)
    ->Args({200, 50, 4})
    ->Args({200, 50, 5})
    ->Args({200, 50, 3})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
