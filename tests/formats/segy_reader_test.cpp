#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QFile>
#include <QFileInfo>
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
            // 16-bit integers keep their 2 bytes; other integers of up to 24
            // bits and IEEE singles always fit floats; the other formats keep
            // floats only when every value fits.
            const bool alwaysFloats = code == 5 || code == 7 || code == 8 || code == 11 || code == 15 || code == 16;
            for (const RawTrace& trace : traces) {
                ASSERT_EQ(trace.samples.size(), words.size());
                const bool floats = trace.samples.floats() != nullptr;
                const bool shorts = trace.samples.shorts() != nullptr;
                EXPECT_EQ(shorts, code == 3);
                if (alwaysFloats)
                    EXPECT_TRUE(floats);
                EXPECT_EQ(trace.samples.storageBytes(), trace.samples.size() * (shorts ? 2 : floats ? 4 : 8));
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

// Traces whose every value a float holds are decoded straight into floats:
// IBM words over the whole range of exponents that stays within normal floats
// (and zeros of both signs with any exponent), 32-bit and unsigned integers up
// to 2^24; in both byte orders, of lengths around the decoder's blocks, every
// value bit for bit as worked out from its bytes.
TEST(SegyReader, WideFormatsDecodedStraightIntoFloatsKeepEveryBit)
{
    std::mt19937 random(72);
    for (int code : {1, 2, 10})
        for (bool big : {true, false})
            for (std::uint16_t samples : {1, 15, 16, 17, 33, 1000}) {
                SCOPED_TRACE("format " + std::to_string(code) + (big ? " big " : " little ") + std::to_string(samples));
                std::vector<std::uint32_t> words(samples);
                for (std::uint32_t& w : words) {
                    if (code == 1) {
                        const std::uint32_t exponent = 39 + random() % 58;
                        const bool zero = random() % 8 == 0;
                        w = (random() & 0x80000000u) | ((zero ? random() % 128 : exponent) << 24)
                            | (zero ? 0 : random() & 0x00FFFFFFu);
                    } else if (code == 2) {
                        w = std::uint32_t(std::int32_t(random() % (2u << 24)) - (1 << 24));
                    } else {
                        w = random() % ((1u << 24) + 1);
                    }
                }
                words[0] = code == 1 ? 0x60FFFFFFu : code == 2 ? std::uint32_t(-(1 << 24)) : (1u << 24); // extremes
                SegySpec spec;
                spec.bigEndian = big;
                spec.formatCode = code;
                spec.samples = samples;
                spec.traces = 1;
                spec.tracesPerEnsemble = 1;
                const QByteArray file =
                    buildSegy(spec, [&](int v) -> std::uint64_t { return words[std::size_t(v)]; });
                std::vector<RawTrace> traces;
                ASSERT_EQ(readSegyBytes(file, "floats", traces), 0);
                ASSERT_EQ(traces.size(), 1u);
                ASSERT_NE(traces[0].samples.floats(), nullptr);
                int wrong = 0;
                for (std::size_t k = 0; k < words.size(); ++k)
                    if (!sameBits(traces[0].samples[k], referenceSample(code, words[k])) && ++wrong <= 5)
                        ADD_FAILURE() << "word " << std::hex << words[k];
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

// Revision 0 files written by segyio whose traces of 3200 bytes fill the file
// from byte 3601 and also after one block: bytes 3505-3506 left at 1 by the
// writer, the first trace a blank auxiliary channel, reads from the file
// header as it always did; the traces after an extended header that segyio
// announces and leaves blank read from there too. Both with a warning.
TEST(SegyioFiles, Revision0TracesThatFillTheFileEitherWayReadFromTheFileHeader)
{
    const struct {
        const char* name;
        std::size_t lead; // blank traces read before the first one segyio wrote
    } files[] = {{"segyio_rev0_blank_first_trace.sgy", 0}, {"segyio_rev0_extended_3200_byte_traces.sgy", 1}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString file = QStringLiteral("segy/") + f.name;
        const auto reference = parseColumns(testsupport::readRealData(file + ".samples.txt"));
        ASSERT_EQ(reference.size(), 12u);
        std::vector<RawTrace> traces;
        std::vector<std::string> warnings;
        ASSERT_EQ(readSegyFile(testsupport::realData(file).toStdString(), traces, nullptr, &warnings), 0);
        ASSERT_EQ(traces.size(), 12u + f.lead);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("fill the file from byte 3601 too"), std::string::npos) << warnings[0];
        for (std::size_t t = 0; t < f.lead; ++t)
            EXPECT_EQ(traces[t].samples, std::vector<double>(740, 0.0));
        for (std::size_t t = 0; t < 12; ++t) {
            EXPECT_EQ(traces[f.lead + t].samples, asFloats(reference[t])) << "trace " << t;
            EXPECT_DOUBLE_EQ(traces[f.lead + t].sampleInterval, 0.001);
            if (t > 0)
                EXPECT_DOUBLE_EQ(traces[f.lead + t].receiverX, 10.0 + 2.5 * double(t));
        }
    }
}

// A revision 0 file with bytes 3505-3506 set: that revision assigns them
// nothing, so they count extended textual headers only when text stands where
// the headers would be, or blank blocks (as some writers leave them) after
// which the traces fill the file while they do not from the file header.
// Where both readings fill the file the traces are read from the file header
// with a warning; text that disagrees with the count is read with a warning.
TEST(SegyReader, Revision0AnnouncedExtendedHeaders)
{
    struct Case {
        const char* what;
        std::uint16_t samples;
        int traces;            // written after the blocks
        std::int16_t blocks;   // blank 3200-byte blocks after the file header
        std::uint16_t announced;
        int textBlocks;        // of the blocks, how many (from the first) hold text
        int strayBytes;        // appended after the last trace
        bool blankFirstTrace;  // the first trace written holds only zero bytes
        int expectedTraces;
        int lead;              // traces read before the first one written; -1: the traces are not whole
        const char* logged;
        bool warned;
    };
    const Case cases[] = {
        {"count fits, plain does not", 8, 3, 2, 2, 0, 0, false, 3, 0, "Skipping the 2 extended textual header(s)", false},
        {"plain fits, count does not", 8, 30, 0, 2, 0, 0, false, 30, 0, "Ignoring bytes 3505-3506", false},
        {"count beyond the file", 8, 3, 0, 2, 0, 0, false, 3, 0, nullptr, false},
        {"both fit, the blocks blank", 4, 3, 2, 2, 0, 0, false, 28, 25, "fill the file from byte 3601 too", true},
        {"both fit, the blocks read as text", 4, 3, 2, 2, 2, 0, false, 3, 0,
         "Skipping 2 extended textual header(s) announced", false},
        {"neither fits", 8, 3, 2, 2, 0, 100, false, 26, -1, "do not fill the file", false},
        {"24 traces of 3200 bytes, count 1", 740, 24, 0, 1, 0, 0, false, 24, 0, "Ignoring bytes 3505-3506", false},
        {"24 traces of 3200 bytes, count 1, the first trace blank", 740, 24, 0, 1, 0, 0, true, 24, 0,
         "fill the file from byte 3601 too", true},
        {"less text than the count", 8, 3, 1, 2, 1, 0, false, 3, 0, "but only 1 block(s) of text", true},
        {"more text than the count", 8, 3, 2, 1, 2, 0, false, 3, 0, "but 2 blocks of text follow it", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SegySpec spec;
        spec.samples = c.samples;
        spec.traces = c.traces;
        spec.tracesPerEnsemble = std::uint16_t(c.traces);
        spec.extendedHeaders = c.blocks;
        QByteArray file = buildSegy(spec, asFloat);
        put(file, 3504, c.announced, 2, spec.bigEndian);
        file.replace(3600, 3200 * c.textBlocks, QByteArray(3200 * c.textBlocks, 'C'));
        const qsizetype first = 3600 + 3200 * qsizetype(c.blocks);
        if (c.blankFirstTrace)
            file.replace(first, 240 + 4 * c.samples, QByteArray(240 + 4 * c.samples, '\0'));
        file.append(QByteArray(c.strayBytes, '\x7f'));
        std::vector<RawTrace> traces;
        std::vector<std::string> warnings;
        int status = -1;
        const QByteArray log =
            logOf([&](Logger& logger) { status = readSegyBytes(file, c.what, traces, &logger, &warnings); });
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << log.constData();
        }
        // Traces that are not whole end the file inside one, which a warning of
        // its own tells; the others are on the header.
        const auto cut = std::stable_partition(warnings.begin(), warnings.end(), [](const std::string& w) {
            return w.find("after the last complete trace are left out") == std::string::npos;
        });
        EXPECT_EQ(std::size_t(warnings.end() - cut), c.lead < 0 ? 1u : 0u);
        warnings.erase(cut, warnings.end());
        EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (c.warned && !warnings.empty()) {
            EXPECT_TRUE(log.contains(QByteArray::fromStdString(warnings[0]))) << log.constData();
            EXPECT_NE(warnings[0].find("bytes 3505-3506"), std::string::npos) << warnings[0];
        }
        ASSERT_EQ(status, 0);
        ASSERT_EQ(traces.size(), std::size_t(c.expectedTraces));
        if (c.lead < 0)
            continue;
        // The first trace written that holds samples, and the last one.
        for (int t : {c.lead + (c.blankFirstTrace ? 1 : 0), c.expectedTraces - 1})
            for (int k = 0; k < c.samples; ++k)
                EXPECT_EQ(traces[t].samples[k], k + 10 * (t - c.lead)) << "trace " << t;
    }
}

// A file of two shots (segyio-written, four traces each) gives its first shot
// and a warning that tells what it left out; the same traces with one source
// position are one record of eight.
TEST(SegyioFiles, SeveralShotsInOneFileGiveTheFirstShot)
{
    const QString path = testsupport::realData(QStringLiteral("segy/segyio_two_shots.sgy"));
    const auto reference = parseColumns(testsupport::readRealData(QStringLiteral("segy/segyio_two_shots.sgy.samples.txt")));
    ASSERT_EQ(reference.size(), 8u);
    std::vector<RawTrace> traces;
    std::vector<std::string> warnings;
    int status = -1;
    const QByteArray log =
        logOf([&](Logger& logger) { status = readSegyFile(path.toStdString(), traces, &logger, &warnings); });
    ASSERT_EQ(status, 0);
    ASSERT_EQ(traces.size(), 4u);
    for (std::size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(traces[t].samples, asFloats(reference[t])) << "trace " << t;
        EXPECT_DOUBLE_EQ(traces[t].receiverX, 10.0 + 2.5 * double(t));
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("leaving out 4 traces of 1 other source position"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("save one shot per file"), std::string::npos) << warnings[0];
    EXPECT_TRUE(log.contains("leaving out 4 traces")) << log.constData();

    QByteArray oneShot = testsupport::readRealData(QStringLiteral("segy/segyio_two_shots.sgy"));
    ASSERT_EQ(oneShot.size(), 3600 + 8 * (240 + 4 * 40));
    for (int t = 4; t < 8; ++t)
        put(oneShot, 3600 + t * 400 + 72, 0, 4, true);
    warnings.clear();
    traces.clear();
    ASSERT_EQ(readSegyBytes(oneShot, "one shot", traces, nullptr, &warnings), 0);
    ASSERT_EQ(traces.size(), 8u);
    EXPECT_TRUE(warnings.empty());
    for (std::size_t t = 0; t < 8; ++t) {
        EXPECT_EQ(traces[t].samples, asFloats(reference[t])) << "trace " << t;
        EXPECT_DOUBLE_EQ(traces[t].receiverX, 10.0 + 2.5 * double(t % 4));
    }
}

// Shots as recorders write them: dead and auxiliary traces, and source
// positions that scatter by a small fraction of the receiver spacing, belong
// to the one shot. Files of truly several shots give the first shot: its
// ensemble as the header counts it, or the traces up to the first of another
// shot when that count does not fit.
TEST(SegyReader, TracesOfOneShotAndOfSeveral)
{
    // 24 traces, receivers 1 m apart (coordinates in cm), shot at 10 m.
    struct Case {
        const char* what;
        std::uint16_t perEnsemble;
        void (*change)(QByteArray& file, int trace, qsizetype at); // at: offset of the trace
        std::size_t expectedTraces;
        const char* warning;  // null: none
    };
    const Case cases[] = {
        {"one shot", 24, [](QByteArray&, int, qsizetype) {}, 24, nullptr},
        {"a blank auxiliary trace at source position 0", 24,
         [](QByteArray& f, int t, qsizetype at) {
             if (t == 23)
                 f.replace(at, 240 + 4 * 8, QByteArray(240 + 4 * 8, '\0'));
         },
         24, nullptr},
        {"a time break trace at source position 0", 24,
         [](QByteArray& f, int t, qsizetype at) {
             if (t == 0) {
                 put(f, at + 28, 4, 2, true);
                 put(f, at + 72, 0, 4, true);
             }
         },
         24, nullptr},
        {"a dead trace elsewhere", 24,
         [](QByteArray& f, int t, qsizetype at) {
             if (t == 5) {
                 put(f, at + 28, 2, 2, true);
                 put(f, at + 72, 5000, 4, true);
             }
         },
         24, nullptr},
        {"source positions 1 cm apart", 24,
         [](QByteArray& f, int t, qsizetype at) { put(f, at + 72, std::uint32_t(1000 + t % 2), 4, true); }, 24,
         nullptr},
        {"two shots, the ensemble counted", 12,
         [](QByteArray& f, int t, qsizetype at) {
             if (t >= 12)
                 put(f, at + 72, 2000, 4, true);
         },
         12, "reading the first one (12 traces) and leaving out 12 traces of 1 other source position"},
        {"two shots, an ensemble count smaller than the first", 8,
         [](QByteArray& f, int t, qsizetype at) {
             if (t >= 12)
                 put(f, at + 72, 2000, 4, true);
         },
         8, "reading the first one (8 traces) and leaving out 4 traces of the first source and 12 of 1 other source "
            "position"},
        {"two shots, the whole file counted as one ensemble", 24,
         [](QByteArray& f, int t, qsizetype at) {
             if (t >= 12)
                 put(f, at + 72, 2000, 4, true);
         },
         12, "leaving out 12 traces of 1 other source position"},
        {"three shots, no ensemble count", 0,
         [](QByteArray& f, int t, qsizetype at) { put(f, at + 72, std::uint32_t(1000 + 1000 * (t / 8)), 4, true); },
         8, "leaving out 16 traces of 2 other source positions"},
        {"two shots 20 cm apart", 12,
         [](QByteArray& f, int t, qsizetype at) {
             if (t >= 12)
                 put(f, at + 72, 1020, 4, true);
         },
         12, "leaving out 12 traces of 1 other source position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SegySpec spec;
        spec.samples = 8;
        spec.traces = 24;
        spec.tracesPerEnsemble = c.perEnsemble;
        spec.scalar = -100;
        spec.sourceX = 1000;
        QByteArray file = buildSegy(spec, asFloat);
        for (int t = 0; t < 24; ++t) {
            const qsizetype at = 3600 + t * (240 + 4 * 8);
            put(file, at + 28, 1, 2, true);
            put(file, at + 80, std::uint32_t(100 * t), 4, true);
            c.change(file, t, at);
        }
        std::vector<RawTrace> traces;
        std::vector<std::string> warnings;
        ASSERT_EQ(readSegyBytes(file, c.what, traces, nullptr, &warnings), 0);
        ASSERT_EQ(traces.size(), c.expectedTraces);
        // The traces read are the first ones of the file.
        const std::size_t t = c.expectedTraces - 2;
        EXPECT_DOUBLE_EQ(traces[t].receiverX, double(t));
        EXPECT_EQ(traces[t].samples[0], 10.0 * double(t));
        if (!c.warning) {
            EXPECT_TRUE(warnings.empty()) << warnings.front();
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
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

// Where the file of the running read is cut when the reader has read its
// second block, and whether it was.
std::atomic<qint64> cutTo{-1};
std::atomic<bool> cut{false};

void cutAfterSecondBlock(const seismicio::FileReader& file, std::uint64_t blocksRead)
{
    if (blocksRead != 2 || cutTo < 0)
        return;
    // Another thread shortens the file, as another program would.
    std::thread([path = file.path()] {
        QFile f(QString::fromStdString(path));
        cut = f.resize(cutTo);
    }).join();
}

// A SEG-Y or Seismic Unix file that gets shorter while it is read is refused
// with a message and nothing read; the program goes on, and reads the shorter
// file afterwards.
TEST(SegyStyleFiles, AFileCutShortWhileItIsReadIsRefused)
{
    SegySpec spec;
    spec.samples = 1000;
    spec.traces = 2000;
    spec.tracesPerEnsemble = 2000;
    ShotRecord shot;
    for (int t = 0; t < 2000; ++t) {
        ShotTrace trace;
        trace.samples.assign(1000, float(t + 1));
        shot.traces.push_back(trace);
    }
    struct Case {
        const char* name;
        QByteArray bytes;
        int (*read)(const std::string&, std::vector<RawTrace>&, Logger*);
    };
    const Case cases[] = {
        {"shot.sgy", buildSegy(spec, asFloat), readSegyFile},
        {"shot.su", suShotFile(shot), readSuFile},
    };
    const qint64 cuts[] = {3 << 20, 3600 + 240, 0};
    seismicio::FileReader::setBlockHookForTests(cutAfterSecondBlock);
    QTemporaryDir dir;
    for (const Case& c : cases)
        for (qint64 size : cuts)
            for (int run = 0; run < 3; ++run) {
                SCOPED_TRACE(std::string(c.name) + " cut to " + std::to_string(size) + ", run " + std::to_string(run));
                ASSERT_GT(c.bytes.size(), 4 << 20);
                const QString path = dir.filePath(c.name);
                ASSERT_TRUE(testsupport::writeFile(path, c.bytes));
                cutTo = size;
                cut = false;
                std::vector<RawTrace> traces(1);
                int status = -1;
                const QByteArray log = logOf([&](Logger& logger) { status = c.read(path.toStdString(), traces, &logger); });
                cutTo = -1;
                ASSERT_TRUE(cut);
                EXPECT_EQ(QFileInfo(path).size(), size);
                EXPECT_EQ(status, 1);
                EXPECT_EQ(traces.size(), 1u) << "the list is left as it was";
                EXPECT_TRUE(log.contains("The file became shorter while it was read")) << log.constData();
                EXPECT_TRUE(log.contains(path.toUtf8())) << log.constData();
            }
    seismicio::FileReader::setBlockHookForTests(nullptr);

    // Read again once it is short: whole traces of what is left.
    ASSERT_TRUE(testsupport::writeFile(dir.filePath("shot.su"), cases[1].bytes.left(3 << 20)));
    std::vector<RawTrace> traces;
    ASSERT_EQ(readSuFile(dir.filePath("shot.su").toStdString(), traces), 0);
    EXPECT_EQ(traces.size(), std::size_t((3 << 20) / (240 + 4000)));
}

#if defined(__GLIBC__)
// Reading leaves the C library's allocator as it found it: a large block
// freed lets the next one of its size come from the heap again, instead of
// every large block costing a fresh mapping of the system (a fixed threshold).
TEST(SegyStyleFiles, ReadingLeavesTheAllocatorAsItWas)
{
    SegySpec spec;
    spec.samples = 500;
    spec.traces = 300;
    spec.tracesPerEnsemble = 300;
    QTemporaryDir dir;
    const QString segy = dir.filePath("shot.sgy");
    ASSERT_TRUE(testsupport::writeFile(segy, buildSegy(spec, asFloat)));
    ShotRecord shot;
    shot.traces.assign(300, ShotTrace{});
    for (ShotTrace& t : shot.traces)
        t.samples.assign(500, 1.5f);
    const QString su = dir.filePath("shot.su");
    ASSERT_TRUE(testsupport::writeFile(su, suShotFile(shot)));
    for (const QString& path : {segy, su}) {
        SCOPED_TRACE(path.toStdString());
        std::vector<RawTrace> traces;
        int (*read)(const std::string&, std::vector<RawTrace>&, Logger*) = readSegyFile;
        if (path == su)
            read = readSuFile;
        ASSERT_EQ(read(path.toStdString(), traces, nullptr), 0);
        ASSERT_EQ(traces.size(), 300u);
        for (std::size_t size : {std::size_t(1) << 20, std::size_t(4) << 20, (std::size_t(32) << 20) - (64 << 10)}) {
            SCOPED_TRACE(size);
            void* first = std::malloc(size);
            ASSERT_NE(first, nullptr);
            static_cast<volatile char*>(first)[0] = 1;
            std::free(first);
            const std::size_t mappedBefore = mallinfo2().hblkhd;
            void* second = std::malloc(size);
            ASSERT_NE(second, nullptr);
            static_cast<volatile char*>(second)[0] = 1;
            const std::size_t mappedAfter = mallinfo2().hblkhd;
            std::free(second);
            EXPECT_EQ(mappedAfter, mappedBefore) << "a block of this size freed and asked again was mapped anew";
        }
    }
}
#endif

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
