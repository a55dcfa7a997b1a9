/*
 * Finds the least-time rays from each shot to its receivers through the grid, integrates slowness
 * and attenuation along them, and spreads each ray's misfit back over the cells it crosses.
 * ShotBatches makes one worker per shot and runs the workers on a thread pool. Each thread
 * accumulates into full-grid vectors of its own, which are then packed into short per-shot sums
 * that addSums merges into the totals. The merge needs the workers' lists of crossed cells, so it
 * has to come before the shots are discarded. Retired workers can leave their rays in the
 * document's cache, where a later run on an identical grid picks them up.
 */
#include "raytracing.h"

#include "logger.h"
#include "pick_states.h"
#include "shortest_path.h"
#include "tomodocument.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iostream>

DijkstraComputePathsThread::~DijkstraComputePathsThread()
{
    release();
}

// Swapping with an empty temporary gives the memory back, where clear() would keep the capacity.
// The pointers are borrowed, so they are only forgotten here; the document, the accumulators and
// the search buffers belong to others.
void DijkstraComputePathsThread::release()
{
    std::vector<std::vector<int>>().swap(paths);
    std::vector<std::vector<RaySegment>>().swap(segments);
    std::vector<int>().swap(cellsCrossed);
    search = nullptr;
    document = nullptr;
    coorslow = coorcount = coorattenuation = coorattcount = nullptr;
    computedTimes = nullptr;
}

// Entry point for a worker run as a thread of its own; the pool of ShotBatches calls runHere
// directly on its threads instead.
void DijkstraComputePathsThread::run()
{
    runHere();
}

void DijkstraComputePathsThread::runHere()
{
    // Nothing may leave a thread body: the error is kept for the owner.
    try {
        trace();
    } catch (const std::exception& e) {
        const char* what = e.what();
        // An empty message would read as success, since runWorkers takes a non-empty errorMessage
        // as the only sign of failure.
        errorMessage = (what && *what) ? what : "Unknown exception";
    } catch (...) {
        errorMessage = "Unknown exception";
    }
}

// Makes sure of coorattenuation and of the shot's attenuation record, so integratePath may use
// both once this is true. It says nothing of coorattcount, which is tested separately there.
bool DijkstraComputePathsThread::attenuationInUse() const
{
    return document && !timesOnly && coorattenuation && !document->att_array.empty() &&
           shotIndex >= 0 && static_cast<std::size_t>(shotIndex) < document->att_array.size();
}

// Does nothing when the rays are already there, so rays taken from the cache are never searched
// again. A spread index out of range makes at() throw; runWorkers or runHere catches that and
// keeps the message.
void DijkstraComputePathsThread::searchRays(ShortestPathSearch& search)
{
    if (searched || !document || !document->g)
        return;
    const Grid& grid = *document->g;
    const std::vector<Point2D>& spread = document->goephonesStringSet.at(spreadIndex);
    // Only the receivers' rays are kept: the search stops once they are all found.
    std::vector<int> receivers(spread.size());
    // Receiver positions are stored in the document's coordinates and the grid is shifted against
    // them by xOffset, as for the source in makeWorker.
    for (std::size_t j = 0; j < spread.size(); ++j)
        receivers[j] = grid.columnAt(spread[j].x + document->xOffset);
    search.run(grid, sourceNode, receivers);
    paths.resize(spread.size());
    segments.resize(spread.size());
    // Each path is walked once, from the receiver back to the source, for
    // both its nodes and its segments (search.pathTo gives the same nodes).
    const std::size_t nodeCount = static_cast<std::size_t>(grid.nodeCount());
    std::vector<int> nodesBack;
    std::vector<RaySegment> piecesBack;
    for (std::size_t j = 0; j < spread.size(); ++j) {
        nodesBack.clear();
        piecesBack.clear();
        const int target = receivers[j];
        if (target >= 0 && static_cast<std::size_t>(target) < nodeCount)
            // A predecessor chain visits each node once: never longer than the node count.
            for (int v = target; v != -1 && nodesBack.size() <= nodeCount; v = search.previous(v)) {
                nodesBack.push_back(v);
                // The node where the chain ends has no incoming cell and adds no piece, so a path
                // of four nodes gives three segments. The test also keeps edgeLength from being
                // asked about node -1.
                const int cell = search.incomingCell(v);
                if (cell >= 0)
                    piecesBack.push_back({cell, grid.edgeLength(search.previous(v), v)});
            }
        // The walk ran from receiver to source; the reverse iterators store nodes and segments in
        // the order from source to receiver.
        paths[j].assign(nodesBack.rbegin(), nodesBack.rend());
        segments[j].assign(piecesBack.rbegin(), piecesBack.rend());
    }
    // Set only after every path is stored: a search that throws leaves the worker marked as not
    // searched.
    searched = true;
    listCrossedCells();
}

// For rays put into the worker from outside. Paths and segments must be in place before the call,
// because the list of crossed cells is built from the segments and trace will then skip the
// search.
void DijkstraComputePathsThread::markSearched()
{
    searched = true;
    listCrossedCells();
}

// Marks the cells in a flag array and reads it back in index order, so the list is ascending and
// free of duplicates: segments in cells 7, 3, 7 give {3, 7}. Both properties matter: the per-shot
// sums are stored by position in this list, and addSums searches it with lower_bound.
void DijkstraComputePathsThread::listCrossedCells()
{
    cellsCrossed.clear();
    if (!document || !document->g)
        return;
    std::vector<char> crossed(document->g->cells.size(), 0);
    for (const std::vector<RaySegment>& pieces : segments)
        for (const RaySegment& piece : pieces)
            if (piece.cell >= 0 && static_cast<std::size_t>(piece.cell) < crossed.size())
                crossed[piece.cell] = 1;
    for (std::size_t i = 0; i < crossed.size(); ++i)
        if (crossed[i])
            cellsCrossed.push_back(static_cast<int>(i));
}

void DijkstraComputePathsThread::trace()
{
    // A failed search is passed on as the worker's error and not tried again. Returning here keeps
    // the shot from adding anything to the accumulators.
    if (!searchError.empty()) {
        errorMessage = searchError;
        return;
    }
    errorMessage.clear();
    if (!document || !document->g)
        return;
    const Grid& grid = *document->g;
    if (!searched) {
        // Buffers lent by the owner are used when there are some; otherwise the search gets its
        // own, which live for this one call.
        if (search) {
            searchRays(*search);
        } else {
            ShortestPathSearch own;
            searchRays(own);
        }
    }

    if (attenuationInUse() && document->att_array[shotIndex].refReceiver < 0)
        std::cout << "ref_id out of range" << std::endl;

    if (!timesOnly)
        for (std::size_t j = 0; j < paths.size(); ++j)
            integratePath(static_cast<int>(j));

    // Filled for timesOnly workers too, which skip integratePath and so leave the document's times
    // alone. There is one entry per receiver, and a receiver without segments gets 0.
    if (computedTimes) {
        computedTimes->assign(paths.size(), 0.0);
        for (std::size_t j = 0; j < segments.size() && j < paths.size(); ++j) {
            double t = 0.0;
            for (const RaySegment& piece : segments[j])
                if (piece.cell < grid.cellCount())
                    t += grid.cells[piece.cell].slowness * piece.length;
            (*computedTimes)[j] = t;
        }
    }
}

// Walks the ray twice: first to sum time, attenuation and length, then to hand the misfit back to
// the cells. Each cell gets the misfit per metre of ray times its own length L, and L itself in
// the count, so sum divided by count is a length-weighted mean correction. With T = 0.050, tObs =
// 0.044 and Ltot = 60, rt is 0.0001, and a cell crossed over 5 receives 0.0005 and a count of 5. A
// positive value means the model is too slow there.
void DijkstraComputePathsThread::integratePath(int j)
{
    if (!document || !document->g || j < 0 || static_cast<std::size_t>(j) >= segments.size() ||
        shotIndex < 0 || static_cast<std::size_t>(shotIndex) >= document->ttArray.size())
        return;
    const Grid& grid = *document->g;
    TravelTime& tt = document->ttArray[shotIndex];
    signal_decay* record = static_cast<std::size_t>(shotIndex) < document->att_array.size()
                               ? &document->att_array[shotIndex]
                               : nullptr;
    // An index beyond the measured list yields pickstate::Rejected, which isMeasured refuses
    // below, so such a receiver has no time residual.
    const double tObs = tt.getMisurato(static_cast<std::uint32_t>(j));

    const bool attenuation = attenuationInUse();
    double aObs = 0.0;
    int ref = 0;
    if (attenuation) {
        // A receiver out of the amplitude analysis carries no attenuation residual.
        aObs = record->usesAttenuation(static_cast<std::size_t>(j)) ? record->attenuation[j] : 0.0;
        ref = record->refReceiver;
    }

    // The crossed cells of the path with the length of each segment.
    const std::vector<RaySegment>& pieces = segments[j];
    auto forEachSegment = [&](auto&& f) {
        for (const RaySegment& piece : pieces)
            if (piece.cell < grid.cellCount())
                f(piece.cell, piece.length);
    };

    double T = 0.0;
    double A = 0.0;
    double Ltot = 0.0;
    forEachSegment([&](int cell, double L) {
        const GridCell& c = grid.cells[cell];
        T += c.slowness * L;
        A += c.coef_attenuation * L;
        Ltot += L;
        if (std::isinf(c.coef_attenuation))
            std::cout << c.coef_attenuation << " " << L << std::endl;
        if (std::isinf(A))
            std::cout << A << " " << L << std::endl;
    });

    if (!timesOnly) {
        if (static_cast<std::size_t>(j) < tt.ttCalcolati.size())
            tt.ttCalcolati[j] = T;
        // The stored value is A times the ray length, and ra below compares in the same terms:
        // with A = 0.3, Ltot = 10 and aObs = 2, the stored value is 3 and ra is (0.3 - 0.2) / 10 =
        // 0.01, which equals (3 - 2) / 100.
        if (document->has_attenuation && record &&
            static_cast<std::size_t>(j) < record->computed_attenuation.size())
            record->computed_attenuation[j] = A * Ltot;
    }

    // Zero stands for no usable residual: no pick, or a ray without length, as when source and
    // receiver share a node, which would otherwise divide by zero. An exact fit gives zero as
    // well, and in each case neither the sum nor the count is touched.
    const double rt = (pickstate::isMeasured(tObs) && Ltot > 0.0) ? (T - tObs) / Ltot : 0.0;
    const double ra = (aObs > 0.0 && Ltot > 0.0) ? (A - aObs / Ltot) / Ltot : 0.0;
    if (std::isinf(ra))
        std::cout << "is_inf " << ra << std::endl;

    if (rt != 0.0 && coorslow && coorcount) {
        std::vector<double>& slow = *coorslow;
        std::vector<double>& count = *coorcount;
        forEachSegment([&](int cell, double L) {
            if (static_cast<std::size_t>(cell) < slow.size() && static_cast<std::size_t>(cell) < count.size()) {
                slow[cell] += rt * L;
                count[cell] += L;
            }
        });
    }
    // The reference receiver adds no attenuation residual. The flag `attenuation` already
    // guarantees that coorattenuation is set, so only the count vector is tested here.
    if (j != ref && ra != 0.0 && attenuation && coorattcount) {
        std::vector<double>& att = *coorattenuation;
        std::vector<double>& count = *coorattcount;
        forEachSegment([&](int cell, double L) {
            if (static_cast<std::size_t>(cell) < att.size() && static_cast<std::size_t>(cell) < count.size()) {
                att[cell] += ra * L;
                count[cell] += L;
            }
        });
    }
}

namespace raytracing {

int hardwareWorkerCount()
{
    return usableCpuCount();
}

// Stops at the first problem and describes it in `error`, which may be null. It covers what
// makeWorker takes for granted: a grid that exists, shots that lie on it and spread indices that
// can be used. The slowness test is written as a negated comparison so that NaN fails it too,
// while a slowness of 0 passes.
bool checkShotsOnGrid(const TomoDocument& doc, std::string* error)
{
    auto fail = [&](const std::string& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!doc.g || !doc.g->isValid())
        return fail("the tomography grid has no cells");
    const Grid& g = *doc.g;
    // A negative slowness would give negative edge weights, on which the search never ends.
    for (std::size_t i = 0; i < g.cells.size(); ++i)
        if (!(g.cells[i].slowness >= 0.0) || !std::isfinite(g.cells[i].slowness))
            return fail("cell " + std::to_string(i) + " of the tomography grid has an invalid slowness");
    for (std::size_t k = 0; k < doc.ttArray.size(); ++k) {
        const TravelTime& tt = doc.ttArray[k];
        const double x = tt.shotPos2d.x + doc.xOffset;
        if (!g.containsSurfacePosition(x))
            return fail("shot " + std::to_string(k) + " at x = " + std::to_string(tt.shotPos2d.x) +
                        " lies outside the tomography grid");
        if (tt.indexStesa < 0 || static_cast<std::size_t>(tt.indexStesa) >= doc.goephonesStringSet.size())
            return fail("shot " + std::to_string(k) + " refers to geophone spread " +
                        std::to_string(tt.indexStesa) + ", which does not exist");
        const std::vector<Point2D>& spread = doc.goephonesStringSet[tt.indexStesa];
        for (std::size_t j = 0; j < spread.size(); ++j)
            if (!g.containsSurfacePosition(spread[j].x + doc.xOffset))
                return fail("geophone " + std::to_string(j) + " of spread " + std::to_string(tt.indexStesa) +
                            " at x = " + std::to_string(spread[j].x) + " lies outside the tomography grid");
    }
    return true;
}

// When `times` is given it needs one entry per shot and must not be resized while workers exist,
// since makeWorker hands out pointers to its elements. The pool has at least one thread: 8 threads
// asked for 3 shots give 3, and no shots give 1. Accumulators are made for StoreAndSum only, and
// runWorkers takes their absence as the sign that nothing is to be summed.
ShotBatches::ShotBatches(TomoDocument& doc, int threadCount, Work work, std::vector<std::vector<double>>* times,
                         bool logEachShot)
    : doc(doc), workerCount(threadCount > 0 ? threadCount : 1), work(work), times(times),
      logEachShot(logEachShot), cellCount(doc.g ? doc.g->cells.size() : 0)
{
    workers.assign(doc.ttArray.size(), nullptr);
    // No more threads than shots: the others would find nothing to do.
    pool = std::make_unique<WorkerPool>(std::max(1, std::min(workerCount, static_cast<int>(workers.size()))));
    searches.resize(static_cast<std::size_t>(pool->size()));
    if (work == Work::StoreAndSum) {
        threadSlots.resize(static_cast<std::size_t>(pool->size()));
        for (Slot& slot : threadSlots)
            for (std::vector<double>& v : slot.v)
                v.assign(cellCount, 0.0);
        shotSums.resize(workers.size());
    }
}

ShotBatches::~ShotBatches()
{
    // Goes through retire, which may still move rays into the cache and reads the document's
    // spreads and grid, so the document must outlive this object.
    clear();
}

void ShotBatches::clear()
{
    for (std::size_t k = 0; k < workers.size(); ++k)
        retire(static_cast<int>(k));
}

void ShotBatches::discard(int shot)
{
    retire(shot);
}

// Copies the layout, node positions and slownesses instead of pointing at the grid, so that a grid
// changed in place later is noticed by matches.
RayCache::RayCache(const Grid& grid)
    : rows(grid.righe), columns(grid.col), nodesPerSide(grid.nV), cellSide(grid.aLato),
      slowness(grid.getSlowness())
{
    nodeX.reserve(grid.nodes.size());
    nodeZ.reserve(grid.nodes.size());
    for (const GridNode& n : grid.nodes) {
        nodeX.push_back(n.x);
        nodeZ.push_back(n.z);
    }
}

// Compares exactly, without a tolerance, because even a small change of slowness can send a ray
// another way. The sizes are compared first, which keeps the loops within both sets of vectors.
bool RayCache::matches(const Grid& grid) const
{
    if (grid.righe != rows || grid.col != columns || grid.nV != nodesPerSide || grid.aLato != cellSide ||
        grid.cells.size() != slowness.size() || grid.nodes.size() != nodeX.size())
        return false;
    for (std::size_t i = 0; i < slowness.size(); ++i)
        if (!(grid.cells[i].slowness == slowness[i]))
            return false;
    for (std::size_t i = 0; i < nodeX.size(); ++i)
        if (!(grid.nodes[i].x == nodeX[i] && grid.nodes[i].z == nodeZ[i]))
            return false;
    return true;
}

namespace {

// Must map receivers to nodes just as searchRays does, since the result decides whether cached
// rays still fit the shot. A bad spread index gives an empty list.
std::vector<int> receiverNodes(const TomoDocument& doc, const DijkstraComputePathsThread& w)
{
    std::vector<int> nodes;
    if (w.spreadIndex < 0 || static_cast<std::size_t>(w.spreadIndex) >= doc.goephonesStringSet.size())
        return nodes;
    for (const Point2D& p : doc.goephonesStringSet[w.spreadIndex])
        nodes.push_back(doc.g->columnAt(p.x + doc.xOffset));
    return nodes;
}

} // namespace

// Has to run before createWorkers, which looks for rays in reusedRays, and while the grid still
// holds the slownesses the rays are traced on, since the new cache copies them here.
void ShotBatches::prepareFirstWave()
{
    // The old cache is moved out of the document whether it matches or not, so rays of another
    // model are dropped, and it is taken before the new cache replaces it below.
    if (reuseRays) {
        // Rays of the same shot on the same model: the search would find them again.
        std::shared_ptr<RayCache> cache = std::move(doc.rayCache);
        if (cache && doc.g && cache->matches(*doc.g))
            reusedRays = std::move(cache);
    }
    if (keepRays && doc.g) {
        // The rays themselves move in as their workers retire.
        keptRays = std::make_shared<RayCache>(*doc.g);
        keptRays->shots.resize(workers.size());
        doc.rayCache = keptRays;
    }
}

void ShotBatches::createWorkers(int first, int end)
{
    for (int k = first; k < end; ++k) {
        const std::string line = " --- Creating and running thread " + std::to_string(k);
        std::cout << line << std::endl;
        if (logEachShot && doc.logger)
            doc.logger->log(line, 0);
        workers[k] = makeWorker(k);
        if (!reusedRays || static_cast<std::size_t>(k) >= reusedRays->shots.size())
            continue;
        RayCache::Shot& kept = reusedRays->shots[k];
        DijkstraComputePathsThread& w = *workers[k];
        // Empty paths mean that the shot was never stored or that its rays were already moved out.
        // A shot or receiver that has moved to another node gets a new search; the other shots
        // still reuse theirs.
        if (kept.paths.empty() || kept.sourceNode != w.sourceNode || kept.receiverNodes != receiverNodes(doc, w))
            continue;
        w.paths = std::move(kept.paths);
        w.segments = std::move(kept.segments);
        w.markSearched();
    }
}

// Safe to repeat: `w` refers to the slot itself, which becomes null at the end, and an empty slot
// is skipped. The wait comes before the rays are moved so that a worker still running does not
// lose them. Rays of a failed search are not cached. Afterwards addSums passes over the shot.
void ShotBatches::retire(int shot)
{
    DijkstraComputePathsThread*& w = workers.at(shot);
    if (!w)
        return;
    w->wait();
    if (keptRays && w->searchError.empty() && static_cast<std::size_t>(shot) < keptRays->shots.size()) {
        RayCache::Shot& kept = keptRays->shots[shot];
        kept.sourceNode = w->sourceNode;
        kept.receiverNodes = receiverNodes(doc, *w);
        kept.paths = std::move(w->paths);
        kept.segments = std::move(w->segments);
    }
    w->release();
    delete w;
    w = nullptr;
}

// The caller owns the worker; createWorkers puts it in its slot and retire deletes it. Grid,
// source position and spread index are used unchecked, so checkShotsOnGrid should have passed
// before.
DijkstraComputePathsThread* ShotBatches::makeWorker(int shot)
{
    const TravelTime& tt = doc.ttArray[shot];
    auto* w = new DijkstraComputePathsThread();
    w->shotIndex = shot;
    w->document = &doc;
    w->spreadIndex = tt.indexStesa;
    w->sourceNode = doc.g->columnAt(doc.xOffset + tt.shotPos2d.x);
    w->timesOnly = work == Work::TimesOnly;
    w->computedTimes = times ? &(*times)[shot] : nullptr;
    return w;
}

// Threads draw shot numbers from a shared counter, so each shot is run by one thread, and the
// thread number picks the accumulators and search buffers nobody else touches meanwhile. With
// `search` false no room is made for the sums, so the shots must have had a run with `search` true
// before.
void ShotBatches::runWorkers(int first, int end, bool search)
{
    std::atomic<int> next{first};
    pool->run([&](int thread) {
        Slot* slot = threadSlots.empty() ? nullptr : &threadSlots[static_cast<std::size_t>(thread)];
        for (int k = next++; k < end; k = next++) {
            DijkstraComputePathsThread* w = workers[k];
            if (!w)
                continue;
            if (search) {
                // Each thread keeps its search buffers from batch to batch.
                try {
                    std::unique_ptr<ShortestPathSearch>& buffers = searches[static_cast<std::size_t>(thread)];
                    if (!buffers)
                        buffers = std::make_unique<ShortestPathSearch>();
                    // Returns at once for a shot with cached rays; what follows still makes room
                    // for its sums. An error is kept in searchError, which trace passes on when
                    // runHere is called below.
                    w->searchRays(*buffers);
                } catch (const std::exception& e) {
                    const char* what = e.what();
                    w->searchError = (what && *what) ? what : "Unknown exception";
                } catch (...) {
                    w->searchError = "Unknown exception";
                }
                // Room for the shot's sums, now that the cells its rays cross are known.
                if (static_cast<std::size_t>(k) < shotSums.size())
                    for (std::vector<double>& v : shotSums[static_cast<std::size_t>(k)].v)
                        v.assign(w->crossedCells().size(), 0.0);
            }
            if (slot) {
                // The order slowness, count, attenuation, attenuation count is the one addSums
                // uses for its totals; the two must change together.
                w->coorslow = &slot->v[0];
                w->coorcount = &slot->v[1];
                w->coorattenuation = &slot->v[2];
                w->coorattcount = &slot->v[3];
            }
            w->runHere();
            if (!slot)
                continue;
            // The shot's sums out of the thread's accumulators, which are
            // left zero for its next shot.
            const std::vector<int>& cells = w->crossedCells();
            ShotSums& sums = shotSums[static_cast<std::size_t>(k)];
            for (int c = 0; c < 4; ++c) {
                std::vector<double>& from = slot->v[c];
                std::vector<double>& to = sums.v[c];
                for (std::size_t i = 0; i < cells.size() && i < to.size(); ++i) {
                    // Packs the sums by position in the crossed list: for cells {3, 7}, to[0]
                    // takes from[3] and to[1] takes from[7]. Clearing just these cells is enough,
                    // as integratePath adds to no others, and it spares a pass over the whole grid
                    // for every shot. The value is assigned, not added, so a repeated run replaces
                    // the shot's earlier sums.
                    to[i] = from[static_cast<std::size_t>(cells[i])];
                    from[static_cast<std::size_t>(cells[i])] = 0.0;
                }
            }
        }
    });
    // Collected after the pool has finished, by one thread, so the list needs no lock and is in
    // shot order.
    for (int k = first; k < end; ++k)
        if (workers[k] && !workers[k]->errorMessage.empty())
            workerErrors.push_back("shot " + std::to_string(k) + ": " + workers[k]->errorMessage);
}

// Adds to what the four vectors already hold, so the caller sets them to zero when only these
// shots should count. Cells beyond the shortest of the vectors are left out, and shots whose
// workers are retired add nothing.
void ShotBatches::addSums(std::vector<double>& slow, std::vector<double>& count, std::vector<double>& attenuation,
                          std::vector<double>& attenuationCount)
{
    std::vector<double>* totals[4] = {&slow, &count, &attenuation, &attenuationCount};
    std::size_t cells = cellCount;
    for (const std::vector<double>* t : totals)
        cells = std::min(cells, t->size());
    if (shotSums.empty() || cells == 0)
        return;
    // Each thread takes a range of cells and adds into it every shot's sums
    // in shot order: the order of the additions per cell is that of one thread.
    const int shots = static_cast<int>(workers.size());
    // Eight ranges per thread, but no more than there are cells, even out the load when rays crowd
    // into part of the grid. The integer bounds meet without gap or overlap: 10 cells in 4 ranges
    // split at 0, 2, 5, 7, 10. No two threads write the same cell, so no lock is needed.
    const std::size_t ranges = std::min<std::size_t>(cells, static_cast<std::size_t>(pool->size()) * 8);
    std::atomic<std::size_t> next{0};
    pool->run([&](int) {
        for (std::size_t r = next++; r < ranges; r = next++) {
            const int first = static_cast<int>(cells * r / ranges);
            const int end = static_cast<int>(cells * (r + 1) / ranges);
            for (int k = 0; k < shots; ++k) {
                const DijkstraComputePathsThread* w = workers[k];
                if (!w)
                    continue;
                const std::vector<int>& crossed = w->crossedCells();
                // Finds the part of the shot's ascending cell list that falls in the range. For
                // crossed cells {3, 7, 12} and the range from 5 up to 10, `from` points at 7 and
                // `offset` is 1, so just part[1] is added, to cell 7.
                const auto from = std::lower_bound(crossed.begin(), crossed.end(), first);
                const auto to = std::lower_bound(from, crossed.end(), end);
                const std::size_t offset = static_cast<std::size_t>(from - crossed.begin());
                for (int c = 0; c < 4; ++c) {
                    std::vector<double>& total = *totals[c];
                    const std::vector<double>& part = shotSums[static_cast<std::size_t>(k)].v[c];
                    std::size_t i = offset;
                    for (auto cell = from; cell != to && i < part.size(); ++cell, ++i)
                        total[static_cast<std::size_t>(*cell)] += part[i];
                }
            }
        }
    });
}

} // namespace raytracing
