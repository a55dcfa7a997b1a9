/*
 * Shows two text fields for a shot's position and lets OK close the dialog only when both hold
 * finite numbers. accept and getShotPosition read the fields through the same fieldValue, so a
 * text that passes the check is also the number handed out.
 */
#include "setshotpositiondialog.h"

#include "number_text.h"
#include "ui_setshotpositiondialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <cmath>
#include <optional>
#include <utility>

SetShotPositionDialog::SetShotPositionDialog(QWidget* parent) : QDialog(parent), ui(new Ui_SetShotPositionDialog)
{
    ui->setupUi(this);
}

SetShotPositionDialog::SetShotPositionDialog(const std::string& path, double shotX, double shotElevation,
                                             QWidget* parent)
    : SetShotPositionDialog(parent)
{
    ui->fileNameLabel->setText(QString::fromStdString(path));
    // QString::number writes in the C locale, the form fieldValue reads back, so finite values
    // offered here pass the check even on a system with a decimal comma.
    ui->lineEdit->setText(QString::number(shotX, 'f', 6));
    ui->lineEdit_2->setText(QString::number(shotElevation, 'f', 6));
}

SetShotPositionDialog::~SetShotPositionDialog()
{
    delete ui;
}

namespace {

// The field's text as a finite number in the C locale, if it is one as a whole.
std::optional<double> fieldValue(const QLineEdit* field)
{
    const std::optional<double> v = numtext::toDouble(field->text().toStdString());
    return v && std::isfinite(*v) ? v : std::nullopt;
}

} // namespace

void SetShotPositionDialog::getShotPosition(double& shotX, double& shotElevation) const
{
    shotX = fieldValue(ui->lineEdit).value_or(0.0);
    shotElevation = fieldValue(ui->lineEdit_2).value_or(0.0);
}

void SetShotPositionDialog::accept()
{
    // Pairs each field with the label that names it in the message; the order decides which wrong
    // field gets the focus.
    const std::pair<const QLabel*, QLineEdit*> fields[] = {{ui->label_2, ui->lineEdit}, {ui->label_3, ui->lineEdit_2}};
    QStringList wrong;
    QLineEdit* firstWrong = nullptr;
    for (const auto& [label, field] : fields) {
        if (fieldValue(field))
            continue;
        wrong << label->text();
        if (!firstWrong)
            firstWrong = field;
    }
    if (!firstWrong) {
        // A message from an earlier refused attempt may still be showing.
        ui->messageLabel->hide();
        QDialog::accept();
        return;
    }
    ui->messageLabel->setText((wrong.size() == 1 ? tr("%1 is not a number.") : tr("%1 are not numbers."))
                                  .arg(wrong.join(tr(" and "))) +
                              QLatin1Char(' ') + tr("The decimal point is \".\", as in 12.5."));
    ui->messageLabel->show();
    firstWrong->setFocus();
    firstWrong->selectAll();
}
