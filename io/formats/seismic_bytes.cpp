#include "seismic_bytes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>

#include <QFile>
#include <QString>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "logger.h"

namespace seismicio {

void logReaderError(Logger* logger, const char* caller, const std::string& message, const std::string& path)
{
    const std::string line = std::string("[") + caller + "] " + message + ": " + path;
    if (logger)
        logger->log(line, 1);
    else
        std::cerr << line << std::endl;
}

void logReaderNote(Logger* logger, const char* caller, const std::string& message, const std::string& path)
{
    const std::string line = std::string("[") + caller + "] " + message + ": " + path;
    if (logger)
        logger->log(line, 0);
    else
        std::cout << line << std::endl;
}

namespace {

// Opens path (UTF-8) for reading; on failure the messages of readWholeFile.
bool openForReading(QFile& file, const std::string& path, Logger* logger, const char* caller)
{
    file.setFileName(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    if (file.open(QIODevice::ReadOnly))
        return true;
    std::cerr << "Error while loading " << path << std::endl;
    if (logger)
        logger->log(std::string("[") + caller + "] Cannot open file: " + path, 1);
    return false;
}

// Reads what is left of an open file into bytes.
bool readRest(QFile& file, QByteArray& bytes, const std::string& path, Logger* logger, const char* caller)
{
    bytes = file.readAll();
    if (file.error() == QFileDevice::NoError)
        return true;
    logReaderError(logger, caller, "Error while reading file", path);
    return false;
}

} // namespace

bool readWholeFile(const std::string& path, QByteArray& bytes, Logger* logger, const char* caller)
{
    QFile file;
    return openForReading(file, path, logger, caller) && readRest(file, bytes, path, logger, caller);
}

bool FileBytes::open(const std::string& path, Logger* logger, const char* caller)
{
    if (!openForReading(file_, path, logger, caller))
        return false;
    const qint64 size = file_.size();
    if (size > 0)
        map_ = file_.map(0, size);
    if (!map_) // not mappable (empty, a pipe, a file system without mappings): read it
        return readRest(file_, view_, path, logger, caller);
    view_ = QByteArray::fromRawData(reinterpret_cast<const char*>(map_), static_cast<qsizetype>(size));
#if defined(__linux__)
    madvise(map_, static_cast<std::size_t>(size), MADV_SEQUENTIAL);
#endif
    return true;
}

void FileBytes::release(std::uint64_t begin, std::uint64_t end)
{
#if defined(__linux__)
    if (!map_ || end > std::uint64_t(view_.size()) || begin >= end)
        return;
    static const std::uint64_t page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    const std::uint64_t first = (begin + page - 1) / page * page;
    const std::uint64_t last = end / page * page;
    if (first < last)
        madvise(map_ + first, static_cast<std::size_t>(last - first), MADV_DONTNEED);
#else
    (void)begin;
    (void)end;
#endif
}

double ibmFloatToDouble(std::uint32_t word)
{
    // 16^(e - 64) / 2^24 for every 7-bit exponent e; all are normal doubles.
    static const std::array<double, 128> scale = [] {
        std::array<double, 128> s{};
        for (int e = 0; e < 128; ++e)
            s[e] = std::ldexp(1.0, 4 * (e - 64) - 24);
        return s;
    }();
    const double magnitude = double(word & 0x00FFFFFFu) * scale[(word >> 24) & 0x7F];
    return (word & 0x80000000u) ? -magnitude : magnitude;
}

double applySegyCoordinateScalar(std::int32_t value, std::int16_t scalar)
{
    if (scalar > 0)
        return double(value) * double(scalar);
    if (scalar < 0)
        return double(value) / -double(scalar);
    return double(value);
}

int segySampleBytes(int formatCode)
{
    switch (formatCode) {
    case 1: // IBM float
    case 2: // 32-bit signed integer
    case 4: // 32-bit fixed point with gain (obsolete)
    case 5: // IEEE float
    case 10: // 32-bit unsigned integer
        return 4;
    case 3: // 16-bit signed integer
    case 11: // 16-bit unsigned integer
        return 2;
    case 6: // IEEE double
    case 9: // 64-bit signed integer
    case 12: // 64-bit unsigned integer
        return 8;
    case 7: // 24-bit signed integer
    case 15: // 24-bit unsigned integer
        return 3;
    case 8: // 8-bit signed integer
    case 16: // 8-bit unsigned integer
        return 1;
    default:
        return 0;
    }
}

namespace {

inline std::uint32_t load24(const unsigned char* p, ByteOrder order)
{
    return order == ByteOrder::Little ? std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
                                      : (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | std::uint32_t(p[2]);
}

template <std::size_t width, typename Decode>
void decodeEach(const unsigned char* p, std::size_t count, double* out, Decode decode)
{
    for (std::size_t i = 0; i < count; ++i, p += width)
        out[i] = decode(p);
}

// Appends count samples to out without first filling them with zeros: they are
// decoded in blocks that stay in the processor's cache and appended to the
// reserved vector.
void appendDecoded(const unsigned char* p, std::size_t count, int formatCode, ByteOrder order, std::vector<double>& out)
{
    constexpr std::size_t kBlock = 512;
    double block[kBlock];
    const std::size_t width = static_cast<std::size_t>(segySampleBytes(formatCode));
    out.reserve(out.size() + count);
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(kBlock, count - done);
        decodeSegySamples(p + done * width, n, formatCode, order, block);
        out.insert(out.end(), block, block + n);
        done += n;
    }
}

} // namespace

namespace {

// The byte order is fixed for the whole loop, so that each sample is read
// without a choice.
template <ByteOrder order>
void decodeInOrder(const unsigned char* p, std::size_t count, int formatCode, double* out)
{
    switch (formatCode) {
    case 1:
        decodeEach<4>(p, count, out, [](const unsigned char* q) { return ibmFloatToDouble(load32(q, order)); });
        break;
    case 2:
        decodeEach<4>(p, count, out, [](const unsigned char* q) { return double(std::int32_t(load32(q, order))); });
        break;
    case 3:
        decodeEach<2>(p, count, out, [](const unsigned char* q) { return double(std::int16_t(load16(q, order))); });
        break;
    case 4:
        // Zero byte, gain code (a binary exponent), 16-bit two's complement
        // mantissa: the recorded value is the mantissa divided by 2^gain.
        decodeEach<4>(p, count, out, [](const unsigned char* q) {
            const std::uint32_t w = load32(q, order);
            return std::ldexp(double(std::int16_t(w & 0xFFFFu)), -int((w >> 16) & 0xFFu));
        });
        break;
    case 5:
        decodeEach<4>(p, count, out, [](const unsigned char* q) {
            const std::uint32_t w = load32(q, order);
            float f;
            std::memcpy(&f, &w, sizeof f);
            return double(f);
        });
        break;
    case 6:
        decodeEach<8>(p, count, out, [](const unsigned char* q) {
            const std::uint64_t w = load64(q, order);
            double d;
            std::memcpy(&d, &w, sizeof d);
            return d;
        });
        break;
    case 7:
        decodeEach<3>(p, count, out, [](const unsigned char* q) {
            const std::uint32_t w = load24(q, order);
            return double(std::int32_t(w << 8) >> 8);
        });
        break;
    case 8:
        decodeEach<1>(p, count, out, [](const unsigned char* q) { return double(std::int8_t(q[0])); });
        break;
    case 9:
        decodeEach<8>(p, count, out, [](const unsigned char* q) { return double(std::int64_t(load64(q, order))); });
        break;
    case 10:
        decodeEach<4>(p, count, out, [](const unsigned char* q) { return double(load32(q, order)); });
        break;
    case 11:
        decodeEach<2>(p, count, out, [](const unsigned char* q) { return double(load16(q, order)); });
        break;
    case 12:
        decodeEach<8>(p, count, out, [](const unsigned char* q) { return double(load64(q, order)); });
        break;
    case 15:
        decodeEach<3>(p, count, out, [](const unsigned char* q) { return double(load24(q, order)); });
        break;
    case 16:
        decodeEach<1>(p, count, out, [](const unsigned char* q) { return double(q[0]); });
        break;
    default:
        std::fill(out, out + count, 0.0);
        break;
    }
}

} // namespace

void decodeSegySamples(const unsigned char* p, std::size_t count, int formatCode, ByteOrder order, double* out)
{
    if (order == ByteOrder::Big)
        decodeInOrder<ByteOrder::Big>(p, count, formatCode, out);
    else
        decodeInOrder<ByteOrder::Little>(p, count, formatCode, out);
}

std::unique_ptr<QDataStream> streamOver(const QByteArray& bytes, ByteOrder order)
{
    auto stream = std::make_unique<QDataStream>(bytes);
    stream->setByteOrder(order == ByteOrder::Big ? QDataStream::BigEndian : QDataStream::LittleEndian);
    return stream;
}

namespace {

// Trace header fields (offsets from the start of a trace).
constexpr std::uint64_t kReceiverElevation = 40; // bytes 41-44
constexpr std::uint64_t kSourceElevation = 44;   // bytes 45-48
constexpr std::uint64_t kElevationScalar = 68;   // bytes 69-70
constexpr std::uint64_t kCoordinateScalar = 70;  // bytes 71-72
constexpr std::uint64_t kSourceX = 72;           // bytes 73-76
constexpr std::uint64_t kSourceY = 76;           // bytes 77-80
constexpr std::uint64_t kReceiverX = 80;         // bytes 81-84
constexpr std::uint64_t kReceiverY = 84;         // bytes 85-88
constexpr std::uint64_t kDelayRecordingTime = 108; // bytes 109-110, milliseconds
constexpr std::uint64_t kTimeScalar = 214;       // bytes 215-216

// The time scalar of revision 1 files: 1, 10, 100, 1000 or 10000, multiplying
// when positive and dividing when negative; 0 and any other value mean 1.
double timeFactor(std::int16_t scalar)
{
    switch (scalar) {
    case 10:
    case 100:
    case 1000:
    case 10000:
        return double(scalar);
    case -10:
    case -100:
    case -1000:
    case -10000:
        return 1.0 / -double(scalar);
    default:
        return 1.0;
    }
}

} // namespace

namespace {

// Traces whose sample storage is made ready together.
constexpr std::size_t kPreparedTraces = 64;

// Reserves the sample storage of a run of traces. Fresh memory costs the
// system a page fault per page at its first write, which is most of the time
// a large read takes; where the system allows it, the pages of the run are
// asked for in one call instead (when the storage lies in one stretch).
void prepareSamples(std::vector<RawTrace>::iterator begin, std::vector<RawTrace>::iterator end,
                    std::uint32_t samplesPerTrace)
{
    std::uintptr_t low = std::numeric_limits<std::uintptr_t>::max();
    std::uintptr_t high = 0;
    std::uintptr_t wanted = 0;
    for (auto t = begin; t != end; ++t) {
        t->samples.reserve(samplesPerTrace);
        const auto at = reinterpret_cast<std::uintptr_t>(t->samples.data());
        low = std::min(low, at);
        high = std::max(high, at + samplesPerTrace * sizeof(double));
        wanted += samplesPerTrace * sizeof(double);
    }
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (low + page - 1) / page * page;
    const std::uintptr_t last = high / page * page;
    // Only a stretch that holds little else: the call fills every page in it.
    if (first < last && high - low <= 2 * wanted)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)low;
    (void)high;
    (void)wanted;
#endif
}

} // namespace

double segyDelaySeconds(std::int16_t delayMs, std::int16_t timeScalar)
{
    return double(delayMs) * timeFactor(timeScalar) / 1000.0;
}

void appendSegyStyleTraces(const ByteView& file, const std::vector<std::uint64_t>& offsets,
                           std::uint32_t samplesPerTrace, int formatCode, double sampleInterval,
                           bool headerHasTimeScalar, std::vector<RawTrace>& traces, FileBytes* source)
{
    // Pages of a mapped file are given back in steps of this many bytes.
    constexpr std::uint64_t kReleaseStep = std::uint64_t(8) << 20;
    std::uint64_t released = 0;
    const std::uint64_t traceBytes =
        240 + std::uint64_t(samplesPerTrace) * std::uint64_t(segySampleBytes(formatCode));
    const std::size_t first = traces.size();
    traces.resize(first + offsets.size());
    for (std::size_t batch = 0; batch < offsets.size(); batch += kPreparedTraces) {
        const std::size_t end = std::min(offsets.size(), batch + kPreparedTraces);
        prepareSamples(traces.begin() + std::ptrdiff_t(first + batch), traces.begin() + std::ptrdiff_t(first + end),
                       samplesPerTrace);
        for (std::size_t i = batch; i < end; ++i) {
            const std::uint64_t o = offsets[i];
            RawTrace& trace = traces[first + i];
            trace.sampleInterval = sampleInterval;
            const std::int16_t scalar = file.i16(o + kCoordinateScalar);
            trace.sourceX = applySegyCoordinateScalar(file.i32(o + kSourceX), scalar);
            trace.sourceY = applySegyCoordinateScalar(file.i32(o + kSourceY), scalar);
            trace.receiverX = applySegyCoordinateScalar(file.i32(o + kReceiverX), scalar);
            trace.receiverY = applySegyCoordinateScalar(file.i32(o + kReceiverY), scalar);
            const std::int16_t elevationScalar = file.i16(o + kElevationScalar);
            trace.receiverZ = applySegyCoordinateScalar(file.i32(o + kReceiverElevation), elevationScalar);
            trace.sourceZ = applySegyCoordinateScalar(file.i32(o + kSourceElevation), elevationScalar);
            trace.delay = segyDelaySeconds(file.i16(o + kDelayRecordingTime),
                                           headerHasTimeScalar ? file.i16(o + kTimeScalar) : std::int16_t(0));
            appendDecoded(file.at(o + 240), samplesPerTrace, formatCode, file.order(), trace.samples);
            if (source && o + traceBytes >= released + kReleaseStep) {
                source->release(released, o + traceBytes);
                released = o + traceBytes;
            }
        }
    }
}

} // namespace seismicio
