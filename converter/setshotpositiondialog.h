#pragma once
// Asks for the position of the shot of one generic traveltime file: its x
// along the line and its elevation.

#include <QDialog>

#include <string>

class Ui_SetShotPositionDialog;

class SetShotPositionDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetShotPositionDialog(QWidget* parent = nullptr);
    // Shows the file's path (UTF-8) and offers the two values ("%f" form).
    SetShotPositionDialog(const std::string& path, double shotX, double shotElevation, QWidget* parent = nullptr);
    ~SetShotPositionDialog() override;

    // The two fields as numbers in the C locale; a field that is not a number
    // as a whole gives 0.
    void getShotPosition(double& shotX, double& shotElevation) const;

    // OK closes the dialog only when both fields are numbers; otherwise it
    // stays open and its message names the fields that are not ("12,5" is
    // not: the decimal point is ".").
    void accept() override;

private:
    Ui_SetShotPositionDialog* ui;
};
