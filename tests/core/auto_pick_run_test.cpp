// The automatic picking run the auto-pick action, the benchmarks and the
// tests share: which trace sets it picks, its progress and Cancel, what it
// counts, and the trigger check on its picks.
#include "../onnx/failing_networks.h"
#include "auto_pick_run.h"
#include "picking_fixture.h"
#include "pick_quality.h"
#include "pick_states.h"
#include "synthetic_field_shot.h"
#include "tomodocument.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A line of three synthetic shots sampled every millisecond; returns the true times.
std::vector<std::vector<double>> threeShotLine(TomoDocument& doc)
{
    std::vector<std::vector<double>> truth;
    for (const FieldShotSpec& spec : fieldLineShots(0.001))
        truth.push_back(addSyntheticFieldShot(doc, spec));
    return truth;
}

} // namespace

TEST(AutoPickRun, ANetworkThatCannotRunLeavesThePicksAsTheyWere)
{
    // Hand picks on the line: the true times, with every fifth trace not
    // picked and every seventh 6 ms late, which the run's steps would fill
    // and move.
    QTemporaryDir dir;
    TomoDocument doc;
    const std::vector<std::vector<double>> truth = threeShotLine(doc);
    for (std::size_t shot = 0; shot < truth.size(); ++shot)
        for (std::size_t k = 0; k < truth[shot].size(); ++k)
            doc.ttArray[shot].ttMisurati[k] = k % 5 == 0 ? 0.0 : truth[shot][k] + (k % 7 == 0 ? 0.006 : 0.0);
    std::vector<std::vector<double>> before;
    for (const TravelTime& tt : doc.ttArray)
        before.push_back(tt.ttMisurati);
    doc.aiOnsetPicker = onnxtest::onsetPickerThatCannotRun(dir.path());

    // One trace, then the whole run.
    QString error;
    EXPECT_EQ(doc.aiAutoPickTrace(3, 0, false, &error), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(doc.ttArray[0].ttMisurati, before[0]);

    AutoPickRunOptions options;
    options.traceSets = allTraceSets(doc);
    const AutoPickRunResult run = runAutoPick(doc, options);
    EXPECT_TRUE(run.firstError.startsWith("ONNX inference failed")) << run.firstError.toStdString();
    EXPECT_EQ(run.pickedSets, options.traceSets);
    EXPECT_FALSE(run.picksChanged);
    for (std::size_t shot = 0; shot < before.size(); ++shot)
        EXPECT_EQ(doc.ttArray[shot].ttMisurati, before[shot]) << "shot " << shot;
}

TEST(AutoPickRun, PicksTheListedSetsWithProgressAndStopsWhereCancelled)
{
    struct Case {
        const char* name;
        AutoPicker picker;
        std::vector<int> sets;
        int cancelBefore; // trace sets started before Cancel is pressed; -1 never
        std::vector<int> picked;
    };
    const Case cases[] = {
        {"network, all", AutoPicker::Network, {0, 1, 2}, -1, {0, 1, 2}},
        {"network, bad indices skipped", AutoPicker::Network, {-1, 2, 7, 0}, -1, {2, 0}},
        {"network, cancelled after one set", AutoPicker::Network, {1, 2}, 1, {1}},
        {"energy ratio, one set", AutoPicker::EnergyRatio, {2}, -1, {2}},
        {"energy ratio, cancelled at once", AutoPicker::EnergyRatio, {0, 1}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TomoDocument doc;
        threeShotLine(doc);
        std::vector<int> done, reported;
        int totals = -1, asked = 0;
        AutoPickRunCallbacks callbacks;
        callbacks.progress = [&](int d, int total) {
            done.push_back(d);
            totals = total;
        };
        callbacks.cancelled = [&] { return c.cancelBefore >= 0 && asked++ >= c.cancelBefore; };
        callbacks.picked = [&](int set, int, int) { reported.push_back(set); };
        AutoPickRunOptions options;
        options.picker = c.picker;
        options.traceSets = c.sets;
        const AutoPickRunResult run = runAutoPick(doc, options, callbacks);

        EXPECT_EQ(run.pickedSets, c.picked);
        EXPECT_EQ(run.asPicked.size(), c.picked.size());
        EXPECT_EQ(run.cancelled, c.picked.size() < static_cast<std::size_t>(std::count_if(
                                                       c.sets.begin(), c.sets.end(), [](int s) { return s >= 0 && s < 3; })));
        EXPECT_TRUE(run.firstError.isEmpty()) << run.firstError.toStdString();
        EXPECT_EQ(run.picksChanged, !c.picked.empty());
        // Progress counts every trace of the picked sets once, in order, out
        // of the traces of every valid listed set.
        const int validSets = static_cast<int>(
            std::count_if(c.sets.begin(), c.sets.end(), [](int s) { return s >= 0 && s < 3; }));
        if (!c.picked.empty())
            EXPECT_EQ(totals, 96 * validSets);
        ASSERT_EQ(done.size(), 96 * c.picked.size());
        for (std::size_t k = 0; k < done.size(); ++k)
            EXPECT_EQ(done[k], static_cast<int>(k) + 1);
        EXPECT_EQ(reported.size(), done.size());
        // The counts cover the picked shots only; shots not picked keep their
        // empty records.
        EXPECT_EQ(run.valid + run.invalid, 96 * static_cast<int>(c.picked.size()));
        if (c.picker == AutoPicker::Network)
            EXPECT_GE(run.valid, 0.5 * 96 * static_cast<double>(c.picked.size()));
        // Every picked set lists what each network step changed, in the
        // steps' order: changes that are changes, of receivers of the shot,
        // which together lead from the picks as made to the stored ones.
        ASSERT_EQ(run.steps.size(), c.picked.size());
        for (std::size_t p = 0; p < c.picked.size(); ++p) {
            const std::vector<double>& stored =
                doc.ttArray[static_cast<std::size_t>(doc.shotIndexForTraceSet(c.picked[p]))].ttMisurati;
            std::vector<double> replayed = run.asPicked[p];
            const std::vector<NetworkPickStep> steps =
                c.picker == AutoPicker::Network ? NetworkPickOptions{}.steps : std::vector<NetworkPickStep>{};
            ASSERT_EQ(run.steps[p].size(), steps.size());
            for (std::size_t k = 0; k < steps.size(); ++k) {
                EXPECT_EQ(run.steps[p][k].step, steps[k]);
                for (const PickChange& change : run.steps[p][k].changes) {
                    ASSERT_GE(change.receiver, 0);
                    ASSERT_LT(static_cast<std::size_t>(change.receiver), replayed.size());
                    EXPECT_NE(change.before, change.after);
                    EXPECT_EQ(replayed[static_cast<std::size_t>(change.receiver)], change.before);
                    replayed[static_cast<std::size_t>(change.receiver)] = change.after;
                }
            }
            if (c.picker == AutoPicker::Network)
                EXPECT_EQ(replayed, stored) << "set " << c.picked[p];
        }
        for (int set = 0; set < 3; ++set) {
            const bool picked = std::find(c.picked.begin(), c.picked.end(), set) != c.picked.end();
            const std::vector<double>& t = doc.ttArray[static_cast<std::size_t>(set)].ttMisurati;
            const bool untouched = std::all_of(t.begin(), t.end(), [](double v) { return v == 0.0; });
            EXPECT_EQ(untouched, !picked) << "set " << set;
        }
    }
}

TEST(AutoPickRun, StoresNoPickBeforeTheShot)
{
    // Both pickers on a line recorded from 10 ms before the shot: every
    // stored time is a pick after the shot or a marker of none.
    for (AutoPicker picker : {AutoPicker::Network, AutoPicker::EnergyRatio}) {
        TomoDocument doc;
        threeShotLine(doc);
        AutoPickRunOptions options;
        options.picker = picker;
        options.traceSets = allTraceSets(doc);
        runAutoPick(doc, options);
        for (const TravelTime& tt : doc.ttArray)
            for (double t : tt.ttMisurati)
                EXPECT_TRUE(t > 0.0 || t == -2.0 || t == -99.0) << t;
    }
}

TEST(AutoPickRun, KeepsTheTriggerChannelsMark)
{
    // Channel 10 of every record is the time break, marked as a project or
    // the geometry dialog marks it: no run of either picker, through all its
    // steps, leaves a pick or another mark there.
    for (AutoPicker picker : {AutoPicker::Network, AutoPicker::EnergyRatio}) {
        SCOPED_TRACE(picker == AutoPicker::Network ? "network" : "energy ratio");
        TomoDocument doc;
        threeShotLine(doc);
        constexpr std::size_t trigger = 10;
        for (TravelTime& tt : doc.ttArray) {
            doc.traceSets[static_cast<std::size_t>(tt.traceSetID)].trigger_channel_index = static_cast<int>(trigger);
            tt.ttMisurati[trigger] = pickstate::TriggerChannel;
        }
        AutoPickRunOptions options;
        options.picker = picker;
        options.traceSets = allTraceSets(doc);
        const AutoPickRunResult run = runAutoPick(doc, options);
        ASSERT_EQ(run.pickedSets, allTraceSets(doc));
        for (std::size_t p = 0; p < run.pickedSets.size(); ++p) {
            const std::size_t shot = static_cast<std::size_t>(doc.shotIndexForTraceSet(run.pickedSets[p]));
            EXPECT_EQ(run.asPicked[p][trigger], pickstate::TriggerChannel) << "shot " << shot << " as picked";
            EXPECT_EQ(doc.ttArray[shot].ttMisurati[trigger], pickstate::TriggerChannel) << "shot " << shot;
        }
    }
}

TEST(AutoPickRun, TheTriggerCheckNamesOnlyTheLateTriggeredShot)
{
    // A shot whose recording starts late (its time break came late) shows
    // every arrival that much after its true time; shots stated where headers
    // that number them put them (half their places) show arrivals centred
    // away from the stated source, which no trigger explains.
    struct Case {
        const char* what;
        int lateShot; // -1: none
        double positionScale;
        std::vector<int> named;
    };
    const Case cases[] = {
        {"the middle shot 70 ms late", 1, 1.0, {1}},
        {"no shot late, the shots stated at half their places", -1, 0.5, {}},
    };
    for (const Case& c : cases)
        for (AutoPicker picker : {AutoPicker::Network, AutoPicker::EnergyRatio}) {
            SCOPED_TRACE(std::string(c.what) + (picker == AutoPicker::Network ? ", network" : ", energy ratio"));
            TomoDocument doc;
            threeShotLine(doc);
            if (c.lateShot >= 0)
                for (Trace& trace : doc.traceSets[static_cast<std::size_t>(c.lateShot)].traces)
                    trace.delay += 0.07;
            scaleShotPositions(doc, c.positionScale);
            AutoPickRunOptions options;
            options.picker = picker;
            options.traceSets = allTraceSets(doc);
            const AutoPickRunResult run = runAutoPick(doc, options);
            EXPECT_TRUE(run.geometryCheckError.empty());
            std::vector<std::string> trigger;
            for (const std::string& w : run.geometryWarnings)
                if (w.find("trigger") != std::string::npos)
                    trigger.push_back(w);
            ASSERT_EQ(trigger.size(), c.named.size());
            for (std::size_t k = 0; k < trigger.size(); ++k)
                EXPECT_NE(trigger[k].find(doc.recordName(static_cast<std::size_t>(c.named[k]))), std::string::npos)
                    << trigger[k];
        }
}

TEST(AutoPickRun, RunsTheListedStepsOnly)
{
    // The 1 ms line's end shot: without steps the run stores the network's
    // own picks; with the branch check alone it removes some and moves none.
    for (const std::vector<NetworkPickStep>& steps :
         {std::vector<NetworkPickStep>{}, std::vector<NetworkPickStep>{NetworkPickStep::BranchCheck}}) {
        SCOPED_TRACE(steps.size());
        TomoDocument doc;
        addSyntheticFieldShot(doc, fieldLineShots(0.001).front());
        AutoPickRunOptions options;
        options.traceSets = {0};
        options.network.steps = steps;
        const AutoPickRunResult run = runAutoPick(doc, options);
        ASSERT_EQ(run.steps.size(), 1u);
        ASSERT_EQ(run.steps[0].size(), steps.size());
        const std::vector<double>& stored = doc.ttArray[0].ttMisurati;
        std::size_t gone = 0;
        for (std::size_t r = 0; r < stored.size(); ++r) {
            if (stored[r] > 0.0)
                EXPECT_EQ(stored[r], run.asPicked[0][r]) << "receiver " << r;
            gone += run.asPicked[0][r] > 0.0 && !(stored[r] > 0.0);
        }
        if (steps.empty())
            EXPECT_EQ(gone, 0u);
        else
            EXPECT_EQ(gone, run.steps[0][0].changes.size());
    }
}

TEST(AutoPickRun, TheStepsPickClearFirstBreaksPastTheLastPickAndAcrossALongGap)
{
    // 36 channels of clear first breaks, all picked on them but the last six
    // and eight in the middle (more than the fill between picks bridges):
    // the default steps pick each of them on its first break.
    std::vector<std::size_t> withheld;
    for (std::size_t k = 12; k < 20; ++k)
        withheld.push_back(k);
    for (std::size_t k = 30; k < 36; ++k)
        withheld.push_back(k);
    TomoDocument doc;
    const std::vector<double> truth = addSyntheticFieldShot(doc, pickingfixture::quietShot(36, 5));
    for (std::size_t k = 0; k < truth.size(); ++k)
        ASSERT_TRUE(pickingfixture::pickAtTime(doc, k, truth[k]));
    for (std::size_t k : withheld)
        markRejected(doc, 0, static_cast<int>(k));
    AutoPickRunOptions options;
    for (NetworkPickStep step : options.network.steps)
        runNetworkPickStep(step, doc, 0, options);
    for (std::size_t k : withheld)
        EXPECT_NEAR(doc.ttArray[0].ttMisurati[k], truth[k], 0.0015) << "channel " << k;
}

TEST(AutoPickRun, CarriesNoLatePicksOnPastTheirSidesEnd)
{
    // Both shots of a spread whose first break is a weak half-cycle (a
    // twentieth of the swing, four times the noise) before a strong trough,
    // on a noise draw where the network picks the trough's onset, 8 to 9 ms
    // late, on most of channels 16 to 22 of the second shot, and the picks
    // past them, some on their first breaks, do not stay. No step may walk
    // on from the late picks to the traces beyond: each of channels 9 to 15
    // is left without a pick or picked within 5 ms of its first break. A
    // walk outward one trace at a time from the side's last picks, judging
    // each trace against their line, picked all seven 9 to 11 ms late.
    TomoDocument doc;
    std::vector<std::vector<double>> truth;
    for (const FieldShotSpec& spec : weakHalfCycleShots(4831000))
        truth.push_back(addSyntheticFieldShot(doc, spec));
    AutoPickRunOptions options;
    options.traceSets = {0, 1};
    runAutoPick(doc, options);
    const std::vector<double>& stored = doc.ttArray[1].ttMisurati;
    int late = 0;
    for (std::size_t k = 9; k <= 15; ++k)
        if (stored[k] > 0.0 && std::fabs(stored[k] - truth[1][k]) > 0.005) {
            ++late;
            ADD_FAILURE() << "channel " << k << " picked at " << stored[k] << " s, its first break at " << truth[1][k];
        }
    EXPECT_EQ(late, 0);
}
