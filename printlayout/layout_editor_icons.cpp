// The print layout editor's action icons, drawn with QPainter in the colours
// of the window's palette so they suit light and dark themes.
#include "print_layout_editor.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <cmath>

namespace printlayout {

namespace {

// The ink, paper and faint colours have no value until paintIcon fills them from the palette. The
// four accent colours are fixed, so they look the same in light and dark themes.
struct Ink {
    QColor ink, paper, faint;
    QColor blue{40, 110, 200}, orange{220, 120, 0}, teal{20, 100, 140}, red{200, 50, 50};
};

// Works in a grid of 24 by 24 logical units, whatever the resolution of the pixmap behind the
// painter. It keeps references to the painter and the colours, so both must outlive it. Helpers
// that need another pen, brush or font save and restore the painter, while line, polyline, lens
// and arrowhead draw with whatever pen is current.
class IconPainter {
public:
    IconPainter(QPainter& painter, const Ink& colours) : p(painter), c(colours)
    {
        // A branch of draw starts from this pen and an empty brush, so a bare drawRect there gives
        // an outline without a fill.
        p.setPen(defaultPen());
        p.setBrush(Qt::NoBrush);
    }

    QPen defaultPen() const
    {
        QPen pen(c.ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        return pen;
    }
    QPen dashedPen(double width) const { return QPen(c.ink, width, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin); }
    QPen colourPen(const QColor& colour, double width) const
    {
        return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }

    // The paper fill is opaque and hides what was drawn beneath it, so a later sheet looks as if
    // it lies on top of an earlier one.
    void sheet(const QRectF& r)
    {
        p.save();
        p.setBrush(c.paper);
        p.setPen(defaultPen());
        p.drawRect(r);
        p.restore();
    }
    // With no pen the shape ends exactly at its path. An outline would add half the pen width on
    // each side and make neighbouring areas overlap.
    void filled(const QPainterPath& shape, const QColor& colour)
    {
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(shape);
        p.restore();
    }
    void filledRect(const QRectF& r, const QColor& colour)
    {
        QPainterPath path;
        path.addRect(r);
        filled(path, colour);
    }
    void dot(const QPointF& centre, const QColor& colour)
    {
        QPainterPath path;
        path.addEllipse(centre, 1.7, 1.7);
        filled(path, colour);
    }
    // The direction (dx, dy) must have length 1, as it scales the barbs. Both barbs run 3.2 units
    // back from the tip and 2.6 units to either side. For the tip (12, 14) and direction (0, 1),
    // which points down, they end at (9.4, 10.8) and (14.6, 10.8).
    void arrowhead(const QPointF& tip, double dx, double dy)
    {
        p.drawLine(tip, QPointF(tip.x() - 3.2 * dx - 2.6 * dy, tip.y() - 3.2 * dy + 2.6 * dx));
        p.drawLine(tip, QPointF(tip.x() - 3.2 * dx + 2.6 * dy, tip.y() - 3.2 * dy - 2.6 * dx));
    }
    void line(double x1, double y1, double x2, double y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }
    void polyline(std::initializer_list<QPointF> points) { p.drawPolyline(points.begin(), int(points.size())); }
    // Closes the outline itself, so callers need not repeat the first point.
    void polygon(std::initializer_list<QPointF> points, const QColor& fill)
    {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.addPolygon(QPolygonF(QList<QPointF>(points)));
        path.closeSubpath();
        filled(path, fill);
    }
    // The pixel size counts in logical units, so the letters grow with the pixmap's device pixel
    // ratio like the rest of the icon.
    void text(const QString& s, int pixelSize)
    {
        p.save();
        QFont font = p.font();
        font.setPixelSize(pixelSize);
        font.setWeight(QFont::Bold);
        p.setFont(font);
        p.setPen(c.ink);
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, s);
        p.restore();
    }
    // The caller works out both ends of the handle. Its start should lie at the rim: the callers
    // use centre plus 0.72 times the radius on both axes, just outside the 0.707 at which the
    // diagonal crosses the circle.
    void lens(double cx, double cy, double r, double hx1, double hy1, double hx2, double hy2)
    {
        p.drawEllipse(QPointF(cx, cy), r, r);
        line(hx1, hy1, hx2, hy2);
    }
    void page() { sheet(QRectF(4, 3, 13, 17)); }
    // The disc reaches from 12.5 to 22.5 on both axes and covers the page's lower right corner, so
    // it must be drawn after page(). The sign is white instead of ink because it has to stand out
    // from the coloured disc in any theme.
    void badge(const QColor& colour, bool plus)
    {
        QPainterPath circle;
        circle.addEllipse(QPointF(17.5, 17.5), 5, 5);
        filled(circle, colour);
        p.save();
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        line(15, 17.5, 20, 17.5);
        if (plus)
            line(17.5, 15, 17.5, 20);
        p.restore();
    }
    // The rectangles are taken as given, so lining them up with the guide is up to the numbers
    // passed in by draw.
    void guideBars(QLineF guide, QRectF a, QRectF b)
    {
        p.drawLine(guide);
        filledRect(a, c.blue);
        filledRect(b, c.blue);
    }
    // The axes meet at (4, 20). Since y grows downwards, a higher value in a chart has a smaller
    // y.
    void chartAxes()
    {
        line(4, 3.5, 4, 20);
        line(4, 20, 21, 20);
    }

    void draw(const QString& key);

private:
    QPainter& p;
    const Ink& c;
};

// Tests run from top to bottom and the first match wins, with case taken into account. The test by
// prefix for the remaining align and dist keys must therefore stay below the exact ones. A key
// that matches nothing gets a plain square, so the icon is not left empty.
void IconPainter::draw(const QString& key)
{
    if (key == QLatin1String("export")) {
        line(12, 3, 12, 14);
        arrowhead(QPointF(12, 14), 0, 1);
        polyline({{4, 14}, {4, 20}, {20, 20}, {20, 14}});
    } else if (key == QLatin1String("undo") || key == QLatin1String("redo")) {
        const bool undo = key == QLatin1String("undo");
        // Mirrors x about the middle of the icon for redo, so both icons share one set of
        // coordinates: the arrow tip at x = 9 moves to 24 - 9 = 15. The arrow's direction is not
        // covered by this and is flipped separately below.
        auto mx = [undo](double x) { return undo ? x : 24 - x; };
        QPainterPath path(QPointF(mx(9), 10));
        path.lineTo(mx(15), 10);
        // Both control points lie 5 units out, which makes the bend reach three quarters of that,
        // to x = 18.75 for undo.
        path.cubicTo(mx(20), 10, mx(20), 19, mx(15), 19);
        path.lineTo(mx(8), 19);
        p.drawPath(path);
        arrowhead(QPointF(mx(9), 10), undo ? -1 : 1, 0);
    } else if (key == QLatin1String("duplicate")) {
        sheet(QRectF(8, 8, 12, 12));
        // This square has no fill, so the edges of the sheet drawn before it stay visible where
        // the two overlap.
        p.drawRect(QRectF(4, 4, 12, 12));
    } else if (key == QLatin1String("delete")) {
        line(4, 7, 20, 7);
        polyline({{9, 7}, {9, 4.5}, {15, 4.5}, {15, 7}});
        polyline({{6, 7}, {7, 20.5}, {17, 20.5}, {18, 7}});
        line(10, 10.5, 10, 17);
        line(14, 10.5, 14, 17);
    } else if (key == QLatin1String("select")) {
        p.save();
        // The dashed pen is confined to its own save and restore, so the pointer below gets the
        // solid default outline.
        p.setPen(dashedPen(1.3));
        p.drawRect(QRectF(4, 4, 16, 16));
        p.restore();
        p.save();
        p.setBrush(c.ink);
        QPolygonF pointer({{10, 9}, {10, 20}, {13, 17}, {15.5, 21.5}, {17.5, 20.5}, {15, 16}, {19, 16}});
        p.drawPolygon(pointer, Qt::OddEvenFill);
        p.restore();
    } else if (key == QLatin1String("forward") || key == QLatin1String("backward")) {
        QColor blue = c.blue;
        // The copy is made slightly transparent so that the square beneath shows through the
        // overlap.
        blue.setAlpha(200);
        // Unlike filledRect, this keeps the current pen, so both squares have an ink outline.
        auto square = [this](const QRectF& r, const QColor& fill) {
            p.save();
            p.setBrush(fill);
            p.drawRect(r);
            p.restore();
        };
        const QRectF back(3.5, 3.5, 11, 11), front(9, 9, 11, 11);
        // The order of drawing carries the meaning: the blue square is painted last for forward
        // and first for backward, while both squares keep their places.
        if (key == QLatin1String("forward")) {
            square(back, c.faint);
            square(front, blue);
        } else {
            square(front, blue);
            square(back, c.faint);
        }
    } else if (key == QLatin1String("pagesetup")) {
        sheet(QRectF(5, 3, 14, 18));
        p.save();
        p.setPen(dashedPen(1.0));
        // Leaves a margin of 2.5 units on all four sides of the sheet.
        p.drawRect(QRectF(7.5, 5.5, 9, 13));
        p.restore();
    } else if (key == QLatin1String("pageadd")) {
        page();
        badge(c.teal, true);
    } else if (key == QLatin1String("pagedel")) {
        page();
        badge(c.red, false);
    } else if (key == QLatin1String("pagetraces")) {
        page();
        QPainterPath path;
        for (double y : {8.0, 12.0, 16.0}) {
            // Starts a new subpath for the row. Without it a line would join the end of one row to
            // the start of the next.
            path.moveTo(6, y);
            path.cubicTo(8, y - 2, 9, y + 2, 11, y);
            path.cubicTo(12.5, y - 1.5, 13, y + 1, 15, y);
        }
        p.save();
        p.setPen(colourPen(c.blue, 1.2));
        p.drawPath(path);
        p.restore();
    } else if (key == QLatin1String("pagedup")) {
        page();
        // Comes after page() because its opaque fill has to cover the corner of the first sheet.
        sheet(QRectF(12, 12, 9, 9));
    } else if (key == QLatin1String("pagerename")) {
        page();
        p.save();
        p.setPen(colourPen(c.orange, 1.8));
        line(12, 21, 21, 12);
        p.restore();
    } else if (key == QLatin1String("pan")) {
        line(12, 3, 12, 21);
        line(3, 12, 21, 12);
        arrowhead(QPointF(12, 3), 0, -1);
        arrowhead(QPointF(12, 21), 0, 1);
        arrowhead(QPointF(3, 12), -1, 0);
        arrowhead(QPointF(21, 12), 1, 0);
    } else if (key == QLatin1String("zoomin") || key == QLatin1String("zoomout")) {
        lens(10, 10, 6.5, 14.68, 14.68, 19.18, 19.18);
        // Both icons share the horizontal bar, and zoomin adds the upright one to make a plus.
        line(7, 10, 13, 10);
        if (key == QLatin1String("zoomin"))
            line(10, 7, 10, 13);
    } else if (key == QLatin1String("fitpage")) {
        sheet(QRectF(7, 5, 10, 14));
        for (QPointF corner : {QPointF(3, 3), QPointF(21, 3), QPointF(3, 21), QPointF(21, 21)}) {
            // The signs turn both strokes towards the inside of the icon. The corner (21, 3) gives
            // sx = -1 and sy = 1, so its strokes end at (17.5, 3) and (21, 6.5).
            const double sx = corner.x() < 12 ? 1 : -1;
            const double sy = corner.y() < 12 ? 1 : -1;
            p.drawLine(corner, corner + QPointF(3.5 * sx, 0));
            p.drawLine(corner, corner + QPointF(0, 3.5 * sy));
        }
    } else if (key == QLatin1String("fitwidth")) {
        sheet(QRectF(7, 4, 10, 16));
        line(2.5, 12, 21.5, 12);
        arrowhead(QPointF(2.5, 12), -1, 0);
        arrowhead(QPointF(21.5, 12), 1, 0);
    } else if (key == QLatin1String("actual")) {
        text(QStringLiteral("1:1"), 10);
    } else if (key == QLatin1String("zoomsel")) {
        p.save();
        p.setPen(dashedPen(1.2));
        p.drawRect(QRectF(3.5, 3.5, 11, 11));
        p.restore();
        // The circle is not filled, so the dashed frame can be seen through it.
        lens(14, 14, 4.8, 17.456, 17.456, 21.956, 21.956);
    } else if (key == QLatin1String("rulers")) {
        p.save();
        // Moves the origin to the centre for the rotation and back again. Rotating directly would
        // turn the ruler about the icon's top left corner.
        p.translate(12, 12);
        p.rotate(-35);
        p.translate(-12, -12);
        p.drawRect(QRectF(2, 8.5, 20, 7));
        for (int j = 0; j <= 5; ++j) {
            const double x = 4.5 + 3.2 * j;
            // Even marks are 4.5 units long and odd ones 3. They run from x = 4.5 to 20.5, inside
            // the ruler's 2 to 22.
            line(x, 8.5, x, j % 2 == 0 ? 13 : 11.5);
        }
        p.restore();
    } else if (key == QLatin1String("alignl")) {
        // In the six alignment icons the bars stop 2 units short of a guide at the edge and are
        // centred on one in the middle. Here both begin at x = 6 beside the guide at 4; for
        // alignch, 5 + 14 / 2 and 8 + 8 / 2 both give 12.
        guideBars({4, 3, 4, 21}, {6, 6, 13, 4}, {6, 14, 8, 4});
    } else if (key == QLatin1String("alignch")) {
        guideBars({12, 3, 12, 21}, {5, 6, 14, 4}, {8, 14, 8, 4});
    } else if (key == QLatin1String("alignr")) {
        guideBars({20, 3, 20, 21}, {5, 6, 13, 4}, {10, 14, 8, 4});
    } else if (key == QLatin1String("alignt")) {
        guideBars({3, 4, 21, 4}, {6, 6, 4, 13}, {14, 6, 4, 8});
    } else if (key == QLatin1String("aligncv")) {
        guideBars({3, 12, 21, 12}, {6, 5, 4, 14}, {14, 8, 4, 8});
    } else if (key == QLatin1String("alignb")) {
        guideBars({3, 20, 21, 20}, {6, 5, 4, 13}, {14, 10, 4, 8});
    } else if (key == QLatin1String("disth")) {
        line(3.5, 3, 3.5, 21);
        line(20.5, 3, 20.5, 21);
        filledRect({10, 7, 4, 10}, c.blue);
    } else if (key.startsWith(QLatin1String("align")) || key.startsWith(QLatin1String("dist"))) {
        line(3, 3.5, 21, 3.5);
        line(3, 20.5, 21, 20.5);
        filledRect({7, 10, 10, 4}, c.blue);
    } else if (key == QLatin1String("tomography")) {
        static const QColor cells[3][4] = {
            {{60, 80, 200}, {40, 150, 210}, {80, 190, 130}, {230, 210, 60}},
            {{50, 110, 205}, {60, 170, 170}, {220, 200, 70}, {235, 140, 50}},
            {{80, 160, 190}, {190, 200, 80}, {235, 150, 50}, {210, 60, 50}}};
        // Four columns of 4.5 and three rows of 4.7 fill exactly the 18 by 14.1 frame. The frame
        // is drawn afterwards so that the cells do not cover its inner half.
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 4; ++col)
                filledRect(QRectF(3 + 4.5 * col, 5 + 4.7 * r, 4.5, 4.7), cells[r][col]);
        p.drawRect(QRectF(3, 5, 18, 14.1));
    } else if (key == QLatin1String("profile")) {
        QPainterPath top(QPointF(3, 5));
        top.lineTo(21, 5);
        top.lineTo(21, 10);
        // The next layer follows this same curve backwards, with its control points in reverse
        // order, so the two colours meet without a gap. The lower boundary of the middle layer is
        // shared with the bottom one in the same way, so a change to a curve must be made in both
        // places.
        top.cubicTo(16, 12, 9, 8, 3, 10);
        top.closeSubpath();
        filled(top, QColor(240, 200, 90));
        QPainterPath middle(QPointF(3, 10));
        middle.cubicTo(9, 8, 16, 12, 21, 10);
        middle.lineTo(21, 15);
        middle.cubicTo(15, 17, 9, 13, 3, 15);
        middle.closeSubpath();
        filled(middle, QColor(200, 130, 60));
        QPainterPath bottom(QPointF(3, 15));
        bottom.cubicTo(9, 13, 15, 17, 21, 15);
        bottom.lineTo(21, 19);
        bottom.lineTo(3, 19);
        bottom.closeSubpath();
        filled(bottom, QColor(140, 90, 60));
        p.drawRect(QRectF(3, 5, 18, 14));
    } else if (key == QLatin1String("dromochrone")) {
        chartAxes();
        p.save();
        p.setPen(colourPen(c.blue, 1.6));
        polyline({{6, 18}, {12, 12}, {20, 9}});
        // Replaces the blue pen within the same save, and the one restore below brings back the
        // default pen.
        p.setPen(colourPen(c.orange, 1.6));
        polyline({{6, 8}, {12, 14}, {20, 17}});
        p.restore();
    } else if (key == QLatin1String("traveltimes")) {
        chartAxes();
        for (QPointF d : {QPointF(7, 17), QPointF(10, 15), QPointF(13, 12.5)})
            dot(d, c.blue);
        dot({15, 10.5}, c.orange);
        dot({18, 9.5}, c.orange);
        dot({20, 8.5}, c.red);
    } else if (key == QLatin1String("traces")) {
        p.save();
        p.setPen(colourPen(c.ink, 1.3));
        for (int j = 0; j < 3; ++j) {
            const double x0 = 6 + 6 * j;
            QPainterPath path(QPointF(x0, 3));
            for (int k = 0; k < 4; ++k) {
                const double y0 = 3 + 4.5 * k;
                // The comparison binds before the question mark, so a is 3.2 in one piece of the
                // trace and 1.2 in the rest. The wide swing falls on piece 1 for the outer traces
                // and on piece 2 for the middle one.
                const double a = k == 1 + (j % 2) ? 3.2 : 1.2;
                // The control points swing right and then left, and the piece ends at x0, 4.5
                // lower, which is where the next one starts.
                path.cubicTo(x0 + a, y0 + 1.2, x0 - a, y0 + 3.3, x0, y0 + 4.5);
            }
            p.drawPath(path);
        }
        p.restore();
    } else if (key == QLatin1String("colorbar")) {
        // Runs from the bottom up, so stop 0, the blue, is at y = 20 and the red at y = 4. These
        // ends match the bar drawn below.
        QLinearGradient gradient(0, 20, 0, 4);
        gradient.setColorAt(0, QColor(60, 80, 200));
        gradient.setColorAt(0.35, QColor(60, 190, 190));
        gradient.setColorAt(0.65, QColor(230, 210, 60));
        gradient.setColorAt(1, QColor(210, 60, 50));
        p.save();
        p.setBrush(gradient);
        p.drawRect(QRectF(5, 4, 6, 16));
        p.restore();
        // Four marks divide the height into thirds, at y = 4, 9.33, 14.67 and 20.
        for (int k = 0; k <= 3; ++k)
            line(13, 4 + 16.0 * k / 3, 17, 4 + 16.0 * k / 3);
    } else if (key == QLatin1String("legend")) {
        p.drawRect(QRectF(3, 4, 18, 16));
        filledRect({5.5, 7, 4, 3}, c.teal);
        filledRect({5.5, 11, 4, 3}, c.orange);
        filledRect({5.5, 15, 4, 3}, QColor(190, 160, 90));
        // The heights are the middles of the swatches, such as 7 + 3 / 2 = 8.5 for the first.
        for (double y : {8.5, 12.5, 16.5})
            line(11.5, y, 18.5, y);
    } else if (key == QLatin1String("geometry")) {
        line(3, 17, 21, 17);
        for (int j = 0; j <= 5; ++j) {
            const double x = 4.5 + 3 * j;
            // The first point is the tip, so the triangles stand point down on the ground line.
            polygon({{x, 17}, {x - 1.3, 13.5}, {x + 1.3, 13.5}}, c.teal);
        }
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart, alternate between the outer and inner radius. Starting
            // at -90 puts the first one straight up, at (12, 2.8), because y grows downwards.
            const double angle = (-90.0 + 36.0 * i) * M_PI / 180.0;
            const double r = i % 2 == 0 ? 4.2 : 1.8;
            star << QPointF(12 + r * std::cos(angle), 7 + r * std::sin(angle));
        }
        QPainterPath starPath;
        starPath.setFillRule(Qt::OddEvenFill);
        starPath.addPolygon(star);
        starPath.closeSubpath();
        filled(starPath, c.orange);
    } else if (key == QLatin1String("text")) {
        text(QStringLiteral("T"), 19);
    } else if (key == QLatin1String("titleblock")) {
        p.drawRect(QRectF(3, 4, 18, 16));
        line(3, 14, 21, 14);
        line(10, 14, 10, 20);
        line(15.5, 14, 15.5, 20);
        line(5.5, 8, 12, 8);
        line(5.5, 10.5, 9, 10.5);
    } else if (key == QLatin1String("image")) {
        p.drawRect(QRectF(3, 4, 18, 16));
        QPainterPath sun;
        sun.addEllipse(QPointF(8, 9), 1.8, 1.8);
        filled(sun, c.orange);
        // The frame is already drawn, so this shape stays inside it and leaves its line uncovered.
        polygon({{4, 19.5}, {10, 12}, {14, 16}, {16.5, 13.5}, {20.5, 19.5}}, c.teal);
    } else if (key == QLatin1String("shape")) {
        QColor blue = c.blue, orange = c.orange;
        // The alpha is set on copies, as the shared colours are constant here. It lets the square
        // show through the circle where they overlap.
        blue.setAlpha(70);
        orange.setAlpha(90);
        p.save();
        p.setBrush(blue);
        p.drawRect(QRectF(3.5, 9, 11, 11));
        p.setBrush(orange);
        p.drawEllipse(QPointF(15, 9.5), 6, 6);
        p.restore();
    } else {
        p.drawRect(QRectF(5, 5, 14, 14));
    }
}

} // namespace

// The colours are read from the palette at the time of the call and fixed in the pixmaps, so an
// icon has to be made anew after a change of theme.
QIcon paintIcon(const QString& key, const QPalette& palette)
{
    Ink colours;
    colours.ink = palette.color(QPalette::WindowText);
    colours.paper = palette.color(QPalette::Base);
    colours.faint = colours.ink;
    colours.faint.setAlpha(70);
    QIcon icon;
    // Adds pixmaps of 24, 48 and 72 pixels, so that QIcon can pick a sharp one for screens with a
    // higher pixel ratio.
    for (int ratio = 1; ratio <= 3; ++ratio) {
        QPixmap pixmap(24 * ratio, 24 * ratio);
        // Must be set before the painter is opened. It makes the painter see 24 by 24 units at any
        // ratio; without it the drawing would fill just the top left quarter of the 48 pixel
        // pixmap.
        pixmap.setDevicePixelRatio(ratio);
        // A new pixmap has undefined content, so it needs clearing before the first stroke.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        IconPainter(painter, colours).draw(key);
        // Painting has to be finished before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    }
    return icon;
}

} // namespace printlayout
