#pragma once
// Boreholes and their legend drawn with a QPainter on 2-D plots (the
// refraction profile, its exports and the print layout): the same columns,
// logs and legend keys as the section view, in pixels, with minimum sizes so
// that they stay visible on small plots.

#include "borehole_register.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

// Metres to pixels: X(x) = (x + xShift) * xScale,
// Y(e) = referenceRow - (e - referenceElevation) * yScale.
struct BoreholePlotTransform {
    double xScale = 1.0;
    double xShift = 0.0;
    double yScale = 1.0;
    double referenceElevation = 0.0;
    double referenceRow = 0.0;
};

struct BoreholePlotLabel {
    QString text;
    double x = 0.0;
    bool leftAligned = false; // false: centred on x
    QFont font;
    QColor color;
};

struct BoreholePlotLegendEntry {
    QString text;
    int red = 0, green = 0, blue = 0, pattern = 1;
};

struct BoreholeLegendLayout {
    QFont font;
    int swatchWidth = 0, swatchHeight = 0, rowHeight = 0, columnWidth = 0;
    int columns = 1, rows = 0, topPadding = 0;
};

class BoreholePlotRenderer {
    Q_DECLARE_TR_FUNCTIONS(BoreholePlotRenderer)

public:
    // A stratum as every drawing of it shows it (columns, legends of the
    // section, of the plots and of the print layout): filled with its colour,
    // its Qt brush pattern (not 1, solid) over it in the hatch colour.
    static void fillStratum(QPainter& painter, const QRectF& rect, int red, int green, int blue, int pattern);
    // The colour of a stratum's hatch marks: its own colour darkened to 0.45.
    static QColor stratumHatchColour(int red, int green, int blue);

    // Draws every visible borehole. `scale` enlarges fonts and minimum sizes
    // (not above 0 counts as 1). A borehole whose column lies wholly outside
    // the paint device is skipped.
    static void drawBoreholes(QPainter& painter, const std::vector<Borehole>& boreholes,
                              const BoreholePlotTransform& transform, double scale);
    static void drawLegend(QPainter& painter, const std::vector<Borehole>& boreholes, const QRect& rect, double scale);
    // Height the legend needs at that width; 0 when there is nothing to show.
    static int legendHeight(const std::vector<Borehole>& boreholes, int width, double scale);

    static std::vector<BoreholePlotLegendEntry> collectLegendEntries(const std::vector<Borehole>& boreholes);
    static BoreholeLegendLayout computeLegendLayout(const std::vector<BoreholePlotLegendEntry>& entries, int width,
                                                    double scale);
    // One borehole's labels stacked upwards from 3 pixels above collarY, the
    // first label on top, every box kept inside the paint device.
    static void drawLabelStack(QPainter& painter, const std::vector<BoreholePlotLabel>& labels, double collarY);
    static QFont scaledFont(const QPainter& painter, double scale, int basePixels, bool bold);
};
