#pragma once
// The tomography run off the GUI thread: the external iterations of the
// inversion on a worker thread, with a stop request honoured between
// iterations, and the texts of the misfit report.

#include "misfit_statistics.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <string>

class QThread;
class TomoDocument;

struct TomographyRunParameters {
    int externalIterations = 10;
    int solverIterations = 20;
    int smoothingSize = 4;
    int smoothingType = 3;
    bool multiThread = true;
    bool symmetricSmoothing = false;
    bool horizontalLayering = false;
    double relaxationFactor = 0.8;
};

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
};

// A figure of the report: 'g' format with 6 significant digits, or "not
// available" for a value that could not be computed (NaN).
QString misfitNumber(double value);

// The results text of the report box, one line each: elapsed time, RMSE,
// MaxError and, when attenuation is processed, the attenuation RMSE.
QString misfitReportText(const MisfitStatistics& s, long long elapsedSeconds, bool withAttenuation);
