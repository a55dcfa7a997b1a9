#pragma once
// The GRM results of a refraction record as a delimited text table: one line
// per first-refractor depth with position, elevation, both depths, tV and tG
// of both refractors and the three layer velocities. Lengths and velocities
// in the given unit system, tV and tG in seconds; "NA" for a column whose list
// does not have one value per depth (a refractor that was not computed).

#include <QString>
#include <QStringList>

class refractionDataStructure;

// The header line: X_(m);Elev_(m);z_(m);z2_(m);tV;tV2;tG;tG2;V1_(m/s);V2_(m/s);V3_(m/s)
// with ";" as separator and metric units.
QString refractionCsvHeader(const QString& separator, int unitSystem);

// Header and data lines, without line ends. Throws std::out_of_range when the
// record has fewer phantom positions than depths.
QStringList refractionCsvLines(const refractionDataStructure& record, const QString& separator, int unitSystem);

// Writes the table to `path` (replacing it). False with a message in `error`
// when the file cannot be written or the record is inconsistent; nothing is
// left half written (the file is written whole or not replaced).
bool writeRefractionCsv(const QString& path, const refractionDataStructure& record, const QString& separator,
                        int unitSystem, QString* error);

// The separator of a choice of the CSV separator list: "(blank space)" is a
// blank, "(tab)" a tab, anything else is used as it is.
QString csvSeparatorFromChoice(const QString& choice);
