#pragma once
// A spin box for a length held in metres and shown in the display unit with
// two decimals. The metre value given to it is kept exactly until the user
// changes the shown number, so opening and confirming a dialog never rounds
// a position; a length beyond the box's range is the clamped number it shows.

#include "number_spin_box.h"

class LengthSpinBox : public NumberSpinBox {
    Q_OBJECT

public:
    // Wide enough for projected (UTM-size) coordinates.
    static constexpr double Limit = 1.0e9;

    explicit LengthSpinBox(QWidget* parent = nullptr);

    void setMetres(double metres);
    double metres() const { return exactMetres; }

private:
    double exactMetres = 0.0;
    bool settingValue = false;
};
