#include "drawTraces.h"

#include "tomodocument.h"

#include <algorithm>
#include <cmath>

// The colour image of the intensity mode: every trace normalised, spread over
// the plot by inverse-distance weighting between neighbouring traces, and
// coloured blue (negative) - white (zero) - red (positive).

namespace {

constexpr int searchRadius = 15;

// Samples scaled by the gain and divided by the trace's largest magnitude,
// limited to [-1, 1]. A dead (all-zero) trace stays zero; a trace of negative
// samples keeps its sign.
std::vector<float> normalisedRow(const TraceSamples& samples, double gain)
{
    std::vector<float> row(samples.size(), 0.0f);
    double peak = 0.0;
    for (double s : samples)
        if (std::isfinite(s))
            peak = std::max(peak, std::fabs(s));
    if (!(peak > 0.0))
        return row;
    for (std::size_t j = 0; j < samples.size(); ++j) {
        const double h = std::isfinite(samples[j]) ? gain * samples[j] / peak : 0.0;
        row[j] = static_cast<float>(std::clamp(h, -1.0, 1.0));
    }
    return row;
}

} // namespace

void drawTraces::buildColourImage(const Shot& s)
{
    dropColourImage();
    const int W = static_cast<int>(plotWidth);
    const int H = static_cast<int>(plotHeight);
    // A seismogram zoomed far beyond the screen gets no colour image rather
    // than one of hundreds of megabytes.
    constexpr long long largestImage = 40'000'000; // pixels
    if (W <= 0 || H <= 0 || s.traces <= 0 || static_cast<long long>(W) * H > largestImage)
        return;
    const int n = s.traces;
    std::vector<std::vector<float>> rows(static_cast<std::size_t>(n));
    std::vector<double> dys(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const Trace& t = s.set->traces[static_cast<std::size_t>(i)];
        rows[static_cast<std::size_t>(i)] = normalisedRow(t.samples, traceZoom);
        dys[static_cast<std::size_t>(i)] = t.samples.empty() ? 0.0 : plotHeight / t.samples.size();
    }
    const double dx = plotWidth / n;
    const double dy = dys.back();
    if (!(dy > 0.0))
        return;

    auto* image = new QImage(W, H, QImage::Format_ARGB32);
    if (image->isNull()) {
        delete image;
        return;
    }
    const bool dark = darkMode;
    // Pixel rows in parallel: each thread writes its own rows of the image.
#pragma omp parallel for schedule(static)
    for (int y = 0; y < H; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
        const int c = static_cast<int>(y / dy);
        for (int x = 0; x < W; ++x) {
            const int d = static_cast<int>(x / dx);
            const int j0 = std::max(d - 1, 0);
            const int j1 = std::min(d + 1, n - 1);
            double sumW = 0.0;
            double sumWV = 0.0;
            bool exact = false;
            double value = 0.0;
            for (int j = j0; j <= j1 && !exact; ++j) {
                const std::vector<float>& row = rows[static_cast<std::size_t>(j)];
                const int k0 = std::max(c - searchRadius, 0);
                const int k1 = std::min(c + searchRadius, static_cast<int>(row.size()) - 1);
                const double hx = x - (j * dx + dx / 2.0);
                for (int k = k0; k <= k1; ++k) {
                    const float sv = row[static_cast<std::size_t>(k)];
                    if (sv == 0.0f)
                        continue;
                    const double vy = y - k * dy;
                    const double r2 = hx * hx + vy * vy;
                    if (r2 == 0.0) {
                        value = sv;
                        exact = true;
                        break;
                    }
                    const double w = 1.0 / r2;
                    sumW += w;
                    sumWV += w * sv;
                }
            }
            if (!exact)
                value = sumW > 0.0 ? sumWV / sumW : 0.0;
            const double b = std::clamp(std::isnan(value) ? 1.0 : value, -1.0, 1.0);
            int r, g, bl;
            if (!dark) {
                if (b < 0) {
                    r = g = static_cast<int>((b + 1) * 255);
                    bl = 255;
                } else {
                    r = 255;
                    g = bl = static_cast<int>((1 - b) * 255);
                }
            } else if (b < 0) {
                r = g = 30;
                bl = 255 - static_cast<int>((b + 1) * 225);
            } else {
                r = 255 - static_cast<int>((1 - b) * 225);
                g = bl = 30;
            }
            line[x] = qRgba(r, g, bl, 128);
        }
    }
    cachedImage = image;
}
