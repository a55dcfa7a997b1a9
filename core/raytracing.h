#pragma once

// First-arrival rays of one shot, traced on a worker thread: the shortest
// paths from the shot's surface node to every receiver of its spread, with the
// traveltime and attenuation residuals of each ray spread over the cells it
// crosses.

#include "grid.h"
#include "worker_pool.h"

#include <QThread>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class TomoDocument;
class ShortestPathSearch;

// One straight piece of a ray: the cell it crosses and its length in metres.
struct RaySegment {
    int cell = -1;
    double length = 0.0;
};

class DijkstraComputePathsThread : public QThread {
    Q_OBJECT

public:
    DijkstraComputePathsThread() = default;
    ~DijkstraComputePathsThread() override;

    // Integrates the path of receiver j with the current cell values: stores
    // the computed time (and attenuation) in the document and adds the
    // residuals into the accumulators.
    void integratePath(int receiver);

    // Traces the rays of the shot (once; later calls do nothing) with the
    // given search buffers. May throw.
    void searchRays(ShortestPathSearch& search);
    // The paths and segments were filled by the caller.
    void markSearched();

    // What run() does, on the calling thread (never throws either).
    void runHere();

    // Every cell the segments cross, once, in increasing order (known once
    // the rays are): the only cells whose accumulator entries a run changes.
    const std::vector<int>& crossedCells() const { return cellsCrossed; }

    // Frees the paths and forgets the document and the accumulators.
    void release();

    int shotIndex = 0;
    TomoDocument* document = nullptr;  // not owned
    int spreadIndex = 0;
    int sourceNode = 0;
    std::vector<std::vector<int>> paths;            // one node path per receiver
    std::vector<std::vector<RaySegment>> segments;  // per receiver, the cells its path crosses, in path order
    // Buffers of the search, not owned; when null the worker uses buffers of
    // its own.
    ShortestPathSearch* search = nullptr;
    // Set when searchRays failed on another thread; run() reports it.
    std::string searchError;
    std::vector<double>* coorslow = nullptr;        // not owned, one entry per cell
    std::vector<double>* coorcount = nullptr;
    std::vector<double>* coorattenuation = nullptr;
    std::vector<double>* coorattcount = nullptr;
    bool timesOnly = false;
    std::vector<double>* computedTimes = nullptr;   // not owned, may be null

    // Set when run() stopped on an error; run() itself never throws.
    std::string errorMessage;

protected:
    void run() override;

private:
    void trace();
    bool attenuationInUse() const;
    void listCrossedCells();
    bool searched = false;
    std::vector<int> cellsCrossed;
};

namespace raytracing {

// The rays of every shot on one model: kept by a run that will be followed by
// another on the same model (the computed-time update at the end of an
// inversion iteration and the next iteration), which then skips the searches.
class RayCache {
public:
    struct Shot {
        int sourceNode = -1;
        std::vector<int> receiverNodes;
        std::vector<std::vector<int>> paths;
        std::vector<std::vector<RaySegment>> segments;
    };

    // Remembers the grid's geometry and slowness; the shots are added after.
    explicit RayCache(const Grid& grid);
    // True when `grid` has the same size, node positions and slowness as the
    // grid the rays were traced on.
    bool matches(const Grid& grid) const;

    std::vector<Shot> shots;  // by shot index; a shot without paths was not kept

private:
    int rows = 0;
    int columns = 0;
    int nodesPerSide = 0;
    double cellSide = 0.0;
    std::vector<double> slowness;
    std::vector<double> nodeX;
    std::vector<double> nodeZ;
};

// Number of workers for a run on all cores: the CPUs the calling thread may
// run on (its affinity mask, which `taskset` narrows), at least 1.
int hardwareWorkerCount();

// Traces every shot on the document's grid with `workers` threads: `paths`
// gets one node path per receiver of every shot, `times` (may be null) the
// traveltime of each. Refuses (logs, returns false, traces nothing) when a
// shot or receiver lies outside the grid; false too when a worker failed.
bool traceAllShots(TomoDocument& doc, int workers, std::vector<std::vector<int>>& paths,
                   std::vector<std::vector<double>>* times);

// Checks that the grid can trace every shot: every cell has a finite,
// non-negative slowness, each shot's spread exists, and its position and every
// receiver of its spread lie on the grid's surface. On
// failure returns false and describes the first problem in *error.
bool checkShotsOnGrid(const TomoDocument& doc, std::string* error);

// The per-shot workers of one tracing run, run by a pool of `workers` threads
// (one of them the calling thread) that stays alive for the whole run. The
// shots go in batches of as many shots as there are workers, one batch after
// the other; within a batch each thread takes the next shot not yet done.
// Each thread adds into accumulators of its own; a shot's sums are taken out
// of them as soon as it is done and added into the totals cell by cell in
// shot order, so results are the same for any worker count.
class ShotBatches {
public:
    // What the workers do with their rays.
    enum class Work {
        TimesOnly,      // the traveltime of each ray into `times`
        StoreComputed,  // the computed times (and attenuation) into the document
        StoreAndSum,    // those and the residual sums of the inversion, see addSums
    };
    // `logEachShot`: the line announcing each new worker is also logged.
    ShotBatches(TomoDocument& doc, int workers, Work work, std::vector<std::vector<double>>* times,
                bool logEachShot);
    ~ShotBatches();
    ShotBatches(const ShotBatches&) = delete;
    ShotBatches& operator=(const ShotBatches&) = delete;

    // First wave, batch by batch: `announce` gets the batch's first and last
    // shot before anything of it runs; then the worker of every shot of the
    // batch is created, traces its rays and runs once; then `merge` gets each
    // shot index of the batch with its worker, in shot order.
    template <typename Announce, typename Merge>
    void runAll(Announce announce, Merge merge) { wave(announce, merge, true); }
    // Later waves, in the same batches: every existing worker runs again on
    // its fixed paths.
    template <typename Announce, typename Merge>
    void rerunAll(Announce announce, Merge merge) { wave(announce, merge, false); }

    // With Work::StoreAndSum, after a wave: adds the sums of every shot of
    // the wave into the four per-cell totals (coorslow, coorcount,
    // coorattenuation, coorattcount; each at least one entry per cell), for
    // each cell shot after shot in shot order. Runs on the pool.
    void addSums(std::vector<double>& slow, std::vector<double>& count, std::vector<double>& attenuation,
                 std::vector<double>& attenuationCount);

    // Releases and deletes the worker of one shot (after its wave was merged);
    // its rays go to the document's ray cache when they are kept.
    void discard(int shot);

    // `keep`: the rays of the first wave go to the document's ray cache (each
    // shot's as its worker is discarded or cleared).
    // `reuse`: the first wave takes the rays of the shots the cache holds for
    // the current model instead of searching again, and empties the cache.
    void setRayCaching(bool keep, bool reuse)
    {
        keepRays = keep;
        reuseRays = reuse;
    }

    // Errors reported by workers (empty when all ran cleanly).
    const std::vector<std::string>& errors() const { return workerErrors; }

    // Releases and deletes every worker.
    void clear();

private:
    // One thread's accumulators, one entry per cell, zero outside the cells
    // of the shot it is running.
    struct Slot {
        std::vector<double> v[4]; // coorslow, coorcount, coorattenuation, coorattcount
    };
    // One shot's sums of the last wave, one entry per cell of crossedCells().
    struct ShotSums {
        std::vector<double> v[4];
    };

    template <typename Announce, typename Merge>
    void wave(Announce& announce, Merge& merge, bool first);
    DijkstraComputePathsThread* makeWorker(int shot);
    // Before the first wave: takes the rays the document's cache holds for
    // the current model (when reused) and starts the cache of this run's rays
    // (when kept).
    void prepareFirstWave();
    // Creates the workers of shots first .. end - 1, giving each the cached
    // rays of its shot.
    void createWorkers(int first, int end);
    // Runs the workers of shots first .. end - 1 once on the pool, tracing
    // their rays first when `search` is set.
    void runWorkers(int first, int end, bool search);
    // Releases and deletes the worker of `shot`, keeping its rays when asked.
    void retire(int shot);

    TomoDocument& doc;
    int workerCount;
    Work work;
    std::vector<std::vector<double>>* times;
    bool logEachShot;
    std::size_t cellCount;
    std::unique_ptr<WorkerPool> pool;
    std::vector<Slot> threadSlots;        // by pool thread, with Work::StoreAndSum
    std::vector<ShotSums> shotSums; // by shot, with Work::StoreAndSum
    std::vector<DijkstraComputePathsThread*> workers; // by shot
    std::vector<std::unique_ptr<ShortestPathSearch>> searches; // by pool thread, made on first use
    std::shared_ptr<RayCache> reusedRays; // taken from the document for the first wave
    std::vector<std::string> workerErrors;
    bool keepRays = false;
    bool reuseRays = false;
    std::shared_ptr<RayCache> keptRays; // being filled, also in the document
};

template <typename Announce, typename Merge>
void ShotBatches::wave(Announce& announce, Merge& merge, bool first)
{
    if (first)
        prepareFirstWave();
    const int shots = static_cast<int>(workers.size());
    for (int s = 0; s < shots; s += workerCount) {
        const int e = std::min(s + workerCount, shots);
        announce(s, e - 1);
        if (first)
            createWorkers(s, e);
        runWorkers(s, e, first);
        for (int k = s; k < e; ++k)
            merge(k, *workers[k]);
    }
    reusedRays.reset();
}

} // namespace raytracing
