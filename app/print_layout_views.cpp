// Trace and traveltime pictures of the print layout, drawn by the views' painters.
#include "print_layout_views.h"

#include "drawTraces.h"
#include "borehole_register.h"
#include "geometry_plot_painter.h"
#include "refractionplot.h"
#include "tomodocument.h"
#include "section_colours.h"
#include "section_mode_look.h"
#include "traveltime_plot_painter.h"
#include "vtkviewer.h"

#include <QPainter>

#include <vtkCamera.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cmath>

// Draws the pictures of a print layout in two ways. Traces, traveltimes, geometry and refraction
// profiles go through a plot object made for the call and dropped on return, so no state is
// carried over. The section pictures borrow the live section view and change its settings in
// place: take sectionState first, then call showSection and saveSectionScreenshot, and hand the
// saved state to restoreSection. The pointer to that view may be null, which the section methods
// answer with false, zero, a default state or no action.
ProjectLayoutViews::ProjectLayoutViews() = default;

ProjectLayoutViews::~ProjectLayoutViews() = default;

bool ProjectLayoutViews::paintTraces(QPainter& painter, const TomoDocument& doc, int traceSet, bool filtered,
                                     QSizeF plotSize)
{
    if (traceSet < 0 || traceSet >= int(doc.traceSets.size()) || plotSize.width() <= 0 || plotSize.height() <= 0)
        return false;
    // The seismogram shows a shot: the first one recorded in the trace set.
    const int shot = doc.shotIndexForTraceSet(traceSet);
    if (shot < 0)
        return false;
    // The seismogram only reads the document; it is drawn off-screen and dropped.
    drawTraces view;
    view.setPrintMode(true);
    // The cast only satisfies the setter's pointer type. The view is a local, so the pointer it
    // holds to the document ends with this call.
    view.setTomoDoc(const_cast<TomoDocument*>(&doc));
    view.setIndex(shot);
    view.showFiltered = filtered;
    view.draw(painter, plotSize.width(), plotSize.height());
    return true;
}

bool ProjectLayoutViews::paintTravelTimes(QPainter& painter, const TomoDocument& doc,
                                          const refractionDataStructure* layers, bool computed, bool widePens,
                                          QSize size)
{
    // QSize holds whole pixels, so anything under 1 in either direction leaves nothing to paint.
    if (size.width() < 1 || size.height() < 1)
        return false;
    TravelTimePlotPainter plot;
    plot.setTomoDoc(const_cast<TomoDocument*>(&doc));
    plot.refraction = const_cast<refractionDataStructure*>(layers);
    plot.showComputed = computed;
    plot.thickLines = widePens;
    plot.paint(painter, size.width(), size.height());
    return true;
}

bool ProjectLayoutViews::paintGeometryPlot(QPainter& painter, const printlayout::GeometryPlotRequest& request)
{
    GeometryPlotPainter plot;
    plot.symbolScale = request.symbolScale;
    // The bounds are given the bare plot size; the margin is added separately below.
    plot.setBounds(request.xMin, request.xMax, request.zMin, request.zMax, request.plotSize.width(),
                   request.plotSize.height());
    // Half the margin goes on each side. With a margin of 80 and a plot height of 400, the plot
    // starts at 40 and its lower edge lies at 440.
    const double half = request.margin / 2.0;
    const double bottom = half + request.plotSize.height();
    // The grid is painted before the symbols so that it lies beneath them; the axes follow at the
    // end.
    if (request.showAxes) {
        plot.drawXGrid(painter, bottom, half);
        plot.drawYGrid(painter, half, half);
    }
    painter.save();
    // Symbols and labels are placed relative to the plot's corner, so the painter is shifted by
    // the half margin. Grid and axes get that offset as arguments instead and must stay outside
    // this shift.
    painter.translate(half, half);
    for (const printlayout::GeometryRow& shot : request.shots)
        plot.drawShot(painter, shot.x, shot.z);
    int labelled = -1;
    for (const printlayout::GeometryRow& geophone : request.geophones) {
        plot.drawGeophone(painter, geophone.x, geophone.z);
        if (request.labelLines && geophone.line != labelled) {
            plot.drawLineLabel(painter, geophone.x, geophone.z, geophone.line);
            labelled = geophone.line;
        }
    }
    painter.restore();
    if (request.showAxes) {
        plot.drawXAxis(painter, bottom, half);
        plot.drawYAxis(painter, half, half);
    }
    return true;
}

printlayout::PlotMeasure ProjectLayoutViews::paintRefractionProfile(
    QPainter& painter, const printlayout::RefractionProfileRequest& request, QSize size)
{
    refractionPlot plot;
    printlayout::setUpProfilePlot(plot, request);
    plot.legendVelocities = request.velocities;
    // The plot gets a pointer into the request's borehole register, not a copy, so the register
    // must live until painting is done.
    plot.boreholes = request.boreholes ? &request.boreholes->boreholes : nullptr;
    plot.showBoreholes = request.boreholes != nullptr;
    plot.enlarge = true;
    plot.paintToPainter(painter, size.width(), size.height());
    // Measured after painting. The spans are absolute, so an axis running from 0 down to -30
    // reports 30.
    return {plot.plotWidth, plot.plotHeight, std::abs(plot.xMax - plot.xMin), std::abs(plot.yMax - plot.yMin)};
}

// ---- Section view ---------------------------------------------------------

namespace {

// Camera of the section view as plain numbers: position, focal point, view
// up, parallel scale, view angle, parallel projection.
constexpr std::size_t cameraValueCount = 12;

// Returns null without a view or renderer. The camera belongs to the renderer, so callers must not
// delete it.
vtkCamera* cameraOf(const vtkViewer* view)
{
    return view && view->getRenderer() ? view->getRenderer()->GetActiveCamera() : nullptr;
}

} // namespace

bool ProjectLayoutViews::hasModelGrid() const { return section && section->getGrid(); }

printlayout::SectionViewState ProjectLayoutViews::sectionState() const
{
    printlayout::SectionViewState state;
    if (!section)
        return state;
    state.mode = section->showType;
    state.showTitle = section->showTitle;
    state.showScalarBar = section->showScalarBar;
    state.aiWatermark = section->showAiWatermark;
    // Without a camera the list stays empty, and restoreSection then leaves the camera alone. The
    // order of the values here must match the indices read there.
    if (vtkCamera* camera = cameraOf(section)) {
        double position[3], focal[3], up[3];
        camera->GetPosition(position);
        camera->GetFocalPoint(focal);
        camera->GetViewUp(up);
        state.camera.assign(position, position + 3);
        state.camera.insert(state.camera.end(), focal, focal + 3);
        state.camera.insert(state.camera.end(), up, up + 3);
        state.camera.push_back(camera->GetParallelScale());
        state.camera.push_back(camera->GetViewAngle());
        state.camera.push_back(camera->GetParallelProjection() ? 1.0 : 0.0);
    }
    return state;
}

void ProjectLayoutViews::showSection(int mode, bool title, bool scalarBar, bool watermark)
{
    if (!section)
        return;
    section->showTitle = title;
    section->showScalarBar = scalarBar;
    section->showAiWatermark = watermark;
    // Another layer than the view's is coloured over its own values, as the
    // image set and the report draw it; the view's palette and contour lines
    // come back with restoreSection.
    look.reset();
    // A supplied lookFor takes precedence. The fallback reads the view's current palette, which is
    // why the previous look is released before this point.
    if (lookFor)
        look = lookFor(mode);
    else
        look = std::make_unique<SectionModeLook>(*section, section->currentPalette(), section->showType, mode,
                                                 std::set<double>(), 0);
    // Comes last, so that the flags and the look are already in place when the layer is shown.
    section->showProfile(mode);
}

void ProjectLayoutViews::restoreSection(const printlayout::SectionViewState& state)
{
    if (!section)
        return;
    section->showTitle = state.showTitle;
    section->showScalarBar = state.showScalarBar;
    section->showAiWatermark = state.aiWatermark;
    vtkCamera* camera = cameraOf(section);
    const std::vector<double>& c = state.camera;
    // A list of the wrong length or with a NaN or infinity is skipped whole, so the camera is not
    // left half restored. Flags and layer are still put back.
    if (camera && c.size() == cameraValueCount && std::all_of(c.begin(), c.end(), [](double v) { return std::isfinite(v); })) {
        camera->SetPosition(c[0], c[1], c[2]);
        camera->SetFocalPoint(c[3], c[4], c[5]);
        camera->SetViewUp(c[6], c[7], c[8]);
        camera->SetParallelScale(c[9]);
        camera->SetViewAngle(c[10]);
        camera->SetParallelProjection(c[11] != 0.0);
    }
    // The look has to go before the saved layer is shown, or that layer would be drawn while the
    // temporary colours are in force.
    look.reset();
    section->showProfile(state.mode);
}

int ProjectLayoutViews::sectionWindowWidth() const { return section ? section->width() : 0; }

bool ProjectLayoutViews::saveSectionScreenshot(const QString& path, double scale)
{
    // NaN passes a test for scale <= 0, hence the separate finite check.
    if (!hasModelGrid() || !std::isfinite(scale) || scale <= 0.0)
        return false;
    // The page takes what fits: a picture beyond what can be rendered is
    // taken at the largest scale that can.
    scale = std::min(scale, section->largestScreenshotScale());
    // Rounding may reach zero, so a side is at least one pixel: 800 wide at 0.0005 gives 0.4,
    // which rounds to 0 and becomes 1.
    const QSize size(std::max(1, int(std::lround(section->width() * scale))),
                     std::max(1, int(std::lround(section->height() * scale))));
    // Enlarged pictures enlarge their texts and lines with them.
    const QImage image = scale > 1.0 ? section->screenshot(scale) : section->grabSection(size);
    return !image.isNull() && image.save(path, "PNG");
}

bool ProjectLayoutViews::valueRange(printlayout::SectionFamily family, double* min, double* max) const
{
    if (!section || family < printlayout::FamilyVelocity || family > printlayout::FamilyAiDifference)
        return false;
    // The families follow the order of the section's value arrays.
    const ValueRange r = section->sectionArrays().usableRange(static_cast<SectionArray>(int(family)));
    // On failure min and max keep their former values. Either pointer may be null if that end is
    // not wanted.
    if (r.isEmpty())
        return false;
    if (min)
        *min = r.min;
    if (max)
        *max = r.max;
    return true;
}

QColor ProjectLayoutViews::differenceColor(double t) const
{
    double r = 0.0, g = 0.0, b = 0.0;
    // NaN takes the colour of a zero difference.
    aiDifferenceColor(std::isnan(t) ? 0.0 : t, r, g, b);
    return QColor::fromRgbF(float(std::clamp(r, 0.0, 1.0)), float(std::clamp(g, 0.0, 1.0)),
                            float(std::clamp(b, 0.0, 1.0)));
}

// The leading :: picks the free function; without it the method would call itself endlessly.
QString ProjectLayoutViews::aiWatermarkText() const { return ::aiWatermarkText(); }
