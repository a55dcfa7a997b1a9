// Dragging an element in the print layout editor: each step moves the item
// (snapped, written into the layout, reported as an edit) and repaints the
// whole page view, on an A4 landscape page holding 20 elements of every
// kind. Raster elements show their cached pictures, as after their first
// render. Target: well under 16 ms per step, one frame at 60 Hz.

#include "layout_element_item.h"
#include "layout_page_view.h"
#include "print_layout_editor.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace printlayout;

PrintLayout twentyElements()
{
    PrintLayout layout;
    layout.pages.emplace_back();
    const int kinds[] = {ElementTomoProfile, ElementColorBar, ElementText,  ElementTitleBlock, ElementTraces,
                         ElementTraveltime,  ElementShape,    ElementLegend, ElementGeometry,  ElementImage};
    for (int i = 0; i < 20; ++i) {
        LayoutElement e;
        e.type = kinds[i % 10];
        e.id = "e-" + std::to_string(i + 1);
        e.x = 12 + 55 * (i % 5);
        e.y = 12 + 48 * (i / 5);
        e.w = 50;
        e.h = 42;
        e.text.content = "Survey line A \u2014 ${project.title}";
        e.style.borderOn = i % 2 == 0;
        e.titleBlockFields = {{"Project", "${project.title}"}, {"Date", "${date}"}, {"Author", "${author}"}};
        layout.pages[0].elements.push_back(e);
    }
    return layout;
}

void BM_DragElementOnBusyPage(benchmark::State& state)
{
    PrintLayout layout = twentyElements();
    PrintLayoutEditor editor;
    editor.resize(1400, 900);
    editor.setLayout(&layout);
    editor.show();
    editor.zoomFitPage();
    QWidget* viewport = editor.pageView()->viewport();
    for (QGraphicsItem* g : editor.scene()->items())
        if (auto* item = dynamic_cast<LayoutElementItem*>(g))
            item->renderPreview();
    LayoutElementItem* dragged = editor.itemForId(QStringLiteral("e-7"));
    dragged->setSelected(true);
    QImage frame(viewport->size() * viewport->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(viewport->devicePixelRatio());
    double offset = 0.0;
    for (auto _ : state) {
        offset = offset > 40.0 ? 0.0 : offset + 1.5;
        dragged->setPos(QPointF(100.0 + offset, 60.0 + offset / 2));
        viewport->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["viewport_px"] = double(viewport->width() * viewport->height());
}
BENCHMARK(BM_DragElementOnBusyPage)->Unit(benchmark::kMillisecond);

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
