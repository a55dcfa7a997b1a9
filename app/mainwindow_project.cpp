#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "grid.h"
#include "grid_setup.h"
#include "logger.h"
#include "marlixgui/widgets/colorpalettewidget.h"
#include "marlixgui/widgets/dropdowntoolbutton.h"
#include "plot_attenuation.h"
#include "ai_filter_comparison_dialog.h"
#include "auto_pick_run.h"
#include "project_reader.h"
#include "project_writer.h"
#include "prompt_service.h"
#include "save_path.h"
#include "refraction_data.h"
#include "saveprojectlogdialog.h"
#include "setprojecttitle.h"
#include "shared_constants.h"
#include "shell_hooks.h"
#include "units.h"
#include "work_folder.h"

#include <algorithm>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTimer>

#include <atomic>
#include <exception>
#include <iostream>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

// Project actions: new, open, save, title, AI auto pick.

namespace {

// The wait cursor for the lifetime of the object.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Sets a flag for the lifetime of the object.
class BusyFlag {
public:
    explicit BusyFlag(bool& f) : flag(f) { flag = true; }
    ~BusyFlag() { flag = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& flag;
};

// Runs the event loop, without user input, until `done` is set. The window
// keeps painting while a worker thread finishes.
void waitWithoutUserInput(const std::atomic<bool>& done)
{
    if (done.load())
        return;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done.load())
            loop.quit();
    });
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// What an optional member of the project archive holds, for the user.
QString projectMemberDescription(const std::string& member)
{
    const QString name = QString::fromStdString(member);
    QString what;
    if (member == boreholesFileName)
        what = QCoreApplication::translate("Quovera_MainWindows", "the boreholes");
    else if (member == layoutFileName)
        what = QCoreApplication::translate("Quovera_MainWindows", "the print layout");
    else if (member == refractionFileName)
        what = QCoreApplication::translate("Quovera_MainWindows", "the refraction interpretation");
    else if (member == palettesFileName)
        what = QCoreApplication::translate("Quovera_MainWindows", "the user colour palettes");
    else
        return name;
    return QStringLiteral("%1 (%2)").arg(what, name);
}

QString projectFileFilter()
{
    return QCoreApplication::translate("Quovera_MainWindows", "Quovera projects (*%1)")
        .arg(QString::fromStdString(projectFileExtension));
}

} // namespace

// ---------------------------------------------------------------------------
// Unsaved changes, save and save as

bool Quovera_MainWindows::confirmUnsavedChanges()
{
    if (projectBusy)
        return false;
    if (!tomoDoc.modified)
        return true;
    const PromptService::Button answer =
        prompts().question(this, tr("The document has been modified"), tr("Do you want to save your changes?"),
                           PromptService::Save | PromptService::Discard | PromptService::Cancel,
                           PromptService::Save);
    if (answer == PromptService::Discard)
        return true;
    if (answer == PromptService::Save)
        return saveProject(); // the work goes only once it is on disk
    return false;
}

std::string Quovera_MainWindows::historyFolder() const
{
    return workfolder::loadHistoryFolder(historyFilePath);
}

void Quovera_MainWindows::rememberFolderOf(const QString& file)
{
    workfolder::saveHistoryFolder(historyFilePath, QFileInfo(file).absolutePath().toStdString());
}

void Quovera_MainWindows::on_actionSave_Project_triggered()
{
    logSlot("Quovera_MainWindows::on_actionSave_Project_triggered");
    saveProject();
}

void Quovera_MainWindows::on_actionSave_Project_As_triggered()
{
    logSlot("Quovera_MainWindows::on_actionSave_Project_As_triggered");
    saveProjectAs();
}

bool Quovera_MainWindows::saveProject()
{
    if (!hasProjectFile || projectFilePath.empty())
        return saveProjectAs();
    if (!writeProjectFile(projectFilePath))
        return false;
    updateWindowTitle(false);
    return true;
}

bool Quovera_MainWindows::saveProjectAs()
{
    if (projectBusy)
        return false;
    QString name = prompts().getSaveFileName(this, tr("Save Project"), QString::fromStdString(historyFolder()),
                                             projectFileFilter());
    if (name.isEmpty()) {
        logger->log("Empty filename to be saved", 0);
        return false;
    }
    rememberFolderOf(name);
    name = withSuffixAsked(this, name, QString::fromStdString(projectFileExtension), Qt::CaseSensitive);
    if (name.isEmpty())
        return false;
    logger->log("Starting saving thread", 0);
    const std::string path = name.toStdString();
    if (!writeProjectFile(path))
        return false; // file name and modified flag stay as they were
    hasProjectFile = true;
    projectFilePath = path;
    updateWindowTitle(false);
    return true;
}

bool Quovera_MainWindows::writeProjectFile(const std::string& path)
{
    if (projectBusy)
        return false;
    BusyFlag busy(projectBusy);
    WaitCursor cursor;

    ProjectWriter writer;
    SaveProjectLogDialog log(&writer, this);
    ColorPaletteList paletteCopy = palettes; // the thread's own
    const auto body = projectSaveBody ? projectSaveBody
                                      : [this](ProjectWriter* w, const std::string& file, ColorPaletteList* p) {
                                            return SaveProject(w, file, workFolder, &tomoDoc, refractionData, p,
                                                               &boreholeSet, &printLayout);
                                        };
    std::atomic<bool> finished{false};
    std::thread worker;
    try {
        worker = std::thread([&] {
            try {
                body(&writer, path, &paletteCopy);
            } catch (const std::exception& e) {
                writer.status = 1;
                writer.errorMessage = e.what();
                emit writer.saved_completed();
            } catch (...) {
                writer.status = 1;
                writer.errorMessage = "unknown error";
                emit writer.saved_completed();
            }
            finished = true;
        });
    } catch (const std::system_error& e) {
        logger->log(std::string("The save thread cannot start: ") + e.what(), 1);
        prompts().critical(this, tr("Error"), tr("The project could not be saved: no thread could be started."));
        return false;
    }

    shellhooks::runDialog(log);
    if (!finished.load()) {
        // The log was closed before the writer ended: the window keeps
        // painting until it has.
        statusBar()->showMessage(tr("Saving the project..."));
        waitWithoutUserInput(finished);
        statusBar()->clearMessage();
    }
    worker.join();

    if (writer.status == 0) {
        logger->log("Project saved: " + path, 0);
        return true;
    }
    logger->log("Project not saved: " + path + " " + writer.errorMessage, 1);
    QString text = tr("Something went wrong while saving project %1").arg(QString::fromStdString(path)) +
                   QStringLiteral("\n\n") + tr("WARNING: the project has NOT been saved.");
    if (!writer.errorMessage.empty())
        text += QStringLiteral("\n\n") + QString::fromStdString(writer.errorMessage);
    prompts().critical(this, tr("Error"), text);
    return false;
}

// ---------------------------------------------------------------------------
// New

void Quovera_MainWindows::on_actionNew_triggered()
{
    logSlot("Quovera_MainWindows::on_actionNew_triggered");
    if (!confirmUnsavedChanges())
        return;
    // Nothing of the open project changes until the new shots are loaded.
    if (!loadTraces_PWave())
        return;
    startNewProjectFromTraces();
}

void Quovera_MainWindows::holdProjectFolder(std::unique_ptr<FolderLock> folder)
{
    std::unique_ptr<FolderLock> previous = std::exchange(projectFolder, std::move(folder));
    // The replaced project's trace sets, which referred to its files, are gone.
    if (previous)
        previous->removeFolder();
}

void Quovera_MainWindows::resetPaletteCatalogue()
{
    palettes = ColorPaletteList::defaultCatalogue();
    palettes.curr_palette = 0;
    ui->vtk_widget->setPalette(palettes.getCurrentPalette());
    if (paletteWidget)
        paletteWidget->setPalette(currentPaletteInDisplayUnits());
}

void Quovera_MainWindows::startNewProjectFromTraces()
{
    holdProjectFolder(nullptr);
    // The user palettes belonged to the previous project, as when a project is opened.
    resetPaletteCatalogue();
    replaceRefractionRecord(nullptr);
    boreholeSet.boreholes.clear();
    printLayout.pages.clear();
    printLayout.name.clear();
    refreshPrintLayoutEditor(); // the empty layout, no refraction record yet

    tomoDoc.initGeometryFromTraceSets();
    runGeometryAndGridSetup();
    std::string report;
    if (tomoDoc.checkIndexConsistency(&report)) {
        logger->log("[NEW] Indici coerenti dopo initGrid", 0);
    } else {
        logger->log("[NEW] Incoerenze indici rilevate dopo initGrid", 0);
        appendCrashDebugLog("[NEW] Incoerenze indici rilevate dopo initGrid\n" + report);
    }

    auto* record = new refractionDataStructure(&tomoDoc);
    record->rebuildFromDocument();
    replaceRefractionRecord(record);
    // As after opening a project, so that a new project and the same project
    // saved and opened again are in the same state.
    tomoDoc.initAttenuationReferences();
    // The editor draws from the new layout and refraction record.
    refreshPrintLayoutEditor();

    hideRefractionLine(); // the new project's line is drawn when asked for
    set_actions_enabled(true);
    // The new shots are shown on the traces page, with its tools.
    ui->tabWidget->setCurrentIndex(0);
    on_tabWidget_tabBarClicked(0);

    currentTraceSetIndex = tomoDoc.traceSets.empty() ? -1 : 0;
    bindViewsToDocument();

    projectFilePath.clear();
    hasProjectFile = false;
    updateWindowTitle(false);

    ui->show_filtered_cb->setChecked(false);
    ui->show_filtered_cb->setEnabled(false);

    applyTraceDisplaySettings();

    if (settings.aiPickingEnabled && settings.aiAutoPickOnNewProject)
        runAiAutoPickAndReport(true, ui->show_filtered_cb->isChecked());
    showLoadSummary();
}

void Quovera_MainWindows::bindViewsToDocument()
{
    // The comparison window shows the model it was filled from: after new
    // shots, a project opened or a geometry taken in, that model is gone, so
    // the window goes until it is asked for again.
    if (aiComparisonDialog)
        aiComparisonDialog->hide();
    // The seismogram and traveltime views read the document and the current
    // shot when they are drawn; the attenuation plots rebuild their curves.
    // The preview beside the seismogram picks out the shot on screen.
    ui->travelTimePreview->highlightCurrent = true;
    std::cerr << "[main] widget_3 setTomoDoc addr=" << reinterpret_cast<std::uintptr_t>(&tomoDoc) << std::endl;
    const auto bind = [this](plot_attenuation& plot, const QString& yLabel, int attenuationMode) {
        plot.document = &tomoDoc;
        plot.xLabel = QStringLiteral("(%1)").arg(units::lengthUnit());
        plot.yLabel = yLabel;
        plot.xQuantity = units::Length;
        plot.yQuantity = 0;
        plot.showAttenuation = attenuationMode;
    };
    bind(*ui->target_att_plot, tr("(dB)"), 1);
    ui->target_att_plot->loadAttenuationSeries();
    bind(*ui->plotAttPreview, tr("log(Signal intensity)"), 0);
    ui->plotAttPreview->selectedShot = currentTraceSetIndex;
    ui->plotAttPreview->loadAmplitudeSeries();
    if (!tomoDoc.ttArray.empty())
        showShot(std::clamp(currentTraceSetIndex, 0, static_cast<int>(tomoDoc.ttArray.size()) - 1));
    refreshPickViews();
    rebuildSectionData(); // never the model of the grid or project replaced
    ui->vtk_widget->update();
}

void Quovera_MainWindows::runGeometryAndGridSetup()
{
    // The geometry dialog on the spreads and shots, then the grid.
    on_actionGeometry_triggered();
}

void Quovera_MainWindows::redrawModelViewAfterLoad()
{
    if (paletteWidget)
        paletteWidget->setPalette(currentPaletteInDisplayUnits());
    if (tomoDoc.g && tomoDoc.has_tomographic_info)
        showTomographicSection(ProfileShowType::Velocity);
    else
        ui->vtk_widget->update();
}

void Quovera_MainWindows::resetContourSettings()
{
    contourCount = 0;
    contourEquallySpaced = false;
    contourValues.clear();
    contourCustomized = false;
    contourOnVelocity = false;
    contourOnVerticalGradient = false;
    contourOnLaplacianGradient = false;
    contourFilled = false;
    contourShown = false;
    ui->actionShow_Contour_Lines->setChecked(false);
}

void Quovera_MainWindows::applyTraceDisplaySettings()
{
    // The traveltime curves: one colour per shot, or measured and computed
    // in two colours, as the settings say, after New as after Open.
    ui->travelTimePreview->twoColors = settings.twoColors;
    ui->target_tt_plot->twoColors = settings.twoColors;
    cutWaveForm(settings.cutHorizontal);
    zoomInWindow(settings.zoomIn);
    show_fill_wiggle(settings.fillWiggle);
    update_show_traces(settings.showFiltered);
    ui->scrollArea->setVisible(!settings.showAllTraces);
    ui->showTracesWidget->setVisible(settings.showAllTraces);
}

// ---------------------------------------------------------------------------
// Open

void Quovera_MainWindows::on_actionLoad_Project_triggered()
{
    logSlot("Quovera_MainWindows::on_actionLoad_Project_triggered");
    if (!confirmUnsavedChanges())
        return;
    const QString name = prompts().getOpenFileName(this, tr("Open Project"), QString::fromStdString(historyFolder()),
                                                   projectFileFilter() + QStringLiteral(";;") + tr("All Files (*)"));
    if (name.isEmpty())
        return;
    ui->tabWidget->setCurrentIndex(0);
    rememberFolderOf(name);
    loadProject(name.toStdString());
}

bool Quovera_MainWindows::loadProject(const std::string& path)
{
    if (projectBusy)
        return false;
    BusyFlag busy(projectBusy);
    WaitCursor cursor;
    const QString shownPath = QString::fromStdString(path);

    // The reader fills objects of its own; the open project is replaced only
    // after everything was read.
    auto staged = std::make_unique<TomoDocument>(logger);
    projectxml::GridRecord grid;
    refractionDataStructure stagedRefraction(staged.get());
    ColorPaletteList stagedPalettes = ColorPaletteList::defaultCatalogue();
    stagedPalettes.curr_palette = 0;
    BoreholeSet stagedBoreholes;
    stagedBoreholes.showStratigraphyLegend = boreholeSet.showStratigraphyLegend;
    printlayout::PrintLayout stagedLayout;
    projectReader reader;

    QProgressDialog progress(tr("Loading project..."), QString(), 0, 0, this);
    progress.setCancelButton(nullptr); // a load cannot be stopped halfway
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.show();

    std::atomic<bool> finished{false};
    std::thread worker;
    try {
        worker = std::thread([&] {
            LoadProject(&reader, path, workFolder, staged.get(), &grid, &stagedRefraction, &stagedPalettes,
                        &stagedBoreholes, &stagedLayout);
            finished = true;
        });
    } catch (const std::system_error& e) {
        std::cerr << "Errore: impossibile avviare il thread" << std::endl << e.what() << std::endl;
        progress.hide();
        return false;
    }
    waitWithoutUserInput(finished);
    worker.join();
    progress.hide();

    if (reader.status != 0) {
        QString text = tr("%1 is not a valid project.").arg(shownPath);
        if (reader.status == 3)
            text += QStringLiteral("\n\n") + tr("Error while loading traces: Invalid file format.");
        if (!reader.errorMessage.empty())
            text += QStringLiteral("\n\n") + QString::fromStdString(reader.errorMessage);
        logger->log("Project not loaded: " + path + " " + reader.errorMessage, 1);
        prompts().critical(this, tr("Error"), text);
        return false;
    }

    // Everything was read: the open project is replaced.
    adoptDocument(tomoDoc, *staged);
    staged.reset();
    holdProjectFolder(std::move(reader.extraction));
    // Processed samples read back are shown, as they were when saved.
    for (TraceSet& set : tomoDoc.traceSets)
        set.showFiltered = set.hasFiltered;
    logger->log("a Attenuation enabled: " + std::to_string(tomoDoc.attenuation_enabled ? 1 : 0), 0);

    auto* record = new refractionDataStructure(std::move(stagedRefraction));
    record->tomoDoc = &tomoDoc;
    if (record->phnt_A.empty())
        record->rebuildFromDocument();
    replaceRefractionRecord(record);
    palettes = std::move(stagedPalettes);
    boreholeSet = std::move(stagedBoreholes);
    // The legend switch shows what the opened project stores and draws.
    ui->actionShow_Borehole_Stratigraphy_Legend->setChecked(boreholeSet.showStratigraphyLegend);
    printLayout = std::move(stagedLayout);
    // The editor's items stand for the elements of the layout just replaced:
    // it takes the new layout and record before anything can repaint it.
    refreshPrintLayoutEditor();
    resetContourSettings();

    // The model: rebuilt from the stored cells. A project saved before any
    // grid was set up has none.
    QString gridError;
    const StoredGridOutcome stored = rebuildStoredGrid(tomoDoc, grid);
    switch (stored.result) {
    case StoredGridResult::Rebuilt:
    case StoredGridResult::NoGrid:
        break;
    case StoredGridResult::TooLarge:
        gridError = tr("The grid data are corrupt or too large.");
        break;
    case StoredGridResult::OutOfMemory:
        gridError = tr("Out of memory while building the grid.");
        break;
    case StoredGridResult::Failed:
        gridError = tr("The grid could not be built: %1").arg(QString::fromUtf8(stored.error.c_str()));
        break;
    }

    // The file name is kept only for a complete load, so that Save never
    // writes an incomplete project over the file.
    hasProjectFile = gridError.isEmpty() && reader.unreadMembers.empty();
    projectFilePath = hasProjectFile ? path : std::string();
    updateWindowTitle(false);

    traceModelRays();

    const bool hasShots = !tomoDoc.traceSets.empty();
    currentTraceSetIndex = hasShots ? 0 : -1;
    hideRefractionLine(); // the opened project's line is drawn when asked for
    set_actions_enabled(hasShots || !tomoDoc.ttArray.empty());
    rebuildTraceViews("[loadProject]"); // a project without traces keeps none of the previous ones
    if (hasShots) {
        ui->show_filtered_cb->setEnabled(tomoDoc.traceSets.front().hasFiltered);
        tomoDoc.initAttenuationReferences();
        applyTraceDisplaySettings();
    }
    // An opened project may hold a model: its computed times are drawn.
    ui->target_tt_plot->showComputed = true;
    bindViewsToDocument();
    updateLoadSummary();
    redrawModelViewAfterLoad();
    refreshPrintLayoutEditor();
    const int tab = hasShots ? 0 : 1;
    ui->tabWidget->setCurrentIndex(tab);
    on_tabWidget_tabBarClicked(tab);

    // A record read with a warning (a file of several shots, of which only
    // the first is read), or positions far off the line of the files' map
    // coordinates, open with that warning in view.
    if (!tomoDoc.loadWarnings().empty())
        showLoadSummary();
    if (!reader.unreadMembers.empty()) {
        QString parts;
        for (const std::string& member : reader.unreadMembers)
            parts += QStringLiteral("\n- ") + projectMemberDescription(member);
        for (const std::string& warning : reader.warnings)
            logger->log("Project load warning: " + warning, 1);
        prompts().warning(this, tr("Open Project"),
                          tr("Parts of %1 could not be read; the project was opened without them:").arg(shownPath)
                              + parts + QStringLiteral("\n\n")
                              + tr("Save it under a new name to keep the file as it is."));
    }
    if (!gridError.isEmpty()) {
        logger->log("Project grid not rebuilt: " + gridError.toStdString(), 1);
        prompts().critical(this, tr("Error"),
                           gridError + QStringLiteral("\n\n") +
                               tr("The project was opened without its model. Save it under a new name to keep it."));
        return false;
    }
    logger->log("Project loaded: " + path, 0);
    return true;
}

void Quovera_MainWindows::traceModelRays()
{
    if (!tomoDoc.has_tomographic_info)
        return;
    tomoDoc.resizeInfoDensity();
    try {
        tomoDoc.computeOnlyRay();
    } catch (const std::exception& e) {
        logger->log(std::string("Rays of the model not traced: ") + e.what(), 1);
    }
}

// ---------------------------------------------------------------------------
// Title

void Quovera_MainWindows::on_actionSet_title_triggered()
{
    setProjectTitle dialog(this);
    dialog.setTitle(tomoDoc.title);
    if (shellhooks::runDialog(dialog) != QDialog::Accepted)
        return;
    if (dialog.title != tomoDoc.title) {
        tomoDoc.title = dialog.title;
        setModified(true);
    }
    if (ui->tabWidget->currentIndex() == 2)
        ui->vtk_widget->update();
}

// ---------------------------------------------------------------------------
// AI auto pick

void Quovera_MainWindows::on_actionAutoPick_triggered()
{
    logSlot("Quovera_MainWindows::on_actionAutoPick_triggered");
    if (currentTraceSetIndex < 0 || tomoDoc.traceSets.empty())
        return;
    const bool useFiltered = ui->show_filtered_cb->isChecked();

    if (settings.aiPickingEnabled) {
        runAiAutoPickAndReport(settings.showAllTraces, useFiltered);
        reviewPickedRecords(lastAutoPickRun);
        return;
    }

    // The energy-ratio picker, without a dialog. Its picks are checked once
    // all shots are picked, so that each shot is seen beside the others.
    AutoPickRunOptions options;
    options.picker = AutoPicker::EnergyRatio;
    options.useFiltered = useFiltered;
    options.traceSets = autoPickTraceSets(settings.showAllTraces);
    AutoPickRunCallbacks callbacks;
    callbacks.picked = [](int, int trace, int sample) {
        std::cout << "[FIRST BREAK] TRACE " << trace << " : " << sample << std::endl;
    };
    const AutoPickRunResult run = runAutoPick(tomoDoc, options, callbacks);
    if (run.picksChanged)
        setModified(true);
    refreshPickViewsAfterAutoPick();
    reviewPickedRecords(run);
}

std::vector<int> Quovera_MainWindows::autoPickTraceSets(bool allTraceSets) const
{
    std::vector<int> sets;
    if (allTraceSets) {
        for (std::size_t i = 0; i < tomoDoc.traceSets.size(); ++i)
            sets.push_back(static_cast<int>(i));
    } else if (currentTraceSet() >= 0) {
        sets.push_back(currentTraceSet()); // the trace set of the shot on screen
    }
    return sets;
}

void Quovera_MainWindows::runAiAutoPickAndReport(bool allTraceSets, bool useFiltered)
{
    QString error;
    int valid = 0;
    int invalid = 0;
    const bool ok = runAiAutoPick(allTraceSets, useFiltered, &error, &valid, &invalid);
    refreshPickViewsAfterAutoPick();
    if (ok && autoPickCancelled)
        return; // the status bar tells how far it got
    if (ok)
        statusBar()->showMessage(
            tr("AI auto picking finished: %1 valid picks, %2 invalid picks.").arg(valid).arg(invalid), 10000);
    else
        prompts().critical(this, tr("AI AutoPick Error"), error);
}

bool Quovera_MainWindows::runAiAutoPick(bool allTraceSets, bool useFiltered, QString* error, int* validCount,
                                        int* invalidCount)
{
    if (error)
        error->clear();
    if (validCount)
        *validCount = 0;
    if (invalidCount)
        *invalidCount = 0;

    autoPickCancelled = false;
    lastAutoPickRun = AutoPickRunResult();
    const std::vector<int> sets = autoPickTraceSets(allTraceSets);
    if (sets.empty())
        return true;

    int total = 0;
    for (int set : sets)
        total += static_cast<int>(tomoDoc.traceSets[static_cast<std::size_t>(set)].traces.size());
    setAutoPickProgress(0, total);

    QProgressDialog progress(tr("AI auto pick: detecting first arrivals..."), tr("Cancel"), 0, std::max(1, total),
                             this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.show();
    QCoreApplication::processEvents();

    // Cancel is honoured between shots, so that a shot is either picked whole
    // and checked for outliers, or not touched.
    AutoPickRunOptions options;
    options.picker = AutoPicker::Network;
    options.useFiltered = useFiltered;
    options.traceSets = sets;
    AutoPickRunCallbacks callbacks;
    callbacks.cancelled = [&progress] { return progress.wasCanceled(); };
    // The traces come faster than the bars are worth repainting: they and
    // the events (Cancel among them) are seen to at the first trace, then
    // once kProgressShownEvery milliseconds have passed, and at the last.
    constexpr qint64 kProgressShownEvery = 50;
    QElapsedTimer sinceShown; // not started until the first trace is shown
    callbacks.progress = [&](int done, int all) {
        if (done < all && sinceShown.isValid() && !sinceShown.hasExpired(kProgressShownEvery))
            return;
        sinceShown.start();
        setAutoPickProgress(done, all);
        progress.setLabelText(tr("AI auto pick: trace %1 of %2").arg(done).arg(all));
        progress.setValue(done);
        QCoreApplication::processEvents();
    };
    lastAutoPickRun = runAutoPick(tomoDoc, options, callbacks);
    const std::vector<int>& picked = lastAutoPickRun.pickedSets;
    const QString firstError = lastAutoPickRun.firstError;
    const bool cancelled = picked.size() < sets.size();
    autoPickCancelled = cancelled;
    progress.hide();
    if (progressBar) {
        progressBar->hide();
        progressBar->setValue(0);
        progressBar->setFormat(QString());
    }

    // Each trace set is counted on its own shot record.
    const int valid = lastAutoPickRun.valid;
    const int invalid = lastAutoPickRun.invalid;
    if (lastAutoPickRun.picksChanged)
        setModified(true);
    if (cancelled)
        statusBar()->showMessage(tr("AI auto picking stopped after %1 of %2 shots.")
                                     .arg(static_cast<int>(picked.size()))
                                     .arg(static_cast<int>(sets.size())),
                                 10000);
    if (validCount)
        *validCount = valid;
    if (invalidCount)
        *invalidCount = invalid;
    if (error)
        *error = firstError;
    return firstError.isEmpty();
}

void Quovera_MainWindows::setAutoPickProgress(int current, int total)
{
    if (!progressBar)
        return;
    progressBar->setVisible(total > 0);
    const int maximum = std::max(1, total);
    progressBar->setRange(0, maximum);
    progressBar->setValue(std::min(current, maximum));
    progressBar->setFormat(tr("AI auto pick %1/%2").arg(current).arg(total));
}

void Quovera_MainWindows::refreshPickViewsAfterAutoPick()
{
    refreshPickViews();
    if (tomoDoc.hasTravelTimes())
        enable_draw_travel_times();
}
