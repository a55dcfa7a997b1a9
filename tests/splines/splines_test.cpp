/*
 * Exercises the linear, cubic and Bessel splines, and the GenericContainer that can supply their
 * points. A spline is filled by build from arrays or vectors, or by setup from the container's x
 * and y entries; evaluation then looks up the interval of the argument and computes inside it.
 * Expected values are worked out by hand on small point sets. Error cases go through errorOf,
 * which turns a thrown runtime error into text that is compared whole or in part.
 */
#include "GenericContainer.h"
#include "Splines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

using namespace Splines;

namespace {

// Text of the runtime error thrown by f (empty when nothing is thrown).
template <typename F>
std::string errorOf(F f)
{
    // Only std::runtime_error is turned into text. An exception of another type leaves this
    // function and fails the running test.
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// A tent with its peak at (1, 1), so the chord slopes are 1 and -1. The expected values of several
// tests below are derived from it.
const double x3[] = {0.0, 1.0, 2.0};
const double y3[] = {0.0, 1.0, 0.0};

} // namespace

TEST(LinearSpline, InterpolatesAndClampsOutsideItsPoints)
{
    LinearSpline s;
    s.build(x3, 1, y3, 1, 3);
    EXPECT_DOUBLE_EQ(s(0.25), 0.25);
    EXPECT_DOUBLE_EQ(s(1.5), 0.5);
    // Carrying the end lines on would give -3 at x = -3 and -5 at x = 7. The end ordinates, both
    // 0, are expected instead, and with them a zero derivative outside the points.
    EXPECT_DOUBLE_EQ(s(-3.0), 0.0);
    EXPECT_DOUBLE_EQ(s(7.0), 0.0);
    EXPECT_DOUBLE_EQ(s.derivative(0.5), 1.0);
    EXPECT_DOUBLE_EQ(s.derivative(1.5), -1.0);
    EXPECT_DOUBLE_EQ(s.derivative(-1.0), 0.0);
    EXPECT_DOUBLE_EQ(s.derivative(3.0), 0.0);
    EXPECT_DOUBLE_EQ(s.secondDerivative(0.5), 0.0);
    EXPECT_DOUBLE_EQ(s.thirdDerivative(0.5), 0.0);
    EXPECT_EQ(s.type(), 1);
    EXPECT_EQ(s.order(), 2);
}

TEST(LinearSpline, StridedBuildAndCoefficientLayouts)
{
    const double xy[] = {0.0, 0.0, 1.0, 1.0, 2.0, 0.0}; // interleaved x, y
    LinearSpline s("topo", false);
    // Strides count doubles, not bytes: a step of 2 from xy reads 0, 1, 2 and from xy + 1 reads 0,
    // 1, 0.
    s.build(xy, 2, xy + 1, 2, 3);
    double cfs[4], nodes[2];
    EXPECT_EQ(s.coefficients(cfs, nodes, false), 2);
    // With false, the coefficients are grouped by power: both slopes (1, -1), then both constants
    // (0, 1). With true, they are grouped by segment: (1, 0), then (-1, 1). The constants belong
    // to x measured from the segment's left node, so the second is 1, where a line in plain x
    // would have 2.
    EXPECT_EQ(std::vector<double>(cfs, cfs + 4), (std::vector<double>{1.0, -1.0, 0.0, 1.0}));
    // Only the left end of each segment is listed, so the last abscissa, 2, does not appear.
    EXPECT_EQ(std::vector<double>(nodes, nodes + 2), (std::vector<double>{0.0, 1.0}));
    s.coefficients(cfs, nodes, true);
    EXPECT_EQ(std::vector<double>(cfs, cfs + 4), (std::vector<double>{1.0, 0.0, -1.0, 1.0}));
}

TEST(LinearSpline, EmptyAndSinglePointSplines)
{
    LinearSpline s;
    EXPECT_TRUE(startsWith(errorOf([&] { s(1.0); }), "In spline: LinearSpline line: "));
    EXPECT_NE(errorOf([&] { s(1.0); }).find("\nin LinearSpline::operator(), npts == 0!\n"), std::string::npos);
    EXPECT_TRUE(startsWith(errorOf([&] { s.derivative(1.0); }), "In spline: LinearSpline"));
    // Needs no points, because a straight segment has no curvature; an empty spline therefore does
    // not throw here.
    EXPECT_DOUBLE_EQ(s.secondDerivative(1.0), 0.0);

    // One point: its ordinate everywhere, also exactly at its abscissa.
    const double x = 5.0, y = 12.0;
    s.build(&x, 1, &y, 1, 1);
    EXPECT_DOUBLE_EQ(s(4.0), 12.0);
    EXPECT_DOUBLE_EQ(s(5.0), 12.0);
    EXPECT_DOUBLE_EQ(s(6.0), 12.0);
    EXPECT_DOUBLE_EQ(s.derivative(5.0), 0.0);
    // search itself still needs two points.
    EXPECT_NE(errorOf([&] { s.search(5.0); }).find("\n\nsearch(5) empty spline\n"), std::string::npos);
}

TEST(SplineSearch, KnotsBelongToTheIntervalThatStartsThere)
{
    // Ten knots make intervals 0 to 8. At 3.0 the answer is 3 and not 2, but no interval starts at
    // the last knot, so 9.0 falls in 8. Without a range check, -5 and 50 go to the end intervals.
    const double x[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const double y[10] = {};
    LinearSpline s;
    s.build(x, 1, y, 1, 10);
    // Jumps in both directions exercise the cached interval, the neighbour
    // tests and the binary searches.
    const std::pair<double, unsigned> cases[] = {{3.0, 3}, {3.5, 3}, {4.2, 4}, {0.0, 0}, {8.5, 8}, {9.0, 8},
                                                 {2.0, 2}, {7.0, 7}, {1.0, 1}, {-5.0, 0}, {50.0, 8}, {6.0, 6},
                                                 {5.99, 5}, {0.5, 0}};
    // One spline serves the lookups in this order, so each can start from the interval the one
    // before left behind. A new spline for each case would no longer test that.
    for (const auto& [at, interval] : cases)
        EXPECT_EQ(s.search(at), interval) << at;
}

TEST(CubicSpline, NaturalSplineThroughThreePoints)
{
    CubicSpline s;
    s.build(x3, 1, y3, 1, 3);
    // With zero second derivatives at the ends, the middle one, M, satisfies 4M = 6(-1 - 1), so M
    // = -3. The first slope is then 1 + 3/6 = 1.5, and the first piece is 1.5x - 0.5x^3, which
    // gives 0.6875 at 0.5.
    EXPECT_DOUBLE_EQ(s.ypNode(0), 1.5);
    EXPECT_DOUBLE_EQ(s.ypNode(1), 0.0);
    EXPECT_DOUBLE_EQ(s.ypNode(2), -1.5);
    EXPECT_DOUBLE_EQ(s(0.5), 0.6875);
    EXPECT_DOUBLE_EQ(s(1.5), 0.6875);
    // Second derivative -3 at the middle knot, 0 at the ends.
    EXPECT_NEAR(s.secondDerivative(1.0), -3.0, 1e-12);
    EXPECT_NEAR(s.secondDerivative(0.0), 0.0, 1e-12);
    EXPECT_NEAR(s.secondDerivative(2.0), 0.0, 1e-12);
    EXPECT_NEAR(s.derivative(1.0), 0.0, 1e-12);
    EXPECT_NEAR(s.thirdDerivative(0.5), -3.0, 1e-12);
    EXPECT_EQ(s.type(), 2);
}

TEST(CubicSpline, ReproducesACubicWithMatchingEndConditions)
{
    // f(x) = x^3 - 2x: f'' = 6x; with the exact end second derivatives the
    // spline is the cubic itself.
    std::vector<double> x, y;
    for (int i = 0; i <= 6; ++i) {
        // Gives -1, -0.45, 0.2 and so on up to 3.8. The steps grow, so a build that assumed equal
        // spacing would miss the cubic.
        const double xi = -1.0 + 0.5 * i * (1 + 0.1 * i); // uneven spacing
        x.push_back(xi);
        y.push_back(xi * xi * xi - 2 * xi);
    }
    CubicSpline s;
    // Both end values must be set before build, which uses them to solve for the slopes. Here they
    // are -6 and 22.8; left at zero, they would give the natural spline instead.
    s.ddy_begin = 6 * x.front();
    s.ddy_end = 6 * x.back();
    s.build(x, y);
    for (double t = x.front(); t <= x.back(); t += 0.137) {
        EXPECT_NEAR(s(t), t * t * t - 2 * t, 1e-10) << t;
        EXPECT_NEAR(s.derivative(t), 3 * t * t - 2, 1e-9) << t;
        EXPECT_NEAR(s.secondDerivative(t), 6 * t, 1e-8) << t;
    }
    // Outside the points the end cubic goes on.
    EXPECT_NEAR(s(x.back() + 0.5), std::pow(x.back() + 0.5, 3) - 2 * (x.back() + 0.5), 1e-8);
}

TEST(BesselSpline, SlopesOfNeighbouringParabolas)
{
    BesselSpline s;
    s.build(x3, 1, y3, 1, 3);
    // The parabola through the three points is 2x - x^2, with slope 2 - 2x: 2, 0 and -2 at the
    // knots.
    EXPECT_DOUBLE_EQ(s.ypNode(0), 2.0);
    EXPECT_DOUBLE_EQ(s.ypNode(1), 0.0);
    EXPECT_DOUBLE_EQ(s.ypNode(2), -2.0);
    EXPECT_EQ(s.type(), 4);
    // A parabola is reproduced at the interior knots' slopes.
    const double xs[] = {0.0, 0.5, 2.0, 3.0};
    const double ys[] = {0.0, 0.25, 4.0, 9.0};
    // The points lie on x^2, so the slopes at 0.5 and 2 must be 1 and 4. The uneven spacing
    // matters: plainly averaging the neighbouring chord slopes would give 1.5 and 3.75.
    s.build(xs, 1, ys, 1, 4);
    EXPECT_DOUBLE_EQ(s.ypNode(1), 1.0);
    EXPECT_DOUBLE_EQ(s.ypNode(2), 4.0);
}

TEST(CubicSplines, TwoPointsMakeAStraightSegment)
{
    const double x[] = {1.0, 3.0}, y[] = {2.0, 6.0};
    CubicSpline c;
    BesselSpline b;
    LinearSpline l;
    // The list type is spelled out because the three addresses have different pointer types. Calls
    // go through the base class, and type() in the message tells which spline failed.
    for (Spline* s : std::initializer_list<Spline*>{&c, &b, &l}) {
        s->build(x, 1, y, 1, 2);
        EXPECT_DOUBLE_EQ((*s)(2.0), 4.0) << s->type();
        EXPECT_DOUBLE_EQ(s->derivative(2.5), 2.0) << s->type();
    }
}

TEST(CubicSplines, RepeatedAbscissaSplitsIntoIndependentRuns)
{
    const double x[] = {0.0, 1.0, 1.0, 2.0};
    const double y[] = {0.0, 1.0, 5.0, 7.0};
    CubicSpline s;
    // The repeated 1.0 ends one run and starts the next: (0, 0) to (1, 1) with slope 1, and (1, 5)
    // to (2, 7) with slope 2. Neither run may influence the other's slopes.
    s.build(x, 1, y, 1, 4);
    EXPECT_DOUBLE_EQ(s.ypNode(0), 1.0);
    EXPECT_DOUBLE_EQ(s.ypNode(1), 1.0);
    EXPECT_DOUBLE_EQ(s.ypNode(2), 2.0);
    EXPECT_DOUBLE_EQ(s.ypNode(3), 2.0);
    EXPECT_DOUBLE_EQ(s(1.0), 5.0); // lands in the second run
    EXPECT_DOUBLE_EQ(s(0.5), 0.5);

    // A run of a single point (two non-increasing steps) takes the slope before it.
    const double xr[] = {0.0, 1.0, 0.5, 0.2, 1.0};
    // The steps from 1.0 to 0.5 and from 0.5 to 0.2 do not increase, so the runs are {0, 1}, {0.5}
    // and {0.2, 1}. The lone point has no chord of its own.
    const double yr[] = {0.0, 1.0, 3.0, 3.0, 3.8};
    BesselSpline b;
    b.build(xr, 1, yr, 1, 5);
    EXPECT_DOUBLE_EQ(b.ypNode(2), b.ypNode(1));
    // The abscissas are not sorted here, so no particular value is expected, only a finite one.
    EXPECT_TRUE(std::isfinite(b(0.6)));
}

TEST(CubicSplines, RangeCheckAndNotEnoughPoints)
{
    CubicSpline checked("checked", true);
    checked.build(x3, 1, y3, 1, 3);
    const std::string out = errorOf([&] { checked(2.5); });
    EXPECT_TRUE(startsWith(out, "In spline: checked line: ")) << out;
    EXPECT_NE(out.find(" file: "), std::string::npos);
    EXPECT_NE(out.find("\nmethod search( 2.5 ) out of range: [0, 2]\n"), std::string::npos) << out;
    // Comparisons of order with NaN are false, so a check asking only whether x is below the
    // minimum or above the maximum would let it pass.
    EXPECT_FALSE(errorOf([&] { checked(std::numeric_limits<double>::quiet_NaN()); }).empty());
    // The last abscissa itself is still in range.
    EXPECT_TRUE(errorOf([&] { checked(2.0); }).empty());

    CubicSpline c;
    // The cubic kinds need at least two points, unlike the linear spline, which accepts one. The
    // count argument decides, not the array's length.
    EXPECT_NE(errorOf([&] { c.build(x3, 1, y3, 1, 1); }).find("\nCubicSpline::build(): npts = 1 not enought points\n"),
              std::string::npos);
    BesselSpline b;
    EXPECT_NE(errorOf([&] { b.build(x3, 1, y3, 1, 0); }).find("\nBesselSpline::build(): npts = 0 not enought points\n"),
              std::string::npos);
    // The refused build leaves the spline empty, so evaluating it throws too.
    EXPECT_TRUE(startsWith(errorOf([&] { b(1.0); }), "In spline: BesselSpline"));
}

TEST(CubicSplines, RebuildReusesTheBlockAndClearEmptiesIt)
{
    std::vector<double> x(100), y(100);
    for (int i = 0; i < 100; ++i) {
        x[i] = i;
        y[i] = std::sin(0.1 * i);
    }
    CubicSpline s;
    s.build(x, y);
    const double* first = s.xData();
    // Shrinking to 50 points must keep the block, and with it the address that xData returns.
    s.build(std::vector<double>(x.begin(), x.begin() + 50), std::vector<double>(y.begin(), y.begin() + 50));
    EXPECT_EQ(s.xData(), first);
    EXPECT_EQ(s.numPoints(), 50u);
    s.build(x, y); // back to 100: fits in the slack of the first block
    EXPECT_EQ(s.xData(), first);
    s.clear();
    EXPECT_EQ(s.numPoints(), 0u);
    EXPECT_FALSE(errorOf([&] { s(1.0); }).empty());
}

TEST(Splines, InfoAndSegmentTexts)
{
    LinearSpline l("line", false);
    l.build(x3, 1, y3, 1, 3);
    std::ostringstream info, segs;
    l.printInfo(info);
    // The y range holds the smallest and largest ordinates, not the first and last, which are both
    // 0 here.
    EXPECT_EQ(info.str(), "Spline `line` of type: linear of order: 2\nxMin = 0 xMax = 2\nyMin = 0 yMax = 1\n");
    l.printSegments(segs);
    EXPECT_EQ(segs.str(), "segment N.   0 X:[ 0, 1 ] Y:[ 0, 1 ] slope: 1\n"
                          "segment N.   1 X:[ 1, 2 ] Y:[ 1, 0 ] slope: -1\n");
    BesselSpline b;
    std::ostringstream empty;
    b.printInfo(empty);
    // Without points there is no range to print, so the text stops after its first line.
    EXPECT_EQ(empty.str(), "Spline `BesselSpline` of type: bessel of order: 4\n");
    EXPECT_EQ(make_unique_LinearSpline()->splineName(), "LinearSpline");
    EXPECT_FALSE(make_unique_BesselSpline()->rangeChecked());
}

TEST(SplineSetup, BuildsFromAGenericContainer)
{
    GenericContainer gc;
    // Integers are accepted as abscissas and converted to double.
    gc["x"] = std::vector<int>{0, 1, 2};
    gc["y"] = std::vector<double>{0.0, 1.0, 0.0};
    LinearSpline l;
    l.setup(gc);
    EXPECT_EQ(l.numPoints(), 3u);
    EXPECT_DOUBLE_EQ(l(0.5), 0.5);

    gc["x"] = std::vector<double>{0, 1, 2, 3}; // the shorter length counts
    BesselSpline b;
    b.setup(gc);
    EXPECT_EQ(b.numPoints(), 3u);

    CubicSpline c;
    // Values other than zero are set first to show that setup overwrites them when the keys are
    // absent. The value 0.6875 below is again that of the natural spline.
    c.ddy_begin = 5.0;
    c.ddy_end = -5.0;
    c.setup(gc); // no ddy keys: both back to 0
    EXPECT_DOUBLE_EQ(c.ddy_begin, 0.0);
    EXPECT_DOUBLE_EQ(c.ddy_end, 0.0);
    EXPECT_DOUBLE_EQ(c(0.5), 0.6875);
    gc["ddy_begin"] = 2;
    // A complex number converts to a real one when its imaginary part is zero.
    gc["ddy_end"] = GenericContainer::complex_type(-1.0, 0.0);
    c.setup(gc);
    EXPECT_DOUBLE_EQ(c.ddy_begin, 2.0);
    EXPECT_DOUBLE_EQ(c.ddy_end, -1.0);
}

TEST(SplineSetup, ReportsMissingFieldsAndBadKinds)
{
    LinearSpline l("topo", false);
    GenericContainer onlyX;
    onlyX["x"] = std::vector<double>{0, 1};
    EXPECT_NE(errorOf([&] { l.setup(onlyX); }).find("\nSpline[topo]::setup missing `y` field!\n"), std::string::npos);
    CubicSpline c("cs", false);
    // In an empty container both fields are missing, and x is the one reported.
    EXPECT_NE(errorOf([&] { c.setup(GenericContainer()); }).find("CubicSpline[cs]::setup missing `x` field!"),
              std::string::npos);

    GenericContainer notAMap(std::vector<double>{1.0});
    // Asking a container that is not a map for a key gives false, while looking the key up throws,
    // with the caller's text in the message.
    EXPECT_FALSE(notAMap.hasKey("x"));
    EXPECT_EQ(errorOf([&] { notAMap("x", "here: "); }),
              "in GenericContainer: here: bad data type, expect: map_type but data stored is of type: vec_real_type\n");

    GenericContainer text;
    text["x"] = "0 1 2";
    text["y"] = std::vector<double>{0, 1, 2};
    EXPECT_EQ(errorOf([&] { l.setup(text); }),
              "in GenericContainer: Spline[topo]::setup, field `x'\nbad data type: `string_type' cannot be "
              "converted in `vec_real_type'\n");

    GenericContainer cplx;
    // The first element converts; the second has an imaginary part of 0.5, so the error names
    // index 1.
    cplx["x"] = std::vector<GenericContainer::complex_type>{{0, 0}, {1, 0.5}};
    cplx["y"] = std::vector<double>{0, 1};
    EXPECT_NE(errorOf([&] { l.setup(cplx); }).find("copyto_vec_int: v[1] = (1,0.5) cannot be converted to `real'"),
              std::string::npos);
}

TEST(GenericContainer, ElementCountsAndLookups)
{
    GenericContainer list(GenericContainer::vector_type{GenericContainer(1.5), GenericContainer(2.5)});
    EXPECT_EQ(list.elementCount(), 2u);
    EXPECT_EQ(list(1u).elementCount(), 1u);
    EXPECT_NE(errorOf([&] { list(2u, "w"); }).find("\noperator () const, index 2 out of range\n"), std::string::npos);
    // The old content must be replaced, not appended to; the empty container below must likewise
    // leave the vector empty.
    std::vector<double> out{9.0};
    list.copyToRealVector(out);
    EXPECT_EQ(out, (std::vector<double>{1.5, 2.5}));
    GenericContainer().copyToRealVector(out);
    EXPECT_TRUE(out.empty());
    GenericContainer(std::vector<bool>{true, false, true}).copyToRealVector(out);
    EXPECT_EQ(out, (std::vector<double>{1.0, 0.0, 1.0}));

    GenericContainer m;
    m["a"] = 1.0;
    EXPECT_EQ(m.elementCount(), 1u);
    // Lookup with parentheses throws for an absent key, whereas the brackets above create the
    // entry.
    EXPECT_NE(errorOf([&] { m("b", "w"); }).find("Cannot find key 'b'!"), std::string::npos);
    double v = 7.0;
    EXPECT_FALSE(m.readRealIfPresent("b", v));
    EXPECT_DOUBLE_EQ(v, 7.0);
    m["c"] = GenericContainer::complex_type(1.0, 2.0);
    // The key exists, but 1+2i is not a real number, so the result is false as for an absent key.
    EXPECT_FALSE(m.readRealIfPresent("c", v));
    EXPECT_EQ(GenericContainer(GenericMatrix<double>{2, 2, {1, 2, 3, 4}}).elementCount(), 4u);
}
