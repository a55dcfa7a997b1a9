// Phantoming, tV / tG, velocities, depths and the GRM run.
#include "grm_processor.h"

#include "pick_states.h"
#include "refraction_utils.h"
#include "tomodocument.h"

#include "Splines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <numeric>
#include <stdexcept>

namespace {

// Marker for a value that could not be computed. It compares false with everything, which is why
// later tests are written as !(x > 0.0) or !(w > v1): the negated form also catches the marker,
// where x <= 0.0 would let it through.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

using Phantom = refractionDataStructure::phantom;

// The XY offsets of the tV and tG passes, metres.
constexpr int xyFirst = -4;
// Both ends are inclusive, so computePasses tries nine offsets; at offset 0 both phantoms are read
// at the position itself.
constexpr int xyLast = 4;

// Bessel spline through (pos[i].x, values[i]), built once per pass; null
// when it cannot be built (fewer than two points).
std::unique_ptr<Splines::BesselSpline> besselThrough(const std::vector<Point2D>& pos, const std::vector<double>& values)
{
    // The two vectors may differ in length; the surplus of the longer one is ignored.
    const std::size_t n = std::min(values.size(), pos.size());
    if (n < 2)
        return nullptr;
    std::vector<double> xs(n);
    for (std::size_t i = 0; i < n; ++i)
        xs[i] = pos[i].x;
    auto spline = std::make_unique<Splines::BesselSpline>("BesselSpline", false);
    try {
        spline->build(xs.data(), 1, values.data(), 1, static_cast<unsigned>(n));
    } catch (const std::exception&) {
        // A failed build ends up like too few points: the caller gets null, and at() turns that
        // into an exception when the curve is first evaluated.
        return nullptr;
    }
    return spline;
}

std::unique_ptr<Splines::BesselSpline> phantomSpline(const Phantom& p) { return besselThrough(p.pos, p.time); }

// Evaluation that fails when there is no spline.
double at(const std::unique_ptr<Splines::BesselSpline>& s, double x)
{
    // Throwing, rather than returning NaN, lets computePasses drop a whole pass at once instead of
    // averaging in a partly filled one.
    if (!s)
        throw std::runtime_error("spline with fewer than two points");
    return (*s)(x);
}

// An empty vector gives 0, while a single NaN entry makes the whole mean NaN.
double meanOf(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Mean over the passes that were kept, per position.
void averagePasses(const std::vector<std::vector<double>>& passes, std::vector<double>& out)
{
    // The caller sizes out beforehand, and each pass must have at least that many entries. With no
    // pass kept, every position becomes NaN, so a failed function cannot be mistaken for one that
    // is zero.
    for (std::size_t i = 0; i < out.size(); ++i) {
        double sum = 0.0;
        for (const std::vector<double>& p : passes)
            sum += p[i];
        out[i] = passes.empty() ? notANumber : sum / static_cast<double>(passes.size());
    }
}

} // namespace

// The pointers are not checked here; validShot, phantomsOf and run() test for null before using
// them.
GrmProcessor::GrmProcessor(TomoDocument* doc, refractionDataStructure* record) : doc(doc), record(record) {}

// The callback is optional: without one the message is dropped and the computation carries on
// unchanged.
void GrmProcessor::warn(const QString& text) const
{
    if (onWarning)
        onWarning(text);
}

void GrmProcessor::log(const std::string& line) const
{
    if (onLog)
        onLog(line);
}

// The index must fit both the record's layer table and the survey's traveltimes, because buildSide
// reads the two side by side. The sign is tested before the cast, since a negative number would
// turn into a huge unsigned one.
bool GrmProcessor::validShot(int shot) const
{
    return doc && record && shot >= 0 && static_cast<std::size_t>(shot) < record->ttLayer.size()
        && static_cast<std::size_t>(shot) < doc->ttArray.size();
}

// ---------------------------------------------------------------- phantoms

bool GrmProcessor::buildSide(int layer, int reference, bool forward, Phantom& phantom)
{
    const std::size_t positions = std::min(phantom.pos.size(), phantom.time.size());
    // The phantom position of a receiver, with the tolerance the record merged them with.
    auto positionOf = [&](double x) { return refractionDataStructure::positionIndex(phantom.pos, positions, x); };
    // The picks j of shot s on this side of it that carry `layer`.
    auto forEachBranchPick = [&](std::size_t s, auto&& f) {
        const TravelTime& tt = doc->ttArray[s];
        const refractionDataStructure::layerStruct& entry = record->ttLayer[s];
        if (tt.indexStesa < 0 || static_cast<std::size_t>(tt.indexStesa) >= doc->goephonesStringSet.size())
            return;
        const std::vector<Point2D>& spread = doc->goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
        // The shortest of the four arrays sets the limit, so the index j handed to the callback is
        // valid in each of them, including trasla, which is written further down.
        const std::size_t n = std::min({tt.ttMisurati.size(), entry.layer.size(), entry.trasla.size(), spread.size()});
        for (std::size_t j = 0; j < n; ++j) {
            if (entry.layer[j] != layer)
                continue;
            const Point2D& p = spread[j];
            // Both comparisons are strict, so a receiver exactly at the shot position belongs to
            // neither side.
            if (forward ? p.x > tt.shotPos2d.x : p.x < tt.shotPos2d.x)
                f(j, p, tt.ttMisurati[j]);
        }
    };
    // A pick time that can stand in a phantom: missing (negative) and zero
    // times are not arrivals.
    auto usable = [](double t) { return t > 0.0 && std::isfinite(t); };

    // Clearing comes first because the steps below treat a negative time as a position not filled
    // yet; a time left from an earlier build would be averaged in as if it were a pick.
    for (std::size_t p = 0; p < positions; ++p)
        phantom.time[p] = refractionDataStructure::noPhantomTime;

    const std::size_t ref = static_cast<std::size_t>(reference);
    std::vector<double> xs, ts;
    // A disabled reference shot adds no points to the fit, which then has nothing to work with.
    if (record->ttLayer[ref].enabled) {
        forEachBranchPick(ref, [&](std::size_t, const Point2D& p, double t) {
            if (usable(t)) {
                xs.push_back(p.x);
                ts.push_back(t);
            }
        });
    }
    double a = notANumber;
    double b = notANumber;
    const bool lineOk = refractionUtils::linearFit(xs, ts, a, b);
    if (!lineOk) {
        warn(tr("Shot %1 has fewer than two picks of layer %2 on its %3 side: its phantom cannot be completed.")
                 .arg(reference)
                 .arg(layer)
                 .arg(forward ? tr("forward") : tr("reverse")));
    }

    // Shifts of the other enabled shots with picks of the layer onto the reference line.
    std::vector<double> shifts(record->ttLayer.size(), notANumber);
    const std::size_t shots = std::min(record->ttLayer.size(), doc->ttArray.size());
    auto contributes = [&](std::size_t s) {
        const refractionDataStructure::layerStruct& e = record->ttLayer[s];
        // This looks for the layer anywhere in the shot, on either side. A shot whose picks of the
        // layer all lie on the other side passes here and drops out below, where its count stays
        // zero.
        return s != ref && e.enabled && std::find(e.layer.begin(), e.layer.end(), layer) != e.layer.end();
    };
    if (lineOk) {
        for (std::size_t s = 0; s < shots; ++s) {
            if (!contributes(s))
                continue;
            double sum = 0.0;
            std::size_t count = 0;
            forEachBranchPick(s, [&](std::size_t, const Point2D& p, double t) {
                if (usable(t)) {
                    sum += a * p.x + b - t;
                    ++count;
                }
            });
            if (count == 0)
                continue;
            shifts[s] = sum / static_cast<double>(count);
            // The shift is stored for each pick of this branch, including those whose time was not
            // usable. Picks on the other side of the shot keep their own value, because the
            // opposite phantom is built by a separate call.
            forEachBranchPick(s, [&](std::size_t j, const Point2D&, double) { record->ttLayer[s].trasla[j] = shifts[s]; });
        }
    }

    // The reference shot's own picks.
    forEachBranchPick(ref, [&](std::size_t, const Point2D& p, double t) {
        const std::size_t at = positionOf(p.x);
        // A receiver that matches no phantom position gives an index outside the range and is
        // skipped.
        if (at < positions && usable(t)) {
            phantom.time[at] = t;
            phantom.pos[at].z = p.z;
        }
    });
    // Shifted picks of the other shots, as a running average in shot order.
    for (std::size_t s = 0; s < shots; ++s) {
        // A NaN shift means that the shot had no usable pick on this side, or that there was no
        // reference line to shift it to.
        if (!contributes(s) || std::isnan(shifts[s]))
            continue;
        forEachBranchPick(s, [&](std::size_t, const Point2D& p, double t) {
            const std::size_t at = positionOf(p.x);
            if (at >= positions || !usable(t))
                return;
            phantom.pos[at].z = p.z;
            const double shifted = t + shifts[s];
            // The first value at a position is taken as it is, and each later one is averaged with
            // the result so far, so later shots weigh more. Times 10, 12 and 14 give 11 and then
            // 12.5, not the plain mean 12; changing the shot order changes the phantom.
            phantom.time[at] = phantom.time[at] < 0.0 ? shifted : (shifted + phantom.time[at]) * 0.5;
        });
    }
    // Positions no shot reached lie on the reference line.
    for (std::size_t p = 0; p < positions; ++p)
        if (phantom.time[p] < 0.0)
            phantom.time[p] = a * phantom.pos[p].x + b;
    // The line is kept with the phantom because reciprocalTime extrapolates it to the opposite
    // shot.
    phantom.a = a;
    phantom.b = b;
    return lineOk;
}

// Maps layer 2 to entry 0 and layer 3 to entry 1 of the phantom lists. Both pointers are set or
// both are null, so callers test just the first. They point into the record's vectors and become
// invalid when those are resized.
std::pair<Phantom*, Phantom*> GrmProcessor::phantomsOf(int layer) const
{
    if (!record || layer < 2 || layer > 3)
        return {nullptr, nullptr};
    const std::size_t k = static_cast<std::size_t>(layer - 2);
    if (k >= record->phnt_A.size() || k >= record->phnt_R.size())
        return {nullptr, nullptr};
    return {&record->phnt_A[k], &record->phnt_R[k]};
}

bool GrmProcessor::buildPhantoms(int layer, int shotA, int shotR)
{
    const auto [forward, reverse] = phantomsOf(layer);
    if (!forward || !validShot(shotA) || !validShot(shotR))
        return false;
    // Both sides are built before the results are combined; joining the two calls with && would
    // leave the reverse phantom stale whenever the forward one failed.
    const bool forwardOk = buildSide(layer, shotA, true, *forward);
    const bool reverseOk = buildSide(layer, shotR, false, *reverse);
    return forwardOk && reverseOk;
}

// Builds a new spline on each call, so it suits single look-ups rather than loops. Throws
// std::runtime_error when no spline can be built from the phantom.
double GrmProcessor::phantomTimeAt(const Phantom& phantom, double x)
{
    return at(phantomSpline(phantom), x);
}

double GrmProcessor::reciprocalTime(int layer, int shotA, int shotR)
{
    const auto [forward, reverse] = phantomsOf(layer);
    if (!forward || !validShot(shotA) || !validShot(shotR))
        return notANumber;
    const double xA = doc->ttArray[static_cast<std::size_t>(shotA)].shotPos2d.x;
    const double xR = doc->ttArray[static_cast<std::size_t>(shotR)].shotPos2d.x;
    Phantom& f = *forward;
    Phantom& r = *reverse;
    f.TAB = f.a * xR + f.b;
    r.TAB = r.a * xA + r.b;
    return std::max(f.TAB, r.TAB);
}

// ---------------------------------------------------------------- tV and tG

void GrmProcessor::computePasses(int layer, const PassValue& value, const char* failure, std::vector<double>& mean,
                                 std::vector<std::vector<double>>& passes)
{
    // The outputs are emptied before the layer is checked, so an unknown layer leaves them empty
    // rather than holding an earlier result.
    mean.clear();
    passes.clear();
    const auto [forward, reverse] = phantomsOf(layer);
    if (!forward)
        return;
    // The positions come from the first forward phantom for both refractors. This keeps tV, tG,
    // velocities and depths of the two on one index, which depthToSecondRefractor relies on when
    // it combines them.
    const std::vector<Point2D>& pos = record->phnt_A[0].pos;
    mean.resize(pos.size());
    const auto tA = phantomSpline(*forward);
    const auto tR = phantomSpline(*reverse);
    for (int xy = xyFirst; xy <= xyLast; ++xy) {
        try {
            std::vector<double> pass(pos.size());
            // The forward phantom is read xy metres ahead of the position and the reverse one xy
            // metres behind it. An exception at one position discards the whole pass, so passes
            // can hold fewer than nine curves and its index does not tell the offset.
            for (std::size_t i = 0; i < pos.size(); ++i)
                pass[i] = value(at(tA, pos[i].x + xy), at(tR, pos[i].x - xy), pos[i].x, xy);
            passes.push_back(std::move(pass));
        } catch (const std::exception&) {
            log(failure);
        }
    }
    averagePasses(passes, mean);
}

void GrmProcessor::computeTv(int layer, double tAB, std::vector<double>& tV, std::vector<std::vector<double>>& tVs)
{
    computePasses(
        layer, [tAB](double tA, double tR, double, int) { return 0.5 * (tA - tR + tAB); },
        "[LOG] Error during build Tv", tV, tVs);
}

// Takes the averaged tV of the same layer, so computeTv has to run first.
void GrmProcessor::computeTg(int layer, double tAB, const std::vector<double>& tV, std::vector<double>& tG,
                             std::vector<std::vector<double>>& tGs)
{
    if (!record || record->phnt_A.empty()) {
        tG.clear();
        tGs.clear();
        return;
    }
    // The smoothed tV's change over the offset stands for the refractor term.
    const auto smooth = besselThrough(record->phnt_A[0].pos, tV);
    computePasses(
        layer,
        [&](double tA, double tR, double x, int xy) {
            return 0.5 * (tA + tR - tAB - (at(smooth, x + xy) - at(smooth, x - xy)));
        },
        "[LOG] Error during build Tg", tG, tGs);
}

// ---------------------------------------------------------------- velocities

double GrmProcessor::meanApparentVelocity(int layer)
{
    double sum = 0.0;
    int fits = 0;
    if (doc && record) {
        const std::size_t shots = std::min(doc->ttArray.size(), record->ttLayer.size());
        for (std::size_t s = 0; s < shots; ++s) {
            const TravelTime& tt = doc->ttArray[s];
            const refractionDataStructure::layerStruct& entry = record->ttLayer[s];
            if (!entry.enabled || tt.indexStesa < 0
                || static_cast<std::size_t>(tt.indexStesa) >= doc->goephonesStringSet.size())
                continue;
            const std::vector<Point2D>& spread = doc->goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)];
            const std::size_t n = std::min({tt.ttMisurati.size(), entry.layer.size(), spread.size()});
            // The sides are fitted apart because times grow away from the shot in both directions;
            // one line through both would mix a rising and a falling branch.
            for (const bool forward : {true, false}) {
                std::vector<double> xs, ts;
                for (std::size_t j = 0; j < n; ++j) {
                    const double x = spread[j].x;
                    const double t = tt.ttMisurati[j];
                    if (entry.layer[j] != layer || !pickstate::isMeasured(t) || !std::isfinite(t))
                        continue;
                    if (forward ? x > tt.shotPos2d.x : x < tt.shotPos2d.x) {
                        xs.push_back(x);
                        ts.push_back(t);
                    }
                }
                double slope = 0.0;
                double intercept = 0.0;
                if (xs.size() >= 2 && refractionUtils::linearFit(xs, ts, slope, intercept) && slope != 0.0) {
                    // Slopes on the reverse side are negative, hence the absolute value. Slopes of
                    // 0.002 and -0.0025 s/m give 500 and 400 m/s, and a mean of 450. A slope of
                    // zero was excluded above, as it has no inverse.
                    sum += std::abs(1.0 / slope);
                    ++fits;
                }
            }
        }
    }
    if (fits == 0) {
        warn(tr("The velocity of layer %1 cannot be computed: no enabled shot has two or more picks of that "
                "layer on one side.")
                 .arg(layer));
        return notANumber;
    }
    return sum / fits;
}

// Returns one velocity per tV entry: local inverse slopes, smoothed, or a single value for the
// whole profile when the local ones are not usable. Fewer than two points give NaN throughout,
// without a warning.
std::vector<double> GrmProcessor::refractorVelocityFromTv(const std::vector<double>& tV)
{
    std::vector<double> v(tV.size(), notANumber);
    if (!record || record->phnt_A.empty())
        return v;
    const std::vector<Point2D>& pos = record->phnt_A[0].pos;
    const std::size_t n = std::min(pos.size(), tV.size());
    if (n < 2)
        return v;
    std::vector<double> xs(n);
    for (std::size_t i = 0; i < n; ++i)
        xs[i] = pos[i].x;
    const double xmin = *std::min_element(xs.begin(), xs.end());
    const double xmax = *std::max_element(xs.begin(), xs.end());
    Splines::LinearSpline line("LinearSpline", false);
    line.build(xs.data(), 1, tV.data(), 1, static_cast<unsigned>(n));

    // Inverse slope over +-2 m; a flat or undefined stretch gives no value.
    for (std::size_t i = 0; i < n; ++i) {
        // Near the ends the window is cut to the surveyed range and the division uses its true
        // width. On a profile starting at x = 0, the point at x = 1 uses 0 to 3 and divides 3 by
        // the time change.
        const double x1 = std::max(xmin, xs[i] - 2.0);
        const double x2 = std::min(xmax, xs[i] + 2.0);
        const double dt = line(x2) - line(x1);
        v[i] = dt != 0.0 ? (x2 - x1) / dt : notANumber;
        if (!std::isfinite(v[i]))
            v[i] = notANumber;
    }
    // Smoothing runs before the checks below, so an isolated gap is filled from its neighbours and
    // need not condemn the profile.
    smoothInPlace(v);
    bool bad = false;
    double lo = std::numeric_limits<double>::max();
    double hi = 0.0;
    for (double x : v) {
        // NaN fails this comparison too, so a gap that survived the smoothing counts as bad.
        if (!(x > 0.0)) {
            bad = true;
        } else {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    }
    // Testing bad first matters, since lo and hi cover just the positive values. A range of 800 to
    // 3400 has a ratio of 4.25 and counts as strong variation; 800 to 3200 is exactly 4 and is
    // kept.
    const bool lateral = !bad && hi / lo > 4.0;
    if (bad || lateral) {
        double slope = notANumber;
        double intercept = notANumber;
        // One line through the whole tV replaces all local values, so a single bad position costs
        // the entire lateral detail. If that line does not rise, the result is NaN everywhere, and
        // no depths follow from it.
        refractionUtils::linearFit(xs, tV, slope, intercept);
        const double whole = slope > 0.0 && std::isfinite(slope) ? 1.0 / slope : notANumber;
        std::fill(v.begin(), v.end(), whole);
        warn(bad ? tr("Velocity is less then zero at least one receiver. The profile may not be accurate. Please "
                      "check input data ")
                 : tr("Strong lateral velocity variations. The profile may not be accurate."));
    }
    return v;
}

// Replaces each entry with the mean of the non-NaN values from four before it to three after it,
// cut at the ends. Because it works in place, the earlier entries in the window are already
// smoothed; a separate output vector would give different numbers.
void GrmProcessor::smoothInPlace(std::vector<double>& v)
{
    for (std::size_t i = 0; i < v.size(); ++i) {
        double sum = 0.0;
        int count = 0;
        const std::size_t from = i >= 4 ? i - 4 : 0;
        const std::size_t to = std::min(v.size(), i + 4);
        for (std::size_t j = from; j < to; ++j) {
            if (!std::isnan(v[j])) {
                sum += v[j];
                ++count;
            }
        }
        v[i] = count > 0 ? sum / count : notANumber;
    }
}

// ---------------------------------------------------------------- depths

std::vector<double> GrmProcessor::depthToFirstRefractor(const std::vector<double>& tG, const std::vector<double>& v2,
                                                        double v1, unsigned first)
{
    std::vector<double> z(tG.size(), 0.0);
    bool tgWarning = false;
    bool orderWarning = false;
    // The first and last `first` positions are skipped and keep depth 0. Writing i + first < size
    // avoids the unsigned wrap-around that size - first would have on a short vector.
    for (std::size_t i = first; i + first < tG.size(); ++i) {
        const double w = i < v2.size() ? v2[i] : notANumber;
        if (!(tG[i] > 0.0))
            tgWarning = true;
        // The square root below needs the refractor to be faster than the layer above it. NaN
        // velocities end here as well, and the depth becomes NaN rather than 0, so that
        // grmProfileLines leaves the point out.
        if (!(w > v1) || !(v1 > 0.0)) {
            orderWarning = true;
            z[i] = notANumber;
            continue;
        }
        // Converts time to depth with v2 v1 / sqrt(v2² - v1²). For v1 = 1500, v2 = 2500 and tG =
        // 0.004 s the factor is 1875 and the depth 7.5 m. A negative tG is clamped to depth 0,
        // while a missing one stays NaN instead of looking like a refractor at the surface.
        z[i] = w * v1 / std::sqrt(w * w - v1 * v1) * (std::isnan(tG[i]) ? notANumber : std::max(tG[i], 0.0));
    }
    if (tgWarning)
        warn(tr("The Tg function is less then zero at least one receiver. The profile may not be accurate. Please "
                "check input data "));
    if (orderWarning)
        warn(tr("The refractor velocity is not above the velocity of the first layer at least one receiver: no depth "
                "is computed there."));
    return z;
}

std::vector<double> GrmProcessor::depthToSecondRefractor(const std::vector<double>& tG2, const std::vector<double>& z,
                                                         const std::vector<double>& v2, const std::vector<double>& v3,
                                                         double v1, unsigned first)
{
    std::vector<double> z2(tG2.size(), 0.0);
    bool orderWarning = false;
    for (std::size_t i = first; i + first < tG2.size(); ++i) {
        const double a = i < v2.size() ? v2[i] : notANumber;
        const double c = i < v3.size() ? v3[i] : notANumber;
        const double d = i < z.size() ? z[i] : notANumber;
        // The third velocity must exceed both others, since each is subtracted from it under a
        // square root. Missing velocities fail the test too.
        if (!(c > a) || !(c > v1) || !(v1 > 0.0)) {
            orderWarning = true;
            z2[i] = notANumber;
            continue;
        }
        // Removes the first layer's share from tG2, converts the rest with v2 and v3, and adds the
        // first depth, so the result is measured from the ground. For v1 = 1500, v2 = 2000, v3 =
        // 2500, a first depth of 3 m and tG2 = 0.0046 s, the share is 0.0016 s, the remaining
        // 0.003 s gives 10 m, and the result is 13 m. A NaN first depth carries over.
        z2[i] = a * c / std::sqrt(c * c - a * a) * (tG2[i] - d * std::sqrt(c * c - v1 * v1) / (c * v1)) + d;
    }
    if (orderWarning)
        warn(tr("The velocity of the second refractor is not above the velocities of the layers above it at least "
                "one receiver: no depth is computed there."));
    return z2;
}

// ---------------------------------------------------------------- the run

GrmRunResult GrmProcessor::run()
{
    GrmRunResult result;
    if (!doc || !record)
        return result;
    refractionDataStructure& rec = *record;
    // Two entries are needed in each list, one per refractor, even when the survey turns out to
    // have just the first.
    if (rec.phnt_A.size() < 2 || rec.phnt_R.size() < 2) {
        warn(tr("The refraction record has no phantom positions: rebuild it from the survey first."));
        return result;
    }
    // Results are dropped before any shots are chosen, so a run that is declined leaves no old
    // profile behind.
    rec.refractData.reset();
    rec.refractData.v3.clear();
    // Only the phantoms this run builds are current: a refractor it does not
    // reach (or a run the user declines) keeps none of an earlier run's.
    rec.clearPhantomTimes();

    // Reciprocal shots of the first refractor: taken without asking only when
    // the search finds both; otherwise the user confirms, with what the search
    // found (or the previous choice) preselected.
    int a = -1;
    int r = -1;
    refractionUtils::findReciprocalShots(2, doc, &rec, a, r);
    if (a < 0 || r < 0) {
        // Each shot falls back separately: one that the search found is kept, and the other starts
        // from the previous run's choice.
        int preA = a >= 0 ? a : rec.indexA;
        int preR = r >= 0 ? r : rec.indexR;
        if (!chooseReciprocalShots
            || !chooseReciprocalShots(2, tr("Please select reciprocal shots for the second layer"), preA, preR)) {
            result.status = GrmRunResult::Status::Declined;
            return result;
        }
        a = preA;
        r = preR;
    }
    // The choice is checked again because it may come from the callback or from an index stored
    // earlier, and buildSide uses it to index without further tests.
    if (!validShot(a) || !validShot(r)) {
        warn(tr("The reciprocal shots of the first refractor are not shots of the survey."));
        result.status = GrmRunResult::Status::Declined;
        return result;
    }
    // Stored after the check, so a declined or invalid choice leaves the previous one available
    // for the next run.
    rec.indexA = a;
    rec.indexR = r;

    refractionDataStructure::processingData& out = rec.refractData;
    // The order is fixed by the data: the phantoms supply the lines for the reciprocal time, tV
    // needs that time, the velocity comes from tV, tG needs tV, and the depth needs tG with both
    // velocities. The velocity comparison has to stand before the depth step, which gives no depth
    // where v2 is not above v1.
    buildPhantoms(2, a, r);
    result.tAB = reciprocalTime(2, a, r);
    computeTv(2, result.tAB, out.cData[0].tV, out.cData[0].tVs);
    out.v1 = meanApparentVelocity(1);
    out.v2 = refractorVelocityFromTv(out.cData[0].tV);
    refractionUtils::averageIfNotFasterThan(out.v1, out.v2);
    computeTg(2, result.tAB, out.cData[0].tV, out.cData[0].tG, out.cData[0].tGs);
    out.cData[0].z = depthToFirstRefractor(out.cData[0].tG, out.v2, out.v1, 0);
    result.meanV2 = meanOf(out.v2);
    // Set before the second refractor is tried, so each early return below still reports the first
    // one as finished.
    result.status = GrmRunResult::Status::FirstRefractor;

    // Second refractor, when an enabled shot has picks of layer 3.
    const bool thirdLayer = std::any_of(rec.ttLayer.begin(), rec.ttLayer.end(), [](const auto& e) {
        return e.enabled && std::find(e.layer.begin(), e.layer.end(), 3) != e.layer.end();
    });
    if (!thirdLayer)
        return result;
    int a3 = rec.indexA_3;
    int r3 = rec.indexR_3;
    bool ask = true;
    // The search runs when neither shot was chosen before, and the user is asked only if it misses
    // one. Once a choice is stored, it is offered for confirmation on each run instead.
    if (a3 == -1 && r3 == -1) {
        refractionUtils::findReciprocalShots(3, doc, &rec, a3, r3);
        ask = a3 < 0 || r3 < 0;
    }
    if (ask) {
        if (!chooseReciprocalShots
            || !chooseReciprocalShots(3, tr("Please select reciprocal shots for the third layer"), a3, r3)) {
            // Declining is the user's decision and stays silent; the warning is for a caller that
            // supplied no way to ask.
            if (!chooseReciprocalShots)
                warn(tr("The second refractor was not computed: its reciprocal shots could not be chosen."));
            return result;
        }
    }
    if (!validShot(a3) || !validShot(r3)) {
        warn(tr("The second refractor was not computed: its reciprocal shots are not shots of the survey."));
        return result;
    }
    rec.indexA_3 = a3;
    rec.indexR_3 = r3;
    buildPhantoms(3, a3, r3);
    result.tAB3 = reciprocalTime(3, a3, r3);
    char line[64];
    // snprintf cuts the text to the buffer, so even a very large value cannot overrun it.
    std::snprintf(line, sizeof line, "TAB3 : %f", result.tAB3);
    log(line);
    computeTv(3, result.tAB3, out.cData[1].tV, out.cData[1].tVs);
    out.v3 = refractorVelocityFromTv(out.cData[1].tV);
    refractionUtils::averageIfVelocityOrderBroken(out.v2, out.v3);
    computeTg(3, result.tAB3, out.cData[1].tV, out.cData[1].tG, out.cData[1].tGs);
    out.cData[1].z = depthToSecondRefractor(out.cData[1].tG, out.cData[0].z, out.v2, out.v3, out.v1, 0);
    // Taken again because v2 went through the velocity order step together with v3.
    result.meanV2 = meanOf(out.v2);
    result.meanV3 = meanOf(out.v3);
    result.status = GrmRunResult::Status::BothRefractors;
    return result;
}

// ---------------------------------------------------------------- plot lines

GrmProfileLines grmProfileLines(const refractionDataStructure& record)
{
    GrmProfileLines lines;
    if (record.phnt_A.empty() || record.refractData.cData.size() < 2)
        return lines;
    const std::vector<Point2D>& pos = record.phnt_A[0].pos;
    const auto& out = record.refractData;
    for (std::size_t i = 0; i < pos.size(); ++i) {
        lines.x.push_back(pos[i].x);
        lines.v1.push_back(out.v1);
    }
    lines.v2.assign(out.v2.begin(), out.v2.begin() + static_cast<std::ptrdiff_t>(std::min(out.v2.size(), pos.size())));
    // The velocity lists are cut to the number of positions but may be shorter: v3 is empty after
    // a run that stopped at the first refractor.
    lines.v3.assign(out.v3.begin(), out.v3.begin() + static_cast<std::ptrdiff_t>(std::min(out.v3.size(), pos.size())));
    const std::vector<double>& z = out.cData[0].z;
    for (std::size_t i = 0; i < std::min(z.size(), pos.size()); ++i) {
        // Drops NaN as well as negative depths. Ground and first refractor are added together, so
        // they match point for point, but they can be shorter than x and must not be indexed with
        // it.
        if (!(z[i] >= 0.0))
            continue;
        lines.ground.push_back({pos[i].x, pos[i].z});
        lines.firstRefractor.push_back({pos[i].x, pos[i].z - z[i]});
    }
    // Filtered on its own depths, so this line can have a different number of points from the
    // first refractor's.
    const std::vector<double>& z2 = out.cData[1].z;
    for (std::size_t i = 0; i < std::min(z2.size(), pos.size()); ++i)
        if (z2[i] >= 0.0)
            lines.secondRefractor.push_back({pos[i].x, pos[i].z - z2[i]});
    return lines;
}
