/*
 * Offers velocity, attenuation and Q factor as radio buttons and reports the checked one as a
 * number. setAvailableDataTypes ties both the choices and the OK button to what can be exported.
 */
#include "exportgriddialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

ExportGridDialog::ExportGridDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Export Grid - Select Data Type"));
    resize(350, 200);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Select data type to export:"), this);
    auto* inner = new QVBoxLayout(group);
    // The shared parent group makes the three buttons exclusive, so one check is enough to move
    // the selection.
    radioVelocity = new QRadioButton(tr("Velocity"), group);
    radioAttenuation = new QRadioButton(tr("Attenuation"), group);
    radioQFactor = new QRadioButton(tr("Q-Factor"), group);
    for (QRadioButton* b : {radioVelocity, radioAttenuation, radioQFactor})
        inner->addWidget(b);
    radioVelocity->setChecked(true);
    layout->addWidget(group);
    layout->addStretch();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ExportGridDialog::setAvailableDataTypes(bool velocity, bool attenuation, bool qFactor)
{
    radioVelocity->setEnabled(velocity);
    radioAttenuation->setEnabled(attenuation);
    radioQFactor->setEnabled(qFactor);
    // The first available type wins: flags false, false, true check Q-Factor, and selectedDataType
    // then returns 2.
    if (velocity)
        radioVelocity->setChecked(true);
    else if (attenuation)
        radioAttenuation->setChecked(true);
    else if (qFactor)
        radioQFactor->setChecked(true);
    // With nothing available OK is disabled and only Cancel is left; a later call with a true flag
    // enables it again.
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(velocity || attenuation || qFactor);
}

int ExportGridDialog::selectedDataType() const
{
    if (radioAttenuation->isChecked())
        return 1;
    if (radioQFactor->isChecked())
        return 2;
    // Neither of the others is checked, which means velocity.
    return 0;
}
