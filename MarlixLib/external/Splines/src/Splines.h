#pragma once
// One-dimensional interpolation: linear, cubic (end second derivatives) and
// Bessel splines, evaluated with their first three derivatives. Every spline
// carves its arrays from one memory block and reports faults by throwing
// std::runtime_error with a text that begins "In spline: <name>".

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class GenericContainer;

namespace Splines {

// Names of the type codes returned by Spline::type().
extern const char* const splineTypeName[];

// A block of doubles owned by one spline.
class Malloc {
public:
    explicit Malloc(std::string name) : name(std::move(name)) {}
    ~Malloc() { delete[] buffer; }
    Malloc(const Malloc&) = delete;
    Malloc& operator=(const Malloc&) = delete;

    // Makes room for n values (grows with one eighth of slack) and restarts
    // the carving. Throws std::runtime_error when the memory cannot be had.
    void allocate(std::uint64_t n);
    // Hands out the next n values of the block.
    double* operator()(std::uint64_t n);
    // Releases the buffer.
    void clear();

    std::uint64_t capacityCount() const { return capacity; }
    std::uint64_t reservedCount() const { return reserved; }

private:
    std::string name;
    std::uint64_t capacity = 0;
    std::uint64_t reserved = 0;
    std::uint64_t used = 0;
    double* buffer = nullptr;
};

// Interval i with X[i] <= x < X[i+1], clamped to 0 .. n-2, starting from the
// cached interval `last`.
unsigned updateSplineInterval(unsigned last, double x, const double* X, unsigned n);

class Spline {
public:
    Spline(std::string name, bool checkRange);
    virtual ~Spline();
    Spline(const Spline&) = delete;
    Spline& operator=(const Spline&) = delete;

    virtual void reserve(unsigned n) = 0;
    // Copies n points (strides incx, incy) and builds the spline.
    virtual void build(const double* x, int incx, const double* y, int incy, unsigned n);
    virtual void build() = 0;
    virtual void setup(const GenericContainer& gc);
    virtual void clear() = 0;
    virtual double operator()(double x) const = 0;
    virtual double derivative(double x) const = 0;
    virtual double secondDerivative(double x) const = 0;
    virtual double thirdDerivative(double x) const = 0;
    // Polynomial coefficients of every segment in (x - X[i]), highest power
    // first; nodes[i] = X[i]. Returns the order.
    virtual int coefficients(double cfs[], double nodes[], bool transpose) const = 0;
    virtual int order() const = 0;
    virtual void printInfo(std::ostream& s) const;
    virtual void printSegments(std::ostream& s) const = 0;
    virtual int type() const = 0;

    // Convenience for builds from vectors (the smaller length counts).
    void build(const std::vector<double>& x, const std::vector<double>& y);

    // Interval of x (see updateSplineInterval); throws for fewer than two
    // points, and outside the points when range checking is on.
    unsigned search(double x) const;

    const std::string& splineName() const { return name; }
    bool rangeChecked() const { return checkRange; }
    unsigned numPoints() const { return npts; }
    double xNode(unsigned i) const { return X[i]; }
    double yNode(unsigned i) const { return Y[i]; }
    const double* xData() const { return X; }
    const double* yData() const { return Y; }
    double xMin() const { return X[0]; }
    double xMax() const { return X[npts - 1]; }

protected:
    // Throws the spline error "In spline: <name> line: <line> file: <file>\n<message>\n".
    [[noreturn]] void fail(int line, const char* file, const std::string& message) const;
    // Reads the "x" and "y" vectors of a set-up container; `stem` names the
    // caller in the error texts ("Spline[<name>]::setup").
    void readSetupPoints(const GenericContainer& gc, const std::string& stem, std::vector<double>& x,
                         std::vector<double>& y) const;
    // Carves X, Y and, when given, the slopes from `block` for n points.
    void carveArrays(Malloc& block, unsigned n, double** slopes);
    // Releases `block` and returns to the empty state.
    void releaseArrays(Malloc& block, double** slopes);

    std::string name;
    bool checkRange;
    unsigned npts = 0;
    unsigned nptsReserved = 0;
    double* X = nullptr;
    double* Y = nullptr;
    mutable unsigned lastInterval = 0;
};

class LinearSpline : public Spline {
public:
    explicit LinearSpline(const std::string& name = "LinearSpline", bool checkRange = false);
    ~LinearSpline() override;

    using Spline::build;
    void reserve(unsigned n) override;
    void build() override {}
    void clear() override;
    double operator()(double x) const override;
    double derivative(double x) const override;
    double secondDerivative(double) const override { return 0.0; }
    double thirdDerivative(double) const override { return 0.0; }
    int coefficients(double cfs[], double nodes[], bool transpose) const override;
    int order() const override { return 2; }
    void printSegments(std::ostream& s) const override;
    int type() const override { return 1; }

private:
    Malloc baseValue;
};

// Hermite cubic through the points with one slope per point.
class CubicSplineBase : public Spline {
public:
    CubicSplineBase(const std::string& name, bool checkRange);
    ~CubicSplineBase() override;

    using Spline::build;
    void reserve(unsigned n) override;
    void clear() override;
    double operator()(double x) const override;
    double derivative(double x) const override;
    double secondDerivative(double x) const override;
    double thirdDerivative(double x) const override;
    int coefficients(double cfs[], double nodes[], bool transpose) const override;
    int order() const override { return 4; }
    void printSegments(std::ostream& s) const override;

    double ypNode(unsigned i) const { return Yp[i]; }

protected:
    // Checks that there are two points or more (else the not-enough-points
    // error naming `kind`), then computes the slopes of every run of strictly
    // increasing abscissae with buildRun(b, e). A run of one point has no slope
    // of its own: it takes the slope of the point before it (0 at the start).
    void buildRuns(const char* kind);
    // Slopes Yp[b .. e-1] of the run [b, e) of two points or more.
    virtual void buildRun(unsigned b, unsigned e) = 0;

    Malloc baseValue;
    mutable double base[4] = {};
    mutable double base_D[4] = {};
    mutable double base_DD[4] = {};
    mutable double base_DDD[4] = {};
    double* Yp = nullptr;

private:
    double combine(unsigned i, const double w[4]) const;
};

// Cubic spline with given second derivatives at the two ends (0 = natural).
class CubicSpline : public CubicSplineBase {
public:
    explicit CubicSpline(const std::string& name = "CubicSpline", bool checkRange = false);

    using CubicSplineBase::build;
    void build() override;
    void setup(const GenericContainer& gc) override;
    int type() const override { return 2; }

protected:
    void buildRun(unsigned b, unsigned e) override;

public:

    void setInitialBC(double ddy) { ddy_begin = ddy; }
    void setFinalBC(double ddy) { ddy_end = ddy; }

    double ddy_begin = 0.0;
    double ddy_end = 0.0;

private:
    std::vector<double> work; // elimination scratch, reused between builds
};

// Bessel spline: each slope is that of the parabola through the point and its
// two neighbours.
class BesselSpline : public CubicSplineBase {
public:
    explicit BesselSpline(const std::string& name = "BesselSpline", bool checkRange = false);

    using CubicSplineBase::build;
    void build() override;
    int type() const override { return 4; }

protected:
    void buildRun(unsigned b, unsigned e) override;
};

std::unique_ptr<LinearSpline> make_unique_LinearSpline();
std::unique_ptr<BesselSpline> make_unique_BesselSpline();

} // namespace Splines
