#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "logger.h"
#include "prompt_service.h"

// Project actions: new, open, save, title, AI auto pick.

void Quovera_MainWindows::on_actionAutoPick_triggered()
{
    logSlot("Quovera_MainWindows::on_actionAutoPick_triggered");
}

void Quovera_MainWindows::on_actionNew_triggered()
{
    logSlot("Quovera_MainWindows::on_actionNew_triggered");
}

void Quovera_MainWindows::on_actionLoad_Project_triggered()
{
    logSlot("Quovera_MainWindows::on_actionLoad_Project_triggered");
}

void Quovera_MainWindows::on_actionSave_Project_triggered()
{
    logSlot("Quovera_MainWindows::on_actionSave_Project_triggered");
}

void Quovera_MainWindows::on_actionSet_title_triggered()
{
    logSlot("Quovera_MainWindows::on_actionSet_title_triggered");
}

bool Quovera_MainWindows::saveProjectAs()
{
    logSlot("Quovera_MainWindows::saveProjectAs");
    prompts().warning(this, tr("Save Project"), tr("Saving projects is not available in this build."));
    return false;
}

void Quovera_MainWindows::on_actionSave_Project_As_triggered()
{
    if (saveProjectAs())
        updateWindowTitle(false);
}
