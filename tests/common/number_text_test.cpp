/*
 * Checks the conversion between numbers and text in both directions: exact round trips under a
 * decimal-comma locale, fields taken or refused as a whole, and values beyond a double's range. A
 * refused text gives an empty optional, while one out of range still gives a value, a signed zero
 * or infinity.
 */
#include "number_text.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

// Switches the C library's numeric locale to a decimal-comma one for a test.
class DecimalCommaLocale {
public:
    DecimalCommaLocale()
    {
        const char* old = std::setlocale(LC_NUMERIC, nullptr);
        // Copied at once, because the next setlocale call may overwrite the string that the
        // pointer refers to.
        saved = old ? old : "C";
        // If the locale isn't installed, setlocale returns null and changes nothing, so active
        // stays false and the test stops at its first assertion.
        active = std::setlocale(LC_NUMERIC, "it_IT.UTF-8") != nullptr;
    }
    // Restores the process-wide setting even when a failed ASSERT leaves the test early.
    ~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, saved.c_str()); }
    bool active = false;

private:
    std::string saved;
};

TEST(NumberText, DoublesRoundTripExactlyUnderADecimalCommaLocale)
{
    DecimalCommaLocale locale;
    ASSERT_TRUE(locale.active) << "it_IT.UTF-8 locale missing (scripts/setup.sh generates it)";
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-300, 300);
    for (int i = 0; i < 2000; ++i) {
        // Scaling by up to 2^300 either way spans roughly 1e-90 to 1e90, well inside a double's
        // range.
        const double v = std::ldexp(mantissa(rng), exponent(rng));
        const std::string text = numtext::toString(v);
        EXPECT_EQ(text.find(','), std::string::npos) << text;
        const auto back = numtext::toDouble(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, v) << text;
    }
    EXPECT_EQ(numtext::toString(0.1, 17), "0.10000000000000001");
    EXPECT_EQ(numtext::toString(1234.5, 6), "1234.5");
    EXPECT_EQ(*numtext::toDouble("1.5"), 1.5);
}

TEST(NumberText, ParsesWholeFieldsOnly)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"  42 ", 42.0}, {"+3.25", 3.25}, {"-1e-3", -1e-3}, {"1,5", std::nullopt}, {"", std::nullopt},
        {"12abc", std::nullopt}, {"abc", std::nullopt}, {"1e999", std::numeric_limits<double>::infinity()},
        {"1e-999", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numtext::toDouble(c.text), c.expected) << c.text;
    // NaN equals nothing, itself included, so it can't be a row of the table above.
    EXPECT_TRUE(std::isnan(*numtext::toDouble("nan")));
    EXPECT_EQ(numtext::toString(std::numeric_limits<double>::quiet_NaN()), "nan");

    EXPECT_EQ(numtext::toInt(" 17"), 17);
    EXPECT_EQ(numtext::toInt("17.5"), std::nullopt);
    EXPECT_EQ(numtext::toInt("99999999999"), std::nullopt);
    EXPECT_EQ(numtext::toBool("true"), true);
    EXPECT_EQ(numtext::toBool("0"), false);
    EXPECT_EQ(numtext::toBool("yes"), std::nullopt);
}

TEST(NumberText, OutOfRangeFollowsTheMagnitudeHoweverItIsWritten)
{
    const std::string zeros(400, '0');
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string text;
        double expected;
        bool negative;
    };
    // Digits and exponent count together: 0.0000001e-320 is 1e-327 and becomes zero. The last two
    // exponents don't fit a signed 64-bit integer.
    const Case cases[] = {
        {"1e-400", 0.0, false},
        {"0." + zeros + "1", 0.0, false},           // the same magnitude without an exponent
        {"-0." + zeros + "25", 0.0, true},
        {"0.0000001e-320", 0.0, false},
        {"1000e-330", 0.0, false},                  // 1e-327: still below the smallest double
        {"1" + zeros, inf, false},                  // 1e400 without an exponent
        {"-1" + zeros + ".5", -inf, true},
        {"0.00001e315", inf, false},                // 1e310
        {"0.0000000001e-999999999999999999999", 0.0, false},
        {"99999999999999999999e99999999999999999999", inf, false},
    };
    for (const Case& c : cases) {
        const auto v = numtext::toDouble(c.text);
        ASSERT_TRUE(v.has_value()) << c.text.substr(0, 40);
        EXPECT_EQ(*v, c.expected) << c.text.substr(0, 40);
        // Minus zero compares equal to zero, so only the sign bit tells them apart.
        EXPECT_EQ(std::signbit(*v), c.negative) << c.text.substr(0, 40);
    }
}

} // namespace
