/*
 * Couples a VTK render window to Qt's OpenGL widget: Qt owns the context and decides when to
 * paint, VTK draws when paintGL lets it. Input goes the other way: each mouse, wheel or key
 * handler first stores position and modifiers in the interactor, then invokes the matching VTK
 * event, and the interactor style's render request comes back as update(). The flag glReady tells
 * whether the window holds GL resources in the current context; initializeGL sets it and cleanupGL
 * clears it. Work on those resources needs the widget's context current.
 */
#include "qvtk_host_widget.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QWheelEvent>

#include <vtkCallbackCommand.h>
#include <vtkCommand.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkGenericRenderWindowInteractor.h>
#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkOpenGLState.h>
#include <vtkRendererCollection.h>

#include <cmath>

namespace {

// Trampoline from a VTK observer to the widget.
template <typename F>
unsigned long observe(vtkObject* subject, unsigned long event, F&& handler)
{
    // Keeps the handler alive on the heap for as long as the command exists. The subject holds the
    // command after this function returns, so removing the observer, or destroying the subject,
    // ends in the delete callback that frees the holder.
    struct Holder {
        F f;
    };
    auto cmd = vtkSmartPointer<vtkCallbackCommand>::New();
    auto* holder = new Holder{std::forward<F>(handler)};
    cmd->SetClientData(holder);
    cmd->SetCallback([](vtkObject* caller, unsigned long id, void* client, void* callData) {
        static_cast<Holder*>(client)->f(caller, id, callData);
    });
    cmd->SetClientDataDeleteCallback([](void* client) { delete static_cast<Holder*>(client); });
    return subject->AddObserver(event, cmd);
}

// Translates Qt key codes to the key names VTK's styles compare against. Other keys give null, and
// for those a character, if there is one, travels as the key code instead.
const char* keySymFor(int key)
{
    switch (key) {
    case Qt::Key_Left: return "Left";
    case Qt::Key_Right: return "Right";
    case Qt::Key_Up: return "Up";
    case Qt::Key_Down: return "Down";
    case Qt::Key_Escape: return "Escape";
    case Qt::Key_Return: return "Return";
    case Qt::Key_Space: return "space";
    case Qt::Key_Shift: return "Shift_L";
    case Qt::Key_Control: return "Control_L";
    case Qt::Key_Plus: return "plus";
    case Qt::Key_Minus: return "minus";
    default: return nullptr;
    }
}

} // namespace

QSurfaceFormat QVTKHostWidget::defaultFormat(bool stereoCapable)
{
    QSurfaceFormat fmt;
    fmt.setRenderableType(QSurfaceFormat::OpenGL);
    fmt.setVersion(3, 2);
    fmt.setProfile(QSurfaceFormat::CoreProfile);
    fmt.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    fmt.setRedBufferSize(8);
    fmt.setGreenBufferSize(8);
    fmt.setBlueBufferSize(8);
    fmt.setDepthBufferSize(24);
    fmt.setStencilBufferSize(8);
    fmt.setAlphaBufferSize(8);
    // No multisampling here, in line with the SetMultiSamples(0) given to the VTK window, whose
    // finished frame is blitted into this framebuffer.
    fmt.setSamples(0);
    fmt.setStereo(stereoCapable);
    return fmt;
}

QVTKHostWidget::QVTKHostWidget(QWidget* parent, Qt::WindowFlags flags) : QOpenGLWidget(parent, flags)
{
    // The format has to be set before the widget is first shown, since the context is created from
    // it; a subclass can still replace it in its own constructor.
    setFormat(defaultFormat());
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is down, and VTK would get no hover
    // movement.
    setMouseTracking(true);
    setUpdateBehavior(QOpenGLWidget::NoPartialUpdate);

    iren = vtkSmartPointer<vtkGenericRenderWindowInteractor>::New();
    // Rendering is driven by Qt's paint cycle: the interactor only asks for a repaint.
    iren->EnableRenderOff();
    auto style = vtkSmartPointer<vtkInteractorStyleTrackballCamera>::New();
    iren->SetInteractorStyle(style);
    // With rendering switched off, the interactor's Render() still fires RenderEvent; this
    // observer turns it into a Qt repaint, so several requests can merge into one frame.
    renderTag = observe(iren, vtkCommand::RenderEvent, [this](vtkObject*, unsigned long, void*) { update(); });

    // Comes last because setRenderWindow ties the window to the interactor created above.
    setRenderWindow(vtkSmartPointer<vtkGenericOpenGLRenderWindow>::New());
}

QVTKHostWidget::~QVTKHostWidget()
{
    // VTK's GL objects must be freed while their context exists and is current. The window's
    // observers stay attached until that is done, because VTK may ask for the context during the
    // release.
    makeCurrent();
    cleanupGL();
    doneCurrent();
    // The base class destroys the context after this destructor: its
    // aboutToBeDestroyed must not call back into the part already gone.
    if (QOpenGLContext* gl = context())
        disconnect(gl, nullptr, this, nullptr);
    detachObservers();
    // The interactor is reference counted and may outlive the widget, and its observer captures
    // this widget's pointer.
    if (iren)
        iren->RemoveObserver(renderTag);
}

vtkGenericOpenGLRenderWindow* QVTKHostWidget::renderWindow() const
{
    return window;
}

vtkRenderWindowInteractor* QVTKHostWidget::interactor() const
{
    return iren;
}

// Swaps the window in a fixed order: free the old one's GL resources in the context, detach its
// observers, then configure and connect the new one. Passing the current window changes nothing;
// passing null leaves the widget without a window, and paintGL then draws nothing.
void QVTKHostWidget::setRenderWindow(vtkGenericOpenGLRenderWindow* newWindow)
{
    if (newWindow == window.Get())
        return;
    if (window) {
        if (glReady && context()) {
            makeCurrent();
            cleanupGL();
            doneCurrent();
        }
        detachObservers();
        window->SetInteractor(nullptr);
    }
    window = newWindow;
    glReady = false;
    if (!window)
        return;
    // Keeps the window closed for rendering outside paintGL: a Render() called from elsewhere has
    // no effect, as Qt's framebuffer may not be bound then.
    window->SetReadyForRendering(false);
    // The frame goes to whichever framebuffer is bound at that moment, which inside paintGL is the
    // widget's own.
    window->SetFrameBlitModeToBlitToCurrent();
    window->SetOwnContext(false);
    window->SetMultiSamples(0);
    iren->SetRenderWindow(window);
    window->SetInteractor(iren);
    attachObservers();
    if (context()) {
        // The widget already has a context: adopt it right away.
        makeCurrent();
        // Qt calls initializeGL once per context, so a window that arrives later has to be
        // initialised by hand.
        initializeGL();
        doneCurrent();
    }
    update();
}

void QVTKHostWidget::attachObservers()
{
    makeCurrentTag = observe(window, vtkCommand::WindowMakeCurrentEvent, [this](vtkObject*, unsigned long, void*) {
        if (context() && QOpenGLContext::currentContext() != context())
            makeCurrent();
    });
    // VTK passes a pointer to a bool as the call data and reads the answer from it after the
    // event.
    isCurrentTag = observe(window, vtkCommand::WindowIsCurrentEvent, [this](vtkObject*, unsigned long, void* data) {
        if (data)
            *static_cast<bool*>(data) = context() && QOpenGLContext::currentContext() == context();
    });
    // A frame is finished inside paintGL; nothing to swap here.
    frameTag = observe(window, vtkCommand::WindowFrameEvent, [](vtkObject*, unsigned long, void*) {});
}

void QVTKHostWidget::detachObservers()
{
    if (!window)
        return;
    window->RemoveObserver(makeCurrentTag);
    window->RemoveObserver(isCurrentTag);
    window->RemoveObserver(frameTag);
    makeCurrentTag = isCurrentTag = frameTag = 0;
}

qreal QVTKHostWidget::pixelRatio() const
{
    return hiDPI ? devicePixelRatioF() : 1.0;
}

void QVTKHostWidget::cleanupGL()
{
    // The glReady test makes a second call harmless, as when the context is released first and the
    // widget destroyed afterwards.
    if (window && glReady) {
        window->SetReadyForRendering(true);
        window->ReleaseGraphicsResources(window);
        window->Finalize();
        window->SetReadyForRendering(false);
    }
    glReady = false;
}

void QVTKHostWidget::initializeGL()
{
    if (!window)
        return;
    window->SetReadyForRendering(true);
    glReady = window->InitializeFromCurrentContext();
    if (!glReady) {
        window->OpenGLInitContext();
        glReady = true;
    }
    window->SetReadyForRendering(false);
    const qreal dpr = pixelRatio();
    // VTK wants device pixels while Qt's sizes are logical: a width of 401 at ratio 1.5 becomes
    // 602. The lower bound of 1 keeps a collapsed widget from giving an empty window.
    window->SetSize(std::max(1, int(std::lround(width() * dpr))), std::max(1, int(std::lround(height() * dpr))));
    if (!iren->GetInitialized())
        iren->Initialize();
    // This can run more than once for the same context when the window is replaced; the unique
    // connection prevents a second call to releaseContext.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &QVTKHostWidget::releaseContext,
            Qt::UniqueConnection);
}

// Runs while the context is about to go but can still be made current, for instance when the
// widget moves to another top-level window. Qt then calls initializeGL for the new context, which
// sets the window up again.
void QVTKHostWidget::releaseContext()
{
    makeCurrent();
    cleanupGL();
    doneCurrent();
}

void QVTKHostWidget::resizeGL(int w, int h)
{
    if (!window)
        return;
    const qreal dpr = pixelRatio();
    const int pw = std::max(1, int(std::lround(w * dpr)));
    const int ph = std::max(1, int(std::lround(h * dpr)));
    window->SetSize(pw, ph);
    // The interactor keeps its own size, which it needs for flipping the y coordinate of events.
    iren->UpdateSize(pw, ph);
}

void QVTKHostWidget::paintGL()
{
    // Skips painting before initialisation and after the context was released.
    if (!window || !glReady)
        return;
    // Qt may have touched GL state and bound its own framebuffer since the last
    // frame: make VTK's state cache reread it before rendering.
    vtkOpenGLState* state = window->GetState();
    state->Reset();
    // Saves the state Qt left behind, after the reread, so that Pop can hand it back once VTK has
    // rendered.
    state->Push();
    window->SetReadyForRendering(true);
    window->Render();
    window->SetReadyForRendering(false);
    state->Pop();
}

void QVTKHostWidget::renderVTK()
{
    update();
}

bool QVTKHostWidget::event(QEvent* e)
{
    if (e->type() == QEvent::TouchBegin)
        e->accept();
    return QOpenGLWidget::event(e);
}

// Must run before the event is invoked, because styles read position and modifiers from the
// interactor. Positions become device pixels, and y is flipped as VTK counts from the bottom: in a
// window 300 pixels high, Qt's row 0 becomes 299.
void QVTKHostWidget::setEventPosition(const QPointF& pos, Qt::KeyboardModifiers mods, char keyCode, int repeat,
                                      const char* keySym)
{
    const qreal dpr = pixelRatio();
    iren->SetEventInformationFlipY(int(std::lround(pos.x() * dpr)), int(std::lround(pos.y() * dpr)),
                                   (mods & Qt::ControlModifier) ? 1 : 0, (mods & Qt::ShiftModifier) ? 1 : 0,
                                   keyCode, repeat, keySym);
    // The call above has no argument for Alt, so it is set separately.
    iren->SetAltKey((mods & Qt::AltModifier) ? 1 : 0);
}

void QVTKHostWidget::mousePressEvent(QMouseEvent* e)
{
    setEventPosition(e->position(), e->modifiers());
    switch (e->button()) {
    case Qt::LeftButton: iren->InvokeEvent(vtkCommand::LeftButtonPressEvent, e); break;
    case Qt::MiddleButton: iren->InvokeEvent(vtkCommand::MiddleButtonPressEvent, e); break;
    case Qt::RightButton: iren->InvokeEvent(vtkCommand::RightButtonPressEvent, e); break;
    default: break;
    }
    e->accept();
}

void QVTKHostWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    iren->SetRepeatCount(1);
    // Qt sends a double click in place of the second press; forwarding it as a press keeps VTK's
    // presses and releases paired.
    mousePressEvent(e);
    iren->SetRepeatCount(0);
}

void QVTKHostWidget::mouseReleaseEvent(QMouseEvent* e)
{
    setEventPosition(e->position(), e->modifiers());
    switch (e->button()) {
    case Qt::LeftButton: iren->InvokeEvent(vtkCommand::LeftButtonReleaseEvent, e); break;
    case Qt::MiddleButton: iren->InvokeEvent(vtkCommand::MiddleButtonReleaseEvent, e); break;
    case Qt::RightButton: iren->InvokeEvent(vtkCommand::RightButtonReleaseEvent, e); break;
    default: break;
    }
    e->accept();
}

void QVTKHostWidget::mouseMoveEvent(QMouseEvent* e)
{
    setEventPosition(e->position(), e->modifiers());
    iren->InvokeEvent(vtkCommand::MouseMoveEvent, e);
    e->accept();
}

void QVTKHostWidget::wheelEvent(QWheelEvent* e)
{
    setEventPosition(e->position(), e->modifiers());
    const QPoint delta = e->angleDelta();
    // Falls back to the horizontal delta when there is no vertical one. Only the sign counts: a
    // delta of 120 and one of 15 each send one wheel event, and 0 sends none.
    const int d = delta.y() != 0 ? delta.y() : delta.x();
    if (d > 0)
        iren->InvokeEvent(vtkCommand::MouseWheelForwardEvent, e);
    else if (d < 0)
        iren->InvokeEvent(vtkCommand::MouseWheelBackwardEvent, e);
    e->accept();
}

void QVTKHostWidget::keyPressEvent(QKeyEvent* e)
{
    const QByteArray text = e->text().toLatin1();
    const char code = text.isEmpty() ? 0 : text.at(0);
    const char* sym = keySymFor(e->key());
    // Key events carry no position, so the cursor's present place is used, converted to widget
    // coordinates.
    const QPointF pos = mapFromGlobal(QCursor::pos());
    setEventPosition(pos, e->modifiers(), code, e->isAutoRepeat() ? 1 : 0, sym);
    iren->InvokeEvent(vtkCommand::KeyPressEvent, e);
    // CharEvent follows KeyPressEvent just for keys that produce text; an arrow key sends the
    // press alone, with its key name.
    if (code)
        iren->InvokeEvent(vtkCommand::CharEvent, e);
    e->accept();
}

void QVTKHostWidget::keyReleaseEvent(QKeyEvent* e)
{
    const QByteArray text = e->text().toLatin1();
    const char code = text.isEmpty() ? 0 : text.at(0);
    const QPointF pos = mapFromGlobal(QCursor::pos());
    setEventPosition(pos, e->modifiers(), code, 0, keySymFor(e->key()));
    iren->InvokeEvent(vtkCommand::KeyReleaseEvent, e);
    e->accept();
}

void QVTKHostWidget::enterEvent(QEnterEvent* e)
{
    iren->InvokeEvent(vtkCommand::EnterEvent, e);
    QOpenGLWidget::enterEvent(e);
}

void QVTKHostWidget::leaveEvent(QEvent* e)
{
    iren->InvokeEvent(vtkCommand::LeaveEvent, e);
    QOpenGLWidget::leaveEvent(e);
}
