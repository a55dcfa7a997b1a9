#pragma once
// The velocity-section view: a SectionScene shown in a VTK render window on
// the Qt host widget. Callers change a public setting and call showProfile(6)
// to redraw; every call rebuilds the scene and keeps only the camera.
//
// Mouse: the wheel zooms, Shift + left drag pans, the middle button pans; a
// plain left drag does nothing.

#include "qvtk_host_widget.h"
#include "section_scene.h"

#include <vtkInteractorStyleImage.h>
#include <vtkRenderer.h>

class vtkRenderer;

class vtkViewerInteractor : public vtkInteractorStyleImage {
public:
    static vtkViewerInteractor* New();
    vtkTypeMacro(vtkViewerInteractor, vtkInteractorStyleImage);

    void OnKeyPress() override;
    // Character shortcuts of the base style (wireframe, quit, stereo...) are off.
    void OnChar() override {}
    void OnLeftButtonDown() override;
};

class vtkViewer : public QVTKHostWidget, public SectionScene {
    Q_OBJECT
public:
    explicit vtkViewer(QWidget* parent = nullptr);
    ~vtkViewer() override;

    // The section's colour palette and the widget's Qt palette, told apart by type.
    using SectionScene::setPalette;
    using QWidget::setPalette;

    // Draws `mode` (6: the current mode again). Nothing happens while no
    // grid was built.
    void showProfile(int mode);
    // Resets the camera to the whole section, then showProfile(mode).
    void resetView(int mode);

    vtkRenderer* getRenderer() const { return renderer; }
    void setWorkFolder(const std::string& folder) { workFolder = folder; }

    // A picture of the current scene as the view's camera shows it.
    QImage grabSection(const QSize& size);
    // The view as it is shown, `scale` times larger in both directions (a
    // scale below 1 counts as 1), the texts and the overlay lines enlarged
    // alike. A null image when it cannot be rendered; `problem`, when given,
    // then says why if the size is to blame.
    QImage screenshot(double scale, QString* problem = nullptr);
    // The largest scale whose screenshot can be rendered (at least 1).
    double largestScreenshotScale() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QSize windowSize() const;

    vtkSmartPointer<vtkRenderer> renderer;
    std::string workFolder;
};
