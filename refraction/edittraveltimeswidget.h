#pragma once
// Plot of the refraction interpretation's traveltimes. In T-x mode it shows
// the first-arrival curves of every shot coloured by layer, and the user
// assigns a receiver range of one shot to a layer with two mouse releases;
// in phantom mode it shows a refractor's phantom traveltimes and in tV/tG
// mode a GRM function with its per-XY curves (both read-only).

#include "marlixgui/widgets/pointlineplot.h"

#include <QColor>

#include <array>
#include <vector>

class TomoDocument;
class refractionDataStructure;

class editTravelTimesWidget : public PointLinePlot {
    Q_OBJECT
public:
    enum Mode { TravelTimes = 0, Phantoms = 1, Functions = 3 };

    explicit editTravelTimesWidget(QWidget* parent = nullptr);
    ~editTravelTimesWidget() override;

    void setTomoDoc(TomoDocument* doc) { tomoDoc = doc; }
    void setRefractionData(refractionDataStructure* data) { refrData = data; }

    // The whole plot on any painter at width x height (report figures).
    void paintToPainter(QPainter& painter, int width, int height);

    // Pixel position, in widget coordinates of the last paint, of pick
    // `receiver` of shot `shot` (T-x mode); false when it has no time.
    bool pickPixel(unsigned shot, unsigned receiver, QPointF& at) const;
    // Widget position of the data point (x, t) with the mapping of the last paint.
    QPointF dataToWidget(double x, double t) const;

    int mode = TravelTimes;
    // T-x: the layer a range selection assigns (0 unassigns); phantoms: the
    // refractor shown (0 first, 1 second); tV/tG: the phantom giving the positions.
    int currentLayer = 0;
    unsigned hoverShot = 0;
    unsigned hoverReceiver = 0;
    unsigned rangeStart = 0;
    unsigned rangeEnd = 0;
    bool selecting = false;
    bool readOnly = false;
    double maxTime = 0.0;
    std::vector<bool> visibleShots;
    std::vector<bool> enabledShots;
    std::vector<double> curveValues;
    std::vector<std::vector<double>> curvesPerXY;

    static const std::array<QColor, 16>& shotColours();
    // Colour of layer n: entry n mod 4 (grey, green, blue, wine red).
    static QColor layerColour(int layer);

public slots:
    void layerSelChange(int newVal);
    void visibleChanged(int shot, bool status);
    void enableChanged(int shot, bool status);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintPlot(QPainter& painter, int width, int height);
    void paintTravelTimes(QPainter& p);
    void paintHover(QPainter& p);
    void paintPhantoms(QPainter& p);
    void paintFunctions(QPainter& p, const std::vector<double>& x);
    // Data to plot-image pixels with the mapping of the last paint.
    QPointF toPixel(double x, double t) const;
    int layerOf(unsigned shot, unsigned receiver) const;
    bool shotShown(unsigned shot) const;
    double receiverX(unsigned shot, unsigned receiver, bool& ok) const;
    void endSelection();

    TomoDocument* tomoDoc = nullptr;
    refractionDataStructure* refrData = nullptr;
    bool mappingValid = false;
};
