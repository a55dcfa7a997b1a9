#pragma once
// Display modes of the velocity section (ProfileShowType) and what each one
// shows: which array colours the cells, which overlay lies on top, the title
// and the scale-bar title.
//
//   2 velocity + contour lines    3 velocity + filled contours
//   4 velocity + rays             5 velocity
//   6 redraw the current mode (never stored)
//   7/8/9   vertical gradient (plain / contours / rays)
//   10/11/12 normalised vertical gradient, 13/14/15 Laplacian,
//   16/17/18 information density, 19/20/21 attenuation, 22/23/24 Q factor
//   25/26   AI-filtered model (plain / contours)
//   27      no mode of its own (velocity, empty title)
//   28/29/30 AI difference map (plain / contours / rays)

#include <QString>

// The arrays of the section, one value per grid cell.
enum class SectionArray {
    Velocity = 0,
    VerticalGradient,
    NormalizedGradient,
    Laplacian,
    InformationDensity,
    Attenuation,
    QFactor,
    AiFiltered,
    AiDifference,
};
constexpr int sectionArrayCount = 9;

namespace ProfileShowType {
constexpr int VelocityContours = 2;
constexpr int VelocityFilledContours = 3;
constexpr int VelocityRays = 4;
constexpr int Velocity = 5;
constexpr int Redraw = 6;
} // namespace ProfileShowType

bool isIsolineType(int mode);
bool isRayType(int mode);
bool isAiType(int mode);
bool isAiFilteredType(int mode);
bool isAiDifferenceType(int mode);

// The array a mode colours the cells with.
SectionArray arrayForMode(int mode);
// The name of an array in the structured grid's point data.
const char* sectionArrayName(SectionArray a);

// Units quantity of a mode's values (units::Velocity for the velocity-like
// modes, 0 for values shown as stored).
int unitQuantity(int mode);
// True when the values of the mode are velocities (converted in feet).
inline bool isVelocityValuedMode(int mode) { return unitQuantity(mode) == 2; }

// English title of a mode (translate in the context "vtkViewer"); empty for
// mode 27 and unknown numbers.
const char* modeTitleSource(int mode);
// The translated title.
QString modeTitle(int mode);
// Title of the scale bar of a mode in the given unit system.
QString unitLabel(int mode, int unitSystem);

// Palette bounds of the display unit to and from internal units: converted
// only for velocity-valued modes, in the process-wide unit system.
double toInternalUnits(double value, int displayType);
double toDisplayUnits(double value, int displayType);
