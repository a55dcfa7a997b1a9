#include "Splines.h"

namespace Splines {

BesselSpline::BesselSpline(const std::string& name_, bool checkRange_) : CubicSplineBase(name_, checkRange_) {}

// For each run of strictly increasing abscissae: interior slopes of the
// parabola through three neighbouring points, end slopes extrapolated from the
// two end secants.
void BesselSpline::build() { buildRuns("BesselSpline"); }

void BesselSpline::buildRun(unsigned b, unsigned e)
{
    const unsigned n = e - b;
    const double* x = X + b;
    const double* y = Y + b;
    double* yp = Yp + b;
    auto secant = [&](unsigned k) { return (y[k + 1] - y[k]) / (x[k + 1] - x[k]); };
    if (n == 2) {
        yp[0] = yp[1] = secant(0);
    } else {
        for (unsigned k = 1; k + 1 < n; ++k) {
            const double hPrev = x[k] - x[k - 1];
            const double h = x[k + 1] - x[k];
            yp[k] = (h * secant(k - 1) + hPrev * secant(k)) / (hPrev + h);
        }
        yp[0] = 1.5 * secant(0) - 0.5 * secant(1);
        yp[n - 1] = 1.5 * secant(n - 2) - 0.5 * secant(n - 3);
    }
}

} // namespace Splines
