#pragma once
// Traces read together with their neighbours. A far trace may record its
// first arrival too weakly to be found on it alone, while the receivers
// beside it record the same wavelet a spacing's traveltime apart: lined up on
// it and summed, they lift the arrival out of a noise that grows only as the
// square root of their number. The network run uses them after its check
// and refill: gaps among picked receivers are picked on the sum of their
// neighbours (a pilot), picks that landed on a strong swing are moved back to
// the weak first break the sum shows before it, and the scatter of the picks
// from trace to trace is evened out on the delays at which neighbours share
// their wavelet.

#include <vector>

class TomoDocument;

// Traces on each side of a pick whose samples are summed with its own: two,
// so that five traces lift a weak first break out of the noise by about
// sqrt(5) = 2.2 while spanning no more than four spacings, over which the
// arrival's wavelet and its lead before the swing hardly change.
constexpr int kStackSideTraces = 2;
// The farthest a neighbour is shifted to line it up with the trace (s): its
// pick may lie on the swing a little off the one of the trace, but a shift
// beyond a couple of milliseconds reaches the next cycle of a 100 Hz arrival.
constexpr double kStackAlignMost = 0.002;

// How alike two traces look from their picks on, their picks given as sample
// indices: the largest |correlation| over the first swing and a half period
// after the picks (10 ms, from kStackAlignMost before), one shifted against
// the other by up to kStackAlignMost; 0 where either runs off its samples or
// does not vary. Traces that record one arrival on neighbouring receivers
// reach kLeastWaveletLikeness and more; noise alone seldom does.
double waveletLikeness(const std::vector<double>& a, long long pickA, const std::vector<double>& b, long long pickB,
                       double sampleInterval);
// At this correlation two traces share at least a quarter of their power.
constexpr double kLeastWaveletLikeness = 0.5;

// Moves every kept pick of the shot to where the sum of its trace and its
// kStackSideTraces neighbours on each side of the shot (those that share its
// wavelet, lined up on it and weighed by their noise) first leaves the noise
// (see onsetLeavingNoise), when that lies before the pick and no one
// neighbour makes it: the sum without any one of them leaves the noise before
// the pick as well and the trace itself is louder than its noise from there
// on, or most of the summed traces each stand out of their noise from there
// on. Every pick is judged on the picks as they were, so that a moved pick
// leads no other.
// Returns the number of picks moved; nothing for a bad shot or one whose
// record or spread is missing.
int leadPicksToStackedFirstBreaks(TomoDocument& document, int shot, bool useFiltered);

// Picks the gaps of the shot (receivers without a pick, or whose pick the
// checks rejected) that lie among picked receivers: with two picked receivers
// or more among its kStackSideTraces neighbours on each side of the shot, a
// gap is picked where the sum of those neighbours' samples (30 ms from their
// picks, lined up and weighed by their noise) best fits its trace, slid up to
// a quarter of that sum's period and 3 ms about the time a line through their
// picks gives it, when they correlate by kLeastWaveletLikeness or more there
// and beyond what the trace's noise gives any shift tried
// (correlationBeyondNoise), and the trace rises out of its noise there as
// those neighbours do at their picks (risesAsItsNeighbours). The new picks
// face the branch check (shotOutlierReceivers); those it refuses are
// rejected. A gap so filled is a neighbour of the next ones: rounds of this
// go on until one keeps no new pick, three at the most. Returns the number
// of gaps picked and kept.
int pickGapsOnNeighbourPilot(TomoDocument& document, int shot, bool useFiltered);

// How much better the delay between two neighbouring traces that share their
// wavelet is known than either pick: lining the wavelets up gives it to about
// half the millisecond two picks of one arrival may differ by, so it weighs
// (1 / 0.5)^2 = 4 picks. Chosen among 1, 4 and 10 on the synthetic lines of
// the picking bench and survey 1 (1 and 10 each did better on one and worse
// on the other), checked on survey 2.
constexpr double kNeighbourDelayWeight = 4.0;

// Evens out the scatter of the shot's kept picks along each side of where its
// branches meet: where two picks next to each other lie on traces that share
// their wavelet (waveletLikeness of kLeastWaveletLikeness or more at a shift
// short of kStackAlignMost), that shift tells the delay between their first
// breaks better than the two picks do. The picks move to the times that best
// keep both their own times and those delays (least squares, each delay
// weighing kNeighbourDelayWeight picks), between samples where they fall
// there; a pick without such a neighbour stays. Returns the number of picks moved; nothing for a
// bad shot or one whose record or spread is missing.
int alignPicksOnNeighbourWavelets(TomoDocument& document, int shot, bool useFiltered);
