#pragma once
// The values a measured traveltime takes when it is not a pick. A slot of
// `TravelTime::ttMisurati` holds a time in seconds when it is greater than 0
// and finite; every other value is one of the marks below (or one no pick can
// have, such as an infinite time read from a file). Projects and traveltime
// files store the numbers themselves, so the numbers never change.
//
// Measured amplitudes of the attenuation records use NoPick and Rejected the
// same way (only amplitudes > 0 are amplitudes).

#include <cmath>
#include <limits>

namespace pickstate {

// A slot nobody has picked yet: the value of a freshly sized record.
constexpr double NeverPicked = 0.0;
// A slot added when a trace set turned out to have more traces than the shot
// had picks (repair of trigger channels on loading or in the geometry dialog).
constexpr double Missing = -1.0;
// No pick: removed by the user, or nothing found by a picker.
constexpr double NoPick = -2.0;
// The trigger (time-break) trace of the shot record, never a receiver's pick.
constexpr double TriggerChannel = -42.0;
// A pick rejected by the quality control. Reading a measured or computed time
// beyond the end of its list also yields this value.
constexpr double Rejected = -99.0;

// True for a picked first-arrival time, the only values the inversion, the
// misfit figures, the plots' curves and the amplitude measurements use. An
// infinite time is none: its residual would be infinite on every cell of its ray.
constexpr bool isMeasured(double t) { return t > 0.0 && t <= std::numeric_limits<double>::max(); }

// True for any of the negative marks (missing, no pick, trigger, rejected):
// traces the seismogram draws as unpicked.
constexpr bool isNegativeMark(double t) { return t <= Missing; }

// True when t is the trigger channel's mark; stored values are compared with a
// small tolerance since they went through text.
inline bool isTriggerMark(double t) { return std::fabs(t - TriggerChannel) < 1e-6; }

} // namespace pickstate
