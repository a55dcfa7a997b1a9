/*
 * Builds a choice of three radio buttons with OK and Cancel in code, without a form. The caller
 * may first limit the choices with setAvailableDataTypes, then runs the dialog and reads
 * selectedDataType.
 */
#include "export_grid_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

ExportGridDialog::ExportGridDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Export Grid - Select Data Type"));
    resize(350, 200);
    auto* layout = new QVBoxLayout(this);
    groupBox = new QGroupBox(tr("Select data type to export:"), this);
    // Object names let findChild and style sheets reach the widgets.
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* choices = new QVBoxLayout(groupBox);
    // Radio buttons with the same parent exclude each other, so checking one clears the other two.
    radioVelocity = new QRadioButton(tr("Velocity"), groupBox);
    radioVelocity->setObjectName(QStringLiteral("radioVelocity"));
    radioAttenuation = new QRadioButton(tr("Attenuation"), groupBox);
    radioAttenuation->setObjectName(QStringLiteral("radioAttenuation"));
    radioQFactor = new QRadioButton(tr("Q-Factor"), groupBox);
    radioQFactor->setObjectName(QStringLiteral("radioQFactor"));
    choices->addWidget(radioVelocity);
    choices->addWidget(radioAttenuation);
    choices->addWidget(radioQFactor);
    radioVelocity->setChecked(true);
    layout->addWidget(groupBox);
    layout->addStretch();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ExportGridDialog::setAvailableDataTypes(bool velocity, bool attenuation, bool qFactor)
{
    radioVelocity->setEnabled(velocity);
    radioAttenuation->setEnabled(attenuation);
    radioQFactor->setEnabled(qFactor);
    // The check moves off a choice that was just disabled: flags false, true, true select
    // Attenuation, and selectedDataType gives 1. With all flags false it stays where it was.
    if (velocity)
        radioVelocity->setChecked(true);
    else if (attenuation)
        radioAttenuation->setChecked(true);
    else if (qFactor)
        radioQFactor->setChecked(true);
}

int ExportGridDialog::selectedDataType() const
{
    if (radioAttenuation->isChecked())
        return 1;
    if (radioQFactor->isChecked())
        return 2;
    // Velocity is the fallback, so its button needs no test.
    return 0;
}
