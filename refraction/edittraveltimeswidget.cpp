/*
 * Draws the travel-time picks of a survey, the phantom times of a layer or the curves of the
 * function mode, and lets the user assign a layer to a range of receivers of one shot. paintPlot
 * drives the drawing: it finds the data ranges, sets the scales and mappingValid, then calls the
 * painter for the current mode. Mouse moves rely on that mapping and do nothing until a paint has
 * set it. A move finds the nearest pick, a first release opens a range there, and a second one
 * writes currentLayer into refrData->ttLayer if the range is allowed.
 */
#include "edittraveltimeswidget.h"

#include "pick_states.h"
#include "refraction_data.h"
#include "tomodocument.h"
#include "units.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

namespace {

constexpr double kMax = std::numeric_limits<double>::max();
const QColor kHoverColour(0x88, 0x12, 0x44);

QPen linePen(const QColor& c, double width)
{
    return QPen(QBrush(c), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// An arrow with a red "L" badge: the cursor while a range is being chosen.
QCursor selectionCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing, true);
        const QPolygon arrow({QPoint(2, 2), QPoint(12, 2), QPoint(12, 8), QPoint(18, 8), QPoint(10, 16), QPoint(2, 8)});
        p.setPen(QPen(QColor(255, 68, 68), 2));
        p.setBrush(QColor(255, 68, 68, 180));
        p.drawPolygon(arrow, Qt::OddEvenFill);
        const QRect badge(18, 18, 12, 12);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(QColor(200, 50, 50));
        p.drawEllipse(badge);
        p.setPen(QPen(Qt::white, 2));
        p.drawText(badge, Qt::AlignCenter, QStringLiteral("L"));
    }
    // The hot spot (2, 2) is the first corner of the arrow, so clicks count at its tip.
    return QCursor(pixmap, 2, 2);
}

} // namespace

editTravelTimesWidget::editTravelTimesWidget(QWidget* parent) : PointLinePlot(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would find
    // no pick.
    setMouseTracking(true);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("editTravelTimesWidget"));
    resize(657, 492);
    setWindowTitle(QStringLiteral("Form"));
    xQuantity = units::Length;
    xLabel = units::lengthUnitLabel(QLatin1Char('('), QLatin1Char(')'));
    yLabel = tr("time (ms)");
    // Goes with the ms label: a time held as 0.025 is to read 25 on the axis, while toPixel works
    // on the unscaled value.
    yLabelFactor = 1000.0;
    setCursor(Qt::CrossCursor);
}

editTravelTimesWidget::~editTravelTimesWidget() = default;

const std::array<QColor, 16>& editTravelTimesWidget::shotColours()
{
    static const std::array<QColor, 16> colours{
        QColor(0x6dcc73), QColor(0x1d7775), QColor(0x7e57c2), QColor(0xfce651), QColor(0x999999), QColor(0xff7050),
        QColor(0x26c6da), QColor(0xef5350), QColor(0x78909c), QColor(0xab47bc), QColor(0x8d6e63), QColor(0x26a69a),
        QColor(0xff7043), QColor(0x66bb6a), QColor(0xec407a), QColor(0x1de9b6)};
    return colours;
}

QColor editTravelTimesWidget::layerColour(int layer)
{
    static const QColor colours[4] = {QColor(0x888888), QColor(0x12aa55), QColor(0x1266bb), QColor(0x881244)};
    // The double remainder keeps the index in 0 to 3 for negative layers too: 6 gives 2, and -1
    // gives 3, where a plain % would give -1.
    return colours[((layer % 4) + 4) % 4];
}

// currentLayer has two meanings: in TravelTimes mode it is the layer a finished range receives, in
// Phantoms and Functions modes it is the index into phnt_A.
void editTravelTimesWidget::layerSelChange(int newVal) { currentLayer = newVal; }

namespace {

// Sets the flag of one shot, growing the list with true entries as needed.
bool setShotFlag(std::vector<bool>& flags, int shot, bool status)
{
    if (shot < 0)
        return false;
    // Shots in between become true, not hidden: with 3 flags, setting shot 5 grows the list to 6
    // and leaves shots 3 and 4 on.
    if (flags.size() <= static_cast<std::size_t>(shot))
        flags.resize(static_cast<std::size_t>(shot) + 1, true);
    flags[static_cast<std::size_t>(shot)] = status;
    return true;
}

} // namespace

void editTravelTimesWidget::visibleChanged(int shot, bool status)
{
    if (!setShotFlag(visibleShots, shot, status))
        return;
    repaint();
    std::cout << "[LOG] visible changed " << shot << std::endl;
}

void editTravelTimesWidget::enableChanged(int shot, bool status)
{
    if (setShotFlag(enabledShots, shot, status))
        repaint();
}

bool editTravelTimesWidget::shotShown(unsigned shot) const
{
    // A shot without an entry in either list counts as not shown, so both lists must reach it
    // before it can be hovered or edited.
    return shot < visibleShots.size() && shot < enabledShots.size() && visibleShots[shot] && enabledShots[shot];
}

int editTravelTimesWidget::layerOf(unsigned shot, unsigned receiver) const
{
    if (!refrData || shot >= refrData->ttLayer.size())
        return 0;
    const auto& layers = refrData->ttLayer[shot].layer;
    return receiver < layers.size() ? layers[receiver] : 0;
}

double editTravelTimesWidget::receiverX(unsigned shot, unsigned receiver, bool& ok) const
{
    ok = false;
    if (!tomoDoc || shot >= tomoDoc->ttArray.size())
        return 0.0;
    // Receiver positions are reached through the spread index stored with the shot. It is signed,
    // so a negative one is rejected before the cast to size_t.
    const int spread = tomoDoc->ttArray[shot].indexStesa;
    if (spread < 0 || static_cast<std::size_t>(spread) >= tomoDoc->goephonesStringSet.size())
        return 0.0;
    const auto& receivers = tomoDoc->goephonesStringSet[static_cast<std::size_t>(spread)];
    if (receiver >= receivers.size())
        return 0.0;
    ok = true;
    return receivers[receiver].x;
}

QPointF editTravelTimesWidget::toPixel(double x, double t) const
{
    // Pixels count from the plot area's corner, without margins, and y grows downwards, so time 0
    // lies at plotHeight. The clamp keeps far-off values within what the int casts below can hold.
    const double px = std::clamp((x + xOffset - xMin) * xScale, -1e6, 1e6);
    const double py = std::clamp(plotHeight - t * yScale, -1e6, 1e6);
    return QPointF(static_cast<int>(px), static_cast<int>(py));
}

bool editTravelTimesWidget::pickPixel(unsigned shot, unsigned receiver, QPointF& at) const
{
    if (!mappingValid || !tomoDoc || shot >= tomoDoc->ttArray.size())
        return false;
    const auto& times = tomoDoc->ttArray[shot].ttMisurati;
    bool ok = false;
    const double x = receiverX(shot, receiver, ok);
    if (!ok || receiver >= times.size() || !pickstate::isMeasured(times[receiver]))
        return false;
    at = dataToWidget(x, times[receiver]);
    return true;
}

QPointF editTravelTimesWidget::dataToWidget(double x, double t) const
{
    // Each margin is the sum of both sides, so half of it is the left or top offset of the plot
    // area in the widget.
    return toPixel(x, t) + QPointF(horizontalMargin / 2.0, verticalMargin / 2.0);
}

void editTravelTimesWidget::paintEvent(QPaintEvent*)
{
    try {
        QPainter painter(this);
        paintPlot(painter, width(), height());
    } catch (...) {
        // A paint never lets an exception out.
    }
}

void editTravelTimesWidget::paintToPainter(QPainter& painter, int width, int height)
{
    paintPlot(painter, width, height);
}

void editTravelTimesWidget::resizeEvent(QResizeEvent* event)
{
    PointLinePlot::resizeEvent(event);
    if (tomoDoc && tomoDoc->hasTravelTimes())
        repaint();
}

void editTravelTimesWidget::paintPlot(QPainter& painter, int width, int height)
{
    const QFontMetricsF fm(painter.font());
    // Each side gets room for the axis label, four digits and 14 pixels. With a font height of 16
    // and digits 28 wide that is 27.2 + 28 + 14 = 69.2, doubled to 138.4.
    horizontalMargin = 2.0 * (1.7 * fm.height() + fm.horizontalAdvance(QStringLiteral("0000")) + 14.0);
    xLabel = units::lengthUnitLabel(QLatin1Char('('), QLatin1Char(')'));
    plotWidth = width - horizontalMargin;
    plotHeight = height - verticalMargin;
    maxTime = 0.0;
    // The reversed range means no position yet: the first finite x sets both ends, and xMin <=
    // xMax later tells whether one was found.
    xMin = kMax;
    xMax = -kMax;
    // Cleared before the early return below, so mouse moves and pickPixel refuse to work on the
    // scales of an earlier paint.
    mappingValid = false;

    const QPaintDevice* device = painter.device();
    painter.fillRect(QRect(0, 0, device ? std::max(device->width(), width) : width,
                           device ? std::max(device->height(), height) : height),
                     Qt::white);
    if (plotWidth < 10 || plotHeight < 10)
        return;

    // Ranges of the data of the current mode.
    std::vector<double> functionX;
    auto widen = [&](double x) {
        if (std::isfinite(x)) {
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
        }
    };
    auto raise = [&](double t) {
        if (std::isfinite(t))
            maxTime = std::max(maxTime, t);
    };
    if (tomoDoc) {
        if (mode == TravelTimes) {
            for (unsigned s = 0; s < tomoDoc->ttArray.size(); ++s) {
                const auto& times = tomoDoc->ttArray[s].ttMisurati;
                for (unsigned j = 0; j < times.size(); ++j) {
                    bool ok = false;
                    const double x = receiverX(s, j, ok);
                    if (ok)
                        widen(x);
                    raise(times[j]);
                }
            }
        } else if (mode == Phantoms && refrData && currentLayer >= 0) {
            const auto k = static_cast<std::size_t>(currentLayer);
            if (k < refrData->phnt_A.size() && k < refrData->phnt_R.size()) {
                const auto& a = refrData->phnt_A[k];
                const auto& r = refrData->phnt_R[k];
                for (std::size_t i = 0; i < a.time.size(); ++i) {
                    raise(a.time[i]);
                    if (i < r.time.size())
                        raise(r.time[i]);
                    if (i < a.pos.size())
                        widen(a.pos[i].x);
                }
            }
        } else if (mode == Functions && refrData && currentLayer >= 0 &&
                   static_cast<std::size_t>(currentLayer) < refrData->phnt_A.size()) {
            // Positions stop at the shorter of time and pos, and paintFunctions draws nothing
            // unless curveValues has this same length.
            const auto& a = refrData->phnt_A[static_cast<std::size_t>(currentLayer)];
            for (std::size_t i = 0; i < a.time.size() && i < a.pos.size(); ++i) {
                functionX.push_back(a.pos[i].x);
                widen(a.pos[i].x);
            }
            for (double v : curveValues)
                raise(v);
            for (const auto& curve : curvesPerXY)
                for (double v : curve)
                    raise(v);
        }
    }
    yMin = 0.0;
    yMax = maxTime;
    if (xMin <= xMax)
        computeMapping(plotWidth, plotHeight);
    // Leaves headroom above the latest time: with maxTime 0.1 and 440 pixels the scale is 4000,
    // and that pick lies at 440 - 400 = 40. It comes after computeMapping so that this vertical
    // scale is the one in force.
    yScale = maxTime > 0.0 ? plotHeight / (maxTime * 1.1) : 0.0;
    yOffset = 0.0;
    mappingValid = maxTime > 0.0 && xMin <= xMax;

    // Data are painted into an image of the plot area's size, which cuts off whatever falls
    // outside it and matches the margin-free pixels of toPixel.
    QImage image(static_cast<int>(plotWidth), static_cast<int>(plotHeight), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (mappingValid) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        if (mode == TravelTimes) {
            paintTravelTimes(p);
            try {
                paintHover(p);
            } catch (...) {
                // Stale hover indices are simply not marked.
            }
        } else if (mode == Phantoms) {
            paintPhantoms(p);
        } else if (mode == Functions) {
            paintFunctions(p, functionX);
        }
    }
    const double left = horizontalMargin / 2.0;
    const double top = verticalMargin / 2.0;
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (mappingValid) {
        // Grid first, then the data image, then the axes, so that picks cover the grid and the
        // axes stay on top.
        drawYGridLines(&painter, left, plotHeight, top);
        drawXGridLines(&painter, top + plotHeight, left);
    }
    painter.drawImage(QPointF(left, top), image);
    if (mappingValid) {
        drawXAxis(&painter, plotWidth, top + plotHeight, left);
        drawYAxis(&painter, left, plotHeight, top);
    } else {
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(QRectF(left, top, plotWidth, plotHeight));
    }
    drawXLabel(&painter, plotWidth, top + plotHeight, left, xLabel);
    drawYLabel(&painter, left, plotHeight, top, yLabel);
    drawTitle(&painter, plotWidth, verticalMargin * 0.25, left, title);
}

void editTravelTimesWidget::paintTravelTimes(QPainter& p)
{
    const auto& shots = tomoDoc->ttArray;
    // The same conditions as pickPixel, but in image pixels without the margins. A false result
    // breaks the line at that receiver.
    auto pick = [&](unsigned s, unsigned j, QPointF& at) {
        const auto& times = shots[s].ttMisurati;
        bool ok = false;
        const double x = receiverX(s, j, ok);
        if (!ok || j >= times.size() || !pickstate::isMeasured(times[j]))
            return false;
        at = toPixel(x, times[j]);
        return true;
    };
    if (selecting && hoverShot < shots.size()) {
        // Halo under the shot being edited.
        const QColor base = layerColour(std::max(0, layerOf(hoverShot, 0)));
        for (unsigned j = 1; j < shots[hoverShot].ttMisurati.size(); ++j) {
            QPointF a, b;
            if (!pick(hoverShot, j, a) || !pick(hoverShot, j - 1, b) ||
                layerOf(hoverShot, j) != layerOf(hoverShot, j - 1))
                continue;
            // From wide and faint to narrow and strong: alpha runs from 40 at width 8 to 115 at
            // width 3, and the overlap builds the glow.
            for (int w = 8; w >= 3; --w) {
                QColor c = base;
                c.setAlpha(160 - 15 * w);
                p.setPen(linePen(c, w));
                p.drawLine(a, b);
            }
        }
    }
    const QColor disabled(Qt::lightGray);
    for (unsigned s = 0; s < shots.size(); ++s) {
        // A disabled shot is still drawn if visible, in light grey, though the search over all
        // shots in mouseMoveEvent passes it by.
        if (s >= visibleShots.size() || s >= enabledShots.size() || !visibleShots[s])
            continue;
        const bool enabled = enabledShots[s];
        const bool hovered = s == hoverShot;
        double width = 1.5;
        if (currentLayer > 0 && hovered)
            width = 2.5;
        if (selecting && hovered)
            width = 3.5;
        for (unsigned j = 0; j < shots[s].ttMisurati.size(); ++j) {
            const int layer = layerOf(s, j);
            const QColor colour = enabled ? layerColour(layer) : disabled;
            QPointF here;
            const bool has = pick(s, j, here);
            QPointF before;
            // A segment joins neighbouring receivers only when both are measured and share a
            // layer, so the line breaks at gaps and at layer changes.
            if (j >= 1 && has && pick(s, j - 1, before) && layer == layerOf(s, j - 1)) {
                p.setOpacity(currentLayer > 0 && hovered ? 1.0 : 0.6);
                p.setPen(linePen(colour, width));
                p.drawLine(here, before);
            }
            if (has) {
                p.setOpacity(1.0);
                p.setPen(linePen(colour, 4));
                p.drawPoint(here);
            }
        }
    }
    p.setOpacity(1.0);
}

void editTravelTimesWidget::paintHover(QPainter& p)
{
    if (hoverShot >= tomoDoc->ttArray.size())
        return;
    const auto& times = tomoDoc->ttArray[hoverShot].ttMisurati;
    bool ok = false;
    const double x = receiverX(hoverShot, hoverReceiver, ok);
    if (!ok || hoverReceiver >= times.size() || !std::isfinite(times[hoverReceiver]))
        return;
    const QPointF at = toPixel(x, times[hoverReceiver]);
    const int cx = static_cast<int>(at.x());
    const int cy = static_cast<int>(at.y());
    if (selecting) {
        // Rings shrink from 15 to 5 pixels while alpha rises from 105 to 205, which makes the mark
        // fade outwards.
        for (int n = 15; n >= 5; n -= 2) {
            QColor c = kHoverColour;
            c.setAlpha(255 - 10 * n);
            p.setPen(linePen(c, 2));
            p.drawEllipse(QRect(cx - n / 2, cy - n / 2, n, n));
        }
    }
    p.setPen(linePen(kHoverColour, selecting ? 6 : 4));
    p.drawPoint(at);
    p.setPen(linePen(kHoverColour, selecting ? 2 : 1));
    p.drawEllipse(QRect(cx - 5, cy - 5, 10, 10));
    if (selecting) {
        p.setPen(linePen(QColor(0xff4444), 2));
        p.drawEllipse(QRect(cx - 8, cy - 8, 16, 16));
    }
}

void editTravelTimesWidget::paintPhantoms(QPainter& p)
{
    const int k = currentLayer;
    if (!refrData || k < 0 || k >= 4 || !refrData->hasPhantomTimes(static_cast<unsigned char>(k)))
        return;
    const auto& a = refrData->phnt_A[static_cast<std::size_t>(k)];
    // The refractor's own colour: the first refractor is layer 2.
    p.setPen(linePen(layerColour(k + 2), 4));
    // The two phantom lists are bounded separately because they may differ in length; times of 0
    // or less are not drawn.
    for (std::size_t i = 0; i < a.pos.size() && i < a.time.size(); ++i) {
        if (a.time[i] > 0.0)
            p.drawPoint(toPixel(a.pos[i].x, a.time[i]));
        if (static_cast<std::size_t>(k) < refrData->phnt_R.size()) {
            const auto& r = refrData->phnt_R[static_cast<std::size_t>(k)];
            if (i < r.pos.size() && i < r.time.size() && r.time[i] > 0.0)
                p.drawPoint(toPixel(r.pos[i].x, r.time[i]));
        }
    }
}

void editTravelTimesWidget::paintFunctions(QPainter& p, const std::vector<double>& x)
{
    // Both lists must pair up by index. Equal lengths and a non-empty x also mean that max_element
    // below has something to point at.
    if (curveValues.size() != x.size() || x.empty())
        return;
    const auto largest = std::max_element(curveValues.begin(), curveValues.end());
    if (*largest == 0.0)
        return;
    const QColor perXY = shotColours()[static_cast<std::size_t>(std::clamp(currentLayer, 0, 15))];
    for (std::size_t i = 0; i < x.size(); ++i) {
        p.setPen(linePen(perXY, 2));
        for (const auto& curve : curvesPerXY)
            if (i < curve.size() && std::isfinite(curve[i]))
                p.drawPoint(toPixel(x[i], curve[i]));
        if (std::isfinite(curveValues[i])) {
            p.setPen(linePen(Qt::black, 3));
            p.drawPoint(toPixel(x[i], curveValues[i]));
        }
    }
}

void editTravelTimesWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (readOnly || !tomoDoc || !mappingValid || mode != TravelTimes)
        return;
    const QPointF pos = event->position();
    // Removes the margins so that the cursor is measured in the same pixels as toPixel.
    const double mx = std::round(pos.x()) - horizontalMargin / 2.0;
    const double my = std::round(pos.y()) - verticalMargin / 2.0;
    const auto& shots = tomoDoc->ttArray;
    if (selecting && hoverShot >= shots.size())
        return;
    double best = kMax;
    auto consider = [&](unsigned s) {
        const auto& times = shots[s].ttMisurati;
        for (unsigned j = 0; j < times.size(); ++j) {
            bool ok = false;
            const double x = receiverX(s, j, ok);
            if (!ok || !pickstate::isMeasured(times[j]))
                continue;
            const QPointF at = toPixel(x, times[j]);
            const double d = std::hypot(at.x() - mx, at.y() - my);
            // Strictly less, so of two picks equally near the first found stays. There is no
            // distance limit: the nearest pick wins even from across the plot, and without a
            // candidate the old hover remains.
            if (d < best) {
                best = d;
                hoverShot = s;
                hoverReceiver = j;
            }
        }
    };
    // While a range is open the search stays on its shot, so both ends belong to the same one.
    if (selecting) {
        consider(hoverShot);
    } else {
        for (unsigned s = 0; s < shots.size(); ++s)
            if (shotShown(s))
                consider(s);
    }
    repaint();
}

void editTravelTimesWidget::endSelection()
{
    selecting = false;
    setCursor(Qt::CrossCursor);
}

void editTravelTimesWidget::mouseReleaseEvent(QMouseEvent*)
{
    if (readOnly || !tomoDoc || mode != TravelTimes)
        return;
    // The first release only opens the range at the hovered receiver; the layers are written by
    // the second.
    if (!selecting) {
        rangeStart = hoverReceiver;
        selecting = true;
        setCursor(selectionCursor());
        repaint();
        return;
    }
    // The shot the range began on was hidden or disabled meanwhile: its picks
    // are no longer drawn, so nothing is assigned to them.
    if (!shotShown(hoverShot)) {
        endSelection();
        repaint();
        return;
    }
    rangeEnd = hoverReceiver;
    // The range may be chosen right to left: 9 then 4 becomes 4 to 9. With 8 layer entries the
    // clamps below then cut it to 4 to 7.
    if (rangeStart > rangeEnd)
        std::swap(rangeStart, rangeEnd);
    if (refrData && hoverShot < refrData->ttLayer.size() && !refrData->ttLayer[hoverShot].layer.empty()) {
        auto& layers = refrData->ttLayer[hoverShot].layer;
        const auto last = static_cast<unsigned>(layers.size() - 1);
        rangeStart = std::min(rangeStart, last);
        rangeEnd = std::min(rangeEnd, last);
        const unsigned layer = static_cast<unsigned>(std::max(0, currentLayer));
        // The range is taken whole or not at all: a refusal by isLayerRangeAllowed leaves the
        // layers as they were.
        if (refrData->isLayerRangeAllowed(rangeStart, rangeEnd, layer, hoverShot))
            for (unsigned j = rangeStart; j <= rangeEnd; ++j)
                layers[j] = static_cast<std::int32_t>(layer);
    }
    // Whatever the outcome, the selection ends here.
    endSelection();
    repaint();
}
