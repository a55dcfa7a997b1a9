#pragma once
// A DXF text drawing of AutoCAD 2000 (AC1015) with two raster images, lines
// and texts in model space. Pure text: no widgets, no VTK.

#include <QByteArray>
#include <QString>

#include <vector>

struct DxfImage {
    QString path;         // full path of the PNG file
    double x = 0, y = 0;  // lower-left corner in drawing units
    double width = 0, height = 0;  // extent in drawing units
    int pixelsX = 0, pixelsY = 0;
};

class DxfWriter {
public:
    // Drawing extents: the section spans (0, 0) .. (w, h).
    DxfWriter(double w, double h);

    void addLine(double x1, double y1, double x2, double y2);
    // hAlign 0 left, 1 centred, 2 right; rotation in degrees.
    void addText(double x, double y, double height, const QString& text, int hAlign = 0, double rotation = 0);
    void setImages(const DxfImage& section, const DxfImage& scaleBar);

    // The whole file. Handles of lines and texts run from hexadecimal 80 in
    // the order they were added.
    QByteArray toBytes() const;

    int entityCount() const { return handle - 0x80; }

private:
    QByteArray entities;
    int handle = 0x80;
    double w, h;
    DxfImage images[2];
};

// A DXF text value: ASCII as is, every other character as \U+XXXX (the
// escape AutoCAD 2000 drawings use with the ANSI_1252 code page).
QByteArray dxfText(const QString& text);
