// The main window's print layout editor: opened once, bound to the project's
// layout, reporting edits as unsaved changes, re-bound after a new project.
#include "app_fixture.h"

#include "print_layout_editor.h"

#include <QAction>
#include <QFile>

using PrintLayoutWindow = AppTest;

TEST_F(PrintLayoutWindow, OpensOnceOnTheProjectLayoutAndReportsEdits)
{
    auto w = start();
    w->settings.aiAutoPickOnNewProject = false;
    EXPECT_EQ(w->printLayoutEditor, nullptr);
    w->printLayoutAction->trigger();
    printlayout::PrintLayoutEditor* editor = w->printLayoutEditor;
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->editedLayout(), &w->printLayout);
    ASSERT_EQ(w->printLayout.pages.size(), 1u) << "an empty layout gets its first page";
    EXPECT_EQ(editor->layoutRenderer().context().document, &w->tomoDoc);

    EXPECT_FALSE(w->tomoDoc.modified);
    editor->addElement(printlayout::ElementText);
    EXPECT_TRUE(w->tomoDoc.modified) << "a layout edit is an unsaved change of the project";
    ASSERT_EQ(w->printLayout.pages[0].elements.size(), 1u);

    editor->close();
    w->printLayoutAction->trigger();
    EXPECT_EQ(w->printLayoutEditor, editor) << "the same window again";
    EXPECT_TRUE(editor->isVisible());

    // A new project empties the layout; the editor shows it and forgets the
    // old project's undo steps.
    QTemporaryDir data;
    const QString shot = data.filePath(QStringLiteral("shot.sg2"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/shot_01.sg2"), shot));
    prompter.answerButton(PromptService::Discard); // do not save the changes
    prompter.answerFiles({shot});
    w->form()->actionNew->trigger();
    ASSERT_EQ(w->printLayout.pages.size(), 1u);
    EXPECT_TRUE(w->printLayout.pages[0].elements.empty());
    EXPECT_EQ(editor->undoDepth(), 0u);
    EXPECT_FALSE(editor->undoCommand()->isEnabled());
    EXPECT_FALSE(editor->isWindowModified());
}
