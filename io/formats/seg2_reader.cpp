/*
 * Turns the bytes of a SEG-2 file into RawTrace records in stages, each relying on the checks of
 * the one before. The file descriptor gives the trace count and pointers, every trace block is
 * then measured against the file and against the other blocks, and after that the descriptor
 * strings and samples are decoded. Loading a file and reading bytes from memory end in the same
 * decoder, which collects its traces locally and appends them to the caller's list at the very
 * end. An unreadable sample interval is the one problem that does not stop the reading: it changes
 * the status while the traces are still delivered.
 */
#include "seg2_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <locale>
#include <sstream>

#include "logger.h"
#include "seismic_bytes.h"
#include "text_line_helpers.h"
#include "traveltime_text.h"

using seismicio::ByteOrder;
using seismicio::ByteView;

namespace {

constexpr const char* kReader = "readSeg2File";
// The trace pointers start right behind this block, so it is also their offset in the file.
constexpr std::uint64_t kFileDescriptorSize = 32;
// Keyword strings, if any, start this many bytes into a trace descriptor.
constexpr std::uint64_t kTraceDescriptorFixedSize = 32;

// Declared ahead because readSeg2Bytes calls it, while its definition stands at the end of the
// file.
int decodeSeg2(const QByteArray& bytes, const std::string& name, std::vector<RawTrace>& traces, Logger* logger);

// Reads a number from the start of token after turning decimal commas into
// points, independent of any locale. Fails when the token does not start with a
// number or the number is not finite.
bool readLeadingNumber(std::string token, double& value)
{
    // "0,25" is read as 0.25. A comma is therefore never a separator: "10,20" gives 10.2, not two
    // values.
    std::replace(token.begin(), token.end(), ',', '.');
    return ttio::numberPrefix(token, value);
}

// Serves the console messages; the stored values come from readLeadingNumber.
std::string withPoints(std::string token)
{
    std::replace(token.begin(), token.end(), ',', '.');
    return token;
}

// SOURCE_LOCATION and RECEIVER_LOCATION: the first value is x; a further
// numeric value (the third one when both the second and third are numbers) is
// the elevation; with three values the second is y.
void parseLocation(const std::vector<std::string>& tokens, std::size_t keyword, double& x, double& y, double& z,
                   bool receiver)
{
    const char* failure = receiver ? "Exception Receiver Location" : "Exception Source location";
    double value = 0.0;
    // The caller has made sure that a token follows the keyword. When it is no number, the
    // coordinates keep the values they had.
    if (!readLeadingNumber(tokens[keyword + 1], value)) {
        std::cout << failure << std::endl;
        return;
    }
    // Stored at once, so x stays valid even when the elevation after it cannot be read.
    x = value;
    if (keyword + 3 >= tokens.size())
        return;
    const std::string& second = tokens[keyword + 2];
    const std::string& third = tokens[keyword + 3];
    // The tokens after x may already belong to the next keyword, so each must be a number as a
    // whole before it counts as a coordinate. "12 0 3.5" gives x 12, y 0, z 3.5, whereas "12 3.5
    // DELAY" gives x 12, z 3.5 and leaves y alone.
    if (isNumber(second) && isNumber(third)) {
        std::cout << "Y: " << second << std::endl;
        std::cout << "Z: " << withPoints(third) << " " << third << std::endl;
        if (!readLeadingNumber(third, value)) {
            std::cout << failure << std::endl;
            return;
        }
        z = value;
        if (readLeadingNumber(second, value))
            y = value;
        if (receiver)
            std::cout << "Z: " << withPoints(third) << " " << z << std::endl;
    } else if (isNumber(second)) {
        std::cout << "Z: " << withPoints(second) << " " << second << std::endl;
        if (!readLeadingNumber(second, value)) {
            std::cout << failure << std::endl;
            return;
        }
        z = value;
    }
}

// Decodes the 20-bit floating point samples of data format code 3: groups of
// four samples in ten bytes, a 16-bit word of four 4-bit exponents (the first
// sample in the lowest bits) followed by four 16-bit one's complement
// mantissas; a sample is its mantissa times 2 to its exponent (at most 16
// significant bits, so a float holds it exactly).
template <typename Value>
void decodeFloat20(const unsigned char* p, std::uint64_t count, Value* out)
{
    std::uint64_t i = 0;
    while (i < count) {
        // One exponent word serves the next four samples, so it is read once per group and p then
        // stands on the first mantissa.
        const std::uint16_t exponents = seismicio::load16(p, ByteOrder::Little);
        p += 2;
        // The test on i ends a partial last group early, so mantissas that are not stored are not
        // read. This must agree with seg2DataBlockBytes: five samples take 10 + 4 = 14 bytes.
        for (int k = 0; k < 4 && i < count; ++k, ++i, p += 2) {
            const std::uint16_t m = seismicio::load16(p, ByteOrder::Little);
            // In one's complement a negative number is the stored word minus 0xFFFF: 0xFFFE gives
            // -1, and 0xFFFF gives 0.
            const int mantissa = (m & 0x8000u) ? int(m) - 0xFFFF : int(m);
            // With the exponent word 0x0030 the second sample (k = 1) has exponent 3, so its
            // mantissa is multiplied by 8. The largest product, 32767 * 32768, still fits an int.
            out[i] = Value(mantissa * (1 << ((exponents >> (4 * k)) & 0xF)));
        }
    }
}

// Data format codes whose every value a float holds exactly.
bool seg2FormatFitsFloats(int formatCode)
{
    // Codes 2 and 5 are left out because a float has 24 significant bits: the 32-bit integer
    // 16777217 would become 16777216, and doubles would be rounded.
    return formatCode == 1 || formatCode == 3 || formatCode == 4 || formatCode == 10;
}

// Does no bounds checks of its own: p must have seg2DataBlockBytes(formatCode, count) readable
// bytes, which locateTraceBlocks establishes, and out must have room for count values.
template <typename Value>
void decodeSeg2Samples(const unsigned char* p, std::uint64_t count, int formatCode, Value* out)
{
    switch (formatCode) {
    case 1:
        // The cast to a signed type comes before the conversion to Value; without it the word
        // 0xFFFF would become 65535 instead of -1.
        for (std::uint64_t i = 0; i < count; ++i)
            out[i] = Value(std::int16_t(seismicio::load16(p + 2 * i, ByteOrder::Little)));
        break;
    case 2:
        for (std::uint64_t i = 0; i < count; ++i)
            out[i] = Value(std::int32_t(seismicio::load32(p + 4 * i, ByteOrder::Little)));
        break;
    case 3:
        decodeFloat20(p, count, out);
        break;
    case 4:
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint32_t w = seismicio::load32(p + 4 * i, ByteOrder::Little);
            float f;
            // Copies the bit pattern; a plain conversion would turn the integer's value into a
            // float instead.
            std::memcpy(&f, &w, sizeof f);
            out[i] = Value(f);
        }
        break;
    case 5:
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t w = seismicio::load64(p + 8 * i, ByteOrder::Little);
            double d;
            std::memcpy(&d, &w, sizeof d);
            out[i] = Value(d);
        }
        break;
    case 10:
        // Four bytes a sample, of which the first two hold a 16-bit integer.
        for (std::uint64_t i = 0; i < count; ++i)
            out[i] = Value(std::int16_t(seismicio::load16(p + 4 * i, ByteOrder::Little)));
        break;
    // Leaves out untouched. After locateTraceBlocks an unknown code can arrive here just with a
    // count of zero.
    default:
        break;
    }
}

// Where one trace lies, as offsets from the start of the file. locateTraceBlocks fills it, and
// both the overlap check and the decoder work from it without reading these descriptor fields
// again.
struct Seg2TraceBlock {
    std::uint64_t descriptor = 0; // offset of the trace descriptor block
    // May be smaller than the fixed part; dataStart already allows for that, so use dataStart to
    // find the samples.
    std::uint64_t descriptorSize = 0; // B as stored
    std::uint64_t dataStart = 0;
    std::uint32_t sampleCount = 0;
    int formatCode = 0;
};

// Every trace block (descriptor and data) must lie after the pointer block and
// apart from every other: pointers that repeat or overlap would let a small file
// stand for any number of traces, each decoded anew.
bool blocksAreDisjoint(const std::vector<Seg2TraceBlock>& blocks, std::size_t traceCount, const std::string& name,
                       Logger* logger)
{
    struct Span {
        std::uint64_t begin, end;
        // Index in pointer order, kept because sorting loses it and the messages number the traces
        // by it.
        std::size_t trace;
    };
    std::vector<Span> spans;
    spans.reserve(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Seg2TraceBlock& b = blocks[i];
        spans.push_back({b.descriptor, b.dataStart + seg2DataBlockBytes(b.formatCode, b.sampleCount), i});
    }
    // Pointers need not ascend. Once sorted by start, comparing each block with the end of the one
    // before it is enough to find any overlap.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    // With two traces the pointer block ends at 32 + 8 = 40, so a descriptor at 36 is refused and
    // one at 40 is accepted.
    std::uint64_t freeFrom = kFileDescriptorSize + 4 * std::uint64_t(traceCount);
    // blocks.size() is no valid index and stands for "no block seen yet", in which case the
    // overlap is with the pointer block.
    std::size_t previous = blocks.size();
    for (const Span& s : spans) {
        // Blocks may touch but not share a byte. As each one spans at least the fixed 32 bytes, a
        // repeated pointer always fails here, even for traces without samples.
        if (s.begin < freeFrom) {
            const std::string other = previous == blocks.size() ? std::string("the trace pointer block")
                                                                : "trace " + std::to_string(previous + 1);
            seismicio::logReaderError(logger, kReader,
                                      "Inconsistent file: the block of trace " + std::to_string(s.trace + 1)
                                          + " overlaps " + other,
                                      name);
            return false;
        }
        freeFrom = s.end;
        previous = s.trace;
    }
    return true;
}

// Checks every trace block against the file before anything is allocated.
bool locateTraceBlocks(const ByteView& file, const std::vector<std::uint32_t>& pointers, const std::string& name,
                       Logger* logger, std::vector<Seg2TraceBlock>& blocks)
{
    blocks.clear();
    blocks.reserve(pointers.size());
    for (std::size_t i = 0; i < pointers.size(); ++i) {
        Seg2TraceBlock block;
        block.descriptor = pointers[i];
        const std::string where = "trace " + std::to_string(i + 1) + " of " + std::to_string(pointers.size());
        // Must come before the fields below are read, since the pointer is an unchecked value from
        // the file.
        if (!file.contains(block.descriptor, kTraceDescriptorFixedSize)) {
            seismicio::logReaderError(logger, kReader,
                                      "Truncated file: the descriptor of " + where + " lies beyond the end of the file",
                                      name);
            return false;
        }
        block.descriptorSize = file.u16(block.descriptor + 2);
        block.sampleCount = file.u32(block.descriptor + 8);
        block.formatCode = file.u8(block.descriptor + 12);
        // A stored size below 32 counts as 32, so the data never starts inside the fixed part.
        const std::uint64_t headerBytes = std::max(block.descriptorSize, kTraceDescriptorFixedSize);
        if (!file.contains(block.descriptor, headerBytes)) {
            seismicio::logReaderError(logger, kReader,
                                      "Truncated file: the descriptor of " + where + " ends beyond the end of the file",
                                      name);
            return false;
        }
        block.dataStart = block.descriptor + headerBytes;
        const std::uint64_t dataBytes = seg2DataBlockBytes(block.formatCode, block.sampleCount);
        // A size of zero means an unknown format code only when there are samples; an empty trace
        // passes with any code.
        if (block.sampleCount > 0 && dataBytes == 0) {
            seismicio::logReaderError(logger, kReader,
                                      "Unsupported data format code " + std::to_string(block.formatCode) + " in " + where,
                                      name);
            return false;
        }
        // Also bounds the later allocation: the decoder reserves memory by sampleCount, which by
        // now cannot exceed what the file's bytes can hold.
        if (!file.contains(block.dataStart, dataBytes)) {
            seismicio::logReaderError(logger, kReader,
                                      "Truncated file: the " + std::to_string(block.sampleCount) + " samples of " + where
                                          + " run beyond the end of the file",
                                      name);
            return false;
        }
        blocks.push_back(block);
    }
    // Needs the extent of every block, so it runs after the loop; the result is usable only when
    // this returns true.
    return blocksAreDisjoint(blocks, pointers.size(), name, logger);
}

// Checks the mark and the pointer block of bytes; 0 when they are sound.
bool readFileDescriptor(const QByteArray& bytes, const std::string& name, Logger* logger, unsigned& traceCount,
                        std::vector<std::uint32_t>& pointers)
{
    const ByteView file(bytes, ByteOrder::Little);
    // Returns true when the descriptor is sound. A missing mark gives false without a log entry,
    // unlike the truncation cases below. The same two bytes in reverse order are refused too.
    if (!file.contains(0, 2) || file.u8(0) != 0x55 || file.u8(1) != 0x3A)
        return false;
    if (!file.contains(0, kFileDescriptorSize)) {
        seismicio::logReaderError(logger, kReader, "Truncated file: the file descriptor block is incomplete", name);
        return false;
    }
    // Set before the pointers are checked, so traceCount can be non-zero although the function
    // fails.
    traceCount = file.u16(6);
    std::cout << "Numero tracce:" << traceCount << std::endl;
    if (!file.contains(kFileDescriptorSize, std::uint64_t(traceCount) * 4)) {
        seismicio::logReaderError(logger, kReader,
                                  "Truncated file: the pointers of " + std::to_string(traceCount)
                                      + " traces run beyond the end of the file",
                                  name);
        return false;
    }
    pointers.resize(traceCount);
    for (unsigned i = 0; i < traceCount; ++i)
        pointers[i] = file.u32(kFileDescriptorSize + 4 * std::uint64_t(i));
    return true;
}

} // namespace

// Zero means an unknown code or no samples, so callers have to look at the count as well. The
// 64-bit count keeps the products from overflowing for any 32-bit sample count.
std::uint64_t seg2DataBlockBytes(int formatCode, std::uint64_t sampleCount)
{
    switch (formatCode) {
    case 1:
        return 2 * sampleCount;
    case 2:
    case 4:
    case 10:
        return 4 * sampleCount;
    case 3: {
        // Ten bytes per group of four; a last partial group holds its exponent
        // word and only the mantissas it needs.
        const std::uint64_t rest = sampleCount % 4;
        // Six samples take 10 bytes for the full group plus 2 + 2 * 2 for the rest, 16 in all.
        return (sampleCount / 4) * 10 + (rest ? 2 + 2 * rest : 0);
    }
    case 5:
        return 8 * sampleCount;
    default:
        return 0;
    }
}

bool isNumber(const std::string& text)
{
    std::istringstream in(text);
    // The program's global locale could otherwise change the decimal sign or accept digit
    // grouping.
    in.imbue(std::locale::classic());
    in.unsetf(std::ios::skipws);
    double value = 0.0;
    in >> value;
    // The whole text must be used up: "12" passes, "12m" and "1,5" do not. fail() has to be asked
    // first, because peek() on a stream already at its end sets the fail bit itself.
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

// Fields whose keyword is absent or whose value is unreadable keep what the trace held before.
// When a keyword occurs twice, the later readable value wins.
int parseSeg2TraceDescriptor(const std::string& strings, RawTrace& trace)
{
    std::string text = strings;
    // Zero bytes become blanks so that they separate tokens; keywords are compared whole and would
    // not match with a zero byte attached.
    std::replace(text.begin(), text.end(), '\0', ' ');
    std::vector<std::string> tokens;
    splitString(text, tokens, " \n");

    int status = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        // A keyword that is the last token has no value and is ignored, without affecting the
        // status.
        const bool hasValue = i + 1 < tokens.size();
        if (token == "SAMPLE_INTERVAL") {
            if (!hasValue)
                continue;
            double value = 0.0;
            if (readLeadingNumber(tokens[i + 1], value)) {
                trace.sampleInterval = value;
            } else {
                std::cout << "FATAL ERROR no sample interval provided" << std::endl;
                // Parsing goes on, so locations and delay after a bad interval are still read. No
                // later keyword resets this status.
                status = 2;
            }
            ++i;
        } else if (token == "SOURCE_LOCATION" || token == "RECEIVER_LOCATION") {
            if (!hasValue)
                continue;
            const bool receiver = token[0] == 'R';
            parseLocation(tokens, i, receiver ? trace.receiverX : trace.sourceX,
                          receiver ? trace.receiverY : trace.sourceY, receiver ? trace.receiverZ : trace.sourceZ,
                          receiver);
            // Skips x alone. Any y and z are visited by the loop again, which does no harm since a
            // number matches no keyword.
            ++i;
        } else if (token == "DELAY") {
            if (!hasValue)
                continue;
            double value = 0.0;
            // Field recorders disagree on the sign of their pre-trigger time:
            // some write the start of the recording (-0.2), others the length
            // of the part before the shot (0.2). A refraction record never
            // starts after the shot, so either sign means a start that early.
            if (readLeadingNumber(tokens[i + 1], value))
                trace.delay = value > 0.0 ? -value : value;
            // An unreadable delay is passed over silently: the trace keeps its delay and the
            // status does not change.
            ++i;
        }
    }
    return status;
}

// Checks nothing beyond the pointer block: the returned pointers may still lead outside the file
// or overlap, which the readers test separately in locateTraceBlocks.
std::unique_ptr<QDataStream> openSeg2Stream(const std::string& path, unsigned& traceCount,
                                            std::vector<std::uint32_t>& tracePointers, Logger* logger)
{
    tracePointers.clear();
    std::cout << "opening seg2 file " << path << std::endl;
    QByteArray bytes;
    if (!seismicio::readWholeFile(path, bytes, logger, kReader))
        return nullptr;
    if (!readFileDescriptor(bytes, path, logger, traceCount, tracePointers)) {
        tracePointers.clear();
        return nullptr;
    }
    return seismicio::streamOver(bytes, ByteOrder::Little);
}

int readSeg2Bytes(const QByteArray& bytes, const std::string& name, std::vector<RawTrace>& traces, Logger* logger)
{
    return seismicio::readWithinMemory(logger, kReader, name, [&] { return decodeSeg2(bytes, name, traces, logger); });
}

int readSeg2File(const std::string& path, std::vector<RawTrace>& traces, Logger* logger)
{
    std::cout << "opening seg2 file " << path << std::endl;
    QByteArray bytes;
    // bytes is declared outside the lambda because the decoding step below needs it after loading
    // has ended.
    const int read = seismicio::readWithinMemory(logger, kReader, path, [&] {
        return seismicio::readWholeFile(path, bytes, logger, kReader) ? 0 : 1;
    });
    if (read != 0)
        return SeismicReadNotReadable;
    return readSeg2Bytes(bytes, path, traces, logger);
}

namespace {

// The order is fixed: pointers, then block checks, then decoding. The loop reads the file by the
// checked offsets without testing them again.
int decodeSeg2(const QByteArray& bytes, const std::string& name, std::vector<RawTrace>& traces, Logger* logger)
{
    unsigned traceCount = 0;
    std::vector<std::uint32_t> pointers;
    if (!readFileDescriptor(bytes, name, logger, traceCount, pointers))
        return SeismicReadNotReadable;

    const ByteView file(bytes, ByteOrder::Little);
    std::vector<Seg2TraceBlock> blocks;
    if (!locateTraceBlocks(file, pointers, name, logger, blocks))
        return SeismicReadNotReadable;

    // Filled apart from the caller's list, so a failure midway leaves traces as it was.
    std::vector<RawTrace> read(blocks.size());
    // Shared by all traces that need doubles, so its memory is reused from one to the next.
    std::vector<double> decoded;
    int status = SeismicReadOk;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Seg2TraceBlock& block = blocks[i];
        RawTrace& trace = read[i];
        std::cout << "Sizedata " << block.sampleCount << std::endl;
        std::cout << "reading Metadata " << block.descriptorSize << std::endl;
        // Without this test a stored size below 32 would make the unsigned subtraction wrap round
        // to a huge length.
        if (block.descriptorSize > kTraceDescriptorFixedSize) {
            const std::string strings(reinterpret_cast<const char*>(file.at(block.descriptor + kTraceDescriptorFixedSize)),
                                      block.descriptorSize - kTraceDescriptorFixedSize);
            if (parseSeg2TraceDescriptor(strings, trace) == SeismicReadBadSampleInterval)
                status = SeismicReadBadSampleInterval;
        }
        // Floats take half the memory of doubles, and for these codes they lose nothing.
        if (seg2FormatFitsFloats(block.formatCode)) {
            std::vector<float> narrow(block.sampleCount, 0.0f);
            decodeSeg2Samples(file.at(block.dataStart), block.sampleCount, block.formatCode, narrow.data());
            trace.samples = TraceSamples(std::move(narrow));
        } else {
            decoded.assign(block.sampleCount, 0.0);
            decodeSeg2Samples(file.at(block.dataStart), block.sampleCount, block.formatCode, decoded.data());
            trace.samples.assign(decoded.data(), decoded.size());
        }
    }
    // Appends behind whatever the caller's list already holds, and is reached with a bad sample
    // interval too. The records are moved, so the samples need not be copied.
    traces.insert(traces.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return status;
}

} // namespace
