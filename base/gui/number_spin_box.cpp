#include "number_spin_box.h"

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
    if (!suffix().isEmpty() && end - start >= suffix().size() && text.endsWith(suffix()))
        end -= suffix().size();
    const QString number = text.mid(start, end - start).trimmed();
    if (number.contains(decimalSign) || number.count(QLatin1Char('.')) != 1)
        return std::nullopt;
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
