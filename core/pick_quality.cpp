// The branch check of the network picks: the neighbour fits and tests along a
// branch, where the branches of a shot meet, the picks at the shot and the
// picks that fall, with the helpers it shares with the plausibility check
// (shot_branches.h).
#include "pick_quality.h"

#include "automatic_picking.h"
#include "first_break_stack.h"
#include "noise_statistics.h"
#include "onset_refinement.h"
#include "survey_records.h"

#include "document_messages.h"
#include "logger.h"
#include "shot_branches.h"
#include "tomodocument.h"
#include "worker_pool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

// The spread of a shot, or null (reported) when the shot or its spread index is invalid.
const std::vector<Point2D>* shotSpread(const TomoDocument& document, int shot, const char* caller)
{
    if (shot < 0 || static_cast<std::size_t>(shot) >= document.ttArray.size()) {
        reportDocumentError(document.logger, std::string(caller) + ": no shot " + std::to_string(shot) + ".");
        return nullptr;
    }
    const int spread = document.ttArray[static_cast<std::size_t>(shot)].indexStesa;
    if (spread < 0 || static_cast<std::size_t>(spread) >= document.goephonesStringSet.size()) {
        reportDocumentError(document.logger, std::string(caller) + ": shot " + std::to_string(shot) +
                                                 " has no geophone spread " + std::to_string(spread) + ".");
        return nullptr;
    }
    return &document.goephonesStringSet[static_cast<std::size_t>(spread)];
}

} // namespace

void markRejected(TomoDocument& document, int shot, int receiver)
{
    TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    if (receiver >= 0 && static_cast<std::size_t>(receiver) < tt.ttMisurati.size())
        tt.ttMisurati[static_cast<std::size_t>(receiver)] = pickstate::Rejected;
    document.setMeasuredAmplitude(static_cast<unsigned>(shot), static_cast<unsigned>(receiver), pickstate::Rejected);
}

// Nearest picks on each side of a pick that its neighbour fits use, and that
// the search for two picks it lines up with looks at.
constexpr int kSideNeighbours = 4;
// The shot takes part in the fits of a branch (as a pick at time 0) only when
// the nearest pick lies within this many pick spacings of it: farther out the
// curve may bend anywhere in between (an off-end shot).
constexpr double kShotAnchorSpacings = 2.5;

double weightedLineAt(const std::vector<OffsetTime>& points, const std::vector<int>& members,
                      const std::vector<double>& w, double offset)
{
    double sw = 0.0, so = 0.0, st = 0.0;
    for (std::size_t k = 0; k < members.size(); ++k) {
        const OffsetTime& p = points[static_cast<std::size_t>(members[k])];
        sw += w[k];
        so += w[k] * p.offset;
        st += w[k] * p.time;
    }
    if (!(sw > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    const double mo = so / sw, mt = st / sw;
    double soo = 0.0, sot = 0.0;
    for (std::size_t k = 0; k < members.size(); ++k) {
        const OffsetTime& p = points[static_cast<std::size_t>(members[k])];
        soo += w[k] * (p.offset - mo) * (p.offset - mo);
        sot += w[k] * (p.offset - mo) * (p.time - mt);
    }
    if (soo <= 1e-12 * sw * std::max(1.0, mo * mo))
        return mt;
    return mt + sot / soo * (offset - mo);
}

namespace {

// The tricube weights of a neighbour fit reach this far beyond its farthest
// pick: that pick keeps about a tenth of the nearest one's weight instead of
// none, so that a side of two picks still makes a line.
constexpr double kFitReachStretch = 1.25;
// Rounds of bisquare reweighting: each round gives the picks that disagree
// less weight in their neighbours' fits; the weights of a branch settle in
// three or four, as usual for this kind of robust fit.
constexpr int kReweightRounds = 4;
// The bisquare scale in median absolute residuals: Tukey's usual six, about
// four robust standard deviations, beyond which no scatter of good picks
// reaches and a residual weighs nothing.
constexpr double kBisquareMads = 6.0;

// Bisquare weight of a residual against a scale: 1 at 0, 0 from 1 scale on.
double bisquare(double residual, double scale)
{
    const double u = residual / scale;
    if (!(std::fabs(u) < 1.0))
        return 0.0;
    const double c = 1.0 - u * u;
    return c * c;
}

} // namespace

namespace {

// The median spacing of the picks of a branch (sorted by offset).
double medianPickSpacing(const std::vector<OffsetTime>& points)
{
    std::vector<double> steps;
    for (std::size_t i = 1; i < points.size(); ++i)
        steps.push_back(points[i].offset - points[i - 1].offset);
    return medianOf(steps);
}

} // namespace

bool shotAnchorsBranch(const std::vector<OffsetTime>& points)
{
    if (points.size() < 2)
        return true;
    return points.front().offset <= kShotAnchorSpacings * medianPickSpacing(points);
}

std::vector<double> branchNeighbourResiduals(const std::vector<OffsetTime>& points, double spreadFloor,
                                             const std::vector<double>& startWeights, std::vector<char>* lateOfBothSides)
{
    if (lateOfBothSides)
        lateOfBothSides->assign(points.size(), 0);
    const int n = static_cast<int>(points.size());
    std::vector<double> residuals(static_cast<std::size_t>(n), 0.0);
    if (n < 2)
        return residuals;
    // The shot itself is a point of every branch: time 0 at offset 0.
    std::vector<OffsetTime> all;
    all.reserve(points.size() + 1);
    all.push_back({0.0, 0.0});
    all.insert(all.end(), points.begin(), points.end());
    std::vector<double> robust(all.size(), 1.0);
    for (std::size_t i = 0; i < startWeights.size() && i < points.size(); ++i)
        robust[i + 1] = std::clamp(startWeights[i], 0.0, 1.0);
    const std::vector<double> start = robust;
    const double floor = std::isfinite(spreadFloor) ? std::max(spreadFloor, 1e-9) : 1e-9;

    std::vector<double> w; // the weights of one fit, its storage kept for the next
    auto fitOne = [&](int i, const std::vector<int>& members) {
        if (members.size() < 2)
            return std::numeric_limits<double>::quiet_NaN();
        const double centre = all[static_cast<std::size_t>(i)].offset;
        double reach = 0.0;
        for (int j : members)
            reach = std::max(reach, std::fabs(all[static_cast<std::size_t>(j)].offset - centre));
        reach = std::max(reach * kFitReachStretch, 1e-9);
        w.clear();
        for (int j : members) {
            const double u = std::fabs(all[static_cast<std::size_t>(j)].offset - centre) / reach;
            const double c = 1.0 - u * u * u;
            w.push_back(c * c * c * robust[static_cast<std::size_t>(j)]);
        }
        return all[static_cast<std::size_t>(i)].time - weightedLineAt(all, members, w, centre);
    };

    const int m = static_cast<int>(all.size());
    const int lowest = shotAnchorsBranch(points) ? 0 : 1;
    std::vector<int> both, before, after; // one pick's neighbours, their storage kept for the next
    for (int iteration = 0; iteration < kReweightRounds; ++iteration) {
        for (int i = 1; i < m; ++i) {
            // Without the pick itself: lines through the nearest picks on
            // either side alone, so that a pick where the curve bends agrees
            // with at least one of its sides (a line across the bend would cut
            // its corner and pass an early pick there). Where a side has too
            // few picks, a line through the nearest picks on both sides.
            both.clear();
            before.clear();
            after.clear();
            for (int j = i - 1; j >= lowest && static_cast<int>(before.size()) < kSideNeighbours; --j)
                before.push_back(j);
            for (int j = i + 1; j < m && static_cast<int>(after.size()) < kSideNeighbours; ++j)
                after.push_back(j);
            auto weighted = [&](const std::vector<int>& side) {
                return std::count_if(side.begin(), side.end(),
                                     [&](int j) { return robust[static_cast<std::size_t>(j)] > 0.0; });
            };
            double best = std::numeric_limits<double>::quiet_NaN();
            const bool sidesSuffice = weighted(before) >= 2 && weighted(after) >= 2;
            if (!sidesSuffice) {
                both = before;
                both.insert(both.end(), after.begin(), after.end());
                best = fitOne(i, both);
            }
            int lateOf = 0;
            for (const std::vector<int>* side : {&before, &after}) {
                if (weighted(*side) < 2)
                    continue;
                const double r = fitOne(i, *side);
                lateOf += r > 0.0;
                if (std::isfinite(r) && (!std::isfinite(best) || std::fabs(r) < std::fabs(best)))
                    best = r;
            }
            if (lateOfBothSides && iteration + 1 == kReweightRounds)
                (*lateOfBothSides)[static_cast<std::size_t>(i - 1)] = sidesSuffice && lateOf == 2;
            // Where every neighbour lost its weight this round, the pick
            // keeps its misfit of the round before (none in the first): a
            // pick that cannot be judged this round is not thereby right.
            if (std::isfinite(best))
                residuals[static_cast<std::size_t>(i - 1)] = best;
        }
        // Picks that started without weight never gain any.
        std::vector<double> absolute;
        for (int i = 1; i < m; ++i)
            if (start[static_cast<std::size_t>(i)] > 0.0)
                absolute.push_back(std::fabs(residuals[static_cast<std::size_t>(i - 1)]));
        const double scale = kBisquareMads * std::max(medianOf(absolute), floor);
        for (int i = 1; i < m; ++i)
            robust[static_cast<std::size_t>(i)] =
                start[static_cast<std::size_t>(i)] * bisquare(residuals[static_cast<std::size_t>(i - 1)], scale);
    }
    return residuals;
}

// A pick is judged against the spread of its branch, never taken below the
// agreement floor of two picks (pickAgreementFloor): on clean picks, whose
// spread is a fraction of a sample, neither a step of a sample or two nor the
// pick-to-pick scatter of a real record counts as a disagreement.
// Picks within this many times the agreement of two careful picks
// (kPickAgreement) of a line through two neighbours line up with them; a
// sampling coarser than that agreement adds its own step once, not this many
// times (at 1 ms a good pick is off by a few samples, not by fifteen).
constexpr double kConsensusSpreads = 5.0;
// The fastest apparent velocity (m/s) first arrivals travel along a line: a
// hard-rock refractor coming up towards the surface (up-dip) shows up to
// about 10 km/s over a few tens of metres; nothing in the near surface is
// faster.
constexpr double kFastestApparentVelocity = 10000.0;
// Standing picks before a pick that tell how early it may come.
constexpr std::size_t kEarlierWitnesses = 3;
// Picks a branch needs before any can be told wrong: of two that disagree,
// either may be the wrong one.
constexpr int kLeastBranchPicks = 3;
// How much wider a good pick's residual scatters than the spread measured
// from the residuals of its branch. Each pick is judged against lines through
// its neighbours of one side only (so that a bend does not count against it): a
// line through four picks one to four spacings away, carried to the pick,
// misses by sqrt(1 + 1/4 + 2.5^2 / 5) = 1.58 times a pick's own scatter. A
// pick with neighbours on both sides keeps the smaller of two such misses,
// whose median lies near half a pick's scatter; at the end of a branch a pick
// has only the one, and it is those that the spread would otherwise judge too
// strictly. The agreement floor is a bound on two picks, not a pick's
// scatter, and needs no widening.
constexpr double kOneSidedMiss = 1.58;

std::vector<char> branchConsensus(const std::vector<OffsetTime>& points, double tolerance)
{
    const int n = static_cast<int>(points.size());
    std::vector<char> agrees(static_cast<std::size_t>(n), 0);
    std::vector<OffsetTime> all;
    all.reserve(points.size() + 1);
    all.push_back({0.0, 0.0});
    all.insert(all.end(), points.begin(), points.end());
    const int m = n + 1;
    const int lowest = shotAnchorsBranch(points) ? 0 : 1;
    std::vector<int> near; // one pick's neighbours, the storage kept for the next
    for (int i = 1; i < m && n >= 2; ++i) {
        near.clear();
        for (int j = std::max(lowest, i - kSideNeighbours); j <= std::min(m - 1, i + kSideNeighbours); ++j)
            if (j != i)
                near.push_back(j);
        const OffsetTime& p = all[static_cast<std::size_t>(i)];
        // Lines through a neighbour on each side, or through the nearest on
        // one side and another of that side: a line through two farther picks
        // of one side, stretched back over the nearer ones, passes anywhere.
        const auto nearBefore =
            static_cast<std::size_t>(std::count_if(near.begin(), near.end(), [i](int j) { return j < i; }));
        const auto lineOf = [nearBefore](std::size_t a, std::size_t b) {
            return (a < nearBefore && b >= nearBefore) || b + 1 == nearBefore || a == nearBefore;
        };
        bool found = false;
        for (std::size_t a = 0; a < near.size() && !found; ++a)
            for (std::size_t b = a + 1; b < near.size() && !found; ++b) {
                if (!lineOf(a, b))
                    continue;
                const OffsetTime& u = all[static_cast<std::size_t>(near[a])];
                const OffsetTime& v = all[static_cast<std::size_t>(near[b])];
                const double span = v.offset - u.offset;
                if (!(span > 1e-9))
                    continue;
                // First arrivals come no earlier farther out.
                if ((v.time - u.time) < -tolerance)
                    continue;
                const double expected = u.time + (v.time - u.time) * (p.offset - u.offset) / span;
                found = std::fabs(p.time - expected) <= tolerance;
            }
        agrees[static_cast<std::size_t>(i - 1)] = found;
    }
    return agrees;
}

namespace {

// Tolerance of the line-up test for picks at this sampling.
double consensusTolerance(double floor)
{
    return kConsensusSpreads * kPickAgreement + (floor - kPickAgreement);
}

} // namespace

std::vector<char> picksInARun(const std::vector<OffsetTime>& points, double tolerance, std::size_t leastRun)
{
    leastRun = std::max<std::size_t>(leastRun, 3);
    const std::vector<double> even(leastRun - 1, 1.0), all(leastRun, 1.0);
    std::vector<char> inRun(points.size(), 0);
    std::vector<int> run, others; // their storage kept from run to run
    for (std::size_t i = 0; i + leastRun <= points.size(); ++i) {
        run.clear();
        for (std::size_t k = i; k < i + leastRun; ++k)
            run.push_back(static_cast<int>(k));
        // Along a branch the time grows with offset, at no more than the
        // fastest apparent velocity: picks that line up flat (noise just
        // after the shot on far traces) make no run.
        const double near = points[i].offset, far = points[i + leastRun - 1].offset;
        const double rise = weightedLineAt(points, run, all, far) - weightedLineAt(points, run, all, near);
        if (!(far > near) || !(rise >= (far - near) / kFastestApparentVelocity))
            continue;
        // Each pick against the line through the others of the run, so that
        // one pick off the line cannot pull the line to itself.
        bool agree = true;
        for (std::size_t j = i; j < i + leastRun && agree; ++j) {
            others.clear();
            for (std::size_t k = i; k < i + leastRun; ++k)
                if (k != j)
                    others.push_back(static_cast<int>(k));
            agree = std::fabs(points[j].time - weightedLineAt(points, others, even, points[j].offset)) <= tolerance;
        }
        if (agree)
            for (std::size_t j = i; j < i + leastRun; ++j)
                inRun[j] = 1;
    }
    return inRun;
}

double earliestArrivalAfter(const std::vector<OffsetTime>& before, double offset, double floor)
{
    const std::size_t witnesses = std::min(before.size(), kEarlierWitnesses);
    if (witnesses < 2)
        return std::numeric_limits<double>::quiet_NaN();
    std::vector<double> bounds;
    for (std::size_t k = before.size() - witnesses; k < before.size(); ++k)
        bounds.push_back(before[k].time + (offset - before[k].offset) / kFastestApparentVelocity - floor);
    // A time below two of the bounds is earlier than two witnesses allow: the
    // second largest bound is the earliest time that is not.
    std::sort(bounds.begin(), bounds.end());
    return bounds[bounds.size() - 2];
}

namespace {

// The earliest a first arrival at `offset` can come after every one of the
// three nearest standing picks before it (earliestArrivalAfter's bounds, the
// largest of them rather than the second): NaN before two standing picks.
double everyWitnessAllows(const std::vector<OffsetTime>& before, double offset, double floor)
{
    const std::size_t witnesses = std::min(before.size(), kEarlierWitnesses);
    if (witnesses < 2)
        return std::numeric_limits<double>::quiet_NaN();
    double most = -std::numeric_limits<double>::infinity();
    for (std::size_t k = before.size() - witnesses; k < before.size(); ++k)
        most = std::max(most, before[k].time + (offset - before[k].offset) / kFastestApparentVelocity - floor);
    return most;
}

// Whether a pick lies no later than the line through the (up to
// kSideNeighbours) standing picks before it allows, by `tolerance`: a
// first-arrival curve bends only towards faster ground, so such a line carried
// on passes at or after the arrival. False before two such picks.
bool onLineOfPicksBefore(const std::vector<OffsetTime>& before, const OffsetTime& p, double tolerance)
{
    const std::size_t k = std::min<std::size_t>(before.size(), kSideNeighbours);
    if (k < 2)
        return false;
    std::vector<int> members;
    for (std::size_t j = before.size() - k; j < before.size(); ++j)
        members.push_back(static_cast<int>(j));
    const std::vector<double> even(k, 1.0);
    return p.time - weightedLineAt(before, members, even, p.offset) <= tolerance;
}

// Whether fewer than `least` picks of a branch, points[i] among them, lie
// within least - 1 pick spacings (and half a spacing) to either side of it.
bool fewPicksAround(const std::vector<OffsetTime>& points, std::size_t i, std::size_t least, double spacing)
{
    const double reach = (static_cast<double>(least) - 0.5) * spacing;
    std::size_t near = 0;
    for (const OffsetTime& o : points)
        near += std::fabs(o.offset - points[i].offset) <= reach;
    return near < least;
}

// The latest a first arrival at points[i] can come before the three nearest
// picks beyond it that the tests against their neighbours keep (and that
// witness): no later than two of them allow, each its own time less the way
// to it at the fastest apparent velocity, plus `floor`, the mirror of
// earliestArrivalAfter. Infinity where fewer than two stand beyond.
double latestArrivalBefore(const std::vector<OffsetTime>& points, const std::vector<char>& rejected,
                           const std::vector<char>& noWitness, std::size_t i, double floor)
{
    std::vector<double> bounds;
    for (std::size_t j = i + 1; j < points.size() && bounds.size() < kEarlierWitnesses; ++j)
        if (!rejected[j] && !noWitness[j])
            bounds.push_back(points[j].time - (points[j].offset - points[i].offset) / kFastestApparentVelocity + floor);
    if (bounds.size() < 2)
        return std::numeric_limits<double>::infinity();
    std::sort(bounds.begin(), bounds.end());
    return bounds[1];
}

// What the tests against the neighbours make of the picks of a branch.
struct OffLinePicks {
    std::vector<char> rejected;  // clearly off the lines through their neighbours
    std::vector<char> unmatched; // of those, off by less than outlierSpreads but lined up with no two
    std::vector<char> noWitness; // later than the lines of both sides: no first arrival to bound others by
    double spread = 0.0;         // the branch's own scatter, at least the floor
};

// The last pick of a side has no picks beyond it, only the line through the
// picks before it, and a first-arrival curve bends only towards faster
// ground: beyond its last picks the branch may flatten (a faster refractor
// reached), so a last pick early of that line is not thereby off its
// branch. It stays (`rejected` cleared) where it comes no earlier than the
// nearest pick before it that stands allows: that pick's time plus the way
// to it at the fastest apparent velocity, the most a branch can flatten.
// That bound speaks for the pick only within the reach of the neighbour fits
// (kSideNeighbours pick spacings): farther out it trails the branch by the
// whole gap times the branch's slowness and passes any early pick. Picks
// beyond it taken off for lying late of their line (a later phase, the
// record's end) do not end the side: they say nothing of where the branch
// goes. A last pick earlier than that bound, farther out or late of the line
// goes as before.
void keepEarlyEndOfSide(const std::vector<OffsetTime>& points, const std::vector<double>& residuals,
                        std::vector<char>& rejected)
{
    std::size_t end = points.size();
    while (end > 0 && rejected[end - 1] && residuals[end - 1] > 0.0)
        --end;
    if (end < 2 || !rejected[end - 1] || !(residuals[end - 1] < 0.0))
        return;
    const OffsetTime& last = points[end - 1];
    const double reach = kSideNeighbours * medianPickSpacing(points);
    for (std::size_t j = end - 1; j-- > 0;)
        if (!rejected[j]) {
            const double gap = last.offset - points[j].offset;
            if (gap <= reach && last.time >= points[j].time + gap / kFastestApparentVelocity)
                rejected[end - 1] = 0;
            return;
        }
}

// The picks of a branch (sorted by offset) that lie farther from the lines
// through their neighbours than the branch's own scatter allows, except an
// early last pick where the branch may bend (keepEarlyEndOfSide).
OffLinePicks offLinePicks(const std::vector<OffsetTime>& points, double floor, const BranchCheckOptions& options)
{
    const std::size_t n = points.size();
    // Scattered picks (a picker that took a later phase on many traces) can be
    // the majority of a branch; only picks that line up with two neighbours
    // carry the fits from the start.
    const std::vector<char> agrees = branchConsensus(points, consensusTolerance(floor));
    const std::vector<double> start(agrees.begin(), agrees.end());
    std::vector<char> lateOfBothSides;
    const std::vector<double> residuals = branchNeighbourResiduals(points, floor, start, &lateOfBothSides);
    std::vector<double> absolute, agreeing;
    for (std::size_t i = 0; i < n; ++i) {
        absolute.push_back(std::fabs(residuals[i]));
        if (agrees[i])
            agreeing.push_back(absolute.back());
    }
    OffLinePicks judged;
    judged.spread = std::max(kOneSidedMiss * kMadToSigma * medianOf(agreeing.empty() ? absolute : agreeing), floor);
    // A pick goes only when it lies clearly off its branch: farther from the
    // lines through its neighbours than the branch's own scatter allows (the
    // lines of one side alone follow a bend), by options.outlierSpreads spreads, or
    // by options.unmatchedSpreads where it also lines up with no two neighbours.
    // Failing that line-up alone condemns no pick: where a curve bends and
    // scatters, such picks are many and mostly right.
    judged.rejected.assign(n, 0);
    judged.unmatched.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const bool far = absolute[i] > options.outlierSpreads * judged.spread;
        judged.unmatched[i] = !far && !agrees[i] && absolute[i] > options.unmatchedSpreads * judged.spread;
        judged.rejected[i] = far || judged.unmatched[i];
    }
    keepEarlyEndOfSide(points, residuals, judged.rejected);
    // A first-arrival curve bends only towards faster ground, so the lines
    // through the picks on either side of a first arrival, carried to it,
    // pass at or after it. A pick later than both, by more than a good pick
    // strays once in eighty (options.unmatchedSpreads), is no first arrival
    // to say how early the picks beyond it may come; lining up with two
    // neighbours, it still stays.
    judged.noWitness.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        judged.noWitness[i] = lateOfBothSides[i] && absolute[i] > options.unmatchedSpreads * judged.spread;
    return judged;
}

// The picks of a branch (sorted by offset) later than the direct wave at the
// slowness of the ground at the shot allows, that slowness taken from the
// nearest picks not `rejected`: no first arrival farther out comes much later.
std::vector<char> laterThanDirectWave(const std::vector<OffsetTime>& points, const std::vector<char>& rejected,
                                      double spread, const BranchCheckOptions& options)
{
    std::vector<char> late(points.size(), 0);
    std::vector<double> nearSlowness;
    for (std::size_t i = 0; i < points.size() && nearSlowness.size() < kNearPicks; ++i)
        if (!rejected[i] && points[i].offset > 0.0)
            nearSlowness.push_back(points[i].time / points[i].offset);
    if (nearSlowness.size() < kNearPicks)
        return late;
    const double slowness = medianOf(nearSlowness);
    for (std::size_t i = 0; i < points.size(); ++i)
        late[i] = points[i].time > kTopLayerSlowdown * slowness * points[i].offset + options.outlierSpreads * spread;
    return late;
}

} // namespace

// The noise stretch spans this long before that end: 25 ms, half the longest
// period of a first break (kLeaveLongestPeriod), enough independent samples
// of even slow noise for its power, and near enough to the pick to be the
// noise it lies in.
constexpr double kNoiseSpan = 0.025;

namespace {

// Whether the samples [loudStart, loudEnd) stand out of the noise
// [quietStart, quietEnd) beyond what noise alone reaches at kLeaveFalseAlarm
// shared among `traces` traces: their power about their own mean, or with
// `aboutNoiseLevel` about the noise's mean, so that a stretch on the rising
// flank of a break slower than the stretch counts by how far it has moved
// off the noise's level, not only by its scatter. The chance is shared among the traces of a
// record, each tested at one place: powerRatioBeyondNoise counts its tries
// in samples, which neighbouring correlated ones share, so the traces are
// handed to it as that many samples' worth.
bool stretchBeyondNoise(const std::vector<double>& samples, long long quietStart, long long quietEnd,
                        long long loudStart, long long loudEnd, double traces, bool aboutNoiseLevel = false)
{
    const double quiet = rmsOf(samples, static_cast<std::size_t>(quietStart), static_cast<std::size_t>(quietEnd));
    double loud = 0.0;
    if (aboutNoiseLevel) {
        double level = 0.0;
        for (long long i = quietStart; i < quietEnd; ++i)
            level += samples[static_cast<std::size_t>(i)];
        level /= static_cast<double>(quietEnd - quietStart);
        for (long long i = loudStart; i < loudEnd; ++i)
            loud += (samples[static_cast<std::size_t>(i)] - level) * (samples[static_cast<std::size_t>(i)] - level);
        loud = std::sqrt(loud / static_cast<double>(loudEnd - loudStart));
    } else {
        loud = rmsOf(samples, static_cast<std::size_t>(loudStart), static_cast<std::size_t>(loudEnd));
    }
    if (!(quiet > 0.0) || !std::isfinite(quiet) || !std::isfinite(loud))
        return false;
    const double correlation = noiseCorrelation(samples, quietStart, quietEnd);
    const double independent = (1.0 - correlation) / (1.0 + correlation);
    return powerRatioBeyondNoise((loud / quiet) * (loud / quiet), static_cast<double>(quietEnd - quietStart),
                                 static_cast<double>(loudEnd - loudStart), std::max(1.0, traces) / independent,
                                 correlation);
}

// The noise stretch a pick at `at` is judged against: [start, end), false
// where it does not fit before the pick.
bool noiseBefore(double sampleInterval, long long at, long long& start, long long& end, double span = kNoiseSpan)
{
    if (!(sampleInterval > 0.0) || !std::isfinite(sampleInterval))
        return false;
    end = at - samplesSpanning(kNoiseEndsBefore, sampleInterval);
    start = end - samplesSpanning(std::max(kNoiseSpan, span), sampleInterval);
    return start >= 0 && end <= at;
}

} // namespace

bool traceLeavesNoiseAfter(const std::vector<double>& samples, double sampleInterval, long long at, double within,
                           double traces)
{
    long long quietStart = 0, quietEnd = 0;
    // A time that lies past the samples (or none a trace can hold) leaves nothing to judge.
    if (at < 0 || at >= static_cast<long long>(samples.size()))
        return false;
    if (!(within > 0.0) || !noiseBefore(sampleInterval, at, quietStart, quietEnd))
        return false;
    const long long loudEnd = at + std::max(1LL, samplesSpanning(within, sampleInterval));
    if (loudEnd > static_cast<long long>(samples.size()))
        return false;
    return stretchBeyondNoise(samples, quietStart, quietEnd, at, loudEnd, traces);
}

bool traceInNoiseBefore(const std::vector<double>& samples, double sampleInterval, long long at, double traces)
{
    long long quietStart = 0, quietEnd = 0;
    if (!noiseBefore(sampleInterval, at, quietStart, quietEnd) || at > static_cast<long long>(samples.size()) ||
        quietEnd >= at)
        return false;
    return !stretchBeyondNoise(samples, quietStart, quietEnd, quietEnd, at, traces, true);
}

bool traceBreaksAt(const std::vector<double>& samples, double sampleInterval, long long at,
                   const BranchCheckOptions& options, double traces)
{
    return traceLeavesNoiseAfter(samples, sampleInterval, at, options.leavesNoiseWithin, traces) &&
           (!options.inNoiseBefore || traceInNoiseBefore(samples, sampleInterval, at, traces));
}

long long traceBreakAfter(const std::vector<double>& samples, double sampleInterval, long long at, double within,
                          double traces, double noiseSpan, double correlationGiven)
{
    long long quietStart = 0, quietEnd = 0;
    if (at < 0 || at >= static_cast<long long>(samples.size()))
        return -1;
    if (!(within > 0.0) || !noiseBefore(sampleInterval, at, quietStart, quietEnd, noiseSpan) || quietEnd >= at)
        return -1;
    const long long last = at + samplesSpanning(within, sampleInterval);
    const long long end = at + samplesSpanning(2.0 * within, sampleInterval);
    if (end > static_cast<long long>(samples.size()) || end <= last)
        return -1;
    const std::vector<double> squares = squaresAboutQuietLevel(samples, quietStart, quietEnd, end);
    const double quiet = squares.empty() ? 0.0 : squares[static_cast<std::size_t>(quietEnd - quietStart)] /
                                                     static_cast<double>(quietEnd - quietStart);
    if (!(quiet > 0.0) || !std::isfinite(quiet))
        return -1;
    const QuietLoudSplit split =
        splitQuietFromLoud(squares, static_cast<std::size_t>(at - quietStart),
                           static_cast<std::size_t>(last - quietStart + 1), kVarianceFloorShare * quiet);
    if (split.at < 0)
        return -1;
    const long long at0 = quietStart + split.at;
    const auto k = static_cast<std::size_t>(split.at);
    const auto q = static_cast<std::size_t>(quietEnd - quietStart);
    const double loud = (squares.back() - squares[k]) / static_cast<double>(end - at0);
    const double before = (squares[k] - squares[q]) / static_cast<double>(at0 - quietEnd);
    // The chance is shared among the traces and the splits tried on each.
    const double correlation =
        correlationGiven >= 0.0 ? correlationGiven : noiseCorrelation(samples, quietStart, quietEnd);
    const double tries = std::max(1.0, traces) * static_cast<double>(last - at + 1);
    const double quietSamples = static_cast<double>(quietEnd - quietStart);
    if (!powerRatioBeyondNoise(loud / quiet, quietSamples, static_cast<double>(end - at0), tries, correlation) ||
        powerRatioBeyondNoise(before / quiet, quietSamples, static_cast<double>(at0 - quietEnd), tries, correlation))
        return -1;
    return at0;
}

std::vector<BranchCheckRule> branchCheckRules(const std::vector<OffsetTime>& points, double sampleInterval,
                                              const BranchCheckOptions& options, BranchCheckBounds* bounds,
                                              const std::vector<char>& leavesNoise,
                                              const std::vector<double>& breakAfter)
{
    const int n = static_cast<int>(points.size());
    std::vector<BranchCheckRule> rules(points.size(), BranchCheckRule::Kept);
    std::vector<double> movedTo(points.size(), std::numeric_limits<double>::quiet_NaN());
    if (bounds) {
        bounds->earliest.assign(points.size(), std::numeric_limits<double>::quiet_NaN());
        bounds->movedTo = movedTo;
    }
    // Three picks away from the shot test each other only: a wrong one among
    // them moves the lines through the other two as much as it is moved, so
    // which one is wrong cannot be told.
    if (n < kLeastBranchPicks || (n == kLeastBranchPicks && !shotAnchorsBranch(points)))
        return rules;
    const double floor = pickAgreementFloor(sampleInterval);
    OffLinePicks judged = offLinePicks(points, floor, options);
    const std::vector<char> late = laterThanDirectWave(points, judged.rejected, judged.spread, options);
    // Picks later than the direct wave are no first arrivals, however well
    // they line up with each other (a later phase picked on many far
    // traces): the others are judged again against their neighbours without
    // them, so that a good pick among such picks is not the odd one out.
    std::vector<std::size_t> arrivals;
    for (std::size_t i = 0; i < late.size(); ++i)
        if (!late[i])
            arrivals.push_back(i);
    std::vector<char> rejected = late;
    std::vector<char> noWitness(points.size(), 0);
    const auto offLineRule = [&](std::size_t k) {
        return judged.unmatched[k] ? BranchCheckRule::OffAndUnmatched : BranchCheckRule::OffItsLines;
    };
    for (std::size_t i = 0; i < late.size(); ++i)
        if (late[i])
            rules[i] = BranchCheckRule::LaterThanDirectWave;
    if (arrivals.size() == late.size() || arrivals.size() < static_cast<std::size_t>(kLeastBranchPicks)) {
        for (std::size_t i = 0; i < late.size(); ++i) {
            if (!rejected[i] && judged.rejected[i])
                rules[i] = offLineRule(i);
            rejected[i] = rejected[i] || judged.rejected[i];
        }
        noWitness = judged.noWitness;
    } else {
        std::vector<OffsetTime> kept;
        for (std::size_t i : arrivals)
            kept.push_back(points[i]);
        judged = offLinePicks(kept, floor, options);
        for (std::size_t k = 0; k < arrivals.size(); ++k) {
            rejected[arrivals[k]] = judged.rejected[k];
            if (judged.rejected[k])
                rules[arrivals[k]] = offLineRule(k);
            noWitness[arrivals[k]] = judged.noWitness[k];
        }
    }
    // First arrivals come later with offset, at least at the slowness of the
    // fastest ground a refraction line meets: a pick earlier than the
    // standing picks before it allow (earliestArrivalAfter) is no first
    // arrival (noise before it), unless its trace leaves the noise right
    // after it (leavesNoise): then it is a first break, and it is the picks
    // before it that came late. Picks later than the lines of both their
    // sides witness nothing (OffLinePicks::noWitness).
    //
    // The nearest standing pick before a pick bounds it by itself
    // (options.nearestWitnessBounds) where that pick lies on the line of the
    // standing picks before it: nothing says it came late, while the
    // farther witnesses' bounds trail the branch by their gaps times its
    // slowness and, being two, would outvote it. It witnesses so though it
    // lies late of the lines of both its sides: the picks beyond it that make
    // it look late are the ones it bounds. The bound allows the branch's own
    // scatter beyond the agreement of two picks, as one pick stands for the
    // three, and holds only for a pick with no run of leastRun picks about it:
    // such runs the early-run step judges on its stacked traces, and its
    // picks anchor the later steps' walks.
    std::vector<OffsetTime> before;
    const double spacing = medianPickSpacing(points);
    int witness = -1;
    for (int i = 0; i < n; ++i) {
        if (rejected[static_cast<std::size_t>(i)])
            continue;
        const OffsetTime& p = points[static_cast<std::size_t>(i)];
        double earliest = earliestArrivalAfter(before, p.offset, floor);
        if (options.nearestWitnessBounds && witness >= 0 && before.size() >= 2 &&
            fewPicksAround(points, static_cast<std::size_t>(i), options.leastRun, spacing)) {
            const OffsetTime& q = points[static_cast<std::size_t>(witness)];
            const double byNearest =
                q.time + (p.offset - q.offset) / kFastestApparentVelocity - floor - judged.spread;
            earliest = std::max(earliest, byNearest);
        }
        if (bounds)
            bounds->earliest[static_cast<std::size_t>(i)] = earliest;
        const bool atBreak = static_cast<std::size_t>(i) < leavesNoise.size() && leavesNoise[static_cast<std::size_t>(i)];
        const double breaks = static_cast<std::size_t>(i) < breakAfter.size() ? breakAfter[static_cast<std::size_t>(i)]
                                                                               : std::numeric_limits<double>::quiet_NaN();
        // A pick the rule condemns moves to where its trace breaks a little
        // after it (breakAfter) where that break fits the branch on both
        // sides: no earlier than every one of the standing picks before it
        // allows (the break is the trace's alone, so no witness is forgiven
        // it, as one late one is the picks as made), nor than the bound that
        // condemned it, and no later than the standing picks beyond it allow
        // (a first-arrival curve grows at least at the fastest ground's
        // slowness, so a later break is a later swing). Not onto the sound
        // line through the shot, widened by the span of the move: there the
        // break may be the air wave's, which the air-wave step after the
        // check tells from the ground's. A moved pick bounds nothing beyond
        // it: its time is the trace's, not a pick the branch was judged on.
        const bool onSoundLine = breaks >= p.offset / GapFillOptions{}.soundFastest - options.movesToBreakWithin &&
                                 breaks <= p.offset / GapFillOptions{}.soundSlowest + options.movesToBreakWithin;
        const bool moves =
            p.time < earliest && !atBreak && !onSoundLine && breaks >= everyWitnessAllows(before, p.offset, floor) &&
            breaks >= earliest &&
            breaks <= latestArrivalBefore(points, rejected, noWitness, static_cast<std::size_t>(i), floor);
        if (moves) {
            movedTo[static_cast<std::size_t>(i)] = breaks;
        } else if (p.time < earliest && !atBreak) {
            rejected[static_cast<std::size_t>(i)] = 1;
            rules[static_cast<std::size_t>(i)] = BranchCheckRule::EarlierThanBefore;
        } else {
            if (options.nearestWitnessBounds &&
                onLineOfPicksBefore(before, p, options.unmatchedSpreads * judged.spread))
                witness = i;
            if (!noWitness[static_cast<std::size_t>(i)])
                before.push_back(p);
        }
    }
    // A run of picks that agree with each other is the branch itself, at any
    // offset, however it bends away from the picks before it: none of it goes,
    // unless it came later than the direct wave and also slower from the shot
    // than the ground roll travels. Noise just after the shot can make the
    // direct wave look fast and a whole good branch late; the speed from the
    // shot keeps such a branch.
    double runTolerance = options.runSpreads * judged.spread;
    if (options.runMost > 0.0)
        runTolerance = std::min(runTolerance, options.runMost);
    const std::vector<char> inRun = picksInARun(points, runTolerance, options.leastRun);
    if (bounds)
        bounds->spread = judged.spread;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool groundRoll = late[k] && options.groundRollFastest > 0.0 &&
                                points[k].time > points[k].offset / options.groundRollFastest +
                                                     options.outlierSpreads * judged.spread;
        if (!rejected[k] || (inRun[k] && !groundRoll))
            rules[k] = std::isfinite(movedTo[k]) ? BranchCheckRule::MovedToBreak : BranchCheckRule::Kept;
        else if (inRun[k])
            rules[k] = BranchCheckRule::GroundRollRun;
        if (rules[k] != BranchCheckRule::MovedToBreak)
            movedTo[k] = std::numeric_limits<double>::quiet_NaN();
    }
    if (bounds)
        bounds->movedTo = movedTo;
    return rules;
}

std::vector<int> findBranchOutliers(const std::vector<OffsetTime>& points, double sampleInterval,
                                    const BranchCheckOptions& options, const std::vector<char>& leavesNoise)
{
    const std::vector<BranchCheckRule> rules = branchCheckRules(points, sampleInterval, options, nullptr, leavesNoise);
    std::vector<int> outliers;
    for (std::size_t i = 0; i < rules.size(); ++i)
        if (rules[i] != BranchCheckRule::Kept && rules[i] != BranchCheckRule::MovedToBreak)
            outliers.push_back(static_cast<int>(i));
    return outliers;
}

const char* branchCheckRuleName(BranchCheckRule rule)
{
    switch (rule) {
    case BranchCheckRule::Kept: return "kept";
    case BranchCheckRule::OffItsLines: return "off its lines";
    case BranchCheckRule::OffAndUnmatched: return "off, lined up with none";
    case BranchCheckRule::LaterThanDirectWave: return "later than direct wave";
    case BranchCheckRule::EarlierThanBefore: return "earlier than picks before";
    case BranchCheckRule::GroundRollRun: return "ground-roll run";
    case BranchCheckRule::MovedToBreak: return "moved to its break";
    }
    return "?";
}

double shotSampleInterval(const TomoDocument& document, int shot)
{
    const int set = document.ttArray[static_cast<std::size_t>(shot)].traceSetID;
    if (set < 0 || static_cast<std::size_t>(set) >= document.traceSets.size())
        return 0.0;
    for (const Trace& trace : document.traceSets[static_cast<std::size_t>(set)].traces)
        if (trace.sampleInterval > 0.0 && std::isfinite(trace.sampleInterval) && trace.sampleInterval < 1.0)
            return trace.sampleInterval;
    return 0.0;
}

namespace {

// The tests of a shot's picks on their traces while the branches are tried
// meeting at one place after another: a pick is tested on its trace at the
// same sample wherever they meet, so each test is made once, on one copy of
// the trace's samples.
struct ShotPickTests {
    using Key = std::pair<std::size_t, long long>; // receiver, sample
    // Tests made before, read only while these are made (by several threads).
    const ShotPickTests* made = nullptr;
    std::map<std::size_t, std::vector<double>> samples; // pickedSamples by receiver
    std::map<Key, bool> breaksAt;
    std::map<Key, long long> breakAfter;

    const std::vector<double>& picked(const std::vector<Trace>& traces, std::size_t r, bool useFiltered)
    {
        return remembered(samples, made ? &made->samples : nullptr, r,
                          [&] { return pickedSamples(traces[r], useFiltered); });
    }
    template <class Test>
    bool leaves(const Key& key, Test&& test)
    {
        return remembered(breaksAt, made ? &made->breaksAt : nullptr, key, test);
    }
    template <class Test>
    long long breaks(const Key& key, Test&& test)
    {
        return remembered(breakAfter, made ? &made->breakAfter : nullptr, key, test);
    }

private:
    template <class K, class V, class Make>
    static const V& remembered(std::map<K, V>& own, const std::map<K, V>* before, const K& key, Make&& make)
    {
        if (before) {
            const auto found = before->find(key);
            if (found != before->end())
                return found->second;
        }
        const auto found = own.find(key);
        return found != own.end() ? found->second : own.emplace(key, make()).first->second;
    }
};

// Per pick of a branch: whether its trace leaves the noise at it, within
// options.leavesNoiseWithin after it and, with options.inNoiseBefore, not
// before (traceBreaksAt, the chance shared among the shot's traces); nothing
// when that span is 0.
std::vector<char> branchPicksLeavingNoise(const TomoDocument& document, int shot, const std::vector<BranchPick>& branch,
                                          const BranchCheckOptions& options, bool useFiltered, ShotPickTests& tests)
{
    const int set = document.ttArray[static_cast<std::size_t>(shot)].traceSetID;
    if (!(options.leavesNoiseWithin > 0.0) || set < 0 || static_cast<std::size_t>(set) >= document.traceSets.size())
        return {};
    const std::vector<Trace>& traces = document.traceSets[static_cast<std::size_t>(set)].traces;
    const auto count = static_cast<double>(shotReceiverCount(document, shot));
    std::vector<char> leaves;
    leaves.reserve(branch.size());
    for (const BranchPick& p : branch) {
        const auto r = static_cast<std::size_t>(p.receiver);
        if (p.receiver < 0 || r >= traces.size()) {
            leaves.push_back(false);
            continue;
        }
        const long long at = sampleIndexAtTime(traces[r], p.time);
        leaves.push_back(tests.leaves({r, at}, [&] {
            return traceBreaksAt(tests.picked(traces, r, useFiltered), traces[r].sampleInterval, at, options, count);
        }));
    }
    return leaves;
}

// Per pick of a branch not at its break (`leaves`): the time its trace
// breaks within options.movesToBreakWithin after it (traceBreakAfter, the
// chance shared among the shot's traces), NaN for none; nothing when that
// span is 0.
std::vector<double> branchPicksBreakAfter(const TomoDocument& document, int shot, const std::vector<BranchPick>& branch,
                                          const std::vector<char>& leaves, const BranchCheckOptions& options,
                                          bool useFiltered, ShotPickTests& tests)
{
    const int set = document.ttArray[static_cast<std::size_t>(shot)].traceSetID;
    if (!(options.movesToBreakWithin > 0.0) || set < 0 || static_cast<std::size_t>(set) >= document.traceSets.size())
        return {};
    const std::vector<Trace>& traces = document.traceSets[static_cast<std::size_t>(set)].traces;
    const auto count = static_cast<double>(shotReceiverCount(document, shot));
    std::vector<double> breaks(branch.size(), std::numeric_limits<double>::quiet_NaN());
    for (std::size_t i = 0; i < branch.size(); ++i) {
        const auto r = static_cast<std::size_t>(branch[i].receiver);
        if (branch[i].receiver < 0 || r >= traces.size() || (i < leaves.size() && leaves[i]))
            continue;
        const long long from = sampleIndexAtTime(traces[r], branch[i].time);
        const long long at = tests.breaks({r, from}, [&] {
            return traceBreakAfter(tests.picked(traces, r, useFiltered), traces[r].sampleInterval, from,
                                   options.movesToBreakWithin, count);
        });
        if (at >= 0)
            breaks[i] = traceTimeOfSample(traces[r], static_cast<double>(at));
    }
    return breaks;
}

// Receivers of the picks of a branch that disagree with their neighbours;
// with `moved`, also the picks kept that move to their breaks (receiver,
// time).
std::vector<int> branchOutlierReceivers(const TomoDocument& document, int shot, std::vector<BranchPick> branch,
                                        const BranchCheckOptions& options, bool useFiltered, ShotPickTests& tests,
                                        std::vector<std::pair<int, double>>* moved = nullptr)
{
    if (branch.size() < static_cast<std::size_t>(kLeastBranchPicks))
        return {};
    std::sort(branch.begin(), branch.end(),
              [](const BranchPick& l, const BranchPick& r) { return l.offset < r.offset; });
    std::vector<OffsetTime> points;
    points.reserve(branch.size());
    for (const BranchPick& p : branch)
        points.push_back({p.offset, p.time});
    // All picks are judged at once against fits that give the disagreeing ones
    // no weight, so removing one never makes its neighbours look worse.
    std::vector<int> receivers;
    const std::vector<char> leaves = branchPicksLeavingNoise(document, shot, branch, options, useFiltered, tests);
    const std::vector<double> breaks =
        branchPicksBreakAfter(document, shot, branch, leaves, options, useFiltered, tests);
    BranchCheckBounds bounds;
    const std::vector<BranchCheckRule> rules =
        branchCheckRules(points, shotSampleInterval(document, shot), options, &bounds, leaves, breaks);
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (rules[i] == BranchCheckRule::MovedToBreak && moved)
            moved->push_back({branch[i].receiver, bounds.movedTo[i]});
        else if (rules[i] != BranchCheckRule::Kept && rules[i] != BranchCheckRule::MovedToBreak)
            receivers.push_back(branch[i].receiver);
    }
    return receivers;
}

} // namespace

void shotBranches(const TomoDocument& document, int shot, const std::vector<Point2D>& spread,
                  std::vector<BranchPick>& left, std::vector<BranchPick>& right)
{
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const std::size_t n = std::min(tt.ttMisurati.size(), spread.size());
    for (std::size_t k = 0; k < n; ++k) {
        const double t = tt.getMisurato(static_cast<std::uint32_t>(k));
        if (!(t > 0.0) || !std::isfinite(t))
            continue;
        const double offset = spread[k].x - tt.shotPos2d.x;
        if (!(std::fabs(offset) > 0.0) || !std::isfinite(offset))
            continue;
        (offset < 0.0 ? left : right).push_back({static_cast<int>(k), std::fabs(offset), t});
    }
}

int rejectLateAtTheShot(TomoDocument& document, int shot, const std::vector<Point2D>& spread,
                        const std::vector<BranchPick>& left, const std::vector<BranchPick>& right)
{
    TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    double nearest = std::numeric_limits<double>::infinity();
    for (const std::vector<BranchPick>* side : {&left, &right}) {
        const auto first = std::min_element(side->begin(), side->end(), [](const BranchPick& l, const BranchPick& r) {
            return l.offset < r.offset;
        });
        if (first != side->end())
            nearest = std::min(nearest, first->time);
    }
    if (!std::isfinite(nearest))
        return 0;
    const double limit = nearest + pickAgreementFloor(shotSampleInterval(document, shot));
    int count = 0;
    const std::size_t n = std::min(tt.ttMisurati.size(), spread.size());
    for (std::size_t k = 0; k < n; ++k) {
        const double offset = spread[k].x - tt.shotPos2d.x;
        const double t = tt.ttMisurati[k];
        if (offset == 0.0 && t > limit) {
            markRejected(document, shot, static_cast<int>(k));
            ++count;
        }
    }
    return count;
}

double receiverSpacing(const std::vector<Point2D>& spread)
{
    std::vector<double> xs;
    for (const Point2D& p : spread)
        if (std::isfinite(p.x))
            xs.push_back(p.x);
    std::sort(xs.begin(), xs.end());
    std::vector<double> steps;
    for (std::size_t i = 1; i < xs.size(); ++i)
        if (xs[i] > xs[i - 1])
            steps.push_back(xs[i] - xs[i - 1]);
    return medianOf(steps);
}

namespace {

// A pick of a shot at its receiver's place along the line.
struct PlacedPick {
    int receiver = -1;
    double x = 0.0;
    double time = 0.0;
};

// Receivers of a shot whose picks disagree with their branches when the
// branches meet at `apexX`; `judged` receives how many picks the branches
// hold (a pick at the apex itself belongs to neither).
ShotOutliers outliersAroundApex(const TomoDocument& document, int shot, const std::vector<PlacedPick>& picks,
                                double apexX, std::size_t* judged, const BranchCheckOptions& options, bool useFiltered,
                                ShotPickTests& tests)
{
    std::vector<BranchPick> left, right;
    for (const PlacedPick& p : picks) {
        const double offset = p.x - apexX;
        if (offset != 0.0)
            (offset < 0.0 ? left : right).push_back({p.receiver, std::fabs(offset), p.time});
    }
    if (judged)
        *judged = left.size() + right.size();
    ShotOutliers outliers;
    outliers.left =
        branchOutlierReceivers(document, shot, std::move(left), options, useFiltered, tests, &outliers.moved);
    outliers.right =
        branchOutlierReceivers(document, shot, std::move(right), options, useFiltered, tests, &outliers.moved);
    return outliers;
}

// The slowest a first arrival travels (m/s): dry loose soil at the surface
// carries P waves at about 150-300 m/s; anything slower is no first arrival.
constexpr double kSlowestApparentVelocity = 150.0;

// Kept picks in a row that tell whether a source at a place sent them: the
// majority of three, so that one stray pick decides nothing.
constexpr std::size_t kApexWitnesses = 3;

// Whether a source at `apexX` can have sent the picks that stand. On each
// side, the kept picks from the place outwards fall into runs in which each
// pick follows the one before as first arrivals do (the time changes by no
// more than the slowest ground takes between them, give or take the agreement
// floor); the nearest run of at least kApexWitnesses picks must start no later
// than the slowest ground brings the wave to it. A few noise picks just after
// the shot time, scattered among the traces, make no such run and so never
// vouch for a wrong place, nor does one of them in front of a good run hide
// it. Where no side has such a run, the majority of the kept picks nearest
// the place must be that early. With `within` (a place the picks suggest
// rather than the stated one) the nearest kept pick must also lie within
// kShotAnchorSpacings receiver spacings of it. A place whose runs start tens
// of milliseconds after the shot is not where it fired (later phases that
// happen to line up keep many picks anywhere). Returns the median time of the
// picks that vouch for the place, NaN when no source there sent them.
double apexSentPicks(const std::vector<PlacedPick>& picks, const ShotOutliers& outliers, double apexX,
                     double spacing, double floor, bool within)
{
    std::vector<std::pair<double, double>> sides[2]; // distance, time
    std::vector<std::pair<double, double>> kept;
    for (const PlacedPick& p : picks) {
        const auto rejected = [&](const std::vector<int>& side) {
            return std::find(side.begin(), side.end(), p.receiver) != side.end();
        };
        if (rejected(outliers.left) || rejected(outliers.right))
            continue;
        kept.push_back({std::fabs(p.x - apexX), p.time});
        sides[p.x < apexX ? 0 : 1].push_back(kept.back());
    }
    const double none = std::numeric_limits<double>::quiet_NaN();
    if (kept.size() < kApexWitnesses)
        return none;
    std::sort(kept.begin(), kept.end());
    if (within && kept.front().first > kShotAnchorSpacings * spacing)
        return none;
    const auto early = [&](const std::pair<double, double>& p) {
        return p.second <= p.first / kSlowestApparentVelocity + floor;
    };
    std::vector<double> starts;
    bool anyRun = false;
    for (auto& side : sides) {
        std::sort(side.begin(), side.end());
        std::size_t first = 0;
        for (std::size_t i = 1; i <= side.size(); ++i) {
            const bool follows = i < side.size() && std::fabs(side[i].second - side[i - 1].second) <=
                                                        (side[i].first - side[i - 1].first) / kSlowestApparentVelocity + floor;
            if (follows)
                continue;
            if (i - first >= kApexWitnesses) {
                anyRun = true;
                if (!early(side[first]))
                    return none;
                starts.push_back(side[first].second);
                break;
            }
            first = i;
        }
    }
    if (anyRun)
        return medianOf(starts);
    std::size_t earlyCount = 0;
    std::vector<double> times;
    for (std::size_t k = 0; k < kApexWitnesses; ++k) {
        earlyCount += early(kept[k]);
        times.push_back(kept[k].second);
    }
    return 2 * earlyCount > kApexWitnesses ? medianOf(times) : none;
}

} // namespace

// The branch check finds its picks as the stated source sees them. When the
// stated place is wrong (headers that number the shots instead of placing
// them), the arrivals centre elsewhere: one "branch" then holds a V, and the
// check would throw out picks that agree with their neighbours all along the
// receivers. So when the picks nearest the stated place came later than a
// source there can have sent them, the branches are tried meeting halfway
// between every two neighbouring picked receivers (and half a spacing beyond
// either end); of the places that can have sent their nearest picks, the one
// that keeps most picks wins (of as many, the one whose nearest picks came
// earliest), provided it keeps no fewer than the stated place.
namespace {

// The place where the branches met at the shot's last check, when the shot
// still stands where that check saw it.
bool keptArrivalApex(const TravelTime& tt, double* apexX)
{
    if (!std::isfinite(tt.arrivalApexX) || !(tt.arrivalApexStatedX == tt.shotPos2d.x))
        return false;
    *apexX = tt.arrivalApexX;
    return true;
}

// At most this many threads judge the meeting places, as many as pick the
// traces of a shot at most, so that a check leaves processors to the rest of
// the desktop.
constexpr std::size_t kMostApexThreads = 8;

// What outliersAroundApex and apexSentPicks make of one meeting place.
struct ApexJudged {
    ShotOutliers outliers;
    std::size_t judged = 0;
    double time = std::numeric_limits<double>::quiet_NaN();
};

// Every place of `apexes` (those not finite left as they are) judged on its
// own, as outliersAroundApex and apexSentPicks judge it, on the CPUs the
// process may use: each place's judgement is the same arithmetic whichever
// thread makes it and in whatever order. The tests `made` so far are shared;
// each thread keeps the ones it adds.
std::vector<ApexJudged> judgeApexes(const TomoDocument& document, int shot, const std::vector<PlacedPick>& picks,
                                    const std::vector<double>& apexes, double spacing, double floor,
                                    const BranchCheckOptions& options, bool useFiltered, const ShotPickTests& made)
{
    std::vector<ApexJudged> around(apexes.size());
    std::atomic<std::size_t> next{0};
    std::mutex failedMutex;
    std::exception_ptr failed;
    const int threads = static_cast<int>(std::min<std::size_t>(
        {apexes.size(), static_cast<std::size_t>(usableCpuCount()), kMostApexThreads}));
    WorkerPool pool(std::max(1, threads));
    pool.run([&](int) {
        try {
            ShotPickTests tests;
            tests.made = &made;
            for (std::size_t i = next++; i < apexes.size(); i = next++) {
                const double x = apexes[i];
                if (!std::isfinite(x))
                    continue;
                ApexJudged& j = around[i];
                j.outliers = outliersAroundApex(document, shot, picks, x, &j.judged, options, useFiltered, tests);
                j.time = apexSentPicks(picks, j.outliers, x, spacing, floor, true);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failedMutex);
            if (!failed)
                failed = std::current_exception();
            next = apexes.size(); // the others stop too
        }
    });
    if (failed)
        std::rethrow_exception(failed);
    return around;
}

// shotBranchOutliers; with `decide`, the meeting place is searched afresh
// from the picks, else the one the shot's last check decided stays.
ShotOutliers branchOutliersOfShot(const TomoDocument& document, int shot, bool decide,
                                  const BranchCheckOptions& options = {}, bool useFiltered = false)
{
    if (shot < 0 || static_cast<std::size_t>(shot) >= document.ttArray.size())
        return {};
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const int spread = tt.indexStesa;
    if (spread < 0 || static_cast<std::size_t>(spread) >= document.goephonesStringSet.size()) {
        ShotOutliers none;
        none.apexX = tt.shotPos2d.x;
        return none;
    }
    const std::vector<Point2D>& receivers = document.goephonesStringSet[static_cast<std::size_t>(spread)];
    std::vector<PlacedPick> picks;
    for (std::size_t k = 0; k < std::min(tt.ttMisurati.size(), receivers.size()); ++k) {
        const double t = tt.getMisurato(static_cast<std::uint32_t>(k));
        if (t > 0.0 && std::isfinite(t) && std::isfinite(receivers[k].x))
            picks.push_back({static_cast<int>(k), receivers[k].x, t});
    }
    const double statedX = tt.shotPos2d.x;
    double keptX = 0.0;
    ShotPickTests tests;
    if (!decide && keptArrivalApex(tt, &keptX)) {
        ShotOutliers kept = outliersAroundApex(document, shot, picks, keptX, nullptr, options, useFiltered, tests);
        kept.apexX = keptX;
        kept.apexMoved = keptX != statedX;
        return kept;
    }
    std::size_t judged = 0;
    ShotOutliers best = outliersAroundApex(document, shot, picks, statedX, &judged, options, useFiltered, tests);
    best.apexX = statedX;
    // Picks at the stated source have their own check and count as kept here.
    const std::size_t statedKept = picks.size() - best.count();
    if (picks.size() < 2 * kApexWitnesses || !std::isfinite(statedX))
        return best;
    const double spacing = receiverSpacing(receivers);
    const double floor = pickAgreementFloor(shotSampleInterval(document, shot));
    // Picks that a source at the stated place can have sent leave it there.
    if (!(spacing > 0.0) || std::isfinite(apexSentPicks(picks, best, statedX, spacing, floor, false)))
        return best;

    std::vector<double> xs;
    for (const PlacedPick& p : picks)
        xs.push_back(p.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    if (xs.size() < 2)
        return best;
    std::vector<double> apexes{xs.front() - 0.5 * spacing, xs.back() + 0.5 * spacing};
    for (std::size_t i = 1; i < xs.size(); ++i)
        apexes.push_back(0.5 * (xs[i - 1] + xs[i]));
    std::vector<ApexJudged> around =
        judgeApexes(document, shot, picks, apexes, spacing, floor, options, useFiltered, tests);
    std::size_t bestKept = statedKept;
    double bestTime = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < apexes.size(); ++i) {
        const double x = apexes[i];
        if (!std::isfinite(x))
            continue;
        ShotOutliers outliers = std::move(around[i].outliers);
        const std::size_t kept = around[i].judged - outliers.count();
        const double time = around[i].time;
        if (!std::isfinite(time) || kept < bestKept || (kept == bestKept && !(time < bestTime)))
            continue;
        bestKept = kept;
        bestTime = time;
        best = std::move(outliers);
        best.apexMoved = true;
        best.apexX = x;
    }
    return best;
}

} // namespace

ShotOutliers shotBranchOutliers(const TomoDocument& document, int shot)
{
    return branchOutliersOfShot(document, shot, false);
}

std::size_t shotReceiverCount(const TomoDocument& document, int shot)
{
    if (shot < 0 || static_cast<std::size_t>(shot) >= document.ttArray.size())
        return 0;
    const TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    const auto set = static_cast<std::size_t>(tt.traceSetID), spread = static_cast<std::size_t>(tt.indexStesa);
    if (tt.traceSetID < 0 || tt.indexStesa < 0 || set >= document.traceSets.size() ||
        spread >= document.goephonesStringSet.size())
        return 0;
    return std::min({document.goephonesStringSet[spread].size(), tt.ttMisurati.size(),
                     document.traceSets[set].traces.size()});
}

double shotArrivalApex(const TomoDocument& document, int shot)
{
    double keptX = 0.0;
    if (shot >= 0 && static_cast<std::size_t>(shot) < document.ttArray.size() &&
        keptArrivalApex(document.ttArray[static_cast<std::size_t>(shot)], &keptX))
        return keptX;
    return shotBranchOutliers(document, shot).apexX;
}

std::vector<int> shotOutlierReceivers(const TomoDocument& document, int shot)
{
    const ShotOutliers outliers = shotBranchOutliers(document, shot);
    std::vector<int> receivers = outliers.left;
    receivers.insert(receivers.end(), outliers.right.begin(), outliers.right.end());
    return receivers;
}

void TomoDocument::aiRejectRefractionOutliers(int shot)
{
    rejectOffBranchPicks(*this, shot, BranchCheckOptions{});
}

void rejectOffBranchPicks(TomoDocument& document, int shot, const BranchCheckOptions& options, bool useFiltered)
{
    if (shot < 0 || static_cast<std::size_t>(shot) >= document.ttArray.size())
        return;
    const std::vector<Point2D>* spread = shotSpread(document, shot, "TomoDocument::aiRejectRefractionOutliers");
    if (!spread)
        return;
    // The check decides where the branches meet from the picks as made; the
    // steps after it keep to that place while they change the picks.
    const ShotOutliers outliers = branchOutliersOfShot(document, shot, true, options, useFiltered);
    TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    tt.arrivalApexX = outliers.apexX;
    tt.arrivalApexStatedX = tt.shotPos2d.x;
    // Early picks kept where their traces break move there.
    const int set = tt.traceSetID;
    for (const auto& [receiver, time] : outliers.moved) {
        if (set < 0 || static_cast<std::size_t>(set) >= document.traceSets.size())
            break;
        const std::vector<Trace>& traces = document.traceSets[static_cast<std::size_t>(set)].traces;
        if (static_cast<std::size_t>(receiver) < traces.size())
            document.storeAutomaticPickAt(set, receiver,
                                          std::round(traceSampleOfTime(traces[static_cast<std::size_t>(receiver)], time)),
                                          nullptr);
    }
    for (const auto& [branch, name] : {std::pair{&outliers.left, "left"}, std::pair{&outliers.right, "right"}}) {
        for (int receiver : *branch)
            markRejected(document, shot, receiver);
        if (!branch->empty() && document.logger)
            document.logger->log(std::string("AI refraction reject on branch ") + name + ": rejected " +
                            std::to_string(branch->size()) + " picks.",
                        0);
    }
    // Where the arrivals centre away from the stated source, its receiver
    // belongs to a branch and was judged there.
    if (outliers.apexMoved)
        return;
    // The picks at the shot are judged against what stands of both branches.
    std::vector<BranchPick> left, right;
    shotBranches(document, shot, *spread, left, right);
    rejectLateAtTheShot(document, shot, *spread, left, right);
}
