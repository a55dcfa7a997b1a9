// The template library: file names, listing, saving, loading and export.
#define QUOVERA_COUNTING_ALLOCATOR
#include "allocation_meter.h"
#include "layout_template_library.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace printlayout;
namespace lib = printlayout::LayoutTemplateLibrary;

namespace {

// Gives each test its own temporary library folder, so saved templates neither reach the user's
// folder nor carry over to the next test.
class TemplateLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test body be skipped, so no test runs without its
        // temporary folder.
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + "/templates";
        lib::setLibraryFolderOverride(folder);
    }
    // The override is not held by the fixture and would outlast it. TemplateLibraryFolder below
    // runs without the fixture and expects the default folder.
    void TearDown() override { lib::setLibraryFolderOverride(QString()); }

    // Equal arguments give equal layouts, so a test can check a loaded layout against a fresh
    // call. The page names carry a number from 1, for example "beta page 1".
    static PrintLayout layoutNamed(const std::string& name, int pages)
    {
        PrintLayout layout;
        layout.name = name;
        layout.pages.resize(size_t(pages));
        for (int i = 0; i < pages; ++i)
            layout.pages[size_t(i)].name = name + " page " + std::to_string(i + 1);
        return layout;
    }

    QTemporaryDir dir;
    QString folder;
};

} // namespace

TEST_F(TemplateLibrary, NamesBecomeFileNamesInsideTheFolder)
{
    // Characters that cannot stand in file names on common systems turn into underscores one for
    // one, and blanks at the ends are dropped. CON and com1 are device names on Windows in either
    // case, so they get an underscore at the end.
    struct Case {
        QString name;
        QString stem;
    } cases[] = {
        {"  Site plan: A/B  ", "Site plan_ A_B"},
        {"", "layout"},
        {"    ", "layout"},
        {"a*b?c\"d<e>f|g\\h", "a_b_c_d_e_f_g_h"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"..", ".."},
        {"line\nbreak\ttab", "line_break_tab"},
        {"CON", "CON_"},
        {"com1", "com1_"},
        {"Città", "Città"},
    };
    const QString canonicalFolder = QFileInfo(lib::libraryFolder()).canonicalFilePath();
    for (const Case& c : cases) {
        EXPECT_EQ(lib::sanitizeName(c.name), c.stem) << c.name.toStdString();
        const QString path = lib::templatePath(c.name);
        // The suffix is what makes ".." harmless as a stem: the file is called "...vexalayout", an
        // ordinary name and not the parent folder.
        EXPECT_EQ(QFileInfo(path).fileName(), c.stem + ".vexalayout");
        // Canonical paths are compared because the temporary folder may itself be reached through
        // a symbolic link.
        EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath(), canonicalFolder)
            << c.name.toStdString();
    }
    EXPECT_LE(lib::sanitizeName(QString(1000, 'x')).size(), 200);
}

TEST_F(TemplateLibrary, SaveListLoadAndRemove)
{
    QString error;
    ASSERT_TRUE(lib::saveTemplate(layoutNamed("Site plan", 2), "  Site plan: A/B  ", &error))
        << error.toStdString();
    ASSERT_TRUE(lib::saveTemplate(layoutNamed("b", 1), "beta", &error));
    ASSERT_TRUE(lib::saveTemplate(layoutNamed("hidden", 1), ".hidden", &error));
    // Other files and folders are not templates; a file with two dots keeps its first.
    ASSERT_TRUE(testsupport::writeFile(folder + "/plan.xml", "<x/>"));
    // Carries the template suffix but is a folder, so the listing has to look at more than the
    // name.
    ASSERT_TRUE(QDir(folder).mkpath("folder.vexalayout"));
    ASSERT_TRUE(lib::saveToFile(layoutNamed("f", 1), folder + "/plan.final.vexalayout"));
    // Names come from the files, not from the layouts inside: the layout "b" is listed as "beta".
    // Capitals sort before small letters, which puts "Site plan_ A_B" ahead of "beta".
    EXPECT_EQ(lib::templateNames(), (QStringList{".hidden", "Site plan_ A_B", "beta", "plan.final"}));

    // Saving under an existing name replaces the template.
    ASSERT_TRUE(lib::saveTemplate(layoutNamed("beta v2", 4), "beta", &error));
    EXPECT_EQ(lib::templateNames().count("beta"), 1);

    // Loading replaces every page of the target.
    PrintLayout target = layoutNamed("target", 3);
    ASSERT_TRUE(lib::loadTemplate(target, "beta", &error)) << error.toStdString();
    EXPECT_EQ(target, layoutNamed("beta v2", 4));
    // Saved under the raw name but loaded by its listed name. This works because cleaning an
    // already cleaned name leaves it as it is.
    ASSERT_TRUE(lib::loadTemplate(target, "Site plan_ A_B", &error));
    EXPECT_EQ(target.pages.size(), 2u);

    EXPECT_TRUE(lib::removeTemplate("beta"));
    EXPECT_FALSE(lib::removeTemplate("beta"));
    EXPECT_FALSE(lib::templateNames().contains("beta"));
}

TEST_F(TemplateLibrary, LoadFailuresLeaveTheTargetUntouched)
{
    const PrintLayout original = layoutNamed("original", 3);
    // Nested 100,000 levels deep (about 700 KB): parsing it would exhaust the
    // stack. Packed with elements: parsing would cost many times its size.
    const QByteArray deep = "<?xml version=\"1.0\"?><cereal>" + QByteArray("<a>").repeated(100000)
                            + QByteArray("</a>").repeated(100000) + "</cereal>";
    // The declaration and the root tags take 38 bytes and the 200000 elements 4 bytes each, 800038
    // in all. With the root that makes the 200001 elements named in the expected message.
    const QByteArray dense = "<?xml version=\"1.0\"?><cereal>" + QByteArray("<a/>").repeated(200000) + "</cereal>";
    struct Case {
        // A null array differs from an empty one: QByteArray("") still writes a file, with no
        // bytes in it.
        QByteArray bytes; // null: no file at all
        QString messageStart;
    } cases[] = {
        {QByteArray(), "Unable to open "},
        {QByteArray(""), "Could not detect cereal root node"},
        {QByteArray("not xml <<<"), "XML Parsing failed"},
        {QByteArray("<?xml version=\"1.0\"?><root/>"), "Could not detect cereal root node"},
        {deep, "XML Parsing failed - elements nested deeper than 64 levels"},
        {dense, "XML Parsing failed - 200001 elements in 800038 bytes"},
    };
    for (const Case& c : cases) {
        const QString path = folder + "/case.vexalayout";
        QFile::remove(path);
        if (!c.bytes.isNull()) {
            ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
        }
        PrintLayout target = original;
        QString error;
        const testsupport::AllocationMeter meter;
        EXPECT_FALSE(lib::loadFromFile(target, path, &error));
        // The allowance grows with the file: for the dense case it is 4 * 800038 + 4096 = 3204248
        // bytes. The file must therefore be refused before a tree of its elements is built.
        EXPECT_LT(meter.peak(), 4 * std::size_t(c.bytes.size()) + 4096) << c.messageStart.toStdString();
        EXPECT_TRUE(error.startsWith(c.messageStart)) << error.toStdString();
        EXPECT_EQ(target, original);
    }

    // A well-formed file without any layout key loads as one default page; refused
    // values come back as warnings.
    const QString path = folder + "/bare.vexalayout";
    ASSERT_TRUE(testsupport::writeFile(path, "<?xml version=\"1.0\"?><cereal><pages size=\"dynamic\"><value0>"
                                             "<page><customWidth>nan</customWidth></page></value0></pages></cereal>"));
    PrintLayout target = original;
    QStringList warnings;
    ASSERT_TRUE(lib::loadFromFile(target, path, nullptr, &warnings));
    // Unlike PrintLayout::load, which keeps the target's value for a missing root key, loading a
    // file leaves nothing of the old layout, so the name "original" is gone.
    EXPECT_EQ(target.name, "");
    ASSERT_EQ(target.pages.size(), 1u);
    EXPECT_EQ(target.pages[0].page.customWidth, 297.0);
    EXPECT_EQ(warnings.size(), 1);
}

TEST_F(TemplateLibrary, WriteErrorsAreReported)
{
    QString error;
    // Saving does not create missing parent folders.
    EXPECT_FALSE(lib::saveToFile(layoutNamed("x", 1), folder + "/missing/sub/x.vexalayout", &error));
    EXPECT_TRUE(error.startsWith("Unable to open ")) << error.toStdString();

    // The target is a folder: nothing can be written there, and nothing is lost.
    const QString blocked = folder + "/blocked.vexalayout";
    // The inner folder keeps the blocking folder from being empty, so losing it would show that
    // saving had cleared the way for its file.
    ASSERT_TRUE(QDir(folder).mkpath("blocked.vexalayout/inner"));
    error.clear();
    EXPECT_FALSE(lib::saveToFile(layoutNamed("x", 1), blocked, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(blocked + "/inner").isDir());
}

TEST_F(TemplateLibrary, ExportCopiesAndKeepsATemplateExportedOntoItself)
{
    ASSERT_TRUE(lib::saveTemplate(layoutNamed("Quarry report", 2), "Quarry report"));
    const QString source = lib::templatePath("Quarry report");
    const QByteArray bytes = testsupport::readFile(source);
    ASSERT_FALSE(bytes.isEmpty());

    QString error;
    // Source and target are the same file here. An export that emptied or removed the target
    // before reading would destroy the template.
    ASSERT_TRUE(lib::exportTemplate("Quarry report", source, &error)) << error.toStdString();
    EXPECT_EQ(testsupport::readFile(source), bytes);
    // Also through another spelling of the same path.
    ASSERT_TRUE(lib::exportTemplate("Quarry report", folder + "/../templates/Quarry report.vexalayout", &error));
    EXPECT_EQ(testsupport::readFile(source), bytes);

    const QString copy = dir.path() + "/copy.vexalayout";
    ASSERT_TRUE(testsupport::writeFile(copy, "old contents"));
    ASSERT_TRUE(lib::exportTemplate("Quarry report", copy, &error));
    EXPECT_EQ(testsupport::readFile(copy), bytes);

    error.clear();
    // The source has to be opened before the target is created; otherwise a failed export would
    // leave an empty file behind.
    EXPECT_FALSE(lib::exportTemplate("no such template", dir.path() + "/other.vexalayout", &error));
    EXPECT_TRUE(error.startsWith("Unable to open ")) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/other.vexalayout"));
}

TEST(TemplateLibraryFolder, LivesInTheConfigurationFolder)
{
    // Test mode moves Qt's standard locations away from the user's real ones. It has to be on
    // before either path is worked out, and it holds for the whole process, so it is switched off
    // at the end.
    QStandardPaths::setTestModeEnabled(true);
    const QString expected =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/print_layouts";
    const QString folder = lib::libraryFolder();
    EXPECT_EQ(folder, expected);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(lib::templatePath("a b"), expected + "/a b.vexalayout");
    QStandardPaths::setTestModeEnabled(false);
}
