/*
 * Runs three one-number dialogs, each with a setter that fills its field and a value the caller
 * reads afterwards. The frequency and tolerance dialogs check the typed text in their OK slot and
 * call accept only for a usable number. getFrequency reads the field afresh on each call, while
 * the tolerance is a stored member that this code changes only in setUncertainty and on an
 * accepted OK.
 */
#include "survey_parameter_dialogs.h"

#include "ui_selectamplitudewindowdialog.h"
#include "ui_set_uncertainty_dialog.h"
#include "ui_setfreqdialog.h"

#include "prompt_service.h"
#include "typed_number.h"

#include <QRegularExpressionValidator>

namespace {

QString shortNumber(double v)
{
    return QString::number(v, 'g', 6);
}

} // namespace

SetFreqDialog::SetFreqDialog(QWidget* parent) : QDialog(parent), ui(new Ui::SetFreqDialog)
{
    ui->setupUi(this);
    ui->freq_lineEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]+([.][0-9]+)?")), ui->freq_lineEdit));
}

SetFreqDialog::~SetFreqDialog() { delete ui; }

void SetFreqDialog::setFrequency(double hz)
{
    ui->freq_lineEdit->setText(hz > 0.0 ? shortNumber(hz) : QStringLiteral("50"));
}

double SetFreqDialog::getFrequency() const
{
    return parseTypedNumber(ui->freq_lineEdit->text()).value_or(0.0);
}

void SetFreqDialog::on_buttonBox_accepted()
{
    // Written as a negated test so that NaN is refused too; text that is not a number arrives here
    // as 0.
    if (!(getFrequency() > 0.0)) {
        prompts().warning(this, tr("Frequency"), tr("Please type a frequency above 0 Hz, for example 50."));
        return;
    }
    accept();
}

set_uncertainty_dialog::set_uncertainty_dialog(QWidget* parent) : QDialog(parent), ui(new Ui::set_uncertainty_dialog)
{
    ui->setupUi(this);
}

set_uncertainty_dialog::~set_uncertainty_dialog() { delete ui; }

void set_uncertainty_dialog::setUncertainty(double ms)
{
    uncertainty = ms;
    // The field shows at most 6 digits and OK reads the field, so 2.3456789 comes back as 2.34568.
    ui->tolleranceEdit->setText(shortNumber(ms));
}

void set_uncertainty_dialog::on_buttonBox_accepted()
{
    const QString text = ui->tolleranceEdit->text();
    if (text.trimmed().isEmpty()) {
        uncertainty = 0.0;
        accept();
        return;
    }
    const std::optional<double> v = parseTypedNumber(text);
    // A refused text leaves uncertainty as it was.
    if (!v || *v < 0.0) {
        prompts().warning(this, tr("Traveltime tolerance"),
                          tr("\"%1\" is not a tolerance in milliseconds. Type a number such as 2 or 2.5.").arg(text));
        return;
    }
    uncertainty = *v;
    accept();
}

selectAmplitudeWindowDialog::selectAmplitudeWindowDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::selectAmplitudeWindowDialog)
{
    ui->setupUi(this);
}

selectAmplitudeWindowDialog::~selectAmplitudeWindowDialog() { delete ui; }

void selectAmplitudeWindowDialog::setWindowSize(double ms) { ui->ms_const->setValue(ms); }

double selectAmplitudeWindowDialog::getWindowSize() const { return ui->ms_const->value(); }
