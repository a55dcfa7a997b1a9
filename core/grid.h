#pragma once

// The tomography grid: square cells hung beneath the topography, with a node
// graph on the cell borders on which first-arrival rays are traced.
//
// Coordinates: x along the line (grid coordinates, the first geophone or shot
// at x = 1), z downwards (z = -elevation). Rows count from the surface down;
// the cell of row r and column c has index c + r * col.

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

// Velocity (m/s) of a slowness (s/m): 1 / slowness, and the largest finite
// double for a slowness of exactly 0, so that no zero divides and such a cell
// counts as the fastest of the model. Every part of the program that turns a
// cell's slowness into its velocity goes through here.
inline double velocityOfSlowness(double slowness)
{
    return slowness == 0.0 ? std::numeric_limits<double>::max() : 1.0 / slowness;
}

namespace Splines {
class Spline;
}

// One directed edge of the node graph: it crosses exactly one cell. The grid
// stores no edges: they follow from the numbering (Grid::forEachEdge), and
// this record describes one when a caller asks for it; a default edge marks a
// node that was never reached.
struct DijkstraEdge {
    double weight = 0.0;   // length * slowness of the crossed cell
    double length = 0.0;   // straight distance between the two nodes, metres
    int target = INT_MAX;  // index of the node the edge leads to
    int cell = -1;         // index of the crossed cell, -1 for none
};

struct GridNode {
    double x = std::numeric_limits<double>::max();
    double z = std::numeric_limits<double>::max();
    int index = 0;  // own position in Grid::nodes
};

struct GridCell {
    bool to_be_draw = true;
    int cellIndex = -1;
    int nTop = 0;
    int nBottom = 0;
    int nLeft = 0;
    int nRight = 0;
    double cellSide = 1.0;
    double slowness = 0.0;
    double coef_attenuation = 0.05;
    double aiFilteredValue = 0.0;
    double aiDiffValue = 0.0;
    std::vector<GridNode>* gridNodes = nullptr;
    std::vector<GridNode*> topNodes;     // nV nodes, left to right, corners included
    std::vector<GridNode*> leftNodes;    // nV - 2 interior nodes, top down
    std::vector<GridNode*> rightNodes;   // nV - 2 interior nodes, top down
    std::vector<GridNode*> bottomNodes;  // nV nodes, left to right, corners included
};

class Grid {
public:
    // Elevation of the surface as a function of grid x.
    using ElevationFunction = std::function<double(double)>;
    // Slowness of a cell from its row and column.
    using SlownessFunction = std::function<double(int row, int column)>;

    // Sizes only: default cells and numbered, unplaced nodes. Invalid sizes
    // (fewer than 2 nodes per side, negative counts, a non-positive or
    // non-finite cell side, a graph beyond int indices) or a failed
    // allocation give an empty grid and a line on the error stream.
    Grid(int rows, int columns, int nodesPerSide, double cellSide);

    // Cells take their slowness from the vector (one value per cell; missing
    // entries give 0).
    Grid(int rows, int columns, int nodesPerSide, double cellSide,
         const std::vector<double>& slowness, const Splines::Spline& topography);
    // The default starting model (see defaultModelVelocity).
    Grid(int rows, int columns, int nodesPerSide, double cellSide, const Splines::Spline& topography);
    // Velocity from a profile of velocity against depth.
    Grid(int rows, int columns, int nodesPerSide, double cellSide, const Splines::Spline& topography,
         const Splines::Spline& velocityProfile);
    // Rebuilds a stored model; throws std::runtime_error when a vector is too short.
    Grid(int rows, int columns, int nodesPerSide, double cellSide,
         const std::vector<double>& slowness, const std::vector<bool>& drawMask,
         const std::vector<double>& attenuation, const Splines::Spline& topography);

    // Same as the spline constructors, for any elevation and slowness functions.
    Grid(int rows, int columns, int nodesPerSide, double cellSide,
         const ElevationFunction& topography, const SlownessFunction& slowness);
    Grid(int rows, int columns, int nodesPerSide, double cellSide,
         const std::vector<double>& slowness, const std::vector<bool>& drawMask,
         const std::vector<double>& attenuation, const ElevationFunction& topography);

    ~Grid() = default;
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    // The velocity of the default starting model at depth d (metres below the
    // surface): 200 + 90 d above 3 m, 550 + 100 (d - 3) to 20 m, then
    // 2500 + 25 (d - 20).
    static double defaultModelVelocity(double depth);

    // Index of the surface node at or before x, or INT_MAX beyond the grid.
    int columnAt(double x) const;
    // True when columnAt(x) designates a node of the grid.
    bool containsSurfacePosition(double x) const;

    // 1 / slowness (largest double for a slowness of 0); throws std::out_of_range.
    double getVelocity(unsigned int cellIndex) const;

    std::vector<double> getSlowness() const;
    std::vector<double> getAttenuationCoefficients() const;
    std::vector<double> getAiFilteredValues() const;
    std::vector<double> getAiDiffValues() const;
    std::vector<bool> getDrawMask() const;

    // Store v[i] into cell i; false (after storing one value per cell) when v
    // is longer than the cell list.
    bool setAttenuationCoefficients(const std::vector<double>& v);
    bool setAiFilteredValues(const std::vector<double>& v);
    bool setAiDiffValues(const std::vector<double>& v);

    void sampleTopography(const Splines::Spline& topography);
    void sampleTopography(const ElevationFunction& topography);
    std::vector<double> smoothedElevations() const;

    int cellCount() const { return static_cast<int>(cells.size()); }
    int nodeCount() const { return static_cast<int>(nodes.size()); }
    // Directed edges of the node graph: every pair of nodes on two different
    // sides of a cell is joined both ways through that cell.
    std::size_t edgeCount() const;

    // Calls f(target, cell) for every edge leaving `node`, cell by cell in
    // increasing cell index; within a cell a top node reaches the left, right
    // and bottom nodes, a left node the top, bottom and right ones, a right node
    // the top, left and bottom ones, a bottom node the top, left and right ones
    // (each side in its list order). `node` must be a valid index.
    template <typename F>
    void forEachEdge(int node, F&& f) const;
    // The same edges in the same order as runs of targets, one per side
    // reached: the targets of a run are first, first + stride, ... (count of
    // them), all through one cell, and the runs through one cell come one
    // after the other. Fills `runs` and returns how many there are.
    enum Side { TopSide, LeftSide, RightSide, BottomSide };
    struct EdgeRun {
        int cell;
        int first;
        int count;
        int stride;
        Side side;  // of the cell, where the targets lie
    };
    static constexpr int mostEdgeRuns = 12;
    int edgeRuns(int node, EdgeRun (&runs)[mostEdgeRuns]) const;
    // Nodes are numbered row band by row band: a band is one horizontal grid
    // line (lineNodeCount() nodes) followed by the interior nodes of the
    // vertical lines below it, bandNodeCount() nodes in all, and the last line
    // closes the list. So the runs of the node at offset o of band r are those
    // at offset o of the first band (cells below a line) or of the last line
    // (cells above it), moved by whole bands of nodes and rows of cells.
    int lineNodeCount() const { return lineNodes; }
    int bandNodeCount() const { return bandNodes; }
    // Straight distance from node a to node b.
    double edgeLength(int a, int b) const
    {
        const double dx = nodes[b].x - nodes[a].x;
        const double dz = nodes[b].z - nodes[a].z;
        return std::sqrt(dx * dx + dz * dz);
    }
    // The edges leaving `node` in forEachEdge order, weighted with the cells'
    // current slowness (empty for an index outside the node list).
    std::vector<DijkstraEdge> edgesOf(int node) const;
    // True when the grid has at least one cell.
    bool isValid() const { return !cells.empty(); }

    int righe = 0;
    int col = 0;
    int nV = 0;
    double aLato = 0.0;
    bool has_ai_filtered = false;
    std::vector<GridCell> cells;
    std::vector<double> nodeElevations;
    std::vector<GridNode> nodes;

private:
    int lineNodes = 0;  // nodes on one horizontal grid line
    int bandNodes = 0;  // nodes of one row band: a line and the interior side nodes below it

    // Samples the topography, places the nodes row by row and joins them.
    void buildCells(const ElevationFunction& topography, const SlownessFunction& slownessOf);
    void setupCell(int row, int column, double slowness, const std::vector<double>& top,
                   const std::vector<double>& bottom);
};

template <typename F>
void Grid::forEachEdge(int node, F&& f) const
{
    EdgeRun runs[mostEdgeRuns];
    const int n = edgeRuns(node, runs);
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < runs[k].count; ++i)
            f(runs[k].first + i * runs[k].stride, runs[k].cell);
}

// 0 <= i < ni and 0 <= j < nj.
bool isInsideGrid(int i, int j, int ni, int nj);
