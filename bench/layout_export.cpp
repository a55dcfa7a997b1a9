// Export of a four-page A4 print layout to one PDF, DOCX or ODT at 300 dpi: a velocity
// section snapshot with its colour bar, a seismogram of 48 traces, a title
// block and a spread-geometry table split over the pages it needs. The views
// are stand-ins that paint pictures of the size the real ones produce.

#include "layout_exporter.h"
#include "layout_renderer.h"

#include "grid.h"
#include "tomodocument.h"

#include "marlixgui/colorpalette.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace printlayout;

// Times one prebuilt layout being written as PDF, DOCX and ODT through LayoutExporter::exportAs.
// BenchLayout fills a synthetic survey, hands pointers to it to a LayoutRenderer, and describes
// three layout pages that expandPages turns into the final page list. While rendering, the section
// and trace pictures come from PictureViews, which draws them itself and ignores the document.
// Construction and page expansion happen before the timed loop, so the figures cover export alone.
class PictureViews : public LayoutViews {
public:
    bool hasModelGrid() const override { return true; }
    int sectionWindowWidth() const override { return 1200; }
    bool saveSectionScreenshot(const QString& path, double scale) override
    {
        // Both sides grow with scale: 2 gives 2400 by 1000 pixels. The unscaled width matches what
        // sectionWindowWidth reports, so keep the two in step.
        QImage image(int(1200 * scale), int(500 * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        const int w = image.width();
        const int h = image.height();
        // Draws one line per pixel row over the middle 80 % of the height. For a height of 1000, y
        // runs from 100 to 899 and the hue falls from 0.63 to about 0.07.
        for (int y = h / 10; y < h * 9 / 10; ++y) {
            const double f = double(y) / h;
            p.setPen(QColor::fromHsvF(float(0.7 * (1 - f)), 0.9f, 0.9f));
            p.drawLine(w / 20, y, w * 19 / 20, y);
        }
        return image.save(path, "PNG");
    }
    bool paintTraces(QPainter& painter, const TomoDocument&, int, bool, QSizeF plot) override
    {
        painter.translate(110 / 2.0, 120 / 2.0);
        const int traces = 48;
        const int samples = 2000;
        // Builds one path of 2000 points per trace, 96000 points in all, which sets the vector
        // load of this page. Traces sit in the middle of 48 equal columns, and the swing stays
        // below 0.6 of a column.
        for (int t = 0; t < traces; ++t) {
            QPainterPath path;
            const double x0 = plot.width() * (t + 0.5) / traces;
            for (int s = 0; s < samples; ++s) {
                const double y = plot.height() * s / samples;
                const double a = std::sin(0.05 * s + t) * std::exp(-0.002 * s) * plot.width() / traces * 0.6;
                // The first sample must move rather than draw, since an empty QPainterPath starts
                // at (0, 0) and would gain a line from there.
                s == 0 ? path.moveTo(x0 + a, y) : path.lineTo(x0 + a, y);
            }
            painter.drawPath(path);
        }
        return true;
    }
};

LayoutElement placed(int type, const char* id, double x, double y, double w, double h)
{
    LayoutElement e;
    e.type = type;
    e.id = id;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    return e;
}

// The survey, views and four-page layout of every run.
struct BenchLayout {
    TomoDocument doc;
    ColorPaletteList palettes = ColorPaletteList::defaultCatalogue();
    PictureViews views;
    QTemporaryDir work;
    LayoutRenderer renderer;
    PrintLayout layout;

    BenchLayout()
    {
        doc.title = "Benchmark line";
        std::vector<Point2D> spread;
        // Geophones stand at x = 0, 2, ... 190, with elevation rising from 100 to 109.5.
        for (int i = 0; i < 96; ++i)
            spread.push_back({2.0 * i, 100.0 + 0.1 * i});
        doc.goephonesStringSet = {spread};
        // Travel times and trace sets are appended together, so shot s has the same index in both
        // arrays. Shots lie at x = -1, 3, ... 187, between geophones.
        for (int s = 0; s < 48; ++s) {
            TravelTime t;
            t.indexStesa = 0;
            t.shotPos2d = {4.0 * s - 1, 100.0};
            // One value per geophone: 96 must match the length of the spread that indexStesa 0
            // selects.
            t.ttMisurati.assign(96, 0.01);
            doc.ttArray.push_back(t);
            TraceSet set;
            set.filename = "shot" + std::to_string(s) + ".sg2";
            doc.traceSets.push_back(set);
        }
        doc.g = new Grid(10, 40, 2, 5.0);
        RenderContext ctx;
        ctx.document = &doc;
        ctx.palettes = &palettes;
        ctx.views = &views;
        ctx.workFolder = work.path();
        renderer.setContext(ctx);

        layout.name = "Benchmark";
        const LayoutElement section = placed(ElementTomoProfile, "tomo-1", 10, 10, 230, 120);
        LayoutElement bar = placed(ElementColorBar, "cbar-1", 250, 10, 35, 120);
        // Must equal the section's id above, which is how the bar names the profile it belongs to.
        bar.binding.linkElementId = "tomo-1";
        LayoutElement titleBlock = placed(ElementTitleBlock, "cart-1", 180, 140, 105, 55);
        titleBlock.text.content = "${project.title}";
        titleBlock.titleBlockFields = {{"Project", "${project.title}"}, {"Date", "${date}"}, {"RMSE", "${profile.rmse}"}};
        titleBlock.repeatOnAllPages = true;
        const LayoutElement traces = placed(ElementTraces, "traces-1", 10, 10, 160, 185);
        LayoutElement table = placed(ElementGeometry, "geom-1", 10, 10, 275, 185);
        table.geometry.displayMode = 1;
        table.geometry.columns = 4;
        table.geometry.splitAcrossPages = true;
        layout.pages.resize(3);
        layout.pages[0].elements = {section, bar, titleBlock};
        layout.pages[1].elements = {traces};
        layout.pages[2].elements = {table};
    }
};

void BM_ExportFourPageA4(benchmark::State& state, const char* format)
{
    BenchLayout bench;
    // The page list is made once and reused by all iterations. The counter below reports its real
    // length, which depends on how the table splits.
    const auto pages = LayoutExporter::expandPages(bench.layout, bench.renderer, true, 0, 300);
    state.counters["pages"] = double(pages.size());
    const QString path = bench.work.filePath(QStringLiteral("bench.") + QLatin1String(format));
    for (auto _ : state) {
        QString error;
        if (!LayoutExporter::exportAs(bench.layout, bench.renderer, path, pages, QLatin1String(format), 300, true,
                                      &error))
            state.SkipWithError(error.toUtf8().constData());
    }
    // Read after the loop, so it is the size of the file left by the last export; the iterations
    // share one path.
    state.counters["bytes"] = double(QFileInfo(path).size());
}
// The second argument names the case in the report; the third is passed as format and also becomes
// the file suffix. MinTime repeats these slow exports until about three seconds have been
// measured.
BENCHMARK_CAPTURE(BM_ExportFourPageA4, pdf, "pdf")->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_ExportFourPageA4, docx, "docx")->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(BM_ExportFourPageA4, odt, "odt")->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin while being constructed.
    // The benchmarks then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
