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
    vtkObject::SetGlobalWarningDisplay(0);

    renderer = vtkSmartPointer<vtkRenderer>::New();
    renderer->GetActiveCamera()->ParallelProjectionOn();
    renderer->ResetCamera();
    QSurfaceFormat fmt = QVTKHostWidget::defaultFormat();
    fmt.setProfile(QSurfaceFormat::CompatibilityProfile);
    setFormat(fmt);
    setEnableHiDPI(true);
    renderer->SetBackground(1.0, 1.0, 1.0);
    renderWindow()->AddRenderer(renderer);
    auto style = vtkSmartPointer<vtkViewerInteractor>::New();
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

QImage vtkViewer::screenshot(double scale)
{
    const double s = std::isfinite(scale) ? std::max(1.0, scale) : 1.0;
    const QSize shown = windowSize();
    const QSize wanted(std::max(1, int(shown.width() * s)), std::max(1, int(shown.height() * s)));
    // Large pictures are put together from tiles of a smaller window; the
    // texts then grow with the tiles' magnification.
    constexpr int largestWindow = 4096;
    const int m = std::max(1, (std::max(wanted.width(), wanted.height()) + largestWindow - 1) / largestWindow);
    const QSize window(std::max(1, wanted.width() / m), std::max(1, wanted.height() / m));
    const double savedScale = fontScale;
    const bool savedMode = screenshotFontMode;
    fontScale = s / m;
    screenshotFontMode = true;
    QImage image = renderImage(ProfileShowType::Redraw, window, renderer->GetActiveCamera(), m);
    fontScale = savedScale;
    screenshotFontMode = savedMode;
    if (!image.isNull() && image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

void vtkViewer::resizeEvent(QResizeEvent* e)
{
    QVTKHostWidget::resizeEvent(e);
    if (sectionArrays().grid())
        showProfile(ProfileShowType::Redraw);
}
