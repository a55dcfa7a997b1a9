// Time of the main window's AI auto pick over one shot of 48 traces of 4000
// samples (progress dialog, per-trace event processing and the outlier
// rejection included), against the bare per-trace picks of the document.
// Usage: bench_ai_auto_pick_shot [repetitions=5]

#include "quovera_mainwindows.h"
#include "shell_hooks.h"
#include "synthetic_trace.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// One shot at x = -1 m over 48 geophones every 2 m: onsets after a 600 m/s
// direct wave, 0.25 ms sampling.
void fillShot(TomoDocument& doc)
{
    std::mt19937_64 rng(48);
    TraceSet set;
    set.filename = "synthetic.sg2";
    for (int g = 0; g < 48; ++g) {
        SyntheticTraceSpec spec;
        spec.samples = 4000;
        spec.onset = std::size_t((2.0 * g + 1.0) / 600.0 / spec.sampleInterval) + 40;
        spec.snr = 8.0;
        Trace t;
        t.waveType = 3;
        t.samples = makeSyntheticOnsetTrace(spec, rng);
        t.sampleInterval = spec.sampleInterval;
        t.sourceX = -1.0;
        t.receiverX = 2.0 * g;
        set.traces.push_back(std::move(t));
    }
    doc.traceSets.push_back(std::move(set));
    doc.initGeometryFromTraceSets();
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // No modal dialog may wait for a user (the first-start settings).
    shellhooks::setDialogRunner([](QDialog&) { return int(QDialog::Rejected); });

    Quovera_MainWindows window;
    fillShot(window.tomoDoc);
    window.currentTraceSetIndex = 0;

    // The network is loaded on the first pick; that run is reported apart.
    std::vector<double> runs;
    for (int r = 0; r <= repetitions; ++r) {
        const auto start = std::chrono::steady_clock::now();
        QString error;
        int valid = 0;
        int invalid = 0;
        window.runAiAutoPick(false, false, &error, &valid, &invalid);
        runs.push_back(seconds(std::chrono::steady_clock::now() - start));
        if (r == 0)
            std::printf("first run (network loaded): %.3f s, %d valid, %d invalid picks%s%s\n", runs.back(), valid,
                        invalid, error.isEmpty() ? "" : ", error: ", qPrintable(error));
    }
    runs.erase(runs.begin());
    std::sort(runs.begin(), runs.end());
    std::printf("main window, one shot of 48 x 4000 samples: median %.3f s, best %.3f s over %d runs\n",
                runs[runs.size() / 2], runs.front(), repetitions);

    std::vector<double> bare;
    for (int r = 0; r < repetitions; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int t = 0; t < 48; ++t)
            window.tomoDoc.aiAutoPickTrace(t, 0, false, nullptr);
        bare.push_back(seconds(std::chrono::steady_clock::now() - start));
    }
    std::sort(bare.begin(), bare.end());
    std::printf("document picks alone: median %.3f s\n", bare[bare.size() / 2]);
    return 0;
}
