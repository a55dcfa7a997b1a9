// Time of the main window's AI auto pick over one shot of 60 traces of 4000
// samples at 0.25 ms (progress dialog, per-trace event processing and the
// checks of the shot's picks included), against the per-trace picks of the
// document and the network alone.
// Usage: bench_ai_auto_pick_shot [repetitions=5] [threads=0]
// threads: the threads that pick the traces of a shot (0: as the program
// chooses, one per usable CPU up to eight).

#include "ai_onset_picker.h"
#include "automatic_picking.h"
#include "quovera_mainwindows.h"
#include "shared_constants.h"
#include "shell_hooks.h"
#include "synthetic_trace.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

namespace {

constexpr int kTraces = 60;

// One shot at x = -1 m over 60 geophones every 2 m: onsets after a 600 m/s
// direct wave, 0.25 ms sampling.
void fillShot(TomoDocument& doc)
{
    std::mt19937_64 rng(48);
    TraceSet set;
    set.filename = "synthetic.sg2";
    for (int g = 0; g < kTraces; ++g) {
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
    const int threads = argc > 2 ? std::max(0, std::atoi(argv[2])) : 0;
    // No modal dialog may wait for a user (the first-start settings).
    shellhooks::setDialogRunner([](QDialog&) { return int(QDialog::Rejected); });

    Quovera_MainWindows window;
    fillShot(window.tomoDoc);
    window.currentTraceSetIndex = 0;
    window.tomoDoc.aiOnsetPicker = std::make_shared<AiOnsetPicker>();
    window.tomoDoc.aiOnsetPicker->setThreadCount(threads);

    // The network is loaded on the first pick; that run is reported apart.
    std::vector<double> runs;
    double windowProcessor = 0.0;
    for (int r = 0; r <= repetitions; ++r) {
        const std::clock_t used = std::clock();
        const auto start = std::chrono::steady_clock::now();
        QString error;
        int valid = 0;
        int invalid = 0;
        window.runAiAutoPick(false, false, &error, &valid, &invalid);
        runs.push_back(seconds(std::chrono::steady_clock::now() - start));
        if (r > 0)
            windowProcessor += double(std::clock() - used) / CLOCKS_PER_SEC;
        if (r == 0)
            std::printf("network on %d threads\n", window.tomoDoc.aiOnsetPicker->effectiveThreadCount()),
            std::printf("first run (network loaded): %.3f s, %d valid, %d invalid picks%s%s\n", runs.back(), valid,
                        invalid, error.isEmpty() ? "" : ", error: ", qPrintable(error));
    }
    runs.erase(runs.begin());
    double windowTotal = 0.0;
    for (double t : runs)
        windowTotal += t;
    std::sort(runs.begin(), runs.end());
    std::printf("main window, one shot of %d x 4000 samples: median %.3f s, best %.3f s over %d runs, "
                "%.1f processors busy\n",
                kTraces, runs[runs.size() / 2], runs.front(), repetitions, windowProcessor / windowTotal);

    // The picks of the document alone: with the trace set announced first, as
    // the run makes them, and trace by trace on the calling thread.
    // The processor time of all threads beside the time on the clock tells
    // how many processors the work had on a machine shared with others.
    auto timed = [&](const char* what, const std::function<void()>& work) {
        std::vector<double> times;
        double processor = 0.0;
        for (int r = 0; r < repetitions; ++r) {
            const std::clock_t used = std::clock();
            const auto start = std::chrono::steady_clock::now();
            work();
            times.push_back(seconds(std::chrono::steady_clock::now() - start));
            processor += double(std::clock() - used) / CLOCKS_PER_SEC;
        }
        double total = 0.0;
        for (double t : times)
            total += t;
        std::sort(times.begin(), times.end());
        std::printf("%s: median %.3f s, best %.3f s, %.1f processors busy\n", what, times[times.size() / 2],
                    times.front(), processor / total);
    };
    timed("document picks, trace set announced", [&] {
        window.tomoDoc.aiPickTraceSetAhead(0, false);
        for (int t = 0; t < kTraces; ++t)
            window.tomoDoc.aiAutoPickTrace(t, 0, false, nullptr);
    });
    timed("document picks, trace by trace", [&] {
        for (int t = 0; t < kTraces; ++t)
            window.tomoDoc.aiAutoPickTrace(t, 0, false, nullptr);
    });

    // The network alone, on the traces decimated to 0.5 ms as the document
    // shows them to it.
    std::vector<AiPickInput> shown;
    for (const Trace& t : window.tomoDoc.traceSets[0].traces)
        shown.push_back({lowPassDecimate(samplesAfterShot(t, t.samples), 2), {}});
    AiOnsetPicker& picker = *window.tomoDoc.aiOnsetPicker;
    const AiOnsetPickerOptions options{true, onsetPickerModelPath, onsetPickerMetaPath};
    timed("network alone, all traces at once", [&] { picker.pickMany(shown, false, options); });
    timed("network alone, trace by trace", [&] {
        for (const AiPickInput& trace : shown)
            picker.pick(trace.samples, {}, false, options, nullptr);
    });
    return 0;
}
