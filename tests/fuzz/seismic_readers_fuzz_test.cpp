// Feeds truncated and randomly mutated real recordings to every seismic
// reader: each must either read the bytes or refuse them with its error
// status, never crash, read out of bounds or allocate beyond what the file can
// hold.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <random>
#include <streambuf>

#include <QTemporaryDir>
#include <QtEndian>

#include "seg2_reader.h"
#include "segy_reader.h"
#include "su_reader.h"
#include "tomodocument.h"
#include "test_support.h"

namespace {

using BytesReader = int (*)(const QByteArray&, const std::string&, std::vector<RawTrace>&, Logger*);
using FileReader = int (*)(const std::string&, std::vector<RawTrace>&, Logger*);

struct Reader {
    const char* name;
    BytesReader bytes;
    FileReader file;
};

const Reader kReaders[] = {
    {"SEG-2", readSeg2Bytes, readSeg2File},
    {"SEG-Y", readSegyBytes, readSegyFile},
    {"Seismic Unix", readSuBytes, readSuFile},
};

const char* kRealFiles[] = {
    "seg2/20130107_103041000.CET.3c.cont.0.seg2.gz",
    "seg2/20180307_031245000.0.seg2",
    "segy/example.y_first_trace",
    "segy/ld0042_file_00018.sgy_first_trace",
    "segy/1.sgy_first_trace",
    "segy/one_trace_year_11.sgy",
    "segy/00001034.sgy_first_trace",
    "segy/planes.segy_first_trace",
    "segy/1.su_first_trace",
    "segy/one_trace_year_99.su",
};

// Console output of the readers is not wanted while thousands of inputs run.
class QuietConsole {
public:
    QuietConsole() : out(std::cout.rdbuf(&sink)), err(std::cerr.rdbuf(&sink)) {}
    ~QuietConsole()
    {
        std::cout.rdbuf(out);
        std::cerr.rdbuf(err);
    }

private:
    struct Discard : std::streambuf {
        int overflow(int c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    } sink;
    std::streambuf* out;
    std::streambuf* err;
};

// Status, appended traces and their size are what a sound reader may return.
void checkOutcome(const Reader& reader, const QByteArray& bytes, const char* file, const char* how, long long detail)
{
    static const std::string name("fuzzed input");
    std::vector<RawTrace> traces(1);
    const int status = reader.bytes(bytes, name, traces, nullptr);
    if (status == 1 && traces.size() == 1)
        return;
    const std::string what = std::string(file) + how + std::to_string(detail);
    ASSERT_TRUE(status == 0 || status == 1 || status == 2) << reader.name << " " << what << " status " << status;
    if (status == 1) {
        ASSERT_EQ(traces.size(), 1u) << reader.name << " " << what << ": a refused file appends nothing";
        return;
    }
    // No sample format takes less than one byte per sample except the 2.5
    // bytes of SEG-2 20-bit floats; no trace header is shorter than 32 bytes.
    std::size_t samples = 0;
    for (const RawTrace& t : traces)
        samples += t.samples.size();
    ASSERT_LE(samples, std::size_t(bytes.size())) << reader.name << " " << what;
    ASSERT_LE(traces.size() - 1, std::size_t(bytes.size()) / 32 + 1) << reader.name << " " << what;
}

// A missing recording fails the test (stop with ASSERT_FALSE(bytes.isEmpty())).
QByteArray loadReal(const char* relative)
{
    return testsupport::readRealData(QString::fromLatin1(relative));
}

// The reader of the file's own format (the one that gets furthest into it)
// reads every truncation; the other readers read every 16th.
const Reader& ownReader(const char* relative)
{
    const std::string name(relative);
    if (name.find("seg2") != std::string::npos)
        return kReaders[0];
    return name.size() > 3 && name.compare(name.size() - 3, 3, ".su") == 0 ? kReaders[2] : kReaders[1];
}

TEST(SeismicReadersFuzz, EveryTruncationOfEveryRealFile)
{
    QuietConsole quiet;
    for (const char* relative : kRealFiles) {
        const QByteArray whole = loadReal(relative);
        ASSERT_FALSE(whole.isEmpty()) << relative;
        const Reader& own = ownReader(relative);
        for (qsizetype size = 0; size <= whole.size(); ++size) {
            const QByteArray part = QByteArray::fromRawData(whole.constData(), size);
            for (const Reader& reader : kReaders) {
                if (&reader != &own && size % 16 != 0)
                    continue;
                checkOutcome(reader, part, relative, " cut at ", size);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

TEST(SeismicReadersFuzz, SeededMutationsOfEveryRealFile)
{
    QuietConsole quiet;
    std::mt19937 rng(20261217);
    for (const char* relative : kRealFiles) {
        const QByteArray original = loadReal(relative);
        ASSERT_FALSE(original.isEmpty()) << relative;
        for (int round = 0; round < 300; ++round) {
            QByteArray mutated = original;
            const int edits = 1 + int(rng() % 8);
            for (int e = 0; e < edits; ++e) {
                // Half of the edits hit the headers at the front, where counts,
                // pointers and sizes live; the rest hit anywhere.
                const qsizetype span = (rng() & 1) ? std::min<qsizetype>(mutated.size(), 4096) : mutated.size();
                const qsizetype at = qsizetype(rng() % std::uint32_t(span));
                switch (rng() % 4) {
                case 0: mutated[at] = char(rng()); break;
                case 1: mutated[at] = char(mutated[at] ^ (1 << (rng() % 8))); break;
                case 2: mutated[at] = char(0xFF); break;
                default: mutated[at] = 0; break;
                }
            }
            if (rng() % 4 == 0)
                mutated.truncate(qsizetype(rng() % std::uint32_t(mutated.size() + 1)));
            for (const Reader& reader : kReaders) {
                checkOutcome(reader, mutated, relative, " mutation ", round);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

// Byte edits that keep the mark but redirect the structure: every SEG-2 trace
// pointer naming the first block, each pointer repeated, blocks shifted into
// each other; a Seismic Unix file whose sample count reads the same both ways
// round. They and their mutations must still read within the file's size.
std::vector<std::pair<const char*, QByteArray>> craftedShapes()
{
    std::vector<std::pair<const char*, QByteArray>> shapes;
    const QByteArray seg2 = loadReal("seg2/20130107_103041000.CET.3c.cont.0.seg2.gz");
    const auto pointer = [&](const QByteArray& b, int i) {
        return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(b.constData()) + 32 + 4 * i);
    };
    const auto setPointer = [](QByteArray& b, int i, quint32 v) {
        qToLittleEndian<quint32>(v, reinterpret_cast<uchar*>(b.data()) + 32 + 4 * i);
    };
    if (seg2.size() > 64) {
        const int traces = qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(seg2.constData()) + 6);
        QByteArray aliased = seg2, repeated = seg2, shifted = seg2;
        for (int i = 0; i < traces; ++i) {
            setPointer(aliased, i, pointer(seg2, 0));
            setPointer(repeated, i, pointer(seg2, i - i % 2));
            setPointer(shifted, i, pointer(seg2, i) + (i % 2 ? 36u : 0u));
        }
        shapes.push_back({"SEG-2 pointers all aliased", aliased});
        shapes.push_back({"SEG-2 pointers repeated", repeated});
        shapes.push_back({"SEG-2 blocks overlapping", shifted});
    }
    QByteArray su(4 * (240 + 4 * 257), '\0');
    for (int t = 0; t < 4; ++t) {
        uchar* trace = reinterpret_cast<uchar*>(su.data()) + t * (240 + 4 * 257);
        qToLittleEndian<quint16>(0x0101, trace + 114);
        for (int k = 0; k < 257; ++k)
            qToLittleEndian<quint32>(t == 0 ? 0u : 0x3E80803Fu + quint32(k), trace + 240 + 4 * k);
    }
    shapes.push_back({"Seismic Unix, symmetric sample count", su});
    return shapes;
}

TEST(SeismicReadersFuzz, SeededMutationsOfCraftedShapes)
{
    QuietConsole quiet;
    std::mt19937 rng(3400);
    for (const auto& [what, seed] : craftedShapes()) {
        for (int round = 0; round <= 200; ++round) {
            QByteArray mutated = seed;
            if (round > 0)
                for (int e = 0, edits = 1 + int(rng() % 6); e < edits; ++e)
                    mutated[qsizetype(rng() % std::uint32_t(std::min<qsizetype>(mutated.size(), 1024)))] = char(rng());
            for (const Reader& reader : kReaders) {
                checkOutcome(reader, mutated, what, " mutation ", round);
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

// The file entry points share the byte readers; a few truncated files on disk
// check the opening path as well.
TEST(SeismicReadersFuzz, TruncatedFilesOnDisk)
{
    QuietConsole quiet;
    QTemporaryDir dir;
    int index = 0;
    for (const char* relative : kRealFiles) {
        const QByteArray whole = loadReal(relative);
        ASSERT_FALSE(whole.isEmpty()) << relative;
        for (qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(33), whole.size() / 2, whole.size() - 1}) {
            const QString path = dir.filePath(QStringLiteral("cut%1.bin").arg(index++));
            ASSERT_TRUE(testsupport::writeFile(path, whole.left(size)));
            for (const Reader& reader : kReaders) {
                std::vector<RawTrace> traces;
                const int status = reader.file(path.toStdString(), traces, nullptr);
                EXPECT_TRUE(status == 0 || status == 1 || status == 2) << reader.name << " " << relative;
                if (status == 1) {
                    EXPECT_TRUE(traces.empty());
                }
            }
        }
    }
}

// Mutated recordings loaded into a document and taken through the geometry and
// grid set-up: every step either works or reports, whatever the positions read.
TEST(SeismicReadersFuzz, MutatedShotsThroughGeometryAndGrid)
{
    QuietConsole quiet;
    QTemporaryDir dir;
    std::mt19937 rng(4711);
    const std::pair<const char*, const char*> files[] = {
        {"seg2/20130107_103041000.CET.3c.cont.0.seg2.gz", "shot.seg2"},
        {"segy/1.sgy_first_trace", "shot.sgy"},
        {"segy/one_trace_year_99.su", "shot.su"},
    };
    for (const auto& [relative, name] : files) {
        const QByteArray original = loadReal(relative);
        ASSERT_FALSE(original.isEmpty()) << relative;
        for (int round = 0; round < 40; ++round) {
            QByteArray mutated = original;
            for (int e = 0; e < 6; ++e)
                mutated[qsizetype(rng() % std::uint32_t(std::min<qsizetype>(mutated.size(), 4096)))] = char(rng());
            const QString path = dir.filePath(QString::number(round) + QLatin1Char('_') + QLatin1String(name));
            ASSERT_TRUE(testsupport::writeFile(path, mutated));
            TomoDocument doc;
            const int status = doc.loadTraces_PWaves({path, path});
            ASSERT_TRUE(status >= 0 && status <= 2) << relative << " round " << round;
            doc.initGeometryFromTraceSets();
            std::string report;
            doc.checkIndexConsistency(&report);
            const double length = doc.prepareGridGeometry();
            const double cell = std::isfinite(doc.suggestedCellSizes.empty() ? NAN : doc.suggestedCellSizes.back())
                                    ? std::max(doc.suggestedCellSizes.back(), 0.5)
                                    : 1.0;
            const double columns = std::isfinite(length) ? length / cell : 0.0;
            if (columns >= 1.0 && columns < 400.0 && doc.initGrid(int(columns), 4, cell, 3)) {
                EXPECT_TRUE(doc.positionsInsideGrid(nullptr));
                doc.resizeInfoDensity();
                doc.buildBottomSpline();
            }
        }
    }
}

} // namespace
