// Layer assignment from segment velocities and the segmentation run over a survey.
#include "grm_survey.h"
#include "layer_assignment.h"
#include "pick_states.h"
#include "segmentation_run.h"
#include "units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Layers = std::vector<std::int32_t>;
// The gap between 600 and 1000 m/s is what the fallback and out-of-range cases below rely on.
const std::vector<VelocityRange> twoRanges{{250.0, 600.0}, {1000.0, 3000.0}};

// One shot at x = 0 over receivers 10, 20, ..., 10 * n with rising times
// (or the given ones), and the record built from it.
struct OneShot {
    TomoDocument doc;
    refractionDataStructure record{&doc};
    LayerAssigner assigner{&doc, &record};
    std::vector<std::string> lines;

    // The default times only need to rise, so that no early arrival far from the shot triggers the
    // anomaly check. The layers come from the velocities handed to fit(), not from these times.
    explicit OneShot(int n, std::vector<double> times = {}, double shotX = 0.0)
    {
        doc.goephonesStringSet.assign(1, {});
        for (int i = 1; i <= n; ++i)
            doc.goephonesStringSet[0].push_back({10.0 * i, 0.0});
        if (times.empty())
            for (int i = 1; i <= n; ++i)
                times.push_back(0.001 * i);
        TravelTime tt;
        tt.indexStesa = 0;
        tt.shotPos2d = {shotX, 0.0};
        tt.ttMisurati = times;
        doc.ttArray = {tt};
        record.rebuildFromDocument();
        assigner.onLog = [this](const std::string& l) { lines.push_back(l); };
    }
    // A forward fit of segments with these velocities over these sample ranges.
    ShotBranchFit fit(const std::vector<double>& velocities, const std::vector<std::pair<size_t, size_t>>& ranges) const
    {
        // Only the forward branch is filled. With the shot at x = 0 every receiver lies to its
        // right, so sample k of that branch is trace k. The ranges are half-open: {0, 2} covers
        // samples 0 and 1.
        ShotBranchFit f;
        for (double v : velocities) {
            LineSegmentFit s;
            s.velocity = v;
            s.slope = 1.0 / v;
            f.forward.segments.push_back(s);
        }
        f.forward.ranges = ranges;
        return f;
    }
    const Layers& layers() const { return record.ttLayer[0].layer; }
    // Counts the lines that contain the fragment; a line holding it twice still counts once.
    int count(const std::string& fragment) const
    {
        int n = 0;
        for (const std::string& l : lines)
            n += l.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
};

} // namespace

TEST(LayerAssignment, SegmentVelocityAgainstTheRanges)
{
    struct Case {
        double velocity;
        int layer;            // of every pick
        const char* reported; // the report line's ending
    };
    // A velocity just outside a range still gets its layer, marked as a fallback: 650 is 50 above
    // the first range and 3400 is 400 above the second. 800 lies 200 from both ranges and stays at
    // layer 0.
    const Case cases[] = {
        {2000.0, 2, "Layer 2: velocity = 2000.0 m/s (range: 1000.0-3000.0 m/s)"},
        {650.0, 1, "Layer 1: velocity = 650.0 m/s (range: 250.0-600.0 m/s) [fallback]"},
        {800.0, 0, "Layer 0: velocity = 800.0 m/s [unassigned: out of ranges]"},
        {3400.0, 2, "Layer 2: velocity = 3400.0 m/s (range: 1000.0-3000.0 m/s) [fallback]"},
        {450.0, 1, "Layer 1: velocity = 450.0 m/s (range: 250.0-600.0 m/s)"},
    };
    for (const Case& c : cases) {
        OneShot s(6);
        s.assigner.assignShotLayersConstrained(0, s.fit({c.velocity}, {{0, 6}}), twoRanges);
        EXPECT_EQ(s.layers(), Layers(6, c.layer)) << c.velocity;
        EXPECT_EQ(s.count(c.reported), 1) << c.velocity;
        if (c.layer == 0) {
            EXPECT_EQ(s.count("out of all ranges (no assign at segment level)"), 1);
        }
    }

    // With the three-layer ranges exactly 2000 m/s lies in two; the nearer centre wins.
    GrmSegmentationParameters three;
    three.setDefaultRanges(3);
    OneShot s(6);
    s.assigner.assignShotLayersConstrained(0, s.fit({2000.0}, {{0, 6}}), three.velocityRanges);
    EXPECT_EQ(s.layers(), Layers(6, 2));
}

TEST(LayerAssignment, LayersNeverDecreaseAwayFromTheShot)
{
    OneShot s(4);
    // Near segment 2000 m/s, far segment 400 m/s.
    s.assigner.assignShotLayersConstrained(0, s.fit({2000.0, 400.0}, {{0, 2}, {2, 4}}), twoRanges);
    // On its own 400 m/s would be layer 1, but the picks nearer the shot are already layer 2. It
    // is too far below 1000 to be raised to 2, so both far picks lose their layer, with one log
    // line each.
    EXPECT_EQ(s.layers(), (Layers{2, 2, 0, 0}));
    EXPECT_EQ(s.count("UNASSIGN Forward"), 2);
    EXPECT_EQ(s.count("  Forward: one-sided spread detected (shot near edge)"), 1);
    EXPECT_EQ(s.count("note - shot at edge"), 1);

    // Within the upper range's tolerance the far picks move up instead.
    OneShot t(4);
    // Here 550 m/s lies in the first range, but it is close enough to the second range's lower end
    // of 700 to be accepted there, so the two far picks rise from layer 1 to 2.
    t.assigner.assignShotLayersConstrained(0, t.fit({2000.0, 550.0}, {{0, 2}, {2, 4}}), {{250, 600}, {700, 3000}});
    EXPECT_EQ(t.layers(), (Layers{2, 2, 2, 2}));
    EXPECT_EQ(t.count("MONOTONIC CORRECTION Forward"), 2);
}

TEST(LayerAssignment, OriginAnomalyCapsALoneSegment)
{
    // Earliest arrival at sample 3.
    OneShot s(6, {0.010, 0.009, 0.008, 0.002, 0.012, 0.014});
    // The smallest time, 0.002 s, belongs to the receiver at x = 40. With the shot at x = 0 this
    // gives index 3 and an offset of 40 m.
    const BranchAnomaly a = LayerAssigner::checkBranchAnomaly(refractionUtils::extractShotBranches(s.doc, 0).forward,
                                                              "Forward");
    EXPECT_TRUE(a.detected);
    EXPECT_EQ(a.index, 3u);
    EXPECT_EQ(a.message, "Anomaly: minimum arrival time not near shot on Forward, at offset index 3, offset = 40.0 m");

    // The two stages pull in opposite directions: the segment is capped to layer 1, then the pass
    // over single picks lifts all six back to 2, because 2000 m/s lies in the second range. The
    // report line still shows the capped layer.
    s.assigner.assignShotLayersConstrained(0, s.fit({2000.0}, {{0, 6}}), twoRanges);
    EXPECT_EQ(s.count("origin anomaly -> capping segment layer to 1 (was 2)"), 1);
    EXPECT_EQ(s.count("MONOTONIC CORRECTION Forward"), 6);
    EXPECT_EQ(s.count("    Layer 1: velocity = 2000.0 m/s"), 1);
    EXPECT_EQ(s.layers(), Layers(6, 2));

    // Two segments: logged, not capped.
    OneShot t(6, {0.010, 0.009, 0.008, 0.002, 0.012, 0.014});
    // The capping applies to a branch with a single segment. With two segments the same anomaly is
    // only logged, and each half keeps the layer of its own velocity.
    t.assigner.assignShotLayersConstrained(0, t.fit({500.0, 2000.0}, {{0, 3}, {3, 6}}), twoRanges);
    EXPECT_EQ(t.count("origin anomaly detected"), 1);
    EXPECT_EQ(t.count("capping"), 0);
    EXPECT_EQ(t.layers(), (Layers{1, 1, 1, 2, 2, 2}));

    // Arrivals earliest at index 0 or 1 are not anomalies.
    EXPECT_FALSE(LayerAssigner::checkBranchAnomaly({{10, 0.02, 0}, {20, 0.01, 1}, {30, 0.03, 2}}, "Backward").detected);
    // A single sample has nothing to be compared with, so it cannot be an anomaly.
    EXPECT_FALSE(LayerAssigner::checkBranchAnomaly({{10, 0.02, 0}}, "Backward").detected);
    // Slots without a pick are no early arrivals.
    for (double unpicked : {pickstate::NeverPicked, pickstate::NoPick})
        EXPECT_FALSE(LayerAssigner::checkBranchAnomaly(
                         {{10, 0.02, 0}, {20, 0.03, 1}, {30, unpicked, 2}, {40, 0.05, 3}}, "Forward")
                         .detected)
            << unpicked;
    const BranchAnomaly late = LayerAssigner::checkBranchAnomaly(
        {{10, pickstate::NeverPicked, 0}, {20, 0.03, 1}, {30, 0.04, 2}, {40, 0.01, 3}}, "Forward");
    EXPECT_TRUE(late.detected);
    // The unpicked first slot is skipped when looking for the minimum but still counts as a
    // position, so the early arrival is at index 3 and not 2.
    EXPECT_EQ(late.index, 3u);
}

TEST(LayerAssignment, DroppedSegmentsAndMissingShots)
{
    // A falling segment enters the pass as layer 0 at 0 m/s.
    OneShot s(4);
    // At 0 m/s the picks are too far below the first range, which starts at 250, so they stay at
    // layer 0 without a correction.
    s.assigner.assignShotLayersConstrained(0, s.fit({-500.0}, {{0, 4}}), twoRanges);
    EXPECT_EQ(s.layers(), Layers(4, 0));
    EXPECT_EQ(s.count("MONOTONIC"), 0);
    OneShot t(4);
    // With a first range that starts at 100, 0 m/s is within its tolerance, so the same falling
    // segment ends as layer 1 on all four picks.
    t.assigner.assignShotLayersConstrained(0, t.fit({-500.0}, {{0, 4}}), {{100, 600}, {1000, 3000}});
    EXPECT_EQ(t.layers(), Layers(4, 1));
    EXPECT_EQ(t.count("layer 0 -> 1"), 4);

    // A shot the record lacks: nothing, not even a line.
    OneShot u(4);
    u.record.ttLayer[0].layer = {3, 3, 3, 3};
    // The record holds shot 0 only, so index 1 is out of its range and the call has to return
    // before it logs anything.
    u.assigner.assignShotLayersConstrained(1, u.fit({2000.0}, {{0, 4}}), twoRanges);
    EXPECT_TRUE(u.lines.empty());
    // A hand assignment is replaced, picks outside every segment end at 0.
    u.assigner.assignShotLayersConstrained(0, u.fit({2000.0}, {{0, 2}}), twoRanges);
    EXPECT_EQ(u.layers(), (Layers{2, 2, 0, 0}));
}

// ---------------------------------------------------------------- the run over a survey

namespace {

struct Survey {
    TomoDocument doc;
    refractionDataStructure record{&doc};
    std::vector<std::string> lines;
    // The direct and head waves cross at about 12.9 m. The tests compare the segmentation with
    // this model, so the layers are not filled in from it beforehand.
    grmsurvey::ArrivalModel model = grmsurvey::twoLayerFlat(500.0, 2000.0, 5.0);

    Survey()
    {
        grmsurvey::fillDocument(doc, 48, 2.0, {-2.0, 23.0, 47.0, 71.0, 96.0}, model);
        record.rebuildFromDocument();
    }
    SegmentationRunResult run(const GrmSegmentationParameters& p, LayerAssignmentUndo* undo = nullptr)
    {
        return runConstrainedSegmentation(&doc, &record, p, [this](const std::string& l) { lines.push_back(l); },
                                          undo);
    }
};

} // namespace

TEST(SegmentationRun, AssignsTheLayersOfTheCrossover)
{
    Survey s;
    const SegmentationRunResult r = s.run(GrmSegmentationParameters{});
    ASSERT_EQ(r.status, SegmentationRunResult::Status::Done);
    for (size_t shot = 0; shot < s.doc.ttArray.size(); ++shot) {
        const TravelTime& tt = s.doc.ttArray[shot];
        for (size_t j = 0; j < tt.ttMisurati.size(); ++j) {
            const double x = s.doc.goephonesStringSet[0][j].x;
            // The comparison covers every pick because no shot stands on a geophone: the inner
            // ones are at odd x and the geophones at even x, so the model gives layer 1 or 2
            // everywhere.
            EXPECT_EQ(s.record.ttLayer[shot].layer[j], s.model(tt.shotPos2d.x, x).layer)
                << "shot " << shot << " x " << x;
        }
    }
    EXPECT_TRUE(s.doc.modified);
    EXPECT_EQ(r.title, "Segmentation Completed");
    // Shot 0 is off the left end, so all of its picks fall on the forward branch and the backward
    // one reports 0 segments.
    EXPECT_TRUE(r.summary.startsWith("Shot 0:\n  Forward: 2 segments, RMS = "));
    EXPECT_TRUE(r.summary.contains("  Backward: 0 segments, RMS = 0\n"));
    // The range list is printed once per shot, hence five times.
    EXPECT_EQ(r.summary.count("  Layer 1: 250.0 - 600.0 m/s\n  Layer 2: 1000.0 - 3000.0 m/s\n"), 5);
    EXPECT_FALSE(r.summary.contains("Anomalies"));
}

TEST(SegmentationRun, ImperialSummaryAndAnomalyOffsetsInMetres)
{
    Survey s;
    // Trace 20 is at x = 40, which is 17 m from the shot. The forward branch of shot 1 starts with
    // trace 12 at x = 24, so this pick has offset index 20 - 12 = 8.
    s.doc.ttArray[1].ttMisurati[20] = 0.0001; // an early pick far from shot 1 (x = 23)
    units::setUnitSystem(1);
    const SegmentationRunResult r = s.run(GrmSegmentationParameters{});
    // The unit system is global state, so it goes back to 0 right after the run and before the
    // checks; otherwise later tests would print imperial units.
    units::setUnitSystem(0);
    // The velocities are converted for display, 250 / 0.3048 = 820.2 ft/s, while the anomaly
    // offset below stays in metres.
    EXPECT_TRUE(r.summary.contains("  Layer 1: 820.2 - 1968.5 ft/s\n"));
    EXPECT_TRUE(r.summary.contains("Shot 1:") && r.summary.contains("  Anomalies:\n    Forward: minimum arrival time at "
                                                                   "offset index 8 (offset = 17.00 m)\n"))
        << r.summary.toStdString();
}

TEST(SegmentationRun, InvalidParametersChangeNothingAndARunCanBeUndone)
{
    Survey s;
    // A hand assignment.
    for (auto& e : s.record.ttLayer)
        std::fill(e.layer.begin(), e.layer.end(), 1);
    const auto hand = s.record.ttLayer;
    GrmSegmentationParameters bad;
    // Equal minimum and maximum leave a range without width, which the run must reject before it
    // touches the document, the layers or the undo.
    bad.velocityRanges[0] = {600.0, 600.0};
    LayerAssignmentUndo undo;
    const GrmSegmentationParameters before = s.doc.segmentationParameters;
    const SegmentationRunResult r = s.run(bad, &undo);
    EXPECT_EQ(r.status, SegmentationRunResult::Status::InvalidParameters);
    EXPECT_EQ(r.title, "Invalid Parameters");
    EXPECT_FALSE(s.doc.modified);
    EXPECT_EQ(s.doc.segmentationParameters.velocityRanges[0].minVelocity, before.velocityRanges[0].minVelocity);
    EXPECT_TRUE(s.record.ttLayer == hand);
    EXPECT_FALSE(undo.canUndo());

    GrmSegmentationParameters good;
    good.minPointsPerLayer = 3;
    ASSERT_EQ(s.run(good, &undo).status, SegmentationRunResult::Status::Done);
    EXPECT_EQ(s.doc.segmentationParameters.minPointsPerLayer, 3);
    // The run has to change the hand layers, or the comparison after the undo would prove nothing.
    EXPECT_FALSE(s.record.ttLayer == hand);
    ASSERT_TRUE(undo.canUndo());
    EXPECT_TRUE(undo.undo(s.record));
    EXPECT_TRUE(s.record.ttLayer == hand);
    EXPECT_FALSE(undo.undo(s.record)); // one undo only

    // An undo that no longer fits the record is refused.
    ASSERT_EQ(s.run(good, &undo).status, SegmentationRunResult::Status::Done);
    // The undo was taken with five shots and the record now has four, so putting the old layers
    // back would no longer match shot for shot.
    s.record.ttLayer.pop_back();
    EXPECT_FALSE(undo.undo(s.record));

    EXPECT_EQ(runConstrainedSegmentation(nullptr, &s.record, good, nullptr).status,
              SegmentationRunResult::Status::InvalidDocument);
}
