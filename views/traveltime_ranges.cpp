#include "traveltime_ranges.h"

#include "tomodocument.h"

#include <algorithm>
#include <cmath>

namespace ttplot {

Ranges rangesOf(const TomoDocument* doc)
{
    Ranges r;
    if (!doc)
        return r;
    for (const TravelTime& tt : doc->ttArray) {
        if (tt.indexStesa < 0 || static_cast<std::size_t>(tt.indexStesa) >= doc->goephonesStringSet.size())
            continue;
        const std::vector<Point2D>& spread = doc->goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
        const std::size_t n = std::min(spread.size(), tt.ttMisurati.size());
        for (std::size_t i = 0; i < n; ++i) {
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
        m.xScale = W / (1.1 * span);
        m.xMargin = 0.05 * span;
    }
    if (r.maxTime > 0.0)
        m.tScale = H / (1.1 * r.maxTime);
    return m;
}

int triggerChannel(const TomoDocument& doc, std::size_t shot)
{
    if (shot >= doc.ttArray.size())
        return -1;
    const int id = doc.ttArray[shot].traceSetID;
    if (id < 0 || static_cast<std::size_t>(id) >= doc.traceSets.size())
        return -1;
    return doc.traceSets[static_cast<std::size_t>(id)].trigger_channel_index;
}

} // namespace ttplot
