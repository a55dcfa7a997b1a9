#pragma once
// Small documents for the section tests: grids on a flat surface whose cell
// velocities come from a table.

#include "grid.h"
#include "marlixgui/colorpalette.h"
#include "tomodocument.h"

#include <cfloat>
#include <functional>
#include <memory>
#include <vector>

namespace sectiontest {

// A document with a rows x cols grid of `side` metre cells; velocity(r, c)
// gives each cell's velocity (0 stands for a zero slowness).
inline std::unique_ptr<TomoDocument> makeDocument(int rows, int cols, double side,
                                                  const std::function<double(int, int)>& velocity)
{
    auto doc = std::make_unique<TomoDocument>();
    doc->g = new Grid(rows, cols, 3, side, [](double) { return 0.0; }, [&](int r, int c) {
        const double v = velocity(r, c);
        return v == 0.0 ? 0.0 : 1.0 / v;
    });
    return doc;
}

// Two layers: 300 m/s above `boundary` metres, 2500 m/s below.
inline std::unique_ptr<TomoDocument> twoLayerDocument(int rows = 10, int cols = 20, double boundary = 5.0)
{
    return makeDocument(rows, cols, 1.0, [boundary](int r, int) { return r + 0.5 < boundary ? 300.0 : 2500.0; });
}

// Two stops, pure red at `min` to pure blue at `max`.
inline ColorPalette redToBluePalette(double min = 300.0, double max = 2500.0)
{
    ColorPalette p;
    p.name = "red to blue";
    p.color_gradient = {GradientColorPoint(1, 0, 0, 0.0), GradientColorPoint(0, 0, 1, 1.0)};
    p.min_db = min;
    p.max_db = max;
    return p;
}

} // namespace sectiontest
