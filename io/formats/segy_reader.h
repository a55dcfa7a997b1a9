#pragma once
// Reader of SEG-Y shot records: one shot gather of equally long traces after
// the 3600-byte file header (and any extended textual headers).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDataStream>

#include "raw_trace.h"

class Logger;

// What the file header tells about the traces of one SEG-Y file.
struct SegyLayout {
    bool bigEndian = false;
    int formatCode = 0;
    std::uint32_t samplesPerTrace = 0;
    // Seconds between samples.
    double sampleInterval = 0.0;
    // Offset of the first trace and length of every trace, in bytes.
    std::uint64_t firstTrace = 3600;
    std::uint64_t traceLength = 0;
    // The trace headers carry the time scalar of bytes 215-216 (revision 1 and later).
    bool timeScalar = false;
    // Traces per ensemble as the binary header gives them (0: not given).
    std::uint16_t tracesPerEnsemble = 0;
};

// Opens a SEG-Y file, decides its byte order and reads the file header.
// Fills the trace count, the trace offsets and the layout and returns a stream
// over the whole file, or null when the file cannot be opened, is truncated
// before its first trace, or uses a sample format the standard does not define
// (then an error is logged).
std::unique_ptr<QDataStream> openSegyStream(const std::string& path, unsigned& traceCount,
                                            std::vector<std::uint64_t>& traceOffsets, SegyLayout& layout,
                                            Logger* logger = nullptr);

// Reads the traces of a SEG-Y file (path in UTF-8) and appends one record per
// trace, in file order. Result 0 read, 1 not readable (nothing appended).
// A file of one shot gives all its traces; dead and auxiliary traces, and
// source positions a small fraction of the receiver spacing apart, belong to
// the shot. A file of several shots gives the traces of its first shot, with a
// warning that tells what was left out. Bytes after the last complete trace
// (a file that ends inside a trace) are left out with a warning that gives
// their number. Warnings on a file that was read are logged and, in the second
// form, added to warnings.
int readSegyFile(const std::string& path, std::vector<RawTrace>& traces, Logger* logger = nullptr);
int readSegyFile(const std::string& path, std::vector<RawTrace>& traces, Logger* logger,
                 std::vector<std::string>* warnings);

// The same on bytes already in memory; name is used only in messages.
int readSegyBytes(const QByteArray& bytes, const std::string& name, std::vector<RawTrace>& traces,
                  Logger* logger = nullptr);
int readSegyBytes(const QByteArray& bytes, const std::string& name, std::vector<RawTrace>& traces, Logger* logger,
                  std::vector<std::string>* warnings);
