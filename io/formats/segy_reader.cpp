#include "segy_reader.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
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
    const std::uint32_t check = seismicio::load32(file.span(kByteOrderWord, 4), ByteOrder::Little);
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
    const bool littleOk = definedFormat(seismicio::load16(file.span(kFormatCode, 2), ByteOrder::Little));
    const bool bigOk = definedFormat(seismicio::load16(file.span(kFormatCode, 2), ByteOrder::Big));
    if (littleOk != bigOk)
        return littleOk ? ByteOrder::Little : ByteOrder::Big;
    const std::uint16_t littleCount = seismicio::load16(file.span(kTracesPerEnsemble, 2), ByteOrder::Little);
    const std::uint16_t bigCount = seismicio::load16(file.span(kTracesPerEnsemble, 2), ByteOrder::Big);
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
           && looksTextual(file.span(kFileHeaderSize + kTextHeaderSize * n, kTextHeaderSize)))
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

// True when a 3200-byte block holds nothing but zero bytes, as some writers
// leave the extended textual headers they announce.
bool blankBlock(const unsigned char* p)
{
    for (std::uint64_t i = 0; i < kTextHeaderSize; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

// How many of the first `limit` blocks after the file header lie inside the
// file and hold text or nothing at all, one after the other.
std::uint64_t headerBlocksAfterHeader(const ByteView& file, std::uint64_t limit)
{
    std::uint64_t n = 0;
    while (n < limit && file.contains(kFileHeaderSize + kTextHeaderSize * n, kTextHeaderSize)) {
        const unsigned char* p = file.span(kFileHeaderSize + kTextHeaderSize * n, kTextHeaderSize);
        if (!looksTextual(p) && !blankBlock(p))
            break;
        ++n;
    }
    return n;
}

// Finds the first trace of a revision 0 file. That revision assigns nothing
// to bytes 3505-3506 and knows no extended textual headers: its traces follow
// the file header. Yet writers add such headers: some announce their count
// there as later revisions do (and may leave the blocks blank), others do not
// announce them at all, and those are found by their text. Blocks that only
// the count tells apart from traces (blank ones) are skipped only when the
// traces after them fill the file to its last byte and the traces from the
// file header do not; where both fill it, the traces are read from the file
// header with a warning.
void findRevision0Traces(const ByteView& file, int formatCode, const std::string& name, Logger* logger,
                         std::vector<std::string>* warnings, std::uint64_t& firstTrace)
{
    const std::uint64_t found = textualBlocksAfterHeader(file);
    const std::uint64_t announced = file.u16(kExtendedHeaders);
    const std::uint64_t plain = kFileHeaderSize + kTextHeaderSize * found;
    firstTrace = plain;
    if (announced != found && announced > 0) {
        if (headerBlocksAfterHeader(file, announced) == announced) {
            if (found > announced) {
                seismicio::logReaderWarning(
                    logger, kReader,
                    "The revision 0 file header announces " + std::to_string(announced)
                        + " extended textual header(s) (bytes 3505-3506) but " + std::to_string(found)
                        + " blocks of text follow it; reading the traces after the text",
                    name, warnings);
                return;
            }
            const std::uint64_t counted = kFileHeaderSize + kTextHeaderSize * announced;
            const bool countedFits = traceFit(file, counted, formatCode) == TraceFit::Whole;
            const bool plainFits = traceFit(file, plain, formatCode) == TraceFit::Whole;
            if (countedFits && !plainFits) {
                firstTrace = counted;
                seismicio::logReaderNote(logger, kReader,
                                         "Skipping the " + std::to_string(announced)
                                             + " extended textual header(s) announced by the revision 0 file header",
                                         name);
            } else if (countedFits) {
                seismicio::logReaderWarning(
                    logger, kReader,
                    "The revision 0 file header announces " + std::to_string(announced)
                        + " extended textual header(s) (bytes 3505-3506) and blank blocks stand where they would be, "
                          "yet traces fill the file from byte "
                        + std::to_string(plain + 1) + " too; reading the traces from there",
                    name, warnings);
            } else {
                seismicio::logReaderNote(logger, kReader,
                                         "Ignoring bytes 3505-3506 of the revision 0 file header ("
                                             + std::to_string(announced)
                                             + "): the traces after that many blocks do not fill the file",
                                         name);
            }
            return;
        }
        if (found > 0) {
            seismicio::logReaderWarning(
                logger, kReader,
                "The revision 0 file header announces " + std::to_string(announced)
                    + " extended textual header(s) (bytes 3505-3506) but only " + std::to_string(found)
                    + " block(s) of text follow it; reading the traces after the text",
                name, warnings);
            return;
        }
        // Nothing like a header where the count says: the bytes are not a count.
        seismicio::logReaderNote(logger, kReader,
                                 "Ignoring bytes 3505-3506 of the revision 0 file header (" + std::to_string(announced)
                                     + "): no extended textual header follows it",
                                 name);
        return;
    }
    if (found > 0)
        seismicio::logReaderNote(logger, kReader,
                                 "Skipping " + std::to_string(found) + " extended textual header(s) "
                                     + (announced == found ? "announced by the revision 0 file header"
                                                           : "that the revision 0 file header does not announce"),
                                 name);
}

// Reads the file header and finds the traces. False (with a logged reason)
// when the file cannot be read safely.
bool scanSegy(ByteView& file, const std::string& name, Logger* logger, unsigned& traceCount,
              std::vector<std::uint64_t>& offsets, SegyLayout& layout, std::vector<std::string>* warnings)
{
    offsets.clear();
    traceCount = 0;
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
    } else {
        findRevision0Traces(file, layout.formatCode, name, logger, warnings, layout.firstTrace);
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
    layout.tracesPerEnsemble = declared;
    const std::uint64_t count = available;
    if (declared > 0 && declared != available)
        seismicio::logReaderNote(logger, kReader,
                                 "The header declares " + std::to_string(declared) + " traces but the file holds "
                                     + std::to_string(available) + "; reading " + std::to_string(available),
                                 name);
    if (const std::uint64_t rest = (file.size() - layout.firstTrace) % layout.traceLength; rest != 0)
        seismicio::warnIncompleteLastTrace(logger, kReader, rest, name, warnings);

    traceCount = static_cast<unsigned>(count);
    offsets.resize(count);
    for (std::uint64_t i = 0; i < count; ++i)
        offsets[i] = layout.firstTrace + i * layout.traceLength;
    return true;
}

} // namespace

namespace {

// Trace identification codes of traces that record no shot: dead, dummy and
// the auxiliary channels (time break, uphole, sweep, timing, water break, gun
// signatures, vibrator reference signals).
bool auxiliaryCode(std::int16_t id)
{
    return (id >= 2 && id <= 10) || (id >= 18 && id <= 21);
}

// The usual distance between neighbouring receivers of the live traces (the
// median of the distances that are not zero), or 0 when there is none.
double receiverSpacing(const std::vector<RawTrace>& traces, const std::vector<bool>& live)
{
    std::vector<double> gaps;
    const RawTrace* previous = nullptr;
    for (std::size_t i = 0; i < traces.size(); ++i) {
        if (!live[i])
            continue;
        if (previous) {
            const double d =
                std::hypot(traces[i].receiverX - previous->receiverX, traces[i].receiverY - previous->receiverY);
            if (d > 0.0 && std::isfinite(d))
                gaps.push_back(d);
        }
        previous = &traces[i];
    }
    if (gaps.empty())
        return 0.0;
    std::nth_element(gaps.begin(), gaps.begin() + std::ptrdiff_t(gaps.size() / 2), gaps.end());
    return gaps[gaps.size() / 2];
}

// Shots of a file: every live trace gets the shot of the first position found
// within the tolerance of its source position; -1 for traces that record no
// shot. Positions are looked up in cells of the tolerance's size.
class ShotPositions {
public:
    explicit ShotPositions(double tolerance) : tolerance_(tolerance) {}

    int shotOf(double x, double y)
    {
        // Traces of one shot follow each other: the last shot found first.
        if (last_ >= 0 && near(x, y, last_))
            return last_;
        last_ = lookUp(x, y);
        return last_;
    }

private:
    bool near(double x, double y, int shot) const
    {
        const std::pair<double, double>& p = positions_[std::size_t(shot)];
        return std::hypot(x - p.first, y - p.second) <= tolerance_;
    }

    int lookUp(double x, double y)
    {
        const auto key = [&](double v) { return tolerance_ > 0.0 ? std::floor(v / tolerance_) : v; };
        const double kx = key(x), ky = key(y);
        const int reach = tolerance_ > 0.0 ? 1 : 0;
        for (int dx = -reach; dx <= reach; ++dx)
            for (int dy = -reach; dy <= reach; ++dy) {
                const auto cell = cells_.find({kx + dx, ky + dy});
                if (cell == cells_.end())
                    continue;
                for (int shot : cell->second)
                    if (near(x, y, shot))
                        return shot;
            }
        positions_.emplace_back(x, y);
        const int shot = int(positions_.size() - 1);
        cells_[{kx, ky}].push_back(shot);
        return shot;
    }

    double tolerance_;
    int last_ = -1;
    std::vector<std::pair<double, double>> positions_;
    std::map<std::pair<double, double>, std::vector<int>> cells_;
};

// Share of the receiver spacing within which source positions are one shot
// (a tape measure's or a GPS's scatter, not another shot point).
constexpr double kSameShotShare = 0.1;

// A SEG-Y file is read as one shot record. Traces of several shots would mix
// them in it (receivers repeated, every trace timed from one shot): then only
// the first shot is read, its ensemble as the header counts it when those
// traces are one shot, or else the traces up to the first of another shot.
// The choice is made on the trace headers, and on the samples of traces only
// where a silent trace could change it: nothing else is decoded.
std::size_t selectFirstShot(const ByteView& file, const std::vector<std::uint64_t>& offsets, const SegyLayout& layout,
                            const std::string& name, Logger* logger, std::vector<std::string>* warnings)
{
    std::vector<RawTrace> traces;
    std::vector<std::int16_t> ids;
    seismicio::readSegyStyleHeaders(file, offsets, layout.traceLength, layout.sampleInterval, layout.timeScalar,
                                    traces, ids);
    // Traces that record a shot, once the silent ones are known.
    std::vector<bool> live(traces.size());
    const RawTrace* first = nullptr;
    bool onePosition = true;
    for (std::size_t i = 0; i < traces.size(); ++i) {
        live[i] = !auxiliaryCode(ids[i]);
        if (!live[i])
            continue;
        if (!first)
            first = &traces[i];
        else if (traces[i].sourceX != first->sourceX || traces[i].sourceY != first->sourceY)
            onePosition = false;
    }
    if (onePosition)
        return traces.size(); // one shot whichever traces are silent
    std::vector<double> scratch;
    for (std::size_t i = 0; i < traces.size(); ++i)
        if (live[i] && seismicio::segyTraceSilent(file, offsets[i], layout.samplesPerTrace, layout.formatCode, scratch))
            live[i] = false;

    ShotPositions positions(kSameShotShare * receiverSpacing(traces, live));
    std::vector<int> shot(traces.size(), -1);
    int shots = 0;
    for (std::size_t i = 0; i < traces.size(); ++i)
        if (live[i]) {
            shot[i] = positions.shotOf(traces[i].sourceX, traces[i].sourceY);
            shots = std::max(shots, shot[i] + 1);
        }
    if (shots <= 1)
        return traces.size();

    const auto firstShotOnly = [&](std::size_t end) {
        for (std::size_t i = 0; i < end; ++i)
            if (shot[i] > 0)
                return false;
        return true;
    };
    std::size_t kept = layout.tracesPerEnsemble;
    if (kept == 0 || kept >= traces.size() || !firstShotOnly(kept)) {
        kept = 0;
        while (kept < traces.size() && shot[kept] <= 0)
            ++kept;
    }
    // What is left out: traces of the first source (past an ensemble count
    // smaller than its shot) and those of the other positions.
    std::set<int> others;
    std::size_t ofFirst = 0;
    for (std::size_t i = kept; i < traces.size(); ++i) {
        if (shot[i] > 0)
            others.insert(shot[i]);
        else if (shot[i] == 0)
            ++ofFirst;
    }
    const std::size_t ofOthers = traces.size() - kept - ofFirst;
    const auto count = [](std::size_t n) { return std::to_string(n) + " trace" + (n == 1 ? "" : "s"); };
    std::string leftOut = count(ofOthers);
    if (ofFirst > 0)
        leftOut = count(ofFirst) + " of the first source and " + std::to_string(ofOthers);
    seismicio::logReaderWarning(
        logger, kReader,
        "The file holds several shots: reading the first one (" + std::to_string(kept) + " traces) and leaving out "
            + leftOut + " of " + std::to_string(others.size()) + " other source position"
            + (others.size() == 1 ? "" : "s") + "; save one shot per file to read every shot",
        name, warnings);
    return kept;
}

} // namespace

bool recordsShot(std::int16_t id)
{
    return !auxiliaryCode(id);
}

constexpr seismicio::SegyStyleFormat kSegyFormat{"segy", kReader, scanSegy, selectFirstShot, recordsShot};

std::unique_ptr<QDataStream> openSegyStream(const std::string& path, unsigned& traceCount,
                                            std::vector<std::uint64_t>& traceOffsets, SegyLayout& layout,
                                            Logger* logger)
{
    return seismicio::openSegyStyleStream(kSegyFormat, path, traceCount, traceOffsets, layout, logger);
}

int readSegyBytes(const QByteArray& bytes, const std::string& name, std::vector<RawTrace>& traces, Logger* logger,
                  std::vector<std::string>* warnings)
{
    return seismicio::readSegyStyleBytes(kSegyFormat, bytes, name, traces, logger, warnings);
}

int readSegyFile(const std::string& path, std::vector<RawTrace>& traces, Logger* logger,
                 std::vector<std::string>* warnings)
{
    return seismicio::readSegyStyleFile(kSegyFormat, path, traces, logger, warnings);
}

int readSegyBytes(const QByteArray& bytes, const std::string& name, std::vector<RawTrace>& traces, Logger* logger)
{
    return readSegyBytes(bytes, name, traces, logger, nullptr);
}

int readSegyFile(const std::string& path, std::vector<RawTrace>& traces, Logger* logger)
{
    return readSegyFile(path, traces, logger, nullptr);
}
