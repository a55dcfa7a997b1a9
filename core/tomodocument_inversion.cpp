// One external iteration of the traveltime tomography: rays through the
// current model, slowness (and attenuation) corrections along the fixed rays,
// smoothing, and a new grid from the result.

#include "Splines.h"
#include "grid.h"
#include "logger.h"
#include "raytracing.h"
#include "tomodocument.h"

#include <omp.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>

namespace {

// Turns the misfit of the traced rays into a corrected, smoothed slowness grid and makes it the
// document's current one. runTomography checks what it needs and calls runTomography_fast, which
// traces the shots, corrects the cells of g in place over several inner passes and returns a
// smoothed copy of their slowness. From that vector runTomography builds the replacement grid, and
// only then marks the drawable cells and recomputes the times, since both work on the new g. The
// members rays, rayHitCount, coorcount and coorattcount are reset by each accepted iteration.
// Failure shows as an empty vector or false, with the reason in the log and, where the caller
// passed a string, in problem.
void logInfo(const TomoDocument& doc, const std::string& text)
{
    if (doc.logger)
        doc.logger->log(text, 0);
}

void printAndLog(const TomoDocument& doc, const std::string& text)
{
    std::cout << text << std::endl;
    logInfo(doc, text);
}

void reportFailure(const TomoDocument& doc, const char* caller, const char* what)
{
    if (doc.logger)
        doc.logger->log(std::string(caller) + " failed: " + what, 1);
}

// Hands the reason of a failed iteration to the caller that asked for it.
void tell(std::string* problem, const std::string& text)
{
    // A null pointer means the caller does not want the reason, so callers in this file need not
    // test it themselves.
    if (problem)
        *problem = text;
}

// While it lives, the parallel loops started by this thread (corrections and
// smoothing) use at most `threads` threads, so that a run asked to keep to one
// core does.
class ParallelLoopLimit {
public:
    explicit ParallelLoopLimit(int threads) : before(omp_get_max_threads())
    {
        // The request can lower the current limit but not raise it, and never goes below one: with
        // 4 threads allowed, a request for 8 gives 4 and a request for 0 gives 1.
        omp_set_num_threads(std::max(1, std::min(threads, before)));
    }
    ~ParallelLoopLimit() { omp_set_num_threads(before); }
    // A copy would restore the thread count a second time from its own destructor, possibly over a
    // limit set in between.
    ParallelLoopLimit(const ParallelLoopLimit&) = delete;
    ParallelLoopLimit& operator=(const ParallelLoopLimit&) = delete;

private:
    int before;
};

} // namespace

// Returns the smoothed slowness, one value per cell, or an empty vector on failure. The
// has_tomographic flags and the grid pointer change only once the replacement grid exists.
std::vector<double> TomoDocument::runTomography(int solverIterations, int smoothingSize, bool multiThread,
                                                bool symmetricSmoothing, int smoothingType,
                                                bool horizontalLayering, double relaxationFactor,
                                                std::string* problem)
{
    logInfo(*this, "TomoDocument::runTomography");
    // Clears a reason left by an earlier call; the fallback text further down is written only when
    // problem is still empty.
    tell(problem, "");
    if (!isGridInitialized("TomoDocument::runTomography")) {
        tell(problem, "there is no tomography grid");
        return {};
    }
    // Tested before the costly tracing because the new grid is built from *spEl at the end.
    if (!spEl) {
        if (logger)
            logger->log("TomoDocument::runTomography called but spEl is null.", 1);
        tell(problem, "there is no topography under the tomography grid");
        return {};
    }
    const int workers = multiThread ? raytracing::hardwareWorkerCount() : 1;
    std::vector<double> s = runTomography_fast(workers, solverIterations, smoothingSize, symmetricSmoothing,
                                               smoothingType, horizontalLayering, relaxationFactor, problem);
    // The vector must match the old grid cell by cell, because the new grid is built with the same
    // rows and columns.
    if (s.empty() || s.size() != g->cells.size()) {
        if (problem && problem->empty())
            *problem = "the model has no value for every cell";
        return {};
    }

    // Fetched while the old grid still exists: the smoothed vector carries slowness only, so the
    // attenuation has to be carried over separately.
    const std::vector<double> attenuation = g->getAttenuationCoefficients();
    // The new grid is complete before the old one goes, so a failure leaves the
    // document with its previous, valid grid.
    std::unique_ptr<Grid> next;
    try {
        next = std::make_unique<Grid>(g->righe, g->col, g->nV, g->aLato, s, *spEl);
    } catch (const std::exception& e) {
        if (logger)
            logger->log(std::string("TomoDocument::runTomography: the new grid could not be built: ") + e.what(), 1);
        tell(problem, std::string("the new grid could not be built: ") + e.what());
        return {};
    }
    next->setAttenuationCoefficients(attenuation);
    // The document owns g through a raw pointer. Nothing between the delete and the assignment can
    // throw, so g is not left dangling, but pointers or references into the old cells are invalid
    // from here on.
    delete g;
    g = next.release();

    has_tomographic_info = true;
    has_tomographic_attenuation = has_attenuation || attenuation_enabled;
    // rayHitCount was filled for the old grid; its indices still fit because the row and column
    // counts are unchanged.
    updateDrawableCells();
    // The times the iteration computed belong to the model before its last
    // correction and smoothing; the misfit must be that of the new model.
    updateComputedTimes(workers);
    return s;
}

// Returns true only if the grid exists, the shots pass the check and no shot reported an error.
// The function-level try turns exceptions into a logged false, so a failure here does not undo the
// new grid in runTomography.
bool TomoDocument::updateComputedTimes(int workers)
try {
    if (!isGridInitialized("TomoDocument::updateComputedTimes"))
        return false;
    std::string problem;
    if (!raytracing::checkShotsOnGrid(*this, &problem)) {
        if (logger)
            logger->log("Computed times not updated: " + problem, 1);
        return false;
    }
    // The workers store the computed time and attenuation of every receiver;
    // no residual sums are wanted here.
    raytracing::ShotBatches batches(*this, workers, raytracing::ShotBatches::Work::StoreComputed, nullptr, false);
    // The next iteration starts from this model: its rays are kept for it.
    batches.setRayCaching(true, false);
    batches.runAll([](int, int) {}, [&](int shot, DijkstraComputePathsThread&) { batches.discard(shot); });
    for (const std::string& e : batches.errors())
        if (logger)
            logger->log("Computed times not updated for " + e, 1);
    return batches.errors().empty();
} catch (const std::exception& e) {
    reportFailure(*this, "TomoDocument::updateComputedTimes", e.what());
    return false;
}

std::vector<double> TomoDocument::runTomography_fast(int threadCount, int solverIterations, int smoothingSize,
                                                     bool symmetricSmoothing, int smoothingType,
                                                     bool horizontalLayering, double relaxationFactor,
                                                     std::string* problem)
try {
    logInfo(*this, "TomoDocument::runTomography_fast");
    tell(problem, "");
    if (!isGridInitialized("TomoDocument::runTomography_fast")) {
        tell(problem, "there is no tomography grid");
        return {};
    }

    const auto start = std::chrono::steady_clock::now();
    logInfo(*this, " Forwarding ... ");

    // Refused before anything changes: the document keeps its model's rays.
    std::string refusal;
    if (!raytracing::checkShotsOnGrid(*this, &refusal)) {
        if (logger)
            logger->log("Tomography refused: " + refusal, 1);
        tell(problem, refusal);
        return {};
    }
    // Swapping with an empty vector also gives the memory back, which clear() would not do.
    std::vector<std::vector<int>>().swap(rays);

    const int N = threadCount > 0 ? threadCount : 1;
    // Has to be a named local: it then lives through the corrections and the smoothing called in
    // the return statements, and its destructor restores the limit on errors too.
    const ParallelLoopLimit loopLimit(N);
    const std::size_t cells = g->cells.size();
    std::vector<double> coorslow(cells, 0.0);
    std::vector<double> coorattenuation(cells, 0.0);
    coorcount.assign(cells, 0.0);
    coorattcount.assign(cells, 0.0);
    // Reset once per iteration and not between inner passes, so the counts build up over all of
    // them.
    rayHitCount.assign(cells, 0);

    const int shots = static_cast<int>(ttArray.size());
    logInfo(*this, " [TOTAL N. THREADS] " + std::to_string(shots) + " to be run " + std::to_string(N) + " by " +
                       std::to_string(N));

    raytracing::ShotBatches batches(*this, N, raytracing::ShotBatches::Work::StoreAndSum, nullptr, true);
    // The flags are the reverse of those in updateComputedTimes, which keeps the rays of the
    // current model for this iteration.
    batches.setRayCaching(false, true);
    bool announcedMerge = false;
    batches.runAll(
        [&](int s, int e) {
            printAndLog(*this, "[RUNNIG DIJKSTRA] Traces from " + std::to_string(s) + " to " + std::to_string(e));
            announcedMerge = false;
        },
        [&](int, DijkstraComputePathsThread& w) {
            // The flag is cleared at the start of each batch, so the message appears once per
            // batch and not once per shot.
            if (!announcedMerge) {
                std::cout << " --- Updating coorslow and coorcount " << std::endl;
                announcedMerge = true;
            }
            // The paths are copied, so the worker keeps its own. The append takes no lock and
            // relies on this callback running for one shot at a time.
            rays.reserve(rays.size() + w.paths.size());
            for (const std::vector<int>& p : w.paths)
                rays.push_back(p);
        });
    // One failed shot abandons the iteration before any correction, so the cells of g are still
    // unchanged, although rays and the counters have already been reset.
    if (!batches.errors().empty()) {
        for (const std::string& e : batches.errors())
            if (logger)
                logger->log("Ray tracing failed for " + e, 1);
        tell(problem, "ray tracing failed for " + batches.errors().front());
        return {};
    }
    batches.addSums(coorslow, coorcount, coorattenuation, coorattcount);

    // ctime's own buffer is shared by every thread; the reentrant pair
    // writes the same text into ours.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // asctime_r ends its text with a newline and needs 26 characters; the fallback ends the same
    // way, so the elapsed time starts on a new line in both cases.
    char stamp[32] = "?\n";
    if (::localtime_r(&now, &local))
        ::asctime_r(&local, stamp);
    std::cout << "finished iteration at " << stamp << "elapsed time: "
              << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count()
              << "s" << std::endl;

    const int S = solverIterations;
    // S passes make S corrections but only S - 1 reruns: with S = 3 the order is correct, rerun,
    // correct, rerun, correct. With S of 0 or less the model is only smoothed.
    for (int p = 0; p < S; ++p) {
        applySlownessCorrection(coorslow, coorcount, relaxationFactor);
        if (has_attenuation)
            applyAttenuationCorrection(coorattenuation, coorattcount, relaxationFactor);
        // Leaving before the sums are cleared spares a rerun nobody would use and leaves coorcount
        // and coorattcount with the sums of the last correction.
        if (p >= S - 1)
            break;
        // addSums adds to what the vectors hold, so without this the previous pass would be
        // counted again.
        std::fill(coorcount.begin(), coorcount.end(), 0.0);
        std::fill(coorattcount.begin(), coorattcount.end(), 0.0);
        std::fill(coorslow.begin(), coorslow.end(), 0.0);
        std::fill(coorattenuation.begin(), coorattenuation.end(), 0.0);
        batches.rerunAll(
            [&](int s, int e) {
                printAndLog(*this, "[INTERNAL RUN " + std::to_string(S) + "][RUNNIG SOLVEART] Traces from " +
                                       std::to_string(s) + " to " + std::to_string(e));
            },
            [](int, DijkstraComputePathsThread&) {});
        batches.addSums(coorslow, coorcount, coorattenuation, coorattcount);
    }
    batches.clear();

    double w = symmetricSmoothing ? 1.0 : 0.7;
    // Horizontal layering overrides the symmetric choice: w is 0 whichever of 1.0 or 0.7 was set.
    if (horizontalLayering)
        w = 0.0;

    // A negative Q_freq means not yet determined. It becomes the mean of the positive frequencies
    // that have a positive amplitude: frequencies 30, 50, 80 with amplitudes 2, 1, 0 give 40. With
    // no such pair it becomes -2, still negative, so the next iteration tries again.
    if (has_attenuation && Q_freq < 0.0) {
        double sum = 0.0;
        std::size_t count = 0;
        for (const signal_decay& record : att_array)
            for (std::size_t k = 0; k < record.measured_amplitude.size() && k < record.freqs.size(); ++k)
                if (record.freqs[k] > 0.0 && record.measured_amplitude[k] > 0.0) {
                    sum += record.freqs[k];
                    ++count;
                }
        Q_freq = count > 0 ? sum / double(count) : -2.0;
    }

    switch (smoothingType) {
    case 1:
        return getLinearSmoothedSlowVector(smoothingSize, w);
    case 2:
        return getGaussianSmoothedSlowVector(smoothingSize, w);
    case 3:
        return getGeoStatSmoothing(smoothingSize, w);
    default:
        return getSmoothedSlowVector(smoothingSize, w);
    }
} catch (const std::exception& e) {
    // Workers have been waited for and deleted by the time the error gets here.
    reportFailure(*this, "TomoDocument::runTomography_fast", e.what());
    tell(problem, e.what());
    return {};
} catch (...) {
    reportFailure(*this, "TomoDocument::runTomography_fast", "Unknown exception");
    tell(problem, "unknown exception");
    return {};
}

// Subtracts each cell's mean correction, scaled by the relaxation factor, then limits the
// resulting velocity, first relative to the old value and then to the document's range.
void TomoDocument::applySlownessCorrection(const std::vector<double>& coorslow,
                                           const std::vector<double>& coorcount, double relaxationFactor)
{
    if (!g)
        return;
    const int n = static_cast<int>(std::min({g->cells.size(), coorslow.size(), coorcount.size()}));
    if (rayHitCount.size() < static_cast<std::size_t>(n))
        rayHitCount.resize(n, 0);
    const double vMin = minimumVelocity;
    const double vMax = maximumVelocity;
    // Each turn of the loop touches only index i of every array, which is what allows it to be
    // shared among threads.
    std::vector<GridCell>& cells = g->cells;
#pragma omp parallel for schedule(static) if (n >= 50000) // small loops cost more to share than to run
    for (int i = 0; i < n; ++i) {
        // Counts passes in which the cell had a positive sum, not single rays. It comes before the
        // skips below, so a cell that was reached but needs no correction still counts for
        // updateDrawableCells.
        if (coorcount[i] > 0.0)
            rayHitCount[i] += 1;
        if (coorslow[i] == 0.0 || coorcount[i] == 0.0)
            continue;
        const double r = coorslow[i] / coorcount[i];
        const double s = cells[i].slowness;
        // Tests the full correction, before relaxation: with s = 0.001 and r = 0.0012 the cell is
        // left alone, even if a factor of 0.5 would give a positive 0.0004.
        if (!(1.0 / (s - r) > 0.0))
            continue;
        double sNew = s - r * relaxationFactor;
        // One pass may at most halve the velocity or raise it by half. With s = 0.001, r = 0.0006
        // and factor 1, sNew is 0.0004, velocity 2500; that exceeds 1500, so sNew becomes
        // 0.000667.
        if (0.5 / s > 1.0 / sNew)
            sNew = 2.0 * s;
        else if (1.0 / sNew > 1.5 * (1.0 / s))
            sNew = s * 0.6666666666666666;
        // The absolute limits come last and so win over the relative ones: with a maximum of 1200,
        // the velocity of 1500 from such a step ends at 1200.
        if (vMin > 1.0 / sNew)
            sNew = 1.0 / vMin;
        if (1.0 / sNew > vMax)
            sNew = 1.0 / vMax;
        cells[i].slowness = sNew;
    }
}

void TomoDocument::applyAttenuationCorrection(const std::vector<double>& coorattenuation,
                                              const std::vector<double>& coorattcount, double relaxationFactor)
{
    if (!g)
        return;
    const int n = static_cast<int>(std::min({g->cells.size(), coorattenuation.size(), coorattcount.size()}));
    std::vector<GridCell>& cells = g->cells;
#pragma omp parallel for schedule(static) if (n >= 50000)
    for (int i = 0; i < n; ++i) {
        if (!(coorattcount[i] > 0.0) || coorattenuation[i] == 0.0)
            continue;
        const double a = cells[i].coef_attenuation;
        double aNew = a - (coorattenuation[i] / coorattcount[i]) * relaxationFactor;
        // A result at or below the floor, or one that is not a number, leaves the old coefficient
        // in place instead of being clamped.
        if (!(aNew > 0.0005))
            continue;
        // Keeps one pass within 0.3 to 1.8 times the old value: from 0.1, a result of 0.01 becomes
        // 0.03 and one of 0.3 becomes 0.18. The floor is applied again afterwards because the
        // upper bound can fall below it: from 0.0002, a result of 0.001 is cut to 0.00036 and then
        // raised to 0.0005.
        aNew = std::max(aNew, 0.3 * a);
        aNew = std::min(aNew, 1.8 * a);
        aNew = std::min(20.0, std::max(0.0005, aNew));
        cells[i].coef_attenuation = aNew;
    }
}

void TomoDocument::updateDrawableCells()
{
    if (!g)
        return;
    for (int c = 0; c < g->col; ++c) {
        bool reached = false;
        // Goes from the last row towards row 1, so a hit also marks the cells of lower row number
        // in its column, hit or not. With 5 rows and a single hit in row 3, row 4 is not drawn and
        // rows 3, 2 and 1 are; row 0 is left as it was.
        for (int r = g->righe - 1; r >= 1; --r) {
            const std::size_t i = static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * g->col;
            if (i < rayHitCount.size() && rayHitCount[i] > 0)
                reached = true;
            g->cells[i].to_be_draw = reached;
        }
    }
}
