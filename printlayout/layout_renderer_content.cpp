// Vector elements of a layout: text, title block, image, shape and colour bar.
#include "layout_renderer.h"
#include "layout_text.h"

#include "marlixgui/colorpalette.h"
#include "units.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImageReader>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace printlayout {

using detail::tr;
using detail::utf8;
using detail::toColor;

namespace {

// Pixel size of a font of `points` at `dpi`, at least `minimum`.
int pixelSize(double dpi, double points, int minimum)
{
    // Points are 1/72 inch, so 12 points at 300 dpi give 50 pixels.
    const double px = std::round(dpi * points / 72.0);
    // Written as a negated comparison so that a NaN size also ends at the minimum instead of
    // reaching the cast below.
    if (!(px >= minimum))
        return minimum;
    // The cap comes before the cast because converting a double beyond the range of int is
    // undefined.
    return int(std::min(px, 100000.0));
}

// Returns a pointer into the layout itself, so it holds only as long as the layout's pages and
// elements stay unchanged. Pages are searched in order and the first element with the id wins.
const LayoutElement* findElement(const PrintLayout* layout, const std::string& id)
{
    // An empty id means "not linked"; without this test it would match the first element that has
    // no id.
    if (!layout || id.empty())
        return nullptr;
    for (const LayoutPage& page : layout->pages)
        for (const LayoutElement& e : page.elements)
            if (e.id == id)
                return &e;
    return nullptr;
}

} // namespace

// The one place that turns a text element into font, flags and final text. textHeight() and
// drawText() both go through it, so a measured height belongs to the same text and wrapping that
// gets drawn; a change to the font or flags belongs here.
LayoutRenderer::TextLayout LayoutRenderer::textLayout(const LayoutElement& element, double dpi,
                                                     const PrintLayout* layout) const
{
    const TextContent& t = element.text;
    TextLayout out;
    out.font = resolveFont(t.fontFamily);
    out.font.setPixelSize(pixelSize(dpi, t.fontSize, 4));
    out.font.setWeight(t.bold ? QFont::Bold : QFont::Normal);
    out.font.setItalic(t.italic);
    // Text longer than its box runs on beyond it.
    out.flags = Qt::AlignTop | Qt::TextDontClip;
    // 1 centres and 2 aligns right; any other value falls back to left.
    out.flags |= t.align == 1 ? Qt::AlignHCenter : t.align == 2 ? Qt::AlignRight : Qt::AlignLeft;
    if (t.wordWrap)
        out.flags |= Qt::TextWordWrap;
    // Placeholders are expanded before anything is measured, because the expanded text decides
    // where lines break.
    out.text = expandPlaceholders(utf8(t.content), layout);
    return out;
}

double LayoutRenderer::textHeight(const LayoutElement& element, double width, double dpi,
                                  const PrintLayout* layout) const
{
    const TextLayout text = textLayout(element, dpi, layout);
    // The box is practically unlimited in height, so the result depends on the width and the
    // wrapping, not on the element's own height.
    return QFontMetricsF(text.font).boundingRect(QRectF(0.0, 0.0, width, 1e7), text.flags, text.text).height();
}

// Nothing is clipped here: lines that do not fit continue below the rectangle, and textHeight()
// tells how far. The painter's font and pen are restored for the caller.
void LayoutRenderer::drawText(QPainter& painter, const LayoutElement& element, const QRectF& rect, double dpi,
                              const PrintLayout* layout) const
{
    const TextLayout text = textLayout(element, dpi, layout);
    painter.save();
    painter.setFont(text.font);
    painter.setPen(toColor(element.text.color));
    painter.drawText(rect, text.flags, text.text);
    painter.restore();
}

// Works downwards with `y` as the running top edge: first the optional heading band, then one row
// per field until the rectangle is full. The column divider and the outer frame come last, because
// the divider's length depends on how many rows were drawn.
void LayoutRenderer::drawTitleBlock(QPainter& painter, const LayoutElement& element, const QRectF& rect,
                                    double dpi, const PrintLayout* layout) const
{
    const TextContent& t = element.text;
    QFont base = resolveFont(t.fontFamily);
    base.setPixelSize(pixelSize(dpi, t.fontSize, 5));
    base.setItalic(t.italic);
    QFont labelFont = base;
    labelFont.setWeight(QFont::Bold);
    QFont headingFont = labelFont;
    // The heading is a quarter larger than the fields: a 50 pixel base gives 62.5, rounded to 63.
    headingFont.setPixelSize(std::max(1, int(std::lround(1.25 * base.pixelSize()))));
    const QColor color = toColor(t.color);
    QPen grid(color);
    // Grid lines are 2 units wide at 300 dpi and stay at 1 unit from 150 dpi downwards.
    grid.setWidthF(std::max(dpi / 150.0, 1.0));

    painter.save();
    painter.setPen(color);
    double y = rect.top();
    const QString heading = expandPlaceholders(utf8(t.content), layout).trimmed();
    if (!heading.isEmpty()) {
        // The band is two line heights of the heading font. A heading that wraps to more lines
        // does not enlarge it but runs over its edges, since clipping is off.
        const double h = 2.0 * QFontMetricsF(headingFont, painter.device()).height();
        painter.setFont(headingFont);
        painter.drawText(QRectF(rect.left(), y, rect.width(), h), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextDontClip,
                         heading);
        painter.setPen(grid);
        painter.drawLine(QPointF(rect.left(), y + h), QPointF(rect.right(), y + h));
        y += h;
    }
    // Kept so that the column divider starts below the heading and does not cross it.
    const double tableTop = y;
    const QFontMetricsF metrics(base, painter.device());
    // Labels take 38 % of the width and values the rest; each cell is padded by one average
    // character width on both sides.
    const double labelWidth = 0.38 * rect.width();
    const double rowHeight = 1.9 * metrics.height();
    const double c = metrics.averageCharWidth();
    for (const TitleBlockField& field : element.titleBlockFields) {
        // Fields that no longer fit are left out, together with all that follow. The half unit of
        // tolerance keeps a last row that misses the bottom edge merely by rounding.
        if (y + rowHeight > rect.bottom() + 0.5)
            break;
        painter.setPen(color);
        painter.setFont(labelFont);
        painter.drawText(QRectF(rect.left() + c, y, labelWidth - 2 * c, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, expandPlaceholders(utf8(field.label), layout));
        painter.setFont(base);
        painter.drawText(QRectF(rect.left() + labelWidth + c, y, rect.width() - labelWidth - 2 * c, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         expandPlaceholders(utf8(field.valueTemplate), layout));
        painter.setPen(grid);
        painter.drawLine(QPointF(rect.left(), y + rowHeight), QPointF(rect.right(), y + rowHeight));
        y += rowHeight;
    }
    // Set again because with neither a heading nor a row the painter still holds the plain text
    // pen, and the frame would lose its line width.
    painter.setPen(grid);
    if (!element.titleBlockFields.empty())
        painter.drawLine(QPointF(rect.left() + labelWidth, tableTop),
                         QPointF(rect.left() + labelWidth, std::min(y, rect.bottom())));
    painter.setBrush(Qt::NoBrush);
    // The frame follows the element's rectangle, not the rows, so unused space below the last row
    // stays inside it.
    painter.drawRect(rect);
    painter.restore();
}

// Decodes the stored base64 data on each call. Both empty data and data that Qt cannot read end in
// a placeholder, so the element stays visible on the page.
void LayoutRenderer::drawImageElement(QPainter& painter, const LayoutElement& element, const QRectF& rect)
{
    const ImageContent& content = element.image;
    if (content.base64.empty()) {
        drawPlaceholder(painter, rect, tr("No image loaded"));
        return;
    }
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(content.base64));
    QImage image;
    // If decoding with the stored format name fails, the second attempt passes none and lets Qt
    // detect the format from the data. This still loads a picture whose stored format is wrong or
    // missing.
    if (!image.loadFromData(bytes, content.format.c_str()))
        image.loadFromData(bytes);
    if (image.isNull()) {
        drawPlaceholder(painter, rect, tr("Invalid image"));
        return;
    }
    QRectF target = rect;
    if (content.keepAspectRatio) {
        // The largest size of the same proportions that fits, then centred: a 400 x 200 image in a
        // 100 x 100 rectangle becomes 100 x 50 with 25 units free above and below. Without the
        // option the image is stretched to the full rectangle.
        const QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        target = QRectF(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2, size.width(),
                        size.height());
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(target, image);
    painter.restore();
}

void LayoutRenderer::drawShape(QPainter& painter, const LayoutElement& element, const QRectF& rect, double dpi)
{
    const ShapeContent& s = element.shape;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(toColor(s.lineColor));
    // The line width is in points: 1 point at 300 dpi is about 4.2 units. The lower limit keeps
    // the width above 0, which Qt would treat as a cosmetic one-pixel pen.
    const double width = std::max(dpi * s.lineWidth / 72.0, 0.5);
    pen.setWidthF(width);
    painter.setPen(pen);
    painter.setBrush(s.fillOn ? QBrush(toColor(s.fillColor)) : QBrush(Qt::NoBrush));
    // A pen is centred on its path, so the path moves inwards by half the width to keep the whole
    // outline inside the element.
    const QRectF r = rect.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    // 1 is an ellipse and 2 the diagonal from top left to bottom right, which ignores the fill;
    // any other kind is a rectangle.
    if (s.kind == 1)
        painter.drawEllipse(r);
    else if (s.kind == 2)
        painter.drawLine(r.topLeft(), r.bottomRight());
    else
        painter.drawRect(r);
    painter.restore();
}

// Looks for the first stop at or above `f` and blends linearly from the stop before it, so the
// stops have to be in ascending order of `mval`. The result is opaque; a palette without stops
// gives black.
QColor LayoutRenderer::paletteColorAt(const ColorPalette& palette, double f)
{
    const ColorGradient& stops = palette.color_gradient;
    if (stops.empty())
        return QColor(0, 0, 0);
    // NaN is handled separately because std::clamp would pass it through.
    auto clamp01 = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); };
    auto colorOf = [&](double r, double g, double b) {
        return QColor::fromRgbF(float(clamp01(r)), float(clamp01(g)), float(clamp01(b)), 1.0f);
    };
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const GradientColorPoint& stop = stops[i];
        // Negated so that a stop with a NaN position is skipped too.
        if (!(stop.mval >= f))
            continue;
        // Up to the first stop there is nothing to blend with, so its colour extends down to the
        // start of the bar.
        if (i == 0)
            return colorOf(stop.mr, stop.mg, stop.mb);
        const GradientColorPoint& prev = stops[i - 1];
        const double span = stop.mval - prev.mval;
        // The previous stop lies below `f`, or the loop would have ended there, so the span is
        // positive unless that stop's position is NaN. In that case no blend is possible and this
        // stop's colour is used.
        if (!(span > 0))
            return colorOf(stop.mr, stop.mg, stop.mb);
        // With stops at 0.2 and 0.6, f = 0.3 gives u = 0.25: three parts of the lower colour and
        // one of the upper.
        const double u = (f - prev.mval) / span;
        return colorOf(prev.mr + u * (stop.mr - prev.mr), prev.mg + u * (stop.mg - prev.mg),
                       prev.mb + u * (stop.mb - prev.mb));
    }
    // Past the last stop the bar keeps the last colour (a palette whose last
    // stop lies below 1 would otherwise end in a black band).
    const GradientColorPoint& lastStop = stops.back();
    return colorOf(lastStop.mr, lastStop.mg, lastStop.mb);
}

// Picks the limits in steps: the palette's own, then a valid range typed by the user or, for some
// linked sections, the values held by the views. Unusable limits are replaced next, and a
// difference map is made symmetric last. The three output pointers must not be null.
void LayoutRenderer::colorBarRange(const LayoutElement& element, const PrintLayout* layout, double* min,
                                   double* max, bool* diverging) const
{
    const DataBinding& b = element.binding;
    const ColorPalette* palette = paletteFor(b);
    // A link counts only if it leads to a tomographic profile; any other target is treated as no
    // link.
    const LayoutElement* linked = findElement(layout, b.linkElementId);
    if (linked && linked->type != ElementTomoProfile)
        linked = nullptr;
    *diverging = linked && isAiDifferenceShowType(linked->binding.showType);
    // The palette colours the family the view shows; a section element of
    // another family is drawn over that family's own values (the difference
    // map always over its own), as are the bars linked to it.
    const SectionFamily shown = ctx.views ? sectionFamilyOf(ctx.views->sectionState().mode) : FamilyVelocity;
    const SectionFamily family = linked ? sectionFamilyOf(linked->binding.showType) : shown;
    double lo = palette ? palette->min_db : 0.0;
    double hi = palette ? palette->max_db : 1.0;
    // An empty or reversed typed range (minimum not below maximum) is ignored and the inherited
    // limits apply.
    if (!b.colorbarInheritRange && b.colorbarMin < b.colorbarMax) {
        // Typed by the user in the unit shown.
        lo = b.colorbarMin;
        hi = b.colorbarMax;
    } else {
        // The palette's limits belong to the family on screen. A linked section of another family,
        // or a difference map, needs the range of its own values instead.
        if (linked && ctx.views && (family != shown || *diverging)) {
            double vmin = 0.0;
            double vmax = 0.0;
            // Limits that are missing, not finite or reversed are refused, which leaves the
            // palette's limits in place.
            if (ctx.views->valueRange(family, &vmin, &vmax) && std::isfinite(vmin) && std::isfinite(vmax) &&
                vmax >= vmin) {
                lo = vmin;
                hi = vmax;
            }
        }
        // Palettes and views hold velocities in metres per second.
        const int quantity = isVelocityValuedFamily(family) ? units::Velocity : 0;
        // Conversion happens in this branch alone: typed limits are already in display units and
        // would be converted twice.
        lo = units::toDisplay(lo, quantity, unitSystem());
        hi = units::toDisplay(hi, quantity, unitSystem());
    }
    // A range of one value (a uniform model) is kept: the bar tells that value.
    if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) {
        // Reversed, infinite or NaN limits become 0 to 1, so that the label and tick arithmetic of
        // drawColorBar() gets finite numbers.
        lo = 0.0;
        hi = 1.0;
    }
    // Zero has to sit at the middle of the diverging colours, so the larger magnitude is used on
    // both sides: -120 to 300 becomes -300 to 300. A map of zeros alone gets -1 to 1. This applies
    // to typed limits as well.
    if (*diverging) {
        double h = std::max(std::abs(lo), std::abs(hi));
        if (!std::isfinite(lo) || !std::isfinite(hi) || !(h > 0) || lo > hi)
            h = 1.0;
        lo = -h;
        hi = h;
    }
    *min = lo;
    *max = hi;
}

// Space is handed out in a fixed order: the title takes a band at the top, the label font shrinks
// until the labels fit into what is left, and the bar gets the remainder. Each step uses the sizes
// fixed by the one before, so the order matters.
void LayoutRenderer::drawColorBar(QPainter& painter, const LayoutElement& element, const QRectF& rect, double dpi,
                                  const PrintLayout* layout) const
{
    const ColorPalette* palette = paletteFor(element.binding);
    if (!palette) {
        drawPlaceholder(painter, rect, tr("No palette available"));
        return;
    }
    const DataBinding& b = element.binding;
    const TextContent& t = element.text;
    double lo = 0.0;
    double hi = 1.0;
    bool diverging = false;
    colorBarRange(element, layout, &lo, &hi, &diverging);

    // The title has at least 6 points and the labels three quarters of that size, at least 5. A 12
    // point title at 300 dpi is 50 pixels high and its 9 point labels 38.
    const double points = std::max(t.fontSize, 6.0);
    QFont titleFont = resolveFont(t.fontFamily);
    titleFont.setPixelSize(pixelSize(dpi, points, 6));
    titleFont.setWeight(t.bold ? QFont::Bold : QFont::Normal);
    titleFont.setItalic(t.italic);
    QFont labelFont = titleFont;
    labelFont.setWeight(QFont::Normal);
    labelFont.setPixelSize(pixelSize(dpi, std::max(0.75 * points, 5.0), 6));

    painter.save();
    // The bar keeps to its element: its labels are laid out inside it, and
    // what an element too small for its texts cannot hold is cut at its edge
    // instead of running over its neighbours.
    painter.setClipRect(rect, Qt::IntersectClip);
    QRectF area = rect;
    QString title = expandPlaceholders(utf8(t.content), layout).trimmed();
    // The same link rule as in colorBarRange(), so that the title and the limits refer to the same
    // section.
    const LayoutElement* linked = findElement(layout, b.linkElementId);
    if (linked && linked->type != ElementTomoProfile)
        linked = nullptr;
    // A title of the element's own takes precedence. Otherwise the display mode of the linked
    // section supplies one, with codes 7 to 15 left untitled; a bar with neither gets no title
    // band.
    if (title.isEmpty() && linked) {
        const int st = linked->binding.showType;
        if (st >= 7 && st <= 15)
            title.clear();
        else if (st >= 16 && st <= 18)
            title = tr("ray/cell");
        else if (st >= 19 && st <= 21)
            title = QStringLiteral("dB");
        else if (st >= 22 && st <= 24)
            title = tr("Q-Factor");
        else if (st >= 28 && st <= 30)
            title = tr("Difference [%1/s]").arg(ctx.units);
        else
            title = tr("Velocity [%1/s]").arg(ctx.units);
    }
    if (!title.isEmpty()) {
        const QFontMetricsF fm(titleFont, painter.device());
        const double band = 1.2 * fm.height();
        painter.setFont(titleFont);
        painter.setPen(toColor(t.color));
        // A title wider than the element is shortened with an ellipsis rather than wrapped,
        // because the band holds a single line.
        painter.drawText(QRectF(area.left(), area.top(), area.width(), band), Qt::AlignCenter,
                         fm.elidedText(title, Qt::ElideRight, area.width()));
        // From here on `area` is the space below the title, and the bar and its labels are laid
        // out in it.
        area.setTop(area.top() + band);
    }

    // One value alone gets one label, at the middle of the bar.
    const bool oneValue = lo == hi;
    // With several labels there are at least 2, one for each end; this also keeps n - 1 from being
    // zero in the divisions below.
    const int n = oneValue ? 1 : std::clamp(b.numLabels, 2, 20);
    const auto positionOf = [n](int i) { return n > 1 ? double(i) / (n - 1) : 0.5; };
    // Ticks are one millimetre long, about 12 units at 300 dpi, and not shorter than 2 units.
    const double tick = std::max(dpi / 25.4, 2.0);
    const double span = oneValue ? std::abs(lo) : std::abs(hi - lo);
    // Narrow ranges need more decimals to keep neighbouring labels apart: a span of 0.5 gets
    // three, 5 two, 50 one and 500 none. A single value is judged by its own magnitude.
    const int decimals = span < 1 ? 3 : span < 10 ? 2 : span < 100 ? 1 : 0;
    const QLocale locale;
    QStringList labels;
    for (int i = 0; i < n; ++i)
        labels << locale.toString(n > 1 ? lo + i * (hi - lo) / (n - 1) : lo, 'f', decimals);
    const bool horizontal = b.barOrientation == 1;
    const auto widestOf = [&labels](const QFontMetricsF& m) {
        double widest = 0.0;
        for (const QString& label : labels)
            widest = std::max(widest, m.horizontalAdvance(label));
        return widest;
    };
    // Labels drawn smaller when the element cannot hold them at their size:
    // beside a vertical bar at least 4 units wide, or below a horizontal one
    // at least 4 units high with the end labels centred on the bar's ends.
    for (int pass = 0; pass < 4; ++pass) {
        // Measured anew in each pass, because text width does not follow the pixel size exactly
        // and one correction may not be enough.
        const QFontMetricsF m(labelFont, painter.device());
        double fit = 1.0;
        if (horizontal) {
            // Half an end label sticks out at each end of the bar, so the wider one counts once in
            // full, plus a digit's width as margin.
            const double ends = std::max(m.horizontalAdvance(labels.front()), m.horizontalAdvance(labels.back())) +
                                m.horizontalAdvance(QStringLiteral("0"));
            if (ends + 4 > area.width() && ends > 0)
                fit = std::min(fit, (area.width() - 4) / ends);
            if (1.3 * m.height() + tick + 4 > area.height())
                fit = std::min(fit, (area.height() - tick - 4) / (1.3 * m.height()));
        } else {
            const double widest = widestOf(m);
            if (widest + 2 * tick + 4 > area.width() && widest > 0)
                fit = std::min(fit, (area.width() - 2 * tick - 4) / widest);
            // The bar gives up 1.2 label heights for its end labels, so this limit leaves it at
            // least one label height.
            if (2.2 * m.height() > area.height())
                fit = std::min(fit, area.height() / (2.2 * m.height()));
        }
        if (fit >= 1.0 || labelFont.pixelSize() <= 1)
            break;
        // Rounded down so that a pass does not stall at the same size: 38 pixels at a fit of 0.8
        // become 30. The fit is negative when the ticks alone exceed the space, hence the lower
        // limits.
        labelFont.setPixelSize(std::max(1, int(std::floor(labelFont.pixelSize() * std::max(fit, 0.0)))));
    }
    // Taken after the shrinking, since the bar's position depends on the final label size.
    const QFontMetricsF lm(labelFont, painter.device());
    const double L = lm.height();
    const double widest = widestOf(lm);
    QRectF bar;
    if (horizontal) {
        // Inset by twice the width of a digit, or where that is narrower by
        // half an end label and a little more, so that the end labels stay
        // clear of the element's edges.
        const double zero = lm.horizontalAdvance(QStringLiteral("0"));
        const double left = std::max(2 * zero, lm.horizontalAdvance(labels.front()) / 2 + 0.5 * zero);
        const double right = std::max(2 * zero, lm.horizontalAdvance(labels.back()) / 2 + 0.5 * zero);
        const double h = std::max(area.height() - 1.3 * L - tick, 4.0);
        bar = QRectF(area.left() + left, area.top(), std::max(area.width() - left - right, 4.0), h);
    } else {
        // The bar takes what labels and ticks leave, up to 35 % of the width: with 200 units,
        // labels of 90 and a tick of 12, 86 units are free and the bar gets 70.
        const double w = std::max(std::min(area.width() - widest - 2 * tick, 0.35 * area.width()), 4.0);
        // The end labels are centred on the bar's ends and reach half a label height beyond them;
        // the margin of 0.6 keeps them inside the area.
        bar = QRectF(area.left(), area.top() + 0.6 * L, w, area.height() - 1.2 * L);
    }

    // 256 slices, each one unit longer than its share so that neighbours overlap.
    painter.setPen(Qt::NoPen);
    for (int j = 0; j < 256; ++j) {
        const double f = j / 256.0;
        // Difference colours take a position from -1 to 1, so slice 128 (f = 0.5) is the colour of
        // zero. Without views in the context, a default LayoutViews supplies the colours.
        const QColor c = diverging ? (ctx.views ? ctx.views->differenceColor(2 * f - 1)
                                                : LayoutViews().differenceColor(2 * f - 1))
                                   : paletteColorAt(*palette, f);
        QRectF slice;
        if (horizontal)
            slice = QRectF(bar.left() + f * bar.width(), bar.top(), bar.width() / 256 + 1, bar.height());
        else {
            const double h = bar.height() / 256 + 1;
            // Slices are stacked from the bottom up, so low values are at the bottom. The extra
            // unit reaches down into the slice drawn before.
            slice = QRectF(bar.left(), bar.bottom() - (j + 1) * bar.height() / 256, bar.width(), h);
        }
        // Cuts off the extra unit where it would leave the bar: below the first slice of a
        // vertical bar, right of the last one of a horizontal bar.
        painter.fillRect(slice.intersected(bar), c);
    }
    QPen outline(Qt::black);
    outline.setWidthF(std::max(dpi / 150.0, 1.0));
    // This black pen also draws the ticks and labels below; the element's text colour applies to
    // the title alone.
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bar);

    painter.setFont(labelFont);
    for (int i = 0; i < n; ++i) {
        const double f = positionOf(i);
        if (horizontal) {
            const double x = bar.left() + f * bar.width();
            painter.drawLine(QPointF(x, bar.bottom()), QPointF(x, bar.bottom() + tick));
            // The wide box has the tick at its centre, so centred text sits under the tick without
            // measuring each label.
            painter.drawText(QRectF(x - 200, bar.bottom() + tick, 400, 1.3 * L), Qt::AlignHCenter | Qt::AlignTop,
                             labels[i]);
        } else {
            // Device y grows downwards, so the position is subtracted from the bottom edge to
            // match the order of the slices.
            const double y = bar.bottom() - f * bar.height();
            painter.drawLine(QPointF(bar.right(), y), QPointF(bar.right() + tick, y));
            const double left = bar.right() + 1.5 * tick;
            // The text starts half a tick beyond the tick's end and is centred on it. The box
            // keeps a width of at least 1 when no room is left; the text then runs on up to the
            // clip rectangle.
            painter.drawText(QRectF(left, y - L / 2, std::max(area.right() - left, 1.0), L),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, labels[i]);
        }
    }
    // Also removes the clip rectangle set at the start, which would otherwise cut off whatever is
    // painted next.
    painter.restore();
}

} // namespace printlayout
