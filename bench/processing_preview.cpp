// Speed of the processing previews on a shot of 96 traces x 8000 samples:
// the filter chain over the shot, the filtering dialog's preview update
// (filters, spectrum and chart data) followed by a redraw of the preview
// seismogram, and the gain dialog's preview update with its redraw.
// Target: filter + redraw of one shot under 50 ms.

#include "agc_dialog.h"
#include "dofilteringdialog.h"
#include "drawTraces.h"
#include "benchmark_shot.h"
#include "trace_filter_chain.h"
#include "ui_dofilteringdialog.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

using benchshot::kDt;

TomoDocument& shot()
{
    static TomoDocument doc;
    if (doc.traceSets.empty())
        benchshot::fill(doc, 11, 0.05, 0.0, 0.3);
    return doc;
}

void redraw(drawTraces& view, QImage& target)
{
    QPainter p(&target);
    view.draw(p, target.width() - 110.0, target.height() - 120.0);
}

// The chain alone, trace after trace (band-pass with the notch).
void BM_FilterChainShot(benchmark::State& state)
{
    FilterChainSettings s;
    s.highPass = true, s.highPassCutoff = 10.0;
    s.lowPass = true, s.lowPassCutoff = 150.0;
    s.notch = state.range(0) != 0;
    std::vector<double> out;
    std::vector<std::vector<double>> traces;
    for (const Trace& t : shot().traceSets[0].traces)
        traces.push_back(t.samples.toVector());
    for (auto _ : state)
        for (const std::vector<double>& t : traces)
            applyFilterChain(t, 1.0 / kDt, s, out);
}
BENCHMARK(BM_FilterChainShot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A change of the low-pass cutoff: preview filtered, spectrum and chart data
// rebuilt, preview seismogram redrawn at the dialog's size.
void BM_FilterPreviewAndRedraw(benchmark::State& state)
{
    doFilteringDialog dlg(&shot(), 0);
    dlg.setFilterParameters(true, 10.0, 4, true, 150.0, 4, true, state.range(0) != 0, 50.0, 30.0);
    QImage target(640, 600, QImage::Format_ARGB32_Premultiplied);
    double cutoff = 150.0;
    for (auto _ : state) {
        cutoff = cutoff > 200.0 ? 120.0 : cutoff + 5.0;
        dlg.form()->doubleFxLowpass->setValue(cutoff);
        dlg.flushPreview();
        redraw(*dlg.form()->tracesWidget, target);
    }
}
BENCHMARK(BM_FilterPreviewAndRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The redraw alone of the filtered preview.
void BM_FilteredPreviewRedraw(benchmark::State& state)
{
    doFilteringDialog dlg(&shot(), 0);
    dlg.setFilterParameters(true, 10.0, 4, true, 150.0, 4, true, false, 50.0, 30.0);
    dlg.flushPreview();
    QImage target(640, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        redraw(*dlg.form()->tracesWidget, target);
}
BENCHMARK(BM_FilteredPreviewRedraw)->Unit(benchmark::kMillisecond);

// A change of the gain window: the shot gained again and redrawn.
void BM_GainPreviewAndRedraw(benchmark::State& state)
{
    AGCDialog dlg(1.0 / kDt);
    dlg.setPreviewShot(&shot(), 0);
    QImage target(640, 600, QImage::Format_ARGB32_Premultiplied);
    double window = 100.0;
    for (auto _ : state) {
        window = window > 300.0 ? 60.0 : window + 10.0;
        dlg.windowLengthBox()->setValue(window);
        dlg.flushPreview();
        redraw(*dlg.preview(), target);
    }
}
BENCHMARK(BM_GainPreviewAndRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchshot::runWithApplication(argc, argv);
}
