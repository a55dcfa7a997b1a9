// Pictures of the application's views: the section snapshot, the seismogram
// and the AI watermark.
#include "layout_renderer.h"

#include "tomodocument.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace printlayout {

// Turns the application's views into images for layout elements, giving a null image when the data
// is unavailable or the capture or painting fails. The section goes through a temporary PNG: the
// shared view is switched to the element's display mode, captured and switched back, then the
// picture is cropped and, for AI modes, watermarked. Traces skip the file and are painted straight
// into an image of the requested size.
QImage LayoutRenderer::renderTomographyImage(const LayoutElement& element, int targetWidth) const
{
    if (!tomographyAvailable())
        return {};
    LayoutViews& view = *ctx.views;
    const QString folder = ctx.workFolder.isEmpty() ? QDir::tempPath() : ctx.workFolder;
    QDir().mkpath(folder);
    const QString file =
        QDir(folder).filePath(QStringLiteral("layout_tomo_%1.png").arg(QDateTime::currentMSecsSinceEpoch()));
    const int mode = effectiveShowType(element.binding.showType);

    // Saved before showSection changes the view. Nothing returns between here and restoreSection,
    // so the user's view comes back even when the screenshot fails.
    const SectionViewState saved = view.sectionState();
    view.showSection(mode, false, false, false);
    // For a target of 2000 and a window 1000 wide the scale is 3.0; a window 200 wide would give
    // 15 and is held at 8.
    const double scale = std::clamp(targetWidth * 1.5 / std::max(1, view.sectionWindowWidth()), 1.0, 8.0);
    const bool written = view.saveSectionScreenshot(file, scale);
    view.restoreSection(saved);

    QImage image;
    if (written)
        image.load(file);
    QFile::remove(file);
    if (image.isNull())
        return {};

    // Crop the white surround, keeping a small margin.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // The bounds start inverted, so a picture with no darker pixel keeps right below left and is
    // not cropped.
    int left = rgb.width();
    int right = -1;
    int top = rgb.height();
    int bottom = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = line[x];
            // One channel below 250 is enough to count as content, so pale colours survive the
            // crop while near-white does not.
            if (qRed(p) < 250 || qGreen(p) < 250 || qBlue(p) < 250) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right > left && bottom > top) {
        // A picture 1000 pixels wide gets a margin of 5. Content touching the edge would push the
        // rectangle outside, hence the intersection.
        const int m = std::max(2, image.width() / 200);
        const QRect crop = QRect(QPoint(left - m, top - m), QPoint(right + m, bottom + m)).intersected(image.rect());
        image = image.copy(crop);
    }
    if (isAiShowType(mode))
        drawAiWatermark(image);
    return image;
}

void LayoutRenderer::drawAiWatermark(QImage& image) const
{
    if (image.isNull())
        return;
    // A loaded picture may use an indexed format, which QPainter cannot draw on.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QString text = ctx.views ? ctx.views->aiWatermarkText() : LayoutViews().aiWatermarkText();
    const double a = std::max(0.008 * image.width(), 4.0);
    const QRectF area = QRectF(image.rect()).adjusted(a, a, -a, -a);
    QFont font = painter.font();
    font.setItalic(true);
    font.setPixelSize(std::max(8, int(std::lround(0.028 * image.height()))));
    const double advance = QFontMetricsF(font, &image).horizontalAdvance(text);
    // Text 1200 wide in an area of 1000 is scaled by 900/1200, so a 28 pixel font becomes 21.
    if (advance > 0.9 * area.width() && advance > 0)
        font.setPixelSize(std::max(6, int(std::lround(font.pixelSize() * 0.9 * area.width() / advance))));
    painter.setFont(font);
    QRectF box = QFontMetricsF(font, &image).boundingRect(text);
    box.adjust(-a / 2, -a / 4, a / 2, a / 4);
    box.moveBottomRight(area.bottomRight());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 165));
    painter.drawRoundedRect(box, a / 3, a / 3);
    painter.setPen(QColor(90, 90, 90, 220));
    painter.drawText(box, Qt::AlignCenter, text);
}

QImage LayoutRenderer::renderTracesImage(const LayoutElement& element, QSize size) const
{
    const int count = datasetCount();
    if (!ctx.document || count == 0 || !ctx.views || size.width() < 1 || size.height() < 1)
        return {};
    int s = 0;
    switch (element.binding.selectMode) {
    case 0: s = element.binding.datasetIndex; break;
    case 1: s = ctx.datasetIndex; break;
    case 3: s = std::max(ctx.shotIndex, 0); break;
    default: s = 0; break;
    }
    // An index outside the datasets falls back to the first one, which exists because count is not
    // zero here.
    if (s < 0 || s >= count)
        s = 0;
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    const TraceSet& set = ctx.document->traceSets[std::size_t(s)];
    // A picture smaller than the view's margins has no room for traces: it
    // stays blank rather than handing the view a negative size.
    const QSizeF plot = QSizeF(size) - ctx.views->traceMargins();
    // Written as negated comparisons so that a NaN size also ends here.
    if (!(plot.width() >= 1.0) || !(plot.height() >= 1.0))
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (!ctx.views->paintTraces(painter, *ctx.document, s, set.hasFiltered && set.showFiltered, plot))
        return {};
    return image;
}

} // namespace printlayout
