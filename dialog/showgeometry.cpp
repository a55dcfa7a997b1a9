/*
 * Draws shots and geophones as a plot with grids and axes, for the screen and for a PNG alike.
 * paint does all the drawing: it finds the bounds of the usable positions, gives them to a
 * SurveyGeometryPainter and builds the picture in layers. paintEvent passes it the widget, render
 * passes it an image, and the export saves what render returns. The spreads and shots are borrowed
 * pointers, so their vectors must outlive the drawing.
 */
#include "showgeometry.h"

#include "prompt_service.h"
#include "survey_geometry_painter.h"

#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// A position the survey holds: finite and not the "unknown" mark (the
// largest double), which would stretch the axes over the whole number line.
bool placed(const Point2D& q)
{
    return std::isfinite(q.x) && std::isfinite(q.z) && std::fabs(q.x) < DBL_MAX && std::fabs(q.z) < DBL_MAX;
}

} // namespace

showGeometry::showGeometry(QWidget* parent) : QWidget(parent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &showGeometry::ShowContextMenu);
}

void showGeometry::paint(QPainter& p)
{
    if (!spreads && !shots)
        return;
    p.setRenderHint(QPainter::Antialiasing, true);
    plotWidth = std::max(1.0, double(p.window().width()) - 2 * Margin);
    plotHeight = std::max(1.0, double(p.device()->height()) - 2 * Margin);
    // The bounds start inverted so that the first placed point replaces them. If no point is
    // placed, minX stays above maxX, which the test below uses.
    minX = 999999999;
    maxX = -999999999;
    minZ = 99999999;
    maxZ = -99999999;
    auto widen = [this](const Point2D& q) {
        if (!placed(q))
            return;
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minZ = std::min(minZ, q.z);
        maxZ = std::max(maxZ, q.z);
    };
    if (shots)
        for (const TravelTime& t : *shots)
            widen(t.shotPos2d);
    if (spreads)
        for (const std::vector<Point2D>& s : *spreads)
            for (const Point2D& q : s)
                widen(q);
    p.fillRect(QRect(0, 0, p.device()->width(), p.device()->height()), Qt::white);
    if (minX > maxX)
        return; // nothing positioned yet

    // Symbols go to an image of the plot's size, so a part reaching beyond the plot area is cut
    // off instead of running over the axis labels.
    QImage symbols(int(plotWidth), int(plotHeight), QImage::Format_ARGB32);
    symbols.fill(Qt::transparent);
    SurveyGeometryPainter painter;
    painter.setBounds(minX, maxX, minZ, maxZ, plotWidth, plotHeight);
    {
        // This painter must end before symbols is drawn below, hence the inner block.
        QPainter ip(&symbols);
        ip.setRenderHint(QPainter::Antialiasing, true);
        if (shots)
            for (const TravelTime& t : *shots)
                if (placed(t.shotPos2d))
                    painter.drawShot(ip, t.shotPos2d.x, t.shotPos2d.z);
        if (spreads)
            for (std::size_t s = 0; s < spreads->size(); ++s) {
                const std::vector<Point2D>& spread = (*spreads)[s];
                for (const Point2D& q : spread)
                    if (placed(q))
                        painter.drawGeophone(ip, q.x, q.z);
                if (spreads->size() > 1 && !spread.empty() && placed(spread.front()))
                    painter.drawLineLabel(ip, spread.front().x, spread.front().z, int(s));
            }
    }
    // Grid first, then symbols, then axes, so the grid lines stay behind the symbols and the axes
    // on top.
    painter.drawYGrid(p, Margin, Margin);
    painter.drawXGrid(p, Margin, Margin);
    p.drawImage(QPointF(Margin, Margin), symbols);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawXAxis(p, Margin, Margin);
    painter.drawYAxis(p, Margin, Margin);
}

QImage showGeometry::render(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and paint returns without drawing when there is no
    // data.
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint(p);
    return image;
}

void showGeometry::paintEvent(QPaintEvent*)
{
    if (!spreads && !shots)
        return;
    QPainter p(this);
    paint(p);
}

// Taking the release here keeps it from going on to the parent, as it would with QWidget's own
// handler.
void showGeometry::mouseReleaseEvent(QMouseEvent*) {}

void showGeometry::ShowContextMenu(const QPoint& pos)
{
    QMenu menu(tr("Context menu"), this);
    QAction* action = menu.addAction(tr("Export to PNG"));
    connect(action, &QAction::triggered, this, &showGeometry::export_geometry_to_png);
    menu.exec(mapToGlobal(pos));
}

void showGeometry::export_geometry_to_png()
{
    const QString file = prompts().getSaveFileName(this, tr("Save PNG"), QString(),
                                                   tr("Portable Network Graphics (*.png);;All Files (*)"));
    if (file.isEmpty())
        return;
    // With a margin of 40 on each side, this leaves a plot of 1320 by 220 pixels.
    if (!render(1400, 300).save(file, "PNG"))
        prompts().warning(this, tr("Save PNG"), tr("Unable to write %1.").arg(file));
}
