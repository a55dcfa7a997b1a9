// Saving the model before an inversion and restoring it once.

#include "grid.h"
#include "grid_setup.h"
#include "logger.h"
#include "synthetic_survey.h"
#include "test_support.h"
#include "tomodocument.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>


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

} // namespace
