// Trace and traveltime pictures of the print layout, drawn by the views' painters.
#include "print_layout_views.h"

#include "drawTraces.h"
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
