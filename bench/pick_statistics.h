#pragma once
// Statistics of the pick error tables printed by the picker benchmarks.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// The value below which the share p (0..1) of the values lie (the nearest
// rank from below); NaN for no values.
inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const auto k = std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())));
    return values[k];
}
