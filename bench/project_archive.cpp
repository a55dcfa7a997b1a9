// Saving and loading a project of 48 shots x 48 channels x 4000 samples (every
// trace with processed samples) and a 200 x 50 grid. Prints a table of times and
// the process's peak resident memory after each step.

#include "../tests/project/project_fixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

struct Row {
    const char* name;
    int saved, loaded;
    double saveSeconds, loadSeconds, saveMiB, loadMiB, archiveMiB;
};

Row run(const char* name, bool filtered, const std::string& root, const std::string& work)
{
    using namespace projecttest;
    Project project;
    QDir().mkpath(QString::fromStdString(root));
    buildProject(project, Kind::Full, root, 48, 48, 4000, 50, 200);
    for (TraceSet& set : project.doc->traceSets) {
        for (Trace& t : set.traces) {
            if (filtered) {
                t.filtered = t.samples;
                t.filtered.modify([](std::vector<double>& v) {
                    for (double& x : v)
                        x *= 0.5;
                });
            } else {
                t.filtered.clear();
            }
        }
        set.hasFiltered = filtered;
    }
    const std::string file = root + "/bench.vexa";
    auto t0 = std::chrono::steady_clock::now();
    const int saved = saveOnThread(project, file, work);
    auto t1 = std::chrono::steady_clock::now();
    const double savedMiB = peakMiB();
    Project loaded;
    projectxml::GridRecord grid;
    const int status = load(loaded, file, work, &grid);
    auto t2 = std::chrono::steady_clock::now();
    const auto seconds = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
    return {name, saved, status, seconds(t0, t1), seconds(t1, t2), savedMiB, peakMiB(),
            QFileInfo(QString::fromStdString(file)).size() / 1048576.0};
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The readers print progress lines; the table goes to the original output.
    FILE* table = fdopen(dup(fileno(stdout)), "w");
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString();
    const std::string work = root + "/work/";
    QDir().mkpath(QString::fromStdString(work));

    // Peak memory is that of the whole process so far: the plain case runs first.
    const Row rows[] = {run("plain", false, root + "/a", work), run("filtered", true, root + "/b", work)};
    std::fprintf(table, "project: 48 shots x 48 channels x 4000 samples, grid 200 x 50; "
                        "filtered: processed samples stored for every trace\n");
    std::fprintf(table, "%-9s %-8s %-9s %-9s %-12s %-12s %s\n", "case", "archive", "save (s)", "load (s)",
                 "peak after", "peak after", "status");
    std::fprintf(table, "%-9s %-8s %-9s %-9s %-12s %-12s\n", "", "(MiB)", "", "", "save (MiB)", "load (MiB)");
    bool ok = true;
    for (const Row& r : rows) {
        std::fprintf(table, "%-9s %-8.1f %-9.3f %-9.3f %-12.0f %-12.0f %d/%d\n", r.name, r.archiveMiB, r.saveSeconds,
                     r.loadSeconds, r.saveMiB, r.loadMiB, r.saved, r.loaded);
        ok = ok && r.saved == 0 && r.loaded == 0;
    }
    return ok ? 0 : 1;
}
