// The rule of the main window's action states, alone and as the window
// applies it.

#include "app_fixture.h"

#include "action_states.h"
#include "grid.h"
#include "refraction_data.h"
#include "section_export.h"
#include "vtkviewer.h"

#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <map>
#include <optional>
#include <string>

namespace {

// Common starting point of the rule's tests: page 2, the section, with data, picks, a grid and a
// result. Page 0 is the traces page and page 1 the curves page. Fields not set here, such as busy
// or attenuationEnabled, keep the defaults of ActionInputs.
ActionInputs sectionShown()
{
    ActionInputs in;
    in.hasData = true;
    in.page = 2;
    in.traceSets = 3;
    in.travelTimeRecords = 3;
    in.picked = true;
    in.grid = true;
    in.tomography = true;
    in.rays = true;
    return in;
}

// The names given for default inputs are the reference, compared with those for the section page,
// for long work and for the traces page with AI results.
TEST(ActionStateRule, NamesTheSameEntriesWhateverTheInputs)
{
    // The window sets every entry the rule names at every update, so no
    // entry keeps a state some earlier update left.
    ActionInputs busy = sectionShown();
    busy.busy = true;
    ActionInputs traces = sectionShown();
    traces.page = 0;
    traces.aiResults = true;
    // Joins the names in the order the container yields them, so equal strings mean the same names
    // in the same order. The space keeps neighbouring names from running together: "ab", "c" and
    // "a", "bc" stay different.
    const auto namesOf = [](const ActionStates& s) {
        std::string all;
        for (const auto& entry : s)
            all += entry.first + ' ';
        return all;
    };
    const std::string names = namesOf(actionStates(ActionInputs{}));
    for (const ActionInputs& in : {sectionShown(), busy, traces})
        EXPECT_EQ(namesOf(actionStates(in)), names);
}

// Each format is checked against three inputs: the section with a result, the section page without
// one, and the curves page with one. The first assertion keeps an almost empty format table from
// passing with little or nothing checked.
TEST(ActionStateRule, EverySectionFormatFollowsTheSection)
{
    // A format added to the export table gets its menu state from the same rule.
    ASSERT_GE(sectionFileFormats().size(), 2u);
    ActionInputs noResult = sectionShown();
    noResult.tomography = false;
    ActionInputs curves = sectionShown();
    curves.page = 1;
    for (const SectionFileFormat& format : sectionFileFormats()) {
        SCOPED_TRACE(format.action);
        // The format's action name is the key into the states, and at() throws for a name the rule
        // does not know, so a format left out of the rule fails here too.
        EXPECT_TRUE(actionStates(sectionShown()).at(format.action).enabled);
        EXPECT_FALSE(actionStates(noResult).at(format.action).enabled);
        EXPECT_FALSE(actionStates(curves).at(format.action).enabled);
    }
}

// Table of single decisions: each row changes the section inputs a little, then names one entry
// and whether it must be enabled. Rows come mostly in pairs around one condition, so that both
// sides of it are pinned down.
TEST(ActionStateRule, DecidesFromWhatThePageShows)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*change)(ActionInputs&);
        const char* entry;
        bool enabled;
    };
    // An entry with a slash means a tab: "tabWidget/1" is the tab at index 1 of tabWidget. The
    // others are object names of actions.
    const Case cases[] = {
        {"section page", [](ActionInputs&) {}, "actionPalette", true},
        {"curves page", [](ActionInputs& in) { in.page = 1; }, "actionPalette", false},
        {"curves page", [](ActionInputs& in) { in.page = 1; }, "actionScreenshot", true},
        {"traces page", [](ActionInputs& in) { in.page = 0; }, "actionScreenshot", false},
        {"traces page", [](ActionInputs& in) { in.page = 0; }, "actionShow_Contour_Lines", false},
        {"traces page", [](ActionInputs& in) { in.page = 0; }, "actionAutoPick", true},
        {"section page", [](ActionInputs&) {}, "actionAutoPick", false},
        {"one shot", [](ActionInputs& in) { in.page = 0; in.traceSets = 1; }, "actionZoom_in_traces", false},
        {"one shot", [](ActionInputs& in) { in.page = 0; in.traceSets = 1; }, "actionNext_file", false},
        {"nothing zoomed in", [](ActionInputs& in) { in.page = 0; }, "actionZoom_out_traces", false},
        {"zoomed in", [](ActionInputs& in) { in.page = 0; in.traceZoomSteps = 1; }, "actionZoom_out_traces", true},
        {"attenuation off", [](ActionInputs& in) { in.page = 0; }, "actionSample_amplitudes", false},
        {"attenuation on", [](ActionInputs& in) { in.page = 0; in.attenuationEnabled = true; },
         "actionSample_amplitudes", true},
        {"attenuation on, curves page", [](ActionInputs& in) { in.page = 1; in.attenuationEnabled = true; },
         "actionSample_amplitudes", false},
        {"switch without a result", [](ActionInputs& in) { in.attenuationEnabled = true; },
         "actionShow_Q_Factor_Tomography", false},
        {"attenuation result, switch on",
         [](ActionInputs& in) { in.attenuationEnabled = in.tomographicAttenuation = true; },
         "actionShow_Q_Factor_Tomography", true},
        {"switch on, no amplitudes", [](ActionInputs& in) { in.attenuationEnabled = true; }, "tab_target_2/1", false},
        {"no pick yet", [](ActionInputs& in) { in.picked = false; }, "tabWidget/1", false},
        {"traveltimes without records", [](ActionInputs& in) { in.traceSets = 0; }, "tabWidget/0", true},
        {"no data", [](ActionInputs& in) { in.hasData = false; }, "tabWidget/2", false},
        {"no backup", [](ActionInputs&) {}, "actionRestore_previous_model", false},
        {"backup", [](ActionInputs& in) { in.modelBackup = true; }, "actionRestore_previous_model", true},
        {"line hidden", [](ActionInputs& in) { in.refractionDepths = true; }, "actionRefraction_options", false},
        {"line shown", [](ActionInputs& in) { in.refractionDepths = in.refractionShown = true; },
         "actionRefraction_options", true},
        {"long work", [](ActionInputs& in) { in.busy = true; }, "actionSave_Project", false},
    };
    for (const Case& c : cases) {
        // A new copy for each row, so changes do not add up from one row to the next. For "one
        // shot" the section inputs become page 0 with one trace set instead of three, and
        // actionNext_file must then be disabled.
        ActionInputs in = sectionShown();
        c.change(in);
        EXPECT_EQ(actionStates(in).at(c.entry).enabled, c.enabled) << c.what << ": " << c.entry;
    }
}

// The checked member is optional: a value means the rule sets the check mark, no value means it
// leaves the mark as the user put it.
TEST(ActionStateRule, OwnsOnlyTheChecksThatFollowTheProject)
{
    ActionInputs in = sectionShown();
    in.scalarBar = true;
    in.attenuationEnabled = true;
    in.refractionShown = true;
    in.busy = true; // long work greys out, it does not uncheck
    const ActionStates s = actionStates(in);
    // An empty optional equals neither true nor false, so these comparisons also prove that the
    // rule gave a value at all.
    EXPECT_EQ(s.at("actionShow_scalarbar").checked, true);
    EXPECT_EQ(s.at("actionShow_Grid_Lines").checked, false);
    EXPECT_EQ(s.at("actionEnable_attenuation_processing").checked, true);
    EXPECT_EQ(s.at("actionShow_refraction").checked, true);
    EXPECT_EQ(s.at("actionShow_AI_Filtered_Model").checked, false) << "no AI results to show";
    // The layers are the user's choice.
    EXPECT_FALSE(s.at("actionVertical_Gradient").checked.has_value());
    EXPECT_FALSE(s.at("actionShow_rays").checked.has_value());
    // With results present the same entry goes from a forced false to no value, and the choice is
    // the user's again.
    in.aiResults = true;
    EXPECT_FALSE(actionStates(in).at("actionShow_AI_Filtered_Model").checked.has_value());
}

TEST(ActionStateRule, TheSamplingWindowToolIsOffWhereItCannotBeReached)
{
    // The tool takes the seismogram's clicks: checked out of reach, no click
    // would set a pick. Long work greys it out without ending it.
    struct Case {
        const char* what;
        void (*change)(ActionInputs&);
        // False takes the tool's check mark away; no value leaves the mark alone, whichever way it
        // is set.
        std::optional<bool> checked;
    };
    const Case cases[] = {
        {"traces page, attenuation on", [](ActionInputs& in) { in.page = 0; in.attenuationEnabled = true; },
         std::nullopt},
        {"attenuation off", [](ActionInputs& in) { in.page = 0; }, false},
        {"curves page", [](ActionInputs& in) { in.page = 1; in.attenuationEnabled = true; }, false},
        {"long work", [](ActionInputs& in) { in.page = 0; in.attenuationEnabled = in.busy = true; }, std::nullopt},
    };
    // The "long work" row expects no value even though busy is set, so the tool is still checked
    // when the work ends. The two rows out of reach expect an explicit false.
    for (const Case& c : cases) {
        ActionInputs in = sectionShown();
        c.change(in);
        EXPECT_EQ(actionStates(in).at("actionSet_sempling_window").checked, c.checked) << c.what;
    }
}

// Every entry the rule sets, with its state, as the window shows it.
std::map<std::string, std::pair<bool, bool>> shownStates(Quovera_MainWindows& w)
{
    // Default inputs are enough to list the entries, because the names do not depend on the
    // inputs.
    std::map<std::string, std::pair<bool, bool>> shown;
    for (const auto& entry : actionStates(ActionInputs{})) {
        const std::string& name = entry.first;
        // Without a slash, find gives npos and substr returns the whole name. With one,
        // "tabWidget/2" is looked up as the object "tabWidget" and the 2 is read as the tab index.
        const std::size_t slash = name.find('/');
        QObject* o = w.findChild<QObject*>(QString::fromStdString(name.substr(0, slash)));
        // The tab case has to come before the plain widget case, since a QTabWidget is a QWidget
        // too and would report its own state instead of the tab's. Tabs and widgets have no check
        // mark, so their second value is false.
        if (auto* tabs = qobject_cast<QTabWidget*>(o); tabs && slash != std::string::npos)
            shown[name] = {tabs->isTabEnabled(std::stoi(name.substr(slash + 1))), false};
        else if (auto* a = qobject_cast<QAction*>(o))
            shown[name] = {a->isEnabled(), a->isChecked()};
        else if (auto* widget = qobject_cast<QWidget*>(o))
            shown[name] = {widget->isEnabled(), false};
        else
            ADD_FAILURE() << "no object " << name;
    }
    return shown;
}

// Two shots, one of them picked.
void twoShotsOnePick(TomoDocument& doc)
{
    doc.traceSets.resize(2);
    doc.ttArray.resize(2);
    doc.ttArray[0].ttMisurati = {0.0, 0.01};
}

TEST_F(AppTest, ApplyingTheStatesAgainChangesNothingAndKeepsTheRefractionLine)
{
    auto w = start();
    Ui_Quovera_MainWindows& f = *w->form();
    TomoDocument& doc = w->tomoDoc;
    twoShotsOnePick(doc);
    w->refractionData = new refractionDataStructure(&doc); // the window's to delete
    // Depths in one of the two entries are enough for the line to be offered, as the assertion
    // after the update shows.
    w->refractionData->refractData.cData.resize(2);
    w->refractionData->refractData.cData[0].z = {1.0, 2.0};
    w->set_actions_enabled(true);

    // The user shows the refraction line.
    ASSERT_TRUE(f.actionShow_refraction->isEnabled());
    f.actionShow_refraction->trigger();
    ASSERT_TRUE(f.actionShow_refraction->isChecked());
    ASSERT_TRUE(f.vtk_widget->showRefraction);

    // The snapshot is taken with the line checked, so an update that unchecks it shows up as a
    // difference. The view's own showRefraction flag is not part of the snapshot and is checked
    // separately.
    const auto before = shownStates(*w);
    w->set_actions_enabled(true);
    w->set_actions_enabled(true);
    EXPECT_EQ(shownStates(*w), before);
    w->applyActionStates();
    EXPECT_EQ(shownStates(*w), before);
    EXPECT_TRUE(f.actionShow_refraction->isChecked()) << "the line the user asked for stays";
    EXPECT_TRUE(f.actionRefraction_options->isEnabled());
    EXPECT_TRUE(f.vtk_widget->showRefraction);

    // Another project: its line is drawn when asked for, in the menu and the view alike.
    if (doc.modified)
        prompter.answerButton(PromptService::Discard);
    // Answers are queued in the order the load asks for them: first Discard, if the project counts
    // as modified, then the file, then No to the shot records.
    prompter.answerFile(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte"));
    prompter.answerButton(PromptService::No); // without shot records
    f.actionLoad_TT->trigger();
    // Five shots instead of two prove that the file was loaded, so the checks below speak of the
    // new project and not of a load that failed.
    ASSERT_EQ(doc.ttArray.size(), 5u);
    EXPECT_FALSE(f.actionShow_refraction->isChecked());
    EXPECT_FALSE(f.vtk_widget->showRefraction);
    EXPECT_FALSE(f.actionRefraction_options->isEnabled());
}

TEST_F(AppTest, StatesFollowThePageAlsoWithoutAClickOnItsTab)
{
    auto w = start();
    Ui_Quovera_MainWindows& f = *w->form();
    TomoDocument& doc = w->tomoDoc;
    twoShotsOnePick(doc);
    // The section tab needs a result, so the document gets a small grid and the flag that goes
    // with it before the states are set.
    doc.g = new Grid(4, 4, 1, 1.0);
    doc.has_tomographic_info = true;
    w->set_actions_enabled(true);

    // Switched from the keyboard or by the program.
    f.tabWidget->setCurrentIndex(2);
    EXPECT_TRUE(f.actionPalette->isEnabled());
    EXPECT_FALSE(f.actionAutoPick->isEnabled());
    f.tabWidget->setCurrentIndex(1);
    EXPECT_FALSE(f.actionPalette->isEnabled());
    EXPECT_TRUE(f.actionScreenshot->isEnabled());

    // The result goes: its page closes and the traces page, shown instead,
    // offers its tools.
    f.tabWidget->setCurrentIndex(2);
    // Clearing the flag is enough to close the tab, although the grid is still there.
    doc.has_tomographic_info = false;
    w->applyActionStates();
    EXPECT_FALSE(f.tabWidget->isTabEnabled(2));
    EXPECT_NE(f.tabWidget->currentIndex(), 2);
    // Compared with the page now shown instead of a fixed value, so the states must fit whichever
    // page took over.
    EXPECT_EQ(f.actionAutoPick->isEnabled(), f.tabWidget->currentIndex() == 0);
    EXPECT_FALSE(f.actionPalette->isEnabled());
}

// A click on a tab (of any button) comes before the page changes, if it
// does: the states stay those of the page shown.
TEST_F(AppTest, AClickThatLeavesThePageLeavesItsStates)
{
    auto w = start();
    // The window is given a size and shown so that the tab bar is laid out and tabRect gives a
    // place that can be clicked.
    w->resize(1000, 700);
    w->show();
    Ui_Quovera_MainWindows& f = *w->form();
    twoShotsOnePick(w->tomoDoc);
    w->set_actions_enabled(true);
    ASSERT_EQ(f.tabWidget->currentIndex(), 0);
    ASSERT_TRUE(f.tabWidget->isTabEnabled(1));
    QTabBar* bar = f.tabWidget->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    // A QTabBar changes its tab on the left button alone. After a right or middle click on tab 1,
    // page 0 is still shown, so its tools must stay on and the screenshot, which the curves page
    // offers, must stay off.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(bar, button, {}, bar->tabRect(1).center());
        EXPECT_EQ(f.tabWidget->currentIndex(), 0) << button;
        EXPECT_TRUE(f.actionAutoPick->isEnabled()) << button;
        EXPECT_TRUE(f.actionNext_file->isEnabled()) << button;
        EXPECT_FALSE(f.actionScreenshot->isEnabled()) << button;
    }
    // The same spot clicked with the left button does change the page, which shows that the clicks
    // above reached the tab.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(f.tabWidget->currentIndex(), 1);
    EXPECT_FALSE(f.actionAutoPick->isEnabled());
    EXPECT_TRUE(f.actionScreenshot->isEnabled());
}

} // namespace
