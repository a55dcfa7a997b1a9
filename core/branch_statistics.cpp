// Robust statistics of traveltime branches: the median and robust spread, the
// local proportional fit, the refraction curve of straight segments and the
// classification of the picks of a branch by both.
#include "branch_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Adds up the time spent in each segment up to the offset. With slopes 0.002 and 0.001 and a break
// at 10, offset 15 gives 0.002 * 10 + 0.001 * 5 = 0.025.
double HingeModel::timeAt(double offset) const
{
    if (!(offset > 0.0) || slopes.empty())
        return 0.0;
    double time = 0.0;
    double start = 0.0;
    for (std::size_t k = 0; k < slopes.size(); ++k) {
        if (!(start < offset))
            break;
        // The last segment has no end, so offsets past maxOffset are extrapolated along it.
        const double end = k < breaks.size() ? breaks[k] : std::numeric_limits<double>::infinity();
        time += slopes[k] * (std::min(offset, end) - start);
        start = end;
    }
    return time;
}

// Works on its own copy, so the caller's order survives the sort. The values must hold no NaN,
// which would break the ordering std::sort relies on.
double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Scaled median of the distances from the median, which a few wild values hardly move: 1, 2, 3, 4,
// 100 have median 3 and distances 2, 1, 0, 1, 97, whose median is 1.
double robustSigma(const std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    const double centre = medianOf(values);
    std::vector<double> deviations;
    deviations.reserve(values.size());
    for (double v : values)
        deviations.push_back(std::fabs(v - centre));
    return kMadToSigma * medianOf(deviations);
}

// Weighted fit of a line through the origin, read at the point's own offset. Neighbours are taken
// by index, so the points must come in order of offset for the window to be local.
double localProportionalFit(const std::vector<OffsetTime>& points, int index, int halfWindow)
{
    const int n = static_cast<int>(points.size());
    if (n == 0 || index < 0 || index >= n)
        return 0.0;
    const int first = std::max(index - halfWindow, 0);
    const int last = std::min(index + halfWindow, n - 1);
    const double centre = points[index].offset;

    double reach = 0.0;
    for (int j = first; j <= last; ++j)
        reach = std::max(reach, std::fabs(points[j].offset - centre));
    // With the whole window at one offset the division by reach below is impossible, so the mean
    // time stands in.
    if (reach <= 1e-8) {
        double sum = 0.0;
        for (int j = first; j <= last; ++j)
            sum += points[j].time;
        return sum / static_cast<double>(last - first + 1);
    }
    double sxx = 0.0, sxy = 0.0;
    for (int j = first; j <= last; ++j) {
        const double u = std::fabs(points[j].offset - centre) / reach;
        // The farthest neighbour has u = 1 and so no weight; at half the reach the weight is (1 -
        // 0.125)^3, about 0.67.
        if (!(u < 1.0))
            continue;
        const double c = 1.0 - u * u * u;
        const double w = c * c * c;
        sxx += w * points[j].offset * points[j].offset;
        sxy += w * points[j].offset * points[j].time;
    }
    if (sxx <= 1e-10)
        return 0.0;
    return std::max(0.0, sxy / sxx * centre);
}

// Least-squares fit of a continuous bent line through the origin with its breaks given in
// ascending order. A singular system or unacceptable slopes return a model without slopes, which
// callers test with valid().
HingeModel fitHingesAtBreaks(const std::vector<OffsetTime>& points, int count, double maxOffset,
                             const std::vector<double>& breaks)
{
    HingeModel model;
    const std::size_t n = std::min(points.size(), static_cast<std::size_t>(std::max(count, 0)));
    const std::size_t m = breaks.size() + 1;
    if (n == 0)
        return model;

    // The first function is the offset itself, each later one is zero up to its break and rises by
    // one per unit after it. The coefficients are therefore the first slope and then the change of
    // slope at each break.
    auto basis = [&](std::size_t k, double o) { return k == 0 ? o : std::max(o - breaks[k - 1], 0.0); };

    // Normal equations as an augmented matrix [A | y].
    std::vector<std::vector<double>> a(m, std::vector<double>(m + 1, 0.0));
    for (std::size_t p = 0; p < n; ++p) {
        const double o = points[p].offset;
        const double t = points[p].time;
        for (std::size_t j = 0; j < m; ++j) {
            const double pj = basis(j, o);
            for (std::size_t k = 0; k < m; ++k)
                a[j][k] += pj * basis(k, o);
            a[j][m] += t * pj;
        }
    }
    for (std::size_t col = 0; col < m; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < m; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        // No usable pivot means the points cannot tell the segments apart, as when none lies
        // beyond a break; a NaN pivot ends here too.
        if (!(std::fabs(a[pivot][col]) >= 1e-12))
            return model;
        std::swap(a[pivot], a[col]);
        for (std::size_t r = col + 1; r < m; ++r) {
            const double f = a[r][col] / a[col][col];
            for (std::size_t k = col; k <= m; ++k)
                a[r][k] -= f * a[col][k];
        }
    }
    std::vector<double> c(m, 0.0);
    // Back substitution runs from the last row up, since each row needs the coefficients after it.
    for (std::size_t row = m; row-- > 0;) {
        double sum = a[row][m];
        for (std::size_t k = row + 1; k < m; ++k)
            sum -= a[row][k] * c[k];
        c[row] = sum / a[row][row];
    }

    std::vector<double> slopes(m);
    // Coefficients 0.002 and -0.001 become slopes 0.002 and 0.001.
    for (std::size_t k = 0; k < m; ++k)
        slopes[k] = k == 0 ? c[0] : slopes[k - 1] + c[k];
    for (std::size_t k = 0; k < m; ++k) {
        if (!(slopes[k] > 0.0) || !std::isfinite(slopes[k]))
            return model;
        // Each slope must be below the one before, but no less than a tenth of it: velocity rises
        // with offset, at most tenfold at a break.
        if (k > 0 && !(slopes[k] < slopes[k - 1] && slopes[k] >= 0.1 * slopes[k - 1]))
            return model;
    }

    // Breaks and slopes must be in place before the residuals, because timeAt reads them.
    model.breaks = breaks;
    model.slopes = std::move(slopes);
    model.maxOffset = maxOffset;
    double sum = 0.0;
    for (std::size_t p = 0; p < n; ++p) {
        const double r = points[p].time - model.timeAt(points[p].offset);
        sum += r * r;
    }
    model.rms = std::sqrt(sum / static_cast<double>(n));
    return model;
}

// Greedy search: starts from one segment and adds one break per round where it helps most, leaving
// the breaks already chosen where they are. The result is thus not necessarily the best over all
// combinations of breaks.
HingeModel fitRefractionHinges(const std::vector<OffsetTime>& points, int maxSegments, int minPointsPerSegment)
{
    std::vector<OffsetTime> pts;
    for (const OffsetTime& p : points)
        if (p.offset > 0.0)
            pts.push_back(p);
    const int n = static_cast<int>(pts.size());
    const int minPoints = std::max(minPointsPerSegment, 1);
    if (n < minPointsPerSegment || maxSegments < 1 || n == 0)
        return {};
    std::sort(pts.begin(), pts.end(), [](const OffsetTime& l, const OffsetTime& r) { return l.offset < r.offset; });
    const double maxOffset = pts.back().offset;
    // The break lies midway between points i - 1 and i, making i the first point of the new
    // segment.
    auto breakAt = [&](int i) { return 0.5 * (pts[i - 1].offset + pts[i].offset); };

    HingeModel model = fitHingesAtBreaks(pts, n, maxOffset, {});
    if (!model.valid())
        return model;
    // Lower is better: the misfit term is weighed against ln(n) per segment. With 20 points
    // another segment costs about 3.0, so rms must fall by some 7 percent to pay for it. The lower
    // bound keeps a perfect fit from taking the logarithm of zero.
    auto score = [n](const HingeModel& m) {
        return n * std::log(std::max(m.rms * m.rms, 1e-20)) + std::log(static_cast<double>(n)) * m.slopes.size();
    };
    double best = score(model);
    std::vector<int> chosen;

    for (int k = 2; k <= maxSegments; ++k) {
        if (n < minPoints * k)
            break;
        HingeModel candidate;
        int candidateIndex = -1;
        for (int i = minPoints; i <= n - minPoints; ++i) {
            // Breaks at least minPoints indices apart leave every segment that many points.
            const bool tooClose = std::any_of(chosen.begin(), chosen.end(),
                                              [&](int c) { return std::abs(i - c) < minPoints; });
            if (tooClose)
                continue;
            std::vector<int> indices = chosen;
            indices.push_back(i);
            std::sort(indices.begin(), indices.end());
            std::vector<double> breaks;
            for (int index : indices)
                breaks.push_back(breakAt(index));
            HingeModel trial = fitHingesAtBreaks(pts, n, maxOffset, breaks);
            // best carries over between rounds, so a trial has to beat the accepted model as well
            // as the other trials.
            if (trial.valid() && score(trial) < best) {
                best = score(trial);
                candidate = std::move(trial);
                candidateIndex = i;
            }
        }
        // A better score alone is not enough: the rms must also drop by more than a tenth.
        if (candidateIndex < 0 || !(candidate.rms < 0.9 * model.rms))
            break;
        chosen.push_back(candidateIndex);
        model = std::move(candidate);
    }
    return model;
}

// Judges each point by its distance from the local fit and from the hinge curve, each in units of
// its own robust spread. The lists receive indices into points, and any output pointer may be
// null.
void classifyTraveltimeOutliers(const std::vector<OffsetTime>& points, double voteThreshold,
                                double rejectThreshold, std::vector<int>* keep, std::vector<int>* suspect,
                                std::vector<int>* reject, HingeModel* model, double spreadFloor)
{
    for (std::vector<int>* list : {keep, suspect, reject})
        if (list)
            list->clear();
    if (model)
        *model = HingeModel{};
    const int n = static_cast<int>(points.size());
    if (n == 0)
        return;
    if (n <= 2) {
        if (keep)
            for (int i = 0; i < n; ++i)
                keep->push_back(i);
        return;
    }

    // A tenth of the way is not used here: the half window is n / 6 held between 2 and 10, so 30
    // points give 5.
    const int halfWindow = std::max(2, std::min(n / 6, 10));
    std::vector<double> local(n);
    for (int i = 0; i < n; ++i)
        local[i] = std::fabs(points[i].time - localProportionalFit(points, i, halfWindow));

    const HingeModel fitted = fitRefractionHinges(points, 4, 3);
    if (model)
        *model = fitted;
    std::vector<double> global;
    if (fitted.valid()) {
        global.resize(n);
        // A point without a positive offset took no part in the fit and is measured against time
        // 0.
        for (int i = 0; i < n; ++i)
            global[i] = std::fabs(points[i].time - fitted.timeAt(points[i].offset));
    }

    // The floor stops very consistent picks from having tiny deviations count as outliers; a
    // non-finite one acts as zero.
    const double floor = std::isfinite(spreadFloor) ? std::max(0.0, spreadFloor) : 0.0;
    const double s1 = std::max(robustSigma(local), floor);
    const double s2 = fitted.valid() ? std::max(robustSigma(global), floor) : 0.0;
    // A measure with almost no spread is left out, avoiding a division by zero; with both left out
    // every point is kept.
    const bool useLocal = s1 > 1e-9;
    const bool useGlobal = fitted.valid() && s2 > 1e-9;
    for (int i = 0; i < n; ++i) {
        const double z1 = useLocal ? local[i] / s1 : 0.0;
        const double z2 = useGlobal ? global[i] / s2 : 0.0;
        // With thresholds 3 and 6, scores 4 and 1 make a suspect, 4 and 4 a reject by two votes,
        // and 7 and 0 a reject by one strong score.
        const int votes = (useLocal && z1 > voteThreshold) + (useGlobal && z2 > voteThreshold);
        const bool strong = (useLocal && z1 > rejectThreshold) || (useGlobal && z2 > rejectThreshold);
        std::vector<int>* list = (strong || votes == 2) ? reject : (votes == 1 ? suspect : keep);
        if (list)
            list->push_back(i);
    }
}
