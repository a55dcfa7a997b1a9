// Effect of the embedded velocity-model filter on held-out synthetic tomograms:
// RMS velocity error against the true model before and after filtering.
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
#include <vector>

namespace {

struct Case {
    int rows = 0, cols = 0;
    double cell = 0;
    std::vector<double> truth, tomogram, density;
};

// 'QTFH', int32 count; per case int32 rows, int32 cols, float64 cell, then the true
// model, the tomogram and the ray density as float32 rows x cols each.
bool readHoldout(const QString& path, std::vector<Case>& cases)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = file.readAll();
    qsizetype at = 0;
    auto take = [&](void* dst, qsizetype n) {
        if (at + n > all.size())
            return false;
        std::memcpy(dst, all.constData() + at, size_t(n));
        at += n;
        return true;
    };
    char magic[4];
    int32_t count = 0;
    if (!take(magic, 4) || std::memcmp(magic, "QTFH", 4) != 0 || !take(&count, 4) || count < 0)
        return false;
    for (int32_t c = 0; c < count; ++c) {
        Case k;
        int32_t rows = 0, cols = 0;
        if (!take(&rows, 4) || !take(&cols, 4) || !take(&k.cell, 8) || rows <= 0 || cols <= 0
            || qsizetype(rows) * cols * 12 > all.size() - at)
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
    std::printf("Velocity filter on %zu held-out synthetic tomograms\n", cases.size());
    std::printf("  %4s %9s %11s %11s %8s %11s %11s %8s %9s\n", "case", "cells", "RMS before", "RMS after", "change",
                "rays before", "rays after", "change", "time s");
    double sumBefore = 0, sumAfter = 0, sumRaysBefore = 0, sumRaysAfter = 0;
    int worse = 0, outside = 0;
    for (size_t c = 0; c < cases.size(); ++c) {
        const Case& k = cases[c];
        std::vector<double> out, delta;
        QString error;
        const auto start = std::chrono::steady_clock::now();
        if (!filter.run(k.tomogram, k.density, k.rows, k.cols, k.cell, out, delta, &error)) {
            std::printf("case %zu: %s\n", c, qPrintable(error));
            return 1;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto [lo, hi] = std::minmax_element(k.tomogram.begin(), k.tomogram.end());
        for (double v : out)
            if (v < *lo || v > *hi)
                ++outside;
        const double before = rms(k.tomogram, k.truth, nullptr);
        const double after = rms(out, k.truth, nullptr);
        const double raysBefore = rms(k.tomogram, k.truth, &k.density);
        const double raysAfter = rms(out, k.truth, &k.density);
        sumBefore += before;
        sumAfter += after;
        sumRaysBefore += raysBefore;
        sumRaysAfter += raysAfter;
        worse += after > before;
        std::printf("  %4zu %9d %11.1f %11.1f %7.1f%% %11.1f %11.1f %7.1f%% %9.3f\n", c, k.rows * k.cols, before,
                    after, 100.0 * (after - before) / before, raysBefore, raysAfter,
                    100.0 * (raysAfter - raysBefore) / raysBefore, seconds);
    }
    const double n = double(cases.size());
    std::printf("Mean RMS error, all cells: %.1f -> %.1f m/s (%+.1f %%); cells crossed by rays: %.1f -> %.1f m/s "
                "(%+.1f %%)\n",
                sumBefore / n, sumAfter / n, 100.0 * (sumAfter - sumBefore) / sumBefore, sumRaysBefore / n,
                sumRaysAfter / n, 100.0 * (sumRaysAfter - sumRaysBefore) / sumRaysBefore);
    std::printf("Error rises on %d of %zu cases; filtered cells outside the input range: %d\n", worse, cases.size(),
                outside);
    return 0;
}
