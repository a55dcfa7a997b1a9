#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "logger.h"

// Trace processing actions.

void Quovera_MainWindows::on_actionFilter_triggered()
{
    logSlot("Quovera_MainWindows::on_actionFilter_triggered");
}

void Quovera_MainWindows::on_actionAGC_triggered()
{
    logSlot("Quovera_MainWindows::on_actionAGC_triggered");
}

void Quovera_MainWindows::on_actionAuto_improve_triggered()
{
    logSlot("Quovera_MainWindows::on_actionAuto_improve_triggered");
}

void Quovera_MainWindows::on_actionApply_Tacet_triggered()
{
    logSlot("Quovera_MainWindows::on_actionApply_Tacet_triggered");
}

void Quovera_MainWindows::on_actionSample_amplitudes_triggered()
{
    logSlot("Quovera_MainWindows::on_actionSample_amplitudes_triggered");
}

void Quovera_MainWindows::on_actionSet_travel_times_tollerance_triggered()
{
    logSlot("Quovera_MainWindows::on_actionSet_travel_times_tollerance_triggered");
}

void Quovera_MainWindows::on_actionDefine_frequence_triggered()
{
    logSlot("Quovera_MainWindows::on_actionDefine_frequence_triggered");
}

// Runs at every change of the action, enabling included.
void Quovera_MainWindows::on_actionSet_sempling_window_changed() {}
void Quovera_MainWindows::on_actionEnable_attenuation_processing_changed() {}

void Quovera_MainWindows::on_actionSet_sempling_window_triggered() {}
