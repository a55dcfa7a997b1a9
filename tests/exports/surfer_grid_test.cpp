/*
 * Checks the Surfer binary grids that surfergrid makes from a model grid. The tests take the bytes
 * from gridBytes, turn them back into numbers with a small independent decoder, and compare
 * lattice size, survey extents, value range and node values with those known for the fixture's
 * model. One test instead writes a file with writeGrid and lets the GDAL command line tools read
 * it, so the layout is also judged by a second reader. The rest cover the file name suffix and
 * failed writes.
 */
#include "export_fixture.h"

#include "surfer_grid.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

using namespace exporttest;
using surfergrid::Quantity;

namespace {

struct Decoded {
    int nx = 0, ny = 0;
    double xlo = 0, xhi = 0, ylo = 0, yhi = 0, zlo = 0, zhi = 0;
    std::vector<float> values; // row by row from ylo
};

// Bytes 0-3 hold the tag, 4-7 the two 16-bit node counts, 8-55 six doubles, and the node values
// follow from 56 as 32-bit floats. Input that is too short or has another tag gives zero counts
// and no values, so the size assertions in the tests stop before any node is indexed.
Decoded decode(const QByteArray& b)
{
    Decoded d;
    if (b.size() < 56 || !b.startsWith("DSBB"))
        return d;
    const auto* p = reinterpret_cast<const uchar*>(b.constData());
    d.nx = qFromLittleEndian<qint16>(p + 4);
    d.ny = qFromLittleEndian<qint16>(p + 6);
    double* fields[] = {&d.xlo, &d.xhi, &d.ylo, &d.yhi, &d.zlo, &d.zhi};
    for (int i = 0; i < 6; ++i) {
        // Each double is fetched as a little-endian integer and its bits copied over, so the
        // result doesn't depend on the byte order of the host.
        const quint64 bits = qFromLittleEndian<quint64>(p + 8 + 8 * i);
        std::memcpy(fields[i], &bits, 8);
    }
    // The number of values follows from the length of the buffer, not from nx * ny, so a size of
    // 20 in the tests proves that the body matches a 5 by 4 header. A tail shorter than 4 bytes is
    // ignored.
    for (qsizetype off = 56; off + 4 <= b.size(); off += 4) {
        const quint32 bits = qFromLittleEndian<quint32>(p + off);
        float f = 0;
        std::memcpy(&f, &bits, 4);
        d.values.push_back(f);
    }
    return d;
}

class SurferGridTest : public ExportDocTest {};

TEST_F(SurferGridTest, LatticeCoversTheGridWithSurveyPositionsAndBlanksWhereNoCellIs)
{
    const Decoded d = decode(surfergrid::gridBytes(*doc.g, doc.xOffset, Quantity::Velocity, -2.0));
    ASSERT_EQ(d.nx, 5); // nodes span exactly 4 cells: one lattice column more
    ASSERT_EQ(d.ny, 4);
    ASSERT_EQ(d.values.size(), 20u);
    EXPECT_DOUBLE_EQ(d.xlo, -1.0); // grid x 0 is survey x -1
    EXPECT_DOUBLE_EQ(d.xhi, 7.0);
    EXPECT_DOUBLE_EQ(d.ylo, 94.0);
    EXPECT_DOUBLE_EQ(d.yhi, 100.0);
    EXPECT_DOUBLE_EQ(d.zlo, 500.0);
    // The highest value is in row 2, column 3: 500 + 100 * 2 + 10 * 3.
    EXPECT_DOUBLE_EQ(d.zhi, 730.0);
    // Lattice rows from the bottom: elevation 94 (row 2), 96 (row 1), then 98
    // on the boundary of rows 0 and 1 takes the upper row, 100 row 0.
    const int expectedRow[] = {2, 1, 0, 0};
    for (int j = 0; j < 4; ++j) {
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(d.values[j * 5 + k], float(500.0 + 100.0 * expectedRow[j] + 10.0 * k)) << j << "," << k;
        // The fifth lattice column, at survey x 7, has no cell behind it, since the model has four
        // columns.
        EXPECT_EQ(d.values[j * 5 + 4], surfergrid::blankValue());
    }
}

TEST_F(SurferGridTest, CellsWithoutAValueAreBlankAndStayOutOfTheRange)
{
    struct Case {
        const char* name;
        Quantity quantity;
        double qFreq;
        int cell;       // cell altered
        double slowness;
        double alpha;
        bool blank;     // that cell's lattice node is blank
    };
    // Cell 11 is row 2, column 3 of the four-column model, and a slowness of 1/730 gives its usual
    // velocity of 730. A Q value needs both a slowness and an attenuation, so either one at zero
    // blanks the node.
    const Case cases[] = {
        {"zero slowness velocity", Quantity::Velocity, -2.0, 11, 0.0, 0.05, true},
        {"undrawn", Quantity::Velocity, -2.0, 11, 1.0 / 730.0, 0.05, true},
        {"attenuation", Quantity::Attenuation, -2.0, 11, 1.0 / 730.0, 0.25, false},
        {"Q without attenuation", Quantity::QFactor, 50.0, 11, 1.0 / 730.0, 0.0, true},
        {"Q with zero slowness", Quantity::QFactor, 50.0, 11, 0.0, 0.05, true},
        {"Q", Quantity::QFactor, 50.0, 11, 1.0 / 730.0, 0.05, false},
    };
    for (const Case& c : cases) {
        // Starts each case from a fresh model. The flag cleared for "undrawn" is set back nowhere
        // in this loop and would otherwise carry over into the later cases.
        SetUp();
        GridCell& cell = doc.g->cells[std::size_t(c.cell)];
        cell.slowness = c.slowness;
        cell.coef_attenuation = c.alpha;
        if (std::string(c.name) == "undrawn")
            cell.to_be_draw = false;
        const Decoded d = decode(surfergrid::gridBytes(*doc.g, doc.xOffset, c.quantity, c.qFreq));
        ASSERT_EQ(d.values.size(), 20u) << c.name;
        const float node = d.values[3]; // bottom lattice row, column 3: cell 3 + 2 * 4
        EXPECT_EQ(node == surfergrid::blankValue(), c.blank) << c.name;
        for (float v : d.values)
            EXPECT_TRUE(std::isfinite(v)) << c.name;
        EXPECT_TRUE(std::isfinite(d.zlo) && std::isfinite(d.zhi)) << c.name;
        // The blank value is itself a huge finite float, so a maximum below 1e30 shows that blanks
        // were left out of the range.
        EXPECT_LT(d.zhi, 1e30) << c.name;
        if (!c.blank)
            EXPECT_GE(double(node), d.zlo) << c.name;
    }
}

TEST_F(SurferGridTest, QFactorNeedsAPositiveFrequency)
{
    // The same -2.0 serves the velocity tests, where it does no harm; for Q it blanks every node,
    // and with no value left the range is written as 0 to 0.
    const Decoded d = decode(surfergrid::gridBytes(*doc.g, doc.xOffset, Quantity::QFactor, -2.0));
    ASSERT_EQ(d.values.size(), 20u);
    for (float v : d.values)
        EXPECT_EQ(v, surfergrid::blankValue());
    EXPECT_EQ(d.zlo, 0.0);
    EXPECT_EQ(d.zhi, 0.0);
}

TEST_F(SurferGridTest, GdalReadsTheFileBack)
{
    // Cell 6 is row 1, column 2, which lies at survey x -1 + 2 * 2 = 3 and elevation 96, the point
    // queried at the end. Its usual 620 is neither the minimum nor the maximum, so the statistics
    // stay 500 and 730.
    doc.g->cells[6].slowness = 0.0; // no velocity: blank, never an infinity
    const std::string file = path(QStringLiteral("model.grd")).toStdString();
    std::string why;
    ASSERT_TRUE(surfergrid::writeGrid(file, *doc.g, doc.xOffset, Quantity::Velocity, -2.0, &why)) << why;
    const ToolRun run = runTool(QStringLiteral("gdalinfo"),
                                {QStringLiteral("-json"), QStringLiteral("-stats"), QString::fromStdString(file)});
    // The skip comes after the write has been asserted, so writeGrid is still exercised on
    // machines without GDAL.
    if (!run.found)
        GTEST_SKIP() << "gdalinfo (gdal-bin) is not installed";
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject info = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(info.value(QStringLiteral("driverShortName")).toString(), QStringLiteral("GSBG"));
    EXPECT_EQ(info.value(QStringLiteral("size")).toArray(), QJsonArray({5, 4}));
    const QJsonArray gt = info.value(QStringLiteral("geoTransform")).toArray();
    ASSERT_EQ(gt.size(), 6);
    // GDAL puts the lattice nodes at pixel centres: half a cell beyond xlo and yhi.
    EXPECT_DOUBLE_EQ(gt[0].toDouble(), -2.0);
    EXPECT_DOUBLE_EQ(gt[1].toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(gt[3].toDouble(), 101.0);
    const QJsonObject band = info.value(QStringLiteral("bands")).toArray().at(0).toObject();
    EXPECT_NEAR(band.value(QStringLiteral("minimum")).toDouble(), 500.0, 1e-3);
    EXPECT_NEAR(band.value(QStringLiteral("maximum")).toDouble(), 730.0, 1e-3);
    // The blank value is above 1e38, so a tolerance of 1e32 only allows for rounding in the
    // printed text.
    EXPECT_NEAR(band.value(QStringLiteral("noDataValue")).toDouble(), double(surfergrid::blankValue()), 1e32);

    // Values where GDAL places them: the slow top-left cell at the surface on
    // the left, the fast bottom cell of column 3 at the deepest lattice row.
    const struct {
        // The third probe is an inner node: x 1 is column 1 and elevation 96 is row 1, hence 500 +
        // 100 + 10 = 610.
        double x, y, value;
    } probes[] = {{-1.0, 100.0, 500.0}, {5.0, 94.0, 730.0}, {1.0, 96.0, 610.0}};
    for (const auto& p : probes) {
        const ToolRun at = runTool(QStringLiteral("gdallocationinfo"),
                                   {QStringLiteral("-valonly"), QStringLiteral("-geoloc"), QString::fromStdString(file),
                                    QString::number(p.x), QString::number(p.y)});
        ASSERT_EQ(at.exitCode, 0) << at.err.toStdString();
        EXPECT_NEAR(at.out.trimmed().toDouble(), p.value, 1e-3) << p.x << "," << p.y;
    }
    // The cell without velocity reads as no data.
    const ToolRun blank = runTool(QStringLiteral("gdallocationinfo"),
                                  {QStringLiteral("-valonly"), QStringLiteral("-geoloc"), QString::fromStdString(file),
                                   QStringLiteral("3"), QStringLiteral("96")});
    EXPECT_GT(blank.out.trimmed().toDouble(), 1e38);
}

TEST(SurferGridName, SuffixAddedOnlyWhenMissing)
{
    EXPECT_EQ(surfergrid::withGrdSuffix("model"), "model.grd");
    // The suffix is recognised in any case but only at the end of the name, so the ".grd" inside
    // "a.grd.txt" doesn't count.
    EXPECT_EQ(surfergrid::withGrdSuffix("model.GRD"), "model.GRD");
    EXPECT_EQ(surfergrid::withGrdSuffix("a.grd.txt"), "a.grd.txt.grd");
}

TEST_F(SurferGridTest, WriteFailureLeavesNoFileAndSaysWhy)
{
    std::string why;
    EXPECT_FALSE(surfergrid::writeGrid(path(QStringLiteral("missing/folder/m.grd")).toStdString(), *doc.g,
                                       doc.xOffset, Quantity::Velocity, -2.0, &why));
    EXPECT_FALSE(why.empty());
    Grid empty(0, 0, 2, 1.0);
    // Emptied so that the message checked below can only come from the second call.
    why.clear();
    EXPECT_FALSE(surfergrid::writeGrid(path(QStringLiteral("e.grd")).toStdString(), empty, 0.0, Quantity::Velocity,
                                       -2.0, &why));
    EXPECT_FALSE(why.empty());
    // Unlike the first path, this one needs no missing folder, so the file's absence shows that
    // refusing an empty grid leaves nothing behind.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("e.grd"))));
}

} // namespace
