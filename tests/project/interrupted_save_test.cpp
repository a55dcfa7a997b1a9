// Saves stopped dead at each of their stages (the process killed) keep the old
// project file, and the next save or start removes what they left behind and
// nothing else. Replacing a project file keeps its permissions and owner; a
// read-only one is not replaced.
#include "project_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace projecttest;

namespace {

QByteArray bytesOf(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList entries(const std::string& folder)
{
    QStringList names = QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

SaveStage killAt = SaveStage::ScratchReady;

void dieAtStage(SaveStage stage)
{
    if (stage == killAt)
        ::kill(::getpid(), SIGKILL);
}

const char* stageName(SaveStage s)
{
    switch (s) {
    case SaveStage::ScratchReady:
        return "scratch ready";
    case SaveStage::MembersWritten:
        return "members written";
    case SaveStage::ArchiveWriting:
        return "archive half written";
    case SaveStage::ArchiveWritten:
        return "archive written";
    case SaveStage::Replaced:
        return "project replaced";
    }
    return "?";
}

class InterruptedSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = tmp.path().toStdString();
        work = root + "/work/";
        folder = root + "/survey/";
        file = folder + "line1.vexa";
        for (const std::string& f : {work, folder, root + "/data/"})
            QDir().mkpath(QString::fromStdString(f));
        buildProject(project, Kind::Full, root + "/data", 3, 24, 1500);
        ASSERT_EQ(saveOnThread(project, file, work), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        // Files of the user's that look like ours but are not.
        testsupport::writeFile(QString::fromStdString(folder + "line1.vexa.bak.tmp"), "user's");
        testsupport::writeFile(QString::fromStdString(folder + "notes.tmp"), "user's");
        // Named like libzip's work files for the temporary archive: one no
        // archive, one an archive older than any save of the test.
        testsupport::writeFile(QString::fromStdString(folder + "line1.vexa.tmp.backup"), "user's");
        QFile::copy(QString::fromStdString(file), QString::fromStdString(folder + "line1.vexa.tmp.before"));
        QDir().mkpath(QString::fromStdString(work + "save-notes"));
        QDir().mkpath(QString::fromStdString(work + "keep_me"));
        userEntries = {entries(folder), entries(work)};
    }

    // Runs a save in a child process that is killed at `stage`; true when it
    // died by the signal.
    bool saveKilledAt(SaveStage stage)
    {
        Project next;
        buildProject(next, Kind::Full, root + "/data", 3, 24, 1500);
        next.doc->title = "changed";
        ColorPaletteList copy = next.palettes;
        killAt = stage;
        const pid_t child = ::fork();
        if (child == 0) {
            setSaveStageHook(dieAtStage);
            ProjectWriter writer;
            SaveProject(&writer, file, work, next.doc.get(), &next.refraction, &copy, &next.boreholes, &next.layout);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    QTemporaryDir tmp;
    std::string root, work, folder, file;
    Project project;
    std::pair<QStringList, QStringList> userEntries;
};

TEST_F(InterruptedSave, KilledAtAnyStageKeepsTheProjectAndTheNextSaveLeavesNothingBehind)
{
    for (SaveStage stage : {SaveStage::ScratchReady, SaveStage::MembersWritten, SaveStage::ArchiveWriting,
                            SaveStage::ArchiveWritten, SaveStage::Replaced}) {
        const char* what = stageName(stage);
        const QByteArray before = bytesOf(file);
        ASSERT_TRUE(saveKilledAt(stage)) << what;
        // The old project (or, once replaced, the complete new one) is there and loads.
        if (stage != SaveStage::Replaced) {
            EXPECT_EQ(bytesOf(file), before) << what;
        }
        Project loaded;
        ASSERT_EQ(load(loaded, file, work, nullptr), 0) << what;
        EXPECT_EQ(loaded.doc->title, stage == SaveStage::Replaced ? "changed" : " Survey, line 1 ") << what;
        EXPECT_NE(std::make_pair(entries(folder), entries(work)), userEntries) << what << ": the kill left something";

        ASSERT_EQ(saveOnThread(project, file, work), 0) << what;
        EXPECT_EQ(entries(folder), userEntries.first) << what;
        QStringList workNow = entries(work);
        workNow.removeIf([](const QString& n) { bool numeric = false; n.toLongLong(&numeric); return numeric; });
        EXPECT_EQ(workNow, userEntries.second) << what << " (the extraction folder of the open project aside)";
    }
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the replaced file keeps its permissions";
}

TEST_F(InterruptedSave, TheNextStartRemovesLeftoversOfEndedSavesOnly)
{
    // (Each save first removes what earlier ones left, so one is left here.)
    ASSERT_TRUE(saveKilledAt(SaveStage::ArchiveWriting));
    ASSERT_TRUE(saveKilledAt(SaveStage::ArchiveWritten));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(file + ".tmp")));
    EXPECT_EQ(removeSaveLeftovers(work), 1);
    EXPECT_EQ(std::make_pair(entries(folder), entries(work)), userEntries);

    // The scratch folder of a save still running (its lock held) stays.
    static std::string running;
    running = work;
    setSaveStageHook([](SaveStage stage) {
        if (stage == SaveStage::MembersWritten) {
            EXPECT_EQ(removeSaveLeftovers(running), 0);
        }
    });
    EXPECT_EQ(saveOnThread(project, file, work), 0);
    setSaveStageHook(nullptr);
}

TEST_F(InterruptedSave, ASaveToAnotherFileRemovesWhatAKilledSaveLeft)
{
    for (SaveStage stage : {SaveStage::ScratchReady, SaveStage::ArchiveWriting, SaveStage::ArchiveWritten}) {
        const char* what = stageName(stage);
        ASSERT_TRUE(saveKilledAt(stage)) << what;
        EXPECT_NE(std::make_pair(entries(folder), entries(work)), userEntries) << what << ": the kill left something";
        // Another project file, in another folder: the leftovers of line1.vexa go too.
        const std::string other = root + "/elsewhere/line2.vexa";
        QDir().mkpath(QString::fromStdString(root + "/elsewhere"));
        ASSERT_EQ(saveOnThread(project, other, work), 0) << what;
        EXPECT_EQ(entries(folder), userEntries.first) << what;
        QStringList workNow = entries(work);
        workNow.removeIf([](const QString& n) { bool numeric = false; n.toLongLong(&numeric); return numeric; });
        EXPECT_EQ(workNow, userEntries.second) << what;
        EXPECT_EQ(entries(root + "/elsewhere/"), QStringList{"line2.vexa"}) << what;
        QFile::remove(QString::fromStdString(other));
    }
}

TEST_F(InterruptedSave, ReplacingKeepsModeOwnerAndLinksAndAReadOnlyFileIsNotReplaced)
{
    if (::geteuid() == 0) { // only a privileged process may give a file away
        ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
    }
    ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
    struct stat before{};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    project.doc->title = "second";
    ASSERT_EQ(saveOnThread(project, file, work), 0);
    struct stat after{};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);

    // Through a link the file it leads to is replaced and the link stays.
    const std::string link = root + "/link.vexa";
    ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
    project.doc->title = "through the link";
    ASSERT_EQ(saveOnThread(project, link, work), 0);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink());
    Project loaded;
    ASSERT_EQ(load(loaded, file, root + "/other_work/", nullptr), 0);
    EXPECT_EQ(loaded.doc->title, "through the link");
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0604u);

    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    const QByteArray kept = bytesOf(file);
    ProjectWriter writer;
    ColorPaletteList copy = project.palettes;
    project.doc->title = "third";
    EXPECT_EQ(SaveProject(&writer, file, work, project.doc.get(), &project.refraction, &copy, &project.boreholes,
                          &project.layout),
              1);
    EXPECT_NE(writer.errorMessage.find("read-only"), std::string::npos) << writer.errorMessage;
    EXPECT_EQ(bytesOf(file), kept);
    EXPECT_EQ(std::make_pair(entries(folder), entries(work)), userEntries);
}

} // namespace
