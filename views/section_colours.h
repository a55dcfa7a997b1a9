#pragma once
// Colour mapping of the velocity section: the colour function built from a
// palette and the range of the shown array, the diverging table of the AI
// difference map and the scale bar. Safe for ranges holding the largest
// double (a zero slowness), empty ranges and degenerate palettes: no point of
// a colour function is ever NaN or infinite.

#include "section_data.h"

#include "marlixgui/colorpalette.h"

#include <QColor>

#include <vtkColorTransferFunction.h>
#include <vtkScalarBarActor.h>
#include <vtkSmartPointer.h>

class vtkColorTransferFunction;
class vtkRenderer;
class vtkScalarBarActor;
class vtkScalarsToColors;

// Half-width of a symmetric range around 0: max(|min|, |max|), or 1 for an
// empty, inverted, zero or non-finite range.
double symmetricRange(double min, double max);

// Colour of the diverging AI-difference table at x in -1..1 (clamped).
void aiDifferenceColor(double x, double& r, double& g, double& b);

// Colour at the normalised position p: the AI table at 2p - 1 for the AI
// difference modes, the palette's gradient otherwise.
QColor sectionColorForValue(const ColorPalette& palette, int mode, double p);

// The colour function of a mode: the palette's stops spread over its range,
// flat end colours out to the data extremes. `data` is the range of the
// mode's array.
vtkSmartPointer<vtkColorTransferFunction> buildSectionColorFunction(const ColorPalette& palette, int mode,
                                                                    const ValueRange& data, int unitSystem);
// The diverging function of the AI difference map over the symmetric range
// of `data`, annotated at -a, -a/2, 0, a/2 and a.
vtkSmartPointer<vtkColorTransferFunction> buildAiDifferenceColorFunction(const ValueRange& data, int unitSystem);

// Annotations of the palette values of a velocity mode (nothing for others);
// a range of one value is annotated with that value alone.
void updateScalarBarAnnotations(vtkScalarsToColors* lut, const ColorPalette& palette, int mode, double dataMin,
                                double dataMax, int unitSystem);

// Scale bar settings shared by the view and the exports.
struct ScalarBarStyle {
    bool horizontal = false;
    bool tickLabels = true;
    int titleSize = 20;
    int labelSize = 18;
    double textScale = 1.0;
};

vtkSmartPointer<vtkScalarBarActor> makeScalarBar(vtkScalarsToColors* lut, const ColorPalette& palette, int mode,
                                                 int unitSystem, const ScalarBarStyle& style);
void configureScalarBarLabels(vtkScalarBarActor* bar, const ColorPalette& palette, bool tickLabels, int mode);

// The range a colour function may use: a data bound that is not a usable
// number (empty range, or a magnitude beyond 1e300 such as the velocity of a
// zero slowness) is replaced by the palette bound.
ValueRange drawableRange(const ValueRange& data, const ColorPalette& palette);

// The palette the view draws `mode` with after switching to it from
// `shownMode` with `shown` on screen: the same palette while both colour the
// same array (its range may be the user's), else the palette stretched over
// the drawn values of the mode's own array (kept as it is when that array has
// none).
ColorPalette paletteForMode(const ColorPalette& shown, int shownMode, const SectionData& data, int mode);
