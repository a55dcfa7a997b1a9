// Names of the seismic files inside a project archive: recorders number their
// files per line, so shots of two lines often share a name; each keeps its own
// data through save and load.
#include "project_fixture.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <set>

using namespace projecttest;

namespace {

// A temporary folder with the recordings' folder "data" and the work folder
// "work/" inside it.
struct Folders {
    QTemporaryDir dir;
    std::string root = dir.path().toStdString();
    std::string data = root + "/data";
    std::string work = root + "/work/";
    bool ready = dir.isValid() && QDir().mkpath(QString::fromStdString(data)) &&
                 QDir().mkpath(QString::fromStdString(work));
};

std::set<std::string> entriesOf(const std::string& archive)
{
    std::set<std::string> names;
    int error = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    if (!z)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        names.insert(zip_get_name(z, zip_uint64_t(i), 0));
    zip_discard(z);
    return names;
}

struct NamingCase {
    const char* what;
    // Where each of the three shot files lies, relative to the data folder.
    std::vector<std::string> files;
    // The seismic members the archive holds.
    std::set<std::string> members;
};

class SeismicMemberNames : public ::testing::TestWithParam<NamingCase> {};

TEST_P(SeismicMemberNames, EveryShotKeepsItsOwnDataThroughSaveAndLoad)
{
    const NamingCase& c = GetParam();
    const Folders f;
    ASSERT_TRUE(f.ready);
    const std::string& root = f.root;
    const std::string& data = f.data;
    const std::string& work = f.work;

    Project p;
    buildProject(p, Kind::Full, data, 3);
    ASSERT_EQ(p.doc->traceSets.size(), 3u);
    // The shots move to the case's places (and names).
    for (std::size_t s = 0; s < 3; ++s) {
        const QString target = QString::fromStdString(data + "/" + c.files[s]);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
        const QString source = QString::fromStdString(p.doc->traceSets[s].filename);
        if (source != target) {
            ASSERT_TRUE(QFile::copy(source, target)) << c.files[s];
            p.doc->traceSets[s].filename = target.toStdString();
        }
    }

    const std::string file = root + "/lines.vexa";
    ASSERT_EQ(saveOnThread(p, file, work), 0) << c.what;
    std::set<std::string> seismic;
    for (const std::string& name : entriesOf(file))
        if (QFileInfo(QString::fromStdString(name)).suffix() != QStringLiteral("xml"))
            seismic.insert(name);
    EXPECT_EQ(seismic, c.members) << c.what;

    Project loaded;
    ASSERT_EQ(load(loaded, file, work, nullptr), 0) << c.what;
    ASSERT_EQ(loaded.doc->traceSets.size(), 3u) << c.what;
    for (std::size_t s = 0; s < 3; ++s) {
        ASSERT_FALSE(loaded.doc->traceSets[s].traces.empty());
        EXPECT_EQ(loaded.doc->traceSets[s].traces.front().samples, p.doc->traceSets[s].traces.front().samples)
            << c.what << ": shot " << s + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeismicMemberNames,
    ::testing::Values(
        NamingCase{"distinct names stay as they are", {"shot1.sg2", "shot2.sg2", "shot3.sg2"},
                   {"shot1.sg2", "shot2.sg2", "shot3.sg2"}},
        NamingCase{"one name in three folders",
                   {"line1/shot.sg2", "line2/shot.sg2", "line3/shot.sg2"},
                   {"shot.sg2", "shot_2.sg2", "shot_3.sg2"}},
        NamingCase{"a numbered name already in use, and a name in other letter case",
                   {"a/shot.sg2", "b/shot.sg2", "c/SHOT_2.sg2"},
                   {"shot.sg2", "shot_2.sg2", "SHOT_2_2.sg2"}}));

// A project whose SEG-Y member holds two shots (written by segyio): the
// project opens with the first shot of that member, and the reader's warning
// comes with it; the other member loads whole.
TEST(SeismicMembers, AMemberOfSeveralShotsOpensWithItsWarning)
{
    const Folders f;
    ASSERT_TRUE(f.ready);
    const std::string& root = f.root;
    const std::string& data = f.data;
    const std::string& work = f.work;

    Project p;
    buildProject(p, Kind::Full, data, 2, 4);
    const QString twoShots = QString::fromStdString(data + "/two shots.sgy");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOVERA_REALDATA_DIR "/segy/segyio_two_shots.sgy"), twoShots));
    p.doc->traceSets.pop_back();
    ASSERT_EQ(p.doc->loadTrace_PWaves(twoShots.toStdString()), 0);
    ASSERT_EQ(p.doc->traceSets.back().traces.size(), 4u);
    const std::string file = root + "/shots.vexa";
    ASSERT_EQ(saveOnThread(p, file, work), 0);

    Project loaded;
    projectReader reader;
    ASSERT_EQ(load(loaded, file, work, nullptr, nullptr, &reader), 0) << reader.errorMessage;
    ASSERT_EQ(loaded.doc->traceSets.size(), 2u);
    EXPECT_EQ(loaded.doc->traceSets[0].traces.size(), 4u);
    ASSERT_EQ(loaded.doc->traceSets[1].traces.size(), 4u);
    EXPECT_EQ(loaded.doc->traceSets[1].traces.back().samples, p.doc->traceSets[1].traces.back().samples);
    EXPECT_TRUE(loaded.doc->traceSets[0].readWarnings.empty());
    ASSERT_EQ(loaded.doc->traceSets[1].readWarnings.size(), 1u);
    ASSERT_EQ(reader.warnings.size(), 1u);
    EXPECT_NE(reader.warnings[0].find("two shots.sgy"), std::string::npos) << reader.warnings[0];
    EXPECT_NE(reader.warnings[0].find("leaving out 4 traces of 1 other source position"), std::string::npos)
        << reader.warnings[0];
    const std::vector<std::string> summary = loaded.doc->recordReadWarnings();
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].rfind("[READ] Record two shots.sgy: The file holds several shots", 0), 0u) << summary[0];
}

} // namespace
