#pragma once
// A shot record built in memory: traces that sum two tones, with a spread,
// a traveltime record and an attenuation record, ready for the processing
// dialogs and the main-window actions.

#include "tomodocument.h"

#include <cmath>
#include <vector>

namespace processingtest {

// Adds a shot of `traces` traces of `samples` samples at `rate` Hz, each the
// sum of sines at f1 (amplitude a1) and f2 (amplitude a2), scaled by 1/(1+i).
inline int addTwoToneShot(TomoDocument& doc, int traces, int samples, double rate, double f1, double a1, double f2,
                          double a2)
{
    TraceSet set;
    std::vector<Point2D> spread;
    TravelTime tt;
    tt.traceSetID = static_cast<int>(doc.traceSets.size());
    tt.indexStesa = static_cast<int>(doc.goephonesStringSet.size());
    for (int i = 0; i < traces; ++i) {
        Trace t;
        t.waveType = 3;
        t.sampleInterval = 1.0 / rate;
        t.receiverX = 2.0 * i;
        t.sourceX = -1.0;
        std::vector<double> values;
        for (int k = 0; k < samples; ++k) {
            const double time = k / rate;
            values.push_back((a1 * std::sin(2 * M_PI * f1 * time) + a2 * std::sin(2 * M_PI * f2 * time)) /
                             (1.0 + i));
        }
        t.samples = std::move(values);
        set.traces.push_back(t);
        spread.push_back(Point2D{2.0 * i, 0.0});
        tt.ttMisurati.push_back(0.01 + 0.001 * i);
    }
    tt.shotPos2d = Point2D{-1.0, 0.0};
    doc.traceSets.push_back(set);
    doc.goephonesStringSet.push_back(spread);
    doc.ttArray.push_back(tt);
    doc.att_array.emplace_back(static_cast<unsigned>(traces), nullptr);
    return static_cast<int>(doc.ttArray.size()) - 1;
}

// Largest amplitude of a chart line's points within 3 Hz of a frequency.
template <class Points>
double peakNear(const Points& points, double frequency)
{
    double best = 0.0;
    for (const auto& [f, a] : points)
        if (std::fabs(f - frequency) < 3.0)
            best = std::max(best, a);
    return best;
}

} // namespace processingtest
