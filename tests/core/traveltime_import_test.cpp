/*
 * Loads small travel time files into a document and checks what arrives there. Each test writes a
 * text into a temporary folder, passes the path to loadTravelTimes and compares the return value,
 * 0 for success and 1 for failure, with the spreads and shots in the document. The log file, read
 * back as text, and the scripted prompt service, which records notices, show what was reported on
 * the way.
 */
#include "tomodocument.h"

#include "../formats/traveltime_samples.h"
#include "logger.h"
#include "scripted_prompt_service.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class TravelTimeImport : public ::testing::Test {
protected:
    TravelTimeImport() : logger(dir.filePath("log.txt").toStdString()), doc(&logger), scope(&script) {}

    QString write(const QString& name, const std::string& content)
    {
        const QString path = dir.filePath(name);
        // The temporary stream is closed at the end of this statement, so the content is written
        // out before a test loads the path. Binary mode keeps line breaks as given.
        std::ofstream(path.toStdString(), std::ios::binary) << content;
        return path;
    }
    std::string logText()
    {
        std::ifstream in(dir.filePath("log.txt").toStdString());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The order of these members matters: they are built from top to bottom, so the folder exists
    // before the logger gets its path, and the script before the scope points to it. They are
    // destroyed in reverse, so the document goes before its logger.
    QTemporaryDir dir;
    Logger logger;
    TomoDocument doc;
    ScriptedPromptService script;
    ScopedPromptService scope;
};

} // namespace

TEST_F(TravelTimeImport, OtteShotsBecomeRecordsWithoutTraceSets)
{
    ASSERT_EQ(doc.loadTravelTimes(write("picks.otte", ttsamples::otte)), 0);
    ASSERT_EQ(doc.goephonesStringSet.size(), 1u);
    EXPECT_EQ(doc.goephonesStringSet[0].size(), 4u);
    ASSERT_EQ(doc.ttArray.size(), 2u);
    const TravelTime& first = doc.ttArray[0];
    EXPECT_EQ(first.indexStesa, 0);
    EXPECT_EQ(first.traceSetID, -1);
    EXPECT_EQ(first.shotPos2d, (Point2D{-2, 100}));
    ASSERT_EQ(first.ttMisurati.size(), 4u);
    // The text has 12.5 and 18 for the first and last time; the reader stores a thousandth of
    // them.
    EXPECT_DOUBLE_EQ(first.ttMisurati[0], 0.0125);
    EXPECT_DOUBLE_EQ(first.ttMisurati[3], 0.018);
    EXPECT_EQ(first.ttCalcolati, std::vector<double>(4, -1.0));
    EXPECT_EQ(doc.ttArray[1].shotPos2d, (Point2D{50, 101}));
    EXPECT_TRUE(script.calls().empty());
    EXPECT_TRUE(doc.traceSets.empty());
}

TEST_F(TravelTimeImport, ReaderIsChosenByTheExactExtension)
{
    struct Case {
        const char* name;
        const char* content;
        int result;
    };
    const Case cases[] = {
        {"a.csv", ttsamples::csv, 0},      {"a.CSV", ttsamples::csv, 0},   {"a.txt", ttsamples::geogiga, 0},
        {"a.xyz", ttsamples::xyz, 0},      {"a.XYZ", ttsamples::xyz, 0},   {"a.OTTE", ttsamples::otte, 1},
        {"a.Csv", ttsamples::csv, 1},      {"a.TXT", ttsamples::geogiga, 1}, {"otte", ttsamples::otte, 1},
        {"dir.otte/picks", ttsamples::otte, 1},
    };
    QDir(dir.path()).mkdir("dir.otte");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what an accepted case left behind, or the check for an empty ttArray would fail
        // on the next refused one.
        doc.reset(&logger);
        const QString path = write(c.name, c.content);
        EXPECT_EQ(doc.loadTravelTimes(path), c.result);
        EXPECT_EQ(doc.ttArray.empty(), c.result == 1);
        if (c.result == 1) {
            // The log can still hold messages of earlier cases, but each path is different, so
            // those cannot satisfy this search.
            EXPECT_NE(logText().find("Invalid input TT file : " + path.toStdString()), std::string::npos);
        }
    }
}

// A shot whose times do not match its spread is imported, with a notice
// through the prompt service for each such shot.
TEST_F(TravelTimeImport, MismatchedCountIsNoticedAndImported)
{
    std::string text = ttsamples::otte;
    // These 18 characters hold four times; the replacement drops the last, leaving shot 0 with
    // three times for four geophones.
    text.replace(text.find("12.5;14.3;16.1;18;"), 18, "12.5;14.3;16.1;");
    ASSERT_EQ(doc.loadTravelTimes(write("short.otte", text)), 0);
    ASSERT_EQ(doc.ttArray.size(), 2u);
    EXPECT_EQ(doc.ttArray[0].ttMisurati.size(), 3u);
    EXPECT_EQ(doc.ttArray[0].ttCalcolati.size(), 3u);
    ASSERT_EQ(script.count(PromptService::Kind::Critical), 1u);
    EXPECT_EQ(script.calls()[0].text, "Tt size not match geophones size at #0 shot");
    EXPECT_NE(logText().find("Tt size not match geophones size at #0 shot"), std::string::npos);
}

// A file that fails anywhere, also in the set-index check after reading,
// leaves the document exactly as it was.
TEST_F(TravelTimeImport, MalformedFileLeavesTheDocumentUntouched)
{
    doc.goephonesStringSet.push_back({{1, 2}});
    TravelTime kept;
    kept.indexStesa = 0;
    kept.ttMisurati = {0.5};
    kept.ttCalcolati = {0.0};
    doc.ttArray.push_back(kept);

    std::string badSet = ttsamples::otte;
    // Turns a set index of 0 into 1. The file holds one spread, so 0 is the one valid index.
    badSet.replace(badSet.find("0\n1\n30"), 1, "1");
    std::string noSets = "otte 1.0 2 0\n-2;\n100;\n0\n0\n5;\n";
    const std::pair<const char*, std::string> cases[] = {
        {"set.otte", badSet},
        {"none.otte", noSets},
        {"bad.csv", "x;z;0\nx;z;1\n0;1;abc\n"},
        {"bad.txt", std::string(ttsamples::geogiga).substr(0, 300)},
        {"bad.xyz", "Shot number, Shot elevation\n1\n100\n"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(doc.loadTravelTimes(write(name, content)), 1);
        // The document is not reset between cases, so a shot or spread added or lost by one of
        // them shows in these sizes.
        ASSERT_EQ(doc.goephonesStringSet.size(), 1u);
        ASSERT_EQ(doc.ttArray.size(), 1u);
        EXPECT_EQ(doc.ttArray[0].ttMisurati, std::vector<double>{0.5});
    }
    EXPECT_TRUE(script.calls().empty());
}
