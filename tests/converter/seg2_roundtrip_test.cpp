// What the converter writes, the main program's readers read back: SEG-2
// samples bit for bit, positions and intervals equal.

#include <QList>

#include "../formats/seismic_test_files.h"
#include "converter_test_support.h"
#include "seg2_reader.h"
#include "su_reader.h"
#include "seismic_conversions.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>

namespace {

std::uint32_t bitsOf(float f)
{
    std::uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

void put(std::string& b, std::size_t at, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
}

} // namespace

TEST(Seg2RoundTrip, WriterOutputReadsBackBitExact)
{
    ConverterFiles f;
    std::mt19937 rng(5);
    std::vector<Seg2TraceInfo> infos;
    std::vector<std::vector<float>> samples;
    for (int t = 0; t < 12; ++t) {
        Seg2TraceInfo info;
        info.sampleCount = 100 + static_cast<std::uint32_t>(t);
        info.sampleInterval = 1.0 / 3000.0;
        info.delay = -0.0125;
        info.receiverX = 512345.678901 + t * 2.5;
        info.receiverZ = 101.23456789;
        info.sourceX = 512340.123456789;
        info.sourceZ = 99.875;
        std::vector<float> s(info.sampleCount);
        for (float& v : s) {
            const std::uint32_t bits = rng();
            std::memcpy(&v, &bits, 4);
            if (!std::isfinite(v))
                v = 1e-42f; // a subnormal in place of NaN and infinity
        }
        infos.push_back(info);
        samples.push_back(std::move(s));
    }
    const std::string out = f.path("shot.seg2");
    ASSERT_EQ(writeSeismicConversion(infos, samples, f.path("shot_tmp"), out, nullptr), 0);
    std::vector<RawTrace> back;
    ASSERT_EQ(readSeg2File(out, back), 0);
    ASSERT_EQ(back.size(), infos.size());
    for (std::size_t t = 0; t < back.size(); ++t) {
        SCOPED_TRACE(t);
        ASSERT_EQ(back[t].samples.size(), samples[t].size());
        for (std::size_t i = 0; i < samples[t].size(); ++i)
            ASSERT_EQ(bitsOf(static_cast<float>(back[t].samples[i])), bitsOf(samples[t][i]));
        EXPECT_EQ(back[t].sampleInterval, infos[t].sampleInterval);
        EXPECT_EQ(back[t].receiverX, infos[t].receiverX);
        EXPECT_EQ(back[t].receiverZ, infos[t].receiverZ);
        EXPECT_EQ(back[t].sourceX, infos[t].sourceX);
        EXPECT_EQ(back[t].sourceZ, infos[t].sourceZ);
    }
}

TEST(Seg2RoundTrip, SeismicUnixFileBecomesEqualSeg2File)
{
    ConverterFiles f;
    const int traces = 3, ns = 5;
    std::string su(static_cast<std::size_t>(traces * (240 + 4 * ns)), '\0');
    for (int t = 0; t < traces; ++t) {
        const std::size_t h = static_cast<std::size_t>(t * (240 + 4 * ns));
        put(su, h + 70, static_cast<std::uint16_t>(-100), 2); // coordinates in centimetres
        put(su, h + 72, static_cast<std::uint32_t>(-250 + t), 4);
        put(su, h + 80, static_cast<std::uint32_t>(1250 * t + 1), 4);
        put(su, h + 114, ns, 2);
        put(su, h + 116, 250, 2);
        for (int i = 0; i < ns; ++i)
            put(su, h + 240 + 4 * static_cast<std::size_t>(i), bitsOf(0.5f * static_cast<float>(i - t) + 0.1f), 4);
    }
    const std::string input = f.write("line1.su", su);
    std::vector<RawTrace> raw;
    ASSERT_EQ(readSuFile(input, raw), 0);
    ASSERT_EQ(convertSuToSeg2(input), 0);
    // The trace table stays beside the input, one row per trace.
    const std::string table = ConverterFiles::read(f.path("line1_tmp"));
    EXPECT_EQ(table.substr(0, 25), "TRACE_SORT   AS_ACQUIRED\n");
    EXPECT_NE(table.find("\n3    5      0     0.00025     25.01      0      "), std::string::npos) << table;
    std::vector<RawTrace> back;
    ASSERT_EQ(readSeg2File(f.path("line1.seg2"), back), 0);
    ASSERT_EQ(back.size(), raw.size());
    for (std::size_t t = 0; t < back.size(); ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(back[t].samples, raw[t].samples);
        EXPECT_EQ(back[t].receiverX, raw[t].receiverX);
        EXPECT_EQ(back[t].sampleInterval, raw[t].sampleInterval);
        EXPECT_EQ(back[t].sourceX, raw[0].sourceX); // one shot per file
    }
    EXPECT_NEAR(back[1].receiverX, 12.51, 1e-5);

    std::string why;
    EXPECT_EQ(convertSuToSeg2(f.write("empty.su", ""), &why), 1);
    EXPECT_FALSE(ConverterFiles::exists(f.path("empty.seg2")));
    EXPECT_EQ(convertSuToSeg2(f.path("absent.su"), &why), 1);
    EXPECT_NE(why.find("absent.su"), std::string::npos);
}

namespace {

// The names in a folder, sorted.
std::vector<std::string> folderListing(const ConverterFiles& f)
{
    std::vector<std::string> names;
    for (const QString& name : QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                              QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

} // namespace

// A Seismic Unix record that starts before, at or after the shot reads back
// from the SEG-2 file with every sample at its own time after the shot. A
// start after the shot is kept by leading zero samples, with a warning.
TEST(Seg2RoundTrip, SeismicUnixStartTimeReadsBackFromTheSeg2File)
{
    struct Case {
        double start;          // of the Seismic Unix record, seconds after the shot
        double seg2Start;      // of the SEG-2 record as read back
        std::size_t leading;   // zero samples put before the recorded ones
        bool warned;
    };
    const double dt = 0.00025, spikeTime = 0.1;
    const std::size_t recorded = 1600;
    for (const Case& c : {Case{-0.2, -0.2, 0, false}, Case{0.0, 0.0, 0, false}, Case{0.05, 0.0, 200, true}}) {
        SCOPED_TRACE(c.start);
        seismictest::ShotRecord shot;
        shot.sampleInterval = dt;
        shot.delay = c.start;
        for (int t = 0; t < 3; ++t) {
            seismictest::ShotTrace trace;
            trace.samples.assign(recorded, 0.25f);
            trace.samples[std::size_t(std::lround((spikeTime - c.start) / dt)) + std::size_t(t)] = 8.0f;
            trace.sourceX = -2.0;
            trace.receiverX = 2.0 * t;
            shot.traces.push_back(trace);
        }
        ConverterFiles f;
        const QByteArray su = seismictest::suShotFile(shot);
        const std::string input = f.write("line.su", su.toStdString());
        std::string why, warning = "left from before";
        ASSERT_EQ(convertSuToSeg2(input, &why, &warning), 0) << why;
        EXPECT_EQ(!warning.empty(), c.warned) << warning;
        if (c.warned) {
            EXPECT_NE(warning.find("starts 50.000 ms after the shot"), std::string::npos) << warning;
            EXPECT_NE(warning.find("200 zero samples"), std::string::npos) << warning;
        }
        std::vector<RawTrace> back;
        ASSERT_EQ(readSeg2File(f.path("line.seg2"), back), 0);
        ASSERT_EQ(back.size(), 3u);
        for (std::size_t t = 0; t < back.size(); ++t) {
            SCOPED_TRACE(t);
            EXPECT_NEAR(back[t].delay, c.seg2Start, 1e-12);
            ASSERT_EQ(back[t].samples.size(), recorded + c.leading);
            for (std::size_t i = 0; i < c.leading; ++i)
                ASSERT_EQ(back[t].samples[i], 0.0) << i;
            const auto peak = std::max_element(back[t].samples.begin(), back[t].samples.end());
            const double peakTime = back[t].delay + double(peak - back[t].samples.begin()) * dt;
            EXPECT_NEAR(peakTime, spikeTime + double(t) * dt, 1e-9);
        }
        EXPECT_EQ(folderListing(f), (std::vector<std::string>{"line.seg2", "line.su", "line_tmp"}));
    }
}

// A record the program could not load is no conversion: traces without a
// sample interval or without samples, or a late start at a tiny interval
// whose zero samples would not fit a SEG-2 file (counted before any of them
// is made).
TEST(Seg2RoundTrip, RecordsThatCannotBecomeALoadableSeg2FileAreRefused)
{
    const auto record = [](double interval, double delay, std::size_t samples, int traces) {
        seismictest::ShotRecord shot;
        shot.sampleInterval = interval;
        shot.delay = delay;
        for (int t = 0; t < traces; ++t) {
            seismictest::ShotTrace trace;
            trace.samples.assign(samples, 0.5f);
            trace.receiverX = t;
            shot.traces.push_back(trace);
        }
        return seismictest::suShotFile(shot).toStdString();
    };
    const struct {
        const char* name;
        std::string su;
        const char* reason;
    } refused[] = {
        {"no sample interval", record(0.0, 0.0, 50, 3), "sample interval above 0"},
        {"no samples", record(0.00025, 0.0, 0, 3), "sample interval above 0"},
        {"a late start at a tiny interval", record(1e-6, 32.767, 1, 40), "too long for a SEG-2 file"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        ConverterFiles f;
        const std::string input = f.write("line.su", c.su);
        std::string why;
        EXPECT_EQ(convertSuToSeg2(input, &why), 1);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(folderListing(f), std::vector<std::string>{"line.su"});
    }
}

// A conversion leaves its output and its trace table beside the input, and a
// new run overwrites both; one that fails before writing leaves nothing.
TEST(Seg2RoundTrip, ConversionsLeaveTheirOutputAndTraceTableOnly)
{
    seismictest::ShotRecord shot;
    for (int t = 0; t < 2; ++t) {
        seismictest::ShotTrace trace;
        trace.samples.assign(50, float(t));
        trace.receiverX = t;
        shot.traces.push_back(trace);
    }
    const std::string su = seismictest::suShotFile(shot).toStdString();
    {
        SCOPED_TRACE("Seismic Unix written");
        ConverterFiles f;
        const std::string input = f.write("a.su", su);
        ASSERT_EQ(convertSuToSeg2(input), 0);
        EXPECT_EQ(folderListing(f), (std::vector<std::string>{"a.seg2", "a.su", "a_tmp"}));
        const std::string seg2 = ConverterFiles::read(f.path("a.seg2"));
        f.write("a.seg2", "stale");
        f.write("a_tmp", "stale");
        ASSERT_EQ(convertSuToSeg2(input), 0);
        EXPECT_EQ(ConverterFiles::read(f.path("a.seg2")), seg2);
        EXPECT_EQ(ConverterFiles::read(f.path("a_tmp")).substr(0, 10), "TRACE_SORT");
        EXPECT_EQ(folderListing(f), (std::vector<std::string>{"a.seg2", "a.su", "a_tmp"}));
    }
    {
        SCOPED_TRACE("Seismic Unix output not writable");
        ConverterFiles f;
        ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("a.seg2")));
        std::string why;
        EXPECT_EQ(convertSuToSeg2(f.write("a.su", su), &why), 1);
        EXPECT_FALSE(why.empty());
        // The table is written first and stays as the record of the attempt.
        EXPECT_EQ(folderListing(f), (std::vector<std::string>{"a.seg2", "a.su", "a_tmp"}));
    }
    {
        SCOPED_TRACE("Seismic Unix input empty");
        ConverterFiles f;
        EXPECT_EQ(convertSuToSeg2(f.write("a.su", "")), 1);
        EXPECT_EQ(folderListing(f), (std::vector<std::string>{"a.su"}));
    }
}

// An output of the Seismic Unix conversion that is its input (an input named
// like its SEG-2 file, a trace table name that links to the input) is refused
// before anything is written: the input keeps its bytes.
TEST(Seg2RoundTrip, SeismicUnixOutputThatIsTheInputIsRefused)
{
    seismictest::ShotRecord shot;
    shot.traces.assign(2, seismictest::ShotTrace{std::vector<float>(50, 1.0f)});
    const std::string su = seismictest::suShotFile(shot).toStdString();
    struct Case {
        const char* input;
        const char* link; // made to point at the input, if any
        const char* output;
    };
    for (const Case& c : {Case{"shot.seg2", nullptr, "shot.seg2"}, Case{"shot.su", "shot_tmp", "shot_tmp"},
                          Case{"shot.su", "shot.seg2", "shot.seg2"}}) {
        SCOPED_TRACE(std::string(c.input) + " " + c.output);
        ConverterFiles f;
        const std::string input = f.write(c.input, su);
        if (c.link)
            std::filesystem::create_symlink(input, f.path(c.link));
        std::string why, warning;
        EXPECT_EQ(convertSuToSeg2(input, &why, &warning), 1);
        EXPECT_EQ(why, "The output file " + f.path(c.output) + " is the input file " + input +
                           "; give the input file another name.");
        EXPECT_EQ(ConverterFiles::read(input), su);
        EXPECT_EQ(folderListing(f).size(), c.link ? 2u : 1u);
    }
}

// What a SEG-2 file of one shot cannot hold of a Seismic Unix file is told in
// the conversion's warning: the bytes of a trace the file ends inside, and
// source positions that differ from the first trace's, which every trace is
// given.
TEST(Seg2RoundTrip, SeismicUnixWarningsTellWhatTheSeg2FileLeavesOut)
{
    struct Case {
        const char* name;
        std::vector<double> sourceX; // one per trace
        std::size_t cut;             // bytes cut from the end
        std::size_t written;         // traces in the SEG-2 file
        std::vector<std::string> told;
    };
    const std::size_t traceBytes = 240 + 4 * 50;
    const Case cases[] = {
        {"one shot, whole", {-2, -2, -2}, 0, 3, {}},
        {"cut inside its third trace", {-2, -2, -2}, traceBytes - 100, 2,
         {"100 bytes after the last complete trace are left out"}},
        {"sources differ", {-2, -2, 4.5}, 0, 3, {"trace 3 is the first at another one", "x -2, y 0, z 0"}},
        {"both", {-2, 7, 4.5}, traceBytes - 1, 2, {"1 byte after the last", "trace 2 is the first at another"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seismictest::ShotRecord shot;
        for (std::size_t t = 0; t < c.sourceX.size(); ++t) {
            seismictest::ShotTrace trace;
            trace.samples.assign(50, float(t));
            trace.sourceX = c.sourceX[t];
            trace.receiverX = 2.0 * double(t);
            shot.traces.push_back(trace);
        }
        std::string su = seismictest::suShotFile(shot).toStdString();
        su.resize(su.size() - c.cut);
        ConverterFiles f;
        const std::string input = f.write("line.su", su);
        std::string why, warning;
        ASSERT_EQ(convertSuToSeg2(input, &why, &warning), 0) << why;
        EXPECT_EQ(warning.empty(), c.told.empty()) << warning;
        for (const std::string& part : c.told)
            EXPECT_NE(warning.find(part), std::string::npos) << warning;
        std::vector<RawTrace> back;
        ASSERT_EQ(readSeg2File(f.path("line.seg2"), back), 0);
        ASSERT_EQ(back.size(), c.written);
        for (const RawTrace& t : back)
            EXPECT_EQ(t.sourceX, -2.0);
    }
}
