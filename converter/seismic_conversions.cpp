/*
 * Builds SEG-2 files with a trace table for each, and converts recordings made of header and data
 * files into them. convertDolangToSeg2 reads three series with readDolangSeries, which checks the
 * header and then loads one data file per trace; once all three are in memory it writes them one
 * after another through writeSeismicConversion. That function gets the file content from
 * makeSeg2File and the table from traceTableText. The lists of traces and samples run in parallel,
 * joined by index.
 */
#include "seismic_conversions.h"

#include "output_file.h"
#include "traveltime_text.h"

#include <iostream>

namespace {

// Where the file name starts in a path (after its last folder separator).
std::size_t fileNameStart(const std::string& path)
{
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.rfind('/');
#endif
    return slash == std::string::npos ? 0 : slash + 1;
}

} // namespace

std::string pathWithoutExtension(const std::string& path)
{
    // Only a '.' of the file name starts an extension; a '.' in a folder name
    // does not.
    const std::size_t dot = path.rfind('.');
    // For /data.v1/shot the last '.' is at 5 and the name starts at 9, so the path comes back
    // whole; /data/shot.su becomes /data/shot.
    return dot == std::string::npos || dot < fileNameStart(path) ? path : path.substr(0, dot);
}

std::string folderOf(const std::string& path)
{
    return path.substr(0, fileNameStart(path));
}

std::string traceTableText(const std::vector<Seg2TraceInfo>& traces)
{
    std::string text = "TRACE_SORT   AS_ACQUIRED\n"
                       "UNITS\t\tMETERS\n"
                       "\n"
                       "                  Time    Sample\n"
                       "Trace   No. of    Delay   Interval       Receiver Location\n"
                       "No.     Samples   (s)     (s)        X           Y         Z\n";
    for (std::size_t t = 0; t < traces.size(); ++t) {
        const Seg2TraceInfo& i = traces[t];
        text += std::to_string(t + 1) + "    " + std::to_string(i.sampleCount) + "      " +
                seg2NumberText(i.delay) + "     " + seg2NumberText(i.sampleInterval) + "     " +
                seg2NumberText(i.receiverX) + "      " + seg2NumberText(i.receiverY) + "      " +
                seg2NumberText(i.receiverZ) + "\n";
    }
    return text;
}

Seg2File makeSeg2File(const std::vector<Seg2TraceInfo>& traces, const std::vector<std::vector<float>>& samples)
{
    Seg2File file;
    file.addKeyword("TRACE_SORT", "AS_ACQUIRED");
    file.addKeyword("UNITS", "METERS");
    // samples must have an entry for each trace, with at least that trace's sampleCount values in
    // it. addTrace copies them, so the file does not depend on the vectors afterwards.
    for (std::size_t t = 0; t < traces.size(); ++t) {
        std::cout << "TraceINDEX : " << t << '\n';
        file.addTrace(traces[t], samples[t].data());
    }
    return file;
}

// Builds the SEG-2 bytes (refused beyond the format's limits), writes the
// trace table file, which stays as the record of the conversion, then the
// SEG-2 file, each completely or not at all.
int writeSeismicConversion(const std::vector<Seg2TraceInfo>& traces, const std::vector<std::vector<float>>& samples,
                           const std::string& tablePath, const std::string& outputPath, std::string* why)
{
    Seg2File file = makeSeg2File(traces, samples);
    QByteArray bytes;
    if (!file.toBytes(bytes, why))
        return 1;
    const std::string table = traceTableText(traces);
    // The save's own reason goes to the error stream alone; why receives the message that names
    // the table.
    if (!saveOutputFile(tablePath, QByteArray(table.data(), static_cast<qsizetype>(table.size())), nullptr))
        return conversionFailure(why, "Error in opening file " + tablePath);
    // When this save fails, the table just written stays on disk.
    return saveOutputFile(outputPath, bytes, why) ? 0 : 1;
}

namespace {

// traces[t] and samples[t] belong together; table and output are paths, set last, once the whole
// series has been read.
struct DolangSeries {
    std::vector<Seg2TraceInfo> traces;
    std::vector<std::vector<float>> samples;
    std::string table;
    std::string output;
};

// Leading-integer value of a line the way the recording's files hold it
// (blanks and a sign allowed, the number ends at the first other character).
bool lineInteger(std::string_view line, long long& value)
{
    return ttio::integerPrefix(line, value);
}

int readDolangSeries(const std::string& base, char letter, DolangSeries& series, std::string* why)
{
    const std::string tag = std::string(1, letter) + "DT";
    const std::string headerPath = base + "." + tag;
    std::string text;
    if (ttio::loadWholeFile(headerPath, text) != ttio::LoadResult::Ok)
        return conversionFailure(why, "Error in reading file " + headerPath);
    ttio::TextCursor header(text);
    std::string_view line;
    bool more = header.nextLine(line);
    // Skips leading lines that begin with a quote; the first other line, even an empty one, is
    // taken as the trace count below.
    while (more && !line.empty() && line.front() == '"')
        more = header.nextLine(line);
    // Trace count, two unused lines, delay, samples per trace, sampling rate.
    long long values[6] = {};
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            more = header.nextLine(line);
        if (!more || ((i == 0 || i >= 3) && (!lineInteger(line, values[i]) || values[i] < 0)))
            return conversionFailure(why, "Header " + headerPath + " is incomplete or holds a value that is "
                                                                  "not a count");
    }
    const long long traceCount = values[0], delay = values[3], sampleCount = values[4], rate = values[5];
    if (rate <= 0)
        return conversionFailure(why, "Header " + headerPath + " gives no sampling rate");
    if (traceCount > static_cast<long long>(seg2MaxTraces))
        return conversionFailure(why, "Header " + headerPath + " announces more traces than a SEG-2 file holds");
    // A header with zero traces passes, and its series becomes a SEG-2 file without traces.
    if (sampleCount == 0 && traceCount > 0)
        return conversionFailure(why, "Header " + headerPath + " gives no samples per trace");
    // 0xffffffff / 4 is 1073741823, the largest count whose 4-byte samples fit a 32-bit data size;
    // the limit also keeps the cast to 32 bits below exact.
    if (sampleCount > 0xffffffffLL / 4)
        return conversionFailure(why, "Header " + headerPath + " announces too many samples per trace");

    for (long long t = 1; t <= traceCount; ++t) {
        // At least two digits: trace 1 of series A is read from base.A01, trace 100 from
        // base.A100.
        std::string number = std::to_string(t);
        if (number.size() < 2)
            number = "0" + number;
        const std::string dataPath = base + "." + std::string(1, letter) + number;
        if (ttio::loadWholeFile(dataPath, text) != ttio::LoadResult::Ok)
            return conversionFailure(why, "Error in reading file " + dataPath);
        ttio::TextCursor data(text);
        std::vector<float> samples;
        for (long long s = 0; s < sampleCount; ++s) {
            long long v = 0;
            // Needs sampleCount lines that begin with an integer; lines beyond them are ignored.
            if (!data.nextLine(line) || !lineInteger(line, v))
                return conversionFailure(why, "Data file " + dataPath + " holds fewer than " +
                                                  std::to_string(sampleCount) + " samples");
            samples.push_back(static_cast<float>(v));
        }
        Seg2TraceInfo info;
        info.sampleCount = static_cast<std::uint32_t>(sampleCount);
        info.delay = static_cast<double>(delay);
        info.sampleInterval = 1.0 / static_cast<double>(rate);
        series.traces.push_back(info);
        series.samples.push_back(std::move(samples));
    }
    // For series A, the base /data/line gives /data/tmp_ADT and /data/line_ADT_dolang.seg2.
    series.table = folderOf(base) + "tmp_" + tag;
    series.output = base + "_" + tag + "_dolang.seg2";
    return 0;
}

} // namespace

int convertDolangToSeg2(std::string base, std::string* why)
{
    // Every series is read and checked before any output is written.
    DolangSeries series[3];
    const char letters[3] = {'A', 'C', 'R'};
    for (int s = 0; s < 3; ++s)
        if (readDolangSeries(base, letters[s], series[s], why) != 0)
            return 1;
    // A series written before a failure stays; the message tells which did
    // and which were not converted.
    for (int s = 0; s < 3; ++s) {
        // Kept apart from why, which receives it together with the lists built below.
        std::string reason;
        if (writeSeismicConversion(series[s].traces, series[s].samples, series[s].table, series[s].output,
                                   &reason) == 0)
            continue;
        std::string written, skipped;
        for (int w = 0; w < s; ++w)
            written += (w > 0 ? ", " : "") + series[w].output + " with its table " + series[w].table;
        // A failure at s = 1 gives "CDT and RDT", at s = 0 "ADT, CDT and RDT"; the series that
        // failed counts as not converted.
        for (int k = s; k < 3; ++k)
            skipped += std::string(k == s ? "" : (k == 2 ? " and " : ", ")) + letters[k] + "DT";
        const std::string more = (written.empty() ? std::string() : "Written before: " + written + ". ") +
                                 "Not converted: the series " + skipped + ".";
        std::cerr << more << '\n';
        if (why)
            *why = reason + "\n" + more;
        return 1;
    }
    return 0;
}
