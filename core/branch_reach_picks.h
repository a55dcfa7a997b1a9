#pragma once
// What the walks past the last kept picks of a branch share: the line through
// the picks a trace is judged against, the receivers of a side in order of
// offset, and the bounds of the window a first break is looked for in. A
// first-arrival curve only bends towards faster ground (its slope never grows
// with offset), so beyond the last picks it lies below the line through them,
// and it never rises more slowly than through the fastest ground.

#include "first_break_stack.h"

#include <utility>
#include <vector>

class TomoDocument;

// The least-squares line t = start + slope * x through (offset, time)
// picks and their scatter about it (over n - 2 degrees of freedom); not
// valid for fewer than three picks or picks at one offset.
struct TrailLine {
    double start = 0.0, slope = 0.0, spread = 0.0;
    bool valid = false;
    double at(double x) const { return start + slope * x; }
};
TrailLine lineThrough(const std::vector<std::pair<double, double>>& picks);

struct Point2D;
struct Trace;
// Stores the (receiver, sample) picks of `found` in trace set `set` as
// automatic picks; returns how many were stored.
int storeFoundPicks(TomoDocument& document, int set, const std::vector<std::pair<int, long long>>& found);
// The first `count` receivers (at most as many as `spread`, `traces` and
// `picks` hold) on `side` (-1 or 1) of `apex` whose traces can be timed (a
// valid sampling and delay), nearest first: their (offset, receiver) pairs,
// their picks (0 where none) and whether each had a pick to begin with.
struct SidePicks {
    std::vector<std::pair<double, std::size_t>> receivers;
    std::vector<double> times;
    std::vector<char> kept;
};
SidePicks picksOfSide(const std::vector<Point2D>& spread, const std::vector<Trace>& traces,
                      const std::vector<double>& picks, std::size_t count, double apex, int side);

// The bounds the walks past a side's last picks share.
struct BranchReachOptions {
    // A trace is judged against this many picks before it (the walk's own
    // among them), which must agree on a line that rises with offset: their
    // scatter about it within the agreement of two picks (pickAgreementFloor).
    // Three, the fewest whose line says anything of its own scatter; the
    // window is widened by the fill's windowSpreads of that scatter.
    int trailPicks = 3;
    // The lower bound of the window rises from the last pick at least as fast
    // as an arrival through ground this fast (m/s): 6000, above the P speed
    // of granite and most crystalline rock (4500-6000 m/s), so that no
    // refractor a shallow survey meets flattens the curve further.
    double fastestGround = 6000.0;
    // No trace is picked where the window spans more than this (s): the
    // fill's widest window (twice its windowMost, 10 ms, a period of a 100 Hz
    // first break), beyond which the window holds more than one cycle's onset.
    double widestWindow = 2.0 * GapFillOptions{}.windowMost;
};
