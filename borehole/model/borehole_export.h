#pragma once
// The borehole register written as a flat CSV table (one row per borehole,
// layer and log sample) or as an AGS4 file (PROJ, TRAN, UNIT, TYPE, LOCA, GEOL,
// ISPT and SCPT groups, each only when it has rows) that the AGS4 reader reads
// back. Numbers are written
// with every digit needed to read back the same value.

#include "borehole_register.h"

#include <QString>
#include <QStringList>

#include <vector>

class QTextStream;

// The text in double quotes, inner double quotes doubled.
QString quoteCsvField(const QString& text);
// Every field quoted, joined by commas, ended by CR LF (the AGS4 line end).
void writeAgs4Line(QTextStream& out, const QStringList& fields);

// What a log measures, as far as the exports know it.
enum class BoreholeLogQuantity { Other, SptBlowCount, ConeResistance };
// SPT when the name holds "SPT" or the unit is "blows"; cone resistance when
// the name holds "CPT" or "qc" (letter case ignored).
BoreholeLogQuantity boreholeLogQuantity(const BoreholeLog& log);

void writeBoreholesCsv(QTextStream& out, const std::vector<Borehole>& boreholes);
// `date` fills TRAN_DATE (yyyy-mm-dd). Logs that are neither SPT nor cone
// resistance are not written; cone resistances are written in their common
// unit, or converted to MPa when the logs use different pressure units.
// Returns the logs with samples that were not written, each as
// "borehole id: log name [unit]".
QStringList writeBoreholesAgs4(QTextStream& out, const std::vector<Borehole>& boreholes, const QString& date);

// The path the export writes: a name typed without an extension gets ".ags"
// when the AGS4 file type is chosen in the save dialog; any other name is
// written as typed (a CSV table unless it ends in ".ags").
QString boreholeExportPath(const QString& typed, bool ags4Chosen);

// Writes AGS4 when the path ends in ".ags" (any letter case), else CSV.
// False with a translated message when the file cannot be written.
// `leftOut`, when given, receives the logs an AGS4 file could not hold.
bool exportBoreholes(const QString& path, const std::vector<Borehole>& boreholes, QString& error,
                     QStringList* leftOut = nullptr);
