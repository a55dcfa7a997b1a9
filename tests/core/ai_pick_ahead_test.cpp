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
        // Only the picking: steps after it may ask the network for the heat
        // map of single traces (the fill, the restore step), on the run's
        // own thread.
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
