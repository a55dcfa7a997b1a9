#include "length_spin_box.h"

#include "units.h"

#include <cmath>

LengthSpinBox::LengthSpinBox(QWidget* parent) : NumberSpinBox(parent)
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
    const int system = units::unitSystem();
    const double shown = units::fromMetres(metres, system);
    settingValue = true;
    setValue(shown);
    settingValue = false;
    // The metres are kept only where the box shows them (to its decimals); a
    // length outside its range is clamped, and then the clamped number shown
    // is the length. Values no length can have (not a number, or beyond the
    // widest range a box takes: the marks of an unknown position) are kept
    // as given, so an untouched box hands the mark back.
    if (!std::isfinite(shown) || std::abs(shown) > Limit) {
        exactMetres = metres;
        return;
    }
    const double halfStep = 0.5 * std::pow(10.0, -decimals());
    exactMetres = std::abs(value() - shown) <= halfStep * (1.0 + 1e-3) ? metres : units::toMetres(value(), system);
}
