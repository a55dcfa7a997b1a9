#pragma once
// One channel row of the geophone editor: its label and the x and elevation
// of the geophone, given and returned in metres, shown in the display unit.

#include <QWidget>

namespace Ui {
class editGeomWidget;
}

class editGeomWidget : public QWidget {
    Q_OBJECT

public:
    explicit editGeomWidget(QWidget* parent = nullptr);
    ~editGeomWidget() override;

    void setValues(const QString& label, double x, double z);
    void setX(double x);
    void setZ(double z);
    double x() const;
    double z() const;

    Ui::editGeomWidget* ui;
};
