/*
 * Saves the scene's palette and contour filter, puts in those of another mode, and restores both
 * on destruction, so two looks on one scene must end in reverse order of creation.
 */
#include "section_mode_look.h"

#include "section_colours.h"
#include "section_modes.h"

#include <vtkContourFilter.h>

SectionModeLook::SectionModeLook(SectionScene& s, const ColorPalette& shown, int shownMode, int mode,
                                 const std::set<double>& levels, int lines)
    : scene(s), palette(s.currentPalette()), contours(s.contourFilter)
{
    scene.setPalette(paletteForMode(shown, shownMode, scene.sectionArrays(), mode));
    if (isIsolineType(mode) && scene.getGrid()) {
        // Chosen levels with `lines` 0 keep a count of 0, so no equal steps join them.
        const int count = lines > 0 || !levels.empty() ? lines : 10;
        scene.contourFilter = makeContourFilter(scene.getGrid(), sectionArrayName(arrayForMode(mode)), levels, count);
    }
}

SectionModeLook::~SectionModeLook()
{
    scene.contourFilter = contours;
    scene.setPalette(palette);
}
