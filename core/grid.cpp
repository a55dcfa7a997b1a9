/*
 * Builds a grid of square cells draped under the topography, with nodes along the cell sides, and
 * works out which nodes are linked through a cell. The sizing constructor checks the dimensions
 * and allocates; the other two delegate to it and then fill the cells row by row through
 * buildCells and setupCell. Neighbouring cells share nodes, held as pointers into one vector, so
 * that vector must not be reallocated afterwards. setupCell and edgeRuns rely on the same node
 * numbering, so a change to it has to be made in both.
 */
#include "grid.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// Node numbering of a grid: L nodes on each horizontal grid line, V interior
// nodes on the vertical lines of one row, B = L + V nodes per row band.
struct Layout {
    // The counts are 64-bit so that checkSizes can compare them with INT_MAX before they are
    // narrowed to int.
    std::int64_t L = 0;
    std::int64_t V = 0;
    std::int64_t B = 0;
    std::int64_t nodes = 0;
    std::int64_t cells = 0;
};

// Cells share their corners, hence nodesPerSide - 1 nodes per column plus one closing node. For 2
// rows, 3 columns and 4 nodes per side: L = 3 * 3 + 1 = 10, V = 2 * 4 = 8, B = 18, and 10 * 3 + 8
// * 2 = 46 nodes in all for 6 cells.
Layout layoutOf(int rows, int columns, int nodesPerSide)
{
    Layout l;
    l.L = std::int64_t(nodesPerSide - 1) * columns + 1;
    l.V = std::int64_t(nodesPerSide - 2) * (columns + 1);
    l.B = l.L + l.V;
    l.nodes = l.L * (rows + 1) + l.V * rows;
    l.cells = std::int64_t(rows) * columns;
    return l;
}

// Throws std::length_error for dimensions that cannot make a grid. The sign tests come first, so
// the layout is computed from meaningful counts.
void checkSizes(int rows, int columns, int nodesPerSide, double cellSide)
{
    if (rows <= 0 || columns <= 0)
        throw std::length_error("grid needs at least one row and one column (rows " +
                                std::to_string(rows) + ", columns " + std::to_string(columns) + ")");
    if (nodesPerSide < 2)
        throw std::length_error("grid needs at least 2 nodes per cell side (got " +
                                std::to_string(nodesPerSide) + ")");
    if (!std::isfinite(cellSide) || cellSide <= 0.0)
        throw std::length_error("grid cell side must be a positive number");
    const Layout l = layoutOf(rows, columns, nodesPerSide);
    // Node and cell indices are ints; the numbering must fit.
    if (l.nodes > INT_MAX || l.cells > INT_MAX || l.B > INT_MAX)
        throw std::length_error("grid too large for its node numbering");
}

} // namespace

// Both ranges are half-open: with ni = 3, i = 2 is inside and i = 3 is not.
bool isInsideGrid(int i, int j, int ni, int nj)
{
    return i >= 0 && i < ni && j >= 0 && j < nj;
}

// Does not let a standard exception out: bad sizes or a failed allocation print a message and
// leave an empty grid, so the caller has to ask isValid().
Grid::Grid(int rows, int columns, int nodesPerSide, double cellSide)
{
    try {
        checkSizes(rows, columns, nodesPerSide, cellSide);
        const Layout l = layoutOf(rows, columns, nodesPerSide);
        righe = rows;
        col = columns;
        nV = nodesPerSide;
        aLato = cellSide;
        lineNodes = static_cast<int>(l.L);
        bandNodes = static_cast<int>(l.B);
        cells.resize(static_cast<std::size_t>(l.cells));
        // Sized once: the cells keep pointers into this vector.
        nodes.resize(static_cast<std::size_t>(l.nodes));
        for (std::size_t i = 0; i < nodes.size(); ++i)
            nodes[i].index = static_cast<int>(i);
    } catch (const std::exception& e) {
        const char* what = e.what();
        std::cerr << ((what && *what) ? what : "Unknown exception") << " : Error creating the grid "
                  << std::endl;
        // Everything goes back to zero together, since the failure may come after the sizes were
        // set or the cells allocated.
        righe = col = nV = 0;
        lineNodes = bandNodes = 0;
        aLato = 0.0;
        std::vector<GridCell>().swap(cells);
        std::vector<GridNode>().swap(nodes);
    }
}

Grid::Grid(int rows, int columns, int nodesPerSide, double cellSide,
           const ElevationFunction& topography, const SlownessFunction& slowness)
    : Grid(rows, columns, nodesPerSide, cellSide)
{
    buildCells(topography, slowness);
}

// Three straight pieces that step up where they meet: the value approaches 470 just below 3 and is
// 550 at 3; it is 2250 at 20 and starts from 2500 just beyond.
double Grid::defaultModelVelocity(double d)
{
    if (d < 3.0)
        return 200.0 + 90.0 * d;
    if (d <= 20.0)
        return 550.0 + 100.0 * (d - 3.0);
    return 2500.0 + 25.0 * (d - 20.0);
}

int Grid::columnAt(double x) const
{
    if (nV < 2 || col <= 0)
        return INT_MAX;
    const double k = std::trunc(x / (aLato / (nV - 1)));
    const double surfaceNodes = double(nV - 1) * col + 1.0;
    // Also rejects NaN; -0.0 (a small negative x) counts as node 0.
    if (!(k >= 0.0 && k < surfaceNodes))
        return INT_MAX;
    return static_cast<int>(k);
}

// Surface nodes are numbered first, so the result of columnAt is also a node index and can be
// compared with the node count.
bool Grid::containsSurfacePosition(double x) const
{
    const int k = columnAt(x);
    return k != INT_MAX && k < nodeCount();
}

// at() throws std::out_of_range for an index beyond the cells.
double Grid::getVelocity(unsigned int cellIndex) const
{
    return velocityOfSlowness(cells.at(cellIndex).slowness);
}

namespace {

// Copies one field of every cell in cell order, row by row from the left; the member pointer lets
// all the getters share the loop.
template <typename T>
std::vector<T> collectCellValues(const std::vector<GridCell>& cells, T GridCell::*field)
{
    std::vector<T> v;
    v.reserve(cells.size());
    for (const GridCell& c : cells)
        v.push_back(c.*field);
    return v;
}

} // namespace

std::vector<double> Grid::getSlowness() const
{
    return collectCellValues(cells, &GridCell::slowness);
}

std::vector<double> Grid::getAttenuationCoefficients() const
{
    return collectCellValues(cells, &GridCell::coef_attenuation);
}

std::vector<double> Grid::getAiFilteredValues() const
{
    return collectCellValues(cells, &GridCell::aiFilteredValue);
}

std::vector<double> Grid::getAiDiffValues() const
{
    return collectCellValues(cells, &GridCell::aiDiffValue);
}

std::vector<bool> Grid::getDrawMask() const
{
    return collectCellValues(cells, &GridCell::to_be_draw);
}

namespace {

// A short vector changes only the first cells and still counts as success; a long one fills every
// cell and returns false. For 6 cells, 4 values give true with two cells untouched, and 8 values
// give false with the last two ignored.
bool storeCellValues(std::vector<GridCell>& cells, const std::vector<double>& v,
                     double GridCell::*field)
{
    const std::size_t n = std::min(v.size(), cells.size());
    for (std::size_t i = 0; i < n; ++i)
        cells[i].*field = v[i];
    return v.size() <= cells.size();
}

} // namespace

bool Grid::setAttenuationCoefficients(const std::vector<double>& v)
{
    return storeCellValues(cells, v, &GridCell::coef_attenuation);
}

bool Grid::setAiFilteredValues(const std::vector<double>& v)
{
    return storeCellValues(cells, v, &GridCell::aiFilteredValue);
}

bool Grid::setAiDiffValues(const std::vector<double>& v)
{
    return storeCellValues(cells, v, &GridCell::aiDiffValue);
}

// Takes one elevation per node of a horizontal grid line, ends included: 3 columns with 4 nodes
// per side give 10 samples. An emptied grid gets none.
void Grid::sampleTopography(const ElevationFunction& topography)
{
    nodeElevations.clear();
    if (nV < 2)
        return;
    const int n = (nV - 1) * col;
    nodeElevations.reserve(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k)
        nodeElevations.push_back(topography(k * aLato / (nV - 1)));
}

// Replaces each elevation by the mean of its four neighbours on either side, leaving out the point
// itself. A lone spike of 8 on flat ground becomes 0, and neighbours within reach become 1. The
// four values at each end are copied unchanged, so fewer than nine samples are not smoothed. Sums
// read nodeElevations and not the output, so the result does not depend on the order.
std::vector<double> Grid::smoothedElevations() const
{
    std::vector<double> out = nodeElevations;
    const std::size_t n = nodeElevations.size();
    if (n < 9)
        return out;
    for (std::size_t i = 4; i + 5 <= n; ++i) {
        double sum = 0.0;
        for (std::size_t k = i - 4; k < i; ++k)
            sum += nodeElevations[k];
        for (std::size_t k = i + 1; k <= i + 4; ++k)
            sum += nodeElevations[k];
        out[i] = sum / 8.0;
    }
    return out;
}

std::size_t Grid::edgeCount() const
{
    if (!isValid())
        return 0;
    // Per cell: top and bottom (n nodes each) to the m interior nodes of both
    // sides, top to bottom, and left to right, each pair in both directions.
    const std::size_t n = static_cast<std::size_t>(nV);
    const std::size_t m = n - 2;
    // With 4 nodes per side, n = 4 and m = 2: 32 + 16 + 4 = 52 pairs, or 104 directed edges per
    // cell.
    return cells.size() * 2 * (4 * n * m + n * n + m * m);
}

// Lists the cell sides reachable from a node as runs of node indices and returns their number. The
// side the node lies on is left out. The node must be valid and the grid not empty, as bandNodes
// is a divisor. With 2 rows, 3 columns and 4 nodes per side, node 21 has r = 1 and o = 3: a corner
// touching cells 0, 1, 3 and 4, with three sides each, so 12 runs.
int Grid::edgeRuns(int node, EdgeRun (&runs)[mostEdgeRuns]) const
{
    const int s = nV - 1;
    const int r = node / bandNodes;
    const int o = node - r * bandNodes;
    int n = 0;
    // The four sides of cell (row, c) as runs of node indices.
    auto top = [&](int row, int c, int cell) { runs[n++] = {cell, row * bandNodes + s * c, nV, 1, TopSide}; };
    auto bottom = [&](int row, int c, int cell) { runs[n++] = {cell, (row + 1) * bandNodes + s * c, nV, 1, BottomSide}; };
    // Interior nodes are numbered level by level across all vertical lines, so the next node down
    // the same side is col + 1 further on.
    auto left = [&](int row, int c, int cell) {
        runs[n++] = {cell, row * bandNodes + lineNodes + c, nV - 2, col + 1, LeftSide};
    };
    auto right = [&](int row, int c, int cell) {
        runs[n++] = {cell, row * bandNodes + lineNodes + c + 1, nV - 2, col + 1, RightSide};
    };
    if (o < lineNodes) {
        // On horizontal line r: a bottom node of row r - 1, a top node of row r,
        // in one column or, at a corner, in two.
        const int q = o / s;
        const bool corner = o == q * s;
        // A corner also belongs to the column on its left, except at the left edge. At the right
        // edge q equals col, and the loop condition c < col drops the column that does not exist.
        const int firstColumn = (corner && q > 0) ? q - 1 : q;
        if (r > 0) {
            const int row = r - 1;
            // A vertical side between two columns is listed once for each cell, because each cell
            // has its own slowness.
            for (int c = firstColumn; c <= q && c < col; ++c) {
                const int cell = c + row * col;
                top(row, c, cell);
                left(row, c, cell);
                right(row, c, cell);
            }
        }
        if (r < righe) {
            for (int c = firstColumn; c <= q && c < col; ++c) {
                const int cell = c + r * col;
                left(r, c, cell);
                right(r, c, cell);
                bottom(r, c, cell);
            }
        }
        return n;
    }
    // An interior node of vertical line c in row r: the right side of cell
    // c - 1 and the left side of cell c.
    const int v = o - lineNodes;
    // Undoes the numbering by levels: the remainder is the vertical line, whichever level the node
    // is on.
    const int c = v % (col + 1);
    if (c > 0) {
        const int cell = c - 1 + r * col;
        top(r, c - 1, cell);
        left(r, c - 1, cell);
        bottom(r, c - 1, cell);
    }
    if (c < col) {
        const int cell = c + r * col;
        top(r, c, cell);
        bottom(r, c, cell);
        right(r, c, cell);
    }
    return n;
}

// An invalid node or an empty grid gives no edges; the test also keeps edgeRuns from dividing by
// zero.
std::vector<DijkstraEdge> Grid::edgesOf(int node) const
{
    std::vector<DijkstraEdge> out;
    if (node < 0 || node >= nodeCount() || !isValid())
        return out;
    forEachEdge(node, [&](int target, int cell) {
        DijkstraEdge e;
        e.length = edgeLength(node, target);
        // The weight is the travel time through the cell: a length of 2 at slowness 0.0025 weighs
        // 0.005.
        e.weight = e.length * cells[cell].slowness;
        e.target = target;
        e.cell = cell;
        out.push_back(e);
    });
    return out;
}

// The lower boundary of each row is the smoothed upper one, and it becomes the upper boundary of
// the next row, so the relief flattens with depth. On return nodeElevations holds the last
// boundary and no longer the surface.
void Grid::buildCells(const ElevationFunction& topography, const SlownessFunction& slownessOf)
{
    sampleTopography(topography);
    std::cout << "step 1" << std::endl;
    if (!isValid())
        return;
    for (int r = 0; r < righe; ++r) {
        std::vector<double> below = smoothedElevations();
        for (int c = 0; c < col; ++c) {
            setupCell(r, c, slownessOf(r, c), nodeElevations, below);
        }
        nodeElevations = std::move(below);
    }
}

// Places the nodes of one cell, with E the elevations along its top line and S those along its
// bottom line. Shared nodes are written again by the neighbouring cells with the same formulas,
// and S of one row is E of the next, so the positions agree.
void Grid::setupCell(int r, int c, double slowness, const std::vector<double>& E,
                     const std::vector<double>& S)
{
    const Layout l = layoutOf(righe, col, nV);
    GridCell& cell = cells[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * col];
    cell.cellIndex = c + r * col;
    cell.gridNodes = &nodes;
    cell.slowness = slowness;
    cell.cellSide = aLato;
    cell.nTop = cell.nBottom = nV;
    // The corners belong to the top and bottom sides, so the vertical sides hold two nodes fewer.
    cell.nLeft = cell.nRight = nV - 2;
    cell.topNodes.resize(nV);
    cell.bottomNodes.resize(nV);
    cell.leftNodes.resize(nV - 2);
    cell.rightNodes.resize(nV - 2);

    const double h = aLato / (nV - 1);
    const std::int64_t o = std::int64_t(nV - 1) * c;
    for (int k = 0; k < nV; ++k) {
        GridNode& n = nodes[r * l.B + o + k];
        n.x = c * aLato + k * h;
        // z grows downwards and elevation upwards: in row 1 with a cell side of 2, an elevation of
        // 0.5 gives z = 1.5.
        n.z = r * aLato - E[o + k];
        cell.topNodes[k] = &n;
    }
    for (int j = 0; j < nV - 2; ++j) {
        // Level j spans all col + 1 vertical lines, so idx + 1 is the next line: the right side of
        // this cell and the left side of its neighbour.
        const std::int64_t idx = r * l.B + l.L + std::int64_t(j) * (col + 1) + c;
        GridNode& left = nodes[idx];
        left.x = c * aLato;
        // Spaced by h from the top corner down. The bottom corner follows S, so the last gap is h
        // + E - S at that corner and differs from h where smoothing changed the elevation.
        left.z = r * aLato - E[o] + (j + 1) * h;
        cell.leftNodes[j] = &left;
        GridNode& right = nodes[idx + 1];
        right.x = (c + 1) * aLato;
        right.z = r * aLato - E[o + nV - 1] + (j + 1) * h;
        cell.rightNodes[j] = &right;
    }
    for (int k = 0; k < nV; ++k) {
        GridNode& n = nodes[(r + 1) * l.B + o + k];
        n.x = c * aLato + k * h;
        n.z = (r + 1) * aLato - S[o + k];
        cell.bottomNodes[k] = &n;
    }

}

// Builds the grid from given cell values, indexed by column + row * columns. Unlike the sizing
// constructor it lets an error out, when a vector is too short; surplus values are ignored.
Grid::Grid(int rows, int columns, int nodesPerSide, double cellSide,
           const std::vector<double>& slowness, const std::vector<bool>& drawMask,
           const std::vector<double>& attenuation, const ElevationFunction& topography)
    : Grid(rows, columns, nodesPerSide, cellSide)
{
    // The first cell that one of the vectors does not reach decides the error,
    // the attenuation being checked before the draw mask and the slowness.
    const std::size_t n = cells.size();
    const std::size_t reach = std::min({attenuation.size(), drawMask.size(), slowness.size()});
    if (reach < n) {
        // With 6 cells, 4 attenuations, 4 mask entries and 6 slownesses, reach is 4 and the
        // attenuation is named.
        if (attenuation.size() == reach)
            throw std::runtime_error("Error in grid initialization: attenuation index out of range");
        if (drawMask.size() == reach)
            throw std::runtime_error("Error in grid initialization: to be draw index out of range");
        throw std::runtime_error("Error in grid initialization: slow index out of range");
    }
    buildCells(topography, [&](int r, int c) { return slowness[c + std::size_t(r) * col]; });
    // setupCell does not write these two fields, so they are filled in here once the cells are
    // built.
    for (std::size_t i = 0; i < n; ++i) {
        cells[i].to_be_draw = drawMask[i];
        cells[i].coef_attenuation = attenuation[i];
    }
}
