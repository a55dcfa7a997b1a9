#pragma once
// Reader of Seismic Unix files: a plain sequence of traces, each a 240-byte
// SEG-Y trace header followed by 4-byte IEEE float samples, no file header.
// Files of either byte order are read; the order is told by the headers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDataStream>

#include "raw_trace.h"
#include "segy_reader.h"

class Logger;

// Opens a Seismic Unix file, decides its byte order and finds its traces
// (the layout has format code 5 and the first trace at offset 0).
// Returns a stream over the whole file, or null when the file cannot be
// opened or is shorter than one trace (then an error is logged).
std::unique_ptr<QDataStream> openSuStream(const std::string& path, unsigned& traceCount,
                                          std::vector<std::uint64_t>& traceOffsets, SegyLayout& layout,
                                          Logger* logger = nullptr);

// Reads the traces of a Seismic Unix file (path in UTF-8) and appends one
// record per trace, in file order. Result 0 read, 1 not readable (nothing
// appended). Bytes after the last complete trace (a file that ends inside a
// trace) are left out with a note in the log and, in the second form, a
// warning added to warnings that gives their number.
int readSuFile(const std::string& path, std::vector<RawTrace>& traces, Logger* logger = nullptr);
int readSuFile(const std::string& path, std::vector<RawTrace>& traces, Logger* logger,
               std::vector<std::string>* warnings);

// Traces of several source positions: a Seismic Unix file has no record of
// its own, so a reader of one shot takes all its traces. "" when every trace
// carries the first trace's source position (x, y and z compared exactly);
// otherwise how many different ones there are and the first trace at another,
// as in "2 different source positions (trace 5 is the first at another one)".
std::string suSourcePositionsText(const std::vector<RawTrace>& traces);
// The source position of a trace as the file gives it: "x 50, y 0, z 0".
std::string suSourceText(const RawTrace& trace);

// The same on bytes already in memory; name is used only in messages.
int readSuBytes(const QByteArray& bytes, const std::string& name, std::vector<RawTrace>& traces,
                Logger* logger = nullptr);
