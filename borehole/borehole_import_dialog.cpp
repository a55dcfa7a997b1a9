// Borehole import: column mapping of table files, placement of AGS4 boreholes.
#include "borehole_import_dialog.h"

#include "borehole_merge.h"
#include "prompt_service.h"
#include "ui_borehole_import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>

#include <algorithm>
#include <map>

namespace {

// Column picked by a mapping combo: -1 for "- none -".
int mappedColumn(const QComboBox* combo)
{
    // Index 0 is the "- none -" entry, so file column c sits at index c + 1. A combo without
    // entries has index -1 and gives -2, which is why callers test for a negative value and not
    // for -1.
    return combo->currentIndex() - 1;
}

QString cellOf(const QStringList& row, int column)
{
    // An unmapped column and a row too short to reach the column both read as an empty cell, so
    // callers need no bounds checks of their own.
    return column >= 0 && column < row.size() ? row.at(column).trimmed() : QString();
}

} // namespace

// The ground function may be empty, which means that the survey has no ground line. The parameter
// hides the member of the same name and has been moved from by the time the body runs, so the body
// has to go through this->topography. Loading a file later fills either tableRows or agsBoreholes,
// and onAccept turns that one into importedBoreholes.
BoreholeImportDialog::BoreholeImportDialog(std::function<double(double)> topography, QWidget* parent)
    : QDialog(parent), topography(std::move(topography)), ui(new Ui::BoreholeImportDialog)
{
    ui->setupUi(this);
    fileEdit = ui->fileEdit;
    pageStack = ui->pageStack;
    contentCombo = ui->contentCombo;
    delimiterCombo = ui->delimiterCombo;
    headerCheck = ui->headerCheck;
    idCombo = ui->idCombo;
    xCombo = ui->xCombo;
    elevationCombo = ui->elevationCombo;
    topCombo = ui->topCombo;
    baseCombo = ui->baseCombo;
    descriptionCombo = ui->descriptionCombo;
    depthCombo = ui->depthCombo;
    valueCombo = ui->valueCombo;
    topLabel = ui->topLabel;
    baseLabel = ui->baseLabel;
    descriptionLabel = ui->descriptionLabel;
    depthLabel = ui->depthLabel;
    valueLabel = ui->valueLabel;
    logGroup = ui->logGroup;
    logNameEdit = ui->logNameEdit;
    logUnitEdit = ui->logUnitEdit;
    plotAsCombo = ui->plotAsCombo;
    defaultIdEdit = ui->defaultIdEdit;
    defaultXSpin = ui->defaultXSpin;
    topographyCheck = ui->topographyCheck;
    previewTable = ui->previewTable;
    agsInfoLabel = ui->agsInfoLabel;
    agsTable = ui->agsTable;
    agsTopographyCheck = ui->agsTopographyCheck;
    statusLabel = ui->statusLabel;

    // Offered only when the survey gives a ground line.
    topographyCheck->setChecked(bool(this->topography));
    topographyCheck->setEnabled(bool(this->topography));
    agsTopographyCheck->setEnabled(bool(this->topography));
    QPushButton* browse = ui->browseButton;
    QDialogButtonBox* buttons = ui->buttonBox;

    // Any signal from this combo counts as the user's choice and switches off the detection, so
    // code that sets the index must block its signals.
    connect(contentCombo, &QComboBox::currentIndexChanged, this, [this] {
        contentChosenByUser = true;
        updateMappingVisibility();
    });
    connect(delimiterCombo, &QComboBox::currentIndexChanged, this, &BoreholeImportDialog::onReloadPreview);
    // Picking another elevation column sets the topography box again, replacing what the user had
    // ticked there.
    connect(elevationCombo, &QComboBox::currentIndexChanged, this, &BoreholeImportDialog::followElevationColumn);
    connect(headerCheck, &QCheckBox::toggled, this, [this] { refreshPreview(); });
    connect(browse, &QPushButton::clicked, this, &BoreholeImportDialog::onBrowse);
    connect(buttons, &QDialogButtonBox::accepted, this, &BoreholeImportDialog::onAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // No signal has reached the handler yet, so the rows that fit the initial content type are set
    // up by hand.
    updateMappingVisibility();
}

BoreholeImportDialog::~BoreholeImportDialog()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

void BoreholeImportDialog::onBrowse()
{
    const QString path = prompts().getOpenFileName(
        this, tr("Import boreholes"), QString(),
        tr("Borehole data (*.csv *.txt *.xlsx *.ods *.ags);;CSV files (*.csv *.txt);;Spreadsheets (*.xlsx *.ods);;"
           "AGS4 files (*.ags);;All files (*)"));
    // A cancelled file dialog returns an empty path and leaves the current file and mapping in
    // place.
    if (!path.isEmpty())
        loadFile(path);
}

void BoreholeImportDialog::loadFile(const QString& path)
{
    fileEdit->setText(path);
    statusLabel->clear();
    // Emptying the combos drops the previous file's mapping: their index becomes -1, so
    // fillMappingCombo searches by keyword instead of keeping a position. The signals are blocked
    // so that clearing elevationCombo does not touch the topography box.
    for (QComboBox* combo :
         {idCombo, xCombo, elevationCombo, topCombo, baseCombo, descriptionCombo, depthCombo, valueCombo}) {
        const QSignalBlocker block(combo);
        combo->clear();
    }
    // A new file may be detected afresh; the earlier choice belonged to the old one.
    contentChosenByUser = false;
    const QString suffix = QFileInfo(path).suffix().toLower();
    isAgs4File = suffix == QLatin1String("ags");
    if (!isAgs4File) {
        // A separator only matters for text tables, and a file without a suffix is taken as one.
        delimiterCombo->setEnabled(suffix == QLatin1String("csv") || suffix == QLatin1String("txt")
                                   || suffix.isEmpty());
        onReloadPreview();
        pageStack->setCurrentIndex(0);
        return;
    }
    Ags4Groups groups;
    QString error;
    if (readAgs4File(groups, path, error)) {
        QStringList warnings;
        agsBoreholes = buildBoreholesFromAgs4(groups, &warnings);
        // A readable file without boreholes is not an error here: the reason goes ahead of the
        // other warnings and the table stays empty.
        if (agsBoreholes.empty())
            warnings.prepend(tr("No borehole found in the AGS4 file (missing LOCA/GEOL/ISPT/SCPT groups)"));
        statusLabel->setText(warnings.join(QLatin1Char('\n')));
    } else {
        statusLabel->setText(error);
        // Without this the boreholes of the previous AGS4 file could still be imported after a
        // failed read.
        agsBoreholes.clear();
    }
    // Runs after a failure too, so that the rows on screen match the emptied list.
    fillAgs4Table();
    pageStack->setCurrentIndex(1);
}

void BoreholeImportDialog::onReloadPreview()
{
    // The delimiter combo can fire before a file is chosen or while an AGS4 file is loaded; there
    // is no table to read again then.
    if (fileEdit->text().isEmpty() || isAgs4File)
        return;
    tableRows.clear();
    // Entries are picked by combo index, so this order and the combo's must agree. Index 0 and
    // anything out of range pass a null QChar, meaning that no separator was chosen.
    static const QChar delimiters[] = {QChar(), QLatin1Char(';'), QLatin1Char(','), QLatin1Char('\t'),
                                       QLatin1Char(' ')};
    const int index = delimiterCombo->currentIndex();
    const QChar delimiter = index >= 1 && index <= 4 ? delimiters[index] : QChar();
    QString error, note;
    if (readBoreholeTable(fileEdit->text(), tableRows, error, delimiter, &note)) {
        statusLabel->setText(note); // says how a file that is not UTF-8 was read
    } else {
        statusLabel->setText(error);
        // Rows read before the error are dropped, so a partly read file cannot be imported.
        tableRows.clear();
    }

    // The widest row sets the number of columns, because rows may differ in length and cells
    // beyond the header must stay mappable.
    qsizetype columnCount = 0;
    for (const QStringList& row : tableRows)
        columnCount = std::max(columnCount, row.size());
    QStringList columns;
    for (qsizetype i = 0; i < columnCount; ++i) {
        QString name = tr("Column %1").arg(i + 1);
        if (headerCheck->isChecked() && !tableRows.isEmpty() && i < tableRows.first().size()
            && !tableRows.first().at(i).isEmpty())
            name = tableRows.first().at(i);
        columns.append(name);
    }
    // Each list holds the header names to look for, separated by spaces. Short ones such as "x" or
    // "to" match only a whole header, see fillMappingCombo.
    auto words = [](const char* list) { return QString::fromLatin1(list).split(QLatin1Char(' ')); };
    fillMappingCombo(idCombo, columns, words("id name sondagg borehole hole loca"));
    fillMappingCombo(xCombo, columns, words("x x_m chainage progressiv distance dist"));
    fillMappingCombo(elevationCombo, columns, words("elevation_m elev quota level gl z"));
    fillMappingCombo(topCombo, columns, words("top top_m from da"));
    fillMappingCombo(baseCombo, columns, words("base base_m bottom to a"));
    fillMappingCombo(descriptionCombo, columns, words("desc lito litho geol material"));
    fillMappingCombo(depthCombo, columns, words("depth sample_depth_m prof dpth"));
    fillMappingCombo(valueCombo, columns, words("value nval n_spt nspt qc vs res val colpi"));
    // The combos were filled with their signals blocked, so the topography box has to be updated
    // explicitly. Detection comes after the filling because it reads the mapped columns.
    followElevationColumn();
    autoDetectContent();
    refreshPreview();
}

// Refills a mapping combo and selects a column in three steps: the position chosen before, then a
// header equal to a keyword, then a header containing one. If none fits, "- none -" is selected.
void BoreholeImportDialog::fillMappingCombo(QComboBox* combo, const QStringList& columns, const QStringList& keywords)
{
    const QSignalBlocker block(combo);
    const int previous = combo->currentIndex();
    combo->clear();
    combo->addItem(tr("- none -"));
    combo->addItems(columns);
    // On a reload of the same file, say with another delimiter, the choice is kept by position and
    // not by name: index 3 stays 3 as long as there are three columns. "- none -" is not kept and
    // goes through the keyword search again.
    if (previous >= 1 && previous <= columns.size()) {
        combo->setCurrentIndex(previous);
        return;
    }
    int found = -1;
    // Whole-name matches are tried over all columns before any partial one. With the headers
    // "Stop" and "From", topCombo gets "From", although "Stop" comes first and contains "top".
    for (qsizetype c = 0; c < columns.size() && found < 0; ++c)
        for (const QString& k : keywords)
            if (columns.at(c).compare(k, Qt::CaseInsensitive) == 0) {
                found = int(c);
                break;
            }
    // Keywords under three letters are left out here, since they turn up inside unrelated names:
    // "a" would match "Material". The leftmost matching column wins, whatever the order of the
    // keywords.
    for (qsizetype c = 0; c < columns.size() && found < 0; ++c)
        for (const QString& k : keywords)
            if (k.size() >= 3 && columns.at(c).contains(k, Qt::CaseInsensitive)) {
                found = int(c);
                break;
            }
    // Shifts past the "- none -" entry: column 0 becomes index 1, and a failed search, -1, becomes
    // index 0.
    combo->setCurrentIndex(found + 1);
}

// Chooses between strata and numeric log from the columns that could be mapped, unless the user
// has already chosen. Strata win when both sets are present, and with neither the combo keeps its
// setting.
void BoreholeImportDialog::autoDetectContent()
{
    if (contentChosenByUser)
        return;
    const bool strata = mappedColumn(topCombo) >= 0 && mappedColumn(baseCombo) >= 0;
    const bool log = mappedColumn(depthCombo) >= 0 && mappedColumn(valueCombo) >= 0;
    {
        // Without the blocker the handler would record this change as the user's choice, and later
        // reloads would no longer detect anything.
        const QSignalBlocker block(contentCombo);
        if (strata)
            contentCombo->setCurrentIndex(0);
        else if (log)
            contentCombo->setCurrentIndex(1);
    }
    const int v = mappedColumn(valueCombo);
    // For a log, the header of the value column also suggests the log's name and plot style,
    // overwriting what those fields held.
    if (contentCombo->currentIndex() == 1 && v >= 0 && headerCheck->isChecked() && !tableRows.isEmpty()
        && v < tableRows.first().size()) {
        const QString name = tableRows.first().at(v).trimmed();
        if (!name.isEmpty()) {
            logNameEdit->setText(name);
            const QString lower = name.toLower();
            // Index 1 is the line style that addSample reads back. A header "Vs_m_s" selects it,
            // "N_SPT" selects index 0.
            plotAsCombo->setCurrentIndex(lower.contains(QLatin1String("vs")) || lower.contains(QLatin1String("qc"))
                                             ? 1
                                             : 0);
        }
    }
    updateMappingVisibility();
}

void BoreholeImportDialog::updateMappingVisibility()
{
    // Content index 0 stands for strata and 1 for a numeric log; autoDetectContent and
    // buildFromTable rely on the same numbers.
    const bool strata = contentCombo->currentIndex() == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{topLabel, topCombo, baseLabel, baseCombo, descriptionLabel,
                                                      descriptionCombo})
        w->setVisible(strata);
    for (QWidget* w : std::initializer_list<QWidget*>{depthLabel, depthCombo, valueLabel, valueCombo, logGroup})
        w->setVisible(!strata);
}

void BoreholeImportDialog::refreshPreview()
{
    previewTable->clear();
    qsizetype columnCount = 0;
    for (const QStringList& row : tableRows)
        columnCount = std::max(columnCount, row.size());
    const bool header = headerCheck->isChecked();
    const int first = header ? 1 : 0;
    // Shows at most 100 rows, while the import itself goes through the whole of tableRows. The
    // lower bound matters for an empty table with the header box ticked, where 0 - 1 would ask for
    // -1 rows.
    const int rowCount = std::clamp(int(tableRows.size()) - first, 0, 100);
    previewTable->setColumnCount(int(columnCount));
    previewTable->setRowCount(rowCount);
    QStringList labels;
    // Columns beyond the end of the header row get a numbered label, so the list always covers the
    // full width.
    for (qsizetype c = 0; c < columnCount; ++c)
        labels.append(header && !tableRows.isEmpty() && c < tableRows.first().size() ? tableRows.first().at(c)
                                                                                      : tr("Column %1").arg(c + 1));
    previewTable->setHorizontalHeaderLabels(labels);
    for (int r = 0; r < rowCount; ++r) {
        const QStringList& row = tableRows.at(r + first);
        for (qsizetype c = 0; c < row.size(); ++c)
            previewTable->setItem(r, int(c), new QTableWidgetItem(row.at(c)));
    }
    previewTable->resizeColumnsToContents();
}

// Row i shows agsBoreholes[i]. buildFromAgs4Selection pairs them by that index, so the rows must
// not be reordered or filtered without changing it too.
void BoreholeImportDialog::fillAgs4Table()
{
    agsTable->setRowCount(int(agsBoreholes.size()));
    for (int i = 0; i < int(agsBoreholes.size()); ++i) {
        const Borehole& b = agsBoreholes[size_t(i)];
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        check->setCheckState(Qt::Checked);
        agsTable->setItem(i, 0, check);
        // Enabled but not editable: id, depth and content are for information, whereas x and z
        // below keep the default flags and can be typed over.
        auto fixed = [](const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsEnabled);
            return item;
        };
        agsTable->setItem(i, 1, fixed(QString::fromStdString(b.id)));
        // The two decimals are for display. buildFromAgs4Selection compares against the same 'f',
        // 2 format, so both places have to change together.
        agsTable->setItem(i, 2, new QTableWidgetItem(QString::number(b.x, 'f', 2)));
        agsTable->setItem(i, 3, new QTableWidgetItem(QString::number(b.z, 'f', 2)));
        agsTable->setItem(i, 4, fixed(QString::number(b.maxDepth(), 'f', 2)));
        QString content = tr("%1 layers").arg(b.layers.size());
        for (const BoreholeLog& log : b.logs)
            content += tr(", %1").arg(QString::fromStdString(log.name));
        agsTable->setItem(i, 5, fixed(content));
    }
    agsTable->resizeColumnsToContents();
}

void BoreholeImportDialog::onAccept()
{
    // A refused import leaves the dialog open, so a second attempt must not add to what the first
    // one collected.
    importedBoreholes.clear();
    QString message;
    const bool built = isAgs4File ? buildFromAgs4Selection(message) : buildFromTable(message);
    if (!built) {
        prompts().warning(this, tr("Import boreholes"), message);
        return;
    }
    // A table can pass the column checks and still give nothing, for instance when it holds only a
    // header row.
    if (importedBoreholes.empty()) {
        prompts().warning(this, tr("Import boreholes"), tr("No borehole could be built from the selected file."));
        return;
    }
    accept();
}

// Groups the table rows into boreholes by id and adds a layer or a log sample per usable row. Rows
// of one borehole need not be adjacent. The result is handed to importedBoreholes only once the
// whole table has been read.
bool BoreholeImportDialog::buildFromTable(QString& message)
{
    if (tableRows.isEmpty()) {
        message = tr("Select a file to import first.");
        return false;
    }
    const bool log = contentCombo->currentIndex() == 1;
    const int idColumn = mappedColumn(idCombo), xColumn = mappedColumn(xCombo),
              elevationColumn = mappedColumn(elevationCombo), topColumn = mappedColumn(topCombo),
              baseColumn = mappedColumn(baseCombo), descriptionColumn = mappedColumn(descriptionCombo),
              depthColumn = mappedColumn(depthCombo), valueColumn = mappedColumn(valueCombo);
    if (log && (depthColumn < 0 || valueColumn < 0)) {
        message = tr("Numeric log import requires the sample depth and value columns.\n\nIf the file contains "
                     "stratigraphy layers (top/base depth), set \"Data content\" to \"Stratigraphy layers\" instead.");
        return false;
    }
    if (!log && (topColumn < 0 || baseColumn < 0)) {
        message = tr("Stratigraphy import requires the layer top and base depth columns.\n\nIf the file contains a "
                     "vertical test (only depth and value, e.g. SPT blow counts), set \"Data content\" to \"Numeric "
                     "log\" instead.");
        return false;
    }

    // Columns of this program's own borehole table, found by their header:
    // with them a table of strata carries its total depths and logs as well.
    const int totalDepthColumn = headerColumn(QStringLiteral("total_depth_m")),
              logNameColumn = headerColumn(QStringLiteral("log_name"));
    // Unit and style are looked up only beside a log_name column, so a "unit" column in some other
    // table is not taken for the log's unit.
    const int logUnitColumn = logNameColumn >= 0 ? headerColumn(QStringLiteral("unit")) : -1,
              logStyleColumn = logNameColumn >= 0 ? headerColumn(QStringLiteral("style")) : -1;
    // In this mode a strata table may also hold sample rows, recognised further down by their
    // missing top and base.
    const bool logsWithStrata = !log && logNameColumn >= 0 && depthColumn >= 0 && valueColumn >= 0;

    std::vector<Borehole> boreholes;
    // Numbers the distinct layer descriptions in order of appearance, across all boreholes, so
    // that the same material looks the same in each of them.
    std::map<QString, int> styles;
    bool ok = false;
    // Adds a sample to the log of that name in the borehole and creates the log on first use. The
    // name comes from the row, then from the dialog field, then falls back to "Log". Unit and
    // style are taken from the row that creates the log; later rows cannot change them.
    auto addSample = [&](Borehole& b, const QStringList& row, double depth, double value) {
        std::string name = logNameColumn >= 0 ? cellOf(row, logNameColumn).toStdString() : std::string();
        if (name.empty())
            name = logNameEdit->text().trimmed().toStdString();
        if (name.empty())
            name = "Log";
        BoreholeLog* target = nullptr;
        for (BoreholeLog& existing : b.logs)
            if (existing.name == name)
                target = &existing;
        if (!target) {
            BoreholeLog created;
            created.name = name;
            // When the table names its logs but has no unit column, the unit stays blank: the
            // dialog's field describes a single log and might not fit several.
            const QString unit = logUnitColumn >= 0   ? cellOf(row, logUnitColumn)
                                 : logNameColumn >= 0 ? QString()
                                                      : logUnitEdit->text();
            created.unit = unit.trimmed().toStdString();
            const bool line = logStyleColumn >= 0
                                  ? cellOf(row, logStyleColumn).compare(QLatin1String("line"), Qt::CaseInsensitive) == 0
                                  : plotAsCombo->currentIndex() == 1;
            if (line) {
                created.style = 1;
                created.red = 30;
                created.green = 80;
                created.blue = 180;
            }
            b.logs.push_back(created);
            // Taken after push_back, which may move the logs and leave earlier pointers into the
            // vector dangling.
            target = &b.logs.back();
        }
        target->samples.push_back({depth, value});
    };
    for (qsizetype r = headerCheck->isChecked() ? 1 : 0; r < tableRows.size(); ++r) {
        const QStringList& row = tableRows.at(r);
        // The id falls back from the mapped cell to the dialog field and then to "S1", so a file
        // without an id column becomes a single borehole.
        QString id = cellOf(row, idColumn);
        if (id.isEmpty())
            id = defaultIdEdit->text().trimmed();
        if (id.isEmpty())
            id = QStringLiteral("S1");
        Borehole* b = findBoreholeById(boreholes, id.toStdString());
        if (!b) {
            Borehole created;
            created.id = id.toStdString();
            created.x = defaultXSpin->value();
            boreholes.push_back(created);
            // Valid for this row only, as a later push_back may move the boreholes; the next row
            // looks its borehole up again.
            b = &boreholes.back();
        }
        // A cell that does not parse leaves the value alone, so x may be given on the first row of
        // a borehole and left blank below. If several rows hold a number, the last one wins;
        // elevation works the same way.
        const double x = parseTableNumber(cellOf(row, xColumn), &ok);
        if (ok)
            b->x = x;
        const double z = parseTableNumber(cellOf(row, elevationColumn), &ok);
        if (ok)
            b->z = z;
        // The largest total depth is kept, so repeated or smaller values on later rows do no harm.
        const double total = parseTableNumber(cellOf(row, totalDepthColumn), &ok);
        if (ok && total > b->totalDepth)
            b->totalDepth = total;
        if (log) {
            bool depthOk = false, valueOk = false;
            const double depth = parseTableNumber(cellOf(row, depthColumn), &depthOk);
            const double value = parseTableNumber(cellOf(row, valueColumn), &valueOk);
            // Samples need both numbers. The borehole itself was already created above, so it is
            // kept even if none of its rows is usable.
            if (!depthOk || !valueOk)
                continue;
            addSample(*b, row, depth, value);
        } else {
            bool topOk = false, baseOk = false;
            const double top = parseTableNumber(cellOf(row, topColumn), &topOk);
            const double base = parseTableNumber(cellOf(row, baseColumn), &baseOk);
            // A row with neither top nor base is read as a sample. One that has just one of the
            // two is a broken layer and is dropped by the check that follows.
            if (logsWithStrata && !topOk && !baseOk) {
                bool depthOk = false, valueOk = false;
                const double depth = parseTableNumber(cellOf(row, depthColumn), &depthOk);
                const double value = parseTableNumber(cellOf(row, valueColumn), &valueOk);
                if (depthOk && valueOk)
                    addSample(*b, row, depth, value);
                continue;
            }
            // Written as a negation so that NaN is refused as well; a layer from 2.0 to 2.0 has no
            // thickness and is skipped too.
            if (!topOk || !baseOk || !(top < base))
                continue;
            BoreholeStratLayer layer;
            layer.top = top;
            layer.base = base;
            const QString description = cellOf(row, descriptionColumn);
            layer.description = description.toStdString();
            // emplace returns the existing entry for a known description and otherwise inserts the
            // next number. "Clay", "Sand", "CLAY" get 0, 1, 0, as the key is in upper case.
            const auto style = styles.emplace(description.toUpper(), int(styles.size())).first;
            defaultStratumStyle(style->second, layer.red, layer.green, layer.blue, layer.pattern);
            b->layers.push_back(layer);
        }
    }
    // Left until all rows are read, because x may still change up to the last one. With the box
    // ticked the ground elevation replaces any z from the file.
    for (Borehole& b : boreholes) {
        sortLayersAndSamples(b);
        if (topographyCheck->isChecked() && topography)
            b.z = topography(b.x);
    }
    importedBoreholes = std::move(boreholes);
    return true;
}

bool BoreholeImportDialog::buildFromAgs4Selection(QString& message)
{
    if (agsBoreholes.empty()) {
        message = tr("Select an AGS4 file to import first.");
        return false;
    }
    // Checks both sizes, as the row index is also used on agsBoreholes.
    for (int i = 0; i < agsTable->rowCount() && i < int(agsBoreholes.size()); ++i) {
        const QTableWidgetItem* check = agsTable->item(i, 0);
        if (!check || check->checkState() != Qt::Checked)
            continue;
        // Works on a copy, so the list keeps the file's values if the import is refused and tried
        // again.
        Borehole b = agsBoreholes[size_t(i)];
        // A cell still showing the file's value keeps it at full precision.
        auto edited = [&](int column, double& value) {
            // The current value goes in as the reference for what the cell displayed: 12.3456 is
            // shown as 12.35, and an untouched cell must not round it. Text that is not a number
            // leaves the value as it was.
            const QString text = agsTable->item(i, column) ? agsTable->item(i, column)->text() : QString();
            bool ok = false;
            const double v = tableCellNumber(text, value, 'f', 2, &ok);
            if (ok)
                value = v;
        };
        // x is settled before the ground is looked up, so a moved borehole gets the elevation of
        // its new position.
        edited(2, b.x);
        edited(3, b.z);
        if (agsTopographyCheck->isChecked() && topography)
            b.z = topography(b.x);
        importedBoreholes.push_back(b);
    }
    if (importedBoreholes.empty()) {
        message = tr("No borehole selected for import.");
        return false;
    }
    return true;
}

// Finds a column by its exact header, ignoring case and outer spaces, independently of the mapping
// combos. Returns -1 when the first row is not a header; cellOf then reads such a column as empty.
// The first of several equal headers is used.
int BoreholeImportDialog::headerColumn(const QString& name) const
{
    if (!headerCheck->isChecked() || tableRows.isEmpty())
        return -1;
    const QStringList& header = tableRows.first();
    for (qsizetype c = 0; c < header.size(); ++c)
        if (header.at(c).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

void BoreholeImportDialog::followElevationColumn()
{
    // Collar elevations come from the file when it has a column for them,
    // otherwise from the ground of the profile (when there is one).
    topographyCheck->setChecked(bool(topography) && mappedColumn(elevationCombo) < 0);
}
