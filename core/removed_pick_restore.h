#pragma once
// Picks the branch check removed that the kept picks around them vouch for.
// The check judges each pick against the picks as the network made them; a
// pick removed for coming earlier than the picks before it allow, or for
// lying off lines through neighbours some of which went too, may lie on the
// line the kept picks give once the check and the fill are done. Where the
// network's heat map of such a trace peaks on the line through the kept
// picks on both sides, within what two picks of one arrival agree by, the
// trace is picked there again: the picks around it now vouch for what the
// network saw. The peak is the network's own pick where it was sure of the
// trace; where it was not, and took its pick from a second look at the trace
// behind a stretch of noise (often noise just after the shot, which the
// check removed), it is where the network saw the arrival most clearly on the
// trace itself. Where the peak comes earlier than that, within half a cycle
// before the line (the network on the noise just before an emergent break),
// the trace is picked on the line itself, where its wavelet lines up with
// both neighbours' there.

#include "first_break_stack.h"

#include <vector>

class TomoDocument;

// When a pick the branch check removed comes back.
struct RemovedPickOptions {
    // The most the heat map's peak may come before the line through the kept
    // picks on both sides of its trace (s): 1 ms, the agreement of two
    // careful picks of one arrival. Earlier, it lies ahead of what both
    // neighbours recorded, where the network takes the noise before an
    // emergent first break, and the line through two picks already carries
    // their own scatter. Not widened to three samples on coarse records as
    // the fill's floor is: at 1 ms sampling that let picks 2.4 to 2.8 ms
    // before the line back between neighbours that were early themselves
    // (docs/picking-tuning.md).
    double mostEarly = 0.001;
    // The most it may come after that line (s): the farthest the wavelets of
    // neighbouring traces are shifted to line them up (kStackAlignMost),
    // short of the next swing of a 100 Hz arrival, so that the alignment
    // after it still evens it out against its neighbours. Of the values
    // 1 to 5 ms, 2 ms and more restored the most picks on the rows it was
    // chosen on; the smallest of them is taken.
    double mostLate = kStackAlignMost;
    // Whether its wavelet must also line up with both neighbours' (as the
    // fill asks of the candidates it finds on the trace): off. So close to
    // the line through two kept picks a pick cannot be a cycle off them,
    // which is what the test guards a fill against; on the rows the step was
    // chosen on it refused correct picks only (docs/picking-tuning.md).
    bool linedUp = false;
    // Whether a trace whose heat-map peak comes earlier than mostEarly before
    // that line, but within the fill's widest half window before it
    // (GapFillOptions::windowMost, half a cycle of a 100 Hz first break), is
    // picked on the line itself where its wavelet there lines up with both
    // neighbours' and the trace is still in its noise up to it: on. Such a
    // peak is the network's pick on the noise just before an emergent break,
    // which the check removed for coming earlier than the picks before it
    // allow; the kept picks around it place the break, and the wavelet test
    // keeps the line off a trace whose break lies a cycle away. The window
    // is the fill's own half cycle, not a value chosen on data (narrower and
    // wider windows measured against it: docs/picking-tuning.md).
    bool onTheLine = true;
    // The most a restored pick may lie before where its own trace breaks
    // after it (s; traceBreakAfter over ownBreakSearch, tested at that one
    // place): a pick farther before the break it is followed by lies on the
    // noise before it, wrong by the definition of a correct pick however well
    // it sits on the line of its neighbours (those are then early on their
    // own noise with it). 0, the default of the step on its own, tests
    // nothing; the picker's restore after the early-run step sets it to the
    // margin of a correct pick (NetworkPickOptions::removedOwnBreakAfterRuns).
    double ownBreakLaterMost = 0.0;
    // How far after the pick that break is looked for (s): twice the margin
    // of a correct pick, as the early-run step looks after its line
    // (EarlyBreakOptions::runSearch), so that a break up to the margin past
    // the allowed lateness still has as much of itself after it to be told
    // by.
    double ownBreakSearch = 0.010;
    // With ownBreakLaterMost, a place after which the trace shows no break of
    // its own within ownBreakSearch is refused too: a channel that records no
    // arrival (a dead one, noise alone) has none, and there the network's
    // heat map on the neighbours' line is all that places the pick (taken so
    // on a dead channel of the 0.125 ms line on its 62nd noise draw;
    // docs/picking-tuning.md).
    bool noBreakRefused = true;
};

// What the step made of one trace whose pick the branch check removed and
// that has no pick now: restored, or why not (the first reason met).
enum class RemovedPickVerdict {
    Restored,
    NoNetworkPick,    // the network's heat map gives no place on the trace
    NotBetweenPicks,  // the fill's refusal of its place: no kept pick on one
                      // side or a gap too long, falling picks, the sound
                      // line, ground roll or off the samples
    NeighbourNoBreak, // a neighbour's trace leaves its noise well before its pick
    LeftNoiseEarlier, // its own trace leaves its noise before the pick: no first break
    Scattered,        // the kept picks around it scatter about their line so much that
                      // the fill's window there reaches its widest
    OffTheLine,       // more than mostEarly before or mostLate after that line
    NotLinedUp,       // its wavelet does not line up with both neighbours' (linedUp)
    RestoredOnLine,   // picked on the line of the kept picks (onTheLine)
    BreaksLater,      // its own trace breaks more than ownBreakLaterMost after the place,
                      // or (noBreakRefused) not at all within ownBreakSearch
};
const char* removedPickVerdictName(RemovedPickVerdict verdict);

struct RemovedPickJudgement {
    int receiver = -1;
    double offset = 0.0;    // from where the shot's branches meet (m)
    double candidate = 0.0; // the heat map's peak (s), where it has one
    double predicted = 0.0; // the line through the kept picks on both sides (s), where there is one
    double half = 0.0;      // the fill's half window there (s)
    long long at = -1;      // the candidate's sample
    GapFillVerdict fill = GapFillVerdict::Filled; // what the fill made of the trace
    RemovedPickVerdict verdict = RemovedPickVerdict::Restored;
};

// Every trace of the shot whose pick the branch check removed (marked
// rejected) and that is still without one, judged as the step judges it,
// side by side, nearest first. The candidate is the largest value of the
// network's heat map on the trace (TomoDocument::aiHeatMapOfTrace, the map
// the pick is taken from). Its place is the one the fill judges the
// trace at (judgeGapFills with `fill`, the run's fill options): between kept
// picks of its branch, no more than fill.longestGap in a row, along picks
// that do not fall, off the sound line and the ground roll. It comes back
// where both neighbours are first breaks, the trace stays in its noise from
// the shot up to it, the four kept picks around it scatter about their line
// by less than leaves the fill's window at its widest (fill.windowSpreads
// spreads below fill.windowMost: their line then places the first break
// within half a cycle), and it lies no more than options.mostEarly before and
// options.mostLate after the line through the nearest kept picks on both
// sides (and, with options.linedUp, its wavelet lines up with both of
// theirs); with options.onTheLine, a candidate earlier than that but within
// fill.windowMost before the line puts the pick on the line's sample where
// the wavelet there lines up with both neighbours' and the trace is in its
// noise up to it (RestoredOnLine). With options.ownBreakLaterMost, a place
// either way comes back only where its own trace does not break more than
// that after it, and (options.noBreakRefused) breaks within
// options.ownBreakSearch after it at all (BreaksLater).
std::vector<RemovedPickJudgement> judgeRemovedPicks(TomoDocument& document, int shot, bool useFiltered,
                                                    const GapFillOptions& fill = {},
                                                    const RemovedPickOptions& options = {});

// Stores the picks judgeRemovedPicks restores, as automatic picks; returns
// how many were stored.
int restoreRemovedPicks(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill = {},
                        const RemovedPickOptions& options = {});
