// DOCX package: a WordprocessingML document with one section per page (zero
// margins, the page's own size) whose paragraph carries the page's drawing
// objects as DrawingML shapes, lines, pictures and text boxes anchored to the
// page, each with its own id.
#include "layout_document.h"

#include <algorithm>
#include <cmath>

namespace printlayout::LayoutExporter {

namespace {

const char* const xmlHeader = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

// Twentieths of a point, 1440 to the inch: 210 mm gives 11906.
int twips(double mm) { return int(std::lround(mm * 1440.0 / 25.4)); }

// English metric units: 36000 to the millimetre.
qint64 emu(double mm) { return std::isfinite(mm) ? qint64(std::llround(std::clamp(mm, -1e6, 1e6) * 36000.0)) : 0; }

// DrawingML counts opacity in thousandths of a percent, so an alpha of 128 becomes 50196. An
// opaque colour needs no alpha element, and a negative alpha counts as fully transparent.
QString solidFill(const RgbaColor& c)
{
    const QString alpha = c.a < 255 ? QStringLiteral(R"(<a:alpha val="%1"/>)")
                                          .arg(qint64(std::llround(std::max(c.a, 0) * 100000.0 / 255.0)))
                                    : QString();
    return QStringLiteral(R"(<a:solidFill><a:srgbClr val="%1">%2</a:srgbClr></a:solidFill>)").arg(hexColor(c), alpha);
}

// A stroke that is off is written as an explicit empty line rather than left out, so no default
// outline can apply.
QString outline(bool on, const RgbaColor& c, double points)
{
    if (!on)
        return QStringLiteral("<a:ln><a:noFill/></a:ln>");
    // Line widths are in English metric units, 12700 to the point: half a point gives 6350.
    // Negative widths and those that are not finite become 0.
    const double width = std::isfinite(points) ? std::max(points, 0.0) : 0.0;
    return QStringLiteral(R"(<a:ln w="%1">%2</a:ln>)").arg(qint64(std::llround(width * 12700.0))).arg(solidFill(c));
}

// Opening half of the wrapper around text boxes, lines and shapes; the closing constant must
// follow the content. The prefixes used here are declared on the root element of the document.
const char* const shapeGraphicOpen =
    R"(<a:graphic><a:graphicData uri="http://schemas.microsoft.com/office/word/2010/wordprocessingShape"><wps:wsp>)";
const char* const shapeGraphicClose = "</wps:wsp></a:graphicData></a:graphic>";

// The margins are zero because the page-sized section exists to carry drawings, which are
// positioned from the page's edge and not from the margins.
QString sectionProperties(const QSizeF& size)
{
    return QStringLiteral(R"(<w:sectPr><w:pgSz w:w="%1" w:h="%2"/><w:pgMar w:top="0" w:right="0" w:bottom="0" )"
                          R"(w:left="0" w:header="0" w:footer="0" w:gutter="0"/></w:sectPr>)")
        .arg(twips(size.width()))
        .arg(twips(size.height()));
}

// The PNG default covers every picture by its extension, so the list does not grow with the number
// of pictures. The main document part needs its own entry because its type cannot be told from its
// extension.
QString contentTypesXml()
{
    return QLatin1String(xmlHeader) +
           QStringLiteral(R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                          R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                          R"(<Default Extension="png" ContentType="image/png"/>)"
                          R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
                          R"(</Types>)");
}

// Leads a reader from the package to the main document. The target must match the entry name used
// in writeDocx.
QString packageRelationshipsXml()
{
    return QLatin1String(xmlHeader) +
           QStringLiteral(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                          R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
                          R"(</Relationships>)");
}

} // namespace

QString drawingAnchor(const DocObject& o, int objectId, const QString& graphic)
{
    // The anchor holds the object's unturned box on the page; the graphic's
    // transform turns it about its centre.
    const double left = std::min(o.x, o.x + o.w);
    const double top = std::min(o.y, o.y + o.h);
    // The graphic is inserted last on purpose. It can hold user text, and a "%1" in that text
    // would be taken for a placeholder by any later arg call. The stacking height is z + 1 and so
    // starts at 1.
    return QStringLiteral(R"(<w:r><w:drawing><wp:anchor distT="0" distB="0" distL="0" distR="0" simplePos="0" )"
                          R"(relativeHeight="%1" behindDoc="0" locked="0" layoutInCell="1" allowOverlap="1">)"
                          R"(<wp:simplePos x="0" y="0"/>)"
                          R"(<wp:positionH relativeFrom="page"><wp:posOffset>%2</wp:posOffset></wp:positionH>)"
                          R"(<wp:positionV relativeFrom="page"><wp:posOffset>%3</wp:posOffset></wp:positionV>)"
                          R"(<wp:extent cx="%4" cy="%5"/><wp:effectExtent l="0" t="0" r="0" b="0"/><wp:wrapNone/>)"
                          R"(<wp:docPr id="%6" name="Object %6"/><wp:cNvGraphicFramePr/>%7</wp:anchor></w:drawing></w:r>)")
        .arg(qint64(o.z) + 1)
        .arg(emu(left))
        .arg(emu(top))
        .arg(emu(std::abs(o.w)))
        .arg(emu(std::abs(o.h)))
        .arg(objectId)
        .arg(graphic);
}

QString drawingTransform(const DocObject& o, bool turned, const QString& flips)
{
    QString rotation;
    // Lines pass `turned` as false, since their end points already include the rotation.
    if (turned && std::abs(o.rotation) > 1e-6) {
        // Brings the angle into the range from 0 up to 360 degrees: -90 becomes 270, written as
        // 16200000 in sixty-thousandths of a degree.
        double degrees = std::fmod(o.rotation, 360.0);
        if (degrees < 0)
            degrees += 360.0;
        // The remainder catches an angle just under 360 degrees that rounds up to a full turn,
        // which is then written as 0.
        rotation = QStringLiteral(R"( rot="%1")").arg(qint64(std::llround(degrees * 60000.0)) % 21600000);
    }
    // The offset stays zero because the anchor already places the object on the page; the extent
    // repeats the anchor's.
    return QStringLiteral(R"(<a:xfrm%1%2><a:off x="0" y="0"/><a:ext cx="%3" cy="%4"/></a:xfrm>)")
        .arg(rotation, flips)
        .arg(emu(std::abs(o.w)))
        .arg(emu(std::abs(o.h)));
}

QString docxTextParagraphs(const DocObject& o)
{
    const QString justification = alignmentName(o.alignment);
    // Word stores font sizes in half points, so 12.5 points becomes 25. A size that is not finite
    // falls back to 24, which is 12 points, and the clamp below keeps the result between 1 and
    // 1638 points.
    const double halfPoints = std::isfinite(o.fontSize) ? std::round(o.fontSize * 2.0) : 24.0;
    QString runProperties =
        QStringLiteral(R"(<w:rFonts w:ascii="%1" w:hAnsi="%1" w:cs="%1"/><w:sz w:val="%2"/><w:szCs w:val="%2"/>)"
                       R"(<w:color w:val="%3"/>)")
            .arg(xmlEscape(o.fontFamily), QString::number(qint64(std::clamp(halfPoints, 2.0, 3276.0))),
                 hexColor(o.textColor));
    if (o.bold)
        runProperties += QLatin1String("<w:b/><w:bCs/>");
    if (o.italic)
        runProperties += QLatin1String("<w:i/><w:iCs/>");
    QString out;
    // Empty parts are kept, so blank lines survive as empty paragraphs. Empty text still yields
    // one paragraph, which the text box content needs to be valid.
    for (QString part : o.text.split(QLatin1Char('\n'))) {
        // Removes the carriage return left over when the text has Windows line ends.
        if (part.endsWith(QLatin1Char('\r')))
            part.chop(1);
        // All values go in through a single arg call, so a "%2" typed by the user is not replaced.
        // Tabs are exchanged after escaping because the inserted markup must not be escaped
        // itself: "a", tab, "b" becomes two text elements with a tab element between them.
        out += QStringLiteral(R"(<w:p><w:pPr><w:spacing w:before="0" w:after="0"/><w:jc w:val="%1"/></w:pPr>)"
                              R"(<w:r><w:rPr>%2</w:rPr><w:t xml:space="preserve">%3</w:t></w:r></w:p>)")
                   .arg(justification, runProperties,
                        // A tab character in w:t is only white space to Word.
                        xmlEscape(part).replace(QLatin1Char('\t'),
                                                QLatin1String(R"(</w:t><w:tab/><w:t xml:space="preserve">)")));
    }
    return out;
}

// Chooses the graphic by kind and wraps it in an anchored run. `pictureNumber` matters to pictures
// alone; the other kinds get 0 from docxDocumentXml. An unknown kind is drawn as a shape.
QString docxObjectXml(const DocObject& o, int pictureNumber, int objectId)
{
    switch (o.kind) {
    case DocObject::TextBox:
        // A text box turns as a whole, its text with it.
        return drawingAnchor(
            o, objectId,
            QLatin1String(shapeGraphicOpen) +
                QStringLiteral(R"(<wps:cNvSpPr txBox="1"/><wps:spPr>%1<a:prstGeom prst="rect"><a:avLst/></a:prstGeom>)"
                               R"(<a:noFill/><a:ln><a:noFill/></a:ln></wps:spPr><wps:txbx><w:txbxContent>%2)"
                               R"(</w:txbxContent></wps:txbx><wps:bodyPr rot="0" vert="horz" wrap="square" lIns="0" )"
                               R"(tIns="0" rIns="0" bIns="0" anchor="%3" anchorCtr="0" upright="0"><a:noAutofit/>)"
                               R"(</wps:bodyPr>)")
                    .arg(drawingTransform(o, true, {}), docxTextParagraphs(o),
                         o.middle ? QStringLiteral("ctr") : QStringLiteral("t")) +
                QLatin1String(shapeGraphicClose));
    case DocObject::Line: {
        // A line runs from (x, y) to (x + w, y + h) and is never turned.
        const bool rising = (o.w < 0) != (o.h < 0);
        return drawingAnchor(o, objectId,
                             QLatin1String(shapeGraphicOpen) +
                                 QStringLiteral(R"(<wps:cNvCnPr/><wps:spPr>%1<a:prstGeom prst="line"><a:avLst/>)"
                                                R"(</a:prstGeom>%2</wps:spPr><wps:bodyPr/>)")
                                     .arg(drawingTransform(o, false, rising ? QStringLiteral(R"( flipV="1")")
                                                                            : QString()),
                                          outline(true, o.strokeColor, o.strokeWidth)) +
                                 QLatin1String(shapeGraphicClose));
    }
    // The relationship id is built from the picture number, which must agree with
    // docxRelationshipsXml and with the file name given in writeDocx. The picture is stretched to
    // fill the object's box, so its pixel count does not affect its size on the page.
    case DocObject::Picture:
        return drawingAnchor(
            o, objectId,
            QStringLiteral(R"(<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
                           R"(<pic:pic><pic:nvPicPr><pic:cNvPr id="%1" name="Picture %1"/><pic:cNvPicPr/></pic:nvPicPr>)"
                           R"(<pic:blipFill><a:blip r:embed="rId%2"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>)"
                           R"(<pic:spPr>%3<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>)"
                           R"(</a:graphicData></a:graphic>)")
                .arg(objectId)
                .arg(pictureNumber)
                .arg(drawingTransform(o, true, {})));
    default: break;
    }
    // Reached by shapes and by unknown kinds. A missing fill is stated outright, so that a shape
    // used as a border leaves what lies below it visible.
    return drawingAnchor(o, objectId,
                         QLatin1String(shapeGraphicOpen) +
                             QStringLiteral(R"(<wps:cNvSpPr/><wps:spPr>%1<a:prstGeom prst="%2"><a:avLst/></a:prstGeom>)"
                                            R"(%3%4</wps:spPr><wps:bodyPr/>)")
                                 .arg(drawingTransform(o, true, {}),
                                      o.shapeKind == 1 ? QStringLiteral("ellipse") : QStringLiteral("rect"),
                                      o.fillOn ? solidFill(o.fillColor) : QStringLiteral("<a:noFill/>"),
                                      outline(o.strokeOn, o.strokeColor, o.strokeWidth)) +
                             QLatin1String(shapeGraphicClose));
}

// Fills `pictures` as a side effect, in the order in which the numbers are given out. The caller
// must add the picture files in that same order.
QString docxDocumentXml(const std::vector<QSizeF>& pageSizes, const DocPages& objects, QList<QByteArray>& pictures)
{
    QString body;
    // Should the two lists differ in length, the surplus entries of the longer one are ignored.
    const std::size_t count = std::min(pageSizes.size(), objects.size());
    int objectId = 0; // unique in the document
    for (std::size_t i = 0; i < count; ++i) {
        QString runs;
        for (const DocObject& o : objects[i]) {
            int number = 0;
            if (o.kind == DocObject::Picture) {
                pictures.append(o.pngData);
                // Numbers start at 1 and run on through the whole document: if the first page
                // holds two pictures, the first one on the next page is number 3.
                number = int(pictures.size());
            }
            runs += docxObjectXml(o, number, ++objectId);
        }
        // All objects of a page hang on one paragraph, so they share its page. A page without
        // objects still gets an empty paragraph to stand for it.
        body += runs.isEmpty() ? QStringLiteral("<w:p/>") : QStringLiteral("<w:p>%1</w:p>").arg(runs);
        const QString section = sectionProperties(pageSizes[i]);
        // In WordprocessingML a section ends at the paragraph that holds its properties, while the
        // last section's properties stand directly in the body. Three pages thus give two such
        // paragraphs and one closing element.
        body += i + 1 < count ? QStringLiteral("<w:p><w:pPr>%1</w:pPr></w:p>").arg(section) : section;
    }
    return QLatin1String(xmlHeader) +
           QStringLiteral(R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                          R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
                          R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
                          R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
                          R"(xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture" )"
                          R"(xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape">)"
                          R"(<w:body>%1</w:body></w:document>)")
               .arg(body);
}

// Declares rId1 up to the picture count, each pointing to the image file with the same number. A
// count of zero gives an empty but valid list.
QString docxRelationshipsXml(int pictureCount)
{
    QString out = QLatin1String(xmlHeader) +
                  QStringLiteral(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)");
    for (int n = 1; n <= pictureCount; ++n)
        out += QStringLiteral(R"(<Relationship Id="rId%1" )"
                              R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" )"
                              R"(Target="media/image%1.png"/>)")
                   .arg(n);
    return out + QLatin1String("</Relationships>");
}

// Stops at the first entry that fails. The message is then already set by addZipEntry, and the
// caller discards the archive.
bool writeDocx(zip* archive, const std::vector<QSizeF>& pageSizes, const DocPages& objects,
               QList<QByteArray>& keepAlive, QString* error)
{
    QList<QByteArray> pictures;
    // Has to run before the entries are added, because it collects the pictures that the
    // relationship list and the media files are made from.
    const QString document = docxDocumentXml(pageSizes, objects, pictures);
    if (!addZipEntry(archive, QStringLiteral("[Content_Types].xml"), contentTypesXml().toUtf8(), false, keepAlive,
                     error) ||
        !addZipEntry(archive, QStringLiteral("_rels/.rels"), packageRelationshipsXml().toUtf8(), false, keepAlive,
                     error) ||
        !addZipEntry(archive, QStringLiteral("word/document.xml"), document.toUtf8(), false, keepAlive, error) ||
        !addZipEntry(archive, QStringLiteral("word/_rels/document.xml.rels"),
                     docxRelationshipsXml(int(pictures.size())).toUtf8(), false, keepAlive, error))
        return false;
    // The zero-based index becomes the one-based number that the relationships use.
    for (qsizetype i = 0; i < pictures.size(); ++i)
        if (!addZipEntry(archive, QStringLiteral("word/media/image%1.png").arg(i + 1), pictures[i], false, keepAlive,
                         error))
            return false;
    return true;
}

} // namespace printlayout::LayoutExporter
