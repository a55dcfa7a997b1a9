// The onset picker picks many traces at once on worker threads, each with a
// model of its own: what it answers must be what it answers trace by trace,
// whatever the number of threads.

#include "ai_onset_picker.h"
#include "onnx_builder.h"
#include "seg2_reader.h"
#include "shared_constants.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>

namespace {

// The embedded network (its paths are set at start-up, so read them late).
AiOnsetPickerOptions embeddedModel()
{
    return {true, onsetPickerModelPath, onsetPickerMetaPath};
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameBits(const QList<float>& a, const QList<float>& b)
{
    return a.size() == b.size()
           && std::memcmp(a.constData(), b.constData(), sizeof(float) * static_cast<std::size_t>(a.size())) == 0;
}

// The traces of real shots as the survey document shows them to the network:
// field records at 0.125 ms decimated by `factor`.
std::vector<AiPickInput> realShot(const char* file, int factor, std::size_t count = 24)
{
    std::vector<RawTrace> traces;
    EXPECT_EQ(readSeg2File(QDir(QStringLiteral(QUOVERA_REALDATA_DIR)).filePath(file).toStdString(), traces), 0)
        << file;
    std::vector<AiPickInput> out;
    for (std::size_t i = 0; i < traces.size() && i < count; ++i)
        out.push_back({lowPassDecimate(traces[i].samples.toVector(), factor), {}});
    return out;
}

// pick() trace by trace on a picker of its own.
std::vector<AiPickAnswer> oneByOne(const std::vector<AiPickInput>& traces, bool useFiltered,
                                   const AiOnsetPickerOptions& options)
{
    AiOnsetPicker picker;
    std::vector<AiPickAnswer> out;
    for (const AiPickInput& t : traces) {
        AiPickAnswer a;
        a.pick = picker.pick(t.samples, t.filtered, useFiltered, options, &a.error);
        out.push_back(a);
    }
    return out;
}

void expectSameAnswers(const std::vector<AiPickAnswer>& got, const std::vector<AiPickAnswer>& expected,
                       const std::string& what)
{
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].pick, expected[i].pick) << what << ", trace " << i;
        EXPECT_EQ(got[i].error, expected[i].error) << what << ", trace " << i;
    }
}

} // namespace

TEST(OnsetPickerThreads, ATwinAnswersAsItsModelToTheLastBit)
{
    OnsetPickerModel model;
    QString error;
    ASSERT_TRUE(model.load(onsetPickerModelPath, onsetPickerMetaPath, &error)) << error.toStdString();
    const std::unique_ptr<OnsetPickerModel> twin = model.twin();
    EXPECT_EQ(twin->windowSizeValue(), model.windowSizeValue());
    EXPECT_EQ(twin->heatmapTensorName(), model.heatmapTensorName());
    // Field shots shown at 0.5 ms as the document shows them, and two traces
    // at their own 0.125 ms (about 250 windows each).
    std::vector<AiPickInput> traces = realShot("refraction-survey1/2001.dat", 4);
    for (AiPickInput& t : realShot("refraction-survey2/1.dat", 2))
        traces.push_back(std::move(t));
    for (AiPickInput& t : realShot("refraction-survey1/2003.dat", 1, 2))
        traces.push_back(std::move(t));
    ASSERT_EQ(traces.size(), 50u);
    for (std::size_t i = 0; i < traces.size(); ++i) {
        const QList<float> heat = model.predict(traces[i].samples, &error);
        ASSERT_EQ(heat.size(), static_cast<qsizetype>(traces[i].samples.size())) << i;
        EXPECT_TRUE(sameBits(twin->predict(traces[i].samples, &error), heat)) << i;
        EXPECT_TRUE(sameBits(twin->presence(), model.presence())) << i;
        EXPECT_TRUE(sameBits(twin->peakMass(), model.peakMass())) << i;
        EXPECT_EQ(twin->lastWindowCount(), model.lastWindowCount()) << i;
    }
}

TEST(OnsetPickerThreads, ManyTracesAtOnceGiveWhatTheyGiveOneByOne)
{
    const AiOnsetPickerOptions embedded = embeddedModel();
    std::vector<AiPickInput> traces = realShot("refraction-survey1/2002.dat", 4);
    for (AiPickInput& t : realShot("refraction-survey2/4.dat", 2))
        traces.push_back(std::move(t));
    ASSERT_EQ(traces.size(), 48u);
    // Noise alone, which the network mostly withholds.
    std::mt19937 rng(12);
    std::normal_distribution<double> noise(0.0, 1.0);
    for (int k = 0; k < 6; ++k) {
        AiPickInput t;
        t.samples.resize(2000);
        for (double& v : t.samples)
            v = noise(rng);
        traces.push_back(std::move(t));
    }
    // Filtered samples are used where asked for and present; an empty trace
    // gets its message.
    traces[3].filtered = traces[5].samples;
    traces[7] = AiPickInput{};
    traces[8].samples.clear();
    traces[8].filtered = traces[9].samples;

    for (bool useFiltered : {false, true}) {
        const std::vector<AiPickAnswer> expected = oneByOne(traces, useFiltered, embedded);
        int picked = 0;
        for (const AiPickAnswer& a : expected)
            picked += a.pick.has_value();
        // The comparison covers picks made and withheld.
        EXPECT_GT(picked, 30);
        EXPECT_LT(picked, 50);
        EXPECT_EQ(expected[7].error, "Cannot auto-pick an empty trace.");
        EXPECT_EQ(expected[8].error, useFiltered ? "" : "Cannot auto-pick an empty trace.");
        AiOnsetPicker picker;
        for (int threads : {4, 3, 1, 0}) {
            picker.setThreadCount(threads);
            expectSameAnswers(picker.pickMany(traces, useFiltered, embedded), expected,
                              std::to_string(threads) + " threads, filtered " + std::to_string(useFiltered));
        }
        EXPECT_GE(picker.effectiveThreadCount(), 1);
        EXPECT_LE(picker.effectiveThreadCount(), AiOnsetPicker::kMostAutomaticThreads);
    }
}

TEST(OnsetPickerThreads, FailuresGiveTheMessagesOfOneByOne)
{
    using onnxtest::Graph;
    QTemporaryDir dir;
    const QString meta = dir.filePath("meta.json");
    ASSERT_TRUE(testsupport::writeFile(meta, "{\"window_size\": 256}"));
    // A heat map shorter than the window fails every window; a model whose
    // input is of another size fails every run; a missing model fails to load.
    auto model = [&](const char* name, int inputWindow, int heatLength) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        const QByteArray bytes = Graph()
                                     .input("input_signal", {1, inputWindow, 2})
                                     .output("heatmap", {1, heatLength})
                                     .output("presence", {1, 1})
                                     .int64Initializer("starts", {0})
                                     .int64Initializer("ends", {heatLength})
                                     .int64Initializer("axes", {1})
                                     .int64Initializer("flat", {1, 2 * inputWindow})
                                     .int64Initializer("first", {0})
                                     .int64Initializer("one", {1})
                                     .node("Reshape", {"input_signal", "flat"}, {"row"})
                                     .node("Slice", {"row", "starts", "ends", "axes"}, {"heatmap"})
                                     .node("Slice", {"row", "first", "one", "axes"}, {"presence"})
                                     .model();
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path;
    };
    struct Case {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {model("short.onnx", 256, 16), "ONNX inference failed: Unexpected ONNX output tensors at window 0."},
        {model("other.onnx", 128, 128), "ONNX inference failed: ORT Run failed at window 0: "},
        {dir.filePath("absent.onnx"), "Embedded ONNX model resource not found: " + dir.filePath("absent.onnx")},
    };
    const std::vector<AiPickInput> traces = realShot("refraction-survey1/2004.dat", 4, 6);
    for (const Case& c : cases) {
        const AiOnsetPickerOptions options{true, c.path, meta};
        const std::vector<AiPickAnswer> expected = oneByOne(traces, false, options);
        for (const AiPickAnswer& a : expected) {
            EXPECT_FALSE(a.pick.has_value());
            EXPECT_TRUE(a.error.startsWith(c.message)) << a.error.toStdString();
        }
        AiOnsetPicker picker;
        picker.setThreadCount(4);
        expectSameAnswers(picker.pickMany(traces, false, options), expected, c.path.toStdString());
    }
}

TEST(OnsetPickerThreads, AnnouncedTracesArePickedAsWithoutAnnouncing)
{
    const AiOnsetPickerOptions embedded = embeddedModel();
    std::vector<AiPickInput> traces = realShot("refraction-survey1/2002.dat", 4);
    for (AiPickInput& t : realShot("refraction-survey2/4.dat", 2))
        traces.push_back(std::move(t));
    const std::vector<AiPickAnswer> expected = oneByOne(traces, false, embedded);

    AiOnsetPicker picker;
    picker.setThreadCount(3);
    // Asked for in order, then out of order, skipping some; a trace asked for
    // twice is answered again the second time; samples nobody announced are
    // picked all the same.
    std::vector<std::size_t> orders[] = {{}, {}};
    for (std::size_t i = 0; i < traces.size(); ++i)
        orders[0].push_back(i);
    for (std::size_t i = traces.size(); i-- > 0;)
        if (i % 3 != 1)
            orders[1].push_back(i);
    orders[1].push_back(0);
    for (const std::vector<std::size_t>& order : orders) {
        picker.pickAhead(traces, false, embedded);
        for (std::size_t i : order) {
            QString error;
            EXPECT_EQ(picker.pick(traces[i].samples, {}, false, embedded, &error), expected[i].pick) << i;
            EXPECT_EQ(error, expected[i].error) << i;
        }
        // The answers came from the worker threads, not the picker's own model.
        if (&order == &orders[0])
            EXPECT_EQ(picker.networkModel()->lastWindowCount(), 0);
    }
    EXPECT_GT(picker.networkModel()->lastWindowCount(), 0); // trace 0 the second time
    std::vector<double> changed = traces[2].samples;
    changed[100] += 1.0;
    QString error;
    AiOnsetPicker fresh;
    EXPECT_EQ(picker.pick(changed, {}, false, embedded, &error), fresh.pick(changed, {}, false, embedded, &error));

    // Announcing again, or loading the model again, drops what was announced
    // and its threads; picking goes on as before.
    picker.pickAhead(traces, false, embedded);
    picker.pickAhead(traces, false, embedded);
    ASSERT_TRUE(picker.ensureLoaded(embedded, &error)) << error.toStdString();
    EXPECT_EQ(picker.pick(traces[5].samples, {}, false, embedded, &error), expected[5].pick);
    EXPECT_GT(picker.networkModel()->lastWindowCount(), 0);
}

// Traces announced as recorded, with the decimation the network sees them
// at, are decimated and picked on the workers; their picks and heat maps are
// those of the decimated traces picked one by one, and a heat map is served
// only for exactly the samples, decimation and choice of samples announced.
TEST(OnsetPickerThreads, DecimatedAnnouncementsGiveThePicksAndHeatMapsOfTheDecimatedTraces)
{
    const AiOnsetPickerOptions embedded = embeddedModel();
    constexpr int kDecimation = 4; // 0.125 ms shown at 0.5 ms
    std::vector<AiPickInput> recorded = realShot("refraction-survey1/2002.dat", 1, 10);
    ASSERT_EQ(recorded.size(), 10u);
    std::vector<AiPickInput> decimated;
    for (AiPickInput& t : recorded) {
        t.decimation = kDecimation;
        decimated.push_back({lowPassDecimate(t.samples, kDecimation), {}});
    }
    // The filtered samples of one trace are another trace's, so that a map
    // served for the wrong choice would show.
    recorded[6].filtered = recorded[7].samples;
    const std::vector<AiPickAnswer> expected = oneByOne(decimated, false, embedded);
    OnsetPickerModel fresh;
    QString error;
    ASSERT_TRUE(fresh.load(onsetPickerModelPath, onsetPickerMetaPath, &error)) << error.toStdString();
    auto freshHeat = [&](const std::vector<double>& samples, int decimation) {
        return fresh.predict(decimation > 1 ? lowPassDecimate(samples, decimation) : samples, nullptr);
    };

    AiOnsetPicker picker;
    picker.setThreadCount(3);
    picker.pickAhead(recorded, false, embedded);
    // Asked for before its pick is taken, then every pick, then every map
    // once the picks are taken.
    EXPECT_TRUE(sameBits(picker.heatMap(recorded[8], false, embedded), freshHeat(recorded[8].samples, kDecimation)));
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        QString pickError;
        EXPECT_EQ(picker.pick(recorded[i], false, embedded, &pickError), expected[i].pick) << i;
        EXPECT_EQ(pickError, expected[i].error) << i;
    }
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        const QList<float> heat = picker.heatMap(recorded[i], false, embedded);
        EXPECT_FALSE(heat.isEmpty()) << i;
        EXPECT_TRUE(sameBits(heat, freshHeat(recorded[i].samples, kDecimation))) << i;
    }
    // Everything so far came from the workers.
    EXPECT_EQ(picker.networkModel()->lastWindowCount(), 0);

    // Changed samples, another decimation or the other choice of samples
    // are predicted afresh.
    AiPickInput changed = recorded[2];
    changed.samples[500] += 1.0;
    AiPickInput other = recorded[3];
    other.decimation = 2;
    struct Case {
        const char* what;
        const AiPickInput* trace;
        bool useFiltered;
        std::vector<double> shown;
        int decimation;
        const std::vector<double>* announced; // whose map must not be served
    };
    const Case cases[] = {
        {"changed samples", &changed, false, changed.samples, kDecimation, &recorded[2].samples},
        {"another decimation", &other, false, other.samples, 2, &recorded[3].samples},
        {"filtered instead", &recorded[6], true, recorded[6].filtered, kDecimation, &recorded[6].samples},
    };
    for (const Case& c : cases) {
        const QList<float> heat = picker.heatMap(*c.trace, c.useFiltered, embedded);
        EXPECT_TRUE(sameBits(heat, freshHeat(c.shown, c.decimation))) << c.what;
        EXPECT_FALSE(sameBits(heat, freshHeat(*c.announced, kDecimation))) << c.what;
    }
    // A new announcement drops the old traces and their maps.
    picker.pickAhead({decimated[0]}, false, embedded);
    EXPECT_TRUE(sameBits(picker.heatMap(recorded[5], false, embedded), freshHeat(recorded[5].samples, kDecimation)));
    EXPECT_GT(picker.networkModel()->lastWindowCount(), 0);
}
