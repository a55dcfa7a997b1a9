// Grid constructors that read the topography (and a velocity profile) from splines.

#include "grid.h"

#include "Splines.h"

namespace {

// The returned function holds a reference to the spline, not a copy, so it must not outlive it.
Grid::ElevationFunction elevationOf(const Splines::Spline& topography)
{
    return [&topography](double x) { return topography(x); };
}

} // namespace

Grid::Grid(int rows, int columns, int nodesPerSide, double cellSide,
           const std::vector<double>& slowness, const Splines::Spline& topography)
    : Grid(rows, columns, nodesPerSide, cellSide, elevationOf(topography),
           [&slowness, columns](int r, int c) {
               // Cells are stored row by row: with 10 columns, row 2 and column 3 read
               // slowness[23].
               const std::size_t i = std::size_t(c) + std::size_t(r) * columns;
               return i < slowness.size() ? slowness[i] : 0.0;
           })
{
}

Grid::Grid(int rows, int columns, int nodesPerSide, double cellSide, const Splines::Spline& topography)
    : Grid(rows, columns, nodesPerSide, cellSide, elevationOf(topography),
           [cellSide](int r, int) { return 1.0 / defaultModelVelocity(r * cellSide); })
{
}

// The profile is read at depth below the surface, not at elevation, so all cells of a row share
// one velocity whatever the relief above them.
Grid::Grid(int rows, int columns, int nodesPerSide, double cellSide, const Splines::Spline& topography,
           const Splines::Spline& velocityProfile)
    : Grid(rows, columns, nodesPerSide, cellSide, elevationOf(topography),
           [&velocityProfile, cellSide](int r, int) { return 1.0 / velocityProfile(r * cellSide); })
{
}

Grid::Grid(int rows, int columns, int nodesPerSide, double cellSide,
           const std::vector<double>& slowness, const std::vector<bool>& drawMask,
           const std::vector<double>& attenuation, const Splines::Spline& topography)
    : Grid(rows, columns, nodesPerSide, cellSide, slowness, drawMask, attenuation, elevationOf(topography))
{
}

void Grid::sampleTopography(const Splines::Spline& topography)
{
    // The wrapped argument selects the ElevationFunction overload, so this does not call itself.
    sampleTopography(elevationOf(topography));
}
