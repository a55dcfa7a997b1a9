#pragma once
// The filtering dialog: a high-pass, a low-pass (both: a band-pass) and a
// notch filter for the traces of one shot, with a seismogram preview and the
// amplitude spectrum of the shot ("Original", and "Filtered" once there is a
// result). The previews follow the parameters as they change; Apply Filter
// keeps the result in the dialog's working copy (so "Previously filtered
// data" can cascade on it). The dialog never writes the document: after an
// accepted run with a result the caller takes `appliedFilteredSamples()`.

#include "survey_records.h"
#include "tomodocument.h"
#include "trace_filter_chain.h"

#include <QDialog>
#include <QFutureWatcher>

#include <memory>
#include <utility>
#include <vector>

class QTimer;
namespace Ui {
class doFilteringDialog;
}

class doFilteringDialog : public QDialog {
    Q_OBJECT
public:
    // shot: the shot (traveltime record) shown by the main window; its trace set
    // is the one filtered. A shot without traces gives an empty dialog.
    doFilteringDialog(TomoDocument* doc, int shot, QWidget* parent = nullptr);
    ~doFilteringDialog() override;

    void setFilterParameters(bool highPassOn, double highPassCutoff, int highPassOrder, bool lowPassOn,
                             double lowPassCutoff, int lowPassOrder, bool applyToOriginalData, bool notchOn,
                             double notchFrequency, double notchQValue);

    bool isApplyToOriginal() const;
    bool isHighPassEnabled() const;
    double highPassFrequency() const;
    int highPassOrder() const;
    bool isLowPassEnabled() const;
    double lowPassFrequency() const;
    int lowPassOrder() const;
    bool isNotchEnabled() const;
    double notchFrequency() const;
    double notchQ() const;

    // The parameters now in the controls.
    FilterChainSettings settings() const;
    // The filtered samples of the last applied run, one vector per trace.
    std::vector<std::vector<double>> appliedFilteredSamples() const;
    // The trace set filtered (-1 when the shot has none).
    int traceSetIndex() const { return setIndex; }
    double samplingRate() const { return sampleRate; }
    double nyquist() const { return nyquistFrequency; }

    // Title and text of the message for a problem with the parameters (empty
    // for none); the Nyquist frequency is this dialog's.
    std::pair<QString, QString> problemMessage(FilterChainProblem problem, const FilterChainSettings& s) const;

    // Runs the pending preview at once and waits for it (tests and the benchmark).
    void flushPreview();

    // A preview filtered off the GUI thread.
    struct PreviewResult {
        int generation = 0;
        bool ok = false;
        std::vector<std::vector<double>> results;
    };

    Ui::doFilteringDialog* form() const { return ui; }

    bool hadFilteredSamples = false;
    bool filterApplied = false;
    std::vector<std::vector<double>> savedFilteredSamples;

public slots:
    void on_displayOriginal_clicked();
    void on_displayFiltered_clicked();
    void on_button_apply_filter_clicked();
    void updateApplyButton(bool checked = false);

private:
    const TraceSamples& inputSamples(std::size_t trace) const;
    // Filters every working trace into results; false (message shown when
    // asked) on the first failing trace, whose index goes to failedTrace.
    bool runChain(const FilterChainSettings& s, std::vector<std::vector<double>>& results, int& failedTrace,
                  int& code, FilterChainStage& stage) const;
    bool reportProblem(FilterChainProblem problem, const FilterChainSettings& s) const;
    // The lowest cutoff designed at this dialog's sample rate, as a box with
    // `decimals` decimals shows it.
    QString lowestCutoffShown(int decimals) const;
    void showResult(std::vector<std::vector<double>>&& results);
    void schedulePreview();
    void runPreview();
    void previewReady();
    // Forgets a preview in flight (waits for its worker) before the working
    // traces change.
    void dropPreview();
    void chainInputs(std::vector<std::vector<double>>& inputs, std::vector<double>& rates) const;
    void setupControls();

    TomoDocument* doc = nullptr;
    int setIndex = -1;
    std::vector<Trace> workingTraces;
    double sampleRate = 1000.0;
    double nyquistFrequency = 500.0;
    // A one-shot document of the preview: the shot's traces, picks and spread.
    TomoDocument previewDoc;
    QTimer* previewTimer = nullptr;
    QFutureWatcher<PreviewResult>* previewWatcher = nullptr;
    bool previewBusy = false;
    bool previewAgain = false;
    int previewGeneration = 0;
    Ui::doFilteringDialog* ui = nullptr;
};
