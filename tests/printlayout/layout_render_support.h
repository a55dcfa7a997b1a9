#pragma once
// Helpers of the layout rendering tests: a fake of the application's views
// that writes known pictures, a paint device that records the texts drawn on
// it, and a small survey.

#include "layout_renderer.h"

#include "grid.h"
#include "tomodocument.h"

#include "borehole_register.h"
#include "marlixgui/colorpalette.h"
#include "refraction_data.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <ostream>
#include <string>
#include <vector>

// Readable QString in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace layouttest {

// The section view and plot painters, faked: the section snapshot is a
// picture of `snapshotSize` times the scale (a white sheet with a blue block
// in its middle half, or all blue), traces and traveltimes fill their area.
class FakeViews : public printlayout::LayoutViews {
public:
    bool grid = true;
    printlayout::SectionViewState state{5, true, true, true, {1.0, 2.0, 3.0}};
    int windowWidth = 1000;
    QSize snapshotSize{200, 100};
    bool snapshotAllBlue = false;
    bool snapshotFails = false;
    std::vector<double> scales;          // scale of every screenshot
    std::vector<QString> snapshotFiles;  // path of every screenshot
    std::vector<printlayout::SectionViewState> statesAtSnapshot;
    double rangeMin = 0.0, rangeMax = 0.0;
    bool hasRange = false;
    std::vector<QSizeF> traceSizes;
    std::vector<int> traceSets;
    std::vector<QSize> travelTimeSizes;

    bool hasModelGrid() const override { return grid; }
    printlayout::SectionViewState sectionState() const override { return state; }
    void showSection(int mode, bool title, bool scalarBar, bool watermark) override
    {
        state.mode = mode;
        state.showTitle = title;
        state.showScalarBar = scalarBar;
        state.aiWatermark = watermark;
        state.camera = {9.0, 9.0, 9.0}; // a mode change resets the camera
    }
    void restoreSection(const printlayout::SectionViewState& saved) override { state = saved; }
    int sectionWindowWidth() const override { return windowWidth; }
    bool saveSectionScreenshot(const QString& path, double scale) override
    {
        scales.push_back(scale);
        snapshotFiles.push_back(path);
        statesAtSnapshot.push_back(state);
        if (snapshotFails)
            return false;
        QImage image(snapshotSize * scale, QImage::Format_RGB32);
        image.fill(snapshotAllBlue ? Qt::blue : Qt::white);
        if (!snapshotAllBlue) {
            QPainter p(&image);
            p.fillRect(QRect(image.width() / 4, image.height() / 4, image.width() / 2, image.height() / 2), Qt::blue);
        }
        return image.save(path, "PNG");
    }
    bool valueRange(printlayout::SectionFamily, double* min, double* max) const override
    {
        *min = rangeMin;
        *max = rangeMax;
        return hasRange;
    }
    bool paintTraces(QPainter& painter, const TomoDocument&, int traceSet, bool, QSizeF plotSize) override
    {
        traceSizes.push_back(plotSize);
        traceSets.push_back(traceSet);
        painter.fillRect(QRectF(QPointF(0, 0), plotSize), Qt::darkGray);
        return true;
    }
    bool paintTravelTimes(QPainter& painter, const TomoDocument&, const refractionDataStructure*, bool, bool,
                          QSize size) override
    {
        travelTimeSizes.push_back(size);
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::darkGreen);
        return true;
    }
};

// A paint device that keeps the texts drawn on it with their font.
struct DrawnText {
    QString text;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    QPointF position;
};

class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size = QSize(2000, 2000)) : engine(this), deviceSize(size) {}
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine); }
    std::vector<DrawnText> texts;
    QStringList strings() const
    {
        QStringList out;
        for (const DrawnText& t : texts)
            out << t.text;
        return out;
    }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return deviceSize.width();
        case PdmHeight: return deviceSize.height();
        case PdmWidthMM: return deviceSize.width() * 254 / 960;
        case PdmHeightMM: return deviceSize.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* owner) : QPaintEngine(AllFeatures), recorder(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const QFont f = item.font();
            recorder->texts.push_back({item.text(), f.pixelSize(), f.bold(), f.italic(), p});
        }
        Type type() const override { return User; }

    private:
        TextRecorder* recorder;
    };
    Engine engine;
    QSize deviceSize;
};

// A survey of two spreads of three geophones, three shots with picks, one trace
// set per shot and a 2 x 2 grid.
inline void fillSurvey(TomoDocument& doc, int shots = 3)
{
    doc.goephonesStringSet = {{{0.0, 100.0}, {10.0, 101.0}, {20.0, 102.0}}, {{30.0, 103.0}, {40.0, 104.0}, {50.0, 105.0}}};
    doc.ttArray.clear();
    doc.traceSets.clear();
    for (int s = 0; s < shots; ++s) {
        TravelTime t;
        t.indexStesa = s % 2;
        t.traceSetID = s;
        t.shotPos2d = {-5.0 + 15.0 * s, 99.0};
        t.ttMisurati = {0.01, 0.02, 0.03};
        doc.ttArray.push_back(t);
        TraceSet set;
        set.filename = "/data/shot_" + std::to_string(s + 1) + ".sg2";
        set.traces.resize(3);
        doc.traceSets.push_back(set);
    }
    delete doc.g;
    doc.g = new Grid(2, 2, 2, 1.0);
}

// A palette from stops (r, g, b, position), range lo..hi.
inline ColorPalette palette(const std::string& name, std::vector<GradientColorPoint> stops, double lo = 0.0,
                            double hi = 100.0)
{
    ColorPalette p;
    p.name = name;
    p.color_gradient.assign(stops.begin(), stops.end());
    p.min_db = lo;
    p.max_db = hi;
    return p;
}

// An element of a type at a place on the page.
inline printlayout::LayoutElement placed(int type, double x, double y, double w, double h, int z = 0,
                                         const char* id = "")
{
    printlayout::LayoutElement e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    e.z = z;
    e.id = id;
    return e;
}

// A page of a paper size and orientation holding `elements`.
inline printlayout::LayoutPage pageOf(int paper, int orientation, std::vector<printlayout::LayoutElement> elements = {})
{
    printlayout::LayoutPage page;
    page.page.paperSize = paper;
    page.page.orientation = orientation;
    page.elements = std::move(elements);
    return page;
}

inline printlayout::LayoutElement element(int type, double w = 80.0, double h = 60.0)
{
    return placed(type, 0.0, 0.0, w, h);
}

// Texts drawn by renderElement into a rectangle of `rect` at `dpi`.
inline std::vector<DrawnText> textsOf(const printlayout::LayoutRenderer& renderer,
                                      const printlayout::LayoutElement& e, const QRectF& rect, double dpi,
                                      const printlayout::PrintLayout* layout = nullptr)
{
    TextRecorder device(QSize(int(rect.right()) + 10, int(rect.bottom()) + 10));
    {
        QPainter painter(&device);
        renderer.renderElement(painter, e, rect, dpi, layout);
    }
    return device.texts;
}

inline QStringList stringsOf(const std::vector<DrawnText>& texts)
{
    QStringList out;
    for (const DrawnText& t : texts)
        out << t.text;
    return out;
}

} // namespace layouttest
