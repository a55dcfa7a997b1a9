// Line fit, reciprocal-shot proposal, averaging rules and the segmentation of
// traveltime branches into straight segments.
#include "refraction_utils.h"

#include "pick_states.h"
#include "refraction_data.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Divides by the size, so v must not be empty; both averaging rules make sure of that before they
// call it.
double mean(const std::vector<double>& v)
{
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Least-squares line through n points given by accessors, on centred sums so
// that long coordinates keep their precision. False when the x values are all
// the same (or n < 2).
template <class X, class Y>
bool fitCentred(std::size_t n, X xAt, Y yAt, double& slope, double& intercept)
{
    // Set before the first return, so that each failure leaves NaN in both outputs.
    slope = notANumber;
    intercept = notANumber;
    if (n < 2)
        return false;
    double sx = 0.0;
    double sy = 0.0;
    bool spread = false;
    for (std::size_t i = 0; i < n; ++i) {
        sx += xAt(i);
        sy += yAt(i);
        // One x that differs from the first is enough for a defined slope. Without it sxx would be
        // 0 and the division below would have no meaning.
        spread = spread || xAt(i) != xAt(0);
    }
    if (!spread)
        return false;
    const double mx = sx / static_cast<double>(n);
    const double my = sy / static_cast<double>(n);
    double sxx = 0.0;
    double sxy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = xAt(i) - mx;
        sxx += dx * dx;
        sxy += dx * (yAt(i) - my);
    }
    slope = sxy / sxx;
    // The fitted line passes through the mean point, which gives the intercept in the original,
    // uncentred coordinates.
    intercept = my - slope * mx;
    return true;
}

// Residual sums of squares of straight-line fits over any run [s, e) of
// samples in O(1), from prefix sums of the samples centred on their means.
class RunCosts {
public:
    // Keeps a reference to the samples, which must outlive this object, and divides by their
    // number, so the list must not be empty. multiSegmentFit has returned by then for an empty
    // branch.
    explicit RunCosts(const std::vector<ArrivalSample>& samples) : samples(samples)
    {
        const std::size_t n = samples.size();
        double mx = 0.0;
        double my = 0.0;
        for (const ArrivalSample& s : samples) {
            mx += s.offset;
            my += s.time;
        }
        mx /= static_cast<double>(n);
        my /= static_cast<double>(n);
        // Entry i holds the sum over the first i samples, hence n + 1 entries starting from 0. The
        // sum over [s, e) is then entry e minus entry s.
        sx.assign(n + 1, 0.0);
        sy = sxx = syy = sxy = sx;
        for (std::size_t i = 0; i < n; ++i) {
            const double u = samples[i].offset - mx;
            const double w = samples[i].time - my;
            sx[i + 1] = sx[i] + u;
            sy[i + 1] = sy[i] + w;
            sxx[i + 1] = sxx[i] + u * u;
            syy[i + 1] = syy[i] + w * w;
            sxy[i + 1] = sxy[i] + u * w;
        }
        // The total squared deviation of the times from their mean sets the size against which
        // multiSegmentFit judges rounding.
        scale = syy[n];
    }

    // +infinity for a run whose samples share one offset (its line is undefined)
    // or that holds a value that is not a number.
    double cost(std::size_t s, std::size_t e) const
    {
        // Offsets ascend along a branch, so equal first and last offsets mean that the whole run
        // shares one. The run must hold at least one sample because e - 1 is read.
        if (samples[s].offset == samples[e - 1].offset)
            return infinity;
        const double n = static_cast<double>(e - s);
        const double u = sx[e] - sx[s];
        const double w = sy[e] - sy[s];
        // The sums are centred on the mean of the whole branch; subtracting u * u / n moves them
        // to the run's own mean. For u values 0, 1 and 2 the squares sum to 5, the values to 3,
        // and cxx is 5 - 9 / 3 = 2.
        const double cxx = (sxx[e] - sxx[s]) - u * u / n;
        const double cxy = (sxy[e] - sxy[s]) - u * w / n;
        const double cyy = (syy[e] - syy[s]) - w * w / n;
        // Written as a negation so that a NaN is caught together with zero and negative rounding
        // results.
        if (!(cxx > 0.0))
            return infinity;
        const double sse = cyy - cxy * cxy / cxx;
        if (std::isnan(sse))
            return infinity;
        // On samples that lie on a line, rounding can take the difference slightly below zero; a
        // sum of squares must not be negative.
        return std::max(0.0, sse);
    }

    double totalScale() const { return scale; }

private:
    const std::vector<ArrivalSample>& samples;
    std::vector<double> sx, sy, sxx, syy, sxy;
    double scale = 0.0;
};

} // namespace

bool refractionUtils::linearFit(const std::vector<double>& x, const std::vector<double>& y, double& slope,
                                double& intercept)
{
    // Only a shorter y is refused, since it would be read past its end; surplus values of a longer
    // y are ignored.
    if (y.size() < x.size()) {
        slope = intercept = notANumber;
        return false;
    }
    return fitCentred(
        x.size(), [&](std::size_t i) { return x[i]; }, [&](std::size_t i) { return y[i]; }, slope, intercept);
}

bool refractionUtils::findReciprocalShots(int layer, const TomoDocument* doc, const refractionDataStructure* data,
                                          int& indexA, int& indexR)
{
    if (!doc || !data)
        return false;
    // The extent of the line is taken over the spreads of all shots, trigger channels included,
    // before a single shot is judged against it.
    double xmin = std::numeric_limits<double>::max();
    double xmax = std::numeric_limits<double>::lowest();
    for (const TravelTime& tt : doc->ttArray) {
        if (tt.indexStesa < 0 || static_cast<std::size_t>(tt.indexStesa) >= doc->goephonesStringSet.size())
            continue;
        for (const Point2D& p : doc->goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)]) {
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
        }
    }
    double bestForward = std::numeric_limits<double>::max();
    double bestReverse = std::numeric_limits<double>::max();
    int forward = -1;
    int reverse = -1;
    for (std::size_t i = 0; i < data->ttLayer.size(); ++i) {
        const refractionDataStructure::layerStruct& entry = data->ttLayer[i];
        if (!entry.enabled || entry.shotID < 0 || static_cast<std::size_t>(entry.shotID) >= doc->ttArray.size())
            continue;
        const bool hasLayer = std::find(entry.layer.begin(), entry.layer.end(), layer) != entry.layer.end();
        if (!hasLayer)
            continue;
        const double xs = doc->ttArray[static_cast<std::size_t>(entry.shotID)].shotPos2d.x;
        // A shot strictly between the outermost receivers qualifies for neither side. With
        // receivers from 0 to 46 m and shots at -10, -2, 20 and 48 m, the forward shot is the one
        // at -2 (distance 2 against 10), the reverse shot the one at 48, and the one at 20 is
        // passed over. The strict comparison lets the first of two equally near shots win.
        if (xs <= xmin) {
            if (xmin - xs < bestForward) {
                bestForward = xmin - xs;
                // The result is the position in ttLayer, not the shotID stored there.
                forward = static_cast<int>(i);
            }
        } else if (xs >= xmax) {
            if (xs - xmax < bestReverse) {
                bestReverse = xs - xmax;
                reverse = static_cast<int>(i);
            }
        }
    }
    if (forward >= 0)
        indexA = forward;
    if (reverse >= 0)
        indexR = reverse;
    return forward >= 0 || reverse >= 0;
}

void refractionUtils::averageIfNotFasterThan(double v1, std::vector<double>& v2)
{
    if (v2.empty())
        return;
    // Equality already counts as not faster. With v1 = 500 and v2 = {450, 1550} the first value
    // triggers the rule and both become 1000. The mean is computed before std::fill starts to
    // overwrite the list.
    if (std::any_of(v2.begin(), v2.end(), [v1](double v) { return v <= v1; }))
        std::fill(v2.begin(), v2.end(), mean(v2));
}

void refractionUtils::averageIfVelocityOrderBroken(std::vector<double>& v2, std::vector<double>& v3)
{
    const std::size_t n = std::min(v2.size(), v3.size());
    bool broken = false;
    // Stops at the first broken position. For v2 = {1000, 1200} and v3 = {1100, 1150} the second
    // pair breaks the order, so v3 becomes 1125 and v2 becomes 1100 throughout. A broken pair also
    // proves that neither list is empty, as mean requires.
    for (std::size_t i = 0; i < n && !broken; ++i)
        broken = v3[i] <= v2[i];
    if (!broken)
        return;
    std::fill(v3.begin(), v3.end(), mean(v3));
    std::fill(v2.begin(), v2.end(), mean(v2));
}

ShotBranches refractionUtils::extractShotBranches(const TomoDocument& doc, unsigned shot)
{
    ShotBranches result;
    // Filled in before the checks, so that an empty result still tells which shot it belongs to.
    result.shot = static_cast<int>(shot);
    if (shot >= doc.ttArray.size())
        return result;
    const TravelTime& tt = doc.ttArray[shot];
    if (tt.ttMisurati.empty() || tt.indexStesa < 0
        || static_cast<std::size_t>(tt.indexStesa) >= doc.goephonesStringSet.size())
        return result;
    const std::vector<Point2D>& spread = doc.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
    const double xs = tt.shotPos2d.x;
    // Picks and receivers are paired by index, so only the length they share can be used.
    const std::size_t count = std::min(tt.ttMisurati.size(), spread.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Only picked times are arrivals: never-picked slots hold 0, the other marks are negative.
        const double t = tt.ttMisurati[i];
        if (!pickstate::isMeasured(t) || !std::isfinite(t))
            continue;
        const double x = spread[i].x;
        // The pick index travels with the sample, because the sort below breaks the link between
        // position in the branch and position in the pick list.
        const ArrivalSample sample{std::abs(x - xs), t, i};
        // A NaN position fails both comparisons and is dropped, which keeps NaN offsets out of the
        // sort, where they would break the ordering.
        if (x > xs)
            result.forward.push_back(sample);
        else if (x < xs)
            result.backward.push_back(sample);
    }
    auto byOffset = [](const ArrivalSample& a, const ArrivalSample& b) { return a.offset < b.offset; };
    std::stable_sort(result.forward.begin(), result.forward.end(), byOffset);
    std::stable_sort(result.backward.begin(), result.backward.end(), byOffset);
    return result;
}

LineSegmentFit refractionUtils::fitLineSegment(const ArrivalSample* first, const ArrivalSample* last)
{
    LineSegmentFit fit;
    const std::size_t n = static_cast<std::size_t>(last - first);
    if (n == 0) {
        fit.slope = fit.intercept = fit.velocity = notANumber;
        fit.rms = 0.0;
        return fit;
    }
    // The return value is not needed: for one sample or a single shared offset the slope stays
    // NaN, and so do the velocity and rms computed from it.
    fitCentred(
        n, [&](std::size_t i) { return first[i].offset; }, [&](std::size_t i) { return first[i].time; }, fit.slope,
        fit.intercept);
    // A slope of 0.0005 s/m gives 2000 m/s. The flat case is set explicitly to +infinity, so that
    // a slope of -0.0 does not yield -infinity.
    fit.velocity = fit.slope == 0.0 ? infinity : 1.0 / fit.slope;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double r = first[i].time - (fit.slope * first[i].offset + fit.intercept);
        sum += r * r;
    }
    fit.rms = std::sqrt(sum / static_cast<double>(n));
    return fit;
}

LineSegmentFit refractionUtils::fitLineSegment(const std::vector<ArrivalSample>& samples)
{
    return fitLineSegment(samples.data(), samples.data() + samples.size());
}

refractionUtils::MultiFitResult refractionUtils::multiSegmentFit(const std::vector<ArrivalSample>& samples,
                                                                 int minPoints, int numSegments)
{
    MultiFitResult result;
    const std::size_t n = samples.size();
    // The product is formed in double because two large int values could overflow. A count of
    // exactly minPoints * numSegments samples is still accepted.
    if (numSegments <= 0 || minPoints < 0
        || static_cast<double>(n) < static_cast<double>(minPoints) * static_cast<double>(numSegments) || n == 0)
        return result;
    const std::size_t k = static_cast<std::size_t>(numSegments);
    // With minPoints 0 a segment must still hold one sample, or empty segments would enter the
    // search. The length is therefore tested again: 3 samples in 5 segments pass the first test as
    // 3 >= 0 and stop here as 3 < 5.
    const std::size_t m = static_cast<std::size_t>(std::max(minPoints, 1));
    if (n < m * k)
        return result;

    std::vector<std::size_t> bounds; // b0 = 0, ..., bk = n
    // One segment leaves no breakpoint to choose, so the cost table is not built.
    if (k == 1) {
        bounds = {0, n};
    } else {
        // best[j][s]: least residual sum of squares of samples [s, n) cut into j
        // segments of at least m samples; filled from the end of the branch so
        // that the cut can then be read from the front, earliest breakpoint first.
        const RunCosts costs(samples);
        std::vector<std::vector<double>> best(k + 1, std::vector<double>(n + 1, infinity));
        for (std::size_t s = 0; s + m <= n; ++s)
            best[1][s] = costs.cost(s, n);
        for (std::size_t j = 2; j <= k; ++j) {
            // Starts that leave fewer than j * m samples are not visited and keep infinity, which
            // marks them as impossible.
            for (std::size_t s = 0; s + j * m <= n; ++s) {
                double b = infinity;
                // Here e ends the first of the j segments and must leave m samples for each of the
                // others. With n = 10, m = 3, j = 2 and s = 0, it runs from 3 to 7. Row j - 1 must
                // be complete before row j reads it.
                for (std::size_t e = s + m; e + (j - 1) * m <= n; ++e) {
                    const double rest = best[j - 1][e];
                    if (rest == infinity)
                        continue;
                    b = std::min(b, costs.cost(s, e) + rest);
                }
                best[j][s] = b;
            }
        }
        if (best[k][0] == infinity) {
            result.rms = std::numeric_limits<double>::max();
            return result;
        }
        // Costs within rounding of the optimum count as equal: the earliest cut wins.
        const double tolerance = 1e-13 * (costs.totalScale() + best[k][0]) + 1e-300;
        bounds.push_back(0);
        std::size_t s = 0;
        for (std::size_t j = k; j >= 2; --j) {
            // Reads the optimum for the start actually reached, so the slack used by one cut is
            // not carried into the next. The minimum came from the same sums, so some e in the
            // loop below meets it.
            const double target = best[j][s];
            std::size_t chosen = n;
            for (std::size_t e = s + m; e + (j - 1) * m <= n; ++e) {
                const double rest = best[j - 1][e];
                if (rest != infinity && costs.cost(s, e) + rest <= target + tolerance) {
                    chosen = e;
                    break;
                }
            }
            // The end of this segment is the start of the next one, so the ranges join without gap
            // or overlap.
            bounds.push_back(chosen);
            s = chosen;
        }
        bounds.push_back(n);
    }

    double weighted = 0.0;
    for (std::size_t j = 0; j + 1 < bounds.size(); ++j) {
        const LineSegmentFit fit = fitLineSegment(samples.data() + bounds[j], samples.data() + bounds[j + 1]);
        result.segments.push_back(fit);
        result.ranges.emplace_back(bounds[j], bounds[j + 1]);
        // Squared rms times the sample count restores the segment's sum of squares. Four samples
        // at 0.001 s and six at 0.002 s give (4e-6 + 24e-6) / 10 and a pooled rms of about 0.00167
        // s, not the plain mean of 0.0015.
        weighted += fit.rms * fit.rms * static_cast<double>(bounds[j + 1] - bounds[j]);
    }
    result.rms = std::sqrt(weighted / static_cast<double>(n));
    return result;
}

refractionUtils::ShotBranchFit refractionUtils::fitShotBranches(const ShotBranches& branches, int minPoints,
                                                                int numSegments)
{
    ShotBranchFit result;
    // Compares in a signed type, since a negative minPoints would turn into a huge unsigned
    // number; it passes here and is turned down by multiSegmentFit.
    const auto enough = [minPoints](const std::vector<ArrivalSample>& s) {
        return static_cast<long long>(s.size()) >= static_cast<long long>(minPoints);
    };
    if (enough(branches.forward))
        result.forward = multiSegmentFit(branches.forward, minPoints, numSegments);
    if (enough(branches.backward))
        result.backward = multiSegmentFit(branches.backward, minPoints, numSegments);
    const double nF = static_cast<double>(branches.forward.size());
    const double nB = static_cast<double>(branches.backward.size());
    // Skipped when both branches are empty, which would divide 0 by 0. Twelve forward samples at
    // 0.002 s and four backward at 0.004 s give 0.75 * 0.002 + 0.25 * 0.004 = 0.0025 s.
    if (nF + nB > 0.0)
        result.combinedRms = nF / (nF + nB) * result.forward.rms + nB / (nF + nB) * result.backward.rms;
    return result;
}
