/*
 * Paints a layered cross-section with axes, title and legend, on screen or on a painter handed in
 * for export. Both entry points set the scale and call paintPlot, which first derives the value
 * ranges from the series and visible boreholes, then the margins and legend height, and lastly the
 * mapping to pixels. Bands, arcs and boreholes are drawn into a transparent image the size of the
 * plot area, which clips them there, and the legend gets an image of its own. Ranges, plot size
 * and scale are members that the drawing methods read, so this order has to stay.
 */
#include "refractionplot.h"

#include "borehole_plot_renderer.h"
#include "borehole_register.h"
#include "units.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Start value of the range search; a bound still at plus or minus kMax afterwards means that no
// finite point was found.
constexpr double kMax = std::numeric_limits<double>::max();

bool finitePoint(const PlotSeries& s, std::size_t i) { return std::isfinite(s.x[i]) && std::isfinite(s.y[i]); }

// Maximal runs [begin, end) of indices where `ok` holds.
template <class Pred>
std::vector<std::pair<std::size_t, std::size_t>> runs(std::size_t n, Pred ok)
{
    // For the pattern no, yes, yes, no, yes the result is [1, 3) and [4, 5). An empty input gives
    // no runs.
    std::vector<std::pair<std::size_t, std::size_t>> out;
    std::size_t i = 0;
    while (i < n) {
        while (i < n && !ok(i))
            ++i;
        const std::size_t b = i;
        while (i < n && ok(i))
            ++i;
        if (i > b)
            out.emplace_back(b, i);
    }
    return out;
}

} // namespace

refractionPlot::refractionPlot(QWidget* parent) : PointLinePlot(parent) {}

QColor refractionPlot::layerColour(int index)
{
    static const QColor colours[] = {QColor(0x00, 0x80, 0x00), QColor(0x00, 0x80, 0x80), QColor(0x80, 0x00, 0x00)};
    // Indices outside the table take the nearest entry, so a fourth layer shares the third colour.
    return colours[std::clamp(index, 0, 2)];
}

bool refractionPlot::boreholeOverlay() const { return showBoreholes && boreholes && !boreholes->empty(); }

void refractionPlot::paintEvent(QPaintEvent*)
{
    try {
        QPainter painter(this);
        // An export may have left another scale behind; the screen is painted at normal size.
        scale = 1.0;
        paintPlot(painter, width(), height());
    } catch (...) {
        // A paint never lets an exception out.
    }
}

void refractionPlot::paintToPainter(QPainter& painter, int width, int height)
{
    scale = enlarge ? 1.6 : 1.0;
    QFont font = painter.font();
    // pointSize() is -1 for a font sized in pixels, and such a font is left as it is. A 10 point
    // font becomes 16 when enlarged.
    if (font.pointSize() > 0)
        font.setPointSize(std::max(1, static_cast<int>(font.pointSize() * scale)));
    painter.setFont(font);
    paintPlot(painter, width, height);
}

void refractionPlot::computeProfileRanges()
{
    // The owner's lower bound is remembered apart, so repeated paints do not
    // keep lowering it by the margin.
    if (!painted || yMin != paintedYMin)
        ownerYMin = yMin;
    xMin = kMax;
    xMax = -kMax;
    yMax = -kMax;
    double lowest = kMax;
    for (const PlotSeries& s : series) {
        // Series whose x and y differ in length are skipped here and while drawing, since an index
        // would not be valid in both.
        if (s.x.size() != s.y.size())
            continue;
        for (std::size_t i = 0; i < s.x.size(); ++i) {
            if (!finitePoint(s, i))
                continue;
            xMin = std::min(xMin, s.x[i]);
            xMax = std::max(xMax, s.x[i]);
            yMax = std::max(yMax, s.y[i]);
            lowest = std::min(lowest, s.y[i]);
        }
    }
    // With the automatic minimum the lowest finite point counts, otherwise the bound that the
    // owner set.
    yMin = autoYMin ? lowest : ownerYMin;
    if (yMax > -kMax && boreholeOverlay()) {
        for (const Borehole& b : *boreholes) {
            const double d = b.maxDepth();
            // Written as a negated comparison so that a NaN depth is rejected as well.
            if (!b.visible || !(d > 0.0) || !std::isfinite(b.z))
                continue;
            // A hole reaches from its elevation z down to z - d; z = 100 with a depth of 30 widens
            // the range to include 70 to 100.
            yMax = std::max(yMax, b.z);
            yMin = std::min(yMin, b.z - d);
        }
    }
    if (yMax > -kMax && yMin < kMax) {
        // Data from 80 to 100 gives a margin of 2, so the plot runs from 74 to 102: the margin on
        // both sides and 4 more below.
        const double margin = (yMax - yMin) * 0.1;
        yMax += margin;
        yMin = yMin - margin - 4.0;
    }
    // The next call compares yMin with this value to tell its own result from a new bound. If the
    // owner sets 50 and the data tops out at 100, yMin becomes 41; the next paint finds 41
    // unchanged and starts from 50 again.
    paintedYMin = yMin;
    painted = true;
}

int refractionPlot::legendHeight(int width) const
{
    // The row height and the gap of 6 must match the offsets in drawLegend. At scale 1, velocities
    // plus a borehole legend of 50 take 36 + 6 + 50 = 92.
    const double s = effectiveScale();
    const int rowHeight = static_cast<int>(std::lround(36 * s));
    int h = legendVelocities.empty() ? 0 : rowHeight;
    if (boreholeOverlay()) {
        const int b = BoreholePlotRenderer::legendHeight(*boreholes, width, s);
        if (b > 0) {
            if (h > 0)
                h += static_cast<int>(std::lround(6 * s));
            h += b;
        }
    }
    // One row stays reserved even when there is nothing to list, so the result is not zero at
    // normal scales.
    return std::max(h, rowHeight);
}

void refractionPlot::paintPlot(QPainter& painter, int width, int height)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Comes first because the label widths and the mapping below depend on the new range.
    computeProfileRanges();
    const QFontMetricsF fm(painter.font());
    // A flat range would make the vertical scale divide by zero, so it counts as no data.
    const bool data = hasData() && yMax != yMin;
    double w = 0.0;
    if (data) {
        auto text = [&](double v) { return units::formatValue(std::round(v * 10.0) / 10.0, yQuantity, 2, true); };
        // The left margin has to hold the wider of the two end labels. The lower one is measured
        // without the extra 4 units that computeProfileRanges adds.
        w = std::max(fm.horizontalAdvance(text(yMax)), fm.horizontalAdvance(text(yMin + 4.0)));
    }
    // Covers both sides, so half of it is the room left of the plot: the label, the height of the
    // axis title and 5 pixels.
    horizontalMargin = 2.0 * (w + 1.1 * fm.ascent() + 5.0);
    plotWidth = width - horizontalMargin;
    // The legend is laid out for the width of the plot area it sits under.
    const int legendH = legendHeight(static_cast<int>(plotWidth));
    // Below the plot: the axis labels (35 units), the legend and 10 units to
    // the edge, all growing with the scale, so an enlarged legend keeps its
    // last row on the picture.
    plotHeight = height - verticalMargin / 2.0 - 45.0 * effectiveScale() - legendH;

    // The device can be larger than the requested area; the white fill covers whichever is greater
    // in each direction.
    const QPaintDevice* device = painter.device();
    const int fillW = device ? std::max(device->width(), width) : width;
    const int fillH = device ? std::max(device->height(), height) : height;
    painter.fillRect(QRect(0, 0, fillW, fillH), Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    const double left = horizontalMargin / 2.0;
    const double top = verticalMargin / 2.0;
    // Too small for a plot area, and a negative size would give an invalid image, so just the
    // title is drawn.
    if (plotWidth < 10 || plotHeight < 10) {
        drawTitle(&painter, std::max(0.0, plotWidth), verticalMargin * 0.25, left, title);
        return;
    }
    computeMapping(plotWidth, plotHeight);
    yOffset = 0.0;

    QImage image(static_cast<int>(plotWidth), static_cast<int>(plotHeight), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (data) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        drawProfile(p, image.width(), image.height());
        if (boreholeOverlay())
            drawBoreholes(p, image.height());
    }
    yLabelFactor = 1.0;
    // Grid lines go below the image and axes above it, so the filled bands cover the grid but not
    // the axes.
    drawYGridLines(&painter, left, plotHeight, top);
    drawXGridLines(&painter, top + plotHeight, left);
    painter.drawImage(QPointF(left, top), image);
    drawXAxis(&painter, plotWidth, top + plotHeight, left);
    drawYAxis(&painter, left, plotHeight, top);
    drawXLabel(&painter, plotWidth, top + plotHeight, left, xLabel);
    drawYLabel(&painter, left, plotHeight, top, yLabel);
    drawTitle(&painter, plotWidth, verticalMargin * 0.25, left, title);

    if (legendH > 0) {
        QImage legend(static_cast<int>(plotWidth), legendH, QImage::Format_ARGB32);
        legend.fill(Qt::transparent);
        {
            QPainter p(&legend);
            // A painter on a new image starts with the default font, so the enlarged font must be
            // carried over.
            p.setFont(painter.font());
            drawLegend(p, legend.width(), legend.height());
        }
        painter.drawImage(QPointF(left, top + plotHeight + 35.0 * effectiveScale()), legend);
    }
}

void refractionPlot::drawProfile(QPainter& p, int, int height)
{
    // The clamp keeps the conversion to int defined for points far outside the view. Callers pass
    // finite values.
    auto px = [&](double x) { return static_cast<int>(std::clamp((x + xOffset - xMin) * xScale, -1e6, 1e6)); };
    // Rows grow downwards while elevations grow upwards, so yMin lands on the bottom row.
    auto py = [&](double y) { return static_cast<int>(std::clamp(height - (y - yMin) * yScale, -1e6, 1e6)); };
    const QPen outline(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    auto fill = [&](const QPolygon& polygon, int colour) {
        // A stretch with a single shared point yields two vertices and encloses no area.
        if (polygon.size() < 3)
            return;
        QPainterPath path;
        path.addPolygon(polygon);
        path.closeSubpath();
        p.fillPath(path, layerColour(colour));
        p.setPen(outline);
        p.drawPath(path);
    };

    const std::size_t n = series.size();
    for (std::size_t i = 1; i < n; ++i) {
        const PlotSeries& upper = series[i - 1];
        const PlotSeries& lower = series[i];
        if (upper.x.size() != upper.y.size() || lower.x.size() != lower.y.size())
            continue;
        if (upper.x.size() == lower.x.size()) {
            // One band per stretch where both lines have a value.
            const auto bands =
                runs(upper.x.size(), [&](std::size_t k) { return finitePoint(upper, k) && finitePoint(lower, k); });
            for (const auto& [b, e] : bands) {
                QPolygon polygon;
                for (std::size_t k = b; k < e; ++k)
                    polygon << QPoint(px(upper.x[k]), py(upper.y[k]));
                // The lower line is walked backwards, so the polygon runs along the top, returns
                // along the bottom and closes without crossing itself. The decrement inside the
                // condition lets the unsigned index reach b without wrapping.
                for (std::size_t k = e; k-- > b;)
                    polygon << QPoint(px(lower.x[k]), py(lower.y[k]));
                fill(polygon, static_cast<int>(i - 1));
            }
        } else {
            // With different point counts the indices do not correspond, so one polygon joins the
            // finite points of both lines and bridges gaps.
            QPolygon polygon;
            for (std::size_t k = 0; k < upper.x.size(); ++k)
                if (finitePoint(upper, k))
                    polygon << QPoint(px(upper.x[k]), py(upper.y[k]));
            for (std::size_t k = lower.x.size(); k-- > 0;)
                if (finitePoint(lower, k))
                    polygon << QPoint(px(lower.x[k]), py(lower.y[k]));
            fill(polygon, static_cast<int>(i - 1));
        }
    }
    if (n >= 2) {
        // The deepest layer, from the last line down to the bottom of the data.
        const PlotSeries& last = series[n - 1];
        if (last.x.size() == last.y.size()) {
            const int bottom = py(yMin);
            for (const auto& [b, e] : runs(last.x.size(), [&](std::size_t k) { return finitePoint(last, k); })) {
                QPolygon polygon;
                for (std::size_t k = b; k < e; ++k)
                    polygon << QPoint(px(last.x[k]), py(last.y[k]));
                polygon << QPoint(px(last.x[e - 1]), bottom) << QPoint(px(last.x[b]), bottom);
                fill(polygon, static_cast<int>(n - 1));
            }
        }
    }
    // Arcs opening downwards at every refractor point.
    p.setPen(QPen(Qt::black, 1));
    for (std::size_t i = 1; i < n; ++i) {
        const PlotSeries& s = series[i];
        if (s.x.size() != s.y.size())
            continue;
        for (std::size_t k = 0; k < s.x.size(); ++k) {
            if (!finitePoint(s, k))
                continue;
            const int x = px(s.x[k]);
            const int y = py(s.y[k]);
            // Qt counts angles in sixteenths of a degree. For a point at (100, 200) the circle of
            // diameter 60 is centred on (100, 170), and its lower 120 degrees are drawn, touching
            // the point at their lowest spot.
            p.drawArc(QRect(x - 30, y - 60, 60, 60), -30 * 16, -120 * 16);
        }
    }
}

void refractionPlot::drawBoreholes(QPainter& p, int height)
{
    BoreholePlotTransform t;
    t.xScale = xScale;
    // Takes the shift, scales and bottom row that drawProfile uses, so holes line up with the
    // layers.
    t.xShift = xOffset - xMin;
    t.yScale = yScale;
    t.referenceElevation = yMin;
    t.referenceRow = height;
    BoreholePlotRenderer::drawBoreholes(p, *boreholes, t, effectiveScale());
}

std::vector<QString> refractionPlot::legendTexts() const
{
    std::vector<QString> texts;
    for (std::size_t i = 0; i < legendVelocities.size() && i < 3; ++i) {
        const double v = legendVelocities[i];
        if (std::isfinite(v))
            texts.push_back(units::formatValue(v, units::Velocity, 0, false) + QLatin1Char(' ') +
                            units::velocityUnit());
        else
            texts.push_back(QString(QChar(0x2013))); // an en dash
    }
    return texts;
}

void refractionPlot::drawLegend(QPainter& p, int width, int height)
{
    const double s = effectiveScale();
    auto r = [&](double v) { return static_cast<int>(std::lround(v * s)); };
    if (!legendVelocities.empty()) {
        const std::vector<QString> texts = legendTexts();
        const QFontMetrics fm(p.font());
        int w = 0;
        // All entries share the widest text's width, which keeps the swatches evenly spaced.
        for (const QString& t : texts)
            w = std::max(w, fm.horizontalAdvance(t));
        int x = r(20);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(layerColour(static_cast<int>(i)));
            p.drawRect(QRect(x, r(3), r(35), r(26)));
            p.setBrush(Qt::NoBrush);
            p.drawText(QRect(x + r(35) + r(10), r(3), w, r(26)), Qt::AlignLeft | Qt::AlignVCenter, texts[i]);
            // Swatch 35, gap 10, text, gap 25. At scale 1 with texts 80 wide the second swatch
            // starts at 20 + 150 = 170.
            x += w + r(25) + r(10) + r(35);
        }
    }
    if (boreholeOverlay()) {
        // The borehole legend below the velocity row.
        int top = legendVelocities.empty() ? 0 : r(36);
        if (top > 0)
            top += r(6);
        if (top < height)
            BoreholePlotRenderer::drawLegend(p, *boreholes, QRect(0, top, width, height - top), s);
    }
}
