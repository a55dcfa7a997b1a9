#pragma once
// One row of the refraction dialog's shot list: shows or hides the shot's
// curve in the traveltime editor and enables or disables the shot for the GRM
// (stored in the record's entry). Signals carry the row's shot index, the
// entry's position in the record.

#include <QWidget>

class QCheckBox;
class QLabel;
class TomoDocument;
class QDoubleSpinBox;

#include "refraction_data.h"

// "ID <shot> X: <position> <unit>" for shot `shot` of the document.
QString refractionShotDescription(const TomoDocument& doc, int shot);

class viewOptionsWidget : public QWidget {
    Q_OBJECT
public:
    explicit viewOptionsWidget(QWidget* parent = nullptr);
    ~viewOptionsWidget() override;

    // The document and the record entry of shot `shot` (its position in the
    // record's shot list); both not owned.
    void setShot(TomoDocument* doc, refractionDataStructure::layerStruct* entry, int shot);
    // Set the boxes without telling anyone.
    void setVisibleChecked(bool on);
    void setEnabledChecked(bool on);

    int shotIndex() const { return shot; }
    QLabel* descriptionLabel() const { return description; }
    QCheckBox* visibleBox() const { return visibleCkBox; }
    QCheckBox* enableBox() const { return enableCkBox; }

signals:
    void visibleChanged(int shot, bool status);
    void enableChanged(int shot, bool status);

private slots:
    void on_visibleCkBox_stateChanged(int);
    void on_enableCkBox_stateChanged(int);

private:
    TomoDocument* tomoDoc = nullptr;
    refractionDataStructure::layerStruct* layerEntry = nullptr;
    int shot = -1;
    QLabel* description = nullptr;
    QCheckBox* visibleCkBox = nullptr;
    QCheckBox* enableCkBox = nullptr;
};
