/*
 * Writes the document's data to files the user picks, as text, Surfer grid, travel time exchange,
 * KML or a PDF or ODT report, and opens the traveltime table. An export checks what it needs, asks
 * for a file, builds and writes the content, and ends in reportExportOutcome(), which logs and
 * shows the result. Text and KML exports share runTextExport(), which takes the builder as a
 * function. writeReport() collects the choices and passes a callback, through which
 * reportPicture() draws each requested figure from the live document.
 */
#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "drawTraces.h"
#include "drawttime.h"
#include "exportgriddialog.h"
#include "grid.h"
#include "grid_text.h"
#include "kml_export.h"
#include "logger.h"
#include "otte_export.h"
#include "prompt_service.h"
#include "save_path.h"
#include "section_colours.h"
#include "section_export.h"
#include "section_mode_look.h"
#include "selectexport.h"
#include "shell_hooks.h"
#include "surfer_grid.h"
#include "traveltime_plot_painter.h"
#include "traveltimes_table_dialog.h"
#include "vtkviewer.h"
#include "whole_file.h"
#include "work_folder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProgressDialog>
#include <QScopeGuard>

#include <exception>

// Data exports, reports and the traveltime table.

namespace {

// Restores the cursor however the export ends.
struct ExportCursor {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. A copy of this
    // object would restore twice, which is why copying is deleted.
    ExportCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ExportCursor() { QApplication::restoreOverrideCursor(); }
    ExportCursor(const ExportCursor&) = delete;
    ExportCursor& operator=(const ExportCursor&) = delete;
};

} // namespace

// Returns an empty string when the user cancels, and the remembered folder then stays as it was.
// With `rememberedFolder` false the dialog starts in the home folder and the choice is not stored.
QString Quovera_MainWindows::askExportFile(const QString& caption, const QString& filter, bool rememberedFolder)
{
    const QString start = rememberedFolder
                              ? QString::fromStdString(workfolder::loadHistoryFolder(historyFilePath))
                              : QDir::homePath();
    const QString file = prompts().getSaveFileName(this, caption, start, filter);
    if (!file.isEmpty() && rememberedFolder)
        workfolder::saveHistoryFolder(historyFilePath, QFileInfo(file).absolutePath().toStdString());
    return file;
}

// Ends an export with one log entry and one message box. `why` is used only on failure. The catch
// blocks pass an empty path, since the file name is local to the try block they left.
void Quovera_MainWindows::reportExportOutcome(bool written, const QString& path, const std::string& why)
{
    if (written) {
        if (logger)
            logger->log("Exported " + path.toStdString(), 0);
        prompts().information(this, tr("Export Successful"), tr("Exported to %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (logger)
        logger->log("Export of " + path.toStdString() + " failed: " + why, 1);
    prompts().critical(this, tr("Export Error"),
                       tr("The file %1 was not written: %2")
                           .arg(QDir::toNativeSeparators(path), QString::fromStdString(why)));
}

void Quovera_MainWindows::writeTextExport(const QString& path, const std::optional<QByteArray>& text,
                                          const std::string& why)
{
    std::string reason = why;
    bool written = false;
    {
        // The inner block ends the wait cursor before reportExportOutcome() opens its message box.
        ExportCursor cursor;
        // Without a text nothing is written, and `reason` still holds the builder's explanation.
        // With a text, saveWholeFile() can put its own reason there.
        written = text && saveWholeFile(path.toStdString(), *text, &reason);
    }
    reportExportOutcome(written, path, reason);
}

// The file is asked for first, so a cancelled dialog costs no build. `build` returns no value on
// failure and explains it through its argument. It runs before the wait cursor is set, which lets
// a builder put a question to the user.
void Quovera_MainWindows::runTextExport(const QString& caption, const QString& filter, const std::string& logPrefix,
                                        const std::function<std::optional<QByteArray>(std::string*)>& build)
{
    try {
        const QString file = askExportFile(caption, filter, true);
        if (file.isEmpty())
            return;
        if (logger)
            logger->log(logPrefix + file.toStdString(), 0);
        std::string why;
        const auto text = build(&why);
        writeTextExport(file, text, why);
    } catch (const std::exception& e) {
        reportExportOutcome(false, QString(), e.what());
    }
}

void Quovera_MainWindows::on_actionExport_tomographic_data_triggered()
{
    logSlot("Quovera_MainWindows::on_actionExport_tomographic_data_triggered");
    runTextExport(tr("Export Gridded Data"),
                  tr("Save gridded tomographic velocity in a text file (*.txt);;All Files (*)"),
                  "Exporting tomographic data on file: ",
                  [this](std::string* why) { return gridtext::tomographicDataText(tomoDoc, why); });
}

bool Quovera_MainWindows::gridToExport()
{
    // The pointer is tested before isValid() is called through it. Callers may dereference
    // `tomoDoc.g` once this returned true.
    if (tomoDoc.g && tomoDoc.g->isValid())
        return true;
    prompts().warning(this, tr("Export Error"), tr("No tomographic grid available to export."));
    return false;
}

void Quovera_MainWindows::on_actionGridded_Data_triggered()
{
    logSlot("Quovera_MainWindows::on_actionGridded_Data_triggered");
    if (!gridToExport())
        return; // the action stays reachable before a grid exists
    runTextExport(tr("Export Gridded Data"),
                  tr("Save gridded tomographic velocity in a text file (*.txt);;All Files (*)"),
                  "Exporting tomographic data on file: ", [this](std::string* why) {
                      // The question comes up only when the document has geographic coordinates.
                      // Without them the && stops early and `geographic` is false with no prompt.
                      const bool geographic =
                          tomoDoc.geoCoord_isSet &&
                          prompts().question(this, tr("Export in Geographic Coordinates"),
                                             tr("Do you want to export the data in geographic coordinates?"),
                                             PromptService::Yes | PromptService::No) == PromptService::Yes;
                      return gridtext::griddedDataText(tomoDoc, geographic, why);
                  });
}

void Quovera_MainWindows::on_actionVertical_average_velocity_profile_triggered()
{
    logSlot("Quovera_MainWindows::on_actionVertical_average_velocity_profile_triggered");
    runTextExport(tr("Export average velocity"),
                  tr("Save vertical profile of velocity in a text file (*.txt);;All Files (*)"),
                  "Exporting average velocity data on file: ",
                  [this](std::string* why) { return gridtext::verticalProfileText(tomoDoc, why); });
}

void Quovera_MainWindows::on_actionExport_surfer_grd_triggered()
{
    logSlot("Quovera_MainWindows::on_actionExport_surfer_grd_triggered");
    try {
        if (!gridToExport())
            return;
        // Attenuation is offered only when the document holds it and it is enabled; the third
        // choice also needs a frequency above zero. With `Q_freq` at 0 and attenuation enabled,
        // the dialog gets true for the second flag and false for the third.
        const bool attenuation = tomoDoc.has_tomographic_attenuation && tomoDoc.attenuation_enabled;
        int quantity = 0;
        {
            ExportGridDialog dialog(this);
            dialog.setAvailableDataTypes(tomoDoc.has_tomographic_info, attenuation,
                                         attenuation && tomoDoc.Q_freq > 0.0);
            if (shellhooks::runDialog(dialog) != QDialog::Accepted)
                return;
            // Copied out because the dialog is destroyed at the end of this block, before the file
            // dialog opens.
            quantity = dialog.selectedDataType();
        }
        const QString chosen =
            askExportFile(tr("Export Surfer 6 Binary Grid"), tr("Surfer 6 Binary Grid (*.grd)"), true);
        if (chosen.isEmpty())
            return;
        // The name written can differ from the one picked once the suffix is applied, so the check
        // below takes both names. A refusal ends the export before anything is written.
        const QString file = QString::fromStdString(surfergrid::withGrdSuffix(chosen.toStdString()));
        if (!mayReplaceSuffixedFile(this, chosen, file))
            return;
        std::string why;
        bool written = false;
        {
            ExportCursor cursor;
            // The dialog's integer is cast straight to the enum, so the numbering of its data
            // types and of surfergrid::Quantity must stay the same. gridToExport() has made sure
            // that the grid may be dereferenced.
            written = surfergrid::writeGrid(file.toStdString(), *tomoDoc.g, tomoDoc.xOffset,
                                            static_cast<surfergrid::Quantity>(quantity), tomoDoc.Q_freq, &why);
        }
        reportExportOutcome(written, file, why);
    } catch (const std::exception& e) {
        reportExportOutcome(false, QString(), e.what());
    }
}

void Quovera_MainWindows::on_actionExport_TravelTimes_triggered()
{
    logSlot("Quovera_MainWindows::on_actionExport_TravelTimes_triggered");
    try {
        // The last argument is false: this export starts in the home folder and leaves the folder
        // remembered by the other exports alone.
        const QString file = askExportFile(tr("Save TravelTimeExchange"),
                                           tr("Open Travel Time Exchange format (*.otte);;All Files (*)"), false);
        if (file.isEmpty())
            return;
        std::string why;
        const bool written = otteexport::writeDocument(file.toStdString(), tomoDoc, &why);
        reportExportOutcome(written, file, why);
    } catch (const std::exception& e) {
        reportExportOutcome(false, QString(), e.what());
    }
}

bool Quovera_MainWindows::geographicReferenceForKml()
{
    if (tomoDoc.geoCoord_isSet)
        return true;
    prompts().critical(this, tr("Warning"),
                       tr("Geographical coordinates are missing, data cannot be exported in KML format"));
    return false;
}

void Quovera_MainWindows::on_actionExportSeismic_line_triggered()
{
    logSlot("Quovera_MainWindows::on_actionExportSeismic_line_triggered");
    try {
        if (!geographicReferenceForKml())
            return;
        runTextExport(tr("Export Seismic Line to KML"), tr("KML (*.kml);;All Files (*)"),
                      "Exporting tomographic data on file: ", [this](std::string* why) {
                          const QByteArray kml = kmlexport::seismicLineKml(
                              tomoDoc, QString::fromStdString(tomoDoc.title) + tr(" Shots and Receivers ") + QLatin1Char(' '),
                              why);
                          // An empty KML means failure. Turned into no value, it makes
                          // writeTextExport() report `why` instead of writing an empty file.
                          return kml.isEmpty() ? std::nullopt : std::optional<QByteArray>(kml);
                      });
    } catch (const std::exception& e) {
        reportExportOutcome(false, QString(), e.what());
    }
}

void Quovera_MainWindows::on_actionExportTomographic_profile_2_KML_triggered()
{
    logSlot("Quovera_MainWindows::on_actionExportTomographic_profile_2_KML_triggered");
    try {
        if (!geographicReferenceForKml())
            return;
        // The order matters: `g` is dereferenced only after isGridInitialized() returned true.
        if (!tomoDoc.isGridInitialized("Quovera_MainWindows::on_actionExportTomographic_profile_2_KML_triggered") ||
            !tomoDoc.g->isValid()) {
            prompts().warning(nullptr, tr("Error"), tr("Grid not available. Please create a grid before exporting KML."));
            return;
        }
        if (palettes.palettes.empty()) {
            prompts().critical(this, tr("Export Error"), tr("There is no colour palette to colour the section with."));
            return;
        }
        // Runs after the empty list was turned away, as no index could be valid there, and before
        // the builder below asks for the current palette.
        palettes.repairCurrentIndex();
        runTextExport(tr("Export Tomography to KML"), tr("KML (*.kml);;All Files (*)"),
                      "Exporting tomographic data on KML file: ", [this](std::string* why) {
                          const QString title = QString::fromStdString(tomoDoc.title);
                          const QByteArray kml = kmlexport::tomographyKml(
                              tomoDoc, palettes.getCurrentPalette().color_gradient, title + tr(" Profile"), title, why);
                          return kml.isEmpty() ? std::nullopt : std::optional<QByteArray>(kml);
                      });
    } catch (const std::exception& e) {
        reportExportOutcome(false, QString(), e.what());
    }
}

void Quovera_MainWindows::on_actionView_travel_times_table_triggered()
{
    logSlot("Quovera_MainWindows::on_actionView_travel_times_table_triggered");
    try {
        traveltimes_table_Dialog dialog(logger);
        // The dialog gets the address of the document, not a copy, and runs modally while that
        // pointer is in use.
        dialog.setTomoDoc(&tomoDoc);
        // Only an accepted dialog that reports changed picks marks the document modified and
        // repaints the traveltime plot; otherwise the title and the plot stay as they are.
        if (shellhooks::runDialog(dialog) == QDialog::Accepted && dialog.changedPicks()) {
            setModified(true);
            updateWindowTitle(true);
            if (ui->target_tt_plot)
                ui->target_tt_plot->update();
        }
    } catch (const std::exception& e) {
        if (logger)
            logger->log(std::string("Traveltime table: ") + e.what(), 1);
        prompts().critical(this, tr("Error"), QString::fromStdString(e.what()));
    }
}

void Quovera_MainWindows::installReportPictures()
{
    // A callback that is already set is kept, together with its availability flag, so
    // writeReport() can call this before every report.
    if (reportPictures)
        return;
    reportPictures = [this](const report::FigureRequest& request) { return reportPicture(request); };
    reportSectionsAvailable = true;
}

// Draws one figure of the report at the requested pixel size. A null image means there is no
// picture. Only the section case records a reason for that, in `reportPictureProblems`.
QImage Quovera_MainWindows::reportPicture(const report::FigureRequest& request)
{
    const QSize size = request.size;
    if (size.width() < 1 || size.height() < 1)
        return QImage();
    switch (request.kind) {
    case report::FigureKind::TravelTimes: {
        QImage image(size, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so the background must be filled before painting.
        image.fill(Qt::white);
        TravelTimePlotPainter plot;
        plot.setTomoDoc(&tomoDoc);
        plot.showComputed = true; // as the image set: with the times of the model, when there is one
        plot.twoColors = request.monochrome; // one colour per shot unless asked for black and red
        QPainter painter(&image);
        plot.paint(painter, size.width(), size.height());
        return image;
    }
    case report::FigureKind::Traces: {
        // Two lookups are checked in turn: the shot must index `ttArray`, and its `traceSetID`
        // must index `traceSets`. A shot whose `traceSetID` is -1 gives a null image before any
        // trace is touched.
        if (request.shot < 0 || request.shot >= int(tomoDoc.ttArray.size()))
            return QImage();
        const int set = tomoDoc.ttArray[std::size_t(request.shot)].traceSetID;
        if (set < 0 || set >= int(tomoDoc.traceSets.size()) || tomoDoc.traceSets[std::size_t(set)].traces.empty())
            return QImage(); // no record loaded: the report's stand-in
        const TraceSet& traces = tomoDoc.traceSets[std::size_t(set)];
        // The margin is taken off on both sides, and what is left is the size handed to draw(). An
        // image whose plot area is under 2 pixels either way gives no picture.
        const double plotWidth = size.width() - 2.0 * drawTraces::plotLeft;
        const double plotHeight = size.height() - 2.0 * drawTraces::plotTop;
        if (plotWidth < 2.0 || plotHeight < 2.0)
            return QImage();
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        // An off-screen seismogram that only reads the document.
        drawTraces view;
        view.setPrintMode(true);
        view.setTomoDoc(&tomoDoc);
        // The traces as the seismogram view shows them: filtered when the user shows them filtered.
        view.showFiltered = traces.hasFiltered && traces.showFiltered;
        view.setIndex(request.shot);
        QPainter painter(&image);
        view.draw(painter, plotWidth, plotHeight);
        return image;
    }
    case report::FigureKind::Section: {
        if (!tomoDoc.g || !tomoDoc.g->isValid())
            return QImage();
        SectionExportOptions options;
        options.mode = request.displayMode;
        options.background = request.look.background;
        options.equidistantLabels = request.look.equidistantLabels;
        options.horizontalColorBar = request.look.horizontalColorBar;
        // Only the width is passed on; for a section the requested height serves just for the
        // check at the top of this method.
        options.width = size.width();
        options.fontScale = request.look.fontScale;
        options.newEngine = request.look.newEngine;
        // A section that cannot be drawn leaves the report's empty frame;
        // the user is told which and why once the report is written.
        QString error;
        // Captures `error` by reference, so it reads the text as it stands when called. It adds
        // one line to `reportPictureProblems` and returns the null image, which lets the callers
        // below return its result directly.
        const auto notDrawn = [&]() {
            reportPictureProblems << report::sectionHeading(request.displayMode) + QStringLiteral(": ") +
                                         (error.isEmpty() ? tr("the section could not be rendered.") : error);
            return QImage();
        };
        vtkViewer* view = ui->vtk_widget;
        if (view->getGrid()) {
            // The view's own scene, with the palette and contour lines the
            // view would show this mode with, both restored afterwards.
            QImage image;
            {
                // `look` is not used by name, but it has to live until the picture is rendered. As
                // an unnamed temporary it would be gone before the next line. The inner braces end
                // it before the image is returned.
                const SectionModeLook look = sectionLookFor(*view, view->currentPalette(), request.displayMode);
                image = renderSectionPicture(*view, options, &error);
            }
            // A failed render of the view is not final: control falls through to the separate
            // scene built from the document below.
            if (!image.isNull())
                return image;
        }
        // No view holds the section: the document drawn with the current palette.
        SectionScene scene;
        scene.setTomoDoc(&tomoDoc);
        scene.measurementUnits = view->measurementUnits;
        scene.sectionArrays().buildEverything(&tomoDoc);
        if (!scene.getGrid())
            return notDrawn();
        // The label density goes to the scene and the look's font scale went into the options. The
        // view's scene needs no such call here, because writeReport() has already given it the
        // same value.
        scene.setFontScale(request.look.labelDensity);
        const SectionModeLook look = sectionLookFor(scene, palettes.getCurrentPalette(), request.displayMode);
        const QImage image = renderSectionPicture(scene, options, &error);
        return image.isNull() ? notDrawn() : image;
    }
    }
    return QImage();
}

SectionModeLook Quovera_MainWindows::sectionLookFor(SectionScene& scene, const ColorPalette& shown, int mode) const
{
    // Contour levels as the view sets them; no choice gives the default count.
    static const std::set<double> none;
    // Without customized contours the empty set is passed, and without equal spacing the count is
    // 0. The object is returned as an unnamed temporary, so it is built directly in the caller's
    // variable and destroyed once, at the end of the caller's scope.
    return SectionModeLook(scene, shown, ui->vtk_widget->showType, mode, contourCustomized ? contourValues : none,
                           contourEquallySpaced ? contourCount : 0);
}

// Runs a whole report: preset the choices, let the user change them, store them, ask for the file,
// write under a lock, then report one of four outcomes: stopped, written with empty frames,
// written, or failed. Cancelling either dialog ends it with no file written.
void Quovera_MainWindows::writeReport(bool pdf)
{
    // Has to come first, because it can set `reportSectionsAvailable`, which is read a few lines
    // below.
    installReportPictures();
    selectExport choice(exportBackground, this);
    choice.setDocumentMode();
    const bool cells = reportSectionsAvailable && tomoDoc.g && tomoDoc.g->isValid();
    // Rays need a valid grid as well as traced rays. With no grid, `cells`, `rays` and `isolines`
    // are all false, and no section is preselected from here.
    const bool rays = cells && !tomoDoc.rays.empty();
    const int shown = ui->vtk_widget->showType;
    // The report contours the layers it draws: the velocity and the two gradients.
    const bool isolines = cells && showsContoursOver(shown, {SectionArray::Velocity, SectionArray::VerticalGradient,
                                                             SectionArray::Laplacian});
    choice.setExportProf(cells);
    choice.setExportProfGradient(cells);
    choice.setExportProfLaplacian(cells);
    choice.setExportProfVelocityRays(rays);
    choice.setExportProfGradientRays(rays);
    choice.setExportProfLaplacianRays(rays);
    choice.setExportProfIsolines(isolines);
    // Reads the flag back from the dialog rather than using `isolines`, so the three dependent
    // choices follow what the dialog actually holds.
    choice.setExportProfIsolinesFilled(choice.exportProfIsolines);
    choice.setExportProfIsolinesOnGradient(choice.exportProfIsolines);
    choice.setExportProfIsolinesOnLaplacian(choice.exportProfIsolines);
    choice.setExportTraces(!tomoDoc.traceSets.empty());
    if (tomoDoc.traceSets.empty())
        choice.disableTracesExport();
    choice.setExportTT(tomoDoc.hasTravelTimes());
    if (pdf)
        choice.setExportHorizontalColorBar(settings.savePngHColorbar);
    if (shellhooks::runDialog(choice) != QDialog::Accepted)
        return;
    // The choices are stored as soon as the dialog is accepted, before the file is asked for, so
    // they stay even when the file dialog is cancelled.
    exportBackground = choice.backgroundColor;
    settings.savePngHColorbar = choice.horizontalColorBar;
    // A settings file that cannot be written is only logged; the report goes on with the values in
    // memory.
    if (!settings.save() && logger)
        logger->log("The settings file could not be written", 0);
    exportFontScaleFactor = choice.fontScaleFactor;
    exportFontScale = choice.numberOfLabels;
    ui->vtk_widget->setFontScale(exportFontScale);

    report::Content content;
    content.travelTimes = choice.exportTT;
    content.traces = choice.exportTraces;
    // Pairs each choice with its display mode number. The order of the rows is the order in which
    // the modes enter `content.sections`: with only `exportProf` and `exportProfIsolinesFilled`
    // chosen, the list becomes 5, 3.
    const std::pair<bool, int> sections[] = {
        {choice.exportProf, 5},
        {choice.exportProfRays, 4},
        {choice.exportProfGradientRays, 9},
        {choice.exportProfLaplacianRays, 15},
        {choice.exportProfGradient, 7},
        {choice.exportProfLaplacian, 13},
        {choice.exportProfIsolines, 2},
        {choice.exportProfIsolinesFilled, 3},
        {choice.exportProfIsolinesOnGradient, 8},
        {choice.exportProfIsolinesOnLaplacian, 14},
    };
    for (const auto& [chosen, mode] : sections)
        if (chosen)
            content.sections.push_back(mode);
    content.look.background = exportBackground;
    content.look.equidistantLabels = choice.equidistantLabels;
    content.look.horizontalColorBar = settings.savePngHColorbar;
    content.look.newEngine = choice.usesNewEngine;
    content.look.fontScale = exportFontScaleFactor;
    content.look.labelDensity = exportFontScale;
    // completeBaseName() cuts only the last suffix, so "line.a.ext" gives "line.a". Without a
    // project file the name stays empty.
    content.projectName = hasProjectFile ? QFileInfo(QString::fromStdString(projectFilePath)).completeBaseName()
                                         : QString();

    const QString file = pdf ? askExportFile(tr("Save PDF"), tr("Portable Document Format (*.pdf);;All Files (*)"), true)
                             : askExportFile(tr("Save ODT"), tr("Open document format (*.odt);;All Files (*)"), true);
    if (file.isEmpty())
        return;
    if (logger)
        logger->log("Saving : " + file.toStdString() + " ... ", 0);
    std::string why;
    bool written = false;
    bool stopped = false;
    // Drops problems left by an earlier run, for instance one that ended in an exception, so they
    // are not reported against this file.
    reportPictureProblems.clear();
    {
        // At the end of this block the objects go in reverse order: the progress dialog closes,
        // the actions are unlocked, and the cursor is restored. All of that is done before a
        // message box opens.
        ExportCursor cursor;
        // The report reads the document between its steps, while events are
        // handled: every action and the document's windows are locked, and
        // the window-modal progress with its stop button is up from the start.
        lockDocumentActions(true);
        // Created right after the lock, so the actions are released on an exception too.
        const auto release = qScopeGuard([this] { lockDocumentActions(false); });
        QProgressDialog progress(tr("Writing the report..."), tr("Stop"), 0, report::stepCount(tomoDoc, content), this);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        progress.show();
        // The writer calls this with the number of steps done, and false asks it to stop. Events
        // are processed before wasCanceled() is read, so a click on the stop button counts at this
        // step and not one later. `stopped` outlives the block and tells a stop from a failure.
        const report::Progress step = [&progress, &stopped](int done, int) {
            progress.setValue(done);
            QCoreApplication::processEvents();
            stopped = progress.wasCanceled();
            return !stopped;
        };
        written = pdf ? report::writePdf(file.toStdString(), tomoDoc, content, reportPictures, &why, step)
                      : report::writeOdt(file.toStdString(), tomoDoc, content, reportPictures, &why, step);
    }
    // Tested before `written`, so that a stop by the user is not shown as an export error.
    if (stopped) {
        if (logger)
            logger->log("Saving : " + file.toStdString() + " ... STOPPED.", 0);
        prompts().information(this, tr("Report stopped"), tr("The report was stopped; no file was written."));
        return;
    }
    if (logger)
        logger->log("Saving : " + file.toStdString() + (written ? " ... COMPLETED." : " ... FAILED."), 0);
    QStringList notDrawn;
    // The swap empties the member as well, so the list does not linger after this report.
    notDrawn.swap(reportPictureProblems);
    // A written file with missing pictures gets this warning in place of the success message. If
    // the write itself failed, the list is ignored and the failure is reported below.
    if (written && !notDrawn.isEmpty()) {
        if (logger)
            logger->log("The report shows empty frames for: " + notDrawn.join(QStringLiteral("; ")).toStdString(), 1);
        prompts().warning(this, tr("Export Incomplete"),
                          tr("Exported to %1, but these pictures could not be drawn and show an empty frame:\n%2")
                              .arg(QDir::toNativeSeparators(file), notDrawn.join(QLatin1Char('\n'))));
        return;
    }
    reportExportOutcome(written, file, why);
}

void Quovera_MainWindows::on_actionPDF_triggered()
{
    logSlot("Quovera_MainWindows::on_actionPDF_triggered");
    try {
        writeReport(true);
    } catch (const std::exception& e) {
        // When an exception arrives here, leaving writeReport() has already unlocked the actions
        // and restored the cursor, so the message box opens in a usable window.
        reportExportOutcome(false, QString(), e.what());
    }
}

void Quovera_MainWindows::on_actionODT_triggered()
{
    logSlot("Quovera_MainWindows::on_actionODT_triggered");
    try {
        // False selects the ODT file filter and writer; the choices, lock, progress and outcome
        // are those of the PDF report.
        writeReport(false);
    } catch (const std::exception& e) {
        reportExportOutcome(false, QString(), e.what());
    }
}
