// New, Open, Save, Save As, the unsaved-changes guard, seismic and traveltime
// import, AI auto pick and the title, driven through the menus with scripted
// prompts on the example survey's shot records.

#include "app_fixture.h"

#include "../onnx/failing_networks.h"

#include "drawttime.h"
#include "grid.h"
#include "grm_plot_series.h"
#include "member_forms.h"
#include "project_writer.h"
#include "refraction_data.h"
#include "saveprojectlogdialog.h"
#include "setprojecttitle.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QLockFile>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <limits>
#include <thread>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The shot number starts at 1 and the zero before it is literal, so numbers up to 9 give valid
// names. The path is joined while compiling, which needs QUOVERA_SOURCE_DIR to be a string
// literal.
QString exampleShot(int k)
{
    return QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/shot_0%1.sg2").arg(k);
}

QStringList exampleShots(int count = 5)
{
    QStringList files;
    for (int k = 1; k <= count; ++k)
        files << exampleShot(k);
    return files;
}

// A file that cannot be opened gives the same empty array as an empty file. A test that compares
// contents before and after should therefore check first that the earlier contents are not empty.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Succeeds only when every byte was accepted, so a test that asserts it knows its input file is
// complete.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What a project holds, field by field, for comparisons across save and load
// (seismic files by name: a loaded project reads them from its own folder).
struct Snapshot {
    std::vector<std::string> files;
    std::vector<std::size_t> traceCounts;
    std::vector<std::vector<double>> picks;
    std::vector<int> traceSetIDs;
    std::vector<int> spreads;
    // Filled as x, z, x, z for one shot after another, as are the geophones below.
    std::vector<double> shotPositions;
    std::vector<double> geophones;
    std::vector<std::vector<double>> amplitudes;
    std::vector<std::vector<double>> windows;
    std::string title;
    double uncertainty = 0.0;
    std::vector<bool> flags;
    // Records only whether a grid exists. Its cell values are compared through a grid record in
    // the test on the model grid.
    bool hasGrid = false;
};

// Everything is copied by value, so a snapshot stays usable after New or Open has replaced the
// document's contents.
Snapshot snapshotOf(const TomoDocument& doc)
{
    Snapshot s;
    for (const TraceSet& set : doc.traceSets) {
        // The folder is dropped because it differs between a fresh import and an opened project,
        // while the bare name must stay the same.
        s.files.push_back(QFileInfo(QString::fromStdString(set.filename)).fileName().toStdString());
        s.traceCounts.push_back(set.traces.size());
    }
    for (const TravelTime& tt : doc.ttArray) {
        s.picks.push_back(tt.ttMisurati);
        s.traceSetIDs.push_back(tt.traceSetID);
        s.spreads.push_back(static_cast<int>(tt.indexStesa));
        s.shotPositions.push_back(tt.shotPos2d.x);
        s.shotPositions.push_back(tt.shotPos2d.z);
    }
    // Spreads are joined into one list; the limits between them are not recorded, only the number
    // and order of the points.
    for (const auto& spread : doc.goephonesStringSet)
        for (const Point2D& p : spread) {
            s.geophones.push_back(p.x);
            s.geophones.push_back(p.z);
        }
    for (const signal_decay& d : doc.att_array) {
        s.amplitudes.push_back(d.measured_amplitude);
        s.windows.push_back(d.sampling_window);
    }
    s.title = doc.title;
    s.uncertainty = doc.uncertainty;
    // The order of the flags matters only in that both snapshots use the same one; a mismatch is
    // reported by position.
    s.flags = {doc.has_tomographic_info, doc.has_attenuation, doc.attenuation_enabled, doc.geoCoord_isSet};
    s.hasGrid = doc.g != nullptr;
    return s;
}

// Uses EXPECT and not ASSERT, so one run reports every field that differs. Numbers are compared
// exactly: a value changed in its last digit by saving and loading counts as a difference, and a
// NaN would never equal itself.
void expectSameProject(const Snapshot& a, const Snapshot& b)
{
    EXPECT_EQ(a.files, b.files);
    EXPECT_EQ(a.traceCounts, b.traceCounts);
    EXPECT_EQ(a.picks, b.picks);
    EXPECT_EQ(a.traceSetIDs, b.traceSetIDs);
    EXPECT_EQ(a.spreads, b.spreads);
    EXPECT_EQ(a.shotPositions, b.shotPositions);
    EXPECT_EQ(a.geophones, b.geophones);
    EXPECT_EQ(a.amplitudes, b.amplitudes);
    EXPECT_EQ(a.windows, b.windows);
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.uncertainty, b.uncertainty);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.hasGrid, b.hasGrid);
}

// A pick counts when its time is above zero; zero, negative markers and NaN are all left out.
int validPicks(const TravelTime& tt)
{
    return static_cast<int>(std::count_if(tt.ttMisurati.begin(), tt.ttMisurati.end(), [](double t) { return t > 0; }));
}

// Drives the project menu with scripted answers: file choices and buttons come from the prompter,
// while the save log and the title dialog go through the answerDialog set up here. The helpers
// queue an answer first and then trigger the action.
class ProjectActions : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(files.isValid());
        // The save log is really run, the title dialog is filled in and confirmed, and any other
        // dialog is rejected. A test that needs another reaction sets a fixture member instead of
        // replacing this function.
        answerDialog = [this](QDialog& d) {
            if (auto* log = qobject_cast<SaveProjectLogDialog*>(&d)) {
                // Returns before the log is shown, as if the user had closed it immediately; the
                // log text is then not recorded.
                if (closeLogAtOnce)
                    return int(QDialog::Rejected);
                const int result = d.exec(); // the log closes itself when the writer ends
                // Read after the log has closed, when the writer has written its last line, so
                // tests can check how the save ended.
                saveLogs.push_back(log->logText());
                return result;
            }
            if (auto* title = qobject_cast<setProjectTitle*>(&d)) {
                // A null string means Cancel. An empty but non-null string would go on and confirm
                // an empty title, which is why isNull is used and not isEmpty.
                if (newTitle.isNull())
                    return int(QDialog::Rejected);
                title->findChild<QLineEdit*>(QStringLiteral("titleEdit"))->setText(newTitle);
                // The dialog takes the text over through its own OK button, and its result is
                // returned afterwards, so its normal way of accepting is what gets tested.
                title->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                return title->result();
            }
            return int(QDialog::Rejected);
        };
    }

    std::unique_ptr<Quovera_MainWindows> startWindow()
    {
        auto w = start();
        // With automatic picking off, a new project starts without picks, and a test knows that
        // any picks it finds come from its own action.
        w->settings.aiAutoPickOnNewProject = false;
        // With all traces shown, AutoPick covers every shot. Tests on the current shot switch this
        // off again.
        w->settings.showAllTraces = true;
        return w;
    }

    QString path(const QString& name) const { return files.filePath(name); }

    // New project from the given shot files, no unsaved changes pending.
    void newProject(Quovera_MainWindows& w, const QStringList& shots)
    {
        // The answer has to be queued before the trigger, because the handler runs inside the
        // trigger call and asks at once.
        prompter.answerFiles(shots);
        w.form()->actionNew->trigger();
    }

    // Saves under `name` through Save As.
    void saveAs(Quovera_MainWindows& w, const QString& name)
    {
        prompter.answerFile(name);
        w.form()->actionSave_Project_As->trigger();
    }

    void setTitle(Quovera_MainWindows& w, const QString& title)
    {
        newTitle = title;
        w.form()->actionSet_title->trigger();
        // Back to null, so a title dialog opened later by other means is cancelled again.
        newTitle = QString();
    }

    // Holds the test's project and shot files and is removed with the fixture.
    QTemporaryDir files;
    // One entry for each save whose log was run to its end, in order of saving.
    std::vector<QString> saveLogs;
    bool closeLogAtOnce = false;
    QString newTitle;
};

// ---------------------------------------------------------------------------

TEST_F(ProjectActions, NewAutoPickSaveNewAndOpenGiveBackTheSameProject)
{
    auto w = startWindow();
    newProject(*w, exampleShots());
    ASSERT_EQ(w->tomoDoc.traceSets.size(), 5u);
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 5u);
    EXPECT_EQ(w->currentTraceSetIndex, 0);
    EXPECT_FALSE(w->hasProjectFile);
    EXPECT_TRUE(w->form()->actionNext_file->isEnabled()) << "five shots can be stepped through";
    ASSERT_NE(w->refractionData, nullptr);

    w->form()->actionAutoPick->trigger();
    // Counted from the document itself and then compared with the number in the status bar, so the
    // message cannot drift from the stored picks.
    int valid = 0;
    for (const TravelTime& tt : w->tomoDoc.ttArray)
        valid += validPicks(tt);
    EXPECT_GT(valid, 60) << "most of the 120 traces get a pick";
    EXPECT_TRUE(w->tomoDoc.modified);
    EXPECT_TRUE(w->statusBar()->currentMessage().contains(QStringLiteral("%1 valid picks").arg(valid)))
        << w->statusBar()->currentMessage().toStdString();

    // Accented letters in the title check that the text encoding survives writing and reading.
    setTitle(*w, QStringLiteral("Línea Süd"));
    const QString chosen = path(QStringLiteral("survey")); // no extension: ".vexa" is added
    saveAs(*w, chosen);
    const QString file = chosen + QStringLiteral(".vexa");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(w->hasProjectFile);
    EXPECT_EQ(w->projectFilePath, file.toStdString());
    EXPECT_FALSE(w->tomoDoc.modified);
    EXPECT_TRUE(w->windowTitle().endsWith(file));
    // One save, one log. Its end is checked too, since a failed save also leaves a log.
    ASSERT_EQ(saveLogs.size(), 1u);
    EXPECT_TRUE(saveLogs.back().contains(QStringLiteral("SAVED XML")));
    EXPECT_TRUE(saveLogs.back().endsWith(QStringLiteral("COMPLETED")));
    // Taken after the save, so it describes what the file holds at this point; the title changed
    // below is put into the expectation by hand.
    const Snapshot saved = snapshotOf(w->tomoDoc);

    // A title change, then New: the prompt's Save writes the project file
    // again before the new shots are asked for; the shot dialog is cancelled.
    setTitle(*w, QStringLiteral("Second title"));
    EXPECT_TRUE(w->tomoDoc.modified) << "a new title is an unsaved change";
    prompter.clear();
    // Answers are queued in the order of the questions: Save for the unsaved changes, then Cancel
    // for the choice of shots.
    prompter.answerButton(PromptService::Save);
    prompter.answerCancel();
    w->form()->actionNew->trigger();
    EXPECT_EQ(prompter.count(PromptService::Kind::Question), 1u);
    EXPECT_EQ(prompter.count(PromptService::Kind::SaveFile), 0u) << "the project had a file: Save writes it";
    EXPECT_EQ(prompter.count(PromptService::Kind::OpenFiles), 1u);
    EXPECT_FALSE(w->tomoDoc.modified);
    EXPECT_EQ(w->tomoDoc.traceSets.size(), 5u) << "a cancelled New keeps the project";

    // Start over from one shot, then open the saved file.
    newProject(*w, {exampleShot(1)});
    ASSERT_EQ(w->tomoDoc.traceSets.size(), 1u);
    EXPECT_FALSE(w->hasProjectFile);
    prompter.clear();
    prompter.answerFile(file);
    w->form()->actionLoad_Project->trigger();
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
    EXPECT_EQ(prompter.count(PromptService::Kind::Question), 0u) << "nothing unsaved: no prompt";
    // The file was written a second time with the new title, so the expectation is the first
    // snapshot with only the title replaced.
    Snapshot expected = saved;
    expected.title = "Second title";
    expectSameProject(snapshotOf(w->tomoDoc), expected);
    EXPECT_TRUE(w->hasProjectFile);
    EXPECT_EQ(w->projectFilePath, file.toStdString());
    EXPECT_FALSE(w->tomoDoc.modified);
    EXPECT_EQ(w->currentTraceSetIndex, 0);
    ASSERT_NE(w->refractionData, nullptr);
    // The refraction record keeps a pointer to its document. After Open it must point at the
    // window's own document, not at one that was used for reading.
    EXPECT_EQ(w->refractionData->tomoDoc, &w->tomoDoc);
    EXPECT_TRUE(w->form()->actionSave_Project->isEnabled());
}

TEST_F(ProjectActions, TheModelGridComesBackCellByCell)
{
    auto w = startWindow();
    newProject(*w, exampleShots(2));
    w->tomoDoc.prepareGridGeometry();
    // Builds a starting grid without running an inversion; the values set next make the cells tell
    // apart.
    ASSERT_TRUE(w->tomoDoc.initGrid(60, 12, 1.0, 3));
    Grid& grid = *w->tomoDoc.g;
    std::vector<double> filtered(grid.getSlowness().size());
    std::vector<double> difference(filtered.size());
    // Each cell gets its own pair of values, so swapped or shifted cells would show: cell 7 gets
    // 507 and -1. Most sevenths have no finite decimal form, which makes the exact comparison test
    // the number format as well.
    for (std::size_t i = 0; i < filtered.size(); ++i) {
        filtered[i] = 500.0 + double(i);
        difference[i] = -double(i) / 7.0;
    }
    ASSERT_TRUE(grid.setAiFilteredValues(filtered));
    ASSERT_TRUE(grid.setAiDiffValues(difference));
    grid.has_ai_filtered = true;
    // Set by hand, since no inversion ran; this flag is what makes the project count as one with
    // results.
    w->tomoDoc.has_tomographic_info = true;
    // A record of its own, taken now because the New below removes the grid it describes.
    const projectxml::GridRecord before = projectxml::gridRecordOf(w->tomoDoc.g);
    ASSERT_GT(before.cellCount(), 0u);

    const QString file = path(QStringLiteral("model.vexa"));
    saveAs(*w, file);
    newProject(*w, {exampleShot(1)});
    // The grid must be gone before the file is opened, or the comparison could succeed on the old
    // one.
    EXPECT_EQ(w->tomoDoc.g, nullptr);
    prompter.clear();
    prompter.answerFile(file);
    w->form()->actionLoad_Project->trigger();
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
    ASSERT_NE(w->tomoDoc.g, nullptr);
    EXPECT_TRUE(projectxml::gridRecordOf(w->tomoDoc.g) == before) << "every cell value is restored";
    EXPECT_TRUE(w->tomoDoc.has_tomographic_info);
    EXPECT_TRUE(w->form()->tabWidget->isTabEnabled(2)) << "the model tab opens for a project with results";
    EXPECT_EQ(w->projectFilePath, file.toStdString());
}

// Positions where a plot series has no finite point (the plot leaves a gap).
std::vector<bool> gapsOf(const PlotSeries& s)
{
    // Runs over the y values and reads x at the same places, so x must be at least as long as y.
    std::vector<bool> gaps;
    for (std::size_t i = 0; i < s.y.size(); ++i)
        gaps.push_back(!std::isfinite(s.x[i]) || !std::isfinite(s.y[i]));
    return gaps;
}

// A GRM result with values that are not numbers is the same after Save and
// Open: the values, the legend's mean velocities and the gaps of the plots.
TEST_F(ProjectActions, GrmValuesThatAreNotNumbersComeBackAfterSaveAndOpen)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    auto w = startWindow();
    newProject(*w, exampleShots(2));
    ASSERT_NE(w->refractionData, nullptr);
    refractionDataStructure& r = *w->refractionData;
    refractionDataStructure::phantom p;
    // Four stations with one NaN among the times, and both single values not finite either: a is
    // NaN and TAB is infinite.
    p.pos = {{0.0, 10.0}, {2.0, 10.0}, {4.0, 10.0}, {6.0, 10.0}};
    p.time = {0.01, 0.012, nan, 0.016};
    p.a = nan;
    p.TAB = inf;
    r.phnt_A = {p, p};
    r.phnt_R = {p, p};
    // Two layers are needed, because the values below fill the depths of both. NaN, plus and minus
    // infinity are put at different places, so a mix-up between the series would be noticed.
    r.refractData.cData.resize(2);
    r.refractData.cData[0].z = {3.0, nan, inf, 4.0};
    r.refractData.cData[0].tG = {0.002, nan, 0.003, 0.004};
    r.refractData.cData[1].z = {8.0, 9.0, nan, -inf};
    r.refractData.v1 = 500.0;
    r.refractData.v2 = {2000.0, inf, nan, 2200.0};
    r.refractData.v3 = {nan, 3000.0, 3200.0, -inf};
    const GrmPlotSeries before = grmPlotSeries(r);
    // The legend averages only the finite values: (2000 + 2200) / 2 = 2100 and (3000 + 3200) / 2 =
    // 3100, while the single first velocity of 500 is taken as it is.
    ASSERT_EQ(before.legendVelocities, (std::vector<double>{500.0, 2100.0, 3100.0}));

    // Open replaces the window's refraction record: compare with a copy.
    const refractionDataStructure saved = r;
    const QString file = path(QStringLiteral("grm.vexa"));
    saveAs(*w, file);
    newProject(*w, {exampleShot(1)});
    prompter.clear();
    prompter.answerFile(file);
    w->form()->actionLoad_Project->trigger();
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
    ASSERT_NE(w->refractionData, nullptr);
    const refractionDataStructure& back = *w->refractionData;
    ASSERT_EQ(back.refractData.cData.size(), 2u);
    // Pairs a saved series with the opened one under a name, so one loop can compare series that
    // live in different members.
    struct Values {
        const char* what;
        std::vector<double> saved, opened;
    };
    for (const Values& v : {Values{"z1", saved.refractData.cData[0].z, back.refractData.cData[0].z},
                            Values{"tG", saved.refractData.cData[0].tG, back.refractData.cData[0].tG},
                            Values{"z2", saved.refractData.cData[1].z, back.refractData.cData[1].z},
                            Values{"v2", saved.refractData.v2, back.refractData.v2},
                            Values{"v3", saved.refractData.v3, back.refractData.v3},
                            Values{"phantom time", p.time, back.phnt_A.at(0).time},
                            Values{"phantom a, TAB", {p.a, p.TAB}, {back.phnt_A.at(0).a, back.phnt_A.at(0).TAB}}}) {
        SCOPED_TRACE(v.what);
        // Stops before the loop, which indexes the opened values by the saved length.
        ASSERT_EQ(v.opened.size(), v.saved.size());
        for (std::size_t i = 0; i < v.saved.size(); ++i) {
            // NaN is unequal to itself, so it needs its own check. Infinities compare equal to
            // infinities of the same sign, so the ordinary comparison covers them.
            if (std::isnan(v.saved[i]))
                EXPECT_TRUE(std::isnan(v.opened[i])) << i << ": " << v.opened[i];
            else
                EXPECT_EQ(v.opened[i], v.saved[i]) << i;
        }
    }

    const GrmPlotSeries after = grmPlotSeries(back);
    EXPECT_EQ(after.legendVelocities, before.legendVelocities);
    ASSERT_EQ(after.velocity.size(), 3u);
    ASSERT_EQ(after.profile.size(), 3u);
    const std::vector<bool> noGap(4, false);
    // Read off the inputs: the first velocity is constant and has no gap, v2 breaks at places 1
    // and 2, v3 at places 0 and 3.
    const std::vector<bool> expectedVelocityGaps[] = {noGap, {false, true, true, false}, {true, false, false, true}};
    // The first profile breaks where tG is NaN, at place 1. The other two follow the depths:
    // places 1 and 2 for the first layer, places 2 and 3 for the second.
    const std::vector<bool> expectedProfileGaps[] = {
        {false, true, false, false}, {false, true, true, false}, {false, false, true, true}};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Checked twice: against the plot before saving, and against the fixed table. Equal gaps
        // alone would also pass if both plots were wrong in the same way.
        EXPECT_EQ(gapsOf(after.velocity[k]), gapsOf(before.velocity[k]));
        EXPECT_EQ(gapsOf(after.velocity[k]), expectedVelocityGaps[k]);
        EXPECT_EQ(gapsOf(after.profile[k]), gapsOf(before.profile[k]));
        EXPECT_EQ(gapsOf(after.profile[k]), expectedProfileGaps[k]);
    }
}

TEST_F(ProjectActions, TheLegendSwitchShowsWhatTheOpenedProjectStores)
{
    // Saved with the legend on and off; opened in a fresh window whose switch
    // starts the other way.
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "legend stored on" : "legend stored off");
        const QString file = path(stored ? QStringLiteral("legend_on.vexa") : QStringLiteral("legend_off.vexa"));
        {
            auto w = startWindow();
            newProject(*w, exampleShots(2));
            // One borehole with a single layer from 0 to 4 gives the legend something to describe.
            Borehole b;
            b.id = "BH1";
            b.x = 5;
            b.totalDepth = 4;
            BoreholeStratLayer layer;
            layer.top = 0;
            layer.base = 4;
            layer.description = "clay";
            b.layers.push_back(layer);
            w->boreholeSet.boreholes = {b};
            // Set on the borehole set directly; the file must carry this value, whatever the menu
            // switch of the saving window says.
            w->boreholeSet.showStratigraphyLegend = stored;
            saveAs(*w, file);
            ASSERT_TRUE(QFile::exists(file));
        }
        auto w = startWindow();
        // Switch and stored flag are both put the opposite way, so agreement after opening can
        // only come from the file.
        w->form()->actionShow_Borehole_Stratigraphy_Legend->setChecked(!stored);
        w->boreholeSet.showStratigraphyLegend = !stored;
        prompter.clear();
        prompter.answerFile(file);
        w->form()->actionLoad_Project->trigger();
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
        ASSERT_EQ(w->boreholeSet.boreholes.size(), 1u);
        EXPECT_EQ(w->boreholeSet.showStratigraphyLegend, stored);
        EXPECT_EQ(w->form()->actionShow_Borehole_Stratigraphy_Legend->isChecked(), stored);
        // Unchecking a checked switch (or checking an unchecked one) turns the legend the other way.
        w->form()->actionShow_Borehole_Stratigraphy_Legend->trigger();
        // A trigger flips the switch. Had Open corrected the box but not the flag, or the other
        // way round, the two would now be out of step.
        EXPECT_EQ(w->boreholeSet.showStratigraphyLegend, !stored);
    }
}

TEST_F(ProjectActions, AiPicksLieOnTheKnownFirstArrivals)
{
    auto w = startWindow();
    newProject(*w, exampleShots());
    w->form()->actionAutoPick->trigger();
    // The example's traveltime file holds the true first arrivals.
    TomoDocument truth;
    // A return value of 1 stands for failure here. The true times go into a separate document, so
    // the window's picks are not touched.
    ASSERT_NE(truth.loadTravelTimes(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte")), 1);
    ASSERT_EQ(truth.ttArray.size(), 5u);
    int picked = 0;
    int close = 0;
    for (std::size_t s = 0; s < 5; ++s) {
        const std::vector<double>& times = w->tomoDoc.ttArray[s].ttMisurati;
        const std::vector<double>& expected = truth.ttArray[s].ttMisurati;
        ASSERT_EQ(times.size(), expected.size());
        for (std::size_t g = 0; g < times.size(); ++g) {
            // Traces the network left unpicked are skipped: the test judges how good the picks
            // are, and the count checked at the end makes sure that there are enough of them.
            if (times[g] <= 0.0)
                continue;
            ++picked;
            // Times are in seconds, so 0.001 is one millisecond.
            if (std::fabs(times[g] - expected[g]) < 0.001)
                ++close;
        }
    }
    EXPECT_GT(picked, 60);
    // Nine tenths in whole numbers, rounded down: of 105 picks at least 94 must be close.
    EXPECT_GE(close, picked * 9 / 10) << close << " of " << picked << " picks within 1 ms of the true arrival";
}

TEST_F(ProjectActions, AutoPickCountsEachShotOnItsOwnRecordAndCancelStopsBetweenShots)
{
    auto w = startWindow();
    newProject(*w, exampleShots(3));
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 3u);
    // The records in another order than the trace sets.
    std::swap(w->tomoDoc.ttArray[0], w->tomoDoc.ttArray[1]);
    std::swap(w->tomoDoc.att_array[0], w->tomoDoc.att_array[1]);
    ASSERT_EQ(w->tomoDoc.ttArray[1].traceSetID, 0);

    // Shot 0 on screen: it was recorded in trace set 1.
    w->currentTraceSetIndex = 0;
    QString error;
    // Starts at -1, which no count can be, so an output that was not written would show.
    int valid = -1;
    int invalid = -1;
    // The first argument false limits the run to the shot on screen; true, used further down,
    // takes all shots.
    ASSERT_TRUE(w->runAiAutoPick(false, false, &error, &valid, &invalid)) << error.toStdString();
    const TravelTime& picked = w->tomoDoc.ttArray[0];
    EXPECT_EQ(valid, validPicks(picked));
    // Each receiver of the shot is counted once, as valid or as invalid. A count taken from the
    // wrong record or from all shots would not add up.
    EXPECT_EQ(valid + invalid, static_cast<int>(picked.ttMisurati.size()));
    EXPECT_GT(valid, 15);
    EXPECT_EQ(validPicks(w->tomoDoc.ttArray[1]), 0) << "shot of trace set 0 untouched";
    EXPECT_EQ(validPicks(w->tomoDoc.ttArray[2]), 0);
    EXPECT_FALSE(w->progressBar->isVisible());

    // Cancel pressed while the first of three shots is picked: that shot is
    // finished, the others are not started.
    for (TravelTime& tt : w->tomoDoc.ttArray)
        std::fill(tt.ttMisurati.begin(), tt.ttMisurati.end(), 0.0);
    // The signal is delivered inside the call that sets the progress, so Cancel arrives while the
    // first trace is being handled, well before the shot is complete.
    QObject::connect(w->progressBar, &QProgressBar::valueChanged, w.get(), [&](int value) {
        if (value == 1)
            for (QProgressDialog* p : w->findChildren<QProgressDialog*>())
                p->cancel();
    });
    // A cancelled run still returns true: stopping is not an error, and the picks made so far
    // stay.
    ASSERT_TRUE(w->runAiAutoPick(true, false, &error, &valid, &invalid));
    // Shots are taken in the order of the trace sets: set 0 comes first although its record is now
    // second in the list.
    EXPECT_GT(validPicks(w->tomoDoc.ttArray[1]), 15) << "trace set 0 picked whole";
    EXPECT_EQ(validPicks(w->tomoDoc.ttArray[0]), 0);
    EXPECT_EQ(validPicks(w->tomoDoc.ttArray[2]), 0);
    // After a stop the counts cover the finished shot alone, not the shots that were planned.
    EXPECT_EQ(valid, validPicks(w->tomoDoc.ttArray[1]));
    EXPECT_TRUE(w->statusBar()->currentMessage().contains(QStringLiteral("1 of 3")));

    // Through the action: the message of the stop stays in the status bar.
    for (TravelTime& tt : w->tomoDoc.ttArray)
        std::fill(tt.ttMisurati.begin(), tt.ttMisurati.end(), 0.0);
    // Emptied so that the text found afterwards was written by the action. The connection made
    // above is still in place and cancels this run too.
    w->statusBar()->clearMessage();
    w->form()->actionAutoPick->trigger();
    EXPECT_EQ(validPicks(w->tomoDoc.ttArray[2]), 0) << "stopped after the first shot";
    EXPECT_TRUE(w->statusBar()->currentMessage().contains(QStringLiteral("stopped after 1 of 3")))
        << w->statusBar()->currentMessage().toStdString();
}

// A network that loads but cannot run: AutoPick says so, and the shots keep
// the picks they had.
TEST_F(ProjectActions, AutoPickWithANetworkThatCannotRunKeepsThePicks)
{
    auto w = startWindow();
    newProject(*w, exampleShots(2));
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 2u);
    for (TravelTime& tt : w->tomoDoc.ttArray)
        for (std::size_t k = 0; k < tt.ttMisurati.size(); ++k)
            tt.ttMisurati[k] = k % 4 == 0 ? 0.0 : 0.01 + 0.001 * double(k); // picks by hand, some missing
    const Snapshot before = snapshotOf(w->tomoDoc);
    // The picks were written directly, so the mark is cleared by hand; the failed run must leave
    // it cleared.
    w->setModified(false);
    w->settings.aiPickingEnabled = true;
    // The picker is placed on the document, where AutoPick finds it ready and fails when it runs
    // it, not when loading it.
    w->tomoDoc.aiOnsetPicker = onnxtest::onsetPickerThatCannotRun(files.path());
    w->form()->actionAutoPick->trigger();
    ASSERT_EQ(prompter.count(PromptService::Kind::Critical), 1u);
    // Takes the first critical message from the recorded calls; the assertion above guarantees
    // that there is one, so the iterator may be used.
    const auto error = std::find_if(prompter.calls().begin(), prompter.calls().end(), [](const auto& call) {
        return call.kind == PromptService::Kind::Critical;
    });
    EXPECT_EQ(error->title, "AI AutoPick Error");
    EXPECT_TRUE(error->text.startsWith("ONNX inference failed")) << error->text.toStdString();
    // The comparison includes picks, amplitudes and flags, so a shot that was half written before
    // the failure would be caught.
    expectSameProject(snapshotOf(w->tomoDoc), before);
    EXPECT_FALSE(w->tomoDoc.modified);
}

TEST_F(ProjectActions, AutoPickOnTheCurrentShotPicksTheShotOnScreen)
{
    auto w = startWindow();
    newProject(*w, exampleShots(3));
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 3u);
    // The records in another order than the trace sets: shot k on screen was
    // recorded in trace set 2 - k.
    std::swap(w->tomoDoc.ttArray[0], w->tomoDoc.ttArray[2]);
    std::swap(w->tomoDoc.att_array[0], w->tomoDoc.att_array[2]);
    w->settings.showAllTraces = false;
    // The network picker and the energy-ratio picker must both choose the shot in the same way, so
    // the whole walk is done once with each.
    for (const bool ai : {true, false}) {
        w->settings.aiPickingEnabled = ai;
        for (int shot : {0, 1, 2}) {
            // All picks are cleared first, so the picks found afterwards belong to this one run.
            for (TravelTime& tt : w->tomoDoc.ttArray)
                std::fill(tt.ttMisurati.begin(), tt.ttMisurati.end(), 0.0);
            // Step to the shot through the menu, as a user does.
            for (int step = 0; step < 3 && w->currentTraceSetIndex != shot; ++step)
                w->form()->actionNext_file->trigger();
            ASSERT_EQ(w->currentTraceSetIndex, shot);
            // The seismogram must show the same index that the window holds; otherwise the user
            // would see one shot and pick another.
            ASSERT_EQ(w->form()->widget_3->traceSetIndex, shot);
            w->form()->actionAutoPick->trigger();
            for (int k = 0; k < 3; ++k) {
                // The record at position k was recorded in trace set 2 - k, so picks landing in
                // the record of the trace set with the same number would fail here for shots 0 and
                // 2.
                if (k == shot)
                    EXPECT_GT(validPicks(w->tomoDoc.ttArray[std::size_t(k)]), 15) << "ai " << ai << " shot " << shot;
                else
                    EXPECT_EQ(validPicks(w->tomoDoc.ttArray[std::size_t(k)]), 0) << "ai " << ai << " shot " << shot;
            }
        }
    }
}

TEST_F(ProjectActions, WithoutAiTheEnergyRatioPickerPicksTheCurrentShotOnly)
{
    auto w = startWindow();
    newProject(*w, exampleShots(3));
    std::swap(w->tomoDoc.ttArray[0], w->tomoDoc.ttArray[2]);
    std::swap(w->tomoDoc.att_array[0], w->tomoDoc.att_array[2]);
    w->settings.aiPickingEnabled = false;
    w->settings.showAllTraces = false;
    // Record 2 now refers to trace set 0. The picker must read the traces of set 0 and write into
    // record 2, which needs the link through traceSetID.
    w->currentTraceSetIndex = 2;
    w->form()->actionAutoPick->trigger();
    EXPECT_GT(validPicks(w->tomoDoc.ttArray[2]), 15) << "the record of the shot on screen (trace set 0)";
    EXPECT_EQ(validPicks(w->tomoDoc.ttArray[0]), 0);
    EXPECT_EQ(validPicks(w->tomoDoc.ttArray[1]), 0);
    EXPECT_TRUE(w->tomoDoc.modified);
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
}

// The progress of an AI run is shown at its first trace and its last, and in
// between no more often than is worth repainting, always rising.
TEST_F(ProjectActions, AiAutoPickProgressShowsTheFirstAndLastTrace)
{
    auto w = startWindow();
    newProject(*w, exampleShots(3));
    // Progress is counted in traces over all shots, so the last value shown must equal this sum.
    int total = 0;
    for (const TraceSet& set : w->tomoDoc.traceSets)
        total += static_cast<int>(set.traces.size());
    ASSERT_GT(total, 3);
    std::vector<int> shown;
    QObject::connect(w->progressBar, &QProgressBar::valueChanged, w.get(), [&](int value) {
        // Zero is left out, as it is the bar's resting value and not a trace that was handled.
        if (value > 0)
            shown.push_back(value);
    });
    QString error;
    int valid = 0;
    int invalid = 0;
    ASSERT_TRUE(w->runAiAutoPick(true, false, &error, &valid, &invalid)) << error.toStdString();
    ASSERT_FALSE(shown.empty());
    // The number of updates in between is left open, because it depends on how fast the run goes;
    // only the ends and the rising order are fixed.
    EXPECT_EQ(shown.front(), 1);
    EXPECT_EQ(shown.back(), total);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // Each trace ends up in exactly one of the two counts.
    EXPECT_EQ(valid + invalid, total);
}

TEST_F(ProjectActions, AutoPickProgressInTheStatusBar)
{
    auto w = startWindow();
    // A child widget reports itself visible only when its window is shown, so without this the
    // later check for a visible bar would fail.
    w->show();
    w->setAutoPickProgress(0, 0);
    EXPECT_FALSE(w->progressBar->isVisible());
    EXPECT_EQ(w->progressBar->minimum(), 0);
    // A progress bar whose minimum and maximum are both 0 shows a running busy display, so an
    // empty run is given the range 0 to 1.
    EXPECT_EQ(w->progressBar->maximum(), 1);
    // More done than planned: the bar stops at its maximum of 3, while the text gives both numbers
    // as they came.
    w->setAutoPickProgress(5, 3);
    EXPECT_TRUE(w->progressBar->isVisible());
    EXPECT_EQ(w->progressBar->value(), 3);
    EXPECT_EQ(w->progressBar->format(), QStringLiteral("AI auto pick 5/3"));

    // Without a shot the action does nothing.
    w->form()->actionAutoPick->setEnabled(true);
    w->form()->actionAutoPick->trigger();
    EXPECT_FALSE(w->tomoDoc.modified);
    EXPECT_EQ(prompter.calls().size(), 0u);
}

// ---------------------------------------------------------------------------
// The unsaved-changes guard of New, Open and closing the window.

enum class Operation { New, Open, Close };
// The last three all press Save and differ in what follows: a file that can be written, a
// cancelled file dialog, or a path that cannot be written.
enum class SaveAnswer { Cancel, Discard, SaveGood, SaveCancelled, SaveFails };

// One row of the table: what the user starts, how the question is answered, and whether the
// operation may go on.
struct GuardCase {
    Operation operation;
    SaveAnswer answer;
    bool proceeds;
};

// Adds a parameter to the project fixture, so the same test body runs once for each row, with
// fresh folders and prompts each time.
class UnsavedChangesGuard : public ProjectActions, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(UnsavedChangesGuard, GoesOnOnlyAfterDiscardOrASuccessfulSave)
{
    const GuardCase c = GetParam();
    auto w = startWindow();
    // The project comes from New and has no file yet, so Save has to ask for one; the Save answers
    // below need that file dialog.
    newProject(*w, {exampleShot(1)});
    ASSERT_EQ(w->tomoDoc.traceSets.size(), 1u);
    w->setModified(true);
    // Drops the calls made while setting up, so the counts below concern the guarded operation.
    prompter.clear();

    switch (c.answer) {
    case SaveAnswer::Cancel:
        prompter.answerButton(PromptService::Cancel);
        break;
    case SaveAnswer::Discard:
        prompter.answerButton(PromptService::Discard);
        break;
    case SaveAnswer::SaveGood:
        prompter.answerButton(PromptService::Save);
        prompter.answerFile(path(QStringLiteral("guard.vexa")));
        break;
    case SaveAnswer::SaveCancelled:
        prompter.answerButton(PromptService::Save);
        prompter.answerCancel();
        break;
    case SaveAnswer::SaveFails: {
        prompter.answerButton(PromptService::Save);
        // Creates a regular file where the chosen path needs a folder, so the save fails whatever
        // rights the test runs with.
        ASSERT_TRUE(writeBytes(path(QStringLiteral("plainfile")), "x"));
        prompter.answerFile(path(QStringLiteral("plainfile/inside.vexa"))); // a file is no folder
        break;
    }
    }
    // What the operation asks next when it goes on: cancelled.
    prompter.answerCancel();

    bool closed = false;
    switch (c.operation) {
    case Operation::New:
        w->form()->actionNew->trigger();
        break;
    case Operation::Open:
        w->form()->actionLoad_Project->trigger();
        break;
    case Operation::Close:
        w->show();
        // The return value of close tells whether the window accepted the closing, which is how
        // the guard's refusal shows.
        closed = w->close();
        break;
    }

    // New asks for several files and Open for one, so the sum counts the next question of either
    // operation.
    const std::size_t asked = prompter.count(PromptService::Kind::OpenFiles) + prompter.count(PromptService::Kind::OpenFile);
    if (c.operation == Operation::Close)
        EXPECT_EQ(closed, c.proceeds);
    else
        EXPECT_EQ(asked, c.proceeds ? 1u : 0u);
    // Holds in every row: where the operation goes on, its own file dialog is cancelled, so
    // nothing replaces the project.
    EXPECT_EQ(w->tomoDoc.traceSets.size(), 1u) << "the project is still there";
    const bool saved = c.answer == SaveAnswer::SaveGood;
    EXPECT_EQ(QFile::exists(path(QStringLiteral("guard.vexa"))), saved);
    // Discard lets the operation go on but does not clear the mark, since the changes are still in
    // the open project.
    EXPECT_EQ(w->tomoDoc.modified, !saved) << "only a save clears the unsaved mark";
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), c.answer == SaveAnswer::SaveFails ? 1u : 0u);
}

// For each operation Discard and a good save go on, while Cancel, a cancelled file dialog and a
// failed save stop it.
INSTANTIATE_TEST_SUITE_P(
    Table, UnsavedChangesGuard,
    ::testing::Values(GuardCase{Operation::New, SaveAnswer::Cancel, false},
                      GuardCase{Operation::New, SaveAnswer::Discard, true},
                      GuardCase{Operation::New, SaveAnswer::SaveGood, true},
                      GuardCase{Operation::New, SaveAnswer::SaveCancelled, false},
                      GuardCase{Operation::New, SaveAnswer::SaveFails, false},
                      GuardCase{Operation::Open, SaveAnswer::Cancel, false},
                      GuardCase{Operation::Open, SaveAnswer::Discard, true},
                      GuardCase{Operation::Open, SaveAnswer::SaveGood, true},
                      GuardCase{Operation::Open, SaveAnswer::SaveFails, false},
                      GuardCase{Operation::Close, SaveAnswer::Cancel, false},
                      GuardCase{Operation::Close, SaveAnswer::Discard, true},
                      GuardCase{Operation::Close, SaveAnswer::SaveGood, true},
                      GuardCase{Operation::Close, SaveAnswer::SaveCancelled, false},
                      GuardCase{Operation::Close, SaveAnswer::SaveFails, false}));

TEST_F(ProjectActions, ExitWithUnsavedChangesAsksFirst)
{
    auto w = startWindow();
    newProject(*w, {exampleShot(1)});
    w->show();
    w->setModified(true);
    prompter.clear();
    // Two answers for two attempts: the first Exit is called off, the second one goes through.
    prompter.answerButton(PromptService::Cancel);
    prompter.answerButton(PromptService::Discard);
    bool openAfterCancel = false;
    // A delay of 0 runs this as soon as the event loop has started, which it must, because leaving
    // the loop is what is tested.
    QTimer::singleShot(0, w.get(), [&] {
        w->form()->actionExit->trigger();
        // The look at the window waits 100 ms after the cancelled Exit, so a quit or close that
        // was queued would have happened by then.
        QTimer::singleShot(100, w.get(), [&] {
            openAfterCancel = w->isVisible();
            w->form()->actionExit->trigger();
        });
    });
    // Returns when the second Exit ends the loop. Had the first one ended it, openAfterCancel
    // would still be false.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(openAfterCancel) << "Cancel keeps the program running";
    EXPECT_EQ(prompter.count(PromptService::Kind::Question), 2u);
}

// ---------------------------------------------------------------------------
// Failed saves

TEST_F(ProjectActions, SaveOnAFullDiskKeepsTheOldFileAndTheUnsavedMark)
{
    auto w = startWindow();
    newProject(*w, exampleShots(2));
    const QString file = path(QStringLiteral("full.vexa"));
    saveAs(*w, file);
    ASSERT_TRUE(w->hasProjectFile);
    // The bytes are compared after the failed save; the check that they are not empty rules out
    // that two unreadable files look equal.
    const QByteArray before = fileBytes(file);
    ASSERT_FALSE(before.isEmpty());
    // Gives the project an unsaved change, so that the mark can be seen to survive the failed
    // save.
    setTitle(*w, QStringLiteral("changed"));
    ASSERT_TRUE(w->tomoDoc.modified);
    prompter.clear();
    saveLogs.clear();

    // Files may grow to 16 KiB only: the copy of the shot records fails as on
    // a full disk.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. When it is
    // ignored, the write call returns an error instead, as it would on a full disk.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
    // again without special rights.
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    w->form()->actionSave_Project->trigger();
    // Restored before anything is checked, because the limit holds for the whole process and would
    // also hit test output and later saves. The limit goes back first, then the signal handling.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // The new archive must not be written straight over the old one; otherwise a failure halfway
    // would have destroyed the last good save.
    EXPECT_EQ(fileBytes(file), before) << "the old project file is kept";
    EXPECT_TRUE(w->tomoDoc.modified);
    EXPECT_TRUE(w->hasProjectFile);
    EXPECT_EQ(w->projectFilePath, file.toStdString());
    ASSERT_EQ(prompter.count(PromptService::Kind::Critical), 1u);
    EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("NOT been saved")));
    ASSERT_EQ(saveLogs.size(), 1u);
    // A log that says COMPLETED for a failed save would mislead the user even with the error
    // message shown.
    EXPECT_FALSE(saveLogs.back().contains(QStringLiteral("COMPLETED"))) << saveLogs.back().toStdString();
    EXPECT_TRUE(saveLogs.back().contains(QStringLiteral("FAILED")));
    // Looks at the files directly in the work folder: the unfinished copies must have been removed
    // along with the failure.
    QDir work(workFolder());
    for (const QString& entry : work.entryList(QDir::Files))
        EXPECT_FALSE(entry.endsWith(QStringLiteral(".tmp"))) << entry.toStdString();
}

TEST_F(ProjectActions, SaveAsIntoAnUnwritableFolderKeepsTheProjectUnnamed)
{
    // A "folder" that is a regular file stops everyone, the superuser too; a
    // folder without write permission stops everyone else.
    const struct {
        const char* what;
        bool regularFile;
    } cases[] = {{"a path below a regular file", true}, {"a read-only folder", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.regularFile && geteuid() == 0)
            continue; // folder permissions do not bind the superuser
        // The prompter belongs to the fixture and not to the window, so calls from the case before
        // have to be dropped here.
        prompter.clear();
        auto w = startWindow();
        newProject(*w, {exampleShot(1)});
        const QString folder = path(QString::fromLatin1(c.regularFile ? "plain-file" : "locked"));
        if (c.regularFile) {
            ASSERT_TRUE(writeBytes(folder, "not a folder"));
        } else {
            ASSERT_TRUE(QDir().mkpath(folder));
            // Readable and enterable but not writable, so no new file can be created inside.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        saveAs(*w, folder + QStringLiteral("/p.vexa"));
        // Write permission is given back right after the save, before the checks, so the folder is
        // an ordinary one when the fixture cleans up.
        if (!c.regularFile)
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // A failed Save As must not give the project the new name, or the next Save would aim at
        // the same impossible path.
        EXPECT_FALSE(w->hasProjectFile);
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/p.vexa")));
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 1u);
        // The text in the regular file has 12 bytes. A folder cannot be opened as a file, so
        // fileBytes gives 0 for it.
        EXPECT_EQ(fileBytes(folder).size(), c.regularFile ? 12 : 0) << "the file in the way is left as it was";
    }
}

TEST_F(ProjectActions, ClosingTheSaveLogEarlyKeepsTheWindowResponsive)
{
    auto w = startWindow();
    newProject(*w, {exampleShot(1)});
    // Set by a timer on the window's thread and read by the thread that saves, so it has to be
    // atomic.
    std::atomic<bool> released{false};
    bool releasedByTheWindow = false;
    Quovera_MainWindows* window = w.get();
    // Takes the place of the window's save work: it waits first and then runs the real save with
    // the same arguments, so the file written is a normal project.
    w->projectSaveBody = [&, window](ProjectWriter* writer, const std::string& file, ColorPaletteList* palettes) {
        // Held until the GUI thread, which waits for this save, runs a timer.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Ends when the timer has run or after ten seconds. If the window did not process events
        // while waiting, the test would fail after the deadline instead of hanging.
        while (!released && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Tells the two ways out of the loop apart: true if the timer fired, false if the time ran
        // out.
        releasedByTheWindow = released;
        return SaveProject(writer, file, window->workFolder, &window->tomoDoc, window->refractionData, palettes,
                           &window->boreholeSet, &window->printLayout);
    };
    // With the log gone at once, the window itself has to wait for the save, and that is the wait
    // that must keep processing events.
    closeLogAtOnce = true;
    // Started before the save, as saveAs does not return until the save is over.
    QTimer::singleShot(50, w.get(), [&] { released = true; });
    const QString file = path(QStringLiteral("slow.vexa"));
    saveAs(*w, file);
    EXPECT_TRUE(releasedByTheWindow) << "events were processed while the save ran";
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(w->hasProjectFile);
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
}

// ---------------------------------------------------------------------------
// Failed loads

class FailedLoads : public ProjectActions {
protected:
    // A saved project of two shots with the title "kept", open and unmodified.
    void SetUp() override
    {
        // The base set-up comes first: it installs the dialog answers that the title and the save
        // below depend on.
        ProjectActions::SetUp();
        w = startWindow();
        newProject(*w, exampleShots(2));
        setTitle(*w, QStringLiteral("kept"));
        good = path(QStringLiteral("good.vexa"));
        saveAs(*w, good);
        ASSERT_TRUE(w->hasProjectFile);
        // The messages of the set-up are dropped, so expectUntouched can demand exactly one
        // critical message from the failed load.
        prompter.clear();
    }

    // For loads that must be refused outright: contents, file name and window title stay, and one
    // message explains why. Each test takes its snapshot before the attempt.
    void expectUntouched(const Snapshot& before)
    {
        expectSameProject(snapshotOf(w->tomoDoc), before);
        EXPECT_TRUE(w->hasProjectFile);
        EXPECT_EQ(w->projectFilePath, good.toStdString());
        EXPECT_TRUE(w->windowTitle().endsWith(good));
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 1u);
        EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("is not a valid project")));
    }

    // A member of the derived fixture, so the window is destroyed before the folder and the
    // prompter of the base classes.
    std::unique_ptr<Quovera_MainWindows> w;
    QString good;
};

TEST_F(FailedLoads, DamagedArchiveLeavesTheOpenProjectAndItsFileName)
{
    const Snapshot before = snapshotOf(w->tomoDoc);
    QByteArray damaged = fileBytes(good);
    // A zip archive keeps its directory at the end, so half of the file no longer opens as an
    // archive.
    damaged.truncate(damaged.size() / 2);
    const QString bad = path(QStringLiteral("damaged.vexa"));
    ASSERT_TRUE(writeBytes(bad, damaged));
    prompter.answerFile(bad);
    w->form()->actionLoad_Project->trigger();
    expectUntouched(before);

    // Save still goes to the open project's own file, never over the damaged one.
    setTitle(*w, QStringLiteral("kept too"));
    w->form()->actionSave_Project->trigger();
    // Had the failed load taken over the file name, this save would have replaced the damaged file
    // with the open project.
    EXPECT_EQ(fileBytes(bad), damaged);
    EXPECT_FALSE(w->tomoDoc.modified);
}

TEST_F(FailedLoads, MissingSeismicMemberLeavesTheOpenProject)
{
    const Snapshot before = snapshotOf(w->tomoDoc);
    const QString bad = path(QStringLiteral("noshot.vexa"));
    ASSERT_TRUE(QFile::copy(good, bad));
    int error = 0;
    zip_t* archive = zip_open(bad.toUtf8().constData(), 0, &error);
    ASSERT_NE(archive, nullptr);
    // The archive itself stays sound; only a shot that the project refers to is taken out. So the
    // refusal has to come from reading the contents, not from opening the file.
    const zip_int64_t index = zip_name_locate(archive, "shot_02.sg2", 0);
    ASSERT_GE(index, 0);
    ASSERT_EQ(zip_delete(archive, static_cast<zip_uint64_t>(index)), 0);
    // libzip carries out the deletion when the archive is closed, so a successful close is part of
    // preparing the file.
    ASSERT_EQ(zip_close(archive), 0);

    prompter.answerFile(bad);
    w->form()->actionLoad_Project->trigger();
    expectUntouched(before);
}

// Rewrites one member of a project archive through `edit`.
bool editMember(const QString& archivePath, const char* member, const std::function<QByteArray(QByteArray)>& edit)
{
    // Returns true only if the member was found, read in full, really changed and written back. A
    // test that asserts the result therefore knows that its damage is in the file and that it is
    // not loading a sound copy.
    int error = 0;
    zip_t* archive = zip_open(archivePath.toUtf8().constData(), 0, &error);
    if (!archive)
        return false;
    QByteArray text;
    zip_stat_t st;
    zip_file_t* file = nullptr;
    // The size from zip_stat is needed for the buffer. A member that is absent leaves the text
    // empty, which is treated as a failure further down.
    if (zip_stat(archive, member, 0, &st) == 0 && (file = zip_fopen(archive, member, 0)) != nullptr) {
        text.resize(static_cast<qsizetype>(st.size));
        const zip_int64_t got = zip_fread(file, text.data(), st.size);
        zip_fclose(file);
        // A partial read is emptied, so it takes the same way out as an absent member and is not
        // edited as if it were whole.
        if (got != static_cast<zip_int64_t>(st.size))
            text.clear();
    }
    const QByteArray edited = edit(text);
    // An edit that changes nothing, for example because the searched tag was not there, counts as
    // a failure. zip_discard closes the archive without writing, so the file stays as it was.
    if (text.isEmpty() || edited == text) {
        zip_discard(archive);
        return false;
    }
    // libzip reads the buffer when the archive is closed.
    zip_source_t* source = zip_source_buffer(archive, edited.constData(), static_cast<zip_uint64_t>(edited.size()), 0);
    const zip_int64_t index = zip_name_locate(archive, member, 0);
    if (!source || index < 0 || zip_file_replace(archive, static_cast<zip_uint64_t>(index), source, 0) != 0) {
        // The source is freed here only because the replacement failed; after a successful one it
        // belongs to the archive and is released with it.
        zip_source_free(source);
        zip_discard(archive);
        return false;
    }
    // The changes are written at this point, so a full disk or a similar problem shows up only in
    // this result.
    return zip_close(archive) == 0;
}

// A shot file of the project cut short: the project is refused, and the log
// file has the reader's reason along with the window's own line.
TEST_F(FailedLoads, ACutSeismicMemberIsRefusedWithTheReadersReasonInTheLog)
{
    const Snapshot before = snapshotOf(w->tomoDoc);
    const QString bad = path(QStringLiteral("cutshot.vexa"));
    ASSERT_TRUE(QFile::copy(good, bad));
    // The member keeps its name and the archive stays valid; just the seismic data end too early,
    // so the SEG-2 reader is the one to notice.
    ASSERT_TRUE(editMember(bad, "shot_02.sg2", [](QByteArray bytes) { return bytes.left(bytes.size() / 2); }));

    prompter.answerFile(bad);
    w->form()->actionLoad_Project->trigger();
    expectUntouched(before);
    // Two lines are looked for: the window's statement that the project was not loaded, and the
    // reader's own reason, which tells what is wrong with the file.
    const QByteArray logged = fileBytes(QString::fromStdString(w->logFilePath));
    EXPECT_TRUE(logged.contains("Project not loaded: ")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("[readSeg2File] Truncated file")) << logged.toStdString();
}

TEST_F(FailedLoads, AGridThatCannotBeBuiltOpensTheProjectWithoutItsFileName)
{
    w->tomoDoc.prepareGridGeometry();
    ASSERT_TRUE(w->tomoDoc.initGrid(60, 12, 1.0, 3));
    // Writes the grid into the good file, which was saved without one; the copy made next needs a
    // grid.xml to damage.
    w->form()->actionSave_Project->trigger();
    const QString bad = path(QStringLiteral("badgrid.vexa"));
    ASSERT_TRUE(QFile::copy(good, bad));
    ASSERT_TRUE(editMember(bad, "grid.xml", [](QByteArray text) {
        const qsizetype from = text.indexOf("<aLato>");
        const qsizetype to = text.indexOf("</aLato>");
        // Returning the text unchanged makes editMember report a failure, so a renamed tag stops
        // the test instead of letting it pass on an undamaged file.
        if (from < 0 || to < from)
            return text;
        // The 8 is the length of the closing tag, so the text goes on right after it. The XML
        // stays well formed, and only the value -1 makes the grid impossible to build.
        return text.left(from) + "<aLato>-1</aLato>" + text.mid(to + 8);
    }));
    const QByteArray badBytes = fileBytes(bad);

    prompter.answerFile(bad);
    w->form()->actionLoad_Project->trigger();
    ASSERT_EQ(prompter.count(PromptService::Kind::Critical), 1u);
    EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("grid could not be built")));
    // Unlike the refused loads, the old project is replaced here: two shots are open, without a
    // grid.
    EXPECT_EQ(w->tomoDoc.g, nullptr);
    EXPECT_EQ(w->tomoDoc.traceSets.size(), 2u) << "the shots and picks of the file are open";
    EXPECT_FALSE(w->hasProjectFile) << "Save must not write the incomplete project over the file";

    prompter.clear();
    prompter.answerCancel();
    // With no file name left, Save turns to the file dialog. It is cancelled, so the bytes
    // compared next show that nothing was written on the way.
    w->form()->actionSave_Project->trigger();
    EXPECT_EQ(prompter.count(PromptService::Kind::SaveFile), 1u) << "Save asks for a new name";
    EXPECT_EQ(fileBytes(bad), badBytes);
}

// A part of the project that does not read: the project opens without it, one
// warning names it, and Save asks for a new name, so that the file keeps it.
TEST_F(FailedLoads, APartThatDoesNotReadIsNamedAndTheFileIsNotSavedOver)
{
    Borehole borehole;
    borehole.id = "BH1";
    borehole.x = 5.0;
    borehole.totalDepth = 4.0;
    // Each of the parts damaged below first needs real contents in the good file; these lines
    // provide boreholes, a print layout and a palette.
    w->boreholeSet.boreholes = {borehole};
    w->printLayout.pages.resize(1);
    w->printLayout.pages[0].elements.resize(1);
    w->printLayout.pages[0].elements[0].id = "title";
    // A copy of a standard palette under its own name and marked editable, so it is stored as one
    // of the user's palettes.
    ColorPalette mine = ColorPaletteList::defaultCatalogue().palettes.front();
    mine.name = "Survey colours";
    mine.is_editable = true;
    w->palettes.palettes.push_back(mine);
    // The parts were filled in directly, without the actions that would mark a change, so the mark
    // is set by hand before saving.
    w->setModified(true);
    w->form()->actionSave_Project->trigger();
    ASSERT_FALSE(w->tomoDoc.modified);

    // The archive member to damage, the words the warning must use for it, and the text put in its
    // place.
    struct Part {
        const char* member;
        const char* named;
        const char* damaged;
    };
    // Different kinds of damage: boreholes with just an id, an empty file for the layout, and XML
    // that reads but lacks what is expected. None of them makes the archive itself invalid.
    const Part parts[] = {
        {"boreholes.xml", "the boreholes",
         "<?xml version=\"1.0\"?><cereal><version>3</version><boreholes size=\"dynamic\"><value0><id>BH1</id>"
         "</value0></boreholes></cereal>"},
        {"layout.xml", "the print layout", ""},
        {"refraction.xml", "the refraction interpretation",
         "<?xml version=\"1.0\"?><cereal><phnt_A size=\"dynamic\"/></cereal>"},
        {"palettes.xml", "the user colour palettes", "<?xml version=\"1.0\"?><cereal></cereal>"},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.member);
        const QString bad = path(QStringLiteral("damaged %1.vexa").arg(QString::fromLatin1(part.member)));
        ASSERT_TRUE(QFile::copy(good, bad));
        // The old text is ignored and replaced as a whole. editMember still demands that the
        // member was there with contents, so the good file is known to hold the part.
        ASSERT_TRUE(editMember(bad, part.member, [&](const QByteArray&) { return QByteArray(part.damaged); }));
        const QByteArray badBytes = fileBytes(bad);

        // A fresh window for each part, so a part that fails to load cannot be hidden by one that
        // is still open from before.
        auto opened = startWindow();
        prompter.clear();
        prompter.answerFile(bad);
        opened->form()->actionLoad_Project->trigger();
        ASSERT_EQ(opened->tomoDoc.traceSets.size(), 2u) << "the project opened";
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
        EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
        EXPECT_TRUE(prompter.anyTextContains(QString::fromLatin1(part.named)));
        // The warning names the part in words for the user and also the member, which helps to
        // find it in the archive.
        EXPECT_TRUE(prompter.anyTextContains(QString::fromLatin1(part.member)));
        EXPECT_FALSE(opened->hasProjectFile);

        // A change gives the user a real reason to press Save, which is the moment when the file
        // could lose the damaged part for good.
        setTitle(*opened, QStringLiteral("edited"));
        prompter.clear();
        prompter.answerCancel();
        opened->form()->actionSave_Project->trigger();
        EXPECT_EQ(prompter.count(PromptService::Kind::SaveFile), 1u) << "Save asks for a new name";
        EXPECT_EQ(fileBytes(bad), badBytes) << "Save wrote the project over its file without the part";
    }
}

// Shot files that the wave type of traces.xml leaves unread: the project opens
// without them, one warning names them, and Save asks for a new name.
TEST_F(FailedLoads, ShotFilesAnOlderWaveTypeLeavesUnreadAreNamed)
{
    const QString bad = path(QStringLiteral("wavetype.vexa"));
    ASSERT_TRUE(QFile::copy(good, bad));
    ASSERT_TRUE(editMember(bad, "traces.xml", [](QByteArray text) {
        // Only the number is changed, so the XML still reads. If the tag were not in the file, the
        // text would stay the same and editMember would fail the test.
        return text.replace("<wave_type>3</wave_type>", "<wave_type>2</wave_type>");
    }));

    auto opened = startWindow();
    prompter.clear();
    prompter.answerFile(bad);
    opened->form()->actionLoad_Project->trigger();
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
    ASSERT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    // Both shots must be named, not just the first one that was left out.
    EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("shot_01.sg2")));
    EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("shot_02.sg2")));
    EXPECT_TRUE(opened->tomoDoc.traceSets.empty());
    EXPECT_FALSE(opened->hasProjectFile) << "Save must not write the project over the file without its shots";
}

TEST_F(FailedLoads, NotAProjectAtAllLeavesTheOpenProject)
{
    const Snapshot before = snapshotOf(w->tomoDoc);
    const QString bad = path(QStringLiteral("text.vexa"));
    // The extension is that of a project while the contents are plain text, so the refusal must
    // come from looking inside.
    ASSERT_TRUE(writeBytes(bad, "just some text, not an archive\n"));
    prompter.answerFile(bad);
    w->form()->actionLoad_Project->trigger();
    expectUntouched(before);
}

TEST_F(FailedLoads, TheFailureSpeaksTheUsersLanguage)
{
    // Index 1 is Italian, as the expected texts show; the message has to be translated when it is
    // shown, after the switch.
    ASSERT_TRUE(w->switchLanguage(1));
    const QString bad = path(QStringLiteral("text.vexa"));
    ASSERT_TRUE(writeBytes(bad, "not an archive"));
    prompter.answerFile(bad);
    w->form()->actionLoad_Project->trigger();
    ASSERT_EQ(prompter.count(PromptService::Kind::Critical), 1u);
    EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("non è un progetto valido")));
    EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("Errore")));
    // Back to language 0, so tests that run later in the same process find the texts they expect.
    w->switchLanguage(0);
}

// Two windows stand for two running copies of the program: they share the work
// folder in the home folder. A project open in one keeps the extracted copies
// of its shot files, and can be saved, while the other opens a project.
TEST_F(ProjectActions, AProjectOpenInOneWindowKeepsItsFilesWhileAnotherOpensOne)
{
    // Within one process, as between two, a lock file that one lock object
    // holds cannot be taken by another: the windows need no processes of their own.
    {
        // First checks the assumption on which the rest stands: two lock objects on one path in
        // the same process shut each other out.
        QTemporaryDir dir;
        QLockFile held(dir.filePath(QStringLiteral("probe.lock")));
        QLockFile other(dir.filePath(QStringLiteral("probe.lock")));
        // With a stale time of 0 a lock is not taken for abandoned because of its age, so the
        // refusal below does not depend on how slowly the test runs.
        other.setStaleLockTime(0);
        ASSERT_TRUE(held.tryLock(0));
        ASSERT_FALSE(other.tryLock(0));
    }
    const QString first = path(QStringLiteral("first.vexa"));
    const QString second = path(QStringLiteral("second.vexa"));
    {
        // Writes the two project files in a window that is gone at the end of the block, so it
        // holds no lock when the real test begins.
        auto w = startWindow();
        newProject(*w, exampleShots(2));
        saveAs(*w, first);
        newProject(*w, {exampleShot(3), exampleShot(4)});
        saveAs(*w, second);
    }
    // A lambda without a result, as ASSERT needs. A failure inside leaves just the lambda, and the
    // checks after it report the rest.
    const auto open = [&](Quovera_MainWindows& w, const QString& file) {
        prompter.answerFile(file);
        w.form()->actionLoad_Project->trigger();
        ASSERT_EQ(w.tomoDoc.traceSets.size(), 2u);
    };
    // The path of the extracted copy of the first shot, used to see whether a project's folder in
    // the shared work folder still exists.
    const auto shotFile = [](const Quovera_MainWindows& w) {
        return QString::fromStdString(w.tomoDoc.traceSets.at(0).filename);
    };
    auto a = startWindow();
    open(*a, first);
    const QString aFile = shotFile(*a);
    // A changed pick gives the first window something to save after the second one has opened its
    // project.
    a->tomoDoc.ttArray[0].ttMisurati[3] = 0.0123; // work done in the first window
    a->setModified(true);

    auto b = startWindow();
    open(*b, second);
    // Opening cleans up old folders in the work folder; the one held by the other window must be
    // passed over.
    EXPECT_TRUE(QFile::exists(aFile)) << "opening in the second window took the first window's files";
    prompter.clear();
    a->form()->actionSave_Project->trigger();
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u) << "the first window's project can no longer be saved";
    EXPECT_FALSE(a->tomoDoc.modified);

    // The folder of a project goes when another project replaces it, and is
    // free for the next clean-up once its window is gone.
    const QString bFile = shotFile(*b);
    open(*b, first);
    EXPECT_FALSE(QFile::exists(bFile));
    // The second window has now opened the same project file as the first, yet each has its own
    // extracted copies, so the first window's files are still there.
    EXPECT_TRUE(QFile::exists(aFile));
    // Destroying the window gives its folder free. The folder is removed not here but by the next
    // open, as the last check shows.
    a.reset();
    open(*b, second);
    EXPECT_FALSE(QFile::exists(aFile));
}

// ---------------------------------------------------------------------------
// Seismic import of New

TEST_F(ProjectActions, AFailingSecondFileOfThreeKeepsTheFirstAndShowsTheReason)
{
    auto w = startWindow();
    const QString broken = path(QStringLiteral("broken.sg2"));
    // A file of 600 equal letters has enough bytes to be read but is no seismic record, so the
    // reader refuses it for its contents.
    ASSERT_TRUE(writeBytes(broken, QByteArray(600, 'z')));
    newProject(*w, {exampleShot(1), broken, exampleShot(3)});
    // Loading ends at the broken file: the first shot is kept, and the third is not loaded
    // although it could be read.
    ASSERT_EQ(w->tomoDoc.traceSets.size(), 1u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(w->tomoDoc.traceSets[0].filename)).fileName(),
              QStringLiteral("shot_01.sg2"));
    ASSERT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
    EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("Cannot read the file")));
    // The warning gives the full path, since files chosen from several folders may share a name.
    EXPECT_TRUE(prompter.anyTextContains(broken));
}

TEST_F(ProjectActions, NewThatLoadsNothingKeepsTheWholeOpenProject)
{
    auto w = startWindow();
    newProject(*w, exampleShots(2));
    w->boreholeSet.boreholes.emplace_back();
    w->printLayout.name = "layout";
    // Boreholes, layout and title are set directly and do not mark the project as changed, so New
    // goes straight to the file dialog without a question about saving.
    w->tomoDoc.title = "old";
    const Snapshot before = snapshotOf(w->tomoDoc);
    const QString broken = path(QStringLiteral("broken.sg2"));
    ASSERT_TRUE(writeBytes(broken, QByteArray(600, 'z')));

    // The empty list stands for a cancelled dialog, the other for a choice of which no file can be
    // read. Both must end the same way: the old project is still complete.
    for (const QStringList& answer : {QStringList(), QStringList{broken}}) {
        if (answer.isEmpty())
            prompter.answerCancel();
        else
            prompter.answerFiles(answer);
        w->form()->actionNew->trigger();
        expectSameProject(snapshotOf(w->tomoDoc), before);
        // The snapshot does not cover boreholes and print layout, so they are checked on their
        // own.
        EXPECT_EQ(w->boreholeSet.boreholes.size(), 1u);
        EXPECT_EQ(w->printLayout.name, "layout");
        EXPECT_NE(w->refractionData, nullptr);
    }
}

// ---------------------------------------------------------------------------
// Traveltime import

struct TravelTimeFile {
    // A name whose extension decides the reader, the text to write, and the number of shots and
    // receivers expected from it.
    const char* name;
    const char* text;
    std::size_t shots;
    std::size_t receivers;
};

// Small surveys with three receivers each. In two.csv, for instance, the first row has shots at -2
// and 8, and the three rows after the header lines are the receivers, which gives 2 shots and 3
// receivers.
const TravelTimeFile travelTimeFiles[] = {
    {"three.otte",
     "otte\n1.0\n2\n1\n0;3;6;\n50;50.5;51;\n-1;3;7;\n50;50;51;\n0\n0\n5;9;13;\n0\n1\n8;5;8;\n0\n2\n14;10;6;\n", 3, 3},
    {"two.csv", "x;z;-2;8\nx;z;100;100\n0;100;2;8\n2;100;4;6\n4;100;6;4\n", 2, 3},
    {"two.txt",
     "TX_CURVE\nVERSION: 2.0\nELEVATION:80\nTOTAL_NUMBER_OF_SHOTS:2\nSEISMIC_DATA_FILE_NAME:a.sg2\nSHOT_LOCATION:-1\n"
     "NUMBER_OF_RECEIVERS:3\nNo X T Flag\n1 0 0.002 1\n2 3 0.006 1\n3 6 0.010 1\n\nSEISMIC_DATA_FILE_NAME:b.sg2\n"
     "SHOT_LOCATION:7\nNUMBER_OF_RECEIVERS:3\nNo X T Flag\n1 0 0.011 1\n2 3 0.007 1\n3 6 0.002 1\n",
     2, 3},
    {"two.xyz",
     "Shot number, Shot elevation\n1 2\n80 81\nShot number, Shot distance\n1 2\n-1 7\n"
     "Receiver number, receiver distance\n1 2 3\n0 3 6\nReceiver number, receiver elevation\n1 2 3\n80 80 80\n"
     "FBP times\n2 6 10\n11 7 2\n",
     2, 3},
};

TEST_F(ProjectActions, TravelTimeFilesOfEveryKindImportThroughTheMenu)
{
    // One window takes all the files in turn, so each import also has to replace the one before it
    // completely.
    auto w = startWindow();
    for (const TravelTimeFile& f : travelTimeFiles) {
        SCOPED_TRACE(f.name);
        const QString file = path(QString::fromLatin1(f.name));
        ASSERT_TRUE(writeBytes(file, f.text));
        prompter.clear();
        prompter.answerFile(file);
        prompter.answerButton(PromptService::No); // no seismic files
        w->form()->actionLoad_TT->trigger();
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
        // An exact count: shots left over from the previous file would make the number too large.
        ASSERT_EQ(w->tomoDoc.ttArray.size(), f.shots);
        ASSERT_EQ(w->tomoDoc.goephonesStringSet.size(), 1u);
        EXPECT_EQ(w->tomoDoc.goephonesStringSet[0].size(), f.receivers);
        EXPECT_TRUE(w->tomoDoc.hasTravelTimes());
        // The seismic question was answered with No, so the project has traveltimes but no traces.
        EXPECT_TRUE(w->tomoDoc.traceSets.empty());
        EXPECT_FALSE(w->hasProjectFile);
        ASSERT_NE(w->refractionData, nullptr);
        EXPECT_EQ(w->refractionData->tomoDoc, &w->tomoDoc);
    }
}

TEST_F(ProjectActions, TravelTimeImportWithItsShotsBindsTheKthFileToTheKthShot)
{
    auto w = startWindow();
    prompter.answerFile(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte"));
    prompter.answerButton(PromptService::Yes);
    // The files are given in shot order. The binding goes by position, so the first file belongs
    // to the first shot in the traveltime file.
    prompter.answerFiles(exampleShots());
    w->form()->actionLoad_TT->trigger();
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 5u);
    ASSERT_EQ(w->tomoDoc.traceSets.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(w->tomoDoc.ttArray[i].traceSetID, static_cast<int>(i));
    // Each shot needs an amplitude record at its own position, even though nothing has been
    // sampled yet.
    EXPECT_EQ(w->tomoDoc.att_array.size(), 5u);
    EXPECT_EQ(w->currentTraceSetIndex, 0);
}

// The ink that the current shot's wider pen adds to a traveltime view.
int highlightInk(drawTTime& view)
{
    // Black curves on a light ground make the count of dark pixels reliable; coloured curves could
    // fall on either side of the threshold. The fixed size below keeps the counts of different
    // windows comparable.
    view.twoColors = true; // measured curves in black
    view.resize(900, 600);
    const auto ink = [&view] {
        const QImage image = view.grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    const bool highlighted = view.highlightCurrent;
    const int shown = ink();
    // Drawn a second time without the highlight. Axes, labels and thin curves appear in both
    // images and cancel out, so 5300 against 5000 dark pixels, say, means 300 from the wider pen.
    // A view that had the highlight off from the start gives 0.
    view.highlightCurrent = false;
    const int plain = ink();
    // Put back so that the caller's view draws as before; the black colours and the size stay
    // changed.
    view.highlightCurrent = highlighted;
    return shown - plain;
}

// The traveltime preview beside the seismogram draws the shot on screen with
// a wider pen in a project made from imported traveltimes, opened or new.
TEST_F(ProjectActions, TheTraveltimePreviewPicksOutTheShotOnScreen)
{
    auto w = startWindow();
    prompter.answerFile(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte"));
    prompter.answerButton(PromptService::No);
    w->form()->actionLoad_TT->trigger();
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 5u);
    EXPECT_GT(highlightInk(*w->form()->travelTimePreview), 200) << "traveltimes imported";
    const QString file = path(QStringLiteral("picks.vexa"));
    saveAs(*w, file);
    ASSERT_TRUE(w->hasProjectFile);

    // A second window, so the highlight has to be set up by opening the project and cannot be left
    // over from the import.
    auto opened = startWindow();
    prompter.answerFile(file);
    opened->form()->actionLoad_Project->trigger();
    ASSERT_EQ(opened->tomoDoc.ttArray.size(), 5u);
    EXPECT_GT(highlightInk(*opened->form()->travelTimePreview), 200) << "project opened";

    // New from the survey's shots, given the imported picks.
    auto made = startWindow();
    newProject(*made, exampleShots());
    ASSERT_EQ(made->tomoDoc.ttArray.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        // The sizes are compared first, because the picks are assigned as a whole and must fit the
        // number of receivers of the shot.
        ASSERT_EQ(made->tomoDoc.ttArray[k].ttMisurati.size(), w->tomoDoc.ttArray[k].ttMisurati.size());
        // A new project has no picks and so no curves to draw; the imported ones make the
        // highlight visible without running a picker.
        made->tomoDoc.ttArray[k].ttMisurati = w->tomoDoc.ttArray[k].ttMisurati;
    }
    EXPECT_GT(highlightInk(*made->form()->travelTimePreview), 200) << "new project";
}

TEST_F(ProjectActions, CancelledOrMalformedTravelTimeImportLeavesTheProjectAsItWas)
{
    auto w = startWindow();
    newProject(*w, exampleShots(2));
    // Gives the project picks, so that an import which replaced or cleared the traveltimes would
    // show in the snapshot.
    w->form()->actionAutoPick->trigger();
    const QString file = path(QStringLiteral("kept.vexa"));
    saveAs(*w, file);
    const Snapshot before = snapshotOf(w->tomoDoc);
    const QString malformed = path(QStringLiteral("bad.otte"));
    // The header lines are as they should be and the fault comes after them, so the reader has
    // already begun when it has to give up.
    ASSERT_TRUE(writeBytes(malformed, "otte\n1.0\n2\nnot a number\n"));
    const QString good = path(QStringLiteral("good.csv"));
    // Entry 1 of the table is the CSV file, which imports well in the test above. Cancelling at
    // the seismic question therefore happens after a successful read.
    ASSERT_TRUE(writeBytes(good, travelTimeFiles[1].text));

    struct Step {
        const char* what;
        std::function<void()> script;
    };
    // Each step leaves the import at a later point: choosing the file, reading it, recognising its
    // kind, and the question about seismic files.
    const Step steps[] = {
        {"file dialog cancelled", [&] { prompter.answerCancel(); }},
        {"malformed file", [&] { prompter.answerFile(malformed); }},
        {"unknown extension", [&] { prompter.answerFile(path(QStringLiteral("kept.vexa"))); }},
        {"seismic question cancelled",
         [&] {
             prompter.answerFile(good);
             prompter.answerButton(PromptService::Cancel);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        prompter.clear();
        step.script();
        w->form()->actionLoad_TT->trigger();
        // The snapshot is the same for all steps, so a step that changed something would also show
        // in those after it.
        expectSameProject(snapshotOf(w->tomoDoc), before);
        EXPECT_TRUE(w->hasProjectFile);
        EXPECT_EQ(w->projectFilePath, file.toStdString());
    }
}

// ---------------------------------------------------------------------------
// Title

TEST_F(ProjectActions, TitleEditsMarkTheProjectModifiedAndCancelChangesNothing)
{
    auto w = startWindow();
    newProject(*w, {exampleShot(1)});
    ASSERT_FALSE(w->tomoDoc.modified);
    // No title is set in the fixture at this point, so the dialog is answered with Cancel.
    w->form()->actionSet_title->trigger(); // rejected
    EXPECT_FALSE(w->tomoDoc.modified);
    EXPECT_EQ(w->tomoDoc.title, "");
    setTitle(*w, QStringLiteral("Profilo è ñ"));
    // The source text and the stored title are both UTF-8, so the accented letters compare byte by
    // byte.
    EXPECT_EQ(w->tomoDoc.title, "Profilo è ñ");
    EXPECT_TRUE(w->tomoDoc.modified);
}

} // namespace
