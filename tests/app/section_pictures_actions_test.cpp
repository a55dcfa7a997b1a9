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
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <vtkColorTransferFunction.h>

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
        answerDialog = [scale](QDialog& d) {
            auto* s = dynamic_cast<set_screenshot_scale_dialog*>(&d);
            if (!s)
                return int(QDialog::Rejected);
            s->screenshot_scale_SpinBox->setValue(scale);
            return int(QDialog::Accepted);
        };
        const QString file = path(QStringLiteral("shot%1.png").arg(scale));
        prompter.answerFile(file);
        w->form()->actionScreenshot->trigger();
        shots[scale] = QImage(file).convertToFormat(QImage::Format_RGB32);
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
