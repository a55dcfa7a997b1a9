/*
 * Stores points in a single block per spline, finds the interval of an abscissa and evaluates the
 * piecewise polynomial there. A build goes through reserve(), which carves the arrays, then copies
 * the points, sets npts and calls the virtual build() for the slopes. Cubic evaluation calls
 * search() and then weights the two end values and two end slopes of the interval. The last
 * interval found is cached in the spline, so nearby queries are cheap, but even const evaluation
 * changes state.
 */
#include "Splines.h"

#include "GenericContainer.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>

namespace Splines {

// Indexed by type(), so the order is fixed by the codes the classes return: 1 linear, 2 cubic, 4
// bessel.
const char* const splineTypeName[] = {"constant", "linear", "cubic",     "akima",      "bessel",
                                      "pchip",    "quintic", "hermite",  "spline set", "b-spline"};

namespace {

std::string num(double v)
{
    std::ostringstream s;
    s << v;
    return s.str();
}

} // namespace

// ---------------------------------------------------------------- Malloc

void Malloc::allocate(std::uint64_t n)
{
    if (n > reserved) {
        // The old buffer is freed and the counters are zeroed before the new request, so a failed
        // allocation leaves an empty block that can still be destroyed. Old contents are not
        // carried over.
        delete[] buffer;
        buffer = nullptr;
        reserved = 0;
        capacity = 0;
        used = 0;
        // The slack lets a slightly larger rebuild reuse the buffer: 800 values reserve 900.
        const std::uint64_t want = n + n / 8;
        try {
            buffer = new double[want];
        } catch (const std::exception& e) {
            std::ostringstream msg;
            msg << "Memory allocation failed: " << e.what() << "\nTry to allocate " << n * sizeof(double)
                << " bytes for " << name << "\n";
            std::cerr << msg.str();
            throw std::runtime_error(msg.str());
        }
        reserved = want;
    }
    // The limit is the requested count, not the reserved one, so carving into the slack is an
    // error.
    capacity = n;
    used = 0;
}

double* Malloc::operator()(std::uint64_t n)
{
    const std::uint64_t offset = used;
    // Counted before the check, so after a failed request the block stays exhausted until
    // allocate() or clear().
    used += n;
    if (used > capacity) {
        std::ostringstream msg;
        msg << "\nMalloc<" << name << ">::operator () (" << n << ") -- SplineMalloc EXAUSTED\n"
            << "request = " << used << " > " << capacity << " = available\n";
        throw std::runtime_error(msg.str());
    }
    return buffer + offset;
}

void Malloc::clear()
{
    delete[] buffer;
    buffer = nullptr;
    capacity = reserved = used = 0;
}

// ---------------------------------------------------------------- search

unsigned updateSplineInterval(unsigned last, double x, const double* X, unsigned n)
{
    // Two points have a single interval, and fewer have none, so there is nothing to search.
    if (n < 3)
        return 0;
    // The cached interval may come from a larger set of points; clamping keeps X[i + 1] inside the
    // array.
    unsigned i = std::min(last, n - 2);
    unsigned result = i;
    // Tries the cached interval first, then its neighbour, and bisects after that. The abscissae
    // must be ascending. A NaN fails both comparisons and keeps the cached interval.
    if (x >= X[i + 1]) {
        // Handles the last interval and everything to its right, including x equal to the last
        // point; it also keeps the X[i + 2] read below within the array.
        if (x >= X[n - 2]) {
            result = n - 2;
        } else if (x < X[i + 2]) {
            result = i + 1;
        } else {
            // With X = 0, 1, 2, 3, 4, 5 and i = 0, x = 3.5 finds j = 4 and gives interval 3, while
            // x = 3 finds j = 3 exactly and also gives 3.
            const double* p = std::lower_bound(X + i, X + n, x);
            const unsigned j = static_cast<unsigned>(p - X);
            result = (j < n && X[j] == x) ? j : (j > 0 ? j - 1 : 0);
        }
    } else if (x < X[i]) {
        if (x < X[1] || i == 0) {
            result = 0;
        } else if (x >= X[i - 1]) {
            result = i - 1;
        } else {
            const double* p = std::lower_bound(X, X + i, x);
            const unsigned j = static_cast<unsigned>(p - X);
            result = (j < i && X[j] == x) ? j : (j > 0 ? j - 1 : 0);
        }
    }
    return std::min(result, n - 2);
}

// ---------------------------------------------------------------- Spline

Spline::Spline(std::string name_, bool checkRange_) : name(std::move(name_)), checkRange(checkRange_) {}

Spline::~Spline() = default;

void Spline::fail(int line, const char* file, const std::string& message) const
{
    std::ostringstream s;
    s << "In spline: " << name << " line: " << line << " file: " << file << "\n" << message << "\n";
    throw std::runtime_error(s.str());
}

void Spline::build(const double* x, int incx, const double* y, int incy, unsigned n)
{
    // Frees or overwrites the current arrays, so x and y must not point into this spline's own
    // data.
    reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        // The cast makes the product signed; with a negative stride, unsigned arithmetic would
        // wrap. A stride of 2 reads x[0], x[2], x[4].
        X[i] = x[static_cast<std::ptrdiff_t>(i) * incx];
        Y[i] = y[static_cast<std::ptrdiff_t>(i) * incy];
    }
    // Must precede build(), which takes its point count from npts.
    npts = n;
    build();
}

void Spline::build(const std::vector<double>& x, const std::vector<double>& y)
{
    build(x.data(), 1, y.data(), 1, static_cast<unsigned>(std::min(x.size(), y.size())));
}

void Spline::readSetupPoints(const GenericContainer& gc, const std::string& stem, std::vector<double>& x,
                             std::vector<double>& y) const
{
    if (!gc.hasKey("x"))
        fail(__LINE__, __FILE__, stem + " missing `x` field!");
    if (!gc.hasKey("y"))
        fail(__LINE__, __FILE__, stem + " missing `y` field!");
    gc("x").copyToRealVector(x, stem + ", field `x'");
    gc("y").copyToRealVector(y, stem + ", field `y'");
}

void Spline::setup(const GenericContainer& gc)
{
    std::vector<double> x, y;
    readSetupPoints(gc, "Spline[" + name + "]::setup", x, y);
    build(x, y);
}

void Spline::carveArrays(Malloc& block, unsigned n, double** slopes)
{
    // The request matches the carvings below exactly: 100 points with slopes need 300 values.
    block.allocate((slopes ? 3ULL : 2ULL) * n);
    nptsReserved = n;
    X = block(n);
    Y = block(n);
    if (slopes)
        *slopes = block(n);
    lastInterval = 0;
    // The spline counts as empty until the points have been copied in.
    npts = 0;
}

void Spline::releaseArrays(Malloc& block, double** slopes)
{
    block.clear();
    npts = nptsReserved = 0;
    X = Y = nullptr;
    if (slopes)
        *slopes = nullptr;
}

unsigned Spline::search(double x) const
{
    if (npts <= 1)
        fail(__LINE__, __FILE__, "\nsearch(" + num(x) + ") empty spline");
    // Written as a negation so that NaN is rejected too; both end points are accepted.
    if (checkRange && !(x >= X[0] && x <= X[npts - 1]))
        fail(__LINE__, __FILE__,
             "method search( " + num(x) + " ) out of range: [" + num(X[0]) + ", " + num(X[npts - 1]) + "]");
    // The cache is written without synchronisation, so threads that evaluate the same spline need
    // a lock.
    lastInterval = updateSplineInterval(lastInterval, x, X, npts);
    return lastInterval;
}

void Spline::printInfo(std::ostream& s) const
{
    s << "Spline `" << name << "` of type: " << splineTypeName[type()] << " of order: " << order();
    if (npts > 0) {
        // These are the extremes of the points; a cubic may go beyond them between points.
        const auto [lo, hi] = std::minmax_element(Y, Y + npts);
        s << "\nxMin = " << X[0] << " xMax = " << X[npts - 1] << "\nyMin = " << *lo << " yMax = " << *hi;
    }
    s << "\n";
}

// ---------------------------------------------------------------- LinearSpline

LinearSpline::LinearSpline(const std::string& name_, bool checkRange_)
    : Spline(name_, checkRange_), baseValue(name_ + "_memory")
{
}

LinearSpline::~LinearSpline() = default;

void LinearSpline::reserve(unsigned n) { carveArrays(baseValue, n, nullptr); }

void LinearSpline::clear() { releaseArrays(baseValue, nullptr); }

// Holds the end values outside the points. Numbers out of range are answered before search(), so
// range checking does not make them throw here.
double LinearSpline::operator()(double x) const
{
    if (npts == 0)
        fail(__LINE__, __FILE__, "in LinearSpline::operator(), npts == 0!");
    if (x < X[0] || npts == 1)
        return Y[0];
    if (x > X[npts - 1])
        return Y[npts - 1];
    const unsigned i = search(x);
    // On [0, 4] with values 2 and 10, x = 1 gives t = 0.25 and 0.75 * 2 + 0.25 * 10 = 4.
    const double t = (x - X[i]) / (X[i + 1] - X[i]);
    return (1 - t) * Y[i] + t * Y[i + 1];
}

double LinearSpline::derivative(double x) const
{
    if (npts == 0)
        fail(__LINE__, __FILE__, "in LinearSpline::derivative(), the spline has no points!");
    // Zero outside matches the constant extension of the value. At an interior point the slope is
    // that of the segment to its right.
    if (npts == 1 || x < X[0] || x > X[npts - 1])
        return 0.0;
    const unsigned i = search(x);
    return (Y[i + 1] - Y[i]) / (X[i + 1] - X[i]);
}

// Needs room for 2 * (npts - 1) coefficients and npts - 1 nodes. Two segments are laid out slope0,
// y0, slope1, y1 when transposed, else slope0, slope1, y0, y1. With fewer than two points nothing
// is written.
int LinearSpline::coefficients(double cfs[], double nodes[], bool transpose) const
{
    if (npts < 2)
        return 2;
    const unsigned segments = npts - 1;
    for (unsigned i = 0; i < segments; ++i) {
        nodes[i] = X[i];
        const double slope = (Y[i + 1] - Y[i]) / (X[i + 1] - X[i]);
        if (transpose) {
            cfs[2 * i] = slope;
            cfs[2 * i + 1] = Y[i];
        } else {
            cfs[i] = slope;
            cfs[segments + i] = Y[i];
        }
    }
    return 2;
}

void LinearSpline::printSegments(std::ostream& s) const
{
    for (unsigned i = 0; i + 1 < npts; ++i)
        s << "segment N." << std::setw(4) << i << " X:[ " << X[i] << ", " << X[i + 1] << " ] Y:[ " << Y[i]
          << ", " << Y[i + 1] << " ] slope: " << (Y[i + 1] - Y[i]) / (X[i + 1] - X[i]) << "\n";
}

// ---------------------------------------------------------------- CubicSplineBase

CubicSplineBase::CubicSplineBase(const std::string& name_, bool checkRange_)
    : Spline(name_, checkRange_), baseValue(name_ + "_memory")
{
}

CubicSplineBase::~CubicSplineBase() = default;

void CubicSplineBase::reserve(unsigned n) { carveArrays(baseValue, n, &Yp); }

void CubicSplineBase::clear() { releaseArrays(baseValue, &Yp); }

void CubicSplineBase::buildRuns(const char* kind)
{
    if (npts < 2)
        fail(__LINE__, __FILE__,
             std::string(kind) + "::build(): npts = " + std::to_string(npts) + " not enought points");
    // X = 0, 1, 2, 2, 3 splits into the runs [0, 3) and [3, 5). Going left to right matters, since
    // a single point copies the slope already computed before it.
    for (unsigned b = 0; b < npts;) {
        unsigned e = b + 1;
        while (e < npts && X[e] > X[e - 1])
            ++e;
        if (e - b == 1)
            Yp[b] = b > 0 ? Yp[b - 1] : 0.0;
        else
            buildRun(b, e);
        b = e;
    }
}

// The weights are ordered left value, right value, left slope, right slope; the four basis arrays
// follow this order.
double CubicSplineBase::combine(unsigned i, const double w[4]) const
{
    return w[0] * Y[i] + w[1] * Y[i + 1] + w[2] * Yp[i] + w[3] * Yp[i + 1];
}

// At t = 0 the weights are 1, 0, 0, 0 and at t = 1 they are 0, 1, 0, 0, so the curve meets the
// points. Without range checking, x outside the points extends the cubic of the end segment.
double CubicSplineBase::operator()(double x) const
{
    const unsigned i = search(x);
    const double h = X[i + 1] - X[i];
    const double a = x - X[i];
    const double t = a / h;
    const double c = (3 - 2 * t) * t * t;
    base[0] = 1 - c;
    base[1] = c;
    // The slope weights use a = t * h, which converts slopes per unit of x to the unit interval.
    base[2] = (t - 1) * (t - 1) * a;
    base[3] = t * (t - 1) * a;
    return combine(i, base);
}

double CubicSplineBase::derivative(double x) const
{
    const unsigned i = search(x);
    const double h = X[i + 1] - X[i];
    const double t = (x - X[i]) / h;
    base_D[0] = 6 * t * (t - 1) / h;
    // The two value weights sum to 1 in the function itself, so their derivatives must cancel.
    base_D[1] = -base_D[0];
    base_D[2] = 3 * t * t - 4 * t + 1;
    base_D[3] = 3 * t * t - 2 * t;
    return combine(i, base_D);
}

double CubicSplineBase::secondDerivative(double x) const
{
    const unsigned i = search(x);
    const double h = X[i + 1] - X[i];
    const double t = (x - X[i]) / h;
    base_DD[0] = (12 * t - 6) / (h * h);
    base_DD[1] = -base_DD[0];
    base_DD[2] = (6 * t - 4) / h;
    base_DD[3] = (6 * t - 2) / h;
    return combine(i, base_DD);
}

// Constant within a segment: x merely selects the interval, and the result may jump at a point.
double CubicSplineBase::thirdDerivative(double x) const
{
    const unsigned i = search(x);
    const double h = X[i + 1] - X[i];
    base_DDD[0] = 12 / (h * h * h);
    base_DDD[1] = -base_DDD[0];
    base_DDD[2] = base_DDD[3] = 6 / (h * h);
    return combine(i, base_DDD);
}

int CubicSplineBase::coefficients(double cfs[], double nodes[], bool transpose) const
{
    if (npts < 2)
        return 4;
    const unsigned segments = npts - 1;
    for (unsigned i = 0; i < segments; ++i) {
        nodes[i] = X[i];
        const double h = X[i + 1] - X[i];
        const double d = (Y[i + 1] - Y[i]) / h;
        // For h = 1, values 0 and 1 and zero slopes, d = 1 and the coefficients are -2, 3, 0, 0,
        // that is 3t^2 - 2t^3.
        const double c[4] = {(Yp[i] + Yp[i + 1] - 2 * d) / (h * h), (3 * d - 2 * Yp[i] - Yp[i + 1]) / h, Yp[i],
                             Y[i]};
        for (unsigned k = 0; k < 4; ++k) {
            if (transpose)
                cfs[4 * i + k] = c[k];
            else
                cfs[k * segments + i] = c[k];
        }
    }
    return 4;
}

void CubicSplineBase::printSegments(std::ostream& s) const
{
    for (unsigned i = 0; i + 1 < npts; ++i)
        s << "segment N." << std::setw(4) << i << " X:[" << X[i] << ", " << X[i + 1] << "] Y:[" << Y[i] << ", "
          << Y[i + 1] << "] Yp:[" << Yp[i] << ", " << Yp[i + 1] << "] slope: " << (Y[i + 1] - Y[i]) / (X[i + 1] - X[i])
          << "\n";
}

// The caller owns the result, which has no points until it is built and does not check ranges.
std::unique_ptr<LinearSpline> make_unique_LinearSpline()
{
    return std::make_unique<LinearSpline>("LinearSpline", false);
}

std::unique_ptr<BesselSpline> make_unique_BesselSpline()
{
    return std::make_unique<BesselSpline>("BesselSpline", false);
}

} // namespace Splines
