#pragma once
// First-arrival picking with the embedded onset-picker network: the trace is
// scanned in overlapping windows of two channels (normalised amplitude and
// short-to-long energy ratio), the windows' heat maps are merged sample by
// sample and the best sample is the pick, withheld when confidence is low.

#include "ort_session.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

struct AiOnsetPickerOptions {
    bool enabled = false;
    QString modelPath;
    QString metaPath;
};

// Session state of the onset-picker network.
class OnsetPickerModel {
public:
    OnsetPickerModel();
    ~OnsetPickerModel();

    bool load(const QString& modelPath, const QString& metaPath, QString* error);
    // Merged heat map, one value per sample; empty on failure.
    QList<float> predict(const std::vector<double>& samples, QString* error);
    // Judges the last prediction.
    bool isLowConfidence() const;
    // Low when the presence falls below kLeastPresence or the peak mass below
    // kLeastPeakMass; a score that is not a number does not count as low.
    static bool isLowConfidence(float presence, float peakMass);
    // The embedded model's presence is calibrated: at a pick it is the share
    // of such picks that hold the arrival. A pick is kept when at least three
    // in five of its kind do.
    static constexpr float kLeastPresence = 0.6f;
    static constexpr float kLeastPeakMass = 0.3f;

    bool isLoaded() const { return loaded; }
    int windowSizeValue() const { return windowSize; }
    int stepValue() const { return step; }
    float presence() const { return presenceScore; }
    float peakMass() const { return peakMassScore; }
    const QString& inputTensorName() const { return inputName; }
    const QString& heatmapTensorName() const { return heatmapName; }
    const QString& presenceTensorName() const { return presenceName; }
    // Number of windows the last prediction ran.
    int lastWindowCount() const { return windowsRun; }
    // A model of the same network, window and tensors on a session of its
    // own, made with the same options, so that its answers are this model's to
    // the last bit. Throws Ort::Exception.
    std::unique_ptr<OnsetPickerModel> twin() const;

private:
    struct Prediction;
    bool runWindow(Prediction& state, int start);
    QList<float> predictImpl(const std::vector<double>& samples, QString* error);

    std::unique_ptr<OrtSessionBundle> bundle;
    bool loaded = false;
    int windowSize = 256;
    int step = 64;
    QString inputName;
    QString heatmapName;
    QString presenceName;
    float presenceScore = 0.0f;
    float peakMassScore = 0.0f;
    QByteArray modelBytes;
    int windowsRun = 0;
    // Name copies handed to the runtime on every run.
    std::string inputNameUtf8, heatmapNameUtf8, presenceNameUtf8;
};

// One trace for AiOnsetPicker::pickMany, pickAhead and pick: the samples as
// recorded; the network is shown the chosen ones low-passed and decimated by
// `decimation` (lowPassDecimate; below 2 as they are), so that the threads of
// pickAhead decimate them too.
struct AiPickInput {
    std::vector<double> samples;
    std::vector<double> filtered;
    int decimation = 1;
};

// What pick() gives for one trace: the pick or none, and its message.
struct AiPickAnswer {
    std::optional<int> pick;
    QString error; // empty when pick() writes none
};

// The picker the survey document owns.
class AiOnsetPicker {
public:
    AiOnsetPicker();
    ~AiOnsetPicker();

    bool ensureLoaded(const AiOnsetPickerOptions& options, QString* error);
    // Picks on `filtered` when `useFiltered` is set and it is not empty, else on
    // `samples`; the 0-based sample index of the onset, or no value.
    std::optional<int> pick(const std::vector<double>& samples, const std::vector<double>& filtered,
                            bool useFiltered, const AiOnsetPickerOptions& options, QString* error);

    // pick() of the chosen samples of `trace` decimated as it says; an
    // announced trace of the same samples and decimation gives its answer
    // without the samples being decimated again.
    std::optional<int> pick(const AiPickInput& trace, bool useFiltered, const AiOnsetPickerOptions& options,
                            QString* error);
    // The network's merged heat map (OnsetPickerModel::predict) of what
    // pick(trace) shows it, whatever the presence; empty where the network
    // cannot run. A trace announced with the same samples and decimation
    // gives the map its worker made (the same values to the last bit),
    // taken or not, waiting for it if need be; any other is predicted by the
    // picker's own model.
    QList<float> heatMap(const AiPickInput& trace, bool useFiltered, const AiOnsetPickerOptions& options);

    // Picks every trace as pick() would, in the order given, the traces shared
    // out over the threads of pickAhead; the answers are those of pick() trace
    // by trace. Ends what an earlier pickAhead announced.
    std::vector<AiPickAnswer> pickMany(const std::vector<AiPickInput>& traces, bool useFiltered,
                                       const AiOnsetPickerOptions& options);
    // Announces the traces the next calls of pick() will ask for, in about
    // that order, and starts picking them on worker threads (see
    // setThreadCount), each with a model of its own, while the caller goes on.
    // A pick() of samples (and decimation) equal to an announced trace's
    // takes its answer, waiting for it if need be; samples announced by no
    // trace are picked as before. The announced traces and their heat maps
    // are kept until the next pickAhead, pickMany or ensureLoaded. Replaces
    // the traces announced earlier (their threads stop after the trace each
    // is picking). The network model's scores (presence, peak mass) stay
    // those of the last trace it picked itself.
    void pickAhead(std::vector<AiPickInput> traces, bool useFiltered, const AiOnsetPickerOptions& options);

    bool isLoaded() const { return loaded; }
    OnsetPickerModel* networkModel() const { return model.get(); }
    // Threads of pickAhead and pickMany, each running one model (whose
    // windows run one after the other, with one intra-op thread of the
    // runtime); 0 (the default) takes the CPUs the process may use, at most
    // kMostAutomaticThreads. The answers do not depend on the count.
    void setThreadCount(int threads);
    int effectiveThreadCount() const;
    // At most eight, so that a picking run leaves processors to the rest of
    // the desktop.
    static constexpr int kMostAutomaticThreads = 8;

private:
    struct Announced;
    struct Ahead;
    static void answerAhead(Ahead& state, OnsetPickerModel& own) noexcept;
    // Stops and joins the threads of the last pickAhead and forgets its traces.
    void stopAhead();
    // pick() once the samples are chosen.
    std::optional<int> pickChosen(const std::vector<double>& chosen, int decimation,
                                  const AiOnsetPickerOptions& options, QString* error);
    // The answer of an announced trace not taken yet with these samples and
    // decimation; false when none was announced or its picking threw.
    bool takeAnnounced(const std::vector<double>& chosen, int decimation, AiPickAnswer& answer);
    // The heat map of an announced trace with these samples and decimation;
    // false when none was announced, its picking threw or its map is empty.
    bool announcedHeat(const std::vector<double>& chosen, int decimation, QList<float>& heat);

    bool loaded = false;
    bool enabled = false;
    QString modelPath;
    QString metaPath;
    std::unique_ptr<OnsetPickerModel> model;
    int threadCount = 0;
    std::vector<std::unique_ptr<OnsetPickerModel>> workers; // one model per thread of pickAhead
    std::unique_ptr<Ahead> ahead;
};

// Input channels of the network.
QList<float> normalizeByMaxAbs(const std::vector<double>& samples);
QList<float> energyRatioChannel(const QList<float>& x);

// Every `factor`-th sample (from the first) of the samples low-passed without
// phase shift below the new Nyquist frequency, so that nothing above it folds
// back; sample j of the result lies at sample j * factor of the input. A
// factor below 2 returns the samples unchanged; non-finite samples count as 0.
std::vector<double> lowPassDecimate(const std::vector<double>& samples, int factor);
