#pragma once
// What SEG-Y and Seismic Unix reading share once a format's own scanner has
// decided the byte order and found every trace: opening the file, the stream
// over it and the decoding of the traces.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDataStream>

#include "raw_trace.h"
#include "segy_reader.h"

class Logger;

namespace seismicio {

// Checks a file's bytes and, when they hold whole traces, fills the trace
// count, the trace offsets and the layout; logs why not otherwise.
using SegyStyleScanner = bool (*)(const QByteArray& bytes, const std::string& name, Logger* logger,
                                  unsigned& traceCount, std::vector<std::uint64_t>& offsets, SegyLayout& layout);

// Checks the decoded traces as a whole; false (with a logged reason) refuses
// the file.
using SegyStyleAcceptor = bool (*)(const std::vector<RawTrace>& traces, const std::string& name, Logger* logger);

struct SegyStyleFormat {
    const char* label;  // "segy", "su": shown in "opening <label> file <path>"
    const char* reader; // name given in log lines
    SegyStyleScanner scan;
    SegyStyleAcceptor accept = nullptr; // none: every file that scans is read
};

std::unique_ptr<QDataStream> openSegyStyleStream(const SegyStyleFormat& format, const std::string& path,
                                                 unsigned& traceCount, std::vector<std::uint64_t>& traceOffsets,
                                                 SegyLayout& layout, Logger* logger);

// Result 0 read, 1 not readable (nothing appended).
int readSegyStyleBytes(const SegyStyleFormat& format, const QByteArray& bytes, const std::string& name,
                       std::vector<RawTrace>& traces, Logger* logger);
int readSegyStyleFile(const SegyStyleFormat& format, const std::string& path, std::vector<RawTrace>& traces,
                      Logger* logger);

} // namespace seismicio
