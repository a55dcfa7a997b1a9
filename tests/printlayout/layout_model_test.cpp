// The layout document model: page sizes, repeated elements and defaults.
#include "print_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace printlayout;

namespace {

// Takes the paper code and orientation as plain ints so that a case can pass a code no paper uses,
// such as 9. The custom sides default to 297 x 210, so the A4 portrait row, which expects 210 x
// 297, also shows that they are ignored for a named paper.
PageSetup paper(int size, int orientation, double cw = 297.0, double ch = 210.0)
{
    PageSetup p;
    p.paperSize = size;
    p.orientation = orientation;
    p.customWidth = cw;
    p.customHeight = ch;
    return p;
}

} // namespace

TEST(LayoutModel, PageSizes)
{
    // Comparisons with NaN are false, so a simple minimum or maximum test can let it through; the
    // row that uses it expects the lower limit of 10 mm instead.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        PageSetup setup;
        double w, h;
    } cases[] = {
        {PageSetup{}, 297.0, 210.0},                       // default: A4 landscape
        {paper(PaperA4, 0), 210.0, 297.0},
        {paper(PaperA3, 1), 420.0, 297.0},
        {paper(PaperA2, 0), 420.0, 594.0},
        {paper(PaperA1, 1), 841.0, 594.0},
        {paper(PaperA0, 0), 841.0, 1189.0},
        {paper(PaperLetter, 1), 279.4, 215.9},
        {paper(PaperCustom, 0, 500, 200), 500.0, 200.0},   // custom ignores orientation
        {paper(PaperCustom, 1, 500, 200), 500.0, 200.0},
        {paper(PaperCustom, 1, 5, 5), 10.0, 10.0},         // raised to 10 mm
        {paper(9, 0), 210.0, 297.0},                       // unknown code: A4
        {paper(9, 1), 297.0, 210.0},
        {paper(PaperCustom, 0, nan, 1e300), 10.0, maxPaperSideMm}, // never NaN or huge
        {paper(PaperCustom, 0, -std::numeric_limits<double>::infinity(), 300), 10.0, 300.0},
    };
    for (const Case& c : cases) {
        // Orientation 1 puts the long side across for named papers: A3 gives 420 x 297, while A2
        // with orientation 0 gives 420 x 594.
        const QSizeF s = PageSetup::pageSizeMm(c.setup);
        EXPECT_DOUBLE_EQ(s.width(), c.w) << "paper " << c.setup.paperSize << " orientation " << c.setup.orientation;
        EXPECT_DOUBLE_EQ(s.height(), c.h) << "paper " << c.setup.paperSize << " orientation " << c.setup.orientation;
    }
}

TEST(LayoutModel, RepeatedElementsFollowPagesAndSuppression)
{
    PrintLayout layout;
    // Page 0 owns one repeated and one plain element, page 1 owns a repeated one, and page 2 stays
    // empty, so it shows what a page receives from the others.
    layout.pages.resize(3);
    LayoutElement logo;
    logo.id = "img-1";
    logo.repeatOnAllPages = true;
    logo.visible = false; // hidden elements are still listed; drawing applies visibility
    LayoutElement plain;
    plain.id = "text-1";
    LayoutElement footer;
    footer.id = "text-2";
    footer.repeatOnAllPages = true;
    // The elements are copied into the pages here, so later changes to the local variables would
    // not reach the layout.
    layout.pages[0].elements = {logo, plain};
    layout.pages[1].elements = {footer};

    // The page must be passed by reference: a page is recognised by identity, and a copy made for
    // the call would be given its own repeated elements as well.
    auto ids = [&](const LayoutPage& page) {
        std::vector<std::string> out;
        for (const LayoutElement* e : PrintLayout::repeatedElementsFor(std::as_const(layout), page))
            out.push_back(e->id);
        return out;
    };
    EXPECT_EQ(ids(layout.pages[0]), std::vector<std::string>{"text-2"});
    EXPECT_EQ(ids(layout.pages[1]), std::vector<std::string>{"img-1"});
    // The order follows the owning pages: img-1 from page 0, then text-2 from page 1.
    EXPECT_EQ(ids(layout.pages[2]), (std::vector<std::string>{"img-1", "text-2"}));

    // Suppression goes by element id and belongs to one page, so page 1 must still list img-1
    // afterwards.
    layout.pages[2].suppressedRepeats = {"img-1"};
    EXPECT_EQ(ids(layout.pages[2]), std::vector<std::string>{"text-2"});
    EXPECT_EQ(ids(layout.pages[1]), std::vector<std::string>{"img-1"});

    // A page equal to another is still a different page.
    const LayoutPage copyOfFirst = layout.pages[0];
    EXPECT_EQ(ids(copyOfFirst), (std::vector<std::string>{"img-1", "text-2"}));

    // The references are the elements themselves.
    auto shared = PrintLayout::repeatedElementsFor(layout, layout.pages[1]);
    ASSERT_EQ(shared.size(), 1u);
    // A non-const layout yields writable pointers into the element vectors of its pages, so
    // resizing those vectors would leave the pointers dangling.
    shared[0]->x = 42.0;
    EXPECT_EQ(layout.pages[0].elements[0].x, 42.0);
}

TEST(LayoutModel, EnsurePageAndDefaults)
{
    PrintLayout layout;
    EXPECT_TRUE(layout.pages.empty());
    PrintLayout::ensurePage(layout);
    ASSERT_EQ(layout.pages.size(), 1u);
    const LayoutPage& page = layout.pages[0];
    EXPECT_EQ(page.page.paperSize, PaperA4);
    EXPECT_EQ(page.page.orientation, 1);
    EXPECT_EQ(page.page.marginLeft, 10.0);
    EXPECT_EQ(page.page.marginBottom, 10.0);
    EXPECT_TRUE(page.elements.empty());
    EXPECT_EQ(page.shotFrom, 1);
    EXPECT_EQ(page.shotTo, 9999);
    // The name marks the first page, so a second call that replaced it would be noticed even
    // though the count stayed at one.
    layout.pages[0].name = "kept";
    PrintLayout::ensurePage(layout);
    ASSERT_EQ(layout.pages.size(), 1u);
    EXPECT_EQ(layout.pages[0].name, "kept");

    const LayoutElement e;
    EXPECT_EQ(e.type, ElementText);
    EXPECT_EQ(e.x, 10.0);
    EXPECT_EQ(e.y, 10.0);
    EXPECT_EQ(e.w, 80.0);
    EXPECT_EQ(e.h, 60.0);
    EXPECT_EQ(e.text.fontFamily, "Sans Serif");
    EXPECT_EQ(e.text.fontSize, 12.0);
    EXPECT_EQ(e.text.color, (RgbaColor{0, 0, 0, 255}));
    EXPECT_TRUE(e.visible);
    EXPECT_FALSE(e.repeatOnAllPages);
    EXPECT_FALSE(e.style.borderOn);
    EXPECT_FALSE(e.style.backgroundOn);
}

TEST(LayoutModel, CopiesAreDeep)
{
    PrintLayout a;
    PrintLayout::ensurePage(a);
    // The edit below goes to the second element, three vectors deep: pages, elements, then title
    // block fields.
    a.pages[0].elements.resize(2);
    a.pages[0].elements[1].titleBlockFields = {{"Client", "${author}"}};
    PrintLayout b = a;
    b.pages[0].elements[1].titleBlockFields[0].label = "Other";
    EXPECT_EQ(a.pages[0].elements[1].titleBlockFields[0].label, "Client");
    // The label is the sole difference between the two layouts, so the comparison has to reach the
    // nested fields to tell them apart.
    EXPECT_NE(a, b);
}

TEST(LayoutModel, TypeNamesAndPrefixes)
{
    EXPECT_EQ(elementTypeName(ElementTomoProfile), "Tomographic profile");
    EXPECT_EQ(elementTypeName(ElementRefractionLayers), "Refraction layer assignment");
    EXPECT_EQ(elementTypeName(42), "Element");
    EXPECT_EQ(elementTypeName(-1), "Element");
    EXPECT_STREQ(elementIdPrefix(ElementTitleBlock), "cart");
    EXPECT_STREQ(elementIdPrefix(ElementTraveltime), "dromo");
    // A legend is a known type, yet it shares its prefix with unknown codes such as 99, so a
    // prefix alone does not identify the type.
    EXPECT_STREQ(elementIdPrefix(ElementLegend), "elem");
    EXPECT_STREQ(elementIdPrefix(99), "elem");
}
