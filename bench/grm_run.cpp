// The GRM interpretation of a synthetic two-layer survey: automatic
// segmentation of every shot followed by the full GRM run (48 shots over 96
// geophones), and the breakpoint search of one long branch.

#include "grm_processor.h"
#include "refraction_utils.h"
#include "segmentation_run.h"
#include "tomodocument.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Direct wave at 500 m/s over a 2000 m/s refractor 5 m deep, with 0.2 ms of pick noise.
void fillSurvey(TomoDocument& doc, int geophones, int shots)
{
    const double v1 = 500.0, v2 = 2000.0, h = 5.0;
    const double intercept = 2.0 * h * std::sqrt(1.0 - (v1 / v2) * (v1 / v2)) / v1;
    std::mt19937 random(48);
    std::normal_distribution<double> noise(0.0, 0.0002);
    doc.goephonesStringSet.assign(1, {});
    for (int i = 0; i < geophones; ++i)
        doc.goephonesStringSet[0].push_back({2.0 * i, 0.0});
    const double length = 2.0 * (geophones - 1);
    doc.ttArray.clear();
    for (int s = 0; s < shots; ++s) {
        TravelTime tt;
        tt.indexStesa = 0;
        tt.shotPos2d = {-3.0 + (length + 6.0) * s / (shots - 1), 0.0};
        for (const Point2D& r : doc.goephonesStringSet[0]) {
            const double d = std::abs(r.x - tt.shotPos2d.x);
            tt.ttMisurati.push_back(d == 0.0 ? 0.0 : std::min(d / v1, d / v2 + intercept) + std::abs(noise(random)));
        }
        doc.ttArray.push_back(tt);
    }
}

void segmentationAndGrmRun(benchmark::State& state)
{
    TomoDocument doc;
    fillSurvey(doc, 96, 48);
    refractionDataStructure record(&doc);
    for (auto _ : state) {
        record.rebuildFromDocument();
        const SegmentationRunResult seg = runConstrainedSegmentation(&doc, &record, GrmSegmentationParameters{}, nullptr);
        GrmProcessor grm(&doc, &record);
        const GrmRunResult result = grm.run();
        benchmark::DoNotOptimize(seg.summary.size());
        benchmark::DoNotOptimize(result.meanV2);
    }
    state.counters["meanV2"] = record.refractData.v2.empty() ? 0.0 : record.refractData.v2[0];
    state.counters["v1"] = record.refractData.v1;
}
BENCHMARK(segmentationAndGrmRun)->Unit(benchmark::kMillisecond);

// One branch of `picks` samples cut into `segments` segments of at least 2.
void multiSegmentFit(benchmark::State& state)
{
    const int picks = static_cast<int>(state.range(0));
    const int segments = static_cast<int>(state.range(1));
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0.0, 0.0002);
    std::vector<ArrivalSample> samples;
    double t = 0.0;
    for (int i = 0; i < picks; ++i) {
        t += 1.0 / (500.0 + 3000.0 * i / picks);
        samples.push_back({1.0 * (i + 1), t + noise(random), static_cast<std::size_t>(i)});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(refractionUtils::multiSegmentFit(samples, 2, segments).rms);
}
BENCHMARK(multiSegmentFit)->Args({200, 3})->Args({200, 10})->Args({1000, 10})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
