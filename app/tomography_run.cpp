#include "tomography_run.h"

#include "tomodocument.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>
#include <exception>
#include <limits>

TomographyRun::TomographyRun(TomoDocument& d, const TomographyRunParameters& p, QObject* parent)
    : QObject(parent), doc(d), parameters(p)
{
}

TomographyRun::~TomographyRun()
{
    if (thread) {
        requestStop();
        thread->wait();
        delete thread;
    }
}

void TomographyRun::start()
{
    if (thread)
        return;
    thread = QThread::create([this] { work(); });
    connect(thread, &QThread::finished, this, &TomographyRun::finished, Qt::QueuedConnection);
    thread->start();
}

bool TomographyRun::isFinished() const
{
    return thread && thread->isFinished();
}

void TomographyRun::work()
{
    // The run hands back the best model it met, not merely its last one:
    // a smoothing that undoes more of the fit than the corrections gain
    // makes later iterations worse.
    TomographyIterationState best;
    // An iteration that failed part way may have left the document half
    // updated: the kept model is put back whichever iteration it was.
    bool failed = false;
    try {
        double bestMisfit = std::numeric_limits<double>::infinity();
        for (int i = 0; i < parameters.externalIterations; ++i) {
            emit iterationStarted(i);
            const std::vector<double> model =
                doc.runTomography(parameters.solverIterations, parameters.smoothingSize, parameters.multiThread,
                                  parameters.symmetricSmoothing, parameters.smoothingType,
                                  parameters.horizontalLayering, parameters.relaxationFactor);
            if (model.empty()) {
                error = "the inversion iteration " + std::to_string(i) + " produced no model";
                failed = true;
                break;
            }
            completed.store(i + 1);
            const MisfitStatistics s = computeMisfitStatistics(doc, false);
            const double misfit = weightedMisfit(s);
            lastRms = s.rmsMs;
            if (kept < 0 || misfit < bestMisfit) {
                bestMisfit = misfit;
                kept = i;
                keptRms = s.rmsMs;
                best = doc.captureIterationState();
            }
            emit iterationCompleted(i, s.rmsMs, s.rmsPercent, std::exp(-s.chiSquare / 2.0),
                                    static_cast<int>(s.picks));
            if (stop.load())
                break;
        }
        if (kept >= 0 && (failed || kept + 1 != completed.load()) && !doc.restoreIterationState(best)) {
            // The document keeps its last model, and says so.
            error = "the model of iteration " + std::to_string(kept + 1) + " could not be restored";
            kept = completed.load() - 1;
            keptRms = lastRms;
        }
        // The ray density of the kept model, smoothed like the model.
        doc.updateInfoDensity(parameters.symmetricSmoothing, parameters.smoothingType, parameters.smoothingSize,
                              parameters.horizontalLayering);
        return;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
    // Thrown out of an iteration or of the restore itself.
    if (kept >= 0) {
        bool restored = false;
        try {
            restored = doc.restoreIterationState(best);
        } catch (...) {
        }
        if (!restored)
            kept = -1; // no model of a known iteration is held
    }
}

double weightedMisfit(const MisfitStatistics& s)
{
    if (s.picks == 0)
        return std::numeric_limits<double>::infinity();
    if (s.chiSquare > 0.0)
        return s.chiSquare / static_cast<double>(s.picks);
    return s.rmsMs * s.rmsMs;
}

QString keptIterationText(int keptIndex, int completed, double keptRmsMs, double lastRmsMs)
{
    if (keptIndex < 0 || completed <= 0)
        return {};
    QString text = QStringLiteral("Kept model: iteration ") + QString::number(keptIndex + 1) +
                   QStringLiteral(" of ") + QString::number(completed) + QStringLiteral(", RMSE: [ms] ") +
                   misfitNumber(keptRmsMs);
    if (keptIndex + 1 != completed)
        text += QStringLiteral(" (last iteration: [ms] ") + misfitNumber(lastRmsMs) + QLatin1Char(')');
    return text + QLatin1Char('\n');
}

QString misfitNumber(double value)
{
    if (std::isnan(value))
        return QCoreApplication::translate("Quovera_MainWindows", "not available");
    return QString::number(value, 'g', 6);
}

QString misfitReportText(const MisfitStatistics& s, long long elapsedSeconds, bool withAttenuation)
{
    QString text = QStringLiteral("Elapsed time: [s] ") + QString::number(elapsedSeconds) + QLatin1Char('\n');
    text += QStringLiteral("RMSE: [ms] ") + misfitNumber(s.rmsMs) + QStringLiteral("; [%] ") +
            misfitNumber(s.rmsPercent) + QLatin1Char('\n');
    text += QStringLiteral("MaxError: [ms] ") + misfitNumber(s.maxErrorMs) + QStringLiteral("; [%] ") +
            misfitNumber(s.maxErrorPercent) + QLatin1Char('\n');
    if (withAttenuation)
        text += QStringLiteral("Attenuation RMSE: [dB] ") + misfitNumber(s.attenuationRmsDb) +
                QStringLiteral("; [%] ") + misfitNumber(s.attenuationRmsPercent) + QLatin1Char('\n');
    return text;
}
