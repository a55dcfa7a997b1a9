/*
 * Paints boreholes over a plot: for each visible one the layer column, its logs side by side to
 * the right, and a stack of labels above the collar. It also builds a legend, for which
 * collectLegendEntries gathers the distinct layers and logs and computeLegendLayout arranges them
 * in a grid. legendHeight and drawLegend share both steps, so the space reserved fits the drawing
 * when they get the same boreholes, width and scale. The drawing methods save and restore the
 * painter around their own changes.
 */
#include "borehole_plot_renderer.h"

#include "borehole_drawing_rules.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

double sane(double scale)
{
    // Zero, negative and NaN scales all become 1, as none of them is greater than 0.
    return scale > 0 ? scale : 1.0;
}

int roundAway(double v)
{
    return int(std::lround(v));
}

QString colourKey(int red, int green, int blue)
{
    return QString::number(red) + QLatin1Char(',') + QString::number(green) + QLatin1Char(',') + QString::number(blue);
}

} // namespace

QColor BoreholePlotRenderer::stratumHatchColour(int red, int green, int blue)
{
    // The same hue at 45 % brightness, so the hatch shows on its own fill: 200 gives 90.
    return QColor(int(red * 0.45), int(green * 0.45), int(blue * 0.45));
}

void BoreholePlotRenderer::fillStratum(QPainter& painter, const QRectF& rect, int red, int green, int blue,
                                       int pattern)
{
    painter.fillRect(rect, QColor(red, green, blue));
    // The pattern is a Qt::BrushStyle number. 1 is the solid brush, which would cover the fill
    // with the dark hatch colour, so it means a plain fill here.
    if (pattern != 1)
        painter.fillRect(rect, QBrush(stratumHatchColour(red, green, blue), Qt::BrushStyle(pattern)));
}

QFont BoreholePlotRenderer::scaledFont(const QPainter& painter, double scale, int basePixels, bool bold)
{
    QFont font = painter.font();
    // Never below 7 pixels: a base of 9 at scale 0.5 rounds to 5 and becomes 7.
    font.setPixelSize(std::max(7, roundAway(basePixels * sane(scale))));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

void BoreholePlotRenderer::drawBoreholes(QPainter& painter, const std::vector<Borehole>& boreholes,
                                         const BoreholePlotTransform& t, double scale)
{
    if (boreholes.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QFont idFont = scaledFont(painter, scale, 12, true);
    const QFont logFont = scaledFont(painter, scale, 9, false);
    // 0 stands for an unknown width and switches off the sideways limits below.
    const double deviceWidth = painter.device() ? painter.device()->width() : 0.0;
    auto X = [&](double x) { return (x + t.xShift) * t.xScale; };
    // Elevations grow upwards and pixel rows downwards, hence the minus: with reference row 100,
    // reference elevation 10 and 20 pixels per unit, elevation 8 lands on row 140.
    auto Y = [&](double e) { return t.referenceRow - (e - t.referenceElevation) * t.yScale; };

    for (const Borehole& b : boreholes) {
        if (!b.visible)
            continue;
        const double D = boreholeDrawDepth(b);
        // Written as a negated test so that NaN is skipped along with zero and negative depths.
        if (!(D > 0))
            continue;
        const double cx = X(b.x);
        // Half the column's width in pixels, at least 3 so that a borehole stays visible when
        // zoomed far out.
        const double h = std::max((b.columnWidth > 0 ? b.columnWidth : 1.0) * 0.5 * t.xScale, 3.0);
        // Only the column's own extent counts, so a borehole whose column has left the plot takes
        // its logs and labels with it.
        if (!std::isfinite(cx) || (deviceWidth > 0 && (cx + h < 0 || cx - h > deviceWidth)))
            continue; // outside the plot
        const double yc = Y(b.z);
        const double yb = Y(b.z - D);

        for (const BoreholeStratLayer& l : b.layers) {
            // Empty and reversed layers are not drawn; collectLegendEntries applies the same test,
            // which keeps the legend in step with the columns.
            if (!(l.top < l.base))
                continue;
            const double y0 = Y(b.z - l.top);
            const QRectF rect(cx - h, y0, 2 * h, Y(b.z - l.base) - y0);
            fillStratum(painter, rect, l.red, l.green, l.blue, l.pattern);
            painter.setPen(QPen(QColor(30, 30, 30), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
        }
        painter.setPen(QPen(QColor(30, 30, 30), 2));
        painter.setBrush(Qt::NoBrush);
        // The outline comes after the layers so that its thicker line lies on top. It reaches the
        // full draw depth, also below the last layer. Without layers a stick with a tick at each
        // end takes its place.
        if (!b.layers.empty()) {
            painter.drawRect(QRectF(cx - h, yc, 2 * h, yb - yc));
        } else {
            painter.drawLine(QPointF(cx, yc), QPointF(cx, yb));
            painter.drawLine(QPointF(cx - h / 2, yc), QPointF(cx + h / 2, yc));
            painter.drawLine(QPointF(cx - h / 2, yb), QPointF(cx + h / 2, yb));
        }

        std::vector<BoreholePlotLabel> labels;
        labels.push_back({QString::fromStdString(b.id), cx, false, idFont, QColor(20, 20, 20)});

        // Log frames start 0.3 plot units right of the column's edge, or of the stick's tick ends,
        // which reach only h / 2.
        double xl = cx + (b.layers.empty() ? h / 2 : h) + 0.3 * t.xScale;
        for (const BoreholeLog& log : b.logs) {
            if (!log.visible || log.samples.empty())
                continue;
            const double P = logFullScale(log);
            // At least half a plot unit and at least 12 pixels wide.
            const double w = std::max(std::max(log.plotWidth, 0.5) * t.xScale, 12.0);
            const double B = logBottomDepth(log);
            painter.setPen(QPen(QColor(150, 150, 150), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(xl, yc, w, Y(b.z - B) - yc));
            // Sign is dropped and values beyond full scale stop at the frame's edge: with P 50 and
            // w 100, -20 reaches 40 pixels and 80 reaches 100. logFullScale never returns 0, so
            // the division holds.
            auto xOf = [&](double v) { return xl + std::min(std::abs(v), P) / P * w; };
            const QColor colour(log.red, log.green, log.blue);
            if (log.style == 1) {
                QPolygonF line;
                for (const BoreholeLogSample& s : log.samples)
                    line << QPointF(xOf(s.value), Y(b.z - s.depth));
                painter.setPen(QPen(colour, 2));
                painter.drawPolyline(line);
            } else {
                for (const BoreholeLogBar& bar : logHistogramBars(log)) {
                    const double xv = xOf(bar.value);
                    // Leaves out bars of value 0, and of NaN, for which the comparison is false.
                    if (xv > xl)
                        painter.fillRect(QRectF(xl, Y(b.z - bar.top), xv - xl, Y(b.z - bar.bottom) - Y(b.z - bar.top)),
                                         colour);
                }
            }
            QString text = QString::fromStdString(log.name);
            if (!log.unit.empty())
                text += QStringLiteral(" [") + QString::fromStdString(log.unit) + QLatin1Char(']');
            text += QStringLiteral(" 0-") + QString::number(P, 'g', 4);
            labels.push_back({text, xl, true, logFont, colour});
            // Moves on past this frame plus half a plot unit. Hidden and empty logs were skipped
            // earlier, so they leave no gap.
            xl += w + 0.5 * t.xScale;
        }
        // Drawn once all log frames of the borehole are done, so that they do not cover its
        // labels.
        drawLabelStack(painter, labels, yc);
    }
    painter.restore();
}

// Stacks the labels upwards from 3 pixels above the collar. The list is walked backwards, so its
// last entry lies nearest the collar and the first, the borehole's id, ends on top.
void BoreholePlotRenderer::drawLabelStack(QPainter& painter, const std::vector<BoreholePlotLabel>& labels,
                                          double collarY)
{
    painter.save();
    const double deviceWidth = painter.device() ? painter.device()->width() : 0.0;
    double row = collarY - 3;
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
        const QFontMetricsF metrics(it->font);
        const double bw = metrics.horizontalAdvance(it->text) + 4;
        const double lh = metrics.height();
        double left = it->leftAligned ? it->x : it->x - bw / 2;
        // The right edge is handled before the left: a label wider than the device is first pushed
        // below 0 and then set to 0, so its beginning stays readable.
        if (deviceWidth > 0 && left + bw > deviceWidth)
            left = deviceWidth - bw;
        if (left < 0)
            left = 0;
        // Moved before the empty test, so a label without text still takes up its row.
        row = std::max(row - lh, 0.0);
        if (it->text.isEmpty())
            continue;
        painter.setFont(it->font);
        painter.setPen(QPen(it->color, 1));
        painter.drawText(QRectF(left, row, bw, lh),
                         Qt::AlignVCenter | (it->leftAligned ? Qt::AlignLeft : Qt::AlignHCenter), it->text);
    }
    painter.restore();
}

std::vector<BoreholePlotLegendEntry> BoreholePlotRenderer::collectLegendEntries(const std::vector<Borehole>& boreholes)
{
    std::vector<BoreholePlotLegendEntry> entries;
    QSet<QString> keys;
    for (const Borehole& b : boreholes) {
        if (!b.visible)
            continue;
        for (const BoreholeStratLayer& l : b.layers) {
            if (!(l.top < l.base))
                continue;
            const QString code = QString::fromStdString(l.code);
            const QString description = QString::fromStdString(l.description);
            // Layers share an entry when code, colour and pattern agree; the description counts
            // only where there is no code. The text shown is that of the first such layer.
            const QString key = (code.isEmpty() ? description : code) + QLatin1Char('|')
                                + colourKey(l.red, l.green, l.blue) + QLatin1Char(',') + QString::number(l.pattern);
            if (keys.contains(key))
                continue;
            keys.insert(key);
            QString text = !description.isEmpty() ? description : code;
            // Numbered by position in the legend, so after two entries an unnamed layer becomes
            // "Layer 3".
            if (text.isEmpty())
                text = tr("Layer %1").arg(entries.size() + 1);
            entries.push_back({text, l.red, l.green, l.blue, l.pattern});
        }
    }
    for (const Borehole& b : boreholes) {
        if (!b.visible)
            continue;
        for (const BoreholeLog& log : b.logs) {
            if (!log.visible || log.samples.empty())
                continue;
            const QString name = QString::fromStdString(log.name);
            const QString unit = QString::fromStdString(log.unit);
            // The prefix "log|" sets these keys apart from the layer keys in the same set.
            const QString key = QStringLiteral("log|") + name + QLatin1Char('|') + unit + QLatin1Char('|')
                                + colourKey(log.red, log.green, log.blue);
            if (keys.contains(key))
                continue;
            keys.insert(key);
            QString text = name.isEmpty() ? tr("Log %1").arg(entries.size() + 1) : name;
            if (!unit.isEmpty())
                text += QStringLiteral(" [") + unit + QLatin1Char(']');
            // Pattern 1 gives logs a plain swatch in fillStratum.
            entries.push_back({text, log.red, log.green, log.blue, 1});
        }
    }
    return entries;
}

// Needs no painter, so the height can be asked for before anything is drawn. Text is measured in
// layout.font, which drawLegend must set before painting or the columns would not fit.
BoreholeLegendLayout BoreholePlotRenderer::computeLegendLayout(const std::vector<BoreholePlotLegendEntry>& entries,
                                                               int width, double scale)
{
    const double s = sane(scale);
    BoreholeLegendLayout layout;
    layout.font.setPixelSize(std::max(8, roundAway(11 * s)));
    const QFontMetrics metrics(layout.font);
    layout.swatchWidth = std::max(16, roundAway(26 * s));
    layout.swatchHeight = std::max(10, metrics.height() - 2);
    layout.rowHeight = std::max(layout.swatchHeight, metrics.height()) + std::max(4, roundAway(6 * s));
    layout.topPadding = std::max(3, roundAway(4 * s));
    int advance = 0;
    for (const BoreholePlotLegendEntry& e : entries)
        advance = std::max(advance, metrics.horizontalAdvance(e.text));
    // Widest text, spare room, the gap between swatch and text, and the swatch. The gap term has
    // to match `gap` in drawLegend.
    layout.columnWidth =
        advance + std::max(10, roundAway(18 * s)) + std::max(4, roundAway(6 * s)) + layout.swatchWidth;
    // Whole columns only, but at least one, even when the width is too small: 500 pixels hold two
    // columns of 180.
    layout.columns = width > 0 && layout.columnWidth > 0 ? std::max(1, width / layout.columnWidth) : 1;
    // Rounds up: 7 entries in 3 columns need (7 + 2) / 3 = 3 rows.
    layout.rows = (int(entries.size()) + layout.columns - 1) / layout.columns;
    return layout;
}

int BoreholePlotRenderer::legendHeight(const std::vector<Borehole>& boreholes, int width, double scale)
{
    const std::vector<BoreholePlotLegendEntry> entries = collectLegendEntries(boreholes);
    if (entries.empty())
        return 0;
    const BoreholeLegendLayout layout = computeLegendLayout(entries, width, scale);
    return layout.topPadding + layout.rows * layout.rowHeight;
}

void BoreholePlotRenderer::drawLegend(QPainter& painter, const std::vector<Borehole>& boreholes, const QRect& rect,
                                      double scale)
{
    if (boreholes.empty() || rect.width() <= 0 || rect.height() <= 0)
        return;
    const std::vector<BoreholePlotLegendEntry> entries = collectLegendEntries(boreholes);
    if (entries.empty())
        return;
    const BoreholeLegendLayout layout = computeLegendLayout(entries, rect.width(), scale);
    painter.save();
    painter.setFont(layout.font);
    const int gap = std::max(4, roundAway(6 * sane(scale)));
    for (int i = 0; i < int(entries.size()); ++i) {
        const BoreholePlotLegendEntry& e = entries[size_t(i)];
        // Fills row by row from the left: with 3 columns, entry 4 goes to column 1 of row 1, both
        // counted from 0.
        const int x = rect.left() + (i % layout.columns) * layout.columnWidth;
        const int y = rect.top() + layout.topPadding + (i / layout.columns) * layout.rowHeight;
        // Centres the swatch in its row, level with the vertically centred text.
        const QRect swatch(x, y + (layout.rowHeight - layout.swatchHeight) / 2, layout.swatchWidth,
                           layout.swatchHeight);
        fillStratum(painter, swatch, e.red, e.green, e.blue, e.pattern);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(swatch);
        painter.drawText(QRect(x + layout.swatchWidth + gap, y, layout.columnWidth - layout.swatchWidth - gap,
                               layout.rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, e.text);
    }
    painter.restore();
}
