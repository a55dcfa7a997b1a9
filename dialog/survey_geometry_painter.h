#pragma once
// Draws the geometry of a survey in the x (along the line) / elevation plane
// on any QPainter: geophone and shot symbols, spread labels, axes and grids.
// setBounds gives the data ranges and the plot size for every later call;
// positions are metres, lengths shown in the display unit.

#include <QPointF>
#include <QString>

#include <vector>

class QPainter;

class SurveyGeometryPainter {
public:
    static constexpr double SymbolSize = 8.0;

    // x gets a margin of 5 % of its span on each side, the elevation 10 %.
    // A zero span is widened to one metre around the value.
    void setBounds(double minX, double maxX, double minZ, double maxZ, double width, double height);

    // Plot-area position of a data point (origin at the plot's top-left corner).
    QPointF toPlot(double x, double z) const;

    void drawGeophone(QPainter& p, double x, double z) const; // blue triangle
    void drawShot(QPainter& p, double x, double z) const;     // red star
    void drawLineLabel(QPainter& p, double x, double z, int index) const;
    // Axes and grids; the plot area's top-left corner is at (left, top).
    void drawXAxis(QPainter& p, double axisY, double left) const;
    void drawXGrid(QPainter& p, double left, double top) const;
    void drawYAxis(QPainter& p, double left, double top) const;
    void drawYGrid(QPainter& p, double left, double top) const;

    double symbolScale = 1.0;

    // Multiples of `step` from `from` to `to` (ends included within a
    // rounding error), each computed from its index.
    static std::vector<double> tickValues(double from, double to, double step);
    // A tick value with the decimals its step needs.
    static QString tickText(double value, double step);

private:
    double step(double span, double pixels) const;

    double x0 = 0.0, x1 = 1.0, z0 = 0.0, z1 = 1.0;
    double w = 0.0, h = 0.0;
};
