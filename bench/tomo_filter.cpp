// Effect of the embedded velocity-model filter on held-out tomograms made by the
// program's own inversion of synthetic surveys (tools/tomo_dataset): RMS
// velocity error against the true model before and after filtering, over all
// cells and over the cells crossed by rays, per case and by kind of case.
// Usage: bench_tomo_filter [holdout file] (default tools/data/tomo_filter_holdout.bin)

#include "ai_tomo_filter.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Reads held-out cases from a binary file, runs the velocity filter on each tomogram and prints
// how far input and output lie from the true model. The file is loaded whole and decoded into Case
// records, whose three planes share one rows x cols layout, so a single index addresses the same
// cell in each of them. main keeps one Outcome per case in the same order, and the summary groups
// then walk both lists by that common index. A file that cannot be decoded, an empty case list or
// a failing filter run ends the program with code 1.
struct Case {
    int rows = 0, cols = 0;
    double cell = 0;
    int32_t topography = 0, layers = 0, lenses = 0, geophones = 0, shots = 0;
    std::vector<double> truth, tomogram, density;
};

// 'QTF2', int32 count; per case int32 rows, int32 cols, float64 cell, int32
// topography kind (0 flat, 1 sloping, 2 undulating, 3 both), layers, lenses,
// geophones and shots, then the true model, the tomogram and the ray density as
// float32 rows x cols each; little endian.
bool readHoldout(const QString& path, std::vector<Case>& cases)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    qsizetype at = 0;
    // Copies the next n bytes and advances the cursor. A request past the end copies nothing and
    // leaves the cursor where it was, so a truncated file shows up as a false return.
    auto take = [&](void* dst, qsizetype n) {
        if (at + n > all.size())
            return false;
        std::memcpy(dst, all.constData() + at, size_t(n));
        at += n;
        return true;
    };
    char magic[4];
    int32_t count = 0;
    if (!take(magic, 4) || std::memcmp(magic, "QTF2", 4) != 0 || !take(&count, 4) || count < 0)
        return false;
    for (int32_t c = 0; c < count; ++c) {
        Case k;
        int32_t rows = 0, cols = 0;
        // The reads are chained in file order, so the first one that fails stops the rest. The
        // last test compares the three float32 planes, 12 bytes per cell, with the bytes left: a
        // 20 x 50 case needs 12000. It comes before the planes are allocated.
        if (!take(&rows, 4) || !take(&cols, 4) || !take(&k.cell, 8) || !take(&k.topography, 4)
            || !take(&k.layers, 4) || !take(&k.lenses, 4) || !take(&k.geophones, 4) || !take(&k.shots, 4)
            || rows <= 0 || cols <= 0 || qsizetype(rows) * cols * 12 > all.size() - at)
            return false;
        k.rows = rows;
        k.cols = cols;
        for (std::vector<double>* v : {&k.truth, &k.tomogram, &k.density}) {
            std::vector<float> f(size_t(rows) * size_t(cols));
            if (!take(f.data(), qsizetype(f.size() * 4)))
                return false;
            v->assign(f.begin(), f.end());
        }
        cases.push_back(std::move(k));
    }
    return true;
}

// With a null density each cell counts; otherwise only cells with a density above zero do. The
// vectors must have equal length, since a sets the loop bound. Differences of 3 and 4 give sqrt(25
// / 2) = 3.54, and no counted cell gives 0.
double rms(const std::vector<double>& a, const std::vector<double>& b, const std::vector<double>* density)
{
    double sum = 0;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (!density || (*density)[i] > 0) {
            sum += (a[i] - b[i]) * (a[i] - b[i]);
            ++n;
        }
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(QUOVERA_SOURCE_DIR "/tools/data/tomo_filter_holdout.bin");
    std::vector<Case> cases;
    if (!readHoldout(path, cases) || cases.empty()) {
        std::printf("cannot read held-out cases from %s\n", qPrintable(path));
        return 1;
    }
    AiTomoFilter filter;
    std::printf("Velocity filter on %zu held-out tomograms of the program's inversion\n", cases.size());
    std::printf("  %4s %6s %5s %6s %6s %9s %11s %11s %8s %11s %11s %8s %8s\n", "case", "layers", "topo", "lenses",
                "shots", "cells", "RMS before", "RMS after", "change", "rays before", "rays after", "change",
                "time s");
    static const char* const topographyNames[] = {"flat", "slope", "undul", "both"};
    struct Outcome {
        double before = 0, after = 0, raysBefore = 0, raysAfter = 0;
    };
    std::vector<Outcome> outcomes;
    int outside = 0;
    for (size_t c = 0; c < cases.size(); ++c) {
        const Case& k = cases[c];
        std::vector<double> out, delta;
        QString error;
        // The clock brackets the filter call alone, so the error statistics below do not add to
        // the reported time.
        const auto start = std::chrono::steady_clock::now();
        if (!filter.run(k.tomogram, k.density, k.rows, k.cols, k.cell, out, delta, &error)) {
            std::printf("case %zu: %s\n", c, qPrintable(error));
            return 1;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The bounds come from this case's own input, and a value equal to either of them is not
        // counted. The total runs on over the cases and is printed at the end.
        const auto [lo, hi] = std::minmax_element(k.tomogram.begin(), k.tomogram.end());
        for (double v : out)
            if (v < *lo || v > *hi)
                ++outside;
        Outcome o;
        o.before = rms(k.tomogram, k.truth, nullptr);
        o.after = rms(out, k.truth, nullptr);
        o.raysBefore = rms(k.tomogram, k.truth, &k.density);
        o.raysAfter = rms(out, k.truth, &k.density);
        // One entry per case, in case order: summary pairs outcomes[c] with cases[c].
        outcomes.push_back(o);
        // A negative change is an improvement: 200 before and 150 after prints -25.0%. The clamp
        // keeps the topography code within the four names.
        std::printf("  %4zu %6d %5s %6d %6d %9d %11.1f %11.1f %7.1f%% %11.1f %11.1f %7.1f%% %8.3f\n", c, k.layers,
                    topographyNames[std::clamp(k.topography, 0, 3)], k.lenses, k.shots, k.rows * k.cols, o.before,
                    o.after, 100.0 * (o.after - o.before) / o.before, o.raysBefore, o.raysAfter,
                    100.0 * (o.raysAfter - o.raysBefore) / o.raysBefore, seconds);
    }

    // Mean errors, and the cases where the error rises, over the cases that pass `keep`.
    auto summary = [&](const char* label, const std::function<bool(const Case&)>& keep) {
        double b = 0, a = 0, rb = 0, ra = 0, riseSum = 0, riseMax = 0;
        int n = 0, rises = 0, raysRise = 0;
        for (size_t c = 0; c < cases.size(); ++c) {
            if (!keep(cases[c]))
                continue;
            const Outcome& o = outcomes[c];
            b += o.before;
            a += o.after;
            rb += o.raysBefore;
            ra += o.raysAfter;
            ++n;
            // The size of a rise is tracked for the all-cells error only; for the crossed cells
            // just the number of rises is kept.
            if (o.after > o.before) {
                const double rise = 100.0 * (o.after - o.before) / o.before;
                ++rises;
                riseSum += rise;
                riseMax = std::max(riseMax, rise);
            }
            raysRise += o.raysAfter > o.raysBefore;
        }
        // A group without cases prints no line, which also avoids dividing by zero below.
        if (n == 0)
            return;
        // The percentage compares the summed errors, so it is the change of the mean and not the
        // mean of the changes. Cases going 100 -> 50 and 300 -> 330 sum to 400 -> 380 and print
        // -5.0 %, though their own changes average -20 %.
        std::printf("  %-16s %4d %9.1f -> %7.1f (%+6.1f %%) %9.1f -> %7.1f (%+6.1f %%)   %2d/%-2d", label, n, b / n,
                    a / n, 100.0 * (a - b) / b, rb / n, ra / n, 100.0 * (ra - rb) / rb, rises, raysRise);
        if (rises)
            std::printf("  mean +%.1f %%, max +%.1f %%", riseSum / rises, riseMax);
        std::printf("\n");
    };
    std::printf("\nMean RMS error against the true model (m/s), before -> after filtering\n");
    std::printf("  %-16s %4s %32s %32s   %s\n", "cases", "n", "all cells", "cells crossed by rays",
                "rises (all/rays), by how much (all cells)");
    summary("all", [](const Case&) { return true; });
    // The groupings by layers, ground and lenses overlap, so a case appears once under each of
    // them that it fits.
    for (int layers = 2; layers <= 4; ++layers)
        summary((std::to_string(layers) + " layers").c_str(), [=](const Case& k) { return k.layers == layers; });
    for (int t = 0; t < 4; ++t)
        summary((std::string("ground ") + topographyNames[t]).c_str(),
                [=](const Case& k) { return k.topography == t; });
    summary("no lens", [](const Case& k) { return k.lenses == 0; });
    summary("with lenses", [](const Case& k) { return k.lenses > 0; });
    std::printf("Filtered cells outside the input's velocity range: %d\n", outside);
    return 0;
}
