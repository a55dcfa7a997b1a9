// Clipboard texts of layers and logs, pasted tables and stratigraphy checks.
#include "borehole_clipboard.h"

#include "borehole_table_reader.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

QString clipboardNumber(double value)
{
    // Ten significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3. QString::number
    // uses a decimal point whatever the locale.
    return QString::number(value, 'g', 10);
}

QList<QStringList> parseClipboardTable(const QString& text)
{
    // "\r\n" has to come first in the pattern. Otherwise a Windows line end would match as two
    // breaks, and the empty row between them would split a log in parseLogBlocks.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QList<QStringList> rows;
    for (const QString& line : text.split(lineBreak)) {
        if (line.trimmed().isEmpty()) {
            // Kept as an empty row, because parseLogBlocks takes it as the border between two
            // logs.
            rows.append(QStringList());
            continue;
        }
        QStringList cells;
        // The strongest separator present in the line wins, so blanks inside a tabbed description
        // stay. Such a line is split untrimmed: a leading tab yields an empty first cell and the
        // columns keep their places.
        if (line.contains(QLatin1Char('\t')))
            cells = line.split(QLatin1Char('\t'));
        else if (line.contains(QLatin1Char(';')))
            cells = line.split(QLatin1Char(';'));
        else
            cells = line.trimmed().split(blanks);
        for (QString& cell : cells)
            cell = cell.trimmed();
        rows.append(cells);
    }
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

QString layersToClipboardText(const std::vector<BoreholeStratLayer>& layers)
{
    QStringList lines;
    for (const BoreholeStratLayer& l : layers)
        lines.append(clipboardNumber(l.top) + QLatin1Char('\t') + clipboardNumber(l.base) + QLatin1Char('\t')
                     + QString::fromStdString(l.description));
    return lines.join(QLatin1Char('\n'));
}

QString logToClipboardText(const BoreholeLog& log)
{
    // "depth" is not a number, which is how parseLogColumns recognises the header. The name and
    // the unit in brackets are taken apart again by parseLogHeader.
    QString header = QStringLiteral("depth\t") + QString::fromStdString(log.name);
    if (!log.unit.empty())
        header += QStringLiteral(" (") + QString::fromStdString(log.unit) + QLatin1Char(')');
    QStringList lines{header};
    for (const BoreholeLogSample& s : log.samples)
        lines.append(clipboardNumber(s.depth) + QLatin1Char('\t') + clipboardNumber(s.value));
    return lines.join(QLatin1Char('\n'));
}

QString logsToClipboardText(const std::vector<BoreholeLog>& logs)
{
    QStringList blocks;
    for (const BoreholeLog& log : logs)
        blocks.append(logToClipboardText(log));
    // The blank line between the blocks is what parseLogBlocks splits on.
    return blocks.join(QStringLiteral("\n\n"));
}

std::vector<BoreholeStratLayer> parseLayerRows(const QList<QStringList>& rows, int firstStyleIndex)
{
    std::vector<BoreholeStratLayer> layers;
    for (const QStringList& row : rows) {
        if (row.size() < 2)
            continue;
        bool topOk = false, baseOk = false;
        const double top = parseTableNumber(row.at(0), &topOk);
        const double base = parseTableNumber(row.at(1), &baseOk);
        // A header line drops out here too, since its cells are not numbers. Reversed intervals
        // are accepted, and validateStratigraphy reports them.
        if (!topOk || !baseOk)
            continue;
        BoreholeStratLayer layer;
        layer.top = top;
        layer.base = base;
        if (row.size() > 2)
            layer.description = row.at(2).toStdString();
        // Counts accepted layers, so skipped rows use up no style: from 3 on, the layers get 3, 4,
        // 5.
        defaultStratumStyle(firstStyleIndex + int(layers.size()), layer.red, layer.green, layer.blue, layer.pattern);
        layers.push_back(layer);
    }
    return layers;
}

void parseLogHeader(const QString& cell, QString& name, QString& unit)
{
    // The first group is greedy, so the last opening bracket starts the unit: "Cone (qc) (MPa)"
    // gives "Cone (qc)" and "MPa".
    static const QRegularExpression withUnit(QStringLiteral("^(.*)\\((.*)\\)\\s*$"));
    const QRegularExpressionMatch m = withUnit.match(cell);
    if (m.hasMatch()) {
        name = m.captured(1).trimmed();
        unit = m.captured(2).trimmed();
    } else {
        name = cell.trimmed();
        unit.clear();
    }
}

std::vector<BoreholeLog> parseLogColumns(const QList<QStringList>& rows)
{
    if (rows.isEmpty())
        return {};
    bool ok = false;
    // The comma expression parses for the sake of `ok` and then tests it: a first cell that is not
    // a number makes the row a header.
    const bool hasHeader = !rows.first().isEmpty() && (parseTableNumber(rows.first().first(), &ok), !ok);
    std::vector<BoreholeLog> logs;
    for (qsizetype r = hasHeader ? 1 : 0; r < rows.size(); ++r) {
        const QStringList& row = rows.at(r);
        if (row.size() < 2)
            continue;
        const double depth = parseTableNumber(row.first(), &ok);
        if (!ok)
            continue;
        // Column c feeds logs[c - 1]. Unreadable cells are skipped one by one, so the logs may
        // differ in their number of samples.
        for (qsizetype c = 1; c < row.size(); ++c) {
            const double value = parseTableNumber(row.at(c), &ok);
            if (!ok)
                continue;
            if (logs.size() < size_t(c))
                logs.resize(size_t(c));
            logs[size_t(c - 1)].samples.push_back({depth, value});
        }
    }
    for (size_t c = 1; c <= logs.size(); ++c) {
        BoreholeLog& log = logs[c - 1];
        if (hasHeader && qsizetype(c) < rows.first().size()) {
            QString name, unit;
            parseLogHeader(rows.first().at(qsizetype(c)), name, unit);
            log.name = name.toStdString();
            log.unit = unit.toStdString();
        }
        if (log.name.empty())
            log.name = "Log " + std::to_string(c);
        std::stable_sort(log.samples.begin(), log.samples.end(),
                         [](const BoreholeLogSample& a, const BoreholeLogSample& b) { return a.depth < b.depth; });
    }
    // Comes after the naming, so names follow the pasted columns: without a header, an empty
    // second column leaves "Log 1" and "Log 3".
    std::erase_if(logs, [](const BoreholeLog& log) { return log.samples.empty(); });
    return logs;
}

std::vector<BoreholeLog> parseLogBlocks(const QList<QStringList>& rows)
{
    std::vector<BoreholeLog> logs;
    QList<QStringList> block;
    // Several blank lines in a row do no harm, as an empty block gives no logs.
    auto flush = [&] {
        const std::vector<BoreholeLog> parsed = parseLogColumns(block);
        logs.insert(logs.end(), parsed.begin(), parsed.end());
        block.clear();
    };
    for (const QStringList& row : rows) {
        if (row.isEmpty())
            flush();
        else
            block.append(row);
    }
    // The last block has no blank row after it, so it is parsed here.
    flush();
    return logs;
}

QList<StratigraphyConflict> validateStratigraphy(const Borehole& borehole)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("BoreholeManagerDialog", text); };
    auto n2 = [](double v) { return QString::number(v, 'f', 2); };
    QList<StratigraphyConflict> conflicts;
    const std::vector<BoreholeStratLayer>& layers = borehole.layers;
    for (size_t i = 0; i < layers.size(); ++i) {
        const QString number = QString::number(i + 1);
        // The tolerance of 1e-6 m keeps rounding noise from being reported. The pairs name the
        // cells to mark: row from 0, column 0 for the top and 1 for the base, while the message
        // counts layers from 1.
        if (layers[i].top < -1e-6)
            conflicts.append({tr("Layer %1: the top (%2 m) is above the collar.").arg(number, n2(layers[i].top)),
                              {{int(i), 0}}});
        if (layers[i].base < -1e-6)
            conflicts.append({tr("Layer %1: the base (%2 m) is above the collar.").arg(number, n2(layers[i].base)),
                              {{int(i), 1}}});
        if (layers[i].base - layers[i].top < -1e-6)
            conflicts.append({tr("Layer %1: the base (%2 m) is above the top (%3 m).")
                                  .arg(number, n2(layers[i].base), n2(layers[i].top)),
                              {{int(i), 0}, {int(i), 1}}});
    }
    // Compares every pair and not just neighbours, so the layers need not be in order of depth.
    for (size_t i = 0; i < layers.size(); ++i)
        for (size_t j = i + 1; j < layers.size(); ++j) {
            // Ordering the two ends lets a reversed layer take part with the interval it really
            // spans.
            const double iUp = std::min(layers[i].top, layers[i].base), iDown = std::max(layers[i].top, layers[i].base);
            const double jUp = std::min(layers[j].top, layers[j].base), jDown = std::max(layers[j].top, layers[j].base);
            // 0 - 3 and 2 - 5 give min(3, 5) - max(0, 2) = 1 m. Layers that merely touch, such as
            // 0 - 3 and 3 - 5, give 0 and pass.
            const double overlap = std::min(iDown, jDown) - std::max(iUp, jUp);
            if (!(overlap > 1e-6))
                continue;
            // The layer that starts higher comes first, and on a tie the earlier one in the list.
            // Its base and the other's top are the cells marked.
            const size_t first = jUp < iUp ? j : i;
            const size_t second = first == i ? j : i;
            const BoreholeStratLayer& a = layers[first];
            const BoreholeStratLayer& b = layers[second];
            conflicts.append({tr("Layer %1 (%2 - %3 m) overlaps layer %4 (%5 - %6 m) by %7 m.")
                                  .arg(QString::number(first + 1), n2(a.top), n2(a.base),
                                       QString::number(second + 1), n2(b.top), n2(b.base), n2(overlap)),
                              {{int(first), 1}, {int(second), 0}}});
        }
    return conflicts;
}
