/*
 * Turns a document's traveltime records into what a plot needs: data ranges, a pixel mapping and
 * axis ticks. The steps chain: rangesOf scans the records, mappingOf scales the result to a layer,
 * and ticksOf needs both, because the extra time tick depends on the pixel scale. Indices stored
 * in the records are checked against the document's lists before use, and a bad one gives null, -1
 * or a skipped record. Nothing is cached, so changed times or spreads call for a new pass.
 */
#include "traveltime_ranges.h"

#include "tomodocument.h"

#include <algorithm>
#include <cmath>

namespace ttplot {

const std::vector<Point2D>* spreadOf(const TomoDocument& doc, const TravelTime& tt)
{
    if (tt.indexStesa < 0 || static_cast<std::size_t>(tt.indexStesa) >= doc.goephonesStringSet.size())
        return nullptr;
    return &doc.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
}

bool hasComputedTimes(const TomoDocument& doc) { return doc.has_tomographic_info; }

Ranges rangesOf(const TomoDocument* doc)
{
    Ranges r;
    if (!doc)
        return r;
    for (const TravelTime& tt : doc->ttArray) {
        const std::vector<Point2D>* found = spreadOf(*doc, tt);
        if (!found)
            continue;
        const std::vector<Point2D>& spread = *found;
        const std::size_t n = std::min(spread.size(), tt.ttMisurati.size());
        for (std::size_t i = 0; i < n; ++i) {
            // An infinite time would bring the time scale down to 0. The receiver's position still
            // counts, so channels without a usable time widen the x range all the same.
            if (std::isfinite(tt.ttMisurati[i]))
                r.maxTime = std::max(r.maxTime, tt.ttMisurati[i]);
            r.xMin = std::min(r.xMin, spread[i].x);
            r.xMax = std::max(r.xMax, spread[i].x);
        }
    }
    return r;
}

Mapping mappingOf(const Ranges& r, double W, double H)
{
    Mapping m;
    m.height = H;
    if (r.hasPositions()) {
        double span = std::fabs(r.xMax - r.xMin);
        m.xMin = r.xMin;
        if (!(span > 0.0)) {
            span = 1.0;
            m.xMin = r.xMin - 0.5;
        }
        // The span takes 1/1.1 of the width with 5% of it free on each side: for 100 m on 1100
        // pixels the scale is 10 pixels per metre, xMin falls on column 50 and xMax on column
        // 1050.
        m.xScale = W / (1.1 * span);
        m.xMargin = 0.05 * span;
    }
    if (r.maxTime > 0.0)
        m.tScale = H / (1.1 * r.maxTime);
    return m;
}

bool Mapping::pixel(double x, double t, QPointF* at) const
{
    const double c = column(x);
    const double r = row(t);
    if (!std::isfinite(c) || !std::isfinite(r))
        return false;
    constexpr double band = 1e6;
    *at = QPointF(static_cast<int>(std::clamp(c, -band, band)), static_cast<int>(std::clamp(r, -band, band)));
    return true;
}

int triggerChannel(const TomoDocument& doc, std::size_t shot)
{
    const TraceSet* set = traceSetOfShot(doc, static_cast<long long>(shot));
    return set ? set->trigger_channel_index : -1;
}

Ticks ticksOf(const Ranges& r, const Mapping& m, bool withMidTier)
{
    Ticks t;
    const double maxMs = r.maxTime * 1000.0;
    t.time = plotsteps::traveltimeSteps(maxMs);
    if (r.maxTime > 0.0) {
        t.timeMajors = plotsteps::ticks(0.0, maxMs, t.time.major);
        // With mappingOf's scale the top lies at 1.1 times the largest time: for 95 ms, a last
        // major of 90 and a step of 10, the tick at 100 is added because it is below 104.5.
        if (!t.timeMajors.empty()) {
            const double next = t.timeMajors.back() + t.time.major;
            if (next * m.tScale / 1000.0 < m.height)
                t.timeMajors.push_back(next);
        }
    }
    if (!r.hasPositions())
        return t;
    const double span = std::fabs(r.xMax - r.xMin);
    t.position = plotsteps::positionSteps(span > 0.0 ? span : 1.0, withMidTier);
    t.positionMajors = plotsteps::ticks(plotsteps::firstTickFrom(r.xMin, t.position.major), r.xMax, t.position.major);
    if (t.position.minor > 0.0) {
        const double c = std::ceil(r.xMin);
        t.positionMinors =
            plotsteps::ticks(c - std::fmod(c, t.position.minor) + t.position.minor, r.xMax, t.position.minor);
    }
    return t;
}

} // namespace ttplot

const TraceSet* traceSetOfShot(const TomoDocument& doc, long long shot)
{
    if (shot < 0 || static_cast<unsigned long long>(shot) >= doc.ttArray.size())
        return nullptr;
    const int id = doc.ttArray[static_cast<std::size_t>(shot)].traceSetID;
    if (id < 0 || static_cast<std::size_t>(id) >= doc.traceSets.size())
        return nullptr;
    return &doc.traceSets[static_cast<std::size_t>(id)];
}
