// Trace and traveltime pictures of the print layout, drawn by the views' painters.
#include "print_layout_views.h"

#include "drawTraces.h"
#include "geometry_plot_painter.h"
#include "tomodocument.h"
#include "traveltime_plot_painter.h"

#include <QPainter>

bool ProjectLayoutViews::paintTraces(QPainter& painter, const TomoDocument& doc, int traceSet, bool filtered,
                                     QSizeF plotSize)
{
    if (traceSet < 0 || traceSet >= int(doc.traceSets.size()) || plotSize.width() <= 0 || plotSize.height() <= 0)
        return false;
    // The seismogram only reads the document; it is drawn off-screen and dropped.
    drawTraces view;
    view.setPrintMode(true);
    view.setTomoDoc(const_cast<TomoDocument*>(&doc));
    view.setIndex(traceSet);
    view.showFiltered = filtered;
    view.draw(painter, plotSize.width(), plotSize.height());
    return true;
}

bool ProjectLayoutViews::paintTravelTimes(QPainter& painter, const TomoDocument& doc,
                                          const refractionDataStructure* layers, bool computed, bool widePens,
                                          QSize size)
{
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
    plot.setBounds(request.xMin, request.xMax, request.zMin, request.zMax, request.plotSize.width(),
                   request.plotSize.height());
    const double half = request.margin / 2.0;
    const double bottom = half + request.plotSize.height();
    if (request.showAxes) {
        plot.drawXGrid(painter, bottom, half);
        plot.drawYGrid(painter, half, half);
    }
    painter.save();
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
