#include "export_fixture.h"

#include "project_report.h"
#include "test_support.h"
#include "units.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <map>

using namespace exporttest;

namespace {

class ProjectReportTest : public ExportDocTest {
protected:
    void SetUp() override
    {
        ExportDocTest::SetUp();
        TraceSet a, b;
        a.filename = "/field/line1/shot_A.sg2";
        b.filename = "/field/line1/shot_B.sg2";
        doc.traceSets = {a, b};
        content.projectName = QStringLiteral("Bridge & Dam <north>");
    }

    // A provider that records every request and answers with a flat red picture.
    report::FigureProvider recording()
    {
        return [this](const report::FigureRequest& r) {
            requests.push_back(r);
            QImage image(r.size.width() / 4, r.size.height() / 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            return image;
        };
    }

    int pdfPages(const QString& file)
    {
        const ToolRun run = runTool(QStringLiteral("pdfinfo"), {file});
        if (!run.found)
            return -1;
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run.out);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }

    QString pdfText(const QString& file)
    {
        return runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).out;
    }

    // The text without blanks and line ends, so words wrapped in narrow
    // table cells read whole.
    static QString joined(const QString& text)
    {
        QString out = text;
        out.remove(QRegularExpression(QStringLiteral("\\s+")));
        return out;
    }

    // A member of an OpenDocument package, read by Python's zip module.
    QString odtMember(const QString& file, const QString& member)
    {
        const ToolRun run = runTool(
            QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2])"
                            ".decode('utf-8'))"),
             file, member});
        return run.exitCode == 0 ? run.out : QString();
    }

    // The ODT report of the document written at `name`, and its content.xml;
    // empty when python3 is not there to read it.
    QString odtContent(const QString& name)
    {
        const QString file = path(name);
        std::string why;
        EXPECT_TRUE(report::writeOdt(file.toStdString(), doc, content, {}, &why)) << why;
        return odtMember(file, QStringLiteral("content.xml"));
    }

    // An OpenDocument text laid out and printed to PDF (beside it) by
    // LibreOffice, with a profile of its own.
    ToolRun writerToPdf(const QString& file)
    {
        QTemporaryDir profile;
        return runTool(QStringLiteral("soffice"),
                       {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                        QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(),
                        file},
                       {}, 180000);
    }

    report::Content content;
    std::vector<report::FigureRequest> requests;
};

TEST_F(ProjectReportTest, PdfPagesFollowTheChoices)
{
    struct Case {
        const char* name;
        bool travelTimes;
        bool traces;
        std::vector<int> sections;
        int pages;
        int pictures;
    };
    // Shot 1 has no seismic record: it gets no seismogram page.
    const Case cases[] = {
        {"nothing chosen", false, false, {}, 2, 0},
        {"travel times only", true, false, {}, 3, 1},
        {"traces", false, true, {}, 4, 2},
        {"everything", true, true, {4, 5}, 7, 5},
    };
    for (const Case& c : cases) {
        requests.clear();
        content.travelTimes = c.travelTimes;
        content.traces = c.traces;
        content.sections = c.sections;
        const QString file = path(QStringLiteral("report.pdf"));
        std::string why;
        ASSERT_TRUE(report::writePdf(file.toStdString(), doc, content, recording(), &why)) << why;
        EXPECT_EQ(int(requests.size()), c.pictures) << c.name;
        const int pages = pdfPages(file);
        if (pages < 0)
            GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
        EXPECT_EQ(pages, c.pages) << c.name;
    }
    // Pictures come in report order: sections in their fixed order (5 before 4).
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].kind, report::FigureKind::TravelTimes);
    EXPECT_EQ(requests[1].shot, 0);
    EXPECT_EQ(requests[2].shot, 2);
    EXPECT_EQ(requests[2].traceSet, 1);
    EXPECT_EQ(requests[3].displayMode, 5);
    EXPECT_EQ(requests[4].displayMode, 4);
    EXPECT_GT(requests[0].size.width(), requests[0].size.height());
}

TEST_F(ProjectReportTest, PdfTextHoldsTitleProjectHeadingsAndTableHeaders)
{
    content.travelTimes = true;
    content.traces = true;
    const QString file = path(QStringLiteral("r.pdf"));
    ASSERT_TRUE(report::writePdf(file.toStdString(), doc, content, {}));
    const QString text = pdfText(file);
    if (text.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const char* expected : {"Quovera - Seismic Tomography Report", "Project: Bridge & Dam <north>",
                                 "Travel Times Diagram", "Seismic Traces: shot_A.sg2", "Seismic Traces: shot_B.sg2",
                                 "Geophone Data and Travel Times", "X (m)", "Z (m)", "2:0", "1:1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(joined(text).contains(QStringLiteral("ID:geophone#")));
    EXPECT_FALSE(text.contains(QStringLiteral("Seismic Traces: Shot 2"))) << "a shot without record has no page";
}

TEST_F(ProjectReportTest, PdfTableShowsPositionsInTheDisplayUnits)
{
    const testsupport::UnitSystemScope restore;
    const struct {
        int system;
        const char* header;
        const char* secondGeophoneX;
    } cases[] = {{0, "X (m)", "2.00"}, {1, "X (ft)", "6.56"}};
    for (const auto& c : cases) {
        units::setUnitSystem(c.system);
        const QString file = path(QStringLiteral("units.pdf"));
        ASSERT_TRUE(report::writePdf(file.toStdString(), doc, content, {}));
        const QString text = pdfText(file);
        if (text.isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        EXPECT_TRUE(text.contains(QLatin1String(c.header))) << c.header;
        EXPECT_TRUE(text.contains(QLatin1String(c.secondGeophoneX))) << c.secondGeophoneX;
    }
}

// Before an inversion no time has been computed: both reports show a dash
// where the computed time goes, and the computed times once there are. The
// PDF heads the column of a shot without its record as the ODT does.
TEST_F(ProjectReportTest, ComputedTimesShowOnlyOnceComputed)
{
    const QString dash(QChar(0x2013));
    // Geophones on the spread of each shot: 3, 3 and 2.
    constexpr int cells = 8;
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        doc.has_tomographic_info = inverted;
        for (TravelTime& tt : doc.ttArray)
            tt.ttCalcolati.assign(tt.ttMisurati.size(), inverted ? 0.0157 : 0.0);
        const QString pdf = path(QStringLiteral("times.pdf"));
        std::string why;
        ASSERT_TRUE(report::writePdf(pdf.toStdString(), doc, content, {}, &why)) << why;

        const QString text = pdfText(pdf);
        if (!text.isEmpty()) {
            EXPECT_EQ(text.count(dash), inverted ? 0 : cells) << text.toStdString();
            EXPECT_EQ(text.count(QStringLiteral("0.016")), inverted ? cells : 0);
            EXPECT_EQ(joined(text).count(QStringLiteral("(Meas./Calc.)")), 3);
            EXPECT_TRUE(joined(text).contains(QStringLiteral("Shot2"))) << text.toStdString();
        }
        const QString xml = odtContent(QStringLiteral("times.odt"));
        if (xml.isEmpty())
            continue;
        EXPECT_EQ(xml.count(dash), inverted ? 0 : cells);
        EXPECT_EQ(xml.count(QStringLiteral("0.0157")), inverted ? cells : 0);
    }
}

// The ODT gives positions in metres whatever unit the program shows, and
// says so in its headers; the PDF converts them (see above).
TEST_F(ProjectReportTest, OdtPositionsAreInMetresUnderTheirUnit)
{
    const testsupport::UnitSystemScope restore;
    doc.ttArray[2].shotPos2d.x = 6.5;
    for (int system : {0, 1}) {
        SCOPED_TRACE(system);
        units::setUnitSystem(system);
        const QString xml = odtContent(QStringLiteral("metres.odt"));
        if (xml.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
            GTEST_SKIP() << "python3 is not installed";
        // The shots table and the one geophone table.
        EXPECT_EQ(xml.count(QStringLiteral(">X (m)<")), 2) << xml.toStdString();
        EXPECT_EQ(xml.count(QStringLiteral(">Elevation (m)<")), 2);
        EXPECT_FALSE(xml.contains(QStringLiteral("(ft)")));
        EXPECT_TRUE(xml.contains(QStringLiteral(">6.5<"))) << "the third shot's x";
        EXPECT_FALSE(xml.contains(QStringLiteral(">21.3255<"))) << "not in feet";
    }
}

TEST_F(ProjectReportTest, OdtHasAGeophoneTablePerFiveShotsAndPicturesInTheirOwnAspect)
{
    for (int i = 0; i < 4; ++i)
        doc.ttArray.push_back(doc.ttArray[std::size_t(i % 3)]);
    ASSERT_EQ(doc.ttArray.size(), 7u);
    content.travelTimes = true;
    const QString file = path(QStringLiteral("report.odt"));
    const QString xml = odtContent(QStringLiteral("report.odt"));
    if (xml.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_EQ(xml.count(QStringLiteral("ID:geophone#")), 2);
    EXPECT_EQ(xml.count(QStringLiteral("<table:table ")), 3); // shots + two geophone tables
    // The 900 x 660 traveltime picture is shown wider than high.
    const auto frame = QRegularExpression(QStringLiteral("svg:width=\"([0-9.]+)[a-z]*\" svg:height=\"([0-9.]+)"))
                           .match(xml);
    ASSERT_TRUE(frame.hasMatch()) << xml.left(2000).toStdString();
    EXPECT_NEAR(frame.captured(1).toDouble() / frame.captured(2).toDouble(), 900.0 / 660.0, 0.01);

    const ToolRun run = writerToPdf(file);
    if (!run.found)
        GTEST_SKIP() << "soffice (libreoffice-writer) is not installed";
    const QString pdf = path(QStringLiteral("report.pdf"));
    ASSERT_TRUE(QFile::exists(pdf)) << run.err.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Quovera - Seismic Tomography Report")));
    EXPECT_EQ(text.count(QStringLiteral("ID:geophone#")), 2);
}

// Laid out by LibreOffice, every page of the ODT holds as many pictures as
// headings: a heading is never left at the foot of a page whose picture
// went on to the next one.
TEST_F(ProjectReportTest, OdtKeepsEveryHeadingOnThePageOfItsPicture)
{
    content.travelTimes = true;
    content.traces = true;
    content.sections = report::sectionModes();
    const QString file = path(QStringLiteral("pairs.odt"));
    std::string why;
    ASSERT_TRUE(report::writeOdt(file.toStdString(), doc, content, recording(), &why)) << why;
    const ToolRun run = writerToPdf(file);
    if (!run.found)
        GTEST_SKIP() << "soffice (libreoffice-writer) is not installed";
    const QString pdf = path(QStringLiteral("pairs.pdf"));
    ASSERT_TRUE(QFile::exists(pdf)) << run.err.toStdString();
    const ToolRun list = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!list.found)
        GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";

    QStringList headings = {QStringLiteral("Travel Times Diagram"), QStringLiteral("Seismic Traces: shot_A.sg2"),
                            QStringLiteral("Seismic Traces: shot_B.sg2")};
    for (int mode : report::sectionModes())
        headings << report::sectionHeading(mode);
    std::map<int, int> pictures;
    for (const QString& line : list.out.split(QLatin1Char('\n'))) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() > 2 && f[2] == QLatin1String("image"))
            ++pictures[f[0].toInt()];
    }
    ASSERT_FALSE(pictures.empty());
    // The text of every page, pages parted by form feeds.
    const QStringList pages =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .out.split(QLatin1Char('\f'));
    int captions = 0, shown = 0;
    for (int page = 1; page <= pages.size(); ++page) {
        const QString& text = pages[page - 1];
        int here = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            here += headings.contains(line.trimmed());
        EXPECT_EQ(here, pictures[page]) << "page " << page;
        captions += here;
        shown += pictures[page];
    }
    EXPECT_EQ(captions, headings.size());
    EXPECT_EQ(shown, headings.size());
}

TEST_F(ProjectReportTest, StoppingWritesNothingAndProgressCountsEveryStep)
{
    content.travelTimes = true;
    content.traces = true;
    content.sections = {5};
    const int total = report::stepCount(doc, content);
    EXPECT_EQ(total, 5); // traveltimes, two seismograms, one section, the tables
    for (bool pdf : {true, false}) {
        std::vector<int> seen;
        const report::Progress all = [&](int done, int steps) {
            EXPECT_EQ(steps, total);
            seen.push_back(done);
            return true;
        };
        const QString file = path(pdf ? QStringLiteral("all.pdf") : QStringLiteral("all.odt"));
        ASSERT_TRUE(pdf ? report::writePdf(file.toStdString(), doc, content, {}, nullptr, all)
                        : report::writeOdt(file.toStdString(), doc, content, {}, nullptr, all));
        EXPECT_EQ(seen, std::vector<int>({0, 1, 2, 3, 4})) << pdf;

        const report::Progress stopAtSecond = [](int done, int) { return done < 1; };
        const QString stopped = path(pdf ? QStringLiteral("stopped.pdf") : QStringLiteral("stopped.odt"));
        std::string why;
        EXPECT_FALSE(pdf ? report::writePdf(stopped.toStdString(), doc, content, {}, &why, stopAtSecond)
                         : report::writeOdt(stopped.toStdString(), doc, content, {}, &why, stopAtSecond));
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(QFile::exists(stopped)) << pdf;
    }
}

TEST_F(ProjectReportTest, WriteFailureIsReportedAndLeavesNoFile)
{
    const QString file = path(QStringLiteral("no/such/folder/r.pdf"));
    std::string why;
    EXPECT_FALSE(report::writePdf(file.toStdString(), doc, content, {}, &why));
    EXPECT_FALSE(why.empty());
    why.clear();
    EXPECT_FALSE(report::writeOdt(path(QStringLiteral("no/r.odt")).toStdString(), doc, content, {}, &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(ProjectReportTest, FallbackTraveltimePlotDrawsThePicks)
{
    report::FigureRequest r;
    r.size = QSize(900, 660);
    const QImage image = report::fallbackFigure(doc, r);
    ASSERT_EQ(image.size(), QSize(900, 660));
    int coloured = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (c.saturation() > 100)
                ++coloured;
        }
    EXPECT_GT(coloured, 50); // the shots' curves in colour
    r.monochrome = true;
    const QImage mono = report::fallbackFigure(doc, r);
    int colouredMono = 0;
    for (int y = 0; y < mono.height(); y += 2)
        for (int x = 0; x < mono.width(); x += 2)
            if (mono.pixelColor(x, y).saturation() > 100)
                ++colouredMono;
    EXPECT_EQ(colouredMono, 0);
}

} // namespace

// A survey of 48 geophones and 7 shots in the ODT, laid out by LibreOffice:
// no page without content, header words kept whole, times with the 6
// significant digits that keep a 0.125 ms sample interval, each whole in its
// cell.
TEST_F(ProjectReportTest, OdtTablesReadWellInLibreOffice)
{
    std::vector<Point2D> spread;
    for (int i = 0; i < 48; ++i)
        spread.push_back({2.0 * i, 100.0 + 0.25 * i});
    doc.goephonesStringSet = {spread};
    doc.ttArray.clear();
    for (int s = 0; s < 7; ++s) {
        std::vector<double> times;
        for (int i = 0; i < 48; ++i)
            times.push_back(0.00123125 + 0.001 * std::abs(i - 8 * s));
        TravelTime tt = shot(s, s % 2, 16.0 * s - 2.0, times);
        tt.ttCalcolati.assign(times.size(), 0.0111111);
        doc.ttArray.push_back(tt);
    }
    doc.has_tomographic_info = true;
    content.travelTimes = true;
    const QString file = path(QStringLiteral("survey.odt"));
    std::string why;
    ASSERT_TRUE(report::writeOdt(file.toStdString(), doc, content, recording(), &why)) << why;
    const ToolRun run = writerToPdf(file);
    if (!run.found)
        GTEST_SKIP() << "soffice (libreoffice-writer) is not installed";
    const QString pdf = path(QStringLiteral("survey.pdf"));
    ASSERT_TRUE(QFile::exists(pdf)) << run.err.toStdString();
    const int pages = pdfPages(pdf);
    if (pages < 0)
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    ASSERT_GT(pages, 1);
    for (int page = 2; page <= pages; ++page) // the first holds the picture
        EXPECT_FALSE(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page),
                                                           QStringLiteral("-l"), QString::number(page), pdf,
                                                           QStringLiteral("-")})
                         .out.trimmed()
                         .isEmpty())
            << "page " << page << " of " << pages;

    const QStringList words = pdfText(pdf).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Two geophone tables and the shots table name their columns.
    EXPECT_EQ(words.count(QStringLiteral("Elevation")), 3) << words.filter(QStringLiteral("lev")).join(' ').toStdString();
    EXPECT_EQ(words.count(QStringLiteral("Observed")), 7);
    EXPECT_EQ(words.count(QStringLiteral("TravelTime")), 14);
    EXPECT_EQ(words.count(QStringLiteral("X")), 3) << words.filter(QStringLiteral("X")).join(' ').toStdString();
    EXPECT_EQ(words.count(QStringLiteral("(m)")), 6) << "X and Elevation in three tables";
    EXPECT_EQ(words.count(QStringLiteral("ID:geophone#")), 2) << words.filter(QStringLiteral("ID")).join(' ').toStdString();
    // The columns have the widths the report gives them: each record name
    // stays whole in the shots table and in the header of its shot's column
    // (shots 0, 2, 4 and 6 were recorded in shot_A, the others in shot_B).
    EXPECT_EQ(words.count(QStringLiteral("shot_A.sg2")), 4 + 4);
    EXPECT_EQ(words.count(QStringLiteral("shot_B.sg2")), 3 + 3);
    // Measured / computed with 6 significant digits, each figure whole in
    // its cell, the longest ones too.
    EXPECT_EQ(words.count(QStringLiteral("0.00123125")), 6) << "the pick at the geophone 8 s of shots 0 to 5";
    EXPECT_TRUE(words.contains(QStringLiteral("0.00223125")));
    EXPECT_TRUE(words.contains(QStringLiteral("0.0111111")));
    EXPECT_TRUE(words.contains(QStringLiteral("0.0102313")));
    EXPECT_FALSE(words.contains(QStringLiteral("0.001")));
    EXPECT_FALSE(words.contains(QStringLiteral("0.011")));
}

namespace {

// A line of 60 geophones 2 m apart with 31 shots, each on its own record:
// the table of the PDF report has 34 columns and 60 rows.
class LongLineReportTest : public ProjectReportTest {
protected:
    void SetUp() override
    {
        ProjectReportTest::SetUp();
        std::vector<Point2D> spread;
        for (int i = 0; i < 60; ++i)
            spread.push_back({2.0 * i, 100.0 + 0.1 * i});
        doc.goephonesStringSet = {spread};
        doc.ttArray.clear();
        doc.traceSets.clear();
        for (int s = 0; s < 31; ++s) {
            std::vector<double> times;
            for (int i = 0; i < 60; ++i)
                times.push_back(0.002 + 0.0004 * std::abs(2.0 * i - (4.0 * s - 1.0)));
            TravelTime tt = shot(s, s, 4.0 * s - 1.0, times);
            tt.ttCalcolati = times;
            doc.ttArray.push_back(tt);
            TraceSet set;
            set.filename = QStringLiteral("/field/line7/shot_%1.sg2").arg(s + 1, 2, 10, QLatin1Char('0')).toStdString();
            doc.traceSets.push_back(set);
        }
        doc.has_tomographic_info = true;
    }
};

// Words of one page as pdftotext places them: text and height in points.
struct PageWord {
    QString text;
    double height = 0;
};

std::vector<PageWord> pageWords(const QString& pdf, int page)
{
    const ToolRun run = runTool(QStringLiteral("pdftotext"),
                                {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                 QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    std::vector<PageWord> words;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(run.out); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), m.captured(4).toDouble() - m.captured(2).toDouble()});
    }
    return words;
}

// Share of the page's width between its leftmost and rightmost dark pixel.
double inkWidthShare(const QImage& page)
{
    int left = page.width(), right = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0.0 : double(right - left + 1) / page.width();
}

TEST_F(LongLineReportTest, TableRunsOverReadablePagesWithEveryShotAndGeophone)
{
    const QString file = path(QStringLiteral("long.pdf"));
    std::string why;
    ASSERT_TRUE(report::writePdf(file.toStdString(), doc, content, {}, &why)) << why;
    const int pages = pdfPages(file);
    if (pages < 0 || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdfinfo and pdftoppm (poppler-utils) are not installed";
    ASSERT_GE(pages, 3) << "the title page and more than one table page";
    ASSERT_LE(pages, 1 + 12) << "not one page per few rows";

    const ToolRun sizes = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QString::number(pages), file});
    std::map<QString, int> shotHeaders, geophoneRows;
    int headerRows = 0;
    for (int page = 2; page <= pages; ++page) {
        EXPECT_TRUE(sizes.out.contains(QRegularExpression(QStringLiteral("Page +%1 size: +842 x 1191 pts").arg(page))))
            << "page " << page << " is A3 portrait";
        double smallest = 1e9;
        for (const PageWord& w : pageWords(file, page)) {
            if (w.text.startsWith(QLatin1String("shot_")))
                ++shotHeaders[w.text];
            if (QRegularExpression(QStringLiteral("^\\d+:0$")).match(w.text).hasMatch())
                ++geophoneRows[w.text];
            if (w.text == QLatin1String("ID:geophone#"))
                ++headerRows;
            smallest = std::min(smallest, w.height);
        }
        // Body text is drawn at 6 points at the least (its box a little taller).
        EXPECT_GE(smallest, 5.5) << "page " << page;

        QTemporaryDir pictures;
        ASSERT_TRUE(runTool(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), QStringLiteral("-f"),
                             QString::number(page), QStringLiteral("-l"), QString::number(page),
                             QStringLiteral("-singlefile"), file, pictures.filePath(QStringLiteral("page"))})
                        .exitCode == 0);
        const QImage picture(pictures.filePath(QStringLiteral("page.png")));
        ASSERT_FALSE(picture.isNull());
        EXPECT_GT(inkWidthShare(picture), 0.8) << "page " << page << ": the table spans the page";
    }
    // Every shot's column has its header on at least one page, its record
    // name whole; every geophone has one row in each group of columns.
    EXPECT_EQ(shotHeaders.size(), 31u);
    for (int s = 1; s <= 31; ++s)
        EXPECT_GE(shotHeaders[QStringLiteral("shot_%1.sg2").arg(s, 2, 10, QLatin1Char('0'))], 1) << s;
    ASSERT_EQ(geophoneRows.size(), 60u);
    const int groups = geophoneRows.begin()->second;
    EXPECT_GE(groups, 2) << "31 shots do not fit across one readable page";
    for (const auto& [id, count] : geophoneRows)
        EXPECT_EQ(count, groups) << id.toStdString();
    EXPECT_EQ(headerRows, pages - 1) << "the header row heads every table page";
}

TEST_F(ProjectReportTest, SmallTableKeepsItsOnePage)
{
    const QString file = path(QStringLiteral("small.pdf"));
    ASSERT_TRUE(report::writePdf(file.toStdString(), doc, content, {}));
    const int pages = pdfPages(file);
    if (pages < 0)
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_EQ(pages, 2);
    const std::vector<PageWord> words = pageWords(file, 2);
    ASSERT_FALSE(words.empty());
    // Drawn scaled to fit the page: the body's 10 points come out larger than 6.
    for (const PageWord& w : words)
        if (w.text == QLatin1String("2:0"))
            EXPECT_GT(w.height, 6.5);
}

} // namespace
