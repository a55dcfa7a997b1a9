#pragma once
// Display modes of the velocity section: each names what it shows, the array
// that colours the cells and the overlay on top, with its title. The mode
// numbers (ProfileShowType, 2 to 30) are what project files, layout bindings
// and the view's showType hold; everything else asks this table what a
// number shows, or which number shows an array with an overlay.
//
//   velocity: 2 contour lines, 3 filled contours, 4 rays, 5 plain
//   6 redraws the current mode (never stored)
//   vertical gradient 7 / 8 / 9 (plain / contour lines / rays), normalised
//   vertical gradient 10 / 11 / 12, Laplacian 13 / 14 / 15, information
//   density 16 / 17 / 18, attenuation 19 / 20 / 21, Q factor 22 / 23 / 24
//   AI-filtered model 25 / 26 (plain / contour lines)
//   27 no mode of its own (velocity, empty title)
//   AI difference map 28 / 29 / 30 (plain / contour lines / rays)

#include <QString>

#include <optional>
#include <vector>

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

// What is drawn over the coloured cells.
enum class SectionOverlay { None, ContourLines, FilledContours, Rays };

struct SectionMode {
    SectionArray array = SectionArray::Velocity;
    SectionOverlay overlay = SectionOverlay::None;
    bool operator==(const SectionMode&) const = default;
};

namespace ProfileShowType {
constexpr int VelocityContours = 2;
constexpr int VelocityFilledContours = 3;
constexpr int VelocityRays = 4;
constexpr int Velocity = 5;
constexpr int Redraw = 6;
} // namespace ProfileShowType

// What a mode number shows; none for 6, 27 and numbers outside 2..30.
std::optional<SectionMode> sectionModeOf(int mode);
// What a mode number shows, the plain velocity for a number without a mode.
SectionMode shownBy(int mode);
// The number of the mode that shows the array with the overlay; -1 when
// there is none (no rays over the AI-filtered model, filled contours only
// over the velocity).
int modeNumber(SectionMode mode);
inline int modeNumber(SectionArray array, SectionOverlay overlay) { return modeNumber(SectionMode{array, overlay}); }
// The mode that shows the array with the overlay, or the array alone when
// it has no such mode.
int modeOrPlain(SectionArray array, SectionOverlay overlay);

bool isIsolineType(int mode);
// True when the mode shows contours (lines or filled) over one of the arrays.
bool showsContoursOver(int mode, const std::vector<SectionArray>& arrays);
bool isRayType(int mode);
bool isAiType(int mode);
bool isAiFilteredType(int mode);
bool isAiDifferenceType(int mode);

// The array a mode colours the cells with.
SectionArray arrayForMode(int mode);
// The name of an array in the structured grid's point data.
const char* sectionArrayName(SectionArray a);

// Decimals of a mode's contour labels: 2 for the small attenuation and Q
// factor values, 0 for the others.
int contourLabelDecimals(int mode);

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
