#pragma once
// Builders of small synthetic seismic files and helpers that compare decoded
// samples with the reference samples kept beside the real recordings.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "trace_samples.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace seismictest {

inline void putLE(QByteArray& b, qsizetype at, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

inline void putBE(QByteArray& b, qsizetype at, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = char((v >> (8 * (bytes - 1 - i))) & 0xFF);
}

inline void put(QByteArray& b, qsizetype at, std::uint64_t v, int bytes, bool bigEndian)
{
    bigEndian ? putBE(b, at, v, bytes) : putLE(b, at, v, bytes);
}

inline std::uint32_t floatBits(float f)
{
    std::uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

inline std::uint64_t doubleBits(double d)
{
    std::uint64_t w;
    std::memcpy(&w, &d, sizeof w);
    return w;
}

// One trace of a synthetic SEG-2 file.
struct Seg2Trace {
    int formatCode = 4;
    std::uint32_t sampleCount = 0;
    QByteArray data; // the data block as stored
    std::vector<std::string> strings; // keyword strings, e.g. "SAMPLE_INTERVAL 0.001"
};

// Keyword strings as the standard stores them: a 2-byte length (counting the
// length bytes, the text and its zero terminator), the text, a zero byte.
inline QByteArray seg2Strings(const std::vector<std::string>& strings)
{
    QByteArray area;
    for (const std::string& s : strings) {
        QByteArray entry(2, '\0');
        putLE(entry, 0, s.size() + 3, 2);
        entry.append(s.data(), qsizetype(s.size()));
        entry.append('\0');
        area.append(entry);
    }
    while (area.size() % 4)
        area.append('\0');
    return area;
}

inline QByteArray buildSeg2(const std::vector<Seg2Trace>& traces)
{
    QByteArray file(32 + 4 * qsizetype(traces.size()), '\0');
    file[0] = char(0x55);
    file[1] = char(0x3A);
    putLE(file, 2, 1, 2);
    putLE(file, 4, 4 * traces.size(), 2);
    putLE(file, 6, traces.size(), 2);
    for (std::size_t i = 0; i < traces.size(); ++i) {
        putLE(file, 32 + 4 * qsizetype(i), std::uint64_t(file.size()), 4);
        const QByteArray strings = seg2Strings(traces[i].strings);
        QByteArray descriptor(32, '\0');
        putLE(descriptor, 0, 0x4422, 2);
        putLE(descriptor, 2, 32 + strings.size(), 2);
        putLE(descriptor, 4, traces[i].data.size(), 4);
        putLE(descriptor, 8, traces[i].sampleCount, 4);
        descriptor[12] = char(traces[i].formatCode);
        file.append(descriptor).append(strings).append(traces[i].data);
    }
    return file;
}

// Reference samples: whitespace-separated numbers, one row per sample and one
// column per trace.
inline std::vector<std::vector<double>> parseColumns(const QByteArray& text)
{
    std::vector<std::vector<double>> columns;
    for (const QByteArray& row : text.split('\n')) {
        const QList<QByteArray> cells = row.simplified().split(' ');
        if (row.simplified().isEmpty())
            continue;
        if (columns.size() < std::size_t(cells.size()))
            columns.resize(cells.size());
        for (qsizetype c = 0; c < cells.size(); ++c)
            columns[c].push_back(cells[c].toDouble());
    }
    return columns;
}

// Every sample times scale equals the reference to single precision.
inline void expectSamplesMatch(const TraceSamples& samples, double scale, const std::vector<double>& reference,
                               const std::string& what)
{
    ASSERT_EQ(samples.size(), reference.size()) << what;
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double value = samples[i] * scale;
        const double tolerance = 2e-6 * std::max(std::abs(reference[i]), std::abs(value)) + 1e-30;
        if (std::abs(value - reference[i]) > tolerance && mismatches++ < 5)
            ADD_FAILURE() << what << " sample " << i << ": " << value << " vs reference " << reference[i];
    }
    EXPECT_EQ(mismatches, 0u) << what;
}

// A shot record with positions, elevations and a recording start, written in
// each of the three formats by the builders below.
struct ShotTrace {
    std::vector<float> samples;
    double sourceX = 0.0, sourceY = 0.0, sourceZ = 0.0;
    double receiverX = 0.0, receiverY = 0.0, receiverZ = 0.0;
};

struct ShotRecord {
    double sampleInterval = 0.00025; // seconds
    double delay = 0.0;              // time of the first sample after the shot, seconds
    std::vector<ShotTrace> traces;
};

inline std::string numberText(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// SEG-2 with 32-bit float samples and the standard's keywords, locations as
// "x y z".
inline QByteArray seg2ShotFile(const ShotRecord& shot)
{
    std::vector<Seg2Trace> traces;
    for (const ShotTrace& t : shot.traces) {
        Seg2Trace s;
        s.formatCode = 4;
        s.sampleCount = std::uint32_t(t.samples.size());
        s.data = QByteArray(4 * qsizetype(t.samples.size()), '\0');
        for (std::size_t k = 0; k < t.samples.size(); ++k)
            putLE(s.data, 4 * qsizetype(k), floatBits(t.samples[k]), 4);
        s.strings = {"DELAY " + numberText(shot.delay),
                     "RECEIVER_LOCATION " + numberText(t.receiverX) + " " + numberText(t.receiverY) + " "
                         + numberText(t.receiverZ),
                     "SAMPLE_INTERVAL " + numberText(shot.sampleInterval),
                     "SOURCE_LOCATION " + numberText(t.sourceX) + " " + numberText(t.sourceY) + " "
                         + numberText(t.sourceZ),
                     "STACK 1"};
        traces.push_back(std::move(s));
    }
    return buildSeg2(traces);
}

// The trace headers of SEG-Y and Seismic Unix: coordinates in centimetres
// (scalar -100), elevations in millimetres (scalar -1000), the delay recording
// time in milliseconds, or in tenths of a millisecond with a time scalar of
// -10 when timeScalar is set.
inline void putSegyTraceHeader(QByteArray& b, qsizetype o, const ShotRecord& shot, const ShotTrace& t,
                               bool bigEndian, bool timeScalar)
{
    auto scaled = [](double v, double factor) { return std::uint32_t(std::int32_t(std::llround(v * factor))); };
    put(b, o + 40, scaled(t.receiverZ, 1000.0), 4, bigEndian);
    put(b, o + 44, scaled(t.sourceZ, 1000.0), 4, bigEndian);
    put(b, o + 68, std::uint16_t(std::int16_t(-1000)), 2, bigEndian);
    put(b, o + 70, std::uint16_t(std::int16_t(-100)), 2, bigEndian);
    put(b, o + 72, scaled(t.sourceX, 100.0), 4, bigEndian);
    put(b, o + 76, scaled(t.sourceY, 100.0), 4, bigEndian);
    put(b, o + 80, scaled(t.receiverX, 100.0), 4, bigEndian);
    put(b, o + 84, scaled(t.receiverY, 100.0), 4, bigEndian);
    const double delayUnits = shot.delay * (timeScalar ? 10000.0 : 1000.0);
    put(b, o + 108, std::uint16_t(std::int16_t(std::lround(delayUnits))), 2, bigEndian);
    put(b, o + 114, std::uint16_t(t.samples.size()), 2, bigEndian);
    put(b, o + 116, std::uint16_t(std::lround(shot.sampleInterval * 1e6)), 2, bigEndian);
    if (timeScalar)
        put(b, o + 214, std::uint16_t(std::int16_t(-10)), 2, bigEndian);
    for (std::size_t k = 0; k < t.samples.size(); ++k)
        put(b, o + 240 + 4 * qsizetype(k), floatBits(t.samples[k]), 4, bigEndian);
}

// SEG-Y with IEEE float samples (format 5) and the byte-order check word;
// revision 1 (with the time scalar) when timeScalar is set, else revision 0.
inline QByteArray segyShotFile(const ShotRecord& shot, bool bigEndian, bool timeScalar = false)
{
    const qsizetype samples = shot.traces.empty() ? 0 : qsizetype(shot.traces.front().samples.size());
    const qsizetype length = 240 + 4 * samples;
    QByteArray b(3600 + length * qsizetype(shot.traces.size()), '\0');
    put(b, 3212, shot.traces.size(), 2, bigEndian);
    put(b, 3216, std::uint16_t(std::lround(shot.sampleInterval * 1e6)), 2, bigEndian);
    put(b, 3220, std::uint64_t(samples), 2, bigEndian);
    put(b, 3224, 5, 2, bigEndian);
    put(b, 3296, 0x01020304u, 4, bigEndian);
    put(b, 3500, timeScalar ? 0x0100 : 0, 2, bigEndian);
    for (std::size_t t = 0; t < shot.traces.size(); ++t)
        putSegyTraceHeader(b, 3600 + qsizetype(t) * length, shot, shot.traces[t], bigEndian, timeScalar);
    return b;
}

inline QByteArray suShotFile(const ShotRecord& shot, bool bigEndian = false)
{
    const qsizetype samples = shot.traces.empty() ? 0 : qsizetype(shot.traces.front().samples.size());
    const qsizetype length = 240 + 4 * samples;
    QByteArray b(length * qsizetype(shot.traces.size()), '\0');
    for (std::size_t t = 0; t < shot.traces.size(); ++t)
        putSegyTraceHeader(b, qsizetype(t) * length, shot, shot.traces[t], bigEndian, false);
    return b;
}

} // namespace seismictest
