#pragma once
// A section scene dressed for a picture of another display mode than the one
// on screen.

#include "section_scene.h"

#include <set>

// While it lives, `scene` draws `mode` as a view switched to that mode would:
// with the palette `paletteForMode` gives from `shown` (the palette on screen
// for `shownMode`) and, for the contour modes, with lines of the mode's own
// values at `levels` or `lines` equal steps (ten when neither is chosen). The
// scene's palette and contour lines come back when it goes.
class SectionModeLook {
public:
    SectionModeLook(SectionScene& scene, const ColorPalette& shown, int shownMode, int mode,
                    const std::set<double>& levels, int lines);
    ~SectionModeLook();
    SectionModeLook(const SectionModeLook&) = delete;
    SectionModeLook& operator=(const SectionModeLook&) = delete;

private:
    SectionScene& scene;
    ColorPalette palette;
    vtkSmartPointer<vtkContourFilter> contours;
};
