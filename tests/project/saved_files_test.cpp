// Files saved by the program (and a few edited by hand) load into the same
// objects as before the XML reader changed: each is loaded, saved again, and
// the result compared byte for byte with what the earlier reader gave for it
// (tests/data/xml/expected, see tests/data/README.md).
#include "project_fixture.h"

#include "layout_template_library.h"
#include "user_settings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <zip.h>

#include <fstream>
#include <ostream>
#include <iterator>
#include <map>
#include <string>

using namespace projecttest;

namespace {

const std::string dataDir = std::string(QUOVERA_REALDATA_DIR) + "/xml/";
// Built from dataDir, so it must stay below it: constants in one source file are initialised in
// the order they are written.
const std::string expectedDir = dataDir + "expected/";

// Reads in binary mode, so that line ends are compared as they are on disk. A missing file gives
// an empty string, which is why the tests ask exists() where the difference matters.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path) { return std::ifstream(path).good(); }

// The XML members of an archive by name, and the list of all member names.
std::map<std::string, std::string> xmlMembers(const std::string& archive, std::string& names)
{
    std::map<std::string, std::string> members;
    int error = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    // An archive that cannot be opened gives an empty map, which the test catches with its own
    // assertion.
    if (!z)
        return members;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        const std::string name = zip_get_name(z, zip_uint64_t(i), 0);
        // Names are added in archive order, so a comparison of the list also notices members that
        // changed places.
        names += name + "\n";
        // The length test comes first, because size() - 4 would wrap around for a shorter name.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".xml") != 0)
            continue;
        zip_stat_t stat;
        zip_stat_index(z, zip_uint64_t(i), 0, &stat);
        // stat.size is the unpacked size, so the buffer holds the whole member.
        std::string data(stat.size, '\0');
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (f && zip_fread(f, data.data(), stat.size) == zip_int64_t(stat.size))
            members[name] = data;
        if (f)
            zip_fclose(f);
    }
    // Closes the archive without writing anything back.
    zip_discard(z);
    return members;
}

class SavedProject : public ::testing::TestWithParam<const char*> {};

TEST_P(SavedProject, LoadsAsBefore)
{
    const std::string name = GetParam();
    QTemporaryDir tmp;
    const std::string dir = tmp.path().toStdString();
    Project p;
    ASSERT_EQ(load(p, dataDir + name, dir + "/work", nullptr), 0) << name;
    // The archive is written from the loaded objects, so a value lost or altered while loading
    // shows up as a difference in its XML.
    ASSERT_EQ(saveOnThread(p, dir + "/again.qvr", dir + "/work2"), 0) << name;
    std::string names;
    const auto members = xmlMembers(dir + "/again.qvr", names);
    const std::string expected = expectedDir + name + ".d/";
    EXPECT_EQ(names, fileText(expected + "members.txt")) << name;
    ASSERT_FALSE(members.empty());
    // Compares with EXPECT_TRUE and not EXPECT_EQ, so a failure names the member instead of
    // printing two whole documents.
    for (const auto& [member, text] : members)
        EXPECT_TRUE(text == fileText(expected + member)) << name << ": " << member << " differs";
}

INSTANTIATE_TEST_SUITE_P(Files, SavedProject, ::testing::Values("project_saved.qvr", "project_edited.qvr"));

// Ties a data file to the function that handles its format, so that one test body serves layouts,
// palettes and settings.
struct SavedFile {
    const char* name;
    // Loads `path` and, when it loads, saves it to `again`; the outcome as
    // "loaded" (with any warnings, one a line) or "refused" (with the message).
    std::string (*loadAndSave)(const std::string& path, const std::string& again);
};

// GoogleTest finds this function by its name and argument type and uses it to print the parameter;
// otherwise it would print the raw bytes of the struct.
void PrintTo(const SavedFile& c, std::ostream* out) { *out << c.name; }

// The error text and the warnings, in their order, are part of the outcome. Rewording a message
// therefore also means changing the expected outcome file.
std::string layoutOutcome(const std::string& path, const std::string& again)
{
    printlayout::PrintLayout layout;
    QString error;
    QStringList warnings;
    if (!printlayout::LayoutTemplateLibrary::loadFromFile(layout, QString::fromStdString(path), &error, &warnings))
        return "refused: " + error.toStdString() + "\n";
    EXPECT_TRUE(printlayout::LayoutTemplateLibrary::saveToFile(layout, QString::fromStdString(again)));
    std::string outcome = "loaded\n";
    for (const QString& w : warnings)
        outcome += w.toStdString() + "\n";
    return outcome;
}

std::string paletteOutcome(const std::string& path, const std::string& again)
{
    ColorPalette palette;
    if (!ColorPalette::readFile(QString::fromStdString(path), palette))
        return "refused\n";
    EXPECT_TRUE(ColorPalette::writeFile(QString::fromStdString(again), palette));
    return "loaded\n";
}

std::string settingsOutcome(const std::string& path, const std::string& again)
{
    UserSettings settings(path);
    if (!settings.load())
        return "refused\n";
    // The settings object saves to its own filePath. Without this change the save would overwrite
    // the data file it was loaded from.
    settings.filePath = again;
    EXPECT_TRUE(settings.save());
    return "loaded\n";
}

class SavedXmlFile : public ::testing::TestWithParam<SavedFile> {};

TEST_P(SavedXmlFile, LoadsAsBefore)
{
    const SavedFile& c = GetParam();
    QTemporaryDir tmp;
    const std::string again = tmp.path().toStdString() + "/again.xml";
    const std::string outcome = c.loadAndSave(dataDir + c.name, again);
    EXPECT_EQ(outcome, fileText(expectedDir + c.name + ".outcome.txt")) << c.name;
    const std::string expected = expectedDir + c.name;
    // A refused file is not saved again and so must have no expected copy either; both sides have
    // to agree before the contents are compared.
    EXPECT_EQ(exists(again), exists(expected)) << c.name;
    if (exists(expected))
        EXPECT_TRUE(fileText(again) == fileText(expected)) << c.name << " saved again differs";
}

INSTANTIATE_TEST_SUITE_P(Files, SavedXmlFile,
                         ::testing::Values(SavedFile{"layout_saved.xml", layoutOutcome},
                                           SavedFile{"layout_tricky.xml", layoutOutcome},
                                           SavedFile{"layout_legacy.xml", layoutOutcome},
                                           SavedFile{"layout_broken.xml", layoutOutcome},
                                           SavedFile{"palette_saved.xml", paletteOutcome},
                                           SavedFile{"palette_tricky.xml", paletteOutcome},
                                           SavedFile{"palette_badnumber.xml", paletteOutcome},
                                           SavedFile{"settings_saved.xml", settingsOutcome},
                                           SavedFile{"settings_tricky.xml", settingsOutcome},
                                           SavedFile{"settings_old.xml", settingsOutcome},
                                           SavedFile{"settings_broken.xml", settingsOutcome}),
                         [](const ::testing::TestParamInfo<SavedFile>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // name is cut at the first dot: layout_saved.xml becomes
                             // layout_saved. What is left must be unique within the list.
                             std::string n = info.param.name;
                             return n.substr(0, n.find('.'));
                         });

} // namespace
