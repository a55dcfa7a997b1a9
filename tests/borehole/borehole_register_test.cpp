// The borehole register: defaults, look-up by id, merging and the style tables.
#include "borehole_register.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the in-memory list of boreholes: the values that new layers, logs and boreholes start
// with, look-up and merging by id, the maximum depth, and the fixed style and pattern tables.
// Small builders make layers, logs and one borehole with most fields set, so a test states only
// the fields it cares about. The merge tests start from that borehole, merge a second one into the
// list and read the list back. Each test builds its own data, so their order does not matter.
BoreholeStratLayer layer(double top, double base, const std::string& code)
{
    BoreholeStratLayer l;
    l.top = top;
    l.base = base;
    l.code = code;
    return l;
}

BoreholeLog log(const std::string& name, std::vector<double> depths)
{
    BoreholeLog l;
    l.name = name;
    for (double d : depths)
        l.samples.push_back({d, 1.0});
    return l;
}

// The layers leave a gap between 3 and 8 for a merged layer to fall into, and the column width
// differs from the default of 1.0, so an overwrite would show.
Borehole existingBorehole()
{
    Borehole b;
    b.id = "BH1";
    b.x = 12.5;
    b.z = 101.0;
    b.totalDepth = 20.0;
    b.columnWidth = 2.0;
    b.hasWorldCoords = true;
    b.east = 500000.0;
    b.north = 4500000.0;
    b.layers = {layer(0, 3, "A"), layer(8, 12, "C")};
    b.logs = {log("SPT N", {1.5, 3.0})};
    return b;
}

} // namespace

TEST(BoreholeRegister, Defaults)
{
    // A const object without an initialiser compiles only if the type gives its plain number
    // fields a starting value, so a new number field without one breaks the build here.
    const BoreholeStratLayer l;
    EXPECT_EQ(l.pattern, 1);
    EXPECT_EQ(l.red, 200);
    EXPECT_EQ(l.green, 180);
    EXPECT_EQ(l.blue, 140);
    const BoreholeLog g;
    EXPECT_EQ(g.style, 0);
    EXPECT_EQ(g.red, 180);
    EXPECT_EQ(g.green, 40);
    EXPECT_EQ(g.blue, 40);
    EXPECT_EQ(g.plotWidth, 3.0);
    EXPECT_EQ(g.valueMax, 0.0);
    EXPECT_EQ(g.barSpacing, 0.0);
    EXPECT_TRUE(g.visible);
    const Borehole b;
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(b.columnWidth, 1.0);
    EXPECT_FALSE(b.hasWorldCoords);
    EXPECT_FALSE(BoreholeSet{}.showStratigraphyLegend);
}

TEST(BoreholeRegister, FindById)
{
    std::vector<Borehole> none;
    EXPECT_EQ(findBoreholeById(none, "BH1"), nullptr);

    std::vector<Borehole> list(3);
    list[0].id = "BH1";
    list[1].id = "bh2";
    list[2].id = "BH1"; // duplicates are possible; the first one is found
    // Addresses are compared, not contents: the result points into the vector, so it holds only
    // until the vector reallocates.
    EXPECT_EQ(findBoreholeById(list, "BH1"), &list[0]);
    EXPECT_EQ(findBoreholeById(list, "bh2"), &list[1]);
    EXPECT_EQ(findBoreholeById(list, "BH2"), nullptr); // case matters
    EXPECT_EQ(findBoreholeById(list, "BH1 "), nullptr);
    EXPECT_EQ(findBoreholeById(std::as_const(list), "bh2"), &list[1]);
}

TEST(BoreholeRegister, MergeIntoAnExistingBorehole)
{
    std::vector<Borehole> list = {existingBorehole()};
    Borehole incoming;
    incoming.id = "BH1";
    incoming.x = 99.0;
    incoming.z = -5.0;
    incoming.totalDepth = 25.0;
    incoming.columnWidth = 7.0;
    incoming.visible = false;
    // Given in descending order so that sorting has work to do: B fills the gap at 3, and C2 ties
    // with the existing C at 8.
    incoming.layers = {layer(8, 9, "C2"), layer(3, 8, "B")};
    incoming.logs = {log("SPT N", {6.0}), log("Vs", {})};

    mergeBoreholeById(list, incoming);
    ASSERT_EQ(list.size(), 1u);
    const Borehole& b = list[0];
    // What describes the hole itself is kept.
    EXPECT_EQ(b.x, 12.5);
    EXPECT_EQ(b.z, 101.0);
    EXPECT_EQ(b.columnWidth, 2.0);
    EXPECT_TRUE(b.visible);
    EXPECT_TRUE(b.hasWorldCoords);
    EXPECT_EQ(b.east, 500000.0);
    // The larger total depth wins: 25 against the existing 20.
    EXPECT_EQ(b.totalDepth, 25.0);
    // Layers appended and sorted by top; equal tops keep the existing layer first.
    std::vector<std::string> codes;
    for (const auto& l : b.layers)
        codes.push_back(l.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"A", "B", "C", "C2"}));
    // Logs are appended, not combined by name.
    ASSERT_EQ(b.logs.size(), 3u);
    EXPECT_EQ(b.logs[0].name, "SPT N");
    EXPECT_EQ(b.logs[1].name, "SPT N");
    EXPECT_EQ(b.logs[2].name, "Vs");

    // A smaller total depth does not reduce it; merging again doubles layers and logs.
    incoming.totalDepth = 1.0;
    mergeBoreholeById(list, incoming);
    EXPECT_EQ(list[0].totalDepth, 25.0);
    // The second merge adds the same two layers and two logs again: 4 + 2 = 6 and 3 + 2 = 5.
    EXPECT_EQ(list[0].layers.size(), 6u);
    EXPECT_EQ(list[0].logs.size(), 5u);
}

TEST(BoreholeRegister, MergeANewIdAppendsItUnchanged)
{
    std::vector<Borehole> list = {existingBorehole()};
    Borehole other = existingBorehole();
    other.id = "bh1";
    other.layers = {layer(5, 6, "Z"), layer(1, 2, "Y")}; // not re-sorted
    mergeBoreholeById(list, other);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1], other);
}

TEST(BoreholeRegister, MergeABoreholeOfTheSameList)
{
    std::vector<Borehole> list = {existingBorehole()};
    // The argument is the very element being changed, so its layers must be appended as they were
    // before the call: 2 + 2 = 4 layers and 1 + 1 = 2 logs.
    mergeBoreholeById(list, list[0]);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].layers.size(), 4u);
    EXPECT_EQ(list[0].logs.size(), 2u);
    EXPECT_EQ(list[0].layers[1].code, "A");
}

TEST(BoreholeRegister, MaxDepth)
{
    EXPECT_EQ(Borehole{}.maxDepth(), 0.0);
    Borehole b;
    b.totalDepth = 12.0;
    b.layers = {layer(0, 15.5, "A")};
    EXPECT_EQ(b.maxDepth(), 15.5);
    b.logs = {log("SPT", {3.0, 18.0, 9.0})};
    // The deepest sample stands in the middle, so looking at the last one alone would give 9.
    EXPECT_EQ(b.maxDepth(), 18.0);
    b.totalDepth = 30.0;
    EXPECT_EQ(b.maxDepth(), 30.0);

    // A log without samples counts as 0, which lifts a negative total depth.
    Borehole shallow;
    shallow.totalDepth = -4.0;
    EXPECT_EQ(shallow.maxDepth(), -4.0);
    shallow.logs = {log("empty", {})};
    EXPECT_EQ(shallow.maxDepth(), 0.0);

    // Values that are not numbers do not hide the real ones.
    Borehole damaged;
    damaged.totalDepth = 5.0;
    // Any ordering comparison with NaN is false, so a careless maximum could keep it; the real
    // values 5, 7 and 6 must still give 7.
    damaged.layers = {layer(0, std::nan(""), "A"), layer(0, 7.0, "B")};
    damaged.logs = {log("x", {std::nan(""), 6.0})};
    EXPECT_EQ(damaged.maxDepth(), 7.0);
}

TEST(BoreholeRegister, DefaultStratumStyles)
{
    // The table repeats every eight entries: index 8 gives the style of 0, 13 that of 5, and
    // 1000001 that of 1.
    struct Case {
        int index, r, g, b, pattern;
    } cases[] = {
        {0, 222, 184, 135, 1},  {1, 189, 183, 107, 7},  {2, 160, 160, 160, 14}, {3, 240, 220, 130, 7},
        {4, 139, 115, 85, 9},   {5, 176, 196, 222, 12}, {6, 128, 128, 144, 11}, {7, 205, 175, 149, 13},
        {8, 222, 184, 135, 1},  {13, 176, 196, 222, 12}, {1000001, 189, 183, 107, 7},
    };
    for (const Case& c : cases) {
        // No expected value is negative, so an output left unset fails the comparison.
        int r = -1, g = -1, b = -1, pattern = -1;
        defaultStratumStyle(c.index, r, g, b, pattern);
        EXPECT_EQ(r, c.r) << c.index;
        EXPECT_EQ(g, c.g) << c.index;
        EXPECT_EQ(b, c.b) << c.index;
        EXPECT_EQ(pattern, c.pattern) << c.index;
    }
}

TEST(BoreholeRegister, PatternList)
{
    const auto& list = boreholePatternList();
    // The number is not the position in the list: Dots is the second entry but has number 7.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "Solid"}, {7, "Dots"},        {9, "Horizontal"},  {10, "Vertical"},
        {11, "Cross"}, {12, "Diagonal /"}, {13, "Diagonal \\"}, {14, "Diagonal cross"}};
    EXPECT_EQ(list, expected);
    EXPECT_EQ(&list, &boreholePatternList());
}
