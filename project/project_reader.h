#pragma once
// Loading a project: the .vexa archive is extracted into a new folder of the
// work folder, its members are read into staging objects and the seismic files
// reloaded; only when all of that succeeded are the caller's objects replaced.
// A failed load leaves the open project, its objects and its files as they were.

#include "folder_lock.h"
#include "member_forms.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TomoDocument;
class refractionDataStructure;
class ColorPalette;
class ColorPaletteList;
struct BoreholeSet;
namespace printlayout {
struct PrintLayout;
}

// Bounds on what an archive may unpack to (against zip bombs).
// Each kind of member has a cap that fits what it can hold: seismic files the
// largest, "traces.xml" (which may hold a processed copy of every sample) the
// next, the other XML members far less. An XML member may moreover unpack to at
// most maxXmlInflation times its packed size (plus xmlInflationAllowance bytes):
// real member text never compresses that well, an inflate bomb does.
struct ArchiveLimits {
    std::int64_t maxEntries = 10000;
    std::int64_t maxEntryBytes = std::int64_t(4) << 30;  // 4 GiB, any entry (the seismic files)
    std::int64_t maxTotalBytes = std::int64_t(16) << 30; // 16 GiB
    std::int64_t maxTracesEntryBytes = std::int64_t(2) << 30; // 2 GiB, "traces.xml"
    std::int64_t maxXmlEntryBytes = std::int64_t(256) << 20;  // 256 MiB, every other XML member
    std::int64_t maxXmlInflation = 100;
    std::int64_t xmlInflationAllowance = std::int64_t(1) << 20;
};

// The largest size an entry of this name may unpack to.
std::int64_t entryCap(const ArchiveLimits& limits, const std::string& name);

class projectReader : public QObject {
    Q_OBJECT
public:
    explicit projectReader(QObject* parent = nullptr) : QObject(parent) {}

    // 1 until a load succeeded; 0 after a good load; the seismic reader's code
    // (3: unknown format) when a seismic file of the project did not load.
    int status = 1;
    // Why the last load failed (empty after a good load).
    std::string errorMessage;
    // Optional members that could not be read (the load still succeeded without
    // them), the shot records of an older project that did not load, what the
    // readers of the seismic files warned about and the warning on positions
    // far off the line of their map coordinates.
    std::vector<std::string> warnings;
    // The file names of those optional members, and of the seismic files of an
    // older project that did not load: the project is open without them, and
    // saving it over its file would drop them from it.
    std::vector<std::string> unreadMembers;
    // After a good load, the extraction folder that the loaded trace sets refer
    // to, locked for as long as this object (or whoever takes it over) keeps
    // it: loads in other copies of the program leave a locked folder alone.
    std::unique_ptr<FolderLock> extraction;
    ArchiveLimits limits;

    // Extracts every entry as a plain file into folder (ending with '/'): 0 on
    // success, 1 otherwise (the reason in errorMessage). Refuses entry names
    // with folders, "." and "..", links, duplicates, archives without
    // "tomodoc.xml" and sizes beyond the limits (of its kind, for each entry).
    int read_ZIP(std::string projectPath, std::string folder);

    // Member readers: 0 when read, non-zero otherwise; malformed content of the
    // document, grid, traces and refraction members throws.
    int readTomoDocument_XML(std::string path, TomoDocument* doc);
    int readTomoDocumentGrid_XML(std::string path, projectxml::GridRecord* grid);
    int readTomoDocumentTraces_XML(std::string path, projectxml::TracesMetadata* meta,
                                   std::vector<projectxml::TraceSetRecord>* sets);
    int readPalettes_XML(std::string path, std::vector<ColorPalette>* palettes);
    int readRefraction_XML(std::string path, refractionDataStructure* refraction);
    // Catch their own errors (message on the error stream, result 1).
    int readBoreholes_XML(std::string path, BoreholeSet* boreholes);
    int readLayout_XML(std::string path, printlayout::PrintLayout* layout);

signals:
    void read_grid();
    void read_traces();
    void read_tomo_xml();
    void read_palettes();
    void read_layout();
    void read_compressed();
    void error_read_grid();
    void error_read_traces();
    void error_read_tomo_xml();
    void error_read_palettes();
    void error_read_layout();
    void error_read_compressed();
    void read_refraction();
    void read_boreholes();
    void error_read_refraction();
    void error_read_boreholes();

public:
    // Records the first failure's text and writes it to the error stream.
    void fail(const std::string& message);
};

// The body of the load task. workFolder ends with '/'. On success the document
// holds the project (its grid is left for the caller to build from `grid`), the
// user palettes of the file are appended to `palettes`, and the optional members
// are replaced (null ones skipped); the extraction folders of the work folder
// that no running program holds are removed, the new one is kept (the trace
// sets refer to it) and left locked in reader->extraction.
// On failure nothing passed in is changed. Returns the reader's status. Never throws.
int LoadProject(projectReader* reader, std::string projectPath, std::string workFolder, TomoDocument* doc,
                projectxml::GridRecord* grid, refractionDataStructure* refraction, ColorPaletteList* palettes,
                BoreholeSet* boreholes, printlayout::PrintLayout* layout);

// Moves the persisted state, the trace sets and their map line warnings of
// `from` into `to` (reset first; the logger of `to` is kept).
void adoptDocument(TomoDocument& to, TomoDocument& from);

// A name that may be used as a plain file name inside a folder.
bool isPlainFileName(const std::string& name);
