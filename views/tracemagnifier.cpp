/*
 * Shows a picture and a line of text in a small frameless window placed beside the cursor. showAt
 * stores both, asks placement for a position on the screen under the cursor and requests a
 * repaint; paintEvent then draws from what was stored, with a dashed centre line and a red level
 * marker over the picture.
 */
#include "tracemagnifier.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {
constexpr int offset = 24;
}

TraceMagnifier::TraceMagnifier(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(280, 240);
}

QPoint TraceMagnifier::placement(QPoint globalPos, QSize size, const QRect& a)
{
    int x = globalPos.x() + offset;
    int y = globalPos.y() + offset;
    if (a.isEmpty())
        return {x, y};
    // On an area whose right() is 1919, a cursor at 1800 and a width of 280 give x = 1824; the
    // window would end at 2103, so it goes left of the cursor, at 1496.
    if (x + size.width() - 1 > a.right())
        x = globalPos.x() - size.width() - offset;
    if (y + size.height() - 1 > a.bottom())
        y = globalPos.y() - size.height() - offset;
    // The left and top bounds are applied last, so a window larger than the area keeps its top
    // left corner visible.
    x = std::max(a.left(), std::min(a.right() - size.width(), x));
    y = std::max(a.top(), std::min(a.bottom() - size.height(), y));
    return {x, y};
}

void TraceMagnifier::showAt(QPoint globalPos, const QPixmap& lens, const QString& info)
{
    lensImage = lens;
    infoText = info;
    QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Without a screen the empty rectangle makes placement return the plain offset position.
    move(placement(globalPos, size(), screen ? screen->availableGeometry() : QRect()));
    if (!isVisible())
        show();
    update();
}

void TraceMagnifier::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor window = palette().color(QPalette::Window);
    const bool dark = window.value() < palette().color(QPalette::WindowText).value();
    const QColor background = dark ? window : QColor(Qt::white);
    const QColor foreground = dark ? QColor(220, 220, 220) : QColor(40, 40, 40);

    p.fillRect(rect(), background);
    const QRect lens = lensRect();
    if (!lensImage.isNull())
        p.drawPixmap(lens.topLeft(), lensImage);

    const double cx = lens.left() + lens.width() / 2.0;
    const double cy = lens.top() + lens.height() / 2.0;
    QColor centre = foreground;
    centre.setAlpha(110);
    p.setPen(QPen(centre, 1, Qt::DashLine));
    p.drawLine(QPointF(cx, lens.top()), QPointF(cx, lens.bottom()));

    p.setPen(QPen(Qt::red, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawLine(QPointF(lens.left(), cy), QPointF(lens.right(), cy));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::red);
    const double l = lens.left();
    const double r = lens.right();
    p.drawPolygon(QPolygonF({QPointF(l, cy - 5), QPointF(l + 7, cy), QPointF(l, cy + 5)}));
    p.drawPolygon(QPolygonF({QPointF(r, cy - 5), QPointF(r - 7, cy), QPointF(r, cy + 5)}));

    // At a height of 240 the picture takes rows 1 to 216 and the strip 217 to 238, which leaves
    // row 239 to the frame.
    const QRect strip(1, lens.bottom() + 1, width() - 2, 22);
    p.fillRect(strip, QColor(0, 0, 0, dark ? 90 : 20));
    p.setPen(foreground);
    p.drawText(strip, Qt::AlignCenter, infoText);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(foreground, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
