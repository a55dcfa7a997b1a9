// Crafted seismic files: what a load may cost is bounded by the file's size,
// and files that would read wrong are refused instead of misread.
#define QUOVERA_COUNTING_ALLOCATOR
#include "allocation_meter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "logger.h"
#include "seg2_reader.h"
#include "seismic_test_files.h"

using namespace seismictest;
using testsupport::AllocationMeter;

namespace {

QByteArray logOf(const QTemporaryDir& dir, const std::function<void(Logger&)>& body)
{
    const QString path = dir.filePath("log.txt");
    QFile::remove(path);
    {
        Logger logger(path.toStdString());
        body(logger);
    }
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file whose trace pointers are replaced by the given offsets.
QByteArray withPointers(QByteArray file, const std::vector<std::uint32_t>& pointers)
{
    for (std::size_t i = 0; i < pointers.size(); ++i)
        putLE(file, 32 + 4 * qsizetype(i), pointers[i], 4);
    return file;
}

TEST(Seg2Blocks, RepeatedOrOverlappingTraceBlocksAreRefused)
{
    const Seg2Trace t{1, 4, QByteArray(8, '\0'), {"SAMPLE_INTERVAL 0.001"}};
    const QByteArray three = buildSeg2({t, t, t});
    const std::uint32_t first = 32 + 12;
    const std::uint32_t length = std::uint32_t(three.size() - first) / 3; // every block has the same length
    struct Case {
        const char* what;
        std::vector<std::uint32_t> pointers;
    };
    const std::vector<Case> cases = {
        {"every pointer names the same block", {first, first, first}},
        {"a pointer repeats a later one", {first, first + 2 * length, first + 2 * length}},
        {"a block starts inside the samples of another", {first, first + length - 4, first + 2 * length}},
        {"a block starts inside the file descriptor", {first, first + length, 8}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QByteArray log = logOf(dir, [&](Logger& logger) {
            std::vector<RawTrace> traces;
            EXPECT_EQ(readSeg2Bytes(withPointers(three, c.pointers), "crafted.seg2", traces, &logger), 1) << c.what;
            EXPECT_TRUE(traces.empty()) << c.what;
        });
        EXPECT_TRUE(log.contains("overlaps")) << c.what << ": " << log.toStdString();
    }

    // The same blocks listed in another order are disjoint and read.
    std::vector<RawTrace> traces;
    EXPECT_EQ(readSeg2Bytes(withPointers(three, {first + 2 * length, first, first + length}), "reordered", traces), 0);
    EXPECT_EQ(traces.size(), 3u);
}

TEST(Seg2Blocks, MemoryOfALoadStaysWithinAMultipleOfTheFileSize)
{
    // One trace of 4000 16-bit samples and 4000 pointers to it: read as
    // written, 4000 traces of 4000 doubles (128 MB) from a 24 KB file.
    const Seg2Trace big{1, 4000, QByteArray(8000, '\1'), {"SAMPLE_INTERVAL 0.001"}};
    QByteArray file(32 + 4 * 4000, '\0');
    file[0] = char(0x55);
    file[1] = char(0x3A);
    putLE(file, 6, 4000, 2);
    const QByteArray one = buildSeg2({big});
    const std::uint32_t block = std::uint32_t(file.size());
    file.append(one.mid(36));
    for (int i = 0; i < 4000; ++i)
        putLE(file, 32 + 4 * i, block, 4);

    {
        AllocationMeter meter;
        std::vector<RawTrace> traces;
        EXPECT_EQ(readSeg2Bytes(file, "aliased", traces), 1);
        // Bookkeeping per pointer only: no sample is decoded.
        EXPECT_LT(meter.peak(), std::size_t(16 * file.size()));
    }
    // A sound file of the same size costs its samples as doubles (four times
    // their 16-bit size) and little more.
    std::vector<Seg2Trace> sound(3, big);
    const QByteArray good = buildSeg2(sound);
    AllocationMeter meter;
    std::vector<RawTrace> traces;
    ASSERT_EQ(readSeg2Bytes(good, "sound", traces), 0);
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[2].samples[3999], 257.0);
    EXPECT_LT(meter.peak(), std::size_t(5 * good.size()));
}

} // namespace
