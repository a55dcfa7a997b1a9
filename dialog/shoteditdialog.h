#pragma once
// The shot editor: position and spread of chosen shots, on copies of the
// spreads, shot records and trace sets that the opener takes back after OK.

#include "survey_records.h"

#include <QDialog>

#include <vector>

class QScrollArea;
class QVBoxLayout;
class shotEditWidget;
namespace Ui {
class shotEditDialog;
}

class shotEditDialog : public QDialog {
    Q_OBJECT

public:
    shotEditDialog(const std::vector<std::vector<Point2D>>* spreads, const std::vector<TravelTime>* shots,
                   const std::vector<TraceSet>* sets, QWidget* parent = nullptr);
    ~shotEditDialog() override;

    void setSelectedShots(const std::vector<unsigned>& indices) { selectedShots = indices; }
    void buildRows();

    std::vector<unsigned> selectedShots;
    std::vector<shotEditWidget*> editRows;
    QWidget* rowContainer = nullptr;
    QVBoxLayout* rowLayout = nullptr;
    QScrollArea* scroll = nullptr;
    std::vector<std::vector<Point2D>> goephonesStringSet;
    std::vector<TravelTime> ttArray;
    std::vector<TraceSet> traceSets;

    Ui::shotEditDialog* ui;

public slots:
    void on_buttonBox_accepted();
};
