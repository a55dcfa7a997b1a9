#pragma once
// The velocity-section scene: settings, data arrays, palette and the builders
// that turn them into VTK actors on any renderer. The on-screen view
// (vtkViewer), the image exports and the print layout all assemble their
// pictures through this class; none of it needs a window.

#include "section_colours.h"
#include "section_data.h"
#include "section_modes.h"

#include "marlixgui/colorpalette.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <vtkColorTransferFunction.h>
#include <vtkContourFilter.h>
#include <vtkActor.h>
#include <vtkSmartPointer.h>
#include <vtkTextActor.h>
#include <vtkWeakPointer.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkPolyData.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

struct BoreholeSet;
struct RasterFrame;
struct RasterPlan;
struct Point2D;
class TomoDocument;
class refractionDataStructure;
class vtkActor;
class vtkCamera;
class vtkColorTransferFunction;
class vtkContourFilter;
class vtkImageData;
class vtkPolyData;
class vtkRenderer;
class vtkTextActor;
class vtkTextProperty;
class vtkStructuredGrid;

// Contour levels over one array of a structured grid: `count` + 1 equal steps
// from the array's minimum to the largest value of a drawn cell, or the
// custom levels plus, for count >= 2, the minimum, the top and count - 2
// equal steps between them. Null when the array does not exist.
vtkSmartPointer<vtkContourFilter> makeContourFilter(vtkStructuredGrid* grid, const char* arrayName,
                                                    const std::set<double>& customLevels, int count);
// The levels such a filter gets (ascending); exposed for checks.
std::vector<double> contourLevels(double min, double top, const std::set<double>& customLevels, int count);

// The node pairs the rays pass between, each edge once (either direction),
// in the order first met; nodes outside 0 .. nodeCount - 1 are skipped.
std::vector<std::pair<int, int>> rayDisplaySegments(const std::vector<std::vector<int>>& rays, int nodeCount);

// A round step (1, 2, 2.5 or 5 times a power of ten) giving about `wanted`
// steps over `span`.
double niceAxisStep(double span, int wanted);

// Round values for the labels of an axis over [lo, hi] shown at
// `pixelsPerUnit`: no closer than about `wanted` steps over the span give
// and, where the scale is known (above 0), `apartPixels` or more apart; when
// that leaves fewer than two on the axis, the largest closer round step that
// keeps two.
std::vector<double> axisTickValues(double lo, double hi, int wanted, double pixelsPerUnit, double apartPixels);

// A copy of a colour function whose annotations are the values of the
// palette's stops over the palette's range (a scale bar labelled at the stops).
vtkSmartPointer<vtkColorTransferFunction> withStopLabels(vtkColorTransferFunction* function,
                                                         const ColorPalette& palette);

// The translated watermark of the AI modes.
QString aiWatermarkText();

class SectionScene {
public:
    SectionScene();
    virtual ~SectionScene();

    // ---- Public settings: change them, then rebuild the scene.
    bool resetCameraPending = true;
    bool showGeophones = true;
    bool showGridLines = false;
    bool showTitle = true;
    bool showAiWatermark = true;
    double geophoneScale = 1.0;
    bool showBoreholes = true;
    bool screenshotFontMode = false;
    bool showRefraction = false;
    bool showScalarBar = true;
    bool horizontalScalarBar = false;
    // Scale bar of the modes whose values are not velocities: evenly spaced
    // tick labels, or (false) one label at the value of every palette stop.
    bool equidistantBarLabels = true;
    int refractionLineWidth = 2;
    int refractionLineColor[3] = {155, 155, 155};
    int measurementUnits = 0;
    int minLabelledContourPoints = 25;
    int contourLabelEveryN = 2;
    double fontScale = 1.0;
    int scalarBarTitleFontSize = 20;
    int scalarBarLabelFontSize = 18;
    int titleFontSize = 22;
    double contourColor[3] = {0.3, 0.3, 0.3};
    int contourFontSize = 11;
    int axesScreenSize = 24;
    int showType = ProfileShowType::Velocity;
    vtkSmartPointer<vtkContourFilter> contourFilter;
    refractionDataStructure* refractionData = nullptr;
    BoreholeSet* boreholes = nullptr;
    // Set while a worker thread changes the document (an inversion, the AI
    // filter): no scene is made from it then, the view keeps its last one.
    bool documentInUse = false;

    void setTomoDoc(TomoDocument* doc) { tomoDoc = doc; }
    TomoDocument* document() const { return tomoDoc; }
    void setPalette(const ColorPalette& p);
    const ColorPalette& currentPalette() const { return palette; }
    void setRefractionLineColor(int r, int g, int b);
    void setRefractionLineWidth(int width);
    void setFontScale(int choice);
    // A change of unit system rescales every actor, so the next draw refits the camera.
    void setImperial(bool imperial)
    {
        const int system = imperial ? 1 : 0;
        if (system != measurementUnits && profileShown)
            resetCameraPending = true;
        measurementUnits = system;
    }

    // ---- Data arrays.
    SectionData& sectionArrays() { return sectionData; }
    const SectionData& sectionArrays() const { return sectionData; }
    void buildVelocityGrid() { sectionData.buildVelocityGrid(tomoDoc); }
    void buildVerticalGradientValues() { sectionData.buildVerticalGradientValues(tomoDoc); }
    void buildNormalizedVerticalGradientValues() { sectionData.buildNormalizedVerticalGradientValues(tomoDoc); }
    void buildLaplacianValues() { sectionData.buildLaplacianValues(tomoDoc); }
    void buildInformationDensityValues() { sectionData.buildInformationDensityValues(tomoDoc); }
    void buildAttenuationValues() { sectionData.buildAttenuationValues(tomoDoc); }
    void buildQFactorValues() { sectionData.buildQFactorValues(tomoDoc); }
    void buildAiFilteredValues() { sectionData.buildAiFilteredValues(tomoDoc); }
    void buildAiDifferenceValues() { sectionData.buildAiDifferenceValues(tomoDoc); }
    void buildAllValues();
    vtkSmartPointer<vtkStructuredGrid> getGrid() const { return sectionData.gridPointer(); }
    // Where the coloured cells are drawn (metres; xmin, xmax, ymin, ymax,
    // zmin, zmax): between the outer cell centres, and half a cell either
    // side of them across a grid of one row or one column. False without a grid.
    bool drawnBounds(double b[6]) const;
    // The array of the current mode (velocity for 2..15 and 27) and of any mode with its range.
    vtkDoubleArray* getValues() const;
    vtkDoubleArray* getValuesForType(int mode, double& min, double& max);
    const ValueRange& rangeOf(SectionArray a) const { return sectionData.range(a); }

    // ---- Colours.
    void updateColorTransferFunction();
    vtkColorTransferFunction* colorTransferFunction() const { return colorFunction; }
    QColor colorForValue(int mode, double p) const { return sectionColorForValue(palette, mode, p); }

    // The grid the contour lines are drawn over: the section's without the
    // small patches of drawn cells set apart from the model's body (a few
    // cells far below it that some ray reached), where lines would stand
    // alone in what reads as the blank under the model. Null without a grid.
    vtkStructuredGrid* contourGrid();

    // ---- Helpers of the builders.
    double rmseForType(int mode) const;
    QString unitLabel(int mode) const { return ::unitLabel(mode, measurementUnits); }
    QString titleText() const;
    double labelScale() const;
    bool feetScaleApplies() const { return profileShown && measurementUnits == 1; }
    void applyUnitScale(vtkActor* actor) const;
    // Height above the section's plane, towards the camera, at which the
    // overlays of a level (1 filled bands, 2 lines and symbols) are drawn so
    // that the coloured cells never hide them.
    double overlayLift(int level) const;
    void liftOverlay(vtkActor* actor, int level) const;
    double gridHeight() const;
    bool profileHasBeenShown() const { return profileShown; }

    // ---- Builders: each adds its actors to the renderer.
    void addContourActor(vtkRenderer* renderer, int mode, vtkTextProperty* textProperty, bool labels);
    void addRays(vtkRenderer* renderer);
    void addRefractionLine(vtkRenderer* renderer);
    void addGeophones(vtkRenderer* renderer);
    void addShots(vtkRenderer* renderer);
    void addGeophoneSymbol(vtkRenderer* renderer, double x, double z);
    void addShotSymbol(vtkRenderer* renderer, double x, double z);
    void addBoreholes(vtkRenderer* renderer);
    void addScalarBar(vtkRenderer* renderer, vtkScalarsToColors* lut, bool horizontal, bool tickLabels, int titleSize,
                      int labelSize);
    void addAxes(vtkRenderer* renderer, const QSize& windowSize);
    void addTitle(vtkRenderer* renderer, const QSize& windowSize);
    void updateAiWatermark(vtkRenderer* renderer, const QSize& windowSize);
    // Label points of the contour polylines: the middle point of every
    // labelled polyline (see minLabelledContourPoints and contourLabelEveryN).
    // `pointCounts` lists the polylines' lengths; returns, per labelled
    // polyline, its index and the index of its label point.
    std::vector<std::pair<int, int>> contourLabelPoints(const std::vector<int>& pointCounts) const;

    // Whole scene of `mode` (6 keeps the current one) on the renderer, sized
    // for a window of `windowSize` pixels. False, with nothing added, while no
    // grid exists. The camera is not touched.
    bool assembleScene(vtkRenderer* renderer, int mode, const QSize& windowSize);

    // Points the renderer's camera at the whole section, leaving room for
    // the axes, the title and a vertical scale bar.
    void fitCamera(vtkRenderer* renderer, const QSize& windowSize) const;
    // The camera's parallel scale (half the window's height in scene units)
    // at which fitCamera shows a section `w` x `h` scene units large.
    double fittedParallelScale(const QSize& windowSize, double w, double h) const;

    // Off-screen picture of the scene of `mode` (6: the current one) at the
    // given size, with the camera fitted to the whole section (or copied from
    // `camera`). The scene's own mode is left as it was. A null image when no
    // grid exists or no display is available.
    // With a magnification above 1 the window is `size` and the picture
    // `magnification` times larger in both directions. A null image as well
    // when the sizes are beyond pictureSizeProblem's bounds.
    QImage renderImage(int mode, const QSize& size, vtkCamera* camera = nullptr, int magnification = 1,
                       const QColor& background = QColor(255, 255, 255));

    // Off-screen picture of the coloured section alone (overlays of `mode`,
    // no axes, title, scale bar or watermark) in model metres, at one scale
    // across and down, framing the grid and every overlay drawn beyond it
    // (symbols on the crest, borehole labels). `requestedWidth` sizes it as
    // planRaster does; `plan` and `frame`, when given, receive its size and
    // the model rectangle it shows. With `transparent` the pixels of the
    // background colour get alpha 0. The borehole labels and legend are
    // `textScale` times their size on screen, the size of the texts of the
    // page they go on (not above 0: a size growing with the width). The
    // scene's settings are left as they were.
    QImage renderRaster(int mode, int requestedWidth, const QColor& background, bool transparent,
                        RasterPlan* plan = nullptr, RasterFrame* frame = nullptr, double textScale = 0.0);

    // The picture of a document's section in one call: arrays built from the
    // document, the palette given, default settings otherwise.
    static QImage renderDocument(TomoDocument* doc, const ColorPalette& palette, int mode, const QSize& size,
                                 int unitSystem = 0);

    // Image data (first row at the bottom) to a QImage (first row at the top);
    // a null image when the QImage cannot be allocated.
    static QImage imageDataToQImage(vtkImageData* data);

    // The most pixels a rendered picture may have: 64 Mi pixels, 256 MB at
    // four bytes a pixel. That is what Qt's image reader loads by default
    // (QImageReader::allocationLimit), so every picture written can be read
    // back, by the print layout among others.
    static constexpr long long largestPicturePixels = 64LL * 1024 * 1024;

    // Whether off-screen pictures can be rendered: VTK's X11 window aborts
    // the process without a display to talk to.
    static bool displayAvailable();
    // The longest side, in pixels, of an off-screen window the graphics
    // library draws into, asked of it once; 4096 when it cannot be asked,
    // 0 without a display.
    static int largestWindowSide();
    // Why a picture of `picture` pixels, drawn in a window of `window`
    // pixels, cannot be rendered; empty when it can.
    static QString pictureSizeProblem(const QSize& picture, const QSize& window);

protected:
    TomoDocument* tomoDoc = nullptr;
    ColorPalette palette;
    SectionData sectionData;
    bool profileShown = false;
    vtkSmartPointer<vtkColorTransferFunction> colorFunction;
    vtkSmartPointer<vtkActor> axesActor;
    vtkSmartPointer<vtkTextActor> watermarkActor;
    vtkSmartPointer<vtkActor> modelActor;

    // Props of the last scene on one renderer, by what they show. A scene
    // built again on that renderer takes back every prop whose content is
    // unchanged, so its graphics (buffers, glyph textures) are not made
    // again; props no longer shown leave the renderer.
    struct PropReuse {
        vtkWeakPointer<vtkRenderer> owner;
        vtkWeakPointer<vtkRenderWindow> window;
        std::map<std::string, vtkSmartPointer<vtkProp>> last;
        std::map<std::string, vtkSmartPointer<vtkProp>> next;
        vtkRenderer* building = nullptr; // the renderer of the scene being assembled
    };
    PropReuse reuse;

    // Geometry kept between scenes while what it is made from stays the same.
    struct Derived {
        vtkSmartPointer<vtkStructuredGrid> surfaceGrid;
        std::uint64_t surfaceGeneration = 0;
        vtkSmartPointer<vtkPolyData> surface; // the grid's surface, every array on it
        std::string raysKey;
        vtkSmartPointer<vtkPolyData> rays;
        std::string contoursKey;
        vtkSmartPointer<vtkPolyData> contours; // the contour filter's lines, joined
        std::string bandsKey;
        vtkSmartPointer<vtkPolyData> bands;
        std::string colorKey;
        vtkStructuredGrid* contourSource = nullptr; // the grid contourBody was made from
        std::uint64_t contourGeneration = 0;
        vtkSmartPointer<vtkStructuredGrid> contourBody;
    };
    Derived derived;

    // The surface of the current grid with every array (null without a grid);
    // a grid of one row or one column is drawn as a band one cell wide.
    vtkPolyData* sectionSurface();
    // The document's rays as one polydata of segments, each edge once (null without rays).
    vtkPolyData* rayLines();
    // The contour filter's output over the current grid as polylines (null without a filter).
    vtkPolyData* contourLines();
    // What the contour lines are made from; empty without a filter or grid.
    std::string contourSourceKey();

private:
    template <class T>
    vtkSmartPointer<T> reusable(vtkRenderer* renderer, std::string key, const std::function<vtkSmartPointer<T>()>& make);
    vtkSmartPointer<vtkTextActor> reusableText(vtkRenderer* renderer, const std::string& key);
    vtkSmartPointer<vtkActor> reusableLines(vtkRenderer* renderer, const std::string& key, vtkPolyData* poly,
                                            double width);
    void beginReuse(vtkRenderer* renderer);
    void endReuse();
    // Bands under the contour lines `linesPoly` (points and lines only), the
    // lines in black over them.
    void addFilledContours(vtkRenderer* renderer, vtkPolyData* linesPoly);
    void addSymbols(vtkRenderer* renderer, bool shots, const std::vector<Point2D>& at);
    vtkSmartPointer<vtkActor> segmentsActor(vtkPolyData* poly, double width) const;
};
