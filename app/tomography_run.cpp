#include "tomography_run.h"

#include "tomodocument.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>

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
    TomographyRunCallbacks callbacks;
    callbacks.iterationStarted = [this](int i) { emit iterationStarted(i); };
    callbacks.iterationCompleted = [this](int i, const MisfitStatistics& s) {
        completed.store(i + 1);
        emit iterationCompleted(i, s.rmsMs, s.rmsPercent, std::exp(-s.chiSquare / 2.0), static_cast<int>(s.picks));
    };
    callbacks.stopRequested = [this] { return stop.load(); };
    const TomographyRunOutcome outcome = runTomographyKeepingBest(doc, parameters, callbacks, &error);
    completed.store(outcome.completed);
    kept = outcome.kept;
    keptRms = outcome.keptRmsMs;
    lastRms = outcome.lastRmsMs;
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
