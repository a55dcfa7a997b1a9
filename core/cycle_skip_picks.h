#pragma once
// Picks a cycle off their neighbours. Neighbouring receivers record the same
// wavelet a spacing's traveltime apart; a picker that takes the wrong swing of
// it lands a whole period (or more) early or late, far off the line its
// neighbours give, while the trace shows the first break on that line. Such a
// pick moves onto the cycle where its wavelet lines up with both neighbours'
// and the trace first leaves its noise: exactly where the fill between picks
// would pick the trace were it left without a pick.

#include "first_break_stack.h"

class TomoDocument;

// When a pick counts as a cycle off its neighbours, and where it may go.
struct CycleSkipOptions {
    // A pick is judged only where it lies farther than this from the line
    // through the kept picks on both sides of it (s), and outside the window
    // the fill would search there: half the period of a 100 Hz first break
    // (the fill's widest half window), beyond which the pick is nearer
    // another cycle of the wavelet than the one its neighbours picked.
    double leastSkip = GapFillOptions{}.windowMost;
};

// Moves each kept pick of the shot that lies more than options.leastSkip off
// the line through the kept picks on both sides of it (and outside the
// window the fill searches there) to where the fill between picks would pick
// its trace without it: the first break on that line whose wavelet lines up
// with both neighbours' and before which the trace stays in its noise from
// the shot on. A pick the fill would leave unpicked stays as it is. Each pick
// is judged on the others as they were. The fill is judged with `fill`, the
// run's own fill options: its window, departure, alignment and refusals
// (sound line, ground roll, a trace that left its noise earlier, neighbours
// that are no first breaks), heat-map candidates included. Returns the number
// of picks moved.
int movePicksOffSkippedCycles(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill = {},
                              const CycleSkipOptions& options = {});
