// The PDF report of a long line written from the menu: 60 geophones and 31
// shots, each on its own record. Its geophone table runs over A3 pages at a
// size that can be read, every page checked with pdftotext and pdftoppm.

#include "ui_quovera_mainwindows.h" // generated for this executable too

#include "session_fixture.h"

#include "selectexport.h"

#include <QCheckBox>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>

namespace {

// Runs a tool and returns what it printed. A tool that cannot start, takes over two minutes or
// exits with an error gives an empty string, so callers notice a failure by the text or file they
// miss afterwards.
QString toolOutput(const QString& tool, const QStringList& arguments)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One spread of 60 geophones 2 m apart; 31 shots every 4 m, each with its
// record and picks on every geophone.
void fillLongLine(TomoDocument& doc)
{
    std::vector<Point2D> spread;
    // Geophones stand at x = 0, 2, ... 118 m and rise 0.1 m each, from 100 to 105.9 m.
    for (int i = 0; i < 60; ++i)
        spread.push_back({2.0 * i, 100.0 + 0.1 * i});
    doc.goephonesStringSet = {spread};
    for (int s = 0; s < 31; ++s) {
        TravelTime t;
        t.indexStesa = 0;
        // The record's index in traceSets: each pass adds one pick set and one record, so the two
        // lists stay in step as long as the document starts empty.
        t.traceSetID = s;
        // Shots stand at x = -1, 3, ... 119 m. These are odd, so no shot falls on a geophone and
        // each offset is at least 1 m.
        t.shotPos2d = {4.0 * s - 1.0, 100.0};
        // 2 ms plus 0.4 ms per metre, in the order of the geophones: the first shot gives 2.4 ms
        // at 1 m and 49.2 ms at the last geophone, 119 m away.
        for (const Point2D& g : spread)
            t.ttMisurati.push_back(0.002 + 0.0004 * std::abs(g.x - t.shotPos2d.x));
        // Equal to the picks, so the document has calculated times without an inversion run.
        t.ttCalcolati = t.ttMisurati;
        doc.ttArray.push_back(t);
        TraceSet set;
        set.filename = QStringLiteral("/field/line7/shot_%1.sg2").arg(s + 1, 2, 10, QLatin1Char('0')).toStdString();
        doc.traceSets.push_back(set);
    }
}

using LongLineReport = SessionTest;

TEST_F(LongLineReport, PdfTableOfThirtyOneShotsReadsOnA3Pages)
{
    for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " (poppler-utils) is not installed";
    auto w = startShown();
    fillLongLine(w->tomoDoc);
    w->set_actions_enabled(true);
    // The table alone: no picture chosen.
    answerDialog = [](QDialog& d) {
        auto* choice = dynamic_cast<selectExport*>(&d);
        if (!choice)
            return int(QDialog::Rejected);
        // The profile boxes are found by their English text, so this choice holds only while the
        // window is in English.
        for (QCheckBox* box : choice->findChildren<QCheckBox*>())
            if (box == choice->checkTT || box == choice->checkTraces || box->text().startsWith(QLatin1String("Profile")))
                box->setChecked(false);
        choice->accept();
        return int(QDialog::Accepted);
    };
    const QString pdf = files.filePath(QStringLiteral("line.pdf"));
    prompter.answerFile(pdf);
    w->form()->actionPDF->setEnabled(true);
    w->form()->actionPDF->trigger();
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);

    const QString info = toolOutput(QStringLiteral("pdfinfo"), {pdf});
    const auto pagesMatch = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // Also the place where a failed pdfinfo shows up, since its empty output has no page count.
    ASSERT_TRUE(pagesMatch.hasMatch()) << info.toStdString();
    const int pages = pagesMatch.captured(1).toInt();
    ASSERT_GE(pages, 3) << "the title page and the table over more than one page";
    // Given a page range, pdfinfo prints one size line per page, padded with spaces, which the
    // pattern's " +" allows for. A3 is 297 x 420 mm, or 842 x 1191 points when rounded.
    const QString sizes = toolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                QStringLiteral("-l"), QString::number(pages), pdf});
    QStringList words;
    // Starts at 2 because page 1 is the title page and holds no table.
    for (int page = 2; page <= pages; ++page) {
        EXPECT_TRUE(sizes.contains(QRegularExpression(QStringLiteral("Page +%1 size: +842 x 1191 pts").arg(page))))
            << "page " << page << " is A3 portrait";
        // The closing "-" sends the text to standard output, where toolOutput() reads it.
        const QString text = toolOutput(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), pdf, QStringLiteral("-")});
        const QStringList pageWords = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        EXPECT_TRUE(pageWords.contains(QStringLiteral("ID:geophone#"))) << "page " << page << " has the header row";
        words += pageWords;

        // The table spans the page instead of a narrow strip down its left side.
        const QString picture = files.filePath(QStringLiteral("page%1").arg(page));
        // With -singlefile the picture gets no page number, so its name is exactly the given one
        // plus ".png". At 30 dpi an A3 page is about 351 pixels wide, enough to measure how far
        // the table reaches.
        toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                                                QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                QString::number(page), QStringLiteral("-singlefile"), pdf, picture});
        const QImage image(picture + QStringLiteral(".png"));
        ASSERT_FALSE(image.isNull()) << "page " << page;
        // Starting values that any dark pixel replaces. On a blank page right - left stays
        // negative and the width check fails.
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // For a page 351 pixels wide the dark pixels must span more than 280.
        EXPECT_GT(right - left, image.width() * 8 / 10) << "page " << page;
    }
    // Record names and geophone numbers read whole, none broken letter by letter.
    for (int s = 1; s <= 31; ++s)
        EXPECT_TRUE(words.contains(QStringLiteral("shot_%1.sg2").arg(s, 2, 10, QLatin1Char('0')))) << "shot " << s;
    // Geophones count from 0, so 59 is the last of the 60. Finding it twice means that the shot
    // columns were split into groups and the geophone column repeated for each.
    EXPECT_GE(words.count(QStringLiteral("59:0")), 2) << "the last geophone in every group of shot columns";
}

} // namespace
