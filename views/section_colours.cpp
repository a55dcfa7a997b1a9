/*
 * Maps section values to colours, as VTK colour functions for rendering and as single colours for
 * bars drawn by hand, and styles the scale bar beside them. A colour function comes either from
 * the palette's stops stretched over its range or, for the AI difference modes, from a fixed
 * blue-to-red table mirrored around zero. The palette path replaces infinite, NaN or sentinel
 * bounds before they become positions. Bar annotations are stored on the colour function itself,
 * so a bar shows whatever was last annotated there. No state is kept between calls.
 */
#include "section_colours.h"

#include "units.h"

#include <vtkColorTransferFunction.h>
#include <vtkScalarBarActor.h>
#include <vtkTextProperty.h>
#include <vtkVariant.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

struct TableRow {
    double x, r, g, b;
};
// Rows must stay sorted by strictly increasing x: aiDifferenceColor walks them in order and
// divides by the distance between neighbours.
constexpr TableRow aiTable[] = {
    {-1.0, 0.019, 0.188, 0.38},  {-0.6, 0.129, 0.4, 0.674},  {-0.3, 0.404, 0.662, 0.811},
    {-0.1, 0.819, 0.898, 0.941}, {0.0, 0.969, 0.969, 0.969}, {0.1, 0.992, 0.858, 0.78},
    {0.3, 0.937, 0.541, 0.384},  {0.6, 0.792, 0.176, 0.153}, {1.0, 0.403, 0.0, 0.121},
};
constexpr int aiRows = sizeof(aiTable) / sizeof(aiTable[0]);

// Values beyond this magnitude are sentinels (no velocity), not data to spread colours over.
constexpr double usableLimit = 1e300;

// The finite test alone would let the largest double through, so the magnitude is limited as well.
bool usable(double v) { return std::isfinite(v) && std::fabs(v) < usableLimit; }

} // namespace

double symmetricRange(double min, double max)
{
    // NaN makes min > max false, so the finite tests are needed to catch it.
    if (!std::isfinite(min) || !std::isfinite(max) || min > max)
        return 1.0;
    const double m = std::max(std::fabs(min), std::fabs(max));
    // Bounds of -200 and 500 give 500, so the scale runs from -500 to 500 and 0 keeps the neutral
    // colour. A result of 0 would collapse the table onto one position, hence 1.
    return m > 0.0 ? m : 1.0;
}

void aiDifferenceColor(double x, double& r, double& g, double& b)
{
    // NaN compares false with both limits and would pass through std::clamp, so it is moved to the
    // neutral middle first.
    if (std::isnan(x))
        x = 0.0;
    x = std::clamp(x, -1.0, 1.0);
    // Finds the segment from row k to k + 1 that holds x; the limit aiRows - 2 keeps k + 1 inside
    // the table. For x = 0.2 the walk stops at k = 5 (0.1 to 0.3), t is about 0.5 and red becomes
    // about 0.9645, midway between 0.992 and 0.937.
    int k = 0;
    while (k < aiRows - 2 && x > aiTable[k + 1].x)
        ++k;
    const TableRow& a = aiTable[k];
    const TableRow& c = aiTable[k + 1];
    const double t = std::clamp((x - a.x) / (c.x - a.x), 0.0, 1.0);
    r = a.r + t * (c.r - a.r);
    g = a.g + t * (c.g - a.g);
    b = a.b + t * (c.b - a.b);
}

QColor sectionColorForValue(const ColorPalette& palette, int mode, double p)
{
    if (isAiDifferenceType(mode)) {
        double r, g, b;
        // p = 0.75 becomes x = 0.5, two thirds of the way from the row at 0.3 to the row at 0.6.
        aiDifferenceColor(2.0 * p - 1.0, r, g, b);
        return QColor::fromRgbF(float(r), float(g), float(b));
    }
    return palette.color_gradient.getColor(p);
}

ValueRange drawableRange(const ValueRange& data, const ColorPalette& palette)
{
    ValueRange out;
    // The palette bounds are judged as a pair: one bad bound, or an inverted pair, discards both
    // in favour of 0 to 1.
    const bool paletteOk = usable(palette.min_db) && usable(palette.max_db) && palette.min_db <= palette.max_db;
    const double pMin = paletteOk ? palette.min_db : 0.0;
    const double pMax = paletteOk ? palette.max_db : 1.0;
    // The data bounds are judged one by one: data from 300 to the largest double with a palette of
    // 400 to 2000 gives 300 to 2000.
    out.min = !data.isEmpty() && usable(data.min) ? data.min : pMin;
    out.max = !data.isEmpty() && usable(data.max) ? data.max : pMax;
    // Mixing a data bound with a palette bound can invert the pair, as when data starts at 3000,
    // its maximum is a sentinel and the palette ends at 2000.
    if (out.min > out.max)
        std::swap(out.min, out.max);
    return out;
}

vtkSmartPointer<vtkColorTransferFunction> buildSectionColorFunction(const ColorPalette& palette, int mode,
                                                                    const ValueRange& data, int unitSystem)
{
    if (isAiDifferenceType(mode))
        return buildAiDifferenceColorFunction(data, unitSystem);
    auto f = vtkSmartPointer<vtkColorTransferFunction>::New();
    f->SetColorSpaceToRGB();
    f->SetNanColor(0.85, 0.85, 0.85);
    const ColorGradient& stops = palette.color_gradient;

    // A palette without a usable range (never set, or reset over a model
    // without drawn cells) is spread over the data instead.
    double pMin = palette.min_db, pMax = palette.max_db;
    if (!usable(pMin) || !usable(pMax) || pMin > pMax) {
        const ValueRange r = drawableRange(data, ColorPalette());
        pMin = r.min;
        pMax = r.max;
    }
    const bool dataUsable = !data.isEmpty();
    if (!stops.empty()) {
        const GradientColorPoint& first = stops.front();
        const GradientColorPoint& last = stops.back();
        // With a palette of 500 to 2000 and data from 300, the first colour is also set at 300.
        // The function's own range then reaches the data, which matters to mappers that take their
        // scalar range from it.
        if (dataUsable && usable(data.min) && pMin > data.min)
            f->AddRGBPoint(data.min, first.mr, first.mg, first.mb);
        if (dataUsable && usable(data.max) && data.max > pMax)
            f->AddRGBPoint(data.max, last.mr, last.mg, last.mb);
        // The top stop a hair above the range's top (every stop at one value
        // when the range is empty: the top one a little above them), so that
        // the top value takes the top stop's colour as the bar gives it.
        const double topShift = pMax > pMin ? 1e-9 * (pMax - pMin) : 0.1;
        for (const GradientColorPoint& s : stops) {
            // A stop's mval is a fraction of the palette range: 0.25 over 500 to 2000 lands on
            // 875. AddRGBPoint replaces a point already at the same x, so in a range of one value
            // the stops below the top overwrite each other.
            double x = pMin + s.mval * (pMax - pMin);
            if (s.mval == 1.0)
                x += topShift;
            if (std::isfinite(x))
                f->AddRGBPoint(x, s.mr, s.mg, s.mb);
        }
    }
    f->SetScaleToLinear();
    updateScalarBarAnnotations(f, palette, mode, data.min, data.max, unitSystem);
    return f;
}

vtkSmartPointer<vtkColorTransferFunction> buildAiDifferenceColorFunction(const ValueRange& data, int unitSystem)
{
    // The table is stretched by a: data from -120 to 80 gives a = 120, and the row at 0.6 lands on
    // 72.
    const double a = symmetricRange(data.min, data.max);
    auto f = vtkSmartPointer<vtkColorTransferFunction>::New();
    f->SetColorSpaceToRGB();
    f->SetNanColor(0.85, 0.85, 0.85);
    for (const TableRow& row : aiTable)
        f->AddRGBPoint(a * row.x, row.r, row.g, row.b);
    f->SetScaleToLinear();
    f->ResetAnnotations();
    for (double v : {-a, -a / 2.0, 0.0, a / 2.0, a}) {
        QString text = units::formatValue(v, units::Velocity, 0, unitSystem, true);
        // A small negative value such as -0.3 can print as minus zero without decimals.
        if (text == QLatin1String("-0"))
            text = QStringLiteral("0");
        if (v > 0.0)
            text.prepend(QLatin1Char('+'));
        f->SetAnnotation(vtkVariant(v), text.toStdString());
    }
    return f;
}

void updateScalarBarAnnotations(vtkScalarsToColors* lut, const ColorPalette& palette, int mode, double dataMin,
                                double dataMax, int unitSystem)
{
    // Other modes leave before the reset, so annotations already on the function stay as they are.
    if (!lut || !isVelocityValuedMode(mode))
        return;
    lut->ResetAnnotations();
    ValueRange data;
    data.min = dataMin;
    data.max = dataMax;
    ValueRange usableData;
    if (!data.isEmpty()) {
        usableData.widen(usable(dataMin) ? dataMin : palette.min_db);
        usableData.widen(usable(dataMax) ? dataMax : palette.max_db);
    }
    double b = palette.min_db, c = palette.max_db;
    if (!usableData.isEmpty()) {
        // With the palette bound as first argument, a NaN there survives std::min and std::max and
        // is rejected by the test below.
        b = std::min(b, usableData.min);
        c = std::max(c, usableData.max);
    }
    // A range of one value (a uniform model) still gets that value: the
    // annotations below all fall on it and the first of them is kept.
    if (!usable(b) || !usable(c) || b > c)
        return;
    const int n = std::max<int>(2, static_cast<int>(palette.color_gradient.size()));
    std::set<QString> used;
    for (int i = 0; i < n; ++i) {
        // For b = 500, c = 2000 and n = 4 the values are 500, 1000, 1500 and 2000. The division by
        // n - 1 is why n is at least 2.
        const double v = b + (c - b) * i / (n - 1);
        const QString text = units::formatValue(v, units::Velocity, 1, unitSystem, true);
        if (text.isEmpty() || !used.insert(text).second)
            continue;
        lut->SetAnnotation(vtkVariant(v), text.toStdString());
    }
}

void configureScalarBarLabels(vtkScalarBarActor* bar, const ColorPalette& palette, bool tickLabels, int mode)
{
    // Velocity modes use annotations whatever tickLabels says: tick labels are printed by VTK from
    // the raw values, while annotations went through units::formatValue.
    if (isVelocityValuedMode(mode) || !tickLabels) {
        bar->SetNumberOfLabels(0);
        bar->SetDrawAnnotations(1);
        bar->SetDrawTickLabels(0);
        if (bar->GetOrientation() == VTK_ORIENT_HORIZONTAL)
            bar->SetTextPositionToSucceedScalarBar();
        else
            bar->SetTextPositionToPrecedeScalarBar();
        return;
    }
    bar->SetNumberOfLabels(std::max<int>(2, static_cast<int>(palette.color_gradient.size())));
    bar->SetDrawAnnotations(0);
    bar->SetDrawTickLabels(1);
    bar->SetLabelFormat("%8.1f");
}

vtkSmartPointer<vtkScalarBarActor> makeScalarBar(vtkScalarsToColors* lut, const ColorPalette& palette, int mode,
                                                 int unitSystem, const ScalarBarStyle& style)
{
    auto bar = vtkSmartPointer<vtkScalarBarActor>::New();
    bar->SetLookupTable(lut);
    if (style.tickLabels) {
        bar->SetNumberOfLabels(static_cast<int>(palette.color_gradient.size()));
        bar->SetDrawAnnotations(0);
    } else {
        bar->SetNumberOfLabels(0);
        bar->SetDrawAnnotations(1);
        bar->SetTextPositionToPrecedeScalarBar();
    }
    bar->GetPositionCoordinate()->SetCoordinateSystemToNormalizedViewport();
    bar->SetPosition(0.885, 0.115);
    bar->SetHeight(0.72);
    bar->SetWidth(0.04);
    const QByteArray title = unitLabel(mode, unitSystem).toUtf8();
    bar->SetTitle(title.constData());
    bar->UnconstrainedFontSizeOn();
    bar->SetLabelFormat("%8.1f");
    if (style.horizontal) {
        bar->SetOrientationToHorizontal();
        bar->SetPosition(0.12, 0.1);
        bar->SetWidth(0.76);
        bar->SetHeight(0.16);
    }
    vtkTextProperty* label = bar->GetLabelTextProperty();
    label->SetColor(0, 0, 0);
    label->SetFontSize(std::max(1, int(style.labelSize * style.textScale)));
    label->BoldOff();
    label->ItalicOff();
    label->ShadowOff();
    label->SetFontFamilyToTimes();
    vtkTextProperty* titleText = bar->GetTitleTextProperty();
    titleText->SetColor(0, 0, 0);
    titleText->SetFontSize(std::max(1, int(style.titleSize * style.textScale)));
    titleText->BoldOn();
    titleText->ItalicOff();
    titleText->ShadowOff();
    // In UTF-8 a byte with its high bit set belongs to a character outside ASCII; such a title is
    // set in Arial instead of Times.
    const bool nonAscii = std::any_of(title.begin(), title.end(), [](char ch) { return (ch & 0x80) != 0; });
    if (nonAscii)
        titleText->SetFontFamilyToArial();
    else
        titleText->SetFontFamilyToTimes();
    bar->SetAnnotationTextProperty(label);
    // Runs last because the side the texts stand on depends on the orientation set above. It also
    // has the final word on the label count and the annotation flags.
    configureScalarBarLabels(bar, palette, style.tickLabels, mode);
    return bar;
}

ColorPalette paletteForMode(const ColorPalette& shown, int shownMode, const SectionData& data, int mode)
{
    // Arrays are compared instead of modes, since different modes can draw the same array and then
    // share its range.
    if (arrayForMode(mode) == arrayForMode(shownMode))
        return shown;
    ColorPalette p = shown;
    const ValueRange r = data.usableRange(arrayForMode(mode));
    if (!r.isEmpty()) {
        p.min_db = r.min;
        p.max_db = r.max;
    }
    return p;
}
