// Reading speed and peak memory of the SEG-Y and Seismic Unix readers and of
// project loading, side by side with the tools users compare them with:
// segyio (through /usr/bin/python3) for the seismic files, unzip -p and zip -1
// for the project archive. Every run is a process of its own (this program
// started again in a child mode), so that its peak resident memory is its own;
// times are CPU times (user + system) of the measured step, the smallest of
// several interleaved runs, so that other load on the machine disturbs them
// little.
//
// Usage: bench_reading_speed [large MB (default 256)] [runs (default 3)]

#include "../tests/project/project_fixture.h"

#include "segy_reader.h"
#include "su_reader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double cpuSeconds(const rusage& u)
{
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

rusage selfUsage()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u;
}

// One measured step: CPU seconds and the process's peak resident memory (MiB).
struct Measure {
    double seconds = 0.0;
    double peakMiB = 0.0;
    bool ok = false;
    double processSeconds = 0.0; // CPU time of the whole process, start-up included
};

// Runs argv as a child with its standard output into a pipe (or /dev/null)
// and returns what it printed; *usage gets the child's own resource use.
std::string runChild(const std::vector<std::string>& args, rusage* usage, bool keepOutput = true)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int out = keepOutput ? fds[1] : open("/dev/null", O_WRONLY);
        dup2(out, 1);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(fds[0]);
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    if (usage)
        *usage = u;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return text.empty() ? std::string("done") : text;
}

// A child that prints "seconds peakKiB" of its measured step.
Measure measured(const std::vector<std::string>& args)
{
    Measure m;
    rusage usage{};
    std::string text = runChild(args, &usage);
    // The figures are the last line; the readers print their own lines before.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    const std::size_t lineStart = text.find_last_of('\n');
    double seconds = 0.0, peak = 0.0;
    if (std::sscanf(text.c_str() + (lineStart == std::string::npos ? 0 : lineStart + 1), "%lf %lf", &seconds,
                    &peak)
        == 2) {
        m = {seconds, peak / 1024.0, true, cpuSeconds(usage)};
    }
    return m;
}

// A reference tool measured as a whole process.
Measure wholeProcess(const std::vector<std::string>& args)
{
    rusage u{};
    Measure m;
    m.ok = !runChild(args, &u, false).empty();
    m.seconds = cpuSeconds(u);
    m.processSeconds = m.seconds;
    m.peakMiB = double(u.ru_maxrss) / 1024.0;
    return m;
}

void keepBest(Measure& best, const Measure& m)
{
    if (!m.ok)
        return;
    if (!best.ok) {
        best = m;
        return;
    }
    best.seconds = std::min(best.seconds, m.seconds);
    best.peakMiB = std::min(best.peakMiB, m.peakMiB);
    best.processSeconds = std::min(best.processSeconds, m.processSeconds);
}

void put(char* p, std::uint64_t value, int width, bool bigEndian)
{
    for (int i = 0; i < width; ++i)
        p[i] = char((value >> (8 * (bigEndian ? width - 1 - i : i))) & 0xFF);
}

// IBM System/360 single precision word of a float (the mantissa truncated).
std::uint32_t ibmWord(float f)
{
    if (f == 0.0f)
        return 0;
    double a = std::fabs(double(f));
    int exponent = 64;
    while (a >= 1.0)
        a /= 16.0, ++exponent;
    while (a < 1.0 / 16.0)
        a *= 16.0, --exponent;
    const std::uint32_t mantissa = std::uint32_t(a * 16777216.0);
    return (f < 0.0f ? 0x80000000u : 0u) | (std::uint32_t(exponent) << 24) | mantissa;
}

// A shot file: SEG-Y (big-endian, with its file header) in sample format
// `format` (1 IBM float, 2 32-bit integers, 3 16-bit integers, 5 IEEE float)
// or Seismic Unix (little-endian IEEE floats, no file header); with
// shotTraces, a shot of that many traces after another (each its own source
// position and the ensemble count of one shot). Written trace by trace.
bool writeShotFile(const QString& path, bool segy, int traces, int samples, int format = 5, int shotTraces = 0)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool big = segy;
    const int width = format == 3 ? 2 : 4;
    if (segy) {
        QByteArray header(3600, '\0');
        put(header.data() + 3212, std::uint64_t(std::min(shotTraces > 0 ? shotTraces : traces, 65535)), 2, big);
        put(header.data() + 3216, 250, 2, big);
        put(header.data() + 3220, std::uint64_t(samples), 2, big);
        put(header.data() + 3224, std::uint64_t(format), 2, big);
        put(header.data() + 3296, 0x01020304u, 4, big);
        file.write(header);
    }
    QByteArray trace(240 + width * qsizetype(samples), '\0');
    std::uint32_t noise = 12345;
    for (int t = 0; t < traces; ++t) {
        std::memset(trace.data(), 0, 240);
        char* h = trace.data();
        put(h + 0, std::uint64_t(t + 1), 4, big);
        put(h + 70, std::uint16_t(-100), 2, big);
        put(h + 72, std::uint64_t(shotTraces > 0 ? 100 * (t / shotTraces) : 0), 4, big);
        put(h + 80, std::uint64_t(100 * (t % 96)), 4, big);
        put(h + 114, std::uint64_t(samples), 2, big);
        put(h + 116, 250, 2, big);
        for (int k = 0; k < samples; ++k) {
            noise = noise * 1664525u + 1013904223u;
            const float v = float(std::sin(0.01 * k + t)) * 1000.0f + float(noise >> 20) * 0.001f;
            std::uint32_t w;
            std::memcpy(&w, &v, 4);
            if (format == 1)
                w = ibmWord(v);
            else if (format == 2)
                w = std::uint32_t(std::int32_t(std::lround(double(v) * 1000.0)));
            else if (format == 3)
                w = std::uint32_t(std::uint16_t(std::int16_t(std::lround(double(v) * 10.0))));
            put(h + 240 + width * k, w, width, big);
        }
        if (file.write(trace) != trace.size())
            return false;
    }
    return file.flush();
}

// segyio reads every sample and three header words of every trace; the script
// prints its own CPU time of that and its peak resident memory.
const char* kSegyioScript = R"(
import resource, sys, time
import segyio
t0 = time.process_time()
opener = segyio.su.open if sys.argv[2] == 'su' else segyio.open
kw = {'endian': 'little'} if sys.argv[2] == 'su' else {}
with opener(sys.argv[1], ignore_geometry=True, **kw) as f:
    samples = f.trace.raw[:]
    words = [f.attributes(w)[:] for w in (segyio.TraceField.SourceX, segyio.TraceField.GroupX,
                                          segyio.TraceField.SourceGroupScalar)]
t1 = time.process_time()
print(t1 - t0, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss)
)";

// Child modes ---------------------------------------------------------------

int childRead(const std::string& kind, const std::string& path)
{
    std::vector<RawTrace> traces;
    const rusage before = selfUsage();
    const int status = kind == "su" ? readSuFile(path, traces) : readSegyFile(path, traces);
    const rusage after = selfUsage();
    if (status != 0 || traces.empty())
        return 1;
    std::printf("%.6f %ld\n", cpuSeconds(after) - cpuSeconds(before), after.ru_maxrss);
    return 0;
}

// The same process reading nothing: the resident memory every read starts from.
int childIdle()
{
    const rusage before = selfUsage();
    std::printf("%.6f %ld\n", 0.0, before.ru_maxrss);
    return 0;
}

int childLoad(int argc, char** argv, const std::string& archive, const std::string& work)
{
    QCoreApplication app(argc, argv);
    projecttest::Project project;
    projectxml::GridRecord grid;
    const rusage before = selfUsage();
    const int status = projecttest::load(project, archive, work, &grid);
    const rusage after = selfUsage();
    if (status != 0)
        return 1;
    std::printf("%.6f %ld\n", cpuSeconds(after) - cpuSeconds(before), after.ru_maxrss);
    return 0;
}

int childSave(int argc, char** argv, const std::string& root, const std::string& work, int shots, bool processed)
{
    QCoreApplication app(argc, argv);
    projecttest::Project project;
    projecttest::buildProject(project, projecttest::Kind::Full, root, shots, 48, 4000, 50, 200);
    // Processed samples kept for every trace (as a gain leaves them).
    for (TraceSet& set : project.doc->traceSets) {
        if (!processed)
            break;
        for (Trace& t : set.traces) {
            t.filtered = t.samples;
            t.filtered.modify([](std::vector<double>& v) {
                for (double& x : v)
                    x *= 0.5;
            });
        }
        set.hasFiltered = true;
    }
    const rusage before = selfUsage();
    const int status = projecttest::saveOnThread(project, root + "/bench.vexa", work);
    const rusage after = selfUsage();
    if (status != 0)
        return 1;
    std::printf("%.6f %ld\n", cpuSeconds(after) - cpuSeconds(before), after.ru_maxrss);
    return 0;
}

bool haveProgram(const char* path)
{
    return access(path, X_OK) == 0;
}

void printRow(const char* what, double megabytes, const Measure& ours, const Measure& ref, const char* refName)
{
    if (!ours.ok) {
        std::printf("%-34s  failed\n", what);
        return;
    }
    std::printf("%-34s %8.3f s %8.1f MB/s %8.1f MiB", what, ours.seconds, megabytes / std::max(ours.seconds, 1e-6),
                ours.peakMiB);
    if (ref.ok)
        std::printf("  | %-8s %8.3f s %8.1f MiB | time x%.2f (whole process x%.2f), memory x%.2f", refName,
                    ref.seconds, ref.peakMiB, ours.seconds / std::max(ref.seconds, 1e-6),
                    ours.processSeconds / std::max(ref.processSeconds, 1e-6),
                    ours.peakMiB / std::max(ref.peakMiB, 1e-6));
    std::printf("\n");
}

double fileMB(const QString& path)
{
    return double(QFile(path).size()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string self = "/proc/self/exe";
    if (argc >= 4 && std::string(argv[1]) == "--read")
        return childRead(argv[2], argv[3]);
    if (argc >= 2 && std::string(argv[1]) == "--idle")
        return childIdle();
    if (argc >= 4 && std::string(argv[1]) == "--load")
        return childLoad(argc, argv, argv[2], argv[3]);
    if (argc >= 5 && std::string(argv[1]) == "--save")
        return childSave(argc, argv, argv[2], argv[3], std::atoi(argv[4]), argc >= 6 && std::string(argv[5]) == "processed");

    const double largeMB = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 256.0;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const std::string exe = QFile::symLinkTarget(QString::fromStdString(self)).toStdString();
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const bool segyio = haveProgram("/usr/bin/python3")
                        && wholeProcess({"/usr/bin/python3", "-c", "import segyio"}).ok;
    const QString script = dir.filePath("read_segyio.py");
    {
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly) || f.write(kSegyioScript) < 0)
            return 1;
    }

    // Seismic files: 4000 samples per trace (1 s at 0.25 ms), as many traces
    // as make the size; the small file is a usual shot of 96 channels.
    const int samples = 4000;
    struct File {
        const char* what;
        const char* kind;
        QString path;
        int format;
        int shotTraces = 0;
    };
    const std::vector<File> files = {
        {"SEG-Y IEEE float, large", "segy", dir.filePath("large.sgy"), 5},
        {"SEG-Y IBM float, large", "segy", dir.filePath("large_ibm.sgy"), 1},
        {"SEG-Y 32-bit integers, large", "segy", dir.filePath("large_int32.sgy"), 2},
        {"SEG-Y 16-bit integers, large", "segy", dir.filePath("large_int16.sgy"), 3},
        {"SEG-Y, one shot of 96 traces", "segy", dir.filePath("small.sgy"), 5},
        {"SEG-Y, the first of many 48-trace shots", "segy", dir.filePath("shots.sgy"), 5, 48},
        {"Seismic Unix, large", "su", dir.filePath("large.su"), 5},
        {"Seismic Unix, one shot of 96 traces", "su", dir.filePath("small.su"), 5},
    };
    for (const File& f : files) {
        const bool large = std::strstr(f.what, "large") != nullptr || f.shotTraces > 0;
        const int width = f.format == 3 ? 2 : 4;
        const int traces = large ? int(largeMB * 1e6 / (240.0 + width * samples)) : 96;
        if (!writeShotFile(f.path, std::string(f.kind) == "segy", traces, samples, f.format, f.shotTraces)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.path));
            return 1;
        }
    }

    std::printf("Reading speed: CPU time (user + system) of the read, smallest of %d interleaved runs;\n"
                "peak = peak resident memory of the reading process (MiB).\n",
                runs);
    if (!segyio)
        std::printf("(segyio not found through /usr/bin/python3: absolute figures only)\n");
    // Traces whose values all fit a float keep 4 bytes a sample, 16-bit
    // integers 2: the least peak a read can have is the idle process and the
    // samples as they are held.
    Measure idle;
    for (int r = 0; r < runs; ++r)
        keepBest(idle, measured({exe, "--idle"}));
    for (const File& f : files) {
        Measure ours, ref;
        for (int r = 0; r < runs; ++r) {
            keepBest(ours, measured({exe, "--read", f.kind, f.path.toStdString()}));
            if (segyio)
                keepBest(ref, measured({"/usr/bin/python3", script.toStdString(), f.path.toStdString(), f.kind}));
        }
        printRow(f.what, fileMB(f.path), ours, ref, "segyio");
        const bool large = std::strstr(f.what, "large") != nullptr;
        const int width = f.format == 3 ? 2 : 4;
        const int traces = f.shotTraces > 0 ? f.shotTraces : large ? int(largeMB * 1e6 / (240.0 + width * samples)) : 96;
        // 16-bit integers are held in their 2 bytes, the other formats here as floats.
        const double floatsMiB = double(traces) * samples * (f.format == 3 ? 2.0 : 4.0) / 1048576.0;
        if (idle.ok && ours.ok && ref.ok)
            std::printf("%-34s idle %.1f MiB + samples as held %.1f MiB = %.1f MiB: memory x%.2f at best\n", "",
                        idle.peakMiB, floatsMiB, idle.peakMiB + floatsMiB,
                        (idle.peakMiB + floatsMiB) / std::max(ref.peakMiB, 1e-6));
        QFile::remove(f.path);
    }

    // Project: 48 shots of 48 channels x 4000 samples, as the fixture makes
    // it (processed copies of a few traces), then with processed samples kept
    // for every trace.
    for (const bool processed : {false, true}) {
        const std::string root = dir.filePath(processed ? "project_processed" : "project").toStdString();
        const std::string work = dir.filePath("work").toStdString() + "/";
        QDir().mkpath(QString::fromStdString(root));
        QDir().mkpath(QString::fromStdString(work));
        const std::string archive = root + "/bench.vexa";
        Measure save, load, zipped, unzipped;
        const bool zipTools = haveProgram("/usr/bin/zip") && haveProgram("/usr/bin/unzip");
        const std::string members = dir.filePath(processed ? "members_processed" : "members").toStdString();
        for (int r = 0; r < runs; ++r) {
            QFile::remove(QString::fromStdString(archive));
            std::vector<std::string> saveArgs = {exe, "--save", root, work, "48"};
            if (processed)
                saveArgs.push_back("processed");
            keepBest(save, measured(saveArgs));
            if (r == 0 && zipTools) {
                QDir().mkpath(QString::fromStdString(members));
                runChild({"/usr/bin/unzip", "-q", "-o", archive, "-d", members}, nullptr, false);
            }
            keepBest(load, measured({exe, "--load", archive, work}));
            if (zipTools) {
                keepBest(unzipped, wholeProcess({"/usr/bin/unzip", "-p", archive}));
                const std::string rezipped = dir.filePath("rezip.zip").toStdString();
                QFile::remove(QString::fromStdString(rezipped));
                keepBest(zipped, wholeProcess({"/usr/bin/zip", "-q", "-1", "-j", "-r", rezipped, members}));
            }
        }
        double membersMB = 0.0;
        for (const QFileInfo& info : QDir(QString::fromStdString(members)).entryInfoList(QDir::Files))
            membersMB += double(info.size()) / 1e6;
        const double archiveMB = fileMB(QString::fromStdString(archive));
        std::printf("\nProject archive%s: %.1f MB packed, %.1f MB of members\n",
                    processed ? " with processed samples of every trace" : "", archiveMB, membersMB);
        printRow("Project load", membersMB, load, unzipped, "unzip -p");
        printRow("Project save", membersMB, save, zipped, "zip -1");
        if (load.ok && membersMB > 0.0) {
            std::printf("Project load peak / members: x%.2f\n", load.peakMiB * 1.048576 / membersMB);
            // 48 shots of 48 traces of 4000 samples held as the floats they
            // were recorded as, and the processed copies: of every second
            // trace of the first shot as doubles, or of every trace as floats.
            const double samplesMiB = (processed ? 48.0 * 48.0 * 8.0 : 48.0 * 48.0 * 4.0 + 24.0 * 8.0) * 4000.0
                                      / 1048576.0;
            if (idle.ok)
                std::printf("  idle %.1f MiB + samples %.1f MiB = %.1f MiB: x%.2f of the members at best\n",
                            idle.peakMiB, samplesMiB, idle.peakMiB + samplesMiB,
                            (idle.peakMiB + samplesMiB) * 1.048576 / membersMB);
        }
        QDir(QString::fromStdString(root)).removeRecursively();
        QDir(QString::fromStdString(members)).removeRecursively();
    }
    return 0;
}
