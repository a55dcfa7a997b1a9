#pragma once
// One element of the shown page in the editor's page scene. Scene units are
// millimetres. The item looks its element up by id on every use (undo replaces
// the whole layout), snaps moves to half millimetres, resizes through eight
// handles and shows costly elements from an image rendered on a timer. An
// element left out of the printed page (Visible off) stays in the scene,
// selectable, drawn faint inside a dashed outline.

#include "layout_renderer.h"
#include "print_layout.h"

#include <QGraphicsObject>
#include <QImage>
#include <QPointF>
#include <QTimer>

#include <string>

namespace printlayout {

class LayoutElementItem : public QGraphicsObject {
    Q_OBJECT
public:
    // Grid of moves and resizes, in mm.
    static constexpr double snapStep = 0.5;
    // Smallest width and height a resize leaves, in mm.
    static constexpr double minimumSize = 5.0;

    LayoutElementItem(const std::string& id, PrintLayout* layout, const LayoutRenderer* renderer,
                      QGraphicsItem* parent = nullptr);
    ~LayoutElementItem() override;

    const std::string& elementId() const { return id; }
    LayoutElement* element() const;
    bool isRasterElement() const;
    // Position, stacking, rotation and opacity from the element.
    void syncFromElement();
    // Drops the cached picture; a new one follows shortly.
    void invalidateRender();
    QRectF handleRect(int index) const;
    int handleAt(const QPointF& itemPos) const;

    // The cache and its resolution (pixels per mm), for tests and tools.
    const QImage& cachedImage() const { return cache; }
    double cachedPixelsPerMm() const { return renderedPixelsPerMm; }
    double wantedResolution() const { return wantedPixelsPerMm; }
    bool renderPending() const { return renderTimer.isActive(); }
    int renderDelay() const { return renderTimer.interval(); }
    // Longest side of the cached picture of an element type, in pixels.
    static int cacheCap(int type);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void dragStarted();
    void modelEdited();

public slots:
    void renderPreview();

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void applyGeometry(const LayoutElement& e);
    void reportDragOnce();
    void scheduleRender(int ms);

    std::string id;
    PrintLayout* layout = nullptr;
    const LayoutRenderer* renderer = nullptr;
    QImage cache;
    QTimer renderTimer;
    bool syncing = false;
    bool resizing = false;
    bool dragReported = false;
    double renderedWidth = -1.0;
    double renderedHeight = -1.0;
    double wantedPixelsPerMm = 0.0;
    double renderedPixelsPerMm = 0.0;
    int activeHandle = -1;
    QPointF pressScenePos;
    double x0 = 0.0, y0 = 0.0, w0 = 0.0, h0 = 0.0;
};

// Nearest multiple of the snap step.
double snapToGrid(double v);

} // namespace printlayout
