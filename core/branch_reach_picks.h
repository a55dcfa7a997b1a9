#pragma once
// First breaks beyond the kept picks of a branch. The fill between picks
// takes only traces with kept picks on both sides; past the last kept pick of
// a side, and across gaps longer than the fill bridges, nothing is picked,
// though the trace may show its first break plainly where the branch leads.
// The walk here goes outward one trace at a time from the last kept picks,
// each trace judged against the picks just before it, the new pick joining
// them. A first-arrival curve only bends towards faster ground (its slope
// never grows with offset), so beyond the last picks it lies below the line
// through them, and it never rises more slowly than through the fastest
// ground: those two lines bound the window a first break is looked for in.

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

// Where the walk looks and when it stops.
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
    // The walk stops where the window spans more than this (s): the fill's
    // widest window (twice its windowMost, 10 ms, a period of a 100 Hz first
    // break), beyond which the window holds more than one cycle's onset.
    double widestWindow = 2.0 * GapFillOptions{}.windowMost;
    // Past the last pick of a side, the most traces in a row the walk passes
    // over without a pick before it stops: the fill's longestGap. (Across a
    // gap the pick beyond it bounds the window, and widestWindow ends the
    // walk.)
    int longestPass = GapFillOptions{}.longestGap;
};

// Walks outward along each side of the shot, one trace at a time, over the
// traces without a pick past the last kept pick and across gaps longer than
// fill.longestGap (the shorter gaps are the fill's). Each is judged against
// the options.trailPicks picks before it, which must agree on a line that
// rises with offset: it is searched between that line (plus a margin: the
// agreement of two picks, or fill.windowSpreads of their scatter, the larger)
// and the line from the last pick at options.fastestGround (minus the
// margin); across a gap also no later than the pick beyond it, above the
// chord to it and below the line through the picks beyond. It is picked at
// the foot of the first swing that leaves fill.departureRms of the noise
// before the window, where the trace stays in that noise from the shot up to
// the window, its wavelet lines up with the last pick's (waveletLikeness of
// kLeastWaveletLikeness), that pick's trace stays in its noise up to it, and
// the window is no wider than options.widestWindow and meets neither the
// sound line nor times slower than fill.slowestArrival; the new pick then
// joins the picks the next trace is judged against. Returns the number of
// picks stored.
int pickBeyondBranchEnds(TomoDocument& document, int shot, bool useFiltered, const GapFillOptions& fill = {},
                         const BranchReachOptions& options = {});
