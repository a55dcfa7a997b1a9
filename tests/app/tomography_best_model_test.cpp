// A tomography run hands back the model of its best iteration, not merely its
// last one, and says which one it kept: on the example survey's picks the
// misfit of the default settings bottoms out after a few iterations and then
// rises again.

#include "app_fixture.h"

#include "grid.h"
#include "misfit_statistics.h"
#include "raytracing.h"
#include "tomography_run.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const QString examplePicks = QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte");

// What each iteration left in the document, recorded on the worker while the
// document is still its own.
struct IterationRecord {
    double rmsMs = 0.0;
    double weighted = 0.0;
    std::vector<double> slowness;
};

class TomographyBestModel : public AppTest {
protected:
    // The example picks on a grid of half-metre cells down to 12 m.
    void loadSurvey(TomoDocument& doc)
    {
        ASSERT_EQ(doc.loadTravelTimes(examplePicks), 0);
        const double length = doc.prepareGridGeometry();
        ASSERT_TRUE(doc.initGrid(static_cast<int>(length / 0.5), 24, 0.5, 4));
    }

    // Runs `iterations` external iterations with the default settings,
    // stopping after iteration `stopAfter` (0-based) when it is not negative.
    std::vector<IterationRecord> run(TomoDocument& doc, int iterations, int stopAfter, TomographyRunOutcome* out)
    {
        TomographyRunParameters p;
        p.externalIterations = iterations;
        TomographyRun run(doc, p);
        std::vector<IterationRecord> records;
        QObject::connect(
            &run, &TomographyRun::iterationCompleted, &run,
            [&](int i, double rmsMs, double, double, int) {
                IterationRecord r;
                r.rmsMs = rmsMs;
                r.weighted = weightedMisfit(computeMisfitStatistics(doc, false));
                r.slowness = doc.g->getSlowness();
                records.push_back(std::move(r));
                if (i == stopAfter)
                    run.requestStop();
            },
            Qt::DirectConnection); // on the worker, between its iterations
        QEventLoop loop;
        QObject::connect(&run, &TomographyRun::finished, &loop, &QEventLoop::quit);
        run.start();
        loop.exec();
        EXPECT_TRUE(run.failure().empty()) << run.failure();
        out->completed = run.completedIterations();
        out->kept = run.keptIteration();
        out->keptRmsMs = run.keptRmsMs();
        out->lastRmsMs = run.lastRmsMs();
        return records;
    }

    static int lowest(const std::vector<IterationRecord>& records)
    {
        int best = 0;
        for (int i = 1; i < static_cast<int>(records.size()); ++i)
            if (records[i].weighted < records[best].weighted)
                best = i;
        return best;
    }

    // The document holds the model of iteration `kept` and everything that
    // belongs to it: its misfit is that iteration's, and the rays the run kept
    // for the next one were traced on exactly this grid.
    static void expectDocumentHolds(const TomoDocument& doc, const IterationRecord& kept)
    {
        EXPECT_EQ(doc.g->getSlowness(), kept.slowness);
        const MisfitStatistics now = computeMisfitStatistics(doc, false);
        EXPECT_DOUBLE_EQ(now.rmsMs, kept.rmsMs);
        ASSERT_NE(doc.rayCache, nullptr);
        EXPECT_TRUE(doc.rayCache->matches(*doc.g));
        EXPECT_EQ(doc.info_density.size(), doc.g->cells.size());
        EXPECT_FALSE(doc.rays.empty());
    }
};

TEST_F(TomographyBestModel, DefaultRunOnTheExampleKeepsItsLowestMisfit)
{
    TomoDocument doc;
    loadSurvey(doc);
    TomographyRunOutcome outcome;
    const std::vector<IterationRecord> records = run(doc, 10, -1, &outcome);
    ASSERT_EQ(records.size(), 10u);
    for (std::size_t i = 0; i < records.size(); ++i)
        std::printf("iteration %zu: RMS %.4f ms\n", i + 1, records[i].rmsMs);

    const int best = lowest(records);
    // The example shows the fault this guards against: later iterations worse
    // than an earlier one.
    EXPECT_LT(best, 9) << "the misfit no longer rises on the example; the test needs another case";
    EXPECT_EQ(outcome.completed, 10);
    EXPECT_EQ(outcome.kept, best);
    EXPECT_DOUBLE_EQ(outcome.keptRmsMs, records[best].rmsMs);
    EXPECT_DOUBLE_EQ(outcome.lastRmsMs, records.back().rmsMs);
    expectDocumentHolds(doc, records[best]);
}

TEST_F(TomographyBestModel, StopAfterAnIterationKeepsTheBestSoFar)
{
    // Stopped after the first, third and seventh iteration.
    for (int stopAfter : {0, 2, 6}) {
        SCOPED_TRACE(stopAfter);
        TomoDocument doc;
        loadSurvey(doc);
        TomographyRunOutcome outcome;
        const std::vector<IterationRecord> records = run(doc, 10, stopAfter, &outcome);
        ASSERT_EQ(static_cast<int>(records.size()), stopAfter + 1);
        EXPECT_EQ(outcome.completed, stopAfter + 1);
        const int best = lowest(records);
        EXPECT_EQ(outcome.kept, best);
        expectDocumentHolds(doc, records[best]);
    }
}

TEST_F(TomographyBestModel, NoIterationLeavesTheModelAlone)
{
    TomoDocument doc;
    loadSurvey(doc);
    const std::vector<double> before = doc.g->getSlowness();
    TomographyRunOutcome outcome;
    EXPECT_TRUE(run(doc, 0, -1, &outcome).empty());
    EXPECT_EQ(outcome.completed, 0);
    EXPECT_EQ(outcome.kept, -1);
    EXPECT_EQ(doc.g->getSlowness(), before);
    EXPECT_TRUE(keptIterationText(outcome.kept, outcome.completed, 0.0, 0.0).isEmpty());
}

TEST(KeptIterationText, NamesTheIterationAndTheLastWhenTheyDiffer)
{
    EXPECT_EQ(keptIterationText(3, 10, 0.397, 0.518),
              "Kept model: iteration 4 of 10, RMSE: [ms] 0.397 (last iteration: [ms] 0.518)\n");
    EXPECT_EQ(keptIterationText(9, 10, 0.25, 0.25), "Kept model: iteration 10 of 10, RMSE: [ms] 0.25\n");
}

TEST_F(TomographyBestModel, TheActionReportsTheKeptIterationAndRestoreStillGoesBack)
{
    auto w = start();
    TomoDocument& doc = w->tomoDoc;
    loadSurvey(doc);
    const std::vector<double> starting = doc.g->getSlowness();
    w->set_actions_enabled(true);
    w->settings.aiFilterEnabled = false;
    answerDialog = [](QDialog& d) {
        if (d.objectName() == QLatin1String("runTomography_Dialog")) {
            d.findChild<QSpinBox*>("extIter_edit")->setValue(10);
            d.findChild<QCheckBox*>("aiFilterCheckBox")->setChecked(false);
            d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            return d.result();
        }
        return int(QDialog::Rejected);
    };
    prompter.clear();
    w->ui->actionRun_tomography_inversion->trigger();
    ASSERT_TRUE(doc.has_tomographic_info);

    const QString report = prompter.calls().back().text;
    EXPECT_EQ(prompter.calls().back().title, "Inversion results");
    EXPECT_TRUE(report.contains(QStringLiteral("Kept model: iteration "))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral(" of 10, RMSE: [ms] "))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("(last iteration: [ms] "))) << report.toStdString();
    // The RMSE line of the report is the kept model's, as is the section's grid.
    const MisfitStatistics now = computeMisfitStatistics(doc, false);
    EXPECT_TRUE(report.contains(QStringLiteral("RMSE: [ms] ") + misfitNumber(now.rmsMs) + QLatin1Char(';')));
    EXPECT_TRUE(report.contains(QStringLiteral(", RMSE: [ms] ") + misfitNumber(now.rmsMs)));

    // Restore goes back to the model from before the run, not to another
    // iteration's.
    ASSERT_TRUE(w->ui->actionRestore_previous_model->isEnabled());
    w->ui->actionRestore_previous_model->trigger();
    EXPECT_EQ(doc.g->getSlowness(), starting);
}

} // namespace
