/*
 * These slots run gain control, filtering, automatic improvement and amplitude sampling on
 * tomoDoc, then bring the flags, check boxes and plots in line with the result. The shot in view
 * is resolved by currentTraceSet() to an index into tomoDoc.traceSets, and traceSetsToProcess()
 * turns that, or the whole list, into the work list of a run. Display state lives in two places,
 * the showFiltered flag of each trace set and that of the drawing widgets, so a run updates both.
 * For attenuation, the document's switch and has_attenuation must be set before
 * set_attenuation_ui_enabled() is called, because the refresh reads the document.
 */
#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "agc_dialog.h"
#include "dofilteringdialog.h"
#include "draw_all_traces_widget.h"
#include "drawTraces.h"
#include "drawttime.h"
#include "logger.h"
#include "plot_attenuation.h"
#include "prompt_service.h"
#include "shell_hooks.h"
#include "survey_parameter_dialogs.h"
#include "trace_processing.h"

#include <QAction>
#include <QCheckBox>

#include <cstdio>
#include <cmath>
#include <exception>

// Trace processing actions: gain control, filtering, automatic improvement,
// amplitude sampling and the parameters of the picks and the attenuation.
// Processing never changes the recorded samples; each run replaces the
// traces' processed samples.

int Quovera_MainWindows::currentTraceSet() const
{
    // The sign is tested first: a negative index cast to size_t would become a huge number. With
    // no shots the size is 0, so any index ends here.
    if (currentTraceSetIndex < 0 || static_cast<std::size_t>(currentTraceSetIndex) >= tomoDoc.ttArray.size())
        return -1;
    // currentTraceSetIndex counts entries of ttArray, not trace sets; the entry's traceSetID gives
    // the position in traceSets. With three trace sets, a shot whose traceSetID is 1 gives 1,
    // while an ID of 5 or -1 gives -1.
    const int set = tomoDoc.ttArray[static_cast<std::size_t>(currentTraceSetIndex)].traceSetID;
    return set >= 0 && static_cast<std::size_t>(set) < tomoDoc.traceSets.size() ? set : -1;
}

std::vector<int> Quovera_MainWindows::traceSetsToProcess(bool all) const
{
    std::vector<int> sets;
    // With three trace sets, all gives {0, 1, 2}; otherwise the list holds one index, or none when
    // the shot in view has no trace set. Callers have to handle the empty list.
    if (all) {
        for (std::size_t i = 0; i < tomoDoc.traceSets.size(); ++i)
            sets.push_back(static_cast<int>(i));
    } else if (currentTraceSet() >= 0) {
        sets.push_back(currentTraceSet());
    }
    return sets;
}

// Acts on the single-shot view only. The check box is enabled and checked together, so it is not
// left checked but disabled. TraceSet::showFiltered is not touched here and has to be set by the
// caller.
void Quovera_MainWindows::showProcessedTraces(bool show)
{
    ui->show_filtered_cb->setEnabled(show);
    ui->show_filtered_cb->setChecked(show);
    ui->widget_3->showFiltered = show;
    ui->widget_3->repaint();
}

void Quovera_MainWindows::showProcessedInAllTraces()
{
    DrawAllTracesWidget& all = *ui->showTracesWidget;
    // Widget i belongs to trace set i. The loop ends with the shorter of the two lists, and
    // positions without a widget are passed over.
    for (unsigned i = 0; i < all.traceWidgetCount() && i < tomoDoc.traceSets.size(); ++i)
        if (drawTraces* w = all.traceWidget(i)) {
            w->showFiltered = true;
            w->repaint();
        }
}

void Quovera_MainWindows::on_actionAGC_triggered()
{
    logSlot("Quovera_MainWindows::on_actionAGC_triggered");
    try {
        if (tomoDoc.traceSets.empty()) {
            prompts().warning(this, tr("No Data"), tr("Please load seismic data first."));
            return;
        }
        const int current = currentTraceSet();
        // 1000 stands in when there is no shot in view, no trace or no usable interval. An
        // interval of 0.0005 gives 2000. The isfinite test turns away an interval so tiny that its
        // reciprocal overflows; zero, negative and NaN intervals already fail dt > 0.0.
        double rate = 1000.0;
        if (current >= 0 && !tomoDoc.traceSets[static_cast<std::size_t>(current)].traces.empty()) {
            const double dt = tomoDoc.traceSets[static_cast<std::size_t>(current)].traces.front().sampleInterval;
            if (dt > 0.0 && std::isfinite(1.0 / dt))
                rate = 1.0 / dt;
        }
        AGCDialog dialog(rate, this);
        AGCParameters p;
        p.windowLength_ms = settings.agcWindowLength_ms;
        // A stored type other than 1 or 2 falls back to 0, so a settings value of 7 cannot reach
        // the dialog.
        p.type = (settings.agcType == 1 || settings.agcType == 2) ? settings.agcType : 0;
        p.targetLevel = settings.agcTargetLevel;
        p.minGain = settings.agcMinGain;
        p.maxGain = settings.agcMaxGain;
        p.applyToAll = settings.agcApplyToAll;
        p.preserveRelative = settings.agcPreserveRelative;
        dialog.setParameters(p);
        // The preview gets the shot index, not the trace set index in current.
        dialog.setPreviewShot(&tomoDoc, currentTraceSetIndex);
        if (shellhooks::runDialog(dialog) != QDialog::Accepted)
            return;
        p = dialog.getParameters();
        settings.agcWindowLength_ms = p.windowLength_ms;
        settings.agcType = p.type;
        settings.agcTargetLevel = p.targetLevel;
        settings.agcMinGain = p.minGain;
        settings.agcMaxGain = p.maxGain;
        settings.agcApplyToAll = p.applyToAll;
        settings.agcPreserveRelative = p.preserveRelative;
        // Stored before the run, so the accepted parameters are kept even if no trace set is found
        // or the gain control throws.
        settings.save();

        // Showing all traces widens the run even when the dialog's own option is off. The list can
        // be empty only for a single shot, since an empty traceSets was turned away above.
        const std::vector<int> sets = traceSetsToProcess(p.applyToAll || settings.showAllTraces);
        if (sets.empty()) {
            prompts().warning(this, tr("No Data"), tr("The shot in view has no seismic traces."));
            return;
        }
        const GainControlReport report = applyGainControl(tomoDoc, sets, p);
        if (logger && !report.firstTraceDebug.empty())
            logger->log(report.firstTraceDebug, 0);
        // Only the sets the report names are switched to their processed samples; a requested set
        // that was left out keeps its flag.
        for (int s : report.processedSets)
            tomoDoc.traceSets[static_cast<std::size_t>(s)].showFiltered = true;
        if (!report.processedSets.empty())
            markSurveyParameterChanged(); // the processed samples are saved with the project
        showProcessedTraces(true);
        showProcessedInAllTraces();
        char line[96];
        // snprintf cuts the text at the buffer size, so a very large window value shortens the log
        // line instead of overrunning it.
        std::snprintf(line, sizeof line, "AGC applied with window=%fms", p.windowLength_ms);
        if (logger)
            logger->log(line, 0);
        ui->showTracesWidget->repaintVisibleTraces();
        ui->travelTimePreview->setTomoDoc(&tomoDoc);
        ui->travelTimePreview->repaint();
        ui->plotAttPreview->document = &tomoDoc;
        ui->plotAttPreview->loadAmplitudeSeries();
        ui->plotAttPreview->repaint();
    } catch (const std::exception& e) {
        prompts().critical(this, tr("Error"), tr("Gain control failed: %1").arg(QString::fromStdString(e.what())));
    }
}

void Quovera_MainWindows::on_actionFilter_triggered()
{
    try {
        const int current = currentTraceSet();
        if (current < 0) {
            prompts().warning(this, tr("No Data"), tr("Please load seismic data first."));
            return;
        }
        doFilteringDialog dialog(&tomoDoc, currentTraceSetIndex, this);
        dialog.setFilterParameters(settings.filterHighPassEnabled, settings.filterHighPassFreq,
                                   settings.filterHighPassOrder, settings.filterLowPassEnabled,
                                   settings.filterLowPassFreq, settings.filterLowPassOrder,
                                   settings.filterApplyToOriginal, settings.notchEnabled, settings.notchFreq,
                                   settings.notchQ);
        const bool accepted = shellhooks::runDialog(dialog) == QDialog::Accepted;
        TraceSet& set = tomoDoc.traceSets[static_cast<std::size_t>(current)];
        // The parameters are kept on OK even if no filter was applied, so the next dialog starts
        // from them.
        if (accepted) {
            settings.filterHighPassEnabled = dialog.isHighPassEnabled();
            settings.filterHighPassFreq = dialog.highPassFrequency();
            settings.filterHighPassOrder = dialog.highPassOrder();
            settings.filterLowPassEnabled = dialog.isLowPassEnabled();
            settings.filterLowPassFreq = dialog.lowPassFrequency();
            settings.filterLowPassOrder = dialog.lowPassOrder();
            settings.filterApplyToOriginal = dialog.isApplyToOriginal();
            settings.notchEnabled = dialog.isNotchEnabled();
            settings.notchFreq = dialog.notchFrequency();
            settings.notchQ = dialog.notchQ();
            settings.save();
        }
        // The dialog filters a copy: the set takes the result only when the
        // user applied a filter and then pressed OK.
        if (accepted && dialog.filterApplied) {
            std::vector<std::vector<double>> result = dialog.appliedFilteredSamples();
            // Results are matched to traces by position, up to the shorter list. The vectors are
            // moved out of the local result, which is not used afterwards.
            for (std::size_t i = 0; i < set.traces.size() && i < result.size(); ++i)
                set.traces[i].filtered = std::move(result[i]);
            set.hasFiltered = true;
            set.showFiltered = true;
            markSurveyParameterChanged();
            showProcessedTraces(true);
        } else {
            // Cancel, and OK without an applied filter, both end here. The flags and the check box
            // follow what the dialog reports in hadFilteredSamples, and the project is not marked
            // as changed.
            const bool had = dialog.hadFilteredSamples;
            set.hasFiltered = had;
            set.showFiltered = had;
            showProcessedTraces(had);
        }
    } catch (const std::exception& e) {
        prompts().critical(this, tr("Error"), tr("Filtering failed: %1").arg(QString::fromStdString(e.what())));
    }
}

void Quovera_MainWindows::on_actionAuto_improve_triggered()
{
    logSlot("Quovera_MainWindows::on_actionAuto_improve_triggered");
    const std::vector<int> sets = traceSetsToProcess(settings.showAllTraces);
    if (sets.empty()) {
        prompts().warning(this, tr("No Data"), tr("Please load seismic data first."));
        return;
    }
    autoImproveSets(tomoDoc, sets);
    // A set that has no processed samples after the run keeps its flag, so it is not told to show
    // samples it lacks.
    for (int s : sets)
        if (tomoDoc.traceSets[static_cast<std::size_t>(s)].hasFiltered)
            tomoDoc.traceSets[static_cast<std::size_t>(s)].showFiltered = true;
    markSurveyParameterChanged();
    showProcessedTraces(true);
    showProcessedInAllTraces();
}

void Quovera_MainWindows::on_actionApply_Tacet_triggered()
{
    // The log shows the name of the called slot, since the logging is done there.
    on_actionAuto_improve_triggered();
}

void Quovera_MainWindows::on_actionSample_amplitudes_triggered()
{
    logSlot("Quovera_MainWindows::on_actionSample_amplitudes_triggered");
    selectAmplitudeWindowDialog dialog;
    if (shellhooks::runDialog(dialog) != QDialog::Accepted)
        return;
    sampleAmplitudesWith(dialog.getWindowSize());
}

// Shared by the sampling action and by the attenuation switch when it is turned on without
// measured amplitudes.
void Quovera_MainWindows::sampleAmplitudesWith(double window_ms)
{
    char line[96];
    std::snprintf(line, sizeof line, "Sampling window size:%f", window_ms);
    if (logger)
        logger->log(line, 0);
    // Without a single amplitude there is no attenuation to plot or invert:
    // the document is left as after a cancelled window, with the attenuation
    // pages closed until a window that measures something.
    const std::size_t measured = tomoDoc.sampleAmplitudes(window_ms);
    // Set before the refresh on the next line, which reads it from the document. The switch itself
    // is passed on unchanged: a window that measures nothing does not turn attenuation processing
    // off.
    tomoDoc.has_attenuation = measured > 0;
    set_attenuation_ui_enabled(tomoDoc.attenuation_enabled);
    setModified(true);
    ui->plotAttPreview->document = &tomoDoc;
    // The series is reloaded before the repaint, so that the plot draws the new amplitudes.
    ui->plotAttPreview->loadAmplitudeSeries();
    ui->plotAttPreview->repaint();
    ui->widget_3->repaint();
    // The warning comes last, so the plots and actions already show the outcome while the message
    // is open.
    if (measured == 0)
        prompts().warning(this, tr("No Amplitudes"),
                          tr("The %1 ms window measured no amplitude on any receiver: it is shorter than one sample "
                             "of the traces, or no receiver has a pick. There is no attenuation to process until "
                             "the amplitudes are sampled again with a longer window.")
                              .arg(window_ms));
}

void Quovera_MainWindows::markSurveyParameterChanged()
{
    setModified(true);
    updateWindowTitle(true);
}

void Quovera_MainWindows::on_actionSet_travel_times_tollerance_triggered()
{
    logSlot("Quovera_MainWindows::on_actionSet_travel_times_tollerance_triggered");
    set_uncertainty_dialog dialog;
    dialog.setUncertainty(tomoDoc.uncertainty);
    if (shellhooks::runDialog(dialog) != QDialog::Accepted)
        return;
    // OK with the same value leaves the project unmodified.
    if (dialog.uncertainty != tomoDoc.uncertainty) {
        tomoDoc.uncertainty = dialog.uncertainty;
        markSurveyParameterChanged(); // saved with the project
    }
    ui->widget_3->repaint();
}

void Quovera_MainWindows::on_actionDefine_frequence_triggered()
{
    logSlot("Quovera_MainWindows::on_actionDefine_frequence_triggered");
    SetFreqDialog dialog;
    dialog.setFrequency(tomoDoc.Q_freq);
    if (shellhooks::runDialog(dialog) != QDialog::Accepted)
        return;
    // The Q factors are rebuilt only for a different frequency, and Q_freq is assigned first
    // because rebuildQFactorLayer() is not handed the new value.
    if (dialog.getFrequency() != tomoDoc.Q_freq) {
        tomoDoc.Q_freq = dialog.getFrequency();
        markSurveyParameterChanged(); // saved with the project
        rebuildQFactorLayer();
    }
    ui->widget_3->repaint();
}

// The Q factors are worked out at one frequency: after a new one they are
// built again, and a shown Q section is drawn with them and their range.
void Quovera_MainWindows::rebuildQFactorLayer()
{
    // Done even while the Q section is hidden, so that showing it later does not bring up values
    // of the old frequency.
    ui->vtk_widget->buildQFactorValues();
    if (!ui->actionShow_Q_Factor_Tomography->isChecked())
        return;
    // The range is set before the redraw, so that the section is coloured over the new values; the
    // palette display follows last. Passing the current showType keeps the kind of section on
    // screen.
    setPaletteRangeOf(SectionArray::QFactor);
    redrawModelView(ui->vtk_widget->showType);
    update_palette_widget();
}

// Runs at every change of the action, enabling included.
void Quovera_MainWindows::on_actionSet_sempling_window_changed()
{
    logSlot("Quovera_MainWindows::on_actionSet_sempling_window_changed");
    const bool m = ui->actionSet_sempling_window->isChecked();
    drawTraces& single = *ui->widget_3;
    single.samplingWindowMode = m;
    single.samplingWindowOutline = m;
    // The mode forces the window into view; without it the check box decides. Leaving the mode
    // with the box checked therefore keeps the window visible.
    single.showSamplingWindow = m || ui->showSamplingWindCB->isChecked();
    // The box is locked while it has no say, but its check state is left alone, so the user's
    // choice applies again afterwards.
    ui->showSamplingWindCB->setEnabled(!m);
    single.repaint();
}

// Runs at every change of the action, also when the action states are
// refreshed: only a change of the check state against the document acts.
void Quovera_MainWindows::on_actionEnable_attenuation_processing_changed()
{
    const bool on = ui->actionEnable_attenuation_processing->isChecked();
    // Compares with the last check state seen here, so a change that only enables or disables the
    // action stops at this point.
    if (on == attenuationActionChecked)
        return;
    // Stored before the refresh below, which can change the action and bring control back into
    // this slot; the nested call then finds nothing new and returns.
    attenuationActionChecked = on;
    // The action was brought in line with the document, not switched against it: if the document
    // already says on and the action becomes checked, only the interface is refreshed, with no
    // modified mark and no dialog.
    if (on == tomoDoc.attenuation_enabled) {
        set_attenuation_ui_enabled(on);
        return;
    }
    logSlot("Quovera_MainWindows::on_actionEnable_attenuation_processing_changed");
    tomoDoc.attenuation_enabled = on;
    set_attenuation_ui_enabled(on);
    markSurveyParameterChanged(); // the switch is saved with the project
    // Switching off needs no window, nor does switching on with amplitudes already measured. If
    // the dialog below is cancelled, the switch stays on and has_attenuation stays false.
    if (!on || tomoDoc.has_attenuation)
        return;
    selectAmplitudeWindowDialog dialog;
    // The dialog starts from the window length held in the document.
    dialog.setWindowSize(tomoDoc.amplitudeWindow_ms);
    if (shellhooks::runDialog(dialog) == QDialog::Accepted)
        sampleAmplitudesWith(dialog.getWindowSize());
}

void Quovera_MainWindows::set_attenuation_ui_enabled([[maybe_unused]] bool enabled)
{
    logSlot("Quovera_MainWindows::set_attenuation_ui_enabled");
    // The attenuation actions, plots and pages follow the document's switch,
    // which the callers have set to `enabled`.
    applyActionStates();
}

// The mode follows the action's check state in on_actionSet_sempling_window_changed,
// which also sees changes made without a click; a click has nothing more to do.
void Quovera_MainWindows::on_actionSet_sempling_window_triggered() {}
