#pragma once
// Writer of SEG-2 seismic files (the little-endian form, 32-bit float samples).
// The whole file is built in memory, checked against the limits of the format
// and then written in one piece.

#include <QByteArray>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Keyword strings of one block, sorted byte by byte; a keyword is held once.
using Seg2Keywords = std::map<std::string, std::string>;

// Sets a keyword, replacing an earlier value.
void setSeg2Keyword(Seg2Keywords& keywords, const std::string& keyword, const std::string& value);

// The standard keywords of the file descriptor block.
extern const std::vector<std::string> seg2StandardFileKeywords;

// Number text of the keyword values: the shortest text that reads back to the
// same double ("0.00025", "1", "12345.67").
std::string seg2NumberText(double value);

// Largest trace count of a file: the 16-bit pointer block size holds 4 bytes per trace.
inline constexpr std::uint32_t seg2MaxTraces = 16383;

struct Seg2TraceInfo {
    std::uint8_t dataFormatCode = 4;
    std::uint32_t sampleCount = 0;
    double sampleInterval = 0.0; // seconds
    std::uint32_t stack = 1;
    double delay = 0.0; // seconds
    double descalingFactor = 1.0;
    double receiverX = 0.0, receiverY = 0.0, receiverZ = 0.0;
    double sourceX = 0.0, sourceY = 0.0, sourceZ = 0.0;
};

class Seg2Trace {
public:
    // Copies info.sampleCount samples and sets DELAY, DESCALING_FACTOR,
    // RECEIVER_LOCATION, SAMPLE_INTERVAL, STACK and SOURCE_LOCATION.
    Seg2Trace(const Seg2TraceInfo& info, const float* samples);

    std::uint16_t blockId = 0x4422;
    std::uint16_t blockSize = 0;  // set when written
    std::uint32_t dataSize = 0;   // set when written
    std::uint32_t sampleCount = 0;
    std::uint8_t dataFormatCode = 4;
    Seg2Keywords keywords;
    std::vector<float> samples;
};

class Seg2File {
public:
    // Stores a file keyword; a keyword that is not standard is stored too, with
    // a warning on the error stream.
    void addKeyword(const std::string& keyword, const std::string& value);
    void addTrace(const Seg2TraceInfo& info, const float* samples);

    // The bytes of the whole file, or false with a reason in *why when the
    // content exceeds what the format can hold (more than 16383 traces, a
    // keyword string or a trace descriptor longer than 16-bit sizes allow, a
    // file beyond 4 GiB) or a keyword text would break the block (a zero byte
    // or a blank in a keyword). Sets block sizes, data sizes and pointers.
    bool toBytes(QByteArray& bytes, std::string* why = nullptr);
    // Writes the file into a binary stream; the stream is set failed when the
    // content is refused.
    std::ostream& write(std::ostream& out);

    std::uint16_t blockId = 0x3A55;
    std::uint16_t revision = 0;
    std::uint16_t pointerBlockSize = 0;
    std::uint16_t traceCount = 0;
    std::uint8_t stringTerminatorSize = 1;
    std::uint8_t stringTerminator[2] = {0x00, 0x20};
    std::uint8_t lineTerminatorSize = 1;
    std::uint8_t lineTerminator[2] = {0x0A, 0x20};
    std::vector<std::uint32_t> tracePointers;
    Seg2Keywords keywords;
    std::vector<Seg2Trace> traces;
};

// Appends one keyword block as a string list (NOTE last, then a 16-bit zero).
// False when a string is too long for its 16-bit length or a text holds a zero byte.
bool writeSeg2Strings(const Seg2Keywords& keywords, std::string& out, std::string* why = nullptr);
