// Loads randomly damaged project archives: bytes of a valid archive flipped or
// cut, and members whose XML text is mutated and packed again. Every load ends
// with a status, never a crash, and a failed load leaves the open project alone.

#include <gtest/gtest.h>

#include "../project/project_fixture.h"
#include "shared_constants.h"

#include <QTemporaryDir>

#include <random>

#include <zip.h>

using namespace projecttest;

namespace {

QByteArray bytesOf(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void putBytes(const std::string& path, const QByteArray& bytes)
{
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Packs files into a zip (no flush to the disk: the fuzz loop writes many).
bool pack(const std::string& target, const std::vector<std::string>& files)
{
    int error = 0;
    zip_t* z = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    for (const std::string& f : files) {
        zip_source_t* src = zip_source_file(z, f.c_str(), 0, 0);
        if (!src || zip_file_add(z, f.substr(f.rfind('/') + 1).c_str(), src, ZIP_FL_OVERWRITE) < 0) {
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

enum class Damage { Flip, Cut, Drop, Repeat, Plant };

QByteArray mutate(QByteArray b, std::mt19937& rng, Damage* done = nullptr)
{
    if (b.isEmpty())
        return b;
    std::uniform_int_distribution<int> kind(0, 4);
    auto at = [&](int n) { return std::uniform_int_distribution<int>(0, std::max(0, n - 1))(rng); };
    const int k = kind(rng);
    if (done)
        *done = Damage(k);
    switch (k) {
    case 0: // flip a few bytes
        for (int i = 0, n = 1 + at(8); i < n; ++i)
            b[at(int(b.size()))] = char(rng());
        break;
    case 1: // cut
        b.truncate(at(int(b.size())));
        break;
    case 2: { // drop a slice
        const int from = at(int(b.size()));
        b.remove(from, at(int(b.size()) - from));
        break;
    }
    case 3: { // repeat a slice
        const int from = at(int(b.size()));
        b.insert(at(int(b.size())), b.mid(from, at(200)));
        break;
    }
    default: { // plant characters that matter to XML and numbers
        static const char* const bits[] = {"<", ">", "</", "-", "1e999", "nan", "4294967296", "\"", "&", "<a>"};
        b.insert(at(int(b.size())), bits[at(10)]);
        break;
    }
    }
    return b;
}

// A saved project of `shots` small shots in root + "/good.vexa" and its
// members unpacked into root + "/members/"; the work folder is root + "/work/".
void saveAndUnpack(const std::string& root, int shots)
{
    const std::string work = root + "/work/";
    QDir().mkpath(QString::fromStdString(work));
    Project original;
    buildProject(original, Kind::Full, root, shots, 4, 20, 2, 3);
    ASSERT_EQ(saveOnThread(original, root + "/good.vexa", work), 0);
    QDir().mkpath(QString::fromStdString(root + "/members/"));
    projectReader unpack;
    ASSERT_EQ(unpack.read_ZIP(root + "/good.vexa", root + "/members/"), 0);
}

TEST(ProjectArchiveFuzz, DamagedArchivesNeverCrashTheLoader)
{
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    const std::string work = root + "/work/";
    const std::string good = root + "/good.vexa";
    const std::string unpacked = root + "/members/";
    ASSERT_NO_FATAL_FAILURE(saveAndUnpack(root, 2));
    const QByteArray goodBytes = bytesOf(good);
    const QStringList members = QDir(QString::fromStdString(unpacked)).entryList(QDir::Files);

    // The intact archive loads: every refusal below comes from the damage.
    {
        Project p;
        projectReader reader;
        ASSERT_EQ(load(p, good, work, nullptr, nullptr, &reader), 0) << reader.errorMessage;
        EXPECT_EQ(p.doc->traceSets.size(), 2u);
    }

    std::mt19937 rng(20261217);
    int loaded = 0, mustFail = 0;
    for (int iteration = 0; iteration < 120; ++iteration) {
        const std::string file = root + "/fuzz.vexa";
        // A damage the loader has to refuse: the archive cut short (its
        // directory lies at the end), or a member the project cannot do
        // without cut inside its content. The boreholes and the layout cut
        // short are only warned about, and the project opens without them.
        bool refusable = false, dropped = false;
        std::string what = "archive";
        if (iteration % 2 == 0) {
            Damage damage{};
            putBytes(file, mutate(goodBytes, rng, &damage));
            refusable = damage == Damage::Cut;
        } else {
            // Mutate one member and pack the set again.
            const std::string dir = root + "/m" + std::to_string(iteration) + "/";
            QDir().mkpath(QString::fromStdString(dir));
            std::vector<std::string> files;
            const int victim = std::uniform_int_distribution<int>(0, int(members.size()) - 1)(rng);
            for (int i = 0; i < members.size(); ++i) {
                const std::string name = members[i].toStdString();
                QByteArray content = bytesOf(unpacked + name);
                if (i == victim) {
                    Damage damage{};
                    const QByteArray original = content;
                    content = mutate(content, rng, &damage);
                    what = name;
                    const bool cut = damage == Damage::Cut && content.trimmed().size() < original.trimmed().size();
                    refusable = cut && (name == tomodocFileName || name == gridFileName || name == tracesFileName);
                    dropped = cut && (name == boreholesFileName || name == layoutFileName);
                }
                putBytes(dir + name, content);
                files.push_back(dir + name);
            }
            ASSERT_TRUE(pack(file, files));
            QDir(QString::fromStdString(dir)).removeRecursively();
        }
        Project p;
        projectReader reader;
        const int status = load(p, file, work, nullptr, nullptr, &reader);
        mustFail += refusable ? 1 : 0;
        if (refusable) {
            EXPECT_NE(status, 0) << "iteration " << iteration << ": " << what << " cut short was loaded";
        }
        if (status == 0) {
            ++loaded;
            EXPECT_LE(p.doc->traceSets.size(), 2u) << "iteration " << iteration;
            if (dropped) {
                EXPECT_TRUE(what == boreholesFileName ? p.boreholes.boreholes.empty() : p.layout.pages.empty())
                    << "iteration " << iteration << ": " << what << " cut short was read";
            }
        } else {
            EXPECT_FALSE(reader.errorMessage.empty()) << "iteration " << iteration;
            EXPECT_TRUE(p.doc->traceSets.empty()) << "a failed load changes nothing";
        }
    }
    // The seed reaches both kinds of outcome, and refusals it must see.
    EXPECT_GT(mustFail, 8);
    EXPECT_GT(loaded, 0);
}

// Archives that name one member several times: the same seismic file for every
// trace set in traces.xml, and one entry name stored twice in the zip. The
// seeds are refused, and so is or loads every mutation of them, without
// reading a member more than once.
TEST(ProjectArchiveFuzz, RepeatedMemberShapesAndTheirMutations)
{
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    const std::string work = root + "/work/";
    const std::string unpacked = root + "/members/";
    ASSERT_NO_FATAL_FAILURE(saveAndUnpack(root, 3));
    std::vector<std::string> files;
    for (const QString& name : QDir(QString::fromStdString(unpacked)).entryList(QDir::Files))
        files.push_back(unpacked + name.toStdString());

    // Every trace set names shot1.sg2.
    QByteArray traces = bytesOf(unpacked + tracesFileName);
    traces.replace("shot2.sg2", "shot1.sg2").replace("shot3.sg2", "shot1.sg2");
    putBytes(unpacked + tracesFileName, traces);
    ASSERT_TRUE(pack(root + "/named_often.vexa", files));
    // tomodoc.xml stored twice: a second entry packed as "tomodoc.xmx" and renamed in place.
    QFile::copy(QString::fromStdString(unpacked + tomodocFileName), QString::fromStdString(unpacked + "tomodoc.xmx"));
    files.push_back(unpacked + "tomodoc.xmx");
    ASSERT_TRUE(pack(root + "/stored_twice.vexa", files));
    putBytes(root + "/stored_twice.vexa", bytesOf(root + "/stored_twice.vexa").replace("tomodoc.xmx", "tomodoc.xml"));

    std::mt19937 rng(34);
    for (const char* seed : {"named_often", "stored_twice"}) {
        const QByteArray seedBytes = bytesOf(root + "/" + seed + ".vexa");
        for (int round = 0; round <= 30; ++round) {
            const std::string file = root + "/fuzz.vexa";
            putBytes(file, round == 0 ? seedBytes : mutate(seedBytes, rng));
            Project p;
            projectReader reader;
            const int status = load(p, file, work, nullptr, nullptr, &reader);
            if (round == 0) {
                EXPECT_NE(status, 0) << seed;
            }
            if (status != 0) {
                EXPECT_FALSE(reader.errorMessage.empty()) << seed << " round " << round;
                EXPECT_TRUE(p.doc->traceSets.empty()) << seed << " round " << round;
            } else {
                EXPECT_LE(p.doc->traceSets.size(), 3u) << seed << " round " << round;
            }
        }
    }
}

} // namespace
