// The survey document's uses of the two embedded networks: picking one trace
// with the onset picker, and post-filtering the inverted model.
#include "ai_onset_picker.h"
#include "ai_tomo_filter.h"
#include "automatic_picking.h"
#include "grid.h"
#include "shared_constants.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <new>

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Finest sample interval (s) the onset network is shown. Its window of 256
// samples then spans 128 ms, several periods of the 15 to 250 Hz first breaks
// it learnt; at 0.125 ms it spans 32 ms, less than one period of a 30 Hz
// first break, and the network mistakes later swings for onsets.
constexpr double kFinestPickerInterval = 0.0005;

// The whole factor by which a trace sampled every `interval` seconds is
// decimated for the network: 1 unless it is sampled at least twice as finely
// as kFinestPickerInterval.
int pickerDecimation(double interval)
{
    if (!(interval > 0.0))
        return 1;
    const double ratio = kFinestPickerInterval / interval;
    const double whole = std::floor(ratio + 1e-9); // 0.0005 / 0.00025 may round below 2
    return whole >= 2.0 ? static_cast<int>(whole) : 1;
}

// What the network is shown of a trace: only the part after the shot of the
// samples it picks on (the filtered ones when asked for and there are some
// after the shot) and, where the trace is sampled finer than the network
// handles well, low-passed and decimated (by the picker, see AiPickInput).
AiPickInput networkInput(const Trace& trace, bool useFiltered)
{
    AiPickInput input;
    input.decimation = pickerDecimation(trace.sampleInterval);
    if (useFiltered)
        input.filtered = samplesAfterShot(trace, trace.filtered);
    if (input.filtered.empty())
        input.samples = samplesAfterShot(trace, trace.samples);
    return input;
}

// A trace as the network picks it: what it is shown, whether that is the
// filtered samples, and how a sample of that goes back onto the whole trace
// (sample j lies at j * factor + cut).
struct NetworkShown {
    AiPickInput input;
    bool onFiltered = false;
    std::size_t cut = 0;
    int factor = 1;
};

NetworkShown networkShown(Trace& trace, bool useFiltered)
{
    makeDifferenceTrace(trace);
    NetworkShown shown{networkInput(trace, useFiltered), false, 0, std::max(1, pickerDecimation(trace.sampleInterval))};
    shown.onFiltered = !shown.input.filtered.empty();
    const TraceSamples& picked = shown.onFiltered ? trace.filtered : trace.samples;
    shown.cut = firstSampleAfterShot(trace, picked.size());
    return shown;
}

} // namespace

int TomoDocument::aiAutoPickTrace(int trace, int traceSet, bool useFiltered, QString* error, bool* unanswered)
{
    if (unanswered)
        *unanswered = false;
    if (traceSets.empty()) {
        setError(error, QStringLiteral("No trace set loaded."));
        return -1;
    }
    if (traceSet < 0 || static_cast<std::size_t>(traceSet) >= traceSets.size()) {
        setError(error, QStringLiteral("Invalid trace set index for AI auto-pick."));
        return -1;
    }
    TraceSet& set = traceSets[static_cast<std::size_t>(traceSet)];
    if (trace < 0 || static_cast<std::size_t>(trace) >= set.traces.size()) {
        setError(error, QStringLiteral("Invalid trace index for AI auto-pick."));
        return -1;
    }
    if (shotIndexForTraceSet(traceSet) < 0) {
        setError(error, QStringLiteral("No shot record belongs to trace set %1.").arg(traceSet));
        return -1;
    }
    try {
        const NetworkShown shown = networkShown(set.traces[static_cast<std::size_t>(trace)], useFiltered);
        if (!aiOnsetPicker)
            aiOnsetPicker = std::make_shared<AiOnsetPicker>();
        const AiOnsetPickerOptions options{true, onsetPickerModelPath, onsetPickerMetaPath};
        QString pickError;
        std::optional<int> pick = aiOnsetPicker->pick(shown.input, useFiltered, options, &pickError);
        if (!pickError.isEmpty())
            setError(error, pickError);
        // A network that could not answer has not judged the trace: the pick
        // it holds stays. A pick the network withheld, or a trace with no
        // samples after the shot to show it, is stored as none.
        const bool nothingShown = shown.input.samples.empty() && shown.input.filtered.empty();
        if (!pick && !pickError.isEmpty() && !nothingShown) {
            if (unanswered)
                *unanswered = true;
            return -1;
        }
        if (pick && *pick >= 0) // back to the full rate and onto the whole trace
            *pick = *pick * shown.factor + static_cast<int>(shown.cut);
        std::string storeError;
        if (!storeAutomaticPick(traceSet, trace, pick ? *pick : -1, &storeError)) {
            setError(error, QString::fromStdString(storeError));
            return -1;
        }
        return pick ? *pick : -1;
    } catch (const std::exception& e) {
        setError(error, QStringLiteral("AI auto-pick failed: %1").arg(QString::fromUtf8(e.what())));
        return -1;
    }
}

std::vector<double> TomoDocument::aiHeatMapOfTrace(int trace, int traceSet, bool useFiltered)
{
    if (traceSet < 0 || static_cast<std::size_t>(traceSet) >= traceSets.size())
        return {};
    TraceSet& set = traceSets[static_cast<std::size_t>(traceSet)];
    if (trace < 0 || static_cast<std::size_t>(trace) >= set.traces.size())
        return {};
    try {
        Trace& current = set.traces[static_cast<std::size_t>(trace)];
        const NetworkShown shown = networkShown(current, useFiltered);
        if (!aiOnsetPicker)
            aiOnsetPicker = std::make_shared<AiOnsetPicker>();
        const AiOnsetPickerOptions options{true, onsetPickerModelPath, onsetPickerMetaPath};
        // The map of an announced trace of the same samples comes from the
        // picker's workers, as made for its pick.
        const QList<float> heat = aiOnsetPicker->heatMap(shown.input, useFiltered, options);
        if (heat.isEmpty())
            return {};
        // Each value held over the samples it stands for on the whole trace.
        const TraceSamples& picked = shown.onFiltered ? current.filtered : current.samples;
        std::vector<double> full(picked.size(), 0.0);
        for (std::size_t i = shown.cut; i < full.size(); ++i) {
            const std::size_t j = (i - shown.cut) / static_cast<std::size_t>(shown.factor);
            if (j < static_cast<std::size_t>(heat.size()) && std::isfinite(heat[static_cast<qsizetype>(j)]))
                full[i] = heat[static_cast<qsizetype>(j)];
        }
        return full;
    } catch (const std::exception&) {
        return {};
    }
}

void TomoDocument::aiPickTraceSetAhead(int traceSet, bool useFiltered)
{
    if (traceSet < 0 || static_cast<std::size_t>(traceSet) >= traceSets.size() || shotIndexForTraceSet(traceSet) < 0)
        return;
    // The same samples as aiAutoPickTrace shows the network, so that each
    // of its traces finds its answer announced.
    try {
        std::vector<AiPickInput> traces;
        for (Trace& current : traceSets[static_cast<std::size_t>(traceSet)].traces) {
            makeDifferenceTrace(current);
            traces.push_back(networkInput(current, useFiltered));
        }
        if (!aiOnsetPicker)
            aiOnsetPicker = std::make_shared<AiOnsetPicker>();
        aiOnsetPicker->pickAhead(std::move(traces), useFiltered,
                                 AiOnsetPickerOptions{true, onsetPickerModelPath, onsetPickerMetaPath});
    } catch (const std::exception&) {
        // nothing announced: every trace is picked on its own
    }
}

bool TomoDocument::runAiPostFilter(QString* error)
{
    if (!isGridInitialized("TomoDocument::runAiPostFilter")) {
        setError(error, QStringLiteral("AI filter: no tomography grid available. Run the inversion first."));
        return false;
    }
    const std::size_t n = static_cast<std::size_t>(std::max(0, g->righe)) * static_cast<std::size_t>(std::max(0, g->col));
    if (g->righe <= 0 || g->col <= 0 || n != static_cast<std::size_t>(g->cellCount()) || n != coorcount.size()) {
        setError(error, QStringLiteral("AI filter: grid/ray-density dimensions are inconsistent."));
        return false;
    }
    try {
        std::vector<double> velocities(n);
        for (std::size_t i = 0; i < n; ++i)
            velocities[i] = g->getVelocity(static_cast<unsigned>(i));
        if (!aiTomoFilter)
            aiTomoFilter = std::make_shared<AiTomoFilter>();
        std::vector<double> filtered;
        std::vector<double> delta;
        if (!aiTomoFilter->run(velocities, coorcount, g->righe, g->col, g->aLato, filtered, delta, error))
            return false;
        g->setAiFilteredValues(filtered);
        g->setAiDiffValues(delta);
        g->has_ai_filtered = true;
        modified = true;
        return true;
    } catch (const std::exception& e) {
        setError(error, QStringLiteral("AI filter failed: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}
