// Makes the training and held-out cases of the velocity-model filter: random
// layered true models beneath a random survey, first-arrival times traced on
// the true model by the program's own shortest-path ray tracing (plus a little
// pick noise), and the tomogram that the program's own tomography run keeps
// (the iteration of lowest misfit) from the default starting model with the
// tomography settings' defaults (10 external iterations of 20 solver passes,
// ray-based smoothing over 4 cells, relaxation 0.8, velocity bounds 250 to
// 3500 m/s, raised to 6000 m/s when the true model is faster than the default
// bound allows).
//
// Every case is a pure function of the seed and its index, so any subset can
// be remade and the shards can run in any order.
//
// Usage:
//   make_tomo_dataset --out DIR [--cases N] [--first I] [--seed S] [--jobs J]
// writes DIR/shard_K.bin (K = 0 .. J-1), shard K holding the cases whose index
// is K modulo J. With --jobs above 1 the program starts J copies of itself, one
// case at a time in each, and waits for them.
//
// Shard file (little endian): the 4 bytes "QTFD", int32 version 1, then one
// record per case up to the end of the file:
//   int32 case index, int32 rows, int32 cols, float64 cell side (m),
//   int32 geophones, float64 spacing (m), int32 shots, int32 topography kind
//   (0 flat, 1 sloping, 2 undulating, 3 sloping and undulating), int32 layers,
//   int32 lenses, float64 pick noise (ms, standard deviation),
//   float64 upper velocity bound (m/s), float64 RMS misfit of the starting
//   model and of the kept model (ms),
//   then rows x cols float32 values each (row-major, row 0 at the surface) of
//   the true velocity (m/s), the inverted velocity (m/s) and the ray density
//   of the kept iteration (ray length per cell, m).
// A record cut short at the end of a file (an interrupted run) is ignored by
// the reader.

#include "pick_states.h"
#include "synthetic_survey.h"
#include "tomography_iterations.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

// SplitMix64: the same stream on every machine and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double uniform(double a, double b) { return a + (b - a) * uniform(); }
    int integer(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); } // inclusive
    double gaussian()
    {
        const double u = std::max(1e-300, uniform());
        return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * uniform());
    }

private:
    std::uint64_t state;
};

struct Interface {
    double depth = 0;     // mean depth below the ground, m
    double dip = 0;       // change of depth per metre along the line
    double amplitude = 0; // undulation, m
    double wavelength = 1;
    double phase = 0;
    double follow = 0;    // share of the ground's relief the interface follows
};

struct Lens {
    double x = 0, depth = 0, halfWidth = 1, halfHeight = 1, factor = 1;
};

struct TrueModel {
    std::vector<double> velocity;  // top velocity of each layer
    std::vector<double> gradient;  // m/s per metre below the layer's top
    std::vector<Interface> interfaces;
    std::vector<Lens> lenses;
    double groundMean = 0;
    double lineMid = 0;
    std::function<double(double)> elevation;

    double interfaceDepth(std::size_t i, double x) const
    {
        const Interface& f = interfaces[i];
        const double d = f.depth + f.dip * (x - lineMid)
                         + f.amplitude * std::sin(2.0 * std::numbers::pi * x / f.wavelength + f.phase)
                         - f.follow * (elevation(x) - groundMean);
        return std::max(0.8, d);
    }

    double at(double x, double depth) const
    {
        std::size_t layer = 0;
        double top = 0.0;
        for (std::size_t i = 0; i < interfaces.size(); ++i) {
            const double d = interfaceDepth(i, x);
            if (depth >= d) {
                layer = i + 1;
                top = d;
            }
        }
        double v = velocity[layer] + gradient[layer] * (depth - top);
        for (const Lens& l : lenses) {
            const double u = (x - l.x) / l.halfWidth;
            const double w = (depth - l.depth) / l.halfHeight;
            if (u * u + w * w < 1.0)
                v *= l.factor;
        }
        return std::clamp(v, 300.0, 5000.0);
    }
};

struct Case {
    int index = 0;
    synthetic::SurveyLayout layout;
    int topographyKind = 0;
    TrueModel model;
    double noiseMs = 0;
    double upperBound = 3500;
};

Case makeCase(std::uint64_t seed, int index)
{
    Random rnd(seed * 0x100000001B3ULL + std::uint64_t(index) * 0x9E3779B97F4A7C15ULL + 1);
    Case c;
    c.index = index;
    synthetic::SurveyLayout& l = c.layout;
    l.geophones = rnd.integer(24, 48);
    l.spacing = std::round(rnd.uniform(1.0, 5.0) * 2.0) / 2.0; // half metres
    l.firstGeophone = 0.0;
    const double lineLength = (l.geophones - 1) * l.spacing;

    // Shots: one half a spacing off each end, the others halfway between geophones.
    const int shots = rnd.integer(5, 13);
    l.shots.clear();
    for (int i = 0; i < shots; ++i) {
        if (i == 0) {
            l.shots.push_back(-0.5 * l.spacing);
        } else if (i == shots - 1) {
            l.shots.push_back(lineLength + 0.5 * l.spacing);
        } else {
            const double k = std::floor(double(i) * (l.geophones - 1) / (shots - 1));
            l.shots.push_back((std::min(k, double(l.geophones - 2)) + 0.5) * l.spacing);
        }
    }

    // Ground.
    c.topographyKind = rnd.integer(0, 3);
    const double slope = (c.topographyKind & 1) ? rnd.uniform(-0.15, 0.15) : 0.0;
    const double relief = (c.topographyKind & 2) ? rnd.uniform(0.01, 0.05) * lineLength : 0.0;
    const double reliefWave = rnd.uniform(0.3, 1.2) * lineLength;
    const double reliefPhase = rnd.uniform(0.0, 2.0 * std::numbers::pi);
    l.elevation = [=](double x) {
        return 100.0 + slope * x + relief * std::sin(2.0 * std::numbers::pi * x / reliefWave + reliefPhase);
    };

    // Grid as the program proposes it: cell side a quarter of the spacing
    // (or half of it), depth half the line length, 6 nodes per cell side.
    const double cellFactor = rnd.uniform() < 0.6 ? 0.25 : 0.5;
    l.cellSide = std::max(0.1, std::round(l.spacing * cellFactor * 100.0) / 100.0);
    // The grid is as long as the line plus 2 m, cut to whole cells; with cells
    // over a metre the last shot may fall beyond it, which the program refuses.
    const double span = l.shots.back() - l.shots.front();
    while (std::trunc((span + 2.0) / l.cellSide) * l.cellSide < span + 1.0 + 1e-9)
        l.cellSide = std::round((l.cellSide - 0.05) * 100.0) / 100.0;
    const double arrayLength = lineLength + l.spacing + 2.0;
    l.rows = int(std::lround(0.5 * arrayLength / l.cellSide));
    l.nodesPerSide = 6;

    // True model.
    TrueModel& m = c.model;
    m.elevation = l.elevation;
    m.lineMid = 0.5 * lineLength;
    m.groundMean = l.elevation(m.lineMid);
    const int layers = rnd.integer(2, 4);
    m.velocity.push_back(rnd.uniform(300.0, 900.0));
    for (int i = 1; i < layers; ++i)
        m.velocity.push_back(std::min(5000.0, m.velocity.back() * rnd.uniform(1.35, 3.0)));
    for (int i = 0; i < layers; ++i)
        m.gradient.push_back(rnd.uniform() < 0.6 ? rnd.uniform(0.0, 25.0) : 0.0);
    std::vector<double> depths;
    for (int i = 1; i < layers; ++i)
        depths.push_back(rnd.uniform(0.04, 0.3) * lineLength + 1.0);
    std::sort(depths.begin(), depths.end());
    for (std::size_t i = 1; i < depths.size(); ++i)
        depths[i] = std::max(depths[i], depths[i - 1] + 2.0);
    for (double d : depths) {
        Interface f;
        f.depth = d;
        f.dip = rnd.uniform() < 0.7 ? rnd.uniform(-0.15, 0.15) : 0.0;
        f.amplitude = rnd.uniform() < 0.6 ? rnd.uniform(0.05, 0.3) * d : 0.0;
        f.wavelength = rnd.uniform(0.3, 1.5) * lineLength;
        f.phase = rnd.uniform(0.0, 2.0 * std::numbers::pi);
        f.follow = rnd.uniform(0.0, 1.0);
        m.interfaces.push_back(f);
    }
    const int lenses = rnd.integer(0, 2);
    for (int i = 0; i < lenses; ++i) {
        Lens k;
        k.x = rnd.uniform(0.1, 0.9) * lineLength;
        k.depth = rnd.uniform(0.03, 0.25) * lineLength;
        k.halfWidth = rnd.uniform(0.04, 0.15) * lineLength;
        k.halfHeight = rnd.uniform(0.3, 0.8) * std::min(k.halfWidth, k.depth);
        k.factor = rnd.uniform() < 0.5 ? rnd.uniform(0.55, 0.85) : rnd.uniform(1.2, 1.7);
        m.lenses.push_back(k);
    }
    c.noiseMs = rnd.uniform(0.1, 0.5);
    return c;
}

struct Result {
    int rows = 0, cols = 0;
    std::vector<double> truth, tomogram, density;
    double rmsStart = 0, rmsEnd = 0;
};

Result runCase(Case& c, std::uint64_t seed)
{
    const synthetic::SurveyLayout& l = c.layout;
    auto doc = synthetic::makeDocument(l);
    const double xOffset = doc->xOffset;
    const double cell = l.cellSide;
    auto slowness = [&](int r, int col) {
        const double x = (col + 0.5) * cell - xOffset;
        return 1.0 / c.model.at(x, (r + 0.5) * cell);
    };
    synthetic::installModel(*doc, l, slowness);
    Result res;
    for (const GridCell& g : doc->g->cells)
        res.truth.push_back(velocityOfSlowness(g.slowness));
    if (*std::max_element(res.truth.begin(), res.truth.end()) > 3400.0)
        c.upperBound = 6000.0;

    synthetic::pickFromCurrentGrid(*doc);
    Random noise(seed ^ (0xD1B54A32D192ED03ULL * std::uint64_t(c.index + 7)));
    for (TravelTime& t : doc->ttArray)
        for (double& v : t.ttMisurati)
            if (pickstate::isMeasured(v))
                v = std::max(1e-4, v + 1e-3 * c.noiseMs * noise.gaussian());

    synthetic::installDefaultGrid(*doc, l);
    doc->minimumVelocity = 250.0;
    doc->maximumVelocity = c.upperBound;
    doc->relaxationFactor = 0.8;
    doc->smoothingSize = 4.0;
    res.rmsStart = 1000.0 * synthetic::rmsMisfit(*doc, synthetic::forwardTimes(*doc));
    // The program's run: 10 iterations with the dialog's defaults, one worker
    // (the shards run side by side), the iteration of lowest misfit kept.
    TomographyRunParameters run;
    run.multiThread = false;
    std::string failure;
    const TomographyRunOutcome outcome = runTomographyKeepingBest(*doc, run, {}, &failure);
    if (!failure.empty() || outcome.completed != run.externalIterations || outcome.kept < 0)
        throw std::runtime_error("inversion failed: " + (failure.empty() ? std::string("no model") : failure));
    res.rmsEnd = 1000.0 * synthetic::rmsMisfit(*doc, synthetic::forwardTimes(*doc));
    for (std::size_t i = 0; i < doc->g->cells.size(); ++i)
        res.tomogram.push_back(doc->g->getVelocity(unsigned(i)));
    res.density = doc->coorcount;
    res.rows = doc->g->righe;
    res.cols = doc->g->col;
    if (res.density.size() != res.tomogram.size() || res.truth.size() != res.tomogram.size())
        throw std::runtime_error("inconsistent result sizes");
    return res;
}

template <typename T>
void put(std::ofstream& out, T value)
{
    static_assert(std::endian::native == std::endian::little, "the dataset is written little endian");
    out.write(reinterpret_cast<const char*>(&value), sizeof(T));
}

void putGrid(std::ofstream& out, const std::vector<double>& values)
{
    std::vector<float> f(values.begin(), values.end());
    out.write(reinterpret_cast<const char*>(f.data()), std::streamsize(f.size() * sizeof(float)));
}

int runShard(const QString& dir, int first, int count, int shard, int jobs, std::uint64_t seed)
{
    const std::string path = QDir(dir).filePath(QStringLiteral("shard_%1.bin").arg(shard)).toStdString();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    out.write("QTFD", 4);
    put<std::int32_t>(out, 1);
    out.flush();
    for (int i = first; i < first + count; ++i) {
        if (i % jobs != shard)
            continue;
        const auto start = std::chrono::steady_clock::now();
        Case c = makeCase(seed, i);
        Result r;
        try {
            r = runCase(c, seed);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "case %d skipped: %s\n", i, e.what());
            continue;
        }
        const synthetic::SurveyLayout& l = c.layout;
        put<std::int32_t>(out, i);
        put<std::int32_t>(out, r.rows);
        put<std::int32_t>(out, r.cols);
        put<double>(out, l.cellSide);
        put<std::int32_t>(out, l.geophones);
        put<double>(out, l.spacing);
        put<std::int32_t>(out, std::int32_t(l.shots.size()));
        put<std::int32_t>(out, c.topographyKind);
        put<std::int32_t>(out, std::int32_t(c.model.velocity.size()));
        put<std::int32_t>(out, std::int32_t(c.model.lenses.size()));
        put<double>(out, c.noiseMs);
        put<double>(out, c.upperBound);
        put<double>(out, r.rmsStart);
        put<double>(out, r.rmsEnd);
        putGrid(out, r.truth);
        putGrid(out, r.tomogram);
        putGrid(out, r.density);
        out.flush();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(stderr, "case %d: %d x %d cells, %d geophones, %d shots, misfit %.2f -> %.2f ms, %.1f s\n", i,
                     r.rows, r.cols, l.geophones, int(l.shots.size()), r.rmsStart, r.rmsEnd, s);
    }
    return out ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString dir;
    int cases = 100, first = 0, jobs = 1, worker = -1;
    std::uint64_t seed = 2027;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& k = args[i];
        const QString& v = args[i + 1];
        if (k == "--out")
            dir = v;
        else if (k == "--cases")
            cases = v.toInt();
        else if (k == "--first")
            first = v.toInt();
        else if (k == "--seed")
            seed = v.toULongLong();
        else if (k == "--jobs")
            jobs = std::clamp(v.toInt(), 1, 4);
        else if (k == "--worker")
            worker = v.toInt();
    }
    if (dir.isEmpty() || cases <= 0 || first < 0) {
        std::fprintf(stderr, "usage: make_tomo_dataset --out DIR [--cases N] [--first I] [--seed S] [--jobs J<=4]\n");
        return 2;
    }
    QDir().mkpath(dir);
    // The ray tracing and the solver print progress lines; keep them out of the way.
#ifdef _WIN32
    std::freopen("NUL", "w", stdout);
#else
    std::freopen("/dev/null", "w", stdout);
#endif
    if (jobs == 1)
        return runShard(dir, first, cases, 0, 1, seed);
    if (worker >= 0)
        return runShard(dir, first, cases, worker, jobs, seed);

    std::vector<QProcess*> children;
    for (int k = 0; k < jobs; ++k) {
        auto* p = new QProcess(&app);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("OMP_NUM_THREADS", "1");
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--out", dir, "--cases", QString::number(cases), "--first", QString::number(first), "--seed",
                  QString::number(seed), "--jobs", QString::number(jobs), "--worker", QString::number(k)});
        children.push_back(p);
    }
    int failed = 0;
    for (QProcess* p : children) {
        p->waitForFinished(-1);
        failed += p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0;
    }
    return failed ? 1 : 0;
}
