#pragma once
// AGS4 geotechnical data files: the records are parsed into their groups, then
// the location (LOCA), field geology (GEOL), SPT (ISPT) and static cone (SCPT)
// groups become boreholes of the register.

#include "borehole_register.h"
#include "borehole_table_reader.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

struct Ags4Group {
    QStringList headings;
    QStringList units; // column for column with the headings
    // Where each DATA record of the group starts in the file's text, in file
    // order; Ags4Groups::row gives its fields.
    std::vector<quint32> rows;
};

// The groups of an AGS4 file by upper-cased name, with the file's text. A DATA
// record is split into its fields only when it is asked for, so that the
// groups cost little more than the file itself.
class Ags4Groups {
public:
    bool isEmpty() const { return groups.isEmpty(); }
    bool contains(const QString& name) const { return groups.contains(name); }
    QStringList names() const { return groups.keys(); }
    // The group of that name, or null.
    const Ags4Group* find(const QString& name) const;
    // The fields after the descriptor of the group's DATA record `index`.
    QStringList row(const Ags4Group& group, std::size_t index) const;
    void clear();

private:
    friend bool readAgs4File(Ags4Groups& groups, const QString& path, QString& error);

    TextFileLines text;
    QMap<QString, Ags4Group> groups;
};

// Parses the records of an AGS4 file; false with a translated message when the
// file cannot be opened or holds no group with a HEADING, UNIT or DATA record.
bool readAgs4File(Ags4Groups& groups, const QString& path, QString& error);

// Boreholes of the LOCA, GEOL, ISPT and SCPT groups, in the order they were
// first named. Lengths given in another unit than metres (mm, cm, km, ft) are
// converted; a column in a unit that is not a length is left out and a
// translated note is added to `warnings` (when given).
std::vector<Borehole> buildBoreholesFromAgs4(const Ags4Groups& groups, QStringList* warnings = nullptr);

// Metres per unit of a length unit as written in AGS4 UNIT records ("" and "m"
// give 1); 0 for a text that is not a length unit.
double ags4LengthFactor(const QString& unit);
