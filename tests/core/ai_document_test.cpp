// The survey document with its two embedded networks: network picks stored on the
// shot of their trace set, and the AI layers of the inverted model.
#include "../onnx/failing_networks.h"
#include "ai_onset_picker.h"
#include "ai_tomo_filter.h"
#include "grid.h"
#include "picking_fixture.h"
#include "test_support.h"
#include "tomodocument.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace pickingfixture;

namespace {

constexpr double kDt = 0.0005; // a 60 Hz wavelet spans 33 samples

struct Survey {
    TomoDocument doc;
    int spread = 0;
    Survey()
    {
        // The spread comes first, because the trace set and the shot need its index. Its 12
        // geophones make 0 to 11 the valid trace indices, and the single trace set has index 0.
        spread = addSpread(doc, 12, 4.0);
        addTraceSet(doc, spread, -10.0, 500.0, 40.0, 21, kDt); // onsets from 40 to 224 samples
        addShot(doc, spread, 0, -10.0);
        doc.initAttenuationArray();
    }
};

// A rows x cols grid whose velocity rises with depth, and a ray coverage per cell.
void addGrid(TomoDocument& doc, int rows, int cols, bool withCoverage)
{
    // The old grid is deleted before its pointer is overwritten, so a test can call addGrid again
    // on the same document; deleting null does nothing.
    delete doc.g;
    // The second function gives a slowness, the inverse of velocity: the velocity is 400 in row 0
    // and 400 + 60 * 19 = 1540 in row 19, give or take 5 along the columns.
    doc.g = new Grid(rows, cols, 2, 2.0, [](double) { return 0.0; },
                     [](int row, int column) { return 1.0 / (400.0 + 60.0 * row + 5.0 * std::sin(column)); });
    // Without coverage the list stays empty and does not match the cell count. With it, i / cols
    // is the row: in a 20 x 50 grid cells 0 to 499 get 50 and the lower half gets 0.
    doc.coorcount.clear();
    if (withCoverage)
        for (int i = 0; i < rows * cols; ++i)
            doc.coorcount.push_back(i / cols < rows / 2 ? 50.0 : 0.0);
}

} // namespace

TEST(AiAutoPickTrace, RefusesInvalidIndicesWithoutTouchingPicks)
{
    TomoDocument empty;
    QString error;
    // The checks come before the picker is made, so a refused call returns -1 and leaves
    // aiOnsetPicker null.
    EXPECT_EQ(empty.aiAutoPickTrace(0, 0, false, &error), -1);
    EXPECT_EQ(error, "No trace set loaded.");
    EXPECT_FALSE(empty.aiOnsetPicker);

    Survey s;
    struct Case {
        int trace, traceSet;
        const char* message;
    };
    // 12 and 1 are the first indices past the end. Each case also runs without an error pointer
    // and must be refused the same way.
    for (const Case& c : {Case{0, 1, "Invalid trace set index for AI auto-pick."},
                          Case{0, -1, "Invalid trace set index for AI auto-pick."},
                          Case{12, 0, "Invalid trace index for AI auto-pick."},
                          Case{-1, 0, "Invalid trace index for AI auto-pick."}}) {
        EXPECT_EQ(s.doc.aiAutoPickTrace(c.trace, c.traceSet, false, &error), -1);
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(s.doc.aiAutoPickTrace(c.trace, c.traceSet, false, nullptr), -1);
    }
    for (double t : s.doc.ttArray[0].ttMisurati)
        EXPECT_EQ(t, 0.0);
    EXPECT_FALSE(s.doc.aiOnsetPicker);
}

TEST(AiAutoPickTrace, ATraceWithoutAUsableSampleIntervalStoresNoTime)
{
    // A header that gives no interval, or a nonsensical one: the pick is
    // refined over the picker's own window in samples, and no time is made
    // of it.
    for (double interval : {0.0, -0.001, std::nan("")}) {
        Survey s;
        s.doc.traceSets[0].traces[4].sampleInterval = interval;
        QString error;
        s.doc.aiAutoPickTrace(4, 0, false, &error);
        EXPECT_FALSE(s.doc.ttArray[0].ttMisurati[4] > 0.0) << interval;
    }
}

TEST(AiAutoPickTrace, PicksWithTheEmbeddedNetworkAndStoresTimes)
{
    Survey s;
    QString error;
    int picked = 0;
    for (int r = 0; r < 12; ++r) {
        const int pick = s.doc.aiAutoPickTrace(r, 0, false, &error);
        const double stored = s.doc.ttArray[0].ttMisurati[size_t(r)];
        // A negative result means no pick; the document then stores -2, which differs from the 0
        // of a trace not yet tried.
        if (pick < 0) {
            EXPECT_EQ(stored, -2.0) << r;
            continue;
        }
        ++picked;
        // The tolerance is in samples: 4 of 0.0005 s are 2 ms. The stored time is the sample index
        // times the interval, so sample 40 gives 0.02.
        EXPECT_NEAR(pick, expectedOnset(s.doc, s.spread, r, -10.0, 500.0, kDt), 4) << r;
        EXPECT_DOUBLE_EQ(stored, pick * kDt) << r;
    }
    EXPECT_GE(picked, 11) << error.toStdString();
    ASSERT_TRUE(s.doc.aiOnsetPicker);
    EXPECT_TRUE(s.doc.aiOnsetPicker->isLoaded());

    // A trace of an S-wave pair is picked on the difference of its two records.
    Trace& t = s.doc.traceSets[0].traces[3];
    // The pair is built so that its difference is known: one record is twice the original and the
    // other zero, so the onset stays where it was. samples is copied first and cleared last; the
    // pick must therefore come from the pair, and samples is filled again with the pair's length.
    t.waveType = 2;
    t.samplesSX = t.samples;
    t.samplesDX.assign(t.samples.size(), 0.0);
    t.samplesSX.modify([](std::vector<double>& v) {
        for (double& x : v)
            x *= 2.0;
    });
    t.samples.clear();
    const int pick = s.doc.aiAutoPickTrace(3, 0, false, &error);
    EXPECT_EQ(t.samples.size(), t.samplesSX.size());
    EXPECT_NEAR(pick, expectedOnset(s.doc, s.spread, 3, -10.0, 500.0, kDt), 4);
}

TEST(AiAutoPickTrace, PicksTheFirstBreakAtEveryCommonSampleInterval)
{
    // One shot, recorded for 0.4 s at each interval: a 60 Hz first break and,
    // 60 ms after it, a 20 Hz arrival four times as strong. At 0.125 ms the
    // network's window spans only 32 ms of such a record.
    for (double dt : {0.000125, 0.00025, 0.0005, 0.001}) {
        SCOPED_TRACE(dt);
        TomoDocument doc;
        const int spread = addSpread(doc, 12, 4.0);
        // The lengths are 3200, 1600, 800 and 400 samples. The quotient may fall just below the
        // whole number, and a plain cast would then lose a sample.
        const std::size_t samples = static_cast<std::size_t>(std::lround(0.4 / dt));
        addTraceSet(doc, spread, -10.0, 500.0, 40.0, 21, dt, samples);
        addShot(doc, spread, 0, -10.0);
        doc.initAttenuationArray();
        for (int r = 0; r < 12; ++r) {
            Trace& trace = doc.traceSets[0].traces[static_cast<std::size_t>(r)];
            // expectedOnset counts in samples, so it is multiplied by dt before 0.06 s is added.
            // The strong arrival is added only after that time and leaves the samples before it
            // unchanged.
            const double later = expectedOnset(doc, spread, r, -10.0, 500.0, dt) * dt + 0.06;
            trace.samples.modify([&](std::vector<double>& v) {
                for (std::size_t k = 0; k < v.size(); ++k) {
                    const double t = static_cast<double>(k) * dt - later;
                    if (t > 0.0)
                        v[k] += 4.0 * std::sin(2.0 * M_PI * 20.0 * t) * std::exp(-t / 0.05);
                }
            });
        }
        QString error;
        int picked = 0;
        for (int r = 0; r < 12; ++r) {
            const int pick = doc.aiAutoPickTrace(r, 0, false, &error);
            if (pick < 0)
                continue;
            ++picked;
            const double onset = expectedOnset(doc, spread, r, -10.0, 500.0, dt) * dt;
            // The tolerance is a time and not a number of samples: 1 ms is 8 samples at the
            // shortest interval. The 1e-9 absorbs rounding.
            EXPECT_NEAR(pick * dt, onset, 0.001 + 1e-9) << r; // a sample at 1 ms
        }
        EXPECT_GE(picked, 11) << error.toStdString();
    }
}

TEST(AiPostFilter, StoresBothLayersWithinTheInputRange)
{
    TomoDocument doc;
    QString error;
    EXPECT_FALSE(doc.runAiPostFilter(&error));
    EXPECT_EQ(error, "AI filter: no tomography grid available. Run the inversion first.");

    addGrid(doc, 20, 50, false);
    EXPECT_FALSE(doc.runAiPostFilter(&error));
    EXPECT_EQ(error, "AI filter: grid/ray-density dimensions are inconsistent.");
    // 999 densities for 20 x 50 = 1000 cells: a list that is one short is refused like the empty
    // one.
    doc.coorcount.assign(999, 1.0);
    EXPECT_FALSE(doc.runAiPostFilter(&error));
    EXPECT_EQ(error, "AI filter: grid/ray-density dimensions are inconsistent.");
    EXPECT_FALSE(doc.g->has_ai_filtered);
    EXPECT_FALSE(doc.modified);

    addGrid(doc, 20, 50, true);
    ASSERT_TRUE(doc.runAiPostFilter(&error)) << error.toStdString();
    EXPECT_TRUE(doc.g->has_ai_filtered);
    EXPECT_TRUE(doc.modified);
    const std::vector<double> filtered = doc.g->getAiFilteredValues();
    const std::vector<double> delta = doc.g->getAiDiffValues();
    ASSERT_EQ(filtered.size(), 1000u);
    ASSERT_EQ(delta.size(), 1000u);
    double vmin = 1e300, vmax = 0;
    for (unsigned i = 0; i < 1000; ++i) {
        vmin = std::min(vmin, doc.g->getVelocity(i));
        vmax = std::max(vmax, doc.g->getVelocity(i));
    }
    for (unsigned i = 0; i < 1000; ++i) {
        EXPECT_GE(filtered[i], vmin - 1e-9);
        EXPECT_LE(filtered[i], vmax + 1e-9);
        EXPECT_NEAR(delta[i], filtered[i] - doc.g->getVelocity(i), 1e-9);
    }
    ASSERT_TRUE(doc.aiTomoFilter);
    EXPECT_EQ(doc.aiTomoFilter->networkModel()->patch(), 128);
    EXPECT_EQ(doc.aiTomoFilter->networkModel()->encoding(), 1);

    // Zero ray density everywhere (as after a ray refresh) still runs.
    doc.coorcount.assign(1000, 0.0);
    EXPECT_TRUE(doc.runAiPostFilter(&error)) << error.toStdString();
}

TEST(AiPostFilter, AFilterAnsweringNotANumberStoresNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("filter.onnx");
    ASSERT_TRUE(testsupport::writeFile(path, onnxtest::tomoFilterThatAnswersNotANumber(8)));
    TomoDocument doc;
    addGrid(doc, 10, 12, true);
    // A filter set beforehand is used in place of the embedded network, which is how the failing
    // one gets in.
    doc.aiTomoFilter = std::make_shared<AiTomoFilter>(path);
    QString error;
    EXPECT_FALSE(doc.runAiPostFilter(&error));
    EXPECT_TRUE(error.contains("not finite")) << error.toStdString();
    // The failure must leave no half-stored layer: the flag, the cells and the modified mark are
    // all checked.
    EXPECT_FALSE(doc.g->has_ai_filtered);
    EXPECT_FALSE(doc.modified);
    for (const GridCell& cell : doc.g->cells)
        ASSERT_FALSE(std::isnan(cell.aiFilteredValue) || std::isnan(cell.aiDiffValue));
}
