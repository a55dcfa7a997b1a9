/*
 * Reads a run of equal-length traces whose byte order has to be worked out from the bytes
 * themselves. scanSu scores the file once as little-endian and once as big-endian, takes the
 * better order, and turns the first trace's sample count into a layout and a list of trace
 * offsets. An exact tie is settled by checking whether both orders give the same records, and the
 * file is refused when they do not. The stream, memory and file entry points all pass kSuFormat to
 * the shared SEG-Y style code, which gets scanSu through it.
 */
#include "su_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <tuple>

#include "logger.h"
#include "number_text.h"
#include "seismic_bytes.h"
#include "segy_style.h"

using seismicio::ByteOrder;
using seismicio::ByteView;

namespace {

constexpr const char* kReader = "readSuFile";
constexpr std::uint64_t kTraceHeaderSize = 240;
// Offsets within a trace header are counted from 0.
constexpr std::uint64_t kSampleCount = 114;
constexpr std::uint64_t kSampleIntervalUs = 116;
// Caps on the scoring work: at most 16 traces of 256 samples each, 4096 samples in all, however
// large the file.
constexpr std::uint64_t kTracesChecked = 16;
constexpr std::uint64_t kSamplesPerTraceChecked = 256;

// Header integers that are small numbers in their own byte order (sequence
// numbers, coordinates, elevations, scalars, counts): read the other way round
// their zero high bytes become low ones and the value grows.
constexpr std::uint64_t kHeaderWords[] = {0, 4, 8, 12, 16, 20, 24, 36, 40, 44, 48, 52, 56, 60, 64, 72, 76, 80, 84};
// Offset 114 is left out because orderScore weighs the sample count separately, by how many
// headers repeat it.
constexpr std::uint64_t kHeaderHalves[] = {28, 30, 32, 34, 68, 70, 86, 88, 90, 92, 94, 96, 98, 100, 102, 104, 106, 108, 110, 112, 116};

// Fields the reader takes from each trace header, beside the samples.
constexpr std::uint64_t kReadWords[] = {40, 44, 72, 76, 80, 84};
constexpr std::uint64_t kReadHalves[] = {68, 70, 108, 116};

// The caller must have checked that the file holds a whole header. Count bytes E8 03 give 1000
// samples and 4240 bytes in little-endian order, but 59395 samples and 237820 bytes in big-endian
// order, so a wrong order often fails to fit the file.
std::uint64_t traceLengthIn(const ByteView& file, ByteOrder order)
{
    return kTraceHeaderSize + 4 * std::uint64_t(seismicio::load16(file.span(kSampleCount, 2), order));
}

bool plausibleScalar(std::int16_t s)
{
    // s is widened to int before the minus sign, so -32768 does not overflow.
    switch (s < 0 ? -s : s) {
    case 0:
    case 1:
    case 10:
    case 100:
    case 1000:
    case 10000:
        return true;
    default:
        return false;
    }
}

// Takes a word already put in the order under test. 1.0 is 3F800000; with its bytes swapped it
// becomes 0000803F, about 4.6e-41, which falls below the lower limit.
bool plausibleSample(std::uint32_t w)
{
    float f;
    std::memcpy(&f, &w, sizeof f);
    const float a = std::fabs(f);
    return std::isfinite(f) && (a == 0.0f || (a > 1e-20f && a < 1e20f));
}

// Indices of up to kTracesChecked traces spread evenly over the file.
std::vector<std::uint64_t> tracesToCheck(std::uint64_t traces)
{
    std::vector<std::uint64_t> picked;
    const std::uint64_t n = std::min(traces, kTracesChecked);
    // The first and last traces are both included: with 100 traces and n = 16, k = 1 gives 99 / 15
    // = 6 and k = 15 gives 99. A single trace is handled apart to avoid dividing by zero.
    for (std::uint64_t k = 0; k < n; ++k)
        picked.push_back(n == 1 ? 0 : k * (traces - 1) / (n - 1));
    return picked;
}

// How well the file reads in one byte order, from every kind of evidence the
// format leaves: whole traces fitting the file, later headers repeating the
// sample count, a usual sample interval and usual scalars, header integers
// that are small in this order, and samples that look like data. Negative when
// the first trace does not fit.
double orderScore(const ByteView& file, ByteOrder order, ByteOrder other)
{
    // A fitting order scores from 0 to 12, so -1 ranks below any order that fits. Passing the size
    // test also means at least one trace is checked, which keeps the division by checked.size()
    // valid.
    const std::uint64_t traceLength = traceLengthIn(file, order);
    if (file.size() < traceLength)
        return -1.0;
    const std::uint64_t traces = file.size() / traceLength;
    const std::uint64_t samples = (traceLength - kTraceHeaderSize) / 4;
    double score = file.size() % traceLength == 0 ? 2.0 : 0.0;

    const std::vector<std::uint64_t> checked = tracesToCheck(traces);
    std::uint64_t repeated = 0, smaller = 0, larger = 0, nonzeroSamples = 0, plausible = 0;
    for (std::uint64_t t : checked) {
        const std::uint64_t o = t * traceLength;
        // Trace 0 matches by definition, since samples came from its header; only later traces can
        // tell the orders apart.
        repeated += seismicio::load16(file.span(o + kSampleCount, 2), order) == samples;
        for (std::uint64_t w : kHeaderWords) {
            // Magnitudes are compared so that small negative values count too. Bytes 05 00 00 00
            // are 5 in little-endian order and 83886080 in big-endian order: a vote for little.
            // Values equal in both orders, such as 0, vote for neither.
            const std::int64_t mine = std::llabs(std::int32_t(seismicio::load32(file.span(o + w, 4), order)));
            const std::int64_t theirs = std::llabs(std::int32_t(seismicio::load32(file.span(o + w, 4), other)));
            smaller += mine < theirs;
            larger += mine > theirs;
        }
        for (std::uint64_t h : kHeaderHalves) {
            const int mine = std::abs(std::int16_t(seismicio::load16(file.span(o + h, 2), order)));
            const int theirs = std::abs(std::int16_t(seismicio::load16(file.span(o + h, 2), other)));
            smaller += mine < theirs;
            larger += mine > theirs;
        }
        for (std::uint64_t i = 0; i < std::min(samples, kSamplesPerTraceChecked); ++i) {
            const std::uint32_t w = seismicio::load32(file.span(o + kTraceHeaderSize + 4 * i, 4), order);
            // A zero word is zero in both orders and says nothing, so silent stretches do not
            // dilute the share of plausible samples.
            if (w == 0)
                continue;
            ++nonzeroSamples;
            plausible += plausibleSample(w);
        }
    }
    score += 2.0 * double(repeated) / double(checked.size());
    if (smaller + larger > 0)
        score += 3.0 * double(smaller) / double(smaller + larger);
    if (nonzeroSamples > 0)
        score += 3.0 * double(plausible) / double(nonzeroSamples);
    // Interval and scalars are taken from the first trace only. An interval of 2000 microseconds
    // passes, while its swapped bytes give 53255 and fail.
    const std::uint16_t interval = seismicio::load16(file.span(kSampleIntervalUs, 2), order);
    score += interval >= 1 && interval <= 20000 ? 1.0 : 0.0;
    score += plausibleScalar(std::int16_t(seismicio::load16(file.span(68, 2), order))) ? 0.5 : 0.0;
    score += plausibleScalar(std::int16_t(seismicio::load16(file.span(70, 2), order))) ? 0.5 : 0.0;
    return score;
}

// Compares mirrored bytes, so 01 02 02 01 passes and 01 02 03 01 does not.
bool palindrome(const unsigned char* p, int width)
{
    for (int i = 0; i < width / 2; ++i)
        if (p[i] != p[width - 1 - i])
            return false;
    return true;
}

// True when the file gives the same records in both byte orders: every field
// the reader takes reads the same forwards and backwards.
bool readsAlikeBothWays(const ByteView& file)
{
    // Unlike the scoring, this walks every complete trace, because one differing field anywhere
    // would change the records. Equal trace lengths come first, as the offsets below hold for both
    // orders only then.
    const std::uint64_t traceLength = traceLengthIn(file, ByteOrder::Little);
    if (traceLength != traceLengthIn(file, ByteOrder::Big))
        return false;
    const std::uint64_t traces = file.size() / traceLength;
    for (std::uint64_t t = 0; t < traces; ++t) {
        const std::uint64_t o = t * traceLength;
        for (std::uint64_t w : kReadWords)
            if (!palindrome(file.span(o + w, 4), 4))
                return false;
        for (std::uint64_t h : kReadHalves)
            if (!palindrome(file.span(o + h, 2), 2))
                return false;
        for (std::uint64_t i = kTraceHeaderSize; i < traceLength; i += 4)
            if (!palindrome(file.span(o + i, 4), 4))
                return false;
    }
    return true;
}

bool scanSu(ByteView& file, const std::string& name, Logger* logger, unsigned& traceCount,
            std::vector<std::uint64_t>& offsets, SegyLayout& layout, std::vector<std::string>* warnings)
{
    // Cleared before any check, so a refused file leaves no traces behind.
    offsets.clear();
    traceCount = 0;
    // Scoring reads header fields without bounds checks of its own, so this test must come first.
    if (!file.contains(0, kTraceHeaderSize)) {
        seismicio::logReaderError(logger, kReader, "File shorter than one trace header", name);
        return false;
    }
    const double little = orderScore(file, ByteOrder::Little, ByteOrder::Big);
    const double big = orderScore(file, ByteOrder::Big, ByteOrder::Little);
    if (little < 0.0 && big < 0.0) {
        seismicio::logReaderError(logger, kReader, "Truncated file: the first trace is incomplete", name);
        return false;
    }
    if (little == big && !readsAlikeBothWays(file)) {
        seismicio::logReaderError(logger, kReader,
                                  "Ambiguous byte order: the file reads as plausibly in little-endian as in big-endian "
                                  "order, with different traces",
                                  name);
        return false;
    }
    // A tie that gets here reads the same either way and is taken as little-endian.
    const ByteOrder order = big > little ? ByteOrder::Big : ByteOrder::Little;
    // Must precede the u16 calls below, which decode in the view's own order.
    file.setOrder(order);
    layout.bigEndian = order == ByteOrder::Big;
    if (layout.bigEndian)
        std::cout << "big-endian Seismic Unix file" << std::endl;
    layout.samplesPerTrace = file.u16(kSampleCount);
    // Microseconds to seconds: 4000 becomes 0.004.
    layout.sampleInterval = file.u16(kSampleIntervalUs) / 1000.0 / 1000.0;
    layout.formatCode = 5;
    layout.firstTrace = 0;
    layout.traceLength = kTraceHeaderSize + 4 * std::uint64_t(layout.samplesPerTrace);
    // At least 1, since the chosen order passed the size test in orderScore. With 4240-byte
    // traces, a 10000-byte file gives 2 traces and 1520 bytes left over.
    const std::uint64_t count = file.size() / layout.traceLength;
    if (const std::uint64_t rest = file.size() % layout.traceLength; rest != 0)
        seismicio::warnIncompleteLastTrace(logger, kReader, rest, name, warnings);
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
    return seismicio::readSegyStyleBytes(kSuFormat, bytes, name, traces, logger, nullptr);
}

int readSuFile(const std::string& path, std::vector<RawTrace>& traces, Logger* logger)
{
    // The explicit fourth argument selects the other overload; without it this function would call
    // itself.
    return readSuFile(path, traces, logger, nullptr);
}

int readSuFile(const std::string& path, std::vector<RawTrace>& traces, Logger* logger,
               std::vector<std::string>* warnings)
{
    return seismicio::readSegyStyleFile(kSuFormat, path, traces, logger, warnings);
}

std::string suSourcePositionsText(const std::vector<RawTrace>& traces)
{
    std::set<std::tuple<double, double, double>> positions;
    // 0 can stand for "none" because the first trace always leaves the set with one position. For
    // positions A, A, B, A it becomes 2, reported as trace 3.
    std::size_t firstOther = 0;
    for (std::size_t i = 0; i < traces.size(); ++i) {
        const RawTrace& t = traces[i];
        positions.emplace(t.sourceX, t.sourceY, t.sourceZ);
        if (firstOther == 0 && positions.size() > 1)
            firstOther = i;
    }
    if (firstOther == 0)
        return std::string();
    return std::to_string(positions.size()) + " different source positions (trace " + std::to_string(firstOther + 1) +
           " is the first at another one)";
}

std::string suSourceText(const RawTrace& trace)
{
    return "x " + numtext::toString(trace.sourceX) + ", y " + numtext::toString(trace.sourceY) + ", z " +
           numtext::toString(trace.sourceZ);
}
