// Automatic picking runs, every step after the pick included, over field-like
// shots whose recordings have been damaged the ways real files come damaged:
// samples that are not numbers or overflow, dead and saturated channels,
// traces cut short or empty, odd sample intervals and delays, receivers that
// share a place or stand on the shot, and shot records whose lists do not
// match their spreads. Nothing may throw or crash, every pick stored must be
// a time inside its own trace, the network on worker threads must store what
// it stores on one, and a shot a run was cancelled before stays as it was.

#include "ai_onset_picker.h"
#include "auto_pick_run.h"
#include "pick_states.h"
#include "synthetic_field_shot.h"
#include "silenced_streams.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

namespace {

// One damage to one trace's samples, chosen by `kind`.
void damageSamples(std::vector<double>& s, int kind, std::mt19937_64& rng)
{
    std::uniform_int_distribution<std::size_t> at(0, s.empty() ? 0 : s.size() - 1);
    switch (kind) {
    case 0: // a few samples that are not numbers
        for (int i = 0; i < 3 && !s.empty(); ++i)
            s[at(rng)] = std::numeric_limits<double>::quiet_NaN();
        break;
    case 1: // an overflow
        if (!s.empty())
            s[at(rng)] = std::numeric_limits<double>::infinity();
        break;
    case 2: // a dead channel: zeros throughout
        std::fill(s.begin(), s.end(), 0.0);
        break;
    case 3: // a channel stuck at one level throughout
        std::fill(s.begin(), s.end(), 1e6);
        break;
    case 4: // saturated: every sample at the rails
        for (double& v : s)
            v = v < 0.0 ? -1.0 : 1.0;
        break;
    case 5: // cut short, possibly to nothing
        s.resize(std::uniform_int_distribution<std::size_t>(0, std::min<std::size_t>(s.size(), 400))(rng));
        break;
    case 6: // amplitudes near the top of the range
        for (double& v : s)
            v *= 1e300;
        break;
    default: // a single huge spike
        if (!s.empty())
            s[at(rng)] = 1e12;
        break;
    }
}

// One damage to one trace, chosen by `kind`.
void damageTrace(Trace& trace, int kind, std::mt19937_64& rng)
{
    switch (kind) {
    case 8: { // another sample interval than its neighbours, or none that makes sense
        const double intervals[] = {0.0005, 0.000125, 0.0, -0.001, std::numeric_limits<double>::quiet_NaN()};
        trace.sampleInterval = intervals[std::uniform_int_distribution<int>(0, 4)(rng)];
        break;
    }
    case 9: { // a recording delay
        const double delays[] = {-0.05, 0.3, 5.0, std::numeric_limits<double>::quiet_NaN()};
        trace.delay = delays[std::uniform_int_distribution<int>(0, 3)(rng)];
        break;
    }
    case 10: // its filtered copy out of step with it
        trace.filtered.assign(trace.samples.size() / 2, 1.0);
        break;
    default:
        trace.samples.modify([&](std::vector<double>& s) { damageSamples(s, kind, rng); });
        break;
    }
}

// A shot of a field-like line with some of its traces, receivers and picks
// damaged.
void addDamagedShot(TomoDocument& doc, FieldShotSpec spec, std::mt19937_64& rng)
{
    spec.seed = rng();
    spec.channels = std::uniform_int_distribution<int>(2, 30)(rng);
    addSyntheticFieldShot(doc, spec);
    TraceSet& set = doc.traceSets.back();
    std::uniform_int_distribution<int> chance(0, 99);
    for (Trace& trace : set.traces)
        if (chance(rng) < 40)
            damageTrace(trace, std::uniform_int_distribution<int>(0, 10)(rng), rng);
    // Half the shots carry the user's processing, a copy of each trace as
    // recorded (beside the copies damaged above).
    if (chance(rng) < 50) {
        for (Trace& trace : set.traces)
            if (trace.filtered.empty())
                trace.filtered = trace.samples;
        set.hasFiltered = set.showFiltered = true;
    }
    std::vector<Point2D>& spread = doc.goephonesStringSet.back();
    TravelTime& tt = doc.ttArray.back();
    switch (std::uniform_int_distribution<int>(0, 6)(rng)) {
    case 0: // two receivers at one place
        if (spread.size() > 2)
            spread[1] = spread[2];
        break;
    case 1: // a receiver on the shot
        if (!spread.empty())
            spread[spread.size() / 2] = tt.shotPos2d;
        break;
    case 2: // fewer traces than receivers
        if (!set.traces.empty())
            set.traces.pop_back();
        break;
    case 3: // a pick list shorter than the spread
        if (!tt.ttMisurati.empty())
            tt.ttMisurati.pop_back();
        break;
    case 4: // picks already there, some of them nonsense
        for (double& t : tt.ttMisurati) {
            const double markers[] = {pickstate::NoPick, pickstate::Rejected, 0.02, 1e9,
                                      std::numeric_limits<double>::quiet_NaN(), 0.0};
            t = markers[std::uniform_int_distribution<int>(0, 5)(rng)];
        }
        break;
    case 5: // a shot position that is no number
        tt.shotPos2d.x = std::numeric_limits<double>::quiet_NaN();
        break;
    default:
        break;
    }
}

} // namespace

TEST(AutoPickRunFuzz, DamagedRecordsNeverCrashAndEveryStoredPickLiesInsideItsTrace)
{
    SilencedStreams quiet;
    std::mt19937_64 rng(5813);
    const std::vector<FieldShotSpec> kinds = {fieldPickingShots().front(), fieldLineShots(0.001).front(),
                                              weakHalfCycleShots().front(), slowTopLayerShots().front()};
    for (int round = 0; round < 90; ++round) {
        SCOPED_TRACE(round);
        // The round's documents are made from a seed of their own, so that
        // the same damaged survey can be made twice.
        const std::uint64_t seed = rng();
        const auto damagedSurvey = [&](TomoDocument& doc) {
            std::mt19937_64 damage(seed);
            const int shots = std::uniform_int_distribution<int>(1, 2)(damage);
            for (int s = 0; s < shots; ++s)
                addDamagedShot(doc, kinds[static_cast<std::size_t>(round + s) % kinds.size()], damage);
        };
        TomoDocument doc;
        damagedSurvey(doc);
        // The network answers on one thread here (by default it takes up
        // to one a processor core).
        doc.aiOnsetPicker = std::make_shared<AiOnsetPicker>();
        doc.aiOnsetPicker->setThreadCount(1);
        // What the records held before the run: a value left as it was is
        // not the run's pick, and a cancelled shot keeps them all.
        std::vector<std::vector<double>> before;
        for (const TravelTime& tt : doc.ttArray)
            before.push_back(tt.ttMisurati);

        AutoPickRunOptions options;
        options.picker = round % 4 == 3 ? AutoPicker::EnergyRatio : AutoPicker::Network;
        options.traceSets = allTraceSets(doc);
        // As the window does where the user's processing is shown.
        options.useFiltered = round % 5 == 2;
        // Now and then Cancel is pressed once the first shot is under way:
        // the shots after it stay as they were. Progress never runs back or
        // past its total.
        const bool cancelAfterFirst = round % 3 == 1 && doc.ttArray.size() > 1;
        int asked = 0, lastDone = -1;
        bool progressInOrder = true;
        AutoPickRunCallbacks callbacks;
        callbacks.cancelled = [&] { return cancelAfterFirst && asked++ >= 1; };
        callbacks.progress = [&](int done, int total) {
            progressInOrder = progressInOrder && done >= lastDone && done <= total;
            lastDone = done;
        };
        AutoPickRunResult run;
        ASSERT_NO_THROW(run = runAutoPick(doc, options, callbacks));
        EXPECT_TRUE(progressInOrder);
        if (cancelAfterFirst) {
            EXPECT_TRUE(run.cancelled);
            for (std::size_t shot = 1; shot < doc.ttArray.size(); ++shot) {
                const std::vector<double>& now = doc.ttArray[shot].ttMisurati;
                ASSERT_EQ(now.size(), before[shot].size()) << "shot " << shot;
                for (std::size_t r = 0; r < now.size(); ++r)
                    EXPECT_TRUE(now[r] == before[shot][r] || (std::isnan(now[r]) && std::isnan(before[shot][r])))
                        << "a cancelled shot " << shot << " changed at receiver " << r;
            }
        }

        // The network on worker threads, as the main window runs it, stores
        // the same picks to the last bit.
        if (options.picker == AutoPicker::Network && round % 2 == 0 && !cancelAfterFirst) {
            TomoDocument threaded;
            damagedSurvey(threaded);
            threaded.aiOnsetPicker = std::make_shared<AiOnsetPicker>();
            threaded.aiOnsetPicker->setThreadCount(3);
            ASSERT_NO_THROW(runAutoPick(threaded, options));
            ASSERT_EQ(threaded.ttArray.size(), doc.ttArray.size());
            for (std::size_t shot = 0; shot < doc.ttArray.size(); ++shot) {
                const std::vector<double>& one = doc.ttArray[shot].ttMisurati;
                const std::vector<double>& many = threaded.ttArray[shot].ttMisurati;
                ASSERT_EQ(many.size(), one.size());
                for (std::size_t r = 0; r < one.size(); ++r)
                    EXPECT_TRUE(many[r] == one[r] || (std::isnan(many[r]) && std::isnan(one[r])))
                        << "shot " << shot << " receiver " << r << ": " << many[r] << " against " << one[r];
            }
        }

        for (std::size_t shot = 0; shot < doc.ttArray.size(); ++shot) {
            const TravelTime& tt = doc.ttArray[shot];
            const TraceSet& set = doc.traceSets[static_cast<std::size_t>(tt.traceSetID)];
            for (std::size_t r = 0; r < tt.ttMisurati.size(); ++r) {
                const double t = tt.ttMisurati[r];
                if (!(t > 0.0))
                    continue;
                // A pick the run did not store is the user's, whatever it is.
                if (r < before[shot].size() && (t == before[shot][r]))
                    continue;
                ASSERT_TRUE(std::isfinite(t)) << "shot " << shot << " receiver " << r;
                ASSERT_LT(r, set.traces.size()) << "a pick for a receiver without a trace";
                const Trace& trace = set.traces[r];
                ASSERT_TRUE(trace.sampleInterval > 0.0 && std::isfinite(trace.sampleInterval))
                    << "a pick on a trace that cannot be timed, receiver " << r;
                const double delay = std::isfinite(trace.delay) ? trace.delay : 0.0;
                EXPECT_GE(t, delay - 1e-9) << "shot " << shot << " receiver " << r;
                EXPECT_LE(t, delay + trace.sampleInterval * static_cast<double>(trace.samples.size()) + 1e-9)
                    << "shot " << shot << " receiver " << r;
            }
        }
    }
}
