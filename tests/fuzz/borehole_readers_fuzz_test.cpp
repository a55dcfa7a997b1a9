// Mutated borehole tables: XLSX and ODS members, delimited text and AGS4
// files with random edits must be read or refused with a message, never
// crash or hang.

#include "ags4_reader.h"
#include "borehole_table_reader.h"
#include "test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Cell A1 holds 0, an index into the shared strings, while C1 carries its text inline. The second
// row has no number of its own, and its one cell sits at XFD, column 16384 and the last a
// worksheet can have, so a reader that fills the gap before it makes a very wide row.
const char* sheet = R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>1.5</v></c>)"
                    R"(<c r="C1" t="inlineStr"><is><t>x</t></is></c></row><row><c r="XFD2"><v>2</v></c></row>)"
                    R"(</sheetData></worksheet>)";
// Entry 0, which A1 of the sheet points to, is split into two runs, so its text has to be put
// together from both.
const char* shared = R"(<sst><si><r><t>a</t></r><r><t>b</t></r></si></sst>)";
// The first cell gives its number twice, as the value 1.5 and as the shown text 1,5. The second
// stands for 300 columns, which makes the row 301 wide.
const char* content = R"(<d xmlns:table="t" xmlns:office="o" xmlns:text="x"><table:table><table:table-row>)"
                      R"(<table:table-cell office:value="1.5"><text:p>1,5</text:p></table:table-cell>)"
                      R"(<table:table-cell table:number-columns-repeated="300"><text:p>r</text:p></table:table-cell>)"
                      R"(</table:table-row></table:table></d>)";
// The groups are tied together by LOCA_ID A. The GEOL layer from 0 to 2 gives the depth check in
// the test something to work on.
const char* ags = "\"GROUP\",\"LOCA\"\n\"HEADING\",\"LOCA_ID\",\"LOCA_GL\"\n\"UNIT\",\"\",\"m\"\n\"DATA\",\"A\",\"1\"\n"
                  "\"GROUP\",\"GEOL\"\n\"HEADING\",\"LOCA_ID\",\"GEOL_TOP\",\"GEOL_BASE\",\"GEOL_LEG\"\n"
                  "\"DATA\",\"A\",\"0\",\"2\",\"CL\"\n\"GROUP\",\"ISPT\"\n\"HEADING\",\"LOCA_ID\",\"ISPT_TOP\",\"ISPT_NVAL\"\n"
                  "\"DATA\",\"A\",\"1\",\"12\"\n";
// One depth has a decimal comma and another a decimal point, and the quoted description contains
// the delimiter itself.
const char* csv = "id;top;base;desc\nS1;0;1,5;\"sand; silty\"\nS1;1.5;3;clay\n";
// Shapes that spreadsheet programs write and that cost a careless reader
// columns or memory: merged (covered) cells, repeated rows and columns, a
// part nested deeper than a parser's stack allows, and text in Latin-1.
const char* odsShapes = R"(<d xmlns:table="t" xmlns:office="o" xmlns:text="x"><table:table><table:table-row )"
                        R"(table:number-rows-repeated="3"><table:table-cell table:number-columns-spanned="2">)"
                        R"(<text:p>m</text:p></table:table-cell><table:covered-table-cell/><table:table-cell>)"
                        R"(<text:p>after</text:p></table:table-cell><table:table-cell )"
                        R"(table:number-columns-repeated="16000"/><table:table-cell><text:p>z</text:p>)"
                        R"(</table:table-cell></table:table-row><table:table-row )"
                        R"(table:number-rows-repeated="1048570"><table:table-cell/></table:table-row>)"
                        R"(</table:table></d>)";
// A hex escape takes in all hex digits that follow it, so the character after each one here must
// not be 0-9 or a-f.
const char* latin1 = "Localit\xe0;Profondit\xe0\nS1;0;1,5;\"sabbia \xe8 limo\"\n";

// Nests `depth` empty elements just before the last closing tag, so the markup stays well formed:
// "<d></d>" at depth 2 becomes "<d><a><a></a></a></d>". The text must contain a closing tag, since
// otherwise the second substr throws.
std::string deepened(const std::string& text, int depth)
{
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
        close += "</a>";
    }
    const std::size_t at = text.rfind("</");
    return text.substr(0, at) + open + close + text.substr(at);
}

const std::string interesting = "<>/\"=;,:. \t\n0123456789rcvtsAXFD\xff\xe0";

// Makes one to four random edits on its own copy of the text. An empty text comes back as it is,
// and the loop stops once an erase has emptied it, because the position is drawn modulo the size.
std::string mutate(std::string text, std::mt19937& rng)
{
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = rng() % text.size();
        const char c = interesting[rng() % interesting.size()];
        switch (rng() % 5) {
        case 0: text[at] = c; break;
        case 1: text.insert(text.begin() + std::ptrdiff_t(at), c); break;
        case 2: text.erase(at, 1 + rng() % 8); break;
        // Up to ten digits, as far as 3999999999, which is past a signed 32-bit integer. Put
        // inside a repeat count or an index, they make it huge.
        case 3: text.insert(at, std::to_string(rng() % 4000000000u)); break;
        default: text.insert(at, text.substr(rng() % text.size(), rng() % 40)); break;
        }
    }
    return text;
}

// Starts from an empty archive each time, so a path can be used again without keeping earlier
// members. The buffers are not copied (last argument 0) and are read only in zip_close, so
// `entries` must live until then.
void writeZip(const QString& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int error = 0;
    zip_t* z = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : entries)
        zip_file_add(z, name.c_str(), zip_source_buffer(z, data.data(), data.size(), 0), ZIP_FL_OVERWRITE);
    ASSERT_EQ(zip_close(z), 0);
}

// Writes the bytes without line end translation. The file is closed on return, so a reader called
// next sees all of it.
void writeText(const QString& path, const std::string& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.data(), qint64(text.size()));
}

// A success gives rows; a failure gives a message.
void expectSound(bool ok, const BoreholeTable& rows, const QString& error, int round)
{
    if (ok)
        EXPECT_FALSE(rows.isEmpty()) << round;
    else
        EXPECT_FALSE(error.isEmpty()) << round;
    // The width limit is checked after a refusal too, on whatever rows were left behind.
    for (const QStringList& row : rows)
        EXPECT_LE(row.size(), boreholeTableMaxColumns) << round;
}

} // namespace

// All formats draw from one generator with a fixed seed, so a failing round can be repeated, but
// adding or removing a draw changes all the inputs after it.
TEST(BoreholeReadersFuzz, MutatedFilesAreReadOrRefused)
{
    QTemporaryDir dir;
    std::mt19937 rng(20260417u);
    for (int round = 0; round < 400; ++round) {
        BoreholeTable rows;
        QString error;
        const QString xlsx = dir.filePath(QStringLiteral("f.xlsx"));
        writeZip(xlsx, {{"xl/sharedStrings.xml", mutate(shared, rng)}, {"xl/worksheets/sheet1.xml", mutate(sheet, rng)}});
        // The rows and the message are passed by reference, so the check sees them as the read
        // left them, in whatever order the arguments are evaluated.
        expectSound(readBoreholeTable(xlsx, rows, error), rows, error, round);

        // Without clearing, a message left from an earlier read would let a refusal without one
        // pass.
        rows.clear();
        error.clear();
        const QString ods = dir.filePath(QStringLiteral("f.ods"));
        writeZip(ods, {{"content.xml", mutate(content, rng)}});
        expectSound(readBoreholeTable(ods, rows, error), rows, error, round);

        rows.clear();
        error.clear();
        // Rounds 0, 20, 40 and so on nest 100 to 100099 levels deep, and the result is mutated as
        // well.
        const std::string shapes = round % 20 == 0 ? deepened(odsShapes, 100 + int(rng() % 100000)) : odsShapes;
        writeZip(ods, {{"content.xml", mutate(shapes, rng)}});
        expectSound(readBoreholeTable(ods, rows, error), rows, error, round);

        rows.clear();
        error.clear();
        // The sheet stays intact here, so the damage is in the shared strings alone. Rounds 10,
        // 30, 50 and so on get 70000 levels with no other edit.
        writeZip(xlsx, {{"xl/sharedStrings.xml", round % 20 == 10 ? deepened(shared, 70000) : mutate(shared, rng)},
                        {"xl/worksheets/sheet1.xml", sheet}});
        expectSound(readBoreholeTable(xlsx, rows, error), rows, error, round);

        rows.clear();
        error.clear();
        const QString text = dir.filePath(QStringLiteral("f.csv"));
        writeText(text, mutate(round % 2 ? csv : latin1, rng));
        expectSound(readBoreholeTable(text, rows, error), rows, error, round);

        const QString agsPath = dir.filePath(QStringLiteral("f.ags"));
        writeText(agsPath, mutate(ags, rng));
        Ags4Groups groups;
        error.clear();
        // A file that reads may still give no boreholes, but a layer that is built must have its
        // top strictly above its base: an edit turning the base 2 into 0 must not come out as a
        // layer from 0 to 0.
        if (readAgs4File(groups, agsPath, error)) {
            for (const Borehole& b : buildBoreholesFromAgs4(groups))
                for (const BoreholeStratLayer& l : b.layers)
                    EXPECT_LT(l.top, l.base) << round;
        } else {
            EXPECT_FALSE(error.isEmpty()) << round;
        }

        // Random bytes in place of the archive.
        const QString junk = dir.filePath(QStringLiteral("junk.xlsx"));
        // This is the mutated markup written bare, with no zip container around it, so here a
        // refusal is required.
        writeText(junk, mutate(std::string(sheet) + shared, rng));
        rows.clear();
        error.clear();
        EXPECT_FALSE(readBoreholeTable(junk, rows, error));
    }
}

// The spreadsheets LibreOffice wrote, one member mutated per round.
TEST(BoreholeReadersFuzz, MutatedLibreOfficeSpreadsheets)
{
    QTemporaryDir dir;
    std::mt19937 rng(4403u);
    for (const char* name : {"borehole/merged_cells.ods", "borehole/merged_cells.xlsx"}) {
        const QString source = testsupport::realData(QString::fromLatin1(name));
        std::vector<std::pair<std::string, std::string>> members;
        int error = 0;
        zip_t* z = zip_open(source.toUtf8().constData(), ZIP_RDONLY, &error);
        ASSERT_NE(z, nullptr) << name;
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
            // Members are collected by content and zipped again later, so the edits reach the code
            // that parses them and the archive itself stays well formed.
            const std::string entry = zip_get_name(z, zip_uint64_t(i), 0);
            QByteArray bytes;
            QString message;
            ASSERT_TRUE(readZipEntry(source, QString::fromStdString(entry), bytes, message)) << entry;
            members.emplace_back(entry, bytes.toStdString());
        }
        zip_discard(z);
        // The copy keeps the source's file name, and with it the extension, while the source is
        // only read.
        const QString copy = dir.filePath(QFileInfo(source).fileName());
        for (int round = 0; round < 150; ++round) {
            // Each round starts from the unedited members, so damage does not build up. The victim
            // can be any member, including one whose damage leaves the table readable.
            auto mutated = members;
            auto& victim = mutated[rng() % mutated.size()];
            victim.second = mutate(victim.second, rng);
            writeZip(copy, mutated);
            BoreholeTable rows;
            QString message;
            const bool ok = readBoreholeTable(copy, rows, message);
            expectSound(ok, rows, message, round);
        }
    }
}
