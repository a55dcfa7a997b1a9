#include "geographics_coord.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

TEST(GeographicsCoord, DefaultIsUnset)
{
    geographicsCoord g;
    EXPECT_EQ(g.mEastFstGeoph, std::numeric_limits<double>::max());
    EXPECT_EQ(g.mEastLstGeoph, std::numeric_limits<double>::max());
    EXPECT_EQ(g.mNorthFstGeoph, std::numeric_limits<double>::max());
    EXPECT_EQ(g.mNorthLstGeoph, std::numeric_limits<double>::max());
    EXPECT_EQ(g.CRS, -1);
}

TEST(GeographicsCoord, PositionAlongLine)
{
    struct Case {
        double e0, n0, e1, n1, distance, east, north;
        double metresPerUnit = 1.0;
    };
    const double usFoot = 1200.0 / 3937.0;
    const Case cases[] = {
        {1000, 2000, 1000, 2100, 50, 1000, 2050},  // due north: east exactly unchanged
        {0, 0, 30, 40, 10, 6, 8},
        {0, 0, 30, 40, -5, -3, -4},
        {10, 20, 10, 20, 35, 10, 20},              // both ends equal: the first geophone
        // US survey feet: 10 m along are 10 / 0.3048006096 ft.
        {1000, 2000, 1180, 2240, 10, 1000 + 6 / usFoot, 2000 + 8 / usFoot, usFoot},
        // Ends so far apart that the squared length overflows, or so close
        // that it underflows: the direction is still plain.
        {500000, 5000000, 5.001e200, 5000000, 100, 500100, 5000000},
        {0, 0, 3e200, 4e200, 10, 6, 8},
        {0, 0, 3e-200, 4e-200, 10, 6, 8},
    };
    for (const Case& c : cases) {
        geographicsCoord g;
        g.mEastFstGeoph = c.e0;
        g.mNorthFstGeoph = c.n0;
        g.mEastLstGeoph = c.e1;
        g.mNorthLstGeoph = c.n1;
        double e = NAN, n = NAN;
        g.positionAlongLine(c.distance, c.metresPerUnit, &e, &n);
        EXPECT_DOUBLE_EQ(e, c.east);
        EXPECT_DOUBLE_EQ(n, c.north);
    }
}

TEST(GeographicsCoord, UnitOfProjectedSystems)
{
    struct Case {
        std::uint32_t epsg;
        double metres; // 0: refused
    };
    const Case cases[] = {
        {32611, 1.0},            // UTM 11N
        {31467, 1.0},            // Gauss-Krueger, northing first
        {2229, 1200.0 / 3937.0}, // NAD83 / California zone 5, US survey feet
        {2256, 0.3048},          // NAD83 / Montana, international feet
        {7405, 1.0},             // British National Grid with heights
        {4326, 0.0},             // longitude and latitude
        {4979, 0.0},             // longitude, latitude and height
        {999999, 0.0},           // unknown
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        std::string why;
        const std::optional<double> unit = projectedUnitInMetres(c.epsg, &why);
        if (c.metres > 0.0) {
            ASSERT_TRUE(unit.has_value()) << c.epsg << " " << why;
            EXPECT_NEAR(*unit, c.metres, 1e-12) << c.epsg;
        } else {
            EXPECT_FALSE(unit.has_value()) << c.epsg;
            EXPECT_NE(why.find("EPSG:" + std::to_string(c.epsg)), std::string::npos) << why;
        }
    }
    testing::internal::GetCapturedStderr();
}

TEST(GeoTransform, Utm32RoundTripWithinAMicrodegree)
{
    testing::internal::CaptureStderr();
    GeoTransform t = createGeoTransform(32632);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "PROJ\n");
    ASSERT_TRUE(t.isValid()) << t.errorText();

    // Zone 32 has its central meridian at 9 E: easting 500000 lies on it.
    double lon = 0, lat = 0;
    ASSERT_TRUE(geoTransformPoint(t, 500000.0, 5000000.0, &lon, &lat));
    EXPECT_NEAR(lon, 9.0, 1e-9);
    EXPECT_NEAR(lat, 45.1535, 1e-3); // meridian arc of 5000000 / 0.9996 m

    const double points[][2] = {{500000.0, 5000000.0}, {612345.6, 4987654.3}, {420000.0, 5300000.0}};
    for (const auto& p : points) {
        ASSERT_TRUE(t.forward(p[0], p[1], &lon, &lat));
        EXPECT_GT(lon, 6.0);
        EXPECT_LT(lon, 12.5);
        double e = 0, n = 0;
        ASSERT_TRUE(t.inverse(lon, lat, &e, &n));
        double lon2 = 0, lat2 = 0;
        ASSERT_TRUE(t.forward(e, n, &lon2, &lat2));
        EXPECT_NEAR(lon2, lon, 1e-6);
        EXPECT_NEAR(lat2, lat, 1e-6);
        EXPECT_NEAR(e, p[0], 1e-3);
        EXPECT_NEAR(n, p[1], 1e-3);
    }
}

TEST(GeoTransform, NorthingFirstSystemStillTakesEastingNorthing)
{
    // DHDN / 3-degree Gauss-Krueger zone 3 declares northing before easting;
    // the transform still reads (east, north) and gives (lon, lat).
    GeoTransform t = createGeoTransform(31467);
    ASSERT_TRUE(t.isValid()) << t.errorText();
    double lon = 0, lat = 0;
    ASSERT_TRUE(t.forward(3500000.0, 5500000.0, &lon, &lat));
    EXPECT_NEAR(lon, 9.0, 0.01);
    EXPECT_NEAR(lat, 49.6, 0.1);
}

TEST(GeoTransform, FailuresReachTheCallerAsErrors)
{
    testing::internal::CaptureStderr();
    GeoTransform unknown = createGeoTransform(999999);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(unknown.isValid());
    EXPECT_NE(unknown.errorText().find("EPSG:999999"), std::string::npos);
    double lon = 1, lat = 1;
    EXPECT_FALSE(geoTransformPoint(unknown, 500000.0, 5000000.0, &lon, &lat));
    EXPECT_TRUE(std::isnan(lon) && std::isnan(lat));

    testing::internal::CaptureStderr();
    GeoTransform t = createGeoTransform(32632);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(t.isValid());
    // An unset reference (largest double) or a non-number is no point.
    EXPECT_FALSE(t.forward(std::numeric_limits<double>::max(), 5000000.0, &lon, &lat));
    EXPECT_TRUE(std::isnan(lon));
    EXPECT_FALSE(t.forward(NAN, 5000000.0, &lon, &lat));
    // A latitude beyond the pole cannot be projected back.
    double e = 0, n = 0;
    EXPECT_FALSE(t.inverse(9.0, 95.0, &e, &n));
    EXPECT_TRUE(std::isnan(e) && std::isnan(n));

    // Moving hands the PROJ objects over; the moved-from object is invalid.
    GeoTransform moved = std::move(t);
    EXPECT_TRUE(moved.isValid());
    EXPECT_FALSE(t.isValid());
    moved = GeoTransform();
    EXPECT_FALSE(moved.isValid());
}

TEST(GeographicsCoord, DocumentSetterStoresTheReference)
{
    TomoDocument doc;
    doc.setGeographicCoordinates(1.0, 2.0, 3.0, 4.0, 32633);
    EXPECT_TRUE(doc.geoCoord_isSet);
    EXPECT_DOUBLE_EQ(doc.geoCoord.mEastFstGeoph, 1.0);
    EXPECT_DOUBLE_EQ(doc.geoCoord.mEastLstGeoph, 2.0);
    EXPECT_DOUBLE_EQ(doc.geoCoord.mNorthFstGeoph, 3.0);
    EXPECT_DOUBLE_EQ(doc.geoCoord.mNorthLstGeoph, 4.0);
    EXPECT_EQ(doc.geoCoord.CRS, 32633);
}
