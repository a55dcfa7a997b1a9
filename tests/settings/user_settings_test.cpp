/*
 * Checks that settings survive a trip through their XML file, that keys absent from it get
 * defaults, and that unusable content is refused without touching the object. Tests put a file in
 * a temporary folder, either with save() or as hand-made text through wrap() and writeRaw(), then
 * read it back. The fixture's load() returns the result flag, the settings and the console text
 * together, so a test can check all three. Defaults and messages are compared literally, so
 * changing either in the settings class means changing the expectations here.
 */
#include "repeated_text.h"
#include "user_settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <sstream>

namespace {

class UserSettingsTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, and the folder is deleted with it, so no settings
    // file carries over from one test to the next.
    QTemporaryDir dir;
    std::string path() const { return dir.filePath("Quovera_settings.xml").toStdString(); }

    void writeRaw(const std::string& xml) const
    {
        // Opening truncates the old content, so loops can reuse the same path. Binary mode keeps
        // line ends as given, and the destructor closes the file before load() reads it.
        std::ofstream out(path(), std::ios::binary);
        out << xml;
    }

    static std::string wrap(const std::string& body)
    {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal>\n" + body + "</cereal>\n";
    }

    // Loads and returns what the console received.
    struct Loaded {
        bool ok;
        UserSettings settings;
        std::string out, err;
    };
    // Starts from a newly constructed object, so a key absent from the file shows up as its
    // default. gtest allows one capture per stream at a time, so this must not be called while a
    // test is capturing output itself.
    Loaded load() const
    {
        UserSettings s(path());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool ok = s.load();
        Loaded r{ok, s, "", ""};
        r.out = testing::internal::GetCapturedStdout();
        r.err = testing::internal::GetCapturedStderr();
        return r;
    }
};

// Values meant to differ from the defaults: a field left at its default would pass the round trip
// even if it were never written. A new setting needs a line here too.
UserSettings unusualSettings(const std::string& path)
{
    UserSettings s(path);
    s.language = "it";
    s.measurementUnitSystem = 1;
    s.fillWiggle = false;
    s.zoomIn = true;
    s.cutHorizontal = false;
    s.showFiltered = false;
    s.showAllTraces = true;
    s.twoColors = true;
    s.savePngHColorbar = true;
    s.app_style = 2;
    s.refractionLineRed = 10;
    s.refractionLineGreen = 20;
    s.refractionLineBlue = 30;
    s.refractionLineWidth = 5;
    // The sum is 0.30000000000000004, not the double nearest to 0.3, so writing too few digits
    // would break the exact comparison.
    s.agcWindowLength_ms = 0.1 + 0.2;
    s.agcType = 2;
    s.agcTargetLevel = 1.0 / 3.0;
    // Too small for fixed notation with a few decimals, which would turn it into 0.
    s.agcMinGain = 1e-300;
    s.agcMaxGain = 123456.789012345678;
    s.agcApplyToAll = false;
    s.agcPreserveRelative = true;
    s.filterHighPassEnabled = true;
    s.filterHighPassFreq = 7.25;
    s.filterHighPassOrder = 6;
    s.filterLowPassEnabled = true;
    s.filterLowPassFreq = 211.5;
    s.filterLowPassOrder = 8;
    s.filterApplyToOriginal = false;
    s.aiPickingEnabled = false;
    s.aiAutoPickOnNewProject = false;
    s.aiFilterEnabled = false;
    s.notchEnabled = true;
    s.notchFreq = 60.0;
    s.notchQ = 12.5;
    return s;
}

TEST_F(UserSettingsTest, RoundTripIsExactAlsoUnderDecimalCommaLocale)
{
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Under this locale, C number formatting writes 7.25 as 7,25, and parsing 7.25 stops at the
    // point and gives 7. Both save and load must be independent of it.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "it_IT.UTF-8"), nullptr) << "it_IT.UTF-8 locale missing";
    const UserSettings written = unusualSettings(path());
    ASSERT_TRUE(written.save());
    const Loaded r = load();
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.settings, written);
    // A complete file loads silently; the console notes are for absent keys.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

TEST_F(UserSettingsTest, FileHasKeysInOrderWithoutTypeAttributes)
{
    ASSERT_TRUE(UserSettings(path()).save());
    QFile f(QString::fromStdString(path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    EXPECT_FALSE(text.contains("type="));
    const char* order[] = {"language", "measurementUnitSystem", "zoomIn", "cutHorizontal", "fillWiggle",
                           "showFiltered", "showAllTraces", "agcWindowLength_ms", "agcType", "agcTargetLevel",
                           "agcMinGain", "agcMaxGain", "agcApplyToAll", "agcPreserveRelative", "savePngHColorbar",
                           "twoColors", "app_style", "refractionLineRed", "refractionLineGreen",
                           "refractionLineBlue", "refractionLineWidth", "filterHighPassEnabled",
                           "filterHighPassFreq", "filterHighPassOrder", "filterLowPassEnabled", "filterLowPassFreq",
                           "filterLowPassOrder", "filterApplyToOriginal", "notchEnabled", "notchFreq", "notchQ",
                           "aiPickingEnabled", "aiAutoPickOnNewProject", "aiFilterEnabled"};
    // indexOf returns -1 for an absent key, so starting at -1 makes the strict comparison fail for
    // a missing first key but accept position 0. Each later key must stand after the one before
    // it. A new key that is not in the list goes unnoticed.
    qsizetype last = -1;
    for (const char* key : order) {
        const qsizetype at = text.indexOf(QStringLiteral("<%1>").arg(key));
        ASSERT_GT(at, last) << key;
        last = at;
    }
    // Checks the text form of two defaults: a plain decimal number, and a boolean written as a
    // word instead of 0 or 1.
    EXPECT_TRUE(text.contains("<agcMinGain>0.02</agcMinGain>"));
    EXPECT_TRUE(text.contains("<fillWiggle>true</fillWiggle>"));
}

TEST_F(UserSettingsTest, OldFileWithOnlyLanguageAndUnitsGetsDefaultsAndNotes)
{
    writeRaw(wrap("\t<language>it</language>\n\t<measurementUnitSystem>1</measurementUnitSystem>\n"));
    const Loaded r = load();
    ASSERT_TRUE(r.ok);
    UserSettings expected(path());
    expected.language = "it";
    expected.measurementUnitSystem = 1;
    EXPECT_EQ(r.settings, expected);
    // Only this oldest note goes to stderr; the later ones are expected on stdout.
    EXPECT_EQ(r.err, "First time running version 2019.1. Some setting where not in.\nUnknown settings set to default.\n");
    const std::string unknown = "Unknown settings set to default.\n";
    // Compared as a whole, so the order of the notes and the space before some line ends count.
    // The 2020.0 note is expected twice, and the last four notes name their defaults themselves
    // instead of adding the common line.
    const std::string expectedOut =
        "First time running version 2020.0. Some setting where not in. \n" + unknown +
        "First time running version 2020.0. Some setting where not in. \n" + unknown +
        "First time running version 2020.2. Some setting where not in. \n" + unknown +
        "First time running version 2024.0. Some setting where not in. \n" + unknown +
        "First time running version 2025.0. Refraction line settings not found. \n"
        "Using default refraction line settings (gray).\n"
        "First time running version 2026.0. AGC settings not found. Using defaults.\n"
        "First time running version 2026.0. Filtering settings not found. Using defaults.\n"
        "First time running version 2026.0. AI picking settings not found. Using defaults.\n";
    EXPECT_EQ(r.out, expectedOut);
}

TEST_F(UserSettingsTest, KeysAreFoundByNameFirstOccurrenceWinsAndGroupsFallBackWhole)
{
    ASSERT_TRUE(unusualSettings(path()).save());
    std::ifstream in(path());
    std::stringstream ss;
    ss << in.rdbuf();
    std::string xml = ss.str();
    // Drop the width, move the language to the end, and repeat a key.
    const auto cut = [&xml](const std::string& element) {
        const auto at = xml.find(element);
        ASSERT_NE(at, std::string::npos) << element;
        xml.erase(at, element.size());
    };
    cut("\t<refractionLineWidth>5</refractionLineWidth>\n");
    cut("\t<language>it</language>\n");
    cut("\t<aiFilterEnabled>false</aiFilterEnabled>\n");
    xml.insert(xml.find("</cereal>"), "\t<agcType>1</agcType>\n\t<language>it</language>\n");
    writeRaw(xml);

    const Loaded r = load();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.settings.language, "it");
    EXPECT_EQ(r.settings.agcType, 2); // the first occurrence
    // The file still holds 10, 20 and 30, but without the width the whole refraction line group
    // goes back to 128, 128, 128 and 2.
    EXPECT_EQ(r.settings.refractionLineRed, 128);
    EXPECT_EQ(r.settings.refractionLineGreen, 128);
    EXPECT_EQ(r.settings.refractionLineBlue, 128);
    EXPECT_EQ(r.settings.refractionLineWidth, 2);
    // Saved as false and then cut, so true can only be the default.
    EXPECT_TRUE(r.settings.aiFilterEnabled);
    EXPECT_DOUBLE_EQ(r.settings.notchQ, 12.5);
}

// Wherever the second occurrence of a key stands (also directly after the key
// read before it), the first occurrence is the one read.
TEST_F(UserSettingsTest, FirstOccurrenceWinsWhereverTheDuplicateStands)
{
    struct Case {
        const char* name;
        std::string body;
        std::string language;
        int units;
        bool zoomIn;
    };
    // Aimed at a reader that tries the element after the last one read before searching by name.
    // In the first case, language is followed by units 0, yet the earlier 1 must win. In the
    // second, zoomIn true must come from the file, as the other cases show its default is false.
    const Case cases[] = {
        {"duplicate right after the key read before it",
         "\t<measurementUnitSystem>1</measurementUnitSystem>\n\t<language>it</language>\n"
         "\t<measurementUnitSystem>0</measurementUnitSystem>\n",
         "it", 1, false},
        {"duplicate right after the previous key of a group",
         "\t<zoomIn>true</zoomIn>\n\t<language>en</language>\n\t<measurementUnitSystem>0</measurementUnitSystem>\n"
         "\t<zoomIn>false</zoomIn>\n",
         "en", 0, true},
        {"duplicate at the end",
         "\t<language>it</language>\n\t<measurementUnitSystem>1</measurementUnitSystem>\n"
         "\t<language>en</language>\n\t<measurementUnitSystem>0</measurementUnitSystem>\n",
         "it", 1, false},
        {"same key three times in a row",
         "\t<language>de</language>\n\t<language>it</language>\n\t<language>en</language>\n", "de", 0, false},
    };
    for (const Case& c : cases) {
        writeRaw(wrap(c.body));
        const Loaded r = load();
        ASSERT_TRUE(r.ok) << c.name;
        EXPECT_EQ(r.settings.language, c.language) << c.name;
        EXPECT_EQ(r.settings.measurementUnitSystem, c.units) << c.name;
        EXPECT_EQ(r.settings.zoomIn, c.zoomIn) << c.name;
    }
}

TEST_F(UserSettingsTest, UnusableFilesAreAFirstRunAndChangeNothing)
{
    struct Case {
        const char* name;
        std::string content;
    };
    // The third case is well-formed but lacks language, the one key that a file cannot do without.
    // The dense case has it and is still refused, because of its 100000 extra elements.
    const Case cases[] = {
        {"not xml", "this is not xml"},
        {"other root element", "<?xml version=\"1.0\"?>\n<settings>\n\t<language>it</language>\n</settings>\n"},
        {"no language", wrap("\t<measurementUnitSystem>1</measurementUnitSystem>\n")},
        {"truncated", "<?xml version=\"1.0\"?>\n<cereal>\n\t<language>it</lang"},
        {"empty", ""},
        // Deeper than a parser's stack allows, and packed with elements.
        {"nested 100000 levels", wrap(testsupport::repeated("<a>", 100000) + testsupport::repeated("</a>", 100000))},
        {"dense", wrap("\t<language>it</language>\n" + testsupport::repeated("<a/>", 100000))},
    };
    for (const Case& c : cases) {
        writeRaw(c.content);
        // Starting from unusual values, a load that reset the fields to defaults before failing
        // would show in the comparison below.
        UserSettings s = unusualSettings(path());
        const UserSettings before = s;
        testing::internal::CaptureStdout();
        // EXPECT instead of ASSERT, since returning here would leave stdout captured and skip the
        // remaining cases.
        EXPECT_FALSE(s.load()) << c.name;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(s, before) << c.name;
    }
    UserSettings none(dir.filePath("missing.xml").toStdString());
    EXPECT_FALSE(none.fileExists());
    EXPECT_FALSE(none.load());
    EXPECT_FALSE(UserSettings("").fileExists());
}

TEST_F(UserSettingsTest, FailedSaveKeepsThePreviousFile)
{
    ASSERT_TRUE(unusualSettings(path()).save());
    // save() is expected to report a missing folder by returning false, not to create it.
    UserSettings elsewhere(dir.filePath("no/such/folder/settings.xml").toStdString());
    EXPECT_FALSE(elsewhere.save());
    const Loaded r = load();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.settings.language, "it");
}

} // namespace
