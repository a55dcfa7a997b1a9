#include "setshotpositiondialog.h"

#include "number_text.h"
#include "ui_setshotpositiondialog.h"

#include <cmath>

SetShotPositionDialog::SetShotPositionDialog(QWidget* parent) : QDialog(parent), ui(new Ui_SetShotPositionDialog)
{
    ui->setupUi(this);
}

SetShotPositionDialog::SetShotPositionDialog(const std::string& path, double shotX, double shotElevation,
                                             QWidget* parent)
    : SetShotPositionDialog(parent)
{
    ui->fileNameLabel->setText(QString::fromStdString(path));
    ui->lineEdit->setText(QString::number(shotX, 'f', 6));
    ui->lineEdit_2->setText(QString::number(shotElevation, 'f', 6));
}

SetShotPositionDialog::~SetShotPositionDialog()
{
    delete ui;
}

void SetShotPositionDialog::getShotPosition(double& shotX, double& shotElevation) const
{
    const auto value = [](const QString& text) {
        const std::optional<double> v = numtext::toDouble(text.toStdString());
        return v && std::isfinite(*v) ? *v : 0.0;
    };
    shotX = value(ui->lineEdit->text());
    shotElevation = value(ui->lineEdit_2->text());
}
