// The three survey parameter dialogs: how values are shown, what can be
// typed, and how typed numbers are read.
#include "survey_parameter_dialogs.h"

#include "scripted_prompt_service.h"
#include "typed_number.h"
#include "ui_selectamplitudewindowdialog.h"
#include "ui_set_uncertainty_dialog.h"
#include "ui_setfreqdialog.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// A single comma or point is the decimal sign and outer spaces are ignored. A comma together with
// a point, as in "1,000.5", is ambiguous and gives no value, as do a trailing unit and "inf".
TEST(SurveyParameterDialogs, TypedNumbersAreReadAsMeantOrNotAtAll)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    for (const Case& c : {Case{"2.5", true, 2.5}, Case{"2,5", true, 2.5}, Case{" 7 ", true, 7.0},
                          Case{"-1,25", true, -1.25}, Case{"", false, 0}, Case{"1,000.5", false, 0},
                          Case{"1,2,3", false, 0}, Case{"abc", false, 0}, Case{"inf", false, 0},
                          Case{"2.5ms", false, 0}}) {
        const std::optional<double> v = parseTypedNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        // Guards the dereference: when a text is wrongly accepted or refused, the check above has
        // already reported it.
        if (v && c.ok) {
            EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
        }
    }
}

TEST(SurveyParameterDialogs, FrequencyShownShortAndTypedAsDigitsAndAPoint)
{
    SetFreqDialog d;
    struct Case {
        double hz;
        const char* shown;
    };
    // Zero and negative frequencies fall back to 50. Others are shown with six significant digits,
    // so 123.456789 becomes 123.457.
    for (const Case& c : {Case{-2, "50"}, Case{0, "50"}, Case{35.5, "35.5"}, Case{123.456789, "123.457"}}) {
        d.setFrequency(c.hz);
        EXPECT_EQ(d.form()->freq_lineEdit->text(), QString::fromUtf8(c.shown));
    }
    QLineEdit& edit = *d.form()->freq_lineEdit;
    edit.clear();
    // Sent as key presses because setText would bypass a validator. The minus, the comma and the
    // letter are each rejected, which leaves "35".
    QTest::keyClicks(&edit, QStringLiteral("-3,5a"));
    EXPECT_EQ(edit.text(), QStringLiteral("35"));
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("50."));
    EXPECT_EQ(edit.text(), QStringLiteral("50.")) << "an intermediate state can be typed";
    EXPECT_DOUBLE_EQ(d.getFrequency(), 50.0);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Set frequence of refracted signal"));
    EXPECT_EQ(edit.width(), 128);
}

TEST(SurveyParameterDialogs, ToleranceAndAmplitudeWindow)
{
    ScriptedPromptService prompter;
    ScopedPromptService scope(&prompter);
    set_uncertainty_dialog u;
    u.setUncertainty(2);
    EXPECT_EQ(u.form()->tolleranceEdit->text(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(u.uncertainty, 2.0);
    // Unlike the frequency edit, a comma here is read as the decimal sign when OK is clicked,
    // giving 1.5.
    u.form()->tolleranceEdit->setText(QStringLiteral("1,5"));
    u.show();
    u.form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(u.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(u.uncertainty, 1.5);

    selectAmplitudeWindowDialog a;
    EXPECT_DOUBLE_EQ(a.getWindowSize(), 25.0);
    QDoubleSpinBox& box = *a.form()->ms_const;
    EXPECT_EQ(box.decimals(), 1);
    EXPECT_DOUBLE_EQ(box.singleStep(), 0.5);
    a.setWindowSize(15);
    // The expected text is built with the box's own locale, so the check holds with either decimal
    // sign.
    EXPECT_EQ(box.text(), box.locale().toString(15.0, 'f', 1));
    a.setWindowSize(5000);
    // Sizes above the limit are clamped: 5000 becomes 2000.
    EXPECT_DOUBLE_EQ(a.getWindowSize(), 2000.0);
    // A window needs at least one sample: none of 0 ms or less.
    for (double ms : {-3.0, 0.0, 0.2}) {
        a.setWindowSize(ms);
        // Small sizes are raised to 0.5 and not rounded: 0.2 would otherwise become 0.2 or 0.
        EXPECT_DOUBLE_EQ(a.getWindowSize(), 0.5) << ms;
    }
}
