#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

#include <QFile>
#include <QTemporaryDir>

#include "logger.h"
#include "seismic_bytes.h"
#include "seismic_test_files.h"
#include "segy_reader.h"
#include "su_reader.h"
#include "test_support.h"

using namespace seismictest;

namespace {

struct SegySpec {
    bool bigEndian = true;
    int formatCode = 5;
    std::uint16_t samples = 4;
    std::uint16_t intervalUs = 250;
    std::uint16_t tracesPerEnsemble = 2;
    int traces = 2;
    // Bytes 01 02 03 04 in file order for a big-endian file, reversed for a
    // little-endian one; zero leaves the word empty.
    bool checkWord = false;
    std::int16_t scalar = 0;
    std::int32_t sourceX = 0;
    std::int32_t groupX = 0;
    std::uint16_t revision = 0;
    std::int16_t extendedHeaders = 0;
};

// A SEG-Y file whose samples are the sample codes 0, 1, 2, ... of the format
// (sample k of trace t holds k + 10 t) written by encode.
template <typename Encode>
QByteArray buildSegy(const SegySpec& s, Encode encode)
{
    const int width = seismicio::segySampleBytes(s.formatCode);
    const qsizetype first = 3600 + 3200 * qsizetype(std::max<std::int16_t>(s.extendedHeaders, 0));
    const qsizetype traceLength = 240 + qsizetype(s.samples) * width;
    QByteArray b(first + traceLength * s.traces, '\0');
    put(b, 3212, s.tracesPerEnsemble, 2, s.bigEndian);
    put(b, 3216, s.intervalUs, 2, s.bigEndian);
    put(b, 3220, s.samples, 2, s.bigEndian);
    put(b, 3224, s.formatCode, 2, s.bigEndian);
    if (s.checkWord)
        put(b, 3296, 0x01020304u, 4, s.bigEndian);
    put(b, 3500, s.revision, 2, s.bigEndian);
    put(b, 3504, std::uint16_t(s.extendedHeaders), 2, s.bigEndian);
    for (int t = 0; t < s.traces; ++t) {
        const qsizetype o = first + t * traceLength;
        put(b, o + 70, std::uint16_t(s.scalar), 2, s.bigEndian);
        put(b, o + 72, std::uint32_t(s.sourceX), 4, s.bigEndian);
        put(b, o + 80, std::uint32_t(s.groupX), 4, s.bigEndian);
        put(b, o + 114, s.samples, 2, s.bigEndian);
        put(b, o + 116, s.intervalUs, 2, s.bigEndian);
        for (int k = 0; k < s.samples; ++k)
            put(b, o + 240 + k * width, encode(k + 10 * t), width, s.bigEndian);
    }
    return b;
}

std::uint64_t asFloat(int v)
{
    return floatBits(float(v));
}

TEST(SegyRealFiles, FirstTracesMatchReference)
{
    const char* files[] = {"example.y_first_trace",    "ld0042_file_00018.sgy_first_trace",
                           "1.sgy_first_trace",        "one_trace_year_11.sgy",
                           "one_trace_year_99.sgy",    "00001034.sgy_first_trace",
                           "planes.segy_first_trace"};
    for (const char* name : files) {
        const QString path = testsupport::realData(QStringLiteral("segy/") + name);
        const auto reference = parseColumns(testsupport::readRealData(QStringLiteral("segy/") + name + ".samples.txt"));
        ASSERT_EQ(reference.size(), 1u) << name;
        std::vector<RawTrace> traces;
        ASSERT_EQ(readSegyFile(path.toStdString(), traces), 0) << name;
        ASSERT_EQ(traces.size(), 1u) << name;
        EXPECT_GT(traces[0].sampleInterval, 0.0) << name;
        expectSamplesMatch(traces[0].samples, 1.0, reference[0], name);
    }
}

TEST(SegyReader, IbmFloatWords)
{
    const std::pair<std::uint32_t, double> cases[] = {
        {0x00000000u, 0.0},       {0x41100000u, 1.0},     {0xC1100000u, -1.0}, {0x42640000u, 100.0},
        {0xC276A000u, -118.625},  {0x3F200000u, 0.0078125}, {0x80000000u, -0.0},
        {0x7FFFFFFFu, (1.0 - std::ldexp(1.0, -24)) * std::ldexp(1.0, 252)}, {0x00100000u, std::ldexp(1.0, -260)},
    };
    for (const auto& [word, value] : cases)
        EXPECT_EQ(seismicio::ibmFloatToDouble(word), value) << std::hex << word;
}

// Every format code of the standard, in both byte orders, decodes the values
// 0, 1, 2, ... and 10, 11, ... of the two traces.
TEST(SegyReader, DecodesEveryStandardFormatInBothByteOrders)
{
    struct Format {
        int code;
        std::uint64_t (*encode)(int);
    };
    const Format formats[] = {
        {1, [](int v) -> std::uint64_t { return v == 0 ? 0 : (v < 16 ? 0x41000000u | (std::uint32_t(v) << 20) : 0x42000000u | (std::uint32_t(v) << 16)); }},
        {2, [](int v) -> std::uint64_t { return std::uint32_t(-v); }},
        {3, [](int v) -> std::uint64_t { return std::uint16_t(-v); }},
        {4, [](int v) -> std::uint64_t { return (2u << 16) | std::uint16_t(4 * v); }},
        {5, asFloat},
        {6, [](int v) -> std::uint64_t { return doubleBits(v); }},
        {7, [](int v) -> std::uint64_t { return std::uint32_t(-v) & 0xFFFFFFu; }},
        {8, [](int v) -> std::uint64_t { return std::uint8_t(-v); }},
        {9, [](int v) -> std::uint64_t { return std::uint64_t(-std::int64_t(v)); }},
        {10, [](int v) -> std::uint64_t { return std::uint32_t(v); }},
        {11, [](int v) -> std::uint64_t { return std::uint16_t(v); }},
        {12, [](int v) -> std::uint64_t { return std::uint64_t(v); }},
        {15, [](int v) -> std::uint64_t { return std::uint32_t(v); }},
        {16, [](int v) -> std::uint64_t { return std::uint8_t(v); }},
    };
    for (const Format& f : formats) {
        const bool negated = f.code == 2 || f.code == 3 || f.code == 7 || f.code == 8 || f.code == 9;
        for (bool big : {true, false}) {
            SegySpec spec;
            spec.bigEndian = big;
            spec.formatCode = f.code;
            std::vector<RawTrace> traces;
            ASSERT_EQ(readSegyBytes(buildSegy(spec, f.encode), "formats", traces), 0) << f.code;
            ASSERT_EQ(traces.size(), 2u) << f.code;
            for (int t = 0; t < 2; ++t)
                for (int k = 0; k < spec.samples; ++k)
                    EXPECT_EQ(traces[t].samples[k], (negated ? -1 : 1) * (k + 10 * t))
                        << "format " << f.code << (big ? " big" : " little") << " trace " << t << " sample " << k;
        }
    }
}

// The value of one sample worked out plainly from its bytes, given as an
// unsigned number of width bytes.
double referenceSample(int code, std::uint64_t bits)
{
    switch (code) {
    case 1: { // IBM: sign, excess-64 exponent of 16, 24-bit fraction
        const double fraction = double(bits & 0xFFFFFFu) / 16777216.0;
        const double magnitude = std::ldexp(fraction, 4 * (int((bits >> 24) & 0x7Fu) - 64));
        return (bits >> 31) != 0 ? -magnitude : magnitude;
    }
    case 2:
        return double(std::int32_t(std::uint32_t(bits)));
    case 3:
        return double(std::int16_t(std::uint16_t(bits)));
    case 4:
        return std::ldexp(double(std::int16_t(std::uint16_t(bits))), -int((bits >> 16) & 0xFFu));
    case 5: {
        const std::uint32_t w = std::uint32_t(bits);
        float f;
        std::memcpy(&f, &w, sizeof f);
        return double(f);
    }
    case 6: {
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    case 7:
        return bits >= 0x800000u ? double(std::int64_t(bits) - 0x1000000) : double(bits);
    case 8:
        return bits >= 0x80u ? double(int(bits) - 256) : double(bits);
    case 9:
        return double(std::int64_t(bits));
    default: // the unsigned formats
        return double(bits);
    }
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every sample format in both byte orders, over edge values of its width (and
// of IBM floats: zeros of both signs, the smallest and the largest magnitudes,
// unnormalized fractions) and random words: the decoder and the file reader
// give exactly the value worked out from the bytes, and each trace's storage
// holds its samples and no more.
TEST(SegyReader, SampleDecodingMatchesAPlainReference)
{
    const std::uint64_t ibmWords[] = {0x00000000u, 0x80000000u, 0x00000001u, 0x80000001u, 0x00100000u,
                                      0x00FFFFFFu, 0x7FFFFFFFu, 0xFFFFFFFFu, 0x41100000u, 0xC276A000u,
                                      0x3F200000u, 0x40000001u, 0x7F100000u, 0x01000000u};
    std::mt19937_64 random(45);
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16}) {
        const int width = seismicio::segySampleBytes(code);
        const std::uint64_t mask = width == 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * width)) - 1;
        std::vector<std::uint64_t> words = {0, 1, mask, mask >> 1, (mask >> 1) + 1, mask - 1};
        if (code == 1)
            words.insert(words.end(), std::begin(ibmWords), std::end(ibmWords));
        while (words.size() < 301) // an odd count: no loop may assume whole groups
            words.push_back(random() & mask);
        for (bool big : {true, false}) {
            SCOPED_TRACE(std::string("format ") + std::to_string(code) + (big ? " big" : " little"));
            SegySpec spec;
            spec.bigEndian = big;
            spec.formatCode = code;
            spec.samples = std::uint16_t(words.size());
            spec.checkWord = true;
            QByteArray file = buildSegy(spec, [](int) -> std::uint64_t { return 0; });
            const qsizetype traceLength = 240 + qsizetype(words.size()) * width;
            for (int t = 0; t < spec.traces; ++t)
                for (std::size_t k = 0; k < words.size(); ++k)
                    put(file, 3600 + t * traceLength + 240 + qsizetype(k) * width, words[(k + t) % words.size()],
                        width, big);

            std::vector<double> decoded(words.size());
            seismicio::decodeSegySamples(reinterpret_cast<const unsigned char*>(file.constData()) + 3600 + 240,
                                         words.size(), code,
                                         big ? seismicio::ByteOrder::Big : seismicio::ByteOrder::Little,
                                         decoded.data());
            std::vector<RawTrace> traces;
            ASSERT_EQ(readSegyBytes(file, "formats", traces), 0);
            ASSERT_EQ(traces.size(), std::size_t(spec.traces));
            // Integers of up to 24 bits and IEEE singles always fit floats;
            // the other formats keep floats only when every value fits.
            const bool alwaysFloats = code == 3 || code == 5 || code == 7 || code == 8 || code == 11 || code == 15
                                      || code == 16;
            for (const RawTrace& trace : traces) {
                ASSERT_EQ(trace.samples.size(), words.size());
                const bool floats = trace.samples.floats() != nullptr;
                if (alwaysFloats)
                    EXPECT_TRUE(floats);
                EXPECT_EQ(trace.samples.storageBytes(), trace.samples.size() * (floats ? 4 : 8));
            }
            int wrong = 0;
            for (std::size_t k = 0; k < words.size(); ++k) {
                const double expected = referenceSample(code, words[k]);
                const bool decoderRight = sameBits(decoded[k], expected);
                const bool readerRight = sameBits(traces[0].samples[k], expected)
                                         && sameBits(traces[1].samples[(k + words.size() - 1) % words.size()],
                                                     expected);
                if ((!decoderRight || !readerRight) && ++wrong <= 5)
                    ADD_FAILURE() << "word " << std::hex << words[k] << std::dec << ": expected " << expected
                                  << ", decoder " << decoded[k] << ", reader " << traces[0].samples[k];
            }
        }
    }
}

// Formats that may hold values a float cannot (IBM floats, 32-bit integers)
// keep a trace as floats when all of its values fit, and as doubles as soon
// as one does not; either way every value is the file's.
TEST(SegyReader, TracesOfWideFormatsKeepFloatsWhenEveryValueFits)
{
    const struct {
        const char* what;
        int code;
        std::vector<std::uint32_t> words;
        bool floats;
    } cases[] = {
        {"IBM words a float holds", 1, {0x41100000u, 0xC276A000u, 0x3F200000u, 0x00000000u, 0x80000000u, 0x1B800000u},
         true},
        {"an IBM word finer than the smallest float", 1, {0x41100000u, 0x1B800001u}, false},
        {"an IBM word below every float", 1, {0x41100000u, 0x00000001u}, false},
        {"an IBM word above every float", 1, {0x41100000u, 0x7FFFFFFFu}, false},
        {"32-bit integers within 2^24", 2, {0u, 16777216u, std::uint32_t(-16777216), 12345u, std::uint32_t(-1)}, true},
        {"a 32-bit integer beyond 2^24", 2, {0u, 16777217u}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SegySpec spec;
        spec.formatCode = c.code;
        spec.samples = std::uint16_t(c.words.size());
        spec.traces = 1;
        spec.tracesPerEnsemble = 1;
        const QByteArray file = buildSegy(spec, [&](int v) -> std::uint64_t { return c.words[std::size_t(v)]; });
        std::vector<RawTrace> traces;
        ASSERT_EQ(readSegyBytes(file, "wide", traces), 0);
        ASSERT_EQ(traces.size(), 1u);
        const TraceSamples& s = traces[0].samples;
        ASSERT_EQ(s.size(), c.words.size());
        EXPECT_EQ(s.floats() != nullptr, c.floats);
        for (std::size_t k = 0; k < c.words.size(); ++k)
            EXPECT_TRUE(sameBits(s[k], referenceSample(c.code, c.words[k]))) << "sample " << k;
    }
}

TEST(SegyReader, ByteOrderFromCheckWordOrHeaderFields)
{
    SegySpec big;
    big.checkWord = true;
    SegySpec little = big;
    little.bigEndian = false;
    std::vector<RawTrace> a, b;
    ASSERT_EQ(readSegyBytes(buildSegy(big, asFloat), "big", a), 0);
    ASSERT_EQ(readSegyBytes(buildSegy(little, asFloat), "little", b), 0);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(a[1].samples, b[1].samples);
    EXPECT_EQ(a[1].samples, (std::vector<double>{10, 11, 12, 13}));

    // No check word, 24 traces per ensemble: the big-endian reading is taken
    // (the format code 5 reads as 0x0500 little-endian).
    SegySpec gather = big;
    gather.checkWord = false;
    gather.tracesPerEnsemble = 24;
    gather.traces = 24;
    std::vector<RawTrace> c;
    ASSERT_EQ(readSegyBytes(buildSegy(gather, asFloat), "gather", c), 0);
    ASSERT_EQ(c.size(), 24u);
    EXPECT_EQ(c[23].samples[3], 233.0);
}

TEST(SegyReader, HeaderValuesAndCoordinateScalars)
{
    struct Case {
        std::int16_t scalar;
        std::int32_t sx, gx;
        double sourceX, receiverX;
    };
    const Case cases[] = {{-100, 1250, 50, 12.5, 0.5}, {10, 3, 25, 30, 250}, {0, 7, -8, 7, -8}, {-10, 1005, 0, 100.5, 0},
                          {-100, 450000025, 0, 4500000.25, 0}};
    for (const Case& c : cases) {
        SegySpec spec;
        spec.scalar = c.scalar;
        spec.sourceX = c.sx;
        spec.groupX = c.gx;
        spec.samples = 500;
        spec.formatCode = 3;
        const QByteArray file = buildSegy(spec, asFloat);
        ASSERT_EQ(file.size(), 3600 + 2 * 1240);
        std::vector<RawTrace> traces;
        ASSERT_EQ(readSegyBytes(file, "scalars", traces), 0);
        ASSERT_EQ(traces.size(), 2u);
        EXPECT_EQ(traces[0].sourceX, c.sourceX);
        EXPECT_EQ(traces[0].receiverX, c.receiverX);
        EXPECT_EQ(traces[0].sourceZ, 0.0);
        EXPECT_DOUBLE_EQ(traces[0].sampleInterval, 0.00025);
        EXPECT_EQ(traces[0].samples.size(), 500u);
    }
}

TEST(SegyReader, TraceCountFollowsTheFileSize)
{
    SegySpec spec;
    spec.traces = 3;
    spec.tracesPerEnsemble = 2; // more traces than one ensemble: the file's size decides
    std::vector<RawTrace> traces;
    ASSERT_EQ(readSegyBytes(buildSegy(spec, asFloat), "ensemble", traces), 0);
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[2].samples, (std::vector<double>{20, 21, 22, 23}));

    spec.tracesPerEnsemble = 48; // a file that holds fewer traces than declared
    traces.clear();
    ASSERT_EQ(readSegyBytes(buildSegy(spec, asFloat), "fewer", traces), 0);
    EXPECT_EQ(traces.size(), 3u);

    spec.tracesPerEnsemble = 0;
    traces.clear();
    ASSERT_EQ(readSegyBytes(buildSegy(spec, asFloat), "undeclared", traces), 0);
    EXPECT_EQ(traces.size(), 3u);

    spec.revision = 0x0100;
    spec.extendedHeaders = 2;
    traces.clear();
    ASSERT_EQ(readSegyBytes(buildSegy(spec, asFloat), "extended", traces), 0);
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[2].samples, (std::vector<double>{20, 21, 22, 23}));
}

TEST(SegyReader, RefusesWhatItCannotReadSafely)
{
    SegySpec spec;
    const QByteArray valid = buildSegy(spec, asFloat);
    QByteArray unknownFormat = valid;
    put(unknownFormat, 3224, 13, 2, true);
    put(unknownFormat, 3296, 0x01020304u, 4, true);
    QByteArray variableExtended = valid;
    put(variableExtended, 3500, 0x0200, 2, true);
    put(variableExtended, 3504, 0xFFFF, 2, true);
    QByteArray manyExtended = valid;
    put(manyExtended, 3500, 0x0100, 2, true);
    put(manyExtended, 3504, 30000, 2, true);
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"text header only", valid.left(3200)},
        {"file header only", valid.left(3600)},
        {"first trace incomplete", valid.left(3600 + 240 + 15)},
        {"unknown format code", unknownFormat},
        {"variable extended headers", variableExtended},
        {"extended headers beyond the file", manyExtended},
    };
    QTemporaryDir dir;
    for (const auto& [what, bytes] : cases) {
        const QString logPath = dir.filePath("log.txt");
        QFile::remove(logPath);
        {
            Logger logger(logPath.toStdString());
            std::vector<RawTrace> traces;
            EXPECT_EQ(readSegyBytes(bytes, what, traces, &logger), 1) << what;
            EXPECT_TRUE(traces.empty()) << what;
        }
        QFile log(logPath);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << what;
        EXPECT_TRUE(log.readAll().contains("ERROR : [readSegyFile]")) << what;
    }
    std::vector<RawTrace> traces;
    EXPECT_EQ(readSegyFile(dir.filePath("missing.sgy").toStdString(), traces), 1);
}

// Reference samples of 4-byte floats, printed with 9 significant digits: the
// nearest float of each is the value itself.
std::vector<double> asFloats(const std::vector<double>& printed)
{
    std::vector<double> values;
    for (double v : printed)
        values.push_back(double(float(v)));
    return values;
}

// Reads a log file written during body.
template <typename Body>
QByteArray logOf(Body body)
{
    QTemporaryDir dir;
    const QString logPath = dir.filePath("log.txt");
    {
        Logger logger(logPath.toStdString());
        body(logger);
    }
    QFile log(logPath);
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

// Files written by segyio: every trace and header value as segyio reads them
// back, for revision 0 files with (blank) extended textual headers, big-endian
// IEEE floats and little-endian IBM floats.
TEST(SegyioFiles, Revision0WithAnnouncedExtendedHeaders)
{
    for (const char* name : {"segyio_rev0_extended.sgy", "segyio_rev0_extended_little_ibm.sgy"}) {
        SCOPED_TRACE(name);
        const QString file = QStringLiteral("segy/") + name;
        const QString path = testsupport::realData(file);
        const auto reference = parseColumns(testsupport::readRealData(file + ".samples.txt"));
        ASSERT_EQ(reference.size(), 5u);
        std::vector<RawTrace> traces;
        ASSERT_EQ(readSegyFile(path.toStdString(), traces), 0);
        ASSERT_EQ(traces.size(), 5u);
        for (std::size_t t = 0; t < traces.size(); ++t) {
            EXPECT_EQ(traces[t].samples, asFloats(reference[t])) << "trace " << t;
            EXPECT_DOUBLE_EQ(traces[t].sampleInterval, 0.002);
            EXPECT_DOUBLE_EQ(traces[t].sourceX, 10.0);
            EXPECT_DOUBLE_EQ(traces[t].receiverX, 10.0 + 2.5 * double(t));
        }
    }
}

// A revision 0 file that announces extended textual headers at bytes
// 3505-3506: the count is taken only when the traces then fill the file and
// would not without it; a file whose size fits both readings, or neither, is
// refused.
TEST(SegyReader, Revision0AnnouncedExtendedHeaders)
{
    struct Case {
        const char* what;
        std::uint16_t samples;
        int traces;
        bool headersPresent;  // the file holds the two announced blocks
        int strayBytes;       // appended after the last trace
        int expectedTraces;   // -1: refused
        const char* logged;
        bool text = false;    // the blocks hold text rather than zeros
    };
    const Case cases[] = {
        {"count fits, plain does not", 8, 3, true, 0, 3, "Skipping the 2 extended textual header(s)"},
        {"plain fits, count does not", 8, 30, false, 0, 30, nullptr},
        {"count beyond the file", 8, 3, false, 0, 3, nullptr},
        {"both fit", 4, 3, true, 0, -1, "both with and without them"},
        {"both fit, the blocks read as text", 4, 3, true, 0, 3, "Skipping 2 extended textual header(s) announced", true},
        {"neither fits", 8, 3, true, 100, -1, "neither with nor without them"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SegySpec spec;
        spec.samples = c.samples;
        spec.traces = c.traces;
        spec.tracesPerEnsemble = std::uint16_t(c.traces);
        spec.extendedHeaders = c.headersPresent ? 2 : 0;
        QByteArray file = buildSegy(spec, asFloat);
        put(file, 3504, 2, 2, spec.bigEndian);
        if (c.text)
            file.replace(3600, 6400, QByteArray(6400, 'C'));
        file.append(QByteArray(c.strayBytes, '\x7f'));
        std::vector<RawTrace> traces;
        int status = -1;
        const QByteArray log = logOf([&](Logger& logger) { status = readSegyBytes(file, c.what, traces, &logger); });
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << log.constData();
        }
        if (c.expectedTraces < 0) {
            EXPECT_EQ(status, 1);
            EXPECT_TRUE(traces.empty());
            EXPECT_TRUE(log.contains("ERROR : [readSegyFile] Ambiguous file")) << log.constData();
            continue;
        }
        ASSERT_EQ(status, 0);
        ASSERT_EQ(traces.size(), std::size_t(c.expectedTraces));
        for (int t : {0, c.expectedTraces - 1})
            for (int k = 0; k < c.samples; ++k)
                EXPECT_EQ(traces[t].samples[k], k + 10 * t) << "trace " << t;
    }
}

// A file of two shots (segyio-written, four traces each) is refused with a
// message, rather than read as one record that mixes both.
TEST(SegyioFiles, SeveralShotsInOneFileAreRefused)
{
    const QString path = testsupport::realData(QStringLiteral("segy/segyio_two_shots.sgy"));
    std::vector<RawTrace> traces;
    int status = -1;
    const QByteArray log = logOf([&](Logger& logger) { status = readSegyFile(path.toStdString(), traces, &logger); });
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(traces.empty());
    EXPECT_TRUE(log.contains("The trace headers name 2 source positions")) << log.constData();

    // The same traces with one source position are one record.
    QByteArray oneShot = testsupport::readRealData(QStringLiteral("segy/segyio_two_shots.sgy"));
    ASSERT_EQ(oneShot.size(), 3600 + 8 * (240 + 4 * 40));
    for (int t = 4; t < 8; ++t)
        put(oneShot, 3600 + t * 400 + 72, 0, 4, true);
    const auto reference = parseColumns(testsupport::readRealData(QStringLiteral("segy/segyio_two_shots.sgy.samples.txt")));
    ASSERT_EQ(reference.size(), 8u);
    ASSERT_EQ(readSegyBytes(oneShot, "one shot", traces), 0);
    ASSERT_EQ(traces.size(), 8u);
    for (std::size_t t = 0; t < 8; ++t) {
        EXPECT_EQ(traces[t].samples, asFloats(reference[t])) << "trace " << t;
        EXPECT_DOUBLE_EQ(traces[t].receiverX, 10.0 + 2.5 * double(t % 4));
    }
}

// Files larger than the steps in which the reader gives back the pages it has
// read: read from disk they give the same records as from memory, in every
// sample of every trace.
TEST(SegyStyleFiles, LargeFilesReadFromDiskAsFromMemory)
{
    SegySpec big;
    big.samples = 4000;
    big.traces = 1300;
    big.tracesPerEnsemble = 1300;
    SegySpec little = big;
    little.bigEndian = false;
    little.formatCode = 3;
    little.traces = 2600;
    ShotRecord shot;
    for (int t = 0; t < 1300; ++t) {
        ShotTrace trace;
        trace.samples.resize(4000);
        for (int k = 0; k < 4000; ++k)
            trace.samples[std::size_t(k)] = float(k - 7 * t);
        trace.receiverX = 0.5 * t;
        shot.traces.push_back(trace);
    }
    struct Case {
        const char* name;
        QByteArray bytes;
        int (*fromFile)(const std::string&, std::vector<RawTrace>&, Logger*);
        int (*fromMemory)(const QByteArray&, const std::string&, std::vector<RawTrace>&, Logger*);
    };
    const Case cases[] = {
        {"big.sgy", buildSegy(big, asFloat), readSegyFile, readSegyBytes},
        {"little.sgy", buildSegy(little, [](int v) -> std::uint64_t { return std::uint16_t(v); }), readSegyFile,
         readSegyBytes},
        {"shot.su", suShotFile(shot), readSuFile, readSuBytes},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.bytes.size(), 20 << 20);
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
        std::vector<RawTrace> fromFile, fromMemory;
        ASSERT_EQ(c.fromFile(path.toStdString(), fromFile, nullptr), 0);
        ASSERT_EQ(c.fromMemory(c.bytes, c.name, fromMemory, nullptr), 0);
        ASSERT_EQ(fromFile.size(), fromMemory.size());
        ASSERT_GE(fromFile.size(), 1300u);
        std::size_t differing = 0;
        for (std::size_t t = 0; t < fromFile.size(); ++t)
            differing += fromFile[t].samples != fromMemory[t].samples || fromFile[t].receiverX != fromMemory[t].receiverX;
        EXPECT_EQ(differing, 0u);
        const RawTrace& last = fromFile.back();
        ASSERT_EQ(last.samples.size(), 4000u);
        const double t = double(fromFile.size() - 1);
        EXPECT_EQ(last.samples[3999], std::string(c.name) == "shot.su" ? 3999 - 7 * t : std::uint16_t(3999 + 10 * t));
    }
}

} // namespace

// Elevations (with their own scalar), the delay recording time and the Y
// coordinates of the trace headers reach the records, in either byte order,
// for SEG-Y of both revisions and for Seismic Unix.
TEST(SegyStyleHeaders, ElevationsDelaysAndYCoordinatesAreRead)
{
    ShotRecord shot;
    shot.sampleInterval = 0.0005;
    for (int t = 0; t < 3; ++t) {
        ShotTrace trace;
        trace.samples.assign(8, float(t));
        trace.sourceX = 512300.25;
        trace.sourceY = 4456700.5;
        trace.sourceZ = 101.125;
        trace.receiverX = 512310.0 + 2.5 * t;
        trace.receiverY = 4456701.75 - t;
        trace.receiverZ = 99.5 - 0.25 * t;
        shot.traces.push_back(trace);
    }
    struct Case {
        const char* what;
        double delay;
        bool bigEndian;
        int kind; // 0 SEG-Y rev 0, 1 SEG-Y rev 1 with time scalar, 2 Seismic Unix
    };
    const Case cases[] = {
        {"segy rev0 big -0.2", -0.2, true, 0},   {"segy rev0 little -0.2", -0.2, false, 0},
        {"segy rev0 big 0.05", 0.05, true, 0},   {"segy rev0 little 0", 0.0, false, 0},
        {"segy rev1 big -0.0125", -0.0125, true, 1}, {"segy rev1 little 0.05", 0.05, false, 1},
        {"su little -0.2", -0.2, false, 2},      {"su big 0.05", 0.05, true, 2},
        {"su little 0", 0.0, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shot.delay = c.delay;
        const QByteArray bytes =
            c.kind == 2 ? suShotFile(shot, c.bigEndian) : segyShotFile(shot, c.bigEndian, c.kind == 1);
        std::vector<RawTrace> traces;
        ASSERT_EQ(c.kind == 2 ? readSuBytes(bytes, c.what, traces) : readSegyBytes(bytes, c.what, traces), 0);
        ASSERT_EQ(traces.size(), 3u);
        for (std::size_t t = 0; t < 3; ++t) {
            const ShotTrace& w = shot.traces[t];
            EXPECT_NEAR(traces[t].delay, c.delay, 1e-12);
            EXPECT_NEAR(traces[t].sourceX, w.sourceX, 1e-6);
            EXPECT_NEAR(traces[t].sourceY, w.sourceY, 1e-6);
            EXPECT_NEAR(traces[t].sourceZ, w.sourceZ, 1e-9);
            EXPECT_NEAR(traces[t].receiverX, w.receiverX, 1e-6);
            EXPECT_NEAR(traces[t].receiverY, w.receiverY, 1e-6);
            EXPECT_NEAR(traces[t].receiverZ, w.receiverZ, 1e-9);
            EXPECT_DOUBLE_EQ(traces[t].sampleInterval, 0.0005);
            EXPECT_EQ(traces[t].samples, std::vector<double>(8, double(t)));
        }
    }
}

// The time scalar of revision 1 multiplies or divides the delay; values the
// standard does not allow, and every value in a revision 0 file, count as 1.
TEST(SegyStyleHeaders, TimeScalarOfTheDelay)
{
    struct Case {
        std::int16_t delay, scalar;
        double seconds;
    };
    for (const Case& c : {Case{-200, 0, -0.2}, Case{-200, 1, -0.2}, Case{-2000, -10, -0.2}, Case{5, 10, 0.05},
                          Case{50, -1000, 0.00005}, Case{50, 7, 0.05}, Case{50, -3, 0.05}, Case{32767, 0, 32.767}})
        EXPECT_NEAR(seismicio::segyDelaySeconds(c.delay, c.scalar), c.seconds, 1e-12) << c.delay << " " << c.scalar;
}
