// Files of the section: the PNG picture, the SVG document checked with
// xmllint and rsvg-convert, and the DXF drawing read back by ezdxf.
#include "dxf_writer.h"
#include "section_export.h"
#include "section_fixture.h"
#include "borehole_register.h"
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
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <vtkCamera.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

// Five layers, one palette stop each: the colours of the layers from the top.
const QColor layerColours[5] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 200, 0), QColor(0, 255, 255),
                                QColor(0, 0, 255)};
// Speed of each layer from the top. Entry i is also the value at which stop i of fiveStops() lies:
// 500 + 2000 * i / 4, so i = 2 gives 1500. That match ties a layer to one pure colour, and the
// tests look for that colour in the pictures; change the two arrays and the palette range
// together.
const double layerVelocity[5] = {500, 1000, 1500, 2000, 2500};

// Builds the palette by placing stop i at i / 4 of the range: 0, 0.25, 0.5, 0.75 and 1. A value at
// a layer's own speed therefore needs no blending between two stops.
ColorPalette fiveStops()
{
    ColorPalette p;
    p.name = "five";
    for (int i = 0; i < 5; ++i)
        p.color_gradient.emplace_back(layerColours[i].redF(), layerColours[i].greenF(), layerColours[i].blueF(),
                                      i / 4.0);
    // The stops are fractions of this range, so the range must start and end at the first and last
    // layer speeds. With any other range the layers would fall between stops and take mixed
    // colours.
    p.min_db = 500;
    p.max_db = 2500;
    return p;
}

// Makes a model of horizontal layers of equal thickness by integer division. With 50 rows, rows 0
// to 9 give 0 and take 500, and rows 40 to 49 give 4 and take 2500. The column is ignored, so any
// column away from the edges shows the same sequence.
std::unique_ptr<TomoDocument> fiveLayers(int rows = 50, int cols = 200)
{
    return sectiontest::makeDocument(rows, cols, 1.0,
                                     [rows](int r, int) { return layerVelocity[std::min(4, r * 5 / rows)]; });
}

// Compares red, green and blue one by one and ignores alpha; each may differ by up to tol. Any two
// layer colours differ by 255 in at least one channel, so even the default of 40 cannot mistake
// one layer for another, while slight changes from drawing and scaling are accepted.
bool near(const QColor& a, const QColor& b, int tol = 40)
{
    return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
           std::abs(a.blue() - b.blue()) <= tol;
}

// Samples every fourth pixel of every fourth row, so the result is about a sixteenth of the area
// covered. A limit of 500 hits stands for roughly 8000 pixels of that colour.
int countNear(const QImage& image, const QColor& c)
{
    int n = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            n += near(image.pixelColor(x, y), c, 10) ? 1 : 0;
    return n;
}

// Runs a program to its end and returns what it printed. The exit code goes to code when the
// caller passes a pointer; a crash is reported as -1, so it can never pass for the 0 that the
// tests demand.
QString run(const QString& program, const QStringList& args, int* code = nullptr)
{
    QProcess p;
    // Error output is merged into the returned text, so a failed assertion can print the tool's
    // own message. It also means that a caller parsing the text gets warnings mixed in with the
    // result.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(120000);
    if (code)
        *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

// Gives each test a fresh temporary folder, the five-layer model and a scene showing it. A test
// that replaces the model or the palette has to hand it to the scene and rebuild the values
// itself, as SetUp does.
class SectionExport : public ::testing::Test {
protected:
    // The document and the palette are set before buildAllValues(), which works on what the scene
    // has been given by then. Geophones are off, so that no symbols lie over the layer colours;
    // crestSymbols() turns them on again.
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no fixture test reaches the
        // rendering without a display.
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

    // Members are destroyed in reverse order: the scene first, then the document whose raw pointer
    // it was given, then the folder. Keep the document declared before the scene.
    QTemporaryDir dir;
    std::unique_ptr<TomoDocument> doc;
    SectionScene scene;
};

} // namespace

// Compares the tick lists exactly, without a tolerance, so the values must be true whole numbers
// and not the result of summed fractions.
TEST(SectionExportPlan, TickValuesAreWholeRoundNumbers)
{
    // The rows cover ranges on both sides of zero, ranges shorter than one unit, an empty range
    // and a reversed one. 0 to 235 stops at 200 because 250 would lie outside, and 235 to 0 gives
    // the same rising list. The range 0.2 to 0.7 holds no whole number and gives 0 and 1, the ones
    // around it.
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
    // A limit that is not a number has to give an empty list rather than a loop or a list of NaN
    // labels.
    EXPECT_TRUE(niceTickValues(std::nan(""), 1, 5).empty());
}

// Checks how a requested width and a grid of nx by ny become a picture, a render window and a
// magnification. In every row the window size times the magnification is the picture size: 1024 x
// 256 times 4 is 4096 x 1024.
TEST(SectionExportPlan, RasterSizesAndMagnification)
{
    struct Case {
        // Input comes first (width, nx, ny), then the expected picture size, window size and
        // magnification. In the first row the height is 4096 * 50 / 200 = 1024. In the second the
        // width 300 is raised to 512, and the height, which would be about 17, to 256.
        int width, nx, ny, w, h, ww, wh, m;
    } cases[] = {
        {4096, 200, 50, 4096, 1024, 1024, 256, 4},
        {300, 300, 10, 512, 256, 512, 256, 1},
        {2048, 100, 100, 2048, 2048, 1024, 1024, 2},
        // Whole magnified window rows: 1008.6 rows wanted, 253 window rows of 4.
        {4096, 199, 49, 4096, 1012, 1024, 253, 4},
        // A drawing far wider than deep keeps the least height.
        {4096, 1000, 10, 4096, 256, 1024, 64, 4},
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

// Each non-ASCII character becomes a backslash, U+ and four hex digits, and ASCII passes
// unchanged. The line break in the last case becomes a space, because a text DXF file holds one
// value per line and a break would split the value in two.
TEST(SectionExportPlan, DxfTextEscapesEveryNonAsciiCharacter)
{
    EXPECT_EQ(dxfText(QStringLiteral("(m/s)")), QByteArray("(m/s)"));
    EXPECT_EQ(dxfText(QString::fromUtf8("\xce\x94 (m/s)")), QByteArray("\\U+0394 (m/s)"));
    EXPECT_EQ(dxfText(QString::fromUtf8("caf\xc3\xa9\nx")), QByteArray("caf\\U+00E9 x"));
}

TEST(SectionExportPlan, ModeTitlesAreNeverEmpty)
{
    // Modes 6 and 27 have no row in the table below, so for them this loop is the only check of
    // the title.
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

// A scene without a document has no grid to draw. Each writer must then return a message, the
// empty string being the sign of success, and must leave no file behind. The test does not use the
// fixture, so it also runs without a display.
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
    // Looks at the whole folder, not just the three names, because the DXF writer also puts
    // pictures beside its drawing and none of those may be left either.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// Reads the written file back and finds the layers by their colours. The width is not set in the
// options, so the test also fixes the default width at 4096.
TEST_F(SectionExport, PngIsFullWidthWithTitleBandAndTheLayersColours)
{
    SectionExportOptions o;
    o.mode = 5;
    const QString file = path("section.png");
    ASSERT_EQ(writeSectionPng(scene, file, o), QString());
    const QImage image(file);
    ASSERT_EQ(image.width(), 4096);
    // The section takes 1024 rows, as 4096 * 50 / 200, and whatever the picture has beyond that is
    // the title band. If the section's own height changed, this difference would no longer be the
    // band.
    const int band = image.height() - 1024;
    EXPECT_GT(band, 20);
    EXPECT_LT(band, 200);
    // Every layer's colour is there, and down the middle column they come in order.
    for (const QColor& c : layerColours)
        EXPECT_GT(countNear(image, c), 500) << c.name().toStdString();
    // Row at which the layer above was first met. It starts at -1 so that the first layer may
    // begin at any row.
    int last = -1;
    // Column 1365 of 4096, well inside the section and away from the scale bar at the right, which
    // shows the same five colours.
    const int x = image.width() / 3;
    // For each layer, finds the first row below the band with its colour. These rows must strictly
    // increase, which proves the order from top to bottom and not just that the colours are
    // present.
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

// Contour drawings over a model holding cells without a velocity (NaN):
// every file is written, and no position or label in it is NaN.
TEST_F(SectionExport, ContourDrawingsOfAModelWithCellsWithoutAVelocity)
{
    // Cells are numbered row by row, 200 to a row, so 1010 is row 5, column 10, and 1210 lies
    // right below it. The list makes a hole of three by two cells in the first layer and a single
    // missing cell, 5050, at row 25, column 50.
    for (int cell : {1010, 1011, 1012, 1210, 1211, 1212, 5050})
        doc->g->cells[std::size_t(cell)].slowness = std::numeric_limits<double>::quiet_NaN();
    // The values are rebuilt after the cells have changed, and the contour filter is made after
    // that, from the rebuilt grid. In another order the contours would be those of the model
    // without holes.
    scene.buildAllValues();
    scene.contourFilter = makeContourFilter(scene.getGrid(), sectionArrayName(SectionArray::Velocity), {}, 6);
    ASSERT_TRUE(scene.contourFilter);
    // Low limits, so that short contours can carry labels too. The check for NaN labels needs
    // labels in the files to have any meaning.
    scene.minLabelledContourPoints = 5;
    scene.contourLabelEveryN = 1;
    // Mode 3 draws filled isolines and mode 2 isolines. The same three file names are used for
    // both, so the second round overwrites the first.
    for (int mode : {3, 2}) {
        SectionExportOptions o;
        o.mode = mode;
        o.width = 1024;
        for (const char* name : {"c.png", "c.svg", "c.dxf"}) {
            SCOPED_TRACE(std::string(name) + " mode " + std::to_string(mode));
            const QString file = path(name);
            const QString error = QString(name).endsWith("png")   ? writeSectionPng(scene, file, o)
                                  : QString(name).endsWith("svg") ? writeSectionSvg(scene, file, o)
                                                                  : writeSectionDxf(scene, file, o);
            ASSERT_EQ(error, QString());
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            ASSERT_GT(bytes.size(), 1000);
            // The word boundaries match NaN only as a word of its own, in any case, and not as
            // three letters within a longer word.
            const QRegularExpression nan(QStringLiteral("\\bnan\\b"), QRegularExpression::CaseInsensitiveOption);
            // A PNG is compressed binary data, in which these letters would mean nothing, so only
            // the two text formats are searched.
            if (!QString(name).endsWith("png"))
                EXPECT_FALSE(QString::fromUtf8(bytes).contains(nan));
        }
    }
}

// The background is checked near the lower left corner, outside the title band, so the grey must
// fill the frame around the section as well.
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
    // Neither folder in this path exists. The writer has to report the failure and is not expected
    // to create the folders.
    const QString bad = path("missing/folder/x.png");
    EXPECT_FALSE(writeSectionPng(scene, bad, o).isEmpty());
    EXPECT_FALSE(QFile::exists(bad));
}

// Exports from a live viewer in another mode than the one on screen, then checks that the camera,
// the window size, the shown mode and the units are what they were. It builds its own viewer
// instead of using the fixture, so it repeats the display check.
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
    // The window must really be on screen before anything is built or grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    viewer.buildAllValues();
    viewer.measurementUnits = 1;
    viewer.showProfile(7);
    vtkCamera* cam = viewer.getRenderer()->GetActiveCamera();
    // Moves the camera off its default scale. Without this, an export that reset the camera could
    // leave the same numbers behind and go unnoticed.
    cam->Zoom(1.7);
    double before[3], after[3];
    cam->GetFocalPoint(before);
    const double scale = cam->GetParallelScale();
    const QSize size = viewer.size();
    const QImage shownBefore = viewer.grabSection(QSize(200, 150));

    SectionExportOptions o;
    // Mode 5 differs from the mode 7 on screen, so an export that failed to put the shown mode
    // back would fail the check of showType below.
    o.mode = 5;
    o.width = 1024;
    ASSERT_EQ(writeSectionPng(viewer, dir.filePath("v.png"), o), QString());
    ASSERT_EQ(writeSectionSvg(viewer, dir.filePath("v.svg"), o), QString());
    ASSERT_EQ(writeSectionDxf(viewer, dir.filePath("v.dxf"), o), QString());

    cam->GetFocalPoint(after);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(before[i], after[i]);
    // The parallel scale is what Zoom() changes in a parallel projection, so this line guards the
    // user's zoom and the focal point above guards the position.
    EXPECT_DOUBLE_EQ(cam->GetParallelScale(), scale);
    EXPECT_EQ(viewer.size(), size);
    EXPECT_EQ(viewer.showType, 7);
    EXPECT_TRUE(viewer.feetScaleApplies());
    viewer.showProfile(6);
    const QImage shownAfter = viewer.grabSection(QSize(200, 150));
    EXPECT_EQ(shownBefore.pixelColor(100, 75), shownAfter.pixelColor(100, 75));
}

// Checks the drawing in three ways: xmllint for well-formed XML and the structure, Qt for the
// embedded picture, and librsvg for what a reader would see. The section rectangle read from the
// XML then serves as the map for the pixel checks.
TEST_F(SectionExport, SvgIsValidRendersWithTheSectionColoursAndHasItsLayers)
{
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
    if (xmllint.isEmpty() || rsvg.isEmpty())
        GTEST_SKIP() << "xmllint or rsvg-convert (libxml2-utils, librsvg2-bin) is not installed";
    // Four contour levels over the velocity, with low label limits, so that the contour label
    // layer is not empty when it is counted below.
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
    // Asks xmllint for one expression on the written file. The expressions use local-name()
    // because SVG elements belong to a namespace, and a plain name in XPath 1.0 matches only
    // elements that have none.
    const auto xpath = [&](const QString& expr) { return run(xmllint, {"--xpath", expr, file}).trimmed(); };
    const auto number = [&](const QString& expr) { return xpath(expr).toDouble(); };
    const QRect section(int(number("string(//*[local-name()='image']/@x)")),
                        int(number("string(//*[local-name()='image']/@y)")),
                        int(number("string(//*[local-name()='image']/@width)")),
                        int(number("string(//*[local-name()='image']/@height)")));
    const QSize page(int(number("string(/*[local-name()='svg']/@width)")),
                     int(number("string(/*[local-name()='svg']/@height)")));
    EXPECT_EQ(section.width(), 4096);
    EXPECT_TRUE(QRect(QPoint(0, 0), page).contains(section));
    EXPECT_GT(page.width() - section.right(), 200) << "room for the scale bar";
    EXPECT_EQ(xpath("count(//*[local-name()='g'])"), "5");
    // Counts only the rectangles without a stroke, the colour steps the bar is built of. A
    // rectangle with an outline is not counted.
    EXPECT_EQ(xpath("count(//*[local-name()='g'][@id='layer-scalarbar']/*[local-name()='rect'][@stroke='none'])"),
              "160");
    EXPECT_NE(xpath("count(//*[local-name()='g'][@id='layer-contour-labels']/*)"), "0");

    // The embedded raster decodes to the section size.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The base64 alphabet in the pattern contains no quote, so the match ends by itself where the
    // attribute ends.
    const QRegularExpressionMatch m = QRegularExpression("data:image/png;base64,([A-Za-z0-9+/=]+)").match(text);
    ASSERT_TRUE(m.hasMatch());
    const QImage embedded = QImage::fromData(QByteArray::fromBase64(m.captured(1).toLatin1()), "PNG");
    EXPECT_EQ(embedded.size(), section.size());

    // Rendered by librsvg: each layer's colour in the middle of its band.
    const QString png = path("svg.png");
    run(rsvg, {"-o", png, file}, &code);
    ASSERT_EQ(code, 0);
    const QImage drawn(png);
    // One page unit must be one pixel of the rendering. Only then can the section rectangle taken
    // from the XML be used directly as pixel coordinates.
    ASSERT_EQ(drawn.size(), page);
    // The layers lie within the grid's 49 m of the section's height (it also
    // frames the room the overlays need), from its middle down.
    const int gridTop = section.top() + (section.height() - section.height() * 49 / 51) / 2;
    // For a section 1024 high the layers take 1024 * 49 / 51 = 983 rows, and the 41 left over are
    // split, so they start 20 rows below the section's top.
    const int gridHeight = section.height() * 49 / 51;
    // The sample is taken at (k + 0.5) / 5 of that height, the middle of each layer. With 983
    // rows, layer 0 is read 98 rows below the start, far from the border where two colours meet.
    for (int k = 0; k < 5; ++k) {
        const QColor c = drawn.pixelColor(section.left() + 4096 / 3, gridTop + int(gridHeight * (k + 0.5) / 5));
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

// A uniform model: the palette spans its one velocity. The colour bar of
// the picture and of the drawing still tells that value, once.
TEST_F(SectionExport, BarOfAUniformModelTellsItsValueOnce)
{
    // The assignment destroys the fixture's first document, whose pointer the scene was given, so
    // the new one must be handed over before the scene is used again.
    doc = sectiontest::makeDocument(50, 200, 1.0, [](int, int) { return 1500.0; });
    scene.setTomoDoc(doc.get());
    ColorPalette flat = fiveStops();
    // Both ends of the range are equal, so its span is zero and a value's place on the bar cannot
    // be found by dividing by the span.
    flat.min_db = flat.max_db = 1500;
    scene.setPalette(flat);
    scene.buildAllValues();
    SectionExportOptions o;
    o.mode = 5;

    // The PNG: the bar is the strip of blues right of the section (the
    // palette's top stops), its one label the text beside its low end.
    const QString png = path("uniform.png");
    ASSERT_EQ(writeSectionPng(scene, png, o), QString());
    const QImage image(png);
    // Starts empty and grows by each matching pixel, ending as the box around them all. The test
    // of blue over 200 and red under 60 takes cyan, blue and the blends between them, and leaves
    // out the green stop, whose blue is 0. Only the right fifth of the picture is searched.
    QRect bar;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = image.width() * 4 / 5; x < image.width(); x += 2)
            if (const QColor c = image.pixelColor(x, y); c.blue() > 200 && c.red() < 60)
                bar |= QRect(x, y, 1, 1);
    ASSERT_FALSE(bar.isEmpty());
    // Counts dark pixels in a strip right of the bar, from 40 rows above its lower end to 40
    // below. The first few columns are skipped to stay clear of the bar's edge. Pure blue has a
    // lightness of 127, so the bar's own colour would not count as text.
    int text = 0;
    for (int y = bar.bottom() - 40; y <= bar.bottom() + 40; ++y)
        for (int x = bar.right() + 4; x < std::min(image.width(), bar.right() + 240); ++x)
            text += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    EXPECT_GT(text, 20) << "no label beside the bar";

    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    // The PNG half above needs no tool and has already been checked by the time this skip is
    // reached.
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    const QString svg = path("uniform.svg");
    ASSERT_EQ(writeSectionSvg(scene, svg, o), QString());
    const QString labels =
        run(xmllint, {"--xpath", "//*[local-name()='g'][@id='layer-scalarbar']/*[local-name()='text']/text()", svg});
    // Exactly one match is required: none would mean a bar without its value, and more would mean
    // the same number printed at several stops.
    EXPECT_EQ(labels.count(QStringLiteral("1500")), 1) << labels.toStdString();
}

// Compares the page with the bar below and beside the section, then checks which modes convert the
// numbers on the bar to feet per second.
TEST_F(SectionExport, SvgHorizontalBarAndImperialTicks)
{
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    // Value 1 selects imperial units; the model and the palette stay in metres per second.
    scene.measurementUnits = 1;
    SectionExportOptions o;
    o.mode = 25; // a velocity mode the bar must convert as well
    o.horizontalColorBar = true;
    const QString file = path("h.svg");
    ASSERT_EQ(writeSectionSvg(scene, file, o), QString());
    // Reads whichever drawing is in the file at the moment of the call. The size of the page with
    // the horizontal bar is therefore taken before the same file is overwritten with the other
    // layout.
    const auto xpath = [&](const QString& expr) { return run(xmllint, {"--xpath", expr, file}).trimmed(); };
    // The bar below the section: the page is narrower and taller than with the bar beside it.
    const double wide = xpath("string(/*[local-name()='svg']/@width)").toDouble();
    const double tall = xpath("string(/*[local-name()='svg']/@height)").toDouble();
    o.horizontalColorBar = false;
    ASSERT_EQ(writeSectionSvg(scene, file, o), QString());
    EXPECT_LT(wide, xpath("string(/*[local-name()='svg']/@width)").toDouble());
    EXPECT_GT(tall, xpath("string(/*[local-name()='svg']/@height)").toDouble());
    // Back to the horizontal bar, which the tick checks below and the loop over the modes both
    // use.
    o.horizontalColorBar = true;
    ASSERT_EQ(writeSectionSvg(scene, file, o), QString());
    // 2500 m/s at the top of the bar reads 8202.1 ft/s.
    const QString ticks = xpath("//*[local-name()='g'][@id='layer-scalarbar']/*[local-name()='text']/text()");
    EXPECT_TRUE(ticks.contains(units::formatValue(2500, units::Velocity, 1, 1, true))) << ticks.toStdString();
    // The metric number must be gone, or the bar would mix both units.
    EXPECT_FALSE(ticks.contains(QStringLiteral("2500"))) << ticks.toStdString();

    // Every velocity mode converts its bar; ray density and gradients are shown as stored.
    const struct {
        // The palette runs from 500 to 2500 in every mode here. A converted bar therefore ends in
        // the feet value, and an unconverted one still reads 2500, so the two checks in the loop
        // are exact opposites.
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

// Writes a drawing, lets ezdxf read it in a Python process and compares the facts that process
// prints as JSON. This covers the order of the sections, the handles, the escaped title, the bar
// labels and the two pictures the drawing refers to.
TEST_F(SectionExport, DxfIsReadByEzdxfWithOrderedSectionsHandlesAndUnicodeText)
{
    // A failed import prints a message with the word Error, such as ModuleNotFoundError, and run()
    // returns error output too, so searching for that word tells whether ezdxf is there.
    if (!QFile::exists("/usr/bin/python3") ||
        run("/usr/bin/python3", {"-c", "import ezdxf"}).contains(QLatin1String("Error")))
        GTEST_SKIP() << "python3-ezdxf is not installed";
    // The bytes are the UTF-8 form of a Greek delta, a character that code page 1252 does not
    // have, so it can only reach the drawing as an escape.
    doc->title = "Profilo \xce\xb4 Nord";
    SectionExportOptions o;
    o.mode = 5;
    const QString file = path("section.dxf");
    ASSERT_EQ(writeSectionDxf(scene, file, o), QString());
    // The drawing holds references to its pictures, not their data. The files are named after the
    // drawing, section.dxf giving section_profile.png and section_scalarbar.png.
    EXPECT_TRUE(QFile::exists(path("section_profile.png")));
    EXPECT_TRUE(QFile::exists(path("section_scalarbar.png")));
    const QSize profile = QImage(path("section_profile.png")).size();
    EXPECT_EQ(profile.width(), 4096);

    const QString script = path("read.py");
    QFile s(script);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(ezdxfScript);
    // Closing writes out what is still buffered, so Python finds the complete script.
    s.close();
    int code = 0;
    const QString out = run("/usr/bin/python3", {script, file}, &code);
    ASSERT_EQ(code, 0) << out.toStdString();
    const QJsonObject r = QJsonDocument::fromJson(out.toUtf8()).object();
    // Any warning printed along with the JSON makes it unreadable and the object empty, so the raw
    // output is shown as the reason.
    ASSERT_FALSE(r.isEmpty()) << out.toStdString();
    EXPECT_EQ(r["version"].toString(), "AC1015");
    EXPECT_EQ(r["codepage"].toString(), "ANSI_1252");
    const QStringList sections = r["sections"].toVariant().toStringList();
    EXPECT_EQ(sections, QStringList({"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));
    const QStringList handles = r["handles"].toVariant().toStringList();
    ASSERT_FALSE(handles.isEmpty());
    // Handles count up without gaps from hex 80, in upper case: index 10 must be 8A and index 16
    // must be 90. The script takes each from the tag right after the entity's type, so that order
    // is checked as well.
    for (int i = 0; i < handles.size(); ++i)
        EXPECT_EQ(handles[i], QString::number(0x80 + i, 16).toUpper()) << i;
    const QStringList texts = r["texts"].toVariant().toStringList();
    // Everything after the first " - " of the scene's title is kept and put behind the document's
    // own title. The script has turned the escapes back into characters, so this compares readable
    // text.
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Profilo \xce\xb4 Nord - ") + exportTitle(scene, 5).section(" - ", 1)))
        << texts.join('|').toStdString();
    // Bar levels of the 500..2500 palette and the x ticks of the 200-column section.
    for (const char* label : {"500", "1000", "2500"})
        EXPECT_TRUE(texts.contains(QLatin1String(label))) << label;
    EXPECT_EQ(r["images"].toArray().size(), 2);
    EXPECT_EQ(r["sizes"].toArray()[0].toArray()[0].toDouble(), 4096);
    EXPECT_EQ(r["sizes"].toArray()[0].toArray()[1].toDouble(), profile.height());
    // Handles are counted in the raw file, lines and texts in the model space. Equal numbers show
    // that the reader dropped none of them.
    EXPECT_EQ(r["lines"].toInt() + texts.size(), handles.size());
}

// Searches the raw bytes, so it needs no Python and also runs where ezdxf is missing.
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
    // The line breaks on both sides make this match a whole value and not digits within a longer
    // number. 1500 m/s is about 4921.3 ft/s.
    EXPECT_TRUE(bytes.contains("\r\n" + units::formatValue(1500, units::Velocity, 1, 1, true).toLatin1() + "\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nft\r\n"));
}

namespace {

// All three channels must be low. Every layer colour has a channel of 200 or more, so neither the
// section nor the bar colours pass as text or lines.
bool isDark(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }

// Rows [from, to) of a picture with at least one dark pixel in columns [x0, x1).
std::vector<int> darkRows(const QImage& image, int from, int to, int x0 = 0, int x1 = -1)
{
    // A negative end column means up to the right edge of the picture.
    if (x1 < 0)
        x1 = image.width();
    std::vector<int> rows;
    // The limits are clipped to the picture, so a caller may ask for more rows than it has. Each
    // row is listed once and in rising order, which the title check relies on when it joins rows
    // into one block.
    for (int y = std::max(0, from); y < std::min(to, image.height()); ++y)
        for (int x = std::max(0, x0); x < std::min(x1, image.width()); ++x)
            if (isDark(image.pixel(x, y))) {
                rows.push_back(y);
                break;
            }
    return rows;
}

} // namespace

// Renders each case twice, with the scene's own title on and off. The export draws its title in
// the band, so below the band both pictures must be identical; a difference there would be a
// second title.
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
        // Extends the block while the next dark row is at most two below the last: from row 40 it
        // goes on to 42 but stops before 43. This keeps the section further down out of the
        // title's height.
        for (int y : rows)
            if (y <= textBottom + 2)
                textBottom = y;
        EXPECT_LT(textBottom - textTop, 120);
        // Start values that any dark pixel will replace: left shrinks and right grows to the
        // outermost columns of the text.
        int left = withTitle.width(), right = -1;
        for (int y = textTop; y <= textBottom; ++y)
            for (int x = 0; x < withTitle.width(); ++x)
                if (isDark(withTitle.pixel(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // The middle of the text may be off by 2 percent of the width, 24 pixels at 1200, since
        // the letters at the two ends differ in shape.
        EXPECT_NEAR((left + right) / 2.0, withTitle.width() / 2.0, withTitle.width() * 0.02);

        // Below the band, the scene's own title setting changes nothing: the
        // title is not drawn a second time into the section's picture.
        const int band = sectionTitleBandHeight(o);
        // The band must reach below the last row of letters, or the comparison that follows would
        // start inside the title.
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

// Tells the two PNG writers apart by their frames: the first gives the whole requested size, the
// new one trims the picture and adds an even margin.
TEST_F(SectionExport, EachPngWriterGivesItsOwnFrame)
{
    for (bool newEngine : {false, true}) {
        SCOPED_TRACE(newEngine ? "new engine" : "first engine");
        SectionExportOptions o;
        o.mode = 5;
        o.width = 2048;
        o.newEngine = newEngine;
        // A background that is neither white nor a layer colour, so the content box is measured
        // against the option's value.
        o.background = QColor(250, 250, 235);
        const QString file = path(newEngine ? "new.png" : "first.png");
        ASSERT_EQ(writeSectionPng(scene, file, o), QString());
        const QImage image = QImage(file).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull());
        const int band = sectionTitleBandHeight(o);
        // The title band is cut off first, because its text would otherwise count as content and
        // stretch the box upwards.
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
        // One pixel less than the limit is accepted, as scaling to whole pixels may lose one.
        // Which direction fills up depends on the shape of the trimmed picture.
        EXPECT_TRUE(picture.width() >= 2047 || picture.height() >= 511) << picture.width() << " x " << picture.height();
        EXPECT_NEAR(content.left(), 60, 2);
        EXPECT_NEAR(content.top(), 60, 2);
        // QRect::right() is the last column inside the box, hence the 1: in a picture 2048 wide,
        // content ending at column 1987 leaves 60 columns.
        EXPECT_NEAR(picture.width() - 1 - content.right(), 60, 2);
        EXPECT_NEAR(picture.height() - 1 - content.bottom(), 60, 2);
        // The section's layers still show, larger than in the first writer's frame.
        for (const QColor& c : layerColours)
            EXPECT_GT(countNear(picture, c), 100) << c.name().toStdString();
    }
}

// Renders the same bar with labels at the stops and with evenly spaced labels, then counts dark
// pixels beside a part of the bar where no stop lies.
TEST_F(SectionExport, EquidistantLabelsChangeTheBarOfValuesThatAreNoVelocities)
{
    // Stops crowded at the low end: labels at the stops leave the upper part
    // of the bar bare, evenly spaced labels do not.
    ColorPalette p = fiveStops();
    // Over the range 500 to 2500 the stops fall at 500, 580, 660, 740 and 2500. The part examined
    // below, 45 to 80 percent of the height, stands for 1400 to 2100 and so holds no stop.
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
            // All three stay -1 until found. When no bar can be made out the function returns -1,
            // which fails both expectations at the end, so a missing bar is not taken for a bare
            // one.
            int barX = -1, barTop = -1, barBottom = -1;
            // Goes from the right edge towards the middle and stops at the first column with the
            // last colour, so the bar is met before the section, which contains that colour too.
            for (int x = image.width() - 1; x > image.width() / 2 && barX < 0; --x)
                for (int y = 0; y < image.height(); ++y)
                    if (near(image.pixelColor(x, y), layerColours[4], 30)) {
                        barX = x;
                        break;
                    }
            if (barX < 0)
                return -1;
            // In that column the first and last rows in either end colour of the palette give the
            // top and the bottom of the bar. The colours between them need not be recognised.
            for (int y = 0; y < image.height(); ++y)
                if (near(image.pixelColor(barX, y), layerColours[4], 30) ||
                    near(image.pixelColor(barX, y), layerColours[0], 30)) {
                    if (barTop < 0)
                        barTop = y;
                    barBottom = y;
                }
            // A height under 40 pixels is taken as something other than the bar.
            if (barBottom - barTop < 40)
                return -1;
            // Rows count downwards, so the higher percentage is the smaller row. For a bar from
            // row 100 to 500 the rows examined run from 180 to 320.
            const int from = barBottom - (barBottom - barTop) * 80 / 100;
            const int to = barBottom - (barBottom - barTop) * 45 / 100;
            // An eighth of the width on each side of the bar, 200 pixels at 1600, so labels are
            // found whichever side they stand on.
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

namespace {

// One tick of an axis: its position on the page and the value printed beside it.
struct Tick {
    double at, value;
};

// The SVG's section image rectangle and its axis ticks, read back with Qt's
// XML reader: a tick is a short line off an axis followed by its label.
struct SvgAxes {
    QRectF section;
    std::vector<Tick> x, y;
    // Font size of each accepted tick label, both axes together in file order.
    std::vector<double> tickFontSizes;
    double width = 0;
};

// Walks through the elements once. The section image must come before the axis texts, because each
// line is judged by the image's bottom and left edges. A file that cannot be opened gives an empty
// section, so callers check that first.
SvgAxes readSvgAxes(const QString& file)
{
    SvgAxes out;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader r(&f);
    QString layer;
    int pending = 0; // 1: an x tick line was read, 2: a y tick line
    double pendingAt = 0;
    while (!r.atEnd()) {
        // The call returns false at an end tag as well, which is no reason to stop; the loop goes
        // on until the reader reports the end or an error.
        if (!r.readNextStartElement())
            continue;
        const QXmlStreamAttributes a = r.attributes();
        const auto n = [&](const char* name) { return a.value(QLatin1String(name)).toDouble(); };
        if (r.name() == QLatin1String("svg"))
            out.width = n("width");
        else if (r.name() == QLatin1String("g"))
            layer = a.value(QLatin1String("id")).toString();
        else if (r.name() == QLatin1String("image"))
            out.section = QRectF(n("x"), n("y"), n("width"), n("height"));
        else if (layer == QLatin1String("layer-axes-text") && r.name() == QLatin1String("line")) {
            const double bottom = out.section.bottom(), left = out.section.left();
            // Every line clears the mark first, so a line that is no tick cannot lend its position
            // to a text further on.
            pending = 0;
            // An x tick is a vertical line that starts on the section's bottom edge and goes down.
            // The second case is a y tick, a horizontal line that starts on the left edge and goes
            // left.
            if (n("x1") == n("x2") && std::abs(n("y1") - bottom) < 0.5 && n("y2") > bottom) {
                pending = 1;
                pendingAt = n("x1");
            } else if (n("y1") == n("y2") && std::abs(n("x1") - left) < 0.5 && n("x2") < left) {
                pending = 2;
                pendingAt = n("y1");
            }
        } else if (layer == QLatin1String("layer-axes-text") && r.name() == QLatin1String("text") && pending) {
            // Taken before readElementText(), which moves the reader on to the end of the element.
            const double size = n("font-size");
            bool ok = false;
            const double value = r.readElementText().toDouble(&ok);
            // Text that is not a number, such as an axis caption, is dropped together with its
            // line.
            if (ok) {
                (pending == 1 ? out.x : out.y).push_back({pendingAt, value});
                out.tickFontSizes.push_back(size);
            }
            pending = 0;
        }
    }
    return out;
}

// Page units per model unit along the ticks, with the step between values
// checked to be one round step (1, 2 or 5 times a power of ten) throughout.
double unitsPerStep(const std::vector<Tick>& ticks, std::string& fault)
{
    // With two ticks there is only one step and nothing to compare it with. The message is written
    // only when a check fails, so the caller must pass an empty string and read it afterwards.
    if (ticks.size() < 3) {
        fault = "fewer than three ticks";
        return 0;
    }
    const double step = ticks[1].value - ticks[0].value;
    // Finds the power of ten below the step: 20 gives 10 and a factor of 2, which is round, while
    // 25 gives 2.5 and is refused.
    const double p = std::pow(10.0, std::floor(std::log10(std::abs(step))));
    const double f = std::abs(step) / p;
    if (std::abs(f - 1) > 1e-9 && std::abs(f - 2) > 1e-9 && std::abs(f - 5) > 1e-9)
        fault = "step " + std::to_string(step) + " is not round";
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // Steps may be even and still start at an odd place: 5, 25, 45 has a step of 20, but 5 /
        // 20 is not whole, so it is a fault.
        if (std::abs(ticks[i].value / step - std::round(ticks[i].value / step)) > 1e-9)
            fault = "value " + std::to_string(ticks[i].value) + " is no multiple of the step";
        if (i > 0 && std::abs(ticks[i].value - ticks[i - 1].value - step) > 1e-9)
            fault = "uneven steps";
    }
    // Uses the outermost ticks, where rounding of a single position matters least. The sign is
    // dropped, so an axis running either way gives a positive scale.
    return std::abs((ticks.back().at - ticks.front().at) / (ticks.back().value - ticks.front().value));
}

// Highest row of a picture (within `area`) holding a colour near `c`; -1 when none.
int topRowOf(const QImage& image, const QColor& c, const QRect& area, int tol = 30)
{
    // The area is clipped to the picture, so it may reach over the edges. The first hit from the
    // top ends the search.
    for (int y = std::max(0, area.top()); y <= std::min(area.bottom(), image.height() - 1); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(area.right(), image.width() - 1); ++x)
            if (near(image.pixelColor(x, y), c, tol))
                return y;
    return -1;
}

// The colour by which the tests find the symbols in a rendered picture. Its distance from every
// layer colour is far more than the tolerance of 30 used in the search.
const QColor geophoneColour(20, 100, 140);

// Geophones and a shot standing on the crest of the five layers (surface at 0 m).
void crestSymbols(TomoDocument& doc, SectionScene& scene)
{
    // Twenty positions at x = 5, 15 and so on to 195, all at height 0. The shot at 100 stands
    // midway between the geophones at 95 and 105.
    std::vector<Point2D> spread;
    for (int i = 0; i < 20; ++i)
        spread.push_back({5.0 + 10.0 * i, 0.0});
    doc.goephonesStringSet = {spread};
    TravelTime shot;
    shot.shotPos2d = {100.0, 0.0};
    doc.ttArray = {shot};
    // The fixture switches the symbols off, so they have to be turned on here.
    scene.showGeophones = true;
    scene.geophoneScale = 2.0;
}

} // namespace

// Reads the axes back from the XML and checks values, positions and font size, then looks at a
// rendering to see that the symbols at the surface are not cut off.
TEST_F(SectionExport, SvgPageIsOneToOneWithTicksAtSixthsOfTheSectionAndWholeSymbols)
{
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
    if (xmllint.isEmpty() || rsvg.isEmpty())
        GTEST_SKIP() << "xmllint or rsvg-convert (libxml2-utils, librsvg2-bin) is not installed";
    crestSymbols(*doc, scene);
    // Metres and feet, vertical and horizontal bar.
    const struct {
        int units;
        bool horizontal;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        scene.measurementUnits = c.units;
        SectionExportOptions o;
        o.mode = 5;
        o.horizontalColorBar = c.horizontal;
        const QString file = path("page.svg");
        ASSERT_EQ(writeSectionSvg(scene, file, o), QString());
        int code = 0;
        const QString lint = run(xmllint, {"--noout", file}, &code);
        ASSERT_EQ(code, 0) << lint.toStdString();

        const SvgAxes axes = readSvgAxes(file);
        ASSERT_TRUE(axes.section.isValid());
        EXPECT_EQ(axes.section.width(), 4096);
        // Seven ticks on each axis, a sixth of the section's extent apart
        // from its one end to the other (in the unit shown; the section lies
        // below 0, so depths read positive).
        double b[6];
        // The bounds come as lowest and highest for x, then y, then z. The y values are negated
        // below, so the deepest point, b[2], becomes the largest depth and belongs to the first y
        // tick.
        scene.getGrid()->GetBounds(b);
        const double unit = c.units == 1 ? units::FEET_PER_METRE : 1.0;
        const struct {
            const std::vector<Tick>& ticks;
            double from, to;
        } axesOf[] = {{axes.x, b[0] * unit, b[1] * unit}, {axes.y, -b[2] * unit, -b[3] * unit}};
        for (const auto& a : axesOf) {
            ASSERT_EQ(a.ticks.size(), 7u);
            // A label rounded to one decimal is at most 0.05 away from the true sixth, for example
            // 33.2 for 33.17. The limit is just above that.
            for (int i = 0; i <= 6; ++i)
                EXPECT_NEAR(a.ticks[std::size_t(i)].value, a.from + (a.to - a.from) * i / 6, 0.051) << i;
        }
        // Each tick stands where its value lies: one scale across and down,
        // as on screen, and evenly spaced.
        const double across = (axes.x.back().at - axes.x.front().at) / (axes.x.back().value - axes.x.front().value);
        const double down = std::abs((axes.y.back().at - axes.y.front().at) / (axes.y.back().value - axes.y.front().value));
        EXPECT_NEAR(across / down, 1.0, 0.01) << across << " px per unit across, " << down << " down";
        for (int i = 1; i <= 6; ++i)
            EXPECT_NEAR(axes.x[std::size_t(i)].at - axes.x[std::size_t(i - 1)].at, (axes.x[6].at - axes.x[0].at) / 6, 1.0);
        // The tick labels in the document's own size: 13 pixels at font scale 1.
        ASSERT_EQ(axes.tickFontSizes.size(), 14u);
        for (double size : axes.tickFontSizes)
            EXPECT_EQ(size, 13);

        // Rendered by librsvg: the geophone symbols on the crest stand whole
        // inside the section picture, background above them.
        const QString png = path("page.png");
        run(rsvg, {"-o", png, file}, &code);
        ASSERT_EQ(code, 0);
        const QImage drawn = QImage(png).convertToFormat(QImage::Format_RGB32);
        const QRect section = axes.section.toRect();
        const int top = topRowOf(drawn, geophoneColour, section);
        ASSERT_GE(top, 0) << "no geophone symbol drawn";
        // A symbol cut off by the picture's edge would have its colour in the first rows. More
        // than three rows free above it show that it stands whole.
        EXPECT_GT(top, section.top() + 3);
        // The layers' colours are where the section is.
        const QColor middle = drawn.pixelColor(section.center().x(), section.top() + int(section.height() * 0.6));
        bool layer = false;
        for (const QColor& lc : layerColours)
            layer = layer || near(middle, lc);
        EXPECT_TRUE(layer) << middle.name().toStdString();
    }
}

namespace {

// Prints the position, height, alignment and rotation of each text, and the place and drawn size
// of each image. A text that is not left-aligned is placed by its alignment point, so that point
// is used for it. An image's drawn size is the length of one pixel times the number of pixels.
const char* ezdxfTexts = R"PY(
import json, sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
out = {'texts': [], 'images': []}
for e in msp:
    if e.dxftype() == 'TEXT':
        p = e.dxf.align_point if e.dxf.halign != 0 else e.dxf.insert
        out['texts'].append({'text': e.dxf.text, 'x': p[0], 'y': p[1], 'h': e.dxf.height,
                             'halign': e.dxf.halign, 'rotation': e.dxf.rotation})
    elif e.dxftype() == 'IMAGE':
        out['images'].append([e.dxf.insert[0], e.dxf.insert[1], e.dxf.u_pixel[0] * e.dxf.image_size[0],
                              e.dxf.v_pixel[1] * e.dxf.image_size[1]])
print(json.dumps(out))
)PY";

} // namespace

// Sorts the numbers of the drawing into x and y ticks by their alignment and place, since a DXF
// text does not say what it belongs to, and then checks both axes with unitsPerStep().
TEST_F(SectionExport, DxfDrawingIsOneToOneWithRoundTicksOverTheSectionTextsOfItsSizeAndWholeSymbols)
{
    if (!QFile::exists("/usr/bin/python3") ||
        run("/usr/bin/python3", {"-c", "import ezdxf"}).contains(QLatin1String("Error")))
        GTEST_SKIP() << "python3-ezdxf is not installed";
    crestSymbols(*doc, scene);
    SectionExportOptions o;
    o.mode = 5;
    const QString file = path("drawing.dxf");
    ASSERT_EQ(writeSectionDxf(scene, file, o), QString());
    const QString script = path("texts.py");
    QFile s(script);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(ezdxfTexts);
    s.close();
    int code = 0;
    const QString out = run("/usr/bin/python3", {script, file}, &code);
    ASSERT_EQ(code, 0) << out.toStdString();
    const QJsonObject r = QJsonDocument::fromJson(out.toUtf8()).object();
    const QJsonArray images = r["images"].toArray();
    ASSERT_EQ(images.size(), 2);
    // Entries 2 and 3 are the drawn width and height of the section picture; its lower left corner
    // is the origin for the positions tested below.
    const double W = images[0].toArray()[2].toDouble(), H = images[0].toArray()[3].toDouble();
    EXPECT_NEAR(W, 4096, 1e-6);
    // Tick labels 14 units high times the drawing's text scale.
    const double tickHeight = 14 * std::clamp(std::sqrt(W * H / 840000.0), 0.9, 2.2);
    // x ticks: centred numbers below the section; y ticks: right-aligned
    // numbers left of it (depths below the surface read positive).
    std::vector<Tick> xs, ys;
    for (const QJsonValue& v : r["texts"].toArray()) {
        const QJsonObject t = v.toObject();
        bool ok = false;
        const double value = t["text"].toString().toDouble(&ok);
        if (!ok)
            continue;
        // In DXF an alignment of 1 is centred and 2 is right-aligned. Below the section y is
        // negative and left of it x is negative, because y grows upwards in a drawing.
        if (t["halign"].toInt() == 1 && t["y"].toDouble() < 0 && t["x"].toDouble() >= 0 &&
            t["x"].toDouble() <= W) {
            xs.push_back({t["x"].toDouble(), value});
            EXPECT_NEAR(t["h"].toDouble(), tickHeight, 1e-6);
        } else if (t["halign"].toInt() == 2 && t["x"].toDouble() < 0) {
            // The depth is turned back into a height, so value and position rise together as they
            // do on the x axis.
            ys.push_back({t["y"].toDouble(), -value});
            EXPECT_NEAR(t["h"].toDouble(), tickHeight, 1e-6);
        }
    }
    std::string faultX, faultY;
    const double across = unitsPerStep(xs, faultX), down = unitsPerStep(ys, faultY);
    EXPECT_TRUE(faultX.empty()) << faultX;
    EXPECT_TRUE(faultY.empty()) << faultY;
    // Too few y ticks make the scale 0, so this stops the test before the division.
    ASSERT_GT(down, 0);
    EXPECT_NEAR(across / down, 1.0, 0.01) << across << " units per metre across, " << down << " down";
    // The ticks span the section's extent, not the room framed around it.
    double b[6];
    scene.getGrid()->GetBounds(b);
    ASSERT_FALSE(xs.empty());
    EXPECT_GE(xs.front().value, b[0]);
    EXPECT_LE(xs.back().value, b[1]);

    // The section picture beside the drawing: the symbols on the crest stand whole inside it.
    const QImage profile = QImage(path("drawing_profile.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(profile.isNull());
    const int top = topRowOf(profile, geophoneColour, profile.rect());
    ASSERT_GE(top, 0) << "no geophone symbol drawn";
    EXPECT_GT(top, 3);
}

TEST_F(SectionExport, NewEnginePngLetsTheSectionFillMostOfTheWidth)
{
    SectionExportOptions o;
    o.mode = 5;
    o.newEngine = true;
    QString error;
    const QImage image = renderSectionPicture(scene, o, &error).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    // The widest unbroken run of one layer's colour across any row (the
    // scale bar beside the section is a separate, narrow run).
    int widest = 0;
    // A run is broken by the first pixel of another colour and starts again from 0, so scattered
    // pixels cannot add up to a wide section.
    for (int y = 0; y < image.height(); y += 4)
        for (const QColor& c : layerColours) {
            int run = 0;
            for (int x = 0; x < image.width(); ++x) {
                run = near(image.pixelColor(x, y), c, 10) ? run + 1 : 0;
                widest = std::max(widest, run);
            }
        }
    EXPECT_GT(widest, image.width() * 0.6) << widest << " of " << image.width();
}

// The SVG as librsvg draws it: a patch of cells far below the model carries
// no contour line and no contour label.
TEST_F(SectionExport, SvgDrawsNoContourOnAPatchBelowTheModel)
{
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
    if (rsvg.isEmpty())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    // Velocity growing down; rows 0-7 drawn, below them only a 3 x 3 patch.
    doc = sectiontest::makeDocument(14, 30, 1.0, [](int r, int) { return 300.0 + 150.0 * r; });
    // Draws rows 0 to 7 in full and, two rows lower, only columns 5 to 7 of rows 10 to 12. The
    // hidden cells keep their velocities, so a contour computed from them could still run across
    // the gap.
    for (int r = 8; r < 14; ++r)
        for (int c = 0; c < 30; ++c)
            doc->g->cells[std::size_t(r * 30 + c)].to_be_draw = r >= 10 && r <= 12 && c >= 5 && c <= 7;
    SectionScene s;
    s.setTomoDoc(doc.get());
    ColorPalette redBlue = sectiontest::redToBluePalette(300.0, 2250.0);
    s.setPalette(redBlue);
    s.showGeophones = false;
    s.buildAllValues();
    s.contourFilter = makeContourFilter(s.getGrid(), sectionArrayName(SectionArray::Velocity), {}, 12);
    std::map<int, QImage> drawn;
    // The same model without and with isolines. The first drawing shows where the patch lies, the
    // second is searched for lines at that place.
    for (int mode : {5, 2}) {
        SectionExportOptions o;
        o.mode = mode;
        o.width = 1024;
        const QString file = path(mode == 5 ? "plain.svg" : "lines.svg");
        ASSERT_EQ(writeSectionSvg(s, file, o), QString());
        int code = 0;
        run(rsvg, {"-o", file + ".png", file}, &code);
        ASSERT_EQ(code, 0);
        drawn[mode] = QImage(file + ".png").convertToFormat(QImage::Format_RGB32);
    }
    const QImage& plain = drawn[5];
    const QImage& lines = drawn[2];
    // The patch is located in one picture and examined in the other, so both must have the same
    // size.
    ASSERT_EQ(plain.size(), lines.size());
    // Accepts red, blue and the blends between them. White fails through its green, and black
    // lines and text through their low red and blue.
    const auto coloured = [](const QColor& c) { return c.green() < 80 && (c.red() > 120 || c.blue() > 120); };
    // The section picture's right quarter holds only the body: its lowest row.
    const SvgAxes axes = readSvgAxes(path("plain.svg"));
    const QRect section = axes.section.toRect();
    // Last coloured row at three quarters of the width. That is about column 22 of 30, right of
    // the patch, so the row found is the lower edge of the full rows.
    int bodyBottom = -1;
    for (int y = section.top(); y <= section.bottom(); ++y)
        if (coloured(plain.pixelColor(section.left() + section.width() * 3 / 4, y)))
            bodyBottom = y;
    ASSERT_GT(bodyBottom, 0);
    QRect patch;
    // Starts three rows below that edge to leave out its blended pixels; every coloured pixel
    // further down belongs to the patch.
    for (int y = bodyBottom + 3; y <= section.bottom(); ++y)
        for (int x = section.left(); x <= section.right(); ++x)
            if (coloured(plain.pixelColor(x, y)))
                patch |= QRect(x, y, 1, 1);
    ASSERT_TRUE(patch.isValid()) << "the patch is drawn";
    int stray = 0;
    for (int y = patch.top() - 2; y <= patch.bottom() + 2; ++y)
        for (int x = patch.left() - 2; x <= patch.right() + 2; ++x) {
            const QColor c = lines.pixelColor(x, y);
            // Counts pixels whose brightest channel is below 110. Halfway between red and blue the
            // brightest channel is still about 127, so the patch itself does not count and only
            // dark lines or letters do.
            stray += std::max({c.red(), c.green(), c.blue()}) < 110;
        }
    EXPECT_EQ(stray, 0);
}
