// The tomography actions of the main window: the run on its worker with
// progress, stop and report, the AI-filter choice and post-filter, the
// starting model, the restore of the previous model and the comparison window.

#include <algorithm>
#include "app_fixture.h"

#include "../onnx/failing_networks.h"
#include "Splines.h"
#include "ai_filter_comparison_dialog.h"
#include "ai_tomo_filter.h"
#include "drawttime.h"
#include "grid.h"
#include "print_layout_editor.h"
#include "progresstomography_dialog.h"
#include "starting_model.h"
#include "test_support.h"
#include "tomography_run.h"
#include "vtkviewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>

namespace {

const QString examplePicks = QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte");

class TomographyActions : public AppTest {
protected:
    // The example survey's picks on a coarse grid (1 m cells, 10 rows): quick to invert.
    std::unique_ptr<Quovera_MainWindows> startWithSurvey()
    {
        auto w = start();
        TomoDocument& doc = w->tomoDoc;
        EXPECT_EQ(doc.loadTravelTimes(examplePicks), 0);
        const double length = doc.prepareGridGeometry();
        EXPECT_TRUE(doc.initGrid(static_cast<int>(length), 10, 1.0, 4));
        w->set_actions_enabled(true);
        w->settings.aiFilterEnabled = false;
        dialogs.clear(); // the first-start settings
        return w;
    }

    // Answers the settings dialog with `iterations` external iterations, the
    // AI box as given, and OK.
    void answerSettings(int iterations, bool ai = false)
    {
        answerDialog = [this, iterations, ai](QDialog& d) {
            if (d.objectName() == QLatin1String("runTomography_Dialog")) {
                d.findChild<QSpinBox*>("extIter_edit")->setValue(iterations);
                d.findChild<QSpinBox*>("solvIter_Edit")->setValue(5);
                d.findChild<QCheckBox*>("aiFilterCheckBox")->setChecked(ai);
                d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
                return d.result();
            }
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == aiScopeAnswer)
                        b->click();
                return 0;
            }
            return int(QDialog::Rejected);
        };
    }

    // Runs the inversion from its menu action; a timer on the GUI thread
    // calls `tick` every millisecond while the run is going on (the run
    // itself takes only tens of them).
    static void runSampled(Quovera_MainWindows& w, const std::function<void()>& tick)
    {
        QTimer sampler;
        sampler.setTimerType(Qt::PreciseTimer);
        sampler.setInterval(1);
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (w.isTomographyRunning())
                tick();
        });
        sampler.start();
        w.ui->actionRun_tomography_inversion->trigger();
        sampler.stop();
    }

    QString log() const
    {
        QFile f(workFolder() + QStringLiteral("Quovera_log.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QString aiScopeAnswer = QStringLiteral("Only this run");
};

// What the Target curves view draws of the computed traveltimes.
int computedCurvePixels(Quovera_MainWindows& w)
{
    drawTTime& view = *w.ui->target_tt_plot;
    view.twoColors = true;
    view.resize(900, 600);
    return redPixels(view.grab().toImage());
}

// The Target curves view draws the computed times of the model: after a run
// and in the project opened again; a new grid, which drops the model and its
// computed times, leaves none drawn.
TEST_F(TomographyActions, TargetCurvesDrawTheComputedTimesOfTheModel)
{
    auto w = startWithSurvey();
    TomoDocument& doc = w->tomoDoc;
    answerSettings(1);
    w->ui->actionRun_tomography_inversion->trigger();
    ASSERT_TRUE(doc.has_tomographic_info);
    EXPECT_GT(computedCurvePixels(*w), 300) << "after the run";
    const QString file = QDir(home.path()).filePath(QStringLiteral("computed.vexa"));
    prompter.answerFile(file);
    w->ui->actionSave_Project_As->trigger();
    ASSERT_TRUE(w->hasProjectFile);

    answerDialog = [](QDialog& d) { return answerGridDialog(d, 8.0, 0.5, 4); };
    w->ui->actionGrid->trigger();
    ASSERT_FALSE(doc.has_tomographic_info);
    EXPECT_EQ(computedCurvePixels(*w), 0) << "after a new grid";

    answerDialog = nullptr;
    auto opened = start();
    prompter.answerFile(file);
    opened->ui->actionLoad_Project->trigger();
    ASSERT_TRUE(opened->tomoDoc.has_tomographic_info);
    EXPECT_GT(computedCurvePixels(*opened), 300) << "in the project opened";
}

// The section title gives the misfit of the model shown: after Restore
// previous model that of the model restored, whose computed times the
// traveltime diagrams then draw; after a new grid none.
TEST_F(TomographyActions, TheSectionTitleGivesTheMisfitOfTheModelShown)
{
    auto w = startWithSurvey();
    TomoDocument& doc = w->tomoDoc;
    vtkViewer& view = *w->ui->vtk_widget;
    answerSettings(2);
    w->ui->actionRun_tomography_inversion->trigger();
    ASSERT_TRUE(doc.has_tomographic_info);
    const double ofRun = doc.RMSE_tomography;
    ASSERT_GT(ofRun, 0.0);
    const QString runTitle = view.titleText();
    ASSERT_TRUE(runTitle.endsWith(QStringLiteral(" - RMSE %1 %").arg(ofRun, 0, 'f', 6))) << runTitle.toStdString();

    w->ui->actionRestore_previous_model->trigger();
    ASSERT_FALSE(doc.hasModelBackup);
    std::vector<std::vector<int>> paths;
    std::vector<std::vector<double>> fresh;
    doc.traceRaysOnCurrentGrid(paths, &fresh);
    ASSERT_EQ(fresh.size(), doc.ttArray.size());
    double squares = 0.0, measured = 0.0;
    int n = 0, stale = 0;
    for (std::size_t k = 0; k < fresh.size(); ++k) {
        const TravelTime& tt = doc.ttArray[k];
        ASSERT_EQ(tt.ttCalcolati.size(), fresh[k].size());
        for (std::size_t i = 0; i < fresh[k].size(); ++i) {
            stale += std::fabs(tt.ttCalcolati[i] - fresh[k][i]) > 1e-9;
            if (i < tt.ttMisurati.size() && tt.ttMisurati[i] > 0.0 && fresh[k][i] > 0.0) {
                squares += (tt.ttMisurati[i] - fresh[k][i]) * (tt.ttMisurati[i] - fresh[k][i]);
                measured += tt.ttMisurati[i];
                ++n;
            }
        }
    }
    ASSERT_GT(n, 0);
    const double restored = 100.0 * std::sqrt(squares / n) / (measured / n);
    ASSERT_GT(std::fabs(restored - ofRun), 1.0);
    EXPECT_EQ(stale, 0) << "computed times of the model given up";
    EXPECT_TRUE(view.titleText().endsWith(QStringLiteral(" - RMSE %1 %").arg(restored, 0, 'f', 6)))
        << view.titleText().toStdString() << " (restored model " << restored << ", run " << ofRun << ")";

    answerDialog = [](QDialog& d) { return answerGridDialog(d, 8.0, 0.5, 4); };
    w->ui->actionGrid->trigger();
    ASSERT_FALSE(doc.has_tomographic_info);
    view.showProfile(ProfileShowType::Velocity);
    EXPECT_TRUE(view.titleText().endsWith(QStringLiteral(" - RMSE - %"))) << view.titleText().toStdString();
}

// The print layout editor edits and reads the document from a window of its
// own: while the run replaces the model it takes no input, and it is given
// back afterwards as it was.
TEST_F(TomographyActions, TheLayoutEditorTakesNoInputWhileTheRunOwnsTheDocument)
{
    auto w = startWithSurvey();
    answerSettings(3);
    w->printLayoutAction->trigger();
    ASSERT_NE(w->printLayoutEditor, nullptr);
    ASSERT_TRUE(w->printLayoutEditor->isEnabled());
    int ticksWhileRunning = 0;
    bool editorEverEnabled = false;
    runSampled(*w, [&] {
        ++ticksWhileRunning;
        editorEverEnabled |= w->printLayoutEditor->isEnabled();
    });
    EXPECT_GT(ticksWhileRunning, 0);
    EXPECT_FALSE(editorEverEnabled);
    EXPECT_TRUE(w->printLayoutEditor->isEnabled());
}

TEST_F(TomographyActions, RunOnTheWorkerReportsTheMisfitAndShowsTheModel)
{
    auto w = startWithSurvey();
    answerSettings(3);
    const std::vector<double> before = w->tomoDoc.g->getSlowness();

    // A timer on the GUI thread samples the window while the run is going on.
    int ticksWhileRunning = 0;
    bool runActionEverEnabledWhileRunning = false;
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    runSampled(*w, [&] {
        if (ticksWhileRunning > 0)
            longestGap = std::max(longestGap, sinceTick.elapsed());
        sinceTick.start();
        ++ticksWhileRunning;
        runActionEverEnabledWhileRunning |= w->ui->actionRun_tomography_inversion->isEnabled();
    });

    EXPECT_EQ(dialogs, std::vector<std::string>{"runTomography_Dialog"}); // AI box unchanged: no question
    EXPECT_GT(ticksWhileRunning, 2);
    EXPECT_FALSE(runActionEverEnabledWhileRunning);
    std::printf("event loop: %d ticks during the run, longest gap %lld ms\n", ticksWhileRunning,
                static_cast<long long>(longestGap));
    EXPECT_FALSE(w->isTomographyRunning());
    EXPECT_TRUE(w->ui->actionRun_tomography_inversion->isEnabled());
    EXPECT_TRUE(w->centralWidget()->isEnabled());

    TomoDocument& doc = w->tomoDoc;
    EXPECT_TRUE(doc.has_tomographic_info);
    EXPECT_NE(doc.g->getSlowness(), before);
    EXPECT_TRUE(doc.hasModelBackup);
    EXPECT_EQ(doc.modelBackup.slowness, before);
    EXPECT_EQ(doc.info_density.size(), doc.g->cells.size());
    EXPECT_GE(doc.RMSE_tomography, 0.0);
    EXPECT_TRUE(w->ui->actionRestore_previous_model->isEnabled());
    EXPECT_TRUE(w->ui->actionShow_rays->isChecked());
    EXPECT_EQ(w->ui->tabWidget->currentIndex(), 2);
    EXPECT_TRUE(doc.modified);

    ASSERT_EQ(prompter.count(PromptService::Kind::Information), 1u);
    const ScriptedPromptService::Call& report = prompter.calls().back();
    EXPECT_EQ(report.title, "Inversion results");
    EXPECT_TRUE(report.text.startsWith("Elapsed time: [s] ")) << report.text.toStdString();
    EXPECT_TRUE(report.text.contains("RMSE: [ms] "));
    EXPECT_TRUE(report.text.contains("MaxError: [ms] "));
    EXPECT_FALSE(report.text.contains("Attenuation")); // no amplitudes sampled

    // One statistics line per iteration after the first.
    const QString text = log();
    EXPECT_EQ(text.count("Running Tomography - external iteration"), 6);
    EXPECT_TRUE(text.contains("Running Tomography :Multi thread mode. "));
    EXPECT_EQ(text.count("NORM L2 "), 2 + 1);
    EXPECT_FALSE(text.contains("Stop Request by the user."));
}

TEST_F(TomographyActions, StopEndsAfterTheIterationInProgressWithTheFullReport)
{
    auto w = startWithSurvey();
    answerSettings(10);
    int stopsSent = 0;
    // Cancel as soon as the progress window is up: iteration 0 is then in progress.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<ProgressTomography_Dialog*>(top)) {
                progress->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
                ++stopsSent;
            }
    });
    w->ui->actionRun_tomography_inversion->trigger();
    ASSERT_EQ(stopsSent, 1);
    const QString text = log();
    EXPECT_EQ(text.count("Updating tomographic profile ... COMPLETED."), 1);
    EXPECT_TRUE(text.contains("Running Tomography - external iteration 0 ... COMPLETED."));
    EXPECT_TRUE(text.contains("Stop Request by the user."));
    EXPECT_TRUE(text.contains("Quovera_MainWindows::on_tomo_stopped"));
    EXPECT_EQ(prompter.count(PromptService::Kind::Information), 1u);
    EXPECT_TRUE(w->tomoDoc.has_tomographic_info);
    EXPECT_EQ(w->tomoDoc.info_density.size(), w->tomoDoc.g->cells.size());
    EXPECT_TRUE(w->ui->actionRestore_previous_model->isEnabled());
}

TEST_F(TomographyActions, CancelledSettingsOrTooFewPicksChangeNothing)
{
    auto w = startWithSurvey();
    const Grid* grid = w->tomoDoc.g;
    answerDialog = [](QDialog&) { return int(QDialog::Rejected); };
    w->ui->actionRun_tomography_inversion->trigger();
    EXPECT_EQ(dialogs, std::vector<std::string>{"runTomography_Dialog"});
    EXPECT_EQ(w->tomoDoc.g, grid);
    EXPECT_FALSE(w->tomoDoc.hasModelBackup);
    EXPECT_FALSE(w->tomoDoc.modified);

    // Most picks removed: the user is asked first, and No ends the action.
    for (TravelTime& t : w->tomoDoc.ttArray)
        std::fill(t.ttMisurati.begin() + 3, t.ttMisurati.end(), 0.0);
    prompter.answerButton(PromptService::No);
    w->ui->actionRun_tomography_inversion->trigger();
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(prompter.anyTextContains("Incomplete set of picks."));
    EXPECT_EQ(w->tomoDoc.g, grid);
}

TEST_F(TomographyActions, NoGridOrAFailingIterationEndCleanly)
{
    // Without a grid (and none made by the grid set-up) the settings never open.
    auto w = startWithSurvey();
    w->tomoDoc.clearGrid();
    answerSettings(3);
    w->ui->actionRun_tomography_inversion->trigger();
    EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), std::string("runTomography_Dialog")), 0);
    EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), std::string("gridDialog")), 1) << "a cancel is not asked again";
    EXPECT_TRUE(log().contains("grid does not exist; ask for parameter"));
    EXPECT_FALSE(w->tomoDoc.hasModelBackup);

    // An iteration that cannot run (no topography under the grid): the run
    // ends, the user is told, and the window is usable again.
    auto v = startWithSurvey();
    delete v->tomoDoc.spEl;
    v->tomoDoc.spEl = nullptr;
    answerSettings(3);
    v->ui->actionRun_tomography_inversion->trigger();
    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    EXPECT_TRUE(prompter.anyTextContains("The inversion ended early"));
    EXPECT_EQ(prompter.count(PromptService::Kind::Information), 0u); // no computed time: no report
    EXPECT_FALSE(v->tomoDoc.has_tomographic_info);
    EXPECT_FALSE(v->isTomographyRunning());
    EXPECT_TRUE(v->ui->actionRun_tomography_inversion->isEnabled());
    EXPECT_TRUE(v->centralWidget()->isEnabled());
    // Nothing was computed: no restore point of the unchanged model, no change to save.
    EXPECT_TRUE(prompter.anyTextContains("no topography")) << "the cause is not named";
    EXPECT_FALSE(v->tomoDoc.hasModelBackup);
    EXPECT_FALSE(v->tomoDoc.modified);
    EXPECT_FALSE(v->ui->actionRestore_previous_model->isEnabled());
}

// A run refused after a good one (a geophone moved off the grid): the user is
// told why, and the window keeps the model, its rays, the restore point of the
// model before the good run and the saved state; no results box.
TEST_F(TomographyActions, ARefusedRunSaysWhyAndKeepsTheModelItsRaysAndTheRestorePoint)
{
    auto w = startWithSurvey();
    TomoDocument& doc = w->tomoDoc;
    const std::vector<double> start = doc.g->getSlowness();
    answerSettings(2);
    w->ui->actionRun_tomography_inversion->trigger();
    ASSERT_TRUE(doc.has_tomographic_info);
    ASSERT_EQ(prompter.count(PromptService::Kind::Information), 1u);
    const std::vector<double> result = doc.g->getSlowness();
    const std::vector<std::vector<int>> rays = doc.rays;
    ASSERT_FALSE(rays.empty());
    ASSERT_EQ(doc.modelBackup.slowness, start);
    w->updateWindowTitle(false); // as a save leaves it
    const int tab = w->ui->tabWidget->currentIndex();

    doc.goephonesStringSet[0].back().x += 1000.0;
    w->ui->actionRun_tomography_inversion->trigger();

    ASSERT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    EXPECT_TRUE(prompter.anyTextContains("lies outside the tomography grid")) << "the cause is not named";
    EXPECT_EQ(prompter.count(PromptService::Kind::Information), 1u) << "a results box for a run that did nothing";
    EXPECT_EQ(doc.g->getSlowness(), result);
    EXPECT_EQ(doc.rays, rays);
    EXPECT_TRUE(w->ui->actionShow_rays->isEnabled());
    EXPECT_TRUE(doc.hasModelBackup);
    EXPECT_EQ(doc.modelBackup.slowness, start);
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(w->ui->tabWidget->currentIndex(), tab);
    EXPECT_TRUE(w->ui->actionRun_tomography_inversion->isEnabled());

    // The restore point is still the model before the good run.
    doc.goephonesStringSet[0].back().x -= 1000.0;
    w->ui->actionRestore_previous_model->trigger();
    EXPECT_EQ(doc.g->getSlowness(), start);
}

// Every time missing, rejected or infinite: no pick can take part, and the
// user is told so before anything is asked or changed.
TEST_F(TomographyActions, WithoutAPickToInvertTheRunIsRefusedAtOnce)
{
    auto w = startWithSurvey();
    TomoDocument& doc = w->tomoDoc;
    for (TravelTime& t : doc.ttArray)
        for (std::size_t j = 0; j < t.ttMisurati.size(); ++j)
            t.ttMisurati[j] = j == 4 ? std::numeric_limits<double>::infinity()
                                     : (j % 2 ? pickstate::NoPick : pickstate::Rejected);
    const std::vector<double> start = doc.g->getSlowness();
    const int tab = w->ui->tabWidget->currentIndex();
    answerSettings(3);
    w->ui->actionRun_tomography_inversion->trigger();

    EXPECT_TRUE(dialogs.empty()) << dialogs.front();
    ASSERT_EQ(prompter.calls().size(), 1u);
    EXPECT_EQ(prompter.calls().front().kind, PromptService::Kind::Warning);
    EXPECT_EQ(prompter.calls().front().text,
              "No pick takes part in the inversion: every traveltime is missing or rejected.");
    EXPECT_FALSE(doc.has_tomographic_info);
    EXPECT_EQ(doc.g->getSlowness(), start);
    EXPECT_FALSE(doc.hasModelBackup);
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(w->ui->tabWidget->currentIndex(), tab);
}

TEST_F(TomographyActions, AiChoiceScopeFilterComparisonAndRestore)
{
    auto w = startWithSurvey();
    TomoDocument& doc = w->tomoDoc;
    const std::vector<double> startingModel = doc.g->getSlowness();
    ASSERT_EQ(doc.aiFilterProjectPref, -1);

    // "Only this run": the filter runs, the project's preference stays.
    answerSettings(2, true);
    w->ui->actionRun_tomography_inversion->trigger();
    EXPECT_TRUE(std::find(dialogs.begin(), dialogs.end(), "QMessageBox") != dialogs.end());
    EXPECT_EQ(doc.aiFilterProjectPref, -1);
    ASSERT_TRUE(doc.g->has_ai_filtered) << log().toStdString();
    EXPECT_TRUE(log().contains("AI post-filter (Tarvik M3): COMPLETED."));
    EXPECT_TRUE(w->ui->actionAI_Filter_Comparison->isEnabled());
    EXPECT_TRUE(w->ui->actionShow_AI_Filtered_Model->isEnabled());

    // The comparison window: kept after its first use, captions from the model.
    w->ui->actionAI_Filter_Comparison->trigger();
    auto* comparison = w->findChild<AiFilterComparisonDialog*>();
    ASSERT_NE(comparison, nullptr);
    EXPECT_TRUE(comparison->isVisible());
    EXPECT_TRUE(comparison->inversionCaptionLabel->text().startsWith("SIRT inversion, with rays, RMSE "));
    EXPECT_TRUE(comparison->filteredCaptionLabel->text().contains(" m/s to "));
    EXPECT_TRUE(comparison->differenceCaptionLabel->text().contains("(scale +/-"));
    w->ui->actionAI_Filter_Comparison->trigger();
    EXPECT_EQ(w->findChildren<AiFilterComparisonDialog*>().size(), 1u);

    // "Whole project" with the box unchecked again: the preference becomes off,
    // and the open comparison, of a model that has no AI values now, goes.
    doc.aiFilterProjectPref = 1;
    aiScopeAnswer = QStringLiteral("Whole project");
    answerSettings(1, false);
    w->ui->actionRun_tomography_inversion->trigger();
    EXPECT_EQ(doc.aiFilterProjectPref, 0);
    EXPECT_FALSE(doc.g->has_ai_filtered);
    EXPECT_FALSE(comparison->isVisible());

    // Restore: the model before the last run, which had AI values.
    const std::vector<double> beforeLastRun = doc.modelBackup.slowness;
    EXPECT_NE(beforeLastRun, startingModel);
    w->ui->actionRestore_previous_model->trigger();
    EXPECT_EQ(doc.g->getSlowness(), beforeLastRun);
    EXPECT_TRUE(doc.g->has_ai_filtered);
    EXPECT_FALSE(doc.hasModelBackup);
    EXPECT_FALSE(w->ui->actionRestore_previous_model->isEnabled());
    EXPECT_TRUE(w->ui->actionAI_Filter_Comparison->isEnabled());
    EXPECT_FALSE(doc.rays.empty());
    EXPECT_TRUE(w->centralWidget()->isEnabled());

    // A run with the filter while the comparison is open: its panels show the
    // new run's filtered model, not the one it replaced.
    w->ui->actionAI_Filter_Comparison->trigger();
    ASSERT_TRUE(comparison->isVisible());
    const auto filteredOfModel = [&doc] {
        std::vector<double> values(doc.g->cells.size(), std::numeric_limits<double>::quiet_NaN());
        for (std::size_t i = 0; i < values.size(); ++i)
            if (doc.g->cells[i].to_be_draw)
                values[i] = doc.g->cells[i].aiFilteredValue;
        return values;
    };
    const auto sameValues = [](const std::vector<double>& a, const std::vector<double>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
    };
    const std::vector<double> shownBefore = comparison->filteredView->values;
    ASSERT_TRUE(sameValues(shownBefore, filteredOfModel()));
    answerSettings(2, true);
    w->ui->actionRun_tomography_inversion->trigger();
    ASSERT_TRUE(doc.g->has_ai_filtered);
    ASSERT_FALSE(sameValues(shownBefore, filteredOfModel())) << "the run left the filtered model as it was";
    EXPECT_TRUE(comparison->isVisible());
    EXPECT_TRUE(sameValues(comparison->filteredView->values, filteredOfModel()));

    // New shots: the comparison of the model they replace does not stay up.
    w->ui->actionAI_Filter_Comparison->trigger();
    ASSERT_TRUE(comparison->isVisible());
    doc.modified = false;
    answerDialog = [](QDialog& d) { return d.result(); };
    prompter.answerFiles({QStringLiteral(QUOVERA_REALDATA_DIR "/segy/segyio_two_shots.sgy")});
    w->ui->actionNew->trigger();
    ASSERT_EQ(doc.traceSets.size(), 1u);
    EXPECT_FALSE(comparison->isVisible());
}

namespace {

// The colour a panel paints cell (row, column) with, read at the cell's centre.
QColor cellColour(ComparisonSectionView& view, const QImage& image, int row, int column)
{
    const double side = std::min(double(view.width()) / view.columns, double(view.height()) / view.rows);
    const double left = (view.width() - side * view.columns) / 2.0;
    const double top = (view.height() - side * view.rows) / 2.0;
    return image.pixelColor(int((left + (column + 0.5) * side) * image.width() / view.width()),
                            int((top + (row + 0.5) * side) * image.height() / view.height()));
}

} // namespace

// The two velocity panels spread the palette's colours over the velocities
// they show, whatever layer the section shows and whatever range that
// layer gave the palette.
TEST_F(TomographyActions, TheComparisonPanelsColourTheVelocitiesWhateverTheSectionShows)
{
    auto w = startWithSurvey();
    answerSettings(2, true);
    w->ui->actionRun_tomography_inversion->trigger();
    ASSERT_TRUE(w->tomoDoc.g->has_ai_filtered) << log().toStdString();
    for (QAction* layer : {w->ui->actionShow_AI_Difference_Map, w->ui->actionVertical_Gradient}) {
        SCOPED_TRACE(layer->objectName().toStdString());
        layer->trigger();
        ASSERT_TRUE(layer->isChecked());
        w->ui->actionAI_Filter_Comparison->trigger();
        auto* comparison = w->findChild<AiFilterComparisonDialog*>();
        ASSERT_NE(comparison, nullptr);
        const ColorGradient& gradient = w->palettes.getCurrentPalette().color_gradient;
        // The slowest and the fastest cell of the two panels take the ends
        // of the palette; between them the panels show many colours.
        double slowest = std::numeric_limits<double>::infinity(), fastest = -slowest;
        for (ComparisonSectionView* view : {comparison->inversionView, comparison->filteredView})
            for (double v : view->values)
                if (std::isfinite(v)) {
                    slowest = std::min(slowest, v);
                    fastest = std::max(fastest, v);
                }
        ASSERT_LT(slowest, fastest);
        int ends = 0, endsOff = 0;
        for (ComparisonSectionView* view : {comparison->inversionView, comparison->filteredView}) {
            view->resize(600, 300);
            const QImage image = view->grab().toImage();
            std::set<QRgb> colours;
            for (int r = 0; r < view->rows; ++r)
                for (int c = 0; c < view->columns; ++c) {
                    const double v = view->values[std::size_t(c + r * view->columns)];
                    if (std::isnan(v))
                        continue;
                    const QColor colour = cellColour(*view, image, r, c);
                    colours.insert(colour.rgb());
                    if (v == slowest || v == fastest) {
                        ++ends;
                        endsOff += colour != gradient.getColor(v == slowest ? 0.0 : 1.0);
                    }
                }
            EXPECT_GT(colours.size(), 100u);
        }
        EXPECT_GE(ends, 2);
        EXPECT_EQ(endsOff, 0);
        layer->trigger(); // back to the velocity section
    }
}

// A filter that answers not-a-number is a failed filter: the user is told,
// and the model has no AI layers to show.
TEST_F(TomographyActions, AFilterAnsweringNotANumberLeavesTheModelWithoutAiLayers)
{
    const QString path = home.filePath("filter.onnx");
    ASSERT_TRUE(testsupport::writeFile(path, onnxtest::tomoFilterThatAnswersNotANumber(8)));
    auto w = startWithSurvey();
    w->tomoDoc.aiTomoFilter = std::make_shared<AiTomoFilter>(path);
    answerSettings(2, true);
    w->ui->actionRun_tomography_inversion->trigger();
    EXPECT_FALSE(w->tomoDoc.g->has_ai_filtered);
    EXPECT_TRUE(log().contains("AI post-filter (Tarvik M3): FAILED"));
    ASSERT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    EXPECT_TRUE(prompter.calls().back().text.contains("not finite")) << prompter.calls().back().text.toStdString();
    for (QAction* a : {w->ui->actionAI_Filter_Comparison, w->ui->actionShow_AI_Filtered_Model,
                       w->ui->actionShow_AI_Difference_Map})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(TomographyActions, StartingModelActionReplacesTheGridOnlyOnOk)
{
    auto w = startWithSurvey();
    TomoDocument& doc = w->tomoDoc;
    answerDialog = [](QDialog& d) {
        d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
        return d.result();
    };
    const std::vector<double> before = doc.g->getSlowness();
    w->ui->actionDefine_model_velocity->trigger();
    EXPECT_EQ(dialogs, std::vector<std::string>{"select_speed_Dialog"});
    EXPECT_TRUE(doc.speedLayers.empty());
    EXPECT_EQ(doc.g->getSlowness(), before);

    answerDialog = [](QDialog& d) {
        d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        return d.result();
    };
    w->ui->actionDefine_model_velocity->trigger();
    ASSERT_EQ(doc.speedLayers.size(), 1u);
    EXPECT_EQ(doc.speedLayers[0].v1, 300);
    EXPECT_EQ(doc.speedLayers[0].d2, 10);
    EXPECT_NEAR(doc.g->cells[0].slowness, 1.0 / 300.0, 1e-12);
    EXPECT_TRUE(doc.modified);
}

// After a run a new grid replaces the model the restore point was saved from:
// Restore previous model is no longer offered, and the starting model laid on
// the old grid is what the new one starts from.
TEST_F(TomographyActions, ANewGridEndsTheRestorePointAndKeepsTheStartingModel)
{
    auto w = startWithSurvey();
    TomoDocument& doc = w->tomoDoc;
    std::string error;
    ASSERT_TRUE(startingmodel::apply(doc, {{0, 700, 10, 700}}, &error)) << error;
    answerSettings(1);
    w->ui->actionRun_tomography_inversion->trigger();
    ASSERT_TRUE(doc.has_tomographic_info);
    ASSERT_TRUE(w->ui->actionRestore_previous_model->isEnabled());

    answerDialog = [](QDialog& d) { return answerGridDialog(d, 8.0, 0.5, 4); };
    w->ui->actionGrid->trigger();
    ASSERT_NE(doc.g, nullptr);
    ASSERT_DOUBLE_EQ(doc.g->aLato, 0.5);
    EXPECT_FALSE(doc.hasModelBackup);
    EXPECT_FALSE(w->ui->actionRestore_previous_model->isEnabled());
    ASSERT_EQ(doc.speedLayers.size(), 1u);
    for (const GridCell& cell : doc.g->cells)
        EXPECT_NEAR(1.0 / cell.slowness, 700.0, 1e-6);
}

namespace {

// The names of the checked layer entries of the View menu.
std::vector<std::string> checkedLayers(Ui_Quovera_MainWindows& f)
{
    std::vector<std::string> checked;
    for (QAction* a : {f.actionShow_Tomographic_Profile, f.actionVertical_Gradient, f.actionNormalized_vertical_gradient,
                       f.actionLaplacian_Gradient, f.actionShow_Information_Density_Layer,
                       f.actionShow_Attenuation_Tomography_Profile, f.actionShow_Q_Factor_Tomography,
                       f.actionShow_AI_Filtered_Model, f.actionShow_AI_Difference_Map})
        if (a->isChecked())
            checked.push_back(a->objectName().toStdString());
    return checked;
}

} // namespace

// The model restored or opened is shown as velocity: its entry alone is
// checked, so that the gradient chosen before is one click away.
TEST_F(TomographyActions, RestoreAndOpenCheckTheLayerTheyShow)
{
    auto w = startWithSurvey();
    answerSettings(1);
    w->ui->actionRun_tomography_inversion->trigger();
    ASSERT_TRUE(w->tomoDoc.has_tomographic_info);
    ASSERT_EQ(w->ui->tabWidget->currentIndex(), 2);
    const std::vector<std::string> velocity = {"actionShow_Tomographic_Profile"};
    const vtkViewer& view = *w->ui->vtk_widget;
    const QString file = QDir(home.path()).filePath(QStringLiteral("layers.vexa"));
    prompter.answerFile(file);
    w->ui->actionSave_Project_As->trigger();
    ASSERT_TRUE(w->hasProjectFile);

    const struct {
        const char* how;
        std::function<void()> replace;
    } cases[] = {
        {"model restored", [&] { w->ui->actionRestore_previous_model->trigger(); }},
        {"project opened",
         [&] {
             if (w->tomoDoc.modified)
                 prompter.answerButton(PromptService::Discard);
             prompter.answerFile(file);
             w->ui->actionLoad_Project->trigger();
             w->ui->tabWidget->setCurrentIndex(2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(w->ui->actionVertical_Gradient->isEnabled());
        w->ui->actionVertical_Gradient->trigger();
        ASSERT_EQ(arrayForMode(view.showType), SectionArray::VerticalGradient);
        c.replace();
        ASSERT_TRUE(w->tomoDoc.has_tomographic_info);
        EXPECT_EQ(arrayForMode(view.showType), SectionArray::Velocity);
        EXPECT_EQ(checkedLayers(*w->ui), velocity);
        w->ui->actionVertical_Gradient->trigger();
        EXPECT_EQ(arrayForMode(view.showType), SectionArray::VerticalGradient) << "one click shows the gradient";
        w->ui->actionShow_Tomographic_Profile->trigger();
    }
}

// A starting model after a run replaces the result: the section view, which
// pictures and layouts draw, holds that model, and no rays of the old one.
TEST_F(TomographyActions, AStartingModelAfterARunIsWhatTheSectionViewHolds)
{
    auto w = startWithSurvey();
    answerSettings(1);
    w->ui->actionRun_tomography_inversion->trigger();
    TomoDocument& doc = w->tomoDoc;
    ASSERT_TRUE(doc.has_tomographic_info);
    ASSERT_FALSE(doc.rays.empty());
    answerDialog = [](QDialog& d) {
        d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        return d.result();
    };
    w->ui->actionDefine_model_velocity->trigger();
    ASSERT_EQ(doc.speedLayers.size(), 1u);
    EXPECT_FALSE(doc.has_tomographic_info);
    EXPECT_TRUE(doc.rays.empty());
    ValueRange model;
    for (const GridCell& cell : doc.g->cells)
        if (cell.to_be_draw)
            model.widen(velocityOfSlowness(cell.slowness));
    const ValueRange held = w->ui->vtk_widget->sectionArrays().usableRange(SectionArray::Velocity);
    EXPECT_DOUBLE_EQ(held.min, model.min);
    EXPECT_DOUBLE_EQ(held.max, model.max);
    EXPECT_FALSE(w->ui->tabWidget->isTabEnabled(2));
}

TEST(MisfitReport, FiguresAndTheUnavailableAttenuation)
{
    MisfitStatistics s;
    s.rmsMs = 0.123456789;
    s.rmsPercent = 1.5;
    s.maxErrorMs = 2;
    s.maxErrorPercent = 10;
    s.attenuationRmsDb = std::numeric_limits<double>::quiet_NaN();
    s.attenuationRmsPercent = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(misfitReportText(s, 2, false), "Elapsed time: [s] 2\nRMSE: [ms] 0.123457; [%] 1.5\n"
                                             "MaxError: [ms] 2; [%] 10\n");
    EXPECT_TRUE(misfitReportText(s, 2, true)
                    .endsWith("Attenuation RMSE: [dB] not available; [%] not available\n"));
}

} // namespace
