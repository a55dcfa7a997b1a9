/*
 * Turns the tomographic section, the traveltime curves and the traces into image and drawing
 * files. The menu actions take three routes: a batch of images chosen in one dialog, a picture of
 * the current page, or one section file whose format comes from a table. Each route settles what
 * to write and where, asks its questions first, renders under a wait cursor and ends in the same
 * report of written and failed files. The background, font factor and colour bar choices made for
 * the image batch are window state that the section files reuse.
 */
#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "confirm_file_replace.h"
#include "image_set_export.h"
#include "logger.h"
#include "prompt_service.h"
#include "save_path.h"
#include "section_export.h"
#include "section_mode_look.h"
#include "selectexport.h"
#include "set_screenshot_scale_dialog.h"
#include "shell_hooks.h"
#include "vtkviewer.h"
#include "work_folder.h"

#include <QApplication>
#include <QDir>

// Image exports of the section and the traces.

namespace {

// Ties the wait cursor to a scope, so early returns and exceptions restore it too. Its place
// matters: declared before a dialog, it would leave the user answering under a wait cursor.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// These are tab positions compared with the tab widget's current index, so they must follow the
// order of the tabs in the form.
constexpr int sectionPage = 2;
constexpr int travelTimePage = 1;

} // namespace

// Gives one message box per export. Written files come first, then the notes, then the failures; a
// single failure turns the whole report into a warning, even when other files were written. With
// two files written and one failed, the user gets a warning that lists all three.
void Quovera_MainWindows::reportImageExport(const QString& title, const QStringList& written,
                                            const QStringList& failures, const QStringList& notes)
{
    for (const QString& f : failures)
        if (logger)
            logger->log(("Image export failed: " + f).toStdString(), 0);
    QString text;
    if (!written.isEmpty())
        text += tr("Files written: %1").arg(written.size()) + QLatin1Char('\n') + written.join('\n') +
                QStringLiteral("\n\n");
    for (const QString& n : notes)
        text += n + QLatin1Char('\n');
    if (!failures.isEmpty()) {
        text += tr("These files could not be written:") + QLatin1Char('\n') + failures.join('\n');
        prompts().warning(this, title, text.trimmed());
        return;
    }
    // Reached only without failures. A cancelled export that wrote nothing already has its note
    // here, so this text appears only when there is neither a file nor a note.
    if (text.isEmpty())
        text = tr("No file was written.");
    prompts().information(this, title, text.trimmed());
}

// Collects the choices, turns them into a list of jobs and runs them with two callbacks, one that
// asks about replacing files and one that writes. Leaving either the options dialog or the folder
// dialog ends the action before any job is built.
void Quovera_MainWindows::on_actionImages_triggered()
{
    logSlot("Quovera_MainWindows::on_actionImages_triggered");
    try {
        vtkViewer* view = ui->vtk_widget;
        // Both the document and the view must hold a grid: the section is drawn from the view,
        // while the rays come from the document.
        const bool hasGrid = tomoDoc.g != nullptr && view->getGrid() != nullptr;
        const bool hasRays = hasGrid && !tomoDoc.rays.empty();
        const int shown = view->showType;
        // The isoline entries depend on the mode shown at this moment, not only on the data: with
        // a grid but a mode that fails this test, they are all switched off.
        const bool isolines =
            hasGrid && showsContoursOver(shown, {SectionArray::Velocity, SectionArray::VerticalGradient,
                                                 SectionArray::Laplacian});

        selectExport dialog(exportBackground, this);
        dialog.setExportProf(hasGrid);
        dialog.setExportProfGradient(hasGrid);
        dialog.setExportProfLaplacian(hasGrid);
        dialog.setExportProfVelocityRays(hasRays);
        dialog.setExportProfGradientRays(hasRays);
        dialog.setExportProfLaplacianRays(hasRays);
        dialog.setExportProfIsolines(isolines);
        dialog.setExportProfIsolinesFilled(isolines);
        dialog.setExportProfIsolinesOnGradient(isolines);
        dialog.setExportProfIsolinesOnLaplacian(isolines);
        dialog.setExportTraces(!tomoDoc.ttArray.empty());
        dialog.setExportTT(tomoDoc.hasTravelTimes());
        dialog.setFontScaleFactor(exportFontScaleFactor);
        dialog.setExportHorizontalColorBar(settings.savePngHColorbar);
        dialog.setNumberOfLabels(exportFontScale);
        if (shellhooks::runDialog(dialog) != QDialog::Accepted)
            return;
        // These two choices are kept as soon as the dialog is accepted, even if the folder dialog
        // is then cancelled. The number of labels and the colour bar are stored only once a folder
        // is chosen.
        exportBackground = dialog.backgroundColor;
        exportFontScaleFactor = dialog.fontScaleFactor;

        const QString folder =
            prompts().getExistingDirectory(this, tr("Select Output Folder"), QString::fromStdString(historyFolder()));
        if (folder.isEmpty())
            return;
        workfolder::saveHistoryFolder(historyFilePath, QDir(folder).absolutePath().toStdString());
        exportFontScale = dialog.numberOfLabels;
        settings.savePngHColorbar = dialog.horizontalColorBar;
        // A settings file that cannot be written is only logged; the export goes on with the
        // values in memory.
        if (!settings.save() && logger)
            logger->log("The settings file could not be written", 0);

        ImageSetChoices c;
        c.traces = dialog.exportTraces;
        c.travelTimes = dialog.exportTT;
        c.profile = dialog.exportProf;
        c.profileRays = dialog.exportProfRays;
        c.profileIsolines = dialog.exportProfIsolines;
        c.profileIsolinesFilled = dialog.exportProfIsolinesFilled;
        c.profileGradient = dialog.exportProfGradient;
        c.profileLaplacian = dialog.exportProfLaplacian;
        c.profileGradientRays = dialog.exportProfGradientRays;
        c.profileLaplacianRays = dialog.exportProfLaplacianRays;
        c.profileGradientIsolines = dialog.exportProfIsolinesOnGradient;
        c.profileLaplacianIsolines = dialog.exportProfIsolinesOnLaplacian;
        const auto jobs = buildImageSetJobs(folder, dialog.getBasename(), c, int(tomoDoc.ttArray.size()));
        // By now the folder and the settings have been stored, so they are remembered even when no
        // image was ticked.
        if (jobs.empty()) {
            prompts().information(this, tr("Export Images"), tr("No image was chosen."));
            return;
        }

        view->setFontScale(exportFontScale);
        SectionExportOptions options;
        options.background = exportBackground;
        options.equidistantLabels = dialog.equidistantLabels;
        options.horizontalColorBar = settings.savePngHColorbar;
        options.width = 4096;
        options.fontScale = exportFontScaleFactor;
        options.newEngine = dialog.usesNewEngine;
        // Closing the box without choosing a button falls into the default branch and counts as
        // Cancel, not as No.
        const auto ask = [](const QString& path) {
            Confirm_File_Replace box(path);
            switch (shellhooks::runDialog(box)) {
            case QMessageBox::Yes: return ReplaceAnswer::Yes;
            case QMessageBox::YesToAll: return ReplaceAnswer::YesToAll;
            case QMessageBox::No: return ReplaceAnswer::No;
            default: return ReplaceAnswer::Cancel;
            }
        };
        // The cursor is set for each job rather than around the whole run, so it does not cover
        // the questions put by the other callback.
        const auto write = [&](const ImageSetJob& job) {
            BusyCursor busy;
            // Without a grid the writer gets a null view. Jobs that are not section images skip
            // the change of look below, as they do not depend on the section's colours.
            if (!hasGrid || !isSectionImageJob(job))
                return writeImageSetJob(job, &tomoDoc, hasGrid ? view : nullptr, options, settings.twoColors);
            // Each layer with its own colours and contour lines, not the shown one's.
            const SectionModeLook look = sectionLookFor(*view, view->currentPalette(), job.kind);
            return writeImageSetJob(job, &tomoDoc, view, options, settings.twoColors);
        };
        // A cancelled run still reports what it wrote before stopping, with the cancellation added
        // as a note.
        const ImageSetResult result = runImageSetJobs(jobs, ask, write);
        QStringList notes;
        if (!result.skipped.isEmpty())
            notes << tr("Existing files kept: %1").arg(result.skipped.size());
        if (result.cancelled)
            notes << tr("The export was cancelled.");
        reportImageExport(tr("Export Images"), result.written, result.failures, notes);
    } catch (const std::exception& e) {
        prompts().critical(this, tr("Export Images"), QString::fromLocal8Bit(e.what()));
    }
}

// Saves what the current tab shows. The page is read once at the start, and that value decides
// both the checks and the way the picture is made.
void Quovera_MainWindows::on_actionScreenshot_triggered()
{
    logSlot("Quovera_MainWindows::on_actionScreenshot_triggered");
    try {
        const int page = ui->tabWidget->currentIndex();
        if (page != sectionPage && page != travelTimePage) {
            prompts().information(this, tr("Screenshot"),
                                  tr("Screenshots are taken of the traveltime curves and of the tomographic profile."));
            return;
        }
        if (page == sectionPage && !ui->vtk_widget->getGrid()) {
            prompts().warning(this, tr("Screenshot"),
                              tr("There is no velocity section to export: build the grid first."));
            return;
        }
        const QString chosen = prompts().getSaveFileName(
            this, tr("Save Screenshot"), QString::fromStdString(historyFolder()), tr("Image file png (*.png)"));
        if (chosen.isEmpty()) {
            if (logger)
                logger->log("Empty filename to be saved", 0);
            return;
        }
        const QString name = withSuffixAsked(this, chosen, QStringLiteral(".png"));
        if (name.isEmpty())
            return;
        // The folder is remembered before rendering, so it stays the starting point for the next
        // dialog even if the picture fails.
        rememberFolderOf(name);
        QImage image;
        QString problem;
        if (page == sectionPage) {
            set_screenshot_scale_dialog scaleDialog;
            // Cancelling the scale dialog does not cancel the screenshot; it is taken at scale
            // 1.0.
            const double scale = shellhooks::runDialog(scaleDialog) == QDialog::Accepted ? scaleDialog.getScale() : 1.0;
            BusyCursor busy;
            image = ui->vtk_widget->screenshot(scale, &problem);
        } else {
            image = travelTimePicture(&tomoDoc, settings.twoColors);
        }
        // Saving is tried only for a picture that exists. A null one gives the renderer's own
        // reason if there is one, otherwise the general message, which is what a failed traveltime
        // picture gets since it sets no reason.
        const QString error = !image.isNull()    ? saveImageAtomically(image, name)
                              : problem.isEmpty() ? tr("The picture could not be rendered.")
                                                  : problem;
        reportImageExport(tr("Screenshot"), error.isEmpty() ? QStringList{name} : QStringList{},
                          error.isEmpty() ? QStringList{} : QStringList{name + QStringLiteral(": ") + error}, {});
    } catch (const std::exception& e) {
        prompts().critical(this, tr("Screenshot"), QString::fromLocal8Bit(e.what()));
    }
}

// Walks the format table in order and creates the missing menu entries. An added action becomes a
// child of the window under the format's name, so a second call finds it and adds no duplicate.
void Quovera_MainWindows::addSectionExportActions()
{
    // The form has the entries of the formats it was made with; a format
    // added to the table gets an entry after the last of them.
    QAction* previous = nullptr;
    for (const SectionFileFormat& format : sectionFileFormats()) {
        const QString name = QString::fromLatin1(format.action);
        if (QAction* inForm = findChild<QAction*>(name)) {
            previous = inForm;
            continue;
        }
        auto* action = new QAction(tr(format.menuText), this);
        action->setObjectName(name);
        // The lambda and the list below both keep the address of the table's entry, so the table
        // must stay in place as long as these actions exist.
        connect(action, &QAction::triggered, this, [this, &format] {
            logSlot(format.action);
            exportSection(format);
        });
        const QList<QAction*> entries = ui->menuExport->actions();
        // With five entries and the previous one at index 2, the new action goes in before index
        // 3; with the previous one at index 4, the position equals the size and it is appended.
        // With no previous action it also goes last.
        const qsizetype at = previous ? entries.indexOf(previous) + 1 : entries.size();
        if (at < entries.size())
            ui->menuExport->insertAction(entries[at], action);
        else
            ui->menuExport->addAction(action);
        addedSectionExportActions.emplace_back(action, &format);
        previous = action;
    }
}

// Common path for every section format; the format supplies the caption, filter, suffix, companion
// files and writer. All questions come before the write, so a refusal leaves the disk and the
// remembered folder unchanged.
void Quovera_MainWindows::exportSection(const SectionFileFormat& format)
{
    const QString title = tr(format.caption);
    try {
        vtkViewer* view = ui->vtk_widget;
        if (!view->getGrid()) {
            prompts().warning(this, title, tr("There is no velocity section to export: build the grid first."));
            return;
        }
        const QString chosen =
            prompts().getSaveFileName(this, title, QString::fromStdString(historyFolder()), tr(format.filter));
        if (chosen.isEmpty())
            return;
        const QString name = withSectionFileSuffix(format, chosen);
        if (!mayReplaceSuffixedFile(this, chosen, name))
            return;
        // The pictures a drawing refers to are replaced only when the user
        // says so, like the drawing itself; a No writes nothing at all.
        if (format.companions)
            for (const QString& beside : format.companions(name))
                if (!mayReplaceFile(this, beside))
                    return;
        rememberFolderOf(name);
        SectionExportOptions options;
        // The section is exported in the mode now on screen, unlike the image batch, where each
        // job names its own.
        options.mode = view->showType;
        options.background = exportBackground;
        options.equidistantLabels = true;
        options.horizontalColorBar = settings.savePngHColorbar;
        options.width = 4096;
        options.fontScale = exportFontScaleFactor;
        QString error;
        {
            // The inner block ends the wait cursor before the report opens its message box.
            BusyCursor busy;
            error = format.write(*view, name, options);
        }
        QStringList written;
        // Companion files are listed only when the writer returns no error; on failure the report
        // names the main file alone.
        if (error.isEmpty()) {
            written << name;
            if (format.companions)
                written << format.companions(name);
        }
        reportImageExport(title, written, error.isEmpty() ? QStringList{} : QStringList{name + QStringLiteral(": ") + error},
                          {});
    } catch (const std::exception& e) {
        prompts().critical(this, title, QString::fromLocal8Bit(e.what()));
    }
}

void Quovera_MainWindows::on_actionDXF_triggered()
{
    logSlot("Quovera_MainWindows::on_actionDXF_triggered");
    // The lookup result is dereferenced unchecked, so the format table must keep an entry under
    // this exact action name; the same holds for the SVG action.
    exportSection(*sectionFileFormat(QStringLiteral("actionDXF")));
}

void Quovera_MainWindows::on_actionSVG_triggered()
{
    logSlot("Quovera_MainWindows::on_actionSVG_triggered");
    exportSection(*sectionFileFormat(QStringLiteral("actionSVG")));
}
