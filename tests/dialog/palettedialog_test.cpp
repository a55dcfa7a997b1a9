// The palette dialog: palette files, new palettes, the range in display units.
#include "default_locale.h"
#include "marlixgui/widgets/colorpalettewidget.h"
#include "palettedialog.h"
#include "scripted_prompt_service.h"
#include "units.h"
#include "test_input.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets its own catalogue, temporary folder and prompter, so palettes or files added by
// one test are not seen by another.
class PaletteDialogTest : public ::testing::Test {
protected:
    // Gives every preset the same range of 300 to 3000, so the tests can expect those bounds
    // whichever palette is current.
    void SetUp() override
    {
        catalogue = ColorPaletteList::defaultCatalogue();
        catalogue.setMinForAll(300);
        catalogue.setMaxForAll(3000);
    }
    void TearDown() override { units::setUnitSystem(0); }

    // Writes preset 1 under the given name with a range of 10 to 20, unlike the catalogue's 300 to
    // 3000, so a loaded palette can be told apart by its bounds. The write is checked with EXPECT
    // because a GoogleTest ASSERT cannot be used in a function that returns a value.
    QString writePalette(const QString& name, const char* paletteName)
    {
        ColorPalette p = ColorPalette::fromPreset(1);
        p.name = paletteName;
        p.min_db = 10;
        p.max_db = 20;
        const QString path = dir.filePath(name);
        EXPECT_TRUE(PaletteDialog::writePaletteFile(path, p));
        return path;
    }

    // Typed over the box's whole text, then Return.
    ColorPaletteList catalogue;
    // The folder and everything written into it are removed when the fixture is destroyed.
    QTemporaryDir dir;
    ScriptedPromptService prompter;
    // Must stay below the prompter: members are destroyed in reverse order, so the pointer is
    // given up before its target goes.
    ScopedPromptService scope{&prompter};
};

TEST_F(PaletteDialogTest, LoadingStopsAtTheFirstUnreadableFile)
{
    PaletteDialog d(&catalogue, units::Velocity);
    const QString first = writePalette(QStringLiteral("a.xml"), "first");
    const QString broken = dir.filePath(QStringLiteral("b.xml"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<not a palette");
    // Closing flushes the buffered bytes, so the dialog finds the malformed text on disk and not
    // an empty file.
    f.close();
    // This file is valid, so its absence from the list shows that loading stops at the broken one
    // and does not merely skip it.
    const QString third = writePalette(QStringLiteral("c.xml"), "third");
    d.loadPaletteFiles({first, broken, third});
    ASSERT_EQ(d.paletteList.palettes.size(), catalogue.palettes.size() + 1);
    EXPECT_EQ(d.paletteList.palettes.back().name, "first");
    EXPECT_EQ(d.paletteList.palettes.back().min_db, 10);
    // The last palette loaded becomes current: with 14 presets its index is 14.
    EXPECT_EQ(d.paletteList.curr_palette, static_cast<int>(catalogue.palettes.size()));
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 1u);
    EXPECT_EQ(catalogue.palettes.size(), 14u); // the caller's catalogue is untouched
}

TEST_F(PaletteDialogTest, SavingAddsTheExtension)
{
    PaletteDialog d(&catalogue, units::Velocity);
    for (const char* name : {"plain", "upper.XML", "done.xml"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(d.savePaletteTo(path));
        // The suffix test is case sensitive: "plain" becomes "plain.xml", "done.xml" stays, and
        // "upper.XML" is written as "upper.XML.xml".
        const QString written = path.endsWith(QLatin1String(".xml")) ? path : path + QStringLiteral(".xml");
        EXPECT_TRUE(QFile::exists(written));
        ColorPalette back;
        ASSERT_TRUE(PaletteDialog::readPaletteFile(written, back));
        EXPECT_EQ(back.name, "RGB");
        EXPECT_EQ(back.max_db, 3000);
    }
    // A folder that does not exist makes the save return false. The single Critical message
    // counted next also shows that the three good saves raised none.
    EXPECT_FALSE(d.savePaletteTo(dir.filePath(QStringLiteral("no/such/folder/x"))));
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 1u);
}

TEST_F(PaletteDialogTest, NewPaletteWithAnEmptyNameKeepsTheCurrentName)
{
    PaletteDialog d(&catalogue, units::Velocity);
    // The answer has to be scripted before edit_palette, which asks for the name while it runs. An
    // empty text is still a confirmed prompt, so a palette is added under the current name; the
    // cancel further down adds nothing.
    prompter.answerText(QString());
    d.edit_palette();
    ASSERT_EQ(d.paletteList.palettes.size(), 15u);
    EXPECT_EQ(d.paletteList.palettes.back().name, "RGB");
    EXPECT_TRUE(d.paletteList.palettes.back().is_editable);
    // The new entry is also selected, at index 14 after the 14 presets.
    EXPECT_EQ(d.comboBox->currentIndex(), 14);
    prompter.answerCancel();
    d.edit_palette();
    EXPECT_EQ(d.paletteList.palettes.size(), 15u);
}

TEST_F(PaletteDialogTest, ImperialRangeIsShownInFeetAndReturnedInMetres)
{
    units::setUnitSystem(1);
    PaletteDialog d(&catalogue, units::Velocity);
    // The tolerance leaves room for the box's own rounding: 300 m/s is 984.252 ft/s.
    EXPECT_NEAR(d.colorpalette->minValueBox->value(), 300 * units::FEET_PER_METRE, 0.01);
    EXPECT_NEAR(d.colorpalette->maxValueBox->value(), 3000 * units::FEET_PER_METRE, 0.01);
    EXPECT_TRUE(d.colorpalette->maxValueBox->suffix().contains(QLatin1String("ft/s")));
    // Setting the box changes the current palette at once, without OK, and the palette keeps
    // metres: 10000 ft/s * 0.3048 = 3048 m/s.
    d.colorpalette->maxValueBox->setValue(10000);
    EXPECT_NEAR(d.getMaxValue(), 3048.0, 1e-6);
    EXPECT_NEAR(d.paletteList.getCurrentPalette().max_db, 3048.0, 1e-6);
}

// OK with nothing typed gives the range back as it came, small ranges too,
// also for a palette chosen in the list.
TEST_F(PaletteDialogTest, AnUntouchedRangeComesBackAsGiven)
{
    const struct {
        int kind;
        // 2/3 has no finite decimal form, and 0.004 would show as 0.00 with two decimals, so these
        // ranges expose any loss of digits between the box and the getters.
        double min, max;
    } cases[] = {{0, 0.0, 2.0 / 3.0}, {0, 0.004, 0.036}, {0, -0.0213, 0.0071}, {units::Velocity, 312.25, 4821.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        catalogue.setMinForAll(c.min);
        catalogue.setMaxForAll(c.max);
        PaletteDialog d(&catalogue, c.kind);
        // The box may round the bound, hence the tolerance; the getters below are compared
        // exactly, so they cannot simply return the rounded number on display.
        EXPECT_NEAR(d.colorpalette->maxValueBox->value(), c.max, 1e-6);
        EXPECT_EQ(d.getMinValue(), c.min);
        EXPECT_EQ(d.getMaxValue(), c.max);
        // Choosing another palette refills the boxes from that palette, which has the same bounds,
        // and this must not count as an edit that replaces them with rounded values.
        d.comboBox->setCurrentIndex(2);
        EXPECT_EQ(d.getMinValue(), c.min);
        EXPECT_EQ(d.getMaxValue(), c.max);
        EXPECT_EQ(d.paletteList.getCurrentPalette().min_db, c.min);
        EXPECT_EQ(d.paletteList.getCurrentPalette().max_db, c.max);
    }
}

TEST_F(PaletteDialogTest, TypedRangeValuesAreTakenWhenTheTypingIsDone)
{
    // Values typed digit by digit: the box must not judge "5", "50" and
    // "500" on the way to "5000" against the other bound.
    struct Case {
        const char* name;
        double min, max;  // range before the typing
        bool intoMinimum; // which box is typed into
        const char* typed;
        double wantMin, wantMax;
    } cases[] = {
        {"minimum below the maximum", 300, 6000, true, "5000", 5000, 6000},
        {"maximum raised past a partial value below the minimum", 300, 3000, false, "4000", 300, 4000},
        {"minimum above the maximum is refused", 300, 3000, true, "5000", 300, 3000},
        {"maximum below the minimum is refused", 300, 3000, false, "200", 300, 3000},
        {"decimals are kept", 300, 3000, true, "450.5", 450.5, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        catalogue.setMinForAll(c.min);
        catalogue.setMaxForAll(c.max);
        PaletteDialog d(&catalogue, units::Velocity);
        d.show();
        QDoubleSpinBox* box = c.intoMinimum ? d.colorpalette->minValueBox : d.colorpalette->maxValueBox;
        testsupport::typeInto(box, c.typed);
        // Boxes, getters and stored palette are all checked: a refused bound must also disappear
        // from the box, so that the display matches what is returned.
        EXPECT_DOUBLE_EQ(d.colorpalette->minValueBox->value(), c.wantMin);
        EXPECT_DOUBLE_EQ(d.colorpalette->maxValueBox->value(), c.wantMax);
        EXPECT_DOUBLE_EQ(d.getMinValue(), c.wantMin);
        EXPECT_DOUBLE_EQ(d.getMaxValue(), c.wantMax);
        EXPECT_DOUBLE_EQ(d.paletteList.getCurrentPalette().min_db, c.wantMin);
        EXPECT_DOUBLE_EQ(d.paletteList.getCurrentPalette().max_db, c.wantMax);
    }
}

// Under a decimal-comma locale (the interface in Italian) a bound typed with
// a point, as the palette's own scale labels write numbers, keeps its
// decimals instead of reading the point as a thousands separator.
TEST_F(PaletteDialogTest, RangeTypedWithAPointUnderADecimalComma)
{
    ScopedDefaultLocale italian{QLocale(QStringLiteral("it"))};
    struct Case {
        bool intoMinimum;
        const char* typed;
        double wantMin, wantMax;
    } cases[] = {
        {true, "450.5", 450.5, 3000}, {true, "450,5", 450.5, 3000}, {false, "2999.5", 300, 2999.5},
        {false, "1234,75", 300, 1234.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The dialog edits its own copy of the palettes, so every case starts again from 300 to
        // 3000.
        PaletteDialog d(&catalogue, units::Velocity);
        d.show();
        QDoubleSpinBox* box = c.intoMinimum ? d.colorpalette->minValueBox : d.colorpalette->maxValueBox;
        testsupport::typeInto(box, c.typed);
        EXPECT_DOUBLE_EQ(d.getMinValue(), c.wantMin);
        EXPECT_DOUBLE_EQ(d.getMaxValue(), c.wantMax);
        EXPECT_DOUBLE_EQ(d.paletteList.getCurrentPalette().min_db, c.wantMin);
        EXPECT_DOUBLE_EQ(d.paletteList.getCurrentPalette().max_db, c.wantMax);
    }
}

} // namespace

// A refused file must return false and leave the caller's palette as it was. Starting from a file
// the dialog itself saved keeps the rest of the content valid.
TEST_F(PaletteDialogTest, PaletteFilesNestedTooDeeplyOrPackedWithElementsAreRefused)
{
    PaletteDialog d(&catalogue, units::Velocity);
    const QString sound = dir.filePath(QStringLiteral("sound.xml"));
    ASSERT_TRUE(d.savePaletteTo(sound));
    QFile f(sound);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    f.close();
    // The additions go just before the closing root tag, so the document stays well formed and a
    // refusal comes from its depth or element count, not from a syntax error.
    const qsizetype end = text.lastIndexOf("</cereal>");
    ASSERT_GT(end, 0);
    // The intact file reads; the same file with a deep or dense addition does not.
    const struct {
        const char* what;
        QByteArray added;
        bool reads;
    } cases[] = {
        {"intact", QByteArray(), true},
        {"nested 100000 levels", QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000), false},
        {"packed with elements", QByteArray("<a/>").repeated(100000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("crafted.xml"));
        QFile out(path);
        // The same path is reused for every case, so the longer content of an earlier one has to
        // be cut off first.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.left(end) + c.added + text.mid(end));
        out.close();
        ColorPalette back;
        // A marker name: it survives a refusal and is replaced by "RGB" when the file reads.
        back.name = "untouched";
        EXPECT_EQ(PaletteDialog::readPaletteFile(path, back), c.reads);
        EXPECT_EQ(back.name, c.reads ? "RGB" : "untouched");
    }
}
