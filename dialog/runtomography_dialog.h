#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class runTomography_Dialog;
}

// The parameters of one tomography run. The caller presets it from the
// document, runs it and, only when it was accepted, reads the members below.
// Velocities are held in m/s and shown in the display unit.
class runTomography_Dialog : public QDialog {
    Q_OBJECT
public:
    explicit runTomography_Dialog(QWidget* parent = nullptr);
    ~runTomography_Dialog() override;

    // Shows the pair as given (each rounded in the display unit), without the
    // minimum/maximum cross-checks pulling one towards the other.
    void setVelocityRange(double minimum, double maximum);
    void setRelaxationFactor(double factor);
    void setSmoothingSize(double cells);
    void setCellSize(double metres);
    void setAiFilter(bool on);

    int externalIterations = 10;
    int solverIterations = 20;
    int smoothingSize = 5;
    int smoothingType = 3; // 0 uniform, 1 linear, 2 Gaussian, 3 ray based
    double minVelocity = 250.0;
    double maxVelocity = 3500.0;
    double relaxationFactor = 0.8;
    double cellSize = 0.5;
    bool singleThread = false;
    bool symmetricSmoothing = false;
    bool horizontalLayering = false;
    bool aiFilter = false;

public slots:
    void on_buttonBox_accepted();
    void checkMinWRTMax(int value);
    void checkMaxWRTMin(int value);
    void on_horizontal_layer_checkBox_stateChanged(int state);
    void on_smooth_Edit_valueChanged(int value);

private:
    void refreshSmoothingLength();

    std::unique_ptr<Ui::runTomography_Dialog> ui;
};
