/*
 * Filters one trace with a recursive low-pass, high-pass or band-pass. A run validates its
 * arguments, has liquid-dsp design the filter, and passes a cleaned, optionally tapered copy of
 * the samples through it. A design holds the filter in two forms: the library's object, which runs
 * the single forward pass, and plain coefficients, which zero-phase runs prefer. The buffer handed
 * from filter to filter is single precision. Failures come back as status codes with the output
 * left empty.
 */
#include "iir_filters.h"

#include "finite_samples.h"

#include <liquid/liquid.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <memory>

namespace {

constexpr const char* kHighPassPrefix = "HIGHPASS FILTER ERROR: ";
constexpr const char* kLowPassPrefix = "LOWPASS FILTER ERROR: ";
constexpr const char* kBandPassPrefix = "BANDPASS FILTER ERROR: ";

// Numbers outside 1 to 3 select Butterworth, so an unknown design is not an error.
liquid_iirdes_filtertype designFamily(int design)
{
    switch (design) {
    case 1: return LIQUID_IIRDES_CHEBY1;
    case 2: return LIQUID_IIRDES_CHEBY2;
    case 3: return LIQUID_IIRDES_BESSEL;
    default: return LIQUID_IIRDES_BUTTER;
    }
}

struct FilterDeleter {
    void operator()(iirfilt_rrrf_s* filter) const { iirfilt_rrrf_destroy(filter); }
};
using FilterHandle = std::unique_ptr<iirfilt_rrrf_s, FilterDeleter>;

void runForward(iirfilt_rrrf_s* filter, const std::vector<float>& input, std::vector<float>& output)
{
    // Without the reset, the tail of an earlier pass would ring into this one; filtfiltIir runs
    // the same object twice.
    iirfilt_rrrf_reset(filter);
    output.resize(input.size());
    for (std::size_t i = 0; i < input.size(); ++i)
        iirfilt_rrrf_execute(filter, input[i], &output[i]);
}

// One second-order section of a cascade, normalised so that a0 = 1.
struct Section {
    double b0, b1, b2, a1, a2;
};

// A designed filter: liquid-dsp's object and its second-order sections,
// which the zero-phase runs execute in double precision (the same
// recursion as the object's direct form II, without a call per sample).
struct Design {
    FilterHandle filter;
    std::vector<Section> sections;
    // Only the object decides whether the design worked. A valid design may have no sections, and
    // zero-phase runs then go through filtfiltIir.
    explicit operator bool() const { return bool(filter); }
};

// Designs the filter of one band; empty, with the prefixed message on the
// error stream, when liquid-dsp gives none.
Design designFilter(int order, double sampleRate, double cutoff, const IirFilterOptions& options,
                    liquid_iirdes_bandtype band, const char* prefix)
{
    const float fc = designedCutoffFraction(cutoff, sampleRate);
    Design d;
    d.filter.reset(iirfilt_rrrf_create_prototype(designFamily(options.design), band, LIQUID_IIRDES_SOS,
                                                 static_cast<unsigned>(order), fc, 0.0f, options.passbandRippleDb,
                                                 options.stopbandAttenuationDb));
    if (!d.filter) {
        std::cerr << prefix << "Failed to create filter" << '\n';
        return d;
    }
    // A section covers two orders and an odd order needs one more: order 4 gives 2, order 5 gives
    // (5 + 1) / 2 = 3. Each section takes three numbers in b and three in a, so order 5 fills 9 in
    // each.
    const unsigned count = (static_cast<unsigned>(order) + 1u) / 2u;
    std::vector<float> b(3u * count), a(3u * count);
    if (liquid_iirdes(designFamily(options.design), band, LIQUID_IIRDES_SOS, static_cast<unsigned>(order), fc, 0.0f,
                      options.passbandRippleDb, options.stopbandAttenuationDb, b.data(), a.data()) != 0)
        return d; // no sections: the object runs the filter
    for (unsigned k = 0; k < count; ++k) {
        const double a0 = a[3 * k];
        // The sections gathered so far are dropped too: a partial cascade would be a different
        // filter, while an empty list sends runFilters to the object.
        if (!(a0 != 0.0) || !std::isfinite(a0)) {
            d.sections.clear();
            return d;
        }
        d.sections.push_back(Section{b[3 * k] / a0, b[3 * k + 1] / a0, b[3 * k + 2] / a0, a[3 * k + 1] / a0,
                                     a[3 * k + 2] / a0});
    }
    return d;
}

// One pass of the cascade over the signal, from rest, in place. Every sample
// goes through all sections before the next one, so the sections' recursions
// overlap in the processor.
void runSections(const std::vector<Section>& sections, std::vector<double>& x, bool reversed)
{
    const std::size_t n = x.size();
    const std::size_t m = sections.size();
    std::vector<double> v1(m, 0.0), v2(m, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        // Reversed, the walk starts at the last sample, so no reversed copy is needed: with n = 5,
        // k = 0 reads and writes x[4].
        double& sample = x[reversed ? n - 1 - k : k];
        double value = sample;
        for (std::size_t j = 0; j < m; ++j) {
            const Section& s = sections[j];
            // v0 is the recursive half and comes first; the output then combines it with the two
            // older values. Below, v1 must move to v2 before it is overwritten. The result in
            // value is the next section's input.
            const double v0 = value - s.a1 * v1[j] - s.a2 * v2[j];
            value = s.b0 * v0 + s.b1 * v1[j] + s.b2 * v2[j];
            v2[j] = v1[j];
            v1[j] = v0;
        }
        sample = value;
    }
}

// Runs the filters one after the other over the samples, non-finite ones
// counting as 0. The ends are tapered
// once; for zero phase the signal is padded by reflection once, every filter
// runs forward and backward over the padded signal, and the result is cut back
// to the samples' length.
void runFilters(const std::vector<double>& samples, int order, const IirFilterOptions& options,
                std::initializer_list<const Design*> filters, std::vector<double>& output)
{
    std::vector<double> work = samples;
    // This has to come before the taper and the recursion: NaN times a zero weight is still NaN,
    // and a recursive filter would carry it into the samples that follow.
    zeroNonFinite(work);
    const std::size_t n = work.size();
    if (options.taperEnabled)
        taperTraceEnds(work, options.taperPercent);
    std::vector<float> signal(work.begin(), work.end());
    std::vector<float> next;
    if (options.zeroPhase) {
        // The padding lets the start-up of a pass fade outside the real samples. Order 4 with 1000
        // samples gives max(12, 100) = 100 per side, so 1200 samples are filtered.
        const std::size_t pad = std::max<std::size_t>(3u * static_cast<std::size_t>(order), n / 10);
        padSignalReflect(signal, pad, next);
        signal.swap(next);
        std::vector<double> padded;
        for (const Design* filter : filters) {
            if (filter->sections.empty()) {
                filtfiltIir(signal, filter->filter.get(), next);
                signal.swap(next);
                continue;
            }
            padded.assign(signal.begin(), signal.end());
            // The backward pass cancels the phase shift of the forward one and applies the gain
            // again, so a corner at -3 dB in the design ends up at -6 dB.
            runSections(filter->sections, padded, false);
            runSections(filter->sections, padded, true);
            signal.assign(padded.begin(), padded.end());
        }
        subVector(signal, pad, n, next);
        signal.swap(next);
    } else {
        // One causal pass per filter, without padding, so the filter's delay stays in the result.
        for (const Design* filter : filters) {
            runForward(filter->filter.get(), signal, next);
            signal.swap(next);
        }
    }
    output.assign(signal.begin(), signal.end());
}

// One low-pass or high-pass run; the band type selects the liquid-dsp design.
int singleBandFilter(const std::vector<double>& samples, int order, double sampleRate, double cutoff,
                     std::vector<double>& output, const IirFilterOptions& options,
                     liquid_iirdes_bandtype band, const char* prefix)
{
    // Clearing first leaves an empty result on the failures below. It also means output must not
    // be the same vector as samples.
    output.clear();
    std::string message;
    const int status = validateFilterParameters(samples, order, sampleRate, cutoff, message);
    if (status != IirFilterOk) {
        std::cerr << prefix << message << '\n';
        return status;
    }
    const Design filter = designFilter(order, sampleRate, cutoff, options, band, prefix);
    if (!filter)
        return IirFilterDesignFailed;
    runFilters(samples, order, options, {&filter}, output);
    return IirFilterOk;
}

} // namespace

namespace {

// The fraction of the sample rate asked for, before it is held to the range designed.
float askedCutoffFraction(double cutoff, double sampleRate)
{
    // 30 Hz at 1000 Hz gives 30 / 500 x 0.5 = 0.03. Both callers share this rounding to float, so
    // the clamp and the test for a raised cutoff agree at the limit.
    return static_cast<float>(cutoff / (sampleRate * 0.5)) * 0.5f;
}

} // namespace

float designedCutoffFraction(double cutoff, double sampleRate)
{
    // At 1000 Hz a cutoff of 0.1 Hz is 0.0001 and is raised to 0.0002, or 0.2 Hz; 499.5 Hz is
    // lowered to 499 Hz, which keeps the design below Nyquist at 0.5.
    return std::clamp(askedCutoffFraction(cutoff, sampleRate), lowestCutoffFraction, 0.499f);
}

bool cutoffBelowLowest(double cutoff, double sampleRate)
{
    return askedCutoffFraction(cutoff, sampleRate) < lowestCutoffFraction;
}

void taperTraceEnds(std::vector<double>& samples, float percent)
{
    // The negated test also leaves the samples alone for a NaN percentage.
    if (!(percent > 0.0f))
        return;
    const std::size_t total = samples.size();
    const float capped = std::min(percent, 50.0f);
    // 1000 samples at 5 percent give n = 50 per end. A short trace can give n = 0; the loop then
    // does not run, so nothing is divided by n.
    const auto n = static_cast<std::size_t>(static_cast<double>(static_cast<float>(total) * capped) / 100.0);
    const std::size_t ends = std::min(n, total / 2 + total % 2);
    for (std::size_t i = 0; i < ends; ++i) {
        // The weight rises from 0 at the outermost sample towards 1; with n = 50 it is 0.5 at i =
        // 25.
        const double weight = 0.5 * (1.0 - std::cos(M_PI * static_cast<double>(i) / static_cast<double>(n)));
        samples[i] *= weight;
        if (total - 1 - i != i)
            samples[total - 1 - i] *= weight;
    }
}

int validateFilterParameters(const std::vector<double>& samples, int order, double sampleRate,
                             double cutoff, std::string& message)
{
    if (samples.empty()) {
        message = "Input signal is empty";
        return IirFilterEmptyInput;
    }
    if (order < 1 || order > 12) {
        message = "Filter order must be between 1 and 12";
        return IirFilterBadOrder;
    }
    // A rate that is not a finite positive number cannot be designed for.
    if (!(sampleRate > 0.0) || !std::isfinite(sampleRate)) {
        message = "Sample rate must be positive";
        return IirFilterBadSampleRate;
    }
    const double nyquist = sampleRate * 0.5;
    // Negated comparisons reject a NaN cutoff too, and both ends are excluded: at 1000 Hz, 500 Hz
    // itself fails.
    if (!(cutoff > 0.0) || !(cutoff < nyquist)) {
        char text[64];
        std::snprintf(text, sizeof text, "%f", nyquist);
        message = std::string("Cutoff frequency must be between 0 and Nyquist frequency (") + text + " Hz)";
        return IirFilterBadCutoff;
    }
    // Order 4 needs at least 13 samples, one more than the shortest padding of 12, so the
    // reflection finds a real sample for each padded one.
    if (samples.size() < 3u * static_cast<std::size_t>(order) + 1u) {
        message = "Signal too short for the specified filter order";
        return IirFilterTooShort;
    }
    message.clear();
    return IirFilterOk;
}

int highPassFilter(const std::vector<double>& samples, int order, double sampleRate, double cutoff,
                   std::vector<double>& output, const IirFilterOptions& options)
{
    return singleBandFilter(samples, order, sampleRate, cutoff, output, options, LIQUID_IIRDES_HIGHPASS,
                            kHighPassPrefix);
}

int lowPassFilter(const std::vector<double>& samples, int order, double sampleRate, double cutoff,
                  std::vector<double>& output, const IirFilterOptions& options)
{
    return singleBandFilter(samples, order, sampleRate, cutoff, output, options, LIQUID_IIRDES_LOWPASS,
                            kLowPassPrefix);
}

int bandPassFilter(const std::vector<double>& samples, int order, double sampleRate, double lowCutoff,
                   double highCutoff, std::vector<double>& output, const IirFilterOptions& options)
{
    output.clear();
    std::string message;
    // This covers samples, order, rate and the low cutoff. The high one needs only the two tests
    // below, since lying above a positive cutoff makes it positive; a NaN fails the first.
    const int status = validateFilterParameters(samples, order, sampleRate, lowCutoff, message);
    if (status != IirFilterOk) {
        std::cerr << kBandPassPrefix << message << '\n';
        return status;
    }
    if (!(lowCutoff < highCutoff)) {
        std::cerr << kBandPassPrefix << "High cutoff must be greater than low cutoff" << '\n';
        return IirFilterBandOrder;
    }
    if (!(highCutoff < sampleRate * 0.5)) {
        std::cerr << kBandPassPrefix << "High cutoff must be less than Nyquist frequency" << '\n';
        return IirFilterHighAboveNyquist;
    }
    // A low-pass below the high cutoff, then a high-pass above the low one,
    // over one tapered and padded signal: the trace ends are tapered once.
    const Design lowPass =
        designFilter(order, sampleRate, highCutoff, options, LIQUID_IIRDES_LOWPASS, kLowPassPrefix);
    if (!lowPass)
        return IirFilterDesignFailed;
    // Both designs are made before filtering starts, so a failure here still leaves output empty.
    const Design highPass =
        designFilter(order, sampleRate, lowCutoff, options, LIQUID_IIRDES_HIGHPASS, kHighPassPrefix);
    if (!highPass)
        return IirFilterDesignFailed;
    runFilters(samples, order, options, {&lowPass, &highPass}, output);
    return IirFilterOk;
}

namespace {

double defaultCutoff(double cutoffFraction, double sampleRate)
{
    // The 1 Hz floor is applied last and wins over the cap: at 1000 Hz a fraction of 0.6 gives 475
    // Hz and 0.0005 gives 1 Hz. At rates of 2 Hz or less the floor is not below Nyquist, and
    // validation rejects it.
    return std::max(1.0, std::min(cutoffFraction * sampleRate, 0.95 * sampleRate * 0.5));
}


} // namespace

int highPassFilterDefault(const std::vector<double>& samples, int order, double sampleRate,
                          double cutoffFraction, std::vector<double>& output)
{
    return highPassFilter(samples, order, sampleRate, defaultCutoff(cutoffFraction, sampleRate), output,
                          defaultFilterOptions(order));
}

int lowPassFilterDefault(const std::vector<double>& samples, int order, double sampleRate,
                         double cutoffFraction, std::vector<double>& output)
{
    return lowPassFilter(samples, order, sampleRate, defaultCutoff(cutoffFraction, sampleRate), output,
                         defaultFilterOptions(order));
}

void padSignalReflect(const std::vector<float>& samples, std::size_t padLength, std::vector<float>& padded)
{
    padded.clear();
    const std::size_t n = samples.size();
    if (n == 0)
        return;
    padded.resize(n + 2 * padLength);
    // Samples 0 to 4 with padLength 2 get 2, 1 in front. Where the padding outruns the trace, min
    // holds it at the last sample.
    for (std::size_t k = 0; k < padLength; ++k)
        padded[k] = samples[std::min(padLength - k, n - 1)];
    std::copy(samples.begin(), samples.end(), padded.begin() + static_cast<std::ptrdiff_t>(padLength));
    for (std::size_t k = 0; k < padLength; ++k) {
        // In the same example 3, 2 follow sample 4. The test keeps the unsigned subtraction from
        // wrapping; beyond the trace's start, sample 0 is repeated.
        const std::size_t source = (n >= 2 + k) ? n - 2 - k : 0;
        padded[padLength + n + k] = samples[source];
    }
}

void filtfiltIir(const std::vector<float>& padded, iirfilt_rrrf_s* filter, std::vector<float>& output)
{
    std::vector<float> forward;
    runForward(filter, padded, forward);
    // Reversing between the passes makes the second one run backward in time; the last reverse
    // restores the order.
    std::reverse(forward.begin(), forward.end());
    runForward(filter, forward, output);
    std::reverse(output.begin(), output.end());
}

void subVector(const std::vector<float>& samples, std::size_t start, std::size_t count, std::vector<float>& output)
{
    output.clear();
    if (start >= samples.size())
        return;
    // Clipping against what is left, instead of adding start and count first, avoids overflow: 10
    // samples from 8 with a count of 5 give the last 2.
    const std::size_t end = start + std::min(count, samples.size() - start);
    output.assign(samples.begin() + static_cast<std::ptrdiff_t>(start),
                  samples.begin() + static_cast<std::ptrdiff_t>(end));
}

IirFilterOptions defaultFilterOptions(int order)
{
    // Apart from order, these values match the struct's own initialisers, so a changed default has
    // to be changed in both places.
    IirFilterOptions options;
    options.order = order;
    options.design = 0;
    options.zeroPhase = true;
    options.passbandRippleDb = 1.0f;
    options.stopbandAttenuationDb = 40.0f;
    options.taperEnabled = true;
    options.taperPercent = 5.0f;
    return options;
}
