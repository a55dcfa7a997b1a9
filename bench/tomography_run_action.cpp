// The tomography run through the main window's action, answered like a user
// would: the example survey's picks on a fine grid, ten iterations, once in
// single-thread mode and once on all cores. While each run goes on a timer on
// the GUI thread measures how long the event loop leaves it waiting.
//
//   bench_tomography_run_action [cell side in m, default 0.25]

#include "grid_setup.h"
#include "prompt_service.h"
#include "quovera_mainwindows.h"
#include "scripted_prompt_service.h"
#include "shell_hooks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Outcome {
    double seconds = 0.0;
    std::vector<qint64> gaps; // ms between timer ticks during the run
};

Outcome runOnce(double cell, bool singleThread)
{
    // The settings dialog is answered; the first-start dialog is declined.
    shellhooks::setDialogRunner([singleThread](QDialog& d) {
        if (d.objectName() != QLatin1String("runTomography_Dialog"))
            return int(QDialog::Rejected);
        d.findChild<QSpinBox*>("extIter_edit")->setValue(10);
        d.findChild<QCheckBox*>("checkBox")->setChecked(singleThread);
        d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        return d.result();
    });
    Quovera_MainWindows w;
    TomoDocument& doc = w.tomoDoc;
    if (doc.loadTravelTimes(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte")) != 0) {
        std::fprintf(stderr, "the example picks did not load\n");
        return {};
    }
    // The grid the grid action builds: cells of `cell` metres, 12 m deep, 5 nodes a side.
    buildGridOnGeometry(doc, {cell, 12.0, 5});
    w.set_actions_enabled(true);
    w.settings.aiFilterEnabled = false;

    Outcome out;
    QElapsedTimer sinceTick;
    bool ticking = false;
    QTimer sampler;
    sampler.setInterval(2);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (!w.isTomographyRunning())
            return;
        if (ticking)
            out.gaps.push_back(sinceTick.elapsed());
        sinceTick.start();
        ticking = true;
    });
    sampler.start();
    QElapsedTimer clock;
    clock.start();
    w.findChild<QAction*>(QStringLiteral("actionRun_tomography_inversion"))->trigger();
    out.seconds = clock.elapsed() / 1000.0;
    sampler.stop();
    shellhooks::setDialogRunner({});
    return out;
}

void print(const char* mode, Outcome o)
{
    std::sort(o.gaps.begin(), o.gaps.end());
    const auto at = [&](double q) {
        return o.gaps.empty() ? 0 : o.gaps[std::min(o.gaps.size() - 1, std::size_t(q * o.gaps.size()))];
    };
    std::printf("%-14s %8.2f s   event loop gaps: median %lld ms, 99 %% %lld ms, longest %lld ms (%zu ticks)\n", mode,
                o.seconds, static_cast<long long>(at(0.5)), static_cast<long long>(at(0.99)),
                static_cast<long long>(o.gaps.empty() ? 0 : o.gaps.back()), o.gaps.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home; // the main window's work folder goes there
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    ScriptedPromptService prompter; // answers the results box
    ScopedPromptService scope(&prompter);
    const double cell = argc > 1 ? std::atof(argv[1]) : 0.25;

    std::printf("tomography run action, example survey, cell %.2f m, 5 nodes per side, 10 iterations, "
                "%d hardware threads\n",
                cell, QThread::idealThreadCount());
    print("single thread", runOnce(cell, true));
    print("all cores", runOnce(cell, false));
    return 0;
}
