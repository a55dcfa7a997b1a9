// Tracing the first-arrival rays of every shot on the current grid.

#include "grid.h"
#include "logger.h"
#include "raytracing.h"
#include "tomodocument.h"

#include <iostream>

// Traces the rays of the document's shots through its grid. computeOnlyRay resets the per-cell
// counters and calls traceRaysOnCurrentGrid, which passes the hardware worker count to
// traceAllShots; there the workers' paths are gathered into one list. Both document methods stop
// early when isGridInitialized finds no grid, and that check logs the caller's name.
bool TomoDocument::isGridInitialized(const char* caller) const
{
    if (g)
        return true;
    if (logger)
        logger->log(std::string(caller ? caller : "Unknown") + " called but grid (g) is not initialized.", 1);
    return false;
}

namespace raytracing {

bool traceAllShots(TomoDocument& doc, int workers, std::vector<std::vector<int>>& paths,
                   std::vector<std::vector<double>>* times)
{
    // Swapping with a temporary also frees the old paths' memory, which clear() would keep; a
    // refused run thus leaves the list empty.
    std::vector<std::vector<int>>().swap(paths);
    if (times)
        times->assign(doc.ttArray.size(), {});
    std::string problem;
    if (!checkShotsOnGrid(doc, &problem)) {
        if (doc.logger)
            doc.logger->log("Ray tracing refused: " + problem, 1);
        return false;
    }
    ShotBatches batches(doc, workers, ShotBatches::Work::TimesOnly, times, false);
    batches.runAll([](int, int) {},
                   [&](int shot, DijkstraComputePathsThread& worker) {
                       paths.reserve(paths.size() + worker.paths.size());
                       for (const std::vector<int>& p : worker.paths)
                           paths.push_back(p);
                       batches.discard(shot);
                   });
    for (const std::string& e : batches.errors())
        if (doc.logger)
            doc.logger->log("Ray tracing failed for " + e, 1);
    // Paths gathered from other shots stay in the list when one fails, so false can come with
    // partial paths.
    return batches.errors().empty();
}

} // namespace raytracing

void TomoDocument::traceRaysOnCurrentGrid(std::vector<std::vector<int>>& paths,
                                          std::vector<std::vector<double>>* times)
{
    if (!isGridInitialized("TomoDocument::traceRaysOnCurrentGrid"))
        return;
    try {
        raytracing::traceAllShots(*this, raytracing::hardwareWorkerCount(), paths, times);
    } catch (const std::exception& e) {
        // Workers have been waited for and deleted by the time the error gets here.
        if (logger)
            logger->log(std::string("TomoDocument::traceRaysOnCurrentGrid failed: ") + e.what(), 1);
        paths.clear();
    }
}

void TomoDocument::computeOnlyRay()
{
    if (!isGridInitialized("TomoDocument::computeOnlyRay"))
        return;
    const std::size_t n = g->cells.size();
    coorcount.assign(n, 0.0);
    rayHitCount.assign(n, 0);
    // Unlike the two counters above, resize keeps the values already there and gives 0.0 just to
    // added cells.
    coorattcount.resize(n, 0.0);
    traceRaysOnCurrentGrid(rays, nullptr);
}
