#pragma once
// The branch check of the network picker's picks, shot by shot. Every pick
// is judged against its neighbours along its traveltime branch, the picks on
// one side of where the shot's branches meet: the stated source, or the place
// the arrivals centre on when the stated one is wrong. The picks at the shot
// itself are judged against both branches. Picks that fail are marked
// `pickstate::Rejected`.
// TomoDocument::aiRejectRefractionOutliers is defined with it. The
// statistics the check builds on are in branch_statistics.h; the check of the
// energy-ratio picks is in arrival_plausibility.h.

#include "branch_statistics.h"

#include <cstddef>
#include <utility>
#include <vector>

class TomoDocument;

// Time at `offset` of a weighted least-squares line through the points of
// `members` (indices into points; weights w, one per member), or NaN when the
// weights are all 0. With one distinct offset the line is flat at the
// weighted mean.
double weightedLineAt(const std::vector<OffsetTime>& points, const std::vector<int>& members,
                      const std::vector<double>& w, double offset);

// Whether the shot, at time 0, is near enough to a branch's first pick (within
// two and a half median pick spacings) to count as one of its picks.
bool shotAnchorsBranch(const std::vector<OffsetTime>& points);

// Residual of every pick of a branch (points sorted by offset) against its
// neighbours, the pick itself left out: the smallest of the misfits to a
// weighted line through the nearest picks on both sides and to lines through
// those of either side alone (at least three), the shot counting as a pick at
// time 0 when it anchors the branch. The fits are repeated with bisquare weights, so that picks that
// disagree weigh nothing in their neighbours' fits; spreadFloor is the least
// scale of those weights; startWeights (one per point, or empty for all 1)
// are the weights of the first fits. lateOfBothSides, when given, receives
// for every pick whether it lies later than the lines of both sides alone
// (each side with at least two weighted picks) in the last round.
std::vector<double> branchNeighbourResiduals(const std::vector<OffsetTime>& points, double spreadFloor,
                                             const std::vector<double>& startWeights = {},
                                             std::vector<char>* lateOfBothSides = nullptr);

// For every pick of a branch (sorted by offset): whether it lies within
// `tolerance` of a line through two of its neighbours (up to four nearest on
// each side, the shot at time 0 among them when it anchors the branch) along
// which the time does not fall: one on each side, or the nearest on one side
// and another of that side.
std::vector<char> branchConsensus(const std::vector<OffsetTime>& points, double tolerance);


// How clearly off its branch a pick must lie before the branch check removes
// it, in spreads of the branch (the robust scatter of its picks about the
// lines through their neighbours, never below the agreement of two picks).
struct BranchCheckOptions {
    // Four robust standard deviations, which a normally scattered good pick
    // passes about once in 16,000.
    double outlierSpreads = 4.0;
    // Two and a half, which a good pick passes about once in eighty, for a
    // pick that also lines up with no two of its neighbours.
    double unmatchedSpreads = 2.5;
    // Picks of a run lie within this many spreads of the line through the
    // others of the run: two, which each of four good picks meets with a
    // chance of 0.95, so that most runs of a branch count while a pick
    // outlierSpreads off breaks every run it is in.
    double runSpreads = 2.0;
    // ...and never farther than this (s): 6 ms, the margin within which a
    // pick counts as correct (5 ms) plus the agreement of two careful picks
    // (kPickAgreement). Four correct picks over which the curve hardly bends
    // each lie within that of the line through the other three; a pick
    // farther off is not on their branch, or they are not, so the four are
    // no branch to spare. Where wrong picks are many, the branch's spread
    // is theirs, and two of it can pass tens of milliseconds: any four picks
    // would agree. 0 bounds the runs by runSpreads alone.
    double runMost = 0.006;
    // Neighbouring picks that make a run, none of which goes: four, over
    // which a refraction curve hardly bends (three spacings) and which picks
    // of noise or of a later phase seldom line up in.
    std::size_t leastRun = 4;
    // A pick of a run still goes when it is both later than the direct wave
    // allows and slower from the shot than this (m/s), by outlierSpreads
    // spreads: 200, which P waves beat even in dry loose soil (about 200 to
    // 600 m/s), while the ground roll travels at most about two thirds of
    // the P speed and in such ground below it. Such a run is a later phase,
    // not a branch. 0 keeps every run.
    double groundRollFastest = 200.0;
    // A pick earlier than the standing picks before it allow
    // (earliestArrivalAfter) still stays where its trace leaves the noise
    // within this span after it (traceLeavesNoiseAfter): it stands at or
    // just before a first break, and the picks before it came late. 5 ms,
    // the margin within which a pick counts as correct: a pick farther
    // before its break sees nothing but noise over the span, so that no
    // wrong early pick is spared but by chance. 0 spares none.
    double leavesNoiseWithin = 0.005;
    // ...and only where its trace is still in that noise over the stretch
    // just before it (traceInNoiseBefore): a first break is where the trace
    // FIRST leaves the noise, so a pick on a later, stronger swing, which
    // leaves the noise after it as well, is not spared. False asks the half
    // after the pick only.
    bool inNoiseBefore = true;
    // A pick that rule still condemns moves instead to where its trace
    // breaks within this span after it (traceBreakAfter), where that break
    // comes no earlier than every one of the standing picks before it
    // allows, no later than those beyond it allow, and off the sound line
    // through the shot widened by this span: the network picks up to a few
    // milliseconds into the noise before a weak emergent break. 5 ms, the
    // margin of a correct pick, so that no pick at or before its break is
    // moved more than that past it, while a pick farther before it moves no
    // farther than the margin and mostly stays earlier than its branch
    // allows. 0 moves none.
    double movesToBreakWithin = 0.005;
    // A pick comes no earlier than the nearest standing pick before it on
    // the line of the standing picks before that one allows, by itself: its
    // time plus the way at the fastest apparent velocity, less the agreement
    // of two picks and the branch's own scatter. Two farther witnesses do
    // not outvote such a pick (earliestArrivalAfter takes the second of
    // three bounds, and each farther bound falls behind the branch by the
    // gap times its slowness), nor does its lying late of the early picks
    // beyond it make it no witness. Only where the pick has fewer than
    // leastRun picks of its branch within leastRun - 1 spacings to either
    // side: no run there for the early-run step to stack. A pick it
    // condemns moves to its break or goes as under the bound before. False
    // judges by earliestArrivalAfter alone.
    bool nearestWitnessBounds = true;
};

// Picks that agree in a run (a branch itself, also where it bends away
// from the picks before it): for every pick of a branch (sorted by offset),
// whether it belongs to `leastRun` (at least 3) neighbouring picks that each
// lie within `tolerance` of the straight line through the others, along a
// line whose time grows with offset as a branch's does (no faster than the
// fastest apparent velocity of a refraction line).
std::vector<char> picksInARun(const std::vector<OffsetTime>& points, double tolerance, std::size_t leastRun);

// The earliest a first arrival at `offset` can come after the standing picks
// of its branch nearer the shot (`before`, in order of offset): no earlier
// than two of the three nearest of them allow, each its own time plus the
// way from it to `offset` at the fastest apparent velocity a refraction line
// shows, less `floor` (the agreement of two careful picks). Two of three, so
// that one standing pick that came late does not condemn the branch beyond
// it. NaN (no bound) before two standing picks.
double earliestArrivalAfter(const std::vector<OffsetTime>& before, double offset, double floor);

// Indices of the picks of a branch (sorted by offset) that lie clearly off it:
// a residual above options.outlierSpreads robust spreads of the branch (the
// spread as wide as a pick judged from neighbours of one side only scatters,
// never below a millisecond or three samples), or above
// options.unmatchedSpreads where the pick lines up with no two neighbours, or
// a time well beyond the direct wave at the slowness of the three nearest
// agreeing picks, or earlier than the standing picks before it allow; never a
// pick of a run of options.leastRun agreeing picks (picksInARun, within
// options.runSpreads spreads and options.runMost), unless it is both beyond
// the direct wave and slower from the shot than options.groundRollFastest.
// A first-arrival curve bends only towards faster ground, so: the last pick
// of a side, early of the line through the picks before it, stays where it
// comes no earlier than the nearest standing pick, within four pick spacings
// of it, allows at the fastest apparent velocity; and a pick later than the
// lines through its neighbours of either side, by more than
// options.unmatchedSpreads, bounds no pick beyond it. The picks beyond the
// direct wave take no part in judging the others against their neighbours.
// Branches of fewer than 3 picks have none, nor have 3 picks the shot does
// not anchor.
std::vector<int> findBranchOutliers(const std::vector<OffsetTime>& points, double sampleInterval,
                                    const BranchCheckOptions& options = {},
                                    const std::vector<char>& leavesNoise = {});

// Whether a trace leaves its noise within `within` (s) after sample `at`:
// the power of its samples over that span against the power of its noise
// from 30 to 5 ms before `at` (before any part of a break the pick lies up
// to 5 ms after), beyond what noise alone reaches at the false-alarm rate
// kLeaveFalseAlarm shared among `traces` traces (powerRatioBeyondNoise).
// False where either stretch does not fit in the samples.
bool traceLeavesNoiseAfter(const std::vector<double>& samples, double sampleInterval, long long at, double within,
                           double traces);

// Whether a trace is still in its noise over the stretch between that noise
// (30 to 5 ms before `at`) and `at`: the power of those 5 ms about the
// noise's mean level does not exceed what noise alone reaches, by the same
// test as traceLeavesNoiseAfter. About the noise's level, as the flank of a
// break slower than 5 ms (below 100 Hz) rises steadily over them and shows
// little scatter about its own mean. False where either stretch does not fit.
bool traceInNoiseBefore(const std::vector<double>& samples, double sampleInterval, long long at, double traces);

// Whether sample `at` is where a trace first leaves its noise as the branch
// check judges it: it leaves within options.leavesNoiseWithin after `at`
// and, with options.inNoiseBefore, is still in it just before.
bool traceBreaksAt(const std::vector<double>& samples, double sampleInterval, long long at,
                   const BranchCheckOptions& options, double traces);

// The noise a pick's trace is measured against (traceBreakAfter and the
// branch check's tests) ends this long before the pick: a pick up to a
// correct pick's margin (5 ms) after its first break then has no part of the
// break in it.
constexpr double kNoiseEndsBefore = 0.005;

// Where a trace breaks within `within` (s) after sample `at`: the samples
// from its noise (30 to 5 ms before `at`) to twice `within` after `at`, about
// the noise's level, split where a quieter part best gives way to a louder
// one (splitQuietFromLoud), the split searched from `at` to `within` after
// it. The louder part must stand out of the noise and the stretch from the
// noise's end to the split must not, each by the test of
// traceLeavesNoiseAfter at the chance shared among `traces` traces and the
// splits tried. Twice the span, so that a break up to `within` after `at`
// still has that much of itself after the split. -1 where the trace does not
// break there or cannot be judged. A `noiseSpan` (s) longer than the 25 ms
// takes the noise over that span, ending 5 ms before `at`. A
// `correlationGiven` of 0 or more is taken as the noise's lag-one
// correlation instead of the one measured on the samples.
long long traceBreakAfter(const std::vector<double>& samples, double sampleInterval, long long at, double within,
                          double traces, double noiseSpan = 0.0, double correlationGiven = -1.0);

// The rule of findBranchOutliers that takes a pick off, the first met in
// the order the check applies them (kept: none).
enum class BranchCheckRule {
    Kept,
    OffItsLines,         // more than outlierSpreads spreads off the lines through its neighbours
    OffAndUnmatched,     // more than unmatchedSpreads off and lined up with no two neighbours
    LaterThanDirectWave, // later than the direct wave at the nearest picks' slowness
    EarlierThanBefore,   // earlier than the standing picks before it allow (earliestArrivalAfter)
    GroundRollRun,       // a run of agreeing picks later than the direct wave and slower than the ground roll
    MovedToBreak,        // kept, moved to where its trace breaks after it (BranchCheckBounds::movedTo)
};
const char* branchCheckRuleName(BranchCheckRule rule);

// What the check measured a branch's picks against.
struct BranchCheckBounds {
    double spread = 0.0;          // the branch's own scatter, at least the agreement floor (s)
    std::vector<double> earliest; // per pick: earliestArrivalAfter as judged (NaN: no bound, or not judged)
    std::vector<double> movedTo;  // per pick: the time it moves to (NaN: it does not move)
};

// findBranchOutliers with the rule that takes each pick off: one per point;
// with `bounds`, also what the picks were measured against. `leavesNoise`
// (one per point, or empty for none) marks the picks at which their trace
// leaves its noise (traceBreaksAt), which the rule against picks earlier
// than the standing picks before them spares. `breakAfter` (one per point,
// NaN for none, or empty) gives the time its trace breaks at after the pick
// (traceBreakAfter): a pick that rule takes off moves there instead
// (MovedToBreak) where that time is no earlier than every standing pick
// before it allows and no later than the picks beyond it allow; a moved pick
// bounds no pick beyond it.
std::vector<BranchCheckRule> branchCheckRules(const std::vector<OffsetTime>& points, double sampleInterval,
                                              const BranchCheckOptions& options = {},
                                              BranchCheckBounds* bounds = nullptr,
                                              const std::vector<char>& leavesNoise = {},
                                              const std::vector<double>& breakAfter = {});

// Receivers of a shot whose picks disagree with their branch, on either side
// of where the branches meet: the stated source, or a place that keeps at
// least a run of agreeing picks more when the arrivals centre away from it
// (a wrong source position; apexMoved is then set).
struct ShotOutliers {
    std::vector<int> left, right;
    // Picks the check keeps moved to where their traces break (receiver, time).
    std::vector<std::pair<int, double>> moved;
    bool apexMoved = false;
    double apexX = 0.0; // where the branches meet
    std::size_t count() const { return left.size() + right.size(); }
};
// Once the network check of the shot (TomoDocument::aiRejectRefractionOutliers)
// has decided where the branches meet, they meet there for as long as the
// shot stands where that check saw it, however the picks change after it.
ShotOutliers shotBranchOutliers(const TomoDocument& document, int shot);

// Where the branches of a shot meet (shotBranchOutliers): the stated source
// or the place its picks centre on, the place the shot's last check decided
// while the shot has not moved. The shot record must exist.
double shotArrivalApex(const TomoDocument& document, int shot);

// How many receivers of the shot have a trace and a place: 0 when its
// record, its trace set or its spread is missing.
std::size_t shotReceiverCount(const TomoDocument& document, int shot);

// The receivers of shotBranchOutliers, both sides together; nothing for a bad
// shot or spread index.
std::vector<int> shotOutlierReceivers(const TomoDocument& document, int shot);

// TomoDocument::aiRejectRefractionOutliers with the given thresholds: marks
// the picks of the shot that lie clearly off their branch rejected and logs
// each branch's count. The traces are looked at as picked (pickedSamples
// with useFiltered).
void rejectOffBranchPicks(TomoDocument& document, int shot, const BranchCheckOptions& options,
                          bool useFiltered = false);

// Marks one receiver's pick of a shot as rejected: time and measured
// amplitude `pickstate::Rejected`.
void markRejected(TomoDocument& document, int shot, int receiver);

