#pragma once
// Robust traveltime-branch statistics used by the pick quality control: a
// local proportional fit, a fitted refraction traveltime curve of straight
// segments through the origin, and the classification of every pick of a
// branch as kept, suspect or rejected.

#include <cstddef>
#include <vector>

class TomoDocument;

// One pick of one side of a shot: receiver index, absolute offset (> 0) and time (> 0, s).
struct BranchPick {
    int receiver = -1;
    double offset = 0.0;
    double time = 0.0;
};

// A point of a traveltime branch: absolute offset (m) and time (s).
struct OffsetTime {
    double offset = 0.0;
    double time = 0.0;
};

// Refraction traveltime curve through the origin: slope k applies between
// breaks[k-1] (0 for k = 0) and breaks[k] (+infinity for the last segment).
// A model without slopes means no valid fit.
struct HingeModel {
    std::vector<double> breaks; // increasing offsets where the slope changes
    std::vector<double> slopes; // s/m, one more than breaks
    double rms = 0.0;
    double maxOffset = 0.0;

    bool valid() const { return !slopes.empty(); }
    // Time at an offset: 0 at or before the origin, continuous along the segments.
    double timeAt(double offset) const;
};

double medianOf(std::vector<double> values);
// 1.4826 x median absolute deviation; 0 for no values.
double robustSigma(const std::vector<double>& values);

// Value at point `index` of a tricube-weighted least-squares line through the
// origin over the points index - halfWindow .. index + halfWindow (sorted by offset).
double localProportionalFit(const std::vector<OffsetTime>& points, int index, int halfWindow);

// Least-squares fit with the given break offsets. points: offsets > 0, sorted;
// fails (no slopes) when the normal equations are singular or the slopes are
// not positive, finite, decreasing, and each at least a tenth of the one before.
HingeModel fitHingesAtBreaks(const std::vector<OffsetTime>& points, int count, double maxOffset,
                             const std::vector<double>& breaks);

// Adds breaks greedily (up to maxSegments segments, at least minPointsPerSegment
// points apart) while the information criterion improves and each new break
// cuts the rms by at least 10 %.
HingeModel fitRefractionHinges(const std::vector<OffsetTime>& points, int maxSegments, int minPointsPerSegment);

// Sorts the indices of the points (sorted by offset) into kept, suspect and
// rejected by their robust scores against the local fit and the hinge model:
// rejected when either score exceeds rejectThreshold or both exceed
// voteThreshold, suspect when one exceeds voteThreshold. Any list or the
// model output may be null. The robust spreads are never taken below
// spreadFloor (a time), so that on clean picks, whose spread is a fraction of a
// sample, a slope change or a one-sample step does not score as an outlier.
void classifyTraveltimeOutliers(const std::vector<OffsetTime>& points, double voteThreshold,
                                double rejectThreshold, std::vector<int>* keep, std::vector<int>* suspect,
                                std::vector<int>* reject, HingeModel* model, double spreadFloor = 0.0);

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
// are the weights of the first fits.
std::vector<double> branchNeighbourResiduals(const std::vector<OffsetTime>& points, double spreadFloor,
                                             const std::vector<double>& startWeights = {});

// For every pick of a branch (sorted by offset): whether it lies within
// `tolerance` of a line through two of its neighbours (up to four nearest on
// each side, the shot at time 0 among them when it anchors the branch) along
// which the time does not fall: one on each side, or the nearest on one side
// and another of that side.
std::vector<char> branchConsensus(const std::vector<OffsetTime>& points, double tolerance);

// For every pick of a branch (sorted by offset): whether it and the
// `leastRun` - 1 picks beyond it lie on one straight line, each within the
// branch check's line-up tolerance for the sampling. Such a run is the branch
// itself, also where it bends away from the picks before it; a later phase
// caught on a few traces does not reach that far.
std::vector<char> picksOpeningARun(const std::vector<OffsetTime>& points, double sampleInterval,
                                   std::size_t leastRun);

// The earliest a first arrival at `offset` can come after the standing picks
// of its branch nearer the shot (`before`, in order of offset): no earlier
// than two of the three nearest of them allow, each its own time plus the
// way from it to `offset` at the fastest apparent velocity a refraction line
// shows, less `floor` (the agreement of two careful picks). Two of three, so
// that one standing pick that came late does not condemn the branch beyond
// it. NaN (no bound) before two standing picks.
double earliestArrivalAfter(const std::vector<OffsetTime>& before, double offset, double floor);

// Indices of the picks of a branch (sorted by offset) that disagree with their
// neighbours: a residual above four robust spreads of the branch (the spread
// as wide as a pick judged from neighbours of one side only scatters, never
// below a millisecond or three samples), or a time well beyond the
// direct wave at the slowness of the three nearest agreeing picks. Branches of
// fewer than 3 picks have none, nor have 3 picks the shot does not anchor.
std::vector<int> findBranchOutliers(const std::vector<OffsetTime>& points, double sampleInterval);

// Receivers of a shot whose picks disagree with their branch, on either side
// of where the branches meet: the stated source, or a place that keeps at
// least a run of agreeing picks more when the arrivals centre away from it
// (a wrong source position; apexMoved is then set).
struct ShotOutliers {
    std::vector<int> left, right;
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

// The receivers of shotBranchOutliers, both sides together; nothing for a bad
// shot or spread index.
std::vector<int> shotOutlierReceivers(const TomoDocument& document, int shot);

// Marks one receiver's pick of a shot as rejected: time and measured
// amplitude `pickstate::Rejected`.
void markRejected(TomoDocument& document, int shot, int receiver);

// Along each side of where the shot's branches meet (shotArrivalApex), a pick
// at a farther receiver that comes earlier than the pick before it by more
// than two picks of one arrival may differ tells that one of the two is
// wrong: the one farther off a line through the kFallingContext picks on
// either side of the pair is rejected, when it lies off that line by more
// than that agreement too. Repeated until no such pair is left. Returns the
// number of picks rejected; nothing for a bad shot or spread index.
int rejectFallingPicks(TomoDocument& document, int shot);

// Quality control of picks that tend to come late (the energy-ratio picker
// takes the strongest rise of energy, often a later phase such as the ground
// roll): checks each side of every given shot against what first arrivals can
// do, and marks the picks that fail `pickstate::Rejected` (time and measured amplitude).
// The slowness of the ground at a shot comes from its nearest picks (at least
// the typical one of the shots on its spread, checked or not, so that a shot
// whose nearest picks came early does not judge the others by them). A pick
// fails when
// - it comes later than the direct wave at that slowness, with a margin for a
//   top layer that changes along the line;
// - neither the shot nor a pick within a few receiver spacings lines up with
//   it (two first arrivals: the farther one later, at most by the direct
//   wave between them);
// - it comes clearly later than a pick farther out that is as well supported
//   (or lines up with two others): first arrivals come later with offset;
// - seen from the shot outwards, it lies far beyond the slope of the standing
//   picks before it: the slope of first arrivals does not grow with offset
//   but for what dipping layers, the topography and slower zones bend it.
// Each test judges all standing picks of a side at once, in a few rounds.
// Returns the number of picks rejected; bad shot or spread indices are skipped.
int rejectImplausibleArrivals(TomoDocument& document, const std::vector<int>& shots);
