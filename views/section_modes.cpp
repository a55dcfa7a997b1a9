/*
 * Answers what a display mode number shows, and which number shows an array with an overlay, from
 * one constant table. Questions about a number start at rowOf; sectionModeOf turns a missing row
 * into an empty optional, and shownBy turns that into plain velocity, so the functions built on
 * shownBy accept any number. Titles and unitQuantity still tell a missing row apart. Unit
 * conversions in both directions depend on unitQuantity.
 */
#include "section_modes.h"

#include "units.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using A = SectionArray;
using O = SectionOverlay;

struct ModeRow {
    int number;
    SectionMode mode;
    const char* title; // English, translated in the context "vtkViewer"
};

// Each number and each array and overlay pair stands here once, so lookups work both ways and row
// order does not matter. Every array needs a row with O::None, because modeOrPlain falls back to
// it. QT_TRANSLATE_NOOP only marks a title for extraction; modeTitle translates it.
constexpr ModeRow modeTable[] = {
    {2, {A::Velocity, O::ContourLines}, QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Velocity with Isolines")},
    {3, {A::Velocity, O::FilledContours},
     QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Velocity with Filled Isolines")},
    {4, {A::Velocity, O::Rays}, QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Velocity with Rays")},
    {5, {A::Velocity, O::None}, QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Velocity")},
    {7, {A::VerticalGradient, O::None}, QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Vertical Gradient")},
    {8, {A::VerticalGradient, O::ContourLines},
     QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Vertical Gradient with Isolines")},
    {9, {A::VerticalGradient, O::Rays},
     QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Vertical Gradient with Rays")},
    {10, {A::NormalizedGradient, O::None},
     QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Normalized Vertical Gradient")},
    {11, {A::NormalizedGradient, O::ContourLines},
     QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Normalized Vertical Gradient with Isolines")},
    {12, {A::NormalizedGradient, O::Rays},
     QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Normalized Vertical Gradient with Rays")},
    {13, {A::Laplacian, O::None}, QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Laplacian Gradient")},
    {14, {A::Laplacian, O::ContourLines},
     QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Laplacian Gradient with Isolines")},
    {15, {A::Laplacian, O::Rays}, QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Laplacian Gradient with Rays")},
    {16, {A::InformationDensity, O::None}, QT_TRANSLATE_NOOP("vtkViewer", "Ray density")},
    {17, {A::InformationDensity, O::ContourLines}, QT_TRANSLATE_NOOP("vtkViewer", "Ray density")},
    {18, {A::InformationDensity, O::Rays}, QT_TRANSLATE_NOOP("vtkViewer", "Ray density")},
    {19, {A::Attenuation, O::None}, QT_TRANSLATE_NOOP("vtkViewer", "Attenuation tomography")},
    {20, {A::Attenuation, O::ContourLines}, QT_TRANSLATE_NOOP("vtkViewer", "Attenuation tomography")},
    {21, {A::Attenuation, O::Rays}, QT_TRANSLATE_NOOP("vtkViewer", "Attenuation tomography")},
    {22, {A::QFactor, O::None}, QT_TRANSLATE_NOOP("vtkViewer", "Quality Factor tomography")},
    {23, {A::QFactor, O::ContourLines}, QT_TRANSLATE_NOOP("vtkViewer", "Quality Factor tomography")},
    {24, {A::QFactor, O::Rays}, QT_TRANSLATE_NOOP("vtkViewer", "Quality Factor tomography")},
    {25, {A::AiFiltered, O::None}, QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - AI Filtered (Tarvik M3)")},
    {26, {A::AiFiltered, O::ContourLines},
     QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - AI Filtered (Tarvik M3)")},
    {28, {A::AiDifference, O::None}, QT_TRANSLATE_NOOP("vtkViewer", "AI Difference Map (Filtered - Original)")},
    {29, {A::AiDifference, O::ContourLines}, QT_TRANSLATE_NOOP("vtkViewer", "AI Difference Map (Filtered - Original)")},
    {30, {A::AiDifference, O::Rays}, QT_TRANSLATE_NOOP("vtkViewer", "AI Difference Map (Filtered - Original)")},
};

// The pointer leads into the constant table and stays valid for the whole run; null means the
// number has no row.
const ModeRow* rowOf(int number)
{
    for (const ModeRow& r : modeTable)
        if (r.number == number)
            return &r;
    return nullptr;
}

// Arrays whose values are velocities (shown in ft/s in the imperial system).
bool isVelocityValued(SectionArray a)
{
    // These are the arrays whose unitLabel carries the velocity unit. Keep the two lists in step,
    // or the scale bar names a unit its numbers were not converted to.
    return a == A::Velocity || a == A::VerticalGradient || a == A::Laplacian || a == A::AiFiltered
           || a == A::AiDifference;
}

} // namespace

std::optional<SectionMode> sectionModeOf(int number)
{
    const ModeRow* r = rowOf(number);
    return r ? std::optional<SectionMode>(r->mode) : std::nullopt;
}

// shownBy(27) equals shownBy(5), so a caller that must tell them apart has to ask sectionModeOf.
SectionMode shownBy(int number) { return sectionModeOf(number).value_or(SectionMode{}); }

int modeNumber(SectionMode mode)
{
    for (const ModeRow& r : modeTable)
        if (r.mode == mode)
            return r.number;
    return -1;
}

int modeOrPlain(SectionArray array, SectionOverlay overlay)
{
    const int number = modeNumber(array, overlay);
    // Rays over AiFiltered have no row, so -1 here becomes 25, the plain mode of that array.
    return number >= 0 ? number : modeNumber(array, O::None);
}

bool isIsolineType(int m)
{
    const SectionOverlay o = shownBy(m).overlay;
    return o == O::ContourLines || o == O::FilledContours;
}

bool showsContoursOver(int m, const std::vector<SectionArray>& arrays)
{
    // Mode 3 with a list holding Velocity gives true; mode 5 gives false with any list, as does an
    // empty list with any mode.
    return isIsolineType(m) && std::find(arrays.begin(), arrays.end(), arrayForMode(m)) != arrays.end();
}

bool isRayType(int m) { return shownBy(m).overlay == O::Rays; }

bool isAiFilteredType(int m) { return shownBy(m).array == A::AiFiltered; }
bool isAiDifferenceType(int m) { return shownBy(m).array == A::AiDifference; }
// True for 25, 26, 28, 29 and 30. A range test from 25 to 30 would wrongly take in 27, which shows
// velocity.
bool isAiType(int m) { return isAiFilteredType(m) || isAiDifferenceType(m); }

SectionArray arrayForMode(int m) { return shownBy(m).array; }

// These strings are lookup keys: makeContourFilter and the section's mapper find the grid's point
// array by them, so a changed name must change wherever the array is named too.
const char* sectionArrayName(SectionArray a)
{
    switch (a) {
    case SectionArray::Velocity: return "Isovalues";
    case SectionArray::VerticalGradient: return "VerticalGradientIsovalues";
    case SectionArray::NormalizedGradient: return "NormalizedVerticalGradientIsovalues";
    case SectionArray::Laplacian: return "LaplacianIsovalues";
    case SectionArray::InformationDensity: return "information_density";
    case SectionArray::Attenuation: return "Attenuation";
    case SectionArray::QFactor: return "Q factor";
    case SectionArray::AiFiltered: return "AI Filtered Model";
    case SectionArray::AiDifference: return "AI Difference Map";
    }
    // Reached only by a value outside the enumerators; callers never get null.
    return "Isovalues";
}

int contourLabelDecimals(int m)
{
    const SectionArray a = arrayForMode(m);
    // addContourActor picks its two-decimal format only when this is exactly 2; any other count
    // prints whole numbers.
    return a == A::Attenuation || a == A::QFactor ? 2 : 0;
}

// isVelocityValuedMode compares this result with the literal 2, so units::Velocity and that
// literal must stay equal.
int unitQuantity(int m)
{
    // 27 and unknown numbers show the velocity, but their values are taken as stored.
    return sectionModeOf(m) && isVelocityValued(shownBy(m).array) ? units::Velocity : 0;
}

const char* modeTitleSource(int m)
{
    const ModeRow* r = rowOf(m);
    // Never null, so callers may read the first character to test for an empty title.
    return r ? r->title : "";
}

QString modeTitle(int m)
{
    const char* source = modeTitleSource(m);
    return *source ? QCoreApplication::translate("vtkViewer", source) : QString();
}

QString unitLabel(int m, int system)
{
    const QString velocity = units::velocityUnitLabel(system, QLatin1Char('('), QLatin1Char(')'));
    switch (arrayForMode(m)) {
    case A::NormalizedGradient: return QString();
    case A::InformationDensity: return QStringLiteral("ray/cell");
    case A::Attenuation: return QStringLiteral("dB");
    case A::QFactor: return QStringLiteral("Q-Factor");
    // U+0394 is the Greek capital delta, which marks the value as a difference.
    case A::AiDifference: return QString(QChar(0x0394)) + QLatin1Char(' ') + velocity;
    default: return velocity;
    }
}

// Inverse of toDisplayUnits. Both must pick the same modes for conversion, or a palette bound
// shown and read back would change. A bound of 3.5 in mode 19 comes back as 3.5 in either unit
// system.
double toInternalUnits(double value, int displayType)
{
    return isVelocityValuedMode(displayType) ? units::toMetres(value, units::unitSystem()) : value;
}

double toDisplayUnits(double value, int displayType)
{
    return units::toDisplay(value, isVelocityValuedMode(displayType) ? units::Velocity : 0);
}
