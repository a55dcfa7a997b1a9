/*
 * Picks one sample by scoring every candidate with freshly summed window energies, so the cost
 * grows with trace length times window; the caller passes in the mean.
 */
#include "energy_ratio_picker.h"

#include <cmath>
#include <cstddef>

double sampleMean(const std::vector<double>& samples)
{
    if (samples.empty())
        return 0.0;
    double sum = 0.0;
    for (double s : samples)
        sum += s;
    return sum / static_cast<double>(samples.size());
}

int energyRatioPick(const std::vector<double>& samples, double mean, unsigned window)
{
    const std::size_t n = samples.size();
    const std::size_t w = window;
    if (w == 0 || n <= w)
        return -1;

    auto energy = [&](std::size_t first, std::size_t last) { // both included
        double sum = 0.0;
        for (std::size_t k = first; k <= last; ++k) {
            const double d = samples[k] - mean;
            sum += d * d;
        }
        return sum;
    };

    int best = -1;
    double bestValue = 0.0;
    // With window 2, five samples leave only j = 2 to try; four leave none, so -1 is returned.
    for (std::size_t j = w; j + w < n; ++j) {
        // Both sums include sample j, so a preceding energy of exact zeros makes the value 0 times
        // infinity or NaN, which never wins.
        const double before = energy(j - w, j);
        const double after = energy(j, j + w - 1);
        const double ratio = after / before;
        const double value = std::fabs(samples[j] - mean) * ratio * ratio * ratio;
        if (value > bestValue) { // false for NaN; the earliest maximum stays
            bestValue = value;
            best = static_cast<int>(j);
        }
    }
    return best;
}
