#pragma once
// The rules of the traveltime table: geophones of all spreads stacked as
// rows, one column per shot, picks shown in milliseconds ("-2" for no pick),
// the CSV file of such a table and the clipboard text of a block of cells.
// No widgets here; the dialog applies these to its table.

#include "point2d.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace tttable {

// First row of every spread when the spreads are stacked, and the row count.
struct Layout {
    std::vector<int> firstRow;
    int rows = 0;
};
Layout layoutOf(const std::vector<std::vector<Point2D>>& spreads);

// A pick (seconds) as the table shows it: milliseconds with at most 6
// significant digits, or "-2" for a negative time (no pick).
QString cellText(double seconds);

// The pick a cell text gives, in seconds: milliseconds / 1000, or exactly -2
// for a negative value or an empty cell (no pick). A decimal comma reads as
// a decimal point. Empty optional for a text that is not a number.
std::optional<double> pickOfText(const QString& text);

// Lines of a table file: each split at the separator with empty fields kept
// (a line end of CR LF is taken whole). Fails (false, with the line number
// and the counts in *why) when the file cannot be read, ends while skipping,
// has a line whose field count differs from columns, or has more lines than
// rows. On failure *lines is left untouched.
bool readCsv(const QString& path, QChar separator, int skipLines, int rows, int columns,
             std::vector<QStringList>* lines, std::string* why);

// Clipboard text as lines of tab-separated cells (CR LF line ends read alike;
// the line end after the last line adds no empty line).
std::vector<QStringList> clipboardCells(const QString& text);

// A cell of a selection: its row and its text.
struct SelectedCell {
    int row = 0;
    int column = 0;
    QString text;
};
// Clipboard text of selected cells in the given order: cells of one row joined
// by tabs, a new line where the row changes.
QString copyText(const std::vector<SelectedCell>& cells);

} // namespace tttable
