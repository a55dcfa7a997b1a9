// What the main window shows and keeps across New, processing, shot stepping,
// Save As and Open: the processed-trace switch, the unsaved mark, the print
// layout editor's sources, shots of the same name, the traveltime import's
// warnings, the attenuation switch, the traveltime curve colours and the style.
#include "app_fixture.h"

#include "agc_dialog.h"
#include "app_style.h"
#include "dofilteringdialog.h"
#include "drawTraces.h"
#include "marlixgui/widgets/colorpalettewidget.h"
#include "drawttime.h"
#include "print_layout_editor.h"
#include "refraction_data.h"
#include "render_context.h"
#include "saveprojectlogdialog.h"
#include "settingdialog.h"
#include "shot_colours.h"
#include "survey_parameter_dialogs.h"
#include "ui_dofilteringdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <functional>

namespace {

// The shot number goes in after a fixed 0, so k must be a single digit: 4 gives shot_04.sg2.
// QUOVERA_SOURCE_DIR has to be a string literal, since it is joined to the rest of the path at
// compile time.
QString exampleShot(int k)
{
    return QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/shot_0%1.sg2").arg(k);
}

// Fixture for tests that drive the real main window through its actions. File choices and message
// boxes are answered by the prompter, and dialogs by dialogAnswer, so a test sets the answer first
// and then triggers the action. Googletest builds a new fixture for each test, so the folder and
// the answer are never shared between tests.
class ProjectState : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // writable folder.
        ASSERT_TRUE(files.isValid());
        // Looks up dialogAnswer at the moment a dialog appears, so a test may change it between
        // two actions. While it is empty, a dialog other than the save log is rejected, as if the
        // user had cancelled it. The save log has to run for real, because the save is still being
        // written while it is open.
        answerDialog = [this](QDialog& d) {
            if (qobject_cast<SaveProjectLogDialog*>(&d))
                return d.exec(); // the log closes itself when the writer ends
            return dialogAnswer ? dialogAnswer(d) : int(QDialog::Rejected);
        };
    }

    // Both settings are changed on the running window before the test gives it a project, so they
    // hold for the projects made in it afterwards. They belong to this one window: a test that
    // starts a second one has to come through here again.
    std::unique_ptr<Quovera_MainWindows> startWindow()
    {
        auto w = start();
        w->settings.aiAutoPickOnNewProject = false;
        w->settings.showAllTraces = false;
        return w;
    }

    // Copies of the example's shots 1..count into `folder` (below the test's files).
    QStringList shots(int count, const QString& folder = QStringLiteral("shots"))
    {
        QDir().mkpath(files.filePath(folder));
        QStringList out;
        for (int k = 1; k <= count; ++k) {
            const QString to = files.filePath(folder + QStringLiteral("/shot_0%1.sg2").arg(k));
            // A second call with the same folder hands back the copies already there, since
            // QFile::copy refuses to overwrite a file. A test that needs separate files for a
            // second project passes another folder name.
            if (!QFile::exists(to))
                EXPECT_TRUE(QFile::copy(exampleShot(k), to));
            out << to;
        }
        return out;
    }

    void newProject(Quovera_MainWindows& w, const QStringList& shotFiles)
    {
        // The answer is queued before the action is triggered, because trigger() runs the whole
        // command, file question included, before it returns. saveAs and open depend on the same
        // order.
        prompter.answerFiles(shotFiles);
        w.form()->actionNew->trigger();
    }

    void saveAs(Quovera_MainWindows& w, const QString& file)
    {
        prompter.answerFile(file);
        w.form()->actionSave_Project_As->trigger();
    }

    void open(Quovera_MainWindows& w, const QString& file)
    {
        prompter.answerFile(file);
        w.form()->actionLoad_Project->trigger();
    }

    QString path(const QString& name) const { return files.filePath(name); }

    // QTemporaryDir deletes the folder with its contents when the fixture is destroyed, so
    // projects and shot copies do not pile up between runs.
    QTemporaryDir files;
    // Returns the dialog's result code and may fill in or click the dialog first. Empty means
    // reject.
    std::function<int(QDialog&)> dialogAnswer;
};

// Answer for the gain control dialog: keeps its proposed parameters and only widens them to all
// shots. A different dialog is rejected, so an unexpected one cancels its command instead of being
// accepted unseen.
int acceptGainControlOnAll(QDialog& d)
{
    auto* agc = dynamic_cast<AGCDialog*>(&d);
    if (!agc)
        return QDialog::Rejected;
    AGCParameters p = agc->getParameters();
    p.applyToAll = true;
    agc->setParameters(p);
    return QDialog::Accepted;
}

// ---------------------------------------------------------------------------

TEST_F(ProjectState, ProcessedTracesStayShowableThroughShotStepsSaveAndOpen)
{
    auto w = startWindow();
    newProject(*w, shots(3));
    ASSERT_EQ(w->tomoDoc.traceSets.size(), 3u);
    QCheckBox* box = w->form()->show_filtered_cb;
    drawTraces* seismogram = w->form()->widget_3;
    EXPECT_FALSE(box->isEnabled()) << "nothing processed yet";

    dialogAnswer = acceptGainControlOnAll;
    w->form()->actionAGC->trigger();
    dialogAnswer = nullptr;
    // Shot 0 is the one on screen, so a processed shot 2 shows that applyToAll reached the shots
    // that were not displayed.
    ASSERT_TRUE(w->tomoDoc.traceSets[2].hasFiltered);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(box->isChecked());

    // The user hides the processed traces of shot 0; shot 1 keeps showing its own.
    box->click();
    // The check box and the seismogram's own flag are tested together, because the box could
    // change without the view following it.
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(seismogram->showFiltered);
    w->form()->actionNext_file->trigger();
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(seismogram->showFiltered);
    // Back on shot 0 the box must be unchecked but still enabled: enabled says that processed
    // samples exist, checked says that they are shown. Mixing the two would leave the user no way
    // to bring the traces back.
    w->form()->actionPrev_file->trigger();
    EXPECT_TRUE(box->isEnabled()) << "processed samples can be shown again";
    EXPECT_FALSE(box->isChecked());
    box->click();
    EXPECT_TRUE(seismogram->showFiltered);

    const QString file = path(QStringLiteral("processed.vexa"));
    saveAs(*w, file);
    ASSERT_TRUE(w->hasProjectFile);
    // An unprocessed project in between turns the box off, so what is seen after Open must come
    // from the file and not from state left in the window.
    newProject(*w, shots(1, QStringLiteral("other")));
    EXPECT_FALSE(box->isEnabled());
    open(*w, file);
    ASSERT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
    // Open starts at shot 0 and each round steps on by one, so the index check also proves that
    // the right shot is being looked at. The Next after shot 2 is not checked.
    for (int shot = 0; shot < 3; ++shot) {
        EXPECT_EQ(w->currentTraceSetIndex, shot);
        EXPECT_TRUE(box->isEnabled()) << "shot " << shot;
        EXPECT_TRUE(box->isChecked()) << "shot " << shot;
        EXPECT_TRUE(seismogram->showFiltered) << "shot " << shot;
        w->form()->actionNext_file->trigger();
    }
}

TEST_F(ProjectState, ProcessingIsAnUnsavedChange)
{
    struct Case {
        const char* action;
        std::function<int(QDialog&)> answer;
    };
    const Case cases[] = {
        {"actionAGC", acceptGainControlOnAll},
        {"actionFilter",
         [](QDialog& d) {
             // The cast is to a reference, so a dialog of another type throws std::bad_cast and
             // fails the test instead of passing unnoticed.
             auto& f = dynamic_cast<doFilteringDialog&>(d);
             f.setFilterParameters(false, 20.0, 4, true, 100.0, 3, true, false, 50.0, 30.0);
             // The filter is applied by the dialog's own button. Returning Accepted alone would
             // only close the dialog.
             f.form()->button_apply_filter->click();
             return int(QDialog::Accepted);
         }},
        {"actionApply_Tacet", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Each case gets its own window and project, so the unsaved mark cannot come from the case
        // before it.
        auto w = startWindow();
        newProject(*w, shots(2));
        ASSERT_FALSE(w->tomoDoc.modified);
        auto* action = w->findChild<QAction*>(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr);
        // trigger() does nothing on a disabled action, so the action is enabled first, whatever
        // state the window left it in.
        action->setEnabled(true);
        dialogAnswer = c.answer;
        action->trigger();
        dialogAnswer = nullptr;
        ASSERT_TRUE(w->tomoDoc.traceSets[0].hasFiltered);
        EXPECT_TRUE(w->tomoDoc.modified);
        // Closing asks before the processing is lost.
        w->show();
        prompter.clear();
        // Cancel is the answer that must keep the window open, so close() returning false together
        // with exactly one question shows that the user was asked and obeyed.
        prompter.answerButton(PromptService::Cancel);
        EXPECT_FALSE(w->close());
        EXPECT_EQ(prompter.count(PromptService::Kind::Question), 1u);
        w->tomoDoc.modified = false;
    }
}

// A palette of the user's own, saved with the project.
ColorPalette userPalette()
{
    // Starts from a copy of the first built-in palette, so the colour stops are valid. The name
    // and the editable flag are what set it apart.
    ColorPalette p = ColorPaletteList::defaultCatalogue().palettes.front();
    p.name = "Survey colours";
    p.is_editable = true;
    return p;
}

// An edit of a user palette in the section's palette editor changes what the
// project file holds: closing asks before it is lost.
TEST_F(ProjectState, AnEditInThePaletteEditorIsAnUnsavedChange)
{
    auto w = startWindow();
    newProject(*w, shots(2));
    w->palettes.palettes.push_back(userPalette());
    // The new palette is the last in the list: with n palettes before it, its index is n.
    w->palettes.curr_palette = int(w->palettes.palettes.size()) - 1;
    saveAs(*w, path(QStringLiteral("palette.vexa")));
    ASSERT_TRUE(w->hasProjectFile);
    // Saving has cleared the mark, so a mark seen further down can only come from the edit itself.
    ASSERT_FALSE(w->tomoDoc.modified);

    ColorPaletteWidget* editor = w->paletteWidget;
    ASSERT_NE(editor, nullptr);
    // The palette was put into the list behind the editor's back, so the editor has to be
    // refreshed before it shows that palette and allows editing.
    w->update_palette_widget();
    ASSERT_TRUE(editor->editable);
    const std::size_t stops = w->palettes.getCurrentPalette().color_gradient.size();
    // With more than two stops, handle 1 is an inner one: of three stops 0, 1 and 2, deleting it
    // leaves both ends in place.
    ASSERT_GT(stops, 2u);
    editor->selectedHandle = 1;
    editor->deleteHandle();
    // The count is read from the window's list and not from the widget, which proves that the edit
    // got through to the data that is saved.
    ASSERT_EQ(w->palettes.getCurrentPalette().color_gradient.size(), stops - 1) << "the window took the edit";
    EXPECT_TRUE(w->tomoDoc.modified);

    w->show();
    prompter.clear();
    prompter.answerButton(PromptService::Cancel);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(prompter.count(PromptService::Kind::Question), 1u) << "closing would lose the edited palette unasked";
    w->tomoDoc.modified = false;
}

// A new project, from shots or from a traveltime file, starts from the
// built-in palettes as an opened project does: the user palettes of the
// project open before it are neither kept nor saved in its file.
TEST_F(ProjectState, ANewProjectStartsWithTheBuiltInPalettesOnly)
{
    struct Case {
        const char* name;
        std::function<void(Quovera_MainWindows&)> start;
    };
    const Case cases[] = {
        {"New", [&](Quovera_MainWindows& w) { newProject(w, shots(1, QStringLiteral("other"))); }},
        {"traveltime import",
         [&](Quovera_MainWindows& w) {
             prompter.answerFile(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte"));
             // Answers are queued in the order in which the import asks: first the file, then
             // whether to add seismic files.
             prompter.answerButton(PromptService::No); // no seismic files
             w.form()->actionLoad_TT->trigger();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = startWindow();
        // Counted before the user palette is added, so the test does not depend on how many
        // palettes are built in.
        const std::size_t builtIn = w->palettes.palettes.size();
        newProject(*w, shots(2));
        w->palettes.palettes.push_back(userPalette());
        w->palettes.curr_palette = int(w->palettes.palettes.size()) - 1;
        saveAs(*w, path(QStringLiteral("with_palette.vexa")));

        c.start(*w);
        EXPECT_EQ(w->palettes.palettes.size(), builtIn) << "the user palette of the previous project is still there";
        EXPECT_EQ(w->palettes.curr_palette, 0);
        const QString file = path(QStringLiteral("started by %1.vexa").arg(QString::fromLatin1(c.name)));
        saveAs(*w, file);
        ASSERT_TRUE(QFile::exists(file));
        // A second window has never held the user palette, so an extra entry in its list could
        // only have come from the file. Checking the first window alone would not show what was
        // saved.
        auto fresh = startWindow();
        open(*fresh, file);
        ASSERT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
        EXPECT_EQ(fresh->palettes.palettes.size(), builtIn) << "the new project's file holds the previous user palette";
    }
}

TEST_F(ProjectState, EveryQuickClickOnNextMovesOneShot)
{
    auto w = startWindow();
    newProject(*w, shots(5));
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 5u);
    w->show();
    QAbstractButton* next = nullptr;
    // widgetForAction gives null for a tool bar without the action, and qobject_cast passes null
    // through, so only a bar that really holds Next sets the button.
    for (QToolBar* bar : w->findChildren<QToolBar*>())
        if (auto* b = qobject_cast<QAbstractButton*>(bar->widgetForAction(w->form()->actionNext_file)))
            next = b;
    ASSERT_NE(next, nullptr) << "Next is on a tool bar";
    ASSERT_TRUE(next->isEnabled());
    // Twelve triggers without a chance to repaint in between, then twelve
    // clicks as fast as the mouse gives them.
    for (int i = 0; i < 12; ++i)
        w->form()->actionNext_file->trigger();
    // Stepping wraps after the last shot: 12 steps over 5 shots are two full rounds and 2 more,
    // which ends on shot 2. The seismogram keeps an index of its own, which must not lag behind
    // the window's.
    EXPECT_EQ(w->currentTraceSetIndex, 12 % 5);
    EXPECT_EQ(w->form()->widget_3->traceSetIndex, 12 % 5);
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(next, Qt::LeftButton, {}, next->rect().center(), 20);
    QCoreApplication::processEvents();
    // Together with the triggers that makes 24 steps, so shot 4. A click swallowed as part of a
    // double click would leave the index short.
    EXPECT_EQ(w->currentTraceSetIndex, 24 % 5);
    EXPECT_EQ(w->form()->widget_3->traceSetIndex, 24 % 5);
    for (int i = 0; i < 24; ++i)
        w->form()->actionPrev_file->trigger();
    // 24 steps back from shot 4 reach -20, a multiple of 5, so stepping backwards wraps to shot 0
    // as well.
    EXPECT_EQ(w->currentTraceSetIndex, 0);
}

TEST_F(ProjectState, PrintLayoutEditorDrawsFromTheNewRefractionRecord)
{
    auto w = startWindow();
    // The editor is opened before there is a project and stays open, so it has to be told of each
    // refraction record that replaces the one it knows.
    w->printLayoutAction->trigger();
    printlayout::PrintLayoutEditor* editor = w->printLayoutEditor;
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());

    newProject(*w, shots(2));
    ASSERT_NE(w->refractionData, nullptr);
    // Pointers are compared, not contents: the editor must refer to the very record the window
    // uses now, as a pointer to a replaced one would dangle.
    EXPECT_EQ(editor->layoutRenderer().context().refraction, w->refractionData) << "after New";
    EXPECT_EQ(editor->layoutRenderer().context().document, &w->tomoDoc);

    // Traveltimes imported without their shot records.
    const QString picks = path(QStringLiteral("picks.otte"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte"), picks));
    prompter.answerFile(picks);
    prompter.answerButton(PromptService::No);
    w->form()->actionLoad_TT->trigger();
    ASSERT_EQ(w->tomoDoc.ttArray.size(), 5u);
    ASSERT_NE(w->refractionData, nullptr);
    EXPECT_EQ(editor->layoutRenderer().context().refraction, w->refractionData) << "after the traveltime import";
    // The record also points back to its document, and that link has to be set on the import path
    // just as it is after New.
    EXPECT_EQ(w->refractionData->tomoDoc, &w->tomoDoc);
    // The editor draws a refraction element from the new record.
    printlayout::LayoutElement e;
    e.type = printlayout::ElementRefractionProfile;
    e.id = "probe";
    e.w = 120;
    e.h = 80;
    // Drawing goes through the pointers compared above, so this shows that they can be used as
    // well as that they match. A non-null image says nothing about what was drawn.
    const QImage image = editor->layoutRenderer().renderToImage(e, QSize(600, 400), &w->printLayout);
    EXPECT_FALSE(image.isNull());
}

TEST_F(ProjectState, ShotsOfTheSameNameFromTwoLinesSaveAndOpen)
{
    auto w = startWindow();
    // Each line's recorder numbered its first file 1.
    const QString line1 = shots(1, QStringLiteral("line1")).first();
    QDir().mkpath(path(QStringLiteral("line2")));
    const QString line2 = path(QStringLiteral("line2/shot_01.sg2"));
    // Shot 4 is copied under the name of shot 1, which gives two files with the same name but
    // different samples.
    ASSERT_TRUE(QFile::copy(exampleShot(4), line2));
    newProject(*w, {line1, line2});
    ASSERT_EQ(w->tomoDoc.traceSets.size(), 2u);
    std::vector<std::vector<double>> before;
    // Keeps copies of the first trace of each shot, because the document they come from is
    // replaced before the comparison.
    for (const TraceSet& set : w->tomoDoc.traceSets)
        before.push_back(set.traces.front().samples.toVector());
    // Without this, a save that wrote one shot over the other could go unnoticed.
    ASSERT_NE(before[0], before[1]);

    const QString file = path(QStringLiteral("two lines.vexa"));
    saveAs(*w, file);
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
    ASSERT_TRUE(w->hasProjectFile) << "the save succeeds";
    newProject(*w, shots(1, QStringLiteral("other")));
    open(*w, file);
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
    ASSERT_EQ(w->tomoDoc.traceSets.size(), 2u);
    // The order matters as well as the samples: shot s must get back its own trace, exactly equal
    // and not merely close.
    for (std::size_t s = 0; s < 2; ++s)
        EXPECT_EQ(w->tomoDoc.traceSets[s].traces.front().samples, before[s]) << "shot " << s;
}

TEST_F(ProjectState, TraveltimeCsvWarnsOfValuesBeyondTheLastShotByLineInOneMessage)
{
    // One value past the last shot column, and a column of notes beside every
    // geophone row: one message names the first values (and counts the rest),
    // not one box per row, and the import goes on.
    QByteArray noted = "x;z;0;22\nx;z;100;100\n";
    for (int r = 0; r < 14; ++r)
        noted += QByteArray::number(2 * r) + ";100;" + QByteArray::number(1 + r) + ";" + QByteArray::number(30 - r) +
                 ";9\n";
    const struct {
        const char* name;
        QByteArray text;
        std::vector<const char*> said;
    } cases[] = {{"one value", "x;z;0;22\nx;z;100;100\n0;100;1.0;9.0\n2;100;2.0;8.0;7.5\n4;100;3.0;7.0\n",
                  {"line 4", "column 5"}},
                 {"a notes column", noted, {"line 3", "and 4 more"}}};
    for (const auto& c : cases) {
        auto w = startWindow();
        prompter.clear();
        const QString csv = path(QString::fromLatin1(c.name) + QStringLiteral(".csv"));
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.text);
        f.close();
        prompter.answerFile(csv);
        prompter.answerButton(PromptService::Ok); // the warning
        prompter.answerButton(PromptService::No); // no shot records with it
        w->form()->actionLoad_TT->trigger();
        // Two shots, because the header lines have two columns after x and z. The stray fifth
        // column must not become a third shot.
        EXPECT_EQ(w->tomoDoc.ttArray.size(), 2u) << c.name << ": the import goes on";
        EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 1u) << c.name;
        for (const char* text : c.said)
            EXPECT_TRUE(prompter.anyTextContains(QString::fromLatin1(text))) << c.name << ": " << text;
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u) << c.name;
        // No answer left over means that both the warning and the question about shot records were
        // really asked.
        EXPECT_EQ(prompter.pendingAnswers(), 0u) << c.name;
    }
}

TEST_F(ProjectState, AttenuationSwitchEnablesItsTabsAndActionsAtOnce)
{
    auto w = startWindow();
    newProject(*w, shots(2));
    Ui_Quovera_MainWindows& f = *w->form();
    // Reads the widgets anew at each call, always in this order, so a whole state is compared at
    // once. The plot is tested with isEnabledTo up to its tab widget: isEnabled would also depend
    // on the parents above that.
    const auto states = [&] {
        return std::vector<bool>{f.tt_at_tabs->isTabEnabled(1), f.attTab->isEnabled(),
                                 f.target_att_plot->isEnabledTo(f.tab_target_2), f.actionSample_amplitudes->isEnabled(),
                                 f.actionDefine_frequence->isEnabled(), f.tab_target_2->isTabEnabled(1)};
    };
    const std::vector<bool> off(6, false);
    const std::vector<bool> on(6, true);
    // No attenuation curves to show: their page (with its plot) stays off.
    const std::vector<bool> onWithoutAmplitudes{true, true, false, true, true, false};
    EXPECT_EQ(states(), off);

    // The shots give amplitudes: the switch shows everything at once, no save needed.
    f.actionEnable_attenuation_processing->trigger();
    ASSERT_TRUE(w->tomoDoc.attenuation_enabled);
    // attenuation_enabled is the user's switch, has_attenuation says that there are amplitudes.
    // They are separate, and the last part of this test has the first without the second.
    ASSERT_TRUE(w->tomoDoc.has_attenuation);
    EXPECT_EQ(states(), on);
    f.actionEnable_attenuation_processing->trigger();
    EXPECT_EQ(states(), off);
    // The third trigger leaves the switch on, so the file below is saved in that state.
    f.actionEnable_attenuation_processing->trigger();

    // Saved with attenuation on, opened after a project without it.
    const QString file = path(QStringLiteral("attenuation.vexa"));
    saveAs(*w, file);
    newProject(*w, shots(1, QStringLiteral("other")));
    // A new project starts with the switch off, so the state after Open has to come from the file.
    EXPECT_EQ(states(), off);
    open(*w, file);
    ASSERT_TRUE(w->tomoDoc.attenuation_enabled);
    EXPECT_EQ(states(), on);
    f.actionEnable_attenuation_processing->trigger();
    EXPECT_EQ(states(), off);

    // Traveltimes without shot records have no amplitudes: switched on (the
    // sampling cancelled), the attenuation curves stay unavailable.
    w->tomoDoc.modified = false;
    const QString picks = path(QStringLiteral("picks.otte"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte"), picks));
    prompter.answerFile(picks);
    prompter.answerButton(PromptService::No);
    f.actionLoad_TT->trigger();
    ASSERT_FALSE(w->tomoDoc.has_attenuation);
    EXPECT_EQ(states(), off);
    f.actionEnable_attenuation_processing->setEnabled(true);
    // dialogAnswer is empty in this test, so the fixture rejects the sampling dialog. The switch
    // still goes on, but the curve page and its plot stay disabled.
    f.actionEnable_attenuation_processing->trigger();
    ASSERT_TRUE(w->tomoDoc.attenuation_enabled);
    EXPECT_EQ(states(), onWithoutAmplitudes);
}

// Pixels of the traveltime curves in the colours of the first three shots.
int shotColouredPixels(drawTTime& plot)
{
    // A fixed size keeps the pixel counts comparable between windows. grab() paints the widget
    // even when its window was never shown.
    plot.resize(600, 400);
    const QImage image = plot.grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            for (int k = 0; k < 3; ++k) {
                const QColor s = shotcolours::colour(k);
                // The differences of the three channels are added up, which lets slightly blended
                // line edges count: 9 off in each channel gives 27 and matches, 10 in each gives
                // 30 and does not. A pixel close to two shot colours is counted twice.
                if (std::abs(c.red() - s.red()) + std::abs(c.green() - s.green()) + std::abs(c.blue() - s.blue()) < 30)
                    ++n;
            }
        }
    return n;
}

TEST_F(ProjectState, TraveltimeCurvesFollowOneColourRuleAfterNewAndOpen)
{
    for (const bool twoColors : {false, true}) {
        SCOPED_TRACE(twoColors ? "measured in one colour" : "a colour per shot");
        const QString file = path(QStringLiteral("curves%1.vexa").arg(int(twoColors)));
        {
            auto w = startWindow();
            w->settings.twoColors = twoColors;
            // Written to the stored settings because the second window is never given the value
            // directly.
            ASSERT_TRUE(w->settings.save());
            newProject(*w, shots(3));
            ASSERT_EQ(w->tomoDoc.ttArray.size(), 3u);
            for (std::size_t k = 0; k < 3; ++k) {
                std::vector<double>& times = w->tomoDoc.ttArray[k].ttMisurati;
                // Gives each shot a rising curve of its own: for shot 1, geophone 10 gets 0.004 +
                // 0.007 + 0.003 = 0.014. The step of 0.003 between shots keeps the curves from
                // covering one another.
                for (std::size_t i = 0; i < times.size(); ++i)
                    times[i] = 0.004 + 0.0007 * double(i) + 0.003 * double(k);
            }
            w->setModified(true);
            const int afterNew = shotColouredPixels(*w->form()->target_tt_plot);
            if (twoColors)
                EXPECT_EQ(afterNew, 0) << "after New";
            else
                EXPECT_GT(afterNew, 200) << "after New";
            // Saved after the times were written, so the second window draws the same curves. The
            // inner block then ends and destroys the first window before the second starts.
            saveAs(*w, file);
        }
        // The program started again, the project opened.
        auto w = startWindow();
        open(*w, file);
        ASSERT_EQ(w->tomoDoc.ttArray.size(), 3u);
        // The same limits as after New: no shot colours at all in one mode, clearly more than a
        // few stray pixels in the other.
        const int afterOpen = shotColouredPixels(*w->form()->target_tt_plot);
        if (twoColors)
            EXPECT_EQ(afterOpen, 0) << "after Open";
        else
            EXPECT_GT(afterOpen, 200) << "after Open";
    }
}

// Widgets whose background is still dark after the light style was chosen.
std::vector<std::string> darkWidgets(QWidget& root)
{
    std::vector<std::string> dark;
    // findChildren goes through all levels below the root but leaves out the root itself, so that
    // is added by hand.
    QList<QWidget*> all = root.findChildren<QWidget*>();
    all.prepend(&root);
    for (QWidget* widget : all) {
        // A style sheet that paints its own background (the palette's colour
        // gradient) owns that colour.
        if (widget->styleSheet().contains(QLatin1String("background")))
            continue;
        // Lightness runs from 0 to 255, so 128 splits dark from light. Base is checked beside
        // Window because text fields and lists paint their background with it.
        if (widget->palette().color(QPalette::Window).lightness() < 128 ||
            widget->palette().color(QPalette::Base).lightness() < 128)
            dark.push_back(widget->metaObject()->className() + std::string(" ") + widget->objectName().toStdString());
    }
    return dark;
}

TEST_F(ProjectState, LightStyleAfterDarkLeavesNoDarkColours)
{
    const QPalette savedPalette = QApplication::palette();
    // The name is kept and not the pointer, because QApplication deletes the old style when
    // another one is set.
    const QString savedStyle = QApplication::style()->name();
    auto w = startWindow();
    newProject(*w, shots(2));
    w->show();
    int chosenStyle = 1;
    // Captures chosenStyle by reference, so the same answer picks dark on the first visit to the
    // settings and light on the second.
    dialogAnswer = [&](QDialog& d) {
        auto* settings = qobject_cast<SettingDialog*>(&d);
        if (!settings)
            return int(QDialog::Rejected);
        settings->setAppStyle(chosenStyle);
        return int(QDialog::Accepted);
    };
    w->form()->actionSettings->trigger();
    ASSERT_EQ(w->settings.app_style, 1);
    QCoreApplication::processEvents();
    EXPECT_LT(w->palette().color(QPalette::Window).lightness(), 128) << "dark";
    // The views drawn while dark.
    for (int tab : {0, 1, 2}) {
        // Each page is brought up and painted while dark, so a view that keeps colours from its
        // first painting would be caught after the change.
        w->form()->tabWidget->setCurrentIndex(tab);
        QCoreApplication::processEvents();
    }

    chosenStyle = 2;
    w->form()->actionSettings->trigger();
    ASSERT_EQ(w->settings.app_style, 2);
    QCoreApplication::processEvents();
    const std::vector<std::string> dark = darkWidgets(*w);
    // Prints the class and object name of each dark widget, so a failure names the ones that did
    // not follow the change.
    EXPECT_TRUE(dark.empty()) << ::testing::PrintToString(dark);
    // The painted views take a light background again.
    for (QWidget* view : std::initializer_list<QWidget*>{w->form()->widget_3, w->form()->target_tt_plot,
                                                         w->form()->travelTimePreview, w->form()->plotAttPreview}) {
        // The page that holds the view is put in front before it is grabbed: page 1 for the
        // traveltime plot, page 0 for the others.
        w->form()->tabWidget->setCurrentIndex(view == w->form()->target_tt_plot ? 1 : 0);
        const QImage image = view->grab().toImage();
        ASSERT_FALSE(image.isNull());
        // The palette check above does not see colours that a view paints itself, so this one
        // reads a pixel near the corner of the drawn image.
        EXPECT_GT(image.pixelColor(2, 2).lightness(), 200) << view->objectName().toStdString();
    }
    // The answer refers to a local variable of this test, so it is dropped before that variable
    // goes out of scope.
    dialogAnswer = nullptr;
    QApplication::setStyle(savedStyle);
    // Style and palette belong to the whole application and outlive the window, so they are put
    // back for the tests that follow. The palette comes last, so that changing the style cannot
    // override it.
    QApplication::setPalette(savedPalette);
}

} // namespace
