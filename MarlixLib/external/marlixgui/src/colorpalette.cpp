/*
 * Turns a position on a 0..1 scale into an opaque colour by linear interpolation between gradient
 * stops, and builds the default palettes from one constant table. A type number is an index into
 * that table: buildPreset copies a row's stops into a gradient, fromPreset adds the name and
 * range, and defaultCatalogue lines the palettes up in a display order of its own. The list keeps
 * its current index beside the vector, so getCurrentPalette checks it on each call.
 */
#include "marlixgui/colorpalette.h"

#include <iostream>
#include <stdexcept>

namespace {

// Components are 0..255 here and become 0..1 only when buildPreset copies them.
struct PresetStop {
    int r, g, b;
    double val;
};

// Several stop positions of the built-in gradients are single-precision
// constants; they are kept widened exactly as such so colours at and near
// these stops stay what users have always seen.
constexpr double f(float v) { return static_cast<double>(v); }

struct Preset {
    const char* name;
    std::vector<PresetStop> stops;
};

// The row number is the gradient type, so inserting or moving a row changes what buildPreset,
// presetName and defaultCatalogueOrder mean by a number. The table needs at least presetCount
// rows, because those callers check against that constant and not against its size.
const std::vector<Preset>& presets()
{
    static const std::vector<Preset> table = {
        {"Black to White", {{0, 0, 0, 0.0}, {255, 255, 255, 1.0}}},
        {"Blue to red", {{0, 0, 255, 0.0}, {255, 0, 0, 1.0}}},
        {"Dark rainbow",
         {{139, 34, 0, 0.0}, {204, 40, 43, f(0.2f)}, {241, 234, 52, f(0.4f)}, {111, 182, 116, f(0.6f)},
          {98, 180, 237, f(0.8f)}, {43, 45, 111, 1.0}}},
        {"Early winter",
         {{240, 240, 255, 0.0}, {79, 33, 24, f(0.2f)}, {200, 68, 62, f(0.4f)}, {219, 135, 62, f(0.55f)},
          {232, 194, 84, f(0.7f)}, {189, 127, 36, f(0.8f)}, {139, 165, 37, 1.0}}},
        {"RGB",
         {{0, 0, 0, 0.0}, {0, 0, 255, f(0.2f)}, {0, 255, 255, f(0.35f)}, {0, 255, 0, 0.5},
          {255, 255, 0, f(0.65f)}, {255, 0, 0, f(0.8f)}, {255, 255, 255, 1.0}}},
        {"Tropical parula",
         {{53, 42, 135, 0.0}, {16, 121, 218, f(0.2f)}, {7, 169, 194, f(0.4f)}, {124, 191, 123, f(0.6f)},
          {200, 188, 93, f(0.8f)}, {249, 251, 14, 1.0}}},
        {"White to Black", {{255, 255, 255, 0.0}, {0, 0, 0, 1.0}}},
        {"Vulcanic magma",
         {{0, 0, 4, 0.0}, {81, 18, 124, 0.25}, {183, 55, 121, 0.5}, {251, 135, 97, 0.75}, {252, 253, 191, 1.0}}},
        {"Silva viridis",
         {{68, 1, 84, 0.0}, {59, 82, 139, 0.25}, {33, 145, 140, 0.5}, {92, 200, 99, 0.75}, {253, 231, 37, 1.0}}},
        {"Stellar plasma",
         {{13, 8, 135, 0.0}, {126, 3, 168, 0.25}, {204, 71, 120, 0.5}, {248, 148, 65, 0.75}, {240, 249, 33, 1.0}}},
        {"Crimson inferno",
         {{0, 0, 4, 0.0}, {87, 16, 110, 0.25}, {188, 55, 84, 0.5}, {249, 140, 10, 0.75}, {252, 255, 164, 1.0}}},
        {"Polar cividis",
         {{0, 34, 78, 0.0}, {67, 78, 108, 0.25}, {125, 124, 120, 0.5}, {187, 173, 109, 0.75},
          {254, 232, 56, 1.0}}},
        {"Electric jet",
         {{0, 0, 128, 0.0}, {0, 0, 255, f(0.11f)}, {21, 255, 226, 0.375}, {123, 255, 123, 0.5},
          {255, 236, 0, f(0.66f)}, {255, 19, 0, f(0.89f)}, {128, 0, 0, 1.0}}},
        {"Glacial coolwarm",
         {{59, 76, 192, 0.0}, {141, 176, 254, 0.25}, {221, 221, 221, 0.5}, {244, 154, 123, 0.75},
          {180, 4, 38, 1.0}}},
    };
    return table;
}

// Component in 0..1 to 8 bits, truncated toward zero and kept inside 0..255.
int toByte(double c)
{
    const double v = c * 255.0;
    // Written as a negation so that NaN, which fails the comparison, ends here as 0 and does not
    // reach the cast.
    if (!(v > 0.0))
        return 0;
    if (v >= 255.0)
        return 255;
    return static_cast<int>(v);
}

} // namespace

QColor ColorGradient::getColor(double x) const
{
    // The first stop at or above x ends the search, so the stops must ascend. Of two stops at one
    // position the earlier answers for x exactly there.
    for (std::size_t i = 0; i < size(); ++i) {
        const GradientColorPoint& found = (*this)[i];
        if (!(found.mval >= x))
            continue;
        // For the first stop prev is found itself, which makes d and w zero: an x below the
        // gradient gets that stop's colour.
        const GradientColorPoint& prev = i == 0 ? found : (*this)[i - 1];
        const double d = prev.mval - found.mval;
        // w is the share of the lower stop. In RGB, x = 0.1 lies between black at 0 and blue at
        // 0.2: w is about 0.5, b about 0.5, and toByte cuts roughly 127.5 to 127.
        const double w = d == 0.0 ? 0.0 : (x - found.mval) / d;
        const double r = found.mr + (prev.mr - found.mr) * w;
        const double g = found.mg + (prev.mg - found.mg) * w;
        const double b = found.mb + (prev.mb - found.mb) * w;
        return QColor(toByte(r), toByte(g), toByte(b), 255);
    }
    return QColor(0, 0, 0, 255);
}

void ColorGradient::buildPreset(int type)
{
    if (type < 0 || type >= presetCount) {
        std::cerr << "Unknown gradient type. " << std::endl;
        return;
    }
    for (const PresetStop& s : presets()[static_cast<std::size_t>(type)].stops)
        push_back(GradientColorPoint(s.r / 255.0, s.g / 255.0, s.b / 255.0, s.val));
}

std::string ColorGradient::presetName(int type)
{
    if (type < 0 || type >= presetCount)
        return {};
    return presets()[static_cast<std::size_t>(type)].name;
}

ColorPalette ColorPalette::fromPreset(int type)
{
    ColorPalette p;
    // An unknown type leaves gradient and name empty; the palette still comes back with the
    // default range.
    p.color_gradient.buildPreset(type);
    p.name = ColorGradient::presetName(type);
    p.is_editable = false;
    p.min_db = 0.0;
    p.max_db = 99.99;
    return p;
}

ColorPalette& ColorPaletteList::getCurrentPalette()
{
    if (curr_palette < 0 || static_cast<std::size_t>(curr_palette) >= palettes.size())
        throw std::out_of_range("ColorPaletteList::getCurrentPalette: index outside the list");
    return palettes[static_cast<std::size_t>(curr_palette)];
}

const ColorPalette& ColorPaletteList::getCurrentPalette() const
{
    return const_cast<ColorPaletteList*>(this)->getCurrentPalette();
}

void ColorPaletteList::setMaxForAll(double v)
{
    for (ColorPalette& p : palettes)
        p.max_db = v;
}

void ColorPaletteList::setMinForAll(double v)
{
    for (ColorPalette& p : palettes)
        p.min_db = v;
}

bool ColorPaletteList::repairCurrentIndex()
{
    if (curr_palette >= 0 && static_cast<std::size_t>(curr_palette) < palettes.size())
        return false;
    if (curr_palette == 0)
        return false; // an empty list: nothing to point at
    curr_palette = 0;
    return true;
}

const std::vector<int>& ColorPaletteList::defaultCatalogueOrder()
{
    // Type 4, RGB, comes first, which is what makes index 0 in defaultCatalogue select it.
    static const std::vector<int> order = {4, 8, 7, 0, 6, 1, 5, 2, 3, 9, 10, 11, 12, 13};
    return order;
}

ColorPaletteList ColorPaletteList::defaultCatalogue()
{
    ColorPaletteList list;
    for (int type : defaultCatalogueOrder())
        list.palettes.push_back(ColorPalette::fromPreset(type));
    list.curr_palette = 0;
    return list;
}
