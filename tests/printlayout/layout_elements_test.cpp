// Content of every element kind: text, title block, image, shape, colour bar,
// legend, spread geometry, refraction profile and the pictures of the views.
#include "layout_render_support.h"

#include <QBuffer>
#include <cmath>
#include <QDir>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printlayout;
using namespace layouttest;

namespace {

// English number formatting for the duration of a test.
class EnglishLocale {
public:
    // The member `previous` is default-constructed before this body runs, so it captures the
    // default locale in force until then. The destructor puts that one back, so the separators
    // expected here, as in "3,000" and "0.500", do not leak into later tests.
    EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishLocale() { QLocale::setDefault(previous); }

private:
    QLocale previous;
};

// Builds a one-colour PNG as base64 text, the form in which an image element carries its picture.
// The image is written to memory through a QBuffer, which has to be open for writing before save()
// can use it.
std::string pngBase64(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64().toStdString();
}

// Counts the entries equal to the whole of `text`; a longer string that merely contains it does
// not count. The geometry tests rely on this when they count table rows by the text of one cell.
int countOf(const QStringList& list, const QString& text) { return int(list.count(text)); }

// A renderer with one two-stop palette over lo..hi, views whose value range
// the test sets, and a page holding a section "tomo-1" and a text "text-1".
struct ColorBarPage {
    // Members are built in declaration order, so `renderer` is first constructed from an empty
    // context; the setContext() call after the pointers are set is what gives it the palette and
    // the views. A test that changes `ctx` later calls setContext() again before drawing. `ctx`
    // points into this object, so a copy of the struct would still refer to the palettes and views
    // of the original.
    ColorBarPage(double lo, double hi)
    {
        list.palettes = {palette("RGB", {{1, 0, 0, 0.0}, {0, 0, 1, 1.0}}, lo, hi)};
        ctx.palettes = &list;
        ctx.views = &views;
        ctx.units = "m";
        renderer.setContext(ctx);
        layout.pages.resize(1);
        LayoutElement profile = element(ElementTomoProfile);
        profile.id = "tomo-1";
        LayoutElement text = element(ElementText);
        text.id = "text-1";
        // The section has to stay first, because the tests set its show type through elements[0].
        layout.pages[0].elements = {profile, text};
    }
    ColorPaletteList list;
    FakeViews views;
    // Must stay declared before `renderer`, whose initialiser reads it.
    RenderContext ctx;
    LayoutRenderer renderer{ctx};
    PrintLayout layout;
};

} // namespace

// A point is 1/72 inch, so the pixel size is points * dpi / 72: 12 points give 50 pixels at 300
// dpi and 16 at 96 dpi. At 72 dpi 3 points and 1 point would give 3 pixels and 1 pixel, but both
// come out as 4, the lower limit.
TEST(LayoutElements, TextFontSizesFollowTheResolution)
{
    const LayoutRenderer renderer;
    struct Case {
        double points, dpi;
        int pixels;
    } cases[] = {{3, 72, 4}, {1, 72, 4}, {12, 300, 50}, {12, 96, 16}};
    for (const Case& c : cases) {
        LayoutElement e = element(ElementText);
        e.text.content = "Hi";
        e.text.fontSize = c.points;
        e.text.bold = true;
        const auto texts = textsOf(renderer, e, QRectF(0, 0, 400, 200), c.dpi);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front().pixelSize, c.pixels) << c.points << " pt at " << c.dpi << " dpi";
        EXPECT_TRUE(texts.front().bold);
    }
}

// The line break splits the content into strings that are drawn separately, so the two lines are
// looked up as two list entries. The placeholder takes its value from the context's `units`; the
// brackets around it are plain text and stay.
TEST(LayoutElements, TextExpandsPlaceholdersAndKeepsLineBreaks)
{
    RenderContext ctx;
    ctx.units = "ft";
    const LayoutRenderer renderer(ctx);
    LayoutElement e = element(ElementText);
    e.text.content = "Depth [${units}]\nsecond line";
    const QStringList drawn = stringsOf(textsOf(renderer, e, QRectF(0, 0, 600, 200), 96));
    EXPECT_TRUE(drawn.contains("Depth [ft]")) << drawn.join('|').toStdString();
    EXPECT_TRUE(drawn.contains("second line")) << drawn.join('|').toStdString();
}

// How many rows fit depends on the font, so the test does not fix a number. It checks instead that
// the drawn rows are an unbroken run from the first one, that some of the twelve are left out, and
// that labels and values stop at the same row.
TEST(LayoutElements, TitleBlockDrawsTheRowsThatFit)
{
    RenderContext ctx;
    ctx.units = "m";
    const LayoutRenderer renderer(ctx);
    LayoutElement e = element(ElementTitleBlock);
    e.text.content = "Sheet ${units}";
    for (int i = 0; i < 12; ++i)
        e.titleBlockFields.push_back({"Label " + std::to_string(i) + " ${units}", "Value ${units}"});
    const QStringList drawn = stringsOf(textsOf(renderer, e, QRectF(0, 0, 400, 200), 96));
    EXPECT_TRUE(drawn.contains("Sheet m"));
    int labels = 0;
    // `labels` keeps pace with `i` as long as no row is skipped. Were rows 0, 1 and 3 drawn,
    // `labels` would be 2 when `i` is 3 and the check would fail.
    for (int i = 0; i < 12; ++i)
        if (drawn.contains(QStringLiteral("Label %1 m").arg(i))) {
            EXPECT_EQ(labels, i) << "rows are drawn in order from the first";
            ++labels;
        }
    EXPECT_GT(labels, 0);
    EXPECT_LT(labels, 12) << "rows beyond the rectangle are not drawn";
    // The value text is the same in all twelve rows, so its count is the number of value cells
    // drawn.
    EXPECT_EQ(countOf(drawn, "Value m"), labels);

    // Pixels: the outer frame is drawn in the text colour.
    const QImage image = renderer.renderToImage(e, QSize(400, 200), nullptr);
    // Unpainted pixels of renderToImage() stay transparent, so alpha tells ink from background.
    // The first two probes hit the middle of the left edge and of the top edge.
    EXPECT_EQ(qAlpha(image.pixel(0, 100)), 255);
    EXPECT_EQ(qAlpha(image.pixel(200, 0)), 255);
    EXPECT_EQ(qAlpha(image.pixel(300, 190)), 0) << "below the last row, right of the labels";
}

// Text and title block do not clip their strings to the rectangle. A colour bar behaves the other
// way round and must paint nothing outside its element, which ColorBarTextsStayInsideTheElement
// checks.
TEST(LayoutElements, TextRunsOnBeyondItsBox)
{
    // Pixels of the text colour right of and below the element's rectangle.
    auto outside = [](const LayoutElement& e, const QRectF& rect) {
        QImage image(700, 400, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            // The painter gets a scope of its own so that it has finished before the pixels of the
            // image are read.
            QPainter painter(&image);
            LayoutRenderer().renderElement(painter, e, rect, 96, nullptr);
        }
        int right = 0, below = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The text is blue on white, so pale antialiased pixels and the white ground have
                // high red and green parts and are passed over; what counts is the solid part of
                // the strokes.
                if (!(c.blue() > 120 && c.red() < 100 && c.green() < 100))
                    continue;
                // The allowance of 2 pixels ignores ink that merely touches the edge. For the
                // rectangle below, whose right edge is at 170 and bottom edge at 90, counting
                // starts at column 173 and row 93. A pixel beyond both edges adds to both counts.
                right += x > rect.right() + 2;
                below += y > rect.bottom() + 2;
            }
        return std::make_pair(right, below);
    };
    const QRectF rect(50, 50, 120, 40);

    LayoutElement text = element(ElementText);
    text.text.color = {0, 0, 255, 255};
    text.text.fontSize = 14;
    // With wrapping off the long line cannot be folded into the 120-pixel box and has to run out
    // to the right. At 14 points and 96 dpi the font is about 19 pixels high, so five lines need
    // over 90 pixels where the box has 40.
    text.text.wordWrap = false;
    text.text.content = "A line much longer than its box\nsecond\nthird\nfourth\nfifth";
    const auto [textRight, textBelow] = outside(text, rect);
    EXPECT_GT(textRight, 50) << "the long line goes on to the right";
    EXPECT_GT(textBelow, 50) << "the lines below the box are drawn";

    LayoutElement block = element(ElementTitleBlock);
    block.text.color = {0, 0, 255, 255};
    block.text.content = "";
    block.titleBlockFields = {{"Client", "A value far wider than its cell of the block"}};
    EXPECT_GT(outside(block, rect).first, 50) << "a long value goes on past the frame";
}

// A 20 x 10 picture in a 100 x 100 rectangle grows by a factor of 5 to 100 x 50 and sits in the
// middle, from about row 25 to row 75. Row 50 is therefore inside it and row 10 in the empty band
// above, until stretching covers that band too.
TEST(LayoutElements, ImageFormatFallbackAndAspect)
{
    const LayoutRenderer renderer;
    LayoutElement e = element(ElementImage, 100, 100);
    e.image.base64 = pngBase64(QSize(20, 10), Qt::red);
    e.image.format = "JPG"; // wrong name: the reader guesses PNG
    QImage image = renderer.renderToImage(e, QSize(100, 100), nullptr);
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(qAlpha(image.pixel(50, 10)), 0) << "aspect ratio kept: bands above and below";
    e.image.keepAspectRatio = false;
    image = renderer.renderToImage(e, QSize(100, 100), nullptr);
    EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::red)) << "stretched over the whole rectangle";

    // This is valid base64, but its bytes are no picture. It gets a message different from that of
    // an element without data, so a damaged picture can be told from one that was never loaded.
    e.image.base64 = QByteArray("this is no picture").toBase64().toStdString();
    EXPECT_TRUE(stringsOf(textsOf(renderer, e, QRectF(0, 0, 300, 300), 96)).contains("Invalid image"));
    e.image.base64.clear();
    EXPECT_TRUE(stringsOf(textsOf(renderer, e, QRectF(0, 0, 300, 300), 96)).contains("No image loaded"));
}

TEST(LayoutElements, Shapes)
{
    const LayoutRenderer renderer;
    LayoutElement e = element(ElementShape, 100, 100); // 25.4 dpi in a 100-pixel image
    // The line width is given in points, so this reverses the conversion to pixels: 4 * 72 / 25.4
    // is about 11.34 points, and 11.34 * 25.4 / 72 is 4 pixels again.
    e.shape.lineWidth = 4.0 * 72.0 / 25.4;             // 4 pixels
    e.shape.lineColor = {0, 0, 255, 255};
    e.shape.fillColor = {0, 255, 0, 255};
    struct Case {
        int kind;
        bool fill;
        // `ink` must be painted and `blank` must be transparent; a negative `blank` skips the
        // second check, because a filled rectangle leaves no free pixel to probe. A 4-pixel stroke
        // kept inside the element covers columns 0 to 3, so column 1 lies in it.
        QPoint ink, blank;
    } cases[] = {
        {0, false, {1, 50}, {50, 50}},   // rectangle: the stroke stays inside the element
        {0, true, {50, 50}, {-1, -1}},
        {1, false, {50, 2}, {3, 3}},     // ellipse: corners stay empty
        {2, false, {50, 50}, {90, 10}},  // line from top-left to bottom-right
    };
    for (const Case& c : cases) {
        e.shape.kind = c.kind;
        e.shape.fillOn = c.fill;
        const QImage image = renderer.renderToImage(e, QSize(100, 100), nullptr);
        EXPECT_GT(qAlpha(image.pixel(c.ink)), 200) << "kind " << c.kind;
        if (c.blank.x() >= 0)
            EXPECT_EQ(qAlpha(image.pixel(c.blank)), 0) << "kind " << c.kind;
        if (c.fill) {
            EXPECT_EQ(image.pixelColor(c.ink), QColor(0, 255, 0));
        } else {
            // The stroke in the line colour, blue.
            const QColor stroke = image.pixelColor(c.ink);
            EXPECT_GT(stroke.blue(), 200) << "kind " << c.kind;
            EXPECT_LT(stroke.red(), 60) << "kind " << c.kind;
            EXPECT_LT(stroke.green(), 60) << "kind " << c.kind;
        }
    }
    // The line reaches close to both corners, inset by half its width.
    e.shape.kind = 2;
    // With a 4-pixel pen the ends lie near 2 and 98 on the diagonal, so the pixels at 4 and 95 are
    // covered.
    const QImage line = renderer.renderToImage(e, QSize(100, 100), nullptr);
    EXPECT_GT(qAlpha(line.pixel(4, 4)), 0);
    EXPECT_GT(qAlpha(line.pixel(95, 95)), 0);
}

// The value rises as the row number falls: row 380 shows the start of the palette, row 200 its
// middle and row 25 nearly its end. Column 20 lies on the bar and column 150 in the space for the
// labels.
TEST(LayoutElements, ColorBarColoursAndLastStopBelowOne)
{
    ColorPaletteList list;
    list.palettes = {palette("RGB", {{1, 0, 0, 0.0}, {0, 1, 0, 0.5}, {0, 0, 1, 1.0}}),
                     palette("Short", {{1, 0, 0, 0.0}, {0, 0, 1, 0.6}})};
    RenderContext ctx;
    ctx.palettes = &list;
    const LayoutRenderer renderer(ctx);
    LayoutElement e = element(ElementColorBar, 50, 100); // vertical, 200 x 400 pixels
    const QImage image = renderer.renderToImage(e, QSize(200, 400), nullptr);
    // Red is tested first, then green, then blue, each against 150. A black pixel passes none of
    // them and gives '-', so a black band past the last stop would be noticed.
    auto dominant = [](QColor c) { return c.red() > 150 ? 'r' : c.green() > 150 ? 'g' : c.blue() > 150 ? 'b' : '-'; };
    EXPECT_EQ(dominant(image.pixelColor(20, 380)), 'r') << "low values at the bottom";
    EXPECT_EQ(dominant(image.pixelColor(20, 200)), 'g');
    EXPECT_EQ(dominant(image.pixelColor(20, 25)), 'b') << "high values at the top";
    EXPECT_EQ(qAlpha(image.pixel(150, 200)), 0) << "the bar keeps to the left, labels beside it";

    e.binding.paletteName = "Short";
    const QImage shortBar = renderer.renderToImage(e, QSize(200, 400), nullptr);
    // "Short" has its last stop at 0.6, and row 25 of 400 lies well above that position on the
    // bar.
    const QColor top = shortBar.pixelColor(20, 25);
    EXPECT_EQ(dominant(top), 'b') << "past the last stop the last colour continues, no black band";

    // Slices cover the bar without gaps.
    for (int y = 30; y < 370; ++y)
        ASSERT_EQ(qAlpha(image.pixel(20, y)), 255) << "gap at row " << y;

    // A narrow vertical bar is still 4 units wide.
    EXPECT_GT(qAlpha(renderer.renderToImage(e, QSize(20, 400), nullptr).pixel(2, 200)), 0);

    // Position 0.9 is past the last stop at 0.6, so the colour of that stop comes back unchanged.
    // Position 0.25 is half-way between red at 0 and green at 0.5, so both contribute one half,
    // which gives (0.5, 0.5, 0).
    EXPECT_EQ(LayoutRenderer::paletteColorAt(list.palettes[1], 0.9), QColor(0, 0, 255));
    EXPECT_EQ(LayoutRenderer::paletteColorAt(list.palettes[0], 0.25), QColor::fromRgbF(0.5f, 0.5f, 0.0f));
}

TEST(LayoutElements, ColorBarLabelsAndRanges)
{
    EnglishLocale english;
    ColorBarPage page(300, 3000);
    FakeViews& views = page.views;
    RenderContext& ctx = page.ctx;
    LayoutRenderer& renderer = page.renderer;
    PrintLayout& layout = page.layout;

    // The palette colours the layer the view shows (`shownMode`): a bar
    // linked to that layer spans the palette as the section spreads it, a bar
    // linked to another layer that layer's values. Palettes and views hold
    // velocities in m/s; a range the user typed is in the unit shown.
    struct Case {
        const char* what;
        // Labels are spread evenly with one at each end: three over 300..3000 give 300, 1,650 and
        // 3,000. A request for 1 is raised to 2, and the request for 50 further down is cut to 20.
        int numLabels;
        bool inherit;
        // These bounds count when `inherit` is false. Equal bounds such as 10..10 span nothing, so
        // the bar falls back to the range of the palette.
        double min, max;
        // Id of the element the bar is linked to. "text-1" does exist on the page, but it is no
        // section, so that bar behaves as if unlinked and has no title.
        const char* link;
        // Show type of the section, which decides the title of a linked bar. For 28 and 29, the
        // difference maps, the larger magnitude is taken on both sides of zero, so the view's
        // -20..50 becomes -50..50.
        int linkedShowType;
        int shownMode;
        // Whether the view can report a range. When it cannot, a linked bar uses that of the
        // palette, which is why the ray density and gradient cases in metres expect 300 and 3,000.
        bool viewRange;
        // Velocities are multiplied by about 3.28084 for feet: 300 becomes 984.25 and prints as
        // "984", 3000 becomes 9842.5 and prints as "9,843", and -20 becomes -65.6 and prints as
        // "-66". Ray density is no velocity and is left as it is.
        const char* units;
        QStringList labels;
        QString title;
    } cases[] = {
        {"explicit range", 5, false, 0, 100, "", 5, 5, false, "m", {"0", "25", "50", "75", "100"}, ""},
        {"span below one", 2, false, 0, 0.5, "", 5, 5, false, "m", {"0.000", "0.500"}, ""},
        {"one label means two", 1, false, 0, 100, "", 5, 5, false, "m", {"0", "100"}, ""},
        {"equal bounds take the palette", 2, false, 10, 10, "", 5, 5, false, "m", {"300", "3,000"}, ""},
        {"linked to the shown layer: the palette's range", 3, true, 0, 0, "tomo-1", 5, 5, true, "m",
         {"300", "1,650", "3,000"}, "Velocity [m/s]"},
        {"linked to another layer: its values", 3, true, 0, 0, "tomo-1", 5, 7, true, "m", {"-20.0", "15.0", "50.0"},
         "Velocity [m/s]"},
        {"linked to a text: unlinked", 2, true, 0, 0, "text-1", 5, 5, true, "m", {"300", "3,000"}, ""},
        {"difference map is symmetric", 3, true, 0, 0, "tomo-1", 28, 5, true, "m", {"-50", "0", "50"},
         "Difference [m/s]"},
        {"difference map shown: still its values", 3, true, 0, 0, "tomo-1", 28, 28, true, "m", {"-50", "0", "50"},
         "Difference [m/s]"},
        {"ray density title", 2, true, 0, 0, "tomo-1", 17, 5, false, "m", {"300", "3,000"}, "ray/cell"},
        {"gradient has no title", 2, true, 0, 0, "tomo-1", 8, 5, false, "m", {"300", "3,000"}, ""},
        {"feet: the palette's velocities in ft/s", 2, true, 0, 0, "tomo-1", 5, 5, true, "ft", {"984", "9,843"},
         "Velocity [ft/s]"},
        {"feet: an unlinked palette in ft/s", 2, true, 0, 0, "", 5, 5, false, "ft", {"984", "9,843"}, ""},
        {"feet: the view's velocities in ft/s", 3, true, 0, 0, "tomo-1", 5, 7, true, "ft", {"-66", "49", "164"},
         "Velocity [ft/s]"},
        {"feet: differences in ft/s", 3, true, 0, 0, "tomo-1", 29, 5, true, "ft", {"-164", "0", "164"},
         "Difference [ft/s]"},
        {"feet: ray density as stored", 2, true, 0, 0, "tomo-1", 17, 5, true, "ft", {"-20.0", "50.0"}, "ray/cell"},
        {"feet: a typed range as typed", 2, false, 0, 100, "tomo-1", 5, 5, true, "ft", {"0", "100"},
         "Velocity [ft/s]"},
    };
    // One page and one renderer serve all cases. Each pass sets the show type, the view's mode and
    // range and the unit afresh, so no case depends on the one before it; setContext() has to
    // follow the change of unit.
    for (const Case& c : cases) {
        layout.pages[0].elements[0].binding.showType = c.linkedShowType;
        views.state.mode = c.shownMode;
        views.hasRange = c.viewRange;
        views.rangeMin = -20;
        views.rangeMax = 50;
        ctx.units = QString::fromLatin1(c.units);
        renderer.setContext(ctx);
        LayoutElement bar = element(ElementColorBar);
        bar.binding.numLabels = c.numLabels;
        bar.binding.colorbarInheritRange = c.inherit;
        bar.binding.colorbarMin = c.min;
        bar.binding.colorbarMax = c.max;
        bar.binding.linkElementId = c.link;
        const QStringList drawn = stringsOf(textsOf(renderer, bar, QRectF(0, 0, 300, 500), 96, &layout));
        // The comparison includes the order of drawing: the title comes first, then the labels
        // from the low end to the high end.
        QStringList expected = c.labels;
        if (!c.title.isEmpty())
            expected.prepend(c.title);
        EXPECT_EQ(drawn, expected) << c.what;
    }
    // The last case left "ft" in the context, so metres are put back for the checks that follow.
    views.state.mode = 5;
    ctx.units = "m";
    renderer.setContext(ctx);
    LayoutElement many = element(ElementColorBar);
    many.binding.numLabels = 50;
    // This bar has no link and therefore no title, so the 20 strings are labels.
    EXPECT_EQ(textsOf(renderer, many, QRectF(0, 0, 300, 900), 96).size(), 20u);

    // The difference map takes its colours from the view's diverging scale.
    layout.pages[0].elements[0].binding.showType = 29;
    LayoutElement linked = element(ElementColorBar, 50, 100);
    linked.binding.linkElementId = "tomo-1";
    // The palette of this page runs from red to blue. Blue at the bottom and red near the top can
    // therefore not come from it and must be the view's own scale.
    const QImage image = renderer.renderToImage(linked, QSize(200, 400), &layout);
    EXPECT_GT(image.pixelColor(20, 380).blue(), 200) << "blue at the negative end";
    EXPECT_GT(image.pixelColor(20, 60).red(), 200) << "red at the positive end";
    EXPECT_LT(image.pixelColor(20, 60).blue(), 120);
}

// A uniform model (a palette or a layer of one value) gets a bar that tells
// that value once, at the middle of the bar.
TEST(LayoutElements, ColorBarOfOneValueShowsThatValue)
{
    EnglishLocale english;
    ColorBarPage page(1500, 1500);
    FakeViews& views = page.views;
    LayoutRenderer& renderer = page.renderer;
    page.layout.pages[0].elements[0].binding.showType = 5;
    // Matters for the last case: the view shows mode 7 while the section has show type 5, so the
    // linked bar takes the view's range 40..40 instead of the palette's 1500.
    views.hasRange = true;
    views.rangeMin = 40;
    views.rangeMax = 40;

    const struct {
        const char* what;
        bool horizontal;
        const char* link;
        int shownMode;
        QString label;
    } cases[] = {
        {"uniform palette, vertical bar", false, "", 5, "1,500"},
        {"uniform palette, horizontal bar", true, "", 5, "1,500"},
        {"linked to a layer of one value", false, "tomo-1", 7, "40.0"},
    };
    // The recorded position is the left end of the baseline, not the centre of the text. The
    // checks below therefore allow a tenth of the side: 30 pixels around x 150, or 50 pixels
    // around y 250.
    const QRectF rect(0, 0, 300, 500);
    for (const auto& c : cases) {
        views.state.mode = c.shownMode;
        renderer.setContext(page.ctx);
        LayoutElement bar = element(ElementColorBar);
        // Five labels are requested, yet one is expected, because five labels over a range without
        // width would repeat the same number.
        bar.binding.numLabels = 5;
        bar.binding.barOrientation = c.horizontal ? 1 : 0;
        bar.binding.linkElementId = c.link;
        std::vector<DrawnText> drawn = textsOf(renderer, bar, rect, 96, &page.layout);
        // A linked bar draws its title before its labels. Removing it makes drawn[0] the label in
        // all three cases.
        if (*c.link)
            drawn.erase(drawn.begin()); // the title
        ASSERT_EQ(stringsOf(drawn), QStringList{c.label}) << c.what;
        // Half-way along the bar: across its width when horizontal, down its height when vertical.
        if (c.horizontal)
            EXPECT_NEAR(drawn[0].position.x(), rect.center().x(), 0.1 * rect.width()) << c.what;
        else
            EXPECT_NEAR(drawn[0].position.y(), rect.center().y(), 0.1 * rect.height()) << c.what;
    }
}

// Every label and the title of a colour bar lie whole inside its element,
// whatever its size and range: a label running out of it would lie under
// the next element of the page.
TEST(LayoutElements, ColorBarTextsStayInsideTheElement)
{
    EnglishLocale english;
    ColorPaletteList list;
    list.palettes = {palette("RGB", {{1, 0, 0, 0.0}, {0, 0, 1, 1.0}}, 312.5, 2987.25)};
    RenderContext ctx;
    ctx.palettes = &list;
    const LayoutRenderer renderer(ctx);
    const struct Case {
        const char* what;
        int orientation;
        // Pixels are mm * dpi / 25.4: a bar 14 mm high has about 165 pixels at 300 dpi but 53 at
        // 96 dpi, so the same element leaves very different room for whole-pixel font sizes.
        double w, h; // mm
        double min, max;
        double dpi;
    } cases[] = {
        {"horizontal bar of a section", 1, 100, 14, 312.5, 2987.25, 300},
        {"horizontal bar at screen resolution", 1, 100, 14, 312.5, 2987.25, 96},
        {"long labels on a short bar", 1, 40, 12, -12345.5, 99999.5, 300},
        {"horizontal bar lower than its labels", 1, 80, 8, 312.5, 2987.25, 300},
        {"vertical bar of a section", 0, 26, 100, 312.5, 2987.25, 300},
        {"narrow vertical bar", 0, 9, 80, -12345.5, 99999.5, 300},
        {"decimals beside a vertical bar", 0, 14, 60, -0.25, 0.5, 150},
    };
    for (const Case& c : cases) {
        LayoutElement bar = element(ElementColorBar, c.w, c.h);
        bar.binding.barOrientation = c.orientation;
        bar.binding.colorbarInheritRange = false;
        bar.binding.colorbarMin = c.min;
        bar.binding.colorbarMax = c.max;
        bar.binding.numLabels = 6;
        bar.text.content = "Velocity [m/s]";
        bar.text.fontSize = 9;
        const double mm = c.dpi / 25.4;
        // The rectangle does not start at the origin, so a text placed without the element's
        // offset would fall outside it and be caught.
        const QRectF rect(50, 50, c.w * mm, c.h * mm);
        const std::vector<DrawnText> texts = textsOf(renderer, bar, rect, c.dpi);
        // Six labels and the title. Where space is short the texts may be drawn smaller, but none
        // may be dropped.
        ASSERT_EQ(texts.size(), 7u) << c.what;
        for (const DrawnText& t : texts) {
            // The font is rebuilt with the pixel size that was recorded, so the box measured below
            // is that of the text as drawn, even where the bar has reduced its size.
            QFont font = LayoutRenderer::resolveFont(bar.text.fontFamily);
            font.setPixelSize(t.pixelSize);
            font.setBold(t.bold);
            const QFontMetricsF m(font);
            // The recorded point is on the baseline, so the top of the text lies one ascent above
            // it. The comparison then grants half a pixel sideways and one pixel up and down for
            // rounding.
            const QRectF box(t.position.x(), t.position.y() - m.ascent(), m.horizontalAdvance(t.text), m.height());
            EXPECT_TRUE(rect.adjusted(-0.5, -1, 0.5, 1).contains(box))
                << c.what << ": " << t.text.toStdString() << " at " << box.left() << ".." << box.right() << " x "
                << box.top() << ".." << box.bottom() << " in " << rect.left() << ".." << rect.right() << " x "
                << rect.top() << ".." << rect.bottom();
        }
    }
    // Where the labels fit, they keep their size: 0.75 of 9 points at 300 dpi.
    LayoutElement roomy = element(ElementColorBar, 100, 20);
    roomy.binding.barOrientation = 1;
    // At 300 dpi 9 points are 9 * 300 / 72 = 37.5 pixels, rounded up to 38. The title is bold or
    // recognised by its text and is left out, since its size is a different one.
    for (const DrawnText& t : textsOf(renderer, roomy, QRectF(0, 0, 100 * 300 / 25.4, 20 * 300 / 25.4), 300))
        if (!t.bold && t.text != QLatin1String("Velocity [m/s]"))
            EXPECT_EQ(t.pixelSize, 38) << t.text.toStdString();

    // Nothing of the bar is painted beyond the element, even where the
    // element is too small for its texts.
    LayoutElement tiny = element(ElementColorBar, 6, 4);
    tiny.binding.barOrientation = 1;
    tiny.text.content = "Velocity [m/s]";
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The element is 70 x 47 pixels after truncation. It lies at least 100 pixels from every edge
    // of the image, so that paint running out of it lands on pixels that are counted.
    const QRect inside(100, 100, int(6 * 300 / 25.4), int(4 * 300 / 25.4));
    {
        QPainter painter(&image);
        renderer.renderElement(painter, tiny, QRectF(inside), 300.0, nullptr);
    }
    int outside = 0;
    // One pixel around the element is tolerated for antialiased edges; any other pixel that is not
    // fully transparent counts.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!inside.adjusted(-1, -1, 1, 1).contains(x, y) && qAlpha(image.pixel(x, y)) > 0)
                ++outside;
    EXPECT_EQ(outside, 0);
}

// Entries come in a fixed order: geophones, shots, refraction layers, strata of the boreholes,
// borehole logs. The indices used further down depend on it.
TEST(LayoutElements, LegendEntries)
{
    TomoDocument doc;
    fillSurvey(doc);
    BoreholeSet holes;
    Borehole a;
    a.layers = {{0, 1, "Clay", "CL", 200, 100, 50, 1}, {1, 2, "Sand", "", 250, 250, 0, 3}};
    // Both boreholes have a log named "SPT N", but the legend shows it once, with the unit and
    // colour of the first: hence "[blows]" and the colour 10, 20, 30.
    a.logs.push_back(BoreholeLog{"SPT N", "blows", 0, 10, 20, 30});
    Borehole b;
    // "Clay again" has the code and the colour of "Clay" and gets no entry of its own; "Clay red"
    // has the same code but another colour and does get one. The layer without a name becomes
    // "Layer 4", as the fourth distinct stratum after Clay, Sand and Clay red.
    b.layers = {{0, 1, "Clay again", "CL", 200, 100, 50, 1}, {1, 2, "Clay red", "CL", 255, 0, 0, 1},
                {2, 3, "", "", 10, 10, 10, 1}};
    b.logs.push_back(BoreholeLog{"SPT N", "", 0, 1, 2, 3});
    BoreholeLog hiddenLog;
    hiddenLog.name = "Hidden";
    hiddenLog.visible = false;
    b.logs.push_back(hiddenLog);
    // Neither a hidden borehole nor a hidden log contributes, so "Peat" and "Hidden" must not
    // appear among the labels.
    Borehole hidden;
    hidden.visible = false;
    hidden.layers = {{0, 1, "Peat", "PT", 1, 2, 3, 1}};
    holes.boreholes = {a, b, hidden};
    refractionDataStructure refraction;
    refraction.ttLayer.resize(1);
    // The first layer has a single velocity, the deeper ones a list whose mean is shown: 1500 and
    // 1700 give 1600 m/s.
    refraction.refractData.v1 = 400;
    refraction.refractData.v2 = {1500, 1700};
    refraction.refractData.v3 = {3000};

    RenderContext ctx;
    ctx.document = &doc;
    ctx.boreholes = &holes;
    ctx.refraction = &refraction;
    const LayoutRenderer renderer(ctx);
    LayoutElement e = element(ElementLegend);
    e.legend.showRefraction = true;
    e.legend.showBoreholeLogs = true;
    const std::vector<LegendEntry> entries = renderer.legendEntries(e);
    QStringList labels;
    for (const LegendEntry& entry : entries)
        labels << entry.label;
    const QStringList expected = {"Geophone",        "Shot",     "Layer 1 — 400 m/s", "Layer 2 — 1600 m/s",
                                  "Layer 3 — 3000 m/s", "Clay", "Sand",   "Clay red",
                                  "Layer 4",         "SPT N [blows]"};
    ASSERT_EQ(labels, expected);
    EXPECT_EQ(entries[2].color, QColor(Qt::darkGreen));
    EXPECT_EQ(entries[3].color, QColor(Qt::darkCyan));
    EXPECT_EQ(entries[4].color, QColor(Qt::darkRed));
    EXPECT_EQ(entries[6].pattern, 3);
    EXPECT_EQ(entries[9].kind, LegendEntry::Line);
    EXPECT_EQ(entries[9].color, QColor(10, 20, 30));

    // Ten entries in four columns: three rows per column; rows below the
    // rectangle are left out.
    QFont base = LayoutRenderer::resolveFont(e.text.fontFamily);
    base.setPixelSize(16); // 12 pt at 96 dpi
    TextRecorder probe;
    // This repeats the renderer's row spacing of 1.55 line heights, so the two have to be changed
    // together. Font metrics depend on the paint device, which is why the height is measured on a
    // TextRecorder.
    const double row = 1.55 * QFontMetricsF(base, &probe).height();
    const double mm = 96 / 25.4;
    e.legend.columns = 9; // behaves as 4
    // Ten entries in four columns need three rows and fill the columns one after another as 3, 3,
    // 3 and 1. The height is 2 mm of padding plus 3.5 rows: the half row absorbs rounding without
    // making room for a fourth.
    const auto all = stringsOf(textsOf(renderer, e, QRectF(0, 0, 1600, 3.5 * row + 2 * mm), 96));
    EXPECT_EQ(all.size(), 10) << all.join('|').toStdString();
    // With room for two rows the columns show 2, 2, 2 and 1 entries, seven in total. "Layer 1" is
    // the third entry, so it is among those lost.
    const auto twoRows = stringsOf(textsOf(renderer, e, QRectF(0, 0, 1600, 2.5 * row + 2 * mm), 96));
    EXPECT_EQ(twoRows.size(), 7) << twoRows.join('|').toStdString();
    EXPECT_FALSE(twoRows.contains("Layer 1 — 400 m/s")) << "third row of the first column";

    // A fresh LegendContent drops the refraction and log flags set above. The three kinds switched
    // off next are on by default, so nothing is left to list.
    e.legend = LegendContent{};
    e.legend.showGeophones = e.legend.showShots = e.legend.showBoreholeLithology = false;
    EXPECT_TRUE(renderer.legendEntries(e).empty());
    ctx.document = nullptr;
    LayoutElement geophonesOnly = element(ElementLegend);
    geophonesOnly.legend.showShots = geophonesOnly.legend.showBoreholeLithology = false;
    EXPECT_TRUE(LayoutRenderer(ctx).legendEntries(geophonesOnly).empty()) << "no spread, no geophone entry";
}

class GeometryTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The positions run from 100 down to 1, so a table that kept the stored order would start
        // with "100.0". Sorted, row n shows position n, which lets the tests recognise a page by
        // its first and last positions.
        std::vector<Point2D> spread;
        for (int i = 0; i < 100; ++i)
            spread.push_back({100.0 - i, 10.0}); // stored descending: rows come sorted by x
        doc.goephonesStringSet = {spread};
        ctx.document = &doc;
        ctx.units = "m";
        table = element(ElementGeometry);
        // Mode 1 gives the table; an element with the default mode draws the plot of the spread,
        // as SpreadGeometryPlotWithoutPainterDrawsSymbols uses it.
        table.geometry.displayMode = 1;
        table.geometry.showShots = false;
        table.geometry.columns = 2;
    }
    // A rectangle holding exactly `rows` rows per column, and a row more
    // for the overflow note.
    QRectF rectFor(int rows) const
    {
        // Header and row heights are asked of the renderer on a very tall rectangle and then used
        // to size a lower one. This holds as long as they depend on width, font and resolution but
        // not on the height.
        const GeometryTableLayout t = LayoutRenderer(ctx).geometryTableLayout(table, QRectF(0, 0, 800, 5000), 96);
        const double mm = 96 / 25.4;
        // Besides the wanted rows this adds one row for the note, half a row against rounding and
        // 2 mm of padding.
        return QRectF(0, 0, 800, t.headerHeight + (rows + 1.5) * t.rowHeight + 2 * mm);
    }
    // Draws one page of the table from row `offset` on: 30 rows in each of two columns, so 60 rows
    // with the fixture's settings.
    QStringList drawn(int offset)
    {
        ctx.tableRowOffset = offset;
        return stringsOf(textsOf(LayoutRenderer(ctx), table, rectFor(30), 96));
    }
    TomoDocument doc;
    RenderContext ctx;
    LayoutElement table;
};

TEST_F(GeometryTable, PagesOfRowsAndTheNote)
{
    table.geometry.splitAcrossPages = true;
    QStringList first = drawn(0);
    // Every row here is a geophone and has one cell with that word, so the count is the number of
    // rows drawn.
    EXPECT_EQ(countOf(first, "Geophone"), 60);
    EXPECT_TRUE(first.contains("1.0") && first.contains("60.0") && !first.contains("61.0"));
    EXPECT_TRUE(first.contains("Continues on further page(s) when exported (40 more rows)"))
        << first.join('|').toStdString();
    QStringList next = drawn(60);
    // The second page starts after 60 rows and holds the remaining 40. Nothing is left over then,
    // so the note has to disappear.
    EXPECT_EQ(countOf(next, "Geophone"), 40);
    EXPECT_TRUE(next.contains("61.0") && next.contains("100.0") && !next.contains("60.0"));
    EXPECT_FALSE(next.join('|').contains("more"));

    table.geometry.splitAcrossPages = false; // the offset is ignored
    QStringList unsplit = drawn(60);
    EXPECT_EQ(countOf(unsplit, "Geophone"), 60);
    EXPECT_TRUE(unsplit.contains("+40 more (increase height/columns, or enable page splitting)"));

    int total = 0;
    int perPage = 0;
    // Paging works from the element's own size in millimetres, so the pixel height is converted
    // back at 96 dpi. It must report the same 60 rows per page as were drawn, because an export
    // steps through the table by that number.
    table.h = rectFor(30).height() * 25.4 / 96;
    LayoutRenderer(ctx).geometryTablePaging(table, 96, &total, &perPage);
    EXPECT_EQ(total, 100);
    EXPECT_EQ(perPage, 60);
}

TEST_F(GeometryTable, NoteBelowTheRowsAndInsideTheElement)
{
    // Bounding box of the pixels near a colour.
    auto boxOf = [](const QImage& image, QColor colour) {
        // Starts as a null rectangle, which takes on the first matching pixel when united with it.
        // If no pixel matches it stays empty, and the assertions below report that.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) < 30 && std::abs(c.green() - colour.green()) < 30 &&
                    std::abs(c.blue() - colour.blue()) < 30 && c.alpha() > 200)
                    box |= QRect(x, y, 1, 1);
            }
        return box;
    };
    struct Case {
        bool split;
        double width; // device units, at 96 dpi
        int columns;
    };
    // The two narrow cases put a long note into 120 and 90 pixels, where a centred line could
    // stick out on both sides. The rectangle is too low for the 100 rows, so a note is due in each
    // case.
    const Case cases[] = {{true, 800, 2}, {false, 800, 1}, {true, 120, 1}, {false, 90, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        table.geometry.splitAcrossPages = c.split;
        table.geometry.columns = c.columns;
        table.text.color = {0, 0, 255, 255}; // rows in blue, the note stays grey
        const QRectF rect(100, 20, c.width, 300);
        // The image leaves 100 pixels free on either side of the table, so a note running out of
        // the element is seen and measured.
        QImage image(int(c.width) + 200, 360, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            LayoutRenderer(ctx).renderElement(painter, table, rect, 96, nullptr);
        }
        const QRect rows = boxOf(image, QColor(0, 0, 255));
        const QRect note = boxOf(image, QColor(140, 140, 140));
        ASSERT_FALSE(rows.isEmpty());
        ASSERT_FALSE(note.isEmpty());
        EXPECT_GT(note.top(), rows.bottom()) << "the note has a band of its own";
        EXPECT_GE(note.left(), rect.left()) << "the note is not cut on the left";
        EXPECT_LE(note.right(), rect.right() + 1);
        EXPECT_LE(note.bottom(), rect.bottom() + 1);
    }

    // Pages of a split table hold the rows the paging reports, none twice.
    table.geometry.splitAcrossPages = true;
    table.geometry.columns = 1;
    table.w = 80;
    table.h = 60;
    int total = 0, perPage = 0;
    const LayoutRenderer renderer(ctx);
    renderer.geometryTablePaging(table, 96, &total, &perPage);
    ASSERT_EQ(total, 100);
    ASSERT_LT(perPage, 100);
    const double mm = 96 / 25.4;
    int seen = 0;
    // Steps through the table by the reported page size. The last page holds the remainder, hence
    // the std::min() below. A new renderer is built for each page because the offset is part of
    // the context.
    for (int offset = 0; offset < total; offset += perPage) {
        ctx.tableRowOffset = offset;
        const QStringList page =
            stringsOf(textsOf(LayoutRenderer(ctx), table, QRectF(0, 0, table.w * mm, table.h * mm), 96));
        // Positions are printed with a decimal, as "1.0", and the line number without one. An
        // exact match on "1" therefore finds the line cell and not a coordinate.
        const int rowsOnPage = countOf(page, "1"); // every row is on line 1
        EXPECT_EQ(rowsOnPage, std::min(perPage, total - offset)) << offset;
        seen += rowsOnPage;
    }
    EXPECT_EQ(seen, total);
}

TEST_F(GeometryTable, ValuesInTheUnitOfTheHeader)
{
    // The document stays in metres and the conversion happens when the cells are written: 10 m are
    // 32.808 ft, printed "32.8", and 2 m are 6.56 ft, printed "6.6".
    doc.goephonesStringSet = {{{10.0, 2.0}}};
    ctx.units = "ft";
    QStringList cells = drawn(0);
    EXPECT_TRUE(cells.contains("X [ft]") && cells.contains("Z [ft]"));
    EXPECT_TRUE(cells.contains("32.8")) << cells.join('|').toStdString();
    EXPECT_TRUE(cells.contains("6.6"));
    ctx.units = "m";
    cells = drawn(0);
    EXPECT_TRUE(cells.contains("X [m]") && cells.contains("10.0") && cells.contains("2.0"));
}

TEST_F(GeometryTable, RowsSortedByLineThenPosition)
{
    // Replaces the hundred geophones of SetUp by a small survey, whose geophones and shots
    // together make nine rows.
    fillSurvey(doc);
    table.geometry.showShots = true;
    const std::vector<GeometryRow> rows = LayoutRenderer(ctx).geometryRows(table);
    ASSERT_EQ(rows.size(), 9u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Rows at the same line and position may come in either order; the check asks for no more
        // than a non-decreasing position within a line.
        const bool ordered = rows[i - 1].line < rows[i].line ||
                             (rows[i - 1].line == rows[i].line && rows[i - 1].x <= rows[i].x);
        EXPECT_TRUE(ordered) << "row " << i;
    }
    EXPECT_TRUE(rows.front().isShot); // shot at x -5 on line 0
}

// No views are set in the context, so the renderer has to draw the symbols itself and still
// produce a picture.
TEST(LayoutElements, SpreadGeometryPlotWithoutPainterDrawsSymbols)
{
    TomoDocument doc;
    fillSurvey(doc);
    RenderContext ctx;
    ctx.document = &doc;
    LayoutElement plot = element(ElementGeometry, 100, 60);
    const QImage image = LayoutRenderer(ctx).renderToImage(plot, QSize(400, 240), nullptr);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(ink, 50);
    // A tiny area draws only the title.
    plot.text.content = "Geometry";
    // In a height of 26 pixels the title leaves no room for a plot, so neither axis labels nor
    // other texts may appear.
    EXPECT_EQ(stringsOf(textsOf(LayoutRenderer(ctx), plot, QRectF(0, 0, 400, 26), 96)), QStringList{"Geometry"});
}

// The renderer switches the view to what the element asks for, has it save a picture and puts its
// state back. FakeViews records scale and state at the moment of the snapshot, so the test can
// check the settings used as well as the state left behind.
TEST(LayoutElements, TomographySnapshot)
{
    QTemporaryDir work;
    TomoDocument doc;
    fillSurvey(doc);
    FakeViews views;
    RenderContext ctx;
    ctx.document = &doc;
    ctx.views = &views;
    // The test does not create this subfolder, so the renderer gets a work folder that is not
    // there yet.
    ctx.workFolder = work.path() + "/snapshots";
    const LayoutRenderer renderer(ctx);
    const SectionViewState before = views.state;

    struct Case {
        // Show types 6, 1, 31 and -4 are all drawn in mode 5, and 27 is drawn in mode 25; 5, 24
        // and 28 keep their own number.
        int showType;
        int targetWidth;
        int mode;
        // The scale grows with the width asked for: 1 for 400 pixels, 3 for 2000 and 8 for 10000.
        double scale;
        bool watermark;
    } cases[] = {
        {5, 400, 5, 1.0, false},  {6, 400, 5, 1.0, false},    {1, 2000, 5, 3.0, false}, {31, 400, 5, 1.0, false},
        {-4, 10000, 5, 8.0, false}, {27, 400, 25, 1.0, true}, {28, 400, 28, 1.0, true}, {24, 400, 24, 1.0, false},
    };
    for (const Case& c : cases) {
        // The records are emptied for each case, so index 0 is the snapshot just taken.
        views.scales.clear();
        views.statesAtSnapshot.clear();
        views.snapshotAllBlue = true;
        LayoutElement e = element(ElementTomoProfile);
        e.binding.showType = c.showType;
        const QImage image = renderer.renderTomographyImage(e, c.targetWidth);
        ASSERT_FALSE(image.isNull()) << c.showType;
        ASSERT_EQ(views.scales.size(), 1u);
        EXPECT_DOUBLE_EQ(views.scales[0], c.scale) << "show type " << c.showType;
        const SectionViewState during = views.statesAtSnapshot[0];
        EXPECT_EQ(during.mode, c.mode) << "show type " << c.showType;
        // The view's own title, scale bar and watermark are off while the picture is taken. The
        // mark expected for 27 and 28 is therefore added by the renderer to the finished picture.
        EXPECT_FALSE(during.showTitle || during.showScalarBar || during.aiWatermark);
        EXPECT_EQ(views.state, before) << "the view is put back, camera included";
        // The watermark lightens the bottom-right corner of the all-blue picture.
        int light = 0;
        // Pure blue has no red part, so a pixel with red above 100 in the bottom-right corner can
        // only come from the mark.
        for (int y = image.height() * 3 / 4; y < image.height(); ++y)
            for (int x = image.width() / 2; x < image.width(); ++x)
                light += image.pixelColor(x, y).red() > 100;
        EXPECT_EQ(light > 0, c.watermark) << "show type " << c.showType;
    }
    EXPECT_TRUE(QDir(ctx.workFolder).entryList({"layout_tomo_*"}, QDir::Files).isEmpty())
        << "the snapshot file is removed";

    // The white surround is cropped to the drawing with a small margin.
    views.snapshotAllBlue = false;
    LayoutElement e = element(ElementTomoProfile);
    // At scale 1 the drawing is 100 x 50, and 2 pixels on each side give 104 x 54. At scale 8 it
    // is 800 x 400 and the margin is 1600 / 200 = 8, which gives 816 x 416.
    EXPECT_EQ(renderer.renderTomographyImage(e, 400).size(), QSize(104, 54));   // margin 2
    EXPECT_EQ(renderer.renderTomographyImage(e, 10000).size(), QSize(816, 416)); // margin 1600 / 200

    // A failed snapshot gives a null image and the element shows a grey box in its place. The
    // state of the view has to be restored on this path as well.
    views.snapshotFails = true;
    EXPECT_TRUE(renderer.renderTomographyImage(e, 400).isNull());
    const QImage box = renderer.renderToImage(e, QSize(200, 100), nullptr);
    EXPECT_EQ(box.pixelColor(20, 50), QColor(245, 245, 245));
    EXPECT_EQ(views.state, before);
}

TEST(LayoutElements, TracesChooseTheirDatasetAndSurviveSmallSizes)
{
    TomoDocument doc;
    fillSurvey(doc, 3);
    FakeViews views;
    RenderContext ctx;
    ctx.document = &doc;
    ctx.views = &views;
    ctx.datasetIndex = 1;
    struct Case {
        // Mode 0 takes the element's own index, mode 1 the context's dataset, here 1, and mode 3
        // the context's shot. An index outside the three datasets, such as 7, -3 or 9, falls back
        // to 0, and mode 2 gives 0 although both indices are 2.
        int selectMode, datasetIndex, shotIndex, expected;
    } cases[] = {
        {0, 2, -1, 2}, {0, 7, -1, 0}, {0, -3, -1, 0}, {1, 0, -1, 1}, {2, 2, 2, 0}, {3, 0, 2, 2}, {3, 0, -1, 0},
        {3, 0, 9, 0},
    };
    for (const Case& c : cases) {
        ctx.shotIndex = c.shotIndex;
        views.traceSets.clear();
        LayoutElement e = element(ElementTraces);
        e.binding.selectMode = c.selectMode;
        e.binding.datasetIndex = c.datasetIndex;
        EXPECT_FALSE(LayoutRenderer(ctx).renderTracesImage(e, QSize(400, 300)).isNull());
        ASSERT_EQ(views.traceSets.size(), 1u);
        EXPECT_EQ(views.traceSets[0], c.expected) << "mode " << c.selectMode << " index " << c.datasetIndex
                                                  << " shot " << c.shotIndex;
    }
    // Smaller than the view's margins: a blank picture, the view is not asked.
    views.traceSizes.clear();
    LayoutElement e = element(ElementTraces, 25, 25);
    const LayoutRenderer renderer(ctx);
    const QImage small = renderer.renderTracesImage(e, QSize(90, 90));
    // A blank picture is not a null one: null is reserved for the case without traces, tested at
    // the end.
    ASSERT_FALSE(small.isNull());
    EXPECT_TRUE(views.traceSizes.empty());
    EXPECT_FALSE(renderer.renderToImage(e, QSize(90, 90), nullptr).isNull());
    // 25 mm at 300 dpi leaves a positive plot.
    const QImage print = renderer.renderToImage(e, QSize(295, 295), nullptr);
    ASSERT_EQ(views.traceSizes.size(), 1u);
    EXPECT_GT(views.traceSizes[0].width(), 0);
    EXPECT_GT(views.traceSizes[0].height(), 0);
    EXPECT_EQ(print.pixelColor(10, 10), QColor(Qt::darkGray));

    // The context holds a pointer to the document, so the existing renderer sees the emptied list
    // without a new setContext().
    doc.traceSets.clear();
    EXPECT_TRUE(renderer.renderTracesImage(element(ElementTraces), QSize(400, 300)).isNull());
}

TEST(LayoutElements, TraveltimePictures)
{
    TomoDocument doc;
    fillSurvey(doc);
    refractionDataStructure refraction;
    FakeViews views;
    RenderContext ctx;
    ctx.document = &doc;
    ctx.views = &views;
    ctx.refraction = &refraction;
    const LayoutRenderer renderer(ctx);
    // Renders an element and returns its middle pixel. Dark green means that the view drew the
    // picture, the light grey 245 that the element shows a box in its place.
    auto centre = [&](int type) { return renderer.renderToImage(element(type), QSize(200, 100), nullptr).pixelColor(100, 50); };
    EXPECT_EQ(centre(ElementTraveltime), QColor(Qt::darkGreen));
    EXPECT_EQ(centre(ElementRefractionLayers), QColor(245, 245, 245)) << "no layer assignment yet";
    refraction.ttLayer.resize(1);
    EXPECT_EQ(centre(ElementRefractionLayers), QColor(Qt::darkGreen));
    // A measured time of zero counts as not picked, so a survey with zeros throughout has nothing
    // to plot.
    for (auto& t : doc.ttArray)
        std::fill(t.ttMisurati.begin(), t.ttMisurati.end(), 0.0);
    EXPECT_EQ(centre(ElementTraveltime), QColor(245, 245, 245)) << "no picks";
}

TEST(LayoutElements, ViewPicturesAreBoundedInSize)
{
    TomoDocument doc;
    fillSurvey(doc);
    FakeViews views;
    RenderContext ctx;
    ctx.document = &doc;
    ctx.views = &views;
    const LayoutRenderer renderer(ctx);
    // An A0 sheet at 600 dpi asks for 19866 x 28087 pixels.
    TextRecorder device(QSize(20000, 30000));
    QPainter painter(&device);
    renderer.renderElement(painter, element(ElementTraveltime), QRectF(0, 0, 19866, 28087), 600, nullptr);
    renderer.renderElement(painter, element(ElementTraveltime), QRectF(0, 0, 300.4, 199.6), 96, nullptr);
    painter.end();
    ASSERT_EQ(views.travelTimeSizes.size(), 2u);
    // The longer side, here the height, is cut to the limit and the width shrinks by the same
    // factor. The 1-pixel tolerance below allows for rounding.
    EXPECT_EQ(views.travelTimeSizes[0].height(), maxPictureSide);
    EXPECT_NEAR(views.travelTimeSizes[0].width(), 19866.0 * maxPictureSide / 28087, 1.0) << "aspect kept";
    EXPECT_EQ(views.travelTimeSizes[1], QSize(300, 200)) << "ordinary sizes to the nearest pixel";
    // No side may fall below 1: 0.2 would round to 0, which makes an empty image, and a NaN has no
    // integer value at all.
    EXPECT_EQ(pictureSize(QSizeF(0.2, std::nan(""))), QSize(1, 1));
}

TEST(LayoutElements, RefractionProfile)
{
    refractionDataStructure r;
    r.ttLayer.resize(1);
    refractionDataStructure::phantom ph;
    // Eleven positions from 0 to 500 m at elevation 100, matched by eleven depths of 50 below.
    for (int i = 0; i <= 10; ++i)
        ph.pos.push_back({50.0 * i, 100.0});
    r.phnt_A = {ph};
    r.refractData.cData.resize(2);
    r.refractData.cData[0].z = std::vector<double>(11, 50.0);
    r.refractData.v1 = 500;
    r.refractData.v2 = {1500};
    RenderContext ctx;
    ctx.refraction = &r;
    LayoutElement e = element(ElementRefractionProfile);
    const LayoutRenderer renderer(ctx);

    const QImage proportional = renderer.renderRefractionProfileImage(e, QSize(1000, 1000));
    ASSERT_FALSE(proportional.isNull());
    EXPECT_GT(proportional.width(), 2 * proportional.height()) << "500 m long, 50 m high";
    e.refractionProfile.proportionalAxes = false;
    EXPECT_EQ(renderer.renderRefractionProfileImage(e, QSize(1000, 1000)).size(), QSize(1000, 1000));

    // A negative depth marks a position without a result. With all eleven negative there is no
    // profile, although the positions are still there.
    r.refractData.cData[0].z.assign(11, -1.0);
    EXPECT_TRUE(renderer.renderRefractionProfileImage(e, QSize(1000, 1000)).isNull());
    const QStringList texts = stringsOf(textsOf(renderer, e, QRectF(0, 0, 600, 400), 96));
    EXPECT_TRUE(texts.contains("No refraction result in the current project"));
    // The reverse case: valid depths but no positions to put them at.
    r.phnt_A.clear();
    r.refractData.cData[0].z.assign(11, 50.0);
    EXPECT_TRUE(renderer.renderRefractionProfileImage(e, QSize(1000, 1000)).isNull());
}

TEST(LayoutElements, RefractionProfileRequest)
{
    // Overrides the painting of the profile to keep each request, so the test can inspect the
    // numbers handed to the view instead of pixels.
    struct Recording : FakeViews {
        std::vector<RefractionProfileRequest> requests;
        PlotMeasure paintRefractionProfile(QPainter& painter, const RefractionProfileRequest& request,
                                           QSize size) override
        {
            requests.push_back(request);
            painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
            return {};
        }
    } views;
    refractionDataStructure r;
    r.ttLayer.resize(1);
    refractionDataStructure::phantom ph;
    ph.pos = {{0, 100}, {10, 101}, {20, 102}, {30, 103}};
    r.phnt_A = {ph};
    r.refractData.cData.resize(2);
    // Depths belong to positions by index. The -1 drops position 10, and the fifth depth has no
    // position and is ignored, so x 0, 20 and 30 remain with depths 5, 7 and 8.
    r.refractData.cData[0].z = {5, -1, 7, 8, 9}; // one depth more than positions
    // One depth fewer than positions: position 30 gets no point on the second refractor, and the
    // -1 drops position 0.
    r.refractData.cData[1].z = {-1, 20, 21};
    r.refractData.v1 = 400;
    r.refractData.v2 = {1000, 2000};
    r.refractData.v3 = {3000, 5000};
    BoreholeSet holes;
    RenderContext ctx;
    ctx.refraction = &r;
    ctx.boreholes = &holes;
    ctx.views = &views;
    ctx.units = "ft";
    LayoutElement e = element(ElementRefractionProfile);
    e.refractionProfile.proportionalAxes = false;
    ASSERT_FALSE(LayoutRenderer(ctx).renderRefractionProfileImage(e, QSize(300, 200)).isNull());
    ASSERT_EQ(views.requests.size(), 1u);
    // Refers into the vector of requests. The second render below appends to that vector and may
    // move its contents, so `q` must not be read after it.
    const RefractionProfileRequest& q = views.requests[0];
    ASSERT_EQ(q.series.size(), 3u);
    EXPECT_EQ(q.series[0].x, (std::vector<double>{0, 20, 30}));
    // The surface line is drawn at the positions where the first refractor has a depth, so the
    // elevation 101 at position 10 is missing.
    EXPECT_EQ(q.series[0].y, (std::vector<double>{100, 102, 103}));
    EXPECT_EQ(q.series[0].color, QColor(0, 0, 0));
    // Elevation minus depth: 100 - 5, 102 - 7 and 103 - 8 all give 95.
    EXPECT_EQ(q.series[1].y, (std::vector<double>{95, 95, 95}));
    EXPECT_EQ(q.series[1].color, QColor(0, 153, 0));
    EXPECT_EQ(q.series[2].x, (std::vector<double>{10, 20}));
    // Elevation minus depth again: 101 - 20 and 102 - 21 give 81. Position 10 appears here
    // although the first refractor skips it, since each refractor is filtered by its own depths.
    EXPECT_EQ(q.series[2].y, (std::vector<double>{81, 81}));
    EXPECT_EQ(q.series[2].color, QColor(170, 0, 0));
    // The first velocity is passed as it is, the others as means: (1000 + 2000) / 2 and (3000 +
    // 5000) / 2. Like the coordinates they reach the view unconverted, although the unit is feet.
    EXPECT_EQ(q.velocities, (std::vector<double>{400, 1500, 4000}));
    EXPECT_EQ(q.boreholes, &holes);
    EXPECT_EQ(q.axisTitle, "[ft]");

    e.refractionProfile.showVelocityLegend = false;
    e.refractionProfile.showBoreholes = false;
    // The depths in cData[1] are still there; it is the missing velocity that removes the second
    // refractor from the request.
    r.refractData.v3.clear(); // no third layer: no second refractor
    LayoutRenderer(ctx).renderRefractionProfileImage(e, QSize(300, 200));
    ASSERT_EQ(views.requests.size(), 2u);
    EXPECT_EQ(views.requests[1].series.size(), 2u);
    EXPECT_TRUE(views.requests[1].velocities.empty());
    EXPECT_EQ(views.requests[1].boreholes, nullptr);
}

TEST(LayoutElements, HorizontalColorBar)
{
    EnglishLocale english;
    ColorPaletteList list;
    list.palettes = {palette("RGB", {{1, 0, 0, 0.0}, {0, 1, 0, 0.5}, {0, 0, 1, 1.0}}, 0, 10)};
    RenderContext ctx;
    ctx.palettes = &list;
    const LayoutRenderer renderer(ctx);
    LayoutElement e = element(ElementColorBar, 100, 25);
    e.binding.barOrientation = 1;
    e.binding.numLabels = 3;
    const QImage image = renderer.renderToImage(e, QSize(400, 100), nullptr);
    EXPECT_GT(image.pixelColor(40, 10).red(), 200) << "low values on the left";
    EXPECT_GT(image.pixelColor(200, 10).green(), 200);
    EXPECT_GT(image.pixelColor(360, 10).blue(), 200) << "high values on the right";
    EXPECT_EQ(qAlpha(image.pixel(200, 98)), 0) << "labels below the bar leave the bottom free";
    // Three labels over the palette's range 0..10 fall at 0, 5 and 10. They run from left to
    // right, and a span of 10 prints one decimal.
    EXPECT_EQ(stringsOf(textsOf(renderer, e, QRectF(0, 0, 400, 100), 96)), (QStringList{"0.0", "5.0", "10.0"}));
}

TEST(LayoutElements, LegendSymbols)
{
    struct Case {
        int kind;
        // Both probes are fractions of the 100-pixel square, so {0.45, 0.28} is the pixel (45,
        // 28). A negative `blank` skips the check for an empty pixel, as a swatch fills its
        // square.
        QPointF ink;   // fractions of the swatch
        QPointF blank;
    } cases[] = {
        {LegendEntry::Geophone, {0.5, 0.3}, {0.5, 0.1}},   // top edge of the triangle; nothing above it
        {LegendEntry::Shot, {0.45, 0.28}, {0.8, 0.8}},     // inside the flag
        {LegendEntry::Line, {0.1, 0.5}, {0.5, 0.1}},
        {LegendEntry::Swatch, {0.5, 0.5}, {-1, -1}},
    };
    for (const Case& c : cases) {
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            LayoutRenderer::drawLegendSymbol(painter, {c.kind, {}, QColor(200, 0, 0), 1}, QRectF(0, 0, 100, 100), 240);
        }
        const QPoint ink(int(c.ink.x() * 100), int(c.ink.y() * 100));
        EXPECT_GT(qAlpha(image.pixel(ink)), 200) << "kind " << c.kind;
        // The entry's colour, red.
        EXPECT_GT(qRed(image.pixel(ink)), 150) << "kind " << c.kind;
        EXPECT_LT(qGreen(image.pixel(ink)), 60) << "kind " << c.kind;
        EXPECT_LT(qBlue(image.pixel(ink)), 60) << "kind " << c.kind;
        if (c.blank.x() >= 0)
            EXPECT_EQ(qAlpha(image.pixel(int(c.blank.x() * 100), int(c.blank.y() * 100))), 0) << "kind " << c.kind;
    }
    // A hatched swatch is filled as the section fills the stratum: its colour
    // everywhere between the marks, the marks in the darker hatch colour
    // (pattern 99 is taken as 14, a diagonal cross); its outline is black.
    QImage hatched(100, 100, QImage::Format_ARGB32_Premultiplied);
    hatched.fill(Qt::transparent);
    {
        QPainter painter(&hatched);
        LayoutRenderer::drawLegendSymbol(painter, {LegendEntry::Swatch, {}, QColor(200, 100, 40), 99},
                                         QRectF(0, 0, 100, 100), 240);
    }
    int fill = 0, marks = 0, other = 0;
    for (int y = 10; y < 90; ++y)
        for (int x = 10; x < 90; ++x) {
            // Inside the outline each pixel must match one of two exact colours. The hatch colour
            // is 0.45 of the stratum's: 200, 100 and 40 become 90, 45 and 18. A blended or
            // transparent pixel would count as `other`.
            const QColor c = hatched.pixelColor(x, y);
            if (c == QColor(200, 100, 40))
                ++fill;
            else if (c == QColor(90, 45, 18))
                ++marks;
            else
                ++other;
        }
    // The scanned area has 80 x 80 = 6400 pixels, so the ground colour has to take more than half
    // of it.
    EXPECT_GT(fill, 3200) << "the stratum's colour fills the swatch";
    EXPECT_GT(marks, 300) << "the pattern in the hatch colour";
    EXPECT_EQ(other, 0) << "no gap shows through";
    // Column 1 lies on the outline. Its red part is 0 where the fill would give 200 and the hatch
    // 90.
    EXPECT_EQ(hatched.pixelColor(1, 50).red(), 0);
}
