// Geometry of the survey derived from the loaded trace sets, the topography
// points and spline, and the set-up of the tomography grid on them.

#include "tomodocument.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>

#include <QString>

#include "Splines.h"
#include "grid.h"
#include "logger.h"

namespace {

// Without a logger the message is dropped, so callers need no null test of their own.
void logAt(Logger* logger, const std::string& message, int level)
{
    if (logger)
        logger->log(message, level);
}

// Inserts a topography point keeping elevationX strictly increasing: a point
// whose x is already there is dropped (the first one kept wins), as is a point
// without a finite x.
void insertTopographyPoint(std::vector<double>& xs, std::vector<double>& zs, double x, double z, bool geophone)
{
    if (!std::isfinite(x))
        return;
    // lower_bound gives the first element not less than x, so an equal x can sit only there. With
    // xs = {0, 5, 10}, x = 5 stops at index 1 and is dropped, while x = 7 goes in at index 2,
    // before 10.
    const auto at = std::lower_bound(xs.begin(), xs.end(), x);
    if (at != xs.end() && *at == x)
        return;
    if (at == xs.end() && !xs.empty() && geophone)
        std::cout << x << " insert" << std::endl;
    // The index is taken before xs grows, because the insertion invalidates the iterator. The same
    // index in zs keeps the two vectors parallel.
    const auto index = at - xs.begin();
    xs.insert(at, x);
    zs.insert(zs.begin() + index, z);
}

std::string consistencyLine(std::size_t shot, const char* what, std::size_t a, std::size_t b)
{
    return "[CONSISTENCY] TT=" + std::to_string(shot) + " mismatch in " + what + ": " + std::to_string(a) + " vs "
           + std::to_string(b) + "\n";
}

} // namespace

// Appends one TravelTime and one signal_decay per trace set and links both to a spread, reusing a
// spread that has the same geophones. Nothing is cleared first, so entry i belongs to trace set i
// only when ttArray and att_array start out empty.
bool TomoDocument::initGeometryFromTraceSets()
{
    alignMapCoordinatesToLine();
    for (std::size_t i = 0; i < traceSets.size(); ++i) {
        const TraceSet& set = traceSets[i];
        std::vector<Point2D> receivers;
        receivers.reserve(set.traces.size());
        for (const Trace& t : set.traces)
            receivers.push_back(Point2D{t.receiverX, t.receiverZ});
        // The shot position comes from the last trace of the set; a set without traces keeps the
        // default Point2D.
        Point2D shot;
        if (!set.traces.empty())
            shot = Point2D{set.traces.back().sourceX, set.traces.back().sourceZ};
        std::cout << "source: " << shot.x << std::endl;
        std::cout << "***" << std::endl;

        // The size serves as the "not found" value. If no spread matches, it is also the index the
        // new spread gets from push_back, so the variable is right in both cases.
        std::size_t spread = goephonesStringSet.size();
        // A set without receivers skips the search and so gets an empty spread of its own.
        if (!receivers.empty()) {
            for (std::size_t s = 0; s < goephonesStringSet.size(); ++s) {
                const std::vector<Point2D>& geophones = goephonesStringSet[s];
                // The sizes are compared first because this form of std::equal reads as many
                // receivers as there are geophones and would run past a shorter list. The match is
                // exact and in order: the same positions listed in reverse make a new spread.
                const bool same = geophones.size() == receivers.size()
                                  && std::equal(geophones.begin(), geophones.end(), receivers.begin(),
                                                [](const Point2D& g, const Point2D& r) {
                                                    // Same place means same position and elevation:
                                                    // sharing a spread on x alone would drop elevations.
                                                    return g.x == r.x && g.z == r.z;
                                                });
                if (same) {
                    spread = s;
                    break;
                }
            }
        }
        if (spread == goephonesStringSet.size())
            goephonesStringSet.push_back(receivers);
        std::cout << goephonesStringSet.size() << " " << spread << " " << 0 << std::endl;

        TravelTime tt;
        tt.indexStesa = static_cast<int>(spread);
        tt.traceSetID = static_cast<int>(i);
        tt.shotPos2d = shot;
        // One value per trace, in trace order. checkIndexConsistency later compares this length
        // with the trace set, the spread and the attenuation.
        tt.ttMisurati.assign(receivers.size(), 0.0);
        tt.ttCalcolati.assign(receivers.size(), 0.0);
        ttArray.push_back(std::move(tt));

        signal_decay decay(static_cast<unsigned>(receivers.size()), logger);
        decay.indexStesa = static_cast<int>(spread);
        decay.traceSetID = static_cast<int>(i);
        decay.shotPos2d = shot;
        // Pushed in the same pass as the travel time, so the two arrays share their index;
        // checkIndexConsistency pairs them by position.
        att_array.push_back(std::move(decay));
    }
    return true;
}

// Collects one line per mismatch and returns true when there is none. The report, if asked for, is
// overwritten, and so becomes empty on success. Nothing is repaired.
bool TomoDocument::checkIndexConsistency(std::string* report)
{
    std::string text;
    for (std::size_t i = 0; i < ttArray.size(); ++i) {
        const TravelTime& tt = ttArray[i];
        const std::size_t n = tt.ttMisurati.size();
        // The two validity flags guard the lookups below: an index out of range is reported
        // further down instead of being used on the vectors.
        const bool traceSetValid = tt.traceSetID >= 0 && std::size_t(tt.traceSetID) < traceSets.size();
        const bool spreadValid = tt.indexStesa >= 0 && std::size_t(tt.indexStesa) < goephonesStringSet.size();
        if (traceSetValid && traceSets[std::size_t(tt.traceSetID)].traces.size() != n)
            text += consistencyLine(i, "TravelTime vs TraceSet", n, traceSets[std::size_t(tt.traceSetID)].traces.size());
        if (spreadValid && goephonesStringSet[std::size_t(tt.indexStesa)].size() != n)
            text += consistencyLine(i, "TravelTime vs GeophoneSet", n,
                                    goephonesStringSet[std::size_t(tt.indexStesa)].size());
        if (i < att_array.size()) {
            const signal_decay& decay = att_array[i];
            if (decay.measured_amplitude.size() != n)
                text += consistencyLine(i, "Attenuation(measured) vs TravelTime", decay.measured_amplitude.size(), n);
            if (decay.computed_attenuation.size() != tt.ttCalcolati.size())
                text += consistencyLine(i, "Attenuation(computed) vs TravelTime", decay.computed_attenuation.size(),
                                        tt.ttCalcolati.size());
        }
        if (!traceSetValid)
            text += "[CONSISTENCY] TT=" + std::to_string(i) + " invalid TraceSet index=" + std::to_string(tt.traceSetID)
                    + "\n";
        if (!spreadValid)
            text += "[CONSISTENCY] TT=" + std::to_string(i) + " invalid GeophoneSet index="
                    + std::to_string(tt.indexStesa) + "\n";
    }

    // Shots of one spread are expected to share their trigger channel.
    for (std::size_t s = 0; s < goephonesStringSet.size(); ++s) {
        std::size_t users = 0;
        // The set keeps distinct values, so shots that agree collapse into one entry and a size of
        // two or more means a disagreement.
        std::set<int> triggers;
        for (std::size_t i = 0; i < ttArray.size(); ++i) {
            const TravelTime& tt = ttArray[i];
            if (tt.indexStesa < 0 || std::size_t(tt.indexStesa) != s)
                continue;
            ++users;
            if (i >= traceSets.size() || tt.traceSetID < 0 || std::size_t(tt.traceSetID) >= traceSets.size())
                continue;
            const int trigger = traceSets[std::size_t(tt.traceSetID)].trigger_channel_index;
            // -1 stands for no trigger and counts as a value of its own; anything lower is
            // ignored. Triggers 12, 12 and -1 leave {-1, 12} and are reported as "none 12".
            if (trigger >= -1)
                triggers.insert(trigger);
        }
        if (users < 2 || triggers.size() < 2)
            continue;
        text += "[CONSISTENCY] Stesa " + std::to_string(s) + " has shots with different triggers: ";
        for (int trigger : triggers)
            text += (trigger == -1 ? std::string("none") : std::to_string(trigger)) + " ";
        text += "\n";
    }

    if (report)
        *report = text;
    if (text.empty())
        logAt(logger, "[CONSISTENCY] Indici coerenti su TravelTime/TraceSet/GeophoneSet/Attenuation e trigger multi-shot",
              0);
    else
        logAt(logger, "[CONSISTENCY] Rilevate incoerenze indici. Dettagli seguenti:\n" + text, 0);
    return text.empty();
}

// Merges geophones and shots into the topography, shifts it to grid coordinates and builds the
// spline on it. The points are merged in line coordinates and shifted in place, so elevationX must
// not already hold shifted points on entry; clearGrid empties it.
void TomoDocument::buildElevationSpline()
{
    double smallest = std::numeric_limits<double>::max();
    for (const std::vector<Point2D>& spread : goephonesStringSet)
        for (const Point2D& p : spread) {
            insertTopographyPoint(elevationX, elevationZ, p.x, p.z, true);
            if (std::isfinite(p.x))
                smallest = std::min(smallest, p.x);
        }
    // Shots come after the geophones, and the first point at an x is kept, so a geophone's
    // elevation wins over that of a shot at the same place.
    for (const TravelTime& tt : ttArray) {
        insertTopographyPoint(elevationX, elevationZ, tt.shotPos2d.x, tt.shotPos2d.z, false);
        if (std::isfinite(tt.shotPos2d.x))
            smallest = std::min(smallest, tt.shotPos2d.x);
    }
    // Puts the smallest position at x = 1: with a smallest x of -4 the offset is 5, and that point
    // moves to 1.
    xOffset = elevationX.empty() ? 0.0 : 1.0 - smallest;
    for (double& x : elevationX)
        x += xOffset;
    logAt(logger, "Elevation size " + std::to_string(elevationX.size()), 0);

    delete spEl;
    spEl = new Splines::LinearSpline("LinearSpline");
    // With no points the spline object still exists but is left unbuilt.
    if (!elevationX.empty())
        spEl->build(elevationX, elevationZ);
}

// Gathers the topography, sets xOffset and returns the width the grid has to cover, or 0 when
// there is no position at all. elevationX is left in line coordinates, because initGrid applies
// the offset itself.
double TomoDocument::prepareGridGeometry()
{
    double spacing = std::numeric_limits<double>::max();
    double smallest = std::numeric_limits<double>::max();
    double largest = std::numeric_limits<double>::lowest();
    // Non-finite positions are skipped so that they cannot spoil the extent of the line.
    auto track = [&](double x) {
        if (std::isfinite(x)) {
            smallest = std::min(smallest, x);
            largest = std::max(largest, x);
        }
    };
    for (const std::vector<Point2D>& spread : goephonesStringSet) {
        for (std::size_t j = 0; j < spread.size(); ++j) {
            if (j > 0) {
                // Only neighbours in stored order within one spread are compared. Positions 0, 2,
                // 2, 5 give 2, 0 and 3; the zero is skipped, as it would leave no usable cell
                // size, and the spacing is 2. A NaN distance fails both tests.
                const double d = std::fabs(spread[j].x - spread[j - 1].x);
                if (d > 0.0 && d < spacing)
                    spacing = d;
            }
            insertTopographyPoint(elevationX, elevationZ, spread[j].x, spread[j].z, true);
            track(spread[j].x);
        }
    }
    std::cout << "[LOG] Minima spaziatura " << spacing << std::endl;
    logAt(logger, "Minima spaziatura : " + QString::number(spacing, 'f', 6).toStdString(), 0);
    for (const TravelTime& tt : ttArray) {
        insertTopographyPoint(elevationX, elevationZ, tt.shotPos2d.x, tt.shotPos2d.z, false);
        track(tt.shotPos2d.x);
    }
    // The limits still hold their opposite starting values when no finite position was seen.
    if (smallest > largest) {
        logAt(logger, "[prepareGridGeometry] No geophone or shot with a position: the line has no length", 1);
        return 0.0;
    }
    xOffset = 1.0 - smallest;
    // A quarter of the smallest spacing, to 0.01 m. Without two geophones at
    // different positions (or with a spacing that rounds to nothing) there is
    // no suggestion, and the list keeps what it had.
    const double suggestion = std::round(spacing * 0.25 * 100.0) / 100.0;
    // A spacing of 5 suggests 1.25. A spacing still at its starting maximum overflows to infinity
    // in the multiplication by 100, and one of 0.01 rounds to 0; both are rejected here.
    if (std::isfinite(suggestion) && suggestion > 0.0)
        suggestedCellSizes.push_back(suggestion);
    // Leaves 1 m free at either end. A line from 10 to 56 gets xOffset = -9 and a width of 48, so
    // its ends lie at 1 and 47.
    return largest - smallest + 2.0;
}

// Replaces the spline and the grid, and returns true only if the new grid is valid and covers the
// survey; otherwise g is null. It needs the unshifted points and the xOffset left by
// prepareGridGeometry, since the offset is added in place on every call, even one that then fails.
bool TomoDocument::initGrid(int columns, int rows, double cellSide, int nodesPerSide)
{
    delete spEl;
    spEl = new Splines::LinearSpline("LinearSpline");
    for (double& x : elevationX)
        x += xOffset;
    delete g;
    // Cleared at once so that no early return below leaves g pointing at the deleted grid.
    g = nullptr;
    if (elevationX.empty()) {
        logAt(logger, "[initGrid] No topography points: place geophones or shots before building the grid", 1);
        return false;
    }
    Grid* grid = nullptr;
    try {
        spEl->build(elevationX, elevationZ);
        const Splines::LinearSpline& topography = *spEl;
        const Grid::ElevationFunction elevation = [&topography](double x) { return topography(x); };
        // The starting slowness depends on the row alone, taken at the top of the cell: row 2 with
        // cells of 1 m has a velocity of 200 + 90 * 2 = 380 and a slowness of 1/380.
        grid = new Grid(rows, columns, nodesPerSide, cellSide, elevation, [cellSide](int row, int) {
            return 1.0 / Grid::defaultModelVelocity(row * cellSide);
        });
        // The sizing constructor catches its own errors and leaves an empty grid, so bad
        // dimensions show up here and not in the catch below.
        if (!grid->isValid()) {
            logAt(logger, "[initGrid] Cannot build a grid of " + std::to_string(rows) + " rows, "
                              + std::to_string(columns) + " columns, " + std::to_string(nodesPerSide)
                              + " nodes per side and cell side " + QString::number(cellSide).toStdString(),
                  1);
            delete grid;
            return false;
        }
        // Building the cells leaves nodeElevations smoothed once per row. Sampling again brings
        // back the elevations of the ground surface.
        grid->sampleTopography(elevation);
    } catch (const std::exception& e) {
        logAt(logger, std::string("[initGrid] Cannot build the grid: ") + e.what(), 1);
        // Still null if the spline or the constructor threw, and deleting null does nothing;
        // otherwise this frees a grid whose second sampling failed.
        delete grid;
        return false;
    }
    // Assigned before the coverage check because positionsInsideGrid reads the member g.
    g = grid;
    std::string outside;
    if (!positionsInsideGrid(&outside)) {
        logAt(logger, "[initGrid] The grid does not cover the survey; it is not used:\n" + outside, 1);
        delete g;
        g = nullptr;
        return false;
    }
    return true;
}

// Tests every geophone and shot against the width of the grid. Without a grid it returns false and
// leaves the report untouched.
bool TomoDocument::positionsInsideGrid(std::string* report) const
{
    if (!g)
        return false;
    const double width = double(g->col) * g->aLato;
    std::string text;
    auto check = [&](double lineX, const std::string& what) {
        const double x = lineX + xOffset;
        // Both tests are needed: columnAt truncates, so it also takes an x slightly below 0 or
        // slightly past the right edge. The range test rejects those, while x equal to the width
        // is accepted.
        if (std::isfinite(x) && x >= 0.0 && x <= width && g->columnAt(x) != std::numeric_limits<int>::max())
            return;
        // The limits are turned back into line coordinates to compare with lineX: xOffset = -9 and
        // a width of 48 read as 9 to 57. Geophones and shots are counted from 1 in the text,
        // spreads from 0.
        text += what + " at x = " + QString::number(lineX, 'f', 3).toStdString() + " m lies outside the grid ("
                + QString::number(-xOffset, 'f', 3).toStdString() + " to "
                + QString::number(width - xOffset, 'f', 3).toStdString() + " m along the line)\n";
    };
    for (std::size_t s = 0; s < goephonesStringSet.size(); ++s)
        for (std::size_t j = 0; j < goephonesStringSet[s].size(); ++j)
            check(goephonesStringSet[s][j].x,
                  "Geophone " + std::to_string(j + 1) + " of spread " + std::to_string(s));
    for (std::size_t i = 0; i < ttArray.size(); ++i)
        check(ttArray[i].shotPos2d.x, "Shot " + std::to_string(i + 1));
    if (report)
        *report = text;
    return text.empty();
}

// Swapping with a temporary frees the memory too, which clear() need not do. Emptying the points
// also lets the next set-up start from unshifted coordinates. xOffset and bottomSpline are kept.
void TomoDocument::clearGrid()
{
    std::vector<double>().swap(elevationX);
    std::vector<double>().swap(elevationZ);
    delete spEl;
    spEl = nullptr;
    delete g;
    g = nullptr;
}

void TomoDocument::buildBottomSpline()
{
    if (!isGridInitialized("TomoDocument::buildBottomSpline"))
        return;
    std::vector<double> xs;
    std::vector<double> zs;
    for (int c = 0; c < g->col; ++c) {
        if (g->righe == 1)
            continue;
        // Searches each column upwards from the bottom for its lowest drawn cell. Row 0 is left
        // out, so a column drawn only there adds no point.
        for (int r = g->righe - 1; r >= 1; --r) {
            const GridCell& cell = g->cells[std::size_t(c) + std::size_t(r) * std::size_t(g->col)];
            if (!cell.to_be_draw || cell.topNodes.empty() || cell.bottomNodes.empty())
                continue;
            // The middle of the cell: x halfway along the top side, z halfway between the top left
            // and bottom right corners.
            const double x = (cell.topNodes.front()->x + cell.topNodes.back()->x) / 2.0;
            const double z = (cell.topNodes.front()->z + cell.bottomNodes.back()->z) / 2.0;
            std::cout << x << " " << xOffset << std::endl;
            // Nodes are in grid coordinates; taking the offset off puts the bottom line back in
            // line coordinates.
            xs.push_back(x - xOffset);
            zs.push_back(z);
            break;
        }
    }
    if (xs.size() < 2) {
        // A Bessel spline needs two points; the previous line stays.
        if (!xs.empty())
            logAt(logger, "[buildBottomSpline] Only one drawn column: the model bottom line is kept", 0);
        return;
    }
    // Built apart from the member so that a failed build leaves the previous bottom line in place.
    auto* spline = new Splines::BesselSpline("BesselSpline");
    try {
        spline->build(xs, zs);
    } catch (const std::exception& e) {
        logAt(logger, std::string("[buildBottomSpline] ") + e.what(), 1);
        delete spline;
        return;
    }
    delete bottomSpline;
    bottomSpline = spline;
}

void TomoDocument::resizeInfoDensity()
{
    if (!isGridInitialized("TomoDocument::resizeInfoDensity"))
        return;
    const std::size_t cells = g->cells.size();
    // Values of existing cells are kept by index and added cells start at -1. A smaller grid cuts
    // the tail off.
    if (info_density.size() != cells)
        info_density.resize(cells, -1.0);
}

// False when geophones exist but all share one x, which includes a single geophone. With no
// geophones at all the answer is true.
bool TomoDocument::geophonesHaveGeometry() const
{
    double smallest = std::numeric_limits<double>::max();
    double largest = std::numeric_limits<double>::lowest();
    bool any = false;
    for (const std::vector<Point2D>& spread : goephonesStringSet)
        for (const Point2D& p : spread) {
            smallest = std::min(smallest, p.x);
            largest = std::max(largest, p.x);
            any = true;
        }
    return !any || smallest != largest;
}
