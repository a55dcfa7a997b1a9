// Loads 48 SEG-2 shots of 48 channels x 4000 samples from files in the page
// cache: the bare reader and the document's loader, for 32-bit integer,
// 32-bit float and 20-bit float samples. Throughput counts the file bytes.

#include "seg2_reader.h"
#include "tomodocument.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstring>
#include <iostream>
#include <random>
#include <streambuf>

namespace {

// Generates SEG-2 shot files of random noise, one set per sample format, and measures how fast
// they are read. The files are built in memory from the inside out: keyword strings and sample
// data go into a trace block, and trace blocks go behind a file header with a pointer table. Both
// benchmarks take their paths from the same cached set, so for a given format code they read
// identical bytes, and they silence std::cout while they run.
constexpr int kShots = 48;
constexpr int kChannels = 48;
// Must stay a multiple of 4: the 20-bit format packs samples in groups of four, and a remainder
// would be missing from the data while the descriptor still counted it.
constexpr int kSamples = 4000;

// Overwrites bytes that must already exist, lowest byte first, whatever the byte order of the
// host: 0x4422 in 2 bytes is stored as 22 44. Higher bytes of v are dropped.
void putLE(QByteArray& b, qsizetype at, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Each entry is a 2-byte length, the text and a closing zero, and the length counts all three:
// "STACK 1" has 7 characters, so it stores 10.
QByteArray keywordStrings(const std::vector<std::string>& strings)
{
    QByteArray area;
    for (const std::string& s : strings) {
        QByteArray entry(2, '\0');
        putLE(entry, 0, s.size() + 3, 2);
        entry.append(s.data(), qsizetype(s.size())).append('\0');
        area.append(entry);
    }
    // Keeps the sample data that follows on a 4-byte boundary.
    while (area.size() % 4)
        area.append('\0');
    return area;
}

QByteArray dataBlock(int code, std::mt19937& rng)
{
    std::normal_distribution<float> noise(0.0f, 3000.0f);
    QByteArray data;
    // Ten bytes hold four samples: one 2-byte word shared by the group, then four 2-byte values. A
    // trace takes 4000 / 4 * 10 = 10000 bytes, against 16000 in the 4-byte formats.
    if (code == 3) {
        data.resize(kSamples / 4 * 10);
        for (int g = 0; g < kSamples / 4; ++g) {
            putLE(data, 10 * g, 0x2130, 2);
            for (int k = 0; k < 4; ++k)
                putLE(data, 10 * g + 2 + 2 * k, std::uint16_t(std::int16_t(noise(rng) / 8)), 2);
        }
        return data;
    }
    data.resize(4 * kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const float v = noise(rng);
        std::uint32_t w;
        // The float format keeps the bit pattern. The integer format converts through a signed
        // type, since turning a negative float directly into an unsigned one is undefined: -2.7
        // becomes -2, stored as FE FF FF FF.
        if (code == 4)
            std::memcpy(&w, &v, 4);
        else
            w = std::uint32_t(std::int32_t(v));
        putLE(data, 4 * i, w, 4);
    }
    return data;
}

QByteArray shotFile(int shot, int code, std::mt19937& rng)
{
    // The pointer table follows the 32 fixed bytes, so the first trace starts at 32 + 4 * 48 =
    // 224.
    QByteArray file(32 + 4 * kChannels, '\0');
    file[0] = char(0x55);
    file[1] = char(0x3A);
    putLE(file, 2, 1, 2);
    putLE(file, 4, 4 * kChannels, 2);
    putLE(file, 6, kChannels, 2);
    for (int c = 0; c < kChannels; ++c) {
        // Has to run before the block is appended, while the file size is still the offset at
        // which this trace will begin.
        putLE(file, 32 + 4 * c, std::uint64_t(file.size()), 4);
        const QByteArray strings = keywordStrings(
            {"CHANNEL_NUMBER " + std::to_string(c + 1), "DELAY 0.000", "DESCALING_FACTOR 0.0012",
             "RECEIVER_LOCATION " + std::to_string(2 * c) + ".00", "SAMPLE_INTERVAL 0.000250",
             "SOURCE_LOCATION " + std::to_string(4 * shot - 1) + ".00", "STACK 1"});
        const QByteArray data = dataBlock(code, rng);
        QByteArray descriptor(32, '\0');
        putLE(descriptor, 0, 0x4422, 2);
        // Descriptor and strings count together as one block, so this size is also the distance
        // from the trace start to its samples.
        putLE(descriptor, 2, 32 + strings.size(), 2);
        putLE(descriptor, 4, data.size(), 4);
        putLE(descriptor, 8, kSamples, 4);
        descriptor[12] = char(code);
        file.append(descriptor).append(strings).append(data);
    }
    return file;
}

struct ShotFiles {
    QTemporaryDir dir;
    QStringList paths;
    std::int64_t bytes = 0;
};

// Builds the set on the first request for a code and returns the same one afterwards. The seed
// depends only on the code, so every run of the program produces the same samples. The static map
// keeps the temporary folders alive until exit.
const ShotFiles& shotFiles(int code)
{
    static std::map<int, std::unique_ptr<ShotFiles>> made;
    std::unique_ptr<ShotFiles>& files = made[code];
    if (!files) {
        files = std::make_unique<ShotFiles>();
        std::mt19937 rng(4242 + code);
        for (int s = 0; s < kShots; ++s) {
            const QString path = files->dir.filePath(QStringLiteral("shot%1.seg2").arg(s, 2, 10, QLatin1Char('0')));
            QFile f(path);
            const QByteArray bytes = shotFile(s, code, rng);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                std::abort();
            files->paths << path;
            files->bytes += bytes.size();
        }
    }
    return *files;
}

// The readers write a few progress lines per trace; they are not what is measured.
struct DiscardConsole {
    struct Sink : std::streambuf {
        // Any result other than end-of-file tells the stream that the character was accepted, so
        // std::cout does not enter a failed state.
        int overflow(int c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    } sink;
    // Swaps the buffer in and keeps the old one. The destructor puts it back before sink is
    // destroyed, so std::cout never points at a dead buffer and later output appears again.
    std::streambuf* saved = std::cout.rdbuf(&sink);
    ~DiscardConsole() { std::cout.rdbuf(saved); }
};

void BM_Seg2Reader(benchmark::State& state)
{
    // Fetched before the timing loop, so generating the files is not measured.
    const ShotFiles& files = shotFiles(int(state.range(0)));
    DiscardConsole quiet;
    for (auto _ : state) {
        std::size_t traces = 0;
        for (const QString& path : files.paths) {
            std::vector<RawTrace> read;
            if (readSeg2File(path.toStdString(), read) != 0)
                state.SkipWithError("read failed");
            traces += read.size();
        }
        benchmark::DoNotOptimize(traces);
    }
    state.SetBytesProcessed(state.iterations() * files.bytes);
}

void BM_DocumentLoad(benchmark::State& state)
{
    const ShotFiles& files = shotFiles(int(state.range(0)));
    DiscardConsole quiet;
    for (auto _ : state) {
        // A new document in each pass keeps traces from piling up; its construction and
        // destruction are part of the measured time.
        TomoDocument doc;
        if (doc.loadTraces_PWaves(files.paths) != 0 || !doc.initGeometryFromTraceSets())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(doc.traceSets.data());
    }
    state.SetBytesProcessed(state.iterations() * files.bytes);
}

} // namespace

// Argument: the SEG-2 data format code (2: 32-bit integer, 4: 32-bit float, 3: 20-bit float).
BENCHMARK(BM_Seg2Reader)->Arg(2)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
// Rates are based on wall-clock time instead of the CPU time of the main thread.
BENCHMARK(BM_DocumentLoad)->Arg(2)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
