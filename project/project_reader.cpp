// Loading a project archive.
#include "project_reader.h"

#include "borehole_register.h"
#include "document_fields.h"
#include "marlixgui/colorpalette.h"
#include "pick_states.h"
#include "print_layout.h"
#include "project_writer.h"
#include "refraction_data.h"
#include "shared_constants.h"
#include "tomodocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <iostream>
#include <limits>
#include <set>
#include <sys/stat.h>

namespace {

// The number is the caller's __LINE__, so each message tells which check in read_ZIP() refused the
// archive.
std::string zipMessage(int line, const std::string& text)
{
    return "ERROR : project_reader.cpp, line " + std::to_string(line) + " : read_ZIP() : " + text;
}

bool fileExists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

// Opens `path` and runs body on an input archive of it. 1 (with the messages)
// when the file does not open; the body's errors pass to the caller.
template <class Body>
int readMember(const std::string& path, const char* readMessage, Body&& body)
{
    // Binary mode hands the XML reader the bytes as stored, with no line-end translation on
    // Windows.
    std::ifstream file(path, std::ios::in | std::ios::binary);
    if (!file.is_open()) {
        std::cerr << "[ERROR] Error in opening " << path << "." << std::endl << readMessage << std::endl;
        return 1;
    }
    // Locals are destroyed in reverse order, so the archive and its input end before the stream
    // they were built on.
    xmlio::InputFile input(file);
    xmlio::In in(input.reader());
    body(in);
    return 0;
}

// The lock an extraction folder holds while its project is open.
const QString kExtractionLockName = QStringLiteral("quovera-project.lock");

// Removes the numbered folders (earlier extractions and failed saves) of the
// work folder, except those a running program holds (the open projects of this
// and of other copies of the program, the one just extracted among them).
void removeOldFolders(const std::string& workFolder)
{
    QDir work(QString::fromStdString(workFolder));
    // Links are left out, so clearing the work folder never follows one to a folder elsewhere.
    for (const QFileInfo& info : work.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        bool numeric = false;
        // The conversion succeeds only when the whole name is a number: "1718" is a candidate for
        // removal, while "1718a" and "backup" are left alone.
        info.fileName().toLongLong(&numeric);
        if (numeric)
            removeFolderUnlessLocked(info.absoluteFilePath() + QStringLiteral("/"), kExtractionLockName);
    }
}

} // namespace

namespace {

// The kind of an entry decides which size cap applies to it and whether its packing ratio is
// tested.
enum class MemberKind { Seismic, Traces, Xml };

// Seismic files carry names that cannot be listed beforehand, so every unlisted name falls into
// that kind. A new XML member must be added to the list here, or it gets only the general cap and
// skips the ratio test.
MemberKind memberKind(const std::string& name)
{
    if (name == tracesFileName)
        return MemberKind::Traces;
    for (const std::string* xml : {&tomodocFileName, &gridFileName, &palettesFileName, &refractionFileName,
                                   &boreholesFileName, &layoutFileName})
        if (name == *xml)
            return MemberKind::Xml;
    return MemberKind::Seismic;
}

} // namespace

// The general limit stays the upper bound of the narrower ones. With maxEntryBytes 100 and
// maxXmlEntryBytes 20, an XML member may have 20 bytes and a seismic file 100; lowering
// maxEntryBytes to 10 gives 10 for both.
std::int64_t entryCap(const ArchiveLimits& limits, const std::string& name)
{
    switch (memberKind(name)) {
    case MemberKind::Traces:
        return std::min(limits.maxEntryBytes, limits.maxTracesEntryBytes);
    case MemberKind::Xml:
        return std::min(limits.maxEntryBytes, limits.maxXmlEntryBytes);
    case MemberKind::Seismic:
        break;
    }
    return limits.maxEntryBytes;
}

// Applied to archive entries and again to the names listed in traces.xml, because both are
// appended to the extraction folder to form a path. "shot1.sg2" and "a..b" pass; "..", "a/b" and
// "C:x" do not.
bool isPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.size() > 255)
        return false;
    // The unsigned type matters: as negative signed chars, the bytes of accented UTF-8 letters
    // would compare below 0x20 and be refused.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == ':')
            return false;
    return true;
}

// The first message is kept because it is the most specific one. When read_ZIP() has named the bad
// entry, the later "While extracting" of loadBody() reaches only the log.
void projectReader::fail(const std::string& message)
{
    if (errorMessage.empty())
        errorMessage = message;
    std::cerr << message << std::endl;
}

// Works in two passes over the same indices: the first validates all entries, the second writes
// them. The folder must end with a separator, since names are simply appended to it. After a
// failure in the second pass the files written so far remain; LoadProject() removes them with the
// folder.
int projectReader::read_ZIP(std::string projectPath, std::string folder)
{
    int error = 0;
    zip_t* archive = zip_open(projectPath.c_str(), ZIP_RDONLY, &error);
    if (!archive) {
        fail(zipMessage(__LINE__, "couldn't open input file " + projectPath));
        return 1;
    }
    // Every return below closes the archive through this guard. Discarding suits an archive that
    // is only read, as nothing is to be written back.
    struct Closer {
        zip_t* a;
        ~Closer() { zip_discard(a); }
    } closer{archive};

    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count <= 0) {
        fail(zipMessage(__LINE__, "empty " + projectPath));
        return 1;
    }
    if (count > limits.maxEntries) {
        fail(zipMessage(__LINE__, "too many entries (" + std::to_string(count) + ") in " + projectPath));
        return 1;
    }
    // Check every entry before anything is written.
    std::set<std::string> names;
    std::int64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // libzip marks in st.valid which fields it filled in. The checks below depend on the name
        // and the unpacked size, so an entry lacking either is refused.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)
            || !(st.valid & ZIP_STAT_SIZE)) {
            fail(zipMessage(__LINE__, "error reading entry " + std::to_string(i) + " of " + projectPath));
            return 1;
        }
        const std::string name = st.name;
        if (!isPlainFileName(name)) {
            fail(zipMessage(__LINE__, "error extracting " + name + " (not a plain file name)"));
            return 1;
        }
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // For entries made on Unix the file mode sits in the upper 16 bits of the attributes. A
        // link with mode 0xA1FF is stored as 0xA1FF0000; shifted and masked with S_IFMT it gives
        // 0xA000, which is S_IFLNK.
        if (zip_file_get_external_attributes(archive, zip_uint64_t(i), 0, &opsys, &attributes) == 0
            && opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK) {
            fail(zipMessage(__LINE__, "error extracting " + name + " (a link)"));
            return 1;
        }
        // insert() reports false in .second when the name is already in the set.
        if (!names.insert(name).second) {
            fail(zipMessage(__LINE__, "error extracting " + name + " (stored twice)"));
            return 1;
        }
        if (st.size > zip_uint64_t(entryCap(limits, name))) {
            fail(zipMessage(__LINE__, "error extracting " + name + " (unpacks to " + std::to_string(st.size)
                                          + " bytes, more than allowed)"));
            return 1;
        }
        // Only known members are tested, and only above the allowance, since short repetitive XML
        // can pack very tightly without being suspect. With 1000 packed and 5000000 unpacked bytes
        // the ratio is 5000, refused when maxXmlInflation is 5000 or less. The lower bound of 1
        // avoids a division by zero for a packed size of 0.
        if (memberKind(name) != MemberKind::Seismic && (st.valid & ZIP_STAT_COMP_SIZE)
            && st.size > zip_uint64_t(limits.xmlInflationAllowance)
            && st.size / std::max<zip_uint64_t>(st.comp_size, 1) >= zip_uint64_t(limits.maxXmlInflation)) {
            fail(zipMessage(__LINE__, "error extracting " + name + " (" + std::to_string(st.comp_size)
                                          + " packed bytes unpack to " + std::to_string(st.size)
                                          + ": not a project member)"));
            return 1;
        }
        total += std::int64_t(st.size);
        // Testing after each addition stops the sum at most one entry beyond the limit, instead of
        // letting it grow over the whole archive.
        if (total > limits.maxTotalBytes) {
            fail(zipMessage(__LINE__, "the archive unpacks to more than " + std::to_string(limits.maxTotalBytes)
                                          + " bytes: " + projectPath));
            return 1;
        }
    }
    // Only the document member is looked for here. A missing grid or traces member shows up later
    // in loadBody(), when its file does not open.
    if (!names.count(tomodocFileName)) {
        fail(zipMessage(__LINE__, "no " + tomodocFileName + " into " + projectPath));
        return 1;
    }

    // Copying in blocks of 65536 bytes keeps the memory needed independent of the size of an
    // entry.
    std::vector<char> buffer(1 << 16);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        zip_stat_index(archive, zip_uint64_t(i), 0, &st);
        const std::string name = st.name;
        const std::string target = folder + name;
        zip_file_t* entry = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!entry) {
            fail(zipMessage(__LINE__, "error reading " + name + " (" + zip_strerror(archive) + ")"));
            return 1;
        }
        QFile out(QString::fromStdString(target));
        // NewOnly refuses a file that already exists, so extraction never overwrites. This also
        // catches names such as "A.dat" and "a.dat", which differ in the set above but meet on a
        // file system that ignores case.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            zip_fclose(entry);
            fail(zipMessage(__LINE__, "error extracting " + name));
            return 1;
        }
        zip_uint64_t written = 0;
        bool ok = true;
        // Never asks for more than the stated size, so the caps checked in the first pass also
        // bound what reaches the disk. An entry of 100000 bytes is read as up to 65536 bytes and
        // then the rest; a shorter read just causes another round.
        while (written < st.size) {
            const zip_uint64_t want = std::min<zip_uint64_t>(buffer.size(), st.size - written);
            const zip_int64_t got = zip_fread(entry, buffer.data(), want);
            if (got <= 0) { // an error, or no data before the stated size
                ok = false;
                break;
            }
            if (out.write(buffer.data(), got) != got) {
                ok = false;
                break;
            }
            written += zip_uint64_t(got);
        }
        // The entry is closed on the failing path too, and the output file is closed before its
        // error state is examined because closing writes out buffered data.
        const bool closed = zip_fclose(entry) == 0;
        out.close();
        if (!ok || !closed || out.error() != QFileDevice::NoError) {
            fail(zipMessage(__LINE__, "writing " + name + " (the entry is damaged or truncated)"));
            return 1;
        }
    }
    return 0;
}

// Returns 1 only when the file does not open. Errors in the content leave as exceptions, which the
// caller must catch; loadBody() does so in its base helper. The grid and refraction readers behave
// the same way.
int projectReader::readTomoDocument_XML(std::string path, TomoDocument* doc)
{
    return readMember(path, "[ERROR] TomoDocument cannot be read from disk.",
                      [&](xmlio::In& in) { projectxml::loadDocument(in, *doc); });
}

int projectReader::readTomoDocumentGrid_XML(std::string path, projectxml::GridRecord* grid)
{
    return readMember(path, "[ERROR] Grid cannot be read from disk.",
                      [&](xmlio::In& in) { projectxml::loadGrid(in, *grid); });
}

// Does not use readMember(), because the file is scanned while it is read. Raising a negative
// limit to 0 before the conversion matters: converted directly, it would become a huge unsigned
// number and lift the cap.
int projectReader::readTomoDocumentTraces_XML(std::string path, projectxml::TracesMetadata* meta,
                                              std::vector<projectxml::TraceSetRecord>* sets)
{
    // Only the layout this program writes may use the room of its own cap;
    // any other is read as a document, within the cap of the other members.
    if (!projectxml::readTracesFile(path, *meta, *sets,
                                    std::size_t(std::max<std::int64_t>(limits.maxXmlEntryBytes, 0)))) {
        std::cerr << "[ERROR] Error in opening " << path << "." << std::endl
                  << "[ERROR] Traces cannot be read from disk." << std::endl;
        return 1;
    }
    return 0;
}

// The count and the current index are read but their values are not used. Palettes are collected
// in a local list first, so an error midway adds nothing to the caller's list. Only editable ones
// are passed on: of 12 stored with 2 editable, 2 are appended.
int projectReader::readPalettes_XML(std::string path, std::vector<ColorPalette>* palettes)
{
    return readMember(path, "[ERROR] Palettes cannot be read from disk.", [&](xmlio::In& in) {
        in.integer("n_palettes");
        in.uint32("curr_palette");
        std::vector<ColorPalette> read;
        in.sequence("palettes", read, [&](ColorPalette& p) { ColorPalette::load(p, in); });
        for (ColorPalette& p : read)
            if (p.is_editable)
                palettes->push_back(std::move(p));
    });
}

int projectReader::readRefraction_XML(std::string path, refractionDataStructure* refraction)
{
    return readMember(path, "[ERROR] Refraction data cannot be read from disk.",
                      [&](xmlio::In& in) { projectxml::loadRefraction(in, *refraction); });
}

// Catches content errors itself, so loadBody() sees only the result 1 and its warning carries no
// reason; the reason goes to the log. The set may be partly filled after a failure, and the caller
// has to clear it.
int projectReader::readBoreholes_XML(std::string path, BoreholeSet* boreholes)
{
    try {
        return readMember(path, "[ERROR] Boreholes cannot be read from disk.",
                          [&](xmlio::In& in) { projectxml::loadBoreholes(in, *boreholes); });
    } catch (const std::exception& e) {
        std::cerr << "[ERROR] Invalid boreholes.xml: " << e.what() << std::endl;
        return 1;
    }
}

// Reports failures by result like readBoreholes_XML(), and may likewise leave a partly filled
// layout. The layout loads from the underlying reader, not from the In wrapper.
int projectReader::readLayout_XML(std::string path, printlayout::PrintLayout* layout)
{
    try {
        return readMember(path, "[ERROR] Print layout cannot be read from disk.",
                          [&](xmlio::In& in) { printlayout::PrintLayout::load(*layout, in.reader()); });
    } catch (const std::exception& e) {
        std::cerr << "[ERROR] Invalid layout.xml: " << e.what() << std::endl;
        return 1;
    }
}

// Moves the content of a staged document into the open one, which keeps its own logger. Afterwards
// the source holds the emptied leftovers and should only be destroyed.
void adoptDocument(TomoDocument& to, TomoDocument& from)
{
    Logger* logger = to.logger;
    to.reset(logger);
    // Every field of the document member, then the trace sets of the traces member.
    documentfields::moveFields(to, from);
    std::swap(to.traceSets, from.traceSets);
    std::swap(to.mapLine, from.mapLine);
    // The decay entries hold a logger pointer of their own, so each is set to the logger of the
    // receiving document.
    for (signal_decay& d : to.att_array)
        d.logger = logger;
    // Set last, so that no earlier step can leave a freshly loaded project marked as changed.
    to.modified = false;
}

namespace {

// Puts the trigger channels and filtered samples of the file back onto the
// reloaded trace sets and fits the shots' pick lists to them.
void repairTraceSets(TomoDocument& doc, const projectxml::TracesMetadata& meta,
                     std::vector<projectxml::TraceSetRecord>& records)
{
    // Records are matched to trace sets by position, so each set needs one; surplus records are
    // ignored. The exception ends the load in LoadProject() while the open project is still
    // untouched.
    if (doc.traceSets.size() > records.size())
        throw std::out_of_range("traces.xml describes " + std::to_string(records.size()) + " trace sets, the project has "
                                + std::to_string(doc.traceSets.size()));
    for (std::size_t i = 0; i < doc.traceSets.size(); ++i) {
        projectxml::TraceSetRecord& record = records[i];
        TraceSet& set = doc.traceSets[i];
        // Without stored samples the set keeps the trigger channel its seismic file gave it, and
        // its pick lists are not resized.
        if (record.filtered.empty())
            continue;
        // The list in the metadata takes precedence; the value stored beside the samples serves
        // sets beyond the end of that list.
        const int raw = i < meta.trigger_channel_indices.size() ? meta.trigger_channel_indices[i]
                                                                : record.trigger_channel_index;
        // Values below -1 encode a channel as -(channel + 2), so -2 gives 0 and -5 gives 3. -1
        // itself stays and means no trigger channel.
        const int channel = raw < -1 ? -raw - 2 : raw;
        set.trigger_channel_index = channel;
        const std::size_t n = set.traces.size();
        for (TravelTime& tt : doc.ttArray) {
            if (tt.traceSetID != static_cast<int>(i))
                continue;
            // Measured picks end up with exactly one entry per trace: with 24 traces, 20 stored
            // picks gain 4 missing ones and 30 lose the last 6. Calculated times are only
            // extended, never cut.
            if (tt.ttMisurati.size() < n)
                tt.ttMisurati.resize(n, pickstate::Missing);
            if (tt.ttCalcolati.size() < n)
                tt.ttCalcolati.resize(n, 0.0);
            if (tt.ttMisurati.size() > n)
                tt.ttMisurati.resize(n);
            // Old trigger marks are cleared before the new one is set, so a changed channel does
            // not leave two. For -1 or a channel beyond the traces, the existing marks stay as
            // they are.
            if (channel >= 0 && std::size_t(channel) < tt.ttMisurati.size()) {
                for (double& t : tt.ttMisurati)
                    if (pickstate::isTriggerMark(t))
                        t = pickstate::Missing;
                tt.ttMisurati[std::size_t(channel)] = pickstate::TriggerChannel;
            }
        }
        std::cerr << "[LoadProject] TraceSet " << i << " trigger_channel_index = " << channel << " (raw=" << raw << ")"
                  << std::endl;
        // Must be determined before the samples are moved out below, since the moved-from lists
        // can no longer be relied on to tell.
        bool anyFiltered = false;
        for (const TraceSamples& f : record.filtered)
            anyFiltered = anyFiltered || !f.empty();
        // The record and the set may differ in length. Traces beyond the record keep the filtered
        // samples they have.
        const std::size_t m = std::min(record.filtered.size(), n);
        for (std::size_t j = 0; j < m; ++j)
            set.traces[j].filtered = std::move(record.filtered[j]);
        set.hasFiltered = anyFiltered;
    }
}

// Runs in two stages: everything is read into local objects, and only when no mandatory step has
// failed are the caller's objects replaced. Returns 0 on success, otherwise 1 or the code of the
// seismic loader. Exceptions that escape are handled by LoadProject().
int loadBody(projectReader* r, const std::string& projectPath, const std::string& workFolder, TomoDocument* doc,
             projectxml::GridRecord* grid, refractionDataStructure* refraction, ColorPaletteList* palettes,
             BoreholeSet* boreholes, printlayout::PrintLayout* layout)
{
    // The reader owns the lock, so it outlives this function: after success it protects the folder
    // from removeOldFolders(), and after a failure LoadProject() uses it to delete the folder.
    r->extraction = std::make_unique<FolderLock>(workFolder, std::string(), kExtractionLockName);
    const std::string folder = r->extraction->folder();
    if (folder.empty()) {
        r->fail("[ERROR] Cannot create an extraction folder in " + workFolder);
        return 1;
    }
    if (r->read_ZIP(projectPath, folder) != 0) {
        r->fail("[ERROR] While extracting " + projectPath);
        emit r->error_read_compressed();
        return 1;
    }
    emit r->read_compressed();

    // Everything is read into staging objects first.
    TomoDocument staged(doc->logger);
    projectxml::GridRecord stagedGrid;
    projectxml::TracesMetadata meta;
    std::vector<projectxml::TraceSetRecord> records;
    std::vector<ColorPalette> userPalettes;

    // Runs one member reader and treats an exception like a nonzero result. A mandatory failure
    // becomes the error message, and the caller must return; an optional one is recorded as a
    // warning and as an unread member, and loading goes on.
    auto base = [&](auto&& read, void (projectReader::*ok)(), void (projectReader::*bad)(),
                    const std::string& name, bool mandatory) {
        std::string error;
        int result = 1;
        try {
            result = read();
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (result == 0) {
            emit(r->*ok)();
            return true;
        }
        emit(r->*bad)();
        const std::string message = "[ERROR] " + name + " cannot be read" + (error.empty() ? "" : ": " + error);
        if (mandatory)
            r->fail(message);
        else {
            std::cerr << message << std::endl;
            r->warnings.push_back(message);
            r->unreadMembers.push_back(name);
        }
        return false;
    };
    if (!base([&] { return r->readTomoDocument_XML(folder + tomodocFileName, &staged); },
              &projectReader::read_tomo_xml, &projectReader::error_read_tomo_xml, tomodocFileName, true))
        return 1;
    if (!base([&] { return r->readTomoDocumentGrid_XML(folder + gridFileName, &stagedGrid); },
              &projectReader::read_grid, &projectReader::error_read_grid, gridFileName, true))
        return 1;
    // Any type other than 3 leads to the DX and SX branch below, so this preset chooses that
    // branch if the reader leaves the type unset.
    meta.wave_type = 4;
    if (!base([&] { return r->readTomoDocumentTraces_XML(folder + tracesFileName, &meta, &records); },
              &projectReader::read_traces, &projectReader::error_read_traces, tracesFileName, true))
        return 1;
    // The result can be ignored because a failed read leaves userPalettes empty. Unlike the
    // optional members further down, this one is not tested for existence first, so its absence is
    // reported as a warning.
    base([&] { return r->readPalettes_XML(folder + palettesFileName, &userPalettes); },
         &projectReader::read_palettes, &projectReader::error_read_palettes, palettesFileName, false);

    // Seismic files: plain names of files that were extracted above, each
    // named once (a writer stores one file per trace set; a name repeated would
    // load the same data again for every mention).
    std::set<std::string> seismicNames;
    // One set serves all three lists, so a file named both as DX and as SX counts as a repetition
    // too.
    for (const std::vector<std::string>* names : {&meta.filenames, &meta.filenames_DX, &meta.filenames_SX})
        for (const std::string& name : *names) {
            if (!isPlainFileName(name)) {
                r->fail("[ERROR] traces.xml names a seismic file outside the project: '" + name + "'");
                return 1;
            }
            if (!seismicNames.insert(name).second) {
                r->fail("[ERROR] traces.xml names the seismic file '" + name + "' more than once");
                return 1;
            }
        }
    if (meta.wave_type == 3) {
        // The first new index links a trace set back to its file name: with 2 sets before, set 3
        // belongs to filenames[1]. This relies on each successful load adding exactly one set.
        const std::size_t before = staged.traceSets.size();
        for (const std::string& name : meta.filenames) {
            // Files are loaded one at a time in list order, because repairTraceSets() later pairs
            // sets and records by index.
            const int code = staged.loadTraces_PWaves({QString::fromStdString(folder + name)});
            if (code != 0) {
                r->fail("[ERROR] The seismic file '" + name + "' of the project could not be loaded (code "
                        + std::to_string(code) + ")");
                return code;
            }
        }
        // The project opens with what the readers warned about.
        for (std::size_t i = before; i < staged.traceSets.size(); ++i)
            for (const std::string& warning : staged.traceSets[i].readWarnings)
                r->warnings.push_back("[WARNING] " + meta.filenames[i - before] + ": " + warning);
        // Files with map coordinates give the same positions along the line as
        // when the project was made from them, and the same warning.
        std::vector<std::string> offLine;
        staged.alignMapCoordinatesToLine(&offLine);
        for (const std::string& warning : offLine)
            r->warnings.push_back("[WARNING] " + warning);
        repairTraceSets(staged, meta, records);
    } else {
        // Older files: every shot record is a pair of SEG-2 files, DX and SX.
        // What does not load is named, and the project counts as incomplete.
        if (!meta.filenames.empty() && meta.filenames_DX.empty()) {
            // The files are listed as unread and the load continues, so the rest of the project
            // still opens.
            std::string names;
            for (const std::string& name : meta.filenames) {
                names += (names.empty() ? "" : ", ") + name;
                r->unreadMembers.push_back(name);
            }
            r->warnings.push_back("[WARNING] traces.xml gives the wave type " + std::to_string(meta.wave_type)
                                  + ", whose shot records are DX and SX pairs, but names no pair: its seismic files "
                                    "were not loaded: "
                                  + names);
        }
        for (std::size_t i = 0; i < meta.filenames_DX.size(); ++i) {
            // A DX file needs a partner and a position at the same index. Surplus SX files or
            // positions are not an error.
            if (i >= meta.filenames_SX.size() || i >= meta.shot_pos.size()) {
                r->fail("[ERROR] traces.xml lists more DX files than SX files or shot positions");
                return 1;
            }
            const std::string& dx = meta.filenames_DX[i];
            const std::string& sx = meta.filenames_SX[i];
            // The result tells whether a picks record was made too, which
            // without a spread index it never is: the trace sets tell.
            const std::size_t before = staged.traceSets.size();
            staged.loadTraceSet_DX_SX(folder + dx, folder + sx, meta.shot_pos[i], std::numeric_limits<double>::max(),
                                      std::numeric_limits<int>::max());
            // A failed pair does not end the load, in contrast to a failed file of wave type 3.
            // Both names are recorded, since the shot is lost as a whole.
            if (staged.traceSets.size() == before) {
                r->unreadMembers.push_back(dx);
                r->unreadMembers.push_back(sx);
                r->warnings.push_back("[WARNING] The shot record of the DX file " + dx + " and the SX file " + sx
                                      + " could not be loaded");
            }
        }
    }

    // Optional members: a failure is reported and the member left empty.
    refractionDataStructure stagedRefraction(doc);
    // A member that is absent, or that the caller passed no object for, is skipped without a
    // warning. After a failed read a new object replaces the staged one, which may hold half of
    // the data.
    if (refraction && fileExists(folder + refractionFileName)) {
        if (!base([&] { return r->readRefraction_XML(folder + refractionFileName, &stagedRefraction); },
                  &projectReader::read_refraction, &projectReader::error_read_refraction, refractionFileName, false))
            stagedRefraction = refractionDataStructure(doc);
    }
    BoreholeSet stagedBoreholes;
    if (boreholes) {
        // The caller's legend setting is carried over, so it survives when the project has no
        // borehole member, while the boreholes themselves are then replaced by an empty list.
        stagedBoreholes.showStratigraphyLegend = boreholes->showStratigraphyLegend;
        if (fileExists(folder + boreholesFileName)
            && !base([&] { return r->readBoreholes_XML(folder + boreholesFileName, &stagedBoreholes); },
                     &projectReader::read_boreholes, &projectReader::error_read_boreholes, boreholesFileName, false))
            stagedBoreholes.boreholes.clear();
    }
    printlayout::PrintLayout stagedLayout;
    // Remembered because the final step must tell a stored layout, even one that failed to read,
    // from a project without any.
    const bool layoutStored = layout && fileExists(folder + layoutFileName);
    if (layoutStored
        && !base([&] { return r->readLayout_XML(folder + layoutFileName, &stagedLayout); },
                 &projectReader::read_layout, &projectReader::error_read_layout, layoutFileName, false)) {
        stagedLayout.pages.clear();
        stagedLayout.name.clear();
    }

    // Everything was read: replace the open project.
    adoptDocument(*doc, staged);
    if (grid)
        *grid = std::move(stagedGrid);
    if (refraction) {
        *refraction = std::move(stagedRefraction);
        // The structure keeps a pointer to its document, which must be the open one that now holds
        // the staged content.
        refraction->tomoDoc = doc;
    }
    // The project's palettes are added behind those already in the list, which stay.
    if (palettes)
        for (ColorPalette& p : userPalettes)
            palettes->palettes.push_back(std::move(p));
    if (boreholes)
        *boreholes = std::move(stagedBoreholes);
    if (layoutStored) {
        *layout = std::move(stagedLayout);
    } else if (layout) {
        // Clears the pages and name of the previously open project so they do not carry over;
        // other settings of the layout are kept.
        layout->pages.clear();
        layout->name.clear();
    }
    return 0;
}

} // namespace

// Wraps loadBody() so that no exception reaches the caller, and then settles the folders. The
// result is also left in reader->status, with the reason in errorMessage and partial losses in
// warnings and unreadMembers.
int LoadProject(projectReader* reader, std::string projectPath, std::string workFolder, TomoDocument* doc,
                projectxml::GridRecord* grid, refractionDataStructure* refraction, ColorPaletteList* palettes,
                BoreholeSet* boreholes, printlayout::PrintLayout* layout)
{
    if (!reader)
        return 1;
    // Counts as failed until the end is reached, so the early return for a null document leaves
    // the right status.
    reader->status = 1;
    reader->errorMessage.clear();
    reader->warnings.clear();
    reader->unreadMembers.clear();
    reader->extraction.reset();
    if (!doc)
        return 1;
    int result = 1;
    try {
        result = loadBody(reader, projectPath, workFolder, doc, grid, refraction, palettes, boreholes, layout);
    } catch (const std::exception& e) {
        reader->fail(std::string("[ERROR] The project cannot be loaded: ") + e.what());
        result = 1;
    } catch (...) {
        reader->fail("[ERROR] The project cannot be loaded.");
        result = 1;
    }
    // Older folders are cleared only after a success; a failed attempt leaves them alone.
    if (result == 0) {
        removeOldFolders(workFolder); // the new project's files stay
    } else if (reader->extraction) {
        // The folder is removed before the reset, because the object destroyed there is the one
        // that knows the path.
        reader->extraction->removeFolder(); // only the folder of this attempt
        reader->extraction.reset();
    }
    reader->status = result;
    return result;
}
