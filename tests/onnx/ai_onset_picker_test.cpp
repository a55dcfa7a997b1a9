// The network onset picker, driven by small models made in the test.

#include "ai_onset_picker.h"
#include "onnx_builder.h"
#include "test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

using onnxtest::Graph;
using onnxtest::intAttr;

// Heat map = softmax(sharpness x amplitude channel) over a window of W samples,
// so the pick is the largest positive amplitude; presence = sigmoid(presenceLogit).
// With `nanWhenSilent` the presence is not a number on a window whose
// amplitudes are all zero: the log of its energy is -inf, and -inf times 0 NaN.
QByteArray pickerModel(int window = 256, float presenceLogit = 4.0f, const std::string& heatName = "heatmap",
                       const std::string& presenceName = "presence", int heatLength = -1,
                       bool nanWhenSilent = false)
{
    if (heatLength < 0)
        heatLength = window;
    Graph graph;
    graph.input("input_signal", {1, window, 2})
        .output(heatName, {1, heatLength})
        .output(presenceName, {1, 1})
        .int64Initializer("starts", {0})
        .int64Initializer("ends", {1})
        .int64Initializer("axes", {2})
        .int64Initializer("flat", {1, window})
        .int64Initializer("heat_start", {0})
        .int64Initializer("heat_end", {heatLength})
        .int64Initializer("heat_axis", {1})
        .int64Initializer("sum_axes", {1})
        .initializer("sharpness", {1}, {60.0f})
        .initializer("zero", {1}, {0.0f})
        .initializer("bias", {1}, {presenceLogit})
        .node("Slice", {"input_signal", "starts", "ends", "axes"}, {"amp"})
        .node("Reshape", {"amp", "flat"}, {"amp2"})
        .node("Mul", {"amp2", "sharpness"}, {"logits"})
        .node("Softmax", {"logits"}, {"soft"}, {intAttr("axis", 1)})
        .node("Slice", {"soft", "heat_start", "heat_end", "heat_axis"}, {heatName});
    if (nanWhenSilent)
        graph.node("Mul", {"amp2", "amp2"}, {"squares"})
            .node("ReduceSum", {"squares", "sum_axes"}, {"energy"}, {intAttr("keepdims", 1)})
            .node("Log", {"energy"}, {"total"});
    else
        graph.node("ReduceSum", {"amp2", "sum_axes"}, {"total"}, {intAttr("keepdims", 1)});
    return graph.node("Mul", {"total", "zero"}, {"nil"})
        .node("Add", {"nil", "bias"}, {"plogit"})
        .node("Sigmoid", {"plogit"}, {presenceName})
        .model();
}

float logit(float p) { return std::log(p / (1.0f - p)); }

class OnsetPickerTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path;
    }
    AiOnsetPickerOptions options(const QByteArray& model, const QByteArray& meta = "{\"window_size\": 256}")
    {
        AiOnsetPickerOptions o;
        o.enabled = true;
        o.modelPath = write(QStringLiteral("model%1.onnx").arg(++files), model);
        o.metaPath = write(QStringLiteral("meta%1.json").arg(files), meta);
        return o;
    }
    static std::vector<double> noisyTrace(int n, int spikeAt, unsigned seed = 3)
    {
        std::mt19937 rng(seed);
        std::normal_distribution<double> noise(0.0, 0.01);
        std::vector<double> t(static_cast<size_t>(n));
        for (double& v : t)
            v = noise(rng);
        if (spikeAt >= 0)
            t[size_t(spikeAt)] = 5.0;
        return t;
    }
    QTemporaryDir dir;
    int files = 0;
};

} // namespace

TEST_F(OnsetPickerTest, PicksTheSharpPeakAndCountsWindows)
{
    AiOnsetPicker picker;
    const AiOnsetPickerOptions opt = options(pickerModel());
    QString error;
    struct Case {
        int samples, spike, windows;
    };
    // 1000 samples: windows at 0, 64, ..., 768 and 808; 960: 13 windows; 100: one.
    for (const Case& c : {Case{1000, 437, 14}, Case{960, 900, 13}, Case{100, 3, 1}, Case{4000, 3999, 61}}) {
        const std::optional<int> pick = picker.pick(noisyTrace(c.samples, c.spike), {}, false, opt, &error);
        ASSERT_TRUE(pick.has_value()) << c.samples << " " << error.toStdString();
        EXPECT_EQ(*pick, c.spike) << c.samples;
        EXPECT_EQ(picker.networkModel()->lastWindowCount(), c.windows) << c.samples;
    }
    // Filtered samples are used when asked for, the raw ones when they are empty.
    EXPECT_EQ(picker.pick(noisyTrace(500, 100), noisyTrace(500, 300), true, opt, &error), 300);
    EXPECT_EQ(picker.pick(noisyTrace(500, 100), {}, true, opt, &error), 100);
    EXPECT_EQ(picker.pick(noisyTrace(500, 100), noisyTrace(500, 300), false, opt, &error), 100);
    // Non-finite samples enter as zeros and cannot become the pick.
    std::vector<double> t = noisyTrace(600, 250);
    t[10] = std::numeric_limits<double>::infinity();
    t[11] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(picker.pick(t, {}, false, opt, &error), 250);
}

TEST_F(OnsetPickerTest, WithholdsLowConfidenceWithoutMessage)
{
    struct Case {
        float presence;
        bool kept;
    };
    for (const Case& c : {Case{0.59f, false}, Case{0.61f, true}, Case{0.4f, false}, Case{0.9f, true}}) {
        AiOnsetPicker picker;
        QString error;
        const std::optional<int> pick =
            picker.pick(noisyTrace(800, 321), {}, false, options(pickerModel(256, logit(c.presence))), &error);
        EXPECT_EQ(pick.has_value(), c.kept) << c.presence;
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_NEAR(picker.networkModel()->presence(), c.presence, 1e-4);
        EXPECT_GT(picker.networkModel()->peakMass(), 0.9f);
    }
    // A flat heat map has no peak mass: withheld.
    AiOnsetPicker picker;
    QString error;
    EXPECT_FALSE(picker.pick(std::vector<double>(700, 0.0), {}, false, options(pickerModel()), &error).has_value());
    EXPECT_LT(picker.networkModel()->peakMass(), 0.3f);
}

TEST_F(OnsetPickerTest, PresenceThatIsNotANumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN on every window: the heat map, scaled by the presence, holds no
    // finite value, so there is no pick to judge, and no message.
    {
        AiOnsetPicker picker;
        QString error;
        const AiOnsetPickerOptions o = options(pickerModel(256, nan));
        EXPECT_FALSE(picker.pick(noisyTrace(800, 321), {}, false, o, &error).has_value());
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        const QList<float> heat = picker.networkModel()->predict(noisyTrace(800, 321), &error);
        ASSERT_EQ(heat.size(), 800);
        EXPECT_TRUE(std::none_of(heat.begin(), heat.end(), [](float v) { return std::isfinite(v); }));
    }
    // NaN on the silent windows before the arrival only: where those windows
    // reach, the heat map is not a number; the arrival's windows are confident
    // and the pick is kept.
    {
        AiOnsetPicker picker;
        QString error;
        std::vector<double> trace = noisyTrace(1200, 900);
        std::fill(trace.begin(), trace.begin() + 600, 0.0);
        const std::optional<int> pick =
            picker.pick(trace, {}, false, options(pickerModel(256, logit(0.9f), "heatmap", "presence", -1, true)), &error);
        ASSERT_TRUE(pick.has_value()) << error.toStdString();
        EXPECT_EQ(*pick, 900);
        EXPECT_NEAR(picker.networkModel()->presence(), 0.9f, 1e-4);
    }
}

TEST_F(OnsetPickerTest, WindowGeometryFromMetadata)
{
    struct Case {
        QByteArray meta;
        int window, step;
    };
    const Case cases[] = {
        {"{}", 256, 64},
        {"{\"window_size\": 0}", 256, 64},
        {"{\"window_size\": -5}", 256, 64},
        {"{\"window_size\": \"128\"}", 256, 64},
        {"not json", 256, 64},
        {"{\"window_size\": 1000000000}", 256, 64},
        {"{\"window_size\": 128}", 128, 32},
        {"{\"window_size\": 2}", 2, 1},
    };
    for (const Case& c : cases) {
        OnsetPickerModel model;
        const AiOnsetPickerOptions o = options(pickerModel(c.window), c.meta);
        QString error;
        EXPECT_TRUE(model.load(o.modelPath, o.metaPath, &error)) << c.meta.toStdString() << error.toStdString();
        EXPECT_EQ(model.windowSizeValue(), c.window) << c.meta.toStdString();
        EXPECT_EQ(model.stepValue(), c.step) << c.meta.toStdString();
    }
    // A window of 128 over a 300-sample trace still finds the peak.
    AiOnsetPicker picker;
    QString error;
    EXPECT_EQ(picker.pick(noisyTrace(300, 222), {}, false,
                          options(pickerModel(128), "{\"window_size\": 128}"), &error), 222);
}

TEST_F(OnsetPickerTest, OutputsAreRecognisedByNameOrShape)
{
    OnsetPickerModel model;
    const AiOnsetPickerOptions o = options(pickerModel(256, 3.0f, "scores", "confidence"));
    QString error;
    ASSERT_TRUE(model.load(o.modelPath, o.metaPath, &error)) << error.toStdString();
    EXPECT_EQ(model.inputTensorName(), "input_signal");
    EXPECT_EQ(model.heatmapTensorName(), "scores");
    EXPECT_EQ(model.presenceTensorName(), "confidence");
}

TEST_F(OnsetPickerTest, FailuresGiveMessagesAndNoPick)
{
    const QString missing = dir.filePath("absent.onnx");
    struct Case {
        const char* what;
        AiOnsetPickerOptions opt;
        QString message; // expected text, or its start when it ends with "*"
    };
    AiOnsetPickerOptions disabled = options(pickerModel());
    disabled.enabled = false;
    AiOnsetPickerOptions absent = options(pickerModel());
    absent.modelPath = missing;
    const Case cases[] = {
        {"disabled", disabled, "AI picking is disabled in general settings."},
        {"absent", absent, "Embedded ONNX model resource not found: " + missing},
        {"empty", options(QByteArray()), "Embedded ONNX model resource is empty: *"},
        {"garbage", options(QByteArray(300, '\x07')), "Failed to create ONNX Runtime session: *"},
        {"two heat maps",
         options(Graph()
                     .input("input_signal", {1, 256, 2})
                     .output("a", {1, 256, 2})
                     .output("b", {1, 256, 2})
                     .node("Identity", {"input_signal"}, {"a"})
                     .node("Neg", {"input_signal"}, {"b"})
                     .model()),
         "ONNX model does not expose the expected input/heatmap/presence tensors."},
        {"input of another shape", options(pickerModel(128)), "ONNX inference failed: ORT Run failed at window 0: *"},
        {"heat map too short", options(pickerModel(256, 4.0f, "heatmap", "presence", 16)),
         "ONNX inference failed: Unexpected ONNX output tensors at window 0."},
    };
    for (const Case& c : cases) {
        AiOnsetPicker picker;
        QString error;
        EXPECT_FALSE(picker.pick(noisyTrace(400, 50), {}, false, c.opt, &error).has_value()) << c.what;
        if (c.message.endsWith('*'))
            EXPECT_TRUE(error.startsWith(c.message.chopped(1))) << c.what << ": " << error.toStdString();
        else
            EXPECT_EQ(error, c.message) << c.what;
        // A null error pointer is allowed everywhere.
        EXPECT_FALSE(picker.pick(noisyTrace(400, 50), {}, false, c.opt, nullptr).has_value()) << c.what;
    }

    // An empty trace, and a failed load after a good one keeps the picker usable.
    AiOnsetPicker picker;
    QString error;
    const AiOnsetPickerOptions good = options(pickerModel());
    EXPECT_FALSE(picker.pick({}, {}, false, good, &error).has_value());
    EXPECT_EQ(error, "Cannot auto-pick an empty trace.");
    EXPECT_EQ(picker.pick(noisyTrace(400, 77), {}, false, good, &error), 77);

    OnsetPickerModel model;
    EXPECT_TRUE(model.predict({1.0, 2.0}, &error).isEmpty());
    EXPECT_EQ(error, "ONNX model not loaded.");
    ASSERT_TRUE(model.load(good.modelPath, good.metaPath, &error));
    EXPECT_TRUE(model.predict({}, &error).isEmpty());
    EXPECT_EQ(error, "Cannot run ONNX prediction on an empty signal.");
    EXPECT_FALSE(model.load(missing, good.metaPath, &error));
    EXPECT_FALSE(model.isLoaded());
    ASSERT_TRUE(model.load(good.modelPath, good.metaPath, &error));
    EXPECT_EQ(model.predict(noisyTrace(300, 12), &error).size(), 300);
}

TEST(OnsetPickerChannels, NormalisationAndEnergyRatio)
{
    const double inf = std::numeric_limits<double>::infinity();
    const QList<float> n = normalizeByMaxAbs({2.0, -4.0, inf, std::nan(""), 1.0});
    EXPECT_EQ(n, (QList<float>{0.5f, -1.0f, 0.0f, 0.0f, 0.25f}));
    EXPECT_EQ(normalizeByMaxAbs({0.0, 0.0, inf}), (QList<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(normalizeByMaxAbs({}).isEmpty());

    // n = 100: short window 5, long window 25. Constant input: ratio 5 at the start
    // (both sums hold one sample), 1 once both windows are full.
    const QList<float> e = energyRatioChannel(QList<float>(100, 1.0f));
    ASSERT_EQ(e.size(), 100);
    EXPECT_FLOAT_EQ(e[0], 0.5f);
    EXPECT_FLOAT_EQ(e[4], 0.5f);   // 5/5 over 5/25
    EXPECT_FLOAT_EQ(e[9], 0.25f);  // 5/5 over 10/25
    EXPECT_NEAR(e[60], 0.1f, 1e-6);
    // Silence gives zeros, a step up after silence a large ratio (1/5 over 1/41).
    QList<float> step(164, 0.0f);
    for (int i = 100; i < 164; ++i)
        step[i] = 1.0f;
    const QList<float> r = energyRatioChannel(step);
    EXPECT_EQ(r[50], 0.0f);
    EXPECT_NEAR(r[100], 0.82f, 1e-5);
    EXPECT_LT(r[163], 0.5f);
}

TEST(OnsetPickerDecimation, KeepsTheBandAndTimingAndStopsWhatWouldFoldBack)
{
    // Sine tones in cycles per input sample: one well inside the kept band,
    // one between the new and the old Nyquist frequency that would fold back.
    auto tone = [](double cycles, std::size_t n) {
        std::vector<double> x(n);
        for (std::size_t i = 0; i < n; ++i)
            x[i] = std::sin(2.0 * M_PI * cycles * static_cast<double>(i));
        return x;
    };
    for (int factor : {2, 4, 8}) {
        SCOPED_TRACE(factor);
        const std::size_t n = 4000;
        const double nyquist = 0.5 / factor;
        const std::vector<double> low = tone(0.25 * nyquist, n);
        const std::vector<double> kept = lowPassDecimate(low, factor);
        ASSERT_EQ(kept.size(), (n + factor - 1) / factor);
        // Away from the ends the kept tone is the input at the kept samples:
        // no loss and no shift.
        for (std::size_t j = 100; j + 100 < kept.size(); ++j)
            ASSERT_NEAR(kept[j], low[j * static_cast<std::size_t>(factor)], 0.01) << j;
        const std::vector<double> folded = lowPassDecimate(tone(std::min(0.45, 3.0 * nyquist), n), factor);
        for (std::size_t j = 100; j + 100 < folded.size(); ++j)
            ASSERT_LT(std::fabs(folded[j]), 0.01) << j;
        // A step keeps its place: it passes half way up between the kept
        // samples on either side of the step.
        std::vector<double> step(n, 0.0);
        std::fill(step.begin() + 2000, step.end(), 1.0);
        const std::vector<double> s = lowPassDecimate(step, factor);
        const std::size_t at = 2000 / static_cast<std::size_t>(factor);
        EXPECT_LT(s[at - 1], 0.5);
        EXPECT_GT(s[at], 0.5);
        EXPECT_NEAR(s.front(), 0.0, 1e-9);
        EXPECT_NEAR(s.back(), 1.0, 1e-9);
    }
    // A factor of 1 changes nothing; non-finite samples count as zeros.
    const std::vector<double> x{1.0, -2.0, 3.0};
    EXPECT_EQ(lowPassDecimate(x, 1), x);
    std::vector<double> bad(64, 1.0);
    bad[30] = std::numeric_limits<double>::quiet_NaN();
    for (double v : lowPassDecimate(bad, 4))
        EXPECT_TRUE(std::isfinite(v));
}
