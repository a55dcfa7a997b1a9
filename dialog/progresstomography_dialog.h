#pragma once

#include <QDialog>
#include <memory>
#include <string>

namespace Ui {
class ProgressTomography_Dialog;
}

// Progress of a tomography run: one line per finished external iteration and
// a percentage bar. Cancel asks the run to stop after the iteration in
// progress; OK or closing the window only hides it.
class ProgressTomography_Dialog : public QDialog {
    Q_OBJECT
public:
    explicit ProgressTomography_Dialog(QWidget* parent = nullptr);
    ~ProgressTomography_Dialog() override;

    void setTotalIterations(int total);
    // Appends "Completed iteration <n>" for the current counter.
    void writeCompletedIteration();
    // Bar = trunc(completed / total x 100); then handles pending events once.
    void updateProgress();

    double completedIterations = 0.0; // incremented by the caller
    double totalIterations = 0.0;
    std::string logText;

signals:
    void stopped();

public slots:
    void on_buttonBox_rejected();

private:
    std::unique_ptr<Ui::ProgressTomography_Dialog> ui;
};
