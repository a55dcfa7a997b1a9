// Word-processor exports of a layout: the drawing objects of a page, the DOCX
// and ODT packages checked with unzip and xmllint, and both documents opened
// by LibreOffice and rasterised with pdftoppm where those are installed.
#include "layout_document.h"
#include "layout_exporter.h"
#include "layout_render_support.h"
#include "page_marks.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <map>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace printlayout;
using namespace layouttest;
using pagemarks::angleGap;
using pagemarks::Blob;
using pagemarks::blobOf;
using pagemarks::rowBands;

namespace {

// Returns an empty string when the program is not on the search path. The tests use that to skip,
// or to leave out a single check, on machines without the tool.
QString tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// What a finished program left behind. The default exit code of -1 stays when the program could
// not be started or ran out of time, so a comparison with 0 then fails as it should.
struct Output {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs a program to its end and blocks until then. The input goes to its standard input. A program
// that does not start, or runs past the timeout, gives a default Output with no text, so callers
// cannot tell these two cases apart.
Output run(const QString& program, const QStringList& args, const QByteArray& input = {}, int timeoutMs = 60000)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted())
        return {};
    if (!input.isEmpty())
        p.write(input);
    // A program reading standard input, such as xmllint called with "-", waits for the end of its
    // input. Without this close it would sit there until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        // The second wait collects the killed process, so that the QProcess is not destroyed while
        // its program still runs.
        p.kill();
        p.waitForFinished();
        return {};
    }
    // After a crash the exit code has no meaning, so it is replaced by -1 and can never pass for
    // success.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Position and size are millimetres on the page. The remaining text settings keep their defaults
// until a test changes them on the returned element.
LayoutElement textElement(double x, double y, double w, double h, const char* content)
{
    LayoutElement e = placed(ElementText, x, y, w, h);
    e.text.content = content;
    return e;
}

// The tests use kind 0 for a box, 1 for an ellipse and 2 for a line. For a line, w and h are the
// way from its start to its end, so h = 0 runs level. Outline and fill share one colour and the
// outline is thin, so a search for that colour finds the whole shape at close to its nominal size.
LayoutElement filledShape(int kind, double x, double y, double w, double h, RgbaColor color, double rotation = 0)
{
    LayoutElement e = placed(ElementShape, x, y, w, h);
    e.shape.kind = kind;
    e.shape.fillOn = true;
    e.shape.fillColor = color;
    e.shape.lineColor = color;
    e.shape.lineWidth = 0.1;
    e.rotation = rotation;
    return e;
}

// The size in pixels is independent of the size on the page, which lets a test choose a picture
// whose proportions differ from its element's. The pixels are encoded as PNG in memory and stored
// as base64 text, the form in which an image element holds its data.
LayoutElement imageElement(double x, double y, double w, double h, QSize pixels, bool noisy = false,
                           QColor colour = Qt::darkCyan)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(colour);
    // Random pixels hardly compress, so a noisy picture stays large as a PNG: 300 x 300 pixels
    // carry about 270,000 bytes of colour.
    if (noisy)
        for (int j = 0; j < image.height(); ++j)
            for (int i = 0; i < image.width(); ++i)
                image.setPixel(i, j, QRandomGenerator::global()->generate());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    LayoutElement e = placed(ElementImage, x, y, w, h);
    e.image.base64 = bytes.toBase64().toStdString();
    e.image.format = "PNG";
    return e;
}

// Kinds of a page's objects as letters (T text, S shape, L line, P picture),
// checking on the way that z numbers them 0, 1, 2, ...
QString kindsOf(const std::vector<DocObject>& objects)
{
    // The kind's number is used as the index into the letters, so their order must follow the
    // values of DocObject's kinds. The clamp keeps an unexpected value inside the string, where it
    // shows up as a wrong letter instead of a read out of range.
    QString out;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // A wrong z is reported without leaving the loop, so the caller still gets the full string
        // to compare.
        EXPECT_EQ(objects[i].z, int(i)) << "object " << i;
        out += QString("TSLP").at(std::clamp(objects[i].kind, 0, 3));
    }
    return out;
}

// Gives each test a temporary folder of its own and a renderer bound to a context. The context
// refers to other objects by address, and after changing it a test has to call setContext again
// before it draws. Exports go through expandPages, while objectsOf looks at a single page without
// writing a file.
class DocumentExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ctx.views = &views;
        // The expected texts rely on the last part of this path: ${project.file} expands to
        // "ridge.vexa".
        ctx.projectPath = "/surveys/ridge.vexa";
        renderer.setContext(ctx);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    std::vector<DocObject> objectsOf(const PrintLayout& layout, double dpi = 150, int page = 0)
    {
        // The page is described by hand here instead of by expandPages, so one layout page gives
        // exactly one list of objects. It points into the layout, which must stay alive during the
        // call. The page number shown counts from 1 while the index counts from 0.
        const ExportPage p{&layout.pages[std::size_t(page)], -1, page + 1, 0, 0, 1};
        renderer.applyExportPage(p);
        return LayoutExporter::buildDocObjects(layout, renderer, p, dpi);
    }
    bool exportTo(const PrintLayout& layout, const QString& file, const QString& format, QString* error = nullptr,
                  QStringList* warnings = nullptr, double dpi = 100)
    {
        // Pages are expanded at the resolution that the export then uses. The list points into the
        // layout, so both have to come from the same layout object.
        const auto pages = LayoutExporter::expandPages(layout, renderer, true, 0, dpi);
        return LayoutExporter::exportDocument(layout, renderer, file, pages, format, dpi, error, warnings);
    }
    // One flat spread of 24 geophones `step` metres apart in the document,
    // which the renderer draws from.
    void bindSpread(TomoDocument& doc, double step)
    {
        std::vector<Point2D> spread;
        // The positions run from 0 to 23 steps at a constant height of 100: with a step of 2.5 the
        // last geophone stands at 57.5.
        for (int i = 0; i < 24; ++i)
            spread.push_back({step * i, 100.0});
        doc.goephonesStringSet = {spread};
        // The context keeps the address of the document, so the caller's document has to outlive
        // every drawing and export that follows.
        ctx.document = &doc;
        renderer.setContext(ctx);
    }
    QTemporaryDir dir;
    // Members are destroyed in reverse order, so the renderer goes before the context and the
    // context before the views it points to. Keep this order when adding members.
    FakeViews views;
    RenderContext ctx;
    LayoutRenderer renderer;
};

} // namespace

// ---- Drawing objects -------------------------------------------------------

TEST_F(DocumentExport, ObjectsOfAPageInStackingOrder)
{
    // One element that needs three objects: a filled shape below, the text box, and an outline on
    // top. Drawing the border last keeps the background from covering it.
    LayoutElement framedText = textElement(10, 10, 50, 20, "Hello ${project.file}");
    framedText.style.backgroundOn = true;
    framedText.style.backgroundColor = {200, 220, 240, 255};
    framedText.style.borderOn = true;
    framedText.style.borderColor = {10, 20, 30, 255};
    framedText.style.borderWidth = 2.5;
    // This element comes first in its case on purpose: if hidden elements used up a z value, the
    // numbering checked in kindsOf would start at 1.
    LayoutElement hidden = textElement(0, 0, 10, 10, "hidden");
    hidden.visible = false;
    LayoutElement emptyImage = placed(ElementImage, 0, 0, 30, 30);
    emptyImage.style.backgroundOn = true;
    emptyImage.style.borderOn = true;
    // The base64 text itself is valid, but the bytes in it are no image. Such an element yields no
    // object at all, in contrast to the empty image, whose background and border are still drawn.
    LayoutElement badImage = placed(ElementImage, 0, 0, 30, 30);
    badImage.image.base64 = QByteArray("not a picture").toBase64().toStdString();
    LayoutElement titleTurned = placed(ElementTitleBlock, 10, 10, 80, 40);
    titleTurned.rotation = 90;
    titleTurned.text.content = "Title";
    // With a heading and one field the native form gives TLTTLLS: heading and its rule (TL),
    // label, value and row rule (TTL), the divider between the columns (L) and the frame (S).
    LayoutElement titleFlat = titleTurned;
    titleFlat.rotation = 0;
    titleFlat.titleBlockFields = {{"Client", "ACME"}};
    // At the 150 dpi of objectsOf, 0.2 mm is only about 1.2 pixels, which is too little to make a
    // picture of.
    LayoutElement tinyProfile = placed(ElementTomoProfile, 10, 10, 0.2, 0.2);
    LayoutElement profile = placed(ElementTomoProfile, 10, 10, 60, 30);
    profile.style.borderOn = true;

    // Each case pairs a page's elements with the expected kinds from the lowest object to the
    // topmost. An empty string stands for a page that yields no objects.
    struct Case {
        const char* what;
        std::vector<LayoutElement> elements;
        const char* kinds;
    } cases[] = {
        {"text with background and border", {framedText}, "STS"},
        {"an invisible element leaves no gap", {hidden, framedText, filledShape(0, 1, 1, 5, 5, {})}, "STSS"},
        {"image without data: frame only", {emptyImage}, "SS"},
        {"image that does not decode", {badImage}, ""},
        {"image", {imageElement(0, 0, 20, 20, {10, 10})}, "P"},
        {"line and ellipse shapes", {filledShape(2, 0, 0, 5, 5, {}), filledShape(1, 0, 0, 5, 5, {})}, "LS"},
        {"rotated title block is a picture", {titleTurned}, "P"},
        {"flat title block is native", {titleFlat}, "TLTTLLS"},
        {"data element too small for a picture", {tinyProfile}, ""},
        {"data element with border", {profile}, "PS"},
    };
    // Every case gets a fresh layout, so the z values start at 0 again.
    for (const Case& c : cases) {
        PrintLayout layout;
        layout.pages = {pageOf(PaperA4, 1, c.elements)};
        EXPECT_EQ(kindsOf(objectsOf(layout)), QString(c.kinds)) << c.what;
    }

    // The framed text once more, now for what its three objects carry. The size must be asserted
    // first because the lines after it index into the list.
    PrintLayout layout;
    layout.pages = {pageOf(PaperA4, 1, {framedText})};
    const auto objects = objectsOf(layout);
    ASSERT_EQ(objects.size(), 3u);
    // Background and border are separate objects: the first has a fill and no stroke, the last a
    // stroke and no fill. A single shape with both could not have the text between them.
    EXPECT_TRUE(objects[0].fillOn);
    EXPECT_FALSE(objects[0].strokeOn);
    EXPECT_EQ(objects[0].fillColor, (RgbaColor{200, 220, 240, 255}));
    EXPECT_EQ(objects[1].text, "Hello ridge.vexa") << "placeholders expanded";
    EXPECT_FALSE(objects[2].fillOn);
    EXPECT_TRUE(objects[2].strokeOn);
    EXPECT_EQ(objects[2].strokeColor, (RgbaColor{10, 20, 30, 255}));
    EXPECT_DOUBLE_EQ(objects[2].strokeWidth, 2.5);
    // Background, text and border all cover the element's full box, so the border's width does not
    // shrink the others.
    for (const DocObject& o : objects)
        EXPECT_EQ(QRectF(o.x, o.y, o.w, o.h), QRectF(10, 10, 50, 20));
}

// Compares the numbers in the objects with those of the elements they came from, one element per
// object, so that o[0] to o[3] follow the order of the page.
TEST_F(DocumentExport, ObjectGeometryFollowsTheElement)
{
    // A 200 x 100 pixel picture in a 60 x 60 mm box keeps its 2:1 shape: it becomes 60 x 30 mm,
    // and the 30 mm left over are split above and below, which moves its top from 30 to 45. The
    // second picture has the same data but gives up its proportions and fills the box.
    LayoutElement photo = imageElement(20, 30, 60, 60, {200, 100});
    LayoutElement stretched = imageElement(20, 30, 60, 60, {200, 100});
    stretched.image.keepAspectRatio = false;
    LayoutElement line = filledShape(2, 5, 6, 40, 30, {1, 2, 3, 255});
    line.shape.lineWidth = 3;
    LayoutElement text = textElement(5, 5, 40, 10, "  a\nb  ");
    text.rotation = 30;
    text.text.align = 2;
    text.text.bold = true;
    text.text.fontSize = 17;
    PrintLayout layout;
    layout.pages = {pageOf(PaperA4, 1, {photo, stretched, line, text})};
    const auto o = objectsOf(layout);
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(QRectF(o[0].x, o[0].y, o[0].w, o[0].h), QRectF(20, 45, 60, 30)) << "fitted and centred";
    // The picture keeps the pixels of its source. It is not resampled to the 150 dpi of the
    // export.
    EXPECT_EQ(QImage::fromData(o[0].pngData, "PNG").size(), QSize(200, 100));
    EXPECT_EQ(QRectF(o[1].x, o[1].y, o[1].w, o[1].h), QRectF(20, 30, 60, 60));
    EXPECT_EQ(o[2].kind, DocObject::Line);
    // A line object stores its start in x and y and the way to its end in w and h, so w and h may
    // be negative, unlike the size of a box.
    EXPECT_EQ(QLineF(o[2].x, o[2].y, o[2].x + o[2].w, o[2].y + o[2].h), QLineF(5, 6, 45, 36));
    EXPECT_DOUBLE_EQ(o[2].strokeWidth, 3);
    // Spaces at both ends belong to a text element and must survive. The heading of a title block,
    // in contrast, is trimmed.
    EXPECT_EQ(o[3].text, "  a\nb  ") << "not trimmed";
    EXPECT_DOUBLE_EQ(o[3].rotation, 30);
    EXPECT_EQ(o[3].alignment, 2);
    EXPECT_TRUE(o[3].bold);
    EXPECT_DOUBLE_EQ(o[3].fontSize, 17);

    // A data element becomes a picture of its size at the export resolution.
    LayoutElement bar = placed(ElementColorBar, 10, 10, 25.4, 50.8);
    layout.pages = {pageOf(PaperA4, 1, {bar})};
    // The bar is 25.4 x 50.8 mm, that is 1 x 2 inches, so 200 dpi gives exactly 200 x 400 pixels
    // without rounding.
    const auto pictures = objectsOf(layout, 200);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(QImage::fromData(pictures[0].pngData, "PNG").size(), QSize(200, 400));
}

namespace {

// End points of the first line of an ODT body (draw:line, in mm).
QLineF odtLine(const QString& xml)
{
    // The reader also counts as being at its end after a parse error. A malformed document
    // therefore leaves the loop and is reported below together with the reader's own message.
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.qualifiedName() != QLatin1String("draw:line"))
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        // A transform would move the line away from the coordinates in its attributes, and the
        // points returned here would then no longer be the drawn ones.
        EXPECT_FALSE(a.hasAttribute("draw:transform"));
        // The last two characters are cut off as the unit, so this holds only for lengths written
        // in millimetres.
        const auto mm = [&](const char* name) { return a.value(QLatin1String(name)).chopped(2).toDouble(); };
        return QLineF(mm("svg:x1"), mm("svg:y1"), mm("svg:x2"), mm("svg:y2"));
    }
    ADD_FAILURE() << "no line in the ODT: " << reader.errorString().toStdString();
    return {};
}

// End points of the first line shape of a DOCX body (in mm): its anchor's box,
// run corner to corner, upwards when flipped once.
QLineF docxLine(const QString& xml)
{
    // English metric units count 914,400 to the inch, and 914,400 / 25.4 = 36,000 to the
    // millimetre.
    constexpr double emuPerMm = 36000.0;
    QXmlStreamReader reader(xml);
    // Filled in while reading, because the parts of an anchor come in a fixed order: horizontal
    // offset, vertical offset, extent, then the shape's transform and geometry. By the time the
    // line geometry turns up, everything needed is known.
    double offsets[2] = {0, 0}, extent[2] = {0, 0};
    int offset = 0;
    bool flipH = false, flipV = false, turned = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QStringView name = reader.qualifiedName();
        const QXmlStreamAttributes a = reader.attributes();
        // Only the first two offsets of the body are taken, the horizontal one and then the
        // vertical one. The line must therefore be the first drawing in the body, or its extent
        // would be paired with another object's position.
        if (name == QLatin1String("wp:posOffset") && offset < 2)
            offsets[offset++] = reader.readElementText().toDouble() / emuPerMm;
        else if (name == QLatin1String("wp:extent")) {
            extent[0] = a.value("cx").toDouble() / emuPerMm;
            extent[1] = a.value("cy").toDouble() / emuPerMm;
        } else if (name == QLatin1String("a:xfrm")) {
            flipH = a.value("flipH") == QLatin1String("1");
            flipV = a.value("flipV") == QLatin1String("1");
            turned = a.hasAttribute("rot");
        } else if (name == QLatin1String("a:prstGeom") && a.value("prst") == QLatin1String("line")) {
            // A rotation would turn the line away from the diagonal of its box, so the end points
            // worked out below hold only without one.
            EXPECT_FALSE(turned);
            const QRectF box(offsets[0], offsets[1], extent[0], extent[1]);
            // One flip turns the falling diagonal into the rising one. Two flips give the falling
            // diagonal again with its ends swapped, which sameLine does not distinguish.
            return flipH != flipV ? QLineF(box.bottomLeft(), box.topRight()) : QLineF(box.topLeft(), box.bottomRight());
        }
    }
    ADD_FAILURE() << "no line in the DOCX: " << reader.errorString().toStdString();
    return {};
}

// The two ends may come in either order, since a line drawn backwards looks the same. Both ends
// must lie within the tolerance, in the unit of the points.
bool sameLine(const QLineF& a, const QLineF& b, double tolerance)
{
    const auto near = [&](QPointF p, QPointF q) { return QLineF(p, q).length() < tolerance; };
    return (near(a.p1(), b.p1()) && near(a.p2(), b.p2())) || (near(a.p1(), b.p2()) && near(a.p2(), b.p1()));
}

} // namespace

// A turned line shape runs in the DOCX and the ODT where the page draws it:
// its end points turned about the element's centre.
TEST_F(DocumentExport, TurnedLinesRunWhereThePageDrawsThem)
{
    // A 40 x 20 mm line element centred on (40, 40) mm.
    const struct {
        // Degrees, positive clockwise on a page whose y axis points down. Example for 90: the
        // start (20, 30) lies (-20, -10) from the centre (40, 40). A quarter turn makes that (10,
        // -20), so the drawn line starts at (50, 20).
        double rotation;
        QLineF drawn; // mm, worked out by hand
    } cases[] = {
        {0, QLineF(20, 30, 60, 50)},
        {90, QLineF(50, 20, 30, 60)},
        {45, QLineF(32.929, 18.787, 47.071, 61.213)},
        {-90, QLineF(30, 60, 50, 20)},
        {180, QLineF(60, 50, 20, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        LayoutElement line = placed(ElementShape, 20, 30, 40, 20);
        line.shape.kind = 2;
        // Two points are about 0.7 mm, or 7 pixels on the test page, so a sample rounded to the
        // nearest pixel still lands well inside the line.
        line.shape.lineWidth = 2.0;
        line.shape.lineColor = {0, 0, 0, 255};
        line.rotation = c.rotation;
        PrintLayout layout;
        layout.pages = {pageOf(PaperA4, 0, {line})};

        // The page at 10 pixels to the millimetre: ink along the expected line.
        QImage page(800, 800, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and without this fill the darkness test below could
        // succeed by chance. The 800 pixels cover 80 mm, enough for every turned line of the
        // table.
        page.fill(Qt::white);
        {
            // The painter lives in its own block so that it has finished with the image before
            // pixels are read from it.
            QPainter painter(&page);
            const ExportPage p{&layout.pages[0], -1, 1, 0, 0, 1};
            LayoutExporter::paintPage(painter, p, renderer, 10.0, &layout);
        }
        // The samples stay away from both ends, where the shape of the line's cap and smoothing
        // would decide the result.
        for (double t : {0.1, 0.3, 0.5, 0.7, 0.9}) {
            const QPointF at = c.drawn.pointAt(t) * 10.0;
            EXPECT_LT(qGray(page.pixel(at.toPoint())), 128) << "the page draws the line through " << t;
        }

        // The same objects go to both writers, so a difference between the two documents can only
        // come from the writers themselves.
        const DocPages objects = {objectsOf(layout)};
        ASSERT_EQ(objects[0].size(), 1u);
        // The writers collect the bytes of embedded pictures here. A page with a single line adds
        // none, so one list serves both calls.
        QList<QByteArray> pictures;
        const QString odt = LayoutExporter::odtContentXml(objects, pictures);
        const QString docx = LayoutExporter::docxDocumentXml({QSizeF(210, 297)}, objects, pictures);
        const QLineF inOdt = odtLine(odt), inDocx = docxLine(docx);
        // The tolerance of 0.05 mm leaves room for rounding to the units of the two formats, yet
        // is far below the width of the line.
        EXPECT_TRUE(sameLine(inOdt, c.drawn, 0.05)) << "ODT line " << inOdt.x1() << ", " << inOdt.y1() << " to "
                                                     << inOdt.x2() << ", " << inOdt.y2();
        EXPECT_TRUE(sameLine(inDocx, c.drawn, 0.05)) << "DOCX line " << inDocx.x1() << ", " << inDocx.y1()
                                                      << " to " << inDocx.x2() << ", " << inDocx.y2();
        // The syntax check is an extra: without xmllint the geometry checks above still count and
        // the test is not skipped.
        if (const QString xmllint = tool("xmllint"); !xmllint.isEmpty())
            for (const QString& xml : {odt, docx}) {
                const Output o = run(xmllint, {"--noout", "-"}, xml.toUtf8());
                EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
            }
    }
}

// Checks the native form of a title block, whose objects come in a fixed order: two texts and a
// rule for each row, then the divider and the frame. The index arithmetic below depends on that
// order.
TEST_F(DocumentExport, TitleBlockRowsThatFit)
{
    LayoutElement block = placed(ElementTitleBlock, 10, 20, 100, 30);
    block.text.fontSize = 10;
    block.text.color = {0, 0, 128, 255};
    // Twenty rows in 30 mm would leave 1.5 mm for each, less than the height of 10 pt text (about
    // 3.5 mm), so some of them have to be dropped.
    for (int i = 0; i < 20; ++i)
        block.titleBlockFields.push_back({"Label " + std::to_string(i), "Value ${project.file}"});
    PrintLayout layout;
    layout.pages = {pageOf(PaperA4, 1, {block})};
    auto o = objectsOf(layout);
    // Empty heading: rows start at the top; only whole rows are kept.
    ASSERT_GE(o.size(), 5u);
    EXPECT_EQ(o[0].kind, DocObject::TextBox);
    EXPECT_DOUBLE_EQ(o[0].y, 20.0);
    EXPECT_EQ(o[0].text, "Label 0");
    EXPECT_TRUE(o[0].bold);
    EXPECT_EQ(o[1].text, "Value ridge.vexa");
    EXPECT_FALSE(o[1].bold);
    // The label column takes 38 of the 100 mm. Both columns use the same padding, so the padding
    // measured on the label, o[0].x - 10, is added again for the value.
    EXPECT_NEAR(o[1].x, 10 + 38 + (o[0].x - 10), 1e-9) << "value column after the 38 % label column";
    // Solves size = 3 * rows + 2 for the rows. The next check multiplies back, because the
    // division would hide a stray object.
    const std::size_t rows = (o.size() - 2) / 3;
    ASSERT_EQ(o.size(), rows * 3 + 2) << "rows, then divider and frame";
    ASSERT_GT(rows, 0u);
    ASSERT_LT(rows, 20u);
    // Each row ends with its rule, so the last rule has index 3 * rows - 1. With two rows, objects
    // 0 to 5 are the rows, 5 is the last rule, 6 the divider and 7 the frame.
    const DocObject& lastRule = o[rows * 3 - 1];
    const double rowHeight = o[0].h;
    // The block ends at 20 + 30 = 50 mm. A row may pass that edge by 0.05 mm at most, and the next
    // check shows that no row was dropped that would still have fitted.
    EXPECT_LE(lastRule.y, 50.0 + 0.05);
    EXPECT_GT(lastRule.y + rowHeight, 50.0 + 0.05) << "the next row would not fit";
    const DocObject& divider = o[rows * 3];
    EXPECT_EQ(divider.kind, DocObject::Line);
    EXPECT_DOUBLE_EQ(divider.x, 48.0);
    // No width means that the line is vertical. It stands at 10 + 38 = 48 mm, the border between
    // the two columns.
    EXPECT_DOUBLE_EQ(divider.w, 0.0);
    EXPECT_NEAR(divider.y + divider.h, lastRule.y, 1e-9) << "the divider ends at the last row";
    const DocObject& frame = o.back();
    EXPECT_EQ(frame.kind, DocObject::Shape);
    EXPECT_EQ(QRectF(frame.x, frame.y, frame.w, frame.h), QRectF(10, 20, 100, 30));
    EXPECT_EQ(frame.strokeColor, (RgbaColor{0, 0, 128, 255}));
    EXPECT_FALSE(frame.fillOn);

    // A heading without fields: heading box, its rule and the frame.
    block.titleBlockFields.clear();
    // The heading loses the spaces at its ends and has its placeholder expanded.
    block.text.content = "  Survey ${project.file}  ";
    layout.pages = {pageOf(PaperA4, 1, {block})};
    o = objectsOf(layout);
    ASSERT_EQ(kindsOf(o), "TLS");
    EXPECT_EQ(o[0].text, "Survey ridge.vexa");
    // The heading is a quarter larger than the block's text: 10 pt * 1.25 = 12.5 pt.
    EXPECT_DOUBLE_EQ(o[0].fontSize, 12.5);
    EXPECT_EQ(o[0].alignment, 1);
    EXPECT_TRUE(o[0].bold);
    EXPECT_GT(o[0].h, 0.0);
    // The rule lies directly under the heading's box and spans the whole width of the block.
    EXPECT_DOUBLE_EQ(o[1].y, 20 + o[0].h);
    EXPECT_DOUBLE_EQ(o[1].w, 100.0);
    EXPECT_DOUBLE_EQ(o[1].strokeWidth, 0.5);
}

// ---- XML of the objects ----------------------------------------------------

TEST(DocumentXml, SharedHelpers)
{
    // The colour's alpha is left out of the hex value, since both formats state opacity
    // separately.
    EXPECT_EQ(LayoutExporter::hexColor({255, 0, 16, 3}), "ff0010");
    EXPECT_EQ(LayoutExporter::alignmentName(1), "center");
    EXPECT_EQ(LayoutExporter::alignmentName(2), "right");
    // A value outside the known alignments falls back to left instead of giving an invalid
    // attribute.
    EXPECT_EQ(LayoutExporter::alignmentName(7), "left");
    EXPECT_EQ(LayoutExporter::xmlEscape("a<b>&\"c\" it's"), "a&lt;b&gt;&amp;&quot;c&quot; it's");
    // XML 1.0 does not allow 0x01, 0x0b, U+FFFE or half a surrogate pair, not even escaped, and
    // one of them would make the whole document unreadable. The tab is allowed and stays.
    const QString controls = QString("x") + QChar(0x01) + QChar(0x0b) + "\t" + QChar(0xFFFE) + QChar(0xD800) + "y";
    EXPECT_EQ(LayoutExporter::xmlEscape(controls), "x\ty") << "characters XML cannot hold are dropped";
    EXPECT_EQ(LayoutExporter::xmlEscape(QString::fromUtf8("\xF0\x9F\x8C\x8D \xC3\xA8")),
              QString::fromUtf8("\xF0\x9F\x8C\x8D \xC3\xA8"))
        << "paired surrogates stay";
    // Plain rounding would give "-0.000" here, and "nan" below, which is not a number a length
    // attribute can hold.
    EXPECT_EQ(LayoutExporter::fixed(-0.0001, 3), "0.000");
    EXPECT_EQ(LayoutExporter::fixed(std::nan(""), 2), "0.00");
}

// Checks the markup of single DOCX objects by searching for exact fragments, so the order of
// attributes and nested elements counts as well. The numbers come from three units: 36,000 to the
// millimetre for places and sizes, 12,700 to the point for line widths, and 60,000 to the degree
// for angles.
TEST(DocumentXml, DocxObjects)
{
    DocObject text;
    text.kind = DocObject::TextBox;
    // In English metric units: 1.5 mm * 36,000 = 54,000, and in the same way 2, 30 and 10 mm give
    // 72,000, 1,080,000 and 360,000.
    text.x = 1.5;
    text.y = 2;
    text.w = 30;
    text.h = 10;
    // Comes out as relativeHeight 5, one more than z.
    text.z = 4;
    // Angles are written in 60,000ths of a degree: 30 * 60,000 = 1,800,000.
    text.rotation = 30;
    // The line break at the end opens a third, empty paragraph. The second line holds every
    // character with a special meaning in XML, of which the apostrophe needs no escape.
    text.text = "one\ntwo <&\"'>\n";
    text.fontFamily = "Fam \"X\"";
    // Word counts font sizes in half points, and this size would give 1. The writer raises it to
    // one point, written as 2.
    text.fontSize = 0.5;
    text.bold = true;
    text.alignment = 1;
    const QString t = LayoutExporter::docxObjectXml(text, 0, 7);
    // Anchored to the page at the box's place, in English metric units.
    EXPECT_TRUE(t.contains(R"(<wp:positionH relativeFrom="page"><wp:posOffset>54000</wp:posOffset></wp:positionH>)"
                           R"(<wp:positionV relativeFrom="page"><wp:posOffset>72000</wp:posOffset></wp:positionV>)"
                           R"(<wp:extent cx="1080000" cy="360000"/>)"))
        << t.toStdString();
    EXPECT_TRUE(t.contains(R"(relativeHeight="5")"));
    EXPECT_TRUE(t.contains(R"(<wp:docPr id="7" name="Object 7"/>)"));
    // The text box turns as a whole, text included.
    EXPECT_TRUE(t.contains(R"(<a:xfrm rot="1800000">)")) << t.toStdString();
    EXPECT_TRUE(t.contains(R"(<wps:txbx><w:txbxContent>)"));
    EXPECT_TRUE(t.contains(R"(upright="0")"));
    EXPECT_EQ(t.count("<w:p>"), 3) << "one paragraph per line, the empty last one kept";
    EXPECT_TRUE(t.contains(R"(<w:t xml:space="preserve">two &lt;&amp;&quot;'&gt;</w:t>)")) << t.toStdString();
    EXPECT_TRUE(t.contains(R"(w:ascii="Fam &quot;X&quot;")"));
    EXPECT_TRUE(t.contains(R"(<w:sz w:val="2"/>)")) << "at least one point";
    EXPECT_TRUE(t.contains("<w:b/><w:bCs/>"));
    EXPECT_FALSE(t.contains("<w:i/>"));
    EXPECT_TRUE(t.contains(R"(<w:jc w:val="center"/>)"));
    text.rotation = -90;
    // Negative angles are brought into the range of a full turn: -90 becomes 270, and 270 * 60,000
    // = 16,200,000.
    EXPECT_TRUE(LayoutExporter::docxObjectXml(text, 0, 7).contains(R"(<a:xfrm rot="16200000">)"));
    text.rotation = 0;
    // Both angles used above start with the digit 1 in these units, so this search finds either of
    // them if it were still written.
    EXPECT_FALSE(LayoutExporter::docxObjectXml(text, 0, 7).contains("rot=\"1"));

    // The kind is not set here: a default DocObject is a shape, with neither fill nor stroke until
    // they are switched on.
    DocObject shape;
    shape.fillOn = true;
    // Alpha is written in thousandths of a percent: 128 / 255 = 50.196 %, hence 50196. At 255 the
    // element is left out altogether.
    shape.fillColor = {255, 0, 16, 128};
    shape.shapeKind = 1;
    const QString s = LayoutExporter::docxObjectXml(shape, 0, 2);
    EXPECT_TRUE(s.startsWith(R"(<w:r><w:drawing><wp:anchor )")) << s.toStdString();
    EXPECT_TRUE(s.contains(R"(<a:prstGeom prst="ellipse">)")) << s.toStdString();
    EXPECT_TRUE(s.contains(R"(<a:solidFill><a:srgbClr val="ff0010"><a:alpha val="50196"/></a:srgbClr></a:solidFill>)"))
        << s.toStdString();
    EXPECT_TRUE(s.contains("<a:ln><a:noFill/></a:ln>")) << "no outline";
    shape.fillColor.a = 255;
    EXPECT_FALSE(LayoutExporter::docxObjectXml(shape, 0, 2).contains("a:alpha"));

    DocObject line;
    line.kind = DocObject::Line;
    line.x = 10;
    line.y = 20;
    line.w = 5;
    // A negative height makes the line run upwards. A box cannot have a negative extent, so the
    // writer moves its top to the end point and flips it.
    line.h = -4;
    // The writer ignores a rotation on a line, so the end points must already be the turned ones
    // when they arrive. TurnedLinesRunWhereThePageDrawsThem checks that buildDocObjects delivers
    // them so.
    line.rotation = 45;
    // Half a point is 0.5 * 12,700 = 6,350 units.
    line.strokeWidth = 0.5;
    line.strokeColor = {0, 0, 0, 255};
    const QString l = LayoutExporter::docxObjectXml(line, 0, 3);
    // From (10, 20) up to (15, 16): the box from (10, 16), flipped upside down.
    EXPECT_TRUE(l.contains(R"(<wp:posOffset>360000</wp:posOffset></wp:positionH><wp:positionV relativeFrom="page"><wp:posOffset>576000</wp:posOffset>)"))
        << l.toStdString();
    EXPECT_TRUE(l.contains(R"(<a:xfrm flipV="1"><a:off x="0" y="0"/><a:ext cx="180000" cy="144000"/></a:xfrm><a:prstGeom prst="line">)"))
        << l.toStdString();
    EXPECT_TRUE(l.contains(R"(<a:ln w="6350"><a:solidFill><a:srgbClr val="000000"></a:srgbClr></a:solidFill></a:ln>)"))
        << l.toStdString();
    EXPECT_FALSE(l.contains("rot=")) << "a line is never rotated";
}

// Checks the two strings that make up an ODT object: the automatic styles, which carry its looks,
// and the element for the body, which carries place and size and refers to the styles by name.
TEST(DocumentXml, OdtObjects)
{
    DocObject box;
    box.x = 10;
    box.y = 20;
    box.w = 40;
    box.h = 20;
    box.z = 3;
    box.fillOn = true;
    // Opacity is a whole percentage here: 128 / 255 is 50.2 %, written as 50%.
    box.fillColor = {0, 0, 255, 128};
    box.strokeOn = true;
    // One point is 25.4 / 72 = 0.353 mm. Sizes in this format are written in millimetres.
    box.strokeWidth = 1;
    auto [style, element] = LayoutExporter::odtObjectXml(box, 2, "Obj7", 0);
    EXPECT_TRUE(style.contains(R"(draw:fill="solid" draw:stroke="solid" draw:fill-color="#0000ff" draw:opacity="50%" svg:stroke-color="#ffffff" svg:stroke-width="0.353mm")"))
        << style.toStdString();
    EXPECT_TRUE(element.contains(R"(<draw:rect draw:style-name="Obj7" svg:width="40.000mm" svg:height="20.000mm" svg:x="10.000mm" svg:y="20.000mm" text:anchor-type="page" text:anchor-page-number="2" draw:z-index="3"/>)"))
        << element.toStdString();
    // The fill colour is still set at this point: the switch alone decides whether colour and
    // opacity are written.
    box.fillOn = false;
    std::tie(style, element) = LayoutExporter::odtObjectXml(box, 1, "Obj1", 0);
    EXPECT_FALSE(style.contains("fill-color"));
    EXPECT_FALSE(style.contains("opacity"));

    // A quarter turn clockwise keeps the centre (30, 30): the turned box spans
    // x 20..40 and y 10..50.
    box.rotation = 90;
    std::tie(style, element) = LayoutExporter::odtObjectXml(box, 1, "Obj1", 0);
    // ODF angles are radians, positive anticlockwise, hence minus a quarter turn. The rotation is
    // about the object's own top left corner, so the translation must name where that corner ends
    // up: it lies (-20, -10) from the centre (30, 30), turns to (10, -20) and arrives at (40, 10).
    EXPECT_TRUE(element.contains(R"x(draw:transform="rotate(-1.570796) translate(40.000mm 10.000mm)")x"))
        << element.toStdString();
    EXPECT_FALSE(element.contains("svg:x=")) << "the transform places the object";

    DocObject text;
    text.kind = DocObject::TextBox;
    text.text = "a\n\nb&";
    // Rounded to one decimal this lies exactly between two values, so either neighbour is accepted
    // below.
    text.fontSize = 9.25;
    text.italic = true;
    std::tie(style, element) = LayoutExporter::odtObjectXml(text, 1, "Obj2", 0);
    // The styles of a text box derive their names from the object's: F is added for the
    // characters' style and P for the paragraphs'.
    EXPECT_TRUE(style.contains(R"(style:name="Obj2F")"));
    EXPECT_TRUE(style.contains(R"(fo:font-size="9.2pt")") || style.contains(R"(fo:font-size="9.3pt")"));
    EXPECT_TRUE(style.contains(R"(fo:font-style="italic")"));
    // The empty line in the middle keeps a paragraph of its own, otherwise the last line would
    // move up.
    EXPECT_EQ(element.count(R"(<text:p text:style-name="Obj2P">)"), 3);
    EXPECT_TRUE(element.contains("b&amp;"));
    // Runs of spaces and tabs survive: plain ODF text would fold them.
    text.text = "  a  b\tc ";
    std::tie(style, element) = LayoutExporter::odtObjectXml(text, 1, "Obj2", 0);
    // The two spaces at the start are both written as a counted element. Between a and b the first
    // space stays plain and only the second needs the element. A single space in the middle or at
    // the end of the text stays as it is.
    EXPECT_TRUE(element.contains(R"(<text:p text:style-name="Obj2P"><text:s text:c="2"/>a <text:s/>b<text:tab/>c </text:p>)"))
        << element.toStdString();
    text.kind = DocObject::TextBox;
    // DOCX keeps runs of spaces through xml:space, but a tab needs its own element, so the text is
    // split around it.
    EXPECT_TRUE(LayoutExporter::docxTextParagraphs(text).contains(
        R"(<w:t xml:space="preserve">  a  b</w:t><w:tab/><w:t xml:space="preserve">c </w:t>)"));
}

// Follows numbering across pages. Drawings and pictures are counted separately: with a plain shape
// between the pictures, the picture of page 2 is drawing 4 but picture 3.
TEST(DocumentXml, PagesSectionsAndPictureNumbers)
{
    DocObject picture;
    picture.kind = DocObject::Picture;
    // The writers pass these bytes on without decoding them, so short marks are enough to follow
    // the order.
    picture.pngData = "P1";
    DocObject second = picture;
    second.pngData = "P2";
    DocObject third = picture;
    third.pngData = "P3";
    DocObject plain;
    const DocPages pages{{picture, plain, second}, {third}};
    const std::vector<QSizeF> sizes{{297, 210}, {297, 420}};

    QList<QByteArray> pictures;
    const QString doc = LayoutExporter::docxDocumentXml(sizes, pages, pictures);
    // Pictures are collected in the order in which they appear, and the number in rId1, rId2 and
    // so on is the place in this list counted from 1. The package's file names have to follow the
    // same count.
    EXPECT_EQ(pictures, (QList<QByteArray>{"P1", "P2", "P3"}));
    EXPECT_TRUE(doc.contains(R"(r:embed="rId1")") && doc.contains(R"(r:embed="rId3")"));
    // Every drawing has an id of its own, across pages.
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(doc.count(QStringLiteral(R"(<wp:docPr id="%1" )").arg(id)), 1) << id;
    EXPECT_EQ(doc.count("<wp:docPr "), 4);
    // Page sizes are in twentieths of a point, 1,440 to the inch: 297 mm gives 16,838, 210 mm
    // gives 11,906 and 420 mm gives 23,811. In DOCX a section's size stands at its end: inside the
    // last paragraph for page 1, directly in the body for the last page.
    EXPECT_TRUE(doc.contains(R"(<w:p><w:pPr><w:sectPr><w:pgSz w:w="16838" w:h="11906"/>)")) << "page 1 ends a section";
    EXPECT_TRUE(doc.endsWith(R"(<w:sectPr><w:pgSz w:w="16838" w:h="23811"/><w:pgMar w:top="0" w:right="0" w:bottom="0" w:left="0" w:header="0" w:footer="0" w:gutter="0"/></w:sectPr></w:body></w:document>)"))
        << doc.right(300).toStdString();
    const QString rels = LayoutExporter::docxRelationshipsXml(3);
    // The space after the name keeps the enclosing Relationships element out of the count.
    EXPECT_EQ(rels.count("<Relationship "), 3);
    EXPECT_TRUE(rels.contains(R"(Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/image3.png")"));

    // Emptied before the list is used again, so that the count further down covers the pictures of
    // the ODT alone.
    pictures.clear();
    const QString emptyDoc = LayoutExporter::docxDocumentXml({{210, 297}}, {{}}, pictures);
    // A page without objects still gets one empty paragraph ahead of its section properties.
    EXPECT_TRUE(emptyDoc.contains(R"(<w:body><w:p/><w:sectPr><w:pgSz w:w="11906" w:h="16838"/>)"));

    pictures.clear();
    const QString content = LayoutExporter::odtContentXml(pages, pictures);
    EXPECT_EQ(pictures.size(), 3);
    EXPECT_TRUE(content.contains(R"(draw:style-name="Obj4")")) << "style names run on across pages";
    // A new page begins with a paragraph whose style names a master page, and the master page
    // names the page layout with the size. The three names, PBreak2, MP2 and PL2, must carry the
    // same number. Page 1 uses the Standard master page with PL1.
    EXPECT_TRUE(content.contains(R"(<style:style style:name="PBreak2" style:family="paragraph" style:master-page-name="MP2">)"));
    EXPECT_TRUE(content.contains(R"(<text:p text:style-name="PBreak2"><draw:frame draw:style-name="Obj4")"));
    EXPECT_TRUE(content.contains(R"(xlink:href="Pictures/image3.png")"));
    EXPECT_TRUE(content.contains(R"(text:anchor-page-number="2")"));
    const QString styles = LayoutExporter::odtStylesXml(sizes);
    EXPECT_TRUE(styles.contains(R"(<style:page-layout style:name="PL2"><style:page-layout-properties fo:page-width="297.00mm" fo:page-height="420.00mm" fo:margin="0mm"/>)"));
    EXPECT_TRUE(styles.contains(R"(<style:master-page style:name="Standard" style:page-layout-name="PL1"/>)"));
    EXPECT_TRUE(styles.contains(R"(<style:master-page style:name="MP2" style:page-layout-name="PL2"/>)"));
    EXPECT_EQ(LayoutExporter::odtManifestXml(3).count(R"(manifest:media-type="image/png")"), 3);
}

// ---- Packages --------------------------------------------------------------

namespace {

// A two-page layout with every kind of object and texts XML cannot take as
// they are.
PrintLayout mixedLayout()
{
    LayoutElement text = textElement(10, 10, 120, 30, "");
    // Besides the characters that need escaping, the text holds two control characters that must
    // vanish, so the packages are expected to read "it's ok".
    text.text.content = std::string("A <b> & \"q\" it's") + '\x01' + '\x0b' + " ok\nsecond line";
    // The font's name ends up inside an attribute, where an unescaped quote would end the value
    // early.
    text.text.fontFamily = "Fam<&\">";
    text.style.backgroundOn = true;
    text.style.borderOn = true;
    LayoutElement ellipse = filledShape(1, 140, 10, 40, 20, {0, 128, 0, 100});
    LayoutElement profile = placed(ElementTomoProfile, 10, 60, 80, 40);
    LayoutElement block = placed(ElementTitleBlock, 180, 150, 100, 40);
    block.text.content = "Report <1> & \"2\"";
    block.titleBlockFields = {{"Client & co", "<none>"}, {"Date", "${date}"}};
    // The two formats treat this element differently: the DOCX gets a picture of it, the ODT does
    // not, so the packages hold three and two pictures.
    LayoutElement turned = textElement(50, 300, 100, 20, "Turned text");
    turned.rotation = 15;
    PrintLayout layout;
    layout.name = "Mixed";
    layout.pages = {pageOf(PaperA4, 1, {text, ellipse, profile, imageElement(100, 60, 40, 40, {64, 32})}),
                    pageOf(PaperA3, 0, {block, filledShape(2, 10, 10, 100, 0, {0, 0, 0, 255}), turned})};
    return layout;
}

// Lists the names in the order of the archive, one per line. The tests compare this order too,
// since the ODT media type has to come first.
QStringList entriesOf(const QString& unzip, const QString& file)
{
    const Output o = run(unzip, {"-Z1", file});
    EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
    return QString::fromUtf8(o.out).split('\n', Qt::SkipEmptyParts);
}

// Writes one entry unpacked to standard output and returns it unchanged, so it serves for pictures
// as well as for text.
QByteArray entryBytes(const QString& unzip, const QString& file, QString entry)
{
    // unzip reads the name as a pattern: a literal '[' is written "[[]".
    entry.replace("[", "[[]");
    const Output o = run(unzip, {"-p", file, entry});
    EXPECT_EQ(o.exitCode, 0) << entry.toStdString() << ": " << o.err.toStdString();
    return o.out;
}

// ZIP headers store their numbers with the low byte first. The casts keep a byte above 0x7f from
// being taken as negative. The caller makes sure that b holds at least at + 2 bytes.
quint16 le16(const QByteArray& b, int at) { return quint16(uchar(b[at]) | (uchar(b[at + 1]) << 8)); }

} // namespace

// Goes from checks that need no tool to those that need unzip and then xmllint. A missing tool
// skips only what comes after it, and failures found before that still count.
TEST_F(DocumentExport, PackagesReadByUnzipAndXmllint)
{
    const PrintLayout layout = mixedLayout();
    QString error;
    ASSERT_TRUE(exportTo(layout, path("mixed.docx"), "docx", &error)) << error.toStdString();
    // The format is given in capitals here: the writer is chosen without regard to case.
    ASSERT_TRUE(exportTo(layout, path("mixed.odt"), "ODT", &error)) << error.toStdString();
    EXPECT_EQ(renderer.context().shotIndex, -1);

    // The ODT media type is the first entry, stored, 39 bytes right after its
    // local header.
    QFile odtFile(path("mixed.odt"));
    ASSERT_TRUE(odtFile.open(QIODevice::ReadOnly));
    const QByteArray head = odtFile.read(200);
    // The fixed part of a local header takes 30 bytes, the name 8 and the media type 39, together
    // 77.
    ASSERT_GE(head.size(), 80);
    EXPECT_TRUE(head.startsWith(QByteArray("PK\x03\x04", 4)));
    // Fields of the local header: the compression method at offset 8, the length of the name at
    // 26, the length of the extra field at 28 and the name itself from 30. The content follows the
    // extra field, which is why its length is added below.
    EXPECT_EQ(le16(head, 8), 0) << "stored";
    ASSERT_EQ(le16(head, 26), 8);
    EXPECT_EQ(head.mid(30, 8), "mimetype");
    EXPECT_EQ(head.mid(30 + 8 + le16(head, 28), 39), "application/vnd.oasis.opendocument.text");

    const QString unzip = tool("unzip");
    if (unzip.isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    const QStringList docx = entriesOf(unzip, path("mixed.docx"));
    // The turned text of page 2 is the third picture of the DOCX.
    EXPECT_EQ(docx, (QStringList{"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                                 "word/_rels/document.xml.rels", "word/media/image1.png", "word/media/image2.png",
                                 "word/media/image3.png"}));
    const QStringList odt = entriesOf(unzip, path("mixed.odt"));
    EXPECT_EQ(odt, (QStringList{"mimetype", "META-INF/manifest.xml", "content.xml", "styles.xml",
                                "Pictures/image1.png", "Pictures/image2.png"}));
    const QString info = QString::fromUtf8(run(unzip, {"-Zv", path("mixed.odt"), "mimetype"}).out);
    EXPECT_TRUE(info.contains(QRegularExpression("compression method:\\s+none \\(stored\\)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("uncompressed size:\\s+39 bytes"))) << info.toStdString();

    const QByteArray document = entryBytes(unzip, path("mixed.docx"), "word/document.xml");
    EXPECT_TRUE(document.contains("A &lt;b&gt; &amp; &quot;q&quot; it's ok</w:t>")) << "escaped, controls dropped";
    EXPECT_TRUE(document.contains(R"(w:ascii="Fam&lt;&amp;&quot;&gt;")"));
    EXPECT_TRUE(document.contains("Report &lt;1&gt; &amp; &quot;2&quot;"));
    // One section for each page, since every page carries its own size.
    EXPECT_EQ(document.count("<w:sectPr>"), 2);
    // The picture kept its 64 x 32 pixels, which tells it apart from the profile's picture drawn
    // at the export resolution.
    EXPECT_TRUE(QImage::fromData(entryBytes(unzip, path("mixed.docx"), "word/media/image2.png"), "PNG").size() ==
                QSize(64, 32))
        << "the image element's picture, after the profile's";
    const QByteArray content = entryBytes(unzip, path("mixed.odt"), "content.xml");
    EXPECT_TRUE(content.contains("A &lt;b&gt; &amp; &quot;q&quot; it's ok</text:p>"));

    const QString xmllint = tool("xmllint");
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    auto lint = [&](const QString& file, const QStringList& entries) {
        for (const QString& entry : entries) {
            // Pictures and the bare media type are no XML and are left out. The name
            // [Content_Types].xml passes through entryBytes, which takes care of its bracket.
            if (!entry.endsWith(".xml") && !entry.endsWith(".rels"))
                continue;
            const Output o = run(xmllint, {"--noout", "-"}, entryBytes(unzip, file, entry));
            EXPECT_EQ(o.exitCode, 0) << entry.toStdString() << ": " << o.err.toStdString();
        }
    };
    lint(path("mixed.docx"), docx);
    lint(path("mixed.odt"), odt);
}

// Exports one page that is too large for Word and one that is not, to show that shrinking affects
// the large page alone.
TEST_F(DocumentExport, WordPageLimitAndReplacedFiles)
{
    // An A1 portrait page (594 x 841 mm) is beyond Word's 558.8 mm: the DOCX
    // page and its objects shrink together, with a message; ODT keeps it.
    PrintLayout layout;
    LayoutElement text = textElement(100, 200, 300, 50, "Big sheet");
    text.text.fontSize = 20;
    layout.pages = {pageOf(PaperA1, 0, {text}), pageOf(PaperA4, 0, {text})};
    QString error;
    QStringList warnings;
    ASSERT_TRUE(exportTo(layout, path("big.docx"), "docx", &error, &warnings)) << error.toStdString();
    // One message for two pages: the A4 page fits and is not mentioned.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith("Page 1 (594.0 x 841.0 mm) is larger than Word allows")) << warnings[0].toStdString();
    warnings.clear();
    ASSERT_TRUE(exportTo(layout, path("big.odt"), "odt", &error, &warnings));
    EXPECT_TRUE(warnings.isEmpty());

    const QString unzip = tool("unzip");
    if (unzip.isEmpty())
        GTEST_SKIP() << "unzip is not installed";
    const QString document = QString::fromUtf8(entryBytes(unzip, path("big.docx"), "word/document.xml"));
    // The longer side decides the factor, about 0.664. The height becomes exactly 558.8 mm, that
    // is 22 inches or 31,680 twentieths of a point, and the width shrinks by the same factor to
    // about 394.7 mm.
    const double f = 558.8 / 841.0;
    const QString shrunk = QString(R"(<w:pgSz w:w="%1" w:h="31680"/>)").arg(std::lround(594.0 * f * 1440 / 25.4));
    EXPECT_TRUE(document.contains(shrunk)) << document.toStdString();
    EXPECT_TRUE(document.contains(R"(<w:pgSz w:w="11906" w:h="16838"/>)")) << "the A4 page stays";
    EXPECT_TRUE(document.contains(
        QString(R"(<wp:positionH relativeFrom="page"><wp:posOffset>%1</wp:posOffset>)").arg(std::llround(100 * f * 36000))))
        << "the text box moved with its page";
    // The font shrinks with the page: 20 pt are 40 half points, and 40 * 0.664 rounds to 27. The
    // same text on the A4 page keeps its 40, as the next check shows.
    EXPECT_TRUE(document.contains(QString(R"(<w:sz w:val="%1"/>)").arg(std::lround(40 * f))));
    EXPECT_TRUE(document.contains(R"(<w:sz w:val="40"/>)"));
    EXPECT_TRUE(entryBytes(unzip, path("big.odt"), "styles.xml").contains(R"(fo:page-width="594.00mm" fo:page-height="841.00mm")"));

    // Exporting over an existing document replaces it completely.
    layout.pages = {pageOf(PaperA4, 0)};
    ASSERT_TRUE(exportTo(layout, path("big.docx"), "docx", &error));
    // The four entries are the content types, the package relationships, the document and the
    // document's own relationships.
    EXPECT_EQ(entriesOf(unzip, path("big.docx")).size(), 4) << "no picture left of the earlier file";
}

// Runs through several ways for an export to fail and checks each time the message, or what stands
// at the target afterwards.
TEST_F(DocumentExport, FailuresLeaveTheTargetAsItWas)
{
    PrintLayout layout;
    // The noisy picture makes the document far larger than the file size limit set further down. A
    // plain one would compress to almost nothing and the write would succeed.
    layout.pages = {pageOf(PaperA4, 1, {imageElement(10, 10, 100, 100, {300, 300}, true)})};
    QString error;
    EXPECT_FALSE(LayoutExporter::exportDocument(layout, renderer, path("none.docx"), {}, "docx", 100, &error));
    EXPECT_EQ(error, "Nothing to export.");
    EXPECT_FALSE(QFileInfo::exists(path("none.docx")));
    EXPECT_FALSE(exportTo(layout, path("no/such/folder/x.odt"), "odt", &error));
    EXPECT_EQ(error, "Unable to create " + path("no/such/folder/x.odt"));
    // A folder that already has the target's name cannot be replaced by a file. The export must
    // report this and leave the folder in place.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.docx"));
    EXPECT_FALSE(exportTo(layout, path("taken.docx"), "docx", &error));
    EXPECT_TRUE(QFileInfo(path("taken.docx")).isDir());

#ifdef Q_OS_UNIX
    // A disk that fills up while the document is written: the write fails and
    // the earlier file stays as it was, without a temporary file beside it.
    QFile old(path("report.odt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier report");
    old.close();
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write call fails instead, much as on a full disk.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 16384;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    error.clear();
    const bool written = exportTo(layout, path("report.odt"), "odt", &error);
    // Limit and signal handler are put back before anything is checked: a failed assertion leaves
    // the test at once, and the rest of the process would go on with files of 16 KB at most.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "Unable to write " + path("report.odt"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "earlier report");
    EXPECT_EQ(QDir(dir.path()).entryList({"report*"}, QDir::Files), QStringList{"report.odt"});
#endif
}

// ---- Documents opened by LibreOffice ---------------------------------------

namespace {

// These tests take pixels close to the full colour. A pixel on a smoothed edge, half mixed with
// white, fails them, so a measured box can be slightly smaller than the shape.
bool isRed(QColor c) { return c.red() > 180 && c.green() < 80 && c.blue() < 80; }
bool isBlue(QColor c) { return c.blue() > 180 && c.red() < 80 && c.green() < 80; }
// The green used on the pages is (0, 160, 0), so the lower bound is less than for red and blue.
bool isGreen(QColor c) { return c.green() > 120 && c.red() < 60 && c.blue() < 60; }
bool isMagenta(QColor c) { return c.red() > 180 && c.blue() > 180 && c.green() < 80; }
bool isCyan(QColor c)
{
    // Qt::darkCyan is (0, 128, 128). Green and blue have to be near that value and close to each
    // other.
    return c.red() < 60 && c.green() > 90 && c.green() < 170 && c.blue() > 90 && c.blue() < 170 &&
           std::abs(c.green() - c.blue()) < 30;
}

} // namespace

// Exports three pages as PNG and as both document formats, has LibreOffice turn the documents into
// PDF, and compares coloured areas. Upright objects are measured against their places in the
// layout, turned ones against the PNG export. Objects that are told apart on one page need
// different colours, since a blob gathers the pixels of a colour.
TEST_F(DocumentExport, LibreOfficeShowsEveryObjectWhereThePngExportDoes)
{
    const QString soffice = tool("soffice");
    const QString pdfinfo = tool("pdfinfo");
    const QString pdftoppm = tool("pdftoppm");
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice (libreoffice-writer) is not installed";
    if (pdfinfo.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "pdfinfo and pdftoppm (poppler-utils) are not installed";

    // Page 1, A4 landscape: a red square, a blue bar turned 30 degrees and a
    // text. Page 2, A3 portrait: a red square, a picture turned 60 degrees, a
    // green line and a magenta ellipse.
    PrintLayout layout;
    // The 160 x 80 pixels have the same 2:1 shape as the 80 x 40 mm element, so the picture fills
    // its box and its blob is the turned box itself.
    LayoutElement turnedPicture = imageElement(60, 100, 80, 40, {160, 80});
    turnedPicture.rotation = 60;
    layout.pages = {pageOf(PaperA4, 1,
                           {filledShape(0, 30, 40, 20, 20, {255, 0, 0, 255}),
                            filledShape(0, 150, 80, 60, 15, {0, 0, 255, 255}, 30),
                            textElement(30, 150, 150, 15, "Words of the first page")}),
                    pageOf(PaperA3, 0,
                           {filledShape(0, 200, 350, 20, 20, {255, 0, 0, 255}), turnedPicture,
                            filledShape(2, 20, 250, 100, 0, {0, 160, 0, 255}),
                            filledShape(1, 150, 240, 40, 20, {255, 0, 255, 255})})};
    // Element 2 is the green line. The width of 0.1 from filledShape would be too thin to measure,
    // so it gets 4 points.
    layout.pages[1].elements[2].shape.lineWidth = 4;
    // Page 3, A4 portrait: two pictures side by side and a text box turned
    // 30 degrees, red letters on a green ground.
    LayoutElement turnedText = textElement(40, 150, 130, 30, "MMMMMMMMMMMM");
    turnedText.rotation = 30;
    turnedText.text.fontSize = 28;
    turnedText.text.bold = true;
    turnedText.text.color = {255, 0, 0, 255};
    turnedText.style.backgroundOn = true;
    turnedText.style.backgroundColor = {0, 160, 0, 255};
    layout.pages.push_back(pageOf(PaperA4, 0,
                                  {imageElement(20, 30, 60, 40, {60, 40}), imageElement(120, 30, 60, 40, {60, 40}, false, Qt::yellow),
                                   turnedText}));
    const double dpi = 100;
    const auto pages = LayoutExporter::expandPages(layout, renderer, true, 0, dpi);
    // Returns the number of files written. With several pages, each file's name gets a suffix:
    // _p01, _p02 and so on.
    ASSERT_EQ(LayoutExporter::exportImages(layout, renderer, path("ref.png"), pages, "png", dpi, nullptr), 3);
    const QImage reference[3] = {QImage(path("ref_p01.png")), QImage(path("ref_p02.png")), QImage(path("ref_p03.png"))};
    const Blob turnedGround = blobOf(reference[2], dpi, isGreen);
    const Blob turnedLetters = blobOf(reference[2], dpi, isRed);
    // The minimum counts make sure that a usable area was found. Centre and angle of a few stray
    // pixels would say nothing.
    ASSERT_GT(turnedGround.count, 1000);
    ASSERT_GT(turnedLetters.count, 300);
    EXPECT_NEAR(turnedLetters.angle, 30, 3) << "the letters follow their box";
    const Blob turnedBar = blobOf(reference[0], dpi, isBlue);
    const Blob turnedImage = blobOf(reference[1], dpi, isCyan);
    ASSERT_GT(turnedBar.count, 1000);
    ASSERT_GT(turnedImage.count, 1000);
    EXPECT_NEAR(turnedBar.angle, 30, 2) << "the PNG export turns clockwise";

    for (const char* format : {"docx", "odt"}) {
        SCOPED_TRACE(format);
        const QString file = path(QString("plates.%1").arg(format));
        QString error;
        ASSERT_TRUE(exportTo(layout, file, format, &error)) << error.toStdString();
        // Each conversion gets its own LibreOffice profile.
        const QString profile = path(QString("profile_%1").arg(format));
        const QString outDir = path(QString("pdf_%1").arg(format));
        // soffice hands its work to an instance that already runs on the same profile, so a
        // profile of its own keeps the conversion in this process. Success is judged by the PDF
        // below and not by the exit code.
        const Output converted =
            run(soffice,
                {"-env:UserInstallation=" + QUrl::fromLocalFile(profile).toString(), "--headless", "--norestore",
                 "--convert-to", "pdf", "--outdir", outDir, file},
                {}, 240000);
        const QString pdf = outDir + "/plates.pdf";
        ASSERT_TRUE(QFileInfo::exists(pdf)) << converted.out.toStdString() << converted.err.toStdString();

        const QString info = QString::fromUtf8(run(pdfinfo, {"-f", "1", "-l", "3", pdf}).out);
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\b"))) << info.toStdString();
        // Matches one line for each page, such as "Page 1 size: 841.89 x 595.28 pts". Points
        // become millimetres by 25.4 / 72, so 841.89 gives 297.
        static const QRegularExpression size("Page\\s+(\\d+) size:\\s+([\\d.]+) x ([\\d.]+) pts");
        std::vector<QSizeF> sizes;
        for (auto it = size.globalMatch(info); it.hasNext();) {
            const auto m = it.next();
            sizes.emplace_back(m.captured(2).toDouble() * 25.4 / 72, m.captured(3).toDouble() * 25.4 / 72);
        }
        ASSERT_EQ(sizes.size(), 3u) << info.toStdString();
        EXPECT_NEAR(sizes[0].width(), 297, 0.5);
        EXPECT_NEAR(sizes[0].height(), 210, 0.5);
        EXPECT_NEAR(sizes[1].width(), 297, 0.5);
        EXPECT_NEAR(sizes[1].height(), 420, 0.5);
        if (const QString pdftotext = tool("pdftotext"); !pdftotext.isEmpty()) {
            EXPECT_TRUE(run(pdftotext, {pdf, "-"}).out.contains("Words of the first page"));
        }

        // Rendered at the resolution of the reference images, so that both sides are measured on
        // the same grid. With fewer than ten pages the page number in the file name has a single
        // digit.
        ASSERT_EQ(run(pdftoppm, {"-r", QString::number(dpi), "-png", pdf, outDir + "/page"}).exitCode, 0);
        const QImage rendered[2] = {QImage(outDir + "/page-1.png"), QImage(outDir + "/page-2.png")};
        ASSERT_FALSE(rendered[0].isNull());
        ASSERT_FALSE(rendered[1].isNull());
        const QRectF squares[2] = {QRectF(30, 40, 20, 20), QRectF(200, 350, 20, 20)};
        for (int p = 0; p < 2; ++p) {
            const Blob red = blobOf(rendered[p], dpi, isRed);
            ASSERT_GT(red.count, 0) << "page " << p + 1;
            EXPECT_NEAR(red.box.left(), squares[p].left(), 1.0) << "page " << p + 1;
            EXPECT_NEAR(red.box.top(), squares[p].top(), 1.0) << "page " << p + 1;
            EXPECT_NEAR(red.box.right(), squares[p].right(), 1.0) << "page " << p + 1;
            EXPECT_NEAR(red.box.bottom(), squares[p].bottom(), 1.0) << "page " << p + 1;
        }
        const Blob line = blobOf(rendered[1], dpi, isGreen);
        ASSERT_GT(line.count, 100);
        EXPECT_NEAR(line.box.left(), 20, 1.0);
        EXPECT_NEAR(line.box.right(), 120, 1.0);
        EXPECT_NEAR(line.centre.y(), 250, 0.5);
        // Four points are 1.41 mm, or between 5 and 6 pixels at this resolution, so the tolerance
        // is about two pixels.
        EXPECT_NEAR(line.box.height(), 4 * 25.4 / 72, 0.6) << "4 pt wide";
        const Blob ellipse = blobOf(rendered[1], dpi, isMagenta);
        ASSERT_GT(ellipse.count, 100);
        EXPECT_NEAR(ellipse.box.left(), 150, 1.0);
        EXPECT_NEAR(ellipse.box.top(), 240, 1.0);
        EXPECT_NEAR(ellipse.box.right(), 190, 1.0);
        EXPECT_NEAR(ellipse.box.bottom(), 260, 1.0);
        // The pixel count times the area of one pixel gives square millimetres. The ellipse covers
        // pi * 20 * 10 = 628, while a box of the same size would cover 800, far outside the
        // tolerance.
        EXPECT_NEAR(ellipse.count * std::pow(25.4 / dpi, 2), M_PI * 20 * 10, 40) << "an ellipse, not a box";
        const Blob bar = blobOf(rendered[0], dpi, isBlue);
        ASSERT_GT(bar.count, 1000);
        EXPECT_NEAR(bar.centre.x(), turnedBar.centre.x(), 1.0);
        EXPECT_NEAR(bar.centre.y(), turnedBar.centre.y(), 1.0);
        EXPECT_LT(angleGap(bar.angle, turnedBar.angle), 2.0) << bar.angle << " against " << turnedBar.angle;
        const Blob picture = blobOf(rendered[1], dpi, isCyan);
        ASSERT_GT(picture.count, 1000);
        EXPECT_NEAR(picture.centre.x(), turnedImage.centre.x(), 1.0);
        EXPECT_NEAR(picture.centre.y(), turnedImage.centre.y(), 1.0);
        EXPECT_LT(angleGap(picture.angle, turnedImage.angle), 2.0) << picture.angle << " against " << turnedImage.angle;

        // Page 3: both pictures where they belong, and the turned text box
        // turned with its letters.
        const QImage third(outDir + "/page-3.png");
        ASSERT_FALSE(third.isNull());
        const QRectF places[2] = {QRectF(20, 30, 60, 40), QRectF(120, 30, 60, 40)};
        // The second picture is yellow, so that each of the two pictures can be found by itself
        // although they have the same size.
        const std::function<bool(QColor)> colours[2] = {isCyan, [](QColor c) {
                                                            return c.red() > 200 && c.green() > 200 && c.blue() < 80;
                                                        }};
        for (int k = 0; k < 2; ++k) {
            const Blob shown = blobOf(third, dpi, colours[k]);
            ASSERT_GT(shown.count, 1000) << "picture " << k + 1;
            EXPECT_NEAR(shown.box.left(), places[k].left(), 1.0) << "picture " << k + 1;
            EXPECT_NEAR(shown.box.top(), places[k].top(), 1.0) << "picture " << k + 1;
            EXPECT_NEAR(shown.box.right(), places[k].right(), 1.0) << "picture " << k + 1;
            EXPECT_NEAR(shown.box.bottom(), places[k].bottom(), 1.0) << "picture " << k + 1;
        }
        const Blob ground = blobOf(third, dpi, isGreen);
        ASSERT_GT(ground.count, 1000);
        EXPECT_NEAR(ground.centre.x(), turnedGround.centre.x(), 1.0);
        EXPECT_NEAR(ground.centre.y(), turnedGround.centre.y(), 1.0);
        EXPECT_LT(angleGap(ground.angle, turnedGround.angle), 2.0) << ground.angle;
        const Blob letters = blobOf(third, dpi, isRed);
        ASSERT_GT(letters.count, 300);
        EXPECT_LT(angleGap(letters.angle, turnedLetters.angle), 3.0) << letters.angle << " against "
                                                                     << turnedLetters.angle;
        // The letters get 2 mm where the other areas get 1 mm.
        EXPECT_NEAR(letters.centre.x(), turnedLetters.centre.x(), 2.0);
        EXPECT_NEAR(letters.centre.y(), turnedLetters.centre.y(), 2.0);
    }
}

// Sends the same page through exportAs with each format value and recognises the writer by the
// first bytes of the file and by a text inside it.
TEST_F(DocumentExport, FormatValuesChooseTheirWriter)
{
    PrintLayout layout;
    layout.pages = {pageOf(PaperA4, 1, {textElement(10, 10, 50, 10, "Plan")})};
    const auto pages = LayoutExporter::expandPages(layout, renderer, true, 0, 50);
    struct Case {
        const char* format;
        const char* file;
        QByteArray start;
        QByteArray holds;
    } cases[] = {
        {"pdf", "plan.pdf", "%PDF", ""},
        {"DOCX", "plan.docx", "PK", "word/document.xml"},
        {"odt", "plan \xC3\xA8.odt", "PK\x03\x04", "application/vnd.oasis.opendocument.text"},
        {"png", "plan.png", "\x89PNG", ""},
        {"svg", "plan.svg", "<?xml", "<svg"},
    };
    for (const Case& c : cases) {
        QString error;
        QStringList warnings;
        const QString file = path(QString::fromUtf8(c.file));
        ASSERT_TRUE(LayoutExporter::exportAs(layout, renderer, file, pages, c.format, 50, true, &error, &warnings))
            << c.format << ": " << error.toStdString();
        QFile f(file);
        // With a single page the picture keeps the plain file name, without a page suffix, so the
        // file can be opened under the name that was asked for.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.format;
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith(c.start)) << c.format;
        // This search works on the packed bytes: ZIP archives keep the names of their entries
        // uncompressed, and the ODT media type is stored without compression.
        EXPECT_TRUE(bytes.contains(c.holds)) << c.format;
        EXPECT_TRUE(warnings.isEmpty()) << c.format;
    }
    QString error;
    EXPECT_FALSE(LayoutExporter::exportAs(layout, renderer, path("x.odt"), {}, "odt", 50, true, &error));
    EXPECT_EQ(error, "Nothing to export.");
}

// A page of kind 1 is repeated for every shot, while the other page appears once: three shots and
// one plain page make four pages in both formats.
TEST_F(DocumentExport, TracesPagesBecomeOnePagePerShot)
{
    TomoDocument doc;
    fillSurvey(doc, 3);
    RenderContext c = renderer.context();
    c.document = &doc;
    // Any value other than -1 serves here: it shows that an export leaves the context without a
    // chosen shot instead of putting the earlier one back.
    c.shotIndex = 5;
    renderer.setContext(c);
    PrintLayout layout;
    layout.pages = {pageOf(PaperA4, 1, {textElement(10, 10, 80, 10, "Shot ${shot.index}")}), pageOf(PaperA4, 0)};
    layout.pages[0].kind = 1;
    for (const char* format : {"docx", "odt"}) {
        const QString file = path(QString("shots.%1").arg(format));
        QString error;
        ASSERT_TRUE(exportTo(layout, file, format, &error)) << error.toStdString();
        EXPECT_EQ(renderer.context().shotIndex, -1) << format;
        const QString unzip = tool("unzip");
        if (unzip.isEmpty())
            GTEST_SKIP() << "unzip is not installed";
        const QByteArray xml = entryBytes(unzip, file, QString(format) == "docx" ? "word/document.xml" : "content.xml");
        // The angle brackets tie the match to the whole text of the element, so "Shot 1" could not
        // be found inside a longer number.
        for (const char* shot : {">Shot 1<", ">Shot 2<", ">Shot 3<"})
            EXPECT_TRUE(xml.contains(shot)) << format << " " << shot;
        if (QString(format) == "docx") {
            EXPECT_EQ(xml.count("<w:sectPr>"), 4);
        } else {
            // The style that begins the fourth page can exist only if four pages were written.
            EXPECT_TRUE(xml.contains(R"(<text:p text:style-name="PBreak4">)"));
        }
    }
}

namespace {

// Words of a PDF with their boxes (points), as pdftotext -bbox lists them.
std::map<QString, QRectF> wordBoxes(const QString& pdf)
{
    // A map holds one box for each word, so a word that is looked up should stand on the sheet
    // only once. The qualified name is needed because this function has the same name as the
    // helper it calls.
    return pagemarks::wordBoxes(QString::fromUtf8(run(tool("pdftotext"), {"-bbox", pdf, "-"}).out));
}

} // namespace

// The DOCX laid out by LibreOffice against the program's own PDF: a turned
// two-line text, a title block and a spread-geometry table stand within a
// millimetre of where the PDF has them.
TEST_F(DocumentExport, DocxInLibreOfficeMatchesThePdfWithinAMillimetre)
{
    const QString soffice = tool("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice (libreoffice-writer) is not installed";
    if (tool("pdftoppm").isEmpty() || tool("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftoppm and pdftotext (poppler-utils) are not installed";

    TomoDocument doc;
    // The context now points to doc, which therefore has to stay in scope for both exports.
    bindSpread(doc, 2.5);

    // Two lines in a box one line high: the second runs out below it, as
    // the PDF shows it.
    LayoutElement turned = textElement(30, 40, 70, 8, "Turned first line\nTurned second line");
    turned.rotation = 20;
    turned.text.fontSize = 14;
    turned.text.color = {220, 0, 0, 255};
    LayoutElement title = placed(ElementTitleBlock, 150, 20, 120, 40);
    title.text.content = "Sheet";
    title.text.fontSize = 10;
    title.titleBlockFields = {{"Client", "Roadworks"}, {"Line", "Northline"}, {"Scale", "Halfscale"}};
    LayoutElement table = placed(ElementGeometry, 150, 80, 70, 120);
    table.text.content = "Geometry";
    table.text.fontSize = 9;
    table.text.color = {0, 0, 200, 255};
    table.geometry.displayMode = 1;
    table.geometry.showShots = false;
    PrintLayout layout;
    layout.pages = {pageOf(PaperA3, 1, {turned, title, table})};
    const double dpi = 300;
    // One list of pages serves both exports, so PDF and DOCX describe the same sheet at the same
    // resolution.
    const auto pages = LayoutExporter::expandPages(layout, renderer, true, 0, dpi);
    QString error;
    ASSERT_TRUE(LayoutExporter::exportPdf(layout, renderer, path("own.pdf"), pages, true, dpi, &error))
        << error.toStdString();
    ASSERT_TRUE(LayoutExporter::exportDocument(layout, renderer, path("sheet.docx"), pages, "docx", dpi, &error))
        << error.toStdString();
    const Output converted =
        run(soffice,
            {"-env:UserInstallation=" + QUrl::fromLocalFile(path("profile")).toString(), "--headless", "--norestore",
             "--convert-to", "pdf", "--outdir", path("lo"), path("sheet.docx")},
            {}, 240000);
    const QString theirs = path("lo/sheet.pdf");
    ASSERT_TRUE(QFileInfo::exists(theirs)) << converted.err.toStdString();

    // Title block texts: native in both, compared by their word boxes.
    const auto own = wordBoxes(path("own.pdf"));
    const auto lo = wordBoxes(theirs);
    // One millimetre expressed in points, about 2.83. The word boxes are in points, so this is the
    // tolerance itself.
    const double mm = 72.0 / 25.4;
    for (const char* word : {"Sheet", "Client", "Roadworks", "Line", "Northline", "Scale", "Halfscale"}) {
        SCOPED_TRACE(word);
        // The map is read with at(), which throws for a missing word, so both sides are asserted
        // first.
        ASSERT_TRUE(own.count(word) && lo.count(word));
        EXPECT_NEAR(lo.at(word).center().y(), own.at(word).center().y(), mm);
        EXPECT_NEAR(lo.at(word).left(), own.at(word).left(), mm);
    }

    ASSERT_EQ(run(tool("pdftoppm"), {"-r", "100", "-png", path("own.pdf"), path("own")}).exitCode, 0);
    // The pages are written as lo-1.png beside the folder lo, which holds the converted PDF.
    ASSERT_EQ(run(tool("pdftoppm"), {"-r", "100", "-png", theirs, path("lo")}).exitCode, 0);
    const QImage mine(path("own-1.png")), shown(path("lo-1.png"));
    ASSERT_FALSE(mine.isNull());
    ASSERT_FALSE(shown.isNull());
    // Pixels per millimetre at 100 dpi, about 3.94. It converts the table's box below and also
    // serves as the tolerance of one millimetre for its rows.
    const double px = 100 / 25.4;

    // The turned text with both its lines.
    const auto red = [](QColor c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; };
    const Blob a = blobOf(mine, 100, red), b = blobOf(shown, 100, red);
    ASSERT_GT(a.count, 200);
    // If the second line were cut off, roughly half of the ink would be missing, well beyond the
    // quarter allowed here.
    EXPECT_NEAR(b.count, a.count, 0.25 * a.count) << "both lines";
    EXPECT_NEAR(b.centre.x(), a.centre.x(), 1.0);
    EXPECT_NEAR(b.centre.y(), a.centre.y(), 1.0);
    EXPECT_NEAR(b.box.bottom(), a.box.bottom(), 1.0);

    // The table's rows, title to last geophone.
    const QRect area(int(150 * px), int(80 * px), int(70 * px), int(120 * px));
    const auto blue = [](QColor c) { return c.blue() > 120 && c.red() < 110 && c.green() < 110; };
    const std::vector<int> rowsOwn = rowBands(mine, area, blue), rowsLo = rowBands(shown, area, blue);
    ASSERT_GT(rowsOwn.size(), 15u);
    // The rows are compared by index, so the two lists must have the same length before the loop.
    ASSERT_EQ(rowsLo.size(), rowsOwn.size());
    for (std::size_t i = 0; i < rowsOwn.size(); ++i)
        EXPECT_NEAR(rowsLo[i], rowsOwn[i], px) << "row " << i;
}

// A data element becomes a picture of whole pixels. Its rows stand where the
// page drawn at the same resolution has them, whether its width in pixels
// was rounded up or down: 9 pt at 300 dpi is 37.5 pixels, and a font size
// taken from a resolution just below 300 dpi loses a pixel, which moved the
// last row of a long table millimetres up.
TEST_F(DocumentExport, PictureOfATableKeepsTheRowsOfThePage)
{
    TomoDocument doc;
    bindSpread(doc, 2.0);
    // The widths fall on both sides of a whole pixel: 70 mm at 300 dpi are 826.77 pixels, just
    // below the next one, and 120 mm are 1417.32, just above the last.
    const struct {
        double width; // mm
        double dpi;
    } cases[] = {{70.0, 300}, {120.0, 300}, {100.0, 300}, {120.0, 150}, {87.3, 600}};
    // The picture may be transparent between its letters. The colour of a mostly transparent pixel
    // says nothing, so the alpha is tested too.
    const auto blue = [](QColor c) { return c.alpha() > 128 && c.blue() > 120 && c.red() < 110 && c.green() < 110; };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " mm at " << c.dpi << " dpi");
        LayoutElement table = placed(ElementGeometry, 0, 0, c.width, 170);
        table.text.content = "Geometry";
        table.text.fontSize = 9;
        table.text.color = {0, 0, 200, 255};
        table.geometry.displayMode = 1;
        PrintLayout layout;
        layout.pages = {pageOf(PaperA3, 0, {table})};
        const auto pages = LayoutExporter::expandPages(layout, renderer, true, 0, c.dpi);
        ASSERT_EQ(pages.size(), 1u);
        const std::vector<DocObject> objects = LayoutExporter::buildDocObjects(layout, renderer, pages[0], c.dpi, true);
        // The table has neither background nor border, so its picture is the only object and
        // carries everything that is compared.
        ASSERT_EQ(objects.size(), 1u);
        ASSERT_EQ(objects[0].kind, DocObject::Picture);
        const QImage picture = QImage::fromData(objects[0].pngData, "PNG");
        ASSERT_FALSE(picture.isNull());

        // The page as the PDF and PNG exports draw it.
        const double perMm = c.dpi / 25.4;
        // Rounded up with two pixels to spare, so that the last row and the right edge are not cut
        // off.
        QImage page(int(std::ceil(c.width * perMm)) + 2, int(std::ceil(170 * perMm)) + 2, QImage::Format_ARGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            // The element stands at the origin, so positions on this page are positions in the
            // table, just as they are in the picture.
            renderer.drawElement(painter, layout.pages[0].elements[0], perMm, &layout);
        }
        const std::vector<int> onPage = rowBands(page, page.rect(), blue);
        const std::vector<int> inPicture = rowBands(picture, picture.rect(), blue);
        // Title, header and every geophone (at 600 dpi the header's rule is
        // thick enough to count as a band of its own).
        ASSERT_GE(onPage.size(), 2u + 24u);
        ASSERT_EQ(inPicture.size(), onPage.size());
        // The picture's height was rounded to whole pixels, so its scale comes from its own
        // height: 170 mm at 300 dpi are 2007.87 pixels. The page was drawn at the exact scale and
        // is divided by perMm.
        const double pictureMm = 170.0 / picture.height();
        for (std::size_t i = 0; i < onPage.size(); ++i)
            EXPECT_NEAR(inPicture[i] * pictureMm, onPage[i] / perMm, 0.3) << "row " << i;
    }
}
