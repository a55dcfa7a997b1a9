#pragma once
// Builders of small synthetic seismic files and helpers that compare decoded
// samples with the reference samples kept beside the real recordings.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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
inline void expectSamplesMatch(const std::vector<double>& samples, double scale, const std::vector<double>& reference,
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

} // namespace seismictest
