#pragma once
// One row of the shot editor: the shot's name, its position (metres, shown in
// the display unit) and the spread ("Line ID") it was recorded with.

#include <QWidget>

namespace Ui {
class shotEditWidget;
}

class shotEditWidget : public QWidget {
    Q_OBJECT

public:
    explicit shotEditWidget(QWidget* parent = nullptr);
    shotEditWidget(const QString& label, double x, double z, QWidget* parent = nullptr);
    ~shotEditWidget() override;

    // Items "0" .. n-1, item c selected (none when c is not one of them).
    void setLineIds(int n, int c);
    double shotX() const;
    double shotZ() const;
    // The chosen spread; 0 when none is chosen.
    int lineId() const;

    Ui::shotEditWidget* ui;
};
