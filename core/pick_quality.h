#pragma once
// The branch check of the network picker's picks, shot by shot. Every pick
// is judged against its neighbours along its traveltime branch, the picks on
// one side of where the shot's branches meet: the stated source, or the place
// the arrivals centre on when the stated one is wrong. The picks at the shot
// itself are judged against both branches, and of two neighbouring picks of
// which the farther comes clearly earlier, the one off the line of the picks
// around them goes. Picks that fail are marked `pickstate::Rejected`.
// TomoDocument::aiRejectRefractionOutliers and TomoDocument::rejectOutlierPicks
// (a check of the apparent velocity from the shot) are defined with it. The
// statistics the check builds on are in branch_statistics.h; the check of the
// energy-ratio picks is in arrival_plausibility.h.

#include "branch_statistics.h"

#include <cstddef>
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
