#pragma once
// Measurement units. Every length and velocity is held in metres and metres
// per second; these helpers convert for display (feet, feet per second) and
// back, and format values with the C locale.

#include <QChar>
#include <QString>

// Process-wide unit system: 1 imperial, any other value metric.
extern int MeasurementUnitSystem;

namespace units {

constexpr double FEET_PER_METRE = 3.28083989501312;

// Quantity codes of a display conversion: other codes are never converted.
constexpr int Length = 1;
constexpr int Velocity = 2;

void setUnitSystem(int system);
int unitSystem();
bool isImperial(int system);

double toMetres(double v, int system);
double fromMetres(double v, int system);
double toDisplay(double v, int quantity, int system);
double toDisplay(double v, int quantity);

QString formatValue(double v, int quantity, int decimals, int system, bool trimZeros);
QString formatValue(double v, int quantity, int decimals, bool trimZeros);

QString lengthUnit(int system);
QString lengthUnit();
QString velocityUnit(int system);
QString velocityUnit();
QString lengthUnitSuffix();
QString velocityUnitSuffix(int system);
QString velocityUnitSuffix();
QString lengthUnitLabel(QChar open, QChar close);
QString velocityUnitLabel(int system, QChar open, QChar close);
QString velocityUnitLabel(QChar open, QChar close);

} // namespace units
