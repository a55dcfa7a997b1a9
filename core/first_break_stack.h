#pragma once
// Traces read together with their neighbours: receivers beside each other
// record the same wavelet a spacing's traveltime apart, and the delay at
// which they line up tells how far apart their first breaks lie better than
// two picks do. The network run evens out the scatter of its picks from trace
// to trace with it.

#include <vector>

class TomoDocument;
struct BranchReachOptions;
struct GapFillOptions;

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
// The same with its sign: negative where b records the wavelet turned over
// (a channel of reversed polarity, or a pick half a period off a's).
double signedWaveletLikeness(const std::vector<double>& a, long long pickA, const std::vector<double>& b,
                             long long pickB, double sampleInterval);
// At this correlation two traces share at least a quarter of their power.
constexpr double kLeastWaveletLikeness = 0.5;

// The spread (s) of the Gaussian that smooths a trace to the band of its
// first breaks: 0.75 ms passes half the power at about 180 Hz, above the band
// of refraction first breaks (20 to 100 Hz, kLeaveLongestPeriod /
// kLeaveShortestPeriod's 500 Hz being a hammer on rock; 90 % of a 95 Hz
// swing is kept), while the noise of 1 ms sampling spreads up to 500 Hz.
constexpr double kFirstBreakBandSpread = 0.00075;
// The samples smoothed by a Gaussian of spread `sigma` (s), cut at three
// spreads and weighed again where it runs off the samples' ends; the samples
// themselves where the spread is under a tenth of a sample or the sampling
// is not a positive interval.
std::vector<double> smoothedByGaussian(const std::vector<double>& samples, double dt, double sigma);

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
// there; a pick without such a neighbour stays. The picks of the receivers
// in `leftOut` are neither moved nor lined up with: a walk that placed them
// by a lag on their neighbours' wavelets already, beside picks that may be
// early together, would hold a neighbour's error where the alignment mends it
// across the gap (docs/picking-tuning.md). With `notEarlierInNoise`, a pick
// whose trace stays in its noise (that fill's test, departureRms from the
// earliest arrival) for its windowMost after the pick (at least the
// agreement of two picks) is not moved earlier: its first break lies later.
// Such a pick is held at its time and the others are evened out about it.
// Returns the number of picks moved; nothing for a bad shot or one whose
// record or spread is missing.
int alignPicksOnNeighbourWavelets(TomoDocument& document, int shot, bool useFiltered,
                                  double delayWeight = kNeighbourDelayWeight, const std::vector<int>& leftOut = {},
                                  const GapFillOptions* notEarlierInNoise = nullptr);

// The level a trace leaves its noise at before sample `end`: `share` times
// the RMS of the `quiet` samples a stretch of as many before it, where the
// trace stays within it from `from` (the shot) up to `end`; 0 where the trace
// passes it there (it left its noise earlier: a pick at `end` or later would
// be no first break), the samples run out or do not vary.
double noiseLevelBefore(const std::vector<double>& samples, long long from, long long end, long long quiet,
                        double share);
// The foot of the swing that leaves the noise at sample `departs`: back from
// it while the samples before keep its sign and fall towards zero, never to
// `first` or before.
long long footOfSwing(const std::vector<double>& samples, long long departs, long long first);
// The same level with the noise measured over the whole stretch from `from`
// up to `quiet` samples before `end`, where that stretch holds more than
// `quiet` samples (0 where it does not): the trace stays within `share`
// times that RMS from `from` up to `end`.
double noiseLevelOverLongStretch(const std::vector<double>& samples, long long from, long long end, long long quiet,
                                 double share);

// Where a trace the network left without a pick, or whose pick the branch
// check removed, may still be picked: only between kept picks of its branch,
// and only where the trace shows a clear first break there.
struct GapFillOptions {
    // The most neighbouring traces in a row a fill bridges: six, beyond which
    // longer gaps filled no more first breaks on the rows the defaults were
    // chosen on (docs/picking-tuning.md); the window, not the gap, keeps a
    // fill on its branch where the curve bends between its picks.
    int longestGap = 6;
    // Half the window searched around the time the line through the picks on
    // both sides gives, in spreads of those picks about the line through them
    // (the two nearest on each side): four, which a good pick passes about
    // once in 16,000, as in the branch check.
    double windowSpreads = 4.0;
    // Never narrower than the agreement of two picks (pickAgreementFloor), and
    // never wider than this (s): half the period of a 100 Hz first break, so
    // that the window holds one cycle's onset, not the next.
    double windowMost = 0.005;
    // The trace leaves its noise where a sample first exceeds this many RMS of
    // the quiet stretch before the window: five, which Gaussian noise reaches
    // about once in 1.7 million samples, so that over a window of a few dozen
    // samples a fill on noise alone is a rare event.
    double departureRms = 5.0;
    // Whether a trace stayed in its noise before a pick (the candidate's, and
    // each neighbour's first-break test) is judged from the earliest time an
    // arrival can reach the receiver, its distance from the shot at this speed
    // (m/s), not from the shot itself: 6000, the fastest ground of the walks
    // past a side's last pick (BranchReachOptions::fastestGround), above the P speed of
    // most crystalline rock. What a trace records before that is no arrival
    // of the shot (the trigger's pulse on the cables, the recorder's settling
    // at the record's start), so it does not make a later pick no first
    // break. 0: from the shot.
    double quietFromFastest = 6000.0;
    // No fill at an average speed from the shot below this (m/s): ground roll
    // travels at 100-200 m/s, while the first arrival at a receiver beyond the
    // nearest few metres has come through ground no slower than that.
    double slowestArrival = 200.0;
    // No fill where the window meets the sound line through the shot, times
    // from offset / soundFastest to offset / soundSlowest (air at 0-40 degrees
    // C travels at 331-355 m/s, and a little more is allowed for the offset
    // the positions give): there the trace cannot tell the air wave from a
    // ground arrival.
    double soundSlowest = 320.0;
    double soundFastest = 360.0;
    // Where the trace shows no departure the fill takes, or the one it shows
    // is refused, and the neighbours agree on the line (their scatter about it
    // leaves the window at its floor, the agreement of two picks), the
    // network's own heat map gives the candidate, though the network was too
    // unsure of it to pick the trace alone: the sample of its largest value in
    // the window, where that is also the largest over the window's width on
    // either side (a peak, not the flank of one beside the window), lies no
    // more than the agreement of two picks before the line, its wavelet lines
    // up with both neighbours' and both are first breaks themselves. Where the
    // neighbours scatter more, one of them may be early noise and a candidate
    // along their line with it (docs/picking-tuning.md).
    bool heatMapCandidates = true;
    // Such a candidate also needs the trace to rise out of its noise there as
    // both neighbours' traces rise at their picks (risesAsItsNeighbours): the
    // heat map and a wavelet lined up over a dozen samples at 1 ms are both
    // met by a swell of noise now and then, while the noise of a dead channel
    // seldom rises as an arrival does.
    bool heatMapCandidateRises = true;
    // Where that candidate is refused or not asked for (the neighbours
    // scatter more than two picks agree, its wavelet does not line up with
    // both theirs, the trace does not rise as they do), the heat map's peak
    // in the window is still taken where the network saw more there than on
    // the trace's noise and the trace's own samples break just after it:
    // the window's largest value, a peak over the window's width either
    // side, at least heatStandOut times the heat map's largest value from
    // the earliest arrival (quietFromFastest) up to the window, no more than
    // heatEarlyMost before the line; the trace within departureRms of its
    // noise up to the peak and, smoothed to the first breaks' band
    // (smoothedSigma), in its noise from the quiet stretch before the window
    // up to the agreement of two picks before it (a weak first half-cycle
    // before a strong swing the heat map peaks on shows there); its own
    // break (traceBreakAfter at the chance of one test, the place given by
    // the network rather than searched for, over heatOwnBreakSearch) no more
    // than heatOwnBreakWithin after the peak; and its wavelet there like a
    // kept neighbour's beyond what its noise reaches (as for the onset). A
    // dead channel's heat map peaks on a line's window now and then, but its
    // samples show no break there. Off here; the run takes it in the fill's
    // run after the walk by stacks (NetworkPickOptions::heatOwnBreakFromFill,
    // docs/picking-tuning.md).
    bool heatMapOwnBreak = false;
    // A trace between two kept picks, no more than chordLongestGap in a row,
    // that none of the tests above picks, though it records their arrival,
    // is picked on the chord between them where its samples from there
    // share each side's nearest wavelet over chordLikeSpan beyond what its
    // noise reaches; a weak first break under noise of a millisecond's
    // correlation or more rests on too few independent samples over the
    // 10 ms the other wavelet tests take to stand out of it, and over the
    // first swing of the arrival and more it does. Off here; the run takes it
    // in the fill's run after the walk by stacks
    // (NetworkPickOptions::chordFromFill, docs/picking-tuning.md).
    bool chordWhereLikeBothSides = false;
    // Half the longest period of a first break (kLeaveLongestPeriod): the
    // first swing of the slowest first break, the stretch the fill's split
    // of a trace's power takes past its window. A channel without an
    // arrival correlates no better with the longer wavelet than with the
    // shorter, while the correlation's independent samples grow with it.
    double chordLikeSpan = 0.025;
    // A trace between two kept picks, no more than chordLongestGap in a row,
    // that none of the tests above picks, is picked on the chord between
    // them where the two kept picks on each side lie within the agreement of
    // two picks (kPickAgreement) of the line through all four, that line's
    // time grows with offset (four picks falling with offset are off
    // together, whatever they agree on), the nearest two are first
    // breaks, the trace stays in its noise up to the chord, leaves it by
    // departureRms within chordLikeSpan after it, its power over the longest
    // period after the chord lies beyond what its noise before reaches
    // (powerRiseAt, at the chance shared among the shot's traces), and it
    // rises there as both neighbours' traces rise at their picks
    // (risesAsItsNeighbours): it records an arrival, where a dead channel's
    // noise seldom passes all three tests (with weaker ones it did on the
    // draws of docs/picking-tuning.md). Four picks that agree so closely lie
    // on one straight stretch of one branch, and the chord between the inner
    // two stays on it, though the trace's first break is too weak under its
    // noise for any test of the trace alone to place it. Off here; the run
    // takes it in the fill's run after the walk by stacks
    // (NetworkPickOptions::agreeingChordFromFill, docs/picking-tuning.md).
    bool chordWhereNeighboursAgree = false;
    // Two traces in a row (a chord over three spacings): chosen on the noise
    // draws of docs/picking-tuning.md, where one trace took fewer correct
    // picks and no fewer wrong ones once the steps after the fill had run.
    int chordLongestGap = 2;
    // The chord between two pairs of picks that agree
    // (chordWhereNeighboursAgree) bridges every gap the fill does
    // (longestGap), not only chordLongestGap: its evidence is the four picks
    // on one straight stretch, whose chord stays on it however many traces
    // lie between them, and the trace's own record of an arrival after it,
    // which the gap's length does not weaken. (The wavelet chord's bound was
    // set by what the wavelets of neighbours farther apart still share.)
    bool agreeingChordOverLongestGap = true;
    // Twice: the peak at least doubles the most the network gave the noise.
    double heatStandOut = 2.0;
    // A quarter period of a 100 Hz first break (half of windowMost): the
    // split of quiet from loud lands on the first swing's rise after the
    // onset, which a quarter period spans.
    double heatOwnBreakWithin = 0.0025;
    // Twice the margin of a correct pick (5 ms), as the last restore looks
    // for a place's own break (RemovedPickOptions::ownBreakSearch): the best
    // split over a longer stretch than the bound, so that a louder swing a
    // little past the bound wins over a noise bump just after the peak.
    double heatOwnBreakSearch = 0.010;
    // Where the trace shows no such break against the 25 ms of noise that
    // traceBreakAfter takes before the peak, it is looked for again against
    // the noise from the earliest arrival (quietFromFastest, where the rule's
    // other tests start) up to the same end, kNoiseEndsBefore before the
    // peak, where that stretch is the longer: 25 ms hold 25 samples at 1 ms
    // (and as few independent ones under a 1 ms recorder's noise at finer
    // sampling), too few degrees of freedom for the power test to pass a
    // break a few times its noise; the longer stretch gives it more, while
    // the nearer one stays the noise the break lies in where the record's
    // noise changes along the trace.
    bool heatOwnNoiseSinceEarliest = true;
    // The agreement of two picks of one arrival (kPickAgreement, 1 ms) at
    // any sampling: between two picks a first-arrival curve lies at or after
    // their chord (it bends towards faster ground), so a peak earlier than
    // that lies ahead of what both neighbours recorded; the three samples
    // the fill's own bound allows at 1 ms took peaks on the noise before a
    // weak break beside an early neighbour.
    double heatEarlyMost = 0.001;
    // Where two kept picks on each side of the trace all lie within the
    // agreement of two picks (pickAgreementFloor) of the line through the
    // four, that peak is taken without the wavelet test: both sides then
    // record the arrival on one line, which bounds the peak as closely as
    // two picks of one arrival agree (heatEarlyMost before it, the fill's
    // window after), while the wavelet of a weak first break under noise
    // seldom matches a neighbour's beyond what the noise reaches.
    bool heatOwnBreakWhereAgreeing = true;
    // That peak only between two kept picks on each side of the trace: where
    // one side has a single kept pick, it is mostly that side's last, which
    // is more often the network's pick of the noise before a weak break
    // than any other, and the chord through it runs early with it.
    bool heatTwoPicksEachSide = true;
    // Where the trace shows no departure of departureRms in the window, or
    // one that does not line up with its neighbours' wavelets, take where it
    // leaves its noise by power: the split of its squares from the quiet
    // stretch before the window to half the longest period of a first break
    // past it into a quieter and a louder part, where the best split of that
    // whole stretch lies inside the window and both the louder part and its
    // first few milliseconds stand out of the noise at the run's false-alarm
    // rate. A first break a few times its noise that never reaches a single
    // sample of five RMS, or whose wavelet differs from its neighbours' by a
    // cycle, is found so; the onset does not depend on which cycle of the
    // wavelet is largest. It is taken only where the window holds the
    // neighbours' scatter (four spreads short of windowMost), no more than
    // the agreement of two picks before the line, where both neighbours are
    // first breaks, the trace rises as they do (risesAsItsNeighbours) and
    // its wavelet there correlates with one of the four kept neighbours'
    // beyond what its noise reaches (correlationBeyondNoise): a swell of
    // slow noise on a channel without an arrival passes the tests of power
    // now and then, seldom that one.
    // Off for the fill step itself: fillGapsByOnset, a step of its own after
    // the walks and the alignment, turns it on for the traces they leave
    // (docs/picking-tuning.md).
    bool onsetSplits = false;
    // How far past the window's end that split may fall (s): the power of a
    // weak first break grows over its first swing, so that its split lands
    // on that swing, after the onset, and where the neighbours' line lies a
    // little early the split of a first break at the window's end lands just
    // past it. As far as a neighbour is shifted to line its wavelet up
    // (kStackAlignMost, 2 ms): a split further on lies on the next cycle of a
    // 100 Hz arrival, not the swing the window's end is on.
    double onsetLateMost = kStackAlignMost;
    // Where the split of the whole stretch lies past the window, split the
    // stretch before it again: a louder arrival after the first break (the
    // ground roll, the first break's own later cycles) takes the split of
    // the whole stretch, and the first break is the rise out of the noise
    // before it, the louder part then the stretch up to that later split.
    bool onsetLooksBack = true;
    // With onsetSplits, a trace alone between two kept picks whose own noise
    // hides the arrival its neighbours record is picked on the line between
    // them: where it shows no departure (or none lined up) and its onset by
    // power is not found, its noise before the window is louder than each
    // neighbour's beyond what chance gives (powerRatioBeyondNoise at the
    // run's false-alarm rate, over the noise-correlation span), each
    // neighbour's largest swing over the first 10 ms after its pick stays
    // below departureRms of that noise (so that a departure the trace does
    // not show is none it could show), and the trace records the shot at
    // all: some sample after the window passes departureRms of its noise
    // (the ground roll, the air wave), which the noise of a dead channel
    // seldom does. Only for one trace between the picks, where the window
    // holds their scatter (as for the onset) and at sampling of a third of a
    // millisecond or finer (an agreement of two picks of kPickAgreement at
    // most): across one receiver the branch bends by less than the picks
    // scatter, and at coarser sampling kept picks share errors of 2-5 ms
    // (docs/picking-tuning.md).
    bool noisyOnTheLine = true;
    // A trace the onset's picks of the same step leave alone between two
    // picks is judged so once more after they are stored: its neighbour
    // then has a pick that passed the onset's tests, as any kept pick the
    // fill stored in an earlier step (docs/picking-tuning.md).
    bool noisyBesideOnsetPicks = true;
    // The rule's pick is the chord between the two picks, which carries
    // their errors weighted as it weighs their times: halfway between them,
    // their scatter about the line over the square root of two. The rule
    // asks windowSpreads times that chord's scatter, not the picks', to lie
    // within windowMost.
    bool noisyChordSpread = true;
    // A candidate's wavelet lines up with a side of the gap where it lines up
    // with the nearest kept pick of that side, or, where that pick's wavelet
    // matches it only at the farthest shift searched (kStackAlignMost), with
    // the next kept pick of the side, a first break itself. A kept pick may
    // lie a couple of milliseconds off its first break and still count as
    // correct, more than a lined-up wavelet is shifted; the candidate is then
    // judged by three picks, the nearest across the gap and the two behind
    // the nearest on its side, and a candidate a cycle off matches neither
    // of the picks it is judged by (docs/picking-tuning.md).
    bool linedUpPastNearest = true;
    // A trace alone between two picks whose samples drift slowly out of
    // their noise before the arrival (a swell of one sign), or beside a
    // neighbour that does, is judged again on its sample-to-sample steps: a
    // drift much slower than the first break stays within the steps' noise,
    // and the break's steep swing stands out of it. Each neighbour is then a
    // first break where its own steps leave their noise at its pick (within
    // the agreement of two picks), and the fill lines up as before
    // (docs/picking-tuning.md).
    bool swellOnSteps = true;
    // A lobe counts as such a drift where it lasts at least this many half
    // periods of the break after it (a half period taken as twice the
    // break's rise from its foot to its first peak): 1.5. An early half
    // cycle of the arrival itself lasts about one, a first break that the
    // fill must not pass over.
    double swellSlowness = 1.5;
    // The neighbours' drifts are judged so too, where a neighbour's trace
    // leaves its noise before its own pick.
    bool swellNeighbours = true;
    // With onsetSplits, the fill by onset walks on past a side's last pick:
    // the next trace, then the one after it while each is picked, is
    // searched for its onset by power in a window no wider than
    // BranchReachOptions::widestWindow, whose
    // upper bound is the line through the side's last three kept picks
    // (plus their margin) however far the walk goes, never a line through
    // its own picks: a first-arrival curve lies below the line through its
    // picks, so a walk whose picks drift later than that line has left the
    // branch. The lower bound rises from the last pick, the walk's own among
    // them, at the fastest ground. The onset's own tests hold, and its
    // wavelet must correlate with the last kept pick's beyond what its noise
    // reaches; the walk stops at the first trace it cannot pick
    // (docs/picking-tuning.md).
    bool onsetPastLastPick = true;
    // A neighbour whose trace passes departureRms of its quiet stretch
    // (kQuietSpan, ending kQuietSpan before its pick's window) only before
    // that stretch, and stays within it from there up to the window, is a
    // first break where its trace stays within departureRms of the noise
    // over the whole stretch from its earliest arrival up to the quiet
    // stretch's end, where that is longer than the quiet stretch
    // (noiseLevelOverLongStretch). A record's noise is seldom steady (on
    // field records the first tens of milliseconds after the shot are the
    // loudest), so the quiet stretch may be its quietest part, and a lobe
    // no louder than the record's noise elsewhere before the pick tells no
    // earlier arrival; one that passes the level within the kQuietSpan
    // before the window still makes the neighbour no first break
    // (docs/picking-tuning.md).
    bool neighbourNoiseOverLongStretch = true;
    // With onsetSplits, a trace between kept picks that shows no departure
    // of departureRms in the window is judged on itself smoothed to the
    // first breaks' band (a Gaussian of smoothedSigma): where sampling is
    // coarse the noise lies in that band with the break, and a break a few
    // times its noise seldom reaches a single raw sample of five RMS, while
    // smoothing takes away the noise above the band and little of the
    // break. The smoothed trace leaves its noise where a sample's square
    // passes what the smoothed noise's power (over the noise-correlation
    // span before the window) reaches at the run's false-alarm rate over the
    // samples searched (sampleBeyondNoise), having stayed below that over the
    // quiet stretch before the window; the search runs up to onsetLateMost
    // past the window (the break's first swing may pass the level just
    // after it) and the pick is the foot of that swing, inside the window.
    // It is taken no more than the agreement of two picks before the line,
    // where both neighbours are first breaks, its wavelet lines up with both
    // (as a departure's must), correlates with a kept neighbour's beyond
    // what its noise reaches and it rises as they do. Unlike the onset by
    // power it is not held to windows that hold the neighbours' scatter:
    // the lined-up wavelet keeps it on the neighbours' cycle where the
    // window is at windowMost (docs/picking-tuning.md).
    bool smoothedDeparture = true;
    // The smoothing's spread (s): kFirstBreakBandSpread.
    double smoothedSigma = kFirstBreakBandSpread;
    // With onsetSplits, the split of the trace's power is refused where the
    // trace smoothed so leaves its noise (judged as for smoothedDeparture)
    // anywhere from the quiet stretch before the window up to the agreement
    // of two picks before the split: a weak first half-cycle a twentieth of
    // the swing after it adds next to nothing to the power, so the split
    // lands on the strong swing, while the smoothed trace shows that the
    // trace left its noise before. The trace is then judged on its smoothed
    // samples alone (smoothedDeparture), or left. Off by default; the fill
    // by onset's runs after its first take it (NetworkPickOptions::
    // onsetQuietSmoothedAfterFirst, docs/picking-tuning.md).
    bool onsetQuietSmoothed = false;
};

// Picks the traces without a pick that lie between kept picks of a side of
// the shot (no more than options.longestGap in a row, never beyond the last
// pick of a side): in the window around the time the line through the picks
// on both sides gives there, at the foot of the first swing that leaves the
// noise measured before the window. A trace is left without a pick where it
// leaves its noise between the shot and the window, shows no such departure
// in it, where the window meets the sound line or lies later than the
// slowest first arrival comes, where a neighbour's trace leaves its noise
// well before its pick, or
// where its wavelet there does not line up with both neighbours' wavelets
// (waveletLikeness of kLeastWaveletLikeness at a shift short of
// kStackAlignMost; past a nearest pick matched only at the farthest shift,
// the next kept pick of that side, options.linedUpPastNearest): the
// candidate is then a cycle off. Only kept picks serve as neighbours, never a
// fill. Returns the number of picks stored.
int fillGapsBetweenPicks(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& options = {});

// The fill again with onsetSplits on, storing only the picks that rule
// gives: for the traces between picks the other steps leave unpicked, and
// with options.onsetPastLastPick for those past a side's last pick while
// each is picked so, in the window `reach` bounds (its defaults where null).
// Returns the number of picks
// stored.
int fillGapsByOnset(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& options = {},
                    const BranchReachOptions* reach = nullptr);

// What the fill made of each trace without a pick of a shot: filled, or why
// not (the first reason met, in the order the fill tests them).
enum class GapFillVerdict {
    Filled,
    BeforeFirstPick,        // no kept pick nearer the shot on its side
    BeyondLastPick,         // no kept pick farther from the shot on its side
    GapTooLong,             // more than longestGap traces without a pick in a row
    Falling,                // the picks on both sides fall away from the shot
    SoundLine,              // the window meets the sound line through the shot
    GroundRoll,             // the window lies later than the slowest arrival
    OffTrace,               // the window runs off the samples after the shot
    LeftNoiseEarlier,       // the trace leaves its noise before the window
    NoDeparture,            // nothing leaves the noise in the window
    NeighbourNotFirstBreak, // a neighbour's trace leaves its noise well before its pick
    NotLinedUp,             // its wavelet does not line up with both neighbours'
};
const char* gapFillVerdictName(GapFillVerdict verdict);
struct GapFillJudgement {
    int receiver = -1;
    double offset = 0.0; // from where the shot's branches meet (m)
    GapFillVerdict verdict = GapFillVerdict::Filled;
    double predicted = 0.0, half = 0.0; // the window (s), where one was made
    long long at = -1;                  // the candidate's sample, where one was found
    bool byHeatMap = false; // the candidate is the network's (heatMapCandidates)
    bool onChord = false;   // picked on the chord between its neighbours (chordWhereLikeBothSides)
    bool byOnset = false;   // the candidate is where the trace leaves its noise by power (onsetSplits)
    bool onTheLine = false; // a noisy trace picked on its neighbours' line (noisyOnTheLine)
    bool bySmoothing = false; // where the trace smoothed to the first breaks' band leaves its noise (smoothedDeparture)
};
// The fill's judgement of every trace without a pick of the shot, side by
// side, nearest first; fillGapsBetweenPicks stores those Filled.
std::vector<GapFillJudgement> judgeGapFills(TomoDocument& document, int shot, bool useFiltered,
                                            const GapFillOptions& options = {});

// What the fill's tests make of a candidate `at` (a sample) on receiver
// `receiver`'s trace of a shot, against kept picks of `neighbours`: whether
// the trace stays within options.departureRms of its noise from the shot
// (from the earliest arrival, options.quietFromFastest) up to the candidate
// (else it left its noise earlier: the candidate is no first break), whether its wavelet there lines up with each neighbour's at
// its pick (waveletLikeness of kLeastWaveletLikeness or more at a shift
// short of kStackAlignMost, on traces of one sample interval), and whether
// each neighbour is a first break itself (its trace stays in its noise, from
// the same earliest arrival, up to `spare` (s) before its pick).
struct FillCandidateCheck {
    bool inNoiseBefore = false;
    bool linedUp = false;
    bool neighboursBreak = false;
};
FillCandidateCheck checkFillCandidate(TomoDocument& document, int shot, int receiver, long long at,
                                      const std::vector<int>& neighbours, double spare, bool useFiltered,
                                      const GapFillOptions& options);
