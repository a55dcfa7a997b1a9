#pragma once
// Per-shot amplitude decay along the spread. In amplitude mode one curve per
// shot of ln(measured amplitude) at each receiver; in attenuation mode per
// shot the measured attenuation (dB) and the attenuation computed by the
// inversion. The highlighted shot is drawn in red. The curves are rebuilt from
// the document at every paint.

#include "marlixgui/widgets/pointlineplot.h"
#include "view_freeze.h"

#include <cstdint>
#include <vector>

class TomoDocument;

class plot_attenuation : public xyPlot {
    Q_OBJECT
public:
    explicit plot_attenuation(QWidget* parent = nullptr);

    // Rebuild shotSeries from the document; without a document they keep
    // what they hold. Shots whose records do not fit together (no traveltime
    // record, a spread index outside the spreads) get an empty series.
    void loadAmplitudeSeries();
    void loadAttenuationSeries();

    // While long work owns the document on another thread, every paint shows
    // the picture of when it began instead of reading the document.
    void setDocumentInUse(bool inUse) { freezeView.hold(*this, inUse); }
    bool isDocumentInUse() const { return freezeView.frozen(); }

    TomoDocument* document = nullptr; // not owned
    std::vector<PlotSeries> shotSeries;
    int showAttenuation = 0;          // non-zero: attenuation mode; 0: amplitude mode
    std::int64_t selectedShot = -1;   // shot drawn in red; -1 none

    static constexpr int highlightColor = 0xff0000;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ViewFreeze freezeView;
};
