/*
 * Computes cubic spline slopes by solving for the second derivatives at the points. setup() stores
 * the end conditions before it triggers the build; build() sizes the scratch space, and
 * buildRuns() calls buildRun() for each run of two points or more.
 */
#include "GenericContainer.h"
#include "Splines.h"

#include <algorithm>

namespace Splines {

CubicSpline::CubicSpline(const std::string& name_, bool checkRange_) : CubicSplineBase(name_, checkRange_) {}

// For each run of strictly increasing abscissae: second derivatives M from the
// tridiagonal system of the natural-type spline (ends given), then the slopes.
void CubicSpline::build()
{
    // Room for M and cp at the longest possible run, n = npts; shorter runs reuse the front.
    if (work.size() < 2ULL * npts)
        work.resize(2ULL * npts);
    buildRuns("CubicSpline");
}

void CubicSpline::buildRun(unsigned b, unsigned e)
{
    const unsigned n = e - b;
    const double* x = X + b;
    const double* y = Y + b;
    double* yp = Yp + b;
    double* M = work.data();
    double* cp = work.data() + n;
    // The given end values apply just at the outer ends of the data; a run that starts or stops at
    // an interior break gets 0 there.
    M[0] = b == 0 ? ddy_begin : 0.0;
    M[n - 1] = e == npts ? ddy_end : 0.0;
    if (n >= 3) {
        // Forward elimination over the interior rows 1 .. n-2 (no pivoting).
        for (unsigned k = 1; k + 1 < n; ++k) {
            const double hPrev = x[k] - x[k - 1];
            const double h = x[k + 1] - x[k];
            const double span = x[k + 1] - x[k - 1];
            const double mu = hPrev / span;
            const double lambda = h / span;
            double rhs = 6.0 * ((y[k + 1] - y[k]) / h - (y[k] - y[k - 1]) / hPrev) / span;
            if (k == 1)
                rhs -= mu * M[0];
            if (k + 2 == n)
                rhs -= lambda * M[n - 1];
            // M[0] is known and already moved to the right-hand side, so row 1 has nothing to
            // eliminate.
            const double sub = k == 1 ? 0.0 : mu;
            const double denom = 2.0 - sub * cp[k - 1];
            cp[k] = lambda / denom;
            M[k] = (rhs - sub * (k == 1 ? 0.0 : M[k - 1])) / denom;
        }
        // Back substitution (M[n-2] is already final).
        for (unsigned k = n - 2; k >= 2; --k)
            M[k - 1] -= cp[k - 1] * M[k];
    }
    // For (0,0), (1,1), (2,0) with zero ends, M[1] = -3 and the slopes are 1.5, 0 and -1.5.
    for (unsigned k = 0; k + 1 < n; ++k) {
        const double h = x[k + 1] - x[k];
        yp[k] = (y[k + 1] - y[k]) / h - h * (M[k] / 3.0 + M[k + 1] / 6.0);
    }
    yp[n - 1] = yp[n - 2] + (x[n - 1] - x[n - 2]) * (M[n - 2] + M[n - 1]) / 2.0;
}

void CubicSpline::setup(const GenericContainer& gc)
{
    std::vector<double> xs, ys;
    readSetupPoints(gc, "CubicSpline[" + name + "]::setup", xs, ys);
    // Absent fields mean 0, so values set earlier through setInitialBC() or setFinalBC() are
    // dropped.
    ddy_begin = 0.0;
    ddy_end = 0.0;
    gc.readRealIfPresent("ddy_begin", ddy_begin);
    gc.readRealIfPresent("ddy_end", ddy_end);
    Spline::build(xs, ys);
}

} // namespace Splines
