#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "logger.h"
#include "plot_attenuation.h"
#include "project_reader.h"
#include "prompt_service.h"
#include "refraction_data.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <exception>
#include <memory>

// Seismic and traveltime import actions.

namespace {

QString seismicFileFilter()
{
    return QCoreApplication::translate(
        "Quovera_MainWindows",
        "SEG2 format (*.sg2 *.dat *.seg2);;SEGY format (*.sgy *.segy);;SU format (*.su);;All Files (*)");
}

// Loads seismic files into `doc` under the wait cursor. Returns the readers'
// status; an exception is reported to the user and gives -1.
int loadSeismicFiles(TomoDocument& doc, const QStringList& files, Logger* logger, const char* tag, QWidget* parent)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    int status = 0;
    QString failure;
    try {
        status = doc.loadTraces_PWaves(files);
    } catch (const std::exception& e) {
        status = -1;
        failure = QCoreApplication::translate("Quovera_MainWindows",
                                              "An exception occurred while loading the traces.\n\nDetails: %1")
                      .arg(QString::fromUtf8(e.what()));
        logger->log(std::string(tag) + " Eccezione: " + e.what(), 1);
        appendCrashDebugLog(std::string(tag) + " Eccezione: " + e.what());
    } catch (...) {
        status = -1;
        failure = QCoreApplication::translate("Quovera_MainWindows", "Unexpected error while loading the traces.");
        logger->log(std::string(tag) + " Eccezione sconosciuta", 1);
        appendCrashDebugLog(std::string(tag) + " Eccezione sconosciuta");
    }
    QGuiApplication::restoreOverrideCursor();
    if (status == -1)
        prompts().critical(parent, QCoreApplication::translate("Quovera_MainWindows", "Trace loading error"), failure);
    return status;
}

} // namespace

QString Quovera_MainWindows::traceLoadStatusMessage(int status)
{
    switch (status) {
    case 1:
        return tr("Cannot read the file, or the traces are invalid/empty.");
    case 2:
        return tr("Missing or invalid sampling interval in the file.");
    case 3:
        return tr("Unsupported file format.");
    default:
        return tr("Unknown error while loading the traces.");
    }
}

void Quovera_MainWindows::reportTraceLoadError(int status, const QStringList& files, qsizetype failed,
                                               std::size_t errorMark, const QString& note)
{
    const QString& file = files[failed];
    // What the readers said since the load began tells the user why.
    QString reasons;
    for (const std::string& e : logger->errorsSince(errorMark))
        if (e.rfind("[loadTrace", 0) != 0) // the loader's own summary lines
            reasons += QStringLiteral("\n") + QString::fromStdString(e);
    const QString message = traceLoadStatusMessage(status);
    logger->log("[loadTraces_PWave] Errore caricamento: " + message.toStdString() + " " + file.toStdString(), 1);
    // The loader stops at the failing file: the ones after it were not read.
    const QStringList skipped = files.mid(failed + 1);
    if (!skipped.isEmpty()) {
        reasons += QStringLiteral("\n\n") + tr("Not loaded, as they come after it:");
        for (const QString& name : skipped)
            reasons += QStringLiteral("\n") + name;
        logger->log("[loadTraces_PWave] Not loaded after " + file.toStdString() + ": "
                        + skipped.join(QStringLiteral(", ")).toStdString(),
                    1);
    }
    if (!note.isEmpty())
        reasons += QStringLiteral("\n\n") + note;
    prompts().warning(this, tr("Trace loading error"),
                      tr("Error while loading one or more files.\n\n%1").arg(file + QStringLiteral(": ") + message) +
                          reasons);
}

bool Quovera_MainWindows::rebuildTraceViews(const char* tag)
{
    try {
        resetTraces();
        return true;
    } catch (const std::exception& e) {
        logger->log(std::string(tag) + " Eccezione update visualizzazione: " + e.what(), 1);
        appendCrashDebugLog(std::string(tag) + " Eccezione update visualizzazione: " + e.what());
        prompts().critical(this, tr("Trace display error"),
                           tr("The traces were loaded, but displaying them raised an error.\n\nDetails: %1")
                               .arg(QString::fromUtf8(e.what())));
        return false;
    }
}

bool Quovera_MainWindows::loadTraces_PWave()
{
    const QStringList files = prompts().getOpenFileNames(this, tr("Open Seismic Trace"),
                                                         QString::fromStdString(historyFolder()), seismicFileFilter());
    if (files.isEmpty())
        return false;
    rememberFolderOf(files.first());
    logSlot("Quovera_MainWindows::loadTraces_PWave");

    // The files are read into a document of their own: the open one is
    // replaced only when at least one shot loaded.
    auto staged = std::make_unique<TomoDocument>(logger);
    const std::size_t errorMark = logger->errorCount();
    const int status = loadSeismicFiles(*staged, files, logger, "[loadTraces_PWave]", this);
    if (status == -1)
        return false;
    if (status != 0) {
        // The loader stops at the first file that fails; the ones before it stay.
        const qsizetype failed = std::min<qsizetype>(static_cast<qsizetype>(staged->traceSets.size()),
                                                     files.size() - 1);
        reportTraceLoadError(status, files, failed, errorMark);
    }
    if (staged->traceSets.empty()) {
        if (status == 0) {
            logger->log("[loadTraces_PWave] Caricamento completato ma nessuna traccia valida trovata.", 1);
            appendCrashDebugLog("[loadTraces_PWave] IOSUCCESS ma traceSets vuoto");
            prompts().warning(this, tr("Invalid load"), tr("No valid traces found in the selected files."));
        }
        return false;
    }

    adoptDocument(tomoDoc, *staged);
    ui->showTracesWidget->update();
    rebuildTraceViews("[loadTraces_PWave]");
    return true;
}

void Quovera_MainWindows::load_seismic_data_from_otte()
{
    const QStringList files = prompts().getOpenFileNames(this, tr("Open Seismic Trace"),
                                                         QString::fromStdString(historyFolder()), seismicFileFilter());
    if (files.isEmpty())
        return;
    rememberFolderOf(files.first());
    logSlot("Quovera_MainWindows::load_seismic_data_from_otte");

    const std::size_t before = tomoDoc.traceSets.size();
    const std::size_t errorMark = logger->errorCount();
    const int status = loadSeismicFiles(tomoDoc, files, logger, "[load_seismic_data_from_otte]", this);
    if (status == -1)
        return;
    // The k-th shot of the traveltime file is recorded in the k-th file; the
    // shots beyond the records loaded have none.
    const std::size_t records = tomoDoc.traceSets.size();
    const std::size_t shots = tomoDoc.ttArray.size();
    QString unbound;
    if (shots > records) {
        unbound = shots - records == 1
                      ? tr("Shot %1 of the traveltime file has no seismic record (the files chosen are the records of "
                           "its shots, in order).")
                            .arg(shots)
                      : tr("Shots %1 to %2 of the traveltime file have no seismic record (the files chosen are the "
                           "records of its shots, in order).")
                            .arg(records + 1)
                            .arg(shots);
        logger->log("[load_seismic_data_from_otte] " + unbound.toStdString(), 0);
    }
    if (status != 0) {
        const qsizetype failed = std::min<qsizetype>(static_cast<qsizetype>(records - before), files.size() - 1);
        reportTraceLoadError(status, files, failed, errorMark, unbound);
    }
    if (tomoDoc.traceSets.empty()) {
        if (status == 0) {
            logger->log("[load_seismic_data_from_otte] Nessuna traccia valida trovata.", 1);
            prompts().warning(this, tr("Invalid load"), tr("No valid traces found in the selected files."));
        }
        return;
    }
    for (std::size_t i = 0; i < shots; ++i)
        tomoDoc.ttArray[i].traceSetID = i < records ? static_cast<int>(i) : -1;
    if (status == 0 && !unbound.isEmpty())
        prompts().warning(this, tr("Load seismic traces"), unbound);
    if (!rebuildTraceViews("[load_seismic_data_from_otte]"))
        return;
    currentTraceSetIndex = 0;
    tomoDoc.initAttenuationArray();
    showLoadSummary();
}

void Quovera_MainWindows::on_actionLoad_TT_triggered()
{
    logSlot("Quovera_MainWindows::on_actionLoad_TT_triggered");
    if (!confirmUnsavedChanges())
        return;

    const QString name = prompts().getOpenFileName(
        this, tr("Open TravelTimeExchange"), QString::fromStdString(historyFolder()),
        tr("Traveltime files (*.otte *.csv *.CSV *.txt *.xyz *.XYZ);;OpenTravelTimeExchange format (*.otte);;"
           "CSV (*.csv *.CSV);;Geogiga text (*.txt);;Winsism (*.xyz *.XYZ);;All Files (*)"));
    if (name.isEmpty())
        return; // the open project stays as it was
    rememberFolderOf(name);

    // Read into a document of its own: a file that does not import leaves
    // the open project untouched.
    auto staged = std::make_unique<TomoDocument>(logger);
    const std::size_t errorMark = logger->errorCount();
    int result = 1;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        result = staged->loadTravelTimes(name);
    } catch (const std::exception& e) {
        logger->log(std::string("[on_actionLoad_TT_triggered] ") + e.what(), 1);
        result = 1;
    } catch (...) {
        result = 1;
    }
    QGuiApplication::restoreOverrideCursor();
    if (result == 1 || staged->ttArray.empty()) {
        QString reasons;
        for (const std::string& e : logger->errorsSince(errorMark))
            reasons += QStringLiteral("\n") + QString::fromStdString(e);
        prompts().critical(this, tr("Error"), tr("%1 is not a valid TT file.").arg(name) + reasons);
        return;
    }

    const PromptService::Button answer =
        prompts().question(this, tr("Load seismic traces"), tr("Do you want to load seismic data together with otte file?"),
                           PromptService::Yes | PromptService::No | PromptService::Cancel, PromptService::Yes);
    if (answer != PromptService::Yes && answer != PromptService::No)
        return; // cancelled: nothing imported

    // The imported traveltimes become a new, unnamed project.
    adoptDocument(tomoDoc, *staged);
    staged.reset();
    holdProjectFolder(nullptr);
    resetPaletteCatalogue(); // the user palettes belonged to the previous project
    replaceRefractionRecord(nullptr); // it described the shots just replaced
    currentTraceSetIndex = -1;
    rebuildTraceViews("[on_actionLoad_TT_triggered]"); // none of the replaced project's seismograms stay
    boreholeSet.boreholes.clear();
    printLayout.pages.clear();
    printLayout.name.clear();
    refreshPrintLayoutEditor();
    if (answer == PromptService::Yes)
        load_seismic_data_from_otte();

    runGeometryAndGridSetup();
    auto* record = new refractionDataStructure(&tomoDoc);
    record->rebuildFromDocument();
    replaceRefractionRecord(record);
    refreshPrintLayoutEditor(); // after the record it draws from was replaced

    hideRefractionLine(); // the new project's line is drawn when asked for
    set_actions_enabled(true);
    // The imported curves are shown with the traces page's tools.
    ui->tabWidget->setCurrentIndex(0);
    on_tabWidget_tabBarClicked(0);
    redrawModelViewAfterLoad();
    bindViewsToDocument();

    projectFilePath.clear();
    hasProjectFile = false;
    updateWindowTitle(false);
    // An open summary window lists the imported project, whichever dialogs
    // were answered on the way.
    updateLoadSummary();
}

void Quovera_MainWindows::on_actionImport_from_Csv_triggered() {}
