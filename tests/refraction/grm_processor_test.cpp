// Phantoms, reciprocal shots, tV / tG, velocities, depths and the whole GRM
// run, checked against closed-form traveltimes of layered models.
#include "grm_processor.h"
#include "grm_survey.h"
#include "refraction_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Record = refractionDataStructure;

// A survey with its record and processor, plus whatever the processor reports. The members must
// stay in this order, since record takes the address of doc and grm the addresses of both. The
// callbacks hold this, so a Harness must stay where it was built.
struct Harness {
    TomoDocument doc;
    Record record{&doc};
    GrmProcessor grm{&doc, &record};
    std::vector<QString> warnings;
    std::vector<std::string> logLines;

    Harness()
    {
        grm.onWarning = [this](const QString& w) { warnings.push_back(w); };
        grm.onLog = [this](const std::string& l) { logLines.push_back(l); };
    }
    // Tests fill doc first and call this before they write layers, enabled flags or phantom times
    // into the record.
    void rebuild() { record.rebuildFromDocument(); }
    bool warned(const char* fragment) const
    {
        // The match is a case-sensitive substring search, so fragments have to be spelled exactly
        // as in the message.
        for (const QString& w : warnings)
            if (w.contains(QLatin1String(fragment)))
                return true;
        return false;
    }
};

// A shot on spread 0 with the given pick times (negative: no pick).
TravelTime shotAt(double x, std::vector<double> times)
{
    TravelTime tt;
    tt.indexStesa = 0;
    tt.shotPos2d = {x, 0.0};
    tt.ttMisurati = std::move(times);
    return tt;
}

// Receivers 0, 10, ..., 90 on one spread.
std::vector<Point2D> tenReceivers()
{
    // The heights rise by 1 per receiver, so a phantom position shows which receiver it came from:
    // position 2 has z = 102.
    std::vector<Point2D> r;
    for (int i = 0; i < 10; ++i)
        r.push_back({10.0 * i, 100.0 + i});
    return r;
}

size_t positionOf(const Record::phantom& p, double x)
{
    // Exact comparison works because the tests look for the same whole numbers they put in. When x
    // is absent the result is one past the end, so callers that index with it must ask for an
    // existing position.
    for (size_t i = 0; i < p.pos.size(); ++i)
        if (p.pos[i].x == x)
            return i;
    return p.pos.size();
}

} // namespace

// ---------------------------------------------------------------- line fit and rules

TEST(RefractionUtils, LineFitAndItsDegenerateCases)
{
    double a = 0.0, b = 0.0;
    EXPECT_TRUE(refractionUtils::linearFit({10, 20, 30}, {0.010, 0.015, 0.020}, a, b));
    EXPECT_NEAR(a, 0.0005, 1e-15);
    // The intercept follows from any of the points: 0.010 - 0.0005 * 10 = 0.005.
    EXPECT_NEAR(b, 0.005, 1e-15);
    // Long coordinates keep their precision.
    EXPECT_TRUE(refractionUtils::linearFit({1e6 + 1, 1e6 + 2, 1e6 + 3}, {1.0, 2.0, 3.0}, a, b));
    EXPECT_NEAR(a, 1.0, 1e-9);

    struct Case {
        std::vector<double> x, y;
    };
    // No points, one point, three points at the same x, and lists of different length.
    for (const Case& c : {Case{{}, {}}, Case{{5}, {1}}, Case{{5, 5, 5}, {1, 2, 3}}, Case{{1, 2, 3}, {1, 2}}}) {
        // Both outputs start as ordinary numbers, so the NaN checked below must have been written
        // by this call.
        a = b = 1.0;
        EXPECT_FALSE(refractionUtils::linearFit(c.x, c.y, a, b)) << c.x.size();
        EXPECT_TRUE(std::isnan(a) && std::isnan(b));
    }
}

TEST(RefractionUtils, AveragingRules)
{
    // One value, 900, is not above the limit of 1000, and that replaces all three by their mean,
    // 4000 / 3. With the limit at 800 below, nothing changes.
    std::vector<double> v2{1500, 900, 1600};
    refractionUtils::averageIfNotFasterThan(1000, v2);
    for (double v : v2)
        EXPECT_NEAR(v, 4000.0 / 3.0, 1e-9);
    v2 = {1500, 900};
    refractionUtils::averageIfNotFasterThan(800, v2);
    EXPECT_EQ(v2, (std::vector<double>{1500, 900}));

    v2 = {1500, 1600};
    // The order is compared position by position: at the second one 1500 is below 1600, so each
    // list is replaced by its own mean, 1550 and 2250. With 1700 in that place, further down, the
    // order holds.
    std::vector<double> v3{3000, 1500};
    refractionUtils::averageIfVelocityOrderBroken(v2, v3);
    EXPECT_EQ(v2, (std::vector<double>{1550, 1550}));
    EXPECT_EQ(v3, (std::vector<double>{2250, 2250}));
    v2 = {1500, 1600};
    v3 = {3000, 1700};
    refractionUtils::averageIfVelocityOrderBroken(v2, v3);
    EXPECT_EQ(v3, (std::vector<double>{3000, 1700}));
}

TEST(RefractionUtils, ReciprocalShotsAreTheEnabledOnesNearestOutsideTheLine)
{
    Harness h;
    std::vector<Point2D> receivers;
    for (int i = 0; i <= 10; ++i)
        receivers.push_back({10.0 * i, 0.0});
    h.doc.goephonesStringSet = {receivers};
    const std::vector<double> picks(11, 0.05);
    h.doc.ttArray = {shotAt(-10, picks), shotAt(-5, picks), shotAt(50, picks), shotAt(110, picks),
                     shotAt(0, picks)};
    h.rebuild();
    for (auto& e : h.record.ttLayer)
        e.layer.assign(11, 2);
    h.record.ttLayer[4].layer.assign(11, 1); // at the first receiver but without layer 2

    int a = -1, r = -1;
    // The line runs from 0 to 100. Of the shots left of it, -5 is nearer than -10; the shot at 50
    // lies inside and is no candidate, and the one at 0 has no layer-2 picks yet.
    EXPECT_TRUE(refractionUtils::findReciprocalShots(2, &h.doc, &h.record, a, r));
    EXPECT_EQ(a, 1); // x = -5
    EXPECT_EQ(r, 3); // x = 110

    h.record.ttLayer[3].enabled = false;
    // 7 is no shot of this survey, so finding it afterwards proves that r was not written. The
    // call still returns true, because a forward shot exists.
    r = 7;
    EXPECT_TRUE(refractionUtils::findReciprocalShots(2, &h.doc, &h.record, a, r));
    EXPECT_EQ(r, 7); // kept

    // A shot exactly at the first receiver is a forward candidate at distance 0.
    h.record.ttLayer[4].layer.assign(11, 2);
    EXPECT_TRUE(refractionUtils::findReciprocalShots(2, &h.doc, &h.record, a, r));
    EXPECT_EQ(a, 4);

    a = r = -1;
    // No pick is assigned to layer 3, so neither side has a candidate; only then is the result
    // false.
    EXPECT_FALSE(refractionUtils::findReciprocalShots(3, &h.doc, &h.record, a, r));
    EXPECT_EQ(a, -1);
}

// ---------------------------------------------------------------- phantoms

TEST(GrmPhantoms, ReferenceBranchAndGapsFromItsLine)
{
    Harness h;
    h.doc.goephonesStringSet = {tenReceivers()};
    // Shot A at 0 with layer-2 picks at 10, 20, 30; a reverse shot at 95.
    h.doc.ttArray = {shotAt(0, {-2, 0.010, 0.015, 0.020, -2, -2, -2, -2, -2, -2}),
                     shotAt(95, {-2, -2, -2, -2, -2, -2, -2, 0.03, 0.02, 0.01})};
    h.rebuild();
    // Layers are given per receiver, and only picks marked 2 enter the layer-2 phantom.
    h.record.ttLayer[0].layer = {0, 2, 2, 2, 0, 0, 0, 0, 0, 0};
    h.record.ttLayer[1].layer = {0, 0, 0, 0, 0, 0, 0, 2, 2, 2};
    EXPECT_TRUE(h.grm.buildPhantoms(2, 0, 1));
    // Index 0 holds the phantoms of layer 2 and index 1 those of layer 3.
    const Record::phantom& f = h.record.phnt_A[0];
    ASSERT_EQ(f.pos.size(), 10u);
    // The three picks lie on t = 0.0005 x + 0.005, and the other positions are filled from that
    // line, on both sides of the picks: 0.005 at x = 0 and 0.050 at x = 90.
    for (size_t p = 0; p < f.pos.size(); ++p)
        EXPECT_NEAR(f.time[p], 0.0005 * f.pos[p].x + 0.005, 1e-12) << p;
    EXPECT_NEAR(f.a, 0.0005, 1e-12);
    EXPECT_NEAR(f.b, 0.005, 1e-12);
    EXPECT_EQ(f.pos[2].z, 102.0);
    // The reverse branch is fitted to the picks left of shot R.
    EXPECT_NEAR(h.record.phnt_R[0].a, -0.001, 1e-12);
    // Layer 3 untouched.
    EXPECT_EQ(h.record.phnt_A[1].time[0], Record::noPhantomTime);
}

TEST(GrmPhantoms, ShiftsAndRunningAverageInShotOrder)
{
    Harness h;
    h.doc.goephonesStringSet = {tenReceivers()};
    // Reference line t = 0.0005 x + 0.005 from shot 0 (picks at 10, 20, 30).
    // Shots 1 to 3 at 45 each have picks at 50 and 60 that their shift of
    // 0.001 s moves to line60 - e and line50 + e, so that the shifted times
    // at x = 60 are 0.010, 0.012 and 0.014.
    const double line50 = 0.0005 * 50 + 0.005;
    const double line60 = 0.0005 * 60 + 0.005;
    auto pair = [&](double at60) {
        // For 0.010 at x = 60, e is 0.025, so the raw picks are 0.054 at 50 and 0.009 at 60. Their
        // gaps to the line, -0.024 and 0.026, average to 0.001: e cancels and each shot gets the
        // same shift.
        const double e = line60 - at60;
        return std::vector<double>{-2, -2, -2, -2, -2, line50 + e - 0.001, line60 - e - 0.001, -2, -2, -2};
    };
    h.doc.ttArray = {shotAt(0, {-2, 0.010, 0.015, 0.020, -2, -2, -2, -2, -2, -2}), shotAt(45, pair(0.010)),
                     shotAt(45, pair(0.012)), shotAt(45, pair(0.014)),
                     shotAt(95, {-2, -2, -2, -2, -2, -2, -2, 0.03, 0.02, 0.01})};
    h.rebuild();
    h.record.ttLayer[0].layer = {0, 2, 2, 2, 0, 0, 0, 0, 0, 0};
    for (int s = 1; s <= 3; ++s)
        h.record.ttLayer[s].layer = {0, 0, 0, 0, 0, 2, 2, 0, 0, 0};
    h.record.ttLayer[4].layer = {0, 0, 0, 0, 0, 0, 0, 2, 2, 2};
    h.grm.buildPhantoms(2, 0, 4);

    const Record::phantom& f = h.record.phnt_A[0];
    // Not the plain mean 0.012: each later shot weighs one half.
    EXPECT_NEAR(f.time[positionOf(f, 60)], 0.0125, 1e-12);
    // The shifted times at x = 50 are 0.055, 0.053 and 0.051, which gives 0.0525. The result
    // depends on the shot order: at x = 60, taking the shots backwards would give 0.0115 and not
    // 0.0125.
    EXPECT_NEAR(f.time[positionOf(f, 50)], ((0.055 + 0.053) / 2 + 0.051) / 2, 1e-12);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_NEAR(h.record.ttLayer[s].trasla[5], 0.001, 1e-12);
        EXPECT_NEAR(h.record.ttLayer[s].trasla[6], 0.001, 1e-12);
        EXPECT_EQ(h.record.ttLayer[s].trasla[4], 0.0); // not a pick of the layer
    }

    // Disabled, a shot neither shifts nor merges and keeps its shifts.
    h.record.ttLayer[3].enabled = false;
    // The value 0.5 could not come from the picks, so it shows whether the call touched a disabled
    // shot's shifts.
    h.record.ttLayer[3].trasla.assign(10, 0.5);
    h.grm.buildPhantoms(2, 0, 4);
    // The phantom starts afresh on each call: (0.010 + 0.012) / 2 = 0.011, with nothing left of
    // the earlier 0.0125.
    EXPECT_NEAR(f.time[positionOf(f, 60)], 0.011, 1e-12);
    EXPECT_EQ(h.record.ttLayer[3].trasla[5], 0.5);
}

TEST(GrmPhantoms, MissingAndZeroTimesNeverEnterAPhantom)
{
    Harness h;
    h.doc.goephonesStringSet = {tenReceivers()};
    // Shot A: picks at 10, 20, 30 on the line, a deleted pick (-2) and a 0 at 40 and 50.
    h.doc.ttArray = {shotAt(0, {-2, 0.010, 0.015, 0.020, -2, 0.0, -2, -2, -2, -2}),
                     shotAt(35, {-2, -2, -2, -2, 0.0, -2, -2, -2, -2, -2}),
                     shotAt(95, {-2, -2, -2, -2, -2, -2, -2, 0.03, 0.02, 0.01})};
    h.rebuild();
    // The receivers at 40 and 50 are marked as layer 2 on purpose, so only their times, -2 and 0,
    // can keep them out of the fit.
    h.record.ttLayer[0].layer = {0, 2, 2, 2, 2, 2, 0, 0, 0, 0};
    h.record.ttLayer[1].layer = {0, 0, 0, 0, 2, 0, 0, 0, 0, 0}; // only a zero time
    h.record.ttLayer[2].layer = {0, 0, 0, 0, 0, 0, 0, 2, 2, 2};
    h.grm.buildPhantoms(2, 0, 2);
    const Record::phantom& f = h.record.phnt_A[0];
    // The gaps take the values of the line, 0.025 and 0.030; a 0 used as a pick would have bent
    // it.
    for (double x : {40.0, 50.0})
        EXPECT_NEAR(f.time[positionOf(f, x)], 0.0005 * x + 0.005, 1e-12) << x;
    // A shot without a usable pick gets no shift from a zero count.
    for (double s : h.record.ttLayer[1].trasla)
        EXPECT_EQ(s, 0.0);
}

TEST(GrmPhantoms, ReferenceWithoutALineIsReportedAndLeavesNaNGaps)
{
    Harness h;
    h.doc.goephonesStringSet = {tenReceivers()};
    h.doc.ttArray = {shotAt(0, {-2, 0.010, -2, -2, -2, -2, -2, -2, -2, -2}),
                     shotAt(95, {-2, -2, -2, -2, -2, -2, -2, 0.03, 0.02, 0.01})};
    h.rebuild();
    h.record.ttLayer[0].layer = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    h.record.ttLayer[1].layer = {0, 0, 0, 0, 0, 0, 0, 2, 2, 2};
    // One pick defines no line. The call reports failure but still stores the measured time at x =
    // 10, while positions without a pick become NaN.
    EXPECT_FALSE(h.grm.buildPhantoms(2, 0, 1));
    EXPECT_TRUE(h.warned("fewer than two picks"));
    const Record::phantom& f = h.record.phnt_A[0];
    EXPECT_EQ(f.time[1], 0.010);
    EXPECT_TRUE(std::isnan(f.time[5]));
}

TEST(GrmPhantoms, ShotIndicesBeyondEightBitsAndOutsideTheSurvey)
{
    Harness h;
    h.doc.goephonesStringSet = {tenReceivers()};
    // 300 shots; the reference shots are 0 and 299.
    h.doc.ttArray.assign(300, shotAt(45, std::vector<double>(10, -2)));
    // Index 299 cut to eight bits would be 299 - 256 = 43, a shot without picks, so the reverse
    // line would be missing.
    h.doc.ttArray[0] = shotAt(0, {-2, 0.010, 0.015, 0.020, -2, -2, -2, -2, -2, -2});
    h.doc.ttArray[299] = shotAt(95, {-2, -2, -2, -2, -2, -2, -2, 0.03, 0.02, 0.01});
    h.rebuild();
    h.record.ttLayer[0].layer = {0, 2, 2, 2, 0, 0, 0, 0, 0, 0};
    h.record.ttLayer[299].layer = {0, 0, 0, 0, 0, 0, 0, 2, 2, 2};
    EXPECT_TRUE(h.grm.buildPhantoms(2, 0, 299));
    EXPECT_NEAR(h.record.phnt_R[0].a, -0.001, 1e-12); // from shot 299, not shot 43

    // The copy shows that a refused call leaves the record as it was. Each call below has one bad
    // argument: a shot just past the last, a negative shot, and a layer other than 2 or 3.
    const Record before = h.record;
    EXPECT_FALSE(h.grm.buildPhantoms(2, 0, 300));
    EXPECT_FALSE(h.grm.buildPhantoms(2, -1, 299));
    EXPECT_FALSE(h.grm.buildPhantoms(4, 0, 299));
    EXPECT_TRUE(h.record == before);
}

// ---------------------------------------------------------------- tV, velocities, depths

TEST(GrmFunctions, LinearPhantomsGiveTheRefractorVelocityAndZeroDepth)
{
    Harness h;
    // D is the x of the last of the 48 receivers, 2 * 47, where the reverse shot stands.
    const double D = 94.0;
    std::vector<Point2D> receivers;
    for (int i = 0; i < 48; ++i)
        receivers.push_back({2.0 * i, 0.0});
    h.doc.goephonesStringSet = {receivers};
    // The shots have no picks at all, because the phantom times are written by hand after the
    // rebuild.
    h.doc.ttArray = {shotAt(0, std::vector<double>(48, -2)), shotAt(D, std::vector<double>(48, -2))};
    h.rebuild();
    for (size_t i = 0; i < 48; ++i) {
        h.record.phnt_A[0].time[i] = receivers[i].x / 2000.0;
        h.record.phnt_R[0].time[i] = (D - receivers[i].x) / 2000.0;
    }
    std::vector<double> tV, tG;
    std::vector<std::vector<double>> tVs, tGs;
    // The reciprocal time is 94 / 2000 = 0.047 s. Half of (forward - reverse + reciprocal) is x /
    // 2000 at every receiver, so the nine passes all have to agree.
    h.grm.computeTv(2, D / 2000.0, tV, tVs);
    ASSERT_EQ(tVs.size(), 9u);
    for (const auto& pass : tVs)
        for (size_t i = 0; i < 48; ++i)
            EXPECT_NEAR(pass[i], receivers[i].x / 2000.0, 1e-12);
    for (double v : h.grm.refractorVelocityFromTv(tV))
        EXPECT_NEAR(v, 2000.0, 1e-6);
    // Forward and reverse times add up to the reciprocal time everywhere, so nothing is left for
    // the layer above the refractor and the depth is zero.
    h.grm.computeTg(2, D / 2000.0, tV, tG, tGs);
    EXPECT_EQ(tGs.size(), 9u);
    for (double g : tG)
        EXPECT_NEAR(g, 0.0, 1e-12);
    const std::vector<double> z = h.grm.depthToFirstRefractor(tG, std::vector<double>(48, 2000.0), 500.0);
    for (double d : z)
        EXPECT_NEAR(d, 0.0, 1e-9);
    EXPECT_TRUE(h.warned("The Tg function is less then zero"));
}

TEST(GrmFunctions, SinglePositionFailsEveryPass)
{
    Harness h;
    h.doc.goephonesStringSet = {{{0.0, 0.0}}};
    h.doc.ttArray = {shotAt(-5, {0.01})};
    h.rebuild();
    std::vector<double> tV, tG;
    std::vector<std::vector<double>> tVs, tGs;
    h.grm.computeTv(2, 0.01, tV, tVs);
    // Failed passes are logged but not stored. The chosen tV still has one entry per position,
    // holding NaN, and computeTg carries that on.
    EXPECT_TRUE(tVs.empty());
    ASSERT_EQ(tV.size(), 1u);
    EXPECT_TRUE(std::isnan(tV[0]));
    EXPECT_EQ(std::count(h.logLines.begin(), h.logLines.end(), "[LOG] Error during build Tv"), 9);
    h.grm.computeTg(2, 0.01, tV, tG, tGs);
    EXPECT_TRUE(std::isnan(tG[0]));
}

TEST(GrmFunctions, VelocitySmoothingInPlace)
{
    std::vector<double> v{1000, 1000, 1000, 1000, 9000};
    GrmProcessor::smoothInPlace(v);
    // Each mean uses the values already smoothed before it: the third is (1000 + 2600 + 1000 +
    // 1000 + 9000) / 5 = 2920. The first stays 1000 because the window reaches only three
    // positions ahead and misses the 9000.
    const std::vector<double> expected{1000, 2600, 2920, 3304, 3764.8};
    for (size_t i = 0; i < v.size(); ++i)
        EXPECT_NEAR(v[i], expected[i], 1e-9) << i;
    // Values that are not numbers are left out of the means.
    std::vector<double> gap{1000, std::nan(""), 3000};
    GrmProcessor::smoothInPlace(gap);
    EXPECT_NEAR(gap[0], 2000.0, 1e-9);
}

TEST(GrmFunctions, VelocityChecksReplaceOrRefuseTheVelocities)
{
    struct Case {
        const char* name;
        std::vector<double> tV; // at x = 0, 10, ..., 90
        double expected;        // every velocity; -1: that of the line through tV, NaN unless it rises
        const char* warning;    // nullptr: none
    };
    // Times rise with slope up to index kinkAt and with slope2 after it, without a jump between
    // them. The default 99 lies beyond the ten positions, so there is no kink.
    auto ramp = [](double slope, int kinkAt = 99, double slope2 = 0.0) {
        std::vector<double> t;
        for (int i = 0; i < 10; ++i) {
            const double x = 10.0 * i;
            t.push_back(i <= kinkAt ? slope * x : slope * 10 * kinkAt + slope2 * (x - 10 * kinkAt));
        }
        return t;
    };
    std::vector<double> falling = ramp(1.0 / 2000);
    // From 0.020 at x = 40 the times drop by 0.004 per receiver to 0 at x = 90. The line through
    // all ten then falls slightly, so this case expects NaN.
    for (int i = 5; i < 10; ++i)
        falling[i] = falling[4] - (i - 4) * 0.004; // a long decreasing stretch
    // The lateral case goes from 500 to 9000 m/s at x = 40. Its line still rises, so every
    // position gets the single velocity 1 / slope, about 1096 m/s.
    const Case cases[] = {
        {"steady", ramp(1.0 / 2000), 2000.0, nullptr},
        {"decreasing stretch", falling, -1.0, "less then zero"},
        {"flat", std::vector<double>(10, 0.02), -1.0, "less then zero"},
        {"lateral", ramp(1.0 / 500, 4, 1.0 / 9000), -1.0, "Strong lateral velocity variations"},
    };
    for (const Case& c : cases) {
        Harness h;
        std::vector<Point2D> pos;
        for (int i = 0; i < 10; ++i)
            pos.push_back({10.0 * i, 0.0});
        h.doc.goephonesStringSet = {pos};
        h.doc.ttArray = {shotAt(-5, std::vector<double>(10, -2))};
        h.rebuild();
        const std::vector<double> v = h.grm.refractorVelocityFromTv(c.tV);
        ASSERT_EQ(v.size(), 10u) << c.name;
        double slope = 0, intercept = 0;
        std::vector<double> xs;
        for (const Point2D& p : pos)
            xs.push_back(p.x);
        refractionUtils::linearFit(xs, c.tV, slope, intercept);
        for (double x : v) {
            // Written as !(slope > 0) so that a NaN slope counts as not rising too.
            if (c.expected < 0 && !(slope > 0)) {
                EXPECT_TRUE(std::isnan(x)) << c.name << " " << x;
            } else if (c.expected < 0) {
                EXPECT_NEAR(x, 1.0 / slope, 1e-6) << c.name;
            } else {
                EXPECT_NEAR(x, c.expected, 1e-6) << c.name;
            }
        }
        // A replaced result is reported once for the whole line, not once per position.
        EXPECT_EQ(h.warnings.size(), c.warning ? 1u : 0u) << c.name;
        if (c.warning) {
            EXPECT_TRUE(h.warned(c.warning)) << c.name;
        }
    }
}

TEST(GrmFunctions, DepthsAreGuardedWhereVelocitiesDoNotIncrease)
{
    Harness h;
    const std::vector<double> tG{0.004, -0.001, 0.004, 0.004};
    const std::vector<double> z = h.grm.depthToFirstRefractor(tG, {2000, 2000, 400, 500}, 500.0);
    // The factor is 2000 * 500 / sqrt(2000^2 - 500^2), about 516.4 m/s, which makes the depth
    // about 2.07 m for 0.004 s.
    EXPECT_NEAR(z[0], 2000 * 500 / std::sqrt(2000.0 * 2000 - 500 * 500) * 0.004, 1e-12);
    EXPECT_EQ(z[1], 0.0); // tG clamped
    // At 400 the root would be of a negative number and at 500 the divisor would be zero, so a
    // refractor no faster than the layer above gives NaN.
    EXPECT_TRUE(std::isnan(z[2]));
    EXPECT_TRUE(std::isnan(z[3]));
    // One clamped time and two refused velocities make two warnings, not three.
    EXPECT_EQ(h.warnings.size(), 2u);

    h.warnings.clear();
    const std::vector<double> z2 =
        h.grm.depthToSecondRefractor({0.01, 0.01}, {5.0, 5.0}, {1500, 1500}, {3500, 1400}, 500.0);
    EXPECT_TRUE(std::isfinite(z2[0]));
    // The third layer's 1400 is below the second's 1500 here, and only this position is lost.
    EXPECT_TRUE(std::isnan(z2[1]));
    EXPECT_EQ(h.warnings.size(), 1u);
}

TEST(GrmFunctions, FirstLayerVelocityFromEnabledShotsOnly)
{
    Harness h;
    h.doc.goephonesStringSet = {tenReceivers()};
    // Shot 0 at 45: direct waves at 500 m/s both sides; shot 1 at 45 at 1000 m/s, disabled.
    std::vector<double> fast, slow;
    // The shot stands midway between two receivers, with five on each side and no offset of zero.
    for (int i = 0; i < 10; ++i) {
        slow.push_back(std::abs(10.0 * i - 45) / 500);
        fast.push_back(std::abs(10.0 * i - 45) / 1000);
    }
    h.doc.ttArray = {shotAt(45, slow), shotAt(45, fast)};
    h.rebuild();
    for (auto& e : h.record.ttLayer)
        e.layer.assign(10, 1);
    h.record.ttLayer[1].enabled = false;
    // Times fall with x on the left of the shot and rise on the right, yet both sides count as
    // 500. Including the disabled shot at 1000 would pull the mean up.
    EXPECT_NEAR(h.grm.meanApparentVelocity(1), 500.0, 1e-6);
    EXPECT_TRUE(h.warnings.empty());

    // No side with two picks: not a number, and the user is told.
    EXPECT_TRUE(std::isnan(h.grm.meanApparentVelocity(3)));
    EXPECT_EQ(h.warnings.size(), 1u);
}
