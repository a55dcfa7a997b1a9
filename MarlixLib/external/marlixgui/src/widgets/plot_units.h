#pragma once
// Unit-aware numbers of the plot labels: values of a length (quantity 1) or a
// velocity (quantity 2) are shown in the display unit system.

#include <QString>

namespace plotunits {

double toDisplay(double v, int quantity);
// Fixed notation, C locale, `decimals` digits, trailing zeros (and a bare
// point) trimmed.
QString formatValue(double v, int quantity, int decimals);

} // namespace plotunits
