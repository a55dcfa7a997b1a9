// ODT package: an OpenDocument text whose pages each hold one paragraph with
// the page's drawing objects anchored to that page, every page with its own
// page layout (size, zero margins) and master page.
#include "layout_document.h"

#include <cmath>

namespace printlayout::LayoutExporter {

namespace {

// Builds the XML parts of an OpenDocument text and adds them, with the pictures, to a zip archive.
// writeOdt runs odtContentXml first, because that pass collects the picture data whose count the
// manifest and the picture entries depend on. odtContentXml asks odtObjectXml for a style and an
// element per object, gathering styles and body apart since they belong in different sections. The
// parts refer to each other by numbered names: master pages link content to styles.xml, and
// picture numbers link content, manifest and archive entries, so a change to a name must be made
// in each place.
const char* const xmlHeader = R"(<?xml version="1.0" encoding="UTF-8"?>)";
constexpr double pi = 3.141592653589793;

QString mm(double value) { return fixed(value, 3) + QLatin1String("mm"); }

// Stroke widths come in points, 72 to the inch, so 2 pt gives about 0.706 mm.
QString strokeMm(double points) { return mm(points * 25.4 / 72.0); }

// Position of a framed object: svg:x and svg:y, or, for a rotated object, a
// transform that turns the object's box about its own origin and moves it so
// that its centre stays where the layout has it. ODF turns counter-clockwise
// for a positive angle, the layout clockwise.
QString placement(const DocObject& o)
{
    // Angles below a millionth of a degree count as unrotated. Written as a negated test, it also
    // sends NaN here, so NaN never reaches the transform.
    if (!(std::abs(o.rotation) > 1e-6))
        return QStringLiteral(R"( svg:x="%1" svg:y="%2")").arg(mm(o.x), mm(o.y));
    const double a = o.rotation * pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double hw = o.w / 2.0;
    const double hh = o.h / 2.0;
    // The turn about the box's own origin carries its centre to (c*hw - s*hh, s*hw + c*hh); the
    // shift is the wanted centre minus that point. A 40 x 20 box at (10, 10) turned by 90 degrees
    // has its centre at (30, 20), the turn takes it to (-10, 20), and the shift is (40, 0).
    const double tx = o.x + hw - (c * hw - s * hh);
    const double ty = o.y + hh - (s * hw + c * hh);
    // The angle is in radians, negated for ODF's direction. The raw string needs its x delimiter
    // because the text itself contains a closing bracket followed by a quote.
    return QStringLiteral(R"x( draw:transform="rotate(%1) translate(%2 %3)")x")
        .arg(fixed(-a, 6), mm(tx), mm(ty));
}

// Paragraph text: ODF folds runs of spaces and ignores tabs in plain text,
// so they are written as space and tab elements.
QString odtText(const QString& text)
{
    QString out;
    QString literal;
    // Escapes only the collected plain text, never the markup. It has to run before an element is
    // appended, or text and elements would change order.
    auto flush = [&] {
        out += xmlEscape(literal);
        literal.clear();
    };
    // True only right after a visible character, the one place where a plain space is kept. At the
    // start of the text or after a tab, spaces have to be written as elements.
    bool afterText = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\t')) {
            flush();
            out += QLatin1String("<text:tab/>");
            afterText = false;
            ++i;
            continue;
        }
        if (c != QLatin1Char(' ')) {
            literal += c;
            afterText = true;
            ++i;
            continue;
        }
        qsizetype n = 0;
        while (i < text.size() && text.at(i) == QLatin1Char(' ')) {
            ++n;
            ++i;
        }
        // Three spaces between two letters become one plain space and a space element with count
        // 2; at the start of the text all three go into the element. A single leftover space needs
        // no count, as one is the default.
        if (afterText) {
            literal += QLatin1Char(' ');
            --n;
        }
        if (n > 0) {
            flush();
            out += n == 1 ? QStringLiteral("<text:s/>") : QStringLiteral(R"(<text:s text:c="%1"/>)").arg(n);
        }
        afterText = false;
    }
    flush();
    return out;
}

// Anchoring to the page makes the coordinates count from the page corner rather than from the
// paragraph. The page number is 1-based, and the z-index carries the stacking order of overlapping
// objects.
QString anchor(const DocObject& o, int pageNumber)
{
    return QStringLiteral(R"( text:anchor-type="page" text:anchor-page-number="%1" draw:z-index="%2")")
        .arg(pageNumber)
        .arg(o.z);
}

// The properties are inserted as they are, so callers must pass complete, already escaped
// attributes.
QString graphicStyle(const QString& name, const QString& properties)
{
    return QStringLiteral(R"(<style:style style:name="%1" style:family="graphic"><style:graphic-properties %2/>)"
                          R"(</style:style>)")
        .arg(name, properties);
}

} // namespace

// Returns the style markup first and the element second. The name s must be unique in the
// document, because a text box derives two styles from it, with F for the frame and P for its
// paragraphs, and the other kinds use it unchanged. The picture number is read only for pictures.
std::pair<QString, QString> odtObjectXml(const DocObject& o, int pageNumber, const QString& s, int pictureNumber)
{
    const QString size = QStringLiteral(R"( svg:width="%1" svg:height="%2")").arg(mm(o.w), mm(o.h));
    switch (o.kind) {
    case DocObject::TextBox: {
        // No padding and no automatic growth, so that the frame keeps the size and text position
        // of the layout even when the text is too long for it.
        const QString styles =
            graphicStyle(s + QLatin1Char('F'),
                         QStringLiteral(R"(draw:fill="none" draw:stroke="none" fo:padding="0mm" )"
                                        R"(draw:auto-grow-height="false")")) +
            QStringLiteral(R"(<style:style style:name="%1P" style:family="paragraph">)"
                           R"(<style:paragraph-properties fo:text-align="%2"/><style:text-properties )"
                           R"(fo:font-family="%3" fo:font-size="%4pt" fo:font-weight="%5" fo:font-style="%6" )"
                           R"(fo:color="#%7"/></style:style>)")
                .arg(s, alignmentName(o.alignment), xmlEscape(o.fontFamily), fixed(o.fontSize, 1),
                     o.bold ? QStringLiteral("bold") : QStringLiteral("normal"),
                     o.italic ? QStringLiteral("italic") : QStringLiteral("normal"), hexColor(o.textColor));
        QString paragraphs;
        // Each line becomes a paragraph of its own. Empty lines are kept, and an empty text still
        // gives one empty paragraph. With Windows line ends a carriage return is left at the end
        // of each part and is cut off.
        for (QString part : o.text.split(QLatin1Char('\n'))) {
            if (part.endsWith(QLatin1Char('\r')))
                part.chop(1);
            // Both values go into one arg call, which replaces the markers in a single pass.
            // Chained calls would also replace a percent marker that the user typed in the text.
            paragraphs += QStringLiteral(R"(<text:p text:style-name="%1P">%2</text:p>)").arg(s, odtText(part));
        }
        return {styles, QStringLiteral(R"(<draw:frame draw:style-name="%1F"%2%3%4><draw:text-box>%5</draw:text-box>)"
                                       R"(</draw:frame>)")
                            .arg(s, size, placement(o), anchor(o, pageNumber), paragraphs)};
    }
    // A line is given by its two end points, from (x, y) to (x + w, y + h), so it takes neither
    // the size attributes nor placement.
    case DocObject::Line:
        return {graphicStyle(s, QStringLiteral(R"(draw:stroke="solid" svg:stroke-color="#%1" svg:stroke-width="%2")")
                                    .arg(hexColor(o.strokeColor), strokeMm(o.strokeWidth))),
                QStringLiteral(R"(<draw:line draw:style-name="%1" svg:x1="%2" svg:y1="%3" svg:x2="%4" svg:y2="%5"%6/>)")
                    .arg(s, mm(o.x), mm(o.y), mm(o.x + o.w), mm(o.y + o.h), anchor(o, pageNumber))};
    // The path must match the entry name used in writeOdt and in the manifest, or the picture is
    // not found.
    case DocObject::Picture:
        return {graphicStyle(s, QStringLiteral(R"(draw:fill="none" draw:stroke="none")")),
                QStringLiteral(R"(<draw:frame draw:style-name="%1"%2%3%4><draw:image )"
                               R"(xlink:href="Pictures/image%5.png" xlink:type="simple" xlink:show="embed" )"
                               R"(xlink:actuate="onLoad"/></draw:frame>)")
                    .arg(s, size, placement(o), anchor(o, pageNumber), QString::number(pictureNumber))};
    // The remaining kinds are shapes and are written below the switch.
    default: break;
    }
    // Fill and stroke are stated even when off, so that no default of the reading program steps
    // in.
    QString properties = QStringLiteral(R"(draw:fill="%1" draw:stroke="%2")")
                             .arg(o.fillOn ? QStringLiteral("solid") : QStringLiteral("none"),
                                  o.strokeOn ? QStringLiteral("solid") : QStringLiteral("none"));
    if (o.fillOn) {
        properties += QStringLiteral(R"( draw:fill-color="#%1")").arg(hexColor(o.fillColor));
        // Alpha 0 to 255 becomes a whole percentage, rounded down: 128 gives 50. Full alpha needs
        // no attribute, and a negative value is raised to 0.
        if (o.fillColor.a < 255)
            properties += QStringLiteral(R"( draw:opacity="%1%")").arg(std::max(o.fillColor.a, 0) * 100 / 255);
    }
    if (o.strokeOn)
        properties += QStringLiteral(R"( svg:stroke-color="#%1" svg:stroke-width="%2")")
                          .arg(hexColor(o.strokeColor), strokeMm(o.strokeWidth));
    const QString element = o.shapeKind == 1 ? QStringLiteral("draw:ellipse") : QStringLiteral("draw:rect");
    return {graphicStyle(s, properties), QStringLiteral(R"(<%1 draw:style-name="%2"%3%4%5/>)")
                                             .arg(element, s, size, placement(o), anchor(o, pageNumber))};
}

// Appends the PNG data to pictures in the order of use. An object's number is its position in that
// list plus one, so the list should come in empty and must keep its order afterwards.
QString odtContentXml(const DocPages& objects, QList<QByteArray>& pictures)
{
    QString styles;
    QString body;
    // Runs on across pages, because style names have to be unique in the whole document, not just
    // within a page.
    int counter = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const int n = int(i) + 1;
        QString frames;
        for (const DocObject& o : objects[i]) {
            const QString name = QStringLiteral("Obj%1").arg(++counter);
            int number = 0;
            if (o.kind == DocObject::Picture) {
                // Appending comes before reading the size, which makes the first picture number 1.
                pictures.append(o.pngData);
                number = int(pictures.size());
            }
            const auto [style, element] = odtObjectXml(o, n, name, number);
            styles += style;
            frames += element;
        }
        QString attribute;
        // The first paragraph needs no break and takes the Standard master page. Each later one
        // starts a new page and switches to its own master, such as MP2, which also sets that
        // page's size. Without it the page would keep the previous format.
        if (i > 0) {
            const QString breakStyle = QStringLiteral("PBreak%1").arg(n);
            styles += QStringLiteral(R"(<style:style style:name="%1" style:family="paragraph" )"
                                     R"(style:master-page-name="MP%2"><style:paragraph-properties )"
                                     R"(fo:break-before="page"/></style:style>)")
                          .arg(breakStyle)
                          .arg(n);
            attribute = QStringLiteral(R"( text:style-name="%1")").arg(breakStyle);
        }
        // Written for a page without objects too, since the paragraph is what creates the page;
        // leaving it out would shift the page numbers of later anchors.
        body += QStringLiteral("<text:p%1>%2</text:p>").arg(attribute, frames);
    }
    return QLatin1String(xmlHeader) +
           QStringLiteral(R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
                          R"(xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" )"
                          R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
                          R"(xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" )"
                          R"(xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" )"
                          R"(xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" )"
                          R"(xmlns:xlink="http://www.w3.org/1999/xlink" office:version="1.2">)"
                          R"(<office:automatic-styles>%1</office:automatic-styles>)"
                          R"(<office:body><office:text>%2</office:text></office:body></office:document-content>)")
               .arg(styles, body);
}

// Lists the package itself, both XML parts and the pictures. The mimetype entry and the manifest
// are left out, as ODF does not need them listed.
QString odtManifestXml(int pictureCount)
{
    QString out =
        QLatin1String(xmlHeader) +
        QStringLiteral(R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" )"
                       R"(manifest:version="1.2">)"
                       R"(<manifest:file-entry manifest:full-path="/" manifest:version="1.2" )"
                       R"(manifest:media-type="application/vnd.oasis.opendocument.text"/>)"
                       R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
                       R"(<manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>)");
    for (int n = 1; n <= pictureCount; ++n)
        out += QStringLiteral(R"(<manifest:file-entry manifest:full-path="Pictures/image%1.png" )"
                              R"(manifest:media-type="image/png"/>)")
                   .arg(n);
    return out + QLatin1String("</manifest:manifest>");
}

// The sizes must be in the same order and number as the object pages given to odtContentXml,
// because page n there asks for the master page numbered n here.
QString odtStylesXml(const std::vector<QSizeF>& pageSizes)
{
    QString layouts;
    QString masters;
    for (std::size_t i = 0; i < pageSizes.size(); ++i) {
        const int n = int(i) + 1;
        const QString layoutName = QStringLiteral("PL%1").arg(n);
        layouts += QStringLiteral(R"(<style:page-layout style:name="%1"><style:page-layout-properties )"
                                  R"(fo:page-width="%2mm" fo:page-height="%3mm" fo:margin="0mm"/></style:page-layout>)")
                       .arg(layoutName, fixed(pageSizes[i].width(), 2), fixed(pageSizes[i].height(), 2));
        // Standard is the master a document starts with when its first paragraph names none, as is
        // the case here. Page 1 therefore uses that name and the others use MP2, MP3 and so on.
        masters += QStringLiteral(R"(<style:master-page style:name="%1" style:page-layout-name="%2"/>)")
                       .arg(n == 1 ? QStringLiteral("Standard") : QStringLiteral("MP%1").arg(n), layoutName);
    }
    return QLatin1String(xmlHeader) +
           QStringLiteral(R"(<office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
                          R"(xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" )"
                          R"(xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2">)"
                          R"(<office:automatic-styles>%1</office:automatic-styles>)"
                          R"(<office:master-styles>%2</office:master-styles></office:document-styles>)")
               .arg(layouts, masters);
}

// Only adds entries and leaves closing the archive to the caller, also after a failure, when the
// earlier entries are already in it. libzip reads entry data on closing, so keepAlive belongs to
// the caller and must live until then.
bool writeOdt(zip* archive, const std::vector<QSizeF>& pageSizes, const DocPages& objects,
              QList<QByteArray>& keepAlive, QString* error)
{
    QList<QByteArray> pictures;
    const QString content = odtContentXml(objects, pictures);
    // ODF wants mimetype as the first entry and uncompressed, so that the file type can be read at
    // a fixed place; it is the one entry passed with true. The chain stops at the first entry that
    // fails.
    if (!addZipEntry(archive, QStringLiteral("mimetype"), QByteArrayLiteral("application/vnd.oasis.opendocument.text"),
                     true, keepAlive, error) ||
        !addZipEntry(archive, QStringLiteral("META-INF/manifest.xml"), odtManifestXml(int(pictures.size())).toUtf8(),
                     false, keepAlive, error) ||
        !addZipEntry(archive, QStringLiteral("content.xml"), content.toUtf8(), false, keepAlive, error) ||
        !addZipEntry(archive, QStringLiteral("styles.xml"), odtStylesXml(pageSizes).toUtf8(), false, keepAlive, error))
        return false;
    // The list counts from 0 and the names from 1, matching the numbers given out in
    // odtContentXml.
    for (qsizetype i = 0; i < pictures.size(); ++i)
        if (!addZipEntry(archive, QStringLiteral("Pictures/image%1.png").arg(i + 1), pictures[i], false, keepAlive,
                         error))
            return false;
    return true;
}

} // namespace printlayout::LayoutExporter
