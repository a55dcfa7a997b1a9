#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "logger.h"

// Tomography run and model actions.

void Quovera_MainWindows::on_tomo_stopped()
{
    logSlot("Quovera_MainWindows::on_tomo_stopped");
}

void Quovera_MainWindows::on_actionRun_tomography_inversion_triggered()
{
    logSlot("Quovera_MainWindows::on_actionRun_tomography_inversion_triggered");
}

void Quovera_MainWindows::on_actionDefine_model_velocity_triggered()
{
    logSlot("Quovera_MainWindows::on_actionDefine_model_velocity_triggered");
}

void Quovera_MainWindows::on_actionAI_Filter_Comparison_triggered()
{
    logSlot("Quovera_MainWindows::on_actionAI_Filter_Comparison_triggered");
}

void Quovera_MainWindows::on_actionRestore_previous_model_triggered()
{
    logSlot("Quovera_MainWindows::on_actionRestore_previous_model_triggered");
}
