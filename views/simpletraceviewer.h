#pragma once
// Raw traces of one shot drawn as vertical wiggles side by side, numbered from
// 1, one of them highlighted; a click on a column reports that trace.

#include "raw_trace.h"

#include <QWidget>

#include <vector>

class SimpleTraceViewer : public QWidget {
    Q_OBJECT
public:
    explicit SimpleTraceViewer(QWidget* parent = nullptr);

    void setTraces(const std::vector<RawTrace>& traces, int selected);
    void setSelected(int index);
    int selectedTrace() const { return selected; }
    const std::vector<RawTrace>& shownTraces() const { return traces; }

signals:
    void triggerChannelChanged(int index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    std::vector<RawTrace> traces;
    int selected = -1;
};
