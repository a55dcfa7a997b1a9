#pragma once
// Ranges and mapping shared by the traveltime widget and the traveltime
// painter: the receiver range, the largest measured time and the scale of
// the curve layer.

#include "plot_steps.h"

#include <QPointF>

#include <cstddef>
#include <vector>

class TomoDocument;
struct TraceSet;
struct TravelTime;
struct Point2D;

namespace ttplot {

struct Ranges {
    double xMin = 999999999.0;
    double xMax = -999999999.0;
    double maxTime = 0.0; // seconds
    bool hasPositions() const { return xMax >= xMin; }
};

// Every receiver of every shot (as far as the spread and the measured times
// both go) widens the range; the largest measured time is kept.
Ranges rangesOf(const TomoDocument* doc);

struct Mapping {
    double xMin = 0.0;
    double xScale = 0.0; // pixels per metre
    double xMargin = 0.0; // metres
    double tScale = 0.0; // pixels per second
    double height = 0.0; // layer height
    double column(double x) const { return (x - xMin + xMargin) * xScale; }
    double row(double t) const { return height - t * tScale; }
    // The whole pixel of (x, t) on the layer, each coordinate held within a
    // band far outside it so that it fits an int; false for a time or position
    // that is no number or infinite (read from a hand-edited file), which has
    // no place on the plot.
    bool pixel(double x, double t, QPointF* at) const;
};

// Mapping onto a W x H layer. A single position (zero span) is centred on a
// nominal 1 m span instead of an infinite scale.
Mapping mappingOf(const Ranges& r, double W, double H);

// The geophones of a shot's spread; null when the record names no spread.
const std::vector<Point2D>* spreadOf(const TomoDocument& doc, const TravelTime& tt);

// Trigger channel of a shot: its trace set's trigger index, -1 when none.
int triggerChannel(const TomoDocument& doc, std::size_t shot);

// Whether the computed times of the document describe its model: only an
// inversion result gives them; before one, and once a new grid or starting
// model has dropped it, they hold no times (0).
bool hasComputedTimes(const TomoDocument& doc);

// Ticks of both axes: time majors from 0 up to the largest time plus one more
// step while it still lies below the top; position majors (the first at or
// after ceil(xMin), see plotsteps::firstTickFrom) and minors.
struct Ticks {
    plotsteps::Steps time;
    plotsteps::Steps position;
    std::vector<double> timeMajors; // milliseconds
    std::vector<double> positionMajors;
    std::vector<double> positionMinors;
};
Ticks ticksOf(const Ranges& r, const Mapping& m, bool withMidTier);

} // namespace ttplot

// The trace set a shot (traveltime record) was recorded in; null when the
// shot or its trace-set index is outside the document's lists.
const TraceSet* traceSetOfShot(const TomoDocument& doc, long long shot);

namespace ttplot {

} // namespace ttplot
