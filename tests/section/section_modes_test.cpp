// The display modes by name: every stored number names an array and an
// overlay and comes back from them, and the number sets the rest of the
// program tests keep their members.
#include "section_modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

bool contains(const std::vector<int>& set, int m) { return std::find(set.begin(), set.end(), m) != set.end(); }

TEST(SectionModes, EveryStoredNumberNamesWhatItShowsAndComesBack)
{
    // Runs past both ends of the stored range 2 to 30, so -1, 0, 1, 31 and 32 check rejection from
    // outside, while 6 and 27 check the gaps inside it.
    for (int m = -1; m <= 32; ++m) {
        SCOPED_TRACE(m);
        const std::optional<SectionMode> mode = sectionModeOf(m);
        const bool stored = m >= 2 && m <= 30 && m != 6 && m != 27;
        ASSERT_EQ(mode.has_value(), stored);
        // A stored number must survive the trip to array and overlay and back; any other has no
        // mode, and shownBy falls back to plain velocity.
        if (mode)
            EXPECT_EQ(modeNumber(*mode), m);
        else
            EXPECT_EQ(shownBy(m), (SectionMode{SectionArray::Velocity, SectionOverlay::None}));
    }
    EXPECT_EQ(modeNumber(SectionArray::QFactor, SectionOverlay::Rays), 24);
    EXPECT_EQ(modeNumber(SectionArray::AiDifference, SectionOverlay::ContourLines), 29);
    // Combinations without a mode of their own.
    EXPECT_EQ(modeNumber(SectionArray::AiFiltered, SectionOverlay::Rays), -1);
    EXPECT_EQ(modeNumber(SectionArray::VerticalGradient, SectionOverlay::FilledContours), -1);
    // With no mode for the pair, modeOrPlain drops the overlay and gives the array's plain number,
    // 25; Laplacian with rays has its own mode, so 15 comes back unchanged.
    EXPECT_EQ(modeOrPlain(SectionArray::AiFiltered, SectionOverlay::Rays), 25);
    EXPECT_EQ(modeOrPlain(SectionArray::Laplacian, SectionOverlay::Rays), 15);
}

TEST(SectionModes, TheNumberSetsKeepTheirMembers)
{
    const std::vector<int> isolines{2, 3, 8, 11, 14, 17, 20, 23, 26, 29};
    const std::vector<int> rays{4, 9, 12, 15, 18, 21, 24, 30};
    const std::vector<int> ai{25, 26, 28, 29, 30};
    // 27 stays out even though arrayForMode(27) falls back to Velocity: a number that isn't stored
    // belongs to none of these sets.
    const std::vector<int> velocityValued{2, 3, 4, 5, 7, 8, 9, 13, 14, 15, 25, 26, 28, 29, 30};
    for (int m = -1; m <= 32; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(isIsolineType(m), contains(isolines, m));
        EXPECT_EQ(isRayType(m), contains(rays, m));
        EXPECT_EQ(isAiType(m), contains(ai, m));
        EXPECT_EQ(isAiFilteredType(m), m == 25 || m == 26);
        EXPECT_EQ(isAiDifferenceType(m), m >= 28 && m <= 30);
        EXPECT_EQ(isVelocityValuedMode(m), contains(velocityValued, m));
    }
    EXPECT_EQ(arrayForMode(12), SectionArray::NormalizedGradient);
    EXPECT_EQ(arrayForMode(27), SectionArray::Velocity);
    EXPECT_EQ(arrayForMode(99), SectionArray::Velocity);
    const std::vector<SectionArray> drawnByTheReport{SectionArray::Velocity, SectionArray::VerticalGradient,
                                                     SectionArray::Laplacian};
    // Contour lines alone aren't enough, the array must be in the list too: 29 is an isoline mode,
    // but its AiDifference array isn't listed, so it gives false.
    for (int m = -1; m <= 32; ++m)
        EXPECT_EQ(showsContoursOver(m, drawnByTheReport), m == 2 || m == 3 || m == 8 || m == 14) << m;
    // This loop and the next together cover each member of the isolines set above, so a new
    // isoline mode needs a place in one of them.
    for (int m : {20, 23})
        EXPECT_EQ(contourLabelDecimals(m), 2) << m;
    for (int m : {2, 3, 8, 11, 14, 17, 26, 29})
        EXPECT_EQ(contourLabelDecimals(m), 0) << m;
}

TEST(SectionModes, TitlesAndBarTitlesFollowTheArray)
{
    EXPECT_STREQ(modeTitleSource(9), "Tomographic Profile - Vertical Gradient with Rays");
    EXPECT_STREQ(modeTitleSource(17), "Ray density");
    EXPECT_STREQ(modeTitleSource(27), "");
    EXPECT_STREQ(modeTitleSource(6), "");
    // QString equality treats null and empty strings alike, so either result passes.
    EXPECT_EQ(unitLabel(11, 0), QString());
    EXPECT_EQ(unitLabel(18, 0), "ray/cell");
    EXPECT_EQ(unitLabel(21, 0), "dB");
    EXPECT_EQ(unitLabel(22, 0), "Q-Factor");
    // Unlike the title, which is empty for 27, the unit follows the velocity fallback.
    EXPECT_EQ(unitLabel(27, 0), "(m/s)");
    // The second argument selects the unit, 0 for metres and 1 for feet; the capital delta is
    // built from its code point, independent of source encoding.
    EXPECT_EQ(unitLabel(30, 1), QString(QChar(0x0394)) + " (ft/s)");
}

} // namespace
