// Page scene, page view and rulers of the print layout editor.
#include "layout_page_view.h"

#include "print_layout_editor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace printlayout {

// ---------------------------------------------------------------- PageScene

PageScene::PageScene(QObject* parent) : QGraphicsScene(parent)
{
    // A default page is set here so that sceneRect and drawBackground have a real size before
    // setPageSetup is first called.
    setup.paperSize = PaperA4;
    setup.orientation = 1;
    const QSizeF size = PageSetup::pageSizeMm(setup);
    // The paper's top-left corner is the scene origin and 40 mm of desk surround it: a page 210 mm
    // wide gives a rect from x = -40 to 250, hence the 80 added to the size.
    setSceneRect(-40.0, -40.0, size.width() + 80.0, size.height() + 80.0);
}

PageScene::~PageScene() = default;

void PageScene::setPageSetup(const PageSetup& pageSetup)
{
    setup = pageSetup;
    const QSizeF size = PageSetup::pageSizeMm(setup);
    setSceneRect(-40.0, -40.0, size.width() + 80.0, size.height() + 80.0);
    // A change of margins or colour alone leaves the scene rect as it was, so the repaint has to
    // be asked for; a null rect means the whole scene.
    invalidate(QRectF(), BackgroundLayer); // the views' cached backgrounds too
}

// Works in scene millimetres and paints back to front: desk, shadow, paper, grid, margin frame,
// border. A changed order would hide the earlier layers.
void PageScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    painter->save();
    // LayoutView turns antialiasing on; without this the straight hairlines would blur over two
    // pixels. The closing restore() brings the hint back for the items.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(rect, QColor(82, 84, 88, 255));
    const QSizeF size = PageSetup::pageSizeMm(setup);
    const double w = size.width();
    const double h = size.height();
    const QRectF page(0.0, 0.0, w, h);
    // Five faint copies, shifted by 3.5 mm down to 0.7 mm, overlap into a soft shadow: the strip
    // next to the paper is covered by all five, the outermost by one.
    for (int n = 5; n >= 1; --n)
        painter->fillRect(page.translated(n * 0.7, n * 0.7), QColor(0, 0, 0, 14));
    const RgbaColor& bg = setup.background;
    painter->fillRect(page, QColor(bg.r, bg.g, bg.b, bg.a));

    // A cosmetic pen of width 0 stays one pixel wide at any zoom; a normal width would be in
    // millimetres and grow with the view's scale.
    QPen grid(QColor(0, 0, 0, 16), 0.0);
    grid.setCosmetic(true);
    painter->setPen(grid);
    // Starts at 10 and stops short of the far edge, so no grid line lies under the border: a width
    // of 210 gives lines at 10 to 200.
    for (double x = 10.0; x < w; x += 10.0)
        painter->drawLine(QPointF(x, 0.0), QPointF(x, h));
    for (double y = 10.0; y < h; y += 10.0)
        painter->drawLine(QPointF(0.0, y), QPointF(w, y));

    const QRectF margins(setup.marginLeft, setup.marginTop, w - setup.marginLeft - setup.marginRight,
                         h - setup.marginTop - setup.marginBottom);
    // Margins that together reach or exceed the page size leave no area, and the frame is then
    // skipped instead of being drawn inside out.
    if (margins.width() > 0.0 && margins.height() > 0.0) {
        QPen dashed(QColor(70, 140, 220, 120), 0.0, Qt::DashLine);
        dashed.setCosmetic(true);
        painter->setPen(dashed);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(margins);
    }
    QPen border(QColor(120, 120, 124, 255), 0.0);
    border.setCosmetic(true);
    painter->setPen(border);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(page);
    painter->restore();
}

// ---------------------------------------------------------------- LayoutView

LayoutView::LayoutView(QGraphicsScene* scene, PrintLayoutEditor* owner, QWidget* parent)
    : QGraphicsView(scene, parent), editor(owner)
{
    setRenderHint(QPainter::Antialiasing, true);
    setRenderHint(QPainter::SmoothPixmapTransform, true);
    setDragMode(QGraphicsView::RubberBandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    // Without tracking, move events would come only while a button is down and the ruler markers
    // would stand still.
    setMouseTracking(true);
    // The page background is kept as a pixmap and not redrawn for each item change, which is why
    // PageScene::setPageSetup must invalidate it.
    setCacheMode(QGraphicsView::CacheBackground);
    viewport()->grabGesture(Qt::PinchGesture);
}

LayoutView::~LayoutView() = default;

// m11 is pixels per millimetre, and dpi / 25.4 is the same figure at real paper size. At 96 dpi
// that is about 3.78, so m11 = 7.56 reads as 200 %. The result 0 means that no zoom can be told,
// and callers then do nothing.
double LayoutView::zoomPercent() const
{
    const double dpi = logicalDpiX();
    if (dpi <= 0.0)
        return 0.0;
    return transform().m11() * 100.0 / (dpi / 25.4);
}

void LayoutView::zoomBy(double factor, bool anchorUnderMouse)
{
    const double p = zoomPercent();
    if (p <= 0.0)
        return;
    // The target is clamped, not the factor: at 1200 % a factor of 2 ends at 1600 %, so the scale
    // applied is 1.33. A factor of zero or below ends at the minimum.
    const double target = std::clamp(p * factor, minZoomPercent, maxZoomPercent);
    if (std::abs(target - p) < 1e-9)
        return;
    // scale() reads the anchor when it is called, so the anchor is swapped around that one call
    // and then put back.
    const ViewportAnchor previous = transformationAnchor();
    setTransformationAnchor(anchorUnderMouse ? AnchorUnderMouse : AnchorViewCenter);
    scale(target / p, target / p);
    setTransformationAnchor(previous);
    zoomChanged();
}

// Expressed as a factor of the current zoom, so zoomBy's limits hold here too: 100 % asked for at
// 50 % is a factor of 2, taken about the view's centre.
void LayoutView::setZoomPercent(double percent)
{
    const double p = zoomPercent();
    if (p > 0.0)
        zoomBy(percent / p, false);
}

void LayoutView::updateCursor()
{
    if (handTool || spaceHeld)
        viewport()->setCursor(Qt::OpenHandCursor);
    else
        viewport()->unsetCursor();
}

void LayoutView::zoomChanged()
{
    if (editor)
        editor->updateZoomIndicator();
}

// Both rulers get the full position and each picks its own coordinate when painting. The editor
// may have no ruler for an index yet, hence the test.
void LayoutView::showCursorOnRulers(const QPointF& scenePos, bool visible)
{
    if (!editor)
        return;
    for (int o = 0; o < 2; ++o)
        if (LayoutRuler* r = editor->ruler(o))
            r->setCursorPos(scenePos, visible);
}

void LayoutView::mousePressEvent(QMouseEvent* event)
{
    // A pan starts with the middle button, or with the left one under the hand tool or the space
    // bar. The base class doesn't see this press, so no rubber band or item drag begins.
    if (event->button() == Qt::MiddleButton
        || (event->button() == Qt::LeftButton && (handTool || spaceHeld))) {
        panning = true;
        lastPanPos = event->position().toPoint();
        viewport()->setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void LayoutView::mouseReleaseEvent(QMouseEvent* event)
{
    if (panning) {
        panning = false;
        // The open hand comes back if the space bar or the hand tool is still on, otherwise the
        // normal cursor.
        updateCursor();
        event->accept();
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void LayoutView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        if (editor)
            editor->zoomFitPage();
        event->accept();
        return;
    }
    QGraphicsView::mouseDoubleClickEvent(event);
}

void LayoutView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Done before the pan branch returns, so the markers follow the mouse during a pan as well.
    showCursorOnRulers(mapToScene(at), true);
    if (panning) {
        const QPoint delta = at - lastPanPos;
        lastPanPos = at;
        // Subtracting makes the page follow the hand: 10 pixels to the right lower the scroll
        // value by 10. The delta is per event, as lastPanPos has just been moved on.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
        event->accept();
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void LayoutView::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        // An exponential makes steps in and out cancel: a usual notch of 120 gives a factor of
        // about 1.197, and -120 gives its inverse, 0.835.
        zoomBy(std::pow(1.0015, angle.y()), true);
        event->accept();
        return;
    }
    // Some platforms already turn Shift and wheel into a horizontal delta; then angle.x() isn't 0
    // and the base class does the scrolling.
    if ((event->modifiers() & Qt::ShiftModifier) && angle.x() == 0) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - angle.y());
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void LayoutView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        // Repeats of a held key change nothing but are still accepted, so that they don't reach
        // the base class.
        if (!event->isAutoRepeat()) {
            spaceHeld = true;
            updateCursor();
        }
        event->accept();
        return;
    }
    const double step = (event->modifiers() & Qt::ShiftModifier) ? 5.0 : 1.0;
    double dx = 0.0, dy = 0.0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    // Other keys leave the method here, so what follows runs for the arrow keys only, and these
    // nudge the selection instead of scrolling.
    default: QGraphicsView::keyPressEvent(event); return;
    }
    if (editor)
        editor->nudgeSelection(dx, dy);
    event->accept();
}

void LayoutView::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can send repeated release events; taking them as real would end the hand mode
    // while the key is still down.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld = false;
        // During a pan the closed hand stays until the mouse button is released.
        if (!panning)
            updateCursor();
        event->accept();
        return;
    }
    QGraphicsView::keyReleaseEvent(event);
}

void LayoutView::focusOutEvent(QFocusEvent* event)
{
    // The release of the key or button may go to another window once focus is lost, which would
    // leave these flags stuck.
    spaceHeld = false;
    panning = false;
    updateCursor();
    QGraphicsView::focusOutEvent(event);
}

void LayoutView::leaveEvent(QEvent* event)
{
    // The position is a dummy, as a hidden marker isn't painted.
    showCursorOnRulers(QPointF(0.0, 0.0), false);
    QGraphicsView::leaveEvent(event);
}

void LayoutView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    zoomChanged();
}

bool LayoutView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is a change relative to the current size, so 0.05 means a factor
            // of 1.05.
            zoomBy(1.0 + gesture->value(), true);
            return true;
        }
        if (gesture->gestureType() == Qt::SmartZoomNativeGesture) {
            if (editor)
                editor->zoomFitPage();
            return true;
        }
    }
    return QGraphicsView::viewportEvent(event);
}

// Runs for scrolling from any source, such as the bars, a pan or a zoom that moves the page, so
// the editor is told in one place.
void LayoutView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    zoomChanged();
}

// ---------------------------------------------------------------- LayoutRuler

LayoutRuler::LayoutRuler(int ruleOrientation, LayoutView* followed, QWidget* parent)
    : QWidget(parent), orientation(ruleOrientation), view(followed)
{
    if (orientation == 0)
        setFixedHeight(thickness);
    else
        setFixedWidth(thickness);
}

LayoutRuler::~LayoutRuler() = default;

void LayoutRuler::setCursorPos(const QPointF& scenePos, bool visible)
{
    cursorPos = scenePos;
    cursorVisible = visible;
    update();
}

// Picks the smallest step that keeps labelled ticks at least 50 pixels apart. At 3.78 pixels per
// mm, 10 mm is 37.8 pixels and too tight, so 20 mm (75.6 pixels) is taken.
double LayoutRuler::majorStep(double pixelsPerMm)
{
    static const double steps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000};
    for (double c : steps)
        if (c * pixelsPerMm >= 50.0)
            return c;
    return 5000.0;
}

// Tries a fifth, then a half of the major step; each must be at least 1 mm and 6 pixels. A major
// step of 20 gives 4, a step of 2 gives 1, and a step of 1 has no finer ticks.
double LayoutRuler::minorStep(double major, double pixelsPerMm)
{
    if (major / 5.0 >= 1.0 && major / 5.0 * pixelsPerMm >= 6.0)
        return major / 5.0;
    if (major / 2.0 >= 1.0 && major / 2.0 * pixelsPerMm >= 6.0)
        return major / 2.0;
    return major;
}

void LayoutRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(235, 235, 235));
    painter.setPen(QColor(140, 140, 140));
    const bool horizontal = orientation == 0;
    if (horizontal)
        painter.drawLine(0, height() - 1, width(), height() - 1);
    else
        painter.drawLine(width() - 1, 0, width() - 1, height());
    if (!view)
        return;
    const double s = view->transform().m11();
    // Written as a negation so that NaN is caught too. With a scale of zero the tick loops below
    // would never pass the ruler's end.
    if (!(s > 0.0))
        return;
    // The ruler's pixel 0 is taken to be the viewport's pixel 0, so the two widgets must start at
    // the same edge.
    const QPointF origin = view->mapToScene(QPoint(0, 0));
    const double b = horizontal ? origin.x() : origin.y();
    const int length = horizontal ? width() : height();
    auto pixel = [&](double v) { return int(std::lround((v - b) * s)); };

    const double c = majorStep(s);
    const double d = minorStep(c, s);
    painter.setPen(QColor(170, 170, 170));
    // Rounded down to a multiple of the step, so ticks stay on round values: from -37 with step 4
    // the first is -40, which lies before the edge and is skipped.
    for (double v = std::floor(b / d) * d;; v += d) {
        const int p = pixel(v);
        if (p > length)
            break;
        if (p < 0)
            continue;
        if (horizontal)
            painter.drawLine(p, 10, p, 19);
        else
            painter.drawLine(10, p, 19, p);
    }
    painter.setPen(QColor(80, 80, 80));
    for (double v = std::floor(b / c) * c;; v += c) {
        const int p = pixel(v);
        if (p > length)
            break;
        if (p < 0)
            continue;
        const QString label = QString::number(v, 'g', 6);
        if (horizontal) {
            painter.drawLine(p, 0, p, 19);
            painter.drawText(QRect(p + 2, 0, 60, 20), Qt::AlignLeft | Qt::AlignVCenter, label);
        } else {
            painter.drawLine(0, p, 19, p);
            painter.save();
            // Turned to read bottom to top, ending just below the tick, inside
            // the ruler's width.
            painter.translate(0, p + 2);
            // After the turn, local x runs up the screen, so the rect from -60 to 0 covers the 60
            // pixels below the origin.
            painter.rotate(-90.0);
            painter.drawText(QRect(-60, 0, 60, thickness - 2), Qt::AlignRight | Qt::AlignVCenter, label);
            painter.restore();
        }
    }
    if (cursorVisible) {
        const int m = pixel(horizontal ? cursorPos.x() : cursorPos.y());
        // The mouse can be at a scene position outside the ruler's stretch; no marker is drawn
        // then.
        if (m >= 0 && m <= length) {
            painter.setPen(QColor(220, 40, 40));
            if (horizontal)
                painter.drawLine(m, 0, m, 19);
            else
                painter.drawLine(0, m, 19, m);
        }
    }
}

} // namespace printlayout
