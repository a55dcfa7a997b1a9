/*
 * Projects trace positions onto a map line, reads the times of a shot with a range check and
 * empties a saved model. The two time getters report a bad index and return a mark instead of
 * throwing, so a caller gets a value either way.
 */
#include "survey_records.h"

#include "logger.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

namespace {

std::string outOfRangeText(const char* what, std::uint32_t i, std::size_t size)
{
    return std::string("[TravelTime] ") + what + " out of range idx=" + std::to_string(i) +
           " size=" + std::to_string(size);
}

} // namespace

double placeOnMapLine(TraceSet& set, const MapLine& line)
{
    set.offMapLine = 0.0;
    if (!line.found)
        return 0.0;
    const auto place = [&](double& x, double& y) {
        // The largest double is the default X of a trace and means not set; such an X stays as it
        // is and does not count towards the distance.
        if (std::isfinite(x) && x != std::numeric_limits<double>::max()) {
            const double dx = x - line.originX, dy = y - line.originY;
            // The cross product with the unit direction is the distance from the line, the dot
            // product below the place along it. From origin (0, 0) in direction (0.6, 0.8), the
            // point (10, 5) stands 5 m off and lands at X = 10.
            set.offMapLine = std::max(set.offMapLine, std::fabs(dx * line.directionY - dy * line.directionX));
            x = line.originX + dx * line.directionX + dy * line.directionY;
        }
        // The positions are now along the line; the same Y everywhere marks them so.
        y = line.originY;
    };
    for (Trace& t : set.traces) {
        place(t.receiverX, t.receiverY);
        place(t.sourceX, t.sourceY);
    }
    return set.offMapLine;
}

double TravelTime::getMisurato(std::uint32_t i) const
{
    if (i < ttMisurati.size())
        return ttMisurati[i];
    const std::string text = outOfRangeText("getMisurato", i, ttMisurati.size());
    std::cerr << text << std::endl;
    appendCrashDebugLog(text);
    return pickstate::Rejected;
}

double TravelTime::getCalcolato(std::uint32_t i) const
{
    if (i < ttCalcolati.size())
        return ttCalcolati[i];
    std::cerr << outOfRangeText("getCalcolato", i, ttCalcolati.size()) << std::endl;
    return pickstate::Rejected;
}

void TomographyModelBackup::clear()
{
    righe = col = nV = 0;
    aLato = 0.0;
    has_ai_filtered = false;
    // Swapping with an empty temporary gives the memory back; clear() alone may keep the capacity.
    std::vector<double>().swap(slowness);
    std::vector<double>().swap(coef_attenuation);
    std::vector<bool>().swap(to_be_draw);
    std::vector<double>().swap(ai_filtered_values);
    std::vector<double>().swap(ai_diff_values);
    std::vector<speedLayer>().swap(speedLayers);
}
