// Saving the model before an inversion and restoring it once.

#include "grid.h"
#include "grid_setup.h"
#include "logger.h"
#include "synthetic_survey.h"
#include "test_support.h"
#include "tomodocument.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>


namespace {

std::unique_ptr<TomoDocument> surveyWithPicks()
{
    return synthetic::smallTwoLayerSurvey(12, 3.0, 3, 6);
}

std::string readAll(const std::string& path)
{
    return testsupport::readFile(QString::fromStdString(path)).toStdString();
}

TEST(ModelBackup, RestoreBringsBackTheSavedModelOnce)
{
    for (bool withAi : {false, true}) {
        SCOPED_TRACE(withAi ? "with AI layers" : "without AI layers");
        auto doc = surveyWithPicks();
        Grid& g = *doc->g;
        const std::size_t n = g.cells.size();
        g.setAttenuationCoefficients(std::vector<double>(n, 0.07));
        g.cells[3].to_be_draw = false;
        if (withAi) {
            g.setAiFilteredValues(std::vector<double>(n, 812.0));
            g.setAiDiffValues(std::vector<double>(n, -3.0));
            g.has_ai_filtered = true;
        }
        const std::vector<double> slowness = g.getSlowness();
        const std::vector<bool> mask = g.getDrawMask();
        const int rows = g.righe, cols = g.col, nV = g.nV;
        doc->backup_tomography_model();
        EXPECT_TRUE(doc->hasModelBackup);
        EXPECT_EQ(doc->modelBackup.ai_filtered_values.size(), withAi ? n : 0u);

        ASSERT_FALSE(doc->runTomography(3, 1, false, true, 0, false, 0.8).empty());
        ASSERT_NE(doc->g->getSlowness(), slowness);
        doc->restore_tomography_model();
        EXPECT_FALSE(doc->hasModelBackup);
        EXPECT_EQ(doc->g->righe, rows);
        EXPECT_EQ(doc->g->col, cols);
        EXPECT_EQ(doc->g->nV, nV);
        EXPECT_EQ(doc->g->getSlowness(), slowness);
        EXPECT_EQ(doc->g->getDrawMask(), mask);
        EXPECT_EQ(doc->g->getAttenuationCoefficients(), std::vector<double>(n, 0.07));
        EXPECT_EQ(doc->g->has_ai_filtered, withAi);
        EXPECT_EQ(doc->g->getAiFilteredValues(), std::vector<double>(n, withAi ? 812.0 : 0.0));
        // Rays match the restored grid; coverage and hit counts are zero.
        EXPECT_EQ(doc->rays.size(), 3u * 12u);
        EXPECT_EQ(doc->rayHitCount, std::vector<int>(n, 0));
        EXPECT_TRUE(doc->has_tomographic_info); // flags are left as they are

        const Grid* restored = doc->g;
        doc->restore_tomography_model(); // nothing left to restore
        EXPECT_EQ(doc->g, restored);
    }
}

TEST(ModelBackup, RestoreRebuildsAMissingTopography)
{
    auto doc = surveyWithPicks();
    const std::vector<double> slowness = doc->g->getSlowness();
    doc->backup_tomography_model();
    delete doc->spEl;
    doc->spEl = nullptr;
    doc->restore_tomography_model();
    ASSERT_NE(doc->spEl, nullptr);
    EXPECT_EQ(doc->g->getSlowness(), slowness);
    EXPECT_FALSE(doc->hasModelBackup);
    EXPECT_EQ(doc->elevationX.size(), 12u + 1u); // geophones and the one shot between them
}

TEST(ModelBackup, BackupWithoutAiLayersDropsEarlierOnes)
{
    auto doc = surveyWithPicks();
    doc->g->has_ai_filtered = true;
    doc->backup_tomography_model();
    EXPECT_FALSE(doc->modelBackup.ai_diff_values.empty());
    doc->g->has_ai_filtered = false;
    doc->backup_tomography_model();
    EXPECT_FALSE(doc->modelBackup.has_ai_filtered);
    EXPECT_TRUE(doc->modelBackup.ai_filtered_values.empty());
    EXPECT_TRUE(doc->modelBackup.ai_diff_values.empty());
}

// A new grid replaces the model the restore point was saved from: after it
// there is nothing to restore, and a restore keeps the new grid.
TEST(ModelBackup, ANewGridEndsTheRestorePoint)
{
    auto doc = surveyWithPicks();
    doc->backup_tomography_model();
    ASSERT_TRUE(doc->hasModelBackup);
    const double side = doc->g->aLato / 2.0;
    ASSERT_TRUE(buildGridOnGeometry(*doc, {side, doc->g->righe * doc->g->aLato, doc->g->nV}));
    const Grid* built = doc->g;
    EXPECT_FALSE(doc->hasModelBackup);
    EXPECT_TRUE(doc->modelBackup.slowness.empty());
    doc->restore_tomography_model();
    EXPECT_EQ(doc->g, built);
    EXPECT_DOUBLE_EQ(doc->g->aLato, side);
}

TEST(ModelBackup, FailedRebuildKeepsTheCurrentGrid)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("log.txt").toStdString();
    Logger logger(path);
    auto doc = surveyWithPicks();
    doc->logger = &logger;
    doc->backup_tomography_model();
    doc->modelBackup.to_be_draw.pop_back(); // a damaged saved model
    Grid* current = doc->g;
    const std::vector<double> slowness = current->getSlowness();
    doc->restore_tomography_model();
    EXPECT_EQ(doc->g, current);
    EXPECT_EQ(doc->g->getSlowness(), slowness);
    EXPECT_TRUE(doc->hasModelBackup);
    EXPECT_NE(readAll(path).find("to be draw index out of range"), std::string::npos);

    // Without a grid the backup is left as it was.
    const int savedRows = doc->modelBackup.righe;
    delete doc->g;
    doc->g = nullptr;
    doc->backup_tomography_model();
    EXPECT_EQ(doc->modelBackup.righe, savedRows);
    EXPECT_NE(readAll(path).find("TomoDocument::backup_tomography_model called but grid (g) is not initialized."),
              std::string::npos);
}

// The misfit of a model from times traced on it afresh: RMS of the residuals
// of every pick with a computed time, as a percentage of the mean pick.
double misfitPercentOf(const TomoDocument& doc, const std::vector<std::vector<double>>& computed)
{
    double squares = 0.0, measured = 0.0;
    int n = 0;
    for (std::size_t k = 0; k < doc.ttArray.size(); ++k)
        for (std::size_t i = 0; i < doc.ttArray[k].ttMisurati.size() && i < computed[k].size(); ++i) {
            const double m = doc.ttArray[k].ttMisurati[i];
            const double c = computed[k][i];
            if (m > 0.0 && c > 0.0) {
                squares += (m - c) * (m - c);
                measured += m;
                ++n;
            }
        }
    return n > 0 ? 100.0 * std::sqrt(squares / n) / (measured / n) : -1.0;
}

// After a restore the computed times and the misfit figures are those of the
// model restored; where its rays cannot be traced (a shot moved off the grid)
// the model still comes back and the figures stay as the run left them.
TEST(ModelBackup, RestoreRecomputesTheTimesAndTheMisfitOfTheRestoredModel)
{
    for (bool traceable : {true, false}) {
        SCOPED_TRACE(traceable ? "rays traced" : "a shot off the grid");
        auto doc = surveyWithPicks();
        const std::vector<double> starting = doc->g->getSlowness();
        doc->backup_tomography_model();
        ASSERT_FALSE(doc->runTomography(3, 1, false, true, 0, false, 0.8).empty());
        // As the run action leaves them: the misfit of the model it hands back.
        std::vector<std::vector<double>> ofRun;
        for (const TravelTime& tt : doc->ttArray)
            ofRun.push_back(tt.ttCalcolati);
        doc->RMSE_tomography = misfitPercentOf(*doc, ofRun);
        doc->RMSE_attenuation = 4.0;
        const double rmseOfRun = doc->RMSE_tomography;
        if (!traceable)
            doc->ttArray[0].shotPos2d.x = 1.0e6;

        doc->restore_tomography_model();
        ASSERT_EQ(doc->g->getSlowness(), starting);
        EXPECT_FALSE(doc->hasModelBackup);
        std::vector<std::vector<double>> held;
        for (const TravelTime& tt : doc->ttArray)
            held.push_back(tt.ttCalcolati);
        if (!traceable) {
            EXPECT_TRUE(doc->rays.empty());
            EXPECT_EQ(held, ofRun);
            EXPECT_EQ(doc->RMSE_tomography, rmseOfRun);
            EXPECT_EQ(doc->RMSE_attenuation, 4.0);
            continue;
        }
        std::vector<std::vector<int>> paths;
        std::vector<std::vector<double>> fresh;
        doc->traceRaysOnCurrentGrid(paths, &fresh);
        ASSERT_EQ(fresh.size(), held.size());
        int stale = 0;
        for (std::size_t k = 0; k < fresh.size(); ++k) {
            ASSERT_EQ(fresh[k].size(), held[k].size());
            for (std::size_t i = 0; i < fresh[k].size(); ++i)
                stale += std::fabs(held[k][i] - fresh[k][i]) > 1e-9;
        }
        EXPECT_EQ(stale, 0) << "computed times not of the restored model";
        const double restored = misfitPercentOf(*doc, fresh);
        ASSERT_GT(std::fabs(restored - rmseOfRun), 1.0) << "the starting model fits worse than the run's";
        EXPECT_NEAR(doc->RMSE_tomography, restored, 1e-9 * restored);
        EXPECT_EQ(doc->RMSE_attenuation, -1.0) << "no attenuation tomography: no figure";
    }
}

} // namespace
