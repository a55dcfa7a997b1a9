#pragma once
// Processing of whole shot records: gain control and automatic improvement.
// Both start from the recorded samples and replace each trace's processed
// (`filtered`) samples, so running them again never compounds.

#include "agc_parameters.h"
#include "finite_samples.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

class TomoDocument;
struct TraceSet;

// The largest absolute value (0 for none); a NaN or infinite sample counts
// as 0, as it does in the gain itself.
template <class Samples>
double peakAmplitude(const Samples& v)
{
    double m = 0.0;
    for (double x : v)
        m = std::max(m, std::fabs(finiteOrZero(x)));
    return m;
}

struct GainControlReport {
    std::vector<int> processedSets; // trace-set indices, in processing order
    std::string firstTraceDebug;    // one line about the first trace processed
    double sharedFactor = 1.0;      // the factor of "preserve relative" (1 when off)
};

// Gain control of the listed trace sets (indices outside the document are
// skipped). Each trace is gained towards targetLevel times its own level
// (mean absolute value for method 1, RMS otherwise). With preserveRelative,
// one factor G / M is shared by every processed trace, G the largest recorded
// amplitude (of the finite samples) and M the largest gained amplitude over
// all processed traces, so the loudest output peaks at G and the ratios
// between traces stay those of the gained traces. Sets each processed set's
// hasFiltered flag.
GainControlReport applyGainControl(TomoDocument& doc, const std::vector<int>& sets, const AGCParameters& p);

// The same on one trace set alone (used by previews): processed samples go to
// out (one vector per trace).
void gainControlTraces(const TraceSet& set, const AGCParameters& p, std::vector<std::vector<double>>& out);

// Automatic improvement of the listed trace sets: each trace's processed
// samples become its recorded samples band-limited to about 14-85 Hz.
// Marks every processed set as holding (and showing) processed samples and
// returns the sets processed.
std::vector<int> autoImproveSets(TomoDocument& doc, const std::vector<int>& sets);
