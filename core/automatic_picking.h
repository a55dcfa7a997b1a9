#pragma once
// Helpers shared by the two automatic pickers of the survey document (the
// energy-ratio picker and the neural-network picker).

#include <cstddef>
#include <vector>

#include "noise_statistics.h"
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
// The stretch of time the network's picks are refined in, the same at every
// sample interval (s). After the pick: one energy window at the finest
// interval the network is shown (20 samples of 0.5 ms), over which its
// energy-ratio input rises at an onset, so that its heat map may peak up to
// that much after the onset. Before it: enough of the trace for the
// information criterion to measure the noise on, and no more, as a longer
// stretch of noise lets the split settle on the strong swing after a weak
// first break. 7.5 ms was chosen among 5 to 30 ms on survey 1 and the
// synthetic lines of the picking bench and holds on survey 2; 15 ms and more
// lose a tenth of the picks of survey 1 or the synthetic shots.
constexpr double kNetworkRefineBefore = 0.0075;
constexpr double kNetworkRefineAfter = 0.010;

// The onset a person reading the trace would place: from `onset` on, the
// first sample that leaves the level before it (the mean of the samples a
// little before the onset) by kVisibleShare of the largest swing of the next
// kVisibleSpan seconds, moved back to the start of the flank it lies on. A
// ripple far smaller than the arrival that follows it is passed over; an
// onset already on a visible swing stays. Returns onset itself when it lies
// outside the trace, has too few samples before it or nothing varies.
int visibleOnset(const std::vector<double>& samples, int onset, double sampleInterval);
// A twentieth of the swing is about the smallest rise a person sees on a
// trace drawn to its swing; on the picking bench half of it puts survey 1's
// P90 from 2.2 to 2.6 ms, twice it keeps a late pick more of survey 2 and
// puts its P90 at 4.0 ms. The span is the half period of a 50 Hz first
// break, the swing a person judges the rise against; 5 ms (a quarter
// period) also puts survey 1's P90 at 2.6 ms, 20 ms keeps 2 more late
// picks of survey 2 at 1 ms.
constexpr double kVisibleShare = 0.05;
constexpr double kVisibleSpan = 0.01;

// Where the arrival found at `pick` first leaves the noise: a weak first break
// a period or less before a strong swing, which a split of a window around the
// swing passes over. The noise is measured on a quiet stretch ending one
// period of the arrival (four times its rise from the pick to its first
// crest) before the pick; the samples from there to the pick are split where
// a quieter part best gives way to a louder one, and the onset moves to that
// split only when its louder part stands out of the noise beyond what noise
// alone reaches at the false-alarm rate kLeaveFalseAlarm over the splits
// tried, and lies no more than kLeaveLookBackMost before the pick. Returns
// pick itself when nothing before it stands out, the quiet stretch is too
// short, or the trace cannot be judged there.
int onsetLeavingNoise(const std::vector<double>& samples, int pick, double sampleInterval);
// How a trace rises out of its noise at an onset: the ratio of its power over
// the longest period of a first break from the onset on to the power of its
// noise before it, with the samples each was measured on and the lag-one
// correlation of the noise (see powerRatioBeyondNoise). The noise is the
// stretch from two such periods up to kLeaveLookBackMost before the onset,
// where a weak first break ahead of the swing an onset was found on does not
// reach. Not valid where either part holds fewer samples than a quiet stretch
// must, the noise does not vary or a sample is not finite.
struct PowerRise {
    double ratio = 0.0;
    double quietSamples = 0.0, loudSamples = 0.0;
    double correlation = 0.0;
    bool valid = false;
};
PowerRise powerRiseAt(const std::vector<double>& samples, long long at, double sampleInterval);
// Whether a trace whose rise at its onset is `own` rises as one that records
// what its neighbours (their rises at their picks) record would. Such a trace
// rises about as much as the weaker of them: where half that rise, in the log
// of the ratio, lies beyond what this trace's noise reaches at the false-alarm
// rate kLeaveFalseAlarm, a trace like them falls short of that reach with the
// same small chance, while the noise of a dead channel seldom passes it; the
// trace must then stand out of its noise beyond that reach itself. Elsewhere,
// or where no rise can be measured, the neighbours give no ground to judge the
// trace by, and it passes.
bool risesAsItsNeighbours(const PowerRise& own, const std::vector<PowerRise>& neighbours);
// Periods a first break of a refraction record spans (s): from 500 Hz (a
// hammer on hard ground) down to 20 Hz (a weight drop on soft ground).
constexpr double kLeaveShortestPeriod = 0.002;
constexpr double kLeaveLongestPeriod = 0.05;
// An extreme after the pick counts as the arrival's first crest once it
// reaches this share of the largest swing that follows: smaller ones are
// noise riding on its rise.
constexpr double kLeaveCrestShare = 0.5;
// The farthest a weak first break is looked for before the swing the pick
// found (s), however long the arrival's period: the noise before the first
// breaks of real records is not steady over longer spans. Chosen among 4, 6,
// 8 and 10 ms on the synthetic lines with either survey and checked on the
// other; both ways gave 8 ms, and at 10 ms each survey lost a pick.
constexpr double kLeaveLookBackMost = 0.008;

// Unfiltered samples of the 25 ms that follow a pick (fewer at the end of the
// trace, none when the pick lies beyond it).
std::vector<double> pickAmplitudeWindow(const Trace& trace, int pickSample);
// The samples of a trace the pickers read: the filtered ones when asked for
// and there are some.
std::vector<double> pickedSamples(const Trace& trace, bool useFiltered);
