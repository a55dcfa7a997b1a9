// Picking along the branches of a shot's first arrivals: late picks moved
// to the first break their branch leads to, and the gaps between and beyond
// the picks filled where the branch predicts an arrival.
#include "automatic_picking.h"
#include "first_break_stack.h"
#include "noise_statistics.h"
#include "onset_refinement.h"
#include "pick_quality.h"
#include "pick_states.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A gap is predicted from a line through the kBranchLinePoints kept picks
// nearest it: four span about three spacings, over which a branch is close
// to straight, and one pick off by a few milliseconds tilts the line less
// than with two; kBranchLineLeast of them at the least, two for the line and
// one more to measure how well it fits.
constexpr std::size_t kBranchLinePoints = 4;
constexpr std::size_t kBranchLineLeast = 3;
// Student's t of the two-sided 95 % bound for the degrees of freedom the
// scatter about that line is measured with (its points less the two the line
// takes): one and two.
constexpr double kBranchLineT95[kBranchLinePoints - kBranchLineLeast + 1] = {12.71, 4.30};

// Time a side's kept picks give at an offset: a least-squares line through
// the nearest kept picks (the shot at time 0 counting as one where it
// anchors the branch); the 95 % bound of that time (the scatter of the
// picks about the line, grown with the distance from their centre); how far
// from a kept pick the offset lies. NaN time when too few points are there.
struct BranchPrediction {
    double time = std::numeric_limits<double>::quiet_NaN();
    double bound = 0.0;
    double gap = 0.0;
};

BranchPrediction branchTimeAt(const std::vector<OffsetTime>& kept, double offset)
{
    BranchPrediction prediction;
    std::vector<OffsetTime> points;
    if (shotAnchorsBranch(kept))
        points.push_back({0.0, 0.0});
    points.insert(points.end(), kept.begin(), kept.end());
    std::vector<std::pair<double, std::size_t>> byDistance;
    for (std::size_t i = 0; i < points.size(); ++i)
        byDistance.push_back({std::fabs(points[i].offset - offset), i});
    std::sort(byDistance.begin(), byDistance.end());
    const std::size_t use = std::min(kBranchLinePoints, byDistance.size());
    if (use < kBranchLineLeast)
        return prediction;
    prediction.gap = byDistance.front().first;
    const double n = static_cast<double>(use);
    double meanX = 0.0, meanT = 0.0;
    for (std::size_t k = 0; k < use; ++k) {
        meanX += points[byDistance[k].second].offset / n;
        meanT += points[byDistance[k].second].time / n;
    }
    double sxx = 0.0, sxt = 0.0;
    for (std::size_t k = 0; k < use; ++k) {
        const OffsetTime& p = points[byDistance[k].second];
        sxx += (p.offset - meanX) * (p.offset - meanX);
        sxt += (p.offset - meanX) * (p.time - meanT);
    }
    // Receivers at one place give a flat line at their mean.
    const double slope = sxx > 0.0 ? sxt / sxx : 0.0;
    double squares = 0.0;
    for (std::size_t k = 0; k < use; ++k) {
        const OffsetTime& p = points[byDistance[k].second];
        const double r = p.time - meanT - slope * (p.offset - meanX);
        squares += r * r;
    }
    const double leverage = sxx > 0.0 ? (offset - meanX) * (offset - meanX) / sxx : 0.0;
    prediction.time = meanT + slope * (offset - meanX);
    prediction.bound = kBranchLineT95[use - kBranchLineLeast] * std::sqrt(squares / (n - 2.0) * (1.0 / n + leverage));
    return prediction;
}

// The search window around a predicted time: a fifth of the time, at least
// 3 ms; it grows by a fifth of the time per unit of gap over the spacing.
// A share of the time, since what a line through the nearer picks misses
// by grows with the offset it is carried to, as the time does; a fifth
// holds a branch that bends up by a refractor's step over a spacing. On the
// picking bench a tenth loses 8 picks of the synthetic shots and 4 of
// survey 2 (and gains 10 of the 1 ms line), three tenths lose 7 of survey 2,
// leaving it under nine in ten (both keep fewer late picks of the 1 ms
// line). The 3 ms floor is the delay of a refractor's first break behind the
// direct wave over one spacing; no row of the bench reaches it (2 and 5 ms
// pick alike).
constexpr double kGapWindowShare = 0.2;
constexpr double kGapWindowLeast = 0.003;
// The arrival must stand out of what precedes it by this RMS ratio, over one
// window on either side: a quarter more, a margin that a swell of the noise
// over a window seldom reaches and the rise of any first break worth a fill
// passes, leaving the wavelet and rise tests below to judge the rest. On
// the picking bench 1.0 picks 4 traces fewer of the 1 ms line and keeps one
// late pick more there, and 1.5 loses 13 picks of the synthetic shots.
constexpr double kGapOnsetContrast = 1.25;
// Receivers closer than this (m) count as this far apart.
constexpr double kLeastSpacing = 1e-6;
// Share of the window around the predicted time a new pick must lie in: an
// onset near the window's edge was found by the split for want of one
// inside. On the picking bench four tenths lose 2 picks each of survey 2
// and the 0.125 ms line under 1 ms noise (for 4 fewer late picks of the
// 1 ms line), and eight tenths lose 12 of the line under 1 ms noise.
constexpr double kGapAcceptShare = 0.6;

// Walking a branch outward from the shot: the time a kept pick may exceed the
// time its nearer picks lead to before it counts as late, a share of that time
// (the curve beyond the picks may bend up by that much) and never less than
// 3 ms, the delay of a refractor's first break behind the direct wave's
// steepening over one spacing, nor than two picks of one arrival may differ.
// On the picking bench 0.08 loses 4 picks of survey 2 and 6 of it at 1 ms,
// 0.18 keeps 7 more late picks of survey 2 at 1 ms; the 3 ms floor binds on
// no row (2 and 5 ms pick alike).
constexpr double kWalkLateShare = 0.12;
constexpr double kWalkLateLeast = 0.003;
// A pick this many times as late, with no arrival found before it, is taken
// off: three times the bend a branch may make lies beyond any bend of the
// ground, where only a later phase comes. Guarded by the checks around it,
// no row of the picking bench changes between 2 and 5.
constexpr double kWalkWithdrawLate = 3.0;
// How far a branch may come back towards earlier times from one receiver to
// the next (ground that falls away from the shot): a share of the last time,
// at least 2 ms. A twentieth of 60 ms, 3 ms, is what a receiver a metre or
// so lower than its neighbour gains under a top layer of 400-500 m/s. On
// the picking bench a fiftieth keeps 5 more late picks of survey 2, a tenth
// loses 5 of its picks; the 2 ms floor is twice the agreement of two
// careful picks, and 1 ms picks alike.
constexpr double kWalkDropShare = 0.05;
constexpr double kWalkDropLeast = 0.002;
// How far beyond the line of the trusted picks a fill of a gap may lie and
// still lead the walk: the agreement of two picks of one arrival plus three
// times the scatter of those picks about their line, within which normal
// errors fall 997 times in 1000. On the picking bench 1.5 to 5 times pick
// alike: the 1 ms line loses its pick 25 ms late, survey 2 four picks 7-10.5 ms
// late. At once the scatter or less survey 2 also loses four picks 3-4 ms
// late, among the errors a person's picks of it show, and falls under 90 %.
constexpr double kFillTrustScatters = 3.0;
// How far above the RMS of the quiet stretch the trace must stay for
// kOnsetRunSpan (s) to count as an arrival: a quarter period of a 250 Hz
// first break, so that the rise of any first break passes and a burst of
// noise does not; never fewer than kOnsetRunLeast samples, as one or two loud
// samples are a spike. Four RMS: Gaussian noise passes it once in about
// 16,000 samples, and a run of such samples next to never, over the few
// hundred samples a late pick's search spans. On the picking bench three
// RMS pick 6 more traces of the 1 ms line but let noise move picks of
// survey 2 (its P90 from 3.8 to 4.0 ms); six find the arrivals of survey 2
// at 1 ms later (its P90 from 3.8 to 4.2 ms).
constexpr double kOnsetSigmas = 4.0;
constexpr long long kOnsetRunLeast = 3;
// ... and by this share of the largest swing of the trace from there on:
// twice the share at which a rise becomes visible (kVisibleShare), so that
// the run lies on the arrival itself; the onset is then found back at the
// bend before it. On the picking bench a twentieth loses 3 picks of survey 2 at 1 ms,
// a fifth keeps 3 more late picks of survey 2.
constexpr double kOnsetSwingShare = 0.1;
// The stretch before a detection in which the onset itself is looked for
// (s): a quarter period of a 60 Hz first break, the rise from where a trace
// leaves its level to where it passes the level of detection. On the picking
// bench 2 ms puts survey 2's P90 at 4.1 ms; 8 ms picks 2 traces fewer of
// survey 2 at either rate.
constexpr double kOnsetLookBack = 0.004;
// Picks the walk follows wherever they lead: those that open a run of this
// many picks on one line. A later phase caught on a few traces makes a
// shorter run; five picks span four spacings, over which a branch that bends
// up shows its new slope.
constexpr std::size_t kWalkFollowedRun = 5;
// A side needs this many kept picks before its gaps are picked: a line
// through the nearest picks is fitted to two and checked by the third.
constexpr std::size_t kGapLeastKept = 3;

// The line the nearer picks of a branch follow beyond them: a Theil-Sen line
// through the last kExtrapolatedPicks (the median of the slopes between
// pairs, never negative, and the median intercept), so that one pick a few
// milliseconds off does not tilt it; and the scatter of those picks about it,
// as the standard deviation their median absolute deviation stands for
// (1.4826 times it for normal errors), so that two picks off do not widen it
// either. Five picks give ten slopes, enough for their median to pass over
// two picks that are off, and span four spacings, over which the curve
// beyond them is still close to straight. Time NaN with fewer than two
// picks; scatter 0 with fewer than three (two picks lie on their line).
constexpr std::size_t kExtrapolatedPicks = 5;

struct ExtrapolatedLine {
    double slope = 0.0, intercept = std::numeric_limits<double>::quiet_NaN(), scatter = 0.0;
    double at(double offset) const { return intercept + slope * offset; }
};

ExtrapolatedLine extrapolatedLine(const std::vector<OffsetTime>& nearer)
{
    ExtrapolatedLine line;
    if (nearer.size() < 2)
        return line;
    const std::size_t first = nearer.size() > kExtrapolatedPicks ? nearer.size() - kExtrapolatedPicks : 0;
    std::vector<double> slopes;
    for (std::size_t i = first; i < nearer.size(); ++i)
        for (std::size_t j = i + 1; j < nearer.size(); ++j)
            if (nearer[j].offset > nearer[i].offset)
                slopes.push_back((nearer[j].time - nearer[i].time) / (nearer[j].offset - nearer[i].offset));
    if (slopes.empty())
        return line;
    line.slope = std::max(0.0, medianOf(slopes));
    std::vector<double> intercepts;
    for (std::size_t i = first; i < nearer.size(); ++i)
        intercepts.push_back(nearer[i].time - line.slope * nearer[i].offset);
    line.intercept = medianOf(intercepts);
    if (nearer.size() - first > 2) {
        std::vector<double> deviations;
        for (std::size_t i = first; i < nearer.size(); ++i)
            deviations.push_back(std::fabs(nearer[i].time - line.at(nearer[i].offset)));
        line.scatter = kMadToSigma * medianOf(deviations);
    }
    return line;
}

// Where samples (deviations from a quiet level) bend away from that level:
// the k in [1, limit) for which a trace lying on the level up to k and on a
// straight line from there on fits them best (least squares). A slow
// arrival leaves the level at its first break, not where it has grown loud;
// a split of the variance would place it part way up its flank.
long long bendFromLevel(const std::vector<double>& samples, std::size_t limit)
{
    if (samples.empty())
        return 0;
    std::size_t best = 0;
    double bestMisfit = std::numeric_limits<double>::infinity();
    double before = samples[0] * samples[0]; // squares of the samples before k
    for (std::size_t k = 1; k < limit && k < samples.size(); ++k) {
        double along = 0.0, ramp = 0.0;
        for (std::size_t i = k; i < samples.size(); ++i) {
            const double t = static_cast<double>(i - k);
            along += samples[i] * t;
            ramp += t * t;
        }
        const double slope = ramp > 0.0 ? along / ramp : 0.0;
        double misfit = before;
        for (std::size_t i = k; i < samples.size(); ++i) {
            const double r = samples[i] - slope * static_cast<double>(i - k);
            misfit += r * r;
        }
        if (misfit < bestMisfit) {
            bestMisfit = misfit;
            best = k;
        }
        before += samples[k] * samples[k];
    }
    return static_cast<long long>(best);
}

// A line through samples[first, last) fitted by least squares: the level a
// quiet stretch sets, so that a slow swell of the trace carried on past it is
// no arrival.
struct LevelLine {
    double mean = 0.0, centre = 0.0, slope = 0.0;
    double at(long long i) const { return mean + slope * (static_cast<double>(i) - centre); }
};

LevelLine levelLineThrough(const std::vector<double>& samples, long long first, long long last)
{
    LevelLine line;
    const double count = static_cast<double>(last - first);
    for (long long i = first; i < last; ++i) {
        line.mean += samples[static_cast<std::size_t>(i)];
        line.centre += static_cast<double>(i);
    }
    line.mean /= count;
    line.centre /= count;
    double sxy = 0.0, sxx = 0.0;
    for (long long i = first; i < last; ++i) {
        const double x = static_cast<double>(i) - line.centre;
        sxy += x * (samples[static_cast<std::size_t>(i)] - line.mean);
        sxx += x * x;
    }
    line.slope = sxx > 0.0 ? sxy / sxx : 0.0;
    return line;
}

// The earliest clear arrival of samples between sample indices first and last
// (included): the trace must leave its level before `first` (a line through
// the quiet stretch) by kOnsetSigmas of its RMS about that line, and by a
// share of its largest swing, for a run of kOnsetRunSpan, and the
// onset is the bend in the stretch before that where the trace leaves the
// level (see bendFromLevel). -1 when there is no such arrival, the quiet
// stretch is too short or not quiet (the trace already stands out at
// `first`).
long long earliestClearOnset(const std::vector<double>& samples, long long first, long long last, double dt)
{
    const auto quiet = samplesSpanning(kQuietSpan, dt);
    const long long quietStart = std::max<long long>(0, first - quiet);
    const long long onsetRun = std::max(kOnsetRunLeast, samplesSpanning(kOnsetRunSpan, dt));
    last = std::min<long long>(last, static_cast<long long>(samples.size()) - 1 - onsetRun);
    const long long quietLeast =
        std::max(kQuietLeastSamples, samplesSpanning(kQuietLeastShare * kQuietSpan, dt));
    if (first - quietStart < quietLeast || last <= first)
        return -1;
    const double count = static_cast<double>(first - quietStart);
    const LevelLine quietLevel = levelLineThrough(samples, quietStart, first);
    auto deviation = [&](long long i) { return samples[static_cast<std::size_t>(i)] - quietLevel.at(i); };
    double sum = 0.0;
    for (long long i = quietStart; i < first; ++i)
        sum += deviation(i) * deviation(i);
    double level = kOnsetSigmas * std::sqrt(sum / count);
    if (!(level > 0.0) || !std::isfinite(level))
        return -1;
    // A person sees an arrival once it stands out of the trace as drawn: a
    // share of the largest swing that follows, not a ripple before it.
    double swing = 0.0;
    const long long swingEnd = std::min<long long>(static_cast<long long>(samples.size()) - 1, last + (last - first));
    for (long long i = first; i <= swingEnd; ++i)
        swing = std::max(swing, std::fabs(deviation(i)));
    level = std::max(level, kOnsetSwingShare * swing);
    auto loud = [&](long long i) { return std::fabs(deviation(i)) > level; };
    long long found = -1;
    for (long long i = first; i <= last && found < 0; ++i) {
        bool run = true;
        for (long long k = 0; k < onsetRun && run; ++k)
            run = loud(i + k);
        if (run)
            found = i;
    }
    if (found <= first)
        return -1;
    const auto back = samplesSpanning(kOnsetLookBack, dt);
    const long long lo = std::max(quietStart, found - back);
    std::vector<double> part;
    for (long long i = lo; i <= found + onsetRun; ++i)
        part.push_back(deviation(i));
    return lo + bendFromLevel(part, static_cast<std::size_t>(found - lo));
}

// The receivers of `kept` (offset and receiver index) that a gap at
// `offset` is compared with: the two whose offsets lie nearest it. A wavelet
// and its loudness change little over a spacing or two.
std::vector<std::size_t> nearestKept(const std::vector<std::pair<double, std::size_t>>& kept, double offset)
{
    std::vector<std::pair<double, std::size_t>> byDistance;
    for (const auto& [o, k] : kept)
        byDistance.push_back({std::fabs(o - offset), k});
    std::sort(byDistance.begin(), byDistance.end());
    constexpr std::size_t kNeighboursAsked = 2;
    std::vector<std::size_t> nearest;
    for (std::size_t i = 0; i < std::min(kNeighboursAsked, byDistance.size()); ++i)
        nearest.push_back(byDistance[i].second);
    return nearest;
}

// Whether the trace's samples from `at` on look like those of one of the
// receivers nearest `offset` among `kept` from their picks in `tt` on (see
// nearestKept and waveletLikeness); `set` holds their traces.
bool sharesANeighboursWavelet(const TraceSet& set, const TravelTime& tt,
                              const std::vector<std::pair<double, std::size_t>>& kept, double offset,
                              const std::vector<double>& samples, std::size_t at, bool useFiltered)
{
    for (std::size_t k : nearestKept(kept, offset)) {
        if (k >= set.traces.size() || k >= tt.ttMisurati.size() || !(tt.ttMisurati[k] > 0.0))
            continue;
        const Trace& neighbour = set.traces[k];
        if (waveletLikeness(samples, static_cast<long long>(at), pickedSamples(neighbour, useFiltered),
                            sampleIndexAtTime(neighbour, tt.ttMisurati[k]),
                            neighbour.sampleInterval) >= kLeastWaveletLikeness)
            return true;
    }
    return false;
}

} // namespace

namespace {

// Whether the trace, from an onset at `at` on, rises out of its noise as the
// traces of the receivers nearest `offset` among `kept` do from their picks in
// `tt` on (see nearestKept and risesAsItsNeighbours).
bool risesAsTheNearestKept(const TraceSet& set, const TravelTime& tt,
                           const std::vector<std::pair<double, std::size_t>>& kept, double offset,
                           const std::vector<double>& samples, std::size_t at, double dt, bool useFiltered)
{
    std::vector<PowerRise> rises;
    for (std::size_t k : nearestKept(kept, offset)) {
        if (k >= set.traces.size() || k >= tt.ttMisurati.size() || !(tt.ttMisurati[k] > 0.0))
            continue;
        const Trace& neighbour = set.traces[k];
        rises.push_back(powerRiseAt(pickedSamples(neighbour, useFiltered),
                                    sampleIndexAtTime(neighbour, tt.ttMisurati[k]), neighbour.sampleInterval));
    }
    return risesAsItsNeighbours(powerRiseAt(samples, static_cast<long long>(at), dt), rises);
}

// A trace too weak for its own first break to stand out, and its neighbours
// along the branch: the traces of the kStackReach receivers on either side
// of receivers[centre] (one side of a shot, sorted by offset), each moved
// along a line of `slope` (s/m) onto the centre's offset, scaled to the RMS
// of its quiet stretch (kQuietSpan before sample `first` of the centre), and
// summed, each turned to agree with the others (a reversed channel is turned,
// not cancelled); the centre trace scaled alike, apart. Two spacings each
// way: four traces sum their arrival four times and their noise twice, and a
// branch is still close to straight over four spacings (see
// kExtrapolatedPicks). On the picking bench one spacing each way picks 2
// fewer synthetic traces and 2 fewer of the 0.125 ms line under 1 ms noise;
// three pick within two traces of two on every row; the surveys pick alike
// at all three.
// A neighbour recorded at another rate or delay, or without that stretch, is
// left out. Empty when the centre or every neighbour is.
constexpr std::size_t kStackReach = 2;

struct BranchStack {
    std::vector<double> others, own;
    long long quietStart = 0, quietEnd = 0; // the centre's quiet stretch
};

BranchStack stackAlongBranch(const TraceSet& set, const std::vector<std::pair<double, std::size_t>>& receivers,
                             std::size_t centre, double slope, bool useFiltered, long long first, long long last)
{
    BranchStack stack;
    const Trace& own = set.traces[receivers[centre].second];
    const double dt = own.sampleInterval;
    const long long quietStart = first - samplesSpanning(kQuietSpan, dt);
    stack.quietStart = quietStart;
    stack.quietEnd = first;
    // Room for the loud stretch after an onset at `last` (see sharesTheStackedArrival).
    const long long end = last + samplesSpanning(kLeaveLongestPeriod, dt);
    const auto count = static_cast<long long>(own.samples.size());
    if (quietStart < 0 || last <= first || end >= count || !std::isfinite(slope))
        return {};
    // One trace as it lies on the centre's samples [quietStart, end]: zero
    // when it cannot be read so.
    auto aligned = [&](std::size_t j) {
        std::vector<double> part;
        const Trace& trace = set.traces[receivers[j].second];
        if (!sameSampleInterval(trace.sampleInterval, dt) ||
            std::fabs(trace.delay - own.delay) > kWholeSampleTolerance * dt)
            return part;
        const auto shift =
            static_cast<long long>(std::lround(slope * (receivers[j].first - receivers[centre].first) / dt));
        const std::vector<double> samples = pickedSamples(trace, useFiltered);
        if (quietStart + shift < 0 || end + shift >= static_cast<long long>(samples.size()))
            return part;
        const double rms = rmsOf(samples, static_cast<std::size_t>(quietStart + shift),
                                 static_cast<std::size_t>(first + shift));
        if (!(rms > 0.0) || !std::isfinite(rms))
            return part;
        part.assign(static_cast<std::size_t>(count), 0.0);
        for (long long i = quietStart; i <= end; ++i)
            part[static_cast<std::size_t>(i)] = samples[static_cast<std::size_t>(i + shift)] / rms;
        return part;
    };
    // Which way a trace agrees with the others over the onset's search and
    // the stretch after it.
    auto agreeing = [&](std::vector<double>& part, const std::vector<double>& with) {
        double c = 0.0;
        for (long long i = first; i <= end; ++i)
            c += part[static_cast<std::size_t>(i)] * with[static_cast<std::size_t>(i)];
        if (c < 0.0)
            for (double& v : part)
                v = -v;
    };
    std::vector<std::vector<double>> neighbours;
    const std::size_t lo = centre >= kStackReach ? centre - kStackReach : 0;
    const std::size_t hi = std::min(receivers.size() - 1, centre + kStackReach);
    for (std::size_t j = lo; j <= hi; ++j)
        if (j != centre)
            if (std::vector<double> part = aligned(j); !part.empty())
                neighbours.push_back(std::move(part));
    stack.own = aligned(centre);
    if (neighbours.empty() || stack.own.empty())
        return {};
    std::vector<double> total(static_cast<std::size_t>(count), 0.0);
    for (const std::vector<double>& part : neighbours)
        for (std::size_t i = 0; i < total.size(); ++i)
            total[i] += part[i];
    stack.others.assign(total.size(), 0.0);
    for (std::vector<double>& part : neighbours) {
        std::vector<double> rest = total;
        for (std::size_t i = 0; i < rest.size(); ++i)
            rest[i] -= part[i];
        if (neighbours.size() > 1)
            agreeing(part, rest);
        for (std::size_t i = 0; i < total.size(); ++i)
            stack.others[i] += part[i];
    }
    return stack;
}

// Whether the centre trace of a stack carries the arrival its neighbours show
// from sample `at` on, and is not a dead channel beside live ones: its
// correlation with their sum, of either sign, over the loud stretch that
// follows an onset (kLeaveLongestPeriod, as in powerRiseAt) lies beyond what
// its own noise gives by chance.
bool sharesTheStackedArrival(const BranchStack& stack, long long at, double dt)
{
    const long long end = std::min(static_cast<long long>(stack.own.size()),
                                   at + samplesSpanning(kLeaveLongestPeriod, dt));
    if (at < 0 || end - at < 3)
        return false;
    const double n = static_cast<double>(end - at);
    double meanOwn = 0.0, meanOthers = 0.0;
    for (long long i = at; i < end; ++i) {
        meanOwn += stack.own[static_cast<std::size_t>(i)] / n;
        meanOthers += stack.others[static_cast<std::size_t>(i)] / n;
    }
    double both = 0.0, ownSquares = 0.0, otherSquares = 0.0;
    for (long long i = at; i < end; ++i) {
        const double a = stack.own[static_cast<std::size_t>(i)] - meanOwn;
        const double b = stack.others[static_cast<std::size_t>(i)] - meanOthers;
        both += a * b;
        ownSquares += a * a;
        otherSquares += b * b;
    }
    if (!(ownSquares > 0.0) || !(otherSquares > 0.0))
        return false;
    return correlationBeyondNoise(both / std::sqrt(ownSquares * otherSquares), n, 1.0,
                                  noiseCorrelation(stack.own, stack.quietStart, stack.quietEnd));
}

// The earliest clear arrival of the trace of receivers[index] (one side of a
// shot, sorted by offset; its samples as picked) between sample indices
// first and last (see earliestClearOnset). Where the trace alone shows none,
// its neighbours read along a branch of `slope` (s/m) may; the trace takes
// their arrival when it shares it (see stackAlongBranch). -1 when neither
// shows one.
long long clearArrivalOnBranch(const TraceSet& set, const std::vector<std::pair<double, std::size_t>>& receivers,
                               std::size_t index, const std::vector<double>& samples, double slope, bool useFiltered,
                               long long first, long long last)
{
    const double dt = set.traces[receivers[index].second].sampleInterval;
    const long long at = earliestClearOnset(samples, first, last, dt);
    if (at >= 0)
        return at;
    const BranchStack stack = stackAlongBranch(set, receivers, index, slope, useFiltered, first, last);
    if (stack.own.empty())
        return -1;
    const long long stacked = earliestClearOnset(stack.others, first, last, dt);
    return stacked >= 0 && sharesTheStackedArrival(stack, stacked, dt) ? stacked : -1;
}

// Walks each side of a shot outward from the shot, its kept picks trusted in
// turn while each lies no later than the nearer trusted picks lead to; a
// receiver without a pick, or with a pick later than that, is given the
// earliest clear arrival up to that time of its trace or of the branch about
// it (see clearArrivalOnBranch), where there is one (on a receiver without a
// pick, one its trace rises at as the traces of the standing picks nearest it
// do at theirs: see risesAsItsNeighbours).
// Every receiver whose pick changed is listed with its former time. The shot
// record, its spread and its trace set must exist.
int walkBranchesOutward(TomoDocument& doc, int shot, bool useFiltered, bool fillGaps,
                        std::vector<std::pair<int, double>>* changed, const std::vector<int>* fills = nullptr)
{
    TravelTime& tt = doc.ttArray[static_cast<std::size_t>(shot)];
    const int setIndex = tt.traceSetID;
    const std::vector<Point2D>& spread = doc.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    const TraceSet& set = doc.traceSets[static_cast<std::size_t>(setIndex)];
    const std::size_t n = std::min({spread.size(), tt.ttMisurati.size(), set.traces.size()});
    int count = 0;
    const double apexX = shotArrivalApex(doc, shot);
    const auto isFill = [fills](std::size_t k) {
        return fills && std::find(fills->begin(), fills->end(), static_cast<int>(k)) != fills->end();
    };
    for (int side : {-1, 1}) {
        std::vector<std::pair<double, std::size_t>> receivers;
        for (std::size_t k = 0; k < n; ++k) {
            const double offset = (spread[k].x - apexX) * side;
            if (offset > 0.0 && std::isfinite(offset))
                receivers.push_back({offset, k});
        }
        std::sort(receivers.begin(), receivers.end());
        // A pick that opens a long run of picks on one line is the branch
        // itself: where it bends up beyond what the nearer picks lead to, it
        // is followed, not moved. The run beyond it is made of picks as the
        // check left them: fills of the gaps extend no run of late picks.
        // A gap's trace is compared with these picks' traces as well.
        std::vector<OffsetTime> standing;
        std::vector<std::pair<double, std::size_t>> standingReceivers;
        for (const auto& [offset, k] : receivers)
            if (tt.ttMisurati[k] > 0.0 && !isFill(k)) {
                standing.push_back({offset, tt.ttMisurati[k]});
                standingReceivers.push_back({offset, k});
            }
        const double interval = set.traces.empty() ? 0.0 : set.traces.front().sampleInterval;
        const auto followed = [&](double offset, double t) {
            std::vector<OffsetTime> run{{offset, t}};
            for (const OffsetTime& p : standing)
                if (p.offset > offset && run.size() < kWalkFollowedRun)
                    run.push_back(p);
            return run.size() == kWalkFollowedRun && picksOpeningARun(run, interval, kWalkFollowedRun)[0];
        };
        std::vector<OffsetTime> trusted;
        for (std::size_t index = 0; index < receivers.size(); ++index) {
            const auto [offset, k] = receivers[index];
            const double t = tt.ttMisurati[k];
            const ExtrapolatedLine line = extrapolatedLine(trusted);
            const double predicted = line.at(offset);
            if (!std::isfinite(predicted)) {
                if (t > 0.0)
                    trusted.push_back({offset, t});
                continue;
            }
            const Trace& trace = set.traces[k];
            if (!isValidSampleInterval(trace.sampleInterval) || !std::isfinite(trace.delay))
                continue;
            const double agreement = pickAgreementFloor(trace.sampleInterval);
            const double late = std::max({kWalkLateLeast, agreement, kWalkLateShare * predicted});
            const double previous = trusted.back().time;
            const double earliest = previous - std::max(kWalkDropLeast, kWalkDropShare * previous);
            if (t > 0.0 && (t <= predicted + late || followed(offset, t))) {
                // A fill of a gap was looked for in a window around a line
                // through its neighbours, and may lie on a later swing inside
                // it; it leads the next receivers only within the scatter of
                // the trusted picks about their line, so that a run of such
                // fills does not carry the walk onto the later swing.
                const double fillLate = agreement + kFillTrustScatters * line.scatter;
                if (t >= earliest && !(isFill(k) && t > predicted + fillLate))
                    trusted.push_back({offset, t});
                continue;
            }
            if (!(t > 0.0 || (fillGaps && (t == pickstate::NoPick || t == pickstate::Rejected))))
                continue;
            // A late pick or none: the earliest clear arrival between the
            // branch's last time and the latest time it allows.
            const std::vector<double> samples = pickedSamples(trace, useFiltered);
            // The search starts no earlier than the shot.
            const long long first =
                std::max<long long>(sampleIndexAtTime(trace, std::max(earliest, 0.0)), 0);
            const long long last = sampleIndexAtTime(trace, predicted + late);
            const long long at =
                clearArrivalOnBranch(set, receivers, index, samples, line.slope, useFiltered, first, last);
            if (at < 0) {
                // A pick far beyond the branch with no arrival before it is a
                // later phase all the same: it goes, and the gap may be filled.
                if (t > 0.0 && t > predicted + kWalkWithdrawLate * late)
                    markRejected(doc, shot, static_cast<int>(k));
                continue;
            }
            // The search reaches a bend's allowance beyond the time the
            // branch leads to, to move a late pick; on a trace without a pick
            // an arrival found there is as likely a later swing, and it leads
            // the next receivers only when it lies no later than the branch
            // leads to, so that one late fill does not lead the next further
            // off.
            const bool gap = !(t > 0.0);
            // A clear arrival on a gap's trace rises out of its noise as the
            // arrivals beside it do; on a dead channel it is a burst of the
            // noise.
            if (gap && !risesAsTheNearestKept(set, tt, standingReceivers, offset, samples,
                                              static_cast<std::size_t>(at), trace.sampleInterval, useFiltered))
                continue;
            const bool strict = traceTimeOfSample(trace, static_cast<double>(at)) <= predicted + agreement;
            if (!(traceTimeOfSample(trace, static_cast<double>(at)) > 0.0) ||
                !doc.storeAutomaticPick(setIndex, static_cast<int>(k), static_cast<int>(at), nullptr))
                continue;
            if (changed)
                changed->push_back({static_cast<int>(k), t});
            // An arrival found earlier than the trusted picks let a first
            // arrival come (the branch check's own bound, which takes it off
            // in the end) leads none either: on a far trace it is noise, and
            // it would lead the next receivers down onto the noise before
            // their breaks.
            const bool tooEarly = tt.ttMisurati[k] < earliestArrivalAfter(trusted, offset, agreement);
            if ((!gap || strict) && !tooEarly)
                trusted.push_back({offset, tt.ttMisurati[k]});
            ++count;
        }
    }
    return count;
}

// Where the trace of receiver k, `offset` along one side, shows the arrival
// its branch predicts there (`prediction`, from kept picks `spacing` apart):
// the onset the split of a window around the predicted time finds, moved
// back to a weak first break before it, when it stands out of what precedes
// it, lies well inside the window, and the trace shares the wavelet and the
// rise of its two nearest kept neighbours (`keptReceivers`, picked in `tt`)
// from there on. A sample index of the trace, or -1.
long long gapArrivalNearBranch(const TraceSet& set, const TravelTime& tt,
                               const std::vector<std::pair<double, std::size_t>>& keptReceivers, double offset,
                               std::size_t k, const BranchPrediction& prediction, double spacing, bool useFiltered)
{
    const Trace& trace = set.traces[k];
    const double predicted = prediction.time;
    if (!isValidSampleInterval(trace.sampleInterval) || !std::isfinite(trace.delay))
        return -1;
    const std::vector<double> samples = pickedSamples(trace, useFiltered);
    if (!(predicted < traceTimeOfSample(trace, static_cast<double>(samples.size()))))
        return -1;
    const double window = std::max(kGapWindowLeast, kGapWindowShare * predicted * std::max(1.0, prediction.gap / spacing));
    const long long centre = sampleIndexAtTime(trace, predicted);
    const auto reach = samplesSpanning(window, trace.sampleInterval);
    const long long first = std::max<long long>(sampleIndexAtTime(trace, 0.0), centre - reach);
    const long long last = std::min<long long>(static_cast<long long>(samples.size()) - 1, centre + reach);
    // The refinement needs a split with its shortest part on both
    // sides and room for the onset to lie inside the window.
    if (first < 0 || last - first < 2 * static_cast<long long>(kAicShortestPart) + 2)
        return -1;
    const std::vector<double> part(samples.begin() + first, samples.begin() + last + 1);
    const int local = refineOnsetByAic(part, static_cast<int>(centre - first), static_cast<unsigned>(reach),
                                       static_cast<unsigned>(reach));
    if (local <= 0 || local >= static_cast<int>(part.size()) - 1)
        return -1;
    auto at = static_cast<std::size_t>(first + local);
    const auto length = static_cast<std::size_t>(reach);
    const double before = rmsOf(samples, at > length ? at - length : 0, at);
    const double after = rmsOf(samples, at, at + length);
    if (!(after > kGapOnsetContrast * before))
        return -1;
    // The split of the window may have passed over a weak first
    // break before the swing it found.
    at = static_cast<std::size_t>(onsetLeavingNoise(samples, static_cast<int>(at), trace.sampleInterval));
    // An onset at the window's edge is something else the window caught.
    if (std::fabs(traceTimeOfSample(trace, static_cast<double>(at)) - predicted) > kGapAcceptShare * window)
        return -1;
    // The arrival its neighbours recorded looks alike on this trace;
    // a swell of the noise on a dead or unplanted geophone does not.
    if (!sharesANeighboursWavelet(set, tt, keptReceivers, offset, samples, at, useFiltered))
        return -1;
    // Noise whose band reaches down to the first breaks' shares a
    // neighbour's wavelet over so short a stretch by chance; a live
    // trace also rises out of its noise after the onset as its
    // neighbours do, a dead one does not.
    if (!risesAsTheNearestKept(set, tt, keptReceivers, offset, samples, at, trace.sampleInterval, useFiltered))
        return -1;
    return static_cast<long long>(at);
}

} // namespace

int TomoDocument::pickGapsAlongBranches(int shot, bool useFiltered)
{
    if (shot < 0 || static_cast<std::size_t>(shot) >= ttArray.size())
        return 0;
    TravelTime& tt = ttArray[static_cast<std::size_t>(shot)];
    const int setIndex = tt.traceSetID;
    if (setIndex < 0 || static_cast<std::size_t>(setIndex) >= traceSets.size() || tt.indexStesa < 0 ||
        static_cast<std::size_t>(tt.indexStesa) >= goephonesStringSet.size())
        return 0;
    const std::vector<Point2D>& spread = goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    const TraceSet& set = traceSets[static_cast<std::size_t>(setIndex)];
    const std::size_t n = std::min({spread.size(), tt.ttMisurati.size(), set.traces.size()});

    // Late picks first, outward from the shot where the branch is known
    // best; then the gaps between the picks on either side of them; last the
    // gaps beyond the picks, outward again.
    std::vector<std::pair<int, double>> walked;
    walkBranchesOutward(*this, shot, useFiltered, false, &walked);
    int filled = 0;
    std::vector<int> added;
    const double apexX = shotArrivalApex(*this, shot);
    for (int side : {-1, 1}) {
        std::vector<OffsetTime> kept;
        std::vector<std::pair<double, std::size_t>> gaps, keptReceivers;
        for (std::size_t k = 0; k < n; ++k) {
            const double offset = (spread[k].x - apexX) * side;
            if (!(offset > 0.0))
                continue;
            const double t = tt.ttMisurati[k];
            if (t > 0.0) {
                kept.push_back({offset, t});
                keptReceivers.push_back({offset, k});
            } else if (t == pickstate::NoPick || t == pickstate::Rejected) {
                gaps.push_back({offset, k});
            }
        }
        if (kept.size() < kGapLeastKept)
            continue;
        std::sort(gaps.begin(), gaps.end());
        // Nearest first, so that each new pick that agrees closely with
        // its branch helps the next one out.
        for (const auto& [offset, k] : gaps) {
            std::sort(kept.begin(), kept.end(),
                      [](const OffsetTime& l, const OffsetTime& r) { return l.offset < r.offset; });
            const BranchPrediction prediction = branchTimeAt(kept, offset);
            const double predicted = prediction.time;
            if (!std::isfinite(predicted) || !(predicted > 0.0))
                continue;
            // Receivers at one place (no spacing) count as a micrometre apart.
            const double spacing = std::max(kLeastSpacing, kept.size() > 1 ? (kept.back().offset - kept.front().offset) /
                                                                         static_cast<double>(kept.size() - 1)
                                                                   : prediction.gap);
            const long long at =
                gapArrivalNearBranch(set, tt, keptReceivers, offset, k, prediction, spacing, useFiltered);
            const Trace& trace = set.traces[k];
            if (at < 0 || !(traceTimeOfSample(trace, static_cast<double>(at)) > 0.0) ||
                !storeAutomaticPick(setIndex, static_cast<int>(k), static_cast<int>(at), nullptr))
                continue;
            // A pick that merely lies in the window stays, for the check
            // below to judge; only one no later than the line allows (the
            // agreement floor plus the line's own bound) predicts the next
            // gaps, so that one late pick does not lead a chain of them. An
            // earlier one is what a branch that bends towards a faster layer
            // gives beyond the picks.
            if (tt.ttMisurati[k] - predicted <= pickAgreementFloor(trace.sampleInterval) + prediction.bound)
                kept.push_back({offset, tt.ttMisurati[k]});
            added.push_back(static_cast<int>(k));
            ++filled;
        }
    }
    const std::size_t movedLate = walked.size();
    walkBranchesOutward(*this, shot, useFiltered, true, &walked, &added);
    for (std::size_t w = movedLate; w < walked.size(); ++w)
        if (!(walked[w].second > 0.0)) {
            added.push_back(walked[w].first);
            ++filled;
        }
    // The new and the moved picks face the same check as the first ones; the
    // picks that passed it before stay.
    if (!added.empty() || !walked.empty())
        for (int receiver : shotOutlierReceivers(*this, shot)) {
            const auto change = std::find_if(walked.begin(), walked.end(),
                                             [receiver](const auto& w) { return w.first == receiver; });
            const bool wasMoved = change != walked.end() && change->second > 0.0;
            const bool wasAdded = std::find(added.begin(), added.end(), receiver) != added.end();
            if (wasMoved || wasAdded) {
                markRejected(*this, shot, receiver);
                if (wasAdded)
                    --filled;
            }
        }
    return filled;
}
