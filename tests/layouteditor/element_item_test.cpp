// Element items: snapping, handle resizing, cached rendering resolution.
#include "editor_fixture.h"

#include "layout_exporter.h"
#include "tomodocument.h"

#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>

using namespace printlayout;
using editortest::makeElement;

namespace {

// Each test puts elements on the layout's first page and drives the items showing them directly,
// without a view. An item gets the element's id plus pointers to the layout and the renderer, so
// tests can change the model behind it, resync it or take its element away.
class ItemTest : public ::testing::Test {
protected:
    LayoutElementItem* add(const LayoutElement& e)
    {
        if (layout.pages.empty())
            layout.pages.emplace_back();
        layout.pages[0].elements.push_back(e);
        // The item gets the id, not the address, of the element: the next push_back may move the
        // vector's elements. addItem hands ownership to the scene, so scene.clear() deletes the
        // item.
        auto* item = new LayoutElementItem(e.id, &layout, &renderer);
        scene.addItem(item);
        return item;
    }
    LayoutElement& element(std::size_t i) { return layout.pages[0].elements[i]; }

    // Hands one left-button event straight to the item. The local position is mapped at the time
    // of sending, so after a resize has moved the item, the next call uses its new place.
    void send(LayoutElementItem* item, QEvent::Type type, QPointF scenePos)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(scenePos);
        event.setPos(item->mapFromScene(scenePos));
        event.setButton(Qt::LeftButton);
        // buttons() is the state after the event, so a release reports none held, while button()
        // still names the left one that caused it.
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        scene.sendEvent(item, &event);
    }

    // Paints the item at `pixelsPerMm` device pixels per millimetre.
    void paintAt(LayoutElementItem* item, double pixelsPerMm)
    {
        // The picture is thrown away. What counts is the painter's scale, from which the item
        // learns the zoom that a later renderPreview() works with.
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.scale(pixelsPerMm, pixelsPerMm);
        item->paint(&painter, nullptr, nullptr);
    }

    // The layout's first page as the exporter writes it into a PNG file.
    QImage exportedPage(double dpi)
    {
        // The directory and the PNG in it are deleted on return, so the picture is read into
        // memory first. A file that can't be read gives a null image, which the callers assert
        // against.
        QTemporaryDir dir;
        EXPECT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("page.png"));
        QString error;
        const int written = LayoutExporter::exportImages(
            layout, renderer, file, LayoutExporter::expandPages(layout, renderer, false, 0, dpi),
            QStringLiteral("png"), dpi, &error);
        EXPECT_EQ(written, 1) << error.toStdString();
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    // The scene is declared last and so destroyed first: its items go while the layout and
    // renderer they point to still exist.
    PrintLayout layout;
    LayoutRenderer renderer;
    QGraphicsScene scene;
};

} // namespace

TEST_F(ItemTest, MovesSnapToHalfMillimetresAndReportOnce)
{
    auto* item = add(makeElement(ElementShape, "shape-1", 10.2, 10, 40, 30));
    QSignalSpy started(item, &LayoutElementItem::dragStarted);
    QSignalSpy edited(item, &LayoutElementItem::modelEdited);
    EXPECT_DOUBLE_EQ(item->pos().x(), 10.2) << "taking the element's place does not snap";

    struct Case {
        QPointF to;
        QPointF snapped;
    };
    for (const Case& c : {Case{{12.26, 7.74}, {12.5, 7.5}}, Case{{-3.1, 0.2}, {-3.0, 0.0}},
                          Case{{100.75, 50.24}, {101.0, 50.0}}}) {
        item->setPos(c.to);
        EXPECT_EQ(item->pos(), c.snapped);
        EXPECT_DOUBLE_EQ(element(0).x, c.snapped.x());
        EXPECT_DOUBLE_EQ(element(0).y, c.snapped.y());
    }
    // Three moves with no release between them count as one drag, but each of them reports its own
    // edit.
    EXPECT_EQ(started.count(), 1) << "once per press";
    EXPECT_EQ(edited.count(), 3);

    item->syncFromElement();
    EXPECT_EQ(edited.count(), 3) << "syncing reports nothing";
}

TEST_F(ItemTest, HandleResizeKeepsTheOppositeEdgesAndTheMinimum)
{
    struct Case {
        int handle;
        QPointF drag;
        double x, y, w, h;
    };
    // Traced from a box with edges 10, 90 (x) and 10, 70 (y). Handle 4 moves the right edge to
    // 100.3, snapped to 100.5, so the width is 90.5; the bottom goes to 75.2, snapped to 75, so
    // the height is 65. Handle 6 pulls the left edge past the right one, and the 5 mm minimum
    // leaves it at 85.
    const Case cases[] = {
        {6, {100, -100}, 85, 10, 5, 5},   // bottom-left: right edge at 90 stays
        {4, {10.3, 5.2}, 10, 10, 90.5, 65},
        {0, {-5, -5}, 5, 5, 85, 65},
        {1, {0, 70}, 10, 65, 80, 5},      // top dragged past the bottom: bottom stays at 70
        {3, {-0.2, 0}, 10, 10, 80, 60},
    };
    for (const Case& c : cases) {
        layout = PrintLayout();
        // Deletes the item of the previous case, which would otherwise find the new element under
        // the same id.
        scene.clear();
        auto* item = add(makeElement(ElementShape, "shape-1", 10, 10, 80, 60));
        // Handles answer only on a selected item, so this has to come before the press.
        item->setSelected(true);
        QSignalSpy started(item, &LayoutElementItem::dragStarted);
        QSignalSpy edited(item, &LayoutElementItem::modelEdited);
        // Taken once, before the press, because the handle moves along with the edge during the
        // drag.
        const QPointF grip = item->mapToScene(item->handleRect(c.handle).center());
        send(item, QEvent::GraphicsSceneMousePress, grip);
        // The halfway stop must not show in the result: for handle 4 the right edge passes 95.15,
        // and the end value still follows from the full 10.3 mm, not from a sum of snapped steps.
        send(item, QEvent::GraphicsSceneMouseMove, grip + c.drag / 2);
        send(item, QEvent::GraphicsSceneMouseMove, grip + c.drag);
        send(item, QEvent::GraphicsSceneMouseRelease, grip + c.drag);
        const LayoutElement& e = element(0);
        EXPECT_DOUBLE_EQ(e.x, c.x) << "handle " << c.handle;
        EXPECT_DOUBLE_EQ(e.y, c.y) << "handle " << c.handle;
        EXPECT_DOUBLE_EQ(e.w, c.w) << "handle " << c.handle;
        EXPECT_DOUBLE_EQ(e.h, c.h) << "handle " << c.handle;
        EXPECT_EQ(item->pos(), QPointF(e.x, e.y));
        EXPECT_EQ(started.count(), 1);
        EXPECT_EQ(edited.count(), 1) << "reported once, at the release";
    }
}

TEST_F(ItemTest, HandlesOnlyOnSelectedUnrotatedElements)
{
    auto* item = add(makeElement(ElementShape, "shape-1", 10, 10, 80, 60));
    // handleRect() answers without a selection; it is handleAt() that asks for one.
    const QPointF corner = item->handleRect(4).center();
    EXPECT_EQ(item->handleAt(corner), -1) << "not selected";
    item->setSelected(true);
    EXPECT_EQ(item->handleAt(corner), 4);
    // The square is 2.6 mm wide, so it ends 1.3 mm from its centre; 1.85 lies outside it but still
    // within reach.
    EXPECT_EQ(item->handleAt(corner + QPointF(1.85, 0)), 4) << "grip reaches 1.9 mm from the centre";
    EXPECT_EQ(item->handleAt(corner + QPointF(2.0, 0)), -1);
    // Valid handles run from 0 to 7; an index beyond them gives an empty rectangle.
    EXPECT_EQ(item->handleRect(8), QRectF());
    EXPECT_EQ(item->handleRect(0).size(), QSizeF(2.6, 2.6));

    // The rotation is written into the model behind the item's back, so syncFromElement() has to
    // carry it over before the handle's place is mapped to the scene.
    element(0).rotation = 15;
    item->syncFromElement();
    const QPointF grip = item->mapToScene(item->handleRect(4).center());
    send(item, QEvent::GraphicsSceneMousePress, grip);
    send(item, QEvent::GraphicsSceneMouseMove, grip + QPointF(10, 10));
    send(item, QEvent::GraphicsSceneMouseRelease, grip + QPointF(10, 10));
    EXPECT_DOUBLE_EQ(element(0).w, 80) << "a rotated element is not resized";
    EXPECT_DOUBLE_EQ(element(0).h, 60);
}

// The cache is the size in mm times the zoom, with a cap on the longer side that depends on the
// type. The profile would need 6000 x 4000 pixels, is cut to 3200 wide and keeps its ratio, 3200 *
// 200 / 300 = 2133. The traces would need 8000 x 1600 and end at 2200 x 440.
TEST_F(ItemTest, RenderCacheSizeFollowsZoomAndCaps)
{
    struct Case {
        int type;
        double w, h, pixelsPerMm;
        QSize expected;
    };
    const Case cases[] = {
        {ElementTomoProfile, 300, 200, 20, {3200, 2133}},
        {ElementTraveltime, 40, 30, 16, {640, 480}},
        {ElementTraveltime, 40, 30, 2, {160, 120}},  // at least 4 px per mm
        {ElementTraces, 500, 100, 16, {2200, 440}},
    };
    for (const Case& c : cases) {
        layout = PrintLayout();
        scene.clear();
        auto* item = add(makeElement(c.type, "e-1", 0, 0, c.w, c.h));
        EXPECT_TRUE(item->isRasterElement());
        EXPECT_TRUE(item->renderPending());
        // Painting comes first because it tells the item the zoom; renderPreview() then fills the
        // cache at once, so its size can be read on the next line.
        paintAt(item, c.pixelsPerMm);
        item->renderPreview();
        EXPECT_EQ(item->cachedImage().size(), c.expected) << elementTypeName(c.type).toStdString();
    }
}

TEST_F(ItemTest, ZoomingInAsksForASharperCacheOnlyBeyondThirtyPercent)
{
    auto* item = add(makeElement(ElementTraveltime, "dromo-1", 0, 0, 40, 30));
    paintAt(item, 5);
    item->renderPreview();
    // Stops the test here if it fails, since the steps below are ratios to 5: 6 / 5 = 1.2 keeps
    // the cache, 7 / 5 = 1.4 is past the 1.3 limit.
    ASSERT_DOUBLE_EQ(item->cachedPixelsPerMm(), 5.0);
    paintAt(item, 6);
    EXPECT_FALSE(item->renderPending());
    paintAt(item, 7);
    EXPECT_TRUE(item->renderPending());
    EXPECT_EQ(item->renderDelay(), 250);
    // Drops the picture too, not just its validity. With nothing left to show, the delay falls
    // from 250 to 60.
    item->invalidateRender();
    EXPECT_TRUE(item->cachedImage().isNull());
    EXPECT_EQ(item->renderDelay(), 60);
}

TEST_F(ItemTest, VectorElementsDrawDirectlyAndOpacityHasAFloor)
{
    for (int type : {ElementColorBar, ElementTitleBlock, ElementText, ElementShape, ElementLegend,
                     ElementGeometry}) {
        layout = PrintLayout();
        scene.clear();
        auto* item = add(makeElement(type, "v-1", 0, 0, 50, 30));
        EXPECT_FALSE(item->isRasterElement()) << type;
        EXPECT_FALSE(item->renderPending()) << type;
    }
    layout = PrintLayout();
    scene.clear();
    auto e = makeElement(ElementShape, "shape-1", 0, 0, 50, 30);
    // An opacity of 0 is raised to 0.05, so the item never vanishes from the editor. Rotation
    // turns about the middle of the 50 x 30 box, hence the origin (25, 15).
    e.style.opacity = 0.0;
    e.rotation = 30;
    auto* item = add(e);
    EXPECT_DOUBLE_EQ(item->opacity(), 0.05);
    EXPECT_DOUBLE_EQ(item->rotation(), 30);
    EXPECT_EQ(item->transformOriginPoint(), QPointF(25, 15));
}

TEST_F(ItemTest, GoneElementIsHarmless)
{
    auto* item = add(makeElement(ElementTraces, "traces-1", 0, 0, 50, 30));
    // The item stays in the scene with an id that no longer leads anywhere. Its bounding rectangle
    // falls back to a fixed size, and rendering and painting must pass without an element.
    layout.pages[0].elements.clear();
    EXPECT_EQ(item->element(), nullptr);
    EXPECT_EQ(item->boundingRect(), QRectF(-3, -3, 16, 16));
    EXPECT_FALSE(item->isRasterElement());
    item->renderPreview();
    paintAt(item, 4);
    EXPECT_TRUE(item->cachedImage().isNull());
}

TEST_F(ItemTest, PlaceholderThenCacheForRasterElements)
{
    auto* item = add(makeElement(ElementTraveltime, "dromo-1", 0, 0, 10, 10));
    QImage before(100, 100, QImage::Format_ARGB32_Premultiplied);
    // Black, so that a grey pixel can only come from the item. The 10 mm element at 10 pixels per
    // mm covers the whole image.
    before.fill(Qt::black);
    {
        // The painter lives in its own block: it must have finished with the image before the
        // pixel is read.
        QPainter painter(&before);
        painter.scale(10, 10);
        item->paint(&painter, nullptr, nullptr);
    }
    EXPECT_EQ(before.pixelColor(5, 5), QColor(240, 240, 240)) << "grey placeholder before the first render";
    item->renderPreview();
    ASSERT_FALSE(item->cachedImage().isNull());
    QImage after(100, 100, QImage::Format_ARGB32_Premultiplied);
    after.fill(Qt::black);
    {
        QPainter painter(&after);
        painter.scale(10, 10);
        item->paint(&painter, nullptr, nullptr);
    }
    EXPECT_NE(after.pixelColor(5, 5), QColor(240, 240, 240));
}

namespace {

// Rows of an image that hold ink (a pixel clearly darker than the white
// paper) between 5 % and 36 % of its width: left of a title block's divider
// and inside any frame.
std::vector<bool> inkRows(const QImage& image)
{
    // For a 90 mm block at 300 dpi, 1062 pixels wide, columns 53 to 381 are searched.
    std::vector<bool> rows(std::size_t(image.height()), false);
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 20; x < image.width() * 36 / 100; ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                rows[std::size_t(y)] = true;
                break;
            }
    return rows;
}

// Runs of inked rows (text lines and rules), gaps of up to 2 rows bridged.
int inkBands(const std::vector<bool>& rows)
{
    int bands = 0;
    // Far enough before row 0 that ink in the very first row opens a band.
    int last = -10;
    for (int y = 0; y < int(rows.size()); ++y)
        if (rows[std::size_t(y)]) {
            // Adds 1 when the distance exceeds 3: ink in rows 10 and 13 is one band, in rows 10
            // and 14 two.
            bands += y - last > 3;
            last = y;
        }
    return bands;
}

// Height in pixels of the first run of inked rows below `from`.
int firstBandHeight(const std::vector<bool>& rows, std::size_t from)
{
    // Bridges no gaps, unlike inkBands(): a single blank row ends the run. Without ink from here
    // on the result is 0.
    std::size_t y = from;
    while (y < rows.size() && !rows[y])
        ++y;
    const std::size_t start = y;
    while (y < rows.size() && rows[y])
        ++y;
    return int(y - start);
}

} // namespace

// The editor shows vector elements as the exported page has them: the item
// painted at 300 dpi and the element cut from the exporter's 300 dpi PNG
// carry the same text lines at the same heights.
TEST_F(ItemTest, VectorElementsOnScreenMatchTheExportedPage)
{
    TomoDocument doc;
    std::vector<Point2D> spread;
    for (int i = 0; i < 40; ++i)
        spread.push_back({2.0 * i, 100.0});
    doc.goephonesStringSet = {spread};
    RenderContext context;
    // The context keeps a pointer, so the document has to live through each render and export
    // below.
    context.document = &doc;
    renderer.setContext(context);

    auto title = makeElement(ElementTitleBlock, "title-1", 20, 20, 90, 50);
    title.text.content = "Survey sheet of the seismic line";
    title.text.fontSize = 10;
    title.titleBlockFields = {{"Client", "Road works"}, {"Line", "L1"}, {"Date", "today"}};
    auto table = makeElement(ElementGeometry, "geometry-1", 130, 20, 80, 120);
    table.text.content = "Spread geometry";
    table.text.fontSize = 9;
    table.geometry.displayMode = 1;
    table.geometry.showShots = false;
    // A braced list is evaluated from left to right, so the title becomes element 0 and the table
    // element 1, the order the loop relies on.
    std::vector<LayoutElementItem*> items = {add(title), add(table)};

    const double dpi = 300.0;
    const double k = dpi / 25.4;
    const QImage page = exportedPage(dpi);
    ASSERT_FALSE(page.isNull());

    for (std::size_t i = 0; i < items.size(); ++i) {
        const LayoutElement& e = element(i);
        SCOPED_TRACE(e.id);
        // The title at 20 mm starts at pixel 236 (236.2 rounded) and is 1062 pixels wide (1062.99
        // cut off). The screen image takes the same size, so rows can be compared one to one.
        const QRect cut(int(std::lround(e.x * k)), int(std::lround(e.y * k)), int(e.w * k), int(e.h * k));
        const QImage exported = page.copy(cut);
        QImage screen(cut.size(), QImage::Format_RGB32);
        screen.fill(Qt::white);
        {
            QPainter painter(&screen);
            painter.scale(k, k);
            items[i]->paint(&painter, nullptr, nullptr);
        }
        const std::vector<bool> a = inkRows(screen), b = inkRows(exported);
        EXPECT_EQ(inkBands(a), inkBands(b));
        // The heading's letters, below a frame's top line.
        const int headingScreen = firstBandHeight(a, 6), headingExport = firstBandHeight(b, 6);
        // Makes sure that the run found is a line of letters and not a thin rule, or nothing at
        // all.
        EXPECT_GT(headingExport, 10);
        EXPECT_NEAR(headingScreen, headingExport, 6) << "one half millimetre";
        const auto last = [](const std::vector<bool>& rows) {
            int y = int(rows.size()) - 1;
            while (y > 0 && !rows[std::size_t(y)])
                --y;
            return y;
        };
        EXPECT_NEAR(last(a), last(b), 12) << "the last inked row within a millimetre";
    }
}

// An element with Visible off is drawn faint in the editor (a quarter of its
// strength) and left out of the exported page; a shown one is drawn fully in
// both.
TEST_F(ItemTest, HiddenElementsAreFaintOnScreenAndAbsentFromTheExport)
{
    auto e = makeElement(ElementShape, "shape-1", 20, 20, 40, 30);
    e.shape.fillOn = true;
    // Pure red over white paper: red stays at 255 in each case, while green tells the strength.
    // Full cover leaves 0, a quarter leaves about 255 * 0.75 = 191, and no element leaves 255.
    e.shape.fillColor = {255, 0, 0, 255};
    const double dpi = 100.0;
    const double k = dpi / 25.4;
    // The middle of the element, 20 + 40 / 2 and 20 + 30 / 2 mm, at 100 dpi pixel (157, 138) of
    // the page.
    const QPoint inside(int(std::lround(40 * k)), int(std::lround(35 * k)));
    struct Case {
        bool visible;
        int screenGreenLow, screenGreenHigh; // green left over the white paper
        int exportGreenLow, exportGreenHigh;
    };
    const Case cases[] = {{true, 0, 10, 0, 10}, {false, 170, 215, 245, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visible ? "shown" : "hidden");
        layout = PrintLayout();
        scene.clear();
        e.visible = c.visible;
        LayoutElementItem* item = add(e);
        // Hiding must not hide the graphics item itself, as the scene would then no longer find
        // it; the faintness comes from paint().
        EXPECT_TRUE(item->isVisible());

        QImage screen(int(e.w * k), int(e.h * k), QImage::Format_RGB32);
        screen.fill(Qt::white);
        {
            QPainter painter(&screen);
            painter.scale(k, k);
            item->paint(&painter, nullptr, nullptr);
        }
        // The item paints from its own top left corner, so the element's place on the page, 79
        // pixels each way, is taken off: (78, 59).
        const QRgb drawn = screen.pixel(inside - QPoint(int(std::lround(e.x * k)), int(std::lround(e.y * k))));
        EXPECT_EQ(qRed(drawn), 255);
        EXPECT_GE(qGreen(drawn), c.screenGreenLow);
        EXPECT_LE(qGreen(drawn), c.screenGreenHigh);

        const QImage page = exportedPage(dpi);
        ASSERT_FALSE(page.isNull());
        const QRgb exported = page.pixel(inside);
        EXPECT_EQ(qRed(exported), 255);
        EXPECT_GE(qGreen(exported), c.exportGreenLow);
        EXPECT_LE(qGreen(exported), c.exportGreenHigh);
    }
}
