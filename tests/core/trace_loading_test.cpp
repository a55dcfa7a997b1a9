// Loading shot records into the document: reader choice by suffix, invalid
// traces, the readers' warnings, lists of files and the two-file S-wave sets.
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include "../formats/seismic_test_files.h"
#include "logger.h"
#include "test_support.h"

using namespace seismictest;

namespace {

// Each test gets its own temporary directory, log file and document. A test writes its input with
// write(), loads it by path, then checks the result code, the trace sets and, where messages
// matter, the text from log(). The document holds a raw pointer to the logger, so the order of the
// members below matters.
class TraceLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // directory.
        ASSERT_TRUE(dir.isValid());
        logPath = dir.filePath("quovera.log").toStdString();
        logger = std::make_unique<Logger>(logPath);
        // The document was constructed before the logger existed, so it is given the logger here.
        // Without this the log checks would find nothing in the file.
        doc.reset(logger.get());
    }

    std::string write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        // EXPECT is used because an ASSERT macro can't return from a function with a result. After
        // a failed write the path is still returned, and the test goes on.
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path.toStdString();
    }

    QByteArray log() const
    {
        // The whole file is read afresh on every call, so a test that wants only new messages must
        // cut off the earlier part itself. An unreadable file gives an empty array, just as an
        // empty log does.
        QFile f(QString::fromStdString(logPath));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A SEG-2 shot of n traces: trace i has n - i samples and receiver x = 2 i.
    static QByteArray seg2Shot(int n, std::vector<std::string> extra = {}, double interval = 0.00025)
    {
        std::vector<Seg2Trace> traces;
        for (int i = 0; i < n; ++i) {
            // The lengths differ so that a mixed-up trace shows: for n = 3 the traces have 3, 2
            // and 1 samples. Since i < n, none is empty.
            const std::uint32_t samples = std::uint32_t(n - i);
            QByteArray data(2 * samples, '\0');
            // The first sample carries the trace's index, 100 + i, and the rest stay zero. Trace 1
            // of 3 therefore reads back as {101, 0}.
            putLE(data, 0, std::uint16_t(100 + i), 2);
            // std::to_string writes a double with six decimals, so 0.00025 becomes "0.000250". An
            // interval below half a microsecond would turn into zero.
            std::vector<std::string> strings = {"RECEIVER_LOCATION " + std::to_string(2 * i),
                                                "SOURCE_LOCATION -1.5",
                                                "SAMPLE_INTERVAL " + std::to_string(interval)};
            strings.insert(strings.end(), extra.begin(), extra.end());
            traces.push_back({1, samples, data, strings});
        }
        return buildSeg2(traces);
    }

    QTemporaryDir dir;
    std::string logPath;
    // Members are destroyed in reverse order, so the document goes before the logger it points to,
    // and the directory goes last.
    std::unique_ptr<Logger> logger;
    TomoDocument doc;
};

TEST_F(TraceLoading, ChoosesTheReaderByLowerCasedSuffix)
{
    const QByteArray shot = seg2Shot(3);
    for (const char* name : {"a.SG2", "b.Seg2", "c.dat", "d.seg2"})
        EXPECT_EQ(doc.loadTrace_PWaves(write(name, shot)), 0) << name;
    ASSERT_EQ(doc.traceSets.size(), 4u);
    // This reference is valid only until another set is added to the vector, so all checks through
    // it come before the loads below.
    const TraceSet& set = doc.traceSets[0];
    EXPECT_EQ(set.filename, dir.filePath("a.SG2").toStdString());
    EXPECT_TRUE(set.filename_DX.empty());
    EXPECT_EQ(set.trigger_channel_index, -1);
    ASSERT_EQ(set.traces.size(), 3u);
    const Trace& t = set.traces[1];
    EXPECT_EQ(t.waveType, 3);
    EXPECT_EQ(t.samples, (std::vector<double>{101, 0}));
    EXPECT_EQ(t.receiverX, 2.0);
    EXPECT_EQ(t.sourceX, -1.5);
    EXPECT_DOUBLE_EQ(t.sampleInterval, 0.00025);

    // A known suffix with unreadable content gives 1. The next two files hold a valid shot under
    // an unknown or absent suffix and give 3, so the name alone picks the reader.
    EXPECT_EQ(doc.loadTrace_PWaves(write("not_seg2.dat", QByteArray("plain text, no mark"))), 1);
    EXPECT_EQ(doc.loadTrace_PWaves(write("picks.txt", shot)), 3);
    EXPECT_EQ(doc.loadTrace_PWaves(write("noextension", shot)), 3);
    EXPECT_EQ(doc.traceSets.size(), 4u);
}

TEST_F(TraceLoading, RealSegyAndSeismicUnixFilesLoad)
{
    const std::pair<const char*, const char*> files[] = {
        {"segy/00001034.sgy_first_trace", "ibm.sgy"},
        {"segy/example.y_first_trace", "int16.segy"},
        {"segy/1.su_first_trace", "shot.su"},
        {"seg2/20180307_031245000.0.seg2", "float20.sg2"},
    };
    for (const auto& [source, name] : files) {
        // The sample files are copied under new names because suffixes such as "sgy_first_trace"
        // would not select a reader.
        const std::string path = write(name, testsupport::readRealData(source));
        EXPECT_EQ(doc.loadTrace_PWaves(path), 0) << source;
    }
    ASSERT_EQ(doc.traceSets.size(), 4u);
    EXPECT_EQ(doc.traceSets[0].traces[0].samples.size(), 2001u);
    EXPECT_EQ(doc.traceSets[2].traces[0].samples.size(), 8000u);
    EXPECT_DOUBLE_EQ(doc.traceSets[3].traces[0].delay, -0.010);
}

TEST_F(TraceLoading, InvalidTracesAreSkippedOneByOne)
{
    // 24 traces of which two have no samples.
    std::vector<Seg2Trace> traces;
    for (int i = 0; i < 24; ++i) {
        const std::uint32_t samples = (i == 3 || i == 17) ? 0 : 4;
        QByteArray data(2 * samples, '\0');
        // An empty trace has no bytes to put the value into.
        if (samples)
            putLE(data, 0, std::uint16_t(i), 2);
        traces.push_back({1, samples, data, {"SAMPLE_INTERVAL 0.001"}});
    }
    ASSERT_EQ(doc.loadTrace_PWaves(write("gaps.seg2", buildSeg2(traces))), 0);
    ASSERT_EQ(doc.traceSets.size(), 1u);
    ASSERT_EQ(doc.traceSets[0].traces.size(), 22u);
    // Later traces close up over the skipped ones: without file trace 3, trace 4 moves to index 3,
    // and with 17 gone too, trace 23 ends at index 21.
    EXPECT_EQ(doc.traceSets[0].traces[3].samples[0], 4.0);
    EXPECT_EQ(doc.traceSets[0].traces[21].samples[0], 23.0);
    EXPECT_EQ(log().count("Skipping invalid trace in file"), 2);
}

TEST_F(TraceLoading, FilesWithoutUsableTracesAreRefused)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
        int skipped;
    };
    const std::vector<Case> cases = {
        {"none.seg2", buildSeg2({}), "[loadTrace_PWaves] No traces found in file: ", 0},
        {"zero_interval.seg2", seg2Shot(2, {}, 0.0), "[loadTrace_PWaves] File contains no valid traces: ", 2},
        {"negative_interval.seg2", seg2Shot(2, {}, -0.001), "[loadTrace_PWaves] File contains no valid traces: ", 2},
        // No SAMPLE_INTERVAL keyword at all: the interval is unknown.
        {"no_interval.seg2", buildSeg2({{1, 2, QByteArray(4, '\0'), {"STACK 1"}}}),
         "[loadTrace_PWaves] File contains no valid traces: ", 1},
    };
    for (const Case& c : cases) {
        // All cases share one log, so its length before the load marks where this case's messages
        // begin.
        const QByteArray before = log();
        const std::string path = write(c.name, c.bytes);
        EXPECT_EQ(doc.loadTrace_PWaves(path), 1) << c.name;
        const QByteArray added = log().mid(before.size());
        EXPECT_TRUE(added.contains(QByteArray(c.message) + path.c_str())) << c.name << "\n" << added.toStdString();
        EXPECT_EQ(added.count("Skipping invalid trace"), c.skipped) << c.name;
    }
    EXPECT_TRUE(doc.traceSets.empty());

    // An interval that is present but not a number gives 2, unlike the absent, zero or negative
    // intervals above, which give 1.
    std::vector<Seg2Trace> bad = {{1, 1, QByteArray(2, '\0'), {"SAMPLE_INTERVAL abc"}}};
    EXPECT_EQ(doc.loadTrace_PWaves(write("bad_interval.seg2", buildSeg2(bad))), 2);
    EXPECT_TRUE(doc.traceSets.empty());
}

// Shots of four traces at receivers 10 to 25 m, one per source x given.
ShotRecord shotsAt(const std::vector<double>& sources)
{
    ShotRecord r;
    r.sampleInterval = 0.0005;
    // Traces are grouped by shot, so sources {0, 50} put traces 1 to 4 at 0 and 5 to 8 at 50. The
    // warning about trace 5 expected below depends on this order.
    for (std::size_t s = 0; s < sources.size(); ++s)
        for (int k = 0; k < 4; ++k) {
            ShotTrace t;
            t.sourceX = sources[s];
            t.receiverX = 10.0 + 5.0 * k;
            for (int i = 0; i < 200; ++i)
                t.samples.push_back(float(std::sin(0.05 * i + k)));
            r.traces.push_back(t);
        }
    return r;
}

// What a Seismic Unix or SEG-Y file holds beyond the one whole shot that a
// record is reaches the load summary as the reader's warning: a Seismic Unix
// file of several shots (all of its traces still make the record, whose shot
// is the last trace's source, as the warning says), and a file that ends
// inside a trace (its complete traces still load).
TEST_F(TraceLoading, WhatASeismicUnixOrSegyFileLeavesOutIsTold)
{
    // A trace is a 240-byte header plus 200 four-byte samples, 1040 bytes. The 200 must match the
    // sample count in shotsAt.
    const int traceBytes = 240 + 4 * 200;
    struct Case {
        const char* name;
        QByteArray bytes;
        std::size_t traces;
        double shotX;
        std::vector<std::string> told; // parts of the one warning; none when empty
    };
    QByteArray cutSu = suShotFile(shotsAt({0.0}));
    // 100 bytes are fewer than a trace header, so the four whole traces remain the only ones.
    cutSu.append(QByteArray(100, '\x11'));
    QByteArray cutSegy = segyShotFile(shotsAt({0.0}), false);
    // The cut keeps the 3600 bytes of file headers, two whole traces and 520 bytes of the third,
    // so two traces load and 520 bytes are reported.
    cutSegy.truncate(3600 + 2 * traceBytes + traceBytes / 2);
    const Case cases[] = {
        {"one.su", suShotFile(shotsAt({0.0})), 4, 0.0, {}},
        {"two.su", suShotFile(shotsAt({0.0, 50.0})), 8, 50.0,
         {"The traces carry 2 different source positions (trace 5 is the first at another one), yet all 8 are "
          "read as one shot record whose source is the last trace's (x 50, y 0, z 0 in the file)"}},
        {"three.su", suShotFile(shotsAt({0.0, 50.0, 0.0})), 12, 0.0, {"carry 2 different source positions"}},
        {"cut.su", cutSu, 4, 0.0, {"100 bytes after the last complete trace are left out"}},
        {"whole.sgy", segyShotFile(shotsAt({0.0}), false), 4, 0.0, {}},
        {"cut.sgy", cutSegy, 2, 0.0,
         {std::to_string(traceBytes / 2) + " bytes after the last complete trace are left out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case keeps its summary and its first shot apart from those of
        // the other cases.
        TomoDocument one(logger.get());
        ASSERT_EQ(one.loadTrace_PWaves(write(c.name, c.bytes)), 0);
        ASSERT_EQ(one.traceSets.size(), 1u);
        EXPECT_EQ(one.traceSets[0].traces.size(), c.traces);
        // The shot position checked next is read from ttArray, which this call fills from the
        // loaded traces.
        ASSERT_TRUE(one.initGeometryFromTraceSets());
        EXPECT_EQ(one.ttArray[0].shotPos2d.x, c.shotX);
        const std::vector<std::string> summary = one.summarizeLoadedRecords();
        const std::string prefix = std::string("[READ] Record ") + c.name + ": ";
        std::vector<std::string> told;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        for (const std::string& line : summary)
            if (line.rfind(prefix, 0) == 0)
                told.push_back(line);
        EXPECT_EQ(told.size(), c.told.empty() ? 0u : 1u);
        // With no warning there is no told[0] to look into, and a wrong count has already been
        // reported above.
        if (told.size() != 1)
            continue;
        for (const std::string& part : c.told)
            EXPECT_NE(told[0].find(part), std::string::npos) << told[0];
    }
}

TEST_F(TraceLoading, ListStopsAtTheFirstFailingFile)
{
    const QString first = QString::fromStdString(write("one.seg2", seg2Shot(2)));
    // The bytes are a valid shot, so only the suffix makes this file fail, with result 3. The set
    // loaded before it stays, and the third file is never added.
    const QString second = QString::fromStdString(write("two.txt", seg2Shot(2)));
    const QString third = QString::fromStdString(write("three.seg2", seg2Shot(2)));
    EXPECT_EQ(doc.loadTraces_PWaves({first, second, third}), 3);
    ASSERT_EQ(doc.traceSets.size(), 1u);
    EXPECT_EQ(doc.traceSets[0].filename, first.toStdString());
    EXPECT_TRUE(log().contains(("[loadTraces_PWaves] Failed loading file: " + second + " (err=3)").toUtf8()));

    // The same file given twice makes two sets, which with the one kept from the first list gives
    // three.
    EXPECT_EQ(doc.loadTraces_PWaves({third, third}), 0);
    EXPECT_EQ(doc.traceSets.size(), 3u);
}

TEST_F(TraceLoading, TwoFileSwaveSets)
{
    // The spread at index 0 must exist before the load, which names it by that index. Its three
    // geophones match the three traces and set the length of the picks checked below.
    doc.goephonesStringSet.push_back(std::vector<Point2D>(3));
    const std::string dx = write("dx.sg2", seg2Shot(3));
    const std::string sx = write("sx.sg2", seg2Shot(3, {"DELAY 0.01"}));
    ASSERT_EQ(doc.loadTraceSet_DX_SX(dx, sx, 12.5, 0.75, 0), 0);
    ASSERT_EQ(doc.traceSets.size(), 1u);
    const TraceSet& set = doc.traceSets[0];
    EXPECT_TRUE(set.filename.empty());
    EXPECT_EQ(set.filename_DX, dx);
    EXPECT_EQ(set.filename_SX, sx);
    ASSERT_EQ(set.traces.size(), 3u);
    const Trace& t = set.traces[2];
    EXPECT_EQ(t.waveType, 2);
    EXPECT_TRUE(t.samples.empty());
    EXPECT_EQ(t.samplesDX, (std::vector<double>{102}));
    EXPECT_EQ(t.samplesSX, (std::vector<double>{102}));
    EXPECT_EQ(t.receiverX, 4.0);
    // The position passed in replaces the file's own source of -1.5, while the receiver still
    // comes from the file: 2 * 2 = 4.
    EXPECT_EQ(t.sourceX, 12.5);
    EXPECT_EQ(t.sourceZ, 0.75);
    EXPECT_EQ(t.spreadIndex, 0);
    ASSERT_EQ(doc.ttArray.size(), 1u);
    EXPECT_EQ(doc.ttArray[0].traceSetID, 0);
    EXPECT_EQ(doc.ttArray[0].indexStesa, 0);
    EXPECT_EQ(doc.ttArray[0].ttMisurati, std::vector<double>(3, 0.0));

    // Not given: no shot and no spread, so no picks record (result 1) but the set stays.
    const double unset = std::numeric_limits<double>::max();
    EXPECT_EQ(doc.loadTraceSet_DX_SX(dx, sx, unset, unset, std::numeric_limits<int>::max()), 1);
    EXPECT_EQ(doc.traceSets.size(), 2u);
    // With the largest double passed as the position, the source stays the one written in the
    // file.
    EXPECT_EQ(doc.traceSets[1].traces[0].sourceX, -1.5);
    EXPECT_EQ(doc.ttArray.size(), 1u);

    // An SX file with fewer traces than the DX file: nothing is added.
    EXPECT_EQ(doc.loadTraceSet_DX_SX(write("dx24.sg2", seg2Shot(24)), write("sx23.sg2", seg2Shot(23)), 1.0, 0.0, 0), 1);
    EXPECT_EQ(doc.traceSets.size(), 2u);
    // A good DX file is not enough: when the SX file can't be read, no half-filled set is left
    // behind.
    EXPECT_EQ(doc.loadTraceSet_DX_SX(dx, write("broken.sg2", QByteArray("\x55\x3A", 2)), 1.0, 0.0, 0), 1);
    EXPECT_EQ(doc.traceSets.size(), 2u);
}

} // namespace
