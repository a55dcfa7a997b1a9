// Drawing speed of the seismogram on a shot of 96 traces x 8000 samples: a
// full repaint (wiggles, picks, axes) at two window sizes, with and without
// filled lobes, a repaint over the cached colour image, the colour image
// itself (built once per shot, size or gain), and one magnifier move.
// Targets: full repaint under 30 ms, magnifier move under 5 ms.

#include "drawTraces.h"
#include "benchmark_shot.h"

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
        benchshot::fill(doc, 7, 0.02, -0.01, 0.0);
    return doc;
}

void fullRepaint(benchmark::State& state, bool fill, bool intensity)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    drawTraces view;
    view.setPrintMode(true);
    view.setTomoDoc(&shot());
    view.setIndex(0);
    view.setFillWiggle(fill);
    view.intensityMap = intensity;
    QImage target(w, h, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&target);
        view.draw(p, w - 110.0, h - 120.0); // builds the colour image once
    }
    for (auto _ : state) {
        QPainter p(&target);
        view.draw(p, w - 110.0, h - 120.0);
    }
}

void BM_Repaint_Filled(benchmark::State& s)
{
    fullRepaint(s, true, false);
}
void BM_Repaint_Unfilled(benchmark::State& s)
{
    fullRepaint(s, false, false);
}
void BM_Repaint_OverCachedColourImage(benchmark::State& s)
{
    fullRepaint(s, true, true);
}
BENCHMARK(BM_Repaint_Filled)->Args({1400, 900})->Args({2560, 1400})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint_Unfilled)->Args({1400, 900})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint_OverCachedColourImage)->Args({1400, 900})->Unit(benchmark::kMillisecond);

// The colour image built afresh (a new shot, size or gain).
void BM_ColourImageBuild(benchmark::State& state)
{
    drawTraces view;
    view.setPrintMode(true);
    view.setTomoDoc(&shot());
    view.intensityMap = true;
    QImage target(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.setIndex(0); // drops the cached image
        QPainter p(&target);
        view.draw(p, 1290, 780);
    }
}
BENCHMARK(BM_ColourImageBuild)->Unit(benchmark::kMillisecond);

// One mouse move of the magnifier to a new position (lens image rendered and shown).
void BM_MagnifierMove(benchmark::State& state)
{
    drawTraces view;
    view.setTomoDoc(&shot());
    view.setIndex(0);
    view.resize(1400, 900);
    view.setMagnifierEnabled(true);
    int step = 0;
    for (auto _ : state) {
        const QPoint pos(100 + (step * 37) % 1200, 100 + (step * 53) % 700);
        view.updateMagnifierAt(pos, pos, false);
        ++step;
    }
}
BENCHMARK(BM_MagnifierMove)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchshot::runWithApplication(argc, argv);
}
