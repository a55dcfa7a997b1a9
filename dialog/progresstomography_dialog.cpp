/*
 * Shows a run's progress from counters that the caller drives: it sets the total, raises
 * completedIterations, then calls the log and bar updates.
 */
#include "progresstomography_dialog.h"

#include "ui_progresstomography_dialog.h"

#include <QCoreApplication>

ProgressTomography_Dialog::ProgressTomography_Dialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::ProgressTomography_Dialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("Running tomography..."));
}

ProgressTomography_Dialog::~ProgressTomography_Dialog() = default;

void ProgressTomography_Dialog::setTotalIterations(int total)
{
    totalIterations = total;
    ui->progressBar->setRange(0, 100);
}

void ProgressTomography_Dialog::writeCompletedIteration()
{
    // The counter is a double; the cast prints "3" instead of "3.000000".
    logText += "Completed iteration " + std::to_string(static_cast<long long>(completedIterations)) + "\n";
    ui->textBrowser->setPlainText(QString::fromStdString(logText));
    ui->textBrowser->update();
}

void ProgressTomography_Dialog::updateProgress()
{
    const int percent =
        totalIterations > 0.0 ? static_cast<int>(completedIterations * 100.0 / totalIterations) : 0;
    ui->progressBar->setValue(percent);
    ui->progressBar->update();
    // Runs pending events inside this call, so a click on Cancel can emit stopped() before it
    // returns.
    QCoreApplication::processEvents();
}

void ProgressTomography_Dialog::on_buttonBox_rejected()
{
    emit stopped();
}
