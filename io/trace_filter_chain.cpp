/*
 * Checks and runs a chain of optional notch and pass filters, and computes one-sided amplitude
 * spectra. applyFilterChain does not call checkFilterChain, so a caller that wants the parameters
 * checked does that first. autoImproveSamples works apart from the chain: it takes the highest
 * frequency found by autoImproveTrace and derives the cutoffs of two default filters from it. The
 * functions share no state and write their results into the caller's vectors.
 */
#include "trace_filter_chain.h"

#include "fft.h"
#include "finite_samples.h"
#include "notch_filter.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <valarray>

// Returns the first problem found, so a later one shows up only once the earlier is corrected.
// Settings of a filter that is switched off are ignored.
FilterChainProblem checkFilterChain(const FilterChainSettings& s, double nyquist)
{
    if (s.lowPass && s.lowPassCutoff >= nyquist)
        return FilterChainProblem::LowPassAboveNyquist;
    if (s.highPass && s.highPassCutoff >= nyquist)
        return FilterChainProblem::HighPassAboveNyquist;
    if (s.lowPass && s.highPass && s.highPassCutoff >= s.lowPassCutoff)
        return FilterChainProblem::BandInverted;
    if (s.notch && s.notchFrequency >= nyquist)
        return FilterChainProblem::NotchAboveNyquist;
    if ((s.lowPass && s.lowPassOrder < 1) || (s.highPass && s.highPassOrder < 1))
        return FilterChainProblem::BadOrder;
    // A cutoff the design would raise gives another filter than the one typed.
    if (s.lowPass && cutoffBelowLowest(s.lowPassCutoff, 2.0 * nyquist))
        return FilterChainProblem::LowPassBelowLowest;
    if (s.highPass && cutoffBelowLowest(s.highPassCutoff, 2.0 * nyquist))
        return FilterChainProblem::HighPassBelowLowest;
    return FilterChainProblem::None;
}

// The fraction refers to the sampling rate, which is twice the Nyquist frequency.
double lowestFilterCutoff(double nyquist) { return double(lowestCutoffFraction) * 2.0 * nyquist; }

int applyFilterChain(const std::vector<double>& samples, double sampleRate, const FilterChainSettings& s,
                     std::vector<double>& output, FilterChainStage* stage)
{
    if (stage)
        *stage = FilterChainStage::None;
    const bool pass = s.lowPass || s.highPass;
    // A band-pass has one order for both edges: low-pass 2 with high-pass 4 runs at 4.
    const int order = s.lowPass && s.highPass ? std::max(s.lowPassOrder, s.highPassOrder)
                      : s.lowPass             ? s.lowPassOrder
                                              : s.highPassOrder;
    // With no pass filter on, the order picked above is not used and the notch gets the options of
    // order 4.
    const IirFilterOptions options = defaultFilterOptions(pass ? order : 4);
    std::vector<double> notched;
    // Points at whichever trace the next filter reads, so the samples need no copy when the notch
    // is off.
    const std::vector<double>* input = &samples;
    if (s.notch) {
        const int code = notchFilter(samples, sampleRate, s.notchFrequency, s.notchQ, notched, options);
        if (code != 0) {
            if (stage)
                *stage = FilterChainStage::Notch;
            output.clear();
            return code;
        }
        input = &notched;
    }
    // With no pass filter on, the pointer tells whether the notch ran: its result is moved out,
    // otherwise the samples are copied.
    int code = 0;
    if (s.lowPass && s.highPass)
        code = bandPassFilter(*input, order, sampleRate, s.highPassCutoff, s.lowPassCutoff, output, options);
    else if (s.lowPass)
        code = lowPassFilter(*input, order, sampleRate, s.lowPassCutoff, output, options);
    else if (s.highPass)
        code = highPassFilter(*input, order, sampleRate, s.highPassCutoff, output, options);
    else if (input == &notched)
        output = std::move(notched);
    else
        output = samples;
    if (code != 0 && stage)
        *stage = FilterChainStage::Pass;
    return code;
}

void sumSpectrum(const std::vector<const std::vector<double>*>& traces, double sampleRate,
                 std::vector<double>& frequencies, std::vector<double>& amplitudes)
{
    frequencies.clear();
    amplitudes.clear();
    // Written as a negated comparison so that a NaN rate is turned away too.
    if (traces.empty() || !(sampleRate > 0.0) || !std::isfinite(sampleRate))
        return;
    // The transform is linear: the spectrum of the sum is the sum of the spectra.
    std::size_t n = 1;
    // Smallest power of two that holds the first trace: 1000 samples give 1024, an empty trace
    // gives 1.
    while (n < traces.front()->size())
        n <<= 1;
    std::vector<double> sum(n, 0.0);
    for (const std::vector<double>* t : traces) {
        const std::size_t m = std::min(n, t->size());
        // One NaN left in the sum would spread to every bin of the transform.
        for (std::size_t i = 0; i < m; ++i)
            sum[i] += finiteOrZero((*t)[i]);
    }
    std::valarray<std::complex<double>> spectrum;
    computeFFT(sum, spectrum);
    const double N = static_cast<double>(spectrum.size());
    // Compared as doubles, so a transform of length 1 still yields bin 0, which the integer N / 2
    // would drop.
    for (std::size_t j = 0; static_cast<double>(j) < N / 2.0; ++j) {
        const std::complex<double> c = spectrum[j] / N;
        frequencies.push_back(static_cast<double>(j) * sampleRate / N);
        amplitudes.push_back(std::abs(c));
    }
}

double autoImproveTrace(std::vector<double> samples, double rate, std::vector<double>& frequencies,
                        std::vector<double>& amplitudes)
{
    // Changes the by-value copy, so the caller's trace keeps its NaN and infinite samples.
    zeroNonFinite(samples);
    std::valarray<std::complex<double>> spectrum;
    computeFFT(samples, spectrum);
    const double N = static_cast<double>(spectrum.size());
    double highest = std::numeric_limits<double>::lowest();
    for (std::size_t j = 0; static_cast<double>(j) < N / 2.0; ++j) {
        const std::complex<double> c = spectrum[j] / N;
        const double f = static_cast<double>(j) / (N / rate);
        amplitudes.push_back(std::abs(c));
        frequencies.push_back(f);
        highest = std::max(highest, f);
    }
    return highest;
}

void autoImproveSamples(const std::vector<double>& samples, double rate, std::vector<double>& output)
{
    // Filled by the call below but not used further; only the returned highest frequency matters
    // here.
    std::vector<double> f, a;
    const double fmax = autoImproveTrace(samples, rate, f, a);
    std::vector<double> low;
    // 2 * fmax approximates the sampling rate, making the cutoff a fraction of it. For N = 1024 at
    // 4000 Hz, fmax is 511 * 3.90625 = 1996.1 Hz, so the low-pass gets 85 / 3992.2 = 0.0213 and
    // the high-pass 14 / 3992.2 = 0.0035.
    lowPassFilterDefault(samples, 1, rate, 85.0 / (2.0 * fmax), low);
    output.clear();
    highPassFilterDefault(low, 1, rate, 14.0 / (2.0 * fmax), output);
}
