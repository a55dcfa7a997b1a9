// Saving the model of the current grid before an inversion, and restoring it
// once; keeping the state of one inversion iteration and going back to it.

#include "Splines.h"
#include "grid.h"
#include "grid_setup.h"
#include "logger.h"
#include "misfit_statistics.h"
#include "raytracing.h"
#include "tomodocument.h"

#include <memory>
#include <string>

namespace {

TomographyModelBackup modelOf(const Grid& g)
{
    TomographyModelBackup b;
    b.righe = g.righe;
    b.col = g.col;
    b.nV = g.nV;
    b.aLato = g.aLato;
    b.coef_attenuation = g.getAttenuationCoefficients();
    b.slowness = g.getSlowness();
    b.to_be_draw = g.getDrawMask();
    b.has_ai_filtered = g.has_ai_filtered;
    if (b.has_ai_filtered) {
        b.ai_filtered_values = g.getAiFilteredValues();
        b.ai_diff_values = g.getAiDiffValues();
    }
    return b;
}

} // namespace

void TomoDocument::backup_tomography_model()
{
    if (!isGridInitialized("TomoDocument::backup_tomography_model"))
        return;
    // Assigned whole, so the storage of a previous, larger backup goes too.
    modelBackup = modelOf(*g);
    modelBackup.speedLayers = speedLayers;
    hasModelBackup = true;
}

std::unique_ptr<Grid> TomoDocument::rebuildGrid(const TomographyModelBackup& b, const char* caller)
{
    if (!spEl)
        buildElevationSpline();
    if (!spEl) {
        if (logger)
            logger->log(std::string(caller) + ": no topography to rebuild the grid on.", 1);
        return nullptr;
    }
    std::unique_ptr<Grid> rebuilt;
    try {
        rebuilt = gridFromModel(b, *spEl);
    } catch (const std::exception& e) {
        if (logger)
            logger->log(std::string(caller) + ": " + e.what(), 1);
        return nullptr;
    }
    if (!rebuilt->isValid()) {
        if (logger)
            logger->log(std::string(caller) + ": the saved model has no cells.", 1);
        return nullptr;
    }
    return rebuilt;
}

void TomoDocument::restore_tomography_model()
{
    if (modelBackup.slowness.empty() || !hasModelBackup)
        return;
    // The saved grid is rebuilt completely before the current one goes: when
    // the rebuild fails the document keeps its grid and its backup.
    std::unique_ptr<Grid> restored = rebuildGrid(modelBackup, "TomoDocument::restore_tomography_model");
    if (!restored)
        return;
    delete g;
    g = restored.release();
    speedLayers = modelBackup.speedLayers; // the layers the restored grid was laid from
    computeOnlyRay();
    hasModelBackup = false;
    // The computed times and the misfit figures follow the restored model;
    // where its rays cannot be traced they stay as they were.
    if (!updateComputedTimes(raytracing::hardwareWorkerCount()))
        return;
    const MisfitStatistics misfit = computeMisfitStatistics(*this, has_attenuation);
    RMSE_tomography = misfit.hasPicks() ? misfit.rmsPercent : -1.0;
    RMSE_attenuation =
        has_tomographic_attenuation && misfit.hasAttenuation() ? misfit.attenuationRmsPercent : -1.0;
}

TomographyIterationState TomoDocument::captureIterationState() const
{
    TomographyIterationState state;
    if (!g)
        return state;
    state.model = modelOf(*g);
    state.rays = rays;
    state.rayCache = rayCache;
    state.rayHitCount = rayHitCount;
    state.coorcount = coorcount;
    state.coorattcount = coorattcount;
    state.computedTimes.reserve(ttArray.size());
    for (const TravelTime& t : ttArray)
        state.computedTimes.push_back(t.ttCalcolati);
    state.computedAttenuation.reserve(att_array.size());
    for (const signal_decay& d : att_array)
        state.computedAttenuation.push_back(d.computed_attenuation);
    state.qFrequency = Q_freq;
    state.valid = true;
    return state;
}

bool TomoDocument::restoreIterationState(const TomographyIterationState& state)
{
    if (!state.valid || state.computedTimes.size() != ttArray.size() ||
        state.computedAttenuation.size() != att_array.size())
        return false;
    std::unique_ptr<Grid> rebuilt = rebuildGrid(state.model, "TomoDocument::restoreIterationState");
    if (!rebuilt)
        return false;
    delete g;
    g = rebuilt.release();
    rays = state.rays;
    // The kept rays serve the next run only when the rebuilt grid is the one
    // they were traced on; the cache checks that itself.
    rayCache = state.rayCache;
    rayHitCount = state.rayHitCount;
    coorcount = state.coorcount;
    coorattcount = state.coorattcount;
    for (std::size_t i = 0; i < ttArray.size(); ++i)
        ttArray[i].ttCalcolati = state.computedTimes[i];
    for (std::size_t i = 0; i < att_array.size(); ++i)
        att_array[i].computed_attenuation = state.computedAttenuation[i];
    Q_freq = state.qFrequency;
    return true;
}
