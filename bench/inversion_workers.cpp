// How one inversion iteration scales with the worker count, on a field-size
// grid (232 x 100 cells of 0.25 m, 6 nodes per side) under 57 geophones with
// 48 shots. Per worker count: the forward pass alone, one whole iteration with
// the default settings (20 solver passes, geostatistical smoothing over 4
// cells), and the cost of one solver pass (the difference between 41 and 1
// passes, over 40). Each figure is the shortest of a few runs on a fresh
// document (the least disturbed by other load). The last column says whether the model equals the one-worker
// model bit for bit.
//
//   bench_inversion_workers [runs per figure, default 3] [worker counts ...]

#include "../tests/core/synthetic_survey.h"
#include "bench_timing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::seconds;

synthetic::SurveyLayout fieldLayout()
{
    synthetic::SurveyLayout l;
    l.geophones = 57;
    l.spacing = 1.0;
    l.elevation = [](double x) { return 120.0 - 0.085 * x + 0.4 * std::sin(x / 9.0); };
    l.shots = synthetic::evenShots(l, 48);
    l.cellSide = 0.25;
    l.rows = 100;
    l.nodesPerSide = 6;
    return l;
}

// Picks from a layered truth, then the default starting model.
std::unique_ptr<TomoDocument> freshDocument(const synthetic::SurveyLayout& l)
{
    auto doc = synthetic::makeDocument(l);
    synthetic::installGrid(*doc, l, [&](int r) {
        const double depth = (r + 0.5) * l.cellSide;
        return depth < 6.0 ? 1.0 / (400.0 + 40.0 * depth) : 1.0 / 2200.0;
    });
    synthetic::pickFromCurrentGrid(*doc, raytracing::hardwareWorkerCount());
    synthetic::installDefaultGrid(*doc, l);
    return doc;
}

double shortest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

// Wall time of one iteration (without the grid rebuild) with `passes` solver
// passes; *model gets the smoothed slowness.
double iterationSeconds(const synthetic::SurveyLayout& l, int workers, int passes, std::vector<double>* model)
{
    auto doc = freshDocument(l);
    const auto a = Clock::now();
    std::vector<double> s = doc->runTomography_fast(workers, passes, 4, false, 3, false, 0.8);
    const double t = seconds(a, Clock::now());
    if (model)
        *model = std::move(s);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    // The library reports progress on standard output; the table goes through stdio.
    std::cout.setstate(std::ios::badbit);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i)
        counts.push_back(std::max(1, std::atoi(argv[i])));
    if (counts.empty())
        counts = {1, 2, 4, 8};

    const synthetic::SurveyLayout l = fieldLayout();
    std::printf("CPUs this process may use: %d\n", raytracing::hardwareWorkerCount());
    std::printf("%-8s %-10s %-8s %-12s %-8s %-12s %-8s %s\n", "workers", "forward s", "x", "iteration s", "x",
                "solver pass s", "x", "same model");
    double forward1 = 0.0, iteration1 = 0.0, pass1 = 0.0;
    std::vector<double> model1;
    for (int n : counts) {
        std::vector<double> forward, iteration, pass;
        std::vector<double> model;
        for (int r = 0; r < runs; ++r) {
            {
                auto doc = freshDocument(l);
                std::vector<std::vector<double>> times;
                forward.push_back(benchtiming::timedForwardPass(*doc, n, times));
            }
            iteration.push_back(iterationSeconds(l, n, 20, &model));
            const double one = iterationSeconds(l, n, 1, nullptr);
            const double many = iterationSeconds(l, n, 41, nullptr);
            pass.push_back(std::max(0.0, many - one) / 40.0);
        }
        const double f = shortest(forward), it = shortest(iteration), p = shortest(pass);
        if (forward1 == 0.0) {
            forward1 = f;
            iteration1 = it;
            pass1 = p;
            model1 = model;
        }
        std::printf("%-8d %-10.3f %-8.2f %-12.3f %-8.2f %-12.4f %-8.2f %s\n", n, f, forward1 / f, it, iteration1 / it,
                    p, p > 0.0 ? pass1 / p : 0.0, model == model1 ? "yes" : "NO");
    }
    return 0;
}
