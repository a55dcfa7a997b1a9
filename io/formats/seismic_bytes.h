#pragma once
// Low-level helpers shared by the binary seismic readers: whole-file reading,
// bounded little/big-endian field access and sample decoding.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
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

// Raised when a file no longer holds bytes it held when it was opened (it was
// cut short, removed from a drive that went away, or cannot be read any more).
class FileChangedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file open for reading by offset. Bytes are copied out of the file with
// positioned reads, never mapped: a file that shrinks while it is read gives
// an error instead of a fault.
class FileReader {
public:
    FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Opens path (UTF-8). On failure writes "Error while loading " + path to
    // the error stream, logs it when a logger is given, and returns false.
    bool open(const std::string& path, Logger* logger, const char* caller);
    // Size of the file when it was opened.
    std::uint64_t size() const { return size_; }
    // Copies [offset, offset + length) into out. Throws FileChangedError when
    // the file no longer holds all of it or cannot be read.
    void read(std::uint64_t offset, std::uint64_t length, unsigned char* out) const;

    // Tests only: called after each block of trace bytes has been read, with
    // the number of blocks read so far. Null: nothing is called.
    using BlockHook = void (*)(const FileReader& file, std::uint64_t blocksRead);
    static void setBlockHookForTests(BlockHook hook);
    void blockRead(std::uint64_t blocksRead) const;
    const std::string& path() const { return path_; }

private:
    QFile file_;
    int descriptor_ = -1;
    std::uint64_t size_ = 0;
    std::string path_;
};

// A read-only view of a file's bytes with bounds checks: bytes in memory, or
// an open file read on demand through a window that keeps the last stretch
// read. Field readers assume the caller has checked contains() for the range
// they read; a pointer from span() lives until the next read through the view.
class ByteView {
public:
    ByteView(const QByteArray& bytes, ByteOrder order = ByteOrder::Little)
        : data_(reinterpret_cast<const unsigned char*>(bytes.constData())),
          size_(static_cast<std::uint64_t>(bytes.size())), order_(order)
    {
    }
    ByteView(const FileReader& file, ByteOrder order = ByteOrder::Little)
        : size_(file.size()), order_(order), file_(&file)
    {
    }

    std::uint64_t size() const { return size_; }
    ByteOrder order() const { return order_; }
    void setOrder(ByteOrder order) { order_ = order; }
    const FileReader* file() const { return file_; }

    // True when [offset, offset + length) lies inside the file (no overflow).
    bool contains(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= size_ && length <= size_ - offset;
    }

    // The bytes [offset, offset + length), which the caller has checked lie
    // inside the file. Throws FileChangedError when a file read on demand no
    // longer holds them.
    const unsigned char* span(std::uint64_t offset, std::uint64_t length) const
    {
        if (data_)
            return data_ + offset;
        if (offset >= windowStart_ && offset - windowStart_ <= window_.size()
            && length <= window_.size() - (offset - windowStart_))
            return window_.data() + (offset - windowStart_);
        return fill(offset, length);
    }
    // Bytes in memory only (not for a file read on demand).
    const unsigned char* at(std::uint64_t offset) const { return data_ + offset; }
    std::uint8_t u8(std::uint64_t offset) const { return *span(offset, 1); }
    std::uint16_t u16(std::uint64_t offset) const { return load16(span(offset, 2), order_); }
    std::int16_t i16(std::uint64_t offset) const { return static_cast<std::int16_t>(u16(offset)); }
    std::uint32_t u32(std::uint64_t offset) const { return load32(span(offset, 4), order_); }
    std::int32_t i32(std::uint64_t offset) const { return static_cast<std::int32_t>(u32(offset)); }

private:
    const unsigned char* fill(std::uint64_t offset, std::uint64_t length) const;

    const unsigned char* data_ = nullptr;
    std::uint64_t size_;
    ByteOrder order_;
    const FileReader* file_ = nullptr;
    mutable std::vector<unsigned char> window_;
    mutable std::uint64_t windowStart_ = 0;
};

// Opens path (UTF-8) for reading when it names a regular file. A pipe with no
// writer, a terminal or a device would keep a reader waiting for ever, and a
// folder holds no bytes: the path is looked at before it is opened, and opened
// without waiting, so that a pipe put in its place meanwhile is found by what
// was opened. False with *why (a static text) otherwise.
bool openRegularFile(QFile& file, const std::string& path, const char** why);

// Reads the whole file (path in UTF-8). On failure writes "Error while loading "
// + path to the error stream, logs it when a logger is given, and returns false.
bool readWholeFile(const std::string& path, QByteArray& bytes, Logger* logger, const char* caller);

// Logs an error line "[caller] message: path" when a logger is given and echoes
// it on the error stream.
void logReaderError(Logger* logger, const char* caller, const std::string& message, const std::string& path);
// The same at message level (0), echoed on the standard output.
void logReaderNote(Logger* logger, const char* caller, const std::string& message, const std::string& path);

// A warning on a file that was read: logged as a message ("[caller] Warning:
// message: path") and added to warnings when given.
void logReaderWarning(Logger* logger, const char* caller, const std::string& message, const std::string& path,
                      std::vector<std::string>* warnings);
// The rest bytes after the last complete trace of a file that ends inside a
// trace are left out: a note in the log, and a warning that gives their number.
void warnIncompleteLastTrace(Logger* logger, const char* caller, std::uint64_t rest, const std::string& path,
                             std::vector<std::string>* warnings);

// Runs a reader's body. Running out of memory (or asking for a container
// larger than the library allows), and a file that changes under the reader,
// end the read as "not readable" with a logged reason instead of escaping to
// the caller; the body must leave the caller's list untouched until it has
// every record.
template <class Body>
int readWithinMemory(Logger* logger, const char* caller, const std::string& name, Body&& body)
{
    const char* reason = "Not enough memory to read the file";
    std::string changed;
    try {
        return body();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    } catch (const FileChangedError& e) {
        try {
            changed = e.what();
        } catch (...) {
        }
        reason = changed.empty() ? "The file changed while it was read" : changed.c_str();
    }
    try {
        logReaderError(logger, caller, reason, name);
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

namespace detail {
// 16^(e - 64) / 2^24 for every 7-bit exponent e of an IBM float; all are
// normal doubles, and halving or doubling them from 1 is exact.
constexpr std::array<double, 128> ibmScales()
{
    std::array<double, 128> s{};
    for (int e = 0; e < 128; ++e) {
        double v = 1.0;
        for (int k = 4 * (e - 64) - 24; k > 0; --k)
            v *= 2.0;
        for (int k = 4 * (e - 64) - 24; k < 0; ++k)
            v *= 0.5;
        s[std::size_t(e)] = v;
    }
    return s;
}
inline constexpr std::array<double, 128> kIbmScale = ibmScales();
} // namespace detail

// IBM System/360 single precision floating point, given as its 32-bit word.
inline double ibmFloatToDouble(std::uint32_t word)
{
    const double magnitude = double(word & 0x00FFFFFFu) * detail::kIbmScale[(word >> 24) & 0x7F];
    return (word & 0x80000000u) ? -magnitude : magnitude;
}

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

// Reads the header fields of one SEG-Y style trace header at t into trace, as
// appendSegyStyleTraces does, and returns its trace identification code.
std::int16_t readSegyStyleHeader(const unsigned char* t, ByteOrder order, double sampleInterval,
                                 bool headerHasTimeScalar, RawTrace& trace);
// The header fields of every trace (no samples) and their identification
// codes. Of a file read on demand with long traces only the headers are read.
void readSegyStyleHeaders(const ByteView& file, const std::vector<std::uint64_t>& offsets, std::uint64_t traceBytes,
                          double sampleInterval, bool headerHasTimeScalar, std::vector<RawTrace>& headers,
                          std::vector<std::int16_t>& ids);
// True when every sample of the trace at offset decodes to zero; scratch is
// room for the decoded values.
bool segyTraceSilent(const ByteView& file, std::uint64_t offset, std::uint32_t samplesPerTrace, int formatCode,
                     std::vector<double>& scratch);

// Tells, after a trace has been read with its identification code, whether
// to read no further trace.
using SegyStyleStop = std::function<bool(const RawTrace& trace, std::int16_t id)>;

// Appends one record per trace offset of a file of SEG-Y style traces (SEG-Y
// and Seismic Unix): source and group X and Y (scaled by the coordinate
// scalar), receiver and source elevations (scaled by the elevation scalar), the
// delay recording time (scaled by the time scalar when the header carries one)
// and samplesPerTrace samples after the 240-byte header. The caller has checked
// that every trace lies inside the file. A file read on demand is read in
// blocks of whole traces. When traceIds is given, it receives the trace
// identification code of every trace read (bytes 29-30), in the same order.
// With stopAfter, reading ends after the first trace it says so of; storage
// is then made ready for firstBatch traces at first (0: as for any read).
// Returns the number of records appended.
std::size_t appendSegyStyleTraces(const ByteView& file, const std::vector<std::uint64_t>& offsets,
                                  std::uint32_t samplesPerTrace, int formatCode, double sampleInterval,
                                  bool headerHasTimeScalar, std::vector<RawTrace>& traces,
                                  std::vector<std::int16_t>* traceIds = nullptr,
                                  const SegyStyleStop* stopAfter = nullptr, std::size_t firstBatch = 0);

} // namespace seismicio
