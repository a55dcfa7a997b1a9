// The section's data arrays: values, ranges and blanking on a 3 x 3 grid
// holding a zero-slowness cell and a cell outside the model.
#include "section_data.h"
#include "section_fixture.h"

#include <gtest/gtest.h>

#include <vtkDoubleArray.h>
#include <vtkStructuredGrid.h>

#include <cmath>

namespace {

using sectiontest::makeDocument;

// Velocity expected for a cell of zero slowness, and the bound at which sums saturate.
constexpr double M = DBL_MAX;
constexpr double kPi = 3.141592653589793;

// Velocities (row by row): cell 6 lies outside the model, cell 8 has a zero slowness.
const double cellVelocity[9] = {500, 1000, 2000, 800, 1250, 1600, 400, 2500, 0};

// Builds a fresh document for each test, so that a test may switch off inputs or replace the grid
// without touching the others.
std::unique_ptr<TomoDocument> threeByThree()
{
    auto doc = makeDocument(3, 3, 2.0, [](int r, int c) { return cellVelocity[c + 3 * r]; });
    doc->g->cells[6].to_be_draw = false;
    doc->has_attenuation = true;
    doc->Q_freq = 50.0;
    // Every input below is a simple function of the cell index, so a value stored in the wrong
    // cell shows at once: AI filtered runs from 0 to 800 and the AI difference from -40 to 40,
    // with 0 in cell 4.
    doc->info_density = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    doc->g->has_ai_filtered = true;
    for (int i = 0; i < 9; ++i) {
        doc->g->cells[i].aiFilteredValue = 100.0 * i;
        doc->g->cells[i].aiDiffValue = 10.0 * i - 40.0;
    }
    return doc;
}

// Values are listed row by row for all nine cells, while min and max cover only the cells inside
// the model. Cell 6 keeps its velocity of 400 in the array, yet the expected minimum is 500.
struct ArrayCase {
    SectionArray array;
    double values[9];
    double min, max;
};

// The vertical gradient is the row below minus the own row, not divided by the cell size: 800 -
// 500 = 300 in cell 0, and 0 in the last row. The Laplacian is the own value times the number of
// neighbours, diagonals included, minus their sum: 3 * 500 - (1000 + 800 + 1250) = -1550 in cell
// 0. Each Q factor equals pi divided by the attenuation of the same cell.
const ArrayCase arrayCases[] = {
    {SectionArray::Velocity, {500, 1000, 2000, 800, 1250, 1600, 400, 2500, M}, 500, M},
    {SectionArray::VerticalGradient, {300, 250, -400, -400, 1250, M, 0, 0, 0}, -400, M},
    {SectionArray::NormalizedGradient, {0, 0, 0, -2, 1, 2, 0, 0, 0}, -2, 2},
    // Sums that pass the largest double saturate instead of becoming infinite.
    {SectionArray::Laplacian, {-1550, -1150, 2150, -1650, -M, -M, -3350, -M, M}, -M, M},
    {SectionArray::InformationDensity, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0, 8},
    {SectionArray::Attenuation, {0.5, 1, 2, 0.8, 1.25, 1.6, 0.4, 2.5, M / 1000}, 0.5, M / 1000},
    {SectionArray::QFactor,
     {1000 * kPi / 500, 1000 * kPi / 1000, 1000 * kPi / 2000, 1000 * kPi / 800, 1000 * kPi / 1250,
      1000 * kPi / 1600, 1000 * kPi / 400, 1000 * kPi / 2500, 1000 * kPi / M},
     1000 * kPi / M, 1000 * kPi / 500},
    {SectionArray::AiFiltered, {0, 100, 200, 300, 400, 500, 600, 700, 800}, 0, 800},
    {SectionArray::AiDifference, {-40, -30, -20, -10, 0, 10, 20, 30, 40}, -40, 40},
};

void expectClose(double expected, double actual, const char* what, int i)
{
    // An absolute tolerance of 1e-9 would accept 0 for a Q factor near 1e-305, so tiny values, and
    // huge ones as well, are compared by their last digits. An expected 0 takes this branch too.
    if (std::fabs(expected) > 1e300 || std::fabs(expected) < 1e-300)
        EXPECT_DOUBLE_EQ(expected, actual) << what << " cell " << i;
    else
        EXPECT_NEAR(expected, actual, 1e-9 * std::max(1.0, std::fabs(expected))) << what << " cell " << i;
}

class SectionArrays : public ::testing::TestWithParam<ArrayCase> {};

TEST_P(SectionArrays, ValuesAndRangeOnTheThreeByThreeGrid)
{
    const ArrayCase& c = GetParam();
    auto doc = threeByThree();
    SectionData data;
    data.buildEverything(doc.get());
    const char* name = sectionArrayName(c.array);
    vtkDoubleArray* values = data.array(c.array);
    // The array is null when its input is missing, so this stops the test before the values are
    // read.
    ASSERT_NE(values, nullptr) << name;
    ASSERT_EQ(values->GetNumberOfTuples(), 9) << name;
    for (int i = 0; i < 9; ++i)
        expectClose(c.values[i], values->GetValue(i), name, i);
    // The index -1 marks a failure in the range rather than in a cell.
    expectClose(c.min, data.range(c.array).min, name, -1);
    expectClose(c.max, data.range(c.array).max, name, -1);
    // Infinity is the next representable step after the largest double, so EXPECT_DOUBLE_EQ would
    // let it pass for M. Only this check proves that the range saturated.
    EXPECT_TRUE(std::isfinite(data.range(c.array).min) && std::isfinite(data.range(c.array).max)) << name;
}

INSTANTIATE_TEST_SUITE_P(EveryArray, SectionArrays, ::testing::ValuesIn(arrayCases),
                         [](const auto& info) {
                             std::string n = sectionArrayName(info.param.array);
                             // Test names may hold only letters, digits and underscores. The cast
                             // matters because isalnum is undefined for negative char values.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

TEST(SectionGrid, PointsSitAtCellCentresWithTheOutsideCellBlanked)
{
    auto doc = threeByThree();
    // The offset is subtracted from x: column 2 has its centre at 2.5 * 2 = 5 m and ends up at 4.
    // Depth grows downwards as negative y, so row 1 lies at -1.5 * 2 = -3.
    doc->xOffset = 1.0;
    SectionData data;
    data.buildVelocityGrid(doc.get());
    vtkStructuredGrid* grid = data.grid();
    ASSERT_NE(grid, nullptr);
    int dims[3];
    grid->GetDimensions(dims);
    EXPECT_EQ(dims[0], 3);
    EXPECT_EQ(dims[1], 3);
    double p[3];
    grid->GetPoint(5, p); // row 1, column 2 of 2 m cells
    EXPECT_DOUBLE_EQ(p[0], 5.0 - 1.0);
    EXPECT_DOUBLE_EQ(p[1], -3.0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(grid->IsPointVisible(i) != 0, i != 6) << i;
    // The flags must agree with the blanking of the grid, cell by cell.
    EXPECT_EQ(data.cellInside(), std::vector<bool>({true, true, true, true, true, true, false, true, true}));
}

TEST(SectionGrid, MissingInputsLeaveEmptyRangesAndNoArray)
{
    auto doc = threeByThree();
    doc->has_attenuation = false;
    doc->Q_freq = -2.0;
    doc->g->has_ai_filtered = false;
    doc->info_density.assign(4, -1.0); // shorter than the grid
    SectionData data;
    data.buildEverything(doc.get());
    for (SectionArray a : {SectionArray::Attenuation, SectionArray::QFactor, SectionArray::AiFiltered,
                           SectionArray::AiDifference}) {
        EXPECT_EQ(data.array(a), nullptr) << sectionArrayName(a);
        EXPECT_TRUE(data.range(a).isEmpty()) << sectionArrayName(a);
        EXPECT_EQ(data.range(a).min, ValueRange::emptyMin);
    }
    // Unlike the arrays above, the density is still built in full size when its input is too
    // short. Cell 8 lies beyond the four given entries and reads -1.
    vtkDoubleArray* density = data.array(SectionArray::InformationDensity);
    ASSERT_NE(density, nullptr);
    ASSERT_EQ(density->GetNumberOfTuples(), 9);
    EXPECT_EQ(density->GetValue(8), -1.0);
    EXPECT_EQ(data.range(SectionArray::InformationDensity).min, -1.0);
    EXPECT_EQ(data.range(SectionArray::InformationDensity).max, -1.0);
}

TEST(SectionGrid, ArraysOfAnEarlierGridAreNeverShownOverANewOne)
{
    auto doc = threeByThree();
    SectionData data;
    // Fills all arrays with nine values first, so that leftovers would be there to find after the
    // grid changes.
    data.buildEverything(doc.get());
    ASSERT_NE(data.array(SectionArray::AiFiltered), nullptr);

    // A new, smaller grid without AI data or attenuation.
    delete doc->g;
    // The document holds a plain pointer to its grid, so the old grid is deleted by hand before
    // the new one takes its place.
    doc->g = new Grid(2, 2, 3, 1.0, [](double) { return 0.0; }, [](int, int) { return 1.0 / 700.0; });
    doc->has_attenuation = false;
    data.buildAllValues(doc.get());
    EXPECT_EQ(data.pointCount(), 4);
    // An absent array is fine here; one that is present must match the four points of the new
    // grid, or values would be read for the wrong cells.
    for (int a = 0; a < sectionArrayCount; ++a) {
        vtkDoubleArray* values = data.array(static_cast<SectionArray>(a));
        if (values) {
            EXPECT_EQ(values->GetNumberOfTuples(), 4) << sectionArrayName(static_cast<SectionArray>(a));
        }
    }
    EXPECT_EQ(data.array(SectionArray::AiFiltered), nullptr);
    EXPECT_EQ(data.array(SectionArray::AiDifference), nullptr);
    EXPECT_EQ(data.array(SectionArray::QFactor), nullptr); // not rebuilt, and of the old size
    // An array that is gone cannot be made the active one, and the caller learns it from the
    // return value.
    EXPECT_FALSE(data.activate(SectionArray::AiFiltered));

    // The same cell count without AI data: the builder drops the old array.
    delete doc->g;
    doc->g = new Grid(3, 3, 3, 1.0, [](double) { return 0.0; }, [](int, int) { return 1.0 / 700.0; });
    data.buildAllValues(doc.get());
    data.buildAllValues(doc.get());
    EXPECT_EQ(data.array(SectionArray::AiFiltered), nullptr);
}

// A single cell has no neighbours and no row below, so the sums are empty and must give exactly 0.
TEST(SectionGrid, OneByOneGridHasAZeroLaplacianAndGradients)
{
    auto doc = makeDocument(1, 1, 1.0, [](int, int) { return 900.0; });
    SectionData data;
    data.buildAllValues(doc.get());
    EXPECT_EQ(data.array(SectionArray::Laplacian)->GetValue(0), 0.0);
    EXPECT_EQ(data.array(SectionArray::VerticalGradient)->GetValue(0), 0.0);
    EXPECT_EQ(data.array(SectionArray::NormalizedGradient)->GetValue(0), 0.0);
}

// Both a null document and one without a grid are accepted, and the getters then return null.
TEST(SectionGrid, NoDocumentOrGridBuildsNothing)
{
    SectionData data;
    data.buildAllValues(nullptr);
    TomoDocument empty;
    data.buildAllValues(&empty);
    EXPECT_EQ(data.grid(), nullptr);
    EXPECT_EQ(data.array(SectionArray::Velocity), nullptr);
}

} // namespace
