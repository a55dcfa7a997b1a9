// DOCX package: a WordprocessingML document with one section per page (zero
// margins, the page's own size) whose paragraph carries the page's drawing
// objects as absolutely positioned VML shapes, lines, pictures and text boxes.
#include "layout_document.h"

#include <algorithm>
#include <cmath>

namespace printlayout::LayoutExporter {

namespace {

const char* const xmlHeader = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

int twips(double mm) { return int(std::lround(mm * 1440.0 / 25.4)); }

QString sectionProperties(const QSizeF& size)
{
    return QStringLiteral(R"(<w:sectPr><w:pgSz w:w="%1" w:h="%2"/><w:pgMar w:top="0" w:right="0" w:bottom="0" )"
                          R"(w:left="0" w:header="0" w:footer="0" w:gutter="0"/></w:sectPr>)")
        .arg(twips(size.width()))
        .arg(twips(size.height()));
}

QString contentTypesXml()
{
    return QLatin1String(xmlHeader) +
           QStringLiteral(R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                          R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                          R"(<Default Extension="png" ContentType="image/png"/>)"
                          R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
                          R"(</Types>)");
}

QString packageRelationshipsXml()
{
    return QLatin1String(xmlHeader) +
           QStringLiteral(R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                          R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
                          R"(</Relationships>)");
}

} // namespace

QString vmlStyle(const DocObject& o)
{
    QString style = QStringLiteral("position:absolute;left:%1mm;top:%2mm;width:%3mm;height:%4mm;z-index:%5")
                        .arg(fixed(o.x, 3), fixed(o.y, 3), fixed(o.w, 3), fixed(o.h, 3))
                        .arg(o.z);
    if (std::abs(o.rotation) > 1e-6)
        style += QStringLiteral(";rotation:%1").arg(fixed(o.rotation, 2));
    return style;
}

QString docxTextParagraphs(const DocObject& o)
{
    const QString justification = alignmentName(o.alignment);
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
    for (QString part : o.text.split(QLatin1Char('\n'))) {
        if (part.endsWith(QLatin1Char('\r')))
            part.chop(1);
        out += QStringLiteral(R"(<w:p><w:pPr><w:spacing w:before="0" w:after="0"/><w:jc w:val="%1"/></w:pPr>)"
                              R"(<w:r><w:rPr>%2</w:rPr><w:t xml:space="preserve">%3</w:t></w:r></w:p>)")
                   .arg(justification, runProperties,
                        // A tab character in w:t is only white space to Word.
                        xmlEscape(part).replace(QLatin1Char('\t'),
                                                QLatin1String(R"(</w:t><w:tab/><w:t xml:space="preserve">)")));
    }
    return out;
}

QString docxObjectXml(const DocObject& o, int pictureNumber)
{
    switch (o.kind) {
    case DocObject::TextBox:
        return QStringLiteral(R"(<w:r><w:pict><v:rect style="%1" filled="f" stroked="f"><v:textbox inset="0,0,0,0">)"
                              R"(<w:txbxContent>%2</w:txbxContent></v:textbox><w10:wrap type="none"/></v:rect>)"
                              R"(</w:pict></w:r>)")
            .arg(vmlStyle(o), docxTextParagraphs(o));
    case DocObject::Line:
        return QStringLiteral(R"(<w:r><w:pict><v:line style="position:absolute;z-index:%1" from="%2mm,%3mm" )"
                              R"(to="%4mm,%5mm" strokecolor="#%6" strokeweight="%7pt"><w10:wrap type="none"/>)"
                              R"(</v:line></w:pict></w:r>)")
            .arg(o.z)
            .arg(fixed(o.x, 3), fixed(o.y, 3), fixed(o.x + o.w, 3), fixed(o.y + o.h, 3), hexColor(o.strokeColor),
                 fixed(o.strokeWidth, 2));
    case DocObject::Picture:
        return QStringLiteral(R"(<w:r><w:pict><v:shape style="%1" stroked="f"><v:imagedata r:id="rId%2"/>)"
                              R"(<w10:wrap type="none"/></v:shape></w:pict></w:r>)")
            .arg(vmlStyle(o))
            .arg(pictureNumber);
    default: break;
    }
    const QString name = o.shapeKind == 1 ? QStringLiteral("v:oval") : QStringLiteral("v:rect");
    QString run = QStringLiteral(R"(<w:r><w:pict><%1 style="%2" filled="%3" stroked="%4")")
                      .arg(name, vmlStyle(o), o.fillOn ? QStringLiteral("t") : QStringLiteral("f"),
                           o.strokeOn ? QStringLiteral("t") : QStringLiteral("f"));
    if (o.fillOn)
        run += QStringLiteral(R"( fillcolor="#%1")").arg(hexColor(o.fillColor));
    if (o.strokeOn)
        run += QStringLiteral(R"( strokecolor="#%1" strokeweight="%2pt")")
                   .arg(hexColor(o.strokeColor), fixed(o.strokeWidth, 2));
    run += QLatin1Char('>');
    if (o.fillOn && o.fillColor.a < 255)
        run += QStringLiteral(R"(<v:fill opacity="%1"/>)").arg(fixed(std::max(o.fillColor.a, 0) / 255.0, 3));
    run += QStringLiteral(R"(<w10:wrap type="none"/></%1></w:pict></w:r>)").arg(name);
    return run;
}

QString docxDocumentXml(const std::vector<QSizeF>& pageSizes, const DocPages& objects, QList<QByteArray>& pictures)
{
    QString body;
    const std::size_t count = std::min(pageSizes.size(), objects.size());
    for (std::size_t i = 0; i < count; ++i) {
        QString runs;
        for (const DocObject& o : objects[i]) {
            int number = 0;
            if (o.kind == DocObject::Picture) {
                pictures.append(o.pngData);
                number = int(pictures.size());
            }
            runs += docxObjectXml(o, number);
        }
        body += runs.isEmpty() ? QStringLiteral("<w:p/>") : QStringLiteral("<w:p>%1</w:p>").arg(runs);
        const QString section = sectionProperties(pageSizes[i]);
        body += i + 1 < count ? QStringLiteral("<w:p><w:pPr>%1</w:pPr></w:p>").arg(section) : section;
    }
    return QLatin1String(xmlHeader) +
           QStringLiteral(R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                          R"(xmlns:v="urn:schemas-microsoft-com:vml" xmlns:w10="urn:schemas-microsoft-com:office:word" )"
                          R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                          R"(<w:body>%1</w:body></w:document>)")
               .arg(body);
}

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

bool writeDocx(zip* archive, const std::vector<QSizeF>& pageSizes, const DocPages& objects,
               QList<QByteArray>& keepAlive, QString* error)
{
    QList<QByteArray> pictures;
    const QString document = docxDocumentXml(pageSizes, objects, pictures);
    if (!addZipEntry(archive, QStringLiteral("[Content_Types].xml"), contentTypesXml().toUtf8(), false, keepAlive,
                     error) ||
        !addZipEntry(archive, QStringLiteral("_rels/.rels"), packageRelationshipsXml().toUtf8(), false, keepAlive,
                     error) ||
        !addZipEntry(archive, QStringLiteral("word/document.xml"), document.toUtf8(), false, keepAlive, error) ||
        !addZipEntry(archive, QStringLiteral("word/_rels/document.xml.rels"),
                     docxRelationshipsXml(int(pictures.size())).toUtf8(), false, keepAlive, error))
        return false;
    for (qsizetype i = 0; i < pictures.size(); ++i)
        if (!addZipEntry(archive, QStringLiteral("word/media/image%1.png").arg(i + 1), pictures[i], false, keepAlive,
                         error))
            return false;
    return true;
}

} // namespace printlayout::LayoutExporter
