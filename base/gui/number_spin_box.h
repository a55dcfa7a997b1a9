#pragma once
// The spin box every decimal number of the program is typed into.

#include "typed_number.h"

#include <QDoubleSpinBox>

#include <optional>

// A QDoubleSpinBox that also reads a decimal point where its locale writes a
// decimal comma. The program's labels, tables and files write numbers with a
// point, and a number typed the way they show it must not have its point read
// as a thousands separator ("12.5" is twelve and a half, not 125): a single
// point is a decimal point. A text with the locale's own decimal sign, or
// with more than one point, is read as the locale reads it ("1.234,5");
// the box shows its value in the locale's form.
class NumberSpinBox : public QDoubleSpinBox {
    Q_OBJECT

public:
    explicit NumberSpinBox(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    // The plain box drops the locale's group separators here, which would
    // turn an out-of-range "12.5" into 125.
    void fixup(QString& text) const override;

private:
    struct PointTyped {
        QString number; // without prefix, suffix and blanks
        qsizetype point; // where the point is in the whole text
    };
    // The number part of a text of the box when its one point is the decimal
    // sign; nothing otherwise.
    std::optional<PointTyped> pointTyped(const QString& text) const;
};

// The decimals a box needs to show `value` as it is, the fewest that write it
// back exactly (at most ten significant digits; a value that needs more gets
// six significant digits), and to step a thousandth of `span` (when above
// zero). Never fewer than two, the box's default, nor more than twelve. Set
// before the range and the value: a box rounds its value to its decimals.
int decimalsToShow(double value, double span = 0.0);
