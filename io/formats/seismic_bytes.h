#pragma once
// Low-level helpers shared by the binary seismic readers: whole-file reading,
// bounded little/big-endian field access and sample decoding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDataStream>
#include <QFile>

#include "raw_trace.h"

class Logger;

namespace seismicio {

enum class ByteOrder { Little, Big };

inline std::uint16_t load16(const unsigned char* p, ByteOrder order)
{
    return order == ByteOrder::Little ? std::uint16_t(p[0] | (p[1] << 8)) : std::uint16_t((p[0] << 8) | p[1]);
}

inline std::uint32_t load32(const unsigned char* p, ByteOrder order)
{
    if (order == ByteOrder::Little)
        return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

inline std::uint64_t load64(const unsigned char* p, ByteOrder order)
{
    const std::uint64_t a = load32(p, order);
    const std::uint64_t b = load32(p + 4, order);
    return order == ByteOrder::Little ? (a | (b << 32)) : ((a << 32) | b);
}

// A read-only view of a file's bytes with bounds checks. Field readers assume
// the caller has checked contains() for the range they read.
class ByteView {
public:
    ByteView(const QByteArray& bytes, ByteOrder order = ByteOrder::Little)
        : data_(reinterpret_cast<const unsigned char*>(bytes.constData())),
          size_(static_cast<std::uint64_t>(bytes.size())), order_(order)
    {
    }

    std::uint64_t size() const { return size_; }
    ByteOrder order() const { return order_; }
    void setOrder(ByteOrder order) { order_ = order; }

    // True when [offset, offset + length) lies inside the file (no overflow).
    bool contains(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= size_ && length <= size_ - offset;
    }

    const unsigned char* at(std::uint64_t offset) const { return data_ + offset; }
    std::uint8_t u8(std::uint64_t offset) const { return data_[offset]; }
    std::uint16_t u16(std::uint64_t offset) const { return load16(data_ + offset, order_); }
    std::int16_t i16(std::uint64_t offset) const { return static_cast<std::int16_t>(u16(offset)); }
    std::uint32_t u32(std::uint64_t offset) const { return load32(data_ + offset, order_); }
    std::int32_t i32(std::uint64_t offset) const { return static_cast<std::int32_t>(u32(offset)); }

private:
    const unsigned char* data_;
    std::uint64_t size_;
    ByteOrder order_;
};

// Reads the whole file (path in UTF-8). On failure writes "Error while loading "
// + path to the error stream, logs it when a logger is given, and returns false.
bool readWholeFile(const std::string& path, QByteArray& bytes, Logger* logger, const char* caller);

// A file's bytes read in place: the file is mapped into memory when the system
// allows it, and read whole otherwise. bytes() is a view that lives as long as
// this object and is never copied.
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // Opens path (UTF-8). On failure writes "Error while loading " + path to
    // the error stream, logs it when a logger is given, and returns false.
    bool open(const std::string& path, Logger* logger, const char* caller);
    const QByteArray& bytes() const { return view_; }
    // Tells the system that [begin, end) will not be read again, so that the
    // pages of a mapped file need not stay in memory. Only whole pages inside
    // the range are given back; a file read whole keeps its bytes.
    void release(std::uint64_t begin, std::uint64_t end);

private:
    QFile file_;
    uchar* map_ = nullptr;
    QByteArray view_;
};

// Logs an error line "[caller] message: path" when a logger is given and echoes
// it on the error stream.
void logReaderError(Logger* logger, const char* caller, const std::string& message, const std::string& path);
// The same at message level (0), echoed on the standard output.
void logReaderNote(Logger* logger, const char* caller, const std::string& message, const std::string& path);

// Runs a reader's body. Running out of memory (or asking for a container
// larger than the library allows) ends the read as "not readable" with a logged
// reason instead of escaping to the caller; the body must leave the caller's
// list untouched until it has every record.
template <class Body>
int readWithinMemory(Logger* logger, const char* caller, const std::string& name, Body&& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    try {
        logReaderError(logger, caller, "Not enough memory to read the file", name);
    } catch (...) {
        // Not even the message fits: the status alone tells.
    }
    return 1;
}

// Sample formats of the SEG-Y standard (data sample format codes 1-16).
// Bytes per sample, or 0 for a code the standard does not define.
int segySampleBytes(int formatCode);
// Decodes count samples of a defined SEG-Y format starting at p.
void decodeSegySamples(const unsigned char* p, std::size_t count, int formatCode, ByteOrder order, double* out);

// IBM System/360 single precision floating point, given as its 32-bit word.
double ibmFloatToDouble(std::uint32_t word);

// Applies a SEG-Y coordinate scalar: 0 leaves the value, a positive scalar
// multiplies, a negative one divides by its magnitude.
double applySegyCoordinateScalar(std::int32_t value, std::int16_t scalar);

// A read-only data stream over the file's bytes in the given byte order.
std::unique_ptr<QDataStream> streamOver(const QByteArray& bytes, ByteOrder order);

// Time of the first sample after the shot, in seconds, from the delay
// recording time of a trace header (milliseconds, negative when the recording
// starts before the shot) and the time scalar of revision 1 headers (0 when the
// file has none).
double segyDelaySeconds(std::int16_t delayMs, std::int16_t timeScalar);

// Appends one record per trace offset of a file of SEG-Y style traces (SEG-Y
// and Seismic Unix): source and group X and Y (scaled by the coordinate
// scalar), receiver and source elevations (scaled by the elevation scalar), the
// delay recording time (scaled by the time scalar when the header carries one)
// and samplesPerTrace samples after the 240-byte header. The caller has checked
// that every trace lies inside the file. When source is given, the pages of
// the traces decoded are given back to the system as the decoding goes on
// (traces in file order).
void appendSegyStyleTraces(const ByteView& file, const std::vector<std::uint64_t>& offsets,
                           std::uint32_t samplesPerTrace, int formatCode, double sampleInterval,
                           bool headerHasTimeScalar, std::vector<RawTrace>& traces,
                           FileBytes* source = nullptr);

} // namespace seismicio
