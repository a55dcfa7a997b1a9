#pragma once
// Two-dimensional point and line plots. PointLinePlot holds the series, the
// titles and the axis ranges and offers the drawing steps of a diagram (series,
// framed axes with 1-2-5 ticks and unit-aware labels, dashed grid lines,
// titles); render() paints the whole picture on any painter. xyPlot paints that
// picture on itself.

#include <QPen>
#include <QString>
#include <QWidget>

#include <limits>
#include <vector>

class QPainter;
class QPaintEvent;

// One data series. A NaN in y marks a missing value; x and y must have the
// same length or the series is not drawn.
struct PlotSeries {
    std::vector<double> x;
    std::vector<double> y;
    int darkColor = 0x999999; // 0xRRGGBB, used on a dark background
    int color = 0x000000;     // 0xRRGGBB, used otherwise
    int width = 1;            // pen width in pixels
    int style = 0;            // 0 lines, 1 points, 2 lines with a dot at each segment end

    enum Style { Lines = 0, Points = 1, LinesWithEnds = 2 };
};

class PointLinePlot : public QWidget {
    Q_OBJECT
public:
    explicit PointLinePlot(QWidget* parent = nullptr);

    // Series management.
    void clearSeries() { series.clear(); }
    void addSeries(const PlotSeries& s) { series.push_back(s); }

    // The whole picture (background, grids, series, axes, axis titles, title)
    // on the painter at the given size. With largeFont set the font is
    // enlarged by 1.6 (reports).
    void render(QPainter* painter, int width, int height);
    using QWidget::render; // widget grabbing (paints through paintEvent)

    // Drawing steps, for subclasses with their own paint code.
    void drawSeries(QPainter* painter, const PlotSeries& s);
    void drawTitle(QPainter* painter, double areaWidth, double y, double left, const QString& text);
    void drawXAxis(QPainter* painter, double areaWidth, double bottom, double left);
    void drawXLabel(QPainter* painter, double areaWidth, double bottom, double left, const QString& text);
    void drawXGridLines(QPainter* painter, double bottom, double left);
    void drawYAxis(QPainter* painter, double left, double areaHeight, double top);
    void drawYLabel(QPainter* painter, double left, double areaHeight, double top, const QString& text);
    void drawYGridLines(QPainter* painter, double left, double areaHeight, double top);
    static double niceTickStep(double span, double length, double spacing);

    // Recomputes xMin, xMax, yMin and yMax from the series (done by every paint).
    void computeRanges();
    // Data-to-pixel mapping for a data area of w x h pixels (done by drawSeries).
    void computeMapping(double w, double h);
    // True when the last computed ranges hold at least one point.
    bool hasData() const;

    // Positions of the ticks the axes draw for the current ranges (data units).
    std::vector<double> xMajorTicks() const;
    std::vector<double> xMinorTicks() const;
    // The y tick step for a data area of the given height, with the font of the painter.
    double yTickStep(const QPainter* painter, double areaHeight) const;
    // Multiples of step from the first one at or above lo up to hi + tolerance.
    static std::vector<double> tickPositions(double lo, double hi, double step, double tolerance);
    // Pixel position of a data value inside the data area starting at left / top.
    double xToPixel(double x, double left) const;
    double yToPixel(double y, double top) const;

    double yLabelFactor = 1.0;
    double xScale = 0.0;
    double xOffset = 0.0;
    double yOffset = 0.0;
    double yScale = 0.0;
    bool autoYMin = false;
    bool dark = false;
    int pointSize = 4;
    QString title;
    QString xLabel;
    QString yLabel;
    int xQuantity = 0; // 0 plain value, 1 length, 2 velocity
    int yQuantity = 0;
    double plotWidth = 0.0;
    double plotHeight = 0.0;
    double horizontalMargin = 90.0;
    double verticalMargin = 90.0;
    double xMin = std::numeric_limits<double>::max();
    double xMax = -std::numeric_limits<double>::max();
    double yMin = 0.0;
    double yMax = -std::numeric_limits<double>::max();
    std::vector<PlotSeries> series;

    // Large fonts for reports; render() then scales the font by 1.6.
    bool largeFont = false;
    bool darkBackground = false;
    double fontScale = 1.0;

protected:
    // Decides dark from the widget palette: the window darker than its text.
    void updateDarkMode();
    QPen textPen() const;
    // The picture on the painter at the given size, after the font was set.
    void paintPicture(QPainter* painter, int width, int height);

private:
    double xTickStep() const;
    static int tickLabelDecimals(double step, int quantity);

    // The lower y bound the owner configured (autoYMin clear): a paint
    // lowers yMin by its pad, so the configured value is kept apart.
    double configuredYMin = 0.0;
    double lastComputedYMin = 0.0;
    bool rangesComputed = false;
};

class xyPlot : public PointLinePlot {
    Q_OBJECT
public:
    explicit xyPlot(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
