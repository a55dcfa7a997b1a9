/*
 * Sorts, copies and pastes the rows of a depth and value table, and lists the rows a selection
 * touches. The functions keep no state of their own: the table widget and the system clipboard
 * hold everything. Numbers are parsed merely to order rows and to recognise a header, so cells
 * keep the text that was typed.
 */
#include "borehole_sample_table.h"

#include "borehole_clipboard.h"
#include "borehole_table_reader.h"

#include <QApplication>
#include <QClipboard>
#include <QTableWidget>

#include <algorithm>
#include <set>

namespace {

// A cell that was given no item reads as empty text, so copied lines keep their columns and
// sorting can treat it as blank.
QString cellText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

QList<int> selectedRows(const QTableWidget* table)
{
    std::set<int> rows;
    for (const QTableWidgetSelectionRange& range : table->selectedRanges())
        for (int r = range.topRow(); r <= range.bottomRow(); ++r)
            rows.insert(r);
    if (rows.empty() && table->currentRow() >= 0)
        rows.insert(table->currentRow());
    return QList<int>(rows.begin(), rows.end());
}

void sortSampleRows(QTableWidget* table)
{
    struct Row {
        QTableWidgetItem* depth;
        QTableWidgetItem* value;
        bool readable;
        double number;
    };
    std::vector<Row> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        const QString depth = cellText(table, r, 0), value = cellText(table, r, 1);
        if (depth.trimmed().isEmpty() && value.trimmed().isEmpty())
            continue;
        // takeItem hands the items over to this function. They have to leave the table before it
        // is resized, which deletes the items of dropped rows, and before setItem, which refuses
        // an item that a table still owns.
        Row row{table->takeItem(r, 0), table->takeItem(r, 1), false, 0.0};
        row.number = parseTableNumber(depth, &row.readable);
        rows.push_back(row);
    }
    // Depths "5", "x", "2" come out as 2, 5, x. Two unreadable depths compare as equal, so they
    // keep their order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.readable != b.readable)
            return a.readable;
        return a.readable && a.number < b.number;
    });
    table->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const Row& row = rows[size_t(r)];
        table->setItem(r, 0, row.depth ? row.depth : new QTableWidgetItem);
        table->setItem(r, 1, row.value ? row.value : new QTableWidgetItem);
    }
}

void copySampleCells(const QTableWidget* table)
{
    const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    if (ranges.isEmpty())
        return;
    const QTableWidgetSelectionRange& range = ranges.first();
    QStringList lines;
    for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
        QStringList cells;
        for (int c = range.leftColumn(); c <= range.rightColumn(); ++c)
            cells.append(cellText(table, r, c));
        lines.append(cells.join(QLatin1Char('\t')));
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void pasteSampleCells(QTableWidget* table)
{
    const QList<QStringList> rows = parseClipboardTable(QApplication::clipboard()->text());
    const bool hasCurrent = table->currentRow() >= 0;
    int target = hasCurrent ? table->currentRow() : table->rowCount();
    const int firstColumn = hasCurrent ? std::max(table->currentColumn(), 0) : 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList& row = rows.at(i);
        // A blank line does not advance the target, so the pasted rows close up.
        if (row.isEmpty())
            continue;
        bool ok = false;
        if (i == 0 && (parseTableNumber(row.first(), &ok), !ok))
            continue;
        if (target >= table->rowCount())
            table->setRowCount(target + 1);
        // With the current cell in column 1, just the first cell of a pasted row fits.
        for (qsizetype c = 0; c < row.size() && firstColumn + c < 2; ++c)
            table->setItem(target, firstColumn + int(c), new QTableWidgetItem(row.at(c)));
        ++target;
    }
}
