#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "logger.h"

// Borehole actions.

void Quovera_MainWindows::on_actionImport_Boreholes_triggered()
{
    logSlot("Quovera_MainWindows::on_actionImport_Boreholes_triggered");
}

void Quovera_MainWindows::on_actionBoreholes_triggered()
{
    logSlot("Quovera_MainWindows::on_actionBoreholes_triggered");
}

void Quovera_MainWindows::on_actionShow_Boreholes_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_Boreholes_triggered");
}

void Quovera_MainWindows::on_actionShow_Borehole_Stratigraphy_Legend_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_Borehole_Stratigraphy_Legend_triggered");
}
