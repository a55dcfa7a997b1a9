// Borehole tables that are damaged, crafted to cost memory, or written by a
// spreadsheet program in ways a simple reading gets wrong: each is read right
// or refused with a message, and never costs much more memory than its input.
#include "ags4_reader.h"
#include "borehole_files.h"
#include "borehole_import_dialog.h"
#include "borehole_table_reader.h"
#include "child_peak.h"
#include "repeated_text.h"
#include "test_support.h"

#include <QLabel>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace boreholefiles;

namespace {

// Feeds the table readers damaged, oversized and oddly encoded files and checks that the rows come
// out right or that the message names the cause. Helpers build the XML of single spreadsheet parts
// as text; the fixture writes them to a temporary directory and reads them back through
// readBoreholeTable, or readAgs4File for AGS4. The memory tests read the same file again in a
// child process and hold its peak against the input size, which is left out where
// residentPeakMeasured is false. The remaining tests use sample files, some saved by LibreOffice,
// or the import dialog.
std::string odsContent(const std::string& rows)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet><table:table>)"
           + rows + "</table:table></office:spreadsheet></office:body></office:document-content>";
}

std::string sheet(const std::string& rows)
{
    // The smallest worksheet part the tests need: only the rows, with no workbook or style parts
    // around it.
    return R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + rows
           + "</sheetData></worksheet>";
}

// Depth 2 gives <a><a></a></a>. The text is built in a loop, so the depth can be far greater than
// a parser's call stack would bear.
std::string nested(const char* tag, int depth)
{
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += std::string("<") + tag + ">";
        close += std::string("</") + tag + ">";
    }
    return open + close;
}

using testsupport::repeated;

class HostileTables : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Initialised from tmp, so it must stay declared after it. The directory and its files go when
    // the fixture is destroyed.
    QDir dir{tmp.path()};

    QString readFails(const QString& path)
    {
        BoreholeTable rows;
        QString error;
        // An EXPECT rather than an ASSERT, so the message is still returned and the caller can
        // compare it.
        EXPECT_FALSE(readBoreholeTable(path, rows, error)) << path.toStdString();
        return error;
    }
    BoreholeTable readOk(const QString& path, QString* note = nullptr)
    {
        BoreholeTable rows;
        QString error;
        // A caller that passes no note is not told how the text was decoded; the error text is
        // printed if the read fails.
        EXPECT_TRUE(readBoreholeTable(path, rows, error, QChar(), note)) << error.toStdString();
        return rows;
    }
};

// The root element is left open: the cases add their strings and the closing tag, or leave the tag
// out to get a damaged part.
const std::string sharedHead = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";

} // namespace

TEST_F(HostileTables, DeepOrDenseSpreadsheetPartsAreRefusedWithLittleMemory)
{
    // 100000 levels of <a></a> take 7 bytes each, so a part of only 700 kB goes far beyond the
    // limit of 64 levels.
    const std::string deep = nested("a", 100000);
    // One more than the limit, so these elements alone are too many. The message counts four more,
    // for the document, body, spreadsheet and table elements around them.
    const std::size_t denseCount = std::size_t(boreholeTableMaxPartElements) + 1;
    const struct {
        const char* what;
        const char* file;
        std::vector<std::pair<std::string, std::string>> entries;
        QString refusal; // the part named, then the reason
    } cases[] = {
        {"nested sheet", "deep.xlsx", {{"xl/worksheets/sheet1.xml", sheet("<row><c><v>1</v></c></row>" + deep)}},
         QStringLiteral("Entry xl/worksheets/sheet1.xml in %1 cannot be read: XML Parsing failed - elements nested "
                        "deeper than 64 levels")},
        {"nested shared strings", "deepshared.xlsx",
         {{"xl/sharedStrings.xml", sharedHead + "<si>" + deep + "</si></sst>"},
          {"xl/worksheets/sheet1.xml", sheet(R"(<row><c t="s"><v>0</v></c></row>)")}},
         QStringLiteral("Entry xl/sharedStrings.xml in %1 cannot be read: XML Parsing failed - elements nested "
                        "deeper than 64 levels")},
        {"nested content", "deep.ods", {{"content.xml", odsContent(deep)}},
         QStringLiteral("Entry content.xml in %1 cannot be read: XML Parsing failed - elements nested deeper than "
                        "64 levels")},
        {"dense content", "dense.ods", {{"content.xml", odsContent(repeated("<a/>", denseCount))}},
         QString::fromStdString("Entry content.xml in %1 cannot be read: XML Parsing failed - "
                                + std::to_string(denseCount + 4) + " elements in")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeZip(dir, QString::fromLatin1(c.file), c.entries);
        ASSERT_FALSE(path.isEmpty());
        // The memory limit is set against the unpacked size of the parts, since that is what the
        // reader has to hold, and not against the size of the archive.
        qint64 unpacked = 0;
        for (const auto& [name, data] : c.entries)
            unpacked += qint64(data.size());
        QString error = readFails(path);
        // Only the start is compared: what follows "elements in" is left open.
        EXPECT_TRUE(error.startsWith(c.refusal.arg(path))) << error.toStdString();
        // The parts are read whole, but parsing them takes nothing beyond that.
        if (!residentPeakMeasured)
            continue;
        // The work declares its own table and error text because nothing it writes comes back from
        // the child; the result itself was checked above.
        const long peakKb = childPeakKb([&] {
            BoreholeTable rows;
            QString e;
            readBoreholeTable(path, rows, e);
        });
        // The peak is in kilobytes, hence the factor of 1024. For the 700 kB of nested elements
        // the limit is about 2.1 MB plus 8 MiB, so a tree node for each element would soon exceed
        // it.
        EXPECT_LT(peakKb * 1024, 3 * unpacked + (8 << 20)) << "peak " << peakKb << " KB for " << unpacked << " bytes";
    }
}

TEST_F(HostileTables, TablesOfManySmallOrSparseRowsCostAFewTimesTheirInput)
{
    // Rows of one short cell, and rows of one cell far to the right: the table
    // holds the cells and their order, not an object for each cell.
    std::string oneLetterLines;
    // A million lines of two bytes each. Six times the input plus 4 MiB allows about 16 bytes a
    // row, too little for a list and a string object in each one.
    for (int i = 0; i < 1000000; ++i)
        oneLetterLines += char('a' + i % 26) + std::string("\n");
    std::string farRight;
    // XFD is column 16384, the last one. The 256 rows span over four million cells, of which 256
    // hold text, so storing the empty ones one by one would break the limit.
    for (int r = 1; r <= 256; ++r)
        farRight += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) + "\"><v>" + std::to_string(r)
                    + "</v></c></row>";
    // Each line ends in a separator, so it has a third, empty cell. The heading makes it 200001
    // rows.
    std::string shortFields = "id;x;z\n";
    for (int i = 0; i < 200000; ++i)
        shortFields += std::to_string(i % 10) + ";" + std::to_string(i % 7) + ";\n";
    const struct {
        const char* what;
        QString path;
        qint64 input; // the file, or the members of an archive
        qsizetype rows;
        qsizetype lastRowCells;
    } cases[] = {
        {"one letter a line", writeText(dir, QStringLiteral("letters.csv"), QByteArray::fromStdString(oneLetterLines)),
         qint64(oneLetterLines.size()), 1000000, 1},
        {"short fields", writeText(dir, QStringLiteral("short.csv"), QByteArray::fromStdString(shortFields)),
         qint64(shortFields.size()), 200001, 3},
        {"a cell in the last column of every row",
         writeZip(dir, QStringLiteral("far.xlsx"), {{"xl/worksheets/sheet1.xml", sheet(farRight)}}),
         qint64(sheet(farRight).size()), 256, boreholeTableMaxColumns},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BoreholeTable rows = readOk(c.path);
        // The size is asserted because last() below needs at least one row.
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows.last().size(), c.lastRowCells);
        if (!residentPeakMeasured)
            continue;
        const long peakKb = childPeakKb([&] {
            BoreholeTable r;
            QString e;
            readBoreholeTable(c.path, r, e);
        });
        EXPECT_LT(peakKb * 1024, 6 * c.input + (4 << 20)) << "peak " << peakKb << " KB for " << c.input << " bytes";
    }
    // The rows read are those of the file, in order, by index and in a walk.
    const BoreholeTable letters = readOk(cases[0].path);
    qsizetype i = 0;
    for (const QStringList& row : letters) {
        // Comparing each of the million rows would be slow, so a sample is taken. The step is no
        // multiple of 26, so the letters differ: row 0 is "a", row 99991 is "v".
        if (i % 99991 == 0 || i == letters.size() - 1) {
            ASSERT_EQ(row, QStringList{QString(QLatin1Char(char('a' + i % 26)))}) << i;
            ASSERT_EQ(letters.at(i), row) << i;
        }
        ++i;
    }
    // The walk must visit each row once, no more and no fewer.
    EXPECT_EQ(i, letters.size());
    const BoreholeTable fields = readOk(cases[1].path);
    // Row 0 is the heading, so row 4 comes from i = 3: 3 % 10 and 3 % 7 are both 3, followed by
    // the empty last cell.
    EXPECT_EQ(fields.at(4), (QStringList{"3", "3", ""}));
    const BoreholeTable far = readOk(cases[2].path);
    const QStringList row = far.at(6);
    // Index 6 is sheet row 7, whose only number is its own row number; the 16383 cells before it
    // read as empty.
    EXPECT_EQ(row.last(), QStringLiteral("7"));
    EXPECT_EQ(row.count(QString()), boreholeTableMaxColumns - 1);
}

TEST(BoreholeTableRows, KeepEveryCellAsAppended)
{
    // These rows are easy to confuse in a compact store: no cell, one empty cell, two empty cells,
    // empties before and after text, characters beyond ASCII, and cells that contain a separator
    // or quotes.
    const QList<QStringList> rows = {
        {"id", "top", "", "desc"}, {}, {""}, {"", ""}, {"", "", "", "x"}, {QString::fromUtf8("Ø 12,5 \xE2\x82\xAC"), ""},
        {"a;b", "\"q\""},
    };
    BoreholeTable table;
    for (const QStringList& row : rows)
        table.append(row);
    ASSERT_EQ(table.size(), rows.size());
    qsizetype walked = 0;
    for (const QStringList& row : table) {
        EXPECT_EQ(row, rows.at(walked)) << walked;
        // The walk and the access by index must give the same row.
        EXPECT_EQ(table.at(walked), rows.at(walked)) << walked;
        ++walked;
    }
    EXPECT_EQ(walked, rows.size());
    // Rows that differ only in where an empty cell stands are different rows.
    EXPECT_NE((BoreholeTable{{"", "a"}}), (BoreholeTable{{"a", ""}}));
    EXPECT_NE((BoreholeTable{{}}), (BoreholeTable{{""}}));
    EXPECT_EQ((BoreholeTable{{"", "", "a"}}), (BoreholeTable{{"", "", "a"}}));
    // The last valid index is size() - 1; an index equal to the size throws instead of returning
    // an empty row.
    EXPECT_THROW(table.at(rows.size()), std::out_of_range);
    table.clear();
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.begin(), table.end());
}

TEST_F(HostileTables, SharedStringsThatCannotBeReadRightAreRefusedNamingThePart)
{
    // Two strings, so the valid indexes are 0 for S1 and 1 for clay.
    const std::string twoStrings = sharedHead + "<si><t>S1</t></si><si><t>clay</t></si></sst>";
    // A1 always names string 0, which exists; only B1 changes, and the messages have to name that
    // cell.
    const auto cell = [](const char* value) {
        return sheet(std::string(R"(<row><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>)") + value + "</v></c></row>");
    };
    const struct {
        const char* what;
        std::string shared, sheet;
        // The size to write into the archive for the shared strings. The part itself stays as
        // small as in the other cases, so the refusal can rest only on the declared size.
        quint32 declared; // 0: as written
        QString message;
    } cases[] = {
        {"damaged", sharedHead + "<si><t>S1</t></si><si><t>cl", cell("1"), 0,
         QStringLiteral("Invalid XLSX content in %1: xl/sharedStrings.xml is damaged")},
        {"over the size cap", twoStrings, cell("1"), 0xFFFFFF00u,
         QStringLiteral("Entry xl/sharedStrings.xml in %1 is too large to be read")},
        {"index out of range", twoStrings, cell("2"), 0,
         QStringLiteral("Cell B1 in %1 names shared string 2, but xl/sharedStrings.xml holds 2 strings")},
        {"index not a number", twoStrings, cell("x"), 0,
         QStringLiteral("Cell B1 in %1 names shared string x, but xl/sharedStrings.xml holds 2 strings")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeZip(dir, QStringLiteral("shared.xlsx"),
                                      {{"xl/sharedStrings.xml", c.shared}, {"xl/worksheets/sheet1.xml", c.sheet}});
        if (c.declared) {
            ASSERT_TRUE(declareSize(path, c.declared, "xl/sharedStrings.xml"));
        }
        // The whole message is compared, so a change of wording in the reader has to be made here
        // too.
        EXPECT_EQ(readFails(path), c.message.arg(path));
    }
    // The intact part reads.
    const QString path = writeZip(dir, QStringLiteral("intact.xlsx"),
                                  {{"xl/sharedStrings.xml", twoStrings}, {"xl/worksheets/sheet1.xml", cell("1")}});
    EXPECT_EQ(readOk(path), (BoreholeTable{{"S1", "clay"}}));
}

TEST_F(HostileTables, LinesWithMoreFieldsThanAWorksheetHasColumnsAreRefused)
{
    // 16383 times "1;" and a final 1 make 16384 fields, exactly as many as are allowed.
    const std::string atCap = repeated("1;", boreholeTableMaxColumns - 1) + "1\n";
    // Over four million separators in a line of 4 MiB: few bytes for each field, but a costly list
    // if every field became a string.
    const std::string overCap = repeated(";", 4 << 20) + "\n";
    const std::string agsHead = "\"GROUP\",\"LOCA\"\n";
    const struct {
        const char* what;
        const char* file;
        std::string text;
        QString message; // empty: read
    } cases[] = {
        {"at the cap", "cap.csv", "a;b\n" + atCap, {}},
        {"one field over", "over.csv", "a;b\n" + atCap.substr(0, atCap.size() - 1) + ";1\n",
         QStringLiteral("Line 2 of %1 holds more than 16384 fields")},
        {"four million fields", "wide.csv", "a;b\n\n" + overCap, QStringLiteral("Line 3 of %1 holds more than 16384 fields")},
        {"AGS4 record", "wide.ags", agsHead + "\"HEADING\"" + repeated(",\"X\"", 20000) + "\n",
         QStringLiteral("Line 2 of %1 holds more than 16384 fields")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeText(dir, QString::fromLatin1(c.file), QByteArray::fromStdString(c.text));
        BoreholeTable rows;
        Ags4Groups groups;
        QString error;
        // The suffix chooses the reader. The AGS4 case is refused, so the rows checked further
        // down always come from readBoreholeTable.
        const bool ags = path.endsWith(QLatin1String(".ags"));
        const bool ok = ags ? readAgs4File(groups, path, error) : readBoreholeTable(path, rows, error);
        EXPECT_EQ(ok, c.message.isEmpty()) << error.toStdString();
        if (ok) {
            ASSERT_EQ(rows.size(), 2);
            // The line at the cap keeps all its fields; nothing is cut off to fit.
            EXPECT_EQ(rows.at(1).size(), boreholeTableMaxColumns);
            continue;
        }
        EXPECT_EQ(error, c.message.arg(path));
        if (!residentPeakMeasured)
            continue;
        const long peakKb = childPeakKb([&] {
            BoreholeTable r;
            Ags4Groups g;
            QString e;
            ags ? readAgs4File(g, path, e) : readBoreholeTable(path, r, e);
        });
        // Refusing must be cheap as well. For the line of four million fields the limit is about
        // 50 MB, while a list of that many empty QString objects takes about 100 MB on a 64-bit
        // system, so the count has to be checked before the list is built.
        EXPECT_LT(peakKb * 1024, 10 * qint64(c.text.size()) + (8 << 20)) << "peak " << peakKb << " KB";
    }
}

TEST_F(HostileTables, AgsFilesOfManyShortRecordsCostAFewTimesTheirSize)
{
    // One short record per borehole, and the same with a layer each: the
    // boreholes built are the larger part; the records cost little beyond the
    // file itself.
    const int count = 100000;
    std::string locations = "\"GROUP\",\"LOCA\"\r\n\"HEADING\",\"LOCA_ID\",\"LOCA_FDEP\"\r\n";
    for (int i = 0; i < count; ++i)
        locations += "\"DATA\",\"BH" + std::to_string(i) + "\",\"10\"\r\n";
    // Contains the whole location group too, so the second file tests both groups together.
    std::string layers = locations + "\"GROUP\",\"GEOL\"\r\n\"HEADING\",\"LOCA_ID\",\"GEOL_TOP\",\"GEOL_BASE\"\r\n";
    // The layers come in the reverse order of the boreholes, so each must be matched by its id.
    // Searching the list from the start for every layer would take about five billion comparisons.
    for (int i = count; i-- > 0;)
        layers += "\"DATA\",\"BH" + std::to_string(i) + "\",\"0\",\"5\"\r\n";
    for (const auto& [name, text] : {std::pair{"many.ags", locations}, std::pair{"layers.ags", layers}}) {
        SCOPED_TRACE(name);
        const QString path = writeText(dir, QString::fromLatin1(name), QByteArray::fromStdString(text));
        std::size_t built = 0;
        // With build false only the records are read, so their cost can be measured apart from
        // that of the boreholes made from them.
        const auto read = [&](bool build) {
            Ags4Groups groups;
            QString error;
            if (readAgs4File(groups, path, error) && build)
                built = buildBoreholesFromAgs4(groups).size();
        };
        // Run in this process first: a count written by the child is lost when the child ends.
        read(true);
        EXPECT_EQ(built, std::size_t(count));
        const qint64 size = qint64(text.size());
        if (!residentPeakMeasured)
            continue;
        const long recordsKb = childPeakKb([&] { read(false); });
        // A line such as "DATA","BH12345","10" takes 23 bytes with its line end, so a record may
        // cost about 46 bytes on average, beyond the fixed 4 MiB.
        EXPECT_LT(recordsKb * 1024, 2 * size + (4 << 20)) << "records: peak " << recordsKb << " KB";
        const long boreholesKb = childPeakKb([&] { read(true); });
        // The boreholes are full objects with texts and lists, so their limit is four times as
        // wide in proportion to the file.
        EXPECT_LT(boreholesKb * 1024, 8 * size + (4 << 20)) << "boreholes: peak " << boreholesKb << " KB";
    }
}

TEST_F(HostileTables, MergedCellsOfLibreOfficeKeepTheirColumnsAsInXlsx)
{
    // B3:C3 merged in LibreOffice: the covered cell C3 is empty and "clay"
    // stays in column D, as the same sheet saved as XLSX reads.
    const BoreholeTable expected{{"id", "top", "base", "desc"},
                                 {"S1", "0", "1.5", "sand"},
                                 {"S1", "1.5", "", "clay"},
                                 {"S2", "0", "2", "gravel"},
                                 {"S2", "0", "2", "gravel"}};
    EXPECT_EQ(readOk(testsupport::realData(QStringLiteral("borehole/merged_cells.ods"))), expected);
    EXPECT_EQ(readOk(testsupport::realData(QStringLiteral("borehole/merged_cells.xlsx"))), expected);
}

TEST_F(HostileTables, OdsRepeatsAreExpandedWithinTheCaps)
{
    // Writes one cell element that stands for many equal cells in a row.
    const auto cell = [](const std::string& text, long long columns) {
        return "<table:table-cell table:number-columns-repeated=\"" + std::to_string(columns)
               + "\"><text:p>" + text + "</text:p></table:table-cell>";
    };
    // The empty cells that fill a row to the right. With 300 cells before them they make 16680,
    // more than the cap, yet the row must read as 300 cells: empties at the end do not count.
    const std::string tail = R"(<table:table-cell table:number-columns-repeated="16380"/>)";
    // The counts lie on both sides of the limits. 16000 empties before 385 filled cells do count,
    // making 16385. Empty rows at the end are dropped, even a million of them. Two billion rows of
    // three cells would be six billion cells, which has to be refused without expanding them.
    const struct {
        const char* what;
        std::string rows;
        int rowCount, firstRowCells; // rowCount 0: refused
        QStringList lastRow;
        QString message;
    } cases[] = {
        {"300 copies of a cell", "<table:table-row>" + cell("7", 300) + tail + "</table:table-row>", 1, 300,
         QStringList(300, QStringLiteral("7")), {}},
        {"a row repeated", "<table:table-row table:number-rows-repeated=\"3\">" + cell("a", 2)
                               + "</table:table-row><table:table-row>" + cell("b", 1) + "</table:table-row>",
         4, 2, {"b"}, {}},
        {"empty rows repeated a million times",
         "<table:table-row>" + cell("a", 1) + "</table:table-row><table:table-row "
         "table:number-rows-repeated=\"1048575\"><table:table-cell table:number-columns-repeated=\"16384\"/>"
         "</table:table-row>",
         1, 1, {"a"}, {}},
        {"all columns of a sheet", "<table:table-row>" + cell("x", boreholeTableMaxColumns) + "</table:table-row>", 1,
         boreholeTableMaxColumns, QStringList(boreholeTableMaxColumns, QStringLiteral("x")), {}},
        {"beyond the last column after empties",
         "<table:table-row>" + cell("", 16000) + cell("x", 385) + "</table:table-row>", 0, 0, {},
         QStringLiteral("Row 1 of %1 holds more than 16384 cells")},
        {"a billion copies", "<table:table-row>" + cell("7", 1000000000) + "</table:table-row>", 0, 0, {},
         QStringLiteral("Row 1 of %1 holds more than 16384 cells")},
        {"a row repeated beyond the cell budget",
         "<table:table-row table:number-rows-repeated=\"2000000000\">" + cell("a", 3) + "</table:table-row>", 0, 0,
         {}, QStringLiteral("File %1 holds more cells than can be imported")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeZip(dir, QStringLiteral("repeat.ods"), {{"content.xml", odsContent(c.rows)}});
        // A refused case has no rows to compare, only its message.
        if (c.rowCount == 0) {
            EXPECT_EQ(readFails(path), c.message.arg(path));
            continue;
        }
        const BoreholeTable rows = readOk(path);
        ASSERT_EQ(rows.size(), c.rowCount);
        EXPECT_EQ(rows.at(0).size(), c.firstRowCells);
        // Where a case has several rows, the second must equal the first, since it is a repeat of
        // it; a single row is compared with itself.
        EXPECT_EQ(rows.at(0), rows.at(c.rowCount > 1 ? 1 : 0));
        EXPECT_EQ(rows.last(), c.lastRow);
    }
}

TEST_F(HostileTables, RepeatedBlankRowsOfLibreOfficeKeepTheRowsBelowInPlaceAsInXlsx)
{
    // Three blank rows, which LibreOffice writes as one row repeated three
    // times: the ODS reads as the same sheet saved as XLSX does.
    const BoreholeTable ods = readOk(testsupport::realData(QStringLiteral("borehole/blank_rows.ods")));
    const BoreholeTable xlsx = readOk(testsupport::realData(QStringLiteral("borehole/blank_rows.xlsx")));
    // Whole tables are compared, so a blank row lost in one format shows as a difference.
    EXPECT_EQ(ods, xlsx);
    ASSERT_FALSE(ods.isEmpty());
    // The last row lies below the blank ones, so this shows that reading did not stop at them.
    EXPECT_EQ(ods.last().value(0), QStringLiteral("S2"));
}

TEST_F(HostileTables, TextThatIsNotUtf8IsReadAsLatin1AndSaysSo)
{
    // "Località;Profondità" and "S1;Argilla sabbiosa" in ISO 8859-1.
    const QByteArray latin1("Localit\xe0;Profondit\xe0\nS1;Argilla \xe8 sabbiosa\n");
    const QString path = writeText(dir, QStringLiteral("latin1.csv"), latin1);
    QString note;
    EXPECT_EQ(readOk(path, &note), (BoreholeTable{{QString::fromUtf8("Località"), QString::fromUtf8("Profondità")},
                                                   {"S1", QString::fromUtf8("Argilla è sabbiosa")}}));
    EXPECT_EQ(note, QStringLiteral("%1 is not UTF-8 text: it was read as Latin-1 (ISO 8859-1).").arg(path));

    // UTF-8 (with or without a byte order mark) reads as before, without a note.
    for (const QByteArray& head : {QByteArray(), QByteArray("\xef\xbb\xbf")}) {
        const QString utf8 = writeText(dir, QStringLiteral("utf8.csv"), head + "Localit\xc3\xa0;x\n");
        QString none;
        // The first cell must equal the plain word, so a byte order mark left in front of it would
        // fail here.
        EXPECT_EQ(readOk(utf8, &none), (BoreholeTable{{QString::fromUtf8("Località"), "x"}}));
        EXPECT_TRUE(none.isEmpty());
    }
}

TEST_F(HostileTables, UnicodeTextWithAByteOrderMarkReadsAsWritten)
{
    // A spreadsheet's "Unicode text": UTF-16 with its byte order mark, tab
    // separated, CRLF line ends; also big endian and UTF-32.
    const QString text = QString::fromUtf8("Sondaggio\tDescrizione\r\nS1\tArgilla è limosa\r\n");
    const BoreholeTable expected{{"Sondaggio", "Descrizione"}, {"S1", QString::fromUtf8("Argilla è limosa")}};
    // The marks are given with their length because the one for UTF-32 contains zero bytes, which
    // would end a plain C string. It also begins with the two bytes of the UTF-16 little endian
    // mark, so a reader has to look for the longer one first.
    const struct {
        const char* name;
        QStringConverter::Encoding encoding;
        QByteArray mark;
    } cases[] = {{"utf16le", QStringConverter::Utf16LE, QByteArray("\xff\xfe", 2)},
                 {"utf16be", QStringConverter::Utf16BE, QByteArray("\xfe\xff", 2)},
                 {"utf32le", QStringConverter::Utf32LE, QByteArray("\xff\xfe\0\0", 4)}};
    for (const auto& c : cases) {
        QStringEncoder encode(c.encoding);
        // The encoder writes no byte order mark by default, so it is put in front by hand.
        const QByteArray bytes = c.mark + QByteArray(encode.encode(text));
        const QString path = writeText(dir, QString::fromLatin1(c.name) + QStringLiteral(".txt"), bytes);
        QString note;
        EXPECT_EQ(readOk(path, &note), expected) << c.name;
        EXPECT_TRUE(note.isEmpty()) << c.name;
    }

    // Marked as UTF-16 but cut in the middle of a character: refused.
    QStringEncoder encode(QStringConverter::Utf16LE);
    // Dropping one byte leaves half of the final line feed, so the last two-byte unit is
    // incomplete.
    const QByteArray cutBytes = QByteArray("\xff\xfe", 2) + QByteArray(encode.encode(text)).chopped(1);
    EXPECT_NE(readFails(writeText(dir, QStringLiteral("cut.txt"), cutBytes)).indexOf(QStringLiteral("not readable")), -1);
}

TEST_F(HostileTables, ATextFileLibreOfficeWroteInLatin1ReadsWithItsAccents)
{
    // Saved by LibreOffice 7.4 as CSV in ISO 8859-1 (see tests/data/README.md).
    const QString path = testsupport::realData(QStringLiteral("borehole/layers_latin1.csv"));
    QString note;
    EXPECT_EQ(readOk(path, &note),
              (BoreholeTable{{"Sondaggio", "Da", "A", "Descrizione"},
                             {"S1", "0", "1.5", QString::fromUtf8("Argilla è limosa")},
                             {"S1", "1.5", "4", QString::fromUtf8("Ghiaia più sabbia")}}));
    // Reading as Latin-1 is an assumption about the file, so the user has to be told even when all
    // accents come out right.
    EXPECT_FALSE(note.isEmpty());
}

TEST_F(HostileTables, UnicodeTextLibreOfficeWroteReadsWithItsAccents)
{
    // Saved by LibreOffice 7.4 as "Unicode" text: UTF-16 with its byte order
    // mark (see tests/data/README.md).
    const QString path = testsupport::realData(QStringLiteral("borehole/layers_utf16.txt"));
    QString note;
    EXPECT_EQ(readOk(path, &note),
              (BoreholeTable{{"Sondaggio", "Da", "A", "Descrizione"},
                             {"S1", "0", "1.5", QString::fromUtf8("Argilla è limosa")},
                             {"S1", "1.5", "4", QString::fromUtf8("Ghiaia più sabbia")}}));
    // The byte order mark states the encoding, so nothing was assumed and there is nothing to
    // report.
    EXPECT_TRUE(note.isEmpty());
}

TEST_F(HostileTables, TheImportDialogSaysHowATextFileWasRead)
{
    const QString latin1 = writeText(dir, QStringLiteral("latin1.csv"), "Sondaggio;Da;A;Descrizione\nS1;0;1;Argilla \xe8 limo\n");
    BoreholeImportDialog dialog({});
    // The dialog is never shown; loading the file directly is enough to fill its status label.
    dialog.loadFile(latin1);
    const QLabel* status = dialog.findChild<QLabel*>(QStringLiteral("statusLabel"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("%1 is not UTF-8 text: it was read as Latin-1 (ISO 8859-1).").arg(latin1));

    dialog.loadFile(writeText(dir, QStringLiteral("utf8.csv"), "Sondaggio;Da;A\nS1;0;1\n"));
    // The remark on the first file must not stay when the next one needs none; the same label is
    // read again.
    EXPECT_TRUE(status->text().isEmpty());
}
