// CSV and AGS4 files of the borehole register.
#include "borehole_export.h"

#include "number_text.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <map>

namespace {

QString num(double value)
{
    return QString::fromStdString(numtext::toString(value));
}

QString utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// MPa per unit of a pressure unit; 0 when the text is not one.
double pressureFactorToMPa(const QString& unit)
{
    const QString u = unit.trimmed().toLower();
    // A missing unit counts as MPa, so a cone log without a unit can still take part in a
    // conversion.
    if (u.isEmpty() || u == QLatin1String("mpa"))
        return 1.0;
    if (u == QLatin1String("kpa"))
        return 1e-3;
    if (u == QLatin1String("pa"))
        return 1e-6;
    if (u == QLatin1String("bar"))
        return 0.1;
    return 0.0;
}

// One group held in memory until its rows are known. The entries of headings, units and types
// belong together by position, and each row holds its cells in that same order; a new heading
// therefore needs an entry in all of them.
struct Ags4Table {
    QString group;
    QStringList headings, units, types;
    QList<QStringList> rows;
};

// Puts the row's descriptor in front as the first field, which is why the tables themselves hold
// no such column.
void writeGroup(QTextStream& out, const Ags4Table& t)
{
    writeAgs4Line(out, {QStringLiteral("GROUP"), t.group});
    writeAgs4Line(out, QStringList{QStringLiteral("HEADING")} + t.headings);
    writeAgs4Line(out, QStringList{QStringLiteral("UNIT")} + t.units);
    writeAgs4Line(out, QStringList{QStringLiteral("TYPE")} + t.types);
    for (const QStringList& row : t.rows)
        writeAgs4Line(out, QStringList{QStringLiteral("DATA")} + row);
}

} // namespace

QString quoteCsvField(const QString& text)
{
    // Both files hold one record per line, and their readers go line by line:
    // a line break inside a text (an XLSX cell's Alt+Enter) becomes a space.
    QString inner = text;
    // A whole run of breaks gives one space, so CR LF does not leave two.
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
    inner.replace(lineBreaks, QStringLiteral(" "));
    // Must come before the outer quotes are added, or those would be doubled too: 2" pipe becomes
    // "2"" pipe".
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

void writeAgs4Line(QTextStream& out, const QStringList& fields)
{
    QStringList quoted;
    for (const QString& f : fields)
        quoted.append(quoteCsvField(f));
    // CR LF is written out by hand, so the device must not be in text mode, where Windows would
    // turn the LF into a second CR LF.
    out << quoted.join(QLatin1Char(',')) << "\r\n";
    out.flush();
}

BoreholeLogQuantity boreholeLogQuantity(const BoreholeLog& log)
{
    const QString name = utf8(log.name).toLower();
    const QString unit = utf8(log.unit).trimmed().toLower();
    // Tested before the cone names, so a name holding both "spt" and "cpt" counts as blow counts.
    // The unit has to be "blows" as a whole, while the names may hold their mark anywhere.
    if (name.contains(QLatin1String("spt")) || unit == QLatin1String("blows"))
        return BoreholeLogQuantity::SptBlowCount;
    if (name.contains(QLatin1String("cpt")) || name.contains(QLatin1String("qc")))
        return BoreholeLogQuantity::ConeResistance;
    return BoreholeLogQuantity::Other;
}

void writeBoreholesCsv(QTextStream& out, const std::vector<Borehole>& boreholes)
{
    // Thirteen columns. Each kind of row below pads the columns it does not use with commas, so a
    // new column means adjusting the header and all three row forms.
    out << "record,id,x_m,elevation_m,total_depth_m,top_m,base_m,description,log_name,unit,style,sample_depth_m,"
           "value\n";
    for (const Borehole& b : boreholes) {
        // Columns 2 to 5, repeated on each row of the borehole so that a layer or sample row can
        // be understood alone. Texts are quoted, numbers are not.
        const QString common = quoteCsvField(utf8(b.id)) + QLatin1Char(',') + num(b.x) + QLatin1Char(',') + num(b.z)
                               + QLatin1Char(',') + num(b.maxDepth());
        out << "borehole," << common << ",,,,,,,,\n";
        for (const BoreholeStratLayer& l : b.layers)
            out << "layer," << common << ',' << num(l.top) << ',' << num(l.base) << ','
                << quoteCsvField(utf8(l.description)) << ",,,,,\n";
        // Samples carry the log's name, unit and style with them; a log without samples leaves no
        // row at all.
        for (const BoreholeLog& log : b.logs)
            for (const BoreholeLogSample& s : log.samples)
                out << "log," << common << ",,,," << quoteCsvField(utf8(log.name)) << ','
                    << quoteCsvField(utf8(log.unit)) << ',' << (log.style == 1 ? "line" : "histogram") << ','
                    << num(s.depth) << ',' << num(s.value) << '\n';
    }
    out.flush();
}

// Works in four steps: settle the one cone unit, set up the tables, fill them borehole by
// borehole, then write the tables that have rows. The UNIT table is built after the filling
// because it depends on whether any cone rows came out.
QStringList writeBoreholesAgs4(QTextStream& out, const std::vector<Borehole>& boreholes, const QString& date)
{
    QStringList leftOut;
    auto leaveOut = [&](const Borehole& b, const BoreholeLog& log) {
        if (log.samples.empty())
            return; // an empty log has nothing to lose
        QString name = utf8(log.name);
        if (!log.unit.empty())
            name += QStringLiteral(" [%1]").arg(utf8(log.unit));
        leftOut.append(QStringLiteral("%1: %2").arg(utf8(b.id), name));
    };
    // The reader makes one SPT and one cone-resistance log of each borehole's
    // rows, so each borehole gives each group one log: for the cone the one
    // named for qc, else the first; the others are listed as not written
    // (a sleeve friction written as resistance would come back as qc).
    const auto writtenLog = [](const Borehole& b, BoreholeLogQuantity quantity) -> const BoreholeLog* {
        // The result points into b.logs, and the callers compare it with the address of the log
        // they are visiting. They must therefore loop over the logs by reference; a copy would
        // never match.
        const BoreholeLog* first = nullptr;
        for (const BoreholeLog& log : b.logs) {
            if (log.samples.empty() || boreholeLogQuantity(log) != quantity)
                continue;
            // A log named for qc wins at once, wherever it stands: of "CPT fs" followed by "CPT
            // qc" the second is returned.
            if (quantity == BoreholeLogQuantity::ConeResistance
                && utf8(log.name).contains(QLatin1String("qc"), Qt::CaseInsensitive))
                return &log;
            if (!first)
                first = &log;
        }
        return first;
    };
    // Cone resistance: one unit for the whole file.
    QString coneUnit;
    // Stays true once two units differ. Units are compared as trimmed text with letter case, so
    // "kPa" and "KPA" count as different and lead to MPa, which both can be converted to.
    bool mixed = false;
    // Only logs that are candidates for writing have a say; the unit of a second cone log in a
    // borehole does not force a conversion.
    for (const Borehole& b : boreholes)
        for (const BoreholeLog& log : b.logs)
            if (&log == writtenLog(b, BoreholeLogQuantity::ConeResistance)) {
                const QString unit = utf8(log.unit).trimmed();
                if (coneUnit.isEmpty() && !mixed)
                    coneUnit = unit;
                else if (unit != coneUnit)
                    mixed = true;
            }
    // All logs in kPa keep kPa; kPa beside bar gives MPa; no unit anywhere gives MPa as well.
    if (mixed || coneUnit.isEmpty())
        coneUnit = QStringLiteral("MPa");

    const QString m = QStringLiteral("m");
    Ags4Table proj{QStringLiteral("PROJ"), {QStringLiteral("PROJ_ID"), QStringLiteral("PROJ_NAME")}, {{}, {}},
                   {QStringLiteral("ID"), QStringLiteral("X")}, {{QStringLiteral("1"), QStringLiteral("Boreholes")}}};
    Ags4Table tran{QStringLiteral("TRAN"),
                   {QStringLiteral("TRAN_ISNO"), QStringLiteral("TRAN_DATE"), QStringLiteral("TRAN_PROD"),
                    QStringLiteral("TRAN_STAT"), QStringLiteral("TRAN_AGS"), QStringLiteral("TRAN_RCON"),
                    QStringLiteral("TRAN_DLIM")},
                   {{}, QStringLiteral("yyyy-mm-dd"), {}, {}, {}, {}, {}},
                   {QStringLiteral("X"), QStringLiteral("DT"), QStringLiteral("X"), QStringLiteral("X"),
                    QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X")},
                   {{QStringLiteral("1"), date, QStringLiteral("QuoveraStudio"), QStringLiteral("DRAFT"),
                     QStringLiteral("4.1"), QStringLiteral("+"), QStringLiteral("|")}}};
    // The LOCA_ID written here is repeated in the first cell of the GEOL, ISPT and SCPT rows and
    // ties them to their borehole.
    Ags4Table loca{QStringLiteral("LOCA"),
                   {QStringLiteral("LOCA_ID"), QStringLiteral("LOCA_GL"), QStringLiteral("LOCA_FDEP"),
                    QStringLiteral("LOCA_NATE"), QStringLiteral("LOCA_NATN")},
                   {{}, m, m, m, m},
                   {QStringLiteral("ID"), QStringLiteral("XN"), QStringLiteral("XN"), QStringLiteral("XN"),
                    QStringLiteral("XN")},
                   {}};
    Ags4Table geol{QStringLiteral("GEOL"),
                   {QStringLiteral("LOCA_ID"), QStringLiteral("GEOL_TOP"), QStringLiteral("GEOL_BASE"),
                    QStringLiteral("GEOL_DESC"), QStringLiteral("GEOL_LEG")},
                   {{}, m, m, {}, {}},
                   {QStringLiteral("ID"), QStringLiteral("XN"), QStringLiteral("XN"), QStringLiteral("X"),
                    QStringLiteral("X")},
                   {}};
    Ags4Table ispt{QStringLiteral("ISPT"),
                   {QStringLiteral("LOCA_ID"), QStringLiteral("ISPT_TOP"), QStringLiteral("ISPT_NVAL")},
                   {{}, m, {}},
                   {QStringLiteral("ID"), QStringLiteral("XN"), QStringLiteral("XN")},
                   {}};
    // The unit row carries coneUnit, so the values added to this table below must already be in
    // that unit.
    Ags4Table scpt{QStringLiteral("SCPT"),
                   {QStringLiteral("LOCA_ID"), QStringLiteral("SCPT_DPTH"), QStringLiteral("SCPT_RES")},
                   {{}, m, coneUnit},
                   {QStringLiteral("ID"), QStringLiteral("XN"), QStringLiteral("XN")},
                   {}};

    // 0 when the shared unit is not a known pressure unit; the logs that use exactly that unit can
    // still be written, as they need no factor.
    const double coneFactor = pressureFactorToMPa(coneUnit);
    for (const Borehole& b : boreholes) {
        const QString id = utf8(b.id);
        // Without world coordinates the two cells stay blank, since a 0 would read as a real
        // position.
        loca.rows.append({id, num(b.z), num(b.maxDepth()), b.hasWorldCoords ? num(b.east) : QString(),
                          b.hasWorldCoords ? num(b.north) : QString()});
        for (const BoreholeStratLayer& l : b.layers)
            geol.rows.append({id, num(l.top), num(l.base), utf8(l.description), utf8(l.code)});
        for (const BoreholeLog& log : b.logs) {
            const BoreholeLogQuantity q = boreholeLogQuantity(log);
            // Logs of the kind Other skip this test and reach the last branch, which lists them as
            // left out, so each log with samples is either written or reported.
            if (q != BoreholeLogQuantity::Other && &log != writtenLog(b, q)) {
                leaveOut(b, log); // a second log of its group
                continue;
            }
            if (q == BoreholeLogQuantity::SptBlowCount) {
                // Blow counts are written as they stand, whatever unit text the log has.
                for (const BoreholeLogSample& s : log.samples)
                    ispt.rows.append({id, num(s.depth), num(s.value)});
            } else if (q == BoreholeLogQuantity::ConeResistance) {
                const QString unit = utf8(log.unit).trimmed();
                double factor = 1.0;
                // The same text means the values are copied unchanged, even for a unit
                // pressureFactorToMPa does not know.
                if (unit != coneUnit) {
                    const double from = pressureFactorToMPa(unit);
                    // The first test catches a log in an unknown unit. The second catches a log
                    // without a unit beside logs in a shared unknown unit: the empty text did not
                    // set coneUnit, and there is no factor to reach it.
                    if (from == 0.0 || coneFactor == 0.0) {
                        leaveOut(b, log); // a resistance in a unit that cannot be converted
                        continue;
                    }
                    // Goes through MPa: 2500 kPa in a file in MPa has the factor 0.001 / 1 and is
                    // written as 2.5.
                    factor = from / coneFactor;
                }
                for (const BoreholeLogSample& s : log.samples)
                    scpt.rows.append({id, num(s.depth), num(s.value * factor)});
            } else {
                leaveOut(b, log);
            }
        }
    }

    // Only the units of the groups written are listed.
    QStringList usedUnits{m, QStringLiteral("yyyy-mm-dd")};
    // Checked on the filled rows, because cone logs may exist and all have been left out.
    if (!scpt.rows.isEmpty())
        usedUnits.append(coneUnit);
    Ags4Table units{QStringLiteral("UNIT"), {QStringLiteral("UNIT_UNIT"), QStringLiteral("UNIT_DESC")},
                    {{}, {}}, {QStringLiteral("X"), QStringLiteral("X")}, {}};
    const std::map<QString, QString> unitNames = {
        {QStringLiteral("m"), QStringLiteral("metre")},      {QStringLiteral("yyyy-mm-dd"), QStringLiteral("date")},
        {QStringLiteral("MPa"), QStringLiteral("megapascal")}, {QStringLiteral("kPa"), QStringLiteral("kilopascal")},
        {QStringLiteral("Pa"), QStringLiteral("pascal")},     {QStringLiteral("bar"), QStringLiteral("bar")}};
    for (const QString& u : usedUnits) {
        auto it = unitNames.find(u);
        // A unit without an entry in the map is described by its own text, so the description is
        // not left blank.
        units.rows.append({u, it == unitNames.end() ? u : it->second});
    }
    // Has to list each type code used in the tables above, including those of UNIT and TYPE
    // themselves. A heading with a new type code needs a row here too.
    Ags4Table types{QStringLiteral("TYPE"), {QStringLiteral("TYPE_TYPE"), QStringLiteral("TYPE_DESC")}, {{}, {}},
                    {QStringLiteral("X"), QStringLiteral("X")},
                    {{QStringLiteral("DT"), QStringLiteral("Date time")},
                     {QStringLiteral("ID"), QStringLiteral("Unique identifier")},
                     {QStringLiteral("X"), QStringLiteral("Text")},
                     {QStringLiteral("XN"), QStringLiteral("Text / numeric")}}};

    // A group without DATA rows is not written: AGS4 files hold no empty group.
    for (const Ags4Table* t : {&proj, &tran, &units, &types, &loca, &geol, &ispt, &scpt})
        if (!t->rows.isEmpty())
            writeGroup(out, *t);
    return leftOut;
}

QString boreholeExportPath(const QString& typed, bool ags4Chosen)
{
    // With AGS4 chosen, "site" becomes "site.ags" while "site.csv" stays and is therefore written
    // as CSV, as exportBoreholes goes by the path alone.
    if (!ags4Chosen || typed.isEmpty() || !QFileInfo(typed).suffix().isEmpty())
        return typed;
    return typed + QStringLiteral(".ags");
}

bool exportBoreholes(const QString& path, const std::vector<Borehole>& boreholes, QString& error,
                     QStringList* leftOut)
{
    // AGS4 lines end in CR LF on every platform; the CSV table takes the
    // platform's line end.
    const bool ags4 = path.endsWith(QLatin1String(".ags"), Qt::CaseInsensitive);
    // Writes to a temporary file that replaces the target only on commit, so a failed export
    // leaves an existing file at that path as it was.
    QSaveFile file(path);
    if (!file.open(ags4 ? QIODevice::WriteOnly : QIODevice::WriteOnly | QIODevice::Text)) {
        error = QCoreApplication::translate("BoreholeExport", "Cannot write file %1").arg(path);
        return false;
    }
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    // Emptied for both formats, so a list reused from an earlier export does not show old entries
    // after a CSV export.
    if (leftOut)
        leftOut->clear();
    if (ags4) {
        const QStringList missing = writeBoreholesAgs4(out, boreholes, QDate::currentDate().toString(Qt::ISODate));
        if (leftOut)
            *leftOut = missing;
    } else
        writeBoreholesCsv(out, boreholes);
    // The stream's buffer has to reach the file before the commit, or the end of the text would be
    // missing.
    out.flush();
    // Also false when an earlier write failed, for example on a full disk, so the writers need not
    // check their output themselves.
    if (!file.commit()) {
        error = QCoreApplication::translate("BoreholeExport", "Cannot write file %1").arg(path);
        return false;
    }
    return true;
}
