#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "logger.h"

// Data exports, reports and the traveltime table.

void Quovera_MainWindows::on_actionExport_tomographic_data_triggered()
{
    logSlot("Quovera_MainWindows::on_actionExport_tomographic_data_triggered");
}

void Quovera_MainWindows::on_actionExport_surfer_grd_triggered()
{
    logSlot("Quovera_MainWindows::on_actionExport_surfer_grd_triggered");
}

void Quovera_MainWindows::on_actionPDF_triggered()
{
    logSlot("Quovera_MainWindows::on_actionPDF_triggered");
}

void Quovera_MainWindows::on_actionODT_triggered()
{
    logSlot("Quovera_MainWindows::on_actionODT_triggered");
}

void Quovera_MainWindows::on_actionExport_TravelTimes_triggered()
{
    logSlot("Quovera_MainWindows::on_actionExport_TravelTimes_triggered");
}

void Quovera_MainWindows::on_actionExportTomographic_profile_2_KML_triggered()
{
    logSlot("Quovera_MainWindows::on_actionExportTomographic_profile_2_KML_triggered");
}

void Quovera_MainWindows::on_actionExportSeismic_line_triggered()
{
    logSlot("Quovera_MainWindows::on_actionExportSeismic_line_triggered");
}

void Quovera_MainWindows::on_actionGridded_Data_triggered()
{
    logSlot("Quovera_MainWindows::on_actionGridded_Data_triggered");
}

void Quovera_MainWindows::on_actionVertical_average_velocity_profile_triggered()
{
    logSlot("Quovera_MainWindows::on_actionVertical_average_velocity_profile_triggered");
}

void Quovera_MainWindows::on_actionView_travel_times_table_triggered()
{
    logSlot("Quovera_MainWindows::on_actionView_travel_times_table_triggered");
}
