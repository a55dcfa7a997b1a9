#pragma once
// A small 2-D line chart (VTK chart classes) in the project's VTK host widget.
// Lines are stored by name; showLines / showAllLines decide which stored
// lines are drawn.

#include "qvtk_host_widget.h"

#include <QColor>

#include <map>
#include <string>
#include <vector>

class vtkRenderer;
class vtkChartXY;

struct ChartLine {
    std::multimap<double, double> points; // ascending x; equal x kept in insertion order
    QColor colour = Qt::black;
    double width = 1.0;
};

class Chart2DViewer : public QVTKHostWidget {
    Q_OBJECT
public:
    explicit Chart2DViewer(QWidget* parent = nullptr);
    ~Chart2DViewer() override;

    // 0: the name exists already; 2: x and y differ in length; 3: stored.
    // Does not redraw.
    int addLine(const std::string& name, const std::vector<double>& x, const std::vector<double>& y,
                const QColor& colour);
    void showAllLines();
    // Rebuilds the chart from the named lines (unknown names are skipped).
    void showLines(const std::vector<std::string>& names);
    // 1: not stored; 3: taken off the chart (redrawn when it was shown). The
    // stored line stays in `lines`.
    int removeLine(const std::string& name);

    const std::vector<std::string>& shown() const { return shownLines; }
    vtkChartXY* chart() const { return currentChart; }

    std::string yAxisTitle = "Y";
    std::string xAxisTitle = "X";
    bool showLegend = true;
    std::map<std::string, ChartLine> lines;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    std::vector<std::string> shownLines;
    vtkSmartPointer<vtkRenderer> renderer;
    vtkChartXY* currentChart = nullptr; // held by the renderer's context actor
};
