// The layout renderer's frame, missing-data box, look-ups, placeholders and warnings.
#include "layout_render_support.h"

#include <QDate>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>

#include <gtest/gtest.h>

using namespace printlayout;
using namespace layouttest;

namespace {

// A new QImage has undefined pixels. Filling it with transparent lets the tests read from alpha
// alone whether anything was drawn at a point.
QImage canvas(int w = 100, int h = 100)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Goes through drawElement, which places the element by its own x, y, w and h. At scale 1 one
// layout unit is one pixel, so the tests can use element coordinates as pixel coordinates.
QImage drawn(const LayoutRenderer& renderer, const LayoutElement& e, double scale = 1.0, int size = 100)
{
    QImage image = canvas(size, size);
    QPainter painter(&image);
    renderer.drawElement(painter, e, scale, nullptr);
    return image;
}

// A framed element with no content: a text element without text.
LayoutElement framed(double x, double y, double w, double h)
{
    // Red fill and blue border let one pixel's colour tell which of the two was drawn there.
    LayoutElement e;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    e.style.backgroundOn = true;
    e.style.backgroundColor = {255, 0, 0, 255};
    e.style.borderOn = true;
    e.style.borderColor = {0, 0, 255, 255};
    // Border widths are in points: 2 x 72 / 25.4 is about 5.67 pt, which is 2 mm, and one
    // millimetre is one unit at scale 1.
    e.style.borderWidth = 2.0 * 72.0 / 25.4; // 2 units at scale 1
    return e;
}

// Tests the opaque light grey that fills the missing-data box; alpha is checked too, so a
// half-transparent grey does not count.
bool isGreyBox(QRgb p) { return qRed(p) == 245 && qGreen(p) == 245 && qBlue(p) == 245 && qAlpha(p) == 255; }

} // namespace

TEST(LayoutRendererFrame, BackgroundBorderAndVisibility)
{
    const LayoutRenderer renderer;
    // The element covers x 10 to 70 and y 20 to 60. Pixel row 60 lies just outside the rectangle,
    // so a blue pixel there means that the border straddles the edge instead of staying inside it.
    LayoutElement e = framed(10, 20, 60, 40);
    QImage image = drawn(renderer, e);
    EXPECT_EQ(image.pixelColor(40, 40), QColor(255, 0, 0)) << "background inside";
    EXPECT_EQ(image.pixelColor(10, 40), QColor(0, 0, 255)) << "border on the left edge";
    EXPECT_EQ(image.pixelColor(40, 60), QColor(0, 0, 255)) << "border on the bottom edge";
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0) << "outside the element";
    EXPECT_EQ(qAlpha(image.pixel(40, 75)), 0) << "below the element";

    e.visible = false;
    image = drawn(renderer, e);
    for (QPoint p : {QPoint(40, 40), QPoint(10, 40), QPoint(40, 60)})
        EXPECT_EQ(qAlpha(image.pixel(p)), 0) << "an invisible element draws nothing at " << p.x() << "," << p.y();
}

TEST(LayoutRendererFrame, RotationAboutTheCentre)
{
    const LayoutRenderer renderer;
    // A rotation as small as 0.0000005 must look the same as none, while both quarter turns must
    // give the same upright shape.
    struct Case {
        double rotation;
        bool rotated;
    } cases[] = {{0.0, false}, {0.0000005, false}, {90.0, true}, {-90.0, true}};
    for (const Case& c : cases) {
        // Unrotated, the fill covers 10 to 90 across and 40 to 60 down; a quarter turn about the
        // centre swaps these ranges. So (15, 50) is filled in the wide position and (50, 15) in
        // the tall one. Turning about the top left corner would leave (50, 50) empty.
        LayoutElement e = framed(10, 40, 80, 20); // centre (50, 50)
        e.style.borderOn = false;
        e.rotation = c.rotation;
        const QImage image = drawn(renderer, e);
        const bool wideFilled = qAlpha(image.pixel(15, 50)) == 255;
        const bool tallFilled = qAlpha(image.pixel(50, 15)) == 255;
        EXPECT_EQ(wideFilled, !c.rotated) << "rotation " << c.rotation;
        EXPECT_EQ(tallFilled, c.rotated) << "rotation " << c.rotation;
        EXPECT_EQ(qAlpha(image.pixel(50, 50)), 255) << "the centre stays covered, rotation " << c.rotation;
    }
    // A small rotation turns the border with the rectangle.
    LayoutElement e = framed(20, 20, 60, 60);
    e.style.backgroundOn = false;
    e.rotation = 0.5;
    const QImage turned = drawn(renderer, e);
    const QImage straight = drawn(renderer, framed(20, 20, 60, 60));
    EXPECT_NE(turned, straight);
}

TEST(LayoutRendererFrame, OpacityIsClamped)
{
    const LayoutRenderer renderer;
    struct Case {
        double opacity;
        int alphaMin, alphaMax;
    } cases[] = {{-0.5, 0, 0}, {0.0, 0, 0}, {0.5, 120, 135}, {1.0, 255, 255}, {3.0, 255, 255}};
    for (const Case& c : cases) {
        // The sampled pixel lies on the opaque background, so its alpha shows the opacity
        // directly: 0.5 gives about 127, and the range 120 to 135 leaves room for rounding. Values
        // below 0 act as 0 and values above 1 act as 1.
        LayoutElement e = framed(10, 10, 80, 80);
        e.style.opacity = c.opacity;
        const int alpha = qAlpha(drawn(renderer, e).pixel(50, 50));
        EXPECT_GE(alpha, c.alphaMin) << "opacity " << c.opacity;
        EXPECT_LE(alpha, c.alphaMax) << "opacity " << c.opacity;
    }
}

TEST(LayoutRendererFrame, ThinBorderAndTinyContent)
{
    const LayoutRenderer renderer;
    // 0.1 pt at 72 dpi is 0.1 units: drawn 0.5 wide, so it still shows.
    LayoutElement e = framed(10, 10, 80, 80);
    e.style.backgroundOn = false;
    e.style.borderWidth = 0.1;
    const QImage image = drawn(renderer, e, 1.0);
    // A line this thin on the edge at x = 10 may land on pixel 9, on pixel 10 or partly on both,
    // so their alphas are added.
    EXPECT_GT(qAlpha(image.pixel(10, 50)) + qAlpha(image.pixel(9, 50)), 0);

    // Below 2 units no content is drawn; at 2 units it is.
    LayoutElement unknown = element(42);
    for (double width : {1.9, 2.0}) {
        QImage img = canvas(10, 60);
        QPainter painter(&img);
        renderer.renderElement(painter, unknown, QRectF(0, 0, width, 50), 96, nullptr);
        // Painting has to end before the image is read, since the painter is still active on it in
        // this scope.
        painter.end();
        EXPECT_EQ(qAlpha(img.pixel(0, 25)) > 0, width >= 2.0) << "width " << width;
    }
}

TEST(LayoutRendererFrame, MissingDataShowsTheGreyBoxWithItsMessage)
{
    const LayoutRenderer renderer; // no project at all
    struct Case {
        int type;
        const char* message;
    } cases[] = {
        {ElementTomoProfile, "No tomographic result in the current project"},
        {ElementTraveltime, "No picks in the current project"},
        {ElementTraces, "No seismic traces in the current project"},
        {ElementColorBar, "No palette available"},
        {ElementImage, "No image loaded"},
        {ElementLegend, "Legend: no entries available"},
        {ElementGeometry, "Spread geometry: no data available"},
        {ElementRefractionProfile, "No refraction result in the current project"},
        {ElementRefractionLayers, "No refraction layer assignment in the current project"},
        {42, "Element"},
        {-1, "Element"},
    };
    for (const Case& c : cases) {
        // The default 80 x 60 element has the same 4:3 shape as both the 200 x 150 image and the
        // 400 x 300 rectangle below.
        const LayoutElement e = element(c.type);
        // Two renderings are needed: the image shows the colour of the box, and the recording
        // device further down gives the message as text, which could not be read from pixels.
        const QImage image = renderer.renderToImage(e, QSize(200, 150), nullptr);
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(isGreyBox(image.pixel(6, 6))) << "type " << c.type;
        // A long message may be drawn as several lines, each a separate text item. Joining them
        // with spaces and simplifying the white space on both sides makes the match independent of
        // where the lines break.
        const QString all = stringsOf(textsOf(renderer, e, QRectF(0, 0, 400, 300), 96)).join(QLatin1Char(' '));
        EXPECT_TRUE(all.simplified().contains(QString::fromUtf8(c.message).simplified()))
            << "type " << c.type << ": " << all.toStdString();
    }
    // Kinds without data needs draw no box.
    for (int type : {ElementText, ElementShape, ElementTitleBlock}) {
        // The elements hold their default content, and the centre pixel is where a box filling the
        // image would show.
        const QImage image = renderer.renderToImage(element(type), QSize(200, 150), nullptr);
        EXPECT_FALSE(isGreyBox(image.pixel(100, 75))) << "type " << type;
    }
}

TEST(LayoutRendererFrame, RenderToImageSizes)
{
    const LayoutRenderer renderer;
    LayoutElement e = element(ElementShape);
    EXPECT_FALSE(renderer.renderToImage(e, QSize(100, 80), nullptr).isNull());
    EXPECT_EQ(renderer.renderToImage(e, QSize(100, 80), nullptr).format(), QImage::Format_ARGB32_Premultiplied);
    // One side of a single pixel is enough to get a null image, whichever side it is.
    EXPECT_TRUE(renderer.renderToImage(e, QSize(100, 1), nullptr).isNull());
    EXPECT_TRUE(renderer.renderToImage(e, QSize(1, 100), nullptr).isNull());
    // A usable pixel size does not help when the element itself has no width; zero and negative
    // widths both give a null image, so callers have to check for one.
    e.w = 0.0;
    EXPECT_TRUE(renderer.renderToImage(e, QSize(100, 80), nullptr).isNull());
    e.w = -5.0;
    EXPECT_TRUE(renderer.renderToImage(e, QSize(100, 80), nullptr).isNull());
}

TEST(LayoutRendererLookups, Palettes)
{
    ColorPaletteList list;
    list.palettes = {palette("RGB", {{1, 0, 0, 0}}), palette("Gray", {{0.5, 0.5, 0.5, 0}})};
    // The renderer reaches the list through a pointer, so the changes to the list further down
    // take effect without building a new renderer.
    list.curr_palette = 1;
    RenderContext ctx;
    ctx.palettes = &list;
    LayoutRenderer renderer(ctx);
    EXPECT_EQ(renderer.paletteNames(), (QStringList{"RGB", "Gray"}));

    // The look-up goes from the exact name to the current index and then to the first palette.
    // "rgb" matches no name, so index 1 gives "Gray"; with "Missing", the indexes 7 and -1 lie
    // outside the two palettes and give "RGB".
    struct Case {
        std::string name;
        int current;
        const char* expected; // nullptr: no palette
    } cases[] = {
        {"RGB", 1, "RGB"}, {"rgb", 1, "Gray"}, {"", 1, "Gray"}, {"Missing", 0, "RGB"}, {"Missing", 7, "RGB"},
        {"Missing", -1, "RGB"},
    };
    for (const Case& c : cases) {
        list.curr_palette = c.current;
        DataBinding b;
        b.paletteName = c.name;
        const ColorPalette* p = renderer.paletteFor(b);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->name, c.expected) << "name '" << c.name << "' current " << c.current;
    }
    // findPalette has no fallback, unlike paletteFor: an empty or unknown name gives null, and the
    // caller must handle it.
    EXPECT_EQ(renderer.findPalette(""), nullptr);
    EXPECT_EQ(renderer.findPalette("rgb"), nullptr) << "names are compared case-sensitively";
    // With an empty list there is no first palette to fall back on, so paletteFor can return null
    // as well, just as it does without a list.
    list.palettes.clear();
    EXPECT_EQ(renderer.paletteFor(DataBinding{}), nullptr);
    EXPECT_EQ(LayoutRenderer().paletteFor(DataBinding{}), nullptr);
    EXPECT_TRUE(LayoutRenderer().paletteNames().isEmpty());
}

TEST(LayoutRendererLookups, DatasetsAndTomography)
{
    TomoDocument doc;
    FakeViews views;
    RenderContext ctx;
    // Without a document the count is zero rather than an error.
    EXPECT_EQ(LayoutRenderer(ctx).datasetCount(), 0);
    ctx.document = &doc;
    fillSurvey(doc, 4);
    // Four shots but two trace sets must count as two datasets, so a shot without traces is not
    // offered as a dataset.
    doc.traceSets.resize(2); // fewer trace sets than shots
    ctx.views = &views;
    LayoutRenderer renderer(ctx);
    EXPECT_EQ(renderer.datasetCount(), 2);
    // Availability needs two things at once: the view reports a model grid, and the document holds
    // a grid with cells. The steps below take away one condition at a time and put the view's flag
    // back before touching the document.
    EXPECT_TRUE(renderer.tomographyAvailable());
    views.grid = false;
    EXPECT_FALSE(renderer.tomographyAvailable()) << "the view has not built its model grid";
    views.grid = true;
    delete doc.g;
    // The pointer has to be cleared after the delete, because the renderer reads it in the next
    // check.
    doc.g = nullptr;
    EXPECT_FALSE(renderer.tomographyAvailable()) << "no grid in the document";
    doc.g = new Grid(0, 0, 2, 1.0);
    EXPECT_FALSE(renderer.tomographyAvailable()) << "a grid without cells";
}

TEST(LayoutRendererLookups, FontResolution)
{
    // An empty family name stands for the application's default font.
    EXPECT_EQ(LayoutRenderer::resolveFont(""), QFont());
    // The families are invented names that should not be installed, so the hint has to come from
    // words in the name. "Sans Serif" also contains "Serif", so the sans test must win over the
    // serif one; a name with no known word counts as sans serif.
    struct Case {
        const char* family;
        QFont::StyleHint hint;
    } cases[] = {
        {"Quovera Nowhere Mono", QFont::Monospace},
        {"Quovera Courier Nowhere", QFont::Monospace},
        {"Quovera Nowhere Serif", QFont::Serif},
        {"Quovera Nowhere Sans Serif", QFont::SansSerif},
        {"Quovera Nowhere", QFont::SansSerif},
    };
    for (const Case& c : cases) {
        const QFont f = LayoutRenderer::resolveFont(c.family);
        // The requested name is kept in the font although it is not installed; the style hint is
        // what guides Qt to a substitute.
        EXPECT_EQ(f.family(), QString::fromLatin1(c.family));
        EXPECT_EQ(f.styleHint(), c.hint) << c.family;
        // The strategy is a set of flags, so the one bit is tested instead of the whole value.
        EXPECT_TRUE(f.styleStrategy() & QFont::PreferOutline) << c.family;
    }
    const QStringList installed = QFontDatabase::families();
    // A machine without fonts has nothing to check here, so this part is passed over while the
    // cases above still count.
    if (!installed.isEmpty()) {
        const QFont f = LayoutRenderer::resolveFont(installed.front().toStdString());
        EXPECT_EQ(f.styleHint(), QFont::AnyStyle) << "an installed family is taken as it is";
    }
}

TEST(LayoutRendererLookups, GenericFamiliesResolveToInstalledOnes)
{
    if (QFontDatabase::families().isEmpty())
        GTEST_SKIP() << "no font installed";
    // The default family of a new element, and other generic names, stand
    // for installed families and raise no warning; an unknown name does.
    PrintLayout layout;
    layout.pages.resize(1);
    // The names include two spellings of the sans serif family, which differ in capitals and in
    // the hyphen.
    for (const char* family : {"Sans Serif", "sans-serif", "Serif", "Monospace"}) {
        const QString installed = LayoutRenderer::installedFamily(family);
        EXPECT_TRUE(QFontDatabase::hasFamily(installed)) << family << " -> " << installed.toStdString();
        EXPECT_EQ(LayoutRenderer::resolveFont(family).family(), installed) << family;
        LayoutElement text = element(ElementText);
        text.id = "t";
        text.text.fontFamily = family;
        // The element replaces the previous one, so a warning can be traced to the family being
        // tried. A text element needs no project data, so the renderer can do without a context.
        layout.pages[0].elements = {text};
        EXPECT_TRUE(LayoutRenderer().collectWarnings(layout).isEmpty()) << family;
    }
    // Ties the loop above to the model: if the default family changed, new elements might no
    // longer be covered by it.
    EXPECT_EQ(LayoutElement().text.fontFamily, "Sans Serif");
    EXPECT_EQ(LayoutRenderer::installedFamily("Quovera Nowhere Font"), QString());
    EXPECT_EQ(LayoutRenderer::installedFamily(""), QString());
    // A legend shows that the font check is not limited to text elements. Without a project it may
    // raise other warnings too, so the joined list is searched for the phrase instead of compared
    // as a whole.
    LayoutElement unknown = element(ElementLegend);
    unknown.id = "l";
    unknown.text.fontFamily = "Quovera Nowhere Font";
    layout.pages[0].elements = {unknown};
    EXPECT_TRUE(LayoutRenderer().collectWarnings(layout).join('|').contains("is not installed"));
}

TEST(LayoutRendererText, Placeholders)
{
    TomoDocument doc;
    fillSurvey(doc, 3);
    // The title itself contains placeholders, so expanding the result a second time would change
    // it and fail the first case.
    doc.title = "Line 7 ${date} ${units}";
    doc.RMSE_tomography = 0.123456;
    // The shot id is the file name without folder and extension, here "far end" with its space
    // kept.
    doc.traceSets[1].filename = "/records/far end.sg2";
    doc.traceSets[2].filename = "";
    RenderContext ctx;
    ctx.document = &doc;
    ctx.projectPath = "/work/site/survey.vexa";
    ctx.units = "ft";
    ctx.author = "Context Author";
    PrintLayout layout;
    layout.name = "Plates";
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);

    // Shot index -1 means that no shot is chosen, and the first one is used: number 1 and id
    // "shot_1". Other indexes count from zero and are shown from one, so 1 prints 2. Index 30 is
    // not pulled back into range but prints 31 for both number and id. Unknown names and an
    // unclosed "${" stay in the text as written.
    struct Case {
        int shotIndex;
        bool withLayout;
        const char* text;
        QString expected;
    } cases[] = {
        {-1, true, "${project.title}", "Line 7 ${date} ${units}"}, // a value is not expanded again
        {-1, true, "${PROJECT.TITLE}", "${PROJECT.TITLE}"},
        {-1, true, "${project.file} in ${project.path}", "survey.vexa in /work/site/survey.vexa"},
        {-1, true, "${date}", today},
        {-1, true, "${author} / ${layout.name}", "Context Author / Plates"},
        {-1, false, "${author} / ${layout.name}", "Context Author / "},
        {-1, true, "RMSE ${profile.rmse} ${profile.rmse.ai}.", "RMSE 0.12 ."},
        {-1, true, "${units} ${unknown} ${", "ft ${unknown} ${"},
        {-1, true, "Shot ${shot.index} / ${shot.count}: ${shot.id}", "Shot 1 / 3: shot_1"},
        {1, true, "${shot.index} ${shot.id}", "2 far end"},
        {2, true, "${shot.index} ${shot.id}", "3 3"},   // empty file name: the number
        {30, true, "${shot.index} ${shot.id}", "31 31"}, // beyond the trace sets
    };
    for (const Case& c : cases) {
        ctx.shotIndex = c.shotIndex;
        // A new renderer is built for each case, after the shot index has been set in the context.
        const LayoutRenderer renderer(ctx);
        // Without a layout the author still comes from the context, while the layout name becomes
        // empty.
        EXPECT_EQ(renderer.expandPlaceholders(QString::fromUtf8(c.text), c.withLayout ? &layout : nullptr),
                  c.expected)
            << c.text;
    }
    // The layout's author comes before the context's.
    layout.author = "Layout Author";
    EXPECT_EQ(LayoutRenderer(ctx).expandPlaceholders("${author}", &layout), "Layout Author");

    // A negative error stands for no computed value and prints "-". Without a document the same
    // placeholder prints nothing, and the shot count prints 0.
    doc.RMSE_tomography = -1.0;
    EXPECT_EQ(LayoutRenderer(ctx).expandPlaceholders("${profile.rmse}", nullptr), "-");
    ctx.document = nullptr;
    EXPECT_EQ(LayoutRenderer(ctx).expandPlaceholders("[${profile.rmse}][${project.title}][${shot.count}]", nullptr),
              "[][][0]");
}

TEST(LayoutRendererText, Warnings)
{
    TomoDocument doc;
    fillSurvey(doc, 3);
    ColorPaletteList palettes;
    palettes.palettes = {palette("RGB", {{1, 0, 0, 0}})};
    RenderContext ctx;
    ctx.document = &doc;
    ctx.palettes = &palettes;
    FakeViews views;
    ctx.views = &views;

    // Takes the element by value and returns the changed copy. Clearing the family keeps fonts
    // missing on the test machine from adding warnings to the exact lists compared below.
    auto withId = [](LayoutElement e, const char* id) {
        e.id = id;
        e.text.fontFamily.clear(); // the font check is tested below
        return e;
    };
    LayoutElement tomo = withId(element(ElementTomoProfile), "tomo-1");
    // The survey has a grid and the fake view reports one too, so the unknown palette is the one
    // thing wrong with this element.
    tomo.binding.paletteName = "Missing";
    LayoutElement traces = withId(element(ElementTraces), "traces-1");
    traces.binding.selectMode = 0;
    // The index counts from zero and the survey has three trace sets, so 5 is out of range and the
    // message calls it dataset 6.
    traces.binding.datasetIndex = 5;
    LayoutElement legend = withId(element(ElementLegend), "elem-1");
    legend.legend = LegendContent{};
    legend.legend.showGeophones = legend.legend.showShots = legend.legend.showBoreholeLithology = false;
    legend.legend.showBoreholeLogs = true; // no boreholes: that warning, not "every entry"
    // The borehole logs flag is left at its default here. The expected "every entry is disabled"
    // holds only while that default is off.
    LayoutElement allOff = withId(element(ElementLegend), "elem-2");
    allOff.legend.showGeophones = allOff.legend.showShots = allOff.legend.showBoreholeLithology = false;
    LayoutElement geometryOff = withId(element(ElementGeometry), "geom-1");
    geometryOff.geometry.showGeophones = geometryOff.geometry.showShots = false;
    LayoutElement image = withId(element(ElementImage), "img-1");
    LayoutElement text = withId(element(ElementText), "te%2xt-1"); // a "%2" in the label stays as it is
    text.text.fontFamily = "Quovera Nowhere Font";
    LayoutElement refraction = withId(element(ElementRefractionProfile), "refprof-1");
    LayoutElement layers = withId(element(ElementRefractionLayers), "rtt-1");
    // Although it repeats on both pages, this element must be reported once, under page 2 where it
    // is stored.
    LayoutElement repeated = withId(element(ElementImage), "img-2");
    repeated.repeatOnAllPages = true;

    PrintLayout layout;
    layout.pages.resize(2);
    layout.pages[0].elements = {tomo, traces, legend, allOff, geometryOff};
    layout.pages[1].elements = {image, text, refraction, layers, repeated};
    // Warnings come in page order and, within a page, in element order. The lists are compared as
    // a whole, so an extra, missing or reordered warning fails the test.
    const QStringList expected = {
        "Page 1 · Tomographic profile [tomo-1]: palette \"Missing\" not found; the current palette is used.",
        "Page 1 · Seismic traces [traces-1]: dataset 6 not present; the first dataset is used.",
        "Page 1 · Legend [elem-1]: no boreholes in the current project.",
        "Page 1 · Legend [elem-2]: every entry is disabled.",
        "Page 1 · Spread geometry [geom-1]: every entry is disabled.",
        "Page 2 · Image [img-1]: no image loaded.",
        "Page 2 · Text [te%2xt-1]: font \"Quovera Nowhere Font\" is not installed on this system; a similar font is "
        "substituted.",
        "Page 2 · Refraction profile [refprof-1]: no refraction result in the current project.",
        "Page 2 · Refraction layer assignment [rtt-1]: no refraction layer assignment in the current project.",
        "Page 2 · Image [img-2]: no image loaded.",
    };
    EXPECT_EQ(LayoutRenderer(ctx).collectWarnings(layout), expected);

    // One page: no prefix. Without a project the data checks speak up.
    PrintLayout single;
    single.pages.resize(1);
    single.pages[0].elements = {tomo, withId(element(ElementTraveltime), "dromo-1"), traces,
                                withId(element(ElementGeometry), "geom-2"), withId(element(ElementColorBar), "cbar-1")};
    // One element can raise several warnings: the profile reports the missing result first and
    // then its palette. The traces element still asks for dataset 6, but with no traces at all
    // that range warning gives way to the general one.
    const QStringList empty = {
        "Tomographic profile [tomo-1]: no tomographic result in the current project.",
        "Tomographic profile [tomo-1]: palette \"Missing\" not found; the current palette is used.",
        "Traveltime diagram [dromo-1]: no picks in the current project.",
        "Seismic traces [traces-1]: no seismic traces in the current project.",
        "Spread geometry [geom-2]: no spread geometry in the current project.",
        "Color bar [cbar-1]: no palette available.",
    };
    EXPECT_EQ(LayoutRenderer().collectWarnings(single), empty);

    // A layout that is all right has no warnings.
    PrintLayout fine;
    fine.pages.resize(1);
    // The survey supplies picks and geophones for the first two elements, and a shape needs no
    // data, so this also guards against false warnings.
    fine.pages[0].elements = {withId(element(ElementTraveltime), "dromo-2"), withId(element(ElementGeometry), "geom-3"),
                              withId(element(ElementShape), "shape-1")};
    EXPECT_TRUE(LayoutRenderer(ctx).collectWarnings(fine).isEmpty());
}
