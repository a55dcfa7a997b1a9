/*
 * Collects S-wave files for two sides, DX and SX, and pairs them shot by shot. loadFiles gives
 * each readable file a table row with its shot position and a geometry number, and addGeometry
 * shares one entry of geometries among files with equal geophone positions. Edits stay in the cell
 * widgets until OK runs checkPairs, which fills dxFiles, sxFiles, shotX, shotY and geometryIds in
 * matching order. The number of a geometry is at once its index in geometries, its row in the
 * geophone table and its item in the rows' geometry lists, so all three must grow together.
 */
#include "swavesloader.h"

#include "ui_swavesloader.h"

#include "editgeomedit.h"
#include "number_spin_box.h"
#include "prompt_service.h"
#include "seg2_reader.h"
#include "shell_hooks.h"
#include "units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

#include <iostream>
#include <limits>
#include <map>
#include <tuple>

namespace {

// Columns of the DX and SX tables. The geophone table has its own layout, but its check boxes are
// in column 0 as well.
enum Column { Check = 0, File = 1, ShotX = 2, ShotY = 3, Geometry = 4 };

template <class W>
W* cell(QTableWidget* t, int row, int column)
{
    // Gives null for an empty cell or a widget of another type, so callers can test a cell and use
    // it in one step.
    return qobject_cast<W*>(t->cellWidget(row, column));
}

QTableWidgetItem* header(const QString& text)
{
    return new QTableWidgetItem(text);
}

QDoubleSpinBox* shotBox(double metres)
{
    auto* box = new NumberSpinBox;
    // The range comes before the value, because the default range of a QDoubleSpinBox ends at
    // 99.99 and would cut a shot at 150 to that.
    box->setRange(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    box->setDecimals(2);
    box->setSuffix(units::lengthUnitSuffix());
    box->setValue(units::toDisplay(metres, 1));
    return box;
}

} // namespace

SWavesLoader::SWavesLoader(QWidget* parent) : QDialog(parent), ui(new Ui::SWavesLoader)
{
    ui->setupUi(this);
    setWindowTitle(tr("Load S Waves"));
    const QString unit = units::lengthUnitLabel(QLatin1Char('('), QLatin1Char(')'));
    for (QTableWidget* t : {ui->tableWidget_DX, ui->tableWidget_SX}) {
        t->setColumnCount(5);
        t->setHorizontalHeaderItem(Check, header(QString()));
        t->setHorizontalHeaderItem(File, header(tr("File")));
        t->setHorizontalHeaderItem(ShotX, header(tr("Shot Position X %1").arg(unit)));
        t->setHorizontalHeaderItem(ShotY, header(tr("Shot Position Y %1").arg(unit)));
        t->setHorizontalHeaderItem(Geometry, header(tr("Geophone geometry ID")));
    }
    QTableWidget* g = ui->tableWidget_geophones;
    g->setColumnCount(3);
    g->setHorizontalHeaderItem(0, header(QString()));
    g->setHorizontalHeaderItem(1, header(tr("Geometry ID")));
    g->setHorizontalHeaderItem(2, header(tr("Geophones X %1").arg(unit)));
    for (QTableWidget* t : {ui->tableWidget_DX, ui->tableWidget_SX, g}) {
        t->horizontalHeader()->setStretchLastSection(true);
        t->verticalHeader()->setVisible(false);
        fitColumns(t);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{ui->button_remove_DX, ui->button_remove_SX,
                                                      ui->button_edit_geophones, ui->button_select_all_DX,
                                                      ui->button_select_all_SX, ui->button_select_all_geophones,
                                                      ui->button_lock_DX, ui->button_lock_SX})
        w->setEnabled(false);
    ui->button_lock_DX->setIcon(QIcon(QStringLiteral(":/icons/lock.png")));
    ui->button_lock_SX->setIcon(QIcon(QStringLiteral(":/icons/lock.png")));
    // The preview keeps a pointer to the vector object itself, which stays valid when geometries
    // grows.
    ui->show_geometry->spreads = &geometries;
}

SWavesLoader::~SWavesLoader() { delete ui; }

QTableWidget* SWavesLoader::table(Side side) const
{
    return side == DX ? ui->tableWidget_DX : ui->tableWidget_SX;
}

void SWavesLoader::fitColumns(QTableWidget* t)
{
    t->setVisible(false);
    t->resizeColumnsToContents();
    t->setVisible(true);
}

void SWavesLoader::refreshPreview()
{
    ui->show_geometry->spreads = &geometries;
    ui->show_geometry->update();
}

void SWavesLoader::addFiles(Side side)
{
    const QStringList paths =
        prompts().getOpenFileNames(this, tr("Open Seismic Trace"), QDir::homePath(),
                                   tr("SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)"));
    if (paths.isEmpty())
        return;
    loadFiles(side, paths);
    (side == DX ? ui->button_select_all_DX : ui->button_select_all_SX)->setEnabled(true);
}

void SWavesLoader::on_button_add_DX_clicked() { addFiles(DX); }
void SWavesLoader::on_button_add_SX_clicked() { addFiles(SX); }

void SWavesLoader::loadFiles(Side side, const QStringList& paths)
{
    QTableWidget* t = table(side);
    const bool locked = side == DX ? dxLocked : sxLocked;
    auto listedIn = [](QTableWidget* tab, const QString& path) {
        for (int r = 0; r < tab->rowCount(); ++r)
            if (QLabel* l = cell<QLabel>(tab, r, File); l && l->text() == path)
                return true;
        return false;
    };
    for (const QString& path : paths) {
        // Tested afresh for each path, so a file named twice in one batch is caught as well. The
        // texts are compared as they are; no path is normalised.
        const bool inDX = listedIn(ui->tableWidget_DX, path);
        const bool inSX = listedIn(ui->tableWidget_SX, path);
        if (inDX || inSX) {
            const bool sameSide = side == DX ? inDX : inSX;
            prompts().critical(nullptr, tr("Error"),
                               sameSide ? tr("%1 is already in. \nIgnored.").arg(path)
                                        : tr("%1 is already in, but as an opposite wave. \nRemove it before "
                                             "loading it again.")
                                              .arg(path));
            continue;
        }
        const int row = t->rowCount();
        t->insertRow(row);
        auto* check = new QCheckBox;
        connect(check, &QCheckBox::toggled, this, &SWavesLoader::updateRemoveButtonsState);
        t->setCellWidget(row, Check, check);
        // The name is set before the file is read, so an unreadable file still gets a row that
        // shows it and can be removed.
        t->setCellWidget(row, File, new QLabel(path));

        std::vector<RawTrace> traces;
        const int status = readSeg2File(path.toStdString(), traces);
        // The row then keeps only its check box and name; checkPairs recognises it by the empty
        // cells and refuses to go on until it is removed.
        if (status == 1 || traces.empty()) {
            (side == DX ? ui->button_lock_DX : ui->button_lock_SX)->setEnabled(true);
            continue;
        }
        // The first trace gives the X position for the whole file; Y is not read and starts at 0.
        t->setCellWidget(row, ShotX, shotBox(traces.front().sourceX));
        t->setCellWidget(row, ShotY, shotBox(0.0));
        auto* combo = new QComboBox;
        for (std::size_t i = 0; i < geometries.size(); ++i)
            combo->addItem(QIcon(), QString::number(i));
        // The list must be in the table before addGeometry runs, because addGeometry appends a new
        // number to the lists it finds there. With two geometries known, the list holds 0 and 1; a
        // third one adds 2 and returns 2, and setCurrentIndex can then select it.
        t->setCellWidget(row, Geometry, combo);
        std::vector<Point2D> positions;
        for (const RawTrace& r : traces)
            positions.push_back(Point2D{r.receiverX, 0.0});
        const int index = addGeometry(positions);
        combo->setCurrentIndex(index);
        std::cout << index << " - " << index << std::endl;
        setRowEditorsEnabled(t, row, !locked);
        (side == DX ? ui->button_lock_DX : ui->button_lock_SX)->setEnabled(true);
    }
    fitColumns(t);
}

int SWavesLoader::addGeometry(const std::vector<Point2D>& positions)
{
    for (std::size_t i = 0; i < geometries.size(); ++i) {
        const std::vector<Point2D>& g = geometries[i];
        bool same = g.size() == positions.size();
        for (std::size_t k = 0; same && k < g.size(); ++k)
            same = g[k].x == positions[k].x && g[k].z == positions[k].z;
        if (same)
            return static_cast<int>(i);
    }
    geometries.push_back(positions);
    const int index = static_cast<int>(geometries.size()) - 1;
    QTableWidget* g = ui->tableWidget_geophones;
    // Appending the row together with the entry keeps row number and index equal, which
    // on_button_edit_geophones_clicked relies on.
    const int row = g->rowCount();
    g->insertRow(row);
    auto* check = new QCheckBox;
    connect(check, &QCheckBox::toggled, this, &SWavesLoader::updateEditButtonStatus);
    g->setCellWidget(row, 0, check);
    g->setCellWidget(row, 1, new QLabel(QString::number(index)));
    g->setCellWidget(row, 2, new QLabel(positionsToQString(positions)));
    ui->button_select_all_geophones->setEnabled(true);
    // Item n of each list has to stand for geometry n, as checkPairs takes the current index as
    // the geometry number.
    for (QTableWidget* t : {ui->tableWidget_SX, ui->tableWidget_DX})
        for (int r = 0; r < t->rowCount(); ++r)
            if (QComboBox* c = cell<QComboBox>(t, r, Geometry))
                c->addItem(QIcon(), QString::number(index));
    refreshPreview();
    return index;
}

void SWavesLoader::on_button_add_geophones_clicked()
{
    editGeomEdit editor(this);
    editor.setChannelsLocked(false);
    if (shellhooks::runDialog(editor) == QDialog::Accepted)
        addGeometry(editor.positions);
    refreshPreview();
}

void SWavesLoader::on_button_edit_geophones_clicked()
{
    QTableWidget* g = ui->tableWidget_geophones;
    for (int r = 0; r < g->rowCount() && static_cast<std::size_t>(r) < geometries.size(); ++r) {
        QCheckBox* check = cell<QCheckBox>(g, r, 0);
        if (!check || !check->isChecked())
            continue;
        // Edited in place, so the files that use this geometry follow the change without touching
        // their lists.
        std::vector<Point2D>& geometry = geometries[static_cast<std::size_t>(r)];
        editGeomEdit editor(this);
        editor.setChannelsLocked(true);
        editor.setGeometry(geometry);
        // Declining one geometry only skips it; the loop goes on to the next checked one.
        if (shellhooks::runDialog(editor) != QDialog::Accepted)
            continue;
        // Only points present in both are copied, so a geometry keeps its number of points
        // whatever the editor returns.
        for (std::size_t k = 0; k < geometry.size() && k < editor.positions.size(); ++k)
            geometry[k] = editor.positions[k];
        if (QLabel* text = cell<QLabel>(g, r, 2))
            text->setText(positionsToQString(geometry));
    }
    refreshPreview();
}

void SWavesLoader::setRowEditorsEnabled(QTableWidget* t, int row, bool enabled)
{
    // Rows of unreadable files have none of these cells, hence the test.
    for (int column : {ShotX, ShotY, Geometry})
        if (QWidget* w = t->cellWidget(row, column))
            w->setEnabled(enabled);
}

void SWavesLoader::toggleLock(Side side)
{
    bool& locked = side == DX ? dxLocked : sxLocked;
    QTableWidget* t = table(side);
    QToolButton* button = side == DX ? ui->button_lock_DX : ui->button_lock_SX;
    button->setIcon(QIcon(locked ? QStringLiteral(":/icons/unlock.png") : QStringLiteral(":/icons/lock.png")));
    // locked still holds the old state here: a locked side gets its editors enabled, and the flag
    // is turned over after the loop.
    for (int r = 0; r < t->rowCount(); ++r)
        setRowEditorsEnabled(t, r, locked);
    locked = !locked;
}

void SWavesLoader::on_button_lock_DX_clicked() { toggleLock(DX); }
void SWavesLoader::on_button_lock_SX_clicked() { toggleLock(SX); }

// Takes out the checked rows of one side. The geometries they used stay in the list, so no
// geometry number shifts.
void SWavesLoader::removeChecked(Side side)
{
    QTableWidget* t = table(side);
    std::vector<int> rows;
    for (int r = 0; r < t->rowCount(); ++r)
        if (QCheckBox* c = cell<QCheckBox>(t, r, Check); c && c->isChecked())
            rows.push_back(r);
    // From the bottom up, as each removal shifts the rows below it. With rows 1 and 3 checked,
    // removing 1 first would turn 3 into 2, and the wrong row would go next.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        t->removeRow(*it);
        // Removing a checked box emits no toggled signal, so the buttons are brought up to date by
        // hand.
        updateRemoveButtonsState();
    }
    if (t->rowCount() == 0) {
        (side == DX ? ui->button_remove_DX : ui->button_remove_SX)->setEnabled(false);
        (side == DX ? ui->button_select_all_DX : ui->button_select_all_SX)->setEnabled(false);
    }
}

void SWavesLoader::on_button_remove_DX_clicked() { removeChecked(DX); }
void SWavesLoader::on_button_remove_SX_clicked() { removeChecked(SX); }

void SWavesLoader::updateRemoveButtonsState()
{
    auto anyChecked = [](QTableWidget* t) {
        for (int r = 0; r < t->rowCount(); ++r)
            if (QCheckBox* c = cell<QCheckBox>(t, r, Check); c && c->isChecked())
                return true;
        return false;
    };
    ui->button_remove_DX->setEnabled(anyChecked(ui->tableWidget_DX));
    ui->button_remove_SX->setEnabled(anyChecked(ui->tableWidget_SX));
}

void SWavesLoader::updateEditButtonStatus()
{
    bool any = false;
    QTableWidget* g = ui->tableWidget_geophones;
    for (int r = 0; r < g->rowCount(); ++r)
        if (QCheckBox* c = cell<QCheckBox>(g, r, 0); c && c->isChecked())
            any = true;
    ui->button_edit_geophones->setEnabled(any);
}

namespace {

void checkAll(QTableWidget* t)
{
    // setChecked emits toggled for each box that changes, and that is what enables the remove or
    // edit button.
    for (int r = 0; r < t->rowCount(); ++r)
        if (QCheckBox* c = cell<QCheckBox>(t, r, 0))
            c->setChecked(true);
}

} // namespace

void SWavesLoader::on_button_select_all_DX_clicked() { checkAll(ui->tableWidget_DX); }
void SWavesLoader::on_button_select_all_SX_clicked() { checkAll(ui->tableWidget_SX); }
void SWavesLoader::on_button_select_all_geophones_clicked() { checkAll(ui->tableWidget_geophones); }

void SWavesLoader::fail(const QString& message)
{
    // Keeps the reason for on_buttons_ok_cancel_accepted to show; the caller still has to return
    // false itself.
    valid = false;
    errorMessage = message;
}

// Pairs DX and SX rows by shot position and geometry rather than by row order. The result lists
// are usable only after true: a mismatch found late leaves the earlier pairs in them.
bool SWavesLoader::checkPairs()
{
    dxFiles.clear();
    sxFiles.clear();
    shotX.clear();
    shotY.clear();
    geometryIds.clear();
    valid = true;
    errorMessage.clear();
    QTableWidget* dx = ui->tableWidget_DX;
    QTableWidget* sx = ui->tableWidget_SX;
    if (sx->rowCount() == 0) {
        fail(tr("No SX Traces."));
        return false;
    }
    if (dx->rowCount() == 0) {
        fail(tr("No DX Traces."));
        return false;
    }
    if (dx->rowCount() != sx->rowCount()) {
        fail(tr("The number of DX and SX Traces does not match."));
        return false;
    }
    using Key = std::tuple<double, double, int>;
    const int system = units::unitSystem();
    // Rows without shot or geometry cells are files that could not be read.
    auto readSide = [&](QTableWidget* t, std::map<Key, std::string>& out) {
        for (int r = 0; r < t->rowCount(); ++r) {
            QLabel* file = cell<QLabel>(t, r, File);
            QDoubleSpinBox* x = cell<QDoubleSpinBox>(t, r, ShotX);
            QDoubleSpinBox* y = cell<QDoubleSpinBox>(t, r, ShotY);
            QComboBox* g = cell<QComboBox>(t, r, Geometry);
            if (!file || !x || !y || !g) {
                fail(tr("%1 cannot be read as a SEG-2 file. Remove it before going on.")
                         .arg(file ? file->text() : QString::number(r + 1)));
                return false;
            }
            // emplace leaves an existing key alone, so a repeated shot makes the map smaller than
            // the table. Three rows, two of them at (10, 0) with geometry 0, give a map of 2, and
            // the size test after readSide reports it.
            out.emplace(Key{units::toMetres(x->value(), system), units::toMetres(y->value(), system),
                            g->currentIndex()},
                        file->text().toStdString());
        }
        return true;
    };
    std::map<Key, std::string> dxMap, sxMap;
    if (!readSide(dx, dxMap))
        return false;
    if (static_cast<int>(dxMap.size()) < dx->rowCount()) {
        fail(tr("Multiple DX Traces have the same shot."));
        return false;
    }
    if (!readSide(sx, sxMap))
        return false;
    if (static_cast<int>(sxMap.size()) < sx->rowCount()) {
        fail(tr("Multiple SX Traces have the same shot."));
        return false;
    }
    // Both maps are sorted by the same key and have equal size by now, so walking them side by
    // side meets every pair: DX rows at 0 and 10 match SX rows at 10 and 0.
    for (auto d = dxMap.begin(), s = sxMap.begin(); d != dxMap.end() && s != sxMap.end(); ++d, ++s) {
        // Both sides convert their box values in the same way, so equal entries give equal doubles
        // and can be compared exactly.
        if (d->first != s->first) {
            fail(tr("Shots or geophone IDs do not match (DX <--> SX)."));
            return false;
        }
        dxFiles.push_back(d->second);
        sxFiles.push_back(s->second);
        shotX.push_back(std::get<0>(d->first));
        shotY.push_back(std::get<1>(d->first));
        geometryIds.push_back(std::get<2>(d->first));
    }
    return true;
}

void SWavesLoader::on_buttons_ok_cancel_accepted()
{
    if (checkPairs()) {
        accept();
        return;
    }
    prompts().warning(this, tr("Load S Waves"), errorMessage);
}
