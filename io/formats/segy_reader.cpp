#include "segy_reader.h"

#include <iostream>
#include <set>
#include <utility>

#include "logger.h"
#include "seismic_bytes.h"
#include "segy_style.h"

using seismicio::ByteOrder;
using seismicio::ByteView;

namespace {

constexpr const char* kReader = "readSegyFile";
constexpr std::uint64_t kFileHeaderSize = 3600;
constexpr std::uint64_t kTextHeaderSize = 3200;
constexpr std::uint64_t kTraceHeaderSize = 240;
// Binary header fields (offsets from the start of the file).
constexpr std::uint64_t kTracesPerEnsemble = 3212;
constexpr std::uint64_t kSampleIntervalUs = 3216;
constexpr std::uint64_t kSamplesPerTraceBin = 3220;
constexpr std::uint64_t kFormatCode = 3224;
constexpr std::uint64_t kByteOrderWord = 3296;
constexpr std::uint64_t kRevision = 3500;
constexpr std::uint64_t kExtendedHeaders = 3504;

bool definedFormat(std::uint16_t code)
{
    return seismicio::segySampleBytes(code) > 0;
}

// Decides the byte order from the check word; when the file has none, from the
// format code that reads as a defined one, and last from the traces per ensemble
// (the smaller reading is the right one).
ByteOrder decideByteOrder(const ByteView& file)
{
    const std::uint32_t check = seismicio::load32(file.at(kByteOrderWord), ByteOrder::Little);
    if (check == 0x01020304u) {
        std::cout << "same endianess" << std::endl;
        return ByteOrder::Little;
    }
    if (check == 0x04030201u) {
        std::cout << "inverted byte Order" << std::endl;
        return ByteOrder::Big;
    }
    if (check == 0x02010403u) {
        std::cout << "byte swabed" << std::endl;
        return ByteOrder::Big;
    }
    const bool littleOk = definedFormat(seismicio::load16(file.at(kFormatCode), ByteOrder::Little));
    const bool bigOk = definedFormat(seismicio::load16(file.at(kFormatCode), ByteOrder::Big));
    if (littleOk != bigOk)
        return littleOk ? ByteOrder::Little : ByteOrder::Big;
    const std::uint16_t littleCount = seismicio::load16(file.at(kTracesPerEnsemble), ByteOrder::Little);
    const std::uint16_t bigCount = seismicio::load16(file.at(kTracesPerEnsemble), ByteOrder::Big);
    return littleCount > bigCount ? ByteOrder::Big : ByteOrder::Little;
}

// True when a 3200-byte block reads as text: nearly every byte a printable
// character of EBCDIC or of ASCII. Trace headers are mostly zero bytes and
// samples spread over every byte value, so neither passes.
bool looksTextual(const unsigned char* p)
{
    const auto ascii = [](unsigned char c) { return (c >= 0x20 && c < 0x7F) || c == '\r' || c == '\n'; };
    const auto ebcdic = [](unsigned char c) {
        return c == 0x40 || (c >= 0x4A && c <= 0x50) || (c >= 0x5A && c <= 0x61) || (c >= 0x6A && c <= 0x6F)
               || (c >= 0x79 && c <= 0x7F) || (c >= 0x81 && c <= 0x89) || (c >= 0x91 && c <= 0x99)
               || (c >= 0xA1 && c <= 0xA9) || (c >= 0xC0 && c <= 0xC9) || (c >= 0xD0 && c <= 0xD9) || c == 0xE0
               || (c >= 0xE2 && c <= 0xE9) || (c >= 0xF0 && c <= 0xF9);
    };
    std::uint64_t inAscii = 0, inEbcdic = 0;
    for (std::uint64_t i = 0; i < kTextHeaderSize; ++i) {
        inAscii += ascii(p[i]);
        inEbcdic += ebcdic(p[i]);
    }
    const std::uint64_t needed = kTextHeaderSize * 9 / 10;
    return inAscii >= needed || inEbcdic >= needed;
}

// Extended textual headers found by their content after the file header (for
// files whose header does not announce them).
std::uint64_t textualBlocksAfterHeader(const ByteView& file)
{
    std::uint64_t n = 0;
    while (file.contains(kFileHeaderSize + kTextHeaderSize * n, kTextHeaderSize)
           && looksTextual(file.at(kFileHeaderSize + kTextHeaderSize * n)))
        ++n;
    return n;
}

// Samples per trace of traces that start at first: from that trace header,
// or from the binary header when the trace header leaves it 0.
std::uint32_t samplesAt(const ByteView& file, std::uint64_t first)
{
    const std::uint32_t inTrace = file.u16(first + 114);
    return inTrace != 0 ? inTrace : file.u16(kSamplesPerTraceBin);
}

enum class TraceFit { None, Partial, Whole };

// How traces starting at first fill the file: not even one, whole traces with
// bytes left over, or whole traces to the last byte.
TraceFit traceFit(const ByteView& file, std::uint64_t first, int formatCode)
{
    if (!file.contains(first, kTraceHeaderSize))
        return TraceFit::None;
    const std::uint64_t length =
        kTraceHeaderSize + std::uint64_t(samplesAt(file, first)) * std::uint64_t(seismicio::segySampleBytes(formatCode));
    const std::uint64_t rest = file.size() - first;
    if (rest < length)
        return TraceFit::None;
    return rest % length == 0 ? TraceFit::Whole : TraceFit::Partial;
}

// Finds the first trace of a revision 0 file. That revision knows no extended
// textual headers, yet writers add them: some announce their count at bytes
// 3505-3506 as later revisions do (and may leave them blank), others do not
// announce them at all, and those are found by their text. An announced count
// that disagrees with the text found is taken only when the traces then fill
// the file exactly and otherwise do not; when the file's size cannot tell the
// two readings apart the file is refused.
bool findRevision0Traces(const ByteView& file, int formatCode, const std::string& name, Logger* logger,
                         std::uint64_t& firstTrace)
{
    const std::uint64_t found = textualBlocksAfterHeader(file);
    const std::uint64_t plain = kFileHeaderSize + kTextHeaderSize * found;
    const std::uint64_t announced = file.u16(kExtendedHeaders);
    const std::uint64_t withCount = kFileHeaderSize + kTextHeaderSize * announced;
    firstTrace = plain;
    const TraceFit countFit = announced != found ? traceFit(file, withCount, formatCode) : TraceFit::None;
    if (countFit != TraceFit::None) {
        const TraceFit plainFit = traceFit(file, plain, formatCode);
        if (countFit == TraceFit::Whole && plainFit != TraceFit::Whole) {
            seismicio::logReaderNote(logger, kReader,
                                     "Skipping the " + std::to_string(announced)
                                         + " extended textual header(s) announced by the revision 0 file header",
                                     name);
            firstTrace = withCount;
            return true;
        }
        if (countFit == TraceFit::Whole || plainFit != TraceFit::Whole) {
            seismicio::logReaderError(
                logger, kReader,
                "Ambiguous file: the revision 0 file header announces " + std::to_string(announced)
                    + " extended textual header(s) (bytes 3505-3506), and the file's size fits the traces "
                    + (countFit == TraceFit::Whole ? "both with and without them" : "neither with nor without them"),
                name);
            return false;
        }
    }
    if (found > 0)
        seismicio::logReaderNote(logger, kReader,
                                 "Skipping " + std::to_string(found) + " extended textual header(s) "
                                     + (announced == found ? "announced by the revision 0 file header"
                                                           : "that the revision 0 file header does not announce"),
                                 name);
    return true;
}

// Reads the file header and finds the traces. False (with a logged reason)
// when the file cannot be read safely.
bool scanSegy(const QByteArray& bytes, const std::string& name, Logger* logger, unsigned& traceCount,
              std::vector<std::uint64_t>& offsets, SegyLayout& layout)
{
    offsets.clear();
    traceCount = 0;
    ByteView file(bytes);
    if (!file.contains(0, kFileHeaderSize)) {
        seismicio::logReaderError(logger, kReader, "File too short for a SEG-Y file header", name);
        return false;
    }
    const ByteOrder order = decideByteOrder(file);
    file.setOrder(order);
    layout.bigEndian = order == ByteOrder::Big;
    layout.formatCode = file.u16(kFormatCode);
    if (!definedFormat(static_cast<std::uint16_t>(layout.formatCode))) {
        seismicio::logReaderError(logger, kReader,
                                  "Unsupported data sample format code " + std::to_string(layout.formatCode), name);
        return false;
    }

    // Extended textual headers (revision 1 and later) sit between the file
    // header and the first trace.
    layout.firstTrace = kFileHeaderSize;
    layout.timeScalar = file.u16(kRevision) != 0;
    if (layout.timeScalar) {
        const std::int16_t extended = file.i16(kExtendedHeaders);
        if (extended < 0) {
            seismicio::logReaderError(logger, kReader, "Variable number of extended textual headers is not supported",
                                      name);
            return false;
        }
        layout.firstTrace += kTextHeaderSize * std::uint64_t(extended);
    } else if (!findRevision0Traces(file, layout.formatCode, name, logger, layout.firstTrace)) {
        return false;
    }
    if (!file.contains(layout.firstTrace, kTraceHeaderSize)) {
        seismicio::logReaderError(logger, kReader, "Truncated file: no complete trace header", name);
        return false;
    }

    layout.samplesPerTrace = samplesAt(file, layout.firstTrace);
    std::uint32_t intervalUs = file.u16(kSampleIntervalUs);
    if (intervalUs == 0)
        intervalUs = file.u16(layout.firstTrace + 116);
    layout.sampleInterval = intervalUs / 1000.0 / 1000.0;
    layout.traceLength =
        kTraceHeaderSize + std::uint64_t(layout.samplesPerTrace) * std::uint64_t(seismicio::segySampleBytes(layout.formatCode));

    const std::uint64_t available = (file.size() - layout.firstTrace) / layout.traceLength;
    if (available == 0) {
        seismicio::logReaderError(logger, kReader, "Truncated file: the first trace is incomplete", name);
        return false;
    }
    // The file's size decides how many traces there are; the traces per
    // ensemble of the header only count those of one ensemble.
    const std::uint16_t declared = file.u16(kTracesPerEnsemble);
    const std::uint64_t count = available;
    if (declared > 0 && declared != available)
        seismicio::logReaderNote(logger, kReader,
                                 "The header declares " + std::to_string(declared) + " traces but the file holds "
                                     + std::to_string(available) + "; reading " + std::to_string(available),
                                 name);
    if ((file.size() - layout.firstTrace) % layout.traceLength != 0)
        seismicio::logReaderNote(logger, kReader, "Ignoring an incomplete trace at the end of the file", name);

    traceCount = static_cast<unsigned>(count);
    offsets.resize(count);
    for (std::uint64_t i = 0; i < count; ++i)
        offsets[i] = layout.firstTrace + i * layout.traceLength;
    return true;
}

} // namespace

namespace {

// A SEG-Y file is read as one shot record; traces of several source positions
// would mix shots in it (receivers repeated, every trace timed from one shot).
bool oneSource(const std::vector<RawTrace>& traces, const std::string& name, Logger* logger)
{
    std::set<std::pair<double, double>> sources;
    for (const RawTrace& t : traces) {
        sources.emplace(t.sourceX, t.sourceY);
        if (sources.size() > 1)
            break;
    }
    if (sources.size() <= 1)
        return true;
    for (const RawTrace& t : traces)
        sources.emplace(t.sourceX, t.sourceY);
    seismicio::logReaderError(logger, kReader,
                              "The trace headers name " + std::to_string(sources.size())
                                  + " source positions: the file holds several shots, and a SEG-Y file is read as "
                                    "one shot record; save each shot to a file of its own",
                              name);
    return false;
}

} // namespace

constexpr seismicio::SegyStyleFormat kSegyFormat{"segy", kReader, scanSegy, oneSource};

std::unique_ptr<QDataStream> openSegyStream(const std::string& path, unsigned& traceCount,
                                            std::vector<std::uint64_t>& traceOffsets, SegyLayout& layout,
                                            Logger* logger)
{
    return seismicio::openSegyStyleStream(kSegyFormat, path, traceCount, traceOffsets, layout, logger);
}

int readSegyBytes(const QByteArray& bytes, const std::string& name, std::vector<RawTrace>& traces, Logger* logger)
{
    return seismicio::readSegyStyleBytes(kSegyFormat, bytes, name, traces, logger);
}

int readSegyFile(const std::string& path, std::vector<RawTrace>& traces, Logger* logger)
{
    return seismicio::readSegyStyleFile(kSegyFormat, path, traces, logger);
}
