/*
 * Draws the parts of a plot of position against elevation: geophones, shots, line labels, axes and
 * grids. setBounds has to run first, because it turns the data range and the pixel size into the
 * scales, margins and offset that the drawing methods use. The caller supplies the painter and the
 * place of the axes. Symbols and labels give the painter back as they found it, while the axis and
 * grid methods leave their changes to pen and font in place.
 */
#include "geometry_plot_painter.h"

#include "plot_steps.h"
#include "units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

void GeometryPlotPainter::setBounds(double x0, double x1, double z0, double z1, double w, double h)
{
    xMin = x0;
    xMax = x1;
    zMin = z0;
    zMax = z1;
    width = w;
    height = h;
    xSpan = xMax - xMin;
    zSpan = zMax - zMin;
    if (xSpan > 0) {
        // Leaves 5 % of the span free on each side. For 100 m on 1100 pixels the margin is 5 m and
        // the scale 10 pixels per metre, so the data fill columns 50 to 1050.
        xMargin = std::fabs(xSpan) * 0.1 * 0.5;
        xScale = width / (std::fabs(xSpan) * 1.1);
    } else if (xSpan == 0 && xScale == 0) {
        // A single position: a nominal 1 m span keeps the mapping finite.
        xMargin = 0.5;
        xScale = width;
    }
    if (zSpan > 0) {
        // Leaves 10 % free above and below. For 100 to 110 m on 240 pixels the margin is 1 m, the
        // scale 20 and the offset -2000; rowAt in drawYAxis then puts 100 m at row 220 and 110 m
        // at row 20.
        zMargin = std::fabs(zSpan) * 0.2 * 0.5;
        zScale = height / (std::fabs(zSpan) * 1.2);
        zOffset = -zMin * zScale;
    } else if (zSpan == 0) {
        // A flat profile has no span to scale by, so the offset of half the height moves it
        // towards the middle.
        zOffset = height * 0.5;
    }
}

int GeometryPlotPainter::fontPixels() const
{
    // 9 pixels at scale 1 and 14 at scale 1.5. The floor of 3 keeps the size positive, as
    // setPixelSize requires, when the symbols get very small.
    return std::max(3, static_cast<int>(std::lround(9.0 * symbolScale)));
}

void GeometryPlotPainter::drawGeophone(QPainter& p, double x, double z) const
{
    const double s = symbolScale;
    const double X = column(x);
    const double Y = row(z);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(20, 100, 140), 1.3 * s);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The triangle points down and its tip marks the exact position; the spike goes on below it.
    // Sizes grow with symbolScale, the position does not.
    p.drawPolygon(QPolygonF({QPointF(X - 6 * s, Y - 7 * s), QPointF(X + 6 * s, Y - 7 * s), QPointF(X, Y)}));
    p.drawLine(QPointF(X, Y), QPointF(X, Y + 4 * s));
    p.restore();
}

void GeometryPlotPainter::drawShot(QPainter& p, double x, double z) const
{
    const double s = symbolScale;
    const double X = column(x);
    const double Y = row(z);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor orange(220, 120, 0);
    p.setPen(QPen(orange, 1.3 * s));
    // The foot of the pole marks the exact position, and the flag hangs from its top. The flag is
    // filled without an outline, so the pen is switched off after the pole.
    p.drawLine(QPointF(X, Y - 10 * s), QPointF(X, Y));
    p.setPen(Qt::NoPen);
    p.setBrush(orange);
    p.drawPolygon(QPolygonF({QPointF(X, Y - 10 * s), QPointF(X + 8 * s, Y - 7 * s), QPointF(X, Y - 4 * s)}));
    p.restore();
}

void GeometryPlotPainter::drawLineLabel(QPainter& p, double x, double z, int lineIndex) const
{
    const double s = symbolScale;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = p.font();
    f.setPixelSize(fontPixels());
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(90, 90, 90));
    // Indices count from 0 and labels from 1. The baseline is 12 units above the position, clear
    // of the shot flag, which reaches 10.
    p.drawText(QPointF(column(x) - 6 * s, row(z) - 12 * s), QStringLiteral("L%1").arg(lineIndex + 1));
    p.restore();
}

namespace {

// First tick of a step strictly after ceil(from) when that is a multiple.
double firstAfter(double from, double step)
{
    const double c = std::ceil(from);
    // From 3.2 with step 5: ceil gives 4, the remainder is 4, and 4 - 4 + 5 = 5. From exactly 10
    // the result is 15, so a tick at the very start is left out.
    return c - std::fmod(c, step) + step;
}

} // namespace

void GeometryPlotPainter::drawXAxis(QPainter& p, double axisY, double left)
{
    const double s = symbolScale;
    QFont f = p.font();
    f.setPixelSize(fontPixels());
    p.setFont(f);
    p.setPen(QPen(Qt::black, std::max(s, 0.3)));
    p.drawLine(QPointF(left, axisY), QPointF(left + width, axisY));
    xMargin = std::fabs(xMax - xMin) * 0.1 * 0.5;
    const QFontMetricsF fm(f);
    const plotsteps::Steps steps = plotsteps::positionSteps(xMax - xMin);
    // Cut to a whole pixel exactly as in drawXGrid, so with the same left edge the ticks and grid
    // lines share their columns.
    const auto X = [&](double v) { return static_cast<int>((v - xMin + xMargin) * xScale + left); };
    // A zero step would make the remainder in firstAfter NaN, so no ticks are asked for without a
    // positive step and scale.
    if (steps.major > 0 && xScale > 0) {
        for (double v : plotsteps::ticks(firstAfter(xMin, steps.major), xMax, steps.major)) {
            // Ticks and labels go upwards from the axis, so the caller has to leave room above
            // axisY.
            p.drawLine(QPointF(X(v), axisY), QPointF(X(v), static_cast<int>(axisY - 8 * s)));
            const QString label = units::formatValue(v, units::Length, 2, true) + units::lengthUnitSuffix();
            p.drawText(QPointF(static_cast<int>(X(v) - fm.horizontalAdvance(label) / 2),
                               static_cast<int>(axisY - 9 * s)),
                       label);
        }
        if (steps.minor > 0)
            for (double v : plotsteps::ticks(firstAfter(xMin, steps.minor), xMax, steps.minor))
                p.drawLine(QPointF(X(v), axisY), QPointF(X(v), static_cast<int>(axisY - 3 * s)));
    }
    // Zero gets a tick of its own because firstAfter can pass over it: with xMin = 0 and step 10
    // the first regular tick is 10.
    if (xMin <= 0 && 0 <= xMax && xScale > 0) {
        p.drawLine(QPointF(X(0), axisY), QPointF(X(0), static_cast<int>(axisY - 8 * s)));
        const QString label = QStringLiteral("0") + units::lengthUnitSuffix();
        p.drawText(QPointF(static_cast<int>(X(0) - fm.horizontalAdvance(label) / 2), static_cast<int>(axisY - 8 * s)),
                   label);
    }
}

void GeometryPlotPainter::drawXGrid(QPainter& p, double bottomY, double left)
{
    xMargin = std::fabs(xMax - xMin) * 0.1 * 0.5;
    p.setPen(QPen(Qt::gray, std::max(0.5 * symbolScale, 0.3), Qt::DashLine));
    const plotsteps::Steps steps = plotsteps::positionSteps(xMax - xMin);
    // Written as "not greater than zero" so that NaN is turned away as well.
    if (!(steps.major > 0) || !(xScale > 0))
        return;
    for (double v : plotsteps::ticks(firstAfter(xMin, steps.major), xMax, steps.major)) {
        const int X = static_cast<int>((v - xMin + xMargin) * xScale + left);
        p.drawLine(QPointF(X, bottomY - height), QPointF(X, bottomY));
    }
}

namespace {

// First elevation tick: the next multiple of the step above the rounded minimum.
double firstElevationTick(double zMin, double step)
{
    const double t = zMin < 0 ? std::floor(zMin) : std::ceil(zMin);
    // From 101.3 with step 5: t is 102, its remainder 2, and 5 - 2 + 102 gives 105.
    return step - std::fmod(t, step) + t;
}

} // namespace

void GeometryPlotPainter::drawYAxis(QPainter& p, double left, double top) const
{
    const double s = symbolScale;
    QFont f = p.font();
    f.setPixelSize(fontPixels());
    p.setFont(f);
    const QFontMetricsF fm(f);
    // Rows count downwards, so a higher elevation gets a smaller row. drawYGrid repeats this
    // formula, and the two must stay equal for the grid to meet the ticks.
    const auto rowAt = [&](double v) { return height - (v + zMargin) * zScale - zOffset + top; };
    const auto label = [&](double v) {
        const double y = rowAt(v);
        p.drawLine(QPointF(left, y), QPointF(left - 5 * s, y));
        const QString text = units::formatValue(v, units::Length, 2, true) + units::lengthUnitSuffix();
        // Ends every text 10 units left of the axis, whatever its length, and centres it on the
        // tick by half a capital's height.
        p.drawText(QPointF(left - 10 * s - fm.horizontalAdvance(text), y + fm.capHeight() / 2), text);
    };
    const plotsteps::Steps steps = plotsteps::elevationSteps(zSpan);
    if (zSpan > 0 && steps.major > 0) {
        p.setPen(QPen(Qt::black, std::max(s, 0.3)));
        for (double v : plotsteps::ticks(firstElevationTick(zMin, steps.major), zMax, steps.major))
            label(v);
        if (steps.minor > 0) {
            // Minor ticks are shorter and carry no label; one that falls on a major tick just lies
            // over it.
            const double w = std::floor(zMin);
            for (double b : plotsteps::ticks(steps.minor - std::fmod(w, steps.minor) + w, zMax, steps.minor))
                p.drawLine(QPointF(left, rowAt(b)), QPointF(left - 3 * s, rowAt(b)));
        }
    } else {
        // With no elevation range there are no steps, so the one elevation present is labelled.
        label(zMin);
    }
    // Closes the left, right and bottom sides of the frame; the top side is not drawn here.
    p.drawLine(QPointF(left, top), QPointF(left, top + height));
    p.drawLine(QPointF(left + width, top), QPointF(left + width, top + height));
    p.drawLine(QPointF(left + width, top + height), QPointF(left, top + height));
}

void GeometryPlotPainter::drawYGrid(QPainter& p, double left, double top) const
{
    p.setPen(QPen(Qt::gray, 0.5, Qt::DashLine));
    const auto rowAt = [&](double v) { return height - (v + zMargin) * zScale - zOffset + top; };
    const plotsteps::Steps steps = plotsteps::elevationSteps(zSpan);
    if (zSpan > 0 && steps.major > 0) {
        for (double v : plotsteps::ticks(firstElevationTick(zMin, steps.major), zMax, steps.major))
            p.drawLine(QPointF(left, rowAt(v)), QPointF(left + width, rowAt(v)));
    } else {
        // A flat profile gets a single line, at the same row as its one label in drawYAxis.
        p.drawLine(QPointF(left, rowAt(zMin)), QPointF(left + width, rowAt(zMin)));
    }
}
