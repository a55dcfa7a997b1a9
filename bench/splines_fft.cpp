// Spline evaluation (sequential sampling uses the cached interval; random
// abscissae need binary searches) and the radix-2 FFT.

#include "Splines.h"
#include "fft.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Times spline evaluation and computeFFT on synthetic sine data. Both sampling benchmarks build
// their spline through fill before the timed loop, so the loop measures only the 100000
// evaluations per iteration. One walks the abscissae in rising order, the other visits them in
// random order. Results go to DoNotOptimize so that the compiler cannot drop the work.
template <typename S>
void fill(S& s, int points)
{
    std::vector<double> x(points), y(points);
    for (int i = 0; i < points; ++i) {
        x[i] = i * 0.5;
        y[i] = std::sin(0.01 * i);
    }
    s.build(x, y);
}

template <typename S>
void sequentialSampling(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    S s;
    fill(s, points);
    // The knots end at 0.5 * (points - 1): 1000 points reach 499.5, giving a step of 0.004995. As
    // k stops at 99999, the last abscissa stays just inside the end knot.
    const double step = 0.5 * (points - 1) / 100000.0;
    for (auto _ : state) {
        double sum = 0.0;
        for (int k = 0; k < 100000; ++k)
            sum += s(k * step);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}

template <typename S>
void randomSampling(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    S s;
    fill(s, points);
    // The fixed seed repeats the same abscissae on each run; drawing them up front keeps the
    // generator out of the timing.
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> at(0.0, 0.5 * (points - 1));
    std::vector<double> xs(100000);
    for (double& v : xs)
        v = at(rng);
    for (auto _ : state) {
        double sum = 0.0;
        for (double v : xs)
            sum += s(v);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}

void fft(benchmark::State& state)
{
    std::vector<double> samples(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::sin(0.1 * double(i));
    std::valarray<std::complex<double>> out;
    for (auto _ : state) {
        computeFFT(samples, out);
        benchmark::DoNotOptimize(out[0]);
    }
}

} // namespace

BENCHMARK_TEMPLATE(sequentialSampling, Splines::LinearSpline)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(randomSampling, Splines::LinearSpline)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(sequentialSampling, Splines::CubicSpline)->Arg(1000)->Arg(100000);
BENCHMARK_TEMPLATE(randomSampling, Splines::CubicSpline)->Arg(1000)->Arg(100000);
BENCHMARK(fft)->Arg(256)->Arg(4096)->Arg(65536);

BENCHMARK_MAIN();
