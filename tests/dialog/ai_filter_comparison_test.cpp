// The window that compares the inverted model with its AI-filtered version.

#include "ai_filter_comparison_dialog.h"
#include "grid.h"
#include "tomodocument.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(AiFilterComparison, Captions)
{
    // A negative RMSE means there is none to show, while 0.0 is a real result and appears as
    // 0.00%.
    EXPECT_EQ(inversionCaption(false, -1.0), "SIRT inversion");
    EXPECT_EQ(inversionCaption(true, -1.0), "SIRT inversion, with rays");
    EXPECT_EQ(inversionCaption(false, 3.256), "SIRT inversion, RMSE 3.26%");
    EXPECT_EQ(inversionCaption(true, 0.0), "SIRT inversion, with rays, RMSE 0.00%");

    EXPECT_EQ(filteredCaption(250, 3480, 0), "250 m/s to 3480 m/s");
    // 250 m/s is 820.2 ft/s and 3480 m/s is 11417.3 ft/s, each rounded to a whole number.
    EXPECT_EQ(filteredCaption(250, 3480, 1), "820 ft/s to 11417 ft/s");

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double low, high;
        const char* caption;
    };
    // The scale is the larger absolute value of the two ends, not their distance: 10 to 40 gives
    // 40. A non-finite end or a low above the high gives an empty caption.
    const Case cases[] = {{-120, 85, "-120 m/s to +85 m/s (scale +/-120 m/s)"},
                          {0, 0, "0 m/s to 0 m/s (scale +/-0 m/s)"},
                          {10, 40, "+10 m/s to +40 m/s (scale +/-40 m/s)"},
                          {-inf, 3, ""},
                          {nan, 3, ""},
                          {5, -5, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(differenceCaption(c.low, c.high, 0), QString::fromLatin1(c.caption)) << c.caption;
}

TEST(AiFilterComparison, DifferenceColoursAreSymmetricAroundWhite)
{
    EXPECT_EQ(differenceColour(0, 100), QColor(255, 255, 255));
    EXPECT_EQ(differenceColour(-100, 100), QColor(0, 0, 255));   // AI slower
    EXPECT_EQ(differenceColour(100, 100), QColor(255, 0, 0));    // AI faster
    EXPECT_EQ(differenceColour(-500, 100), QColor(0, 0, 255));   // saturated
    // Half way to the limit the other two channels drop by half: 255 * 0.5 = 127.5, rounded to
    // 128.
    EXPECT_EQ(differenceColour(50, 100), QColor(255, 128, 128));
    EXPECT_EQ(differenceColour(7, 0), QColor(255, 255, 255));    // no scale: all unchanged
}

TEST(AiFilterComparison, PanelsFollowTheDocument)
{
    AiFilterComparisonDialog d;
    EXPECT_EQ(d.windowTitle(), "AI Filter Comparison - Tarvik M3");
    ColorPalette palette;
    // Without a document, or with one that has no grid, the captions stay empty. The same dialog
    // later gets a full document, so setContext has to refresh them.
    d.setContext(nullptr, palette, 0, 1);
    EXPECT_TRUE(d.inversionCaptionLabel->text().isEmpty());
    TomoDocument noGrid;
    d.setContext(&noGrid, palette, 0, 1);
    EXPECT_TRUE(d.filteredCaptionLabel->text().isEmpty());

    TomoDocument doc;
    // The second function gives the inverse of the velocity: 500 m/s in row 0 and 1500 m/s in row
    // 1. The six cells follow row by row, so index 4 lies in row 1.
    doc.g = new Grid(2, 3, 3, 1.0, [](double) { return 0.0; }, [](int r, int) { return 1.0 / (500.0 + 1000 * r); });
    ASSERT_TRUE(doc.g->isValid());
    std::vector<double> filtered, difference;
    for (int i = 0; i < 6; ++i) {
        filtered.push_back(600.0 + 10 * i);
        // The differences are 0, 20, 40, 60, 80 and -90. The negative end is the larger one, so
        // the scale becomes 90.
        difference.push_back(i == 5 ? -90.0 : 20.0 * i);
    }
    doc.g->setAiFilteredValues(filtered);
    doc.g->setAiDiffValues(difference);
    doc.g->has_ai_filtered = true;
    doc.g->cells[0].to_be_draw = false; // left out of the panels and their ranges
    doc.RMSE_tomography = 1.5;
    d.setContext(&doc, palette, 0, 1);
    EXPECT_EQ(d.inversionCaptionLabel->text(), "SIRT inversion, RMSE 1.50%");
    // With cell 0 counted the range would start at 600.
    EXPECT_EQ(d.filteredCaptionLabel->text(), "610 m/s to 650 m/s");
    EXPECT_EQ(d.differenceCaptionLabel->text(), "-90 m/s to +80 m/s (scale +/-90 m/s)");
    ASSERT_EQ(d.inversionView->values.size(), 6u);
    // The cell left out keeps its place as NaN, so the indices after it do not shift.
    EXPECT_TRUE(std::isnan(d.inversionView->values[0]));
    EXPECT_NEAR(d.inversionView->values[4], 1500.0, 1e-9);
    EXPECT_EQ(d.differenceView->values[5], -90.0);
}

} // namespace
