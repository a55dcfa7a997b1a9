#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "logger.h"
#include "prompt_service.h"
#include "refraction_data.h"
#include "refractionlinesettingsdialog.h"
#include "refractionprocessingdialog.h"
#include "section_modes.h"
#include "shell_hooks.h"
#include "vtkviewer.h"

#include <exception>

// Refraction actions.

void Quovera_MainWindows::replaceRefractionRecord(refractionDataStructure* record)
{
    // The section view lets go of the record before it is deleted, and the
    // new one has no line shown yet (the actions are unchecked with it).
    refractionDataStructure* old = refractionData;
    refractionData = record;
    if (record)
        record->tomoDoc = &tomoDoc;
    hideRefractionLine();
    ui->vtk_widget->refractionData = record;
    delete old;
}

bool Quovera_MainWindows::refractionHasDepths() const
{
    return refractionData && !refractionData->refractData.cData.empty() &&
           !refractionData->refractData.cData[0].z.empty();
}

void Quovera_MainWindows::on_actionRefraction_triggered()
{
    logSlot("Quovera_MainWindows::on_actionRefraction_triggered");
    try {
        if (!tomoDoc.hasEnoughPicks()) {
            const auto answer =
                prompts().question(this, tr("Warning:"),
                                   tr("Incomplete set of picks. \n \n") +
                                       tr("Do you want to run refraction processing anyway? "),
                                   PromptService::Yes | PromptService::No, PromptService::No);
            if (answer != PromptService::Yes)
                return;
        }
        if (!refractionData) {
            auto* record = new refractionDataStructure(&tomoDoc);
            record->rebuildFromDocument();
            replaceRefractionRecord(record);
        }
        refractionData->tomoDoc = &tomoDoc;
        const refractionDataStructure before = *refractionData;

        RefractionProcessingDialog dialog;
        dialog.dialogRunner = [](QDialog& d) { return shellhooks::runDialog(d); };
        dialog.setTomoDoc(&tomoDoc);
        dialog.setRefractionData(refractionData);
        dialog.setBoreholes(&boreholeSet, ui->actionShow_Boreholes->isChecked());
        dialog.logger = logger;
        dialog.setModal(true);
        shellhooks::runDialog(dialog);

        // New depths are drawn when asked for; a run that left none hides the
        // old line too, so its switch is never left checked out of reach.
        refractionLineShown = false;
        applyActionStates();
        // Layer edits and results live in the record, which is saved with the project.
        if (!(before == *refractionData))
            setModified(true);
        if (logger)
            logger->log("Refraction Executed", 0);
        updateRefractionLineOnSection();
    } catch (const std::exception& e) {
        prompts().critical(this, tr("Refraction"),
                           tr("Refraction processing failed: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}

void Quovera_MainWindows::on_actionShow_refraction_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_refraction_triggered");
    refractionLineShown = ui->actionShow_refraction->isChecked();
    applyActionStates();
    updateRefractionLineOnSection();
}

void Quovera_MainWindows::on_actionRefraction_options_triggered()
{
    logSlot("Quovera_MainWindows::on_actionRefraction_options_triggered");
    RefractionLineSettingsDialog dialog(this);
    dialog.setLineColor(
        QColor(settings.refractionLineRed, settings.refractionLineGreen, settings.refractionLineBlue, 255));
    dialog.setLineWidth(settings.refractionLineWidth);
    if (shellhooks::runDialog(dialog) != QDialog::Accepted)
        return;
    const QColor colour = dialog.getLineColor();
    settings.refractionLineRed = colour.red();
    settings.refractionLineGreen = colour.green();
    settings.refractionLineBlue = colour.blue();
    settings.refractionLineWidth = dialog.getLineWidth();
    if (!settings.save())
        prompts().warning(this, tr("Settings"), tr("The settings file could not be written."));
    updateRefractionLineOnSection();
    if (logger)
        logger->log("Refraction line settings updated: RGB(" + std::to_string(colour.red()) + "," +
                        std::to_string(colour.green()) + "," + std::to_string(colour.blue()) +
                        "), Width: " + std::to_string(settings.refractionLineWidth),
                    0);
}

void Quovera_MainWindows::hideRefractionLine()
{
    refractionLineShown = false;
    ui->vtk_widget->showRefraction = false;
}

void Quovera_MainWindows::updateRefractionLineOnSection()
{
    // The section view takes the record, whether its line is shown and the
    // line's colour and width from the settings, then redraws its display.
    vtkViewer* view = ui->vtk_widget;
    view->refractionData = refractionData;
    view->showRefraction = refractionLineShown;
    view->refractionLineColor[0] = settings.refractionLineRed;
    view->refractionLineColor[1] = settings.refractionLineGreen;
    view->refractionLineColor[2] = settings.refractionLineBlue;
    view->refractionLineWidth = settings.refractionLineWidth;
    if (tomoDoc.g)
        view->showProfile(ProfileShowType::Redraw);
}
