// Saving a project archive.
#include "project_writer.h"

#include "borehole_register.h"
#include "folder_lock.h"
#include "grid.h"
#include "logger.h"
#include "marlixgui/colorpalette.h"
#include "member_forms.h"
#include "print_layout.h"
#include "refraction_data.h"
#include "shared_constants.h"
#include "tomodocument.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <iostream>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Saves a project in stages, each of which must succeed before the next begins. SaveProject
// settles the target path, runs saveProjectBody and turns anything thrown into an error result.
// The body takes a locked scratch folder, writes the XML members there, copies the seismic files
// in beside them, zips the listed files into a temporary archive next to the project file and
// renames that over the project. The trace writer and the body each work out the seismic entry
// names, so both must list the files in the same order. The scratch folder also holds a record
// from which a later save clears up after an interrupted one.
std::string sourceLocation(int line) { return std::string("project_writer.cpp, line ") + std::to_string(line); }

void zipError(const std::string& text, int line)
{
    std::cerr << "ERROR : " << sourceLocation(line) << " : write_ZIP() : " << text << std::endl;
}

// Opens `path`, writes the member with `body` and checks that every byte
// reached the file. Messages as the member writers give them.
template <class Body>
int writeFile(const char* writerName, const std::string& path, const char* storeMessage, Body&& body)
{
    std::cout << writerName << std::endl;
    std::ofstream file(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file.is_open()) {
        std::cerr << "[ERROR] Error in opening " << path << "." << std::endl;
        std::cerr << storeMessage << std::endl;
        return 1;
    }
    // The stream itself reports write errors through its state flags, not by throwing, so this
    // handler is for what `body` throws. Such a member counts as failed even if part of it is
    // already in the file.
    try {
        body(file);
        // Buffered bytes may meet a full disk only when they are pushed out, so the file is
        // flushed and closed before fail() is asked; asked earlier, it could miss the loss of the
        // last block.
        file.flush();
        file.close();
    } catch (const std::exception& e) {
        std::cerr << "[ERROR] " << e.what() << std::endl << storeMessage << std::endl;
        return 1;
    }
    if (file.fail()) {
        std::cerr << "[ERROR] Error in writing " << path << "." << std::endl << storeMessage << std::endl;
        return 1;
    }
    return 0;
}

// One XML document through an output archive.
template <class Body>
int writeMember(const char* writerName, const std::string& path, const char* storeMessage, Body&& body)
{
    return writeFile(writerName, path, storeMessage, [&](std::ostream& file) {
        // The cereal archive puts its document into the stream when it is destroyed. It lives
        // inside this lambda so that this happens before writeFile flushes, closes and checks the
        // file.
        cereal::XMLOutputArchive archive(file, xmlio::archiveOptions());
        xmlio::Out out(archive);
        body(out);
    });
}

std::string absolutePath(const std::string& file)
{
    return QFileInfo(QString::fromStdString(file)).absoluteFilePath().toStdString();
}

// Names of the seismic files inside the archive, in the order of `sources`:
// a file keeps its own name unless an earlier file (or a member document)
// already took it, whatever the letter case; then a number goes before the
// extension ("shot.sg2", "shot_2.sg2"), so that two recordings of the same
// name from different folders both survive.
std::vector<std::string> seismicMemberNames(const std::vector<std::string>& sources)
{
    // Holds lower-case names, because two names that differ only in case would overwrite each
    // other where the file system ignores case. The member documents are entered first, including
    // the optional ones that this save may not write.
    std::set<QString> taken;
    for (const std::string* member : {&tomodocFileName, &gridFileName, &tracesFileName, &palettesFileName,
                                      &refractionFileName, &boreholesFileName, &layoutFileName})
        taken.insert(QString::fromStdString(*member).toLower());
    std::vector<std::string> names;
    names.reserve(sources.size());
    for (const std::string& source : sources) {
        const QFileInfo info(QString::fromStdString(source));
        QString name = info.fileName();
        // The suffix is what follows the last dot: "a.tar.gz" splits into "a.tar" and ".gz". A
        // name without a suffix gets its number at the end.
        const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
        const QString stem = name.left(name.size() - suffix.size());
        // The count starts at 2 for each source and goes on until a name is free. "a/shot.sg2",
        // "b/SHOT.sg2" and "c/shot_2.sg2" become "shot.sg2", "SHOT_2.sg2" and "shot_2_2.sg2". The
        // result depends on nothing but the list and its order, so a second call with the same
        // list gives the same names.
        for (int k = 2; taken.count(name.toLower()) != 0; ++k)
            name = stem + QStringLiteral("_%1").arg(k) + suffix;
        taken.insert(name.toLower());
        names.push_back(name.toStdString());
    }
    return names;
}

std::string entryName(const std::string& path)
{
    // Cuts at either kind of slash, so "work/save-17/shot_2.sg2" gives "shot_2.sg2" and a path
    // without a slash comes back whole. The archive has to stay flat: the reader refuses entry
    // names with folders.
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Flushes a written file to the disk.
bool syncFile(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const bool ok = f.flush();
#ifdef Q_OS_UNIX
    // fsync works on the file, not on this handle's own writes, so it also covers what libzip or
    // another QFile wrote and closed before.
    return ok && ::fsync(f.handle()) == 0;
#else
    return ok;
#endif
}

std::atomic<SaveStageHook> stageHook{nullptr};

void reachStage(SaveStage stage)
{
    // The pointer is loaded once, so the one tested is the one called even if setSaveStageHook
    // changes it in between.
    if (const SaveStageHook hook = stageHook.load())
        hook(stage);
}

// A save's scratch folder in the work folder: "save-" and a number. While the
// save runs it holds the lock file in it; before it creates the temporary
// archive beside the project file it records that archive's path in it.
const QString kScratchPrefix = QStringLiteral("save-");
// SaveScratch and removeSaveLeftovers must use the same lock name; otherwise the cleaner would not
// notice that a save is still running in the folder.
const QString kLockName = QStringLiteral("save.lock");
const QString kRecordName = QStringLiteral("save.archive");

bool isScratchName(const QString& name)
{
    bool numeric = false;
    // The comma runs the conversion first and then yields its success flag. "save-1718" passes;
    // "save-old" and a bare "save-" do not, so a user's folder of such a name is left alone.
    return name.startsWith(kScratchPrefix) && (name.mid(kScratchPrefix.size()).toLongLong(&numeric), numeric);
}

// A zip archive or an empty file (libzip writes the archive at its close).
bool zipOrEmpty(const QString& path)
{
    // A file that cannot be opened counts as no archive, which makes the caller keep it.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4);
    return head.isEmpty() || head.startsWith("PK");
}

// Removes the temporary archive a save recorded, and the work files libzip
// makes while writing it (its name, a dot and six characters). Only files that
// are zip archives (or still empty) and were last written after the record are
// taken: a user's file of a like name is older or no archive.
void removeRecordedArchive(const QString& recordPath)
{
    QFile record(recordPath);
    if (!record.open(QIODevice::ReadOnly))
        return;
    const QString archive = QString::fromUtf8(record.readAll());
    // The record holds the project path plus ".tmp". An empty record, or one cut short before its
    // end, fails this test and nothing is removed on its word.
    if (!archive.endsWith(QStringLiteral(".tmp")))
        return;
    const QDateTime recorded = QFileInfo(recordPath).lastModified();
    // An equal time counts as well, since the archive can be created within the same clock step as
    // the record. A path that no longer exists fails isFile().
    const auto madeBySave = [&](const QFileInfo& f) {
        return f.isFile() && !f.isSymLink() && f.lastModified() >= recorded && zipOrEmpty(f.absoluteFilePath());
    };
    const QFileInfo info(archive);
    if (madeBySave(info))
        QFile::remove(archive);
    // The work files lie in the archive's own folder: for "line.vexa.tmp" the pattern finds names
    // such as "line.vexa.tmp.a1B2c3". They are looked for even when the archive itself is gone, as
    // a save may stop before libzip has given its work file the final name.
    const QDir folder = info.absoluteDir();
    for (const QFileInfo& work : folder.entryInfoList({info.fileName() + QStringLiteral(".??????")},
                                                      QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (madeBySave(work))
            QFile::remove(work.absoluteFilePath());
}

// The scratch folder of one save, with its lock; removed at the end of the save.
class SaveScratch {
public:
    explicit SaveScratch(const std::string& workFolder) : lock(workFolder, kScratchPrefix.toStdString(), kLockName) {}
    // Runs on each way out of saveProjectBody, exceptions included. The record goes with the
    // folder, so by then the temporary archive must have been renamed or removed.
    ~SaveScratch() { lock.removeFolder(); }
    // Records the temporary archive's path before it is created.
    bool record(const std::string& archive) const
    {
        // The path is stored as UTF-8, which is how removeRecordedArchive decodes it.
        QFile f(QString::fromStdString(folder()) + kRecordName);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray path = QString::fromStdString(archive).toUtf8();
        // A short write fails first. The flush must come before syncFile, which opens the file
        // anew by name and could not see bytes still in this object's buffer.
        return f.write(path) == path.size() && f.flush() && syncFile(f.fileName().toStdString());
    }

    // Ends with '/'; empty when it could not be made.
    const std::string& folder() const { return lock.folder(); }

private:
    FolderLock lock;
};

// Gives the new archive the permission bits (and, where allowed, the owner and
// group) of the project file it replaces.
void keepFileMode(const std::string& from, const std::string& to)
{
#ifdef Q_OS_UNIX
    struct stat old;
    // Without the old file's data the new archive keeps the mode it was created with. Further
    // down, an owner of -1 tells chown to leave the owner as it is, and the mask 07777 keeps the
    // permission, set-ID and sticky bits while dropping the file type that st_mode also carries.
    if (::stat(from.c_str(), &old) != 0)
        return;
    // Another owner needs privileges; then the group alone may still be
    // allowed. The mode comes last: a change of owner clears some of its bits.
    if (::chown(to.c_str(), old.st_uid, old.st_gid) != 0)
        (void)!::chown(to.c_str(), static_cast<uid_t>(-1), old.st_gid);
    ::chmod(to.c_str(), old.st_mode & 07777);
#else
    QFile::setPermissions(QString::fromStdString(to), QFile::permissions(QString::fromStdString(from)));
#endif
}

} // namespace

// A null pointer switches the hook off. The variable is atomic, so the hook may be set from
// another thread than the one that saves.
void setSaveStageHook(SaveStageHook hook) { stageHook.store(hook); }

// Returns how many scratch folders were removed; a work folder that does not exist gives 0.
int removeSaveLeftovers(const std::string& workFolder)
{
    QDir work(QString::fromStdString(workFolder));
    int removed = 0;
    for (const QFileInfo& info :
         work.entryInfoList({kScratchPrefix + QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        // The wildcard also matches names such as "save-old", so the number is checked here before
        // anything is deleted.
        if (!isScratchName(info.fileName()))
            continue;
        // The trailing slash lets the record's name be appended directly. The record lies inside
        // the folder, so the archive it names has to be dealt with before the folder goes.
        const QString folder = info.absoluteFilePath() + QStringLiteral("/");
        // A save still running holds the lock.
        if (removeFolderUnlessLocked(folder, kLockName, [&] { removeRecordedArchive(folder + kRecordName); }))
            ++removed;
    }
    return removed;
}

std::string makeNumberedFolder(const std::string& workFolder, const std::string& prefix)
{
    QDir work(QString::fromStdString(workFolder));
    if (!work.exists() && !work.mkpath("."))
        return {};
    // The number is the time in milliseconds, raised by one for each name already in use: if
    // "save-1700000000000" exists, "save-1700000000001" is tried.
    qint64 stamp = QDateTime::currentMSecsSinceEpoch();
    for (int attempt = 0; attempt < 1000; ++attempt, ++stamp) {
        const QString name = QString::fromStdString(prefix) + QString::number(stamp);
        if (work.exists(name))
            continue;
        // mkdir has the last word, not the exists() test above: when another process makes the
        // same folder in between, mkdir fails and the next number is tried. After 1000 attempts
        // the result is empty, otherwise it ends with '/'.
        if (work.mkdir(name))
            return work.filePath(name).toStdString() + "/";
    }
    return {};
}

void ProjectWriter::fail(const std::string& message)
{
    // The first message is kept because it names the cause, while later ones tend to be its
    // consequences. The later ones still reach the error stream and the logger.
    if (errorMessage.empty())
        errorMessage = message;
    std::cerr << message << std::endl;
    if (logger)
        logger->log(message, 0);
}

int ProjectWriter::saveTomoDocument_XML(const TomoDocument* doc, std::string path)
{
    return writeMember("ProjectWriter::saveTomoDocument_XML", path, "[ERROR] TomoDocument cannot be stored on disk.",
                       [&](xmlio::Out& out) { projectxml::saveDocument(out, *doc); });
}

int ProjectWriter::saveTomoDocumentGrid_XML(const TomoDocument* doc, std::string path)
{
    // The record is built before the file is opened and outside writeFile's handler, so an
    // exception from here goes up to SaveProject.
    const projectxml::GridRecord record = projectxml::gridRecordOf(doc->g);
    return writeMember("ProjectWriter::saveTomoDocumentGrid_XML", path, "[ERROR] Grid cannot be stored on disk.",
                       [&](xmlio::Out& out) { projectxml::saveGrid(out, record); });
}

int ProjectWriter::saveTomoDocumentTraces_XML(const TomoDocument* doc, std::string path,
                                              std::vector<std::string>& files, std::vector<std::string>& filesDX,
                                              std::vector<std::string>& filesSX)
{
    projectxml::TracesMetadata meta;
    std::vector<std::string> main, dx, sx;
    for (std::size_t i = 0; i < doc->traceSets.size(); ++i) {
        const TraceSet& set = doc->traceSets[i];
        // front() below needs at least one trace, and without a main file there would be no
        // recording to copy into the archive. One such set fails the whole member before its file
        // is opened.
        if (set.traces.empty() || set.filename.empty()) {
            std::cout << "ProjectWriter::saveTomoDocumentTraces_XML" << std::endl;
            std::cerr << "[ERROR] Trace set " << i
                      << (set.traces.empty() ? " holds no traces" : " has no seismic file")
                      << " and cannot be stored in the project." << std::endl
                      << "[ERROR] Traces cannot be stored on disk." << std::endl;
            return 1;
        }
        meta.shot_pos.push_back(set.traces.front().sourceX);
        meta.trigger_channel_indices.push_back(set.trigger_channel_index);
        const std::pair<const std::string*, std::pair<std::vector<std::string>*, std::vector<std::string>*>> names[] = {
            {&set.filename, {&meta.filenames, &main}},
            {&set.filename_DX, {&meta.filenames_DX, &dx}},
            {&set.filename_SX, {&meta.filenames_SX, &sx}},
        };
        for (const auto& [name, lists] : names) {
            // The DX and SX files are optional. Their lists can therefore be shorter than the list
            // of trace sets, and a position in them is not a trace set index; the main list has
            // one entry per set.
            if (name->empty())
                continue;
            lists.second->push_back(absolutePath(*name));
            std::cout << "Original filename: " << lists.second->back() << " ; " << *name << std::endl;
        }
    }
    // The names the copies take in the archive (the save copies the files in
    // the same order).
    std::vector<std::string> all = main;
    // The order main, DX, SX must match the one in saveProjectBody. If the two differed, a
    // numbered name in the traces document could stand for the copy of another recording.
    all.insert(all.end(), dx.begin(), dx.end());
    all.insert(all.end(), sx.begin(), sx.end());
    const std::vector<std::string> stored = seismicMemberNames(all);
    // The joint list is cut back into its three parts. With 3 main, 1 DX and 2 SX files, entries 0
    // to 2 are main, 3 is DX, and 4 and 5 are SX.
    meta.filenames.assign(stored.begin(), stored.begin() + std::ptrdiff_t(main.size()));
    meta.filenames_DX.assign(stored.begin() + std::ptrdiff_t(main.size()),
                             stored.begin() + std::ptrdiff_t(main.size() + dx.size()));
    meta.filenames_SX.assign(stored.begin() + std::ptrdiff_t(main.size() + dx.size()), stored.end());
    meta.wave_type = 3;
    const int result = writeFile("ProjectWriter::saveTomoDocumentTraces_XML", path,
                                 "[ERROR] Traces cannot be stored on disk.", [&](std::ostream& file) {
                                     projectxml::writeTracesDocument(file, meta, doc->traceSets);
                                 });
    // The caller's lists are touched only on success and are appended to, so they should come in
    // empty; otherwise the names worked out from them later would no longer match those just
    // written.
    if (result == 0) {
        files.insert(files.end(), main.begin(), main.end());
        filesDX.insert(filesDX.end(), dx.begin(), dx.end());
        filesSX.insert(filesSX.end(), sx.begin(), sx.end());
    }
    return result;
}

int ProjectWriter::savePalettes_XML(std::string path, const ColorPaletteList& list)
{
    return writeMember("ProjectWriter::savePalettes_XML", path, "[ERROR] Palettes cannot be stored on disk.",
                       [&](xmlio::Out& out) {
                           out.integer("n_palettes", static_cast<long long>(list.palettes.size()));
                           out.uint32("curr_palette", list.curr_palette);
                           bool ok = true;
                           out.sequence("palettes", list.palettes, [&](const ColorPalette& p) {
                               // The save call stands left of &&, so the remaining palettes are
                               // still written after one has failed.
                               ok = ColorPalette::save(p, out) && ok;
                           });
                           // Throwing is how a member body reports failure: writeFile catches it,
                           // prints the message and returns 1.
                           if (!ok)
                               throw std::runtime_error("a palette could not be written");
                       });
}

int ProjectWriter::saveRefraction_XML(std::string path, const refractionDataStructure& refraction)
{
    return writeMember("ProjectWriter::saveRefraction_XML", path,
                       "[ERROR] Refraction data cannot be stored on disk.",
                       [&](xmlio::Out& out) { projectxml::saveRefraction(out, refraction); });
}

int ProjectWriter::saveBoreholes_XML(std::string path, const BoreholeSet& boreholes)
{
    return writeMember("ProjectWriter::saveBoreholes_XML", path, "[ERROR] Boreholes cannot be stored on disk.",
                       [&](xmlio::Out& out) { projectxml::saveBoreholes(out, boreholes); });
}

int ProjectWriter::saveLayout_XML(std::string path, const printlayout::PrintLayout& layout)
{
    return writeMember("ProjectWriter::saveLayout_XML", path, "[ERROR] Print layout cannot be stored on disk.",
                       [&](xmlio::Out& out) {
                           try {
                               printlayout::PrintLayout::save(layout, out);
                           } catch (const std::exception& e) {
                               // Thrown again with a prefix so that the message printed by
                               // writeFile tells which step failed.
                               throw std::runtime_error(std::string("Unable to serialize layout: ") + e.what());
                           }
                       });
}

int ProjectWriter::compress_project(std::string target, const std::vector<std::string>& files)
{
    std::cout << "ProjectWriter::compress_project" << std::endl;
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive even if the target already exists, so no old
    // entries can mix with the new ones.
    zip_t* archive = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive || error != 0) {
        zipError("impossible to create " + target, __LINE__);
        if (archive)
            zip_discard(archive);
        return 1;
    }
    bool halfway = false;
    for (const std::string& path : files) {
        // Start 0 and length 0 mean the whole file. The data is read only in zip_close, so the
        // files in the scratch folder must stay in place until then.
        zip_source_t* source = zip_source_file(archive, path.c_str(), 0, 0);
        std::cout << " saving " << path << std::endl;
        if (!source) {
            zipError("impossible to tmp " + path, __LINE__);
            zip_discard(archive);
            return 1;
        }
        // A second file of the same name would replace the first entry instead of failing. The
        // archive would then hold fewer entries than `files`, which the count after reading back
        // detects.
        const zip_int64_t index =
            zip_file_add(archive, entryName(path).c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zipError("impossible to add " + path, __LINE__);
            // The archive takes over the source only when the add succeeds, so after a failure it
            // has to be freed here.
            zip_source_free(source);
            zip_discard(archive);
            return 1;
        }
        // Deflate at its fastest level: seismic samples and long number lists
        // gain little from the slower levels.
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    // Tests may stop the save half-way through writing the archive.
    zip_register_progress_callback_with_state(
        archive, 0.1,
        [](zip_t*, double done, void* reached) {
            // Points to `halfway`, which keeps the hook from being called again at later progress
            // steps. The variable must outlive zip_close, during which this callback runs.
            auto* once = static_cast<bool*>(reached);
            if (done >= 0.5 && !*once) {
                *once = true;
                reachStage(SaveStage::ArchiveWriting);
            }
        },
        nullptr, &halfway);
    // When zip_close fails the archive stays open: its error text has to be read before
    // zip_discard frees it.
    if (zip_close(archive) < 0) {
        zipError("impossible to write " + target + " (" + zip_strerror(archive) + ")", __LINE__);
        zip_discard(archive);
        return 1;
    }
    // Read the archive back: it must open cleanly and hold every entry.
    zip_t* check = zip_open(target.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    const bool complete = check && zip_get_num_entries(check, 0) == static_cast<zip_int64_t>(files.size());
    // zip_discard closes without writing, which is enough for an archive opened just for reading,
    // and releases the file before it is synced and renamed.
    if (check)
        zip_discard(check);
    // The data is synced before the caller renames the file; after a power loss the project name
    // could otherwise lead to an archive whose contents had not reached the disk.
    if (!complete || !syncFile(target)) {
        zipError("impossible to write " + target + " (the written archive does not read back)", __LINE__);
        return 1;
    }
    return 0;
}

namespace {

// Emits saved_completed when SaveProject ends, after a failure as well as after a success, so the
// signal alone does not mean that the project was saved. Listeners can read the writer's status,
// which is set before the guard is destroyed.
struct CompletedGuard {
    ProjectWriter* writer;
    ~CompletedGuard() { emit writer->saved_completed(); }
};

// A file the user has made read-only (or may not write) is not replaced.
bool isReadOnly(const std::string& path)
{
    // A path that does not exist yet is not read-only, so a first save passes.
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists())
        return false;
    const QFile::Permissions write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // The final rename needs rights on the folder, not on the file, and would replace a read-only
    // project without complaint. The permission bits are tested as well because a privileged user
    // may write to a file of mode 0444, for which isWritable() is true.
    return !info.isWritable() || !(info.permissions() & write);
}

int saveProjectBody(ProjectWriter* w, const std::string& projectPath, const std::string& workFolder,
                    TomoDocument* doc, refractionDataStructure* refraction, ColorPaletteList* palettes,
                    BoreholeSet* boreholes, printlayout::PrintLayout* layout)
{
    // The document and the palettes are required; refraction, boreholes and layout may be null and
    // are then left out of the archive.
    if (!doc || !palettes) {
        w->fail("ERROR: Impossible to save! (no document)");
        return 1;
    }
    removeSaveLeftovers(workFolder);
    if (isReadOnly(projectPath)) {
        w->fail("ERROR: the project file " + projectPath + " is read-only; it was not replaced.");
        emit w->error_saved_compressed();
        return 1;
    }
    const SaveScratch scratch(workFolder);
    // Refers to a string owned by `scratch`, which has to live until the archive is finished.
    const std::string& folder = scratch.folder();
    if (folder.empty()) {
        w->fail("ERROR: Impossible to save! (cannot create a folder in " + workFolder + ")");
        return 1;
    }
    // The temporary archive goes into the project's own folder, not the work folder, so that the
    // rename stays within one file system.
    const std::string tmp = projectPath + ".tmp";
    // No archive is started without its record: after a crash the next save could not tell whose
    // file it was.
    if (!scratch.record(tmp)) {
        w->fail("ERROR: Impossible to save! (cannot write in " + folder + ")");
        return 1;
    }
    reachStage(SaveStage::ScratchReady);
    std::vector<std::string> list;
    bool membersOk = true;
    // The writer call is an argument, so the file is already written when this runs. A failure is
    // only noted, which lets the other members of the group be tried and send their own signals;
    // the group is judged at the next test of membersOk.
    auto member = [&](const std::string& name, int result, void (ProjectWriter::*ok)(),
                      void (ProjectWriter::*failed)()) {
        if (result == 0) {
            list.push_back(folder + name);
            emit(w->*ok)();
        } else {
            membersOk = false;
            w->fail("ERROR: " + name + " could not be written; the project is not saved.");
            emit(w->*failed)();
        }
    };
    member(tomodocFileName, w->saveTomoDocument_XML(doc, folder + tomodocFileName), &ProjectWriter::saved_tomo_xml,
           &ProjectWriter::error_saved_tomo_xml);
    member(gridFileName, w->saveTomoDocumentGrid_XML(doc, folder + gridFileName), &ProjectWriter::saved_grid,
           &ProjectWriter::error_saved_grid);
    std::vector<std::string> files, filesDX, filesSX;
    member(tracesFileName, w->saveTomoDocumentTraces_XML(doc, folder + tracesFileName, files, filesDX, filesSX),
           &ProjectWriter::saved_traces, &ProjectWriter::error_saved_traces);
    member(palettesFileName, w->savePalettes_XML(folder + palettesFileName, *palettes),
           &ProjectWriter::saved_palettes, &ProjectWriter::error_saved_palettes);
    // Stops before the seismic files, which can be large, are copied for a project that cannot be
    // saved.
    if (!membersOk)
        return 1;

    std::vector<std::string> sources = files;
    sources.insert(sources.end(), filesDX.begin(), filesDX.end());
    sources.insert(sources.end(), filesSX.begin(), filesSX.end());
    const std::vector<std::string> stored = seismicMemberNames(sources);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::string& source = sources[i];
        const std::string destination = folder + stored[i];
        // QFile::copy does not overwrite an existing file, so it relies on the names in `stored`
        // being distinct from each other and from the members.
        if (!QFile::copy(QString::fromStdString(source), QString::fromStdString(destination))) {
            w->fail("Error while saving " + destination + " (copy of " + source + ")");
            return 1;
        }
        list.push_back(destination);
    }
    if (refraction) {
        member(refractionFileName, w->saveRefraction_XML(folder + refractionFileName, *refraction),
               &ProjectWriter::saved_refraction, &ProjectWriter::error_saved_refraction);
    }
    // An empty set is left out of the archive, whereas refraction data is written whenever it is
    // given.
    if (boreholes && !boreholes->boreholes.empty()) {
        member(boreholesFileName, w->saveBoreholes_XML(folder + boreholesFileName, *boreholes),
               &ProjectWriter::saved_boreholes, &ProjectWriter::error_saved_boreholes);
    }
    // A layout whose pages hold no elements counts as unused and is left out; one element on one
    // page is enough to store it.
    bool layoutUsed = false;
    if (layout)
        for (const auto& page : layout->pages)
            if (!page.elements.empty()) {
                layoutUsed = true;
                break;
            }
    if (layoutUsed) {
        member(layoutFileName, w->saveLayout_XML(folder + layoutFileName, *layout), &ProjectWriter::saved_layout,
               &ProjectWriter::error_saved_layout);
    }
    if (!membersOk)
        return 1;
    reachStage(SaveStage::MembersWritten);

    // The archive is written beside the project file and renamed over it only
    // when it is complete: the old project survives every failure.
    std::error_code ec;
    // A file may still stand here, since removeSaveLeftovers takes only what a record in an
    // unlocked scratch folder names. If it cannot be removed the save ends before any archive is
    // written.
    if (std::filesystem::exists(tmp, ec) && !std::filesystem::remove(tmp, ec)) {
        w->fail("ERROR: cannot remove stale " + tmp);
        emit w->error_saved_compressed();
        return 1;
    }
    if (w->compress_project(tmp, list) != 0) {
        std::filesystem::remove(tmp, ec);
        w->fail("ERROR: the project archive could not be written: " + tmp);
        emit w->error_saved_compressed();
        return 1;
    }
    reachStage(SaveStage::ArchiveWritten);
    // The mode is copied before the rename, while the old file can still be read under its name
    // and before the new one becomes visible there. A first save has nothing to copy.
    if (std::filesystem::exists(projectPath, ec))
        keepFileMode(projectPath, tmp);
    // Up to this call the old project is untouched. An error here removes the temporary archive
    // and leaves the old file in place.
    std::filesystem::rename(tmp, projectPath, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        w->fail("ERROR: cannot rename " + tmp + " to " + projectPath);
        emit w->error_saved_compressed();
        return 1;
    }
    reachStage(SaveStage::Replaced);
    emit w->saved_compressed();
    return 0;
}

} // namespace

int SaveProject(ProjectWriter* writer, std::string projectPath, std::string workFolder, TomoDocument* doc,
                refractionDataStructure* refraction, ColorPaletteList* palettes, BoreholeSet* boreholes,
                printlayout::PrintLayout* layout)
{
    if (!writer)
        return 1;
    CompletedGuard completed{writer};
    // fail() keeps the first message it is given, so text left from an earlier save would hide the
    // cause of this one.
    writer->errorMessage.clear();
    int result = 1;
    try {
        // A link to the project file stays a link: the file it leads to is replaced.
        const QFileInfo target(QString::fromStdString(projectPath));
        // For a link "line.vexa" leading to "/data/line_v3.vexa", the temporary archive becomes
        // "/data/line_v3.vexa.tmp" and the rename hits the real file. A link that leads nowhere
        // keeps its own path, and the rename then puts the new project in its place.
        if (target.isSymLink() && target.exists())
            projectPath = target.canonicalFilePath().toStdString();
        result = saveProjectBody(writer, projectPath, workFolder, doc, refraction, palettes, boreholes, layout);
    } catch (const std::exception& e) {
        writer->fail(std::string("ERROR: Impossible to save! ") + e.what());
        result = 1;
    } catch (...) {
        writer->fail("ERROR: Impossible to save! (unknown error)");
        result = 1;
    }
    // Set before the return, and so before `completed` sends its signal.
    writer->status = result;
    return result;
}
