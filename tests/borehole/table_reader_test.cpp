// Tables of borehole data: delimited text, hand-made and LibreOffice-made
// XLSX and ODS workbooks, hostile archives.
#include "borehole_files.h"
#include "borehole_table_reader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace boreholefiles;

namespace {

// Gives each test its own temporary directory, which is removed with the fixture. Tests write a
// file there and pass its path to readOk or readFails, which check the outcome and hand back the
// rows or the error text for comparison.
class TableReader : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Initialised from tmp, so it has to be declared after it.
    QDir dir{tmp.path()};

    // The default null QChar leaves the choice of delimiter to the reader. A failed read is
    // recorded with its error text but does not stop the test, so the caller still receives
    // whatever rows there are.
    BoreholeTable readOk(const QString& path, QChar delimiter = QChar())
    {
        BoreholeTable rows;
        QString error;
        EXPECT_TRUE(readBoreholeTable(path, rows, error, delimiter)) << error.toStdString();
        return rows;
    }

    // Returns the message so that the caller can compare its wording; a read that unexpectedly
    // succeeds is recorded as a failure here.
    QString readFails(const QString& path)
    {
        BoreholeTable rows;
        QString error;
        EXPECT_FALSE(readBoreholeTable(path, rows, error));
        return error;
    }
};

// Leaves worksheet and sheetData open until sheetTail closes them. Used alone, it serves as the
// malformed sheet in the broken-file test.
const char* sheetHead = R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
const char* sheetTail = "</sheetData></worksheet>";

std::string sheet(const std::string& rows)
{
    return sheetHead + rows + sheetTail;
}

// Builds the workbook part and its relationships part in one pass, so that both use the same ids:
// the first sheet is rId1 in each, the second rId2. The two parts come back as one string joined
// by the character 0x01, which XML 1.0 does not allow and which therefore marks the cut
// unambiguously.
std::string workbook(const std::vector<std::pair<std::string, std::string>>& sheets)
{
    std::string wb = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                     R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    std::string rels = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    int n = 0;
    for (const auto& [name, target] : sheets) {
        ++n;
        wb += "<sheet name=\"" + name + "\" sheetId=\"" + std::to_string(n) + "\" r:id=\"rId" + std::to_string(n)
              + "\"/>";
        rels += "<Relationship Id=\"rId" + std::to_string(n) + "\" Target=\"" + target + "\"/>";
    }
    return wb + "</sheets></workbook>" + "\x01" + rels + "</Relationships>";
}

// Entries of a workbook whose sheets are given by name, target and XML.
std::vector<std::pair<std::string, std::string>>
xlsxEntries(const std::vector<std::pair<std::string, std::string>>& order,
            const std::vector<std::pair<std::string, std::string>>& members)
{
    // Splits the joined string again; the + 1 drops the separator itself.
    const std::string both = workbook(order);
    const auto cut = both.find('\x01');
    std::vector<std::pair<std::string, std::string>> entries = {
        {"xl/workbook.xml", both.substr(0, cut)}, {"xl/_rels/workbook.xml.rels", both.substr(cut + 1)}};
    entries.insert(entries.end(), members.begin(), members.end());
    return entries;
}

// Wraps table elements in a complete document. An empty argument still gives well-formed XML, just
// without a table.
std::string odsContent(const std::string& tables)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>)"
           + tables + "</office:spreadsheet></office:body></office:document-content>";
}

} // namespace

TEST(TableReaderFields, SplitsQuotedSpacedAndTrailingFields)
{
    struct Case {
        const char* line;
        char delimiter;
        QStringList fields;
    };
    // Runs of spaces count as one delimiter, yet leading spaces still open an empty first field.
    // Doubled quotes inside a quoted field become one, and quotes in mid-field are removed while
    // their text is joined on. A trailing delimiter adds an empty last field, and an empty line
    // gives one empty field rather than none.
    const Case cases[] = {
        {"1.0   2.5  clay", ' ', {"1.0", "2.5", "clay"}},
        {"  1 2", ' ', {"", "1", "2"}},
        {"a;\"b;c\";d", ';', {"a", "b;c", "d"}},
        {"\"say \"\"hi\"\"\";x", ';', {"say \"hi\"", "x"}},
        {"ab\"cd\"ef;g", ';', {"abcdef", "g"}},
        {"1;2;", ';', {"1", "2", ""}},
        {"", ';', {""}},
        {" a , b ", ',', {"a", "b"}},
        {"x\ty", '\t', {"x", "y"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitDelimitedLine(QString::fromUtf8(c.line), QLatin1Char(c.delimiter)), c.fields) << c.line;
}

TEST(TableReaderNumbers, ReadsPointsAndCommasAndRefusesEverythingElse)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // A comma is taken as the decimal sign in "12,5", but a comma together with a point is refused
    // instead of being read as a thousands separator. 1e400 exceeds the range of a double, about
    // 1.8e308, and must fail rather than become infinity.
    const Case cases[] = {
        {" 12.5 ", true, 12.5}, {"12,5", true, 12.5},   {"-3e2", true, -300.0}, {"+4", true, 4.0},
        {"1,234.5", false, 0},  {"", false, 0},        {"abc", false, 0},      {"inf", false, 0},
        {"-inf", false, 0},     {"nan", false, 0},     {"NaN", false, 0},      {"1e400", false, 0},
        {"12.5m", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at the opposite of the expected result, so a parser that leaves the flag
        // untouched fails the test.
        bool ok = !c.ok;
        const double v = parseTableNumber(QString::fromUtf8(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        else
            EXPECT_TRUE(std::isnan(v)) << c.text;
    }
}

TEST_F(TableReader, DetectsTheDelimiterAndSkipsBlankLines)
{
    // Equal counts of ';' and ',' over the first lines: the semicolon wins.
    const QString semicolons = writeText(dir, QStringLiteral("s.csv"), "id;desc\n\nS1;sand, silty\n   \nS2;clay\n");
    EXPECT_EQ(readOk(semicolons), (BoreholeTable{{"id", "desc"}, {"S1", "sand, silty"}, {"S2", "clay"}}));

    // A file with none of the delimiters gives one field per line.
    const QString single = writeText(dir, QStringLiteral("one.txt"), "alpha\nbeta\n");
    EXPECT_EQ(readOk(single), (BoreholeTable{{"alpha"}, {"beta"}}));

    const QString tabs = writeText(dir, QStringLiteral("t.txt"), "a\tb\tc\n1\t2\t3\n");
    EXPECT_EQ(readOk(tabs), (BoreholeTable{{"a", "b", "c"}, {"1", "2", "3"}}));

    // The name has no extension and the file is still read as text. The three spaces before "3"
    // act as a single delimiter, which keeps both rows at three fields.
    const QString spaces = writeText(dir, QStringLiteral("sp"), "0 1.5 sand\n1.5   3 clay\n");
    EXPECT_EQ(readOk(spaces), (BoreholeTable{{"0", "1.5", "sand"}, {"1.5", "3", "clay"}}));

    // An explicit delimiter is used as given.
    EXPECT_EQ(readOk(semicolons, QLatin1Char(',')).at(1), (QStringList{"S1;sand", "silty"}));
}

TEST_F(TableReader, ReportsMissingAndBlankTextFiles)
{
    EXPECT_TRUE(readFails(dir.filePath(QStringLiteral("nothing.csv"))).startsWith(QStringLiteral("Cannot open file")));
    // Lines holding only spaces or tabs count as blank, so this file has no rows even though it is
    // not zero bytes long.
    const QString blank = writeText(dir, QStringLiteral("blank.csv"), "\n  \n\t\n");
    EXPECT_EQ(readFails(blank), QStringLiteral("File %1 is empty").arg(blank));

    // A text file larger than the import limit is refused before it is read.
    const QString big = dir.filePath(QStringLiteral("big.csv"));
    {
        // Resizing gives the file its length, one byte over the limit, without building that much
        // text in memory. The block closes the file before the reader opens it.
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(boreholeTableMaxEntryBytes + 1));
    }
    EXPECT_EQ(readFails(big), QStringLiteral("File %1 is too large to be imported").arg(big));
}

TEST_F(TableReader, XlsxReadsRichSharedStringsSparseCellsAndInlineStrings)
{
    // String 1 is made of two formatted runs that have to be joined, with the space at the end of
    // the first kept: "Sabbia limosa".
    const std::string shared = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                               R"(<si><t>Sondaggio</t></si>)"
                               R"(<si><r><t>Sabbia </t></r><r><rPr><b/></rPr><t>limosa</t></r></si>)"
                               R"(<si><t>S1</t></si></sst>)";
    // Row 2 names only B2 and D2, so A2 and C2 have to be filled with empty cells. Row 4 has no
    // references and its cells take consecutive columns; the number loses its surrounding spaces
    // and the boolean stays "1". Row 5 uses a lower-case reference, c5, which still means the
    // third column.
    const std::string rows = R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>Da</t></is></c></row>)"
                             R"(<row r="2"><c r="B2" t="s"><v>2</v></c><c r="D2" t="s"><v>1</v></c></row>)"
                             R"(<row r="3"><c r="A3" t="inlineStr"><is><t> </t></is></c><c r="B3"/></row>)"
                             R"(<row r="4"><c><v> 12.5 </v></c><c t="b"><v>1</v></c><c t="str"><v>x</v></c></row>)"
                             R"(<row r="5"><c r="c5"><v>3</v></c></row>)";
    const QString path =
        writeZip(dir, QStringLiteral("rich.xlsx"),
                 xlsxEntries({{"Dati", "worksheets/sheet1.xml"}},
                             {{"xl/sharedStrings.xml", shared}, {"xl/worksheets/sheet1.xml", sheet(rows)}}));
    ASSERT_FALSE(path.isEmpty());
    // Row 3 holds only a blank inline string and an empty cell: dropped.
    EXPECT_EQ(readOk(path), (BoreholeTable{{"Sondaggio", "Da"},
                                           {"", "S1", "", "Sabbia limosa"},
                                           {"12.5", "1", "x"},
                                           {"", "", "3"}}));
}

TEST_F(TableReader, XlsxWithoutSharedStringsGivesEmptyCells)
{
    // Without the shared string part, indexes 0 and 1 cannot be resolved and read as empty text.
    // The first row survives because of its number 4; the second has nothing left and is dropped.
    const std::string rows = R"(<row><c r="A1" t="s"><v>0</v></c><c r="B1"><v>4</v></c></row>)"
                             R"(<row><c r="A2" t="s"><v>1</v></c></row>)";
    const QString path = writeZip(dir, QStringLiteral("noshared.xlsx"), {{"xl/worksheets/sheet1.xml", sheet(rows)}});
    EXPECT_EQ(readOk(path), (BoreholeTable{{"", "4"}}));
}

TEST_F(TableReader, XlsxTakesTheFirstSheetOfTheWorkbookOrder)
{
    // "sheet10" sorts before "sheet2", and the workbook lists sheet2 first.
    const QString path = writeZip(
        dir, QStringLiteral("order.xlsx"),
        xlsxEntries({{"Stratigrafia", "worksheets/sheet2.xml"}, {"Altro", "/xl/worksheets/sheet10.xml"}},
                    {{"xl/worksheets/sheet10.xml", sheet(R"(<row><c><v>10</v></c></row>)")},
                     {"xl/worksheets/sheet2.xml", sheet(R"(<row><c><v>2</v></c></row>)")}}));
    EXPECT_EQ(readOk(path), (BoreholeTable{{"2"}}));
    // The relationship target is relative to xl/ and comes back as the full member name. The
    // target of the other sheet starts with a slash and is given from the archive root, so the
    // fixture holds both forms.
    EXPECT_EQ(firstXlsxWorksheet(path), QStringLiteral("xl/worksheets/sheet2.xml"));
    // The plain name search compares text, where "1" sorts before "2", and so finds the other
    // sheet. This is why the order in the workbook has to decide when it is present.
    EXPECT_EQ(findFirstZipEntry(path, QStringLiteral("xl/worksheets/"), QStringLiteral(".xml")),
              QStringLiteral("xl/worksheets/sheet10.xml"));

    // Without a workbook part, the member that sorts first is read.
    const QString bare = writeZip(dir, QStringLiteral("bare.xlsx"),
                                  {{"xl/worksheets/sheetB.xml", sheet(R"(<row><c><v>B</v></c></row>)")},
                                   {"xl/worksheets/sheetA.xml", sheet(R"(<row><c><v>A</v></c></row>)")}});
    // sheetB was written first, so reading in archive order would have given "B".
    EXPECT_EQ(readOk(bare), (BoreholeTable{{"A"}}));
}

TEST_F(TableReader, BrokenSpreadsheetsFailWithTheirMessage)
{
    // The file is plain delimited text, but its extension selects the spreadsheet reader, which
    // then reports the archive error.
    const QString notZip = writeText(dir, QStringLiteral("text.xlsx"), "id;x\nS1;3\n");
    EXPECT_EQ(readFails(notZip), QStringLiteral("Cannot open %1 as an archive").arg(notZip));
    const QString notZipOds = writeText(dir, QStringLiteral("text.ods"), "id;x\n");
    EXPECT_EQ(readFails(notZipOds), QStringLiteral("Cannot open %1 as an archive").arg(notZipOds));

    // A readable archive with no member under xl/worksheets/ gets a message of its own.
    const QString noSheet = writeZip(dir, QStringLiteral("nosheet.xlsx"), {{"xl/styles.xml", "<a/>"}});
    EXPECT_EQ(readFails(noSheet), QStringLiteral("No worksheet found in %1").arg(noSheet));

    // The document ends with elements still open. Only the start of the message is compared, as
    // the rest describes the XML error.
    const QString badXml = writeZip(dir, QStringLiteral("bad.xlsx"), {{"xl/worksheets/sheet1.xml", sheetHead}});
    EXPECT_TRUE(readFails(badXml).startsWith(QStringLiteral("Invalid XLSX content in %1: ").arg(badXml)));

    // The cell exists but holds no value, so its row is dropped. A sheet with no rows left is an
    // error, not an empty table.
    const QString emptySheet = writeZip(dir, QStringLiteral("empty.xlsx"),
                                        {{"xl/worksheets/sheet1.xml", sheet("<row><c r=\"A1\"/></row>")}});
    EXPECT_EQ(readFails(emptySheet), QStringLiteral("File %1 contains no data").arg(emptySheet));

    const QString noContent = writeZip(dir, QStringLiteral("nocontent.ods"), {{"mimetype", "x"}});
    EXPECT_EQ(readFails(noContent), QStringLiteral("Entry content.xml not found in %1").arg(noContent));

    // The closing tag of a arrives while b is still open.
    const QString badOds = writeZip(dir, QStringLiteral("bad.ods"), {{"content.xml", "<a><b></a>"}});
    EXPECT_TRUE(readFails(badOds).startsWith(QStringLiteral("Invalid ODS content in %1: ").arg(badOds)));
}

TEST_F(TableReader, HostileArchivesFailWithBoundedMemory)
{
    // A member that declares 4 GB is refused before anything is allocated.
    const QString huge = writeZip(dir, QStringLiteral("huge.ods"), {{"content.xml", odsContent("")}});
    // 0xFFFFFFF0 is 4,294,967,280, close to the largest value a 32-bit size can hold.
    ASSERT_TRUE(declareSize(huge, 0xFFFFFFF0u));
    QByteArray bytes;
    QString error;
    // Calls the entry reader directly to check that the output buffer stays empty on failure;
    // readFails then checks the message that reaches the caller.
    EXPECT_FALSE(readZipEntry(huge, QStringLiteral("content.xml"), bytes, error));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(readFails(huge), QStringLiteral("Entry content.xml in %1 is too large to be read").arg(huge));

    // A member shorter than it declares.
    const QString shortEntry = writeZip(dir, QStringLiteral("short.ods"), {{"content.xml", odsContent("")}});
    // Declares 1 MiB for content of a few hundred bytes. Only the failure and some error text are
    // required here, not a particular wording.
    ASSERT_TRUE(declareSize(shortEntry, 1u << 20));
    EXPECT_FALSE(readFails(shortEntry).isEmpty());

    // A 20-letter column reference lies far beyond XFD.
    const QString wide = writeZip(dir, QStringLiteral("wide.xlsx"),
                                  {{"xl/worksheets/sheet1.xml",
                                    sheet(R"(<row><c r="ABCDEFGHIJKLMNOPQRST1"><v>1</v></c></row>)")}});
    EXPECT_TRUE(readFails(wide).startsWith(QStringLiteral("Cell reference ABCDEFGHIJKLMNOPQRST1")));
    // XFD itself is the last column and reads.
    const QString last = writeZip(dir, QStringLiteral("last.xlsx"),
                                  {{"xl/worksheets/sheet1.xml", sheet(R"(<row><c r="XFD1"><v>9</v></c></row>)")}});
    const BoreholeTable lastRows = readOk(last);
    // Stops the test before at(0), which needs an existing row.
    ASSERT_EQ(lastRows.size(), 1);
    // Column letters count in base 26 with A as 1: XFD is 24·676 + 6·26 + 4 = 16384. The value in
    // the last column is preceded by 16383 empty cells.
    EXPECT_EQ(lastRows.at(0).size(), boreholeTableMaxColumns);
    EXPECT_EQ(lastRows.at(0).last(), QStringLiteral("9"));

    // A billion-fold repeat of a non-empty cell lies beyond the last column.
    const QString repeat = writeZip(
        dir, QStringLiteral("repeat.ods"),
        {{"content.xml", odsContent(R"(<table:table><table:table-row><table:table-cell )"
                                    R"(table:number-columns-repeated="1000000000"><text:p>7</text:p>)"
                                    R"(</table:table-cell></table:table-row></table:table>)")}});
    EXPECT_EQ(readFails(repeat), QStringLiteral("Row 1 of %1 holds more than 16384 cells").arg(repeat));

    // Many wide rows stop at the cell budget instead of growing without bound.
    std::string rows;
    // Each row stores one value but is padded out to column XFD, so 300 rows would come to 300 ·
    // 16384 = 4,915,200 cells. No single row breaks the column limit; it is the total that does.
    for (int r = 1; r <= 300; ++r)
        rows += "<row><c r=\"XFD" + std::to_string(r) + "\"><v>1</v></c></row>";
    const QString many = writeZip(dir, QStringLiteral("many.xlsx"), {{"xl/worksheets/sheet1.xml", sheet(rows)}});
    EXPECT_EQ(readFails(many), QStringLiteral("File %1 holds more cells than can be imported").arg(many));
}

TEST_F(TableReader, OdsReadsValuesRepeatsAndOnlyTheFirstTable)
{
    // The float cell shows "12,50" but is read from its office:value, 12.5. In the next cell the
    // empty paragraph is passed over and the first one with text, "second", is taken. The 1000
    // repeated empty cells at the end of the row are trimmed, as is the whole row of 1024 empty
    // cells. Text inside a span is joined to its paragraph, and table B is ignored.
    const std::string tables =
        R"(<table:table table:name="A">)"
        R"(<table:table-row><table:table-cell><text:p>Prof</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="float" office:value="12.5"><text:p>12,50</text:p></table:table-cell>)"
        R"(<table:table-cell><text:p></text:p><text:p>second</text:p><text:p>third</text:p></table:table-cell>)"
        R"(<table:table-cell table:number-columns-repeated="1000"/></table:table-row>)"
        R"(<table:table-row table:number-rows-repeated="5"><table:table-cell><text:p>rep</text:p>)"
        R"(</table:table-cell><table:table-cell table:number-columns-repeated="3"><text:p>x</text:p>)"
        R"(</table:table-cell></table:table-row>)"
        R"(<table:table-row><table:table-cell table:number-columns-spanned="2"><text:p>merged</text:p>)"
        R"(</table:table-cell><table:covered-table-cell><text:p>hidden</text:p></table:covered-table-cell>)"
        R"(<table:table-cell><text:p>after <text:span>span</text:span></text:p></table:table-cell></table:table-row>)"
        R"(<table:table-row><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)"
        R"(</table:table><table:table table:name="B"><table:table-row><table:table-cell><text:p>B</text:p>)"
        R"(</table:table-cell></table:table-row></table:table>)";
    const QString path = writeZip(dir, QStringLiteral("sheet.ods"), {{"content.xml", odsContent(tables)}});
    // The repeated row counts five times; the covered cell keeps its column.
    EXPECT_EQ(readOk(path), (BoreholeTable{{"Prof", "12.5", "second"},
                                           {"rep", "x", "x", "x"},
                                           {"rep", "x", "x", "x"},
                                           {"rep", "x", "x", "x"},
                                           {"rep", "x", "x", "x"},
                                           {"rep", "x", "x", "x"},
                                           {"merged", "", "after span"}}));
}

TEST_F(TableReader, SpreadsheetsWrittenByLibreOffice)
{
    // The quoted description contains the delimiter, so it shows whether the field stays whole
    // through the conversion and the reading.
    const QString csv = writeText(dir, QStringLiteral("strata.csv"),
                                  "Sondaggio;Da;A;Descrizione\nS1;0;1,5;\"Sabbia; limosa\"\nS1;1.5;3.25;Argilla\n"
                                  "S2;0;2;Ghiaia\n");
    const QString xlsx = convertWithLibreOffice(dir, csv, QStringLiteral("xlsx"));
    const QString ods = convertWithLibreOffice(dir, csv, QStringLiteral("ods"));
    // An empty path means that no spreadsheet was produced, and the test is then skipped rather
    // than failed.
    if (xlsx.isEmpty() || ods.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not available to write the spreadsheets";
    // LibreOffice stores the numbers as numbers: 1,5 (a decimal comma in the
    // CSV) may stay text or become 1.5 depending on its locale, so read it as a number.
    for (const QString& path : {xlsx, ods}) {
        const BoreholeTable rows = readOk(path);
        // The checks below index rows 0 to 3 directly, so a wrong count has to stop the test here.
        ASSERT_EQ(rows.size(), 4) << path.toStdString();
        EXPECT_EQ(rows.at(0), (QStringList{"Sondaggio", "Da", "A", "Descrizione"}));
        EXPECT_EQ(rows.at(1).at(0), QStringLiteral("S1"));
        // parseTableNumber accepts both "1,5" and "1.5", so either form of the stored cell passes.
        EXPECT_DOUBLE_EQ(parseTableNumber(rows.at(1).at(2)), 1.5);
        EXPECT_EQ(rows.at(1).at(3), QStringLiteral("Sabbia; limosa"));
        EXPECT_EQ(rows.at(2), (QStringList{"S1", "1.5", "3.25", "Argilla"}));
        EXPECT_EQ(rows.at(3), (QStringList{"S2", "0", "2", "Ghiaia"}));
    }
}

TEST_F(TableReader, RowsWiderThanTheLastColumnFail)
{
    std::string cells;
    // The <= makes 16385 cells, one more than the limit. They carry no references, so the limit
    // has to hold for columns counted by position too.
    for (int i = 0; i <= boreholeTableMaxColumns; ++i)
        cells += "<c><v>1</v></c>";
    const QString xlsx = writeZip(dir, QStringLiteral("row.xlsx"), {{"xl/worksheets/sheet1.xml", sheet("<row>" + cells + "</row>")}});
    EXPECT_EQ(readFails(xlsx), QStringLiteral("Row 1 of %1 holds more than 16384 cells").arg(xlsx));

    std::string odsCells;
    // Each repeat of 256 is well within the limit, but 70 of them make 17,920 cells. The first 64
    // fill exactly 16384 and the 65th goes over, so the running width of the row has to be checked
    // and not just each repeat count.
    for (int i = 0; i < 70; ++i)
        odsCells += R"(<table:table-cell table:number-columns-repeated="256"><text:p>1</text:p></table:table-cell>)";
    const QString ods = writeZip(dir, QStringLiteral("row.ods"),
                                 {{"content.xml", odsContent("<table:table><table:table-row>" + odsCells
                                                             + "</table:table-row></table:table>")}});
    EXPECT_EQ(readFails(ods), QStringLiteral("Row 1 of %1 holds more than 16384 cells").arg(ods));
}
