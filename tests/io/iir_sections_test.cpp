// The zero-phase filters run their second-order sections in double precision;
// the result must match liquid-dsp's own filter object run the same way.
#include "iir_filters.h"

#include <liquid/liquid.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// What lowPassFilter / highPassFilter do, with liquid-dsp executing the filter.
std::vector<double> referenceRun(const std::vector<double>& samples, int order, double rate, double cutoff,
                                 liquid_iirdes_bandtype band, liquid_iirdes_filtertype family)
{
    // The taper changes its argument in place, so it works on a copy and the caller's samples stay
    // as they were.
    std::vector<double> work = samples;
    taperTraceEnds(work, 5.0f);
    std::vector<float> signal(work.begin(), work.end()), padded, filtered, cut;
    // The padding is three times the order or a tenth of the trace, whichever is longer. With 3000
    // samples the tenth wins: 300 against 24 at order 8.
    const std::size_t pad = std::max<std::size_t>(3u * static_cast<std::size_t>(order), samples.size() / 10);
    padSignalReflect(signal, pad, padded);
    // The expression reduces to cutoff / rate, the fraction of the sampling rate that liquid-dsp
    // expects: 100 Hz at 1000 Hz gives 0.1. The clamp keeps it strictly between 0 and 0.5.
    float fc = std::clamp(static_cast<float>(cutoff / (rate * 0.5)) * 0.5f, 0.001f, 0.499f);
    iirfilt_rrrf q = iirfilt_rrrf_create_prototype(family, band, LIQUID_IIRDES_SOS, static_cast<unsigned>(order),
                                                   fc, 0.0f, 1.0f, 40.0f);
    filtfiltIir(padded, q, filtered);
    // The filter object comes from a C interface and has no destructor, so it is released by hand
    // once the run is over.
    iirfilt_rrrf_destroy(q);
    // Cutting with the same pad that was added brings the result back to the length and position
    // of the input.
    subVector(filtered, pad, samples.size(), cut);
    return std::vector<double>(cut.begin(), cut.end());
}

} // namespace

TEST(IirSections, MatchLiquidDspsOwnExecution)
{
    // A fixed seed repeats the same noise on each run. Noise has energy at all frequencies, so
    // both pass band and stop band are exercised.
    std::mt19937 rng(5);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<double> trace(3000);
    for (double& v : trace)
        v = noise(rng);
    struct Case {
        int order;
        double cutoff;
        bool low;
        int design;
        liquid_iirdes_filtertype family;
    };
    // Each row names the design twice, as the option number for the filter under test and as
    // liquid-dsp's family for the reference; the two must agree.
    const Case cases[] = {
        {4, 100.0, true, 0, LIQUID_IIRDES_BUTTER},  {1, 30.0, false, 0, LIQUID_IIRDES_BUTTER},
        {5, 250.0, true, 0, LIQUID_IIRDES_BUTTER},  {8, 12.0, false, 0, LIQUID_IIRDES_BUTTER},
        {4, 60.0, true, 1, LIQUID_IIRDES_CHEBY1},   {3, 40.0, false, 2, LIQUID_IIRDES_CHEBY2},
        {4, 80.0, true, 3, LIQUID_IIRDES_BESSEL},
    };
    for (const Case& c : cases) {
        IirFilterOptions o;
        o.design = c.design;
        std::vector<double> out;
        const int status = c.low ? lowPassFilter(trace, c.order, 1000.0, c.cutoff, out, o)
                                 : highPassFilter(trace, c.order, 1000.0, c.cutoff, out, o);
        ASSERT_EQ(status, 0);
        const std::vector<double> ref = referenceRun(trace, c.order, 1000.0, c.cutoff,
                                                     c.low ? LIQUID_IIRDES_LOWPASS : LIQUID_IIRDES_HIGHPASS, c.family);
        ASSERT_EQ(out.size(), ref.size());
        double worst = 0.0, scale = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            worst = std::max(worst, std::fabs(out[i] - ref[i]));
            scale = std::max(scale, std::fabs(ref[i]));
        }
        // The bound is relative to the largest reference sample, because the reference runs on
        // floats and cannot match to the last digit.
        EXPECT_LT(worst, 1e-3 * scale) << "order " << c.order << " cutoff " << c.cutoff << " design " << c.design;
    }
}
