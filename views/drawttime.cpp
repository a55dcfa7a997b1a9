/*
 * Paints time against position for the shots of a survey. Each paint takes the data ranges and the
 * pixel mapping from the document, keeps them for the getters, draws the curves into a transparent
 * image and then puts grid, curves, axes and labels on the widget in that order. Grid, ticks and
 * curves share one mapping, so they line up. While the view is frozen a paint stops before it
 * reads the document, and the kept mapping stays that of the last full paint.
 */
#include "drawttime.h"

#include "pick_states.h"
#include "plot_steps.h"
#include "shot_colours.h"
#include "tomodocument.h"
#include "traveltime_ranges.h"
#include "units.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

drawTTime::drawTTime(QWidget* parent) : QWidget(parent) {}

void drawTTime::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Tests frozen() first, so that the document is not even asked for its times while another
    // thread may be working on it.
    if (!freezeView.frozen() && document && document->hasTravelTimes())
        repaint();
}

void drawTTime::paintEvent(QPaintEvent*)
{
    // Has to stay ahead of everything that reads the document: when the freeze has painted its
    // held picture, nothing below may run.
    if (freezeView.paint(*this))
        return;
    QPainter p(this);
    const QPalette& pal = palette();
    // A theme counts as dark when its background is less bright than its text, say 30 against 220.
    // A dark theme keeps its own colours; any other gets plain black on white.
    const bool dark = pal.color(QPalette::Window).value() < pal.color(QPalette::WindowText).value();
    const QColor text = dark ? pal.color(QPalette::WindowText) : QColor(Qt::black);
    p.fillRect(rect(), dark ? pal.color(QPalette::Window) : QColor(Qt::white));

    const double W = width() - 2 * margin;
    const double H = height() - 2 * margin;
    // The margins take 90 pixels, so a widget 90 wide has W = 0 and no room for a plot. The
    // mapping members then keep their earlier values.
    if (W < 1 || H < 1)
        return;

    const ttplot::Ranges ranges = ttplot::rangesOf(document);
    const ttplot::Mapping map = ttplot::mappingOf(ranges, W, H);
    // Copied for the getters, so that code outside can convert between pixels and data with the
    // mapping now on screen.
    xMin_ = ranges.xMin;
    xMax_ = ranges.xMax;
    maxTime_ = ranges.maxTime;
    xScale_ = map.xScale;
    xMargin_ = map.xMargin;
    tScale_ = map.tScale;
    const double T = ranges.maxTime;

    // Curves on a transparent layer, blitted once.
    QImage layer(static_cast<int>(W), static_cast<int>(H), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be filled before drawing. Its edges also
    // clip the curves to the plot area.
    layer.fill(Qt::transparent);
    if (document && T > 0.0) {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setRenderHint(QPainter::SmoothPixmapTransform);
        const TomoDocument& doc = *document;
        for (std::size_t k = 0; k < doc.ttArray.size(); ++k) {
            const TravelTime& tt = doc.ttArray[k];
            const std::vector<Point2D>* found = ttplot::spreadOf(doc, tt);
            if (!found)
                continue;
            const std::vector<Point2D>& spread = *found;
            const int trigger = ttplot::triggerChannel(doc, k);
            // Positions and times are separate lists; the shorter one sets the limit, so neither
            // is read past its end.
            const std::size_t n = std::min(spread.size(), tt.ttMisurati.size());
            const double w = (highlightCurrent && static_cast<int>(k) == currentIndex) ? 3 : 1;
            const QColor colour = twoColors ? text : shotcolours::colour(static_cast<int>(k));
            for (std::size_t i = 0; i < n; ++i) {
                const double t = tt.ttMisurati[i];
                // The shot's own channel and times that carry the trigger mark get neither a point
                // nor a line that ends at them.
                if (static_cast<int>(i) == trigger || pickstate::isTriggerMark(t))
                    continue;
                // A time that is no number or infinite has no point and no line.
                QPointF here, before;
                if (!map.pixel(spread[i].x, t, &here))
                    continue;
                // A line joins direct neighbours, and both must be measured. If channel 4 of 3, 4,
                // 5 has no pick, the curve breaks there and 3 is not joined to 5.
                if (i >= 1 && pickstate::isMeasured(tt.ttMisurati[i - 1]) && pickstate::isMeasured(t) &&
                    map.pixel(spread[i - 1].x, tt.ttMisurati[i - 1], &before)) {
                    lp.setPen(QPen(colour, w, Qt::SolidLine));
                    lp.drawLine(before, here);
                }
                // With two colours a point is as wide as its line, 1 or 3 pixels; with a colour
                // per shot it is 4 pixels wide and stands out from the line.
                lp.setPen(twoColors ? QPen(text, w) : QPen(colour, 4));
                lp.drawPoint(here);
            }
        }
        // Runs after the measured curves, so the dashed computed ones lie on top of them. In shot
        // colours both curves of a shot share the colour of index k.
        if (showComputed && !highlightCurrent && ttplot::hasComputedTimes(doc)) {
            for (std::size_t k = 0; k < doc.ttArray.size(); ++k) {
                const TravelTime& tt = doc.ttArray[k];
                const std::vector<Point2D>* found = ttplot::spreadOf(doc, tt);
                if (!found)
                    continue;
                const std::vector<Point2D>& spread = *found;
                const int trigger = ttplot::triggerChannel(doc, k);
                const std::size_t n = std::min(spread.size(), tt.ttCalcolati.size());
                const QColor colour = twoColors ? QColor(Qt::red) : shotcolours::colour(static_cast<int>(k));
                for (std::size_t i = 0; i < n; ++i) {
                    if (static_cast<int>(i) == trigger)
                        continue;
                    QPointF here, before;
                    if (!map.pixel(spread[i].x, tt.ttCalcolati[i], &here))
                        continue;
                    if (i >= 1 && map.pixel(spread[i - 1].x, tt.ttCalcolati[i - 1], &before)) {
                        lp.setPen(QPen(colour, 1, Qt::DashLine));
                        lp.drawLine(before, here);
                    }
                    lp.setPen(QPen(colour, 4));
                    lp.drawPoint(here);
                }
            }
        }
    }

    const QFontMetricsF fm(p.font());
    const double left = margin;
    const double top = margin;
    const double bottom = margin + H;
    // tScale is in pixels per second, hence the division by 1000. With H = 400 and tScale = 4000,
    // 50 ms lies 200 pixels above the bottom edge.
    const auto yOfMs = [&](double ms) { return top + H - ms * map.tScale / 1000.0; };
    const ttplot::Ticks ticks = ttplot::ticksOf(ranges, map, true);
    const plotsteps::Steps& tSteps = ticks.time;
    const std::vector<double>& majors = ticks.timeMajors;
    const std::vector<double>& xMajors = ticks.positionMajors;
    const std::vector<double>& xMinors = ticks.positionMinors;
    const QPen grid(Qt::gray, 0.5, Qt::DashLine);
    const bool hasRange = ranges.hasPositions();
    const auto colOf = [&](double x) { return left + map.column(x); };

    p.setPen(grid);
    // Rows and columns are cut to whole pixels here in the same way as for the tick marks below,
    // so each grid line meets its tick.
    for (double ms : majors)
        p.drawLine(QPointF(left, static_cast<int>(yOfMs(ms))), QPointF(left + W, static_cast<int>(yOfMs(ms))));
    p.setPen(grid);
    for (double x : xMajors)
        p.drawLine(QPointF(static_cast<int>(colOf(x)), top), QPointF(static_cast<int>(colOf(x)), bottom));

    // Drawn after the grid and before the axes, so the curves cover the first and the frame stays
    // visible over them.
    p.drawImage(QPointF(left, top), layer);

    p.setPen(QPen(text, 1));
    p.drawLine(QPointF(left, bottom), QPointF(left + W, bottom));
    p.drawLine(QPointF(left, top), QPointF(left + W, top));
    for (double x : xMajors) {
        const int c = static_cast<int>(colOf(x));
        p.drawLine(QPointF(c, bottom), QPointF(c, bottom + 5));
        const QString label = units::formatValue(x, units::Length, 1, true);
        p.drawText(QPointF(c - fm.horizontalAdvance(label) / 2, bottom + 1.1 * fm.height()), label);
    }
    for (double x : xMinors) {
        const int c = static_cast<int>(colOf(x));
        p.drawLine(QPointF(c, bottom), QPointF(c, bottom + 3));
    }
    // Marks position 0 whenever it is in range, even if no major step falls on it. If one does,
    // the same stroke is just drawn again.
    if (hasRange && ranges.xMin <= 0.0 && ranges.xMax >= 0.0) {
        const int c = static_cast<int>(colOf(0.0));
        p.drawLine(QPointF(c, bottom), QPointF(c, bottom + 5));
    }

    p.drawLine(QPointF(left, top), QPointF(left, bottom));
    p.drawLine(QPointF(left + W, top), QPointF(left + W, bottom));
    // With no positive time there is no scale to mark, so ticks and numbers are left out and the
    // bare frame remains.
    if (T > 0.0) {
        for (double ms : plotsteps::ticks(0.0, T * 1000.0, tSteps.minor)) {
            const int y = static_cast<int>(yOfMs(ms));
            p.drawLine(QPointF(left, y), QPointF(left - 3, y));
        }
        const double cap = fm.capHeight();
        for (double ms : majors) {
            const int y = static_cast<int>(yOfMs(ms));
            p.drawLine(QPointF(left, y), QPointF(left - 5, y));
            const QString label = QString::number(ms, 'g', 6);
            // drawText takes the baseline, so half a capital's height below the tick centres the
            // number on it. Subtracting the text width aligns the numbers on the right.
            p.drawText(QPointF(left - 8 - fm.horizontalAdvance(label), y + cap / 2), label);
        }
    }

    const QString xLabel = units::lengthUnitLabel(QLatin1Char('('), QLatin1Char(')'));
    p.drawText(QPointF(left + W / 2 - fm.horizontalAdvance(xLabel) / 2, bottom + 2.2 * fm.ascent()), xLabel);
    const QString yLabel = QStringLiteral("(ms)");
    p.save();
    // After the turn by -90 degrees the text runs upwards from this point, so starting half its
    // length below the middle centres it on the axis.
    p.translate(1.4 * fm.capHeight(), top + H / 2 + fm.horizontalAdvance(yLabel) / 2);
    p.rotate(-90);
    p.drawText(QPointF(0, 0), yLabel);
    p.restore();
}
