// AGS4 records into groups, and groups into boreholes.
#include "ags4_reader.h"

#include "borehole_merge.h"
#include "borehole_table_reader.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Ags4Reader", text);
}

// Reads the columns of one group by heading name, with lengths in metres.
class GroupColumns {
public:
    GroupColumns(const Ags4Groups& groups, const QString& name, QStringList* warnings)
        : groups(groups), group(groups.find(name)), name(name), warnings(warnings)
    {
    }

    std::size_t rowCount() const { return group ? group->rows.size() : 0; }
    // Needs an existing group. Loops bounded by rowCount() meet this, because a missing group
    // counts 0 rows.
    QStringList row(std::size_t index) const { return groups.row(*group, index); }

    QString text(const QStringList& row, const QString& heading) const
    {
        // A missing heading and a record shorter than the headings both give an empty text, which
        // number() turns into NaN.
        const qsizetype index = column(heading).index;
        return index >= 0 && index < row.size() ? row.at(index).trimmed() : QString();
    }

    QString unit(const QString& heading) const { return column(heading).unit; }

    // A finite number of the row, or NaN.
    double number(const QStringList& row, const QString& heading) const
    {
        return parseTableNumber(text(row, heading));
    }

    // A length of the row in metres, or NaN (also when the column's unit is not
    // a length, which is noted once).
    double length(const QStringList& row, const QString& heading)
    {
        const double factor = column(heading).lengthFactor;
        // 0 is the exact value ags4LengthFactor returns for a text it does not know, so comparing
        // without a tolerance is sound.
        if (factor == 0.0) {
            if (warnings && !refused.contains(heading)) {
                warnings->append(tr("Column %1 of group %2 is in %3, which is not a length unit: its values were "
                                    "left out.")
                                     .arg(heading, name, unit(heading)));
            }
            refused.insert(heading, true);
            // NaN fails the callers' isfinite tests, so the refused value is treated like an empty
            // cell.
            return std::nan("");
        }
        // "250" in a column in mm gives 250 * 0.001 = 0.25. A heading the group lacks has an empty
        // unit and so factor 1: the result is NaN without a note about units.
        return number(row, heading) * factor;
    }

    // Notes once how many rows were left out for a negative depth.
    void noteNegativeDepths(int rows) const
    {
        if (warnings && rows > 0)
            warnings->append(tr("%1 rows of group %2 give a depth above ground level (below 0): they were left out.")
                                 .arg(QString::number(rows), name));
    }

private:
    struct Column {
        qsizetype index = -1; // in the group's headings; -1 when it has none
        QString unit;         // the UNIT record's entry, trimmed
        double lengthFactor = 1.0;
    };

    // A heading of the group, looked up once.
    Column column(const QString& heading) const
    {
        // Absent headings are stored too, so the search through the heading list runs once per
        // heading and not once per row.
        auto it = columns.constFind(heading);
        if (it == columns.constEnd()) {
            Column c;
            if (group) {
                // The index fits the lists returned by row(), since headings and rows both had
                // their descriptor removed. Headings are compared exactly as written in the file,
                // unlike group names, which are upper-cased on reading.
                c.index = group->headings.indexOf(heading);
                if (c.index >= 0 && c.index < group->units.size())
                    c.unit = group->units.at(c.index).trimmed();
            }
            c.lengthFactor = ags4LengthFactor(c.unit);
            it = columns.insert(heading, c);
        }
        // Returned as a copy, because a later insertion may rehash the table and move its entries.
        return *it;
    }

    const Ags4Groups& groups;
    const Ags4Group* group;
    QString name;
    QStringList* warnings;
    QHash<QString, bool> refused;
    // Filled by the const lookups, hence mutable.
    mutable QHash<QString, Column> columns;
};

// The boreholes being built, found by id through a hash table of their places
// in the list (open addressing, linear probing): a few bytes per borehole,
// where a map with a node per id would cost about half a borehole each.
class BoreholesById {
public:
    // Keeps a reference to the list, which must outlive this object. From here on boreholes have
    // to be added through add() and must not be reordered or removed, or the stored places would
    // point to the wrong ones.
    BoreholesById(std::vector<Borehole>& list, std::size_t expected) : list(list) { makeRoomFor(expected); }

    Borehole* find(std::string_view id)
    {
        // Entries are not removed one by one, so reaching a free one proves that the id is absent.
        // The loop ends because add() keeps at least a third of the entries free.
        for (std::size_t s = home(id); places[s] != 0; s = s + 1 < places.size() ? s + 1 : 0) {
            Borehole& candidate = list[places[s] - 1];
            if (candidate.id == id)
                return &candidate;
        }
        return nullptr;
    }
    // Appends a borehole whose id is not yet in the list. The pointer is valid
    // until the next borehole is added.
    Borehole* add(Borehole&& borehole)
    {
        // From an empty start with 16 entries, the 11th borehole gives 3 * 11 = 33 > 32, so the
        // table is rebuilt for 22 boreholes with 22 + 11 + 16 = 49 entries. This has to come
        // before push_back: the rebuild places whatever is in the list, and the new borehole would
        // be entered twice.
        if (3 * (list.size() + 1) > 2 * places.size())
            makeRoomFor(2 * (list.size() + 1));
        // Growth may move the boreholes in memory. The table survives that because it stores
        // places and not pointers.
        list.push_back(std::move(borehole));
        place(list.size() - 1);
        return &list.back();
    }
    Borehole* findOrCreate(const QString& id)
    {
        // The same conversion as for the ids of the LOCA rows, so ids from the other groups
        // compare equal byte for byte.
        const std::string key = id.toStdString();
        if (Borehole* found = find(key))
            return found;
        Borehole created;
        created.id = key;
        return add(std::move(created));
    }

private:
    // The result depends on the table's size, so a resize has to place every borehole again. The
    // size is at least 16, which keeps the modulo defined.
    std::size_t home(std::string_view id) const { return std::hash<std::string_view>{}(id) % places.size(); }
    void place(std::size_t index)
    {
        std::size_t s = home(list[index].id);
        while (places[s] != 0)
            s = s + 1 < places.size() ? s + 1 : 0;
        places[s] = quint32(index + 1);
    }
    // At most two thirds of the entries in use, so that probes stay short.
    void makeRoomFor(std::size_t count)
    {
        // The constant 16 leaves free entries even for a count of 0.
        places.assign(count + count / 2 + 16, 0);
        for (std::size_t i = 0; i < list.size(); ++i)
            place(i);
    }

    std::vector<Borehole>& list;
    std::vector<quint32> places; // place in the list + 1; 0 for a free entry
};

// Null tells the caller to create the log. The pointer holds until a log is added to the borehole
// or the borehole itself moves.
BoreholeLog* logNamed(Borehole& borehole, const std::string& name)
{
    for (BoreholeLog& log : borehole.logs)
        if (log.name == name)
            return &log;
    return nullptr;
}


} // namespace

double ags4LengthFactor(const QString& unit)
{
    // Metric symbols must match in case, so "MM" gives 0, while "ft", "Ft" and "FT" are the same
    // unit.
    const QString u = unit.trimmed();
    if (u.isEmpty() || u == QLatin1String("m"))
        return 1.0;
    if (u == QLatin1String("mm"))
        return 0.001;
    if (u == QLatin1String("cm"))
        return 0.01;
    if (u == QLatin1String("km"))
        return 1000.0;
    if (u.compare(QLatin1String("ft"), Qt::CaseInsensitive) == 0)
        return 0.3048;
    return 0.0;
}

const Ags4Group* Ags4Groups::find(const QString& name) const
{
    const auto it = groups.constFind(name);
    return it == groups.constEnd() ? nullptr : &*it;
}

QStringList Ags4Groups::row(const Ags4Group& group, std::size_t index) const
{
    // `group` must come from this object, since its rows are positions in this object's text.
    QStringList fields = splitDelimitedLine(text.line(qsizetype(group.rows.at(index))), QLatin1Char(','));
    // The list cannot be empty here: readAgs4File already took a descriptor from the same line.
    fields.removeFirst(); // the descriptor
    return fields;
}

void Ags4Groups::clear()
{
    text = TextFileLines();
    groups.clear();
}

bool readAgs4File(Ags4Groups& groups, const QString& path, QString& error)
{
    // Cleared first, so that a failed read does not leave the groups of an earlier file behind.
    groups.clear();
    const TextFileLines& text = groups.text;
    if (!groups.text.read(path, error))
        return false;
    QString current;
    qsizetype lineNumber = 0;
    // `at` is a position in the text and not a line number. Lines are counted separately for the
    // message, blank ones included.
    for (qsizetype at = text.first(); at < text.end(); at = text.next(at)) {
        ++lineNumber;
        const QString line = text.line(at);
        if (line.trimmed().isEmpty())
            continue;
        QStringList fields = splitDelimitedLine(line, QLatin1Char(','));
        // The descriptor counts as a field here. One line over the limit rejects the whole file,
        // and the groups read so far are dropped.
        if (fields.size() > boreholeTableMaxColumns) {
            groups.clear();
            error = tr("Line %1 of %2 holds more than %3 fields")
                        .arg(QString::number(lineNumber), path, QString::number(boreholeTableMaxColumns));
            return false;
        }
        const QString descriptor = fields.takeFirst().toUpper();
        if (descriptor == QLatin1String("GROUP")) {
            // A GROUP record without a name empties `current`, so the records after it are skipped
            // up to the next named GROUP. The record itself creates no entry; the first HEADING,
            // UNIT or DATA does. If a name occurs again, its rows are added to the same entry.
            current = fields.isEmpty() ? QString() : fields.first().toUpper();
        } else if (!current.isEmpty()) {
            fields.squeeze(); // kept: only as large as its fields
            if (descriptor == QLatin1String("HEADING"))
                groups.groups[current].headings = fields;
            else if (descriptor == QLatin1String("UNIT"))
                groups.groups[current].units = fields;
            else if (descriptor == QLatin1String("DATA"))
                groups.groups[current].rows.push_back(quint32(at)); // split again when it is read
        }
    }
    for (Ags4Group& group : groups.groups)
        group.rows.shrink_to_fit();
    if (groups.isEmpty()) {
        groups.clear();
        error = tr("%1 is not a valid AGS4 file (no GROUP records found)").arg(path);
        return false;
    }
    return true;
}

std::vector<Borehole> buildBoreholesFromAgs4(const Ags4Groups& groups, QStringList* warnings)
{
    std::vector<Borehole> boreholes;
    const QString id = QStringLiteral("LOCA_ID");

    GroupColumns loca(groups, QStringLiteral("LOCA"), warnings);
    // One allocation covers the LOCA rows. Ids that first appear in a later group can still make
    // the list grow.
    boreholes.reserve(loca.rowCount());
    BoreholesById byId(boreholes, loca.rowCount());
    int negativeDepths = 0;
    for (std::size_t r = 0; r < loca.rowCount(); ++r) {
        const QStringList row = loca.row(r);
        Borehole b;
        b.id = loca.text(row, id).toStdString();
        if (b.id.empty())
            continue;
        const double gl = loca.length(row, QStringLiteral("LOCA_GL"));
        // An empty or unreadable level leaves the default of Borehole in place; the same goes for
        // the final depth below.
        if (std::isfinite(gl))
            b.z = gl;
        const double fdep = loca.length(row, QStringLiteral("LOCA_FDEP"));
        if (std::isfinite(fdep) && fdep < 0.0)
            ++negativeDepths;
        else if (std::isfinite(fdep))
            b.totalDepth = fdep;
        const double east = loca.length(row, QStringLiteral("LOCA_NATE"));
        const double north = loca.length(row, QStringLiteral("LOCA_NATN"));
        // Easting and northing count as a pair: with one of them missing the borehole gets no
        // world coordinates.
        if (std::isfinite(east) && std::isfinite(north)) {
            b.east = east;
            b.north = north;
            b.hasWorldCoords = true;
        }
        // A second row of an id keeps the first one's position and deepens it.
        if (Borehole* existing = byId.find(b.id))
            existing->totalDepth = std::max(existing->totalDepth, b.totalDepth);
        else
            byId.add(std::move(b));
    }
    loca.noteNegativeDepths(negativeDepths);

    GroupColumns geol(groups, QStringLiteral("GEOL"), warnings);
    // Style index by stratum, shared by the boreholes of the file so that a stratum looks the same
    // in each.
    QHash<QString, int> styles;
    int negativeGeol = 0;
    for (std::size_t r = 0; r < geol.rowCount(); ++r) {
        const QStringList row = geol.row(r);
        const QString owner = geol.text(row, id);
        const double top = geol.length(row, QStringLiteral("GEOL_TOP"));
        const double base = geol.length(row, QStringLiteral("GEOL_BASE"));
        // Written as !(top < base), which also drops layers of zero thickness. Rows rejected here
        // do not enter the count of negative depths.
        if (owner.isEmpty() || !std::isfinite(top) || !std::isfinite(base) || !(top < base))
            continue;
        if (top < 0.0) {
            ++negativeGeol;
            continue;
        }
        BoreholeStratLayer layer;
        layer.top = top;
        layer.base = base;
        const QString description = geol.text(row, QStringLiteral("GEOL_DESC"));
        const QString code = geol.text(row, QStringLiteral("GEOL_LEG"));
        layer.description = description.toStdString();
        layer.code = code.toStdString();
        // The legend code identifies the stratum, and the description stands in when there is
        // none. Upper case makes "Clay" and "CLAY" one stratum.
        const QString key = (code.isEmpty() ? description : code).toUpper();
        auto style = styles.constFind(key);
        if (style == styles.constEnd())
            style = styles.insert(key, int(styles.size()));
        defaultStratumStyle(*style, layer.red, layer.green, layer.blue, layer.pattern);
        // An id without a LOCA row gets a borehole of its own, with default position and depth.
        // The pointer is used at once because the next call may move the list.
        byId.findOrCreate(owner)->layers.push_back(layer);
    }
    geol.noteNegativeDepths(negativeGeol);

    // The two groups differ just in these entries, so one loop reads both. Style 1 also selects
    // the unit taken from the file.
    struct LogGroup {
        QString group, depth, value;
        std::string name;
        int style, red, green, blue;
    };
    const LogGroup logGroups[] = {
        {QStringLiteral("ISPT"), QStringLiteral("ISPT_TOP"), QStringLiteral("ISPT_NVAL"), "SPT N", 0, 180, 40, 40},
        {QStringLiteral("SCPT"), QStringLiteral("SCPT_DPTH"), QStringLiteral("SCPT_RES"), "CPT qc", 1, 30, 80, 180},
    };
    for (const LogGroup& g : logGroups) {
        GroupColumns columns(groups, g.group, warnings);
        QString unit = QStringLiteral("blows");
        if (g.style == 1) {
            // The unit is a label: the values are read with number() and stay as written, whereas
            // depths are converted to metres.
            unit = columns.unit(g.value);
            if (unit.isEmpty())
                unit = QStringLiteral("MPa");
        }
        int negative = 0;
        for (std::size_t r = 0; r < columns.rowCount(); ++r) {
            const QStringList row = columns.row(r);
            const QString owner = columns.text(row, id);
            const double depth = columns.length(row, g.depth);
            const double value = columns.number(row, g.value);
            if (owner.isEmpty() || !std::isfinite(depth) || !std::isfinite(value))
                continue;
            if (depth < 0.0) {
                ++negative;
                continue;
            }
            // Looked up again for each row, because adding a borehole or a log can invalidate
            // earlier pointers.
            Borehole* b = byId.findOrCreate(owner);
            BoreholeLog* log = logNamed(*b, g.name);
            // Created with the first usable sample, so a borehole without readable results gets no
            // empty log.
            if (!log) {
                BoreholeLog created;
                created.name = g.name;
                created.unit = unit.toStdString();
                created.style = g.style;
                created.red = g.red;
                created.green = g.green;
                created.blue = g.blue;
                b->logs.push_back(created);
                log = &b->logs.back();
            }
            log->samples.push_back({depth, value});
        }
        columns.noteNegativeDepths(negative);
    }

    // Vectors that grew by doubling give back what they did not fill.
    for (Borehole& b : boreholes) {
        // Sorted once after the groups are read, so the order of the rows in the file does not
        // matter.
        sortLayersAndSamples(b);
        b.layers.shrink_to_fit();
        for (BoreholeLog& log : b.logs)
            log.samples.shrink_to_fit();
        b.logs.shrink_to_fit();
    }
    return boreholes;
}
