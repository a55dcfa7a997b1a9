// Seismic Unix file to SEG-2 file.

#include "seismic_conversions.h"

#include "output_file.h"
#include "su_reader.h"

int convertSuToSeg2(std::string input, std::string* why)
{
    std::vector<RawTrace> raw;
    if (readSuFile(input, raw) != 0)
        return conversionFailure(why, "Cannot read the Seismic Unix file " + input);
    if (raw.empty())
        return conversionFailure(why, "The Seismic Unix file " + input + " holds no trace");
    if (raw.size() > seg2MaxTraces)
        return conversionFailure(why, "A SEG-2 file holds at most " + std::to_string(seg2MaxTraces) + " traces; " +
                                          input + " has " + std::to_string(raw.size()));

    // One shot per file: every trace carries the first trace's source.
    const double sourceX = raw.front().sourceX, sourceY = raw.front().sourceY, sourceZ = raw.front().sourceZ;
    std::vector<Seg2TraceInfo> traces;
    std::vector<std::vector<float>> samples;
    traces.reserve(raw.size());
    samples.reserve(raw.size());
    for (const RawTrace& r : raw) {
        if (r.samples.size() > 0xffffffffULL / 4)
            return conversionFailure(why, "A trace of " + input + " is too long for a SEG-2 file");
        Seg2TraceInfo info;
        info.sampleCount = static_cast<std::uint32_t>(r.samples.size());
        info.sampleInterval = r.sampleInterval;
        info.delay = r.delay;
        info.receiverX = r.receiverX;
        info.receiverY = r.receiverY;
        info.receiverZ = r.receiverZ;
        info.sourceX = sourceX;
        info.sourceY = sourceY;
        info.sourceZ = sourceZ;
        traces.push_back(info);
        samples.emplace_back(r.samples.begin(), r.samples.end());
    }
    const std::string base = pathWithoutExtension(input);
    return writeSeismicConversion(traces, samples, base + "_tmp", base + ".seg2", why);
}
