// Files of the section: the PNG picture, the SVG document checked with
// xmllint and rsvg-convert, and the DXF drawing read back by ezdxf.
#include "dxf_writer.h"
#include "section_export.h"
#include "section_fixture.h"
#include "vtkviewer.h"

#include "units.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <vtkCamera.h>

#include <cmath>
#include <map>

namespace {

// Five layers, one palette stop each: the colours of the layers from the top.
const QColor layerColours[5] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 200, 0), QColor(0, 255, 255),
                                QColor(0, 0, 255)};
const double layerVelocity[5] = {500, 1000, 1500, 2000, 2500};

ColorPalette fiveStops()
{
    ColorPalette p;
    p.name = "five";
    for (int i = 0; i < 5; ++i)
        p.color_gradient.emplace_back(layerColours[i].redF(), layerColours[i].greenF(), layerColours[i].blueF(),
                                      i / 4.0);
    p.min_db = 500;
    p.max_db = 2500;
    return p;
}

std::unique_ptr<TomoDocument> fiveLayers(int rows = 50, int cols = 200)
{
    return sectiontest::makeDocument(rows, cols, 1.0,
                                     [rows](int r, int) { return layerVelocity[std::min(4, r * 5 / rows)]; });
}

bool near(const QColor& a, const QColor& b, int tol = 40)
{
    return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
           std::abs(a.blue() - b.blue()) <= tol;
}

int countNear(const QImage& image, const QColor& c)
{
    int n = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            n += near(image.pixelColor(x, y), c, 10) ? 1 : 0;
    return n;
}

QString run(const QString& program, const QStringList& args, int* code = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(120000);
    if (code)
        *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

class SectionExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            GTEST_SKIP() << "needs a display (run under xvfb-run)";
        ASSERT_TRUE(dir.isValid());
        doc = fiveLayers();
        scene.setTomoDoc(doc.get());
        scene.setPalette(fiveStops());
        scene.showGeophones = false;
        scene.buildAllValues();
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    std::unique_ptr<TomoDocument> doc;
    SectionScene scene;
};

} // namespace

TEST(SectionExportPlan, TickValuesAreWholeRoundNumbers)
{
    struct Case {
        double a, b;
        int count;
        std::vector<double> expected;
    } cases[] = {
        {0, 235, 7, {0, 50, 100, 150, 200}},
        {-40.2, 0, 7, {-40, -30, -20, -10, 0}},
        {0, 0.05, 6, {0}},
        {12.3, 12.3, 7, {12}},
        {235, 0, 7, {0, 50, 100, 150, 200}},
        {500, 2500, 5, {500, 1000, 1500, 2000, 2500}},
        {0.2, 0.7, 6, {0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(niceTickValues(c.a, c.b, c.count), c.expected) << c.a << " .. " << c.b;
    EXPECT_TRUE(niceTickValues(std::nan(""), 1, 5).empty());
}

TEST(SectionExportPlan, RasterSizesAndMagnification)
{
    struct Case {
        int width, nx, ny, w, h, ww, wh, m;
    } cases[] = {
        {4096, 200, 50, 4096, 1024, 1024, 256, 4},
        {300, 300, 10, 512, 256, 512, 256, 1},
        {2048, 100, 100, 2048, 2048, 1024, 1024, 2},
    };
    for (const Case& c : cases) {
        const RasterPlan p = planRaster(c.width, c.nx, c.ny);
        EXPECT_EQ(p.width, c.w);
        EXPECT_EQ(p.height, c.h);
        EXPECT_EQ(p.windowWidth, c.ww);
        EXPECT_EQ(p.windowHeight, c.wh);
        EXPECT_EQ(p.magnification, c.m);
    }
}

TEST(SectionExportPlan, DxfTextEscapesEveryNonAsciiCharacter)
{
    EXPECT_EQ(dxfText(QStringLiteral("(m/s)")), QByteArray("(m/s)"));
    EXPECT_EQ(dxfText(QString::fromUtf8("\xce\x94 (m/s)")), QByteArray("\\U+0394 (m/s)"));
    EXPECT_EQ(dxfText(QString::fromUtf8("caf\xc3\xa9\nx")), QByteArray("caf\\U+00E9 x"));
}

TEST(SectionExportPlan, ModeTitlesAreNeverEmpty)
{
    for (int mode = 2; mode <= 30; ++mode)
        EXPECT_FALSE(exportModeTitle(mode).isEmpty()) << mode;
    // Each mode's own title: a picture must say what it shows.
    const QString velocity = QStringLiteral("Tomographic Profile - Velocity");
    const QString vertical = QStringLiteral("Tomographic Profile - Vertical Gradient");
    const QString normalised = QStringLiteral("Tomographic Profile - Normalized Vertical Gradient");
    const QString laplacian = QStringLiteral("Tomographic Profile - Laplacian Gradient");
    const QString iso = QStringLiteral(" with Isolines"), rays = QStringLiteral(" with Rays");
    const std::map<int, QString> titles = {
        {2, velocity + iso},
        {3, velocity + QStringLiteral(" with Filled Isolines")},
        {4, velocity + rays},
        {5, velocity},
        {7, vertical},
        {8, vertical + iso},
        {9, vertical + rays},
        {10, normalised},
        {11, normalised + iso},
        {12, normalised + rays},
        {13, laplacian},
        {14, laplacian + iso},
        {15, laplacian + rays},
        {16, QStringLiteral("Ray density")},
        {17, QStringLiteral("Ray density")},
        {18, QStringLiteral("Ray density")},
        {19, QStringLiteral("Attenuation tomography")},
        {20, QStringLiteral("Attenuation tomography")},
        {21, QStringLiteral("Attenuation tomography")},
        {22, QStringLiteral("Quality Factor tomography")},
        {23, QStringLiteral("Quality Factor tomography")},
        {24, QStringLiteral("Quality Factor tomography")},
        {25, QStringLiteral("Tomographic Profile - AI Filtered (Tarvik M3)")},
        {26, QStringLiteral("Tomographic Profile - AI Filtered (Tarvik M3)")},
        {28, QStringLiteral("AI Difference Map (Filtered - Original)")},
        {29, QStringLiteral("AI Difference Map (Filtered - Original)")},
        {30, QStringLiteral("AI Difference Map (Filtered - Original)")},
    };
    for (const auto& [mode, title] : titles)
        EXPECT_EQ(exportModeTitle(mode), title) << mode;
}

TEST(SectionExportPlan, NothingIsWrittenWithoutAGrid)
{
    QTemporaryDir dir;
    SectionScene scene;
    SectionExportOptions o;
    for (const char* name : {"a.png", "a.svg", "a.dxf"}) {
        const QString file = dir.filePath(QLatin1String(name));
        QString error = QString(name).endsWith("png")   ? writeSectionPng(scene, file, o)
                        : QString(name).endsWith("svg") ? writeSectionSvg(scene, file, o)
                                                        : writeSectionDxf(scene, file, o);
        EXPECT_FALSE(error.isEmpty()) << name;
        EXPECT_FALSE(QFile::exists(file)) << name;
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SectionExport, PngIsFullWidthWithTitleBandAndTheLayersColours)
{
    SectionExportOptions o;
    o.mode = 5;
    const QString file = path("section.png");
    ASSERT_EQ(writeSectionPng(scene, file, o), QString());
    const QImage image(file);
    ASSERT_EQ(image.width(), 4096);
    const int band = image.height() - 1024;
    EXPECT_GT(band, 20);
    EXPECT_LT(band, 200);
    // Every layer's colour is there, and down the middle column they come in order.
    for (const QColor& c : layerColours)
        EXPECT_GT(countNear(image, c), 500) << c.name().toStdString();
    int last = -1;
    const int x = image.width() / 3;
    for (int k = 0; k < 5; ++k) {
        int first = -1;
        for (int y = band; y < image.height(); ++y)
            if (near(image.pixelColor(x, y), layerColours[k], 10)) {
                first = y;
                break;
            }
        ASSERT_GE(first, 0) << "layer " << k;
        EXPECT_GT(first, last) << "layer " << k;
        last = first;
    }
    // The band carries the title on the background.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
}

TEST_F(SectionExport, PngUsesTheBackgroundAndRefusesAnUnwritableFolder)
{
    SectionExportOptions o;
    o.width = 1024;
    o.background = QColor(235, 235, 235);
    const QString file = path("grey.png");
    ASSERT_EQ(writeSectionPng(scene, file, o), QString());
    const QImage image(file);
    EXPECT_EQ(image.width(), 1024);
    EXPECT_EQ(image.pixelColor(1, image.height() - 2), QColor(235, 235, 235));
    const QString bad = path("missing/folder/x.png");
    EXPECT_FALSE(writeSectionPng(scene, bad, o).isEmpty());
    EXPECT_FALSE(QFile::exists(bad));
}

TEST(SectionExportView, PngLeavesTheViewOnScreenAsItWas)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    QTemporaryDir dir;
    auto doc = fiveLayers(10, 40);
    vtkViewer viewer;
    viewer.resize(420, 300);
    viewer.setTomoDoc(doc.get());
    viewer.setPalette(fiveStops());
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    viewer.buildAllValues();
    viewer.measurementUnits = 1;
    viewer.showProfile(7);
    vtkCamera* cam = viewer.getRenderer()->GetActiveCamera();
    cam->Zoom(1.7);
    double before[3], after[3];
    cam->GetFocalPoint(before);
    const double scale = cam->GetParallelScale();
    const QSize size = viewer.size();
    const QImage shownBefore = viewer.grabSection(QSize(200, 150));

    SectionExportOptions o;
    o.mode = 5;
    o.width = 1024;
    ASSERT_EQ(writeSectionPng(viewer, dir.filePath("v.png"), o), QString());
    ASSERT_EQ(writeSectionSvg(viewer, dir.filePath("v.svg"), o), QString());
    ASSERT_EQ(writeSectionDxf(viewer, dir.filePath("v.dxf"), o), QString());

    cam->GetFocalPoint(after);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(before[i], after[i]);
    EXPECT_DOUBLE_EQ(cam->GetParallelScale(), scale);
    EXPECT_EQ(viewer.size(), size);
    EXPECT_EQ(viewer.showType, 7);
    EXPECT_TRUE(viewer.feetScaleApplies());
    viewer.showProfile(6);
    const QImage shownAfter = viewer.grabSection(QSize(200, 150));
    EXPECT_EQ(shownBefore.pixelColor(100, 75), shownAfter.pixelColor(100, 75));
}

TEST_F(SectionExport, SvgIsValidRendersWithTheSectionColoursAndHasItsLayers)
{
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
    if (xmllint.isEmpty() || rsvg.isEmpty())
        GTEST_SKIP() << "xmllint or rsvg-convert (libxml2-utils, librsvg2-bin) is not installed";
    scene.contourFilter = makeContourFilter(scene.getGrid(), sectionArrayName(SectionArray::Velocity), {}, 4);
    scene.minLabelledContourPoints = 5;
    scene.contourLabelEveryN = 1;
    SectionExportOptions o;
    o.mode = 2;
    const QString file = path("section.svg");
    ASSERT_EQ(writeSectionSvg(scene, file, o), QString());

    int code = 0;
    const QString lint = run(xmllint, {"--noout", file}, &code);
    ASSERT_EQ(code, 0) << lint.toStdString();
    const auto xpath = [&](const QString& expr) { return run(xmllint, {"--xpath", expr, file}).trimmed(); };
    EXPECT_EQ(xpath("string(/*[local-name()='svg']/@width)"), "4406");
    EXPECT_EQ(xpath("string(/*[local-name()='svg']/@height)"), "1194");
    EXPECT_EQ(xpath("count(//*[local-name()='g'])"), "5");
    EXPECT_EQ(xpath("count(//*[local-name()='g'][@id='layer-scalarbar']/*[local-name()='rect'][@stroke='none'])"),
              "160");
    EXPECT_NE(xpath("count(//*[local-name()='g'][@id='layer-contour-labels']/*)"), "0");

    // The embedded raster decodes to the section size.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    const QRegularExpressionMatch m = QRegularExpression("data:image/png;base64,([A-Za-z0-9+/=]+)").match(text);
    ASSERT_TRUE(m.hasMatch());
    const QImage embedded = QImage::fromData(QByteArray::fromBase64(m.captured(1).toLatin1()), "PNG");
    EXPECT_EQ(embedded.size(), QSize(4096, 1024));

    // Rendered by librsvg: each layer's colour in the middle of its band.
    const QString png = path("svg.png");
    run(rsvg, {"-o", png, file}, &code);
    ASSERT_EQ(code, 0);
    const QImage drawn(png);
    ASSERT_EQ(drawn.size(), QSize(4406, 1194));
    for (int k = 0; k < 5; ++k) {
        const QColor c = drawn.pixelColor(110 + 4096 / 3, 90 + int(1024 * (k + 0.5) / 5));
        EXPECT_TRUE(near(c, layerColours[k])) << "layer " << k << " " << c.name().toStdString();
    }
    // And the same colours as the PNG export at the same layers.
    const QString pngFile = path("section.png");
    o.mode = 5;
    ASSERT_EQ(writeSectionPng(scene, pngFile, o), QString());
    const QImage picture(pngFile);
    for (const QColor& c : layerColours)
        EXPECT_GT(countNear(picture, c), 100);
}

TEST_F(SectionExport, SvgHorizontalBarAndImperialTicks)
{
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    scene.measurementUnits = 1;
    SectionExportOptions o;
    o.mode = 25; // a velocity mode the bar must convert as well
    o.horizontalColorBar = true;
    const QString file = path("h.svg");
    ASSERT_EQ(writeSectionSvg(scene, file, o), QString());
    const auto xpath = [&](const QString& expr) { return run(xmllint, {"--xpath", expr, file}).trimmed(); };
    EXPECT_EQ(xpath("string(/*[local-name()='svg']/@width)"), "4246");
    EXPECT_EQ(xpath("string(/*[local-name()='svg']/@height)"), "1314");
    // 2500 m/s at the top of the bar reads 8202.1 ft/s.
    const QString ticks = xpath("//*[local-name()='g'][@id='layer-scalarbar']/*[local-name()='text']/text()");
    EXPECT_TRUE(ticks.contains(units::formatValue(2500, units::Velocity, 1, 1, true))) << ticks.toStdString();
    EXPECT_FALSE(ticks.contains(QStringLiteral("2500"))) << ticks.toStdString();

    // Every velocity mode converts its bar; ray density and gradients are shown as stored.
    const struct {
        int mode;
        bool converted;
    } modes[] = {{2, true}, {3, true}, {4, true}, {5, true}, {26, true}, {10, false}, {16, false}};
    o.width = 512;
    for (const auto& m : modes) {
        o.mode = m.mode;
        ASSERT_EQ(writeSectionSvg(scene, file, o), QString());
        const QString texts = xpath("//*[local-name()='g'][@id='layer-scalarbar']/*[local-name()='text']/text()");
        const QString top = units::formatValue(2500, units::Velocity, 1, 1, true);
        EXPECT_EQ(texts.contains(top), m.converted) << m.mode << ": " << texts.toStdString();
        EXPECT_EQ(texts.contains(QStringLiteral("2500")), !m.converted) << m.mode << ": " << texts.toStdString();
    }
}

namespace {

// Reads a DXF with ezdxf: raw group pairs of the file through its tag loader
// and the document through its reader.
const char* ezdxfScript = R"PY(
import json, sys
import ezdxf
from ezdxf.lldxf.tagger import ascii_tags_loader
from ezdxf.lldxf.encoding import decode_dxf_unicode
path = sys.argv[1]
with open(path, 'rt', encoding='cp1252') as f:
    tags = list(ascii_tags_loader(f))
sections = []
handles = []
for i, t in enumerate(tags):
    if t.code == 0 and t.value == 'SECTION':
        sections.append(tags[i + 1].value)
    if t.code == 0 and t.value in ('LINE', 'TEXT'):
        handles.append(tags[i + 1].value)
doc = ezdxf.readfile(path)
msp = doc.modelspace()
# CAD programs read \\U+XXXX escapes of AutoCAD 2000 texts as the characters.
texts = [decode_dxf_unicode(e.dxf.text) for e in msp if e.dxftype() == 'TEXT']
images = [e for e in msp if e.dxftype() == 'IMAGE']
print(json.dumps({
    'sections': sections,
    'handles': handles,
    'version': doc.dxfversion,
    'codepage': doc.header.get('$DWGCODEPAGE', ''),
    'texts': texts,
    'lines': len([e for e in msp if e.dxftype() == 'LINE']),
    'images': [img.image_def.dxf.filename for img in images],
    'sizes': [[img.dxf.image_size[0], img.dxf.image_size[1]] for img in images],
}))
)PY";

} // namespace

TEST_F(SectionExport, DxfIsReadByEzdxfWithOrderedSectionsHandlesAndUnicodeText)
{
    if (!QFile::exists("/usr/bin/python3") ||
        run("/usr/bin/python3", {"-c", "import ezdxf"}).contains(QLatin1String("Error")))
        GTEST_SKIP() << "python3-ezdxf is not installed";
    doc->title = "Profilo \xce\xb4 Nord";
    SectionExportOptions o;
    o.mode = 5;
    const QString file = path("section.dxf");
    ASSERT_EQ(writeSectionDxf(scene, file, o), QString());
    EXPECT_TRUE(QFile::exists(path("section_profile.png")));
    EXPECT_TRUE(QFile::exists(path("section_scalarbar.png")));
    EXPECT_EQ(QImage(path("section_profile.png")).size(), QSize(4096, 1024));

    const QString script = path("read.py");
    QFile s(script);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(ezdxfScript);
    s.close();
    int code = 0;
    const QString out = run("/usr/bin/python3", {script, file}, &code);
    ASSERT_EQ(code, 0) << out.toStdString();
    const QJsonObject r = QJsonDocument::fromJson(out.toUtf8()).object();
    ASSERT_FALSE(r.isEmpty()) << out.toStdString();
    EXPECT_EQ(r["version"].toString(), "AC1015");
    EXPECT_EQ(r["codepage"].toString(), "ANSI_1252");
    const QStringList sections = r["sections"].toVariant().toStringList();
    EXPECT_EQ(sections, QStringList({"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));
    const QStringList handles = r["handles"].toVariant().toStringList();
    ASSERT_FALSE(handles.isEmpty());
    for (int i = 0; i < handles.size(); ++i)
        EXPECT_EQ(handles[i], QString::number(0x80 + i, 16).toUpper()) << i;
    const QStringList texts = r["texts"].toVariant().toStringList();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Profilo \xce\xb4 Nord - ") + exportTitle(scene, 5).section(" - ", 1)))
        << texts.join('|').toStdString();
    // Bar levels of the 500..2500 palette and the x ticks of the 200-column section.
    for (const char* label : {"500", "1000", "2500"})
        EXPECT_TRUE(texts.contains(QLatin1String(label))) << label;
    EXPECT_EQ(r["images"].toArray().size(), 2);
    EXPECT_EQ(r["sizes"].toArray()[0].toArray()[0].toDouble(), 4096);
    EXPECT_EQ(r["sizes"].toArray()[0].toArray()[1].toDouble(), 1024);
    EXPECT_EQ(r["lines"].toInt() + texts.size(), handles.size());
}

TEST_F(SectionExport, DxfBarLabelsAreConvertedInImperialUnits)
{
    scene.measurementUnits = 1;
    SectionExportOptions o;
    o.mode = 26;
    o.horizontalColorBar = true;
    const QString file = path("imperial.dxf");
    ASSERT_EQ(writeSectionDxf(scene, file, o), QString());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("\r\n" + units::formatValue(1500, units::Velocity, 1, 1, true).toLatin1() + "\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nft\r\n"));
}

namespace {

bool isDark(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }

// Rows [from, to) of a picture with at least one dark pixel in columns [x0, x1).
std::vector<int> darkRows(const QImage& image, int from, int to, int x0 = 0, int x1 = -1)
{
    if (x1 < 0)
        x1 = image.width();
    std::vector<int> rows;
    for (int y = std::max(0, from); y < std::min(to, image.height()); ++y)
        for (int x = std::max(0, x0); x < std::min(x1, image.width()); ++x)
            if (isDark(image.pixel(x, y))) {
                rows.push_back(y);
                break;
            }
    return rows;
}

} // namespace

TEST_F(SectionExport, PngTitleIsDrawnOnceInTheBandAboveThePicture)
{
    struct Case {
        bool newEngine;
        int width;
    } cases[] = {{false, 1200}, {false, 4096}, {true, 1200}, {true, 4096}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.newEngine ? "new engine " : "first engine ") + std::to_string(c.width));
        SectionExportOptions o;
        o.mode = 5;
        o.width = c.width;
        o.newEngine = c.newEngine;
        scene.showTitle = true;
        QString error;
        const QImage withTitle = renderSectionPicture(scene, o, &error);
        ASSERT_FALSE(withTitle.isNull()) << error.toStdString();
        scene.showTitle = false;
        const QImage without = renderSectionPicture(scene, o, &error);
        scene.showTitle = true;
        ASSERT_EQ(withTitle.size(), without.size());

        // The title text: dark rows at the top, centred across the picture.
        const std::vector<int> rows = darkRows(withTitle, 0, 200);
        ASSERT_FALSE(rows.empty());
        const int textTop = rows.front();
        int textBottom = textTop;
        for (int y : rows)
            if (y <= textBottom + 2)
                textBottom = y;
        EXPECT_LT(textBottom - textTop, 120);
        int left = withTitle.width(), right = -1;
        for (int y = textTop; y <= textBottom; ++y)
            for (int x = 0; x < withTitle.width(); ++x)
                if (isDark(withTitle.pixel(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_NEAR((left + right) / 2.0, withTitle.width() / 2.0, withTitle.width() * 0.02);

        // Below the band, the scene's own title setting changes nothing: the
        // title is not drawn a second time into the section's picture.
        const int band = sectionTitleBandHeight(o);
        EXPECT_GT(band, textBottom);
        int differing = 0, sampled = 0;
        for (int y = band; y < withTitle.height(); y += 2)
            for (int x = 0; x < withTitle.width(); x += 2) {
                ++sampled;
                differing += withTitle.pixel(x, y) != without.pixel(x, y);
            }
        EXPECT_EQ(differing, 0) << "of " << sampled;
    }
}

TEST_F(SectionExport, EachPngWriterGivesItsOwnFrame)
{
    for (bool newEngine : {false, true}) {
        SCOPED_TRACE(newEngine ? "new engine" : "first engine");
        SectionExportOptions o;
        o.mode = 5;
        o.width = 2048;
        o.newEngine = newEngine;
        o.background = QColor(250, 250, 235);
        const QString file = path(newEngine ? "new.png" : "first.png");
        ASSERT_EQ(writeSectionPng(scene, file, o), QString());
        const QImage image = QImage(file).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull());
        const int band = sectionTitleBandHeight(o);
        const QImage picture = image.copy(0, band, image.width(), image.height() - band);
        const QRect content = pictureContentBox(picture, o.background);
        ASSERT_TRUE(content.isValid());
        if (!newEngine) {
            // The whole requested frame, 2048 x 512 for a grid four times as wide as deep.
            EXPECT_EQ(picture.size(), QSize(2048, 512));
            continue;
        }
        // Cut to what was drawn and set in 60 pixels of background all round,
        // filling the room of the requested frame in one direction.
        EXPECT_LE(picture.width(), 2048);
        EXPECT_LE(picture.height(), 512);
        EXPECT_TRUE(picture.width() >= 2047 || picture.height() >= 511) << picture.width() << " x " << picture.height();
        EXPECT_NEAR(content.left(), 60, 2);
        EXPECT_NEAR(content.top(), 60, 2);
        EXPECT_NEAR(picture.width() - 1 - content.right(), 60, 2);
        EXPECT_NEAR(picture.height() - 1 - content.bottom(), 60, 2);
        // The section's layers still show, larger than in the first writer's frame.
        for (const QColor& c : layerColours)
            EXPECT_GT(countNear(picture, c), 100) << c.name().toStdString();
    }
}

TEST_F(SectionExport, EquidistantLabelsChangeTheBarOfValuesThatAreNoVelocities)
{
    // Stops crowded at the low end: labels at the stops leave the upper part
    // of the bar bare, evenly spaced labels do not.
    ColorPalette p = fiveStops();
    const double at[5] = {0.0, 0.04, 0.08, 0.12, 1.0};
    for (int i = 0; i < 5; ++i)
        p.color_gradient[static_cast<std::size_t>(i)].mval = at[i];
    scene.setPalette(p);
    for (bool newEngine : {false, true}) {
        SCOPED_TRACE(newEngine ? "new engine" : "first engine");
        std::map<bool, QImage> pictures;
        for (bool equidistant : {false, true}) {
            SectionExportOptions o;
            o.mode = 16; // ray density: counts, no unit conversion
            o.width = 1600;
            o.newEngine = newEngine;
            o.equidistantLabels = equidistant;
            QString error;
            pictures[equidistant] = renderSectionPicture(scene, o, &error).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(pictures[equidistant].isNull()) << error.toStdString();
        }
        // Dark label pixels beside the upper middle of the bar, between 45 %
        // and 80 % of its height from its bottom. The bar: the rightmost
        // column holding the palette's last colour.
        const auto labelled = [&](const QImage& image) {
            int barX = -1, barTop = -1, barBottom = -1;
            for (int x = image.width() - 1; x > image.width() / 2 && barX < 0; --x)
                for (int y = 0; y < image.height(); ++y)
                    if (near(image.pixelColor(x, y), layerColours[4], 30)) {
                        barX = x;
                        break;
                    }
            if (barX < 0)
                return -1;
            for (int y = 0; y < image.height(); ++y)
                if (near(image.pixelColor(barX, y), layerColours[4], 30) ||
                    near(image.pixelColor(barX, y), layerColours[0], 30)) {
                    if (barTop < 0)
                        barTop = y;
                    barBottom = y;
                }
            if (barBottom - barTop < 40)
                return -1;
            const int from = barBottom - (barBottom - barTop) * 80 / 100;
            const int to = barBottom - (barBottom - barTop) * 45 / 100;
            const int x0 = std::max(0, barX - image.width() / 8), x1 = std::min(image.width(), barX + image.width() / 8);
            int dark = 0;
            for (int y = from; y < to; ++y)
                for (int x = x0; x < x1; ++x)
                    dark += isDark(image.pixel(x, y));
            return dark;
        };
        EXPECT_GT(labelled(pictures[true]), 20);
        EXPECT_EQ(labelled(pictures[false]), 0);
    }
}
