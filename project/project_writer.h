#pragma once
// Saving a project: the member XML documents and the seismic files of the open
// survey packed into one .vexa zip archive. SaveProject runs on a worker
// thread; the writer object lives on the GUI thread and reports each finished
// or failed step through its signals (queued across threads).
//
// The old project file is replaced only by an atomic rename of a complete,
// closed and re-checked archive written next to it; any failure leaves the old
// file as it was and ends with status 1.

#include <QObject>

#include <string>
#include <vector>

class TomoDocument;
class refractionDataStructure;
class ColorPaletteList;
class Logger;
struct BoreholeSet;
namespace printlayout {
struct PrintLayout;
}

class ProjectWriter : public QObject {
    Q_OBJECT
public:
    explicit ProjectWriter(QObject* parent = nullptr) : QObject(parent) {}

    int status = 1;             // 0 after a save that put the archive in place
    Logger* logger = nullptr;   // optional, not owned
    std::string errorMessage;   // why the last save failed (empty after a good save)

    // Member writers: 0 when the file was written completely, 1 otherwise.
    int saveTomoDocument_XML(const TomoDocument* doc, std::string path);
    int saveTomoDocumentGrid_XML(const TomoDocument* doc, std::string path);
    // Fills the absolute paths of the seismic files to copy into the project.
    // Fails for a trace set without traces or without a seismic file name, whose
    // data could not be restored from the project.
    int saveTomoDocumentTraces_XML(const TomoDocument* doc, std::string path, std::vector<std::string>& files,
                                   std::vector<std::string>& filesDX, std::vector<std::string>& filesSX);
    int savePalettes_XML(std::string path, const ColorPaletteList& palettes);
    int saveRefraction_XML(std::string path, const refractionDataStructure& refraction);
    int saveBoreholes_XML(std::string path, const BoreholeSet& boreholes);
    int saveLayout_XML(std::string path, const printlayout::PrintLayout& layout);

    // Writes a zip of the listed files (entry name: the part after the last '/'
    // or '\') to target, closes it and checks it. 0 on success.
    int compress_project(std::string target, const std::vector<std::string>& files);

signals:
    void saved_grid();
    void saved_traces();
    void saved_tomo_xml();
    void saved_palettes();
    void saved_refraction();
    void saved_layout();
    void saved_compressed();
    void saved_completed();
    void error_saved_grid();
    void error_saved_traces();
    void error_saved_tomo_xml();
    void error_saved_palettes();
    void error_saved_refraction();
    void error_saved_layout();
    void error_saved_compressed();
    void saved_boreholes();
    void error_saved_boreholes();

public:
    // Records the first failure's text and writes it to the error stream.
    void fail(const std::string& message);
};

// The body of the save thread. workFolder ends with '/'. Null optional members
// are skipped. Returns (and leaves in writer->status) 0 when the archive is in
// place under projectPath, 1 otherwise. Never throws; saved_completed is
// emitted on every exit.
int SaveProject(ProjectWriter* writer, std::string projectPath, std::string workFolder, TomoDocument* doc,
                refractionDataStructure* refraction, ColorPaletteList* palettes, BoreholeSet* boreholes,
                printlayout::PrintLayout* layout);

// Creates a new, uniquely named folder (prefix + decimal milliseconds since the
// epoch, counting up when taken) inside workFolder; returns its path ending
// with '/', or an empty string when it cannot be created.
std::string makeNumberedFolder(const std::string& workFolder, const std::string& prefix = {});

// Removes what interrupted saves left behind: the scratch folders of saves
// whose process has ended (each save holds a lock in its folder while it runs)
// and the temporary archives those saves recorded before creating them. Saves
// still running, in this or another process, and every file the program
// cannot prove it made are left alone. Every save calls it first; the program
// calls it at start. Returns the number of scratch folders removed.
int removeSaveLeftovers(const std::string& workFolder);

// The points of a save at which a test may stop it, in order.
enum class SaveStage {
    ScratchReady,   // scratch folder made, its lock and record in place
    MembersWritten, // every member and seismic file is in the scratch folder
    ArchiveWriting, // the temporary archive is being written
    ArchiveWritten, // the temporary archive is complete, not yet in place
    Replaced,       // the project file is the new archive; clean-up follows
};
using SaveStageHook = void (*)(SaveStage);
// Installs a function every later save calls at each stage (null removes it).
// Only code sets it: tests that interrupt saves.
void setSaveStageHook(SaveStageHook hook);
