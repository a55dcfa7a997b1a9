/*
 * Fits a least-squares line to picks, orders one side of a spread by offset, and stores found
 * picks in the document. The functions keep no state of their own: picksOfSide returns arrays in
 * matching order, lineThrough takes offset and time pairs, and storeFoundPicks takes receiver and
 * sample pairs.
 */
#include "branch_reach_picks.h"

#include "automatic_picking.h"
#include "survey_records.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

TrailLine lineThrough(const std::vector<std::pair<double, double>>& picks)
{
    TrailLine line;
    const double n = static_cast<double>(picks.size());
    // Two picks would leave n - 2 at zero in the spread's division.
    if (picks.size() < 3)
        return line;
    double meanX = 0.0, meanT = 0.0;
    for (const auto& [x, t] : picks) {
        meanX += x / n;
        meanT += t / n;
    }
    double xx = 0.0, xt = 0.0;
    for (const auto& [x, t] : picks) {
        xx += (x - meanX) * (x - meanX);
        xt += (x - meanX) * (t - meanT);
    }
    // Picks at one offset give no slope; the negated test also stops a NaN offset.
    if (!(xx > 0.0))
        return line;
    line.slope = xt / xx;
    line.start = meanT - line.slope * meanX;
    double residuals = 0.0;
    for (const auto& [x, t] : picks)
        residuals += (t - line.at(x)) * (t - line.at(x));
    line.spread = std::sqrt(residuals / (n - 2.0));
    line.valid = std::isfinite(line.slope) && std::isfinite(line.start) && std::isfinite(line.spread);
    return line;
}

int storeFoundPicks(TomoDocument& document, int set, const std::vector<std::pair<int, long long>>& found)
{
    int stored = 0;
    for (const auto& [receiver, at] : found)
        if (document.storeAutomaticPick(set, receiver, static_cast<int>(at), nullptr))
            ++stored;
    return stored;
}

SidePicks picksOfSide(const std::vector<Point2D>& spread, const std::vector<Trace>& traces,
                      const std::vector<double>& picks, std::size_t count, double apex, int side)
{
    SidePicks out;
    for (std::size_t k = 0; k < std::min({count, spread.size(), traces.size(), picks.size()}); ++k) {
        // Multiplying by side mirrors the left: apex 10, side -1 and x 4 give 6. A receiver at the
        // apex is on neither side.
        const double offset = (spread[k].x - apex) * side;
        if (offset > 0.0 && std::isfinite(offset) && isValidSampleInterval(traces[k].sampleInterval) &&
            std::isfinite(traces[k].delay))
            out.receivers.push_back({offset, k});
    }
    std::sort(out.receivers.begin(), out.receivers.end());
    // From here on entries go by sorted position, not by receiver.
    for (const auto& [offset, k] : out.receivers) {
        out.times.push_back(picks[k]);
        out.kept.push_back(picks[k] > 0.0);
    }
    return out;
}
