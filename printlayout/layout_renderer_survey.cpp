// Survey summaries of a layout: legend, spread geometry (plot or paged table)
// and the refraction profile.
#include "layout_renderer.h"
#include "layout_text.h"

#include "tomodocument.h"
#include "units.h"

#include "borehole_plot_renderer.h"
#include "borehole_register.h"
#include "marlixgui/widgets/pointlineplot.h"
#include "refraction_data.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace printlayout {

using detail::tr;
using detail::utf8;
using detail::toColor;

namespace {

// The caller must pass a non-empty vector: an empty one would divide zero by zero. The legend and
// the profile both test `empty()` on v2 and v3 before calling.
double mean(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size()); }

// Fonts shared by the legend and the spread geometry.
struct SurveyFonts {
    QFont base;
    QFont title;
};

// Sizes are set in pixels, so the dpi is applied here rather than by the paint device. A 10 pt
// font at 300 dpi gives 41.67, rounded to 42 px, and its bold title 1.15 * 42 = 48.3, so 48 px.
SurveyFonts surveyFonts(const TextContent& t, double dpi)
{
    SurveyFonts f;
    f.base = LayoutRenderer::resolveFont(t.fontFamily);
    const double px = std::round(dpi * t.fontSize / 72.0);
    // The test is written as `px >= 6` so that a NaN size also falls to the 6 px minimum. The
    // upper cap keeps the conversion to int in range.
    f.base.setPixelSize(px >= 6 ? int(std::min(px, 100000.0)) : 6);
    f.base.setItalic(t.italic);
    f.title = f.base;
    f.title.setWeight(QFont::Bold);
    f.title.setPixelSize(std::max(1, int(std::lround(1.15 * f.base.pixelSize()))));
    return f;
}

// The overflow note under a geometry table: its text, a font that lets every
// word fit the width, and the height of the band it needs when wrapped.
struct GeometryNote {
    QString text;
    QFont font;
    double height = 0.0;
};

// Used twice per overflowing table: with the total row count to measure the band, then with the
// true remainder to draw the note.
QString geometryNoteText(bool split, int remaining)
{
    return split ? tr("Continues on further page(s) when exported (%1 more rows)").arg(remaining)
                 : tr("+%1 more (increase height/columns, or enable page splitting)").arg(remaining);
}

// Starts at 85% of the base size, but not below 6 px, and shrinks one pixel at a time until the
// longest single word fits the width. Wrapping can break only between words, so a wider word would
// stick out. The search stops at 3 px even if a word is still too wide.
GeometryNote geometryNote(const QFont& base, const QString& text, double width, double rowHeight)
{
    GeometryNote note;
    note.text = text;
    note.font = base;
    note.font.setItalic(true);
    int px = std::max(6, int(std::lround(0.85 * base.pixelSize())));
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (;; --px) {
        note.font.setPixelSize(px);
        const QFontMetricsF fm(note.font);
        double widest = 0.0;
        for (const QString& w : words)
            widest = std::max(widest, fm.horizontalAdvance(w));
        if (widest <= width || px <= 3)
            break;
    }
    const QFontMetricsF fm(note.font);
    // The wrap width is rounded down to whole pixels, which errs towards more lines and a taller
    // band. It is kept at 1 or more for very narrow elements.
    const int w = std::max(1, int(std::floor(width)));
    const double wrapped = fm.boundingRect(QRectF(0, 0, w, 1e6), Qt::TextWordWrap, text).height();
    // The band is at least one table row high, so a one-line note still takes the space of a full
    // row.
    note.height = std::max(rowHeight, std::ceil(wrapped));
    return note;
}

// The area inside one millimetre of margin, less the title band; draws the
// title when a painter is given.
QRectF titledArea(QPainter* painter, const QRectF& rect, double dpi, const QString& title, const QFont& font,
                  const QColor& color, int alignment)
{
    // Pixels per millimetre: 254 dpi gives 10, so the area shrinks by 10 px on each side.
    const double mm = dpi / 25.4;
    QRectF area = rect.adjusted(mm, mm, -mm, -mm);
    if (title.isEmpty())
        return area;
    // The null painter case serves paging, which must lose the same title band as the drawing does
    // without having a device to paint on.
    const QFontMetricsF fm(font, painter ? painter->device() : nullptr);
    const double band = 1.35 * fm.height();
    if (painter) {
        painter->setFont(font);
        painter->setPen(color);
        // 0 is left and 2 is right; any other value centres the title.
        const Qt::Alignment h = alignment == 0 ? Qt::AlignLeft : alignment == 2 ? Qt::AlignRight : Qt::AlignHCenter;
        painter->drawText(QRectF(area.left(), area.top(), area.width(), band), h | Qt::AlignVCenter,
                          fm.elidedText(title, Qt::ElideRight, area.width()));
    }
    area.setTop(area.top() + band);
    return area;
}

// True as soon as one string exists, even if that string holds no points, so callers can still end
// up with no rows.
bool hasSpread(const TomoDocument* doc) { return doc && !doc->goephonesStringSet.empty(); }
bool hasShots(const TomoDocument* doc) { return doc && !doc->ttArray.empty(); }

} // namespace

// ---- Legend ----------------------------------------------------------------

std::vector<LegendEntry> LayoutRenderer::legendEntries(const LayoutElement& element) const
{
    // Entries are appended in a fixed order: geophones, shots, refraction layers, lithology, logs.
    // drawLegend fills its columns in this same order, so reordering the blocks moves items on the
    // page.
    const LegendContent& l = element.legend;
    const TomoDocument* doc = ctx.document;
    std::vector<LegendEntry> out;
    if (l.showGeophones && hasSpread(doc))
        out.push_back({LegendEntry::Geophone, tr("Geophone"), QColor(20, 100, 140), 1});
    if (l.showShots && hasShots(doc))
        out.push_back({LegendEntry::Shot, tr("Shot"), QColor(220, 120, 0), 1});
    if (l.showRefraction && ctx.refraction && !ctx.refraction->ttLayer.empty()) {
        const auto& r = ctx.refraction->refractData;
        // v1 is a single value for the top layer, while v2 and v3 hold several values and are
        // averaged. The empty checks keep mean() from dividing by zero.
        std::vector<double> velocities{r.v1};
        if (!r.v2.empty())
            velocities.push_back(mean(r.v2));
        if (!r.v3.empty())
            velocities.push_back(mean(r.v3));
        static const QColor colors[] = {QColor(Qt::darkGreen), QColor(Qt::darkCyan), QColor(Qt::darkRed)};
        for (std::size_t i = 0; i < velocities.size(); ++i)
            out.push_back({LegendEntry::Swatch,
                           tr("Layer %1 — %2%3")
                               .arg(QString::number(i + 1), units::formatValue(velocities[i], units::Velocity, 0, true),
                                    units::velocityUnitSuffix()),
                           colors[i % 3], 1});
    }
    if (l.showBoreholeLithology && ctx.boreholes) {
        // One set is shared by all visible holes, so a stratum met in several holes is listed
        // once. The key joins code, colour and pattern: the same code drawn in two colours gives
        // two entries, since one swatch could not stand for both.
        QSet<QString> seen;
        for (const Borehole& hole : ctx.boreholes->boreholes) {
            if (!hole.visible)
                continue;
            for (const BoreholeStratLayer& layer : hole.layers) {
                // The code identifies a stratum and the description stands in when there is no
                // code. The label below takes the opposite preference, description first.
                const QString code = utf8(layer.code.empty() ? layer.description : layer.code);
                const QString key = QStringLiteral("%1|%2,%3,%4,%5")
                                        .arg(code)
                                        .arg(layer.red)
                                        .arg(layer.green)
                                        .arg(layer.blue)
                                        .arg(layer.pattern);
                if (seen.contains(key))
                    continue;
                // The insertion must come before the label is built, because the fallback name
                // uses the size of the set. If the third distinct stratum has neither description
                // nor code, it becomes "Layer 3".
                seen.insert(key);
                QString label = utf8(!layer.description.empty() ? layer.description : layer.code);
                if (label.isEmpty())
                    label = tr("Layer %1").arg(seen.size());
                out.push_back({LegendEntry::Swatch, label,
                               QColor(std::clamp(layer.red, 0, 255), std::clamp(layer.green, 0, 255),
                                      std::clamp(layer.blue, 0, 255)),
                               layer.pattern});
            }
        }
    }
    if (l.showBoreholeLogs && ctx.boreholes) {
        // Logs are matched by name alone, so the first visible log of a name sets the colour and
        // unit shown for all of them.
        QSet<QString> seen;
        for (const Borehole& hole : ctx.boreholes->boreholes) {
            if (!hole.visible)
                continue;
            for (const BoreholeLog& log : hole.logs) {
                const QString name = utf8(log.name);
                // A hidden log is skipped without being recorded, so a visible log of the same
                // name in a later hole still gets its entry.
                if (!log.visible || seen.contains(name))
                    continue;
                seen.insert(name);
                QString label = name;
                if (!log.unit.empty())
                    label += QStringLiteral(" [%1]").arg(utf8(log.unit));
                out.push_back({LegendEntry::Line, label,
                               QColor(std::clamp(log.red, 0, 255), std::clamp(log.green, 0, 255),
                                      std::clamp(log.blue, 0, 255)),
                               1});
            }
        }
    }
    return out;
}

// Draws one symbol scaled to the rectangle r. Both the legend and the fallback spread plot use it,
// and the save/restore pair keeps its pen and brush changes away from their own drawing.
void LayoutRenderer::drawLegendSymbol(QPainter& painter, const LegendEntry& entry, const QRectF& r, double dpi)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Line widths follow the resolution, with a floor of one pixel: 300 dpi gives 2.5 px and 96
    // dpi gives 1 px.
    const double b = std::max(dpi / 120.0, 1.0);
    const double w = r.width();
    const double h = r.height();
    QPen pen(entry.color);
    pen.setWidthF(b);
    pen.setJoinStyle(Qt::MiterJoin);
    switch (entry.kind) {
    case LegendEntry::Geophone: {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A downward triangle with a spike below its tip. In a 100 px high box the triangle runs
        // from 30 to 64.1 and the spike ends at 92.
        const double top = r.top() + 0.3 * h;
        const double cx = r.center().x();
        const double apex = top + 0.341 * h;
        const QPointF triangle[] = {{cx - 0.275 * w, top}, {cx + 0.275 * w, top}, {cx, apex}};
        painter.drawPolygon(triangle, 3);
        painter.drawLine(QPointF(cx, apex), QPointF(cx, r.bottom() - 0.08 * h));
        break;
    }
    case LegendEntry::Shot: {
        // The staff stands left of centre to leave room for the flag, which reaches 0.42 of the
        // width to the right. The flag is filled without a pen, so its edges gain no extra width.
        const double staff = r.center().x() - 0.12 * w;
        painter.setPen(pen);
        painter.drawLine(QPointF(staff, r.top() + 0.12 * h), QPointF(staff, r.bottom() - 0.1 * h));
        painter.setPen(Qt::NoPen);
        painter.setBrush(entry.color);
        const QPointF flag[] = {
            {staff, r.top() + 0.12 * h}, {staff + 0.42 * w, r.top() + 0.28 * h}, {staff, r.top() + 0.44 * h}};
        painter.drawPolygon(flag, 3);
        break;
    }
    case LegendEntry::Line:
        // Log lines are at least one typographic point wide, thicker than the outlines of the
        // other symbols.
        pen.setWidthF(std::max(dpi / 72.0, b));
        painter.setPen(pen);
        painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    default: {
        // Filled as the section and its borehole legend fill the stratum: its
        // colour, its pattern over it in the darker hatch colour.
        QPen outline(Qt::black);
        const double ow = std::max(dpi / 180.0, 0.75);
        outline.setWidthF(ow);
        // The pen is centred on the rectangle's edge, so insetting by a full pen width keeps the
        // outline inside r.
        const QRectF inner = r.adjusted(ow, ow, -ow, -ow);
        BoreholePlotRenderer::fillStratum(painter, inner, entry.color.red(), entry.color.green(), entry.color.blue(),
                                          std::clamp(entry.pattern, 1, 14));
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inner);
        break;
    }
    }
    painter.restore();
}

void LayoutRenderer::drawLegend(QPainter& painter, const LayoutElement& element, const QRectF& rect, double dpi,
                                const PrintLayout* layout) const
{
    // The empty case returns before `painter.save()`, and the column arithmetic further down
    // relies on there being at least one entry.
    const std::vector<LegendEntry> entries = legendEntries(element);
    if (entries.empty()) {
        drawPlaceholder(painter, rect,
                        tr("Legend: no entries available\n(enable items in the properties panel)"));
        return;
    }
    const LegendContent& l = element.legend;
    const SurveyFonts fonts = surveyFonts(element.text, dpi);
    const QColor color = toColor(element.text.color);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF area = titledArea(&painter, rect, dpi, expandPlaceholders(utf8(element.text.content), layout).trimmed(),
                                   fonts.title, color, l.titleAlignment);
    const int columns = std::clamp(l.columns, 1, 4);
    // Division rounded up, filling column by column. Seven entries in 3 columns give 3 per column,
    // split 3, 3, 1; five entries in 4 columns give 2 per column, so the last column stays empty.
    // With at least one entry the result is never zero, which the division and modulo below need.
    const int perColumn = int((entries.size() + std::size_t(columns) - 1) / std::size_t(columns));
    // std::clamp passes NaN through, so NaN is replaced by 1.0 first; otherwise it would spread
    // into each row position.
    const double spacing = std::isnan(l.rowSpacing) ? 1.0 : std::clamp(l.rowSpacing, 0.5, 3.0);
    const double symbolScale = std::isnan(l.symbolScale) ? 1.0 : std::clamp(l.symbolScale, 0.5, 3.0);
    const QFontMetricsF fm(fonts.base, painter.device());
    const double H = fm.height();
    const double R = 1.55 * H * spacing;
    const double C = area.width() / columns;
    // titledArea() may have left the bold title font on the painter, so the base font is set
    // again.
    painter.setFont(fonts.base);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int column = int(i) / perColumn;
        const int row = int(i) % perColumn;
        const double top = area.top() + row * R;
        // Skips rather than stops: an entry too low in one column may be followed by one at the
        // top of the next. The half pixel absorbs rounding, so a row that just fits is kept.
        if (top + R > area.bottom() + 0.5)
            continue;
        const double left = area.left() + column * C;
        const QRectF swatch(left, top + 0.12 * R, 2 * H * symbolScale, 0.76 * R);
        drawLegendSymbol(painter, entries[i], swatch, dpi);
        // The column less the swatch and a gap of 0.45 line heights on both sides of the label. In
        // a narrow column this can turn negative, so it is held at zero where it is used.
        const double labelWidth = std::floor(C - swatch.width() - 2 * 0.45 * H);
        painter.setPen(color);
        painter.drawText(QRectF(left + swatch.width() + 0.45 * H, top, std::max(labelWidth, 0.0), R),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         fm.elidedText(entries[i].label, Qt::ElideRight, std::max(labelWidth, 0.0)));
    }
    painter.restore();
}

// ---- Spread geometry -------------------------------------------------------

std::vector<GeometryRow> LayoutRenderer::geometryRows(const LayoutElement& element) const
{
    std::vector<GeometryRow> rows;
    const TomoDocument* doc = ctx.document;
    if (!doc)
        return rows;
    // Both kinds of point go into one list, with geophones first. Their line is the index of the
    // string they belong to, while shots carry their own index.
    if (element.geometry.showGeophones)
        for (std::size_t s = 0; s < doc->goephonesStringSet.size(); ++s)
            for (const Point2D& p : doc->goephonesStringSet[s])
                rows.push_back({int(s), false, p.x, p.z});
    if (element.geometry.showShots)
        for (const TravelTime& t : doc->ttArray)
            rows.push_back({t.indexStesa, true, t.shotPos2d.x, t.shotPos2d.z});
    // Sorted by line, then by x. The sort is stable, so a geophone and a shot at the same place
    // keep the geophone first. Paging depends on a repeatable order, because each page picks its
    // rows by index from a freshly built list.
    std::stable_sort(rows.begin(), rows.end(), [](const GeometryRow& a, const GeometryRow& b) {
        return a.line != b.line ? a.line < b.line : a.x < b.x;
    });
    return rows;
}

GeometryTableLayout LayoutRenderer::geometryTableLayout(const LayoutElement& element, const QRectF& rect,
                                                        double dpi) const
{
    // Works on the area left after margin and title, not on the whole element. Drawing and paging
    // must both pass that area, or their row counts would differ.
    const SurveyFonts fonts = surveyFonts(element.text, dpi);
    QFont bold = fonts.base;
    bold.setWeight(QFont::Bold);
    GeometryTableLayout t;
    t.columns = std::clamp(element.geometry.columns, 1, 4);
    t.rowHeight = 1.5 * QFontMetricsF(fonts.base).height();
    t.headerHeight = 1.5 * QFontMetricsF(bold).height();
    t.columnWidth = rect.width() / t.columns;
    // Only whole rows count. With a height of 500 and header and rows of 30 each, 470 / 30 = 15.67
    // gives 15 rows, so two columns hold 30.
    const double rows = std::floor((rect.height() - t.headerHeight) / t.rowHeight);
    // An area lower than the header gives a negative number, which becomes zero rows. The cap
    // keeps the conversion, and the product with up to 4 columns, within int.
    t.rowsPerColumn = rows > 0 ? int(std::min(rows, 1e6)) : 0;
    t.capacity = t.rowsPerColumn * t.columns;
    return t;
}

void LayoutRenderer::geometryTablePaging(const LayoutElement& element, double dpi, int* totalRows,
                                         int* rowsPerPage, const PrintLayout* layout) const
{
    // Repeats the measuring steps of drawSpreadGeometry without a painter: element size in
    // millimetres to pixels, same title text, same fonts. A change to the margin, title or fit in
    // one place must reach the other, or exported pages would skip or repeat rows. Colour and
    // alignment do not matter here, since nothing is drawn.
    const double mm = dpi / 25.4;
    const SurveyFonts fonts = surveyFonts(element.text, dpi);
    const QRectF area = titledArea(nullptr, QRectF(0, 0, element.w * mm, element.h * mm), dpi,
                                   expandPlaceholders(utf8(element.text.content), layout).trimmed(), fonts.title,
                                   QColor(), 1);
    *totalRows = int(geometryRows(element).size());
    *rowsPerPage = std::max(1, geometryTableFit(element, area, dpi, *totalRows).table.capacity);
}

LayoutRenderer::GeometryTableFit LayoutRenderer::geometryTableFit(const LayoutElement& element, const QRectF& area,
                                                                  double dpi, int rows) const
{
    GeometryTableFit fit;
    // The first try uses the full area, so a table that fits loses no space to a note. Continuing
    // the example of 30 rows in 500 px: 40 rows with a 30 px note leave 440 / 30 = 14 rows per
    // column, 28 in all.
    fit.table = geometryTableLayout(element, area, dpi);
    if (rows <= fit.table.capacity)
        return fit;
    // The table does not fit: its note gets a band of its own below the rows.
    // The band is measured for the largest count the note can show, so every
    // exported page of a split table holds the same number of rows.
    const GeometryNote note = geometryNote(surveyFonts(element.text, dpi).base,
                                           geometryNoteText(element.geometry.splitAcrossPages, rows), area.width(),
                                           fit.table.rowHeight);
    const QRectF rest(area.left(), area.top(), area.width(), area.height() - note.height);
    const GeometryTableLayout reduced = geometryTableLayout(element, rest, dpi);
    // If the note would take the space of the last row, the full table is kept and noteBand is
    // left unset. The drawing code then uses a band of one row height instead.
    if (reduced.capacity > 0) {
        fit.table = reduced;
        fit.noteBand = note.height;
    }
    return fit;
}

void LayoutRenderer::drawSpreadGeometry(QPainter& painter, const LayoutElement& element, const QRectF& rect,
                                        double dpi, const PrintLayout* layout) const
{
    const GeometryContent& g = element.geometry;
    const TomoDocument* doc = ctx.document;
    // Past this test the document is known to exist, because both helpers check it. The plot
    // branch relies on that when it reads `doc` directly.
    if (!((g.showGeophones && hasSpread(doc)) || (g.showShots && hasShots(doc)))) {
        drawPlaceholder(painter, rect,
                        tr("Spread geometry: no data available\n(enable Geophones/Shots or check the current project)"));
        return;
    }
    const SurveyFonts fonts = surveyFonts(element.text, dpi);
    const QColor color = toColor(element.text.color);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF area = titledArea(&painter, rect, dpi, expandPlaceholders(utf8(element.text.content), layout).trimmed(),
                                   fonts.title, color, 1);
    const std::vector<GeometryRow> rows = geometryRows(element);
    if (g.displayMode == 1) {
        const int count = int(rows.size());
        const GeometryTableFit fit = geometryTableFit(element, area, dpi, count);
        const GeometryTableLayout& t = fit.table;
        // The offset selects the first row of the current page and applies only to split tables;
        // an unsplit one starts at row 0. Clamping to the row count lets an offset past the end
        // give an empty table instead of a bad index.
        const int start = g.splitAcrossPages ? std::clamp(ctx.tableRowOffset, 0, count) : 0;
        QFont bold = fonts.base;
        bold.setWeight(QFont::Bold);
        const QFontMetricsF fm(fonts.base, painter.device());
        // Positions are stored in metres; the header names the unit shown.
        const bool feet = units::isImperial(unitSystem());
        const double factor = feet ? units::FEET_PER_METRE : 1.0;
        const QString headers[] = {tr("Line"), tr("Type"), tr("X [%1]").arg(ctx.units), tr("Z [%1]").arg(ctx.units)};
        // Fractions of one table column; they add up to 1, so the four cells fill it exactly.
        const double shares[] = {0.16, 0.28, 0.28, 0.28};
        QPen rule(color);
        rule.setWidthF(std::max(dpi / 200.0, 1.0));
        // Header and rule are repeated for each table column, including columns that no rows
        // reach.
        for (int c = 0; c < t.columns; ++c) {
            const double x0 = area.left() + c * t.columnWidth;
            double x = x0;
            painter.setFont(bold);
            painter.setPen(color);
            for (int k = 0; k < 4; ++k) {
                const double w = shares[k] * t.columnWidth;
                painter.drawText(QRectF(x, area.top(), w, t.headerHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                 headers[k]);
                x += w;
            }
            painter.setPen(rule);
            painter.drawLine(QPointF(x0, area.top() + t.headerHeight),
                             QPointF(x0 + t.columnWidth, area.top() + t.headerHeight));
            painter.setFont(fonts.base);
            painter.setPen(color);
            for (int j = 0; j < t.rowsPerColumn; ++j) {
                // Rows run down a column before moving to the next. With start 28 and 14 rows per
                // column, the top of the second column is row 42. The sum is made in 64 bits so
                // that it cannot overflow before the bounds test.
                const qint64 index = qint64(start) + j + qint64(c) * t.rowsPerColumn;
                if (index >= count)
                    break;
                const GeometryRow& row = rows[std::size_t(index)];
                // Line indices count from zero and are shown from one; widening first keeps the
                // addition from overflowing.
                const QString cells[] = {QString::number(qint64(row.line) + 1), row.isShot ? tr("Shot") : tr("Geophone"),
                                         QString::number(row.x * factor, 'f', 1),
                                         QString::number(row.z * factor, 'f', 1)};
                const double y = area.top() + t.headerHeight + j * t.rowHeight;
                x = x0;
                for (int k = 0; k < 4; ++k) {
                    const double w = shares[k] * t.columnWidth;
                    painter.drawText(QRectF(x, y, w, t.rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                     fm.elidedText(cells[k], Qt::ElideRight, std::floor(w)));
                    x += w;
                }
            }
        }
        // Rows left after this page. For 40 rows at 28 per page, the first page leaves 12 and
        // shows the note; the second starts at 28, has 12 rows to show and leaves 0, so it has
        // none.
        const int remaining = count - start - std::min(count - start, t.capacity);
        if (remaining > 0) {
            // Right-aligned in its band, wrapped (and smaller) where the
            // element is narrower than the note.
            const GeometryNote note =
                geometryNote(fonts.base, geometryNoteText(g.splitAcrossPages, remaining), area.width(), t.rowHeight);
            // The band measured for the total count is used, not the height of this note, so the
            // note stays clear of the rows above it.
            const double band = fit.noteBand > 0.0 ? fit.noteBand : t.rowHeight;
            painter.setFont(note.font);
            painter.setPen(QColor(140, 140, 140));
            painter.drawText(QRectF(area.left(), area.bottom() - band, area.width(), band),
                             Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, note.text);
        }
        painter.restore();
        return;
    }
    // Too small to plot in; the painter state saved above must still be restored on this way out.
    if (area.width() < 4 || area.height() < 4) {
        painter.restore();
        return;
    }
    GeometryPlotRequest plot;
    plot.area = area.size();
    // The 16 mm are shared by opposite sides, 8 mm each, which is why the fallback below offsets
    // its points by half the margin.
    plot.margin = 16.0 * dpi / 25.4;
    plot.plotSize = QSizeF(std::max(area.width() - plot.margin, 1.0), std::max(area.height() - plot.margin, 1.0));
    // The limits start reversed so that the first row replaces them all. With no rows they stay
    // reversed; the fallback then takes a span of 1 and has no symbols to place.
    plot.xMin = plot.zMin = 1e18;
    plot.xMax = plot.zMax = -1e18;
    for (const GeometryRow& row : rows) {
        plot.xMin = std::min(plot.xMin, row.x);
        plot.xMax = std::max(plot.xMax, row.x);
        plot.zMin = std::min(plot.zMin, row.z);
        plot.zMax = std::max(plot.zMax, row.z);
        (row.isShot ? plot.shots : plot.geophones).push_back(row);
    }
    plot.symbolScale = std::max(dpi / 96.0, 0.05);
    plot.showAxes = g.showAxes;
    plot.labelLines = doc->goephonesStringSet.size() > 1;
    // From here on the coordinates are relative to the area's top left corner, for the plot
    // painter and the fallback alike.
    painter.translate(area.topLeft());
    if (!ctx.views || !ctx.views->paintGeometryPlot(painter, plot)) {
        // Without the plot painter: the symbols alone, scaled into the plot.
        const double dx = plot.xMax > plot.xMin ? plot.xMax - plot.xMin : 1.0;
        const double dz = plot.zMax > plot.zMin ? plot.zMax - plot.zMin : 1.0;
        const double half = plot.margin / 2;
        const double s = 3.0 * dpi / 25.4;
        // Maps survey coordinates to pixels. For x from 0 to 100, a plot 800 wide and a half
        // margin of 50, x = 25 lands at 250. Painter y grows downwards, so z is measured from its
        // maximum and high points come out on top.
        auto place = [&](const GeometryRow& row) {
            return QPointF(half + (row.x - plot.xMin) / dx * plot.plotSize.width(),
                           half + (plot.zMax - row.z) / dz * plot.plotSize.height());
        };
        // A shot symbol stands on its point, with the box bottom at the position, while a geophone
        // symbol is centred on it. Geophones are drawn last and cover shots at the same place.
        for (const GeometryRow& row : plot.shots)
            drawLegendSymbol(painter, {LegendEntry::Shot, {}, QColor(220, 120, 0), 1},
                             QRectF(place(row) - QPointF(s / 2, s), QSizeF(s, s)), dpi);
        for (const GeometryRow& row : plot.geophones)
            drawLegendSymbol(painter, {LegendEntry::Geophone, {}, QColor(20, 100, 140), 1},
                             QRectF(place(row) - QPointF(s / 2, s / 2), QSizeF(s, s)), dpi);
    }
    painter.restore();
}

// ---- Refraction profile ----------------------------------------------------

QImage LayoutRenderer::renderRefractionProfileImage(const LayoutElement& element, QSize size) const
{
    // A null image is the result whenever there is nothing to draw, the size is empty or the image
    // cannot be allocated.
    const refractionDataStructure* r = ctx.refraction;
    if (!r || r->ttLayer.empty() || r->refractData.cData.empty() || r->phnt_A.empty() || size.width() < 1 ||
        size.height() < 1)
        return {};
    const std::vector<Point2D>& positions = r->phnt_A.front().pos;
    // Turns depths below ground into elevations, pairing them with positions by index up to the
    // shorter list: ground at 120 and depth 15 give 105. Given a ground series, it adds the
    // surface at those same points, so the surface line covers just the stretch where the first
    // refractor is known.
    auto refractor = [&](const std::vector<double>& depths, RefractionProfileRequest::Series* ground) {
        RefractionProfileRequest::Series s;
        for (std::size_t i = 0; i < depths.size() && i < positions.size(); ++i) {
            // Written as a negation so that NaN depths are dropped together with negative ones.
            if (!(depths[i] >= 0))
                continue;
            s.x.push_back(positions[i].x);
            s.y.push_back(positions[i].z - depths[i]);
            if (ground) {
                ground->x.push_back(positions[i].x);
                ground->y.push_back(positions[i].z);
            }
        }
        return s;
    };
    RefractionProfileRequest request;
    RefractionProfileRequest::Series ground;
    ground.color = QColor(0, 0, 0);
    RefractionProfileRequest::Series first = refractor(r->refractData.cData[0].z, &ground);
    if (first.x.empty())
        return {};
    first.color = QColor(0, 153, 0);
    // The series are copied here, so `ground` must already have been filled by the call for the
    // first refractor. The surface comes first in the list.
    request.series = {ground, first};
    std::vector<double> velocities{r->refractData.v1};
    if (!r->refractData.v2.empty())
        velocities.push_back(mean(r->refractData.v2));
    // The third velocity is listed only when the second refractor has points to draw, so the
    // legend does not name a layer whose top is absent from the plot.
    if (!r->refractData.v3.empty() && r->refractData.cData.size() >= 2 && !r->refractData.cData[1].z.empty()) {
        RefractionProfileRequest::Series second = refractor(r->refractData.cData[1].z, nullptr);
        if (!second.x.empty()) {
            second.color = QColor(170, 0, 0);
            request.series.push_back(second);
            velocities.push_back(mean(r->refractData.v3));
        }
    }
    const RefractionProfileContent& options = element.refractionProfile;
    if (options.showVelocityLegend)
        request.velocities = velocities;
    if (options.showBoreholes)
        request.boreholes = ctx.boreholes;
    request.axisTitle = QStringLiteral("[%1]").arg(ctx.units);

    // When the context supplies no views, a plain LayoutViews does the drawing through
    // PointLinePlot.
    LayoutViews fallback;
    LayoutViews& views = ctx.views ? *ctx.views : fallback;
    QSize finalSize = size;
    // Equal scales on both axes need the size of the plot inside its frame, which is known only
    // after drawing. The profile is therefore drawn once on a throwaway image, measured, and drawn
    // again at the corrected size.
    if (options.proportionalAxes && size.width() > 1 && size.height() > 1) {
        QImage probe(size, QImage::Format_RGB32);
        if (probe.isNull())
            return {};
        probe.fill(Qt::white);
        QPainter p(&probe);
        const PlotMeasure m = views.paintRefractionProfile(p, request, size);
        if (m.xSpan > 0 && m.ySpan > 0 && m.plotWidth > 1 && m.plotHeight > 1) {
            // The smaller of the two scales fits both axes. With an image of 1000 x 600, a plot of
            // 900 x 500 and spans of 300 x 50, the scales are 3 and 10, so 3 is used. Keeping the
            // 100 px of frame each way gives 1000 x 250, so the returned image can be smaller than
            // the size asked for.
            const double s = std::min(m.plotHeight / m.ySpan, m.plotWidth / m.xSpan);
            const double w = std::round(s * m.xSpan + (size.width() - m.plotWidth));
            const double h = std::round((size.height() - m.plotHeight) + s * m.ySpan);
            if (w > 1 && h > 1 && w <= size.width() && h <= size.height())
                finalSize = QSize(int(w), int(h));
        }
    }
    QImage image(finalSize, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // A new QImage has undefined contents, so it must be filled before painting.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    views.paintRefractionProfile(p, request, finalSize);
    return image;
}

void setUpProfilePlot(PointLinePlot& plot, const RefractionProfileRequest& request)
{
    for (const auto& s : request.series) {
        PlotSeries series;
        series.x = s.x;
        series.y = s.y;
        // Drops the alpha byte, as the plot takes the colour as a plain RGB integer: 0xFF009900
        // becomes 0x009900.
        series.color = int(s.color.rgb() & 0xFFFFFF);
        plot.addSeries(series);
    }
    plot.xLabel = request.axisTitle;
    plot.yLabel = request.axisTitle;
    plot.xQuantity = units::Length;
    plot.yQuantity = units::Length;
    plot.autoYMin = true;
}

PlotMeasure LayoutViews::paintRefractionProfile(QPainter& painter, const RefractionProfileRequest& request, QSize size)
{
    PointLinePlot plot;
    setUpProfilePlot(plot, request);
    plot.largeFont = true;
    plot.render(&painter, size.width(), size.height());
    // The measures are read after render(), since they describe the plot as drawn. The absolute
    // value keeps a span positive if an axis runs in reverse; the proportional sizing above
    // ignores spans that are not above zero.
    return {plot.plotWidth, plot.plotHeight, std::abs(plot.xMax - plot.xMin), std::abs(plot.yMax - plot.yMin)};
}

} // namespace printlayout
