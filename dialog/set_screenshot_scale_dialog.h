#pragma once
// The scale of a screenshot of the section: 0.1 to 10 times the view.

#include <QDialog>

class QDoubleSpinBox;

class set_screenshot_scale_dialog : public QDialog {
    Q_OBJECT
public:
    explicit set_screenshot_scale_dialog(QWidget* parent = nullptr);
    double getScale() const;

    QDoubleSpinBox* screenshot_scale_SpinBox;
};
