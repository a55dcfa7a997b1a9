// A whole session on the example survey through the main window: new project
// from the five shot records, automatic picks, geometry, grid, starting model,
// ten iterations of the tomography, the section, and the project saved and
// opened again. Dialogs and message boxes are answered by the test.
//
// The steps whose menu actions are built elsewhere (new project, auto pick,
// geometry, grid, save, open) each sit in one small function below that drives
// the same engine calls as their actions; the tomography steps go through the
// menu actions and their dialogs.

#include "ui_quovera_mainwindows.h" // generated for this executable too

#include "../app/app_fixture.h"

#include "Splines.h"
#include "grid.h"
#include "project_reader.h"
#include "project_writer.h"
#include "tomography_run.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>
#include <thread>

namespace {

const QString exampleFolder = QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/");

// The example's true model (its README): 600 m/s down to 5 m below the
// ground, 2000 m/s beneath.
double trueVelocity(double depth)
{
    return depth < 5.0 ? 600.0 : 2000.0;
}

// A small grid (96 x 24 cells) keeps the session quick.
constexpr double cellSide = 0.5;
constexpr double maxDepth = 12.0;
constexpr int nodesPerSide = 4;
constexpr int smoothingCells = 2;
constexpr int rayBasedSmoothing = 3;

class TwoLayerSession : public AppTest {
protected:
    // ---- Steps done through the engines of their actions.

    void newProjectFromShots(Quovera_MainWindows& w)
    {
        QStringList shots;
        for (int i = 1; i <= 5; ++i)
            shots << exampleFolder + QStringLiteral("shot_%1.sg2").arg(i, 2, 10, QLatin1Char('0'));
        ASSERT_EQ(w.tomoDoc.loadTraces_PWaves(shots), 0);
        ASSERT_TRUE(w.tomoDoc.initGeometryFromTraceSets());
        w.set_actions_enabled(true);
    }

    void autoPickAllTraces(Quovera_MainWindows& w)
    {
        TomoDocument& doc = w.tomoDoc;
        for (std::size_t set = 0; set < doc.traceSets.size(); ++set)
            for (std::size_t trace = 0; trace < doc.traceSets[set].traces.size(); ++trace) {
                QString error;
                doc.aiAutoPickTrace(int(trace), int(set), false, &error);
                ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            }
    }

    void acceptGeometry(Quovera_MainWindows& w)
    {
        // The geometry read from the records: one spread of 24 geophones, five shots.
        ASSERT_EQ(w.tomoDoc.goephonesStringSet.size(), 1u);
        ASSERT_EQ(w.tomoDoc.goephonesStringSet[0].size(), 24u);
        ASSERT_EQ(w.tomoDoc.ttArray.size(), 5u);
    }

    void setUpGrid(Quovera_MainWindows& w)
    {
        TomoDocument& doc = w.tomoDoc;
        const double length = doc.prepareGridGeometry();
        ASSERT_TRUE(doc.initGrid(static_cast<int>(length / cellSide), static_cast<int>(std::lround(maxDepth / cellSide)),
                                 cellSide, nodesPerSide));
        w.set_actions_enabled(true);
    }

    void saveProject(Quovera_MainWindows& w, const QString& path)
    {
        ProjectWriter writer;
        ColorPaletteList palettes = w.palettes;
        std::thread worker(SaveProject, &writer, path.toStdString(), w.workFolder, &w.tomoDoc, w.refractionData,
                           &palettes, &w.boreholeSet, &w.printLayout);
        worker.join();
        ASSERT_EQ(writer.status, 0) << writer.errorMessage;
    }

    void openProject(Quovera_MainWindows& w, const QString& path)
    {
        projectReader reader;
        projectxml::GridRecord grid;
        std::thread worker(LoadProject, &reader, path.toStdString(), w.workFolder, &w.tomoDoc, &grid,
                           w.refractionData, &w.palettes, &w.boreholeSet, &w.printLayout);
        worker.join();
        ASSERT_EQ(reader.status, 0) << reader.errorMessage;
        TomoDocument& doc = w.tomoDoc;
        const double length = doc.prepareGridGeometry();
        ASSERT_GT(length, 0.0);
        ASSERT_TRUE(doc.initGrid(grid.col, grid.righe, grid.aLato, grid.nV));
        auto* restored = new Grid(grid.righe, grid.col, grid.nV, grid.aLato, grid.slowness, grid.to_be_draw,
                                  grid.coef_attenuation, *doc.spEl);
        delete doc.g;
        doc.g = restored;
        w.set_actions_enabled(true);
    }

    // ---- Steps through the menu actions and their dialogs.

    void defineStartingModel(Quovera_MainWindows& w)
    {
        answerDialog = [](QDialog& d) {
            d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            return d.result();
        };
        w.ui->actionDefine_model_velocity->trigger();
        answerDialog = nullptr;
    }

    void runTomography(Quovera_MainWindows& w, int iterations)
    {
        answerDialog = [iterations](QDialog& d) {
            d.findChild<QSpinBox*>("extIter_edit")->setValue(iterations);
            d.findChild<QSpinBox*>("smooth_Edit")->setValue(smoothingCells);
            d.findChild<QComboBox*>("typeOfSmoothingCBox")->setCurrentIndex(rayBasedSmoothing);
            d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            return d.result();
        };
        w.ui->actionRun_tomography_inversion->trigger();
        answerDialog = nullptr;
    }
};

TEST_F(TwoLayerSession, ShotsToVelocitySectionAndBack)
{
    auto w = start();
    w->settings.aiFilterEnabled = false;
    newProjectFromShots(*w);
    autoPickAllTraces(*w);
    acceptGeometry(*w);
    setUpGrid(*w);
    defineStartingModel(*w);
    ASSERT_EQ(w->tomoDoc.speedLayers.size(), 1u);
    runTomography(*w, 10);

    TomoDocument& doc = w->tomoDoc;
    ASSERT_TRUE(doc.has_tomographic_info);
    EXPECT_EQ(w->ui->tabWidget->currentIndex(), 2);
    EXPECT_TRUE(w->ui->tabWidget->isTabEnabled(2));
    EXPECT_TRUE(prompter.anyTextContains("RMSE: [ms] "));

    // The misfit of the final model.
    const MisfitStatistics misfit = computeMisfitStatistics(doc, false);
    ASSERT_GT(misfit.picks, 100u);
    std::printf("RMS misfit %.3f ms over %zu picks\n", misfit.rmsMs, misfit.picks);
    EXPECT_LT(misfit.rmsMs, 1.0);

    // Well-covered cells recover the true velocities. A traveltime tomogram
    // blurs the sharp interface at 5 m over some metres, so cells whose
    // centre lies within 3.5 m of it are not judged; well covered means a ray
    // coverage of at least 30 % of the largest.
    const Grid& g = *doc.g;
    ASSERT_EQ(doc.coorcount.size(), g.cells.size());
    double most = 0.0;
    for (double c : doc.coorcount)
        most = std::max(most, c);
    int checked = 0;
    int within = 0;
    for (int r = 0; r < g.righe; ++r)
        for (int c = 0; c < g.col; ++c) {
            const std::size_t i = std::size_t(c) + std::size_t(r) * std::size_t(g.col);
            const double depth = (r + 0.5) * g.aLato;
            if (doc.coorcount[i] < 0.3 * most || std::abs(depth - 5.0) < 3.5)
                continue;
            const double v = g.getVelocity(unsigned(i));
            const double error = std::abs(v - trueVelocity(depth)) / trueVelocity(depth);
            ++checked;
            within += error <= 0.15 ? 1 : 0;
            EXPECT_LE(error, 0.15) << "row " << r << " column " << c << ": " << v << " m/s";
        }
    std::printf("well-covered cells: %d, within 15 %%: %d\n", checked, within);
    EXPECT_GT(checked, 100);

    // Saved and opened again: the same section.
    const std::vector<double> section = g.getSlowness();
    const std::vector<bool> drawn = g.getDrawMask();
    const QString file = home.path() + QStringLiteral("/two_layers.vexa");
    saveProject(*w, file);
    auto reopened = start();
    openProject(*reopened, file);
    ASSERT_NE(reopened->tomoDoc.g, nullptr);
    EXPECT_EQ(reopened->tomoDoc.g->getSlowness(), section);
    EXPECT_EQ(reopened->tomoDoc.g->getDrawMask(), drawn);
    EXPECT_TRUE(reopened->tomoDoc.has_tomographic_info);
}

} // namespace
