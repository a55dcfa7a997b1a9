#pragma once
// Actions on a two-column table of log samples (depth, value) and on table
// selections, shared by the borehole manager and its samples editor.

#include <QList>

class QTableWidget;

// Distinct rows of all selected ranges, ascending; without a selection the
// current row alone (or nothing).
QList<int> selectedRows(const QTableWidget* table);
// Rows with a readable depth first, by depth (stable); the others after them;
// rows with both cells blank removed. The items move whole: texts as typed,
// their data with them.
void sortSampleRows(QTableWidget* table);
// The first selected rectangle as tab-separated lines on the clipboard.
void copySampleCells(const QTableWidget* table);
// Clipboard rows written from the current cell on (at most two columns),
// growing the table as needed; a leading header line is skipped.
void pasteSampleCells(QTableWidget* table);
