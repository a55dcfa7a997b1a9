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

class ByteView;

// Checks a file's bytes and, when they hold whole traces, fills the trace
// count, the trace offsets and the layout (and sets the view's byte order);
// logs why not otherwise. Warnings on a file that is read are logged and added
// to warnings.
using SegyStyleScanner = bool (*)(ByteView& file, const std::string& name, Logger* logger, unsigned& traceCount,
                                  std::vector<std::uint64_t>& offsets, SegyLayout& layout,
                                  std::vector<std::string>* warnings);

// Looks at the traces of a scanned file as a whole, before any is decoded,
// and tells how many of them, from the first, the file gives; may log and add
// warnings.
using SegyStyleSelector = std::size_t (*)(const ByteView& file, const std::vector<std::uint64_t>& offsets,
                                          const SegyLayout& layout, const std::string& name, Logger* logger,
                                          std::vector<std::string>* warnings);

struct SegyStyleFormat {
    const char* label;  // "segy", "su": shown in "opening <label> file <path>"
    const char* reader; // name given in log lines
    SegyStyleScanner scan;
    // None: every trace of a file that scans is read. Otherwise traces are
    // read while those that record a shot (by recordsShot of their trace
    // identification code) share one source position; at another position
    // select chooses the traces the file gives.
    SegyStyleSelector select = nullptr;
    bool (*recordsShot)(std::int16_t id) = nullptr;
};

std::unique_ptr<QDataStream> openSegyStyleStream(const SegyStyleFormat& format, const std::string& path,
                                                 unsigned& traceCount, std::vector<std::uint64_t>& traceOffsets,
                                                 SegyLayout& layout, Logger* logger);

// Result 0 read, 1 not readable (nothing appended).
int readSegyStyleBytes(const SegyStyleFormat& format, const QByteArray& bytes, const std::string& name,
                       std::vector<RawTrace>& traces, Logger* logger, std::vector<std::string>* warnings);
int readSegyStyleFile(const SegyStyleFormat& format, const std::string& path, std::vector<RawTrace>& traces,
                      Logger* logger, std::vector<std::string>* warnings);

} // namespace seismicio
