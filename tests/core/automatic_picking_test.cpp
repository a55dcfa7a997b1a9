// Automatic picking of the survey document: where picks are stored, refused
// indices, no-pick cases, the trigger channel, S-wave difference traces and
// the amplitude window.
#include "automatic_picking.h"
#include "pick_states.h"
#include "picking_fixture.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace pickingfixture;

namespace {

constexpr double kDt = 0.00025;

// Two shots whose records list the trace sets in the opposite order.
struct CrossedSurvey {
    TomoDocument doc;
    int spread = 0;
    CrossedSurvey()
    {
        spread = addSpread(doc, 24, 2.0);
        addTraceSet(doc, spread, -2.0, 600.0, 30.0, 11); // trace set 0: shot at -2 m
        addTraceSet(doc, spread, 50.0, 600.0, 30.0, 12); // trace set 1: shot at 50 m
        addShot(doc, spread, 1, 50.0);                   // shot 0 recorded in trace set 1
        addShot(doc, spread, 0, -2.0);                   // shot 1 recorded in trace set 0
        doc.initAttenuationArray();
    }
};

} // namespace

TEST(AutoPickTrace, StoresThePickOnTheShotOfItsTraceSet)
{
    CrossedSurvey s;
    const int pick = s.doc.autoPickTrace(5, 0, false);
    ASSERT_GE(pick, 0);
    EXPECT_NEAR(pick, expectedOnset(s.doc, s.spread, 5, -2.0, 600.0), 5);
    EXPECT_DOUBLE_EQ(s.doc.ttArray[1].ttMisurati[5], pick * kDt);
    EXPECT_EQ(s.doc.ttArray[0].ttMisurati[5], 0.0);
    // The amplitude goes to the same shot's record.
    EXPECT_GT(s.doc.att_array[1].measured_amplitude[5], 0.0);
    EXPECT_EQ(s.doc.att_array[0].measured_amplitude[5], -2.0);
    EXPECT_EQ(s.doc.shotIndexForTraceSet(0), 1);
    EXPECT_EQ(s.doc.shotIndexForTraceSet(1), 0);
    EXPECT_EQ(s.doc.shotIndexForTraceSet(2), -1);
}

TEST(AutoPickTrace, RefusesBadIndicesWithoutThrowing)
{
    TomoDocument empty;
    testing::internal::CaptureStderr();
    EXPECT_EQ(empty.autoPickTrace(0, 0, false), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ERROR] No trace exists. \n");

    CrossedSurvey s;
    struct Case {
        int trace, traceSet;
        std::string err;
    };
    const Case cases[] = {
        {24, 0, "[ERROR] Trace 24 does not exist.\n"},
        {-1, 0, "[ERROR] Trace -1 does not exist.\n"},
        {0, 2, "[ERROR] Trace set 2 does not exist.\n"},
        {0, -1, "[ERROR] Trace set -1 does not exist.\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(s.doc.autoPickTrace(c.trace, c.traceSet, false), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    }
    // A trace set that no shot record belongs to.
    addTraceSet(s.doc, s.spread, 10.0, 600.0, 30.0, 13);
    testing::internal::CaptureStderr();
    EXPECT_EQ(s.doc.autoPickTrace(0, 2, false), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ERROR] No shot record belongs to trace set 2.\n");
    for (const TravelTime& tt : s.doc.ttArray)
        EXPECT_EQ(tt.ttMisurati, std::vector<double>(24, 0.0));

    // A trace without a sample interval cannot give a time.
    s.doc.traceSets[0].traces[3].sampleInterval = std::numeric_limits<double>::max();
    testing::internal::CaptureStderr();
    EXPECT_EQ(s.doc.autoPickTrace(3, 0, false), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ERROR] Trace 3 has no valid sample interval.\n");
    EXPECT_EQ(s.doc.ttArray[1].ttMisurati[3], 0.0);
}

TEST(AutoPickTrace, NoPickStoresMinusTwo)
{
    CrossedSurvey s;
    s.doc.traceSets[0].traces[2].samples.modify([](std::vector<double>& v) { v.resize(20); }); // too short for the window
    EXPECT_EQ(s.doc.autoPickTrace(2, 0, false), -1);
    EXPECT_EQ(s.doc.ttArray[1].ttMisurati[2], -2.0);
    EXPECT_EQ(s.doc.att_array[1].measured_amplitude[2], -2.0);

    // With filtered samples the pick comes from them.
    Trace& t = s.doc.traceSets[0].traces[6];
    t.filtered = t.samples;
    EXPECT_GE(s.doc.autoPickTrace(6, 0, true), 0);
}

// Filtered samples asked for on a trace that has none: the trace's own
// samples are picked, so an existing pick is never replaced by "no pick".
TEST(AutoPickTrace, UseFilteredOnAnUnfilteredTracePicksItsSamples)
{
    CrossedSurvey s;
    const int raw = s.doc.autoPickTrace(4, 0, false);
    ASSERT_GE(raw, 0);
    const double stored = s.doc.ttArray[1].ttMisurati[4];
    ASSERT_GT(stored, 0.0);
    ASSERT_TRUE(s.doc.traceSets[0].traces[4].filtered.empty());
    EXPECT_EQ(s.doc.autoPickTrace(4, 0, true), raw);
    EXPECT_DOUBLE_EQ(s.doc.ttArray[1].ttMisurati[4], stored);
}

TEST(AutomaticPicking, DifferenceTraceAndAmplitudeWindow)
{
    Trace sh;
    sh.waveType = 2;
    sh.samplesSX = {5, 6, 7, 8};
    sh.samplesDX = {1, 1, 1}; // shorter: only the common samples
    makeDifferenceTrace(sh);
    EXPECT_EQ(sh.samples, (std::vector<double>{4, 5, 6}));

    Trace p;
    p.waveType = 3;
    p.samples = {1, 2};
    makeDifferenceTrace(p);
    EXPECT_EQ(p.samples, (std::vector<double>{1, 2}));

    Trace t;
    t.samples.assign(1000, 1.0);
    t.sampleInterval = kDt;
    EXPECT_EQ(pickAmplitudeWindow(t, 100).size(), 100u); // 25 ms at 0.25 ms
    EXPECT_EQ(pickAmplitudeWindow(t, 990).size(), 10u);  // cut at the end of the trace
    EXPECT_TRUE(pickAmplitudeWindow(t, 1000).empty());
    EXPECT_TRUE(pickAmplitudeWindow(t, -1).empty());
    t.sampleInterval = 0.0;
    EXPECT_TRUE(pickAmplitudeWindow(t, 100).empty());
}

TEST(StoreAutomaticPick, SharedByBothPickers)
{
    CrossedSurvey s;
    std::string error;
    EXPECT_TRUE(s.doc.storeAutomaticPick(1, 7, 400, &error));
    EXPECT_DOUBLE_EQ(s.doc.ttArray[0].ttMisurati[7], 0.1);
    EXPECT_TRUE(s.doc.storeAutomaticPick(1, 8, -1, &error));
    EXPECT_EQ(s.doc.ttArray[0].ttMisurati[8], -2.0);
    // A sample at or before the shot (a record that starts 20 ms before it)
    // is no first arrival: stored as no pick, never as a time of 0 or less.
    Trace& early = s.doc.traceSets[1].traces[9];
    early.delay = -0.02;
    for (int sample : {0, 40, 80}) { // -20 ms, -10 ms, the shot itself
        s.doc.ttArray[0].ttMisurati[9] = 0.5;
        EXPECT_TRUE(s.doc.storeAutomaticPick(1, 9, sample, &error)) << sample;
        EXPECT_EQ(s.doc.ttArray[0].ttMisurati[9], -2.0) << sample;
    }
    EXPECT_TRUE(s.doc.storeAutomaticPick(1, 9, 84, &error)); // 1 ms after it
    EXPECT_NEAR(s.doc.ttArray[0].ttMisurati[9], 0.001, 1e-12);

    EXPECT_FALSE(s.doc.storeAutomaticPick(1, 99, 400, &error));
    EXPECT_EQ(error, "Trace 99 does not exist.");
    EXPECT_FALSE(s.doc.storeAutomaticPick(9, 0, 400, nullptr));

    // Between samples: the time of that place; a place that is not a number
    // or lies beyond any trace is refused and changes nothing.
    EXPECT_TRUE(s.doc.storeAutomaticPickAt(1, 7, 400.5, &error));
    EXPECT_DOUBLE_EQ(s.doc.ttArray[0].ttMisurati[7], 0.100125);
    for (double place : {std::numeric_limits<double>::quiet_NaN(), 1e12}) {
        EXPECT_FALSE(s.doc.storeAutomaticPickAt(1, 7, place, &error)) << place;
        EXPECT_EQ(error, "Trace 7 has no sample at the place given.");
        EXPECT_DOUBLE_EQ(s.doc.ttArray[0].ttMisurati[7], 0.100125);
    }
    EXPECT_TRUE(s.doc.storeAutomaticPickAt(1, 7, -0.5, &error));
    EXPECT_EQ(s.doc.ttArray[0].ttMisurati[7], -2.0);

    // A shot record with fewer slots than traces: the pick has nowhere to go, nothing breaks.
    s.doc.ttArray[0].ttMisurati.resize(5);
    EXPECT_TRUE(s.doc.storeAutomaticPick(1, 10, 400, &error));
    EXPECT_EQ(s.doc.ttArray[0].ttMisurati.size(), 5u);
}


TEST(StoreAutomaticPick, LeavesTheTriggerChannelAlone)
{
    // The trigger (time-break) trace of a record is known by its mark in the
    // shot's record, by the trace set's trigger channel, or both; a picker
    // reaching it reports success and changes neither its slot nor its
    // amplitude, whatever it found there.
    struct Case {
        const char* name;
        double slot;
        bool setsTrigger;
        double samplePlace;
    };
    const Case cases[] = {
        {"marked, a pick", pickstate::TriggerChannel, false, 400.0},
        {"marked, no pick", pickstate::TriggerChannel, false, -1.0},
        {"marked, before the shot", pickstate::TriggerChannel, false, 0.0},
        {"marked and the set's trigger, a pick between samples", pickstate::TriggerChannel, true, 400.5},
        {"the set's trigger, never picked", pickstate::NeverPicked, true, 400.0},
        {"the set's trigger, no pick found", pickstate::NeverPicked, true, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrossedSurvey s;
        s.doc.traceSets[1].trigger_channel_index = c.setsTrigger ? 3 : -1;
        s.doc.ttArray[0].ttMisurati[3] = c.slot;
        s.doc.att_array[0].measured_amplitude[3] = 7.0;
        std::string error;
        EXPECT_TRUE(s.doc.storeAutomaticPickAt(1, 3, c.samplePlace, &error));
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_EQ(s.doc.ttArray[0].ttMisurati[3], c.slot);
        EXPECT_EQ(s.doc.att_array[0].measured_amplitude[3], 7.0);
        // The other channels of the record take their picks.
        EXPECT_TRUE(s.doc.storeAutomaticPick(1, 4, 400, &error));
        EXPECT_DOUBLE_EQ(s.doc.ttArray[0].ttMisurati[4], 0.1);
    }
}
