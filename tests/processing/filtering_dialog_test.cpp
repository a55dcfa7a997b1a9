// The filtering dialog: controls that follow the sampling rate, the messages
// of parameters that cannot run, a band-pass judged on the spectrum chart,
// previews that follow the parameters, cascading runs, and a document that
// the dialog never writes.
#include "synthetic_record.h"

#include "chart2dviewer.h"
#include "default_locale.h"
#include "dofilteringdialog.h"
#include "drawTraces.h"
#include "scripted_prompt_service.h"
#include "ui_dofilteringdialog.h"
#include "test_input.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace processingtest;

namespace {

// Runs the filtering dialog on two-tone shots built in memory and judges it by its messages, its
// applied samples, its spectrum chart and its trace view. Parameters enter through
// setFilterParameters or the controls; from there a click on Apply gives a result or one message,
// while a preview changes only what is shown. The scripted prompter records the messages, so a
// test that expects a count clears it between runs. Previews are flushed before they are read, and
// the samples in the document must stay as they were.
struct FilteringDialog : ::testing::Test {
    ScriptedPromptService prompter;
    // Declared after the prompter it points to: members are destroyed in reverse order, so the
    // scope ends while the prompter still exists.
    ScopedPromptService scope{&prompter};
    TomoDocument doc;
};

} // namespace

// Builds one dialog per sampling rate and checks that limits, defaults, tooltip and spectrum all
// derive from rate / 2. With no filter ticked yet there is nothing to apply, so the Apply button
// starts disabled.
TEST_F(FilteringDialog, ControlsFollowTheSamplingRate)
{
    struct Case {
        double rate;
        double nyquist;
        double lowPassDefault;
    };
    // The low-pass default is 150 Hz where it fits. At 250 Hz the box ends at 0.95 x 125 = 118.75
    // Hz, so 150 would be out of range and the default is 100 instead.
    for (const Case& c : {Case{1000.0, 500.0, 150.0}, Case{250.0, 125.0, 100.0}, Case{4000.0, 2000.0, 150.0}}) {
        TomoDocument d;
        const int shot = addTwoToneShot(d, 3, 256, c.rate, 10.0, 1.0, 20.0, 1.0);
        doFilteringDialog dlg(&d, shot);
        Ui::doFilteringDialog& f = *dlg.form();
        EXPECT_DOUBLE_EQ(dlg.nyquist(), c.nyquist);
        // One decimal: 0.95 x 125 shows as 118.8.
        EXPECT_NEAR(f.doubleFxHighPass->maximum(), 0.95 * c.nyquist, 0.05);
        EXPECT_NEAR(f.doubleFxLowpass->maximum(), 0.95 * c.nyquist, 0.05);
        EXPECT_NEAR(f.doubleFxNotch->maximum(), 0.95 * c.nyquist, 0.05);
        EXPECT_DOUBLE_EQ(f.doubleFxLowpass->value(), c.lowPassDefault);
        EXPECT_DOUBLE_EQ(f.doubleFxHighPass->value(), 10.0);
        EXPECT_DOUBLE_EQ(f.doubleFxNotch->value(), 50.0);
        EXPECT_FALSE(f.button_apply_filter->isEnabled());
        EXPECT_FALSE(f.applyToFiltered->isEnabled());
        EXPECT_FALSE(f.displayFiltered->isEnabled());
        EXPECT_TRUE(f.doubleFxHighPass->toolTip().contains(
            QStringLiteral("Nyquist frequency: %1 Hz").arg(QString::number(c.nyquist, 'f', 1))));
        // The original spectrum reaches the last bin below Nyquist.
        const ChartLine& original = f.spectrumWidget->lines.at("Original");
        ASSERT_FALSE(original.points.empty());
        // Bins are rate / samples apart: 1000 / 256 = 3.90625 Hz, so the last point lies at
        // 496.09375 Hz and the Nyquist bin itself is not drawn.
        EXPECT_NEAR(original.points.rbegin()->first, c.nyquist - c.rate / 256.0, 1e-9);
    }
}

// A band needs its high-pass strictly below its low-pass, so equal cutoffs (30 and 30 Hz) are
// refused just like inverted ones (40 and 30 Hz). The controls accept both pairs and leave Apply
// enabled; the refusal comes on the click, with exactly one message.
TEST_F(FilteringDialog, ParametersThatCannotRunGetTheirMessageAndChangeNothing)
{
    struct Case {
        bool hp;
        double hc;
        bool lp;
        double lc;
        bool notch;
        double nf;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {true, 40.0, true, 30.0, false, 50.0, "Invalid Parameters",
         "For bandpass filtering, high-pass frequency (40 Hz) must be less than low-pass frequency (30 Hz)."},
        {true, 30.0, true, 30.0, false, 50.0, "Invalid Parameters",
         "For bandpass filtering, high-pass frequency (30 Hz) must be less than low-pass frequency (30 Hz)."},
    };
    const int shot = addTwoToneShot(doc, 4, 512, 1000.0, 30.0, 1.0, 200.0, 1.0);
    for (const Case& c : cases) {
        // The prompter belongs to the fixture and outlives each dialog; without this the second
        // case would count the first one's message too.
        prompter.clear();
        doFilteringDialog dlg(&doc, shot);
        // Argument order: high-pass on, cutoff, order; low-pass on, cutoff, order; run on the
        // original samples (false means on the filtered ones); notch on, frequency, Q.
        dlg.setFilterParameters(c.hp, c.hc, 4, c.lp, c.lc, 4, true, c.notch, c.nf, 30.0);
        EXPECT_TRUE(dlg.form()->button_apply_filter->isEnabled());
        dlg.form()->button_apply_filter->click();
        ASSERT_EQ(prompter.calls().size(), 1u) << c.text;
        EXPECT_EQ(prompter.calls()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(prompter.calls()[0].text, QString::fromUtf8(c.text));
        EXPECT_FALSE(dlg.filterApplied);
        // The list holds one entry per trace, and an empty entry means that nothing has been
        // applied to that trace.
        for (const auto& t : dlg.appliedFilteredSamples())
            EXPECT_TRUE(t.empty());
        EXPECT_EQ(dlg.form()->spectrumWidget->lines.count("Filtered"), 0u);
    }
}

// A cutoff below the lowest the filters are designed at would be raised to it,
// giving another filter than the one typed: it is refused with the lowest
// cutoff of the record's sample rate, and nothing is filtered. From that
// cutoff up the filter runs as typed.
TEST_F(FilteringDialog, CutoffsBelowTheLowestDesignedAreRefused)
{
    // The lowest cutoff grows with the rate, as rate / 5000: 0.8 Hz at 4000 Hz, 1.6 Hz at 8000 Hz
    // and 0.2 Hz at 1000 Hz. The limit itself is allowed, so the rows with 0.8, 1.6 and 0.2 Hz
    // run. In the band-pass row with 1.2 Hz the low-pass is fine and the message names the
    // high-pass alone.
    const struct {
        double rate;
        bool hp;
        double hc;
        bool lp;
        double lc;
        const char* text; // empty: the filter runs
    } cases[] = {
        {4000.0, true, 0.5, false, 150.0,
         "High-pass cutoff frequency must be at least 0.8 Hz at this sample rate (4000 Hz): a lower cutoff cannot "
         "be designed accurately."},
        {4000.0, true, 0.8, false, 150.0, ""},
        {8000.0, false, 10.0, true, 1.0,
         "Low-pass cutoff frequency must be at least 1.6 Hz at this sample rate (8000 Hz): a lower cutoff cannot "
         "be designed accurately."},
        {8000.0, true, 1.2, true, 100.0,
         "High-pass cutoff frequency must be at least 1.6 Hz at this sample rate (8000 Hz): a lower cutoff cannot "
         "be designed accurately."},
        {8000.0, true, 1.6, true, 100.0, ""},
        {1000.0, true, 0.2, false, 150.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, high-pass " + std::to_string(c.hc) + ", low-pass " +
                     std::to_string(c.lc));
        TomoDocument d;
        const int shot = addTwoToneShot(d, 2, 1024, c.rate, 30.0, 1.0, 200.0, 1.0);
        prompter.clear();
        doFilteringDialog dlg(&d, shot);
        // Both cutoffs are set even where one filter is off; only those of the ticked filters are
        // checked on Apply.
        dlg.setFilterParameters(c.hp, c.hc, 4, c.lp, c.lc, 4, true, false, 50.0, 30.0);
        // The boxes take the values (their lowest are 0.1 and 1 Hz).
        ASSERT_DOUBLE_EQ(dlg.highPassFrequency(), c.hc);
        ASSERT_DOUBLE_EQ(dlg.lowPassFrequency(), c.lc);
        dlg.form()->button_apply_filter->click();
        if (*c.text == 0) {
            EXPECT_TRUE(prompter.calls().empty());
            EXPECT_TRUE(dlg.filterApplied);
            continue;
        }
        ASSERT_EQ(prompter.calls().size(), 1u);
        EXPECT_EQ(prompter.calls()[0].kind, PromptService::Kind::Warning);
        EXPECT_EQ(prompter.calls()[0].title, QStringLiteral("Invalid Parameter"));
        EXPECT_EQ(prompter.calls()[0].text, QString::fromUtf8(c.text));
        EXPECT_FALSE(dlg.filterApplied);
        for (const auto& t : dlg.appliedFilteredSamples())
            EXPECT_TRUE(t.empty());
    }
}

// Asks problemMessage for the text of each problem without running a filter. The problem is passed
// in, so the settings need not cause it; they supply the numbers that the text quotes.
TEST_F(FilteringDialog, EveryProblemHasItsMessage)
{
    // The controls keep cutoffs below the Nyquist frequency and orders above
    // 0; the messages of those checks are read straight from the dialog.
    const int shot = addTwoToneShot(doc, 2, 256, 1000.0, 30.0, 1.0, 220.0, 1.0);
    doFilteringDialog dlg(&doc, shot);
    FilterChainSettings s;
    // A fraction here and a whole number below show the number format: 40.5 keeps its decimal,
    // while 30.0 is written as 30.
    s.highPassCutoff = 40.5;
    s.lowPassCutoff = 30.0;
    struct Case {
        FilterChainProblem p;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {FilterChainProblem::LowPassAboveNyquist, "Invalid Parameter",
         "Low-pass cutoff frequency must be less than Nyquist frequency (500 Hz)."},
        {FilterChainProblem::HighPassAboveNyquist, "Invalid Parameter",
         "High-pass cutoff frequency must be less than Nyquist frequency (500 Hz)."},
        {FilterChainProblem::BandInverted, "Invalid Parameters",
         "For bandpass filtering, high-pass frequency (40.5 Hz) must be less than low-pass frequency (30 Hz)."},
        {FilterChainProblem::NotchAboveNyquist, "Invalid Parameter",
         "Notch frequency must be less than Nyquist frequency (500 Hz)."},
        {FilterChainProblem::BadOrder, "Caution", "Filter order must be greater than 0."},
        {FilterChainProblem::LowPassBelowLowest, "Invalid Parameter",
         "Low-pass cutoff frequency must be at least 0.2 Hz at this sample rate (1000 Hz): a lower cutoff cannot be "
         "designed accurately."},
        {FilterChainProblem::HighPassBelowLowest, "Invalid Parameter",
         "High-pass cutoff frequency must be at least 0.2 Hz at this sample rate (1000 Hz): a lower cutoff cannot "
         "be designed accurately."},
    };
    for (const Case& c : cases) {
        const auto [title, text] = dlg.problemMessage(c.p, s);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
    // No problem gives an empty title.
    EXPECT_TRUE(dlg.problemMessage(FilterChainProblem::None, s).first.isEmpty());
}

// An error in one trace fails the whole run: traces 0 and 1 are long enough to be filtered, but
// their results are dropped as well. The message gives the zero-based index of the trace and the
// filter's return code. The second block then shows that a notch alone runs on a shot that the
// low-pass refused.
TEST_F(FilteringDialog, FilterErrorsStopTheRunAtTheFailingTrace)
{
    // Trace 0 at 100 Hz (Nyquist 50): cutoffs up to 47.5 are allowed by the
    // controls; a trace of 5 samples makes the low-pass fail on trace 2.
    const int shot = addTwoToneShot(doc, 4, 512, 100.0, 5.0, 1.0, 30.0, 1.0);
    // Shortened before the dialog is built, so that the dialog is given the short trace from the
    // start.
    doc.traceSets[0].traces[2].samples.modify([](std::vector<double>& v) { v.resize(5); });
    {
        doFilteringDialog dlg(&doc, shot);
        dlg.setFilterParameters(false, 10.0, 4, true, 40.0, 8, true, false, 20.0, 30.0);
        dlg.form()->button_apply_filter->click();
        ASSERT_EQ(prompter.calls().size(), 1u);
        EXPECT_EQ(prompter.calls()[0].title, QStringLiteral("Filter Error"));
        EXPECT_EQ(prompter.calls()[0].text, QStringLiteral("Filter error on trace 2. Error code: -5"));
        EXPECT_FALSE(dlg.filterApplied);
        // No trace keeps a result of the failed run.
        for (const auto& kept : dlg.appliedFilteredSamples())
            EXPECT_TRUE(kept.empty());
    }
    // Drops the error of the first block, so that the empty list expected below speaks for the
    // notch run alone.
    prompter.clear();
    {
        doFilteringDialog dlg(&doc, shot);
        dlg.setFilterParameters(false, 10.0, 4, false, 40.0, 4, true, true, 20.0, 30.0);
        doc.traceSets[0].traces[2].samples.clear(); // the notch passes an empty trace
        dlg.form()->button_apply_filter->click();
        EXPECT_TRUE(dlg.filterApplied);
        EXPECT_TRUE(prompter.calls().empty());
    }
}

// Applies a run that works, then one that fails, and checks that the failure replaces nothing: the
// stored samples, the applied flag and the trace view must all still belong to the first run when
// the dialog is accepted.
TEST_F(FilteringDialog, FailedApplyKeepsTheLastAppliedResult)
{
    // Trace 2 holds 20 samples: an order 4 low-pass runs on it, an order 8
    // one (25 samples at least) fails there.
    const int shot = addTwoToneShot(doc, 4, 512, 100.0, 5.0, 1.0, 30.0, 1.0);
    doc.traceSets[0].traces[2].samples.modify([](std::vector<double>& v) { v.resize(20); });
    doFilteringDialog dlg(&doc, shot);
    dlg.setFilterParameters(false, 10.0, 4, true, 40.0, 4, true, false, 20.0, 30.0);
    dlg.form()->button_apply_filter->click();
    ASSERT_TRUE(dlg.filterApplied);
    // A copy taken before the second run, to compare with what the dialog holds afterwards.
    const auto first = dlg.appliedFilteredSamples();
    // Filtering keeps the length of a trace, even of the short one.
    ASSERT_EQ(first[2].size(), 20u);

    // The cutoff changes along with the order, so the long traces would get different samples if
    // any of the failed run were kept.
    dlg.setFilterParameters(false, 10.0, 4, true, 20.0, 8, true, false, 20.0, 30.0);
    dlg.form()->button_apply_filter->click();
    // One message in total: the first run gave none.
    ASSERT_EQ(prompter.calls().size(), 1u);
    EXPECT_EQ(prompter.calls()[0].text, QStringLiteral("Filter error on trace 2. Error code: -5"));
    // OK takes the first run's result on every trace, which the view still shows.
    dlg.accept();
    EXPECT_TRUE(dlg.filterApplied);
    EXPECT_EQ(dlg.appliedFilteredSamples(), first);
    // The trace view has a document of its own, separate from the test's; filtered samples are
    // shown through that one.
    const TraceSet& shown = dlg.form()->tracesWidget->tomoDoc()->traceSets[0];
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(shown.traces[i].filtered.toVector(), first[i]) << "trace " << i;
}

// A band of 15 to 60 Hz lets the 30 Hz tone through and removes the one at 220 Hz. The check reads
// the chart's points, so it covers the filter, the spectrum and the line handed to the chart
// together.
TEST_F(FilteringDialog, BandPassKeepsTheInBandToneOnTheChart)
{
    const int shot = addTwoToneShot(doc, 8, 2048, 1000.0, 30.0, 1.0, 220.0, 1.0);
    const std::vector<double> before = doc.traceSets[0].traces[3].samples.toVector();
    doFilteringDialog dlg(&doc, shot);
    dlg.setFilterParameters(true, 15.0, 4, true, 60.0, 4, true, false, 50.0, 30.0);
    dlg.form()->button_apply_filter->click();
    ASSERT_TRUE(dlg.filterApplied);
    EXPECT_TRUE(prompter.calls().empty());

    const Chart2DViewer& chart = *dlg.form()->spectrumWidget;
    ASSERT_EQ(chart.lines.count("Filtered"), 1u);
    const auto& original = chart.lines.at("Original").points;
    const auto& filtered = chart.lines.at("Filtered").points;
    // Makes sure that the high tone is there to begin with; otherwise the check of its removal
    // below would pass on an empty spectrum.
    EXPECT_GT(peakNear(original, 220.0), 0.5);
    // Peaks are compared as ratios to the original line. With bins 1000 / 2048 = 0.49 Hz apart, 30
    // Hz falls between two of them, so the height of a peak is not exactly the tone's amplitude.
    EXPECT_GT(peakNear(filtered, 30.0), 0.6 * peakNear(original, 30.0));
    EXPECT_LT(peakNear(filtered, 220.0), 0.01 * peakNear(original, 220.0));
    EXPECT_EQ(chart.shown(), (std::vector<std::string>{"Filtered", "Original"}));
    EXPECT_EQ(chart.lines.at("Filtered").colour, QColor(255, 0, 0));

    // The preview shows the filtered traces; the document is untouched.
    EXPECT_TRUE(dlg.form()->displayFiltered->isChecked());
    // A successful run also switches the trace view to the filtered samples and makes filtering on
    // top of them available.
    EXPECT_TRUE(dlg.form()->tracesWidget->showFiltered);
    EXPECT_TRUE(dlg.form()->applyToFiltered->isEnabled());
    EXPECT_EQ(doc.traceSets[0].traces[3].samples, before);
    EXPECT_TRUE(doc.traceSets[0].traces[3].filtered.empty());
    EXPECT_FALSE(doc.traceSets[0].hasFiltered);
}

// Follows one dialog from preview to Apply to a second Apply on the first result. A preview fills
// the chart and the trace view but neither sets filterApplied nor stores samples; only Apply does
// that.
TEST_F(FilteringDialog, PreviewFollowsTheParametersAndCascadesOnTheAppliedResult)
{
    const int shot = addTwoToneShot(doc, 3, 2048, 1000.0, 30.0, 1.0, 220.0, 1.0);
    doFilteringDialog dlg(&doc, shot);
    Ui::doFilteringDialog& f = *dlg.form();
    f.lowPassCBox->click();
    f.doubleFxLowpass->setValue(80.0);
    // Brings the preview up to date now; the checks that follow would otherwise depend on timing.
    dlg.flushPreview();
    // Previewed, not applied.
    EXPECT_FALSE(dlg.filterApplied);
    ASSERT_EQ(f.spectrumWidget->lines.count("Filtered"), 1u);
    EXPECT_LT(peakNear(f.spectrumWidget->lines.at("Filtered").points, 220.0), 0.02);
    EXPECT_TRUE(dlg.appliedFilteredSamples()[0].empty());
    // The null case is kept apart so that the assertion below reports a missing document instead
    // of the test crashing on it.
    const TraceSet* shown = f.tracesWidget->tomoDoc() ? &f.tracesWidget->tomoDoc()->traceSets[0] : nullptr;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->traces[0].filtered.size(), 2048u);

    // An invalid band previews nothing and says nothing.
    f.hiPassCBox->click();
    // With the low-pass still at 80 Hz, a high-pass of 100 Hz inverts the band. Apply would answer
    // with a warning; a preview stays silent, since such states are normal while values are being
    // edited.
    f.doubleFxHighPass->setValue(100.0);
    dlg.flushPreview();
    EXPECT_TRUE(prompter.calls().empty());

    // Apply, then cascade a second run on the first result.
    f.hiPassCBox->click();
    f.button_apply_filter->click();
    ASSERT_TRUE(dlg.filterApplied);
    // Copied because the next Apply replaces the stored samples.
    const std::vector<double> first = dlg.appliedFilteredSamples()[1];
    f.applyToFiltered->setChecked(true);
    f.button_apply_filter->click();
    const std::vector<double> second = dlg.appliedFilteredSamples()[1];
    std::vector<double> expected;
    FilterChainSettings s = dlg.settings();
    // Repeats the second run by hand: the same chain and settings, with the first result as input.
    // The results must be equal to the last bit, which a second run on the original samples would
    // not give.
    ASSERT_EQ(applyFilterChain(first, 1000.0, s, expected), 0);
    EXPECT_EQ(second, expected);
    EXPECT_EQ(f.spectrumWidget->lines.count("Filtered"), 1u);
}

// Covers what the dialog starts from: earlier filtered samples in the document, parameters beyond
// the range of the controls, and a shot index or document that leads to no traces.
TEST_F(FilteringDialog, RestoredParametersAndShotsWithoutTraces)
{
    const int shot = addTwoToneShot(doc, 2, 256, 1000.0, 30.0, 1.0, 220.0, 1.0);
    doc.traceSets[0].hasFiltered = true;
    doc.traceSets[0].traces[0].filtered.assign(256, 0.5);
    doFilteringDialog dlg(&doc, shot);
    EXPECT_TRUE(dlg.hadFilteredSamples);
    // One saved entry per trace, so trace 1, which had no filtered samples, keeps its place with
    // an empty one.
    ASSERT_EQ(dlg.savedFilteredSamples.size(), 2u);
    EXPECT_EQ(dlg.savedFilteredSamples[0].size(), 256u);
    EXPECT_TRUE(dlg.savedFilteredSamples[1].empty());
    // The false after the low-pass order chooses the filtered samples as input; this shot already
    // has some, so no Apply is needed first.
    dlg.setFilterParameters(true, 12.0, 3, false, 100.0, 4, false, false, 50.0, 30.0);
    EXPECT_TRUE(dlg.form()->button_apply_filter->isEnabled());
    EXPECT_TRUE(dlg.form()->applyToFiltered->isChecked());
    EXPECT_FALSE(dlg.isApplyToOriginal());
    EXPECT_EQ(dlg.highPassOrder(), 3);
    // Each value is clamped by its control: cutoff 0 to 0.1 Hz, order 99 to 8, cutoff 1e9 to 0.95
    // x 500 = 475 Hz, order -3 to 1 and Q 0 to 1. With all three filters off, Apply is disabled
    // again.
    dlg.setFilterParameters(false, 0.0, 99, false, 1e9, -3, true, false, 50.0, 0.0);
    EXPECT_DOUBLE_EQ(dlg.highPassFrequency(), 0.1);
    EXPECT_EQ(dlg.highPassOrder(), 8);
    EXPECT_DOUBLE_EQ(dlg.lowPassFrequency(), 475.0);
    EXPECT_EQ(dlg.lowPassOrder(), 1);
    EXPECT_DOUBLE_EQ(dlg.notchQ(), 1.0);
    EXPECT_FALSE(dlg.form()->button_apply_filter->isEnabled());

    // Shots that name no trace set: an empty dialog that still runs.
    for (int bad : {-1, 5}) {
        // The document has only shot 0, so both indices miss. The Nyquist frequency is then 500
        // Hz, and a run over no traces counts as applied with an empty result.
        doFilteringDialog empty(&doc, bad);
        EXPECT_EQ(empty.traceSetIndex(), -1);
        EXPECT_DOUBLE_EQ(empty.nyquist(), 500.0);
        EXPECT_TRUE(empty.form()->spectrumWidget->lines.at("Original").points.empty());
        empty.setFilterParameters(true, 10.0, 4, false, 100.0, 4, true, false, 50.0, 30.0);
        empty.form()->button_apply_filter->click();
        EXPECT_TRUE(empty.filterApplied);
        EXPECT_TRUE(empty.appliedFilteredSamples().empty());
    }
    doFilteringDialog noDoc(nullptr, 0);
    EXPECT_EQ(noDoc.traceSetIndex(), -1);
}

// Under a decimal-comma locale (the interface in Italian) a frequency typed
// with a point, as the boxes' tooltips and the spectrum chart write numbers,
// keeps its decimals; the comma form reads too.
TEST_F(FilteringDialog, FrequencyTypedWithAPointUnderADecimalComma)
{
    // Set before the dialogs are built, so that their boxes are created under the Italian locale.
    ScopedDefaultLocale italian{QLocale(QStringLiteral("it"))};
    struct Case {
        const char* highPass;
        const char* notchQ;
        double highPassHz, q;
    } cases[] = {{"12.5", "2.5", 12.5, 2.5}, {"12,5", "2,5", 12.5, 2.5}, {"0.5", "199.5", 0.5, 199.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.highPass);
        doFilteringDialog dlg(nullptr, 0);
        for (const auto& [box, text] :
             {std::pair{dlg.form()->doubleFxHighPass, c.highPass}, std::pair{dlg.form()->doubleFxNotchQ, c.notchQ}}) {
            // The text goes in as typed input, because setValue would bypass the parsing under
            // test.
            testsupport::typeInto(box, text);
        }
        EXPECT_DOUBLE_EQ(dlg.highPassFrequency(), c.highPassHz);
        EXPECT_DOUBLE_EQ(dlg.notchQ(), c.q);
    }
}

// Changes the parameters and applies while a preview with the old ones may still be running. The
// two cutoffs lie on either side of the 220 Hz tone, so the chart tells which run it shows: the
// preview at 300 Hz keeps that tone and the applied run at 60 Hz removes it.
TEST_F(FilteringDialog, PreviewInFlightNeverCoversAnAppliedResult)
{
    const int shot = addTwoToneShot(doc, 16, 8000, 1000.0, 30.0, 1.0, 220.0, 1.0);
    doFilteringDialog dlg(&doc, shot);
    Ui::doFilteringDialog& f = *dlg.form();
    f.lowPassCBox->click();
    f.doubleFxLowpass->setValue(300.0); // keeps 220 Hz
    QTest::qWait(200);                  // the preview starts off the GUI thread
    f.doubleFxLowpass->setValue(60.0);  // removes 220 Hz
    // Clicked straight after the change, with no event processing in between, so Apply meets
    // whatever the earlier preview left under way.
    f.button_apply_filter->click();
    // Runs the event loop, which gives a late preview the chance to deliver its result; without
    // the wait the test could pass before the overlap happens.
    QTest::qWait(300);
    dlg.flushPreview();
    ASSERT_TRUE(dlg.filterApplied);
    const auto& filtered = f.spectrumWidget->lines.at("Filtered").points;
    EXPECT_LT(peakNear(filtered, 220.0), 0.02) << "the chart shows the applied run, not the earlier preview";
    const TraceSet& shown = f.tracesWidget->tomoDoc()->traceSets[0];
    // The trace view must agree with the applied samples too, not only the chart.
    EXPECT_EQ(shown.traces[5].filtered, dlg.appliedFilteredSamples()[5]);
}
