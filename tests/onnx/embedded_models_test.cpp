// The networks embedded in the program's resources.

#include "ai_onset_picker.h"
#include "shared_constants.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

TEST(EmbeddedModels, ResourcesAreStoredUncompressed)
{
    for (const QString& path : {onsetPickerModelPath, onsetPickerMetaPath, tomoFilterModelPath}) {
        // For an uncompressed resource QResource::data() points at the file's own bytes, so they
        // can be used without unpacking.
        QResource resource(path);
        ASSERT_TRUE(resource.isValid()) << path.toStdString();
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression) << path.toStdString();
        EXPECT_GT(resource.size(), 0) << path.toStdString();
    }
    QFile meta(onsetPickerMetaPath);
    ASSERT_TRUE(meta.open(QIODevice::ReadOnly));
    const QJsonObject o = QJsonDocument::fromJson(meta.readAll()).object();
    // toInt() gives 0 for a missing key or a value of another type, so these comparisons also
    // catch an absent entry.
    EXPECT_EQ(o.value("window_size").toInt(), 256);
    EXPECT_EQ(o.value("step").toInt(), 64);
    EXPECT_EQ(o.value("n_channels").toInt(), 2);
    EXPECT_EQ(o.value("model_type").toString(), "onset_picker_v2");
    EXPECT_EQ(o.value("outputs").toArray(), (QJsonArray{"heatmap", "presence"}));
}

TEST(EmbeddedModels, PickerFindsAClearOnset)
{
    AiOnsetPicker picker;
    AiOnsetPickerOptions options{true, onsetPickerModelPath, onsetPickerMetaPath};
    QString error;
    ASSERT_TRUE(picker.ensureLoaded(options, &error)) << error.toStdString();
    // The reference points into the picker, so the picker must outlive it. The fatal check above
    // keeps a failed load from getting this far.
    const OnsetPickerModel& model = *picker.networkModel();
    EXPECT_EQ(model.inputTensorName(), "input_signal");
    EXPECT_EQ(model.heatmapTensorName(), "heatmap");
    EXPECT_EQ(model.presenceTensorName(), "presence");

    // Weak noise, then a 40 Hz-like wavelet from sample 612 of 1500.
    std::mt19937 rng(5);
    std::normal_distribution<double> noise(0.0, 0.02);
    std::vector<double> trace(1500);
    for (size_t i = 0; i < trace.size(); ++i) {
        trace[i] = noise(rng);
        const double t = double(i) - 612.0;
        // The wavelet grows from zero: sample 613 gets only about 0.07, close to the noise of
        // 0.02. This is why the pick may be off by 3 samples.
        if (t > 0)
            trace[i] += std::exp(-t / 30.0) * (1 - std::exp(-t / 4.0)) * std::sin(2 * M_PI * t / 20.0);
    }
    const std::optional<int> pick = picker.pick(trace, {}, false, options, &error);
    ASSERT_TRUE(pick.has_value()) << error.toStdString();
    EXPECT_NEAR(*pick, 612, 3);
    // Judges the scores left by the last pick, so it has to follow the call to pick().
    EXPECT_FALSE(model.isLowConfidence());
}

TEST(OnsetPickerConfidence, LowBelowEitherThresholdButNotForScoresThatAreNotNumbers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float presence, peakMass;
        bool low;
    };
    // Both limits are inclusive: 0.6 and 0.3 still pass. The rows with NaN fit a "less than"
    // comparison, which is false for NaN; turning it into "not at least" would make those scores
    // low.
    const Case cases[] = {
        {0.9f, 0.8f, false}, {0.6f, 0.3f, false}, {0.59f, 0.8f, true}, {0.9f, 0.29f, true}, {0.3f, 0.8f, true},
        {0.0f, 0.0f, true},
        // a score that is not a number does not count as low; the other one still may
        {nan, 0.8f, false}, {0.9f, nan, false}, {nan, nan, false}, {nan, 0.29f, true}, {0.59f, nan, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnsetPickerModel::isLowConfidence(c.presence, c.peakMass), c.low)
            << "presence " << c.presence << " peak mass " << c.peakMass;
}
