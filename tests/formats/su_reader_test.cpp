/*
 * Checks readSuFile and readSuBytes against real one-trace recordings and files built in memory,
 * then the functions that open SU, SEG-Y and SEG-2 streams. buildSu gives every sample a value
 * that tells its trace and position, so a wrong stride or offset shows up as a wrong number.
 * toBigEndian derives a second input from a recording, which has to decode to the same values. The
 * readers return 0 on success and 1 on failure, while the opening functions return a null pointer
 * on failure.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "logger.h"
#include "seismic_test_files.h"
#include "seg2_reader.h"
#include "segy_reader.h"
#include "su_reader.h"
#include "test_support.h"

using namespace seismictest;

namespace {

// A Seismic Unix file of equal traces: sample k of trace t is k + 10 t + 0.5.
QByteArray buildSu(int traces, std::uint16_t samples, bool bigEndian, std::uint16_t intervalUs = 125,
                   std::int16_t scalar = 0, std::int32_t sourceX = 0)
{
    const qsizetype length = 240 + 4 * qsizetype(samples);
    // Zero-filled, so every header field not written below reads as 0. Three traces of 10 samples
    // take 3 * (240 + 40) = 840 bytes.
    QByteArray b(length * traces, '\0');
    for (int t = 0; t < traces; ++t) {
        const qsizetype o = t * length;
        // The cast keeps the two's complement bits: -10 is stored as 0xFFF6.
        put(b, o + 70, std::uint16_t(scalar), 2, bigEndian);
        put(b, o + 72, std::uint32_t(sourceX), 4, bigEndian);
        put(b, o + 114, samples, 2, bigEndian);
        put(b, o + 116, intervalUs, 2, bigEndian);
        for (int k = 0; k < samples; ++k)
            put(b, o + 240 + 4 * k, floatBits(float(k + 10 * t + 0.5)), 4, bigEndian);
    }
    return b;
}

// Turns a little-endian Seismic Unix file of one trace into its big-endian
// twin: the header fields this reader uses and every sample swapped.
QByteArray toBigEndian(const QByteArray& little, int samples)
{
    // Bytes are read from the untouched input and written to the copy, so a swap never reads a
    // byte it has already replaced. Header fields not listed below keep their little-endian bytes.
    QByteArray big = little;
    auto swap = [&](qsizetype at, int width) {
        for (int i = 0; i < width; ++i)
            big[at + i] = little[at + width - 1 - i];
    };
    swap(70, 2);
    swap(72, 4);
    swap(80, 4);
    swap(114, 2);
    swap(116, 2);
    for (int k = 0; k < samples; ++k)
        swap(240 + 4 * k, 4);
    return big;
}

TEST(SuRealFiles, SamplesMatchTheSegyReference)
{
    const std::pair<const char*, const char*> files[] = {
        {"1.su_first_trace", "1.sgy_first_trace.samples.txt"},
        {"one_trace_year_11.su", "one_trace_year_11.sgy.samples.txt"},
        {"one_trace_year_99.su", "one_trace_year_99.sgy.samples.txt"},
    };
    for (const auto& [su, samples] : files) {
        const auto reference = parseColumns(testsupport::readRealData(QStringLiteral("segy/") + samples));
        // One column means one trace, which is what the single-trace recordings must decode to.
        ASSERT_EQ(reference.size(), 1u);
        const QString path = testsupport::realData(QStringLiteral("segy/") + su);
        std::vector<RawTrace> traces;
        ASSERT_EQ(readSuFile(path.toStdString(), traces), 0) << su;
        ASSERT_EQ(traces.size(), 1u) << su;
        EXPECT_DOUBLE_EQ(traces[0].sampleInterval, 0.00025) << su;
        expectSamplesMatch(traces[0].samples, 1.0, reference[0], su);

        // The same recording written big-endian reads the same.
        const QByteArray bytes = testsupport::readFile(path);
        std::vector<RawTrace> swapped;
        ASSERT_EQ(readSuBytes(toBigEndian(bytes, int(traces[0].samples.size())), "big-endian", swapped), 0) << su;
        ASSERT_EQ(swapped.size(), 1u) << su;
        // Exact equality is right here, as both files hold the same sample bits and differ only in
        // byte order.
        EXPECT_EQ(swapped[0].samples, traces[0].samples) << su;
        EXPECT_EQ(swapped[0].sourceX, traces[0].sourceX) << su;
        EXPECT_EQ(swapped[0].receiverX, traces[0].receiverX) << su;
        EXPECT_EQ(swapped[0].sampleInterval, traces[0].sampleInterval) << su;
    }
}

TEST(SuReader, TraceCountLayoutAndHeaderValues)
{
    for (bool big : {false, true}) {
        // A negative scalar divides: the stored 1005 with scalar -10 becomes the sourceX of 100.5
        // expected below.
        QByteArray file = buildSu(3, 10, big, 125, -10, 1005);
        ASSERT_EQ(file.size(), 840);
        std::vector<RawTrace> traces;
        ASSERT_EQ(readSuBytes(file, "three", traces), 0);
        ASSERT_EQ(traces.size(), 3u);
        // Sample 0 of trace 2 is 0 + 20 + 0.5, and its last sample is 9 + 20 + 0.5. Both are exact
        // in a float, so no tolerance is needed.
        EXPECT_EQ(traces[2].samples.front(), 20.5);
        EXPECT_EQ(traces[2].samples.back(), 29.5);
        EXPECT_DOUBLE_EQ(traces[0].sampleInterval, 0.000125);
        EXPECT_EQ(traces[0].sourceX, 100.5);

        // 100 bytes are less than one 280-byte trace, so they can't make a fourth.
        file.append(QByteArray(100, '\x7f'));
        traces.clear();
        ASSERT_EQ(readSuBytes(file, "stray bytes", traces), 0);
        EXPECT_EQ(traces.size(), 3u) << "stray bytes at the end are ignored";
    }
    std::vector<RawTrace> traces;
    ASSERT_EQ(readSuBytes(buildSu(2, 1000, false), "long", traces), 0);
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[1].samples.size(), 1000u);
    EXPECT_EQ(traces[1].samples.back(), 1009.5);
}

TEST(SuReader, RefusesFilesShorterThanOneTrace)
{
    const QByteArray valid = buildSu(1, 100, false);
    QTemporaryDir dir;
    // The lengths are nothing at all, one byte short of the header, and one byte short of the last
    // sample (a full trace takes 240 + 400 bytes).
    for (const QByteArray& bytes : {QByteArray(), valid.left(239), valid.left(240 + 399)}) {
        const QString logPath = dir.filePath("log.txt");
        // A message left from the previous round would otherwise satisfy the check on the log.
        QFile::remove(logPath);
        {
            // The inner scope destroys the logger before the log is opened for reading.
            Logger logger(logPath.toStdString());
            std::vector<RawTrace> traces;
            EXPECT_EQ(readSuBytes(bytes, "short", traces, &logger), 1) << bytes.size();
            EXPECT_TRUE(traces.empty());
        }
        QFile log(logPath);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(log.readAll().contains("ERROR : [readSuFile]")) << bytes.size();
    }
    std::vector<RawTrace> traces;
    EXPECT_EQ(readSuFile(dir.filePath("missing.su").toStdString(), traces), 1);
}

} // namespace

namespace {

// The opening functions report what the readers then use.
TEST(SeismicStreams, OpenFunctionsReportCountsOffsetsAndLayout)
{
    QTemporaryDir dir;
    const QString suPath = dir.filePath("three.su");
    ASSERT_TRUE(testsupport::writeFile(suPath, buildSu(3, 10, true)));
    unsigned count = 0;
    // The stale entry shows that opening replaces the list instead of adding to it.
    std::vector<std::uint64_t> offsets = {99};
    SegyLayout layout;
    auto su = openSuStream(suPath.toStdString(), count, offsets, layout);
    ASSERT_NE(su, nullptr);
    EXPECT_EQ(count, 3u);
    // Offsets point at trace headers, 240 + 4 * 10 = 280 bytes apart.
    EXPECT_EQ(offsets, (std::vector<std::uint64_t>{0, 280, 560}));
    EXPECT_TRUE(layout.bigEndian);
    EXPECT_EQ(su->byteOrder(), QDataStream::BigEndian);
    EXPECT_EQ(su->device()->size(), 840);

    const std::string segy = testsupport::realData("segy/00001034.sgy_first_trace").toStdString();
    auto sgy = openSegyStream(segy, count, offsets, layout);
    ASSERT_NE(sgy, nullptr);
    EXPECT_EQ(count, 1u);
    // In SEG-Y the first trace follows the 3200-byte text header and the 400-byte binary header.
    EXPECT_EQ(offsets, (std::vector<std::uint64_t>{3600}));
    EXPECT_FALSE(layout.bigEndian);
    EXPECT_EQ(layout.formatCode, 1);
    EXPECT_EQ(layout.samplesPerTrace, 2001u);

    std::vector<std::uint32_t> pointers = {7};
    auto seg2 = openSeg2Stream(testsupport::realData("seg2/20180307_031245000.0.seg2").toStdString(), count, pointers);
    ASSERT_NE(seg2, nullptr);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(pointers, (std::vector<std::uint32_t>{292}));
    // A SEG-Y file is refused as SEG-2, and the pointers of the earlier successful call must not
    // survive.
    EXPECT_EQ(openSeg2Stream(segy, count, pointers), nullptr);
    EXPECT_TRUE(pointers.empty());
    EXPECT_EQ(openSuStream(dir.filePath("missing.su").toStdString(), count, offsets, layout), nullptr);
}

} // namespace
