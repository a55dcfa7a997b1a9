/*
 * Turns shots, spreads and trace sets into the rich text of list rows, makes shots out of seismic
 * files, and moves shot positions to and from delimited text files. A shot points to its spread
 * and its trace set by index (indexStesa, traceSetID), so code that adds or erases entries of
 * those vectors has to keep the indices in step. When files are added, each goes from raw traces
 * to a trace set, is placed on the map line, and only then becomes a shot.
 */
#include "geometry_rows.h"

#include "geometry_csv.h"
#include "prompt_service.h"
#include "save_path.h"
#include "seg2_reader.h"
#include "select_csv_delimiter_dialog.h"
#include "units.h"

#include <QDir>

#include <QCoreApplication>

#include <algorithm>

namespace {

// These are free functions with no tr() of their own, so texts are looked up under the
// DialogSetGeometry context; another context name would miss its translations.
QString tr(const char* text) { return QCoreApplication::translate("DialogSetGeometry", text); }

} // namespace

QString geophonePositionsText(const std::vector<Point2D>& positions)
{
    QStringList parts;
    for (const Point2D& p : positions)
        parts << units::formatValue(p.x, units::Length, 2, true);
    return parts.join(QLatin1Char(' '));
}

QString positionText(double x) { return units::formatValue(x, units::Length, 2, true) + units::lengthUnitSuffix(); }

QString shotRowHtml(std::size_t i, const TravelTime& shot, const std::vector<TraceSet>& sets)
{
    const QString geometry = tr("Geophone geometry ID: <b>") + QString::number(shot.indexStesa)
                             + tr("</b> Shot position: <b>") + positionText(shot.shotPos2d.x) + QStringLiteral("</b>");
    if (sets.empty())
        return tr("Shot ID <b>") + QString::number(i) + QStringLiteral("</b><br>") + geometry;
    // The sign is tested before the cast, since -1 as std::size_t would be a huge index. The test
    // for traces also covers the front() call further down.
    const bool known = shot.traceSetID >= 0 && std::size_t(shot.traceSetID) < sets.size()
                       && !sets[std::size_t(shot.traceSetID)].traces.empty();
    if (!known)
        return tr("Shot ID <b>") + QString::number(i) + tr("</b> (no seismic record)<br>") + geometry;
    const TraceSet& set = sets[std::size_t(shot.traceSetID)];
    // Wave type 3 is what traceSetFromRawTraces stamps on its traces, and such a set has one file
    // name; the other types show a DX and an SX file. Names are escaped so that a '<' or '&' in
    // them is shown as text.
    if (set.traces.front().waveType == 3)
        return tr("File name <b>") + QString::fromStdString(set.filename).toHtmlEscaped() + QStringLiteral("</b><br>")
               + geometry;
    return tr("File name DX: <b>") + QString::fromStdString(set.filename_DX).toHtmlEscaped()
           + tr("</b><br>File name SX: <b>") + QString::fromStdString(set.filename_SX).toHtmlEscaped()
           + QStringLiteral("</b><br>") + geometry;
}

QString spreadRowHtml(std::size_t i, const std::vector<Point2D>& spread)
{
    return tr("Geometry ID: <b>") + QString::number(i) + QStringLiteral("</b><br>X ")
           + units::lengthUnitLabel(QLatin1Char('('), QLatin1Char(')')) + QStringLiteral(": ")
           + geophonePositionsText(spread);
}

TraceSet traceSetFromRawTraces(const std::vector<RawTrace>& raws, const std::string& path)
{
    TraceSet set;
    set.filename = path;
    set.traces.reserve(raws.size());
    for (const RawTrace& r : raws) {
        Trace t;
        // shotRowHtml tests this value on the first trace to show filename, the only name filled
        // in here.
        t.waveType = 3;
        t.samples = r.samples;
        t.sampleInterval = r.sampleInterval;
        t.sourceX = r.sourceX;
        t.sourceZ = r.sourceZ;
        t.receiverX = r.receiverX;
        t.receiverZ = r.receiverZ;
        t.delay = r.delay;
        t.sourceY = r.sourceY;
        t.receiverY = r.receiverY;
        set.traces.push_back(std::move(t));
    }
    return set;
}

int appendShotOfTraceSet(std::vector<std::vector<Point2D>>& spreads, std::vector<TravelTime>& shots,
                         const std::vector<TraceSet>& sets, int set)
{
    const TraceSet& ts = sets[std::size_t(set)];
    std::vector<Point2D> receivers;
    for (const Trace& t : ts.traces)
        receivers.push_back(Point2D{t.receiverX, t.receiverZ});
    int spread = -1;
    // Without receivers the loop is skipped, so a set with no traces gets a new, empty spread. The
    // sizes are compared first because std::equal reads as many elements from the spread as there
    // are receivers. The x values must match exactly and in order; z is not compared, so a reused
    // spread keeps its own elevations.
    for (std::size_t s = 0; s < spreads.size() && !receivers.empty(); ++s) {
        if (spreads[s].size() == receivers.size()
            && std::equal(receivers.begin(), receivers.end(), spreads[s].begin(),
                          [](const Point2D& a, const Point2D& b) { return a.x == b.x; })) {
            spread = int(s);
            break;
        }
    }
    if (spread < 0) {
        spreads.push_back(receivers);
        spread = int(spreads.size()) - 1;
    }
    TravelTime shot;
    shot.indexStesa = spread;
    shot.traceSetID = set;
    // back() needs at least one trace, so an empty set puts its shot at the origin.
    shot.shotPos2d = ts.traces.empty() ? Point2D{0.0, 0.0}
                                        : Point2D{ts.traces.back().sourceX, ts.traces.back().sourceZ};
    // One measured and one calculated time per receiver, starting at zero, in receiver order.
    shot.ttMisurati.assign(receivers.size(), 0.0);
    shot.ttCalcolati.assign(receivers.size(), 0.0);
    shots.push_back(std::move(shot));
    return spread;
}

void removeShot(std::vector<TravelTime>& shots, std::vector<TraceSet>& sets, std::size_t i)
{
    if (i >= shots.size())
        return;
    // Copied first, because the index is still needed after the shot is erased.
    const int s = shots[i].traceSetID;
    const bool erased = s >= 0 && std::size_t(s) < sets.size();
    if (erased)
        sets.erase(sets.begin() + s);
    shots.erase(shots.begin() + std::ptrdiff_t(i));
    // Sets behind the erased one moved down by one: with set 1 gone, a shot naming set 2 now names
    // 1, while a shot naming set 0 is unchanged.
    if (erased)
        for (TravelTime& t : shots)
            if (t.traceSetID > s)
                --t.traceSetID;
}

bool loadShotPositions(QWidget* parent, std::vector<TravelTime>& shots)
{
    const QString file =
        prompts().getOpenFileName(parent, tr("Open Geometry"), QDir::homePath(), tr("CSV format (*.csv)"));
    if (file.isEmpty())
        return false;
    const std::string choice = SelectCSVDelimiterDialog::ask();
    if (choice.empty())
        return false;
    std::vector<std::string> ids;
    geometrycsv::Rows rows;
    geometrycsv::ReadReport report;
    // The reader keeps the rows it accepted before a failure, but they stay in the local list, so
    // a bad file changes no shot.
    if (geometrycsv::readShotsCSV(file.toStdString(), choice, ids, rows, &report) != 0) {
        prompts().warning(nullptr, tr("Error Message"),
                          tr("Invalid shot file. ") + QString::number(report.rowsRead) + QStringLiteral("\n")
                              + QString::fromStdString(report.error));
        return false;
    }
    // Rows are matched to shots by order and the identifiers are ignored: with 5 shots and 3 rows,
    // shots 0 to 2 move and the last two stay. The reader rejects lines with fewer than two
    // values, so both columns exist.
    for (std::size_t i = 0; i < shots.size() && i < rows.size(); ++i)
        shots[i].shotPos2d = Point2D{rows[i][0], rows[i][1]};
    return true;
}

void saveShotPositions(QWidget* parent, const std::vector<TravelTime>& shots, const std::vector<TraceSet>& sets)
{
    QString file = prompts().getSaveFileName(parent, tr("Save Geometry"), QDir::homePath(),
                                             tr("Geophones Geometry (*csv)"));
    file = withSuffixAsked(parent, file, QStringLiteral(".csv"), Qt::CaseSensitive);
    if (file.isEmpty())
        return;
    const std::string choice = SelectCSVDelimiterDialog::ask();
    if (choice.empty())
        return;
    std::vector<std::string> ids;
    std::vector<std::vector<double>> rows;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const TravelTime& shot = shots[i];
        // A shot with no valid trace set is named by its index instead, so that ids and rows keep
        // the equal length writeShotsCSV requires.
        const bool named = shot.traceSetID >= 0 && std::size_t(shot.traceSetID) < sets.size();
        ids.push_back(named ? sets[std::size_t(shot.traceSetID)].filename : "shot_id_" + std::to_string(i));
        rows.push_back({shot.shotPos2d.x, shot.shotPos2d.z});
    }
    if (geometrycsv::writeShotsCSV(file.toStdString(), choice, ids, rows) != 0)
        prompts().warning(nullptr, tr("Error Message"), tr("Invalid geometry file."));
}

int addSeismicFilesToSurvey(QWidget* parent, const MapLine& line, std::vector<std::vector<Point2D>>& spreads,
                            std::vector<TravelTime>& shots, std::vector<TraceSet>& sets)
{
    const QStringList files = prompts().getOpenFileNames(parent, tr("Open Seismic Trace"), QDir::homePath(),
                                                         tr("SEG2 format (*.sg2 *.dat *.seg2);;All Files (*)"));
    int added = 0;
    for (const QString& file : files) {
        std::vector<RawTrace> raws;
        if (readSeg2File(file.toStdString(), raws) == SeismicReadNotReadable || raws.empty())
            continue;
        // The order matters: placeOnMapLine works on the stored set, and appendShotOfTraceSet then
        // takes receiver and source positions from it, finding it by its index, the last one.
        sets.push_back(traceSetFromRawTraces(raws, file.toStdString()));
        placeOnMapLine(sets.back(), line);
        appendShotOfTraceSet(spreads, shots, sets, int(sets.size()) - 1);
        ++added;
    }
    return added;
}
