#pragma once
// The traveltime curves of a survey: for every shot the picked first-arrival
// time at each receiver against the receiver's position along the line, and
// optionally the times computed by the tomography. Reads the document at
// every paint and never changes it.

#include "view_freeze.h"

#include <QWidget>

class TomoDocument;

class drawTTime : public QWidget {
    Q_OBJECT

public:
    static constexpr int margin = 45;

    explicit drawTTime(QWidget* parent = nullptr);

    void setTomoDoc(TomoDocument* doc) { document = doc; }
    TomoDocument* tomoDoc() const { return document; }
    void setIndex(int shot) { currentIndex = shot; }
    int index() const { return currentIndex; }

    // Curve-layer mapping of the last paint: a point (x metres, t seconds)
    // lies at column (x - xMin + xMargin) * xScale and row H - t * tScale of
    // the plot area, whose top-left corner is (45, 45) on the widget.
    double xScale() const { return xScale_; }
    double timeScale() const { return tScale_; }
    double xMargin() const { return xMargin_; }
    double xMin() const { return xMin_; }
    double xMax() const { return xMax_; }
    double maxTime() const { return maxTime_; }

    // While long work owns the document on another thread, every paint shows
    // the picture of when it began instead of reading the document.
    void setDocumentInUse(bool inUse) { freezeView.hold(*this, inUse); }
    bool isDocumentInUse() const { return freezeView.frozen(); }

    bool highlightCurrent = false; // current shot thicker; computed curves hidden
    bool twoColors = true;         // measured in the text colour, computed in red
    bool showComputed = false;     // computed curves, while the document holds a model

public slots:
    void enable() { setEnabled(true); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    TomoDocument* document = nullptr;
    ViewFreeze freezeView;
    int currentIndex = 0;
    double xMin_ = 999999999.0;
    double xMax_ = -999999999.0;
    double tScale_ = 0.0;
    double xScale_ = 0.0;
    double xMargin_ = 0.0;
    double maxTime_ = 0.0;
};
