// What the main window offers at each step of a session on a real survey,
// every step taken through the menus and the tab bar: a fresh window, New
// from the five shots of a field line, the auto pick, geometry and grid, a
// short inversion with the section shown, the other two pages, attenuation
// switched on, the project saved and opened again, and traveltimes imported
// without their records. At each step every action and menu of the window
// has the state the table gives, and working the states out again changes
// nothing.

#include "ui_quovera_mainwindows.h" // generated for this executable too

#include "session_fixture.h"

#include "dialogsetgeometry.h"
#include "griddialog.h"
#include "length_spin_box.h"
#include "runtomography_dialog.h"
#include "saveprojectlogdialog.h"
#include "select_speed_dialog.h"
#include "survey_parameter_dialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Always within reach: the file, help and borehole entries, the menus, and
// the section's symbol sizes, whatever the project holds.
const Names always = {
    "actionNew", "actionLoad_Project", "actionLoad_TT", "actionImport_Boreholes", "actionSettings", "actionExit",
    "actionHelp", "actionAbout", "actionUser_guide", "actionCheck_for_update", "actionBoreholes",
    "actionShow_Boreholes", "actionShow_Borehole_Stratigraphy_Legend", "actionGridded_Data", "actionSmooth_view",
    "actionSmallGeo", "actionNormalGeo", "actionLargeGeo", "menuFile", "menuProject", "menuTraces",
    "menuProcessing", "menuView", "menuHelp"};
// What any loaded data offers.
const Names project = {"actionGeometry", "actionSet_title", "actionGrid", "actionSet_geography_coordinates",
                       "actionEnable_attenuation_processing", "actionDefine_model_velocity",
                       "actionRun_tomography_inversion", "actionRefraction", "actionExport_TravelTimes",
                       "actionApply_smoothing", "actionView_travel_times_table", "actionSet_travel_times_tollerance",
                       "actionSave_Project", "actionSave_Project_As", "actionExportSeismic_line", "actionImages",
                       "actionODT", "actionPDF", "menuExport", "menuKML"};
// The seismogram's tools on the traces page, with several shots loaded (zooming
// out only once zoomed in).
const Names traceTools = {"actionAutoPick", "actionApply_Tacet", "actionShow_intensity_map", "actionTrace_magnifier",
                          "actionFill_wiggle", "actionFilter", "actionAGC", "actionNext_file", "actionPrev_file",
                          "actionZoom_in_traces", "actionZoomT_in_traces"};
// A tomography result, on any page.
const Names result = {"actionExport_tomographic_data", "actionVertical_average_velocity_profile",
                      "actionExportTomographic_profile_2_KML", "actionExportSurferGrd",
                      "actionShow_Tomographic_Profile", "actionReset_View", "actionShow_scalarbar",
                      "actionShow_Grid_Lines", "actionShow_title", "menuShow_velocity_gradient"};
// The section page's tools over a result.
const Names sectionTools = {"actionPalette", "actionScreenshot", "actionDXF", "actionSVG", "actionShow_rays",
                            "actionShow_Contour_Lines", "actionVertical_Gradient", "actionLaplacian_Gradient",
                            "actionNormalized_vertical_gradient", "actionShow_Information_Density_Layer",
                            "menuShow_Geophones"};
// Attenuation processing switched on, on the traces page.
const Names amplitudeTools = {"actionDefine_frequence", "actionSample_amplitudes", "actionSet_sempling_window"};

Names join(std::initializer_list<Names> groups)
{
    Names all;
    for (const Names& g : groups)
        all.insert(all.end(), g.begin(), g.end());
    return all;
}

struct Expected {
    const char* step;
    Names enabled; // every other action and menu is disabled
    bool tabs[4];  // the tab widget, then its pages 0, 1, 2
    bool attenuationChecked;
};

// Every action and menu of the window by name, with whether it is enabled.
std::map<std::string, bool> enabledStates(Quovera_MainWindows& w)
{
    std::map<std::string, bool> states;
    for (QAction* a : w.findChildren<QAction*>())
        if (a->objectName().startsWith(QLatin1String("action")))
            states[a->objectName().toStdString()] = a->isEnabled();
    for (QMenu* m : w.findChildren<QMenu*>())
        if (m->objectName().startsWith(QLatin1String("menu")))
            states[m->objectName().toStdString()] = m->isEnabled();
    return states;
}

// Everything the rule sets, checked states and tabs included.
std::vector<int> snapshot(Quovera_MainWindows& w)
{
    std::vector<int> s;
    for (QAction* a : w.findChildren<QAction*>())
        s.push_back(int(a->isEnabled()) + 2 * int(a->isChecked()));
    for (QMenu* m : w.findChildren<QMenu*>())
        s.push_back(int(m->isEnabled()));
    const QTabWidget& tabs = *w.form()->tabWidget;
    for (int i = 0; i < tabs.count(); ++i)
        s.push_back(int(tabs.isTabEnabled(i)));
    for (QWidget* widget : {static_cast<QWidget*>(w.form()->tabWidget), static_cast<QWidget*>(w.form()->attTab),
                            static_cast<QWidget*>(w.form()->target_att_plot),
                            static_cast<QWidget*>(w.form()->showSimTT_CB)})
        s.push_back(int(widget->isEnabled()));
    return s;
}

class ActionStatesSession : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        answerDialog = [this](QDialog& d) { return answer(d); };
    }

    int answer(QDialog& d)
    {
        if (dynamic_cast<DialogSetGeometry*>(&d))
            return acceptGeometry ? int(QDialog::Accepted) : int(QDialog::Rejected);
        if (dynamic_cast<gridDialog*>(&d))
            return answerGridDialog(d, 30.0, 1.0);
        if (dynamic_cast<runTomography_Dialog*>(&d))
            d.findChild<QSpinBox*>("extIter_edit")->setValue(1);
        if (dynamic_cast<selectAmplitudeWindowDialog*>(&d))
            return int(QDialog::Accepted); // the proposed sampling window
        if (dynamic_cast<select_speed_Dialog*>(&d) || dynamic_cast<runTomography_Dialog*>(&d)) {
            d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            return d.result();
        }
        if (dynamic_cast<SaveProjectLogDialog*>(&d))
            return d.exec(); // the log closes itself when the writer ends
        if (std::strcmp(d.metaObject()->className(), "SettingDialog") == 0)
            return int(QDialog::Rejected);
        ADD_FAILURE() << "unexpected dialog " << d.metaObject()->className();
        return int(QDialog::Rejected);
    }

    // A click on the tab of a page.
    static void clickTab(Quovera_MainWindows& w, int page)
    {
        QTabBar* bar = w.form()->tabWidget->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        ASSERT_EQ(w.form()->tabWidget->currentIndex(), page);
    }

    void expectStates(Quovera_MainWindows& w, const Expected& e)
    {
        SCOPED_TRACE(e.step);
        const std::set<std::string> on(e.enabled.begin(), e.enabled.end());
        ASSERT_EQ(on.size(), e.enabled.size()) << "an entry listed twice";
        const std::map<std::string, bool> shown = enabledStates(w);
        for (const std::string& name : on)
            EXPECT_TRUE(shown.count(name)) << "no entry " << name;
        for (const auto& [name, enabled] : shown)
            EXPECT_EQ(enabled, on.count(name) == 1) << name;
        const QTabWidget& tabs = *w.form()->tabWidget;
        EXPECT_EQ(tabs.isEnabled(), e.tabs[0]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(tabs.isTabEnabled(i), e.tabs[i + 1]) << "page " << i;
        EXPECT_EQ(w.form()->actionEnable_attenuation_processing->isChecked(), e.attenuationChecked);
        EXPECT_FALSE(w.form()->actionShow_refraction->isChecked());

        // Working the states out again, as the general update does, changes nothing.
        const std::vector<int> before = snapshot(w);
        w.applyActionStates();
        w.applyActionStates();
        EXPECT_EQ(snapshot(w), before);
        if (e.tabs[0]) {
            w.set_actions_enabled(true);
            w.set_actions_enabled(true);
            EXPECT_EQ(snapshot(w), before);
        }
    }

    bool acceptGeometry = false;
};

TEST_F(ActionStatesSession, EveryStepOffersWhatTheProjectAndThePageAllow)
{
    const QDir dir(QStringLiteral(QUOVERA_SOURCE_DIR "/tests/data/refraction-survey1"));
    QStringList shots;
    for (const QString& f : dir.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name))
        shots << dir.filePath(f);
    ASSERT_EQ(shots.size(), 5);

    auto w = startShown();
    w->settings.aiPickingEnabled = false; // the energy-ratio picker keeps the session short
    w->settings.showAllTraces = false;    // one shot at a time, stepped through
    Ui_Quovera_MainWindows& menu = *w->form();
    TomoDocument& doc = w->tomoDoc;

    expectStates(*w, {"fresh window", always, {false, false, false, false}, false});

    prompter.answerFiles(shots);
    triggerEnabled(menu.actionNew);
    ASSERT_EQ(doc.traceSets.size(), 5u);
    expectStates(*w, {"new project", join({always, project, traceTools}), {true, true, false, false}, false});

    triggerEnabled(menu.actionAutoPick);
    ASSERT_TRUE(doc.hasTravelTimes());
    expectStates(*w, {"picked", join({always, project, traceTools}), {true, true, true, false}, false});

    acceptGeometry = true;
    triggerEnabled(menu.actionGeometry);
    triggerEnabled(menu.actionGrid);
    ASSERT_NE(doc.g, nullptr);
    expectStates(*w, {"grid built, traces page", join({always, project, traceTools}), {true, true, true, false}, false});

    triggerEnabled(menu.actionDefine_model_velocity);
    if (!doc.hasEnoughPicks())
        prompter.answerButton(PromptService::Yes); // run on the picks there are
    triggerEnabled(menu.actionRun_tomography_inversion);
    ASSERT_TRUE(doc.has_tomographic_info);
    ASSERT_FALSE(doc.rays.empty());
    ASSERT_EQ(menu.tabWidget->currentIndex(), 2) << "the result is shown";
    expectStates(*w, {"inverted, section page",
                      join({always, project, result, sectionTools, {"actionRestore_previous_model"}}),
                      {true, true, true, true}, false});

    clickTab(*w, 1);
    expectStates(*w, {"curves page", join({always, project, result, {"actionScreenshot", "actionRestore_previous_model"}}),
                      {true, true, true, true}, false});

    clickTab(*w, 0);
    expectStates(*w, {"traces page", join({always, project, result, traceTools, {"actionRestore_previous_model"}}),
                      {true, true, true, true}, false});

    triggerEnabled(menu.actionEnable_attenuation_processing);
    ASSERT_TRUE(doc.attenuation_enabled);
    ASSERT_TRUE(doc.has_attenuation);
    expectStates(*w, {"attenuation switched on",
                      join({always, project, result, traceTools, amplitudeTools, {"actionRestore_previous_model"}}),
                      {true, true, true, true}, true});

    const QString file = files.filePath(QStringLiteral("states.vexa"));
    prompter.answerFile(file);
    triggerEnabled(menu.actionSave_Project_As);
    ASSERT_TRUE(w->hasProjectFile);
    if (doc.modified)
        prompter.answerButton(PromptService::Discard);
    prompter.answerFile(file);
    triggerEnabled(menu.actionLoad_Project);
    ASSERT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
    ASSERT_TRUE(doc.has_tomographic_info);
    // The backup of the model before the run is not part of the project.
    expectStates(*w, {"opened again", join({always, project, result, traceTools, amplitudeTools}),
                      {true, true, true, true}, true});

    acceptGeometry = false;
    if (doc.modified)
        prompter.answerButton(PromptService::Discard);
    prompter.answerFile(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte"));
    prompter.answerButton(PromptService::No); // without the shot records
    triggerEnabled(menu.actionLoad_TT);
    ASSERT_TRUE(doc.traceSets.empty());
    ASSERT_FALSE(doc.ttArray.empty());
    expectStates(*w, {"traveltimes imported", join({always, project}), {true, true, true, false}, false});
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
}

} // namespace
