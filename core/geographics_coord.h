#pragma once
// Geographic reference of the survey line: the projected coordinates of its
// first and last geophone in one reference system named by an EPSG code, and
// the conversion of projected points to WGS 84 longitude and latitude.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

struct PJconsts;         // PROJ's PJ
struct pj_ctx;           // PROJ's PJ_CONTEXT

struct geographicsCoord {
    double mEastFstGeoph = std::numeric_limits<double>::max();
    double mEastLstGeoph = std::numeric_limits<double>::max();
    double mNorthFstGeoph = std::numeric_limits<double>::max();
    double mNorthLstGeoph = std::numeric_limits<double>::max();
    int CRS = -1; // EPSG code of the projected system, -1 when not set

    // The point at `distance` metres from the first geophone along the straight
    // line towards the last one, in the system's own unit, of which one is
    // `metresPerUnit` metres (see projectedUnitInMetres). A line whose ends
    // coincide gives the first geophone.
    void positionAlongLine(double distance, double metresPerUnit, double* east, double* north) const;
};

// A transformation from a projected system to WGS 84 (EPSG:4326). Owns its PROJ
// objects and releases them on destruction. Coordinates are taken as
// (easting, northing) and given as (longitude, latitude) in degrees, whatever
// axis order the systems declare.
class GeoTransform {
public:
    GeoTransform() = default;
    ~GeoTransform();
    GeoTransform(GeoTransform&& other) noexcept;
    GeoTransform& operator=(GeoTransform&& other) noexcept;
    GeoTransform(const GeoTransform&) = delete;
    GeoTransform& operator=(const GeoTransform&) = delete;

    bool isValid() const { return pj != nullptr; }
    // Why the transformation could not be created (empty when valid).
    const std::string& errorText() const { return error; }

    // Projected (east, north) to (longitude, latitude). False, with NaN
    // results, when the transformation is invalid or PROJ cannot transform the point.
    bool forward(double east, double north, double* lon, double* lat) const;
    // The reverse direction: (longitude, latitude) to (east, north).
    bool inverse(double lon, double lat, double* east, double* north) const;

private:
    friend GeoTransform createGeoTransform(std::uint32_t epsg);
    bool apply(bool forwardDirection, double a, double b, double* outA, double* outB) const;
    void release() noexcept;

    pj_ctx* ctx = nullptr;
    PJconsts* pj = nullptr;
    std::string error;
};

// Transformation from "EPSG:<epsg>" to "EPSG:4326". Check isValid(): an unknown
// code gives an invalid object with an error text.
GeoTransform createGeoTransform(std::uint32_t epsg);

// out1 = longitude and out2 = latitude of the projected point; false (and NaN
// results) when the point cannot be transformed.
bool geoTransformPoint(const GeoTransform& transform, double east, double north, double* out1, double* out2);

// Metres in one unit of the eastings and northings of the projected system
// EPSG:<epsg>: 1 for metre systems, 0.3048006096012192 for US survey feet.
// Nothing, with the reason in *why, for an unknown code or a system that is
// not projected (longitude and latitude are angles, not distances along a line).
std::optional<double> projectedUnitInMetres(std::uint32_t epsg, std::string* why = nullptr);
