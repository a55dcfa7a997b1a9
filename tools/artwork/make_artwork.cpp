// Draws the program's icons, splash screen and application icon into
// resources/ (run once after changing a drawing; the PNG files are committed).
//   build/tools/artwork/make_artwork <repository>/resources

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

// Colours shared by the drawings. QColor needs no running application, so these can be built
// before main; fonts are created only inside drawing functions, which run after it starts.
const QColor ink(38, 50, 72);
const QColor accent(0, 140, 200);
const QColor warm(230, 110, 40);
const QColor paper(250, 250, 246);

using Drawing = std::function<void(QPainter&)>;

// Icons are drawn on a 64 x 64 canvas.
QImage canvas(int size = 64)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first; whatever a drawing leaves
    // untouched stays transparent.
    img.fill(Qt::transparent);
    return img;
}

// The width is in drawing units, so strokes grow with the painter's scale: in appIcon a width of 2
// is 2 pixels only at size 128.
QPen pen(const QColor& c, double w)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws the page that several file icons share, spanning x 14 to 52 and y 6 to 58, with the fold
// added over the cut corner. It leaves its own pen and brush set, so callers choose theirs
// afterwards.
void documentShape(QPainter& p, const QColor& fill)
{
    QPainterPath doc;
    doc.moveTo(14, 6);
    doc.lineTo(40, 6);
    doc.lineTo(52, 18);
    doc.lineTo(52, 58);
    doc.lineTo(14, 58);
    doc.closeSubpath();
    p.setPen(pen(ink, 3));
    p.setBrush(fill);
    p.drawPath(doc);
    p.drawPolyline(QPolygonF({QPointF(40, 6), QPointF(40, 18), QPointF(52, 18)}));
}

// Draws white bold text centred on a filled rounded box. The pen is switched off for the box, to
// avoid an outline, and on again for the text, which takes its colour from the pen.
void label(QPainter& p, const QString& text, const QRectF& box, const QColor& back, int px = 13)
{
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(box, 3, 3);
    QFont f(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the text the same on any screen resolution; a point size would depend
    // on it.
    f.setPixelSize(px);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, text);
}

// A seismic wiggle trace along x from x0 to x1 around y, onset at x = onset.
QPainterPath wiggle(double x0, double x1, double y, double onset, double amp)
{
    QPainterPath path(QPointF(x0, y));
    for (double x = x0; x <= x1; x += 0.5) {
        const double t = x - onset;
        // Before the onset there is a ripple of 6 % of `amp`. After it a sine with a period of
        // about 9 units starts from zero and fades by a factor e every 14 units.
        const double a = t < 0 ? 0.06 * std::sin(x * 2.1) : std::exp(-t / 14.0) * std::sin(t * 0.7);
        // Image y grows downwards, so subtracting makes positive values swing up.
        path.lineTo(x, y - amp * a);
    }
    return path;
}

void arrow(QPainter& p, bool right)
{
    QPolygonF a({QPointF(10, 26), QPointF(34, 26), QPointF(34, 12), QPointF(56, 32), QPointF(34, 52),
                 QPointF(34, 38), QPointF(10, 38)});
    // The shape is defined pointing right and mirrored about the canvas centre for left: the tip
    // at x = 56 moves to 8 and the tail at 10 to 54.
    if (!right) {
        for (QPointF& pt : a)
            pt.setX(64 - pt.x());
    }
    p.setPen(pen(ink, 3));
    p.setBrush(accent);
    p.drawPolygon(a);
}

void magnifierGlass(QPainter& p, const QPointF& c, double r)
{
    p.setPen(pen(ink, 5));
    // The handle starts just inside the rim, at about 0.99 r from the centre, and is drawn first
    // so that the lens and its outline cover the joint.
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.6, r * 1.6));
    p.setPen(pen(ink, 3));
    p.setBrush(QColor(200, 230, 250, 200));
    p.drawEllipse(c, r, r);
}

// The horizontal bar is drawn in both cases, giving a minus; zooming in adds the upright bar that
// makes it a plus. The orange arrow shows the axis: upwards at the right edge, or to the right
// along the bottom.
void zoomIcon(QPainter& p, bool in, bool vertical)
{
    magnifierGlass(p, QPointF(26, 26), 16);
    p.setPen(pen(ink, 3));
    p.drawLine(QPointF(18, 26), QPointF(34, 26));
    if (in)
        p.drawLine(QPointF(26, 18), QPointF(26, 34));
    p.setPen(pen(warm, 3));
    if (vertical) {
        p.drawLine(QPointF(56, 6), QPointF(56, 30));
        p.drawLine(QPointF(52, 10), QPointF(56, 6));
        p.drawLine(QPointF(60, 10), QPointF(56, 6));
    } else {
        p.drawLine(QPointF(34, 58), QPointF(58, 58));
        p.drawLine(QPointF(54, 54), QPointF(58, 58));
        p.drawLine(QPointF(54, 62), QPointF(58, 58));
    }
}

void lockIcon(QPainter& p, bool open)
{
    p.setPen(pen(ink, 4));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    // Opening moves the shackle 12 units left, so its legs stand at x = 8 and 32 instead of 20 and
    // 44.
    const double shift = open ? -12 : 0;
    shackle.moveTo(20 + shift, 30);
    shackle.lineTo(20 + shift, 20);
    // The arc starts at its left point, 180 degrees, and the negative sweep takes it clockwise
    // over the top to the right leg.
    shackle.arcTo(QRectF(20 + shift, 6, 24, 26), 180, -180);
    // An open lock's right leg ends at y = 24, 6 units above the body, which leaves the visible
    // gap.
    shackle.lineTo(44 + shift, open ? 24 : 30);
    p.drawPath(shackle);
    p.setBrush(open ? QColor(120, 190, 90) : warm);
    p.drawRoundedRect(QRectF(12, 30, 40, 28), 4, 4);
    p.setBrush(ink);
    p.drawEllipse(QPointF(32, 42), 3, 3);
}

QColor velocityColor(double f)
{
    // blue -> cyan -> green -> yellow -> red
    const QColor stops[] = {QColor(30, 60, 200), QColor(0, 190, 220), QColor(60, 190, 70), QColor(250, 220, 40),
                            QColor(220, 40, 30)};
    // Out-of-range values take the end colours. The factor 4 is the number of intervals between
    // the five stops: 0.35 becomes 1.4, which is 40 % of the way from cyan to green.
    f = std::clamp(f, 0.0, 1.0) * 4.0;
    // The limit of 3 matters at f = 1: the index would be 4 and the next stop past the array.
    // Instead the last interval is used with t = 1, giving pure red.
    const int i = std::min(3, int(f));
    const double t = f - i;
    const QColor& a = stops[i];
    const QColor& b = stops[i + 1];
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// Elevation of the ground surface above a section drawn in r.
double surfaceAt(const QRectF& r, double x)
{
    const double u = (x - r.left()) / r.width();
    // The term in brackets runs from 0 to 2, so the ground stays within the top 24 % of r. For the
    // splash section, 300 high from y = 250, that is y 250 to 322.
    return r.top() + 0.12 * r.height() * (1 + std::sin(u * 6.28 * 1.3));
}

// A velocity section under an undulating surface, coloured by depth.
void section(QPainter& p, const QRectF& r, int columns, int rows)
{
    const double cw = r.width() / columns, ch = r.height() / rows;
    for (int i = 0; i < columns; ++i) {
        const double x = r.left() + i * cw;
        // The surface is taken once per column, at its middle, so the ground is a row of flat
        // steps; more columns make it smoother.
        const double surface = surfaceAt(r, x + cw / 2);
        for (int k = 0; k < rows; ++k) {
            const double y = r.top() + k * ch;
            // A cell wholly above the ground is left out, so the background shows as sky.
            if (y + ch < surface)
                continue;
            // Depth of the boundary as a fraction of the height, waving between 0.33 and 0.57 at
            // most.
            const double refractor = 0.45 + 0.12 * std::sin(i * 6.28 / columns * 0.8 + 1.0);
            const double depth = double(k) / rows;
            // Colour values rise to 0.35 at the boundary and jump to 0.55 just below it, which
            // makes the refractor visible as a sharp change. With the boundary at 0.45, a cell at
            // depth 0.8 gets 0.55 + 0.45 * 0.35 = 0.71.
            const double v = depth < refractor ? 0.35 * depth / refractor : 0.55 + 0.45 * (depth - refractor);
            // A cell cut by the ground starts at the surface instead of its own top. The extra 0.6
            // makes neighbours overlap, so that no thin seams show between antialiased cells.
            p.fillRect(QRectF(x, std::max(y, surface), cw + 0.6, ch + 0.6), velocityColor(v));
        }
    }
}

// `file` is either a path ending in .png below the output folder or a bare name, which main turns
// into icons/<name>.png.
struct Item {
    const char* file;
    Drawing draw;
};

// Main walks through this table and gives each drawing a new transparent 64 x 64 canvas. Pen and
// brush do not carry over from one entry to the next, so every drawing sets what it needs; a
// further icon takes only a further entry.
const Item icons[] = {
    {"icons/new-file.png", [](QPainter& p) {
         documentShape(p, paper);
         p.setPen(pen(accent, 4));
         // The plus is centred on x = 33, the middle of the page between 14 and 52.
         p.drawLine(QPointF(33, 30), QPointF(33, 48));
         p.drawLine(QPointF(24, 39), QPointF(42, 39));
     }},
    {"icons/open-folder-with-document.png", [](QPainter& p) {
         // Painting order gives the depth: the folder's back, then the sheet, then the front flap,
         // which hides the sheet below y = 30.
         p.setPen(pen(ink, 3));
         p.setBrush(QColor(240, 190, 80));
         p.drawPolygon(QPolygonF({QPointF(6, 16), QPointF(24, 16), QPointF(28, 22), QPointF(56, 22),
                                  QPointF(56, 54), QPointF(6, 54)}));
         p.setBrush(paper);
         p.drawRect(QRectF(16, 10, 30, 26));
         p.setBrush(QColor(250, 205, 100));
         p.drawPolygon(QPolygonF({QPointF(6, 54), QPointF(14, 30), QPointF(62, 30), QPointF(56, 54)}));
     }},
    {"icons/save.png", [](QPainter& p) {
         p.setPen(pen(ink, 3));
         p.setBrush(accent);
         p.drawPolygon(QPolygonF({QPointF(8, 8), QPointF(48, 8), QPointF(56, 16), QPointF(56, 56), QPointF(8, 56)}));
         p.setBrush(paper);
         p.drawRect(QRectF(18, 8, 26, 16));
         p.drawRect(QRectF(16, 34, 32, 22));
         p.setBrush(ink);
         p.drawRect(QRectF(35, 11, 5, 10));
     }},
    {"icons/save-file-option.png", [](QPainter& p) {
         documentShape(p, paper);
         p.setPen(pen(accent, 4));
         // The shaft and both barbs end at (33, 48), which forms the arrowhead without a separate
         // polygon.
         p.drawLine(QPointF(33, 28), QPointF(33, 48));
         p.drawLine(QPointF(25, 40), QPointF(33, 48));
         p.drawLine(QPointF(41, 40), QPointF(33, 48));
     }},
    {"icons/back.png", [](QPainter& p) { arrow(p, false); }},
    {"icons/next.png", [](QPainter& p) { arrow(p, true); }},
    {"icons/grid.png", [](QPainter& p) {
         p.setPen(pen(ink, 2));
         p.setBrush(QColor(230, 240, 250));
         p.drawRect(QRectF(6, 10, 52, 44));
         for (int i = 1; i < 6; ++i)
             p.drawLine(QPointF(6 + i * 52.0 / 6, 10), QPointF(6 + i * 52.0 / 6, 54));
         for (int k = 1; k < 4; ++k)
             p.drawLine(QPointF(6, 10 + k * 11.0), QPointF(58, 10 + k * 11.0));
         p.setPen(Qt::NoPen);
         p.setBrush(accent);
         // Both loops include their upper limit so that the border gets dots too: 7 by 5, or 35
         // nodes, for 6 by 4 cells.
         for (int i = 0; i <= 6; ++i)
             for (int k = 0; k <= 4; ++k)
                 p.drawEllipse(QPointF(6 + i * 52.0 / 6, 10 + k * 11.0), 2, 2);
     }},
    {"icons/isolines.png", [](QPainter& p) {
         p.setBrush(Qt::NoBrush);
         const QColor c[] = {velocityColor(0.1), velocityColor(0.35), velocityColor(0.6), velocityColor(0.9)};
         for (int i = 0; i < 4; ++i) {
             p.setPen(pen(c[i], 3));
             // Four copies of one curve, 12 units apart, with colours that run from the slow to
             // the fast end of the scale going down.
             QPainterPath path(QPointF(4, 14 + i * 12));
             path.cubicTo(QPointF(22, 6 + i * 12), QPointF(40, 24 + i * 12), QPointF(60, 12 + i * 12));
             p.drawPath(path);
         }
     }},
    {"icons/pantone.png", [](QPainter& p) {
         const QColor c[] = {velocityColor(0.0), velocityColor(0.3), velocityColor(0.6), velocityColor(1.0)};
         for (int i = 0; i < 4; ++i) {
             // Each card is turned about its bottom centre at (18, 56). Saving and restoring the
             // painter makes every angle count from the upright canvas; without it the shifts and
             // turns would add up from card to card.
             p.save();
             p.translate(18, 56);
             p.rotate(-12.0 * i);
             p.setPen(pen(ink, 2));
             p.setBrush(c[i]);
             p.drawRoundedRect(QRectF(-8, -48, 16, 48), 3, 3);
             p.restore();
         }
     }},
    {"icons/pdf.png", [](QPainter& p) {
         documentShape(p, paper);
         // The box starts at x = 8, left of the page edge at 14, so the label overhangs the page
         // like a tag.
         label(p, QStringLiteral("PDF"), QRectF(8, 32, 40, 18), QColor(200, 40, 40));
     }},
    {"icons/png.png", [](QPainter& p) {
         documentShape(p, paper);
         label(p, QStringLiteral("PNG"), QRectF(8, 32, 40, 18), QColor(40, 140, 80));
     }},
    {"icons/odt-document-outlined-interface-symbol.png", [](QPainter& p) {
         documentShape(p, paper);
         label(p, QStringLiteral("ODT"), QRectF(8, 32, 40, 18), accent);
     }},
    {"csv", [](QPainter& p) {
         documentShape(p, paper);
         label(p, QStringLiteral("CSV"), QRectF(8, 32, 40, 18), QColor(90, 110, 60));
     }},
    {"icons/screenshot.png", [](QPainter& p) {
         p.setPen(pen(ink, 3));
         p.setBrush(QColor(90, 100, 120));
         p.drawRoundedRect(QRectF(6, 18, 52, 36), 5, 5);
         p.drawRect(QRectF(22, 12, 18, 6));
         p.setBrush(QColor(180, 220, 250));
         p.drawEllipse(QPointF(32, 36), 12, 12);
         p.setBrush(accent);
         p.drawEllipse(QPointF(32, 36), 5, 5);
     }},
    {"icons/settings.png", [](QPainter& p) {
         QPainterPath gear;
         const int teeth = 8;
         for (int i = 0; i < teeth * 2; ++i) {
             const double a = i * M_PI / teeth;
             const double r = (i % 2 == 0) ? 26 : 20;
             // Each tooth or gap is a flat edge centred on angle a and a sixteenth of a turn wide.
             // Its end angle is the next one's start, so the line joining radius 26 to radius 20
             // runs straight towards the centre.
             const double a0 = a - M_PI / teeth / 2, a1 = a + M_PI / teeth / 2;
             const QPointF p0(32 + r * std::cos(a0), 32 + r * std::sin(a0));
             const QPointF p1(32 + r * std::cos(a1), 32 + r * std::sin(a1));
             if (i == 0)
                 gear.moveTo(p0);
             else
                 gear.lineTo(p0);
             gear.lineTo(p1);
         }
         gear.closeSubpath();
         QPainterPath hole;
         hole.addEllipse(QPointF(32, 32), 8, 8);
         p.setPen(pen(ink, 3));
         p.setBrush(QColor(150, 160, 175));
         // Cutting the hole out of the path leaves it transparent; a circle painted on top would
         // need a background colour.
         p.drawPath(gear.subtracted(hole));
     }},
    {"icons/speed.png", [](QPainter& p) {
         p.setPen(Qt::NoPen);
         for (int i = 0; i < 20; ++i) {
             p.setBrush(velocityColor(i / 19.0));
             // Qt measures pie angles in sixteenths of a degree, counterclockwise from three
             // o'clock. Starting at 180 and sweeping -9 for each of 20 wedges covers the upper
             // half from left to right, from blue to red.
             p.drawPie(QRectF(6, 10, 52, 52), int((180 - i * 9) * 16), -9 * 16);
         }
         p.setBrush(paper);
         // The disc shares the wedges' centre and covers their inner 16 of 26 units, leaving a
         // coloured band 10 wide.
         p.drawEllipse(QPointF(32, 36), 16, 16);
         p.setPen(pen(ink, 4));
         p.drawLine(QPointF(32, 36), QPointF(48, 18));
         p.setBrush(ink);
         p.drawEllipse(QPointF(32, 36), 4, 4);
     }},
    {"icons/title.png", [](QPainter& p) {
         p.setPen(pen(ink, 3));
         p.setBrush(paper);
         p.drawRoundedRect(QRectF(6, 10, 52, 44), 4, 4);
         QFont f(QStringLiteral("DejaVu Serif"));
         f.setPixelSize(34);
         f.setBold(true);
         p.setFont(f);
         p.setPen(accent);
         p.drawText(QRectF(6, 10, 52, 44), Qt::AlignCenter, QStringLiteral("T"));
     }},
    {"icons/autopickingICO.png", [](QPainter& p) {
         p.setBrush(Qt::NoBrush);
         for (int i = 0; i < 4; ++i) {
             p.setPen(pen(ink, 2));
             // Each trace lies 13 units lower and starts 9 units later than the one above, so the
             // onsets form a slanting line like arrivals at growing offset; the orange line drawn
             // next slopes the same way.
             p.drawPath(wiggle(4, 60, 12 + i * 13, 16 + i * 9, 9));
         }
         p.setPen(pen(warm, 3));
         p.drawLine(QPointF(14, 4), QPointF(44, 60));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(140, 100, 255));
         p.drawEllipse(QPointF(54, 10), 7, 7);
     }},
    {"icons/Tacet_Icon.png", [](QPainter& p) {
         p.setPen(Qt::NoPen);
         // The gradient reaches 30 units, one more than the disc's radius, so the dark end colour
         // falls just outside the rim.
         QRadialGradient g(QPointF(32, 32), 30);
         g.setColorAt(0, QColor(140, 100, 255));
         g.setColorAt(1, QColor(30, 14, 56));
         p.setBrush(g);
         p.drawEllipse(QPointF(32, 32), 29, 29);
         p.setPen(pen(QColor(64, 224, 255), 3));
         p.setBrush(Qt::NoBrush);
         p.drawPath(wiggle(10, 54, 34, 22, 12));
     }},
    {"icons/lock.png", [](QPainter& p) { lockIcon(p, false); }},
    {"icons/unlock.png", [](QPainter& p) { lockIcon(p, true); }},
    {"icons/zoomInOriz.png", [](QPainter& p) { zoomIcon(p, true, false); }},
    {"icons/zoomOutOriz.png", [](QPainter& p) { zoomIcon(p, false, false); }},
    {"icons/zoomInVert.png", [](QPainter& p) { zoomIcon(p, true, true); }},
    {"icons/zoomOutVert.png", [](QPainter& p) { zoomIcon(p, false, true); }},
    {"magnifier", [](QPainter& p) { magnifierGlass(p, QPointF(26, 26), 18); }},
    {"heatmap", [](QPainter& p) {
         p.setPen(pen(ink, 2));
         section(p, QRectF(4, 8, 56, 48), 14, 12);
     }},
    {"set_amplitude_win", [](QPainter& p) {
         p.setBrush(Qt::NoBrush);
         p.setPen(pen(ink, 2));
         p.drawPath(wiggle(4, 60, 32, 14, 20));
         // Built directly because the pen() helper makes solid lines only. The brush stays off, so
         // the trace remains visible inside the dashed window.
         p.setPen(QPen(warm, 2, Qt::DashLine));
         p.drawRect(QRectF(20, 8, 24, 48));
     }},
};

QImage appIcon(int size)
{
    QImage img = canvas(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The coordinates below are for a 128-unit square and this scale fits them to any requested
    // size; at 64 everything is halved.
    p.scale(size / 128.0, size / 128.0);
    QLinearGradient sky(0, 0, 0, 128);
    sky.setColorAt(0, QColor(24, 40, 70));
    sky.setColorAt(1, QColor(10, 18, 34));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 22, 22);
    // The clip trims the section above y = 46. Restoring the painter lifts it again; otherwise the
    // letter above the section would be cut away.
    p.save();
    p.setClipRect(QRectF(14, 46, 100, 66));
    section(p, QRectF(14, 40, 100, 72), 20, 14);
    p.restore();
    // rays from a shot to the geophones
    p.setPen(pen(QColor(255, 255, 255, 180), 2));
    p.setBrush(Qt::NoBrush);
    for (int g = 0; g < 4; ++g) {
        QPainterPath ray(QPointF(24, 48));
        // A quadratic curve reaches only halfway to its control point: from y = 48 with the
        // control at 96 the rays turn at y = 72. Their ends at x = 60, 76, 92 and 108 are where
        // the geophone triangles are drawn.
        ray.quadTo(QPointF(44 + g * 12, 96), QPointF(60 + g * 16, 48));
        p.drawPath(ray);
    }
    p.setBrush(warm);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(24, 46), 6, 6);
    p.setBrush(Qt::white);
    for (int g = 0; g < 4; ++g)
        p.drawPolygon(QPolygonF({QPointF(60 + g * 16, 42), QPointF(55 + g * 16, 50), QPointF(65 + g * 16, 50)}));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 8, 120, 32), Qt::AlignCenter, QStringLiteral("Q"));
    return img;
}

QImage splash()
{
    const int w = 900, h = 635;
    // No alpha channel is needed, since the gradient fill below covers the whole image and also
    // replaces its undefined initial pixels.
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(20, 34, 62));
    sky.setColorAt(1, QColor(6, 10, 22));
    p.fillRect(img.rect(), sky);
    const QRectF area(60, 250, 780, 300);
    // 78 columns and 30 rows on 780 by 300 pixels make cells of 10 by 10.
    section(p, area, 78, 30);
    // shots, rays and geophones on the ground surface
    p.setBrush(Qt::NoBrush);
    for (int s = 0; s < 3; ++s) {
        const double sx = 120 + s * 300;
        for (int g = 0; g < 9; ++g) {
            const double gx = 90 + g * 90;
            // Pairs closer than 40 pixels are left out, as their ray would be a tiny or empty
            // curve. Shots at 120, 420 and 720 each lose one geophone this way, at 90, 450 and
            // 720, which leaves 8 rays per shot.
            if (std::abs(gx - sx) < 40)
                continue;
            const double sy = surfaceAt(area, sx), gy = surfaceAt(area, gx);
            QPainterPath ray(QPointF(sx, sy));
            // The control point sinks by 0.45 of the distance, so longer rays dive deeper, as they
            // do in ground whose velocity grows downwards. Taking the lower of the two ends as the
            // base keeps the control point beneath both.
            ray.quadTo(QPointF((sx + gx) / 2, std::max(sy, gy) + 0.45 * std::abs(gx - sx)), QPointF(gx, gy));
            p.setPen(pen(QColor(255, 255, 255, 70), 1.4));
            p.drawPath(ray);
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int g = 0; g < 9; ++g) {
        const double gx = 90 + g * 90, gy = surfaceAt(area, gx);
        // Drawn after the rays, so the markers cover the ray ends; the triangle's base rests on
        // the same surface function that shaped the section.
        p.drawPolygon(QPolygonF({QPointF(gx, gy - 12), QPointF(gx - 7, gy), QPointF(gx + 7, gy)}));
    }
    p.setBrush(warm);
    for (int s = 0; s < 3; ++s)
        p.drawEllipse(QPointF(120 + s * 300, surfaceAt(area, 120 + s * 300)), 7, 7);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(64);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 50, w, 90), Qt::AlignCenter, QStringLiteral("QuoveraStudio"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(24);
    p.setFont(sub);
    p.setPen(QColor(64, 224, 255));
    p.drawText(QRectF(0, 140, w, 40), Qt::AlignCenter, QStringLiteral("Seismic refraction tomography"));
    p.setPen(QColor(200, 205, 220));
    sub.setPixelSize(18);
    // The painter keeps its own copy of the font, so the smaller size takes effect only once it is
    // set again.
    p.setFont(sub);
    p.drawText(QRectF(0, 580, w, 30), Qt::AlignCenter, QStringLiteral("Version 2027.0"));
    return img;
}

bool save(const QImage& img, const QString& path)
{
    // QImage does not create folders, so the target folder is made first. The result is not
    // checked here: if the folder is missing, writing the image fails and is reported below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    // Written paths go to standard output and failures to standard error, so the two can be
    // separated.
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

// Returns 0 when every image was written, 1 when at least one failed and 2 for a wrong call.
int main(int argc, char** argv)
{
    // Qt needs an application object before text can be drawn with fonts. Its constructor also
    // removes the options it knows, such as -platform, from argc and argv, so the arguments are
    // counted only afterwards.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork <resources folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (const Item& item : icons) {
        QImage img = canvas();
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        item.draw(p);
        // Ends painting before the image is saved and before the next turn of the loop replaces
        // it.
        p.end();
        QString name = QString::fromLatin1(item.file);
        // Bare names get the folder and the extension here: "csv" becomes icons/csv.png, while
        // "icons/save.png" is used as it stands.
        if (!name.endsWith(QLatin1String(".png")))
            name = QStringLiteral("icons/") + name + QStringLiteral(".png");
        // The &= form still calls save after an earlier failure, so one unwritable file does not
        // stop the others and the failure stays recorded in `ok`.
        ok &= save(img, out + QLatin1Char('/') + name);
    }
    ok &= save(appIcon(128), out + QStringLiteral("/icons/iconaQuovera128.png"));
    ok &= save(splash(), out + QStringLiteral("/splash/splash20270.png"));
    return ok ? 0 : 1;
}
