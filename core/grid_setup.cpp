/*
 * Turns survey geometry and cell values into the document's grid, either from dialog choices or
 * from a stored model. Each path measures or rebuilds the topography before the grid that hangs
 * beneath it. The document holds its grid and elevation spline as raw pointers, so the code here
 * decides when each is deleted. Proposing a grid restores the topography it disturbed, building
 * one discards the old state first, and placing one on edited geometry sets the old state aside
 * until the new grid exists.
 */
#include "grid_setup.h"

#include "Splines.h"
#include "grid.h"
#include "logger.h"
#include "starting_model.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// A document without a logger drops the message. Callers here pass level 0 for progress and 1 for
// errors.
void logAt(Logger* logger, const std::string& message, int level)
{
    if (logger)
        logger->log(message, level);
}

// Only the cell size suggested for the current geometry is kept: an older one
// would propose a size for positions that no longer exist.
void keepOnlySuggestion(TomoDocument& doc, double suggestion)
{
    // A suggestion that is not finite or not positive leaves the list empty, which proposeGrid
    // reads as "use defaultCellSide".
    doc.suggestedCellSizes.clear();
    if (std::isfinite(suggestion) && suggestion > 0.0)
        doc.suggestedCellSizes.push_back(suggestion);
}

// The -1 for an empty list is rejected by keepOnlySuggestion, so the list stays empty.
double latestSuggestion(const TomoDocument& doc)
{
    return doc.suggestedCellSizes.empty() ? -1.0 : doc.suggestedCellSizes.back();
}

// prepareGridGeometry adds topography points and a cell-size suggestion; the
// proposal must leave the current grid's topography as it is.
double measureLine(TomoDocument& doc)
{
    // These are copies, not moves, because prepareGridGeometry still works on the document's own
    // vectors.
    auto elevationX = doc.elevationX;
    auto elevationZ = doc.elevationZ;
    const double offset = doc.xOffset;
    const std::size_t suggestions = doc.suggestedCellSizes.size();
    const double length = doc.prepareGridGeometry();
    // Only growth of the list proves that this call made a suggestion; otherwise the last entry
    // belongs to an earlier geometry, and -1 clears it.
    const double suggestion = doc.suggestedCellSizes.size() > suggestions ? doc.suggestedCellSizes.back() : -1.0;
    doc.elevationX = std::move(elevationX);
    doc.elevationZ = std::move(elevationZ);
    doc.xOffset = offset;
    keepOnlySuggestion(doc, suggestion);
    return length;
}

// The record counts after a new grid, in the log and the crash/debug log.
void logRecordCounts(const TomoDocument& doc)
{
    const std::string counts = "[grid] post-grid: numTraceSets=" + std::to_string(doc.traceSets.size())
                               + " numTravelTimes=" + std::to_string(doc.ttArray.size())
                               + " geophones=" + std::to_string(doc.goephonesStringSet.size());
    logAt(doc.logger, counts, 0);
    // The debug log is written even when the document has no logger.
    appendCrashDebugLog(counts + " tomoDoc_addr=" + std::to_string(reinterpret_cast<std::uintptr_t>(&doc)));
    doc.debugDumpIndices("[grid] AFTER GRID");
    // At most the first five geophone sets are listed, to keep the log short on long surveys.
    for (std::size_t s = 0; s < doc.goephonesStringSet.size() && s < 5; ++s) {
        const std::string line = "[grid] geophone[" + std::to_string(s)
                                 + "] size=" + std::to_string(doc.goephonesStringSet[s].size());
        logAt(doc.logger, line, 0);
        appendCrashDebugLog(line);
    }
}

} // namespace

GridCellCounts gridCellCounts(double lineLength, double maxDepth, double cellSide)
{
    // Written as a negated comparison so that a NaN cell side also gives 0 by 0.
    if (!(cellSide > 0.0))
        return {};
    // With a cell side of 0.5, a line of 47.3 m gives 94.6, so 94 columns, and a depth of 10.3 m
    // gives 20.6, so 21 rows.
    return {int(lineLength / cellSide), int(std::lround(maxDepth / cellSide))};
}

GridProposal proposeGrid(TomoDocument& doc, bool geometryEdited)
{
    GridProposal p;
    p.nodesPerSide = doc.g ? doc.g->nV : 0;
    // Must run before the suggestions are read below: it leaves at most one, the one for this
    // geometry.
    p.lineLength = measureLine(doc);
    p.cellSide = doc.g ? doc.g->aLato : 0.0;
    if (geometryEdited || !doc.g)
        p.cellSide = doc.suggestedCellSizes.empty() ? defaultCellSide : doc.suggestedCellSizes.front();
    return p;
}

bool buildGridOnGeometry(TomoDocument& doc, const GridChoice& choice)
{
    doc.clearGrid();
    // What an inversion computed belongs to the model it replaces, and so
    // does the model saved before it: restoring that would put back a grid
    // of another size or line.
    doc.clearInversionResult();
    doc.modelBackup.clear();
    doc.hasModelBackup = false;
    // Unlike in measureLine, the topography points added here stay, since the new grid is built on
    // them.
    const double length = doc.prepareGridGeometry();
    keepOnlySuggestion(doc, latestSuggestion(doc));
    const GridCellCounts cells = gridCellCounts(length, choice.maxDepth, choice.cellSide);
    logAt(doc.logger, "Generating the grid ...", 0);
    // initGrid takes columns before rows, the reverse of the Grid constructors.
    doc.initGrid(cells.columns, cells.rows, choice.cellSide, choice.nodesPerSide);
    logAt(doc.logger, "Generating the grid ... COMPLETED", 0);
    logRecordCounts(doc);

    if (!doc.g || doc.g->cells.empty()) {
        logAt(doc.logger, "Error in generating the grid!", 1);
        doc.speedLayers.clear();
        doc.clearGrid();
        return false;
    }
    // The grid starts from the document's starting model, stored before the
    // grid or laid on the grid it replaces; without one, from the default
    // model initGrid laid.
    if (std::any_of(doc.speedLayers.begin(), doc.speedLayers.end(), startingmodel::isUsableLayer)) {
        std::string error;
        // A failure here is not a failed build: the grid keeps the default model and the function
        // still returns true.
        if (!startingmodel::apply(doc, doc.speedLayers, &error)) {
            logAt(doc.logger, "The starting model could not be laid on the new grid; it starts from the default model: "
                                  + error, 1);
            doc.speedLayers.clear();
        }
    } else {
        doc.speedLayers.clear();
    }
    return true;
}

std::unique_ptr<Grid> gridFromModel(const TomographyModelBackup& m, const Splines::Spline& topography)
{
    auto grid = std::make_unique<Grid>(m.righe, m.col, m.nV, m.aLato, m.slowness, m.to_be_draw,
                                       m.coef_attenuation, topography);
    // An invalid grid is returned as it is, without the filtered values, for the caller to reject.
    if (grid->isValid() && m.has_ai_filtered) {
        grid->setAiFilteredValues(m.ai_filtered_values);
        grid->setAiDiffValues(m.ai_diff_values);
        grid->has_ai_filtered = true;
    }
    return grid;
}

StoredGridOutcome rebuildStoredGrid(TomoDocument& doc, const TomographyModelBackup& stored)
{
    StoredGridOutcome outcome;
    std::cout << "Grid parameters: rows=" << stored.righe << ", cols=" << stored.col << ", nodes=" << stored.nV
              << ", edgeLength=" << stored.aLato << ", velocities.size()=" << stored.slowness.size()
              << ", atten.size()=" << stored.coef_attenuation.size() << std::endl;
    // Must precede gridFromModel, which reads the spline through doc.spEl.
    doc.buildElevationSpline();
    // Negative counts become 0 and end as NoGrid. The product is formed in std::size_t because
    // 100000 rows by 100000 columns would overflow an int before the limit is tested.
    const std::size_t cells =
        std::size_t(stored.righe > 0 ? stored.righe : 0) * std::size_t(stored.col > 0 ? stored.col : 0);
    if (cells > maxStoredGridCells) {
        outcome.result = StoredGridResult::TooLarge;
    } else if (cells > 0) {
        try {
            std::unique_ptr<Grid> model = gridFromModel(stored, *doc.spEl);
            if (!model->isValid())
                throw std::runtime_error("invalid grid dimensions");
            // The old grid is deleted only once the new one is known to be valid, so a failure
            // above leaves doc.g untouched.
            delete doc.g;
            doc.g = model.release();
            outcome.result = StoredGridResult::Rebuilt;
        } catch (const std::bad_alloc&) {
            outcome.result = StoredGridResult::OutOfMemory;
        } catch (const std::exception& e) {
            outcome.result = StoredGridResult::Failed;
            outcome.error = e.what();
        }
    }
    if (doc.g == nullptr)
        doc.has_tomographic_info = false; // results without their grid cannot be shown
    return outcome;
}

StoredGridOutcome placeGridOnGeometry(TomoDocument& doc, const TomographyModelBackup& cells)
{
    // A loaded document has no topography yet: the load builds it from the
    // geometry alone.
    std::vector<double> elevationX = std::exchange(doc.elevationX, {});
    std::vector<double> elevationZ = std::exchange(doc.elevationZ, {});
    // With both pointers null, the rebuild cannot delete or alter the old spline and grid, which
    // this function now owns until it hands them back or deletes them.
    Splines::LinearSpline* topography = std::exchange(doc.spEl, nullptr);
    Grid* kept = std::exchange(doc.g, nullptr);
    const double offset = doc.xOffset;
    // Saved because a failed rebuild finds doc.g null and clears the flag, although the kept grid
    // still has its results.
    const bool results = doc.has_tomographic_info;
    StoredGridOutcome outcome = rebuildStoredGrid(doc, cells);
    if (outcome.result == StoredGridResult::Rebuilt) {
        delete kept;
        delete topography;
        return outcome;
    }
    delete doc.g;
    doc.g = kept;
    // This is the spline the failed rebuild made for the edited geometry; the old one takes its
    // place.
    delete doc.spEl;
    doc.spEl = topography;
    doc.elevationX = std::move(elevationX);
    doc.elevationZ = std::move(elevationZ);
    doc.xOffset = offset;
    doc.has_tomographic_info = results;
    logAt(doc.logger, "[grid] the grid could not be placed on the edited geometry: " + outcome.error, 1);
    return outcome;
}
