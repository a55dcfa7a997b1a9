#pragma once
// Picks a cycle off their neighbours. Neighbouring receivers record the same
// wavelet a spacing's traveltime apart; a picker that takes the wrong swing of
// it lands a whole period (or more) early or late, far off the line its
// neighbours give, while the trace shows the first break on that line. Such a
// pick moves onto the cycle where its wavelet lines up with both neighbours'
// and the trace first leaves its noise: exactly where the fill between picks
// would pick the trace were it left without a pick.
//
// Picks late on the swing after a weak start. A first break that starts with
// a weak half-cycle before a strong swing is often picked on the swing, half
// a period late; where the neighbours' picks are on the weak start, their
// line says where to look for it, and a start too weak to stand out over a
// whole period of the trace stands out inside that window.
//
// Picks later than the ground lets a first arrival come: from a nearer
// receiver the arrival crosses to a farther one at no less than the slowest
// ground speed, so a pick much later than that is on a later phase where its
// trace has already left the noise.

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

// When a pick counts as late on a first break whose weak start its
// neighbours' line shows, and how the trace must leave its noise there.
struct LateBreakOptions {
    // A pick is judged only where it lies later than the line through the
    // kept picks on both sides of it by more than this (s): 2 ms, twice the
    // agreement of two picks (kPickAgreement), so that a pick merely
    // scattered about its neighbours' line is left to the alignment. Where
    // the branch bends, a first break lies after that line by as much as the
    // lines through the two picks before it and the two after it, carried
    // on to it, allow; each of those is given this margin too, times how
    // much farther it is carried than the two picks lie apart. A run of
    // picks is judged where each lies later than the next two picks beyond
    // the run by more than this (times pickAgreementFloor / kPickAgreement
    // at coarse sampling, where two picks of one arrival differ by three
    // samples).
    double leastLate = 0.002;
    // The shot serves as the nearer pick of the nearest kept pick of each
    // side: time 0 at the shot's place, from which the arrival crosses to the
    // receiver at no less than the slowest arrival. Only on a trace recorded
    // from before the shot, whose noise before it is there to measure.
    bool boundFromShot = true;
};

// Moves each kept pick of the shot that lies more than options.leastLate
// after the line through the kept picks on both sides of it back to where
// its trace first leaves its noise near that line, when it does. Every such
// pick is judged by the fill between picks (with `fill`, the run's own fill
// options) as if none of them had a pick: only where the fill would search
// the trace (it would fill it or finds no departure of its own there, and
// refuses it for none of its other reasons) and the pick lies more than
// options.leastLate after the fill's line. The noise is measured over the
// quiet stretch (kQuietSpan) ending where the fill's window begins; the
// samples from there to the pick are split where a quieter part best gives
// way to a louder one (as onsetLeavingNoise splits them), the split searched
// inside the window only and not within kOnsetRunSpan of its start; and the
// louder part, which ends at the pick (the weak start of the first break,
// not the swing the pick found), must stand out of the noise beyond what
// noise alone reaches at the false-alarm rate kLeaveFalseAlarm shared over
// the window's samples, its squares counted as correlated by the square of
// the noise's lag-one correlation. The neighbours' line, not the trace, says
// where the first break may start; that is why a weaker start counts here
// than onsetLeavingNoise, which searches a whole period before the pick,
// accepts. A pick only ever moves earlier, and never outside the window.
// Picks late together are judged too: a run of kept neighbours (no longer
// than the fill bridges) each later than both of the next two kept picks
// beyond the run by more than options.leastLate (more at coarse sampling, as
// pickAgreementFloor grows), since a first arrival reaches a nearer receiver
// no later than a farther one; such a run is judged with every suspect
// missing, so that the fill's line across it comes from the picks on both
// sides of the run, after the other suspects are judged as above.
// Picks later than the ground lets a first arrival come are judged too: a
// first arrival reaches a receiver no later than it reaches a nearer one of
// the same side plus the time to cross the ground between them at the fill's
// slowest arrival (fill.slowestArrival), so a pick after the least of the
// times the nearer kept picks allow is late, or the nearer pick is early.
// The trace tells which: it is searched from the time of that nearer pick
// (less the agreement of two picks) up to the bound for where it leaves its
// noise, as the windows above are searched, and the pick moves there when it
// does. This reaches the last picks of a side, which have no neighbour beyond
// them to give a line. Not where the air wave may come within that search
// (the fill's sound line). With options.boundFromShot the shot itself (time
// 0 at its place) bounds the nearest kept pick of each side the same way, on
// a trace recorded from before the shot (its noise measured there), where
// the bound lies within the agreement of two picks of the earliest air wave.
// Passes repeat until none moves. Returns the number of moves.
int movePicksBackToNeighbourLine(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill = {},
                                 const LateBreakOptions& options = {});
