// Speed of the velocity-section scene: arrays, scene assembly and an
// off-screen render of a 400 x 100 grid with the rays of 48 shots x 48
// receivers, and the switch between display modes. Needs a display (run
// under xvfb-run). Targets: scene build and render under 200 ms, mode
// switch under 100 ms.
#include "grid.h"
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

namespace {

double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// A ray from surface column a down to row `depth`, across and up to column b,
// through the top-left nodes of the cells it passes.
std::vector<int> rayPath(const Grid& g, int a, int b, int depth)
{
    std::vector<int> path;
    const auto node = [&](int r, int c) { return g.cells[c + r * g.col].topNodes.front()->index; };
    const int step = a < b ? 1 : -1;
    int c = a;
    for (int r = 0; r < depth && c != b; ++r, c += step)
        path.push_back(node(r, c));
    for (; c != b; c += step)
        path.push_back(node(depth, c));
    for (int r = depth; r >= 0; --r)
        path.push_back(node(r, b));
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_section_scene needs a display: run it under xvfb-run\n");
        return 1;
    }
    QGuiApplication app(argc, argv);
    TomoDocument doc;
    const int cols = 400, rows = 100;
    doc.g = new Grid(rows, cols, 3, 0.5, [](double x) { return 2.0 * std::sin(x / 30.0); },
                     [](int r, int c) { return 1.0 / (300.0 + 20.0 * r + 0.5 * c); });
    for (int s = 0; s < 48; ++s) {
        const int a = s * (cols - 1) / 47;
        for (int k = 0; k < 48; ++k) {
            const int b = k * (cols - 1) / 47;
            if (a != b)
                doc.rays.push_back(rayPath(*doc.g, a, b, std::min(rows - 1, std::abs(a - b) / 4)));
        }
    }
    doc.info_density.assign(static_cast<std::size_t>(rows) * cols, 1.0);
    std::vector<Point2D> spread;
    for (int k = 0; k < 48; ++k)
        spread.push_back({k * (cols - 1) / 47 * 0.5, 0.0});
    doc.goephonesStringSet.push_back(spread);

    SectionScene scene;
    scene.setTomoDoc(&doc);
    ColorPalette palette = ColorPalette::fromPreset(4);
    palette.min_db = 300;
    palette.max_db = 2500;
    scene.setPalette(palette);

    const double arrays = medianMs(5, [&] { scene.buildAllValues(); });
    scene.contourFilter = makeContourFilter(scene.getGrid(), sectionArrayName(SectionArray::Velocity), {}, 10);

    auto window = vtkSmartPointer<vtkRenderWindow>::New();
    window->SetOffScreenRendering(1);
    const QSize size(1280, 720);
    window->SetSize(size.width(), size.height());
    auto renderer = vtkSmartPointer<vtkRenderer>::New();
    renderer->SetBackground(1, 1, 1);
    window->AddRenderer(renderer);
    scene.assembleScene(renderer, 4, size);
    renderer->ResetCamera();
    window->Render(); // first frame: context and shader set-up

    const double sceneWithRays = medianMs(7, [&] {
        scene.assembleScene(renderer, 4, size);
        window->Render();
    });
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

    std::printf("grid %d x %d, %zu rays\n", cols, rows, doc.rays.size());
    std::printf("arrays (all layers)             %8.1f ms\n", arrays);
    std::printf("scene with rays, build + render %8.1f ms (target 200)\n", sceneWithRays);
    std::printf("mode switch, build + render     %8.1f ms (target 100)\n", modeSwitch);
    std::printf("off-screen image incl. window   %8.1f ms\n", image);
    return 0;
}
