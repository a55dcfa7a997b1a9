// Drawing objects of the word-processor exports: one list per export page.
#include "layout_document.h"

#include "layout_renderer.h"
#include "layout_text.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace printlayout {

using detail::utf8;

namespace {

// Title blocks are measured with real fonts at this resolution, whatever the
// export resolution.
constexpr double measureDpi = 300.0;
// About 11.81 pixels to the millimetre. Font metrics taken at the measuring resolution are divided
// by this to give page millimetres.
constexpr double pixelsPerMm = measureDpi / 25.4;

DocObject at(int kind, double x, double y, double w, double h)
{
    DocObject o;
    o.kind = kind;
    o.x = x;
    o.y = y;
    o.w = w;
    o.h = h;
    return o;
}

// The object's box is the element's box before turning. The rotation is carried along separately,
// so a writer has to turn the box about its centre.
DocObject framed(const LayoutElement& e, int kind)
{
    DocObject o = at(kind, e.x, e.y, e.w, e.h);
    o.rotation = e.rotation;
    return o;
}

// Hands out the stacking position and advances the caller's counter. All objects of a page pass
// through here with the same counter, so z matches the index in the list and later objects lie on
// top.
void append(std::vector<DocObject>& objects, DocObject o, int& z)
{
    o.z = z++;
    objects.push_back(std::move(o));
}

// An image that cannot be encoded gives an empty array, which the callers take as a sign to leave
// the object out.
QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

// Builds an unturned box without fill or stroke. Callers set the rotation, vertical centring and
// any differing weight or alignment afterwards.
DocObject textBox(double x, double y, double w, double h, const QString& text, const TextContent& t)
{
    DocObject o = at(DocObject::TextBox, x, y, w, h);
    o.text = text;
    // Word processors get the family the pictures are drawn with.
    const QString installed = LayoutRenderer::installedFamily(t.fontFamily);
    // Without an installed match the stored family name is passed on, so the document still names
    // the wanted font.
    o.fontFamily = installed.isEmpty() ? utf8(t.fontFamily) : installed;
    o.fontSize = t.fontSize;
    o.bold = t.bold;
    o.italic = t.italic;
    o.textColor = t.color;
    o.alignment = t.align;
    return o;
}

// One of w and h is zero at each call here, which gives a horizontal or a vertical line half a
// point thick.
DocObject rule(double x, double y, double w, double h, const RgbaColor& color)
{
    DocObject o = at(DocObject::Line, x, y, w, h);
    o.strokeOn = true;
    o.strokeColor = color;
    o.strokeWidth = 0.5;
    return o;
}

// Missing, undecodable or unencodable image data adds no object and leaves z as it was, so the
// stacking numbers stay without gaps.
void imageObject(const LayoutElement& e, std::vector<DocObject>& objects, int& z)
{
    if (e.image.base64.empty())
        return;
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(e.image.base64));
    QImage image;
    // The stored format name is tried first. If it does not fit the data, Qt detects the format
    // from the bytes themselves.
    if (!image.loadFromData(bytes, e.image.format.c_str()))
        image.loadFromData(bytes);
    if (image.isNull())
        return;
    DocObject o = framed(e, DocObject::Picture);
    if (e.image.keepAspectRatio && image.width() > 0 && image.height() > 0) {
        // The picture is fitted into the box and centred: a square image in a box of 100 x 50 mm
        // becomes 50 x 50 mm and moves 25 mm to the right. The centre stays where it was, so the
        // element's rotation still turns the picture about the right point.
        const QSizeF fit = QSizeF(image.size()).scaled(QSizeF(e.w, e.h), Qt::KeepAspectRatio);
        o.x += (e.w - fit.width()) / 2;
        o.y += (e.h - fit.height()) / 2;
        o.w = fit.width();
        o.h = fit.height();
    }
    // The image is encoded again as PNG whatever its source format, because the DOCX package
    // declares and names its pictures as PNG.
    o.pngData = pngOf(image);
    if (!o.pngData.isEmpty())
        append(objects, std::move(o), z);
}

void shapeObject(const LayoutElement& e, std::vector<DocObject>& objects, int& z)
{
    // Kind 2 is a line from the box's top-left to its bottom-right corner. Other kinds stay
    // shapes, and the writer draws kind 1 as an ellipse and the rest as rectangles.
    DocObject o = framed(e, e.shape.kind == 2 ? DocObject::Line : DocObject::Shape);
    o.shapeKind = e.shape.kind;
    o.fillOn = e.shape.fillOn;
    o.fillColor = e.shape.fillColor;
    o.strokeOn = true;
    o.strokeColor = e.shape.lineColor;
    o.strokeWidth = e.shape.lineWidth;
    if (o.kind == DocObject::Line && std::abs(o.rotation) > 1e-6) {
        // The writers place lines by their end points: the line goes to them
        // turned about the element's centre as the page turns it.
        const QPointF centre(e.x + e.w / 2, e.y + e.h / 2);
        // QTransform applies the last call first: a point is moved so that the centre is the
        // origin, turned, then moved back. Changing the order of the calls would turn the line
        // about another point.
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(e.rotation);
        turn.translate(-centre.x(), -centre.y());
        const QPointF from = turn.map(QPointF(e.x, e.y));
        const QPointF to = turn.map(QPointF(e.x + e.w, e.y + e.h));
        o.x = from.x();
        o.y = from.y();
        // Width and height may become negative. A 20 x 10 mm box at (0, 0) turned by 90 degrees
        // runs from (15, -5) to (5, 15), so w is -10 and h is 20. The signs hold the direction of
        // the line and must be kept.
        o.w = to.x() - from.x();
        o.h = to.y() - from.y();
        // The end points already include the turn; keeping the angle would leave the object
        // describing it twice.
        o.rotation = 0.0;
    }
    append(objects, std::move(o), z);
}

} // namespace

namespace LayoutExporter {

// Each visible element adds its background, then its content, then its border, so the border
// covers the content's edge. `dpi` matters to elements that become pictures; native objects are
// placed in millimetres.
std::vector<DocObject> buildDocObjects(const PrintLayout& layout, const LayoutRenderer& renderer,
                                       const ExportPage& page, double dpi, bool turnedTextAsPicture)
{
    std::vector<DocObject> objects;
    if (!page.page)
        return objects;
    int z = 0;
    for (const LayoutElement* element : pageElements(*page.page, &layout, page)) {
        const LayoutElement& e = *element;
        if (!e.visible)
            continue;
        if (e.style.backgroundOn) {
            DocObject o = framed(e, DocObject::Shape);
            o.fillOn = true;
            o.fillColor = e.style.backgroundColor;
            append(objects, std::move(o), z);
        }
        switch (e.type) {
        case ElementTitleBlock:
            // Title block cells are laid out along the page axes, so a turned block goes out as
            // one picture. Angles up to a millionth of a degree count as unturned.
            if (std::abs(e.rotation) > 1e-6)
                pictureObject(renderer, layout, e, dpi, objects, z);
            else
                titleBlockObjects(renderer, layout, e, objects, z);
            break;
        case ElementText: {
            if (turnedTextAsPicture && std::abs(e.rotation) > 1e-6) {
                turnedTextPicture(renderer, layout, e, dpi, objects, z);
                // This leaves the switch, not the loop: the border below is still added.
                break;
            }
            DocObject o = textBox(e.x, e.y, e.w, e.h, renderer.expandPlaceholders(utf8(e.text.content), &layout),
                                  e.text);
            o.rotation = e.rotation;
            append(objects, std::move(o), z);
            break;
        }
        case ElementImage: imageObject(e, objects, z); break;
        case ElementShape: shapeObject(e, objects, z); break;
        default: pictureObject(renderer, layout, e, dpi, objects, z); break;
        }
        if (e.style.borderOn) {
            DocObject o = framed(e, DocObject::Shape);
            o.strokeOn = true;
            o.strokeColor = e.style.borderColor;
            o.strokeWidth = e.style.borderWidth;
            append(objects, std::move(o), z);
        }
    }
    return objects;
}

void pictureObject(const LayoutRenderer& renderer, const PrintLayout& layout, const LayoutElement& element,
                   double dpi, std::vector<DocObject>& objects, int& z)
{
    // Bounded like the views' pictures: a sheet-sized element at a high
    // resolution gets a picture that the word processor scales up.
    const QSize pixels = pictureSize(QSizeF(element.w * dpi / 25.4, element.h * dpi / 25.4));
    const QImage image = renderer.renderToImage(element, pixels, &layout, dpi);
    if (image.isNull())
        return;
    DocObject o = framed(element, DocObject::Picture);
    o.pngData = pngOf(image);
    if (!o.pngData.isEmpty())
        append(objects, std::move(o), z);
}

void turnedTextPicture(const LayoutRenderer& renderer, const PrintLayout& layout, const LayoutElement& element,
                       double dpi, std::vector<DocObject>& objects, int& z)
{
    // Lines below the box are drawn on the page as well: the picture reaches
    // down to the last of them. Top-aligned lines keep their places in the
    // taller box, which turns about its own centre, so that centre moves down
    // the turned box by half the added height.
    const double mm = dpi / 25.4;
    // The renderer measures in pixels, so the width goes in as pixels and the height comes back
    // divided into millimetres.
    const double needed = renderer.textHeight(element, element.w * mm, dpi, &layout) / mm;
    // Written as a negated comparison so that NaN also takes the plain path, as do infinite
    // heights and text that fits its box.
    if (!(needed > element.h) || !std::isfinite(needed)) {
        pictureObject(renderer, layout, element, dpi, objects, z);
        return;
    }
    LayoutElement taller = element;
    // Half a millimetre is added below the last line, and the growth is capped at 1000 mm to bound
    // the picture.
    taller.h = std::min(needed + 0.5, element.h + 1000.0);
    const double down = (taller.h - element.h) / 2.0;
    const double angle = element.rotation * M_PI / 180.0;
    // At 90 degrees with 20 mm added, `down` is 10: x and y both drop by 10 mm. The centre of the
    // taller box then lies 10 mm to the left of the old one and at the same height, which is
    // "down" for a box turned clockwise. At 0 degrees x and y stay unchanged.
    taller.x = element.x - down * std::sin(angle);
    taller.y = element.y - down + down * std::cos(angle);
    pictureObject(renderer, layout, taller, dpi, objects, z);
}

void titleBlockObjects(const LayoutRenderer& renderer, const PrintLayout& layout, const LayoutElement& element,
                       std::vector<DocObject>& objects, int& z)
{
    const TextContent& t = element.text;
    QFont base = LayoutRenderer::resolveFont(t.fontFamily);
    const double px = std::round(t.fontSize * measureDpi / 72.0);
    // A 12 point font gives 50 pixels. The limits keep the size valid for Qt, and a size that is
    // not finite falls back to 5 pixels.
    base.setPixelSize(int(std::clamp(std::isfinite(px) ? px : 5.0, 5.0, 100000.0)));
    base.setItalic(t.italic);
    QFont headingFont = base;
    headingFont.setWeight(QFont::Bold);
    headingFont.setPixelSize(std::max(1, int(std::lround(base.pixelSize() * 1.25))));
    const QFontMetricsF metrics(base);
    const double lineHeight = metrics.height();
    const double charWidth = metrics.averageCharWidth();
    const RgbaColor color = t.color;
    const double left = element.x;
    const double width = element.w;
    double y = element.y;

    // Trimmed after the placeholders are expanded, so a heading that expands to blanks takes no
    // room and the rows start at the top of the block.
    const QString heading = renderer.expandPlaceholders(utf8(t.content), &layout).trimmed();
    if (!heading.isEmpty()) {
        // The heading band is two lines of the enlarged bold font high.
        const double h = 2.0 * QFontMetricsF(headingFont).height() / pixelsPerMm;
        DocObject box = textBox(left, y, width, h, heading, t);
        box.fontSize = t.fontSize * 1.25;
        box.bold = true;
        box.alignment = 1;
        box.middle = true;
        append(objects, std::move(box), z);
        append(objects, rule(left, y + h, width, 0.0, color), z);
        y += h;
    }
    const double labelWidth = 0.38 * width;
    // `y` is the running lower edge. The column divider later starts from this remembered top of
    // the rows.
    const double top = y;
    if (!element.titleBlockFields.empty()) {
        const double pad = charWidth / pixelsPerMm;
        const double rowHeight = lineHeight * 1.9 / pixelsPerMm;
        // Half a measuring pixel, about 0.04 mm, is allowed beyond the frame so that rounding does
        // not drop a last row that just fits.
        const double limit = element.y + element.h + 0.5 / pixelsPerMm;
        for (const TitleBlockField& field : element.titleBlockFields) {
            const double bottom = y + rowHeight;
            // The first row that does not fit ends the table; the fields after it are left out.
            if (bottom > limit)
                break;
            // Both cells are inset by one average character width on each side. In a block 100 mm
            // wide the label column takes 38 mm and the value column 62 mm.
            DocObject label = textBox(left + pad, y, labelWidth - 2 * pad, rowHeight,
                                      renderer.expandPlaceholders(utf8(field.label), &layout), t);
            label.bold = true;
            label.alignment = 0;
            label.middle = true;
            append(objects, std::move(label), z);
            DocObject value = textBox(left + labelWidth + pad, y, width - labelWidth - 2 * pad, rowHeight,
                                      renderer.expandPlaceholders(utf8(field.valueTemplate), &layout), t);
            value.bold = false;
            value.alignment = 0;
            value.middle = true;
            append(objects, std::move(value), z);
            append(objects, rule(left, bottom, width, 0.0, color), z);
            y = bottom;
        }
        // Capped at the element's lower edge, as the last row may end slightly beyond it within
        // the allowed tolerance.
        append(objects, rule(left + labelWidth, top, 0.0, std::min(element.y + element.h, y) - top, color), z);
    }
    // Added last so that the frame lies over the ends of the row lines.
    DocObject frame = at(DocObject::Shape, element.x, element.y, element.w, element.h);
    frame.strokeOn = true;
    frame.strokeColor = color;
    frame.strokeWidth = 0.5;
    append(objects, std::move(frame), z);
}

// Rotation, stacking and picture data stay as they are, since one factor for both directions keeps
// all angles. The page size itself is scaled by the caller, which must use the same factor.
void scaleDocObjects(std::vector<DocObject>& objects, double factor)
{
    for (DocObject& o : objects) {
        o.x *= factor;
        o.y *= factor;
        o.w *= factor;
        o.h *= factor;
        o.strokeWidth *= factor;
        o.fontSize *= factor;
    }
}

} // namespace LayoutExporter

} // namespace printlayout
