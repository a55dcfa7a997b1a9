/*
 * Checks the bytes that Seg2File makes from keywords and traces, without a file on disk. The
 * object is filled with addKeyword and addTrace; toBytes then lays out a 32-byte header, trace
 * pointers, keyword strings and the trace blocks, or returns false with a reason. The tests cover
 * a whole example, the order and replacement of keywords, and the sizes at which 16-bit fields run
 * out.
 */
#include "seg2_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Reads two bytes, low byte first. The casts to unsigned char keep a byte of 0x80 or more from
// being sign-extended into the upper bits.
std::uint16_t u16(const QByteArray& b, int at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::uint32_t u32(const QByteArray& b, int at)
{
    return u16(b, at) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

// The strings of a block from offset at: keyword text per entry, in order.
std::vector<std::string> strings(const QByteArray& b, int at)
{
    std::vector<std::string> out;
    // The length counts its own two bytes, the text and the closing zero byte: UNITS METERS has 12
    // characters and a length of 15. A length of 0 ends the list.
    while (const std::uint16_t step = u16(b, at)) {
        out.emplace_back(b.constData() + at + 2);
        at += step;
    }
    return out;
}

Seg2TraceInfo exampleInfo()
{
    Seg2TraceInfo info;
    info.sampleCount = 3;
    info.sampleInterval = 0.00025;
    info.receiverX = 10;
    return info;
}

} // namespace

TEST(Seg2Writer, ExampleFileLayout)
{
    Seg2File file;
    file.addKeyword("TRACE_SORT", "AS_ACQUIRED");
    file.addKeyword("UNITS", "METERS");
    const float samples[] = {0.0f, 1.5f, -2.0f};
    file.addTrace(exampleInfo(), samples);
    QByteArray b;
    ASSERT_TRUE(file.toBytes(b));

    QByteArray expected;
    const auto le = [&expected](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            expected.append(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto str = [&](const char* text) {
        le(static_cast<std::uint32_t>(std::strlen(text) + 3), 2);
        expected.append(text, static_cast<qsizetype>(std::strlen(text) + 1));
    };
    le(0x3A55, 2), le(0, 2), le(4, 2), le(1, 2);
    expected.append("\x01\x00\x20\x01\x0A\x20", 6).append(18, ' ');
    // The trace block starts at 80: 32 header bytes, 4 for this pointer, 25 + 15 for the strings,
    // 2 for the list end and 2 blanks.
    le(80, 4);
    str("TRACE_SORT AS_ACQUIRED"), str("UNITS METERS"), le(0, 2);
    expected.append(2, ' ');
    // The block size of 152 is 32 header bytes, 118 of strings and 2 of list end; the 3 samples of
    // 4 bytes are counted apart, as 12.
    le(0x4422, 2), le(152, 2), le(12, 4), le(3, 4);
    expected.append('\x04').append(19, ' ');
    for (const char* s : {"DELAY 0", "DESCALING_FACTOR 1", "RECEIVER_LOCATION 10 0 0", "SAMPLE_INTERVAL 0.00025",
                          "SOURCE_LOCATION 0 0 0", "STACK 1"})
        str(s);
    le(0, 2);
    for (float f : samples) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        le(bits, 4);
    }
    ASSERT_EQ(expected.size(), 244);
    EXPECT_EQ(b, expected);
    EXPECT_EQ(u16(b, 36), 25);
    EXPECT_EQ(u16(b, 61), 15);
    EXPECT_EQ(u16(b, 230), 0);
    EXPECT_EQ(file.tracePointers, std::vector<std::uint32_t>{80});
    EXPECT_EQ(file.traces[0].blockSize, 152);
}

TEST(Seg2Writer, KeywordBlocks)
{
    Seg2File file;
    QByteArray b;
    ASSERT_TRUE(file.toBytes(b));
    // No traces, no keywords: the list end at byte 32, then two spaces.
    ASSERT_EQ(b.size(), 36);
    EXPECT_EQ(u16(b, 4), 0);
    EXPECT_EQ(u16(b, 6), 0);
    EXPECT_EQ(u16(b, 32), 0);

    testing::internal::CaptureStderr();
    file.addKeyword("NOTE", "last of all");
    file.addKeyword("UNITS", "FEET");
    file.addKeyword("UNITS", "METERS");
    file.addKeyword("NOTES", "x");
    file.addKeyword("note", "y");
    file.addKeyword("ACQUISITION_DATE", "17/12/2026");
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings, "WARNING: Keyword NOTES is not a standard keyword for the file descriptor block.\n"
                        "WARNING: Keyword note is not a standard keyword for the file descriptor block.\n");
    ASSERT_TRUE(file.toBytes(b));
    // Capitals sort before small letters, the second UNITS replaces the first, and NOTE goes last
    // though added first. Nonstandard keywords bring a warning but are kept.
    EXPECT_EQ(strings(b, 32), (std::vector<std::string>{"ACQUISITION_DATE 17/12/2026", "NOTES x", "UNITS METERS",
                                                        "note y", "NOTE last of all"}));
    EXPECT_EQ(b.size() % 4, 0);
}

// Beyond the format's limits the file is refused, never written corrupt.
TEST(Seg2Writer, LimitsOfTheFormatAreChecked)
{
    const float sample = 1.0f;
    Seg2TraceInfo info;
    info.sampleCount = 1;
    {
        Seg2File file;
        for (std::uint32_t t = 0; t < seg2MaxTraces; ++t)
            file.addTrace(info, &sample);
        QByteArray b;
        ASSERT_TRUE(file.toBytes(b));
        // The size of the pointer list is a 16-bit field: 16383 traces take 65532 bytes, one more
        // would need 65536.
        EXPECT_EQ(u16(b, 4), 4 * seg2MaxTraces);
        EXPECT_EQ(u32(b, 32 + 4 * (seg2MaxTraces - 1)), file.tracePointers.back());
        file.addTrace(info, &sample);
        std::string why;
        EXPECT_FALSE(file.toBytes(b, &why));
        EXPECT_NE(why.find("16383"), std::string::npos);
        // The bytes of the earlier success must not stay in b.
        EXPECT_TRUE(b.isEmpty());
    }
    struct Case {
        const char* name;
        std::function<void(Seg2File&)> spoil;
    };
    // NOTE, a blank and 65531 characters already make 65536, too many for a 16-bit length. In the
    // trace block each string fits, but two of 40005 bytes together do not. A zero byte would end
    // the string early, and JOB ID 1 would read as JOB with the value ID 1.
    const Case cases[] = {
        {"keyword string too long", [](Seg2File& f) { f.addKeyword("NOTE", std::string(65531, 'x')); }},
        {"trace block too long",
         [](Seg2File& f) {
             setSeg2Keyword(f.traces[0].keywords, "A", std::string(40000, 'x'));
             setSeg2Keyword(f.traces[0].keywords, "B", std::string(40000, 'x'));
         }},
        {"zero byte in value", [](Seg2File& f) { f.addKeyword("NOTE", std::string("a\0b", 3)); }},
        {"blank in keyword", [](Seg2File& f) { f.addKeyword("JOB ID", "1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seg2File file;
        file.addTrace(info, &sample);
        testing::internal::CaptureStderr();
        c.spoil(file);
        QByteArray b;
        std::string why;
        EXPECT_FALSE(file.toBytes(b, &why));
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(why.empty());
    }
    // The longest keyword text that fits is written.
    Seg2File file;
    // 5 + 65527 characters and the 3 extra bytes make 65535, the largest 16-bit length.
    file.addKeyword("NOTE", std::string(65527, 'x'));
    QByteArray b;
    EXPECT_TRUE(file.toBytes(b));
    EXPECT_EQ(u16(b, 32), 65535);
}
