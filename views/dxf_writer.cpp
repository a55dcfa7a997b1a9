/*
 * Builds a DXF drawing as text, made of pairs of a group code and a value. addLine and addText
 * append finished records to a buffer and take their handles from a counter that starts at 80
 * hexadecimal. toBytes writes the fixed sections around that buffer and adds the two images, whose
 * handles and those of the tables are constants up to 45 hexadecimal, below the counter. It
 * changes no member, so it can be called again after further additions.
 */
#include "dxf_writer.h"

#include <cmath>

namespace {

// Handles are written as upper-case hexadecimal without a prefix: 27 becomes 1B.
QByteArray hex(int v) { return QByteArray::number(v, 16).toUpper(); }

QByteArray real(double v)
{
    // Text such as "nan" or "inf" is not a number to a DXF reader, so such a value is written as
    // 0.
    if (!std::isfinite(v))
        v = 0;
    return QByteArray::number(v, 'f', 6);
}

// Appends group pairs to a buffer it refers to but does not own. Code and value each take a line:
// r(10, 1.5) adds "10" and then "1.500000". The other methods all go through g.
struct Out {
    QByteArray& b;
    void g(int code, const QByteArray& value)
    {
        b += QByteArray::number(code);
        b += "\r\n";
        b += value;
        b += "\r\n";
    }
    void s(int code, const char* value) { g(code, QByteArray(value)); }
    void r(int code, double v) { g(code, real(v)); }
    void i(int code, int v) { g(code, QByteArray::number(v)); }
};

// Type, handle, owner (the model space), layer "0" and subclass of an entity.
void entityHeader(Out& o, const char* type, const char* subclass, int handle)
{
    o.s(0, type);
    o.g(5, hex(handle));
    // The handle of the *Model_Space block record that toBytes writes; the two must change
    // together.
    o.s(330, "1B");
    o.s(100, "AcDbEntity");
    o.s(8, "0");
    o.s(100, subclass);
}

} // namespace

QByteArray dxfText(const QString& text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // A line break inside a value would end it and shift all later pairs, so it becomes a
        // space.
        if (u == '\r' || u == '\n')
            out += ' ';
        else if (u < 0x80)
            out += char(u);
        else
            out += "\\U+" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
    }
    return out;
}

DxfWriter::DxfWriter(double width, double height) : w(width), h(height) {}

void DxfWriter::addLine(double x1, double y1, double x2, double y2)
{
    Out o{entities};
    // The counter ends up one past the last handle used, which is the value toBytes gives as the
    // next free one.
    entityHeader(o, "LINE", "AcDbLine", handle++);
    o.r(10, x1);
    o.r(20, y1);
    o.r(30, 0);
    o.r(11, x2);
    o.r(21, y2);
    o.r(31, 0);
}

void DxfWriter::addText(double x, double y, double height, const QString& text, int hAlign, double rotation)
{
    Out o{entities};
    entityHeader(o, "TEXT", "AcDbText", handle++);
    o.r(10, x);
    o.r(20, y);
    o.r(30, 0);
    o.r(40, height);
    o.g(1, dxfText(text));
    // Names the entry "Standard" of the STYLE table; DXF symbol names ignore case.
    o.s(7, "STANDARD");
    // Without group 50 a reader assumes no rotation, so a zero angle needs no pair.
    if (std::abs(rotation) > 1e-9)
        o.r(50, rotation);
    // For text that is not left-aligned, readers place it by the second point, 11 and 21, so the
    // anchor is repeated there.
    if (hAlign != 0) {
        o.i(72, hAlign);
        o.i(73, 0);
        o.r(11, x);
        o.r(21, y);
        o.r(31, 0);
    }
}

void DxfWriter::setImages(const DxfImage& section, const DxfImage& scaleBar)
{
    // The order matters: toBytes lists index 0 as ProfileImage and index 1 as ScalarBarImage.
    images[0] = section;
    images[1] = scaleBar;
}

QByteArray DxfWriter::toBytes() const
{
    QByteArray b;
    Out o{b};
    o.s(0, "SECTION");
    o.s(2, "HEADER");
    o.s(9, "$ACADVER");
    o.s(1, "AC1015");
    // Texts are ASCII with \U+XXXX escapes, read under this code page.
    o.s(9, "$DWGCODEPAGE");
    o.s(3, "ANSI_1252");
    o.s(9, "$INSBASE");
    o.r(10, 0);
    o.r(20, 0);
    o.r(30, 0);
    o.s(9, "$EXTMIN");
    // The extents reach past the section on every side: for 500 by 200 they run from (-130, -80)
    // to (700, 300).
    o.r(10, -130);
    o.r(20, -80);
    o.r(30, 0);
    o.s(9, "$EXTMAX");
    o.r(10, w + 200);
    o.r(20, h + 100);
    o.r(30, 0);
    o.s(9, "$LIMMIN");
    o.r(10, 0);
    o.r(20, 0);
    o.s(9, "$LIMMAX");
    o.r(10, w + 200);
    o.r(20, h + 100);
    // Next free handle, above every handle of the drawing.
    o.s(9, "$HANDSEED");
    // After three added entities, 80 to 82, this writes 83.
    o.g(5, hex(handle));
    o.s(0, "ENDSEC");

    o.s(0, "SECTION");
    o.s(2, "CLASSES");
    const struct {
        const char *name, *cpp;
        int flags, count, proxy;
    } classes[] = {{"IMAGEDEF", "AcDbRasterImageDef", 0, 3, 0},
                   {"IMAGE", "AcDbRasterImage", 127, 4, 1},
                   {"IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", 1, 3, 0}};
    // The format treats raster images as class-defined objects, so their classes are declared
    // before anything uses them.
    for (const auto& c : classes) {
        o.s(0, "CLASS");
        o.s(1, c.name);
        o.s(2, c.cpp);
        o.s(3, "ISM");
        o.i(90, c.flags);
        o.i(91, c.count);
        o.i(280, 0);
        o.i(281, c.proxy);
    }
    o.s(0, "ENDSEC");

    o.s(0, "SECTION");
    o.s(2, "TABLES");
    // Writes just the head of a table. The caller must follow it with as many entries as count
    // says and then ENDTAB; h is also the owner handle of those entries.
    const auto table = [&](const char* name, int h, int count) {
        o.s(0, "TABLE");
        o.s(2, name);
        o.g(5, hex(h));
        o.s(330, "0");
        o.s(100, "AcDbSymbolTable");
        o.i(70, count);
    };
    const auto entry = [&](const char* name, int h, int owner, const char* subclass) {
        o.s(0, name);
        o.g(5, hex(h));
        o.g(330, hex(owner));
        o.s(100, "AcDbSymbolTableRecord");
        o.s(100, subclass);
    };
    table("LTYPE", 0x10, 3);
    const char* ltypes[][2] = {{"ByBlock", ""}, {"ByLayer", ""}, {"Continuous", "Solid line"}};
    for (int i = 0; i < 3; ++i) {
        // The three line types take handles 11 to 13 and the LAYER table takes 14, so a fourth one
        // here would need new numbers.
        entry("LTYPE", 0x11 + i, 0x10, "AcDbLinetypeTableRecord");
        o.s(2, ltypes[i][0]);
        o.i(70, 0);
        o.s(3, ltypes[i][1]);
        o.i(72, 65);
        o.i(73, 0);
        o.r(40, 0);
    }
    o.s(0, "ENDTAB");
    table("LAYER", 0x14, 1);
    entry("LAYER", 0x15, 0x14, "AcDbLayerTableRecord");
    o.s(2, "0");
    o.i(70, 0);
    o.i(62, 7);
    o.s(6, "Continuous");
    o.s(0, "ENDTAB");
    table("STYLE", 0x16, 1);
    entry("STYLE", 0x17, 0x16, "AcDbTextStyleTableRecord");
    o.s(2, "Standard");
    o.i(70, 0);
    o.r(40, 0);
    o.r(41, 1);
    o.r(50, 0);
    o.i(71, 0);
    o.r(42, 0.2);
    o.s(3, "txt");
    o.s(4, "");
    o.s(0, "ENDTAB");
    table("APPID", 0x18, 1);
    entry("APPID", 0x19, 0x18, "AcDbRegAppTableRecord");
    o.s(2, "ACAD");
    o.i(70, 0);
    o.s(0, "ENDTAB");
    table("BLOCK_RECORD", 0x1A, 2);
    entry("BLOCK_RECORD", 0x1B, 0x1A, "AcDbBlockTableRecord");
    o.s(2, "*Model_Space");
    o.i(70, 0);
    o.i(280, 1);
    o.i(281, 0);
    entry("BLOCK_RECORD", 0x1C, 0x1A, "AcDbBlockTableRecord");
    o.s(2, "*Paper_Space");
    o.i(70, 0);
    o.i(280, 1);
    o.i(281, 0);
    o.s(0, "ENDTAB");
    o.s(0, "ENDSEC");

    o.s(0, "SECTION");
    o.s(2, "BLOCKS");
    // Writes the start and the end of an empty block, which take handles h and h + 1: 1D and 1E,
    // then 1F and 20. owner must be the handle of the block record with the same name.
    const auto block = [&](int h, const char* owner, bool paper, const char* name) {
        o.s(0, "BLOCK");
        o.g(5, hex(h));
        o.s(330, owner);
        o.s(100, "AcDbEntity");
        if (paper)
            o.i(67, 1);
        o.s(8, "0");
        o.s(100, "AcDbBlockBegin");
        o.s(2, name);
        o.i(70, 0);
        o.r(10, 0);
        o.r(20, 0);
        o.r(30, 0);
        o.s(3, name);
        o.s(1, "");
        o.s(0, "ENDBLK");
        o.g(5, hex(h + 1));
        o.s(330, owner);
        o.s(100, "AcDbEntity");
        if (paper)
            o.i(67, 1);
        o.s(8, "0");
        o.s(100, "AcDbBlockEnd");
    };
    block(0x1D, "1B", false, "*Model_Space");
    block(0x1F, "1C", true, "*Paper_Space");
    o.s(0, "ENDSEC");

    o.s(0, "SECTION");
    o.s(2, "ENTITIES");
    for (int k = 0; k < 2; ++k) {
        const DxfImage& im = images[k];
        // At least 1, so that an image without a pixel size does not divide by zero below.
        const int px = im.pixelsX > 0 ? im.pixelsX : 1, py = im.pixelsY > 0 ? im.pixelsY : 1;
        entityHeader(o, "IMAGE", "AcDbRasterImage", 0x30 + k);
        o.i(90, 0);
        o.r(10, im.x);
        o.r(20, im.y);
        o.r(30, 0);
        // Groups 11 to 31 and 12 to 32 are the vectors of one pixel along the width and the
        // height. An image 500 units wide with 1000 pixels gives 0.5.
        o.r(11, im.width / px);
        o.r(21, 0);
        o.r(31, 0);
        o.r(12, 0);
        o.r(22, im.height / py);
        o.r(32, 0);
        o.r(13, im.pixelsX);
        o.r(23, im.pixelsY);
        // Image k uses handle 30 + k for the entity, 42 + 2k for its definition and 43 + 2k for
        // its reactor, so the second has 31, 44 and 45. The OBJECTS section repeats this scheme.
        o.g(340, hex(0x42 + 2 * k));
        o.i(70, 7);
        o.i(280, 0);
        o.i(281, 50);
        o.i(282, 50);
        o.i(283, 0);
        o.g(360, hex(0x43 + 2 * k));
        o.i(71, 1);
        o.i(91, 2);
        // Corners of the clipping rectangle in pixels, with whole numbers at pixel centres: 100
        // pixels span -0.5 to 99.5.
        o.r(14, -0.5);
        o.r(24, -0.5);
        o.r(14, im.pixelsX - 0.5);
        o.r(24, im.pixelsY - 0.5);
        o.i(290, 0);
    }
    // Holds complete records, so it can go in as it is, but it must stay ahead of the ENDSEC that
    // closes the entities.
    b += entities;
    o.s(0, "ENDSEC");

    o.s(0, "SECTION");
    o.s(2, "OBJECTS");
    o.s(0, "DICTIONARY");
    // The root dictionary 40 leads to the image dictionary 41, which leads to the definitions 42
    // and 44. These handles are typed out by hand and must match the ones computed in the loop
    // below.
    o.s(5, "40");
    o.s(330, "0");
    o.s(100, "AcDbDictionary");
    o.i(281, 1);
    o.s(3, "ACAD_IMAGE_DICT");
    o.s(350, "41");
    o.s(0, "DICTIONARY");
    o.s(5, "41");
    o.s(102, "{ACAD_REACTORS");
    o.s(330, "40");
    o.s(102, "}");
    o.s(330, "40");
    o.s(100, "AcDbDictionary");
    o.i(281, 1);
    o.s(3, "ProfileImage");
    o.s(350, "42");
    o.s(3, "ScalarBarImage");
    o.s(350, "44");
    for (int k = 0; k < 2; ++k) {
        const DxfImage& im = images[k];
        o.s(0, "IMAGEDEF");
        o.g(5, hex(0x42 + 2 * k));
        o.s(102, "{ACAD_REACTORS");
        o.s(330, "41");
        o.g(330, hex(0x43 + 2 * k));
        o.s(102, "}");
        o.s(330, "41");
        o.s(100, "AcDbRasterImageDef");
        o.i(90, 0);
        o.g(1, dxfText(im.path));
        o.r(10, im.pixelsX);
        o.r(20, im.pixelsY);
        // The default size of one pixel, which makes the whole image one unit wide; 1.0 stands in
        // when there are no pixels to divide by.
        o.r(11, im.pixelsX > 0 ? 1.0 / im.pixelsX : 1.0);
        o.r(21, im.pixelsY > 0 ? 1.0 / im.pixelsY : 1.0);
        o.i(280, 1);
        o.i(281, 1);
        o.s(0, "IMAGEDEF_REACTOR");
        o.g(5, hex(0x43 + 2 * k));
        // Links back to the image entity, which names this reactor in its group 360.
        o.g(330, hex(0x30 + k));
        o.s(100, "AcDbRasterImageDefReactor");
        o.i(90, 2);
        o.g(330, hex(0x30 + k));
    }
    o.s(0, "ENDSEC");
    o.s(0, "EOF");
    return b;
}
