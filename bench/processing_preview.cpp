// Speed of the processing previews on a shot of 96 traces x 8000 samples:
// the filter chain over the shot, the filtering dialog's preview update
// (filters, spectrum and chart data) followed by a redraw of the preview
// seismogram, and the gain dialog's preview update with its redraw.
// Target: filter + redraw of one shot under 50 ms.

#include "agc_dialog.h"
#include "dofilteringdialog.h"
#include "drawTraces.h"
#include "tomodocument.h"
#include "trace_filter_chain.h"
#include "ui_dofilteringdialog.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <random>

namespace {

constexpr int kTraces = 96;
constexpr int kSamples = 8000;
constexpr double kDt = 0.000125;

TomoDocument& shot()
{
    static TomoDocument doc;
    if (!doc.traceSets.empty())
        return doc;
    std::mt19937 rng(11);
    std::normal_distribution<double> noise(0.0, 0.05);
    TraceSet set;
    std::vector<Point2D> spread;
    TravelTime tt;
    tt.indexStesa = 0;
    tt.traceSetID = 0;
    for (int i = 0; i < kTraces; ++i) {
        Trace t;
        t.waveType = 3;
        t.sampleInterval = kDt;
        const double onset = 0.01 + 0.0008 * i;
        for (int k = 0; k < kSamples; ++k) {
            const double time = k * kDt - onset;
            t.samples.push_back(noise(rng) + 0.3 * std::sin(2 * M_PI * 50 * k * kDt) +
                                (time > 0 ? std::exp(-time * 8) * std::sin(2 * M_PI * 35 * time) : 0.0));
        }
        set.traces.push_back(std::move(t));
        spread.push_back(Point2D{1.0 * i, 0.0});
        tt.ttMisurati.push_back(onset);
    }
    doc.traceSets.push_back(std::move(set));
    doc.goephonesStringSet.push_back(spread);
    doc.ttArray.push_back(tt);
    doc.att_array.emplace_back(kTraces, nullptr);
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
    for (auto _ : state)
        for (const Trace& t : shot().traceSets[0].traces)
            applyFilterChain(t.samples, 1.0 / kDt, s, out);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
