/*
 * Turns the computed velocities and depths of a refraction record into ready-to-draw curves and
 * legend values. grmPlotSeries takes its x values from the positions of the first phantom and lets
 * every curve share them, so results that are shorter than the position list are filled up with
 * NaN. Depths become elevations by subtraction from the ground, and finiteMean condenses a
 * velocity curve into one legend number. Without phantoms or first-refractor depths the result
 * stays empty.
 */
#include "grm_plot_series.h"

#include "refraction_data.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

PlotSeries lineSeries(std::vector<double> x, std::vector<double> y, int colour)
{
    PlotSeries s;
    s.x = std::move(x);
    s.y = std::move(y);
    s.color = colour;
    return s;
}

// Elevation minus depth at every position; NaN where the depth is missing,
// negative or not a number.
std::vector<double> depthLine(const std::vector<Point2D>& pos, const std::vector<double>& z)
{
    std::vector<double> y(pos.size(), kNaN);
    for (std::size_t i = 0; i < pos.size() && i < z.size(); ++i)
        if (z[i] >= 0.0)
            y[i] = pos[i].z - z[i];
    return y;
}

} // namespace

double finiteMean(const std::vector<double>& values)
{
    double sum = 0.0;
    int n = 0;
    for (double v : values)
        if (std::isfinite(v)) {
            sum += v;
            ++n;
        }
    return n ? sum / n : kNaN;
}

GrmPlotSeries grmPlotSeries(const refractionDataStructure& record)
{
    GrmPlotSeries out;
    const auto& data = record.refractData;
    if (record.phnt_A.empty() || data.cData.empty() || data.cData[0].z.empty())
        return out;
    const std::vector<Point2D>& pos = record.phnt_A[0].pos;
    std::vector<double> x;
    x.reserve(pos.size());
    for (const Point2D& p : pos)
        x.push_back(p.x);

    auto perPosition = [&](const std::vector<double>& v) {
        std::vector<double> y(pos.size(), kNaN);
        for (std::size_t i = 0; i < pos.size() && i < v.size(); ++i)
            y[i] = v[i];
        return y;
    };
    out.velocity.push_back(lineSeries(x, std::vector<double>(pos.size(), data.v1), kLayer1Colour));
    out.velocity.push_back(lineSeries(x, perPosition(data.v2), kLayer2Colour));

    const std::vector<double>& z = data.cData[0].z;
    std::vector<double> ground(pos.size(), kNaN);
    for (std::size_t i = 0; i < pos.size() && i < z.size(); ++i)
        if (z[i] >= 0.0)
            ground[i] = pos[i].z;
    out.profile.push_back(lineSeries(x, ground, kGroundColour));
    out.profile.push_back(lineSeries(x, depthLine(pos, z), kFirstRefractorColour));
    out.legendVelocities = {data.v1, finiteMean(data.v2)};

    // Curve, profile line and legend value of the third layer are added together or not at all.
    out.secondRefractor = data.cData.size() > 1 && !data.cData[1].z.empty();
    if (out.secondRefractor) {
        out.velocity.push_back(lineSeries(x, perPosition(data.v3), kLayer3Colour));
        out.profile.push_back(lineSeries(x, depthLine(pos, data.cData[1].z), kSecondRefractorColour));
        out.legendVelocities.push_back(finiteMean(data.v3));
    }
    return out;
}
