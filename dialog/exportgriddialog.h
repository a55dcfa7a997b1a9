#pragma once
// Which quantity of the model a grid export writes: velocity, attenuation
// or Q factor; only the quantities the project holds can be chosen.

#include <QDialog>

class QRadioButton;
class QDialogButtonBox;

class ExportGridDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExportGridDialog(QWidget* parent = nullptr);

    // Enables each choice by its flag and checks the first available one.
    void setAvailableDataTypes(bool velocity, bool attenuation, bool qFactor);
    // 0 velocity, 1 attenuation, 2 Q factor.
    int selectedDataType() const;

    QRadioButton* radioVelocity;
    QRadioButton* radioAttenuation;
    QRadioButton* radioQFactor;
    QDialogButtonBox* buttonBox;
};
