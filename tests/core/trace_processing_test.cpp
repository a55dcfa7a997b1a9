// Gain control and automatic improvement of whole shot records.
#include "tomodocument.h"
#include "trace_processing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Sets of traces whose amplitude falls with the trace index and decays along time.
void addSet(TomoDocument& doc, int traces, double scale)
{
    // Trace i starts with an envelope of scale / (1 + i) and loses a factor e every 150 samples.
    // With scale 3, trace 2 starts near 1.0 and is down to about 0.018 at sample 599. The phase
    // shift i keeps the traces from being mere multiples of each other.
    TraceSet set;
    for (int i = 0; i < traces; ++i) {
        Trace t;
        t.waveType = 3;
        t.sampleInterval = 0.001;
        std::vector<double> samples;
        for (int k = 0; k < 600; ++k)
            samples.push_back(scale / (1 + i) * std::exp(-k / 150.0) * std::sin(k * 0.3 + i));
        t.samples = std::move(samples);
        set.traces.push_back(t);
    }
    doc.traceSets.push_back(set);
}

} // namespace

TEST(GainControl, RunningTwiceEqualsRunningOnce)
{
    // The second run has to start from samples again; starting from filtered would gain the trace
    // twice. The comparison has no tolerance, so even a small drift fails.
    for (int method : {0, 1, 2}) {
        TomoDocument doc;
        addSet(doc, 4, 3.0);
        AGCParameters p;
        p.type = method;
        p.windowLength_ms = 50.0;
        applyGainControl(doc, {0}, p);
        const std::vector<double> once = doc.traceSets[0].traces[2].filtered.toVector();
        const std::vector<double> raw = doc.traceSets[0].traces[2].samples.toVector();
        applyGainControl(doc, {0}, p);
        EXPECT_EQ(doc.traceSets[0].traces[2].filtered, once) << "method " << method;
        EXPECT_EQ(doc.traceSets[0].traces[2].samples, raw);
        // Guards the two comparisons above: a gain that did nothing would pass them both.
        EXPECT_NE(once, raw);
        EXPECT_TRUE(doc.traceSets[0].hasFiltered);
    }
}

TEST(GainControl, PreserveRelativeSharesOneFactor)
{
    TomoDocument doc;
    addSet(doc, 3, 2.0);
    addSet(doc, 3, 8.0);
    addSet(doc, 2, 100.0); // not processed: its amplitude plays no part
    AGCParameters p;
    p.preserveRelative = false;
    applyGainControl(doc, {0, 1}, p);
    // These outputs without the shared factor are copied because the next run overwrites filtered.
    // They are stored set by set, and the loop below walks the same order with k, so plain[k]
    // belongs to trace t.
    std::vector<std::vector<double>> plain;
    for (int s : {0, 1})
        for (const Trace& t : doc.traceSets[s].traces)
            plain.push_back(t.filtered.toVector());

    p.preserveRelative = true;
    // Three sets exist, so index 7 is dropped without an error and is missing from processedSets.
    const GainControlReport r = applyGainControl(doc, {0, 1, 7}, p);
    EXPECT_EQ(r.processedSets, (std::vector<int>{0, 1}));
    EXPECT_FALSE(doc.traceSets[2].hasFiltered);
    EXPECT_TRUE(doc.traceSets[2].traces[0].filtered.empty());

    // The factor brings the largest output of the selected sets back to their largest recorded
    // amplitude. That stays below 8, the scale of set 1; had set 2 counted, it would be near 100.
    double largestRecorded = 0.0, largestOut = 0.0;
    std::size_t k = 0;
    for (int s : {0, 1})
        for (const Trace& t : doc.traceSets[s].traces) {
            largestRecorded = std::max(largestRecorded, peakAmplitude(t.samples));
            largestOut = std::max(largestOut, peakAmplitude(t.filtered));
            // Every trace scaled by the same factor from its plain gained form.
            for (std::size_t i = 0; i < t.filtered.size(); i += 37)
                EXPECT_NEAR(t.filtered[i], plain[k][i] * r.sharedFactor, 1e-9 * (1 + std::fabs(t.filtered[i])));
            ++k;
        }
    EXPECT_NEAR(largestOut, largestRecorded, 1e-9 * largestRecorded);
    // Ratios between traces are kept: the quieter traces do not all reach the peak.
    EXPECT_LT(peakAmplitude(doc.traceSets[1].traces[2].filtered), 0.999 * largestOut);
}

TEST(GainControl, SilentTraceStaysSilentAndAnEmptySelectionDoesNothing)
{
    TomoDocument doc;
    addSet(doc, 2, 1.0);
    // With every sample 0 the trace has no level to gain against, and the result has to be 600
    // zeros, not an empty trace.
    doc.traceSets[0].traces[1].samples.assign(600, 0.0);
    AGCParameters p;
    p.preserveRelative = true;
    applyGainControl(doc, {0}, p);
    EXPECT_EQ(peakAmplitude(doc.traceSets[0].traces[1].filtered), 0.0);
    EXPECT_EQ(doc.traceSets[0].traces[1].filtered.size(), 600u);
    const GainControlReport none = applyGainControl(doc, {}, p);
    EXPECT_TRUE(none.processedSets.empty());
    // The window is left at its default. A sample interval of 0.001 s gives 1000 Hz, so 100 ms
    // cover 100 samples.
    EXPECT_NE(applyGainControl(doc, {0}, p).firstTraceDebug.find("AGC debug: Fs=1000.000000Hz window=100.000000ms (100 samples)"),
              std::string::npos);
}

TEST(GainControl, ANonFiniteSampleCountsAsZero)
{
    // A record holding one NaN or infinite sample is gained exactly as the
    // same record with a 0 there: the trace's own level and the shared factor
    // of "preserve relative" alike.
    struct Case {
        int method;
        double bad;
        bool preserveRelative;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{0, nan, false}, {1, nan, false}, {2, nan, false}, {0, inf, false},
                          {0, nan, true},  {0, inf, true},  {1, -inf, true}, {2, inf, true}};
    for (const Case& c : cases) {
        TomoDocument zero, bad;
        for (TomoDocument* doc : {&zero, &bad}) {
            addSet(*doc, 3, 2.0);
            addSet(*doc, 3, 8.0);
        }
        // Trace 0 of set 1 is the loudest of the six, with an envelope starting at 8, so a bad
        // sample there can disturb both its own level and the factor shared by the two sets.
        zero.traceSets[1].traces[0].samples.modify([](std::vector<double>& v) { v[10] = 0.0; });
        bad.traceSets[1].traces[0].samples.modify([&](std::vector<double>& v) { v[10] = c.bad; });
        AGCParameters p;
        p.type = c.method;
        p.preserveRelative = c.preserveRelative;
        const GainControlReport expected = applyGainControl(zero, {0, 1}, p);
        const GainControlReport got = applyGainControl(bad, {0, 1}, p);
        const std::string what = "method " + std::to_string(c.method) + " sample " + std::to_string(c.bad) +
                                 (c.preserveRelative ? " preserving" : "");
        // An exact comparison also catches a NaN factor, since NaN does not even equal itself.
        EXPECT_EQ(got.sharedFactor, expected.sharedFactor) << what;
        int differing = 0; // traces gained otherwise than with the 0
        for (std::size_t s = 0; s < 2; ++s)
            for (std::size_t i = 0; i < 3; ++i)
                differing += !(bad.traceSets[s].traces[i].filtered == zero.traceSets[s].traces[i].filtered);
        EXPECT_EQ(differing, 0) << what;
        // gainControlTraces writes to a separate list, so the same rule is checked on this second
        // route.
        std::vector<std::vector<double>> preview, expectedPreview;
        gainControlTraces(bad.traceSets[1], p, preview);
        gainControlTraces(zero.traceSets[1], p, expectedPreview);
        EXPECT_EQ(preview, expectedPreview) << what;
    }
}

TEST(AutoImproveSets, MarksEverySetItChanged)
{
    TomoDocument doc;
    addSet(doc, 2, 1.0);
    addSet(doc, 2, 1.0);
    addSet(doc, 2, 1.0);
    // Index 5 lies past the three sets and is left out of the returned list.
    EXPECT_EQ(autoImproveSets(doc, {0, 2, 5}), (std::vector<int>{0, 2}));
    for (int s : {0, 2}) {
        EXPECT_TRUE(doc.traceSets[s].hasFiltered);
        EXPECT_EQ(doc.traceSets[s].traces[1].filtered.size(), 600u);
    }
    EXPECT_FALSE(doc.traceSets[1].hasFiltered);
    EXPECT_TRUE(doc.traceSets[1].traces[0].filtered.empty());
}
