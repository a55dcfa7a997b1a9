// Export pages of a layout and the PDF, PNG and SVG writers, checked with
// pdfinfo, rsvg-convert and xmllint where they are installed.
#include "layout_exporter.h"
#include "layout_render_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <limits>

using namespace printlayout;
using namespace layouttest;

namespace {

// An empty result means the program is not on the search path. The tests below use that to leave
// out an external check or skip, so a machine without the tool does not fail.
QString tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// Output of a program, empty when it failed.
QString run(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    // The wait is limited to 60 seconds, and its result is not looked at here; callers judge by
    // the output, the exit code or the file the program should have written.
    p.waitForFinished(60000);
    // A crash leaves no meaningful exit code, so it is reported as -1, which cannot be mistaken
    // for the 0 the callers expect.
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Error output follows standard output in the same string, so a tool's own message shows up in
    // the text of a failing assertion.
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

// A split table element whose page holds exactly `perPage` rows at `dpi`.
LayoutElement tableHolding(const LayoutRenderer& renderer, int perPage, double dpi)
{
    // The rows that fit depend on how the renderer measures a row, so the height is searched for
    // instead of being fixed. The document behind `renderer` must already hold enough rows to
    // overflow the page, because the count differs when all of them fit.
    LayoutElement table = placed(ElementGeometry, 10, 10, 100, 20, 0, "geom-1");
    table.geometry.displayMode = 1;
    table.geometry.splitAcrossPages = true;
    // With shots off, the tests can set the number of rows through goephonesStringSet alone.
    table.geometry.showShots = false;
    // Heights from 10 up to 400 are tried in steps of 0.25, and the first one that holds exactly
    // `perPage` rows wins. A step coarser than a row could jump over the wanted count.
    for (double h = 10; h < 400; h += 0.25) {
        table.h = h;
        int rows = 0;
        int fit = 0;
        renderer.geometryTablePaging(table, dpi, &rows, &fit);
        if (fit == perPage)
            return table;
    }
    // ASSERT macros return without a value and cannot be used in a function that returns one. This
    // records the failure and lets the caller go on with the last height tried.
    ADD_FAILURE() << "no height holds " << perPage << " rows";
    return table;
}

// Reduces the pages to their shot indices, so one comparison checks count, order and values
// together. An entry of -1 is a page drawn without a shot.
std::vector<int> shotsOf(const std::vector<ExportPage>& pages)
{
    std::vector<int> out;
    for (const ExportPage& p : pages)
        out.push_back(p.shotIndex);
    return out;
}

} // namespace

TEST(LayoutExport, TracesPagesRepeatPerShot)
{
    // The renderer reaches the document through the pointer in the context. Refilling `doc` in
    // place is therefore enough to change what it sees, and one renderer serves every case.
    TomoDocument doc;
    RenderContext ctx;
    ctx.document = &doc;
    const LayoutRenderer renderer(ctx);
    PrintLayout layout;
    layout.pages = {pageOf(PaperA4, 1), pageOf(PaperA4, 1)};
    // Kind 1 makes the second page repeat for each shot; the first page keeps its default kind and
    // is exported once.
    layout.pages[1].kind = 1;

    // The range is 1-based and inclusive while shot indices are 0-based: 3..5 gives 2, 3, 4. It is
    // clipped to the survey, so 9..40 with 10 data sets gives 8 and 9. No data sets, a range past
    // the end or a reversed one still give a single page with index -1, not an empty list. The
    // extreme limits matter because subtracting 1 from the smallest int would overflow.
    struct Case {
        int datasets;
        bool rangeOn;
        int from, to;
        std::vector<int> shots;
    } cases[] = {
        {0, false, 1, 9999, {-1}},
        {3, false, 1, 9999, {0, 1, 2}},
        {10, true, 3, 5, {2, 3, 4}},
        {10, true, 0, 2, {0, 1}},
        {10, true, 9, 40, {8, 9}},
        {10, true, 12, 20, {-1}},
        {10, true, 5, 3, {-1}},
        {10, true, std::numeric_limits<int>::min(), 1, {0}},
        {10, true, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), {-1}},
    };
    for (const Case& c : cases) {
        fillSurvey(doc, c.datasets);
        layout.pages[1].shotRangeOn = c.rangeOn;
        layout.pages[1].shotFrom = c.from;
        layout.pages[1].shotTo = c.to;
        // With the flag false, only the page at index 1 is expanded. Its page number is still 2,
        // because numbers count positions in the layout and not in the export.
        const auto pages = LayoutExporter::expandPages(layout, renderer, false, 1, 300);
        EXPECT_EQ(shotsOf(pages), c.shots) << c.datasets << " datasets, range " << c.from << ".." << c.to;
        for (const ExportPage& p : pages) {
            // An ExportPage points into layout.pages, so the layout must outlive the list and its
            // page vector must not be reallocated while the list is in use.
            EXPECT_EQ(p.page, &layout.pages[1]);
            EXPECT_EQ(p.pageNumber, 2);
            EXPECT_EQ(p.chunkCount, 1);
        }
    }
    fillSurvey(doc, 10);
    // The range switch is still on from the last case, so only the limits need setting. The whole
    // layout then gives 1 plain page and 3 shots, 4 in all.
    layout.pages[1].shotFrom = 3;
    layout.pages[1].shotTo = 5;
    const auto all = LayoutExporter::expandPages(layout, renderer, true, 0, 300);
    ASSERT_EQ(all.size(), 4u);
    QStringList names;
    // The total passed in decides whether names get suffixes. The plain page has only its page
    // number, while the others add the shot counted from 1, so shot index 2 becomes shot03.
    for (const ExportPage& p : all)
        names << QFileInfo(LayoutExporter::exportFileName("/out/report.pdf", p, int(all.size()))).fileName();
    EXPECT_EQ(names, (QStringList{"report_p01.pdf", "report_p02_shot03.pdf", "report_p02_shot04.pdf",
                                  "report_p02_shot05.pdf"}));
    // A page index outside the layout, on either side, and a layout without pages give an empty
    // list instead of an error.
    EXPECT_TRUE(LayoutExporter::expandPages(layout, renderer, false, 2, 300).empty());
    EXPECT_TRUE(LayoutExporter::expandPages(layout, renderer, false, -1, 300).empty());
    EXPECT_TRUE(LayoutExporter::expandPages(PrintLayout{}, renderer, true, 0, 300).empty());
}

TEST(LayoutExport, SplitTablesMakeChunks)
{
    TomoDocument doc;
    RenderContext ctx;
    ctx.document = &doc;
    const LayoutRenderer renderer(ctx);
    // A split table keeps a band for its note: 20 rows a page when it
    // overflows, a few more when all rows fit on one page.
    doc.goephonesStringSet = {std::vector<Point2D>(45, Point2D{1.0, 2.0})};
    // The height is found while the 45 rows overflow, so the 20 rows are counted with the note's
    // band taken off.
    const LayoutElement table = tableHolding(renderer, 20, 150);
    // With a single row nothing overflows, and the same table now reports how many rows fit
    // without the note. That limit is measured because it depends on the row height.
    doc.goephonesStringSet = {{Point2D{1.0, 2.0}}};
    int one = 0, whole = 0;
    renderer.geometryTablePaging(table, 150, &one, &whole);
    // The cases below rely on the two limits being different: `whole` rows must stay on one page
    // although they are more than 20.
    ASSERT_GT(whole, 20);
    PrintLayout layout;
    layout.pages = {pageOf(PaperA4, 0, {table})};

    // 45 rows split into 20, 20 and 5, hence offsets 0, 20 and 40. Exactly `whole` rows need no
    // split and keep the plain name, and an empty table still gives one page. One row more brings
    // the note back, so the first page drops to 20 rows and the second takes the rest.
    struct Case {
        int rows;
        std::vector<int> offsets;
        QStringList names;
    } cases[] = {
        {45, {0, 20, 40}, {"t_p01_tbl01.png", "t_p01_tbl02.png", "t_p01_tbl03.png"}},
        {whole, {0}, {"t.png"}},
        {0, {0}, {"t.png"}},
        {whole + 1, {0, 20}, {"t_p01_tbl01.png", "t_p01_tbl02.png"}},
    };
    for (const Case& c : cases) {
        doc.goephonesStringSet = {std::vector<Point2D>(std::size_t(c.rows), Point2D{1.0, 2.0})};
        // The resolution is the 150 dpi at which the table height was searched; another value
        // could change how many rows fit.
        const auto pages = LayoutExporter::expandPages(layout, renderer, true, 0, 150);
        std::vector<int> offsets;
        QStringList names;
        for (const ExportPage& p : pages) {
            offsets.push_back(p.rowOffset);
            // Each page of a split table carries the total number of chunks, not just its own
            // index.
            EXPECT_EQ(p.chunkCount, int(c.offsets.size()));
            names << QFileInfo(LayoutExporter::exportFileName("/o/t.png", p, int(pages.size()))).fileName();
        }
        EXPECT_EQ(offsets, c.offsets) << c.rows << " rows";
        EXPECT_EQ(names, c.names) << c.rows << " rows";
    }
}

TEST(LayoutExport, FileNames)
{
    ExportPage p;
    p.pageNumber = 2;
    p.shotIndex = 4;
    // A total of one returns the path unchanged, even though this page has a shot index.
    EXPECT_EQ(LayoutExporter::exportFileName("/out/report.png", p, 1), "/out/report.png");
    // Shot index 4 is written as 05. The expected folder goes through toNativeSeparators because a
    // name with suffixes comes back with the platform's separators.
    EXPECT_EQ(LayoutExporter::exportFileName("/out/report.png", p, 3),
              QDir::toNativeSeparators("/out/") + "report_p02_shot05.png");
    p.shotIndex = -1;
    p.pageNumber = 12;
    p.chunkIndex = 0;
    p.chunkCount = 2;
    // The suffix goes before the last dot only, so "plan.final" stays whole, and the extension
    // keeps its capitals. Chunk index 0 is written as tbl01.
    EXPECT_EQ(QFileInfo(LayoutExporter::exportFileName("/out/plan.final.PDF", p, 3)).fileName(),
              "plan.final_p12_tbl01.PDF");
    // Without an extension the suffix is simply appended, with no trailing dot.
    EXPECT_EQ(QFileInfo(LayoutExporter::exportFileName("/out/noext", p, 3)).fileName(), "noext_p12_tbl01");
    // Two digits are a minimum width, so page 123 is not cut. With a chunk count of 1 the table
    // suffix disappears.
    p.pageNumber = 123;
    p.chunkCount = 1;
    EXPECT_EQ(QFileInfo(LayoutExporter::exportFileName("/out/a.svg", p, 3)).fileName(), "a_p123.svg");
}

TEST(LayoutExport, PageElementsInDrawingOrder)
{
    PrintLayout layout;
    LayoutElement table = placed(ElementGeometry, 0, 0, 50, 50, 5, "geom-1");
    table.geometry.displayMode = 1;
    table.geometry.splitAcrossPages = true;
    LayoutElement logo = placed(ElementImage, 0, 0, 10, 10, 1, "img-1");
    logo.repeatOnAllPages = true;
    LayoutElement otherRepeat = placed(ElementText, 0, 0, 10, 10, 1, "text-9");
    otherRepeat.repeatOnAllPages = true;
    LayoutElement hidden = placed(ElementText, 0, 0, 10, 10, -3, "text-2");
    hidden.visible = false; // listed: visibility is applied when drawing
    layout.pages = {pageOf(PaperA4, 1, {table, logo, placed(ElementText, 0, 0, 10, 10, 1, "text-1"), hidden}),
                    pageOf(PaperA4, 1, {otherRepeat})};
    auto ids = [&](const ExportPage& p) {
        QStringList out;
        for (const LayoutElement* e : LayoutExporter::pageElements(*p.page, &layout, p))
            out << QString::fromStdString(e->id);
        return out;
    };
    // The values after the page pointer are shot index, page number, row offset, chunk index and
    // chunk count. Elements come out by rising z value: -3, then three at 1, then 5. At equal z
    // the page's own elements keep their listed order and come before those repeated from other
    // pages.
    ExportPage first{&layout.pages[0], -1, 1, 0, 0, 2};
    EXPECT_EQ(ids(first), (QStringList{"text-2", "img-1", "text-1", "text-9", "geom-1"}));
    // A later chunk of a split table carries only the table itself and the repeated elements. The
    // page's ordinary texts, "text-1" and "text-2", belong to the first chunk.
    ExportPage continuation{&layout.pages[0], -1, 1, 20, 1, 2};
    EXPECT_EQ(ids(continuation), (QStringList{"img-1", "text-9", "geom-1"}));
    // Repetition also works backwards: "img-1" from the first page appears on the second, after
    // that page's own element of equal z.
    ExportPage second{&layout.pages[1], -1, 2, 0, 0, 1};
    EXPECT_EQ(ids(second), (QStringList{"text-9", "img-1"}));
    // Without a layout there are no other pages to take repeated elements from, so only the page's
    // own element is left.
    EXPECT_EQ(LayoutExporter::pageElements(layout.pages[1], nullptr, second).size(), 1u);
}

// Gives each test a fresh temporary folder, a survey of three data sets and a renderer already
// connected to them. The context holds pointers to `doc` and `views`, which are declared before it
// and the renderer and so are destroyed after them. A test that adds to `ctx` must hand it over
// again with setContext.
class LayoutFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test writes to an
        // invalid folder.
        ASSERT_TRUE(dir.isValid());
        fillSurvey(doc, 3);
        ctx.document = &doc;
        ctx.views = &views;
        renderer.setContext(ctx);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    TomoDocument doc;
    FakeViews views;
    RenderContext ctx;
    LayoutRenderer renderer;
};

TEST_F(LayoutFiles, PngPageSizeResolutionAndContent)
{
    PrintLayout layout;
    LayoutElement box = placed(ElementShape, 10, 10, 50, 30);
    box.shape.fillOn = true;
    box.shape.fillColor = {255, 0, 0, 255};
    layout.pages = {pageOf(PaperA4, 1, {box})};
    layout.pages[0].page.background = {250, 250, 200, 255};
    const auto pages = LayoutExporter::expandPages(layout, renderer, true, 0, 300);
    QString error;
    // The return value is the number of files written. The format name is given in capitals here
    // and in small letters elsewhere; both are accepted.
    ASSERT_EQ(LayoutExporter::exportImages(layout, renderer, path("page.png"), pages, "PNG", 300, &error), 1)
        << error.toStdString();
    QImage image(path("page.png"));
    ASSERT_FALSE(image.isNull());
    // A4 landscape is 297 x 210 mm: 297 / 25.4 * 300 = 3507.9 and 210 / 25.4 * 300 = 2480.3, each
    // rounded to whole pixels. The stored resolution is 300 / 0.0254 = 11811 dots per metre.
    EXPECT_EQ(image.size(), QSize(3508, 2480));
    EXPECT_EQ(image.dotsPerMeterX(), 11811);
    EXPECT_EQ(image.dotsPerMeterY(), 11811);
    EXPECT_EQ(image.pixelColor(3000, 2000), QColor(250, 250, 200)) << "page background";
    EXPECT_EQ(image.pixelColor(400, 400), QColor(255, 0, 0)) << "35 mm in: inside the shape";
}

TEST_F(LayoutFiles, TracesPagesFollowTheirShotAndTheContextIsReset)
{
    PrintLayout layout;
    LayoutElement traces = placed(ElementTraces, 5, 5, 100, 100);
    traces.binding.selectMode = 3;
    LayoutElement label = placed(ElementText, 110, 5, 80, 20);
    label.text.content = "Shot ${shot.index}";
    layout.pages = {pageOf(PaperA4, 1, {traces, label})};
    layout.pages[0].kind = 1;
    RenderContext c = renderer.context();
    // Values left over from earlier drawing: the export must replace them for each page and finish
    // at the neutral -1 and 0. It does not put 7 and 33 back.
    c.shotIndex = 7;
    c.tableRowOffset = 33;
    renderer.setContext(c);
    const auto pages = LayoutExporter::expandPages(layout, renderer, true, 0, 50);
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_EQ(LayoutExporter::exportImages(layout, renderer, path("t.png"), pages, "png", 50, nullptr), 3);
    // The fake views record each trace set asked for. The list shows one request per page in page
    // order, and none for the leftover shot 7.
    EXPECT_EQ(views.traceSets, (std::vector<int>{0, 1, 2}));
    for (const char* name : {"t_p01_shot01.png", "t_p01_shot02.png", "t_p01_shot03.png"})
        EXPECT_TRUE(QFileInfo::exists(path(name))) << name;
    EXPECT_EQ(renderer.context().shotIndex, -1);
    EXPECT_EQ(renderer.context().tableRowOffset, 0);
}

TEST_F(LayoutFiles, PdfPageSizesWithPdfinfo)
{
    PrintLayout layout;
    layout.name = "Plates";
    LayoutElement title = placed(ElementText, 20, 20, 150, 20);
    title.text.content = "Seismic section";
    layout.pages = {pageOf(PaperA4, 1, {title}), pageOf(PaperA3, 0, {title})};
    const auto pages = LayoutExporter::expandPages(layout, renderer, true, 0, 150);
    QString error;
    ASSERT_TRUE(LayoutExporter::exportPdf(layout, renderer, path("plates.pdf"), pages, true, 150, &error))
        << error.toStdString();
    // With the flag false, each page goes into its own suffixed file and the plain path is not
    // created.
    ASSERT_TRUE(LayoutExporter::exportPdf(layout, renderer, path("each.pdf"), pages, false, 150, &error))
        << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path("each_p01.pdf")));
    EXPECT_TRUE(QFileInfo::exists(path("each_p02.pdf")));
    EXPECT_FALSE(QFileInfo::exists(path("each.pdf")));
    EXPECT_EQ(renderer.context().shotIndex, -1);

    // The checks above need no external program and run first, because GTEST_SKIP leaves the test
    // at once.
    const QString pdfinfo = tool("pdfinfo");
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    // Given a page range, pdfinfo prints a size line for each page, such as "Page 1 size:".
    // Without one it prints a single "Page size:" line, which is why the separate file further
    // down needs another pattern.
    const QString info = run(pdfinfo, {"-f", "1", "-l", "2", path("plates.pdf")});
    static const QRegularExpression size("Page\\s+(\\d+) size:\\s+([\\d.]+) x ([\\d.]+) pts");
    std::vector<std::pair<double, double>> sizes;
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        sizes.emplace_back(m.captured(2).toDouble(), m.captured(3).toDouble());
    }
    ASSERT_EQ(sizes.size(), 2u) << info.toStdString();
    // PDF points are 1/72 inch: 297 / 25.4 * 72 = 841.89 and 210 / 25.4 * 72 = 595.28. The long
    // side of A3, 420 mm, gives 1190.55.
    EXPECT_NEAR(sizes[0].first, 841.89, 1.0) << "A4 landscape";
    EXPECT_NEAR(sizes[0].second, 595.28, 1.0);
    EXPECT_NEAR(sizes[1].first, 841.89, 1.0) << "A3 portrait";
    EXPECT_NEAR(sizes[1].second, 1190.55, 1.0);
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Plates"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2"))) << info.toStdString();
    // The dash sends the extracted text to standard output. The title is on both pages, so it must
    // be found twice; text drawn as outlines would not be found at all.
    if (const QString pdftotext = tool("pdftotext"); !pdftotext.isEmpty())
        EXPECT_EQ(run(pdftotext, {path("plates.pdf"), "-"}).count("Seismic section"), 2) << "text stays text";
    const QString single = run(pdfinfo, {path("each_p02.pdf")});
    EXPECT_TRUE(single.contains(QRegularExpression("Pages:\\s+1"))) << single.toStdString();
    const auto one = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(single);
    ASSERT_TRUE(one.hasMatch()) << single.toStdString();
    EXPECT_NEAR(one.captured(1).toDouble(), 841.89, 1.0);
    EXPECT_NEAR(one.captured(2).toDouble(), 1190.55, 1.0);
}

TEST_F(LayoutFiles, SvgViewBoxAndExternalRenderers)
{
    PrintLayout layout;
    LayoutElement box = placed(ElementShape, 10, 10, 50, 30);
    box.shape.fillOn = true;
    box.shape.fillColor = {0, 0, 255, 255};
    LayoutElement text = placed(ElementText, 70, 10, 100, 20);
    // The characters <, & and > have to be escaped in XML; left raw, they would make the file
    // malformed and xmllint would return an error.
    text.text.content = "Quovera <&> layout";
    layout.pages = {pageOf(PaperA4, 1, {box, text})};
    const auto pages = LayoutExporter::expandPages(layout, renderer, true, 0, 96);
    QString error;
    ASSERT_EQ(LayoutExporter::exportImages(layout, renderer, path("page.svg"), pages, "SVG", 96, &error), 1)
        << error.toStdString();
    QFile file(path("page.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    const QRegularExpression viewBox("viewBox=\"([\\d.]+) ([\\d.]+) ([\\d.]+) ([\\d.]+)\"");
    const auto m = viewBox.match(svg);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_DOUBLE_EQ(m.captured(1).toDouble(), 0.0);
    // The view box keeps the fractions, 1122.52 x 793.70 at 96 dpi. The narrow tolerance would
    // reject sizes rounded to whole pixels, while the rendered picture below is allowed one pixel.
    EXPECT_NEAR(m.captured(3).toDouble(), 297.0 * 96 / 25.4, 0.01);
    EXPECT_NEAR(m.captured(4).toDouble(), 210.0 * 96 / 25.4, 0.01);

    if (const QString xmllint = tool("xmllint"); !xmllint.isEmpty()) {
        int code = -1;
        const QString out = run(xmllint, {"--noout", path("page.svg")}, &code);
        EXPECT_EQ(code, 0) << out.toStdString();
    }
    const QString rsvg = tool("rsvg-convert");
    if (rsvg.isEmpty())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    int code = -1;
    const QString out = run(rsvg, {"-o", path("rendered.png"), path("page.svg")}, &code);
    ASSERT_EQ(code, 0) << out.toStdString();
    const QImage rendered(path("rendered.png"));
    ASSERT_FALSE(rendered.isNull());
    EXPECT_NEAR(rendered.width(), 1123, 1);
    EXPECT_NEAR(rendered.height(), 794, 1);
    // The point at 35, 25 mm is the centre of the box, 10 + 50 / 2 and 10 + 30 / 2, well away from
    // its edges.
    EXPECT_EQ(rendered.pixelColor(int(35 * 96 / 25.4), int(25 * 96 / 25.4)), QColor(0, 0, 255));
}

TEST_F(LayoutFiles, FailuresAreReportedAndEarlierFilesKept)
{
    PrintLayout layout;
    layout.pages = {pageOf(PaperA4, 1), pageOf(PaperA0, 0)};
    const auto pages = LayoutExporter::expandPages(layout, renderer, true, 0, 600);
    QString error;
    // At 600 dpi A4 can still be written, but A0, 841 x 1189 mm, would need about 19866 x 28087
    // pixels. The result is -1 even though one file was finished, so a caller cannot read from it
    // how many files exist.
    EXPECT_EQ(LayoutExporter::exportImages(layout, renderer, path("big.png"), pages, "png", 600, &error), -1);
    EXPECT_EQ(error, "Image too large (600 dpi)");
    EXPECT_TRUE(QFileInfo::exists(path("big_p01.png"))) << "the page written before stays";
    EXPECT_FALSE(QFileInfo::exists(path("big_p02.png")));
    EXPECT_EQ(renderer.context().shotIndex, -1);
    // The message shows the resolution with its fraction when it has one, and as a plain 600
    // otherwise.
    EXPECT_EQ(LayoutExporter::exportImages(layout, renderer, path("x.png"), {pages[1]}, "png", 600.5, &error), -1);
    EXPECT_EQ(error, "Image too large (600.5 dpi)");

    const QString missing = path("no/such/folder/out");
    // A list of one page keeps the plain file name, so the error text can be compared with the
    // path that was passed in.
    const std::vector<ExportPage> one{pages[0]};
    // The PDF writer returns a bool and the image writer a count or -1. The wrappers turn both
    // into success or failure, so one loop can check all the writers.
    struct Case {
        const char* what;
        QString file;
        std::function<bool(QString*)> write;
    } cases[] = {
        {"single PDF", missing + ".pdf",
         [&](QString* e) { return LayoutExporter::exportPdf(layout, renderer, missing + ".pdf", one, true, 72, e); }},
        {"PDF per page", missing + ".pdf",
         [&](QString* e) { return LayoutExporter::exportPdf(layout, renderer, missing + ".pdf", one, false, 72, e); }},
        {"SVG", missing + ".svg",
         [&](QString* e) {
             return LayoutExporter::exportImages(layout, renderer, missing + ".svg", one, "svg", 72, e) >= 0;
         }},
        {"PNG", missing + ".png",
         [&](QString* e) {
             return LayoutExporter::exportImages(layout, renderer, missing + ".png", one, "png", 72, e) >= 0;
         }},
    };
    for (const Case& c : cases) {
        // Cleared before each call, so a message left by the previous case cannot satisfy the
        // comparison.
        error.clear();
        EXPECT_FALSE(c.write(&error)) << c.what;
        EXPECT_EQ(error, "Unable to write " + c.file) << c.what;
    }
    // A target that is a folder: the page is drawn, but the file cannot take
    // its place at the end; that is reported too, and the folder stays.
    for (const char* name : {"taken.pdf", "taken.svg", "taken.png"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(name));
    error.clear();
    EXPECT_FALSE(LayoutExporter::exportPdf(layout, renderer, path("taken.pdf"), one, true, 72, &error));
    EXPECT_EQ(error, "Unable to write " + path("taken.pdf"));
    error.clear();
    EXPECT_FALSE(LayoutExporter::exportPdf(layout, renderer, path("taken.pdf"), one, false, 72, &error));
    EXPECT_EQ(error, "Unable to write " + path("taken.pdf"));
    error.clear();
    EXPECT_EQ(LayoutExporter::exportImages(layout, renderer, path("taken.svg"), one, "svg", 72, &error), -1);
    EXPECT_EQ(error, "Unable to write " + path("taken.svg"));
    error.clear();
    EXPECT_EQ(LayoutExporter::exportImages(layout, renderer, path("taken.png"), one, "png", 72, &error), -1);
    EXPECT_EQ(error, "Unable to write " + path("taken.png"));
    EXPECT_TRUE(QFileInfo(path("taken.pdf")).isDir());
    // The filter lists files only, so the three folders are not counted; anything found would be a
    // leftover whose name starts with "taken".
    EXPECT_EQ(QDir(dir.path()).entryList({"taken*"}, QDir::Files), QStringList{}) << "no temporary file is left";
    // An empty list writes nothing.
    EXPECT_FALSE(LayoutExporter::exportPdf(layout, renderer, path("none.pdf"), {}, true, 72, &error));
    EXPECT_EQ(error, "Nothing to export.");
    // For images an empty list is a failure with -1, not a success with 0 files.
    EXPECT_EQ(LayoutExporter::exportImages(layout, renderer, path("none.png"), {}, "png", 72, &error), -1);
    EXPECT_FALSE(QFileInfo::exists(path("none.pdf")));
    // Without an error text the caller still gets the result.
    EXPECT_FALSE(LayoutExporter::exportPdf(layout, renderer, missing + ".pdf", one, true, 72, nullptr));
}

TEST_F(LayoutFiles, CustomPagesAreAtLeastTenMillimetres)
{
    PrintLayout layout;
    layout.pages = {pageOf(PaperCustom, 0)};
    layout.pages[0].page.customWidth = 5;
    layout.pages[0].page.customHeight = 25.4;
    const auto pages = LayoutExporter::expandPages(layout, renderer, true, 0, 254);
    // 254 dpi is exactly 10 pixels per millimetre. The width of 5 mm is raised to 10 mm, 100
    // pixels, while the height of 25.4 mm is above the minimum and stays at 254 pixels.
    ASSERT_EQ(LayoutExporter::exportImages(layout, renderer, path("small.png"), pages, "png", 254, nullptr), 1);
    EXPECT_EQ(QImage(path("small.png")).size(), QSize(100, 254));
}

// A section's colour bars with a legend of the boreholes' strata close beside
// each, written in every format and looked at as the programs that open them
// draw them: nothing of a bar reaches into the gap before the legend, and the
// legend's swatches are in the strata's colours.
TEST_F(LayoutFiles, ColourBarsKeepClearOfALegendBesideThemAndTheLegendShowsTheStrataColours)
{
    // The context takes the palettes and the boreholes below by pointer, so both locals must stay
    // alive until the last export of this test.
    ColorPaletteList list;
    list.palettes = {palette("RGB", {{1, 0, 0, 0.0}, {0, 1, 0, 0.5}, {0, 0, 1, 1.0}}, 300, 3000)};
    ctx.palettes = &list;
    views.rangeMin = 312.5;
    views.rangeMax = 2987.25;
    views.hasRange = true;
    BoreholeSet holes;
    Borehole hole;
    hole.id = "BH1";
    hole.layers.resize(2);
    // The three numbers after the short code are the red, green and blue of the stratum, which the
    // end of the test looks for in the pictures.
    hole.layers[0] = {0, 3, "Clay", "CL", 160, 110, 60, 12};
    hole.layers[1] = {3, 8, "Weathered rock", "WR", 120, 120, 200, 7};
    holes.boreholes = {hole};
    ctx.boreholes = &holes;
    renderer.setContext(ctx);

    // Millimetres on an A4 landscape page.
    const QRectF verticalBar(174, 22, 26, 100), horizontalBar(10, 140, 100, 14);
    // The bars end at x = 200 and x = 110 and the legends start at 202 and 112, which leaves a gap
    // of 2 mm in each pair.
    const QRectF besideVertical(202, 22, 70, 55), besideHorizontal(112, 130, 70, 55);
    PrintLayout layout;
    LayoutElement profile = placed(ElementTomoProfile, 10, 22, 160, 100, 0, "tomo-1");
    std::vector<LayoutElement> elements = {profile};
    for (const QRectF& r : {verticalBar, horizontalBar}) {
        LayoutElement bar = placed(ElementColorBar, r.x(), r.y(), r.width(), r.height(), 0, "");
        bar.id = r == verticalBar ? "bar-1" : "bar-2";
        // The bar refers to the profile by its id, so this must stay equal to the id given to
        // `profile` above.
        bar.binding.linkElementId = "tomo-1";
        bar.binding.barOrientation = r == verticalBar ? 0 : 1;
        bar.binding.numLabels = 6;
        bar.text.fontSize = 9;
        elements.push_back(bar);
    }
    for (const QRectF& r : {besideVertical, besideHorizontal}) {
        LayoutElement legend = placed(ElementLegend, r.x(), r.y(), r.width(), r.height(), 0, "");
        legend.id = r == besideVertical ? "legend-1" : "legend-2";
        legend.text.content = "Legend";
        legend.text.fontSize = 9;
        // Geophones and shots are switched off, leaving the borehole strata as the legend entries
        // this test turns on.
        legend.legend.showGeophones = false;
        legend.legend.showShots = false;
        legend.legend.showBoreholeLithology = true;
        elements.push_back(legend);
    }
    layout.pages = {pageOf(PaperA4, 1, elements)};
    const auto pages = LayoutExporter::expandPages(layout, renderer, true, 0, 300);

    const QString pdftoppm = tool("pdftoppm"), rsvg = tool("rsvg-convert"), soffice = tool("soffice");
    if (pdftoppm.isEmpty() || rsvg.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) and rsvg-convert (librsvg2-bin) are not installed";
    // The files are exported at 300 dpi, but all pictures are compared at 100 dpi, so one
    // conversion from millimetres to pixels fits every format.
    const int dpi = 100;
    std::map<QString, QImage> pictures;
    QString error;
    ASSERT_TRUE(LayoutExporter::exportPdf(layout, renderer, path("page.pdf"), pages, true, 300, &error))
        << error.toStdString();
    // With -singlefile, pdftoppm adds no page number to the name, so the result is exactly
    // pdf.png.
    run(pdftoppm, {"-r", QString::number(dpi), "-png", "-singlefile", path("page.pdf"), path("pdf")});
    pictures["PDF"] = QImage(path("pdf.png"));
    ASSERT_EQ(LayoutExporter::exportImages(layout, renderer, path("page.svg"), pages, "svg", 300, &error), 1)
        << error.toStdString();
    // The width is 297 / 25.4 * 100, rounded to 1169 pixels, to match the PDF picture. The white
    // background matters because qGray ignores alpha: a transparent black pixel would be counted
    // as ink.
    run(rsvg, {"-w", QString::number(std::lround(297 * dpi / 25.4)), "-b", "white", "-o", path("svg.png"),
               path("page.svg")});
    pictures["SVG"] = QImage(path("svg.png"));
    if (!soffice.isEmpty()) {
        for (const char* format : {"docx", "odt"}) {
            const QString name = QStringLiteral("page.%1").arg(QLatin1String(format));
            ASSERT_TRUE(LayoutExporter::exportDocument(layout, renderer, path(name), pages, format, 300, &error))
                << error.toStdString();
            // A profile folder of its own keeps the conversion apart from the user's LibreOffice
            // settings and from an instance that is already running.
            QTemporaryDir profileDir;
            // Both formats convert to a file called page.pdf. A separate output folder for each
            // keeps them from overwriting one another and the PDF exported above.
            const QString out = path(QLatin1String(format));
            run(soffice, {"-env:UserInstallation=file://" + profileDir.path(), "--headless", "--convert-to", "pdf",
                          "--outdir", out, path(name)});
            run(pdftoppm, {"-r", QString::number(dpi), "-png", "-singlefile", out + "/page.pdf", out + "/page"});
            pictures[QString::fromLatin1(format).toUpper()] = QImage(out + "/page.png");
        }
    }
    const auto px = [dpi](double mm) { return int(std::lround(mm * dpi / 25.4)); };
    for (const auto& [format, picture] : pictures) {
        // The exit codes of the converters are not looked at, so a failed conversion shows up here
        // as a picture that could not be loaded.
        ASSERT_FALSE(picture.isNull()) << format.toStdString();
        // The gaps between each bar's element and the legend beside it.
        const QRect gaps[] = {QRect(QPoint(px(verticalBar.right() + 0.4), px(verticalBar.top())),
                                    QPoint(px(besideVertical.left() - 0.4), px(verticalBar.bottom()))),
                              QRect(QPoint(px(horizontalBar.right() + 0.4), px(horizontalBar.top())),
                                    QPoint(px(besideHorizontal.left() - 0.4), px(horizontalBar.bottom())))};
        // Each gap leaves out 0.4 mm at both ends, about 1.6 pixels, for softened edges. The
        // vertical bar's gap runs from 200.4 to 201.6 mm, pixels 789 to 794. A QRect built from
        // two points includes both corners, hence the <= in the loops.
        for (const QRect& gap : gaps) {
            int ink = 0;
            // Pixels with a grey value of 235 or more pass as paper, so slight smoothing is
            // tolerated; each darker one adds 1.
            for (int y = gap.top(); y <= gap.bottom(); ++y)
                for (int x = gap.left(); x <= gap.right(); ++x)
                    ink += qGray(picture.pixel(x, y)) < 235;
            EXPECT_EQ(ink, 0) << format.toStdString() << ": the bar runs into the gap at x " << gap.left();
        }
        // Each stratum shows its own colour in the legend's swatches.
        for (const BoreholeStratLayer& layer : hole.layers) {
            const QColor colour(layer.red, layer.green, layer.blue);
            int near = 0;
            // A pixel matches when its three channel differences add up to less than 30. For the
            // clay colour 160, 110, 60, a pixel of 150, 115, 70 differs by 10 + 5 + 10 = 25 and
            // counts.
            for (const QRectF& legend : {besideVertical, besideHorizontal})
                for (int y = px(legend.top()); y < px(legend.bottom()); ++y)
                    for (int x = px(legend.left()); x < px(legend.right()); ++x) {
                        const QColor c = picture.pixelColor(x, y);
                        near += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                                    std::abs(c.blue() - colour.blue()) <
                                30;
                    }
            // The count covers both legends together and must exceed 120 pixels, an average of 60
            // for each. At 100 dpi 60 pixels are about 3.9 square millimetres, more than a few
            // stray pixels of similar colour.
            EXPECT_GT(near, 2 * 60) << format.toStdString() << ": " << layer.description;
        }
    }
}
