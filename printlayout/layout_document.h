#pragma once
// Word-processor exports of a print layout. Every export page becomes a list of
// positioned drawing objects (text boxes, rectangles, ellipses, lines and PNG
// pictures) that the DOCX and ODT writers store as native, editable objects of
// the page. Text, shape, image elements and unrotated title blocks stay native;
// data elements and rotated title blocks (in DOCX also rotated texts) become
// pictures at the export resolution. Coordinates are page millimetres from the top-left corner.

#include "layout_exporter.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

#include <utility>
#include <vector>

struct zip;

namespace printlayout {

class LayoutRenderer;

struct DocObject {
    enum Kind { TextBox = 0, Shape = 1, Line = 2, Picture = 3 };
    int kind = Shape;
    double x = 0.0; // a line runs from (x, y) to (x + w, y + h)
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    double rotation = 0.0; // degrees, clockwise about the centre
    int z = 0;             // stacking position on the page, 0 at the bottom
    int shapeKind = 0;     // 0 rectangle, 1 ellipse
    bool fillOn = false;
    RgbaColor fillColor{255, 255, 255, 255};
    bool strokeOn = false;
    RgbaColor strokeColor{255, 255, 255, 255};
    double strokeWidth = 1.0; // points
    QString text;             // line feeds separate paragraphs
    QString fontFamily;
    double fontSize = 12.0; // points
    bool bold = false;
    bool italic = false;
    RgbaColor textColor{255, 255, 255, 255};
    int alignment = 0; // 0 left, 1 centre, 2 right
    bool middle = false; // text-box lines centred vertically (title block cells)
    QByteArray pngData;
};

using DocPages = std::vector<std::vector<DocObject>>;

namespace LayoutExporter {

// Word refuses pages with a side above 22 inches.
constexpr double wordMaxPageSideMm = 558.8;

// ---- Drawing objects.
// The objects of one export page in stacking order (z = 0, 1, 2, ...). The
// caller applies the export page to the renderer first. With
// `turnedTextAsPicture` a turned text element becomes a turned picture (for
// word processors that turn a text box's frame but not its text).
std::vector<DocObject> buildDocObjects(const PrintLayout& layout, const LayoutRenderer& renderer,
                                       const ExportPage& page, double dpi, bool turnedTextAsPicture = false);
// Appends the element rendered as a PNG picture (nothing for an empty image).
void pictureObject(const LayoutRenderer& renderer, const PrintLayout& layout, const LayoutElement& element,
                   double dpi, std::vector<DocObject>& objects, int& z);
// Appends a turned text element as a turned picture that holds every line,
// also those that run on below the element's box.
void turnedTextPicture(const LayoutRenderer& renderer, const PrintLayout& layout, const LayoutElement& element,
                       double dpi, std::vector<DocObject>& objects, int& z);
// Appends the native text boxes and lines of an unrotated title block.
void titleBlockObjects(const LayoutRenderer& renderer, const PrintLayout& layout, const LayoutElement& element,
                       std::vector<DocObject>& objects, int& z);
// Shrinks a page and its objects by `factor` (positions, sizes, strokes, fonts).
void scaleDocObjects(std::vector<DocObject>& objects, double factor);

// ---- Shared package helpers.
// Adds an entry read from a copy of `bytes` kept in `keepAlive` until the
// archive is closed; `store` writes it uncompressed.
bool addZipEntry(zip* archive, const QString& name, const QByteArray& bytes, bool store,
                 QList<QByteArray>& keepAlive, QString* error);
// Six lower-case hex digits rrggbb, alpha dropped.
QString hexColor(const RgbaColor& color);
// "center", "right" or "left".
QString alignmentName(int alignment);
// Escapes & < > " for XML and drops the characters XML cannot hold (control
// characters other than tab, line feed and carriage return, U+FFFE, U+FFFF and
// unpaired surrogates). Apostrophes stay.
QString xmlEscape(const QString& text);
// Fixed-point number with a full stop, whatever the locale.
QString fixed(double value, int decimals);

// ---- DOCX (WordprocessingML with DrawingML objects anchored to the page).
bool writeDocx(zip* archive, const std::vector<QSizeF>& pageSizes, const DocPages& objects,
               QList<QByteArray>& keepAlive, QString* error);
QString docxDocumentXml(const std::vector<QSizeF>& pageSizes, const DocPages& objects, QList<QByteArray>& pictures);
QString docxRelationshipsXml(int pictureCount);
// One run holding the object; `objectId` must be unique in the document.
QString docxObjectXml(const DocObject& object, int pictureNumber, int objectId);
// The run of an anchored drawing around `graphic`, at the object's place.
QString drawingAnchor(const DocObject& object, int objectId, const QString& graphic);
// The DrawingML transform of the object's box, turned when `turned` is set.
QString drawingTransform(const DocObject& object, bool turned, const QString& flips);
QString docxTextParagraphs(const DocObject& object);

// ---- ODT (OpenDocument text with draw objects anchored to their page).
bool writeOdt(zip* archive, const std::vector<QSizeF>& pageSizes, const DocPages& objects,
              QList<QByteArray>& keepAlive, QString* error);
QString odtContentXml(const DocPages& objects, QList<QByteArray>& pictures);
// The object's automatic style(s) and its drawing element.
std::pair<QString, QString> odtObjectXml(const DocObject& object, int pageNumber, const QString& styleName,
                                         int pictureNumber);
QString odtManifestXml(int pictureCount);
QString odtStylesXml(const std::vector<QSizeF>& pageSizes);

} // namespace LayoutExporter

} // namespace printlayout
