#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "ai_filter_comparison_dialog.h"
#include "aibusydialog.h"
#include "grid.h"
#include "logger.h"
#include "plot_attenuation.h"
#include "print_layout_editor.h"
#include "misfit_statistics.h"
#include "progresstomography_dialog.h"
#include "prompt_service.h"
#include "runtomography_dialog.h"
#include "select_speed_dialog.h"
#include "shell_hooks.h"
#include "tomography_run.h"
#include "topography.h"
#include "units.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

#include <chrono>
#include <future>
#include <iostream>
#include <sstream>

// Tomography run and model actions. The inversion, the AI post-filter and the
// restore of a model run off the GUI thread; meanwhile every action and the
// window's widgets are disabled, so nothing touches the document, and the
// window cannot be closed.

namespace {

class CloseRefusal : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Close)
            return false;
        e->ignore();
        return true;
    }
};

std::string fixed6(double v)
{
    return std::to_string(v);
}

} // namespace

void Quovera_MainWindows::lockDocumentActions(bool locked)
{
    if (locked) {
        documentLockFilter = new CloseRefusal(this);
        installEventFilter(documentLockFilter);
        lockedActions.clear();
        for (QAction* a : findChildren<QAction*>()) {
            if (a->isEnabled()) {
                a->setEnabled(false);
                lockedActions.emplace_back(a);
            }
        }
        centralWidget()->setEnabled(false);
        // Windows of their own edit and read the document too: an edit in
        // the layout editor recomputes the window's action states from the
        // model that the work replaces meanwhile.
        lockedWindows.clear();
        for (QWidget* window : std::initializer_list<QWidget*>{printLayoutEditor, aiComparisonDialog})
            if (window && window->isEnabled()) {
                window->setEnabled(false);
                lockedWindows.emplace_back(window);
            }
        shieldDocumentFromViews(true);
        return;
    }
    shieldDocumentFromViews(false);
    for (const QPointer<QAction>& a : lockedActions)
        if (a)
            a->setEnabled(true);
    lockedActions.clear();
    for (const QPointer<QWidget>& window : lockedWindows)
        if (window)
            window->setEnabled(true);
    lockedWindows.clear();
    centralWidget()->setEnabled(true);
    if (documentLockFilter) {
        removeEventFilter(documentLockFilter);
        delete documentLockFilter;
        documentLockFilter = nullptr;
    }
    applyActionStates(); // the work may have changed what the document holds
}

void Quovera_MainWindows::waitForBackgroundTask(const std::function<bool()>& ready)
{
    // The GUI keeps painting and the progress windows keep answering; the
    // document stays with the task until it is ready.
    while (!ready())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
}

void Quovera_MainWindows::on_tomo_stopped()
{
    logSlot("Quovera_MainWindows::on_tomo_stopped");
    tomographyStopRequested = true;
    if (tomographyRun)
        tomographyRun->requestStop();
}

bool Quovera_MainWindows::offerGridSetUp()
{
    // The grid set-up of the geometry actions, without geometry editing.
    return setupGeometryAndGrid(false) != nullptr && tomoDoc.g != nullptr;
}

bool Quovera_MainWindows::askAiFilterScope(bool checked)
{
    const QString text = checked ? tr("You enabled the AI filter for this run.\nApply it only now, or keep it "
                                      "enabled for the whole project?")
                                 : tr("You disabled the AI filter for this run.\nSkip it only now, or keep it "
                                      "disabled for the whole project?");
    QMessageBox box(QMessageBox::Question, tr("AI Filter (Tarvik M3)"), text, QMessageBox::NoButton, this);
    QPushButton* onlyThisRun = box.addButton(tr("Only this run"), QMessageBox::AcceptRole);
    QPushButton* wholeProject = box.addButton(tr("Whole project"), QMessageBox::ActionRole);
    box.setDefaultButton(onlyThisRun);
    shellhooks::runDialog(box);
    return box.clickedButton() == wholeProject;
}

TomographyRunOutcome Quovera_MainWindows::runTomographyIterations(const TomographyRunParameters& p)
{
    ProgressTomography_Dialog progress;
    tomographyStopRequested = false;
    connect(&progress, &ProgressTomography_Dialog::stopped, this, &Quovera_MainWindows::on_tomo_stopped);
    progress.setTotalIterations(p.externalIterations);
    progress.show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    logger->log(std::string("Running Tomography :") + (p.multiThread ? "Multi thread mode. " : "Single thread mode. "),
                0);

    TomographyRun run(tomoDoc, p);
    QEventLoop loop;
    connect(&run, &TomographyRun::iterationStarted, this, [this](int i) {
        logger->log("Running Tomography - external iteration " + std::to_string(i), 0);
    });
    connect(&run, &TomographyRun::iterationCompleted, this,
            [this, &progress](int i, double rmsMs, double rmsPercent, double normL2, int picks) {
                logger->log("Running Tomography - external iteration " + std::to_string(i) + " ... COMPLETED. ", 0);
                logger->log("Updating tomographic profile ... ", 0);
                progress.completedIterations += 1.0;
                progress.writeCompletedIteration();
                progress.updateProgress();
                progress.update();
                logger->log("Updating tomographic profile ... COMPLETED. ", 0);
                if (picks > 0)
                    logger->log(("Iteration " + QString::number(i + 1) + " misfit: " + QString::number(rmsMs) +
                                 " ms; " + QString::number(rmsPercent) + " %")
                                    .toStdString(),
                                0);
                if (i != 0 && picks > 0)
                    logger->log(("RMSE: [ms] " + QString::number(rmsMs) + "; [%] " + QString::number(rmsPercent) +
                                 "\nNORM L2 " + QString::number(normL2))
                                    .toStdString(),
                                0);
            });
    connect(&run, &TomographyRun::finished, &loop, &QEventLoop::quit);

    lockDocumentActions(true);
    tomographyRun = &run;
    {
        const auto release = qScopeGuard([this] {
            tomographyRun = nullptr;
            lockDocumentActions(false);
        });
        if (tomographyStopRequested) // Cancel pressed before the worker started
            run.requestStop();
        run.start();
        loop.exec();
    }

    if (run.stopRequested() && run.completedIterations() < p.externalIterations)
        logger->log("Stop Request by the user.", 0);
    if (!run.failure().empty()) {
        logger->log("Tomography run ended early: " + run.failure(), 1);
        prompts().warning(this, tr("Tomography"),
                          tr("The inversion ended early: %1").arg(QString::fromStdString(run.failure())));
    }
    progress.close();
    TomographyRunOutcome outcome;
    outcome.completed = run.completedIterations();
    outcome.kept = run.keptIteration();
    outcome.keptRmsMs = run.keptRmsMs();
    outcome.lastRmsMs = run.lastRmsMs();
    if (outcome.kept >= 0)
        logger->log("Kept the model of iteration " + std::to_string(outcome.kept + 1) + " of " +
                        std::to_string(outcome.completed) + " (lowest misfit).",
                    0);
    return outcome;
}

void Quovera_MainWindows::reportMisfitStatistics(const MisfitStatistics& s, long long seconds,
                                                 const TomographyRunOutcome* outcome)
{
    std::cout << "[LOG] RMSE: s" << s.rmsSeconds << std::endl;
    std::cout << "[LOG] MaxError: %" << s.maxErrorPercent << std::endl;
    logger->log("RMSE: " + fixed6(s.rmsMs) + " ms; " + fixed6(s.rmsPercent) + " %", 0);
    logger->log("MaxError: " + fixed6(s.maxErrorMs) + " ms; " + fixed6(s.maxErrorPercent) + " %", 0);
    logger->log(("Attenuation RMSE: " + misfitNumber(s.attenuationRmsDb) + " dB; " +
                 misfitNumber(s.attenuationRmsPercent) + " %")
                    .toStdString(),
                0);
    // The log keeps the English text; the box shows it in the interface's language.
    const auto results = [&](bool translated) {
        QString text = misfitReportText(s, seconds, tomoDoc.has_attenuation, translated);
        if (outcome)
            text += keptIterationText(outcome->kept, outcome->completed, outcome->keptRmsMs, outcome->lastRmsMs,
                                      translated);
        return text;
    };
    logger->log(results(false).toStdString(), 0);
    logger->log("NORM L2 " + fixed6(s.normL2), 0);
    try {
        prompts().information(this, QStringLiteral("Inversion results"), results(true));
    } catch (...) {
        logger->log("messagebox failed", 0);
    }
}

void Quovera_MainWindows::uncheckSectionLayers()
{
    // A new model is shown as velocity with rays: no other layer is chosen.
    checkLayerOf(ProfileShowType::VelocityRays);
    ui->actionShow_rays->setChecked(!tomoDoc.rays.empty());
}

void Quovera_MainWindows::refreshTraceViewsAfterRun()
{
    // The seismograms and the traveltime curves show the computed times of
    // the new model: the trace views take the document again and the
    // traveltime view switches its computed curves on. They are refreshed once
    // the worker has let go of the document, not during the run.
    ui->target_tt_plot->showComputed = true;
    if (tomoDoc.has_attenuation) {
        ui->target_att_plot->document = &tomoDoc;
        ui->target_att_plot->loadAttenuationSeries();
        ui->target_att_plot->showAttenuation = 1;
        ui->target_att_plot->update();
    }
    refreshPickViews();
    applyActionStates();
}

void Quovera_MainWindows::showTomographySection(bool switchToSectionTab)
{
    // The section view follows the new grid, in this order:
    //  1. its velocity grid is rebuilt from the document's grid;
    //  2. the palette range is reset to the new velocities;
    //  3. the contour lines (when equally spaced or customised contours are
    //     on) are rebuilt from that new velocity grid, never from the old one;
    //  4. it shows velocity with rays;
    //  5. the derived arrays follow: vertical gradient, Laplacian, normalised
    //     gradient, information density, attenuation, Q factor, and the AI
    //     arrays when the grid carries AI values.
    if (switchToSectionTab) {
        applyActionStates(); // the page of a new result opens
        if (ui->tabWidget->isTabEnabled(2)) {
            ui->tabWidget->setCurrentIndex(2);
            on_tabWidget_tabBarClicked(2);
        }
    }
    if (tomoDoc.g)
        showTomographicSection(ProfileShowType::VelocityRays);
}

void Quovera_MainWindows::rebuildAiSectionValues()
{
    // The section view's AI-filtered and AI-difference arrays follow the grid.
    if (tomoDoc.g)
        showTomographicSection(ProfileShowType::VelocityRays);
}

void Quovera_MainWindows::runGuarded(const char* action, const std::function<void()>& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        logger->log(std::string(action) + " failed: " + e.what(), 1);
        prompts().critical(this, tr("Tomography"), tr("The action failed: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        logger->log(std::string(action) + " failed: unknown exception", 1);
        prompts().critical(this, tr("Tomography"), tr("The action failed: %1").arg(QStringLiteral("unknown exception")));
    }
}

void Quovera_MainWindows::on_actionRun_tomography_inversion_triggered()
{
    logSlot("Quovera_MainWindows::on_actionRun_tomography_inversion_triggered");
    if (tomographyRun)
        return;
    runGuarded("Tomography run", [this] { runTomographyAction(); });
}

void Quovera_MainWindows::runTomographyAction()
{
    const auto started = std::chrono::steady_clock::now();

    // Every time missing or rejected: a run would hand back the smoothed
    // starting model as its result.
    if (!tomoDoc.hasPicksForInversion()) {
        logger->log(std::string("Tomography refused: ") + noInversionPicks, 1);
        prompts().warning(this, tr("Tomography"),
                          tr("No pick takes part in the inversion: every traveltime is missing or rejected."));
        return;
    }

    if (!tomoDoc.hasEnoughPicks()
        && prompts().question(this, tr("Warning:"),
                              tr("Incomplete set of picks. \n \n") +
                                  tr("Do you want to run tomography inversion anyway? "),
                              PromptService::Yes | PromptService::No, PromptService::No) != PromptService::Yes)
        return;

    // The grid dialog is offered once: asking again right after a cancel
    // would ignore the user's answer.
    bool gridOffered = false;
    if (!tomoDoc.isGridInitialized("Quovera_MainWindows::on_actionRun_tomography_inversion_triggered")) {
        gridOffered = true;
        offerGridSetUp();
    }

    runTomography_Dialog settingsDialog;
    settingsDialog.setVelocityRange(tomoDoc.minimumVelocity, tomoDoc.maximumVelocity);
    settingsDialog.setRelaxationFactor(tomoDoc.relaxationFactor);
    settingsDialog.setSmoothingSize(tomoDoc.smoothingSize);
    settingsDialog.setCellSize(tomoDoc.g ? tomoDoc.g->aLato : 0.0);
    const bool initialAi =
        tomoDoc.aiFilterProjectPref < 0 ? settings.aiFilterEnabled : tomoDoc.aiFilterProjectPref == 1;
    settingsDialog.setAiFilter(initialAi);

    if (!tomoDoc.g) {
        logger->log("grid does not exist; ask for parameter", 0);
        if (gridOffered || !offerGridSetUp())
            return;
        settingsDialog.setCellSize(tomoDoc.g->aLato);
    }
    if (shellhooks::runDialog(settingsDialog) != QDialog::Accepted)
        return;

    // What a run that completes no iteration gives back: it leaves the model
    // as it was, so neither the restore point nor the project changes.
    const bool wasModified = tomoDoc.modified;
    const TomographyModelBackup previousBackup = tomoDoc.modelBackup;
    const bool hadBackup = tomoDoc.hasModelBackup;
    const int previousAiPreference = tomoDoc.aiFilterProjectPref;

    setModified(true);
    updateWindowTitle(true);
    tomoDoc.backup_tomography_model();
    applyActionStates();

    const bool useAi = settingsDialog.aiFilter;
    if (useAi != initialAi && askAiFilterScope(useAi))
        tomoDoc.aiFilterProjectPref = useAi ? 1 : 0;

    tomoDoc.smoothingSize = settingsDialog.smoothingSize;
    tomoDoc.relaxationFactor = settingsDialog.relaxationFactor;
    tomoDoc.minimumVelocity = settingsDialog.minVelocity;
    tomoDoc.maximumVelocity = settingsDialog.maxVelocity;

    TomographyRunParameters parameters;
    parameters.externalIterations = settingsDialog.externalIterations;
    parameters.solverIterations = settingsDialog.solverIterations;
    parameters.smoothingSize = settingsDialog.smoothingSize;
    parameters.smoothingType = settingsDialog.smoothingType;
    parameters.multiThread = !settingsDialog.singleThread;
    parameters.symmetricSmoothing = settingsDialog.symmetricSmoothing;
    parameters.horizontalLayering = settingsDialog.horizontalLayering;
    parameters.relaxationFactor = settingsDialog.relaxationFactor;
    const TomographyRunOutcome outcome = runTomographyIterations(parameters);

    refreshTraceViewsAfterRun();

    const long long seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    logger->log("Elapsed time: " + std::to_string(seconds) + " seconds.", 0);

    if (outcome.completed == 0) {
        // Refused or failed before its first model (the user has been told
        // why): no result to report or show, and the backup still holds the
        // model before the last run that gave one. Only a changed AI-filter
        // preference of the project is new.
        tomoDoc.modelBackup = previousBackup;
        tomoDoc.hasModelBackup = hadBackup;
        const bool modified = wasModified || tomoDoc.aiFilterProjectPref != previousAiPreference;
        setModified(modified);
        updateWindowTitle(modified);
        return;
    }

    const MisfitStatistics statistics = computeMisfitStatistics(tomoDoc, tomoDoc.has_attenuation);
    if (statistics.hasPicks()) {
        reportMisfitStatistics(statistics, seconds, &outcome);
        tomoDoc.RMSE_tomography = statistics.rmsPercent;
        if (tomoDoc.has_tomographic_attenuation && statistics.hasAttenuation())
            tomoDoc.RMSE_attenuation = statistics.attenuationRmsPercent;
    }

    uncheckSectionLayers();
    showTomographySection(true);

    if (useAi)
        runAiPostFilterWithIndicator();
    refreshAiComparisonWindow();
}

void Quovera_MainWindows::refreshAiComparisonWindow()
{
    // An open comparison window follows the model: it shows the new model's
    // AI comparison, or goes away when the model has none.
    if (!aiComparisonDialog || !aiComparisonDialog->isVisible())
        return;
    if (tomoDoc.g && tomoDoc.g->has_ai_filtered)
        aiComparisonDialog->setContext(&tomoDoc, palettes.getCurrentPalette(), units::unitSystem(), exportFontScale);
    else
        aiComparisonDialog->hide();
}

void Quovera_MainWindows::runAiPostFilterWithIndicator()
{
    logger->log("AI post-filter (Tarvik M3): starting ...", 0);
    AiBusyDialog busy(this);
    busy.setMessage(tr("AI filter: denoising velocity model and re-tracing rays..."));
    QString error;
    bool ok = false;
    {
        lockDocumentActions(true);
        const auto release = qScopeGuard([this] { lockDocumentActions(false); });
        busy.show();
        std::future<bool> task = std::async(std::launch::async, AiPostFilterTask(&tomoDoc, &error));
        waitForBackgroundTask(
            [&task] { return task.wait_for(std::chrono::milliseconds(16)) == std::future_status::ready; });
        ok = task.get();
        busy.hide();
    }

    if (!ok) {
        logger->log("AI post-filter (Tarvik M3): FAILED - " + error.toStdString(), 0);
        prompts().warning(this, tr("AI Filter"), error);
        return;
    }
    logger->log("AI post-filter (Tarvik M3): COMPLETED.", 0);
    rebuildAiSectionValues();
    applyActionStates();
}

void Quovera_MainWindows::on_actionDefine_model_velocity_triggered()
{
    logSlot("Quovera_MainWindows::on_actionDefine_model_velocity_triggered");
    if (tomographyRun)
        return;
    runGuarded("Starting model", [this] {
        select_speed_Dialog dialog;
        dialog.setTomoDoc(&tomoDoc);
        if (shellhooks::runDialog(dialog) != QDialog::Accepted)
            return;
        setModified(true);
        rebuildSectionData(); // the new starting model
        refreshAiComparisonWindow();
    });
}

void Quovera_MainWindows::on_actionAI_Filter_Comparison_triggered()
{
    logSlot("Quovera_MainWindows::on_actionAI_Filter_Comparison_triggered");
    if (!tomoDoc.g || !tomoDoc.g->has_ai_filtered)
        return;
    runGuarded("AI filter comparison", [this] {
        if (!aiComparisonDialog)
            aiComparisonDialog = new AiFilterComparisonDialog(this);
        aiComparisonDialog->setContext(&tomoDoc, palettes.getCurrentPalette(), units::unitSystem(),
                                       exportFontScale);
        aiComparisonDialog->show();
        aiComparisonDialog->raise();
        aiComparisonDialog->activateWindow();
    });
}

void Quovera_MainWindows::on_actionRestore_previous_model_triggered()
{
    logSlot("Quovera_MainWindows::on_actionRestore_previous_model_triggered");
    if (tomographyRun || !tomoDoc.hasModelBackup)
        return;
    // The restore traces the rays on the restored model: off the GUI thread.
    std::string failure;
    {
        lockDocumentActions(true);
        progressBar->setRange(0, 0);
        progressBar->setFormat(tr("Restoring the previous model..."));
        progressBar->show();
        const auto release = qScopeGuard([this] {
            progressBar->hide();
            lockDocumentActions(false);
        });
        std::future<void> task = std::async(std::launch::async, [this, &failure] {
            try {
                tomoDoc.restore_tomography_model();
            } catch (const std::exception& e) {
                failure = e.what();
            }
        });
        waitForBackgroundTask(
            [&task] { return task.wait_for(std::chrono::milliseconds(16)) == std::future_status::ready; });
        task.get();
    }
    if (!failure.empty())
        logger->log("Restoring the previous model failed: " + failure, 1);

    showTomographySection(false);
    if (tomoDoc.g && tomoDoc.g->has_ai_filtered)
        rebuildAiSectionValues();
    // The restored model is shown as velocity with rays, not as its AI views.
    ui->actionShow_AI_Filtered_Model->setChecked(false);
    ui->actionShow_AI_Difference_Map->setChecked(false);
    applyActionStates();
    refreshAiComparisonWindow();
    // The restored model differs from the one in the project file.
    setModified(true);
}
