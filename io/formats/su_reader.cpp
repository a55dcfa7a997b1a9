#include "su_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>

#include "logger.h"
#include "seismic_bytes.h"
#include "segy_style.h"

using seismicio::ByteOrder;
using seismicio::ByteView;

namespace {

constexpr const char* kReader = "readSuFile";
constexpr std::uint64_t kTraceHeaderSize = 240;
constexpr std::uint64_t kSampleCount = 114;
constexpr std::uint64_t kSampleIntervalUs = 116;
constexpr int kSamplesChecked = 256;
constexpr int kHeadersChecked = 8;

// How well the file reads in one byte order: negative when the first trace does
// not fit; otherwise higher for an exact fit of whole traces, for later trace
// headers that repeat the sample count and for samples that look like data
// rather than tiny or huge numbers.
double orderScore(const ByteView& file, ByteOrder order)
{
    const std::uint64_t samples = seismicio::load16(file.at(kSampleCount), order);
    const std::uint64_t traceLength = kTraceHeaderSize + 4 * samples;
    if (file.size() < traceLength)
        return -1.0;
    double score = 0.0;
    const std::uint64_t traces = file.size() / traceLength;
    if (file.size() % traceLength == 0)
        score += 1.0;
    const std::uint64_t headers = std::min<std::uint64_t>(traces, kHeadersChecked);
    std::uint64_t repeated = 0;
    for (std::uint64_t i = 1; i < headers; ++i)
        repeated += seismicio::load16(file.at(i * traceLength + kSampleCount), order) == samples;
    if (headers > 1)
        score += double(repeated) / double(headers - 1);
    const std::uint64_t checked = std::min<std::uint64_t>(samples, kSamplesChecked);
    std::uint64_t plausible = 0;
    for (std::uint64_t i = 0; i < checked; ++i) {
        const std::uint32_t w = seismicio::load32(file.at(kTraceHeaderSize + 4 * i), order);
        float f;
        std::memcpy(&f, &w, sizeof f);
        const float a = std::fabs(f);
        plausible += std::isfinite(f) && (a == 0.0f || (a > 1e-20f && a < 1e20f));
    }
    if (checked > 0)
        score += 2.0 * double(plausible) / double(checked);
    return score;
}

bool scanSu(const QByteArray& bytes, const std::string& name, Logger* logger, unsigned& traceCount,
            std::vector<std::uint64_t>& offsets, SegyLayout& layout)
{
    offsets.clear();
    traceCount = 0;
    ByteView file(bytes);
    if (!file.contains(0, kTraceHeaderSize)) {
        seismicio::logReaderError(logger, kReader, "File shorter than one trace header", name);
        return false;
    }
    const double little = orderScore(file, ByteOrder::Little);
    const double big = orderScore(file, ByteOrder::Big);
    if (little < 0.0 && big < 0.0) {
        seismicio::logReaderError(logger, kReader, "Truncated file: the first trace is incomplete", name);
        return false;
    }
    const ByteOrder order = big > little ? ByteOrder::Big : ByteOrder::Little;
    file.setOrder(order);
    layout.bigEndian = order == ByteOrder::Big;
    if (layout.bigEndian)
        std::cout << "big-endian Seismic Unix file" << std::endl;
    layout.samplesPerTrace = file.u16(kSampleCount);
    layout.sampleInterval = file.u16(kSampleIntervalUs) / 1000.0 / 1000.0;
    layout.formatCode = 5;
    layout.firstTrace = 0;
    layout.traceLength = kTraceHeaderSize + 4 * std::uint64_t(layout.samplesPerTrace);
    const std::uint64_t count = file.size() / layout.traceLength;
    if (file.size() % layout.traceLength != 0)
        seismicio::logReaderNote(logger, kReader,
                                 "Ignoring " + std::to_string(file.size() % layout.traceLength)
                                     + " bytes after the last complete trace",
                                 name);
    traceCount = static_cast<unsigned>(count);
    offsets.resize(count);
    for (std::uint64_t i = 0; i < count; ++i)
        offsets[i] = i * layout.traceLength;
    return true;
}

} // namespace

constexpr seismicio::SegyStyleFormat kSuFormat{"su", kReader, scanSu};

std::unique_ptr<QDataStream> openSuStream(const std::string& path, unsigned& traceCount,
                                          std::vector<std::uint64_t>& traceOffsets, SegyLayout& layout, Logger* logger)
{
    return seismicio::openSegyStyleStream(kSuFormat, path, traceCount, traceOffsets, layout, logger);
}

int readSuBytes(const QByteArray& bytes, const std::string& name, std::vector<RawTrace>& traces, Logger* logger)
{
    return seismicio::readSegyStyleBytes(kSuFormat, bytes, name, traces, logger);
}

int readSuFile(const std::string& path, std::vector<RawTrace>& traces, Logger* logger)
{
    return seismicio::readSegyStyleFile(kSuFormat, path, traces, logger);
}
