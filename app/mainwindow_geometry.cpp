#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "dialogsetgeometry.h"
#include "griddialog.h"
#include "grid.h"
#include "grid_setup.h"
#include "logger.h"
#include "member_forms.h"
#include "prompt_service.h"
#include "refraction_data.h"
#include "setgeographydialog.h"
#include "shell_hooks.h"

#include <QApplication>

#include <exception>
#include <utility>

// Geometry, geographic reference and grid actions.

namespace {

// Restores the cursor however the grid set-up ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

bool Quovera_MainWindows::editSurveyGeometry(bool& edited)
{
    edited = false;
    DialogSetGeometry dialog(tomoDoc.goephonesStringSet, tomoDoc.ttArray, tomoDoc.traceSets);
    dialog.mapLine = tomoDoc.mapLine;
    dialog.refreshLists();
    if (shellhooks::runDialog(dialog) != QDialog::Accepted)
        return false;
    // OK on what was shown leaves the survey (and what follows it) untouched.
    if (!dialog.differsFrom(tomoDoc.goephonesStringSet, tomoDoc.ttArray, tomoDoc.traceSets))
        return true;
    edited = true;

    // The amplitude records follow their shots: kept ones move with them,
    // shots added in the dialog get fresh ones.
    std::vector<signal_decay> decays;
    const bool parallel = tomoDoc.att_array.size() == tomoDoc.ttArray.size();
    if (parallel) {
        for (std::size_t i = 0; i < dialog.ttArray.size(); ++i) {
            const TravelTime& shot = dialog.ttArray[i];
            const int origin = i < dialog.shotOrigin.size() ? dialog.shotOrigin[i] : -1;
            signal_decay decay = origin >= 0 ? tomoDoc.att_array[std::size_t(origin)]
                                             : signal_decay(unsigned(shot.ttMisurati.size()), logger);
            decay.indexStesa = shot.indexStesa;
            decay.traceSetID = shot.traceSetID;
            decay.shotPos2d = shot.shotPos2d;
            decays.push_back(std::move(decay));
        }
    }
    tomoDoc.goephonesStringSet = dialog.goephonesStringSet;
    tomoDoc.traceSets = dialog.traceSets;
    tomoDoc.ttArray = dialog.ttArray;
    if (parallel)
        tomoDoc.att_array = std::move(decays);
    return true;
}

Grid* Quovera_MainWindows::setupGeometryAndGrid(bool editGeometry, bool* changed, bool* geometryChanged)
{
    bool anyChange = false;
    bool geometryEdit = false;
    if (!changed)
        changed = &anyChange;
    if (!geometryChanged)
        geometryChanged = &geometryEdit;
    *changed = false;
    *geometryChanged = false;
    for (;;) {
        bool edited = false;
        if (editGeometry && !editSurveyGeometry(edited))
            return tomoDoc.g;
        *geometryChanged = *geometryChanged || edited;
        *changed = *changed || edited;
        if (tomoDoc.geophonesHaveGeometry())
            break;
        prompts().warning(nullptr, QStringLiteral("Warning"),
                          tr("Geophones do not have geometry! \n") + tr("Please set the position of geophones\n"));
        if (!editGeometry) {
            // Without the geometry dialog nothing can change: asking again
            // would never end.
            if (logger)
                logger->log("[grid] geophones without positions: grid set-up abandoned", 1);
            return tomoDoc.g;
        }
    }

    const GridProposal proposal = proposeGrid(tomoDoc, *geometryChanged);
    gridDialog dialog;
    dialog.setParameters(proposal.lineLength, proposal.cellSide, proposal.nodesPerSide);
    if (shellhooks::runDialog(dialog) != QDialog::Accepted) {
        // The grid is kept on the edited geometry: its cells go where opening
        // the saved project will put them, along the line and under the ground.
        if (*geometryChanged && tomoDoc.g && placeGridOnGeometry(tomoDoc, projectxml::gridRecordOf(tomoDoc.g)).result
                                             == StoredGridResult::Rebuilt)
            traceModelRays();
        return tomoDoc.g;
    }
    *changed = true;

    {
        WaitCursor wait;
        buildGridOnGeometry(tomoDoc, {dialog.cellSize, dialog.maxDepth, int(dialog.nodesPerSide)});
        try {
            resetTraces();
            appendCrashDebugLog("[grid] resetAndUpdateTracesVisualization called after grid; widget count=" +
                                std::to_string(ui->showTracesWidget->traceWidgetCount()));
        } catch (...) {
            appendCrashDebugLog("[grid] resetAndUpdateTracesVisualization threw an exception");
        }
    }
    setModified(true);
    updateWindowTitle(true);
    if (!tomoDoc.g)
        prompts().warning(this, tr("Grid"),
                          tr("Error in generating the grid! Check that the cell size and the maximum depth suit "
                             "the survey; the log holds the details."));
    return tomoDoc.g;
}

void Quovera_MainWindows::rebindViewsAfterGeometryChange()
{
    currentTraceSetIndex = tomoDoc.traceSets.empty() ? -1 : 0;
    applyActionStates();
    // Shots may have been removed or added with the grid kept: the
    // side-by-side seismograms are made again for the trace sets left, so
    // that none stays for a shot that is gone or draws another shot's image.
    rebuildTraceViews("[geometry]");
    // The seismogram, the traveltime views and the amplitude plots take the
    // document again on a shot that exists.
    bindViewsToDocument();
    updateLoadSummary();
    redrawSectionAfterGeometryChange();
}

void Quovera_MainWindows::redrawSectionAfterGeometryChange()
{
    // Geophones, shots and topography are drawn over the section.
    if (tomoDoc.g && tomoDoc.has_tomographic_info)
        showTomographicSection(ProfileShowType::Velocity);
}

void Quovera_MainWindows::on_actionGeometry_triggered()
{
    logSlot("Quovera_MainWindows::on_actionGeometry_triggered");
    try {
        bool changed = false;
        bool geometryChanged = false;
        setupGeometryAndGrid(true, &changed, &geometryChanged);
        if (!changed)
            return; // cancelled or confirmed unchanged: the project and the shown shot stay as they were
        // The refraction record follows the edited shots and receivers, and
        // the results of the old layout go with it: its depths belong to other
        // positions. A new grid alone leaves the interpretation as it is.
        if (refractionData && geometryChanged) {
            refractionData->rebuildFromDocument();
            refractionData->clearResults();
            hideRefractionLine();
        }
        rebindViewsAfterGeometryChange();
        setModified(true);
        updateWindowTitle(true);
    } catch (const std::exception& e) {
        if (logger)
            logger->log(std::string("Setting geometry ... FAILED. ") + e.what(), 1);
    } catch (...) {
        if (logger)
            logger->log("Setting geometry ... FAILED. ", 1);
    }
}

void Quovera_MainWindows::on_actionGrid_triggered()
{
    logSlot("Quovera_MainWindows::on_actionGrid_triggered");
    try {
        if (logger)
            logger->log("Setting Grid ... ", 0);
        bool changed = false;
        setupGeometryAndGrid(false, &changed);
        if (!changed)
            return; // cancelled: the old grid stays, nothing to mark
        rebindViewsAfterGeometryChange();
        setModified(true);
        updateWindowTitle(true);
        if (logger)
            logger->log("Setting Grid ... COMPLETED. ", 0);
        if (tomoDoc.g) {
            tomoDoc.resizeInfoDensity();
            if (logger)
                logger->log("Setting info layer ... COMPLETED. ", 0);
        }
    } catch (const std::exception& e) {
        if (logger)
            logger->log(std::string("Setting Grid ... FAILED. ") + e.what(), 1);
    } catch (...) {
        if (logger)
            logger->log("Setting Grid ... FAILED. ", 1);
    }
}

void Quovera_MainWindows::on_actionSet_geography_coordinates_triggered()
{
    logSlot("Quovera_MainWindows::on_actionSet_geography_coordinates_triggered");
    setGeographyDialog dialog;
    if (tomoDoc.geoCoord_isSet)
        dialog.setValues(tomoDoc.geoCoord.mEastFstGeoph, tomoDoc.geoCoord.mEastLstGeoph, tomoDoc.geoCoord.mNorthFstGeoph,
                         tomoDoc.geoCoord.mNorthLstGeoph, unsigned(std::max(tomoDoc.geoCoord.CRS, 0)));
    if (shellhooks::runDialog(dialog) != QDialog::Accepted)
        return;
    tomoDoc.setGeographicCoordinates(dialog.eastFirst, dialog.eastLast, dialog.northFirst, dialog.northLast,
                                     int(dialog.epsg));
    // The reference is saved with the project: closing must not lose it.
    setModified(true);
    updateWindowTitle(true);
}
