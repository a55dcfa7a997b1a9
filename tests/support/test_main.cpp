// GoogleTest entry point with a QApplication, so widget and painting tests can
// run in every executable.
//
// The Qt platform is chosen once here for every test executable, unless the
// environment names one: the X11 platform where a display is set (a desktop,
// or xvfb-run), "offscreen" where there is none. A window that draws with
// OpenGL on the offscreen platform while an X display is about cannot flush
// its backing store, so the two are never mixed.
//
// Every executable runs inside a fresh temporary folder that is removed at the
// end: it is both the working folder and the system temporary folder (TMPDIR),
// so whatever the code under test writes beside itself or into the temporary
// folder (the crash/debug log among others) never lands in the checkout.
//
// Under CI (CI=true) a skipped test fails the run: the set-up installs every
// outside tool the tests use and runs the OpenGL tests on a virtual display,
// so a skip there means something is missing that a user's machine has.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

const char* defaultPlatform()
{
    return qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb";
}

bool underCi()
{
    const QByteArray ci = qgetenv("CI").trimmed().toLower();
    return !ci.isEmpty() && ci != "false" && ci != "0";
}

// The skipped tests of the run, each with the reason it gave.
int reportSkipsAsFailures()
{
    int skipped = 0;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& info = *suite.GetTestInfo(t);
            if (!info.should_run() || !info.result()->Skipped())
                continue;
            std::string reason;
            const ::testing::TestResult& result = *info.result();
            for (int p = 0; p < result.total_part_count(); ++p)
                if (result.GetTestPartResult(p).skipped())
                    reason += result.GetTestPartResult(p).message();
            std::fprintf(stderr, "[  CI FAIL ] %s.%s was skipped: %s\n", suite.name(), info.name(), reason.c_str());
            ++skipped;
        }
    }
    return skipped;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", defaultPlatform());
    QTemporaryDir runFolder(QDir::tempPath() + QStringLiteral("/quovera-test-XXXXXX"));
    if (!runFolder.isValid() || !QDir::setCurrent(runFolder.path())) {
        std::fprintf(stderr, "cannot create a temporary folder to run the tests in\n");
        return 2;
    }
    qputenv("TMPDIR", QFile::encodeName(runFolder.path()));
    int status = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
        if (underCi()) {
            const int skipped = reportSkipsAsFailures();
            if (skipped > 0) {
                std::fprintf(stderr, "%d skipped test(s) count as failures under CI\n", skipped);
                status = 1;
            }
        }
    }
    // Leave the folder before it is removed.
    QDir::setCurrent(QDir::rootPath());
    return status;
}
