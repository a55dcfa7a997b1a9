// The Processing menu on real shot files: gain control, filtering,
// automatic improvement, amplitude sampling, the sampling-window mode and
// the survey parameters.
#include "app_fixture.h"
#include "example_shots.h"

#include "agc_dialog.h"
#include "dofilteringdialog.h"
#include "draw_all_traces_widget.h"
#include "drawTraces.h"
#include "grid.h"
#include "marlixgui/colorpalette.h"
#include "misfit_statistics.h"
#include "print_layout.h"
#include "project_reader.h"
#include "project_writer.h"
#include "refraction_data.h"
#include "section_data.h"
#include "survey_parameter_dialogs.h"
#include "trace_processing.h"
#include "ui_dofilteringdialog.h"
#include "ui_set_uncertainty_dialog.h"
#include "ui_setfreqdialog.h"
#include "vtkviewer.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

// Gives each test a running window with example shots loaded and the Processing actions switched
// on. A test stores its scripted answer in answerDialog, triggers an action, and then reads the
// recorded dialog names, the prompter's counts, the settings and the document to see what the
// action did.
struct ProcessingActions : AppTest {
    std::unique_ptr<Quovera_MainWindows> startWithShots(int shots = 3)
    {
        auto w = start();
        QStringList names;
        // File numbers start at 1 and the leading zero is literal text, so three shots give
        // shot_01.sg2 to shot_03.sg2; the pattern fits counts up to 9.
        for (int i = 1; i <= shots; ++i)
            names << QStringLiteral("shot_0%1.sg2").arg(i);
        // A test may start several windows, and a QTemporaryDir deletes its folder when destroyed.
        // Keeping the folders in the fixture lets them outlive the windows, and holding them by
        // pointer lets the vector grow without moving them.
        folders.push_back(std::make_unique<QTemporaryDir>());
        loadExampleShots(*w, prompter, *folders.back(), names);
        Ui_Quovera_MainWindows& f = *w->form();
        // QAction::trigger does nothing on a disabled action, so a test on a disabled entry would
        // see no effect at all. Enabling them here makes each trigger reach its handler.
        for (QAction* a : {f.actionAGC, f.actionFilter, f.actionApply_Tacet, f.actionSample_amplitudes,
                           f.actionSet_sempling_window, f.actionSet_travel_times_tollerance})
            a->setEnabled(true);
        // Tests compare the whole list of dialog names, so names recorded during start-up must be
        // gone before the test begins.
        dialogs.clear(); // the first-start settings dialog
        return w;
    }

    // Every trace's processed samples of every set.
    static std::vector<std::vector<double>> processed(const TomoDocument& doc)
    {
        // Flattened in set order, then trace order. A trace without processed samples adds an
        // empty vector instead of being skipped, so two results can be compared position by
        // position, and "nothing processed" means that every entry is empty.
        std::vector<std::vector<double>> out;
        for (const TraceSet& s : doc.traceSets)
            for (const Trace& t : s.traces)
                out.push_back(t.filtered.toVector());
        return out;
    }

    std::vector<std::unique_ptr<QTemporaryDir>> folders;
    // Folder for project files that a test writes itself, apart from the folders that hold the
    // shots.
    QTemporaryDir data;
};

} // namespace

TEST_F(ProcessingActions, GainControlCancelledChangesNothing)
{
    auto w = startWithShots();
    // Rejects without touching the dialog, so any change seen afterwards comes from the action and
    // not from edited fields.
    answerDialog = [](QDialog&) { return int(QDialog::Rejected); };
    const double before = w->settings.agcWindowLength_ms;
    w->form()->actionAGC->trigger();
    // Proves that the dialog was really opened; without this the checks below would also pass if
    // the action did nothing.
    ASSERT_EQ(dialogs, (std::vector<std::string>{"AGCDialog"}));
    EXPECT_EQ(w->settings.agcWindowLength_ms, before);
    for (const auto& t : processed(w->tomoDoc))
        EXPECT_TRUE(t.empty());
    EXPECT_FALSE(w->form()->show_filtered_cb->isChecked());
}

TEST_F(ProcessingActions, GainControlIsIdempotentSharesOneFactorAndFlagsEverySet)
{
    auto w = startWithShots();
    TomoDocument& doc = w->tomoDoc;
    // Moves the view from set 0 to set 1. A run that took the first set instead of the one in view
    // would then be caught by the checks on set 0.
    w->form()->actionNext_file->trigger(); // shot 1 in view
    answerDialog = [](QDialog& d) {
        auto& agc = dynamic_cast<AGCDialog&>(d);
        // Starts from the dialog's own parameters and changes three of them, so the rest keep the
        // values the dialog was opened with.
        AGCParameters p = agc.getParameters();
        p.windowLength_ms = 40;
        p.applyToAll = false;
        p.preserveRelative = true;
        agc.setParameters(p);
        return int(QDialog::Accepted);
    };
    w->form()->actionAGC->trigger();
    // Only the set in view, with its flags and the display switched on.
    EXPECT_TRUE(doc.traceSets[1].hasFiltered);
    EXPECT_FALSE(doc.traceSets[0].hasFiltered);
    EXPECT_TRUE(doc.traceSets[0].traces[0].filtered.empty());
    EXPECT_TRUE(w->form()->show_filtered_cb->isChecked());
    EXPECT_TRUE(w->form()->widget_3->showFiltered);
    // The accepted values must reach the settings: 40 ms, not for all sets, relative amplitudes
    // kept.
    EXPECT_EQ(w->settings.agcWindowLength_ms, 40);
    EXPECT_FALSE(w->settings.agcApplyToAll);
    EXPECT_TRUE(w->settings.agcPreserveRelative);

    // With every set shown, all sets are processed; a second run equals the first.
    w->settings.showAllTraces = true;
    // The scripted answer still says applyToAll = false, so it is showAllTraces that widens this
    // run to every set.
    w->form()->actionAGC->trigger();
    const auto once = processed(doc);
    w->form()->actionAGC->trigger();
    // Exact equality is intended. If the second run took the gained samples as its input instead
    // of the recorded ones, the values would drift from those of the first run.
    EXPECT_EQ(processed(doc), once);
    // Both peaks are taken over all traces of all sets, because the gain that preserves relative
    // amplitudes is judged on the whole survey and not trace by trace.
    double recorded = 0.0, gained = 0.0;
    for (const TraceSet& s : doc.traceSets) {
        EXPECT_TRUE(s.hasFiltered);
        for (const Trace& t : s.traces) {
            recorded = std::max(recorded, peakAmplitude(t.samples));
            gained = std::max(gained, peakAmplitude(t.filtered));
        }
    }
    // The tolerance is relative to the recorded peak, so the check does not depend on the
    // amplitude unit of the shot files.
    EXPECT_NEAR(gained, recorded, 1e-9 * recorded);
    // One factor: the traces do not all peak at the largest recorded amplitude.
    int atPeak = 0, traces = 0;
    for (const TraceSet& s : doc.traceSets)
        for (const Trace& t : s.traces) {
            ++traces;
            // The comparison adds 1 for a trace whose processed peak equals the overall recorded
            // peak, and 0 otherwise.
            atPeak += std::fabs(peakAmplitude(t.filtered) - recorded) < 1e-9 * recorded;
        }
    // If each trace were scaled by its own factor, all of them would reach the common peak and
    // atPeak would equal traces. With one shared factor weaker traces stay below it; of 10 traces,
    // for example, at most 4 may reach it.
    EXPECT_LT(atPeak, traces / 2);
}

TEST_F(ProcessingActions, FilterApplyThenCancelLeavesNothingEvenAfterSaveAndLoad)
{
    auto w = startWithShots(2);
    TomoDocument& doc = w->tomoDoc;
    answerDialog = [](QDialog& d) {
        auto& f = dynamic_cast<doFilteringDialog&>(d);
        // The first value switches the high-pass filter on. The settings check after Cancel relies
        // on it, since the setting is expected to be still off.
        f.setFilterParameters(true, 20.0, 4, true, 120.0, 4, true, false, 50.0, 30.0);
        // Apply computes a result while the dialog is open, and the rejection that follows must
        // throw it away. Rejecting alone would not exercise that path.
        f.form()->button_apply_filter->click();
        EXPECT_TRUE(f.filterApplied);
        return int(QDialog::Rejected);
    };
    w->form()->actionFilter->trigger();
    ASSERT_EQ(dialogs, (std::vector<std::string>{"doFilteringDialog"}));
    for (const auto& t : processed(doc))
        EXPECT_TRUE(t.empty());
    EXPECT_FALSE(doc.traceSets[0].hasFiltered);
    EXPECT_FALSE(w->form()->show_filtered_cb->isChecked());
    EXPECT_FALSE(w->form()->widget_3->showFiltered);
    // Cancel keeps the settings as they were.
    EXPECT_FALSE(w->settings.filterHighPassEnabled);

    // Saved and loaded again: no processed samples come back.
    const std::string file = data.filePath(QStringLiteral("p.vexa")).toStdString();
    // The work folder is handed over with its trailing slash, the same form for writer and reader.
    const std::string work = (data.path() + QStringLiteral("/")).toStdString();
    ColorPaletteList palettes = ColorPaletteList::defaultCatalogue();
    ProjectWriter writer;
    // Zero means success. The three null pointers stand for the refraction data, the boreholes and
    // the print layout, none of which this project has.
    ASSERT_EQ(SaveProject(&writer, file, work, &doc, nullptr, &palettes, nullptr, nullptr), 0) << writer.errorMessage;
    // Declared before the refraction record that is given its address, so the document is
    // destroyed after it.
    TomoDocument loaded;
    refractionDataStructure refraction(&loaded);
    BoreholeSet boreholes;
    printlayout::PrintLayout layout;
    projectxml::GridRecord grid;
    projectReader reader;
    ASSERT_EQ(LoadProject(&reader, file, work, &loaded, &grid, &refraction, &palettes, &boreholes, &layout), 0)
        << reader.errorMessage;
    // Stops here if the sets did not come back, because the next line indexes the first one.
    ASSERT_EQ(loaded.traceSets.size(), 2u);
    EXPECT_FALSE(loaded.traceSets[0].hasFiltered);
    for (const auto& t : processed(loaded))
        EXPECT_TRUE(t.empty());
}

TEST_F(ProcessingActions, FilterOutcomesByResultAndEarlierProcessing)
{
    // One row for each way of leaving the dialog. What counts is the pair of Apply and OK: a row
    // expects the new samples where both were pressed, and the earlier state otherwise.
    struct Case {
        const char* what;
        bool earlier;   // the set held processed samples before
        bool apply;     // Apply Filter pressed
        bool accept;    // OK pressed
        bool expectNew; // the set takes the dialog's result
    };
    const Case cases[] = {
        {"apply, OK", false, true, true, true},
        {"OK without apply", false, false, true, false},
        {"apply, cancel over earlier samples", true, true, false, false},
        {"apply, OK over earlier samples", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own window and document, so samples and flags of one row cannot decide
        // the outcome of the next.
        auto w = startWithShots(1);
        TraceSet& set = w->tomoDoc.traceSets[0];
        if (c.earlier) {
            // A constant 0.25 in every sample is easy to tell from a filter result, so the
            // comparison shows whether the earlier samples were kept or replaced.
            for (Trace& t : set.traces)
                t.filtered.assign(t.samples.size(), 0.25);
            set.hasFiltered = true;
        }
        const auto before = processed(w->tomoDoc);
        // Sets the order to 5 and remembers it in one go. The dialog is given 3 below, so the
        // value found at the end tells whether the dialog's parameters were stored.
        const int orderBefore = w->settings.filterLowPassOrder = 5;
        std::vector<std::vector<double>> result;
        answerDialog = [&](QDialog& d) {
            auto& f = dynamic_cast<doFilteringDialog&>(d);
            f.setFilterParameters(false, 20.0, 4, true, 100.0, 3, true, false, 50.0, 30.0);
            if (c.apply)
                f.form()->button_apply_filter->click();
            // Copied while the dialog is in hand, since the reference is passed for the length of
            // this call only. After OK the document must hold exactly these samples.
            result = f.appliedFilteredSamples();
            return int(c.accept ? QDialog::Accepted : QDialog::Rejected);
        };
        w->form()->actionFilter->trigger();
        // The callback refers to locals of this loop pass, such as result, which end with it.
        // Clearing it keeps a later dialog from calling into them.
        answerDialog = nullptr;
        if (c.expectNew) {
            EXPECT_EQ(processed(w->tomoDoc), result);
            EXPECT_TRUE(set.hasFiltered);
            EXPECT_TRUE(w->form()->widget_3->showFiltered);
        } else {
            // Covers both kinds of row: empty vectors where nothing had been processed, and the
            // 0.25 samples where something had.
            EXPECT_EQ(processed(w->tomoDoc), before);
            EXPECT_EQ(set.hasFiltered, c.earlier);
            // The display switch ends up matching the set: checked if processed samples were there
            // before, unchecked if there were none to show.
            EXPECT_EQ(w->form()->show_filtered_cb->isChecked(), c.earlier);
        }
        // OK keeps the parameters for the next time, Cancel does not.
        EXPECT_EQ(w->settings.filterLowPassOrder, c.accept ? 3 : orderBefore);
    }
}

TEST_F(ProcessingActions, AutoImproveOnAllSetsFlagsEverySetItChanged)
{
    auto w = startWithShots();
    // With all sets shown, a single trigger must process each of them, not just the one in view.
    w->settings.showAllTraces = true;
    w->form()->actionApply_Tacet->trigger();
    for (const TraceSet& s : w->tomoDoc.traceSets) {
        EXPECT_TRUE(s.hasFiltered);
        // Trace 5 stands for the others: its processed samples must be as many as the recorded
        // ones, so that both can be drawn on one time axis.
        EXPECT_EQ(s.traces[5].filtered.size(), s.traces[5].samples.size());
    }
    // Stepping to another shot keeps its processed samples on show.
    w->form()->actionNext_file->trigger();
    EXPECT_TRUE(w->form()->show_filtered_cb->isEnabled());
    EXPECT_TRUE(w->form()->widget_3->showFiltered);

    // A second window shows the contrast: with one set on view, set 0 is processed while set 1
    // keeps neither flag nor samples.
    auto one = startWithShots();
    one->settings.showAllTraces = false;
    one->form()->actionApply_Tacet->trigger();
    EXPECT_TRUE(one->tomoDoc.traceSets[0].hasFiltered);
    EXPECT_FALSE(one->tomoDoc.traceSets[1].hasFiltered);
    EXPECT_TRUE(one->tomoDoc.traceSets[1].traces[0].filtered.empty());
}

TEST_F(ProcessingActions, SamplingWindowModeAndAmplitudes)
{
    auto w = startWithShots(2);
    Ui_Quovera_MainWindows& f = *w->form();
    // Starts with the box unchecked, so that the window appearing on the traces can only come from
    // the mode switched on next.
    f.showSamplingWindCB->setChecked(false);
    f.actionSet_sempling_window->setChecked(true);
    EXPECT_TRUE(f.widget_3->samplingWindowMode);
    EXPECT_TRUE(f.widget_3->showSamplingWindow);
    // While the mode is on, the window is shown in any case and the box is locked. Leaving the
    // mode goes back to what the box says, here hidden.
    EXPECT_FALSE(f.showSamplingWindCB->isEnabled());
    f.actionSet_sempling_window->setChecked(false);
    EXPECT_FALSE(f.widget_3->samplingWindowMode);
    EXPECT_FALSE(f.widget_3->showSamplingWindow);
    EXPECT_TRUE(f.showSamplingWindCB->isEnabled());

    // Picks on the first shot, then amplitudes sampled in a 10 ms window.
    TomoDocument& doc = w->tomoDoc;
    // Times are in seconds and rise by 1 ms per receiver: receiver 3 of this shot is picked at
    // 0.023 s. The second shot is left without picks on purpose.
    for (std::size_t r = 0; r < doc.ttArray[0].ttMisurati.size(); ++r)
        doc.ttArray[0].ttMisurati[r] = 0.02 + 0.001 * r;
    answerDialog = [](QDialog& d) {
        auto& a = dynamic_cast<selectAmplitudeWindowDialog&>(d);
        // A new document offers 25 ms. The answer changes it to 10 ms, so the value stored
        // afterwards is known to come from the dialog.
        EXPECT_DOUBLE_EQ(a.getWindowSize(), 25.0);
        a.setWindowSize(10.0);
        return int(QDialog::Accepted);
    };
    // Cleared so that the modified mark checked below belongs to the sampling alone.
    doc.modified = false;
    f.actionSample_amplitudes->trigger();
    EXPECT_TRUE(doc.has_attenuation);
    EXPECT_TRUE(doc.modified);
    EXPECT_DOUBLE_EQ(doc.amplitudeWindow_ms, 10.0);
    EXPECT_GT(doc.att_array[0].measured_amplitude[3], 0.0);
    // No pick means no place to measure, so the amplitude holds the NoPick marker instead of a
    // number that could be taken for a measurement.
    EXPECT_EQ(doc.att_array[1].measured_amplitude[3], pickstate::NoPick);
}

TEST_F(ProcessingActions, AWindowThatMeasuresNothingWarnsAndLeavesTheAttenuationOff)
{
    auto w = startWithShots(1);
    Ui_Quovera_MainWindows& f = *w->form();
    TomoDocument& doc = w->tomoDoc;
    doc.attenuation_enabled = true;
    // The action states follow the document's flags only when refreshed, so this must come after
    // attenuation_enabled is set directly.
    w->set_actions_enabled(true);
    std::vector<double>& picks = doc.ttArray[0].ttMisurati;
    std::vector<Trace>& traces = doc.traceSets[0].traces;
    // The interval from the shot file is kept, because the first case overwrites it on every trace
    // and the second needs it back.
    const double interval = traces.front().sampleInterval;
    // The dialog callback holds this variable by reference; sample() sets it just before the
    // trigger, so one callback serves every window length.
    double window = 0.0;
    answerDialog = [&](QDialog& d) {
        dynamic_cast<selectAmplitudeWindowDialog&>(d).setWindowSize(window);
        return int(QDialog::Accepted);
    };
    auto sample = [&](double ms) {
        window = ms;
        // Cleared before each run, so the warning counts that follow concern one sampling and not
        // the sum of several.
        prompter.clear();
        f.actionSample_amplitudes->trigger();
    };

    // After a window that measured the picks: the box's shortest window on
    // traces sampled at 2 ms, or a usual window with every pick gone. Nothing
    // is measured: a warning, and the attenuation curves are closed.
    struct Case {
        const char* what;
        double window;
        double interval; // of the traces, seconds
        bool picked;
    };
    // In the first case a window of 0.5 ms covers a quarter of the 2 ms between samples. In the
    // second the window is usual, but there is no pick to place it at.
    for (const Case& c : {Case{"window shorter than a sample", 0.5, 0.002, true},
                          Case{"no picks", 10.0, interval, false}}) {
        // Picks and interval are restored on each pass, since the pass before may have changed
        // either of them.
        for (std::size_t r = 0; r < picks.size(); ++r)
            picks[r] = 0.02 + 0.001 * r;
        for (Trace& t : traces)
            t.sampleInterval = interval;
        // A good run first: the flag, the values and the enabled plot are then known to be on, so
        // finding them off later is a change made by the second run.
        sample(10.0);
        ASSERT_TRUE(doc.has_attenuation) << c.what;
        ASSERT_GT(computeMisfitStatistics(doc, true).attenuationValues, 0u) << c.what;
        EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 0u) << c.what;
        EXPECT_TRUE(f.target_att_plot->isEnabled()) << c.what;

        // Only the stated interval changes; the samples stay the same, which is enough to make the
        // window shorter than one sample.
        for (Trace& t : traces)
            t.sampleInterval = c.interval;
        if (!c.picked)
            std::fill(picks.begin(), picks.end(), pickstate::NoPick);
        sample(c.window);
        EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 1u) << c.what;
        EXPECT_FALSE(doc.has_attenuation) << c.what;
        EXPECT_FALSE(f.target_att_plot->isEnabled()) << c.what;
        EXPECT_TRUE(f.actionSample_amplitudes->isEnabled()) << c.what << ": the user can sample again";
        EXPECT_EQ(computeMisfitStatistics(doc, true).attenuationValues, 0u) << c.what;
    }
}

TEST_F(ProcessingActions, SurveyParametersRoundTripThroughTheDocument)
{
    auto w = startWithShots(1);
    TomoDocument& doc = w->tomoDoc;
    struct Case {
        const char* typed;
        bool accepted;
        double stored;
    };
    // Tolerance: a decimal comma is read as meant, words are refused with a message.
    for (const Case& c : {Case{"2,5", true, 2.5}, Case{" 3.25 ", true, 3.25}, Case{"", true, 0.0},
                          Case{"abc", false, 0.0}, Case{"1,2,3", false, 0.0}}) {
        // The value 7 and a cleared mark are the baseline: refused input must leave both, while
        // accepted input, even an empty field read as 0, must change both.
        doc.uncertainty = 7.0;
        doc.modified = false;
        prompter.clear();
        answerDialog = [&](QDialog& d) {
            auto& u = dynamic_cast<set_uncertainty_dialog&>(d);
            EXPECT_EQ(u.form()->tolleranceEdit->text(), QStringLiteral("7"));
            u.form()->tolleranceEdit->setText(QString::fromUtf8(c.typed));
            // Pressing the real OK button lets the dialog's own check accept or refuse the text.
            // Its result is then passed on, so a refused text is not turned into an acceptance
            // here.
            u.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
            return u.result();
        };
        w->form()->actionSet_travel_times_tollerance->setEnabled(true);
        w->form()->actionSet_travel_times_tollerance->trigger();
        EXPECT_DOUBLE_EQ(doc.uncertainty, c.accepted ? c.stored : 7.0) << c.typed;
        EXPECT_EQ(doc.modified, c.accepted) << c.typed << ": the tolerance is saved with the project";
        EXPECT_EQ(prompter.count(PromptService::Kind::Warning), c.accepted ? 0u : 1u) << c.typed;
    }

    // Frequency: the field takes digits and a point only; OK needs a value above 0.
    doc.attenuation_enabled = true;
    w->set_actions_enabled(true);
    for (const Case& c : {Case{"35.5", true, 35.5}, Case{"", false, 0.0}, Case{"0", false, 0.0}}) {
        // A stored -2 is not offered to the user: the field opens with 50. After a refusal the
        // document must still hold -2, which shows that the proposed 50 was not stored either.
        doc.Q_freq = -2.0;
        doc.modified = false;
        prompter.clear();
        answerDialog = [&](QDialog& d) {
            auto& f = dynamic_cast<SetFreqDialog&>(d);
            EXPECT_EQ(f.form()->freq_lineEdit->text(), QStringLiteral("50"));
            f.form()->freq_lineEdit->setText(QString::fromUtf8(c.typed));
            f.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
            return f.result();
        };
        w->form()->actionDefine_frequence->trigger();
        EXPECT_DOUBLE_EQ(doc.Q_freq, c.accepted ? c.stored : -2.0) << c.typed;
        EXPECT_EQ(doc.modified, c.accepted) << c.typed << ": the frequency is saved with the project";
        EXPECT_EQ(prompter.count(PromptService::Kind::Warning), c.accepted ? 0u : 1u) << c.typed;
    }
}

TEST_F(ProcessingActions, SwitchingAttenuationOnSamplesOnceWithTheDocumentsWindow)
{
    auto w = startWithShots(1);
    TomoDocument& doc = w->tomoDoc;
    // A value other than the usual 25 ms, so the dialog is seen to take its window from the
    // document.
    doc.amplitudeWindow_ms = 15.0;
    for (std::size_t r = 0; r < doc.ttArray[0].ttMisurati.size(); ++r)
        doc.ttArray[0].ttMisurati[r] = 0.02 + 0.001 * r;
    // Counts how often the window length is asked for; it must stay at 1 through all the switching
    // below.
    int asked = 0;
    answerDialog = [&](QDialog& d) {
        ++asked;
        auto& a = dynamic_cast<selectAmplitudeWindowDialog&>(d);
        EXPECT_DOUBLE_EQ(a.getWindowSize(), 15.0);
        return int(QDialog::Accepted);
    };
    w->form()->actionEnable_attenuation_processing->setChecked(true);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(doc.attenuation_enabled);
    EXPECT_TRUE(doc.has_attenuation);
    EXPECT_TRUE(w->form()->actionDefine_frequence->isEnabled());
    // Refreshing the action states asks nothing; switching off and on again
    // with amplitudes present asks nothing either.
    w->set_actions_enabled(true);
    doc.modified = false;
    w->set_actions_enabled(true);
    EXPECT_FALSE(doc.modified) << "refreshing the states is no change";
    // Switching off clears the enabled flag but leaves the amplitudes, which is why switching on
    // again has nothing to ask.
    w->form()->actionEnable_attenuation_processing->setChecked(false);
    EXPECT_FALSE(doc.attenuation_enabled);
    EXPECT_TRUE(doc.modified) << "the switch is saved with the project";
    w->form()->actionEnable_attenuation_processing->setChecked(true);
    EXPECT_EQ(asked, 1);
}

TEST_F(ProcessingActions, NoTracesGiveAWarningAndNoDialog)
{
    auto w = start();
    dialogs.clear();
    w->set_actions_enabled(true);
    for (QAction* a : {w->form()->actionAGC, w->form()->actionFilter, w->form()->actionApply_Tacet}) {
        prompter.clear();
        // Without shots the entries may be disabled, and a disabled action would swallow the
        // trigger. Enabled by hand, each one has to give its warning itself.
        a->setEnabled(true);
        a->trigger();
        EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 1u) << a->objectName().toStdString();
    }
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(ProcessingActions, NewFrequencyReachesTheQFactorSection)
{
    auto w = startWithShots(1);
    TomoDocument& doc = w->tomoDoc;
    // The flags of a finished inversion with attenuation are set by hand, so no inversion has to
    // run before the section can be shown.
    doc.attenuation_enabled = true;
    doc.has_attenuation = true;
    doc.has_tomographic_attenuation = true;
    doc.has_tomographic_info = true;
    // The document holds its grid by raw pointer, so the old one is deleted before the pointer is
    // overwritten.
    delete doc.g;
    // One function gives a constant and the other a slowness that falls with the row: 1/400 in row
    // 0, 1/500 in row 1. The velocities differ between rows, so the Q range is wider than a single
    // value.
    doc.g = new Grid(3, 5, 2, 2.0, [](double) { return 100.0; },
                     [](int row, int) { return 1.0 / (400.0 + 100.0 * row); });
    doc.Q_freq = 40.0;
    // The section arrays as a finished run leaves them, the Q section shown.
    vtkViewer& view = *w->form()->vtk_widget;
    view.sectionArrays().buildEverything(&doc);
    w->set_actions_enabled(true);
    QAction* q = w->form()->actionShow_Q_Factor_Tomography;
    q->setEnabled(true);
    // Triggering a checkable action flips it, so it is done only if the section is not already on.
    if (!q->isChecked())
        q->trigger();
    ASSERT_TRUE(q->isChecked());
    const ValueRange at40 = view.sectionArrays().usableRange(SectionArray::QFactor);
    ASSERT_FALSE(at40.isEmpty());

    // Q = pi f / (v alpha): every Q follows the frequency, shown or not.
    for (const bool shown : {true, false}) {
        const double frequency = shown ? 80.0 : 160.0;
        if (!shown)
            q->trigger();
        ASSERT_EQ(q->isChecked(), shown);
        answerDialog = [&](QDialog& d) {
            auto& f = dynamic_cast<SetFreqDialog&>(d);
            f.form()->freq_lineEdit->setText(QString::number(frequency));
            f.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
            return f.result();
        };
        w->form()->actionDefine_frequence->setEnabled(true);
        w->form()->actionDefine_frequence->trigger();
        ASSERT_DOUBLE_EQ(doc.Q_freq, frequency);
        // Measured against the first 40 Hz range and not the previous pass: the factors are 2 and
        // 4.
        const double scale = frequency / 40.0;
        const ValueRange now = view.sectionArrays().usableRange(SectionArray::QFactor);
        EXPECT_NEAR(now.min, scale * at40.min, 1e-9 * scale * at40.min) << frequency << " Hz";
        EXPECT_NEAR(now.max, scale * at40.max, 1e-9 * scale * at40.max) << frequency << " Hz";
        if (shown) // drawn again, coloured over the new range
            EXPECT_DOUBLE_EQ(w->palettes.getCurrentPalette().max_db, now.max);
    }
    // Shown again, the section is drawn with the last frequency's range.
    q->trigger();
    ASSERT_TRUE(q->isChecked());
    EXPECT_NEAR(view.sectionArrays().usableRange(SectionArray::QFactor).max, 4.0 * at40.max, 1e-9 * at40.max);
}
