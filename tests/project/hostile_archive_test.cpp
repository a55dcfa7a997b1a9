// Crafted project archives: what a load may allocate is bounded by the
// archive's size and the configured limits, whatever the members claim.
#define QUOVERA_COUNTING_ALLOCATOR
#include "allocation_meter.h"

#include "project_fixture.h"
#include "shared_constants.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zip.h>

using namespace projecttest;
using testsupport::AllocationMeter;

namespace {

std::string textOf(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// A zip of named entries, each deflated.
void zipEntries(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, content] : entries) {
        zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE), 0) << name;
    }
    ASSERT_EQ(zip_close(z), 0);
}

// Text of about `bytes` bytes that deflate cannot shrink much (as number lists are).
std::string numberText(std::size_t bytes)
{
    std::mt19937 rng(7);
    std::string s = "<cereal>";
    while (s.size() + 20 < bytes)
        s += "<v>" + std::to_string(rng()) + "</v>";
    return s + "</cereal>";
}

// A document of about `bytes` bytes of empty elements.
std::string emptyElements(std::size_t bytes)
{
    std::string s = "<cereal>";
    s.reserve(bytes + 16);
    while (s.size() < bytes)
        s += "<a/><a/><a/><a/>";
    return s + "</cereal>";
}

class HostileArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = tmp.path().toStdString();
        work = root + "/work/";
        QDir().mkpath(QString::fromStdString(work));
        QDir().mkpath(QString::fromStdString(root + "/data"));
        Project p;
        // Two shots of 24 traces of 2000 samples: each load of a shot takes
        // about 400 KB of samples.
        buildProject(p, Kind::Full, root + "/data", 2, 24, 2000);
        ASSERT_EQ(saveOnThread(p, root + "/sound.vexa", work), 0);
        members = root + "/members/";
        QDir().mkpath(QString::fromStdString(members));
        projectReader unpack;
        ASSERT_EQ(unpack.read_ZIP(root + "/sound.vexa", members), 0);
    }

    // The members of the sound project, with `replaced` ones swapped in.
    std::vector<std::pair<std::string, std::string>> entries(const std::map<std::string, std::string>& replaced = {})
    {
        std::vector<std::pair<std::string, std::string>> list;
        for (const QString& name : QDir(QString::fromStdString(members)).entryList(QDir::Files)) {
            const std::string n = name.toStdString();
            const auto r = replaced.find(n);
            list.emplace_back(n, r != replaced.end() ? r->second : textOf(members + n));
        }
        return list;
    }

    // Peak heap of loading `file`, and the reader's outcome.
    std::size_t measuredLoad(const std::string& file, projectReader& reader, int& status)
    {
        Project into;
        AllocationMeter meter;
        status = load(into, file, work, nullptr, nullptr, &reader);
        return meter.peak();
    }

    QTemporaryDir tmp;
    std::string root, work, members;
};

TEST_F(HostileArchive, ASeismicFileNamedOverAndOverIsRefusedBeforeItIsRead)
{
    // traces.xml naming the first shot 300 times: read as listed, 300 loads
    // of the same file (about 120 MB).
    std::string traces = textOf(members + tracesFileName);
    const std::size_t open = traces.find("<filenames");
    const std::size_t first = traces.find("<value0>", open);
    const std::size_t close = traces.find("</filenames>", open);
    ASSERT_NE(close, std::string::npos);
    const std::size_t end = traces.find("</value0>", first) + 9;
    const std::string name = traces.substr(first + 8, end - 9 - first - 8);
    std::string list;
    for (int i = 0; i < 300; ++i)
        list += "<value" + std::to_string(i) + ">" + name + "</value" + std::to_string(i) + ">";
    traces.replace(first, close - first, list);
    const std::string crafted = root + "/named_often.vexa";
    zipEntries(crafted, entries({{tracesFileName, traces}}));

    int soundStatus = 1;
    projectReader soundReader;
    const std::size_t soundPeak = measuredLoad(root + "/sound.vexa", soundReader, soundStatus);
    ASSERT_EQ(soundStatus, 0) << soundReader.errorMessage;

    int status = 0;
    projectReader reader;
    const std::size_t peak = measuredLoad(crafted, reader, status);
    EXPECT_EQ(status, 1);
    // Refused for the name repeated, or before that for the trace sets its
    // 298 names lack (their copies would take 60 times the file).
    EXPECT_TRUE(reader.errorMessage.find("'" + name + "' more than once") != std::string::npos
                || reader.errorMessage.find("300 file names for 2 trace sets") != std::string::npos)
        << reader.errorMessage;
    EXPECT_LT(peak, 2 * soundPeak) << "the crafted load costs about what the sound one does";
}

TEST_F(HostileArchive, EachMemberKindHasItsOwnCap)
{
    ArchiveLimits limits;
    limits.maxXmlEntryBytes = 256 << 10;
    limits.maxTracesEntryBytes = 1400 << 10;
    limits.maxEntryBytes = 2 << 20;
    const std::string two = numberText(512 << 10);
    const std::string five = numberText(1600 << 10);
    struct Case {
        const char* what;
        std::string name;
        const std::string* content;
        bool extracted;
    };
    const std::vector<Case> cases = {
        {"document beyond the XML cap", tomodocFileName, &two, false},
        {"grid beyond the XML cap", gridFileName, &two, false},
        {"layout beyond the XML cap", layoutFileName, &two, false},
        {"trace records within their own cap", tracesFileName, &two, true},
        {"trace records beyond their cap", tracesFileName, &five, false},
        {"seismic file within the entry cap", "shot9.sg2", &five, true},
    };
    for (const Case& c : cases) {
        const std::string file = root + "/cap.vexa";
        zipEntries(file, entries({{c.name, *c.content}}));
        const std::string folder = root + "/x" + std::to_string(&c - cases.data()) + "/";
        QDir().mkpath(QString::fromStdString(folder));
        projectReader reader;
        reader.limits = limits;
        EXPECT_EQ(reader.read_ZIP(file, folder), c.extracted ? 0 : 1) << c.what << ": " << reader.errorMessage;
        if (!c.extracted) {
            EXPECT_NE(reader.errorMessage.find(c.name + " (unpacks to"), std::string::npos) << reader.errorMessage;
        }
    }
}

TEST_F(HostileArchive, AnInflatedXmlMemberIsRefusedWithoutBeingRead)
{
    // 32 MB of markup that deflates to some 30 KB; as a document it would be
    // parsed into millions of nodes.
    const std::string file = root + "/bomb.vexa";
    zipEntries(file, entries({{tomodocFileName, emptyElements(32u << 20)}}));
    const qint64 archiveSize = QFileInfo(QString::fromStdString(file)).size();

    int status = 0;
    projectReader reader;
    const std::size_t peak = measuredLoad(file, reader, status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(reader.errorMessage.find("not a project member"), std::string::npos) << reader.errorMessage;
    EXPECT_LT(peak, std::size_t(4 * archiveSize));
    EXPECT_EQ(QDir(QString::fromStdString(work)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 0)
        << "nothing of the refused archive stays in the work folder";
}

TEST_F(HostileArchive, MembersThatWouldParseIntoHugeDocumentsAreRefused)
{
    // 900 KB of empty elements (within the inflation allowance): parsed, some
    // 25 MB of nodes.
    const std::string denseFile = root + "/dense.vexa";
    zipEntries(denseFile, entries({{tomodocFileName, emptyElements(900u << 10)}}));

    // traces.xml in another layout than this program writes (a comment in it)
    // is read as a whole document, which only the cap of the other members
    // allows; as written it reads within its own cap.
    std::string traces = textOf(members + tracesFileName);
    const std::string commented = root + "/commented.vexa";
    zipEntries(commented, entries({{tracesFileName, std::string(traces).insert(traces.find("<traceSet"), "<!-- -->")}}));
    ArchiveLimits small;
    small.maxXmlEntryBytes = std::int64_t(traces.size() / 2);

    struct Case {
        const char* what;
        std::string file;
        ArchiveLimits limits;
        const char* error; // null: loads
    };
    const std::vector<Case> cases = {
        {"dense elements", denseFile, ArchiveLimits{}, "elements in"},
        {"traces.xml in another layout", commented, small, "too large to read as a document"},
        {"traces.xml as written", root + "/sound.vexa", small, nullptr},
    };
    for (const Case& c : cases) {
        int status = -1;
        projectReader reader;
        reader.limits = c.limits;
        const std::size_t peak = measuredLoad(c.file, reader, status);
        if (!c.error) {
            EXPECT_EQ(status, 0) << c.what << ": " << reader.errorMessage;
            continue;
        }
        EXPECT_EQ(status, 1) << c.what;
        EXPECT_NE(reader.errorMessage.find(c.error), std::string::npos) << c.what << ": " << reader.errorMessage;
        EXPECT_LT(peak, std::size_t(8) << 20) << c.what;
    }
}

// traces.xml beyond the cap of a whole document is read as it streams in, and
// reads as the whole document would: trace sets a stray end tag leaves outside
// the root and text after the root are refused by the member's name; a trace
// set missing for the last file name is the first one again, as the archive's
// lookup gives it.
TEST_F(HostileArchive, TracesReadAsTheyStreamInReadAsTheWholeDocument)
{
    const std::string traces = textOf(members + tracesFileName);
    const std::size_t second = traces.find("<traceSet", traces.find("<traceSet") + 1);
    const std::size_t rootEnd = traces.rfind("</cereal>");
    ASSERT_NE(second, std::string::npos);
    std::string outside = traces;
    outside.insert(traces.find("<traceSet"), "</x><y>");
    std::string fewer = traces;
    fewer.erase(second, rootEnd - second);
    ArchiveLimits small;
    small.maxXmlEntryBytes = std::int64_t(fewer.size() / 2);

    for (const auto& [what, text] : {std::pair<const char*, std::string>{"sets outside the root", outside},
                                     {"text after the root", traces + "\n</cereal>\n"}}) {
        const std::string file = root + "/damaged.vexa";
        zipEntries(file, entries({{tracesFileName, text}}));
        projectReader reader;
        reader.limits = small;
        Project p;
        EXPECT_EQ(load(p, file, work, nullptr, nullptr, &reader), 1) << what;
        EXPECT_NE(reader.errorMessage.find("traces.xml"), std::string::npos) << what << ": " << reader.errorMessage;
        EXPECT_TRUE(p.doc->traceSets.empty()) << what;
    }

    const std::string file = root + "/fewer.vexa";
    zipEntries(file, entries({{tracesFileName, fewer}}));
    std::vector<std::vector<TraceSamples>> read;
    for (const ArchiveLimits& limits : {small, ArchiveLimits{}}) {
        projectReader reader;
        reader.limits = limits;
        Project p;
        ASSERT_EQ(load(p, file, work, nullptr, nullptr, &reader), 0) << reader.errorMessage;
        ASSERT_EQ(p.doc->traceSets.size(), 2u);
        std::vector<TraceSamples> filtered;
        for (const TraceSet& set : p.doc->traceSets)
            for (const Trace& t : set.traces)
                filtered.push_back(t.filtered);
        read.push_back(filtered);
        EXPECT_EQ(p.doc->traceSets[1].hasFiltered, p.doc->traceSets[0].hasFiltered);
        for (std::size_t t = 0; t < p.doc->traceSets[0].traces.size(); ++t)
            EXPECT_EQ(p.doc->traceSets[1].traces[t].filtered, p.doc->traceSets[0].traces[t].filtered) << t;
    }
    EXPECT_EQ(read[0], read[1]);
}

// A project or a seismic file chosen by the user that is a pipe no program
// writes to: the Open action and the seismic file load end at once with an
// error, and the open project stays as it is.
TEST_F(HostileArchive, PipesAreRefusedWithoutWaiting)
{
    const std::string pipe = root + "/pipe.vexa";
    const std::string seismic = root + "/pipe.sgy";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(seismic.c_str(), 0600), 0);
    std::atomic<bool> done{false};
    int opened = -1, loaded = -1;
    projectReader reader;
    Project p;
    std::thread worker([&] {
        opened = load(p, pipe, work, nullptr, nullptr, &reader);
        loaded = p.doc->loadTraces_PWaves({QString::fromStdString(seismic)});
        done = true;
    });
    for (int i = 0; i < 1000 && !done; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool waited = !done;
    if (waited) // let a reader that waits for a writer go, so that the test ends
        for (const std::string& path : {pipe, seismic}) {
            const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
    worker.join();
    EXPECT_FALSE(waited) << "a reader waited for a program to write to the pipe";
    EXPECT_NE(opened, 0);
    EXPECT_FALSE(reader.errorMessage.empty());
    EXPECT_NE(loaded, 0);
    EXPECT_TRUE(p.doc->traceSets.empty());
}

} // namespace
