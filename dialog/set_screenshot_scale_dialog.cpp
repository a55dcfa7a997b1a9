/*
 * Asks for a scale factor in a spin box that starts at 1.0, the size of the view. getScale() reads
 * the box however the dialog ended, so the caller has to check for acceptance first.
 */
#include "set_screenshot_scale_dialog.h"

#include "number_spin_box.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

set_screenshot_scale_dialog::set_screenshot_scale_dialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Screenshot scale"));
    resize(303, 134);
    auto* form = new QFormLayout(this);
    screenshot_scale_SpinBox = new NumberSpinBox(this);
    screenshot_scale_SpinBox->setDecimals(1);
    // The lower limit keeps zero and negative scales out.
    screenshot_scale_SpinBox->setRange(0.1, 10.0);
    // From 1.0 a step down stops at 0.1; values between have to be typed.
    screenshot_scale_SpinBox->setSingleStep(1.0);
    screenshot_scale_SpinBox->setValue(1.0);
    form->addRow(new QLabel(tr("Set screenshot scale:"), this), screenshot_scale_SpinBox);
    form->addRow(new QLabel(tr("(<1 smaller than screen; >1 larger than screen) "), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

double set_screenshot_scale_dialog::getScale() const { return screenshot_scale_SpinBox->value(); }
