// An automatic picking run tells the onset picker each trace set before it
// picks its traces, and the picker answers them on its worker threads: the
// picks must be those of picking trace by trace.
#include "ai_onset_picker.h"
#include "auto_pick_run.h"
#include "picking_fixture.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pickingfixture;

namespace {

// Two shots off either end of 24 geophones, weak noise on some traces and
// strong on others, so that some picks are withheld.
void fill(TomoDocument& doc, double dt)
{
    const int spread = addSpread(doc, 24, 2.0);
    const std::size_t samples = static_cast<std::size_t>(0.3 / dt);
    addTraceSet(doc, spread, -3.0, 700.0, 12.0, 31, dt, samples);
    addShot(doc, spread, 0, -3.0);
    addTraceSet(doc, spread, 50.0, 700.0, 1.5, 32, dt, samples);
    addShot(doc, spread, 1, 50.0);
    doc.initAttenuationArray();
}

} // namespace

TEST(AiPickAhead, APickingRunPicksEveryTraceAsTraceByTrace)
{
    for (double dt : {0.00025, 0.000125}) {
        SCOPED_TRACE(dt);
        TomoDocument byTrace;
        fill(byTrace, dt);
        std::vector<int> expected;
        for (int set = 0; set < 2; ++set)
            for (int r = 0; r < 24; ++r)
                expected.push_back(byTrace.aiAutoPickTrace(r, set, false, nullptr));

        TomoDocument run;
        fill(run, dt);
        run.aiOnsetPicker = std::make_shared<AiOnsetPicker>();
        run.aiOnsetPicker->setThreadCount(4);
        AutoPickRunOptions options;
        options.traceSets = {0, 1};
        // Only the picking (a run with its steps has a test of its own).
        options.network.steps = {};
        std::vector<int> picked;
        AutoPickRunCallbacks callbacks;
        int progressCalls = 0;
        callbacks.picked = [&](int, int, int sample) { picked.push_back(sample); };
        callbacks.progress = [&](int done, int total) {
            ++progressCalls;
            EXPECT_EQ(done, progressCalls);
            EXPECT_EQ(total, 48);
        };
        const AutoPickRunResult result = runAutoPick(run, options, callbacks);
        EXPECT_TRUE(result.firstError.isEmpty()) << result.firstError.toStdString();
        EXPECT_EQ(picked, expected);
        EXPECT_EQ(progressCalls, 48);
        // The network's work was done on the worker threads: the picker's own
        // model never ran a window.
        EXPECT_EQ(run.aiOnsetPicker->networkModel()->lastWindowCount(), 0);
        int withheld = 0;
        for (int p : expected)
            withheld += p < 0;
        EXPECT_GT(withheld, 0);
        EXPECT_LT(withheld, 40);
    }
}

TEST(AiPickAhead, ASetWithoutShotRecordOrOutOfRangeAnnouncesNothing)
{
    TomoDocument doc;
    fill(doc, 0.00025);
    doc.ttArray[1].traceSetID = -1; // the second trace set belongs to no shot
    for (int set : {-1, 1, 2})
        doc.aiPickTraceSetAhead(set, false);
    EXPECT_FALSE(doc.aiOnsetPicker);
    doc.aiPickTraceSetAhead(0, false);
    ASSERT_TRUE(doc.aiOnsetPicker);
    EXPECT_TRUE(doc.aiOnsetPicker->isLoaded());
}

// The heat maps the steps ask for after an announced set are the maps of the
// traces as they are: the ones the workers made for the picks while the
// samples stay as announced, bit for bit those of a document that announced
// nothing, and fresh ones once a trace's samples or its filtered samples
// change.
TEST(AiPickAhead, HeatMapsAfterAnAnnouncedSetAreThoseOfTheTracesAsTheyAre)
{
    for (double dt : {0.00025, 0.000125}) {
        SCOPED_TRACE(dt);
        TomoDocument announced;
        TomoDocument alone;
        fill(announced, dt);
        fill(alone, dt);
        announced.aiOnsetPicker = std::make_shared<AiOnsetPicker>();
        announced.aiOnsetPicker->setThreadCount(4);
        announced.aiPickTraceSetAhead(0, false);
        for (int r = 0; r < 24; ++r)
            announced.aiAutoPickTrace(r, 0, false, nullptr);
        std::vector<std::vector<double>> before;
        for (int r = 0; r < 24; ++r) {
            before.push_back(announced.aiHeatMapOfTrace(r, 0, false));
            EXPECT_FALSE(before.back().empty()) << r;
            EXPECT_EQ(before.back(), alone.aiHeatMapOfTrace(r, 0, false)) << r;
        }
        EXPECT_EQ(announced.aiOnsetPicker->networkModel()->lastWindowCount(), 0);

        // A filter run on trace 3, a sample of trace 4 edited, in both.
        for (TomoDocument* doc : {&announced, &alone}) {
            std::vector<Trace>& traces = doc->traceSets[0].traces;
            traces[3].filtered = traces[9].samples;
            traces[4].samples.modify([](std::vector<double>& v) { v[v.size() / 2] += 1.0; });
        }
        const std::vector<double> filtered = announced.aiHeatMapOfTrace(3, 0, true);
        EXPECT_EQ(filtered, alone.aiHeatMapOfTrace(3, 0, true));
        EXPECT_NE(filtered, before[3]);
        EXPECT_EQ(announced.aiHeatMapOfTrace(3, 0, false), before[3]);
        const std::vector<double> edited = announced.aiHeatMapOfTrace(4, 0, false);
        EXPECT_EQ(edited, alone.aiHeatMapOfTrace(4, 0, false));
        EXPECT_NE(edited, before[4]);
    }
}

// A whole run, its steps included, ends with the picks of the same steps run
// on the picks made trace by trace on a document that announced nothing, and
// the steps' heat maps come from the workers too.
TEST(AiPickAhead, ARunWithItsStepsEndsWithThePicksOfTheStepsOnTraceByTracePicks)
{
    TomoDocument byTrace;
    fill(byTrace, 0.00025);
    AutoPickRunOptions options;
    options.traceSets = {0, 1};
    std::size_t changed = 0;
    for (int set = 0; set < 2; ++set) {
        for (int r = 0; r < 24; ++r)
            byTrace.aiAutoPickTrace(r, set, false, nullptr);
        const int shot = byTrace.shotIndexForTraceSet(set);
        NetworkPickCarry carry;
        for (NetworkPickStep step : options.network.steps)
            changed += runNetworkPickStep(step, byTrace, shot, options, &carry).size();
    }
    EXPECT_GT(changed, 0u); // the steps have work to do on these shots

    TomoDocument run;
    fill(run, 0.00025);
    run.aiOnsetPicker = std::make_shared<AiOnsetPicker>();
    run.aiOnsetPicker->setThreadCount(3);
    const AutoPickRunResult result = runAutoPick(run, options);
    EXPECT_TRUE(result.firstError.isEmpty()) << result.firstError.toStdString();
    for (int shot = 0; shot < 2; ++shot)
        EXPECT_EQ(run.ttArray[static_cast<std::size_t>(shot)].ttMisurati,
                  byTrace.ttArray[static_cast<std::size_t>(shot)].ttMisurati)
            << shot;
    EXPECT_EQ(run.aiOnsetPicker->networkModel()->lastWindowCount(), 0);
}
