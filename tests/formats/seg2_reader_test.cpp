/*
 * These tests check a SEG-2 reader against recorded files with reference samples and against files
 * built byte by byte in memory. Most built files go from Seg2Trace entries through buildSeg2 to
 * readSeg2File or readSeg2Bytes, and the resulting RawTrace list is compared with the values that
 * were encoded. The status is part of the contract: 0 for a good read, 1 for a refusal that leaves
 * the caller's list as it was, 2 when traces are read but a sample interval is unreadable. The
 * descriptor tests skip the file and hand keyword strings straight to the parser.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include <QFile>
#include <QTemporaryDir>

#include "logger.h"
#include "seg2_reader.h"
#include "seismic_test_files.h"
#include "test_support.h"

using namespace seismictest;

namespace {

// Uses EXPECT because ASSERT needs a function returning void; after a failed write the path is
// still returned and the test goes on. The file lives only as long as dir, so the caller must keep
// dir alive while reading.
std::string writeTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    EXPECT_TRUE(testsupport::writeFile(path, bytes));
    return path.toStdString();
}

// A file that cannot be opened gives empty bytes, so a log that was never created counts as one
// without errors.
QByteArray readText(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Seg2RealFiles, ThirtyTwoBitIntegerTracesMatchReference)
{
    QTemporaryDir dir;
    const QByteArray bytes = testsupport::readRealData("seg2/20130107_103041000.CET.3c.cont.0.seg2.gz");
    ASSERT_FALSE(bytes.isEmpty());
    // readSeg2File takes a path, so the bytes obtained from the .gz recording are first written
    // out as a plain file.
    const std::string path = writeTemp(dir, "shot.seg2", bytes);
    const auto reference = parseColumns(
        testsupport::readRealData("seg2/20130107_103041000.CET.3c.cont.0.DAT.gz"));
    ASSERT_EQ(reference.size(), 3u);

    std::vector<RawTrace> traces;
    ASSERT_EQ(readSeg2File(path, traces), 0);
    ASSERT_EQ(traces.size(), 3u);
    const double descaling[3] = {2.17378e-05, 2.19941e-05, 2.14815e-05};
    for (int t = 0; t < 3; ++t) {
        EXPECT_DOUBLE_EQ(traces[t].sampleInterval, 0.001);
        expectSamplesMatch(traces[t].samples, descaling[t] * 1000.0, reference[t], "trace " + std::to_string(t));
    }
}

TEST(Seg2RealFiles, TwentyBitFloatTraceMatchesReference)
{
    std::vector<RawTrace> traces;
    const std::string path = testsupport::realData("seg2/20180307_031245000.0.seg2").toStdString();
    // A null locale argument only queries. The result is copied into a string because a later
    // setlocale call may overwrite the buffer it points to.
    const std::string localeBefore = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_EQ(readSeg2File(path, traces), 0);
    EXPECT_EQ(localeBefore, std::setlocale(LC_NUMERIC, nullptr)) << "the reader must not touch the process locale";
    ASSERT_EQ(traces.size(), 1u);
    const RawTrace& t = traces[0];
    EXPECT_DOUBLE_EQ(t.sampleInterval, 0.000125);
    EXPECT_DOUBLE_EQ(t.delay, -0.010);
    EXPECT_DOUBLE_EQ(t.receiverX, 1004.0);
    EXPECT_DOUBLE_EQ(t.sourceX, 1000.0);
    const auto reference = parseColumns(testsupport::readRealData("seg2/20180307_031245000.0.DAT.gz"));
    ASSERT_EQ(reference.size(), 1u);
    expectSamplesMatch(t.samples, 0.001199, reference[0], "20-bit float trace");
}

// Each data format code decodes its own encoding of the same small values.
TEST(Seg2Reader, DecodesEveryDataFormatCode)
{
    // Each value is a whole number within the 16-bit signed range, -32768 being its lower end, so
    // every format code can hold it exactly and the comparison needs no tolerance.
    const std::vector<double> values = {0.0, 1.0, -1.0, 1234.0, -32768.0, 7.0, -20.0, 3.0};
    const std::uint32_t n = std::uint32_t(values.size());
    std::vector<Seg2Trace> traces;
    auto add = [&](int code, QByteArray data) {
        traces.push_back({code, n, data, {"SAMPLE_INTERVAL 0.001"}});
    };
    QByteArray d1(2 * n, '\0'), d2(4 * n, '\0'), d4(4 * n, '\0'), d5(8 * n, '\0'), d10(4 * n, '\0');
    for (std::uint32_t i = 0; i < n; ++i) {
        // The cast goes through the signed type because converting a negative double directly to
        // an unsigned integer is undefined; -1.0 becomes 0xFFFF.
        putLE(d1, 2 * i, std::uint16_t(std::int16_t(values[i])), 2);
        putLE(d2, 4 * i, std::uint32_t(std::int32_t(values[i])), 4);
        putLE(d4, 4 * i, floatBits(float(values[i])), 4);
        putLE(d5, 8 * i, doubleBits(values[i]), 8);
        // The upper half is filled with a nonzero pattern to show that only the low 16 bits count:
        // -1 is stored as 0xABCDFFFF and must still read as -1.
        putLE(d10, 4 * i, std::uint16_t(std::int16_t(values[i])) | 0xABCD0000u, 4);
    }
    // 20-bit float: exponent word then one's complement mantissas; the value
    // -32768 is stored as mantissa -16384 with exponent 1, 1234 as 617 x 2.
    QByteArray d3(20, '\0');
    const int mantissas[8] = {0, 1, -1, 617, -16384, 7, -20, 3};
    const int exponents[8] = {0, 0, 0, 1, 1, 0, 0, 0};
    for (int g = 0; g < 2; ++g) {
        // Four samples share one exponent word, four bits each with sample k at bit 4k, followed
        // by four 2-byte mantissas: 10 bytes per group. The first group's word is 0x1000 (its
        // fourth sample has exponent 1), the second's 0x0001.
        std::uint16_t word = 0;
        for (int k = 0; k < 4; ++k) {
            word |= std::uint16_t(exponents[4 * g + k] << (4 * k));
            const int m = mantissas[4 * g + k];
            // One's complement puts a negative mantissa at 0xFFFF + m, so -1 is 0xFFFE and -16384
            // is 0xBFFF. Two's complement here would shift every negative value by one.
            putLE(d3, 10 * g + 2 + 2 * k, std::uint16_t(m < 0 ? 0xFFFF + m : m), 2);
        }
        putLE(d3, 10 * g, word, 2);
    }
    add(1, d1);
    add(2, d2);
    add(3, d3);
    add(4, d4);
    add(5, d5);
    add(10, d10);

    QTemporaryDir dir;
    std::vector<RawTrace> read;
    ASSERT_EQ(readSeg2File(writeTemp(dir, "codes.sg2", buildSeg2(traces)), read), 0);
    ASSERT_EQ(read.size(), traces.size());
    for (std::size_t t = 0; t < read.size(); ++t)
        EXPECT_EQ(read[t].samples, values) << "format code " << traces[t].formatCode;
}

// Values a float cannot hold (32-bit integers beyond 2^24, doubles with more
// digits) are read exactly; the traces beside them whose values fit keep
// floats.
TEST(Seg2Reader, LargeIntegersAndDoublesStayExact)
{
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. The 1.0 beside it would
    // fit, but one value that does not is enough to keep the whole trace as doubles.
    const std::vector<double> wide32 = {16777217.0, -2147483648.0, 2147483647.0, 1.0};
    // 0.1 would lose digits in a float, 1e-310 would become zero and 1e300 is out of range.
    const std::vector<double> wide64 = {0.1, 1e-310, 1e300, -2.5};
    const std::vector<double> narrow = {16777216.0, -3.0, 0.5, -0.0};
    std::vector<Seg2Trace> traces;
    QByteArray i32(16, '\0'), f64(32, '\0'), fitDoubles(32, '\0');
    for (std::uint32_t i = 0; i < 4; ++i) {
        putLE(i32, 4 * i, std::uint32_t(std::int32_t(wide32[i])), 4);
        putLE(f64, 8 * i, doubleBits(wide64[i]), 8);
        putLE(fitDoubles, 8 * i, doubleBits(narrow[i]), 8);
    }
    traces.push_back({2, 4, i32, {"SAMPLE_INTERVAL 0.001"}});
    traces.push_back({5, 4, f64, {"SAMPLE_INTERVAL 0.001"}});
    traces.push_back({5, 4, fitDoubles, {"SAMPLE_INTERVAL 0.001"}});

    QTemporaryDir dir;
    std::vector<RawTrace> read;
    ASSERT_EQ(readSeg2File(writeTemp(dir, "wide.sg2", buildSeg2(traces)), read), 0);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].samples, wide32);
    EXPECT_EQ(read[1].samples, wide64);
    EXPECT_EQ(read[2].samples, narrow);
    // The vector comparison above cannot see a lost sign, since -0.0 == 0.0.
    EXPECT_TRUE(std::signbit(read[2].samples[3]));
    EXPECT_NE(read[0].samples.doubles(), nullptr);
    EXPECT_NE(read[1].samples.doubles(), nullptr);
    EXPECT_NE(read[2].samples.floats(), nullptr);
}

TEST(Seg2Reader, TwentyBitFloatWithPartialLastGroup)
{
    // Five samples: one full group and a group of one sample (exponent word + one mantissa).
    QByteArray data(14, '\0');
    for (int k = 0; k < 4; ++k)
        putLE(data, 2 + 2 * k, std::uint16_t(k + 1), 2);
    // The last group has exponent 3 and mantissa 5, giving 5 * 2^3 = 40. The data end right after
    // that mantissa, at byte 14, so a reader that assumes whole 10-byte groups would run past
    // them.
    putLE(data, 10, 0x0003, 2);
    putLE(data, 12, 5, 2);
    std::vector<RawTrace> read;
    ASSERT_EQ(readSeg2Bytes(buildSeg2({{3, 5, data, {}}}), "partial", read), 0);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].samples, (std::vector<double>{1, 2, 3, 4, 40}));
}

TEST(Seg2Reader, RefusesWhatItCannotReadSafely)
{
    Seg2Trace good{4, 4, QByteArray(16, '\0'), {"SAMPLE_INTERVAL 0.001"}};
    const QByteArray valid = buildSeg2({good, good});
    struct Case {
        const char* what;
        QByteArray bytes;
        // Whether an error line is expected in the log. Bytes that do not begin with the SEG-2
        // mark are refused silently; damage behind a valid mark is reported.
        bool logs;
    };
    QByteArray badMark = valid;
    badMark[1] = 'X';
    Seg2Trace unknown = good;
    unknown.formatCode = 7;
    QByteArray hugeCount = buildSeg2({good});
    putLE(hugeCount, 36 + 8, 0xFFFFFFF0u, 4); // descriptor of trace 1 starts at 36; NS at +8
    QByteArray wildPointer = buildSeg2({good});
    // The list of trace pointers starts at byte 32, right after the file descriptor.
    putLE(wildPointer, 32, 0x7FFFFFF0u, 4);
    QByteArray manyTraces = buildSeg2({good});
    // Bytes 6-7 hold the trace count; 65535 pointers would need 262140 bytes, far more than this
    // one-trace file has.
    putLE(manyTraces, 6, 0xFFFF, 2);
    // In the unknown code and missing sample cases the first trace is intact and only the second
    // is bad, so they also show that a good trace read earlier is not left in the list.
    const std::vector<Case> cases = {
        {"empty file", QByteArray(), false},
        {"other mark", badMark, false},
        {"mark only", QByteArray("\x55\x3A", 2), true},
        {"unknown format code", buildSeg2({good, unknown}), true},
        {"sample count beyond the file", hugeCount, true},
        {"pointer beyond the file", wildPointer, true},
        {"more pointers than the file holds", manyTraces, true},
        {"last sample missing", valid.left(valid.size() - 1), true},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const std::string logPath = dir.filePath("log.txt").toStdString();
        // All cases share one log path; without the removal an error from an earlier case could
        // satisfy a later one.
        QFile::remove(QString::fromStdString(logPath));
        {
            // The inner block destroys the logger before the log is read back, so the check does
            // not depend on when it flushes.
            Logger logger(logPath);
            // One entry is present beforehand, so a reader that clears the list on failure is
            // caught as well as one that appends.
            std::vector<RawTrace> traces(1);
            EXPECT_EQ(readSeg2Bytes(c.bytes, "case.seg2", traces, &logger), 1) << c.what;
            EXPECT_EQ(traces.size(), 1u) << c.what << ": nothing may be appended";
        }
        EXPECT_EQ(readText(logPath).contains("ERROR : [readSeg2File]"), c.logs) << c.what;
    }
    std::vector<RawTrace> traces;
    EXPECT_EQ(readSeg2File(dir.filePath("missing.seg2").toStdString(), traces), 1);
}

TEST(Seg2Reader, EmptyFileListAndBareDescriptors)
{
    std::vector<RawTrace> traces;
    EXPECT_EQ(readSeg2Bytes(buildSeg2({}), "none", traces), 0);
    EXPECT_TRUE(traces.empty());

    // No keyword strings: the data follow the 32-byte descriptor, the
    // interval stays unset. A long trace needs a 32-bit sample count.
    QByteArray data(4 * 70000, '\0');
    // Only the last sample is nonzero. A count cut to 16 bits would give 70000 - 65536 = 4464
    // samples, all zero, and fail both the size and the last value.
    putLE(data, 4 * 69999, floatBits(2.5f), 4);
    ASSERT_EQ(readSeg2Bytes(buildSeg2({{4, 70000, data, {}}}), "bare", traces), 0);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0].samples.size(), 70000u);
    EXPECT_EQ(traces[0].samples.back(), 2.5);
    EXPECT_FALSE(traces[0].hasSampleInterval());
}

TEST(Seg2Reader, UnreadableSampleIntervalReadsAllTracesWithStatusTwo)
{
    // The bad trace comes first, to show that reading goes on to the traces after it.
    Seg2Trace bad{1, 2, QByteArray(4, '\0'), {"SAMPLE_INTERVAL abc"}};
    Seg2Trace good{1, 2, QByteArray(4, '\0'), {"SAMPLE_INTERVAL 0.002"}};
    std::vector<RawTrace> traces;
    EXPECT_EQ(readSeg2Bytes(buildSeg2({bad, good}), "status2", traces), 2);
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_FALSE(traces[0].hasSampleInterval());
    EXPECT_DOUBLE_EQ(traces[1].sampleInterval, 0.002);
}

// Descriptor strings as the recorder stores them (length-prefixed, zero
// terminated), parsed into the fields of one trace.
TEST(Seg2Descriptor, ReadsKeywordsLikeTheRecorderWritesThem)
{
    struct Case {
        std::vector<std::string> strings;
        double interval, sourceX, sourceZ, receiverX, receiverZ, delay;
        int status;
        double sourceY = 0.0, receiverY = 0.0; // only a three-value location gives y
    };
    // The largest double marks an interval that was never set; a keyword without a value leaves it
    // so with status 0, while a value that is no finite number leaves it with status 2.
    const double unset = std::numeric_limits<double>::max();
    // Three numbers in a location are x, y and z. In "12.5 3.0 x" the second number is taken as z,
    // but in "12.5 3.0", with nothing after it, z stays 0. Unreadable delays and locations keep
    // their defaults and do not change the status.
    const std::vector<Case> cases = {
        {{"SAMPLE_INTERVAL 0,00025"}, 0.00025, 0, 0, 0, 0, 0, 0},
        {{"SAMPLE_INTERVAL abc", "DELAY 0.5"}, unset, 0, 0, 0, 0, -0.5, 2},
        {{"SAMPLE_INTERVAL"}, unset, 0, 0, 0, 0, 0, 0},
        // Either sign of DELAY is a pre-trigger part: the record starts that
        // long before the shot.
        {{"DELAY 0.010"}, unset, 0, 0, 0, 0, -0.010, 0},
        {{"DELAY -0.010"}, unset, 0, 0, 0, 0, -0.010, 0},
        {{"DELAY 0,5"}, unset, 0, 0, 0, 0, -0.5, 0},
        {{"DELAY -0,2"}, unset, 0, 0, 0, 0, -0.2, 0},
        {{"DELAY x"}, unset, 0, 0, 0, 0, 0, 0},
        {{"SOURCE_LOCATION 12.5 0 1.5", "STACK 1"}, unset, 12.5, 1.5, 0, 0, 0, 0},
        {{"SOURCE_LOCATION 512345.5 4456789.25 101.5", "STACK 1"}, unset, 512345.5, 101.5, 0, 0, 0, 0, 4456789.25},
        {{"SOURCE_LOCATION 12.5 3.0 x"}, unset, 12.5, 3.0, 0, 0, 0, 0},
        {{"SOURCE_LOCATION 12.5 3.0"}, unset, 12.5, 0, 0, 0, 0, 0},
        {{"SOURCE_LOCATION 12,5 0,0 1,5", "STACK 1"}, unset, 12.5, 0, 0, 0, 0, 0},
        {{"RECEIVER_LOCATION 7 0 -2.25", "STACK 1"}, unset, 0, 0, 7, -2.25, 0, 0},
        {{"RECEIVER_LOCATION 7 -3.5 -2.25", "STACK 1"}, unset, 0, 0, 7, -2.25, 0, 0, 0, -3.5},
        {{"RECEIVER_LOCATION +8.5e1"}, unset, 0, 0, 85, 0, 0, 0},
        {{"RECEIVER_LOCATION nope 1 2"}, unset, 0, 0, 0, 0, 0, 0},
        {{"SAMPLE_INTERVAL 1e999"}, unset, 0, 0, 0, 0, 0, 2},
        {{"SAMPLE_INTERVAL inf"}, unset, 0, 0, 0, 0, 0, 2},
        {{"DESCALING_FACTOR 0.5", "SAMPLE_INTERVAL 0.004"}, 0.004, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        RawTrace t;
        const QByteArray area = seg2Strings(c.strings);
        // The size is passed explicitly because the strings are zero terminated; building from the
        // pointer alone would stop at the first zero byte.
        EXPECT_EQ(parseSeg2TraceDescriptor(std::string(area.constData(), area.size()), t), c.status) << c.strings[0];
        EXPECT_EQ(t.sampleInterval, c.interval) << c.strings[0];
        EXPECT_EQ(t.sourceX, c.sourceX) << c.strings[0];
        EXPECT_EQ(t.sourceZ, c.sourceZ) << c.strings[0];
        EXPECT_EQ(t.receiverX, c.receiverX) << c.strings[0];
        EXPECT_EQ(t.receiverZ, c.receiverZ) << c.strings[0];
        EXPECT_EQ(t.delay, c.delay) << c.strings[0];
        EXPECT_EQ(t.sourceY, c.sourceY) << c.strings[0];
        EXPECT_EQ(t.receiverY, c.receiverY) << c.strings[0];
    }
    // A keyword glued to a preceding byte that is no separator is not a keyword.
    RawTrace glued;
    // The length of 20 is the \x01 byte plus the 19 characters of the keyword and value. Status 0
    // shows the keyword was not seen at all, since an unreadable interval would give 2.
    EXPECT_EQ(parseSeg2TraceDescriptor(std::string("\x01SAMPLE_INTERVAL 0.5", 20), glued), 0);
    EXPECT_FALSE(glued.hasSampleInterval());
}

// The whole string must be the number: surrounding spaces, trailing letters and the empty string
// fail. A decimal comma fails too, although the descriptor parser accepts "0,00025", so commas
// have to be handled outside this check.
TEST(Seg2Descriptor, IsNumberAcceptsOnlyWholeClassicNumbers)
{
    for (const char* yes : {"12", "-0.5", "+5", ".5", "1.5e3"})
        EXPECT_TRUE(isNumber(yes)) << yes;
    for (const char* no : {"1,5", " 1", "1 ", "inf", "abc", "", "1.5x"})
        EXPECT_FALSE(isNumber(no)) << no;
}

} // namespace
