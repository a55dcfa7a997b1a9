// Word-processor export driver and the zip and XML helpers the DOCX and ODT
// writers share. The package is built in memory and written through a save
// file, so a failed export leaves an existing file as it was.
#include "layout_document.h"

#include "layout_renderer.h"
#include "layout_text.h"
#include "zip_memory.h"

#include <QSaveFile>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace printlayout {

using detail::tr;

namespace {

// Callers may pass a null `error` when they do not want the message.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

namespace LayoutExporter {

// The threshold is half of the last decimal place: with three decimals anything closer to zero
// than 0.0005 is set to plain zero, so -0.0004 gives "0.000".
QString fixed(double value, int decimals)
{
    // Neither "nan" nor "-0.000" belongs in a document.
    if (!std::isfinite(value) || std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0.0;
    return QString::number(value, 'f', decimals);
}

QString hexColor(const RgbaColor& color)
{
    // Each channel is clamped first, so an out-of-range value cannot yield more than two digits:
    // 300, 10, 0 gives "ff0a00".
    auto two = [](int v) { return QStringLiteral("%1").arg(std::clamp(v, 0, 255), 2, 16, QLatin1Char('0')); };
    return two(color.r) + two(color.g) + two(color.b);
}

QString alignmentName(int alignment)
{
    if (alignment == 1)
        return QStringLiteral("center");
    if (alignment == 2)
        return QStringLiteral("right");
    // Any value other than 1 or 2 counts as left.
    return QStringLiteral("left");
}

QString xmlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // A valid surrogate pair is copied whole and the index skips its second half. This must
        // come before the next test, which drops any surrogate still met there as unpaired.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D))
            continue;
        switch (u) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c; break;
        }
    }
    return out;
}

bool addZipEntry(zip* archive, const QString& name, const QByteArray& bytes, bool store,
                 QList<QByteArray>& keepAlive, QString* error)
{
    // libzip is told not to free the buffer and reads it when the archive is closed, so the bytes
    // must outlive this call. QByteArray shares its data, so growth of the list moves the handles
    // but not the bytes the source points to.
    keepAlive.append(bytes);
    const QByteArray& kept = keepAlive.constLast();
    zip_source_t* source = zip_source_buffer(archive, kept.constData(), zip_uint64_t(kept.size()), 0);
    if (!source) {
        setError(error, tr("Unable to prepare %1").arg(name));
        return false;
    }
    // On success the archive owns the source; on failure it still belongs to this function and is
    // freed below. An entry of the same name is replaced.
    const zip_int64_t index =
        zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        setError(error, tr("Unable to add %1 to archive").arg(name));
        return false;
    }
    // Deflate at its fastest level: most of a document is PNG data, which
    // the slower levels barely shrink further.
    if (zip_set_file_compression(archive, zip_uint64_t(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, store ? 0 : 1) <
        0) {
        setError(error, tr("Unable to add %1 to archive").arg(name));
        return false;
    }
    return true;
}

// Lays out all pages first, then builds the archive in memory, and touches the target file last. A
// null `error` or `warnings` is accepted.
bool exportDocument(const PrintLayout& layout, LayoutRenderer& renderer, const QString& path,
                    const std::vector<ExportPage>& pages, const QString& format, double dpi, QString* error,
                    QStringList* warnings)
{
    if (pages.empty()) {
        setError(error, tr("Nothing to export."));
        return false;
    }
    // Any format other than "odt", compared without regard to case, is written as DOCX.
    const bool odt = format.toLower() == QLatin1String("odt");
    std::vector<QSizeF> sizes;
    DocPages objects;
    sizes.reserve(pages.size());
    objects.reserve(pages.size());
    for (const ExportPage& page : pages) {
        // An export page without a layout page gets the default page size and an empty object
        // list, so `sizes` and `objects` keep the same indexes.
        sizes.push_back(page.page ? PageSetup::pageSizeMm(page.page->page) : PageSetup::pageSizeMm(PageSetup{}));
        // Must precede building the objects, because placeholders and pictures are produced by the
        // renderer in its current page state.
        renderer.applyExportPage(page);
        objects.push_back(buildDocObjects(layout, renderer, page, dpi, !odt));
    }
    // Puts the renderer back to an empty export page, so the last page's state does not linger
    // after the export.
    renderer.applyExportPage(ExportPage{});

    if (!odt) {
        // Word will not open a page beyond its limit: such pages are shrunk
        // as a whole, keeping their proportions.
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const double longer = std::max(sizes[i].width(), sizes[i].height());
            if (!(longer > wordMaxPageSideMm))
                continue;
            // A page of 841 x 1189 mm gets the factor 558.8 / 1189, about 0.47, and becomes
            // roughly 395.2 x 558.8 mm. The minimum below keeps rounding from pushing a side over
            // the limit again.
            const double factor = wordMaxPageSideMm / longer;
            const QSizeF before = sizes[i];
            sizes[i] = QSizeF(std::min(before.width() * factor, wordMaxPageSideMm),
                              std::min(before.height() * factor, wordMaxPageSideMm));
            scaleDocObjects(objects[i], factor);
            if (warnings)
                warnings->append(tr("Page %1 (%2 x %3 mm) is larger than Word allows and was scaled to %4%.")
                                     .arg(i + 1)
                                     .arg(fixed(before.width(), 1), fixed(before.height(), 1))
                                     .arg(fixed(factor * 100.0, 1)));
        }
    }

    // The target is replaced at commit. Every return before that drops the temporary data.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, tr("Unable to create %1").arg(path));
        return false;
    }

    zip_error_t zipError;
    zip_error_init(&zipError);
    std::unique_ptr<zip_source_t, zipmemory::SourceRelease> buffer(zip_source_buffer_create(nullptr, 0, 0, &zipError));
    zip_error_fini(&zipError);
    zip_t* archive = nullptr;
    if (buffer) {
        // The archive takes over one reference and gives it up on closing. This second one keeps
        // the buffer readable afterwards, when the finished package is fetched from it.
        zip_source_keep(buffer.get());
        zip_error_init(&zipError);
        archive = zip_open_from_source(buffer.get(), ZIP_CREATE | ZIP_TRUNCATE, &zipError);
        zip_error_fini(&zipError);
        if (!archive)
            zip_source_free(buffer.get()); // the reference the archive did not take
    }
    if (!archive) {
        setError(error, tr("Unable to create %1").arg(path));
        return false;
    }
    // Holds the entry bytes until the archive has been closed or discarded; see addZipEntry.
    QList<QByteArray> keepAlive;
    const bool written = odt ? writeOdt(archive, sizes, objects, keepAlive, error)
                             : writeDocx(archive, sizes, objects, keepAlive, error);
    if (!written) {
        zip_discard(archive);
        return false;
    }
    QByteArray bytes;
    // Closing is what reads the entries and writes the package into the buffer. After a failed
    // close the archive is still open and has to be discarded.
    if (zip_close(archive) < 0) {
        zip_discard(archive);
        setError(error, tr("Unable to write %1").arg(path));
        return false;
    }
    keepAlive.clear();
    // The order matters: the package is read back, written completely, and committed only if both
    // steps succeeded.
    if (!zipmemory::readSource(buffer.get(), bytes) || file.write(bytes) != bytes.size() || !file.commit()) {
        setError(error, tr("Unable to write %1").arg(path));
        return false;
    }
    return true;
}

} // namespace LayoutExporter

} // namespace printlayout
