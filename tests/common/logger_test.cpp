/*
 * Runs the logger against real files in temporary folders and reads them back, matching lines by
 * their ends or by pattern because the time stamps differ from run to run. Console output is
 * caught by redirecting stdout and stderr around the calls, and each capture has to be ended
 * before the same stream is captured again. The crash log is a free function, tested without the
 * fixture in a working folder switched for the purpose.
 */
#include "logger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/stat.h>

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Each test gets its own fixture object, and so a new folder that is removed with its content when
// the test ends.
class LoggerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string path() const { return dir.filePath("Quovera_log.log").toStdString(); }
};

TEST_F(LoggerTest, FirstMessageReplacesOldFileLaterOnesAppend)
{
    {
        // The inner block closes the stream, so the old text is on disk before the logger first
        // writes.
        std::ofstream old(path());
        old << "left over from the previous run\n";
    }
    Logger logger(path());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    logger.log("Application Start", 0);
    logger.log("second", 2);
    logger.log("broken", 1);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    const auto fileLines = lines(readAll(path()));
    // A logger that appended from its first message would leave four lines here.
    ASSERT_EQ(fileLines.size(), 3u);
    const std::regex stamp(R"(^\[\d{4}-\d{2}-\d{2}\.[^\]]+\] )");
    for (const auto& l : fileLines)
        EXPECT_TRUE(std::regex_search(l, stamp)) << l;
    EXPECT_TRUE(fileLines[0].ends_with("] Application Start"));
    EXPECT_TRUE(fileLines[1].ends_with("] second"));
    EXPECT_TRUE(fileLines[2].ends_with("] ERROR : broken"));

    // Console: ordinary levels on stdout without the ERROR tag, errors on stderr.
    EXPECT_NE(out.find("] Application Start\n"), std::string::npos);
    EXPECT_NE(out.find("] second\n"), std::string::npos);
    EXPECT_EQ(out.find("broken"), std::string::npos);
    EXPECT_NE(err.find("] broken\n"), std::string::npos);
    EXPECT_EQ(err.find("ERROR"), std::string::npos);
}

TEST_F(LoggerTest, UnopenableFileReportsEveryCallAndRecoversLater)
{
    // The folder doesn't exist yet, and opening a file for writing doesn't create its parent
    // folders.
    const std::string sub = dir.filePath("not_yet").toStdString();
    Logger logger(sub + "/Quovera_log.log");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    logger.log("lost one", 0);
    logger.log("lost two", 1);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "Impossible to open log file\nImpossible to open log file\n");

    std::filesystem::create_directory(sub);
    testing::internal::CaptureStdout();
    logger.log("now it works", 0);
    testing::internal::GetCapturedStdout();
    // The same logger object tries the file again. One line means that the two lost messages were
    // not kept for later.
    const auto fileLines = lines(readAll(sub + "/Quovera_log.log"));
    ASSERT_EQ(fileLines.size(), 1u);
    EXPECT_TRUE(fileLines[0].ends_with("] now it works"));
}

TEST(CrashDebugLog, AppendsStampedLineToTempAndWorkingFolder)
{
    QTemporaryDir work;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(work.path().toStdString());
    // The log in the temp folder outlives the run, so the process id tells this run's line from
    // older ones.
    const std::string marker = "crash-log-test-" + std::to_string(::getpid());
    appendCrashDebugLog(marker);
    appendCrashDebugLog("x");
    // The working folder belongs to the whole process. It is restored before the first assertion,
    // since a failed ASSERT returns at once.
    std::filesystem::current_path(previous);

    const auto local = lines(readAll(work.filePath("quovera_crash_debug.log").toStdString()));
    ASSERT_EQ(local.size(), 2u);
    const std::regex format(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} (.*)$)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(local[0], m, format)) << local[0];
    EXPECT_EQ(m[1].str(), marker);
    ASSERT_TRUE(std::regex_match(local[1], m, format));
    EXPECT_EQ(m[1].str(), "x");

    const auto temp = readAll((std::filesystem::temp_directory_path() / "quovera_crash_debug.log").string());
    EXPECT_NE(temp.find(" " + marker + "\n"), std::string::npos);
}

} // namespace
