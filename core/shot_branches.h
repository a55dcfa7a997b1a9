#pragma once
// The picks of the two sides of a shot and the rules that both pick checks
// apply to them: the branch check of the network picks (pick_quality.cpp,
// which defines the functions) and the plausibility check of the energy-ratio
// picks (arrival_plausibility.cpp), and the sides along which the run's
// leaving-noise step (auto_pick_run.cpp) judges its moves. For those files
// only; everything else uses pick_quality.h and arrival_plausibility.h.

#include <cstddef>
#include <vector>

class TomoDocument;
struct Point2D;

// One pick of one side of a shot: receiver index, absolute offset (> 0) and time (> 0, s).
struct BranchPick {
    int receiver = -1;
    double offset = 0.0;
    double time = 0.0;
};

// No first arrival comes later than the direct wave at the slowness of the
// picks nearest the shot, times this factor: the top layer's velocity changes
// along a line (wetter or looser ground), by up to about half again over the
// length of a spread; a pick later than that travelled slower than the ground
// at the shot allows, a later phase such as the ground roll.
constexpr double kTopLayerSlowdown = 1.6;

// Nearest picks of a branch that tell the slowness of the ground at its shot:
// three, so that their median passes over one that came early or late.
constexpr std::size_t kNearPicks = 3;

// The sample interval of a shot's record, 0 when it has none.
double shotSampleInterval(const TomoDocument& document, int shot);

// The picks of a shot on either side of it (left: offset < 0).
void shotBranches(const TomoDocument& document, int shot, const std::vector<Point2D>& spread,
                  std::vector<BranchPick>& left, std::vector<BranchPick>& right);

// Receivers at the shot's own position (offset 0) take no part in either
// branch; their first arrival comes at about time 0. A pick there later than
// the nearest pick on either side (give or take two picks' agreement) is a
// later phase and is rejected. Returns how many were.
int rejectLateAtTheShot(TomoDocument& document, int shot, const std::vector<Point2D>& spread,
                        const std::vector<BranchPick>& left, const std::vector<BranchPick>& right);

// The usual distance between neighbouring receivers of a spread.
double receiverSpacing(const std::vector<Point2D>& spread);
