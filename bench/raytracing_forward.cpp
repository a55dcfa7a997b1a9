// Forward pass and inversion timings on a survey of 48 shots x 48 receivers
// over about 10^4 cells with 5 nodes per cell side:
//  - the search itself, indexed heap against an ordered set (same results);
//  - one forward pass (every shot traced) with 1 and with N worker threads;
//  - a full inversion of 10 iterations.
// Prints a table; run it on an otherwise idle machine.

#include "../tests/core/synthetic_survey.h"
#include "../tests/core/reference_search.h"
#include "bench_timing.h"
#include "shortest_path.h"

#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <limits>
#include <thread>

namespace {

using benchtiming::Clock;
using benchtiming::seconds;
using benchtiming::threadCpuSeconds;

double peakRssMB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

synthetic::SurveyLayout benchLayout()
{
    synthetic::SurveyLayout l = synthetic::slopedTwoLayerLayout();
    l.geophones = 48;
    l.spacing = 4.0;                  // 188 m of line
    l.shots = synthetic::evenShots(l, 48);
    l.cellSide = 1.0;
    l.rows = 53;                      // 190 x 53 = 10070 cells
    l.nodesPerSide = 5;
    return l;
}

} // namespace

int main()
{
    const synthetic::SurveyLayout l = benchLayout();
    auto doc = synthetic::makeDocument(l);
    const auto t0 = Clock::now();
    synthetic::installGrid(*doc, l, [&](int r) { return synthetic::twoLayerSlowness(r, l.cellSide); });
    const auto t1 = Clock::now();
    const Grid& g = *doc->g;
    std::printf("grid: %d x %d cells, %d nodes per side, %d nodes, %zu edges, built in %.3f s; peak RSS %.0f MB\n",
                g.righe, g.col, g.nV, g.nodeCount(), g.edgeCount(), seconds(t0, t1), peakRssMB());

    // The search alone: indexed heap against ordered set, 8 sources.
    {
        std::vector<int> p1, p2;
        std::vector<DijkstraEdge> e1, e2;
        std::vector<double> d1, d2;
        const reference::Graph graph = reference::cellGraph(g);
        double heapTime = 0.0, setTime = 0.0;
        bool same = true;
        for (int k = 0; k < 8; ++k) {
            const int source = g.columnAt(doc->xOffset + doc->ttArray[k * 6].shotPos2d.x);
            const double a = threadCpuSeconds();
            DijkstraComputePaths(source, g, p1, e1, &d1);
            const double b = threadCpuSeconds();
            reference::orderedSetSearch(source, graph, p2, e2, d2);
            const double c = threadCpuSeconds();
            heapTime += b - a;
            setTime += c - b;
            same = same && p1 == p2 && d1 == d2;
        }
        std::printf("one search (CPU time): indexed heap %.1f ms, ordered set %.1f ms (x%.2f), identical results: %s\n",
                    heapTime / 8 * 1000.0, setTime / 8 * 1000.0, setTime / heapTime, same ? "yes" : "NO");
    }

    // Forward pass: every shot traced, computed times collected.
    const int hw = raytracing::hardwareWorkerCount();
    std::vector<int> counts = {1, 2, 4};
    if (hw > 4)
        counts.push_back(hw);
    std::printf("\nforward pass, %zu shots x %d receivers\n", doc->ttArray.size(), l.geophones);
    std::printf("%-8s %-10s %-10s %-14s\n", "workers", "time s", "speed-up", "peak RSS MB");
    double single = 0.0;
    std::vector<std::vector<double>> reference;
    for (int n : counts) {
        std::vector<std::vector<double>> times;
        const double t = benchtiming::timedForwardPass(*doc, n, times);
        if (n == 1) {
            single = t;
            reference = times;
        }
        std::printf("%-8d %-10.3f %-10.2f %-14.0f%s\n", n, t, single / t, peakRssMB(),
                    times == reference ? "" : "  (times differ!)");
    }

    // Full inversion from the default model: 10 iterations, 5 solver passes,
    // uniform smoothing over 4 cells, as many workers as the hardware offers.
    synthetic::pickFromCurrentGrid(*doc, hw);
    synthetic::installDefaultGrid(*doc, l);
    std::printf("\ninversion, %d workers, 5 solver passes, uniform smoothing 4\n", hw);
    std::printf("%-10s %-10s %-14s\n", "iteration", "time s", "RMS misfit ms");
    std::printf("%-10d %-10s %-14.3f\n", 0, "", 1000.0 * synthetic::rmsMisfit(*doc, synthetic::forwardTimes(*doc, hw)));
    double total = 0.0;
    for (int it = 1; it <= 10; ++it) {
        const auto a = Clock::now();
        doc->runTomography(5, 4, true, true, 0, false, 0.8);
        const double t = seconds(a, Clock::now());
        total += t;
        std::printf("%-10d %-10.3f %-14.3f\n", it, t,
                    1000.0 * synthetic::rmsMisfit(*doc, synthetic::forwardTimes(*doc, hw)));
    }
    std::printf("10 iterations: %.2f s; peak RSS %.0f MB\n", total, peakRssMB());
    return 0;
}
