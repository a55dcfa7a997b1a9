// Speed of the section files: a 4096-pixel PNG, the SVG and the DXF of a
// 400 x 100 grid with contour lines. Needs a display (run under xvfb-run).
// Target: each file under 1 s.
#include "grid.h"
#include "median_time.h"
#include "section_export.h"
#include "section_scene.h"
#include "tomodocument.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

// Gives a synthetic grid to a scene, times the PNG, SVG and DXF writers on it in a temporary
// folder, then times rendering and PNG encoding separately. The scene is set up in order:
// document, palette, value arrays, then the contour filter built on its grid. The exit code is 0
// only if no writer reported an error and the three file medians meet the target.
int main(int argc, char** argv)
{
    // Tested before QGuiApplication is constructed, because Qt ends the process itself when it
    // cannot start its display platform.
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_section_export needs a display: run it under xvfb-run\n");
        return 1;
    }
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    TomoDocument doc;
    doc.title = "Benchmark line";
    // The cell function returns the reciprocal of a value running from 300 at r = 0, c = 0 to 300
    // + 1980 + 199.5 = 2479.5 at r = 99, c = 399, so the palette limits 300 and 2500 enclose it.
    doc.g = new Grid(100, 400, 3, 0.5, [](double x) { return 2.0 * std::sin(x / 30.0); },
                     [](int r, int c) { return 1.0 / (300.0 + 20.0 * r + 0.5 * c); });
    SectionScene scene;
    scene.setTomoDoc(&doc);
    ColorPalette palette = ColorPalette::fromPreset(4);
    palette.min_db = 300;
    palette.max_db = 2500;
    scene.setPalette(palette);
    scene.buildAllValues();
    scene.contourFilter = makeContourFilter(scene.getGrid(), sectionArrayName(SectionArray::Velocity), {}, 10);

    SectionExportOptions o;
    o.mode = 2;
    bool ok = true;
    // An empty string means success. A failure is printed and remembered in ok, but the remaining
    // timings still run.
    const auto check = [&](const QString& error) {
        if (!error.isEmpty()) {
            ok = false;
            std::fprintf(stderr, "%s\n", qPrintable(error));
        }
    };
    check(writeSectionPng(scene, dir.filePath("warm.png"), o)); // context and shader set-up
    const double png = medianMs(5, [&] { check(writeSectionPng(scene, dir.filePath("s.png"), o)); });
    const double svg = medianMs(5, [&] { check(writeSectionSvg(scene, dir.filePath("s.svg"), o)); });
    const double dxf = medianMs(5, [&] { check(writeSectionDxf(scene, dir.filePath("s.dxf"), o)); });
    // Declared outside the lambda so that the encoding step below works on the last rendered
    // picture without timing the render again.
    QImage picture;
    const double render = medianMs(3, [&] { picture = scene.renderImage(2, QSize(1024, 256), nullptr, 4); });
    const double raster = medianMs(3, [&] { scene.renderRaster(2, 4096, Qt::white, false); });
    const double encode = medianMs(3, [&] { encodePng(picture); });
    std::printf("  parts: scene render %.1f ms, raster render %.1f ms, PNG encoding %.1f ms\n", render, raster,
                encode);
    std::printf("400 x 100 grid, 4096 px, mode 2 (median of 5)\n");
    std::printf("  PNG  %8.1f ms  (target < 1000)\n", png);
    std::printf("  SVG  %8.1f ms  (target < 1000)\n", svg);
    std::printf("  DXF  %8.1f ms  (target < 1000)\n", dxf);
    // The conditional operator binds last, so all four conditions choose between 0 and 1; a median
    // of exactly 1000 ms already fails.
    return ok && png < 1000 && svg < 1000 && dxf < 1000 ? 0 : 1;
}
