#pragma once
// Seismic side of Convert2Quovera: Seismic Unix files and Dolang recordings
// become SEG-2 files beside their input, each with a trace table text file
// beside it that records the per-trace values and stays after the conversion
// (a new conversion of the same input overwrites both). Result 0 when every
// output was written, 1 on failure (one line on the error stream, the reason
// in *why); a conversion that fails before writing writes no file at all.

#include "seg2_writer.h"

#include <string>
#include <vector>

// Text of the trace table file: two keyword lines, headings and one row per
// trace (number from 1, samples, delay, interval, receiver x, y, z).
std::string traceTableText(const std::vector<Seg2TraceInfo>& traces);

// A SEG-2 file with the keywords TRACE_SORT AS_ACQUIRED and UNITS METERS and
// one trace per entry; samples[t] holds trace t's samples.
Seg2File makeSeg2File(const std::vector<Seg2TraceInfo>& traces, const std::vector<std::vector<float>>& samples);

// Writes the trace table file and the SEG-2 file of the traces (the SEG-2
// content is checked first, so nothing is written when the format cannot
// hold it).
int writeSeismicConversion(const std::vector<Seg2TraceInfo>& traces, const std::vector<std::vector<float>>& samples,
                           const std::string& tablePath, const std::string& outputPath, std::string* why);

// The path without the extension of its file name: cut at the last '.' of
// the file name, the folder kept whatever dots it holds (the whole path when
// the file name has no '.').
std::string pathWithoutExtension(const std::string& path);
// The folder part of a path, with its closing separator ("" for a bare name).
std::string folderOf(const std::string& path);

// base.su -> base_tmp (table) and base.seg2, timed like the Seismic Unix record; refused when
// either output is the input itself (base.seg2 for an input named so). A record that
// starts after the shot cannot be told so in SEG-2: its traces get leading
// zero samples from the shot on, and *warning (when given) says so. It also
// names the bytes left out after the last complete trace of a file that ends
// inside one, and traces whose own source positions differ from the first
// trace's, which every trace is given.
int convertSuToSeg2(std::string input, std::string* why = nullptr, std::string* warning = nullptr);

// base.ADT/.CDT/.RDT with data files base.A01, base.A02, ... -> base_ADT_dolang.seg2
// and so on, with the tables tmp_ADT, tmp_CDT and tmp_RDT in base's folder.
// All three series are read before any is written; when writing one fails,
// the series written before it stay, and *why names them and the series not
// converted.
int convertDolangToSeg2(std::string base, std::string* why = nullptr);
