/*
 * Shows the section scene in the host widget with a flat, parallel camera. Drawing runs through
 * showProfile, which has the scene rebuilt in the renderer for the present window size, fits the
 * camera if a reset is pending and schedules a repaint; resetView and a resize go the same way.
 * Pictures are rendered separately through renderImage with the view's camera. Font settings are
 * shared with the scene, so a screenshot changes them only for its own duration.
 */
#include "vtkviewer.h"

#include <QResizeEvent>

#include <vtkCamera.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkObjectFactory.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>
#include <iostream>

vtkStandardNewMacro(vtkViewerInteractor);

void vtkViewerInteractor::OnKeyPress()
{
    vtkRenderWindowInteractor* rwi = GetInteractor();
    // The key name can be null, and a std::string must not be built from a null pointer.
    const std::string key = rwi && rwi->GetKeySym() ? rwi->GetKeySym() : "";
    std::cout << "Pressed " << key << std::endl;
    if (key == "z" || key == "Z")
        std::cout << "Z Reset to an axial view - Disabled" << std::endl;
    else if (key == "y" || key == "Y")
        std::cout << "Y Reset to an coronal view - Disabled" << std::endl;
    else if (key == "x" || key == "X")
        std::cout << "X Reset to an sagittal view - Disabled" << std::endl;
}

void vtkViewerInteractor::OnLeftButtonDown()
{
    vtkRenderWindowInteractor* rwi = GetInteractor();
    if (!rwi)
        return;
    // The base style starts an interaction only if it sees the press. Unforwarded, a plain left
    // drag does not start that style's window/level change.
    if (rwi->GetShiftKey()) {
        std::cout << "Shift held. ";
        vtkInteractorStyleImage::OnLeftButtonDown();
    }
    if (rwi->GetControlKey())
        std::cout << "Control held. ";
    if (rwi->GetAltKey())
        std::cout << "Alt held. ";
    std::cout << "Pressed left mouse button." << std::endl;
}

vtkViewer::vtkViewer(QWidget* parent) : QVTKHostWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("vtkViewer"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    // This switch is static: it silences VTK warnings for the whole process, not just for this
    // view.
    vtkObject::SetGlobalWarningDisplay(0);

    renderer = vtkSmartPointer<vtkRenderer>::New();
    renderer->GetActiveCamera()->ParallelProjectionOn();
    renderer->ResetCamera();
    QSurfaceFormat fmt = QVTKHostWidget::defaultFormat();
    fmt.setProfile(QSurfaceFormat::CompatibilityProfile);
    // Replaces the core profile format set by the host's constructor, which works because no
    // context exists yet at this point.
    setFormat(fmt);
    setEnableHiDPI(true);
    renderer->SetBackground(1.0, 1.0, 1.0);
    renderWindow()->AddRenderer(renderer);
    auto style = vtkSmartPointer<vtkViewerInteractor>::New();
    // Takes the place of the trackball camera style the host installed, which would let a drag
    // rotate the section.
    interactor()->SetInteractorStyle(style);
}

vtkViewer::~vtkViewer()
{
    if (renderer)
        renderer->RemoveAllViewProps();
}

QSize vtkViewer::windowSize() const
{
    const qreal ratio = devicePixelRatioF();
    return QSize(qMax(1, int(width() * ratio)), qMax(1, int(height() * ratio)));
}

void vtkViewer::showProfile(int mode)
{
    // On failure a pending camera reset stays pending, so the fit happens at the first draw that
    // succeeds.
    if (!assembleScene(renderer, mode, windowSize()))
        return;
    if (resetCameraPending) {
        fitCamera(renderer, windowSize());
        resetCameraPending = false;
    }
    renderVTK();
}

void vtkViewer::resetView(int mode)
{
    resetCameraPending = true;
    showProfile(mode);
}

QImage vtkViewer::grabSection(const QSize& size)
{
    return renderImage(ProfileShowType::Redraw, size, renderer->GetActiveCamera());
}

double vtkViewer::largestScreenshotScale() const
{
    const QSize shown = windowSize();
    const int side = largestWindowSide();
    if (side <= 0)
        return 1.0;
    const double pixels = double(shown.width()) * shown.height();
    // Two limits apply: the longer side must fit the largest window side, and the pixel count
    // grows with the square of the scale. For a 1000 x 500 view, a side limit of 16000 allows 16,
    // but a budget of 50 million pixels allows only the root of 100, so the result is 10.
    return std::max(1.0, std::min(double(side) / std::max(shown.width(), shown.height()),
                                  std::sqrt(double(largestPicturePixels) / pixels)));
}

QImage vtkViewer::screenshot(double scale, QString* problem)
{
    // NaN and infinity count as 1, as the size below could not be computed from them.
    const double s = std::isfinite(scale) ? std::max(1.0, scale) : 1.0;
    const QSize shown = windowSize();
    const QSize wanted(std::max(1, int(shown.width() * s)), std::max(1, int(shown.height() * s)));
    // One window of the picture's own size: the texts, placed and sized in
    // window pixels, then stand where they stand on screen.
    const QString tooLarge = pictureSizeProblem(wanted, wanted);
    if (!tooLarge.isEmpty()) {
        if (problem)
            *problem = tooLarge;
        return QImage();
    }
    // The scene keeps these two settings between draws; left changed, the next redraw on screen
    // would use the screenshot's font scale.
    const double savedScale = fontScale;
    const bool savedMode = screenshotFontMode;
    fontScale = s;
    screenshotFontMode = true;
    QImage image = renderImage(ProfileShowType::Redraw, wanted, renderer->GetActiveCamera());
    fontScale = savedScale;
    screenshotFontMode = savedMode;
    return image;
}

void vtkViewer::resizeEvent(QResizeEvent* e)
{
    QVTKHostWidget::resizeEvent(e);
    // The scene is assembled for a given window size, so a new size needs a rebuild; without a
    // grid there is nothing to rebuild.
    if (sectionArrays().grid())
        showProfile(ProfileShowType::Redraw);
}
