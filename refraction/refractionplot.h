#pragma once
// The GRM result as a cross-section along the line: the layers between the
// ground line and the refractor lines as filled bands outlined in black, an
// arc at every refractor depth point, a legend of the layer velocities and,
// on request, the project's boreholes. The series come from the GRM run
// (ground first, then the refractors); NaN values leave gaps.

#include "marlixgui/widgets/pointlineplot.h"

#include <QString>

#include <vector>

struct Borehole;

class refractionPlot : public PointLinePlot {
    Q_OBJECT
public:
    explicit refractionPlot(QWidget* parent = nullptr);

    // The whole plot on any painter, laid out for width x height; with
    // `enlarge` set fonts and legend are 1.6 times larger (exports).
    void paintToPainter(QPainter& painter, int width, int height);
    // Height of the legend area for a plot area of that width.
    int legendHeight(int width) const;
    // The velocity entries of the legend: value and unit, a dash for a layer
    // without a velocity (not a number).
    std::vector<QString> legendTexts() const;

    bool enlarge = false;
    double scale = 1.0;
    std::vector<double> legendVelocities; // m/s, top layer first; three at most are shown
    const std::vector<Borehole>* boreholes = nullptr;
    bool showBoreholes = false;

    // Fill colours of the layers, in depth order.
    static QColor layerColour(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPlot(QPainter& painter, int width, int height);
    void computeProfileRanges();
    void drawProfile(QPainter& painter, int width, int height);
    void drawBoreholes(QPainter& painter, int height);
    void drawLegend(QPainter& painter, int width, int height);
    bool boreholeOverlay() const;
    double effectiveScale() const { return scale > 0.0 ? scale : 1.0; }

    // The lower y bound set by the owner while the automatic minimum is off;
    // kept apart from yMin, which each paint recomputes.
    double ownerYMin = 0.0;
    double paintedYMin = 0.0;
    bool painted = false;
};
