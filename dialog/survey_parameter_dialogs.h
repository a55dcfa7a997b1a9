#pragma once
// Three small dialogs that each ask one number of the survey: the frequency
// of the refracted signal (Q-factor tomography), the tolerance of the picked
// traveltimes, and the window in which amplitudes are sampled. None of them
// writes the document; the caller reads the value after an accepted run.

#include <QDialog>

namespace Ui {
class SetFreqDialog;
class set_uncertainty_dialog;
class selectAmplitudeWindowDialog;
}

class SetFreqDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetFreqDialog(QWidget* parent = nullptr);
    ~SetFreqDialog() override;

    // Shown in the shortest form of at most 6 significant digits; 0 or below shows 50.
    void setFrequency(double hz);
    // The typed frequency; 0 when the text is not a number.
    double getFrequency() const;

    Ui::SetFreqDialog* form() const { return ui; }

private slots:
    // OK closes only on a frequency above 0; otherwise a message says why.
    void on_buttonBox_accepted();

private:
    Ui::SetFreqDialog* ui;
};

class set_uncertainty_dialog : public QDialog {
    Q_OBJECT
public:
    explicit set_uncertainty_dialog(QWidget* parent = nullptr);
    ~set_uncertainty_dialog() override;

    void setUncertainty(double ms);
    double uncertainty = 2.0; // ms, stored by OK

    Ui::set_uncertainty_dialog* form() const { return ui; }

private slots:
    // An empty field stores 0; a decimal comma is read as the point; anything
    // else keeps the dialog open with a message.
    void on_buttonBox_accepted();

private:
    Ui::set_uncertainty_dialog* ui;
};

class selectAmplitudeWindowDialog : public QDialog {
    Q_OBJECT
public:
    explicit selectAmplitudeWindowDialog(QWidget* parent = nullptr);
    ~selectAmplitudeWindowDialog() override;

    void setWindowSize(double ms);
    double getWindowSize() const;

    Ui::selectAmplitudeWindowDialog* form() const { return ui; }

private:
    Ui::selectAmplitudeWindowDialog* ui;
};
