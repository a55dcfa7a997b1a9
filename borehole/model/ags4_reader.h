#pragma once
// AGS4 geotechnical data files: the records are parsed into their groups, then
// the location (LOCA), field geology (GEOL), SPT (ISPT) and static cone (SCPT)
// groups become boreholes of the register.

#include "borehole_register.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

struct Ags4Group {
    QStringList headings;
    QStringList units; // column for column with the headings
    QList<QStringList> rows;
};

// Groups by upper-cased name.
using Ags4Groups = QMap<QString, Ags4Group>;

// Parses the records of an AGS4 file; false with a translated message when the
// file cannot be opened or holds no group with a HEADING, UNIT or DATA record.
bool readAgs4File(Ags4Groups& groups, const QString& path, QString& error);

// Boreholes of the LOCA, GEOL, ISPT and SCPT groups, in the order they were
// first named. Lengths given in another unit than metres (mm, cm, km, ft) are
// converted; a column in a unit that is not a length is left out and a
// translated note is added to `warnings` (when given).
std::vector<Borehole> buildBoreholesFromAgs4(const Ags4Groups& groups, QStringList* warnings = nullptr);

// The borehole of that id, appended with the register defaults when missing.
// The pointer is valid until the vector next grows.
Borehole* findOrCreateBorehole(std::vector<Borehole>& boreholes, const QString& id);

// Metres per unit of a length unit as written in AGS4 UNIT records ("" and "m"
// give 1); 0 for a text that is not a length unit.
double ags4LengthFactor(const QString& unit);
