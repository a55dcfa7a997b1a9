#pragma once
// The seismogram: one shot record of the survey drawn as one wiggle trace per
// receiver, side by side, time running downwards, with the first-arrival
// picks, tolerance bands, amplitude sampling windows, computed traveltimes,
// the pre-trigger band and the other shots' pick curves. The user picks first
// arrivals (or amplitude windows) with the mouse. Exports, reports and the
// print layout paint a shot through draw() on any painter, without showing
// the widget.
//
// Times on a trace are times after the shot: sample i lies at
// traceTimeOfSample(trace, i), negative in the part recorded before the shot.

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <limits>
#include <vector>

#include "trace_samples.h"
#include "view_freeze.h"

class TomoDocument;
class TraceMagnifier;
class drawTTime;
class plot_attenuation;
struct Trace;
struct TraceSet;
struct TravelTime;
struct Point2D;

class drawTraces : public QWidget {
    Q_OBJECT

public:
    // Margins around the plot area: half on each side.
    static constexpr double horizontalMarginTotal = 110.0;
    static constexpr double verticalMarginTotal = 120.0;
    static constexpr double plotLeft = horizontalMarginTotal / 2.0; // 55
    static constexpr double plotTop = verticalMarginTotal / 2.0;    // 60

    explicit drawTraces(QWidget* parent = nullptr);
    ~drawTraces() override;

    void setTomoDoc(TomoDocument* doc);
    TomoDocument* tomoDoc() const { return mTDoc; }
    // The shot shown: index of its traveltime record in the document.
    void setIndex(int shot);
    // White background and black text, whatever the desktop theme.
    void setPrintMode(bool on);
    void setZoom(double timeZoom, double traceZoom);
    double getTimeZoom() const { return timeZoom; }
    double getTraceZoom() const { return traceZoom; }
    void setZoomInWindow(bool on);
    bool isZoomInWindow() const { return zoomInWindow; }
    void setCutWaveForm(bool on);
    void setFillWiggle(bool on);
    bool isFillWiggle() const { return fillWiggle; }
    void setShowAllPicks(bool on);
    void setShowSimulatedTT(bool on);
    void setMagnifierEnabled(bool on);
    bool isMagnifierEnabled() const { return magnifierEnabled; }
    int getWaveType() const { return waveType; }

    // While long work owns the document on another thread, every paint shows
    // the picture of when it began instead of reading the document.
    void setDocumentInUse(bool inUse);
    bool isDocumentInUse() const { return freezeView.frozen(); }

    // Paints the shot onto any painter: the plot area is plotWidth x
    // plotHeight at (55, 60); the background covers the painter's device.
    void draw(QPainter& painter, double plotWidth, double plotHeight);

    // Shows, moves or hides the magnifier for a widget position.
    void updateMagnifierAt(QPoint pos, QPoint globalPos, bool force);
    TraceMagnifier* lens() const { return magnifier; }

    // What lies under a widget position: the trace (receiver) index, the
    // fractional sample and the time after the shot in seconds. `inside` is
    // true only over the plot area of a shot that can be drawn.
    struct PlotPosition {
        bool valid = false;  // a shot with traces is shown
        bool inside = false; // within the plot area and on a trace
        int trace = -1;
        double sample = 0.0;
        double time = 0.0;
    };
    PlotPosition positionAt(QPointF pos) const;

    // The cached colour image of the intensity mode (null when none).
    const QImage* colourImage() const { return cachedImage; }

    // ---- Display state written directly by the owners.
    int traceSetIndex = 0;             // shot shown (traveltime record index)
    bool pickMode = true;              // picks drawn and edited with the mouse
    bool samplingWindowMode = false;   // the mouse edits amplitude windows instead
    bool samplingWindowOutline = false;
    bool showSamplingWindow = false;
    bool showFiltered = false;         // processed samples instead of the recorded ones
    bool showUncertainty = false;
    bool intensityMap = false;         // colour image behind the wiggles
    drawTTime* ttimeWidget = nullptr;  // refreshed after every pick edit; not owned
    plot_attenuation* attenuationPlot = nullptr; // refreshed after drag edits; not owned

signals:
    void pick_edited();
    void pick_added();
    void mouse_moved(int shot);

public slots:
    void setShowFiltered(bool on);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    // The shot's record, its trace set and spread, when they can be drawn.
    struct Shot {
        const TravelTime* tt = nullptr;
        const TraceSet* set = nullptr;
        const std::vector<Point2D>* spread = nullptr; // null when the record names no spread
        int setIndex = -1;
        int traces = 0;
    };
    bool resolveShot(int shot, Shot& out) const;
    // Samples drawn for a trace (the processed ones when asked for and present).
    const TraceSamples& shownSamples(const Trace& t) const;
    // Sample count that sets the vertical scale of a trace.
    static std::size_t rowCount(const Trace& t, int waveType);
    double rowHeight(const Trace& t) const;
    double yOfTime(const Trace& t, double time) const;
    double laneWidth(int traces) const { return plotWidth / traces; }
    int effectiveTriggerChannel(const Shot& s) const;
    bool traceSelected(int i) const;

    // Layer steps (the layer's origin is the plot origin).
    void drawWiggleTraces(QPainter& p, const Shot& s, int layerHeight);
    void drawSWaveTraces(QPainter& p, const Shot& s, int layerHeight);
    void drawPicks(QPainter& p, const Shot& s);
    void drawSamplingWindows(QPainter& p, const Shot& s);
    void drawComputedTimes(QPainter& p, const Shot& s);
    void drawPreTriggerBand(QPainter& p, const Shot& s);
    void drawOtherShotPicks(QPainter& p);
    // Target steps.
    void drawTimeGrid(QPainter& p, const Shot& s);
    void drawTimeAxis(QPainter& p, const Shot& s);
    void drawBordersAndLabels(QPainter& p, const Shot& s);
    void drawLayerContent(QPainter& p, const Shot& s, int layerHeight);

    // Magnifier.
    QPixmap renderLens(QSize size, double u, double v, int trace);
    void drawLensTrace(QPainter& p, const Shot& s, int k, double centreX, double laneWidth, double opacity,
                       double verticalOffset, int lensHeight);
    void hideLens();
    ViewFreeze freezeView;

    // Colour image of the intensity mode.
    void buildColourImage(const Shot& s);
    void dropColourImage();

    // Mouse edits; true when something changed.
    bool editPickAt(const PlotPosition& at, Qt::KeyboardModifiers mods, bool dragging);
    bool editWindowAt(const PlotPosition& at, Qt::KeyboardModifiers mods);
    void afterEdit(QPoint pos, QPoint globalPos, bool refreshAttenuation);

    QImage* cachedImage = nullptr;
    double plotWidth = 0.0;
    double plotHeight = 0.0;
    bool pickAddedEmitted = false;
    int waveType = 4;
    double timeZoom = 1.0;
    double traceZoom = 1.0;
    TomoDocument* mTDoc = nullptr;
    bool fillWiggle = true;
    bool cutWaveForm = true;
    bool zoomInWindow = false;
    bool showAllPicks = false;
    bool showSimulatedTT = false;
    bool darkMode = false;
    bool printMode = false;
    bool magnifierEnabled = false;
    TraceMagnifier* magnifier = nullptr;
    int firstDrawnTrace = -1;
    int lastDrawnTrace = -1;
    int lensX = -1;
    int lensY = -1;
    double traceNorm = std::numeric_limits<double>::lowest();
    // Rows of the plot to draw: the exposed part in a paint event, the part
    // shown by the magnifier while it renders; all of them otherwise.
    double rowFrom = -std::numeric_limits<double>::infinity();
    double rowTo = std::numeric_limits<double>::infinity();
    // Colours of the current paint.
    QColor textColour;
    QColor backgroundColour;
};
