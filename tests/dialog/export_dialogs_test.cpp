// The small dialogs of the image and grid exports.
#include "confirm_file_replace.h"
#include "exportgriddialog.h"
#include "scripted_prompt_service.h"
#include "selectexport.h"
#include "set_screenshot_scale_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(SelectExport, EachSetterEnablesOnlyItsOwnBox)
{
    using Setter = void (selectExport::*)(bool);
    // Each row ties a setter to the box and the flag it should drive, through pointers to members,
    // so one loop covers all twelve. A setter wired to a neighbour's box shows up as a mismatch of
    // i and j.
    struct Case {
        Setter set;
        QCheckBox* selectExport::*box;
        bool selectExport::*member;
    } cases[] = {
        {&selectExport::setExportTraces, &selectExport::checkTraces, &selectExport::exportTraces},
        {&selectExport::setExportTT, &selectExport::checkTT, &selectExport::exportTT},
        {&selectExport::setExportProf, &selectExport::checkProf, &selectExport::exportProf},
        {&selectExport::setExportProfVelocityRays, &selectExport::checkProfRays, &selectExport::exportProfRays},
        {&selectExport::setExportProfIsolines, &selectExport::checkProfIsolines, &selectExport::exportProfIsolines},
        {&selectExport::setExportProfIsolinesFilled, &selectExport::checkProfIsolinesFilled,
         &selectExport::exportProfIsolinesFilled},
        {&selectExport::setExportProfIsolinesOnGradient, &selectExport::checkProfGradientIsolines,
         &selectExport::exportProfIsolinesOnGradient},
        {&selectExport::setExportProfIsolinesOnLaplacian, &selectExport::checkProfLaplacianIsolines,
         &selectExport::exportProfIsolinesOnLaplacian},
        {&selectExport::setExportProfGradient, &selectExport::checkProfGradient, &selectExport::exportProfGradient},
        {&selectExport::setExportProfGradientRays, &selectExport::checkProfGradientRays,
         &selectExport::exportProfGradientRays},
        {&selectExport::setExportProfLaplacian, &selectExport::checkProfLaplacian, &selectExport::exportProfLaplacian},
        {&selectExport::setExportProfLaplacianRays, &selectExport::checkProfLaplacianRays,
         &selectExport::exportProfLaplacianRays},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A new dialog for each row, since boxes enabled by earlier setters would otherwise still
        // be enabled.
        selectExport d(Qt::white);
        (d.*cases[i].set)(false);
        EXPECT_FALSE(d.*cases[i].member);
        EXPECT_FALSE((d.*cases[i].box)->isEnabled());
        (d.*cases[i].set)(true);
        EXPECT_TRUE(d.*cases[i].member) << i;
        // After setter i, box i must be enabled and checked, and the other eleven must be neither.
        for (std::size_t j = 0; j < std::size(cases); ++j) {
            QCheckBox* b = d.*cases[j].box;
            EXPECT_EQ(b->isEnabled(), i == j) << i << " " << j;
            EXPECT_EQ(b->isChecked(), i == j) << i << " " << j;
        }
        // Accepting keeps the choice; a box that was never offered stays out.
        d.accept();
        EXPECT_TRUE(d.*cases[i].member) << i;
        for (std::size_t j = 0; j < std::size(cases); ++j)
            if (j != i)
                EXPECT_FALSE(d.*cases[j].member);
    }
}

TEST(SelectExport, ClicksAndOptionsReachTheMembers)
{
    selectExport d(QColor(10, 20, 30));
    EXPECT_EQ(d.windowTitle(), "Export Images");
    EXPECT_EQ(d.getBasename(), "Figure");
    // A disabled box ignores click(), so the setter has to enable it first. It also checks the
    // box, which is why the first click clears the flag and the second sets it again.
    d.setExportProf(true);
    d.checkProf->click();
    EXPECT_FALSE(d.exportProf);
    d.checkProf->click();
    EXPECT_TRUE(d.exportProf);
    d.setFontScaleFactor(1.5);
    d.setExportHorizontalColorBar(false);
    d.more->setChecked(true);
    d.equidistantCB->setChecked(true);
    d.basename->setText("line1");
    // The choices made on the widgets are compared after accept(): more stands for 2 labels and,
    // in the next dialog, less for 0.
    d.accept();
    EXPECT_EQ(d.numberOfLabels, 2);
    EXPECT_DOUBLE_EQ(d.fontScaleFactor, 1.5);
    EXPECT_FALSE(d.horizontalColorBar);
    EXPECT_TRUE(d.equidistantLabels);
    EXPECT_EQ(d.getBasename(), "line1");

    selectExport e(Qt::white);
    e.less->setChecked(true);
    e.accept();
    EXPECT_EQ(e.numberOfLabels, 0);

    selectExport doc(Qt::white);
    doc.setDocumentMode();
    EXPECT_EQ(doc.windowTitle(), "Set images to be included in the document");
    // isHidden() tells that the field itself was hidden. isVisible() would be false anyway, since
    // the dialog is never shown.
    EXPECT_TRUE(doc.basename->isHidden());
    doc.setExportTraces(true);
    // Called after the traces were offered, this has to win and to hold through accept().
    doc.disableTracesExport();
    doc.accept();
    EXPECT_FALSE(doc.exportTraces);
}

TEST(SelectExport, BackgroundColourFollowsTheColourDialog)
{
    ScriptedPromptService script;
    ScopedPromptService scope(&script);
    selectExport d(QColor(1, 2, 3));
    // Each answer is queued before the click, because the click opens the colour dialog and needs
    // its answer at once. Cancelling keeps the old colour.
    script.answerCancel();
    d.botton_background->click();
    EXPECT_EQ(d.backgroundColor, QColor(1, 2, 3));
    script.answerColor(QColor(200, 100, 50));
    d.botton_background->click();
    EXPECT_EQ(d.backgroundColor, QColor(200, 100, 50));
}

TEST(ExportGridDialogTest, FirstAvailableQuantityIsChecked)
{
    struct Case {
        bool v, a, q;
        // Index of the checked choice: 0 velocity, 1 attenuation, 2 Q factor. With none available
        // it is still 0, so the index alone does not tell that case from an available velocity;
        // the disabled OK button does.
        int selected;
        bool okEnabled;
    } cases[] = {
        {true, true, true, 0, true},   {false, true, true, 1, true}, {false, false, true, 2, true},
        {false, false, false, 0, false}, {true, false, false, 0, true},
    };
    for (const Case& c : cases) {
        ExportGridDialog d;
        EXPECT_EQ(d.windowTitle(), "Export Grid - Select Data Type");
        d.setAvailableDataTypes(c.v, c.a, c.q);
        EXPECT_EQ(d.selectedDataType(), c.selected);
        EXPECT_EQ(d.radioVelocity->isEnabled(), c.v);
        EXPECT_EQ(d.radioAttenuation->isEnabled(), c.a);
        EXPECT_EQ(d.radioQFactor->isEnabled(), c.q);
        EXPECT_EQ(d.buttonBox->button(QDialogButtonBox::Ok)->isEnabled(), c.okEnabled);
    }
}

TEST(ScreenshotScaleDialog, ScaleIsLimitedWithOneDecimal)
{
    set_screenshot_scale_dialog d;
    EXPECT_DOUBLE_EQ(d.getScale(), 1.0);
    EXPECT_EQ(d.screenshot_scale_SpinBox->decimals(), 1);
    // Rounded to one decimal this would be 0.0; the lower limit lifts it to 0.1.
    d.screenshot_scale_SpinBox->setValue(0.01);
    EXPECT_DOUBLE_EQ(d.getScale(), 0.1);
    d.screenshot_scale_SpinBox->setValue(25);
    EXPECT_DOUBLE_EQ(d.getScale(), 10.0);
    // Within the limits rounding alone applies: 2.34 becomes 2.3.
    d.screenshot_scale_SpinBox->setValue(2.34);
    EXPECT_DOUBLE_EQ(d.getScale(), 2.3);
}

TEST(ConfirmFileReplace, ShowsThePathOnItsOwnLineWithFourAnswers)
{
    // The box is built but not run, so nothing waits for an answer.
    Confirm_File_Replace box("/tmp/out/line1_profile.png");
    EXPECT_EQ(box.windowTitle(), "Confirm file replace");
    EXPECT_TRUE(box.text().endsWith("?\n\n/tmp/out/line1_profile.png\n"));
    // The whole set is compared, so an added button fails as well as a lost one.
    EXPECT_EQ(box.standardButtons(),
              QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.icon(), QMessageBox::Warning);
}
