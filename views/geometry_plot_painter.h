#pragma once
// Draws a survey's spread geometry onto any painter: geophone and shot
// symbols at their positions and elevations, line labels, the position axis,
// the elevation axis with the frame, and dashed grids. Used by the geometry
// preview and the print layout. One instance per drawing.

class QPainter;

class GeometryPlotPainter {
public:
    // Stores the bounds and the drawing size and derives the mapping.
    void setBounds(double xMin, double xMax, double zMin, double zMax, double width, double height);

    double column(double x) const { return (x + xMargin - xMin) * xScale; }
    double row(double z) const { return height - (z + zMargin) * zScale - zOffset; }

    void drawGeophone(QPainter& p, double x, double z) const;
    void drawShot(QPainter& p, double x, double z) const;
    void drawLineLabel(QPainter& p, double x, double z, int lineIndex) const;
    void drawXAxis(QPainter& p, double axisY, double left);
    void drawXGrid(QPainter& p, double bottomY, double left);
    void drawYAxis(QPainter& p, double left, double top) const;
    void drawYGrid(QPainter& p, double left, double top) const;

    double xMin = 0, xMax = 0, zMin = 0, zMax = 0;
    double xSpan = 0, zSpan = 0;
    double width = 0, height = 0;
    double xMargin = 0, xScale = 0;
    double zMargin = 0, zScale = 0, zOffset = 0;
    double symbolScale = 1.0;

private:
    int fontPixels() const;
};
