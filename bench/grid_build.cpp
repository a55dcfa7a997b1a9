// Builds the tomography grid and its node graph (200 x 50 cells, 4 nodes per
// cell side unless told otherwise) and reports the memory the graph takes per
// edge; then the same size of grid as the grid action and the project load
// build it (the grid workflow of the core, with the topography of a survey).

#include "grid.h"
#include "grid_setup.h"
#include "tomodocument.h"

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

// 200 geophones 1 m apart on the sloped ground and a shot every 10 m: the
// line measures 201 m, so 1 m cells 50 m deep give 201 x 50 cells.
void placeSurvey(TomoDocument& doc)
{
    std::vector<Point2D> spread;
    for (int i = 0; i < 200; ++i)
        spread.push_back({double(i), slopedGround(i)});
    doc.goephonesStringSet = {spread};
    for (int i = 0; i < 200; i += 10) {
        TravelTime tt;
        tt.indexStesa = 0;
        tt.shotPos2d = {i + 0.5, slopedGround(i + 0.5)};
        tt.ttMisurati.assign(spread.size(), 0.0);
        tt.ttCalcolati.assign(spread.size(), 0.0);
        doc.ttArray.push_back(tt);
    }
}

void BM_GridOnGeometry(benchmark::State& state)
{
    TomoDocument doc;
    placeSurvey(doc);
    const GridChoice choice{1.0, 50.0, static_cast<int>(state.range(0))};
    for (auto _ : state) {
        if (!buildGridOnGeometry(doc, choice))
            state.SkipWithError("no grid");
        benchmark::DoNotOptimize(doc.g);
    }
    state.counters["cells"] = doc.g ? doc.g->cellCount() : 0;
}

void BM_StoredGridRebuild(benchmark::State& state)
{
    TomoDocument doc;
    placeSurvey(doc);
    buildGridOnGeometry(doc, {1.0, 50.0, static_cast<int>(state.range(0))});
    TomographyModelBackup stored;
    stored.righe = doc.g->righe;
    stored.col = doc.g->col;
    stored.nV = doc.g->nV;
    stored.aLato = doc.g->aLato;
    stored.slowness = doc.g->getSlowness();
    stored.coef_attenuation = doc.g->getAttenuationCoefficients();
    stored.to_be_draw = doc.g->getDrawMask();
    for (auto _ : state) {
        doc.clearGrid();
        if (rebuildStoredGrid(doc, stored).result != StoredGridResult::Rebuilt)
            state.SkipWithError("not rebuilt");
        benchmark::DoNotOptimize(doc.g);
    }
}

} // namespace

BENCHMARK(BM_GridOnGeometry)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoredGridRebuild)->Arg(4)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_GridBuild)
    ->Args({200, 50, 4})
    ->Args({200, 50, 5})
    ->Args({200, 50, 3})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
