/*
 * Checks the default work folder, the history file that remembers one folder, and how a
 * light-theme setting is read as dark mode. Files and folders are made below a QTemporaryDir in
 * each test, so the real home folder is only compared by path. Error texts on stderr are captured
 * and compared whole, since they are the only sign of failure these tests see from the history
 * functions.
 */
#include "platform_services.h"
#include "work_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

TEST(WorkFolder, IsInTheHomeFolderAndEndsWithASlash)
{
    const std::string folder = workfolder::defaultWorkFolder();
    EXPECT_EQ(folder, QDir::homePath().toStdString() + "/Quovera_TMP/");
    QTemporaryDir tmp;
    const std::string sub = tmp.filePath("Quovera_TMP/").toStdString();
    EXPECT_TRUE(workfolder::ensureExists(sub));
    EXPECT_TRUE(QDir(QString::fromStdString(sub)).exists());
    // A folder that is already there counts as success.
    EXPECT_TRUE(workfolder::ensureExists(sub));
    // Neither a nor a/b exists here, and the call must fail instead of creating the parents.
    EXPECT_FALSE(workfolder::ensureExists(tmp.filePath("a/b/c/").toStdString()));
}

TEST(HistoryFile, StoresOneFolderWithoutLineEnd)
{
    QTemporaryDir tmp;
    const std::string history = tmp.filePath("Quovera_history.txt").toStdString();

    testing::internal::CaptureStderr();
    EXPECT_EQ(workfolder::loadHistoryFolder(history), QDir::homePath().toStdString());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR while trying to read history file.\n");

    // The last, empty folder must truncate the file and load as an empty string without an error,
    // unlike the missing file above, which gives the home folder.
    for (const std::string folder : {"C:/data/line1", "/home/geo/Übersicht/linea è", ""}) {
        workfolder::saveHistoryFolder(history, folder);
        QFile f(QString::fromStdString(history));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toStdString(), folder);
        testing::internal::CaptureStderr();
        EXPECT_EQ(workfolder::loadHistoryFolder(history), folder);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }

    QFile f(QString::fromStdString(history));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("/first/line\n/second/line\n");
    f.close();
    EXPECT_EQ(workfolder::loadHistoryFolder(history), "/first/line");

    testing::internal::CaptureStderr();
    workfolder::saveHistoryFolder(tmp.filePath("missing/dir/h.txt").toStdString(), "/x");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR while trying to save history file.\n");
}

TEST(PlatformServices, LightThemeValueMeansDarkOnlyWhenZero)
{
    EXPECT_TRUE(darkModeFromLightThemeValue(QVariant(0)));
    EXPECT_TRUE(darkModeFromLightThemeValue(QVariant(QStringLiteral("0"))));
    EXPECT_FALSE(darkModeFromLightThemeValue(QVariant(1)));
    EXPECT_FALSE(darkModeFromLightThemeValue(QVariant(7)));
    // QVariant::toInt gives 0 for an invalid variant and for text that is no number, so these
    // cases must be told apart from a real zero.
    EXPECT_FALSE(darkModeFromLightThemeValue(QVariant()));
    EXPECT_FALSE(darkModeFromLightThemeValue(QVariant(QStringLiteral("dark"))));
}

} // namespace
