#include "project_report.h"

#include "pick_states.h"
#include "tomodocument.h"
#include "units.h"
#include "whole_file.h"
#include "zip_memory.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QUrl>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace report {

namespace {

// Translation context of the report's texts.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ProjectReport)
};

const QColor HeadingColour(0, 51, 102);

QTextCharFormat titleFormat(int points)
{
    QTextCharFormat f;
    f.setFontWeight(700);
    f.setFontPointSize(points);
    f.setForeground(HeadingColour);
    return f;
}

QTextCharFormat bodyFormat()
{
    QTextCharFormat f;
    f.setFontPointSize(10);
    f.setForeground(Qt::black);
    return f;
}

QTextBlockFormat centred()
{
    QTextBlockFormat b;
    b.setAlignment(Qt::AlignHCenter);
    return b;
}

// Title, date and project line at the cursor.
void titleBlock(QTextCursor& cursor, const Content& content, int blocksAfterProject)
{
    cursor.setBlockFormat(centred());
    cursor.insertText(Tr::tr("Quovera - Seismic Tomography Report"), titleFormat(18));
    cursor.insertBlock();
    cursor.insertText(QLocale::c().toString(content.date, QStringLiteral("dd MMMM yyyy - hh:mm")), bodyFormat());
    cursor.insertBlock();
    cursor.insertBlock();
    if (!content.projectName.isEmpty()) {
        QTextBlockFormat left;
        left.setAlignment(Qt::AlignLeft);
        left.setTopMargin(10);
        left.setBottomMargin(10);
        cursor.setBlockFormat(left);
        cursor.insertText(Tr::tr("Project:") + QLatin1Char(' ') + content.projectName, bodyFormat());
        for (int i = 0; i < blocksAfterProject; ++i)
            cursor.insertBlock();
    }
}

void heading(QTextCursor& cursor, const QString& text)
{
    cursor.setBlockFormat(centred());
    cursor.insertText(text, titleFormat(14));
    cursor.insertBlock();
    cursor.insertBlock();
}

QString recordName(const TomoDocument& doc, std::size_t shot)
{
    const TravelTime& tt = doc.ttArray[shot];
    if (tt.traceSetID >= 0 && static_cast<std::size_t>(tt.traceSetID) < doc.traceSets.size())
        return QFileInfo(QString::fromStdString(doc.traceSets[static_cast<std::size_t>(tt.traceSetID)].filename))
            .fileName();
    return Tr::tr("Shot %1").arg(shot + 1);
}

bool hasRecord(const TomoDocument& doc, std::size_t shot)
{
    const int id = doc.ttArray[shot].traceSetID;
    return id >= 0 && static_cast<std::size_t>(id) < doc.traceSets.size();
}

// A shot's computed time at a geophone ('f' or 'g' format, as QString::number
// takes them), or the dash of a value not computed before an inversion has
// computed any.
QString computedTime(const TomoDocument& doc, const TravelTime& tt, std::uint32_t geophone, char format,
                     int precision)
{
    if (!doc.has_tomographic_info)
        return QString(QChar(0x2013)); // an en dash
    return QString::number(tt.getCalcolato(geophone), format, precision);
}

QString traceHeading(const TomoDocument& doc, std::size_t shot)
{
    return Tr::tr("Seismic Traces:") + QLatin1Char(' ') + recordName(doc, shot);
}

QImage figure(const TomoDocument& doc, const FigureProvider& provider, const FigureRequest& request)
{
    QImage image = provider ? provider(request) : QImage();
    if (image.isNull())
        image = fallbackFigure(doc, request);
    return image;
}

// Requests, in report order, of the pictures of the chosen content.
std::vector<FigureRequest> pictureRequests(const TomoDocument& doc, const Content& content, QSize plotSize,
                                           QSize sectionSize, bool monochrome)
{
    std::vector<FigureRequest> out;
    if (content.travelTimes)
        out.push_back({FigureKind::TravelTimes, -1, -1, 0, plotSize, monochrome, {}});
    if (content.traces)
        for (std::size_t i = 0; i < doc.ttArray.size(); ++i)
            if (hasRecord(doc, i))
                out.push_back({FigureKind::Traces, static_cast<int>(i), doc.ttArray[i].traceSetID, 0, plotSize,
                               monochrome, {}});
    for (int mode : sectionModes())
        if (std::find(content.sections.begin(), content.sections.end(), mode) != content.sections.end())
            out.push_back({FigureKind::Section, -1, -1, mode, sectionSize, false, content.look});
    return out;
}

QString requestHeading(const TomoDocument& doc, const FigureRequest& r)
{
    switch (r.kind) {
    case FigureKind::TravelTimes: return Tr::tr("Travel Times Diagram");
    case FigureKind::Traces: return traceHeading(doc, static_cast<std::size_t>(r.shot));
    case FigureKind::Section: return sectionHeading(r.displayMode);
    }
    return {};
}

void insertImage(QTextDocument& document, QTextCursor& cursor, const QString& name, const QImage& image,
                 double width, double height)
{
    document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(width);
    format.setHeight(height);
    format.setQuality(100);
    cursor.insertImage(format);
}

QTextTableFormat tableFormat(double padding)
{
    QTextTableFormat f;
    f.setCellPadding(padding);
    f.setCellSpacing(0);
    f.setHeaderRowCount(1);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBorder(1);
    f.setBorderBrush(QColor(100, 100, 100));
    f.setAlignment(Qt::AlignHCenter);
    return f;
}

void setCell(QTextTable* table, int row, int column, const QString& text, const QTextCharFormat& format)
{
    QTextCursor c = table->cellAt(row, column).firstCursorPosition();
    c.insertText(text, format);
}

// Geophone rows of a table: "index:spread", x, z, then one cell per shot of
// `shots` (empty for shots on another spread).
template <typename Coord, typename Times>
void geophoneRows(QTextTable* table, const TomoDocument& doc, const std::vector<std::size_t>& shots,
                  const QTextCharFormat& format, Coord coord, Times times)
{
    for (std::size_t s = 0; s < doc.goephonesStringSet.size(); ++s) {
        const auto& spread = doc.goephonesStringSet[s];
        for (std::size_t g = 0; g < spread.size(); ++g) {
            table->appendRows(1);
            const int row = table->rows() - 1;
            setCell(table, row, 0, QStringLiteral("%1:%2").arg(g).arg(s), format);
            setCell(table, row, 1, coord(spread[g].x), format);
            setCell(table, row, 2, coord(spread[g].z), format);
            for (std::size_t k = 0; k < shots.size(); ++k) {
                const TravelTime& tt = doc.ttArray[shots[k]];
                if (tt.indexStesa == static_cast<int>(s))
                    setCell(table, row, 3 + static_cast<int>(k), times(tt, static_cast<std::uint32_t>(g)), format);
            }
        }
    }
}

QTextCharFormat headerCellFormat()
{
    QTextCharFormat f;
    f.setFontWeight(700);
    f.setFontPointSize(11);
    f.setBackground(QColor(180, 190, 210));
    f.setForeground(Qt::black);
    return f;
}

// Draws a laid-out document at the top-left of the rectangle, shrunk when it
// does not fit.
void drawFitted(QPainter& painter, QTextDocument& document, const QRectF& target, double margin = 1.0)
{
    const QSizeF size = document.size();
    double scale = 1.0;
    if (size.width() > 0 && size.height() > 0)
        scale = std::min({1.0, target.width() / size.width(), target.height() / size.height()}) * margin;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    document.drawContents(&painter);
    painter.restore();
}

// Body text of the PDF's geophone table, and the smallest size it may be
// drawn at and still be read.
constexpr double TablePoints = 10.0;
constexpr double SmallestTablePoints = 6.0;

// Shot indexes, one list per table.
using ShotGroups = std::vector<std::vector<std::size_t>>;

// The PDF's geophone table laid out on pages of `page` pixels: the heading,
// then one table per group of shots, each after the first on a page of its
// own. The header row comes again on every page a table runs onto.
std::unique_ptr<QTextDocument> geophoneTableDocument(QPaintDevice* device, const TomoDocument& doc,
                                                      const ShotGroups& groups, const QSizeF& page)
{
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(device);
    document->setDefaultStyleSheet(QStringLiteral("* { color: black; }"));
    // Words are never broken: a column too narrow for its widest word
    // widens, where it would otherwise break it letter by letter.
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    document->setDefaultTextOption(option);
    document->setPageSize(page);

    QTextCursor cursor(document.get());
    // One edit block: the layout runs once, not after every cell.
    cursor.beginEditBlock();
    QTextBlockFormat block = centred();
    block.setBottomMargin(20);
    cursor.setBlockFormat(block);
    cursor.insertText(Tr::tr("Geophone Data and Travel Times"), titleFormat(14));
    cursor.insertBlock();
    cursor.insertBlock();

    const QTextCharFormat head = headerCellFormat();
    QTextCharFormat body = bodyFormat();
    body.setBackground(Qt::white);
    const QString unit = units::lengthUnitLabel(QLatin1Char('('), QLatin1Char(')'));
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<std::size_t>& shots = groups[g];
        const int n = static_cast<int>(shots.size());
        QTextTableFormat format = tableFormat(6);
        QList<QTextLength> widths = {QTextLength(QTextLength::PercentageLength, 8),
                                     QTextLength(QTextLength::PercentageLength, 10),
                                     QTextLength(QTextLength::PercentageLength, 10)};
        for (int i = 0; i < n; ++i)
            widths << QTextLength(QTextLength::PercentageLength, 72.0 / std::max(n, 1));
        format.setColumnWidthConstraints(widths);
        if (g > 0)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.movePosition(QTextCursor::End);
        QTextTable* table = cursor.insertTable(1, n + 3, format);
        setCell(table, 0, 0, Tr::tr("ID:geophone#"), head);
        setCell(table, 0, 1, Tr::tr("X %1").arg(unit), head);
        setCell(table, 0, 2, Tr::tr("Z %1").arg(unit), head);
        // A shot without its record is named as in the ODT's tables.
        for (int i = 0; i < n; ++i)
            setCell(table, 0, 3 + i,
                    recordName(doc, shots[static_cast<std::size_t>(i)]) + QLatin1Char('\n') + Tr::tr("(Meas./Calc.)"),
                    head);
        geophoneRows(
            table, doc, shots, body, [](double v) { return units::formatValue(v, units::Length, 2, false); },
            [&doc](const TravelTime& tt, std::uint32_t i) {
                return QString::number(tt.getMisurato(i), 'f', 3) + QLatin1Char('\n') +
                       computedTime(doc, tt, i, 'f', 3);
            });
    }
    cursor.endEditBlock();
    return document;
}

// Whether every column of a document's first table (but the last, whose
// right edge is not measured) is as wide as its share of the table: a
// column whose words need more room takes it from the others.
bool columnsKeepTheirShares(QTextDocument& document)
{
    QTextTable* table = nullptr;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable*>(frame)))
            break;
    if (!table || table->columns() < 2)
        return true;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const auto left = [&](int column) {
        return layout->blockBoundingRect(table->cellAt(0, column).firstCursorPosition().block()).left();
    };
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    const double total = left(table->columns() - 1) - left(0);
    double share = 0;
    for (int c = 0; c + 1 < table->columns() && c < widths.size(); ++c)
        share += widths[c].rawValue();
    if (!(total > 0) || !(share > 0))
        return true;
    for (int c = 0; c + 1 < table->columns() && c < widths.size(); ++c)
        if (left(c + 1) - left(c) < 0.97 * total * widths[c].rawValue() / share)
            return false;
    return true;
}

// The geophone table from the current page of the PDF on. One page holds it
// scaled to fit, as long as its text stays readable; a larger table is drawn
// at the smallest readable size instead, its shots split into as many
// columns as a page is wide and its rows running onto further pages.
void drawGeophoneTable(QPainter& painter, QPdfWriter& writer, const TomoDocument& doc, const QRectF& page)
{
    std::vector<std::size_t> all(doc.ttArray.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    {
        const auto whole = geophoneTableDocument(&writer, doc, {all}, page.size());
        const QSizeF size = whole->size();
        const double fit = size.width() > 0 && size.height() > 0
                               ? 0.95 * std::min(page.width() / size.width(), page.height() / size.height())
                               : 1.0;
        if (fit * TablePoints >= SmallestTablePoints) {
            drawFitted(painter, *whole, page, 0.95);
            return;
        }
    }

    const double scale = SmallestTablePoints / TablePoints;
    const QSizeF sheet = page.size() / scale;
    const auto groupsOf = [&all](std::size_t perTable) {
        ShotGroups groups;
        for (std::size_t first = 0; first < all.size(); first += perTable)
            groups.emplace_back(all.begin() + std::ptrdiff_t(first),
                                all.begin() + std::ptrdiff_t(std::min(all.size(), first + perTable)));
        if (groups.empty())
            groups.emplace_back();
        return groups;
    };
    // The most shots whose columns fit across a page.
    const auto fits = [&](std::size_t shots) {
        const std::vector<std::size_t> first(all.begin(), all.begin() + std::ptrdiff_t(shots));
        const auto document = geophoneTableDocument(&writer, doc, {first}, sheet);
        // The laid-out width exceeds the page's by the borders' rounding.
        return document->size().width() <= 1.005 * sheet.width() && columnsKeepTheirShares(*document);
    };
    std::size_t lo = 1, hi = std::max<std::size_t>(all.size(), 1);
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    const auto document = geophoneTableDocument(&writer, doc, groupsOf(lo), sheet);
    // Narrower still when even one shot's columns are wider than a page.
    const double shrink = std::min(1.0, sheet.width() / std::max(1.0, document->size().width()));
    for (int p = 0; p < document->pageCount(); ++p) {
        if (p > 0)
            writer.newPage();
        painter.save();
        painter.translate(page.topLeft());
        painter.scale(scale * shrink, scale * shrink);
        painter.translate(0, -p * sheet.height());
        document->drawContents(&painter, QRectF(QPointF(0, p * sheet.height()), sheet));
        painter.restore();
    }
}

// Reports a step; false (with the reason) when the caller stops the report.
bool carryOn(const Progress& progress, int done, int total, std::string* why)
{
    if (!progress || progress(done, total))
        return true;
    if (why)
        *why = "the report was stopped";
    return false;
}

struct ArchiveRelease {
    void operator()(zip_t* a) const { zip_discard(a); }
};

// The bytes of one entry of an archive.
bool readEntry(zip_t* archive, zip_uint64_t index, QByteArray& out)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size >= zip_uint64_t(std::numeric_limits<int>::max()))
        return false;
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file)
        return false;
    out.resize(qsizetype(stat.size));
    const bool ok = zip_fread(file, out.data(), stat.size) == zip_int64_t(stat.size);
    zip_fclose(file);
    return ok;
}

// content.xml as word processors read it. Qt writes two things they ignore:
// fo:keep-together="true" on a paragraph that must not be split across pages
// (they read "always"), and column widths in percent (style:column-width
// takes a length, so every column came out equally wide and header words
// broke inside their cells). Percentages become relative widths, and the
// tables fill the text area between the margins, which relative widths share.
void mendContentForWordProcessors(QByteArray& xml)
{
    xml.replace("fo:keep-together=\"true\"", "fo:keep-together=\"always\"");
    static const QRegularExpression percent(QStringLiteral("style:column-width=\"([0-9]+(?:\\.[0-9]+)?)%\""));
    const QString text = QString::fromUtf8(xml);
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (auto it = percent.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += QStringLiteral("style:rel-column-width=\"%1*\"").arg(std::lround(m.captured(1).toDouble() * 100.0));
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    out.replace(QStringLiteral("<style:table-properties table:border-model=\"collapsing\" table:align=\"center\""),
                QStringLiteral("<style:table-properties table:border-model=\"collapsing\" table:align=\"margins\""));
    xml = out.toUtf8();
}

// The package is written again, entry by entry in its order, with
// content.xml mended; the mimetype and the pictures are stored, the XML
// deflated.
bool finishForWordProcessors(QByteArray& package, std::string* why)
{
    const auto fail = [why] {
        if (why)
            *why = "the OpenDocument text could not be completed";
        return false;
    };
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, zipmemory::SourceRelease> input(
        zip_source_buffer_create(package.constData(), zip_uint64_t(package.size()), 0, &error));
    zip_error_fini(&error);
    if (!input)
        return fail();
    zip_error_init(&error);
    std::unique_ptr<zip_t, ArchiveRelease> from(zip_open_from_source(input.get(), ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!from)
        return fail();
    input.release(); // the archive owns its source now

    zip_error_init(&error);
    std::unique_ptr<zip_source_t, zipmemory::SourceRelease> output(zip_source_buffer_create(nullptr, 0, 0, &error));
    zip_error_fini(&error);
    if (!output)
        return fail();
    zip_source_keep(output.get());
    zip_error_init(&error);
    std::unique_ptr<zip_t, ArchiveRelease> to(zip_open_from_source(output.get(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    zip_error_fini(&error);
    if (!to) {
        zip_source_free(output.get()); // the reference the archive did not take
        return fail();
    }
    const zip_int64_t count = zip_get_num_entries(from.get(), 0);
    std::vector<QByteArray> entries(count > 0 ? std::size_t(count) : 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(from.get(), zip_uint64_t(i), 0);
        QByteArray& bytes = entries[std::size_t(i)];
        if (!name || !readEntry(from.get(), zip_uint64_t(i), bytes))
            return fail();
        const QByteArray entry(name);
        if (entry == "content.xml")
            mendContentForWordProcessors(bytes);
        zip_source_t* source = zip_source_buffer(to.get(), bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t added = source ? zip_file_add(to.get(), name, source, ZIP_FL_ENC_UTF_8) : -1;
        if (added < 0) {
            if (source)
                zip_source_free(source);
            return fail();
        }
        const bool store = !entry.endsWith(".xml");
        if (zip_set_file_compression(to.get(), zip_uint64_t(added), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, store ? 0 : 1) < 0)
            return fail();
    }
    if (zip_close(to.get()) < 0)
        return fail();
    to.release(); // closed: nothing left to discard
    QByteArray bytes;
    if (!zipmemory::readSource(output.get(), bytes))
        return fail();
    package = bytes;
    return true;
}

} // namespace

int stepCount(const TomoDocument& doc, const Content& content)
{
    return static_cast<int>(pictureRequests(doc, content, QSize(1, 1), QSize(1, 1), false).size()) + 1;
}

const std::vector<int>& sectionModes()
{
    static const std::vector<int> modes = {5, 4, 9, 15, 7, 13, 2, 3, 8, 14};
    return modes;
}

QString sectionHeading(int mode)
{
    switch (mode) {
    case 5: return Tr::tr("Velocity Profile");
    case 4: return Tr::tr("Velocity Profile with Ray Paths");
    case 9: return Tr::tr("Vertical Gradient with Ray Paths");
    case 15: return Tr::tr("Laplacian Gradient with Ray Paths");
    case 7: return Tr::tr("Vertical Gradient Profile");
    case 13: return Tr::tr("Laplacian Gradient Profile");
    case 2: return Tr::tr("Velocity Profile with Isolines");
    case 3: return Tr::tr("Velocity Profile with Filled Isolines");
    case 8: return Tr::tr("Vertical Gradient with Isolines");
    case 14: return Tr::tr("Laplacian Gradient with Isolines");
    default: return Tr::tr("Velocity Profile");
    }
}

QImage fallbackFigure(const TomoDocument& doc, const FigureRequest& request)
{
    const QSize size = request.size.isValid() && !request.size.isEmpty() ? request.size : QSize(900, 660);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    const QRectF plot(0.1 * w, 0.08 * h, 0.85 * w, 0.8 * h);
    QFont font = p.font();
    font.setPixelSize(std::max(10, static_cast<int>(h / 40)));
    p.setFont(font);
    p.setPen(QPen(Qt::black, std::max(1.0, w / 900.0)));
    p.drawRect(plot);

    if (request.kind != FigureKind::TravelTimes) {
        const QString caption = request.kind == FigureKind::Traces
                                    ? Tr::tr("Seismic Traces - Shot %1").arg(request.shot + 1)
                                    : sectionHeading(request.displayMode);
        p.drawText(plot, Qt::AlignCenter, caption);
        return image;
    }

    // Picks of every shot: geophone position against milliseconds.
    double xmin = 0, xmax = 1, tmax = 1;
    bool any = false;
    for (const TravelTime& tt : doc.ttArray) {
        if (tt.indexStesa < 0 || static_cast<std::size_t>(tt.indexStesa) >= doc.goephonesStringSet.size())
            continue;
        const auto& spread = doc.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
        for (std::size_t i = 0; i < spread.size() && i < tt.ttMisurati.size(); ++i) {
            if (!pickstate::isMeasured(tt.ttMisurati[i]) || !std::isfinite(spread[i].x))
                continue;
            xmin = any ? std::min(xmin, spread[i].x) : spread[i].x;
            xmax = any ? std::max(xmax, spread[i].x) : spread[i].x;
            tmax = any ? std::max(tmax, tt.ttMisurati[i] * 1000.0) : tt.ttMisurati[i] * 1000.0;
            any = true;
        }
    }
    if (xmax <= xmin)
        xmax = xmin + 1.0;
    const auto px = [&](double x) { return plot.left() + (x - xmin) / (xmax - xmin) * plot.width(); };
    const auto py = [&](double t) { return plot.top() + t / (tmax * 1.05) * plot.height(); };
    static const QColor cycle[] = {Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta, Qt::darkCyan, Qt::darkYellow};
    for (std::size_t s = 0; s < doc.ttArray.size(); ++s) {
        const TravelTime& tt = doc.ttArray[s];
        if (tt.indexStesa < 0 || static_cast<std::size_t>(tt.indexStesa) >= doc.goephonesStringSet.size())
            continue;
        const auto& spread = doc.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
        p.setPen(QPen(request.monochrome ? QColor(Qt::black) : cycle[s % 6], std::max(1.0, w / 600.0)));
        QPolygonF line;
        for (std::size_t i = 0; i < spread.size() && i < tt.ttMisurati.size(); ++i)
            if (pickstate::isMeasured(tt.ttMisurati[i]))
                line << QPointF(px(spread[i].x), py(tt.ttMisurati[i] * 1000.0));
        p.drawPolyline(line);
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(plot.left(), plot.bottom(), plot.width(), h - plot.bottom()), Qt::AlignCenter,
               units::lengthUnitLabel(QLatin1Char('('), QLatin1Char(')')));
    p.drawText(QRectF(0, plot.top(), plot.left(), plot.height()), Qt::AlignCenter, QStringLiteral("(ms)"));
    p.drawText(QRectF(0, plot.top() - font.pixelSize(), plot.left(), font.pixelSize()), Qt::AlignCenter,
               QStringLiteral("0"));
    p.drawText(QRectF(0, plot.bottom() - font.pixelSize(), plot.left(), 2 * font.pixelSize()), Qt::AlignCenter,
               QString::number(tmax * 1.05, 'f', 1));
    return image;
}

bool writePdf(const std::string& path, const TomoDocument& doc, const Content& content,
              const FigureProvider& figures, std::string* why, const Progress& progress)
{
    const int total = stepCount(doc, content);
    int done = 0;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(Tr::tr("Quovera - Seismic Tomography Report"));
        writer.setCreator(QStringLiteral("QuoveraStudio"));
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (why)
                *why = "the PDF could not be started";
            return false;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);

        const QSizeF a4 = QPageSize(QPageSize::A4).sizePixels(300);
        const double longSide = 0.95 * std::max(a4.width(), a4.height());
        const double shortSide = 0.95 * std::min(a4.width(), a4.height());
        const QSize imageSize(static_cast<int>(longSide), static_cast<int>(shortSide));
        const auto pageRect = [&writer] { return QRectF(writer.pageLayout().paintRectPixels(300)).translated(
                                              -writer.pageLayout().paintRectPixels(300).topLeft()); };

        const auto freshDocument = [&writer] {
            auto d = std::make_unique<QTextDocument>();
            d->documentLayout()->setPaintDevice(&writer);
            return d;
        };

        auto page = freshDocument();
        {
            QTextCursor cursor(page.get());
            titleBlock(cursor, content, 1);
        }
        drawFitted(painter, *page, pageRect());

        for (const FigureRequest& request : pictureRequests(doc, content, imageSize, QSize(4096, 2400), false)) {
            if (!carryOn(progress, done++, total, why))
                return false;
            writer.newPage();
            page = freshDocument();
            QTextCursor cursor(page.get());
            heading(cursor, requestHeading(doc, request));
            QImage image = figure(doc, figures, request);
            // The picture keeps its own aspect inside 90 % of the page image size.
            const double scale = std::min(0.9 * longSide / image.width(), 0.9 * shortSide / image.height());
            cursor.movePosition(QTextCursor::End);
            insertImage(*page, cursor, QStringLiteral("figure"), image, image.width() * scale,
                        image.height() * scale);
            drawFitted(painter, *page, pageRect());
        }

        // The tables on an A3 page in portrait, and further ones when the
        // table is too large to be read on one.
        if (!carryOn(progress, done++, total, why))
            return false;
        writer.setPageSize(QPageSize(QPageSize::A3));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.newPage();
        drawGeophoneTable(painter, writer, doc, pageRect());
        if (!painter.end()) {
            if (why)
                *why = "the PDF could not be completed";
            return false;
        }
    }
    buffer.close();
    return saveWholeFile(path, buffer.data(), why);
}

bool writeOdt(const std::string& path, const TomoDocument& doc, const Content& content,
              const FigureProvider& figures, std::string* why, const Progress& progress)
{
    const int total = stepCount(doc, content);
    int done = 0;
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    titleBlock(cursor, content, 2);
    cursor.movePosition(QTextCursor::End);

    int picture = 0;
    for (const FigureRequest& request : pictureRequests(doc, content, QSize(900, 660), QSize(2048, 1200), true)) {
        if (!carryOn(progress, done++, total, why))
            return false;
        const QImage image = figure(doc, figures, request);
        cursor.movePosition(QTextCursor::End);
        // Heading and picture form one paragraph that is never split, so a
        // page break cannot part them.
        QTextBlockFormat together = centred();
        together.setNonBreakableLines(true);
        cursor.setBlockFormat(together);
        const QTextCharFormat headingFormat = titleFormat(14);
        cursor.insertText(requestHeading(doc, request), headingFormat);
        cursor.insertText(QString(QChar::LineSeparator), headingFormat);
        // Shown 650 pixels wide in the picture's own aspect.
        insertImage(document, cursor, QStringLiteral("figure%1.png").arg(picture++), image, 650.0,
                    650.0 * image.height() / std::max(1, image.width()));
        cursor.insertBlock(centred());
    }

    if (!carryOn(progress, done++, total, why))
        return false;
    const QTextCharFormat head = headerCellFormat();
    // The geophone tables have up to eight columns: a smaller size keeps
    // every header word ("ID:geophone#", "Elevation", "TravelTime", a record
    // name like "shot_01.sg2") whole in its column.
    QTextCharFormat shotHead = head;
    shotHead.setFontPointSize(8);
    const QTextCharFormat body = bodyFormat();
    // Their cells too: a time of 6 significant digits ("0.00169453") stays
    // whole in a shot's column.
    QTextCharFormat shotBody = body;
    shotBody.setFontPointSize(8);
    // Positions and times alike: 6 significant digits, so a time keeps what a
    // 0.125 ms sample interval holds.
    const auto g6 = [](double v) { return QString::number(v, 'g', 6); };
    // Positions are written in metres, whatever unit the program shows.
    constexpr int Metric = 0;
    const QString metres = QStringLiteral(" (") + units::lengthUnit(Metric) + QLatin1Char(')');

    cursor.movePosition(QTextCursor::End);
    QTextTable* shotsTable = cursor.insertTable(1, 3, tableFormat(2));
    setCell(shotsTable, 0, 0, QStringLiteral("Shot:"), head);
    setCell(shotsTable, 0, 1, QStringLiteral("X") + metres, head);
    setCell(shotsTable, 0, 2, QStringLiteral("Elevation") + metres, head);
    for (std::size_t i = 0; i < doc.ttArray.size(); ++i) {
        shotsTable->appendRows(1);
        const int row = shotsTable->rows() - 1;
        setCell(shotsTable, row, 0, recordName(doc, i), body);
        setCell(shotsTable, row, 1, g6(doc.ttArray[i].shotPos2d.x), body);
        setCell(shotsTable, row, 2, g6(doc.ttArray[i].shotPos2d.z), body);
    }
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();

    if (doc.geoCoord_isSet) {
        QTextTable* geo = cursor.insertTable(3, 3, tableFormat(2));
        setCell(geo, 0, 0, Tr::tr("Geophones:"), head);
        setCell(geo, 0, 1, Tr::tr("Easting"), head);
        setCell(geo, 0, 2, Tr::tr("Northing"), head);
        setCell(geo, 1, 0, Tr::tr("First:"), body);
        setCell(geo, 1, 1, g6(doc.geoCoord.mEastFstGeoph), body);
        setCell(geo, 1, 2, g6(doc.geoCoord.mNorthFstGeoph), body);
        setCell(geo, 2, 0, Tr::tr("Last:"), body);
        setCell(geo, 2, 1, g6(doc.geoCoord.mEastLstGeoph), body);
        setCell(geo, 2, 2, g6(doc.geoCoord.mNorthLstGeoph), body);
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
    }

    for (std::size_t first = 0; first < doc.ttArray.size(); first += 5) {
        std::vector<std::size_t> group;
        for (std::size_t i = first; i < std::min(first + 5, doc.ttArray.size()); ++i)
            group.push_back(i);
        QTextTableFormat format = tableFormat(2);
        // Every header word fits its column: the first three columns get what
        // their headers need, the shots share the rest.
        QList<QTextLength> widths = {QTextLength(QTextLength::PercentageLength, 16),
                                     QTextLength(QTextLength::PercentageLength, 8),
                                     QTextLength(QTextLength::PercentageLength, 14)};
        for (std::size_t k = 0; k < group.size(); ++k)
            widths << QTextLength(QTextLength::PercentageLength, 62.0 / 5.0);
        format.setColumnWidthConstraints(widths);
        QTextTable* table = cursor.insertTable(1, static_cast<int>(group.size()) + 3, format);
        setCell(table, 0, 0, Tr::tr("ID:geophone#"), shotHead);
        setCell(table, 0, 1, Tr::tr("X") + metres, shotHead);
        setCell(table, 0, 2, Tr::tr("Elevation") + metres, shotHead);
        for (std::size_t k = 0; k < group.size(); ++k)
            setCell(table, 0, 3 + static_cast<int>(k),
                    recordName(doc, group[k]) + QLatin1Char(' ') +
                        Tr::tr("Observed TravelTime / Computed TravelTime"),
                    shotHead);
        geophoneRows(table, doc, group, shotBody, g6, [&](const TravelTime& tt, std::uint32_t g) {
            return g6(tt.getMisurato(g)) + QStringLiteral(" / ") + computedTime(doc, tt, g, 'g', 6);
        });
        cursor.movePosition(QTextCursor::End);
        // A blank line between tables; the document's own last paragraph
        // follows the last one.
        if (first + 5 < doc.ttArray.size())
            cursor.insertBlock();
    }

    // That last paragraph is empty: one point high, so that a table ending
    // at the foot of a page does not push it onto a page of its own.
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat last;
    last.setLineHeight(1.0, QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(last);
    QTextCharFormat tiny;
    tiny.setFontPointSize(1);
    cursor.setBlockCharFormat(tiny);
    cursor.endEditBlock();

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "ODT");
    if (!writer.write(&document)) {
        if (why)
            *why = "the OpenDocument text could not be built";
        return false;
    }
    buffer.close();
    QByteArray package = buffer.data();
    if (!finishForWordProcessors(package, why))
        return false;
    return saveWholeFile(path, package, why);
}

} // namespace report
