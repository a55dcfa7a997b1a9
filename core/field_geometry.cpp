// Field recordings as loaded: positions along the line from map coordinates,
// a summary of every record and the geometry checks a field survey needs
// (repeated source positions, irregular receiver spacing, trigger faults).
// Checks only warn; they never change or refuse the data.

#include "pick_states.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include <QFileInfo>
#include <QString>

#include "logger.h"

namespace {

constexpr double kUnset = std::numeric_limits<double>::max();
// A gap between neighbouring receivers differs from the usual one by more than this share.
constexpr double kSpacingTolerance = 0.05;
// Two sources closer than this (metres) stand at the same place.
constexpr double kSamePosition = 1e-3;
// A record is reported when its nearest arrivals come this much later than
// other records' at the same offsets, and later by half their time or more.
constexpr double kTriggerLagSeconds = 0.005;
constexpr double kTriggerLagShare = 0.5;
// Nearest picks of a record (among those that other records have picks at the
// same offset for) compared with the other records.
constexpr std::size_t kTriggerPicks = 3;
// Share of all compared picks of a record that must come later by the lag
// above: a late trigger delays every arrival, a few wrong picks do not.
constexpr double kTriggerLateShare = 0.75;
// A late trigger delays every arrival of a record alike, so its earliest
// arrivals still come at the receivers nearest its source. When the nearest
// picks come later than the record's earliest ones by more than the lag that
// names a trigger fault, the arrivals centre elsewhere: the source position is
// wrong, and comparing offsets tells nothing about the trigger.
constexpr double kTriggerApexShiftSeconds = kTriggerLagSeconds;
// Largest distance from the straight line (metres, or this share of its
// length when larger) before the positions are reported as off the line.
constexpr double kOffLineMetres = 1.0;
constexpr double kOffLineShare = 0.02;
constexpr std::size_t kLinesPerSpread = 5;
// Receivers a spread needs before its gaps are compared: two have one gap and
// nothing to compare it with.
constexpr std::size_t kLeastReceiversForGaps = 3;
// Two records' picks stand at the same offset when their offsets differ by
// less than this share of the receiver spacing: the other record's receiver
// nearest the offset, never its neighbour. Spreads without a usual spacing
// take kSameOffsetMetres.
constexpr double kSameOffsetShare = 0.5;
constexpr double kSameOffsetMetres = 0.5;
// Picks of a record that must have counterparts on other records before it is
// judged: one pick is one possibly wrong pick, not a record.
constexpr std::size_t kTriggerLeastPicks = 2;

void note(Logger* logger, const std::string& message)
{
    if (logger)
        logger->log(message, 0);
}

std::string number(double value, int decimals = 3)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    const std::size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
    const double upper = values[mid];
    if (values.size() % 2)
        return upper;
    return (*std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid)) + upper) / 2.0;
}

bool known(double v) { return std::isfinite(v) && v != kUnset; }

// The usual gap between neighbouring geophones of a spread (their median), NaN
// for fewer than two geophones.
double usualSpacing(const std::vector<Point2D>& spread)
{
    std::vector<double> gaps;
    for (std::size_t k = 1; k < spread.size(); ++k)
        gaps.push_back(spread[k].x - spread[k - 1].x);
    return median(gaps);
}

} // namespace

std::string TomoDocument::recordName(std::size_t shot) const
{
    if (shot < ttArray.size()) {
        const int set = ttArray[shot].traceSetID;
        if (set >= 0 && static_cast<std::size_t>(set) < traceSets.size()) {
            const TraceSet& s = traceSets[static_cast<std::size_t>(set)];
            const std::string& path = !s.filename.empty() ? s.filename : s.filename_DX;
            if (!path.empty())
                return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        }
    }
    return "shot " + std::to_string(shot + 1);
}

bool TomoDocument::alignMapCoordinatesToLine(std::vector<std::string>* warnings)
{
    struct Place {
        double x;
        double y;
    };
    std::vector<Place> receivers, sources;
    for (const TraceSet& set : traceSets)
        for (const Trace& t : set.traces) {
            if (known(t.receiverX))
                receivers.push_back({t.receiverX, t.receiverY});
            if (known(t.sourceX))
                sources.push_back({t.sourceX, t.sourceY});
        }
    if (receivers.empty())
        return false;
    const double y0 = receivers.front().y;
    const auto differs = [y0](const Place& p) { return std::fabs(p.y - y0) > 1e-9 * std::max(1.0, std::fabs(y0)); };
    if (std::none_of(receivers.begin(), receivers.end(), differs)
        && std::none_of(sources.begin(), sources.end(), differs))
        return false;

    // The line runs from the first receiver towards the receiver farthest from it.
    const double ox = receivers.front().x, oy = y0;
    double length = 0.0, ux = 0.0, uy = 0.0;
    for (const Place& p : receivers) {
        const double d = std::hypot(p.x - ox, p.y - oy);
        if (d > length) {
            length = d;
            ux = (p.x - ox) / d;
            uy = (p.y - oy) / d;
        }
    }
    if (!(length > 0.0))
        return false;
    // Positions grow with X (with Y on a line along the Y axis) and the first
    // receiver keeps its X, so that a line along the X axis keeps its positions.
    if (ux < 0.0 || (ux == 0.0 && uy < 0.0)) {
        ux = -ux;
        uy = -uy;
    }

    mapLine = MapLine{true, ox, oy, ux, uy, std::max(kOffLineMetres, kOffLineShare * length)};
    for (TraceSet& set : traceSets)
        placeOnMapLine(set, mapLine);
    const double azimuth = std::fmod(std::atan2(ux, uy) * 180.0 / M_PI + 360.0, 360.0);
    note(logger, "[GEOMETRY] Positions along the line taken from the X and Y coordinates of the files: the first "
                 "receiver (" + number(ox) + ", " + number(oy) + ") stays at " + number(ox) + " m, line azimuth "
                     + number(azimuth, 2) + " degrees from the Y axis");
    for (const std::string& warning : mapLineWarnings()) {
        note(logger, warning);
        if (warnings)
            warnings->push_back(warning);
    }
    return true;
}

std::vector<std::string> TomoDocument::mapLineWarnings() const
{
    if (!mapLine.found)
        return {};
    double offLine = 0.0;
    for (const TraceSet& set : traceSets)
        offLine = std::max(offLine, set.offMapLine);
    if (!(offLine > mapLine.allowedOffLine))
        return {};
    return {"[GEOMETRY] Receivers and sources do not lie on a straight line: one stands " + number(offLine, 2)
            + " m away from it; positions along the line are projections"};
}

std::vector<std::string> TomoDocument::checkFieldGeometry() const
{
    std::vector<std::string> warnings;
    auto warn = [&](const std::string& text) {
        warnings.push_back("[GEOMETRY] " + text);
        note(logger, warnings.back());
    };

    // Two records fired at the same place.
    for (std::size_t i = 0; i < ttArray.size(); ++i)
        for (std::size_t j = i + 1; j < ttArray.size(); ++j) {
            const Point2D& a = ttArray[i].shotPos2d;
            const Point2D& b = ttArray[j].shotPos2d;
            if (ttArray[i].traceSetID >= 0 && ttArray[j].traceSetID >= 0 && known(a.x)
                && std::fabs(a.x - b.x) <= kSamePosition)
                warn("Records " + recordName(i) + " and " + recordName(j) + " have the same source position x = "
                     + number(a.x) + " m");
        }

    // Gaps between neighbouring receivers that differ from the usual one.
    for (std::size_t s = 0; s < goephonesStringSet.size(); ++s) {
        const std::vector<Point2D>& spread = goephonesStringSet[s];
        const double usual = usualSpacing(spread);
        if (spread.size() < kLeastReceiversForGaps || !std::isfinite(usual))
            continue;
        std::size_t irregular = 0;
        for (std::size_t k = 1; k < spread.size(); ++k) {
            const double gap = spread[k].x - spread[k - 1].x;
            if (!(std::fabs(gap - usual) > std::max(kSpacingTolerance * std::fabs(usual), kSamePosition)))
                continue;
            if (++irregular <= kLinesPerSpread)
                warn("Spread " + std::to_string(s + 1) + ": receivers " + std::to_string(k) + " and "
                     + std::to_string(k + 1) + " are " + number(gap) + " m apart, the usual spacing is "
                     + number(usual) + " m");
        }
        if (irregular > kLinesPerSpread)
            warn("Spread " + std::to_string(s + 1) + ": " + std::to_string(irregular - kLinesPerSpread)
                 + " more irregular receiver gaps");
    }

    // Records whose nearest arrivals come far later than the others' at the
    // same offsets: a late trigger (time break) shifts every pick of a record.
    struct Pick {
        double offset, time;
    };
    // Sorted by offset: the median time of the nearest picks against the
    // median of as many earliest ones (medians, so one stray pick decides nothing).
    auto arrivalsCentreElsewhere = [](const std::vector<Pick>& byOffset) {
        const std::size_t n = std::min(byOffset.size(), kTriggerPicks);
        std::vector<double> nearest, times;
        for (const Pick& p : byOffset)
            times.push_back(p.time);
        for (std::size_t k = 0; k < n; ++k)
            nearest.push_back(byOffset[k].time);
        std::sort(times.begin(), times.end());
        times.resize(n);
        return n > 0 && median(nearest) - median(times) > kTriggerApexShiftSeconds;
    };
    std::vector<std::vector<Pick>> picks(ttArray.size());
    std::vector<double> tolerance(ttArray.size(), kSameOffsetMetres);
    for (std::size_t i = 0; i < ttArray.size(); ++i) {
        const TravelTime& tt = ttArray[i];
        if (tt.indexStesa < 0 || static_cast<std::size_t>(tt.indexStesa) >= goephonesStringSet.size())
            continue;
        const std::vector<Point2D>& spread = goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
        const double usual = usualSpacing(spread);
        if (std::isfinite(usual) && std::fabs(usual) > 0.0)
            tolerance[i] = kSameOffsetShare * std::fabs(usual);
        for (std::size_t r = 0; r < std::min(spread.size(), tt.ttMisurati.size()); ++r) {
            const double offset = std::fabs(spread[r].x - tt.shotPos2d.x);
            const double time = tt.ttMisurati[r];
            if (pickstate::isMeasured(time) && std::isfinite(time) && offset > kSamePosition && std::isfinite(offset))
                picks[i].push_back({offset, time});
        }
        std::sort(picks[i].begin(), picks[i].end(), [](const Pick& a, const Pick& b) { return a.offset < b.offset; });
    }
    for (std::size_t i = 0; i < picks.size(); ++i) {
        std::vector<double> lags, references;
        for (std::size_t p = 0; p < picks[i].size(); ++p) {
            const Pick& own = picks[i][p];
            std::vector<double> others;
            for (std::size_t j = 0; j < picks.size(); ++j) {
                if (j == i)
                    continue;
                // Sorted by offset: only the picks within the tolerance are looked at.
                const Pick* nearest = nullptr;
                auto q = std::lower_bound(picks[j].begin(), picks[j].end(), own.offset - tolerance[i],
                                          [](const Pick& a, double offset) { return a.offset < offset; });
                for (; q != picks[j].end() && q->offset <= own.offset + tolerance[i]; ++q)
                    if (std::fabs(q->offset - own.offset) <= tolerance[i]
                        && (!nearest || std::fabs(q->offset - own.offset) < std::fabs(nearest->offset - own.offset)))
                        nearest = &*q;
                if (nearest)
                    others.push_back(nearest->time);
            }
            if (others.empty())
                continue;
            const double reference = median(others);
            lags.push_back(own.time - reference);
            references.push_back(reference);
        }
        if (lags.size() < kTriggerLeastPicks || arrivalsCentreElsewhere(picks[i]))
            continue;
        // The nearest arrivals tell the lag (lateral changes of the ground add
        // to it with offset); the others must agree that the record is late.
        const std::size_t nearest = std::min(lags.size(), kTriggerPicks);
        const double lag = median({lags.begin(), lags.begin() + static_cast<std::ptrdiff_t>(nearest)});
        const double reference = median({references.begin(), references.begin() + static_cast<std::ptrdiff_t>(nearest)});
        const auto late = std::count_if(lags.begin(), lags.end(), [](double l) { return l > kTriggerLagSeconds; });
        if (lag > kTriggerLagSeconds && lag > kTriggerLagShare * reference
            && static_cast<double>(late) >= kTriggerLateShare * static_cast<double>(lags.size()))
            warn("Record " + recordName(i) + ": its first arrivals come about " + number(lag * 1000.0, 1)
                 + " ms later than other records' at the same offsets, likely a trigger fault; check its trigger "
                   "(time break)");
    }
    return warnings;
}

std::vector<std::string> TomoDocument::describeLoadedRecords() const
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < ttArray.size(); ++i) {
        const int setIndex = ttArray[i].traceSetID;
        if (setIndex < 0 || static_cast<std::size_t>(setIndex) >= traceSets.size())
            continue;
        const std::vector<Trace>& traces = traceSets[static_cast<std::size_t>(setIndex)].traces;
        std::string line = recordName(i) + ": " + std::to_string(traces.size()) + " traces";
        if (!traces.empty()) {
            const Trace& first = traces.front();
            std::size_t samples = std::max(first.samples.size(), first.samplesSX.size());
            line += ", " + std::to_string(samples) + " samples at " + number(first.sampleInterval * 1000.0) + " ms";
            if (std::isfinite(first.sampleInterval) && first.sampleInterval != kUnset && samples > 0) {
                const double start = traceTimeOfSample(first, 0.0);
                const double end = traceTimeOfSample(first, double(samples - 1));
                line += ", recorded from " + number(start * 1000.0) + " to " + number(end * 1000.0)
                        + " ms after the shot";
                if (start < 0.0)
                    line += " (" + number(-start * 1000.0) + " ms before it)";
            }
            const bool sameStart = std::all_of(traces.begin(), traces.end(), [&](const Trace& t) {
                return t.delay == first.delay && t.sampleInterval == first.sampleInterval;
            });
            if (!sameStart)
                line += "; the traces differ in start time or sample interval";
        }
        const Point2D& shot = ttArray[i].shotPos2d;
        line += "; source x = " + number(shot.x) + " m, z = " + number(shot.z) + " m";
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> TomoDocument::summarizeLoadedRecords()
{
    std::vector<std::string> lines = describeLoadedRecords();
    for (const std::string& line : lines)
        note(logger, "[LOAD] " + line);
    for (const std::string& warning : recordReadWarnings()) {
        lines.push_back(warning);
        note(logger, warning);
    }
    // Logged when they were found.
    for (std::string& warning : mapLineWarnings())
        lines.push_back(std::move(warning));
    for (const std::string& warning : checkFieldGeometry())
        lines.push_back(warning);
    return lines;
}

std::vector<std::string> TomoDocument::recordReadWarnings() const
{
    std::vector<std::string> lines;
    for (const TraceSet& set : traceSets) {
        const std::string& path = !set.filename.empty() ? set.filename : set.filename_DX;
        const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        for (const std::string& warning : set.readWarnings)
            lines.push_back("[READ] Record " + name + ": " + warning);
    }
    return lines;
}

std::vector<std::string> TomoDocument::loadWarnings() const
{
    std::vector<std::string> lines = recordReadWarnings();
    for (std::string& warning : mapLineWarnings())
        lines.push_back(std::move(warning));
    return lines;
}
