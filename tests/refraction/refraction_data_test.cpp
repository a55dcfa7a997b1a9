// The refraction record: rebuild from the survey, the layer order rule, phantom
// checks and the Bessel evaluation.
#include "refraction_data.h"

#include "tomodocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

std::vector<Point2D> line(double x0, double dx, int n, double z0 = 0.0)
{
    std::vector<Point2D> points;
    for (int i = 0; i < n; ++i)
        points.push_back({x0 + dx * i, z0 + i});
    return points;
}

TravelTime shot(int spread, int traceSet, double x, size_t picks)
{
    TravelTime tt;
    tt.indexStesa = spread;
    tt.traceSetID = traceSet;
    tt.shotPos2d = {x, 0.0};
    tt.ttMisurati.assign(picks, 0.01);
    return tt;
}

std::vector<double> xs(const std::vector<Point2D>& points)
{
    std::vector<double> out;
    for (const Point2D& p : points)
        out.push_back(p.x);
    return out;
}

} // namespace

TEST(RefractionRecord, NewRecord)
{
    TomoDocument doc;
    const refractionDataStructure r(&doc);
    EXPECT_EQ(r.tomoDoc, &doc);
    EXPECT_TRUE(r.phnt_A.empty());
    EXPECT_TRUE(r.phnt_R.empty());
    EXPECT_TRUE(r.ttLayer.empty());
    EXPECT_EQ(r.indexA, -1);
    EXPECT_EQ(r.indexR, -1);
    EXPECT_EQ(r.indexA_3, -1);
    EXPECT_EQ(r.indexR_3, -1);
    EXPECT_EQ(r.refractData.cData.size(), 2u);
    EXPECT_TRUE(r.refractData.v2.empty());
    EXPECT_EQ(r.refractData.v1, 0.0);
}

TEST(RefractionRecord, ResetKeepsVelocities)
{
    refractionDataStructure::processingData d;
    d.cData.resize(5);
    d.cData[0].z = {1.0};
    d.v1 = 450.0;
    d.v2 = {1800.0};
    d.reset();
    ASSERT_EQ(d.cData.size(), 2u);
    EXPECT_TRUE(d.cData[0] == refractionDataStructure::processingData::computedData{});
    EXPECT_EQ(d.v1, 450.0);
    EXPECT_EQ(d.v2, std::vector<double>{1800.0});
}

TEST(RefractionRecord, RebuildFromTheDocument)
{
    TomoDocument doc;
    // Two spreads sharing the x values 20 and 30 (different elevations).
    doc.goephonesStringSet = {line(0, 10, 4, 100.0), line(20, 10, 4, 200.0)};
    doc.traceSets.resize(2);
    doc.traceSets[0].trigger_channel_index = 0; // receiver 0 of spread 0 is the trigger
    doc.traceSets[1].trigger_channel_index = -1;
    doc.ttArray = {
        shot(0, 0, -5.0, 4),  // spread 0 without its receiver 0 (x = 0)
        shot(1, 1, 55.0, 4),  // spread 1
        shot(0, 7, 40.0, 0),  // no picks; a trace set outside the list skips nothing
        shot(5, -1, 10.0, 3), // a spread the document does not have adds nothing
    };

    refractionDataStructure r(&doc);
    r.indexA = 3;
    r.refractData.v1 = 333.0;
    r.ttLayer.resize(9);
    r.rebuildFromDocument();

    ASSERT_EQ(r.phnt_A.size(), 2u);
    ASSERT_EQ(r.phnt_R.size(), 2u);
    const std::vector<double> expectedX = {0, 10, 20, 30, 40, 50};
    for (const auto* branch : {&r.phnt_A, &r.phnt_R}) {
        for (const auto& p : *branch) {
            EXPECT_EQ(xs(p.pos), expectedX);
            EXPECT_EQ(p.time, std::vector<double>(expectedX.size(), -99.9));
            EXPECT_EQ(p.a, 0.0);
            EXPECT_EQ(p.TAB, 0.0);
        }
    }
    // The first elevation met for an x is kept: 20 and 30 come from spread 0.
    EXPECT_EQ(r.phnt_A[0].pos[2].z, 102.0);
    EXPECT_EQ(r.phnt_A[0].pos[3].z, 103.0);
    EXPECT_EQ(r.phnt_A[0].pos[4].z, 202.0);

    ASSERT_EQ(r.ttLayer.size(), 4u);
    EXPECT_EQ(r.ttLayer[1].shotID, 1);
    EXPECT_EQ(r.ttLayer[1].layer, std::vector<std::int32_t>(4, 0));
    EXPECT_EQ(r.ttLayer[1].trasla, std::vector<double>(4, 0.0));
    EXPECT_TRUE(r.ttLayer[2].enabled);
    EXPECT_EQ(r.ttLayer[2].shotID, 0);
    EXPECT_TRUE(r.ttLayer[2].layer.empty());
    EXPECT_EQ(r.ttLayer[3].shotID, 3);
    EXPECT_EQ(r.ttLayer[3].layer.size(), 3u);
    // Results and reciprocal shots survive a rebuild.
    EXPECT_EQ(r.indexA, 3);
    EXPECT_EQ(r.refractData.v1, 333.0);
    EXPECT_FALSE(r.hasPhantomTimes(0));
    EXPECT_FALSE(r.hasPhantomTimes(1));
    EXPECT_FALSE(r.hasPhantomTimes(2));
    r.phnt_A[1].time[3] = 0.02;
    EXPECT_TRUE(r.hasPhantomTimes(1));
    EXPECT_FALSE(r.hasPhantomTimes(0));

    // When every shot of spread 0 uses receiver 0 as trigger, x = 0 is left out.
    doc.traceSets[1].trigger_channel_index = 0;
    r.rebuildFromDocument();
    EXPECT_EQ(xs(r.phnt_A[0].pos), (std::vector<double>{0, 10, 20, 30, 40, 50}));
    doc.ttArray[2].traceSetID = 0;
    r.rebuildFromDocument();
    EXPECT_EQ(xs(r.phnt_A[0].pos), (std::vector<double>{10, 20, 30, 40, 50}));

    // Without a document the record is emptied.
    refractionDataStructure orphan(nullptr);
    orphan.rebuildFromDocument();
    EXPECT_EQ(orphan.phnt_A.size(), 2u);
    EXPECT_TRUE(orphan.phnt_A[0].pos.empty());
    EXPECT_TRUE(orphan.ttLayer.empty());
}

TEST(RefractionRecord, ReceiversAHairApartAreOnePosition)
{
    TomoDocument doc;
    // Spread 1 lists receivers 4..7 of spread 0 once more, at 1.2 * k + 1.2 * 4
    // against 1.2 * (k + 4), one of them a centimetre off, and a new one half a metre on.
    std::vector<Point2D> second;
    for (int k = 0; k < 4; ++k)
        second.push_back({1.2 * k + 1.2 * 4, 50.0});
    second[1].x += 0.01;
    second.push_back({second.back().x + 0.5, 60.0});
    doc.goephonesStringSet = {line(0, 1.2, 8, 100.0), second};
    doc.ttArray = {shot(0, -1, -1.0, 8), shot(1, -1, 15.0, 5)};
    ASSERT_NE(second[3].x, doc.goephonesStringSet[0][7].x);

    refractionDataStructure r(&doc);
    r.rebuildFromDocument();
    const std::vector<Point2D>& pos = r.phnt_A[0].pos;
    ASSERT_EQ(pos.size(), 9u);
    // The first spread's receivers are kept, x and elevation.
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(pos[i].x, doc.goephonesStringSet[0][i].x) << i;
        EXPECT_EQ(pos[i].z, 100.0 + double(i)) << i;
    }
    EXPECT_EQ(pos[8].x, second.back().x);
    EXPECT_EQ(r.phnt_R[1].pos, pos);

    // Lookups find the position within the tolerance, or none (the count).
    const auto count = pos.size();
    EXPECT_EQ(refractionDataStructure::positionIndex(pos, count, second[3].x), 7u);
    EXPECT_EQ(refractionDataStructure::positionIndex(pos, count, second[1].x), 5u);
    EXPECT_EQ(refractionDataStructure::positionIndex(pos, count, 6.0 - 0.04), 5u);
    EXPECT_EQ(refractionDataStructure::positionIndex(pos, count, -0.04), 0u);
    EXPECT_EQ(refractionDataStructure::positionIndex(pos, count, 0.59), count);
    EXPECT_EQ(refractionDataStructure::positionIndex(pos, count, pos.back().x + 0.06), count);
    EXPECT_EQ(refractionDataStructure::positionIndex(pos, 3, pos[2].x + 0.03), 2u);
    EXPECT_EQ(refractionDataStructure::positionIndex(pos, 3, pos[3].x), 3u);
    EXPECT_EQ(refractionDataStructure::positionIndex(pos, count, std::nan("")), count);
    EXPECT_EQ(refractionDataStructure::positionIndex({}, 0, 1.0), 0u);
}

TEST(RefractionRecord, LayerOrderRule)
{
    TomoDocument doc;
    doc.goephonesStringSet = {line(0, 10, 10)};
    doc.ttArray = {shot(0, -1, 100.0, 10), shot(3, -1, 0.0, 2)};
    refractionDataStructure r(&doc);
    r.rebuildFromDocument();
    r.ttLayer[0].layer = {3, 3, 3, 2, 2, 2, 1, 1, 1, 1};

    struct Case {
        unsigned from, to, layer, shot;
        bool allowed;
    } cases[] = {
        {0, 2, 2, 0, true},    // farther neighbour (3) holds 2: allowed
        {2, 0, 2, 0, true},    // either order
        {0, 2, 1, 0, false},   // nearer neighbour (3) holds 2 > 1
        {4, 5, 3, 0, false},   // farther neighbour (3) holds 2 < 3
        {4, 5, 1, 0, true},
        {3, 3, 2, 0, true},
        {0, 9, 0, 0, true},    // unassigning is always allowed
        {0, 2, 0, 1, true},
        {0, 2, 2, 2, false},   // no such shot
        {0, 10, 2, 0, false},  // pick 10 does not exist
        {0, 1, 2, 1, false},   // the shot's spread is not in the document
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.isLayerRangeAllowed(c.from, c.to, c.layer, c.shot), c.allowed)
            << c.from << "-" << c.to << " layer " << c.layer << " shot " << c.shot;

    // A shot between a range end and its neighbour, or on the neighbour, tests nothing
    // on that side; on the other side the farther neighbour (layer 3) agrees with 2.
    const std::vector<Point2D> receivers = line(0, 10, 4);
    EXPECT_TRUE(refractionDataStructure::layerRangeAllowed({3, 0, 0, 1}, receivers, 25.0, 1, 2, 2));
    EXPECT_TRUE(refractionDataStructure::layerRangeAllowed({3, 0, 0, 1}, receivers, 30.0, 1, 2, 2));
    EXPECT_FALSE(refractionDataStructure::layerRangeAllowed({3, 0, 0, 1}, receivers, -5.0, 1, 2, 2));

    refractionDataStructure noDocument(nullptr);
    noDocument.ttLayer = r.ttLayer;
    EXPECT_FALSE(noDocument.isLayerRangeAllowed(0, 2, 2, 0));
}

TEST(RefractionRecord, BesselValueAt)
{
    const std::vector<Point2D> positions = line(0, 10, 5);
    const std::vector<double> straight = {1, 2, 3, 4, 5};
    EXPECT_NEAR(refractionDataStructure::besselValueAt(25.0, straight, positions), 3.5, 1e-12);
    EXPECT_NEAR(refractionDataStructure::besselValueAt(40.0, straight, positions), 5.0, 1e-12);
    // Beyond the data the end segments continue.
    EXPECT_NEAR(refractionDataStructure::besselValueAt(50.0, straight, positions), 6.0, 1e-9);
    // The shorter list counts.
    EXPECT_NEAR(refractionDataStructure::besselValueAt(5.0, {1, 2}, positions), 1.5, 1e-12);
    EXPECT_THROW(refractionDataStructure::besselValueAt(5.0, {}, positions), std::runtime_error);
    EXPECT_THROW(refractionDataStructure::besselValueAt(5.0, {1.0}, positions), std::runtime_error);
}

TEST(RefractionRecord, EqualityIgnoresTheDocument)
{
    TomoDocument doc;
    refractionDataStructure a(&doc);
    refractionDataStructure b(nullptr);
    EXPECT_TRUE(a == b);
    b.indexR_3 = 2;
    EXPECT_FALSE(a == b);
    b.indexR_3 = -1;
    b.refractData.cData[1].tGs = {{1.0}};
    EXPECT_FALSE(a == b);
}

// A value the GRM could not compute is stored as a value that is not a number:
// the record is still equal to its copy, and such a value still differs from a
// number in the same place.
TEST(RefractionRecord, ValuesThatAreNotNumbersEqualTheirCopy)
{
    using Record = refractionDataStructure;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<const char*, std::function<double&(Record&)>>> places = {
        {"phantom time", [](Record& r) -> double& { return r.phnt_A[0].time[1]; }},
        {"phantom position", [](Record& r) -> double& { return r.phnt_R[0].pos[1].z; }},
        {"phantom slope", [](Record& r) -> double& { return r.phnt_A[0].a; }},
        {"phantom reciprocal time", [](Record& r) -> double& { return r.phnt_R[0].TAB; }},
        {"time shift of a pick", [](Record& r) -> double& { return r.ttLayer[0].trasla[2]; }},
        {"refractor depth", [](Record& r) -> double& { return r.refractData.cData[0].z[1]; }},
        {"time-depth value", [](Record& r) -> double& { return r.refractData.cData[1].tG[0]; }},
        {"time-depth value of an offset", [](Record& r) -> double& { return r.refractData.cData[0].tGs[1][0]; }},
        {"velocity-analysis value of an offset", [](Record& r) -> double& { return r.refractData.cData[0].tVs[0][1]; }},
        {"refractor velocity", [](Record& r) -> double& { return r.refractData.v2[1]; }},
        {"first layer velocity", [](Record& r) -> double& { return r.refractData.v1; }},
    };
    Record filled(nullptr);
    const Record::phantom phantom{line(0, 2, 3), {0.01, 0.02, 0.03}, 1e-3, 5e-3, 0.04};
    filled.phnt_A = {phantom};
    filled.phnt_R = {phantom};
    filled.ttLayer = {{0, {1, 2, 2}, {0.0, 0.001, 0.002}, true}};
    const std::vector<double> values{1.0, 2.0, 3.0};
    for (auto& c : filled.refractData.cData)
        c = {values, values, values, {values, values}, {values, values}};
    filled.refractData.v1 = 450.0;
    filled.refractData.v2 = values;
    filled.refractData.v3 = values;

    for (const auto& [name, at] : places) {
        Record a = filled;
        at(a) = nan;
        const Record copy = a;
        EXPECT_TRUE(copy == a) << name;
        Record number = a;
        at(number) = 7.0;
        EXPECT_FALSE(number == a) << name;
        EXPECT_FALSE(a == number) << name;
    }
}
