// Crafted seismic files: what a load may cost is bounded by the file's size,
// and files that would read wrong are refused instead of misread.
#define QUOVERA_COUNTING_ALLOCATOR
#include "allocation_meter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "logger.h"
#include "seg2_reader.h"
#include "segy_reader.h"
#include "su_reader.h"
#include "test_support.h"
#include "traveltime_readers.h"
#include "traveltime_text.h"
#include "traveltime_samples.h"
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
    // A sound file of the same size costs its samples as floats (twice their
    // 16-bit size) and little more.
    std::vector<Seg2Trace> sound(3, big);
    const QByteArray good = buildSeg2(sound);
    AllocationMeter meter;
    std::vector<RawTrace> traces;
    ASSERT_EQ(readSeg2Bytes(good, "sound", traces), 0);
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[2].samples[3999], 257.0);
    EXPECT_LT(meter.peak(), std::size_t(3 * good.size()));
}

} // namespace

namespace {

// A Seismic Unix file of `traces` traces of 257 samples (0x0101, the same in
// both byte orders): every header field and sample written in the given order,
// trace sequence numbers only when `numbered`. sample(t, k) gives the 32-bit
// word of sample k of trace t.
QByteArray symmetricSu(int traces, bool bigEndian, std::uint16_t intervalUs, std::int16_t scalar, std::int32_t sourceX,
                       const std::function<std::uint32_t(int, int)>& sample, bool numbered = true)
{
    constexpr int samples = 257;
    const qsizetype length = 240 + 4 * samples;
    QByteArray b(length * traces, '\0');
    for (int t = 0; t < traces; ++t) {
        const qsizetype o = t * length;
        if (numbered)
            put(b, o + 0, std::uint32_t(t + 1), 4, bigEndian);
        put(b, o + 70, std::uint16_t(scalar), 2, bigEndian);
        put(b, o + 72, std::uint32_t(sourceX), 4, bigEndian);
        put(b, o + 114, samples, 2, bigEndian);
        put(b, o + 116, intervalUs, 2, bigEndian);
        for (int k = 0; k < samples; ++k)
            put(b, o + 240 + 4 * k, sample(t, k), 4, bigEndian);
    }
    return b;
}

TEST(SuByteOrder, DecidedFromFurtherEvidenceOrRefusedAsAmbiguous)
{
    // Silent first trace, data in the later ones.
    const auto laterData = [](int t, int k) { return t == 0 ? 0u : floatBits(float(0.01 * (k + 1) * t)); };
    // Words that are ordinary numbers both ways round: 0.2510 one way, 1.0039 the other.
    const auto bothPlausible = [](int, int) { return 0x3E80803Fu; };
    struct Case {
        const char* what;
        QByteArray bytes;
        int status;
        double sample; // sample 9 of the last trace when read
        double sourceX;
        double interval = 0.00025;
    };
    const std::vector<Case> cases = {
        {"big-endian, silent first trace", symmetricSu(4, true, 250, -10, 1005, laterData), 0, float(0.01 * 10 * 3), 100.5},
        {"little-endian, silent first trace", symmetricSu(4, false, 250, -10, 1005, laterData), 0, float(0.01 * 10 * 3),
         100.5},
        {"big-endian, only the header tells", symmetricSu(3, true, 1000, 0, 0, [](int, int) { return 0u; }), 0, 0.0, 0.0,
         0.001},
        {"nothing tells the orders apart", symmetricSu(2, false, 0, 0, 0, bothPlausible, false), 1, 0.0, 0.0},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        std::vector<RawTrace> traces;
        const QByteArray log =
            logOf(dir, [&](Logger& logger) { EXPECT_EQ(readSuBytes(c.bytes, "case.su", traces, &logger), c.status) << c.what; });
        if (c.status != 0) {
            EXPECT_TRUE(traces.empty()) << c.what;
            EXPECT_TRUE(log.contains("Ambiguous byte order")) << c.what << ": " << log.toStdString();
            continue;
        }
        ASSERT_FALSE(traces.empty()) << c.what;
        EXPECT_EQ(traces.back().samples.size(), 257u) << c.what;
        EXPECT_EQ(traces.back().samples[9], c.sample) << c.what;
        EXPECT_EQ(traces.back().sourceX, c.sourceX) << c.what;
        EXPECT_DOUBLE_EQ(traces.back().sampleInterval, c.interval) << c.what;
    }

    // Content that reads the same both ways cannot be misread and loads.
    std::vector<RawTrace> traces;
    EXPECT_EQ(readSuBytes(symmetricSu(2, false, 0x0101, 0, 0, [](int, int) { return 0x01000001u; }, false), "alike", traces), 0);
    EXPECT_EQ(traces.size(), 2u);
}

} // namespace

namespace {

ShotRecord threeTraces()
{
    ShotRecord shot;
    for (int t = 0; t < 3; ++t) {
        ShotTrace trace;
        for (int k = 0; k < 50; ++k)
            trace.samples.push_back(float(k - 7 * t) * 0.25f);
        trace.receiverX = 2.0 * t + 1.0;
        shot.traces.push_back(trace);
    }
    return shot;
}

// 3200 bytes of card-image text, "C 1 CLIENT ..." lines, in ASCII or EBCDIC.
QByteArray textHeader(bool ebcdic)
{
    QByteArray text;
    for (int line = 0; line < 40; ++line)
        text += QByteArray("C") + QByteArray::number(line + 1).rightJustified(2, ' ')
                + QByteArray(" SURVEY LINE 7 REFRACTION SHOT RECORD (EXTENDED HEADER)").leftJustified(77, ' ');
    if (ebcdic) {
        // The characters used above: blank, digits, capitals and brackets.
        for (char& c : text) {
            if (c == ' ')
                c = char(0x40);
            else if (c >= '0' && c <= '9')
                c = char(0xF0 + (c - '0'));
            else if (c >= 'A' && c <= 'I')
                c = char(0xC1 + (c - 'A'));
            else if (c >= 'J' && c <= 'R')
                c = char(0xD1 + (c - 'J'));
            else if (c >= 'S' && c <= 'Z')
                c = char(0xE2 + (c - 'S'));
            else if (c == '(')
                c = char(0x4D);
            else if (c == ')')
                c = char(0x5D);
        }
    }
    return text;
}

TEST(SegyExtendedHeaders, RevisionZeroFilesAreReadByTheirContent)
{
    const ShotRecord shot = threeTraces();
    struct Case {
        const char* what;
        int blocks;
        bool ebcdic;
        int announced; // what bytes 3505-3506 claim
    };
    const std::vector<Case> cases = {
        {"one EBCDIC header, announced", 1, true, 1},
        {"two ASCII headers, not announced", 2, false, 0},
        {"announced but absent", 0, false, 2},
        {"none", 0, false, 0},
    };
    for (bool big : {false, true}) {
        for (const Case& c : cases) {
            QByteArray file = segyShotFile(shot, big);
            put(file, 3504, std::uint16_t(c.announced), 2, big);
            for (int b = 0; b < c.blocks; ++b)
                file.insert(3600, textHeader(c.ebcdic));
            std::vector<RawTrace> traces;
            ASSERT_EQ(readSegyBytes(file, c.what, traces), 0) << c.what;
            ASSERT_EQ(traces.size(), 3u) << c.what << (big ? ", big-endian" : "");
            for (int t = 0; t < 3; ++t) {
                ASSERT_EQ(traces[t].samples.size(), 50u) << c.what;
                EXPECT_EQ(traces[t].samples[10], (10 - 7 * t) * 0.25) << c.what;
                EXPECT_DOUBLE_EQ(traces[t].receiverX, 2.0 * t + 1.0) << c.what;
            }
        }
    }
}

} // namespace

namespace {

// Every reader, whatever point of its work runs out of memory, ends with a
// failure status instead of an exception.
TEST(ReadersOutOfMemory, NoReaderLetsBadAllocEscape)
{
    ShotRecord shot = threeTraces();
    shot.traces.resize(2);
    const QByteArray seg2 = seg2ShotFile(shot);
    const QByteArray segy = segyShotFile(shot, true);
    const QByteArray su = suShotFile(shot, false);
    QTemporaryDir dir;
    const auto file = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path.toStdString();
    };
    const std::string otte = file("t.otte", ttsamples::otte);
    const std::string csv = file("t.csv", ttsamples::csv);
    const std::string txt = file("t.txt", ttsamples::geogiga);
    const std::string xyz = file("t.xyz", ttsamples::xyz);
    std::vector<OtteShotRecord> shots;
    std::vector<GeophoneSet> spreads;
    std::vector<OttePosition> positions;
    const std::vector<std::pair<const char*, std::function<int()>>> readers = {
        {"SEG-2", [&] { std::vector<RawTrace> t; return readSeg2Bytes(seg2, "m", t); }},
        {"SEG-Y", [&] { std::vector<RawTrace> t; return readSegyBytes(segy, "m", t); }},
        {"Seismic Unix", [&] { std::vector<RawTrace> t; return readSuBytes(su, "m", t); }},
        {"OTTE", [&] { return readOtteTravelTimes(otte, shots, spreads, positions); }},
        {"CSV", [&] { return readCsvTravelTimes(csv, ";", shots, spreads, positions); }},
        {"Geogiga", [&] { return readTxtTravelTimes(txt, shots, spreads, positions); }},
        {"Winsism", [&] { return readXyzTravelTimes(xyz, shots, spreads, positions); }},
    };
    for (const auto& [name, read] : readers) {
        ASSERT_EQ(read(), 0) << name;
        // Budgets from little more than the copies of the arguments up to what
        // the whole read needs: each fails at another allocation.
        int refused = 0;
        for (std::size_t budget = 256; budget < (std::size_t(1) << 20); budget += budget / 3 + 1) {
            int status = -1;
            AllocationMeter::failBeyond(budget);
            try {
                status = read();
            } catch (...) {
                status = -2;
            }
            AllocationMeter::failBeyond(0);
            ASSERT_TRUE(status == 0 || status == 1) << name << " with " << budget << " bytes: status " << status;
            refused += status == 1;
        }
        EXPECT_GT(refused, 0) << name << ": no budget was small enough to matter";
    }
}

} // namespace

// A shot of single-precision samples costs about its samples as floats, as
// the file holds them, in every reader; the values stay those of the file.
TEST(ReaderMemory, FloatSamplesAreHeldInFourBytes)
{
    ShotRecord shot;
    for (int t = 0; t < 48; ++t) {
        ShotTrace trace;
        for (int k = 0; k < 2000; ++k)
            trace.samples.push_back(std::sin(0.37f * float(k) + float(t)) * 1234.5f);
        trace.receiverX = 2.0 * t;
        shot.traces.push_back(trace);
    }
    const std::size_t sampleBytes = 48 * 2000 * sizeof(float);
    const QByteArray seg2 = seg2ShotFile(shot);
    const QByteArray segy = segyShotFile(shot, true);
    const QByteArray su = suShotFile(shot, false);
    const std::vector<std::pair<const char*, std::function<int(std::vector<RawTrace>&)>>> readers = {
        {"SEG-2", [&](std::vector<RawTrace>& t) { return readSeg2Bytes(seg2, "m", t); }},
        {"SEG-Y", [&](std::vector<RawTrace>& t) { return readSegyBytes(segy, "m", t); }},
        {"Seismic Unix", [&](std::vector<RawTrace>& t) { return readSuBytes(su, "m", t); }},
    };
    for (const auto& [name, read] : readers) {
        std::vector<RawTrace> traces;
        AllocationMeter meter;
        ASSERT_EQ(read(traces), 0) << name;
        EXPECT_LT(meter.peak(), sampleBytes + sampleBytes / 4 + 64 * 1024) << name;
        ASSERT_EQ(traces.size(), 48u) << name;
        EXPECT_EQ(traces[47].samples[1999], double(shot.traces[47].samples[1999])) << name;
    }

    // Doubles no float holds (SEG-Y format 6) cost their 8 bytes and no more:
    // no float storage reserved ahead stays behind.
    QByteArray wide(3600 + 48 * (240 + 8 * 2000), '\0');
    put(wide, 3216, 250, 2, true);
    put(wide, 3220, 2000, 2, true);
    put(wide, 3224, 6, 2, true);
    put(wide, 3296, 0x01020304u, 4, true);
    for (int t = 0; t < 48; ++t) {
        const qsizetype o = 3600 + t * (240 + 8 * 2000);
        put(wide, o + 114, 2000, 2, true);
        put(wide, o + 116, 250, 2, true);
        for (int k = 0; k < 2000; ++k)
            put(wide, o + 240 + 8 * k, doubleBits(0.1 * (k + t)), 8, true);
    }
    std::vector<RawTrace> traces;
    AllocationMeter meter;
    ASSERT_EQ(readSegyBytes(wide, "doubles", traces), 0);
    ASSERT_EQ(traces.size(), 48u);
    EXPECT_EQ(traces[47].samples[1999], 0.1 * (1999 + 47));
    EXPECT_LT(meter.peak(), 2 * sampleBytes + sampleBytes / 4 + 64 * 1024);
    std::size_t held = 0;
    for (const RawTrace& t : traces)
        held += t.samples.storageBytes();
    EXPECT_EQ(held, 2 * sampleBytes);
}

// A path that names a pipe, with no program writing to it, or a folder: every
// reader refuses it at once and says why, instead of waiting for ever.
TEST(ReadersOfPaths, PipesAndFoldersAreRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const std::string fifo = dir.filePath("shot.sgy").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir.filePath("folder.sgy").toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::vector<std::pair<const char*, std::function<int(const std::string&, Logger&)>>> readers = {
        {"SEG-Y", [](const std::string& p, Logger& l) { std::vector<RawTrace> t; return readSegyFile(p, t, &l); }},
        {"SU", [](const std::string& p, Logger& l) { std::vector<RawTrace> t; return readSuFile(p, t, &l); }},
        {"SEG-2", [](const std::string& p, Logger& l) { std::vector<RawTrace> t; return readSeg2File(p, t, &l); }},
        {"SEG-Y stream", [](const std::string& p, Logger& l) {
             unsigned count = 0;
             std::vector<std::uint64_t> offsets;
             SegyLayout layout;
             return openSegyStream(p, count, offsets, layout, &l) ? 0 : 1;
         }},
        {"traveltime text", [](const std::string& p, Logger&) {
             std::string text;
             return ttio::loadWholeFile(p, text) == ttio::LoadResult::CannotOpen ? 1 : 0;
         }},
    };
    for (const std::string& path : {fifo, folder}) {
        for (const auto& [what, read] : readers) {
            SCOPED_TRACE(std::string(what) + " " + path);
            std::atomic<bool> done{false};
            int status = -1;
            QByteArray log;
            std::thread reader([&, read = read] {
                log = logOf(dir, [&](Logger& logger) { status = read(path, logger); });
                done = true;
            });
            for (int i = 0; i < 500 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!done) {
                // Let a reader that waits for a writer go, so that the test ends.
                const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
            }
            reader.join();
            ASSERT_TRUE(done);
            EXPECT_EQ(status, 1);
            if (std::string(what) != "traveltime text")
                EXPECT_TRUE(log.contains("Not a regular file")) << log.constData();
        }
    }
}

// The first of many shots in one SEG-Y file costs that shot alone: neither
// memory nor decoding for the traces it leaves out, read from a file on disk
// or from bytes in memory. Both give the same records.
TEST(ReaderMemory, TheFirstOfManyShotsCostsThatShotAlone)
{
    ShotRecord shots;
    for (int s = 0; s < 40; ++s)
        for (int t = 0; t < 24; ++t) {
            ShotTrace trace;
            for (int k = 0; k < 2000; ++k)
                trace.samples.push_back(std::sin(0.37f * float(k) + float(t + s)) * 100.0f);
            trace.sourceX = 5.0 * s;
            trace.receiverX = 2.0 * t;
            shots.traces.push_back(trace);
        }
    QByteArray bytes = segyShotFile(shots, true);
    put(bytes, 3212, 24, 2, true); // the ensemble of one shot
    QTemporaryDir dir;
    const QString path = dir.filePath("shots.sgy");
    ASSERT_TRUE(testsupport::writeFile(path, bytes));
    const std::size_t shotBytes = 24 * 2000 * sizeof(float);
    std::vector<std::vector<RawTrace>> read(2);
    for (int fromDisk = 0; fromDisk < 2; ++fromDisk) {
        SCOPED_TRACE(fromDisk ? "from disk" : "from memory");
        std::vector<std::string> warnings;
        std::vector<RawTrace>& traces = read[std::size_t(fromDisk)];
        AllocationMeter meter;
        ASSERT_EQ(fromDisk ? readSegyFile(path.toStdString(), traces, nullptr, &warnings)
                           : readSegyBytes(bytes, "shots", traces, nullptr, &warnings),
                  0);
        // The shot's samples, the header fields of every trace (under a
        // hundred bytes each) and the blocks read from the file: far less
        // than the 7.7 MB the file's samples would take.
        EXPECT_LT(meter.peak(), 2 * shotBytes + 960 * 200 + (1 << 20));
        ASSERT_EQ(traces.size(), 24u);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("leaving out 936 traces of 39 other source positions"), std::string::npos)
            << warnings[0];
        EXPECT_EQ(traces[23].samples[1999], double(shots.traces[23].samples[1999]));
    }
    for (std::size_t t = 0; t < 24; ++t)
        EXPECT_EQ(read[0][t].samples, read[1][t].samples);
}
