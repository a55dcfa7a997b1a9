// The section views of a report are coloured with the palette the section
// view shows them with: the example's two-layer survey inverted and written
// into PDF and ODT reports from the menu, the pages printed with pdftoppm and
// the pictures taken out of the ODT package, their pixels compared with the
// palette's colours. The ODT, laid out by LibreOffice, keeps every heading on
// the page of its picture; a stopped report leaves no file.

#include "ui_quovera_mainwindows.h" // generated for this executable too

#include "session_fixture.h"

#include "contourlines_dialog.h"
#include "grid.h"
#include "selectexport.h"
#include "section_colours.h"
#include "vtkviewer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <map>
#include <set>

namespace {

const QString examplePicks = QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte");

constexpr double slowLayer = 600.0;  // m/s, down to 5 m below the grid top
constexpr double fastLayer = 2000.0; // m/s, beneath

// How far a pixel is from grey: white, black and grey ones are background,
// axes and text.
int colourfulness(const QColor& p)
{
    return std::max({p.red(), p.green(), p.blue()}) - std::min({p.red(), p.green(), p.blue()});
}

bool runTool(const QString& tool, const QStringList& arguments, QString* error, QString* out = nullptr)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(180000) || p.exitCode() != 0) {
        *error = tool + QStringLiteral(": ") + QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

// The report's check box of each section view, by display mode.
std::map<int, QCheckBox*> sectionBoxes(selectExport& d)
{
    return {{5, d.checkProf},          {4, d.checkProfRays},          {9, d.checkProfGradientRays},
            {15, d.checkProfLaplacianRays}, {7, d.checkProfGradient}, {13, d.checkProfLaplacian},
            {2, d.checkProfIsolines},  {3, d.checkProfIsolinesFilled}, {8, d.checkProfGradientIsolines},
            {14, d.checkProfLaplacianIsolines}};
}

// Chooses the report's contents and presses OK.
int chooseContents(QDialog& d, bool travelTimes, const std::set<int>& modes)
{
    auto* choice = dynamic_cast<selectExport*>(&d);
    if (!choice)
        return int(QDialog::Rejected);
    choice->checkTT->setChecked(travelTimes);
    choice->checkTraces->setChecked(false);
    for (auto& [mode, box] : sectionBoxes(*choice)) {
        EXPECT_TRUE(box->isEnabled() || !modes.count(mode)) << "view " << mode << " cannot be chosen";
        box->setChecked(modes.count(mode) > 0);
    }
    choice->buttonBox->button(QDialogButtonBox::Ok)->click();
    return choice->result();
}

// Section views in report order with their headings.
const std::vector<std::pair<int, QString>> reportViews = {
    {5, QStringLiteral("Velocity Profile")},
    {4, QStringLiteral("Velocity Profile with Ray Paths")},
    {9, QStringLiteral("Vertical Gradient with Ray Paths")},
    {15, QStringLiteral("Laplacian Gradient with Ray Paths")},
    {7, QStringLiteral("Vertical Gradient Profile")},
    {13, QStringLiteral("Laplacian Gradient Profile")},
    {2, QStringLiteral("Velocity Profile with Isolines")},
    {3, QStringLiteral("Velocity Profile with Filled Isolines")},
    {8, QStringLiteral("Vertical Gradient with Isolines")},
    {14, QStringLiteral("Laplacian Gradient with Isolines")},
};

class ReportSectionColours : public SessionTest {
protected:
    // The example's picks on a grid of `cellSide` metres and `rows` rows,
    // inverted from the menu: a slow layer over a fast one.
    std::unique_ptr<Quovera_MainWindows> twoLayerWindow(double cellSide, int rows)
    {
        auto w = start();
        w->settings.aiFilterEnabled = false;
        w->resize(1200, 800);
        w->show();
        TomoDocument& doc = w->tomoDoc;
        EXPECT_EQ(doc.loadTravelTimes(examplePicks), 0);
        const double length = doc.prepareGridGeometry();
        EXPECT_TRUE(doc.initGrid(static_cast<int>(length / cellSide), rows, cellSide, 4));
        w->set_actions_enabled(true);
        answerDialog = [](QDialog& d) {
            if (d.objectName() == QLatin1String("runTomography_Dialog")) {
                d.findChild<QSpinBox*>("extIter_edit")->setValue(5);
                d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
                return d.result();
            }
            return int(QDialog::Rejected);
        };
        w->form()->actionRun_tomography_inversion->trigger();
        EXPECT_TRUE(doc.has_tomographic_info);
        return w;
    }

    // Contour lines on the velocity from the menu, equally spaced.
    void showContourLines(Quovera_MainWindows& w)
    {
        answerDialog = [](QDialog& d) {
            auto* dialog = dynamic_cast<contourlines_dialog*>(&d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->findChild<QCheckBox*>(QStringLiteral("equallySpacedCB"))->click();
            dialog->findChild<QSpinBox*>(QStringLiteral("spinBox"))->setValue(8);
            return int(QDialog::Accepted);
        };
        w.form()->actionShow_Contour_Lines->trigger();
        ASSERT_EQ(w.form()->vtk_widget->showType, ProfileShowType::VelocityContours);
    }

    // Writes the report with the chosen contents (the velocity section
    // alone unless told) through the menu.
    QString writeReport(Quovera_MainWindows& w, QAction* action, const QString& name, bool travelTimes = false,
                        const std::set<int>& modes = {5})
    {
        answerDialog = [travelTimes, modes](QDialog& d) { return chooseContents(d, travelTimes, modes); };
        const QString path = files.filePath(name);
        prompter.clear();
        prompter.answerFile(path);
        action->trigger();
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
        return path;
    }

    // The coloured pixels of a report picture must be the palette's colours, and the
    // slow and the fast ends of the palette must both show: a section drawn
    // with another colour ramp puts its colours off the palette's path.
    static void expectPaletteColours(const QImage& picture, const ColorPalette& palette)
    {
        const PaletteShare share = paletteShare(picture, palette);
        ASSERT_GT(share.coloured, 1000) << "the section is drawn";
        EXPECT_GE(share.onPalette, share.coloured * 95 / 100) << "colours off the palette";
        // The fast layer is a thin band at the bottom of the coarse model (about
        // 5 % of the section drawn at one scale across and down); a section drawn
        // with another ramp leaves an end colour out altogether.
        EXPECT_GT(share.lowEnd, share.coloured / 40) << "the slow layer in the palette's low colours";
        EXPECT_GT(share.highEnd, share.coloured / 40) << "the fast layer in the palette's high colours";
    }

    // How the coloured pixels of a picture (sampled every second pixel) lie
    // on the palette's ramp.
    struct PaletteShare {
        int coloured = 0, onPalette = 0, lowEnd = 0, highEnd = 0;
        std::size_t lowest = 0, highest = 0, ramp = 1;
    };
    static PaletteShare paletteShare(const QImage& picture, const ColorPalette& palette)
    {
        PaletteShare out;
        if (picture.isNull())
            return out;
        std::vector<QColor> ramp;
        for (int i = 0; i <= 512; ++i)
            ramp.push_back(sectionColorForValue(palette, 5, i / 512.0));
        out.ramp = ramp.size();
        out.lowest = ramp.size();
        int coloured = 0, onPalette = 0, lowEnd = 0, highEnd = 0;
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2) {
                const QColor p = picture.pixelColor(x, y);
                if (colourfulness(p) < 60)
                    continue;
                ++coloured;
                int best = 1 << 30;
                std::size_t at = 0;
                for (std::size_t i = 0; i < ramp.size(); ++i)
                    if (const int d = colourDistance(p, ramp[i]); d < best) {
                        best = d;
                        at = i;
                    }
                if (best > 60)
                    continue;
                ++onPalette;
                lowEnd += at < ramp.size() / 4;
                highEnd += at > ramp.size() * 3 / 4;
                out.lowest = std::min(out.lowest, at);
                out.highest = std::max(out.highest, at);
            }
        std::printf("coloured %d, on the palette %d, low end %d, high end %d\n", coloured, onPalette, lowEnd,
                    highEnd);
        out.coloured = coloured;
        out.onPalette = onPalette;
        out.lowEnd = lowEnd;
        out.highEnd = highEnd;
        return out;
    }

    // Writes both reports of the window and checks their section pictures.
    void expectReportsInPaletteColours(Quovera_MainWindows& window)
    {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
        if (pdftoppm.isEmpty() || unzip.isEmpty())
            GTEST_SKIP() << "pdftoppm (poppler-utils) and unzip are needed to look at the pictures";

        const QString pdf = writeReport(window, window.form()->actionPDF, QStringLiteral("report.pdf"));
        QString error;
        ASSERT_TRUE(runTool(pdftoppm, {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), pdf,
                                       files.filePath(QStringLiteral("page"))},
                            &error))
            << error.toStdString();
        const QString odt = writeReport(window, window.form()->actionODT, QStringLiteral("report.odt"));
        ASSERT_TRUE(runTool(unzip, {QStringLiteral("-o"), odt, QStringLiteral("-d"), files.filePath(QStringLiteral("odt"))},
                            &error))
            << error.toStdString();

        // The pages as printed, the picture as stored in the ODT package.
        const ColorPalette palette = window.form()->vtk_widget->currentPalette();
        for (const QString& pattern : {QStringLiteral("page*.png"), QStringLiteral("odt/Pictures/*")}) {
            SCOPED_TRACE(pattern.toStdString());
            // The picture with the most colour: the section's page.
            QImage section;
            int most = -1;
            const QFileInfo where(files.filePath(pattern));
            for (const QFileInfo& f : QDir(where.path(), where.fileName()).entryInfoList(QDir::Files)) {
                const QImage image(f.absoluteFilePath());
                int colour = 0;
                for (int y = 0; y < image.height(); y += 4)
                    for (int x = 0; x < image.width(); x += 4)
                        colour += colourfulness(image.pixelColor(x, y)) >= 60;
                if (colour > most) {
                    most = colour;
                    section = image;
                }
            }
            expectPaletteColours(section, palette);
        }
    }

};

TEST_F(ReportSectionColours, PdfAndOdtShowThePaletteColours)
{
    auto w = twoLayerWindow(1.0, 12);
    expectReportsInPaletteColours(*w);
}

// Cells of 2 m: the transition between the layers spans many pixels, and
// every one of them must be a palette colour (blending the end colours
// instead would run green to red through olive, without the yellow between).
TEST_F(ReportSectionColours, CoarseCellsKeepThePaletteColours)
{
    auto w = twoLayerWindow(2.0, 5);
    expectReportsInPaletteColours(*w);
}

// Every section view a report can hold, each on a page of its own: its
// pixels lie on the palette's ramp and spread over it (a view coloured
// against another array's range comes out in one end colour, or black).
TEST_F(ReportSectionColours, EveryViewOfThePdfIsColouredOverThePalette)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is needed to look at the pages";
    auto w = twoLayerWindow(1.0, 12);
    // The isoline views can be chosen while the view shows contour lines.
    showContourLines(*w);
    std::set<int> all;
    for (const auto& [mode, heading] : reportViews)
        all.insert(mode);
    const QString pdf = writeReport(*w, w->form()->actionPDF, QStringLiteral("views.pdf"), false, all);
    QString error;
    ASSERT_TRUE(runTool(pdftoppm, {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf,
                                   files.filePath(QStringLiteral("view"))},
                        &error))
        << error.toStdString();
    const QFileInfoList pages =
        QDir(files.path(), QStringLiteral("view*.png")).entryInfoList(QDir::Files, QDir::Name);
    // Title page, one page per view, the table page.
    ASSERT_EQ(pages.size(), qsizetype(reportViews.size() + 2));
    const ColorPalette palette = w->form()->vtk_widget->currentPalette();
    for (std::size_t i = 0; i < reportViews.size(); ++i) {
        SCOPED_TRACE(reportViews[i].second.toStdString());
        const PaletteShare share = paletteShare(QImage(pages[qsizetype(i + 1)].absoluteFilePath()), palette);
        ASSERT_GT(share.coloured, 1000) << "the view is coloured";
        // Rays and contour lines lie over some cells.
        EXPECT_GE(share.onPalette, share.coloured * 80 / 100) << "colours off the palette";
        EXPECT_GT(share.highest - share.lowest, share.ramp / 2) << "the colours spread over the palette";
    }
}

// The ODT as LibreOffice lays it out: every page holds as many pictures as
// headings, so no heading is parted from its picture by a page break.
TEST_F(ReportSectionColours, OdtKeepsEveryHeadingWithItsPicture)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (soffice.isEmpty() || pdftotext.isEmpty() || pdfimages.isEmpty())
        GTEST_SKIP() << "LibreOffice and poppler-utils are needed to lay the document out";
    auto w = twoLayerWindow(1.0, 12);
    showContourLines(*w);
    std::set<int> all;
    for (const auto& [mode, heading] : reportViews)
        all.insert(mode);
    const QString odt = writeReport(*w, w->form()->actionODT, QStringLiteral("views.odt"), true, all);
    QString error;
    const QString profile = QUrl::fromLocalFile(files.filePath(QStringLiteral("lo-profile"))).toString();
    ASSERT_TRUE(runTool(soffice,
                        {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                         QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                         files.filePath(QStringLiteral("laid-out")), odt},
                        &error))
        << error.toStdString();
    const QString pdf = files.filePath(QStringLiteral("laid-out/views.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));

    // Pictures per page (masks left out).
    QString list;
    ASSERT_TRUE(runTool(pdfimages, {QStringLiteral("-list"), pdf}, &error, &list)) << error.toStdString();
    std::map<int, int> pictures;
    for (const QString& line : list.split(QLatin1Char('\n'))) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() > 2 && f[2] == QLatin1String("image"))
            ++pictures[f[0].toInt()];
    }
    // Headings per page: lines that read as a whole heading.
    QStringList headings = {QStringLiteral("Travel Times Diagram")};
    for (const auto& [mode, heading] : reportViews)
        headings << heading;
    // The text of every page, pages parted by form feeds.
    QString text;
    ASSERT_TRUE(runTool(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &error, &text))
        << error.toStdString();
    const QStringList pages = text.split(QLatin1Char('\f'));
    std::map<int, int> captions;
    int total = 0;
    for (int page = 1; page <= pages.size(); ++page) {
        for (const QString& line : pages[page - 1].split(QLatin1Char('\n')))
            if (headings.contains(line.trimmed()))
                ++captions[page];
        total += captions[page];
    }
    EXPECT_EQ(total, headings.size()) << "every heading is printed";
    int shown = 0;
    for (const auto& [page, count] : pictures)
        shown += count;
    EXPECT_EQ(shown, headings.size()) << "every picture is printed";
    for (int page = 1; page <= pages.size(); ++page)
        EXPECT_EQ(pictures[page], captions[page]) << "page " << page;
}

// The look chosen beside the contents: the background colour picked with the
// colour button fills the section picture's margins, and the choices stay
// for the next export.
TEST_F(ReportSectionColours, ChosenBackgroundAndColourBarReachThePicture)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is needed to look at the pages";
    auto w = twoLayerWindow(1.0, 12);
    const QColor chosen(255, 236, 200); // pale: no palette colour comes near it
    answerDialog = [](QDialog& d) {
        auto* choice = dynamic_cast<selectExport*>(&d);
        if (!choice)
            return int(QDialog::Rejected);
        choice->botton_background->click();
        choice->horizontalBarCB->setChecked(false);
        choice->fontScaleSpinBox->setValue(1.5);
        choice->more->setChecked(true);
        return chooseContents(d, false, {5});
    };
    const QString pdf = files.filePath(QStringLiteral("look.pdf"));
    prompter.clear();
    prompter.answerColor(chosen);
    prompter.answerFile(pdf);
    w->form()->actionPDF->trigger();
    EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
    EXPECT_EQ(w->exportBackground, chosen);
    EXPECT_FALSE(w->settings.savePngHColorbar);
    EXPECT_DOUBLE_EQ(w->exportFontScaleFactor, 1.5);
    EXPECT_EQ(w->exportFontScale, 2);

    QString error;
    ASSERT_TRUE(runTool(pdftoppm, {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                   QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
                                   pdf, files.filePath(QStringLiteral("look"))},
                        &error))
        << error.toStdString();
    const QFileInfoList pages = QDir(files.path(), QStringLiteral("look*.png")).entryInfoList(QDir::Files);
    ASSERT_EQ(pages.size(), 1);
    const QImage page(pages[0].absoluteFilePath());
    int background = 0, samples = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2) {
            ++samples;
            background += colourDistance(page.pixelColor(x, y), chosen) < 24;
        }
    EXPECT_GT(background, samples / 10) << "the chosen background around the section";
}

// Stopping the report from its progress dialog leaves no file, and an older
// file of that name as it was.
TEST_F(ReportSectionColours, StoppedReportLeavesNoFile)
{
    auto w = twoLayerWindow(1.0, 12);
    for (QAction* action : {w->form()->actionPDF, w->form()->actionODT}) {
        const bool pdf = action == w->form()->actionPDF;
        SCOPED_TRACE(pdf ? "PDF" : "ODT");
        const QString fresh = files.filePath(pdf ? QStringLiteral("fresh.pdf") : QStringLiteral("fresh.odt"));
        const QString older = files.filePath(pdf ? QStringLiteral("older.pdf") : QStringLiteral("older.odt"));
        {
            QFile f(older);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("older report");
        }
        for (const QString& path : {fresh, older}) {
            // Stop as soon as the progress dialog exists.
            bool offered = false;
            QTimer stopper;
            QObject::connect(&stopper, &QTimer::timeout, [&] {
                if (auto* progress = w->findChild<QProgressDialog*>()) {
                    offered = true;
                    progress->cancel();
                }
            });
            stopper.start(0);
            answerDialog = [](QDialog& d) { return chooseContents(d, true, {5, 4, 7, 13}); };
            prompter.clear();
            prompter.answerFile(path);
            action->trigger();
            stopper.stop();
            EXPECT_TRUE(offered) << "progress with a stop button";
            EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
        }
        // No file, and no temporary one beside it.
        EXPECT_TRUE(QDir(files.path(), QFileInfo(fresh).fileName() + QLatin1Char('*')).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(QDir(files.path(), QFileInfo(older).fileName() + QLatin1Char('*')).entryList(QDir::Files).size(),
                  1)
            << "the older report alone";
        QFile f(older);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("older report"));
    }
}

} // namespace
