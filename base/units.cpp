/*
 * Converts metric values to the display system and formats them, with the matching unit names. The
 * overloads without a `system` argument read MeasurementUnitSystem when they are called and pass
 * it on, so a text made before setUnitSystem() keeps its old unit until it is made again.
 */
#include "units.h"

#include <QLocale>

int MeasurementUnitSystem = 0;

namespace units {

namespace {

bool converts(int quantity, int system)
{
    return (quantity == Length || quantity == Velocity) && isImperial(system);
}

} // namespace

void setUnitSystem(int system) { MeasurementUnitSystem = system; }
int unitSystem() { return MeasurementUnitSystem; }
bool isImperial(int system) { return system == 1; }

double toMetres(double v, int system) { return isImperial(system) ? v / FEET_PER_METRE : v; }
double fromMetres(double v, int system) { return isImperial(system) ? v * FEET_PER_METRE : v; }
// One factor serves lengths and velocities, because the seconds do not change: 1000 m/s is shown
// as 3280.84 ft/s.
double toDisplay(double v, int quantity, int system) { return converts(quantity, system) ? v * FEET_PER_METRE : v; }
double toDisplay(double v, int quantity) { return toDisplay(v, quantity, MeasurementUnitSystem); }

QString formatValue(double v, int quantity, int decimals, int system, bool trimZeros)
{
    // The C locale writes a point whatever the user's locale is, and the trimming below searches
    // for that point. Negative decimals count as 0.
    QString text = QLocale::c().toString(toDisplay(v, quantity, system), 'f', decimals < 0 ? 0 : decimals);
    // Without a point the zeros belong to the number itself: "100" stays "100", while "2.50"
    // becomes "2.5" and "3.00" becomes "3".
    if (trimZeros && text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString formatValue(double v, int quantity, int decimals, bool trimZeros)
{
    return formatValue(v, quantity, decimals, MeasurementUnitSystem, trimZeros);
}

QString lengthUnit(int system) { return isImperial(system) ? QStringLiteral("ft") : QStringLiteral("m"); }
QString lengthUnit() { return lengthUnit(MeasurementUnitSystem); }
QString velocityUnit(int system) { return isImperial(system) ? QStringLiteral("ft/s") : QStringLiteral("m/s"); }
QString velocityUnit() { return velocityUnit(MeasurementUnitSystem); }
QString lengthUnitSuffix() { return QLatin1Char(' ') + lengthUnit(); }
QString velocityUnitSuffix(int system) { return QLatin1Char(' ') + velocityUnit(system); }
QString velocityUnitSuffix() { return velocityUnitSuffix(MeasurementUnitSystem); }
QString lengthUnitLabel(QChar open, QChar close) { return open + lengthUnit() + close; }
QString velocityUnitLabel(int system, QChar open, QChar close) { return open + velocityUnit(system) + close; }
QString velocityUnitLabel(QChar open, QChar close) { return velocityUnitLabel(MeasurementUnitSystem, open, close); }

} // namespace units
