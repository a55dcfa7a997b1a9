#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "logger.h"

// Display-mode, overlay and palette actions of the section view.

void Quovera_MainWindows::on_vtk_palette_changed()
{
    logSlot("Quovera_MainWindows::on_vtk_palette_changed");
}

void Quovera_MainWindows::update_palette_min(int /*unused*/)
{
    logSlot("Quovera_MainWindows::update_palette_min");
}

void Quovera_MainWindows::update_palette_max(int /*unused*/)
{
    logSlot("Quovera_MainWindows::update_palette_max");
}

void Quovera_MainWindows::on_actionShow_Contour_Lines_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_Contour_Lines_triggered");
}

void Quovera_MainWindows::on_actionPalette_triggered()
{
    logSlot("Quovera_MainWindows::on_actionPalette_triggered");
}

void Quovera_MainWindows::on_actionShow_rays_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_rays_triggered");
}

void Quovera_MainWindows::on_actionReset_View_triggered()
{
    logSlot("Quovera_MainWindows::on_actionReset_View_triggered");
}

void Quovera_MainWindows::on_actionVertical_Gradient_triggered()
{
    logSlot("Quovera_MainWindows::on_actionVertical_Gradient_triggered");
}

void Quovera_MainWindows::on_actionLaplacian_Gradient_triggered()
{
    logSlot("Quovera_MainWindows::on_actionLaplacian_Gradient_triggered");
}

void Quovera_MainWindows::on_actionShow_Tomographic_Profile_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_Tomographic_Profile_triggered");
}

void Quovera_MainWindows::on_actionSmallGeo_triggered()
{
    logSlot("Quovera_MainWindows::on_actionSmallGeo_triggered");
}

void Quovera_MainWindows::on_actionLargeGeo_triggered()
{
    logSlot("Quovera_MainWindows::on_actionLargeGeo_triggered");
}

void Quovera_MainWindows::on_actionNormalGeo_triggered()
{
    logSlot("Quovera_MainWindows::on_actionNormalGeo_triggered");
}

void Quovera_MainWindows::on_actionShow_scalarbar_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_scalarbar_triggered");
}

void Quovera_MainWindows::on_actionShow_Information_Density_Layer_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_Information_Density_Layer_triggered");
}

void Quovera_MainWindows::on_actionShow_Grid_Lines_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_Grid_Lines_triggered");
}

void Quovera_MainWindows::on_actionShow_title_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_title_triggered");
}

void Quovera_MainWindows::on_actionNormalized_vertical_gradient_triggered()
{
    logSlot("Quovera_MainWindows::on_actionNormalized_vertical_gradient_triggered");
}

void Quovera_MainWindows::on_actionShow_Attenuation_Tomography_Profile_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_Attenuation_Tomography_Profile_triggered");
}

void Quovera_MainWindows::on_actionShow_Q_Factor_Tomography_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_Q_Factor_Tomography_triggered");
}

void Quovera_MainWindows::on_actionShow_AI_Filtered_Model_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_AI_Filtered_Model_triggered");
}

void Quovera_MainWindows::on_actionShow_AI_Difference_Map_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_AI_Difference_Map_triggered");
}

void Quovera_MainWindows::on_actionShow_Geophones_triggered() {}
