/*
 * Converts travel-time files of several formats to OTTE and reads the result back with
 * readOtteTravelTimes, so that writer and reader are tested together. The tests compare shots,
 * geophone sets and positions; a shot refers to the last two by index. Input that cannot be
 * converted must give 1 and leave no output file. Two further tests protect files that exist
 * already: an output that is also an input is refused, and a write that fails keeps the earlier
 * output.
 */
#include "../formats/traveltime_samples.h"
#include "converter_test_support.h"
#include "file_size_limit.h"
#include "traveltime_conversions.h"
#include "traveltime_readers.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

namespace {

TravelTimeFileContent readBack(const std::string& otte)
{
    TravelTimeFileContent c;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one. After a failed read the content still comes back, so callers check sizes
    // before they index.
    EXPECT_EQ(readOtteTravelTimes(otte, c.shots, c.spreads, c.positions), 0);
    return c;
}

} // namespace

TEST(TravelTimeConversions, GeophoneSetsAreSharedOnlyWhenEqual)
{
    std::vector<GeophoneSet> sets;
    const GeophoneSet a = {{0, 0}, {1, 0}};
    // The result is the index of the equal set, or of the new one at the end of sets. Equal means
    // the same points in the same order: a changed second coordinate, a swapped order or a shorter
    // list makes a new set.
    EXPECT_EQ(findOrAppendGeophoneSet(sets, a), 0);
    EXPECT_EQ(findOrAppendGeophoneSet(sets, a), 0);
    EXPECT_EQ(findOrAppendGeophoneSet(sets, {{0, 0}, {1, 0.5}}), 1);
    EXPECT_EQ(findOrAppendGeophoneSet(sets, {{1, 0}, {0, 0}}), 2);
    EXPECT_EQ(findOrAppendGeophoneSet(sets, {{0, 0}}), 3);
    // NaN is not equal to itself, so a set that holds one is not found again and is appended each
    // time, here as 4 and 5. Empty sets are kept apart too, as 6 and 7.
    EXPECT_EQ(findOrAppendGeophoneSet(sets, {{NAN, 0}}), 4);
    EXPECT_EQ(findOrAppendGeophoneSet(sets, {{NAN, 0}}), 5);
    EXPECT_EQ(findOrAppendGeophoneSet(sets, {}), 6);
    EXPECT_EQ(findOrAppendGeophoneSet(sets, {}), 7);
}

TEST(TravelTimeConversions, GenericFilesOneShotEach)
{
    ConverterFiles f;
    // Accepted forms: separators in front of the first field, a fourth field, and in b.txt Windows
    // line ends and a last line without one.
    const std::string a = f.write("a.txt", "0;100;0.010\n;;2;100.5;0.012\n4;101;0.014;extra\n");
    const std::string b = f.write("b.txt", "0;100;0.020\r\n2;100.5;0.018\r\n4;101;0.016");
    const std::string c = f.write("c.txt", "0;100;0.020\n2;100.5;0.018\n");
    const std::string out = f.path("generic.otte");
    ASSERT_EQ(convertGenericTxtToOtte({a, b, c}, out, {-1.5, 6.25, 12345.678}, {99, 100.125, 101}), 0);
    const TravelTimeFileContent r = readBack(out);
    // The files a and b hold the same receivers and share set 0; c lacks the third receiver and
    // gets set 1. The shot positions come from the two lists in the call, one entry per file.
    ASSERT_EQ(r.spreads.size(), 2u);
    EXPECT_EQ(r.spreads[0], (GeophoneSet{{0, 100}, {2, 100.5}, {4, 101}}));
    ASSERT_EQ(r.shots.size(), 3u);
    EXPECT_EQ(r.shots[1].setIndex, 0);
    EXPECT_EQ(r.shots[2].setIndex, 1);
    EXPECT_EQ(r.shots[2].positionIndex, 2);
    EXPECT_EQ(r.positions[2], (OttePosition{12345.678, 101, ""}));
    EXPECT_EQ(r.shots[0].times, (std::vector<double>{0.010, 0.012, 0.014}));
}

// Lines that cannot be a receiver end the conversion, and no output is written.
TEST(TravelTimeConversions, GenericFailuresWriteNothing)
{
    ConverterFiles f;
    const std::string out = f.path("never.otte");
    const std::pair<const char*, const char*> cases[] = {
        {"two fields", "0;100\n"},
        {"decimal comma", "10,5;100;0.01\n"},
        {"heading line", "x;z;t\n0;100;0.01\n"},
        {"empty line inside", "0;100;0.01\n\n2;100;0.02\n"},
        {"empty file", ""},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_EQ(convertGenericTxtToOtte({f.write("bad.txt", content)}, out, {0}, {0}, &why), 1);
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(ConverterFiles::exists(out));
    }
    const std::string good = f.write("good.txt", "0;100;0.01\n");
    EXPECT_EQ(convertGenericTxtToOtte({good, good}, out, {0}, {0}), 1); // second file has no position
    EXPECT_EQ(convertGenericTxtToOtte({f.path("missing.txt")}, out, {0}, {0}), 1);
    EXPECT_FALSE(ConverterFiles::exists(out));
}

TEST(TravelTimeConversions, SeisImagerFilesKeepEachShotWithItsSource)
{
    ConverterFiles f;
    // After the heading, the second number of line two is the shot count. Each shot then gives its
    // source x and its number of receivers, followed by one line per receiver with x and time:
    // here shots at -2 and 50 with three receivers each.
    const std::string one = f.write("one.vs", "SeisImager\n1 2\n-2 3\n  0   12.5\n2 14\n4 15.5\n"
                                              "50 3\n0 30\n2 28\n4 26\n");
    const std::string two = f.write("two.vs", "header\n0 1\n100 2\n0 40\n2 38\n");
    const std::string out = f.path("vs.otte");
    ASSERT_EQ(convertSeisImagerVsFilesToOtte({one, two}, out), 0);
    const TravelTimeFileContent r = readBack(out);
    ASSERT_EQ(r.shots.size(), 3u);
    ASSERT_EQ(r.positions.size(), 3u);
    for (std::size_t s = 0; s < 3; ++s)
        EXPECT_EQ(r.shots[s].positionIndex, static_cast<int>(s));
    EXPECT_EQ(r.positions[2].x, 100.0);
    // The times of the .vs file are in milliseconds and the reader returns seconds: 12.5 becomes
    // 0.0125. The OTTE file itself keeps 12.5, as the text search below shows.
    EXPECT_EQ(r.shots[0].times[0], 0.0125);
    EXPECT_EQ(r.shots[0].setIndex, r.shots[1].setIndex);
    EXPECT_NE(r.shots[2].setIndex, r.shots[0].setIndex);
    EXPECT_NE(ConverterFiles::read(out).find("12.5;14;15.5;"), std::string::npos);

    ASSERT_EQ(convertSeisImagerVsToOtte(one, out), 0);
    EXPECT_EQ(readBack(out).shots.size(), 2u);

    // Files that end early, counts that are not counts, a missing file.
    for (const char* bad : {"h\n1 2\n-2 3\n0 12.5\n", "h\n1 -1\n", "h\n1 1\n0 2.5\n0 1\n1 1\n", "h\n1 1\n0 x\n"}) {
        // The bad files in order: two shots announced but the data ends after one receiver, a shot
        // count of -1, a receiver count of 2.5, and a time that is text.
        SCOPED_TRACE(bad);
        std::string why;
        EXPECT_EQ(convertSeisImagerVsToOtte(f.write("bad.vs", bad), f.path("bad.otte"), &why), 1);
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(ConverterFiles::exists(f.path("bad.otte")));
    }
    EXPECT_EQ(convertSeisImagerVsFilesToOtte({one, f.path("absent.vs")}, f.path("merged.otte")), 1);
    EXPECT_FALSE(ConverterFiles::exists(f.path("merged.otte")));
}

// Files of the shared readers convert to OTTE files that read back as the
// original files read.
TEST(TravelTimeConversions, GeogigaAndWinsismRoundTrip)
{
    ConverterFiles f;
    const std::string txt = f.write("g.txt", ttsamples::geogiga);
    const std::string xyz = f.write("w.xyz", ttsamples::xyz);
    TravelTimeFileContent direct;
    ASSERT_EQ(convertGeogigaTxtToOtte(txt, f.path("g.otte")), 0);
    ASSERT_EQ(readTxtTravelTimes(txt, direct.shots, direct.spreads, direct.positions), 0);
    TravelTimeFileContent back = readBack(f.path("g.otte"));
    EXPECT_EQ(back.spreads, direct.spreads);
    ASSERT_EQ(back.shots.size(), direct.shots.size());
    for (std::size_t s = 0; s < back.shots.size(); ++s)
        EXPECT_EQ(back.shots[s].times, direct.shots[s].times);

    ASSERT_EQ(convertWinsismXyzToOtte(xyz, f.path("w.otte")), 0);
    direct = {};
    ASSERT_EQ(readXyzTravelTimes(xyz, direct.shots, direct.spreads, direct.positions), 0);
    back = readBack(f.path("w.otte"));
    EXPECT_EQ(back.shots, direct.shots);
    EXPECT_EQ(back.positions, direct.positions);

    std::string why;
    EXPECT_EQ(convertWinsismXyzToOtte(f.write("bad.xyz", "nonsense"), f.path("bad.otte"), &why), 1);
    EXPECT_NE(why.find("Invalid header"), std::string::npos);
    EXPECT_FALSE(ConverterFiles::exists(f.path("bad.otte")));
}

// An output that is one of the inputs, however its path reaches it, is
// refused before anything is written: the input keeps its bytes.
TEST(TravelTimeConversions, OutputThatIsAnInputIsRefused)
{
    struct Way {
        const char* name;
        // Returns an output path that leads to the input, after creating the folder or link which
        // that path needs.
        std::function<std::string(ConverterFiles&, const std::string& input)> output;
    };
    const Way ways[] = {
        {"same path", [](ConverterFiles&, const std::string& input) { return input; }},
        {"through ..",
         [](ConverterFiles& f, const std::string& input) {
             QDir(f.dir.path()).mkdir("sub");
             return f.path("sub/../" + std::filesystem::path(input).filename().string());
         }},
        {"through a link",
         [](ConverterFiles& f, const std::string& input) {
             const std::string link = f.path("result.otte");
             std::filesystem::create_symlink(input, link);
             return link;
         }},
    };
    struct Conversion {
        const char* name;
        const char* inputName;
        std::string content;
        std::function<int(const std::string& input, const std::string& output, std::string* why)> run;
    };
    const Conversion conversions[] = {
        {"Geogiga", "g.txt", ttsamples::geogiga,
         [](const std::string& in, const std::string& out, std::string* why) {
             return convertGeogigaTxtToOtte(in, out, why);
         }},
        {"SeisImager, the second of two", "b.vs", "h\n1 1\n5 2\n0 10\n2 12.5\n",
         [](const std::string& in, const std::string& out, std::string* why) {
             // The tested input is the second of two, so comparing the output with the first file
             // alone would miss it. The first belongs to another ConverterFiles object, which
             // lives until the call has returned.
             ConverterFiles first;
             return convertSeisImagerVsFilesToOtte({first.write("a.vs", "h\n0 1\n100 2\n0 40\n2 38\n"), in}, out,
                                                   why);
         }},
        {"generic text", "shot.txt", "0;100;0.010\n2;100.5;0.012\n",
         [](const std::string& in, const std::string& out, std::string* why) {
             return convertGenericTxtToOtte({in}, out, {0}, {0}, why);
         }},
    };
    for (const Conversion& c : conversions) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(c.name) + ", " + way.name);
            ConverterFiles f;
            const std::string input = f.write(c.inputName, c.content);
            const std::string output = way.output(f, input);
            std::string why;
            EXPECT_EQ(c.run(input, output, &why), 1);
            EXPECT_EQ(why, "The output file is the input file " + input + "; choose another name.");
            EXPECT_EQ(ConverterFiles::read(input), c.content);
        }
    }
}

// On a disk that fills up while the OTTE file is written the conversion
// fails with the system's reason, and an earlier output keeps its bytes.
TEST(TravelTimeConversions, FullDiskKeepsTheEarlierOutput)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "file size limits need a Unix system";
#else
    ConverterFiles f;
    const std::string input = f.write("g.txt", ttsamples::geogiga);
    // Both files must be written before the limit is set, or writing them could fail as well.
    const std::string output = f.write("g.otte", "earlier OTTE file\n");
    std::string why;
    int result = 0;
    {
        // The inner scope ends the life of the limit object before the checks run and read files;
        // result and why are declared outside so that they outlast it.
        testsupport::FileSizeLimit full(16);
        ASSERT_TRUE(full.active());
        result = convertGeogigaTxtToOtte(input, output, &why);
    }
    EXPECT_EQ(result, 1);
    EXPECT_NE(why.find(output), std::string::npos) << why;
    EXPECT_NE(why.find(std::strerror(EFBIG)), std::string::npos) << why;
    EXPECT_EQ(ConverterFiles::read(output), "earlier OTTE file\n");
    // Hidden files are listed too, so a half-written temporary file left beside the output would
    // show.
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"g.otte", "g.txt"}));
#endif
}
