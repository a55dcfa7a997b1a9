/*
 * Edits its own copies of the spreads, shots and seismic records, shown as two lists of checkable
 * rows beside a preview. Row i stands for element i of its collection, so adding or removing
 * elements rebuilds the lists through refreshLists, while changed values only rewrite the row
 * texts. The constructor creates no rows, so refreshLists has to run once before the lists show
 * anything. shotOrigin follows each removal and addition of a shot, and differsFrom relies on it.
 * Checked rows decide which elements the edit and remove buttons act on.
 */
#include "dialogsetgeometry.h"

#include "ui_dialogsetgeometry.h"

#include "editgeomedit.h"
#include "geometry_rows.h"
#include "geomtextwidget.h"
#include "shell_hooks.h"
#include "shoteditdialog.h"
#include "showgeometry.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iostream>

DialogSetGeometry::DialogSetGeometry(const std::vector<std::vector<Point2D>>& spreads,
                                     const std::vector<TravelTime>& shots, const std::vector<TraceSet>& sets,
                                     QWidget* parent)
    : QDialog(parent), goephonesStringSet(spreads), ttArray(shots), traceSets(sets), ui(new Ui::DialogSetGeometry)
{
    ui->setupUi(this);
    for (std::size_t i = 0; i < ttArray.size(); ++i)
        shotOrigin.push_back(int(i));
    ui->removeShotButton->setEnabled(false);
    ui->editShotButton->setEnabled(false);
    ui->pushGeomEditButton->setEnabled(false);
    // The preview gets pointers to the member vectors, not copies, so after a change an update()
    // of it is enough.
    ui->geometry->spreads = &goephonesStringSet;
    ui->geometry->shots = &ttArray;
}

DialogSetGeometry::~DialogSetGeometry() { delete ui; }

showGeometry* DialogSetGeometry::preview() const { return ui->geometry; }

namespace {

// Values that are not numbers (a position never set) equal each other.
bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool samePoint(const Point2D& a, const Point2D& b) { return sameNumber(a.x, b.x) && sameNumber(a.z, b.z); }

// The four-iterator form of std::equal also compares the lengths, so spreads with different
// channel counts differ and neither is read past its end.
bool samePoints(const std::vector<Point2D>& a, const std::vector<Point2D>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), samePoint);
}

} // namespace

bool DialogSetGeometry::differsFrom(const std::vector<std::vector<Point2D>>& spreads,
                                    const std::vector<TravelTime>& shots, const std::vector<TraceSet>& sets) const
{
    if (!std::equal(goephonesStringSet.begin(), goephonesStringSet.end(), spreads.begin(), spreads.end(),
                    samePoints))
        return true;
    // Equal sizes are settled first, which keeps shots[i] and sets[i] in range in the loops below.
    if (ttArray.size() != shots.size() || traceSets.size() != sets.size())
        return true;
    for (std::size_t i = 0; i < ttArray.size(); ++i) {
        const TravelTime& a = ttArray[i];
        const TravelTime& b = shots[i];
        // The origin catches a removal balanced by an addition. Of three shots, removing the first
        // and adding one leaves origins {1, 2, -1}: the count is 3 again, but origin 1 at index 0
        // reports a difference even if the values match.
        if ((i < shotOrigin.size() && shotOrigin[i] != int(i)) || a.indexStesa != b.indexStesa ||
            a.traceSetID != b.traceSetID || !samePoint(a.shotPos2d, b.shotPos2d) ||
            !std::equal(a.ttMisurati.begin(), a.ttMisurati.end(), b.ttMisurati.begin(), b.ttMisurati.end(),
                        sameNumber))
            return true;
    }
    // Seismic records are only added or removed here, never edited.
    for (std::size_t i = 0; i < traceSets.size(); ++i) {
        const TraceSet& a = traceSets[i];
        const TraceSet& b = sets[i];
        if (a.filename != b.filename || a.filename_SX != b.filename_SX || a.filename_DX != b.filename_DX ||
            a.traces.size() != b.traces.size() || a.trigger_channel_index != b.trigger_channel_index)
            return true;
    }
    return false;
}

void DialogSetGeometry::refreshLists()
{
    // A new row container frees the old one with its rows, so the stored row pointers are cleared
    // at once.
    QVBoxLayout* shotLayout = installRowList(ui->scrollArea, 0, 1);
    shotRows.clear();
    QVBoxLayout* spreadLayout = installRowList(ui->scrollArea_2, 6, 6);
    geometryRows.clear();

    for (std::size_t i = 0; i < ttArray.size(); ++i) {
        auto* row = new geomTextWidget;
        row->setHtml(shotRowHtml(i, ttArray[i], traceSets));
        shotLayout->addWidget(row);
        // One signal drives both shot buttons, so a row that is checked or unchecked re-evaluates
        // each of them over all shot rows.
        connect(row, &geomTextWidget::changed_selection_status, this,
                &DialogSetGeometry::update_gtw_remove_button_status);
        connect(row, &geomTextWidget::changed_selection_status, this, &DialogSetGeometry::update_gtw_edit_button_status);
        shotRows.push_back(row);
    }
    for (std::size_t i = 0; i < goephonesStringSet.size(); ++i) {
        auto* row = new geomTextWidget;
        row->setHtml(spreadRowHtml(i, goephonesStringSet[i]));
        row->spreads = &goephonesStringSet;
        geometryRows.push_back(row);
        spreadLayout->addWidget(row);
        connect(row, &geomTextWidget::changed_selection_status, this, &DialogSetGeometry::update_gte_edit_button_status);
    }
}

// Rewrites the texts on the existing rows, which keeps the widgets and their connections. It fits
// changes that leave the number and order of shots alone; otherwise refreshLists is needed.
void DialogSetGeometry::refreshShotTexts()
{
    for (std::size_t i = 0; i < shotRows.size() && i < ttArray.size(); ++i)
        shotRows[i]->setHtml(shotRowHtml(i, ttArray[i], traceSets));
}

void DialogSetGeometry::on_SelectAllButton_clicked()
{
    checkAllRows(shotRows);
}

void DialogSetGeometry::on_selectAllStesaButton_clicked()
{
    checkAllRows(geometryRows);
}

void DialogSetGeometry::update_gtw_edit_button_status() { ui->editShotButton->setEnabled(anyRowChecked(shotRows)); }

void DialogSetGeometry::update_gtw_remove_button_status()
{
    ui->removeShotButton->setEnabled(anyRowChecked(shotRows));
}
void DialogSetGeometry::update_gte_edit_button_status()
{
    ui->pushGeomEditButton->setEnabled(anyRowChecked(geometryRows));
}

void DialogSetGeometry::on_addStesa_clicked()
{
    auto* editor = new editGeomEdit(this);
    // A new spread has no channel count yet, so the editor leaves it open.
    editor->setChannelsLocked(false);
    if (shellhooks::runDialog(*editor) == QDialog::Accepted) {
        goephonesStringSet.push_back(editor->positions);
        refreshLists();
    }
    ui->geometry->update();
}

// Opens one editor after another, for each checked spread in list order. Cancelling one leaves
// that spread as it was and goes on to the next.
void DialogSetGeometry::on_pushGeomEditButton_clicked()
{
    for (std::size_t i = 0; i < geometryRows.size(); ++i) {
        if (!geometryRows[i]->isChecked())
            continue;
        std::cout << "Selected " << geometryRows[i]->isChecked() << " " << goephonesStringSet.size() << std::endl;
        editGeomEdit editor(this);
        editor.setGeometry(goephonesStringSet[i]);
        // The channel count of an existing spread is fixed; only its positions may change.
        editor.setChannelsLocked(true);
        if (shellhooks::runDialog(editor) == QDialog::Accepted) {
            std::vector<Point2D>& spread = goephonesStringSet[i];
            // Copying position by position up to the shorter length keeps the spread's size,
            // whatever the editor returns.
            for (std::size_t k = 0; k < spread.size() && k < editor.positions.size(); ++k)
                spread[k] = editor.positions[k];
            geometryRows[i]->setHtml(spreadRowHtml(i, spread));
        }
    }
    ui->geometry->update();
}

void DialogSetGeometry::on_editShotButton_clicked()
{
    std::vector<unsigned> chosen;
    for (std::size_t i = 0; i < shotRows.size(); ++i)
        if (shotRows[i]->isChecked())
            chosen.push_back(unsigned(i));
    shotEditDialog editor(&goephonesStringSet, &ttArray, &traceSets);
    editor.setSelectedShots(chosen);
    editor.buildRows();
    if (shellhooks::runDialog(editor) == QDialog::Accepted) {
        // On OK the editor's collections replace the ones here. The rows and shotOrigin are kept,
        // which relies on the shots coming back in the same number and order.
        goephonesStringSet = editor.goephonesStringSet;
        ttArray = editor.ttArray;
        traceSets = editor.traceSets;
        refreshShotTexts();
    }
    ui->geometry->update();
}

void DialogSetGeometry::on_removeShotButton_clicked()
{
    // Goes from the last row to the first, so an erase never shifts a shot still to be visited:
    // with rows 1 and 3 checked, 3 goes first and 1 is still at index 1. The rows themselves stay
    // until refreshLists, so their checks remain readable throughout the loop.
    for (std::size_t i = shotRows.size(); i-- > 0;) {
        if (!shotRows[i]->isChecked() || i >= ttArray.size())
            continue;
        removeShot(ttArray, traceSets, i);
        // Erased together with the shot, so that entry i keeps describing shot i.
        shotOrigin.erase(shotOrigin.begin() + std::ptrdiff_t(i));
    }
    refreshLists();
    ui->geometry->update();
    // The checked rows are gone with the old list, so both shot buttons are re-evaluated by hand.
    update_gtw_edit_button_status();
    update_gtw_remove_button_status();
}

void DialogSetGeometry::on_loadShotsButton_clicked()
{
    if (!loadShotPositions(this, ttArray))
        return;
    refreshShotTexts();
    ui->geometry->update();
}

void DialogSetGeometry::on_saveShotsButton_clicked() { saveShotPositions(this, ttArray, traceSets); }

void DialogSetGeometry::addSeismicFiles()
{
    if (addSeismicFilesToSurvey(this, mapLine, goephonesStringSet, ttArray, traceSets) == 0)
        return;
    // Shots added at the end get origin -1, and earlier entries keep theirs: {0, 1} with two new
    // shots becomes {0, 1, -1, -1}.
    shotOrigin.resize(ttArray.size(), -1);
    refreshLists();
}
