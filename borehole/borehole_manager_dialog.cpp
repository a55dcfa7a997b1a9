// The borehole manager: list, properties, stratigraphy and log tables,
// clipboard, samples editor, import and export.
#include "borehole_manager_dialog.h"

#include "borehole_export.h"
#include "borehole_import_dialog.h"
#include "borehole_merge.h"
#include "borehole_sample_table.h"
#include "borehole_table_reader.h"
#include "prompt_service.h"
#include "save_path.h"
#include "shell_hooks.h"
#include "ui_borehole_manager_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The new button is owned by `parent` through Qt, so callers don't delete it. `name` becomes the
// object name, the key under which findChild() can look the button up; an empty `toolTip` leaves
// the button without one.
QPushButton* button(QWidget* parent, const QString& text, const char* name, const QString& toolTip = {})
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

// The flags leave out Qt::ItemIsEditable, so a double click on a swatch opens no text editor and
// the double-click slots can offer the colour prompt instead. The colour lives in the background
// alone, the cell has no text to read back.
QTableWidgetItem* colourItem(int red, int green, int blue)
{
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(QColor(red, green, blue));
    return item;
}

// QString::fromStdString() reads the bytes as UTF-8, and toStdString(), used for the way back in
// the edit slots, writes UTF-8, so text with accents survives the round trip.
QString utf8(const std::string& s)
{
    return QString::fromStdString(s);
}

// Selects the rows from `first` up to (not including) `end`, and nothing else.
void selectTableRows(QTableWidget* table, int first, int end)
{
    // Goes through the selection model, so several rows can be added one by one whatever selection
    // the mouse would allow. Only the selection changes: the current cell, which the Remove slots
    // go by, stays where it is.
    table->clearSelection();
    for (int r = first; r < end; ++r)
        table->selectionModel()->select(table->model()->index(r, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// How a table prints a number; a cell that still reads so holds the stored
// value unrounded.
struct CellFormat {
    // Format letter as QString::number() takes it: 'f' counts digits after the point, 'g' counts
    // significant digits.
    char format;
    int precision;
};
// With 12.3456789, twoDecimals prints 12.35, oneDecimal 12.3 and sixDigits 12.3457. A column must
// be filled and read back with the same format, otherwise an untouched cell no longer matches its
// stored value and the rounded text is taken as typed input.
constexpr CellFormat twoDecimals{'f', 2}, oneDecimal{'f', 1}, sixDigits{'g', 6};

// Shows the rounded text only. The full value stays in the borehole, or in Qt::UserRole for the
// samples editor, and cellNumber() needs it to tell an untouched cell from an edited one.
QTableWidgetItem* numberItem(double value, CellFormat f)
{
    return new QTableWidgetItem(QString::number(value, f.format, f.precision));
}

// The number in `item`, a cell filled with `stored`: `stored` while the cell
// still shows it, else the number typed; false without a number.
bool cellNumber(const QTableWidgetItem* item, double stored, CellFormat f, double& number)
{
    // Stays false for a missing item, and `number` is then left alone. When an item exists
    // `number` is assigned even if its text can't be read, so callers must test the result before
    // using it.
    bool ok = false;
    if (item)
        number = tableCellNumber(item->text(), stored, f.format, f.precision, &ok);
    return ok;
}

// The value a 2-decimal spin box shows for `stored` differs from `shown`.
bool differs(double stored, double shown)
{
    // Rounds `stored` as the spin box does before comparing. A stored 1234.5678 becomes 1234.57
    // and equals a box showing 1234.57, so it doesn't count as changed; a box showing 1234.58
    // does. The 1e-9 margin absorbs floating-point noise from the division.
    return std::abs(std::round(stored * 100.0) / 100.0 - shown) > 1e-9;
}

} // namespace

// Works on its own copy of the boreholes and of the legend flag, so edits go straight into that
// copy and rejecting the dialog leaves the caller's set as it was. Inside the body `topography`
// names the moved-from parameter, not the member; code added here must use this->topography.
BoreholeManagerDialog::BoreholeManagerDialog(const BoreholeSet& set, std::function<double(double)> topography,
                                             QWidget* parent)
    : QDialog(parent), boreholes(set.boreholes), showStratigraphyLegend(set.showStratigraphyLegend),
      topography(std::move(topography)), ui(new Ui::BoreholeManagerDialog)
{
    ui->setupUi(this);
    boreholeList = ui->boreholeList;
    idEdit = ui->idEdit;
    xSpin = ui->xSpin;
    elevationSpin = ui->elevationSpin;
    depthSpin = ui->depthSpin;
    widthSpin = ui->widthSpin;
    visibleCheck = ui->visibleCheck;
    legendCheck = ui->legendCheck;
    tabs = ui->tabs;
    layerTable = ui->layerTable;
    conflictBanner = ui->conflictBanner;
    conflictLabel = ui->conflictLabel;
    logTable = ui->logTable;
    importButton = ui->importButton;
    exportButton = ui->exportButton;
    removeButton = ui->removeButton;
    duplicateButton = ui->duplicateButton;

    ui->bannerIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    conflictBanner->hide();
    // Set before the toggled signal is connected further down, so loading the flag doesn't run the
    // slot.
    legendCheck->setChecked(showStratigraphyLegend);

    // The spin boxes report each change of value, while the id field reports only on
    // editingFinished, so a half-typed id never reaches the borehole.
    for (QDoubleSpinBox* spin : {xSpin, elevationSpin, depthSpin, widthSpin})
        connect(spin, &QDoubleSpinBox::valueChanged, this, &BoreholeManagerDialog::onPropertiesEdited);
    // OK goes to this class's own accept(), which may hold the dialog open over conflicting
    // layers; Cancel goes straight to QDialog::reject().
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &BoreholeManagerDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QPushButton* addButton = ui->addBoreholeButton;
    QPushButton* addLayer = ui->addLayerButton;
    QPushButton* removeLayer = ui->removeLayerButton;
    QPushButton* copyLayers = ui->copyLayersButton;
    QPushButton* pasteLayers = ui->pasteLayersButton;
    QPushButton* addLog = ui->addLogButton;
    QPushButton* editSamples = ui->editSamplesButton;
    QPushButton* removeLog = ui->removeLogButton;
    QPushButton* copyLogs = ui->copyLogsButton;
    QPushButton* pasteLogs = ui->pasteLogsButton;

    connect(boreholeList, &QListWidget::currentRowChanged, this, &BoreholeManagerDialog::onBoreholeSelected);
    connect(addButton, &QPushButton::clicked, this, &BoreholeManagerDialog::onAddBorehole);
    connect(duplicateButton, &QPushButton::clicked, this, &BoreholeManagerDialog::onDuplicateBorehole);
    connect(importButton, &QPushButton::clicked, this, &BoreholeManagerDialog::onImport);
    connect(exportButton, &QPushButton::clicked, this, &BoreholeManagerDialog::onExport);
    connect(removeButton, &QPushButton::clicked, this, &BoreholeManagerDialog::onRemove);
    connect(idEdit, &QLineEdit::editingFinished, this, &BoreholeManagerDialog::onPropertiesEdited);
    connect(visibleCheck, &QCheckBox::toggled, this, &BoreholeManagerDialog::onPropertiesEdited);
    // The legend flag belongs to the whole set, not to the current borehole, so it bypasses
    // onPropertiesEdited().
    connect(legendCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (!updating)
            showStratigraphyLegend = on;
    });
    connect(layerTable, &QTableWidget::cellDoubleClicked, this, &BoreholeManagerDialog::onLayerCellDoubleClicked);
    connect(layerTable, &QTableWidget::itemChanged, this, &BoreholeManagerDialog::onLayerItemChanged);
    connect(logTable, &QTableWidget::cellDoubleClicked, this, &BoreholeManagerDialog::onLogCellDoubleClicked);
    connect(logTable, &QTableWidget::itemChanged, this, &BoreholeManagerDialog::onLogItemChanged);
    connect(addLayer, &QPushButton::clicked, this, &BoreholeManagerDialog::onAddLayer);
    connect(removeLayer, &QPushButton::clicked, this, &BoreholeManagerDialog::onRemoveLayer);
    connect(copyLayers, &QPushButton::clicked, this, &BoreholeManagerDialog::onCopyLayers);
    connect(pasteLayers, &QPushButton::clicked, this, &BoreholeManagerDialog::onPasteLayers);
    connect(addLog, &QPushButton::clicked, this, &BoreholeManagerDialog::onAddLog);
    connect(editSamples, &QPushButton::clicked, this, &BoreholeManagerDialog::onEditLogSamples);
    connect(removeLog, &QPushButton::clicked, this, &BoreholeManagerDialog::onRemoveLog);
    connect(copyLogs, &QPushButton::clicked, this, &BoreholeManagerDialog::onCopyLogs);
    connect(pasteLogs, &QPushButton::clicked, this, &BoreholeManagerDialog::onPasteLogs);
    // Qt::WidgetShortcut limits the keys to the moment the table itself has the focus. The layer
    // and log tables can thus share Ctrl+C and Ctrl+V, and a cell editor that is open keeps them
    // for its own text.
    auto shortcut = [this](QWidget* table, QKeySequence::StandardKey key, void (BoreholeManagerDialog::*slot)()) {
        auto* s = new QShortcut(QKeySequence(key), table);
        s->setContext(Qt::WidgetShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(layerTable, QKeySequence::Copy, &BoreholeManagerDialog::onCopyLayers);
    shortcut(layerTable, QKeySequence::Paste, &BoreholeManagerDialog::onPasteLayers);
    shortcut(logTable, QKeySequence::Copy, &BoreholeManagerDialog::onCopyLogs);
    shortcut(logTable, QKeySequence::Paste, &BoreholeManagerDialog::onPasteLogs);

    // Must come after the connections: selecting row 0 fills the fields and tables through
    // currentRowChanged. With no boreholes, -1 takes the path that clears and disables them.
    rebuildBoreholeList(boreholes.empty() ? -1 : 0);
}

BoreholeManagerDialog::~BoreholeManagerDialog()
{
    // Frees only the generated struct of pointers; the widgets themselves are children of the
    // dialog and go with it.
    delete ui;
}

// Maps the list row to the same index in `boreholes`, so the two must keep the same order. Returns
// null without a selection. The pointer goes into the vector and is invalid once a borehole is
// added or removed; fetch it again after that.
Borehole* BoreholeManagerDialog::currentBorehole()
{
    const int row = boreholeList->currentRow();
    return row >= 0 && row < int(boreholes.size()) ? &boreholes[size_t(row)] : nullptr;
}

// Call it after `boreholes` was changed in size or order. It refills the list, then selects row
// `select`; any value outside the list, such as -1, leaves no selection.
void BoreholeManagerDialog::rebuildBoreholeList(int select)
{
    updating = true;
    boreholeList->clear();
    for (const Borehole& b : boreholes)
        boreholeList->addItem(utf8(b.id));
    updating = false;
    updateBoreholeListIcons();
    // clear() left no current row, so setCurrentRow() is a change and the signal runs
    // onBoreholeSelected(). Without a valid row no such signal comes, and the slot is called
    // directly to empty the fields and tables.
    if (select >= 0 && select < boreholeList->count())
        boreholeList->setCurrentRow(select);
    else
        onBoreholeSelected(boreholeList->currentRow());
}

// The row argument is ignored; currentBorehole() reads the row from the list, which lets
// rebuildBoreholeList() call this slot directly too.
void BoreholeManagerDialog::onBoreholeSelected(int)
{
    // setValue() and setChecked() emit the same signals as a user's edit. Without this guard
    // onPropertiesEdited() would take them for edits and write the two-decimal values of the spin
    // boxes over the stored ones.
    updating = true;
    const Borehole* b = currentBorehole();
    for (QWidget* w : std::initializer_list<QWidget*>{idEdit, xSpin, elevationSpin, depthSpin, widthSpin, visibleCheck,
                                                      removeButton, duplicateButton})
        w->setEnabled(b != nullptr);
    // Export covers the whole set, so it depends on there being a borehole at all and not on one
    // being selected.
    exportButton->setEnabled(!boreholes.empty());
    idEdit->setText(b ? utf8(b->id) : QString());
    xSpin->setValue(b ? b->x : 0.0);
    elevationSpin->setValue(b ? b->z : 0.0);
    depthSpin->setValue(b ? b->totalDepth : 0.0);
    widthSpin->setValue(b ? b->columnWidth : 1.0);
    visibleCheck->setChecked(b ? b->visible : false);
    // Released before the tables are filled, since fillLayerTable() and fillLogTable() raise and
    // lower the flag themselves. It is a plain bool, not a counter: the inner function's release
    // would end an outer guard as well.
    updating = false;
    fillLayerTable();
    fillLogTable();
}

void BoreholeManagerDialog::onPropertiesEdited()
{
    Borehole* b = currentBorehole();
    if (updating || !b)
        return;
    // Only the field that was edited is written (a direct call writes the
    // fields whose widget shows another value): the spin boxes show two
    // decimals and must not round the other fields.
    const QObject* source = sender();
    // sender() is null when the function is called directly rather than by a signal; every field
    // then counts as a candidate.
    auto edited = [source](const QObject* widget) { return source == widget || source == nullptr; };
    if (edited(idEdit)) {
        const QString id = idEdit->text().trimmed();
        // A blank id is ignored and the borehole keeps its old one. The list entry is renamed in
        // place, so the selection and the tables need no rebuild.
        if (!id.isEmpty() && id.toStdString() != b->id) {
            b->id = id.toStdString();
            if (QListWidgetItem* item = boreholeList->currentItem())
                item->setText(id);
        }
    }
    const std::pair<QDoubleSpinBox*, double*> spins[] = {
        {xSpin, &b->x}, {elevationSpin, &b->z}, {depthSpin, &b->totalDepth}, {widthSpin, &b->columnWidth}};
    // A box that sent the signal is written as it stands. On a direct call the value is written
    // only if it differs at two decimals: x = 12.3456 under a box showing 12.35 stays 12.3456.
    for (const auto& [spin, field] : spins)
        if (edited(spin) && (source == spin || differs(*field, spin->value())))
            *field = spin->value();
    if (edited(visibleCheck))
        b->visible = visibleCheck->isChecked();
}

// Rebuilds all rows from the current borehole. Call it after each insertion or removal of layers,
// because the pattern combos remember their row number and would otherwise write to the wrong
// layer.
void BoreholeManagerDialog::fillLayerTable()
{
    updating = true;
    Borehole* b = currentBorehole();
    layerTable->setRowCount(b ? int(b->layers.size()) : 0);
    if (b) {
        const auto& patterns = boreholePatternList();
        for (int i = 0; i < int(b->layers.size()); ++i) {
            const BoreholeStratLayer& l = b->layers[size_t(i)];
            layerTable->setItem(i, 0, numberItem(l.top, twoDecimals));
            layerTable->setItem(i, 1, numberItem(l.base, twoDecimals));
            layerTable->setItem(i, 2, new QTableWidgetItem(utf8(l.description)));
            layerTable->setItem(i, 3, colourItem(l.red, l.green, l.blue));
            auto* combo = new QComboBox(layerTable);
            // A pattern number that isn't in the list shows as the first entry. The layer keeps
            // its own number until the user picks another, as the index is set before the signal
            // is connected.
            int current = 0;
            for (int p = 0; p < int(patterns.size()); ++p) {
                combo->addItem(tr(patterns[size_t(p)].second.c_str()), patterns[size_t(p)].first);
                if (patterns[size_t(p)].first == l.pattern)
                    current = p;
            }
            combo->setCurrentIndex(current);
            // Captures the index, not a pointer to the layer, since the vector may move its
            // elements when it grows. The borehole is looked up at the time of the change and the
            // index checked against its present size.
            connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, i] {
                Borehole* owner = currentBorehole();
                if (!updating && owner && i < int(owner->layers.size()))
                    owner->layers[size_t(i)].pattern = combo->currentData().toInt();
            });
            layerTable->setCellWidget(i, 4, combo);
        }
    }
    // Lowered first because updateLayerConflictMarks() sets and clears the flag on its own. The
    // columns are sized last, when the warning icons and bold text that widen the cells are in
    // place.
    updating = false;
    updateLayerConflictMarks();
    layerTable->resizeColumnsToContents();
}

// Counterpart of fillLayerTable() for logs, with the same need to run after each insertion or
// removal: the style combos hold their row number.
void BoreholeManagerDialog::fillLogTable()
{
    updating = true;
    Borehole* b = currentBorehole();
    logTable->setRowCount(b ? int(b->logs.size()) : 0);
    if (b) {
        for (int i = 0; i < int(b->logs.size()); ++i) {
            const BoreholeLog& log = b->logs[size_t(i)];
            logTable->setItem(i, 0, new QTableWidgetItem(utf8(log.name)));
            logTable->setItem(i, 1, new QTableWidgetItem(utf8(log.unit)));
            auto* combo = new QComboBox(logTable);
            combo->addItem(tr("Histogram"), 0);
            combo->addItem(tr("Line"), 1);
            // Any style other than 1 shows as Histogram; the stored number changes only when the
            // user picks an entry.
            combo->setCurrentIndex(log.style == 1 ? 1 : 0);
            connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, i] {
                Borehole* owner = currentBorehole();
                if (!updating && owner && i < int(owner->logs.size()))
                    owner->logs[size_t(i)].style = combo->currentData().toInt();
            });
            logTable->setCellWidget(i, 2, combo);
            logTable->setItem(i, 3, colourItem(log.red, log.green, log.blue));
            logTable->setItem(i, 4, numberItem(log.plotWidth, oneDecimal));
            logTable->setItem(i, 5, numberItem(log.valueMax, oneDecimal));
            // A spacing of 0 or less means automatic and shows as a word. onLogItemChanged() turns
            // that word back into 0, as it doesn't read as a number.
            logTable->setItem(i, 6, log.barSpacing > 0 ? numberItem(log.barSpacing, sixDigits)
                                                       : new QTableWidgetItem(tr("auto")));
            auto* visible = new QTableWidgetItem;
            // Without Qt::ItemIsEditable the cell offers only its check box. A click on it arrives
            // as itemChanged, like typed text, and is read in onLogItemChanged().
            visible->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            visible->setCheckState(log.visible ? Qt::Checked : Qt::Unchecked);
            logTable->setItem(i, 7, visible);
        }
    }
    logTable->resizeColumnsToContents();
    updating = false;
}

// Takes no item, so it reads all rows again after any edit. That is harmless to the other cells: a
// top of 1.234 shows as 1.23, and while the cell still reads 1.23 cellNumber() gives back 1.234.
// Text that is not a number leaves the stored depth unchanged.
void BoreholeManagerDialog::onLayerItemChanged()
{
    Borehole* b = currentBorehole();
    if (updating || !b)
        return;
    for (int r = 0; r < layerTable->rowCount() && r < int(b->layers.size()); ++r) {
        BoreholeStratLayer& l = b->layers[size_t(r)];
        double v = 0.0;
        if (cellNumber(layerTable->item(r, 0), l.top, twoDecimals, v))
            l.top = v;
        if (cellNumber(layerTable->item(r, 1), l.base, twoDecimals, v))
            l.base = v;
        if (const QTableWidgetItem* description = layerTable->item(r, 2))
            l.description = description->text().toStdString();
    }
    // Depths may have changed, so the conflict marks, the banner and the list icons are worked out
    // again. This alters items, which emits itemChanged; the flag set in there stops the slot from
    // calling itself.
    updateLayerConflictMarks();
}

// Reads all log rows back after an edit, each field with its own rule: an empty name is ignored
// while an empty unit is stored, the plot width must be above 0, and the maximum value may be 0.
void BoreholeManagerDialog::onLogItemChanged()
{
    Borehole* b = currentBorehole();
    if (updating || !b)
        return;
    for (int r = 0; r < logTable->rowCount() && r < int(b->logs.size()); ++r) {
        BoreholeLog& log = b->logs[size_t(r)];
        double v = 0.0;
        if (const QTableWidgetItem* name = logTable->item(r, 0); name && !name->text().isEmpty())
            log.name = name->text().toStdString();
        if (const QTableWidgetItem* unit = logTable->item(r, 1))
            log.unit = unit->text().toStdString();
        if (cellNumber(logTable->item(r, 4), log.plotWidth, oneDecimal, v) && v > 0)
            log.plotWidth = v;
        if (cellNumber(logTable->item(r, 5), log.valueMax, oneDecimal, v) && v >= 0)
            log.valueMax = v;
        // Unlike width and maximum, a spacing that is no number or not above 0 isn't ignored but
        // stored as 0, which brings back automatic spacing. Typing 0.5 stores 0.5; clearing the
        // cell stores 0.
        if (const QTableWidgetItem* spacing = logTable->item(r, 6))
            log.barSpacing = cellNumber(spacing, log.barSpacing, sixDigits, v) && v > 0 ? v : 0.0;
        if (const QTableWidgetItem* visible = logTable->item(r, 7))
            log.visible = visible->checkState() == Qt::Checked;
    }
}

// Reacts to the colour column alone; double clicks elsewhere are left to the table's own cell
// editing.
void BoreholeManagerDialog::onLayerCellDoubleClicked(int row, int column)
{
    Borehole* b = currentBorehole();
    if (column != 3 || !b || row < 0 || row >= int(b->layers.size()))
        return;
    BoreholeStratLayer& l = b->layers[size_t(row)];
    const QColor chosen = prompts().getColor(this, QColor(l.red, l.green, l.blue), tr("Layer color"));
    // An invalid colour is what a cancelled prompt returns; the layer then keeps its colour.
    if (!chosen.isValid())
        return;
    l.red = chosen.red();
    l.green = chosen.green();
    l.blue = chosen.blue();
    // setBackground() emits itemChanged, and the guard keeps this from being handled as an edit of
    // the layer's text and depths.
    updating = true;
    if (QTableWidgetItem* item = layerTable->item(row, 3))
        item->setBackground(chosen);
    updating = false;
}

// Same course as onLayerCellDoubleClicked(), for the colour column of the logs.
void BoreholeManagerDialog::onLogCellDoubleClicked(int row, int column)
{
    Borehole* b = currentBorehole();
    if (column != 3 || !b || row < 0 || row >= int(b->logs.size()))
        return;
    BoreholeLog& log = b->logs[size_t(row)];
    const QColor chosen = prompts().getColor(this, QColor(log.red, log.green, log.blue), tr("Log color"));
    if (!chosen.isValid())
        return;
    log.red = chosen.red();
    log.green = chosen.green();
    log.blue = chosen.blue();
    updating = true;
    if (QTableWidgetItem* item = logTable->item(row, 3))
        item->setBackground(chosen);
    updating = false;
}

// Brings the red cells, the banner and the list icons in line with validateStratigraphy(). It
// leaves `updating` false on return, so don't call it from within a section that still needs the
// guard.
void BoreholeManagerDialog::updateLayerConflictMarks()
{
    const Borehole* b = currentBorehole();
    const QList<StratigraphyConflict> conflicts = b ? validateStratigraphy(*b) : QList<StratigraphyConflict>();
    // Keyed by (row, column), where column 0 is the top and 1 the base. A cell that takes part in
    // two conflicts collects both messages, and its tooltip shows them on separate lines.
    QMap<QPair<int, int>, QStringList> messages;
    for (const StratigraphyConflict& c : conflicts)
        for (const QPair<int, int>& cell : c.cells)
            messages[cell].append(c.message);

    // Lightness runs from 0 to 255, so 128 splits light themes from dark ones. The pale red then
    // serves as background in a light theme and as text in a dark one.
    const bool light = layerTable->palette().color(QPalette::Base).lightness() >= 128;
    const QColor background = light ? QColor(255, 214, 214) : QColor(110, 32, 32);
    const QColor text = light ? QColor(140, 0, 0) : QColor(255, 214, 214);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    updating = true;
    for (int r = 0; r < layerTable->rowCount(); ++r)
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem* item = layerTable->item(r, c);
            if (!item)
                continue;
            auto it = messages.constFind(qMakePair(r, c));
            if (it != messages.constEnd()) {
                QFont bold = layerTable->font();
                bold.setWeight(QFont::Bold);
                item->setBackground(background);
                item->setForeground(text);
                item->setFont(bold);
                item->setIcon(warning);
                item->setToolTip(it->join(QLatin1Char('\n')));
            } else {
                // An invalid QVariant removes the role, so the cell falls back to the table's own
                // colours and font and follows a theme change. Setting a fixed white here would
                // not.
                item->setData(Qt::BackgroundRole, QVariant());
                item->setData(Qt::ForegroundRole, QVariant());
                item->setData(Qt::FontRole, QVariant());
                item->setData(Qt::DecorationRole, QVariant());
                item->setToolTip(QString());
            }
        }
    updating = false;

    if (conflicts.isEmpty()) {
        conflictLabel->clear();
        conflictBanner->hide();
    } else {
        QStringList lines{tr("Conflicting intervals:")};
        for (const StratigraphyConflict& c : conflicts)
            lines.append(c.message);
        conflictLabel->setText(lines.join(QLatin1Char('\n')));
        conflictLabel->setStyleSheet(QStringLiteral("color: %1;").arg(text.name()));
        conflictBanner->show();
    }
    // The edit may have created or settled a conflict in the current borehole, which its list
    // entry must show as well.
    updateBoreholeListIcons();
}

void BoreholeManagerDialog::updateBoreholeListIcons()
{
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    // List row and vector index go together, but the two lengths can differ for a moment: after a
    // push_back the vector is one longer until the list is rebuilt. Hence both limits.
    for (int i = 0; i < boreholeList->count() && i < int(boreholes.size()); ++i) {
        QListWidgetItem* item = boreholeList->item(i);
        const bool conflicts = !validateStratigraphy(boreholes[size_t(i)]).isEmpty();
        item->setIcon(conflicts ? warning : QIcon());
        item->setToolTip(conflicts ? tr("This borehole has conflicting stratigraphic intervals.") : QString());
    }
}

// Checks all boreholes, not just the one on display. Without conflicts the dialog closes at once;
// otherwise the user decides whether to keep the overlaps or to return to editing.
void BoreholeManagerDialog::accept()
{
    QStringList lines;
    for (const Borehole& b : boreholes) {
        const QList<StratigraphyConflict> conflicts = validateStratigraphy(b);
        if (conflicts.isEmpty())
            continue;
        lines.append(tr("Borehole \"%1\":").arg(utf8(b.id)));
        for (const StratigraphyConflict& c : conflicts)
            lines.append(QStringLiteral("    ") + c.message);
    }
    if (lines.isEmpty()) {
        QDialog::accept();
        return;
    }
    QMessageBox box(QMessageBox::Warning, tr("Conflicting intervals"), tr("Some stratigraphic intervals overlap."),
                    QMessageBox::NoButton, this);
    box.setInformativeText(
        tr("The overlapping layers will be drawn one on top of the other. Do you want to keep them and continue?"));
    box.setDetailedText(lines.join(QLatin1Char('\n')));
    QPushButton* keep = box.addButton(tr("Keep and continue"), QMessageBox::YesRole);
    QPushButton* back = box.addButton(tr("Go back and fix"), QMessageBox::NoRole);
    keep->setObjectName(QStringLiteral("keepButton"));
    back->setObjectName(QStringLiteral("backButton"));
    // Enter therefore returns to editing; keeping the overlaps takes a deliberate choice.
    box.setDefaultButton(back);
    shellhooks::runDialog(box);
    // Compares the button itself, because the result code of a message box with custom buttons has
    // no standard meaning. Any other way out of the box leaves the manager open with its edits
    // intact.
    if (box.clickedButton() == keep)
        QDialog::accept();
}

void BoreholeManagerDialog::onAddBorehole()
{
    Borehole b;
    // The next number after the count, skipping ids already present.
    for (size_t n = boreholes.size() + 1;; ++n) {
        b.id = "S" + std::to_string(n);
        if (!findBoreholeById(boreholes, b.id))
            break;
    }
    b.x = 0.0;
    // Calling an empty std::function throws, so without topography the elevation is 0. The lookup
    // uses 0.0, the position just given to the borehole.
    b.z = topography ? topography(0.0) : 0.0;
    boreholes.push_back(b);
    rebuildBoreholeList(int(boreholes.size()) - 1);
    // The new id is selected and focused so that typing replaces it at once. This has to follow
    // the rebuild, which writes the id into the field.
    idEdit->selectAll();
    idEdit->setFocus();
}

void BoreholeManagerDialog::onDuplicateBorehole()
{
    const Borehole* source = currentBorehole();
    if (!source)
        return;
    // Copied before the push_back below, which may move the vector's storage and leave `source`
    // dangling.
    Borehole copy = *source;
    const std::string stem = source->id + "_copy";
    copy.id = stem;
    // Copies of S1 are named S1_copy, S1_copy2, S1_copy3 and so on; the plain form counts as the
    // first, so numbering starts at 2.
    for (int n = 2; findBoreholeById(boreholes, copy.id); ++n)
        copy.id = stem + std::to_string(n);
    boreholes.push_back(copy);
    rebuildBoreholeList(int(boreholes.size()) - 1);
}

void BoreholeManagerDialog::onRemove()
{
    const int row = boreholeList->currentRow();
    if (!currentBorehole())
        return;
    if (prompts().question(this, tr("Remove borehole"), tr("Remove borehole %1?").arg(utf8(boreholes[size_t(row)].id)),
                           PromptService::Yes | PromptService::No)
        != PromptService::Yes)
        return;
    boreholes.erase(boreholes.begin() + row);
    // The next borehole moves up into the freed row and is selected. After removing row 2 of 3,
    // min(2, 1) picks the new last row; after removing the only one, min(0, -1) gives -1 and the
    // fields are cleared.
    rebuildBoreholeList(std::min(row, int(boreholes.size()) - 1));
}

void BoreholeManagerDialog::onImport()
{
    BoreholeImportDialog dialog(topography, this);
    if (shellhooks::runDialog(dialog) != QDialog::Accepted)
        return;
    // Nothing is merged until the import dialog was accepted. The merge may change `boreholes`, so
    // the list is rebuilt afterwards and its last entry selected.
    for (const Borehole& b : dialog.importedBoreholes)
        mergeImportedBorehole(boreholes, b);
    rebuildBoreholeList(int(boreholes.size()) - 1);
}

void BoreholeManagerDialog::onExport()
{
    if (boreholes.empty())
        return;
    QString chosenFilter;
    const QString typed = prompts().getSaveFileName(this, tr("Export boreholes"), QString(),
                                                    tr("CSV table (*.csv);;AGS4 geotechnical file (*.ags)"),
                                                    &chosenFilter);
    if (typed.isEmpty())
        return;
    // The entry chosen in the dialog, in any language, names its pattern.
    const QString path =
        boreholeExportPath(typed, chosenFilter.contains(QLatin1String("(*.ags)"), Qt::CaseInsensitive));
    // Gets both the typed and the final path, because boreholeExportPath() may have turned the one
    // into the other; a refusal ends the export before anything is written.
    if (!mayReplaceSuffixedFile(this, typed, path))
        return;
    QString error;
    QStringList leftOut;
    // Logs left out are reported only when the export succeeded; on failure the error text alone
    // is shown.
    if (!exportBoreholes(path, boreholes, error, &leftOut))
        prompts().warning(this, tr("Export boreholes"), error);
    else if (!leftOut.isEmpty())
        prompts().warning(this, tr("Export boreholes"),
                          tr("An AGS4 file holds SPT blow counts and cone resistances only. These logs were not "
                             "written:\n%1").arg(leftOut.join(QLatin1Char('\n'))));
}

void BoreholeManagerDialog::onAddLayer()
{
    Borehole* b = currentBorehole();
    if (!b)
        return;
    BoreholeStratLayer layer;
    // Starts at the base of the last layer in the table, which need not be the deepest. After a
    // layer ending at 3.5 the new one runs from 3.5 to 4.5, the first of all from 0 to 1.
    layer.top = b->layers.empty() ? 0.0 : b->layers.back().base;
    layer.base = layer.top + 1.0;
    // The number of layers before the push_back serves as the index of the new one, so its default
    // colour and pattern follow its place in the table.
    defaultStratumStyle(int(b->layers.size()), layer.red, layer.green, layer.blue, layer.pattern);
    b->layers.push_back(layer);
    fillLayerTable();
}

void BoreholeManagerDialog::onRemoveLayer()
{
    Borehole* b = currentBorehole();
    const int row = layerTable->currentRow();
    if (!b || row < 0 || row >= int(b->layers.size()))
        return;
    // Erase first, then refill: the refill gives the remaining combos their new row numbers.
    b->layers.erase(b->layers.begin() + row);
    fillLayerTable();
}

void BoreholeManagerDialog::onAddLog()
{
    Borehole* b = currentBorehole();
    if (!b)
        return;
    BoreholeLog log;
    // Numbered by count: with two logs present the new one is called Log 3.
    log.name = "Log " + std::to_string(b->logs.size() + 1);
    b->logs.push_back(log);
    fillLogTable();
    const int row = int(b->logs.size()) - 1;
    logTable->setCurrentCell(row, 0);
    // Opens the name for typing right away; the cell exists only once fillLogTable() has run.
    logTable->editItem(logTable->item(row, 0));
}

void BoreholeManagerDialog::onRemoveLog()
{
    Borehole* b = currentBorehole();
    const int row = logTable->currentRow();
    if (!b || row < 0 || row >= int(b->logs.size()))
        return;
    b->logs.erase(b->logs.begin() + row);
    fillLogTable();
}

// Edits the samples in a table of its own and writes them back only on OK. The rows are read from
// the table at the end, so adding, removing, sorting and pasting need no link to the log.
void BoreholeManagerDialog::onEditLogSamples()
{
    Borehole* b = currentBorehole();
    const int row = logTable->currentRow();
    if (!b || row < 0 || row >= int(b->logs.size()))
        return;
    BoreholeLog& log = b->logs[size_t(row)];

    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("logSamplesDialog"));
    dialog.setWindowTitle(tr("Log samples - %1").arg(utf8(log.name)));
    auto* layout = new QVBoxLayout(&dialog);
    auto* table = new QTableWidget(int(log.samples.size()), 2, &dialog);
    table->setObjectName(QStringLiteral("samplesTable"));
    table->setHorizontalHeaderLabels({tr("Depth (m)"), tr("Value")});
    // Each cell keeps the sample's own number beside the text it shows, so
    // that the rows left as they are come back unrounded, sorted or not.
    for (int i = 0; i < int(log.samples.size()); ++i) {
        const BoreholeLogSample& s = log.samples[size_t(i)];
        const double numbers[2] = {s.depth, s.value};
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem* item = numberItem(numbers[c], sixDigits);
            item->setData(Qt::UserRole, numbers[c]);
            table->setItem(i, c, item);
        }
    }
    layout->addWidget(table, 1);
    auto* row2 = new QHBoxLayout;
    auto* add = button(&dialog, tr("Add sample"), "addSampleButton");
    auto* remove = button(&dialog, tr("Remove sample"), "removeSampleButton");
    auto* sort = button(&dialog, tr("Sort by depth"), "sortSamplesButton");
    auto* copy = button(&dialog, tr("Copy"), "copySamplesButton");
    auto* paste = button(&dialog, tr("Paste"), "pasteSamplesButton",
                         tr("Paste depth / value rows copied from a spreadsheet (Ctrl+V)"));
    for (QPushButton* b2 : {add, remove, sort, copy, paste})
        row2->addWidget(b2);
    row2->addStretch();
    layout->addLayout(row2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A row added this way has no items yet. The read-back treats missing items as empty text, so
    // a row left blank disappears without a message.
    connect(add, &QPushButton::clicked, table, [table] { table->setRowCount(table->rowCount() + 1); });
    connect(remove, &QPushButton::clicked, table, [table] {
        if (table->currentRow() >= 0)
            table->removeRow(table->currentRow());
    });
    connect(sort, &QPushButton::clicked, table, [table] { sortSampleRows(table); });
    connect(copy, &QPushButton::clicked, table, [table] { copySampleCells(table); });
    connect(paste, &QPushButton::clicked, table, [table] { pasteSampleCells(table); });
    auto* copyKey = new QShortcut(QKeySequence(QKeySequence::Copy), table);
    copyKey->setContext(Qt::WidgetShortcut);
    connect(copyKey, &QShortcut::activated, table, [table] { copySampleCells(table); });
    auto* pasteKey = new QShortcut(QKeySequence(QKeySequence::Paste), table);
    pasteKey->setContext(Qt::WidgetShortcut);
    connect(pasteKey, &QShortcut::activated, table, [table] { pasteSampleCells(table); });

    if (shellhooks::runDialog(dialog) != QDialog::Accepted)
        return;
    // Compares the text with the number kept in the item: a depth of 12.3456789 shows as 12.3457
    // and comes back in full if left alone. A cell without a stored number is simply parsed.
    auto number = [](const QTableWidgetItem* item, const QString& text, bool* ok) {
        const QVariant stored = item ? item->data(Qt::UserRole) : QVariant();
        return stored.isValid() ? tableCellNumber(text, stored.toDouble(), sixDigits.format, sixDigits.precision, ok)
                                : parseTableNumber(text, ok);
    };
    std::vector<BoreholeLogSample> samples;
    QStringList leftOut;
    for (int r = 0; r < table->rowCount(); ++r) {
        const QTableWidgetItem* depthItem = table->item(r, 0);
        const QTableWidgetItem* valueItem = table->item(r, 1);
        const QString depthText = depthItem ? depthItem->text().trimmed() : QString();
        const QString valueText = valueItem ? valueItem->text().trimmed() : QString();
        if (depthText.isEmpty() && valueText.isEmpty())
            continue; // a blank row holds nothing
        bool depthOk = false, valueOk = false;
        const double depth = number(depthItem, depthText, &depthOk);
        const double value = number(valueItem, valueText, &valueOk);
        // Both numbers must be readable; only the depth is barred from being negative, the value
        // may be. A rejected row is listed by its number on screen, counted from 1. Its two texts
        // go into one arg() call, so a "%3" typed into the depth cell is not replaced by the
        // value.
        if (depthOk && valueOk && depth >= 0)
            samples.push_back({depth, value});
        else
            leftOut.append(tr("Row %1: depth \"%2\", value \"%3\"").arg(r + 1).arg(depthText, valueText));
    }
    // The remaining rows are still saved after this message; it only names what was lost.
    if (!leftOut.isEmpty())
        prompts().warning(this, tr("Log samples"),
                          tr("These rows were left out, their depth or value is not a number or the depth is "
                             "negative:\n%1").arg(leftOut.join(QLatin1Char('\n'))));
    // Samples are stored by increasing depth whether or not the user pressed the sort button. The
    // stable sort keeps samples of equal depth in their table order.
    std::stable_sort(samples.begin(), samples.end(),
                     [](const BoreholeLogSample& a, const BoreholeLogSample& c) { return a.depth < c.depth; });
    // The borehole may not have moved, but take it again to be safe.
    if (Borehole* owner = currentBorehole(); owner && row < int(owner->logs.size()))
        owner->logs[size_t(row)].samples = std::move(samples);
}

void BoreholeManagerDialog::onCopyLayers()
{
    Borehole* b = currentBorehole();
    if (!b)
        return;
    // Keeps the full layers beside the text put on the clipboard. onPasteLayers() takes them while
    // the clipboard still holds that very text.
    copiedLayers.clear();
    for (int row : selectedRows(layerTable))
        if (row < int(b->layers.size()))
            copiedLayers.push_back(b->layers[size_t(row)]);
    copiedLayersText = layersToClipboardText(copiedLayers);
    QApplication::clipboard()->setText(copiedLayersText);
}

void BoreholeManagerDialog::onPasteLayers()
{
    Borehole* b = currentBorehole();
    if (!b)
        return;
    const QString text = QApplication::clipboard()->text();
    // Equal text means the clipboard hasn't changed since the copy, so the kept layers are pasted
    // with all their fields exact. Any other text, such as spreadsheet rows, is parsed; the
    // present layer count goes along as the index of the first new layer.
    const std::vector<BoreholeStratLayer> layers = !copiedLayers.empty() && text == copiedLayersText
                                                       ? copiedLayers
                                                       : parseLayerRows(parseClipboardTable(text), int(b->layers.size()));
    if (layers.empty()) {
        prompts().information(this, tr("Paste layers"),
                              tr("The clipboard does not contain layers. Copy layers from another borehole, or a table "
                                 "with the columns top, base and description."));
        return;
    }
    // Taken before the insertion, so the pasted rows can be selected afterwards: two layers added
    // to three give rows 3 and 4.
    const int first = int(b->layers.size());
    b->layers.insert(b->layers.end(), layers.begin(), layers.end());
    fillLayerTable();
    selectTableRows(layerTable, first, int(b->layers.size()));
}

void BoreholeManagerDialog::onCopyLogs()
{
    Borehole* b = currentBorehole();
    if (!b)
        return;
    // Same scheme as onCopyLayers(): complete logs here, their text on the clipboard, and the text
    // as the key that ties the two together.
    copiedLogs.clear();
    for (int row : selectedRows(logTable))
        if (row < int(b->logs.size()))
            copiedLogs.push_back(b->logs[size_t(row)]);
    copiedLogsText = logsToClipboardText(copiedLogs);
    QApplication::clipboard()->setText(copiedLogsText);
}

void BoreholeManagerDialog::onPasteLogs()
{
    Borehole* b = currentBorehole();
    if (!b)
        return;
    const QString text = QApplication::clipboard()->text();
    std::vector<BoreholeLog> logs;
    const size_t n = b->logs.size();
    // Logs copied here keep their names, colours and samples. Only logs parsed from foreign text
    // get new colours and numbers below.
    if (!copiedLogs.empty() && text == copiedLogsText) {
        logs = copiedLogs;
    } else {
        logs = parseLogBlocks(parseClipboardTable(text));
        static const int colours[5][3] = {{180, 40, 40}, {40, 90, 180}, {40, 140, 70}, {200, 120, 20}, {120, 50, 160}};
        for (size_t i = 0; i < logs.size(); ++i) {
            // Names that start with "Log " are renumbered to follow the logs already present: with
            // two there, the first two pasted ones become Log 3 and Log 4. Other names stay as
            // parsed.
            if (logs[i].name.rfind("Log ", 0) == 0)
                logs[i].name = "Log " + std::to_string(n + i + 1);
            // Continues through the five colours from the current log count and wraps around: with
            // four logs present, the first pasted one gets colour 4 and the second colour 0.
            const int* c = colours[(n + i) % 5];
            logs[i].red = c[0];
            logs[i].green = c[1];
            logs[i].blue = c[2];
        }
    }
    if (logs.empty()) {
        prompts().information(this, tr("Paste logs"),
                              tr("The clipboard does not contain logs. Copy logs from another borehole, or a table "
                                 "with the depth in the first column and one column of values for each log."));
        return;
    }
    b->logs.insert(b->logs.end(), logs.begin(), logs.end());
    fillLogTable();
    // `n` is still the count from before the insertion and thus the first pasted row.
    selectTableRows(logTable, int(n), int(b->logs.size()));
}
