#include "view_freeze.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

void ViewFreeze::freeze(QWidget& view)
{
    if (isFrozen)
        return;
    // Only the visible part: a zoomed seismogram in its scroll area can be
    // far larger than the screen.
    const QRect shown = view.visibleRegion().boundingRect();
    picture = shown.isEmpty() ? QPixmap() : view.grab(shown);
    at = shown.topLeft();
    isFrozen = true;
}

void ViewFreeze::thaw(QWidget& view)
{
    if (!isFrozen)
        return;
    isFrozen = false;
    picture = QPixmap();
    view.update();
}

bool ViewFreeze::paint(QWidget& view) const
{
    if (!isFrozen)
        return false;
    QPainter painter(&view);
    painter.fillRect(view.rect(), view.palette().window());
    if (!picture.isNull())
        painter.drawPixmap(at, picture);
    return true;
}
