#pragma once
// Measures of printed pages for comparing two renderings of one layout: the
// pixels of one colour on a page picture, the text lines of a table, and the
// word boxes that pdftotext -bbox lists.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace pagemarks {

// Pixels of one colour on a page picture: how many, their bounding box and
// centre in millimetres and the direction of their long axis in degrees
// (clockwise from the x axis, 0..180).
struct Blob {
    int count = 0;
    QRectF box;
    QPointF centre;
    double angle = 0.0;
};

inline Blob blobOf(const QImage& image, double dpi, const std::function<bool(QColor)>& match)
{
    Blob b;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixelColor(x, y))) {
                ++b.count;
                sx += x;
                sy += y;
                sxx += double(x) * x;
                syy += double(y) * y;
                sxy += double(x) * y;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (b.count == 0)
        return b;
    const double mm = 25.4 / dpi;
    const double mx = sx / b.count, my = sy / b.count;
    b.centre = QPointF((mx + 0.5) * mm, (my + 0.5) * mm);
    b.box = QRectF(x0 * mm, y0 * mm, (x1 + 1 - x0) * mm, (y1 + 1 - y0) * mm);
    const double cxx = sxx / b.count - mx * mx, cyy = syy / b.count - my * my, cxy = sxy / b.count - mx * my;
    b.angle = std::fmod(0.5 * std::atan2(2 * cxy, cxx - cyy) * 180 / M_PI + 180.0, 180.0);
    return b;
}

// Difference of two directions of 0..180 degrees.
inline double angleGap(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 180.0);
    return std::min(d, 180.0 - d);
}

// First rows of the text lines of a page picture inside `area` (pixels):
// runs of at least 3 rows holding a pixel of the colour (thinner runs are
// rules).
inline std::vector<int> rowBands(const QImage& image, const QRect& area, const std::function<bool(QColor)>& match)
{
    std::vector<int> starts;
    int start = -1;
    for (int y = area.top(); y <= area.bottom() + 1; ++y) {
        bool ink = false;
        for (int x = area.left(); y <= area.bottom() && y < image.height() && x <= area.right() &&
                                  x < image.width() && !ink;
             ++x)
            ink = match(image.pixelColor(x, y));
        if (ink && start < 0)
            start = y;
        if (!ink && start >= 0) {
            if (y - start >= 3)
                starts.push_back(start);
            start = -1;
        }
    }
    return starts;
}

// Words with their boxes (points) from the output of pdftotext -bbox; a word
// that comes again keeps its first box.
inline std::map<QString, QRectF> wordBoxes(const QString& bboxHtml)
{
    std::map<QString, QRectF> out;
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = word.globalMatch(bboxHtml); it.hasNext();) {
        const auto m = it.next();
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        out.emplace(m.captured(5), box);
    }
    return out;
}

} // namespace pagemarks
