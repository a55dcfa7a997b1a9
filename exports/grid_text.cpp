/*
 * Writes the grid's cells as lines of numbers in one of several layouts. Each public function
 * first checks that there is a grid, then picks the layout from the document's geographic
 * reference and attenuation flags. The per-cell layouts share cellRecords, which filters the cells
 * and passes their facts to a small formatting callback; the pair and row layouts walk the grid by
 * row and column instead. A refusal returns an empty optional with the reason, whereas a grid with
 * nothing to write returns an empty byte array.
 */
#include "grid_text.h"

#include "cell_geometry.h"
#include "geographics_coord.h"
#include "grid.h"
#include "number_text.h"
#include "tomodocument.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace gridtext {

namespace {

#ifdef Q_OS_WIN
const char* const LineEnd = "\r\n";
#else
const char* const LineEnd = "\n";
#endif

constexpr double Pi = 3.141592653589793;

std::string general(double v) { return numtext::toString(v, 6); }
std::string fixed(double v) { return QString::number(v, 'f', 6).toStdString(); }

// What one record says about a cell.
struct CellFacts {
    double x = 0.0;  // survey position of the centre
    double e = 0.0;  // elevation of the centre
    double v = 0.0;  // velocity; the largest double for a zero slowness
    double alpha = 0.0;
};

// Gathers a cell's values in survey terms; a cell without a finite centre yields nothing, and its
// callers then write no record for it.
std::optional<CellFacts> facts(const TomoDocument& doc, const GridCell& cell)
{
    const auto cx = exportcells::centreX(cell);
    const auto cz = exportcells::centreZ(cell);
    if (!cx || !cz)
        return std::nullopt;
    CellFacts f;
    // Cell nodes carry the grid's x offset, so it is taken off to get back to the survey's own
    // positions.
    f.x = *cx - doc.xOffset;
    // Grid z grows downwards, so a centre at depth 3 has elevation -3.
    f.e = -*cz;
    f.v = exportcells::velocity(cell).value_or(std::numeric_limits<double>::max());
    f.alpha = cell.coef_attenuation;
    return f;
}

// The two attenuation fields: a = v alpha / 50 and Q = pi Q_freq / (v alpha),
// "nan" where Q is not defined (no positive frequency or attenuation).
std::string attenuationFields(const TomoDocument& doc, const CellFacts& f, std::string (*format)(double))
{
    std::string q = "nan";
    const double denominator = f.v * f.alpha;
    // The finite test also covers a cell of zero slowness, whose huge velocity times an alpha
    // above 1 overflows to infinity. For v = 1000, alpha = 0.1 and Q_freq = 50 the product is 100,
    // so a is 2 and Q is pi / 2, about 1.5708.
    if (doc.Q_freq > 0.0 && f.alpha > 0.0 && std::isfinite(denominator) && denominator > 0.0)
        q = format(Pi / (denominator / doc.Q_freq));
    return " " + format(f.v * f.alpha / 50.0) + " " + q;
}

// Returns false so that a caller can report the reason and fail in one statement; a null why drops
// the reason.
bool refuse(std::string* why, const std::string& reason)
{
    if (why)
        *why = reason;
    return false;
}

bool checkGrid(const TomoDocument& doc, std::string* why)
{
    if (!exportcells::hasCells(doc))
        return refuse(why, "the project has no tomography grid");
    return true;
}

// One record per drawn cell with a placed centre, as `record` writes it.
template <typename Record>
QByteArray cellRecords(const TomoDocument& doc, Record record)
{
    // Records follow the storage order of the cells, and a skipped cell leaves no blank line
    // behind.
    std::string out;
    for (const GridCell& cell : doc.g->cells) {
        if (!cell.to_be_draw)
            continue;
        if (const auto f = facts(doc, cell))
            out += record(*f) + LineEnd;
    }
    return QByteArray::fromStdString(out);
}

// Plain records "x [0] e v [a Q]": the 0 field only in the four-field layout.
std::optional<QByteArray> plainRecords(const TomoDocument& doc, bool withZeroField, bool withAttenuation,
                                       std::string (*format)(double))
{
    return cellRecords(doc, [&](const CellFacts& f) {
        std::string r = format(f.x) + (withZeroField ? " 0 " : " ") + format(f.e) + " " + format(f.v);
        return withAttenuation ? r + attenuationFields(doc, f, format) : r;
    });
}

// Geographic records "E N e v [a Q]" of every drawn cell.
std::optional<QByteArray> geographicRecords(const TomoDocument& doc, bool withAttenuation, std::string* why)
{
    const auto minX = exportcells::firstGeophoneX(doc);
    if (!minX) {
        refuse(why, "the project has no geophone to measure positions from");
        return std::nullopt;
    }
    std::string unitError;
    // The code is raised to at least 0 before the cast, since -1 would otherwise turn into
    // 4294967295.
    const auto metresPerUnit =
        projectedUnitInMetres(static_cast<std::uint32_t>(std::max(0, doc.geoCoord.CRS)), &unitError);
    if (!metresPerUnit) {
        refuse(why, "the cells cannot be placed in the reference system: " + unitError);
        return std::nullopt;
    }
    return cellRecords(doc, [&](const CellFacts& f) {
        double east = 0.0, north = 0.0;
        // Positions are measured from the geophone with the smallest x, so a cell to the left of
        // it gets a negative distance.
        doc.geoCoord.positionAlongLine(f.x - *minX, *metresPerUnit, &east, &north);
        std::string r = fixed(east) + " " + fixed(north) + " " + fixed(f.e) + " " + fixed(f.v);
        return withAttenuation ? r + attenuationFields(doc, f, fixed) : r;
    });
}

} // namespace

std::optional<QByteArray> tomographicDataText(const TomoDocument& doc, std::string* why)
{
    if (!checkGrid(doc, why))
        return std::nullopt;
    const bool att = doc.has_tomographic_attenuation;
    if (doc.geoCoord_isSet)
        return geographicRecords(doc, att, why);
    return plainRecords(doc, true, att, general);
}

std::optional<QByteArray> griddedDataText(const TomoDocument& doc, bool geographic, std::string* why)
{
    if (!checkGrid(doc, why))
        return std::nullopt;
    // Unlike tomographicDataText, this layout also needs attenuation_enabled before it adds the
    // two fields.
    const bool att = doc.has_tomographic_attenuation && doc.attenuation_enabled;
    const Grid& grid = *doc.g;
    if (doc.geoCoord_isSet && geographic)
        return geographicRecords(doc, att, why);

    if (doc.geoCoord_isSet)
        return plainRecords(doc, false, att, fixed);

    std::string out;
    const std::size_t cols = static_cast<std::size_t>(std::max(grid.col, 0));
    // The last row serves only as the lower half of a pair, so a grid of a single row gives empty
    // text.
    for (int r = 0; r + 1 < grid.righe; ++r) {
        for (std::size_t c = 0; c < cols; ++c) {
            // Cells are stored row by row: with 3 columns, row 1 and column 2 give index 5, and
            // the cell below it is 8.
            const std::size_t upperIndex = c + static_cast<std::size_t>(r) * cols;
            const std::size_t lowerIndex = upperIndex + cols;
            // Stops before reading past the end when the cell list is shorter than the rows and
            // columns promise.
            if (lowerIndex >= grid.cells.size())
                break;
            const GridCell& upper = grid.cells[upperIndex];
            const GridCell& lower = grid.cells[lowerIndex];
            if (!upper.to_be_draw || !lower.to_be_draw)
                continue;
            const auto fu = facts(doc, upper);
            const auto fl = facts(doc, lower);
            if (!fu || !fl)
                continue;
            // Position and velocity are those of the upper cell; velocities of 800 above and 1200
            // below give a difference of 400.
            out += general(fu->x) + " 0 " + general(fu->e) + " " + general(fu->v) + " " + general(fl->v - fu->v);
            if (att)
                out += attenuationFields(doc, *fl, general);
            out += LineEnd;
        }
    }
    return QByteArray::fromStdString(out);
}

std::optional<QByteArray> verticalProfileText(const TomoDocument& doc, std::string* why)
{
    if (!checkGrid(doc, why))
        return std::nullopt;
    const Grid& grid = *doc.g;
    const std::size_t cols = static_cast<std::size_t>(std::max(grid.col, 0));
    std::string out;
    for (int r = 0; r < grid.righe; ++r) {
        std::size_t count = 0;
        double sum = 0.0, vmin = 0.0, vmax = 0.0, elevation = 0.0;
        for (std::size_t c = 0; c < cols; ++c) {
            const std::size_t index = c + static_cast<std::size_t>(r) * cols;
            if (index >= grid.cells.size())
                break;
            const GridCell& cell = grid.cells[index];
            if (!cell.to_be_draw)
                continue;
            const auto v = exportcells::velocity(cell);
            const auto z = exportcells::centreZ(cell);
            if (!v || !z)
                continue;
            // The first counted cell sets both limits, so the initial zeros never enter the
            // minimum or the maximum.
            vmin = count == 0 ? *v : std::min(vmin, *v);
            vmax = count == 0 ? *v : std::max(vmax, *v);
            sum += *v;
            // Overwritten by each counted cell, so the row is written with the elevation of its
            // last counted one, not with an average.
            elevation = -*z;
            ++count;
        }
        // A row without a counted cell gets no line, which also keeps the mean below from dividing
        // by zero. Velocities of 500, 700 and 900 give mean 700, maximum 900, minimum 500 and
        // count 3.
        if (count == 0)
            continue;
        out += fixed(elevation) + " " + fixed(sum / static_cast<double>(count)) + " " + fixed(vmax) + " " +
               fixed(vmin) + " " + std::to_string(count) + LineEnd;
    }
    return QByteArray::fromStdString(out);
}

} // namespace gridtext
