/*
 * Edits one velocity layer: setValues turns metres and m/s into the display unit for four spin
 * boxes, getValues turns them back, and a finished edit in a box is announced through
 * lineEditModified.
 */
#include "setvelocitywidget.h"

#include "ui_setvelocitywidget.h"
#include "units.h"

#include <cmath>

setVelocityWidget::setVelocityWidget(QWidget* parent) : QWidget(parent), ui(new Ui::setVelocityWidget)
{
    ui->setupUi(this);
    for (QDoubleSpinBox* box : {ui->d1Edit, ui->d2Edit})
        box->setSuffix(units::lengthUnitSuffix());
    for (QSpinBox* box : {ui->v1Edit, ui->v2Edit})
        box->setSuffix(units::velocityUnitSuffix());
}

// Defaulted here, where Ui::setVelocityWidget is a complete type, because the unique_ptr needs
// that to delete it.
setVelocityWidget::~setVelocityWidget() = default;

void setVelocityWidget::setValues(double d1, double v1, double d2, double v2)
{
    ui->d1Edit->setValue(units::toDisplay(d1, units::Length));
    ui->d2Edit->setValue(units::toDisplay(d2, units::Length));
    ui->v1Edit->setValue(static_cast<int>(std::lround(units::toDisplay(v1, units::Velocity))));
    ui->v2Edit->setValue(static_cast<int>(std::lround(units::toDisplay(v2, units::Velocity))));
}

speedLayer setVelocityWidget::getValues() const
{
    const int system = units::unitSystem();
    speedLayer l;
    l.d1 = units::toMetres(ui->d1Edit->value(), system);
    l.d2 = units::toMetres(ui->d2Edit->value(), system);
    // Rounding to whole m/s undoes the rounding of the display. With a foot of 0.3048 m, 1500 m/s
    // is shown as 4921, which converts back to 1499.92 and is rounded to 1500.
    l.v1 = static_cast<double>(std::lround(units::toMetres(ui->v1Edit->value(), system)));
    l.v2 = static_cast<double>(std::lround(units::toMetres(ui->v2Edit->value(), system)));
    return l;
}

bool setVelocityWidget::isMarked() const
{
    return ui->checkBox->isChecked();
}

void setVelocityWidget::on_d1Edit_editingFinished()
{
    emit lineEditModified();
}

void setVelocityWidget::on_v1Edit_editingFinished()
{
    emit lineEditModified();
}

void setVelocityWidget::on_d2Edit_editingFinished()
{
    emit lineEditModified();
}

void setVelocityWidget::on_v2Edit_editingFinished()
{
    emit lineEditModified();
}
