/*
 * Draws one page in millimetre scene units and lets the user zoom, pan and measure it. The scene
 * paints the paper as its background from a stored page setup, while the view's transform alone
 * holds the zoom as pixels per millimetre. The rulers keep no scale of their own: they read the
 * view's transform and origin on each paint. Mouse moves in the view reach them through the
 * editor, which is also told of zoom, scroll and size changes.
 */
#pragma once
// The editor's page view: the scene of one page (paper, shadow, grid, margin
// frame), the zoomable and pannable view on it and the two millimetre rulers.

#include "print_layout.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPoint>
#include <QPointF>
#include <QWidget>

namespace printlayout {

class PrintLayoutEditor;

class PageScene : public QGraphicsScene {
    Q_OBJECT
public:
    explicit PageScene(QObject* parent = nullptr);
    ~PageScene() override;

    void setPageSetup(const PageSetup& setup);
    // Refers to the scene's own copy, so a later setPageSetup changes what the reference shows.
    const PageSetup& pageSetup() const { return setup; }

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    PageSetup setup;
};

class LayoutView : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr double minZoomPercent = 5.0;
    static constexpr double maxZoomPercent = 1600.0;

    LayoutView(QGraphicsScene* scene, PrintLayoutEditor* editor, QWidget* parent = nullptr);
    ~LayoutView() override;

    // Per cent of the real paper size.
    double zoomPercent() const;
    void zoomBy(double factor, bool anchorUnderMouse);
    void setZoomPercent(double percent);
    void updateCursor();

    // Sets the flag only; call updateCursor afterwards to show the matching cursor.
    void setHandTool(bool on) { handTool = on; }
    bool handToolOn() const { return handTool; }
    bool isPanning() const { return panning; }
    bool spaceIsHeld() const { return spaceHeld; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void zoomChanged();
    void showCursorOnRulers(const QPointF& scenePos, bool visible);

    // May be null: the view tests it before each use and then works without rulers, nudging or
    // zoom indicator.
    PrintLayoutEditor* editor = nullptr;
    bool handTool = false;
    bool spaceHeld = false;
    bool panning = false;
    // Viewport pixels of the last pan event; meaningful only while panning is true.
    QPoint lastPanPos;
};

class LayoutRuler : public QWidget {
    Q_OBJECT
public:
    // Pixels across the ruler; the tick lines in paintEvent end at 19, its last pixel.
    static constexpr int thickness = 20;

    LayoutRuler(int orientation, LayoutView* view, QWidget* parent = nullptr);
    ~LayoutRuler() override;

    void setCursorPos(const QPointF& scenePos, bool visible);
    bool cursorShown() const { return cursorVisible; }
    // Major and minor tick steps (mm) at a scale of `pixelsPerMm`.
    static double majorStep(double pixelsPerMm);
    static double minorStep(double major, double pixelsPerMm);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // 0 is the horizontal ruler, any other value the vertical one.
    int orientation = 0;
    LayoutView* view = nullptr;
    QPointF cursorPos;
    bool cursorVisible = false;
};

} // namespace printlayout
