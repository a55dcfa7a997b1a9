#pragma once
// Colour palettes: value types that map a scalar (a velocity, a ray density,
// an attenuation...) onto a colour, the fourteen built-in gradients and the
// catalogue of named palettes a project carries. No widget code here: the
// project files read and write these types headless.

#include <QColor>
#include <QString>

#include <string>
#include <vector>

namespace xmlio {
class Out;
class In;
} // namespace xmlio

// One stop of a gradient: colour components in 0..1 and the stop's position
// along the palette range (0 at the minimum, 1 at the maximum).
struct GradientColorPoint {
    double mr = 0.0;
    double mg = 0.0;
    double mb = 0.0;
    double mval = 0.0;

    GradientColorPoint() = default;
    GradientColorPoint(double r, double g, double b, double val) : mr(r), mg(g), mb(b), mval(val) {}
    bool operator==(const GradientColorPoint&) const = default;
};

// The stops of a palette, expected in ascending order of mval (the built-in
// gradients are; the editor keeps them so; the project writer sorts them).
class ColorGradient : public std::vector<GradientColorPoint> {
public:
    using std::vector<GradientColorPoint>::vector;

    // Number of built-in gradients (types 0 .. presetCount - 1).
    static constexpr int presetCount = 14;

    // Opaque colour at the normalised position x. Below the first stop: the
    // first stop's colour; above the last stop, for NaN or for an empty
    // gradient: opaque black. Components are truncated, not rounded.
    QColor getColor(double x) const;

    // Appends the stops of built-in gradient `type` (0..13) without clearing
    // the gradient first. Any other type writes "Unknown gradient type. " to
    // the error stream and changes nothing.
    void buildPreset(int type);

    // Catalogue name of built-in gradient `type`; empty for an unknown type.
    static std::string presetName(int type);
};

// A named palette with the value range its gradient is stretched over.
class ColorPalette {
public:
    ColorGradient color_gradient;
    std::string name;
    bool is_editable = false;
    double min_db = 0.0;
    double max_db = 99.99;

    // A built-in palette (not editable, range 0 .. 99.99) named as in the catalogue.
    static ColorPalette fromPreset(int type);

    // XML form of a palette (project member and single-palette files): keys
    // written into the current element; the gradient is written
    // ascending by position, one point per position. Numbers are C-locale text.
    // False when anything failed (what was written stays in the archive).
    static bool save(const ColorPalette& palette, xmlio::Out& out);
    // Reads the keys into the palette; false on any error (keys read before the
    // error stay, the gradient is replaced only on success).
    static bool load(ColorPalette& palette, xmlio::In& in);

    // A single-palette file: the XML form above as a whole document. Reading
    // is false, with the palette unchanged, for a file that cannot be read,
    // is larger than maxFileBytes, is nested too deeply or holds too many
    // elements, or is no palette. Writing replaces the file only when the
    // whole text was written (a full disk is false and leaves the old file).
    static bool readFile(const QString& path, ColorPalette& palette);
    static bool writeFile(const QString& path, const ColorPalette& palette);
    // Largest palette file read. The files written here hold a name and a
    // few dozen colour points, a few KB; 16 MiB leaves room for hand-made
    // palettes of many thousands of points, and a file chosen by mistake
    // (a recording, a disk image) is refused before it is read into memory.
    static constexpr qint64 maxFileBytes = qint64(16) << 20;
};

// The palette catalogue of a project and the index of the palette in use.
class ColorPaletteList {
public:
    std::vector<ColorPalette> palettes;
    int curr_palette = 0;

    // The palette at curr_palette; std::out_of_range when the index lies outside the list.
    ColorPalette& getCurrentPalette();
    const ColorPalette& getCurrentPalette() const;

    // Sets the range bound on every palette of the list.
    void setMaxForAll(double v);
    void setMinForAll(double v);

    // Brings a damaged current index (from a project file, say) back inside
    // the list: an index outside it becomes 0. Returns true when it changed.
    bool repairCurrentIndex();

    // The catalogue built at start-up: the fourteen built-in gradients in the
    // program's order, "RGB" current.
    static ColorPaletteList defaultCatalogue();
    // Gradient types of the default catalogue, in catalogue order.
    static const std::vector<int>& defaultCatalogueOrder();
};
