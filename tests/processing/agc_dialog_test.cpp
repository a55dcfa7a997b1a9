// The gain dialog: the samples label, setting and reading the record, the
// reset, and the preview of the shot in view.
#include "synthetic_record.h"

#include "agc_dialog.h"
#include "drawTraces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace processingtest;

// Drives the gain dialog through its setters, boxes and buttons and reads the outcome back from
// the parameter record, the samples label and the preview set. Each test builds its own dialogs,
// so no state passes between tests. The preview exists only once a shot has been given to the
// dialog, and after a change of settings it is flushed before its traces are read.
TEST(AGCDialog, SamplesLabelFollowsTheWindowLength)
{
    struct Case {
        double rate, ms;
        const char* label;
    };
    // The label is rate x length / 1000 with the fraction cut off, not rounded: 333 Hz and 20 ms
    // give 6.66, shown as 6. Typing the length and loading it from a record must agree.
    for (const Case& c : {Case{1000.0, 100.0, "(100 samples)"}, Case{4000.0, 25.0, "(100 samples)"},
                          Case{250.0, 10.0, "(2 samples)"}, Case{1000.0, 5000.0, "(5000 samples)"},
                          Case{333.0, 20.0, "(6 samples)"}}) {
        AGCDialog dlg(c.rate);
        dlg.windowLengthBox()->setValue(c.ms);
        EXPECT_EQ(dlg.samplesLabel()->text(), QString::fromUtf8(c.label)) << c.rate << " " << c.ms;
        AGCParameters p;
        p.windowLength_ms = c.ms;
        AGCDialog viaSet(c.rate);
        viaSet.setParameters(p);
        EXPECT_EQ(viaSet.samplesLabel()->text(), QString::fromUtf8(c.label));
    }
}

TEST(AGCDialog, RecordRoundTripsWithClampingAndUnknownMethods)
{
    AGCDialog dlg(1000.0);
    AGCParameters p;
    p.windowLength_ms = 250;
    p.type = 2;
    p.targetLevel = 2.5;
    p.minGain = 0.05;
    p.maxGain = 80;
    p.applyToAll = false;
    p.preserveRelative = true;
    dlg.setParameters(p);
    AGCParameters r = dlg.getParameters();
    EXPECT_EQ(r.windowLength_ms, 250);
    EXPECT_EQ(r.type, 2);
    EXPECT_DOUBLE_EQ(r.targetLevel, 2.5);
    EXPECT_DOUBLE_EQ(r.minGain, 0.05);
    EXPECT_DOUBLE_EQ(r.maxGain, 80);
    EXPECT_FALSE(r.applyToAll);
    EXPECT_TRUE(r.preserveRelative);

    p.type = 7; // leaves the combo box where it was
    // Values out of range are clamped: 3 ms reads back as 10, which the label then counts, and a
    // gain of 5000 as 1000.
    p.windowLength_ms = 3;
    p.maxGain = 5000;
    dlg.setParameters(p);
    r = dlg.getParameters();
    EXPECT_EQ(r.type, 2);
    EXPECT_EQ(r.windowLength_ms, 10);
    EXPECT_EQ(r.maxGain, 1000);
    EXPECT_EQ(dlg.samplesLabel()->text(), QStringLiteral("(10 samples)"));

    // Reset: numbers back to their defaults, check boxes as the user left them.
    dlg.buttonBox()->buttons().last()->click();
    // The button is looked up by role, since the order of a button box depends on the platform
    // style.
    QPushButton* reset = nullptr;
    for (QAbstractButton* b : dlg.buttonBox()->buttons())
        if (dlg.buttonBox()->buttonRole(b) == QDialogButtonBox::ResetRole)
            reset = qobject_cast<QPushButton*>(b);
    ASSERT_NE(reset, nullptr);
    reset->click();
    r = dlg.getParameters();
    EXPECT_EQ(r.windowLength_ms, 100);
    EXPECT_EQ(r.type, 0);
    EXPECT_DOUBLE_EQ(r.minGain, 0.02);
    EXPECT_DOUBLE_EQ(r.maxGain, 50);
    EXPECT_DOUBLE_EQ(r.targetLevel, 1.0);
    EXPECT_FALSE(r.applyToAll);
    EXPECT_TRUE(r.preserveRelative);
    EXPECT_EQ(dlg.samplesLabel()->text(), QStringLiteral("(100 samples)"));
}

TEST(AGCDialog, PreviewGainsTheShotInViewAsSettingsChange)
{
    TomoDocument doc;
    const int shot = addTwoToneShot(doc, 4, 1000, 1000.0, 30.0, 1.0, 5.0, 0.2);
    AGCDialog dlg(1000.0);
    EXPECT_EQ(dlg.preview(), nullptr);
    dlg.setPreviewShot(&doc, shot);
    ASSERT_NE(dlg.preview(), nullptr);
    ASSERT_NE(dlg.previewSet(), nullptr);
    // A copy of its own, so that it still holds the first result after later previews.
    const std::vector<double> first = dlg.previewSet()->traces[3].filtered.toVector();
    ASSERT_EQ(first.size(), 1000u);
    dlg.windowLengthBox()->setValue(20);
    dlg.flushPreview();
    EXPECT_NE(dlg.previewSet()->traces[3].filtered, first);
    dlg.preserveRelativeBox()->setChecked(true);
    dlg.flushPreview();
    // With relative amplitudes preserved, the largest absolute value over the whole shot must
    // match the input's. The maxima run across all traces, so a single trace may still change its
    // level.
    double g = 0.0, m = 0.0;
    for (const Trace& t : dlg.previewSet()->traces)
        for (std::size_t i = 0; i < t.samples.size(); ++i) {
            g = std::max(g, std::fabs(t.samples[i]));
            m = std::max(m, std::fabs(t.filtered[i]));
        }
    EXPECT_NEAR(m, g, 1e-9);
    // The document is not touched.
    for (const Trace& t : doc.traceSets[0].traces)
        EXPECT_TRUE(t.filtered.empty());
    EXPECT_FALSE(doc.traceSets[0].hasFiltered);
}
