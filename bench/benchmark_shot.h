#pragma once
// The shot of the drawing and processing benchmarks: 96 traces x 8000
// samples at 8 kHz, a decaying 35 Hz arrival whose onset moves out by 0.8 ms
// per trace, Gaussian noise and optionally a 50 Hz hum.

#include "tomodocument.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <random>

namespace benchshot {

constexpr int kTraces = 96;
constexpr int kSamples = 8000;
constexpr double kDt = 0.000125;

// Fills an empty document with the shot (trace set 0, spread 0, shot 0).
inline void fill(TomoDocument& doc, unsigned seed, double noiseSigma, double delay, double hum)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, noiseSigma);
    TraceSet set;
    std::vector<Point2D> spread;
    TravelTime tt;
    tt.indexStesa = 0;
    tt.traceSetID = 0;
    for (int i = 0; i < kTraces; ++i) {
        Trace t;
        t.waveType = 3;
        t.sampleInterval = kDt;
        t.delay = delay;
        const double onset = 0.01 + 0.0008 * i;
        std::vector<double> samples(kSamples);
        for (int k = 0; k < kSamples; ++k) {
            const double time = traceTimeOfSample(t, k) - onset;
            samples[static_cast<std::size_t>(k)] = noise(rng) + hum * std::sin(2 * M_PI * 50 * k * kDt) +
                                                   (time > 0 ? std::exp(-time * 8) * std::sin(2 * M_PI * 35 * time) : 0.0);
        }
        t.samples = std::move(samples);
        set.traces.push_back(std::move(t));
        spread.push_back(Point2D{1.0 * i, 0.0});
        tt.ttMisurati.push_back(onset);
    }
    doc.traceSets.push_back(std::move(set));
    doc.goephonesStringSet.push_back(spread);
    doc.ttArray.push_back(tt);
    doc.att_array.emplace_back(kTraces, nullptr);
}

// The main of the benchmarks that paint: a QApplication (offscreen unless a
// platform is set), then every registered benchmark.
inline int runWithApplication(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchshot
