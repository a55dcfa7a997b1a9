/*
 * Presets and reads back the grid form, with two length boxes that hold metres and show the
 * display unit. setParameters has to run before the dialog is used, because the constructor leaves
 * the depth box with the range 0 to 0. The members receive the form's values only when they pass
 * the row check.
 */
#include "griddialog.h"

#include "ui_griddialog.h"

#include "grid_setup.h"
#include "prompt_service.h"
#include "units.h"

#include <algorithm>

gridDialog::gridDialog(QWidget* parent) : QDialog(parent), ui(new Ui::gridDialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("Grid Settings"));
    ui->celSize_edit->setRange(0.1, 99.99);
    ui->maxProf_edit->setRange(0.0, 0.0);
}

gridDialog::~gridDialog() { delete ui; }

void gridDialog::setParameters(double lineLength, double proposedCellSize, int nodes)
{
    arrayLength = lineLength;
    const QString unit = units::lengthUnitLabel(QLatin1Char('('), QLatin1Char(')'));
    ui->label->setText(tr("Array length %1").arg(unit));
    ui->label_2->setText(tr("Max. depth %1").arg(unit));
    ui->label_3->setText(tr("Cell size %1").arg(unit));
    ui->rangeLabel->setText(units::formatValue(lineLength, units::Length, 2, false));
    ui->celSize_edit->setSuffix(units::lengthUnitSuffix());
    ui->maxProf_edit->setSuffix(units::lengthUnitSuffix());
    const int system = units::unitSystem();
    // The bound is a shown number: 0.1 m is about 0.33 in feet. It is set before setMetres, since
    // a later change of the shown number would overwrite the exact metres.
    ui->celSize_edit->setMinimum(units::fromMetres(0.1, system));
    ui->celSize_edit->setMetres(std::max(proposedCellSize, 0.1));
    ui->numNode_edit->setValue(nodes);
    ui->maxProf_edit->setRange(0.0, units::fromMetres(std::max(lineLength, 0.0), system));
    ui->maxProf_edit->setMetres(std::max(lineLength, 0.0) / 2.0);
}

void gridDialog::on_buttonBox_accepted()
{
    const double depth = ui->maxProf_edit->metres();
    const double size = ui->celSize_edit->metres();
    // Checked before any member is written, so a refused depth leaves the earlier values.
    if (gridCellCounts(arrayLength, depth, size).rows < 1) {
        prompts().warning(this, tr("Invalid parameter"),
                          tr("The max depth parameter set to %1 is not valid for tomography: the grid needs at least "
                             "one row of cells.")
                              .arg(ui->maxProf_edit->text()));
        return;
    }
    // Only a notice: 16 nodes warn and are still accepted.
    if (ui->numNode_edit->value() > 15)
        prompts().warning(this, tr("Memory warning"), tr("A large number of nodes may require a lot of memory"));
    cellSize = size;
    nodesPerSide = ui->numNode_edit->value();
    maxDepth = depth;
    accept();
}
