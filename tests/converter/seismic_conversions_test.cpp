/*
 * Converts small Dolang recordings to SEG-2 and checks the resulting bytes, the messages and the
 * files left in the test folder. writeRecording makes a valid recording that a test may then
 * damage, convertDolangToSeg2 runs on its base path, and seg2Trace decodes the output with byte
 * readers of its own. Broken input must leave no output at all, whereas an error while writing
 * keeps the series already finished. The helpers that derive names from a path are tested on plain
 * strings.
 */
#include "converter_test_support.h"
#include "seismic_conversions.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cstring>

namespace {

std::uint16_t u16(const std::string& b, std::size_t at)
{
    // The low byte comes first: the bytes 55 3A give 0x3A55. The casts to unsigned char keep a
    // byte of 0x80 or more from being sign-extended into the high bits.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::uint32_t u32(const std::string& b, std::size_t at)
{
    return u16(b, at) | (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

// Trace t of a SEG-2 file written by this converter: its keyword strings and samples.
struct Seg2TraceView {
    std::vector<std::string> strings;
    std::vector<float> samples;
};

Seg2TraceView seg2Trace(const std::string& b, std::size_t t)
{
    Seg2TraceView v;
    const std::size_t p = u32(b, 32 + 4 * t);
    const std::uint16_t blockSize = u16(b, p + 2);
    const std::uint32_t count = u32(b, p + 8);
    // Each entry starts with a 16-bit length that counts the whole entry, itself included, so
    // adding it reaches the next one; a length of 0 ends the list. The text behind it is read up
    // to its NUL.
    for (std::size_t at = p + 32; u16(b, at) != 0; at += u16(b, at))
        v.strings.emplace_back(b.c_str() + at + 2);
    v.samples.resize(count);
    // The samples start blockSize bytes after the start of the trace block, past the strings. The
    // raw copy takes them as 32-bit floats in the machine's byte order and needs the resize above.
    std::memcpy(v.samples.data(), b.data() + p + blockSize, 4 * count);
    return v;
}

// A Dolang recording of three series with two traces of four samples each.
std::string writeRecording(const ConverterFiles& f, const std::string& name)
{
    for (const char* series : {"A", "C", "R"}) {
        // After the quoted lines the first number is the trace count, the fifth the samples per
        // trace and the sixth the sampling rate: 4000 gives an interval of 1 / 4000 = 0.00025.
        f.write(name + "." + series + "DT", "\"Dolang recording\"\n\"second quoted line\"\n2\n0\n0\n0\n4\n4000\n");
        // A fraction, a leading blank and a unit behind the number are all accepted: the values
        // arrive as 1, -2, 12 and -35, the fraction cut off and not rounded.
        f.write(name + "." + series + "01", "1\n-2\n12.7\n -35 mV\n");
        f.write(name + "." + series + "02", std::string("100\n200\n300\n400\nignored\n"));
    }
    return f.path(name);
}

// text with every `key` replaced by `value`
std::string replaced(std::string text, const std::string& key, const std::string& value)
{
    // The search goes on behind the inserted value, so a value that contains the key is not
    // replaced again. The key must not be empty: it would be found at every position and the loop
    // would never end.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

} // namespace

TEST(SeismicConversions, DolangSeriesBecomeSeg2Files)
{
    ConverterFiles f;
    const std::string base = writeRecording(f, "rec");
    ASSERT_EQ(convertDolangToSeg2(base), 0);
    for (const char* tag : {"ADT", "CDT", "RDT"}) {
        SCOPED_TRACE(tag);
        const std::string seg2 = ConverterFiles::read(base + "_" + tag + "_dolang.seg2");
        ASSERT_GE(seg2.size(), 32u);
        EXPECT_EQ(u16(seg2, 0), 0x3A55);
        ASSERT_EQ(u16(seg2, 6), 2);
        const Seg2TraceView first = seg2Trace(seg2, 0);
        EXPECT_EQ(first.samples, (std::vector<float>{1, -2, 12, -35}));
        EXPECT_EQ(first.strings, (std::vector<std::string>{"DELAY 0", "DESCALING_FACTOR 1", "RECEIVER_LOCATION 0 0 0",
                                                           "SAMPLE_INTERVAL 0.00025", "SOURCE_LOCATION 0 0 0",
                                                           "STACK 1"}));
        EXPECT_EQ(seg2Trace(seg2, 1).samples, (std::vector<float>{100, 200, 300, 400}));
        // The trace table stays beside the recording as the record of the conversion.
        const std::string table = ConverterFiles::read(f.path(std::string("tmp_") + tag));
        EXPECT_EQ(table.substr(0, 25), "TRACE_SORT   AS_ACQUIRED\n");
        EXPECT_NE(table.find("\n1    4      0     0.00025     0      0      0\n"
                             "2    4      0     0.00025     0      0      0\n"),
                  std::string::npos)
            << table;
    }
    // The recording, the three SEG-2 files and their three tables.
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3 * 3 + 3 + 3);
}

// A broken recording is refused as a whole: no series is written.
TEST(SeismicConversions, DolangFailuresWriteNoSeries)
{
    // file is the extension of the one file to damage; a null content deletes it instead of
    // replacing it. reason is a part of the expected message.
    struct Case {
        const char* name;
        const char* file;
        const char* content;
        const char* reason;
    };
    const Case cases[] = {
        {"missing header", "RDT", nullptr, "Error in reading file"},
        {"missing data file", "C02", nullptr, "Error in reading file"},
        {"short data file", "R02", "1\n2\n", "fewer than 4 samples"},
        {"no sampling rate", "CDT", "2\n0\n0\n0\n4\n0\n", "no sampling rate"},
        {"header ends early", "ADT", "2\n0\n0\n0\n", "incomplete"},
        {"negative count", "ADT", "-2\n0\n0\n0\n4\n4000\n", "not a count"},
        {"too many traces", "ADT", "20000\n0\n0\n0\n4\n4000\n", "more traces"},
        {"text sample", "A01", "1\n2\nx\n4\n", "fewer than 4 samples"},
        {"no samples per trace", "ADT", "2\n0\n0\n0\n0\n4000\n", "no samples per trace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConverterFiles f;
        const std::string base = writeRecording(f, "rec");
        const std::string target = base + "." + c.file;
        if (c.content)
            f.write("rec." + std::string(c.file), c.content);
        else
            std::remove(target.c_str());
        std::string why;
        EXPECT_EQ(convertDolangToSeg2(base, &why), 1);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        // For R02, a file of the last series, this also shows that the valid series A and C are
        // not written before R has been read.
        for (const char* tag : {"ADT", "CDT", "RDT"}) {
            EXPECT_FALSE(ConverterFiles::exists(base + "_" + tag + "_dolang.seg2"));
            EXPECT_FALSE(ConverterFiles::exists(f.path(std::string("tmp_") + tag)));
        }
    }
}

// Only a dot of the file name starts its extension; the folder is kept.
TEST(SeismicConversions, NamesDerivedFromTheInput)
{
    struct Case {
        const char* path;
        const char* base;
        const char* folder;
    };
    // The last dot after the last slash is where the cut is made: line.1.su becomes line.1, while
    // the dot in /data.v2/ stays. A leading dot counts too, so .hidden leaves only the folder.
    // folderOf keeps the closing slash and gives an empty string when there is none.
    for (const Case& c : {Case{"/data/line1.su", "/data/line1", "/data/"}, Case{"/data/line1", "/data/line1", "/data/"},
                          Case{"/data.v2/line1", "/data.v2/line1", "/data.v2/"},
                          Case{"su.v2/line1", "su.v2/line1", "su.v2/"},
                          Case{"/a.b/line.1.su", "/a.b/line.1", "/a.b/"}, Case{"line1.su", "line1", ""},
                          Case{"/data/.hidden", "/data/", "/data/"}}) {
        EXPECT_EQ(pathWithoutExtension(c.path), c.base) << c.path;
        EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
    }
}

// A series that cannot be written stops the conversion. The series written
// before it stay, and the message names them and the series not converted.
TEST(SeismicConversions, DolangFailureWhileWritingSaysWhatWasWritten)
{
    struct Case {
        const char* blocked; // the series whose SEG-2 file cannot be written
        std::vector<const char*> written;
        const char* said;
    };
    const Case cases[] = {
        {"ADT", {}, "\nNot converted: the series ADT, CDT and RDT."},
        {"CDT", {"ADT"}, "\nWritten before: {base}_ADT_dolang.seg2 with its table {folder}tmp_ADT. "
                         "Not converted: the series CDT and RDT."},
        {"RDT", {"ADT", "CDT"}, "\nWritten before: {base}_ADT_dolang.seg2 with its table {folder}tmp_ADT, "
                                "{base}_CDT_dolang.seg2 with its table {folder}tmp_CDT. "
                                "Not converted: the series RDT."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        ConverterFiles f;
        const std::string base = writeRecording(f, "rec");
        const std::string blocked = base + "_" + c.blocked + "_dolang.seg2";
        // A folder of that name makes creating the file fail even for a user whom file permissions
        // would not stop.
        ASSERT_TRUE(QDir().mkdir(QString::fromStdString(blocked)));
        std::string why;
        EXPECT_EQ(convertDolangToSeg2(base, &why), 1);
        const std::string said =
            replaced(replaced(c.said, "{base}", base), "{folder}", f.dir.path().toStdString() + "/");
        // The reason first, then what was written and what not.
        EXPECT_EQ(why.rfind("Cannot create " + blocked + ": ", 0), 0u) << why;
        EXPECT_NE(why.find(said), std::string::npos) << why;
        for (const char* tag : c.written)
            EXPECT_EQ(ConverterFiles::read(base + "_" + tag + "_dolang.seg2").substr(0, 2), "\x55\x3a") << tag;
        // The tags sort alphabetically in the order of writing, so the comparison selects the
        // series after the blocked one: CDT and RDT for ADT, none for RDT.
        for (const char* tag : {"ADT", "CDT", "RDT"})
            if (std::string(tag) > c.blocked)
                EXPECT_FALSE(ConverterFiles::exists(base + "_" + tag + "_dolang.seg2")) << tag;
    }
}
