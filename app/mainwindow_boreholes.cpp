/*
 * Lets the user import, edit and show boreholes on the section. The import and manager dialogs run
 * on their own results, and `boreholeSet` changes only after a dialog was accepted. The slots then
 * mark the document modified where its content changed, and finish in redrawSectionBoreholes(),
 * which hands the set to the section view. Both dialogs also get a ground profile built from the
 * geophone positions.
 */
#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "borehole_import_dialog.h"
#include "borehole_manager_dialog.h"
#include "borehole_merge.h"
#include "logger.h"
#include "prompt_service.h"
#include "shell_hooks.h"
#include "topography.h"

#include <algorithm>
#include <cmath>
#include <exception>

// Borehole actions.

std::function<double(double)> Quovera_MainWindows::topographyInterpolator() const
{
    // Points with a NaN or infinite coordinate are left out: a NaN x would break the ordering the
    // sort below relies on.
    std::vector<std::pair<double, double>> points;
    for (const std::vector<Point2D>& spread : tomoDoc.goephonesStringSet)
        for (const Point2D& p : spread)
            if (std::isfinite(p.x) && std::isfinite(p.z))
                points.emplace_back(p.x, p.z);
    // The returned function is empty here, so a caller has to test it before calling it.
    if (points.empty())
        return {};
    // Points with equal x keep the order of their spreads, because the sort is stable.
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return TopographyInterpolator(std::move(points));
}

void Quovera_MainWindows::redrawSectionBoreholes()
{
    // The section view draws the overlay from `boreholeSet` while the
    // show-boreholes action is checked; mode 6 redraws the current mode.
    vtkViewer* view = ui->vtk_widget;
    // The view gets the address of the member, not a copy, so later changes of the set need only a
    // redraw.
    view->boreholes = &boreholeSet;
    view->showBoreholes = ui->actionShow_Boreholes->isChecked();
    if (view->getGrid())
        view->showProfile(ProfileShowType::Redraw);
}

void Quovera_MainWindows::on_actionImport_Boreholes_triggered()
{
    logSlot("Quovera_MainWindows::on_actionImport_Boreholes_triggered");
    try {
        BoreholeImportDialog dialog(topographyInterpolator(), this);
        if (shellhooks::runDialog(dialog) != QDialog::Accepted)
            return;
        for (const Borehole& b : dialog.importedBoreholes)
            mergeImportedBorehole(boreholeSet.boreholes, b);
        // setChecked() does not emit triggered(), so the slot of this action does not run and the
        // redraw has to be called here.
        ui->actionShow_Boreholes->setChecked(true);
        setModified(true);
        redrawSectionBoreholes();
    } catch (const std::exception& e) {
        prompts().critical(this, tr("Import boreholes"), QString::fromUtf8(e.what()));
    }
}

void Quovera_MainWindows::on_actionBoreholes_triggered()
{
    logSlot("Quovera_MainWindows::on_actionBoreholes_triggered");
    try {
        BoreholeManagerDialog dialog(boreholeSet, topographyInterpolator(), this);
        if (shellhooks::runDialog(dialog) != QDialog::Accepted)
            return;
        boreholeSet.boreholes = dialog.boreholes;
        boreholeSet.showStratigraphyLegend = dialog.showStratigraphyLegend;
        ui->actionShow_Borehole_Stratigraphy_Legend->setChecked(boreholeSet.showStratigraphyLegend);
        setModified(true);
        redrawSectionBoreholes();
    } catch (const std::exception& e) {
        prompts().critical(this, tr("Boreholes"), QString::fromUtf8(e.what()));
    }
}

void Quovera_MainWindows::on_actionShow_Boreholes_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_Boreholes_triggered");
    redrawSectionBoreholes();
}

void Quovera_MainWindows::on_actionShow_Borehole_Stratigraphy_Legend_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_Borehole_Stratigraphy_Legend_triggered");
    const bool show = ui->actionShow_Borehole_Stratigraphy_Legend->isChecked();
    // The legend flag belongs to the borehole set, so a real change marks the document modified.
    if (show != boreholeSet.showStratigraphyLegend) {
        boreholeSet.showStratigraphyLegend = show;
        setModified(true);
    }
    redrawSectionBoreholes();
}
