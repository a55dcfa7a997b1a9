// Failures never lose data: a failed save keeps the old project file, a failed
// or hostile load keeps the open project and its files; older files load with
// their defaults.
#include "project_fixture.h"

#include "shared_constants.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <zip.h>

#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace projecttest;

namespace {

// Gives the whole file, or an empty array when it cannot be opened, so a missing file and an empty
// one look the same. The failed save test therefore first asserts that its snapshot is not empty,
// since comparing two empty arrays would prove nothing.
QByteArray bytesOf(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertion returns from this helper only: a file that cannot be opened marks the test as
// failed, but the calling test runs on.
void writeText(const std::string& path, const std::string& text)
{
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), qint64(text.size()));
}

// A zip of named entries (names used as given, also hostile ones).
void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
              const std::string& linkName = {})
{
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, content] : entries) {
        // The last argument 0 leaves the buffer with the caller and libzip does not copy it. The
        // strings in entries must therefore stay alive and unchanged until zip_close has read
        // them.
        zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0) << name;
        // The upper 16 bits of the external attributes hold the Unix mode. 0120777 is the file
        // type of a symbolic link (0120000) with permissions 0777, so the content of this entry
        // becomes the target of the link.
        if (name == linkName)
            zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
    }
    // libzip writes the archive only here. Before this call the sources are just registered and no
    // finished file exists at path.
    ASSERT_EQ(zip_close(z), 0);
}

// Gives each test its own temporary folder holding a saved project, open.vexa, and that same
// project loaded back into the member open. The tests then try a save or load that goes wrong and
// check that the member, its extraction folder and the saved file are still there.
class ProjectSafety : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = tmp.path().toStdString();
        work = root + "/work/";
        QDir().mkpath(QString::fromStdString(work));
        QDir().mkpath(QString::fromStdString(root + "/data"));
        buildProject(open, Kind::Full, root + "/data");
        // The saved archive is also the input of the later tests, which load it again, unpack it
        // or damage a copy of its bytes.
        ASSERT_EQ(saveOnThread(open, root + "/open.vexa", work), 0);
        // The open project is the loaded one: its trace sets refer to its extraction folder.
        Project loaded;
        ASSERT_EQ(load(loaded, root + "/open.vexa", work, nullptr), 0);
        open = std::move(loaded);
        // This path serves as the witness for the extraction folder: if a later load removes that
        // folder, this file is gone too.
        openFile = open.doc->traceSets.at(0).filename;
        ASSERT_TRUE(QFile::exists(QString::fromStdString(openFile)));
    }

    // The open project and its files are as they were.
    void expectOpenProjectKept()
    {
        // These values are those of the project loaded in SetUp. A load that filled the target
        // piece by piece before it failed would change at least one of them.
        EXPECT_EQ(open.doc->traceSets.size(), 2u);
        EXPECT_EQ(open.doc->title, " Survey, line 1 ");
        EXPECT_EQ(open.boreholes.boreholes.size(), 2u);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(openFile))) << openFile;
        // Exactly one folder may be in the work folder, the extraction folder of the open project.
        // A leftover of the failed load would make it 2, and a removed folder of the open project
        // 0. A test that adds its own folder there cannot use this check.
        EXPECT_EQ(QDir(QString::fromStdString(work)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1)
            << "a failed load leaves no folder behind";
    }

    // Loads straight into the open project, so that damage done by a failing load shows up in
    // expectOpenProjectKept. The reader comes from the caller, who can set its limits before the
    // call and read its errorMessage after it.
    int loadInto(const std::string& file, projectReader& reader)
    {
        return load(open, file, work, nullptr, nullptr, &reader);
    }

    // Declared before open, so it is destroyed after it: the files on disk outlive the project
    // that refers to them.
    QTemporaryDir tmp;
    std::string root, work, openFile;
    Project open;
};

// Each spoiled project is saved over the good archive of SetUp. The save has to return 1, leave
// the old bytes untouched, remove its temporary archive and still send its closing signal.
TEST_F(ProjectSafety, FailedSaveKeepsTheOldProjectFile)
{
    const std::string file = root + "/open.vexa";
    const QByteArray before = bytesOf(file);
    ASSERT_FALSE(before.isEmpty());

    struct Case {
        const char* name;
        std::function<void(Project&)> spoil;
        // A null pointer means that the case expects no particular error signal; the other checks
        // still apply.
        const char* errorSignal;
    };
    const std::vector<Case> cases{
        {"trace set without file", [](Project& p) { p.doc->traceSets[1].filename.clear(); }, "error_saved_traces"},
        {"seismic file gone", [](Project& p) { p.doc->traceSets[1].filename = "/nonexistent/shot.sg2"; }, nullptr},
    };
    for (const Case& c : cases) {
        Project p;
        // Built anew for every case, because spoil changes the project and one fault must not
        // carry over into the next case.
        buildProject(p, Kind::Full, root + "/data");
        c.spoil(p);
        SignalLog log;
        EXPECT_EQ(saveOnThread(p, file, work, &log), 1) << c.name;
        EXPECT_EQ(bytesOf(file), before) << c.name;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(file + ".tmp"))) << c.name;
        EXPECT_FALSE(log.has("saved_compressed")) << c.name;
        // Guards the next line: back() on an empty list is undefined behaviour.
        ASSERT_FALSE(log.names().empty());
        // The closing signal is sent after a failed save as well, so it marks the end of the save
        // and not its success. saved_compressed, checked above, is the signal that must be missing
        // on failure.
        EXPECT_EQ(log.names().back(), "saved_completed") << c.name;
        if (c.errorSignal) {
            EXPECT_TRUE(log.has(c.errorSignal)) << c.name;
        }
    }
    // A target folder that cannot be written.
    Project p;
    buildProject(p, Kind::TravelTimes, root);
    // The parent folders do not exist, and the save is expected to report this with 1 rather than
    // to create them.
    EXPECT_EQ(saveOnThread(p, root + "/missing/folder/p.vexa", work), 1);
    // A folder in the way of the temporary archive.
    QDir().mkpath(QString::fromStdString(file + ".tmp/x"));
    // The path of the temporary archive is now a folder with a subfolder x. Neither removing it as
    // a file nor removing it as an empty folder can clear the way, so the save has to give up and
    // leave the old archive as it was.
    EXPECT_EQ(saveOnThread(p, file, work), 1);
    EXPECT_EQ(bytesOf(file), before);
}

// Every case writes one bad archive and loads it into the same open project. As each load must
// fail without effect, the next case starts from the state that SetUp left.
TEST_F(ProjectSafety, HostileOrDamagedArchivesAreRefusedAndTheOpenProjectStays)
{
    const std::string good = root + "/open.vexa";
    const QByteArray goodBytes = bytesOf(good);
    // The smallest well-formed document with the cereal root. It fills the XML entries of cases
    // that are about the names or the set of entries.
    const std::string doc = "<?xml version=\"1.0\"?><cereal></cereal>";
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const std::vector<Case> cases{
        {"parent folder entry", [&](const std::string& f) { writeZip(f, {{tomodocFileName, doc}, {"../evil.xml", "x"}}); }},
        {"absolute entry", [&](const std::string& f) { writeZip(f, {{tomodocFileName, doc}, {"/tmp/evil.xml", "x"}}); }},
        {"entry in a folder", [&](const std::string& f) { writeZip(f, {{tomodocFileName, doc}, {"sub/a.xml", "x"}}); }},
        {"backslash entry", [&](const std::string& f) { writeZip(f, {{tomodocFileName, doc}, {"..\\evil", "x"}}); }},
        {"link entry", [&](const std::string& f) { writeZip(f, {{tomodocFileName, doc}, {"l.sg2", "/etc/passwd"}}, "l.sg2"); }},
        {"mismatched headers",
         [&](const std::string& f) {
             writeZip(f, {{tomodocFileName, doc}});
             int e = 0;
             zip_t* z = zip_open(f.c_str(), 0, &e);
             // The source is a string literal, which lives as long as the program, so it is still
             // valid when zip_close reads it.
             zip_source_t* s = zip_source_buffer(z, "y", 1, 0);
             zip_file_add(z, "tmp_name", s, 0);
             zip_file_rename(z, 1, tomodocFileName.c_str(), 0); // refused by libzip: fall back to a copy
             zip_close(z);
             QByteArray bytes = bytesOf(f);
             // Both names are 8 characters long, so the replacement moves no byte, and the offsets
             // and name lengths stored in the archive stay right.
             bytes.replace("tmp_name", "tomodoc.");
             testsupport::writeFile(QString::fromStdString(f), bytes);
         }},
        {"no tomodoc", [&](const std::string& f) { writeZip(f, {{gridFileName, doc}}); }},
        {"empty file", [&](const std::string& f) { writeText(f, ""); }},
        {"not a zip", [&](const std::string& f) { writeText(f, "PK\x03\x04 certainly not a zip archive"); }},
        {"truncated", [&](const std::string& f) { testsupport::writeFile(QString::fromStdString(f), goodBytes.left(goodBytes.size() / 2)); }},
        {"corrupted data",
         [&](const std::string& f) {
             QByteArray b = goodBytes;
             // Changes one byte in every 97 and leaves the first 200 and the last 400 bytes alone.
             // With 1000 bytes the positions are 200, 297, 394, 491 and 588; the next, 685, is
             // past the bound of 600. The XOR value is not zero, so each byte touched really
             // changes, while the file size stays the same.
             for (int i = 200; i < b.size() - 400; i += 97)
                 b[i] = char(b[i] ^ 0x5a);
             testsupport::writeFile(QString::fromStdString(f), b);
         }},
        {"seismic file outside the folder",
         [&](const std::string& f) {
             // A valid project whose traces.xml names a file with a path.
             const std::string dir = root + "/unpacked/";
             // Starts from an empty folder, because every file found in it is packed further down.
             QDir(QString::fromStdString(dir)).removeRecursively();
             QDir().mkpath(QString::fromStdString(dir));
             projectReader r;
             // Unpacks the good archive, so that only the edited file name sets the new archive
             // apart from a valid project.
             ASSERT_EQ(r.read_ZIP(good, dir), 0);
             QByteArray traces = bytesOf(dir + tracesFileName);
             // The search text must match the saved file exactly. If the fixture named its first
             // seismic file differently, nothing would be replaced and the case would pack a valid
             // project.
             traces.replace("<value0>shot1.sg2</value0>", "<value0>../../data/shot1.sg2</value0>");
             testsupport::writeFile(QString::fromStdString(dir + tracesFileName), traces);
             std::vector<std::string> files;
             // entryList gives bare names, and compress_project is handed full paths, hence the
             // folder in front of each.
             for (const QString& n : QDir(QString::fromStdString(dir)).entryList(QDir::Files))
                 files.push_back(dir + n.toStdString());
             ProjectWriter w;
             ASSERT_EQ(w.compress_project(f, files), 0);
         }},
        {"malformed document",
         [&](const std::string& f) {
             // goephonesStringSet is opened but never closed before the end tag of cereal, so the
             // document is not well-formed XML, although the archive around it is valid.
             writeZip(f, {{tomodocFileName, "<?xml version=\"1.0\"?><cereal><goephonesStringSet>"},
                          {gridFileName, doc}, {tracesFileName, doc}});
         }},
    };
    for (const Case& c : cases) {
        const std::string file = root + "/bad.vexa";
        // All cases share this path, so the archive of the previous case is removed first.
        QFile::remove(QString::fromStdString(file));
        c.make(file);
        projectReader reader;
        SignalLog log;
        watchReader(log, &reader);
        EXPECT_NE(loadInto(file, reader), 0) << c.name;
        // A refusal must also explain itself: a non-zero result without a message fails the case.
        EXPECT_FALSE(reader.errorMessage.empty()) << c.name;
        expectOpenProjectKept();
        EXPECT_FALSE(QFile::exists(QString::fromStdString(root + "/evil.xml"))) << c.name;
        EXPECT_FALSE(QFile::exists("/tmp/evil.xml")) << c.name;
    }
}

TEST_F(ProjectSafety, ArchivesBeyondTheSizeLimitsAreRefused)
{
    const std::string file = root + "/bomb.vexa";
    // 4 MB of zeros compress to a few kilobytes.
    writeZip(file, {{tomodocFileName, std::string(4 << 20, '\0')}, {"b.sg2", std::string(4 << 20, '\0')}});
    // The file on disk stays below 100000 bytes although it unpacks to 8 MB, so a check of the
    // archive's own size would not notice it.
    ASSERT_LT(bytesOf(file).size(), 100000);
    // The values are the number of entries, the bytes of one entry and the bytes of all entries
    // together. Each row sets one limit too low and leaves the others far out of reach: an entry
    // of 4 MB against 1 MB, a total of 8 MB against 6 MB, and 2 entries against 1.
    const std::vector<std::pair<const char*, ArchiveLimits>> limits{
        {"entry", {10000, 1 << 20, std::int64_t(1) << 40}},
        {"total", {10000, std::int64_t(1) << 40, 6 << 20}},
        {"count", {1, std::int64_t(1) << 40, std::int64_t(1) << 40}},
    };
    for (const auto& [name, l] : limits) {
        projectReader reader;
        reader.limits = l;
        EXPECT_NE(loadInto(file, reader), 0) << name;
        // Zeros are not XML, so this load would fail even without limits. The message has to name
        // read_ZIP to show that the refusal came while unpacking.
        EXPECT_NE(reader.errorMessage.find("read_ZIP"), std::string::npos) << name << ": " << reader.errorMessage;
        expectOpenProjectKept();
    }
}

TEST_F(ProjectSafety, NewLoadRemovesOnlyOlderFoldersAndKeepsTheNewProjectFiles)
{
    QDir().mkpath(QString::fromStdString(work + "keep_me")); // not one of ours
    Project next;
    ASSERT_EQ(load(next, root + "/open.vexa", work, nullptr), 0);
    // The project in the member open still names this file. Once a load succeeds, the paths of the
    // project loaded before it can no longer be relied on.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(openFile))) << "the earlier extraction is cleaned up";
    EXPECT_TRUE(QFile::exists(QString::fromStdString(next.doc->traceSets[0].filename)));
    // Clean-up must pick out its own extraction folders. Emptying the whole work folder would
    // remove this one too.
    EXPECT_TRUE(QDir(QString::fromStdString(work + "keep_me")).exists());
    // The newly loaded project saves again from its own files.
    EXPECT_EQ(saveOnThread(next, root + "/again.vexa", work), 0);
}

// Another running copy of the program shares the work folder: a load here
// leaves the extraction folder of the project open there alone, and takes it
// once that copy has ended (killed, so that its lock file is left behind).
TEST_F(ProjectSafety, ALoadLeavesTheFolderOfAProjectOpenInAnotherRunningCopy)
{
    // Two one-way channels between the processes: ready carries the path of the extracted file
    // from the child to the test, and hold keeps the child waiting, with its project open, until
    // the test ends it.
    int ready[2];
    int hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit. Returning from the test body would run the fixture's
    // destructors, deleting the temporary folder the parent still works in, and would go on with
    // the remaining tests a second time.
    if (child == 0) {
        ::close(ready[0]);
        ::close(hold[1]);
        Project other;
        projectxml::GridRecord grid;
        projectReader reader; // holds the extraction folder while it lives
        LoadProject(&reader, root + "/open.vexa", work, other.doc.get(), &grid, &other.refraction, &other.palettes,
                    &other.boreholes, &other.layout);
        // After a failed load the child sends an empty name. The parent then stops at its
        // assertion instead of waiting for a path.
        const std::string file = reader.status == 0 ? other.doc->traceSets.at(0).filename : std::string();
        // Sends the terminating zero as well, because the parent reads until it meets that byte.
        const bool told = ::write(ready[1], file.c_str(), file.size() + 1) == ssize_t(file.size() + 1);
        char c = 0;
        if (told)
            (void)!::read(hold[0], &c, 1); // until the test ends this copy
        ::_exit(0);
    }
    // Ends the child on every way out of the test. A failed ASSERT returns early, and the
    // destructor then still kills the child, which would otherwise be left behind.
    struct Ended {
        pid_t pid;
        void now()
        {
            // waitpid collects the killed child. Until then its process id stays in use, and a
            // check by id could still take it for a running process.
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
            // Makes a second call do nothing: the test calls now() itself and the destructor calls
            // it again.
            pid = -1;
        }
        ~Ended() { now(); }
    } copy{child};
    ::close(ready[1]);
    ::close(hold[0]);
    std::string otherFile;
    char c = 0;
    // Reads up to the zero byte. If the child dies first, read returns 0 and the loop ends as
    // well, but only because the parent has closed its own write end of the pipe.
    while (::read(ready[0], &c, 1) == 1 && c != '\0')
        otherFile += c;
    ::close(ready[0]);
    ASSERT_FALSE(otherFile.empty()) << "the other copy did not open the project";
    ASSERT_TRUE(QFile::exists(QString::fromStdString(otherFile)));

    Project next;
    // The child is still blocked here and its project is open, so this load must pass over that
    // folder.
    ASSERT_EQ(load(next, root + "/open.vexa", work, nullptr), 0);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(otherFile))) << "the load took the other copy's files";

    // The child has to be gone before the next load, which is expected to treat its folder as left
    // behind.
    copy.now();
    ::close(hold[1]);
    Project after;
    ASSERT_EQ(load(after, root + "/open.vexa", work, nullptr), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(otherFile))) << "the folder of the ended copy stays";
    EXPECT_TRUE(QFile::exists(QString::fromStdString(after.doc->traceSets.at(0).filename)));
}

// Boreholes, refraction and layout are optional: when their files are damaged the load still
// returns 0, but each one gives a warning and a signal of its own.
TEST_F(ProjectSafety, FailedOptionalMembersAreReported)
{
    const std::string dir = root + "/unpacked/";
    QDir().mkpath(QString::fromStdString(dir));
    projectReader unpack;
    ASSERT_EQ(unpack.read_ZIP(root + "/open.vexa", dir), 0);
    // Three kinds of damage: a version without any boreholes, a refraction record that stops after
    // its first key, and an empty file.
    writeText(dir + boreholesFileName, "<?xml version=\"1.0\"?><cereal><version>3</version></cereal>");
    writeText(dir + refractionFileName, "<?xml version=\"1.0\"?><cereal><phnt_A size=\"dynamic\"/></cereal>");
    writeText(dir + layoutFileName, "");
    ASSERT_EQ(packFolder(dir, root + "/partial.vexa"), 0);

    projectReader reader;
    SignalLog log;
    watchReader(log, &reader);
    Project p;
    ASSERT_EQ(load(p, root + "/partial.vexa", work, nullptr, nullptr, &reader), 0);
    // One warning for each damaged member; more would mean that an intact member was reported too.
    EXPECT_EQ(reader.warnings.size(), 3u);
    for (const char* s : {"error_read_boreholes", "error_read_refraction", "error_read_layout"})
        EXPECT_TRUE(log.has(s)) << s;
    EXPECT_TRUE(p.boreholes.boreholes.empty());
    EXPECT_TRUE(p.refraction.phnt_A.empty());
    // The main document and its trace sets are complete in spite of the three failures beside
    // them.
    EXPECT_EQ(p.doc->traceSets.size(), 2u);
}

TEST(ProjectOlderFiles, MissingKeysKeepTheirDefaults)
{
    QTemporaryDir tmp;
    const std::string dir = tmp.path().toStdString() + "/";
    // Leaves the cereal element open; each text below adds its keys and closes it.
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal>";
    // A document of an early version: no attenuation records, density, CRS or velocity ranges.
    writeText(dir + tomodocFileName,
              head + "<goephonesStringSet size=\"dynamic\"><value0 size=\"dynamic\"><value0><x>0</x><z>1</z></value0>"
                     "<value1><x>2</x><z>1</z></value1></value0></goephonesStringSet>"
                     "<ttArray size=\"dynamic\"><value0><indexStesa>0</indexStesa><shotPos2d><x>-1</x><z>1</z></shotPos2d>"
                     "<ttMisurati size=\"dynamic\"><value0>0.01</value0><value1>0.02</value1></ttMisurati>"
                     "<ttCalcolati size=\"dynamic\"/><traceSetID>4294967295</traceSetID></value0></ttArray>"
                     "<has_tomographic_info>true</has_tomographic_info>"
                     "<geoCoord><mEastFstGeoph>1</mEastFstGeoph><mEastLstGeoph>2</mEastLstGeoph>"
                     "<mNorthFstGeoph>3</mNorthFstGeoph><mNorthLstGeoph>4</mNorthLstGeoph></geoCoord>"
                     "<segmentationParameters><numLayers>3</numLayers><minPointsPerLayer>4</minPointsPerLayer></segmentationParameters>"
                     "</cereal>");
    writeText(dir + gridFileName, head + "<righe>1</righe><col>2</col><nV>3</nV><aLato>2</aLato>"
                                         "<velocities size=\"dynamic\"><value0>0.002</value0><value1>0.001</value1></velocities>"
                                         "<to_be_draw size=\"dynamic\"><value0>true</value0><value1>false</value1></to_be_draw>"
                                         "<has_ai_filtered>true</has_ai_filtered></cereal>");
    writeText(dir + tracesFileName, head + "<filenames size=\"dynamic\"/></cereal>");
    writeText(dir + palettesFileName, head + "<n_palettes>0</n_palettes><curr_palette>0</curr_palette>"
                                             "<palettes size=\"dynamic\"/></cereal>");
    writeText(dir + boreholesFileName,
              head + "<version>1</version><boreholes size=\"dynamic\"><value0><id>B</id><x>1</x><z>2</z>"
                     "<totalDepth>3</totalDepth><columnWidth>1</columnWidth><visible>true</visible>"
                     "<hasWorldCoords>false</hasWorldCoords><east>0</east><north>0</north><layers size=\"dynamic\"/>"
                     "<logs size=\"dynamic\"><value0><name>n</name><unit>u</unit><style>1</style><red>1</red>"
                     "<green>2</green><blue>3</blue><plotWidth>2</plotWidth><valueMax>0</valueMax><visible>true</visible>"
                     "<samples size=\"dynamic\"/></value0></logs></value0></boreholes></cereal>");
    writeText(dir + refractionFileName,
              head + "<phnt_A size=\"dynamic\"/><phnt_R size=\"dynamic\"/><refractData><cData size=\"dynamic\"/>"
                     "<v1>400</v1><v2 size=\"dynamic\"/><v3 size=\"dynamic\"/></refractData>"
                     "<ttLayer size=\"dynamic\"><value0><shotID>0</shotID><layer size=\"dynamic\"><value0>1</value0></layer>"
                     "<trasla size=\"dynamic\"><value0>0</value0></trasla></value0></ttLayer><indexA>1</indexA></cereal>");
    std::vector<std::string> files;
    // The layout file is left out, so the load also has to succeed on an archive without one.
    for (const std::string& n : {tomodocFileName, gridFileName, tracesFileName, palettesFileName, boreholesFileName,
                                 refractionFileName})
        files.push_back(dir + n);
    ProjectWriter w;
    ASSERT_EQ(w.compress_project(dir + "old.vexa", files), 0);

    Project p;
    // Set to true before the load, to show below that a file without this key leaves the value of
    // the target alone.
    p.boreholes.showStratigraphyLegend = true;
    projectxml::GridRecord grid;
    projectReader reader;
    ASSERT_EQ(load(p, dir + "old.vexa", dir + "work/", &grid, nullptr, &reader), 0) << reader.errorMessage;
    const TomoDocument& d = *p.doc;
    ASSERT_EQ(d.att_array.size(), 1u); // rebuilt from the picks
    // The file holds two measured times for its only shot, which gives one record with two
    // amplitudes.
    EXPECT_EQ(d.att_array[0].measured_amplitude.size(), 2u);
    EXPECT_EQ(d.info_density, std::vector<double>{1.0});
    EXPECT_EQ(d.geoCoord.CRS, 0);
    EXPECT_EQ(d.geoCoord.mNorthLstGeoph, 4.0);
    EXPECT_FALSE(d.geoCoord_isSet); // no geoCoord_isSet key
    // The file says 3 layers but lacks other keys of the record, and the 3 is not kept: a partly
    // filled record is not mixed with defaults.
    EXPECT_EQ(d.segmentationParameters.numLayers, 2); // whole record back to defaults
    // The file holds 4294967295, which is -1 written as an unsigned 32-bit number, and it has to
    // come back as -1.
    EXPECT_EQ(d.ttArray[0].traceSetID, -1);
    EXPECT_EQ(d.uncertainty, 2.0);
    EXPECT_EQ(d.title, "");
    // One default for each of the two velocities in the file, so the list keeps the same length as
    // the grid.
    EXPECT_EQ(grid.coef_attenuation, (std::vector<double>{0.01, 0.01}));
    // The file says true, but it has no ai_diff_values to go with the flag. The flag comes back
    // false and the list is filled with zeros, one for each velocity.
    EXPECT_FALSE(grid.has_ai_filtered);
    EXPECT_EQ(grid.ai_diff_values, (std::vector<double>{0.0, 0.0}));
    ASSERT_EQ(p.boreholes.boreholes.size(), 1u);
    EXPECT_EQ(p.boreholes.boreholes[0].logs.at(0).barSpacing, 0.0);
    EXPECT_TRUE(p.boreholes.showStratigraphyLegend); // not in a version-1 file
    EXPECT_EQ(p.refraction.indexA, 1);
    // indexR_3 is absent and gets -1, while indexA, which the file does have, keeps its 1.
    EXPECT_EQ(p.refraction.indexR_3, -1);
    EXPECT_TRUE(p.refraction.ttLayer.at(0).enabled);
}

} // namespace
