// Editor window state: first page, page list, warnings, modified mark, undo
// and redo with coalescing, snapshot cap and restoring.
#include "editor_fixture.h"

#include <QAction>
#include <QListWidget>
#include <QSignalSpy>

using namespace printlayout;
using editortest::EditorTest;
using editortest::makeElement;

// Checks the editor's window state by calling its commands directly and comparing the page list,
// warnings, undo and redo depth, and the fixture's `layout`. The editor works on that layout
// through a pointer, so tests also change it themselves between calls. pushUndo() stores the state
// as it is at the call, so it normally comes before the change it protects. Pushes made with true
// may merge with the previous one, judged by the fixture's clock, which moves only when a test
// adds to `now`.
TEST_F(EditorTest, EmptyLayoutOpensWithOneA4LandscapePage)
{
    bind();
    ASSERT_EQ(layout.pages.size(), 1u);
    const QSizeF size = PageSetup::pageSizeMm(layout.pages[0].page);
    EXPECT_DOUBLE_EQ(size.width(), 297.0);
    EXPECT_DOUBLE_EQ(size.height(), 210.0);
    ASSERT_EQ(editor->pagesList()->count(), 1);
    EXPECT_EQ(editor->pagesList()->item(0)->text(), QStringLiteral("Page 1"));
    EXPECT_EQ(editor->pagesList()->currentRow(), 0);
    ASSERT_EQ(editor->warnings()->count(), 1);
    EXPECT_EQ(editor->warnings()->item(0)->text(), QStringLiteral("No warnings."));
    EXPECT_FALSE(editor->undoCommand()->isEnabled());
    EXPECT_FALSE(editor->redoCommand()->isEnabled());
    EXPECT_EQ(editor->scene()->sceneRect(), QRectF(-40, -40, 377, 290));
}

TEST_F(EditorTest, WithoutLayoutEveryCommandDoesNothing)
{
    // bind() is left out on purpose, so the editor has no layout and these commands must return
    // without a page, an undo step or a signal.
    QSignalSpy modified(editor.get(), &PrintLayoutEditor::layoutModified);
    editor->addElement(ElementText);
    editor->addPage(0);
    editor->pushUndo(false);
    editor->undo();
    editor->deleteSelected();
    editor->movePage(1);
    EXPECT_EQ(editor->currentPage(), nullptr);
    EXPECT_EQ(editor->undoDepth(), 0u);
    EXPECT_EQ(modified.count(), 0);
}

TEST_F(EditorTest, PageListLabelsAndTracesPrefix)
{
    // Unnamed pages are labelled by position, counted from 1: index 1 gives "Page 2". Kind 1 puts
    // the sign in front of the label.
    layout.pages.resize(3);
    layout.pages[0].name = "Cover";
    layout.pages[2].kind = 1;
    bind();
    ASSERT_EQ(editor->pagesList()->count(), 3);
    EXPECT_EQ(editor->pagesList()->item(0)->text(), QStringLiteral("Cover"));
    EXPECT_EQ(editor->pagesList()->item(1)->text(), QStringLiteral("Page 2"));
    EXPECT_EQ(editor->pagesList()->item(2)->text(), QStringLiteral("\u29C9 Page 3"));
}

TEST_F(EditorTest, RenamingInTheListStripsThePrefixAndIsAnUndoStep)
{
    layout.pages.resize(2);
    layout.pages[1].kind = 1;
    bind();
    // Changing the item's text stands in for typing in the list. The sign and the blanks around
    // the name belong to the label, so "Site A" alone is stored.
    editor->pagesList()->item(1)->setText(QStringLiteral("\u29C9   Site A  "));
    EXPECT_EQ(layout.pages[1].name, "Site A");
    EXPECT_TRUE(editor->isWindowModified());
    // Exactly one step: updating the label after the rename must not count as another edit.
    ASSERT_EQ(editor->undoDepth(), 1u);
    editor->undo();
    EXPECT_EQ(layout.pages[1].name, "");

    editor->pagesList()->item(0)->setText(QStringLiteral("   "));
    EXPECT_EQ(layout.pages[0].name, "") << "blanks only: stored empty";
    // Builds the labels from the layout again, so the empty name falls back to the page number.
    editor->refreshPageList();
    EXPECT_EQ(editor->pagesList()->item(0)->text(), QStringLiteral("Page 1"));
}

TEST_F(EditorTest, DragsCoalesceWithinTheWindowOnly)
{
    layout.pages.resize(1);
    layout.pages[0].elements.push_back(makeElement(ElementShape, "shape-1", 10, 10, 40, 30));
    bind();
    struct Case {
        std::int64_t gap;
        std::size_t snapshots;
    };
    for (const Case c : {Case{500, 1}, Case{900, 2}}) {
        // Binding again empties the undo history, so both cases count from zero. The item is
        // looked up afterwards because binding may replace the scene's items.
        editor->setLayout(&layout);
        auto* it = item("shape-1");
        ASSERT_NE(it, nullptr);
        emit it->dragStarted();
        // A gap of 500 ms merges the second drag into the first step; 900 ms makes it a step of
        // its own.
        now += c.gap;
        emit it->dragStarted();
        EXPECT_EQ(editor->undoDepth(), c.snapshots) << "drags " << c.gap << " ms apart";
        now += 10'000;
    }
}

TEST_F(EditorTest, CoalescedPushesExtendTheWindowFromTheirOwnTime)
{
    bind();
    // The pushes come at 0, 700, 1400, 2100 and 2800 ms. The last is far from the first but 700 ms
    // from its predecessor, and that gap is what counts.
    for (int i = 0; i < 5; ++i) {
        editor->pushUndo(true);
        now += 700;
    }
    EXPECT_EQ(editor->undoDepth(), 1u);
    editor->pushUndo(false);
    EXPECT_EQ(editor->undoDepth(), 2u) << "a plain push never coalesces";
}

TEST_F(EditorTest, SixtySnapshotsAtMost)
{
    bind();
    for (int i = 0; i < 61; ++i) {
        // The name is set before the push, so the snapshots hold "edit 0" to "edit 60". That is 61
        // of them; the cap drops the oldest, and undoing all the way ends at "edit 1".
        layout.name = "edit " + std::to_string(i);
        editor->pushUndo(false);
    }
    EXPECT_EQ(editor->undoDepth(), 60u);
    while (editor->undoDepth() > 0)
        editor->undo();
    EXPECT_EQ(layout.name, "edit 1") << "the state before the first edit is gone";
    EXPECT_FALSE(editor->undoCommand()->isEnabled());
    EXPECT_TRUE(editor->redoCommand()->isEnabled());
}

TEST_F(EditorTest, NewEditAfterUndoClearsRedo)
{
    bind();
    for (int i = 0; i < 3; ++i) {
        // Pushed before the change, so the snapshots hold "", "0" and "1" while the layout ends as
        // "2". One undo therefore gives "1".
        editor->pushUndo(false);
        layout.name = std::to_string(i);
        now += 2000;
    }
    editor->undo();
    EXPECT_EQ(layout.name, "1");
    EXPECT_TRUE(editor->redoCommand()->isEnabled());
    editor->redo();
    EXPECT_EQ(layout.name, "2");
    editor->undo();
    // The push alone discards the redo step, before the layout is changed at all.
    editor->pushUndo(false);
    EXPECT_EQ(editor->redoDepth(), 0u);
    EXPECT_FALSE(editor->redoCommand()->isEnabled());
}

TEST_F(EditorTest, UndoStartsANewCoalescingStep)
{
    bind();
    editor->pushUndo(false);
    layout.name = "a";
    now += 100;
    editor->pushUndo(false);
    layout.name = "b";
    now += 100;
    editor->undo();
    ASSERT_EQ(layout.name, "a");
    // A drag right after the undo must be its own step: otherwise the redo
    // would throw the drag away without an undo for it.
    now += 100;
    // This push comes 200 ms after the last one, close enough to merge. As the undo ended that
    // run, it is stored separately: depth 2, 1, then 2 again.
    editor->pushUndo(true);
    EXPECT_EQ(editor->undoDepth(), 2u);
    EXPECT_EQ(editor->redoDepth(), 0u);
    EXPECT_FALSE(editor->redoCommand()->isEnabled());
}

TEST_F(EditorTest, UndoToFewerPagesShowsTheLastPage)
{
    layout.pages.resize(1);
    bind();
    editor->addPage(0);
    editor->addPage(0);
    // Page numbers count from 0 here, and adding a page shows it: two additions lead to number 2.
    ASSERT_EQ(editor->currentPageNumber(), 2);
    editor->undo();
    editor->undo();
    EXPECT_EQ(layout.pages.size(), 1u);
    // The page shown no longer exists after the undo, so the number falls back to the last one
    // left.
    EXPECT_EQ(editor->currentPageNumber(), 0);
    EXPECT_EQ(editor->pagesList()->count(), 1);
}

TEST_F(EditorTest, UndoKeepsTheSelectedElementWhenItStillExists)
{
    layout.pages.resize(1);
    layout.pages[0].elements.push_back(makeElement(ElementShape, "shape-1", 10, 10, 40, 30));
    bind();
    select({"shape-1"});
    editor->nudgeSelection(1, 0);
    EXPECT_DOUBLE_EQ(find("shape-1")->x, 11.0);
    editor->undo();
    // Looked up again by id, since an undo may replace the elements and leave an earlier pointer
    // dangling.
    EXPECT_DOUBLE_EQ(find("shape-1")->x, 10.0);
    ASSERT_NE(editor->singleSelectedItem(), nullptr);
    EXPECT_EQ(editor->singleSelectedItem()->elementId(), "shape-1");

    editor->addElement(ElementText);
    ASSERT_EQ(editor->singleSelectedItem()->elementId(), "text-1");
    editor->undo();
    // The undo removed "text-1", so there is no element with the selected id to select again.
    EXPECT_EQ(editor->singleSelectedItem(), nullptr);
}

TEST_F(EditorTest, ModifiedMarkAndSignal)
{
    bind();
    QSignalSpy modified(editor.get(), &PrintLayoutEditor::layoutModified);
    EXPECT_FALSE(editor->isWindowModified());
    editor->addElement(ElementShape);
    EXPECT_TRUE(editor->isWindowModified());
    EXPECT_EQ(modified.count(), 1);
    EXPECT_FALSE(layout.modified.empty());
    // Ten characters for the date, one for the T and eight for the time.
    EXPECT_EQ(QString::fromStdString(layout.modified).size(), 19) << "yyyy-MM-ddTHH:mm:ss";
    editor->undo();
    // An undo changes the layout too and is signalled like an edit.
    EXPECT_EQ(modified.count(), 2);
    editor->setLayout(&layout);
    EXPECT_FALSE(editor->isWindowModified()) << "re-binding clears the mark";
    // Qt shows its modified mark where the title contains "[*]"; without this placeholder the mark
    // would not appear.
    EXPECT_TRUE(editor->windowTitle().endsWith(QStringLiteral("[*]")));
}

TEST_F(EditorTest, RepeatedElementsGetItemsAfterTheOwnOnes)
{
    bindOnPageWithRepeatedLogo();
    auto* repeated = item("shape-1");
    auto* own = item("text-1");
    ASSERT_NE(repeated, nullptr);
    ASSERT_NE(own, nullptr);
    // Data key 0 on the item tells a repeated element from one that belongs to the shown page.
    EXPECT_TRUE(repeated->data(0).toBool());
    EXPECT_FALSE(own->data(0).toBool());
    EXPECT_FALSE(repeated->toolTip().isEmpty());
    layout.pages[1].suppressedRepeats.push_back("shape-1");
    // The id was added to the layout directly, so the scene has to be rebuilt before the item
    // disappears.
    editor->rebuildScene();
    EXPECT_EQ(item("shape-1"), nullptr);
}
