#include "seismic_bytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <iostream>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>

#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>

#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool openRegularFile(QFile& file, const std::string& path, const char** why)
{
    static constexpr const char* notAFile = "Not a regular file (a pipe, a device or a folder): only files are read";
    static constexpr const char* cannot = "Cannot open file";
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        *why = notAFile;
        return false;
    }
    int fd = -1;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        *why = cannot;
        return false;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *why = notAFile;
        return false;
    }
    // Reads of a regular file never wait: the flag has done its work.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file.setFileName(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    *why = cannot;
    return false;
}

namespace {

// Opens path (UTF-8) for reading; on failure the messages of readWholeFile.
bool openForReading(QFile& file, const std::string& path, Logger* logger, const char* caller)
{
    const char* why = nullptr;
    if (openRegularFile(file, path, &why))
        return true;
    std::cerr << "Error while loading " << path << std::endl;
    if (logger)
        logger->log(std::string("[") + caller + "] " + why + ": " + path, 1);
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

namespace {

std::atomic<FileReader::BlockHook> blockHook{nullptr};

// Bytes a file read on demand brings in at least at a time.
constexpr std::uint64_t kWindowBytes = std::uint64_t(64) << 10;

} // namespace

bool FileReader::open(const std::string& path, Logger* logger, const char* caller)
{
    if (!openForReading(file_, path, logger, caller))
        return false;
    path_ = path;
    descriptor_ = file_.handle();
    const qint64 size = file_.size();
    size_ = size > 0 ? std::uint64_t(size) : 0;
    return true;
}

void FileReader::read(std::uint64_t offset, std::uint64_t length, unsigned char* out) const
{
    if (offset > size_ || length > size_ - offset)
        throw FileChangedError("The file is shorter than it was when it was opened");
    if (descriptor_ < 0) {
        // No descriptor of its own (a file system without one): read through Qt.
        auto& file = const_cast<QFile&>(file_);
        if (!file.seek(qint64(offset)) || file.read(reinterpret_cast<char*>(out), qint64(length)) != qint64(length))
            throw FileChangedError("The file became shorter or unreadable while it was read");
        return;
    }
    while (length > 0) {
        const std::uint64_t ask = std::min<std::uint64_t>(length, std::uint64_t(1) << 30);
        const ssize_t got = ::pread(descriptor_, out, std::size_t(ask), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FileChangedError("The file could not be read any more: " + std::generic_category().message(errno));
        if (got == 0)
            throw FileChangedError("The file became shorter while it was read");
        out += got;
        offset += std::uint64_t(got);
        length -= std::uint64_t(got);
    }
}

void FileReader::setBlockHookForTests(BlockHook hook)
{
    blockHook.store(hook);
}

void FileReader::blockRead(std::uint64_t blocksRead) const
{
    if (const BlockHook hook = blockHook.load())
        hook(*this, blocksRead);
}

const unsigned char* ByteView::fill(std::uint64_t offset, std::uint64_t length) const
{
    // The caller has checked the range against the size at opening; reading a
    // little more than asked serves the fields that follow.
    if (!contains(offset, length))
        throw FileChangedError("A read went past the end of the file");
    const std::uint64_t wanted = std::min(std::max(length, kWindowBytes), size_ - offset);
    window_.resize(std::size_t(wanted));
    windowStart_ = offset;
    file_->read(offset, wanted, window_.data());
    return window_.data();
}

void logReaderWarning(Logger* logger, const char* caller, const std::string& message, const std::string& path,
                      std::vector<std::string>* warnings)
{
    logReaderNote(logger, caller, "Warning: " + message, path);
    if (warnings)
        warnings->push_back(message);
}

void warnIncompleteLastTrace(Logger* logger, const char* caller, std::uint64_t rest, const std::string& path,
                             std::vector<std::string>* warnings)
{
    logReaderNote(logger, caller, "Ignoring " + std::to_string(rest) + " bytes after the last complete trace", path);
    if (warnings)
        warnings->push_back(std::to_string(rest) + (rest == 1 ? " byte" : " bytes") +
                            " after the last complete trace " + (rest == 1 ? "is" : "are") +
                            " left out (the file ends inside a trace)");
}

double applySegyCoordinateScalar(std::int32_t value, std::int16_t scalar)
{
    if (scalar > 0)
        return double(value) * double(scalar);
    if (scalar < 0)
        return double(value) / -double(scalar);
    return double(value);
}

namespace {

constexpr int sampleWidth(int formatCode)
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

} // namespace

int segySampleBytes(int formatCode)
{
    return sampleWidth(formatCode);
}

namespace {

template <ByteOrder order>
inline std::uint32_t load24(const unsigned char* p)
{
    return order == ByteOrder::Little ? std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
                                      : (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | std::uint32_t(p[2]);
}

// Words of the given byte order, read whole and swapped when the machine's
// order differs (a single instruction where the machine has one).
template <ByteOrder order, typename Word>
inline Word loadWord(const unsigned char* p)
{
    Word w;
    std::memcpy(&w, p, sizeof w);
    constexpr bool native = (order == ByteOrder::Little) == (std::endian::native == std::endian::little);
    if constexpr (!native && sizeof(Word) > 1) {
        Word swapped = 0;
        for (std::size_t i = 0; i < sizeof(Word); ++i)
            swapped |= Word((w >> (8 * i)) & 0xFFu) << (8 * (sizeof(Word) - 1 - i));
        w = swapped;
    }
    return w;
}

template <typename To, typename From>
inline To bitsAs(From bits)
{
    static_assert(sizeof(To) == sizeof(From));
    To value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// One sample format in one byte order: the width of a sample in bytes and its
// value. The byte order is a constant of the type, so that a loop over the
// samples reads each one without a choice.
template <int code, ByteOrder order>
struct SampleFormat {
    static constexpr std::size_t width = std::size_t(sampleWidth(code));
    static constexpr ByteOrder byteOrder = order;
    static_assert(width > 0);
    // Every value of the format is a float exactly: integers of at most 24
    // bits and IEEE single precision.
    static constexpr bool exactInFloat =
        code == 3 || code == 5 || code == 7 || code == 8 || code == 11 || code == 15 || code == 16;

    // Formats some of whose values are floats exactly: IBM floats whose
    // exponent keeps them in the range of normal floats, integers of at most
    // 2^24 in magnitude.
    static constexpr bool narrowsInPart = code == 1 || code == 2 || code == 10;
    // Formats decoded into floats a block of samples at a time (narrowBlocks).
    static constexpr bool narrowsInBlocks = narrowsInPart || code == 5;
    // 16-bit integers keep their 2 bytes a sample (TraceSamples' integers).
    static constexpr bool keepsShorts = code == 3;

    // One sample as a float, without a branch: 0 when v is its value exactly.
    static std::uint32_t narrowOne(const unsigned char* p, float& v)
    {
        static_assert(narrowsInBlocks);
        {
            const std::uint32_t w = loadWord<order, std::uint32_t>(p);
            if constexpr (code == 1) {
                // Mantissa m of 24 bits, exponent e: m * 2^(4e - 280). For e
                // in 39..96 every m gives a normal float (2^-124 to the
                // largest float), exactly; a zero mantissa is zero whatever e.
                const std::uint32_t m = w & 0x00FFFFFFu;
                const std::uint32_t e = (w >> 24) & 0x7Fu;
                const std::uint32_t outside = std::uint32_t(e - 39u > 57u);
                const std::uint32_t used = outside ? 64u : e;
                const float scale = bitsAs<float>((4u * used - 153u) << 23);
                const float magnitude = float(std::int32_t(m)) * scale;
                const std::uint32_t bits = bitsAs<std::uint32_t>(magnitude) | (w & 0x80000000u);
                std::memcpy(&v, &bits, sizeof v); // stored as bits, which vector code takes
                return outside & std::uint32_t(m != 0);
            } else if constexpr (code == 2) {
                const std::int32_t n = std::int32_t(w);
                v = float(n);
                return std::uint32_t(std::uint32_t(n) + (1u << 24) > (2u << 24));
            } else if constexpr (code == 5) {
                std::memcpy(&v, &w, sizeof v);
                return 0;
            } else {
                static_assert(code == 10);
                v = float(std::int32_t(w & 0x01FFFFFFu));
                return std::uint32_t(w > (1u << 24));
            }
        }
    }

    // The value as a float, for formats exactInFloat.
    static float narrowValue(const unsigned char* p)
    {
        static_assert(exactInFloat);
        if constexpr (code == 5)
            return bitsAs<float>(loadWord<order, std::uint32_t>(p));
        else
            return float(value(p));
    }

    static double value(const unsigned char* p)
    {
        if constexpr (code == 1) {
            return ibmFloatToDouble(loadWord<order, std::uint32_t>(p));
        } else if constexpr (code == 2) {
            return double(std::int32_t(loadWord<order, std::uint32_t>(p)));
        } else if constexpr (code == 3) {
            return double(std::int16_t(loadWord<order, std::uint16_t>(p)));
        } else if constexpr (code == 4) {
            // Zero byte, gain code (a binary exponent), 16-bit two's
            // complement mantissa: the value is the mantissa over 2^gain.
            const std::uint32_t w = loadWord<order, std::uint32_t>(p);
            return std::ldexp(double(std::int16_t(w & 0xFFFFu)), -int((w >> 16) & 0xFFu));
        } else if constexpr (code == 5) {
            return double(bitsAs<float>(loadWord<order, std::uint32_t>(p)));
        } else if constexpr (code == 6) {
            return bitsAs<double>(loadWord<order, std::uint64_t>(p));
        } else if constexpr (code == 7) {
            return double(std::int32_t(load24<order>(p) << 8) >> 8);
        } else if constexpr (code == 8) {
            return double(std::int8_t(p[0]));
        } else if constexpr (code == 9) {
            return double(std::int64_t(loadWord<order, std::uint64_t>(p)));
        } else if constexpr (code == 10) {
            return double(loadWord<order, std::uint32_t>(p));
        } else if constexpr (code == 11) {
            return double(loadWord<order, std::uint16_t>(p));
        } else if constexpr (code == 12) {
            return double(loadWord<order, std::uint64_t>(p));
        } else if constexpr (code == 15) {
            return double(load24<order>(p));
        } else {
            static_assert(code == 16);
            return double(p[0]);
        }
    }
};

template <ByteOrder order, typename Use>
bool withFormatInOrder(int formatCode, Use&& use)
{
    switch (formatCode) {
    case 1: use(SampleFormat<1, order>{}); return true;
    case 2: use(SampleFormat<2, order>{}); return true;
    case 3: use(SampleFormat<3, order>{}); return true;
    case 4: use(SampleFormat<4, order>{}); return true;
    case 5: use(SampleFormat<5, order>{}); return true;
    case 6: use(SampleFormat<6, order>{}); return true;
    case 7: use(SampleFormat<7, order>{}); return true;
    case 8: use(SampleFormat<8, order>{}); return true;
    case 9: use(SampleFormat<9, order>{}); return true;
    case 10: use(SampleFormat<10, order>{}); return true;
    case 11: use(SampleFormat<11, order>{}); return true;
    case 12: use(SampleFormat<12, order>{}); return true;
    case 15: use(SampleFormat<15, order>{}); return true;
    case 16: use(SampleFormat<16, order>{}); return true;
    default: return false;
    }
}

// Calls use with the SampleFormat of a defined code; false for any other code.
template <typename Use>
bool withFormat(int formatCode, ByteOrder order, Use&& use)
{
    return order == ByteOrder::Big ? withFormatInOrder<ByteOrder::Big>(formatCode, use)
                                   : withFormatInOrder<ByteOrder::Little>(formatCode, use);
}

// Decodes count samples straight into floats, a loop without a branch that
// the compiler turns into vector instructions; true when each float is its
// value exactly (when not, out holds nothing of use).
template <int code, ByteOrder order>
[[gnu::always_inline]] inline bool narrowBlocks(const unsigned char* __restrict p, std::size_t count,
                                                float* __restrict out)
{
    using Format = SampleFormat<code, order>;
    std::uint32_t inexact = 0;
    for (std::size_t i = 0; i < count; ++i)
        inexact |= Format::narrowOne(p + i * Format::width, out[i]);
    return inexact == 0;
}

// One function for each format and byte order, made for the machine's vector
// instructions too and chosen when the program starts (a swap of byte order
// takes a shuffle the oldest vector instructions lack); the loop is made into
// vector instructions whatever its length.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define QUOVERA_VECTOR_CLONES __attribute__((target_clones("avx2", "default"), optimize("vect-cost-model=dynamic")))
#else
#define QUOVERA_VECTOR_CLONES
#endif
#define QUOVERA_NARROW_BLOCKS(code)                                                                                    \
    QUOVERA_VECTOR_CLONES bool narrowBlocks##code##Big(const unsigned char* p, std::size_t count, float* out)           \
    {                                                                                                                  \
        return narrowBlocks<code, ByteOrder::Big>(p, count, out);                                                      \
    }                                                                                                                  \
    QUOVERA_VECTOR_CLONES bool narrowBlocks##code##Little(const unsigned char* p, std::size_t count, float* out)        \
    {                                                                                                                  \
        return narrowBlocks<code, ByteOrder::Little>(p, count, out);                                                   \
    }
QUOVERA_NARROW_BLOCKS(1)
QUOVERA_NARROW_BLOCKS(2)
QUOVERA_NARROW_BLOCKS(5)
QUOVERA_NARROW_BLOCKS(10)
#undef QUOVERA_NARROW_BLOCKS

// 16-bit integers of the given byte order, as they are.
template <ByteOrder order>
[[gnu::always_inline]] inline void shortsOf(const unsigned char* __restrict p, std::size_t count,
                                            std::int16_t* __restrict out)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t w = loadWord<order, std::uint16_t>(p + 2 * i);
        std::memcpy(out + i, &w, sizeof w);
    }
}
QUOVERA_VECTOR_CLONES void shortsOfBig(const unsigned char* p, std::size_t count, std::int16_t* out)
{
    shortsOf<ByteOrder::Big>(p, count, out);
}
QUOVERA_VECTOR_CLONES void shortsOfLittle(const unsigned char* p, std::size_t count, std::int16_t* out)
{
    shortsOf<ByteOrder::Little>(p, count, out);
}

template <class Format>
bool narrowInBlocks(const unsigned char* p, std::size_t count, float* out);
#define QUOVERA_NARROW_DISPATCH(code)                                                                                  \
    template <>                                                                                                        \
    bool narrowInBlocks<SampleFormat<code, ByteOrder::Big>>(const unsigned char* p, std::size_t count, float* out)     \
    {                                                                                                                  \
        return narrowBlocks##code##Big(p, count, out);                                                                 \
    }                                                                                                                  \
    template <>                                                                                                        \
    bool narrowInBlocks<SampleFormat<code, ByteOrder::Little>>(const unsigned char* p, std::size_t count, float* out)  \
    {                                                                                                                  \
        return narrowBlocks##code##Little(p, count, out);                                                              \
    }
QUOVERA_NARROW_DISPATCH(1)
QUOVERA_NARROW_DISPATCH(2)
QUOVERA_NARROW_DISPATCH(5)
QUOVERA_NARROW_DISPATCH(10)
#undef QUOVERA_NARROW_DISPATCH

// The samples of a stretch of the file seen as a sequence of doubles, each
// decoded when it is read. A vector assigned from two of these is filled
// straight from the file: one allocation of the exact size, no zero-fill and
// no buffer in between.
template <class Format, typename Value = double>
class DecodingIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = const Value*;
    using reference = Value;

    explicit DecodingIterator(const unsigned char* p) : p_(p) {}

    Value operator*() const { return read(p_); }
    Value operator[](difference_type n) const { return read(p_ + n * step); }
    DecodingIterator& operator++()
    {
        p_ += step;
        return *this;
    }
    DecodingIterator operator++(int)
    {
        DecodingIterator before = *this;
        p_ += step;
        return before;
    }
    DecodingIterator& operator--()
    {
        p_ -= step;
        return *this;
    }
    DecodingIterator& operator+=(difference_type n)
    {
        p_ += n * step;
        return *this;
    }
    DecodingIterator& operator-=(difference_type n)
    {
        p_ -= n * step;
        return *this;
    }
    friend DecodingIterator operator+(DecodingIterator i, difference_type n) { return i += n; }
    friend DecodingIterator operator-(DecodingIterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const DecodingIterator& a, const DecodingIterator& b)
    {
        return (a.p_ - b.p_) / step;
    }
    friend bool operator==(const DecodingIterator& a, const DecodingIterator& b) { return a.p_ == b.p_; }
    friend bool operator!=(const DecodingIterator& a, const DecodingIterator& b) { return a.p_ != b.p_; }
    friend bool operator<(const DecodingIterator& a, const DecodingIterator& b) { return a.p_ < b.p_; }

private:
    static constexpr difference_type step = difference_type(Format::width);
    static Value read(const unsigned char* p)
    {
        if constexpr (std::is_same_v<Value, float>)
            return Format::narrowValue(p);
        else
            return Format::value(p);
    }
    const unsigned char* p_;
};

// Replaces the content of out with count samples decoded from p.
template <class Format, typename Value>
void assignDecoded(const unsigned char* p, std::size_t count, std::vector<Value>& out)
{
    out.assign(DecodingIterator<Format, Value>(p), DecodingIterator<Format, Value>(p + count * Format::width));
}

// Decodes count samples from p into a trace's samples. 16-bit integers go
// straight into storage (reserved by the caller, or empty) and are kept as
// they are; formats whose values are all floats go straight into storage and
// are kept as floats; others are decoded into floats where every value of the
// trace is one exactly, or else as doubles into scratch first and kept as
// floats only when every value converts exactly. False when the trace needed
// doubles; its storage is then given back.
template <class Format, typename Sample>
bool decodeTrace(const unsigned char* p, std::size_t count, std::vector<Sample>& storage,
                 std::vector<double>& scratch, TraceSamples& out)
{
    if constexpr (Format::keepsShorts) {
        static_assert(std::is_same_v<Sample, std::int16_t>);
        storage.resize(count);
        if constexpr (Format::byteOrder == ByteOrder::Big)
            shortsOfBig(p, count, storage.data());
        else
            shortsOfLittle(p, count, storage.data());
        out = TraceSamples(std::move(storage));
        return true;
    } else if constexpr (Format::exactInFloat && !Format::narrowsInBlocks) {
        assignDecoded<Format>(p, count, storage);
        out = TraceSamples(std::move(storage));
        return true;
    } else {
        if constexpr (Format::narrowsInBlocks) {
            // Most traces hold only values floats hold: no doubles between.
            storage.resize(count);
            if (narrowInBlocks<Format>(p, count, storage.data()) || Format::exactInFloat) {
                out = TraceSamples(std::move(storage));
                return true;
            }
        }
        assignDecoded<Format>(p, count, scratch);
        if (fitsInFloats(scratch.data(), scratch.size())) {
            storage.assign(scratch.begin(), scratch.end());
            out = TraceSamples(std::move(storage));
            return true;
        }
        std::vector<Sample>().swap(storage);
        out.assign(scratch.data(), scratch.size());
        return false;
    }
}

} // namespace

void decodeSegySamples(const unsigned char* p, std::size_t count, int formatCode, ByteOrder order, double* out)
{
    const bool defined = withFormat(formatCode, order, [&](auto format) {
        using Format = decltype(format);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = Format::value(p + i * Format::width);
    });
    if (!defined)
        std::fill(out, out + count, 0.0);
}

std::unique_ptr<QDataStream> streamOver(const QByteArray& bytes, ByteOrder order)
{
    auto stream = std::make_unique<QDataStream>(bytes);
    stream->setByteOrder(order == ByteOrder::Big ? QDataStream::BigEndian : QDataStream::LittleEndian);
    return stream;
}

namespace {

// Trace header fields (offsets from the start of a trace).
constexpr std::uint64_t kTraceIdentification = 28; // bytes 29-30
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

std::int16_t readSegyStyleHeader(const unsigned char* t, ByteOrder order, double sampleInterval,
                                 bool headerHasTimeScalar, RawTrace& trace)
{
    const auto i16 = [&](std::uint64_t at) { return std::int16_t(load16(t + at, order)); };
    const auto i32 = [&](std::uint64_t at) { return std::int32_t(load32(t + at, order)); };
    trace.sampleInterval = sampleInterval;
    const std::int16_t scalar = i16(kCoordinateScalar);
    trace.sourceX = applySegyCoordinateScalar(i32(kSourceX), scalar);
    trace.sourceY = applySegyCoordinateScalar(i32(kSourceY), scalar);
    trace.receiverX = applySegyCoordinateScalar(i32(kReceiverX), scalar);
    trace.receiverY = applySegyCoordinateScalar(i32(kReceiverY), scalar);
    const std::int16_t elevationScalar = i16(kElevationScalar);
    trace.receiverZ = applySegyCoordinateScalar(i32(kReceiverElevation), elevationScalar);
    trace.sourceZ = applySegyCoordinateScalar(i32(kSourceElevation), elevationScalar);
    trace.delay = segyDelaySeconds(i16(kDelayRecordingTime), headerHasTimeScalar ? i16(kTimeScalar) : std::int16_t(0));
    return i16(kTraceIdentification);
}

void readSegyStyleHeaders(const ByteView& file, const std::vector<std::uint64_t>& offsets, std::uint64_t traceBytes,
                          double sampleInterval, bool headerHasTimeScalar, std::vector<RawTrace>& headers,
                          std::vector<std::int16_t>& ids)
{
    headers.assign(offsets.size(), RawTrace{});
    ids.assign(offsets.size(), 0);
    // Traces of a file read on demand that are long beside their header: each
    // header read alone, so that the samples between them are not read at all
    // (a read of its own costs about what copying 4 KiB does).
    const bool alone = file.file() && traceBytes >= 4096;
    unsigned char header[240];
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const unsigned char* t = header;
        if (alone)
            file.file()->read(offsets[i], sizeof header, header);
        else
            t = file.span(offsets[i], sizeof header);
        ids[i] = readSegyStyleHeader(t, file.order(), sampleInterval, headerHasTimeScalar, headers[i]);
    }
}

bool segyTraceSilent(const ByteView& file, std::uint64_t offset, std::uint32_t samplesPerTrace, int formatCode,
                     std::vector<double>& scratch)
{
    const std::size_t width = std::size_t(segySampleBytes(formatCode));
    scratch.resize(samplesPerTrace);
    decodeSegySamples(file.span(offset + 240, std::uint64_t(samplesPerTrace) * width), samplesPerTrace, formatCode,
                      file.order(), scratch.data());
    for (double v : scratch)
        if (v != 0.0)
            return false;
    return true;
}

namespace {

// Sample storage is made ready for about this many bytes of samples at once.
constexpr std::uint64_t kPreparedBytes = std::uint64_t(24) << 20;
// A file read on demand is read in blocks of whole traces of about this size.
constexpr std::uint64_t kBlockBytes = std::uint64_t(256) << 10;

#if defined(__linux__)
// Asks the system for the pages of [low, high), fresh memory about to be
// written, in one call instead of one fault for each page.
void populate(std::uintptr_t low, std::uintptr_t high)
{
#if defined(MADV_POPULATE_WRITE)
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (low + page - 1) / page * page;
    const std::uintptr_t last = high / page * page;
    if (first < last)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)low;
    (void)high;
#endif
}
#endif

#if defined(__linux__) && defined(__GLIBC__)
constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;

// True when p lies in the heap that grows at the program break (where blocks
// of a trace's size come from), not in a mapping of its own.
bool inBreakHeap(const void* p, std::size_t bytes)
{
    // Mappings of their own lie above the break.
    return reinterpret_cast<std::uintptr_t>(p) + bytes <= reinterpret_cast<std::uintptr_t>(sbrk(0));
}

// Makes the free space at the top of the heap, from which the small blocks of
// the next traces are carved one after the other, at least `bytes` long and
// backed by large pages when first written: one fault and one clearing for
// every 2 MiB instead of every 4 KiB, which is most of the time a large read
// takes otherwise. It takes a block of that size and gives it straight back;
// the allocator's settings are left alone. A block the allocator maps on its
// own (above its threshold) teaches it that blocks of this size are used, so
// the second one comes from the heap.
void largePagesAtHeapTop(std::size_t bytes)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        void* block = std::malloc(bytes);
        if (!block)
            return;
        const bool inHeap = inBreakHeap(block, bytes);
        if (inHeap) {
            const auto at = reinterpret_cast<std::uintptr_t>(block);
            const std::uintptr_t first = (at + kLargePage - 1) / kLargePage * kLargePage;
            const std::uintptr_t last = (at + bytes) / kLargePage * kLargePage;
            if (first < last)
                madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
        }
        std::free(block);
        if (inHeap)
            return;
    }
}
#endif

// Reserves the sample storage of a run of traces (exactly samplesPerTrace
// floats each) and asks for its pages, one stretch of consecutive blocks at a
// time; only the blocks themselves and the allocator's few bytes between them
// are touched.
template <typename Sample>
void prepareSamples(std::vector<std::vector<Sample>>& storage, std::uint32_t samplesPerTrace)
{
    const std::uintptr_t bytes = std::uintptr_t(samplesPerTrace) * sizeof(Sample);
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> blocks;
    blocks.reserve(storage.size());
    for (std::vector<Sample>& s : storage) {
        s.reserve(samplesPerTrace);
        const auto at = reinterpret_cast<std::uintptr_t>(s.data());
        if (bytes > 0)
            blocks.emplace_back(at, at + bytes);
    }
#if defined(__linux__)
    constexpr std::uintptr_t kBookkeeping = 64;
    std::sort(blocks.begin(), blocks.end());
    for (std::size_t i = 0; i < blocks.size();) {
        const std::uintptr_t low = blocks[i].first;
        std::uintptr_t high = blocks[i].second;
        for (++i; i < blocks.size() && blocks[i].first >= high && blocks[i].first - high <= kBookkeeping; ++i)
            high = blocks[i].second;
        populate(low, high);
    }
#endif
}

// Trace header fields and samples of every trace; decode(p, count, storage,
// samples) fills a trace's samples from the bytes after its header, taking
// storage (count floats reserved, or empty) when it keeps floats, and tells
// whether it did. Once a trace has needed doubles, no more float storage is
// reserved ahead: each trace then allocates what it needs. Traces that follow
// each other in the file are fetched together, a block at a time.
template <typename Sample, typename Decode>
std::size_t fillTraces(const ByteView& file, const std::vector<std::uint64_t>& offsets, std::uint32_t samplesPerTrace,
                       std::uint64_t traceBytes, double sampleInterval, bool headerHasTimeScalar, RawTrace* traces,
                       std::int16_t* traceIds, Decode decode, const SegyStyleStop* stopAfter, std::size_t firstBatch)
{
    const std::uint64_t traceStorage = std::max<std::uint64_t>(1, std::uint64_t(samplesPerTrace) * sizeof(Sample));
    const std::size_t perBatch = static_cast<std::size_t>(std::max<std::uint64_t>(1, kPreparedBytes / traceStorage));
    const std::size_t perBlock = static_cast<std::size_t>(std::max<std::uint64_t>(1, kBlockBytes / traceBytes));
    std::vector<std::vector<Sample>> storage;
    bool allFloats = true;
    std::uint64_t blocksRead = 0;
    // Batches grow from the first one's size: a read that may stop early
    // makes storage ready for a few traces at first.
    std::size_t batchSize = std::min(perBatch, std::max<std::size_t>(1, firstBatch ? firstBatch : perBatch));
    for (std::size_t batch = 0; batch < offsets.size(); batch += batchSize, batchSize = std::min(perBatch, 2 * batchSize)) {
        const std::size_t end = std::min(offsets.size(), batch + batchSize);
        storage.clear();
        storage.resize(end - batch);
        if (allFloats) {
#if defined(__linux__) && defined(__GLIBC__)
            // Blocks of a trace's samples plus the allocator's few bytes each.
            const std::uint64_t batchBytes = (end - batch) * (traceStorage + 32);
            if (batchBytes >= 2 * kLargePage && traceStorage < (std::uint64_t(64) << 10))
                largePagesAtHeapTop(static_cast<std::size_t>(batchBytes));
#endif
            prepareSamples(storage, samplesPerTrace);
        }
        for (std::size_t first = batch; first < end;) {
            // A block: the traces from first on that follow each other directly.
            std::size_t last = first + 1;
            while (last < end && last - first < perBlock && offsets[last] == offsets[last - 1] + traceBytes)
                ++last;
            const std::uint64_t base = offsets[first];
            const unsigned char* block = file.span(base, offsets[last - 1] + traceBytes - base);
            if (file.file())
                file.file()->blockRead(++blocksRead);
            for (std::size_t i = first; i < last; ++i) {
                const unsigned char* t = block + (offsets[i] - base);
                RawTrace& trace = traces[i];
                const std::int16_t id = readSegyStyleHeader(t, file.order(), sampleInterval, headerHasTimeScalar, trace);
                if (traceIds)
                    traceIds[i] = id;
                allFloats &= decode(t + 240, samplesPerTrace, storage[i - batch], trace.samples);
                if (stopAfter && (*stopAfter)(trace, id))
                    return i + 1;
            }
            first = last;
        }
    }
    return offsets.size();
}

} // namespace

double segyDelaySeconds(std::int16_t delayMs, std::int16_t timeScalar)
{
    return double(delayMs) * timeFactor(timeScalar) / 1000.0;
}

std::size_t appendSegyStyleTraces(const ByteView& file, const std::vector<std::uint64_t>& offsets,
                                  std::uint32_t samplesPerTrace, int formatCode, double sampleInterval,
                                  bool headerHasTimeScalar, std::vector<RawTrace>& traces,
                                  std::vector<std::int16_t>* traceIds, const SegyStyleStop* stopAfter,
                                  std::size_t firstBatch)
{
    const std::uint64_t traceBytes =
        240 + std::uint64_t(samplesPerTrace) * std::uint64_t(segySampleBytes(formatCode));
    const std::size_t first = traces.size();
    traces.resize(first + offsets.size());
    RawTrace* added = traces.data() + first;
    std::int16_t* ids = nullptr;
    if (traceIds) {
        traceIds->assign(offsets.size(), 0);
        ids = traceIds->data();
    }
    std::vector<double> scratch;
    std::size_t decoded = 0;
    const bool defined = withFormat(formatCode, file.order(), [&](auto format) {
        using Format = decltype(format);
        using Sample = std::conditional_t<Format::keepsShorts, std::int16_t, float>;
        decoded = fillTraces<Sample>(file, offsets, samplesPerTrace, traceBytes, sampleInterval, headerHasTimeScalar,
                                     added, ids,
                                     [&scratch](const unsigned char* p, std::size_t count,
                                                std::vector<Sample>& storage, TraceSamples& out) {
                                         return decodeTrace<Format>(p, count, storage, scratch, out);
                                     },
                                     stopAfter, firstBatch);
    });
    if (!defined) // a code no format defines: the samples read as zeros
        decoded = fillTraces<float>(
            file, offsets, samplesPerTrace, traceBytes, sampleInterval, headerHasTimeScalar, added, ids,
            [](const unsigned char*, std::size_t count, std::vector<float>& storage, TraceSamples& out) {
                storage.assign(count, 0.0f);
                out = TraceSamples(std::move(storage));
                return true;
            },
            stopAfter, firstBatch);
    traces.resize(first + decoded);
    if (traceIds)
        traceIds->resize(decoded);
    return decoded;
}

} // namespace seismicio
