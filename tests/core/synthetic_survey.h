#pragma once
// Synthetic refraction surveys for the ray tracing and inversion tests and
// benchmarks: one spread of geophones along a line with a given topography,
// shots on the line, a grid hung beneath the topography, and picks computed
// by the forward model itself.

#include "Splines.h"
#include "grid.h"
#include "raytracing.h"
#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace synthetic {

struct SurveyLayout {
    int geophones = 48;
    double spacing = 2.0;
    double firstGeophone = 0.0;
    std::vector<double> shots;                                     // line positions
    std::function<double(double)> elevation = [](double) { return 0.0; }; // of a line position
    double cellSide = 1.0;
    int rows = 20;
    int nodesPerSide = 4;
};

// Shots spread evenly from the first to the last geophone.
inline std::vector<double> evenShots(const SurveyLayout& l, int count)
{
    std::vector<double> xs;
    const double last = l.firstGeophone + (l.geophones - 1) * l.spacing;
    for (int i = 0; i < count; ++i)
        xs.push_back(l.firstGeophone + (last - l.firstGeophone) * i / (count - 1));
    return xs;
}

// A document with the geometry of `l`, no picks yet and no grid.
inline std::unique_ptr<TomoDocument> makeDocument(const SurveyLayout& l)
{
    auto doc = std::make_unique<TomoDocument>();
    std::vector<Point2D> spread;
    for (int i = 0; i < l.geophones; ++i) {
        const double x = l.firstGeophone + i * l.spacing;
        spread.push_back({x, l.elevation(x)});
    }
    doc->goephonesStringSet.push_back(spread);
    double minX = spread.front().x;
    double maxX = spread.back().x;
    for (double x : l.shots) {
        TravelTime t;
        t.indexStesa = 0;
        t.traceSetID = -1;
        t.shotPos2d = {x, l.elevation(x)};
        t.ttMisurati.assign(spread.size(), 0.0);
        t.ttCalcolati.assign(spread.size(), 0.0);
        doc->ttArray.push_back(t);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    doc->xOffset = 1.0 - minX;
    // Topography sampled every half cell in grid coordinates.
    std::vector<double> tx;
    std::vector<double> tz;
    for (double x = minX - 1.0; x <= maxX + 1.0 + 1e-9; x += l.cellSide / 2.0) {
        tx.push_back(x + doc->xOffset);
        tz.push_back(l.elevation(x));
    }
    doc->spEl = new Splines::LinearSpline("LinearSpline");
    doc->spEl->build(tx, tz);
    return doc;
}

inline int columnsFor(const TomoDocument& doc, const SurveyLayout& l)
{
    double minX = doc.goephonesStringSet[0].front().x;
    double maxX = doc.goephonesStringSet[0].back().x;
    for (const TravelTime& t : doc.ttArray) {
        minX = std::min(minX, t.shotPos2d.x);
        maxX = std::max(maxX, t.shotPos2d.x);
    }
    return static_cast<int>((maxX - minX + 2.0) / l.cellSide);
}

// Replaces the document's grid by one whose cells take the slowness of their row and column.
inline void installModel(TomoDocument& doc, const SurveyLayout& l, const Grid::SlownessFunction& slowness)
{
    const Splines::LinearSpline& topo = *doc.spEl;
    auto* g = new Grid(l.rows, columnsFor(doc, l), l.nodesPerSide, l.cellSide,
                       [&topo](double x) { return topo(x); }, slowness);
    delete doc.g;
    doc.g = g;
}

// Replaces the document's grid by one whose cells take the slowness of their row.
inline void installGrid(TomoDocument& doc, const SurveyLayout& l, const std::function<double(int row)>& slownessOfRow)
{
    installModel(doc, l, [&](int r, int) { return slownessOfRow(r); });
}

// The default starting model.
inline void installDefaultGrid(TomoDocument& doc, const SurveyLayout& l)
{
    delete doc.g;
    doc.g = new Grid(l.rows, columnsFor(doc, l), l.nodesPerSide, l.cellSide, *doc.spEl);
}

// Traveltimes of every shot to every receiver on the document's current grid.
inline std::vector<std::vector<double>> forwardTimes(TomoDocument& doc, int workers = 1)
{
    std::vector<std::vector<int>> paths;
    std::vector<std::vector<double>> times;
    if (!raytracing::traceAllShots(doc, workers, paths, &times))
        throw std::runtime_error("forward model refused the survey");
    return times;
}

// Picks from the current grid; the receiver at the shot itself gets no pick.
inline void pickFromCurrentGrid(TomoDocument& doc, int workers = 1)
{
    const auto times = forwardTimes(doc, workers);
    for (std::size_t k = 0; k < doc.ttArray.size(); ++k)
        for (std::size_t j = 0; j < times[k].size(); ++j)
            doc.ttArray[k].ttMisurati[j] = times[k][j] > 0.0 ? times[k][j] : pickstate::NoPick;
}

// Root mean square of computed minus picked times over the positive picks, in seconds.
inline double rmsMisfit(const TomoDocument& doc, const std::vector<std::vector<double>>& computed)
{
    double sum = 0.0;
    int n = 0;
    for (std::size_t k = 0; k < doc.ttArray.size(); ++k)
        for (std::size_t j = 0; j < doc.ttArray[k].ttMisurati.size(); ++j) {
            const double t = doc.ttArray[k].ttMisurati[j];
            if (t > 0.0) {
                sum += (computed[k][j] - t) * (computed[k][j] - t);
                ++n;
            }
        }
    return n ? std::sqrt(sum / n) : 0.0;
}

// The survey of the inversion test: 48 geophones 2 m apart, 12 shots, ground
// sloping down by 8 m over the line with a gentle undulation.
inline SurveyLayout slopedTwoLayerLayout()
{
    SurveyLayout l;
    l.geophones = 48;
    l.spacing = 2.0;
    l.elevation = [](double x) { return 120.0 - 0.085 * x + 0.4 * std::sin(x / 9.0); };
    l.shots = evenShots(l, 12);
    l.cellSide = 1.0;
    l.rows = 16;
    l.nodesPerSide = 4;
    return l;
}

// Two layers beneath the ground: 700 m/s down to 6 m, 2200 m/s below.
inline double twoLayerSlowness(int row, double cellSide)
{
    return row * cellSide < 6.0 ? 1.0 / 700.0 : 1.0 / 2200.0;
}

// A smaller version of the two-layer survey, on the default starting model,
// with picks from the true model.
inline std::unique_ptr<TomoDocument> smallTwoLayerSurvey(int geophones, double spacing, int shots, int rows)
{
    SurveyLayout l = slopedTwoLayerLayout();
    l.geophones = geophones;
    l.spacing = spacing;
    l.shots = evenShots(l, shots);
    l.rows = rows;
    auto doc = makeDocument(l);
    installGrid(*doc, l, [&](int r) { return twoLayerSlowness(r, l.cellSide); });
    pickFromCurrentGrid(*doc);
    installDefaultGrid(*doc, l);
    return doc;
}

struct InversionRun {
    std::vector<double> rms;          // before the first iteration and after each, seconds
    std::vector<double> trueVelocity; // per cell
    std::vector<double> velocity;     // per cell after the last iteration
    std::vector<double> coverage;     // ray length per cell in the last iteration
    int rows = 0;
    int cols = 0;
};

// The sloped two-layer survey inverted from the default starting model: picks
// from the true model, then `iterations` runs of 5 solver passes with uniform
// smoothing over 2 cells.
inline InversionRun invertSlopedTwoLayerSurvey(int iterations, bool multiThread)
{
    const SurveyLayout l = slopedTwoLayerLayout();
    auto doc = makeDocument(l);
    installGrid(*doc, l, [&](int r) { return twoLayerSlowness(r, l.cellSide); });
    pickFromCurrentGrid(*doc);
    InversionRun run;
    for (const GridCell& c : doc->g->cells)
        run.trueVelocity.push_back(1.0 / c.slowness);

    installDefaultGrid(*doc, l);
    run.rms.push_back(rmsMisfit(*doc, forwardTimes(*doc)));
    for (int it = 0; it < iterations; ++it) {
        if (doc->runTomography(5, 2, multiThread, true, 0, false, 0.8).size() != doc->g->cells.size())
            throw std::runtime_error("inversion iteration failed");
        run.rms.push_back(rmsMisfit(*doc, forwardTimes(*doc)));
    }
    for (std::size_t i = 0; i < doc->g->cells.size(); ++i)
        run.velocity.push_back(doc->g->getVelocity(static_cast<unsigned>(i)));
    run.coverage = doc->coorcount;
    run.rows = doc->g->righe;
    run.cols = doc->g->col;
    return run;
}

} // namespace synthetic
