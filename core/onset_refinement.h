#pragma once
// Where on a trace an arrival starts: the split of a stretch of samples in
// a quieter and a louder part (the energy-ratio picker's refinement), the
// weak first break before a strong swing (the network run's look-back), and
// how a trace rises out of its noise there.

#include <cstddef>
#include <vector>

// A variance below this share of a window's own is taken as this much, so
// that a part that happens not to vary does not win a split by a logarithm
// running to minus infinity.
constexpr double kVarianceFloorShare = 1e-12;
// Fewest samples on either side of an onset refinement's split: the fewest
// whose spread about their own mean rests on more than one difference.
constexpr std::size_t kAicShortestPart = 3;
// The quiet stretch an onset is measured against (s): several periods of the
// noise that hides a first break (above a few hundred hertz), short enough for
// that noise to stay alike over it. It must span at least
// kQuietLeastShare of that (the shot itself or the start of the record may cut
// it short) and hold enough samples for its RMS to be measured within about a
// quarter of its value.
constexpr double kQuietSpan = 0.015;
// A quarter of the span still holds a period or more of that noise; eight
// samples measure an RMS to within about a quarter (1 / sqrt(2 * 8)).
constexpr double kQuietLeastShare = 0.25;
constexpr long long kQuietLeastSamples = 8;
// The shortest rise an arrival keeps up (s): a quarter period of a 250 Hz
// first break, so that the rise of any first break counts and a burst of
// noise does not.
constexpr double kOnsetRunSpan = 0.001;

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

// The split of a run of squares (about a noise level) into a quieter part
// and a louder one after it that fits best by the Akaike criterion: squares
// holds their running sums (squares[k], the sum of the first k, so that
// squares.back() sums them all), the split lies after the first k of them
// for k in [from, to) (never 0, never all), the louder part varying more
// than the quieter; variances below `floor` count as floor. at -1 for no
// such split; ratio is the louder part's mean square over the quieter's.
struct QuietLoudSplit {
    long long at = -1;
    double ratio = 0.0;
};
QuietLoudSplit splitQuietFromLoud(const std::vector<double>& squares, std::size_t from, std::size_t to, double floor);
// The running sums splitQuietFromLoud takes, of the squares of
// samples[from, end) about the level (mean) of the quiet stretch
// samples[from, quietEnd): element k sums the first k squares. Empty unless
// from < quietEnd <= end <= samples.size().
std::vector<double> squaresAboutQuietLevel(const std::vector<double>& samples, long long from, long long quietEnd,
                                           long long end);

// The farthest a weak first break is looked for before the swing the pick
// found (s), however long the arrival's period: the noise before the first
// breaks of real records is not steady over longer spans, and a period of a
// 125 Hz first break or more is looked back over (docs/picking-tuning.md).
constexpr double kLeaveLookBackMost = 0.008;

// Where the arrival found at `pick` first leaves the noise: a weak first break
// a period or less before a strong swing, which a split of a window around the
// swing passes over. The noise is measured on a quiet stretch ending one
// period of the arrival (four times its rise from the pick to its first
// crest) before the pick; the samples from there to the pick are split where
// a quieter part best gives way to a louder one, and the onset moves to that
// split only when its louder part stands out of the noise beyond what noise
// alone reaches at the false-alarm rate kLeaveFalseAlarm over the splits
// tried (the noise's correlation measured over up to two of the longest
// periods before the quiet stretch's end), and lies no more than lookBackMost
// (s) before the pick. Returns
// pick itself when nothing before it stands out, the quiet stretch is too
// short, or the trace cannot be judged there.
int onsetLeavingNoise(const std::vector<double>& samples, int pick, double sampleInterval,
                      double lookBackMost = kLeaveLookBackMost);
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

// Root mean square of samples[first, last) about their mean; 0 for none.
double rmsOf(const std::vector<double>& samples, std::size_t first, std::size_t last);
