// Page expansion, page painting and the PDF, PNG and SVG writers of a layout.
#include "layout_exporter.h"

#include "layout_renderer.h"
#include "layout_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace printlayout {

using detail::tr;

namespace {

// Turns a layout into PDF, PNG or SVG files and passes DOCX and ODT on to exportDocument.
// expandPages first turns layout pages into ExportPage records, one per shot or table chunk, and
// the writers then walk those records. Before painting a record, a writer hands it to
// applyExportPage, because the shot and first table row reach drawElement only through the
// renderer's context. paintPage then draws in device units, at dpi / 25.4 units per millimetre.
// Output goes through QSaveFile, so painting has to end before commit puts the file in place.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The first spread-geometry table of a page that continues over several pages.
const LayoutElement* splitTable(const LayoutPage& page)
{
    // Only the first match counts: it alone sets the number of chunks, and pageElements looks it
    // up again through this function to know which table continues.
    for (const LayoutElement& e : page.elements)
        if (e.type == ElementGeometry && e.geometry.displayMode == 1 && e.geometry.splitAcrossPages)
            return &e;
    return nullptr;
}

// Keeps the renderer's context on the neutral page when a writer ends, however it ends.
class NeutralOnExit {
public:
    explicit NeutralOnExit(LayoutRenderer& r) : renderer(r) {}
    // A default ExportPage means shot -1 and row offset 0. As a destructor it also runs on the
    // early error returns, so later drawing does not inherit the last exported shot or row.
    ~NeutralOnExit() { renderer.applyExportPage(ExportPage{}); }
    // A copy would reset the context as soon as it died, possibly in the middle of an export.
    NeutralOnExit(const NeutralOnExit&) = delete;
    NeutralOnExit& operator=(const NeutralOnExit&) = delete;

private:
    LayoutRenderer& renderer;
};

// ExactMatch keeps Qt from swapping a custom size for a standard one that is merely close.
QPageSize exactPageSize(const QSizeF& mm)
{
    return QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// Must run before the painter begins, since beginning opens the first page with the size and
// margins set here. Zero margins put the painter's origin at the paper corner, where paintPage
// expects it.
void setUpPdf(QPdfWriter& writer, const PrintLayout& layout, const QSizeF& mm, double dpi)
{
    writer.setResolution(int(std::lround(dpi)));
    writer.setTitle(QString::fromStdString(layout.name));
    writer.setCreator(QStringLiteral("Quovera"));
    writer.setPageSize(exactPageSize(mm));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// A record without a layout page gets the default page size; paintPage then draws nothing on it.
QSizeF pageMm(const ExportPage& page)
{
    return page.page ? PageSetup::pageSizeMm(page.page->page) : PageSetup::pageSizeMm(PageSetup{});
}

} // namespace

// The values stay in force until the next call, so each page needs its own call before it is
// painted.
void LayoutRenderer::applyExportPage(const ExportPage& page)
{
    ctx.shotIndex = page.shotIndex;
    ctx.tableRowOffset = page.rowOffset;
}

namespace LayoutExporter {

std::vector<ExportPage> expandPages(const PrintLayout& layout, const LayoutRenderer& renderer, bool allPages,
                                    int currentPage, double dpi)
{
    std::vector<ExportPage> out;
    const int count = renderer.datasetCount();
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
        // With allPages off, a currentPage outside the layout matches nothing and the result is
        // empty, which exportPdf and exportImages report as nothing to export.
        if (!allPages && int(i) != currentPage)
            continue;
        const LayoutPage& page = layout.pages[i];
        const int number = int(i) + 1;
        if (page.kind == 1) {
            int first = 0;
            int last = count - 1;
            if (page.shotRangeOn) {
                // The stored range is 1-based and inclusive, the loop 0-based. From 2 to 4 with
                // ten datasets gives first 1 and last 3, so three pages. Widening to 64 bits keeps
                // the subtraction from overflowing.
                first = int(std::clamp<qint64>(qint64(page.shotFrom) - 1, 0, std::numeric_limits<int>::max()));
                const qint64 wanted = qint64(page.shotTo) - 1;
                // The end is cut to the last dataset. An end of 0 or less becomes -1, which falls
                // below any first and so counts as an empty range.
                last = wanted < count - 1 ? int(std::max<qint64>(wanted, -1)) : count - 1;
            }
            // No data, or a range that misses it, still yields one page without a shot, so the
            // page does not vanish from the output. From 20 with ten datasets gives first 19 and
            // last 9 and ends up here.
            if (count < 1 || last < first) {
                out.push_back({&page, -1, number, 0, 0, 1});
                continue;
            }
            for (int s = first; s <= last; ++s)
                out.push_back({&page, s, number, 0, 0, 1});
            continue;
        }
        if (const LayoutElement* table = splitTable(page)) {
            int rows = 0;
            int perPage = 1;
            renderer.geometryTablePaging(*table, dpi, &rows, &perPage, &layout);
            // Guards the division below against a page that has room for no row.
            perPage = std::max(perPage, 1);
            // 45 rows at 20 per page give 3 chunks with row offsets 0, 20 and 40. A table without
            // rows still gets one chunk.
            const int n = std::max(1, int(std::ceil(double(rows) / perPage)));
            for (int j = 0; j < n; ++j)
                out.push_back({&page, -1, number, perPage * j, j, n});
            continue;
        }
        out.push_back({&page, -1, number, 0, 0, 1});
    }
    return out;
}

QString exportFileName(const QString& path, const ExportPage& page, int pageCount)
{
    if (pageCount <= 1)
        return path;
    const QFileInfo info(path);
    // Pads to at least two digits: 7 becomes 07, while 123 stays as it is.
    auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // The complete base name runs to the last dot, so inner dots survive. Page 2, shot index 0 of
    // plan.v1.pdf becomes plan.v1_p02_shot01.pdf.
    QString base = info.completeBaseName() + QStringLiteral("_p") + two(page.pageNumber);
    if (page.shotIndex >= 0)
        base += QStringLiteral("_shot") + two(qint64(page.shotIndex) + 1);
    if (page.chunkCount >= 2)
        base += QStringLiteral("_tbl") + two(qint64(page.chunkIndex) + 1);
    QString name = info.path() + QDir::separator() + base;
    if (!info.suffix().isEmpty())
        name += QLatin1Char('.') + info.suffix();
    return name;
}

std::vector<const LayoutElement*> pageElements(const LayoutPage& page, const PrintLayout* layout,
                                               const ExportPage& exportPage)
{
    std::vector<const LayoutElement*> out;
    // Chunk 0 shows the whole page. Later chunks keep only the split table and the elements marked
    // to repeat.
    const bool continuation = exportPage.chunkCount >= 2 && exportPage.chunkIndex > 0;
    const LayoutElement* table = continuation ? splitTable(page) : nullptr;
    // The table is recognised by address, so the loop has to go by reference; a copied element
    // would never compare equal. The returned pointers likewise point into the layout, which must
    // outlive them.
    for (const LayoutElement& e : page.elements)
        if (!continuation || &e == table || e.repeatOnAllPages)
            out.push_back(&e);
    if (layout)
        for (const LayoutElement* e : PrintLayout::repeatedElementsFor(*layout, page))
            out.push_back(e);
    // The stable sort keeps insertion order for equal z, so elements added from
    // repeatedElementsFor are drawn over the page's own at the same z.
    std::stable_sort(out.begin(), out.end(),
                     [](const LayoutElement* a, const LayoutElement* b) { return a->z < b->z; });
    return out;
}

void paintPage(QPainter& painter, const ExportPage& page, const LayoutRenderer& renderer, double scale,
               const PrintLayout* layout)
{
    if (!page.page)
        return;
    const QSizeF mm = PageSetup::pageSizeMm(page.page->page);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The background goes first because it covers the full page. A page 210 mm wide at scale 10
    // fills 2100 units.
    painter.fillRect(QRectF(0, 0, mm.width() * scale, mm.height() * scale), detail::toColor(page.page->page.background));
    for (const LayoutElement* e : pageElements(*page.page, layout, page))
        renderer.drawElement(painter, *e, scale, layout);
}

bool exportPdf(const PrintLayout& layout, LayoutRenderer& renderer, const QString& path,
               const std::vector<ExportPage>& pages, bool singleFile, double dpi, QString* error)
{
    if (pages.empty()) {
        setError(error, tr("Nothing to export."));
        return false;
    }
    const double scale = dpi / 25.4;
    NeutralOnExit neutral(renderer);
    if (singleFile) {
        // The document goes through a save file, so that a failed write (a
        // full disk, a vanished folder) is reported and leaves no half file.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            setError(error, tr("Unable to write %1").arg(path));
            return false;
        }
        QPdfWriter writer(&file);
        setUpPdf(writer, layout, pageMm(pages.front()), dpi);
        // Declared after the writer and the file, so on an early return the painter is destroyed
        // first, while its device still exists.
        QPainter painter;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i == 0) {
                if (!painter.begin(&writer)) {
                    setError(error, tr("Unable to write %1").arg(path));
                    return false;
                }
            } else {
                // Size and margins apply to the next page started, so they must be set before
                // newPage. The first page got its own from setUpPdf.
                writer.setPageSize(exactPageSize(pageMm(pages[i])));
                writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
                writer.newPage();
            }
            renderer.applyExportPage(pages[i]);
            paintPage(painter, pages[i], renderer, scale, &layout);
        }
        // Ending the painter completes the PDF data, so it comes before commit. If it fails,
        // commit is skipped and the save file drops what was written.
        if (!painter.end() || !file.commit()) {
            setError(error, tr("Unable to write %1").arg(path));
            return false;
        }
        return true;
    }
    const int count = int(pages.size());
    for (const ExportPage& page : pages) {
        const QString name = exportFileName(path, page, count);
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly)) {
            setError(error, tr("Unable to write %1").arg(name));
            return false;
        }
        bool ok = false;
        {
            // The inner block destroys painter and writer before commit closes the file they write
            // to.
            QPdfWriter writer(&file);
            setUpPdf(writer, layout, pageMm(page), dpi);
            QPainter painter;
            if (painter.begin(&writer)) {
                renderer.applyExportPage(page);
                paintPage(painter, page, renderer, scale, &layout);
                ok = painter.end();
            }
        }
        // A failure stops the run, but the files of earlier pages are already committed and
        // remain.
        if (!ok || !file.commit()) {
            setError(error, tr("Unable to write %1").arg(name));
            return false;
        }
    }
    return true;
}

int exportImages(const PrintLayout& layout, LayoutRenderer& renderer, const QString& path,
                 const std::vector<ExportPage>& pages, const QString& format, double dpi, QString* error)
{
    if (pages.empty()) {
        setError(error, tr("Nothing to export."));
        return -1;
    }
    const bool svg = format.toLower() == QLatin1String("svg");
    const double scale = dpi / 25.4;
    const int count = int(pages.size());
    NeutralOnExit neutral(renderer);
    for (const ExportPage& page : pages) {
        const QString name = exportFileName(path, page, count);
        const QSizeF mm = pageMm(page);
        renderer.applyExportPage(page);
        const double widthPx = mm.width() * scale;
        const double heightPx = mm.height() * scale;
        QSaveFile file(name);
        if (svg) {
            if (!file.open(QIODevice::WriteOnly)) {
                setError(error, tr("Unable to write %1").arg(name));
                return -1;
            }
            bool ok = false;
            {
                QSvgGenerator generator;
                generator.setOutputDevice(&file);
                generator.setTitle(QString::fromStdString(layout.name));
                generator.setDescription(QStringLiteral("Quovera print layout"));
                generator.setResolution(int(std::lround(dpi)));
                // The size is in whole units while the view box keeps the exact extent. At 300
                // dpi, 210 mm is 2480.31 units: size 2480, view box 2480.31, so the drawing still
                // fits the page.
                generator.setSize(QSize(int(std::lround(widthPx)), int(std::lround(heightPx))));
                generator.setViewBox(QRectF(0, 0, widthPx, heightPx));
                QPainter painter;
                if (painter.begin(&generator)) {
                    paintPage(painter, page, renderer, scale, &layout);
                    ok = painter.end();
                }
            }
            if (!ok || !file.commit()) {
                setError(error, tr("Unable to write %1").arg(name));
                return -1;
            }
            continue;
        }
        const qint64 w = std::llround(widthPx);
        const qint64 h = std::llround(heightPx);
        // Refuse a picture beyond 2 GiB of pixels before asking for the memory.
        QImage image;
        // The test dpi > 0 is negated so that NaN fails too. The image is allocated last, once the
        // size has passed; a null image means the memory was refused. At 2400 dpi a 210 by 297 mm
        // page needs 19843 x 28063 x 4 bytes, just over the limit.
        if (!(dpi > 0) || w < 1 || h < 1 || w * h * 4 > qint64(std::numeric_limits<int>::max()) ||
            (image = QImage(int(w), int(h), QImage::Format_ARGB32_Premultiplied)).isNull()) {
            setError(error, tr("Image too large (%1 dpi)").arg(QString::number(dpi)));
            return -1;
        }
        // An inch is 0.0254 m, so 300 dpi is stored as 11811 dots per metre, which gives the
        // picture its printed size.
        const int dotsPerMetre = int(std::lround(dpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        // A new QImage holds undefined pixels, which would show through a translucent page
        // background.
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            paintPage(painter, page, renderer, scale, &layout);
        }
        const QByteArray suffix = QFileInfo(name).suffix().toLatin1();
        // The raster format follows the file suffix, not the format argument; without a suffix it
        // is PNG.
        if (!file.open(QIODevice::WriteOnly) ||
            !image.save(&file, suffix.isEmpty() ? "PNG" : suffix.constData()) || !file.commit()) {
            setError(error, tr("Unable to write %1").arg(name));
            return -1;
        }
    }
    return count;
}

bool exportAs(const PrintLayout& layout, LayoutRenderer& renderer, const QString& path,
              const std::vector<ExportPage>& pages, const QString& format, double dpi, bool singlePdf,
              QString* error, QStringList* warnings)
{
    const QString value = format.toLower();
    if (value == QLatin1String("pdf"))
        return exportPdf(layout, renderer, path, pages, singlePdf, dpi, error);
    if (value == QLatin1String("docx") || value == QLatin1String("odt"))
        return exportDocument(layout, renderer, path, pages, value, dpi, error, warnings);
    // Failure is -1, so any count of files written becomes true.
    return exportImages(layout, renderer, path, pages, format, dpi, error) >= 0;
}

} // namespace LayoutExporter

} // namespace printlayout
