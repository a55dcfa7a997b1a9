/*
 * Paints a line or point plot with frame, ticks, grid, labels and title. Both paintEvent() and
 * render() end in paintPicture(), render() after scaling the painter's font. paintPicture()
 * derives the value ranges from the series, then the margins, then the value-to-pixel mapping, and
 * leaves them in members that the draw methods read, so this order matters. The series go into a
 * transparent image that is laid over the grid, and the axes are drawn on top. Grid lines and axis
 * ticks share the same step and tick functions, which keeps them aligned.
 */
#include "marlixgui/widgets/pointlineplot.h"

#include "units.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMaxDouble = std::numeric_limits<double>::max();
// Upper bound of the ticks one axis draws; guards against ranges whose
// magnitude swallows the step (t + step == t).
constexpr int kMaxTicks = 2000;
// Pixel coordinates beyond this are clamped before any integer conversion.
constexpr double kPixelLimit = 1.0e6;

QColor rgbColor(int rgb)
{
    return QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, 255);
}

QPen solidPen(const QColor& c, double width)
{
    return QPen(QBrush(c), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QPen dashedGreyPen()
{
    return QPen(QBrush(Qt::gray), 0.5, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
}

// 1-2-5-10 rounding of a raw step.
double roundStep(double raw)
{
    // log10(0) is minus infinity, so zero is answered before the logarithm.
    if (raw == 0.0)
        return 1.0;
    // The power of ten at or below raw leaves r between 1 and 10. For raw = 25, mag is 10 and r is
    // 2.5, giving 20; for raw = 4, r is 4, giving 5.
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double r = raw / mag;
    double step;
    if (r < 1.5)
        step = mag;
    else if (r < 3.0)
        step = 2.0 * mag;
    else if (r < 7.0)
        step = 5.0 * mag;
    else
        step = 10.0 * mag;
    // A negative, NaN or infinite raw ends up here as NaN or infinity and falls back to 1. The
    // negated comparison is what catches NaN.
    if (!(step > 0.0) || !std::isfinite(step))
        step = 1.0;
    return step;
}

int clampedPixel(double v)
{
    // Converting a double outside int's range is undefined, hence the clamp. NaN would pass
    // through it, so drawSeries() tests each point for finite values first.
    return static_cast<int>(std::clamp(v, -kPixelLimit, kPixelLimit));
}

// Label font: 0.8 of the painter's font, normal weight.
QFont labelFont(const QFont& base)
{
    QFont f = base;
    // A QFont is sized in points or in pixels, and the unused one reads as -1, so the one in use
    // is scaled: 10 points become 8. The floor of 1 keeps the size positive, as Qt requires.
    if (base.pointSizeF() > 0)
        f.setPointSize(std::max(1, static_cast<int>(base.pointSize() * 0.8)));
    else if (base.pixelSize() > 0)
        f.setPixelSize(std::max(1, static_cast<int>(base.pixelSize() * 0.8)));
    f.setWeight(QFont::Normal);
    return f;
}

} // namespace

PointLinePlot::PointLinePlot(QWidget* parent) : QWidget(parent) {}

bool PointLinePlot::hasData() const
{
    // computeRanges() starts from crossed limits. Without a finite x, xMin stays above xMax;
    // without a finite y, yMax stays at -kMaxDouble. Either way this returns false.
    return xMin <= xMax && std::isfinite(xMin) && std::isfinite(xMax) && std::isfinite(yMin) &&
           std::isfinite(yMax) && yMax > -kMaxDouble && yMin < kMaxDouble;
}

void PointLinePlot::computeRanges()
{
    // A lower bound the owner wrote since the last paint replaces the
    // configured one; otherwise the configured one is used again, so a
    // negative bound does not creep down by a tenth at every paint.
    if (!rangesComputed || yMin != lastComputedYMin)
        configuredYMin = yMin;

    yMax = -kMaxDouble;
    double smallestY = kMaxDouble;
    double largestY = -kMaxDouble;
    xMin = kMaxDouble;
    xMax = -kMaxDouble;
    for (const PlotSeries& s : series) {
        // A series with unequal x and y counts is left out whole, which also keeps s.x[i] in
        // bounds below. drawSeries() skips it too.
        if (s.x.size() != s.y.size())
            continue;
        for (std::size_t i = 0; i < s.y.size(); ++i) {
            // x and y are tested separately, so a point with a missing y still widens the x range
            // although it is not drawn.
            if (std::isfinite(s.x[i])) {
                xMin = std::min(xMin, s.x[i]);
                xMax = std::max(xMax, s.x[i]);
            }
            const double y = s.y[i];
            if (!std::isfinite(y))
                continue;
            largestY = std::max(largestY, y);
            smallestY = std::min(smallestY, y);
        }
    }

    if (largestY == -kMaxDouble) {
        // No point at all: leave the ranges empty (hasData() is false).
        yMin = autoYMin ? kMaxDouble : configuredYMin;
        yMax = -kMaxDouble;
    } else if (autoYMin) {
        // A tenth of the data span is added at both ends: values from 0 to 10 give a range of -1
        // to 11.
        const double pad = (largestY - smallestY) * 0.1;
        yMax = largestY + pad;
        yMin = smallestY - pad;
    } else {
        const double lower = configuredYMin;
        // Only a negative bound is moved down. With a bound of -2 and a largest value of 8, pad is
        // 1 and the range is -3 to 9; a bound of 0 stays at 0, so the axis starts exactly there.
        const double pad = (largestY - lower) * 0.1;
        yMax = largestY + pad;
        yMin = lower < 0.0 ? lower - pad : lower;
    }
    // The next call compares yMin with this copy to tell a value written by the owner from its own
    // result.
    lastComputedYMin = yMin;
    rangesComputed = true;
}

void PointLinePlot::computeMapping(double w, double h)
{
    double span = std::fabs(xMax - xMin);
    // The range fills 1/1.1 of the width with equal gaps at the sides. For span = 10 and w = 110,
    // the scale is 10 pixels per unit and the offset 0.5, so xMin lands at 5 and xMax at 105.
    if (span > 0.0 && std::isfinite(span)) {
        xScale = w / (span * 1.1);
        xOffset = span * 0.05;
    } else {
        // A single x value: one unit wide, the value in the middle.
        xScale = w / 1.1;
        xOffset = 0.55;
    }
    // Avoids dividing by zero. yScale then keeps its old value, so the code that draws y values
    // tests for the same equality and returns first.
    if (yMax == yMin)
        return;
    yScale = h / ((yMax - yMin) * 1.1);
    yOffset = (yMax - yMin) * 0.05;
}

double PointLinePlot::xToPixel(double x, double left) const
{
    return left + (x + xOffset - xMin) * xScale;
}

double PointLinePlot::yToPixel(double y, double top) const
{
    // Painter y grows downwards, so the value is subtracted from the bottom edge. yMin sits on
    // that edge and yMax at 1/1.1 of the plot height above it.
    return top + plotHeight - (y - yMin) * yScale;
}

void PointLinePlot::drawSeries(QPainter* painter, const PlotSeries& s)
{
    const QPaintDevice* device = painter->device();
    if (!device)
        return;
    const double W = device->width();
    const double H = device->height();
    // The mapping is set again from the device size. paintPicture() passes an image of the size it
    // has already mapped, so the axes drawn later still match.
    computeMapping(W, H);
    if (yMax == yMin || !hasData())
        return;
    if (s.x.size() != s.y.size())
        return;

    // Same formulas as xToPixel() and yToPixel() but without margins, because the image itself is
    // placed at the left and top margin.
    auto px = [&](double x) { return (x + xOffset - xMin) * xScale; };
    auto py = [&](double y) { return H - (y - yMin) * yScale; };
    auto finite = [&](std::size_t i) { return std::isfinite(s.x[i]) && std::isfinite(s.y[i]); };
    const QColor colour = rgbColor(dark ? s.darkColor : s.color);
    const std::size_t n = s.y.size();

    switch (s.style) {
    case PlotSeries::Lines:
        painter->setPen(solidPen(colour, s.width));
        // Segments join neighbours only, so a missing value leaves a gap on both sides of it and a
        // lone point draws nothing in this style.
        for (std::size_t i = 1; i < n; ++i) {
            if (finite(i - 1) && finite(i))
                painter->drawLine(QPointF(px(s.x[i - 1]), py(s.y[i - 1])), QPointF(px(s.x[i]), py(s.y[i])));
        }
        break;
    case PlotSeries::Points:
        // With a square cap, the pen width is the side of the drawn dot, so pointSize sets the
        // marker size.
        painter->setPen(solidPen(colour, pointSize));
        for (std::size_t i = 0; i < n; ++i) {
            if (finite(i)) // missing values are left out, never converted to pixels
                painter->drawPoint(QPoint(clampedPixel(px(s.x[i])), clampedPixel(py(s.y[i]))));
        }
        break;
    case PlotSeries::LinesWithEnds: {
        // This style uses the normal colour in dark mode as well, unlike the two above.
        const QColor c = rgbColor(s.color);
        for (std::size_t i = 1; i < n; ++i) {
            if (!finite(i - 1) || !finite(i))
                continue;
            const QPointF a(px(s.x[i - 1]), py(s.y[i - 1]));
            const QPointF b(px(s.x[i]), py(s.y[i]));
            painter->setPen(solidPen(c, s.width));
            painter->drawLine(a, b);
            // End markers are dots four times as wide as the line. The pen is switched back for
            // each segment, and inner points are drawn twice, once per adjoining segment.
            painter->setPen(solidPen(c, 4.0 * s.width));
            painter->drawPoint(a);
            painter->drawPoint(b);
        }
        break;
    }
    default:
        break;
    }
}

double PointLinePlot::niceTickStep(double span, double length, double spacing)
{
    int d = 6;
    if (length > 0.0 && spacing > 0.0) {
        const double q = length / (spacing * 1.6);
        // Between 2 and 6 intervals, depending on the room. With a length of 100 and a spacing of
        // 20, q is 3.125, so d is 3 and a span of 30 gives a step of 10. Testing q >= 6 first
        // keeps huge values away from the int conversion.
        d = q >= 6.0 ? 6 : std::max(2, static_cast<int>(q));
    }
    const double raw = span / d;
    if (raw == 0.0)
        return 1.0;
    return roundStep(raw);
}

std::vector<double> PointLinePlot::tickPositions(double lo, double hi, double step, double tolerance)
{
    std::vector<double> ticks;
    if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(lo) || !std::isfinite(hi))
        return ticks;
    // Ticks are whole multiples of step, starting at the first one not below lo: lo = 3, hi = 11
    // and step = 2 give 4, 6, 8, 10. Multiplying instead of adding up keeps rounding errors from
    // accumulating.
    const double first = std::ceil(lo / step);
    for (int k = 0; k < kMaxTicks; ++k) {
        const double t = (first + k) * step + 0.0; // + 0.0 turns -0 into 0
        // The tolerance keeps a last tick that rounding pushed just above hi; the negated test
        // also stops on NaN.
        if (!(t <= hi + tolerance))
            break;
        ticks.push_back(t);
    }
    return ticks;
}

double PointLinePlot::xTickStep() const
{
    const double raw = std::fabs(xMax - xMin) / 6.0;
    // Zero means a single x value, for which xMajorTicks() and xMinorTicks() return no ticks.
    return raw == 0.0 ? 0.0 : roundStep(raw);
}

std::vector<double> PointLinePlot::xMajorTicks() const
{
    if (!hasData())
        return {};
    const double step = xTickStep();
    if (step == 0.0)
        return {};
    return tickPositions(xMin, xMax, step, 1e-12);
}

std::vector<double> PointLinePlot::xMinorTicks() const
{
    std::vector<double> minors;
    if (!hasData())
        return minors;
    const double step = xTickStep();
    const double minor = step / 5.0;
    if (!(minor > 0.0))
        return minors;
    for (double t : tickPositions(xMin, xMax, minor, 1e-12)) {
        // Rounding can leave a multiple of step slightly above it or slightly below the next one,
        // so the remainder is compared with both 0 and step.
        const double r = std::fmod(std::fabs(t), step);
        if (r < 1e-9 || step - r < 1e-9)
            continue; // a major tick stands there
        minors.push_back(t);
    }
    return minors;
}

double PointLinePlot::yTickStep(const QPainter* painter, double areaHeight) const
{
    const QFontMetricsF fm(painter->font());
    // The step depends on the painter's current font, so callers must ask with the same font set
    // to get the same ticks.
    return niceTickStep(yMax - yMin, areaHeight, 0.8 * fm.height());
}

int PointLinePlot::tickLabelDecimals(double step, int quantity)
{
    // Finer steps need more digits: in display units, a step of 0.5 gives two decimals, 2 gives
    // one and 20 gives none.
    const double v = std::fabs(units::toDisplay(step, quantity));
    if (v < 1.0)
        return 2;
    if (v < 10.0)
        return 1;
    return 0;
}

QPen PointLinePlot::textPen() const
{
    QColor c = Qt::black;
    if (dark)
        c = palette().color(QPalette::WindowText);
    return solidPen(c, 1.0);
}

void PointLinePlot::updateDarkMode()
{
    const QPalette& pal = palette();
    // Dark means that the window colour has a lower HSV value than its text. This must run before
    // textPen() and drawSeries(), which read the flag.
    dark = pal.color(QPalette::Window).value() < pal.color(QPalette::WindowText).value();
    darkBackground = dark;
}

void PointLinePlot::drawXAxis(QPainter* painter, double areaWidth, double bottom, double left)
{
    painter->setPen(textPen());
    painter->drawLine(QPointF(left, bottom), QPointF(left + areaWidth, bottom));
    painter->drawLine(QPointF(left, bottom - plotHeight), QPointF(left + areaWidth, bottom - plotHeight));
    if (!hasData())
        return;

    // The font is put back at the end because drawYAxis() derives its step from it.
    const QFont saved = painter->font();
    painter->setFont(labelFont(saved));
    const QFontMetricsF fm(painter->font());
    const double step = xTickStep();
    const int decimals = tickLabelDecimals(step, xQuantity);
    for (double t : xMajorTicks()) {
        const double x = xToPixel(t, left);
        painter->drawLine(QPointF(x, bottom), QPointF(x, bottom + 5));
        const QString text = units::formatValue(t, xQuantity, decimals, true);
        painter->drawText(QPointF(x - fm.horizontalAdvance(text) / 2.0, bottom + 1.1 * fm.height()), text);
    }
    for (double t : xMinorTicks()) {
        const double x = xToPixel(t, left);
        painter->drawLine(QPointF(x, bottom), QPointF(x, bottom + 3));
    }
    // Zero gets a mark of its own. When the only x value is 0 there are no major or minor ticks,
    // and this is the sole mark.
    if (xMin <= 0.0 && 0.0 <= xMax) {
        const double x = xToPixel(0.0, left);
        painter->drawLine(QPointF(x, bottom), QPointF(x, bottom + 5));
    }
    painter->setFont(saved);
}

void PointLinePlot::drawYAxis(QPainter* painter, double left, double areaHeight, double top)
{
    if (yMax == yMin || !hasData())
        return;
    // Taken before the smaller label font is set, so that the step equals the one in
    // drawYGridLines().
    const double step = yTickStep(painter, areaHeight);
    const double eps = step * 1e-6;
    painter->setPen(textPen());
    painter->drawLine(QPointF(left, top), QPointF(left, top + areaHeight));
    painter->drawLine(QPointF(left + plotWidth, top), QPointF(left + plotWidth, top + areaHeight));

    // Short ticks also fall on the major positions, where the longer ones below cover them.
    for (double t : tickPositions(yMin, yMax, step / 5.0, eps)) {
        const double y = yToPixel(t, top);
        painter->drawLine(QPointF(left - 3, y), QPointF(left, y));
    }
    const QFont saved = painter->font();
    painter->setFont(labelFont(saved));
    const QFontMetricsF fm(painter->font());
    const int decimals = tickLabelDecimals(step * yLabelFactor, yQuantity);
    for (double t : tickPositions(yMin, yMax, step, eps)) {
        const double y = yToPixel(t, top);
        painter->drawLine(QPointF(left - 5, y), QPointF(left, y));
        const QString text = units::formatValue(yLabelFactor * t + 0.0, yQuantity, decimals, true);
        // Subtracting the text width right-aligns the labels, ending 8 pixels left of the axis and
        // clear of the 5-pixel ticks.
        painter->drawText(QPointF(left - 8 - fm.horizontalAdvance(text), y + fm.ascent() / 2.0), text);
    }
    painter->setFont(saved);
}

void PointLinePlot::drawXGridLines(QPainter* painter, double bottom, double left)
{
    painter->setPen(dashedGreyPen());
    for (double t : xMajorTicks()) {
        const double x = xToPixel(t, left);
        painter->drawLine(QPointF(x, bottom - plotHeight), QPointF(x, bottom));
    }
}

void PointLinePlot::drawYGridLines(QPainter* painter, double left, double areaHeight, double top)
{
    if (yMax == yMin || !hasData())
        return;
    QPen pen = dashedGreyPen();
    if (dark)
        pen.setColor(palette().color(QPalette::WindowText));
    const double step = yTickStep(painter, areaHeight);
    painter->setPen(pen);
    for (double t : tickPositions(yMin, yMax, step, step * 1e-6)) {
        const double y = yToPixel(t, top);
        painter->drawLine(QPointF(left, y), QPointF(left + plotWidth, y));
    }
}

void PointLinePlot::drawXLabel(QPainter* painter, double areaWidth, double bottom, double left, const QString& text)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(textPen());
    const QFontMetricsF fm(painter->font());
    painter->drawText(QPointF(left + areaWidth / 2.0 - fm.horizontalAdvance(text) / 2.0, bottom + 2.2 * fm.ascent()),
                      text);
}

void PointLinePlot::drawYLabel(QPainter* painter, double left, double areaHeight, double top, const QString& text)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawLine(QPointF(left, top), QPointF(left, top + areaHeight));
    painter->setPen(textPen());
    const QFontMetricsF fm(painter->font());
    painter->save();
    // After the turn by -90 degrees the text runs upwards, so it starts half its length below the
    // middle of the axis. save() and restore() confine the moved coordinates to this label.
    painter->translate(1.1 * fm.ascent(), top + areaHeight / 2.0 + fm.horizontalAdvance(text) / 2.0);
    painter->rotate(-90.0);
    painter->drawText(QPointF(0, 0), text);
    painter->restore();
}

void PointLinePlot::drawTitle(QPainter* painter, double areaWidth, double y, double left, const QString& text)
{
    QFont font = painter->font();
    const int formerSize = font.pointSize();
    // A font sized in pixels reports -1 here and keeps its size; 10 points become 12.
    if (formerSize > 0)
        font.setPointSize(static_cast<int>(formerSize * 1.2));
    font.setWeight(QFont::Bold);
    painter->setFont(font);
    painter->setPen(textPen());
    const QFontMetricsF fm(font);
    painter->drawText(QPointF(left + areaWidth / 2.0 - fm.horizontalAdvance(text) / 2.0, y + fm.ascent() / 2.0), text);
    font.setWeight(QFont::Normal);
    if (formerSize > 0)
        font.setPointSize(formerSize);
    painter->setFont(font);
}

void PointLinePlot::render(QPainter* painter, int width, int height)
{
    if (!painter)
        return;
    if (largeFont)
        fontScale = 1.6;
    QFont font = painter->font();
    if (font.pointSize() > 0)
        font.setPointSize(std::max(1, static_cast<int>(font.pointSize() * fontScale)));
    painter->setFont(font);
    paintPicture(painter, width, height);
}

void PointLinePlot::paintPicture(QPainter* painter, int width, int height)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    updateDarkMode();
    computeRanges();

    const QFontMetricsF fm(painter->font());
    if (hasData()) {
        // The labels at both ends of the range stand in for the widest one. Each side gets half
        // the margin: label width, the turned y label and 5 pixels. Without data the previous
        // margin stays.
        const double w1 = fm.horizontalAdvance(units::formatValue(std::round(yMax * 10.0) / 10.0, yQuantity, 2, true));
        const double w2 = fm.horizontalAdvance(units::formatValue(std::round(yMin * 10.0) / 10.0, yQuantity, 2, true));
        horizontalMargin = 2.0 * (std::max(w1, w2) + fm.ascent() * 1.1 + 5.0);
    }
    plotWidth = width - horizontalMargin;
    plotHeight = height - verticalMargin;

    painter->fillRect(QRectF(0, 0, width, height),
                      darkBackground ? palette().color(QPalette::Window) : QColor(Qt::white));
    painter->setPen(solidPen(Qt::black, 1.0));

    const double left = horizontalMargin / 2.0;
    const double top = verticalMargin / 2.0;
    const double bottom = top + plotHeight;
    // A widget smaller than its margins gives a negative plot size, which becomes 0 here and skips
    // the plot block below.
    const int imageW = plotWidth > 0 ? static_cast<int>(plotWidth) : 0;
    const int imageH = plotHeight > 0 ? static_cast<int>(plotHeight) : 0;
    computeMapping(imageW, imageH);
    yLabelFactor = 1.0;

    if (imageW > 0 && imageH > 0 && hasData()) {
        QImage image(imageW, imageH, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the image is drawn. The image edges also
            // clip the series, so values below a configured yMin do not spill over the axis.
            QPainter imagePainter(&image);
            for (const PlotSeries& s : series)
                drawSeries(&imagePainter, s);
        }
        // The grid goes first so that the series cover it; it shows through wherever the image is
        // still transparent.
        drawYGridLines(painter, left, plotHeight, top);
        drawXGridLines(painter, bottom, left);
        painter->drawImage(QPointF(left, top), image);
        drawXAxis(painter, plotWidth, bottom, left);
        drawYAxis(painter, left, plotHeight, top);
    }
    drawXLabel(painter, plotWidth, bottom, left, xLabel);
    drawYLabel(painter, left, plotHeight, top, yLabel);
    drawTitle(painter, plotWidth, verticalMargin * 0.25, left, title);
}

xyPlot::xyPlot(QWidget* parent) : PointLinePlot(parent) {}

void xyPlot::paintEvent(QPaintEvent*)
{
    // The painter lives inside the try block, so unwinding ends it before the handler runs.
    try {
        QPainter painter(this);
        paintPicture(&painter, width(), height());
    } catch (...) {
        // A paint never lets an exception out; the next paint tries again.
    }
}
