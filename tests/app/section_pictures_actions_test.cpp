// What the user sees of the section through the main window: a palette
// range typed into the palette dialog, screenshots whose texts grow with the
// scale, and the image set drawn by either picture writer.
#include "app_fixture.h"

#include "grid.h"
#include "marlixgui/widgets/colorpalettewidget.h"
#include "palettedialog.h"
#include "print_layout_views.h"
#include "section_export.h"
#include "selectexport.h"
#include "set_screenshot_scale_dialog.h"
#include "vtkviewer.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

#include <vtkColorTransferFunction.h>
#include <vtkContourFilter.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

class SectionPictures : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(out.isValid());
        w = start();
        // 300 m/s at the top, 100 m/s more per 1 m row.
        w->tomoDoc.g = new Grid(10, 40, 3, 1.0, [](double) { return 0.0; },
                                [](int r, int) { return 1.0 / (300.0 + 100.0 * r); });
        w->tomoDoc.has_tomographic_info = true;
        w->showTomographicSection(5);
        for (QAction* a : w->findChildren<QAction*>())
            a->setEnabled(true);
    }
    void TearDown() override
    {
        w.reset();
        AppTest::TearDown();
    }
    vtkViewer* view() { return w->form()->vtk_widget; }
    QString path(const QString& name) const { return out.filePath(name); }
    // A screenshot through the menu at the given scale, written to the named file.
    QImage screenshot(int scale, const QString& name)
    {
        answerDialog = [scale](QDialog& d) {
            auto* s = dynamic_cast<set_screenshot_scale_dialog*>(&d);
            if (!s)
                return int(QDialog::Rejected);
            s->screenshot_scale_SpinBox->setValue(scale);
            return int(QDialog::Accepted);
        };
        const QString file = path(name);
        prompter.answerFile(file);
        w->form()->actionScreenshot->trigger();
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir out;
    std::unique_ptr<Quovera_MainWindows> w;
};

void typeInto(QDoubleSpinBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

bool dark(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }

// Height in rows of the first run of rows with dark pixels from the top of
// the picture, within its left half (where the view puts its title).
int titleHeight(const QImage& image)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.height() / 3; ++y) {
        bool any = false;
        for (int x = 0; x < image.width() / 2 && !any; ++x)
            any = dark(image.pixel(x, y));
        if (any) {
            if (first < 0)
                first = y;
            last = y;
        } else if (first >= 0 && y - last > 2) {
            break;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

int darkCount(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += dark(image.pixel(x, y));
    return n;
}

} // namespace

TEST_F(SectionPictures, APaletteRangeTypedInTheDialogColoursTheSection)
{
    answerDialog = [](QDialog& d) {
        auto* dialog = dynamic_cast<PaletteDialog*>(&d);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        typeInto(dialog->colorpalette->maxValueBox, QStringLiteral("9000"));
        typeInto(dialog->colorpalette->minValueBox, QStringLiteral("5000"));
        return int(QDialog::Accepted);
    };
    w->form()->actionPalette->trigger();
    EXPECT_DOUBLE_EQ(w->palettes.getCurrentPalette().min_db, 5000.0);
    EXPECT_DOUBLE_EQ(w->palettes.getCurrentPalette().max_db, 9000.0);
    EXPECT_DOUBLE_EQ(view()->currentPalette().min_db, 5000.0);
    // The colour bar and the cells follow: every velocity of the model
    // (300 .. 1200 m/s) is now below the range and takes the first colour.
    const ColorPalette& p = view()->currentPalette();
    vtkColorTransferFunction* f = view()->colorTransferFunction();
    ASSERT_NE(f, nullptr);
    const GradientColorPoint& first = p.color_gradient.front();
    for (double v : {300.0, 1200.0, 5000.0}) {
        double rgb[3];
        f->GetColor(v, rgb);
        EXPECT_NEAR(rgb[0], first.mr, 1e-6) << v;
        EXPECT_NEAR(rgb[1], first.mg, 1e-6) << v;
        EXPECT_NEAR(rgb[2], first.mb, 1e-6) << v;
    }
    ColorPaletteWidget* editor = w->findChild<ColorPaletteWidget*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_DOUBLE_EQ(editor->minValueBox->value(), 5000.0);
}

TEST_F(SectionPictures, ScreenshotTextsGrowWithTheScale)
{
    w->form()->tabWidget->setCurrentIndex(2);
    view()->resize(500, 300);
    std::map<int, QImage> shots;
    for (int scale : {1, 3}) {
        shots[scale] = screenshot(scale, QStringLiteral("shot%1.png").arg(scale));
        ASSERT_EQ(shots[scale].size(), QSize(scale * view()->width(), scale * view()->height()));
    }
    const int small = titleHeight(shots[1]), large = titleHeight(shots[3]);
    ASSERT_GT(small, 4);
    EXPECT_NEAR(double(large) / small, 3.0, 0.6) << small << " -> " << large;
    // Texts, ticks and lines together: nine times the dark area, give or take.
    const double area = double(darkCount(shots[3])) / std::max(1, darkCount(shots[1]));
    EXPECT_GT(area, 7.0) << area;
    EXPECT_LT(area, 13.0) << area;
}

// Rows holding a dark pixel among the first `columns` columns, from row
// `from` up to `to`.
int darkRows(const QImage& image, int from, int to, int columns)
{
    int rows = 0;
    for (int y = from; y < to; ++y) {
        bool any = false;
        for (int x = 0; x < columns && !any; ++x)
            any = dark(image.pixel(x, y));
        rows += any ? 1 : 0;
    }
    return rows;
}

// The title of `large` is `scale` times as high as that of `plain`, give or
// take a fifth.
void expectTitleScaled(const QImage& plain, const QImage& large, double scale)
{
    const int small = titleHeight(plain), enlarged = titleHeight(large);
    ASSERT_GT(small, 4);
    EXPECT_NEAR(enlarged / (small * scale), 1.0, 0.2) << small << " -> " << enlarged << " at " << scale;
}

// Above 4096 pixels a side the picture is still one window of its size: the
// title stays in the band above the section, as large as the scale makes it.
TEST_F(SectionPictures, ScreenshotsBeyondFourThousandPixelsKeepTheTitleAtTheTop)
{
    w->form()->tabWidget->setCurrentIndex(2);
    view()->resize(600, 300);
    const QImage plain = screenshot(1, QStringLiteral("plain.png"));
    ASSERT_EQ(plain.size(), QSize(600, 300));
    const QImage large = screenshot(7, QStringLiteral("large.png"));
    ASSERT_EQ(large.size(), QSize(4200, 2100));
    const QImage reduced = large.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const QImage* image : {&plain, &reduced}) {
        SCOPED_TRACE(image == &plain ? "plain" : "enlarged");
        // The title in the top band left of the middle; beside the section,
        // left of its axis labels, nothing dark.
        EXPECT_GT(darkRows(*image, 0, 40, 100), 5);
        EXPECT_EQ(darkRows(*image, 110, 190, 60), 0);
    }
    expectTitleScaled(plain, large, 7.0);
}

// A screenshot wider than the graphics can draw in one window, or of more
// pixels than Qt reads back, is refused with the size asked for and the
// limit, and no file is written.
TEST_F(SectionPictures, AScreenshotBeyondWhatCanBeDrawnIsRefusedWithTheLimit)
{
    w->form()->tabWidget->setCurrentIndex(2);
    const int side = SectionScene::largestWindowSide();
    ASSERT_GT(side, 0);
    struct Case {
        QSize view;
        int scale;
        QString limit;
    };
    const Case cases[] = {{QSize(side / 10 + 100, 100), 10, QString::number(side)},
                          {QSize(1200, 1000), 8, QStringLiteral("67 million pixels")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view.width());
        view()->resize(c.view);
        const QString wanted = QStringLiteral("%1 x %2").arg(c.scale * c.view.width()).arg(c.scale * c.view.height());
        EXPECT_TRUE(screenshot(c.scale, QStringLiteral("refused.png")).isNull());
        EXPECT_FALSE(QFile::exists(path("refused.png")));
        ASSERT_FALSE(prompter.calls().empty());
        const auto& report = prompter.calls().back();
        EXPECT_EQ(report.kind, PromptService::Kind::Warning);
        EXPECT_TRUE(report.text.contains(wanted)) << report.text.toStdString();
        EXPECT_TRUE(report.text.contains(c.limit)) << report.text.toStdString();
        QFile::remove(path("refused.png"));
    }
}

// The print layout's section pictures are screenshots too: enlarged, their
// texts grow with them.
TEST_F(SectionPictures, LayoutSectionPicturesGrowTheirTextsWithTheScale)
{
    w->form()->tabWidget->setCurrentIndex(2);
    view()->resize(500, 300);
    ProjectLayoutViews views;
    views.section = view();
    std::map<int, QImage> shots;
    for (int scale : {1, 3}) {
        const QString file = path(QStringLiteral("layout%1.png").arg(scale));
        ASSERT_TRUE(views.saveSectionScreenshot(file, scale));
        shots[scale] = QImage(file).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shots[scale].size(), QSize(scale * view()->width(), scale * view()->height()));
    }
    const int small = titleHeight(shots[1]), large = titleHeight(shots[3]);
    ASSERT_GT(small, 4);
    EXPECT_NEAR(double(large) / small, 3.0, 0.6) << small << " -> " << large;
}

// Large layout pictures are screenshots of one window as well; one wider
// than the graphics draw is taken at the largest scale they can.
TEST_F(SectionPictures, LargeLayoutSectionPicturesKeepTheirTitleAndFitTheGraphics)
{
    w->form()->tabWidget->setCurrentIndex(2);
    const int side = SectionScene::largestWindowSide();
    ASSERT_GT(side, 0);
    ProjectLayoutViews views;
    views.section = view();
    struct Case {
        QSize view;
        double scale;
    };
    for (const Case& c : {Case{QSize(600, 300), 7.0}, Case{QSize(side / 7 + 200, 200), 7.0}}) {
        SCOPED_TRACE(c.view.width());
        view()->resize(c.view);
        const QString plainFile = path("layout_plain.png"), largeFile = path("layout_large.png");
        ASSERT_TRUE(views.saveSectionScreenshot(plainFile, 1.0));
        ASSERT_TRUE(views.saveSectionScreenshot(largeFile, c.scale));
        const QImage plain = QImage(plainFile).convertToFormat(QImage::Format_RGB32);
        const QImage large = QImage(largeFile).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(plain.size(), c.view);
        ASSERT_FALSE(large.isNull());
        EXPECT_LE(large.width(), side);
        const double scale = double(large.width()) / plain.width();
        EXPECT_GT(scale, std::min(c.scale, double(side) / c.view.width()) - 0.01);
        EXPECT_NEAR(large.height(), plain.height() * scale, 1.0);
        expectTitleScaled(plain, large, scale);
    }
}

TEST_F(SectionPictures, TheImageSetUsesTheWriterChosenInTheDialog)
{
    for (bool newEngine : {true, false}) {
        SCOPED_TRACE(newEngine ? "new engine" : "first engine");
        answerDialog = [newEngine](QDialog& d) {
            auto* s = dynamic_cast<selectExport*>(&d);
            if (!s)
                return int(QDialog::Rejected);
            EXPECT_TRUE(s->newRenderEngine->isChecked()); // the dialog's default
            s->newRenderEngine->setChecked(newEngine);
            s->checkProfGradient->setChecked(false);
            s->checkProfLaplacian->setChecked(false);
            s->basename->setText(newEngine ? "new" : "first");
            return int(QDialog::Accepted);
        };
        prompter.answerFile(out.path());
        w->form()->actionImages->trigger();
        const QImage image =
            QImage(path(newEngine ? "new_profile.png" : "first_profile.png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull());
        const QColor background = w->exportBackground;
        EXPECT_EQ(image.pixelColor(0, image.height() - 1), background);
        // Below the title band, 60 pixels of background all round for the
        // new writer; the first one fills the whole requested width.
        SectionExportOptions written;
        written.width = 4096;
        written.fontScale = w->exportFontScaleFactor;
        written.newEngine = newEngine;
        const int top = sectionTitleBandHeight(written);
        const QImage lower = image.copy(0, top, image.width(), image.height() - top);
        const QRect content = pictureContentBox(lower, background);
        ASSERT_TRUE(content.isValid());
        if (newEngine) {
            EXPECT_NEAR(content.left(), 60, 2);
            EXPECT_NEAR(image.width() - 1 - content.right(), 60, 2);
            EXPECT_NEAR(lower.height() - 1 - content.bottom(), 60, 2);
            EXPECT_NEAR(content.top(), 60, 2);
        } else {
            EXPECT_EQ(image.width(), 4096);
            EXPECT_GT(image.width() - 1 - content.right(), 60); // room right of the bar
        }
    }
}

namespace {

const QColor clayColour(200, 0, 200);

// A borehole with a clay column and a log in the middle of the 40 m line, the
// legend switched on, geophones on the crest and a ray through the model.
void boreholesRaysAndSymbols(Quovera_MainWindows& w)
{
    Borehole b;
    b.id = "BH1";
    b.x = 20;
    b.z = 0;
    b.totalDepth = 8;
    b.columnWidth = 2;
    BoreholeStratLayer clay;
    clay.top = 0;
    clay.base = 8;
    clay.description = "clay";
    clay.red = clayColour.red();
    clay.green = clayColour.green();
    clay.blue = clayColour.blue();
    b.layers.push_back(clay);
    BoreholeLog log;
    log.name = "SPT N";
    log.samples = {{1.0, 10.0}, {3.0, 25.0}, {5.0, 40.0}};
    b.logs.push_back(log);
    w.boreholeSet.boreholes = {b};
    w.boreholeSet.showStratigraphyLegend = true;
    w.form()->actionShow_Borehole_Stratigraphy_Legend->setChecked(true);
    w.tomoDoc.goephonesStringSet = {{{2.0, 0.0}, {12.0, 0.0}, {22.0, 0.0}, {32.0, 0.0}}};
    TravelTime shot;
    shot.shotPos2d = {0.0, 0.0};
    w.tomoDoc.ttArray = {shot};
    const int nodes = static_cast<int>(w.tomoDoc.g->nodes.size());
    w.tomoDoc.rays = {{0, nodes / 3, nodes / 2, nodes - 1}};
}

bool nearColour(const QColor& p, const QColor& c, int tol = 30)
{
    return std::abs(p.red() - c.red()) <= tol && std::abs(p.green() - c.green()) <= tol &&
           std::abs(p.blue() - c.blue()) <= tol;
}

int countNearColour(const QImage& image, const QColor& c, int tol = 30)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += nearColour(image.pixelColor(x, y), c, tol);
    return n;
}

QString runTool(const QString& program, const QStringList& args, int* code)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(120000);
    *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

} // namespace

TEST_F(SectionPictures, SvgAndDxfOfTheMenuCarryBoreholesWithRaysOrContours)
{
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
    const bool ezdxf = QFile::exists("/usr/bin/python3") &&
                       QProcess::execute("/usr/bin/python3", {"-c", "import ezdxf"}) == 0;
    if (rsvg.isEmpty() || !ezdxf)
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) or python3-ezdxf is not installed";
    w->form()->tabWidget->setCurrentIndex(2);
    boreholesRaysAndSymbols(*w);
    w->form()->actionShow_Boreholes->setChecked(false);
    w->form()->actionShow_Boreholes->trigger(); // checks and redraws
    ASSERT_TRUE(view()->showBoreholes);
    view()->contourFilter = makeContourFilter(view()->getGrid(), sectionArrayName(SectionArray::Velocity), {}, 4);
    const struct {
        int mode;
        const char* name;
    } cases[] = {{4, "rays"}, {2, "contours"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view()->showProfile(c.mode);
        // SVG: read back by librsvg, the borehole's clay among the section's colours.
        const QString svg = path(QStringLiteral("%1.svg").arg(c.name));
        prompter.clear();
        prompter.answerFile(svg);
        w->form()->actionSVG->trigger();
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
        ASSERT_TRUE(QFile::exists(svg));
        int code = 0;
        const QString png = path(QStringLiteral("%1_svg.png").arg(c.name));
        const QString said = runTool(rsvg, {"-o", png, svg}, &code);
        ASSERT_EQ(code, 0) << said.toStdString();
        EXPECT_GT(countNearColour(QImage(png), clayColour), 500);

        // DXF: read by ezdxf, its section picture carrying the clay as well.
        const QString dxf = path(QStringLiteral("%1.dxf").arg(c.name));
        prompter.clear();
        prompter.answerFile(dxf);
        w->form()->actionDXF->trigger();
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
        ASSERT_TRUE(QFile::exists(dxf));
        const QString read = runTool("/usr/bin/python3",
                                     {"-c", "import ezdxf, sys; d = ezdxf.readfile(sys.argv[1]); "
                                            "print(len([e for e in d.modelspace() if e.dxftype() == 'IMAGE']))",
                                      dxf},
                                     &code);
        ASSERT_EQ(code, 0) << read.toStdString();
        EXPECT_EQ(read.trimmed(), QStringLiteral("2"));
        const QImage profile(path(QStringLiteral("%1_profile.png").arg(c.name)));
        EXPECT_GT(countNearColour(profile, clayColour), 500);
    }
    // The view is still there and draws the boreholes.
    EXPECT_TRUE(view()->showBoreholes);
    EXPECT_EQ(view()->showType, 2);
}

TEST_F(SectionPictures, TheBoreholeLegendGrowsWithTheScreenshotScaleInsideTheSectionsCorner)
{
    w->form()->tabWidget->setCurrentIndex(2);
    view()->resize(600, 400);
    boreholesRaysAndSymbols(*w);
    w->form()->actionShow_Boreholes->setChecked(false);
    w->form()->actionShow_Boreholes->trigger();
    const auto colourful = [](const QColor& c) { return c.hsvSaturation() > 100 && c.value() > 40; };
    std::map<int, QRect> swatches;
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QImage shot = screenshot(scale, QStringLiteral("legend%1.png").arg(scale));
        // The legend's swatch: the clay's colour in the left third (the
        // borehole's column stands at the middle of the line).
        QRect swatch;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width() / 3; ++x)
                if (nearColour(QColor(shot.pixel(x, y)), clayColour))
                    swatch |= QRect(x, y, 1, 1);
        ASSERT_TRUE(swatch.isValid()) << "the legend is drawn";
        swatches[scale] = swatch;
        // The section shows to the left of the legend and below it, a dozen
        // pixels (times the scale) of it, before the axes' labels and the
        // blank below: the legend stands inside the section's corner.
        // Past the legend's background and its dark border, the run of the
        // section's pixels: coloured, or (the palette's top, at the bottom)
        // pale but not the white of the background.
        const auto runOfSection = [&](QPoint from, QPoint step) {
            QPoint p = from;
            while (shot.rect().contains(p) && QColor(shot.pixel(p)).lightness() > 100)
                p += step;
            while (shot.rect().contains(p) && QColor(shot.pixel(p)).lightness() <= 100)
                p += step;
            int run = 0;
            for (; shot.rect().contains(p); p += step) {
                const QColor c(shot.pixel(p));
                if (!colourful(c) && std::min({c.red(), c.green(), c.blue()}) >= 245)
                    break;
                ++run;
            }
            return run;
        };
        EXPECT_GE(runOfSection(QPoint(swatch.left() - 2, swatch.center().y()), QPoint(-1, 0)), 8 * scale);
        EXPECT_GE(runOfSection(QPoint(swatch.center().x(), swatch.bottom() + 2), QPoint(0, 1)), 8 * scale);
    }
    EXPECT_NEAR(double(swatches[2].width()) / swatches[1].width(), 2.0, 0.15);
    EXPECT_NEAR(double(swatches[2].height()) / swatches[1].height(), 2.0, 0.35); // inside the outline
}
