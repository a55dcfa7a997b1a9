#pragma once
// A QOpenGLWidget that hosts a VTK render window. VTK renders into its own
// framebuffer inside the widget's context and blits the frame into the widget's
// framebuffer; Qt input events are forwarded to the VTK interactor.

#include <QOpenGLWidget>
#include <QSurfaceFormat>

#include <vtkSmartPointer.h>

class vtkGenericOpenGLRenderWindow;
class vtkGenericRenderWindowInteractor;
class vtkRenderWindowInteractor;
class vtkObject;

class QVTKHostWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit QVTKHostWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~QVTKHostWidget() override;

    // The render window drawn by this widget; replaceable.
    vtkGenericOpenGLRenderWindow* renderWindow() const;
    void setRenderWindow(vtkGenericOpenGLRenderWindow* window);

    // The interactor that receives the widget's mouse, wheel and key events.
    vtkRenderWindowInteractor* interactor() const;

    // Schedules a repaint: VTK renders on the next paint, not at once.
    void renderVTK();

    // The surface format VTK needs (OpenGL 3.2 core, depth and stencil).
    static QSurfaceFormat defaultFormat(bool stereoCapable = false);

    // Device pixels follow the screen's pixel ratio; kept for callers written
    // against VTK's own widget.
    void setEnableHiDPI(bool enable) { hiDPI = enable; }
    bool enableHiDPI() const { return hiDPI; }

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private slots:
    void releaseContext();

private:
    void attachObservers();
    void detachObservers();
    void onVTKEvent(vtkObject* caller, unsigned long eventId, void* callData);
    void setEventPosition(const QPointF& pos, Qt::KeyboardModifiers mods, char keyCode = 0,
                          int repeat = 0, const char* keySym = nullptr);
    void cleanupGL();
    qreal pixelRatio() const;

    vtkSmartPointer<vtkGenericOpenGLRenderWindow> window;
    vtkSmartPointer<vtkGenericRenderWindowInteractor> iren;
    unsigned long makeCurrentTag = 0;
    unsigned long isCurrentTag = 0;
    unsigned long frameTag = 0;
    unsigned long renderTag = 0;
    bool glReady = false;
    bool hiDPI = true;
};
