/*
 * Writes small travel time files in four text formats (OTTE, CSV, Geogiga TX_CURVE and XYZ) and
 * checks the shots, spreads and positions read back from them. The Reader wrappers give the four
 * functions one signature, so the fixture and the table-driven tests can treat them alike. Most
 * inputs are the samples of ttsamples with one spot changed by replaced(). A reader returns 0 on
 * success, or 1 with a reason in the string it is given. The formats differ in the unit of their
 * times and in whether a read replaces or extends the lists passed in.
 */
#include "traveltime_readers.h"
#include "traveltime_samples.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

using Reader = std::function<int(const std::string&, TravelTimeFileContent&, std::string*)>;

const Reader otteReader = [](const std::string& p, TravelTimeFileContent& c, std::string* why) {
    return readOtteTravelTimes(p, c.shots, c.spreads, c.positions, why);
};
const Reader csvReader = [](const std::string& p, TravelTimeFileContent& c, std::string* why) {
    return readCsvTravelTimes(p, ";", c.shots, c.spreads, c.positions, why);
};
// The same, with the notes of values the read passed over or cut short.
const Reader csvWithNotices = [](const std::string& p, TravelTimeFileContent& c, std::string* why) {
    // Only this wrapper hands over the notices list; csvReader leaves that argument out, so tests
    // that use it can't look at notices.
    return readCsvTravelTimes(p, ";", c.shots, c.spreads, c.positions, why, &c.notices);
};
const Reader txtReader = [](const std::string& p, TravelTimeFileContent& c, std::string* why) {
    return readTxtTravelTimes(p, c.shots, c.spreads, c.positions, why);
};
const Reader xyzReader = [](const std::string& p, TravelTimeFileContent& c, std::string* why) {
    return readXyzTravelTimes(p, c.shots, c.spreads, c.positions, why);
};

// Expects text with bare '\n' line ends; a line that already ends in "\r\n" would come out with
// two carriage returns.
std::string withCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Strips the whole run of line ends, so "a\r\n\r\n" becomes "a" and trailing blank lines go too.
std::string withoutFinalNewline(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Changes the first occurrence only, so the fragment must be long enough to hit the intended spot.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    // A fragment that is absent fails the test; otherwise a malformed case would quietly run on
    // the unchanged sample. EXPECT is used because an ASSERT can't return from a function that
    // yields a value.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// GoogleTest makes a new fixture for each test, so each has its own directory, removed again when
// the fixture is destroyed.
class TravelTimeReaders : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& content)
    {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        // Binary mode keeps the line ends exactly as given on every platform. The temporary stream
        // closes at the end of the statement, so the content is on disk before a reader opens the
        // path.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    int read(const Reader& reader, const std::string& content, TravelTimeFileContent& out, std::string* why = nullptr)
    {
        // Every call overwrites the same file, so only the latest content exists at any time.
        return reader(write("input", content), out, why);
    }
    // The reader must fail, and its reason must mention the fragment.
    void expectFailure(const Reader& reader, const std::string& content, const std::string& fragment)
    {
        TravelTimeFileContent out;
        std::string why;
        EXPECT_EQ(read(reader, content, out, &why), 1) << content;
        EXPECT_NE(why.find(fragment), std::string::npos) << "reason: " << why;
        // Holds for readers that leave no shots behind on failure. The Geogiga reader keeps
        // entries that were there before the call, so its test checks sizes itself.
        EXPECT_TRUE(out.shots.empty());
    }

    QTemporaryDir dir;
};

void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected)
{
    // A wrong size ends this helper before it can index past the end; the calling test carries on
    // after the failure.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(actual[i], expected[i]) << "entry " << i;
}

} // namespace

// Line ends, a missing final newline, lists without a final ';' and a UTF-8
// byte order mark at the start (a spreadsheet's "CSV UTF-8") read alike.
TEST_F(TravelTimeReaders, LineEndVariantsReadAlike)
{
    struct Case {
        const char* name;
        Reader reader;
        std::string text;
    };
    // Drops each ';' that stands directly before a line end and keeps those between values, so
    // "0;2;\n" becomes "0;2\n".
    const std::string otteNoSemicolons = [] {
        std::string t = ttsamples::otte;
        std::string out;
        for (std::size_t i = 0; i < t.size(); ++i)
            if (!(t[i] == ';' && i + 1 < t.size() && t[i + 1] == '\n'))
                out += t[i];
        return out;
    }();
    // The reverse case for CSV: two lines gain a final ';', which must not count as one more
    // value.
    const std::string csvSemicolons = replaced(replaced(ttsamples::csv, "5;9\n", "5;9;\n"), "20\n", "20;\n");
    for (const Case& c : {Case{"otte", otteReader, ttsamples::otte}, Case{"csv", csvReader, ttsamples::csv},
                          Case{"txt", txtReader, ttsamples::geogiga}, Case{"xyz", xyzReader, ttsamples::xyz}}) {
        SCOPED_TRACE(c.name);
        TravelTimeFileContent reference;
        ASSERT_EQ(read(c.reader, c.text, reference), 0);
        // Without this check, a reader that found nothing in any variant would pass every
        // comparison below.
        ASSERT_FALSE(reference.shots.empty());
        std::vector<std::string> variants = {withCrLf(c.text), withoutFinalNewline(c.text),
                                             withoutFinalNewline(withCrLf(c.text)), "\xEF\xBB\xBF" + c.text,
                                             "\xEF\xBB\xBF" + withCrLf(c.text)};
        // Only the OTTE sample ends its lists with ';', so this variant is added for it alone.
        if (std::string(c.name) == "otte")
            variants.push_back(otteNoSemicolons);
        if (std::string(c.name) == "csv")
            variants.push_back(withCrLf(csvSemicolons));
        for (const std::string& v : variants) {
            TravelTimeFileContent other;
            std::string why;
            EXPECT_EQ(read(c.reader, v, other, &why), 0) << why;
            EXPECT_EQ(other.shots, reference.shots);
            EXPECT_EQ(other.spreads, reference.spreads);
            EXPECT_EQ(other.positions, reference.positions);
        }
    }
}

TEST_F(TravelTimeReaders, OtteReadsSpreadsPositionsAndMilliseconds)
{
    TravelTimeFileContent c;
    ASSERT_EQ(read(otteReader, ttsamples::otte, c), 0);
    ASSERT_EQ(c.spreads.size(), 1u);
    EXPECT_EQ(c.spreads[0], (GeophoneSet{{0, 100}, {2, 100.5}, {4, 101}, {6, 101.2}}));
    EXPECT_EQ(c.positions, (std::vector<OttePosition>{{-2, 100, ""}, {50, 101, ""}}));
    ASSERT_EQ(c.shots.size(), 2u);
    // The file gives milliseconds and the reader returns seconds: 12.5 becomes 0.0125.
    expectTimes(c.shots[0].times, {0.0125, 0.0143, 0.0161, 0.018});
    EXPECT_EQ(c.shots[1].positionIndex, 1);
    EXPECT_EQ(c.shots[1].sourceX, 50.0);
    EXPECT_EQ(c.shots[1].sourceZ, 101.0);

    // Two spreads; z entries beyond the x entries are ignored; a number
    // followed by letters keeps its numeric prefix.
    const std::string two = "otte 1.0 2 2\n0;1;\n5;5;9;\n10;11;12;\n6;6;6;\n3;\n0;\n"
                            "1\n0\n7.5abc;8;9;\n0 0\n1;2;\n";
    // The same content object is used again: two shots instead of four show that this reader
    // replaces the earlier result. The first shot names set 1 and position 0, so its three times
    // belong to the second spread. The line "0 0" shows that both indices may share a line, and
    // "7.5abc" is read as 7.5 ms, or 0.0075 s.
    ASSERT_EQ(read(otteReader, two, c), 0);
    ASSERT_EQ(c.spreads.size(), 2u);
    EXPECT_EQ(c.spreads[0], (GeophoneSet{{0, 5}, {1, 5}}));
    EXPECT_EQ(c.spreads[1].size(), 3u);
    ASSERT_EQ(c.shots.size(), 2u);
    EXPECT_EQ(c.shots[0].setIndex, 1);
    expectTimes(c.shots[0].times, {0.0075, 0.008, 0.009});
    EXPECT_EQ(c.shots[1].setIndex, 0);
}

TEST_F(TravelTimeReaders, OtteMalformedFilesFail)
{
    const std::string base = ttsamples::otte;
    struct Case {
        std::string text;
        const char* reason;
    };
    // Each case breaks one spot and names the part of the reason it must give. "0\n1\n30" is the
    // start of the second shot: set index, position index and first time. With two positions only
    // 0 and 1 are valid, so both 2 and -1 are refused. The number 1e999 overflows a double and
    // counts as not a number, as does "nan". The last case announces 4000000000 spreads but holds
    // one, and must fail because the file ends rather than try to make room for them all.
    const Case cases[] = {
        {"", "not an OTTE file"},
        {replaced(base, "otte", "OTTE"), "not an OTTE file"},
        {"\n\xEF\xBB\xBF" + base, "not an OTTE file"}, // a byte order mark only counts at the start
        {replaced(base, "otte", "otte;"), "not an OTTE file"},
        {replaced(base, "1.0", "one"), "header"},
        {"otte\n1.0\n2\n", "header"},
        {"otte\n1.0\n2\n-1\n", "negative"},
        {replaced(base, "0;2;4;6;", "0;x;4;6;"), "not a number"},
        {replaced(base, "100;100.5;101;101.2;", "100;100.5;101;"), "shorter"},
        {replaced(base, "-2;50;", "-2;1e999;"), "not a number"},
        {replaced(base, "0\n1\n30", "0\n2\n30"), "designates no source position"},
        {replaced(base, "0\n1\n30", "0\n-1\n30"), "designates no source position"},
        {replaced(base, "0\n1\n30", "zero\n1\n30"), "set index"},
        {replaced(base, "0\n1\n30", "0\none\n30"), "position index"},
        {replaced(base, "30;25;20;15;", "30;nan;20;15;"), "not a number"},
        {base + "0\n", "position index"},
        {base + "0\n1\n", "ends before the times"},
        {base.substr(0, base.find("-2;50;")), "source position"},
        {"otte 1.0 2 4000000000\n0;\n0;\n", "ends before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        expectFailure(otteReader, c.text, c.reason);
    }
}

TEST_F(TravelTimeReaders, OtteFileThatCannotBeOpened)
{
    TravelTimeFileContent c;
    // Three leftover shots show that a failed open still empties the list.
    c.shots.resize(3);
    std::string why;
    EXPECT_EQ(readOtteTravelTimes(dir.filePath("missing.otte").toStdString(), c.shots, c.spreads, c.positions, &why),
              1);
    EXPECT_TRUE(c.shots.empty());
    EXPECT_NE(why.find("cannot be open."), std::string::npos);
}

TEST_F(TravelTimeReaders, CsvTableOfShotsAndGeophones)
{
    TravelTimeFileContent c;
    ASSERT_EQ(read(csvReader, ttsamples::csv, c), 0);
    ASSERT_EQ(c.spreads.size(), 1u);
    EXPECT_EQ(c.spreads[0], (GeophoneSet{{0, 100}, {2, 100}}));
    ASSERT_EQ(c.shots.size(), 3u);
    EXPECT_EQ(c.positions[1], (OttePosition{10, 100, ""}));
    // Rows are geophones and columns are shots, so the times of one shot run down a column: 1 and
    // 3 ms for the first shot.
    expectTimes(c.shots[0].times, {0.001, 0.003});
    expectTimes(c.shots[2].times, {0.009, 0.007});
    // Every shot column makes its own position, so the third shot has position index 2.
    EXPECT_EQ(c.shots[2].positionIndex, 2);
    EXPECT_EQ(c.shots[2].sourceX, 20.0);

    // A blank line, or a line of separators, ends the table.
    for (const char* stop : {"\n", ";;;\n"}) {
        // The row after the stop line is well formed and would make a third geophone if the reader
        // went on.
        ASSERT_EQ(read(csvReader, std::string(ttsamples::csv) + stop + "4;100;1;1;1\n", c), 0);
        EXPECT_EQ(c.spreads[0].size(), 2u);
    }
    // Line 1 without shots: the rows still make the spread.
    ASSERT_EQ(read(csvReader, "x;z\nx;z\n0;100\n2;100\n", c), 0);
    EXPECT_TRUE(c.shots.empty());
    EXPECT_EQ(c.spreads[0].size(), 2u);
    // An empty file: one empty spread, no shots.
    ASSERT_EQ(read(csvReader, "", c), 0);
    ASSERT_EQ(c.spreads.size(), 1u);
    EXPECT_TRUE(c.spreads[0].empty());
    EXPECT_TRUE(c.shots.empty());
}

// An empty cell is a slot without a pick: later values stay with their shot.
TEST_F(TravelTimeReaders, CsvEmptyCellKeepsLaterValuesInTheirColumns)
{
    TravelTimeFileContent c;
    // In "0;100;12;;15" the 15 belongs to the third shot, as the empty cell holds the place of the
    // second. A missing pick is stored as time 0.0, so each shot still has one entry per geophone.
    ASSERT_EQ(read(csvReader, "x;z;0;10;20\nx;z;100;100;100\n0;100;12;;15\n2;100;;4;\n", c), 0);
    ASSERT_EQ(c.shots.size(), 3u);
    expectTimes(c.shots[0].times, {0.012, 0.0});
    expectTimes(c.shots[1].times, {0.0, 0.004});
    expectTimes(c.shots[2].times, {0.015, 0.0});
}

// A time beyond the last shot column is not read, and each line holding one
// is named once; the values before it are kept.
TEST_F(TravelTimeReaders, CsvValuesBeyondTheLastShotAreNamedByLine)
{
    TravelTimeFileContent c;
    ASSERT_EQ(read(csvWithNotices, "x;z;0;10\nx;z;100;100\n0;100;12;3;7;8\n2;100;4;5\n4;100;;6;;9\n", c), 0);
    ASSERT_EQ(c.shots.size(), 2u);
    expectTimes(c.shots[0].times, {0.012, 0.004, 0.0});
    expectTimes(c.shots[1].times, {0.003, 0.005, 0.006});
    ASSERT_EQ(c.notices.size(), 2u);
    EXPECT_NE(c.notices[0].find("line 3: the value in column 5"), std::string::npos) << c.notices[0];
    EXPECT_NE(c.notices[1].find("line 5: the value in column 6"), std::string::npos) << c.notices[1];

    TravelTimeFileContent clean;
    ASSERT_EQ(read(csvWithNotices, "x;z;0;10\nx;z;100;100\n0;100;12;3;;\n", clean), 0);
    EXPECT_TRUE(clean.notices.empty()) << "empty cells after the last shot are no values";
}

// A decimal comma ends a cell's number, as the table's numbers take a
// decimal point: the values stay as read, and every cell read short is
// named, so that the user learns that the table was not read as it means.
TEST_F(TravelTimeReaders, CsvCellsReadShortAtADecimalCommaAreNamed)
{
    TravelTimeFileContent c;
    // "10,5" is read as 10, "2,5" as 2 and "12,5" as 12 ms. The cell "5ms" is also cut after its
    // number, but gives no notice, as no comma ended it.
    ASSERT_EQ(read(csvWithNotices, "x;z;0;10,5\nx;z;100;100\n0;100;12,5;3\n2,5;100,4;4;5ms\n", c), 0);
    ASSERT_EQ(c.shots.size(), 2u);
    EXPECT_DOUBLE_EQ(c.shots[1].sourceX, 10.0);
    expectTimes(c.shots[0].times, {0.012, 0.004});
    expectTimes(c.shots[1].times, {0.003, 0.005});
    ASSERT_EQ(c.spreads.size(), 1u);
    ASSERT_EQ(c.spreads[0].size(), 2u);
    EXPECT_DOUBLE_EQ(c.spreads[0][1].x, 2.0);
    EXPECT_DOUBLE_EQ(c.spreads[0][1].z, 100.0);
    const std::vector<std::string> named = {"line 1: the x of shot 1 \"10,5\"", "line 3: the time in column 3 \"12,5\"",
                                            "line 4: the geophone's x \"2,5\"", "line 4: the geophone's z \"100,4\""};
    // The exact count also proves that "5ms" was not named. Notices come in the order of the file.
    ASSERT_EQ(c.notices.size(), named.size());
    for (std::size_t k = 0; k < named.size(); ++k)
        EXPECT_NE(c.notices[k].find(named[k]), std::string::npos) << c.notices[k];
}

// Lines far longer than 255 characters are read whole, and later lines too.
TEST_F(TravelTimeReaders, CsvLongLinesAreReadWhole)
{
    const int shots = 120;
    std::string l1 = "x;z", l2 = "x;z", r1 = "0;100", r2 = "2;100";
    for (int k = 0; k < shots; ++k) {
        l1 += ";" + std::to_string(k * 2.5);
        l2 += ";100.25";
        r1 += ";" + std::to_string(10 + k);
        r2 += ";" + std::to_string(20 + k);
    }
    // Guards the test itself: r1 is the shortest of the four lines, so if it passes 255
    // characters, they all do.
    ASSERT_GT(r1.size(), 255u);
    TravelTimeFileContent c;
    ASSERT_EQ(read(csvReader, l1 + "\n" + l2 + "\n" + r1 + "\n" + r2 + "\n", c), 0);
    ASSERT_EQ(c.shots.size(), static_cast<std::size_t>(shots));
    EXPECT_EQ(c.spreads[0].size(), 2u);
    // The last column holds 10 + 119 and 20 + 119, thus 0.129 s and 0.139 s; a line cut short
    // would lose them.
    expectTimes(c.shots[shots - 1].times, {(10.0 + shots - 1) / 1000.0, (20.0 + shots - 1) / 1000.0});
    EXPECT_EQ(c.positions[shots - 1].x, (shots - 1) * 2.5);
}

TEST_F(TravelTimeReaders, CsvMalformedFilesFail)
{
    const std::string base = ttsamples::csv;
    struct Case {
        std::string text;
        const char* reason;
    };
    // An empty time cell is allowed, but a row with too few cells, a word in place of a time or an
    // empty x or z is not. The two header lines must agree as well: each shot x needs an
    // elevation, and an elevation without a shot is refused.
    const Case cases[] = {
        {replaced(base, "2;100;3;4;7", "2"), "needs x and z"},
        {replaced(base, "2;100;3;4;7", "2;100;3;4"), "fewer times"},
        {replaced(base, "2;100;3;4;7", "2;100;3;four;7"), "not a number"},
        {replaced(base, "2;100;3;4;7", ";100;3;4;7"), "x or z"},
        {replaced(base, "x;z;100;100;100", "x;z;100;100;100;100"), "more values"},
        {replaced(base, "x;z;100;100;100", "x;z;100;100"), "no elevation"},
        {replaced(base, "x;z;100;100;100", "x;z;100;;100"), "z of shot 1"},
        {replaced(base, "x;z;0;10;20", "x;z;0;ten;20"), "x of shot 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        expectFailure(csvReader, c.text, c.reason);
    }
    TravelTimeFileContent c;
    // The call passes no string for the reason, so a failure must also work without one.
    EXPECT_EQ(readCsvTravelTimes(dir.filePath("none.csv").toStdString(), ";", c.shots, c.spreads, c.positions), 1);
}

TEST_F(TravelTimeReaders, GeogigaBlocksMakeOneFlatSpread)
{
    TravelTimeFileContent c;
    ASSERT_EQ(read(txtReader, ttsamples::geogiga, c), 0);
    ASSERT_EQ(c.spreads.size(), 1u);
    // The format has a single elevation for the whole file, so every geophone and every source
    // gets z = 100.
    EXPECT_EQ(c.spreads[0], (GeophoneSet{{0, 100}, {2, 100}, {4, 100}, {6, 100}}));
    EXPECT_EQ(c.positions, (std::vector<OttePosition>{{-2, 100, "shot1.sg2"}, {50, 100, "shot2.sg2"}}));
    ASSERT_EQ(c.shots.size(), 2u);
    EXPECT_EQ(c.shots[1].positionIndex, 1);
    expectTimes(c.shots[0].times, {0.004, 0.005, 0.006, 0.007}); // not scaled

    // Without the blank line between blocks, with TX_CURVE alone on line 1 and
    // without INFO lines, the same.
    TravelTimeFileContent other;
    // The outer calls work on the result of the inner ones, so all three changes end up in one
    // text.
    std::string compact = replaced(ttsamples::geogiga, "\n\nSEISMIC", "\nSEISMIC");
    compact = replaced(replaced(compact, "TX_CURVE exported", "TX_CURVE"), "INFO:line 1\nINFO:made by hand\n", "");
    ASSERT_EQ(read(txtReader, compact, other), 0);
    EXPECT_EQ(other.shots, c.shots);
    EXPECT_EQ(other.spreads, c.spreads);

    // A second block with three receivers: the spread keeps four geophones,
    // the first three take the second block's x.
    const std::string shorter =
        replaced(replaced(ttsamples::geogiga, "NUMBER_OF_RECEIVERS:4\nNo X T Flag\n1 0 0.030",
                          "NUMBER_OF_RECEIVERS:3\nNo X T Flag\n1 0.5 0.030"),
                 "4 6 0.024 1\n", "");
    c = {}; // this reader appends
    ASSERT_EQ(read(txtReader, shorter, c), 0);
    EXPECT_EQ(c.spreads[0].size(), 4u);
    // The second block wrote over the first block's x of 0. The fourth geophone, which the second
    // block lacks, stays from the first.
    EXPECT_EQ(c.spreads[0][0].x, 0.5);
    EXPECT_EQ(c.shots[1].times.size(), 3u);

    // No shots: one empty spread; a drive letter cuts the name at its colon.
    c = {};
    // With no block to supply receivers, the reader still adds a spread, so the list isn't empty
    // after a successful read.
    ASSERT_EQ(read(txtReader, "TX_CURVE\nVERSION: 1\nELEVATION:5\nTOTAL_NUMBER_OF_SHOTS:0\n", c), 0);
    ASSERT_EQ(c.spreads.size(), 1u);
    EXPECT_TRUE(c.spreads[0].empty());
    c = {};
    ASSERT_EQ(read(txtReader, replaced(ttsamples::geogiga, "shot1.sg2", "C:\\data\\shot1.sg2"), c), 0);
    EXPECT_EQ(c.positions[0].name, "C");
}

TEST_F(TravelTimeReaders, GeogigaMalformedFilesFailAndTakeBackWhatTheyAppended)
{
    const std::string base = ttsamples::geogiga;
    struct Case {
        std::string text;
        const char* reason;
    };
    // Blocks are counted from 0 in the reasons: announcing three shots where two exist gives
    // "block 2: missing". The header keys must match exactly, in case and without a blank before
    // the colon. Counts must be numeric and in range, which rules out "two", 1e300 and -4. A count
    // of 5 receivers with four rows ends early, while 999999999 is refused as more than the file
    // can hold.
    const Case cases[] = {
        {replaced(base, "TX_CURVE", "tx_curve"), "line 1"},
        {replaced(base, "VERSION:", "VERSION"), "line 2"},
        {replaced(base, "ELEVATION:100", "ELEVATION : 100"), "ELEVATION"},
        {replaced(base, "ELEVATION:100", "ELEVATION:"), "no value"},
        {replaced(base, "ELEVATION:100", "ELEVATION:high"), "elevation is not a number"},
        {replaced(base, "SHOTS:2", "SHOTS:3"), "block 2: missing"},
        {replaced(base, "SHOTS:2", "SHOTS:two"), "number of shots"},
        {replaced(base, "SHOTS:2", "SHOTS:1e300"), "number of shots"},
        {replaced(base, "SHOT_LOCATION:50", "SHOT_LOCATION:far"), "shot location"},
        {replaced(base, "RECEIVERS:4\nNo X T Flag\n1 0 0.030", "RECEIVERS:5\nNo X T Flag\n1 0 0.030"),
         "ends early"},
        {replaced(base, "RECEIVERS:4\nNo X T Flag\n1 0 0.030", "RECEIVERS:999999999\nNo X T Flag\n1 0 0.030"),
         "more receivers announced"},
        {replaced(base, "2 2 0.028 1", "2 2 x 1"), "not numeric"},
        {replaced(base, "RECEIVERS:4\nNo X T Flag\n1 0 0.004", "RECEIVERS:-4\nNo X T Flag\n1 0 0.004"), "count"},
        {replaced(base, "SHOTS:2\nSEISMIC", "SHOTS:2\nSEISMIC_DATA_FILE_NAMES"), "SEISMIC_DATA_FILE_NAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TravelTimeFileContent out;
        // One shot and two positions stand for the results of an earlier read. Several cases fail
        // only in the second block, after the first one was read, so the reader must take back its
        // own entries and leave these in place. expectFailure won't do here, as it demands an
        // empty shot list.
        out.shots.resize(1);
        out.positions.resize(2);
        std::string why;
        EXPECT_EQ(read(txtReader, c.text, out, &why), 1);
        EXPECT_NE(why.find(c.reason), std::string::npos) << "reason: " << why;
        EXPECT_EQ(out.shots.size(), 1u);
        EXPECT_EQ(out.positions.size(), 2u);
        EXPECT_TRUE(out.spreads.empty());
    }
}

TEST_F(TravelTimeReaders, XyzSectionsInAscendingNumberOrder)
{
    TravelTimeFileContent c;
    ASSERT_EQ(read(xyzReader, ttsamples::xyz, c), 0);
    ASSERT_EQ(c.spreads.size(), 1u);
    EXPECT_EQ(c.spreads[0], (GeophoneSet{{0, 100}, {2, 100.5}, {4, 101}, {6, 101.2}}));
    EXPECT_EQ(c.positions, (std::vector<OttePosition>{{-2, 100, ""}, {50, 101, ""}}));
    ASSERT_EQ(c.shots.size(), 2u);
    // The file gives these as 30 28 26 24, so this format is scaled from milliseconds, unlike
    // Geogiga.
    expectTimes(c.shots[1].times, {0.030, 0.028, 0.026, 0.024});

    // Shots listed 2, 1 and receivers 3, 1, 2: output in ascending number;
    // several blanks count as one; a heading with a leading blank matches.
    const std::string shuffled = "Shot number, Shot elevation\n2 1\n101 100\n"
                                 "  Shot number, Shot distance\n1   2\n-2   50\n"
                                 "Receiver number, receiver distance\n3 1 2\n4 0 2\n"
                                 "Receiver number, receiver elevation\n1 2 3\n7 8 9\n"
                                 "FBP times\n1 2 3\n4 5 6\nignored trailing line\n";
    // Values are matched by number, not by place: elevations "2 1" over "101 100" give shot 1 the
    // 100 and shot 2 the 101. Receivers "3 1 2" over "4 0 2" put receiver 1 at x = 0. Having two
    // positions, not four, also shows that the second read replaced the first.
    ASSERT_EQ(read(xyzReader, shuffled, c), 0);
    EXPECT_EQ(c.positions, (std::vector<OttePosition>{{-2, 100, ""}, {50, 101, ""}}));
    EXPECT_EQ(c.spreads[0], (GeophoneSet{{0, 7}, {2, 8}, {4, 9}}));
    expectTimes(c.shots[0].times, {0.001, 0.002, 0.003});
}

TEST_F(TravelTimeReaders, XyzMalformedFilesFailWithTheirMessage)
{
    const std::string base = ttsamples::xyz;
    struct Case {
        std::string text;
        const char* reason;
    };
    // Both sections on shots must list the same numbers without repeats, and so must both on
    // receivers. A longer list, "1 1" or "1 3" is therefore reported under the heading of the
    // section where the mismatch shows. A heading may have a leading blank but no trailing one.
    // Tabs don't separate values, so "4\t5\t6\t7" is one entry and the times come out too few. In
    // "0 two", reading the word as 0 would repeat the number 0, so it has to be refused as a
    // number.
    const Case cases[] = {
        {replaced(base, "Shot number, Shot distance", "Shot number, Shot distance "),
         "Invalid header : Shot number, Shot distance "},
        {replaced(base, "1 2\n100 101\n", "1 2 3\n100 101 102\n"), "Invalid shot ids : Shot number, Shot distance"},
        {replaced(base, "1 2\n-2 50\n", "1 1\n-2 50\n"), "Invalid shot ids : Shot number, Shot distance"},
        {replaced(base, "1 2\n-2 50\n", "1 3\n-2 50\n"), "Invalid shot ids : Shot number, Shot distance"},
        {replaced(base, "1 2\n100 101\n", "1 2\n100\n"), "Invalid match : Shot number, Shot elevation"},
        {replaced(base, "1 2 3 4\n100 100.5", "1 2 3\n100 100.5"), "Invalid match : Receiver number, receiver elev"},
        {replaced(base, "1 2 3 4\n100 100.5 101 101.2", "1 2 3\n100 100.5 101"), "Invalid phone list : "},
        {replaced(base, "1 2 3 4\n100 100.5 101 101.2", "1 2 3 5\n100 100.5 101 101.2"), "Invalid phone ids : "},
        {replaced(base, "1 2 3 4\n100 100.5 101 101.2", "1 2 3 3\n100 100.5 101 101.2"), "Invalid phone ids : "},
        {replaced(base, "30 28 26 24", "30 28 26"), "Invalid times : FBP times"},
        {replaced(base, "30 28 26 24\n", ""), "Invalid times : FBP times"},
        {replaced(base, "4 5 6 7", "4\t5\t6\t7"), "Invalid times : FBP times"},
        // A non-numeric number never merges into number 0.
        {replaced(base, "1 2\n100 101\n", "0 two\n100 101\n"), "Invalid number : Shot number, Shot elevation"},
        {replaced(base, "1 2 3 4\n0 2 4 6", "1 2 x 4\n0 2 4 6"), "Invalid number : Receiver number, receiver dist"},
        {replaced(base, "30 28 26 24", "30 28 - 24"), "Invalid number : FBP times"},
        {"", "Invalid header : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        expectFailure(xyzReader, c.text, c.reason);
    }
    std::string why;
    TravelTimeFileContent c;
    const std::string missing = dir.filePath("none.xyz").toStdString();
    EXPECT_EQ(readXyzTravelTimes(missing, c.shots, c.spreads, c.positions, &why), 1);
    // The whole message is compared here, not just a fragment, so the path must stand at its end
    // unchanged.
    EXPECT_EQ(why, "Cannot open file " + missing);
}
