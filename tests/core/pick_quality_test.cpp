// Pick quality control: the robust branch test
// with its hinge-model fit, the plausibility check of energy-ratio picks, and
// what none of them may touch (unpicked and removed slots, bad indices).
#include "arrival_plausibility.h"
#include "automatic_picking.h"
#include "logger.h"
#include "pick_quality.h"
#include "picking_fixture.h"
#include "synthetic_field_shot.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>

using namespace pickingfixture;

namespace {

// A document with one spread at the given x, one shot at shotX with the given picks.
struct PickedShot {
    TomoDocument doc;
    PickedShot(const std::vector<double>& xs, double shotX, const std::vector<double>& picks)
    {
        std::vector<Point2D> spread;
        for (double x : xs)
            spread.push_back({x, 0.0});
        doc.goephonesStringSet.push_back(spread);
        TravelTime tt;
        tt.indexStesa = 0;
        tt.traceSetID = -1;
        tt.shotPos2d = {shotX, 0.0};
        tt.ttMisurati = picks;
        tt.ttCalcolati.assign(picks.size(), -1.0);
        doc.ttArray.push_back(tt);
        doc.initAttenuationArray();
        for (std::size_t i = 0; i < picks.size(); ++i)
            if (picks[i] > 0.0)
                doc.att_array[0].measured_amplitude[i] = 1.0;
    }
    const std::vector<double>& picks() const { return doc.ttArray[0].ttMisurati; }
    const std::vector<double>& amplitudes() const { return doc.att_array[0].measured_amplitude; }
};

// Two-layer refraction times: direct wave at v1, head wave at v2 with intercept ti.
double refractionTime(double offset, double v1 = 500.0, double v2 = 2000.0, double ti = 0.03)
{
    return std::min(offset / v1, ti + offset / v2);
}

// Receivers every `spacing` m from `first`, and their times on the curve.
template <typename Curve>
void lineOfPicks(int count, double first, double spacing, double shotX, Curve curve, std::vector<double>& xs,
                 std::vector<double>& times)
{
    for (int i = 0; i < count; ++i) {
        const double x = first + spacing * i;
        xs.push_back(x);
        times.push_back(x == shotX ? 0.0 : curve(std::fabs(x - shotX)));
    }
}

// Coloured noise (each sample keeps 0.6 of the one before) of RMS 1, 1600
// samples at 0.25 ms, with a first break at 200 ms of `hertz`: its first
// half-cycle `first` times the noise, the swing after it `swing` times (0
// and 0: the noise alone).
std::vector<double> colouredNoiseWithBreak(unsigned seed, double hertz, double first, double swing)
{
    const double dt = 0.00025;
    std::mt19937 rng(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::vector<double> x(1600, 0.0);
    double previous = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        previous = 0.6 * previous + 0.8 * normal(rng);
        x[i] = previous;
        const double t = static_cast<double>(i) * dt - 0.200;
        if (t >= 0.0)
            x[i] += (t < 0.5 / hertz ? first : swing) * std::sin(2.0 * M_PI * hertz * t);
    }
    return x;
}

// A place on a trace and whether a test of the trace holds there.
struct TraceCase {
    const char* name;
    const std::vector<double>& samples;
    long long at;
    bool holds;
};

// A shot at 0 m and 17 receivers every 4 m at 0.25 ms, the far first
// breaks along an 8 km/s refractor, each `snr` times its trace's noise.
FieldShotSpec fastBranchShot(double snr)
{
    return {.channels = 17, .spacing = 4.0, .firstReceiverX = 4.0, .sourceX = 0.0, .velocities = {600.0, 8000.0},
            .thicknesses = {3.0}, .farSnr = snr, .evenSnr = true, .clipNearest = false};
}

// Adds `shot` to the document and picks every channel on its true break,
// scattered by a quarter millisecond, but channels 13-15 `lateBefore` late
// and the last one `shift` off its break. Returns the true breaks (empty
// where a pick could not be stored).
std::vector<double> pickNearTheirBreaks(TomoDocument& doc, const FieldShotSpec& shot, double lateBefore, double shift)
{
    const std::vector<double> truth = addSyntheticFieldShot(doc, shot);
    for (std::size_t k = 0; k < truth.size(); ++k) {
        double time = truth[k] + (k % 2 ? 0.00025 : -0.00025);
        if (k >= 13 && k <= 15)
            time += lateBefore;
        if (k + 1 == truth.size())
            time = truth[k] + shift;
        if (!pickAtTime(doc, k, time))
            return {};
    }
    return truth;
}

} // namespace

TEST(BranchRejection, RefusesAShotWithoutItsSpread)
{
    PickedShot s({10, 20, 30, 40}, 0.0, {0.010, 0.001});
    s.doc.ttArray[0].indexStesa = 3;
    testing::internal::CaptureStderr();
    s.doc.aiRejectRefractionOutliers(0);
    s.doc.aiRejectRefractionOutliers(5); // silently nothing
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("has no geophone spread 3."), std::string::npos) << err;
    EXPECT_EQ(s.picks(), (std::vector<double>{0.010, 0.001}));
}

TEST(BranchRejection, InjectedOutliersGoCleanPicksStay)
{
    // Shot in the middle of 49 geophones 2 m apart; two-layer times with 0.2 ms noise.
    std::vector<double> xs, picks;
    std::mt19937_64 rng(2026);
    std::normal_distribution<double> noise(0.0, 0.0002);
    for (int i = 0; i < 49; ++i) {
        xs.push_back(2.0 * i);
        const double offset = std::fabs(2.0 * i - 48.0);
        picks.push_back(offset > 0 ? refractionTime(offset) + noise(rng) : 0.0);
    }
    auto expected = picks;
    const std::vector<std::pair<int, double>> outliers = {{3, 0.012}, {10, -0.008}, {30, 0.009}, {44, -0.007}};
    for (auto [receiver, shift] : outliers) {
        picks[receiver] += shift;
        expected[receiver] = -99.0;
    }
    // Unpicked and removed slots stay out of the branches.
    picks[40] = -2.0;
    expected[40] = -2.0;
    picks[20] = 0.0;
    expected[20] = 0.0;

    QTemporaryDir dir;
    Logger logger(dir.filePath("log.txt").toStdString());
    PickedShot s(xs, 48.0, picks);
    s.doc.logger = &logger;
    testing::internal::CaptureStdout();
    s.doc.aiRejectRefractionOutliers(0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(s.picks(), expected);
    for (auto [receiver, shift] : outliers)
        EXPECT_EQ(s.amplitudes()[receiver], -99.0);

    std::ifstream log(dir.filePath("log.txt").toStdString());
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("AI refraction reject on branch left: rejected 2 picks."), std::string::npos);
    EXPECT_NE(text.str().find("AI refraction reject on branch right: rejected 2 picks."), std::string::npos);
}

TEST(BranchRejection, ShortBranchesAreLeftAlone)
{
    PickedShot s({-10, 10, 20}, 0.0, {0.5, 0.01, 0.9});
    s.doc.aiRejectRefractionOutliers(0);
    EXPECT_EQ(s.picks(), (std::vector<double>{0.5, 0.01, 0.9}));

    std::vector<int> keep, reject;
    classifyTraveltimeOutliers({{1, 0.1}, {2, 5.0}}, 2.5, 4.0, &keep, nullptr, &reject, nullptr);
    EXPECT_EQ(keep, (std::vector<int>{0, 1}));
    EXPECT_TRUE(reject.empty());
}

TEST(RobustStatistics, MedianAndSigma)
{
    EXPECT_EQ(medianOf({}), 0.0);
    EXPECT_EQ(medianOf({3, 1, 2}), 2.0);
    EXPECT_EQ(medianOf({4, 1, 3, 2}), 2.5);
    EXPECT_EQ(robustSigma({}), 0.0);
    EXPECT_DOUBLE_EQ(robustSigma({1, 2, 3, 4, 100}), 1.4826);
    EXPECT_EQ(robustSigma({5, 5, 5, 1}), 0.0); // more than half equal: no spread
}

TEST(HingeModel, TimesFitsAndRefusals)
{
    HingeModel m;
    m.breaks = {20.0};
    m.slopes = {1 / 500.0, 1 / 2000.0};
    EXPECT_EQ(m.timeAt(0.0), 0.0);
    EXPECT_EQ(m.timeAt(-5.0), 0.0);
    EXPECT_DOUBLE_EQ(m.timeAt(10.0), 0.02);
    EXPECT_DOUBLE_EQ(m.timeAt(40.0), 0.04 + 0.01);

    // Exact two-layer data at a known break gives back its slopes (the break
    // lies midway between two offsets, where the search places its candidates).
    std::vector<OffsetTime> points;
    for (int i = 1; i <= 30; ++i)
        points.push_back({2.0 * i - 1.0, m.timeAt(2.0 * i - 1.0)});
    const HingeModel exact = fitHingesAtBreaks(points, 30, 60.0, {20.0});
    ASSERT_TRUE(exact.valid());
    EXPECT_NEAR(exact.slopes[0], 1 / 500.0, 1e-12);
    EXPECT_NEAR(exact.slopes[1], 1 / 2000.0, 1e-12);
    EXPECT_NEAR(exact.rms, 0.0, 1e-12);

    // The greedy search finds the break on its own in slightly noisy times.
    std::mt19937_64 rng(5);
    std::normal_distribution<double> noise(0.0, 0.0001);
    std::vector<OffsetTime> noisy = points;
    for (OffsetTime& p : noisy)
        p.time += noise(rng);
    const HingeModel found = fitRefractionHinges(noisy, 4, 3);
    ASSERT_EQ(found.slopes.size(), 2u);
    EXPECT_DOUBLE_EQ(found.breaks[0], 20.0);

    // A straight line needs no break.
    std::vector<OffsetTime> line;
    for (int i = 1; i <= 20; ++i)
        line.push_back({1.0 * i, i / 800.0});
    EXPECT_EQ(fitRefractionHinges(line, 4, 3).slopes.size(), 1u);
    EXPECT_NEAR(localProportionalFit(line, 7, 3), 8 / 800.0, 1e-12);

    // Slopes that grow (times curving upward) are no refraction curve.
    std::vector<OffsetTime> convex;
    for (int i = 1; i <= 20; ++i)
        convex.push_back({1.0 * i, i <= 10 ? i / 2000.0 : 10 / 2000.0 + (i - 10) / 500.0});
    EXPECT_FALSE(fitHingesAtBreaks(convex, 20, 20.0, {10.5}).valid());
    EXPECT_FALSE(fitRefractionHinges({{1, 0.1}, {2, 0.2}}, 4, 3).valid()); // too few points
}

TEST(BranchCheck, OneWrongPickAmongGoodOnesIsTheOnlyOneRemoved)
{
    auto twoLayer = [](double o) { return std::min(o / 500.0, 0.024 + o / 2000.0); };
    auto slowTop = [](double o) { return std::min(o / 150.0, 0.012 + o / 1200.0); }; // 150 m/s near the shot
    auto inversion = [](double o) { return o / 600.0 + (o > 60 ? (o - 60) / 1500.0 : 0.0); };
    auto offEnd = [](double o) { return 0.040 + o / 2500.0; }; // far from the spread: large intercept
    struct Case {
        const char* name;
        int count;
        double first, spacing, shotX;
        std::function<double(double)> curve;
        int wrong;
        double shift; // s
    };
    const Case cases[] = {
        {"late pick on the direct wave", 24, 0, 4, -2, twoLayer, 3, 0.008},
        {"early pick at the crossover", 24, 0, 4, -2, twoLayer, 12, -0.006},
        {"late pick on the head wave, centre shot", 48, 0, 2, 47, twoLayer, 40, 0.007},
        {"slow top layer, pick next to it", 24, 0, 1, -0.5, slowTop, 8, 0.010},
        {"velocity inversion, pick before it", 30, 0, 5, -2.5, inversion, 9, 0.010},
        {"velocity inversion, pick at the far end", 30, 0, 5, -2.5, inversion, 29, -0.012},
        {"off-end shot, nearest pick late", 24, 0, 4, -20, offEnd, 0, 0.009},
        {"short branch of four", 28, 0, 4, 94, twoLayer, 25, 0.02},
        {"a pick at the record's end", 24, 0, 4, -2, twoLayer, 17, 0.793},
    };
    for (const Case& c : cases) {
        std::vector<double> xs, times;
        lineOfPicks(c.count, c.first, c.spacing, c.shotX, c.curve, xs, times);
        // A millisecond of scatter, as between a person's neighbouring picks.
        for (std::size_t i = 0; i < times.size(); ++i)
            if (times[i] > 0.0)
                times[i] += (i % 3 == 0 ? 0.0006 : i % 3 == 1 ? -0.0005 : 0.0);
        std::vector<double> expected = times;
        times[static_cast<std::size_t>(c.wrong)] += c.shift;
        expected[static_cast<std::size_t>(c.wrong)] = -99.0;
        PickedShot s(xs, c.shotX, times);
        s.doc.aiRejectRefractionOutliers(0);
        EXPECT_EQ(s.picks(), expected) << c.name;
    }
}

TEST(BranchCheck, ALateNearestPickGoesAtEveryCommonSampling)
{
    // A slow top layer (420 m/s) over a fast one (1500 m/s), receivers every
    // 2 m from 1 m off the shot, picks on the sample nearest the arrival; the
    // pick at 1 m came 15 ms instead of about 2.4 ms. Lines through two
    // farther picks of the branch, stretched back to 1 m, pass near it; lines
    // through its neighbours do not.
    for (double dt : {0.00025, 0.001}) {
        std::vector<OffsetTime> points;
        for (int k = 0; k < 20; ++k) {
            const double offset = 1.0 + 2.0 * k;
            const double arrival = std::min(offset / 420.0, 0.01143 + offset / 1500.0);
            points.push_back({offset, std::round(arrival / dt) * dt});
        }
        points[0].time = 0.015;
        EXPECT_EQ(findBranchOutliers(points, dt), std::vector<int>{0}) << dt;
    }
}

TEST(BranchCheck, FarPicksScatteredLikeARealRecordStay)
{
    // A two-layer branch of 24 picks every 4 m at 0.25 ms, scattered by about
    // half a millisecond near the shot and, where the far traces are weak, by
    // up to 3 ms: the errors of a real record's far picks against a person's.
    // Picks that far off at the end of a branch are judged from one side only
    // and stay; a pick well beyond that scatter still goes, at the end or in
    // the middle.
    const double dt = 0.00025;
    const double farErrors[] = {0.0016, 0.0032, -0.0015, -0.0025, 0.0010};
    const auto branch = [&] {
        std::vector<OffsetTime> points;
        for (int k = 0; k < 24; ++k) {
            const double offset = 4.0 + 4.0 * k;
            double time = std::min(offset / 450.0, 0.035 + offset / 2000.0);
            time += k >= 19 ? farErrors[k - 19] : (k % 2 ? 0.0005 : -0.0004);
            points.push_back({offset, std::round(time / dt) * dt});
        }
        return points;
    };
    const struct {
        const char* name;
        int wrong;
        double shift;
        std::vector<int> expected;
    } cases[] = {
        {"scatter alone", 0, 0.0, {}},
        {"the last pick 12 ms late", 23, 0.012, {23}},
        {"a middle pick 6 ms early", 10, -0.006, {10}},
    };
    for (const auto& c : cases) {
        std::vector<OffsetTime> points = branch();
        points[static_cast<std::size_t>(c.wrong)].time += c.shift;
        EXPECT_EQ(findBranchOutliers(points, dt), c.expected) << c.name;
    }
}

TEST(BranchCheck, NamesTheRuleThatTakesAPickOff)
{
    // A two-layer branch of 24 picks every 4 m at 0.25 ms, scattered by half
    // a millisecond, with one pick moved: each way of being off its branch is
    // named by the rule that takes it off, and the picks the check keeps are
    // named kept. findBranchOutliers takes off the same picks.
    const double dt = 0.00025;
    const auto branch = [&] {
        std::vector<OffsetTime> points;
        for (int k = 0; k < 24; ++k) {
            const double offset = 4.0 + 4.0 * k;
            const double time = std::min(offset / 450.0, 0.035 + offset / 2000.0) + (k % 2 ? 0.0005 : -0.0004);
            points.push_back({offset, std::round(time / dt) * dt});
        }
        return points;
    };
    const struct {
        const char* name;
        std::size_t moved;
        double shift;
        BranchCheckRule rule;
    } cases[] = {
        {"a middle pick 12 ms late", 12, 0.012, BranchCheckRule::OffItsLines},
        {"a far pick 5 ms early", 16, -0.005, BranchCheckRule::EarlierThanBefore},
        {"a far pick on the ground roll, 300 ms", 20, 0.3, BranchCheckRule::LaterThanDirectWave},
    };
    for (const auto& c : cases) {
        std::vector<OffsetTime> points = branch();
        points[c.moved].time += c.shift;
        BranchCheckBounds bounds;
        const std::vector<BranchCheckRule> rules = branchCheckRules(points, dt, {}, &bounds);
        ASSERT_EQ(rules.size(), points.size()) << c.name;
        EXPECT_GE(bounds.spread, 0.001) << c.name;
        for (std::size_t i = 0; i < rules.size(); ++i)
            EXPECT_EQ(rules[i], i == c.moved ? c.rule : BranchCheckRule::Kept)
                << c.name << ", pick " << i << ": " << branchCheckRuleName(rules[i]);
        if (c.rule == BranchCheckRule::EarlierThanBefore) {
            EXPECT_LT(points[c.moved].time, bounds.earliest[c.moved]) << c.name;
        }
        EXPECT_EQ(findBranchOutliers(points, dt), std::vector<int>{static_cast<int>(c.moved)}) << c.name;
    }
}

TEST(BranchCheck, GoodPicksAmongALaterPhaseStayAndTheLaterPhaseGoes)
{
    // A branch of 40 picks every 2 m at 0.125 ms (the network's picks on
    // 0.5 ms samples): first arrivals at 1 km/s, then 2.5 km/s beyond 30 m.
    // Beyond 60 m the network took a later phase (the ground roll, 300 ms
    // and more) on two traces in three; those picks line up with each other, and
    // the good picks left among them used to be judged against them and
    // removed. The later phase is no first arrival: it goes, and the good
    // picks among it are judged against the good picks alone and stay.
    const double dt = 0.000125;
    const std::vector<int> goodFar{30, 34, 38};
    std::vector<OffsetTime> points;
    std::vector<int> later;
    for (int k = 0; k < 40; ++k) {
        const double offset = 2.0 + 2.0 * k;
        double time = std::min(offset / 1000.0, 0.018 + offset / 2500.0) + (k % 3 == 0 ? 0.0005 : 0.0);
        if (k > 30 && std::find(goodFar.begin(), goodFar.end(), k) == goodFar.end()) {
            time = 0.1 + offset / 300.0;
            later.push_back(k);
        }
        points.push_back({offset, std::round(time / 0.0005) * 0.0005});
    }
    const std::vector<int> outliers = findBranchOutliers(points, dt);
    for (int k : goodFar)
        EXPECT_EQ(std::count(outliers.begin(), outliers.end(), k), 0) << "good pick " << k;
    for (int k : later)
        EXPECT_EQ(std::count(outliers.begin(), outliers.end(), k), 1) << "later phase " << k;
    // A good pick among them that is itself 8 ms early still goes.
    points[38].time -= 0.008;
    const std::vector<int> withEarly = findBranchOutliers(points, dt);
    EXPECT_EQ(std::count(withEarly.begin(), withEarly.end(), 38), 1);
    EXPECT_EQ(std::count(withEarly.begin(), withEarly.end(), 34), 0);
}

TEST(BranchCheck, ABranchBehindNoisePicksAtTheShotStaysWhole)
{
    // The three picks nearest the shot are noise just after the shot time,
    // so the slowness they give makes every pick of the branch beyond them
    // later than the direct wave allows. The branch is judged again without
    // those picks, that is on the three noise picks alone; the branch is
    // still a run of agreeing picks and none of it goes.
    for (double noise : {0.0003, 0.0015, 0.003}) {
        std::vector<OffsetTime> points;
        for (int k = 0; k < 40; ++k) {
            const double offset = 2.0 + 2.0 * k;
            double time = std::min(offset / 500.0, 0.02 + offset / 2000.0) + (k % 3 == 0 ? 0.0005 : 0.0);
            if (k < 3)
                time = noise * (1.0 + 0.2 * k);
            points.push_back({offset, std::round(time / 0.0005) * 0.0005});
        }
        const std::vector<int> outliers = findBranchOutliers(points, 0.000125);
        EXPECT_TRUE(std::none_of(outliers.begin(), outliers.end(), [](int i) { return i >= 3; })) << noise;
    }
}

TEST(BranchCheck, AnEarlyLastPickWhereTheBranchFlattensStaysAClearlyOffOneGoes)
{
    // A side of 20 picks every 4 m at 0.25 ms on a two-layer curve (450 and
    // 2000 m/s) with 0.3 ms of scatter, and beyond three unpicked traces one
    // more pick 16 m on. Where a 5 km/s refractor comes in there, that pick
    // lies 4.8 ms early of the line through the picks before it and lines up
    // with no two of them: a first-arrival curve flattens beyond its last
    // picks, so the pick stays. The same pick earlier than the last standing
    // pick allows at the fastest ground, late of the line, beyond the reach
    // of the neighbour fits (a gap of six spacings), or with picks beyond it
    // that show where the branch goes, is off its branch and goes. Picks at
    // the record's end beyond it (late of every line) do not make it any less
    // the side's last.
    const double dt = 0.00025;
    const auto side = [](double gap, double last, bool recordEnd, bool pickBeyond) {
        std::vector<OffsetTime> points;
        for (int k = 0; k < 20; ++k) {
            const double offset = 4.0 + 4.0 * k;
            points.push_back({offset, std::min(offset / 450.0, 0.035 + offset / 2000.0) + (k % 2 ? 0.0003 : -0.0003)});
        }
        const double lastOffset = points.back().offset + gap;
        const double onLine = 0.035 + lastOffset / 2000.0;
        points.push_back({lastOffset, onLine + last});
        for (int k = 1; k <= 3; ++k) {
            if (pickBeyond)
                points.push_back({lastOffset + 4.0 * k, onLine + 4.0 * k / 2000.0});
            else if (recordEnd && k < 3)
                points.push_back({lastOffset + 4.0 * k, 0.7 + 0.001 * k});
        }
        return points;
    };
    // Early of the line through the picks before by as much as a 5 km/s
    // refractor beyond them makes it.
    const auto flattens = [](double gap) { return gap / 5000.0 - gap / 2000.0; };
    const struct {
        const char* name;
        double gap;  // m, from the last pick before
        double last; // s, against the line through the picks before it
        bool recordEnd, pickBeyond, goes;
    } cases[] = {
        {"flattens towards 5 km/s", 16.0, flattens(16.0), false, false, false},
        {"flattens, picks at the record's end beyond it", 16.0, flattens(16.0), true, false, false},
        {"earlier than the last standing pick", 16.0, -0.0085, false, false, true},
        {"8 ms late", 16.0, 0.008, false, false, true},
        {"beyond the reach of the fits", 24.0, flattens(24.0), false, false, true},
        {"8 ms early with picks beyond it on the line", 16.0, -0.008, false, true, true},
    };
    for (const auto& c : cases) {
        const std::vector<OffsetTime> points = side(c.gap, c.last, c.recordEnd, c.pickBeyond);
        const std::vector<int> outliers = findBranchOutliers(points, dt);
        EXPECT_EQ(std::count(outliers.begin(), outliers.end(), 20), c.goes ? 1 : 0) << c.name;
        EXPECT_TRUE(std::none_of(outliers.begin(), outliers.end(), [](int k) { return k < 20; })) << c.name;
    }
}

TEST(BranchCheck, PicksLaterThanTheLinesOfBothSidesBoundNoPickBeyondThem)
{
    // A branch of 60 picks every metre at 0.25 ms (a 2500 m/s refractor
    // beyond 7 m) with 0.3 ms of scatter. The picks at 26 and 30 m came
    // 3.5 ms late: later than the lines through the picks of either side, by
    // more than a good pick strays, yet within four spreads and lined up
    // with a neighbour on each side, so they stay. The good pick at 28 m,
    // after the first of them and a neighbour 1 ms late, used to go for
    // coming earlier than those two allowed; a first arrival is never later
    // than the lines of both its sides, so the pick at 26 m bounds nothing
    // and the one at 28 m stays. The same pick 6 ms early still goes.
    const double dt = 0.00025;
    const auto branch = [](double early) {
        std::vector<OffsetTime> points;
        for (int k = 0; k < 60; ++k) {
            const double offset = 1.0 + k;
            double time = std::min(offset / 400.0, 0.015 + offset / 2500.0);
            if (k == 25 || k == 29)
                time += 0.0035;
            else if (k == 26)
                time += 0.001;
            else if (k == 27)
                time += -0.0006 + early;
            else
                time += k % 3 == 0 ? 0.0003 : k % 3 == 1 ? -0.0003 : 0.0;
            points.push_back({offset, time});
        }
        return points;
    };
    const std::vector<int> outliers = findBranchOutliers(branch(0.0), dt);
    EXPECT_EQ(outliers, std::vector<int>{});
    const std::vector<int> withEarly = findBranchOutliers(branch(-0.006), dt);
    EXPECT_EQ(withEarly, std::vector<int>{27});
}

TEST(BranchCheck, FarPicksBelowTheNearestStandingPickGoAGenuineBendStays)
{
    // A side of a 1 ms record: picks every 2 m out to 153 m on a 2600 m/s
    // refractor (whole milliseconds, scattered by a millisecond), then a far
    // end where the network withheld most traces: one pick at 171 m on the
    // curve, a millisecond late, and beyond it the far picks at 179, 181
    // and 189 m and the last at 191 m. Where the far picks lie 8 to 12 ms
    // early (on the noise before a weak break), the two picks at 147 and
    // 153 m, themselves a millisecond or two early, allowed them by the two
    // of three witnesses, and the pick at 171 m, late of the early picks
    // beyond it and of the line before it, witnessed nothing; it does now,
    // on the line of the picks before it, and they go. Where the far picks
    // bend onto an 8 km/s refractor from 171 m on, they come no earlier than
    // that pick allows and stay; so does a dense early run (six picks in a
    // row), which the early-run step judges on its stacked traces.
    const double dt = 0.001;
    const auto curve = [](double offset) { return std::min(offset / 600.0, 0.0203 + offset / 2600.0); };
    const auto branch = [&](const std::vector<std::pair<double, double>>& far) {
        std::vector<OffsetTime> points;
        for (int k = 0; k < 71; ++k) {
            const double offset = 1.0 + 2.0 * k;
            const double time = curve(offset) + (k % 3 == 0 ? 0.0006 : k % 3 == 1 ? -0.0008 : 0.0);
            points.push_back({offset, std::round(time / dt) * dt});
        }
        points.push_back({147.0, std::round((curve(147.0) - 0.001) / dt) * dt});
        points.push_back({153.0, std::round((curve(153.0) - 0.002) / dt) * dt});
        points.push_back({171.0, std::round((curve(171.0) + 0.001) / dt) * dt});
        for (const auto& [offset, time] : far)
            points.push_back({offset, std::round(time / dt) * dt});
        return points;
    };
    const auto bend = [&](double offset) { return curve(171.0) + (offset - 171.0) / 8000.0; };
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> far;
        std::vector<double> going; // offsets the check takes off
    } cases[] = {
        {"far picks 10-12 ms early",
         {{179.0, curve(179.0) - 0.011}, {181.0, curve(181.0) - 0.010}, {189.0, curve(189.0) - 0.012},
          {191.0, curve(191.0)}},
         {179.0, 181.0, 189.0}},
        {"far picks on a bend to 8 km/s",
         {{179.0, bend(179.0)}, {181.0, bend(181.0) + 0.001}, {189.0, bend(189.0)}, {191.0, bend(191.0)}},
         {}},
        {"a dense run 8 ms early",
         {{179.0, curve(179.0) - 0.008}, {181.0, curve(181.0) - 0.008}, {183.0, curve(183.0) - 0.008},
          {185.0, curve(185.0) - 0.008}, {187.0, curve(187.0) - 0.008}, {189.0, curve(189.0) - 0.008}},
         {}},
    };
    for (const auto& c : cases) {
        const std::vector<OffsetTime> points = branch(c.far);
        const std::vector<BranchCheckRule> rules = branchCheckRules(points, dt);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const bool goes = std::count(c.going.begin(), c.going.end(), points[i].offset) > 0;
            if (goes)
                EXPECT_EQ(rules[i], BranchCheckRule::EarlierThanBefore)
                    << c.name << ", " << points[i].offset << " m: " << branchCheckRuleName(rules[i]);
            else if (points[i].offset > 140.0 && points[i].offset < 190.0)
                EXPECT_EQ(rules[i], BranchCheckRule::Kept)
                    << c.name << ", " << points[i].offset << " m: " << branchCheckRuleName(rules[i]);
        }
    }
    // Without the nearest pick's bound the early far picks stay.
    BranchCheckOptions twoOfThree;
    twoOfThree.nearestWitnessBounds = false;
    const std::vector<OffsetTime> early = branch(cases[0].far);
    const std::vector<BranchCheckRule> before = branchCheckRules(early, dt, twoOfThree);
    for (std::size_t i = 0; i < early.size(); ++i)
        if (early[i].offset > 175.0 && early[i].offset < 190.0)
            EXPECT_EQ(before[i], BranchCheckRule::Kept) << early[i].offset << " m: " << branchCheckRuleName(before[i]);
}

TEST(BranchCheck, ARunOfGroundRollGoesGoodSlowBranchesStay)
{
    // A side of 40 picks every 2 m at 0.125 ms (the network's picks on
    // 0.5 ms samples). Where the network took the ground roll on six
    // neighbouring far traces, those picks agree with each other as a run
    // would; they are later than the direct wave and slower from the shot
    // than the ground roll travels, so they go, and no other pick does. A
    // good branch, however slow its top layer, loses nothing to it: also
    // behind noise picks just after the shot, which make the direct wave
    // look fast and every pick beyond them late.
    const double dt = 0.000125;
    struct Case {
        const char* name;
        double top, refractor, intercept; // m/s, m/s, s
        double roll;                      // ground roll's speed (m/s), 0 for none
        bool noiseAtTheShot;
        double delay;                     // source delay added to every pick (s)
    };
    const Case cases[] = {
        {"roll at 180 m/s, 500 m/s top", 500, 2000, 0.02, 180, false, 0.0},
        {"roll at 140 m/s, 250 m/s top", 250, 1200, 0.03, 140, false, 0.0},
        {"roll at 180 m/s behind noise at the shot", 500, 2000, 0.02, 180, true, 0.0},
        {"250 m/s top over 1200 m/s", 250, 1200, 0.03, 0, false, 0.0},
        {"250 m/s throughout", 250, 250, 0.0, 0, false, 0.0},
        {"250 m/s top, 3 ms source delay", 250, 1200, 0.03, 0, false, 0.003},
        {"500 m/s top behind noise at the shot", 500, 2000, 0.02, 0, true, 0.0},
        {"250 m/s top behind noise at the shot", 250, 1200, 0.03, 0, true, 0.0},
    };
    for (const Case& c : cases) {
        std::vector<OffsetTime> points;
        std::vector<int> roll;
        for (int k = 0; k < 40; ++k) {
            const double offset = 2.0 + 2.0 * k;
            double time = std::min(offset / c.top, c.intercept + offset / c.refractor) + c.delay +
                          (k % 3 == 0 ? 0.0005 : 0.0);
            if (c.noiseAtTheShot && k < 3)
                time = 0.0015 * (1.0 + 0.2 * k);
            if (c.roll > 0.0 && k >= 30 && k < 36) {
                time = offset / c.roll;
                roll.push_back(k);
            }
            points.push_back({offset, std::round(time / 0.0005) * 0.0005});
        }
        // Without the speed from the shot every run stays, the roll too; the
        // good branch loses nothing beyond the first pick next to the noise
        // picks, which the other rules judge against them.
        BranchCheckOptions keepRuns;
        keepRuns.groundRollFastest = 0.0;
        const std::vector<int> kept = findBranchOutliers(points, dt, keepRuns);
        const int firstJudged = c.noiseAtTheShot ? 4 : 0;
        EXPECT_TRUE(std::none_of(kept.begin(), kept.end(), [firstJudged](int k) { return k >= firstJudged; }))
            << c.name;
        // With it, the roll goes and nothing else does.
        std::vector<int> expected = kept;
        expected.insert(expected.end(), roll.begin(), roll.end());
        std::sort(expected.begin(), expected.end());
        std::vector<int> outliers = findBranchOutliers(points, dt);
        std::sort(outliers.begin(), outliers.end());
        EXPECT_EQ(outliers, expected) << c.name;
    }
}

TEST(BranchCheck, FourPicksAgreeOnlyWithinAFewMillisecondsHoweverWideTheSpread)
{
    // A side of twelve picks every 5 m, seven of them wrong: one 28 ms
    // early at 22.5 m and two on a precursor 15 ms early beyond it, and the
    // last four 45 to 70 ms late. The branch's spread is then the wrong
    // picks' (over 10 ms), and at two spreads any four picks would make a
    // run. A run agrees within a correct pick's margin and the agreement of
    // two picks (6 ms), so the pick 28 ms earlier than the picks before it
    // allow goes, at 0.25 and at 1 ms, and the picks nearer the shot stay.
    // With no bound but the spreads (runMost 0) it stays, as it did.
    const double times[] = {10.5, 27.5, 35.0, 46.0, 18.0, 36.0, 36.0, 52.5, 103.0, 105.5, 128.0, 142.0};
    std::vector<OffsetTime> points;
    for (std::size_t k = 0; k < std::size(times); ++k)
        points.push_back({2.5 + 5.0 * static_cast<double>(k), times[k] / 1000.0});
    for (const double dt : {0.00025, 0.001}) {
        BranchCheckBounds bounds;
        const std::vector<BranchCheckRule> rules = branchCheckRules(points, dt, {}, &bounds);
        EXPECT_GT(bounds.spread, 0.01) << dt;
        EXPECT_EQ(rules[4], BranchCheckRule::EarlierThanBefore) << dt << ": " << branchCheckRuleName(rules[4]);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(rules[k], BranchCheckRule::Kept) << dt << ", pick " << k << ": " << branchCheckRuleName(rules[k]);
        BranchCheckOptions spreadsAlone;
        spreadsAlone.runMost = 0.0;
        EXPECT_TRUE(findBranchOutliers(points, dt, spreadsAlone).empty()) << dt;
    }
}

TEST(BranchCheck, ThresholdsAreTheCallers)
{
    // A clean two-layer branch of 24 picks with one pick 6 ms late: the
    // default thresholds take it off; thresholds of more spreads than it lies
    // off keep it, and a run of four agreeing picks is never taken off
    // whatever the thresholds.
    const double dt = 0.00025;
    std::vector<OffsetTime> points;
    for (int k = 0; k < 24; ++k) {
        const double offset = 4.0 + 4.0 * k;
        points.push_back({offset, std::min(offset / 450.0, 0.035 + offset / 2000.0) + (k % 2 ? 0.0002 : -0.0002)});
    }
    points[10].time += 0.006;
    EXPECT_EQ(findBranchOutliers(points, dt), std::vector<int>{10});
    BranchCheckOptions wide;
    wide.outlierSpreads = wide.unmatchedSpreads = 20.0;
    EXPECT_TRUE(findBranchOutliers(points, dt, wide).empty());
    BranchCheckOptions strict;
    strict.outlierSpreads = strict.unmatchedSpreads = 0.01;
    const std::vector<int> all = findBranchOutliers(points, dt, strict);
    EXPECT_EQ(std::count(all.begin(), all.end(), 10), 1);
    EXPECT_LT(all.size(), 3u) << "the runs of the branch stay";
}

TEST(BranchCheck, ThreePicksAwayFromTheShotAreLeftAlone)
{
    // The two nearest traces of a side unpicked: three picks from the third
    // trace on, one of them wrong. Each can only be tested against the line
    // through the other two, which the wrong one bends as much as it is bent,
    // so none is taken off rather than good ones.
    const auto direct = [](double o) { return o / 500.0; };
    const struct {
        const char* name;
        double first, spacing;
        int wrong;
        double shift;
    } cases[] = {{"middle late", 20, 2, 1, 0.004}, {"middle late, near", 6, 2, 1, 0.004}, {"last late", 20, 2, 2, 0.007}};
    for (const auto& c : cases) {
        std::vector<OffsetTime> points;
        for (int i = 0; i < 3; ++i) {
            const double offset = c.first + i * c.spacing;
            points.push_back({offset, direct(offset) + (i == c.wrong ? c.shift : 0.0)});
        }
        EXPECT_TRUE(findBranchOutliers(points, 0.00025).empty()) << c.name;
    }
}

TEST(BranchCheck, GoodPicksAloneStayAndScatteredPicksAllGo)
{
    // Clean curves with their bends: nothing to remove.
    auto threeLayer = [](double o) { return std::min({o / 450.0, 0.008 + o / 1600.0, 0.02 + o / 3200.0}); };
    std::vector<double> xs, times;
    lineOfPicks(48, 0, 2, -1, threeLayer, xs, times);
    PickedShot clean(xs, -1, times);
    clean.doc.aiRejectRefractionOutliers(0);
    EXPECT_EQ(clean.picks(), times);

    // Late picks scattered over the record on two traces of every five: only
    // the picks that line up with the curve stay, and never two absurd ones.
    std::vector<double> mixed = times, expected = times;
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> late(0.1, 0.9);
    for (std::size_t i = 0; i < mixed.size(); ++i)
        if (i % 5 == 1 || i % 5 == 2) {
            mixed[i] = late(rng);
            expected[i] = -99.0;
        }
    PickedShot scattered(xs, -1, mixed);
    scattered.doc.aiRejectRefractionOutliers(0);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(scattered.picks()[i], expected[i]) << "receiver " << i << " picked " << mixed[i];
}

TEST(BranchCheck, RejectsAllAtOnceAndLogsEachBranch)
{
    std::vector<double> xs, times;
    lineOfPicks(25, 0, 2, 24, [](double o) { return o / 800.0; }, xs, times);
    times[2] += 0.015;
    times[3] += 0.016; // two neighbours wrong together
    times[20] -= 0.009;
    QTemporaryDir dir;
    Logger logger(dir.filePath("log.txt").toStdString());
    // A time that is not finite and a receiver at no position take no part.
    xs.push_back(std::numeric_limits<double>::quiet_NaN());
    times.push_back(0.02);
    times[10] = std::numeric_limits<double>::infinity();
    PickedShot s(xs, 24, times);
    s.doc.logger = &logger;
    s.doc.aiRejectRefractionOutliers(0);
    EXPECT_EQ(s.picks()[10], std::numeric_limits<double>::infinity());
    EXPECT_EQ(s.picks().back(), 0.02);
    int rejected = 0;
    for (double t : s.picks())
        rejected += t == -99.0;
    EXPECT_EQ(rejected, 3);
    EXPECT_EQ(s.picks()[2], -99.0);
    EXPECT_EQ(s.picks()[3], -99.0);
    EXPECT_EQ(s.picks()[20], -99.0);
    std::ifstream log(dir.filePath("log.txt").toStdString());
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("AI refraction reject on branch left: rejected 2 picks."), std::string::npos) << text;
    EXPECT_NE(text.find("AI refraction reject on branch right: rejected 1 picks."), std::string::npos) << text;
}

TEST(ArrivalCheck, LatePicksGoFirstArrivalsStay)
{
    auto twoLayer = [](double o) { return std::min(o / 500.0, 0.024 + o / 2000.0); };
    auto slowTop = [](double o) { return std::min(o / 150.0, 0.012 + o / 1200.0); }; // 150 m/s near the shot
    auto slowerZone = [](double o) { return o / 600.0 + (o > 60 ? (o - 60) / 1500.0 : 0.0); };
    auto groundRoll = [](double o) { return 0.006 + o / 190.0; };
    struct Case {
        const char* name;
        int count;
        double spacing, shotX;
        std::function<double(double)> curve;
        std::vector<std::pair<int, double>> wrong; // receiver, time it was picked at (s)
    };
    std::vector<std::pair<int, double>> roll;
    for (int r = 4; r < 24; ++r)
        roll.push_back({r, groundRoll(4.0 * r + 2.0)});
    const Case cases[] = {
        {"clean two-layer curve", 24, 4, -2, twoLayer, {}},
        {"slow top layer", 24, 1, -0.5, slowTop, {}},
        {"slower zone along the line", 30, 5, -2.5, slowerZone, {}},
        {"one late pick", 24, 4, -2, twoLayer, {{10, 0.012 + twoLayer(42)}}},
        {"ground roll beyond the fourth trace", 24, 4, -2, twoLayer, roll},
        {"a late pair at the far end", 24, 4, -2, twoLayer, {{22, 0.084}, {23, 0.094}}},
        {"later phases scattered over the record", 24, 4, -2, twoLayer,
         {{3, 0.31}, {7, 0.12}, {8, 0.9}, {12, 0.45}, {16, 0.066}, {19, 0.2}}},
        {"an early pick on noise far out", 24, 4, -2, twoLayer, {{20, 0.012}}},
        {"centre shot, late picks on both sides", 48, 2, 47, twoLayer, {{5, 0.19}, {40, 0.051}}},
    };
    for (const Case& c : cases) {
        std::vector<double> xs, times;
        lineOfPicks(c.count, 0, c.spacing, c.shotX, c.curve, xs, times);
        // A millisecond of scatter, as between a person's neighbouring picks.
        for (std::size_t i = 0; i < times.size(); ++i)
            if (times[i] > 0.0)
                times[i] += (i % 3 == 0 ? 0.0006 : i % 3 == 1 ? -0.0005 : 0.0);
        std::vector<double> expected = times;
        for (auto [receiver, time] : c.wrong) {
            times[static_cast<std::size_t>(receiver)] = time;
            expected[static_cast<std::size_t>(receiver)] = -99.0;
        }
        PickedShot s(xs, c.shotX, times);
        EXPECT_EQ(rejectImplausibleArrivals(s.doc, {0}), static_cast<int>(c.wrong.size())) << c.name;
        EXPECT_EQ(s.picks(), expected) << c.name;
        for (auto [receiver, time] : c.wrong)
            EXPECT_EQ(s.amplitudes()[static_cast<std::size_t>(receiver)], -99.0) << c.name;
    }
}

TEST(ArrivalCheck, LaterPhasesBeyondAFlatStretchGo)
{
    // One side of a shot of a real line decimated to 1 ms, as the energy-ratio
    // picker left it (ms, -2 for none): the first breaks run flat from 50 m
    // on (71-72 ms), and the picks beyond come 83 and 121 ms later. Picks that
    // fall a little along the flat stretch show no slope to measure the next
    // one by; the ground's slowness at the shot still bounds how much later
    // it can be.
    const std::vector<double> ms = {7, 21, 32, 42, 49, 50, 53, -2, 64, 68, 72, 72, 71, 154, -2, 192};
    std::vector<double> xs, times;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        xs.push_back(2.5 + 5.0 * static_cast<double>(i));
        times.push_back(ms[i] > 0.0 ? ms[i] / 1000.0 : ms[i]);
    }
    std::vector<double> expected = times;
    expected[13] = expected[15] = -99.0;
    PickedShot s(xs, 0.0, times);
    EXPECT_EQ(rejectImplausibleArrivals(s.doc, {0}), 2);
    EXPECT_EQ(s.picks(), expected);
}

TEST(ArrivalCheck, EarlyNoiseDoesNotBoundThePicksBeyondIt)
{
    // Two picks on noise far ahead of the arrivals, lining up with each other,
    // 60 m from the shot: the right picks beyond them are measured against
    // the picks before them.
    std::vector<double> xs, times;
    lineOfPicks(40, 0, 2, -1, [](double o) { return std::min(o / 500.0, 0.024 + o / 2000.0); }, xs, times);
    times[30] = 0.013;
    times[31] = 0.023;
    PickedShot s(xs, -1, times);
    rejectImplausibleArrivals(s.doc, {0});
    for (std::size_t r = 32; r < times.size(); ++r)
        EXPECT_EQ(s.picks()[r], times[r]) << "receiver " << r;
}

TEST(ArrivalCheck, ShotsOfASpreadShareTheGroundSlowness)
{
    // Three end shots on one spread; the third one's nearest pick came early
    // (noise before the first break), which alone would make its good picks
    // look slower than its ground. The first has a pick on a later phase.
    auto twoLayer = [](double o) { return std::min(o / 400.0, 0.02 + o / 2000.0); };
    TomoDocument doc;
    std::vector<Point2D> spread;
    for (int i = 0; i < 24; ++i)
        spread.push_back({4.0 * i, 0.0});
    doc.goephonesStringSet.push_back(spread);
    for (double shotX : {-2.0, -6.0, 94.0}) {
        TravelTime tt;
        tt.indexStesa = 0;
        tt.traceSetID = -1;
        tt.shotPos2d = {shotX, 0.0};
        for (const Point2D& p : spread)
            tt.ttMisurati.push_back(twoLayer(std::fabs(p.x - shotX)));
        tt.ttCalcolati.assign(spread.size(), -1.0);
        doc.ttArray.push_back(tt);
    }
    doc.initAttenuationArray();
    doc.ttArray[2].ttMisurati[23] = 0.0005; // 2 m from the shot
    doc.ttArray[0].ttMisurati[12] = 0.3;    // a later phase
    const std::vector<std::vector<double>> before = {doc.ttArray[0].ttMisurati, doc.ttArray[1].ttMisurati,
                                                     doc.ttArray[2].ttMisurati};
    auto firstArrivalsStay = [&](const char* when) {
        for (std::size_t shot = 0; shot < 3; ++shot)
            for (std::size_t r = 0; r < spread.size(); ++r)
                if ((shot != 2 || r != 23) && (shot != 0 || r != 12))
                    EXPECT_EQ(doc.ttArray[shot].ttMisurati[r], before[shot][r])
                        << when << ": shot " << shot << " receiver " << r;
    };
    // The third shot checked alone still takes the slowness from the others;
    // their picks are not checked.
    rejectImplausibleArrivals(doc, {2});
    firstArrivalsStay("third shot alone");
    EXPECT_EQ(doc.ttArray[0].ttMisurati[12], 0.3);
    // Bad shot indices are passed over.
    rejectImplausibleArrivals(doc, {-1, 0, 1, 2, 3});
    firstArrivalsStay("all shots");
    EXPECT_EQ(doc.ttArray[0].ttMisurati[12], -99.0);
}

TEST(BranchCheck, AnEarlyPickWhoseTraceLeavesTheNoiseAtItStays)
{
    // A fast branch (8 km/s beyond a 20 ms intercept) of 17 picks every 4 m
    // at 0.25 ms, scattered by a quarter millisecond, whose picks at 56-64 m
    // came 1.5 ms late. The good last pick at 68 m then lies earlier than
    // those three allow and goes, unless its trace leaves the noise right
    // after it: then it stands at its first break and stays. Only the rule
    // against picks earlier than the picks before them spares it: the same
    // pick 8 ms early lies off its neighbours' lines and goes however its
    // trace looks.
    const double dt = 0.00025;
    const std::size_t pick = 16;
    const auto branch = [&](double shift) {
        std::vector<OffsetTime> points;
        for (std::size_t k = 0; k <= pick; ++k) {
            const double offset = 4.0 + 4.0 * static_cast<double>(k);
            double time = 0.020 + offset / 8000.0 + (k % 2 ? 0.00025 : -0.00025);
            if (k >= 13 && k <= 15)
                time += 0.0015;
            if (k == pick)
                time += shift;
            points.push_back({offset, std::round(time / dt) * dt});
        }
        return points;
    };
    std::vector<char> leaves(pick + 1, 0);
    leaves[pick] = 1;
    const struct {
        const char* name;
        double shift;
        bool leavesNoise;
        BranchCheckRule rule;
    } cases[] = {
        {"on its curve, trace still on noise", 0.0, false, BranchCheckRule::EarlierThanBefore},
        {"on its curve, trace leaving the noise", 0.0, true, BranchCheckRule::Kept},
        {"8 ms early, trace leaving the noise", -0.008, true, BranchCheckRule::OffItsLines},
    };
    for (const auto& c : cases) {
        const std::vector<OffsetTime> points = branch(c.shift);
        const std::vector<BranchCheckRule> rules =
            branchCheckRules(points, dt, {}, nullptr, c.leavesNoise ? leaves : std::vector<char>{});
        ASSERT_EQ(rules.size(), points.size()) << c.name;
        for (std::size_t i = 0; i < rules.size(); ++i)
            EXPECT_EQ(rules[i], i == pick ? c.rule : BranchCheckRule::Kept)
                << c.name << ", pick " << i << ": " << branchCheckRuleName(rules[i]);
        EXPECT_EQ(findBranchOutliers(points, dt, {}, c.leavesNoise ? leaves : std::vector<char>{}).size(),
                  c.rule == BranchCheckRule::Kept ? 0u : 1u)
            << c.name;
    }
}

TEST(BranchCheck, ATraceLeavesTheNoiseWithinTheSpanAfterAPickNearItsBreak)
{
    // Coloured noise (each sample keeps 0.6 of the one before) of RMS 1 at
    // 0.25 ms, with a first break at 200 ms: a 60 Hz swing rising from 0 to
    // six times the noise over its first quarter period. Within 5 ms after
    // a pick at the break or 1 ms before it the trace leaves its noise;
    // from 8 ms before it, or anywhere on the noise alone, it does not; where
    // the noise before a pick does not fit in the record nothing is judged.
    const double dt = 0.00025;
    const std::vector<double> record = colouredNoiseWithBreak(7, 60.0, 6.0, 6.0),
                              noise = colouredNoiseWithBreak(7, 60.0, 0.0, 0.0);
    const long long onset = 800;
    const TraceCase cases[] = {
        {"at the break", record, onset, true},
        {"1 ms before it", record, onset - 4, true},
        {"8 ms before it", record, onset - 32, false},
        {"20 ms before it", record, onset - 80, false},
        {"too near the record's start", record, 100, false},
        {"past the record's end", record, 1598, false},
        // What sampleIndexAtTime gives a time no trace holds.
        {"no sample at all", record, std::numeric_limits<long long>::max(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(traceLeavesNoiseAfter(c.samples, dt, c.at, 0.005, 48.0), c.holds) << c.name;
    for (long long at = 200; at < 1500; at += 50)
        EXPECT_FALSE(traceLeavesNoiseAfter(noise, dt, at, 0.005, 48.0)) << "noise alone at sample " << at;
    EXPECT_FALSE(traceLeavesNoiseAfter(record, dt, onset, 0.0, 48.0)) << "no span";
}

TEST(BranchCheck, APickStandsAtABreakOnlyWhereTheTraceIsStillInItsNoiseBeforeIt)
{
    // The same coloured noise with a first break at 200 ms: a first
    // half-cycle `weak` times the noise, then the swing six times it. A pick
    // at the break, or 1 ms before it, leaves the noise after it and is in it
    // before: it stands at the break. A pick a period late, on a later swing,
    // leaves the noise after it as well, but the break lies in the 5 ms
    // before it, also after a weak first half-cycle; so does the rising flank
    // of a 60 Hz break before a pick 6 ms late, steady over those 5 ms. Asked
    // after the pick only, all of them would pass.
    const double dt = 0.00025;
    const long long onset = 800;
    BranchCheckOptions afterOnly;
    afterOnly.inNoiseBefore = false;
    const struct {
        const char* name;
        double hertz, weak;
        long long at;
        bool breaks;
    } cases[] = {
        {"at a break", 150.0, 6.0, onset, true},
        {"1 ms before a break", 150.0, 6.0, onset - 4, true},
        {"at a weak first half-cycle", 150.0, 2.0, onset, true},
        {"a period after a break", 150.0, 6.0, onset + 27, false},
        {"a period after a weak first half-cycle", 150.0, 2.0, onset + 27, false},
        {"6 ms after a 60 Hz break", 60.0, 6.0, onset + 24, false},
    };
    for (const auto& c : cases) {
        const std::vector<double> samples = colouredNoiseWithBreak(11, c.hertz, c.weak, 6.0);
        EXPECT_TRUE(traceLeavesNoiseAfter(samples, dt, c.at, 0.005, 48.0)) << c.name;
        EXPECT_EQ(traceInNoiseBefore(samples, dt, c.at, 48.0), c.breaks) << c.name;
        EXPECT_EQ(traceBreaksAt(samples, dt, c.at, {}, 48.0), c.breaks) << c.name;
        EXPECT_TRUE(traceBreaksAt(samples, dt, c.at, afterOnly, 48.0)) << c.name << ", after the pick only";
    }
    const std::vector<double> samples = colouredNoiseWithBreak(11, 150.0, 6.0, 6.0);
    for (long long at = 200; at <= onset; at += 50)
        EXPECT_TRUE(traceInNoiseBefore(samples, dt, at, 48.0)) << "on the noise at sample " << at;
    EXPECT_FALSE(traceInNoiseBefore(samples, dt, 100, 48.0)) << "noise not fitting before the pick";
    EXPECT_FALSE(traceInNoiseBefore(samples, dt, 1700, 48.0)) << "past the record's end";
}

TEST(BranchCheck, AShotsPickAtItsBreakAfterLatePicksStaysAPickOnTheNoiseGoes)
{
    // A shot at 0 m and 17 receivers every 4 m at 0.25 ms, its first breaks
    // twenty times the noise, the far ones along an 8 km/s refractor. The picks
    // lie on the breaks, scattered by a quarter millisecond, but those at
    // 56-64 m came 1.5 ms late. The last pick, at 68 m, on its break, is
    // earlier than those three allow: its trace leaves the noise right after
    // it, so it stays (it went before, and goes with the span set to 0). The
    // same pick 6 ms early, on the noise before its break, still goes. After
    // three picks 7.5 ms late, the last one 5.5 ms late, on a later part of
    // its wavelet, is earlier than they allow too and its trace leaves the
    // noise after it, but the break lies just before it: it goes, and would
    // stay were only the stretch after it asked.
    const FieldShotSpec strong = fastBranchShot(20.0);
    const std::size_t last = 16;
    const struct {
        const char* name;
        double shift;
        double within;
        double lateBefore;
        bool inNoiseBefore;
        bool stays;
    } cases[] = {
        {"on its break", 0.0, 0.005, 0.0015, true, true},
        {"on its break, no span", 0.0, 0.0, 0.0015, true, false},
        {"6 ms early", -0.006, 0.005, 0.0015, true, false},
        {"5.5 ms late", 0.0055, 0.005, 0.0075, true, false},
        {"5.5 ms late, asked after it only", 0.0055, 0.005, 0.0075, false, true},
    };
    for (const auto& c : cases) {
        TomoDocument doc;
        const std::vector<double> truth = pickNearTheirBreaks(doc, strong, c.lateBefore, c.shift);
        ASSERT_EQ(truth.size(), last + 1) << c.name;
        BranchCheckOptions options;
        options.leavesNoiseWithin = c.within;
        options.inNoiseBefore = c.inNoiseBefore;
        options.movesToBreakWithin = 0.0; // the spare alone: no pick moves to its break
        rejectOffBranchPicks(doc, 0, options);
        const std::vector<double>& picks = doc.ttArray[0].ttMisurati;
        for (std::size_t k = 0; k < last; ++k)
            EXPECT_GT(picks[k], 0.0) << c.name << ", channel " << k;
        EXPECT_EQ(picks[last] > 0.0, c.stays) << c.name << ": " << picks[last];
    }
}


TEST(BranchCheck, TheTraceBreaksWithinTheSpanAfterAPickBeforeAWeakFirstHalfCycle)
{
    // Coloured noise of RMS 1 at 0.25 ms with a first break at 200 ms: a
    // 50 Hz first half-cycle four times the noise, then a swing ten times
    // louder. From a pick 1 or 3 ms before the break the trace breaks within
    // 5 ms after it, within 2 ms of the break; from a pick 12 ms before it,
    // on the noise alone, or where the noise before does not fit, it does not.
    const double dt = 0.00025;
    const long long onset = 800;
    const std::vector<double> record = colouredNoiseWithBreak(5, 50.0, 4.0, 40.0),
                              noise = colouredNoiseWithBreak(5, 50.0, 0.0, 0.0);
    const TraceCase cases[] = {
        {"1 ms before the break", record, onset - 4, true},
        {"3 ms before the break", record, onset - 12, true},
        {"12 ms before the break", record, onset - 48, false},
        {"noise alone", noise, onset - 12, false},
        {"too near the record's start", record, 100, false},
        {"no sample at all", record, std::numeric_limits<long long>::max(), false},
    };
    for (const auto& c : cases) {
        const long long at = traceBreakAfter(c.samples, dt, c.at, 0.005, 48.0);
        EXPECT_EQ(at >= 0, c.holds) << c.name << ": " << at;
        if (c.holds) {
            EXPECT_GE(at, c.at) << c.name;
            EXPECT_LE(at, c.at + 20) << c.name;
            EXPECT_LE(std::llabs(at - onset), 8) << c.name << ": " << at;
        }
    }
    for (long long at = 300; at < 1500; at += 50)
        EXPECT_LT(traceBreakAfter(noise, dt, at, 0.005, 48.0), 0) << "noise alone at sample " << at;
    EXPECT_LT(traceBreakAfter(record, dt, onset - 12, 0.0, 48.0), 0) << "no span";
}

TEST(BranchCheck, AnEarlyPickBeforeAWeakBreakMovesToItAPickFarOnTheNoiseGoes)
{
    // A shot at 0 m and 17 receivers every 4 m at 0.25 ms whose first breaks
    // are a weak half-cycle, a twentieth of the swing after it and four times
    // the noise, the far ones along an 8 km/s refractor. The picks lie on
    // the breaks, scattered by a quarter millisecond, but those at 56-64 m
    // came 1 ms late; the last, at 68 m, came 2 ms early, on the noise
    // just before its weak break. It is earlier than the three before it
    // allow and its trace does not stand out of the noise within 5 ms of it,
    // so it went; now it moves to where its trace breaks, within 2 ms of the
    // break, and stays (with no span to move in it goes as before). The same
    // pick 12 ms early lies off its neighbours' lines and goes.
    FieldShotSpec weak = fastBranchShot(4.0);
    weak.weakLead = 1.0;
    weak.weakShare = 0.05;
    weak.weakHalfCycle = true;
    const std::size_t last = 16;
    const struct {
        const char* name;
        double shift;
        double within;
        bool stays;
    } cases[] = {
        {"2 ms early", -0.002, 0.005, true},
        {"2 ms early, no span to move in", -0.002, 0.0, false},
        {"12 ms early", -0.012, 0.005, false},
    };
    for (const auto& c : cases) {
        TomoDocument doc;
        const std::vector<double> truth = pickNearTheirBreaks(doc, weak, 0.001, c.shift);
        ASSERT_EQ(truth.size(), last + 1) << c.name;
        const std::vector<double> before = doc.ttArray[0].ttMisurati;
        BranchCheckOptions options;
        options.movesToBreakWithin = c.within;
        rejectOffBranchPicks(doc, 0, options);
        const std::vector<double>& picks = doc.ttArray[0].ttMisurati;
        for (std::size_t k = 0; k < last; ++k)
            EXPECT_EQ(picks[k], before[k]) << c.name << ", channel " << k;
        EXPECT_EQ(picks[last] > 0.0, c.stays) << c.name << ": " << picks[last];
        if (c.stays) {
            EXPECT_GT(picks[last], before[last]) << c.name;
            EXPECT_NEAR(picks[last], truth[last], 0.002) << c.name;
        }
    }
}
