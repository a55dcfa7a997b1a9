// The synthetic inversion of the tests, in full: two layers (700 over
// 2200 m/s, interface 6 m below the ground), 48 geophones 2 m apart, 12 shots,
// sloping ground; the default starting model inverted for 10 iterations.
// Prints the misfit per iteration and, depth by depth, the true and the
// recovered velocities of the well-covered cells (at least 5 m of rays).

#include "../tests/core/synthetic_survey.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

int main()
{
    const auto start = std::chrono::steady_clock::now();
    const synthetic::InversionRun run = synthetic::invertSlopedTwoLayerSurvey(10, true);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("\n%-10s %-14s\n", "iteration", "RMS misfit ms");
    for (std::size_t i = 0; i < run.rms.size(); ++i)
        std::printf("%-10zu %-14.3f\n", i, 1000.0 * run.rms[i]);
    std::printf("(10 iterations and 11 misfit passes: %.2f s)\n\n", elapsed);

    std::printf("well-covered cells (ray length >= 5 m) per depth below the ground\n");
    std::printf("%-10s %-8s %-10s %-10s %-22s %-10s\n", "depth m", "cells", "true m/s", "start m/s",
                "recovered m/s mean", "min - max");
    for (int r = 0; r < run.rows; ++r) {
        double sum = 0.0, lo = 1e300, hi = 0.0, truth = 0.0;
        int n = 0;
        for (int c = 0; c < run.cols; ++c) {
            const int i = c + r * run.cols;
            if (run.coverage[i] < 5.0)
                continue;
            sum += run.velocity[i];
            lo = std::min(lo, run.velocity[i]);
            hi = std::max(hi, run.velocity[i]);
            truth = run.trueVelocity[i];
            ++n;
        }
        if (n == 0)
            continue;
        std::printf("%-10s %-8d %-10.0f %-10.0f %-22.0f %.0f - %.0f\n",
                    (std::to_string(r) + "-" + std::to_string(r + 1)).c_str(), n, truth,
                    Grid::defaultModelVelocity(r), sum / n, lo, hi);
    }
    return 0;
}
