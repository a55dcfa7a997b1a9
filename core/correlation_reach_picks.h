#pragma once
// First breaks too weak for a sample to stand out of the noise, found by
// comparing the whole wavelet. Where a trace's first break stands two or
// three times its noise on its largest sample, no single-sample threshold
// that noise seldom passes finds it; but the wavelet the picks beside it
// recorded is known, and the normalised correlation of the trace with that
// wavelet sums over all of the wavelet's samples: on noise alone it scatters
// by about one over the square root of the independent samples it spans,
// while a wavelet two or three times the noise correlates at 0.8 or more.
// The walk goes outward one trace at a time from the kept picks of a side,
// past the last of them and into the gaps the fill left, each trace
// compared with the wavelets of the picks just before it (the walk's own
// among them), within the window the branch leaves there and never more
// than half the wavelet's period off the branch's line, so that the next
// cycle cannot be taken for the first.

#include "automatic_picking.h"
#include "branch_reach_picks.h"
#include "first_break_stack.h"

#include <utility>
#include <vector>

class TomoDocument;

// What the walk made of a trace it reached.
enum class CorrelationVerdict {
    Picked,
    Scattered,        // the picks before it do not agree on a line that rises
    NoWindow,         // the branch's bounds leave no window, or it lies off the samples
    SoundLine,        // the window meets the sound line through the shot
    GroundRoll,       // the window lies later than the slowest arrival
    Unalike,          // the kept picks of the line do not line up on their wavelets, or one is no first break
    NoTemplate,       // the picks before it give no wavelet (other sampling, no period, a pick no first break)
    NoRoomForNoise,   // too little of the trace after the shot before the window to judge its noise by
    PeakOffWindow,    // the best lag within half a period of the branch's time lies outside the window
    BelowNoise,       // the best correlation does not stand out of what noise reaches
    LeftNoiseEarlier, // the trace leaves its noise before the lag found: no first break
    LagsDisagree,     // in a gap, the two sides' templates lie best at lags further apart than two picks agree
};
const char* correlationVerdictName(CorrelationVerdict verdict);

// Where the walk looks, what it compares, and when it stops.
struct CorrelationReachOptions {
    // A trace is compared with the wavelets of this many picks before it,
    // nearest first, stacked at their picks: two, which halves the
    // template's noise power while both lie within a couple of receivers of
    // the trace. Picks scatter by about a millisecond, a tenth of the period
    // of a 95 Hz first break, so that a third pick stacked at its pick
    // smears the stack more than it quiets it: with three the walk made 9
    // picks fewer on the rows the default was chosen on, with one 2 fewer
    // (docs/picking-tuning.md). The window is judged on the line through the
    // three picks before the trace, whatever the template holds.
    int templatePicks = 2;
    // The template spans the agreement of two picks before each pick (where
    // the first break may really start) and this many periods of its
    // wavelet after it: one, the first cycle, which neighbouring receivers
    // record alike; later cycles carry the arrivals that follow, which
    // differ from trace to trace.
    double templatePeriods = 1.0;
    // The most traces in a row the walk passes over without a pick before
    // it stops: none, so that the first trace it cannot pick ends it and a
    // wrong lag or a window the trace does not fill cannot lead it astray on
    // the traces after (passing over six, the fill's longest gap, took a
    // wrong pick; docs/picking-tuning.md).
    int longestPass = 0;
    // In a gap, where the picks before a trace scatter about their line or
    // do not line up on their wavelets, judge it on the picks of both sides
    // instead (pickByWaveletCorrelation): what the correlation needs is the
    // wavelet's shape at one place of it, which picks that line up on their
    // wavelets give whatever their times' scatter, and two sides' stacks
    // that find the trace's first break at one lag are two tests of it, the
    // far one not resting on the picks before the trace (measured in
    // docs/picking-tuning.md).
    bool bothSides = true;
    // In a gap, where the picks before a trace agree and line up but their
    // lag search refuses it (the best lag off their window, or not out of
    // the noise, or no window or noise to judge it by), judge it on the
    // picks of both sides too: the window those picks leave is as narrow as
    // the agreement of two picks about a line the trace's first break may
    // lie off by as much as two lined-up wavelets lie apart (kStackAlignMost),
    // and the judgement on both sides asks its own two tests of the trace
    // whatever the one side made of it (measured in docs/picking-tuning.md).
    bool bothSidesAfterRefusal = true;
    // Past a side's last pick, where the three picks before a trace scatter
    // about their line by more than the agreement of two picks, the line
    // through the fewest more of them, up to this many, that agree on one
    // (all its kept picks lined up on their wavelets): with one degree of
    // freedom the scatter of three picks that each lie about a millisecond
    // off passes the agreement of two picks often, with two or more it
    // tells the picks' own scatter. At most the fill's longestGap (6): the
    // stretch over which the fill takes a branch for the line between its
    // picks, so a line through that many is as straight as the fill trusts a
    // branch to be (0 or 3: three picks only, as before).
    int longTrailPicks = GapFillOptions{}.longestGap;
    // Past a side's last pick, where no line through the picks before a
    // trace agrees (scattered): the line through up to this many of the
    // side's kept picks before it (never the walk's own), all of them lined
    // up on their wavelets (the longer line's test), and the window that
    // line plus and minus twice the error of its prediction at the trace
    // (at least the agreement of two picks) instead of windowSpreads of its
    // scatter: a line through six kept picks that each lie a millisecond or
    // two off predicts the curve a few metres on far better than any one
    // of them, and a window that never follows the walk's own picks cannot
    // drift with them. As many as the longer line (the fill's longestGap);
    // 0 or fewer than 3: the walk stops there, as before.
    int keptLinePicks = GapFillOptions{}.longestGap;
    // The kept line is refused where twice the error of its prediction at
    // the trace exceeds this (s). 5 ms, the bound a pick is held correct
    // within: a line that uncertain cannot tell the first break from the
    // noise a correct pick's margin before it, its window reaching noise a
    // wrong pick's distance early of the break. 0 or less: no cap.
    double keptLineMostWindow = 0.005;
    // A gap the outward walk stopped in is walked again from the kept pick
    // at its far end towards the shot, each trace judged as the outward walk
    // judges it with the two sides' roles swapped (the picks before it the
    // far side's, the walk's own among them; those beyond it the near
    // side's), until it meets a trace it cannot pick: the outward walk stops
    // at the first trace it refuses, and the traces after it in the gap lie
    // as near the picks at the gap's far end as the outward walk's lie to
    // those before (measured in docs/picking-tuning.md).
    bool inwardFromGapEnds = true;
    // The inward walk only where the agreement of two picks at the trace's
    // sampling (pickAgreementFloor: the larger of 1 ms and three samples) is
    // at most this (s): 1 ms, sampling of a third of a millisecond or finer.
    // Walking inward, the window is that agreement about the line of the far
    // side's picks, and those picks share their error; at coarser sampling
    // (three samples, 3 ms at 1 ms) the window carries an error of 2 to 5 ms
    // that kept picks often share at 1 ms on to a pick more than 5 ms off.
    double inwardAgreementMost = kPickAgreement;
    // ...and at coarser sampling from a kept pick at the gap's far end that
    // stands at its trace's first break as the branch check's spare of an
    // early pick judges it (traceBreaksAt with BranchCheckOptions' own
    // values: still in the noise over the 5 ms before the pick, leaving it
    // within 5 ms after, the margin of a correct pick). A far pick more
    // than that before its break sees only noise after it, so a line of far
    // picks early together does not start the walk from its end.
    bool inwardFromFarBreaks = true;
    // Whether the inward walk judges again the trace the outward walk
    // refused: it does, on the far side's stack and window, a test the
    // outward walk did not make.
    bool inwardRejudges = true;
    // The inward walk starts only where the picks at the gap's two ends
    // leave the curve room to rise between them (the far one no earlier than
    // the near one plus the time across the gap at reach.fastestGround, less
    // the agreement of two picks): where the far one comes earlier, one of
    // them is off its first break and the walk would start from it.
    bool inwardEndsRise = true;
    // The alignment on neighbour wavelets after the walks leaves the inward
    // walk's picks as they were placed (a lag on the far side's wavelets
    // already) and lines no other pick up with them: at 1 ms the kept picks
    // about the gaps it walks lie 2-5 ms early together, and the inward
    // walk's picks beside them, correct but early, held a neighbour's larger
    // error where the alignment mended it across the gap, or were moved past
    // 5 ms themselves (docs/picking-tuning.md).
    bool inwardLeftAsWalked = true;
    // Judged on both sides of a gap, a trace may be one of reversed
    // polarity (a geophone wired the wrong way round): where neither side's
    // wavelet peaks inside the window, but each one's correlation is most
    // negative there, deeper than any positive peak within half a period of
    // that lag, beyond the noise at the chance shared among both polarities'
    // lags, the two troughs as close as two lags must be, and the trace's
    // wavelet at the pick turned over against each stacked pick's
    // (kLeastWaveletLikeness), the trace is picked there. A half-cycle shift
    // peaks positive half a period off higher than its trough reaches, so it
    // is not taken for one. Such a pick joins neither the line nor the
    // stacks the walk judges the traces after it on (docs/picking-tuning.md).
    bool reversedChannels = true;
    // The same where the trace is judged on the picks before it alone: off,
    // with one side's wavelet alone it took noise on dead channels
    // (docs/picking-tuning.md).
    bool reversedOneSided = false;
};

struct CorrelationJudgement {
    CorrelationVerdict verdict = CorrelationVerdict::Picked;
    int receiver = -1;
    double lower = 0.0, upper = 0.0; // the window (s), where one was made
    double offset = 0.0;             // from where the shot's branches meet (m)
    double period = 0.0;             // of the template's wavelet (s)
    double best = 0.0;               // the best correlation in the window
    double noiseBest = 0.0;          // the best over as many lags on the noise before it
    bool between = false;            // judged on the picks of both sides of its gap
    bool inward = false;             // reached walking its gap inward from the far end
    double bestBeyond = 0.0;         // then the best correlation of the far side's template
    long long nearAt = -1, farAt = -1; // then each side's best lag (a sample), where one was found
    long long at = -1;               // the pick's sample, where one was found
    bool reversed = false;           // picked as a trace of reversed polarity
};

// Walks outward along each side of the shot from its kept picks over the
// traces without a pick (past the last pick and inside gaps of any length):
// each is compared with the stack of the wavelets of the options.templatePicks
// picks before it, aligned at their picks, over the agreement of two picks
// before to options.templatePeriods periods after. The period is the median
// of the stacked picks' (twice the span of a kept pick's largest swing
// between its zero crossings; for the walk's own, the period of the template
// that found it). The three picks before the trace must agree on a line
// that rises with offset (their scatter about it within the agreement of two
// picks; past the last pick, where they do not, the fewest more of them up
// to options.longTrailPicks that do, their kept picks lined up, and where
// none does the line through up to options.keptLinePicks kept picks, within
// twice the error of its prediction, no wider than
// options.keptLineMostWindow); the lags
// searched lie below that line (plus a margin, the agreement of two picks or
// fill.windowSpreads of their scatter), above the
// line from the last pick at reach.fastestGround (minus the margin), in a
// gap also above the chord to the pick beyond and below that pick and the
// line through the picks beyond carried back, and never more than half the
// period off the line (in a gap, the chord). The trace is picked at the lag
// of the largest normalised correlation there, where that is a peak inside
// the window, beyond what the trace's noise reaches with the template at
// the false-alarm rate kLeaveFalseAlarm (correlationBeyondNoise: Student's t
// over the template's independent samples on first-order noise of the lag-one
// correlation measured before the window, shared among the lags tried) and
// above the largest correlation over as many lags on the noise just before
// the window; where the trace stays in its noise from the shot up to it and
// the picks of the template are first breaks themselves (checkFillCandidate
// with `fill`); and where the window meets neither the sound line nor times
// slower than fill.slowestArrival. In a gap, where the three picks before the
// trace scatter about their line by more than the agreement of two picks or
// its kept picks do not line up (or, options.bothSidesAfterRefusal, their lag
// search refuses the trace), and options.bothSides: a stack on each side
// of the gap, of that side's nearest pick and the next that lines up with it
// on its wavelet and is a first break (options.templatePicks of them, else
// the trace is left), each side's best lag within half its period of the
// chord, above the chord less `shift` and the line from the pick before at
// reach.fastestGround, below the pick beyond plus `shift` (kStackAlignMost,
// or the agreement of two picks where wider: how far two wavelets of one
// arrival lie apart at their picks and still line up), each beyond the noise
// by the same two tests, the two lags within `shift` of each other; the pick
// is their mean. A new pick joins the picks the next trace
// is compared with; a trace that fails ends the walk once options.longestPass
// have been passed over, until the next kept pick. A gap the walk stopped in
// is then walked from its far end inward alike, the two sides' roles swapped
// (options.inwardFromGapEnds), where its end picks leave the curve room to
// rise. Returns the number of picks stored; `judged`, where given, receives
// every trace the walk reached (a trace both walks reached twice).
int pickByWaveletCorrelation(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill = {},
                             const BranchReachOptions& reach = {}, const CorrelationReachOptions& options = {},
                             std::vector<CorrelationJudgement>* judged = nullptr);

// How plainly the wavelet of the first breaks picked at `templatePicks`
// ((receiver, time s) of the same shot, nearest first, the first
// options.templatePicks of them stacked as the walk stacks its template)
// shows on `receiver` near `time`: the walk's lag search and noise tests with
// the window `time` plus or minus `halfWindow` (s). Picked where a matched
// filter with that template would take the trace there; PeakOffWindow where
// its best lag within half a period lies elsewhere, BelowNoise where the best
// does not stand out of the trace's noise; NoTemplate where the shot, the
// receiver or a wavelet of the picks is not there.
CorrelationJudgement judgeWaveletNear(const TomoDocument& document, int shot, int receiver, double time,
                                      const std::vector<std::pair<int, double>>& templatePicks, double halfWindow,
                                      bool useFiltered, const GapFillOptions& fill = {},
                                      const CorrelationReachOptions& options = {});
