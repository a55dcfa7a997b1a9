/*
 * Checks how lengths and velocities are converted and written in metric and imperial units. The
 * functions either get the unit system as an argument or, without it, read the process-wide
 * setting, and both forms are covered. Since that setting outlives a test, the fixture saves it
 * before and puts it back after each one.
 */
#include "units.h"

#include <gtest/gtest.h>

namespace {

// Restores the process-wide unit system after each test.
class UnitsTest : public ::testing::Test {
protected:
    void SetUp() override { saved = units::unitSystem(); }
    void TearDown() override { units::setUnitSystem(saved); }
    int saved = 0;
};

} // namespace

TEST_F(UnitsTest, FormatValueTable)
{
    struct Case {
        double v;
        // Quantities 1 and 2 convert to feet when system is 1; 0 stays a plain number.
        int quantity, decimals, system;
        bool trim;
        const char* text;
    };
    // In imperial units 100.0 becomes 328.08 and shows as 328 with no decimals. Trimming turns
    // 12.500 into 12.5 but must not touch the zeros of 100.
    const Case cases[] = {
        {12.5, 1, 3, 0, true, "12.5"},    {12.5, 1, 3, 0, false, "12.500"}, {2.0, 0, 2, 1, true, "2"},
        {100.0, 1, 0, 0, true, "100"},    {1.0, 1, 2, 1, false, "3.28"},    {100.0, 2, 0, 1, false, "328"},
        {-0.5, 1, 2, 0, true, "-0.5"},    {1.0, 1, 2, 2, false, "1.00"},    {1234567.25, 2, 2, 0, false, "1234567.25"},
        {0.0, 1, 3, 0, true, "0"},        {10.0, 1, 1, 5, true, "10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(units::formatValue(c.v, c.quantity, c.decimals, c.system, c.trim).toStdString(), c.text)
            << c.v << " " << c.quantity << " " << c.decimals << " " << c.system;
}

TEST_F(UnitsTest, ConversionsAndNamesFollowTheSystem)
{
    EXPECT_DOUBLE_EQ(units::toMetres(units::fromMetres(123.4, 1), 1), 123.4);
    EXPECT_DOUBLE_EQ(units::fromMetres(1.0, 1), units::FEET_PER_METRE);
    // Values other than 0 and 1, such as 2 and -1, fall back to metric.
    for (int metric : {0, 2, -1}) {
        EXPECT_DOUBLE_EQ(units::toMetres(7.5, metric), 7.5);
        EXPECT_DOUBLE_EQ(units::fromMetres(7.5, metric), 7.5);
        EXPECT_DOUBLE_EQ(units::toDisplay(7.5, 1, metric), 7.5);
        EXPECT_EQ(units::lengthUnit(metric), "m");
        EXPECT_EQ(units::velocityUnit(metric), "m/s");
        EXPECT_FALSE(units::isImperial(metric));
    }
    EXPECT_DOUBLE_EQ(units::toDisplay(2.0, 0, 1), 2.0); // plain numbers never convert
    EXPECT_DOUBLE_EQ(units::toDisplay(2.0, 3, 1), 2.0);
    EXPECT_DOUBLE_EQ(units::toDisplay(2.0, 2, 1), 2.0 * units::FEET_PER_METRE);

    units::setUnitSystem(1);
    EXPECT_EQ(units::unitSystem(), 1);
    EXPECT_EQ(units::lengthUnitSuffix(), " ft");
    EXPECT_EQ(units::velocityUnitSuffix(), " ft/s");
    EXPECT_EQ(units::lengthUnitLabel('(', ')'), "(ft)");
    EXPECT_EQ(units::velocityUnitLabel('[', ']'), "[ft/s]");
    // An explicit system wins over the process-wide one.
    EXPECT_EQ(units::velocityUnitLabel(0, '(', ')'), "(m/s)");
    // The fourth argument is trim, not the system: read as system 0, false would give 1.00.
    EXPECT_EQ(units::formatValue(1.0, 1, 2, false), "3.28");
    EXPECT_DOUBLE_EQ(units::toDisplay(1.0, 1), units::FEET_PER_METRE);

    units::setUnitSystem(0);
    EXPECT_EQ(units::lengthUnitLabel('(', ')'), "(m)");
    EXPECT_EQ(units::velocityUnitSuffix(1), " ft/s");
    EXPECT_EQ(units::formatValue(1.0, 1, 2, false), "1.00");
}
