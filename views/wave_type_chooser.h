#pragma once
// Asks whether the records are P-wave or S-wave records; the answer is the
// radio button checked when the dialog was accepted.

#include <QDialog>

namespace Ui {
class WaveTypeChooser;
}

class WaveTypeChooser : public QDialog {
    Q_OBJECT
public:
    explicit WaveTypeChooser(QWidget* parent = nullptr);
    ~WaveTypeChooser() override;

    bool isSWave() const;
    Ui::WaveTypeChooser* form() const { return ui; }

private:
    Ui::WaveTypeChooser* ui;
};
