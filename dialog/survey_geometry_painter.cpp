/*
 * Maps survey positions to a plot area and draws symbols, axes and grids there. setBounds must
 * come first: it stores the widened ranges x0..x1 and z0..z1 and the size w by h that toPlot and
 * the axis methods scale with. Symbols are placed relative to the plot's corner, so the caller
 * shifts them itself, while axes and grids take the corner as arguments. Axis and grid methods get
 * their ticks from step and tickValues in the same way, so their lines meet.
 */
#include "survey_geometry_painter.h"

#include "units.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

const QColor GeophoneColor(20, 60, 200);
const QColor ShotColor(220, 20, 20);

void widen(double& lo, double& hi, double fraction)
{
    // Runs before the margin is taken, since a zero span would give a zero margin and toPlot would
    // divide by zero. With 10..10 and 0.05 the range becomes 9.5..10.5, then 9.45..10.55.
    if (!(hi > lo)) {
        lo -= 0.5;
        hi += 0.5;
    }
    const double margin = (hi - lo) * fraction;
    lo -= margin;
    hi += margin;
}

} // namespace

void SurveyGeometryPainter::setBounds(double minX, double maxX, double minZ, double maxZ, double width, double height)
{
    x0 = minX;
    x1 = maxX;
    z0 = minZ;
    z1 = maxZ;
    widen(x0, x1, 0.05);
    widen(z0, z1, 0.10);
    w = width;
    h = height;
}

QPointF SurveyGeometryPainter::toPlot(double x, double z) const
{
    // The vertical axis is flipped, as painter y grows downwards: z0 lands at h and z1 at 0.
    return {(x - x0) / (x1 - x0) * w, h - (z - z0) / (z1 - z0) * h};
}

void SurveyGeometryPainter::drawGeophone(QPainter& p, double x, double z) const
{
    const QPointF c = toPlot(x, z);
    const double s = SymbolSize * symbolScale;
    const QPolygonF triangle({c + QPointF(-s / 2, s / 2), c + QPointF(s / 2, s / 2), c + QPointF(0, -s / 2)});
    p.save();
    p.setPen(QPen(GeophoneColor.darker(), 1));
    p.setBrush(GeophoneColor);
    p.drawPolygon(triangle);
    p.restore();
}

void SurveyGeometryPainter::drawShot(QPainter& p, double x, double z) const
{
    const QPointF c = toPlot(x, z);
    const double r = SymbolSize * symbolScale * 0.7;
    QPolygonF star;
    // Ten corners 36 degrees apart, starting at the top, alternate between the outer and the inner
    // radius: 5.6 and 2.52 at scale 1.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double radius = i % 2 == 0 ? r : r * 0.45;
        star << c + QPointF(radius * std::cos(a), radius * std::sin(a));
    }
    p.save();
    p.setPen(QPen(ShotColor.darker(), 1));
    p.setBrush(ShotColor);
    p.drawPolygon(star);
    p.restore();
}

void SurveyGeometryPainter::drawLineLabel(QPainter& p, double x, double z, int index) const
{
    const QPointF c = toPlot(x, z);
    p.save();
    p.setPen(Qt::black);
    p.drawText(c + QPointF(SymbolSize * symbolScale, -SymbolSize * symbolScale), QStringLiteral("L%1").arg(index + 1));
    p.restore();
}

double SurveyGeometryPainter::step(double span, double pixels) const
{
    // About one tick every 80 pixels, on a 1, 2, 5 sequence.
    const double target = span * 80.0 / std::max(pixels, 1.0);
    // The step is rounded up, so ticks stay at least 80 pixels apart. A span of 110 over 1320
    // pixels gives a target of 6.67 and a magnitude of 1; 1, 2 and 5 are too small, so the step is
    // 10.
    const double magnitude = std::pow(10.0, std::floor(std::log10(target)));
    for (double f : {1.0, 2.0, 5.0, 10.0})
        if (f * magnitude >= target)
            return f * magnitude;
    return 10.0 * magnitude;
}

std::vector<double> SurveyGeometryPainter::tickValues(double from, double to, double step)
{
    std::vector<double> out;
    if (!(step > 0) || !std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) || to < from)
        return out;
    // Each tick is counted from the first one, never summed step by step,
    // so no rounding error piles up along the axis.
    const double first = std::ceil(from / step - 1e-9);
    // The 1e-9 keeps a tick that lies on an end: 0.3 / 0.1 is slightly below 3 in doubles, and a
    // plain floor would drop the tick at 0.3.
    const double last = std::floor(to / step + 1e-9);
    if (last - first > 10000)
        return out;
    for (double k = first; k <= last; k += 1.0)
        out.push_back(k * step);
    return out;
}

QString SurveyGeometryPainter::tickText(double value, double step)
{
    // As many decimals as the step has, no more: 0.5 steps give one.
    int decimals = 0;
    // For a step of 0.02, -log10 is about 1.7 and gives 2 decimals. The 1e-9 stops a step of 0.1
    // from getting 2 when its logarithm is slightly off.
    if (step > 0 && step < 1 && std::isfinite(step))
        decimals = std::min(12, int(std::ceil(-std::log10(step) - 1e-9)));
    if (step > 0 && std::abs(value) < step * 1e-6)
        value = 0.0; // no "-0"
    return QString::number(value, 'f', decimals);
}

void SurveyGeometryPainter::drawXAxis(QPainter& p, double axisY, double left) const
{
    // axisY is the top of the plot area, not the line itself, which lies h below it.
    const double bottom = axisY + h;
    p.drawLine(QPointF(left, bottom), QPointF(left + w, bottom));
    // Ticks at round values of the display unit.
    const double d0 = units::toDisplay(x0, units::Length);
    const double d1 = units::toDisplay(x1, units::Length);
    const double s = step(d1 - d0, w);
    for (double v : tickValues(d0, d1, s)) {
        const double px = left + (v - d0) / (d1 - d0) * w;
        p.drawLine(QPointF(px, bottom), QPointF(px, bottom + 5));
        p.drawText(QRectF(px - 40, bottom + 6, 80, 16), Qt::AlignHCenter | Qt::AlignTop,
                   tickText(v, s) + units::lengthUnitSuffix());
    }
}

void SurveyGeometryPainter::drawXGrid(QPainter& p, double left, double top) const
{
    p.save();
    p.setPen(QPen(QColor(190, 190, 190), 1, Qt::DashLine));
    const double d0 = units::toDisplay(x0, units::Length);
    const double d1 = units::toDisplay(x1, units::Length);
    const double s = step(d1 - d0, w);
    for (double v : tickValues(d0, d1, s)) {
        const double px = left + (v - d0) / (d1 - d0) * w;
        p.drawLine(QPointF(px, top), QPointF(px, top + h));
    }
    p.restore();
}

void SurveyGeometryPainter::drawYAxis(QPainter& p, double left, double top) const
{
    p.drawRect(QRectF(left, top, w, h));
    const double d0 = units::toDisplay(z0, units::Length);
    const double d1 = units::toDisplay(z1, units::Length);
    // Doubling the height halves the least tick distance to 40 pixels; drawYGrid must use the same
    // factor for its lines to meet these ticks.
    const double s = step(d1 - d0, h * 2.0);
    for (double v : tickValues(d0, d1, s)) {
        const double py = top + h - (v - d0) / (d1 - d0) * h;
        p.drawLine(QPointF(left - 5, py), QPointF(left, py));
        p.drawText(QRectF(0, py - 8, left - 6, 16), Qt::AlignRight | Qt::AlignVCenter, tickText(v, s));
    }
}

void SurveyGeometryPainter::drawYGrid(QPainter& p, double left, double top) const
{
    p.save();
    p.setPen(QPen(QColor(190, 190, 190), 1, Qt::DashLine));
    const double d0 = units::toDisplay(z0, units::Length);
    const double d1 = units::toDisplay(z1, units::Length);
    const double s = step(d1 - d0, h * 2.0);
    for (double v : tickValues(d0, d1, s)) {
        const double py = top + h - (v - d0) / (d1 - d0) * h;
        p.drawLine(QPointF(left, py), QPointF(left + w, py));
    }
    p.restore();
}
