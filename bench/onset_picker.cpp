// Accuracy and speed of the embedded onset-picker network on held-out synthetic
// traces, side by side with the energy-ratio picker. Prints tables.
// Usage: bench_onset_picker [traces=600] [noise traces=300]

#include "ai_onset_picker.h"
#include "energy_ratio_picker.h"
#include "shared_constants.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// Measures two onset pickers against synthetic traces whose true onset is known. makeTrace adds
// wavelets to noise, main gives the same trace to both pickers, and the distance in samples from
// the true onset goes into a Tally for the trace's SNR range and one for all traces. Withheld
// picks are counted apart from the errors. Two further passes count picks withheld on pure noise
// and time the network alone. A single seeded generator feeds all the traces, so an added or
// removed random draw changes the traces that follow.
constexpr double pi = 3.14159265358979323846;

struct Synthetic {
    std::vector<double> samples;
    // Stays -1 for a trace without an arrival; otherwise the index where the first wavelet begins.
    int onset = -1;
    double snr = 0;
};

// A wavelet that is zero before its first sample and rises from it.
std::vector<double> causalWavelet(std::mt19937& rng, double period)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    // Between 2.5 and 5 periods plus two samples: a period of 20 gives 52 to 101 samples.
    const int length = int(period * (2.5 + 2.5 * u(rng))) + 2;
    const double phase = 2 * pi * u(rng);
    const double rise = (0.15 + 0.45 * u(rng)) * period;
    const double decay = (0.6 + 1.0 * u(rng)) * period;
    std::vector<double> w(size_t(length), 0.0);
    double peak = 0;
    // Starts at 1 so that w[0] stays zero and the signal begins at the onset without a jump. The
    // factors are a rise, a decay and an oscillation of random phase.
    for (int t = 1; t < length; ++t) {
        w[size_t(t)] = (1 - std::exp(-t / std::max(rise, 0.5))) * std::exp(-t / decay)
                       * std::sin(2 * pi * t / period + phase);
        peak = std::max(peak, std::abs(w[size_t(t)]));
    }
    const double sign = u(rng) < 0.5 ? -1.0 : 1.0;
    // Scales the largest absolute value to 1, with random polarity, so a caller's gain is directly
    // the peak amplitude. The small term avoids a division by zero.
    for (double& v : w)
        v *= sign / (peak + 1e-12);
    return w;
}

// Unit-RMS noise: white, or smoothed by a one- or two-pole low-pass of random corner.
std::vector<double> noise(std::mt19937& rng, int n)
{
    std::normal_distribution<double> g(0.0, 1.0);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int kind = int(u(rng) * 3);
    const double a = 0.3 + 0.65 * u(rng);
    std::vector<double> x(static_cast<size_t>(n));
    double s1 = 0, s2 = 0;
    for (double& v : x) {
        const double w = g(rng);
        // Both poles are updated whatever the kind, and the second is fed the first's new value. A
        // larger a, up to 0.95, smooths more strongly.
        s1 = a * s1 + (1 - a) * w;
        s2 = a * s2 + (1 - a) * s1;
        v = kind == 0 ? w : (kind == 1 ? s1 : s2);
    }
    double rms = 0;
    for (double v : x)
        rms += v * v;
    // Smoothing shrinks the amplitude, so the RMS is brought back to 1; without this the SNR would
    // mean something different for each noise kind.
    rms = std::sqrt(rms / n) + 1e-12;
    for (double& v : x)
        v /= rms;
    return x;
}

Synthetic makeTrace(std::mt19937& rng, int n, double snr, bool withArrival)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Synthetic t;
    t.snr = snr;
    t.samples = noise(rng, n);
    if (!withArrival)
        return t;
    // Leaves at least 30 samples before the onset and 200 after it: for n = 1000 it falls between
    // 30 and 799. The formula needs n above 230.
    t.onset = 30 + int(u(rng) * (n - 230));
    const double period = 6 + 39 * u(rng);
    std::vector<double> signal(size_t(n), 0.0);
    auto add = [&](int at, const std::vector<double>& w, double gain) {
        // Cuts off the part of a wavelet that would run past the end of the trace.
        for (size_t k = 0; k < w.size() && at + int(k) < n; ++k)
            signal[size_t(at) + k] += gain * w[k];
    };
    add(t.onset, causalWavelet(rng, period), 1.0);
    // Adds up to four later arrivals with gains from 0.3 to 4, so the strongest arrival is often
    // not the first one. They start at least 0.7 of a period plus about three samples after the
    // onset, which therefore remains the earliest signal.
    const int later = int(u(rng) * 5);
    for (int i = 0; i < later; ++i) {
        const int at = t.onset + int(period * 0.7) + 3 + int(u(rng) * 400);
        if (at < n)
            add(at, causalWavelet(rng, period * (0.7 + 0.9 * u(rng))), 0.3 + 3.7 * u(rng));
    }
    // Noise has unit RMS and the first wavelet unit peak, so multiplying by snr gives exactly the
    // peak-to-RMS ratio asked for.
    for (int i = 0; i < n; ++i)
        t.samples[size_t(i)] += snr * signal[size_t(i)];
    return t;
}

// Interpolates linearly between sorted neighbours. For errors 1, 2, 4 and 10, the 90th percentile
// lies at position 2.7 and gives 4 + 6 * 0.7 = 8.2. The vector is taken by value because it gets
// sorted; an empty one gives NAN.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const double pos = p / 100.0 * double(v.size() - 1);
    const size_t lo = size_t(pos);
    const size_t hi = std::min(v.size() - 1, lo + 1);
    return v[lo] + (v[hi] - v[lo]) * (pos - double(lo));
}

// Each trace adds one to total and then either an error or a withheld count, so errors.size() +
// withheld equals total.
struct Tally {
    std::vector<double> errors; // picks given
    int withheld = 0;
    int total = 0;
};

// Median, P90 and mean cover given picks alone, so a picker that withholds its hard traces looks
// better here; read them with the last column.
void row(const char* label, const Tally& t)
{
    std::printf("  %-22s %5d  %7.1f  %7.1f  %7.1f  %6.1f %%\n", label, t.total, percentile(t.errors, 50),
                percentile(t.errors, 90), t.errors.empty() ? NAN : [&] {
                    double s = 0;
                    for (double e : t.errors)
                        s += e;
                    return s / double(t.errors.size());
                }(),
                t.total ? 100.0 * t.withheld / t.total : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 600;
    const int noiseCount = argc > 2 ? std::atoi(argv[2]) : 300;

    AiOnsetPicker picker;
    AiOnsetPickerOptions options;
    options.enabled = true;
    options.modelPath = onsetPickerModelPath;
    options.metaPath = onsetPickerMetaPath;
    QString error;
    if (!picker.ensureLoaded(options, &error)) {
        std::printf("cannot load the picker: %s\n", qPrintable(error));
        return 1;
    }

    std::mt19937 rng(20261217);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double bins[] = {2, 5, 10, 20, 50.0001};
    Tally ai[4], er[4], aiAll, erAll;
    for (int i = 0; i < count; ++i) {
        const int n = 1000 + int(u(rng) * 3000);
        // Uniform in the logarithm, so low ratios are as well represented as high ones: a draw of
        // 0.5 gives 10, the geometric mean of 2 and 50.
        const double snr = std::exp(std::log(2.0) + u(rng) * (std::log(50.0) - std::log(2.0)));
        const Synthetic t = makeTrace(rng, n, snr, true);
        int bin = 0;
        // Lower edges are inclusive, so 5 goes into the second range. Stopping at 3 keeps the
        // index valid and puts everything from 20 up in the last range.
        while (bin < 3 && snr >= bins[bin + 1])
            ++bin;
        // An empty result means the network withheld its pick; the energy-ratio picker below
        // signals the same with a negative index.
        const std::optional<int> p = picker.pick(t.samples, {}, false, options, &error);
        for (Tally* tally : {&ai[bin], &aiAll}) {
            ++tally->total;
            if (p)
                tally->errors.push_back(std::abs(*p - t.onset));
            else
                ++tally->withheld;
        }
        const int e = energyRatioPick(t.samples, sampleMean(t.samples), 20);
        for (Tally* tally : {&er[bin], &erAll}) {
            ++tally->total;
            if (e >= 0)
                tally->errors.push_back(std::abs(e - t.onset));
            else
                ++tally->withheld;
        }
    }

    std::printf("Onset picker on %d held-out synthetic traces (1000-4000 samples, SNR 2-50 = first-arrival peak "
                "over noise RMS)\n",
                count);
    std::printf("  %-22s %5s  %7s  %7s  %7s  %8s\n", "picker / SNR", "n", "median", "P90", "mean", "no pick");
    const char* names[] = {"2-5", "5-10", "10-20", "20-50"};
    for (int b = 0; b < 4; ++b) {
        char label[64];
        std::snprintf(label, sizeof label, "network, SNR %s", names[b]);
        row(label, ai[b]);
        std::snprintf(label, sizeof label, "energy ratio, SNR %s", names[b]);
        row(label, er[b]);
    }
    row("network, all", aiAll);
    row("energy ratio, all", erAll);
    // Errors with a withheld pick counted as a miss of the whole trace length
    // would hide nothing: report the share within 2 and 6 samples of all traces.
    auto within = [](const Tally& t, double limit) {
        // Divides by all traces, so withheld picks count as misses: 450 close picks out of 600
        // traces give 75 %, however many were withheld.
        return 100.0 * double(std::count_if(t.errors.begin(), t.errors.end(), [&](double e) { return e <= limit; }))
               / std::max(1, t.total);
    };
    std::printf("  share of all traces picked within 2 / 6 samples: network %.1f %% / %.1f %%, energy ratio "
                "%.1f %% / %.1f %%\n",
                within(aiAll, 2), within(aiAll, 6), within(erAll, 2), within(erAll, 6));

    int withheld = 0;
    for (int i = 0; i < noiseCount; ++i) {
        const Synthetic t = makeTrace(rng, 1000 + int(u(rng) * 3000), 0, false);
        if (!picker.pick(t.samples, {}, false, options, &error))
            ++withheld;
    }
    std::printf("Pure noise: %d traces, picks withheld on %.1f %%\n", noiseCount,
                100.0 * withheld / std::max(1, noiseCount));

    // The traces are built before the clock starts, and the model was loaded earlier, so neither
    // adds to the time.
    std::vector<Synthetic> shot;
    for (int i = 0; i < 48; ++i)
        shot.push_back(makeTrace(rng, 4000, 10, true));
    double best = 1e9;
    for (int repeat = 0; repeat < 5; ++repeat) {
        const auto start = std::chrono::steady_clock::now();
        for (const Synthetic& t : shot)
            picker.pick(t.samples, {}, false, options, &error);
        // The shortest of the repeats is the one least disturbed by other load.
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("Speed: 48 traces of 4000 samples picked in %.3f s (best of 5, one intra-op thread)\n", best);
    return 0;
}
