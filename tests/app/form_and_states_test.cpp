/*
 * Checks the main window's form as it is built and then how menus, tabs, title and dialogs follow
 * the state of the document. The MainWindowForm tests set up the bare form in a plain QMainWindow,
 * so they see the values before the window class changes them. The AppTest tests take a complete
 * window from start(), write directly into tomoDoc, and then call set_actions_enabled or clickTab
 * before they read the widgets. That order matters, because the assertions cover the states
 * computed by those calls from the document as it is at that moment. Prompts, opened URLs and
 * dialogs are read back through the fixture's prompter, opened and dialogs.
 */
#include "app_fixture.h"

#include "grid.h"
#include "marlixgui/widgets/dropdowntoolbutton.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <utility>

namespace {

// Expected values for one action of the bare form. The flags describe the form right after
// setupUi; the finished window differs in places, for example actionExportSurferGrd is enabled
// here but disabled after construction.
struct ActionRow {
    // Object name, used as the lookup key with findChild, so it must match the form exactly, odd
    // spellings included.
    const char* name;
    const char* text;
    // Parsed by QKeySequence, so the spelling must be one it understands. An empty string gives an
    // empty sequence and therefore demands that the action has no shortcut.
    const char* shortcut;
    // Resource path of the icon. An empty string demands a null icon, so an action that gains an
    // icon in the form fails until its row is filled in.
    const char* icon;
    bool checkable;
    bool checked;
    bool enabled;
};

// Every action of the form in creation order, with its state as the form builds it.
const ActionRow formActions[] = {
    {"actionNew", "New...", "Ctrl+N", ":/icons/new-file.png", false, false, true},
    {"actionLoad_TT", "Import TravelTimes...", "", "", false, false, true},
    {"actionApply_smoothing", "Apply smoothing", "", "", false, false, false},
    {"actionRun_tomography_inversion", "Run tomography inversion", "Ctrl+R", ":/icons/speed.png", false, false, false},
    {"actionGrid_view", "Grid view", "", "", true, false, false},
    {"actionSmooth_view", "Smooth view", "", "", true, true, true},
    {"actionExport_tomographic_data", "Export tomographic data...", "", "", false, false, false},
    {"actionNext_file", "Next", "Shift+Num+Right", ":/icons/next.png", false, false, false},
    {"actionPrev_file", "Prev", "Shift+Num+Left", ":/icons/back.png", false, false, false},
    {"actionDefine_model_velocity", "Define model velocity...", "", "", false, false, false},
    {"actionLoad_Project", "Load Project...", "Ctrl+A", ":/icons/open-folder-with-document.png", false, false, true},
    {"actionSave_Project_As", "Save Project As...", "Ctrl+Shift+S", ":/icons/save.png", false, false, false},
    {"actionImages", "Images...", "", ":/icons/png.png", false, false, false},
    {"actionAutoPick", "AutoPick", "Ctrl+A", ":/icons/autopickingICO.png", false, false, false},
    {"actionAbout", "About", "", "", false, false, true},
    {"actionGeometry", "Geometry...", "", ":/icons/settings.png", false, false, false},
    {"actionGrid", "Grid...", "", ":/icons/grid.png", false, false, false},
    {"actionPDF", "PDF...", "", ":/icons/pdf.png", false, false, false},
    {"actionPalette", "Palette Options...", "", ":/icons/pantone.png", false, false, false},
    {"actionODT", "ODT...", "", ":/icons/odt-document-outlined-interface-symbol.png", false, false, false},
    {"actionExit", "Exit", "Meta+Q", "", false, false, true},
    {"actionHelp", "On line help", "F1", "", false, false, true},
    {"actionShow_rays", "Show Rays", "", "", true, false, false},
    {"actionFill_wiggle", "Fill wiggle", "", "", true, true, false},
    {"actionSettings", "Settings", "", "", false, false, true},
    {"actionShow_Contour_Lines", "Show Contour Lines", "", ":/icons/isolines.png", false, false, false},
    {"actionSet_geography_coordinates", "Set geographic coordinates...", "", "", false, false, false},
    {"actionReset_View", "Reset View", "", "", false, false, false},
    {"actionSave_Project", "Save Project", "Ctrl+S", ":/icons/save-file-option.png", false, false, false},
    {"actionVertical_Gradient", "Vertical Gradient", "", "", true, false, false},
    {"actionLaplacian_Gradient", "Laplacian Gradient", "", "", true, false, false},
    {"actionShow_Tomographic_Profile", "Show Tomographic Profile", "", "", true, false, false},
    {"actionUser_guide", "User guide", "", "", false, false, true},
    {"actionFilter", "Filter...", "", "", false, false, false},
    {"actionApply_Tacet", "Apply Tacet", "", ":/icons/Tacet_Icon.png", false, false, false},
    {"actionAGC", "AGC", "", "", false, false, false},
    {"actionRefraction", "Refraction (GRM)...", "", "", false, false, true},
    {"actionSmallGeo", "Small", "", "", true, false, true},
    {"actionNormalGeo", "Normal", "", "", true, true, true},
    {"actionLargeGeo", "Large", "", "", true, false, true},
    {"actionShow_refraction", "Show refraction", "", "", true, false, false},
    {"actionImport_Boreholes", "Import boreholes...", "", "", false, false, true},
    {"actionBoreholes", "Boreholes...", "", "", false, false, true},
    {"actionShow_Boreholes", "Show boreholes", "", "", true, true, true},
    {"actionShow_Borehole_Stratigraphy_Legend", "Show borehole stratigraphy legend", "", "", true, false, true},
    {"actionShow_scalarbar", "Show scalarbar", "", "", true, true, false},
    {"actionScreenshot", "Screenshot", "", ":/icons/screenshot.png", false, false, false},
    {"actionExport_TravelTimes", "Export TravelTimes...", "", "", false, false, false},
    {"actionShow_Information_Density_Layer", "Show Information Density Layer", "", "", true, false, false},
    {"actionShow_Grid_Lines", "Show Grid Lines", "", "", true, false, false},
    {"actionSet_title", "Set title...", "Ctrl+T", ":/icons/title.png", false, false, false},
    {"actionShow_title", "Show title", "", ":/icons/title.png", true, false, false},
    {"actionGridded_Data", "Tomography to text file...", "", "", false, false, true},
    {"actionExportSurferGrd", "Export GRD (Surfer grid format)", "", "", false, false, true},
    {"actionExportTomographic_profile_2_KML", "Tomographic profile...", "", "", false, false, true},
    {"actionExportSeismic_line", "Seismic line...", "", "", false, false, true},
    {"actionVertical_average_velocity_profile", "Vertical average velocity profile...", "", "", false, false, false},
    {"actionNormalized_vertical_gradient", "Normalized vertical gradient", "", "", true, false, false},
    {"actionShow_Attenuation_Tomography_Profile", "Show Attenuation Tomography Profile", "", "", true, false, false},
    {"actionSample_amplitudes", "AutoAmplitude sampling...", "", "", false, false, false},
    {"actionShow_Q_Factor_Tomography", "Show Q-Factor Tomography", "", "", true, false, false},
    {"actionShow_AI_Filtered_Model", "AI Filtered Model (Tarvik M3)", "", "", true, false, false},
    {"actionShow_AI_Difference_Map", "AI Difference Map", "", "", true, false, false},
    {"actionAI_Filter_Comparison", "AI Filter Comparison...", "", "", false, false, false},
    {"actionView_travel_times_table", "View travel times table...", "", "", false, false, false},
    {"actionSet_sempling_window", "Set sampling window", "", ":/set_amplitude_win", true, false, false},
    {"actionRestore_previous_model", "Restore previous model", "", "", false, false, true},
    {"actionSet_travel_times_tollerance", "Set travel times tolerance...", "", "", false, false, true},
    {"actionEnable_attenuation_processing", "Enable attenuation processing...", "", "", true, false, false},
    {"actionShow_intensity_map", "Show intensity map", "", ":/heatmap", true, false, false},
    {"actionTrace_magnifier", "Magnifier", "", ":/magnifier", true, false, false},
    {"actionDefine_frequence", "Define frequency...", "", "", false, false, false},
    {"actionCheck_for_update", "Check for update", "", "", false, false, true},
    {"actionRefraction_options", "Refraction options...", "", "", false, false, false},
    {"actionSVG", "SVG...", "", "", false, false, true},
    {"actionDXF", "DXF...", "", "", false, false, true},
};

// The tab routine as the tab bar and the project actions call it: with the
// page they show.
void clickTab(Quovera_MainWindows& w, int index)
{
    // The page is changed first, so that the routine runs with the page it is told about already
    // current. QTabWidget ignores an index outside its range, so for -1 the page stays and only
    // the routine sees the value.
    w.form()->tabWidget->setCurrentIndex(index);
    // The slot is called by name through the meta-object, so a renamed slot or a changed parameter
    // type shows up here at run time, not when compiling. On the same thread the call is direct,
    // and the states are settled when it returns. A failed ASSERT leaves only this helper; the
    // calling test carries on.
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "on_tabWidget_tabBarClicked", Q_ARG(int, index)));
}

// Flattens a menu or toolbar into one comparable list. A separator becomes "-", so the grouping is
// checked together with the order, and a submenu appears under its title, such as "KML" inside the
// export menu.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList out;
    for (QAction* a : actions)
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Uses the form without the window class, which keeps later changes by the constructor out of the
// comparison with the table.
TEST(MainWindowForm, ActionsHaveTheirTextsShortcutsIconsAndStates)
{
    QMainWindow host;
    Ui_Quovera_MainWindows form;
    form.setupUi(&host);
    // The search stops at direct children of the host, so actions that belong to a menu or
    // toolbar, such as the one a QMenu carries for itself, are not collected.
    const QList<QAction*> actions = host.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
    QStringList named;
    for (QAction* a : actions)
        if (!a->objectName().isEmpty())
            named << a->objectName();
    // Guards the table against rows lost by accident. Adding or removing an action means changing
    // this number together with the table.
    ASSERT_EQ(std::size(formActions), 76u);
    for (const ActionRow& row : formActions) {
        const QString name = QString::fromLatin1(row.name);
        // A count of one rejects both a missing action and two actions sharing a name, which
        // findChild would hide by returning just one of them.
        EXPECT_EQ(named.count(name), 1) << row.name;
        auto* a = host.findChild<QAction*>(name);
        // Must be an ASSERT, because the lines below dereference the pointer.
        ASSERT_NE(a, nullptr) << row.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(row.text)) << row.name;
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(row.shortcut))) << row.name;
        EXPECT_EQ(a->isCheckable(), row.checkable) << row.name;
        EXPECT_EQ(a->isChecked(), row.checked) << row.name;
        EXPECT_EQ(a->isEnabled(), row.enabled) << row.name;
        const QString icon = QString::fromLatin1(row.icon);
        // Compares in both directions: a path in the row needs an icon on the action, and an empty
        // path needs none.
        EXPECT_EQ(a->icon().isNull(), icon.isEmpty()) << row.name;
        if (!icon.isEmpty()) {
            // Confirms that the path resolves among the resources built into the program. It does
            // not compare the action's picture with that file.
            EXPECT_TRUE(QFile::exists(icon)) << row.icon;
        }
    }
    // Spells out what "Shift+Num+Right" in the table means: the arrow on the numeric keypad with
    // Shift held. The keypad modifier is part of the sequence, so Shift with the ordinary arrow
    // key is a different shortcut.
    EXPECT_EQ(form.actionNext_file->shortcut(), QKeySequence(QKeyCombination(Qt::ShiftModifier | Qt::KeypadModifier, Qt::Key_Right)));
    EXPECT_EQ(form.actionImport_Boreholes->toolTip(),
              QStringLiteral("Import geotechnical boreholes and vertical soundings (CSV, XLSX, ODS, AGS4)"));
    EXPECT_EQ(form.actionTrace_magnifier->toolTip(),
              QStringLiteral("Show a magnified popup of the trace under the cursor to ease manual picking"));
    // This is the title stored in the form. The window replaces it through updateWindowTitle, and
    // the title test further down expects a different version text.
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Quovera 2025.0"));
    EXPECT_EQ(host.size(), QSize(928, 608));
    EXPECT_EQ(host.minimumSize(), QSize(618, 467));
    // The form itself opens on page 1, while the finished window is expected on page 0, so the
    // constructor test below shows that the start page does not come from the form.
    EXPECT_EQ(form.tabWidget->currentIndex(), 1);
    EXPECT_EQ(form.tab_target_2->currentIndex(), 1);
    EXPECT_FALSE(form.attTab->isEnabled());
    EXPECT_FALSE(form.show_filtered_cb->isEnabled());
    EXPECT_FALSE(form.menuShow_velocity_gradient->isEnabled());
}

// Pins the menu layout of the bare form. Entries the window adds itself, such as "Print layout
// editor...", are absent here and are expected in the constructor test instead.
TEST(MainWindowForm, MenusAndToolBarsInOrder)
{
    QMainWindow host;
    Ui_Quovera_MainWindows form;
    form.setupUi(&host);
    const QStringList menuBar = texts(form.menuBar->actions());
    EXPECT_EQ(menuBar, (QStringList{"File", "Project", "Traces", "Processing", "View", "Help"}));
    EXPECT_EQ(texts(form.menuExport->actions()),
              (QStringList{"Tomography to text file...", "Export GRD (Surfer grid format)",
                           "Vertical average velocity profile...", "-", "KML", "-", "Images...", "PDF...", "ODT...",
                           "DXF...", "SVG..."}));
    EXPECT_EQ(texts(form.menuKML->actions()), (QStringList{"Tomographic profile...", "Seismic line..."}));
    EXPECT_EQ(texts(form.menuProject->actions()),
              (QStringList{"Geometry...", "Grid...", "Set geographic coordinates...", "Set title...",
                           "Set travel times tolerance...", "-", "Boreholes...", "-", "View travel times table...", "-",
                           "Enable attenuation processing..."}));
    EXPECT_EQ(texts(form.menuTraces->actions()),
              (QStringList{"Next", "Prev", "-", "AutoPick", "-", "AutoAmplitude sampling...", "Set sampling window", "-",
                           "Filter...", "AGC", "Apply Tacet", "-", "Show intensity map", "Magnifier"}));
    EXPECT_EQ(texts(form.menuProcessing->actions()),
              (QStringList{"Refraction (GRM)...", "-", "Define model velocity...", "Define frequency...", "-",
                           "Run tomography inversion", "-", "Restore previous model", "-", "AI Filter Comparison..."}));
    // The list begins with a separator because the form's View menu does; the leading "-" is part
    // of the expected order.
    EXPECT_EQ(texts(form.menuView->actions()),
              (QStringList{"-", "Show Tomographic Profile", "Show Attenuation Tomography Profile",
                           "Show Q-Factor Tomography", "AI Filtered Model (Tarvik M3)", "AI Difference Map",
                           "Show Velocity Gradient", "Show Information Density Layer", "-", "Show Rays",
                           "Show refraction", "Show boreholes", "Show borehole stratigraphy legend", "Show Geophones",
                           "Show Contour Lines", "Show scalarbar", "Show Grid Lines", "Show title", "-",
                           "Palette Options...", "-", "Refraction options...", "Reset View"}));
    EXPECT_EQ(texts(form.menuShow_velocity_gradient->actions()),
              (QStringList{"Vertical Gradient", "Laplacian Gradient", "Normalized vertical gradient"}));
    EXPECT_EQ(texts(form.menuShow_Geophones->actions()), (QStringList{"Small", "Normal", "Large"}));
    EXPECT_EQ(texts(form.menuHelp->actions()),
              (QStringList{"User guide", "On line help", "About", "-", "Check for update"}));
    EXPECT_EQ(texts(form.tomography_toolBar->actions()),
              (QStringList{"Run tomography inversion", "Show Contour Lines", "Palette Options..."}));
    // The search is recursive and finds the main, trace and tomography toolbars. A further toolbar
    // anywhere under the host would change the count.
    const QList<QToolBar*> bars = host.findChildren<QToolBar*>();
    EXPECT_EQ(bars.size(), 3);
    for (QToolBar* bar : bars)
        EXPECT_EQ(host.toolBarArea(bar), Qt::TopToolBarArea);
}

// Covers what is there only after the window's own constructor has run. The print layout entry and
// the two zoom buttons have no row in the action table, so they cannot come from the form's
// actions.
TEST_F(AppTest, ConstructorCompletesTheFileMenuAndTraceToolBar)
{
    auto w = start();
    const Ui_Quovera_MainWindows& f = *w->form();
    EXPECT_EQ(texts(f.menuFile->actions()),
              (QStringList{"New...", "Load Project...", "Save Project", "Save Project As...", "-",
                           "Import TravelTimes...", "Export TravelTimes...", "-", "Import boreholes...", "-", "Export",
                           "Print layout editor...", "Screenshot", "-", "Settings", "-", "Exit"}));
    EXPECT_EQ(texts(f.mainToolBar->actions()),
              (QStringList{"New...", "Load Project...", "Save Project", "Save Project As...", "-", "Screenshot",
                           "Images...", "PDF...", "ODT...", "-", "Print layout editor..."}));
    EXPECT_FALSE(w->printLayoutAction->icon().isNull());

    const QList<QAction*> trace = f.trace_toolBar->actions();
    // An ASSERT, since the checks below index into the list and would read past its end if the
    // toolbar were shorter.
    ASSERT_EQ(trace.size(), 13);
    EXPECT_EQ(trace[0], f.actionPrev_file);
    EXPECT_EQ(trace[1], f.actionNext_file);
    EXPECT_TRUE(trace[2]->isSeparator());
    // A widget placed in a toolbar is represented there by a wrapping action, so the buttons
    // cannot be compared with the list entries directly. widgetForAction leads from the entry back
    // to the button.
    EXPECT_EQ(f.trace_toolBar->widgetForAction(trace[3]), w->zoomTracesButton);
    EXPECT_EQ(f.trace_toolBar->widgetForAction(trace[4]), w->zoomTimeButton);
    EXPECT_EQ(trace[5], f.actionShow_intensity_map);
    EXPECT_FALSE(w->zoomTracesButton->isEnabled());
    EXPECT_FALSE(w->zoomTimeButton->isEnabled());
    // Both buttons start on their zoom-in action. set_actions_enabled(false) must bring the traces
    // button back to this same default, which a later test checks.
    EXPECT_EQ(w->zoomTracesButton->defaultAction(), w->zoomInAction);
    EXPECT_EQ(w->zoomTimeButton->defaultAction(), w->zoomTimeInAction);

    // Ctrl+A opens a project; the auto picker does not compete for it.
    EXPECT_EQ(f.actionLoad_Project->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    // In the bare form both actions carry Ctrl+A, as the table shows. Qt triggers neither of two
    // enabled actions that share a shortcut in the same context, so the window has to clear this
    // one for the key to open a project.
    EXPECT_TRUE(f.actionAutoPick->shortcut().isEmpty());
    EXPECT_FALSE(f.actionExportSurferGrd->isEnabled());
    EXPECT_EQ(w->progressBar->minimumWidth(), 260);
    EXPECT_EQ(w->progressBar->maximumWidth(), 360);
    // isVisibleTo tells whether the widget would appear once the window is shown, so the answer
    // does not depend on the window being on screen. Plain isVisible would be false for any child
    // of a hidden window.
    EXPECT_FALSE(w->progressBar->isVisibleTo(w.get()));
    EXPECT_FALSE(f.showTracesWidget->isVisibleTo(w.get()));
    EXPECT_EQ(f.tabWidget->currentIndex(), 0);
}

// The starting point for the state tests: with an empty document, only actions that bring in data
// or need none are available.
TEST_F(AppTest, StateAfterConstructionHasNoReachableData)
{
    auto w = start();
    const Ui_Quovera_MainWindows& f = *w->form();
    EXPECT_FALSE(f.tabWidget->isEnabled());
    // Disabling a QTabWidget does not clear the flags of its single pages, so each page is checked
    // as well as the whole widget.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(f.tabWidget->isTabEnabled(i)) << i;
    for (QAction* a : {f.actionSave_Project, f.actionSave_Project_As, f.actionAutoPick, f.actionPalette,
                       f.actionScreenshot, f.actionNext_file, f.actionRun_tomography_inversion})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(f.menuExport->isEnabled());
    for (QAction* a : {f.actionNew, f.actionLoad_Project, f.actionLoad_TT, f.actionSettings, f.actionExit,
                       f.actionAbout, f.actionImport_Boreholes})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(f.tt_at_tabs->isTabEnabled(1));
    EXPECT_FALSE(f.tab_target_2->isTabEnabled(1));
    EXPECT_TRUE(f.actionShow_Boreholes->isChecked());
    EXPECT_FALSE(f.actionShow_Borehole_Stratigraphy_Legend->isChecked());
    EXPECT_FALSE(w->tomoDoc.modified);
    // The value of the index while no record is loaded; 0 would already name the first record.
    EXPECT_EQ(w->currentTraceSetIndex, -1);
}

// Walks one window through its stages: records loaded, everything off, records again, traveltime
// curves available, and finally a tomography result. Each stage builds on the document left by the
// one before, so the blocks cannot be reordered.
TEST_F(AppTest, DataEnablesTabsAndTheFirstPickEnablesTheCurves)
{
    auto w = start();
    const Ui_Quovera_MainWindows& f = *w->form();
    w->tomoDoc.ttArray.push_back(TravelTime{});
    // All 24 traveltimes are zero, which does not count as having curves to draw: page 1 stays
    // disabled after the update below, until enable_draw_travel_times is called.
    w->tomoDoc.ttArray.back().ttMisurati.assign(24, 0.0);
    w->tomoDoc.traceSets.resize(2); // the traces page zooms across two records

    w->set_actions_enabled(true);
    EXPECT_TRUE(f.tabWidget->isEnabled());
    EXPECT_TRUE(f.tabWidget->isTabEnabled(0));
    EXPECT_FALSE(f.tabWidget->isTabEnabled(1));
    EXPECT_FALSE(f.tabWidget->isTabEnabled(2));
    EXPECT_TRUE(f.actionSave_Project->isEnabled());
    EXPECT_TRUE(f.menuExport->isEnabled());
    EXPECT_TRUE(w->zoomTracesButton->isEnabled());
    EXPECT_FALSE(f.actionExport_tomographic_data->isEnabled());
    EXPECT_FALSE(f.actionShow_Contour_Lines->isEnabled());

    // Moves the button off its initial action on purpose. Without this step the check for
    // zoomInAction below would pass even if set_actions_enabled(false) never reset the button.
    w->zoomTracesButton->setDefaultAction(w->zoomOutAction);
    w->set_actions_enabled(false);
    EXPECT_FALSE(f.tabWidget->isEnabled());
    EXPECT_FALSE(f.tabWidget->isTabEnabled(0));
    EXPECT_FALSE(f.actionSave_Project_As->isEnabled());
    EXPECT_FALSE(f.menuExport->isEnabled());
    EXPECT_EQ(w->zoomTracesButton->defaultAction(), w->zoomInAction);

    w->set_actions_enabled(true);
    // The general update alone left page 1 disabled earlier in this test, so this call is what
    // opens the curves page. It comes after set_actions_enabled(true), because the preceding false
    // had switched the tab widget off.
    w->enable_draw_travel_times();
    EXPECT_TRUE(f.tabWidget->isTabEnabled(1));

    // A tomography result with attenuation switched on, the section shown.
    w->tomoDoc.has_tomographic_info = true;
    w->tomoDoc.attenuation_enabled = true;
    w->tomoDoc.has_tomographic_attenuation = true;
    // The grid is handed to the document as a raw pointer and the test does not delete it. It has
    // to exist before the section page is shown, because without a grid that page keeps its
    // actions off.
    w->tomoDoc.g = new Grid(4, 4, 1, 1.0);
    // Page 2 must be current before the general update, since that update also applies the states
    // of the page being shown. Afterwards the result flag has opened the tab that was still
    // disabled with records alone.
    clickTab(*w, 2);
    w->set_actions_enabled(true);
    EXPECT_TRUE(f.tabWidget->isTabEnabled(2));
    EXPECT_TRUE(f.actionShow_Attenuation_Tomography_Profile->isEnabled());
    EXPECT_TRUE(f.actionEnable_attenuation_processing->isChecked());
    EXPECT_TRUE(f.actionDefine_frequence->isEnabled());
    // The grid has not been marked as AI filtered and no model backup has been set, so a
    // tomography result alone must not enable these two. The bare form has the restore action
    // enabled, so its state here comes from the window.
    EXPECT_FALSE(f.actionShow_AI_Filtered_Model->isEnabled());
    EXPECT_FALSE(f.actionRestore_previous_model->isEnabled());
}

// Steps through the pages while the document fills up. Fields are assigned first and the tab is
// clicked again afterwards, so that the routine evaluates the new contents.
TEST_F(AppTest, TabSwitchingFollowsGridTraceSetsAndAiResults)
{
    auto w = start();
    const Ui_Quovera_MainWindows& f = *w->form();
    TomoDocument& doc = w->tomoDoc;

    // Tab 2 without a grid: the model-view actions are off.
    clickTab(*w, 2);
    EXPECT_FALSE(f.actionPalette->isEnabled());
    EXPECT_FALSE(f.actionScreenshot->isEnabled());
    EXPECT_FALSE(f.actionShow_AI_Filtered_Model->isEnabled());

    doc.g = new Grid(4, 4, 1, 1.0);
    doc.has_tomographic_info = true;
    // One record is enough for picking and filtering but not for zooming across records. With two
    // records, further down, the zoom actions come on as well.
    doc.traceSets.resize(1);
    clickTab(*w, 0);
    EXPECT_TRUE(f.actionAutoPick->isEnabled());
    EXPECT_TRUE(f.actionFilter->isEnabled());
    EXPECT_FALSE(w->zoomInAction->isEnabled()) << "one shot: nothing to zoom across";
    EXPECT_FALSE(w->zoomTracesButton->isEnabled());
    EXPECT_FALSE(f.actionPalette->isEnabled());

    doc.traceSets.resize(2);
    clickTab(*w, 0);
    EXPECT_TRUE(w->zoomInAction->isEnabled());
    EXPECT_TRUE(w->zoomTimeButton->isEnabled());

    // Moving to the section page swaps the two groups: the model-view actions come on, and the
    // trace tools enabled a moment ago must go off, although the records are still loaded.
    clickTab(*w, 2);
    EXPECT_TRUE(f.actionPalette->isEnabled());
    EXPECT_TRUE(f.actionShow_Contour_Lines->isEnabled());
    EXPECT_FALSE(f.actionAutoPick->isEnabled());
    EXPECT_FALSE(w->zoomInAction->isEnabled());
    EXPECT_FALSE(f.actionShow_AI_Filtered_Model->isEnabled());
    EXPECT_FALSE(f.actionShow_Attenuation_Tomography_Profile->isEnabled());

    // The AI actions depend on a flag of the grid, the attenuation profile on flags of the
    // document. All are set before one click, which must then enable both groups.
    doc.g->has_ai_filtered = true;
    doc.has_tomographic_attenuation = true;
    doc.attenuation_enabled = true;
    clickTab(*w, 2);
    EXPECT_TRUE(f.actionShow_AI_Filtered_Model->isEnabled());
    EXPECT_TRUE(f.actionAI_Filter_Comparison->isEnabled());
    EXPECT_TRUE(f.actionShow_Attenuation_Tomography_Profile->isEnabled());

    clickTab(*w, 1);
    EXPECT_FALSE(f.actionPalette->isEnabled());
    EXPECT_TRUE(f.actionScreenshot->isEnabled());
    EXPECT_FALSE(f.actionShow_Contour_Lines->isEnabled());
    EXPECT_FALSE(f.menuShow_Geophones->isEnabled());

    // State and page are remembered first, so that the check after the -1 call compares with what
    // was there and not with a fixed value.
    const bool screenshot = f.actionScreenshot->isEnabled();
    const int page = f.tabWidget->currentIndex();
    // Qt reports -1 when the click on the tab bar hits no tab. The routine has to accept that
    // value and leave the actions as they are.
    clickTab(*w, -1);
    EXPECT_EQ(f.actionScreenshot->isEnabled(), screenshot);
    EXPECT_EQ(f.tabWidget->currentIndex(), page) << "the routine never changes the current tab";
}

// The model-view actions that follow only the document get the same state from
// the general update and from the switch to the section tab, whatever state
// they had before.
TEST_F(AppTest, ModelViewActionsFollowTheDocumentOnBothPaths)
{
    // Each row is a document and the states expected from it. The rows separate the conditions:
    // the second has a result but no rays, so the ray action must stay off while the contour
    // action comes on.
    const struct {
        const char* document;
        bool result, rays, backup, ai;
    } cases[] = {
        {"grid without a result", false, false, false, false},
        {"result without rays", true, false, false, false},
        {"result with rays, backup and AI model", true, true, true, true},
    };
    for (const auto& c : cases) {
        // A new window for each row, so that no action state or document field carries over from
        // the previous one.
        auto w = start();
        Ui_Quovera_MainWindows& f = *w->form();
        TomoDocument& doc = w->tomoDoc;
        doc.g = new Grid(4, 4, 1, 1.0);
        doc.g->has_ai_filtered = c.ai;
        doc.has_tomographic_info = c.result;
        doc.hasModelBackup = c.backup;
        if (c.rays)
            doc.rays = {{0, 1}};
        // Pairs each action with the enabled state the document calls for. Rays, result, AI model
        // and backup each control their own entries, so an action tied to the wrong condition
        // fails in at least one row.
        const std::pair<QAction*, bool> enabled[] = {
            {f.actionShow_rays, c.rays},
            {f.actionShow_Contour_Lines, c.result},
            {f.actionVertical_Gradient, c.result},
            {f.actionLaplacian_Gradient, c.result},
            {f.actionShow_Information_Density_Layer, c.result},
            {f.actionShow_scalarbar, c.result},
            {f.actionShow_Grid_Lines, c.result},
            {f.actionShow_title, c.result},
            {f.actionShow_AI_Filtered_Model, c.ai},
            {f.actionShow_AI_Difference_Map, c.ai},
            {f.actionAI_Filter_Comparison, c.ai},
            {f.actionRestore_previous_model, c.backup},
        };
        // The expected check marks come from the view's own flags. They are copied as plain values
        // here, before the loop flips the actions, so they are not affected by anything the
        // flipping sets off.
        const std::pair<QAction*, bool> checked[] = {{f.actionShow_scalarbar, f.vtk_widget->showScalarBar},
                                                     {f.actionShow_Grid_Lines, f.vtk_widget->showGridLines},
                                                     {f.actionShow_title, f.vtk_widget->showTitle}};
        clickTab(*w, 2); // the general update applies the shown page's states too
        // The order of the two entries is tied to the path name chosen by k below: index 0 is the
        // general update, index 1 the switch to the section tab.
        const std::function<void()> paths[] = {[&] { w->set_actions_enabled(true); }, [&] { clickTab(*w, 2); }};
        for (std::size_t k = 0; k < 2; ++k) {
            // Each action is first put into the opposite of its expected state. A path that
            // forgets an action then fails, where it might otherwise pass on a leftover value. For
            // "result without rays" the ray action is enabled here, and the path has to turn it
            // off.
            for (const auto& [action, on] : enabled)
                action->setEnabled(!on);
            for (const auto& [action, on] : checked)
                action->setChecked(!on);
            f.menuShow_Geophones->setEnabled(!c.result);
            paths[k]();
            const char* path = k == 0 ? "general update" : "section tab";
            // One checker serves both tables: the lambda is generic because the arrays differ in
            // length, and the member pointer selects whether isEnabled or isChecked is compared.
            const auto expectStates = [&](const auto& rows, bool (QAction::*state)() const) {
                for (const auto& [action, on] : rows)
                    EXPECT_EQ((action->*state)(), on)
                        << c.document << ", " << path << ": " << action->objectName().toStdString();
            };
            expectStates(enabled, &QAction::isEnabled);
            expectStates(checked, &QAction::isChecked);
            EXPECT_EQ(f.menuShow_Geophones->isEnabled(), c.result) << c.document << ", " << path;
        }
    }
}

TEST_F(AppTest, TracesTabOffersTheTraceToolsWhenRecordsAreLoaded)
{
    // Records are picked and filtered before any grid exists; a project of
    // imported traveltimes has no record to work on, grid or not.
    const struct {
        const char* project;
        // The rows with records use two of them, not one, because zoomInAction is among the
        // checked actions and stays off for a single record.
        std::size_t traceSets;
        // The first two rows differ only here and expect the same tools, while the last has a grid
        // and expects none, so records decide and the grid does not.
        bool grid;
        bool tools;
    } cases[] = {
        {"records, no grid yet", 2, false, true},
        {"records and grid", 2, true, true},
        {"traveltimes only, with grid", 0, true, false},
    };
    for (const auto& c : cases) {
        auto w = start();
        const Ui_Quovera_MainWindows& f = *w->form();
        w->tomoDoc.traceSets.resize(c.traceSets);
        if (c.grid)
            w->tomoDoc.g = new Grid(4, 4, 1, 1.0);
        clickTab(*w, 0);
        // (The amplitude sampling follows the attenuation switch as well.)
        for (QAction* a : {f.actionAutoPick, f.actionFilter, f.actionAGC, f.actionApply_Tacet, f.actionNext_file,
                           f.actionPrev_file, f.actionShow_intensity_map, f.actionTrace_magnifier, w->zoomInAction})
            EXPECT_EQ(a->isEnabled(), c.tools) << c.project << ": " << a->objectName().toStdString();
        EXPECT_EQ(w->zoomTracesButton->isEnabled(), c.tools) << c.project;
    }
}

// Covers the title and the modified flag together, since updateWindowTitle sets both while
// setModified can change the flag and leave the title alone.
TEST_F(AppTest, WindowTitleShowsFileAndUnsavedMark)
{
    auto w = start();
    w->tomoDoc.modified = true;
    // Without a project file the title stays at the program name and carries no mark, even though
    // the document is modified.
    w->updateWindowTitle(true);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quovera 2027.0.1"));
    EXPECT_TRUE(w->tomoDoc.modified);

    w->hasProjectFile = true;
    w->projectFilePath = "/data/line 1.qvr";
    // The argument is the new modified state: the flag was true until here and is false
    // afterwards, and the title gains the path without a mark.
    w->updateWindowTitle(false);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quovera 2027.0.1 - /data/line 1.qvr"));
    EXPECT_FALSE(w->tomoDoc.modified);
    w->setModified(true);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quovera 2027.0.1 - /data/line 1.qvr * "));
    EXPECT_TRUE(w->tomoDoc.modified);
    // Clearing the flag this way does not rewrite the title, so the mark from the previous step
    // stays visible while the document already counts as unmodified.
    w->setModified(false);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quovera 2027.0.1 - /data/line 1.qvr * "));
    EXPECT_FALSE(w->tomoDoc.modified);
}

TEST_F(AppTest, ClosingNeverDropsUnsavedWorkUnlessTheUserDiscardsIt)
{
    auto w = start();
    w->show();
    EXPECT_TRUE(w->close()) << "nothing modified closes at once";
    EXPECT_EQ(prompter.count(PromptService::Kind::Question), 0u);

    // The successful close above has hidden the window, so it is shown again. The same object is
    // used throughout, which relies on close() not deleting it.
    w->show();
    w->tomoDoc.modified = true;
    // The answer has to be set before close(), because the question is asked while close() is
    // running. Each attempt gets its own answer.
    prompter.answerButton(PromptService::Cancel);
    EXPECT_FALSE(w->close());
    prompter.answerButton(PromptService::Save); // the save cannot happen: the window stays
    EXPECT_FALSE(w->close());
    // The failed save must leave the flag set; otherwise the next close would go through without a
    // question and the changes would be lost.
    EXPECT_TRUE(w->tomoDoc.modified);
    EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("Do you want to save your changes?")));
    // Only Discard lets a modified document go: the window closes although nothing has been saved.
    prompter.answerButton(PromptService::Discard);
    EXPECT_TRUE(w->close());
}

TEST_F(AppTest, HelpAndGuideOpenThroughTheDesktop)
{
    auto w = start();
    w->form()->actionUser_guide->trigger();
    // opened holds the URLs requested so far. The count is asserted because the next lines index
    // into it, and it also shows that one trigger makes one request.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("/QuickstartQuovera.pdf")));
    // The Italian guide is named by the translation; without that file beside
    // the program the guide shipped with it opens instead of a missing file.
    w->switchLanguage(1);
    // The file name itself is the translated string, so the translation must match the name on
    // disk to the character, including the two spaces after "Guida".
    EXPECT_EQ(Quovera_MainWindows::tr("/QuickstartQuovera.pdf"), QStringLiteral("/Guida  utente quovera 2025_0.pdf"));
    w->form()->actionUser_guide->trigger();
    ASSERT_EQ(opened.size(), 2u);
    // Builds the same path the program is expected to try: the translated name beside the
    // executable. Whether that file is there depends on the build, so the check below accepts the
    // outcome that fits and otherwise requires the guide opened first.
    const QString italian = QCoreApplication::applicationDirPath() + QStringLiteral("/Guida  utente quovera 2025_0.pdf");
    EXPECT_EQ(opened[1].toLocalFile(), QFileInfo::exists(italian) ? italian : opened[0].toLocalFile());
    w->form()->actionAbout->trigger();
    EXPECT_EQ(dialogs.back(), "DialogAbout");
}

} // namespace

namespace {

TEST_F(AppTest, ExitEndsTheEventLoopWithCodeZero)
{
    auto w = start();
    // The trigger is queued with a zero timer so that it fires once the loop is running, since a
    // quit request made before exec() has no effect. Capturing w by reference works because exec()
    // returns before w goes out of scope.
    QTimer::singleShot(0, w.get(), [&w] { w->form()->actionExit->trigger(); });
    // The call blocks until the exit action ends the loop, so if that action stopped working the
    // test would hang here and not report a wrong code.
    EXPECT_EQ(QApplication::exec(), 0);
}

} // namespace
