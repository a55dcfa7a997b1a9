// The properties panel: loading an element writes nothing, and an edit of one
// widget changes exactly its own field of the element, announced by the two
// signals in order.
#include "layout_properties_panel.h"
#include "scripted_prompt_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace printlayout;

namespace {

// An element whose values a careless form would lose: more decimals than the
// spin boxes show, sizes outside their ranges, a font that is not installed and
// codes that no combo item carries.
LayoutElement awkwardElement(int type)
{
    // Each call builds the same element, so a fresh copy serves as the reference for what must not
    // have changed. A form that wrote its shown values back would turn x from 12.34 into 12.3, w
    // from 2.0 into 5.0 and the opacity from 0.456 into 0.46, and the comparison of whole elements
    // would catch it.
    LayoutElement e;
    e.type = type;
    e.id = "el-1";
    e.x = 12.34;
    e.y = -7.77;
    e.w = 2.0;
    e.h = 3456.0;
    e.rotation = 0.04;
    e.z = 3;
    e.style.borderWidth = 0.04;
    e.style.opacity = 0.456;
    e.style.borderColor = {10, 20, 30, 40};
    e.binding.showType = 6;
    e.binding.paletteName = "Lost palette";
    e.binding.selectMode = 9;
    e.binding.datasetIndex = 1500;
    e.binding.barOrientation = 4;
    e.binding.colorbarInheritRange = false;
    e.binding.colorbarMin = 1.2345;
    e.binding.colorbarMax = 2e7;
    e.binding.numLabels = 1;
    e.text.content = "Heading";
    e.text.fontFamily = "NoSuchFont Quovera";
    e.text.fontSize = 12.5;
    e.text.align = 5;
    e.titleBlockFields = {{"Client", "${author}"}, {"Site", "North"}};
    e.image.base64 = "AAAA";
    e.image.format = "WEBP";
    e.shape.kind = 3;
    e.shape.lineWidth = 25.0;
    e.legend.titleAlignment = 7;
    e.legend.symbolScale = 5.0;
    e.legend.columns = 9;
    e.geometry.displayMode = 5;
    e.geometry.columns = 0;
    return e;
}

// Searches the panel's whole widget tree by object name and class; both have to match. A miss is
// recorded under the name asked for and returns null.
template <class W>
W* widget(LayoutPropertiesPanel& panel, const char* name)
{
    auto* w = panel.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Picks an entry by the code it carries, not by its row, so the tests don't depend on the order of
// the entries. A code that no entry carries gives row -1, which clears the selection.
void choose(LayoutPropertiesPanel& panel, const char* name, int data)
{
    auto* box = widget<QComboBox>(panel, name);
    box->setCurrentIndex(box->findData(data));
}

// The answer has to be queued before the click, because the panel asks for the colour while the
// click is being handled. The call recorded last is then the one this click made.
void chooseColor(LayoutPropertiesPanel& panel, const char* name, ScriptedPromptService& prompts, QColor c)
{
    prompts.answerColor(c);
    widget<ColorButton>(panel, name)->click();
    // Layout colours may be translucent: the chooser must offer the alpha channel.
    ASSERT_FALSE(prompts.calls().empty());
    EXPECT_EQ(prompts.calls().back().kind, PromptService::Kind::Color);
    EXPECT_EQ(prompts.calls().back().text, QStringLiteral("alpha")) << name;
}

// Returns the first installed family that differs from the one awkwardElement() uses, so that
// choosing it is a real change, or an empty string if there is none.
QString otherInstalledFamily()
{
    for (const QString& family : QFontDatabase::families())
        if (!family.isEmpty() && family != QStringLiteral("NoSuchFont Quovera"))
            return family;
    return QString();
}

// One row of the table below. `act` works a widget, `expect` makes the same change on a fresh
// awkwardElement(), and `content` is the argument elementEdited must carry: false for the frame
// fields shared by the types, such as place, border and visibility, true for what the element
// shows. The name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct EditCase {
    const char* name;
    int type;
    std::function<void(LayoutPropertiesPanel&, ScriptedPromptService&)> act;
    std::function<void(LayoutElement&)> expect;
    bool content;
};

class PanelEdit : public ::testing::TestWithParam<EditCase> {};

// Loads an awkward element, works one widget and compares the whole element with the expected one,
// so that a side effect on another field fails as well as a missing change.
TEST_P(PanelEdit, ChangesOnlyTheEditedField)
{
    const EditCase& c = GetParam();
    ScriptedPromptService prompts;
    // Declared before the panel and so destroyed after it: the scripted answers stay in place for
    // as long as the panel can ask.
    ScopedPromptService scoped(&prompts);
    PrintLayout layout;
    layout.pages.resize(2);
    // The element sits on the second page, so the panel has to look beyond the first to find its
    // id.
    layout.pages[1].elements.push_back(awkwardElement(c.type));
    LayoutPropertiesPanel panel;
    // The element's own palette is deliberately not in this list; loading must still leave its
    // name alone.
    panel.setPaletteNames({"Rainbow", "Grey"});
    std::vector<std::string> events;
    QObject::connect(&panel, &LayoutPropertiesPanel::elementAboutToChange, [&] {
        // The element is still untouched when the first signal arrives.
        EXPECT_EQ(layout.pages[1].elements[0], awkwardElement(c.type));
        events.push_back("about");
    });
    QObject::connect(&panel, &LayoutPropertiesPanel::elementEdited,
                     [&](bool content) { events.push_back(content ? "edited content" : "edited frame"); });
    // The signals are connected before this call, so a write during loading would be caught.
    panel.setElement(&layout, "el-1");
    ASSERT_TRUE(events.empty()) << "loading must not write";

    // An act may make one change only. A second would announce itself with the element already
    // altered, and the comparison in the first handler would fail; that is why the typing cases
    // enter a single character.
    c.act(panel, prompts);

    LayoutElement expected = awkwardElement(c.type);
    c.expect(expected);
    EXPECT_EQ(layout.pages[1].elements[0], expected);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "about");
    EXPECT_EQ(events.back(), c.content ? "edited content" : "edited frame");
    // The signals come in pairs, one before and one after the change, so an odd number means that
    // one lacks its partner.
    EXPECT_EQ(events.size() % 2, 0u);
}

// Some widgets show a value in another form than the model stores. The opacity box counts in
// percent, so 50 is stored as 0.5; the dataset box counts from 1, so 4 is stored as index 3; a
// colour given without alpha is stored with 255. The check boxes are clicked rather than set, so
// the expected value is the opposite of the one loaded.
const EditCase editCases[] = {
    {"x", ElementText, [](auto& p, auto&) { widget<QDoubleSpinBox>(p, "x")->setValue(20.0); },
     [](LayoutElement& e) { e.x = 20.0; }, false},
    {"width", ElementText, [](auto& p, auto&) { widget<QDoubleSpinBox>(p, "width")->setValue(40.0); },
     [](LayoutElement& e) { e.w = 40.0; }, false},
    {"rotation", ElementShape, [](auto& p, auto&) { widget<QDoubleSpinBox>(p, "rotation")->setValue(30.0); },
     [](LayoutElement& e) { e.rotation = 30.0; }, false},
    {"z", ElementShape, [](auto& p, auto&) { widget<QSpinBox>(p, "z")->setValue(-4); },
     [](LayoutElement& e) { e.z = -4; }, false},
    {"visible", ElementImage, [](auto& p, auto&) { widget<QCheckBox>(p, "visible")->click(); },
     [](LayoutElement& e) { e.visible = false; }, false},
    {"repeat", ElementImage, [](auto& p, auto&) { widget<QCheckBox>(p, "repeat")->click(); },
     [](LayoutElement& e) { e.repeatOnAllPages = true; }, false},
    {"border", ElementText, [](auto& p, auto&) { widget<QCheckBox>(p, "borderOn")->click(); },
     [](LayoutElement& e) { e.style.borderOn = true; }, false},
    {"opacity", ElementText, [](auto& p, auto&) { widget<QSpinBox>(p, "opacity")->setValue(50); },
     [](LayoutElement& e) { e.style.opacity = 0.5; }, false},
    {"borderColor", ElementText,
     [](auto& p, auto& s) { chooseColor(p, "borderColor", s, QColor(1, 2, 3, 4)); },
     [](LayoutElement& e) { e.style.borderColor = {1, 2, 3, 4}; }, false},
    {"backgroundColor", ElementLegend,
     [](auto& p, auto& s) { chooseColor(p, "backgroundColor", s, QColor(9, 8, 7)); },
     [](LayoutElement& e) { e.style.backgroundColor = {9, 8, 7, 255}; }, false},
    {"profileView", ElementTomoProfile, [](auto& p, auto&) { choose(p, "profileView", 9); },
     [](LayoutElement& e) { e.binding.showType = 9; }, true},
    {"tracesSource", ElementTraces, [](auto& p, auto&) { choose(p, "tracesSource", 0); },
     [](LayoutElement& e) { e.binding.selectMode = 0; }, true},
    {"tracesDataset", ElementTraces, [](auto& p, auto&) { widget<QSpinBox>(p, "tracesDataset")->setValue(4); },
     [](LayoutElement& e) { e.binding.datasetIndex = 3; }, true},
    {"barLabels", ElementColorBar, [](auto& p, auto&) { widget<QSpinBox>(p, "barLabels")->setValue(7); },
     [](LayoutElement& e) { e.binding.numLabels = 7; }, true},
    {"barPalette", ElementColorBar,
     [](auto& p, auto&) {
         // Palette entries carry their name as data, so the lookup is by string here and choose(),
         // which takes a number, doesn't fit.
         auto* box = widget<QComboBox>(p, "barPalette");
         box->setCurrentIndex(box->findData(QStringLiteral("Grey")));
     },
     [](LayoutElement& e) { e.binding.paletteName = "Grey"; }, true},
    {"barOrientation", ElementColorBar, [](auto& p, auto&) { choose(p, "barOrientation", 1); },
     [](LayoutElement& e) { e.binding.barOrientation = 1; }, true},
    {"barInherit", ElementColorBar, [](auto& p, auto&) { widget<QCheckBox>(p, "barInherit")->click(); },
     [](LayoutElement& e) { e.binding.colorbarInheritRange = true; }, true},
    {"barMax", ElementColorBar, [](auto& p, auto&) { widget<QDoubleSpinBox>(p, "barMax")->setValue(2500.0); },
     [](LayoutElement& e) { e.binding.colorbarMax = 2500.0; }, true},
    {"barTitle", ElementColorBar, [](auto& p, auto&) { QTest::keyClicks(widget<QLineEdit>(p, "barTitle"), "s"); },
     [](LayoutElement& e) { e.text.content = "Headings"; }, true},
    {"barSize", ElementColorBar, [](auto& p, auto&) { widget<QSpinBox>(p, "barSize")->setValue(20); },
     [](LayoutElement& e) { e.text.fontSize = 20.0; }, true},
    {"textBold", ElementText, [](auto& p, auto&) { widget<QCheckBox>(p, "textBold")->click(); },
     [](LayoutElement& e) { e.text.bold = true; }, true},
    {"textAlign", ElementText, [](auto& p, auto&) { choose(p, "textAlign", 2); },
     [](LayoutElement& e) { e.text.align = 2; }, true},
    {"textContent", ElementText,
     [](auto& p, auto&) {
         auto* editor = widget<QPlainTextEdit>(p, "textContent");
         // A plain text editor starts with its cursor before the text, so without this step the
         // result would be "!Heading". A line edit has it at the end after its text is set, and
         // the cases typing into one need no such step.
         editor->moveCursor(QTextCursor::End);
         QTest::keyClicks(editor, "!");
     },
     [](LayoutElement& e) { e.text.content = "Heading!"; }, true},
    {"textColor", ElementText, [](auto& p, auto& s) { chooseColor(p, "textColor", s, QColor(200, 0, 0)); },
     [](LayoutElement& e) { e.text.color = {200, 0, 0, 255}; }, true},
    {"textSize", ElementText, [](auto& p, auto&) { widget<QDoubleSpinBox>(p, "textSize")->setValue(30.5); },
     [](LayoutElement& e) { e.text.fontSize = 30.5; }, true},
    {"titleHeading", ElementTitleBlock,
     [](auto& p, auto&) { QTest::keyClicks(widget<QLineEdit>(p, "titleHeading"), "X"); },
     [](LayoutElement& e) { e.text.content = "HeadingX"; }, true},
    {"titleSize", ElementTitleBlock, [](auto& p, auto&) { widget<QDoubleSpinBox>(p, "titleSize")->setValue(9.0); },
     [](LayoutElement& e) { e.text.fontSize = 9.0; }, true},
    {"titleCell", ElementTitleBlock,
     [](auto& p, auto&) { widget<QTableWidget>(p, "titleRows")->item(1, 1)->setText("South"); },
     [](LayoutElement& e) { e.titleBlockFields[1].valueTemplate = "South"; }, true},
    {"titleAddRow", ElementTitleBlock, [](auto& p, auto&) { widget<QPushButton>(p, "titleAddRow")->click(); },
     [](LayoutElement& e) { e.titleBlockFields.push_back({"Label", ""}); }, true},
    {"imageKeepAspect", ElementImage, [](auto& p, auto&) { widget<QCheckBox>(p, "imageKeepAspect")->click(); },
     [](LayoutElement& e) { e.image.keepAspectRatio = false; }, true},
    {"imageRemove", ElementImage, [](auto& p, auto&) { widget<QPushButton>(p, "imageRemove")->click(); },
     [](LayoutElement& e) { e.image.base64.clear(); }, true},
    {"shapeLineWidth", ElementShape,
     [](auto& p, auto&) { widget<QDoubleSpinBox>(p, "shapeLineWidth")->setValue(2.5); },
     [](LayoutElement& e) { e.shape.lineWidth = 2.5; }, true},
    {"shapeKind", ElementShape, [](auto& p, auto&) { choose(p, "shapeKind", 1); },
     [](LayoutElement& e) { e.shape.kind = 1; }, true},
    {"shapeFill", ElementShape, [](auto& p, auto&) { widget<QCheckBox>(p, "shapeFill")->click(); },
     [](LayoutElement& e) { e.shape.fillOn = true; }, true},
    {"shapeFillColor", ElementShape,
     [](auto& p, auto& s) { chooseColor(p, "shapeFillColor", s, QColor(0, 128, 0, 100)); },
     [](LayoutElement& e) { e.shape.fillColor = {0, 128, 0, 100}; }, true},
    {"legendColumns", ElementLegend, [](auto& p, auto&) { widget<QSpinBox>(p, "legendColumns")->setValue(2); },
     [](LayoutElement& e) { e.legend.columns = 2; }, true},
    {"legendAlignment", ElementLegend, [](auto& p, auto&) { choose(p, "legendAlignment", 2); },
     [](LayoutElement& e) { e.legend.titleAlignment = 2; }, true},
    {"legendLogs", ElementLegend, [](auto& p, auto&) { widget<QCheckBox>(p, "legendLogs")->click(); },
     [](LayoutElement& e) { e.legend.showBoreholeLogs = true; }, true},
    {"legendSize", ElementLegend, [](auto& p, auto&) { widget<QSpinBox>(p, "legendSize")->setValue(8); },
     [](LayoutElement& e) { e.text.fontSize = 8.0; }, true},
    {"geometryDisplay", ElementGeometry, [](auto& p, auto&) { choose(p, "geometryDisplay", 1); },
     [](LayoutElement& e) { e.geometry.displayMode = 1; }, true},
    {"geometryShots", ElementGeometry, [](auto& p, auto&) { widget<QCheckBox>(p, "geometryShots")->click(); },
     [](LayoutElement& e) { e.geometry.showShots = false; }, true},
    {"geometryColor", ElementGeometry,
     [](auto& p, auto& s) { chooseColor(p, "geometryColor", s, QColor(5, 5, 5)); },
     [](LayoutElement& e) { e.text.color = {5, 5, 5, 255}; }, true},
    {"refractionBoreholes", ElementRefractionProfile,
     [](auto& p, auto&) { widget<QCheckBox>(p, "refractionBoreholes")->click(); },
     [](LayoutElement& e) { e.refractionProfile.showBoreholes = false; }, true},
};

// Names each run after its row, so that a failure shows the widget concerned, such as barPalette,
// instead of an index.
INSTANTIATE_TEST_SUITE_P(EveryGroup, PanelEdit, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A font chosen in any of the font boxes stores its family and nothing else.
TEST(PanelFonts, ChoosingAFontStoresOnlyItsFamily)
{
    const QString family = otherInstalledFamily();
    if (family.isEmpty())
        GTEST_SKIP() << "no font installed";
    // Each type has a font box of its own, but the five of them write to the same field,
    // text.fontFamily.
    const std::pair<int, const char*> boxes[] = {{ElementText, "textFont"},
                                                 {ElementTitleBlock, "titleFont"},
                                                 {ElementColorBar, "barFont"},
                                                 {ElementLegend, "legendFont"},
                                                 {ElementGeometry, "geometryFont"}};
    for (const auto& [type, name] : boxes) {
        PrintLayout layout;
        layout.pages.resize(1);
        layout.pages[0].elements.push_back(awkwardElement(type));
        LayoutPropertiesPanel panel;
        panel.setElement(&layout, "el-1");
        // The box can't show a font that isn't installed; loading must not replace the stored name
        // with whatever it shows instead.
        EXPECT_EQ(layout.pages[0].elements[0].text.fontFamily, "NoSuchFont Quovera") << name;
        auto* box = widget<QFontComboBox>(panel, name);
        QFont chosen(family);
        box->setCurrentFont(chosen);
        LayoutElement expected = awkwardElement(type);
        // Read back from the box, not taken from `family`, so the test holds even if the box
        // settles on another form of the name.
        expected.text.fontFamily = box->currentFont().family().toStdString();
        EXPECT_EQ(layout.pages[0].elements[0], expected) << name;
    }
}

// Fixture for tests that need a longer dialogue with one panel. The panel is the last member and
// so destroyed first, while the layout it points to and the scripted prompts still exist.
class PanelTest : public ::testing::Test {
protected:
    // Puts a fresh awkward element in place of the old one and loads it. The id is the same for
    // each type, so setElement() has to be called again for the panel to take up the new one.
    void show(int type)
    {
        layout.pages.resize(1);
        layout.pages[0].elements = {awkwardElement(type)};
        panel.setElement(&layout, "el-1");
    }
    // Direct access to the model, past the panel. Writing through it sends no signals, which the
    // tests use to let the two drift apart.
    LayoutElement& element() { return layout.pages[0].elements[0]; }

    ScriptedPromptService prompts;
    ScopedPromptService scoped{&prompts};
    PrintLayout layout;
    LayoutPropertiesPanel panel;
};

TEST_F(PanelTest, ShowsClampedValuesAndNoElementDisablesEverything)
{
    // Before the first setElement() the panel has nothing to edit, so its fields are disabled.
    EXPECT_FALSE(widget<QDoubleSpinBox>(panel, "x")->isEnabled());
    widget<QDoubleSpinBox>(panel, "x")->setValue(33.0); // writes nothing: no element
    show(ElementShape);
    EXPECT_TRUE(widget<QDoubleSpinBox>(panel, "x")->isEnabled());
    // What is shown is fitted to the widget: one decimal makes 12.34 into 12.3, the lower limit
    // makes the width 5.0 instead of 2.0, and 0.456 is rounded to 46 percent. The unknown shape
    // code 3 shows as the first entry.
    EXPECT_DOUBLE_EQ(widget<QDoubleSpinBox>(panel, "x")->value(), 12.3);
    EXPECT_DOUBLE_EQ(widget<QDoubleSpinBox>(panel, "width")->value(), 5.0);
    EXPECT_EQ(widget<QSpinBox>(panel, "opacity")->value(), 46);
    EXPECT_EQ(widget<QComboBox>(panel, "shapeKind")->currentIndex(), 0);
    EXPECT_EQ(panel.kindPage(), 8);
    // The model still holds the unfitted values after loading.
    EXPECT_EQ(element(), awkwardElement(ElementShape));

    // An id that the layout doesn't hold counts as no element: the fields are disabled again and
    // the page for the kind goes back to 0.
    panel.setElement(&layout, "gone");
    EXPECT_FALSE(widget<QDoubleSpinBox>(panel, "x")->isEnabled());
    EXPECT_EQ(panel.kindPage(), 0);
}

TEST_F(PanelTest, EnablingFollowsTheChoices)
{
    show(ElementTraces);
    // The element's source code 9 is no entry of the box, and the dataset number is open only for
    // source 0.
    EXPECT_FALSE(widget<QSpinBox>(panel, "tracesDataset")->isEnabled());
    choose(panel, "tracesSource", 0);
    EXPECT_TRUE(widget<QSpinBox>(panel, "tracesDataset")->isEnabled());

    show(ElementColorBar);
    EXPECT_TRUE(widget<QDoubleSpinBox>(panel, "barMin")->isEnabled());
    // The element starts with its own range, so this click turns inheriting on. It locks the
    // limits but keeps their values, 1.2345 included, ready for when inheriting is turned off
    // again.
    widget<QCheckBox>(panel, "barInherit")->click();
    EXPECT_FALSE(widget<QDoubleSpinBox>(panel, "barMin")->isEnabled());
    EXPECT_DOUBLE_EQ(element().binding.colorbarMin, 1.2345);

    show(ElementGeometry);
    // Display 0 opens the axes option and locks the column count; display 1 locks the axes and
    // opens the split option.
    choose(panel, "geometryDisplay", 0);
    EXPECT_TRUE(widget<QCheckBox>(panel, "geometryAxes")->isEnabled());
    EXPECT_FALSE(widget<QSpinBox>(panel, "geometryColumns")->isEnabled());
    choose(panel, "geometryDisplay", 1);
    EXPECT_FALSE(widget<QCheckBox>(panel, "geometryAxes")->isEnabled());
    EXPECT_TRUE(widget<QCheckBox>(panel, "geometrySplit")->isEnabled());
}

TEST_F(PanelTest, RefreshGeometryAndPaletteNamesWriteNothing)
{
    show(ElementColorBar);
    // Written past the panel, so the element has to be loaded again before the box can show it.
    element().binding.paletteName = "Grey";
    panel.setPaletteNames({"Grey", "Rainbow"});
    panel.setElement(&layout, "el-1");
    QSignalSpy about(&panel, &LayoutPropertiesPanel::elementAboutToChange);
    // "Grey" moves from the first place to the last. The selection has to follow the name and not
    // the row, and without counting as an edit.
    panel.setPaletteNames({"Rainbow", "Sea", "Grey"});
    EXPECT_EQ(widget<QComboBox>(panel, "barPalette")->currentData().toString(), "Grey");
    // With "Grey" gone the box falls back to its first entry, yet the element keeps the name, as
    // checked at the end.
    panel.setPaletteNames({"Sea"});
    EXPECT_EQ(widget<QComboBox>(panel, "barPalette")->currentIndex(), 0);
    element().x = 55.5;
    element().rotation = 90;
    // Takes over the position but not the rotation: that box still shows 0.0, the 0.04 from
    // loading rounded to one decimal, although the element now stands at 90.
    panel.refreshGeometry();
    EXPECT_DOUBLE_EQ(widget<QDoubleSpinBox>(panel, "x")->value(), 55.5);
    EXPECT_DOUBLE_EQ(widget<QDoubleSpinBox>(panel, "rotation")->value(), 0.0);
    EXPECT_EQ(about.count(), 0);
    EXPECT_EQ(element().binding.paletteName, "Grey");
}

TEST_F(PanelTest, RemoveRowWithoutCurrentRowDoesNothing)
{
    show(ElementTitleBlock);
    QSignalSpy edited(&panel, &LayoutPropertiesPanel::elementEdited);
    // A cell of (-1, -1) leaves the table without a current row, so the button has nothing to
    // remove and must not report an edit.
    widget<QTableWidget>(panel, "titleRows")->setCurrentCell(-1, -1);
    widget<QPushButton>(panel, "titleRemoveRow")->click();
    EXPECT_EQ(edited.count(), 0);
    // Row 0 is "Client"; with it removed, "Site" moves up and is the one left.
    widget<QTableWidget>(panel, "titleRows")->setCurrentCell(0, 0);
    widget<QPushButton>(panel, "titleRemoveRow")->click();
    ASSERT_EQ(element().titleBlockFields.size(), 1u);
    EXPECT_EQ(element().titleBlockFields[0].label, "Site");
}

// The image group embeds the file's bytes as they are and refuses what is no
// picture or too large, leaving the element untouched.
TEST_F(PanelTest, ImageEmbedsExactBytesAndRefusesOthers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    show(ElementImage);
    QImage picture(7, 3, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30, 128));
    // Two dots in the name: the format has to come from the last part alone, here "PNG", and the
    // status line has to show the name in full.
    const QString png = dir.filePath("logo.final.png");
    ASSERT_TRUE(picture.save(png));
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The reference is what lies on disk, since a picture decoded and saved again could look the
    // same and still differ in its bytes.
    const QByteArray bytes = file.readAll();

    prompts.answerFile(png);
    widget<QPushButton>(panel, "imageLoad")->click();
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(element().image.base64)), bytes);
    EXPECT_EQ(element().image.format, "PNG");
    EXPECT_EQ(widget<QLabel>(panel, "imageStatus")->text(), QString::fromUtf8("logo.final.png (7×3 px)"));
    const LayoutElement accepted = element();

    // The name ends in .png, so the refusal has to come from the content.
    const QString junk = dir.filePath("notes.png");
    QFile junkFile(junk);
    ASSERT_TRUE(junkFile.open(QIODevice::WriteOnly));
    junkFile.write("this is no picture at all");
    junkFile.close();
    const QString huge = dir.filePath("huge.bmp");
    QFile hugeFile(huge);
    ASSERT_TRUE(hugeFile.open(QIODevice::WriteOnly));
    // One byte over the limit. The file is only stretched to that size, with nothing written into
    // it.
    ASSERT_TRUE(hugeFile.resize(maxEmbeddedImageBytes + 1));
    hugeFile.close();

    QSignalSpy about(&panel, &LayoutPropertiesPanel::elementAboutToChange);
    for (const QString& refused : {junk, huge}) {
        // Clears the record for each file, so the count of one warning applies to this file alone.
        // After the loop just the warnings for the huge file are left, and the limit of 20 MB must
        // be named there.
        prompts.clear();
        EXPECT_FALSE(panel.loadImageFile(refused)) << refused.toStdString();
        EXPECT_EQ(prompts.count(PromptService::Kind::Warning), 1u);
        EXPECT_EQ(element(), accepted);
    }
    EXPECT_TRUE(prompts.anyTextContains("20 MB"));
    EXPECT_EQ(about.count(), 0);

    LayoutElement bare;
    QString error;
    // The bytes decide whether a picture is accepted, the name only gives the format: without a
    // suffix the picture is embedded and the format stays empty.
    EXPECT_TRUE(embedImage(bare, bytes, "plain", &error));
    EXPECT_EQ(bare.image.format, "");
}

} // namespace

#include "editor_fixture.h"

namespace {

// Through the editor: a panel edit is one undo step that marks the layout
// modified, and undo brings the old value back into the panel.
class PanelInEditor : public editortest::EditorTest {};

TEST_F(PanelInEditor, EditIsOneUndoStepAndUndoReloadsThePanel)
{
    layout.pages.resize(1);
    layout.pages[0].elements.push_back(editortest::makeElement(ElementText, "text-1", 12.34, 20, 50, 10));
    bind();
    select({"text-1"});
    LayoutPropertiesPanel& panel = *editor->properties();
    ASSERT_EQ(panel.elementId(), QStringLiteral("text-1"));
    QSignalSpy modified(editor.get(), &PrintLayoutEditor::layoutModified);
    // Noted after binding and selecting, so that the difference counts the panel's edit alone.
    const auto depth = editor->undoDepth();
    widget<QDoubleSpinBox>(panel, "y")->setValue(44.0);
    EXPECT_DOUBLE_EQ(find("text-1")->y, 44.0);
    // The x box shows 12.3 for this value; editing y must not write that rounded number back.
    EXPECT_DOUBLE_EQ(find("text-1")->x, 12.34);
    EXPECT_EQ(editor->undoDepth(), depth + 1);
    EXPECT_GE(modified.count(), 1);
    // Undo restores the element; the panel is then read with the element selected again and must
    // show the old 20.0, not the 44.0 typed in.
    editor->undo();
    EXPECT_DOUBLE_EQ(find("text-1")->y, 20.0);
    select({"text-1"});
    EXPECT_DOUBLE_EQ(widget<QDoubleSpinBox>(panel, "y")->value(), 20.0);
}

// Unticking Visible leaves the element out of the printed page only: in the
// editor, also after the layout is opened again, a click, Select All and Delete
// still reach it, and the panel can tick it visible again.
TEST_F(PanelInEditor, AHiddenElementStaysWithinReach)
{
    layout.pages.resize(1);
    layout.pages[0].elements.push_back(editortest::makeElement(ElementText, "text-1", 20, 20, 50, 10));
    bind();
    select({"text-1"});
    LayoutPropertiesPanel& panel = *editor->properties();
    widget<QCheckBox>(panel, "visible")->click();
    ASSERT_FALSE(find("text-1")->visible);
    EXPECT_EQ(panel.elementId(), QStringLiteral("text-1")) << "the panel keeps the element just hidden";

    // Loads the layout again, which empties the undo history, and looks the item up afterwards, so
    // the test goes on with the item the editor holds now.
    auto reopen = [&] {
        editor->setLayout(&layout);
        EXPECT_EQ(editor->undoDepth(), 0u);
        return item("text-1");
    };
    LayoutElementItem* hidden = reopen();
    ASSERT_NE(hidden, nullptr);
    // The middle of the element, 20 + 50 / 2 and 20 + 10 / 2. A scene finds only visible items at
    // a point, so this fails if hiding the element hid its item.
    const QList<QGraphicsItem*> under = editor->scene()->items(QPointF(45, 25));
    EXPECT_TRUE(under.contains(hidden)) << "a click on its place finds it";
    editor->selectAll();
    EXPECT_TRUE(hidden->isSelected());
    // Select All has to bring the hidden element back into the panel, or there would be no box to
    // tick in the next step.
    ASSERT_EQ(panel.elementId(), QStringLiteral("text-1"));
    widget<QCheckBox>(panel, "visible")->click();
    EXPECT_TRUE(find("text-1")->visible);

    // Hidden once more and loaded again, so that the deletion is tried on an element that was
    // already hidden when the layout was opened.
    widget<QCheckBox>(panel, "visible")->click();
    ASSERT_FALSE(find("text-1")->visible);
    reopen();
    editor->selectAll();
    editor->deleteSelected();
    EXPECT_EQ(find("text-1"), nullptr) << "Select All and Delete remove it";
}

} // namespace
