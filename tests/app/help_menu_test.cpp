// The Help menu with the files the build puts beside the program: the
// quick-start guide (a PDF read back with poppler's tools) and the
// installation's deployment.ini, which names the guide as its help and no
// update server.
#include "app_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Triggers Help menu actions on a main window, checks which URLs reach the desktop and which
// prompts are raised, and reads the built guide with poppler's tools. The fixture records the
// outcome: `opened` holds the URLs and `prompter` the prompts, so a test starts the window,
// triggers an action and inspects both. Tests that read the PDF pass REQUIRE_TOOL first, and
// popplerText then runs the tool and hands back its output. The expected guide path is built from
// the running program's own directory, so the guide has to lie beside the test binary.
QString guideBesideTheProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/QuickstartQuovera.pdf");
}

// Output of a poppler tool on the guide; a missing tool skips, except under CI
// where the set-up installs it.
bool popplerText(const QString& tool, const QStringList& arguments, QString* out)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return false;
    QProcess p;
    p.start(program, arguments);
    // A timeout of 60 seconds and a program that never started both make waitForFinished return
    // false. The exit code means something only after a normal exit, so the exit status is tested
    // before it. On failure `*out` keeps its former value.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    *out = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

// This has to be a macro: FAIL and GTEST_SKIP return from the function they stand in, so inside a
// helper they would leave only the helper and the test would run on. The argument must be a string
// literal, since it is joined to the message text.
#define REQUIRE_TOOL(tool)                                                                    \
    if (QStandardPaths::findExecutable(QStringLiteral(tool)).isEmpty()) {                    \
        if (qEnvironmentVariableIsSet("CI"))                                                  \
            FAIL() << tool " (poppler-utils) is not installed";                              \
        GTEST_SKIP() << tool " (poppler-utils) is not installed";                            \
    }

TEST_F(AppTest, UserGuideOpensTheGuideBuiltBesideTheProgram)
{
    REQUIRE_TOOL("pdfinfo");
    REQUIRE_TOOL("pdftotext");
    auto w = start();
    w->form()->actionUser_guide->trigger();
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_TRUE(opened[0].isLocalFile());
    const QString guide = opened[0].toLocalFile();
    EXPECT_EQ(QFileInfo(guide).canonicalFilePath(), QFileInfo(guideBesideTheProgram()).canonicalFilePath());
    // Canonical paths of two missing files are both empty and would compare equal, so existence is
    // checked separately.
    ASSERT_TRUE(QFileInfo::exists(guide)) << guide.toStdString();

    QString info;
    ASSERT_TRUE(popplerText(QStringLiteral("pdfinfo"), {guide}, &info)) << "pdfinfo refuses " << guide.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("QuoveraStudio quick-start guide"))) << info.toStdString();
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    EXPECT_GE(pages.captured(1).toInt(), 3) << "text and pictures of ten steps";

    QString text;
    // The "-" makes pdftotext write to standard output, which is where popplerText reads.
    ASSERT_TRUE(popplerText(QStringLiteral("pdftotext"), {guide, QStringLiteral("-")}, &text));
    // Line breaks and runs of spaces become single spaces, so a heading wrapped over two lines is
    // still found.
    text = text.simplified();
    text.replace(QChar(0xFB01), QLatin1String("fi")); // the "fi" ligature of the font
    for (const char* heading : {"1. Start", "2. A new project from shot records", "3. Picking first arrivals",
                                "4. Geometry and grid", "5. Tomography", "6. The section", "7. Exports",
                                "8. Refraction", "9. Boreholes", "10. Print layout"})
        EXPECT_TRUE(text.contains(QLatin1String(heading))) << heading;
    EXPECT_EQ(prompter.calls().size(), 0u) << "the guide opens without a question";
}

// A desktop without a program for PDF files opens nothing: a message names
// the guide's file instead.
TEST_F(AppTest, UserGuideWithoutAPdfViewerNamesTheGuidesFile)
{
    auto w = start();
    // Returning false reports that nothing could show the URL, while the URL is still recorded for
    // the comparison with the message below.
    shellhooks::setUrlOpener([this](const QUrl& url) {
        opened.push_back(url);
        return false;
    });
    prompter.clear();
    w->form()->actionUser_guide->trigger();
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(prompter.calls().size(), 1u);
    EXPECT_EQ(prompter.calls()[0].kind, PromptService::Kind::Information);
    const QString text = prompter.calls()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("No program to show PDF files was found.")));
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(opened[0].toLocalFile()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("QuickstartQuovera.pdf"))) << text.toStdString();
}

TEST_F(AppTest, GuidePicturesAreInThePdf)
{
    REQUIRE_TOOL("pdfimages");
    QString list;
    ASSERT_TRUE(popplerText(QStringLiteral("pdfimages"), {QStringLiteral("-list"), guideBesideTheProgram()}, &list));
    // Two header lines, then one line per picture.
    const int pictures = int(list.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size()) - 2;
    // Five lines of output count as 3 pictures and pass; empty output counts as -2 and fails.
    EXPECT_GE(pictures, 3) << list.toStdString();
}

TEST_F(AppTest, OnLineHelpOpensTheGuideTheInstallationNames)
{
    auto w = start();
    w->form()->actionHelp->trigger();
    ASSERT_EQ(opened.size(), 1u) << "deployment.ini names the guide as its help";
    ASSERT_TRUE(opened[0].isLocalFile()) << opened[0].toString().toStdString();
    EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).canonicalFilePath(),
              QFileInfo(guideBesideTheProgram()).canonicalFilePath());
    EXPECT_EQ(prompter.calls().size(), 0u);
}

TEST_F(AppTest, CheckForUpdateWithoutAServerSaysSoInsteadOfFailing)
{
    auto w = start();
    prompter.clear();
    w->form()->actionCheck_for_update->trigger();
    // The message may come only after trigger has returned, so events are processed in slices of
    // up to 20 ms until a prompt appears or 10 seconds have passed.
    QDeadlineTimer deadline(10000);
    while (prompter.calls().empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(prompter.calls().size(), 1u);
    EXPECT_EQ(prompter.calls()[0].kind, PromptService::Kind::Information);
    EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("names no update server")));
    EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("2027.0.1"))) << "the installed version is named";
    EXPECT_FALSE(prompter.anyTextContains(QStringLiteral("Failed")));
    EXPECT_TRUE(opened.empty());
}

} // namespace
