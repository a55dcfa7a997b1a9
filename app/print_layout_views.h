#pragma once
// The program's trace and traveltime painters as the print layout uses them:
// seismic traces elements, traveltime diagrams and spread-geometry plots draw
// with the same code as the trace views, in print colours.

#include "render_context.h"

class ProjectLayoutViews : public printlayout::LayoutViews {
public:
    bool paintTraces(QPainter& painter, const TomoDocument& doc, int traceSet, bool filtered,
                     QSizeF plotSize) override;
    bool paintTravelTimes(QPainter& painter, const TomoDocument& doc, const refractionDataStructure* layers,
                          bool computed, bool widePens, QSize size) override;
    bool paintGeometryPlot(QPainter& painter, const printlayout::GeometryPlotRequest& request) override;
};
