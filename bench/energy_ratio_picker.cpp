// Accuracy of the energy-ratio first-arrival picker on synthetic traces: a
// causal wavelet after Gaussian noise, onset known. Prints the pick error in
// samples against the signal-to-noise ratio (peak wavelet amplitude over noise
// RMS). This table is the baseline the neural-network picker is measured against.
#include "energy_ratio_picker.h"
#include "pick_statistics.h"
#include "synthetic_trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Measures how far picks fall from known onsets, with one table per sampling setting and one row
// per signal-to-noise ratio. For each trace printTable draws an onset and a frequency, has the
// noisy trace made, picks it and collects the signed and absolute error. One seeded generator runs
// through both tables, so runs repeat, but a change in the number of draws in the first table also
// changes the traces of the second.
struct Setting {
    double sampleInterval;
    double minFrequency;
    double maxFrequency;
};

void printTable(const Setting& setting, int tracesPerSnr, std::mt19937_64& rng)
{
    const double snrs[] = {3, 5, 7, 10, 15, 20, 30, 50};
    std::uniform_int_distribution<int> onsetDist(150, 700);
    std::uniform_real_distribution<double> freqDist(setting.minFrequency, setting.maxFrequency);

    // The length and onset range are literal text: keep them in step with onsetDist and with the
    // default length of SyntheticTraceSpec, which is not set here.
    std::printf("\n1000 samples at %.2f ms, onset uniform in 150..700, damped-sine wavelet %.0f..%.0f Hz, "
                "%d traces per SNR\n",
                setting.sampleInterval * 1000.0, setting.minFrequency, setting.maxFrequency, tracesPerSnr);
    std::printf("%6s %10s %10s %10s %10s %10s %10s\n", "SNR", "median|e|", "mean e", "p90|e|", "max|e|",
                "<=2 smp %", "no pick");
    for (double snr : snrs) {
        std::vector<double> absErrors;
        double sumError = 0.0;
        int within2 = 0, missing = 0;
        for (int k = 0; k < tracesPerSnr; ++k) {
            SyntheticTraceSpec spec;
            spec.sampleInterval = setting.sampleInterval;
            spec.onset = static_cast<std::size_t>(onsetDist(rng));
            spec.frequency = freqDist(rng);
            spec.snr = snr;
            const auto trace = makeSyntheticOnsetTrace(spec, rng);
            // The window is in samples, so 20 spans 5 ms at 0.25 ms and 10 ms at 0.5 ms; main's
            // heading repeats the number.
            const int pick = energyRatioPick(trace, sampleMean(trace), 20);
            // A negative result means no pick: it is counted apart and stays out of the error
            // statistics.
            if (pick < 0) {
                ++missing;
                continue;
            }
            // Negative when the pick is early, so the mean shows bias while the absolute errors
            // show scatter.
            const double e = pick - static_cast<double>(spec.onset);
            absErrors.push_back(std::fabs(e));
            sumError += e;
            within2 += std::fabs(e) <= 2.0;
        }
        // The mean and the maximum print as NAN when no trace was picked. The share within 2
        // samples is taken over every trace, so a missing pick counts against it: 441 good ones of
        // 500 give 88.2 % even if 10 had no pick.
        const double count = static_cast<double>(absErrors.size());
        std::printf("%6.0f %10.1f %10.2f %10.1f %10.0f %10.1f %10d\n", snr, percentile(absErrors, 0.5),
                    count > 0 ? sumError / count : NAN, percentile(absErrors, 0.9),
                    absErrors.empty() ? NAN : *std::max_element(absErrors.begin(), absErrors.end()),
                    100.0 * within2 / tracesPerSnr, missing);
    }
}

} // namespace

int main()
{
    std::mt19937_64 rng(20261217);
    std::printf("Energy-ratio picker (window 20 samples)\n");
    std::printf("error e = pick - onset in samples; SNR = peak wavelet amplitude / noise RMS\n");
    for (const Setting& setting : {Setting{0.00025, 30.0, 120.0}, Setting{0.0005, 20.0, 60.0}})
        printTable(setting, 500, rng);
    return 0;
}
