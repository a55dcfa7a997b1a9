#pragma once
// One automatic picking run over chosen trace sets of a survey document: every
// trace picked with the chosen picker, then, shot by shot, the network's picks
// passed through the steps of `NetworkPickOptions::steps` in their order, and
// the geometry check (which names late-triggered shots) run on the result. The
// main window's auto-pick action, the benchmarks and the tests all run it, so
// that what they measure is what the user gets.
//
// Every step has one shape: it reads the shot's picks (and traces) from the
// document, writes the picks it changes back, and returns what it changed. The
// run keeps those lists, so that a step's gains and losses can be counted on
// their own.
//
// The checks read the shot and receiver positions the document holds when the
// run starts: picks made before a geometry import were judged against the old
// positions and should be made again.

#include "air_wave_picks.h"
#include "branch_reach_picks.h"
#include "correlation_reach_picks.h"
#include "cycle_skip_picks.h"
#include "first_break_stack.h"
#include "onset_refinement.h"
#include "pick_quality.h"
#include "removed_pick_restore.h"
#include "early_break_picks.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class TomoDocument;

enum class AutoPicker { EnergyRatio, Network };

// One pick a step changed: the receiver and its stored time before and after
// (seconds; 0 or less for no pick, so that a removed pick has after <= 0).
struct PickChange {
    int receiver = -1;
    double before = 0.0;
    double after = 0.0;
};

// The steps a shot's network picks may go through after every trace is
// picked, named as the benchmark prints them.
enum class NetworkPickStep {
    // Move each pick back to where its trace first leaves the noise, when a
    // weak first break stands out of it before the swing the network found
    // (onsetLeavingNoise, on the samples the network saw).
    OnsetLeavingNoise,
    // Remove the picks that lie clearly off their traveltime branch
    // (rejectOffBranchPicks with NetworkPickOptions::branchCheck; with the
    // defaults, TomoDocument::aiRejectRefractionOutliers).
    BranchCheck,
    // Move each pick that lies on the sound line through the shot, where the
    // ground branch of its side comes clearly later, to the ground arrival
    // after the air wave, or remove it where the trace shows none
    // (movePicksOffTheAirWave with NetworkPickOptions::airWave).
    AirWave,
    // Pick the traces left without a pick between kept picks of a branch,
    // where the trace leaves its noise near the branch's time there and its
    // wavelet lines up with both neighbours' (fillGapsBetweenPicks with
    // NetworkPickOptions::gapFill).
    FillGapsBetweenPicks,
    // Pick again a trace the branch check took the pick from, at the peak of
    // the network's heat map on it, where that lies on the line through the
    // kept picks on both sides after the fill (restoreRemovedPicks with
    // NetworkPickOptions::removedPicks).
    RestoreRemovedPicks,
    // Pick the traces still without a pick past the last kept picks of a
    // branch and in its gaps, walking outward one trace at a time, at the lag
    // where the trace best correlates with the stacked wavelets of the picks
    // before it, where that stands out of what its noise reaches
    // (pickByWaveletCorrelation with NetworkPickOptions::gapFill,
    // NetworkPickOptions::reach and NetworkPickOptions::correlation).
    CorrelationReach,
    // Move each pick that lies a cycle or more off the line through its kept
    // neighbours onto the first break the fill would take there: where its
    // wavelet lines up with both neighbours' and the trace leaves its noise
    // (movePicksOffSkippedCycles with NetworkPickOptions::cycleSkip).
    CycleSkip,
    // Move each pick that lies later than the line through its kept
    // neighbours back to where its trace first leaves its noise near that
    // line (movePicksBackToNeighbourLine with NetworkPickOptions::lateBreak).
    LateBreak,
    // Even out the scatter of neighbouring picks on the delays at which their
    // traces share their wavelet (alignPicksOnNeighbourWavelets).
    AlignOnNeighbourWavelets,
    // Pick the traces still without a pick between kept picks where the
    // trace leaves its noise by power near the line through them, though no
    // single sample stands five RMS out of it or its wavelet differs from
    // its neighbours' by a cycle (fillGapsByOnset with
    // NetworkPickOptions::gapFill). Last, so that the alignment does not
    // move the neighbours' picks on these less certain ones.
    FillByOnset,
    // Move each pick early of its neighbours' line, on its trace's noise, to
    // where the trace breaks a little after it towards that line: the
    // samples' break, or on a slow swell of the noise the break of their
    // change over a millisecond (moveEarlyPicksToBreaks with
    // NetworkPickOptions::branchCheck and NetworkPickOptions::earlyBreak).
    EarlyToBreak,
    // Move each pick of a run of neighbouring kept picks early together to
    // its trace's break, where the run's traces stacked along the line
    // through their picks break later than it (moveEarlyRunsToStackBreaks
    // with NetworkPickOptions::earlyBreak).
    EarlyRunToBreak,
    // Pick the traces still without a pick past the last kept picks of a
    // branch and across gaps too long for the fill, walking outward one trace
    // at a time, where the trace and the next few after it, stacked along
    // lines from the last pick between the fastest ground and the trail's
    // slowness, break together near it and its own trace breaks there
    // (pickBeyondByStacks with NetworkPickOptions::gapFill and
    // NetworkPickOptions::stackReach).
    StackBeyondPicks,
};
const char* networkPickStepName(NetworkPickStep step);
// Every step there is, in the order of the enumeration.
std::vector<NetworkPickStep> allNetworkPickSteps();

// What the network picks go through, with the reason for every default.
struct NetworkPickOptions {
    // The steps after the network's own pick, in this order. The network's
    // pick (the heat map's largest value where the network is sure enough of
    // it) is where a run starts; on the two real surveys kept with the tests,
    // on the benchmark's rows and on held-out noise draws, each step that
    // stays gains more correct picks than it loses and adds no wrong ones
    // (docs/picking-tuning.md). First the weak first break is looked for
    // before the swing the network found (it only ever moves a pick earlier,
    // to where the trace first leaves its noise), then picks clearly off their
    // branch go, then the
    // traces left without a pick between kept picks are picked where the
    // trace clearly shows its first break near the branch,
    // then the traces the check took picks from are picked again where the
    // network's heat map peaks on the line the kept picks around them now
    // give, then the traces past the last kept picks and in the gaps where
    // they best correlate with the stacked wavelets of the picks before them,
    // one trace at a time outward, then a pick a cycle off its
    // neighbours moves onto the first break the fill would take there, then
    // a pick late of its neighbours' line moves back to a weak start its
    // trace shows on that line, then the picks are evened out against their
    // neighbours and a run of picks early of their line together is judged
    // by the stack of its traces (the second walk's window past a side's
    // last picks is drawn through them, and from a run left early it would
    // pick the next traces early too), then the fill between picks runs
    // again on the gaps the walk's picks and the alignment left between
    // evened-out picks, then the walk by wavelet correlation goes on once more
    // from the picks as evened out (a trace whose picks before it scattered
    // by a millisecond or two, or sat on other places of their wavelets,
    // stopped the first walk), and the cycle-skip and late-break steps judge
    // its picks as they did the first walk's (a walk's far picks drift late
    // where its line carries their error on), then the air-wave step judges
    // the picks as they now stand (where the top layer is slower than sound,
    // the walks and the alignment can leave a pick on the air wave before
    // the ground arrival), and last the traces still
    // unpicked between kept picks are picked where they leave their noise
    // by power near the line, and the fill between picks runs once more (a
    // trace beside such a pick now lies between two first breaks, where its
    // clear departure is judged as any fill's); after everything, a pick
    // early of its neighbours on its trace's noise moves to where the trace
    // breaks after it (looking past a slow swell of the noise), the runs
    // early together are judged once more, and last the traces still without a
    // pick past a side's last picks are picked where stacks of them and
    // the next few along lines from the last pick break together; the fill
    // between picks then takes the gaps those picks leave short enough to
    // bridge, the runs early together are judged a last time with them, the
    // fill by onset judges the gaps left beside all those picks, and last the
    // traces the check took picks from are judged once more on the line the
    // kept picks now give (refused where their own trace breaks well after
    // the place or not at all, see removedOwnBreakAfterRuns).
    std::vector<NetworkPickStep> steps{NetworkPickStep::OnsetLeavingNoise, NetworkPickStep::BranchCheck,
                                       NetworkPickStep::AirWave,
                                       NetworkPickStep::FillGapsBetweenPicks, NetworkPickStep::RestoreRemovedPicks,
                                       NetworkPickStep::CorrelationReach,
                                       NetworkPickStep::CycleSkip, NetworkPickStep::LateBreak,
                                       NetworkPickStep::AlignOnNeighbourWavelets, NetworkPickStep::EarlyRunToBreak,
                                       NetworkPickStep::FillGapsBetweenPicks, NetworkPickStep::CorrelationReach,
                                       NetworkPickStep::CycleSkip, NetworkPickStep::LateBreak,
                                       NetworkPickStep::AirWave, NetworkPickStep::FillByOnset,
                                       NetworkPickStep::FillGapsBetweenPicks, NetworkPickStep::EarlyToBreak,
                                       NetworkPickStep::EarlyRunToBreak, NetworkPickStep::StackBeyondPicks,
                                       NetworkPickStep::FillGapsBetweenPicks, NetworkPickStep::EarlyRunToBreak,
                                       NetworkPickStep::FillByOnset, NetworkPickStep::RestoreRemovedPicks};
    // The farthest a weak first break is looked for before the swing the
    // network found (s): the noise before the first breaks of real records is
    // not steady over longer spans (see kLeaveLookBackMost).
    double lookBackMost = kLeaveLookBackMost;
    // A pick the leaving-noise step moves keeps its move only where that
    // brings it nearer the line through a pair of its neighbours along its
    // side of the shot (by offset): the i-th picked trace nearer the shot
    // and the i-th farther, for i = 1 up to this many, each where its own
    // move put it. A correct pick alone among correct neighbours that stay
    // is then not moved onto a swell of its noise, while a run of late
    // picks moving back together keeps its moves. Six pairs: the fewest that
    // refuse none of the moves onto a weak first half-cycle where the
    // nearest neighbours' own half-cycles failed the noise test and they
    // stayed late, the farther pairs having moved (docs/picking-tuning.md).
    // A pick with no such pair (next to the shot, the farthest of its side,
    // or at the shot's own position) moves as found; 0 judges no move.
    int leaveNeighbourPairs = 6;
    // How many of those pairs' lines the move must bring the pick nearer
    // (all of them where a pick has fewer pairs): one.
    int leavePairsAgreeing = 1;
    // The branch check's thresholds, in spreads of the branch.
    BranchCheckOptions branchCheck;
    // When a pick is taken for the air wave, and where the ground arrival
    // after it is looked for.
    AirWaveOptions airWave;
    // Where a trace without a pick is picked between kept ones, and when it
    // is refused.
    GapFillOptions gapFill;
    // The bounds the walks past the last picks of a branch share: the picks
    // a trace is judged against and the fastest ground a curve may flatten to.
    BranchReachOptions reach;
    // What the walk by wavelet correlation compares, and when it stops.
    CorrelationReachOptions correlation;
    // When a pick the branch check removed comes back.
    RemovedPickOptions removedPicks;
    // The restore once the early-run step has judged the shot's runs (the
    // last in the list) refuses a place whose own trace breaks more than
    // this after it (RemovedPickOptions::ownBreakLaterMost, s): the margin of
    // a correct pick, so that what it refuses would be wrong were that break
    // the first. By then the kept picks about a trace include far picks
    // evened out into a line early together on their noise, too few for the
    // early-run step to stack (fewer than EarlyBreakOptions::runLeast), and
    // the line puts a restored pick on the noise with them; nor a place whose
    // trace shows no break of its own after it at all (RemovedPickOptions::
    // noBreakRefused), as on a dead channel. Not in the first
    // restore: there it changes what every later step starts from, and it
    // added a wrong pick through such knock-ons (docs/picking-tuning.md).
    // 0: no test.
    double removedOwnBreakAfterRuns = 0.005;
    // When a pick counts as a cycle off its neighbours, and where it moves.
    CycleSkipOptions cycleSkip;
    // When a pick counts as late on a weak first break its neighbours show.
    LateBreakOptions lateBreak;
    // When a pick early of its neighbours sits on its trace's noise, and
    // where it moves.
    EarlyBreakOptions earlyBreak;
    // Where the walk by stacks past a side's last picks looks, and when it
    // picks.
    StackReachOptions stackReach;
    // How many picks the delay between two neighbouring traces that share
    // their wavelet weighs when the picks are evened out (see
    // kNeighbourDelayWeight).
    double neighbourDelayWeight = kNeighbourDelayWeight;
    // The alignment moves no pick earlier whose trace stays in its noise
    // (the fill's test at gapFill.departureRms, from the earliest arrival)
    // for gapFill.windowMost after it (half the period of a 100 Hz first
    // break, never less than the agreement of two picks): such a trace
    // leaves its noise later, so an earlier time only takes the pick further
    // from its first break; the pick is held and its neighbours line up on
    // it. On: the picks the alignment made wrong were mostly picks already
    // 4 to 5 ms early on the noise moved further, beside neighbours early
    // with them (docs/picking-tuning.md).
    bool alignNotEarlierInNoise = true;
    // The walk by wavelet correlation takes the line through a side's kept
    // picks (CorrelationReachOptions::keptLinePicks) only once the early-run
    // step has judged the shot's runs (the walk after the alignment): a line
    // drawn through kept picks early together is early at the trace too,
    // and the early-run step is what moves such a run onto its stack's
    // break (taken in the first walk too, it added wrong picks on fresh
    // noise draws through the picks a walk along an early line made).
    // Off: both walks take it.
    bool keptLineAfterRuns = true;
    // The fill by onset's runs after its first refuse a split of the
    // trace's power where the trace smoothed to the first breaks' band left
    // its noise well before it (GapFillOptions::onsetQuietSmoothed). The
    // last run judges the gaps the walk by stacks and the early steps left
    // beside picks they stored or moved, and there, unguarded, a split took
    // the strong swing after a weak first half-cycle 9 ms late; in the first
    // run the guard cost more correct picks than wrong ones
    // (docs/picking-tuning.md). Off: every run splits as the first.
    bool onsetQuietSmoothedAfterFirst = true;
    // The fill between picks takes the heat map's peak where it stands out
    // and the trace breaks just after it (GapFillOptions::heatMapOwnBreak)
    // from its run of this number on, counted per shot in the run's carry (a
    // fill run alone counts as the first; 0: in none): 4, the
    // fill after the walk by stacks, after which no walk or late-break step
    // runs. In the earlier fills its picks, correct themselves, changed what
    // the walks, the late-break step and the early-run step started from
    // (a gap the walk would have crossed cut short, a run's stack changed),
    // and those knock-ons left rows of the noise draws with a wrong pick
    // more (docs/picking-tuning.md).
    int heatOwnBreakFromFill = 4;
    // The fill between picks takes the chord where a trace shares both
    // sides' wavelets beyond its noise (GapFillOptions::
    // chordWhereLikeBothSides) from its run of this number on, counted as
    // heatOwnBreakFromFill counts (0: in none): 4, the same last fill, for
    // the same reason; there the early-run step and the fill by onset after
    // it judge the runs and gaps beside its picks, and on the noise draws the
    // stored wrong picks fell with it (docs/picking-tuning.md).
    int chordFromFill = 4;
    // The fill takes the chord between two pairs of kept picks that agree
    // on one straight stretch (GapFillOptions::chordWhereNeighboursAgree)
    // from its run of this number on, counted as heatOwnBreakFromFill counts
    // (0: in none): 4, the last fill, as for the chord rule above.
    int agreeingChordFromFill = 4;
};

struct AutoPickRunOptions {
    AutoPicker picker = AutoPicker::Network;
    bool useFiltered = false;
    // Trace sets to pick, in this order; indices that name no trace set are skipped.
    std::vector<int> traceSets;
    NetworkPickOptions network;
};

struct AutoPickRunCallbacks {
    // After every trace: traces done and the total over the listed sets.
    std::function<void(int done, int total)> progress;
    // Asked before every trace set: true stops the run there, so that a shot is
    // either picked whole and checked, or left as it was.
    std::function<bool()> cancelled;
    // Every trace as picked, before the checks: trace set, trace, sample index
    // (-1 for no pick).
    std::function<void(int traceSet, int trace, int sample)> picked;
};

// What one step changed on one shot.
struct StepChanges {
    NetworkPickStep step = NetworkPickStep::BranchCheck;
    std::vector<PickChange> changes;
};

struct AutoPickRunResult {
    std::vector<int> pickedSets;                 // picked whole and checked, in order
    std::vector<std::vector<double>> asPicked;   // per picked set: its shot's times before the checks
    std::vector<std::vector<StepChanges>> steps; // per picked set: each network step in its order
    bool cancelled = false;                      // stopped before the last listed set
    QString firstError;                          // the first trace the network could not pick
    bool picksChanged = false;                   // a stored pick of a picked set's shot differs from before
    int valid = 0, invalid = 0;                  // times > 0 and the others, over the picked sets' shots
    std::vector<std::string> geometryWarnings;   // the geometry check after picking
    std::string geometryCheckError;              // why that check could not run, or empty
};

// Every trace set of the document, 0 to n-1.
std::vector<int> allTraceSets(const TomoDocument& document);

// What a step of one shot's run leaves for a later step of it: the receivers
// the correlation walk picked walking a gap inward from its far end, which
// the alignment leaves as they are (CorrelationReachOptions::inwardLeftAsWalked),
// whether the early-run step has judged the shot's runs, before which the
// walk takes no kept line (NetworkPickOptions::keptLineAfterRuns), and how
// often the fill by onset has run (NetworkPickOptions::
// onsetQuietSmoothedAfterFirst).
struct NetworkPickCarry {
    std::vector<int> walkedInward;
    bool runsJudged = false;
    // How many runs of the fill by onset the shot has had.
    int fillsByOnset = 0;
    // How many runs of the fill between picks the shot has had.
    int fillsBetween = 0;
};

// Runs one network step on one shot: the changes it made to the shot's picks.
// `carry`, where given, takes what the step leaves for the later steps of
// the shot and gives them what the earlier ones left; runAutoPick keeps one
// per shot. Without one, a walk run alone takes no kept line where
// keptLineAfterRuns is on, and a fill by onset run alone splits as a first
// run does.
std::vector<PickChange> runNetworkPickStep(NetworkPickStep step, TomoDocument& document, int shot,
                                           const AutoPickRunOptions& options, NetworkPickCarry* carry = nullptr);

AutoPickRunResult runAutoPick(TomoDocument& document, const AutoPickRunOptions& options,
                              const AutoPickRunCallbacks& callbacks = {});
