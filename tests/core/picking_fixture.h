#pragma once
// Small surveys for the picking, quality-control and amplitude tests: one
// spread of geophones, trace sets with a synthetic first arrival, and shot
// records that point at their trace sets.

#include "synthetic_field_shot.h"
#include "synthetic_trace.h"
#include "tomodocument.h"

#include <cmath>
#include <random>
#include <vector>

namespace pickingfixture {

// Adds a spread of `count` geophones at x = first + spacing * i; returns its index.
inline int addSpread(TomoDocument& doc, int count, double spacing, double first = 0.0)
{
    std::vector<Point2D> geophones;
    for (int i = 0; i < count; ++i)
        geophones.push_back({first + spacing * i, 0.0});
    doc.goephonesStringSet.push_back(geophones);
    return static_cast<int>(doc.goephonesStringSet.size()) - 1;
}

// Adds a trace set with one trace per geophone of the spread: noise and a
// wavelet whose onset is the direct-wave time |offset| / velocity (trigger at
// the first sample; keep offsets long enough for a pickable onset). Returns its index.
inline int addTraceSet(TomoDocument& doc, int spread, double shotX, double velocity, double snr,
                       std::uint64_t seed, double dt = 0.00025, std::size_t samples = 1000)
{
    std::mt19937_64 rng(seed);
    TraceSet set;
    for (const Point2D& g : doc.goephonesStringSet[static_cast<std::size_t>(spread)]) {
        SyntheticTraceSpec spec;
        spec.samples = samples;
        spec.sampleInterval = dt;
        spec.onset = static_cast<std::size_t>(std::lround(std::fabs(g.x - shotX) / velocity / dt));
        spec.snr = snr;
        Trace trace;
        trace.waveType = 3;
        trace.samples = makeSyntheticOnsetTrace(spec, rng);
        trace.sampleInterval = dt;
        trace.sourceX = shotX;
        trace.receiverX = g.x;
        set.traces.push_back(std::move(trace));
    }
    doc.traceSets.push_back(std::move(set));
    return static_cast<int>(doc.traceSets.size()) - 1;
}

// Expected onset sample of receiver i for a trace set made by addTraceSet.
inline int expectedOnset(const TomoDocument& doc, int spread, int receiver, double shotX, double velocity,
                         double dt = 0.00025)
{
    const double x = doc.goephonesStringSet[static_cast<std::size_t>(spread)][static_cast<std::size_t>(receiver)].x;
    return static_cast<int>(std::lround(std::fabs(x - shotX) / velocity / dt));
}

// Adds a shot record of the spread, never picked, recorded in trace set traceSet (-1 for none).
inline int addShot(TomoDocument& doc, int spread, int traceSet, double shotX)
{
    TravelTime tt;
    tt.indexStesa = spread;
    tt.traceSetID = traceSet;
    tt.shotPos2d = {shotX, 0.0};
    const std::size_t n = doc.goephonesStringSet[static_cast<std::size_t>(spread)].size();
    tt.ttMisurati.assign(n, 0.0);
    tt.ttCalcolati.assign(n, 0.0);
    doc.ttArray.push_back(tt);
    return static_cast<int>(doc.ttArray.size()) - 1;
}

// `channels` channels at 2 m from a shot 1 m before the first, sampled every
// 0.25 ms, quiet enough that every first break stands clear of the noise;
// ground at 1500 m/s under a thin 600 m/s top, so that the air wave and the
// ground roll come long after the first breaks.
inline FieldShotSpec quietShot(int channels, std::uint64_t seed)
{
    FieldShotSpec s;
    s.channels = channels;
    s.spacing = 2.0;
    s.sourceX = -1.0;
    s.preTrigger = 0.02;
    s.afterShot = 0.25;
    s.velocities = {600.0, 1500.0};
    s.thicknesses = {1.0};
    s.deadChannel = -1;
    s.clipNearest = false;
    s.farSnr = 30.0;
    s.seed = seed;
    return s;
}

// Stores `time` (s) as the automatic pick of channel k of trace set 0, on
// the sample it falls in; false where the document refuses it.
inline bool pickAtTime(TomoDocument& doc, std::size_t k, double time)
{
    const Trace& trace = doc.traceSets[0].traces[k];
    const int sample = static_cast<int>(std::floor((time - trace.delay) / trace.sampleInterval));
    return doc.storeAutomaticPick(0, static_cast<int>(k), sample, nullptr);
}

} // namespace pickingfixture
