#pragma once
// Preview of the survey geometry being edited: every shot and every geophone
// of every spread, with axes and grids. Its context menu saves the drawing as
// a PNG picture.

#include "survey_records.h"

#include <QImage>
#include <QWidget>

#include <vector>

class showGeometry : public QWidget {
    Q_OBJECT

public:
    static constexpr int Margin = 40;

    explicit showGeometry(QWidget* parent = nullptr);

    // Draws the geometry on any painter (the widget, a picture).
    void paint(QPainter& p);
    // The drawing at a given size, on a transparent background where nothing
    // is drawn (fully transparent without data).
    QImage render(int width, int height);

    const std::vector<std::vector<Point2D>>* spreads = nullptr; // not owned
    const std::vector<TravelTime>* shots = nullptr;             // not owned
    double minX = 999999999, maxX = -999999999;
    double minZ = 99999999, maxZ = -99999999;
    double plotWidth = 0.0, plotHeight = 0.0;

public slots:
    void ShowContextMenu(const QPoint& pos);
    void export_geometry_to_png();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
