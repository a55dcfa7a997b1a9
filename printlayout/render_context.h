#pragma once
// What the print layout knows of the open project: borrowed pointers to the
// project's objects and a few values, filled by the main window and copied
// freely. The views that draw sections, traces, traveltimes and plots are
// reached through LayoutViews, so the layout stays independent of the widgets
// that implement them (and tests give it a fake view).

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;
class TomoDocument;
class ColorPaletteList;
class refractionDataStructure;
class PointLinePlot;
struct BoreholeSet;

namespace printlayout {

// Data families of the section view, each with its own value range.
enum SectionFamily {
    FamilyVelocity = 0,
    FamilyVerticalGradient,
    FamilyNormalisedGradient,
    FamilyLaplacianGradient,
    FamilyRayDensity,
    FamilyAttenuation,
    FamilyQualityFactor,
    FamilyAiFiltered,
    FamilyAiDifference
};

// Display state of the section view that a snapshot changes and puts back.
struct SectionViewState {
    int mode = 5;
    bool showTitle = true;
    bool showScalarBar = true;
    bool aiWatermark = true;
    std::vector<double> camera; // opaque to the layout
    bool operator==(const SectionViewState&) const = default;
};

// One row of a spread-geometry plot or table.
struct GeometryRow {
    int line = 0;       // 0-based spread index
    bool isShot = false;
    double x = 0.0;     // stored length unit (metres)
    double z = 0.0;
};

// A spread-geometry plot to paint: the painter's origin is the top-left corner
// of the area; the plot itself is offset by `margin` in both directions.
struct GeometryPlotRequest {
    QSizeF area;
    QSizeF plotSize;
    double margin = 0.0;
    double xMin = 0.0, xMax = 0.0, zMin = 0.0, zMax = 0.0;
    double symbolScale = 1.0;
    bool showAxes = true;
    bool labelLines = false; // more than one spread: label each spread's first geophone
    std::vector<GeometryRow> shots;
    std::vector<GeometryRow> geophones; // spread by spread
};

// A refraction profile to paint: ground, refractors and layer velocities.
struct RefractionProfileRequest {
    struct Series {
        std::vector<double> x;
        std::vector<double> y;
        QColor color;
    };
    std::vector<Series> series;   // ground first, then the refractors
    std::vector<double> velocities; // empty: no velocity legend
    const BoreholeSet* boreholes = nullptr; // null: no borehole overlay
    QString axisTitle;               // "[m]" or "[ft]"
};

// Gives the plot the request's series, axis titles and length axes, the
// bottom of the y range following the data.
void setUpProfilePlot(PointLinePlot& plot, const RefractionProfileRequest& request);

// What the plot reports after painting, for proportional axes.
struct PlotMeasure {
    double plotWidth = 0.0;
    double plotHeight = 0.0;
    double xSpan = 0.0;
    double ySpan = 0.0;
};

// The application's views as the layout uses them. Every operation has a
// default that says "not available", so an adapter implements what it has.
class LayoutViews {
public:
    virtual ~LayoutViews() = default;

    // ---- Section view (velocity model and its derived sections).
    // True once the view has built the grid of the current model.
    virtual bool hasModelGrid() const { return false; }
    virtual SectionViewState sectionState() const { return {}; }
    // Switches title, scale bar and AI watermark and shows the section in `mode`.
    virtual void showSection(int /*mode*/, bool /*title*/, bool /*scalarBar*/, bool /*watermark*/) {}
    // Puts back mode, switches and camera and renders the view window once more.
    virtual void restoreSection(const SectionViewState& /*state*/) {}
    // Width of the view's render window in pixels.
    virtual int sectionWindowWidth() const { return 0; }
    // Renders the section off-screen at the window size times `scale` on white
    // and writes it as a PNG file; false when nothing was written.
    virtual bool saveSectionScreenshot(const QString& /*path*/, double /*scale*/) { return false; }
    // Current value range of a data family; false when the view has none.
    virtual bool valueRange(SectionFamily /*family*/, double* /*min*/, double* /*max*/) const { return false; }
    // Colour of a normalised difference in -1..1 on the diverging scale.
    virtual QColor differenceColor(double t) const;
    // Text of the watermark of AI-enhanced sections.
    virtual QString aiWatermarkText() const;

    // ---- Painters of the trace views and plots; false when not available.
    // Space the seismogram keeps around its traces for axes and labels.
    virtual QSizeF traceMargins() const { return QSizeF(110.0, 120.0); }
    // Seismogram of a trace set in print mode (white background, black text);
    // `plotSize` is the picture less the margins, always positive.
    virtual bool paintTraces(QPainter& /*painter*/, const TomoDocument& /*doc*/, int /*traceSet*/,
                             bool /*filtered*/, QSizeF /*plotSize*/)
    {
        return false;
    }
    // Traveltime plot of every shot; with `layers` the picks take the colour of
    // their refraction layer.
    virtual bool paintTravelTimes(QPainter& /*painter*/, const TomoDocument& /*doc*/,
                                  const refractionDataStructure* /*layers*/, bool /*computed*/,
                                  bool /*widePens*/, QSize /*size*/)
    {
        return false;
    }
    virtual bool paintGeometryPlot(QPainter& /*painter*/, const GeometryPlotRequest& /*request*/) { return false; }
    // The default paints the curves with the plain point-and-line plot (no
    // velocity legend, no boreholes).
    virtual PlotMeasure paintRefractionProfile(QPainter& painter, const RefractionProfileRequest& request,
                                               QSize size);
};

struct RenderContext {
    TomoDocument* document = nullptr;
    ColorPaletteList* palettes = nullptr;
    refractionDataStructure* refraction = nullptr;
    BoreholeSet* boreholes = nullptr;
    LayoutViews* views = nullptr; // section view and plot painters
    QString projectPath;
    QString workFolder;
    QString units = QStringLiteral("m");
    QString author;
    int datasetIndex = 0;
    int shotIndex = -1;
    int tableRowOffset = 0;
};

} // namespace printlayout
