#pragma once

#include <limits>

#include "trace_samples.h"

// One trace as a seismic file reader hands it over, before it becomes a Trace
// of the survey document. Positions are metres along the line and elevations;
// times are seconds.
struct RawTrace {
    // Amplitudes in file order, converted from the file's sample format.
    TraceSamples samples;
    double sourceX = 0.0;
    double sourceZ = 0.0;
    double receiverX = 0.0;
    double receiverZ = 0.0;
    // Start of the recording relative to the shot; never positive.
    double delay = 0.0;
    // Seconds between samples; the largest finite double until the file gives one.
    double sampleInterval = std::numeric_limits<double>::max();

    // Second horizontal coordinate, 0.0 when the file gives none.
    double sourceY = 0.0;
    double receiverY = 0.0;

    bool hasSampleInterval() const { return sampleInterval != std::numeric_limits<double>::max(); }
};

// Status of every seismic file reader.
enum SeismicReadStatus : int {
    SeismicReadOk = 0,
    // The file cannot be opened, does not carry its format's mark, or is
    // truncated or inconsistent so that it cannot be read safely.
    SeismicReadNotReadable = 1,
    // SEG-2 only: a trace's SAMPLE_INTERVAL value cannot be read.
    SeismicReadBadSampleInterval = 2,
};
