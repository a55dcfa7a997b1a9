/*
 * Turns traces and keywords held in memory into the bytes of a SEG-2 file. addKeyword and addTrace
 * collect the content; toBytes lays it out as a fixed header, a table of trace pointers and the
 * file keywords, and then for each trace a descriptor, its keywords and its samples. Sizes and
 * offsets known only later go in as zeros and are patched afterwards. writeSeg2Strings serves both
 * kinds of block, and a refusal at any step ends toBytes with an empty result.
 */
#include "seg2_writer.h"

#include "number_text.h"
#include "output_file.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <limits>

const std::vector<std::string> seg2StandardFileKeywords = {
    "ACQUISITION_DATE", "ACQUISITION_TIME", "CLIENT",     "COMPANY",    "GENERAL_CONSTANT",
    "INSTRUMENT",       "JOB_ID",           "OBSERVER",   "PROCESSING_DATE", "PROCESSING_TIME",
    "TRACE_SORT",       "UNITS",            "NOTE"};

void setSeg2Keyword(Seg2Keywords& keywords, const std::string& keyword, const std::string& value)
{
    keywords[keyword] = value;
}

std::string seg2NumberText(double value)
{
    return numtext::toString(value);
}

namespace {

void put16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
}

void patch16(std::string& out, std::size_t at, std::uint16_t v)
{
    out[at] = static_cast<char>(v & 0xff);
    out[at + 1] = static_cast<char>(v >> 8);
}

void patch32(std::string& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
}

void padToFour(std::string& out)
{
    // Counting from the start of out suits trace blocks too: each starts at a multiple of four,
    // because the text before it is padded and samples take 4 bytes.
    while (out.size() % 4 != 0)
        out += ' ';
}

std::string location(double x, double y, double z)
{
    return seg2NumberText(x) + " " + seg2NumberText(y) + " " + seg2NumberText(z);
}

bool refused(std::string* why, const std::string& reason)
{
    conversionFailure(why, reason);
    return false;
}

} // namespace

bool writeSeg2Strings(const Seg2Keywords& keywords, std::string& out, std::string* why)
{
    const auto one = [&](const std::string& keyword, const std::string& value) {
        // The explicit length 5 makes the zero byte part of the set. A blank separates keyword
        // from value and a zero byte ends the string, so a keyword may hold neither, while a value
        // may hold blanks.
        if (keyword.empty() || keyword.find_first_of(std::string(" \t\r\n\0", 5)) != std::string::npos ||
            value.find('\0') != std::string::npos) {
            return refused(why, "SEG-2 keyword \"" + keyword + "\" cannot be stored");
        }
        // The stored length counts its own 2 bytes as well: UNITS with METERS takes 5 + 1 + 6 + 1
        // = 13 bytes and is stored as 15.
        const std::size_t length = keyword.size() + 1 + value.size() + 1;
        if (length + 2 > std::numeric_limits<std::uint16_t>::max()) {
            return refused(why, "SEG-2 keyword " + keyword + " is too long for the format");
        }
        put16(out, static_cast<std::uint16_t>(length + 2));
        out += keyword;
        out += ' ';
        out += value;
        out += '\0';
        return true;
    };
    // In map order NOTE would come after JOB_ID and before OBSERVER, so it is held back and
    // written after the loop.
    const auto note = keywords.find("NOTE");
    for (auto it = keywords.begin(); it != keywords.end(); ++it)
        if (it != note && !one(it->first, it->second))
            return false;
    if (note != keywords.end() && !one(note->first, note->second))
        return false;
    put16(out, 0);
    return true;
}

// data must point to at least info.sampleCount floats. dataSize is provisional; toBytes computes
// it again from samples.
Seg2Trace::Seg2Trace(const Seg2TraceInfo& info, const float* data)
    : dataSize(4 * info.sampleCount), sampleCount(info.sampleCount), dataFormatCode(4),
      samples(data, data + info.sampleCount)
{
    setSeg2Keyword(keywords, "DELAY", seg2NumberText(info.delay));
    setSeg2Keyword(keywords, "DESCALING_FACTOR", seg2NumberText(info.descalingFactor));
    setSeg2Keyword(keywords, "RECEIVER_LOCATION", location(info.receiverX, info.receiverY, info.receiverZ));
    setSeg2Keyword(keywords, "SAMPLE_INTERVAL", seg2NumberText(info.sampleInterval));
    setSeg2Keyword(keywords, "STACK", std::to_string(info.stack));
    setSeg2Keyword(keywords, "SOURCE_LOCATION", location(info.sourceX, info.sourceY, info.sourceZ));
}

void Seg2File::addKeyword(const std::string& keyword, const std::string& value)
{
    if (std::find(seg2StandardFileKeywords.begin(), seg2StandardFileKeywords.end(), keyword) ==
        seg2StandardFileKeywords.end())
        std::cerr << "WARNING: Keyword " << keyword << " is not a standard keyword for the file descriptor block.\n";
    setSeg2Keyword(keywords, keyword, value);
}

void Seg2File::addTrace(const Seg2TraceInfo& info, const float* samples)
{
    traces.emplace_back(info, samples);
    tracePointers.push_back(0);
    ++traceCount; // wraps beyond 65535; toBytes refuses such a file
}

bool Seg2File::toBytes(QByteArray& bytes, std::string* why)
{
    bytes.clear();
    // 16383 traces give 65532 pointer bytes; one more would give 65536, which wraps to 0 in 16
    // bits.
    if (traces.size() > seg2MaxTraces)
        return refused(why, "A SEG-2 file holds at most " + std::to_string(seg2MaxTraces) +
                                          " traces; this one would have " + std::to_string(traces.size()));
    std::string out;
    const std::uint32_t n = static_cast<std::uint32_t>(traces.size());
    traceCount = static_cast<std::uint16_t>(n);
    put16(out, blockId);
    put16(out, revision);
    put16(out, 0); // pointer block size, below
    put16(out, traceCount);
    out += static_cast<char>(stringTerminatorSize);
    out += static_cast<char>(stringTerminator[0]);
    out += static_cast<char>(stringTerminator[1]);
    out += static_cast<char>(lineTerminatorSize);
    out += static_cast<char>(lineTerminator[0]);
    out += static_cast<char>(lineTerminator[1]);
    // The fields so far take 14 bytes, and 18 blanks bring the header to 32, the offset of the
    // pointer table that the patching below relies on.
    out.append(18, ' ');
    out.append(4 * static_cast<std::size_t>(n), '\0');
    pointerBlockSize = static_cast<std::uint16_t>(4 * n);
    patch16(out, 4, pointerBlockSize);
    if (!writeSeg2Strings(keywords, out, why))
        return false;
    // With one trace and the keywords TRACE_SORT AS_ACQUIRED and UNITS METERS, out holds 36 + 25 +
    // 15 + 2 = 78 bytes here and grows to 80, the first trace's offset.
    padToFour(out);

    tracePointers.assign(n, 0);
    for (std::uint32_t t = 0; t < n; ++t) {
        Seg2Trace& trace = traces[t];
        const std::size_t offset = out.size();
        put16(out, trace.blockId);
        put16(out, 0);
        put32(out, 0);
        put32(out, trace.sampleCount);
        out += static_cast<char>(trace.dataFormatCode);
        out.append(19, ' ');
        if (!writeSeg2Strings(trace.keywords, out, why))
            return false;
        padToFour(out);
        // Covers the 32 fixed bytes, the keywords and the padding, so the samples start at offset
        // + block.
        const std::size_t block = out.size() - offset;
        if (block > std::numeric_limits<std::uint16_t>::max())
            return refused(why, "The keywords of SEG-2 trace " + std::to_string(t + 1) +
                                              " are too long for the format");
        // 64 bits wide, so the sum below cannot wrap before it is compared with the 32-bit limit.
        // Both sampleCount and samples are public, so a mismatch between them is refused too.
        const std::uint64_t data = 4ULL * trace.samples.size();
        if (trace.samples.size() != trace.sampleCount || offset + block + data > std::numeric_limits<std::uint32_t>::max())
            return refused(why, "The SEG-2 file would exceed 4 GiB");
        trace.blockSize = static_cast<std::uint16_t>(block);
        trace.dataSize = static_cast<std::uint32_t>(data);
        patch16(out, offset + 2, trace.blockSize);
        patch32(out, offset + 4, trace.dataSize);
        const std::size_t at = out.size();
        out.resize(at + data);
        for (std::size_t i = 0; i < trace.samples.size(); ++i) {
            std::uint32_t bits = 0;
            // memcpy takes the float's bit pattern unchanged and patch32 fixes the byte order:
            // 1.0f is 0x3F800000 and is stored as 00 00 80 3F.
            std::memcpy(&bits, &trace.samples[i], 4);
            patch32(out, at + 4 * i, bits);
        }
        tracePointers[t] = static_cast<std::uint32_t>(offset);
        patch32(out, 32 + 4 * static_cast<std::size_t>(t), tracePointers[t]);
    }
    if (out.size() > static_cast<std::size_t>(std::numeric_limits<qsizetype>::max()))
        return refused(why, "The SEG-2 file is too large");
    bytes = QByteArray(out.data(), static_cast<qsizetype>(out.size()));
    return true;
}

std::ostream& Seg2File::write(std::ostream& out)
{
    QByteArray bytes;
    // No reason is asked for, so it appears just on the error stream; the caller sees failbit.
    if (!toBytes(bytes))
        out.setstate(std::ios::failbit);
    else
        out.write(bytes.constData(), bytes.size());
    return out;
}
