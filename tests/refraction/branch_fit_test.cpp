// Traveltime branches of a shot and their piecewise-linear fit.
#include "grm_survey.h"
#include "refraction_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

using Fit = refractionUtils::MultiFitResult;

// Each sample's index is its place in the input, and times needs at least as many entries as
// offsets. Nothing is sorted here, so the callers list their offsets in increasing order, with
// equal ones allowed.
std::vector<ArrivalSample> samplesOf(const std::vector<double>& offsets, const std::vector<double>& times)
{
    std::vector<ArrivalSample> s;
    for (size_t i = 0; i < offsets.size(); ++i)
        s.push_back({offsets[i], times[i], i});
    return s;
}

// Every admissible breakpoint list, in increasing lexicographic order,
// costed by refitting each segment: the plain search the dynamic programme
// must agree with.
Fit bruteForce(const std::vector<ArrivalSample>& samples, int m, int k)
{
    Fit best;
    const size_t n = samples.size();
    // A count of zero or less is caught first, because the cast to size_t would turn a negative k
    // into a huge number.
    if (k <= 0 || n < size_t(m) * size_t(k))
        return best;
    double bestCost = std::numeric_limits<double>::max();
    std::vector<size_t> bounds{0};
    // visit(j) is entered with j entries in bounds, the starts of the first j segments, and leaves
    // bounds as it found it. The lambda calls itself through the reference it captures, which is
    // why it is a std::function and not auto.
    std::function<void(int)> visit = [&](int j) {
        if (j == k) {
            bounds.push_back(n);
            Fit f;
            double weighted = 0.0;
            for (size_t s = 0; s + 1 < bounds.size(); ++s) {
                const LineSegmentFit seg =
                    refractionUtils::fitLineSegment(samples.data() + bounds[s], samples.data() + bounds[s + 1]);
                f.segments.push_back(seg);
                f.ranges.emplace_back(bounds[s], bounds[s + 1]);
                // The squared rms times the sample count gives back the segment's sum of squared
                // residuals, so segments of different length add up correctly before the division
                // by n.
                weighted += seg.rms * seg.rms * double(bounds[s + 1] - bounds[s]);
            }
            f.rms = std::sqrt(weighted / double(n));
            // The strict comparison keeps the first of several equally good lists, the one with
            // the earliest breakpoints. A cost that is NaN fails it too and is never taken.
            if (f.rms < bestCost) {
                bestCost = f.rms;
                best = f;
            }
            bounds.pop_back();
            return;
        }
        // The next segment starts at least m samples after the last start and leaves m samples for
        // each of the k - j segments still to come. With n = 5, m = 2 and k = 2, b takes the
        // values 2 and 3.
        for (size_t b = bounds.back() + size_t(m); b + size_t(k - j) * size_t(m) <= n; ++b) {
            bounds.push_back(b);
            visit(j + 1);
            bounds.pop_back();
        }
    };
    visit(1);
    // Splits were possible by size, but none gave a usable cost. The largest double tells this
    // apart from the early return above, which leaves the rms at its default.
    if (best.segments.empty())
        best.rms = std::numeric_limits<double>::max();
    return best;
}

} // namespace

TEST(BranchExtraction, SplitsAtTheShotAndSortsByOffset)
{
    TomoDocument doc;
    doc.goephonesStringSet = {{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {20, 0}}};
    TravelTime tt;
    tt.indexStesa = 0;
    tt.shotPos2d = {20.0, 0.0};
    // Receiver 2 sits at the shot; receiver 3 has no pick; receiver 5 repeats x = 20.
    tt.ttMisurati = {0.04, 0.02, pickstate::NeverPicked, pickstate::NoPick, 0.03, 0.001};
    doc.ttArray = {tt};
    const ShotBranches b = refractionUtils::extractShotBranches(doc, 0);
    EXPECT_EQ(b.shot, 0);
    // Receiver 5 has a valid pick of 0.001 but lies at offset 0, so it belongs to neither branch.
    ASSERT_EQ(b.forward.size(), 1u);
    EXPECT_EQ(b.forward[0].index, 4u);
    EXPECT_EQ(b.forward[0].offset, 20.0);
    // Offsets are distances, positive on this side as well: receiver 1 at 10 m comes before
    // receiver 0 at 20 m, the reverse of their order on the spread.
    ASSERT_EQ(b.backward.size(), 2u);
    EXPECT_EQ(b.backward[0].index, 1u);
    EXPECT_EQ(b.backward[1].index, 0u);
    EXPECT_EQ(b.backward[1].offset, 20.0);

    // Equal offsets keep their pick order.
    doc.goephonesStringSet = {{{30, 0}, {30, 0}, {30, 0}, {25, 0}}};
    // The offsets are 10, 10, 10 and 5. The three equal ones have times out of order, so a sort
    // that used time to break ties would give 1, 2, 0 and not 0, 1, 2.
    doc.ttArray[0].ttMisurati = {0.03, 0.01, 0.02, 0.005};
    const ShotBranches e = refractionUtils::extractShotBranches(doc, 0);
    ASSERT_EQ(e.forward.size(), 4u);
    EXPECT_EQ(e.forward[0].index, 3u);
    EXPECT_EQ(e.forward[1].index, 0u);
    EXPECT_EQ(e.forward[2].index, 1u);
    EXPECT_EQ(e.forward[3].index, 2u);

    // No picks, all missing, a shot or spread the document lacks: empty branches.
    doc.ttArray[0].ttMisurati = {-2, -2, -2, -2};
    EXPECT_TRUE(refractionUtils::extractShotBranches(doc, 0).forward.empty());
    // The document holds a single shot, so index 1 is just past the end.
    EXPECT_TRUE(refractionUtils::extractShotBranches(doc, 1).forward.empty());
    // Slots never picked (0) off the shot are no arrivals either.
    doc.goephonesStringSet = {{{0, 0}, {10, 0}, {30, 0}, {40, 0}}};
    doc.ttArray[0].ttMisurati = {0.02, pickstate::NeverPicked, pickstate::NeverPicked, 0.03};
    const ShotBranches n = refractionUtils::extractShotBranches(doc, 0);
    ASSERT_EQ(n.backward.size(), 1u);
    EXPECT_EQ(n.backward[0].index, 0u);
    ASSERT_EQ(n.forward.size(), 1u);
    EXPECT_EQ(n.forward[0].index, 3u);
    // All picks are valid again, so only the spread index 3, which the document lacks, can empty
    // the branches.
    doc.ttArray[0].ttMisurati = {0.01, 0.01, 0.01, 0.01};
    doc.ttArray[0].indexStesa = 3;
    EXPECT_TRUE(refractionUtils::extractShotBranches(doc, 0).forward.empty());
}

TEST(BranchFit, LineSegment)
{
    const auto s = samplesOf({10, 20, 30}, {0.010, 0.015, 0.020});
    const LineSegmentFit f = refractionUtils::fitLineSegment(s);
    EXPECT_NEAR(f.slope, 0.0005, 1e-15);
    // The velocity is the inverse of the slope: 1 / 0.0005 s/m = 2000 m/s.
    EXPECT_NEAR(f.velocity, 2000.0, 1e-9);
    EXPECT_NEAR(f.rms, 0.0, 1e-15);
    // Equal times give slope 0 and an infinite velocity; falling times give a negative one.
    // Neither is clamped or turned into NaN.
    EXPECT_TRUE(std::isinf(refractionUtils::fitLineSegment(samplesOf({1, 2}, {0.01, 0.01})).velocity));
    EXPECT_LT(refractionUtils::fitLineSegment(samplesOf({1, 2}, {0.02, 0.01})).velocity, 0.0);
    const LineSegmentFit rough = refractionUtils::fitLineSegment(samplesOf({0, 1, 2, 3}, {0, 1, 1, 0}));
    // The best line is flat at 0.5 and each residual is 0.5 in size. The mean is taken over all
    // four samples; dividing by n - 2 would give about 0.707.
    EXPECT_NEAR(rough.rms, 0.5, 1e-12);
    EXPECT_TRUE(std::isnan(refractionUtils::fitLineSegment(samplesOf({5, 5}, {0.01, 0.02})).slope));
}

TEST(BranchFit, SizesAndCountsThatGiveNoFit)
{
    const auto five = samplesOf({1, 2, 3, 4, 5}, {1, 2, 3, 10, 12});
    struct Case {
        int minPoints, segments;
        size_t expectedSegments;
    };
    // Five samples suffice for two segments of two (4) and one of five (5), but not for two of
    // three (6). Counts of 0 and -1 ask for no segment at all.
    for (const Case& c : {Case{2, 2, 2}, Case{3, 2, 0}, Case{2, 0, 0}, Case{2, -1, 0}, Case{5, 1, 1}}) {
        const Fit f = refractionUtils::multiSegmentFit(five, c.minPoints, c.segments);
        EXPECT_EQ(f.segments.size(), c.expectedSegments) << c.minPoints << "/" << c.segments;
        if (c.expectedSegments == 0) {
            EXPECT_EQ(f.rms, 0.0);
        }
    }
    // Segments of one sample have no line.
    EXPECT_TRUE(refractionUtils::multiSegmentFit(five, 1, 5).segments.empty());
    // Five samples, two segments of at least two: the breakpoint is 2 or 3; the branch bends after sample 2.
    const Fit f = refractionUtils::multiSegmentFit(five, 2, 2);
    // Ranges are half-open, so breakpoint 3 is the first sample of the second segment. Breakpoint
    // 2 would put the times 3, 10 and 12 on one line, which they do not fit.
    EXPECT_EQ(f.ranges, (std::vector<std::pair<size_t, size_t>>{{0, 3}, {3, 5}}));
    EXPECT_NEAR(f.rms, 0.0, 1e-12);
}

TEST(BranchFit, EqualCostsKeepTheEarliestBreakpoints)
{
    // Collinear samples: every split fits exactly.
    std::vector<double> off, t;
    for (int i = 0; i < 12; ++i) {
        off.push_back(2.0 * i + 1);
        t.push_back(off.back() / 1000);
    }
    const Fit f = refractionUtils::multiSegmentFit(samplesOf(off, t), 3, 3);
    // Breakpoints 3 and 6 are the earliest that three samples per segment allow; the last segment
    // takes the six that remain.
    EXPECT_EQ(f.ranges, (std::vector<std::pair<size_t, size_t>>{{0, 3}, {3, 6}, {6, 12}}));
}

TEST(BranchFit, SplitsWithoutAnyLineAreNeverChosen)
{
    // Offsets in pairs: a segment of two equal offsets has no line.
    const auto pairs = samplesOf({1, 1, 2, 2}, {0.001, 0.002, 0.003, 0.004});
    const Fit none = refractionUtils::multiSegmentFit(pairs, 2, 2);
    EXPECT_TRUE(none.segments.empty());
    // The sizes were acceptable but no split had a line, hence the largest double here and not the
    // 0.0 of a refused size.
    EXPECT_EQ(none.rms, std::numeric_limits<double>::max());
    const auto mixed = samplesOf({1, 1, 2, 3, 4}, {0.001, 0.002, 0.003, 0.004, 0.005});
    const Fit some = refractionUtils::multiSegmentFit(mixed, 2, 2);
    // Breakpoint 2 would leave the offsets 1 and 1 alone in the first segment, so 3 is the only
    // choice left, although its first segment does not fit exactly.
    EXPECT_EQ(some.ranges, (std::vector<std::pair<size_t, size_t>>{{0, 3}, {3, 5}}));
}

TEST(BranchFit, DynamicProgrammeMatchesTheExhaustiveSearch)
{
    std::mt19937 random(27);
    std::uniform_real_distribution<double> noise(-0.002, 0.002);
    std::uniform_real_distribution<double> slowness(1.0 / 4000, 1.0 / 300);
    int compared = 0;
    for (int trial = 0; trial < 60; ++trial) {
        // The cycles 13, 4 and 3 have no common factor, so no combination of n, k and m comes
        // twice in 60 trials.
        const int n = 6 + trial % 13;
        const int k = 1 + trial % 4;
        const int m = 1 + trial % 3;
        std::vector<double> off, t;
        double time = 0.0;
        const double s1 = slowness(random);
        const double s2 = slowness(random);
        for (int i = 0; i < n; ++i) {
            // Even trials have uneven spacing (1.5, 3.3, 5.1, 6.0, ...) that still increases
            // strictly.
            off.push_back(1.5 * (i + 1) + (trial % 2 ? 0.0 : 0.3 * (i % 3)));
            time += 1.5 * (i < n / 2 ? s1 : s2);
            // The noise goes into the stored sample only, not into the running time, so it does
            // not build up along the branch.
            t.push_back(time + noise(random));
        }
        const auto samples = samplesOf(off, t);
        const Fit fast = refractionUtils::multiSegmentFit(samples, m, k);
        const Fit slow = bruteForce(samples, m, k);
        // The ranges can be compared exactly because the noise makes ties between different splits
        // practically impossible.
        ASSERT_EQ(fast.ranges, slow.ranges) << "trial " << trial;
        ASSERT_EQ(fast.segments.size(), slow.segments.size());
        EXPECT_NEAR(fast.rms, slow.rms, 1e-12 + 1e-9 * slow.rms) << "trial " << trial;
        for (size_t s = 0; s < fast.segments.size(); ++s)
            EXPECT_NEAR(fast.segments[s].slope, slow.segments[s].slope, 1e-12);
        compared += slow.segments.empty() ? 0 : 1;
    }
    // Two empty results also agree, so this makes sure that enough trials really compared a fit.
    EXPECT_GT(compared, 40);
}

TEST(BranchFit, BreakpointAtTheCrossover)
{
    // Shot 2 m off the left end of 48 geophones every 2 m over 500 / 2000 m/s, refractor at 5 m.
    const auto model = grmsurvey::twoLayerFlat(500.0, 2000.0, 5.0);
    TomoDocument doc;
    grmsurvey::fillDocument(doc, 48, 2.0, {-2.0}, model);
    const ShotBranches b = refractionUtils::extractShotBranches(doc, 0);
    ASSERT_EQ(b.forward.size(), 48u);
    size_t crossover = 0;
    // Offsets count from the shot at -2, so offset - 2 is the receiver's x. The loop counts the
    // leading direct arrivals; the crossover distance is 2 * 5 * sqrt(2500 / 1500), about 12.9 m.
    while (model(-2.0, b.forward[crossover].offset - 2.0).layer == 1)
        ++crossover;
    // With more than two direct arrivals, the breakpoint is not simply forced by the minimum
    // segment size.
    ASSERT_GT(crossover, 2u);
    const Fit f = refractionUtils::multiSegmentFit(b.forward, 2, 2);
    ASSERT_EQ(f.segments.size(), 2u);
    EXPECT_EQ(f.ranges[0].second, crossover);
    EXPECT_NEAR(f.segments[0].velocity, 500.0, 5.0);
    EXPECT_NEAR(f.segments[1].velocity, 2000.0, 20.0);

    const ShotBranchFit both = refractionUtils::fitShotBranches(b, 2, 2);
    EXPECT_EQ(both.forward.ranges, f.ranges);
    EXPECT_TRUE(both.backward.segments.empty());
    // The shot lies left of the whole spread, so there are no backward samples to take weight from
    // the forward rms.
    EXPECT_NEAR(both.combinedRms, f.rms, 1e-15);
}

TEST(BranchFit, CombinedRmsWeighsBothBranchesBySamples)
{
    ShotBranches b;
    std::mt19937 random(5);
    std::normal_distribution<double> noise(0.0, 0.002);
    for (int i = 0; i < 10; ++i)
        b.forward.push_back({double(i + 1), 0.001 * (i + 1) + noise(random), size_t(i)});
    for (int i = 0; i < 4; ++i)
        b.backward.push_back({double(i + 1), 0.002 * (i + 1), size_t(10 + i)});
    const ShotBranchFit f = refractionUtils::fitShotBranches(b, 5, 1);
    ASSERT_EQ(f.forward.segments.size(), 1u);
    EXPECT_TRUE(f.backward.segments.empty());
    // The four backward samples are too few for a fit of five, yet they count in the total with an
    // rms of 0. The weights apply to the rms itself, not to its square, which would give sqrt(10 /
    // 14).
    EXPECT_NEAR(f.combinedRms, 10.0 / 14.0 * f.forward.rms, 1e-15);
    // Without this, a forward rms of 0 would satisfy the weighting check whatever the weights
    // were.
    EXPECT_GT(f.forward.rms, 0.0);
}
