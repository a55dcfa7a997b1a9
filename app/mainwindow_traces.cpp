/*
 * Feeds the seismogram widgets, one single view plus one per trace set, from the document and
 * display state held by the window. Options reach the views through seismograms() or a guarded
 * loop; a zoom change also ends in updateWindowZooming(), which works out the minimum size.
 * resetTraces() drops the side-by-side views and builds new ones with the options in force, so it
 * belongs after a change of trace sets. Shot stepping goes through showShot(), which moves the
 * single view, both previews and the filtered checkbox together. Each zoom factor is paired with a
 * step counter that must change with it.
 */
#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "draw_all_traces_widget.h"
#include "drawTraces.h"
#include "drawttime.h"
#include "logger.h"
#include "marlixgui/widgets/dropdowntoolbutton.h"
#include "plot_attenuation.h"
#include "prompt_service.h"
#include "traveltime_ranges.h"

#include <QAction>
#include <QCheckBox>
#include <QScrollArea>
#include <QSplitter>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

// Trace display actions: the seismogram views, their zoom and display
// options, shot stepping, and the reactions to the seismograms' signals.

namespace {
constexpr double zoomStep = 1.25;
}

// The single view comes first, then the side-by-side ones. The list is built anew at each call and
// owns nothing; it must not be kept across resetTraces(), which replaces the side-by-side views.
std::vector<drawTraces*> Quovera_MainWindows::seismograms() const
{
    std::vector<drawTraces*> all{ui->widget_3};
    for (unsigned i = 0; i < ui->showTracesWidget->traceWidgetCount(); ++i)
        if (drawTraces* w = ui->showTracesWidget->traceWidget(i))
            all.push_back(w);
    return all;
}

void Quovera_MainWindows::resetTraces()
{
    // One side-by-side seismogram per trace set: a document without traces
    // keeps none of the previous ones.
    DrawAllTracesWidget& all = *ui->showTracesWidget;
    all.clearTraceWidgets();
    for (std::size_t i = 0; i < tomoDoc.traceSets.size(); ++i) {
        auto w = std::make_unique<drawTraces>(this);
        w->setTomoDoc(&tomoDoc);
        // Each seismogram shows the shot recorded in its trace set.
        int shot = tomoDoc.shotIndexForTraceSet(static_cast<int>(i));
        // A negative result means no shot was found for the set, which then falls back to its own
        // position: set 2 shows index 2.
        if (shot < 0)
            shot = static_cast<int>(i);
        w->setIndex(shot);
        w->ttimeWidget = ui->target_tt_plot;
        w->attenuationPlot = ui->target_att_plot;
        w->showFiltered = false;
        w->setMagnifierEnabled(ui->actionTrace_magnifier->isChecked());
        // The new views take the display options now in force.
        w->setFillWiggle(ui->actionFill_wiggle->isChecked());
        w->setCutWaveForm(settings.cutHorizontal);
        w->setShowAllPicks(ui->showAllPicksCB->isChecked());
        w->setShowSimulatedTT(ui->showSimTT_CB->isChecked());
        w->intensityMap = ui->actionShow_intensity_map->isChecked();
        w->setZoom(zoomTime, zoomTraces);
        all.addTraceWidget(w.release());

        if (!logger)
            continue;
        std::string line = "[resetTraces] widget=" + std::to_string(i);
        if (i < tomoDoc.ttArray.size()) {
            const TravelTime& tt = tomoDoc.ttArray[i];
            // Cast to unsigned, so that one comparison catches both ends: a traceSetID of -1
            // becomes 4294967295, fails the test against the number of sets and is logged as out
            // of range instead of being used as an index.
            const auto id = static_cast<std::uint32_t>(tt.traceSetID);
            line += " traceSetIndex=" + std::to_string(id) + " ttMisurati=" + std::to_string(tt.ttMisurati.size());
            if (id < tomoDoc.traceSets.size())
                line += " tsTraceCount=" + std::to_string(tomoDoc.traceSets[id].traces.size());
            else
                line += " tsID_outOfRange=" + std::to_string(id);
        } else {
            line += " noTravelTime";
        }
        logger->log(line, 0);
    }
}

// ---------------------------------------------------------------------------
// Signals of the seismograms

void Quovera_MainWindows::on_pickEdited()
{
    logSlot("Quovera_MainWindows::on_pickEdited");
    ui->plotAttPreview->document = &tomoDoc;
    ui->plotAttPreview->loadAmplitudeSeries();
    ui->travelTimePreview->setTomoDoc(&tomoDoc);
    ui->tt_container->repaint();
    if (tomoDoc.hasTravelTimes())
        enable_draw_travel_times();
    updateWindowTitle(true);
    schedulePickReview();
}

void Quovera_MainWindows::on_mousemoved(int i)
{
    ui->travelTimePreview->setIndex(i);
    ui->travelTimePreview->repaint();
    ui->plotAttPreview->selectedShot = i;
    ui->plotAttPreview->repaint();
}

void Quovera_MainWindows::refreshPickViews()
{
    ui->widget_3->repaint();
    ui->widget_3->ttimeWidget = ui->target_tt_plot;
    ui->widget_3->attenuationPlot = ui->target_att_plot;
    ui->target_tt_plot->setTomoDoc(&tomoDoc);
    ui->target_tt_plot->repaint();
    ui->target_att_plot->document = &tomoDoc;
    ui->target_att_plot->loadAttenuationSeries();
    ui->target_att_plot->repaint();
    ui->tt_container->repaint();
    ui->showTracesWidget->repaintVisibleTraces();
}

// ---------------------------------------------------------------------------
// Shot stepping

void Quovera_MainWindows::showShot(int index)
{
    // Despite its name the member holds a shot index: the stepping actions bound it by
    // ttArray.size(), and traceSetOfShot() turns it into a trace set where one is needed.
    currentTraceSetIndex = index;
    drawTraces& single = *ui->widget_3;
    if (single.tomoDoc() != &tomoDoc)
        single.setTomoDoc(&tomoDoc);
    single.setIndex(index);
    single.repaint();
    ui->travelTimePreview->setTomoDoc(&tomoDoc);
    ui->travelTimePreview->setIndex(index);
    ui->travelTimePreview->repaint();
    ui->plotAttPreview->document = &tomoDoc;
    ui->plotAttPreview->selectedShot = index;
    ui->plotAttPreview->loadAmplitudeSeries();
    ui->plotAttPreview->repaint();

    // The filtered display follows the trace set the shot was recorded in.
    const TraceSet* set = traceSetOfShot(tomoDoc, index);
    if (!set || !set->hasFiltered) {
        ui->show_filtered_cb->setChecked(false);
        ui->show_filtered_cb->setEnabled(false);
        single.showFiltered = false;
    } else {
        // Processed samples can always be shown; whether they are is the set's choice.
        ui->show_filtered_cb->setEnabled(true);
        ui->show_filtered_cb->setChecked(set->showFiltered);
        single.showFiltered = set->showFiltered;
    }
    // repaint() draws at once, so the call further up ran before showFiltered was settled; this
    // one brings the right samples on screen.
    single.repaint();
}

void Quovera_MainWindows::on_actionNext_file_triggered()
{
    logSlot("Quovera_MainWindows::on_actionNext_file_triggered");
    const std::size_t n = tomoDoc.ttArray.size();
    if (n == 0 || tomoDoc.traceSets.empty()) {
        prompts().warning(this, tr("No Data"), tr("Please load valid seismic traces first."));
        return;
    }
    // Going through unsigned turns a negative index into a huge one, so the single test below
    // catches both ends and falls back to 0.
    std::size_t index = static_cast<std::size_t>(static_cast<unsigned>(currentTraceSetIndex));
    if (index >= n)
        index = 0;
    // Wraps round: with 5 shots, 1 goes to 2 and 4 goes to 0; with a single shot the index stays
    // 0.
    index = index < n - 1 ? index + 1 : 0;
    showShot(static_cast<int>(index));
}

void Quovera_MainWindows::on_actionPrev_file_triggered()
{
    logSlot("Quovera_MainWindows::on_actionPrev_file_triggered");
    const std::size_t n = tomoDoc.ttArray.size();
    if (n == 0 || tomoDoc.traceSets.empty()) {
        prompts().warning(this, tr("No Data"), tr("Please load valid seismic traces first."));
        return;
    }
    std::size_t index = static_cast<std::size_t>(static_cast<unsigned>(currentTraceSetIndex));
    // Index 0 and anything out of range both lead to the last shot: with 5 shots, 0 and 7 give 4,
    // and 3 gives 2. n is at least 1 here, so n - 1 cannot wrap.
    index = (index >= n || index == 0) ? n - 1 : index - 1;
    showShot(static_cast<int>(index));
}

// ---------------------------------------------------------------------------
// Zoom: each step multiplies or divides a factor by 1.25; zooming out only
// undoes earlier zoom-in steps.

void Quovera_MainWindows::stepZoom(double& factor, int& steps, bool in)
{
    // Without a zoom-in step to undo, zooming out does nothing, which keeps the factor from
    // falling below 1.
    if (!in && steps <= 0)
        return;
    factor = in ? factor * zoomStep : factor / zoomStep;
    steps += in ? 1 : -1;
    if (steps == 0)
        factor = 1.0; // no drift after equal steps in and out
    showZoomOnSeismograms();
    applyActionStates(); // zooming out undoes only zoom-in steps
}

void Quovera_MainWindows::showZoomOnSeismograms()
{
    for (drawTraces* w : seismograms())
        w->setZoom(zoomTime, zoomTraces);
    updateWindowZooming();
}

void Quovera_MainWindows::resetZoom()
{
    // Factors and counters are cleared together: a counter left above 0 would let stepZoom()
    // divide a factor of 1 and shrink the view below its normal size.
    zoomTime = zoomTraces = 1.0;
    zoomTimeSteps = zoomTracesSteps = 0;
    showZoomOnSeismograms();
    showZoomInOnSpentButtons();
}

void Quovera_MainWindows::showZoomInOnSpentButtons()
{
    // The face runs the last zoom used: a zoom out with no step left to undo
    // would be a face that does nothing.
    if (zoomTracesSteps == 0)
        zoomTracesButton->setDefaultAction(zoomInAction);
    if (zoomTimeSteps == 0)
        zoomTimeButton->setDefaultAction(zoomTimeInAction);
}

void Quovera_MainWindows::on_actionZoom_in_traces_triggered()
{
    logSlot("Quovera_MainWindows::on_actionZoom_in_traces_triggered");
    stepZoom(zoomTraces, zoomTracesSteps, true);
}

void Quovera_MainWindows::on_actionZoom_out_traces_triggered()
{
    logSlot("Quovera_MainWindows::on_actionZoom_out_traces_triggered");
    stepZoom(zoomTraces, zoomTracesSteps, false);
}

void Quovera_MainWindows::on_actionZoomT_in_traces_triggered()
{
    logSlot("Quovera_MainWindows::on_actionZoomT_in_traces_triggered");
    stepZoom(zoomTime, zoomTimeSteps, true);
}

void Quovera_MainWindows::on_actionZoomT_out_traces_triggered()
{
    logSlot("Quovera_MainWindows::on_actionZoomT_out_traces_triggered");
    stepZoom(zoomTime, zoomTimeSteps, false);
}

void Quovera_MainWindows::updateWindowZooming()
{
    const QWidget* viewport = ui->scrollArea->viewport();
    const int vw = viewport->width();
    const int vh = viewport->height();
    // Only half of the time zoom goes into the height and, when zooming in the window, a quarter
    // of the trace zoom into the width: at factor 1.25 a viewport 1600 wide and 800 high gives
    // 1700 by 900.
    const double timeFactor = (zoomTime - 1.0) * 0.5 + 1.0;
    drawTraces& single = *ui->widget_3;
    if (single.isZoomInWindow()) {
        single.setMinimumSize(static_cast<int>(vw * ((zoomTraces - 1.0) * 0.25 + 1.0)),
                              static_cast<int>(vh * timeFactor));
    } else {
        single.setMinimumSize(0, 0);
        // Without time zoom the seismogram fits the viewport, margins included.
        const QMargins m = ui->scrollAreaWidgetContents->layout()->contentsMargins();
        // The width ignores the trace zoom here. With a viewport height of 800, a time factor of
        // 1.125 and margins of 9 above and below, the minimum height is 882. The clamp to 0 covers
        // a viewport smaller than its margins.
        single.setMinimumSize(std::max(0, vw - m.left() - m.right()),
                              std::max(0, static_cast<int>(vh * timeFactor) - m.top() - m.bottom()));
        if (settings.showAllTraces) {
            const QWidget* allViewport = ui->showTracesWidget->viewport();
            if (allViewport)
                ui->showTracesWidget->setContentMinimumHeight(allViewport->height() * timeFactor);
        }
    }
    single.repaint();
}

void Quovera_MainWindows::zoomInWindow(bool b)
{
    // The flag goes to the views first, because updateWindowZooming() asks the single view which
    // of its two layouts to use.
    for (drawTraces* w : seismograms())
        w->setZoomInWindow(b);
    updateWindowZooming();
}

// ---------------------------------------------------------------------------
// Display options

void Quovera_MainWindows::cutWaveForm(bool b)
{
    // Only the views change here. resetTraces() gives later views settings.cutHorizontal, so a
    // caller that wants the choice to last has to store it there.
    for (drawTraces* w : seismograms())
        w->setCutWaveForm(b);
}

void Quovera_MainWindows::show_fill_wiggle(bool b)
{
    ui->actionFill_wiggle->setChecked(settings.fillWiggle);
    for (drawTraces* w : seismograms())
        w->setFillWiggle(b);
}

void Quovera_MainWindows::update_show_traces(bool show_filtered)
{
    if (show_filtered && !tomoDoc.traceSets.empty()) {
        // The shown shot's trace set must hold processed samples.
        const TraceSet* set = traceSetOfShot(tomoDoc, currentTraceSetIndex);
        if (!set || !set->hasFiltered) {
            std::cout << "NO Filtered trace available : SHOWING ORIGINAL TRACE" << std::endl;
            ui->show_filtered_cb->setEnabled(false);
            // The request goes on as false instead of returning, so that the remembered choice,
            // the checkbox and the views all end up agreeing.
            show_filtered = false;
        }
    }
    // Each trace set remembers the choice (all of them while every set is
    // on screen), so that stepping through the shots keeps it.
    for (std::size_t i = 0; i < tomoDoc.traceSets.size(); ++i) {
        // The shown set is recognised by its address. Sets without filtered samples are left
        // alone, so their flag is not turned on here.
        TraceSet& set = tomoDoc.traceSets[i];
        if (set.hasFiltered && (settings.showAllTraces || &set == traceSetOfShot(tomoDoc, currentTraceSetIndex)))
            set.showFiltered = show_filtered;
    }
    ui->show_filtered_cb->setChecked(show_filtered);
    for (drawTraces* w : seismograms()) {
        w->showFiltered = show_filtered;
        w->repaint();
    }
}

void Quovera_MainWindows::on_showAllPicksCB_stateChanged(int state)
{
    logSlot("Quovera_MainWindows::on_showAllPicksCB_stateChanged");
    // Qt's unchecked state is 0, so a partly checked box would count as on too. New views read the
    // same box in resetTraces().
    for (drawTraces* w : seismograms())
        w->setShowAllPicks(state != 0);
}

void Quovera_MainWindows::on_showSimTT_CB_stateChanged(int state)
{
    logSlot("Quovera_MainWindows::on_showSimTT_CB_stateChanged");
    for (drawTraces* w : seismograms())
        w->setShowSimulatedTT(state != 0);
}

void Quovera_MainWindows::on_showSamplingWindCB_stateChanged(int)
{
    logSlot("Quovera_MainWindows::on_showSamplingWindCB_stateChanged");
    ui->widget_3->showSamplingWindow = ui->showSamplingWindCB->isChecked();
    ui->widget_3->repaint();
}

void Quovera_MainWindows::on_showUncertaintyCBox_stateChanged(int)
{
    logSlot("Quovera_MainWindows::on_showUncertaintyCBox_stateChanged");
    ui->widget_3->showUncertainty = ui->showUncertaintyCBox->isChecked();
    ui->widget_3->repaint();
}

void Quovera_MainWindows::on_showTravelTimeCB_stateChanged(int state)
{
    logSlot("Quovera_MainWindows::on_showTravelTimeCB_stateChanged");
    const int w = ui->parentOfSplit->width();
    if (state != 0) {
        ui->splitter->setSizes({w, 0});
    } else {
        // The second size is the remainder, so rounding loses no pixel: a width of 1001 gives 618
        // and 383.
        const int a = static_cast<int>(0.618 * w);
        ui->splitter->setSizes({a, w - a});
    }
}

void Quovera_MainWindows::on_pushButton_clicked()
{
    // The height is taken from the old state before the flag flips: a collapsed panel opens to 64.
    // Setting maximum and minimum alike leaves the layout no room to choose another height.
    const int height = checkboxPanelCollapsed ? 64 : 0;
    checkboxPanelCollapsed = !checkboxPanelCollapsed;
    ui->layout_of_checkbox->setMaximumHeight(height);
    ui->layout_of_checkbox->setMinimumHeight(height);
}

void Quovera_MainWindows::applyToSeismogramsGuarded(bool on, void (*apply)(drawTraces&, bool))
{
    // The single view does not depend on the trace sets and is handled first. The loop then stops
    // at the smaller of the two counts: 5 widgets and 3 trace sets reach widgets 0 to 2, and the
    // mismatch is logged.
    apply(*ui->widget_3, on);
    const std::size_t widgets = ui->showTracesWidget->traceWidgetCount();
    const std::size_t sets = tomoDoc.traceSets.size();
    if (widgets != sets && logger)
        logger->log("[guard] showTracesWidget count mismatch: widgets=" + std::to_string(widgets) +
                        " traces=" + std::to_string(sets),
                    0);
    for (std::size_t i = 0; i < std::min(widgets, sets); ++i) {
        drawTraces* w = ui->showTracesWidget->traceWidget(static_cast<unsigned>(i));
        if (w)
            apply(*w, on);
        else if (logger)
            logger->log("[guard] null widget at index " + std::to_string(i), 0);
    }
}

// Runs at every change of the action, enabling included.
void Quovera_MainWindows::on_actionShow_intensity_map_changed()
{
    logSlot("Quovera_MainWindows::on_actionShow_intensity_map_changed");
    // The lambda captures nothing, which is what lets it pass as a plain function pointer.
    // intensityMap is a bare field, so the repaint has to be asked for.
    applyToSeismogramsGuarded(ui->actionShow_intensity_map->isChecked(), [](drawTraces& w, bool on) {
        w.intensityMap = on;
        w.repaint();
    });
}

void Quovera_MainWindows::on_actionTrace_magnifier_changed()
{
    logSlot("Quovera_MainWindows::on_actionTrace_magnifier_changed");
    applyToSeismogramsGuarded(ui->actionTrace_magnifier->isChecked(),
                              [](drawTraces& w, bool on) { w.setMagnifierEnabled(on); });
}
