#include "ai_onset_picker.h"

#include "shared_constants.h"
#include "worker_pool.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

constexpr int leadIn = 64;        // zeros put in front of the trace
constexpr int peakHalfWidth = 20; // half-width of the confidence neighbourhood
constexpr int largestWindow = 1 << 16;
constexpr int noiseLeadIn = 128;  // samples of noise put before a withheld trace
constexpr int quietBlock = 32;    // samples of the blocks the quiet level is measured on

// The root mean square of the quietest block of the trace that is not silent,
// 0 when every block is silent or the trace is shorter than a block.
double quietLevel(const std::vector<double>& samples)
{
    double level = 0.0;
    for (std::size_t start = 0; start + quietBlock <= samples.size(); start += quietBlock) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + quietBlock; ++i)
            if (std::isfinite(samples[i]))
                sum += samples[i] * samples[i];
        const double rms = std::sqrt(sum / quietBlock);
        if (rms > 0.0 && (level == 0.0 || rms < level))
            level = rms;
    }
    return level;
}

// The index of the largest finite value, -1 when there is none.
int peakIndex(const QList<float>& heat)
{
    int best = -1;
    float bestValue = -std::numeric_limits<float>::infinity();
    for (qsizetype i = 0; i < heat.size(); ++i)
        if (std::isfinite(heat[i]) && heat[i] > bestValue) {
            bestValue = heat[i];
            best = static_cast<int>(i);
        }
    return best;
}

// The trace behind `count` samples of noise with its quiet level: a fixed
// sequence, so that a trace always gets the same pick.
std::vector<double> withNoiseLeadIn(const std::vector<double>& samples, int count)
{
    const double amplitude = std::sqrt(3.0) * quietLevel(samples); // uniform noise of that RMS
    std::vector<double> out;
    out.reserve(samples.size() + static_cast<std::size_t>(count));
    std::uint32_t state = 12345u;
    for (int i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        const double unit = static_cast<double>(state >> 8) / static_cast<double>(1u << 24); // [0, 1)
        out.push_back(amplitude * (2.0 * unit - 1.0));
    }
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// "window_size" of the metadata file, 0 when it cannot be read.
int metadataWindowSize(const QString& metaPath)
{
    QFile file(metaPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return 0;
    return doc.object().value(QStringLiteral("window_size")).toInt(0);
}

} // namespace

QList<float> normalizeByMaxAbs(const std::vector<double>& samples)
{
    double m = 0.0;
    for (double v : samples)
        if (std::isfinite(v))
            m = std::max(m, std::abs(v));
    QList<float> out(static_cast<qsizetype>(samples.size()), 0.0f);
    if (m > 0.0) {
        for (size_t i = 0; i < samples.size(); ++i)
            if (std::isfinite(samples[i]))
                out[static_cast<qsizetype>(i)] = std::clamp(static_cast<float>(samples[i] / m), -1.0f, 1.0f);
    }
    return out;
}

std::vector<double> lowPassDecimate(const std::vector<double>& samples, int factor)
{
    if (factor < 2 || samples.empty())
        return samples;
    // Windowed-sinc filter, corner at 0.8 of the new Nyquist frequency: the
    // Blackman window over 2 * 6 * factor + 1 taps stops the band from about
    // 1.25 times the new Nyquist frequency on, so what folds back lands above
    // the first breaks' band.
    constexpr double kPassShareOfNyquist = 0.8;
    constexpr int kHalfLengthPerFactor = 6;
    const int half = kHalfLengthPerFactor * factor;
    const double corner = kPassShareOfNyquist * 0.5 / factor; // cycles per input sample
    std::vector<double> taps(static_cast<std::size_t>(2 * half + 1));
    double sum = 0.0;
    for (int k = -half; k <= half; ++k) {
        const double x = 2.0 * M_PI * corner * k;
        const double sinc = k == 0 ? 1.0 : std::sin(x) / (M_PI * k) / (2.0 * corner);
        const double phase = M_PI * (k + half) / half;
        const double window = 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
        taps[static_cast<std::size_t>(k + half)] = sinc * window;
        sum += sinc * window;
    }
    for (double& t : taps)
        t /= sum;
    const long long n = static_cast<long long>(samples.size());
    // The samples as the taps read them: beyond the ends the end samples go
    // on, so the ends do not step to zero, and non-finite ones are 0;
    // padded[i + half] is sample i.
    std::vector<double> padded(static_cast<std::size_t>(n + 2 * half));
    for (long long i = -half; i < n + half; ++i) {
        const double v = samples[static_cast<std::size_t>(std::clamp(i, 0LL, n - 1))];
        padded[static_cast<std::size_t>(i + half)] = std::isfinite(v) ? v : 0.0;
    }
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>((n + factor - 1) / factor));
    const std::size_t length = taps.size();
    for (long long centre = 0; centre < n; centre += factor) {
        const double* around = padded.data() + centre; // sample centre - half onwards
        double v = 0.0;
        for (std::size_t k = 0; k < length; ++k)
            v += taps[k] * around[k];
        out.push_back(v);
    }
    return out;
}

QList<float> energyRatioChannel(const QList<float>& x)
{
    const qsizetype n = x.size();
    QList<float> out(n, 0.0f);
    if (n == 0)
        return out;
    QList<float> e(n, 0.0f);
    for (qsizetype i = 0; i < n; ++i)
        e[i] = std::isfinite(x[i]) ? x[i] * x[i] : 0.0f;
    const qsizetype s = std::max<qsizetype>(5, std::min<qsizetype>(20, static_cast<qsizetype>(n * 0.035)));
    const qsizetype l = std::max<qsizetype>(s + 1, std::min<qsizetype>(200, static_cast<qsizetype>(n * 0.25)));
    float sumShort = 0.0f;
    float sumLong = 0.0f;
    for (qsizetype i = 0; i < n; ++i) {
        sumShort += e[i];
        sumLong += e[i];
        if (i >= s)
            sumShort -= e[i - s];
        if (i >= l)
            sumLong -= e[i - l];
        const float sta = sumShort / static_cast<float>(s);
        const float lta = sumLong / static_cast<float>(l);
        float r = (lta > 0.0f && std::isfinite(lta)) ? sta / lta : 0.0f;
        if (!std::isfinite(r))
            r = 0.0f;
        out[i] = std::clamp(r, 0.0f, 10.0f) / 10.0f;
    }
    return out;
}

// Working state of one prediction, one element per padded sample.
struct OnsetPickerModel::Prediction {
    QList<float> x;
    QList<float> e;
    std::vector<float> heatSum;
    std::vector<int> hitCount;
    std::vector<float> presenceMax;
    std::vector<float> peakMass;
    std::vector<float> buffer;
    Ort::MemoryInfo memory;
    QString windowError;
    int total = 0;
};

OnsetPickerModel::OnsetPickerModel() = default;
OnsetPickerModel::~OnsetPickerModel() = default;

bool OnsetPickerModel::load(const QString& modelPath, const QString& metaPath, QString* error)
{
    loaded = false;
    inputName.clear();
    heatmapName.clear();
    presenceName.clear();
    modelBytes.clear();
    presenceScore = 0.0f;
    peakMassScore = 0.0f;

    const int w = metadataWindowSize(metaPath);
    // A window beyond any sensible size is treated like a missing value.
    windowSize = (w < 1 || w > largestWindow) ? 256 : w;
    step = std::max(1, windowSize / 4);

    static const ModelLoadMessages messages{
        QStringLiteral("Embedded ONNX model resource not found: %1"),
        QStringLiteral("Cannot open embedded ONNX model resource: %1"),
        QStringLiteral("Embedded ONNX model resource is empty: %1"),
        QStringLiteral("Failed to create ONNX Runtime environment: %1"),
        QStringLiteral("Failed to create ONNX Runtime session: %1"),
    };
    if (!loadModelSession(bundle, &createOrtSessionBundle, modelPath, modelBytes, messages, error))
        return false;

    try {
        const OrtSession* session = bundle->session->get();
        inputName = QString::fromStdString(Ort::inputName(session, 0));
        const size_t outputs = Ort::outputCount(session);
        for (size_t i = 0; i < outputs; ++i) {
            const QString name = QString::fromStdString(Ort::outputName(session, i));
            const Ort::TensorShape shape = Ort::outputShape(session, i);
            const int64_t last = shape.dims.empty() ? 0 : shape.dims.back();
            if (name == QLatin1String("presence") || last == 1)
                presenceName = name;
            else
                heatmapName = name;
        }
    } catch (const std::exception& e) {
        inputName.clear();
        heatmapName.clear();
        presenceName.clear();
        setError(error, QStringLiteral("Failed to query ONNX model I/O names: %1").arg(ortMessage(e)));
        return false;
    }

    if (inputName.isEmpty() || heatmapName.isEmpty() || presenceName.isEmpty()) {
        setError(error, QStringLiteral("ONNX model does not expose the expected input/heatmap/presence tensors."));
        return false;
    }
    inputNameUtf8 = inputName.toStdString();
    heatmapNameUtf8 = heatmapName.toStdString();
    presenceNameUtf8 = presenceName.toStdString();
    loaded = true;
    return true;
}

QList<float> OnsetPickerModel::predict(const std::vector<double>& samples, QString* error)
{
    // No runtime error leaves this function as an exception.
    try {
        return predictImpl(samples, error);
    } catch (const std::exception& e) {
        setError(error, QStringLiteral("ONNX inference failed: %1").arg(ortMessage(e)));
        return {};
    }
}

QList<float> OnsetPickerModel::predictImpl(const std::vector<double>& samples, QString* error)
{
    windowsRun = 0;
    if (!loaded) {
        setError(error, QStringLiteral("ONNX model not loaded."));
        return {};
    }
    if (!bundle || !bundle->session || !*bundle->session) {
        setError(error, QStringLiteral("ONNX Runtime session not initialised."));
        return {};
    }
    if (samples.empty()) {
        setError(error, QStringLiteral("Cannot run ONNX prediction on an empty signal."));
        return {};
    }
    presenceScore = 0.0f;
    peakMassScore = 0.0f;

    Prediction state;
    state.x = QList<float>(leadIn, 0.0f);
    state.x.append(normalizeByMaxAbs(samples));
    state.total = static_cast<int>(state.x.size());
    state.e = energyRatioChannel(state.x);
    const size_t total = static_cast<size_t>(state.total);
    state.heatSum.assign(total, 0.0f);
    state.hitCount.assign(total, 0);
    state.presenceMax.assign(total, 0.0f);
    state.peakMass.assign(total, 0.0f);
    state.buffer.assign(2 * static_cast<size_t>(windowSize), 0.0f);
    state.memory = Ort::createCpuMemoryInfo();

    const int last = std::max(0, state.total - windowSize);
    auto runAt = [&](int start) {
        ++windowsRun;
        if (runWindow(state, start))
            return true;
        setError(error, QStringLiteral("ONNX inference failed: %1").arg(state.windowError));
        return false;
    };
    for (int start = 0; start <= last; start += step)
        if (!runAt(start))
            return {};
    if (last % step != 0 && !runAt(last))
        return {};

    std::vector<float> merged(total, 0.0f);
    for (size_t i = 0; i < total; ++i)
        if (state.hitCount[i] > 0)
            merged[i] = state.heatSum[i] / static_cast<float>(state.hitCount[i]);

    if (state.total > leadIn) {
        int p = -1;
        float best = -1.0f;
        for (int i = leadIn; i < state.total; ++i)
            if (merged[size_t(i)] > best) {
                best = merged[size_t(i)];
                p = i;
            }
        if (p >= 0) {
            const int lo = std::max(0, p - peakHalfWidth);
            const int hi = std::min(state.total - 1, p + peakHalfWidth);
            for (int i = lo; i <= hi; ++i) {
                presenceScore = std::max(presenceScore, state.presenceMax[size_t(i)]);
                peakMassScore = std::max(peakMassScore, state.peakMass[size_t(i)]);
            }
        }
    }
    return QList<float>(merged.begin() + leadIn, merged.end());
}

bool OnsetPickerModel::runWindow(Prediction& state, int start)
{
    const int total = state.total;
    std::fill(state.buffer.begin(), state.buffer.end(), 0.0f);
    for (int k = 0; k < windowSize && start + k < total; ++k) {
        state.buffer[2 * size_t(k)] = state.x[start + k];
        state.buffer[2 * size_t(k) + 1] = state.e[start + k];
    }
    Ort::Value input = Ort::createFloatTensor(state.memory.get(), state.buffer.data(), state.buffer.size(),
                                              {1, windowSize, 2});
    std::vector<Ort::Value> outputs;
    try {
        outputs = Ort::run(bundle->session->get(), {inputNameUtf8}, {input.get()},
                           {heatmapNameUtf8, presenceNameUtf8});
    } catch (const std::exception& e) {
        state.windowError = QStringLiteral("ORT Run failed at window %1: %2").arg(start).arg(ortMessage(e));
        return false;
    }
    if (outputs.size() != 2) {
        state.windowError = QStringLiteral("Unexpected ONNX output count at window %1.").arg(start);
        return false;
    }
    // The outputs must be float tensors large enough to read: the heat map one
    // value per window sample, the presence at least one value.
    const float* h = nullptr;
    const float* presence = nullptr;
    size_t heatCount = 0;
    size_t presenceCount = 0;
    try {
        h = Ort::floatData(outputs[0].get(), &heatCount);
        presence = Ort::floatData(outputs[1].get(), &presenceCount);
    } catch (const std::exception&) {
        h = nullptr;
    }
    if (!h || heatCount < size_t(windowSize) || presenceCount < 1) {
        state.windowError = QStringLiteral("Unexpected ONNX output tensors at window %1.").arg(start);
        return false;
    }

    const float P = std::clamp(presence[0], 0.0f, 1.0f);
    int K = 0;
    float best = -1.0f;
    for (int k = 0; k < windowSize && start + k < total; ++k) {
        const float v = std::isfinite(h[k]) ? h[k] : 0.0f;
        const size_t i = size_t(start + k);
        state.heatSum[i] += v * P;
        state.hitCount[i] += 1;
        state.presenceMax[i] = std::max(state.presenceMax[i], P);
        if (v > best) {
            best = v;
            K = k;
        }
    }
    float mass = 0.0f;
    for (int k = std::max(0, K - peakHalfWidth); k <= std::min(windowSize - 1, K + peakHalfWidth); ++k)
        if (std::isfinite(h[k]))
            mass += h[k];
    if (start + K < total)
        state.peakMass[size_t(start + K)] = std::max(state.peakMass[size_t(start + K)], mass);
    return true;
}

std::unique_ptr<OnsetPickerModel> OnsetPickerModel::twin() const
{
    auto copy = std::make_unique<OnsetPickerModel>();
    copy->bundle = createOrtSessionBundle();
    createBundleSession(*copy->bundle, modelBytes);
    copy->modelBytes = modelBytes; // shared, not copied: QByteArray is implicitly shared
    copy->windowSize = windowSize;
    copy->step = step;
    copy->inputName = inputName;
    copy->heatmapName = heatmapName;
    copy->presenceName = presenceName;
    copy->inputNameUtf8 = inputNameUtf8;
    copy->heatmapNameUtf8 = heatmapNameUtf8;
    copy->presenceNameUtf8 = presenceNameUtf8;
    copy->loaded = loaded;
    return copy;
}

bool OnsetPickerModel::isLowConfidence() const
{
    return isLowConfidence(presenceScore, peakMassScore);
}

bool OnsetPickerModel::isLowConfidence(float presence, float peakMass)
{
    // A score that is not a number fails its comparison and so is not low.
    return presence < kLeastPresence || peakMass < kLeastPeakMass;
}

// A trace announced to pickAhead: the samples pick() will be given, before
// decimation, and, once a worker has made them, its answer and heat map.
struct AiOnsetPicker::Announced {
    std::vector<double> chosen;
    int decimation = 1;
    AiPickAnswer answer;
    QList<float> heat; // under Ahead::mutex until answered
    bool answered = false; // under Ahead::mutex: a worker is done with it
    bool kept = false;     // under Ahead::mutex: the answer is there (its picking did not throw)
    bool taken = false;    // the caller's thread only
};

// The traces of one pickAhead and the threads that answer them, in the
// order announced, as fast as they can, while the caller takes the answers.
struct AiOnsetPicker::Ahead {
    std::vector<Announced> traces;
    std::mutex mutex;
    std::condition_variable answered;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    std::size_t searchFrom = 0; // the caller's thread only
};

AiOnsetPicker::AiOnsetPicker()
    : modelPath(onsetPickerModelPath)
    , metaPath(onsetPickerMetaPath)
{
}

AiOnsetPicker::~AiOnsetPicker()
{
    stopAhead(); // its threads use the worker models
}

bool AiOnsetPicker::ensureLoaded(const AiOnsetPickerOptions& options, QString* error)
{
    // Answers and worker sessions belong to the model loaded until now.
    stopAhead();
    workers.clear();
    enabled = options.enabled;
    modelPath = options.modelPath;
    metaPath = options.metaPath;
    if (!model)
        model = std::make_unique<OnsetPickerModel>();
    if (!enabled) {
        loaded = false;
        setError(error, QStringLiteral("AI picking is disabled in general settings."));
        return false;
    }
    loaded = model->load(modelPath, metaPath, error);
    return loaded;
}

void AiOnsetPicker::setThreadCount(int threads)
{
    threadCount = std::max(0, threads);
}

int AiOnsetPicker::effectiveThreadCount() const
{
    return threadCount > 0 ? threadCount : std::min(usableCpuCount(), kMostAutomaticThreads);
}

namespace {

const std::vector<double>& chosenSamples(const AiPickInput& trace, bool useFiltered)
{
    return (useFiltered && !trace.filtered.empty()) ? trace.filtered : trace.samples;
}

// Every factor below 2 leaves the samples as they are.
int decimationOf(const AiPickInput& trace)
{
    return std::max(1, trace.decimation);
}

// The same values to the last bit (so that not-a-number matches itself and
// -0 does not match 0).
bool sameSamples(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// What the network is shown of the chosen samples: themselves, or their
// decimation kept in `store`.
const std::vector<double>& shownSamples(const std::vector<double>& chosen, int decimation, std::vector<double>& store)
{
    if (decimation < 2)
        return chosen;
    store = lowPassDecimate(chosen, decimation);
    return store;
}

// pick() after its samples are chosen (and decimated) and found not empty;
// `firstHeat`, when given, receives the heat map of the samples themselves.
std::optional<int> pickOnModel(OnsetPickerModel& model, const std::vector<double>& chosen, QString* error,
                               QList<float>* firstHeat = nullptr)
{
    const QList<float> heat = model.predict(chosen, error);
    if (firstHeat)
        *firstHeat = heat;
    if (heat.isEmpty())
        return std::nullopt;
    const int best = peakIndex(heat);
    if (best < 0)
        return std::nullopt;
    if (!model.isLowConfidence())
        return best;

    // An arrival in the first samples of a record has no quiet stretch before
    // it, and the network withholds it. Such a trace is tried once more behind
    // a stretch of noise at the trace's own quiet level; the pick is kept only
    // when it is confident and lies on the trace itself.
    const std::vector<double> padded = withNoiseLeadIn(chosen, noiseLeadIn);
    const QList<float> again = model.predict(padded, error);
    if (again.isEmpty() || model.isLowConfidence())
        return std::nullopt;
    const int shifted = peakIndex(again);
    if (shifted < noiseLeadIn)
        return std::nullopt;
    return shifted - noiseLeadIn;
}

const QString emptyTraceMessage = QStringLiteral("Cannot auto-pick an empty trace.");

} // namespace

std::optional<int> AiOnsetPicker::pick(const std::vector<double>& samples, const std::vector<double>& filtered,
                                       bool useFiltered, const AiOnsetPickerOptions& options, QString* error)
{
    return pickChosen((useFiltered && !filtered.empty()) ? filtered : samples, 1, options, error);
}

std::optional<int> AiOnsetPicker::pick(const AiPickInput& trace, bool useFiltered, const AiOnsetPickerOptions& options,
                                       QString* error)
{
    return pickChosen(chosenSamples(trace, useFiltered), decimationOf(trace), options, error);
}

std::optional<int> AiOnsetPicker::pickChosen(const std::vector<double>& chosen, int decimation,
                                             const AiOnsetPickerOptions& options, QString* error)
{
    if (!loaded && !ensureLoaded(options, error))
        return std::nullopt;
    if (chosen.empty()) {
        setError(error, emptyTraceMessage);
        return std::nullopt;
    }
    AiPickAnswer answer;
    if (takeAnnounced(chosen, decimation, answer)) {
        if (!answer.error.isEmpty())
            setError(error, answer.error);
        return answer.pick;
    }
    std::vector<double> store;
    return pickOnModel(*model, shownSamples(chosen, decimation, store), error);
}

QList<float> AiOnsetPicker::heatMap(const AiPickInput& trace, bool useFiltered, const AiOnsetPickerOptions& options)
{
    if (!loaded && !ensureLoaded(options, nullptr))
        return {};
    if (!model)
        return {};
    const std::vector<double>& chosen = chosenSamples(trace, useFiltered);
    QList<float> heat;
    if (announcedHeat(chosen, decimationOf(trace), heat))
        return heat;
    std::vector<double> store;
    return model->predict(shownSamples(chosen, decimationOf(trace), store), nullptr);
}

void AiOnsetPicker::stopAhead()
{
    if (!ahead)
        return;
    ahead->stop = true;
    for (std::thread& t : ahead->threads)
        t.join();
    ahead.reset();
}

void AiOnsetPicker::answerAhead(Ahead& state, OnsetPickerModel& own) noexcept
{
    for (;;) {
        if (state.stop)
            return;
        const std::size_t i = state.next.fetch_add(1);
        if (i >= state.traces.size())
            return;
        Announced& trace = state.traces[i];
        if (trace.chosen.empty())
            continue; // answered already: pick() answers an empty trace itself
        AiPickAnswer answer;
        QList<float> heat;
        bool kept = true;
        // A trace whose picking throws keeps no answer: pick() then picks it
        // again, and its caller sees the error as it would have.
        try {
            std::vector<double> store;
            answer.pick = pickOnModel(own, shownSamples(trace.chosen, trace.decimation, store), &answer.error, &heat);
        } catch (...) {
            kept = false;
        }
        {
            const std::lock_guard<std::mutex> lock(state.mutex);
            if (kept) {
                trace.answer = std::move(answer);
                trace.heat = std::move(heat);
            }
            trace.kept = kept;
            trace.answered = true;
        }
        state.answered.notify_all();
    }
}

void AiOnsetPicker::pickAhead(std::vector<AiPickInput> traces, bool useFiltered, const AiOnsetPickerOptions& options)
{
    stopAhead();
    if (!loaded && !ensureLoaded(options, nullptr))
        return; // pick() reports the failure trace by trace
    auto state = std::make_unique<Ahead>();
    state->traces = std::vector<Announced>(traces.size());
    for (std::size_t i = 0; i < traces.size(); ++i) {
        Announced& a = state->traces[i];
        a.chosen = std::move((useFiltered && !traces[i].filtered.empty()) ? traces[i].filtered : traces[i].samples);
        a.decimation = decimationOf(traces[i]);
        // pick() answers an empty trace itself
        a.answered = a.chosen.empty();
    }
    const std::size_t threads = static_cast<std::size_t>(effectiveThreadCount());
    // A worker whose session cannot be made, or whose thread does not start,
    // leaves the traces to the others.
    while (workers.size() < threads) {
        try {
            workers.push_back(model->twin());
        } catch (const std::exception&) {
            break;
        }
    }
    ahead = std::move(state);
    for (std::size_t t = 0; t < workers.size() && t < threads; ++t) {
        try {
            ahead->threads.emplace_back(&AiOnsetPicker::answerAhead, std::ref(*ahead), std::ref(*workers[t]));
        } catch (const std::system_error&) {
            break;
        }
    }
    if (ahead->threads.empty())
        ahead.reset(); // nothing announced: every trace is picked by pick() itself
}

bool AiOnsetPicker::takeAnnounced(const std::vector<double>& chosen, int decimation, AiPickAnswer& answer)
{
    if (!ahead)
        return false;
    // The traces are asked for in about the order announced: look from the
    // one after the last taken, then from the start. The samples kept are
    // only read, by the workers and this thread.
    std::vector<Announced>& traces = ahead->traces;
    const std::size_t count = traces.size();
    std::size_t found = count;
    for (std::size_t k = 0; k < count && found == count; ++k) {
        const std::size_t i = (ahead->searchFrom + k) % count;
        if (!traces[i].taken && !traces[i].chosen.empty() && traces[i].decimation == decimation
            && sameSamples(traces[i].chosen, chosen))
            found = i;
    }
    if (found == count)
        return false;
    Announced& trace = traces[found];
    std::unique_lock<std::mutex> lock(ahead->mutex);
    ahead->answered.wait(lock, [&] { return trace.answered; });
    trace.taken = true;
    ahead->searchFrom = found + 1;
    const bool kept = trace.kept;
    if (kept)
        answer = std::move(trace.answer);
    return kept;
}

bool AiOnsetPicker::announcedHeat(const std::vector<double>& chosen, int decimation, QList<float>& heat)
{
    if (!ahead || chosen.empty())
        return false;
    for (Announced& trace : ahead->traces) {
        if (trace.decimation != decimation || !sameSamples(trace.chosen, chosen))
            continue;
        std::unique_lock<std::mutex> lock(ahead->mutex);
        ahead->answered.wait(lock, [&] { return trace.answered; });
        if (!trace.kept || trace.heat.isEmpty())
            return false;
        heat = trace.heat;
        return true;
    }
    return false;
}

std::vector<AiPickAnswer> AiOnsetPicker::pickMany(const std::vector<AiPickInput>& traces, bool useFiltered,
                                                  const AiOnsetPickerOptions& options)
{
    std::vector<AiPickAnswer> out(traces.size());
    pickAhead(traces, useFiltered, options);
    for (std::size_t i = 0; i < traces.size(); ++i)
        out[i].pick = pick(traces[i], useFiltered, options, &out[i].error);
    stopAhead();
    return out;
}
