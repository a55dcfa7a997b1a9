/*
 * Samples the cells of a tomography section onto a square lattice and packs the result as the
 * bytes of a grid file. gridBytes takes the lattice extent from the placed nodes and the value
 * range from the drawn cells, then writes the header and the floats row by row. cellValue decides
 * for both the range and the lattice whether a cell has a value, so the two agree. An empty array
 * means refusal, and writeGrid then saves nothing.
 */
#include "surfer_grid.h"

#include "cell_geometry.h"
#include "grid.h"
#include "whole_file.h"

#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace surfergrid {

namespace {

constexpr double Pi = 3.141592653589793;

std::optional<double> cellValue(const GridCell& cell, Quantity quantity, double qFreq)
{
    std::optional<double> value;
    const auto v = exportcells::velocity(cell);
    switch (quantity) {
    case Quantity::Velocity:
        value = v;
        break;
    case Quantity::Attenuation:
        value = cell.coef_attenuation;
        break;
    case Quantity::QFactor:
        // Q is pi * qFreq / (attenuation * velocity): attenuation 0.01, velocity 1000 and qFreq
        // 100 give pi / 0.1, about 31.4. The tests keep zero and negative factors out of the
        // divisions.
        if (v && qFreq > 0.0 && cell.coef_attenuation > 0.0 && *v > 0.0)
            value = Pi / (cell.coef_attenuation * *v / qFreq);
        break;
    }
    // Anything a float cannot hold would read back as an infinity.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return value;
}

// Appends the little-endian bytes of a value (its bit pattern for floating point).
template <typename Bits, typename Value>
void put(QByteArray& out, Value v)
{
    static_assert(sizeof(Bits) == sizeof(Value));
    Bits bits{};
    // The bits are copied, not cast: a cast of 1.5 to an integer type would store 1.
    std::memcpy(&bits, &v, sizeof bits);
    char b[sizeof(Bits)];
    qToLittleEndian(bits, b);
    out.append(b, sizeof(Bits));
}

} // namespace

float blankValue()
{
    const quint32 bits = 0x7effffeeu;
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

QByteArray gridBytes(const Grid& grid, double xOffset, Quantity quantity, double qFreq, Header* header,
                     std::string* why)
{
    const auto refuse = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return QByteArray();
    };
    if (grid.cells.empty() || grid.col <= 0 || grid.righe <= 0)
        return refuse("the tomography grid has no cells");
    const double d = grid.aLato;
    if (!(d > 0.0) || !std::isfinite(d))
        return refuse("the tomography grid has no valid cell size");

    // The limits start inverted, so the first placed node replaces them. If no node counts they
    // stay inverted, and the test after the loop refuses the grid.
    double xmin = std::numeric_limits<double>::max(), xmax = -xmin;
    double zmin = xmin, zmax = -xmin;
    for (const GridNode& n : grid.nodes) {
        // An x equal to the largest double marks a node as not placed; letting it in would push
        // xmax to that value.
        if (!std::isfinite(n.x) || !std::isfinite(n.z) || n.x == std::numeric_limits<double>::max())
            continue;
        xmin = std::min(xmin, n.x);
        xmax = std::max(xmax, n.x);
        zmin = std::min(zmin, n.z);
        zmax = std::max(zmax, n.z);
    }
    if (xmin > xmax || zmin > zmax)
        return refuse("the tomography grid has no placed nodes");

    // Rounding up and adding one makes the lattice reach or pass the far edge: an extent of 10
    // with d = 4 gives 3 + 1 = 4 nodes, the last one at 12. The counts stay doubles until the
    // limit is checked, because the header stores them as signed 16-bit integers.
    const double nxReal = std::ceil((xmax - xmin) / d) + 1.0;
    const double nyReal = std::ceil((zmax - zmin) / d) + 1.0;
    if (nxReal > 32767.0 || nyReal > 32767.0)
        return refuse("the lattice has more than 32767 rows or columns, beyond what a Surfer 6 grid holds");
    const int nx = static_cast<int>(nxReal);
    const int ny = static_cast<int>(nyReal);

    std::optional<double> lo, hi;
    for (const GridCell& cell : grid.cells) {
        if (!cell.to_be_draw)
            continue;
        const auto v = cellValue(cell, quantity, qFreq);
        if (!v)
            continue;
        lo = lo ? std::min(*lo, *v) : *v;
        hi = hi ? std::max(*hi, *v) : *v;
    }

    Header h;
    h.nx = nx;
    h.ny = ny;
    h.xlo = xmin - xOffset;
    h.xhi = xmin + (nx - 1) * d - xOffset;
    // Elevation is minus depth, so the deepest lattice row gives ylo and the shallowest gives yhi.
    h.ylo = -(zmin + (ny - 1) * d);
    h.yhi = -zmin;
    h.zlo = lo.value_or(0.0);
    h.zhi = hi.value_or(0.0);
    if (header)
        *header = h;

    QByteArray out;
    out.reserve(56 + 4 * nx * ny);
    out.append("DSBB", 4);
    put<qint16>(out, static_cast<qint16>(nx));
    put<qint16>(out, static_cast<qint16>(ny));
    for (double v : {h.xlo, h.xhi, h.ylo, h.yhi, h.zlo, h.zhi})
        put<quint64>(out, v);

    // Centre depth and value of every cell, worked out once.
    std::vector<std::optional<double>> centres(grid.cells.size());
    // Cells that are not drawn or have no value keep the blank.
    std::vector<float> values(grid.cells.size(), blankValue());
    for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        centres[i] = exportcells::centreZ(grid.cells[i]);
        if (grid.cells[i].to_be_draw)
            if (const auto v = cellValue(grid.cells[i], quantity, qFreq))
                values[i] = static_cast<float>(*v);
    }

    const float blank = blankValue();
    for (int j = 0; j < ny; ++j) {
        // Rows run from the bottom up: j = 0 is the deepest one, at ylo.
        const double nodeZ = zmin + (ny - 1 - j) * d;
        for (int k = 0; k < nx; ++k) {
            float value = blank;
            // Lattice column k starts at the left edge of cell column k.
            const int column = k;
            if (column >= 0 && column < grid.col) {
                for (int row = 0; row < grid.righe; ++row) {
                    const std::size_t index = static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * grid.col;
                    if (index >= grid.cells.size())
                        break;
                    const auto& centre = centres[index];
                    // Both edges belong to a cell, so a node on a shared edge goes to the lower
                    // row index: with d = 2 and centres 1 and 3, depth 2 takes row 0, even if that
                    // cell is blank.
                    if (!centre || nodeZ < *centre - d / 2.0 || nodeZ > *centre + d / 2.0)
                        continue;
                    value = values[index];
                    break;
                }
            }
            put<quint32>(out, value);
        }
    }
    return out;
}

std::string withGrdSuffix(const std::string& path)
{
    if (path.size() >= 4) {
        // Only a copy of the ending is lowered, so the returned path keeps its own case.
        std::string tail = path.substr(path.size() - 4);
        for (char& c : tail)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (tail == ".grd")
            return path;
    }
    return path + ".grd";
}

bool writeGrid(const std::string& path, const Grid& grid, double xOffset, Quantity quantity, double qFreq,
               std::string* why)
{
    const QByteArray bytes = gridBytes(grid, xOffset, quantity, qFreq, nullptr, why);
    if (bytes.isEmpty())
        return false;
    return saveWholeFile(path, bytes, why);
}

} // namespace surfergrid
