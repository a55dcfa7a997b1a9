/*
 * Lets a spin box accept a point as decimal sign in a locale that writes another one. validate,
 * valueFromText and fixup all ask pointTyped first and leave to the plain box what it declines, so
 * they agree on how a text is read. decimalsToShow stands apart and derives a number of decimals
 * from a value and a span.
 */
#include "number_spin_box.h"

#include <algorithm>
#include <cmath>

NumberSpinBox::NumberSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {}

std::optional<NumberSpinBox::PointTyped> NumberSpinBox::pointTyped(const QString& text) const
{
    const QString decimalSign = locale().decimalPoint();
    if (decimalSign == QLatin1String(".") || (!specialValueText().isEmpty() && text == specialValueText()))
        return std::nullopt;
    qsizetype start = 0;
    qsizetype end = text.size();
    if (!prefix().isEmpty() && text.startsWith(prefix()))
        start = prefix().size();
    // The length check keeps prefix and suffix from claiming the same characters in a short text.
    if (!suffix().isEmpty() && end - start >= suffix().size() && text.endsWith(suffix()))
        end -= suffix().size();
    const QString number = text.mid(start, end - start).trimmed();
    if (number.contains(decimalSign) || number.count(QLatin1Char('.')) != 1)
        return std::nullopt;
    // The search begins after the prefix, so a point inside the prefix is not mistaken for the
    // decimal sign.
    return PointTyped{number, text.indexOf(QLatin1Char('.'), start)};
}

QValidator::State NumberSpinBox::validate(QString& text, int& pos) const
{
    const std::optional<PointTyped> typed = pointTyped(text);
    if (!typed)
        return QDoubleSpinBox::validate(text, pos);
    // Judged (range, decimals, a number still being typed) as the same text
    // written with the locale's decimal sign; the typed text stays as it is.
    const QString decimalSign = locale().decimalPoint();
    QString asLocale = text;
    asLocale.replace(typed->point, 1, decimalSign);
    int asLocalePos = pos > typed->point ? pos + int(decimalSign.size()) - 1 : pos;
    return QDoubleSpinBox::validate(asLocale, asLocalePos);
}

double NumberSpinBox::valueFromText(const QString& text) const
{
    if (const std::optional<PointTyped> typed = pointTyped(text)) {
        if (const std::optional<double> v = parseTypedNumber(typed->number))
            return *v;
    }
    return QDoubleSpinBox::valueFromText(text);
}

void NumberSpinBox::fixup(QString& text) const
{
    if (const std::optional<PointTyped> typed = pointTyped(text))
        text.replace(typed->point, 1, locale().decimalPoint());
    QDoubleSpinBox::fixup(text);
}

int decimalsToShow(double value, double span)
{
    constexpr int fewest = 2;
    constexpr int most = 12;
    int decimals = fewest;
    if (std::isfinite(value) && value != 0.0) {
        // Decimals that give a number `significant` digits from its first.
        const int exponent = int(std::floor(std::log10(std::fabs(value))));
        // For 0.0125 the exponent is -2, so three significant digits need 3 - 1 + 2 = 4 decimals,
        // the first count that reads back equal.
        const auto forDigits = [exponent](int significant) { return significant - 1 - exponent; };
        int needed = forDigits(6);
        for (int significant = 1; significant <= 10; ++significant) {
            const int d = forDigits(significant);
            // A negative count means the digits end left of the units, as with one digit of 1500,
            // so it is skipped.
            if (d >= 0 && QString::number(value, 'f', d).toDouble() == value) {
                needed = d;
                break;
            }
        }
        decimals = std::max(decimals, needed);
    }
    // A span of 0.5 has steps of 0.0005; -log10 of that is about 3.3, rounded up to 4 decimals.
    if (std::isfinite(span) && span > 0.0)
        decimals = std::max(decimals, int(std::ceil(-std::log10(span / 1000.0))));
    return std::clamp(decimals, fewest, most);
}
