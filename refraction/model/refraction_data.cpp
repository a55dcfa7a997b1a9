// The refraction record: rebuild from a survey outline, the layer order rule,
// phantom checks and the Bessel evaluation used by the time-depth computation.
#include "refraction_data.h"

#include "Splines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

refractionDataStructure::refractionDataStructure(TomoDocument* doc) : tomoDoc(doc)
{
    refractData.reset();
}

void refractionDataStructure::processingData::reset()
{
    // Clearing first matters: resize alone would keep the old contents of entries that already
    // exist. Afterwards there are two empty results, one per refractor, while v1, v2 and v3 are
    // left to clearResults.
    cData.clear();
    cData.resize(2);
}

void refractionDataStructure::rebuildFromOutline(const std::vector<ShotOutline>& shots,
                                                 const std::vector<std::vector<Point2D>>& spreads)
{
    phnt_A.assign(2, phantom{});
    phnt_R.assign(2, phantom{});

    ttLayer.assign(shots.size(), layerStruct{});
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // A shot without picks keeps a default entry instead of being dropped, so that the index
        // in ttLayer remains the shot's index.
        if (shots[i].pickCount == 0)
            continue;
        layerStruct& entry = ttLayer[i];
        entry.layer.assign(shots[i].pickCount, 0);
        entry.trasla.assign(shots[i].pickCount, 0.0);
        entry.shotID = static_cast<std::int32_t>(i);
    }

    // Every receiver x of every shot's spread, once, ascending, trigger channels
    // left out; receivers within samePositionTolerance of a position already met
    // are that position, whose x and elevation are kept.
    std::vector<Point2D> positions;
    for (const ShotOutline& shot : shots) {
        if (shot.spreadIndex < 0 || static_cast<std::size_t>(shot.spreadIndex) >= spreads.size())
            continue;
        const std::vector<Point2D>& spread = spreads[static_cast<std::size_t>(shot.spreadIndex)];
        for (std::size_t r = 0; r < spread.size(); ++r) {
            // The channel is left out for this shot only; its position still enters the list when
            // another shot with a different trigger channel uses the same spread.
            if (shot.triggerChannel >= 0 && static_cast<std::size_t>(shot.triggerChannel) == r)
                continue;
            const Point2D& receiver = spread[r];
            // A NaN among the positions would break the ordering that the binary searches depend
            // on.
            if (!std::isfinite(receiver.x))
                continue;
            // A result equal to the size means that no known position lies within the tolerance.
            if (positionIndex(positions, positions.size(), receiver.x) < positions.size())
                continue;
            // Inserting at the lower bound keeps the list ascending after each step, as
            // positionIndex needs for the next receiver.
            positions.insert(std::lower_bound(positions.begin(), positions.end(), receiver.x,
                                              [](const Point2D& p, double x) { return p.x < x; }),
                             receiver);
        }
    }
    // The loop runs over pointers so that the members themselves are changed and not copies.
    // Positions must be in place before clearPhantomTimes, which sizes the time lists by them.
    for (std::vector<phantom>* branch : {&phnt_A, &phnt_R})
        for (phantom& p : *branch)
            p.pos = positions;
    clearPhantomTimes();
}

void refractionDataStructure::clearResults()
{
    refractData.reset();
    refractData.v1 = 0.0;
    refractData.v2.clear();
    refractData.v3.clear();
    // No shot index is negative, so -1 stands for no shot chosen.
    indexA = indexR = indexA_3 = indexR_3 = -1;
}

void refractionDataStructure::clearPhantomTimes()
{
    for (std::vector<phantom>* branch : {&phnt_A, &phnt_R}) {
        for (phantom& p : *branch) {
            p.time.assign(p.pos.size(), noPhantomTime);
            p.a = 0.0;
            p.b = 0.0;
            p.TAB = 0.0;
        }
    }
}

// Looks only at the first count positions, which must ascend in x, and returns the index of the
// one nearest to x within the tolerance. The clamped count is returned when there is none, so
// callers compare the result with the count they passed.
std::size_t refractionDataStructure::positionIndex(const std::vector<Point2D>& positions, std::size_t count, double x)
{
    count = std::min(count, positions.size());
    const auto begin = positions.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(count);
    const auto above = std::lower_bound(begin, end, x, [](const Point2D& p, double v) { return p.x < v; });
    std::size_t best = count;
    // Starting from the tolerance with a <= test makes a distance of exactly the tolerance a
    // match.
    double bestDistance = samePositionTolerance;
    // In a sorted list only the first position not below x and the one before it can be nearest.
    // For positions 0, 5 and 10 and x = 7 these are 10 and 5. The lower one comes second and so
    // wins a tie; at the start of the list, end takes its place and is skipped.
    for (auto it : {above, above == begin ? end : above - 1}) {
        if (it == end)
            continue;
        const double d = std::abs(it->x - x);
        if (d <= bestDistance) {
            best = static_cast<std::size_t>(it - begin);
            bestDistance = d;
        }
    }
    return best;
}

bool refractionDataStructure::layerRangeAllowed(const std::vector<std::int32_t>& layers,
                                                const std::vector<Point2D>& receivers, double shotX,
                                                unsigned from, unsigned to, unsigned layer)
{
    if (layer == 0)
        return true;
    // The range may be given in either direction, as when it is dragged from right to left.
    const unsigned lo = std::min(from, to);
    const unsigned hi = std::max(from, to);
    const std::size_t count = std::min(layers.size(), receivers.size());
    if (hi >= count)
        return false;

    // A neighbour n just outside the range end e: layers must not decrease away from the shot.
    auto neighbourAgrees = [&](unsigned n, unsigned e) {
        const double xn = receivers[n].x;
        const double xe = receivers[e].x;
        // Two receivers can be ordered only when both lie on the same side of the shot; a
        // neighbour across the shot or without a layer sets no limit.
        const bool oneSide = (shotX > xn && shotX > xe) || (shotX < xn && shotX < xe);
        if (!oneSide || layers[n] <= 0)
            return true;
        const double dn = std::abs(shotX - xn);
        const double de = std::abs(shotX - xe);
        // With the shot at 0 m and receivers at 10, 20 and 30 m, giving layer 2 to the one at 20
        // is refused if the one at 30 has layer 1, but a layer 1 at 10 is accepted.
        if (dn > de)
            return !(layers[n] < static_cast<std::int64_t>(layer));
        if (dn < de)
            return !(layers[n] > static_cast<std::int64_t>(layer));
        return true;
    };
    if (lo > 0 && !neighbourAgrees(lo - 1, lo))
        return false;
    // Widened before the addition, so that the largest unsigned value cannot wrap round to 0.
    if (std::size_t(hi) + 1 < count && !neighbourAgrees(hi + 1, hi))
        return false;
    return true;
}

bool refractionDataStructure::hasPhantomTimes(unsigned char k) const
{
    if (k >= phnt_A.size())
        return false;
    const std::vector<double>& times = phnt_A[k].time;
    return std::any_of(times.begin(), times.end(), [](double t) { return t > 0.0; });
}

double refractionDataStructure::besselValueAt(double x, const std::vector<double>& values,
                                              const std::vector<Point2D>& positions)
{
    const std::size_t n = std::min(values.size(), positions.size());
    // The x values sit between the elevations inside Point2D, so they are copied into an array of
    // their own for the spline. It is built again on each call, which costs time in proportion to
    // n at least.
    std::vector<double> xs(n);
    for (std::size_t i = 0; i < n; ++i)
        xs[i] = positions[i].x;
    Splines::BesselSpline spline("BesselSpline", false);
    spline.build(xs.data(), 1, values.data(), 1, static_cast<unsigned>(n));
    return spline(x);
}

namespace {

// Treats two NaN values as equal; with the plain operator a record holding a NaN would differ from
// its own copy.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool same(const Point2D& a, const Point2D& b) { return same(a.x, b.x) && same(a.z, b.z); }
template <class T>
bool same(const std::vector<T>& a, const std::vector<T>& b)
{
    // The four-iterator form also compares lengths, so a list is not equal to a longer one that
    // starts with the same values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const T& x, const T& y) { return same(x, y); });
}
} // namespace

bool refractionDataStructure::phantom::operator==(const phantom& o) const
{
    return same(pos, o.pos) && same(time, o.time) && same(a, o.a) && same(b, o.b) && same(TAB, o.TAB);
}

bool refractionDataStructure::layerStruct::operator==(const layerStruct& o) const
{
    return shotID == o.shotID && layer == o.layer && same(trasla, o.trasla) && enabled == o.enabled;
}

bool refractionDataStructure::processingData::computedData::operator==(const computedData& o) const
{
    return same(z, o.z) && same(tG, o.tG) && same(tV, o.tV) && same(tGs, o.tGs) && same(tVs, o.tVs);
}

bool refractionDataStructure::processingData::operator==(const processingData& o) const
{
    return cData == o.cData && same(v2, o.v2) && same(v3, o.v3) && same(v1, o.v1);
}

bool refractionDataStructure::operator==(const refractionDataStructure& other) const
{
    // tomoDoc is not compared: records attached to different documents are equal when their
    // contents are.
    return phnt_A == other.phnt_A && phnt_R == other.phnt_R && indexA == other.indexA && indexR == other.indexR
        && indexA_3 == other.indexA_3 && indexR_3 == other.indexR_3 && refractData == other.refractData
        && ttLayer == other.ttLayer;
}
