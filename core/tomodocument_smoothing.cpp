// Smoothing of the slowness model and of the ray hit counts over a window of
// cells: uniform, inverse-distance, Gaussian and ray-based kernels.

#include "grid.h"
#include "logger.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Cell centres (midpoint of the top-left and bottom-right corner nodes) and
// the window shape shared by every kernel.
class CellWindows {
public:
    // A negative size counts as 0, which leaves the cell alone in its window. Columns reach size
    // cells to each side, rows floor(size * verticalWeight): size 5 with weight 0.7 gives 3.5, so
    // 3 rows up and 3 down.
    CellWindows(const Grid& g, int size, double verticalWeight)
        : rows(g.righe), cols(g.col), size(std::max(size, 0)),
          rowReach(static_cast<int>(std::floor(std::max(size, 0) * verticalWeight))),
          cx(g.cells.size()), cz(g.cells.size())
    {
        for (std::size_t i = 0; i < g.cells.size(); ++i) {
            const GridCell& c = g.cells[i];
            // front() and back() need a node to return, so a cell without corner nodes is passed
            // over and keeps the centre (0, 0) set at construction.
            if (c.topNodes.empty() || c.bottomNodes.empty())
                continue;
            cx[i] = (c.topNodes.front()->x + c.topNodes.back()->x) / 2.0;
            cz[i] = (c.topNodes.front()->z + c.bottomNodes.back()->z) / 2.0;
        }
    }

    // Callers loop up to this number and index vectors sized by the grid's cell list, so righe *
    // col must equal the number of cells.
    int count() const { return rows * cols; }

    // f(cell index) for every window cell of cell i (the part of the window
    // inside the grid), in cell order.
    template <typename F>
    void forEachInWindow(int i, F&& f) const
    {
        // Cells are numbered row by row: with 10 columns, cell 23 is row 2, column 3.
        const int r = i / cols;
        const int c = i % cols;
        // Clamping cuts the window at the grid's edge instead of shifting it. With a reach of 1
        // both ways, a corner cell sees 4 cells and an inner one 9; the cell itself stays in its
        // window as long as the reach is not negative.
        const int r0 = std::max(r - rowReach, 0);
        const int r1 = std::min(r + rowReach, rows - 1);
        const int c0 = std::max(c - size, 0);
        const int c1 = std::min(c + size, cols - 1);
        for (int rr = r0; rr <= r1; ++rr)
            for (int cc = c0; cc <= c1; ++cc)
                f(cc + rr * cols);
    }

    // f(cell index) for every cell whose column lies within `reach` columns
    // of cell i's column, in cell order: all cells that can lie within reach
    // x cell side of cell i.
    template <typename F>
    void forEachInColumns(int i, int reach, F&& f) const
    {
        const int c = i % cols;
        const int c0 = std::max(0, c - reach);
        const int c1 = std::min(cols - 1, c + reach);
        for (int r = 0; r < rows; ++r)
            for (int cc = c0; cc <= c1; ++cc)
                f(cc + r * cols);
    }

    double dx(int a, int b) const { return cx[a] - cx[b]; }
    double dz(int a, int b) const { return cz[a] - cz[b]; }
    double distance(int a, int b) const { return std::sqrt(dx(a, b) * dx(a, b) + dz(a, b) * dz(a, b)); }

    // Nothing changes after construction, so the threads of a parallel loop share one CellWindows
    // without locking.
    const int rows;
    const int cols;
    const int size;
    const int rowReach;

private:
    std::vector<double> cx;
    std::vector<double> cz;
};

// Arithmetic window means of one or two per-cell fields.
void windowMeans(const CellWindows& w, const std::vector<double>& a, std::vector<double>& outA,
                 const std::vector<double>* b, std::vector<double>* outB)
{
    // The outputs must already have one element per cell and must not be the inputs: neighbours
    // are still read from a and b while results are written. b and outB go together, both given or
    // both null.
    const int n = w.count();
#pragma omp parallel for schedule(static) if (n >= 4096) // small grids cost more to share than to run
    for (int i = 0; i < n; ++i) {
        double sumA = 0.0;
        double sumB = 0.0;
        int count = 0;
        w.forEachInWindow(i, [&](int k) {
            sumA += a[k];
            if (b)
                sumB += (*b)[k];
            ++count;
        });
        outA[i] = sumA / count;
        if (b)
            (*outB)[i] = sumB / count;
    }
}

// Weighted window mean: sum of weight(i, k) * v[k] over sum of weights, or
// fallback[i] when the weight sum is not positive.
template <typename Weight>
void weightedWindowMeans(const CellWindows& w, const std::vector<double>& v, std::vector<double>& out,
                         Weight weight, const std::vector<double>* fallback)
{
    const int n = w.count();
#pragma omp parallel for schedule(static) if (n >= 4096)
    for (int i = 0; i < n; ++i) {
        double sumW = 0.0;
        double sumWV = 0.0;
        w.forEachInWindow(i, [&](int k) {
            const double wk = weight(i, k);
            sumW += wk;
            sumWV += wk * v[k];
        });
        // A weight sum that is zero or not a number fails this test. That happens with Gaussian
        // weights at size 0: sigma is 0, the exponent is 0 / 0, and the cell takes its fallback,
        // or 0 without one.
        out[i] = sumW > 0.0 ? sumWV / sumW : (fallback ? (*fallback)[i] : 0.0);
    }
}

// The own cell, at distance 0, gets weight 1 because 1 / d would be infinite; a cell 4 units away
// gets 0.25. Units are those of the node coordinates.
double inverseDistanceWeight(const CellWindows& w, int i, int k)
{
    const double d = w.distance(i, k);
    return d > 0.0 ? 1.0 / d : 1.0;
}

// The final divisor is the same for every k, so it cancels in the weighted mean and the exponent
// alone shapes the result: a cell at distance sigma counts exp(-0.5), about 0.61, of the cell
// itself.
double gaussianWeight(const CellWindows& w, double sigma, int i, int k)
{
    const double dx = w.dx(i, k);
    const double dz = w.dz(i, k);
    return std::exp(-(dx * dx + dz * dz) / (2.0 * sigma * sigma)) / (6.283 * sigma * sigma);
}

void logLine(const TomoDocument& doc, const std::string& text)
{
    if (doc.logger)
        doc.logger->log(text, 0);
}

// The hit count of every cell; a count vector shorter than the grid counts the
// missing cells as not crossed (and says so).
std::vector<double> hitCounts(const TomoDocument& doc, const char* caller)
{
    const std::size_t n = doc.g->cells.size();
    std::vector<double> h(n, 0.0);
    const std::size_t have = std::min(n, doc.rayHitCount.size());
    for (std::size_t i = 0; i < have; ++i)
        h[i] = doc.rayHitCount[i];
    if (have < n && doc.logger)
        doc.logger->log(std::string(caller) + ": ray hit counts cover " + std::to_string(have) + " of " +
                            std::to_string(n) + " cells; the others count as not crossed.",
                        1);
    return h;
}

} // namespace

// ---------------------------------------------------------------- slowness

std::vector<double> TomoDocument::getSmoothedSlowVector(int size, double verticalWeight)
{
    logLine(*this, "Uniform Smoothing...");
    if (!isGridInitialized("TomoDocument::getSmoothedSlowVector"))
        return {};
    const CellWindows w(*g, size, verticalWeight);
    const std::vector<double> slow = g->getSlowness();
    const std::vector<double> att = g->getAttenuationCoefficients();
    std::vector<double> outSlow(slow.size(), 0.0);
    std::vector<double> outAtt(att.size(), 0.0);
    windowMeans(w, slow, outSlow, &att, &outAtt);
    // Attenuation goes back into the grid here, while the smoothed slowness is just returned for
    // the caller to apply. Each further call therefore smooths attenuation that is already
    // smoothed.
    g->setAttenuationCoefficients(outAtt);
    return outSlow;
}

std::vector<double> TomoDocument::getLinearSmoothedSlowVector(int size, double verticalWeight)
{
    logLine(*this, "TomoDocument::getLinearSmoothedSlowVector - Linear Smoothing...");
    if (!isGridInitialized("TomoDocument::getLinearSmoothedSlowVector"))
        return {};
    const CellWindows w(*g, size, verticalWeight);
    const std::vector<double> slow = g->getSlowness();
    std::vector<double> out(slow.size(), 0.0);
    // Passing slow as fallback keeps a cell's own slowness when its weights give no usable sum.
    // Attenuation is left alone here, unlike in the uniform version.
    weightedWindowMeans(w, slow, out, [&](int i, int k) { return inverseDistanceWeight(w, i, k); }, &slow);
    return out;
}

std::vector<double> TomoDocument::getGaussianSmoothedSlowVector(int size, double verticalWeight)
{
    logLine(*this, "TomoDocument::getGaussianSmoothedSlowVector - Gaussian Smoothing...");
    if (!isGridInitialized("TomoDocument::getGaussianSmoothedSlowVector"))
        return {};
    const CellWindows w(*g, size, verticalWeight);
    const double sigma = size / 1.4;
    const std::vector<double> slow = g->getSlowness();
    std::vector<double> out(slow.size(), 0.0);
    weightedWindowMeans(w, slow, out, [&](int i, int k) { return gaussianWeight(w, sigma, i, k); }, &slow);
    return out;
}

std::vector<double> TomoDocument::getGeoStatSmoothing(int size, double verticalWeight)
{
    if (!isGridInitialized("TomoDocument::getGeoStatSmoothing"))
        return {};
    const CellWindows w(*g, size, verticalWeight);
    const std::vector<double> slow = g->getSlowness();
    const std::vector<double> att = g->getAttenuationCoefficients();
    const std::vector<double> hits = hitCounts(*this, "TomoDocument::getGeoStatSmoothing");
    const double rho = size * g->aLato;
    const int n = w.count();

    // Fill the cells no ray crossed from the crossed cells within rho, weighted
    // by exp(-d^4 / (2 ln(V)^2)) with V the velocity of the cell being filled.
    std::vector<double> fillSlow(slow);
    std::vector<double> fillAtt(att);
#pragma omp parallel for schedule(dynamic, 64) if (n >= 1024)
    // Crossed cells finish at once and the others scan whole columns, so chunks are dealt out
    // dynamically to even out the load.
    for (int i = 0; i < n; ++i) {
        if (hits[i] > 0.0)
            continue;
        const double L = std::log(velocityOfSlowness(slow[i]));
        double sumW = 0.0;
        double sumWV = 0.0;
        double sumWA = 0.0;
        w.forEachInColumns(i, w.size, [&](int k) {
            if (!(hits[k] > 0.0))
                return;
            const double d = w.distance(i, k);
            if (!(d < rho))
                return;
            // The fourth power makes a flat top and a sharp drop: for V = 1000, L is about 6.91
            // and 2 L^2 about 95.4, so the weight is 0.99 at d = 1, 0.43 at d = 3 and 0.001 at d =
            // 5.
            const double wk = std::exp(-(d * d * d * d) / (2.0 * L * L));
            sumW += wk;
            sumWV += wk * velocityOfSlowness(slow[k]);
            sumWA += wk * att[k];
        });
        // No crossed cell in range, or weights that all vanished (or V = 1):
        // the cell keeps its own values.
        if (sumW > 0.0 && std::isfinite(sumW)) {
            // The mean is taken over velocities and then inverted: 1000 and 3000 with equal
            // weights give 2000 and a slowness of 0.0005, where a mean of slownesses would have
            // meant 1500.
            fillSlow[i] = 1.0 / (sumWV / sumW);
            fillAtt[i] = sumWA / sumW;
        }
    }

    std::vector<double> outSlow(n, 0.0);
    std::vector<double> outAtt(n, 0.0);
    // Second pass: the uniform window runs over crossed and filled cells alike, so crossed cells
    // change too.
    windowMeans(w, fillSlow, outSlow, &fillAtt, &outAtt);
    g->setAttenuationCoefficients(outAtt);
    return outSlow;
}

// ---------------------------------------------------------------- ray density

void TomoDocument::updateInfoDensity(bool symmetric, int smoothingType, int smoothingSize, bool horizontalLayering)
{
    // Horizontal layering wins over symmetric. For size 4 the rows reached up and down are 0 with
    // layering, 4 when symmetric and 2 otherwise (floor of 2.8).
    const double verticalWeight = horizontalLayering ? 0.0 : (symmetric ? 1.0 : 0.7);
    // Any number other than 1, 2 or 3 selects the uniform mean. Without a grid the chosen method
    // returns an empty vector, which replaces the old info_density.
    switch (smoothingType) {
    case 1:
        info_density = getLinearRayDensityVector(smoothingSize, verticalWeight);
        break;
    case 2:
        info_density = getGaussianRayDensityVector(smoothingSize, verticalWeight);
        break;
    case 3:
        info_density = getGeoStatRayDensityVector(smoothingSize, verticalWeight);
        break;
    default:
        info_density = getSmoothedRayDensityVector(smoothingSize, verticalWeight);
        break;
    }
}

std::vector<double> TomoDocument::getSmoothedRayDensityVector(int size, double verticalWeight)
{
    logLine(*this, "Uniform RayDensity Smoothing");
    if (!isGridInitialized("TomoDocument::getSmoothedRayDensityVector"))
        return {};
    logLine(*this, std::to_string(size));
    const CellWindows w(*g, size, verticalWeight);
    const std::vector<double> h = hitCounts(*this, "TomoDocument::getSmoothedRayDensityVector");
    std::vector<double> out(h.size(), 0.0);
    windowMeans(w, h, out, nullptr, nullptr);
    return out;
}

std::vector<double> TomoDocument::getLinearRayDensityVector(int size, double verticalWeight)
{
    logLine(*this, "Linear RayDensity Smoothing");
    if (!isGridInitialized("TomoDocument::getLinearRayDensityVector"))
        return {};
    logLine(*this, std::to_string(size));
    const CellWindows w(*g, size, verticalWeight);
    const std::vector<double> h = hitCounts(*this, "TomoDocument::getLinearRayDensityVector");
    std::vector<double> out(h.size(), 0.0);
    weightedWindowMeans(w, h, out, [&](int i, int k) { return inverseDistanceWeight(w, i, k); }, nullptr);
    return out;
}

std::vector<double> TomoDocument::getGaussianRayDensityVector(int size, double verticalWeight)
{
    logLine(*this, "Gaussian RayDensity Smoothing");
    if (!isGridInitialized("TomoDocument::getGaussianRayDensityVector"))
        return {};
    logLine(*this, std::to_string(size));
    const CellWindows w(*g, size, verticalWeight);
    const double sigma = size / 1.4;
    const std::vector<double> h = hitCounts(*this, "TomoDocument::getGaussianRayDensityVector");
    std::vector<double> out(h.size(), 0.0);
    weightedWindowMeans(w, h, out, [&](int i, int k) { return gaussianWeight(w, sigma, i, k); }, nullptr);
    return out;
}

std::vector<double> TomoDocument::getGeoStatRayDensityVector(int size, double verticalWeight)
{
    if (!isGridInitialized("TomoDocument::getGeoStatRayDensityVector"))
        return {};
    const CellWindows w(*g, size, verticalWeight);
    const std::vector<double> h = hitCounts(*this, "TomoDocument::getGeoStatRayDensityVector");
    const std::vector<double> slow = g->getSlowness();
    const double reach = w.size * g->aLato;
    // Compared with squared distances below, so the true limit is sqrt(2) * reach, wider than the
    // rho of getGeoStatSmoothing.
    const double reach2 = 2.0 * reach * reach;
    // Has to cover that wider circle: for size 4, sqrt(2) * 4 is 5.66, floored to 5, plus 1 gives
    // 6 columns each side.
    const int columns = static_cast<int>(std::floor(std::sqrt(2.0) * w.size)) + 1;
    const int n = w.count();

    std::vector<double> filled(h);
    for (int i = 0; i < n; ++i) {
        if (h[i] > 0.0)
            continue;
        const double L = std::log(velocityOfSlowness(slow[i]));
        double sumW = 0.0;
        double sumWH = 0.0;
        bool any = false;
        w.forEachInColumns(i, columns, [&](int k) {
            if (!(h[k] > 0.0))
                return;
            const double dx = w.dx(i, k);
            const double dz = w.dz(i, k);
            const double d2 = dx * dx + dz * dz;
            if (!(d2 < reach2))
                return;
            any = true;
            // Falls with the squared distance, not its fourth power as in getGeoStatSmoothing, so
            // distant cells fade more slowly.
            const double wk = std::exp(-d2 / (2.0 * L * L));
            sumW += wk;
            sumWH += wk * h[k];
        });
        // Vanishing weights (or V = 1) leave the cell as if nothing were in reach.
        if (any && sumW > 0.0 && std::isfinite(sumW))
            filled[i] = 1.0 / (sumWH / sumW);
    }

    std::vector<double> out(n, 0.0);
    windowMeans(w, filled, out, nullptr, nullptr);
    return out;
}
