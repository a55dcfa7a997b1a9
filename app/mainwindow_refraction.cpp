#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "logger.h"

// Refraction actions.

void Quovera_MainWindows::on_actionRefraction_triggered()
{
    logSlot("Quovera_MainWindows::on_actionRefraction_triggered");
}

void Quovera_MainWindows::on_actionShow_refraction_triggered()
{
    logSlot("Quovera_MainWindows::on_actionShow_refraction_triggered");
}

void Quovera_MainWindows::on_actionRefraction_options_triggered()
{
    logSlot("Quovera_MainWindows::on_actionRefraction_options_triggered");
}
