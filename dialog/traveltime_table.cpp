/*
 * Converts between picks in seconds, cell text in milliseconds and blocks of text, and places
 * stacked spreads in table rows. The functions keep no state between calls. The file and clipboard
 * readers return strings without checking that they are numbers; that happens when pickOfText
 * parses a cell.
 */
#include "traveltime_table.h"

#include "number_text.h"
#include "pick_states.h"
#include "typed_number.h"

#include <QFile>
#include <cmath>
#include <QTextStream>

namespace tttable {

Layout layoutOf(const std::vector<std::vector<Point2D>>& spreads)
{
    // Spreads of 24, 12 and 24 geophones give first rows 0, 24 and 36 and 60 rows in total. An
    // empty spread still gets an entry, so positions in firstRow match spread indices.
    Layout layout;
    for (const auto& spread : spreads) {
        layout.firstRow.push_back(layout.rows);
        layout.rows += static_cast<int>(spread.size());
    }
    return layout;
}

QString cellText(double seconds)
{
    // Different negative marks share this one text, so the text alone cannot tell which mark was
    // stored.
    if (seconds < 0.0)
        return QStringLiteral("-2");
    return QString::fromStdString(numtext::toString(seconds * 1000.0, 6));
}

std::optional<double> pickOfText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return pickstate::NoPick;
    const std::optional<double> value = parseTypedNumber(text);
    if (!value)
        return std::nullopt;
    if (*value < 0.0)
        return pickstate::NoPick;
    return *value / 1000.0;
}

bool readCsv(const QString& path, QChar separator, int skipLines, int rows, int columns,
             std::vector<QStringList>* lines, std::string* why)
{
    const auto fail = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail("Couldn't open file: " + path.toStdString());
    QTextStream in(&file);
    for (int i = 0; i < skipLines; ++i) {
        if (in.atEnd())
            return fail("the file ends before " + std::to_string(skipLines) + " lines were skipped");
        in.readLine();
    }
    std::vector<QStringList> read;
    int n = 0;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(separator, Qt::KeepEmptyParts);
        // n is compared before the line is stored, so at most rows lines are kept. The row number
        // in the message counts from 0 after the skipped lines.
        if (fields.size() != columns || n >= rows)
            return fail("Invalid number of columns in row " + std::to_string(n) + " (Number of columns: " +
                        std::to_string(fields.size()) + ", Expected number of columns: " + std::to_string(columns) +
                        (n >= rows ? ", the table has only " + std::to_string(rows) + " rows" : std::string()) + ")");
        read.push_back(fields);
        ++n;
    }
    *lines = std::move(read);
    return true;
}

std::vector<QStringList> clipboardCells(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // One line end goes: "a\n" is one line, while "a\n\n" keeps a second line with one empty cell.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    std::vector<QStringList> cells;
    if (t.isEmpty())
        return cells;
    for (const QString& line : t.split(QLatin1Char('\n'), Qt::KeepEmptyParts))
        cells.push_back(line.split(QLatin1Char('\t'), Qt::KeepEmptyParts));
    return cells;
}

QString copyText(const std::vector<SelectedCell>& cells)
{
    QString out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Columns are not compared: cells from columns 0 and 2 of one row are joined by a single
        // tab.
        if (i > 0)
            out += cells[i].row == cells[i - 1].row ? QLatin1Char('\t') : QLatin1Char('\n');
        out += cells[i].text;
    }
    return out;
}

} // namespace tttable
