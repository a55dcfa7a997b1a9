#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "logger.h"

// Seismic and traveltime import actions.

void Quovera_MainWindows::on_actionLoad_TT_triggered()
{
    logSlot("Quovera_MainWindows::on_actionLoad_TT_triggered");
}

void Quovera_MainWindows::on_actionImport_from_Csv_triggered() {}
