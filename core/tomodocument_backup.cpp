// Saving the model of the current grid before an inversion, and restoring it once.

#include "Splines.h"
#include "grid.h"
#include "logger.h"
#include "tomodocument.h"

#include <memory>

void TomoDocument::backup_tomography_model()
{
    if (!isGridInitialized("TomoDocument::backup_tomography_model"))
        return;
    TomographyModelBackup& b = modelBackup;
    b.righe = g->righe;
    b.col = g->col;
    b.nV = g->nV;
    b.aLato = g->aLato;
    b.coef_attenuation = g->getAttenuationCoefficients();
    b.slowness = g->getSlowness();
    b.to_be_draw = g->getDrawMask();
    b.has_ai_filtered = g->has_ai_filtered;
    if (b.has_ai_filtered) {
        b.ai_filtered_values = g->getAiFilteredValues();
        b.ai_diff_values = g->getAiDiffValues();
    } else {
        std::vector<double>().swap(b.ai_filtered_values);
        std::vector<double>().swap(b.ai_diff_values);
    }
    hasModelBackup = true;
}

void TomoDocument::restore_tomography_model()
{
    if (modelBackup.slowness.empty() || !hasModelBackup)
        return;
    if (!spEl)
        buildElevationSpline();
    if (!spEl) {
        if (logger)
            logger->log("TomoDocument::restore_tomography_model: no topography to rebuild the grid on.", 1);
        return;
    }
    const TomographyModelBackup& b = modelBackup;
    // The saved grid is rebuilt completely before the current one goes: when
    // the rebuild fails the document keeps its grid and its backup.
    std::unique_ptr<Grid> restored;
    try {
        restored = std::make_unique<Grid>(b.righe, b.col, b.nV, b.aLato, b.slowness, b.to_be_draw,
                                          b.coef_attenuation, *spEl);
    } catch (const std::exception& e) {
        if (logger)
            logger->log(std::string("TomoDocument::restore_tomography_model: ") + e.what(), 1);
        return;
    }
    if (!restored->isValid()) {
        if (logger)
            logger->log("TomoDocument::restore_tomography_model: the saved model has no cells.", 1);
        return;
    }
    restored->setAttenuationCoefficients(b.coef_attenuation);
    if (b.has_ai_filtered) {
        restored->setAiFilteredValues(b.ai_filtered_values);
        restored->setAiDiffValues(b.ai_diff_values);
        restored->has_ai_filtered = true;
    }
    delete g;
    g = restored.release();
    computeOnlyRay();
    hasModelBackup = false;
}
