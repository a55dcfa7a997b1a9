/*
 * Checks the text exports of a grid: one record per cell, pairs of vertically adjacent cells, and
 * the vertical velocity profile. Each test alters the fixture's document, exports it and splits
 * the text into fields. Cells are stored row by row, so cell 4 is row 1, column 0, and the
 * velocity is 500 + 100 * row + 10 * column. With a geographic reference the positions become map
 * coordinates, and the layout of the gridded export changes.
 */
#include "export_fixture.h"

#include "grid_text.h"

#include <QRegularExpression>

#include <cmath>

using namespace exporttest;

namespace {

// Records of a text table: lines of blank-separated fields.
std::vector<QStringList> records(const std::optional<QByteArray>& text)
{
    std::vector<QStringList> out;
    if (!text)
        return out;
    // Empty lines are dropped but empty fields are not, so a doubled blank would show up as an
    // extra field in the counts.
    for (const QString& line : QString::fromUtf8(*text).split(QRegularExpression(QStringLiteral("\r?\n")),
                                                               Qt::SkipEmptyParts))
        out.push_back(line.split(QLatin1Char(' ')));
    return out;
}

class GridTextTest : public ExportDocTest {};

TEST_F(GridTextTest, EveryExportRefusesADocumentWithoutGrid)
{
    delete doc.g;
    // A deleted but non-null pointer would still look like a grid to the exports.
    doc.g = nullptr;
    std::string why;
    EXPECT_FALSE(gridtext::tomographicDataText(doc, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(gridtext::griddedDataText(doc, true));
    EXPECT_FALSE(gridtext::verticalProfileText(doc));
}

TEST_F(GridTextTest, RecordLayoutsFollowTheReferenceAndTheAttenuation)
{
    struct Case {
        const char* name;
        bool reference;
        bool attenuation;
        int which; // 0 tomographic data, 1 gridded geographic, 2 gridded plain
        int records;
        int fields;
    };
    // 12 records are the 3 x 4 cells, and 8 are the (3 - 1) * 4 pairs of a cell and the one below
    // it. Attenuation adds two fields to the data and pair records. Once a reference is set, the
    // plain gridded export gives single cells with three fields instead of pairs.
    const Case cases[] = {
        {"data, plain", false, false, 0, 12, 4},
        {"data, plain, attenuation", false, true, 0, 12, 6},
        {"data, geographic", true, false, 0, 12, 4},
        {"gridded pairs", false, false, 2, 8, 5},
        {"gridded pairs, attenuation", false, true, 2, 8, 7},
        {"gridded geographic", true, true, 1, 12, 6},
        {"gridded plain with reference", true, false, 2, 12, 3},
    };
    for (const Case& c : cases) {
        // Called again by hand to drop the reference and attenuation of the case before and to
        // build a fresh grid.
        SetUp();
        if (c.reference)
            setReference();
        doc.has_tomographic_attenuation = c.attenuation;
        doc.attenuation_enabled = c.attenuation;
        const auto text = c.which == 0 ? gridtext::tomographicDataText(doc)
                                       : gridtext::griddedDataText(doc, c.which == 1);
        const auto rows = records(text);
        ASSERT_EQ(int(rows.size()), c.records) << c.name;
        for (const QStringList& r : rows)
            EXPECT_EQ(int(r.size()), c.fields) << c.name;
    }
}

TEST_F(GridTextTest, PlainRecordsGiveSurveyPositionElevationAndVelocity)
{
    doc.g->cells[1].slowness = 0.0;
    const auto rows = records(gridtext::tomographicDataText(doc));
    ASSERT_EQ(rows.size(), 12u);
    // Cell 0: centre at grid x 1 (survey 0), elevation 99, 500 m/s.
    EXPECT_EQ(rows[0], QStringList({"0", "0", "99", "500"}));
    // Zero slowness has no finite velocity. The cell keeps its record and shows the largest double
    // instead of being dropped.
    EXPECT_EQ(rows[1][3], QStringLiteral("1.79769e+308"));
    // Cell 11 is row 2, column 3: its centre is at grid x 7, less the offset of 1 gives 6, at
    // elevation 100 - 5 = 95 with 500 + 200 + 30 = 730 m/s.
    EXPECT_EQ(rows[11], QStringList({"6", "0", "95", "730"}));
}

TEST_F(GridTextTest, GeographicRecordsMeasureFromTheFirstGeophone)
{
    setReference();
    const auto rows = records(gridtext::tomographicDataText(doc));
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0], QStringList({"500000.000000", "5000000.000000", "99.000000", "500.000000"}));
    // Cell 3 is at survey x 6, and the line runs due east, so 6 m are added to the first
    // geophone's 500000.
    EXPECT_EQ(rows[3][0], QStringLiteral("500006.000000"));
}

TEST_F(GridTextTest, GeographicRecordsMoveInTheUnitOfTheReferenceSystem)
{
    // California zone 5 counts US survey feet: the cell 6 m along the line is
    // 6 / 0.3048006096 ft east of the first geophone.
    const double usFoot = 1200.0 / 3937.0;
    // The second easting lies 100 m on, written in feet (about 328.08), so that both ends agree
    // with the survey's metres.
    doc.setGeographicCoordinates(6460000.0, 6460000.0 + 100.0 / usFoot, 1850000.0, 1850000.0, 2229);
    const auto rows = records(gridtext::tomographicDataText(doc));
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0][0], QStringLiteral("6460000.000000"));
    // 6 m are 19.685 ft. Adding the metres unconverted would give 6460006 and miss by more than 13
    // ft.
    EXPECT_NEAR(rows[3][0].toDouble(), 6460000.0 + 6.0 / usFoot, 1e-6);
    EXPECT_EQ(rows[3][1], QStringLiteral("1850000.000000"));

    // Longitude and latitude cannot be moved along by metres: refused, plain records still given.
    doc.setGeographicCoordinates(9.0, 9.001, 45.0, 45.0, 4326);
    std::string why;
    EXPECT_FALSE(gridtext::tomographicDataText(doc, &why));
    EXPECT_NE(why.find("EPSG:4326 is not a projected reference system"), std::string::npos) << why;
    // Emptied so that the next check sees the reason given by the second call, not a leftover of
    // the first.
    why.clear();
    EXPECT_FALSE(gridtext::griddedDataText(doc, true, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(records(gridtext::griddedDataText(doc, false)).size(), 12u);
}

TEST_F(GridTextTest, PairsSkipUndrawnLowerCellsAndCarryTheVelocityStep)
{
    doc.g->cells[4].to_be_draw = false; // row 1, column 0
    const auto rows = records(gridtext::griddedDataText(doc, false));
    // Cell 4 is the lower cell of one pair and the upper cell of the next, which leaves 8 - 2 = 6.
    ASSERT_EQ(rows.size(), 6u); // two pairs of column 0 lost
    // The first remaining pair is in column 1: the upper cell has 510 m/s, the one below 610, so
    // the step is 100.
    EXPECT_EQ(rows[0], QStringList({"2", "0", "99", "510", "100"}));
}

TEST_F(GridTextTest, QualityFactorOnlyForAPositiveFrequency)
{
    doc.has_tomographic_attenuation = true;
    doc.attenuation_enabled = true;
    doc.g->cells[0].coef_attenuation = 0.0;
    struct Case {
        double qFreq;
        const char* cell0Q;
        const char* cell2Q;
    };
    // Cell 2: 520 m/s, alpha 0.05: Q = pi / (520 * 0.05 / 50) = 6.04152.
    const Case cases[] = {{-2.0, "nan", "nan"}, {0.0, "nan", "nan"}, {50.0, "nan", "6.04152"}};
    for (const Case& c : cases) {
        doc.Q_freq = c.qFreq;
        const auto rows = records(gridtext::tomographicDataText(doc));
        ASSERT_EQ(rows.size(), 12u);
        EXPECT_EQ(rows[0][5], QLatin1String(c.cell0Q)) << c.qFreq;
        EXPECT_EQ(rows[2][5], QLatin1String(c.cell2Q)) << c.qFreq;
        // The fifth field does not change with Q_freq; only the sixth, the quality factor, does.
        EXPECT_EQ(rows[2][4], QStringLiteral("0.52")) << c.qFreq;
    }
}

TEST_F(GridTextTest, ProfileAveragesEachRowWithoutCellsOfNoVelocity)
{
    doc.g->cells[0].slowness = 0.0;           // left out of row 0
    doc.g->cells[4].to_be_draw = false;       // left out of row 1
    for (int c = 8; c < 12; ++c)
        doc.g->cells[std::size_t(c)].to_be_draw = false; // row 2 has nothing
    const auto rows = records(gridtext::verticalProfileText(doc));
    ASSERT_EQ(rows.size(), 2u);
    // The fields are elevation, mean, highest and lowest velocity, and the number of cells used.
    // Cells 1 to 3 have 510, 520 and 530 m/s, whose mean is 520; averaging slowness instead would
    // give about 519.87. Row 2 has no usable cell and gets no record.
    EXPECT_EQ(rows[0], QStringList({"99.000000", "520.000000", "530.000000", "510.000000", "3"}));
    EXPECT_EQ(rows[1], QStringList({"97.000000", "620.000000", "630.000000", "610.000000", "3"}));
}

TEST_F(GridTextTest, OneRowGridHasNoPairs)
{
    makeGrid([](int, int) { return 0.002; }, 1, 4);
    const auto text = gridtext::griddedDataText(doc, false);
    // With no row below there is nothing to pair, yet this is a valid, empty text and not the
    // refusal given for a missing grid.
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isEmpty());
}

} // namespace
