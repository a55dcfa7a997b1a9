/*
 * Edits the spreads, shots and trace sets of a survey in which a channel of a file can be marked
 * as the trigger and is then left out of the geometry text. The model holds the data; shotRows and
 * geometryRows mirror it by index and are rebuilt by refreshLists, which the constructor does not
 * call. Checking a shot row updates the buttons and lists the channels of the selected file, and
 * clicking a channel sets or clears its trigger. A trigger change goes through setTrigger, then
 * the picks of the shots, then applyTriggersToGeometries, and refreshLists comes last so that the
 * rows show the result.
 */
#include "trigger_aware_geometry_dialog.h"

#include "ui_trigger_aware_geometry_dialog.h"

#include "editgeomedit.h"
#include "geometry_rows.h"
#include "geomtextwidget.h"
#include "pick_states.h"
#include "prompt_service.h"
#include "shell_hooks.h"
#include "shoteditdialog.h"
#include "showgeometry.h"
#include "units.h"

#include <QFileInfo>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

TriggerAwareGeometryDialog::TriggerAwareGeometryDialog(const std::vector<std::vector<Point2D>>& spreads,
                                                       const std::vector<TravelTime>& shots,
                                                       const std::vector<TraceSet>& sets, QWidget* parent)
    : QDialog(parent), ui(new Ui::TriggerAwareGeometryDialog)
{
    ui->setupUi(this);
    model.goephonesStringSet = spreads;
    model.ttArray = shots;
    model.traceSets = sets;
    model.rememberUnsplit();
    // The preview holds pointers to the model's vectors, not copies. Their contents may be
    // replaced freely, but the preview has to be told to repaint afterwards.
    ui->geometry->spreads = &model.goephonesStringSet;
    ui->geometry->shots = &model.ttArray;
    ui->removeShotButton->setEnabled(false);
    ui->editShotButton->setEnabled(false);
    ui->pushGeomEditButton->setEnabled(false);
    // The row number in the list is the channel index, counted from 0. itemClicked comes from
    // mouse clicks and not from setCurrentRow, so filling the list in showChannels does not toggle
    // a trigger.
    connect(ui->signalView, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { on_triggerChannelChanged(ui->signalView->row(item)); });
}

TriggerAwareGeometryDialog::~TriggerAwareGeometryDialog() { delete ui; }

int TriggerAwareGeometryDialog::selectedFile() const
{
    // The first checked row wins: with rows 2 and 5 checked the result is 2. Row i stands for
    // trace set i, so a shot row beyond the trace sets gives -1, as does an empty selection.
    for (std::size_t i = 0; i < shotRows.size(); ++i)
        if (shotRows[i]->isChecked())
            return i < model.traceSets.size() ? int(i) : -1;
    return -1;
}

QString TriggerAwareGeometryDialog::shotHtml(std::size_t i) const
{
    const TravelTime& shot = model.ttArray[i];
    const QString geometry = tr("<br>Geom ID: <b>%1</b> Shot Pos: <b>%2</b>")
                                 .arg(shot.indexStesa)
                                 .arg(positionText(shot.shotPos2d.x));
    // Shots beyond the trace sets have no file, so neither a name nor a trigger can be shown.
    if (i >= model.traceSets.size())
        return tr("Shot ") + QString::number(i) + geometry;
    const QString name = QFileInfo(QString::fromStdString(model.traceSets[i].filename)).fileName();
    const int c = model.triggerChannelOf(int(i));
    QString trigger;
    if (c < 0) {
        trigger = tr("<br>Trigger: <font color='gray'>None</font>");
    } else {
        const TriggerInfo info = model.triggerInfoOf(int(i));
        // Red marks a trigger set by hand, whatever its source; otherwise orange stands for a
        // source above 0 and green for the rest.
        const QString colour = info.manual ? QStringLiteral("red")
                                           : (info.source > 0 ? QStringLiteral("orange") : QStringLiteral("green"));
        trigger = tr("<br><b>Trigger (EXCLUDED):</b> <font color='%1'>Ch %2 (%3)</font>")
                      .arg(colour)
                      .arg(c + 1)
                      .arg(info.manual ? tr("Manual") : tr("Auto"));
    }
    // The name is escaped because the row shows HTML, and a "<" in a file name would be taken as
    // markup. A file without a name is shown by its index.
    return tr("File: <b>") + (name.isEmpty() ? tr("File %1").arg(i) : name.toHtmlEscaped()) + QStringLiteral("</b>")
           + geometry + trigger;
}

QString TriggerAwareGeometryDialog::spreadHtml(std::size_t s) const
{
    const int n = model.dominantTriggerChannel(int(s));
    // A copy is shortened, so the model keeps the full spread. With geophones at 0, 2, 4 and 6 and
    // trigger channel 0, the text lists 2, 4 and 6.
    std::vector<Point2D> geophones = model.goephonesStringSet[s];
    if (n >= 0 && std::size_t(n) < geophones.size())
        geophones.erase(geophones.begin() + n);
    return tr("Geometry ID: <b>") + QString::number(s) + QStringLiteral("</b><br>X ")
           + units::lengthUnitLabel(QLatin1Char('('), QLatin1Char(')')) + QStringLiteral(": ")
           + geophonePositionsText(geophones);
}

void TriggerAwareGeometryDialog::refreshLists()
{
    // The check marks live in the row widgets, so they are read before the lists are set up again.
    // They are carried over by row index.
    std::vector<bool> checked;
    for (const geomTextWidget* row : shotRows)
        checked.push_back(row->isChecked());
    QVBoxLayout* shotLayout = installRowList(ui->scrollArea, 0, 1);
    shotRows.clear();
    QVBoxLayout* spreadLayout = installRowList(ui->scrollArea_2, 0, 1);
    geometryRows.clear();

    for (std::size_t i = 0; i < model.ttArray.size(); ++i) {
        auto* row = new geomTextWidget;
        row->setHtml(shotHtml(i));
        // on_shotClicked compares the index it receives with positions in shotRows, so this number
        // has to match the row's place there.
        row->setIndex(int(i));
        connect(row, &geomTextWidget::changed_selection_status, this,
                &TriggerAwareGeometryDialog::on_fileSelectionChanged);
        connect(row, &geomTextWidget::changed_selection_status, this,
                &TriggerAwareGeometryDialog::update_gtw_remove_button_status);
        connect(row, &geomTextWidget::changed_selection_status, this,
                &TriggerAwareGeometryDialog::update_gtw_edit_button_status);
        connect(row, &geomTextWidget::clicked, this, &TriggerAwareGeometryDialog::on_shotClicked);
        // Rows beyond the previous count, such as those of newly added shots, start unchecked.
        if (i < checked.size() && checked[i]) {
            const QSignalBlocker block(row); // the selection stays as it was
            row->setChecked(true);
        }
        shotLayout->addWidget(row);
        shotRows.push_back(row);
    }
    for (std::size_t s = 0; s < model.goephonesStringSet.size(); ++s) {
        auto* row = new geomTextWidget;
        row->setHtml(spreadHtml(s));
        row->spreads = &model.goephonesStringSet;
        connect(row, &geomTextWidget::changed_selection_status, this,
                &TriggerAwareGeometryDialog::update_gte_edit_button_status);
        spreadLayout->addWidget(row);
        geometryRows.push_back(row);
    }
    ui->geometry->update();
}

void TriggerAwareGeometryDialog::update_gtw_remove_button_status()
{
    ui->removeShotButton->setEnabled(anyRowChecked(shotRows));
}
void TriggerAwareGeometryDialog::update_gtw_edit_button_status()
{
    ui->editShotButton->setEnabled(anyRowChecked(shotRows));
}
void TriggerAwareGeometryDialog::update_gte_edit_button_status()
{
    ui->pushGeomEditButton->setEnabled(anyRowChecked(geometryRows));
}

void TriggerAwareGeometryDialog::on_SelectAllButton_clicked()
{
    checkAllRows(shotRows);
}

void TriggerAwareGeometryDialog::on_selectAllStesaButton_clicked()
{
    checkAllRows(geometryRows);
}

void TriggerAwareGeometryDialog::on_addStesa_clicked()
{
    editGeomEdit editor(this);
    editor.setChannelsLocked(false);
    if (shellhooks::runDialog(editor) != QDialog::Accepted)
        return;
    model.goephonesStringSet.push_back(editor.positions);
    // unsplitSpreads runs parallel to the spread list, so both get the new entry at the same
    // index.
    model.unsplitSpreads.push_back(editor.positions);
    refreshLists();
}

void TriggerAwareGeometryDialog::on_removeShotButton_clicked()
{
    // Going from the last row to the first keeps the remaining indices valid: with rows 1 and 3
    // checked, removing shot 3 does not move shot 1.
    for (std::size_t i = shotRows.size(); i-- > 0;) {
        if (!shotRows[i]->isChecked() || i >= model.ttArray.size())
            continue;
        // The trace set index is read now because the shot's entry is gone after removeShot.
        const int set = model.ttArray[i].traceSetID;
        removeShot(model.ttArray, model.traceSets, i);
        // baseSpreadOfShot has one entry per shot and must lose the same one, or later shots would
        // take their neighbour's spread.
        if (i < model.baseSpreadOfShot.size())
            model.baseSpreadOfShot.erase(model.baseSpreadOfShot.begin() + std::ptrdiff_t(i));
        // Trigger entries follow their trace sets.
        if (set >= 0) {
            // Keys above the removed set move down by one: without set 2, the keys 0, 1, 2, 3
            // become 0, 1 and 2, where the last was 3. A new map avoids changing keys while
            // iterating.
            std::map<int, TriggerInfo> moved;
            for (const auto& [k, info] : model.triggers)
                if (k != set)
                    moved[k > set ? k - 1 : k] = info;
            model.triggers = std::move(moved);
        }
    }
    model.applyTriggersToGeometries();
    refreshLists();
    // refreshLists restores check marks with signals blocked, so the button states have to be
    // updated by hand.
    update_gtw_edit_button_status();
    update_gtw_remove_button_status();
}

void TriggerAwareGeometryDialog::on_saveShotsButton_clicked()
{
    saveShotPositions(this, model.ttArray, model.traceSets);
}

void TriggerAwareGeometryDialog::on_loadShotsButton_clicked()
{
    if (loadShotPositions(this, model.ttArray))
        refreshLists();
}

void TriggerAwareGeometryDialog::on_pushButton_2_clicked()
{
    // The old count marks where the new shots begin: with 3 shots before and 2 added, the loop
    // below covers indices 3 and 4.
    const std::size_t before = model.ttArray.size();
    if (addSeismicFilesToSurvey(this, mapLine, model.goephonesStringSet, model.ttArray, model.traceSets) == 0)
        return;
    for (std::size_t i = before; i < model.ttArray.size(); ++i)
        model.baseSpreadOfShot.push_back(model.ttArray[i].indexStesa);
    // New entries are empty after the resize and are filled from the current spreads. Entries
    // already filled stay, because the current spread may have been split by a trigger since.
    model.unsplitSpreads.resize(model.goephonesStringSet.size());
    for (std::size_t s = 0; s < model.goephonesStringSet.size(); ++s)
        if (model.unsplitSpreads[s].empty())
            model.unsplitSpreads[s] = model.goephonesStringSet[s];
    // Detection has to come first, since applying works on the triggers known to the model.
    model.detectTriggers();
    model.applyTriggersToGeometries();
    refreshLists();
}

void TriggerAwareGeometryDialog::on_editShotButton_clicked()
{
    std::vector<unsigned> chosen;
    for (std::size_t i = 0; i < shotRows.size(); ++i)
        if (shotRows[i]->isChecked())
            chosen.push_back(unsigned(i));
    // The editor gets pointers to the model's lists, but its results are taken from its own
    // members, and just when it is accepted.
    shotEditDialog editor(&model.goephonesStringSet, &model.ttArray, &model.traceSets);
    editor.setSelectedShots(chosen);
    editor.buildRows();
    if (shellhooks::runDialog(editor) == QDialog::Accepted) {
        model.goephonesStringSet = editor.goephonesStringSet;
        model.traceSets = editor.traceSets;
        model.ttArray = editor.ttArray;
        model.rememberUnsplit();
        std::map<int, TriggerInfo> rebuilt;
        for (std::size_t k = 0; k < model.traceSets.size(); ++k) {
            // The channel comes from the edited trace set, while the other fields, such as the
            // manual flag, come from the earlier entry of the same index. The new map therefore
            // replaces the old one after the loop.
            TriggerInfo info = model.triggerInfoOf(int(k));
            info.channel = decodeTriggerIndex(model.traceSets[k].trigger_channel_index);
            rebuilt[int(k)] = info;
        }
        model.triggers = std::move(rebuilt);
        refreshLists();
    }
    ui->geometry->update();
}

void TriggerAwareGeometryDialog::on_pushGeomEditButton_clicked()
{
    for (std::size_t s = 0; s < geometryRows.size() && s < model.goephonesStringSet.size(); ++s) {
        if (!geometryRows[s]->isChecked())
            continue;
        const int n = model.dominantTriggerChannel(int(s));
        std::vector<Point2D> spread = model.goephonesStringSet[s];
        std::vector<Point2D> shown = spread;
        // The trigger's geophone is hidden from the editor; n is negative when the spread has no
        // trigger channel, and then all positions are shown.
        if (n >= 0 && std::size_t(n) < shown.size())
            shown.erase(shown.begin() + n);
        editGeomEdit editor(this);
        editor.setGeometry(shown);
        editor.setChannelsLocked(true);
        if (shellhooks::runDialog(editor) != QDialog::Accepted)
            continue;
        // next walks the edited positions while k walks the full spread, and the trigger's place
        // is passed over. A spread 0, 2, 4, 6 with n = 1 and edited positions 10, 14, 16 becomes
        // 10, 2, 14, 16.
        std::size_t next = 0;
        for (std::size_t k = 0; k < spread.size(); ++k) {
            if (int(k) == n)
                continue;
            // If the editor returns fewer positions than were shown, the remaining geophones keep
            // their old place.
            if (next < editor.positions.size())
                spread[k] = editor.positions[next++];
        }
        model.goephonesStringSet[s] = spread;
        // The edited spread is the one later trigger choices split again.
        model.rememberUnsplit();
        refreshLists();
    }
    ui->geometry->update();
}

void TriggerAwareGeometryDialog::showChannels(int set)
{
    // Clearing the list and setting the current row would otherwise emit selection signals.
    const QSignalBlocker block(ui->signalView);
    ui->signalView->clear();
    if (set < 0 || std::size_t(set) >= model.traceSets.size())
        return;
    const std::vector<Trace>& traces = model.traceSets[std::size_t(set)].traces;
    for (std::size_t k = 0; k < traces.size(); ++k)
        ui->signalView->addItem(tr("Ch %1 at %2").arg(k + 1).arg(positionText(traces[k].receiverX)));
    // Without a trigger the channel is negative, and no row becomes current.
    ui->signalView->setCurrentRow(model.triggerChannelOf(set));
}

void TriggerAwareGeometryDialog::on_fileSelectionChanged() { showChannels(selectedFile()); }

void TriggerAwareGeometryDialog::on_triggerChannelChanged(int channel)
{
    const int t = selectedFile();
    if (t < 0)
        return;
    // Clicking the channel that is already the trigger clears it; -1 stands for no trigger.
    const int c = channel == model.triggerChannelOf(t) ? -1 : channel;
    model.setTrigger(t, c);
    // Shots are matched by traceSetID, so each shot that uses this file gets the mark.
    for (std::size_t j = 0; j < model.ttArray.size(); ++j)
        if (model.ttArray[j].traceSetID == t)
            model.markTriggerPick(int(j), c);
    showChannels(t);
    const auto answer = prompts().question(this, tr("Propagate trigger"),
                                           tr("Apply the trigger on channel %1 to all shots?").arg(c + 1),
                                           PromptService::Yes | PromptService::No, PromptService::No);
    if (answer == PromptService::Yes) {
        // on_propagateTrigger applies the triggers and refreshes the lists itself, so the steps
        // below are not repeated.
        on_propagateTrigger(t, c);
        return;
    }
    model.applyTriggersToGeometries();
    refreshLists();
}

void TriggerAwareGeometryDialog::on_propagateTrigger(int, int triggerChannel)
{
    // The channel is set on all trace sets, the one it came from included, which is why the file
    // argument is not used.
    for (std::size_t k = 0; k < model.traceSets.size(); ++k)
        model.setTrigger(int(k), triggerChannel);
    for (std::size_t j = 0; j < model.ttArray.size(); ++j)
        model.markTriggerPick(int(j), triggerChannel);
    model.applyTriggersToGeometries();
    refreshLists();
}

void TriggerAwareGeometryDialog::on_shotClicked(int idx)
{
    // A click leaves just the clicked row checked. Signals are blocked so that the buttons and the
    // channel list are updated once after the loop and not for each row on the way.
    for (std::size_t i = 0; i < shotRows.size(); ++i) {
        const QSignalBlocker block(shotRows[i]);
        shotRows[i]->setChecked(int(i) == idx);
    }
    update_gtw_edit_button_status();
    update_gtw_remove_button_status();
    on_fileSelectionChanged();
}

void TriggerAwareGeometryDialog::on_removeTriggerButton_clicked()
{
    const int t = selectedFile();
    if (t < 0) {
        prompts().warning(this, tr("No shot selected"), tr("Select a shot before removing the trigger."));
        return;
    }
    model.setTrigger(t, -1);
    for (std::size_t j = 0; j < model.ttArray.size(); ++j) {
        if (model.ttArray[j].traceSetID != t)
            continue;
        // The pick arrays are brought into shape before the loop below goes through them.
        model.ensurePickArrays(int(j));
        // Just the trigger marks turn into missing picks; measured times and other marks stay as
        // they are.
        for (double& pick : model.ttArray[j].ttMisurati)
            if (pickstate::isTriggerMark(pick))
                pick = pickstate::Missing;
    }
    showChannels(t);
    model.applyTriggersToGeometries();
    refreshLists();
}
