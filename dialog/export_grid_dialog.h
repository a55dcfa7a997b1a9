#pragma once
// Asks which quantity of the model the grid export writes: velocity,
// attenuation or Q factor.

#include <QDialog>

class QDialogButtonBox;
class QGroupBox;
class QRadioButton;

class ExportGridDialog : public QDialog {
    Q_OBJECT

public:
    explicit ExportGridDialog(QWidget* parent = nullptr);

    // Enables each choice by its flag and checks the first available one in
    // the order velocity, attenuation, Q factor; with none available
    // "Velocity" stays checked (and disabled).
    void setAvailableDataTypes(bool velocity, bool attenuation, bool qFactor);
    // 1 attenuation, 2 Q factor, otherwise 0 (velocity).
    int selectedDataType() const;

    QGroupBox* groupBox = nullptr;
    QRadioButton* radioVelocity = nullptr;
    QRadioButton* radioAttenuation = nullptr;
    QRadioButton* radioQFactor = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
