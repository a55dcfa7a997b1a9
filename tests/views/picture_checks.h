#pragma once
// Pixel checks on rendered pictures.

#include <QColor>
#include <QImage>

#include <functional>

namespace pictures {

// True when some pixel within `radius` of (x, y) satisfies the test.
inline bool anyNear(const QImage& img, int x, int y, int radius, const std::function<bool(QColor)>& test)
{
    for (int yy = y - radius; yy <= y + radius; ++yy)
        for (int xx = x - radius; xx <= x + radius; ++xx)
            if (img.rect().contains(xx, yy) && test(img.pixelColor(xx, yy)))
                return true;
    return false;
}

inline bool isRed(QColor c)
{
    return c.red() > 180 && c.green() < 90 && c.blue() < 90;
}

inline bool isDark(QColor c)
{
    return c.lightness() < 140;
}

inline bool isBackground(QColor c, QColor background)
{
    return std::abs(c.red() - background.red()) < 8 && std::abs(c.green() - background.green()) < 8 &&
           std::abs(c.blue() - background.blue()) < 8;
}

} // namespace pictures
