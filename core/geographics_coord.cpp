/*
 * Places points along a line between two projected ends, converts between projected coordinates
 * and longitude/latitude through PROJ, and finds how many metres one unit of a projected system
 * is. createGeoTransform builds a move-only owner of a PROJ context and transformation; forward
 * and inverse then share one checked path, apply. A failed build still returns an object, with a
 * reason in error and no transformation, so its conversions return false. projectedUnitInMetres
 * works apart from that object, with a context of its own, and yields a factor of the kind
 * positionAlongLine divides by.
 */
#include "geographics_coord.h"

#include <proj.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <utility>

// With ends (0, 0) and (30, 40), distance 10 and metresPerUnit 2, the step is 5 units along (0.6,
// 0.8), giving (3, 4). The distance is not clamped, so a negative one or one beyond the second end
// extrapolates. metresPerUnit must not be zero.
void geographicsCoord::positionAlongLine(double distance, double metresPerUnit, double* east, double* north) const
{
    // Survey distances are metres; the ends are in the system's unit.
    distance /= metresPerUnit;
    const double dE = mEastLstGeoph - mEastFstGeoph;
    const double dN = mNorthLstGeoph - mNorthFstGeoph;
    const double squared = dE * dE + dN * dN;
    // Ends typed absurdly far apart (or a hair apart) overflow (underflow) the
    // square; hypot keeps the direction there.
    const double length = std::isnormal(squared) ? std::sqrt(squared) : std::hypot(dE, dN);
    // Coincident ends give length 0; the zero tests avoid 0/0, and the result is then the first
    // end.
    const double uE = dE != 0.0 ? dE / length : 0.0;
    const double uN = dN != 0.0 ? dN / length : 0.0;
    *east = mEastFstGeoph + uE * distance;
    *north = mNorthFstGeoph + uN * distance;
}

GeoTransform::~GeoTransform() { release(); }

// The source is left with null handles, so its destructor frees nothing and each handle keeps one
// owner.
GeoTransform::GeoTransform(GeoTransform&& other) noexcept
    : ctx(std::exchange(other.ctx, nullptr)), pj(std::exchange(other.pj, nullptr)), error(std::move(other.error))
{
}

GeoTransform& GeoTransform::operator=(GeoTransform&& other) noexcept
{
    // On self-assignment, release() would destroy the very handles about to be taken over.
    if (this != &other) {
        release();
        ctx = std::exchange(other.ctx, nullptr);
        pj = std::exchange(other.pj, nullptr);
        error = std::move(other.error);
    }
    return *this;
}

void GeoTransform::release() noexcept
{
    // The transformation was created in the context, so it must go first.
    if (pj)
        proj_destroy(pj);
    if (ctx)
        proj_context_destroy(ctx);
    // Nulling makes a repeated call harmless: createGeoTransform releases on failure, and the
    // destructor releases again.
    pj = nullptr;
    ctx = nullptr;
}

bool GeoTransform::apply(bool forwardDirection, double a, double b, double* outA, double* outB) const
{
    // Both outputs become NaN up front, so a caller that ignores a false return does not go on
    // with stale coordinates.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    *outA = nan;
    *outB = nan;
    if (!pj || !std::isfinite(a) || !std::isfinite(b))
        return false;
    // PROJ keeps the error number on the object; without the reset, one failed point could make
    // later good ones look failed.
    proj_errno_reset(pj);
    const PJ_COORD in = proj_coord(a, b, 0.0, 0.0);
    const PJ_COORD out = proj_trans(pj, forwardDirection ? PJ_FWD : PJ_INV, in);
    if (proj_errno(pj) != 0 || !std::isfinite(out.v[0]) || !std::isfinite(out.v[1]) ||
        out.v[0] == HUGE_VAL || out.v[1] == HUGE_VAL)
        return false;
    *outA = out.v[0];
    *outB = out.v[1];
    return true;
}

bool GeoTransform::forward(double east, double north, double* lon, double* lat) const
{
    return apply(true, east, north, lon, lat);
}

bool GeoTransform::inverse(double lon, double lat, double* east, double* north) const
{
    return apply(false, lon, lat, east, north);
}

GeoTransform createGeoTransform(std::uint32_t epsg)
{
    std::cerr << "PROJ" << std::endl;
    GeoTransform t;
    t.ctx = proj_context_create();
    if (!t.ctx) {
        t.error = "PROJ: cannot create a context";
        return t;
    }
    // Errors are collected from the context, not printed by PROJ itself.
    proj_log_level(t.ctx, PJ_LOG_NONE);
    const std::string source = "EPSG:" + std::to_string(epsg);
    PJ* raw = proj_create_crs_to_crs(t.ctx, source.c_str(), "EPSG:4326", nullptr);
    if (!raw) {
        // The code and its text are read while the context still exists, before release() destroys
        // it.
        const int code = proj_context_errno(t.ctx);
        t.error = "PROJ cannot create the transformation from " + source + " to EPSG:4326";
        if (code != 0)
            t.error += std::string(": ") + proj_context_errno_string(t.ctx, code);
        t.release();
        return t;
    }
    // Easting/northing in, longitude/latitude out, whatever the systems' own axis order.
    PJ* normalised = proj_normalize_for_visualization(t.ctx, raw);
    // Normalising returns a separate object, so the raw one is freed here whether or not that
    // succeeded.
    proj_destroy(raw);
    if (!normalised) {
        t.error = "PROJ cannot normalise the axis order of the transformation from " + source;
        t.release();
        return t;
    }
    t.pj = normalised;
    return t;
}

bool geoTransformPoint(const GeoTransform& transform, double east, double north, double* out1, double* out2)
{
    return transform.forward(east, north, out1, out2);
}

namespace {

struct ContextRelease {
    void operator()(PJ_CONTEXT* ctx) const { proj_context_destroy(ctx); }
};
struct ObjectRelease {
    void operator()(PJ* pj) const { proj_destroy(pj); }
};
using ContextPtr = std::unique_ptr<PJ_CONTEXT, ContextRelease>;
using ObjectPtr = std::unique_ptr<PJ, ObjectRelease>;

} // namespace

// Returns nullopt on refusal, with the reason in *why if why is not null; on success *why is left
// untouched.
std::optional<double> projectedUnitInMetres(std::uint32_t epsg, std::string* why)
{
    const std::string name = "EPSG:" + std::to_string(epsg);
    auto refuse = [&](const std::string& reason) -> std::optional<double> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const ContextPtr ctx(proj_context_create());
    if (!ctx)
        return refuse("PROJ: cannot create a context");
    proj_log_level(ctx.get(), PJ_LOG_NONE);
    // Objects are declared after the context, so they go before it.
    ObjectPtr crs(proj_create(ctx.get(), name.c_str()));
    if (!crs)
        return refuse(name + " is not a reference system PROJ knows");
    // A projected system with heights: its horizontal part.
    if (proj_get_type(crs.get()) == PJ_TYPE_COMPOUND_CRS)
        crs.reset(proj_crs_get_sub_crs(ctx.get(), crs.get(), 0));
    // A geographic system such as EPSG:4326 stops here, as its axes are angles. The null test
    // covers a compound system whose first part could not be fetched.
    if (!crs || proj_get_type(crs.get()) != PJ_TYPE_PROJECTED_CRS)
        return refuse(name + " is not a projected reference system: its coordinates are not eastings and northings");
    const ObjectPtr cs(proj_crs_get_coordinate_system(ctx.get(), crs.get()));
    if (!cs || proj_cs_get_axis_count(ctx.get(), cs.get()) < 2)
        return refuse("PROJ gives no axes for " + name);
    double factors[2] = {0.0, 0.0};
    for (int axis = 0; axis < 2; ++axis)
        if (!proj_cs_get_axis_info(ctx.get(), cs.get(), axis, nullptr, nullptr, nullptr, &factors[axis], nullptr,
                                   nullptr, nullptr))
            return refuse("PROJ gives no unit for the axes of " + name);
    // The negated comparison also turns away NaN. Differing factors are refused because a single
    // number could not scale both axes.
    if (!(factors[0] > 0.0) || factors[0] != factors[1])
        return refuse("the axes of " + name + " are not in one unit of length");
    // The factor is metres per unit: 1 for a system in metres, 0.3048 for one in international
    // feet.
    return factors[0];
}
