#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "logger.h"

// Trace display actions and the seismogram signals.

void Quovera_MainWindows::resetTraces()
{
    logSlot("Quovera_MainWindows::resetTraces");
}

void Quovera_MainWindows::on_pickEdited()
{
    logSlot("Quovera_MainWindows::on_pickEdited");
}

void Quovera_MainWindows::on_mousemoved(int /*unused*/)
{
    logSlot("Quovera_MainWindows::on_mousemoved");
}

void Quovera_MainWindows::update_show_traces(bool /*unused*/)
{
    logSlot("Quovera_MainWindows::update_show_traces");
}

void Quovera_MainWindows::on_actionNext_file_triggered()
{
    logSlot("Quovera_MainWindows::on_actionNext_file_triggered");
}

void Quovera_MainWindows::on_actionPrev_file_triggered()
{
    logSlot("Quovera_MainWindows::on_actionPrev_file_triggered");
}

void Quovera_MainWindows::on_actionZoom_in_traces_triggered()
{
    logSlot("Quovera_MainWindows::on_actionZoom_in_traces_triggered");
}

void Quovera_MainWindows::on_actionZoom_out_traces_triggered()
{
    logSlot("Quovera_MainWindows::on_actionZoom_out_traces_triggered");
}

void Quovera_MainWindows::on_actionZoomT_in_traces_triggered()
{
    logSlot("Quovera_MainWindows::on_actionZoomT_in_traces_triggered");
}

void Quovera_MainWindows::on_actionZoomT_out_traces_triggered()
{
    logSlot("Quovera_MainWindows::on_actionZoomT_out_traces_triggered");
}

void Quovera_MainWindows::show_fill_wiggle(bool /*unused*/)
{
    logSlot("Quovera_MainWindows::show_fill_wiggle");
}

void Quovera_MainWindows::cutWaveForm(bool /*unused*/)
{
    logSlot("Quovera_MainWindows::cutWaveForm");
}

void Quovera_MainWindows::zoomInWindow(bool /*unused*/)
{
    logSlot("Quovera_MainWindows::zoomInWindow");
}

void Quovera_MainWindows::updateWindowZooming()
{
    logSlot("Quovera_MainWindows::updateWindowZooming");
}

void Quovera_MainWindows::on_showAllPicksCB_stateChanged(int /*unused*/)
{
    logSlot("Quovera_MainWindows::on_showAllPicksCB_stateChanged");
}

void Quovera_MainWindows::on_showTravelTimeCB_stateChanged(int /*unused*/)
{
    logSlot("Quovera_MainWindows::on_showTravelTimeCB_stateChanged");
}

void Quovera_MainWindows::on_showSimTT_CB_stateChanged(int /*unused*/)
{
    logSlot("Quovera_MainWindows::on_showSimTT_CB_stateChanged");
}

void Quovera_MainWindows::on_showSamplingWindCB_stateChanged(int /*unused*/)
{
    logSlot("Quovera_MainWindows::on_showSamplingWindCB_stateChanged");
}

void Quovera_MainWindows::on_showUncertaintyCBox_stateChanged(int /*unused*/)
{
    logSlot("Quovera_MainWindows::on_showUncertaintyCBox_stateChanged");
}

void Quovera_MainWindows::on_pushButton_clicked()
{
    logSlot("Quovera_MainWindows::on_pushButton_clicked");
}

// Runs at every change of the action, enabling included.
void Quovera_MainWindows::on_actionShow_intensity_map_changed() {}
void Quovera_MainWindows::on_actionTrace_magnifier_changed() {}
