/*
 * Draws the measured and, on request, the computed travel times of a document against position,
 * with a grid, axes and labels. paint first fixes the ranges, then the font, whose metrics set the
 * margins, then the pixel scales, as each step needs what came before. Curves go into a
 * transparent image the size of the plot area, which is laid over the grid lines, and the axes are
 * drawn last.
 */
#include "traveltime_plot_painter.h"

#include "pick_states.h"
#include "plot_steps.h"
#include "refraction_data.h"
#include "shot_colours.h"
#include "tomodocument.h"
#include "traveltime_ranges.h"
#include "units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QColor layerColour(int layer)
{
    static const QRgb table[4] = {0x888888, 0x12aa55, 0x1266bb, 0x881244};
    // The second modulo brings negative layers into the table: -1 gives (-1 + 4) % 4 = 3.
    return QColor(table[((layer % 4) + 4) % 4]);
}

} // namespace

void TravelTimePlotPainter::paint(QPainter& painter, double width, double height)
{
    const ttplot::Ranges ranges = ttplot::rangesOf(document);
    xMin = ranges.xMin;
    xMax = ranges.xMax;
    maxTime = ranges.maxTime;
    const double T = maxTime;

    // The font takes 2.5 % of the shorter side: 600 pixels give 15, while 400 would give 10 and
    // are raised to 11.
    fontSize = std::clamp(0.025 * std::min(width, height), 11.0, 46.0);
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(std::lround(fontSize)));
    painter.setFont(font);
    const QFontMetricsF fm(font);
    const double H = fm.height();
    // The tick labels aren't known yet, so the largest time in ms, in the same six-digit format,
    // stands in for the widest of them when the margin is sized.
    const double L = fm.horizontalAdvance(QString::number(std::fabs(T) * 1000.0, 'g', 6));
    marginX = 1.7 * H + L + 14;
    marginY = 2.7 * H + 10;
    plotWidth = width - 2 * marginX;
    plotHeight = height - 2 * marginY;
    const double M = marginX;
    const double N = marginY;
    const double W = plotWidth;
    const double P = plotHeight;

    const QPaintDevice* device = painter.device();
    painter.fillRect(QRectF(0, 0, device->width(), device->height()), Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    // The page is already white here; without room for a pixel of plot the scale members keep
    // their earlier values.
    if (W < 1 || P < 1)
        return;

    const ttplot::Mapping map = ttplot::mappingOf(ranges, W, P);
    xScale = map.xScale;
    xMargin = map.xMargin;
    timeScale = map.tScale;
    const double lineWidth = thickLines ? 2 : 1;

    // The image cuts off whatever falls outside the plot area. Its origin is the plot's top left
    // corner, so the pixels from map need no margins added.
    QImage layer(static_cast<int>(W), static_cast<int>(P), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    if (document && T > 0.0) {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        const TomoDocument& doc = *document;
        for (std::size_t k = 0; k < doc.ttArray.size(); ++k) {
            const TravelTime& tt = doc.ttArray[k];
            const std::vector<Point2D>* found = ttplot::spreadOf(doc, tt);
            if (!found)
                continue;
            const std::vector<Point2D>& spread = *found;
            // Positions and times can differ in number; the shorter list bounds the loop.
            const std::size_t n = std::min(spread.size(), tt.ttMisurati.size());
            const refractionDataStructure::layerStruct* layers =
                (refraction && k < refraction->ttLayer.size()) ? &refraction->ttLayer[k] : nullptr;
            const auto layerOf = [&](std::size_t i) {
                return (layers && i < layers->layer.size() && layers->layer[i] >= 0) ? layers->layer[i] : -1;
            };
            const QColor base = twoColors ? QColor(Qt::black) : shotcolours::colour(static_cast<int>(k));
            for (std::size_t i = 0; i < n; ++i) {
                const int v = layerOf(i);
                const QColor colour = v >= 0 ? layerColour(v) : base;
                // A time that is no number or infinite has no point and no line.
                QPointF here, before;
                if (!map.pixel(spread[i].x, tt.ttMisurati[i], &here))
                    continue;
                // Lines join neighbours that are both measured and on the same layer: layers 0, 0,
                // 1, 1 give two lines with a gap after the second point. Points that aren't joined
                // still get their dot.
                if (i >= 1 && pickstate::isMeasured(tt.ttMisurati[i - 1]) && pickstate::isMeasured(tt.ttMisurati[i]) &&
                    layerOf(i - 1) == v && map.pixel(spread[i - 1].x, tt.ttMisurati[i - 1], &before)) {
                    lp.setPen(QPen(colour, lineWidth));
                    lp.drawLine(before, here);
                }
                lp.setPen(QPen(colour, 4));
                lp.drawPoint(here);
            }
            if (!showComputed || !ttplot::hasComputedTimes(doc))
                continue;
            const std::size_t nc = std::min(spread.size(), tt.ttCalcolati.size());
            const QColor computed = twoColors ? QColor(Qt::red) : shotcolours::colour(static_cast<int>(k));
            for (std::size_t i = 0; i < nc; ++i) {
                QPointF here, before;
                if (!map.pixel(spread[i].x, tt.ttCalcolati[i], &here))
                    continue;
                // Computed curves run on across layer changes and have no test for measured times;
                // a time that can't be mapped breaks them.
                if (i >= 1 && map.pixel(spread[i - 1].x, tt.ttCalcolati[i - 1], &before)) {
                    lp.setPen(QPen(computed, lineWidth, Qt::DashLine));
                    lp.drawLine(before, here);
                }
                lp.setPen(QPen(computed, 4));
                lp.drawPoint(here);
            }
        }
    }

    // y grows downwards and time zero lies on the lower axis. With tScale = 4000 pixels per
    // second, 50 ms lies 200 pixels above it.
    const auto yOfMs = [&](double ms) { return N + P - ms * map.tScale / 1000.0; };
    const ttplot::Ticks ticks = ttplot::ticksOf(ranges, map, false);
    const plotsteps::Steps& tSteps = ticks.time;
    const plotsteps::Steps& xSteps = ticks.position;
    const std::vector<double>& tMajors = ticks.timeMajors;
    const std::vector<double>& xMajors = ticks.positionMajors;
    const std::vector<double>& xMinors = ticks.positionMinors;
    const bool hasRange = ranges.hasPositions();
    const QPen grid(Qt::gray, 0.5, Qt::DashLine);
    painter.setPen(grid);
    // Grid lines and ticks truncate the same way, so both fall on the same pixel row.
    for (double ms : tMajors)
        painter.drawLine(QPointF(M, static_cast<int>(yOfMs(ms))), QPointF(M + W, static_cast<int>(yOfMs(ms))));

    const auto colOf = [&](double x) { return static_cast<int>(M + map.column(x)); };
    painter.setPen(grid);
    for (double x : xMajors)
        painter.drawLine(QPointF(colOf(x), N), QPointF(colOf(x), N + P));

    painter.drawImage(QPointF(M, N), layer);

    // Position axis, labels thinned so that they never overlap.
    const QPen axisPen(Qt::black, lineWidth);
    painter.setPen(axisPen);
    painter.drawLine(QPointF(M, N + P), QPointF(M + W, N + P));
    painter.drawLine(QPointF(M, N), QPointF(M + W, N));
    if (!xMajors.empty()) {
        double widest = 0.0;
        for (double x : xMajors)
            widest = std::max(widest, fm.horizontalAdvance(units::formatValue(x, units::Length, 1, true)));
        const double pitch = xSteps.major * map.xScale;
        // With a widest label of 40 pixels, an average character of 6 and majors 20 apart, 46 / 20
        // rounds up to 3: every third tick gets a label, the others only their mark.
        const int every = pitch > 0 ? std::max(1, static_cast<int>(std::ceil((widest + fm.averageCharWidth()) / pitch)))
                                    : 1;
        for (std::size_t k = 0; k < xMajors.size(); ++k) {
            const int c = colOf(xMajors[k]);
            painter.drawLine(QPointF(c, N + P), QPointF(c, N + P + 5));
            if (k % static_cast<std::size_t>(every) != 0)
                continue;
            const QString label = units::formatValue(xMajors[k], units::Length, 1, true);
            painter.drawText(QPointF(c - fm.horizontalAdvance(label) / 2, N + P + 1.1 * H), label);
        }
    }
    if (xSteps.minor > 0 && xSteps.minor * map.xScale >= 3)
        for (double x : xMinors)
            painter.drawLine(QPointF(colOf(x), N + P), QPointF(colOf(x), N + P + 3));
    // Marks position zero even when no major step falls on it.
    if (hasRange && xMin <= 0.0 && xMax >= 0.0)
        painter.drawLine(QPointF(colOf(0.0), N + P), QPointF(colOf(0.0), N + P + 5));

    // Time axis.
    painter.drawLine(QPointF(M, N), QPointF(M, N + P));
    painter.drawLine(QPointF(M + W, N), QPointF(M + W, N + P));
    widestTimeLabel = 0.0;
    if (T > 0.0) {
        if (tSteps.minor * map.tScale / 1000.0 >= 3)
            for (double ms : plotsteps::ticks(0.0, T * 1000.0, tSteps.minor))
                painter.drawLine(QPointF(M, static_cast<int>(yOfMs(ms))), QPointF(M - 3, static_cast<int>(yOfMs(ms))));
        const double r = tSteps.major * map.tScale / 1000.0;
        // Labels stay at least 1.6 line heights apart: H = 20 and majors 10 pixels apart give 32 /
        // 10, rounded up to 4.
        const int every = r > 0 ? std::max(1, static_cast<int>(std::ceil(1.6 * H / r))) : 1;
        for (std::size_t k = 0; k < tMajors.size(); ++k) {
            const double y = static_cast<int>(yOfMs(tMajors[k]));
            painter.drawLine(QPointF(M, y), QPointF(M - 5, y));
            if (k % static_cast<std::size_t>(every) != 0)
                continue;
            const QString label = QString::number(tMajors[k], 'g', 6);
            const double lw = fm.horizontalAdvance(label);
            widestTimeLabel = std::max(widestTimeLabel, lw);
            // The label ends 8 pixels left of the axis; half the capital height centres the digits
            // on the tick.
            painter.drawText(QPointF(M - 8 - lw, y + fm.capHeight() / 2), label);
        }
    }

    painter.setPen(QPen(Qt::black, 1));
    const QString xTitle = units::lengthUnitLabel(QLatin1Char('('), QLatin1Char(')'));
    painter.drawText(QPointF(W / 2 + M - fm.horizontalAdvance(xTitle) / 2,
                             N + P + 1.1 * H + fm.descent() + 0.3 * H + fm.ascent()),
                     xTitle);
    const QString tTitle = QStringLiteral("(ms)");
    // Without a time label the estimate used for the margin takes its place, so the title keeps
    // its distance from the axis.
    const double lw =
        widestTimeLabel > 0 ? widestTimeLabel : fm.horizontalAdvance(QString::number(T * 1000.0, 'g', 6));
    painter.save();
    // Rotated by -90 degrees, the text runs upwards from its origin, so it starts half its length
    // below the middle of the plot.
    painter.translate(M - 8 - lw - 0.5 * H - fm.descent(), P / 2 + N + fm.horizontalAdvance(tTitle) / 2);
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), tTitle);
    painter.restore();
}
