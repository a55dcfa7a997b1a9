#pragma once
// Geometry rules shared by the section-view and the 2-D borehole drawings.

#include "borehole_register.h"

#include <vector>

// Depth extent of one histogram bar: the bar spacing when positive, else the
// smallest step (> 1e-9) between consecutive samples, else 0.45 m.
double logBarThickness(const BoreholeLog& log);
// Value drawn at full width: valueMax when positive, else the largest sample
// magnitude, else 1 (never 0).
double logFullScale(const BoreholeLog& log);
// Depth of the bottom of a log's frame (at least 1e-6): the deepest sample,
// for histograms extended by one bar below the last sample.
double logBottomDepth(const BoreholeLog& log);
// One histogram bar: from `top` down to `bottom` (depths, top < bottom).
struct BoreholeLogBar {
    double top;
    double bottom;
    double value;
};
// The bars of a histogram log: each sample's bar runs one bar thickness down,
// stopping at the next sample and at the frame's bottom; empty bars are left out.
std::vector<BoreholeLogBar> logHistogramBars(const BoreholeLog& log);

// Deepest point drawn for a borehole: total depth, layer bases and every
// sample depth (values that are not numbers are ignored).
double boreholeDrawDepth(const Borehole& borehole);
