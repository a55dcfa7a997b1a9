#pragma once

#include "survey_records.h"

#include <QWidget>
#include <memory>

namespace Ui {
class setVelocityWidget;
}

// One layer of the starting velocity model: top and bottom depth with the
// velocity at each, shown in the display unit.
class setVelocityWidget : public QWidget {
    Q_OBJECT
public:
    explicit setVelocityWidget(QWidget* parent = nullptr);
    ~setVelocityWidget() override;

    // Metres and m/s; velocities are shown as whole numbers (halves away from zero).
    void setValues(double d1, double v1, double d2, double v2);
    // Depths in metres, velocities in whole m/s.
    speedLayer getValues() const;
    // The row is marked for removal.
    bool isMarked() const;

signals:
    void lineEditModified();

private slots:
    void on_d1Edit_editingFinished();
    void on_v1Edit_editingFinished();
    void on_d2Edit_editingFinished();
    void on_v2Edit_editingFinished();

private:
    std::unique_ptr<Ui::setVelocityWidget> ui;
};
