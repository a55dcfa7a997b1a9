#pragma once
// Every shot record of the survey at once: one seismogram per trace set, side
// by side in a splitter inside a scroll area. Owns the seismograms it holds
// and forwards their signals, so that one connection serves all shots.

#include <QWidget>

#include <vector>

class drawTraces;
class plot_attenuation;
class QHBoxLayout;
class QSplitter;
namespace Ui {
class DrawAllTracesWidget;
}

class DrawAllTracesWidget : public QWidget {
    Q_OBJECT

public:
    explicit DrawAllTracesWidget(QWidget* parent = nullptr);
    ~DrawAllTracesWidget() override;

    // Takes ownership; its minimum width is fixed from this widget's width now.
    void addTraceWidget(drawTraces* w);
    // Deletes every seismogram held.
    void clearTraceWidgets();
    // The seismogram at index i, or null beyond the list.
    drawTraces* traceWidget(unsigned i) const;
    std::size_t traceWidgetCount() const { return widgets.size(); }
    QWidget* viewport() const;
    // Holds every seismogram to its picture of now while long work owns the
    // document (drawTraces::setDocumentInUse), or lets them draw again.
    void setDocumentInUse(bool inUse);
    // Repaints at once every held seismogram that is visible.
    void repaintVisibleTraces();
    void setContentMinimumHeight(double h);
    // Companion amplitude plot handed to the seismograms added afterwards.
    void setAttenuationPlot(plot_attenuation* plot) { attenuationPlot = plot; }
    plot_attenuation* getAttenuationPlot() const { return attenuationPlot; }

signals:
    void pick_added();
    void pick_edited();
    void mouse_moved(int shot);

public slots:
    void emit_pick_added() { emit pick_added(); }
    void emit_pick_edited() { emit pick_edited(); }
    void emit_mouse_moved(int shot) { emit mouse_moved(shot); }

private:
    Ui::DrawAllTracesWidget* ui;
    int currentIndex = -1;
    QWidget* container = nullptr;
    QHBoxLayout* containerLayout = nullptr;
    QSplitter* splitter = nullptr;
    plot_attenuation* attenuationPlot = nullptr;
    std::vector<drawTraces*> widgets;
};
