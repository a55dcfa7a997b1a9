// The GRM results table written as CSV.
#include "grm_results_csv.h"
#include "refraction_data.h"
#include "units.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Three positions with results of the first refractor and, when asked, the second.
refractionDataStructure resultRecord(bool second)
{
    // Every value differs by position and by refractor, so a swapped row or column shows up as a
    // wrong cell.
    refractionDataStructure r;
    refractionDataStructure::phantom p;
    p.pos = {{0.0, 100.0}, {10.0, 101.5}, {20.0, 102.0}};
    p.time = {0.01, 0.02, 0.03};
    r.phnt_A = {p, p};
    // reset() leaves two empty result entries, so the second refractor stays without depths unless
    // it is filled below.
    r.refractData.reset();
    auto& a = r.refractData.cData[0];
    a.z = {5.0, 5.5, 6.0};
    a.tV = {0.0125, 0.015, 0.0175};
    a.tG = {0.004, 0.0045, 0.005};
    r.refractData.v1 = 500.0;
    r.refractData.v2 = {1500.0, 1510.0, 1490.0};
    if (second) {
        auto& b = r.refractData.cData[1];
        b.z = {12.0, 12.5, 13.0};
        b.tV = {0.02, 0.021, 0.022};
        b.tG = {0.008, 0.0085, 0.009};
        r.refractData.v3 = {3000.0, 3100.0, 3200.0};
    }
    return r;
}

// Empty parts are kept, so a blank cell still counts and the column numbers used by the tests stay
// fixed.
QStringList cells(const QString& line, const QString& sep) { return line.split(sep); }

} // namespace

TEST(RefractionCsv, HeaderFollowsSeparatorAndUnits)
{
    struct Case {
        QString sep;
        int system;
        QString header;
    };
    const Case cases[] = {
        {";", 0, "X_(m);Elev_(m);z_(m);z2_(m);tV;tV2;tG;tG2;V1_(m/s);V2_(m/s);V3_(m/s)"},
        {",", 1, "X_(ft),Elev_(ft),z_(ft),z2_(ft),tV,tV2,tG,tG2,V1_(ft/s),V2_(ft/s),V3_(ft/s)"},
        {"\t", 0, "X_(m)\tElev_(m)\tz_(m)\tz2_(m)\ttV\ttV2\ttG\ttG2\tV1_(m/s)\tV2_(m/s)\tV3_(m/s)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refractionCsvHeader(c.sep, c.system), c.header);
    EXPECT_EQ(csvSeparatorFromChoice("(blank space)"), " ");
    EXPECT_EQ(csvSeparatorFromChoice("(tab)"), "\t");
    EXPECT_EQ(csvSeparatorFromChoice(";"), ";");
}

TEST(RefractionCsv, FirstRefractorOnlyWritesNaColumns)
{
    // One header line and three positions make four lines; lines[2] is therefore the second
    // position, at 10 m.
    const QStringList lines = refractionCsvLines(resultRecord(false), ";", 0);
    ASSERT_EQ(lines.size(), 4);
    const QStringList row = cells(lines[2], ";");
    ASSERT_EQ(row.size(), 11);
    // Positions and elevations carry two decimals and depths three, while times and velocities are
    // written without trailing zeros.
    EXPECT_EQ(row[0], "10.00");
    EXPECT_EQ(row[1], "101.50");
    EXPECT_EQ(row[2], "5.500");
    EXPECT_EQ(row[3], "NA");  // z2
    EXPECT_EQ(row[4], "0.015");
    EXPECT_EQ(row[5], "NA");  // tV2
    EXPECT_EQ(row[6], "0.0045");
    EXPECT_EQ(row[7], "NA");  // tG2
    EXPECT_EQ(row[8], "500");
    EXPECT_EQ(row[9], "1510");
    EXPECT_EQ(row[10], "NA"); // V3
}

TEST(RefractionCsv, BothRefractorsHaveNoNa)
{
    const QStringList lines = refractionCsvLines(resultRecord(true), ",", 0);
    ASSERT_EQ(lines.size(), 4);
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_FALSE(lines[i].contains("NA")) << lines[i].toStdString();
    // lines[3] is the third position: its second depth of 13 m and its own entry of v3, which
    // holds one velocity per position.
    EXPECT_EQ(cells(lines[3], ",")[3], "13.000");
    EXPECT_EQ(cells(lines[3], ",")[10], "3200");
}

TEST(RefractionCsv, ImperialConvertsLengthsAndVelocitiesOnly)
{
    const QStringList row = cells(refractionCsvLines(resultRecord(false), " ", 1)[2], " ");
    // 10 / 0.3048 = 32.808, rounded to two decimals.
    EXPECT_EQ(row[0], "32.81");  // 10 m
    EXPECT_EQ(row[9], "4954");   // 1510 m/s
    EXPECT_EQ(row[4], "0.015");  // seconds stay
    auto r = resultRecord(false);
    r.refractData.v2[0] = 1500.0;
    // The first position reads v2[0]: 1500 / 0.3048 = 4921.26, written as 4921.
    EXPECT_EQ(cells(refractionCsvLines(r, " ", 1)[1], " ")[9], "4921");
}

TEST(RefractionCsv, NotANumberDepthIsStillWritten)
{
    auto r = resultRecord(false);
    // A refractor that has results but no number at one position must stay distinct from "NA",
    // which marks a refractor that was not computed. The comparison is in lower case so that the
    // spelling of the value does not matter.
    r.refractData.cData[0].z[1] = std::nan("");
    const QStringList lines = refractionCsvLines(r, ";", 0);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(cells(lines[2], ";")[2].toLower(), "nan");
}

TEST(RefractionCsv, WithoutResultsOnlyTheHeader)
{
    refractionDataStructure r;
    // The record is tried as constructed and again after reset(); neither holds depths, so no
    // position line may follow the header.
    EXPECT_EQ(refractionCsvLines(r, ";", 0).size(), 1);
    r.refractData.reset();
    EXPECT_EQ(refractionCsvLines(r, ";", 0).size(), 1);
}

TEST(RefractionCsv, WriteErrorsAreReported)
{
    QTemporaryDir dir;
    QString error;
    // A folder in place of the file.
    EXPECT_FALSE(writeRefractionCsv(dir.path(), resultRecord(true), ";", 0, &error));
    EXPECT_FALSE(error.isEmpty());

    // Fewer positions than depths: refused, and an existing file is kept.
    const QString path = dir.filePath("out.csv");
    QFile keep(path);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("old");
    // Closing flushes the text to disk before the writer meets the file.
    keep.close();
    auto broken = resultRecord(true);
    // Two positions now face three depths, so the rows can no longer be paired.
    broken.phnt_A[0].pos.pop_back();
    error.clear();
    EXPECT_FALSE(writeRefractionCsv(path, broken, ";", 0, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    old.close();

    ASSERT_TRUE(writeRefractionCsv(path, resultRecord(true), "\t", 0, &error));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after a final line break, which leaves the header and
    // three rows.
    const QStringList written = QString::fromUtf8(out.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(written.size(), 4);
    EXPECT_EQ(written[1].split('\t').size(), 11);
}
