// Amplitude and attenuation records of the survey: the amplitude window
// after each pick, the reference receiver and the attenuation relative to it,
// which never becomes infinite or NaN, and refused indices.
#include "misfit_statistics.h"
#include "picking_fixture.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pickingfixture;

namespace {

// One shot at x = 0 over geophones at the given x, one trace per geophone of
// `samples` samples (all zero) at 1 ms; no picks yet.
struct AmplitudeSurvey {
    TomoDocument doc;
    AmplitudeSurvey(const std::vector<double>& xs, std::size_t samples = 40, double delay = 0.0)
    {
        std::vector<Point2D> spread;
        TraceSet set;
        for (double x : xs) {
            spread.push_back({x, 0.0});
            Trace t;
            t.waveType = 3;
            t.samples.assign(samples, 0.0);
            t.sampleInterval = 0.001;
            t.delay = delay;
            t.receiverX = x;
            set.traces.push_back(t);
        }
        doc.goephonesStringSet.push_back(spread);
        doc.traceSets.push_back(set);
        addShot(doc, 0, 0, 0.0);
        doc.initAttenuationArray();
    }
    signal_decay& record() { return doc.att_array[0]; }
    // Measures receiver r from a one-sample window: amplitude = value.
    void measure(unsigned r, double value) { doc.setPickAmplitude(0, r, {value}); }
};

} // namespace

TEST(AttenuationRecords, InitialRecordsFollowTheShots)
{
    TomoDocument doc;
    addSpread(doc, 5, 2.0);
    addShot(doc, 0, -1, 3.0);
    doc.ttArray[0].ttCalcolati.assign(7, -1.0);
    doc.initAttenuationArray();
    ASSERT_EQ(doc.att_array.size(), 1u);
    const signal_decay& r = doc.att_array[0];
    EXPECT_EQ(r.measured_amplitude, std::vector<double>(5, pickstate::NoPick));
    EXPECT_EQ(r.freqs, std::vector<double>(5, 50.0));
    EXPECT_EQ(r.sampling_window, std::vector<double>(5, 25.0));
    EXPECT_EQ(r.computed_attenuation.size(), 7u);
    EXPECT_EQ(r.traceSetID, -1);
    EXPECT_EQ(r.indexStesa, 0);
    EXPECT_EQ(r.shotPos2d.x, 3.0);
}

TEST(SampleAmplitudes, WindowStartsAtThePickMinusTheDelay)
{
    // Pick 0.010 s, delay -0.002 s, 1 ms sampling, 15 ms window: samples 12..26.
    AmplitudeSurvey s({10.0}, 40, -0.002);
    s.doc.traceSets[0].traces[0].samples.modify([](std::vector<double>& v) {
        std::fill(v.begin() + 12, v.begin() + 27, 1.0);
    });
    s.doc.ttArray[0].ttMisurati[0] = 0.010;
    s.doc.sampleAmplitudes(15.0);
    EXPECT_DOUBLE_EQ(s.record().measured_amplitude[0], 15.0 / 16.0); // all 15 ones, padded to 16
    EXPECT_EQ(s.record().freqs[0], 0.0);
    EXPECT_EQ(s.record().sampling_window[0], 15.0);
    EXPECT_EQ(s.doc.amplitudeWindow_ms, 15.0);

    // Near the end of a 20-sample trace only samples 12..19 exist.
    AmplitudeSurvey shortTrace({10.0}, 20, -0.002);
    shortTrace.doc.traceSets[0].traces[0].samples.modify([](std::vector<double>& v) {
        std::fill(v.begin() + 12, v.begin() + 20, 1.0);
    });
    shortTrace.doc.ttArray[0].ttMisurati[0] = 0.010;
    shortTrace.doc.sampleAmplitudes(15.0);
    EXPECT_DOUBLE_EQ(shortTrace.record().measured_amplitude[0], 1.0);

    // A pick beyond the last sample: empty window, amplitude and frequency 0.
    shortTrace.doc.ttArray[0].ttMisurati[0] = 0.5;
    shortTrace.doc.sampleAmplitudes(15.0);
    EXPECT_EQ(shortTrace.record().measured_amplitude[0], 0.0);
    EXPECT_EQ(shortTrace.record().freqs[0], 0.0);
}

TEST(SampleAmplitudes, UnpickedReceiversAndShotsWithoutTraces)
{
    AmplitudeSurvey s({2.0, 4.0, 6.0});
    s.doc.ttArray[0].ttMisurati = {pickstate::NeverPicked, pickstate::NoPick, pickstate::Rejected};
    s.doc.sampleAmplitudes(12.0);
    EXPECT_EQ(s.record().measured_amplitude, std::vector<double>(3, pickstate::NoPick));
    EXPECT_EQ(s.record().freqs, std::vector<double>(3, 50.0));
    EXPECT_EQ(s.doc.amplitudeWindow_ms, 12.0);
    EXPECT_EQ(s.record().refReceiver, -1);

    // An imported shot without traces is skipped; the next shot is still sampled.
    TomoDocument& doc = s.doc;
    doc.ttArray.insert(doc.ttArray.begin(), doc.ttArray[0]);
    doc.ttArray[0].traceSetID = -1;
    doc.att_array.insert(doc.att_array.begin(), doc.att_array[0]);
    doc.traceSets[0].traces[1].samples.modify([](std::vector<double>& v) { v[5] = 2.0; });
    doc.ttArray[1].ttMisurati = {0.0, 0.005, 0.0};
    testing::internal::CaptureStderr();
    doc.sampleAmplitudes(1.0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("shot 0 has no traces"), std::string::npos) << err;
    EXPECT_EQ(doc.att_array[1].measured_amplitude[1], 2.0);
}

TEST(SampleAmplitudes, AWindowShorterThanASampleLeavesNoAttenuationInUse)
{
    // Receivers at 2, 6, 10 and 14 m, each a constant level from its pick at 10 ms on.
    AmplitudeSurvey s({2.0, 6.0, 10.0, 14.0});
    const std::vector<double> level = {8.0, 4.0, 2.0, 1.0};
    for (std::size_t r = 0; r < level.size(); ++r)
        s.doc.traceSets[0].traces[r].samples.modify(
            [&](std::vector<double>& v) { std::fill(v.begin() + 10, v.end(), level[r]); });
    s.doc.ttArray[0].ttMisurati.assign(level.size(), 0.010);
    s.doc.ttArray[0].ttCalcolati.assign(level.size(), 0.0);
    s.record().computed_attenuation.assign(level.size(), 0.0);

    EXPECT_EQ(s.doc.sampleAmplitudes(15.0), 4u);
    ASSERT_EQ(s.record().refReceiver, 0);
    EXPECT_NEAR(s.record().attenuation[3], 20.0 * std::log10(8.0), 1e-9);
    EXPECT_EQ(computeMisfitStatistics(s.doc, true).attenuationValues, 3u);

    // Half a sample at 1 ms: no receiver measured, the decibels of the
    // 15 ms window no longer in use.
    EXPECT_EQ(s.doc.sampleAmplitudes(0.5), 0u);
    for (std::size_t r = 0; r < level.size(); ++r) {
        EXPECT_FALSE(signal_decay::isAmplitude(s.record().measured_amplitude[r])) << r;
        EXPECT_FALSE(s.record().usesAttenuation(r)) << r;
    }
    EXPECT_EQ(computeMisfitStatistics(s.doc, true).attenuationValues, 0u);
}

TEST(AttenuationReference, NearestReceiverAndDecibels)
{
    AmplitudeSurvey s({2.0, 6.0, 10.0});
    s.measure(1, 4.0);
    s.measure(2, 2.0);
    s.measure(0, 8.0);
    EXPECT_EQ(s.record().refReceiver, 0);
    EXPECT_EQ(s.record().refDistance, 2.0);
    EXPECT_EQ(s.record().refAmplitude, 8.0);
    EXPECT_NEAR(s.record().attenuation[1], 20 * std::log10(2.0), 1e-12);
    EXPECT_NEAR(s.record().attenuation[2], 20 * std::log10(4.0), 1e-12);
    // Receiver x of the measured trace comes from the spread.
    EXPECT_EQ(s.doc.traceSets[0].traces[0].receiverX, 2.0);
}

TEST(AttenuationReference, ZeroOrLostReferenceAmplitudeMovesTheReference)
{
    AmplitudeSurvey s({0.0, 2.0, 6.0, 10.0});
    s.measure(2, 4.0);
    s.measure(3, 1.0);
    // The receiver at the shot measures nothing (empty window): it must not
    // become a reference of amplitude 0.
    s.doc.setPickAmplitude(0, 0, {});
    EXPECT_EQ(s.record().measured_amplitude[0], 0.0);
    EXPECT_EQ(s.record().refReceiver, 2);
    for (double a : s.record().attenuation)
        EXPECT_TRUE(std::isfinite(a));
    EXPECT_NEAR(s.record().attenuation[3], 20 * std::log10(4.0), 1e-12);

    s.measure(1, 8.0);
    EXPECT_EQ(s.record().refReceiver, 1);
    EXPECT_NEAR(s.record().attenuation[3], 20 * std::log10(8.0), 1e-12);

    // The reference's pick is rejected: the reference moves to the next valid receiver.
    s.doc.setMeasuredAmplitude(0, 1, pickstate::Rejected);
    EXPECT_EQ(s.record().refReceiver, 2);
    EXPECT_EQ(s.record().refAmplitude, 4.0);
    EXPECT_NEAR(s.record().attenuation[3], 20 * std::log10(4.0), 1e-12);

    // No valid amplitude left: no reference, and nothing infinite or NaN.
    s.doc.setMeasuredAmplitude(0, 2, pickstate::NoPick);
    s.doc.setMeasuredAmplitude(0, 3, pickstate::Rejected);
    EXPECT_EQ(s.record().refReceiver, -1);
    s.doc.setPickAmplitude(0, 3, {0.0, 0.0});
    EXPECT_EQ(s.record().refReceiver, -1);
    for (double a : s.record().attenuation)
        EXPECT_TRUE(std::isfinite(a));
}

TEST(AttenuationReference, ProjectLoadSearchUsesTheShotsOwnTraceSet)
{
    TomoDocument doc;
    EXPECT_FALSE(doc.has_attenuation);
    doc.initAttenuationReferences();
    EXPECT_FALSE(doc.has_attenuation);

    addSpread(doc, 4, 4.0); // geophones 0, 4, 8, 12
    addTraceSet(doc, 0, 12.0, 1000.0, 0.0, 1); // trace set 0: shot at 12
    addTraceSet(doc, 0, 0.0, 1000.0, 0.0, 2);  // trace set 1: shot at 0
    addShot(doc, 0, 1, 0.0);                   // shot 0 recorded in trace set 1
    addShot(doc, 0, 0, 12.0);                  // shot 1 recorded in trace set 0
    doc.initAttenuationArray();
    doc.att_array[0].measured_amplitude = {9.0, 5.0, 3.0, 1.0};
    doc.att_array[1].measured_amplitude = {1.0, 3.0, 5.0, 9.0};
    // The receivers of trace set 1 are placed differently: 1, 5, 9, 13.
    for (int j = 0; j < 4; ++j)
        doc.traceSets[1].traces[static_cast<std::size_t>(j)].receiverX = 1.0 + 4.0 * j;
    doc.initAttenuationReferences();
    EXPECT_TRUE(doc.has_attenuation);
    // Shot 0 at x 0 over trace set 1: nearest receiver is trace 0 at 1 m.
    EXPECT_EQ(doc.att_array[0].refReceiver, 0);
    EXPECT_EQ(doc.att_array[0].refDistance, 1.0);
    // Shot 1 at x 12 over trace set 0: the receiver at the shot (distance 0)
    // never qualifies here, the one at 8 m does.
    EXPECT_EQ(doc.att_array[1].refReceiver, 2);
    EXPECT_EQ(doc.att_array[1].refDistance, 4.0);
}

TEST(AttenuationRecords, BadIndicesAreRefused)
{
    AmplitudeSurvey s({2.0, 4.0});
    testing::internal::CaptureStderr();
    s.doc.setMeasuredAmplitude(1, 0, 3.0);
    s.doc.setMeasuredAmplitude(0, 2, 3.0);
    s.doc.setPickAmplitude(3, 0, {1.0});
    s.doc.setPickAmplitude(0, 7, {1.0});
    s.doc.ttArray[0].traceSetID = 4;
    s.doc.setPickAmplitude(0, 0, {1.0});
    s.doc.ttArray[0].traceSetID = 0;
    s.doc.ttArray[0].indexStesa = 9; // no spread: amplitude kept, no reference distance
    s.doc.setPickAmplitude(0, 0, {1.0});
    s.doc.setMeasuredAmplitude(0, 1, 2.0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("setMeasuredAmplitude: no amplitude slot for shot 1, receiver 0."), std::string::npos);
    EXPECT_NE(err.find("setPickAmplitude: shot 0 has no trace set."), std::string::npos);
    EXPECT_EQ(s.record().measured_amplitude, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(s.record().refReceiver, -1);
}
