#pragma once
// Synthetic refraction surveys whose first arrivals come from closed-form
// traveltimes of layered half-spaces (flat or planar dipping refractors under
// a flat ground), for the GRM and segmentation tests.

#include "refraction_data.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace grmsurvey {

// First arrival at a receiver: time (s) and the layer whose wave arrives first.
struct Arrival {
    double time = 0.0;
    int layer = 0;
};
using ArrivalModel = std::function<Arrival(double shotX, double receiverX)>;

inline double criticalCos(double upper, double lower)
{
    const double s = upper / lower;
    return std::sqrt(1.0 - s * s);
}

// Direct wave and head wave of a flat refractor at depth h.
inline ArrivalModel twoLayerFlat(double v1, double v2, double h)
{
    return [=](double xs, double xr) {
        const double d = std::abs(xr - xs);
        const Arrival direct{d / v1, 1};
        const Arrival head{d / v2 + 2.0 * h * criticalCos(v1, v2) / v1, 2};
        return head.time < direct.time ? head : direct;
    };
}

// Planar refractor whose vertical depth below the flat ground is
// depthAt0 + (x - 0) * (depthAtL - depthAt0) / length.
inline ArrivalModel twoLayerDipping(double v1, double v2, double depthAt0, double depthAtL, double length)
{
    return [=](double xs, double xr) {
        const double gradient = (depthAtL - depthAt0) / length;
        const double cosDip = 1.0 / std::sqrt(1.0 + gradient * gradient);
        auto normal = [&](double x) { return (depthAt0 + gradient * x) * cosDip; };
        const double d = std::abs(xr - xs);
        const double hs = normal(xs);
        const double hg = normal(xr);
        const double cosI = criticalCos(v1, v2);
        const double tanI = (v1 / v2) / cosI;
        const double along = std::sqrt(d * d - (hg - hs) * (hg - hs)) - (hs + hg) * tanI;
        const Arrival direct{d / v1, 1};
        if (along < 0.0)
            return direct;
        const Arrival head{(hs + hg) / (v1 * cosI) + along / v2, 2};
        return head.time < direct.time ? head : direct;
    };
}

// Flat refractors at depths h1 and h2 (h2 > h1).
inline ArrivalModel threeLayerFlat(double v1, double v2, double v3, double h1, double h2)
{
    return [=](double xs, double xr) {
        const double d = std::abs(xr - xs);
        const Arrival direct{d / v1, 1};
        const Arrival first{d / v2 + 2.0 * h1 * criticalCos(v1, v2) / v1, 2};
        const Arrival second{d / v3 + 2.0 * h1 * criticalCos(v1, v3) / v1 + 2.0 * (h2 - h1) * criticalCos(v2, v3) / v2,
                             3};
        Arrival best = direct;
        for (const Arrival& a : {first, second})
            if (a.time < best.time)
                best = a;
        return best;
    };
}

// One spread of `count` receivers every `spacing` metres from x = 0 at
// elevation 0, shots at the given x on the ground; every shot records every
// receiver (one pick per receiver).
inline void fillDocument(TomoDocument& doc, int count, double spacing, const std::vector<double>& shotsX,
                         const ArrivalModel& model)
{
    doc.goephonesStringSet.assign(1, {});
    for (int i = 0; i < count; ++i)
        doc.goephonesStringSet[0].push_back({spacing * i, 0.0});
    doc.ttArray.clear();
    for (double xs : shotsX) {
        TravelTime tt;
        tt.indexStesa = 0;
        tt.traceSetID = -1;
        tt.shotPos2d = {xs, 0.0};
        for (const Point2D& r : doc.goephonesStringSet[0])
            tt.ttMisurati.push_back(r.x == xs ? 0.0 : model(xs, r.x).time);
        doc.ttArray.push_back(tt);
    }
}

// The layer of every pick from the model (the exact crossovers).
inline void assignTrueLayers(const TomoDocument& doc, refractionDataStructure& record, const ArrivalModel& model)
{
    for (std::size_t s = 0; s < doc.ttArray.size(); ++s) {
        const TravelTime& tt = doc.ttArray[s];
        for (std::size_t j = 0; j < tt.ttMisurati.size(); ++j) {
            const double xr = doc.goephonesStringSet[0][j].x;
            record.ttLayer[s].layer[j] = xr == tt.shotPos2d.x ? 0 : model(tt.shotPos2d.x, xr).layer;
        }
    }
}

// Mean of the values whose positions lie in [from, to].
inline double meanBetween(const std::vector<double>& values, const std::vector<Point2D>& pos, double from, double to)
{
    double sum = 0.0;
    int n = 0;
    for (std::size_t i = 0; i < std::min(values.size(), pos.size()); ++i) {
        if (pos[i].x >= from && pos[i].x <= to) {
            sum += values[i];
            ++n;
        }
    }
    return n ? sum / n : std::nan("");
}

} // namespace grmsurvey
