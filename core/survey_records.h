#pragma once
// Small records of the survey: traces and shot records, the picks of one shot,
// the layers of the starting velocity model and the saved model of before an
// inversion.

#include "pick_states.h"
#include "point2d.h"
#include "trace_samples.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// One seismic trace.
struct Trace {
    int waveType = 4;                 // 4 unset, 3 P-wave file, 2 built from an S-wave pair
    TraceSamples samples;             // samples of a P-wave file
    TraceSamples samplesSX;           // second file of an S-wave pair
    TraceSamples samplesDX;           // first file of an S-wave pair
    TraceSamples filtered;            // after the user's processing; empty when unprocessed
    double sampleInterval = std::numeric_limits<double>::max(); // seconds
    double sourceX = std::numeric_limits<double>::max();
    double sourceZ = 0.0;
    double receiverX = std::numeric_limits<double>::max();
    double receiverZ = 0.0;
    double delay = 0.0;               // time of the first sample after the shot, seconds
    int spreadIndex = std::numeric_limits<int>::max();
    // The second horizontal coordinate of source and receiver as the file gave
    // it (0.0 when the file has none). When it varies, the geometry set-up turns
    // X and Y into positions along the line and sets every Y to the first
    // receiver's.
    double sourceY = 0.0;
    double receiverY = 0.0;
};

// Time after the shot of sample i (fractional indices allowed): the first
// sample is recorded at `delay`, negative when the record starts before the
// shot. Every pick, plot and amplitude window converts through these two.
inline double traceTimeOfSample(const Trace& trace, double i) { return trace.delay + i * trace.sampleInterval; }
inline double traceSampleOfTime(const Trace& trace, double time)
{
    return (time - trace.delay) / trace.sampleInterval;
}

// One shot record as loaded from a seismic file (or a pair of S-wave files).
struct TraceSet {
    std::vector<Trace> traces;
    std::string filename;
    std::string filename_SX;
    std::string filename_DX;
    bool hasFiltered = false;
    bool showFiltered = false;
    int trigger_channel_index = -1;
    // What the reader of the file warned about (traces it left out, a header
    // it could read two ways); shown with the load summary.
    std::vector<std::string> readWarnings;
    // Distance (metres) of the farthest receiver or source of the set from the
    // map line its positions were projected onto (placeOnMapLine), 0 when
    // they were not. Not kept in a project: opening one projects again.
    double offMapLine = 0.0;

    // Throws std::out_of_range when i is not a trace index.
    Trace& getTrace(std::uint32_t i) { return traces.at(i); }
    const Trace& getTrace(std::uint32_t i) const { return traces.at(i); }
};

// The straight line along which the positions of files in map coordinates
// were taken: it starts at (originX, originY), the first receiver, which keeps
// its X, and runs in the unit direction (directionX, directionY). Not kept in a
// project: opening one finds the line again from the files.
struct MapLine {
    bool found = false; // false: the positions of the files were along the line already
    double originX = 0.0;
    double originY = 0.0;
    double directionX = 0.0;
    double directionY = 0.0;
    // Positions farther from the line than this (metres) are reported.
    double allowedOffLine = 0.0;
};

// Turns the X and Y of every trace of the set into its position along the
// line (X) and the line's Y, and records in set.offMapLine how far the
// farthest of them stood from it; returns that distance. Without a line found
// nothing changes and 0 is returned.
double placeOnMapLine(TraceSet& set, const MapLine& line);

// The picks of one shot. Measured times in seconds: > 0 a pick, else one of
// the marks of pick_states.h (never picked, no pick, rejected, trigger channel).
struct TravelTime {
    int indexStesa = -1;              // spread index in the document
    int traceSetID = -1;              // trace set index, -1 without a seismic record
    Point2D shotPos2d;
    std::vector<double> ttMisurati;   // measured, one per receiver of the spread
    std::vector<double> ttCalcolati;  // computed along the last traced ray
    // Where the branches of the picks met when the network's picks were last
    // checked, and the stated shot place that check saw: the refill after the
    // check keeps to it. NaN before any check.
    double arrivalApexX = std::numeric_limits<double>::quiet_NaN();
    double arrivalApexStatedX = std::numeric_limits<double>::quiet_NaN();

    // Entry i, or pickstate::Rejected (reported on the error stream) when i is out of range.
    double getMisurato(std::uint32_t i) const;
    double getCalcolato(std::uint32_t i) const;
};

// One layer of the starting velocity model: velocity v1 at depth d1 to v2 at d2.
struct speedLayer {
    double d1 = 0.0;
    double v1 = 0.0;
    double d2 = 0.0;
    double v2 = 0.0;

    bool operator==(const speedLayer&) const = default;
};

// A model as kept apart from its grid: the one saved before an inversion so
// that it can be restored once, and the one a project file stores.
struct TomographyModelBackup {
    int righe = 0;
    int col = 0;
    int nV = 0;
    double aLato = 0.0;
    std::vector<double> slowness;
    std::vector<double> coef_attenuation;
    std::vector<bool> to_be_draw;
    bool has_ai_filtered = false;
    std::vector<double> ai_filtered_values;
    std::vector<double> ai_diff_values;
    // The starting-model layers the document held with the saved model, so
    // that a restore gives both back. Kept in memory only: a project file
    // stores no layers.
    std::vector<speedLayer> speedLayers;

    // Back to the empty state, releasing the storage of the vectors.
    void clear();
    bool operator==(const TomographyModelBackup&) const = default;
};
