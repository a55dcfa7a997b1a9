#include "quovera_mainwindows.h"

#include "load_summary_window.h"
#include "logger.h"

#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <exception>

// The load summary and the geometry and trigger checks of the survey: after
// New and a seismic import, and after every picking session.

namespace {

// Pause after the last hand pick before the picks are checked.
constexpr int kPickReviewDelayMs = 1500;

bool isWarning(const std::string& line)
{
    return line.rfind("[GEOMETRY]", 0) == 0 || line.rfind("[READ]", 0) == 0;
}

// What a warning is about, without its measured figures: a hand pick moves
// the lag of a record triggered late, which is still the same warning.
QString warningSubject(const std::string& warning)
{
    static const QRegularExpression figure(QStringLiteral("-?\\d+(\\.\\d+)?(?= ms?\\b)"));
    return QString::fromStdString(warning).replace(figure, QStringLiteral("#"));
}

bool sameSubjects(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const std::string& x, const std::string& y) { return warningSubject(x) == warningSubject(y); });
}

} // namespace

void Quovera_MainWindows::showLoadSummary()
{
    std::vector<std::string> lines;
    try {
        lines = tomoDoc.summarizeLoadedRecords();
    } catch (const std::exception& e) {
        logger->log(std::string("[LOAD] The load summary failed: ") + e.what(), 1);
        return;
    }
    summaryRecords.clear();
    summaryWarnings.clear();
    for (std::string& line : lines)
        (isWarning(line) ? summaryWarnings : summaryRecords).push_back(std::move(line));
    if (!loadSummaryWindow)
        loadSummaryWindow = new LoadSummaryWindow(this);
    loadSummaryWindow->setSummary(summaryRecords, summaryWarnings);
    loadSummaryWindow->show();
    loadSummaryWindow->raise();
}

void Quovera_MainWindows::reviewPickedRecords()
{
    std::vector<std::string> warnings;
    try {
        warnings = tomoDoc.checkFieldGeometry();
    } catch (const std::exception& e) {
        if (pickReviewTimer)
            pickReviewTimer->stop();
        logger->log(std::string("[GEOMETRY] The geometry check failed: ") + e.what(), 1);
        return;
    }
    showPickReview(std::move(warnings), false);
}

void Quovera_MainWindows::reviewPickedRecords(const AutoPickRunResult& run)
{
    // A run that picked nothing did not check the geometry after its picks.
    if (run.pickedSets.empty()) {
        reviewPickedRecords();
        return;
    }
    if (!run.geometryCheckError.empty()) {
        if (pickReviewTimer)
            pickReviewTimer->stop();
        logger->log("[GEOMETRY] The geometry check failed: " + run.geometryCheckError, 1);
        return;
    }
    showPickReview(run.geometryWarnings, true);
}

void Quovera_MainWindows::showPickReview(std::vector<std::string> geometryWarnings, bool afterAutoPick)
{
    if (pickReviewTimer)
        pickReviewTimer->stop();
    std::vector<std::string> records, warnings;
    try {
        records = tomoDoc.describeLoadedRecords();
        // The load warnings on the records stay with them.
        warnings = tomoDoc.loadWarnings();
    } catch (const std::exception& e) {
        logger->log(std::string("[LOAD] The load summary failed: ") + e.what(), 1);
        return;
    }
    for (std::string& warning : geometryWarnings)
        warnings.push_back(std::move(warning));
    // The window lists the records as the document holds them now. After an
    // auto pick it comes up; after hand picks only when they bring warnings
    // about something else than before (a late record's lag that moved is
    // not news). Otherwise an open window is only brought up to date.
    const bool news = !sameSubjects(warnings, summaryWarnings);
    summaryRecords = std::move(records);
    summaryWarnings = std::move(warnings);
    if (loadSummaryWindow)
        loadSummaryWindow->setSummary(summaryRecords, summaryWarnings);
    if (!afterAutoPick && (!news || summaryWarnings.empty()))
        return;
    if (!loadSummaryWindow) {
        loadSummaryWindow = new LoadSummaryWindow(this);
        loadSummaryWindow->setSummary(summaryRecords, summaryWarnings);
    }
    loadSummaryWindow->show();
    loadSummaryWindow->raise();
}

void Quovera_MainWindows::updateLoadSummary()
{
    try {
        std::vector<std::string> records = tomoDoc.describeLoadedRecords();
        std::vector<std::string> warnings = tomoDoc.loadWarnings();
        for (std::string& warning : tomoDoc.checkFieldGeometry())
            warnings.push_back(std::move(warning));
        summaryRecords = std::move(records);
        summaryWarnings = std::move(warnings);
    } catch (const std::exception& e) {
        logger->log(std::string("[LOAD] The load summary failed: ") + e.what(), 1);
        return;
    }
    if (loadSummaryWindow)
        loadSummaryWindow->setSummary(summaryRecords, summaryWarnings);
}

void Quovera_MainWindows::schedulePickReview()
{
    if (!pickReviewTimer) {
        pickReviewTimer = new QTimer(this);
        pickReviewTimer->setSingleShot(true);
        pickReviewTimer->setInterval(kPickReviewDelayMs);
        connect(pickReviewTimer, &QTimer::timeout, this, [this] { reviewPickedRecords(); });
    }
    pickReviewTimer->start();
}
