// Random, often inconsistent surveys through ray tracing, inversion,
// smoothing, ray density and model backup: nothing may crash, hang or index
// out of range; a survey that cannot be traced is refused.

#include "Splines.h"
#include "grid.h"
#include "tomodocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Random input has no known right answer, so the checks cover only node ranges and container
// sizes. A crash or an out-of-range index shows up while the calls run.
TEST(RayTracingFuzz, RandomSurveysNeverCrash)
{
    // The fixed seed draws the same surveys on every run with a given standard library, so the
    // traced round number is enough to find a failure again.
    std::mt19937 rng(424242);
    // Bounds in either order: a spread shorter than a metre asks for (0, length - 1).
    auto uniform = [&](double a, double b) {
        // With cols 1 and side 0.5 the length is 0.5 and the call asks for (0, -0.5); the
        // distribution requires its lower bound first.
        return std::uniform_real_distribution<double>(std::min(a, b), std::max(a, b))(rng);
    };
    auto integer = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        TomoDocument doc;
        const int cols = integer(1, 8);
        const int rows = integer(1, 5);
        const int nV = integer(2, 5);
        const double side = uniform(0.5, 3.0);
        const double length = cols * side;

        const int spreads = integer(0, 3);
        for (int s = 0; s < spreads; ++s) {
            std::vector<Point2D> spread(integer(0, 6));
            for (Point2D& p : spread)
                p = {integer(0, 9) == 0 ? uniform(-20.0, 2.0 * length) : uniform(0.0, length - 1.0), uniform(-5.0, 5.0)};
            doc.goephonesStringSet.push_back(spread);
        }
        const int shots = integer(0, 5);
        for (int k = 0; k < shots; ++k) {
            TravelTime t;
            // Valid indexes run from 0 to spreads - 1, so both ends of this range name no spread.
            // With no spreads at all, every shot is left without one.
            t.indexStesa = integer(-1, spreads);
            t.shotPos2d = {integer(0, 9) == 0 ? uniform(-20.0, 2.0 * length) : uniform(0.0, length - 1.0), 0.0};
            // Measured and calculated times get lengths drawn apart from each other and from the
            // spread's receiver count, so the three seldom agree.
            t.ttMisurati.resize(integer(0, 7));
            for (double& v : t.ttMisurati)
                v = integer(0, 3) == 0 ? pickstate::Rejected : uniform(-0.01, 0.05);
            t.ttCalcolati.resize(integer(0, 7), 0.0);
            doc.ttArray.push_back(t);
        }
        const int records = integer(0, shots);
        for (int k = 0; k < records; ++k) {
            signal_decay rec(static_cast<unsigned>(integer(0, 7)), nullptr);
            rec.refReceiver = integer(-2, 8);
            for (double& a : rec.attenuation)
                a = uniform(-1.0, 10.0);
            doc.att_array.push_back(rec);
        }
        doc.has_attenuation = integer(0, 1) == 1;
        doc.xOffset = 0.0;

        doc.spEl = new Splines::LinearSpline("LinearSpline");
        doc.spEl->build(std::vector<double>{0.0, length / 2.0, length}, std::vector<double>{uniform(0, 3), uniform(0, 3), uniform(0, 3)});
        std::vector<double> slowness(rows * cols);
        // About one cell in sixteen gets a zero or negative slowness; the others match velocities
        // of 200 to 3000, about 0.005 down to 0.00033.
        for (double& s : slowness)
            s = integer(0, 15) == 0 ? (integer(0, 1) ? 0.0 : -1e-3) : 1.0 / uniform(200.0, 3000.0);
        doc.g = new Grid(rows, cols, nV, side, slowness, *doc.spEl);
        // A quarter of the rounds start with hit counts that may be too short or too long for the
        // grid.
        if (integer(0, 3) == 0)
            doc.rayHitCount.assign(integer(0, rows * cols + 2), 1);

        // The backup has to come before the inversion, as the restore at the end of the round
        // relies on it.
        doc.backup_tomography_model();
        doc.computeOnlyRay();
        for (const auto& p : doc.rays)
            for (int node : p)
                ASSERT_TRUE(node >= 0 && node < doc.g->nodeCount());
        const int types[] = {0, 1, 2, 3, 9};
        const std::vector<double> s =
            doc.runTomography(integer(-1, 3), integer(-2, 4), integer(0, 1) == 1, integer(0, 1) == 1,
                              types[integer(0, 4)], integer(0, 1) == 1, uniform(0.1, 2.5));
        ASSERT_NE(doc.g, nullptr);
        // An empty result is accepted as a refusal. Otherwise the hit counts must fit the grid,
        // whatever length they started with.
        if (!s.empty()) {
            ASSERT_EQ(s.size(), doc.g->cells.size());
            ASSERT_EQ(doc.rayHitCount.size(), doc.g->cells.size());
        }
        doc.updateInfoDensity(integer(0, 1) == 1, integer(0, 4), integer(-1, 3), integer(0, 1) == 1);
        ASSERT_EQ(doc.info_density.size(), doc.g->cells.size());
        // In a third of the rounds the restore has to work without the spline; clearing the
        // pointer keeps it from reaching freed memory.
        if (integer(0, 2) == 0) {
            delete doc.spEl;
            doc.spEl = nullptr;
        }
        doc.restore_tomography_model();
        ASSERT_NE(doc.g, nullptr);
        ASSERT_EQ(doc.g->cells.size(), std::size_t(rows * cols));
    }
}

} // namespace
