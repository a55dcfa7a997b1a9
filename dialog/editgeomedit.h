#pragma once
// "Set Geophones Geometry": edits the positions of one spread, a row per
// channel, with autofill and the geophone CSV file. Positions come and go in
// metres.

#include "point2d.h"

#include <QDialog>

#include <vector>

class editGeomWidget;
namespace Ui {
class editGeomEdit;
}

class editGeomEdit : public QDialog {
    Q_OBJECT

public:
    explicit editGeomEdit(QWidget* parent = nullptr);
    ~editGeomEdit() override;

    void setChannelsLocked(bool locked);
    // The spread to edit, one row per position; call once, on a fresh editor.
    void setGeometry(const std::vector<Point2D>& spread);

    std::vector<editGeomWidget*> rows;
    QWidget* container = nullptr;
    bool channelsLocked = false;
    std::vector<Point2D> positions; // the given spread; the edited one after OK

    Ui::editGeomEdit* ui;

public slots:
    void on_setButton_clicked();
    void on_pushButton_2_clicked();
    void on_load_geometry_button_clicked();
    void on_save_geometry_button_clicked();
    void on_buttonBox_accepted();

private:
    void newContainer();
    editGeomWidget* addRow(const QString& label, double x, double z);
};
