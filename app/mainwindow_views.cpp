/*
 * Turns the layer, ray and contour actions of the section view into one mode number, which joins a
 * layer (a section array) with an overlay such as contour lines or rays, and hands it to
 * redrawModelView(). The layer actions describe themselves in a LayerChoice and share
 * switchLayer(), which reads the mode on screen to keep contour lines when the layer changes. A
 * new palette range is written to the palette list and passed to the view before the redraw. The
 * contour flags are shared by the layer actions and the contour dialog, so a layer switched off
 * must also lose its flag.
 */
#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "contourlines_dialog.h"
#include "grid.h"
#include "logger.h"
#include "marlixgui/widgets/colorpalettewidget.h"
#include "palettedialog.h"
#include "prompt_service.h"
#include "refraction_data.h"
#include "shell_hooks.h"
#include "units.h"
#include "vtkviewer.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <vector>

// Display-mode, overlay and palette actions of the section view.

struct Quovera_MainWindows::LayerChoice {
    // slotName is logged behind the class prefix. Each initializer has to fill own and iso:
    // switchLayer() uses the action untested, and calling an empty std::function throws. The other
    // fields may be left at their defaults.
    const char* slotName = "";
    QAction* own = nullptr;
    std::vector<QAction*> unchecks;
    bool* ownFlag = nullptr;       // the layer's contour flag, when it has one
    std::function<bool(int)> iso;  // current modes that count as showing contour lines
    // The layer; it is shown with contour lines, with rays (when it has a
    // mode with rays) or alone.
    SectionArray array = SectionArray::Velocity;
    bool logState = false;         // the log line carries ": true" or ": false"
};

namespace {

using Overlay = SectionOverlay;

bool isAnyOf(SectionArray a, std::initializer_list<SectionArray> arrays)
{
    return std::find(arrays.begin(), arrays.end(), a) != arrays.end();
}

// The modes that show contours (lines or filled) over one of the arrays.
std::function<bool(int)> contoursOver(std::initializer_list<SectionArray> arrays)
{
    // The elements in the braces live only until the end of the caller's full expression, so they
    // are copied into a vector that the returned function keeps. Capturing the initializer_list
    // itself would tie the predicate to that expression.
    std::vector<SectionArray> list(arrays);
    return [list](int m) { return showsContoursOver(m, list); };
}

// The layers the contour flags name; the others are contoured as they are shown.
bool hasContourFlag(SectionArray a)
{
    // Attenuation, Q factor and the two AI layers are not listed, so when one of them is the layer
    // shown and no flag or choice leads elsewhere, the contour dialog draws its lines on that
    // layer.
    return isAnyOf(a, {SectionArray::Velocity, SectionArray::VerticalGradient, SectionArray::NormalizedGradient,
                       SectionArray::Laplacian, SectionArray::InformationDensity});
}

// The unit the contour dialog shows beside its levels.
QString contourUnitText(SectionArray a)
{
    switch (a) {
    case SectionArray::InformationDensity: return QStringLiteral(" ray/cell");
    case SectionArray::Attenuation: return QStringLiteral(" dB");
    case SectionArray::NormalizedGradient:
    case SectionArray::QFactor: return QString();
    default: return units::velocityUnitSuffix();
    }
}

} // namespace

// ---------------------------------------------------------------------------
// State read by the action-state routine

void Quovera_MainWindows::redrawModelView(int mode)
{
    // The view gets the window's current refractionData before it draws. mode is either a full
    // mode number or Redraw, which callers pass when they changed only the palette or a
    // decoration.
    ui->vtk_widget->refractionData = refractionData;
    ui->vtk_widget->showProfile(mode);
}

void Quovera_MainWindows::showModelTab()
{
    // setCurrentIndex() from code does not emit tabBarClicked, so the slot that a click on the tab
    // would reach is called by hand.
    ui->tabWidget->setCurrentIndex(2);
    on_tabWidget_tabBarClicked(2);
}

// ---------------------------------------------------------------------------
// After the grid changed

void Quovera_MainWindows::rebuildSectionData()
{
    // Pictures, reports and layouts draw the view's data: they hold the
    // document's grid, the starting model included, or nothing at all.
    SectionData& data = ui->vtk_widget->sectionArrays();
    data.clear();
    if (!tomoDoc.g)
        return;
    data.buildEverything(&tomoDoc);
}

void Quovera_MainWindows::checkLayerOf(int mode)
{
    Ui_Quovera_MainWindows& f = *ui;
    const std::pair<SectionArray, QAction*> layers[] = {
        {SectionArray::Velocity, f.actionShow_Tomographic_Profile},
        {SectionArray::VerticalGradient, f.actionVertical_Gradient},
        {SectionArray::NormalizedGradient, f.actionNormalized_vertical_gradient},
        {SectionArray::Laplacian, f.actionLaplacian_Gradient},
        {SectionArray::InformationDensity, f.actionShow_Information_Density_Layer},
        {SectionArray::Attenuation, f.actionShow_Attenuation_Tomography_Profile},
        {SectionArray::QFactor, f.actionShow_Q_Factor_Tomography},
        {SectionArray::AiFiltered, f.actionShow_AI_Filtered_Model},
        {SectionArray::AiDifference, f.actionShow_AI_Difference_Map},
    };
    // arrayForMode() strips the overlay, so velocity with rays still checks the velocity action.
    // At most one action ends up checked, and setChecked() does not emit triggered, so the layer
    // slots do not run and draw again.
    const SectionArray shown = arrayForMode(mode);
    for (const auto& [array, action] : layers)
        action->setChecked(array == shown);
}

void Quovera_MainWindows::showTomographicSection(int mode)
{
    vtkViewer* view = ui->vtk_widget;
    view->refractionData = refractionData;
    rebuildSectionData();
    reset_palette_min_max();
    // Repeats what reset_palette_min_max() does on success, because that method returns early
    // without a grid or a drawn cell and the view still needs its palette.
    view->setPalette(palettes.getCurrentPalette());
    // showType is read before resetView() gets the new mode, so the filter follows the lines last
    // shown, or the velocity when the last mode had none.
    if (contourEquallySpaced || contourCustomized)
        rebuildContourFilter(isIsolineType(view->showType) ? view->showType : ProfileShowType::VelocityContours);
    ui->actionShow_rays->setChecked(isRayType(mode));
    checkLayerOf(mode);
    view->resetView(mode);
    update_palette_widget();
}

// ---------------------------------------------------------------------------
// Palettes

void Quovera_MainWindows::update_palette_widget()
{
    // Besides a missing editor, an index outside the list ends the call, since there is no current
    // palette to show. With 4 palettes, 0 to 3 pass.
    if (!paletteWidget || palettes.curr_palette < 0 ||
        palettes.curr_palette >= static_cast<int>(palettes.palettes.size()))
        return;
    // Reloading is no edit: the editor's boxes round the range to their
    // decimals, and that rounding must not come back as a new range.
    const QSignalBlocker quiet(paletteWidget);
    paletteWidget->setPalette(currentPaletteInDisplayUnits());
}

// Writes the range to the palettes and the editor but not to the view; the caller has to pass the
// current palette on and redraw.
void Quovera_MainWindows::set_palette_range(double min, double max)
{
    palettes.setMinForAll(min);
    palettes.setMaxForAll(max);
    update_palette_widget();
}

void Quovera_MainWindows::set_vtk_palette_min_max(double min, double max)
{
    logSlot("Quovera_MainWindows::set_vtk_palette_min_max");
    char text[128];
    std::snprintf(text, sizeof text, "set max min %f %f", max, min);
    logSlot(text);
    // The bounds are stored as given, without the conversion that on_vtk_palette_changed() applies
    // to the editor's bounds.
    palettes.setMinForAll(min);
    palettes.setMaxForAll(max);
    update_palette_widget();
    ui->vtk_widget->setPalette(palettes.getCurrentPalette());
    if (tomoDoc.g)
        redrawModelView(ProfileShowType::Redraw);
}

void Quovera_MainWindows::setPaletteRangeOf(SectionArray array)
{
    // A layer without values (never built, or no drawn cell) keeps the range
    // it has; a zero slowness does not stretch the range to the largest double.
    const ValueRange r = ui->vtk_widget->sectionArrays().usableRange(array);
    if (r.isEmpty())
        return;
    std::cout << "palette range " << sectionArrayName(array) << ": " << r.min << ", " << r.max << std::endl;
    palettes.setMinForAll(r.min);
    palettes.setMaxForAll(r.max);
    // The editor is left alone here; callers refresh it with update_palette_widget() after they
    // have redrawn in the new mode.
    ui->vtk_widget->setPalette(palettes.getCurrentPalette());
}

void Quovera_MainWindows::reset_palette_min_max()
{
    if (!tomoDoc.g)
        return;
    ValueRange r;
    // The range covers the velocities of the drawn cells only: 400 and 3200 with a hidden cell of
    // 6000 give 400 to 3200. Whatever layer is shown, this is a velocity range.
    for (const GridCell& cell : tomoDoc.g->cells) {
        const double v = velocityOfSlowness(cell.slowness);
        // A zero slowness (the largest double) is no velocity to colour by.
        if (cell.to_be_draw && std::fabs(v) < 1e300)
            r.widen(v);
    }
    if (r.isEmpty())
        return; // no drawn cell: the palettes keep their range
    std::cout << "MIN: " << r.min << ", MAX: " << r.max << std::endl;
    palettes.setMinForAll(r.min);
    palettes.setMaxForAll(r.max);
    ui->vtk_widget->setPalette(palettes.getCurrentPalette());
    if (ui->vtk_widget->getGrid() && paletteWidget)
        update_palette_widget();
}

void Quovera_MainWindows::on_vtk_palette_changed()
{
    if (!paletteWidget)
        return;
    // The editor holds display units, and the mode tells which quantity they measure, so both
    // bounds are converted before they go to the palettes. The range reaches the whole list even
    // when the current index is not valid.
    const int type = ui->vtk_widget->showType;
    const ColorPalette& edited = paletteWidget->palette;
    const double min = toInternalUnits(edited.min_db, type);
    const double max = toInternalUnits(edited.max_db, type);
    palettes.setMinForAll(min);
    palettes.setMaxForAll(max);
    if (palettes.curr_palette < 0 || palettes.curr_palette >= static_cast<int>(palettes.palettes.size()))
        return;
    ColorPalette& current = palettes.getCurrentPalette();
    // User palettes are saved with the project: a new colour point or name
    // is a change to save.
    const bool edit = current.is_editable && edited.is_editable
                      && (current.color_gradient != edited.color_gradient || current.name != edited.name);
    // These assignments make both sides of the comparison above equal, so edit has to be worked
    // out before them. A new range alone is no edit and does not mark the project as modified
    // here.
    current.color_gradient = edited.color_gradient;
    current.name = edited.name;
    current.is_editable = edited.is_editable;
    current.min_db = min;
    current.max_db = max;
    ui->vtk_widget->setPalette(current);
    if (edit)
        setModified(true);
    if (tomoDoc.g)
        redrawModelView(ProfileShowType::Redraw);
}

void Quovera_MainWindows::update_palette_min(int value)
{
    // value is a whole number in the display units of the shown mode. The palettes and the view
    // take it even without a grid; the colour transfer function and the redraw wait for one.
    // update_palette_max() does the same for the other bound.
    palettes.setMinForAll(toInternalUnits(value, ui->vtk_widget->showType));
    ui->vtk_widget->setPalette(palettes.getCurrentPalette());
    if (ui->vtk_widget->getGrid()) {
        ui->vtk_widget->updateColorTransferFunction();
        redrawModelView(ProfileShowType::Redraw);
    }
}

void Quovera_MainWindows::update_palette_max(int value)
{
    palettes.setMaxForAll(toInternalUnits(value, ui->vtk_widget->showType));
    ui->vtk_widget->setPalette(palettes.getCurrentPalette());
    if (ui->vtk_widget->getGrid()) {
        ui->vtk_widget->updateColorTransferFunction();
        redrawModelView(ProfileShowType::Redraw);
    }
}

void Quovera_MainWindows::on_actionPalette_triggered()
{
    logSlot("Quovera_MainWindows::on_actionPalette_triggered");
    // Bounds in feet only where the shown values are velocities, as in the
    // editor under the section.
    PaletteDialog dialog(&palettes, unitQuantity(ui->vtk_widget->showType), this);
    if (shellhooks::runDialog(dialog) != QDialog::Accepted)
        return;
    palettes = dialog.paletteList;
    // The index is repaired before anything asks for the current palette, since the list just
    // taken over may be shorter than the old one.
    palettes.repairCurrentIndex();
    // The range comes back in internal units; fractions are kept (ranges
    // below one unit exist for the gradient, density and attenuation layers).
    const double min = dialog.getMinValue();
    const double max = dialog.getMaxValue();
    setModified(true);
    updateWindowTitle(true);
    ui->vtk_widget->setPalette(palettes.getCurrentPalette());
    // Comes after the list was replaced, or the range would be written to palettes about to be
    // thrown away. The view is given the palette again below because the first call ran before
    // this range was set.
    set_palette_range(min, max);
    ui->vtk_widget->setPalette(palettes.getCurrentPalette());
    if (tomoDoc.g)
        redrawModelView(ProfileShowType::Redraw);
}

// ---------------------------------------------------------------------------
// Layers

void Quovera_MainWindows::uncheckLayerAction(QAction* action, bool clearFlag)
{
    // When the action is already off nothing happens, and its contour flag is not cleared either.
    if (!action->isChecked())
        return;
    action->setChecked(false);
    if (!clearFlag)
        return;
    Ui_Quovera_MainWindows& f = *ui;
    // Attenuation, Q factor and the AI layers have no contour flag, so for them only the check
    // mark goes.
    if (action == f.actionLaplacian_Gradient)
        contourOnLaplacianGradient = false;
    else if (action == f.actionVertical_Gradient)
        contourOnVerticalGradient = false;
    else if (action == f.actionShow_Information_Density_Layer)
        contourOnInfoDensity = false;
    else if (action == f.actionNormalized_vertical_gradient)
        contourOnNormalizedGradient = false;
    else if (action == f.actionShow_Tomographic_Profile) {
        // Filled contours are drawn over the velocity, so their flag goes together with the
        // velocity's own.
        contourOnVelocity = false;
        contourFilled = false;
    }
}

void Quovera_MainWindows::switchLayer(const LayerChoice& layer)
{
    // The action has already toggled when its slot runs, so this is the new state. Example:
    // velocity contours are on screen and the vertical gradient gets checked. The velocity action
    // and its flags are cleared, iso finds contours in the old mode, and the gradient is drawn
    // with contour lines. Unchecking it again leads back to the velocity contours.
    const bool c = layer.own->isChecked();
    const std::string name = std::string("Quovera_MainWindows::") + layer.slotName;
    logSlot(layer.logState ? (name + (c ? ": true" : ": false")).c_str() : name.c_str());
    if (c) {
        for (QAction* a : layer.unchecks)
            uncheckLayerAction(a, true); // a layer no longer shown is no longer contoured
    }
    // Follows the action both ways, whether or not lines are on screen; it tells which layer
    // contour lines would go on.
    if (layer.ownFlag)
        *layer.ownFlag = c;
    // Still the mode on screen, as the redraw below has not replaced it yet. Contour lines win
    // over rays when both apply, because a mode has one overlay.
    const int m = ui->vtk_widget->showType;
    const bool iso = layer.iso(m);
    const bool rays = ui->actionShow_rays->isChecked();
    int mode = 0;
    if (c) {
        setPaletteRangeOf(layer.array);
        // modeOrPlain() gives the layer alone when it has no mode with the wanted overlay, so a
        // checked ray action still leads to a mode that exists.
        mode = modeOrPlain(layer.array, iso ? Overlay::ContourLines : (rays ? Overlay::Rays : Overlay::None));
    } else {
        setPaletteRangeOf(SectionArray::Velocity);
        mode = iso ? ProfileShowType::VelocityContours
                   : (rays ? ProfileShowType::VelocityRays : ProfileShowType::Velocity);
    }
    redrawModelView(mode);
    update_palette_widget();
    showModelTab();
}

void Quovera_MainWindows::on_actionVertical_Gradient_triggered()
{
    Ui_Quovera_MainWindows& f = *ui;
    // Lines over the information density, attenuation or Q factor are not in the iso list, so
    // coming from those the gradient appears with rays or alone. The designated initializers must
    // keep the order of the LayerChoice members.
    switchLayer({.slotName = "on_actionVertical_Gradient_triggered",
                 .own = f.actionVertical_Gradient,
                 .unchecks = {f.actionLaplacian_Gradient, f.actionShow_Tomographic_Profile,
                              f.actionShow_Information_Density_Layer, f.actionNormalized_vertical_gradient,
                              f.actionShow_Attenuation_Tomography_Profile, f.actionShow_Q_Factor_Tomography,
                              f.actionShow_AI_Filtered_Model, f.actionShow_AI_Difference_Map},
                 .ownFlag = &contourOnVerticalGradient,
                 .iso = contoursOver({SectionArray::Velocity, SectionArray::VerticalGradient,
                                      SectionArray::NormalizedGradient, SectionArray::Laplacian,
                                      SectionArray::AiFiltered, SectionArray::AiDifference}),
                 .array = SectionArray::VerticalGradient,
                 .logState = true});
}

void Quovera_MainWindows::on_actionLaplacian_Gradient_triggered()
{
    Ui_Quovera_MainWindows& f = *ui;
    // The iso list here also leaves out the normalized gradient, so its lines are not carried over
    // to the Laplacian.
    switchLayer({.slotName = "on_actionLaplacian_Gradient_triggered",
                 .own = f.actionLaplacian_Gradient,
                 .unchecks = {f.actionVertical_Gradient, f.actionShow_Tomographic_Profile,
                              f.actionShow_Information_Density_Layer, f.actionNormalized_vertical_gradient,
                              f.actionShow_Attenuation_Tomography_Profile, f.actionShow_Q_Factor_Tomography,
                              f.actionShow_AI_Filtered_Model, f.actionShow_AI_Difference_Map},
                 .ownFlag = &contourOnLaplacianGradient,
                 .iso = contoursOver({SectionArray::Velocity, SectionArray::VerticalGradient, SectionArray::Laplacian,
                                      SectionArray::AiFiltered, SectionArray::AiDifference}),
                 .array = SectionArray::Laplacian,
                 .logState = true});
}

void Quovera_MainWindows::on_actionNormalized_vertical_gradient_triggered()
{
    Ui_Quovera_MainWindows& f = *ui;
    switchLayer({.slotName = "on_actionNormalized_vertical_gradient_triggered",
                 .own = f.actionNormalized_vertical_gradient,
                 .unchecks = {f.actionLaplacian_Gradient, f.actionVertical_Gradient, f.actionShow_Tomographic_Profile,
                              f.actionShow_Information_Density_Layer, f.actionShow_Attenuation_Tomography_Profile,
                              f.actionShow_Q_Factor_Tomography, f.actionShow_AI_Filtered_Model,
                              f.actionShow_AI_Difference_Map},
                 .ownFlag = &contourOnNormalizedGradient,
                 .iso = contoursOver({SectionArray::Velocity, SectionArray::VerticalGradient,
                                      SectionArray::NormalizedGradient, SectionArray::Laplacian,
                                      SectionArray::InformationDensity, SectionArray::AiFiltered,
                                      SectionArray::AiDifference}),
                 .array = SectionArray::NormalizedGradient,
                 .logState = true});
}

void Quovera_MainWindows::on_actionShow_Information_Density_Layer_triggered()
{
    Ui_Quovera_MainWindows& f = *ui;
    // Tested only when the layer is being switched on. A single negative value marks the whole
    // layer as not computed; an empty list holds none and passes.
    if (f.actionShow_Information_Density_Layer->isChecked()) {
        const bool missing = std::any_of(tomoDoc.info_density.begin(), tomoDoc.info_density.end(),
                                         [](double v) { return v < 0.0; });
        if (missing) {
            prompts().warning(this, tr("Warning"),
                              tr("The information layer has not yet been calculated or loaded, this project may be "
                                 "an old version.\nPease run the tomography to compute the information layer"));
            logSlot("Info density not yet computed");
            // The action toggled before the slot ran, so it is put back by hand. Returning before
            // switchLayer() leaves the mode, the palette range and the contour flags as they were.
            f.actionShow_Information_Density_Layer->setChecked(false);
            f.actionShow_Tomographic_Profile->setChecked(true);
            return;
        }
    }
    switchLayer({.slotName = "on_actionShow_Information_Density_Layer_triggered",
                 .own = f.actionShow_Information_Density_Layer,
                 .unchecks = {f.actionVertical_Gradient, f.actionShow_Tomographic_Profile, f.actionLaplacian_Gradient,
                              f.actionShow_AI_Filtered_Model, f.actionShow_AI_Difference_Map},
                 .ownFlag = &contourOnInfoDensity,
                 .iso = contoursOver({SectionArray::Velocity, SectionArray::VerticalGradient, SectionArray::Laplacian,
                                      SectionArray::InformationDensity, SectionArray::AiFiltered,
                                      SectionArray::AiDifference}),
                 .array = SectionArray::InformationDensity,
                 .logState = true});
}

void Quovera_MainWindows::on_actionShow_Attenuation_Tomography_Profile_triggered()
{
    Ui_Quovera_MainWindows& f = *ui;
    // No ownFlag is given, so it stays null and switchLayer() sets no contour flag for this layer;
    // the contour dialog finds it by its being the layer shown.
    switchLayer({.slotName = "on_actionShow_Attenuation_Tomography_Profile_triggered",
                 .own = f.actionShow_Attenuation_Tomography_Profile,
                 .unchecks = {f.actionVertical_Gradient, f.actionShow_Tomographic_Profile, f.actionLaplacian_Gradient,
                              f.actionShow_Q_Factor_Tomography, f.actionShow_AI_Filtered_Model,
                              f.actionShow_AI_Difference_Map},
                 .iso = contoursOver({SectionArray::Velocity, SectionArray::VerticalGradient, SectionArray::Laplacian,
                                      SectionArray::InformationDensity, SectionArray::AiFiltered,
                                      SectionArray::AiDifference}),
                 .array = SectionArray::Attenuation,
                 .logState = true});
}

void Quovera_MainWindows::on_actionShow_Q_Factor_Tomography_triggered()
{
    Ui_Quovera_MainWindows& f = *ui;
    // The Q factor is built on demand: it is not part of the arrays a project load builds.
    if (f.actionShow_Q_Factor_Tomography->isChecked() &&
        !ui->vtk_widget->sectionArrays().array(SectionArray::QFactor))
        ui->vtk_widget->buildQFactorValues();
    // Done for both directions of the click, whereas switchLayer() clears its list only when the
    // layer is switched on. The velocity's contour flags go with its check mark.
    uncheckLayerAction(f.actionShow_Attenuation_Tomography_Profile, true);
    uncheckLayerAction(f.actionShow_Tomographic_Profile, true);
    switchLayer({.slotName = "on_actionShow_Q_Factor_Tomography_triggered",
                 .own = f.actionShow_Q_Factor_Tomography,
                 .unchecks = {f.actionVertical_Gradient, f.actionShow_Tomographic_Profile, f.actionLaplacian_Gradient,
                              f.actionShow_Attenuation_Tomography_Profile, f.actionShow_AI_Filtered_Model,
                              f.actionShow_AI_Difference_Map},
                 .iso = contoursOver({SectionArray::Velocity, SectionArray::VerticalGradient, SectionArray::Laplacian,
                                      SectionArray::InformationDensity, SectionArray::Attenuation,
                                      SectionArray::AiFiltered, SectionArray::AiDifference}),
                 .array = SectionArray::QFactor,
                 .logState = true});
}

void Quovera_MainWindows::on_actionShow_AI_Filtered_Model_triggered()
{
    Ui_Quovera_MainWindows& f = *ui;
    if (f.actionShow_AI_Filtered_Model->isChecked() &&
        !ui->vtk_widget->sectionArrays().array(SectionArray::AiFiltered))
        ui->vtk_widget->buildAiFilteredValues();
    // The values are built before this call, because switchLayer() takes the palette range from
    // the array, and a layer without values would keep the old range. isIsolineType looks at the
    // mode alone, with no list of layers to carry lines over from.
    switchLayer({.slotName = "on_actionShow_AI_Filtered_Model_triggered",
                 .own = f.actionShow_AI_Filtered_Model,
                 .unchecks = {f.actionShow_AI_Difference_Map, f.actionShow_Tomographic_Profile,
                              f.actionVertical_Gradient, f.actionLaplacian_Gradient,
                              f.actionShow_Attenuation_Tomography_Profile, f.actionShow_Q_Factor_Tomography,
                              f.actionShow_Information_Density_Layer, f.actionNormalized_vertical_gradient},
                 .iso = isIsolineType,
                 .array = SectionArray::AiFiltered});
}

void Quovera_MainWindows::on_actionShow_AI_Difference_Map_triggered()
{
    Ui_Quovera_MainWindows& f = *ui;
    if (f.actionShow_AI_Difference_Map->isChecked() &&
        !ui->vtk_widget->sectionArrays().array(SectionArray::AiDifference))
        ui->vtk_widget->buildAiDifferenceValues();
    switchLayer({.slotName = "on_actionShow_AI_Difference_Map_triggered",
                 .own = f.actionShow_AI_Difference_Map,
                 .unchecks = {f.actionShow_AI_Filtered_Model, f.actionShow_Tomographic_Profile,
                              f.actionVertical_Gradient, f.actionLaplacian_Gradient,
                              f.actionShow_Attenuation_Tomography_Profile, f.actionShow_Q_Factor_Tomography,
                              f.actionShow_Information_Density_Layer, f.actionNormalized_vertical_gradient},
                 .iso = isIsolineType,
                 .array = SectionArray::AiDifference});
}

void Quovera_MainWindows::on_actionShow_Tomographic_Profile_triggered()
{
    Ui_Quovera_MainWindows& f = *ui;
    for (QAction* a : {f.actionVertical_Gradient, f.actionLaplacian_Gradient, f.actionShow_Information_Density_Layer,
                       f.actionNormalized_vertical_gradient, f.actionShow_Attenuation_Tomography_Profile,
                       f.actionShow_AI_Filtered_Model, f.actionShow_AI_Difference_Map,
                       f.actionShow_Q_Factor_Tomography})
        uncheckLayerAction(a, true);
    // The slot does not read its own check mark: a click leads to the velocity whether it checked
    // or unchecked the action.
    contourOnVelocity = true;
    logSlot("Quovera_MainWindows::on_actionShow_Tomographic_Profile_triggered");
    const int m = ui->vtk_widget->showType;
    // Empty when m matches no layer and overlay; the velocity is then drawn alone. Over the
    // velocity, rays stay rays and no overlay stays none, while every other overlay becomes
    // contour lines.
    const std::optional<SectionMode> shown = sectionModeOf(m);
    Overlay overlay = Overlay::None;
    if (shown && shown->array == SectionArray::Velocity) {
        // Already the velocity: its palette range stays.
        overlay = shown->overlay == Overlay::Rays ? Overlay::Rays
                                                  : (shown->overlay == Overlay::None ? Overlay::None
                                                                                     : Overlay::ContourLines);
    } else {
        setPaletteRangeOf(SectionArray::Velocity);
        // The contour lines of these layers, and the rays over the two
        // gradients, stay over the velocity.
        using SA = SectionArray;
        // Lines over the attenuation become lines over the velocity, while lines over the
        // information density or the normalized gradient are in neither list and give the velocity
        // alone.
        if (shown && shown->overlay == Overlay::ContourLines &&
            isAnyOf(shown->array, {SA::VerticalGradient, SA::Laplacian, SA::Attenuation, SA::QFactor, SA::AiFiltered,
                                   SA::AiDifference}))
            overlay = Overlay::ContourLines;
        else if (shown && shown->overlay == Overlay::Rays &&
                 isAnyOf(shown->array, {SA::VerticalGradient, SA::Laplacian}))
            overlay = Overlay::Rays;
    }
    const int mode = modeNumber(SectionArray::Velocity, overlay);
    redrawModelView(mode);
    update_palette_widget();
    showModelTab();
}

void Quovera_MainWindows::on_actionShow_rays_triggered()
{
    const bool checked = ui->actionShow_rays->isChecked();
    logSlot(checked ? "Quovera_MainWindows::on_actionShow_rays_triggered: true"
                    : "Quovera_MainWindows::on_actionShow_rays_triggered: false");
    const int m = ui->vtk_widget->showType;
    if (!checked) {
        redrawModelView(ui->actionVertical_Gradient->isChecked()
                            ? modeNumber(SectionArray::VerticalGradient, Overlay::None)
                            : ProfileShowType::Velocity);
        return;
    }
    // The AI layers go back to the velocity for their rays.
    const SectionArray before = arrayForMode(m);
    const bool aiLayer = isAiType(m);
    if (isRayType(m) && !aiLayer)
        return; // already showing rays
    const int mode = aiLayer ? ProfileShowType::VelocityRays : modeNumber(before, Overlay::Rays);
    // Renews the range only when the layer changes: going from the Laplacian to its rays keeps it,
    // going from an AI layer to velocity rays takes the velocity's.
    if (arrayForMode(mode) != before)
        setPaletteRangeOf(arrayForMode(mode));
    redrawModelView(mode);
    update_palette_widget();
}

// ---------------------------------------------------------------------------
// Contour lines

SectionArray Quovera_MainWindows::contourArrayOf(int mode) const
{
    // Lines follow the values the levels were given in: gradient levels
    // contour the gradient, not the velocity beneath it.
    return arrayForMode(mode);
}

void Quovera_MainWindows::rebuildContourFilter(int mode)
{
    vtkViewer* view = ui->vtk_widget;
    // Without a grid the filter already in the view stays as it is.
    if (!view->getGrid())
        return;
    logSlot("Creating contours");
    // Custom levels and equal spacing are independent, and either can be off: with only 10 equally
    // spaced levels the filter gets this empty set and a count of 10; with only custom levels it
    // gets those and 0.
    const std::set<double> none;
    const std::set<double>& levels = contourCustomized ? contourValues : none;
    const int count = contourEquallySpaced ? contourCount : 0;
    view->contourFilter = makeContourFilter(view->getGrid(), sectionArrayName(contourArrayOf(mode)), levels, count);
}

void Quovera_MainWindows::on_actionShow_Contour_Lines_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_Contour_Lines_triggered");
    Ui_Quovera_MainWindows& f = *ui;
    vtkViewer* view = ui->vtk_widget;
    // With no filled, velocity or vertical gradient contours flagged so far, the checked layer
    // decides what the dialog starts with. A layer other than the two gradients named here starts
    // with the velocity.
    if (!contourFilled && !contourOnVelocity && !contourOnVerticalGradient) {
        if (f.actionVertical_Gradient->isChecked())
            contourOnVerticalGradient = true;
        else if (f.actionLaplacian_Gradient->isChecked())
            contourOnLaplacianGradient = true;
        else
            contourOnVelocity = true;
    }
    const int m = view->showType;
    const SectionArray shown = arrayForMode(m);
    // The layer a contour flag names, looked at in this order.
    auto flaggedLayer = [&](bool withNormalized) -> std::optional<SectionArray> {
        // Several flags can be set at once; the first hit wins, so the vertical gradient goes
        // before the information density.
        if (contourOnVerticalGradient) return SectionArray::VerticalGradient;
        if (contourOnLaplacianGradient) return SectionArray::Laplacian;
        if (contourOnInfoDensity) return SectionArray::InformationDensity;
        if (withNormalized && contourOnNormalizedGradient) return SectionArray::NormalizedGradient;
        return std::nullopt;
    };
    // The layer the lines of a choice in the dialog go on: the filled
    // velocity contours, else the layer chosen, else the layer another
    // contour flag names, else the layer shown when it takes no flag, else
    // velocity (the order of flaggedLayer).
    const auto linesMode = [&](bool filled, bool onGradient, bool onLaplacian) -> int {
        if (filled)
            return ProfileShowType::VelocityFilledContours;
        if (onGradient)
            return modeNumber(SectionArray::VerticalGradient, Overlay::ContourLines);
        if (onLaplacian)
            return modeNumber(SectionArray::Laplacian, Overlay::ContourLines);
        // The dialog has no choice for these two layers, so their flags are read from the window
        // instead of being passed in.
        if (contourOnInfoDensity)
            return modeNumber(SectionArray::InformationDensity, Overlay::ContourLines);
        if (contourOnNormalizedGradient)
            return modeNumber(SectionArray::NormalizedGradient, Overlay::ContourLines);
        // With the attenuation on screen and nothing else flagged or chosen, the lines go on the
        // attenuation; with the velocity on screen the call falls through to the velocity.
        if (!hasContourFlag(shown))
            return modeNumber(shown, Overlay::ContourLines);
        return ProfileShowType::VelocityContours;
    };
    // The levels' range of each choice: the values of the layer it contours.
    const auto levelRange = [&](int target) {
        // A layer without values offers 0 to 1, so the dialog still gets a proper interval.
        const ValueRange range = view->sectionArrays().usableRange(contourArrayOf(target));
        return contourlines_dialog::LevelRange{range.isEmpty() ? 0.0 : range.min, range.isEmpty() ? 1.0 : range.max,
                                               unitQuantity(target), contourUnitText(arrayForMode(target))};
    };
    // The entries are positional: filled, vertical gradient, Laplacian, then the remaining case,
    // and they must match the members of LevelRanges. The last one follows the window's flags and
    // the shown layer, so it can be another range than the velocity's.
    const contourlines_dialog::LevelRanges ranges{levelRange(linesMode(true, false, false)),
                                                  levelRange(linesMode(false, true, false)),
                                                  levelRange(linesMode(false, false, true)),
                                                  levelRange(linesMode(false, false, false))};

    contourlines_dialog dialog(tomoDoc.g, contourEquallySpaced, contourCount, contourCustomized, contourValues,
                               contourFilled, contourOnVelocity, contourOnVerticalGradient,
                               contourOnLaplacianGradient, contourColor, contourFontSize, ranges, this);
    const int result = shellhooks::runDialog(dialog);
    int mode = ProfileShowType::Velocity;
    if (result != QDialog::Accepted) {
        // Cancelling removes the contour lines.
        if (shownBy(m).overlay == Overlay::ContourLines)
            mode = modeNumber(shown, Overlay::None);
        setPaletteRangeOf(arrayForMode(mode));
    } else if (!dialog.isCustomized() && !dialog.isEquallySpaced()) {
        // No levels: the layer alone.
        if (const std::optional<SectionArray> flagged = flaggedLayer(false))
            mode = modeNumber(*flagged, Overlay::None);
        else if (!hasContourFlag(shown))
            mode = modeNumber(shown, Overlay::None);
        setPaletteRangeOf(arrayForMode(mode));
    } else {
        // The dialog's choices are stored first, because rebuildContourFilter() below takes the
        // levels and the count from these members.
        contourFilled = dialog.showFilledContours();
        contourOnVerticalGradient = dialog.showGradientContours();
        contourOnLaplacianGradient = dialog.showLaplacianGradientContours();
        contourOnVelocity = dialog.showProfileContours();
        contourColor = dialog.color;
        contourFontSize = dialog.fontSize();
        view->contourFontSize = contourFontSize;
        view->contourLabelEveryN = dialog.labelEveryN();
        contourCustomized = dialog.isCustomized();
        // Values and count are taken over only when their kind is in use, so switching one off
        // keeps its last entries for the next time the dialog opens.
        if (contourCustomized)
            contourValues = dialog.values();
        contourEquallySpaced = dialog.isEquallySpaced();
        if (contourEquallySpaced)
            contourCount = dialog.numberOfValues();
        logSlot(("Equally Spaced Contours: " +
                 (contourEquallySpaced ? std::to_string(contourCount) : std::string("false")))
                    .c_str());
        logSlot(contourCustomized ? "Customized Contours: true" : "Customized Contours: false");
        logSlot(contourOnVerticalGradient ? "Contours on Vertical Gradient: true"
                                          : "Contours on Vertical Gradient: false");
        logSlot(contourOnLaplacianGradient ? "Contours on Laplacian Gradient: true"
                                           : "Contours on Laplacian Gradient: false");
        logSlot(contourFilled ? "Filled Contours: true" : "Filled Contours: false");

        // The mode comes before the filter because it names the array the levels contour, and the
        // filter comes before the redraw that shows it.
        mode = linesMode(contourFilled, contourOnVerticalGradient, contourOnLaplacianGradient);
        rebuildContourFilter(mode);
        // QColor gives its components from 0 to 1: a red of 255 becomes 1.0.
        view->contourColor[0] = contourColor.redF();
        view->contourColor[1] = contourColor.greenF();
        view->contourColor[2] = contourColor.blueF();
        // The check marks follow the flags, so a layer picked in the dialog also shows as chosen
        // in the menu; setChecked() does not start the layer slots.
        f.actionVertical_Gradient->setChecked(contourOnVerticalGradient);
        f.actionNormalized_vertical_gradient->setChecked(contourOnNormalizedGradient);
        f.actionLaplacian_Gradient->setChecked(contourOnLaplacianGradient);
        f.actionShow_Information_Density_Layer->setChecked(contourOnInfoDensity);
        setPaletteRangeOf(arrayForMode(mode));
    }
    redrawModelView(mode);
    update_palette_widget();
    // None of the modes chosen above carries rays, so the action must not stay checked.
    f.actionShow_rays->setChecked(false);
    showModelTab();
}

// ---------------------------------------------------------------------------
// Symbols, decorations and the camera

void Quovera_MainWindows::setGeophoneSize(QAction* chosen, double scale)
{
    // The sizes exclude each other by hand, which still allows none to be checked: with the normal
    // size on, choosing small clears it and sets 0.5, and a second click on small hides the
    // geophones.
    for (QAction* a : {ui->actionSmallGeo, ui->actionNormalGeo, ui->actionLargeGeo})
        if (a != chosen)
            a->setChecked(false);
    ui->vtk_widget->showGeophones = chosen->isChecked();
    ui->vtk_widget->geophoneScale = scale;
    redrawModelView(ProfileShowType::Redraw);
}

void Quovera_MainWindows::on_actionSmallGeo_triggered() { setGeophoneSize(ui->actionSmallGeo, 0.5); }
void Quovera_MainWindows::on_actionNormalGeo_triggered() { setGeophoneSize(ui->actionNormalGeo, 1.0); }
void Quovera_MainWindows::on_actionLargeGeo_triggered() { setGeophoneSize(ui->actionLargeGeo, 2.0); }

void Quovera_MainWindows::on_actionShow_scalarbar_triggered()
{
    // Sets a field and redraws the mode in place, so layer and overlay need not be worked out;
    // grid lines and title below work the same way.
    ui->vtk_widget->showScalarBar = ui->actionShow_scalarbar->isChecked();
    redrawModelView(ProfileShowType::Redraw);
}

void Quovera_MainWindows::on_actionShow_Grid_Lines_triggered()
{
    ui->vtk_widget->showGridLines = ui->actionShow_Grid_Lines->isChecked();
    redrawModelView(ProfileShowType::Redraw);
}

void Quovera_MainWindows::on_actionShow_title_triggered()
{
    ui->vtk_widget->showTitle = ui->actionShow_title->isChecked();
    redrawModelView(ProfileShowType::Redraw);
}

void Quovera_MainWindows::on_actionReset_View_triggered()
{
    logSlot("Quovera_MainWindows::on_actionReset_View_triggered");
    // resetView() is called directly and not through redrawModelView(), so the refraction data has
    // to be handed over here.
    ui->vtk_widget->refractionData = refractionData;
    ui->vtk_widget->resetView(ProfileShowType::Redraw);
}

void Quovera_MainWindows::on_actionShow_Geophones_triggered() {}
