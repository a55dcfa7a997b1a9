// Look-up, merge and style tables of the borehole register.
#include "borehole_register.h"

#include <algorithm>
#include <cmath>

namespace {

// Larger of the two, ignoring a candidate that is not a number.
double deeper(double current, double candidate)
{
    return std::isnan(candidate) ? current : std::max(current, candidate);
}

} // namespace

// Every candidate goes through deeper(), so one unreadable base or sample cannot spoil the result.
// With a total depth of 10, a layer base of 12.5 and samples at 3 and 14, the result climbs 10,
// 12.5, 14.
double Borehole::maxDepth() const
{
    double deepest = totalDepth;
    for (const BoreholeStratLayer& layer : layers)
        deepest = deeper(deepest, layer.base);
    for (const BoreholeLog& log : logs) {
        // Each log starts its own maximum at 0, so a borehole with at least one log gets no
        // negative result from the comparison below.
        double logDeepest = 0.0;
        for (const BoreholeLogSample& sample : log.samples)
            logDeepest = deeper(logDeepest, sample.depth);
        deepest = deeper(deepest, logDeepest);
    }
    return deepest;
}

Borehole* findBoreholeById(std::vector<Borehole>& boreholes, const std::string& id)
{
    auto it = std::find_if(boreholes.begin(), boreholes.end(), [&](const Borehole& b) { return b.id == id; });
    return it == boreholes.end() ? nullptr : &*it;
}

const Borehole* findBoreholeById(const std::vector<Borehole>& boreholes, const std::string& id)
{
    // The cast only serves to share the search with the overload above, which does not modify the
    // list; the result becomes const again on return.
    return findBoreholeById(const_cast<std::vector<Borehole>&>(boreholes), id);
}

void mergeBoreholeById(std::vector<Borehole>& boreholes, const Borehole& incoming)
{
    // The pointer refers into the vector's storage, so nothing may be added to `boreholes` while
    // it is in use; the branch that appends returns at once.
    Borehole* target = findBoreholeById(boreholes, incoming.id);
    if (!target) {
        boreholes.push_back(incoming);
        return;
    }
    // `incoming` may be an element of `boreholes` itself (merging a borehole into
    // its own list): copy what is appended before the vectors grow.
    const std::vector<BoreholeStratLayer> newLayers = incoming.layers;
    const std::vector<BoreholeLog> newLogs = incoming.logs;
    const double newTotalDepth = incoming.totalDepth;
    target->layers.insert(target->layers.end(), newLayers.begin(), newLayers.end());
    target->logs.insert(target->logs.end(), newLogs.begin(), newLogs.end());
    // Plain std::sort would not do: the existing layers stand in front of the new ones here, and
    // only a stable sort keeps that order between equal tops.
    std::stable_sort(target->layers.begin(), target->layers.end(),
                     [](const BoreholeStratLayer& a, const BoreholeStratLayer& b) { return a.top < b.top; });
    target->totalDepth = deeper(target->totalDepth, newTotalDepth);
}

void defaultStratumStyle(int index, int& red, int& green, int& blue, int& pattern)
{
    struct Style {
        int r, g, b, pattern;
    };
    static const Style styles[8] = {
        {222, 184, 135, 1}, {189, 183, 107, 7},  {160, 160, 160, 14}, {240, 220, 130, 7},
        {139, 115, 85, 9},  {176, 196, 222, 12}, {128, 128, 144, 11}, {205, 175, 149, 13},
    };
    // The mask keeps the three lowest bits, so the index stays within 0 to 7 for whatever value
    // comes in: 9 picks entry 1, and -1 picks entry 7.
    const Style& s = styles[index & 7];
    red = s.r;
    green = s.g;
    blue = s.b;
    pattern = s.pattern;
}

const std::vector<std::pair<int, std::string>>& boreholePatternList()
{
    static const std::vector<std::pair<int, std::string>> patterns = {
        {1, "Solid"},       {7, "Dots"},        {9, "Horizontal"},  {10, "Vertical"},
        {11, "Cross"},      {12, "Diagonal /"}, {13, "Diagonal \\"}, {14, "Diagonal cross"},
    };
    // The list is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return patterns;
}
