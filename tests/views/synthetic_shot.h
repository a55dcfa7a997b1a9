#pragma once
// A synthetic shot in a document: 24 receivers every 2 m, 1000 samples of
// 0.5 ms, each trace silent before its onset and a damped sine after it.

#include "tomodocument.h"

#include <cmath>
#include <vector>

namespace synthetic {

constexpr int traces = 24;
constexpr int samples = 1000;
constexpr double dt = 0.0005;

inline double onset(int i)
{
    return 0.02 + 0.004 * i; // seconds after the shot
}

inline Trace makeTrace(int i, double delay)
{
    Trace t;
    t.waveType = 3;
    t.sampleInterval = dt;
    t.delay = delay;
    t.receiverX = 2.0 * i;
    t.sourceX = -1.0;
    std::vector<double> values(static_cast<std::size_t>(samples), 0.0);
    for (int k = 0; k < samples; ++k) {
        const double time = traceTimeOfSample(t, k) - onset(i);
        if (time >= 0.0)
            values[static_cast<std::size_t>(k)] = std::exp(-time * 30.0) * std::sin(2 * M_PI * 40.0 * time);
    }
    t.samples = std::move(values);
    return t;
}

// One shot (traveltime record 0, trace set 0, spread 0) with the onsets picked.
inline void fill(TomoDocument& doc, double delay = 0.0, int shots = 1)
{
    doc.goephonesStringSet.clear();
    std::vector<Point2D> spread;
    for (int i = 0; i < traces; ++i)
        spread.push_back(Point2D{2.0 * i, 100.0});
    doc.goephonesStringSet.push_back(spread);
    for (int s = 0; s < shots; ++s) {
        TraceSet set;
        for (int i = 0; i < traces; ++i)
            set.traces.push_back(makeTrace(i, delay));
        doc.traceSets.push_back(set);
        TravelTime tt;
        tt.indexStesa = 0;
        tt.traceSetID = static_cast<int>(doc.traceSets.size()) - 1;
        tt.shotPos2d = Point2D{-1.0 + 12.0 * s, 100.0};
        for (int i = 0; i < traces; ++i)
            tt.ttMisurati.push_back(onset(i) + 0.002 * s);
        doc.ttArray.push_back(tt);
        signal_decay record(traces, nullptr);
        record.indexStesa = 0;
        record.traceSetID = tt.traceSetID;
        doc.att_array.push_back(record);
    }
}

} // namespace synthetic
