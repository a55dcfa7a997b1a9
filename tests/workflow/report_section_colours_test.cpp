// The velocity section of a report is coloured with the palette the section
// view shows: the example's two-layer survey inverted and written into PDF
// and ODT reports from the menu, the pages printed with pdftoppm and the
// picture taken out of the ODT package, their pixels compared with the
// palette's colours.

#include "ui_quovera_mainwindows.h" // generated for this executable too

#include "session_fixture.h"

#include "grid.h"
#include "report_contents_dialog.h"
#include "section_colours.h"
#include "vtkviewer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>

#include <cmath>
#include <cstdio>
#include <algorithm>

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

bool runTool(const QString& tool, const QStringList& arguments, QString* error)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *error = tool + QStringLiteral(": ") + QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    return true;
}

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

    // Writes the report with the velocity section only through the menu.
    QString writeReport(Quovera_MainWindows& w, QAction* action, const QString& name)
    {
        answerDialog = [](QDialog& d) {
            if (auto* choice = dynamic_cast<ReportContentsDialog*>(&d)) {
                choice->travelTimesBox->setChecked(false);
                choice->tracesBox->setChecked(false);
                for (auto& [mode, box] : choice->sectionBoxes)
                    box->setChecked(mode == 5);
                choice->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                return choice->result();
            }
            return int(QDialog::Rejected);
        };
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
        ASSERT_FALSE(picture.isNull());
        std::vector<QColor> ramp;
        for (int i = 0; i <= 512; ++i)
            ramp.push_back(sectionColorForValue(palette, 5, i / 512.0));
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
            }
        std::printf("coloured %d, on the palette %d, low end %d, high end %d\n", coloured, onPalette, lowEnd,
                    highEnd);
        ASSERT_GT(coloured, 1000) << "the section is drawn";
        EXPECT_GE(onPalette, coloured * 95 / 100) << "colours off the palette";
        EXPECT_GT(lowEnd, coloured / 20) << "the slow layer in the palette's low colours";
        EXPECT_GT(highEnd, coloured / 20) << "the fast layer in the palette's high colours";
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

} // namespace
