#pragma once
// The tomography run off the GUI thread: the core library's run (which keeps
// the best iteration) on a worker thread, with a stop request honoured between
// iterations, and the texts of the misfit report.

#include "misfit_statistics.h"
#include "tomography_iterations.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <string>

class QThread;
class TomoDocument;

// Runs the iterations on its own thread. While it runs the document belongs
// to the worker: the GUI thread must leave it alone until finished() arrived.
// The signals reach receivers on the GUI thread by queued delivery.
class TomographyRun : public QObject {
    Q_OBJECT
public:
    TomographyRun(TomoDocument& doc, const TomographyRunParameters& parameters, QObject* parent = nullptr);
    ~TomographyRun() override; // waits for the worker

    void start();
    // Thread-safe: the run ends after the iteration in progress.
    void requestStop() { stop.store(true); }
    bool stopRequested() const { return stop.load(); }
    bool isFinished() const;

    int completedIterations() const { return completed.load(); }
    // The iteration whose model the document holds once the run finished:
    // the one with the lowest misfit (0-based; -1 when none completed), with
    // its RMS misfit and that of the last completed iteration, in ms. Read
    // after finished().
    int keptIteration() const { return kept; }
    double keptRmsMs() const { return keptRms; }
    double lastRmsMs() const { return lastRms; }
    // Why the run ended early (an iteration failed); empty otherwise.
    const std::string& failure() const { return error; }

signals:
    void iterationStarted(int index);
    // rmsMs, rmsPercent and normL2 of the picks after the iteration; picks is 0
    // when no pick took part.
    void iterationCompleted(int index, double rmsMs, double rmsPercent, double normL2, int picks);
    void finished();

private:
    void work();

    TomoDocument& doc;
    TomographyRunParameters parameters;
    QThread* thread = nullptr;
    std::atomic<bool> stop{false};
    std::atomic<int> completed{0};
    std::string error; // written by the worker, read after finished()
    int kept = -1;
    double keptRms = 0.0;
    double lastRms = 0.0;
};

// The line of the results text that names the kept iteration (1-based, of
// `completed`), with its RMS and the last iteration's when they differ; empty
// when no iteration completed. In English, or in the interface's language
// when `translated` is set.
QString keptIterationText(int keptIndex, int completed, double keptRmsMs, double lastRmsMs,
                          bool translated = false);

// A figure of the report: 'g' format with 6 significant digits, or "not
// available" for a value that could not be computed (NaN).
QString misfitNumber(double value);

// The results text of the report box, one line each: elapsed time, RMSE,
// MaxError and, when attenuation is processed, the attenuation RMSE. In
// English, or in the interface's language when `translated` is set.
QString misfitReportText(const MisfitStatistics& s, long long elapsedSeconds, bool withAttenuation,
                         bool translated = false);
