/*
 * Edits a starting velocity model as a list of row widgets, one per layer, with a profile drawn
 * beside it. setTomoDoc() comes first: it takes the model depth from the document and fills the
 * rows, which from then on are the working copy. Edits, splits and removals change the rows and
 * then redraw the profile from them. OK passes the rows to startingmodel::apply() and accepts the
 * dialog only if that succeeds.
 */
#include "select_speed_dialog.h"

#include "prompt_service.h"
#include "setvelocitywidget.h"
#include "starting_model.h"
#include "tomodocument.h"
#include "ui_select_speed_dialog.h"

#include <QHBoxLayout>
#include <QListWidgetItem>

#include <algorithm>
#include <cmath>

select_speed_Dialog::select_speed_Dialog(QWidget* parent) : QDialog(parent), ui(new Ui::select_speed_Dialog)
{
    // setupUi() also connects the on_<object>_<signal> slots by name, so renaming a button or its
    // slot would cut the link without a build error.
    ui->setupUi(this);
    setWindowTitle(tr("Define Model Velocity"));
}

select_speed_Dialog::~select_speed_Dialog() = default;

setVelocityWidget* select_speed_Dialog::addLayerRow(const speedLayer& layer)
{
    auto* item = new QListWidgetItem();
    auto* container = new QWidget();
    auto* layout = new QHBoxLayout(container);
    auto* row = new setVelocityWidget(container);
    row->setValues(layer.d1, layer.v1, layer.d2, layer.v2);
    layout->addWidget(row);
    layout->addStretch();
    // The list does not size an item after its widget, so the item gets the container's size hint
    // explicitly.
    item->setSizeHint(container->sizeHint());
    ui->listWidget->addItem(item);
    ui->listWidget->setItemWidget(item, container);
    connect(row, &setVelocityWidget::lineEditModified, this, &select_speed_Dialog::onLineeditmod);
    // Both vectors follow the list order and only borrow: the list widget owns the items and the
    // row widgets.
    layerRows.push_back(row);
    layerItems.push_back(item);
    return row;
}

void select_speed_Dialog::rebuildRows(const std::vector<speedLayer>& layers)
{
    ui->listWidget->clear(); // deletes the items with their row widgets
    layerRows.clear();
    layerItems.clear();
    for (const speedLayer& l : layers)
        addLayerRow(l);
}

std::vector<speedLayer> select_speed_Dialog::layers() const
{
    std::vector<speedLayer> out;
    out.reserve(layerRows.size());
    for (const setVelocityWidget* row : layerRows)
        out.push_back(row->getValues());
    return out;
}

void select_speed_Dialog::refreshProfile()
{
    ui->widget->setProfile(modelDepth, layers());
    ui->widget->update();
}

void select_speed_Dialog::setTomoDoc(TomoDocument* doc)
{
    document = doc;
    if (!doc)
        return;
    modelDepth = startingmodel::modelDepth(*doc);
    std::vector<speedLayer> shown = doc->speedLayers;
    if (shown.empty())
        shown.push_back(startingmodel::defaultLayer(modelDepth));
    rebuildRows(shown);
    ui->widget->setProfile(modelDepth, shown);
    ui->widget->update();
}

void select_speed_Dialog::onLineeditmod()
{
    refreshProfile();
}

void select_speed_Dialog::on_addButton_clicked()
{
    if (layerRows.empty()) {
        addLayerRow(startingmodel::defaultLayer(modelDepth));
        refreshProfile();
        return;
    }
    setVelocityWidget* last = layerRows.back();
    const speedLayer l = last->getValues();
    // Splits the last layer at half its depth range and keeps the profile continuous: (0, 1000) to
    // (20, 3000) becomes (0, 1000) to (10, 2000) and (10, 2000) to (20, 3000).
    const double midDepth = (l.d1 + l.d2) / 2.0;
    const double midVelocity = std::abs(l.v1 + l.v2) / 2.0;
    last->setValues(l.d1, l.v1, midDepth, midVelocity);
    addLayerRow(speedLayer{midDepth, midVelocity, l.d2, l.v2});
    refreshProfile();
}

void select_speed_Dialog::on_removeButton_clicked()
{
    // Values are copied out first, since rebuildRows() deletes the row widgets.
    std::vector<speedLayer> kept;
    for (const setVelocityWidget* row : layerRows)
        if (!row->isMarked())
            kept.push_back(row->getValues());
    if (kept.empty()) {
        kept.push_back(startingmodel::defaultLayer(modelDepth));
    } else {
        // The outer layers are stretched to the model's limits: at depth 20, removing 0-5 from
        // 0-5, 5-12, 12-20 leaves 0-12, 12-20. While no depth is known, the last layer keeps its
        // own end.
        if (modelDepth > 0.0)
            kept.back().d2 = modelDepth;
        kept.front().d1 = 0.0;
    }
    rebuildRows(kept);
    refreshProfile();
}

void select_speed_Dialog::on_buttonBox_accepted()
{
    if (!document) {
        reject();
        return;
    }
    // Nothing is written when the model cannot be applied: the user can
    // correct the rows or cancel.
    const std::vector<speedLayer> rows = layers();
    // One usable layer is enough to go on; apply() has the final say.
    if (std::none_of(rows.begin(), rows.end(), startingmodel::isUsableLayer)) {
        prompts().warning(this, tr("Define Model Velocity"),
                          tr("No layer can be used: every layer needs a final depth below its initial depth "
                             "and velocities above zero."));
        return;
    }
    std::string error;
    if (!startingmodel::apply(*document, rows, &error)) {
        prompts().warning(this, tr("Define Model Velocity"),
                          tr("The starting model was not applied: %1").arg(QString::fromStdString(error)));
        return;
    }
    accept();
}
