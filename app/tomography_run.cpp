#include "tomography_run.h"

#include "tomodocument.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>
#include <exception>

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
    try {
        for (int i = 0; i < parameters.externalIterations; ++i) {
            emit iterationStarted(i);
            const std::vector<double> model =
                doc.runTomography(parameters.solverIterations, parameters.smoothingSize, parameters.multiThread,
                                  parameters.symmetricSmoothing, parameters.smoothingType,
                                  parameters.horizontalLayering, parameters.relaxationFactor);
            if (model.empty()) {
                error = "the inversion iteration " + std::to_string(i) + " produced no model";
                break;
            }
            completed.store(i + 1);
            const MisfitStatistics s = computeMisfitStatistics(doc, false);
            emit iterationCompleted(i, s.rmsMs, s.rmsPercent, std::exp(-s.chiSquare / 2.0),
                                    static_cast<int>(s.picks));
            if (stop.load())
                break;
        }
        // The ray density of the last traced model, smoothed like the model.
        doc.updateInfoDensity(parameters.symmetricSmoothing, parameters.smoothingType, parameters.smoothingSize,
                              parameters.horizontalLayering);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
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
