// Network auto picking of the two-layer example survey through the menu's
// AI auto-pick run (picks, outlier rejection, gaps picked again): the picks
// must lie on the survey's known first arrivals.
#include "auto_pick_run.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>

namespace {

const QString exampleDir = QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/");

struct PickedSurvey {
    TomoDocument doc;
    TomoDocument truth;
};

// Loads the five shot records and picks them as the menu action does.
void pickExampleSurvey(PickedSurvey& s)
{
    QStringList files;
    for (int k = 1; k <= 5; ++k)
        files << exampleDir + QStringLiteral("shot_0%1.sg2").arg(k);
    ASSERT_EQ(s.doc.loadTraces_PWaves(files), 0);
    ASSERT_TRUE(s.doc.initGeometryFromTraceSets());
    s.doc.initAttenuationArray();
    ASSERT_NE(s.truth.loadTravelTimes(exampleDir + QStringLiteral("picks.otte")), 1);
    ASSERT_EQ(s.truth.ttArray.size(), 5u);
    ASSERT_EQ(s.doc.traceSets.size(), 5u);
    AutoPickRunOptions options;
    options.picker = AutoPicker::Network;
    options.traceSets = allTraceSets(s.doc);
    const AutoPickRunResult run = runAutoPick(s.doc, options);
    ASSERT_TRUE(run.firstError.isEmpty()) << run.firstError.toStdString();
    ASSERT_EQ(run.pickedSets.size(), 5u);
}

} // namespace

TEST(ExampleSurveyAutoPick, PicksEveryTraceOnItsKnownFirstArrivalAndRejectsNone)
{
    PickedSurvey s;
    ASSERT_NO_FATAL_FAILURE(pickExampleSurvey(s));
    int total = 0, close = 0;
    for (std::size_t shot = 0; shot < 5; ++shot) {
        const std::vector<double>& times = s.doc.ttArray[shot].ttMisurati;
        const std::vector<double>& expected = s.truth.ttArray[shot].ttMisurati;
        ASSERT_EQ(times.size(), expected.size());
        for (std::size_t g = 0; g < times.size(); ++g) {
            ++total;
            // The nearest geophones arrive within the first 5 ms of the record.
            EXPECT_GT(times[g], 0.0) << "shot " << shot << " geophone " << g << " true " << expected[g];
            if (times[g] > 0.0 && std::fabs(times[g] - expected[g]) <= 0.001)
                ++close;
            // Every pick lies within 1.5 ms, so none may be taken for an outlier.
            if (times[g] > 0.0)
                EXPECT_LT(std::fabs(times[g] - expected[g]), 0.0015) << "shot " << shot << " geophone " << g;
        }
    }
    EXPECT_EQ(total, 120);
    EXPECT_GE(close, 114) << close << " of 120 picks within 1 ms of the true arrival";
}

TEST(ExampleSurveyAutoPick, RejectionStillCatchesAMisplacedPick)
{
    PickedSurvey s;
    ASSERT_NO_FATAL_FAILURE(pickExampleSurvey(s));
    struct Case {
        std::size_t shot, geophone;
        double shift; // seconds
    };
    // Late and early picks on the direct wave, near the crossover and on the head wave.
    for (const Case& c : {Case{0, 3, 0.006}, Case{1, 7, 0.008}, Case{2, 18, -0.005}, Case{4, 2, 0.01}}) {
        TravelTime& tt = s.doc.ttArray[c.shot];
        const std::vector<double> before = tt.ttMisurati;
        ASSERT_GT(before[c.geophone], 0.0);
        tt.ttMisurati[c.geophone] = before[c.geophone] + c.shift;
        s.doc.aiRejectRefractionOutliers(static_cast<int>(c.shot));
        EXPECT_EQ(tt.ttMisurati[c.geophone], -99.0) << "shot " << c.shot << " geophone " << c.geophone;
        for (std::size_t g = 0; g < before.size(); ++g) {
            if (g == c.geophone)
                continue;
            EXPECT_EQ(tt.ttMisurati[g], before[g]) << "shot " << c.shot << " geophone " << g;
        }
        tt.ttMisurati = before;
    }
}
