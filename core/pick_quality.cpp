#include "pick_quality.h"

#include "document_messages.h"
#include "logger.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>

double HingeModel::timeAt(double offset) const
{
    if (!(offset > 0.0) || slopes.empty())
        return 0.0;
    double time = 0.0;
    double start = 0.0;
    for (std::size_t k = 0; k < slopes.size(); ++k) {
        if (!(start < offset))
            break;
        const double end = k < breaks.size() ? breaks[k] : std::numeric_limits<double>::infinity();
        time += slopes[k] * (std::min(offset, end) - start);
        start = end;
    }
    return time;
}

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

double robustSigma(const std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    const double centre = medianOf(values);
    std::vector<double> deviations;
    deviations.reserve(values.size());
    for (double v : values)
        deviations.push_back(std::fabs(v - centre));
    return 1.4826 * medianOf(deviations);
}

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
    if (reach <= 1e-8) {
        double sum = 0.0;
        for (int j = first; j <= last; ++j)
            sum += points[j].time;
        return sum / static_cast<double>(last - first + 1);
    }
    double sxx = 0.0, sxy = 0.0;
    for (int j = first; j <= last; ++j) {
        const double u = std::fabs(points[j].offset - centre) / reach;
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

HingeModel fitHingesAtBreaks(const std::vector<OffsetTime>& points, int count, double maxOffset,
                             const std::vector<double>& breaks)
{
    HingeModel model;
    const std::size_t n = std::min(points.size(), static_cast<std::size_t>(std::max(count, 0)));
    const std::size_t m = breaks.size() + 1;
    if (n == 0)
        return model;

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
    for (std::size_t row = m; row-- > 0;) {
        double sum = a[row][m];
        for (std::size_t k = row + 1; k < m; ++k)
            sum -= a[row][k] * c[k];
        c[row] = sum / a[row][row];
    }

    std::vector<double> slopes(m);
    for (std::size_t k = 0; k < m; ++k)
        slopes[k] = k == 0 ? c[0] : slopes[k - 1] + c[k];
    for (std::size_t k = 0; k < m; ++k) {
        if (!(slopes[k] > 0.0) || !std::isfinite(slopes[k]))
            return model;
        if (k > 0 && !(slopes[k] < slopes[k - 1] && slopes[k] >= 0.1 * slopes[k - 1]))
            return model;
    }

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
    auto breakAt = [&](int i) { return 0.5 * (pts[i - 1].offset + pts[i].offset); };

    HingeModel model = fitHingesAtBreaks(pts, n, maxOffset, {});
    if (!model.valid())
        return model;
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
            if (trial.valid() && score(trial) < best) {
                best = score(trial);
                candidate = std::move(trial);
                candidateIndex = i;
            }
        }
        if (candidateIndex < 0 || !(candidate.rms < 0.9 * model.rms))
            break;
        chosen.push_back(candidateIndex);
        model = std::move(candidate);
    }
    return model;
}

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
        for (int i = 0; i < n; ++i)
            global[i] = std::fabs(points[i].time - fitted.timeAt(points[i].offset));
    }

    const double floor = std::isfinite(spreadFloor) ? std::max(0.0, spreadFloor) : 0.0;
    const double s1 = std::max(robustSigma(local), floor);
    const double s2 = fitted.valid() ? std::max(robustSigma(global), floor) : 0.0;
    const bool useLocal = s1 > 1e-9;
    const bool useGlobal = fitted.valid() && s2 > 1e-9;
    for (int i = 0; i < n; ++i) {
        const double z1 = useLocal ? local[i] / s1 : 0.0;
        const double z2 = useGlobal ? global[i] / s2 : 0.0;
        const int votes = (useLocal && z1 > voteThreshold) + (useGlobal && z2 > voteThreshold);
        const bool strong = (useLocal && z1 > rejectThreshold) || (useGlobal && z2 > rejectThreshold);
        std::vector<int>* list = (strong || votes == 2) ? reject : (votes == 1 ? suspect : keep);
        if (list)
            list->push_back(i);
    }
}

namespace {

// Marks one receiver's pick as rejected: time and measured amplitude -99.0.
void markRejected(TomoDocument& document, int shot, int receiver)
{
    TravelTime& tt = document.ttArray[static_cast<std::size_t>(shot)];
    if (receiver >= 0 && static_cast<std::size_t>(receiver) < tt.ttMisurati.size())
        tt.ttMisurati[static_cast<std::size_t>(receiver)] = -99.0;
    document.setMeasuredAmplitude(static_cast<unsigned>(shot), static_cast<unsigned>(receiver), -99.0);
}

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

// Picks are judged against a spread of at least half a millisecond: a pick
// is then rejected only when it lies 2 ms off the fits (or 1.25 ms off both),
// well beyond the pick jitter and the bend of the curve at a crossover.
constexpr double kBranchSpreadFloor = 0.0005;

void rejectBranchOutliers(TomoDocument& document, int shot, std::vector<BranchPick> branch, const char* name)
{
    if (branch.size() < 3)
        return;
    std::sort(branch.begin(), branch.end(),
              [](const BranchPick& l, const BranchPick& r) { return l.offset < r.offset; });
    // One pick is rejected at a time, the farthest off the fitted curve, and
    // the rest judged again without it: a badly misplaced pick otherwise pulls
    // the fits of its neighbours and takes sound picks down with it.
    std::vector<int> rejected;
    while (branch.size() >= 3) {
        std::vector<OffsetTime> points;
        points.reserve(branch.size());
        for (const BranchPick& p : branch)
            points.push_back({p.offset, p.time});
        std::vector<int> flagged;
        HingeModel model;
        classifyTraveltimeOutliers(points, 2.5, 4.0, nullptr, nullptr, &flagged, &model, kBranchSpreadFloor);
        if (flagged.empty())
            break;
        if (!model.valid()) {
            for (int index : flagged)
                rejected.push_back(branch[static_cast<std::size_t>(index)].receiver);
            break;
        }
        int worst = flagged.front();
        double worstResidual = -1.0;
        for (int index : flagged) {
            const OffsetTime& p = points[static_cast<std::size_t>(index)];
            const double residual = std::fabs(p.time - model.timeAt(p.offset));
            if (residual > worstResidual) {
                worstResidual = residual;
                worst = index;
            }
        }
        rejected.push_back(branch[static_cast<std::size_t>(worst)].receiver);
        branch.erase(branch.begin() + worst);
    }
    for (int receiver : rejected)
        markRejected(document, shot, receiver);
    if (!rejected.empty() && document.logger)
        document.logger->log(std::string("AI refraction reject on branch ") + name + ": rejected " +
                                 std::to_string(rejected.size()) + " picks.",
                             0);
}

void TomoDocument::aiRejectRefractionOutliers(int shot)
{
    if (shot < 0 || static_cast<std::size_t>(shot) >= ttArray.size())
        return;
    const std::vector<Point2D>* spread = shotSpread(*this, shot, "TomoDocument::aiRejectRefractionOutliers");
    if (!spread)
        return;
    const TravelTime& tt = ttArray[static_cast<std::size_t>(shot)];
    const std::size_t n = std::min(tt.ttMisurati.size(), spread->size());
    std::vector<BranchPick> left, right;
    for (std::size_t k = 0; k < n; ++k) {
        const double t = tt.getMisurato(static_cast<std::uint32_t>(k));
        if (!(t > 0.0))
            continue;
        const double offset = (*spread)[k].x - tt.shotPos2d.x;
        if (!(std::fabs(offset) > 0.0))
            continue;
        (offset < 0.0 ? left : right).push_back({static_cast<int>(k), std::fabs(offset), t});
    }
    rejectBranchOutliers(*this, shot, std::move(left), "left");
    rejectBranchOutliers(*this, shot, std::move(right), "right");
}

void TomoDocument::rejectOutlierPicks(int shot)
{
    const std::vector<Point2D>* spread = shotSpread(*this, shot, "TomoDocument::rejectOutlierPicks");
    if (!spread)
        return;
    const TravelTime& tt = ttArray[static_cast<std::size_t>(shot)];
    // Only receivers that have a measured time slot take part.
    const std::size_t n = std::min(spread->size(), tt.ttMisurati.size());
    std::vector<double> offsets(n);
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) {
        offsets[i] = (*spread)[i].x - tt.shotPos2d.x;
        order[i] = i;
    }
    // Nearest first; of equal distances the higher receiver index first.
    std::sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) {
        const double dl = std::fabs(offsets[l]), dr = std::fabs(offsets[r]);
        return dl != dr ? dl < dr : l > r;
    });

    double leftThreshold = 200.0;
    double rightThreshold = 200.0;
    for (std::size_t receiver : order) {
        const double t = tt.getMisurato(static_cast<std::uint32_t>(receiver));
        // Unpicked slots (0.0), removed picks (-2.0) and earlier rejections are
        // not picks: they neither get judged nor move the thresholds.
        if (!(t > 0.0))
            continue;
        const double offset = offsets[receiver];
        const double v = std::fabs(offset / t);
        std::cout << offset << " " << t << " " << offset / t << std::endl;
        double& threshold = offset <= 0.0 ? leftThreshold : rightThreshold;
        if (v >= threshold && v <= 4500.0) {
            threshold = std::max(threshold, 0.5 * v);
        } else {
            std::cout << offset << " " << t << " " << offset / t << " - Rejected" << std::endl;
            markRejected(*this, shot, static_cast<int>(receiver));
        }
    }
}
