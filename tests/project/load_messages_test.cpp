// A project that cannot be loaded says which of its files is at fault; one of
// the older kind whose shot records do not load opens with them named.
#include "project_fixture.h"
#include "shared_constants.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <ostream>

using namespace projecttest;

namespace {

std::string textOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// A saved project of three shots (shot1.sg2 to shot3.sg2) in a temporary
// folder, its members unpacked into `members`.
struct SoundProject {
    QTemporaryDir tmp;
    std::string root = tmp.path().toStdString();
    std::string work = root + "/work/";
    std::string members = root + "/members/";

    bool save()
    {
        QDir().mkpath(QString::fromStdString(work));
        QDir().mkpath(QString::fromStdString(root + "/data"));
        QDir().mkpath(QString::fromStdString(members));
        Project p;
        buildProject(p, Kind::Full, root + "/data", 3, 6, 50);
        projectReader unpack;
        return saveOnThread(p, root + "/sound.vexa", work) == 0 && unpack.read_ZIP(root + "/sound.vexa", members) == 0;
    }
};

} // namespace

TEST(ProjectLoadMessages, ASeismicMemberThatDoesNotReadIsNamed)
{
    SoundProject sound;
    ASSERT_TRUE(sound.save());
    const std::string& root = sound.root;
    const std::string& work = sound.work;
    const std::string& members = sound.members;

    // Every seismic member in turn replaced by a few bytes of nothing.
    const QStringList names = QDir(QString::fromStdString(members)).entryList(QDir::Files);
    int damaged = 0;
    for (const QString& victim : names) {
        const std::string v = victim.toStdString();
        if (v == tomodocFileName || v == gridFileName || v == tracesFileName || v == palettesFileName
            || v == refractionFileName || v == boreholesFileName || v == layoutFileName)
            continue;
        SCOPED_TRACE(v);
        ++damaged;
        const std::string file = root + "/damaged.vexa";
        int error = 0;
        zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        std::vector<std::string> contents;
        contents.reserve(std::size_t(names.size()));
        for (const QString& name : names) {
            contents.push_back(name == victim ? std::string("not a recording")
                                              : textOf(QString::fromStdString(members) + name));
            zip_source_t* src = zip_source_buffer(z, contents.back().data(), contents.back().size(), 0);
            ASSERT_GE(zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE), 0);
        }
        ASSERT_EQ(zip_close(z), 0);

        Project into;
        projectReader reader;
        EXPECT_NE(load(into, file, work, nullptr, nullptr, &reader), 0);
        EXPECT_NE(reader.errorMessage.find("'" + v + "'"), std::string::npos) << reader.errorMessage;
        // The open project is left as it was.
        EXPECT_TRUE(into.doc->traceSets.empty());
    }
    EXPECT_EQ(damaged, 3);
}

namespace {

// A traces.xml of the older kind, whose shot records are DX and SX pairs of
// SEG-2 files: a pair that loads is read as always; what does not load is
// named, so that the project is not taken for complete.
struct OlderTracesCase {
    const char* what;
    bool singleNames;                 // keep the file names of single records
    std::vector<std::string> dx, sx;  // the pairs listed ("shot1.sg2", ...)
    std::size_t traceSets;
    std::vector<std::string> unread;  // named as not loaded
};

void PrintTo(const OlderTracesCase& c, std::ostream* os) { *os << c.what; }

class OlderTracesFiles : public ::testing::TestWithParam<OlderTracesCase> {};

std::string listXml(const char* key, const std::vector<std::string>& names)
{
    if (names.empty())
        return std::string("<") + key + " size=\"dynamic\"/>";
    std::string xml = std::string("<") + key + " size=\"dynamic\">";
    for (std::size_t i = 0; i < names.size(); ++i)
        xml += "<value" + std::to_string(i) + ">" + names[i] + "</value" + std::to_string(i) + ">";
    return xml + "</" + key + ">";
}

// The first element `key` of `text`, empty or not, replaced by `xml`.
bool replaceElement(std::string& text, const std::string& key, const std::string& xml)
{
    const std::size_t from = text.find("<" + key + " ");
    if (from == std::string::npos)
        return false;
    const std::size_t selfClosed = text.find("/>", from);
    const std::size_t open = text.find('>', from);
    std::size_t to;
    if (selfClosed != std::string::npos && selfClosed < open) {
        to = selfClosed + 2;
    } else {
        const std::string close = "</" + key + ">";
        const std::size_t end = text.find(close, from);
        if (end == std::string::npos)
            return false;
        to = end + close.size();
    }
    text.replace(from, to - from, xml);
    return true;
}

TEST_P(OlderTracesFiles, PairsThatDoNotLoadAreNamed)
{
    const OlderTracesCase& c = GetParam();
    SoundProject sound;
    ASSERT_TRUE(sound.save());
    const std::string& members = sound.members;
    ASSERT_TRUE(QFile::exists(QString::fromStdString(members + "shot1.sg2")));

    std::string traces = textOf(QString::fromStdString(members + tracesFileName));
    const std::string three = "<wave_type>3</wave_type>";
    const std::size_t kind = traces.find(three);
    ASSERT_NE(kind, std::string::npos);
    traces.replace(kind, three.size(), "<wave_type>2</wave_type>");
    if (!c.singleNames)
        ASSERT_TRUE(replaceElement(traces, "filenames", listXml("filenames", {})));
    ASSERT_TRUE(replaceElement(traces, "filenames_DX", listXml("filenames_DX", c.dx)));
    ASSERT_TRUE(replaceElement(traces, "filenames_SX", listXml("filenames_SX", c.sx)));
    ASSERT_TRUE(testsupport::writeFile(QString::fromStdString(members + tracesFileName),
                                       QByteArray::fromStdString(traces)));
    ASSERT_EQ(packFolder(members, sound.root + "/older.vexa"), 0);

    Project into;
    projectReader reader;
    ASSERT_EQ(load(into, sound.root + "/older.vexa", sound.work, nullptr, nullptr, &reader), 0)
        << reader.errorMessage;
    EXPECT_EQ(into.doc->traceSets.size(), c.traceSets);
    EXPECT_EQ(reader.unreadMembers, c.unread);
    EXPECT_EQ(reader.warnings.size(), c.unread.empty() ? 0u : 1u) << ::testing::PrintToString(reader.warnings);
    for (const std::string& name : c.unread)
        for (const std::string& warning : reader.warnings)
            EXPECT_NE(warning.find(name), std::string::npos) << warning;
}

INSTANTIATE_TEST_SUITE_P(
    ProjectLoadMessages, OlderTracesFiles,
    ::testing::Values(OlderTracesCase{"a pair that loads", false, {"shot1.sg2"}, {"shot2.sg2"}, 1, {}},
                      OlderTracesCase{"a pair whose SX file is missing",
                                      false,
                                      {"shot1.sg2"},
                                      {"gone.sg2"},
                                      0,
                                      {"shot1.sg2", "gone.sg2"}},
                      OlderTracesCase{"names of single records and no pair",
                                      true,
                                      {},
                                      {},
                                      0,
                                      {"shot1.sg2", "shot2.sg2", "shot3.sg2"}}),
    [](const ::testing::TestParamInfo<OlderTracesCase>& info) { return testsupport::caseName(info.param.what); });

} // namespace
