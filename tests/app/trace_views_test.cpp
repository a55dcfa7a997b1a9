// The traces tab: seismograms rebuilt after a load, shot stepping, zoom,
// picking with the mouse and the display switches.
#include "app_fixture.h"
#include "example_shots.h"

#include "dialogsetgeometry.h"
#include "geomtextwidget.h"
#include "saveprojectlogdialog.h"

#include "draw_all_traces_widget.h"
#include "drawTraces.h"
#include "drawttime.h"
#include "logger.h"
#include "marlixgui/widgets/dropdowntoolbutton.h"
#include "settingdialog.h"
#include "survey_parameter_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Fixture for the traces tab. The helpers work through menu actions, dialogs and mouse events,
// with answers handed to the prompter before the action that asks for them, because a triggered
// action runs its handler before trigger() returns.
struct TraceViews : AppTest {
    void loadThreeShots(Quovera_MainWindows& w)
    {
        loadExampleShots(w, prompter, data, {"shot_01.sg2", "shot_02.sg2", "shot_03.sg2"});
    }

    // New from the first `shots` shots of the example survey, through the
    // menu; the geometry dialog is cancelled.
    void newProject(Quovera_MainWindows& w, int shots)
    {
        QStringList files;
        for (int k = 1; k <= shots; ++k)
            files << QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/shot_0%1.sg2").arg(k);
        // Discard is prepared only for a modified document, and before the file list, so the
        // answers stand ready in the order New needs them.
        if (w.tomoDoc.modified)
            prompter.answerButton(PromptService::Discard);
        prompter.answerFiles(files);
        // The working directory belongs to the whole process. It is put back before the ASSERT
        // below, which leaves the helper early when it fails.
        const QString savedDir = QDir::currentPath();
        QDir::setCurrent(home.path()); // New may write its debug log there
        w.form()->actionNew->trigger();
        QDir::setCurrent(savedDir);
        ASSERT_EQ(w.tomoDoc.traceSets.size(), std::size_t(shots));
    }

    // Runs `action` from the drop-down menu of `button`.
    static void chooseFromMenu(DropDownToolButton& button, QAction* action)
    {
        // The choice is scheduled before the menu opens, so that it is made from the event loop
        // while the menu is up. The lambda refers to this function's own parameters and must
        // therefore run before the function returns.
        QTimer::singleShot(0, [&] {
            QMenu* menu = button.dropDownMenu();
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        button.showMenu();
    }

    // Releases the left button over the middle of lane `trace` (counted from 0), at `fraction` of
    // the plot height from the top. The margins are 55 left and 60 top, 110 and 120 in total,
    // around 24 lanes: in a view of 1310 by 720, trace 5 at 0.5 gives a lane of 50 and the point
    // (330, 360). The numbers must agree with the widget's own layout, and the shot must have 24
    // traces.
    static void click(drawTraces& view, int trace, double fraction, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A point just inside the top left corner of the plot. If it is not valid, the view is too
        // small or not laid out, and a click would miss the traces.
        const drawTraces::PlotPosition probe = view.positionAt(QPointF(60, 70));
        ASSERT_TRUE(probe.valid) << "the seismogram has room to draw";
        const double lane = (view.width() - 110.0) / 24.0;
        const QPointF pos(55 + lane * (trace + 0.5), 60 + (view.height() - 120.0) * fraction);
        // A release event names the released button but lists none as still held. sendEvent()
        // delivers it at once, so the pick can be checked as soon as click() returns.
        QMouseEvent e(QEvent::MouseButtonRelease, pos, view.mapToGlobal(pos), Qt::LeftButton, Qt::NoButton, mods);
        QCoreApplication::sendEvent(&view, &e);
    }

    // Switches the side-by-side view on or off through the settings dialog.
    void settingsShowAll(Quovera_MainWindows& w, bool on)
    {
        answerDialog = [on](QDialog& d) {
            if (auto* settings = qobject_cast<SettingDialog*>(&d))
                settings->setShowAllTraces(on);
            return int(QDialog::Accepted);
        };
        w.form()->actionSettings->trigger();
        // Cleared so that dialogs opened later in the test do not get this answer.
        answerDialog = nullptr;
        ASSERT_EQ(w.settings.showAllTraces, on);
        // isVisible() is true only when the parents are visible too, so switching the view on can
        // be checked only in a shown window.
        ASSERT_EQ(w.form()->showTracesWidget->isVisible(), on);
    }

    // Every side-by-side seismogram draws the shot of its trace set: the
    // picture on screen, intensity image included, is the one the panel
    // gives when it draws that shot afresh.
    static void expectPanelsDrawTheirShots(Quovera_MainWindows& w)
    {
        const DrawAllTracesWidget& all = *w.form()->showTracesWidget;
        EXPECT_EQ(all.traceWidgetCount(), w.tomoDoc.traceSets.size()) << "a seismogram without its trace set";
        // A wrong count is reported above without stopping the test; the smaller of the two counts
        // keeps the loop within both lists.
        const std::size_t both = std::min<std::size_t>(all.traceWidgetCount(), w.tomoDoc.traceSets.size());
        for (unsigned i = 0; i < both; ++i) {
            SCOPED_TRACE("panel " + std::to_string(i));
            drawTraces& panel = *all.traceWidget(i);
            ASSERT_GT(panel.width(), 60);
            ASSERT_GT(panel.height(), 60);
            EXPECT_EQ(panel.traceSetIndex, w.tomoDoc.shotIndexForTraceSet(int(i)));
            // The current picture has to be taken before setIndex() below, which makes the panel
            // draw its shot anew and would hide a stale image.
            const QImage shown = panel.grab().toImage();
            ASSERT_NE(panel.colourImage(), nullptr) << "no intensity image drawn";
            panel.setIndex(w.tomoDoc.shotIndexForTraceSet(int(i)));
            const QImage fresh = panel.grab().toImage();
            ASSERT_EQ(shown.size(), fresh.size());
            // Compares every third pixel in both directions, about one in nine. Both pictures come
            // from the same widget at the same size, so not one sampled pixel may differ.
            int differing = 0;
            for (int y = 0; y < shown.height(); y += 3)
                for (int x = 0; x < shown.width(); x += 3)
                    differing += shown.pixel(x, y) != fresh.pixel(x, y);
            EXPECT_EQ(differing, 0) << "the panel shows a picture of another shot";
        }
    }

    // Reads the whole log again on each call, so a search also finds lines written earlier in the
    // test. A log that cannot be opened gives an empty text, and the contains() checks then fail.
    QString logText() const
    {
        QFile f(workFolder() + QStringLiteral("Quovera_log.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Scratch folder for the loaded shots and the saved project, deleted together with the
    // fixture.
    QTemporaryDir data;
};

// One long session in which each stage starts from the state the previous one left: the stepping
// ends on shot 1, and the picking then works on that shot.
TEST_F(TraceViews, ThreeShotsAreShownSteppedZoomedAndPicked)
{
    auto w = start();
    w->resize(1280, 900);
    w->show();
    // The clicks further down are computed from widget sizes, which are settled only once the
    // window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    loadThreeShots(*w);
    Ui_Quovera_MainWindows& f = *w->form();
    TomoDocument& doc = w->tomoDoc;
    ASSERT_EQ(doc.traceSets.size(), 3u);
    ASSERT_EQ(f.showTracesWidget->traceWidgetCount(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        drawTraces* view = f.showTracesWidget->traceWidget(i);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->traceSetIndex, static_cast<int>(i));
        EXPECT_EQ(view->tomoDoc(), &doc);
        EXPECT_EQ(view->ttimeWidget, f.target_tt_plot);
    }
    // The line for the last of the three widgets, with as many traveltimes as traces.
    EXPECT_TRUE(logText().contains(QStringLiteral("[resetTraces] widget=2 traceSetIndex=2 ttMisurati=24 tsTraceCount=24")));

    // Next and Previous wrap around the three shots.
    const int steps[][2] = {{1, 0}, {1, 0}, {1, 0}, {0, 1}, {0, 1}};
    // The first number of a step selects Next (1) or Previous (0). Three steps forward give 1, 2
    // and, past the end, 0; two steps back give 2, past the start, and then 1.
    const int expected[] = {1, 2, 0, 2, 1};
    for (int k = 0; k < 5; ++k) {
        (steps[k][0] ? f.actionNext_file : f.actionPrev_file)->trigger();
        // The index, the single seismogram and the traveltime preview have to move together.
        EXPECT_EQ(w->currentTraceSetIndex, expected[k]) << "step " << k;
        EXPECT_EQ(f.widget_3->traceSetIndex, expected[k]);
        EXPECT_EQ(f.travelTimePreview->index(), expected[k]);
    }
    EXPECT_FALSE(f.show_filtered_cb->isEnabled()) << "no processed samples on this shot";

    // Amplitude zoom on every seismogram; zooming out only undoes zoom-in steps.
    w->zoomInAction->trigger();
    w->zoomInAction->trigger();
    // Each step multiplies by 1.25, so two steps give 1.25 * 1.25 = 1.5625.
    EXPECT_DOUBLE_EQ(w->zoomTraces, 1.5625);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(f.showTracesWidget->traceWidget(i)->getTraceZoom(), 1.5625);
    EXPECT_DOUBLE_EQ(f.widget_3->getTraceZoom(), 1.5625);
    w->zoomOutAction->trigger();
    w->zoomOutAction->trigger();
    EXPECT_DOUBLE_EQ(w->zoomTraces, 1.0);
    EXPECT_FALSE(w->zoomOutAction->isEnabled());
    // Two zoom-outs have used up the two zoom-ins. A third must leave the factor at 1.0 and not
    // take it to 0.8.
    w->zoomOutAction->trigger();
    EXPECT_DOUBLE_EQ(w->zoomTraces, 1.0);
    // Time zoom enlarges the single seismogram.
    const int before = f.widget_3->minimumHeight();
    w->zoomTimeInAction->trigger();
    EXPECT_DOUBLE_EQ(w->zoomTime, 1.25);
    EXPECT_GT(f.widget_3->minimumHeight(), before);
    // Lets the layout apply the new height before click() reads it.
    QCoreApplication::processEvents();

    // A left click picks on the shown shot; Shift deletes.
    const int shot = w->currentTraceSetIndex;
    // Cleared so that the check after the click proves that the pick itself marks the document as
    // modified.
    doc.modified = false;
    // Disabled by hand, so that finding the tab enabled after the repaint below shows that the
    // pick brought it back.
    f.tabWidget->setTabEnabled(1, false);
    click(*f.widget_3, 5, 0.5);
    const double picked = doc.ttArray[static_cast<std::size_t>(shot)].ttMisurati[5];
    EXPECT_GT(picked, 0.0);
    // The record length is the number of samples times the sampling interval. A click at half the
    // height must pick the trace's delay plus half that length: with a delay of -10 and a length
    // of 250, that is 115.
    const double length = doc.traceSets[static_cast<std::size_t>(shot)].traces[5].samples.size() *
                          doc.traceSets[static_cast<std::size_t>(shot)].traces[5].sampleInterval;
    EXPECT_NEAR(picked, doc.traceSets[static_cast<std::size_t>(shot)].traces[5].delay + 0.5 * length, 0.01);
    EXPECT_TRUE(doc.modified);
    // repaint() draws at once instead of waiting for the event loop, so the tab can be checked on
    // the next line.
    f.widget_3->repaint();
    EXPECT_TRUE(f.tabWidget->isTabEnabled(1)) << "picks enable the traveltime tab";
    click(*f.widget_3, 5, 0.5, Qt::ShiftModifier);
    EXPECT_EQ(doc.ttArray[static_cast<std::size_t>(shot)].ttMisurati[5], pickstate::NoPick);

    // The side-by-side view picks on its own shots.
    settingsShowAll(*w, true);
    drawTraces* third = f.showTracesWidget->traceWidget(2);
    // The side-by-side view has just appeared and needs its layout before a click position can be
    // computed from its size.
    QCoreApplication::processEvents();
    click(*third, 7, 0.25);
    EXPECT_GT(doc.ttArray[2].ttMisurati[7], 0.0);
    // The same receiver of the first shot must not have received this pick as well.
    EXPECT_NE(doc.ttArray[2].ttMisurati[7], doc.ttArray[0].ttMisurati[7]);
}

// Looks at the flags held by the widgets, not at pictures. Some switches apply to all seismograms,
// others to the single one alone.
TEST_F(TraceViews, DisplaySwitchesReachEverySeismogram)
{
    auto w = start();
    loadThreeShots(*w);
    Ui_Quovera_MainWindows& f = *w->form();
    // Collects the widgets anew at each call, the single seismogram first, so no pointer is kept
    // across a change of the side-by-side view.
    const auto all = [&] {
        std::vector<drawTraces*> v{f.widget_3};
        for (unsigned i = 0; i < f.showTracesWidget->traceWidgetCount(); ++i)
            v.push_back(f.showTracesWidget->traceWidget(i));
        return v;
    };
    f.actionShow_intensity_map->setChecked(true);
    for (drawTraces* v : all())
        EXPECT_TRUE(v->intensityMap);
    f.actionTrace_magnifier->setChecked(true);
    for (drawTraces* v : all())
        EXPECT_TRUE(v->isMagnifierEnabled());
    f.actionTrace_magnifier->setChecked(false);
    for (drawTraces* v : all())
        EXPECT_FALSE(v->isMagnifierEnabled());
    f.showSamplingWindCB->setChecked(true);
    EXPECT_TRUE(f.widget_3->showSamplingWindow);
    EXPECT_FALSE(f.showTracesWidget->traceWidget(0)->showSamplingWindow) << "single seismogram only";
    f.showUncertaintyCBox->setChecked(true);
    EXPECT_TRUE(f.widget_3->showUncertainty);

    // Filtered samples only where the shown shot has them.
    w->currentTraceSetIndex = 0;
    // Enabled by hand first, so that the check below shows update_show_traces switching it off for
    // a shot without filtered samples.
    f.show_filtered_cb->setEnabled(true);
    // Called by name through the meta-object. Within one thread this is a direct call, so its
    // effects can be checked right after it.
    QMetaObject::invokeMethod(w.get(), "update_show_traces", Q_ARG(bool, true));
    EXPECT_FALSE(f.show_filtered_cb->isEnabled());
    EXPECT_FALSE(f.widget_3->showFiltered);
    // Copies of the raw samples are enough here, because only the flags are checked and not what
    // is drawn.
    for (Trace& t : w->tomoDoc.traceSets[0].traces)
        t.filtered = t.samples;
    w->tomoDoc.traceSets[0].hasFiltered = true;
    QMetaObject::invokeMethod(w.get(), "update_show_traces", Q_ARG(bool, true));
    for (drawTraces* v : all())
        EXPECT_TRUE(v->showFiltered);

    // A view that holds fewer seismograms than trace sets is logged and spared.
    w->tomoDoc.traceSets.push_back(w->tomoDoc.traceSets[0]);
    // The map was switched on above, so this is a real change and runs the handler. The three
    // existing widgets must still follow it.
    f.actionShow_intensity_map->setChecked(false);
    EXPECT_TRUE(logText().contains(QStringLiteral("[guard] showTracesWidget count mismatch: widgets=3 traces=4")));
    for (drawTraces* v : all())
        EXPECT_FALSE(v->intensityMap);
}

TEST_F(TraceViews, ShotSteppingFromEveryStart)
{
    auto w = start();
    loadThreeShots(*w);
    Ui_Quovera_MainWindows& f = *w->form();
    struct Case {
        int from;
        bool next;
        int to;
    };
    // An index outside the three shots, -1 or 7, steps as if shot 0 were shown: Next goes to 1 and
    // Previous to 2. Inside the range the steps wrap, from 2 to 0 and from 0 to 2.
    const Case cases[] = {{-1, true, 1}, {-1, false, 2}, {2, true, 0}, {0, false, 2}, {7, true, 1}, {7, false, 2}};
    for (const Case& c : cases) {
        w->currentTraceSetIndex = c.from;
        (c.next ? f.actionNext_file : f.actionPrev_file)->trigger();
        EXPECT_EQ(w->currentTraceSetIndex, c.to) << c.from << (c.next ? " next" : " previous");
        EXPECT_EQ(f.widget_3->traceSetIndex, c.to);
        EXPECT_EQ(f.plotAttPreview->selectedShot, c.to);
    }
    // Processed samples on shot 1 only: stepping there restores its display choice.
    for (Trace& t : w->tomoDoc.traceSets[1].traces)
        t.filtered = t.samples;
    w->tomoDoc.traceSets[1].hasFiltered = true;
    w->tomoDoc.traceSets[1].showFiltered = true;
    // Sets only the index, so that the following Next lands on shot 1, the one with filtered
    // samples. The Next after that reaches shot 2, which has none, and the check box must be
    // disabled again.
    w->currentTraceSetIndex = 0;
    f.actionNext_file->trigger();
    EXPECT_TRUE(f.show_filtered_cb->isEnabled());
    EXPECT_TRUE(f.show_filtered_cb->isChecked());
    EXPECT_TRUE(f.widget_3->showFiltered);
    f.actionNext_file->trigger();
    EXPECT_FALSE(f.show_filtered_cb->isEnabled());
    EXPECT_FALSE(f.widget_3->showFiltered);
}

TEST_F(TraceViews, RebuildNamesMismatchesAndEmptiesTheViewsOfAnEmptyDocument)
{
    auto w = start();
    loadThreeShots(*w);
    TomoDocument& doc = w->tomoDoc;
    // Leaves two traveltime entries for three trace sets, so the third widget has none.
    doc.ttArray.pop_back();
    // The valid trace set numbers are 0 to 2, so 5 points past the end. The rebuild has to log it
    // and still create all three widgets.
    doc.ttArray[1].traceSetID = 5;
    w->resetTraces();
    const QString log = logText();
    EXPECT_TRUE(log.contains(QStringLiteral("[resetTraces] widget=1 traceSetIndex=5 ttMisurati=24 tsID_outOfRange=5")));
    EXPECT_TRUE(log.contains(QStringLiteral("[resetTraces] widget=2 noTravelTime")));
    EXPECT_EQ(w->form()->showTracesWidget->traceWidgetCount(), 3u);

    doc.reset(nullptr);
    w->resetTraces();
    EXPECT_EQ(w->form()->showTracesWidget->traceWidgetCount(), 0u) << "an empty document keeps no seismogram";
    // A disabled action would not run its handler, and it is the handler's own answer to an empty
    // document that is checked here.
    w->form()->actionNext_file->setEnabled(true);
    w->form()->actionNext_file->trigger();
    EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("Please load valid seismic traces first.")));
}

// A shot removed in the geometry dialog with the grid kept (its dialog
// cancelled): one side-by-side seismogram is left per trace set, each drawing
// its own shot, not the next shot's wiggles over the removed one's image.
TEST_F(TraceViews, SideBySideSeismogramsFollowShotsRemovedWithTheGridKept)
{
    auto w = startShown(false, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    newProject(*w, 5);
    Ui_Quovera_MainWindows& f = *w->form();
    TomoDocument& doc = w->tomoDoc;
    f.actionShow_intensity_map->setChecked(true);
    // Establishes that the panels are right before the removal, so a failure after it comes from
    // the removal.
    expectPanelsDrawTheirShots(*w);

    // A copy of the name, since the list of trace sets changes below.
    const std::string third = doc.traceSets[2].filename;
    answerDialog = [](QDialog& d) {
        // The geometry dialog is recognised by its type and accepted with the second shot removed.
        // Any other dialog is rejected, which keeps the grid.
        if (auto* g = dynamic_cast<DialogSetGeometry*>(&d)) {
            g->shotRows[1]->setChecked(true);
            g->on_removeShotButton_clicked();
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected); // the grid dialog
    };
    ASSERT_TRUE(f.actionGeometry->isEnabled());
    f.actionGeometry->trigger();
    ASSERT_EQ(doc.traceSets.size(), 4u);
    // Of the shots 0, 1, 2, 3, 4 there remain 0, 2, 3, 4, so the former third one now stands at
    // index 1.
    ASSERT_EQ(doc.traceSets[1].filename, third);
    expectPanelsDrawTheirShots(*w);
}

// A traveltime file imported without traces, and a project saved without
// traces opened again: no seismogram of the replaced project stays.
TEST_F(TraceViews, AProjectWithoutTracesKeepsNoSideBySideSeismogram)
{
    auto w = startShown(false, true);
    answerDialog = [](QDialog& d) {
        if (qobject_cast<SaveProjectLogDialog*>(&d))
            return d.exec(); // closes itself when the writer ends
        return int(QDialog::Rejected); // the geometry dialog
    };
    newProject(*w, 3);
    const DrawAllTracesWidget& all = *w->form()->showTracesWidget;
    ASSERT_EQ(all.traceWidgetCount(), 3u);
    if (w->tomoDoc.modified)
        prompter.answerButton(PromptService::Discard);
    // The import needs two answers, the traveltime file and then No to seismic records.
    prompter.answerFile(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte"));
    prompter.answerButton(PromptService::No); // no seismic records
    w->form()->actionLoad_TT->trigger();
    ASSERT_FALSE(w->tomoDoc.ttArray.empty());
    ASSERT_TRUE(w->tomoDoc.traceSets.empty());
    EXPECT_EQ(all.traceWidgetCount(), 0u) << "after the traveltime import";

    const QString project = data.filePath(QStringLiteral("traveltimes.vexa"));
    prompter.answerFile(project);
    w->form()->actionSave_Project_As->trigger();
    ASSERT_TRUE(QFile::exists(project));
    // Brings seismograms back before the saved project is opened; otherwise the count would
    // already be 0 from the import and the last check would prove nothing.
    newProject(*w, 2);
    ASSERT_EQ(all.traceWidgetCount(), 2u);
    if (w->tomoDoc.modified)
        prompter.answerButton(PromptService::Discard);
    prompter.answerFile(project);
    w->form()->actionLoad_Project->trigger();
    ASSERT_FALSE(w->tomoDoc.ttArray.empty());
    ASSERT_TRUE(w->tomoDoc.traceSets.empty());
    EXPECT_EQ(all.traceWidgetCount(), 0u) << "after opening the saved project";
}

// The sampling-window tool takes the single seismogram's clicks. Once it
// cannot be reached (attenuation processing switched off, another project)
// it is off, and a click sets a pick again.
TEST_F(TraceViews, TheSamplingWindowToolEndsWhereItCannotBeReached)
{
    auto w = startShown(false, false); // the single seismogram
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // Accepts the amplitude window dialog, without which the tool would not start, and cancels all
    // others, such as the geometry dialog of New.
    answerDialog = [](QDialog& d) {
        return dynamic_cast<selectAmplitudeWindowDialog*>(&d) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    newProject(*w, 3);
    Ui_Quovera_MainWindows& f = *w->form();
    // Two ways to leave the tool. Both must end with attenuation processing off, which is also the
    // state the next round starts from.
    const struct {
        const char* how;
        std::function<void()> leave;
    } cases[] = {
        {"attenuation switched off", [&] { f.actionEnable_attenuation_processing->trigger(); }},
        {"another project", [&] { newProject(*w, 2); }},
    };
    int receiver = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The action toggles. This trigger switches processing on, and in the first case leave()
        // triggers it again to switch it off.
        f.actionEnable_attenuation_processing->trigger();
        ASSERT_TRUE(w->tomoDoc.attenuation_enabled);
        ASSERT_TRUE(f.actionSet_sempling_window->isEnabled());
        f.actionSet_sempling_window->trigger();
        ASSERT_TRUE(f.widget_3->samplingWindowMode);
        c.leave();
        ASSERT_FALSE(w->tomoDoc.attenuation_enabled);
        EXPECT_FALSE(f.actionSet_sempling_window->isChecked());
        EXPECT_FALSE(f.widget_3->samplingWindowMode);
        EXPECT_TRUE(f.showSamplingWindCB->isEnabled());
        // Read after leave(), which may have loaded another project. A negative index would turn
        // into a huge number here and be stopped by the ASSERT below.
        const auto shot = static_cast<std::size_t>(w->currentTraceSetIndex);
        ASSERT_LT(shot, w->tomoDoc.ttArray.size());
        // The receiver is advanced before each click, so the rounds use traces 4 and 5 and neither
        // can mistake the other's pick for its own.
        click(*f.widget_3, ++receiver, 0.5);
        EXPECT_GT(w->tomoDoc.ttArray[shot].ttMisurati[std::size_t(receiver)], 0.0) << "the click set no pick";
    }
}

// Zooming out undoes zoom-in steps only: a button never shows a zoom out
// that has nothing to undo, and a project starts unzoomed, also when it has
// too few shots to zoom.
TEST_F(TraceViews, ZoomButtonsOfferAStepThatCanBeTaken)
{
    auto w = startShown(false, false); // the single seismogram
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    newProject(*w, 3);
    // Both buttons go through the same steps. The table points at the window's own zoom factors,
    // so each check reads the current value.
    const struct {
        const char* which;
        DropDownToolButton* button;
        QAction* in;
        QAction* out;
        const double* factor;
    } buttons[] = {
        {"traces", w->zoomTracesButton, w->zoomInAction, w->zoomOutAction, &w->zoomTraces},
        {"time", w->zoomTimeButton, w->zoomTimeInAction, w->zoomTimeOutAction, &w->zoomTime},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.which);
        // Two clicks zoom in twice, to 1.5625. Zooming out from the menu gives 1.25 and makes zoom
        // out the button's default action; the next click undoes the last step and reaches 1.0.
        // With nothing left to undo, the button must return to zooming in, and the last click
        // leaves the factor at 1.25 for the check with a new project.
        b.button->click();
        b.button->click();
        ASSERT_DOUBLE_EQ(*b.factor, 1.5625);
        chooseFromMenu(*b.button, b.out);
        ASSERT_DOUBLE_EQ(*b.factor, 1.25);
        EXPECT_EQ(b.button->defaultAction(), b.out) << "the last zoom used, with a step left to undo";
        b.button->click();
        ASSERT_DOUBLE_EQ(*b.factor, 1.0);
        ASSERT_FALSE(b.out->isEnabled());
        EXPECT_EQ(b.button->defaultAction(), b.in);
        b.button->click();
        EXPECT_DOUBLE_EQ(*b.factor, 1.25) << "the face zooms in";
    }

    // Zoomed in, then a project of one shot, which cannot zoom.
    newProject(*w, 1);
    Ui_Quovera_MainWindows& f = *w->form();
    EXPECT_DOUBLE_EQ(f.widget_3->getTimeZoom(), 1.0);
    EXPECT_DOUBLE_EQ(f.widget_3->getTraceZoom(), 1.0);
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.which);
        EXPECT_DOUBLE_EQ(*b.factor, 1.0);
        EXPECT_EQ(b.button->defaultAction(), b.in);
    }
    // The step counts must go back to zero along with the factors, since zooming out is allowed
    // only for steps taken.
    EXPECT_EQ(w->zoomTracesSteps, 0);
    EXPECT_EQ(w->zoomTimeSteps, 0);
}

} // namespace
