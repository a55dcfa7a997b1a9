#pragma once
// Picks early on the noise before their first break. A pick earlier than
// the line through its neighbours' picks, on a trace that does not leave its
// noise at the pick, is a pick of noise; where the trace breaks a little
// after it, towards that line, the break is its first arrival. The branch
// check moves such picks only where it condemns them (earlier than the
// picks before them allow); most lie within the branch's scatter.
//
// Some records carry, under their first breaks, swells far slower than any
// first break: the trace drifts a few RMS of its noise up or down over tens
// of milliseconds and the network's pick can land on that drift, a few
// milliseconds before the trace's real rise. Judged on the samples
// themselves, the drift stands out of the noise before it and hides the
// break after it; judged on the trace's change over a millisecond, the drift
// is taken out and the rise shows where it starts.

#include "branch_reach_picks.h"
#include "pick_quality.h"

class TomoDocument;

// Where an early pick moves, and what shows that it is one.
struct EarlyBreakOptions {
    // How far after the pick the break is looked for (s): the margin of a
    // correct pick, as for the branch check's early picks
    // (BranchCheckOptions::movesToBreakWithin). 0 moves nothing.
    double within = BranchCheckOptions{}.movesToBreakWithin;
    // Whether a break of the samples themselves moves the pick (otherwise
    // only the break of their change, on a swell, does).
    bool samplesBreak = true;
    // The span of the difference the swell is taken out by (s): the change
    // of the trace over this time. One millisecond, the coarsest sampling
    // the picker is used on, so that the difference is the same filter at
    // every sample interval (one sample's difference at 0.25 ms is mostly the
    // noise's fastest part).
    double differenceSpan = 0.001;
    // The kept picks this many receivers to each side of a pick, on its side
    // of the shot, give the line it is judged against...
    int neighbours = 2;
    // ... where there are at least this many of them (three at the least,
    // the fewest a line's scatter is known from): with two, a line through
    // a pair that is late together takes a correct pick late.
    int leastNeighbours = 3;
    // A run of kept picks early together: the traces of up to this many kept
    // picks to each side of a pick (by receiver, on its side of the shot),
    // each scaled by its own noise, are stacked along the line through their
    // picks. Noise adds as the square root of their number and the first
    // breaks add in step, so a far break too weak to show on one trace shows
    // on the stack; where the stack breaks well after a pick, the pick moves
    // to its own trace's break about the stack's. Three: up to seven traces,
    // a break 2.6 times as far out of the noise as on one. 0 stacks nothing.
    int runReceivers = 3;
    // The fewest traces a stack is made of (the pick's own among them): a
    // line through fewer is undetermined at its ends.
    int runLeast = 4;
    // How far after the line the stack's break is looked for (s): twice the
    // margin of a correct pick.
    double runSearch = 0.010;
    // The fewest samples the stack's noise is measured over where 25 ms hold
    // fewer (at 1 ms 25 correlated samples count as some 8 independent ones,
    // too few for a test at the record's shared chance); 0 keeps 25 ms.
    double runNoiseSamples = 50.0;
    // How far before the stack's break (the line plus its delay) a pick must
    // lie to move, besides one sample (the split marks the first sample of
    // the louder part): the margin of a correct pick less the agreement of
    // two picks, the scatter of the stack's break about the true one (s).
    double runLeastDelay = 0.004;
    // How far to each side of the stack's break a pick's own break is looked
    // for (s): twice the agreement of two picks.
    double runOwnWindow = 0.002;
    // Where the pick's own trace shows no break within runOwnWindow of the
    // stack's, the pick moves to the stack's break (the sample nearest it),
    // provided it lies no more than runSearch before its run's line and the
    // stack is still in its noise at the line. One trace's test over the
    // window sees a break a stack of four to seven traces needed to find
    // only where it is strong; at 1 ms the window holds five samples.
    bool runToStackBreak = true;
    // The stack's noise judged by the mean of its traces' own lag-one noise
    // correlations (taken at their samples), not by the stack's: each trace
    // enters the stack between its samples along the line, and that linear
    // interpolation smooths the noise (at 1 ms the stacks' correlation is a
    // median 0.75), so the stack's noise would count as fewer independent
    // samples than it holds. A sum of independent noises of equal power
    // carries the mean of their correlations.
    bool runOwnNoiseCorrelation = true;
};

// The trace's change over `span` (s): sample k less sample k - span (0 for
// the first span's samples). A span shorter than a sample is one sample.
std::vector<double> traceChangeOver(const std::vector<double>& samples, double sampleInterval, double span);

// Moves each kept pick of the shot that lies earlier than the line through
// the kept picks within options.neighbours receivers of it (on its side of
// the shot, at least options.leastNeighbours of them), and at which the
// trace does not leave its noise (the branch check's traceBreaksAt), to
// where the trace breaks after it within options.within (traceBreakAfter):
// the samples' own break (with options.samplesBreak) or, where the samples
// show none, the break of their change over options.differenceSpan. The
// break must lie nearer that line than the pick and no later than the line
// by more than the agreement of two picks (kPickAgreement). Every pick is
// judged against the picks as they were before any moved. Returns how many
// moved.
int moveEarlyPicksToBreaks(TomoDocument& document, int shot, bool useFiltered, const BranchCheckOptions& check,
                           const EarlyBreakOptions& options = {});

// Moves each kept pick of the shot that lies more than options.runLeastDelay
// and a sample before where its run's traces (options.runReceivers), stacked
// along the line through the run's picks, break (traceBreakAfter, within
// options.runSearch after the line), and at which its trace does not leave
// its noise (traceBreaksAt), to where its own trace breaks within
// options.runOwnWindow of the stack's break, tested at that one place, or
// with options.runToStackBreak to the stack's break itself where its own
// trace shows none there (see there). Every pick is judged against the
// picks as they were before any moved. Returns how many moved.
int moveEarlyRunsToStackBreaks(TomoDocument& document, int shot, bool useFiltered, const BranchCheckOptions& check,
                               const EarlyBreakOptions& options = {});

// Where the walk by stacks past a side's last kept pick looks, and when it
// picks. Past the last picks the far traces' breaks often stand only three
// or four RMS out of their noise, too little for one trace's test over a
// search window; the traces ahead, stacked along the line their breaks lie
// on, add their breaks in step while their noises add as the square root of
// their number.
struct StackReachOptions {
    // How many traces are stacked, the trace to be picked and those after it
    // along its side (picked or not). Four: a break twice as far out of the
    // noise as on one trace, while the curve's bend over four receivers
    // stays within a sample or two of a line. 0 stacks nothing.
    int traces = 4;
    // The fewest where the side ends sooner: two (a break 1.4 times as far
    // out of the noise as on one trace), so that the walk reaches the last
    // trace but one of a side; the last is left to the other steps (three
    // picked fewer on every set of draws and no fewer wrong,
    // docs/picking-tuning.md).
    int leastTraces = 2;
    // The kept picks before the trace (the walk's own among them) whose line
    // bounds the slowest candidate: three, as for the walk past the branch
    // ends...
    int trailPicks = BranchReachOptions{}.trailPicks;
    // ... or, where those three do not rise with offset, the line through
    // this many (0: the walk stops there). 0: three far picks that do not
    // rise are mostly early together on the noise before a weak break, and a
    // walk on from the last of them found the stack's noise early of the
    // break on fresh draws (six, which let one early pick tilt the line by a
    // third as much, added wrong picks there; docs/picking-tuning.md).
    int trailPicksWhereFalling = 0;
    // The last pick may lie at most this share of the agreement of two picks
    // earlier than the pick before it: a far pick earlier than its nearer
    // neighbour is more often the network's pick of the noise before a weak
    // break than a bend by statics, and every candidate line starts at it.
    double lastEarlierMost = 0.5;
    // Nor may it lie more than this many agreements of two picks later than
    // the line through the three picks before it: a first-arrival curve only
    // flattens with offset, so a last pick well above that line is late of
    // its break (a later cycle, or a bend by statics), and every candidate
    // line started at it takes that lateness on. Two: the line through three
    // picks and the last pick may each lie an agreement off.
    double lastLaterMost = 2.0;
    // The fastest candidate line rises from the last pick as an arrival
    // through ground this fast (m/s).
    double fastestGround = BranchReachOptions{}.fastestGround;
    // How far after each candidate line (from the agreement of two picks
    // before it) the stack's break is looked for (s): the last pick may
    // itself be early by up to the margin of a correct pick less the
    // agreement of two picks (as EarlyBreakOptions::runLeastDelay), and the
    // far kept picks are mostly early where they are off. Never less than
    // twice the agreement of two picks.
    double search = 0.004;
    // How far to each side of the stack's break the trace's own break is
    // looked for (s): twice the agreement of two picks, as for a run's pick
    // (EarlyBreakOptions::runOwnWindow).
    double ownWindow = EarlyBreakOptions{}.runOwnWindow;
    // Where the trace's own samples show no break there, it is picked at the
    // stack's break itself: at three to four RMS of its noise, one trace's
    // test over the window misses most of the breaks the stack shows.
    bool toStackBreak = true;
    // Judge also the traces of gaps short enough for the fill
    // (fill.longestGap or fewer) that the fills left: mostly breaks too weak
    // for one trace's departure from its noise ("no departure"), which the
    // stack shows as it does past a side's end. There the picks on both sides
    // bound the line: a first-arrival curve only flattens with offset, so
    // between two picks it lies on or above their chord. The candidate lines
    // pass the pick after the gap no earlier than the agreement of two picks,
    // the trace is not picked earlier than the chord by more than that
    // agreement, nor later than the pick after by more (as in a long gap),
    // nor earlier than the pick before it by more than lastEarlierMost of
    // the agreement (a pick the walk would not go on from), and a gap whose
    // pick after lies earlier than the pick before by more than that is not
    // judged: the two bounds disagree. Only the gap's own traces are stacked
    // (at least leastTraces: a gap of one trace is left alone), and the
    // trace is picked only where its own samples break about the stack's
    // break (not at the stack's break itself, whatever toStackBreak says):
    // a picked neighbour's break, stacked in, makes the stack break whatever
    // lies between, and the walk then put picks on dead channels' noise.
    // Without these bounds the walk took the noise before a break between
    // two picks or a dead channel on sets of draws it was measured on
    // (docs/picking-tuning.md).
    bool inShortGaps = true;
    // In such a gap the trace's own break, where it is picked, may not come
    // later than the pick after the gap by more than the agreement of two
    // picks either, as the stack's break may not: its stack can break in
    // time on a first break too weak for the trace alone, while the trace's
    // own samples break only on the louder arrival after it.
    bool ownBreakNotAfterGap = true;
    // lastLaterMost counts in the margin of the line through the three picks
    // before the last (the agreement of two picks, or fill.windowSpreads of
    // their scatter about it where more), the margin the slowest candidate
    // line is given: where those picks scatter, their line is no closer to
    // the breaks than that, and a last pick lying above it by less is not
    // late of its break on that evidence.
    bool lastLaterBySpread = true;
    // Past the side's end, where no candidate's stack breaks at the chance
    // shared among the record's traces, a candidate of a whole stack (all
    // `traces`) still counts where that stack and the stack of as many traces
    // after it (at least leastTraces) both break, each at the chance of one
    // test, at the same lag after the candidate line within the agreement of
    // two picks: together no likelier in noise alone than one stack at the
    // chance shared among a hundred traces.
    bool farStackConfirms = true;
    // With farStackConfirms, where the candidates that break at the record's
    // chance put the trace farther apart than the agreement of two picks
    // (their middle half), those the stack of the traces after confirms, as
    // there, take their place where there are any: their slowness fits the
    // breaks over twice the stack's length.
    bool farStackSettles = true;
    // Past the side's end, a last pick late of the line through the three
    // picks before it by more than lastLaterMost still starts the walk where
    // it lies no later than that many agreements of two picks above the line
    // through the three picks before those: a first-arrival curve only
    // flattens with offset, so the farther line, extended, runs on or above
    // the breaks, and a last pick within its agreements is not late on that
    // evidence; the nearer three are then early together (the network's
    // picks on the noise before weak breaks, their line bending down). The
    // trace is then judged on the candidates farStackConfirms admits alone,
    // and only along lines both stacks are still in their noise by
    // (stackLeftNoiseByLine): a stack already out of its noise there has its
    // break before the line, of which a late start knows nothing. A walk
    // drifting late, its near picks and the last rising above the farther
    // line together, stays refused.
    bool lastLaterByFarTrail = true;
    // A trace judged on the candidates the stack of the traces after
    // confirms (farStackConfirms, farStackSettles, lastLaterByFarTrail) is
    // not picked earlier than the pick before it by more than
    // lastEarlierMost of the agreement of two picks: the walk would not go
    // on from such a pick (a far pick leading its nearer neighbour is more
    // often on the noise before a weak break), and the stacks' weaker test
    // finds that noise's swell where the trail's picks are early themselves.
    bool confirmedNotEarlier = true;
    // In a gap longer than the fill bridges, where the trail's picks do not
    // rise with offset (so that no slowest line starts from them), the chord
    // from the last pick to the kept pick after the gap takes the trail
    // line's place and the trace is judged as in a short gap: between two
    // picks of one arrival a first-arrival curve lies on or after their
    // chord and never after the pick beyond, so the candidates run from the
    // chord less the agreement of two picks to the chord plus it at the
    // farthest stacked trace, only the gap's own traces are stacked and the
    // trace must show its own break there. Three picks flat to the sampling
    // (one sample at 1 ms over 4 m of a 0.4 ms/m branch) say nothing of the
    // slowness; the chord across the gap does.
    bool chordWhereFlat = true;
    // farStackConfirms (and farStackSettles) in a gap longer than the fill
    // bridges as past the side's end, the traces after the stack taken from
    // the gap's own traces alone (at least leastTraces of them): the kept
    // pick after the gap breaks on its own and would confirm whatever the
    // gap's traces show. The two stacks' noises are as much their own there
    // as past the end, so the chance is the same; the pick after the gap
    // still bounds the trace (LaterThanAfter).
    bool confirmsInLongGaps = true;
    // Past the side's end, the trail the walk judges the last pick by and
    // draws its lines from leaves out the picks it made in long gaps that
    // only chordWhereFlat or confirmsInLongGaps let it make, and those it
    // went on to from them in the same gap. Those picks
    // are bounded by the kept pick after the gap (LaterThanAfter), so they
    // cannot tell whether that pick is early: where it is the network's
    // pick of the noise before a weak far break, they leave it leading
    // the pick before it by more than lastEarlierMost of the agreement and
    // the walk past the end would not start from it, leaving the traces
    // beyond unpicked and the early pick without the picks beside it that
    // let the early-run step move it to its break. The walk past the end
    // then goes as without those rules.
    bool endTrailWithoutGapRulePicks = true;
    // Where the walk stops inside a long gap after such picks, the stretch
    // it leaves short enough for the fill, and the kept pick after the gap
    // lies earlier than the last of those picks by more than
    // lastEarlierMost of the agreement of two picks, those picks are
    // withdrawn: first arrivals only come later with offset, so the pick
    // after is early of its break (or they are late), and a fill across
    // the stretch between them would bridge a falling chord, which the
    // walk itself refuses in a short gap (GapFalls).
    bool gapRulesLeaveNoFallingStretch = true;
    // The trace stays in its noise before the stacks' break (fill.departureRms
    // of its quiet stretch) from the earliest time an arrival can reach it
    // (fill.quietFromFastest), as the fills ask, not from the shot. Past the
    // side's end, where it passes that level only before its quiet stretch,
    // it is judged by the noise of the whole stretch from that time up to the
    // quiet stretch's end (noiseLevelOverLongStretch, as the fill's
    // neighbourNoiseOverLongStretch): the quiet stretch's 15 ms hold few
    // independent samples of a slow noise, so its RMS is at times half the
    // trace's, and a far trace's noise passes five of it by chance over the
    // tens of milliseconds before its break. There the candidate lines start
    // at the last pick and first arrivals only come later with offset, so
    // what passes before the quiet stretch lies well before any arrival the
    // stacks can place. A trace let through so is not picked earlier than
    // the pick before it by more than lastEarlierMost of the agreement of
    // two picks (as confirmedNotEarlier): first arrivals only come later
    // with offset, and a break found that far ahead is more likely the
    // noise the weaker test let through.
    bool noiseFromEarliestArrival = true;
    // Past the side's end, a last pick earlier than the pick before it by
    // more than lastEarlierMost of the agreement still starts the walk where
    // it leads none of the trailPicks picks beyond that one by as much and
    // those lie on the line of one arrival: rising no faster than through
    // fastestGround, each within the agreement of two picks of their line.
    // Of two neighbouring picks that fall with offset one is off; where the
    // last pick is no earlier than the picks beyond its neighbour, that
    // neighbour stands alone above the trail and is the one off (late: a
    // later phase, or a pick on the louder arrival after a weak break). It is
    // then left out of the trail for the rest of the side's walk. A last
    // pick that leads the farther picks too stays refused (early on the
    // noise before a weak break), and so does one whose farther picks
    // scatter or rise faster than any ground: those are early or off
    // themselves and cannot say which of the two is (on the 1 ms line a
    // start from such a trail took the noise; docs/picking-tuning.md).
    bool lastEarlierPastLatePick = true;
    // The middle half of the candidates that break need only put the trace
    // within half the period of a 100 Hz first break of each other
    // (fill.windowMost), not within the agreement of two picks: lines of
    // neighbouring slownesses trade the line's time at the trace against the
    // stack's lag, so their breaks spread over a few samples about one swing
    // of one arrival, while two arrivals, or a break and the noise before it,
    // lie at least that far apart. The trace is then picked as where they
    // agree: at its own break within ownWindow of their median, or with
    // toStackBreak at the median. Where they spread over more, the walk
    // stops as before.
    bool middleWithinHalfPeriod = true;
    // Where the walk stops past a side's end because no candidate's stack
    // breaks (NoBreak), it walks that side's end once more stacking this
    // many traces (0 or no more than `traces`: not): eight, twice the
    // stack, whose break stands another 1.4 times as far out of the noise.
    // The far end of a side is where breaks are weakest and the curve
    // straightest, so the longer stack's bend stays small there; in gaps
    // and where any other condition stops the walk it is not used.
    int widerStackWhereNoBreak = 8;
    // Past a side's end, where the trailPicks picks before the trace do not
    // rise with offset, the walk goes on along a flat line through their
    // mean time (their margin their scatter about their own line), not
    // stopping there: towards a side's far end the curve flattens to the
    // refractor's slowness, and three picks a few metres apart then rise by
    // less than their scatter or, at coarse sampling, lie on one sample. The
    // candidates still run from the fastest ground up to that line plus its
    // margin, and the trace is judged as anywhere past the end. Not in gaps
    // (chordWhereFlat is theirs).
    bool flatTrailPastEnd = true;
};

// Why the walk by stacks refused the first trace of a stretch it met (for
// the benchmark's diagnostics): the first condition that refused it.
enum class StackReachRefusal {
    Picked,           // not refused
    ShortGap,         // in a gap the fill bridges (inShortGaps off)
    TrailShort,       // fewer than trailPicks picks before it
    LastEarlier,      // the last pick leads the one before (lastEarlierMost)
    LastLater,        // the last pick late of the line before it (lastLaterMost)
    NotRising,        // no rising line through the trail
    StackSmall,       // fewer than leastTraces to stack
    SlowestNotSlower, // no candidate between the fastest and slowest lines
    SoundLine,        // a stacked trace's window meets the sound line
    NoBreak,          // no candidate's stack breaks
    MiddleApart,      // the middle half of the candidates disagree
    LaterThanAfter,   // later than the pick after the gap
    NoiseBefore,      // the trace leaves its noise before the window
    NoOwnBreak,       // no sample to pick
    GapFalls,         // the short gap's pick after leads the pick before
    BelowChord,       // earlier than the short gap's chord
    OwnLaterThanAfter, // the trace's own break later than the short gap's pick after
    ConfirmedEarlier   // a confirmed candidate's pick leads the pick before (confirmedNotEarlier)
};
struct StackReachJudgement {
    int receiver = -1;
    StackReachRefusal reason = StackReachRefusal::Picked;
    // Where it would be picked past the refusals that leave a place to pick
    // (0: none), and the window the candidate lines search at the trace.
    double target = 0.0, lo = 0.0, hi = 0.0;
    bool inGap = false; // a gap (long or short) rather than past the side's end
};

// Walks outward along each side of the shot over the traces without a pick
// past the last kept pick and across gaps longer than fill.longestGap (and
// with options.inShortGaps the shorter ones too, see there), from
// the pick just before each, stopping at the first trace it refuses. The
// trace and up to options.traces - 1 after it (at least options.leastTraces
// in all) are stacked, each scaled by its own noise, along candidate lines
// from the last pick with slownesses from options.fastestGround up to that of
// the line through the options.trailPicks picks before it (or
// options.trailPicksWhereFalling where those do not rise with offset) plus
// its margin at the farthest stacked trace (the agreement of two picks or
// fill.windowSpreads of their scatter), a sample apart at the farthest trace;
// each stack's break is looked for from the agreement of two picks before its
// line to options.search after it (traceBreakAfter, the chance shared among
// the record's traces; past the side's end, where none does or those that do
// disagree, the candidates that options.farStackConfirms admits). Where some
// break and the middle half of them put the trace within the agreement of two
// picks (options.middleWithinHalfPeriod: within fill.windowMost), the trace
// stays in its noise (fill.departureRms) from the shot up to
// options.ownWindow before their median, and no stacked trace's window meets
// the sound line, the trace is picked where its own samples break within
// options.ownWindow of the median (or with options.toStackBreak at the median
// itself); the walk then goes on from it. Refused too where the last pick is earlier than the one before it
// by more than options.lastEarlierMost of the agreement, and in a gap where
// the median lies later than the pick beyond it. Returns how many were
// picked. With `why`, every trace it stops at or picks is listed with the
// first condition that refused it, the walk judging past the refusals that
// leave a place to pick to say where it would have picked (its picks are
// those it makes without `why`). Where it stops past a side's end because no
// stack breaks, that side's end is walked once more with
// options.widerStackWhereNoBreak traces stacked (its judgements follow in
// `why`).
int pickBeyondByStacks(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill = {},
                       const StackReachOptions& options = {}, std::vector<StackReachJudgement>* why = nullptr);
