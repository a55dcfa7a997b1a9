// Picks on the air wave: where the ground near the shot is slower than sound
// the air wave comes first, and a pick on it moves to the ground arrival the
// trace shows after it; a ground arrival that itself travels at about the
// speed of sound stays picked; a pick on the sound line is removed only where
// the ground surely comes clearly later and the trace shows nothing there.
#include "air_wave_picks.h"
#include "pick_states.h"
#include "picking_fixture.h"
#include "synthetic_field_shot.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The synthetic shots carry an air wave at 340 m/s, half as strong as the
// first arrival, that rings at 120 Hz for a few milliseconds.
constexpr double kAir = 340.0;

// 30 channels at 1 m from a shot 0.5 m before the first, sampled every
// 0.25 ms, quiet enough that every first break stands clear of the noise.
FieldShotSpec nearShot(std::vector<double> velocities, std::vector<double> thicknesses)
{
    FieldShotSpec s;
    s.channels = 30;
    s.spacing = 1.0;
    s.sourceX = -0.5;
    s.preTrigger = 0.02;
    s.afterShot = 0.2;
    s.velocities = std::move(velocities);
    s.thicknesses = std::move(thicknesses);
    s.deadChannel = -1;
    s.clipNearest = false;
    s.farSnr = 30.0;
    s.seed = 41;
    return s;
}

// Stores `time` (s) as the pick of channel k, on the sample it falls in.
void pickAt(TomoDocument& doc, std::size_t k, double time)
{
    ASSERT_TRUE(pickingfixture::pickAtTime(doc, k, time));
}

// Picks every channel as a picker that takes the first thing its trace shows
// would: the earlier of the true first break and the air wave.
std::vector<double> pickFirstOfAirAndGround(TomoDocument& doc, const FieldShotSpec& spec,
                                            std::vector<double>& truth)
{
    truth = addSyntheticFieldShot(doc, spec);
    std::vector<double> picked(truth.size());
    for (std::size_t k = 0; k < truth.size(); ++k) {
        const double distance = std::fabs(spec.firstReceiverX + spec.spacing * static_cast<double>(k) - spec.sourceX);
        picked[k] = std::min(truth[k], distance / kAir);
        pickAt(doc, k, picked[k]);
    }
    return picked;
}

} // namespace

TEST(AirWave, MovesAirWavePicksToTheSlowerGroundArrivalAfterThem)
{
    // 250 m/s over 900 m/s: the air wave comes first out to about 10 m and
    // more than 5 ms before the ground from 5 to 7.5 m. Those picks move to
    // the ground's first break; the picks on the air wave that lie within
    // 5 ms of it, and the ground picks, stay as they are.
    TomoDocument doc;
    std::vector<double> truth;
    const FieldShotSpec spec = nearShot({250.0, 900.0, 2000.0}, {2.5, 8.0});
    const std::vector<double> picked = pickFirstOfAirAndGround(doc, spec, truth);
    const std::vector<double> before = doc.ttArray[0].ttMisurati;
    const int changed = movePicksOffTheAirWave(doc, 0, false);
    const std::vector<double>& after = doc.ttArray[0].ttMisurati;
    int early = 0, moved = 0;
    for (std::size_t k = 0; k < truth.size(); ++k) {
        if (after[k] != before[k])
            ++moved;
        if (truth[k] - picked[k] > 0.005) {
            ++early;
            EXPECT_NEAR(after[k], truth[k], 0.0015) << "channel " << k << " picked " << 1000 * picked[k] << " ms";
        } else if (picked[k] < truth[k] && after[k] != before[k]) {
            // An air-wave pick close to the ground's first break may go there.
            EXPECT_NEAR(after[k], truth[k], 0.0015) << "channel " << k;
        } else if (picked[k] >= truth[k]) {
            EXPECT_EQ(after[k], before[k]) << "channel " << k;
        }
    }
    EXPECT_GE(early, 3);
    EXPECT_EQ(changed, moved);
}

TEST(AirWave, KeepsAGroundArrivalThatTravelsAtTheSpeedOfSound)
{
    // A top layer at 340 m/s over 1500 m/s, and at 330 m/s (slower than the
    // air wave by less than its onset can be told from the ground's): the
    // near picks lie on the sound line and are the first breaks; none moves.
    // Nor where each first break's swings grow for several cycles, as the
    // first breaks of real records often do: a later, larger swing of one
    // arrival is no second arrival.
    struct Case {
        double top;
        bool growing;
    };
    for (const Case c : {Case{340.0, false}, Case{330.0, false}, Case{340.0, true}}) {
        TomoDocument doc;
        std::vector<double> truth = addSyntheticFieldShot(doc, nearShot({c.top, 1500.0}, {3.0}));
        for (std::size_t k = 0; k < truth.size() && c.growing; ++k) {
            Trace& trace = doc.traceSets[0].traces[k];
            std::vector<double> samples = trace.samples.toVector();
            // A 90 Hz first break whose swings grow over 15 ms, then ring on.
            for (std::size_t i = 0; i < samples.size(); ++i) {
                const double after = trace.delay + static_cast<double>(i) * trace.sampleInterval - truth[k];
                const double grown = std::min(1.0, after / 0.015);
                if (after > 0.0)
                    samples[i] = grown * grown * std::sin(2.0 * M_PI * 90.0 * after);
            }
            trace.samples = samples;
        }
        for (std::size_t k = 0; k < truth.size(); ++k)
            pickAt(doc, k, truth[k]);
        const std::vector<double> before = doc.ttArray[0].ttMisurati;
        EXPECT_EQ(movePicksOffTheAirWave(doc, 0, false), 0) << c.top << " m/s" << (c.growing ? ", growing" : "");
        EXPECT_EQ(doc.ttArray[0].ttMisurati, before) << c.top << " m/s" << (c.growing ? ", growing" : "");
    }
}

TEST(AirWave, RemovesAnAirWavePickOnlyWhereTheGroundSurelyComesLaterAndTheTraceShowsNothing)
{
    // The same slow ground; on the channel at 6.5 m the trace is silenced
    // from 2 ms after its air-wave pick on, so no later arrival can be found.
    // With the ground picks beyond it as they are, the chord from the shot
    // to them allows a ground arrival within 5 ms of the air wave: the pick
    // stays. With the next ground pick later (as the picks of a slower
    // ground would lie), the ground surely comes more than 5 ms later: the
    // pick goes.
    for (bool surelyLater : {false, true}) {
        TomoDocument doc;
        std::vector<double> truth;
        const FieldShotSpec spec = nearShot({250.0, 900.0, 2000.0}, {2.5, 8.0});
        const std::vector<double> picked = pickFirstOfAirAndGround(doc, spec, truth);
        const std::size_t k = 7; // 6.5 m from the shot
        Trace& trace = doc.traceSets[0].traces[k];
        std::vector<double> samples = trace.samples.toVector();
        const auto quietFrom = static_cast<std::size_t>((picked[k] + 0.002 - trace.delay) / trace.sampleInterval);
        std::fill(samples.begin() + static_cast<long>(quietFrom), samples.end(), 0.0);
        trace.samples = samples;
        if (surelyLater)
            for (std::size_t j = k + 1; j < truth.size(); ++j)
                pickAt(doc, j, picked[j] + 0.01);
        movePicksOffTheAirWave(doc, 0, false);
        const double after = doc.ttArray[0].ttMisurati[k];
        if (surelyLater)
            EXPECT_EQ(after, pickstate::Rejected);
        else
            EXPECT_NEAR(after, picked[k], 0.00025);
    }
}

TEST(AirWave, ReadsTheGroundBeyondOverALongerStretchThanTheThreeNearestPicks)
{
    // The same slow ground, its nearest ground picks beyond the air wave
    // (12.5 to 14.5 m) scattered as a picker's are, each within 5 ms of the
    // first break: the two nearest 2.5 ms early, the third 0.5 ms late. The
    // line through those three alone is carried back to 6.5 m below the
    // air-wave pick there, as if the ground came within 5 ms of it; read
    // over the stretch beyond them the ground comes 7 ms after it. The
    // air-wave picks at 5.5 and 6.5 m, 5.8 and 6.9 ms before the ground, go
    // to its first break (at 7.5 m the ground comes within the air wave's
    // first cycle, 5.5 ms after it, and the pick may stay).
    TomoDocument doc;
    std::vector<double> truth;
    const FieldShotSpec spec = nearShot({250.0, 900.0, 2000.0}, {2.5, 8.0});
    const std::vector<double> picked = pickFirstOfAirAndGround(doc, spec, truth);
    const struct {
        std::size_t channel; // distance from the shot: channel + 0.5 m
        double shift;        // s
    } scattered[] = {{12, -0.0025}, {13, -0.0025}, {14, 0.0005}};
    for (const auto& s : scattered)
        pickAt(doc, s.channel, truth[s.channel] + s.shift);
    movePicksOffTheAirWave(doc, 0, false);
    const std::vector<double>& after = doc.ttArray[0].ttMisurati;
    for (std::size_t k : {5, 6}) {
        ASSERT_GT(truth[k] - picked[k], 0.005) << "channel " << k;
        EXPECT_NEAR(after[k], truth[k], 0.0015) << "channel " << k << " picked " << 1000 * picked[k] << " ms";
    }
}

TEST(AirWave, LeavesAShotItCannotReadAlone)
{
    TomoDocument doc;
    EXPECT_EQ(movePicksOffTheAirWave(doc, 0, false), 0);
    EXPECT_EQ(movePicksOffTheAirWave(doc, -1, false), 0);
    addSyntheticFieldShot(doc, nearShot({250.0, 900.0}, {2.5}));
    EXPECT_EQ(movePicksOffTheAirWave(doc, 0, false), 0); // no picks yet
    doc.ttArray[0].traceSetID = 5;
    EXPECT_EQ(movePicksOffTheAirWave(doc, 0, false), 0);
}
