/*
 * Turns typed text into a finite double, or into nothing, by rewriting a lone comma as a point
 * before parsing.
 */
#include "typed_number.h"

#include "number_text.h"

#include <cmath>

std::optional<double> parseTypedNumber(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // "1,234.5" and "1,2,3" keep their commas, as neither has a lone decimal comma.
    if (!t.contains(QLatin1Char('.')) && t.count(QLatin1Char(',')) == 1)
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<double> v = numtext::toDouble(t.toStdString());
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}
