// Speed of the velocity-section scene: arrays, scene assembly and an
// off-screen render of a 400 x 100 grid with the rays of 48 shots x 48
// receivers, and the switch between display modes, in VTK's default window
// (multisampled) and in one set up like the program's views. Needs a display
// (run under xvfb-run). Targets: scene build and render under 200 ms, mode
// switch under 100 ms.
#include "../tests/core/synthetic_survey.h"
#include "grid.h"
#include "median_time.h"
#include "section_scene.h"
#include "tomodocument.h"

#include <QGuiApplication>

#include <vtkCamera.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_section_scene needs a display: run it under xvfb-run\n");
        return 1;
    }
    QGuiApplication app(argc, argv);
    // A 48-geophone line of 200 m with 48 shots, a 400 x 100 grid of 0.5 m
    // cells and the rays the program's own tracer finds through a gradient model.
    synthetic::SurveyLayout layout;
    layout.geophones = 48;
    layout.spacing = 199.0 / 47.0;
    layout.shots = synthetic::evenShots(layout, 48);
    layout.elevation = [](double x) { return 2.0 * std::sin(x / 30.0); };
    layout.cellSide = 0.5;
    layout.rows = 100;
    layout.nodesPerSide = 3;
    auto owned = synthetic::makeDocument(layout);
    TomoDocument& doc = *owned;
    synthetic::installModel(doc, layout, [](int r, int c) { return 1.0 / (300.0 + 40.0 * r + 0.5 * c); });
    const auto t0 = std::chrono::steady_clock::now();
    doc.traceRaysOnCurrentGrid(doc.rays, nullptr);
    const double tracing = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::size_t rayPoints = 0;
    for (const auto& r : doc.rays)
        rayPoints += r.size();
    doc.info_density.assign(doc.g->cells.size(), 1.0);
    const int cols = doc.g->col, rows = doc.g->righe;

    SectionScene scene;
    scene.setTomoDoc(&doc);
    ColorPalette palette = ColorPalette::fromPreset(4);
    palette.min_db = 300;
    palette.max_db = 2500;
    scene.setPalette(palette);

    const double arrays = medianMs(5, [&] { scene.buildAllValues(); });
    scene.contourFilter = makeContourFilter(scene.getGrid(), sectionArrayName(SectionArray::Velocity), {}, 10);

    const QSize size(1280, 720);
    // An off-screen window with one white renderer showing the scene of mode
    // 4 (first frame: context and shader set-up); multisampled unless told.
    const auto openWindow = [&](vtkSmartPointer<vtkRenderWindow>& window, vtkSmartPointer<vtkRenderer>& renderer,
                                bool multisampled) {
        window = vtkSmartPointer<vtkRenderWindow>::New();
        window->SetOffScreenRendering(1);
        if (!multisampled)
            window->SetMultiSamples(0);
        window->SetSize(size.width(), size.height());
        renderer = vtkSmartPointer<vtkRenderer>::New();
        renderer->SetBackground(1, 1, 1);
        window->AddRenderer(renderer);
        scene.assembleScene(renderer, 4, size);
        renderer->ResetCamera();
        window->Render();
    };
    vtkSmartPointer<vtkRenderWindow> window;
    vtkSmartPointer<vtkRenderer> renderer;
    openWindow(window, renderer, true);

    const double sceneWithRays = medianMs(7, [&] {
        scene.assembleScene(renderer, 4, size);
        window->Render();
    });
    // The first scene after new data: every array rebuilt and the rays
    // replaced (the same paths in another order) before each run, so no
    // geometry of an earlier scene can be kept.
    std::vector<double> coldRuns;
    for (int i = 0; i < 7; ++i) {
        scene.buildAllValues();
        std::rotate(doc.rays.begin(), doc.rays.begin() + 1, doc.rays.end());
        const auto start = std::chrono::steady_clock::now();
        scene.assembleScene(renderer, 4, size);
        window->Render();
        coldRuns.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(coldRuns.begin(), coldRuns.end());
    const double sceneAfterNewData = coldRuns[coldRuns.size() / 2];
    int modes[] = {5, 7, 2, 16, 4, 13, 3};
    int next = 0;
    const double modeSwitch = medianMs(14, [&] {
        scene.assembleScene(renderer, modes[next++ % 7], size);
        window->Render();
    });
    const double assembleOnly = medianMs(7, [&] { scene.assembleScene(renderer, 4, size); });
    const double renderOnly = medianMs(7, [&] { window->Render(); });
    scene.showScalarBar = false;
    scene.showTitle = false;
    const double noText = medianMs(7, [&] {
        scene.assembleScene(renderer, 5, size);
        window->Render();
    });
    scene.showScalarBar = true;
    scene.showTitle = true;
    std::printf("assemble only (rays)            %8.1f ms\n", assembleOnly);
    std::printf("render only (same scene)        %8.1f ms\n", renderOnly);
    std::printf("mode 5 without bar and title    %8.1f ms\n", noText);
    for (int m : {5, 7, 2, 16, 4, 13, 3, 28}) {
        const double t = medianMs(5, [&] {
            scene.assembleScene(renderer, m, size);
            window->Render();
        });
        std::printf("mode %2d build + render          %8.1f ms\n", m, t);
    }
    const double image = medianMs(3, [&] { scene.renderImage(4, QSize(1280, 720)); });
    // bench_section_scene <folder>: also writes the pictures of a few modes there.
    if (argc > 1) {
        for (int m : {2, 3, 4, 28})
            scene.renderImage(m, QSize(1280, 720)).save(QStringLiteral("%1/section_mode_%2.png").arg(argv[1]).arg(m));
    }

    std::printf("grid %d x %d, %zu rays of %zu nodes (traced in %.0f ms)\n", cols, rows, doc.rays.size(), rayPoints,
                tracing);
    std::printf("arrays (all layers)             %8.1f ms\n", arrays);
    std::printf("scene with rays, build + render %8.1f ms (target 200)\n", sceneWithRays);
    std::printf("  the same after new data       %8.1f ms\n", sceneAfterNewData);
    std::printf("mode switch, build + render     %8.1f ms (target 100)\n", modeSwitch);

    // The same two figures in a window set up as the program's section views
    // set up theirs (no multisampling), with its own renderer.
    vtkSmartPointer<vtkRenderWindow> plainWindow;
    vtkSmartPointer<vtkRenderer> plainRenderer;
    openWindow(plainWindow, plainRenderer, false);
    const double plainScene = medianMs(7, [&] {
        scene.assembleScene(plainRenderer, 4, size);
        plainWindow->Render();
    });
    const double plainSwitch = medianMs(14, [&] {
        scene.assembleScene(plainRenderer, modes[next++ % 7], size);
        plainWindow->Render();
    });
    std::printf("as the views draw (no multisampling):\n");
    std::printf("scene with rays, build + render %8.1f ms (target 200)\n", plainScene);
    std::printf("mode switch, build + render     %8.1f ms (target 100)\n", plainSwitch);
    std::printf("off-screen image incl. window   %8.1f ms\n", image);
    return 0;
}
