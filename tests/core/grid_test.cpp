// Tomography grid: node numbering, node graph, topography, default model,
// guarded accessors and invalid sizes.

#include "grid.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <tuple>

namespace {

// With the ground at elevation 0 the z of a node equals its depth, so expected positions can be
// read off directly.
double flat(double) { return 0.0; }

// The value is captured by copy, so the returned function stays valid after this call. Its
// arguments are row and column, both ignored here.
Grid::SlownessFunction constantSlowness(double s)
{
    return [s](int, int) { return s; };
}

// Edges one cell contributes: top/bottom to the interior side nodes, top to
// bottom, and the two vertical sides to each other, each in both directions.
std::size_t edgesPerCell(int nV)
{
    const std::size_t n = nV;
    // Interior nodes of one vertical side; the corners belong to the top and bottom lines. For nV
    // = 4 this gives n = 4, m = 2 and 2 * (32 + 16 + 4) = 104 edges.
    const std::size_t m = nV - 2;
    return 2 * (4 * n * m + n * n + m * m);
}

TEST(Grid, NodeAndEdgeCounts)
{
    struct Case {
        int rows, cols, nV;
        int nodes;
    };
    // nodes = L (rows + 1) + V rows with L = (nV-1) cols + 1, V = (nV-2)(cols+1)
    const Case cases[] = {
        {1, 1, 2, 4},       // L 2, V 0
        {2, 3, 4, 46},      // L 10, V 8
        {3, 5, 3, 11 * 4 + 6 * 3},
        {4, 7, 5, 29 * 5 + 24 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols << " nV " << c.nV);
        Grid g(c.rows, c.cols, c.nV, 2.0, flat, constantSlowness(1e-3));
        ASSERT_TRUE(g.isValid());
        EXPECT_EQ(g.nodeCount(), c.nodes);
        EXPECT_EQ(g.cellCount(), c.rows * c.cols);
        EXPECT_EQ(g.edgeCount(), std::size_t(c.rows) * c.cols * edgesPerCell(c.nV));
        // Adding up the edge lists node by node checks that they cover the whole edge store, with
        // no edge missing or listed twice in the total.
        std::size_t listed = 0;
        for (int i = 0; i < g.nodeCount(); ++i) {
            ASSERT_EQ(g.nodes[i].index, i);
            listed += g.edgesOf(i).size();
        }
        EXPECT_EQ(listed, g.edgeCount());
    }
    EXPECT_EQ(edgesPerCell(2), 8u);
}

// Two nodes per side leave just the corners, 0 and 1 on top, 2 and 3 below. Corners on the same
// horizontal side are not joined to each other.
TEST(Grid, SingleCellJoinsEachTopCornerToBothBottomCorners)
{
    Grid g(1, 1, 2, 1.0, flat, constantSlowness(0.5));
    ASSERT_EQ(g.nodeCount(), 4);
    std::set<std::pair<int, int>> pairs;
    for (const GridNode& n : g.nodes)
        for (const DijkstraEdge& e : g.edgesOf(n.index)) {
            pairs.insert({n.index, e.target});
            EXPECT_EQ(e.cell, 0);
            // The weight is the travel time along the edge, length times the slowness of the cell
            // it crosses.
            EXPECT_DOUBLE_EQ(e.weight, e.length * 0.5);
        }
    const std::set<std::pair<int, int>> expected = {{0, 2}, {0, 3}, {1, 2}, {1, 3},
                                                    {2, 0}, {2, 1}, {3, 0}, {3, 1}};
    EXPECT_EQ(pairs, expected);
    EXPECT_DOUBLE_EQ(g.edgesOf(0)[1].length, std::sqrt(2.0)); // top-left to bottom-right
}

TEST(Grid, CellNodeListsFollowTheNumbering)
{
    Grid g(2, 3, 4, 3.0, flat, constantSlowness(1e-3));
    // Row 1, column 2 of three columns. A row takes 10 nodes on its top line and 8 on its vertical
    // sides, so the lines start at 0, 18 and 36 and the side nodes of row 1 at 28.
    const GridCell& cell = g.cells[2 + 1 * 3];
    EXPECT_EQ(cell.cellIndex, 5);
    EXPECT_EQ(cell.nTop, 4);
    EXPECT_EQ(cell.nLeft, 2);
    EXPECT_EQ(cell.gridNodes, &g.nodes);
    ASSERT_EQ(cell.leftNodes.size(), 2u);
    // Side nodes are numbered level by level across all four vertical sides: 28 + 2 = 30 for the
    // first level, and 4 further on, 34, for the second.
    EXPECT_EQ(cell.leftNodes[0]->index, 30);
    EXPECT_EQ(cell.leftNodes[1]->index, 34);
    EXPECT_EQ(cell.rightNodes[0]->index, 31);
    // Neighbouring cells share a corner node, so each column moves on by nV - 1 = 3 nodes: column
    // 2 starts at 6 on its line.
    EXPECT_EQ(cell.topNodes.front()->index, 18 + 6);
    EXPECT_EQ(cell.topNodes.back()->index, 18 + 9);
    EXPECT_EQ(cell.bottomNodes.front()->index, 36 + 6);
    // Flat ground: nodes at x = k h and z = row depth, interior nodes at h steps.
    EXPECT_DOUBLE_EQ(cell.topNodes[1]->x, 7.0);
    EXPECT_DOUBLE_EQ(cell.topNodes[1]->z, 3.0);
    EXPECT_DOUBLE_EQ(cell.leftNodes[1]->x, 6.0);
    EXPECT_DOUBLE_EQ(cell.leftNodes[1]->z, 5.0);
    EXPECT_DOUBLE_EQ(cell.bottomNodes[3]->z, 6.0);
    // Two interior nodes of the same side are never joined.
    for (const DijkstraEdge& e : g.edgesOf(cell.leftNodes[0]->index))
        EXPECT_NE(e.target, cell.leftNodes[1]->index);
}

TEST(Grid, SharedSideCarriesEdgesOfBothCells)
{
    // Two cells of slowness 1 and 3; the vertical side between them is joined
    // once per cell, with that cell's slowness.
    Grid g(1, 2, 2, 1.0, flat, [](int, int c) { return c == 0 ? 1.0 : 3.0; });
    const int topMiddle = 1;
    const int bottomMiddle = 3 + 1;
    // A multiset keeps both entries even if they were equal, so an edge entered twice for one cell
    // would be noticed.
    std::multiset<std::pair<int, double>> found;
    const std::vector<DijkstraEdge> edges = g.edgesOf(topMiddle);
    for (const DijkstraEdge& e : edges)
        if (e.target == bottomMiddle)
            found.insert({e.cell, e.weight});
    const std::multiset<std::pair<int, double>> expected = {{0, 1.0}, {1, 3.0}};
    EXPECT_EQ(found, expected);
    // A node's edges come cell by cell in set-up order.
    EXPECT_EQ(edges.front().cell, 0);
    EXPECT_EQ(edges.back().cell, 1);
}

// The result is the index of the surface node at or before x, or INT_MAX when there is none.
// Fractions are cut towards zero, so -0.5 still gives 0 and 9.99 gives 9, while 10.0 is past the
// last index. NaN, infinity and huge values cannot be converted to int and must give INT_MAX too.
TEST(Grid, ColumnAtTable)
{
    Grid g(2, 3, 4, 3.0, flat, constantSlowness(1e-3)); // node spacing 1, L = 10
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, int> cases[] = {
        {0.0, 0},       {0.7, 0},        {1.0, 1},        {9.0, 9},          {9.99, 9},
        {10.0, INT_MAX}, {-0.5, 0},       {-1.0, INT_MAX}, {-1.5, INT_MAX},   {nan, INT_MAX},
        {1e300, INT_MAX}, {-1e300, INT_MAX}, {std::numeric_limits<double>::infinity(), INT_MAX},
    };
    for (const auto& [x, expected] : cases) {
        EXPECT_EQ(g.columnAt(x), expected) << "x = " << x;
        EXPECT_EQ(g.containsSurfacePosition(x), expected != INT_MAX) << "x = " << x;
    }
}

TEST(Grid, SmoothedElevations)
{
    // This small grid just carries the profile: the tests overwrite nodeElevations, whose length
    // need not match the grid.
    Grid g(1, 1, 2, 1.0);
    // Smoothing takes four neighbours on either side, so eight entries leave none with a full
    // window and the profile comes back unchanged.
    g.nodeElevations = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(g.smoothedElevations(), g.nodeElevations);

    g.nodeElevations = {0, 0, 0, 0, 9, 8, 8, 8, 8};
    std::vector<double> expected = g.nodeElevations;
    expected[4] = 32.0 / 8.0; // the entry itself is left out of the mean
    EXPECT_EQ(g.smoothedElevations(), expected);

    // Entry 4 becomes 16 / 8 = 2 and entry 5 becomes 8 / 8 = 1. Both means use the original
    // values; reusing the smoothed 2 would give 0.25 for entry 5.
    g.nodeElevations = {0, 0, 0, 0, 8, 16, 0, 0, 0, 0};
    expected = {0, 0, 0, 0, 2, 1, 0, 0, 0, 0};
    EXPECT_EQ(g.smoothedElevations(), expected);
}

TEST(Grid, NodesFollowTopographyAndSmoothedProfilesBelow)
{
    // Elevation 10 - x over 4 columns, 2 nodes per side, 2 rows: 5 surface nodes,
    // too few to smooth, so every line keeps the surface shape.
    auto slope = [](double x) { return 10.0 - x; };
    Grid g(2, 4, 2, 1.0, slope, constantSlowness(1e-3));
    // z points down and elevation up, so a node's z is its depth minus the elevation. At k = 1
    // that is -9 on the surface and 2 - 9 = -7 on the bottom line.
    for (int k = 0; k <= 4; ++k) {
        EXPECT_DOUBLE_EQ(g.nodes[k].x, k);
        EXPECT_DOUBLE_EQ(g.nodes[k].z, -(10.0 - k));
        EXPECT_DOUBLE_EQ(g.nodes[2 * 5 + k].z, 2.0 - (10.0 - k));
    }
    // With 9 surface nodes the middle of each deeper line is smoothed.
    auto bump = [](double x) { return x == 4.0 ? 8.0 : 0.0; };
    // Two nodes per side leave no side nodes, so the line below the surface starts right at node
    // 9. The surface keeps its bump of 8; smoothing applies from that line downwards.
    Grid h(2, 8, 2, 1.0, bump, constantSlowness(1e-3));
    EXPECT_DOUBLE_EQ(h.nodes[4].z, -8.0);
    EXPECT_DOUBLE_EQ(h.nodes[9 + 4].z, 1.0);       // mean without the bump itself: 0
    EXPECT_DOUBLE_EQ(h.nodes[9 + 3].z, 1.0);       // 4 outermost entries copied
    ASSERT_EQ(h.nodeElevations.size(), 9u);         // bottom line profile left behind
}

TEST(Grid, VerticalSideNodesHangBelowTheirTopNode)
{
    auto slope = [](double x) { return 0.5 * x; };
    // The second cell spans x from 4 to 8, where the top corners are at z = -2 and -4. Its left
    // side nodes lie at -1, 0, 1 and the right ones at -3, -2, -1: each side keeps its spacing
    // from its own corner.
    Grid g(1, 2, 5, 4.0, slope, constantSlowness(1e-3)); // h = 1
    const GridCell& c = g.cells[1];
    for (int j = 0; j < 3; ++j) {
        EXPECT_DOUBLE_EQ(c.leftNodes[j]->z, c.topNodes.front()->z + (j + 1));
        EXPECT_DOUBLE_EQ(c.rightNodes[j]->z, c.topNodes.back()->z + (j + 1));
        EXPECT_DOUBLE_EQ(c.rightNodes[j]->x, 8.0);
    }
}

TEST(Grid, DefaultModelVelocities)
{
    // The values fit 200 + 90 d at 0 and 2.9 m and 250 + 100 d at 3 and 20 m, so the velocity
    // jumps at 3 m, and depth 3 itself belongs to the faster part.
    const std::pair<double, double> table[] = {
        {0.0, 200.0}, {2.9, 461.0}, {3.0, 550.0}, {20.0, 2250.0}, {22.0, 2550.0},
    };
    for (const auto& [d, v] : table)
        EXPECT_NEAR(Grid::defaultModelVelocity(d), v, 1e-9) << "depth " << d;

    // Every cell of a row gets the velocity at the depth of the row's top.
    Grid g(23, 2, 3, 1.0, flat, [](int r, int) { return 1.0 / Grid::defaultModelVelocity(r); });
    // Rows are 1 m high, so the row number is the depth: row 2 gives 200 + 90 * 2 = 380. Its two
    // cells have indices 2 r and 2 r + 1.
    const std::pair<int, double> rows[] = {{0, 200.0}, {2, 380.0}, {3, 550.0}, {20, 2250.0}, {22, 2550.0}};
    for (const auto& [r, v] : rows) {
        EXPECT_NEAR(g.getVelocity(r * 2), v, 1e-9);
        EXPECT_NEAR(g.getVelocity(r * 2 + 1), v, 1e-9);
    }
}

TEST(Grid, VelocityAccessorGuardsItsIndex)
{
    Grid g(1, 2, 2, 1.0, flat, [](int, int c) { return c == 0 ? 0.0 : 0.002; });
    // A slowness of zero has no reciprocal; the accessor returns the largest double instead of
    // dividing.
    EXPECT_EQ(g.getVelocity(0), std::numeric_limits<double>::max());
    EXPECT_DOUBLE_EQ(g.getVelocity(1), 500.0);
    EXPECT_THROW(g.getVelocity(2), std::out_of_range);
    // The value that -1 takes as an unsigned int, so a negative index is refused as well.
    EXPECT_THROW(g.getVelocity(UINT_MAX), std::out_of_range);
}

TEST(Grid, SettersStoreOneValuePerCell)
{
    Grid g(1, 3, 2, 1.0, flat, constantSlowness(1e-3));
    // One value too many returns false, yet the first three are stored. Too few values count as
    // success and leave the other cells at 0, so the return value signals just a surplus.
    EXPECT_FALSE(g.setAiDiffValues({1, 2, 3, 4}));
    EXPECT_EQ(g.getAiDiffValues(), (std::vector<double>{1, 2, 3}));
    EXPECT_TRUE(g.setAiFilteredValues({7}));
    EXPECT_EQ(g.getAiFilteredValues(), (std::vector<double>{7, 0, 0}));
    EXPECT_TRUE(g.setAttenuationCoefficients({0.1, 0.2, 0.3}));
    EXPECT_EQ(g.getAttenuationCoefficients(), (std::vector<double>{0.1, 0.2, 0.3}));
    EXPECT_EQ(g.getDrawMask(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(g.getSlowness(), (std::vector<double>{1e-3, 1e-3, 1e-3}));
}

TEST(Grid, StoredModelRebuildsAndChecksItsVectors)
{
    const std::vector<double> slow = {0.001, 0.002, 0.003, 0.004};
    const std::vector<bool> mask = {true, false, true, false};
    const std::vector<double> att = {0.1, 0.2, 0.3, 0.4};
    Grid g(2, 2, 3, 1.0, slow, mask, att, flat);
    EXPECT_EQ(g.getSlowness(), slow);
    EXPECT_EQ(g.getDrawMask(), mask);
    EXPECT_EQ(g.getAttenuationCoefficients(), att);
    EXPECT_DOUBLE_EQ(g.edgesOf(0)[0].weight, g.edgesOf(0)[0].length * 0.001);

    const std::vector<double> slow3(slow.begin(), slow.end() - 1);
    const std::vector<bool> mask3(mask.begin(), mask.end() - 1);
    const std::vector<double> att3(att.begin(), att.end() - 1);
    // The members are references, so the vectors above must outlive the table; this also lets one
    // case mix full and shortened vectors without copies.
    struct Case {
        const std::vector<double>& s;
        const std::vector<bool>& m;
        const std::vector<double>& a;
        const char* message;
    };
    // The last two cases have several short vectors and fix the order of the checks: attenuation
    // first, then the draw mask, then slowness.
    const Case cases[] = {
        {slow, mask3, att, "Error in grid initialization: to be draw index out of range"},
        {slow, mask, att3, "Error in grid initialization: attenuation index out of range"},
        {slow3, mask, att, "Error in grid initialization: slow index out of range"},
        {slow3, mask3, att3, "Error in grid initialization: attenuation index out of range"},
        {slow3, mask3, att, "Error in grid initialization: to be draw index out of range"},
    };
    for (const Case& c : cases) {
        try {
            // The constructor throws, so reaching the next line means that the short vector was
            // accepted.
            Grid bad(2, 2, 3, 1.0, c.s, c.m, c.a, flat);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Grid, InvalidSizesGiveAnEmptyGridAndAnError)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each entry breaks one rule: at least two nodes per side, at least one row and column, and a
    // positive side, which NaN is not. The last has 10 000 000 000 cells, more than an int can
    // count.
    const std::tuple<int, int, int, double> cases[] = {
        {2, 3, 0, 1.0}, {2, 3, 1, 1.0}, {0, 3, 4, 1.0}, {2, 0, 4, 1.0}, {-1, 3, 4, 1.0},
        {2, 3, 4, 0.0}, {2, 3, 4, -1.0}, {2, 3, 4, nan}, {100000, 100000, 50, 1.0},
    };
    for (const auto& [rows, cols, nV, side] : cases) {
        SCOPED_TRACE(testing::Message() << rows << " " << cols << " " << nV << " " << side);
        testing::internal::CaptureStderr();
        // Unlike the constructor for stored models with short vectors, this one reports on stderr
        // without throwing, and a caller has to ask isValid().
        Grid g(rows, cols, nV, side, flat, constantSlowness(1e-3));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(" : Error creating the grid"), std::string::npos) << err;
        EXPECT_FALSE(g.isValid());
        EXPECT_EQ(g.righe, 0);
        EXPECT_EQ(g.col, 0);
        EXPECT_EQ(g.nV, 0);
        EXPECT_EQ(g.aLato, 0.0);
        EXPECT_EQ(g.nodeCount(), 0);
        // The lookups must also cope with the empty grid, where no node spacing exists to divide
        // by.
        EXPECT_EQ(g.columnAt(0.0), INT_MAX);
        EXPECT_FALSE(g.containsSurfacePosition(0.0));
        EXPECT_TRUE(g.smoothedElevations().empty());
    }
}

TEST(Grid, InsideGrid)
{
    // The arguments are row, column, number of rows and number of columns. Indices count from 0,
    // so (2, 4) is the last cell of a 3 by 5 grid, and a row of 3 or a column of 5 is already
    // outside.
    EXPECT_TRUE(isInsideGrid(0, 0, 1, 1));
    EXPECT_TRUE(isInsideGrid(2, 4, 3, 5));
    EXPECT_FALSE(isInsideGrid(-1, 0, 3, 5));
    EXPECT_FALSE(isInsideGrid(3, 0, 3, 5));
    EXPECT_FALSE(isInsideGrid(0, 5, 3, 5));
    EXPECT_FALSE(isInsideGrid(0, -1, 3, 5));
}

} // namespace
