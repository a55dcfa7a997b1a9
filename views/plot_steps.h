#pragma once
// Tick steps of the plot axes and the loops that walk them. Steps and tick
// values are doubles throughout, so that short or empty ranges give a few
// ticks (or none) and every loop ends.

#include <functional>
#include <vector>

namespace plotsteps {

struct Steps {
    double major = 0.0; // 0: no ticks at all
    double minor = 0.0; // 0: no minor ticks
};

// Steps along the line for a position span in metres. The traveltime
// painter has no tier for spans from 100 to 500 m (withMidTier false).
Steps positionSteps(double span, bool withMidTier = true);

// Steps of a traveltime axis for the largest time in milliseconds.
Steps traveltimeSteps(double maxMs);

// Steps of a seismogram's time axis for the record length in milliseconds
// (minor first in the table of the seismogram, major second).
Steps recordSteps(double lengthMs);

// Steps of an elevation axis for an elevation span in metres.
Steps elevationSteps(double span);

// First tick of `step` at or after ceil(from): ceil(from) itself when it is a
// multiple, else the next value found by adding the step less the remainder
// (the remainder takes the sign of the value, so -7 with step 5 gives 0).
double firstTickFrom(double from, double step);

// Values first, first + step, ... while not beyond `last` (a small tolerance
// keeps the last tick despite rounding). Nothing for a step that is not
// positive or finite; at most `limit` values.
std::vector<double> ticks(double first, double last, double step, int limit = 2000);

} // namespace plotsteps
