// Geometry of field recordings: positions along the line from map
// coordinates, the load summary and the warnings on repeated sources,
// irregular receiver spacing and late triggers.
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../formats/seismic_test_files.h"
#include "test_support.h"
#include "test_input.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

// Records of one spread of 12 geophones 2 m apart, one per source position,
// picked with the direct wave at 500 m/s.
struct Survey {
    TomoDocument doc;
    explicit Survey(const std::vector<double>& sources, std::vector<double> geophones = {})
    {
        if (geophones.empty())
            for (int k = 0; k < 12; ++k)
                geophones.push_back(2.0 * k);
        std::vector<Point2D> spread;
        for (double x : geophones)
            spread.push_back({x, 100.0});
        doc.goephonesStringSet.push_back(spread);
        for (std::size_t i = 0; i < sources.size(); ++i) {
            TraceSet set;
            set.filename = "/field/shot" + std::to_string(i + 1) + ".dat";
            set.traces.resize(spread.size());
            doc.traceSets.push_back(set);
            TravelTime tt;
            tt.indexStesa = 0;
            tt.traceSetID = int(i);
            tt.shotPos2d = {sources[i], 100.0};
            for (const Point2D& g : spread)
                tt.ttMisurati.push_back(std::fabs(g.x - sources[i]) / 500.0 + 0.001);
            tt.ttCalcolati.assign(spread.size(), 0.0);
            doc.ttArray.push_back(tt);
        }
    }
};

} // namespace

TEST(FieldGeometry, WarnsOnRepeatedSourcesIrregularSpacingAndLateTriggers)
{
    struct Case {
        const char* what;
        std::vector<double> sources;
        std::vector<double> geophones;
        std::function<void(TomoDocument&)> change;
        std::vector<std::string> expected; // one text per expected warning
    };
    const std::vector<double> regular = {-1.0, 11.0, 23.0};
    std::vector<double> shifted;
    for (int k = 0; k < 12; ++k)
        shifted.push_back(k == 6 ? 13.0 : 2.0 * k);
    std::vector<double> alternating; // gaps of 2.5 and 1.5 m: 2.5 is the usual one
    for (int k = 0; k < 12; ++k)
        alternating.push_back(2.0 * k + (k % 2 ? 0.5 : 0.0));
    std::vector<double> manyGaps = {0.0}; // 9 gaps of 2 m, then 6 of 3 m
    for (int k = 0; k < 15; ++k)
        manyGaps.push_back(manyGaps.back() + (k < 9 ? 2.0 : 3.0));
    const auto delay = [](std::size_t shot, double seconds) {
        return [shot, seconds](TomoDocument& doc) {
            for (double& t : doc.ttArray[shot].ttMisurati)
                t += seconds;
        };
    };
    const std::vector<Case> cases = {
        {"regular survey", regular, {}, nullptr, {}},
        {"repeated source", {-1.0, 11.0, -1.0}, {}, nullptr,
         {"Records shot1.dat and shot3.dat have the same source position x = -1.000 m"}},
        {"receiver out of place", regular, shifted, nullptr,
         {"receivers 6 and 7 are 3.000 m apart, the usual spacing is 2.000 m",
          "receivers 7 and 8 are 1.000 m apart, the usual spacing is 2.000 m"}},
        {"every other gap differs", regular, alternating, nullptr,
         {"receivers 2 and 3 are 1.500 m apart, the usual spacing is 2.500 m", "receivers 4 and 5",
          "receivers 6 and 7", "receivers 8 and 9", "receivers 10 and 11"}},
        {"many irregular gaps", regular, manyGaps, nullptr,
         {"receivers 10 and 11 are 3.000 m apart, the usual spacing is 2.000 m", "receivers 11 and 12",
          "receivers 12 and 13", "receivers 13 and 14", "receivers 14 and 15", "Spread 1: 1 more irregular"}},
        {"late trigger", regular, {}, delay(1, 0.020),
         {"Record shot2.dat: its first arrivals come about 20.0 ms later than other records' at the same offsets"}},
        {"late trigger, no common near offsets", {-5.0, 11.0, 27.0}, {}, delay(0, 0.030),
         {"Record shot1.dat: its first arrivals come about 30.0 ms later"}},
        {"small lateral change", regular, {}, delay(1, 0.002), {}},
        // Three wrong picks next to the source are no late trigger: the other
        // nine arrivals of the record come on time.
        {"late picks near the source only", regular, {},
         [](TomoDocument& doc) {
             for (std::size_t r : {4u, 5u, 6u})
                 doc.ttArray[1].ttMisurati[r] += 0.030;
         },
         {}},
        {"late trigger named as such", regular, {}, delay(2, 0.060),
         {"Record shot3.dat: its first arrivals come about 60.0 ms later than other records' at the same offsets, "
          "likely a trigger fault"}},
        // Sources written at half their places (headers that count in the
        // wrong unit): the arrivals of the later records centre away from
        // where their sources are said to stand, which no trigger explains.
        {"sources at half their places", regular, {},
         [](TomoDocument& doc) {
             for (TravelTime& tt : doc.ttArray)
                 tt.shotPos2d.x *= 0.5;
         },
         {}},
        {"unpicked receivers", regular, {},
         [](TomoDocument& doc) {
             for (double& t : doc.ttArray[1].ttMisurati)
                 t = -2.0;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Survey s(c.sources, c.geophones);
        if (c.change)
            c.change(s.doc);
        const std::vector<TravelTime> before = s.doc.ttArray;
        const std::vector<std::string> warnings = s.doc.checkFieldGeometry();
        EXPECT_EQ(warnings.size(), c.expected.size());
        for (const std::string& text : c.expected)
            EXPECT_TRUE(testsupport::anyLineMentions(warnings, text)) << text;
        for (const std::string& w : warnings)
            EXPECT_EQ(w.rfind("[GEOMETRY] ", 0), 0u) << w;
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(s.doc.ttArray[i].ttMisurati, before[i].ttMisurati);
    }
}

// Receivers and source given as map coordinates of a line that runs at an
// angle become positions along that line; a line along X keeps its positions.
TEST(FieldGeometry, MapCoordinatesBecomePositionsAlongTheLine)
{
    struct Case {
        const char* what;
        double azimuthDegrees; // from the Y axis
        double offLine;        // metres the last receiver stands beside the line
        bool changed, warned;
    };
    for (const Case& c : {Case{"line at 30 degrees", 30.0, 0.0, true, false},
                          Case{"line along X", 90.0, 0.0, false, false},
                          Case{"line at 120 degrees", 120.0, 0.0, true, false},
                          Case{"line at 210 degrees, towards smaller X", 210.0, 0.0, true, false},
                          Case{"receiver beside the line", 30.0, 5.0, true, true}}) {
        SCOPED_TRACE(c.what);
        const double a = c.azimuthDegrees * M_PI / 180.0;
        const double ux = std::sin(a), uy = std::cos(a);
        const double x0 = 512300.0, y0 = 4456700.0;
        TomoDocument doc;
        TraceSet set;
        for (int k = 0; k < 12; ++k) {
            Trace t;
            const double along = 2.0 * k;
            const double beside = k == 11 ? c.offLine : 0.0;
            t.receiverX = x0 + along * ux + beside * uy;
            t.receiverY = y0 + along * uy - beside * ux;
            t.sourceX = x0 - 5.0 * ux;
            t.sourceY = y0 - 5.0 * uy;
            set.traces.push_back(t);
        }
        doc.traceSets.push_back(set);
        std::vector<std::string> warnings;
        EXPECT_EQ(doc.alignMapCoordinatesToLine(&warnings), c.changed);
        EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u);
        ASSERT_TRUE(doc.initGeometryFromTraceSets());
        // The first receiver keeps its X, the others follow at their distances
        // (within a metre when the line leans towards the receiver beside it).
        const double tolerance = c.offLine > 0.0 ? 1.0 : 1e-6;
        const double sign = ux > 1e-12 ? 1.0 : -1.0;
        const double first = x0;
        for (int k = 0; k < 11; ++k)
            EXPECT_NEAR(doc.goephonesStringSet[0][std::size_t(k)].x, c.changed ? first + sign * 2.0 * k : x0 + 2.0 * k * ux,
                        tolerance)
                << k;
        EXPECT_NEAR(doc.ttArray[0].shotPos2d.x, c.changed ? first - sign * 5.0 : x0 - 5.0 * ux, tolerance);
    }
}

// The load summary tells the recorded times from the shot of every record,
// followed by the geometry warnings.
TEST(FieldGeometry, LoadSummaryShowsTheRecordingBeforeTheShot)
{
    using namespace seismictest;
    ShotRecord shot;
    shot.sampleInterval = 0.00025;
    shot.delay = -0.2;
    for (int k = 0; k < 4; ++k) {
        ShotTrace t;
        t.samples.assign(1800, 0.0f);
        t.samples[900 + k] = 1.0f;
        t.sourceX = -5.0;
        t.receiverX = k == 3 ? 7.0 : 2.0 * k;
        shot.traces.push_back(t);
    }
    QTemporaryDir dir;
    TomoDocument doc;
    for (const char* name : {"a.sg2", "b.sg2"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(testsupport::writeFile(path, seg2ShotFile(shot)));
        ASSERT_EQ(doc.loadTrace_PWaves(path.toStdString()), 0);
    }
    ASSERT_TRUE(doc.initGeometryFromTraceSets());
    const std::vector<std::string> lines = doc.summarizeLoadedRecords();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "a.sg2: 4 traces, 1800 samples at 0.250 ms, recorded from -200.000 to 249.750 ms after the "
                        "shot (200.000 ms before it); source x = -5.000 m, z = 0.000 m");
    EXPECT_EQ(lines[1].rfind("b.sg2: 4 traces", 0), 0u);
    EXPECT_TRUE(testsupport::anyLineMentions({lines[2]}, "Records a.sg2 and b.sg2 have the same source position"));
    EXPECT_TRUE(testsupport::anyLineMentions({lines[3]}, "receivers 3 and 4 are 3.000 m apart"));
}
