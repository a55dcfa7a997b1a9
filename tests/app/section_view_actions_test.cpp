// The View menu's display-mode, overlay, contour and palette actions driving
// the section view of the main window.
#include "app_fixture.h"

#include "contourlines_dialog.h"
#include "grid.h"
#include "refraction_data.h"
#include "marlixgui/widgets/colorpalettewidget.h"
#include "palettedialog.h"
#include "units.h"
#include "vtkviewer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>

#include <vtkContourFilter.h>

#include <cmath>

namespace {

// Fixture with a running main window that already shows a small synthetic velocity section in mode
// 5. The tests fire the window's real actions, then read back the view's mode number, the check
// marks and the palette range. An action that opens a dialog blocks until it is answered, so
// `answerDialog` has to be set before the trigger.
class SectionActions : public AppTest {
protected:
    // The grid, the flags and the density values go in before `showTomographicSection`, so that
    // the section is shown from a complete document. A test that needs other data overwrites these
    // values afterwards.
    void SetUp() override
    {
        AppTest::SetUp();
        w = start();
        // Velocity grows by 100 m/s per 1 m row: 300 .. 1200 m/s.
        w->tomoDoc.g = new Grid(10, 20, 3, 1.0, [](double) { return 0.0; },
                                [](int r, int) { return 1.0 / (300.0 + 100.0 * r); });
        w->tomoDoc.has_tomographic_info = true;
        w->tomoDoc.has_attenuation = true;
        w->tomoDoc.has_tomographic_attenuation = true;
        w->tomoDoc.attenuation_enabled = true;
        // One density per grid point: 10 rows by 20 columns gives 200 values.
        w->tomoDoc.info_density.assign(200, 2.0);
        w->showTomographicSection(5);
        // `QAction::trigger()` does nothing on a disabled action, so a test of a disabled one
        // would see no change of mode. Enabling them here separates what an action does from when
        // the window offers it.
        for (QAction* a : w->findChildren<QAction*>())
            a->setEnabled(true);
    }

    // The window goes first, while the fixture it was started from still stands. The unit system
    // is set through a free function and outlives the window, so it is put back to 0 for the tests
    // that follow.
    void TearDown() override
    {
        w.reset();
        units::setUnitSystem(0);
        AppTest::TearDown();
    }

    vtkViewer* view() { return w->form()->vtk_widget; }
    // The mode is one number for layer and overlay together. The vertical gradient, for example,
    // is 7 when plain, 8 with contour lines and 9 with rays, while velocity uses 5, 2 and 4.
    int mode() { return view()->showType; }
    const ColorPalette& palette() { return w->palettes.getCurrentPalette(); }
    // Compares the palette with the usable range of the array `a`, first in the window's list and
    // then in the view's own current palette, because the colours drawn depend on the two
    // agreeing. The array name in the message tells which layer failed.
    void expectPaletteRange(SectionArray a)
    {
        const ValueRange r = view()->sectionArrays().usableRange(a);
        EXPECT_DOUBLE_EQ(palette().min_db, r.min) << sectionArrayName(a);
        EXPECT_DOUBLE_EQ(palette().max_db, r.max) << sectionArrayName(a);
        EXPECT_DOUBLE_EQ(view()->currentPalette().max_db, r.max) << sectionArrayName(a);
    }
    // Answers the next contour dialog: customised `levels` (display units) on
    // the vertical gradient, or a cancel when `accept` is false.
    void answerContourDialog(bool accept, bool onGradient = false, std::vector<double> levels = {})
    {
        // Captured by value, because the answer runs later, inside the action's trigger, when this
        // function has returned and its parameters are gone. A dialog of another type is rejected,
        // so an unexpected one shows up as a wrong mode.
        answerDialog = [=](QDialog& d) {
            auto* dialog = dynamic_cast<contourlines_dialog*>(&d);
            if (!dialog || !accept)
                return int(QDialog::Rejected);
            // The layer is chosen before the levels are typed, since the limits of the level boxes
            // follow the chosen layer. `click()` acts like the user and also runs what is
            // connected to the button.
            if (onGradient)
                dialog->gradientContours->click();
            dialog->enable_add_more_values(true);
            // The levels already in the dialog are dropped, so that exactly `levels` remain and a
            // test can count the resulting contours.
            dialog->on_remove_all_button_clicked();
            for (double v : levels)
                dialog->add_value(v);
            return int(QDialog::Accepted);
        };
    }

    // Owns the window; `TearDown` destroys it explicitly instead of leaving that to the fixture's
    // destructor.
    std::unique_ptr<Quovera_MainWindows> w;
};

TEST_F(SectionActions, TomographicSectionBuildsTheArraysAndTheVelocityRange)
{
    EXPECT_EQ(mode(), 5);
    ASSERT_NE(view()->getGrid(), nullptr);
    EXPECT_EQ(view()->getGrid()->GetNumberOfPoints(), 200);
    // The grid holds slowness, the inverse of velocity: row 0 stores 1/300 and row 9 stores
    // 1/1200, which come back as the limits 300 and 1200.
    EXPECT_DOUBLE_EQ(palette().min_db, 300.0);
    EXPECT_DOUBLE_EQ(palette().max_db, 1200.0);
    // The range goes to the whole list of palettes and not just to the current one, so choosing
    // another palette keeps the scale.
    for (const ColorPalette& p : w->palettes.palettes)
        EXPECT_DOUBLE_EQ(p.max_db, 1200.0);
    EXPECT_TRUE(w->form()->actionShow_Tomographic_Profile->isChecked());

    // After a run the rays are shown and their action is checked.
    w->showTomographicSection(4);
    EXPECT_EQ(mode(), 4);
    EXPECT_TRUE(w->form()->actionShow_rays->isChecked());
}

TEST_F(SectionActions, LayerTransitions)
{
    // Each row puts the view in `startMode`, fires `action` and expects `expectedMode` with the
    // palette on `range`. The overlay carries over to the new layer: from velocity with isolines
    // (2) the gradient gives 8, and from plain velocity (5) it gives 7. Switching the gradient off
    // in 8 returns to 2, still with isolines.
    const struct {
        const char* step;
        // A pointer to member, so the table can name actions before they are looked up on this
        // window's form.
        QAction* Ui_Quovera_MainWindows::*action;
        int startMode;
        bool checkedAfter;
        int expectedMode;
        SectionArray range;
    } steps[] = {
        {"gradient on, isolines shown", &Ui_Quovera_MainWindows::actionVertical_Gradient, 2, true, 8,
         SectionArray::VerticalGradient},
        {"gradient off from 8", &Ui_Quovera_MainWindows::actionVertical_Gradient, 8, false, 2, SectionArray::Velocity},
        {"gradient on, plain", &Ui_Quovera_MainWindows::actionVertical_Gradient, 5, true, 7,
         SectionArray::VerticalGradient},
        {"laplacian on, rays", &Ui_Quovera_MainWindows::actionLaplacian_Gradient, 4, true, 15, SectionArray::Laplacian},
        {"normalised on", &Ui_Quovera_MainWindows::actionNormalized_vertical_gradient, 5, true, 10,
         SectionArray::NormalizedGradient},
        {"density on, isolines", &Ui_Quovera_MainWindows::actionShow_Information_Density_Layer, 2, true, 17,
         SectionArray::InformationDensity},
        {"attenuation on", &Ui_Quovera_MainWindows::actionShow_Attenuation_Tomography_Profile, 5, true, 19,
         SectionArray::Attenuation},
        {"velocity from 14", &Ui_Quovera_MainWindows::actionShow_Tomographic_Profile, 14, true, 2,
         SectionArray::Velocity},
        {"velocity from 16", &Ui_Quovera_MainWindows::actionShow_Tomographic_Profile, 16, true, 5,
         SectionArray::Velocity},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        QAction* action = w->form()->*s.action;
        view()->showProfile(s.startMode);
        // `showProfile` is called on the view directly, past the window's actions, so the rays
        // check mark is matched to the start mode by hand.
        w->form()->actionShow_rays->setChecked(isRayType(s.startMode));
        // `trigger()` flips a checkable action before its handler runs. Starting from the opposite
        // state therefore ends in `checkedAfter`, unless the handler changes the mark itself.
        action->setChecked(!s.checkedAfter);
        action->trigger();
        EXPECT_EQ(action->isChecked(), s.checkedAfter);
        EXPECT_EQ(mode(), s.expectedMode);
        expectPaletteRange(s.range);
        EXPECT_EQ(w->form()->tabWidget->currentIndex(), 2);
    }
}

TEST_F(SectionActions, RaysFollowTheLayer)
{
    // Rays replace the contour lines but keep the layer, as in 8 to 9 or 11 to 12. The AI layers
    // with lines, 26 and 29, go to velocity with rays (4) instead, and a mode that already has
    // rays (9) stays.
    const struct {
        int from;
        int to;
    } cases[] = {{5, 4}, {2, 4}, {8, 9}, {11, 12}, {14, 15}, {17, 18}, {20, 21}, {23, 24}, {26, 4}, {29, 4}, {9, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        view()->showProfile(c.from);
        // Unchecked first, so that the trigger below switches the rays on in every case.
        w->form()->actionShow_rays->setChecked(false);
        w->form()->actionShow_rays->trigger();
        EXPECT_EQ(mode(), c.to);
    }
    // The loop ends in mode 9 with the rays action checked, so the next trigger takes the rays
    // away. The gradient is marked as the active layer by hand, and the view has to fall back to
    // the plain gradient, 7, rather than to velocity.
    w->form()->actionVertical_Gradient->setChecked(true);
    w->form()->actionShow_rays->trigger(); // unchecked
    EXPECT_EQ(mode(), 7);
}

TEST_F(SectionActions, InformationDensityNotComputedIsRefused)
{
    // Replaces the usable densities from `SetUp` with -1, the value that stands for a density that
    // was not computed.
    w->tomoDoc.info_density.assign(200, -1.0);
    view()->showProfile(5);
    w->form()->actionShow_Information_Density_Layer->setChecked(false);
    w->form()->actionShow_Information_Density_Layer->trigger();
    EXPECT_EQ(mode(), 5);
    // The trigger had checked the action, so the refusal has to take the mark back and leave
    // velocity as the checked layer. Otherwise the menu would disagree with the section on screen.
    EXPECT_FALSE(w->form()->actionShow_Information_Density_Layer->isChecked());
    EXPECT_TRUE(w->form()->actionShow_Tomographic_Profile->isChecked());
    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
}

TEST_F(SectionActions, CancellingTheContourDialogRemovesTheLines)
{
    // Mode 20 is the attenuation layer with contour lines. A cancel takes away the lines and
    // leaves the layer, 19, with its palette range unchanged.
    view()->showProfile(20);
    answerContourDialog(false);
    w->form()->actionShow_Contour_Lines->trigger();
    EXPECT_EQ(mode(), 19);
    expectPaletteRange(SectionArray::Attenuation);
    EXPECT_FALSE(w->form()->actionShow_rays->isChecked());
}

TEST_F(SectionActions, CancellingTheContourDialogKeepsTheLayerOfItsLinesOnly)
{
    // Contour lines over a layer give that layer alone; anything else (filled
    // contours, rays, a plain layer) gives the plain velocity.
    const struct {
        int from;
        int to;
    } cases[] = {{2, 5},   {3, 5},   {4, 5},   {7, 5},   {8, 7},   {9, 5},   {11, 10}, {12, 5},
                 {14, 13}, {17, 16}, {20, 19}, {23, 22}, {24, 5},  {26, 25}, {29, 28}, {30, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        view()->showProfile(c.from);
        // The cancel is the same in each case, so the result depends on the mode before it alone:
        // 8 has lines over the gradient and gives 7, while 9 has rays over the same layer and
        // gives 5.
        answerContourDialog(false);
        w->form()->actionShow_Contour_Lines->trigger();
        EXPECT_EQ(mode(), c.to);
        // The Q factor and the AI layers have no values on this grid.
        if (!view()->sectionArrays().usableRange(arrayForMode(c.to)).isEmpty())
            expectPaletteRange(arrayForMode(c.to));
    }
}

TEST_F(SectionActions, AfterTheLaplacianTheAttenuationLayerIsContoured)
{
    w->form()->actionLaplacian_Gradient->setChecked(false);
    w->form()->actionLaplacian_Gradient->trigger();
    EXPECT_EQ(mode(), 13);
    w->form()->actionShow_Attenuation_Tomography_Profile->setChecked(false);
    w->form()->actionShow_Attenuation_Tomography_Profile->trigger();
    // Choosing attenuation has to clear the earlier layer's mark. With both marked, the contour
    // action below could take the Laplacian and end in 14 instead of 20.
    EXPECT_FALSE(w->form()->actionLaplacian_Gradient->isChecked());
    EXPECT_EQ(mode(), 19);
    answerContourDialog(true, false, {0.2});
    w->form()->actionShow_Contour_Lines->trigger();
    EXPECT_EQ(mode(), 20);
    ASSERT_NE(view()->contourFilter, nullptr);
}

TEST_F(SectionActions, AnAiLayerAfterAnotherLayerIsTheOneContoured)
{
    // Each layer shown first leaves the AI layer chosen after it as the one
    // whose contour lines are drawn.
    const struct {
        QAction* Ui_Quovera_MainWindows::*first;
        QAction* Ui_Quovera_MainWindows::*ai;
        int plain, contoured;
    } cases[] = {
        {&Ui_Quovera_MainWindows::actionShow_Information_Density_Layer,
         &Ui_Quovera_MainWindows::actionShow_AI_Difference_Map, 28, 29},
        {&Ui_Quovera_MainWindows::actionShow_Information_Density_Layer,
         &Ui_Quovera_MainWindows::actionShow_AI_Filtered_Model, 25, 26},
        {&Ui_Quovera_MainWindows::actionVertical_Gradient, &Ui_Quovera_MainWindows::actionShow_AI_Difference_Map,
         28, 29},
        {&Ui_Quovera_MainWindows::actionNormalized_vertical_gradient,
         &Ui_Quovera_MainWindows::actionShow_AI_Filtered_Model, 25, 26},
    };
    // A model the AI filter has run on.
    std::vector<double> filtered(200), difference(200);
    // The filtered values run from 300 to 499. The differences repeat -3 to 3 in steps of 1, so
    // they lie on both sides of zero and the level 0.5 used below falls inside their range.
    for (std::size_t i = 0; i < filtered.size(); ++i) {
        filtered[i] = 300.0 + double(i);
        difference[i] = double(i % 7) - 3.0;
    }
    ASSERT_TRUE(w->tomoDoc.g->setAiFilteredValues(filtered));
    ASSERT_TRUE(w->tomoDoc.g->setAiDiffValues(difference));
    // No filter runs in this test, so the flag that marks its results as present is set by hand
    // next to the values.
    w->tomoDoc.g->has_ai_filtered = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contoured);
        // Going through the velocity action clears the layer marks left by the previous case,
        // which `showProfile` on the view alone is not relied on to do.
        w->form()->actionShow_Tomographic_Profile->setChecked(false);
        w->form()->actionShow_Tomographic_Profile->trigger();
        view()->showProfile(5); // the plain velocity section, whatever the last case left
        QAction* first = w->form()->*c.first;
        QAction* ai = w->form()->*c.ai;
        first->setEnabled(true);
        ai->setEnabled(true);
        first->setChecked(false);
        first->trigger();
        ASSERT_TRUE(first->isChecked());
        ai->setChecked(false);
        ai->trigger();
        // An assertion that stops the test, because contouring from a wrong layer would make the
        // checks after it meaningless.
        ASSERT_EQ(mode(), c.plain);
        EXPECT_FALSE(first->isChecked());
        answerContourDialog(true, false, {0.5});
        w->form()->actionShow_Contour_Lines->trigger();
        EXPECT_EQ(mode(), c.contoured);
        // The title is a second witness besides the mode number: `indexOf` gives -1 when the text
        // does not name an AI layer.
        EXPECT_NE(view()->titleText().indexOf(QLatin1String("AI ")), -1) << view()->titleText().toStdString();
        EXPECT_FALSE(first->isChecked());
    }
}

TEST_F(SectionActions, CustomGradientLevelsContourTheGradient)
{
    // Gradient 100 m/s per row; a level of 50 lies inside the gradient's range
    // (0 .. 100) but far below every velocity (300 .. 1200).
    w->form()->actionVertical_Gradient->setChecked(false);
    w->form()->actionVertical_Gradient->trigger();
    ASSERT_EQ(mode(), 7);
    answerContourDialog(true, true, {50.0});
    w->form()->actionShow_Contour_Lines->trigger();
    EXPECT_EQ(mode(), 8);
    ASSERT_NE(view()->contourFilter, nullptr);
    // Exactly one contour at 50 shows that the typed level reached the filter and that the
    // dialog's own levels did not.
    ASSERT_EQ(view()->contourFilter->GetNumberOfContours(), 1);
    EXPECT_DOUBLE_EQ(view()->contourFilter->GetValue(0), 50.0);
    // A VTK filter computes its output on request, so without `Update()` the point count could be
    // that of an earlier state.
    view()->contourFilter->Update();
    // The number of points shows which array is contoured: a level of 50 on the velocities would
    // give no line at all.
    EXPECT_GT(view()->contourFilter->GetOutput()->GetNumberOfPoints(), 0);
    EXPECT_TRUE(w->form()->actionVertical_Gradient->isChecked());
}

// With the gradient shown, levels typed after choosing another layer in the
// contour dialog take that layer's values and give lines on it.
TEST_F(SectionActions, LevelsChosenForAnotherLayerThanTheOneShown)
{
    const struct {
        const char* name;
        QRadioButton* contourlines_dialog::*button;
        // `layer` is the array expected to be contoured and `mode` that layer with contour lines.
        // Both differ from the gradient on screen, so the button pressed in the dialog must win
        // over the layer shown.
        SectionArray layer;
        int mode;
    } cases[] = {
        {"velocity", &contourlines_dialog::profileContours, SectionArray::Velocity, ProfileShowType::VelocityContours},
        {"laplacian", &contourlines_dialog::laplacianGradientContours, SectionArray::Laplacian,
         modeNumber(SectionArray::Laplacian, SectionOverlay::ContourLines)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->form()->actionShow_Tomographic_Profile->setChecked(false);
        w->form()->actionShow_Tomographic_Profile->trigger();
        w->form()->actionVertical_Gradient->setChecked(false);
        w->form()->actionVertical_Gradient->trigger();
        // Each case has to start from the gradient, since the previous one ended on another layer
        // with contour lines.
        ASSERT_EQ(arrayForMode(mode()), SectionArray::VerticalGradient);
        const ValueRange range = view()->sectionArrays().usableRange(c.layer);
        ASSERT_FALSE(range.isEmpty());
        // A level 40 % of the way up the range lies well inside it, so it must cross the grid. For
        // velocity this is 300 + 0.4 * 900 = 660.
        const double level = std::round(100.0 * (range.min + 0.4 * (range.max - range.min))) / 100.0; // two decimals
        // Capturing by reference works here because the dialog is answered during the trigger
        // below, while `c`, `range` and `level` still exist.
        answerDialog = [&](QDialog& d) {
            auto* dialog = dynamic_cast<contourlines_dialog*>(&d);
            if (!dialog)
                return int(QDialog::Rejected);
            (dialog->*c.button)->click();
            dialog->enable_add_more_values(true);
            QDoubleSpinBox* box = dialog->findChildren<QDoubleSpinBox*>().front();
            // The limits prove that the click moved the box from the gradient's range to that of
            // the chosen layer. The tolerance is half a unit of the second decimal, the most that
            // rounding can shift a limit.
            EXPECT_NEAR(box->minimum(), range.min, 0.005);
            EXPECT_NEAR(box->maximum(), range.max, 0.005);
            box->setValue(level);
            return int(QDialog::Accepted);
        };
        w->form()->actionShow_Contour_Lines->trigger();
        EXPECT_EQ(mode(), c.mode);
        ASSERT_EQ(w->contourValues.size(), 1u);
        // The level was rounded to two decimals before it was typed, so it comes back from the box
        // unchanged and the tolerance can be tight.
        EXPECT_NEAR(*w->contourValues.begin(), level, 1e-9);
        ASSERT_NE(view()->contourFilter, nullptr);
        view()->contourFilter->Update();
        EXPECT_GT(view()->contourFilter->GetOutput()->GetNumberOfPoints(), 0) << "a level with a line";
    }
}

TEST_F(SectionActions, PaletteEditsInFeetStoreMetresOnlyForVelocityModes)
{
    units::setUnitSystem(1);
    // Velocities are stored in m/s whatever unit is shown: 10000 typed in mode 5 is kept as about
    // 3048. The other modes hold no velocity, so the same 10000 in mode 16 is stored as typed.
    const struct {
        int mode;
        double edited, stored;
    } cases[] = {{5, 10000, 10000 / units::FEET_PER_METRE}, {16, 10000, 10000}, {10, 0.75, 0.75}, {19, 0.35, 0.35}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        view()->showProfile(c.mode);
        ColorPaletteWidget* editor = w->findChild<ColorPaletteWidget*>();
        ASSERT_NE(editor, nullptr);
        // Writes the edit straight into the editor's palette and then calls the window's slot,
        // which stands in for a user typing in the widget.
        editor->palette.min_db = 0.0;
        editor->palette.max_db = c.edited;
        w->on_vtk_palette_changed();
        for (const ColorPalette& p : w->palettes.palettes)
            EXPECT_NEAR(p.max_db, c.stored, 1e-9);
        EXPECT_NEAR(view()->currentPalette().max_db, c.stored, 1e-9);
    }
    w->update_palette_max(10000);
    EXPECT_NEAR(palette().max_db, 10000, 1e-9); // mode 19: no conversion
}

TEST_F(SectionActions, PaletteDialogRangeKeepsItsFractions)
{
    answerDialog = [](QDialog& d) {
        auto* dialog = dynamic_cast<PaletteDialog*>(&d);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->comboBox->setCurrentIndex(3);
        dialog->colorpalette->minValueBox->setValue(0.25);
        dialog->colorpalette->maxValueBox->setValue(0.75);
        return int(QDialog::Accepted);
    };
    w->form()->actionPalette->trigger();
    EXPECT_EQ(w->palettes.curr_palette, 3);
    // The chosen index changes the current palette alone, while the new range is written to all of
    // them.
    for (const ColorPalette& p : w->palettes.palettes) {
        EXPECT_DOUBLE_EQ(p.min_db, 0.25);
        EXPECT_DOUBLE_EQ(p.max_db, 0.75);
    }
    EXPECT_EQ(view()->currentPalette().name, w->palettes.palettes[3].name);
    // The palette is part of the project, so an accepted change has to mark the document as
    // modified.
    EXPECT_TRUE(w->tomoDoc.modified);

    // A cancelled dialog changes nothing.
    answerDialog = {};
    w->form()->actionPalette->trigger();
    EXPECT_DOUBLE_EQ(palette().max_db, 0.75);
}

// OK in the palette dialog with nothing changed, and an edit in the editor
// under the section, keep the range of a layer of small values: the
// normalised gradient's own range and one set below a hundredth.
TEST_F(SectionActions, SmallPaletteRangesSurviveAnUntouchedOkAndAnEditorEdit)
{
    answerDialog = [](QDialog& d) {
        return dynamic_cast<PaletteDialog*>(&d) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    // Sends the range through both ways it could lose digits, the dialog's number boxes on OK and
    // the editor's `modified` signal, and compares it after each. Nothing is typed in either, so
    // any difference comes from the round trip itself.
    const auto expectKept = [&](double min, double max) {
        w->form()->actionPalette->trigger();
        EXPECT_DOUBLE_EQ(palette().min_db, min);
        EXPECT_DOUBLE_EQ(palette().max_db, max);
        ColorPaletteWidget* editor = w->findChild<ColorPaletteWidget*>();
        ASSERT_NE(editor, nullptr);
        emit editor->modified();
        EXPECT_DOUBLE_EQ(palette().min_db, min);
        EXPECT_DOUBLE_EQ(palette().max_db, max);
        EXPECT_DOUBLE_EQ(view()->currentPalette().max_db, max);
    };
    {
        SCOPED_TRACE("normalised gradient");
        w->form()->actionNormalized_vertical_gradient->setChecked(false);
        w->form()->actionNormalized_vertical_gradient->trigger();
        const double min = palette().min_db, max = palette().max_db;
        // Guards the test itself. A maximum such as 0.75 would survive rounding to two decimals
        // and prove nothing, so the real one must have further digits.
        ASSERT_GT(std::fabs(max * 100 - std::round(max * 100)), 1e-3) << max; // more than two decimals
        expectKept(min, max);
    }
    {
        SCOPED_TRACE("below a hundredth");
        view()->showProfile(19);
        // Rounded to two decimals these limits would become 0.00 and 0.04, so a loss of digits
        // cannot go unnoticed.
        w->set_palette_range(0.004, 0.036);
        expectKept(0.004, 0.036);
    }
}

// In feet the palette dialog shows and takes velocities in ft/s, and the
// values of other layers (here the ray density) as they are.
TEST_F(SectionActions, PaletteDialogConvertsTheRangeOfVelocityLayersOnly)
{
    units::setUnitSystem(1);
    // The range 10 to 100 is set in stored units. In mode 5 the dialog has to show 100 m/s as
    // about 328.08 ft/s and store a typed 150 as about 45.72 m/s. Mode 16 shows 100 and stores
    // 150.
    const struct {
        int mode;
        double shownMax;
        bool feet;
        double stored; // after 150 typed as the maximum
    } cases[] = {{5, 100 * units::FEET_PER_METRE, true, 150 / units::FEET_PER_METRE}, {16, 100, false, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        view()->showProfile(c.mode);
        w->set_palette_range(10, 100);
        double shownMax = 0;
        QString suffix;
        answerDialog = [&](QDialog& d) {
            auto* dialog = dynamic_cast<PaletteDialog*>(&d);
            if (!dialog)
                return int(QDialog::Rejected);
            // Value and suffix are read before the new maximum is typed, and checked after the
            // trigger returns, when the dialog is no longer needed.
            shownMax = dialog->colorpalette->maxValueBox->value();
            suffix = dialog->colorpalette->maxValueBox->suffix();
            dialog->colorpalette->maxValueBox->setValue(150);
            return int(QDialog::Accepted);
        };
        w->form()->actionPalette->setEnabled(true); // the accepted dialog refreshed the action states
        w->form()->actionPalette->trigger();
        EXPECT_NEAR(shownMax, c.shownMax, 1e-3); // six significant digits shown
        EXPECT_EQ(suffix.contains(QLatin1String("ft/s")), c.feet) << suffix.toStdString();
        EXPECT_NEAR(palette().max_db, c.stored, 1e-9);
    }
}

TEST_F(SectionActions, GeophoneSizesAndFlags)
{
    // The three sizes exclude one another, yet the checked one can also be switched off, which a
    // plain exclusive action group would not allow. Hence the checks on both the scale and the
    // visibility.
    w->form()->actionLargeGeo->setChecked(false);
    w->form()->actionLargeGeo->trigger();
    EXPECT_EQ(view()->geophoneScale, 2.0);
    EXPECT_TRUE(view()->showGeophones);
    EXPECT_FALSE(w->form()->actionNormalGeo->isChecked());
    w->form()->actionLargeGeo->trigger(); // unchecking the checked size hides the symbols
    EXPECT_FALSE(view()->showGeophones);
    w->form()->actionSmallGeo->trigger();
    EXPECT_EQ(view()->geophoneScale, 0.5);

    // Checked first, so that the trigger unchecks the action and hides the scalar bar; the title
    // below works the same way.
    w->form()->actionShow_scalarbar->setChecked(true);
    w->form()->actionShow_scalarbar->trigger();
    EXPECT_FALSE(view()->showScalarBar);
    w->form()->actionShow_title->setChecked(true);
    w->form()->actionShow_title->trigger();
    EXPECT_FALSE(view()->showTitle);
    // The action states follow the view.
    w->set_actions_enabled(true);
    EXPECT_FALSE(w->form()->actionShow_scalarbar->isChecked());
    EXPECT_FALSE(w->form()->actionShow_title->isChecked());
}

TEST_F(SectionActions, WindowFrameReleaseRedrawsTheView)
{
    // A second window is needed because the fixture's own has already shown a section, and this
    // test is about the first drawing.
    auto fresh = start();
    fresh->tomoDoc.g = new Grid(3, 3, 3, 1.0, [](double) { return 0.0; }, [](int, int) { return 1.0 / 500.0; });
    vtkViewer* v = fresh->form()->vtk_widget;
    // Builds the values without drawing, which leaves the view ready but `profileHasBeenShown()`
    // still false.
    v->buildAllValues();
    ASSERT_FALSE(v->profileHasBeenShown());
    // The counter-example: an unrelated event must not cause the drawing, or the check after the
    // frame event would prove nothing.
    QEvent other(QEvent::Leave);
    QApplication::sendEvent(fresh.get(), &other);
    EXPECT_FALSE(v->profileHasBeenShown());
    // Qt reports a mouse button let go on the window frame, as after dragging its edge, with this
    // event type rather than an ordinary release.
    QMouseEvent frame(QEvent::NonClientAreaMouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(fresh.get(), &frame);
    EXPECT_TRUE(v->profileHasBeenShown());
    EXPECT_EQ(v->showType, 5);
}

TEST_F(SectionActions, UnitSystemAndRefractionStateReachTheView)
{
    w->settings.measurementUnitSystem = 1;
    // Changing the setting alone reaches nobody. This call hands it on to the view and to the
    // palette editor, which then shows 1200 m/s as about 3937.01 ft/s.
    w->apply_measurement_units();
    EXPECT_EQ(view()->measurementUnits, 1);
    ColorPaletteWidget* editor = w->findChild<ColorPaletteWidget*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_NEAR(editor->palette.max_db, 1200.0 * units::FEET_PER_METRE, 0.01); // velocity mode 5, two decimals
    w->settings.measurementUnitSystem = 0;
    w->apply_measurement_units();
    EXPECT_EQ(view()->measurementUnits, 0);

    refractionDataStructure refraction(&w->tomoDoc);
    w->refractionData = &refraction;
    w->set_actions_enabled(true);
    EXPECT_FALSE(w->form()->actionShow_refraction->isEnabled());
    // The action depends on the refraction results: with none it is disabled, and here one filled
    // entry out of two is enough to enable it.
    refraction.refractData.cData.resize(2);
    refraction.refractData.cData[0].z = {1.0, 2.0};
    w->set_actions_enabled(true);
    EXPECT_TRUE(w->form()->actionShow_refraction->isEnabled());
    // The window holds a plain pointer to a local object, so it is cleared before that object
    // ends; the window lives on until `TearDown`.
    w->refractionData = nullptr;
}

} // namespace
