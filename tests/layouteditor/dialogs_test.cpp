// The editor's dialog commands: page setup, export and the template library,
// with the dialogs answered by a runner and the prompts by a script.
#include "editor_fixture.h"
#include "layout_properties_panel.h"
#include "layout_template_library.h"
#include "scripted_prompt_service.h"
#include "shell_hooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>

#include <functional>
#include <vector>

using namespace printlayout;
using editortest::makeElement;

namespace {

// Plays the user's part in the editor's page setup, export and template commands. A test fills
// `layout`, binds it, queues the prompt answers and hands answerDialogs a list of steps; the
// editor command then opens its dialog, and the runner passes that dialog to the next step. A step
// finds widgets by object name, changes or checks them and returns the dialog's result code.
// Afterwards the test looks at the layout, undo depth, status bar, recorded prompts and written
// files. The runner and the library folder are set through free or static functions rather than on
// the editor, so the fixture resets both after a test.
void pick(QDialog& d, const char* name, const QVariant& data)
{
    // Boxes are matched by an item's user data, not by its visible text, so the caller must pass
    // the same type the dialog stored: an int for a resolution, a string for a format. With no
    // match findData gives -1, which leaves the box without a selection.
    auto* box = d.findChild<QComboBox*>(QLatin1String(name));
    ASSERT_NE(box, nullptr) << name;
    box->setCurrentIndex(box->findData(data));
}

// Records a missing widget with EXPECT_NE, because the ASSERT_ macros return without a value and
// cannot be used in a function that returns a pointer. The null pointer still goes back to the
// caller, so the name must exist wherever the result is used directly.
template <class W>
W* child(QDialog& d, const char* name)
{
    auto* w = d.findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// A file that cannot be opened gives an empty array, the same as an empty file. Comparisons
// therefore need expected contents that are not empty to prove that a file is there.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DialogsTest : public editortest::EditorTest {
protected:
    void SetUp() override
    {
        // The base creates the editor, so it must run before a test can bind a layout.
        EditorTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Points the library at a folder inside this test's temporary directory. The template
        // tests thus start with no templates and can compare templateNames() with an exact list.
        LayoutTemplateLibrary::setLibraryFolderOverride(dir.filePath("library"));
    }
    void TearDown() override
    {
        // The installed runner captures `this`. It has to go before the fixture is destroyed, or a
        // later dialog would call into a dead object.
        shellhooks::setDialogRunner({});
        LayoutTemplateLibrary::setLibraryFolderOverride(QString());
    }
    // Every dialog is answered by the next step; without one it is cancelled.
    void answerDialogs(std::vector<std::function<int(QDialog&)>> steps)
    {
        runs = 0;
        // The steps are copied into the runner because the parameter ends with this call, while
        // the dialogs open later. `runs` is reached through `this`, so the test can read how many
        // dialogs were opened.
        shellhooks::setDialogRunner([this, steps](QDialog& d) {
            // The fallback also ends a dialog that opens again after refusing its input. With one
            // step, run 0 uses steps[0]; run 1 fails the test 1 < 1 and is rejected, which leaves
            // `runs` at 2.
            const int result = runs < steps.size() ? steps[runs](d) : int(QDialog::Rejected);
            ++runs;
            return result;
        });
    }
    // One element on each page keeps the export from being refused as empty. The layout is filled
    // before bind(), since the editor is given a pointer to it and builds its view from what it
    // finds there.
    void twoPagesWithShapes()
    {
        layout.pages.resize(2);
        layout.pages[0].elements.push_back(makeElement(ElementShape, "shape-1", 10, 10, 50, 30));
        layout.pages[1].elements.push_back(makeElement(ElementText, "text-1", 20, 20, 60, 20));
        bind();
    }

    // Removed with its contents when the fixture is destroyed, so exported files and the library
    // need no cleanup of their own.
    QTemporaryDir dir;
    ScriptedPromptService prompts;
    // Must stay below `prompts`: it takes that member's address, and members are destroyed in
    // reverse order, so it ends before the service it refers to.
    ScopedPromptService scoped{&prompts};
    std::size_t runs = 0;
};

// ---------------------------------------------------------------- page setup

TEST_F(DialogsTest, PageSetupStoresRoundedMarginsAndKeepsCustomSizeOfOtherPapers)
{
    layout.pages.resize(1);
    // These stored values lie outside what the dialog's fields can hold: 20 is below the smallest
    // custom width, 150 above the largest margin, 250000 above the largest shot number, and 12.34
    // has one decimal too many.
    layout.pages[0].page.customWidth = 20.0;
    layout.pages[0].page.marginLeft = 12.34;
    layout.pages[0].page.marginTop = 150.0;
    layout.pages[0].shotTo = 250000;
    layout.pages[0].elements.push_back(makeElement(ElementShape, "shape-1", 10, 10, 50, 30));
    bind();
    QSignalSpy modified(editor.get(), &PrintLayoutEditor::layoutModified);
    answerDialogs({[](QDialog& d) {
        EXPECT_FALSE(child<QDoubleSpinBox>(d, "customWidth")->isEnabled());
        // The field shows its minimum of 50 for the stored 20. It is disabled because the paper is
        // not the custom one, so the value shown must not find its way into the layout.
        EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(d, "customWidth")->value(), 50.0);
        EXPECT_FALSE(child<QCheckBox>(d, "limitShots")->isEnabled());
        pick(d, "paper", PaperA3);
        return int(QDialog::Accepted);
    }});
    // Taken after bind(), so the later difference counts just the steps that the command adds.
    const auto depth = editor->undoDepth();
    editor->pageSetup();
    const LayoutPage& page = layout.pages[0];
    EXPECT_EQ(page.page.paperSize, PaperA3);
    // Accepting with A3 leaves the stored width at 20, although the disabled field showed 50.
    EXPECT_DOUBLE_EQ(page.page.customWidth, 20.0);
    // The margins are written back as the fields held them: 12.34 became 12.3 and 150 became 100.
    // The last shot is cut from 250000 to 100000 in the same way.
    EXPECT_DOUBLE_EQ(page.page.marginLeft, 12.3);
    EXPECT_DOUBLE_EQ(page.page.marginTop, 100.0);
    EXPECT_EQ(page.shotTo, 100000);
    // Paper, margins and shot number change together, yet a single undo takes them back.
    EXPECT_EQ(editor->undoDepth(), depth + 1);
    EXPECT_GE(modified.count(), 1);

    answerDialogs({[](QDialog& d) {
        pick(d, "paper", PaperCustom);
        // The fields follow the paper choice while the dialog is open: a custom size enables the
        // width and disables the orientation.
        EXPECT_TRUE(child<QDoubleSpinBox>(d, "customWidth")->isEnabled());
        EXPECT_FALSE(child<QComboBox>(d, "orientation")->isEnabled());
        return int(QDialog::Accepted);
    }});
    editor->pageSetup();
    // With custom paper the width is in use, so this time the 50 from the field replaces the
    // stored 20.
    EXPECT_DOUBLE_EQ(layout.pages[0].page.customWidth, 50.0);

    // Undoes the second page setup alone, which brings back the 20 that the first one had kept.
    editor->undo();
    EXPECT_DOUBLE_EQ(layout.pages[0].page.customWidth, 20.0);
}

TEST_F(DialogsTest, PageSetupRefusesAFirstShotAfterTheLastAndCancelChangesNothing)
{
    layout.pages.resize(1);
    // The shot limit can be edited on a page of kind 1; on the default kind of the test above its
    // check box was disabled.
    layout.pages[0].kind = 1;
    bind();
    const LayoutPage before = layout.pages[0];
    const auto depth = editor->undoDepth();
    answerDialogs({[](QDialog& d) {
        EXPECT_TRUE(child<QCheckBox>(d, "limitShots")->isEnabled());
        child<QCheckBox>(d, "limitShots")->setChecked(true);
        // 12 to 4 is a range that runs backwards. The step still accepts the dialog, so the
        // refusal has to come from the command.
        child<QSpinBox>(d, "firstShot")->setValue(12);
        child<QSpinBox>(d, "lastShot")->setValue(4);
        return int(QDialog::Accepted);
    }});
    editor->pageSetup();
    EXPECT_EQ(runs, 2u) << "the dialog opens again after the refusal";
    EXPECT_EQ(prompts.count(PromptService::Kind::Warning), 1u);
    // Covers both runs: the refused one must not have written part of its values, and the
    // cancelled one must not have left an undo step.
    EXPECT_EQ(layout.pages[0], before);
    EXPECT_EQ(editor->undoDepth(), depth);

    // On a normal page the range is not in use and cannot be edited: it never blocks the dialog.
    layout.pages[0].kind = 0;
    // 30 to 2 is as backwards as the range refused above, but a page of kind 0 does not use it.
    layout.pages[0].shotFrom = 30;
    layout.pages[0].shotTo = 2;
    // The page was changed behind the editor's back, so it is bound again before the dialog reads
    // it.
    editor->setLayout(&layout);
    prompts.clear();
    answerDialogs({[](QDialog& d) {
        EXPECT_FALSE(child<QSpinBox>(d, "firstShot")->isEnabled());
        pick(d, "paper", PaperA2);
        return int(QDialog::Accepted);
    }});
    editor->pageSetup();
    EXPECT_EQ(prompts.count(PromptService::Kind::Warning), 0u);
    EXPECT_EQ(layout.pages[0].page.paperSize, PaperA2);
    // The unused range is kept as it was stored, neither swapped nor reset.
    EXPECT_EQ(layout.pages[0].shotFrom, 30);
}

TEST_F(DialogsTest, PageSetupTogglesRepeatedElementsOfThisPageOnly)
{
    // Shows the second page, on which the logo of the first page appears as a repeated element.
    editortest::EditorTest::bindOnPageWithRepeatedLogo();
    answerDialogs({[](QDialog& d) {
        // The check box has the element's id as its object name. Checked means that the element is
        // shown on this page.
        auto* box = child<QCheckBox>(d, "shape-1");
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(box->text(), QStringLiteral("%1 (shape-1)").arg(elementTypeName(ElementShape)));
        box->setChecked(false);
        return int(QDialog::Accepted);
    }});
    editor->pageSetup();
    // Hiding is stored as an id on the page being set up. The page that owns the logo stays
    // untouched.
    EXPECT_EQ(layout.pages[1].suppressedRepeats, std::vector<std::string>{"shape-1"});
    EXPECT_TRUE(layout.pages[0].suppressedRepeats.empty());

    answerDialogs({[](QDialog& d) {
        child<QCheckBox>(d, "shape-1")->setChecked(true);
        return int(QDialog::Accepted);
    }});
    // Ticking the box again takes the id out of the list, so hiding and showing leaves no trace.
    editor->pageSetup();
    EXPECT_TRUE(layout.pages[1].suppressedRepeats.empty());

    // The first page owns the logo and gets no repeats from elsewhere, so its dialog has no such
    // group.
    editor->setCurrentPage(0);
    answerDialogs({[](QDialog& d) {
        EXPECT_EQ(d.findChild<QGroupBox*>("repeats"), nullptr);
        return int(QDialog::Rejected);
    }});
    editor->pageSetup();
}

// ---------------------------------------------------------------- export

TEST_F(DialogsTest, ExportOfAnEmptyLayoutSaysSoAndOpensNoDialog)
{
    // Two pages without elements still count as an empty layout; the number of pages does not
    // matter.
    layout.pages.resize(2);
    bind();
    answerDialogs({[](QDialog&) { return int(QDialog::Accepted); }});
    editor->exportLayout();
    // The step would have accepted a dialog. Zero runs show that the emptiness check comes before
    // the dialog opens.
    EXPECT_EQ(runs, 0u);
    EXPECT_TRUE(prompts.anyTextContains("The layout is empty."));
}

TEST_F(DialogsTest, PdfExportWritesAsManyPagesAsItReports)
{
    // The page count is read by an outside tool, so the file is checked independently of the
    // editor's own report. Without the tool the test is skipped before anything is exported.
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    twoPagesWithShapes();
    answerDialogs({[](QDialog& d) {
        // Scope 1, the default here, exports the whole layout, as the two reported pages show;
        // scope 0 exports a single page.
        EXPECT_EQ(child<QComboBox>(d, "scope")->currentData().toInt(), 1);
        EXPECT_EQ(child<QComboBox>(d, "resolution")->currentText(), "300");
        EXPECT_TRUE(child<QCheckBox>(d, "singlePdf")->isChecked());
        pick(d, "resolution", 150);
        return int(QDialog::Accepted);
    }});
    // Typed without a suffix, so the export has to add ".pdf" itself.
    prompts.answerFile(dir.filePath("report"));
    editor->exportLayout();
    const QString path = dir.filePath("report.pdf");
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(editor->statusBar()->currentMessage(), QStringLiteral("Exported 2 page(s): %1").arg(path));
    QProcess info;
    info.start(pdfinfo, {path});
    ASSERT_TRUE(info.waitForFinished(30000));
    // The word boundary keeps a count such as 20 from passing as 2.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+2\\b")));
}

TEST_F(DialogsTest, ExportSuffixAndFormatRules)
{
    twoPagesWithShapes();
    // `typed` is the name given in the file prompt and `written` the file expected from it. A
    // suffix that fits the format is kept whatever its case, so "plan.ODT" stays. Another suffix
    // counts as part of the name: "drawing.png" exported as svg becomes "drawing.png.svg".
    struct Case {
        const char* format;
        const char* typed;
        const char* written;
        bool singleEnabled;
        bool dpiEnabled;
    };
    const Case cases[] = {
        {"odt", "plan", "plan.odt", false, true},
        {"odt", "plan.ODT", "plan.ODT", false, true},
        {"svg", "drawing.png", "drawing.png.svg", false, false},
        {"docx", "memo.docx", "memo.docx", false, true},
    };
    for (const Case& c : cases) {
        prompts.clear();
        // Capturing the case by reference is enough, because exportLayout() runs the step before
        // the loop moves on.
        answerDialogs({[&c](QDialog& d) {
            pick(d, "format", QString::fromLatin1(c.format));
            EXPECT_EQ(child<QCheckBox>(d, "singlePdf")->isEnabled(), c.singleEnabled) << c.format;
            EXPECT_EQ(child<QComboBox>(d, "resolution")->isEnabled(), c.dpiEnabled) << c.format;
            // Scope 0 limits the export to one page, hence "1 page(s)" below for a layout of two.
            pick(d, "scope", 0);
            return int(QDialog::Accepted);
        }});
        prompts.answerFile(dir.filePath(QString::fromLatin1(c.typed)));
        editor->exportLayout();
        const QString path = dir.filePath(QString::fromLatin1(c.written));
        const bool written = QFileInfo::exists(path);
        EXPECT_TRUE(written) << c.written;
        EXPECT_EQ(editor->statusBar()->currentMessage(), QStringLiteral("Exported 1 page(s): %1").arg(path));
        EXPECT_EQ(prompts.count(PromptService::Kind::Critical), 0u) << c.typed;
    }
    // Cancelling the file dialog writes nothing and says nothing.
    prompts.clear();
    answerDialogs({[](QDialog&) { return int(QDialog::Accepted); }});
    prompts.answerCancel();
    editor->exportLayout();
    // The one recorded call is the file prompt itself; a message after the cancel would make it
    // two.
    EXPECT_TRUE(prompts.calls().size() == 1u);
}

TEST_F(DialogsTest, PngExportOfAllPagesReportsEveryPageAndTheChosenPath)
{
    twoPagesWithShapes();
    layout.pages.resize(3);
    layout.pages[2].elements.push_back(makeElement(ElementShape, "shape-2", 30, 30, 20, 20));
    // The third page was added after twoPagesWithShapes() had bound the layout, so the editor is
    // given the layout again.
    editor->setLayout(&layout);
    answerDialogs({[](QDialog& d) {
        pick(d, "format", QStringLiteral("png"));
        pick(d, "resolution", 150);
        return int(QDialog::Accepted);
    }});
    prompts.answerFile(dir.filePath("sheet.png"));
    editor->exportLayout();
    // One image is written per page under a numbered name, but the message shows the path as
    // chosen, and no file of exactly that name is looked for here.
    EXPECT_EQ(editor->statusBar()->currentMessage(),
              QStringLiteral("Exported 3 page(s): %1").arg(dir.filePath("sheet.png")));
    for (const char* name : {"sheet_p01.png", "sheet_p02.png", "sheet_p03.png"}) {
        const QImage page(dir.filePath(QLatin1String(name)));
        EXPECT_FALSE(page.isNull()) << name;
        // A4 landscape at 150 dpi.
        EXPECT_NEAR(page.width(), 297 / 25.4 * 150, 2) << name;
    }
}

// ---------------------------------------------------------------- templates

TEST_F(DialogsTest, SaveAsTemplateIsAnUndoStepAndMarksTheProjectModified)
{
    twoPagesWithShapes();
    QSignalSpy modified(editor.get(), &PrintLayoutEditor::layoutModified);
    const auto depth = editor->undoDepth();
    // A name of blanks is empty once trimmed, so it counts as no name and nothing is saved.
    prompts.answerText(QStringLiteral("   "));
    editor->saveAsTemplate();
    EXPECT_TRUE(LayoutTemplateLibrary::templateNames().isEmpty());
    EXPECT_TRUE(prompts.anyTextContains("Template name:"));

    prompts.answerText(QStringLiteral("  Quarry report "));
    editor->saveAsTemplate();
    // The trimmed name goes into the open layout as well as into the library, which is why saving
    // a template needs an undo step.
    EXPECT_EQ(layout.name, "Quarry report");
    EXPECT_FALSE(layout.created.empty());
    EXPECT_EQ(LayoutTemplateLibrary::templateNames(), QStringList{"Quarry report"});
    // One step for two calls: the attempt with the blank name added none.
    EXPECT_EQ(editor->undoDepth(), depth + 1);
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(editor->statusBar()->currentMessage(),
              QStringLiteral("Template \"Quarry report\" saved in the library."));
    editor->undo();
    EXPECT_EQ(layout.name, "");
}

TEST_F(DialogsTest, ApplyingATemplateIsUndoneInOneStep)
{
    PrintLayout stored;
    stored.name = "Stored";
    stored.author = "Ann";
    // Three pages against the two of the open layout, so applying and undoing both have to change
    // the page count too.
    stored.pages.resize(3);
    stored.pages[2].elements.push_back(makeElement(ElementLegend, "legend-1", 5, 5, 40, 40));
    ASSERT_TRUE(LayoutTemplateLibrary::saveTemplate(stored, "Stored"));
    twoPagesWithShapes();
    // Set directly, without an undo step. The undo below can bring it back only if applying takes
    // its snapshot at that moment.
    layout.name = "Mine";
    const PrintLayout before = layout;
    // Queued in advance, because a question asked during the click has to be answered while the
    // dialog is still running.
    prompts.answerButton(PromptService::Yes);
    answerDialogs({[](QDialog& d) {
        auto* list = child<QListWidget>(d, "templates");
        list->setCurrentRow(0);
        child<QPushButton>(d, "apply")->click();
        // Hands on the result that the click left in the dialog, so the command sees what the
        // button did and not a code picked by the test.
        return d.result();
    }});
    editor->manageTemplates();
    EXPECT_EQ(layout.name, "Stored");
    EXPECT_EQ(layout.author, "Ann");
    EXPECT_EQ(layout.pages, stored.pages);
    editor->undo();
    // Compares the whole layout: name, author and pages must return together.
    EXPECT_EQ(layout, before);
}

TEST_F(DialogsTest, TemplateExportKeepsFilesWhenItCannotCopy)
{
    PrintLayout stored;
    stored.pages.resize(1);
    ASSERT_TRUE(LayoutTemplateLibrary::saveTemplate(stored, "Plan"));
    twoPagesWithShapes();
    const QString library = LayoutTemplateLibrary::templatePath("Plan");
    const QByteArray original = readAll(library);
    // Exports the first template to `target`. With `removeSource` the library file is deleted
    // while the dialog is open, after the list was filled, so the entry can still be selected but
    // has nothing behind it.
    auto exportTo = [this, &library](const QString& target, bool removeSource = false) {
        prompts.answerFile(target);
        answerDialogs({[&library, removeSource](QDialog& d) {
            child<QListWidget>(d, "templates")->setCurrentRow(0);
            if (removeSource)
                QFile::remove(library);
            child<QPushButton>(d, "export")->click();
            // The export has already happened in the click; rejecting just closes the dialog.
            return int(QDialog::Rejected);
        }});
        editor->manageTemplates();
    };

    // Onto the library file itself: it stays as it was.
    exportTo(library);
    // Source and target are the same file here. Clearing the target before copying would destroy
    // the template.
    EXPECT_EQ(readAll(library), original);
    EXPECT_EQ(prompts.count(PromptService::Kind::Critical), 0u);

    // Onto another file: replaced byte for byte.
    const QString copy = dir.filePath("copy.vexalayout");
    QFile old(copy);
    // The target must exist beforehand: QFile::copy does not overwrite a file, so replacing one
    // needs handling of its own.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    exportTo(copy);
    EXPECT_EQ(readAll(copy), original);

    // The library file vanished after the list was filled: the copy fails, says
    // so, and the existing target is kept.
    QFile keep(copy);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("keep me");
    keep.close();
    prompts.clear();
    exportTo(copy, true);
    // The old contents survive only if the target is not removed or truncated before the source is
    // known to be readable.
    EXPECT_EQ(readAll(copy), QByteArray("keep me"));
    EXPECT_EQ(prompts.count(PromptService::Kind::Critical), 1u);
    EXPECT_TRUE(prompts.anyTextContains(QStringLiteral("Unable to write %1").arg(copy)));
}

TEST_F(DialogsTest, ImportNamesTheTemplateAfterTheLayoutAndReportsAFailedSave)
{
    PrintLayout file;
    // Differs from the file name "other", so the check below shows which of the two names the
    // template.
    file.name = "Quarry report";
    file.pages.resize(1);
    const QString path = dir.filePath("other.vexalayout");
    ASSERT_TRUE(LayoutTemplateLibrary::saveToFile(file, path));
    twoPagesWithShapes();
    auto importFile = [this, &path] {
        prompts.answerFile(path);
        answerDialogs({[](QDialog& d) {
            child<QPushButton>(d, "import")->click();
            return int(QDialog::Rejected);
        }});
        editor->manageTemplates();
    };
    importFile();
    EXPECT_EQ(LayoutTemplateLibrary::templateNames(), QStringList{"Quarry report"});

    // A library folder that cannot be created: the import says so.
    QFile blocker(dir.filePath("blocker"));
    // An ordinary file now stands where the library's parent folder would have to be, so creating
    // "blocker/library" fails.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LayoutTemplateLibrary::setLibraryFolderOverride(dir.filePath("blocker/library"));
    // Drops the calls of the first import, so that the count below belongs to the second.
    prompts.clear();
    importFile();
    EXPECT_EQ(prompts.count(PromptService::Kind::Critical), 1u);
    EXPECT_TRUE(prompts.anyTextContains("Unable to save the template."));
}

TEST_F(DialogsTest, ImportingALayoutFileNestedTooDeeplySaysSoAndAddsNothing)
{
    // 100,000 levels, about 700 KB: parsed as it stands it would overflow the stack.
    const QString path = dir.filePath("deep.vexalayout");
    QFile deep(path);
    ASSERT_TRUE(deep.open(QIODevice::WriteOnly));
    // Three bytes for an opening and four for a closing tag, 100,000 times over. The tags are
    // balanced, so the depth is what stands out, not broken XML.
    deep.write("<?xml version=\"1.0\"?><cereal>" + QByteArray("<a>").repeated(100000)
               + QByteArray("</a>").repeated(100000) + "</cereal>");
    deep.close();
    prompts.answerFile(path);
    answerDialogs({[](QDialog& d) {
        child<QPushButton>(d, "import")->click();
        return int(QDialog::Rejected);
    }});
    editor->manageTemplates();
    EXPECT_EQ(prompts.count(PromptService::Kind::Critical), 1u);
    // The message names the limit, which shows that the file was refused for its depth and not for
    // some other reading error.
    EXPECT_TRUE(prompts.anyTextContains("nested deeper than 64 levels"));
    EXPECT_TRUE(LayoutTemplateLibrary::templateNames().isEmpty());
}

} // namespace

namespace {

TEST_F(DialogsTest, TemplateButtonsNeedAnEntryAndDeleteAsksFirst)
{
    PrintLayout stored;
    stored.pages.resize(1);
    ASSERT_TRUE(LayoutTemplateLibrary::saveTemplate(stored, "Alpha"));
    ASSERT_TRUE(LayoutTemplateLibrary::saveTemplate(stored, "Beta"));
    twoPagesWithShapes();
    const PrintLayout before = layout;
    answerDialogs({[](QDialog& d) {
        // Row -1 leaves the list without a current entry, though it holds two templates. The three
        // buttons must then neither ask nor act.
        child<QListWidget>(d, "templates")->setCurrentRow(-1);
        for (const char* name : {"apply", "delete", "export"})
            child<QPushButton>(d, name)->click();
        return int(QDialog::Rejected);
    }});
    editor->manageTemplates();
    EXPECT_TRUE(prompts.calls().empty());
    EXPECT_EQ(layout, before);

    // No, then Yes: only the second deletes, and the list shows what is left.
    prompts.answerButton(PromptService::No);
    // Answers are used in the order they were queued: No for the first click on delete, Yes for
    // the second.
    prompts.answerButton(PromptService::Yes);
    int left = -1;
    answerDialogs({[&left](QDialog& d) {
        auto* list = child<QListWidget>(d, "templates");
        list->setCurrentRow(0);
        child<QPushButton>(d, "delete")->click();
        // Selects the first row again, since the list may have lost its selection after the first
        // click. "Alpha" is still there after the No and is the one deleted.
        list->setCurrentRow(0);
        child<QPushButton>(d, "delete")->click();
        left = list->count();
        return int(QDialog::Rejected);
    }});
    editor->manageTemplates();
    EXPECT_EQ(LayoutTemplateLibrary::templateNames(), QStringList{"Beta"});
    // Counted inside the open dialog, so the list itself went from two entries to one, not just
    // the folder.
    EXPECT_EQ(left, 1);
    EXPECT_EQ(layout, before);
}

} // namespace
