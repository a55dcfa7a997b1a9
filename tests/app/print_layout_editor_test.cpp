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

TEST_F(PrintLayoutWindow, TracesAndTraveltimesDrawFromTheOpenProject)
{
    auto w = start();
    w->settings.aiAutoPickOnNewProject = false;
    QTemporaryDir data;
    const QString shot = data.filePath(QStringLiteral("shot.sg2"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/shot_01.sg2"), shot));
    prompter.answerFiles({shot});
    w->form()->actionNew->trigger();
    ASSERT_EQ(w->tomoDoc.traceSets.size(), 1u);
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 1u);
    // A few picks, so the traveltime diagram has something to show.
    auto& times = w->tomoDoc.ttArray[0].ttMisurati;
    for (std::size_t i = 0; i < times.size(); ++i)
        times[i] = 0.002 + 0.0005 * double(i);
    w->printLayoutAction->trigger();
    printlayout::PrintLayoutEditor* editor = w->printLayoutEditor;
    ASSERT_NE(editor, nullptr);

    // Dark pixels: trace wiggles, axes and labels, which neither the grey
    // stand-in for missing data nor the bare symbols drawn without the plot
    // painters have.
    auto darkPixels = [&](int type) {
        printlayout::LayoutElement e;
        e.type = type;
        e.id = "probe-1";
        e.w = 130;
        e.h = 90;
        const QImage image = editor->layoutRenderer().renderToImage(e, QSize(1040, 720), &w->printLayout);
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += image.pixelColor(x, y).alpha() > 200 && image.pixelColor(x, y).lightness() < 60;
        return dark;
    };
    EXPECT_GT(darkPixels(printlayout::ElementTraces), 2000) << "the seismogram of the shot";
    EXPECT_GT(darkPixels(printlayout::ElementTraveltime), 200) << "the traveltime diagram's axes";
    EXPECT_GT(darkPixels(printlayout::ElementGeometry), 200) << "the spread plot's axes and labels";
}
