// Colour lookup, built-in gradients, the palette catalogue and palette files.
#include "marlixgui/colorpalette.h"

#include "file_size_limit.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

namespace {

struct Rgb {
    int r, g, b;
};

// Compares the channels exactly, with no tolerance, and wants full opacity even where the gradient
// answers black.
void expectColor(const ColorGradient& g, double x, Rgb want)
{
    const QColor c = g.getColor(x);
    EXPECT_EQ(c.red(), want.r) << "x = " << x;
    EXPECT_EQ(c.green(), want.g) << "x = " << x;
    EXPECT_EQ(c.blue(), want.b) << "x = " << x;
    EXPECT_EQ(c.alpha(), 255) << "x = " << x;
}

// Starts from an empty gradient because buildPreset appends to the stops already there.
ColorGradient preset(int type)
{
    ColorGradient g;
    g.buildPreset(type);
    return g;
}

// Captures what is written to std::cerr while alive.
class CerrCapture {
public:
    // `buffer` is declared before `old` and so already exists when its stream buffer is handed to
    // std::cerr. The destructor puts the old one back before `buffer` is destroyed.
    CerrCapture() : old(std::cerr.rdbuf(buffer.rdbuf())) {}
    ~CerrCapture() { std::cerr.rdbuf(old); }
    std::string text() const { return buffer.str(); }

private:
    std::ostringstream buffer;
    std::streambuf* old;
};

} // namespace

TEST(ColorGradient, LookupTable)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int type;
        double x;
        Rgb want;
    };
    // Channels are cut and not rounded: 0.25 * 255 = 63.75 gives 63. Stop positions are floats
    // widened to double, so the rows that aim at a stop widen the same float. A plain 0.4 would
    // fall just below the stop at 0.4f, and a plain 0.89 just above the one at 0.89f. Not-a-number
    // gives black, as a position beyond the last stop does.
    const Case cases[] = {
        {0, 0.5, {127, 127, 127}},  // 127.5 truncated
        {0, 0.25, {63, 63, 63}},
        {1, -0.2, {0, 0, 255}},     // below the first stop: the first stop's colour
        {1, 1.0, {255, 0, 0}},
        {1, 1.0001, {0, 0, 0}},     // beyond the last stop: black
        {1, 0.5, {127, 0, 127}},
        {4, 0.2, {0, 0, 254}},      // the stop 0.2f lies a hair above 0.2
        {4, 0.20000000298023224, {0, 0, 255}},
        {1, nan, {0, 0, 0}},
        {2, 0.0, {139, 34, 0}},
        {2, static_cast<double>(0.4f), {241, 234, 52}},
        {12, static_cast<double>(0.89f), {255, 19, 0}},
        {13, 0.5, {221, 221, 221}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        expectColor(preset(c.type), c.x, c.want);
    }
}

TEST(ColorGradient, EmptyAndDegenerateGradients)
{
    const ColorGradient empty;
    // With no stops there is no first colour to fall back on, so positions below, inside and above
    // 0..1 all give black.
    for (double x : {-1.0, 0.0, 0.5, 1.0, 2.0})
        expectColor(empty, x, {0, 0, 0});

    // Two stops at one position: the first decides, the second is never reached.
    ColorGradient twin;
    // The zero distance between these stops leaves no weight to blend by. At 0.1 the first stop's
    // red is used as for any position below it, and 0.6 is already beyond the last stop.
    twin.push_back(GradientColorPoint(1.0, 0.0, 0.0, 0.5));
    twin.push_back(GradientColorPoint(0.0, 1.0, 0.0, 0.5));
    expectColor(twin, 0.5, {255, 0, 0});
    expectColor(twin, 0.1, {255, 0, 0});
    expectColor(twin, 0.6, {0, 0, 0});

    // Components outside 0..1 (a damaged file) stay inside 0..255.
    ColorGradient wild;
    // The position 0.5 is below the only stop, so its colour is used unblended: 2.0 is held to
    // 255, while -1.0 and not-a-number become 0.
    wild.push_back(GradientColorPoint(2.0, -1.0, std::nan(""), 1.0));
    expectColor(wild, 0.5, {255, 0, 0});
}

TEST(ColorGradient, EveryStopOfEveryPresetShowsItsOwnColour)
{
    for (int type = 0; type < ColorGradient::presetCount; ++type) {
        const ColorGradient g = preset(type);
        ASSERT_GE(g.size(), 2u);
        // With stops at exactly 0 and 1, no position inside the range falls beyond the last stop
        // and turns black.
        EXPECT_EQ(g.front().mval, 0.0);
        EXPECT_EQ(g.back().mval, 1.0);
        for (std::size_t i = 0; i < g.size(); ++i) {
            if (i > 0) {
                // Positions must rise strictly, since the second of two equal stops would never be
                // reached.
                EXPECT_LT(g[i - 1].mval, g[i].mval) << "type " << type;
            }
            // Asks at the stored position itself, so the answer must be the stop's own colour, cut
            // to an integer as the lookup does.
            const QColor c = g.getColor(g[i].mval);
            EXPECT_EQ(c.red(), static_cast<int>(g[i].mr * 255)) << "type " << type << " stop " << i;
            EXPECT_EQ(c.green(), static_cast<int>(g[i].mg * 255));
            EXPECT_EQ(c.blue(), static_cast<int>(g[i].mb * 255));
        }
    }
}

TEST(ColorGradient, SinglePrecisionStopPositions)
{
    // The long numbers are what 0.2f, 0.55f and the like become when widened to double, compared
    // exactly. Positions given in double precision would fail here and shift the colours next to a
    // stop; 0.375 and 0.25 are exact in both precisions.
    EXPECT_EQ(preset(2)[1].mval, 0.20000000298023224);
    EXPECT_EQ(preset(3)[3].mval, 0.550000011920929);
    EXPECT_EQ(preset(4)[2].mval, 0.3499999940395355);
    EXPECT_EQ(preset(4)[4].mval, 0.6499999761581421);
    EXPECT_EQ(preset(12)[1].mval, 0.10999999940395355);
    EXPECT_EQ(preset(12)[2].mval, 0.375);
    EXPECT_EQ(preset(12)[4].mval, 0.6600000262260437);
    EXPECT_EQ(preset(12)[5].mval, 0.8899999856948853);
    EXPECT_EQ(preset(7)[1].mval, 0.25);
}

TEST(ColorGradient, UnknownPresetIsRefusedOnceAndPresetsAppend)
{
    // These lie just outside the valid types 0 to 13. A refused type must leave the two stops of
    // preset 0 untouched.
    for (int bad : {14, -1}) {
        ColorGradient g;
        g.buildPreset(0);
        CerrCapture capture;
        g.buildPreset(bad);
        // Comparing the whole captured text also shows that the message is written once and
        // nothing else with it.
        EXPECT_EQ(capture.text(), "Unknown gradient type. \n");
        EXPECT_EQ(g.size(), 2u);
    }
    ColorGradient twice;
    twice.buildPreset(4);
    twice.buildPreset(4);
    // Preset 4 has seven stops, so index 7 is the first stop of the second copy. A caller who
    // wants to replace a preset must clear the gradient first.
    ASSERT_EQ(twice.size(), 14u);
    EXPECT_EQ(twice[7], twice[0]);
}

TEST(ColorPaletteList, DefaultCatalogueInProgramOrder)
{
    const ColorPaletteList list = ColorPaletteList::defaultCatalogue();
    const char* names[] = {"RGB",           "Silva viridis",  "Vulcanic magma",  "Black to White", "White to Black",
                           "Blue to red",   "Tropical parula", "Dark rainbow",   "Early winter",   "Stellar plasma",
                           "Crimson inferno", "Polar cividis", "Electric jet",   "Glacial coolwarm"};
    ASSERT_EQ(list.palettes.size(), 14u);
    EXPECT_EQ(list.curr_palette, 0);
    for (std::size_t i = 0; i < 14; ++i) {
        const ColorPalette& p = list.palettes[i];
        EXPECT_EQ(p.name, names[i]);
        EXPECT_FALSE(p.is_editable);
        EXPECT_EQ(p.min_db, 0.0);
        EXPECT_EQ(p.max_db, 99.99);
        // A place in the catalogue is not a preset type: defaultCatalogueOrder() translates the
        // one into the other.
        EXPECT_EQ(p.color_gradient, preset(ColorPaletteList::defaultCatalogueOrder()[i]));
    }
    EXPECT_EQ(list.getCurrentPalette().name, "RGB");
}

TEST(ColorPaletteList, RangeForAllAndCurrentIndex)
{
    ColorPaletteList list = ColorPaletteList::defaultCatalogue();
    list.setMaxForAll(3500);
    list.setMinForAll(250);
    for (const ColorPalette& p : list.palettes) {
        EXPECT_EQ(p.max_db, 3500);
        EXPECT_EQ(p.min_db, 250);
    }

    list.curr_palette = 3;
    EXPECT_EQ(list.getCurrentPalette().name, "Black to White");
    // One past the last index, 13. The next case is below the first, so the index is checked at
    // both ends.
    list.curr_palette = 14;
    EXPECT_THROW(list.getCurrentPalette(), std::out_of_range);
    list.curr_palette = -1;
    EXPECT_THROW(list.getCurrentPalette(), std::out_of_range);
    // The result tells whether the index was changed: -1 becomes 0 and gives true, and the second
    // call finds a valid index and gives false.
    EXPECT_TRUE(list.repairCurrentIndex());
    EXPECT_EQ(list.curr_palette, 0);
    EXPECT_FALSE(list.repairCurrentIndex());

    ColorPaletteList empty;
    EXPECT_THROW(empty.getCurrentPalette(), std::out_of_range);
    // An empty list has no valid index to move to, so the repair reports no change.
    EXPECT_FALSE(empty.repairCurrentIndex());
}

TEST(ColorPalette, DefaultsAndPresetPalette)
{
    const ColorPalette p;
    EXPECT_TRUE(p.color_gradient.empty());
    EXPECT_TRUE(p.name.empty());
    EXPECT_FALSE(p.is_editable);
    EXPECT_EQ(p.min_db, 0.0);
    EXPECT_EQ(p.max_db, 99.99);

    const ColorPalette jet = ColorPalette::fromPreset(12);
    EXPECT_EQ(jet.name, "Electric jet");
    EXPECT_EQ(jet.color_gradient.size(), 7u);
    // An unknown type gives an empty name here and does not throw.
    EXPECT_TRUE(ColorGradient::presetName(14).empty());
}

namespace {

// All of these palettes share the gradient of preset 4, so the name and the upper limit are what
// tell two saved files apart.
ColorPalette namedPalette(const char* name, double max)
{
    ColorPalette p = ColorPalette::fromPreset(4);
    p.name = name;
    p.is_editable = true;
    p.max_db = max;
    return p;
}

} // namespace

// A palette saved onto a full disk is a failure, and the file saved before
// at that name keeps its palette; with room the new palette is saved.
TEST(ColorPaletteFile, SavingOntoAFullDiskFailsAndKeepsTheEarlierFile)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "file size limits need a Unix system";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("mine.xml"));
    ASSERT_TRUE(ColorPalette::writeFile(path, namedPalette("earlier", 2500)));
    const QByteArray earlier = testsupport::readFile(path);
    const ColorPalette later = namedPalette("later", 4800);
    // Starts as true, so the EXPECT_FALSE below can pass only if writeFile reported the failure.
    bool saved = true;
    {
        // The limit of 64 bytes is too small for a palette file. The inner scope ends it before
        // the file is read back and before the second save, which needs the room.
        testsupport::FileSizeLimit full(64);
        // Without a limit in force the save would simply succeed, so the test stops here and does
        // not blame writeFile.
        ASSERT_TRUE(full.active());
        saved = ColorPalette::writeFile(path, later);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(testsupport::readFile(path), earlier);
    // Hidden files are listed too, so a half-written temporary file left beside the palette would
    // show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("mine.xml")});

    ASSERT_TRUE(ColorPalette::writeFile(path, later));
    ColorPalette back;
    ASSERT_TRUE(ColorPalette::readFile(path, back));
    EXPECT_EQ(back.name, "later");
    EXPECT_EQ(back.max_db, 4800);
#endif
}

// A file above the size limit is refused before it is read, a sound palette
// padded past the limit too; the palette is left as it was and nothing is
// thrown. Padded to the limit the same palette reads.
TEST(ColorPaletteFile, FilesAboveTheSizeLimitAreRefusedUnread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sound = dir.filePath(QStringLiteral("sound.xml"));
    ASSERT_TRUE(ColorPalette::writeFile(sound, namedPalette("padded", 3100)));
    const QByteArray text = testsupport::readFile(sound);
    // The padded cases need a sound file smaller than the limit, since they fill up the
    // difference.
    ASSERT_LT(text.size(), 100000);
    const QString huge = dir.filePath(QStringLiteral("huge.xml"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The cast comes before the shift because 64 << 30 is 2^36, about 68.7 billion, which
        // overflows a 32-bit int.
        ASSERT_TRUE(f.resize(qint64(64) << 30)); // sparse: no disk space used
    }
    // The two padded files differ by one byte and sit on either side of the limit, so the limit
    // itself must still be accepted.
    const struct {
        const char* name;
        QString path;
        qint64 padTo; // 0: as it is
        bool reads;
    } cases[] = {
        {"64 GiB", huge, 0, false},
        {"padded past the limit", dir.filePath(QStringLiteral("past.xml")), ColorPalette::maxFileBytes + 1, false},
        {"padded to the limit", dir.filePath(QStringLiteral("at.xml")), ColorPalette::maxFileBytes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The spaces follow the end of the XML, where they change nothing in its meaning, so size
        // alone decides. The 64 GiB file has padTo 0 and is already on disk.
        if (c.padTo > 0)
            ASSERT_TRUE(testsupport::writeFile(c.path, text + QByteArray(c.padTo - text.size(), ' ')));
        ColorPalette p = ColorPalette::fromPreset(1);
        const std::string before = p.name;
        // Starts as the wrong answer, so a call that throws before assigning cannot pass the check
        // below.
        bool read = !c.reads;
        EXPECT_NO_THROW(read = ColorPalette::readFile(c.path, p));
        EXPECT_EQ(read, c.reads);
        // The palette starts as preset 1: a refused file must leave that name, and an accepted one
        // must replace it with the saved name.
        EXPECT_EQ(p.name, c.reads ? "padded" : before);
    }
}
