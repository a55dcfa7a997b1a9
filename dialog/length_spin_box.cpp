#include "length_spin_box.h"

#include "units.h"

LengthSpinBox::LengthSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    setDecimals(2);
    setRange(-Limit, Limit);
    setSuffix(units::lengthUnitSuffix());
    connect(this, &QDoubleSpinBox::valueChanged, this, [this](double shown) {
        if (!settingValue)
            exactMetres = units::toMetres(shown, units::unitSystem());
    });
}

void LengthSpinBox::setMetres(double metres)
{
    settingValue = true;
    setValue(units::fromMetres(metres, units::unitSystem()));
    settingValue = false;
    exactMetres = metres;
}
