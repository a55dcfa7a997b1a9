#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "logger.h"

// Geometry, geographic reference and grid actions.

void Quovera_MainWindows::on_actionGeometry_triggered()
{
    logSlot("Quovera_MainWindows::on_actionGeometry_triggered");
}

void Quovera_MainWindows::on_actionGrid_triggered()
{
    logSlot("Quovera_MainWindows::on_actionGrid_triggered");
}

void Quovera_MainWindows::on_actionSet_geography_coordinates_triggered()
{
    logSlot("Quovera_MainWindows::on_actionSet_geography_coordinates_triggered");
}
