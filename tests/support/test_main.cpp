// GoogleTest entry point with a QApplication, so widget and painting tests can
// run in every executable. The platform defaults to "offscreen".
//
// Every executable runs inside a fresh temporary folder that is removed at the
// end: it is both the working folder and the system temporary folder (TMPDIR),
// so whatever the code under test writes beside itself or into the temporary
// folder (the crash/debug log among others) never lands in the checkout.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    }
    // Leave the folder before it is removed.
    QDir::setCurrent(QDir::rootPath());
    return status;
}
