#pragma once
// The program's trace and traveltime painters as the print layout uses them:
// seismic traces elements, traveltime diagrams and spread-geometry plots draw
// with the same code as the trace views, in print colours; section elements
// are pictures of the main window's section view.

#include "render_context.h"

#include <functional>
#include <memory>

class SectionModeLook;
class vtkViewer;

class ProjectLayoutViews : public printlayout::LayoutViews {
public:
    ProjectLayoutViews();
    ~ProjectLayoutViews() override;

    // The section view whose pictures section elements show; null: none.
    vtkViewer* section = nullptr;
    // Dresses the section view for a picture of a mode as the main window
    // would switch to it (palette and contour lines); unset: the view's
    // palette as `paletteForMode` gives it and ten contour lines.
    std::function<std::unique_ptr<SectionModeLook>(int mode)> lookFor;

    bool hasModelGrid() const override;
    printlayout::SectionViewState sectionState() const override;
    void showSection(int mode, bool title, bool scalarBar, bool watermark) override;
    void restoreSection(const printlayout::SectionViewState& state) override;
    int sectionWindowWidth() const override;
    bool saveSectionScreenshot(const QString& path, double scale) override;
    bool valueRange(printlayout::SectionFamily family, double* min, double* max) const override;
    QColor differenceColor(double t) const override;
    QString aiWatermarkText() const override;

    bool paintTraces(QPainter& painter, const TomoDocument& doc, int traceSet, bool filtered,
                     QSizeF plotSize) override;
    bool paintTravelTimes(QPainter& painter, const TomoDocument& doc, const refractionDataStructure* layers,
                          bool computed, bool widePens, QSize size) override;
    bool paintGeometryPlot(QPainter& painter, const printlayout::GeometryPlotRequest& request) override;
    // The GRM profile as the refraction window draws it: filled layers,
    // velocity legend and boreholes.
    printlayout::PlotMeasure paintRefractionProfile(QPainter& painter, const printlayout::RefractionProfileRequest& request,
                                                    QSize size) override;

private:
    // The look the section is shown with from showSection to restoreSection.
    std::unique_ptr<SectionModeLook> look;
};
