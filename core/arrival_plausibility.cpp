// The plausibility check of the energy-ratio picks: the direct wave at the
// slowness of the nearest picks, the support and ordering tests and the
// growth of the slope, on each side of every shot.
#include "arrival_plausibility.h"

#include "automatic_picking.h"
#include "branch_statistics.h"
#include "logger.h"
#include "pick_quality.h"
#include "shot_branches.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// How far a pick may lie from the true arrival and still be a good pick: the
// refined energy-ratio pick lies within about 2 ms of the onset, and careful
// picks scatter by another millisecond. On the picking bench 2 ms rejects 2
// to 4 more good picks of the rows under 1 ms noise, 5 ms 34 more of the 1 ms
// line with its header positions and 6 more of survey 2 at 1 ms.
constexpr double kArrivalTolerance = 0.003;
// A pick farther out that comes earlier by more than this shows a nearer one
// late: the 2 ms by which a careful pick at a farther receiver may come
// before the nearer one's (see kFallingContext in pick_quality.cpp) and the
// tolerance of a pick on top. On the picking bench 3 ms rejects 4 to 12 more
// good picks of the 1 ms rows; 8 ms keeps 6 more late picks of the 0.125 ms
// line and 3 more of survey 2 at 1 ms.
constexpr double kLaterWithOffset = 0.005;
// Picks that may line up with a pick lie within this many receiver spacings
// of it: four, over which a branch is close to straight (five picks of the
// walk span as much), and half a spacing for receivers set out unevenly. On
// the picking bench 3.5 keeps 3 late picks of survey 2, 6 rejects 38 more
// good picks of the 1 ms line.
constexpr double kSupportReach = 4.5;
// Rounds of the support and the ordering tests: a pick that falls takes away
// the support it gave the picks next to it, which may fall in the next round; on
// the picking bench the picks settle within four rounds (eight change
// nothing); two change a few picks of the 1 ms line with its header
// positions.
constexpr int kArrivalRounds = 4;
// The slope of the first arrivals may grow by this factor from one pick to
// the next: in a layered ground it only falls with offset, and a dipping
// layer, the topography or a slower zone along the line steepen it by far
// less than twice over a spacing. On the picking bench 1.5 rejects good
// picks of the synthetic shots and survey 2, 3 keeps 2 late picks of
// survey 2.
constexpr double kSlopeGrowth = 2.0;
// First arrivals travel along the line no faster than this many times the
// direct wave at the shot (slowness taken with its margin): they come later
// with offset. Thirty times a top layer of 300-500 m/s is 9-15 km/s, the
// fastest apparent velocity of a near-surface refractor (see
// kFastestApparentVelocity in pick_quality.cpp). On the picking bench a
// fiftieth rejects 7 more good picks of survey 2 at 1 ms, 0.06 6 more of the
// 1 ms line with its header positions.
constexpr double kFastestShare = 1.0 / 30.0;
// Standing picks before a pick whose slopes it is measured against: three
// span two spacings, over which one pick's scatter tilts the steepest slope
// little. On the picking bench two keep a pick 26 ms late on survey 2, five
// reject 2 more good picks of the 1 ms line.
constexpr std::size_t kSlopePicks = 3;
// Trusted picks before a pick that each must put it beyond the slowest ground
// before it falls: two, so that one early pick of noise the ordering test let
// stand among them does not take the right ones after it down.
constexpr std::size_t kCeilingPicks = 2;

// The picks of one side of one shot, sorted by offset, and which of them still stand.
struct ArrivalBranch {
    int shot = -1;
    double spacing = 0.0; // usual distance between neighbouring receivers of the spread
    std::vector<BranchPick> picks;
    std::vector<char> standing;
};

// The greatest slowness the nearest picks of a shot allow (s/m, each pick
// given the tolerance): the slowest a first arrival travels from that shot.
// NaN when the shot has no pick.
double nearSlowness(const ArrivalBranch& left, const ArrivalBranch& right, double tolerance)
{
    double slowness = std::numeric_limits<double>::quiet_NaN();
    for (const ArrivalBranch* side : {&left, &right})
        for (std::size_t i = 0; i < side->picks.size() && i < kNearPicks; ++i) {
            const BranchPick& p = side->picks[i];
            const double s = (p.time + tolerance) / p.offset;
            if (std::isnan(slowness) || s < slowness)
                slowness = s;
        }
    return slowness;
}

// Whether two picks of a side (a nearer than b) can both be first arrivals.
bool lineUp(const BranchPick& a, const BranchPick& b, double slowness)
{
    const double dt = b.time - a.time;
    const double dx = b.offset - a.offset;
    return dt >= dx * slowness * kFastestShare - kArrivalTolerance && dt <= dx * slowness + kArrivalTolerance;
}

// Indices of the picks of a side that still stand.
std::vector<std::size_t> standingPicks(const ArrivalBranch& branch)
{
    std::vector<std::size_t> standing;
    for (std::size_t i = 0; i < branch.picks.size(); ++i)
        if (branch.standing[i])
            standing.push_back(i);
    return standing;
}

// How many standing picks within reach line up with each standing pick, and
// (anchored, may be null) whether the shot itself, at time 0, does.
std::vector<int> arrivalSupport(const ArrivalBranch& branch, const std::vector<std::size_t>& standing,
                                double slowness, std::vector<char>* anchored)
{
    const double reach = kSupportReach * branch.spacing;
    const std::size_t m = standing.size();
    std::vector<int> support(m, 0);
    if (anchored)
        anchored->assign(m, 0);
    for (std::size_t a = 0; a < m; ++a) {
        const BranchPick& near = branch.picks[standing[a]];
        if (anchored && near.offset <= reach && lineUp({-1, 0.0, 0.0}, near, slowness))
            (*anchored)[a] = 1;
        for (std::size_t b = a + 1; b < m; ++b) {
            const BranchPick& far = branch.picks[standing[b]];
            if (far.offset - near.offset > reach)
                break;
            if (lineUp(near, far, slowness)) {
                ++support[a];
                ++support[b];
            }
        }
    }
    return support;
}

// One round of the support and ordering tests on a side: a pick that nothing
// lines up with falls, and so does a pick later than one farther out that is
// as well supported (or lines up with two others). True when a pick fell.
bool testArrivalOrder(ArrivalBranch& branch, double slowness)
{
    const std::vector<std::size_t> standing = standingPicks(branch);
    const std::size_t m = standing.size();
    std::vector<char> anchored;
    const std::vector<int> support = arrivalSupport(branch, standing, slowness, &anchored);
    std::vector<char> falls(m, 0);
    for (std::size_t a = 0; a < m; ++a) {
        falls[a] = support[a] == 0 && !anchored[a];
        for (std::size_t b = a + 1; b < m && !falls[a]; ++b)
            falls[a] = support[b] > 0 && (support[b] >= 2 || support[b] >= support[a]) &&
                       branch.picks[standing[a]].time > branch.picks[standing[b]].time + kLaterWithOffset;
    }
    bool fell = false;
    for (std::size_t a = 0; a < m; ++a)
        if (falls[a]) {
            branch.standing[standing[a]] = 0;
            fell = true;
        }
    return fell;
}

// From the shot outwards: a pick falls when it lies later than the nearest
// trusted pick before it allows, at the steepest slope that pick makes with
// the few trusted picks before it, that slope steepened by kSlopeGrowth (the
// slope of first arrivals does not grow with offset in a layered ground; a
// dipping layer, the topography or a slower zone along the line bend it).
// Whatever those picks show, and where they show no slope (a flat stretch),
// a pick falls when it lies later than each of the kCeilingPicks nearest
// trusted picks allows at `slowness`, the slowest the ground along the line
// may be: the wave that reached such a receiver goes on along the surface to
// the next one at least that fast. By the same token no first arrival comes
// earlier than the nearest trusted pick allows at that slowness: a pick that
// does stands, for the ordering test to judge, but is not trusted.
void testSlopeGrowth(ArrivalBranch& branch, double nearTolerance, double slowness)
{
    std::vector<const BranchPick*> trusted; // standing picks so far that came not early, nearest last
    for (std::size_t i = 0; i < branch.picks.size(); ++i) {
        if (!branch.standing[i])
            continue;
        const BranchPick& p = branch.picks[i];
        auto reach = [&](const BranchPick& q) { return (p.offset - q.offset) * slowness + kArrivalTolerance; };
        bool beyond = !trusted.empty();
        for (std::size_t k = trusted.size(); k-- > 0 && k + kCeilingPicks >= trusted.size();)
            beyond = beyond && p.time > trusted[k]->time + reach(*trusted[k]);
        if (beyond) {
            branch.standing[i] = 0;
            continue;
        }
        if (trusted.size() >= 2) {
            const BranchPick& q = *trusted.back();
            // Only picks earlier than q give it a slope: a flat or falling
            // stretch tells nothing but the scatter of the picks.
            // The slope allowed beyond q: the slope of q and a pick before
            // it, with what the scatter of the two may hide, steepened.
            double slope = -1.0;
            for (std::size_t k = trusted.size() - 1; k-- > 0 && k + kSlopePicks >= trusted.size();) {
                const BranchPick& r = *trusted[k];
                const double dx = q.offset - r.offset;
                if (dx > 0.0 && q.time > r.time)
                    slope = std::max(slope, kSlopeGrowth * (q.time - r.time + 2.0 * nearTolerance) / dx);
            }
            if (slope >= 0.0 && p.time > q.time + (p.offset - q.offset) * slope + kArrivalTolerance) {
                branch.standing[i] = 0;
                continue;
            }
        }
        if (trusted.empty() || p.time >= trusted.back()->time - reach(*trusted.back()))
            trusted.push_back(&p);
    }
}

} // namespace

int rejectImplausibleArrivals(TomoDocument& document, const std::vector<int>& shots)
{
    // Every shot of the document tells the slowness of the ground at it from
    // the picks it has; only the given ones are checked.
    std::vector<char> checked(document.ttArray.size(), 0);
    for (int shot : shots)
        if (shot >= 0 && static_cast<std::size_t>(shot) < checked.size())
            checked[static_cast<std::size_t>(shot)] = 1;
    std::vector<ArrivalBranch> lefts, rights;
    std::vector<int> spreads;
    std::vector<double> own, tolerances;
    for (int shot = 0; static_cast<std::size_t>(shot) < document.ttArray.size(); ++shot) {
        const int spread = document.ttArray[static_cast<std::size_t>(shot)].indexStesa;
        if (spread < 0 || static_cast<std::size_t>(spread) >= document.goephonesStringSet.size())
            continue;
        const std::vector<Point2D>& receivers = document.goephonesStringSet[static_cast<std::size_t>(spread)];
        ArrivalBranch left, right;
        left.shot = right.shot = shot;
        left.spacing = right.spacing = receiverSpacing(receivers);
        shotBranches(document, shot, receivers, left.picks, right.picks);
        for (ArrivalBranch* b : {&left, &right}) {
            std::sort(b->picks.begin(), b->picks.end(),
                      [](const BranchPick& l, const BranchPick& r) { return l.offset < r.offset; });
            b->standing.assign(b->picks.size(), 1);
        }
        const double dt = shotSampleInterval(document, shot);
        // How far the nearest picks may lie from the direct wave when they
        // tell the slowness of the ground.
        tolerances.push_back(pickAgreementFloor(dt));
        own.push_back(nearSlowness(left, right, tolerances.back()));
        spreads.push_back(spread);
        lefts.push_back(std::move(left));
        rights.push_back(std::move(right));
    }

    int rejected = 0;
    for (std::size_t k = 0; k < lefts.size(); ++k) {
        if (!checked[static_cast<std::size_t>(lefts[k].shot)])
            continue;
        // A shot whose nearest picks came early takes the slowness the shots
        // of its spread typically show.
        std::vector<double> others;
        for (std::size_t j = 0; j < own.size(); ++j)
            if (spreads[j] == spreads[k] && std::isfinite(own[j]))
                others.push_back(own[j]);
        double slowness = std::isfinite(own[k]) ? own[k] : 0.0;
        if (!others.empty())
            slowness = std::max(slowness, medianOf(others));
        slowness *= kTopLayerSlowdown;

        int count = 0;
        for (ArrivalBranch* b : {&lefts[k], &rights[k]}) {
            for (std::size_t i = 0; i < b->picks.size(); ++i)
                if (b->picks[i].time > slowness * b->picks[i].offset + kArrivalTolerance)
                    b->standing[i] = 0;
            for (int round = 0; round < kArrivalRounds; ++round)
                if (!testArrivalOrder(*b, slowness))
                    break;
            testSlopeGrowth(*b, tolerances[k], slowness);
            for (int round = 0; round < kArrivalRounds; ++round)
                if (!testArrivalOrder(*b, slowness))
                    break;
            for (std::size_t i = 0; i < b->picks.size(); ++i)
                if (!b->standing[i]) {
                    markRejected(document, b->shot, b->picks[i].receiver);
                    ++count;
                }
        }
        std::vector<BranchPick> standingLeft, standingRight;
        shotBranches(document, lefts[k].shot,
                     document.goephonesStringSet[static_cast<std::size_t>(spreads[k])], standingLeft,
                     standingRight);
        count += rejectLateAtTheShot(document, lefts[k].shot,
                                     document.goephonesStringSet[static_cast<std::size_t>(spreads[k])],
                                     standingLeft, standingRight);
        rejected += count;
        if (count > 0 && document.logger)
            document.logger->log("Pick check of shot " + std::to_string(lefts[k].shot + 1) + ": rejected " +
                                     std::to_string(count) + " picks that cannot be first arrivals.",
                                 0);
    }
    return rejected;
}
