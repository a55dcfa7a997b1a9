// Seismic Unix file to SEG-2 file.

#include "seismic_conversions.h"

#include "output_file.h"
#include "su_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

// Whole samples between the shot and a record that starts `start` seconds
// after it (0 for a record that starts at or before the shot).
std::size_t samplesBeforeStart(double start, double interval)
{
    if (!(start > 0.0) || !(interval > 0.0) || !std::isfinite(start / interval))
        return 0;
    return static_cast<std::size_t>(std::llround(start / interval));
}

std::string millisecondsText(double seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", seconds * 1000.0);
    return text;
}

} // namespace

int convertSuToSeg2(std::string input, std::string* why, std::string* warning)
{
    if (warning)
        warning->clear();
    const std::string base = pathWithoutExtension(input);
    const std::string outputPath = base + ".seg2", tablePath = base + "_tmp";
    for (const std::string& output : {outputPath, tablePath})
        if (!inputAtOutput(output, {input}).empty())
            return conversionFailure(why, "The output file " + output + " is the input file " + input +
                                              "; give the input file another name.");
    std::vector<RawTrace> raw;
    std::vector<std::string> readWarnings;
    if (readSuFile(input, raw, nullptr, &readWarnings) != 0)
        return conversionFailure(why, "Cannot read the Seismic Unix file " + input);
    if (raw.empty())
        return conversionFailure(why, "The Seismic Unix file " + input + " holds no trace");
    if (raw.size() > seg2MaxTraces)
        return conversionFailure(why, "A SEG-2 file holds at most " + std::to_string(seg2MaxTraces) + " traces; " +
                                          input + " has " + std::to_string(raw.size()));

    // A trace the program can load holds samples at a known interval (the
    // file's layout gives every trace the first one's): without, the converted
    // file could not be loaded.
    for (const RawTrace& r : raw)
        if (r.samples.empty() || !std::isfinite(r.sampleInterval) || !(r.sampleInterval > 0.0))
            return conversionFailure(why, "The traces of the Seismic Unix file " + input +
                                              " hold no samples at a sample interval above 0; the converted file "
                                              "could not be loaded");
    // The whole record, with the zero samples before a late start, must fit
    // a SEG-2 file: counted before any of it is built.
    double recordBytes = 0.0;
    for (const RawTrace& r : raw)
        recordBytes += 4.0 * (double(samplesBeforeStart(r.delay, r.sampleInterval)) + double(r.samples.size())) +
                       4096.0;
    if (recordBytes > double(0xffffffffULL))
        return conversionFailure(why, "The traces of " + input + " are too long for a SEG-2 file");

    // One shot per file: every trace carries the first trace's source.
    const double sourceX = raw.front().sourceX, sourceY = raw.front().sourceY, sourceZ = raw.front().sourceZ;
    std::vector<Seg2TraceInfo> traces;
    std::vector<std::vector<float>> samples;
    traces.reserve(raw.size());
    samples.reserve(raw.size());
    double latestStart = 0.0;
    std::size_t padding = 0;
    for (const RawTrace& r : raw) {
        // SEG-2 readers take DELAY as the pre-trigger time whatever its sign,
        // so a record can only start at or before the shot. A later start is
        // kept by zero samples from the shot up to the first recorded one.
        const std::size_t lead = samplesBeforeStart(r.delay, r.sampleInterval);
        constexpr std::size_t mostSamples = 0xffffffffULL / 4;
        if (lead > mostSamples || r.samples.size() > mostSamples - lead)
            return conversionFailure(why, "A trace of " + input + " is too long for a SEG-2 file");
        Seg2TraceInfo info;
        info.sampleCount = static_cast<std::uint32_t>(lead + r.samples.size());
        info.sampleInterval = r.sampleInterval;
        info.delay = r.delay < 0.0 ? r.delay : 0.0;
        info.receiverX = r.receiverX;
        info.receiverY = r.receiverY;
        info.receiverZ = r.receiverZ;
        info.sourceX = sourceX;
        info.sourceY = sourceY;
        info.sourceZ = sourceZ;
        traces.push_back(info);
        std::vector<float> values(lead, 0.0f);
        values.insert(values.end(), r.samples.begin(), r.samples.end());
        samples.push_back(std::move(values));
        if (r.delay > latestStart) {
            latestStart = r.delay;
            padding = lead;
        }
    }
    const int result = writeSeismicConversion(traces, samples, tablePath, outputPath, why);
    if (result != 0)
        return result;
    std::vector<std::string> notes;
    for (const std::string& w : readWarnings)
        notes.push_back("In the Seismic Unix file " + input + ", " + w + ".");
    if (const std::string sources = suSourcePositionsText(raw); !sources.empty())
        notes.push_back("The traces of " + input + " carry " + sources + ". A SEG-2 record is one shot, so every "
                        "trace is given the first trace's source position: " + suSourceText(raw.front()) + ".");
    if (latestStart > 0.0)
        notes.push_back("The Seismic Unix record " + input + " starts " + millisecondsText(latestStart) +
                        " ms after the shot. A SEG-2 record starts at or before the shot, so its traces "
                        "now begin at the shot with " + std::to_string(padding) +
                        " zero samples before the first recorded one (start times rounded to the "
                        "nearest sample).");
    std::string text;
    for (const std::string& note : notes)
        text += (text.empty() ? "" : "\n") + note;
    if (!text.empty()) {
        std::cerr << text << '\n';
        if (warning)
            *warning = text;
    }
    return 0;
}
