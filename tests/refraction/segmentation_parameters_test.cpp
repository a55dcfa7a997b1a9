// Segmentation parameters: validity, default ranges and their dialog.
#include "segmentationparametersdialog.h"

#include "units.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <limits>

namespace {

// Stores its arguments unchecked, so a test can build records whose layer count and ranges
// disagree.
GrmSegmentationParameters params(int layers, int points, std::vector<VelocityRange> ranges)
{
    GrmSegmentationParameters p;
    p.numLayers = layers;
    p.minPointsPerLayer = points;
    p.velocityRanges = std::move(ranges);
    return p;
}

// Restores the program-wide unit system after a test.
struct UnitSystemGuard {
    // The old system is saved before the body sets the new one. The destructor also runs when a
    // failed ASSERT returns early from a test.
    explicit UnitSystemGuard(int system) : saved(units::unitSystem()) { units::setUnitSystem(system); }
    ~UnitSystemGuard() { units::setUnitSystem(saved); }
    int saved;
};

QSpinBox* spin(QDialog& d, const char* name) { return d.findChild<QSpinBox*>(name); }

// Gives the box values in row order and in the displayed unit, so under imperial units they are
// ft/s, not m/s.
std::vector<std::pair<double, double>> shown(const SegmentationParametersDialog& d)
{
    std::vector<std::pair<double, double>> out;
    for (const VelocityRangeRow& row : d.rows())
        out.emplace_back(row.minBox->value(), row.maxBox->value());
    return out;
}

} // namespace

TEST(SegmentationParameters, Validity)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each invalid case breaks a single rule, so a failure points to it: the four layers, for
    // instance, come with four good ranges. The valid three-layer case shows that neighbouring
    // ranges may share a limit, here 2000. The two NaN cases matter because every ordered
    // comparison with NaN is false, so a test for minimum >= maximum alone would let them through.
    struct Case {
        const char* label;
        GrmSegmentationParameters p;
        bool valid;
    } cases[] = {
        {"defaults", GrmSegmentationParameters{}, true},
        {"one layer", params(1, 2, {{250, 3000}}), true},
        {"three layers", params(3, 5, {{250, 600}, {1000, 2000}, {2000, 3500}}), true},
        {"no layers", params(0, 2, {}), false},
        {"four layers", params(4, 2, {{1, 2}, {1, 2}, {1, 2}, {1, 2}}), false},
        {"one point", params(1, 1, {{250, 3000}}), false},
        {"two ranges for three layers", params(3, 2, {{250, 600}, {1000, 2000}}), false},
        {"zero minimum", params(1, 2, {{0, 3000}}), false},
        {"negative minimum", params(1, 2, {{-10, 3000}}), false},
        {"minimum equals maximum", params(1, 2, {{500, 500}}), false},
        {"minimum above maximum", params(1, 2, {{600, 500}}), false},
        {"not a number", params(1, 2, {{nan, 500}}), false},
        {"not a number as maximum", params(1, 2, {{100, nan}}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.p.isValid(), c.valid) << c.label;
}

TEST(SegmentationParameters, DefaultRanges)
{
    GrmSegmentationParameters p;
    p.minPointsPerLayer = 7;
    p.setDefaultRanges(3);
    EXPECT_EQ(p.numLayers, 3);
    EXPECT_EQ(p.minPointsPerLayer, 7);
    ASSERT_EQ(p.velocityRanges.size(), 3u);
    EXPECT_EQ(p.velocityRanges[1].minVelocity, 1000.0);
    EXPECT_EQ(p.velocityRanges[1].maxVelocity, 2000.0);
    EXPECT_EQ(p.velocityRanges[2].maxVelocity, 3500.0);
    // Going from three layers to one must also drop the two surplus ranges, as a valid record has
    // exactly one range per layer.
    p.setDefaultRanges(1);
    ASSERT_EQ(p.velocityRanges.size(), 1u);
    EXPECT_EQ(p.velocityRanges[0].maxVelocity, 3000.0);
    for (int bad : {0, 4, -1}) {
        GrmSegmentationParameters q = p;
        q.setDefaultRanges(bad);
        EXPECT_EQ(q.numLayers, 1) << bad;
        EXPECT_EQ(q.velocityRanges.size(), 1u) << bad;
    }
    // A range built on its own starts at 300, unlike the 250 of the first default layer.
    const VelocityRange grown;
    EXPECT_EQ(grown.minVelocity, 300.0);
    EXPECT_EQ(grown.maxVelocity, 3000.0);
}

TEST(SegmentationDialog, NewDialogAndLayerCountChanges)
{
    // Declared before the dialog, so the unit is set when the boxes are built and restored only
    // after the dialog is gone.
    UnitSystemGuard metric(0);
    SegmentationParametersDialog d;
    EXPECT_EQ(d.windowTitle(), "Automatic Segmentation Parameters");
    EXPECT_EQ(spin(d, "spinBoxNumLayers")->value(), 2);
    EXPECT_EQ(spin(d, "spinBoxMinPoints")->value(), 2);
    using Rows = std::vector<std::pair<double, double>>;
    EXPECT_EQ(shown(d), (Rows{{250, 600}, {1000, 3000}}));
    EXPECT_EQ(d.rows()[1].layerLabel->text(), "Layer 2:");
    EXPECT_EQ(d.rows()[0].minBox->suffix(), " m/s");

    spin(d, "spinBoxMinPoints")->setValue(9);
    // This edit is lost on purpose: a new layer count refills every row with that count's
    // defaults, so 444 becomes 250 again. The minimum point count is not part of the rows and
    // keeps its 9.
    d.rows()[0].minBox->setValue(444);
    spin(d, "spinBoxNumLayers")->setValue(3);
    EXPECT_EQ(shown(d), (Rows{{250, 600}, {1000, 2000}, {2000, 3500}}));
    spin(d, "spinBoxNumLayers")->setValue(1);
    EXPECT_EQ(shown(d), (Rows{{250, 3000}}));
    EXPECT_EQ(spin(d, "spinBoxMinPoints")->value(), 9);

    const GrmSegmentationParameters p = d.getParameters();
    EXPECT_EQ(p.numLayers, 1);
    EXPECT_EQ(p.minPointsPerLayer, 9);
    ASSERT_EQ(p.velocityRanges.size(), 1u);
    EXPECT_EQ(p.velocityRanges[0].maxVelocity, 3000.0);
    EXPECT_TRUE(p.isValid());
}

TEST(SegmentationDialog, ImperialUnits)
{
    UnitSystemGuard imperial(1);
    SegmentationParametersDialog d;
    const QDoubleSpinBox* box = d.rows()[0].minBox;
    EXPECT_EQ(box->suffix(), " ft/s");
    EXPECT_EQ(box->decimals(), 1);
    // 250 m/s is 820.21 ft/s, which one decimal shows as 820.2. The limits follow the same way: 50
    // m/s gives 164.0 and 10000 m/s gives 32808.4.
    EXPECT_DOUBLE_EQ(box->value(), 820.2);
    EXPECT_DOUBLE_EQ(box->minimum(), 164.0);
    EXPECT_DOUBLE_EQ(box->maximum(), 32808.4);
    const GrmSegmentationParameters p = d.getParameters();
    // The result is converted back from the rounded box value, so the default 250 returns as about
    // 249.997 m/s.
    EXPECT_NEAR(p.velocityRanges[0].minVelocity, 820.2 / 3.28083989501312, 1e-9);
    EXPECT_NEAR(p.velocityRanges[0].minVelocity, 249.997, 1e-3);
}

TEST(SegmentationDialog, StoredRecordsAreShownAndReadBack)
{
    UnitSystemGuard metric(0);
    using Rows = std::vector<std::pair<double, double>>;
    {
        // Values outside 50 to 10000 m/s are clamped by the boxes.
        SegmentationParametersDialog d;
        d.setParameters(params(2, 4, {{10, 20000}, {700, 900}}));
        EXPECT_EQ(shown(d), (Rows{{50, 10000}, {700, 900}}));
        EXPECT_EQ(spin(d, "spinBoxMinPoints")->value(), 4);
        const GrmSegmentationParameters p = d.getParameters();
        // The clamped values are what the dialog returns; the stored 10 and 20000 do not come
        // back.
        EXPECT_EQ(p.velocityRanges[0].minVelocity, 50.0);
        EXPECT_EQ(p.velocityRanges[0].maxVelocity, 10000.0);
    }
    {
        // Five stored layers: five rows, the count box shows 3, the result is invalid.
        SegmentationParametersDialog d;
        d.setParameters(params(5, 2, {{100, 200}, {300, 400}, {500, 600}, {700, 800}}));
        EXPECT_EQ(spin(d, "spinBoxNumLayers")->value(), 3);
        // Only four ranges are stored for five layers, so the fifth row falls back to 250 to 3000.
        EXPECT_EQ(shown(d), (Rows{{100, 200}, {300, 400}, {500, 600}, {700, 800}, {250, 3000}}));
        const GrmSegmentationParameters p = d.getParameters();
        // The count comes from the spin box, which stops at 3, while the ranges come from all five
        // rows. That mismatch makes the record invalid.
        EXPECT_EQ(p.numLayers, 3);
        EXPECT_EQ(p.velocityRanges.size(), 5u);
        EXPECT_FALSE(p.isValid());
    }
    {
        // A damaged record cannot build an endless form, and values that are not
        // numbers leave the defaults.
        SegmentationParametersDialog d;
        d.setParameters(params(2000000000, 2, {{std::numeric_limits<double>::quiet_NaN(), 900}}));
        EXPECT_LE(d.rows().size(), 20u);
        // Each box is judged alone: the NaN minimum leaves 250 in place, while the valid maximum
        // of 900 is taken.
        EXPECT_EQ(shown(d)[0], (std::pair<double, double>{250, 900}));
        // Uses the dialog that already has rows, so a negative count must also clear the earlier
        // ones.
        d.setParameters(params(-3, 2, {}));
        EXPECT_TRUE(d.rows().empty());
        EXPECT_FALSE(d.getParameters().isValid());
    }
    {
        // A round trip of a valid record.
        SegmentationParametersDialog d;
        // All values lie within 50 to 10000 and the halves are exact in binary, so the comparisons
        // below need no tolerance.
        const GrmSegmentationParameters stored = params(3, 6, {{300.5, 700}, {800, 1900.5}, {2100, 4200}});
        d.setParameters(stored);
        const GrmSegmentationParameters p = d.getParameters();
        EXPECT_EQ(p.numLayers, 3);
        EXPECT_EQ(p.minPointsPerLayer, 6);
        ASSERT_EQ(p.velocityRanges.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(p.velocityRanges[i].minVelocity, stored.velocityRanges[i].minVelocity);
            EXPECT_EQ(p.velocityRanges[i].maxVelocity, stored.velocityRanges[i].maxVelocity);
        }
    }
}
