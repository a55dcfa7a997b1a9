/*
 * Presets the tomography form through the setters and copies it into the public members on
 * acceptance. Until then the setters change only the widgets, except setCellSize, which also
 * stores the cell size for the smoothing length label. Two slots keep the minimum velocity from
 * passing the maximum while the user edits, and setVelocityRange bypasses them.
 */
#include "runtomography_dialog.h"

#include "ui_runtomography_dialog.h"
#include "units.h"

#include <QSignalBlocker>

#include <cmath>

namespace {

// A velocity in m/s as the whole number the boxes show in the display unit.
// Rounded, not truncated: a value read back from the box then shows the same
// number again, so repeated runs do not creep downwards in feet.
int displayedVelocity(double metresPerSecond)
{
    // With feet, 1000 m/s is 3280.84 and shows as 3281; that reads back as about 1000.05 m/s,
    // which shows as 3281 again.
    return static_cast<int>(std::lround(units::fromMetres(metresPerSecond, units::unitSystem())));
}

} // namespace

runTomography_Dialog::runTomography_Dialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::runTomography_Dialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("Tomography Settings"));
    // The position in this list is the value stored in smoothingType, so the order must match the
    // codes given there; 3 is the ray based entry.
    ui->typeOfSmoothingCBox->addItems({tr("Uniform weighted smoothing"), tr("Linear weighted smoothing"),
                                       tr("Gaussian weighted smoothing"), tr("Ray based smoothing")});
    ui->typeOfSmoothingCBox->setCurrentIndex(3);

    const QString unit = units::velocityUnitLabel(QLatin1Char('('), QLatin1Char(')'));
    ui->label_4->setText(tr("Minimum velocity %1").arg(unit));
    ui->label_5->setText(tr("Maximum velocity %1").arg(unit));
    ui->minVelEdit->setSuffix(units::velocityUnitSuffix());
    ui->maxVelEdit->setSuffix(units::velocityUnitSuffix());
    refreshSmoothingLength();

    connect(ui->minVelEdit, &QSpinBox::valueChanged, this, &runTomography_Dialog::checkMinWRTMax);
    connect(ui->maxVelEdit, &QSpinBox::valueChanged, this, &runTomography_Dialog::checkMaxWRTMin);

    ui->aiFilterCheckBox->setStyleSheet(QStringLiteral(
        "QCheckBox { color: rgb(140,100,255); font-weight: 600; }"
        "QCheckBox::indicator:checked { background: qlineargradient(x1:0,y1:0,x2:1,y2:1,  stop:0 rgb(64,224,255), "
        "stop:1 rgb(255,80,200)); border: 1px solid rgb(140,100,255);  border-radius: 3px; }"));
}

runTomography_Dialog::~runTomography_Dialog() = default;

void runTomography_Dialog::setVelocityRange(double minimum, double maximum)
{
    // Both boxes are silenced until the function returns. Otherwise, with 3500 still in the
    // maximum box, presetting 4000 to 5000 would pull the new minimum back to 3500.
    const QSignalBlocker blockMin(ui->minVelEdit);
    const QSignalBlocker blockMax(ui->maxVelEdit);
    ui->minVelEdit->setValue(displayedVelocity(minimum));
    ui->maxVelEdit->setValue(displayedVelocity(maximum));
}

void runTomography_Dialog::setRelaxationFactor(double factor)
{
    ui->RelaxSpinBox->setValue(factor);
}

void runTomography_Dialog::setSmoothingSize(double cells)
{
    // The fraction is dropped, so 5.7 becomes 5. The label is refreshed explicitly because the box
    // emits no change when it already holds that number.
    ui->smooth_Edit->setValue(static_cast<int>(cells));
    refreshSmoothingLength();
}

void runTomography_Dialog::setCellSize(double metres)
{
    cellSize = metres;
    refreshSmoothingLength();
}

void runTomography_Dialog::setAiFilter(bool on)
{
    ui->aiFilterCheckBox->setChecked(on);
}

void runTomography_Dialog::refreshSmoothingLength()
{
    // The length is cells times cell size in metres: 5 cells of 0.5 m give 2.5 m.
    ui->label_8->setText(units::formatValue(ui->smooth_Edit->value() * cellSize, units::Length, 2, true)
                         + units::lengthUnitSuffix());
}

void runTomography_Dialog::on_smooth_Edit_valueChanged(int)
{
    refreshSmoothingLength();
}

void runTomography_Dialog::checkMinWRTMax(int value)
{
    // The box being edited gives way: a minimum of 4000 against a maximum of 3500 becomes 3500.
    // That setValue calls this slot again, where 3500 is not below 3500, so it ends there.
    if (ui->maxVelEdit->value() < value)
        ui->minVelEdit->setValue(ui->maxVelEdit->value());
}

void runTomography_Dialog::checkMaxWRTMin(int value)
{
    if (value < ui->minVelEdit->value())
        ui->maxVelEdit->setValue(ui->minVelEdit->value());
}

void runTomography_Dialog::on_horizontal_layer_checkBox_stateChanged(int state)
{
    if (state == Qt::Checked)
        ui->symmetricSmoothCBox->setChecked(false);
}

void runTomography_Dialog::on_buttonBox_accepted()
{
    const int system = units::unitSystem();
    externalIterations = ui->extIter_edit->value();
    solverIterations = ui->solvIter_Edit->value();
    smoothingSize = ui->smooth_Edit->value();
    // The whole number shown is what gets converted, so an untouched preset can come back slightly
    // rounded.
    minVelocity = units::toMetres(ui->minVelEdit->value(), system);
    maxVelocity = units::toMetres(ui->maxVelEdit->value(), system);
    singleThread = ui->checkBox->isChecked();
    symmetricSmoothing = ui->symmetricSmoothCBox->isChecked();
    horizontalLayering = ui->horizontal_layer_checkBox->isChecked();
    aiFilter = ui->aiFilterCheckBox->isChecked();
    smoothingType = ui->typeOfSmoothingCBox->currentIndex();
    relaxationFactor = ui->RelaxSpinBox->value();
    accept();
}
