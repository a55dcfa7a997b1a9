/*
 * Runs the tomography on a worker thread and words its results. start launches work, which hands
 * callbacks to runTomographyKeepingBest; they emit the progress signals from the worker and pass
 * on the stop flag. Only stop and completed are atomic: the kept index, the misfits and the error
 * text are plain members, to be read once the run has finished.
 */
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
        // The worker uses this object and the document, so it must have ended before either goes
        // away. The stop request comes first to keep the wait short. QThread::create leaves the
        // thread to its caller, hence the delete.
        requestStop();
        thread->wait();
        delete thread;
    }
}

void TomographyRun::start()
{
    // thread stays set after the run, so one object makes one run.
    if (thread)
        return;
    thread = QThread::create([this] { work(); });
    // Connected before the start, so that even a very short run cannot end unnoticed.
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
        // The fourth figure falls from 1 at a chi-square of 0 towards 0: a chi-square of 2 gives
        // exp(-1), about 0.37.
        emit iterationCompleted(i, s.rmsMs, s.rmsPercent, std::exp(-s.chiSquare / 2.0), static_cast<int>(s.picks));
    };
    callbacks.stopRequested = [this] { return stop.load(); };
    const TomographyRunOutcome outcome = runTomographyKeepingBest(doc, parameters, callbacks, &error);
    completed.store(outcome.completed);
    kept = outcome.kept;
    keptRms = outcome.keptRmsMs;
    lastRms = outcome.lastRmsMs;
}

namespace {

// A line of the results text: English, or in the interface's language.
QString resultLine(const char* text, bool translated)
{
    // The text is a variable here, so the translation tools find the literals through
    // QT_TRANSLATE_NOOP at the callers; the context must be the same in both places.
    return translated ? QCoreApplication::translate("Quovera_MainWindows", text) : QString::fromUtf8(text);
}

} // namespace

QString keptIterationText(int keptIndex, int completed, double keptRmsMs, double lastRmsMs, bool translated)
{
    if (keptIndex < 0 || completed <= 0)
        return {};
    QString text =
        resultLine(QT_TRANSLATE_NOOP("Quovera_MainWindows", "Kept model: iteration %1 of %2, RMSE: [ms] %3"),
                   translated)
            .arg(keptIndex + 1)
            .arg(completed)
            .arg(misfitNumber(keptRmsMs));
    // Index 4 of 5 completed is the last iteration itself, so its figure is not repeated; index 2
    // adds it.
    if (keptIndex + 1 != completed)
        text += resultLine(QT_TRANSLATE_NOOP("Quovera_MainWindows", " (last iteration: [ms] %1)"), translated)
                    .arg(misfitNumber(lastRmsMs));
    return text + QLatin1Char('\n');
}

QString misfitNumber(double value)
{
    if (std::isnan(value))
        return QCoreApplication::translate("Quovera_MainWindows", "not available");
    return QString::number(value, 'g', 6);
}

QString misfitReportText(const MisfitStatistics& s, long long elapsedSeconds, bool withAttenuation, bool translated)
{
    // Each line a single substitution: a figure never takes the place of the next one's mark.
    const auto line = [translated](const char* text, const QString& a, const QString& b = QString()) {
        const QString pattern = resultLine(text, translated);
        return (b.isNull() ? pattern.arg(a) : pattern.arg(a, b)) + QLatin1Char('\n');
    };
    QString text = line(QT_TRANSLATE_NOOP("Quovera_MainWindows", "Elapsed time: [s] %1"),
                        QString::number(elapsedSeconds));
    text += line(QT_TRANSLATE_NOOP("Quovera_MainWindows", "RMSE: [ms] %1; [%] %2"), misfitNumber(s.rmsMs),
                 misfitNumber(s.rmsPercent));
    text += line(QT_TRANSLATE_NOOP("Quovera_MainWindows", "MaxError: [ms] %1; [%] %2"), misfitNumber(s.maxErrorMs),
                 misfitNumber(s.maxErrorPercent));
    if (withAttenuation)
        text += line(QT_TRANSLATE_NOOP("Quovera_MainWindows", "Attenuation RMSE: [dB] %1; [%] %2"),
                     misfitNumber(s.attenuationRmsDb), misfitNumber(s.attenuationRmsPercent));
    return text;
}
