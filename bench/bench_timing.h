#pragma once
// Clocks and timed runs shared by the plain-main benchmarks.

#include "raytracing.h"

#include <chrono>
#include <ctime>
#include <vector>

namespace benchtiming {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// CPU time of the calling thread: less disturbed by other load than wall time.
inline double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// CPU time of every thread of the process so far.
inline double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// Wall time of one forward pass over every shot of `doc` with `workers`
// threads; `times` gets the traveltimes.
inline double timedForwardPass(TomoDocument& doc, int workers, std::vector<std::vector<double>>& times)
{
    std::vector<std::vector<int>> paths;
    const auto a = Clock::now();
    raytracing::traceAllShots(doc, workers, paths, &times);
    return seconds(a, Clock::now());
}

} // namespace benchtiming
