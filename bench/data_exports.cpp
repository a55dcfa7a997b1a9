// Time of the data exports on a large model (800 x 100 cells, 2 nodes per
// side) and of the project report on a survey of 48 shots x 96 geophones,
// each with its seismogram page (plain stand-in pictures).
//
// Run with QT_QPA_PLATFORM=offscreen.

#include "grid.h"
#include "grid_text.h"
#include "kml_export.h"
#include "marlixgui/colorpalette.h"
#include "project_report.h"
#include "surfer_grid.h"
#include "tomodocument.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Builds one synthetic survey document per benchmark and times the exporters that turn it into
// Surfer bytes, text, KML or a report. The filling happens before the timed loop, so only the
// export counts. Grid size and survey size are set separately: the grid exports use 800 x 100
// cells with a single shot, the report a small grid with 48 shots. Columns come before rows in the
// parameters here, while the Grid constructor takes rows first.
void fillDocument(TomoDocument& doc, int cols, int rows, int shots, int geophones)
{
    std::vector<Point2D> spread;
    for (int i = 0; i < geophones; ++i)
        spread.push_back({i * 2.0, 100.0 - 0.02 * i});
    doc.goephonesStringSet = {spread};
    doc.ttArray.clear();
    doc.traceSets.clear();
    for (int s = 0; s < shots; ++s) {
        TravelTime tt;
        tt.indexStesa = 0;
        // Must equal the index of the trace set pushed at the end of this pass, which ties the
        // shot to its record.
        tt.traceSetID = s;
        tt.shotPos2d = {s * 4.0 - 1.0, 100.0};
        // 2 ms plus the horizontal distance at 1200 m/s: shot 0 at -1 and geophone 0 at 0 give
        // about 2.83 ms.
        for (int i = 0; i < geophones; ++i)
            tt.ttMisurati.push_back(0.002 + std::abs(spread[std::size_t(i)].x - tt.shotPos2d.x) / 1200.0);
        tt.ttCalcolati = tt.ttMisurati;
        doc.ttArray.push_back(tt);
        TraceSet set;
        set.filename = "/field/shot" + std::to_string(s) + ".sg2";
        doc.traceSets.push_back(set);
    }
    doc.xOffset = 1.0;
    // doc.g is a raw pointer, so the grid it held is freed before it is replaced.
    delete doc.g;
    // The second function gives the reciprocal of a velocity: 1/400 in row 0, column 0, and about
    // 1/2380 in row 99. The sine makes neighbouring columns differ.
    doc.g = new Grid(rows, cols, 2, 1.0, [](double x) { return 100.0 - 0.02 * x; },
                     [](int r, int c) { return 1.0 / (400.0 + 20.0 * r + std::sin(c * 0.1)); });
    doc.setGeographicCoordinates(500000.0, 500190.0, 5000000.0, 5000010.0, 32632);
}

void BM_SurferGrid(benchmark::State& state)
{
    TomoDocument doc;
    fillDocument(doc, 800, 100, 1, 96);
    for (auto _ : state)
        benchmark::DoNotOptimize(surfergrid::gridBytes(*doc.g, doc.xOffset, surfergrid::Quantity::Velocity, -2.0));
    state.counters["cells"] = doc.g->cellCount();
}
BENCHMARK(BM_SurferGrid)->Unit(benchmark::kMillisecond);

void BM_TomographicDataText(benchmark::State& state)
{
    TomoDocument doc;
    fillDocument(doc, 800, 100, 1, 96);
    // Set after fillDocument, which gives the document coordinates, so that argument 0 measures
    // the text without them and argument 1 with them.
    doc.geoCoord_isSet = state.range(0) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(gridtext::tomographicDataText(doc));
}
BENCHMARK(BM_TomographicDataText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SectionKml(benchmark::State& state)
{
    TomoDocument doc;
    fillDocument(doc, 800, 100, 1, 96);
    const ColorPalette palette = ColorPalette::fromPreset(0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray kml = kmlexport::tomographyKml(doc, palette.color_gradient, QStringLiteral("p"),
                                                        QStringLiteral("p"));
        bytes = std::size_t(kml.size());
        benchmark::DoNotOptimize(kml.data());
    }
    state.counters["MB"] = double(bytes) / 1e6;
}
// The iteration count is fixed at 2 instead of being chosen by the library from the run time.
BENCHMARK(BM_SectionKml)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Report(benchmark::State& state)
{
    TomoDocument doc;
    fillDocument(doc, 100, 30, 48, 96);
    report::Content content;
    content.travelTimes = true;
    content.traces = true;
    QTemporaryDir dir;
    const bool pdf = state.range(0) != 0;
    // Each iteration writes to the same path; the size is read after the loop, while `dir` still
    // exists.
    const std::string path = dir.filePath(pdf ? QStringLiteral("r.pdf") : QStringLiteral("r.odt")).toStdString();
    for (auto _ : state) {
        const bool ok = pdf ? report::writePdf(path, doc, content, {}) : report::writeOdt(path, doc, content, {});
        if (!ok)
            state.SkipWithError("report not written");
    }
    state.counters["MB"] = double(QFileInfo(QString::fromStdString(path)).size()) / 1e6;
}
// Argument 1 writes the PDF and 0 the ODT, each once.
BENCHMARK(BM_Report)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which picks its platform plugin when constructed; a
    // platform already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
