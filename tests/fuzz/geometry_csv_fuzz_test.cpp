// Mutated geometry and shot CSV files read by the geometry dialogs' reader,
// which takes a file a block at a time, against the plain reading of the
// same text line by line: the same status, rows, identifiers and report.

#include "geometry_csv.h"
#include "text_mutation.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace geometrycsv;

struct Reading {
    int status = 0;
    std::vector<std::string> ids;
    std::vector<std::vector<double>> rows;
    std::size_t rowsRead = 0;
    int line = 0;
};

// The files' rules worked out on the whole text: lines at line feeds, a
// first line without a number a header, every other line with fields needing
// numbers after its identifier, at least two.
Reading plainReading(const std::string& text, char separator, bool withIds)
{
    Reading r;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t feed; (feed = text.find('\n', start)) != std::string::npos; start = feed + 1)
        lines.push_back(text.substr(start, feed - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    const std::size_t first = withIds ? 1 : 0;
    bool seenData = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::vector<std::string> fields = splitFields(lines[n], separator);
        if (fields.empty())
            continue;
        std::vector<double> values;
        bool allNumbers = true, anyNumber = false;
        for (std::size_t i = first; i < fields.size(); ++i) {
            double v = 0.0;
            const bool number = parseNumber(fields[i], separator, &v);
            anyNumber |= number;
            if (allNumbers && number)
                values.push_back(v);
            allNumbers &= number;
        }
        if (!seenData && !anyNumber) {
            seenData = true;
            continue;
        }
        seenData = true;
        if (!allNumbers) {
            r.status = 1;
            r.line = int(n) + 1;
            return r;
        }
        if (withIds)
            r.ids.push_back(fields[0]);
        if (values.size() < 2) {
            r.status = 1;
            r.line = int(n) + 1;
            return r;
        }
        r.rows.push_back(values);
        r.rowsRead = r.rows.size();
    }
    return r;
}

} // namespace

TEST(GeometryCsvFuzz, BlockReadingMatchesThePlainReadingOfMutatedFiles)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("geometry.csv"));
    const std::vector<std::string> seeds = {
        "x;z\n0;100.5\n2,5;101\n5;101.25\n\n7.5;100\r\n",
        "id;x;z\nshot_id_0;1,5;2\n\"a;b.sg2\";3;4;9\nshot 2;10;0\n",
        std::string(70000, '1') + ";2\n3;4",
    };
    const std::vector<std::string> plants = {";", ",", ".", "\n", "\r", "\"", " ", "\t", "x", "1e999", "nan", "-",
                                             std::string(1, '\0')};
    std::mt19937 rng(72);
    int read = 0, refused = 0;
    for (int round = 0; round < 1500; ++round) {
        const std::string text =
            round < 3 ? seeds[std::size_t(round)]
                      : fuzztext::mutate(seeds[std::size_t(round) % seeds.size()], rng, plants, {"1;2\n", ";"}, 20000);
        fuzztext::writeBytes(path, text);
        const bool withIds = round % 2 == 1;
        const std::string choice = round % 3 == 0 ? ";" : round % 3 == 1 ? "," : BlankChoice;
        const Reading expected = plainReading(text, separatorOf(choice), withIds);
        std::vector<std::string> ids;
        Rows rows;
        ReadReport report;
        const int status = withIds ? readShotsCSV(path.toStdString(), choice, ids, rows, &report)
                                   : readGeometryCSV(path.toStdString(), choice, rows, &report);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(status, expected.status);
        EXPECT_EQ(rows.toVectors(), expected.rows);
        EXPECT_EQ(ids, expected.ids);
        EXPECT_EQ(report.rowsRead, expected.rowsRead);
        EXPECT_EQ(report.line, expected.line);
        (status == 0 ? read : refused) += 1;
    }
    // Both outcomes are reached.
    EXPECT_GT(read, 30);
    EXPECT_GT(refused, 30);
}
