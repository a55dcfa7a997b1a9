// Random user actions on an inconsistent survey (records of unequal lengths,
// bad trace-set ids, spreads missing, odd sample intervals) and random filter
// and gain parameters: nothing may throw, crash or leave an infinite or NaN
// attenuation behind.

#include "agc.h"
#include "arrival_plausibility.h"
#include "iir_filters.h"
#include "notch_filter.h"
#include "pick_quality.h"
#include "silenced_streams.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// A survey whose records disagree with each other in random ways.
void buildMessySurvey(TomoDocument& doc, std::mt19937_64& rng)
{
    // Zero is a possible draw, so spreads, sets, traces and shots can each be missing altogether.
    std::uniform_int_distribution<int> small(0, 6);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const int spreads = small(rng);
    for (int s = 0; s < spreads; ++s) {
        std::vector<Point2D> g;
        // The count is drawn once, in the loop's initialiser. Geophones sit 2.0 apart with a
        // jitter of at most 1.0, so their positions stay in order.
        for (int i = 0, n = small(rng) * 2; i < n; ++i)
            g.push_back({2.0 * i + unit(rng), 0.0});
        doc.goephonesStringSet.push_back(g);
    }
    const double intervals[] = {0.00025, 0.001, 0.0, -1.0, std::numeric_limits<double>::max(), NAN};
    const int sets = small(rng);
    for (int s = 0; s < sets; ++s) {
        TraceSet set;
        for (int t = 0, n = small(rng) * 2; t < n; ++t) {
            Trace trace;
            trace.waveType = small(rng) == 0 ? 2 : 3;
            const int length = small(rng) * 20;
            std::vector<double> samples;
            // The second half is a hundred times stronger, like a signal arriving after noise: of
            // 20 samples, 0 to 10 are weak and 11 to 19 strong.
            for (int k = 0; k < length; ++k)
                samples.push_back(unit(rng) * (k > length / 2 ? 10.0 : 0.1));
            trace.samples = std::move(samples);
            // These lengths are drawn apart from that of samples, so the three arrays of one trace
            // usually disagree.
            trace.samplesSX.assign(static_cast<std::size_t>(small(rng) * 10), 1.0);
            trace.samplesDX.assign(static_cast<std::size_t>(small(rng) * 10), 0.5);
            if (small(rng) < 2)
                trace.filtered = trace.samples;
            trace.sampleInterval = intervals[std::uniform_int_distribution<int>(0, 5)(rng)];
            trace.delay = unit(rng) * 0.01;
            trace.receiverX = 2.0 * t;
            set.traces.push_back(trace);
        }
        doc.traceSets.push_back(set);
    }
    const int shots = small(rng);
    for (int s = 0; s < shots; ++s) {
        TravelTime tt;
        // Both indices run from -1 to 5 whatever was built above. With two trace sets, for
        // instance, -1 and 2 to 5 name none.
        tt.indexStesa = small(rng) - 1;
        tt.traceSetID = small(rng) - 1;
        tt.shotPos2d = {unit(rng) * 10.0, 0.0};
        for (int i = 0, n = small(rng) * 2; i < n; ++i) {
            // Rebuilt for each receiver so that the one real time, between 0.01 and 0.06, is drawn
            // afresh; the three pick states, that time and NaN are equally likely.
            const double markers[] = {pickstate::NeverPicked, pickstate::NoPick, pickstate::Rejected,
                                      0.01 + 0.05 * std::fabs(unit(rng)), NAN};
            tt.ttMisurati.push_back(markers[std::uniform_int_distribution<int>(0, 4)(rng)]);
        }
        tt.ttCalcolati.assign(tt.ttMisurati.size(), 0.0);
        doc.ttArray.push_back(tt);
    }
    // Runs after spreads, sets and shots are filled in. The removal below has to follow it, so
    // that the array ends up shorter than this call left it.
    doc.initAttenuationArray();
    if (small(rng) == 0 && !doc.att_array.empty())
        doc.att_array.pop_back(); // one record short
}

} // namespace

TEST(TraceProcessingFuzz, DocumentActionsOnInconsistentSurveys)
{
    SilencedStreams quiet;
    std::mt19937_64 rng(777);
    // A survey holds at most 6 spreads, sets or shots and 12 traces per set, so this range falls
    // off both ends of every list.
    std::uniform_int_distribution<int> index(-2, 12);
    std::uniform_int_distribution<int> action(0, 8);
    for (int round = 0; round < 300; ++round) {
        TomoDocument doc;
        buildMessySurvey(doc, rng);
        // The steps share one document, so each action meets whatever state the earlier ones left.
        for (int step = 0; step < 25; ++step) {
            const int a = index(rng), b = index(rng);
            ASSERT_NO_THROW({
                switch (action(rng)) {
                case 0: doc.autoPickTrace(a, b, step % 2 == 0); break;
                case 1: rejectImplausibleArrivals(doc, {a}); break;
                case 2:
                    doc.aiRejectRefractionOutliers(a);
                    rejectImplausibleArrivals(doc, {a, b});
                    break;
                case 3: doc.sampleAmplitudes(std::uniform_real_distribution<double>(-5.0, 40.0)(rng)); break;
                // Negative indices become huge unsigned ones here, -1 turning into 4294967295.
                // Adding 2 to b keeps the vector length valid: -2 gives an empty vector and 12
                // gives 14 values.
                case 4: doc.setPickAmplitude(static_cast<unsigned>(a), static_cast<unsigned>(b),
                                             std::vector<double>(static_cast<std::size_t>(b + 2), 0.5 * a));
                    break;
                case 5: doc.setMeasuredAmplitude(static_cast<unsigned>(a), static_cast<unsigned>(b), 0.25 * a); break;
                case 6: doc.initAttenuationReferences(); break;
                // The third argument runs from -60 to 360, while the longest trace has 120
                // samples.
                case 7: doc.storeAutomaticPick(a, b, index(rng) * 30, nullptr); break;
                default: doc.shotIndexForTraceSet(a); break;
                }
            }) << "round " << round << " step " << step;
        }
        // Checked once per round, after all 25 steps, so a failure names the round but not the
        // step that caused it.
        for (const signal_decay& record : doc.att_array)
            for (double v : record.attenuation)
                ASSERT_TRUE(std::isfinite(v)) << "round " << round;
    }
}

TEST(TraceProcessingFuzz, FilterAndGainParameters)
{
    SilencedStreams quiet;
    std::mt19937_64 rng(4242);
    // Must keep nine entries, because pick draws indices 0 to 8.
    const double odd[] = {0.0, -1.0, 1e-300, 1e300, NAN, INFINITY, 0.5, 250.0, 1000.0};
    std::uniform_int_distribution<int> pick(0, 8);
    std::uniform_int_distribution<int> length(0, 300);
    std::normal_distribution<double> noise(0.0, 1.0);
    for (int round = 0; round < 400; ++round) {
        std::vector<double> samples(static_cast<std::size_t>(length(rng)));
        for (double& s : samples)
            s = noise(rng);
        IirFilterOptions options;
        // Gives -2 to 6, so negative design values are tried too.
        options.design = pick(rng) - 2;
        options.zeroPhase = round % 2 == 0;
        options.taperPercent = static_cast<float>(odd[pick(rng)]);
        options.passbandRippleDb = static_cast<float>(odd[pick(rng)]);
        options.stopbandAttenuationDb = static_cast<float>(odd[pick(rng)]);
        // Even orders only, from -2 to 14, including zero.
        const int order = pick(rng) * 2 - 2;
        const double rate = odd[pick(rng)], f1 = odd[pick(rng)], f2 = odd[pick(rng)];
        std::vector<double> out;
        // Zero means success, with one output per input sample; any other status must leave the
        // output empty. An empty input is among the cases, as the length can be 0.
        if (lowPassFilter(samples, order, rate, f1, out, options) == 0) {
            ASSERT_EQ(out.size(), samples.size());
        } else {
            ASSERT_TRUE(out.empty());
        }
        // The results of these three calls are not compared with anything; they only have to
        // return. They share one output vector, so each call starts with what the previous one
        // left in it.
        highPassFilter(samples, order, rate, f1, out, options);
        bandPassFilter(samples, order, rate, f1, f2, out, options);
        highPassFilterDefault(samples, order, rate, odd[pick(rng)], out);
        if (notchFilter(samples, rate, f1, odd[pick(rng)], out, options) == 0) {
            ASSERT_EQ(out.size(), samples.size());
        }

        AGCParameters agc;
        // Gives types from -3 to 5.
        agc.type = pick(rng) - 3;
        agc.windowLength_ms = odd[pick(rng)];
        agc.targetLevel = odd[pick(rng)];
        // No status is looked at here: for any parameters the output must match the input in
        // length, even though the vector still holds an earlier filter's result.
        applyAGC(samples, out, rate, agc);
        ASSERT_EQ(out.size(), samples.size());
        agcWindowGain(samples, rate, out);
        ASSERT_EQ(out.size(), samples.size());
    }
}
