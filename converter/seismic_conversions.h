#pragma once
// Seismic side of Convert2Quovera: Seismic Unix files and Dolang recordings
// become SEG-2 files beside their input; the per-trace values are printed as
// a trace table on the standard output. Result 0 when every output was
// written, 1 on failure (one line on the error stream, the reason in *why); a
// failed conversion writes no SEG-2 file and leaves no other file behind.

#include "seg2_writer.h"

#include <string>
#include <vector>

// Text of the trace table file: two keyword lines, headings and one row per
// trace (number from 1, samples, delay, interval, receiver x, y, z).
std::string traceTableText(const std::vector<Seg2TraceInfo>& traces);

// A SEG-2 file with the keywords TRACE_SORT AS_ACQUIRED and UNITS METERS and
// one trace per entry; samples[t] holds trace t's samples.
Seg2File makeSeg2File(const std::vector<Seg2TraceInfo>& traces, const std::vector<std::vector<float>>& samples);

// Writes the SEG-2 file of the traces (the SEG-2 content is checked first, so
// nothing is written when the format cannot hold it).
int writeSeismicConversion(const std::vector<Seg2TraceInfo>& traces, const std::vector<std::vector<float>>& samples,
                           const std::string& outputPath, std::string* why);

// The path up to its last '.' (the whole path without one).
std::string pathWithoutExtension(const std::string& path);

// base.su -> base.seg2, timed like the Seismic Unix record. A record that
// starts after the shot cannot be told so in SEG-2: its traces get leading
// zero samples from the shot on, and *warning (when given) says so.
int convertSuToSeg2(std::string input, std::string* why = nullptr, std::string* warning = nullptr);

// base.ADT/.CDT/.RDT with data files base.A01, base.A02, ... -> base_ADT_dolang.seg2
// and so on.
int convertDolangToSeg2(std::string base, std::string* why = nullptr);
