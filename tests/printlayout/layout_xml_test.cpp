// XML form of the print layout: round trips, the older single-page form and the
// tolerant reading of damaged or hand-edited files.
#include "print_layout.h"

#include "xml_archive.h"
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>

using namespace printlayout;

namespace {

// Writes the layout the way a stored file is written and returns the text, so tests can search it
// or hand it to fromXml.
std::string toXml(const PrintLayout& layout)
{
    std::ostringstream out;
    {
        // The inner scope is needed because cereal's XML output archive sends its document to the
        // stream only when it is destroyed. Reading out.str() before that point would give
        // incomplete text.
        cereal::XMLOutputArchive archive(out, xmlio::archiveOptions());
        xmlio::Out writer(archive);
        PrintLayout::save(layout, writer);
    }
    return out.str();
}

// Loads into its own copy of the target, so the caller's layout stays unchanged and a test can see
// which old values survive. A text that cannot be parsed throws from the InputFile constructor,
// before anything is loaded.
PrintLayout fromXml(const std::string& xml, PrintLayout target = {}, QStringList* warnings = nullptr)
{
    xmlio::InputFile file(xml);
    PrintLayout::load(target, file.reader(), warnings);
    return target;
}

// Puts hand-written keys under the cereal root element, without which InputFile refuses the text.
std::string document(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal>\n" + body + "\n</cereal>\n";
}

RgbaColor rgba(int r, int g, int b, int a) { return RgbaColor{r, g, b, a}; }

// Every field away from its default, with texts that need escaping or keep blanks.
LayoutElement maximalElement(int n)
{
    // Only the id depends on n, so two of these elements that changed places are told apart by
    // "cart-1" and "cart-2" alone.
    LayoutElement e;
    e.type = ElementTitleBlock;
    e.id = "cart-" + std::to_string(n);
    // 215.9 and 0.1 have no exact binary form, so they come back bit for bit only if enough digits
    // are written. 1e-300 below does the same for a large negative exponent.
    e.x = 215.9;
    e.y = 0.1;
    e.w = -3.25; // negative sizes are loaded as they are
    e.h = 1e-300;
    e.rotation = -45.5;
    e.z = -7;
    e.visible = false;
    e.repeatOnAllPages = true;
    // The braced values here and below are matched by position. Reordering members of these
    // structs means reordering the values too, and neighbours of the same type would swap without
    // a compile error.
    e.style = {true, rgba(1, 2, 3, 4), 2.5, true, rgba(5, 6, 7, 8), 0.3};
    e.binding.showType = 25;
    e.binding.paletteName = "Rainbow <&> \"special\"";
    e.binding.showRays = true;
    e.binding.showContours = true;
    e.binding.showGeophones = false;
    e.binding.showAxes = false;
    e.binding.axisFontScale = 1.75;
    e.binding.selectMode = 3;
    e.binding.datasetIndex = 4;
    e.binding.barOrientation = 1;
    e.binding.colorbarInheritRange = false;
    // Both colour bar limits carry 17 significant digits, the number that identifies a double
    // uniquely. Writing fewer digits would show up as a changed value.
    e.binding.colorbarMin = -1234.5678901234567;
    e.binding.colorbarMax = 98765.432109876543;
    e.binding.linkElementId = "tomo-1";
    e.binding.equidistantLabels = true;
    e.binding.numLabels = 11;
    e.text = {" leading and trailing blanks \n", "DejaVu Serif", 9.5, true, true, rgba(10, 20, 30, 40), 2, false};
    // The middle pair is empty on both sides and must still be kept as an entry. The last pair
    // checks text outside ASCII.
    e.titleBlockFields = {{"Client", "${author}"}, {"", ""}, {"Città", "Località è ü"}};
    e.image = {"iVBORw0KGgo=", "JPG", false};
    e.shape = {2, true, rgba(11, 12, 13, 14), rgba(15, 16, 17, 18), 0.25};
    e.legend = {false, false, true, false, true, 3, 1.5, 0.75, 2};
    e.geometry = {1, false, false, false, 4, true};
    e.refractionProfile = {false, false, false};
    return e;
}

PrintLayout maximalLayout()
{
    PrintLayout layout;
    // Differs from the default of 1, so the test notices if the number is dropped or replaced on
    // the way.
    layout.formatVersion = 7;
    layout.name = "Quarry report";
    layout.author = "A. Rossi";
    layout.created = "2026-01-02T03:04:05";
    layout.modified = "2026-06-07T08:09:10";
    LayoutPage first;
    first.name = "Cover";
    first.kind = 0;
    first.page = {PaperCustom, 0, 3, 500.5, 199.25, 1.5, 2.5, 3.5, 4.5, rgba(250, 240, 230, 128)};
    // The default element stands between two full ones, so a value carried over from one element
    // to the next while reading would show.
    first.elements = {maximalElement(1), LayoutElement{}, maximalElement(2)};
    first.shotRangeOn = true;
    first.shotFrom = 3;
    first.shotTo = 12;
    first.suppressedRepeats = {"img-1", " spaced "};
    LayoutPage traces;
    traces.kind = 1;
    traces.page.paperSize = PaperLetter;
    traces.elements = {maximalElement(3)};
    layout.pages = {first, traces, LayoutPage{}};
    return layout;
}

// Compares field by field so that a failure names the value that differs, then compares the whole
// layouts. A new field needs a line here only for a clearer message, provided the layout's
// operator== covers it.
void expectSameLayout(const PrintLayout& expected, const PrintLayout& actual)
{
    EXPECT_EQ(actual.formatVersion, expected.formatVersion);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.author, expected.author);
    EXPECT_EQ(actual.created, expected.created);
    EXPECT_EQ(actual.modified, expected.modified);
    // The sizes are asserted because the loops index both layouts by the expected counts. A failed
    // assertion leaves this helper only; the calling test goes on.
    ASSERT_EQ(actual.pages.size(), expected.pages.size());
    for (size_t p = 0; p < expected.pages.size(); ++p) {
        const LayoutPage& a = actual.pages[p];
        const LayoutPage& e = expected.pages[p];
        EXPECT_EQ(a.name, e.name) << "page " << p;
        EXPECT_EQ(a.kind, e.kind) << "page " << p;
        EXPECT_TRUE(a.page == e.page) << "page setup of page " << p;
        EXPECT_EQ(a.shotRangeOn, e.shotRangeOn);
        EXPECT_EQ(a.shotFrom, e.shotFrom);
        EXPECT_EQ(a.shotTo, e.shotTo);
        EXPECT_EQ(a.suppressedRepeats, e.suppressedRepeats);
        ASSERT_EQ(a.elements.size(), e.elements.size()) << "page " << p;
        for (size_t i = 0; i < e.elements.size(); ++i) {
            const LayoutElement& ae = a.elements[i];
            const LayoutElement& ee = e.elements[i];
            SCOPED_TRACE("page " + std::to_string(p) + " element " + std::to_string(i));
            EXPECT_EQ(ae.type, ee.type);
            EXPECT_EQ(ae.id, ee.id);
            // Doubles are compared exactly on purpose. A tolerance would hide digits lost in the
            // text form.
            EXPECT_EQ(ae.x, ee.x);
            EXPECT_EQ(ae.y, ee.y);
            EXPECT_EQ(ae.w, ee.w);
            EXPECT_EQ(ae.h, ee.h);
            EXPECT_EQ(ae.rotation, ee.rotation);
            EXPECT_EQ(ae.z, ee.z);
            EXPECT_EQ(ae.visible, ee.visible);
            EXPECT_EQ(ae.repeatOnAllPages, ee.repeatOnAllPages);
            EXPECT_TRUE(ae.style == ee.style);
            EXPECT_TRUE(ae.binding == ee.binding);
            // Repeats a member of the binding just compared, because a failed EXPECT_TRUE does not
            // show the two texts.
            EXPECT_EQ(ae.binding.paletteName, ee.binding.paletteName);
            EXPECT_EQ(ae.binding.colorbarMin, ee.binding.colorbarMin);
            EXPECT_TRUE(ae.text == ee.text);
            EXPECT_EQ(ae.text.content, ee.text.content);
            EXPECT_TRUE(ae.titleBlockFields == ee.titleBlockFields);
            EXPECT_TRUE(ae.image == ee.image);
            EXPECT_TRUE(ae.shape == ee.shape);
            EXPECT_TRUE(ae.legend == ee.legend);
            EXPECT_TRUE(ae.geometry == ee.geometry);
            EXPECT_TRUE(ae.refractionProfile == ee.refractionProfile);
        }
    }
    // Catches any difference that operator== sees but the lines above do not name, such as
    // binding.numLabels.
    EXPECT_TRUE(actual == expected);
}

} // namespace

TEST(LayoutXml, RoundTripsFieldByField)
{
    PrintLayout empty;
    PrintLayout onePage;
    // This is the expected result for the layout without pages: what ensurePage adds must equal
    // what loading adds.
    PrintLayout::ensurePage(onePage);
    PrintLayout twoPages;
    twoPages.pages.resize(2);
    twoPages.pages[0].name = "P1";
    twoPages.pages[0].elements.resize(1);
    twoPages.pages[1].name = "P2";
    twoPages.pages[1].page.paperSize = PaperA0;

    struct Case {
        const char* label;
        PrintLayout layout;
        PrintLayout expected;
    } cases[] = {
        // A layout without pages comes back with one default page.
        {"empty", empty, onePage},
        {"one default page", onePage, onePage},
        {"two pages", twoPages, twoPages},
        {"maximal", maximalLayout(), maximalLayout()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string xml = toXml(c.layout);
        expectSameLayout(c.expected, fromXml(xml));
        // Writing what was read gives the same document again.
        EXPECT_EQ(toXml(fromXml(xml)), toXml(c.expected));
    }
}

TEST(LayoutXml, DocumentFormMatchesTheStoredFiles)
{
    PrintLayout layout = maximalLayout();
    // Replaces 500.5, which is exact in binary, by a value that is not, so that the text shows all
    // 17 digits: 215.9 becomes 215.90000000000001. The margin of 10.0 shows that a whole number
    // gets no decimal point.
    layout.pages[0].page.customWidth = 215.9;
    layout.pages[0].page.marginLeft = 10.0;
    const std::string xml = toXml(layout);
    // Searching backwards from position 0 can only match at the very start, so nothing may come
    // before the declaration.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
    EXPECT_NE(xml.find("<cereal>"), std::string::npos);
    EXPECT_NE(xml.find("<formatVersion>7</formatVersion>"), std::string::npos);
    EXPECT_NE(xml.find("<customWidth>215.90000000000001</customWidth>"), std::string::npos);
    EXPECT_NE(xml.find("<marginLeft>10</marginLeft>"), std::string::npos);
    EXPECT_NE(xml.find("<pages size=\"dynamic\">"), std::string::npos);
    // Entries of a sequence are numbered from zero, so value2 is a third entry. Both the pages and
    // the first page's elements have three.
    EXPECT_NE(xml.find("<value2>"), std::string::npos);
    EXPECT_NE(xml.find("<visible>false</visible>"), std::string::npos);
    EXPECT_NE(xml.find("xml:space=\"preserve\""), std::string::npos);
    EXPECT_NE(xml.find("&lt;&amp;&gt;"), std::string::npos);
    // No element may carry a type attribute. The <type> keys of the elements do not match, as no
    // equals sign follows them.
    EXPECT_EQ(xml.find("type="), std::string::npos);
    // Key order at the root: the first page again in the single-page form, then all pages.
    const size_t page = xml.find("<page>");
    // Finds the first list of elements in the text, which has to be the root's own copy, because
    // the lists inside the pages come later.
    const size_t elements = xml.find("<elements size=\"dynamic\">");
    // Also the place where the text is cut below. Everything before it consists of complete
    // children of the root, so adding the closing tag makes a well-formed document again.
    const size_t pages = xml.find("<pages");
    EXPECT_LT(xml.find("<modified>"), page);
    EXPECT_LT(page, elements);
    EXPECT_LT(elements, pages);
    // Reading only the single-page keys gives the first page.
    std::string legacy = xml.substr(0, pages) + "</cereal>\n";
    const PrintLayout first = fromXml(legacy);
    ASSERT_EQ(first.pages.size(), 1u);
    EXPECT_TRUE(first.pages[0].page == layout.pages[0].page);
    EXPECT_TRUE(first.pages[0].elements == layout.pages[0].elements);
}

TEST(LayoutXml, OlderSinglePageFormLoadsAsOnePage)
{
    const std::string xml = document(R"(
  <formatVersion>1</formatVersion>
  <name>Old</name>
  <page><paperSize>1</paperSize><orientation>0</orientation><marginTop>25</marginTop></page>
  <elements size="dynamic">
    <value0><type>7</type><id>shape-1</id><x>30</x></value0>
    <value1><type>5</type><id>text-1</id></value1>
  </elements>)");
    const PrintLayout layout = fromXml(xml);
    EXPECT_EQ(layout.name, "Old");
    ASSERT_EQ(layout.pages.size(), 1u);
    const LayoutPage& page = layout.pages[0];
    // The name at the root belongs to the layout and is not handed down to the page made from the
    // older keys.
    EXPECT_EQ(page.name, "");
    EXPECT_EQ(page.kind, 0);
    EXPECT_EQ(page.shotFrom, 1);
    EXPECT_EQ(page.shotTo, 9999);
    EXPECT_EQ(page.page.paperSize, PaperA3);
    EXPECT_EQ(page.page.orientation, 0);
    EXPECT_EQ(page.page.marginTop, 25.0);
    // The file sets only the top margin, so the left one shows the default. In the same way x is
    // read as 30 below while y stays at 10.
    EXPECT_EQ(page.page.marginLeft, 10.0);
    ASSERT_EQ(page.elements.size(), 2u);
    EXPECT_EQ(page.elements[0].type, ElementShape);
    EXPECT_EQ(page.elements[0].x, 30.0);
    EXPECT_EQ(page.elements[0].y, 10.0);
    EXPECT_EQ(page.elements[1].id, "text-1");

    // A document without any page key gives one default page; an empty pages key too.
    for (const char* body : {"<name>x</name>", "<pages size=\"dynamic\"></pages>"}) {
        const PrintLayout bare = fromXml(document(body));
        ASSERT_EQ(bare.pages.size(), 1u) << body;
        EXPECT_TRUE(bare.pages[0] == LayoutPage{}) << body;
    }
}

TEST(LayoutXml, MissingKeysKeepDefaultsOrPreviousValues)
{
    const std::string xml = document(R"(
  <pages size="dynamic">
    <value0>
      <elements size="dynamic">
        <value0><id>no-type</id><x>12</x></value0>
        <value1><type>7</type><shape><fillColor><r>9</r><g>8</g></fillColor></shape></value1>
      </elements>
    </value0>
  </pages>)");
    // The target starts with three pages full of values that are not defaults, so anything left
    // over from it can be recognised.
    PrintLayout previous = maximalLayout();
    previous.name = "Previous name";
    previous.author = "Previous author";
    const PrintLayout layout = fromXml(xml, previous);
    // Missing root keys keep the target's values; its pages are replaced.
    EXPECT_EQ(layout.name, "Previous name");
    EXPECT_EQ(layout.author, "Previous author");
    EXPECT_EQ(layout.formatVersion, 7);
    ASSERT_EQ(layout.pages.size(), 1u);
    ASSERT_EQ(layout.pages[0].elements.size(), 2u);
    const LayoutElement& a = layout.pages[0].elements[0];
    // The target's element at this place was a title block with its own style. Getting the default
    // type and style shows that loaded elements start from defaults, not from what the target held
    // there.
    EXPECT_EQ(a.type, ElementText);
    EXPECT_EQ(a.x, 12.0);
    EXPECT_TRUE(a.style == ElementStyle{});
    // A colour with only r and g keeps the defaults of b and a.
    const LayoutElement& b = layout.pages[0].elements[1];
    EXPECT_EQ(b.shape.fillColor, (RgbaColor{9, 8, 255, 255}));
    EXPECT_EQ(b.shape.lineColor, (RgbaColor{0, 0, 0, 255}));
}

TEST(LayoutXml, UnreadableValueDoesNotResetTheKeysAfterIt)
{
    const std::string xml = document(R"(
  <formatVersion>x1</formatVersion>
  <name>After a bad number</name>
  <pages size="dynamic">
    <value0>
      <page>
        <paperSize>six</paperSize>
        <customWidth>12,5</customWidth>
        <marginLeft>7.5</marginLeft>
        <background><r>1</r><g>green</g><b>3</b><a>4</a></background>
      </page>
      <elements size="dynamic">
        <value0>
          <x>1.5.2</x><y>22</y>
          <style><borderOn>maybe</borderOn><borderWidth>3</borderWidth></style>
          <binding><numLabels>7</numLabels></binding>
        </value0>
        <value1><id>second</id></value1>
      </elements>
      <shotTo>50</shotTo>
    </value0>
    <value1><name>next page</name></value1>
  </pages>)");
    QStringList warnings;
    const PrintLayout layout = fromXml(xml, {}, &warnings);
    // This 1 is the default and not the digit in "x1"; the warning count below confirms that the
    // text was refused.
    EXPECT_EQ(layout.formatVersion, 1);
    EXPECT_EQ(layout.name, "After a bad number");
    ASSERT_EQ(layout.pages.size(), 2u);
    const LayoutPage& p = layout.pages[0];
    EXPECT_EQ(p.page.paperSize, PaperA4);
    // "12,5" is refused as a whole rather than read as 12, and so is "1.5.2" further down. A
    // number has to use up the entire text.
    EXPECT_EQ(p.page.customWidth, 297.0);
    EXPECT_EQ(p.page.marginLeft, 7.5);
    // The colour group stops at the bad component.
    EXPECT_EQ(p.page.background, (RgbaColor{1, 255, 255, 255}));
    ASSERT_EQ(p.elements.size(), 2u);
    EXPECT_EQ(p.elements[0].x, 10.0);
    EXPECT_EQ(p.elements[0].y, 22.0);
    EXPECT_FALSE(p.elements[0].style.borderOn);
    EXPECT_EQ(p.elements[0].style.borderWidth, 3.0);
    EXPECT_EQ(p.elements[0].binding.numLabels, 7);
    EXPECT_EQ(p.elements[1].id, "second");
    // Follows the elements in the file, so reading it shows that the bad values inside them did
    // not disturb the position in the page.
    EXPECT_EQ(p.shotTo, 50);
    EXPECT_EQ(layout.pages[1].name, "next page");
    // Each refused value is reported with where it was found.
    EXPECT_EQ(warnings.size(), 6) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.join('\n').contains("pages/value0/page/customWidth")) << warnings.join('\n').toStdString();
}

TEST(LayoutXml, NumbersOutOfRangeAreRefusedWithAMessage)
{
    // The default width of 297 also marks a row as refused, and the warning count below relies on
    // that. A row that should be accepted must therefore use another width.
    struct Case {
        const char* page;
        double width;
    } cases[] = {
        {"<customWidth>nan</customWidth>", 297.0},
        {"<customWidth>inf</customWidth>", 297.0},
        {"<customWidth>1e300</customWidth>", 297.0},
        {"<customWidth>-5</customWidth>", 297.0},
        {"<customWidth>5001</customWidth>", 297.0},
        {"<customWidth>4999.5</customWidth>", 4999.5},
        {"<customWidth> 600 </customWidth>", 600.0},
    };
    for (const Case& c : cases) {
        QStringList warnings;
        const PrintLayout layout = fromXml(
            document(std::string("<pages size=\"dynamic\"><value0><page><paperSize>6</paperSize>") + c.page
                     + "<customHeight>400</customHeight></page></value0></pages>"),
            {}, &warnings);
        ASSERT_EQ(layout.pages.size(), 1u);
        EXPECT_EQ(layout.pages[0].page.customWidth, c.width) << c.page;
        // The height comes after the width in the file, so 400 shows that a refused width does not
        // stop the rest of the page setup.
        EXPECT_EQ(layout.pages[0].page.customHeight, 400.0) << c.page;
        EXPECT_EQ(warnings.size(), c.width == 297.0 ? 1 : 0) << c.page;
    }

    QStringList warnings;
    const PrintLayout layout = fromXml(document(R"(
  <elements size="dynamic"><value0>
    <w>1e9</w><h>-20</h><rotation>nan</rotation>
    <text><fontSize>1e6</fontSize></text>
    <legend><columns>0</columns></legend>
    <geometry><columns>100000</columns></geometry>
    <style><borderColor><r>300</r></borderColor></style>
  </value0></elements>)"), {}, &warnings);
    const LayoutElement& e = layout.pages.at(0).elements.at(0);
    // Refused values fall back to the default and are not moved to the nearest limit: 1e9 gives 80
    // here, and 100000 geometry columns give 1.
    EXPECT_EQ(e.w, 80.0);
    EXPECT_EQ(e.h, -20.0); // negative sizes are loaded as they are
    EXPECT_EQ(e.rotation, 0.0);
    EXPECT_EQ(e.text.fontSize, 12.0);
    EXPECT_EQ(e.legend.columns, 1);
    EXPECT_EQ(e.geometry.columns, 1);
    EXPECT_EQ(e.style.borderColor.r, 0);
    // The six are w, rotation, fontSize, both column counts and the red component; h is accepted
    // and adds none.
    EXPECT_EQ(warnings.size(), 6) << warnings.join('\n').toStdString();
}

TEST(LayoutXml, OverlongSequencesAreRefused)
{
    // Spaced as a written file is, so that the text is within the element limit of any XML file.
    std::string items;
    // Each entry takes 11 characters. Without the line break and tabs it would be 8, and the check
    // on elements per byte could refuse the file before the length of the sequence is looked at.
    for (int i = 0; i < 1001; ++i)
        items += "\n\t\t<value/>";
    QStringList warnings;
    const PrintLayout layout =
        fromXml(document("<name>n</name><pages size=\"dynamic\">" + items + "</pages>"), {}, &warnings);
    // The whole sequence is dropped, not cut to the limit, so loading ends with the single default
    // page.
    ASSERT_EQ(layout.pages.size(), 1u);
    EXPECT_EQ(layout.name, "n");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("1001"));
}

TEST(LayoutXml, NotALayoutDocumentFailsWhenParsed)
{
    // The braces matter: with parentheses the statement would declare a function named file, and
    // nothing would be constructed or thrown.
    for (const char* text : {"", "plain text", "<?xml version=\"1.0\"?><other/>"})
        EXPECT_THROW(xmlio::InputFile file{std::string(text)}, xmlio::Error) << text;
}

TEST(LayoutXml, RoundTripIsExactUnderADecimalCommaLocale)
{
    // Both the C library's and the C++ library's global locale use a decimal comma.
    const std::string savedC = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "it_IT.UTF-8"), nullptr) << "scripts/setup.sh generates it_IT.UTF-8";
    const std::locale savedCpp = std::locale::global(std::locale("it_IT.UTF-8"));
    const PrintLayout layout = maximalLayout();
    const std::string xml = toXml(layout);
    const PrintLayout back = fromXml(xml);
    // Both locales are restored before the checks, so a failing check cannot leave the decimal
    // comma to later tests. The C setting goes last because setting a named global C++ locale also
    // sets the C locale.
    std::locale::global(savedCpp);
    std::setlocale(LC_NUMERIC, savedC.c_str());
    // With the locale's decimal comma this would read 500,5. The round trip alone could miss that
    // if writing and reading both used the comma.
    EXPECT_NE(xml.find("<customWidth>500.5</customWidth>"), std::string::npos);
    expectSameLayout(layout, back);
}
