#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "logger.h"

// Image exports of the section and the traces.

void Quovera_MainWindows::on_actionImages_triggered()
{
    logSlot("Quovera_MainWindows::on_actionImages_triggered");
}

void Quovera_MainWindows::on_actionScreenshot_triggered()
{
    logSlot("Quovera_MainWindows::on_actionScreenshot_triggered");
}

void Quovera_MainWindows::on_actionDXF_triggered()
{
    logSlot("Quovera_MainWindows::on_actionDXF_triggered");
}

void Quovera_MainWindows::on_actionSVG_triggered()
{
    logSlot("Quovera_MainWindows::on_actionSVG_triggered");
}
