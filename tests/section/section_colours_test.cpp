// Colour functions, scale-bar annotations, contour levels and label points.
#include "section_colours.h"
#include "section_fixture.h"
#include "section_scene.h"
#include "units.h"

#include <gtest/gtest.h>

#include <vtkColorTransferFunction.h>
#include <vtkContourFilter.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkScalarBarActor.h>
#include <vtkTextProperty.h>
#include <vtkVariant.h>

#include <cmath>

namespace {

// Red, green and blue stops make the ends easy to tell apart: full red means the first stop and
// full blue the last.
ColorPalette threeStops(double min, double max)
{
    ColorPalette p;
    p.color_gradient = {GradientColorPoint(1, 0, 0, 0.0), GradientColorPoint(0, 1, 0, 0.5),
                        GradientColorPoint(0, 0, 1, 1.0)};
    p.min_db = min;
    p.max_db = max;
    return p;
}

// A default ValueRange is the empty one, so this helper gives the tests a filled range in one
// expression.
ValueRange range(double min, double max)
{
    ValueRange r;
    r.min = min;
    r.max = max;
    return r;
}

// GetNodeValue fills six numbers for a node: position, three colour parts, midpoint and sharpness.
// Only the position is kept.
std::vector<double> nodeXs(vtkColorTransferFunction* f)
{
    std::vector<double> xs;
    for (int i = 0; i < f->GetSize(); ++i) {
        double node[6];
        f->GetNodeValue(i, node);
        xs.push_back(node[0]);
    }
    return xs;
}

struct FunctionCase {
    const char* name;
    double paletteMin, paletteMax;
    ValueRange data;
    std::vector<double> xs;
};

TEST(SectionColours, ColourFunctionPointsFollowThePaletteAndTheDataExtremes)
{
    // The stops are spread over the palette range, 300, 1650 and 3000, and a data extreme outside
    // it adds a node at that end. Data inside the palette adds none, nor does a maximum of
    // DBL_MAX. A palette range that was reset takes the data range instead, so 400 to 900 gets its
    // middle stop at 650. A single value needs a second node slightly above it.
    const FunctionCase cases[] = {
        {"data beyond both ends", 300, 3000, range(250, 3500), {250, 300, 1650, 3000, 3500}},
        {"data inside the palette", 300, 3000, range(500, 2000), {300, 1650, 3000}},
        {"empty data range", 300, 3000, ValueRange(), {300, 1650, 3000}},
        {"zero slowness at the top", 300, 3000, range(250, DBL_MAX), {250, 300, 1650, 3000}},
        {"palette reset over no drawn cell", DBL_MAX, -DBL_MAX, range(400, 900), {400, 650, 900}},
        // An unusable palette range without data falls back to the default 0 .. 99.99.
        {"inverted palette, no data", ValueRange::emptyMin, -ValueRange::emptyMin, ValueRange(), {0, 49.995, 99.99}},
        {"single velocity", 800, 800, range(800, 800), {800, 800.1}},
    };
    for (const FunctionCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = buildSectionColorFunction(threeStops(c.paletteMin, c.paletteMax), 5, c.data, 0);
        const std::vector<double> xs = nodeXs(f);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(xs.size(), c.xs.size());
        // The top stop may stand a hair (far below a colour step) above the range.
        for (std::size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.xs[i], c.paletteMin == c.paletteMax ? 1e-9 : 1e-7 * std::fabs(c.xs[i])) << i;
        if (c.paletteMin == c.paletteMax)
            continue; // every stop at one value: no end colours to tell apart
        double rgb[3];
        // Values far outside the nodes must keep the colour of the nearest end instead of turning
        // black or wrapping round.
        f->GetColor(1e308, rgb);
        EXPECT_NEAR(rgb[2], 1.0, 1e-9); // beyond the data: the last stop's colour
        f->GetColor(-1e308, rgb);
        EXPECT_NEAR(rgb[0], 1.0, 1e-9);
    }
}

// A cell takes the colour the scale bar gives its value, up to the range's
// top, whatever the range's size: attenuation and Q factor sections of small
// values as much as velocity sections.
TEST(SectionColours, CellsTakeTheBarsColourOfTheirValueOverAnyRange)
{
    // The spans run from 0.05 to 2200, because a fixed margin that is harmless for velocities
    // could shift the colours of a section in dB.
    const struct {
        const char* name;
        int mode;
        double min, max;
    } cases[] = {
        {"attenuation in dB", 19, 0.06, 0.5},
        {"small gradient", 7, -0.02, 0.03},
        {"velocity", 5, 300.0, 2500.0},
        {"velocity in a narrow range", 5, 1490.0, 1510.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ColorPalette p = threeStops(c.min, c.max);
        auto f = buildSectionColorFunction(p, c.mode, range(c.min, c.max), 0);
        // The fraction t goes to the bar and the matching value to the cells: for 0.06 to 0.5, t =
        // 0.25 stands for 0.17. Both ends are included, since an error at the top stop shows there
        // first.
        for (double t : {0.0, 0.1, 0.25, 0.5, 0.6, 0.75, 0.9, 0.99, 1.0}) {
            double rgb[3];
            f->GetColor(c.min + t * (c.max - c.min), rgb);
            const QColor bar = sectionColorForValue(p, c.mode, t);
            EXPECT_NEAR(rgb[0], bar.redF(), 0.01) << t;
            EXPECT_NEAR(rgb[1], bar.greenF(), 0.01) << t;
            EXPECT_NEAR(rgb[2], bar.blueF(), 0.01) << t;
        }
    }
}

TEST(SectionColours, SymmetricRangeAndDivergingTable)
{
    // The larger magnitude of the two ends wins, so 0 stays in the middle of the table. A zero,
    // inverted or non-finite range gives 1, which keeps a later division by it defined.
    EXPECT_EQ(symmetricRange(-20, 50), 50);
    EXPECT_EQ(symmetricRange(0, 0), 1);
    EXPECT_EQ(symmetricRange(5, -5), 1);
    EXPECT_EQ(symmetricRange(-INFINITY, 3), 1);
    EXPECT_EQ(symmetricRange(NAN, 3), 1);

    // Positions beyond -1 and 1 take the end colours. At 0.05 the expected colour is the mean of
    // two neighbouring stops, for instance (0.969 + 0.992) / 2 = 0.9805 for red, so colours are
    // blended linearly in between.
    const struct {
        double x, r, g, b;
    } colours[] = {{-2.0, 0.019, 0.188, 0.38}, {-1.0, 0.019, 0.188, 0.38}, {0.0, 0.969, 0.969, 0.969},
                   {0.05, (0.969 + 0.992) / 2, (0.969 + 0.858) / 2, (0.969 + 0.78) / 2},
                   {1.0, 0.403, 0.0, 0.121}, {7.0, 0.403, 0.0, 0.121}, {-0.6, 0.129, 0.4, 0.674}};
    for (const auto& c : colours) {
        double r, g, b;
        aiDifferenceColor(c.x, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-9) << c.x;
        EXPECT_NEAR(g, c.g, 1e-9) << c.x;
        EXPECT_NEAR(b, c.b, 1e-9) << c.x;
    }
    double r, g, b;
    // No particular colour is required for NaN, only that all three outputs are set to finite
    // numbers.
    aiDifferenceColor(NAN, r, g, b);
    EXPECT_TRUE(std::isfinite(r) && std::isfinite(g) && std::isfinite(b));
}

// Takes the base class, so it serves the AI difference function as well as the velocity ones, and
// returns the texts in annotation order.
std::vector<std::string> annotationTexts(vtkScalarsToColors* f)
{
    std::vector<std::string> out;
    for (vtkIdType i = 0; i < f->GetNumberOfAnnotatedValues(); ++i)
        out.push_back(f->GetAnnotation(i));
    return out;
}

TEST(SectionColours, AiDifferenceAnnotationsInMetresAndFeet)
{
    // The range -20 to 50 widens to -50 to 50 and is marked at its ends, quarters and middle. In
    // feet the labels are converted and rounded: 50 * 3.28084 = 164.04 gives 164. Positive values
    // carry a plus sign.
    auto metric = buildAiDifferenceColorFunction(range(-20, 50), 0);
    EXPECT_EQ(annotationTexts(metric), (std::vector<std::string>{"-50", "-25", "0", "+25", "+50"}));
    auto imperial = buildAiDifferenceColorFunction(range(-20, 50), 1);
    EXPECT_EQ(annotationTexts(imperial), (std::vector<std::string>{"-164", "-82", "0", "+82", "+164"}));
    // Table colours at the ends of the symmetric range.
    double rgb[3];
    // The ends of the widened range, not of the data, must meet the ends of the colour table.
    metric->GetColor(-50, rgb);
    EXPECT_NEAR(rgb[2], 0.38, 1e-6);
    metric->GetColor(50, rgb);
    EXPECT_NEAR(rgb[0], 0.403, 1e-6);
}

TEST(SectionColours, VelocityAnnotationsOnlyForVelocityModes)
{
    ColorPalette p = threeStops(300, 3000);
    auto f = vtkSmartPointer<vtkColorTransferFunction>::New();
    // The same function is updated again and again below, so each call must replace the earlier
    // annotations. The three texts are the two ends of the data and their middle, (250 + 3500) / 2
    // = 1875.
    updateScalarBarAnnotations(f, p, 5, 250, 3500, 0);
    EXPECT_EQ(annotationTexts(f), (std::vector<std::string>{"250", "1875", "3500"}));
    updateScalarBarAnnotations(f, p, 5, 250, 3500, 1);
    EXPECT_EQ(annotationTexts(f), (std::vector<std::string>{"820.2", "6151.6", "11482.9"}));
    // A zero slowness does not stretch the annotations to the largest double.
    updateScalarBarAnnotations(f, p, 5, 250, DBL_MAX, 0);
    // The palette maximum of 3000 stands in for the unusable data maximum, which puts the middle
    // at 1625.
    EXPECT_EQ(annotationTexts(f), (std::vector<std::string>{"250", "1625", "3000"}));
    // Two stops closer than the format's resolution give one annotation.
    ColorPalette narrow = threeStops(1.0, 1.04);
    // The values 1.0, 1.02 and 1.04 all print alike with one decimal.
    updateScalarBarAnnotations(f, narrow, 5, 1.0, 1.04, 0);
    EXPECT_EQ(annotationTexts(f).size(), 1u);
    // A uniform model (palette and data of one value) still tells its value,
    // in the unit shown, and through the colour function the views use too.
    struct Uniform {
        // NaN extremes mean that no data range is known, and the palette value is then shown. In
        // feet, 1500 * 3.28084 = 4921.26 prints as 4921.3.
        double paletteMin, paletteMax, dataMin, dataMax;
        int units;
        std::vector<std::string> texts;
    } uniform[] = {
        {1500, 1500, 1500, 1500, 0, {"1500"}},
        {1500, 1500, 1500, 1500, 1, {"4921.3"}},
        {800, 800, NAN, NAN, 0, {"800"}},
    };
    for (const Uniform& u : uniform) {
        const ColorPalette flat = threeStops(u.paletteMin, u.paletteMax);
        updateScalarBarAnnotations(f, flat, 5, u.dataMin, u.dataMax, u.units);
        EXPECT_EQ(annotationTexts(f), u.texts) << u.paletteMin << " .. " << u.paletteMax;
    }
    EXPECT_EQ(annotationTexts(buildSectionColorFunction(threeStops(1500, 1500), 5, range(1500, 1500), 0)),
              (std::vector<std::string>{"1500"}));
    // Ray density keeps whatever it had: no velocity annotations.
    auto density = vtkSmartPointer<vtkColorTransferFunction>::New();
    // A new function is used because this mode leaves existing annotations alone, and those from
    // the calls above would still be there.
    updateScalarBarAnnotations(density, p, 16, 0, 10, 0);
    EXPECT_TRUE(annotationTexts(density).empty());
}

TEST(SectionColours, ScalarBarTitleFontFollowsTheTitle)
{
    ColorPalette p = threeStops(300, 3000);
    // One colour function serves all three bars; title, font and labels depend only on the mode
    // and the unit passed to makeScalarBar.
    auto f = buildSectionColorFunction(p, 28, range(-5, 5), 0);
    auto delta = makeScalarBar(f, p, 28, 0, ScalarBarStyle());
    EXPECT_EQ(delta->GetTitleTextProperty()->GetFontFamily(), VTK_ARIAL);
    // The two escaped bytes are the UTF-8 form of the Greek capital delta.
    EXPECT_STREQ(delta->GetTitle(), "\xce\x94 (m/s)");
    auto dB = makeScalarBar(f, p, 19, 0, ScalarBarStyle());
    EXPECT_EQ(dB->GetTitleTextProperty()->GetFontFamily(), VTK_TIMES);
    EXPECT_STREQ(dB->GetTitle(), "dB");
    EXPECT_EQ(dB->GetDrawTickLabels(), 1);
    auto velocity = makeScalarBar(f, p, 5, 1, ScalarBarStyle());
    EXPECT_STREQ(velocity->GetTitle(), "(ft/s)");
    // A velocity bar shows its own annotations instead of tick labels, while the dB bar above
    // shows tick labels.
    EXPECT_EQ(velocity->GetDrawAnnotations(), 1);
    EXPECT_EQ(velocity->GetDrawTickLabels(), 0);
}

TEST(SectionContours, LevelsSpreadOverTheRangeWithoutFallingBelowTheMinimum)
{
    // Without custom levels, a count of 4 means four steps of 675 and so five levels. With custom
    // levels it means four levels, 900 apart, to which the custom ones are added. A count of 0
    // leaves the custom levels alone, and the set sorts them and drops the second 1000.
    const struct {
        const char* name;
        std::set<double> custom;
        int count;
        std::vector<double> levels;
    } cases[] = {
        {"equally spaced", {}, 4, {300, 975, 1650, 2325, 3000}},
        {"custom and count", {1000}, 4, {300, 1000, 1200, 2100, 3000}},
        {"custom only", {1000, 500, 1000}, 0, {500, 1000}},
        {"count 1: the middle of the range", {}, 1, {1650}},
        {"count 2 with custom", {700}, 2, {300, 700, 3000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> levels = contourLevels(300, 3000, c.custom, c.count);
        ASSERT_EQ(levels.size(), c.levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i)
            EXPECT_NEAR(levels[i], c.levels[i], 1e-9);
    }
    // A range that is not a number gives no levels at all, rather than levels that are NaN.
    EXPECT_TRUE(contourLevels(NAN, 3000, {}, 4).empty());
}

TEST(SectionContours, CustomGradientLevelsContourTheGradientArray)
{
    // Velocity grows by 100 from row to row and is the same across each row, so every contour is a
    // horizontal line.
    auto doc = sectiontest::makeDocument(6, 6, 1.0, [](int r, int) { return 300.0 + 100.0 * r; });
    SectionData data;
    data.buildAllValues(doc.get());
    // Vertical gradient 100 everywhere but the last row (0): one contour at 50.
    auto filter = makeContourFilter(data.grid(), sectionArrayName(SectionArray::VerticalGradient), {50.0}, 0);
    ASSERT_NE(filter, nullptr);
    ASSERT_EQ(filter->GetNumberOfContours(), 1);
    // VTK filters work on demand: the output holds no contour until Update has run.
    filter->Update();
    vtkPolyData* out = filter->GetOutput();
    ASSERT_GT(out->GetNumberOfPoints(), 0);
    // The scalars of the output come from the contoured array. Reading 50 at every point proves
    // that the gradient was used and not the active array of the grid.
    vtkDataArray* scalars = out->GetPointData()->GetScalars();
    ASSERT_NE(scalars, nullptr);
    for (vtkIdType i = 0; i < out->GetNumberOfPoints(); ++i)
        EXPECT_DOUBLE_EQ(scalars->GetTuple1(i), 50.0);
    // The line lies between the last two rows of cell centres (y -4.5 and -5.5).
    double p[3];
    // The gradient falls from 100 to 0 between these rows, so the level 50 is met exactly halfway.
    out->GetPoint(0, p);
    EXPECT_NEAR(p[1], -5.0, 1e-9);
    // The velocity array would not have a level at 50 m/s at all.
    auto velocity = makeContourFilter(data.grid(), sectionArrayName(SectionArray::Velocity), {50.0}, 0);
    // Velocities run from 300 to 800 here, so a level of 50 yields no points.
    velocity->Update();
    EXPECT_EQ(velocity->GetOutput()->GetNumberOfPoints(), 0);
    // An unknown array name gives a null filter, which callers have to check before use.
    EXPECT_EQ(makeContourFilter(data.grid(), "no such array", {}, 3), nullptr);
}

TEST(SectionContours, LabelPointsAreTheMiddlePointsOfEveryNthLongPolyline)
{
    SectionScene scene;
    scene.contourLabelEveryN = 2;
    scene.minLabelledContourPoints = 25;
    EXPECT_EQ(scene.contourLabelPoints({30, 10, 40, 50}),
              (std::vector<std::pair<int, int>>{{0, 15}, {3, 25}}));
    // An interval of 0 switches the labels off and must not be used as a divisor.
    scene.contourLabelEveryN = 0;
    EXPECT_TRUE(scene.contourLabelPoints({30, 40}).empty());
    // With the shortest lines allowed, the middle index must stay below the point count; a line
    // with one point gets index 0.
    scene.contourLabelEveryN = 1;
    scene.minLabelledContourPoints = 1;
    for (const auto& [line, point] : scene.contourLabelPoints({1, 2, 3}))
        EXPECT_LT(point, std::vector<int>({1, 2, 3})[line]);
}

TEST(SectionSettings, SmallSettersAndUnitsRules)
{
    SectionScene scene;
    // A width of 0 is raised to 1.
    scene.setRefractionLineWidth(0);
    EXPECT_EQ(scene.refractionLineWidth, 1);
    // The setter also adjusts the minimum length of a labelled contour, which is 10 at both
    // scales.
    scene.setFontScale(2);
    EXPECT_EQ(scene.minLabelledContourPoints, 10);
    scene.setFontScale(3);
    EXPECT_EQ(scene.minLabelledContourPoints, 10);
    // Set directly and not through the setter, so only the label formula is tested. The result is
    // about 2.69, as large scales grow with the logarithm; screenshot mode returns the plain 4.
    scene.fontScale = 4.0;
    EXPECT_NEAR(scene.labelScale(), 2.0 + 0.5 * std::log(4.0), 1e-12);
    scene.screenshotFontMode = true;
    EXPECT_EQ(scene.labelScale(), 4.0);

    // The unit system is global to the process, so it is saved here and put back below, or later
    // tests would run in feet.
    const int before = units::unitSystem();
    units::setUnitSystem(1);
    // Only modes that show a velocity are converted: 10000 ft/s is 3048 m/s for mode 5 and back
    // again for mode 28. Modes 16, 10 and 19 pass their values through unchanged.
    EXPECT_NEAR(toInternalUnits(10000, 5), 3048.0, 1e-9);
    EXPECT_EQ(toInternalUnits(10000, 16), 10000);
    EXPECT_EQ(toInternalUnits(0.25, 10), 0.25);
    EXPECT_NEAR(toDisplayUnits(3048, 28), 10000, 1e-9);
    EXPECT_EQ(toDisplayUnits(0.5, 19), 0.5);
    units::setUnitSystem(before);

    // Feet before any profile was shown: the grid height stays in metres.
    auto doc = sectiontest::makeDocument(4, 4, 2.0, [](int, int) { return 500.0; });
    scene.setTomoDoc(doc.get());
    scene.measurementUnits = 1;
    scene.buildAllValues();
    // The height runs from the first to the last row of cell centres: (4 - 1) * 2 m = 6, not the 8
    // m of the whole grid.
    EXPECT_DOUBLE_EQ(scene.gridHeight(), 6.0);
}

TEST(SectionSettings, TitleCarriesTheMisfitOrAHyphen)
{
    auto doc = sectiontest::makeDocument(2, 2, 1.0, [](int, int) { return 500.0; });
    doc->title = "Line 1";
    SectionScene scene;
    scene.setTomoDoc(doc.get());
    scene.showType = 5;
    // No misfit has been set yet, so a hyphen stands in the place of the number.
    EXPECT_EQ(scene.titleText().toStdString(), "Line 1 - Tomographic Profile - Velocity - RMSE - %");
    doc->RMSE_tomography = 2.5;
    // The number is printed with six decimals.
    EXPECT_EQ(scene.titleText().toStdString(), "Line 1 - Tomographic Profile - Velocity - RMSE 2.500000 %");
    scene.showType = 28;
    // Mode 28 has no misfit of its own and reports -1, although the tomography value is already
    // set.
    EXPECT_EQ(scene.rmseForType(28), -1.0);
    doc->RMSE_attenuation = 4.0;
    // Attenuation views take their misfit from a separate field, so 4.0 is returned here and not
    // 2.5.
    EXPECT_EQ(scene.rmseForType(20), 4.0);
    scene.showType = 27;
    // Mode 27 has no name, so the part between the hyphens stays empty and leaves two spaces,
    // while the tomography misfit is still shown.
    EXPECT_EQ(scene.titleText().toStdString(), "Line 1 -  - RMSE 2.500000 %");
}

} // namespace
