// The refraction window's exports on a synthetic survey (48 shots over 96
// geophones, refractor 30 m deep so that the profile figure is a tall one):
// time and peak resident memory of the PNG picture, the PDF report and the
// ODT report. Plain main; run offscreen.

#include "refraction_data.h"
#include "refractionprocessingdialog.h"
#include "scripted_prompt_service.h"
#include "tomodocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>

namespace {

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Direct wave at 500 m/s over a 2500 m/s refractor at depth h; every pick
// gets the layer of its wave.
void fillSurvey(TomoDocument& doc, refractionDataStructure& record, int geophones, int shots, double h)
{
    const double v1 = 500.0, v2 = 2500.0;
    const double intercept = 2.0 * h * std::sqrt(1.0 - (v1 / v2) * (v1 / v2)) / v1;
    doc.goephonesStringSet.assign(1, {});
    for (int i = 0; i < geophones; ++i)
        doc.goephonesStringSet[0].push_back({i * 1.0, 0.0});
    const double length = geophones - 1.0;
    for (int s = 0; s < shots; ++s) {
        TravelTime tt;
        tt.indexStesa = 0;
        tt.shotPos2d = {-2.0 + (length + 4.0) * s / (shots - 1), 0.0};
        for (const Point2D& r : doc.goephonesStringSet[0]) {
            const double d = std::abs(r.x - tt.shotPos2d.x);
            tt.ttMisurati.push_back(d == 0.0 ? 0.0 : std::min(d / v1, d / v2 + intercept));
        }
        doc.ttArray.push_back(tt);
    }
    record.rebuildFromDocument();
    for (int s = 0; s < shots; ++s)
        for (int j = 0; j < geophones; ++j) {
            const double d = std::abs(doc.goephonesStringSet[0][j].x - doc.ttArray[s].shotPos2d.x);
            record.ttLayer[s].layer[j] = d == 0.0 ? 0 : (d / v1 <= d / v2 + intercept ? 1 : 2);
        }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TomoDocument doc;
    refractionDataStructure record(&doc);
    fillSurvey(doc, record, 96, 48, 30.0);
    ScriptedPromptService prompts;
    ScopedPromptService scope(&prompts);
    RefractionProcessingDialog dialog;
    dialog.setTomoDoc(&doc);
    dialog.setRefractionData(&record);
    QElapsedTimer timer;
    timer.start();
    dialog.on_pushAutoPhantButton_clicked();
    std::printf("GRM run: %lld ms, %zu depths, peak %ld MiB\n", static_cast<long long>(timer.restart()),
                record.refractData.cData.empty() ? std::size_t(0) : record.refractData.cData[0].z.size(),
                peakKiB() / 1024);

    QTemporaryDir dir;
    const char* names[] = {"profile.png", "report.pdf", "report.odt"};
    for (const char* name : names) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        prompts.answerFile(path);
        timer.restart();
        if (path.endsWith(".png"))
            dialog.on_exportRefPNGButton_clicked();
        else
            dialog.on_exportReportButton_clicked();
        std::printf("%-12s %6lld ms  %8lld bytes  peak %ld MiB\n", name, static_cast<long long>(timer.elapsed()),
                    static_cast<long long>(QFileInfo(path).size()), peakKiB() / 1024);
    }
    return 0;
}
