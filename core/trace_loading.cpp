// Loading of shot records from seismic files into the survey document.

#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QFileInfo>
#include <QString>

#include "logger.h"
#include "seg2_reader.h"
#include "segy_reader.h"
#include "su_reader.h"

namespace {

// Marks a coordinate that was not given. Zero could not do that, being a real position, and the
// test is an exact comparison, so the value must be passed on unchanged.
constexpr double kUnset = std::numeric_limits<double>::max();

void logError(Logger* logger, const std::string& message)
{
    if (logger)
        logger->log(message, 1);
}

// A record becomes a trace when it has samples and a usable sample interval
// (positive, finite, and actually given by the file).
bool isValidRecord(const RawTrace& record)
{
    // NaN fails the comparison with 0; infinity passes it and needs isfinite.
    return !record.samples.empty() && record.sampleInterval > 0.0 && std::isfinite(record.sampleInterval)
           && record.hasSampleInterval();
}

// Moves the samples out, so the record's samples must not be used afterwards, while its other
// fields stay readable. waveType 3 marks traces read from one file; the DX/SX pairs below get 2.
Trace traceFromRecord(RawTrace&& record)
{
    Trace t;
    t.waveType = 3;
    t.samples = std::move(record.samples);
    t.sampleInterval = record.sampleInterval;
    t.sourceX = record.sourceX;
    t.sourceZ = record.sourceZ;
    t.receiverX = record.receiverX;
    t.receiverZ = record.receiverZ;
    t.delay = record.delay;
    t.sourceY = record.sourceY;
    t.receiverY = record.receiverY;
    return t;
}

} // namespace

// Stops at the first file that fails and returns its code; sets loaded from earlier files stay in
// traceSets.
int TomoDocument::loadTraces_PWaves(const QStringList& files)
{
    for (const QString& name : files) {
        const int result = loadTrace_PWaves(name.toStdString());
        if (result != 0) {
            logError(logger, "[loadTraces_PWaves] Failed loading file: " + name.toStdString() + " (err="
                                 + std::to_string(result) + ")");
            return result;
        }
    }
    return 0;
}

// Returns 0 when a set was added, 3 for an unknown suffix, 1 when no usable trace is left, or the
// reader's own status unchanged. traceSets is touched at the very end, so a failed file adds
// nothing.
int TomoDocument::loadTrace_PWaves(const std::string& path)
{
    // suffix() is the part after the last dot, and lower case lets LINE.SGY match sgy.
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    std::vector<RawTrace> records;
    std::vector<std::string> warnings;
    int status = 0;
    if (suffix == QLatin1String("seg2") || suffix == QLatin1String("dat") || suffix == QLatin1String("sg2"))
        status = readSeg2File(path, records, logger);
    else if (suffix == QLatin1String("sgy") || suffix == QLatin1String("segy"))
        status = readSegyFile(path, records, logger, &warnings);
    else if (suffix == QLatin1String("su"))
        status = readSuFile(path, records, logger, &warnings);
    else
        return 3;
    if (status != 0)
        return status;

    if (records.empty()) {
        logError(logger, "[loadTrace_PWaves] No traces found in file: " + path);
        return 1;
    }
    // The predicate runs once per record, so each bad one is logged once, and the good ones keep
    // their order.
    const auto invalid = std::remove_if(records.begin(), records.end(), [&](const RawTrace& record) {
        if (isValidRecord(record))
            return false;
        logError(logger, "[loadTrace_PWaves] Skipping invalid trace in file: " + path);
        return true;
    });
    records.erase(invalid, records.end());
    if (records.empty()) {
        logError(logger, "[loadTrace_PWaves] File contains no valid traces: " + path);
        return 1;
    }
    // A Seismic Unix file may hold the traces of several shots; all of them
    // make the one record, whose shot is its last trace's source (see
    // initGeometryFromTraceSets).
    if (suffix == QLatin1String("su"))
        if (const std::string sources = suSourcePositionsText(records); !sources.empty())
            warnings.push_back("The traces carry " + sources + ", yet all " + std::to_string(records.size())
                               + " are read as one shot record whose source is the last trace's ("
                               + suSourceText(records.back()) + " in the file); save one shot per file to read "
                                 "every shot");
    // Records are emptied from here on, so the source warning above has to be built first.
    TraceSet set;
    set.traces.reserve(records.size());
    for (RawTrace& record : records)
        set.traces.push_back(traceFromRecord(std::move(record)));
    set.filename = path;
    set.trigger_channel_index = -1;
    set.readWarnings = std::move(warnings);
    traceSets.push_back(std::move(set));
    return 0;
}

int TomoDocument::loadTraceSet_DX_SX(const std::string& dxPath, const std::string& sxPath, double shotX,
                                     double shotZ, int spreadIndex)
{
    std::vector<RawTrace> dx;
    std::vector<RawTrace> sx;
    if (readSeg2File(dxPath, dx, logger) != 0 || readSeg2File(sxPath, sx, logger) != 0)
        return 1;
    // Traces are paired by position and the loop runs over the DX file, so surplus SX traces are
    // ignored: 24 DX and 30 SX give 24 traces.
    if (sx.size() < dx.size()) {
        logError(logger, "[loadTraceSet_DX_SX] The SX file holds fewer traces (" + std::to_string(sx.size())
                             + ") than the DX file (" + std::to_string(dx.size()) + "): " + sxPath);
        return 1;
    }

    // shotX alone decides: a shotZ without it is not used for the traces.
    const bool shotGiven = shotX != kUnset;
    TraceSet set;
    set.traces.reserve(dx.size());
    for (std::size_t i = 0; i < dx.size(); ++i) {
        Trace t;
        t.waveType = 2;
        t.samplesSX = std::move(sx[i].samples);
        t.samplesDX = std::move(dx[i].samples);
        // A header value is taken when both files agree exactly; otherwise the trace keeps its
        // default rather than favouring one file.
        if (dx[i].receiverX == sx[i].receiverX) {
            t.receiverX = dx[i].receiverX;
            t.receiverZ = dx[i].receiverZ;
        }
        if (dx[i].sourceX == sx[i].sourceX)
            t.sourceX = dx[i].sourceX;
        if (dx[i].sampleInterval == sx[i].sampleInterval)
            t.sampleInterval = dx[i].sampleInterval;
        // The difference trace is timed like both records; records of different
        // start times have no common time base and keep the default.
        if (dx[i].delay == sx[i].delay)
            t.delay = dx[i].delay;
        if (shotGiven) {
            // The shot given by the project overrides the files' own source.
            t.sourceX = shotX;
            if (shotZ != kUnset)
                t.sourceZ = shotZ;
            t.spreadIndex = spreadIndex;
        }
        set.traces.push_back(std::move(t));
    }
    set.filename_DX = dxPath;
    set.filename_SX = sxPath;
    set.trigger_channel_index = -1;
    traceSets.push_back(std::move(set));

    // The set is already stored by now, so a 1 from here, unlike the earlier ones, leaves it in
    // the document, without a travel-time entry.
    if (spreadIndex < 0 || std::size_t(spreadIndex) >= goephonesStringSet.size())
        return 1;
    TravelTime tt;
    tt.indexStesa = spreadIndex;
    // Index of the set just added, so this must follow the push_back above.
    tt.traceSetID = static_cast<int>(traceSets.size() - 1);
    tt.shotPos2d = Point2D{shotX, shotZ};
    // The arrays are sized by the spread's geophones, not by the traces read, and start at 0.0.
    const std::size_t geophones = goephonesStringSet[std::size_t(spreadIndex)].size();
    tt.ttMisurati.assign(geophones, 0.0);
    tt.ttCalcolati.assign(geophones, 0.0);
    ttArray.push_back(std::move(tt));
    return 0;
}
