// Shot records as field seismographs write them: a recording that starts before
// the shot (pre-trigger), at the shot or after it. Picks, amplitude windows and
// traveltime files all count time from the shot.
#include "automatic_picking.h"
#include "otte_writer.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../formats/seismic_test_files.h"
#include "synthetic_trace.h"
#include "test_support.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

using namespace seismictest;

namespace {

constexpr double kDt = 0.00025;
constexpr double kShotX = -30.0;
constexpr double kVelocity = 400.0;
constexpr double kLongestPreTrigger = 0.2;
constexpr double kAfterShot = 0.25;
constexpr int kReceivers = 12;
// Both pickers place this onset within two samples; a wrong time base is off
// by hundreds.
constexpr double kTolerance = 2 * kDt + 1e-9;
// The network sees these traces decimated to 0.5 ms and picks the onset to
// within a sample or two of that rate; three of its samples.
constexpr double kNetworkTolerance = 3 * 2 * kDt + 1e-9;

double receiverX(int r) { return 2.0 * r; }
double receiverZ(int r) { return 100.0 - 0.25 * r; }
double onsetTime(int r) { return (receiverX(r) - kShotX) / kVelocity; }

// The same shot for every start time: noise, the direct wave at onsetTime and,
// 0.1 s before the shot, a strong event (the tail of an earlier shot) that only
// a recording with a long pre-trigger holds. delay is the time of the first
// sample after the shot.
ShotRecord fieldShot(double delay)
{
    const long total = std::lround((kLongestPreTrigger + kAfterShot) / kDt);
    const long shotSample = std::lround(kLongestPreTrigger / kDt);
    const long first = std::lround((delay + kLongestPreTrigger) / kDt);
    ShotRecord shot;
    shot.sampleInterval = kDt;
    shot.delay = delay;
    for (int r = 0; r < kReceivers; ++r) {
        std::mt19937_64 rng(1000 + std::uint64_t(r));
        SyntheticTraceSpec spec;
        spec.samples = std::size_t(total);
        spec.sampleInterval = kDt;
        spec.onset = std::size_t(std::lround((onsetTime(r) + kLongestPreTrigger) / kDt));
        spec.snr = 30.0;
        std::vector<double> full = makeSyntheticOnsetTrace(spec, rng);
        SyntheticTraceSpec earlier = spec;
        earlier.onset = std::size_t(std::lround((kLongestPreTrigger - 0.1) / kDt));
        earlier.amplitude = 4.0;
        earlier.snr = 0.0;
        const std::vector<double> event = makeSyntheticOnsetTrace(earlier, rng);
        for (long i = 0; i < shotSample; ++i)
            full[std::size_t(i)] += event[std::size_t(i)];
        ShotTrace trace;
        trace.samples.assign(full.begin() + first, full.end());
        trace.sourceX = kShotX;
        trace.sourceZ = 101.5;
        trace.receiverX = receiverX(r);
        trace.receiverZ = receiverZ(r);
        shot.traces.push_back(std::move(trace));
    }
    return shot;
}

enum class Format { Seg2, SegyLittle, SegyBig, SegyRev1, Su };

struct FormatCase {
    Format format;
    const char* name;
};

constexpr FormatCase kFormats[] = {{Format::Seg2, "shot.seg2"},      {Format::SegyLittle, "little.sgy"},
                                   {Format::SegyBig, "big.segy"},     {Format::SegyRev1, "rev1.sgy"},
                                   {Format::Su, "shot.su"}};
constexpr double kDelays[] = {-0.2, 0.0, 0.05};

// SEG-2 files give their pre-trigger as a DELAY of either sign, so a SEG-2
// record cannot start after the shot; SEG-Y and Seismic Unix records can.
bool canStartAt(Format format, double delay)
{
    return format != Format::Seg2 || delay <= 0.0;
}

// The SEG-2 shot where it can hold the start time, else the Seismic Unix one.
const FormatCase& formatFor(double delay)
{
    return canStartAt(kFormats[0].format, delay) ? kFormats[0] : kFormats[4];
}

QByteArray fileBytes(Format format, const ShotRecord& shot)
{
    switch (format) {
    case Format::Seg2:
        return seg2ShotFile(shot);
    case Format::SegyLittle:
        return segyShotFile(shot, false);
    case Format::SegyBig:
        return segyShotFile(shot, true);
    case Format::SegyRev1:
        return segyShotFile(shot, true, true);
    case Format::Su:
        return suShotFile(shot);
    }
    return {};
}

// A document holding the shot loaded from a file of the given format.
class LoadedShot {
public:
    LoadedShot(const FormatCase& format, double delay)
    {
        const QString path = dir.filePath(QString::fromLatin1(format.name));
        EXPECT_TRUE(testsupport::writeFile(path, fileBytes(format.format, fieldShot(delay))));
        loaded = doc.loadTrace_PWaves(path.toStdString()) == 0 && doc.initGeometryFromTraceSets()
                 && doc.traceSets.size() == 1 && doc.ttArray.size() == 1;
    }
    QTemporaryDir dir;
    TomoDocument doc;
    bool loaded = false;
};

std::string caseName(const FormatCase& f, double delay)
{
    return std::string(f.name) + " delay " + std::to_string(delay);
}

} // namespace

// The file's start time, elevations and positions reach the document: traces,
// spread and shot position, and so the topography.
TEST(FieldRecords, StartTimeAndElevationsReachTheDocument)
{
    for (const FormatCase& f : kFormats)
        for (double delay : kDelays) {
            if (!canStartAt(f.format, delay))
                continue;
            SCOPED_TRACE(caseName(f, delay));
            LoadedShot s(f, delay);
            ASSERT_TRUE(s.loaded);
            const TraceSet& set = s.doc.traceSets[0];
            ASSERT_EQ(set.traces.size(), std::size_t(kReceivers));
            for (int r = 0; r < kReceivers; ++r) {
                const Trace& t = set.traces[std::size_t(r)];
                EXPECT_NEAR(t.delay, delay, 1e-12);
                EXPECT_NEAR(traceTimeOfSample(t, 0), delay, 1e-12);
                EXPECT_NEAR(t.receiverZ, receiverZ(r), 1e-9);
                EXPECT_NEAR(t.sourceZ, 101.5, 1e-9);
                const Point2D& g = s.doc.goephonesStringSet[0][std::size_t(r)];
                EXPECT_NEAR(g.x, receiverX(r), 1e-9);
                EXPECT_NEAR(g.z, receiverZ(r), 1e-9);
            }
            EXPECT_NEAR(s.doc.ttArray[0].shotPos2d.z, 101.5, 1e-9);
            s.doc.prepareGridGeometry();
            ASSERT_EQ(s.doc.elevationZ.size(), std::size_t(kReceivers + 1));
            EXPECT_NEAR(s.doc.elevationZ.front(), 101.5, 1e-9); // the shot, leftmost
            EXPECT_NEAR(s.doc.elevationZ.back(), receiverZ(kReceivers - 1), 1e-9);
        }
}

// Both pickers search from the shot on and store the time after the shot: the
// onset within their accuracy whatever the start of the recording, never the
// strong event before the shot.
TEST(FieldRecords, PickersReturnTheOnsetTimeAfterTheShot)
{
    for (const FormatCase& f : kFormats)
        for (double delay : kDelays) {
            if (!canStartAt(f.format, delay))
                continue;
            SCOPED_TRACE(caseName(f, delay));
            LoadedShot energy(f, delay);
            LoadedShot network(f, delay);
            ASSERT_TRUE(energy.loaded && network.loaded);
            const std::size_t shotSample = firstSampleAfterShot(energy.doc.traceSets[0].traces[0], 100000);
            EXPECT_EQ(shotSample, delay < 0 ? std::size_t(std::lround(-delay / kDt)) : 0u);
            for (int r = 0; r < kReceivers; ++r) {
                SCOPED_TRACE(r);
                const int pick = energy.doc.autoPickTrace(r, 0, false);
                ASSERT_GE(pick, 0);
                EXPECT_GE(std::size_t(pick), shotSample);
                EXPECT_NEAR(energy.doc.ttArray[0].ttMisurati[std::size_t(r)], onsetTime(r), kTolerance);

                QString error;
                const int aiPick = network.doc.aiAutoPickTrace(r, 0, false, &error);
                ASSERT_GE(aiPick, 0) << error.toStdString();
                EXPECT_GE(std::size_t(aiPick), shotSample);
                EXPECT_NEAR(network.doc.ttArray[0].ttMisurati[std::size_t(r)], onsetTime(r), kNetworkTolerance);
            }
        }
}

// Sampling amplitudes from the stored times reads the same samples as the
// pickers did from their sample indices, for every start time.
TEST(FieldRecords, AmplitudesFromStoredTimesReadThePickedSamples)
{
    for (double delay : kDelays) {
        SCOPED_TRACE(delay);
        LoadedShot s(formatFor(delay), delay);
        ASSERT_TRUE(s.loaded);
        std::vector<double> atPick(kReceivers);
        for (int r = 0; r < kReceivers; ++r) {
            ASSERT_GE(s.doc.autoPickTrace(r, 0, false), 0);
            atPick[std::size_t(r)] = s.doc.att_array[0].measured_amplitude[std::size_t(r)];
            ASSERT_GT(atPick[std::size_t(r)], 0.0);
        }
        s.doc.sampleAmplitudes(25.0); // the pickers' own window
        for (int r = 0; r < kReceivers; ++r)
            EXPECT_DOUBLE_EQ(s.doc.att_array[0].measured_amplitude[std::size_t(r)], atPick[std::size_t(r)]) << r;
    }
}

// A time that falls on a sample's own time maps to that sample despite
// rounding; times before the first sample give negative indices.
TEST(FieldRecords, SampleOfATimeAfterTheShot)
{
    Trace t;
    t.sampleInterval = 0.000125;
    struct Case {
        double delay, time;
        long long sample;
    };
    for (const Case& c : {Case{-0.2, 0.0, 1600}, Case{-0.2, -0.2, 0}, Case{-0.01, 0.0375, 380}, Case{-0.01, 0.03755, 380},
                          Case{0.05, 0.05, 0}, Case{0.05, 0.0499, -1}, Case{0.0, 0.1, 800}, Case{-0.002, 0.010, 96}}) {
        t.delay = c.delay;
        EXPECT_EQ(sampleIndexAtTime(t, c.time), c.sample) << c.delay << " " << c.time;
        if (c.sample >= 0) {
            EXPECT_NEAR(traceTimeOfSample(t, double(c.sample)), c.time, t.sampleInterval);
        }
    }
    // First sample at or after the shot: a recording that ends before the shot has none.
    t.delay = -0.2;
    EXPECT_EQ(firstSampleAfterShot(t, 100000), 1600u);
    EXPECT_EQ(firstSampleAfterShot(t, 1000), 1000u);
    t.delay = 0.05;
    EXPECT_EQ(firstSampleAfterShot(t, 1000), 0u);

    // The samples from the shot on are the values as stored, whether the
    // trace keeps them as doubles, floats or 16-bit integers.
    t.sampleInterval = 0.001;
    t.delay = -0.003; // the shot at sample 3
    const std::vector<double> wide{0.1, -0.2, 0.3, 1e-300, -0.0, 7.25};
    const std::vector<double> narrow{0.5, -1.25, 3.0, 4.0, -0.0, 8.5};
    const std::vector<std::int16_t> shorts{1, -2, 3, -32768, 32767, 0};
    const TraceSamples stored[] = {TraceSamples(wide), TraceSamples(narrow),
                                   TraceSamples(std::vector<std::int16_t>(shorts))};
    ASSERT_TRUE(stored[0].doubles() && stored[1].floats() && stored[2].shorts());
    for (const TraceSamples& samples : stored) {
        const std::vector<double> after = samplesAfterShot(t, samples);
        ASSERT_EQ(after.size(), 3u);
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(std::signbit(after[i]), std::signbit(samples[i + 3])) << i;
        EXPECT_EQ(after, std::vector<double>(samples.begin() + 3, samples.end()));
    }
    t.delay = 0.0;
    EXPECT_EQ(samplesAfterShot(t, stored[2]), std::vector<double>({1, -2, 3, -32768, 32767, 0}));
    EXPECT_TRUE(samplesAfterShot(t, TraceSamples()).empty());
}

// A span that is a whole number of samples counts as that many even where
// its quotient rounds just below or above it (10 ms at 20 us divides to
// 499.99999999999994, thirteen samples of 0.1 ms to 13.000000000000002); any
// part of a sample more counts as one more.
TEST(FieldRecords, SamplesSpanningATime)
{
    struct Case {
        double span, interval;
        long long samples;
    };
    for (const Case& c : {Case{0.01, 0.00002, 500}, Case{0.015, 0.000125, 120}, Case{0.0075, 0.00025, 30},
                          Case{0.0075, 0.001, 8}, Case{0.001, 0.0003, 4}, Case{0.05, 0.002, 25},
                          Case{13 * 0.0001, 0.0001, 13}, Case{0.0, 0.001, 0}})
        EXPECT_EQ(samplesSpanning(c.span, c.interval), c.samples) << c.span << " s at " << c.interval << " s";
}

// Picks written to an OTTE file and imported again keep their times after the shot.
TEST(FieldRecords, OtteExportAndImportKeepTheTimes)
{
    for (double delay : kDelays) {
        SCOPED_TRACE(delay);
        LoadedShot s(formatFor(delay), delay);
        ASSERT_TRUE(s.loaded);
        for (int r = 0; r < kReceivers; ++r)
            ASSERT_GE(s.doc.autoPickTrace(r, 0, false), 0);

        std::vector<OtteShotRecord> shots;
        std::vector<OttePosition> positions;
        for (std::size_t i = 0; i < s.doc.ttArray.size(); ++i) {
            const TravelTime& tt = s.doc.ttArray[i];
            positions.push_back({tt.shotPos2d.x, tt.shotPos2d.z, {}});
            shots.push_back({tt.indexStesa, int32_t(i), tt.shotPos2d.x, tt.shotPos2d.z, tt.ttMisurati});
        }
        const QString path = s.dir.filePath(QStringLiteral("picks.otte"));
        std::string why;
        ASSERT_EQ(writeOtteTravelTimes(path.toStdString(), shots, s.doc.goephonesStringSet, positions, &why), 0)
            << why;

        TomoDocument imported;
        ASSERT_EQ(imported.loadTravelTimes(path), 0);
        ASSERT_EQ(imported.ttArray.size(), 1u);
        const std::vector<double>& back = imported.ttArray[0].ttMisurati;
        ASSERT_EQ(back.size(), std::size_t(kReceivers));
        for (int r = 0; r < kReceivers; ++r) {
            EXPECT_DOUBLE_EQ(back[std::size_t(r)], s.doc.ttArray[0].ttMisurati[std::size_t(r)]) << r;
            EXPECT_NEAR(back[std::size_t(r)], onsetTime(r), kTolerance) << r;
        }
    }
}

// The field recording of the test data starts 10 ms before the shot: the
// trace carries that start and its pick is timed from the shot.
TEST(FieldRecords, RealRecordingWithPreTriggerIsTimedFromTheShot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("20180307_031245000.0.seg2"));
    const QByteArray bytes = testsupport::readFile(testsupport::realData(QStringLiteral("seg2/20180307_031245000.0.seg2")));
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_TRUE(testsupport::writeFile(path, bytes));
    TomoDocument doc;
    ASSERT_EQ(doc.loadTrace_PWaves(path.toStdString()), 0);
    ASSERT_TRUE(doc.initGeometryFromTraceSets());
    const Trace& trace = doc.traceSets[0].traces[0];
    EXPECT_DOUBLE_EQ(trace.delay, -0.010);
    EXPECT_EQ(firstSampleAfterShot(trace, trace.samples.size()), 80u); // 10 ms at 0.125 ms
    const int pick = doc.autoPickTrace(0, 0, false);
    ASSERT_GE(pick, 80);
    EXPECT_NEAR(doc.ttArray[0].ttMisurati[0], -0.010 + pick * 0.000125, 1e-12);
}
