// Drawing, moving and resizing of one layout element in the editor's scene.
#include "layout_element_item.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace printlayout {

namespace {

constexpr double handleSize = 2.6;   // mm, side of a handle square
constexpr double handleGrip = 0.6;   // mm the pick area extends beyond a handle
// In degrees, the unit in which the rotation is passed to setRotation.
constexpr double rotationTolerance = 1e-6;
// Share of its normal strength at which an element left out of the printed
// page is drawn in the editor.
constexpr double hiddenStrength = 0.25;

QColor toQColor(const RgbaColor& c) { return QColor(c.r, c.g, c.b, c.a); }

// Resizing by handles depends on this: mouseMoveEvent adds scene distances straight to width and
// height, which is right only while the item's axes run along those of the scene.
bool unrotated(const LayoutElement& e) { return std::abs(e.rotation) < rotationTolerance; }

} // namespace

// Rounds to the nearest multiple of the step, with halves going away from zero. With a step of 1,
// 2.5 would become 3 and -2.5 would become -3.
double snapToGrid(double v) { return std::round(v / LayoutElementItem::snapStep) * LayoutElementItem::snapStep; }

// The longest side, in pixels, allowed for the cached picture. Both paint and renderPreview limit
// the resolution with it.
int LayoutElementItem::cacheCap(int type) { return type == ElementTomoProfile ? 3200 : 2200; }

// The item keeps the element's id, not a pointer to it, and looks the element up when needed. The
// layout and the renderer may be null, which the methods using them check.
LayoutElementItem::LayoutElementItem(const std::string& elementId, PrintLayout* owner,
                                     const LayoutRenderer* drawer, QGraphicsItem* parent)
    : QGraphicsObject(parent), id(elementId), layout(owner), renderer(drawer)
{
    // ItemSendsGeometryChanges is what makes Qt report moves to itemChange. Without it, dragging
    // would neither snap nor reach the model.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    // Repaints while dragging and scrolling reuse the picture of the item at the
    // current zoom instead of drawing the element again.
    setCacheMode(DeviceCoordinateCache);
    // With a single-shot timer, a burst of requests ends in one rendering after the last of them.
    renderTimer.setSingleShot(true);
    connect(&renderTimer, &QTimer::timeout, this, &LayoutElementItem::renderPreview);
    if (const LayoutElement* e = element())
        applyGeometry(*e);
    if (isRasterElement())
        scheduleRender(30);
}

LayoutElementItem::~LayoutElementItem() = default;

// Searches page by page and returns the first element with this id, or null if there is none. The
// pointer leads into the layout's own data, so use it at once and do not keep it across edits of
// the layout.
LayoutElement* LayoutElementItem::element() const
{
    if (!layout)
        return nullptr;
    for (auto& page : layout->pages)
        for (auto& e : page.elements)
            if (e.id == id)
                return &e;
    return nullptr;
}

// Tells which types are shown through the cached picture that renderPreview makes. The others are
// drawn directly by the renderer in paint.
bool LayoutElementItem::isRasterElement() const
{
    const LayoutElement* e = element();
    if (!e)
        return false;
    switch (e->type) {
    case ElementTomoProfile:
    case ElementTraveltime:
    case ElementTraces:
    case ElementImage:
    case ElementRefractionProfile:
    case ElementRefractionLayers: return true;
    default: return false;
    }
}

void LayoutElementItem::applyGeometry(const LayoutElement& e)
{
    // Stops itemChange from treating setPos as a drag. Otherwise the position from the model would
    // be snapped and written back, with dragStarted and modelEdited emitted.
    syncing = true;
    prepareGeometryChange();
    setPos(e.x, e.y);
    setZValue(e.z);
    // Rotation turns about the centre, which depends on the size, so the origin has to be set
    // again whenever the size changes.
    setTransformOriginPoint(e.w / 2.0, e.h / 2.0);
    setRotation(e.rotation);
    // The lower limit keeps an element with zero opacity faintly visible in the editor.
    setOpacity(std::clamp(e.style.opacity, 0.05, 1.0));
    syncing = false;
}

void LayoutElementItem::syncFromElement()
{
    const LayoutElement* e = element();
    if (!e)
        return;
    applyGeometry(*e);
    // A new picture is ordered only when the size differs by more than 0.6 mm from the last
    // rendered one. Until it is ready, paint stretches the old one. Changes of content do not show
    // up in this test and need invalidateRender.
    if (isRasterElement()
        && (std::abs(e->w - renderedWidth) > 0.6 || std::abs(e->h - renderedHeight) > 0.6))
        scheduleRender(400);
    update();
}

void LayoutElementItem::invalidateRender()
{
    // Dropping the picture makes paint show the placeholder until the new one is ready.
    cache = QImage();
    if (isRasterElement())
        scheduleRender(60);
    update();
}

// Starting a running timer begins its wait again, so the latest request sets the delay, even if it
// is the longer one.
void LayoutElementItem::scheduleRender(int ms) { renderTimer.start(ms); }

// Handles are numbered clockwise from the top left corner, with even numbers at corners and odd
// ones at the middles of edges. The mouse and hover code relies on this order. For an element of
// 40 by 20 mm, handle 3 is centred on (40, 10). A missing element or a bad index gives a null
// rectangle.
QRectF LayoutElementItem::handleRect(int index) const
{
    const LayoutElement* e = element();
    if (!e || index < 0 || index > 7)
        return {};
    const double w = e->w;
    const double h = e->h;
    static const double fx[8] = {0.0, 0.5, 1.0, 1.0, 1.0, 0.5, 0.0, 0.0};
    static const double fy[8] = {0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0, 0.5};
    const QPointF c(fx[index] * w, fy[index] * h);
    return QRectF(c.x() - handleSize / 2.0, c.y() - handleSize / 2.0, handleSize, handleSize);
}

// Returns -1 unless the item is selected and the point lies on a handle. On a small element, where
// the pick areas overlap, the lowest number wins.
int LayoutElementItem::handleAt(const QPointF& itemPos) const
{
    if (!isSelected())
        return -1;
    for (int i = 0; i < 8; ++i) {
        const QRectF r = handleRect(i);
        if (r.isNull())
            return -1;
        if (r.adjusted(-handleGrip, -handleGrip, handleGrip, handleGrip).contains(itemPos))
            return i;
    }
    return -1;
}

QRectF LayoutElementItem::boundingRect() const
{
    const LayoutElement* e = element();
    if (!e)
        return QRectF(-3.0, -3.0, 16.0, 16.0);
    // The margin of 3 mm has to hold the half of a handle that sticks out, 1.3 mm, plus its grip
    // of 0.6 mm. Keep it larger than their sum if either grows.
    return QRectF(-3.0, -3.0, e->w + 6.0, e->h + 6.0);
}

void LayoutElementItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const LayoutElement* e = element();
    if (!e)
        return;
    const QRectF rect(0.0, 0.0, e->w, e->h);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setClipRect(boundingRect());
    // An element hidden from the printed page stays here, faint, so that it
    // can still be picked and shown again; outline and handles keep full strength.
    const double strength = painter->opacity();
    // The painter's opacity already includes that of the item, so it is multiplied here, not
    // replaced.
    if (!e->visible)
        painter->setOpacity(strength * hiddenStrength);

    if (e->style.backgroundOn)
        painter->fillRect(rect, toQColor(e->style.backgroundColor));

    if (isRasterElement()) {
        const QTransform t = painter->worldTransform();
        const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // The length of the transformed x unit vector is the zoom in pixels per mm, and it stays
        // right when the item is rotated. The device's pixel ratio is added for dense screens.
        const double s = std::hypot(t.m11(), t.m12()) * ratio;
        // The resolution at which the longer side just reaches the pixel limit. With a limit of
        // 2200, a 200 mm element gets 11 pixels per mm. The 1.0 guards against division by zero.
        const double cap = cacheCap(e->type) / std::max({e->w, e->h, 1.0});
        const double upper = std::min(cap, 16.0);
        // For an upper limit of 11, a zoom of 3 gives 4, 8 stays 8 and 20 gives 11. The limit
        // drops below 4 for very large elements, a case in which std::clamp could not be used.
        wantedPixelsPerMm = s > upper ? upper : std::max(s, 4.0);
        // Orders a sharper picture once the zoom has outgrown the present one by 30 percent: one
        // made at 4 pixels per mm is replaced above 5.2. Zooming out keeps it, and one already at
        // the maximum of 16 is not made again.
        if (!cache.isNull() && renderedPixelsPerMm > 0.0 && renderedPixelsPerMm < 15.99
            && wantedPixelsPerMm > 1.3 * renderedPixelsPerMm && !resizing)
            scheduleRender(250);
        if (cache.isNull()) {
            painter->fillRect(rect, QColor(240, 240, 240));
            painter->setPen(QColor(140, 140, 140));
            QFont font = painter->font();
            // The painter works in millimetres here, so the letters are 4 mm high and scale with
            // the zoom.
            font.setPixelSize(4);
            painter->setFont(font);
            painter->drawText(rect, Qt::AlignCenter | Qt::TextWordWrap,
                              elementTypeName(e->type) + QChar(0x2026));
        } else {
            // The picture is fitted to the current rectangle, so during a resize it is stretched
            // until a new one arrives.
            painter->drawImage(rect, cache);
        }
    } else if (renderer) {
        renderer->renderElementMm(*painter, *e, rect, layout);
    }

    if (e->style.borderOn) {
        // Converts the border width from points to millimetres, so 1 point becomes about 0.35 mm.
        // The minimum also avoids a width of zero, which Qt would draw as a hairline at any zoom.
        QPen pen(toQColor(e->style.borderColor), std::max(e->style.borderWidth * 25.4 / 72.0, 0.1));
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect);
    }

    if (e->repeatOnAllPages) {
        // The badge's diameter is 40 percent of the shorter side, at most 3 mm. An element of 20
        // by 5 mm gets a disc of 2 mm.
        const double c = std::min(0.4 * std::min(e->w, e->h), 3.0);
        const QRectF disc(e->w - c - 0.4, 0.4, c, c);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 130, 90, 220));
        painter->drawEllipse(disc);
        QFont font = painter->font();
        font.setBold(true);
        // Rounding could give 0 on a tiny element, and a font's pixel size must be above zero.
        font.setPixelSize(std::max(1, int(std::lround(0.7 * c))));
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(disc, Qt::AlignCenter, QStringLiteral("R"));
    }
    painter->setOpacity(strength);

    // A dashed frame marks a selected element, in grey one hidden from print.
    if (isSelected() || !e->visible) {
        QPen dashed(isSelected() ? QColor(0, 120, 215) : QColor(120, 120, 120), 0.0, Qt::DashLine);
        // A cosmetic pen ignores the zoom, so the frame stays a thin line at any scale.
        dashed.setCosmetic(true);
        painter->setPen(dashed);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect);
    }
    if (isSelected()) {
        QPen outline(Qt::white, 0.0);
        outline.setCosmetic(true);
        painter->setPen(outline);
        painter->setBrush(QColor(0, 120, 215));
        for (int i = 0; i < 8; ++i)
            painter->drawRect(handleRect(i));
    }
    painter->restore();
}

void LayoutElementItem::renderPreview()
{
    const LayoutElement* e = element();
    if (!e || !renderer || !isRasterElement())
        return;
    // Cancels a request still waiting, since the picture is being made now.
    renderTimer.stop();
    const double p = std::clamp(wantedPixelsPerMm, 4.0, 16.0);
    double pw = p * e->w;
    double ph = p * e->h;
    const double cap = cacheCap(e->type);
    const double larger = std::max(pw, ph);
    // Shrinks both sides by the same factor to keep the proportions. At 8 pixels per mm, 400 by
    // 100 mm would need 3200 by 800 pixels; a limit of 2200 turns that into 2200 by 550.
    if (larger > cap) {
        pw *= cap / larger;
        ph *= cap / larger;
    }
    const double widthBeforeTruncation = pw;
    cache = renderer->renderToImage(*e, QSize(int(pw), int(ph)), layout);
    renderedWidth = e->w;
    renderedHeight = e->h;
    // Records the resolution after the limit was applied, 5.5 in that example, for paint to
    // compare with the zoom. A value of 0 switches that comparison off.
    renderedPixelsPerMm = e->w > 0.0 ? widthBeforeTruncation / e->w : 0.0;
    update();
}

// Emits dragStarted once per mouse press, at the first real movement. Both callers use it before
// they change the element, so a listener still finds the old geometry in the model.
void LayoutElementItem::reportDragOnce()
{
    if (dragReported)
        return;
    dragReported = true;
    emit dragStarted();
}

QVariant LayoutElementItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (!syncing) {
        // Comes before the move takes effect, and the value returned replaces the proposed
        // position. This is how dragging snaps to the grid.
        if (change == ItemPositionChange) {
            reportDragOnce();
            const QPointF p = value.toPointF();
            return QPointF(snapToGrid(p.x()), snapToGrid(p.y()));
        }
        // The position is now final and already snapped, so it can be copied to the model.
        if (change == ItemPositionHasChanged) {
            if (LayoutElement* e = element()) {
                e->x = pos().x();
                e->y = pos().y();
                emit modelEdited();
            }
        }
    }
    return QGraphicsObject::itemChange(change, value);
}

void LayoutElementItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    dragReported = false;
    const LayoutElement* e = element();
    if (e && event->button() == Qt::LeftButton && unrotated(*e)) {
        const int handle = handleAt(event->pos());
        if (handle >= 0) {
            resizing = true;
            activeHandle = handle;
            // Kept in scene coordinates because the item itself moves when a left or top handle is
            // dragged, which would shift positions measured within it.
            pressScenePos = event->scenePos();
            // Each move is worked out from this starting geometry, so rounding to the grid does
            // not add up during the drag.
            x0 = e->x;
            y0 = e->y;
            w0 = e->w;
            h0 = e->h;
            event->accept();
            // Skips the base class, which would otherwise start moving the item.
            return;
        }
    }
    QGraphicsObject::mousePressEvent(event);
}

void LayoutElementItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    LayoutElement* e = resizing ? element() : nullptr;
    if (!e) {
        QGraphicsObject::mouseMoveEvent(event);
        return;
    }
    reportDragOnce();
    const QPointF d = event->scenePos() - pressScenePos;
    double x = x0, y = y0, w = w0, h = h0;
    const int hnd = activeHandle;
    const bool left = hnd == 0 || hnd == 6 || hnd == 7;
    const bool top = hnd == 0 || hnd == 1 || hnd == 2;
    if (hnd == 2 || hnd == 3 || hnd == 4)
        w = w0 + d.x();
    if (hnd == 4 || hnd == 5 || hnd == 6)
        h = h0 + d.y();
    // Moving a left handle changes position and width by opposite amounts, so the right edge stays
    // put: x = 10 and w = 40 moved by 5 give x = 15 and w = 35, still ending at 50.
    if (left) {
        x = x0 + d.x();
        w = w0 - d.x();
    }
    if (top) {
        y = y0 + d.y();
        h = h0 - d.y();
    }
    if (w < minimumSize) {
        // Takes back the excess movement, so that the right edge stays in place once the minimum
        // is reached and the element is not pushed along.
        if (left)
            x -= minimumSize - w;
        w = minimumSize;
    }
    if (h < minimumSize) {
        if (top)
            y -= minimumSize - h;
        h = minimumSize;
    }
    e->x = snapToGrid(x);
    e->y = snapToGrid(y);
    e->w = snapToGrid(w);
    e->h = snapToGrid(h);
    // The model is already up to date, so itemChange must not handle this setPos as a drag.
    // modelEdited waits until the button is released.
    syncing = true;
    prepareGeometryChange();
    setPos(e->x, e->y);
    setTransformOriginPoint(e->w / 2.0, e->h / 2.0);
    syncing = false;
    update();
    event->accept();
}

void LayoutElementItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!resizing) {
        QGraphicsObject::mouseReleaseEvent(event);
        return;
    }
    resizing = false;
    activeHandle = -1;
    // During the drag the old picture was merely stretched, so a fresh one is made for the final
    // size.
    if (isRasterElement())
        scheduleRender(350);
    emit modelEdited();
    event->accept();
}

void LayoutElementItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    const LayoutElement* e = element();
    int handle = -1;
    if (e && unrotated(*e))
        handle = handleAt(event->pos());
    // Opposite handles share a cursor, as they resize along the same line. Off the handles, or on
    // a rotated element, the cursor shows that the item can be moved.
    switch (handle) {
    case 1:
    case 5: setCursor(Qt::SizeVerCursor); break;
    case 3:
    case 7: setCursor(Qt::SizeHorCursor); break;
    case 2:
    case 6: setCursor(Qt::SizeBDiagCursor); break;
    case 0:
    case 4: setCursor(Qt::SizeFDiagCursor); break;
    default: setCursor(Qt::SizeAllCursor); break;
    }
    QGraphicsObject::hoverMoveEvent(event);
}

} // namespace printlayout
