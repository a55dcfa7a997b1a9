/*
 * Edits the position and spread of selected shots on private copies of the records. The caller
 * sets selectedShots, then calls buildRows, which makes one row for each index that exists in
 * ttArray. On acceptance the rows are written back to ttArray in the same order, so selectedShots
 * and the size of ttArray must not change in between.
 */
#include "shoteditdialog.h"

#include "ui_shoteditdialog.h"

#include "geomtextwidget.h"
#include "shoteditwidget.h"

#include <QVBoxLayout>

shotEditDialog::shotEditDialog(const std::vector<std::vector<Point2D>>* spreads, const std::vector<TravelTime>* shots,
                               const std::vector<TraceSet>* sets, QWidget* parent)
    : QDialog(parent), ui(new Ui::shotEditDialog)
{
    if (spreads)
        goephonesStringSet = *spreads;
    if (shots)
        ttArray = *shots;
    if (sets)
        traceSets = *sets;
    ui->setupUi(this);
    scroll = ui->scrollArea;
}

shotEditDialog::~shotEditDialog() { delete ui; }

void shotEditDialog::buildRows()
{
    rowLayout = installRowList(scroll, 0, 1);
    rowContainer = rowLayout->parentWidget();
    // Only the pointers are dropped here; the rows belong to rowContainer, their parent widget.
    editRows.clear();
    for (unsigned i : selectedShots) {
        if (i >= ttArray.size())
            continue; // no such shot: nothing to edit
        const TravelTime& shot = ttArray[i];
        QString label = QString::number(i);
        if (!traceSets.empty()) {
            if (shot.traceSetID >= 0 && std::size_t(shot.traceSetID) < traceSets.size())
                label = QString::fromStdString(traceSets[std::size_t(shot.traceSetID)].filename);
            else
                label = tr("Shot %1 (no seismic record)").arg(i);
        }
        auto* row = new shotEditWidget(label, shot.shotPos2d.x, shot.shotPos2d.z, rowContainer);
        row->setLineIds(int(goephonesStringSet.size()), shot.indexStesa);
        rowLayout->addWidget(row);
        editRows.push_back(row);
    }
}

void shotEditDialog::on_buttonBox_accepted()
{
    std::size_t k = 0;
    for (unsigned i : selectedShots) {
        if (i >= ttArray.size())
            continue;
        // k counts rows, not shots, and moves on only for indices that exist: with 3 shots and the
        // selection 1, 7, 2, shot 2 takes editRows[1].
        const shotEditWidget* row = editRows[k++];
        TravelTime& shot = ttArray[i];
        shot.shotPos2d.x = row->shotX();
        shot.shotPos2d.z = row->shotZ();
        shot.indexStesa = row->lineId();
    }
}
