// Mutated borehole tables: XLSX and ODS members, delimited text and AGS4
// files with random edits must be read or refused with a message, never
// crash or hang.

#include "ags4_reader.h"
#include "borehole_table_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* sheet = R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>1.5</v></c>)"
                    R"(<c r="C1" t="inlineStr"><is><t>x</t></is></c></row><row><c r="XFD2"><v>2</v></c></row>)"
                    R"(</sheetData></worksheet>)";
const char* shared = R"(<sst><si><r><t>a</t></r><r><t>b</t></r></si></sst>)";
const char* content = R"(<d xmlns:table="t" xmlns:office="o" xmlns:text="x"><table:table><table:table-row>)"
                      R"(<table:table-cell office:value="1.5"><text:p>1,5</text:p></table:table-cell>)"
                      R"(<table:table-cell table:number-columns-repeated="300"><text:p>r</text:p></table:table-cell>)"
                      R"(</table:table-row></table:table></d>)";
const char* ags = "\"GROUP\",\"LOCA\"\n\"HEADING\",\"LOCA_ID\",\"LOCA_GL\"\n\"UNIT\",\"\",\"m\"\n\"DATA\",\"A\",\"1\"\n"
                  "\"GROUP\",\"GEOL\"\n\"HEADING\",\"LOCA_ID\",\"GEOL_TOP\",\"GEOL_BASE\",\"GEOL_LEG\"\n"
                  "\"DATA\",\"A\",\"0\",\"2\",\"CL\"\n\"GROUP\",\"ISPT\"\n\"HEADING\",\"LOCA_ID\",\"ISPT_TOP\",\"ISPT_NVAL\"\n"
                  "\"DATA\",\"A\",\"1\",\"12\"\n";
const char* csv = "id;top;base;desc\nS1;0;1,5;\"sand; silty\"\nS1;1.5;3;clay\n";

const std::string interesting = "<>/\"=;,:. \t\n0123456789rcvtsAXFD\xff";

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
        case 3: text.insert(at, std::to_string(rng() % 4000000000u)); break;
        default: text.insert(at, text.substr(rng() % text.size(), rng() % 40)); break;
        }
    }
    return text;
}

void writeZip(const QString& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int error = 0;
    zip_t* z = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : entries)
        zip_file_add(z, name.c_str(), zip_source_buffer(z, data.data(), data.size(), 0), ZIP_FL_OVERWRITE);
    ASSERT_EQ(zip_close(z), 0);
}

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
    for (const QStringList& row : rows)
        EXPECT_LE(row.size(), boreholeTableMaxColumns) << round;
}

} // namespace

TEST(BoreholeReadersFuzz, MutatedFilesAreReadOrRefused)
{
    QTemporaryDir dir;
    std::mt19937 rng(20260417u);
    for (int round = 0; round < 400; ++round) {
        BoreholeTable rows;
        QString error;
        const QString xlsx = dir.filePath(QStringLiteral("f.xlsx"));
        writeZip(xlsx, {{"xl/sharedStrings.xml", mutate(shared, rng)}, {"xl/worksheets/sheet1.xml", mutate(sheet, rng)}});
        expectSound(readBoreholeTable(xlsx, rows, error), rows, error, round);

        rows.clear();
        error.clear();
        const QString ods = dir.filePath(QStringLiteral("f.ods"));
        writeZip(ods, {{"content.xml", mutate(content, rng)}});
        expectSound(readBoreholeTable(ods, rows, error), rows, error, round);

        rows.clear();
        error.clear();
        const QString text = dir.filePath(QStringLiteral("f.csv"));
        writeText(text, mutate(csv, rng));
        expectSound(readBoreholeTable(text, rows, error), rows, error, round);

        const QString agsPath = dir.filePath(QStringLiteral("f.ags"));
        writeText(agsPath, mutate(ags, rng));
        Ags4Groups groups;
        error.clear();
        if (readAgs4File(groups, agsPath, error)) {
            for (const Borehole& b : buildBoreholesFromAgs4(groups))
                for (const BoreholeStratLayer& l : b.layers)
                    EXPECT_LT(l.top, l.base) << round;
        } else {
            EXPECT_FALSE(error.isEmpty()) << round;
        }

        // Random bytes in place of the archive.
        const QString junk = dir.filePath(QStringLiteral("junk.xlsx"));
        writeText(junk, mutate(std::string(sheet) + shared, rng));
        rows.clear();
        error.clear();
        EXPECT_FALSE(readBoreholeTable(junk, rows, error));
    }
}
