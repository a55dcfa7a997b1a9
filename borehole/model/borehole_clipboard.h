#pragma once
// Text forms of layers and logs on the clipboard, tables pasted from
// spreadsheets, and the interval checks of a borehole's stratigraphy.

#include "borehole_register.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

// Rows of cells of a pasted text: lines split at tabs, else at ';', else at
// runs of white space; blank lines give empty rows (trailing ones dropped).
QList<QStringList> parseClipboardTable(const QString& text);

// "top TAB base TAB description", one line per layer.
QString layersToClipboardText(const std::vector<BoreholeStratLayer>& layers);
// Header "depth TAB name (unit)", then "depth TAB value" per sample.
QString logToClipboardText(const BoreholeLog& log);
// Blocks of logToClipboardText joined by an empty line.
QString logsToClipboardText(const std::vector<BoreholeLog>& logs);

// Layers of the rows whose first two cells are numbers, styled by
// defaultStratumStyle from `firstStyleIndex` on.
std::vector<BoreholeStratLayer> parseLayerRows(const QList<QStringList>& rows, int firstStyleIndex);
// Logs of one block of rows: depth in the first column, one log per further
// column; an optional header names them ("name (unit)").
std::vector<BoreholeLog> parseLogColumns(const QList<QStringList>& rows);
// Logs of every block (blocks are separated by empty rows).
std::vector<BoreholeLog> parseLogBlocks(const QList<QStringList>& rows);
// Name and unit of a header cell "name (unit)"; no parentheses: no unit.
void parseLogHeader(const QString& cell, QString& name, QString& unit);

// Number text of the clipboard: up to 10 significant digits, '.' separator.
QString clipboardNumber(double value);

struct StratigraphyConflict {
    QString message;
    QList<QPair<int, int>> cells; // (row, column) of the layer table; column 0 top, 1 base
};

// Layers above the collar, reversed layers and overlapping intervals (each by
// more than 1e-6 m) of a borehole.
QList<StratigraphyConflict> validateStratigraphy(const Borehole& borehole);
