/*
 * Turns a log's samples into the numbers a drawing needs: bar thickness, full-scale value, frame
 * bottom and clipped bars. logHistogramBars builds on logBottomDepth, which itself uses
 * logBarThickness for histograms, so a change to the thickness moves both the bars and the frame.
 * The functions only read their arguments and keep no state between calls.
 */
#include "borehole_drawing_rules.h"

#include <algorithm>
#include <cmath>

double logBarThickness(const BoreholeLog& log)
{
    if (log.barSpacing > 0)
        return log.barSpacing;
    double smallest = 0.0;
    for (size_t i = 1; i < log.samples.size(); ++i) {
        const double step = log.samples[i].depth - log.samples[i - 1].depth;
        // Repeated or descending depths give a step of 0 or less and are passed over; depths 1, 2,
        // 2, 4 give 1.
        if (step > 1e-9 && (smallest == 0.0 || step < smallest))
            smallest = step;
    }
    return smallest > 0.0 ? smallest : 0.45;
}

double logFullScale(const BoreholeLog& log)
{
    if (log.valueMax > 0)
        return log.valueMax;
    double largest = 0.0;
    for (const BoreholeLogSample& s : log.samples)
        if (std::isfinite(s.value))
            largest = std::max(largest, std::abs(s.value));
    return largest > 0.0 ? largest : 1.0;
}

double logBottomDepth(const BoreholeLog& log)
{
    double bottom = 0.0;
    for (const BoreholeLogSample& s : log.samples)
        if (std::isfinite(s.depth))
            bottom = std::max(bottom, s.depth);
    if (log.style == 0 && !log.samples.empty())
        bottom = std::max(bottom, log.samples.back().depth + logBarThickness(log));
    return std::isfinite(bottom) ? std::max(bottom, 1e-6) : 1e-6;
}

double boreholeDrawDepth(const Borehole& borehole)
{
    double deepest = std::isfinite(borehole.totalDepth) ? borehole.totalDepth : 0.0;
    for (const BoreholeStratLayer& l : borehole.layers)
        if (std::isfinite(l.base))
            deepest = std::max(deepest, l.base);
    for (const BoreholeLog& log : borehole.logs)
        for (const BoreholeLogSample& s : log.samples)
            if (std::isfinite(s.depth))
                deepest = std::max(deepest, s.depth);
    return deepest;
}

std::vector<BoreholeLogBar> logHistogramBars(const BoreholeLog& log)
{
    std::vector<BoreholeLogBar> bars;
    const double thickness = logBarThickness(log);
    const double bottom = logBottomDepth(log);
    // Depths 1, 2, 4 in style 0 without a bar spacing: thickness 1, bottom 5, bars 1-2, 2-3 and
    // 4-5. Of samples at the same depth only the last gets a bar, because the earlier ones end
    // where they start.
    for (size_t i = 0; i < log.samples.size(); ++i) {
        const double d = log.samples[i].depth;
        double e = std::min(d + thickness, bottom);
        if (i + 1 < log.samples.size())
            e = std::min(e, log.samples[i + 1].depth);
        if (d < e)
            bars.push_back({d, e, log.samples[i].value});
    }
    return bars;
}
