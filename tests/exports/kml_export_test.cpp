/*
 * Checks the KML export with independent tools and hand-worked values: xmllint judges the syntax,
 * gdaltransform the map positions, and regular expressions pull names, coordinates and colours out
 * of the text. Four of the tests call setReference() on the fixture's document first, since a line
 * without a geographic reference is refused; the other two build documents of their own. The
 * exporters return their text as bytes, empty on refusal, with the reason in the string passed by
 * pointer. A missing external tool leads to a skip, not a failure.
 */
#include "export_fixture.h"

#include "geographics_coord.h"
#include "kml_export.h"
#include "marlixgui/colorpalette.h"
#include "whole_file.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>

using namespace exporttest;

namespace {

// Returns the first capture group of each match, in text order, so the tests can index the result
// by placemark or cell. The pattern needs a group: without one, captured(1) yields null strings.
QStringList all(const QString& text, const QString& pattern)
{
    QStringList found;
    auto it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(1);
    return found;
}

// Longitude and latitude of a UTM 32N point according to GDAL.
bool gdalLonLat(double east, double north, double* lon, double* lat)
{
    // gdaltransform reads an "x y" line from standard input and prints longitude before latitude.
    // Three decimals pass the metres on to the millimetre.
    const ToolRun run = runTool(QStringLiteral("gdaltransform"),
                                {QStringLiteral("-s_srs"), QStringLiteral("EPSG:32632"), QStringLiteral("-t_srs"),
                                 QStringLiteral("EPSG:4326"), QStringLiteral("-output_xy")},
                                QByteArray::number(east, 'f', 3) + ' ' + QByteArray::number(north, 'f', 3) + '\n');
    const QStringList parts = run.out.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // On failure the outputs stay untouched, so a caller must test the result before reading them.
    if (run.exitCode != 0 || parts.size() < 2)
        return false;
    *lon = parts[0].toDouble();
    *lat = parts[1].toDouble();
    return true;
}

class KmlExportTest : public ExportDocTest {
protected:
    // Writes the text to a file and has xmllint check it.
    void expectWellFormed(const QByteArray& text)
    {
        // ASSERT and GTEST_SKIP return from this helper only. The calling test runs on, so it must
        // not rely on the text being valid after the call.
        ASSERT_FALSE(text.isEmpty());
        const QString file = path(QStringLiteral("check.kml"));
        ASSERT_TRUE(saveWholeFile(file.toStdString(), text));
        const ToolRun run = runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
        if (!run.found)
            GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    }

    // Two stops keep expected colours easy to work out: the ends are pure blue and pure red, and
    // position 0.5 mixes half of each, which the single-velocity test expects as 127, 0, 127.
    ColorGradient twoStops() const
    {
        ColorGradient g;
        g.push_back(GradientColorPoint(0.0, 0.0, 1.0, 0.0)); // blue at the slowest
        g.push_back(GradientColorPoint(1.0, 0.0, 0.0, 1.0)); // red at the fastest
        return g;
    }
};

TEST_F(KmlExportTest, SeismicLineIsWellFormedWithEscapedTitleAndNamesEveryGeophoneAndRecordedShot)
{
    setReference();
    std::string why;
    const QByteArray kml = kmlexport::seismicLineKml(doc, QStringLiteral("A&B <1> Shots and Receivers "), &why);
    ASSERT_FALSE(kml.isEmpty()) << why;
    const QString text = QString::fromUtf8(kml);
    EXPECT_TRUE(text.contains(QStringLiteral("<name>A&amp;B &lt;1&gt; Shots and Receivers </name>")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n")));
    // The order is part of the check: geophones of spread 0, then of spread 1, then the shots. S-1
    // is absent because that shot has no seismic record.
    EXPECT_EQ(all(text, QStringLiteral("<name>([GS]-[0-9-]+)</name>")),
              QStringList({"G-0-0", "G-0-1", "G-0-2", "G-1-0", "G-1-1", "S-0", "S-2"}));
    // The ampersands must stand escaped in the XML, or the file would not parse.
    EXPECT_TRUE(text.contains(QStringLiteral("color=d32f2f&amp;id=2000&amp;scale=4")));
    EXPECT_TRUE(text.contains(QStringLiteral("color=779900&amp;id=2000&amp;scale=4")));
    expectWellFormed(kml);
}

TEST_F(KmlExportTest, PositionsAlongTheLineConvertToTheLongitudeAndLatitudeGdalGives)
{
    setReference();
    const QString text = QString::fromUtf8(kmlexport::seismicLineKml(doc, QStringLiteral("line")));
    const QStringList coords = all(text, QStringLiteral("<coordinates>([^<]*)</coordinates>"));
    ASSERT_EQ(coords.size(), 7);
    // Geophone x (from the first geophone at 0) and shot x (shot 2 at 6 m).
    const struct {
        // Index into the coordinates, which follow the order of the names: 2 is G-0-2 at 4 m, 4 is
        // G-1-1 at 5 m and 6 is S-2 at 6 m.
        int placemark;
        double distance;
    } cases[] = {{0, 0.0}, {2, 4.0}, {4, 5.0}, {6, 6.0}};
    for (const auto& c : cases) {
        double lon = 0.0, lat = 0.0;
        // The line runs due east from 500000, 5000000, so a distance along it adds to the easting
        // alone: 6 m gives 500006.
        if (!gdalLonLat(500000.0 + c.distance, 5000000.0, &lon, &lat))
            GTEST_SKIP() << "gdaltransform (gdal-bin) is not installed";
        const QStringList parts = coords[c.placemark].split(QLatin1Char(','));
        ASSERT_EQ(parts.size(), 3);
        // 1e-6 degrees is about 0.11 m of latitude, well below the 1 m that separates the closest
        // tested points.
        EXPECT_NEAR(parts[0].toDouble(), lon, 1e-6) << "placemark " << c.placemark;
        EXPECT_NEAR(parts[1].toDouble(), lat, 1e-6) << "placemark " << c.placemark;
        EXPECT_EQ(parts[2], QStringLiteral("0.0"));
    }
}

TEST_F(KmlExportTest, RefusesWhatCannotBePlacedOnTheMap)
{
    const ColorGradient gradient = twoStops();
    struct Case {
        const char* name;
        std::function<void(TomoDocument&)> setUp;
        // Whether the line export still succeeds; it needs geophones and a projected reference but
        // no grid.
        bool line;
        bool section;
    };
    const Case cases[] = {
        {"no reference", [](TomoDocument&) {}, false, false},
        {"unknown EPSG code",
         [](TomoDocument& d) { d.setGeographicCoordinates(0.0, 100.0, 0.0, 0.0, 999999); }, false, false},
        {"longitude and latitude",
         [](TomoDocument& d) { d.setGeographicCoordinates(9.0, 9.001, 45.0, 45.0, 4326); }, false, false},
        {"no geophone",
         [](TomoDocument& d) {
             d.setGeographicCoordinates(500000.0, 500100.0, 5000000.0, 5000000.0, 32632);
             d.goephonesStringSet.clear();
         },
         false, false},
        {"no grid",
         [](TomoDocument& d) {
             // The reference is valid here, so the line can still be drawn and the section alone
             // fails for want of a grid. Clearing the pointer after the delete keeps it from
             // dangling.
             d.setGeographicCoordinates(500000.0, 500100.0, 5000000.0, 5000000.0, 32632);
             delete d.g;
             d.g = nullptr;
         },
         true, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a new document with geophones, shots and a grid, so a refusal
        // comes from what its setUp does or leaves out.
        TomoDocument d;
        d.goephonesStringSet = doc.goephonesStringSet;
        d.ttArray = doc.ttArray;
        d.g = new Grid(2, 2, 2, 1.0, [](double) { return 0.0; }, [](int, int) { return 0.001; });
        c.setUp(d);
        std::string why;
        EXPECT_EQ(!kmlexport::seismicLineKml(d, QStringLiteral("n"), &why).isEmpty(), c.line) << c.name;
        // Cleared so that the last check sees a reason given by the section export, not one left
        // over from the line export.
        why.clear();
        EXPECT_TRUE(kmlexport::tomographyKml(d, gradient, QStringLiteral("n"), QStringLiteral("d"), &why).isEmpty())
            << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST_F(KmlExportTest, LastGeophoneLandsWhereItsCoordinatesWereEntered)
{
    // Two geophones 94 m apart, the line running north-east; its ends entered
    // in the reference system's own unit.
    struct Case {
        int epsg;
        double east, north, metresPerUnit;
    };
    const Case cases[] = {
        {32611, 380000.0, 3770000.0, 1.0},                // UTM 11N, metres
        {2229, 6460000.0, 1850000.0, 1200.0 / 3937.0},    // California zone 5, US survey feet
        {2256, 1600000.0, 700000.0, 0.3048},              // Montana, international feet
    };
    // Holds back stderr until GetCapturedStderr() below, which drops the text. The two calls must
    // stay paired, because GoogleTest allows one stderr capture at a time.
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        TomoDocument d;
        // The first geophone sits at x = 10, not 0, so the entered start must be taken as the
        // place of that geophone. The spread is 104 - 10 = 94 m long.
        d.goephonesStringSet = {{{10.0, 0.0}, {104.0, 0.0}}};
        // The length in the system's own unit: 94 for the metre case, about 308.4 for either kind
        // of foot.
        const double along = 94.0 / c.metresPerUnit;
        // 0.6 and 0.8 form a unit vector (0.36 + 0.64 = 1), so the ends lie that length apart. In
        // the UTM case the last geophone is at 380056.4, 3770075.2.
        const double lastEast = c.east + 0.6 * along, lastNorth = c.north + 0.8 * along;
        d.setGeographicCoordinates(c.east, lastEast, c.north, lastNorth, c.epsg);
        std::string why;
        const QString text = QString::fromUtf8(kmlexport::seismicLineKml(d, QStringLiteral("line"), &why));
        const QStringList coords = all(text, QStringLiteral("<coordinates>([^<]*)</coordinates>"));
        ASSERT_EQ(coords.size(), 2) << c.epsg << " " << why;
        // The expected position comes from the program's own transform, so this checks the placing
        // along the line and the unit handling rather than the projection, and the tolerance can
        // be far tighter than against GDAL.
        const GeoTransform t = createGeoTransform(static_cast<std::uint32_t>(c.epsg));
        double lon = 0.0, lat = 0.0;
        ASSERT_TRUE(t.forward(lastEast, lastNorth, &lon, &lat)) << c.epsg;
        const QStringList parts = coords[1].split(QLatin1Char(','));
        // 1e-8 degrees: about a millimetre.
        EXPECT_NEAR(parts[0].toDouble(), lon, 1e-8) << c.epsg;
        EXPECT_NEAR(parts[1].toDouble(), lat, 1e-8) << c.epsg;
    }

    // Degrees are no eastings: the line is refused with the reason.
    TomoDocument d;
    d.goephonesStringSet = {{{0.0, 0.0}, {94.0, 0.0}}};
    d.setGeographicCoordinates(-118.30, -118.299, 34.06, 34.06, 4326);
    std::string why;
    EXPECT_TRUE(kmlexport::seismicLineKml(d, QStringLiteral("line"), &why).isEmpty());
    testing::internal::GetCapturedStderr();
    EXPECT_NE(why.find("EPSG:4326 is not a projected reference system"), std::string::npos) << why;
}

TEST_F(KmlExportTest, SectionHasOneColouredWallCellPerDrawnCell)
{
    setReference();
    // Cell 5 is neither the first nor the last, so hiding it takes the count from 12 to 11 and
    // leaves both end colours to check.
    doc.g->cells[5].to_be_draw = false;
    const QByteArray kml =
        kmlexport::tomographyKml(doc, twoStops(), QStringLiteral("A&B <1> Profile"), QStringLiteral("A&B <1>"));
    expectWellFormed(kml);
    const QString text = QString::fromUtf8(kml);
    // KML writes a colour as alpha, blue, green, red, which is why blue reads ffff0000 and red
    // ff0000ff.
    const QStringList colours = all(text, QStringLiteral("<color>([^<]*)</color>"));
    ASSERT_EQ(colours.size(), 11);
    // Slowest cell (row 0, column 0): blue; fastest (row 2, column 3): red.
    EXPECT_EQ(colours.front(), QStringLiteral("ffff0000"));
    EXPECT_EQ(colours.back(), QStringLiteral("ff0000ff"));

    // The pattern keeps the line end after the opening tag and the blank before the closing one
    // out of the capture, so the closing corner can equal the first as text.
    const QStringList rings = all(text, QStringLiteral("<coordinates>\\r\\n([^<]*) </coordinates>"));
    ASSERT_EQ(rings.size(), 11);
    const QStringList corners = rings.front().split(QStringLiteral("\r\n"));
    // Four corners plus the first one repeated, as a KML ring must be closed.
    ASSERT_EQ(corners.size(), 5);
    EXPECT_EQ(corners.front(), corners.back());
    // The line runs east, so the ring starts at the right (eastern) top corner,
    // at the model's full height of 3 cells x 2 m.
    const QStringList first = corners[0].split(QLatin1Char(','));
    const QStringList second = corners[1].split(QLatin1Char(','));
    EXPECT_GT(first[0].toDouble(), second[0].toDouble());
    EXPECT_EQ(first[2], QStringLiteral("6.0000000000"));
    // The third corner lies on the cell's bottom edge, one row lower: 6 - 2 = 4.
    EXPECT_EQ(corners[2].split(QLatin1Char(','))[2], QStringLiteral("4.0000000000"));
}

TEST_F(KmlExportTest, SingleVelocityAndZeroSlownessCellsGetRealColours)
{
    setReference();
    // With one slowness everywhere the fastest and slowest velocities coincide, so scaling by
    // their difference would be 0 / 0.
    makeGrid([](int, int) { return 0.002; });
    // A slowness of 0 has no finite velocity, since 1 / 0 is infinite; it must not spoil the
    // colour range of the other cells.
    doc.g->cells[0].slowness = 0.0;
    const QString text = QString::fromUtf8(kmlexport::tomographyKml(doc, twoStops(), QStringLiteral("p"),
                                                                    QStringLiteral("p")));
    const QStringList colours = all(text, QStringLiteral("<color>([^<]*)</color>"));
    ASSERT_EQ(colours.size(), 12);
    for (const QString& c : colours)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^ff[0-9a-f]{6}$")).match(c).hasMatch()) << c.toStdString();
    // The cell without velocity counts as fastest; the one-velocity model
    // takes the middle of the palette rather than an undefined colour.
    EXPECT_EQ(colours[0], QStringLiteral("ff0000ff"));
    // Half of 255 is 127.5, cut to 127 for both red and blue.
    EXPECT_EQ(colours[1], kmlexport::kmlColor(127, 0, 127));
    EXPECT_FALSE(text.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
}

} // namespace
