// Element and page commands of the editor.
#include "editor_fixture.h"

#include "scripted_prompt_service.h"

#include <QListWidget>
#include <QStatusBar>

using namespace printlayout;
using editortest::EditorTest;
using editortest::makeElement;

namespace {

// A section "tomo-1" and its colour bar "cbar-1".
void addSectionWithBar(std::vector<LayoutElement>& elements)
{
    // The section goes in before its bar, and tests that read the elements by index rely on that
    // order.
    elements.push_back(makeElement(ElementTomoProfile, "tomo-1", 10, 10, 100, 60));
    auto bar = makeElement(ElementColorBar, "cbar-1", 120, 10, 20, 60);
    // The link is set before the push, because the vector stores its own copy of the bar.
    bar.binding.linkElementId = "tomo-1";
    elements.push_back(bar);
}

} // namespace

TEST_F(EditorTest, ProfileInsertBringsTitleAndColourBarInOneStep)
{
    bind();
    // Copied after bind(), so the undo at the end is compared with the state the editor started
    // from.
    const PrintLayout before = layout;
    editor->addElement(ElementTomoProfile);
    const auto& elements = layout.pages[0].elements;
    ASSERT_EQ(elements.size(), 3u);
    struct Expect {
        const char* id;
        int type;
        double x, y, w, h;
    };
    // The title takes 15 to 25 in y and the section starts 2 below it, at 27. The bar starts 4 to
    // the right of the section (15 + 160 + 4 = 179) and shares its top and height. The section is
    // stored first although the title stands above it.
    const Expect expected[] = {{"tomo-1", ElementTomoProfile, 15, 27, 160, 100},
                               {"text-1", ElementText, 15, 15, 160, 10},
                               {"cbar-1", ElementColorBar, 179, 27, 26, 100}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(elements[i].id, expected[i].id);
        EXPECT_EQ(elements[i].type, expected[i].type);
        EXPECT_DOUBLE_EQ(elements[i].x, expected[i].x) << expected[i].id;
        EXPECT_DOUBLE_EQ(elements[i].y, expected[i].y) << expected[i].id;
        EXPECT_DOUBLE_EQ(elements[i].w, expected[i].w) << expected[i].id;
        EXPECT_DOUBLE_EQ(elements[i].h, expected[i].h) << expected[i].id;
    }
    EXPECT_EQ(elements[0].binding.showType, 5);
    EXPECT_EQ(elements[2].binding.linkElementId, "tomo-1");
    EXPECT_EQ(elements[1].text.align, 1);
    // Three elements were added, but only the section ends up selected, ready for the user's next
    // command.
    ASSERT_NE(editor->singleSelectedItem(), nullptr);
    EXPECT_EQ(editor->singleSelectedItem()->elementId(), "tomo-1");
    EXPECT_EQ(editor->undoDepth(), 1u);
    editor->undo();
    // Read through layout again rather than through the reference above, since an undo may replace
    // the page's contents.
    EXPECT_TRUE(layout.pages[0].elements.empty());
    EXPECT_EQ(layout.pages, before.pages);
}

TEST_F(EditorTest, NewElementIdsFollowThePrefixTable)
{
    layout.pages.resize(2);
    layout.pages[1].elements.push_back(makeElement(ElementShape, "elem-2", 0, 0, 10, 10));
    layout.pages[1].elements.push_back(makeElement(ElementTomoProfile, "tomo-3", 0, 0, 10, 10));
    // The trailing letter keeps this id out of the count: the next section is tomo-4, after
    // tomo-3, and not tomo-8. The elements stand on page 2, so ids are counted over the whole
    // layout.
    layout.pages[1].elements.push_back(makeElement(ElementTomoProfile, "tomo-7a", 0, 0, 10, 10));
    bind();
    struct Case {
        int type;
        const char* id;
    };
    // The legend and the unknown type 42 share the prefix elem and therefore the same next number.
    const Case cases[] = {{ElementTomoProfile, "tomo-4"}, {ElementTraveltime, "dromo-1"},
                          {ElementTraces, "traces-1"},    {ElementColorBar, "cbar-1"},
                          {ElementTitleBlock, "cart-1"},  {ElementText, "text-1"},
                          {ElementImage, "img-1"},        {ElementShape, "shape-1"},
                          {ElementLegend, "elem-3"},      {ElementGeometry, "geom-1"},
                          {ElementRefractionProfile, "refprof-1"}, {ElementRefractionLayers, "rtt-1"},
                          {42, "elem-3"}};
    // Asking for an id reserves nothing: two types in the table both receive elem-3 because no
    // element is added in between.
    for (const Case& c : cases)
        EXPECT_EQ(editor->newElementId(c.type), c.id) << c.type;
}

// Ids a page's hidden repeats or a link still name are not given again once
// their element is deleted: a new element would inherit the old one's place.
TEST_F(EditorTest, DeletedIdsStillNamedAreNotGivenAgain)
{
    // Page 2 hides the repeated logo, which is then deleted altogether; the
    // new logo, repeated too, shows on page 2.
    bindOnPageWithRepeatedLogo();
    // On page 2 the logo is only a repeat of page 1's element, so this delete records its id in
    // the hidden list and leaves the element alone.
    select({"shape-1"});
    editor->deleteSelected();
    ASSERT_EQ(layout.pages[1].suppressedRepeats, std::vector<std::string>{"shape-1"});
    // On its own page the same command removes the element itself, while page 2 goes on naming
    // shape-1 as hidden.
    editor->setCurrentPage(0);
    select({"shape-1"});
    editor->deleteSelected();
    ASSERT_TRUE(layout.pages[0].elements.empty());
    editor->addElement(ElementShape);
    ASSERT_EQ(layout.pages[0].elements.size(), 1u);
    // With shape-1 given again, the new logo would be hidden on page 2 from the start.
    EXPECT_EQ(layout.pages[0].elements[0].id, "shape-2");
    layout.pages[0].elements[0].repeatOnAllPages = true;
    // The count of one shows that the hidden shape-1 does not hold back shape-2.
    EXPECT_EQ(PrintLayout::repeatedElementsFor(layout, layout.pages[1]).size(), 1u);

    // The section of a colour bar is deleted; the next section is another one.
    editor->addElement(ElementTomoProfile);
    ASSERT_NE(find("tomo-1"), nullptr);
    ASSERT_EQ(find("cbar-1")->binding.linkElementId, "tomo-1");
    // Only the section is deleted. Its bar stays and still names tomo-1, which is what blocks that
    // id.
    select({"tomo-1"});
    editor->deleteSelected();
    ASSERT_EQ(find("tomo-1"), nullptr);
    editor->addElement(ElementTomoProfile);
    // Had the id been reused, the bar left over from the first section would now describe the new
    // one.
    EXPECT_EQ(find("tomo-1"), nullptr);
    EXPECT_NE(find("tomo-2"), nullptr);
    EXPECT_EQ(find("cbar-2")->binding.linkElementId, "tomo-2");
    EXPECT_EQ(editor->newElementId(ElementTomoProfile), "tomo-3");
}

TEST_F(EditorTest, InsertedElementsCascadeAndTakeTheirDefaults)
{
    bind();
    // Each insert is shifted by 5 from a start at 15. The second lies at 20, the sixth at 40, and
    // the seventh is back at 15.
    for (int i = 0; i < 7; ++i)
        editor->addElement(ElementShape);
    const auto& elements = layout.pages[0].elements;
    EXPECT_DOUBLE_EQ(elements[1].x, 20);
    EXPECT_DOUBLE_EQ(elements[5].y, 40);
    EXPECT_DOUBLE_EQ(elements[6].x, 15) << "the seventh starts again";
    EXPECT_DOUBLE_EQ(elements[6].w, 60);
    EXPECT_DOUBLE_EQ(elements[6].h, 40);

    editor->addElement(ElementTitleBlock);
    // This reference points into the element vector and is not used after the next addElement(),
    // which may move the storage.
    const LayoutElement& block = layout.pages[0].elements.back();
    ASSERT_EQ(block.titleBlockFields.size(), 5u);
    EXPECT_EQ(block.titleBlockFields[4].label, "RMSE");
    // The template is stored with its placeholder, not with a value filled in.
    EXPECT_EQ(block.titleBlockFields[4].valueTemplate, "${profile.rmse}");
    EXPECT_TRUE(block.style.borderOn);
    editor->addElement(ElementColorBar);
    EXPECT_EQ(layout.pages[0].elements.back().text.content, "Velocity [${units}/s]");
    EXPECT_EQ(layout.pages[0].elements.back().binding.numLabels, 6);
}

TEST_F(EditorTest, DistributeEqualisesTheGaps)
{
    layout.pages.resize(1);
    auto& el = layout.pages[0].elements;
    // The three are stored out of order on purpose: the gaps follow the positions on the page, not
    // the order of storage or selection.
    el.push_back(makeElement(ElementShape, "shape-1", 200, 10, 10, 10));
    el.push_back(makeElement(ElementShape, "shape-2", 0, 10, 20, 10));
    el.push_back(makeElement(ElementShape, "shape-3", 50, 10, 30, 10));
    bind();
    select({"shape-1", "shape-2", "shape-3"});
    // The elements span 0 to 210 and their widths add up to 60, so each of the two gaps is (210 -
    // 60) / 2 = 75. shape-3 lands at 0 + 20 + 75 = 95, and the two outer elements stay where they
    // are.
    editor->distributeSelection(true);
    EXPECT_DOUBLE_EQ(find("shape-2")->x, 0);
    EXPECT_DOUBLE_EQ(find("shape-3")->x, 95);
    EXPECT_DOUBLE_EQ(find("shape-1")->x, 200);
    EXPECT_DOUBLE_EQ(item("shape-3")->pos().x(), 95) << "the item follows";

    select({"shape-1", "shape-2"});
    // Two elements have no inner one to move. The depth is kept to show that the refusal adds no
    // undo step.
    const std::size_t depth = editor->undoDepth();
    editor->distributeSelection(false);
    EXPECT_EQ(editor->statusBar()->currentMessage(), QStringLiteral("Select at least three elements to distribute."));
    EXPECT_EQ(editor->undoDepth(), depth);
}

TEST_F(EditorTest, AlignToMarginsOrToTheSelection)
{
    layout.pages.resize(1);
    auto& el = layout.pages[0].elements;
    el.push_back(makeElement(ElementShape, "shape-1", 40, 30, 50, 20));
    el.push_back(makeElement(ElementShape, "shape-2", 100, 60, 30, 40));
    bind();
    select({"shape-1"});
    editor->alignSelection(0);
    EXPECT_DOUBLE_EQ(find("shape-1")->x, 10) << "single element: left margin";
    // The element is 20 high, so its top lies at 200 - 20 = 180.
    editor->alignSelection(5);
    EXPECT_DOUBLE_EQ(find("shape-1")->y, 180) << "bottom margin at 200";

    select({"shape-1", "shape-2"});
    // With two selected the margins no longer count. The right edges meet at the rightmost one,
    // shape-2's 100 + 30 = 130, which moves shape-1 to x = 80.
    editor->alignSelection(2);
    EXPECT_DOUBLE_EQ(find("shape-1")->x + 50, 130);
    EXPECT_DOUBLE_EQ(find("shape-2")->x + 30, 130);
    // The first flag matches widths and the second heights, so shape-2 takes the width 50 and
    // keeps its own height 40.
    editor->matchSize(true, false);
    EXPECT_DOUBLE_EQ(find("shape-2")->w, 50);
    EXPECT_DOUBLE_EQ(find("shape-2")->h, 40);
}

TEST_F(EditorTest, ZOrderNeedsExactlyOneItem)
{
    layout.pages.resize(1);
    layout.pages[0].elements.push_back(makeElement(ElementShape, "shape-1", 0, 0, 10, 10));
    layout.pages[0].elements.push_back(makeElement(ElementShape, "shape-2", 0, 0, 10, 10));
    bind();
    select({"shape-1", "shape-2"});
    // With two items selected the command does nothing and leaves no undo step.
    editor->bringForward();
    EXPECT_EQ(find("shape-1")->z, 0);
    EXPECT_EQ(editor->undoDepth(), 0u);
    select({"shape-2"});
    editor->sendBackward();
    // The order value may go below zero; it is not held at the bottom of the range. The item in
    // the scene has to take the same value.
    EXPECT_EQ(find("shape-2")->z, -1);
    EXPECT_DOUBLE_EQ(item("shape-2")->zValue(), -1);
}

TEST_F(EditorTest, DeletingARepeatedElementHidesItOnThisPageOnce)
{
    bindOnPageWithRepeatedLogo();
    // The selection mixes the logo repeated from page 1 with a text that belongs to page 2. One
    // command has to treat them differently, hiding the first and removing the second, in a single
    // undo step.
    select({"shape-1", "text-1"});
    editor->deleteSelected();
    EXPECT_TRUE(layout.pages[1].elements.empty());
    EXPECT_EQ(layout.pages[1].suppressedRepeats, std::vector<std::string>{"shape-1"});
    EXPECT_EQ(layout.pages[0].elements.size(), 1u) << "it stays on its own page";
    EXPECT_EQ(editor->undoDepth(), 1u);

    ASSERT_EQ(item("shape-1"), nullptr);
    // A second delete of the repeated element (from an item shown before the
    // first took effect) lists it only once.
    auto* stale = new LayoutElementItem("shape-1", &layout, &editor->layoutRenderer());
    // Marks the hand-made item as a repeat, as the editor's own items for repeated elements are
    // told apart from the page's elements.
    stale->setData(0, true);
    // The scene takes ownership of the item, so the test must not delete it.
    editor->scene()->addItem(stale);
    // Anything selected earlier is dropped first, so the delete acts on the stale item alone.
    editor->scene()->clearSelection();
    stale->setSelected(true);
    editor->deleteSelected();
    EXPECT_EQ(layout.pages[1].suppressedRepeats, std::vector<std::string>{"shape-1"});
    // The undos go back over both deletes. Afterwards page 2 has its text again and hides nothing.
    editor->undo();
    editor->undo();
    EXPECT_EQ(layout.pages[1].elements.size(), 1u);
    EXPECT_TRUE(layout.pages[1].suppressedRepeats.empty());
}

TEST_F(EditorTest, DuplicatesGetConsecutiveIdsAndAreSelected)
{
    layout.pages.resize(1);
    auto e1 = makeElement(ElementText, "text-1", 10, 10, 20, 10);
    // Set on the original to show that the copy drops it; a repeating copy would appear on every
    // page.
    e1.repeatOnAllPages = true;
    layout.pages[0].elements.push_back(e1);
    layout.pages[0].elements.push_back(makeElement(ElementText, "text-2", 40, 10, 20, 10));
    bind();
    select({"text-1", "text-2"});
    editor->duplicateSelected();
    ASSERT_EQ(layout.pages[0].elements.size(), 4u);
    EXPECT_EQ(layout.pages[0].elements[2].id, "text-3");
    EXPECT_EQ(layout.pages[0].elements[3].id, "text-4");
    EXPECT_FALSE(layout.pages[0].elements[2].repeatOnAllPages);
    // Each copy is shifted by 5, to 15 and 45. The sum holds whichever copy comes first.
    EXPECT_DOUBLE_EQ(layout.pages[0].elements[2].x + layout.pages[0].elements[3].x, 15 + 45);
    const auto selected = editor->selectedElements();
    ASSERT_EQ(selected.size(), 2u);
}

// A colour bar duplicated with its section describes the copied section; one
// duplicated alone keeps describing the original.
TEST_F(EditorTest, DuplicatedBarsFollowTheirDuplicatedSection)
{
    layout.pages.resize(1);
    auto& el = layout.pages[0].elements;
    addSectionWithBar(el);
    bind();
    struct Case {
        bool withSection;
        const char* linkedTo;
    };
    // When the section is copied too, the new bar must point at tomo-2; alone, it must still point
    // at tomo-1.
    const Case cases[] = {{true, "tomo-2"}, {false, "tomo-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withSection ? "with its section" : "alone");
        if (c.withSection)
            select({"tomo-1", "cbar-1"});
        else
            select({"cbar-1"});
        editor->duplicateSelected();
        ASSERT_NE(find("cbar-2"), nullptr);
        EXPECT_EQ(find("cbar-2")->binding.linkElementId, c.linkedTo);
        EXPECT_EQ(find("cbar-1")->binding.linkElementId, "tomo-1");
        // Both cases need the same start. Without the undo, cbar-2 and tomo-2 would still exist
        // and the second case would read the wrong bar.
        editor->undo();
        ASSERT_EQ(layout.pages[0].elements.size(), 2u);
    }
}

TEST_F(EditorTest, NudgesCoalesceIntoOneStep)
{
    layout.pages.resize(1);
    layout.pages[0].elements.push_back(makeElement(ElementShape, "shape-1", 10, 10, 10, 10));
    bind();
    editor->nudgeSelection(1, 0);
    EXPECT_EQ(editor->undoDepth(), 0u) << "nothing selected";
    select({"shape-1"});
    for (int i = 0; i < 4; ++i) {
        editor->nudgeSelection(5, -1);
        // The test moves the clock itself, 300 between nudges, so the merging does not depend on
        // how fast the test runs.
        now += 300;
    }
    // Four nudges of (5, -1) from (10, 10) add up to (30, 6). Merging the undo steps must not lose
    // any of the movement.
    EXPECT_DOUBLE_EQ(find("shape-1")->x, 30);
    EXPECT_DOUBLE_EQ(find("shape-1")->y, 6);
    EXPECT_EQ(editor->undoDepth(), 1u);
}

TEST_F(EditorTest, NewPageNamesCountTheirOwnKind)
{
    layout.pages.resize(3);
    layout.pages[0].name = "Page 1";
    layout.pages[1].name = "Page 7";
    layout.pages[2].name = "Cover";
    bind();
    // The next number follows the highest one in use, 7, and not the number of pages, 3. A name
    // without a number, such as Cover, is passed over, and traces pages start their own count at
    // 1.
    EXPECT_EQ(editor->newPageName(0), "Page 8");
    EXPECT_EQ(editor->newPageName(1), "Traces page 1");
}

TEST_F(EditorTest, AddPageCopiesTheSetupAndBuildsATracesPage)
{
    layout.pages.resize(1);
    // Paper, orientation and margins are all set explicitly, so the comparison below covers a
    // setup chosen here rather than left to the defaults.
    layout.pages[0].page.paperSize = PaperLetter;
    layout.pages[0].page.orientation = 0;
    layout.pages[0].page.marginLeft = layout.pages[0].page.marginTop = 15;
    layout.pages[0].page.marginRight = layout.pages[0].page.marginBottom = 15;
    bind();
    editor->addPage(0);
    ASSERT_EQ(layout.pages.size(), 2u);
    EXPECT_EQ(layout.pages[1].page, layout.pages[0].page);
    // The new page becomes the current one, and the list beside it must show the same row.
    EXPECT_EQ(editor->currentPageNumber(), 1);
    EXPECT_EQ(editor->pagesList()->currentRow(), 1);

    // The layout is replaced as a whole, so the editor is bound again before the next command.
    layout = PrintLayout();
    bind();
    editor->addPage(1);
    // This reference must not be used once another page is added, because the page vector may
    // move. The later checks call back() again for that reason.
    const LayoutPage& traces = layout.pages.back();
    EXPECT_EQ(traces.kind, 1);
    EXPECT_EQ(traces.name, "Traces page 1");
    ASSERT_EQ(traces.elements.size(), 2u);
    EXPECT_EQ(traces.elements[0].type, ElementText);
    EXPECT_EQ(traces.elements[1].type, ElementTraces);
    EXPECT_EQ(traces.elements[1].binding.selectMode, 3);
    EXPECT_EQ(QRectF(traces.elements[0].x, traces.elements[0].y, traces.elements[0].w, traces.elements[0].h),
              QRectF(15, 13, 267, 10));
    // The title ends at 23 and the traces begin at 25, with the same left edge and width, so the
    // two line up without touching.
    EXPECT_EQ(QRectF(traces.elements[1].x, traces.elements[1].y, traces.elements[1].w, traces.elements[1].h),
              QRectF(15, 25, 267, 165));

    // These margins leave hardly any room between them. The traces element then keeps a least size
    // of 60 by 50 instead of shrinking to nothing or below.
    layout.pages[0].page.marginTop = layout.pages[0].page.marginBottom = 95;
    layout.pages[0].page.marginLeft = layout.pages[0].page.marginRight = 140;
    // A new page takes its setup from the current page, so the page with the wide margins has to
    // be current first.
    editor->setCurrentPage(0);
    editor->addPage(1);
    EXPECT_DOUBLE_EQ(layout.pages.back().elements[1].w, 60);
    EXPECT_DOUBLE_EQ(layout.pages.back().elements[1].h, 50);
}

TEST_F(EditorTest, DuplicatePageRenewsIdsAndRelinksTheColourBar)
{
    layout.pages.resize(1);
    auto& el = layout.pages[0].elements;
    addSectionWithBar(el);
    el.push_back(makeElement(ElementText, "text-1", 10, 80, 50, 10));
    el.push_back(makeElement(ElementText, "text-2", 10, 95, 50, 10));
    // This bar links to an id that is not on the page. There is no copied section to follow, so
    // its copy must keep the link unchanged.
    auto outside = makeElement(ElementColorBar, "cbar-9", 0, 0, 5, 5);
    outside.binding.linkElementId = "tomo-elsewhere";
    el.push_back(outside);
    bind();
    editor->duplicatePage();
    ASSERT_EQ(layout.pages.size(), 2u);
    const auto& copy = layout.pages[1].elements;
    EXPECT_EQ(layout.pages[1].name, "Page 1");
    EXPECT_EQ(copy[0].id, "tomo-2");
    // The highest bar number on the page is 9, from the unrelated bar, so the copy of cbar-1
    // becomes cbar-10. Each new id also counts for the next copy: the two texts become text-3 and
    // text-4, not text-3 twice.
    EXPECT_EQ(copy[1].id, "cbar-10");
    EXPECT_EQ(copy[1].binding.linkElementId, "tomo-2");
    EXPECT_EQ(copy[2].id, "text-3");
    EXPECT_EQ(copy[3].id, "text-4");
    EXPECT_EQ(copy[4].binding.linkElementId, "tomo-elsewhere");
    // Relinking touches the copies only; the original bar still describes the original section.
    EXPECT_EQ(layout.pages[0].elements[1].binding.linkElementId, "tomo-1");
    EXPECT_EQ(editor->currentPageNumber(), 1);
    editor->undo();
    EXPECT_EQ(layout.pages.size(), 1u);
}

TEST_F(EditorTest, MoveAndDeletePages)
{
    layout.pages.resize(3);
    layout.pages[0].name = "A";
    layout.pages[1].name = "B";
    layout.pages[2].name = "C";
    bind();
    editor->movePage(-1);
    EXPECT_EQ(editor->undoDepth(), 0u) << "first page cannot move up";
    // The current page follows the page that was moved, A from first to second place, and not the
    // position it left.
    editor->movePage(1);
    EXPECT_EQ(layout.pages[0].name, "B");
    EXPECT_EQ(layout.pages[1].name, "A");
    EXPECT_EQ(editor->currentPageNumber(), 1);

    ScriptedPromptService prompts;
    // Declared after prompts and therefore destroyed before it, so the scope never refers to a
    // service that is gone.
    ScopedPromptService scope(&prompts);
    // An answer is queued before the command that asks for it. With No, neither the pages nor the
    // undo history may change.
    prompts.answerButton(PromptService::No);
    const std::size_t depth = editor->undoDepth();
    editor->deletePage();
    EXPECT_EQ(layout.pages.size(), 3u);
    EXPECT_EQ(editor->undoDepth(), depth);

    // The last page is deleted here, so the current index 2 would point past the end and has to
    // move back to 1.
    editor->setCurrentPage(2);
    prompts.answerButton(PromptService::Yes);
    editor->deletePage();
    ASSERT_EQ(layout.pages.size(), 2u);
    EXPECT_EQ(editor->currentPageNumber(), 1) << "the new last page";
    // One answer serves the two calls below. The first deletes a page; the second finds a single
    // page left and only sets the status message.
    prompts.answerButton(PromptService::Yes);
    editor->deletePage();
    editor->deletePage();
    EXPECT_EQ(layout.pages.size(), 1u);
    EXPECT_EQ(editor->statusBar()->currentMessage(), QStringLiteral("A layout must keep at least one page."));
}
