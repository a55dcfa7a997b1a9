/*
 * Writes and reads geophone and shot positions as delimited text, and checks the separator rules,
 * number parsing, error reports and memory use. The tests go from the small steps, label to
 * character, line to fields and field to number, up to whole files. Readers and writers take the
 * separator as a label of the selection dialog; both readers fill a Rows object, and the shot
 * reader also a list of identifiers. The macro has to come before allocation_meter.h, which can
 * see it only if it is already defined.
 */
#define QUOVERA_COUNTING_ALLOCATOR
#include "allocation_meter.h"

#include "geometry_csv.h"
#include "select_csv_delimiter_dialog.h"
#include "test_support.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace geometrycsv;

namespace {

class GeometryCsv : public ::testing::Test {
protected:
    std::string path(const char* name) const { return (dir.path() + "/" + name).toStdString(); }
    // Returns the path so that a call can stand directly in a reader's arguments. The file is
    // closed when f goes out of scope, before the reader opens it, and without text mode \r\n
    // stays as given.
    std::string write(const char* name, const QByteArray& content) const
    {
        QFile f(QString::fromStdString(path(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path(name);
    }
    QByteArray read(const std::string& p) const
    {
        QFile f(QString::fromStdString(p));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir dir;
};

TEST(CsvSeparator, ChoicesMapToTheirCharacterAndDialogDefaultsToBlank)
{
    const std::vector<std::string> choices = separatorChoices();
    ASSERT_EQ(choices.size(), 4u);
    // Same order as the choices and the entries of the dialog: index 3 is the tab in both.
    const char expected[] = {' ', ';', ',', '\t'};
    for (std::size_t i = 0; i < choices.size(); ++i)
        EXPECT_EQ(separatorOf(choices[i]), expected[i]) << choices[i];
    // The label has to match in full: (tab) is known, tab is not. '\0' reports an unknown label.
    EXPECT_EQ(separatorOf("tab"), '\0');
    EXPECT_EQ(separatorOf(""), '\0');

    SelectCSVDelimiterDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Select CSV Separator");
    EXPECT_EQ(dialog.getDelimiter(), "(blank space)");
    auto* combo = dialog.findChild<QComboBox*>("comboBox");
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 4);
    combo->setCurrentIndex(3);
    EXPECT_EQ(dialog.getDelimiter(), "(tab)");
}

TEST(CsvSeparator, SplittingRules)
{
    struct Case {
        std::string line;
        char sep;
        std::vector<std::string> fields;
    };
    // Empty fields disappear, so 1.5;;2.5; has two fields and later ones move up. A tab does not
    // separate when the blank was chosen. Quotes keep a separator inside a field and are removed,
    // and a final \r is dropped.
    const std::vector<Case> cases = {
        {"1.5;;2.5;", ';', {"1.5", "2.5"}},
        {"   10.0    20.0  ", ' ', {"10.0", "20.0"}},
        {"10.0\t20.0", ' ', {"10.0\t20.0"}},
        {"10.0\t20.0", '\t', {"10.0", "20.0"}},
        {"a,b\r", ',', {"a", "b"}},
        {";;;", ';', {}},
        {"", ' ', {}},
        {"\"shot 1.sg2\" 10 0", ' ', {"shot 1.sg2", "10", "0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitFields(c.line, c.sep), c.fields) << c.line;
}

TEST(CsvSeparator, NumbersAreWholeFieldsAndDecimalCommaNeedsAnotherSeparator)
{
    struct Case {
        std::string field;
        char sep;
        bool ok;
        double value;
    };
    // A comma is a decimal sign when it is not the separator and no point is present: 1,5 is 1.5
    // with a semicolon, while 1,234.5 is refused.
    const std::vector<Case> cases = {
        {"12.5", ';', true, 12.5},     {" -3e2 ", ' ', true, -300.0}, {"1,5", ';', true, 1.5},
        {"1,5", ' ', true, 1.5},       {"1,5", ',', false, 0.0},      {"1,234.5", ';', false, 0.0},
        {"x", ';', false, 0.0},        {"5abc", ';', false, 0.0},     {"nan", ';', false, 0.0},
        {"", ';', false, 0.0},
    };
    for (const Case& c : cases) {
        double v = -1.0;
        EXPECT_EQ(parseNumber(c.field, c.sep, &v), c.ok) << c.field;
        if (c.ok)
            EXPECT_DOUBLE_EQ(v, c.value) << c.field;
    }
}

TEST_F(GeometryCsv, GeophoneRoundTripWithEverySeparatorKeepsFullPrecision)
{
    // The values read back are compared exactly, so the writer has to give enough digits for the
    // same double to return.
    const std::vector<std::vector<double>> rows = {
        {512345.678912, 1234.56789}, {0.0, -0.0001}, {1e-05, 1234567.25}, {-12.5, 0.1}};
    for (const std::string& choice : separatorChoices()) {
        const std::string file = path("geom.csv");
        ASSERT_EQ(writeGeometryCSV(file, choice, rows), 0) << choice;
        const QByteArray text = read(file);
        EXPECT_FALSE(text.contains("(tab)"));
        EXPECT_EQ(text.count('\n'), 4);
        Rows back;
        ASSERT_EQ(readGeometryCSV(file, choice, back), 0) << choice;
        EXPECT_EQ(back.toVectors(), rows) << choice;
    }
    // The tab is the last choice, so its file is the one left: 13 characters of the number and the
    // tab make 14.
    EXPECT_EQ(read(path("geom.csv")).left(14), QByteArray("512345.678912\t"));
}

TEST_F(GeometryCsv, GeophoneReaderCases)
{
    struct Case {
        const char* name;
        QByteArray content;
        int status;
        std::vector<std::vector<double>> rows;
    };
    // The line has 308 characters. Read in short pieces it would break inside the zeros and give
    // other values; read whole, the zeros merely lead up to 2.25.
    const std::string longLine = "1.5;" + std::string(300, '0') + "2.25";
    // A first line without numbers passes as a header, while the same line later is an error. On
    // an error the rows before it stay available, and an empty file is a success with no rows.
    const std::vector<Case> cases = {
        {"header", "x;z\n1;2\n3;4\n", 0, {{1, 2}, {3, 4}}},
        {"empty lines and final break", "\n1;2\n\n3;4\n", 0, {{1, 2}, {3, 4}}},
        {"decimal comma", "1,5;10,25\n", 0, {{1.5, 10.25}}},
        {"extra values kept", "1;2;3\n", 0, {{1, 2, 3}}},
        {"no final break", "1;2\n3;4", 0, {{1, 2}, {3, 4}}},
        {"windows line ends", "1;2\r\n3;4\r\n", 0, {{1, 2}, {3, 4}}},
        {"long line read whole", QByteArray::fromStdString(longLine + "\n7;8\n"), 0, {{1.5, 2.25}, {7, 8}}},
        {"single value fails", "1;2\n5\n3;4\n", 1, {{1, 2}}},
        {"text value fails", "1;2\n3;abc\n", 1, {{1, 2}}},
        {"header later fails", "1;2\nx;z\n", 1, {{1, 2}}},
        {"empty file", "", 0, {}},
    };
    for (const Case& c : cases) {
        const std::string file = write("in.csv", c.content);
        Rows rows;
        // This old row of two 99s has to be gone afterwards, also when reading fails.
        rows.addValue(99);
        rows.addValue(99);
        rows.closeRow();
        ReadReport report;
        EXPECT_EQ(readGeometryCSV(file, ";", rows, &report), c.status) << c.name;
        EXPECT_EQ(rows.toVectors(), c.rows) << c.name;
        EXPECT_EQ(report.rowsRead, c.rows.size()) << c.name;
        if (c.status != 0)
            EXPECT_FALSE(report.error.empty()) << c.name;
    }
    Rows rows;
    ReadReport report;
    EXPECT_EQ(readGeometryCSV(path("missing.csv"), ";", rows, &report), 1);
    EXPECT_EQ(report.rowsRead, 0u);
    // The file itself is readable; the unknown separator label makes the call fail.
    EXPECT_EQ(readGeometryCSV(write("ok.csv", "1;2\n"), "semicolon", rows), 1);
}

TEST_F(GeometryCsv, ShotRoundTripQuotesIdentifiersHoldingTheSeparator)
{
    // Which identifier needs quotes depends on the separator: the first for the blank, the third
    // for the semicolon.
    const std::vector<std::string> ids = {"/data/line 1/shot 1.sg2", "shot_id_1", "a;b.dat"};
    const std::vector<std::vector<double>> rows = {{10.5, 101.25}, {-3.0, 0.0}, {481234.123456, 12.0}};
    for (const std::string& choice : separatorChoices()) {
        const std::string file = path("shots.csv");
        ASSERT_EQ(writeShotsCSV(file, choice, ids, rows), 0) << choice;
        std::vector<std::string> backIds;
        Rows backRows;
        ASSERT_EQ(readShotsCSV(file, choice, backIds, backRows), 0) << choice;
        EXPECT_EQ(backIds, ids) << choice;
        EXPECT_EQ(backRows.toVectors(), rows) << choice;
    }
    // One identifier but no row: the call is refused and leaves no file behind.
    EXPECT_EQ(writeShotsCSV(path("bad.csv"), ";", {"a"}, {}), 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("bad.csv"))));
}

TEST_F(GeometryCsv, ShotReaderCases)
{
    std::vector<std::string> ids;
    Rows rows;
    ReadReport report;
    ASSERT_EQ(readShotsCSV(write("a.csv", "id;x;z\nshot_id_0;1,5;2\n\nshot_id_1;3;4;9\n"), ";", ids, rows), 0);
    EXPECT_EQ(ids, (std::vector<std::string>{"shot_id_0", "shot_id_1"}));
    EXPECT_EQ(rows.toVectors(), (std::vector<std::vector<double>>{{1.5, 2}, {3, 4, 9}}));

    // A line with an identifier only: the file is refused, what came before is reported.
    EXPECT_EQ(readShotsCSV(write("b.csv", "s0;1;2\ns1\ns2;5;6\n"), ";", ids, rows, &report), 1);
    EXPECT_EQ(report.rowsRead, 1u);
    // The identifier s1 is stored although its numbers are missing, so after an error ids can be
    // longer than rows. rowsRead gives the count of complete entries.
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(rows.size(), 1u);

    // Unquoted blanks in a name with the blank separator: refused, never misread as positions.
    EXPECT_EQ(readShotsCSV(write("c.csv", "s0 1 2\nshot 1.sg2 10 0\n"), "(blank space)", ids, rows, &report), 1);
    EXPECT_EQ(report.line, 2);

    // An empty file is no error, and the identifiers of the previous call are cleared.
    EXPECT_EQ(readShotsCSV(write("d.csv", ""), ";", ids, rows), 0);
    EXPECT_TRUE(ids.empty());
}

// What a spreadsheet or word processor saves as UTF-8 text starts with a
// byte order mark; the file of LibreOffice's (tests/data/README.md) reads as
// the same lines without it. Only a mark at the start of the file is passed over.
TEST_F(GeometryCsv, AByteOrderMarkAtTheStartIsNotPartOfTheFirstLine)
{
    const QByteArray saved = testsupport::readRealData(QStringLiteral("geometry/geophones_utf8_mark.csv"));
    // Without the mark in this file, mid(3) below would cut off real characters.
    ASSERT_TRUE(saved.startsWith("\xEF\xBB\xBF"));
    const std::vector<std::vector<double>> geophones = {{0, 100}, {5, 101}, {10, 102}};
    struct Case {
        const char* name;
        QByteArray content;
        int status;
        std::vector<std::vector<double>> rows;
    };
    const Case cases[] = {
        {"saved by LibreOffice", saved, 0, geophones},
        {"the same without the mark", saved.mid(3), 0, geophones},
        {"a header after the mark", "\xEF\xBB\xBFx;z\n1;2\n", 0, {{1, 2}}},
        {"a mark on a later line", "1;2\n\xEF\xBB\xBF3;4\n", 1, {{1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows;
        ReadReport report;
        EXPECT_EQ(readGeometryCSV(write("in.csv", c.content), ";", rows, &report), c.status) << report.error;
        EXPECT_EQ(rows.toVectors(), c.rows);
    }

    // Shots need their own check: an identifier is free text, so a mark left in front of s0 would
    // become part of the name without any error.
    std::vector<std::string> ids;
    Rows rows;
    ASSERT_EQ(readShotsCSV(write("shots.csv", "\xEF\xBB\xBFs0;1;2\ns1;3;4\n"), ";", ids, rows), 0);
    EXPECT_EQ(ids, (std::vector<std::string>{"s0", "s1"}));
    EXPECT_EQ(rows.toVectors(), (std::vector<std::vector<double>>{{1, 2}, {3, 4}}));
}

// A file of the shortest rows costs a few times its size, not a list per row
// (about a hundred bytes for each 4-byte line); a single long line costs no
// list of fields.
TEST_F(GeometryCsv, ReadingCostsAFewTimesTheFileSize)
{
    // This text takes 4 MiB, the shots take 3 MiB and the long row 4 MiB.
    std::string shortRows;
    for (int i = 0; i < (1 << 20); ++i)
        shortRows += "1;2\n";
    std::string shots;
    for (int i = 0; i < (1 << 19); ++i)
        shots += "s;1;2\n";
    std::string longRow;
    for (int i = 0; i < (1 << 21); ++i)
        longRow += "1;";
    const struct {
        const char* what;
        std::string text;
        bool withIds;
        std::size_t rows;
    } cases[] = {{"short rows", shortRows, false, 1u << 20}, {"short shot rows", shots, true, 1u << 19},
                 {"one long row", longRow, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = write("big.csv", QByteArray::fromStdString(c.text));
        Rows rows;
        std::vector<std::string> ids;
        // Created after the file has been written, to keep that work out of the measurement.
        testsupport::AllocationMeter meter;
        ASSERT_EQ(c.withIds ? readShotsCSV(file, ";", ids, rows) : readGeometryCSV(file, ";", rows), 0);
        // For 4 MiB of short rows the limit is 45 MiB, while a hundred bytes per row would come to
        // 100 MiB.
        EXPECT_LT(meter.peak(), 11 * c.text.size() + (1u << 20));
        EXPECT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows[rows.size() - 1][0], 1.0);
    }
}

} // namespace
