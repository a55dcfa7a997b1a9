#pragma once
// Helpers shared by the two automatic pickers of the survey document (the
// energy-ratio picker and the neural-network picker).

#include <cstddef>
#include <vector>

#include "trace_samples.h"

struct Trace;

// A sample interval (seconds) that samples can be timed with: positive and finite.
bool isValidSampleInterval(double dt);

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

// Onset refinement by the Akaike information criterion. The N samples from
// coarse - before to coarse + after (cut to the trace) are split in two after
// every k-th sample that leaves at least three samples on each side and whose
// second part varies more than the first; the split with the least
//   k ln(var of the first k) + (N - k) ln(var of the other N - k),
// the one that best tells quiet noise from the signal that follows it, gives
// the onset: the last sample of the quiet part, where the signal leaves it.
// Returns coarse itself when it lies outside the trace, or the window is too
// short, holds a value that is not finite, does not vary (a dead or constant
// trace) or has no such split.
int refineOnsetByAic(const std::vector<double>& samples, int coarse, unsigned before, unsigned after);

// How far apart two automatic picks of one arrival may lie and still agree,
// the least spread a check of picks against their neighbours allows: careful
// picks of real records scatter by about a millisecond from trace to trace,
// and each of two picks may be off by a sample and a half (its own sample and
// the refinement's step), so never less than three samples.
constexpr double kPickAgreement = 0.001;
constexpr double kPickAgreementSamples = 3.0;
double pickAgreementFloor(double sampleInterval);

// The window both automatic pickers refine their picks in (samples before and
// after the coarse pick): the onset is found from a pick up to about three
// energy-ratio windows (of 20 samples) after it, or most of one before it.
constexpr unsigned kOnsetRefineBefore = 60;
constexpr unsigned kOnsetRefineAfter = 20;

// The onset a person reading the trace would place: from `onset` on, the
// first sample that leaves the level before it (the mean of the samples a
// little before the onset) by kVisibleShare of the largest swing of the next
// kVisibleSpan seconds, moved back to the start of the flank it lies on. A
// ripple far smaller than the arrival that follows it is passed over; an
// onset already on a visible swing stays. Returns onset itself when it lies
// outside the trace, has too few samples before it or nothing varies.
int visibleOnset(const std::vector<double>& samples, int onset, double sampleInterval);
constexpr double kVisibleShare = 0.05;
constexpr double kVisibleSpan = 0.01;

// Unfiltered samples of the 25 ms that follow a pick (fewer at the end of the
// trace, none when the pick lies beyond it).
std::vector<double> pickAmplitudeWindow(const Trace& trace, int pickSample);
