/*
 * Keeps named lines and draws a chosen subset of them in a VTK chart. addLine only stores;
 * showLines builds a new chart from stored lines, puts it in the renderer in place of the old one
 * and records the names drawn in shownLines. showAllLines and removeLine work through showLines,
 * so the chart, currentChart and shownLines change together.
 */
#include "chart2dviewer.h"

#include <vtkAxis.h>
#include <vtkChartLegend.h>
#include <vtkChartXY.h>
#include <vtkContextActor.h>
#include <vtkContextScene.h>
#include <vtkFloatArray.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkNew.h>
#include <vtkPlot.h>
#include <vtkRenderer.h>
#include <vtkTable.h>

#include <vtkAutoInit.h>

#include <algorithm>
#include <iostream>

// The chart draws through the OpenGL context device and writes its axis
// titles with FreeType; both register through these factories.
VTK_MODULE_INIT(vtkRenderingContextOpenGL2);
VTK_MODULE_INIT(vtkRenderingFreeType);
VTK_MODULE_INIT(vtkRenderingOpenGL2);

Chart2DViewer::Chart2DViewer(QWidget* parent) : QVTKHostWidget(parent)
{
    setFormat(QVTKHostWidget::defaultFormat(false));
    setEnableHiDPI(true);
    renderer = vtkSmartPointer<vtkRenderer>::New();
    renderer->SetBackground(0.9, 0.9, 0.9);
    vtkNew<vtkGenericOpenGLRenderWindow> window;
    setRenderWindow(window);
    renderWindow()->AddRenderer(renderer);
}

Chart2DViewer::~Chart2DViewer() = default;

int Chart2DViewer::addLine(const std::string& name, const std::vector<double>& x, const std::vector<double>& y,
                           const QColor& colour)
{
    // The name is checked first, so a taken name gives 0 even when the sizes differ too, and the
    // line already stored stays as it was.
    if (lines.count(name)) {
        std::cerr << "Line " << name << " already exists " << std::endl;
        return 0;
    }
    if (x.size() != y.size()) {
        std::cerr << "Cannot create line " << name << " because x and y vectors have different size. " << std::endl;
        return 2;
    }
    ChartLine line;
    // The multimap sorts by x: x {3, 1} with y {5, 7} is stored, and later drawn, as (1, 7), (3,
    // 5).
    for (std::size_t i = 0; i < x.size(); ++i)
        line.points.emplace(x[i], y[i]);
    line.colour = colour;
    line.width = 1.0;
    lines.emplace(name, std::move(line));
    return 3;
}

void Chart2DViewer::showAllLines()
{
    std::vector<std::string> names;
    for (const auto& entry : lines)
        names.push_back(entry.first);
    showLines(names);
}

void Chart2DViewer::showLines(const std::vector<std::string>& names)
{
    // Names gather in a local list and shownLines is replaced only at the end, so shown() itself
    // can be passed as the argument.
    std::vector<std::string> drawn;
    for (const std::string& name : names) {
        if (!lines.count(name)) {
            std::cerr << "[WARNING] Line " << name << " cannot be shown (it does not exist)." << std::endl;
            continue;
        }
        drawn.push_back(name);
    }
    vtkNew<vtkChartXY> chart;
    vtkNew<vtkContextActor> actor;
    actor->GetScene()->AddItem(chart);
    for (const std::string& name : drawn) {
        const ChartLine& line = lines.at(name);
        vtkNew<vtkTable> table;
        vtkNew<vtkFloatArray> xs;
        xs->SetName(xAxisTitle.c_str());
        vtkNew<vtkFloatArray> ys;
        ys->SetName(name.c_str());
        table->AddColumn(xs);
        table->AddColumn(ys);
        // This sizes the columns the table already has, so both must be added before it.
        table->SetNumberOfRows(static_cast<vtkIdType>(line.points.size()));
        vtkIdType row = 0;
        for (const auto& [x, y] : line.points) {
            table->SetValue(row, 0, static_cast<float>(x));
            table->SetValue(row, 1, static_cast<float>(y));
            ++row;
        }
        vtkPlot* plot = chart->AddPlot(vtkChart::LINE);
        plot->SetInputData(table, 0, 1);
        plot->SetColor(line.colour.red() / 255.0, line.colour.green() / 255.0, line.colour.blue() / 255.0);
        plot->SetWidth(static_cast<float>(line.width));
    }
    // Titles and the legend flag are read in this method only; a change to them appears with the
    // next showLines.
    chart->GetAxis(vtkAxis::BOTTOM)->SetTitle(xAxisTitle);
    chart->GetAxis(vtkAxis::LEFT)->SetTitle(yAxisTitle);
    chart->SetShowLegend(showLegend);
    // Dropping the old actor also releases the chart it held, so a pointer taken earlier from
    // chart() must not be used after this.
    renderer->RemoveAllViewProps();
    renderer->AddViewProp(actor);
    currentChart = chart;
    shownLines = drawn;
    renderVTK();
}

int Chart2DViewer::removeLine(const std::string& name)
{
    if (!lines.count(name)) {
        std::cerr << "Line " << name << " does not exist " << std::endl;
        return 1;
    }
    auto it = std::find(shownLines.begin(), shownLines.end(), name);
    if (it != shownLines.end()) {
        std::vector<std::string> rest = shownLines;
        // The iterator belongs to shownLines, not to the copy, so its offset is used to erase the
        // same entry there.
        rest.erase(rest.begin() + (it - shownLines.begin()));
        showLines(rest);
    }
    return 3;
}

void Chart2DViewer::resizeEvent(QResizeEvent* e)
{
    QVTKHostWidget::resizeEvent(e);
}
