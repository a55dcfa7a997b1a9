#pragma once
// Helpers shared by the two automatic pickers of the survey document (the
// energy-ratio picker and the neural-network picker).

#include <cstddef>
#include <vector>

#include "trace_samples.h"

struct Trace;

// A time computed from a sample index and the interval comes back within
// rounding of that sample: within this share of a sample it is taken as the
// sample itself, and a span this close to whole samples as that many.
constexpr double kWholeSampleTolerance = 1e-6;

// A sample interval (seconds) that samples can be timed with: positive and finite.
bool isValidSampleInterval(double dt);

// Whole samples of interval dt (valid) it takes to span `span` seconds: a
// span within rounding of whole samples counts as that many.
long long samplesSpanning(double span, double dt);

// Whether traces sampled at intervals a and b (valid) are sampled alike: within
// a millionth of b of each other, as headers that write an interval rounded
// give it.
bool sameSampleInterval(double a, double b);

// A trace built from a pair of S-wave files (waveType 2) gets as samples the
// difference samplesSX - samplesDX, over the samples both hold; other traces
// are left alone.
void makeDifferenceTrace(Trace& trace);

// Index of the first sample recorded at or after the shot (time 0): 0 for a
// trace that starts at or after the shot (or cannot be timed), sampleCount when
// the whole trace lies before it.
std::size_t firstSampleAfterShot(const Trace& trace, std::size_t sampleCount);

// The samples from the shot on (see firstSampleAfterShot); pickers search only
// these, so a pre-trigger part never yields a pick.
std::vector<double> samplesAfterShot(const Trace& trace, const TraceSamples& samples);

// Whole sample index at a time after the shot (seconds): the sample the time
// falls in, a time within a millionth of a sample of a sample's own time
// counting as that sample. May be negative or beyond the trace.
long long sampleIndexAtTime(const Trace& trace, double time);

// How far apart two automatic picks of one arrival may lie and still agree,
// the least spread a check of picks against their neighbours allows: careful
// picks of real records scatter by about a millisecond from trace to trace,
// and each of two picks may be off by a sample and a half (its own sample and
// the refinement's step), so never less than three samples.
constexpr double kPickAgreement = 0.001;
constexpr double kPickAgreementSamples = 3.0;
double pickAgreementFloor(double sampleInterval);

// The short energy window both automatic pickers see a trace through
// (samples): the energy-ratio picker's own window, and the most the short
// window of the network's energy-ratio input channel spans. Either picker
// resolves an onset only to within such windows, whatever the sample interval.
constexpr unsigned kEnergyWindowSamples = 20;
// The window the energy-ratio picker refines its picks in (samples before and
// after the coarse pick), in those windows: its pick comes up to about three
// windows after the onset (the rise of the energy over a window), or up to one
// before it. Being tied to the picker's resolution, it follows the sample
// interval: 7.5 and 2.5 ms at 0.125 ms, 60 and 20 ms at 1 ms.
constexpr unsigned kOnsetRefineBefore = 3 * kEnergyWindowSamples;
constexpr unsigned kOnsetRefineAfter = kEnergyWindowSamples;

// Unfiltered samples of the 25 ms that follow a pick (fewer at the end of the
// trace, none when the pick lies beyond it).
std::vector<double> pickAmplitudeWindow(const Trace& trace, int pickSample);
// The samples of a trace the pickers read: the filtered ones when asked for
// and there are some.
std::vector<double> pickedSamples(const Trace& trace, bool useFiltered);
