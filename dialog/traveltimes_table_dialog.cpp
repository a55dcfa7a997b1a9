/*
 * Shows the picks of a document as editable text and writes the edited text back. setTomoDoc
 * creates table items where a shot's spread has geophones with a pick entry; paste and CSV loading
 * put text into existing items, and the OK handler parses that text into ttArray. Table column i
 * is shot i, and rows follow the stacked spreads. The layout is computed again on OK, so the
 * document must stay alive and keep its spreads and shots in the same order while the dialog is
 * open.
 */
#include "traveltimes_table_dialog.h"

#include "logger.h"
#include "prompt_service.h"
#include "select_csv_delimiter_dialog.h"
#include "geometry_csv.h"
#include "tomodocument.h"
#include "traveltime_table.h"
#include "units.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

bool MyTableWidget::paste()
{
    const QString text = QApplication::clipboard()->text();
    const std::vector<QStringList> block = tttable::clipboardCells(text);
    if (block.empty())
        return false;
    // currentRow and currentColumn are -1 when no cell is current, so the block then starts at the
    // top left cell.
    const int top = std::max(currentRow(), 0);
    const int left = std::max(currentColumn(), 0);
    int widest = 0;
    for (const QStringList& line : block)
        widest = std::max(widest, static_cast<int>(line.size()));
    // Lines may differ in length, so the longest one decides: three cells pasted at column 3 of a
    // 5-column table need 6 columns and are refused.
    if (left + widest > columnCount()) {
        prompts().critical(nullptr, tr("Column Limit Exceeded"),
                           tr("The total number of columns in the model exceeds the limit."));
        return false;
    }
    if (top + static_cast<int>(block.size()) > rowCount()) {
        prompts().critical(nullptr, tr("Row Limit Exceeded"),
                           tr("The pasted block has more lines than the table has rows below the current cell. "
                              "Nothing was pasted."));
        return false;
    }
    // All targets are checked in a pass of their own, because a missing item found while writing
    // would leave half a block in the table.
    for (std::size_t n = 0; n < block.size(); ++n)
        for (int k = 0; k < block[n].size(); ++k)
            if (!item(top + static_cast<int>(n), left + k)) {
                prompts().critical(nullptr, tr("Paste Refused"),
                                   tr("The pasted block covers cells of geophones that are not on the spread of "
                                      "their shot. Nothing was pasted."));
                return false;
            }
    // The pass above has shown that each target item exists. setText ignores the item flags, so
    // text can also land in a read-only trigger cell; the OK handler skips such cells.
    for (std::size_t n = 0; n < block.size(); ++n)
        for (int k = 0; k < block[n].size(); ++k)
            item(top + static_cast<int>(n), left + k)->setText(block[n][k]);
    return true;
}

void MyTableWidget::copy()
{
    // Cells without an item are not in this list and add nothing to the copied text.
    const QList<QTableWidgetItem*> items = selectedItems();
    if (items.isEmpty())
        return;
    std::vector<tttable::SelectedCell> cells;
    for (const QTableWidgetItem* it : items)
        cells.push_back({it->row(), it->column(), it->text()});
    // Row by row, left to right, whatever order the selection was made in.
    std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        // copyText starts a new line whenever the row changes, so cells of one row must be
        // neighbours: (0,1), (1,0), (0,0) become (0,0), (0,1), (1,0).
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    QApplication::clipboard()->setText(tttable::copyText(cells));
}

void MyTableWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        paste();
        event->accept();
        return;
    }
    // Handled before the base class sees the key, since its own copy shortcut takes just the
    // current cell.
    if (event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

traveltimes_table_Dialog::traveltimes_table_Dialog(Logger* logger, QWidget* parent)
    : QDialog(parent), logger(logger)
{
    setWindowTitle(tr("Traveltimes table dialog"));
    resize(400, 300);
    auto* layout = new QVBoxLayout(this);
    tableWidget = new MyTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    layout->addWidget(tableWidget);
    auto* row = new QHBoxLayout;
    pushButton = new QPushButton(tr("Load..."), this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    row->addWidget(pushButton);
    row->addWidget(buttonBox);
    layout->addLayout(row);
    // The slots are connected by hand. Their names also fit Qt's connection by object name, so
    // adding a connectSlotsByName call would run them twice per click.
    connect(pushButton, &QPushButton::clicked, this, &traveltimes_table_Dialog::on_pushButton_clicked);
    // OK goes to the dialog's own slot and not straight to accept, so that an invalid cell can
    // keep the dialog open.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &traveltimes_table_Dialog::on_buttonBox_accepted);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void traveltimes_table_Dialog::log(const std::string& message) const
{
    if (logger)
        logger->log(message, 0);
}

void traveltimes_table_Dialog::setTomoDoc(TomoDocument* document)
{
    log("Setting up travel times table");
    doc = document;
    // Old items and headers go first; without a document an empty grid of 10 rows and 5 columns
    // remains.
    tableWidget->clear();
    tableWidget->setRowCount(10);
    tableWidget->setColumnCount(5);
    if (!doc)
        return;
    const tttable::Layout layout = tttable::layoutOf(doc->goephonesStringSet);
    tableWidget->setRowCount(layout.rows);
    tableWidget->setColumnCount(static_cast<int>(doc->ttArray.size()));
    for (std::size_t i = 0; i < doc->ttArray.size(); ++i) {
        const TravelTime& shot = doc->ttArray[i];
        const int column = static_cast<int>(i);
        tableWidget->setHorizontalHeaderItem(
            column, new QTableWidgetItem(units::formatValue(shot.shotPos2d.x, units::Length, 2, true) +
                                         QLatin1Char(' ') + units::lengthUnit()));
        // The column and its header stay even for such a shot, so that column numbers keep
        // matching shot indices.
        if (shot.indexStesa < 0 || static_cast<std::size_t>(shot.indexStesa) >= layout.firstRow.size())
            continue; // a shot on no spread has no rows
        const int first = layout.firstRow[static_cast<std::size_t>(shot.indexStesa)];
        const int count = static_cast<int>(doc->goephonesStringSet[static_cast<std::size_t>(shot.indexStesa)].size());
        // Both the spread and the pick array limit the rows. If the spread starts at row 24,
        // geophone 3 lands in row 27; geophones beyond the stored picks get no item.
        for (int j = 0; j < count && j < static_cast<int>(shot.ttMisurati.size()); ++j) {
            const double stored = shot.ttMisurati[static_cast<std::size_t>(j)];
            auto* item = new QTableWidgetItem(tttable::cellText(stored));
            // The trigger channel records the shot itself and takes no pick.
            if (pickstate::isTriggerMark(stored))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            tableWidget->setItem(first + j, column, item);
        }
    }
}

int traveltimes_table_Dialog::loadTableFromCsv(const QString& fileName, QChar separator, int skipLines)
{
    log("Loading travel times from file");
    log("Filename: " + fileName.toStdString());
    log("Skip lines: " + std::to_string(skipLines));
    std::vector<QStringList> lines;
    std::string why;
    // The file must have exactly as many fields per line as the table has columns. It may have
    // fewer lines than the table has rows; the remaining rows then keep their text.
    if (!tttable::readCsv(fileName, separator, skipLines, tableWidget->rowCount(), tableWidget->columnCount(),
                          &lines, &why)) {
        log(why);
        return 1;
    }
    // Fields that fall on a cell without an item are dropped. The text is not checked here; a
    // field that is not a number is reported on OK.
    for (std::size_t n = 0; n < lines.size(); ++n)
        for (int k = 0; k < lines[n].size(); ++k)
            if (QTableWidgetItem* it = tableWidget->item(static_cast<int>(n), k))
                it->setText(lines[n][k]);
    return 0;
}

void traveltimes_table_Dialog::on_pushButton_clicked()
{
    log("Loading travel times from file");
    const QString file = prompts().getOpenFileName(this, tr("Load travel times from file"), QDir::homePath(),
                                                   tr("CSV format (*.csv);;All files (*.*)"));
    if (file.isEmpty())
        return;
    const std::string choice = SelectCSVDelimiterDialog::ask();
    if (choice.empty())
        return;
    // A choice that gives no separator character is read as separated by blanks.
    char separator = geometrycsv::separatorOf(choice);
    if (separator == '\0')
        separator = ' ';
    if (loadTableFromCsv(file, QLatin1Char(separator), 0) != 0)
        prompts().warning(nullptr, tr("Error Message"), tr("Invalid traveltimes file. "));
}

void traveltimes_table_Dialog::on_buttonBox_accepted()
{
    log("Saving travel times table");
    log("Rows: " + std::to_string(tableWidget->rowCount()));
    log("Cols: " + std::to_string(tableWidget->columnCount()));
    if (!doc) {
        accept();
        return;
    }
    const tttable::Layout layout = tttable::layoutOf(doc->goephonesStringSet);
    // Every cell is read before anything is stored, so a bad cell changes nothing.
    std::vector<std::vector<double>> picks(doc->ttArray.size());
    for (std::size_t i = 0; i < doc->ttArray.size() && static_cast<int>(i) < tableWidget->columnCount(); ++i) {
        const TravelTime& shot = doc->ttArray[i];
        // Starting from the stored picks lets each skipped cell below keep its value.
        picks[i] = shot.ttMisurati;
        if (shot.indexStesa < 0 || static_cast<std::size_t>(shot.indexStesa) >= layout.firstRow.size())
            continue;
        const int first = layout.firstRow[static_cast<std::size_t>(shot.indexStesa)];
        for (std::size_t j = 0; j < shot.ttMisurati.size(); ++j) {
            const QTableWidgetItem* it = tableWidget->item(first + static_cast<int>(j), static_cast<int>(i));
            if (!it)
                continue;
            // A cell still showing what it was filled with keeps the stored
            // value: the table shows every mark as -2 and rounds the times.
            const double stored = shot.ttMisurati[j];
            // A stored 0.0123456789 s is shown as 12.3457. Comparing the texts keeps all its
            // digits, where parsing the cell would store 0.0123457.
            if (it->text() == tttable::cellText(stored) || pickstate::isTriggerMark(stored))
                continue; // a pasted or loaded value does not make the trigger channel a pick either
            const auto pick = tttable::pickOfText(it->text());
            // "12,5" gives 0.0125 s and an empty cell gives no pick; a text such as "abc" gives no
            // value and ends the save.
            if (!pick) {
                prompts().warning(this, tr("Invalid travel time"),
                                  tr("The cell of geophone row %1, shot %2 holds \"%3\", which is not a number of "
                                     "milliseconds. Correct it or write -2 for no pick.")
                                      .arg(first + static_cast<int>(j) + 1)
                                      .arg(i + 1)
                                      .arg(it->text()));
                // The faulty cell becomes the current one, and returning here leaves the document
                // as it was.
                tableWidget->setCurrentItem(const_cast<QTableWidgetItem*>(it));
                return;
            }
            picks[i][j] = *pick;
        }
    }
    picksChanged = false;
    // Columns the loop above did not reach have an empty entry in picks; the size check keeps
    // those shots untouched.
    for (std::size_t i = 0; i < picks.size(); ++i)
        if (picks[i].size() == doc->ttArray[i].ttMisurati.size()) {
            // The comparison has to come before the assignment below, which overwrites the old
            // values.
            for (std::size_t j = 0; j < picks[i].size(); ++j)
                if (picks[i][j] != doc->ttArray[i].ttMisurati[j])
                    picksChanged = true;
            doc->ttArray[i].ttMisurati = picks[i];
        }
    accept();
}
