/*
 * Turns a plot value into label text: the number passes through unchanged and is printed without
 * group separators.
 */
#include "plot_units.h"

#include <QLocale>

namespace plotunits {

double toDisplay(double v, int quantity)
{
    (void)quantity;
    return v;
}

QString formatValue(double v, int quantity, int decimals)
{
    QString text = QLocale::c().toString(toDisplay(v, quantity), 'f', decimals);
    text.remove(QLocale::c().groupSeparator());
    // Without this check, 100 printed with no decimals would shrink to 1.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace plotunits
