#pragma once
// Reader of SEG-2 shot records (revision 1, little-endian form).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDataStream>

#include "raw_trace.h"

class Logger;

// Opens a SEG-2 file, checks its mark and reads the trace count and the trace
// pointers. Returns a stream over the file's whole content (owned by the
// caller), or null when the file cannot be opened, lacks the mark, or is too
// short for its pointer block (then an error is logged).
std::unique_ptr<QDataStream> openSeg2Stream(const std::string& path, unsigned& traceCount,
                                            std::vector<std::uint32_t>& tracePointers, Logger* logger = nullptr);

// Reads every trace of a SEG-2 file (path in UTF-8) and appends one record per
// trace, in file order. Result: 0 read; 1 not opened, not SEG-2, truncated,
// inconsistent or of an unknown sample format (nothing appended); 2 some
// trace's SAMPLE_INTERVAL value is unreadable (all traces still appended).
int readSeg2File(const std::string& path, std::vector<RawTrace>& traces, Logger* logger = nullptr);

// The same on bytes already in memory; name is used only in messages.
int readSeg2Bytes(const QByteArray& bytes, const std::string& name, std::vector<RawTrace>& traces,
                  Logger* logger = nullptr);

// Reads the keyword strings of one trace descriptor (raw bytes, zero bytes
// allowed) into the trace: SAMPLE_INTERVAL, SOURCE_LOCATION,
// RECEIVER_LOCATION and DELAY. Result 0, or 2 when the SAMPLE_INTERVAL value
// cannot be read.
int parseSeg2TraceDescriptor(const std::string& strings, RawTrace& trace);

// True when the whole text reads as one decimal number (classic conventions:
// a decimal point, optional sign and exponent; no blanks, no decimal comma).
bool isNumber(const std::string& text);

// Bytes a SEG-2 data block of sampleCount samples takes in data format code
// formatCode, or 0 for a code that is not decoded.
std::uint64_t seg2DataBlockBytes(int formatCode, std::uint64_t sampleCount);
