#pragma once
// Traces read together with their neighbours: receivers beside each other
// record the same wavelet a spacing's traveltime apart, and the delay at
// which they line up tells how far apart their first breaks lie better than
// two picks do. The network run evens out the scatter of its picks from trace
// to trace with it.

#include <vector>

class TomoDocument;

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

// How much better the delay between two neighbouring traces that share their
// wavelet is known than either pick: lining the wavelets up gives it to about
// half the millisecond two picks of one arrival may differ by, so it weighs
// (1 / 0.5)^2 = 4 picks (docs/picking-tuning.md).
constexpr double kNeighbourDelayWeight = 4.0;

// Evens out the scatter of the shot's kept picks along each side of where its
// branches meet: where two picks next to each other lie on traces that share
// their wavelet (waveletLikeness of kLeastWaveletLikeness or more at a shift
// short of kStackAlignMost), that shift tells the delay between their first
// breaks better than the two picks do. The picks move to the times that best
// keep both their own times and those delays (least squares, each delay
// weighing delayWeight picks), between samples where they fall
// there; a pick without such a neighbour stays. Returns the number of picks moved; nothing for a
// bad shot or one whose record or spread is missing.
int alignPicksOnNeighbourWavelets(TomoDocument& document, int shot, bool useFiltered,
                                  double delayWeight = kNeighbourDelayWeight);
