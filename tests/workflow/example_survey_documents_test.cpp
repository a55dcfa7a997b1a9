// The documents of a session on the example survey, read by independent
// programs: New from the five shot records, AI auto pick, geometry, grid,
// starting model and tomography, the GRM (automatic layers and phantoming)
// and boreholes imported from a CSV table, all through the menus. Then the
// project report as ODT laid out by LibreOffice, and a print layout exported
// as the program's own PDF and as DOCX, the DOCX laid out by LibreOffice and
// compared with the PDF on the printed pages.

#include "ui_quovera_mainwindows.h" // generated for this executable too

#include "session_fixture.h"

#include "../printlayout/page_marks.h"

#include "borehole_import_dialog.h"
#include "contourlines_dialog.h"
#include "dialogsetgeometry.h"
#include "grid.h"
#include "griddialog.h"
#include "length_spin_box.h"
#include "print_layout_editor.h"
#include "refraction_data.h"
#include "refractionprocessingdialog.h"
#include "runtomography_dialog.h"
#include "select_speed_dialog.h"
#include "selectexport.h"
#include "setgeographydialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const QString exampleFolder = QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/");

struct ToolOutput {
    bool found = false;
    int exitCode = -1;
    QString out;
    QString err;
};

ToolOutput runTool(const char* name, const QStringList& arguments, int timeoutMs = 120000)
{
    ToolOutput r;
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (program.isEmpty())
        return r;
    r.found = true;
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

bool haveTools(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty())
            return false;
    return true;
}

int pageCount(const QString& pdf)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool("pdfinfo", {pdf}).out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class ExampleSurveyDocuments : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        answerDialog = [this](QDialog& d) { return answer(d); };
    }

    // What the user chooses in each dialog of the session.
    int answer(QDialog& d)
    {
        const auto ok = [&d] {
            d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            return d.result();
        };
        if (dynamic_cast<DialogSetGeometry*>(&d))
            return acceptGeometry ? int(QDialog::Accepted) : int(QDialog::Rejected);
        if (auto* grid = dynamic_cast<gridDialog*>(&d)) {
            grid->findChild<LengthSpinBox*>("maxProf_edit")->setValue(12.0);
            grid->findChild<LengthSpinBox*>("celSize_edit")->setValue(0.5);
            grid->findChild<QSpinBox*>("numNode_edit")->setValue(6);
            grid->on_buttonBox_accepted();
            return grid->result();
        }
        if (dynamic_cast<select_speed_Dialog*>(&d))
            return ok();
        if (dynamic_cast<runTomography_Dialog*>(&d)) {
            d.findChild<QSpinBox*>("extIter_edit")->setValue(5);
            d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            return d.result();
        }
        if (auto* grm = qobject_cast<RefractionProcessingDialog*>(&d)) {
            // Layers chosen automatically, then the phantoming and the GRM;
            // the window is closed with its close button.
            grm->on_segmentRefractionButton_2_clicked();
            grm->on_pushAutoPhantButton_clicked();
            return int(QDialog::Rejected);
        }
        if (auto* boreholes = dynamic_cast<BoreholeImportDialog*>(&d)) {
            boreholes->loadFile(boreholeTable);
            boreholes->onAccept();
            return boreholes->result();
        }
        if (auto* choice = dynamic_cast<selectExport*>(&d)) {
            // The report as the dialog offers it, or with every view it can hold.
            if (everyView)
                for (QCheckBox* box : choice->findChildren<QCheckBox*>())
                    if (box->isEnabled() && box->objectName().startsWith(QLatin1String("checkProf")))
                        box->setChecked(true);
            choice->buttonBox->button(QDialogButtonBox::Ok)->click();
            return choice->result();
        }
        if (auto* contours = dynamic_cast<contourlines_dialog*>(&d)) {
            contours->findChild<QCheckBox*>(QStringLiteral("equallySpacedCB"))->click();
            contours->findChild<QSpinBox*>(QStringLiteral("spinBox"))->setValue(8);
            return int(QDialog::Accepted);
        }
        if (auto* geography = dynamic_cast<setGeographyDialog*>(&d))
            return placeExampleLine(*geography);
        if (std::strcmp(d.metaObject()->className(), "SettingDialog") == 0)
            return int(QDialog::Rejected);
        if (d.windowTitle() == QLatin1String("Export layout")) {
            auto* format = d.findChild<QComboBox*>(QStringLiteral("format"));
            auto* resolution = d.findChild<QComboBox*>(QStringLiteral("resolution"));
            format->setCurrentIndex(format->findData(layoutFormat));
            resolution->setCurrentIndex(resolution->findText(QString::number(layoutDpi)));
            return int(QDialog::Accepted);
        }
        // Parameters and summaries of the GRM steps, as proposed.
        return int(QDialog::Accepted);
    }

    static void trigger(QAction* action)
    {
        ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
    }

    // New, auto pick, geometry, grid, model, tomography, GRM and boreholes.
    std::unique_ptr<Quovera_MainWindows> exampleSession()
    {
        auto w = startShown();
        Ui_Quovera_MainWindows& menu = *w->ui;
        TomoDocument& doc = w->tomoDoc;

        QStringList shots;
        for (int k = 1; k <= 5; ++k)
            shots << exampleFolder + QStringLiteral("shot_%1.sg2").arg(k, 2, 10, QLatin1Char('0'));
        prompter.answerFiles(shots);
        trigger(menu.actionNew);
        EXPECT_EQ(doc.traceSets.size(), 5u);
        trigger(menu.actionAutoPick);
        acceptGeometry = true;
        trigger(menu.actionGeometry);
        trigger(menu.actionGrid);
        trigger(menu.actionDefine_model_velocity);
        prompter.clear();
        trigger(menu.actionRun_tomography_inversion);
        EXPECT_TRUE(doc.has_tomographic_info);

        prompter.clear();
        trigger(menu.actionRefraction);
        EXPECT_NE(w->refractionData, nullptr);
        if (w->refractionData)
            EXPECT_FALSE(w->refractionData->refractData.cData.empty()) << "the GRM computed depths";

        // Two boreholes on the line: sand over clay, the clay at 5 m.
        boreholeTable = files.filePath(QStringLiteral("boreholes.csv"));
        QFile table(boreholeTable);
        EXPECT_TRUE(table.open(QIODevice::WriteOnly));
        table.write("Borehole,X,Top,Base,Description\n"
                    "B1,10,0,5,sand\nB1,10,5,11,clay\n"
                    "B2,34,0,4.8,sand\nB2,34,4.8,10,clay\n");
        table.close();
        trigger(menu.actionImport_Boreholes);
        EXPECT_EQ(w->boreholeSet.boreholes.size(), 2u);
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
        return w;
    }

    // A document laid out and printed to PDF by LibreOffice, with a profile
    // of its own, into the folder "out"; the PDF's path, empty on failure.
    QString laidOutByLibreOffice(const QString& document, QString* why)
    {
        const QString folder = files.filePath(QStringLiteral("out"));
        const ToolOutput converted =
            runTool("soffice",
                    {QStringLiteral("-env:UserInstallation=") +
                         QUrl::fromLocalFile(files.filePath(QStringLiteral("lo"))).toString(),
                     QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                     QStringLiteral("pdf"), QStringLiteral("--outdir"), folder, document},
                    240000);
        const QString pdf = folder + QLatin1Char('/') + QFileInfo(document).completeBaseName() + QStringLiteral(".pdf");
        if (QFileInfo::exists(pdf))
            return pdf;
        *why = converted.err;
        return {};
    }

    bool acceptGeometry = false;
    bool everyView = false;
    QString boreholeTable;
    QString layoutFormat = QStringLiteral("pdf");
    int layoutDpi = 300;
};

// The project report as ODT, laid out by LibreOffice, with the views the
// dialog offers and again with contour lines shown (which adds the isoline
// views) and the geographic coordinates set:
// every page shows something, the table headers keep their words whole, and
// times have 6 significant digits, as the project holds them.
TEST_F(ExampleSurveyDocuments, OdtReportReadsWellInLibreOffice)
{
    if (!haveTools({"soffice", "pdfinfo", "pdftotext", "pdfimages", "python3"}))
        GTEST_SKIP() << "LibreOffice, poppler-utils and python3 are needed";
    auto w = exampleSession();
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "every view, geographic coordinates" : "the views offered");
        everyView = all;
        if (all) {
            // Contour lines shown, so that the report offers the isoline views too.
            trigger(w->ui->actionShow_Contour_Lines);
            trigger(w->ui->actionSet_geography_coordinates);
        }
        const QString odt = files.filePath(all ? QStringLiteral("everything.odt") : QStringLiteral("report.odt"));
        prompter.clear();
        prompter.answerFile(odt);
        trigger(w->ui->actionODT);
        ASSERT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
        ASSERT_TRUE(QFileInfo::exists(odt));

        QString why;
        const QString pdf = laidOutByLibreOffice(odt, &why);
        ASSERT_FALSE(pdf.isEmpty()) << why.toStdString();
        const int pages = pageCount(pdf);
        ASSERT_GT(pages, 2);

        // Pictures per page, from pdfimages' list (page, number, type, ...).
        std::map<int, int> pictures;
        for (const QString& line : runTool("pdfimages", {QStringLiteral("-list"), pdf}).out.split(QLatin1Char('\n'))) {
            const QStringList f = line.simplified().split(QLatin1Char(' '));
            if (f.size() > 2 && f[2] == QLatin1String("image"))
                ++pictures[f[0].toInt()];
        }
        int shown = 0;
        for (const auto& [page, count] : pictures)
            shown += count;
        for (int page = 1; page <= pages; ++page) {
            const QString text = runTool("pdftotext", {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                       QString::number(page), pdf, QStringLiteral("-")})
                                     .out.trimmed();
            EXPECT_TRUE(!text.isEmpty() || pictures[page] > 0) << "page " << page << " of " << pages << " is empty";
        }
        std::printf("ODT report of the example survey (%s): %d pictures on %d pages in LibreOffice\n",
                    all ? "every view" : "views offered", shown, pages);

        const QString text = runTool("pdftotext", {pdf, QStringLiteral("-")}).out;
        const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // The shots table and one geophone table (five shots) name their
        // columns; each record's name is whole in both and in the heading of
        // its seismogram.
        EXPECT_EQ(words.count(QStringLiteral("Elevation")), 2) << words.filter(QStringLiteral("lev")).join(' ').toStdString();
        EXPECT_EQ(words.count(QStringLiteral("X")), 2) << words.filter(QStringLiteral("X")).join(' ').toStdString();
        EXPECT_EQ(words.count(QStringLiteral("(m)")), 4) << "X and Elevation in metres in both tables";
        EXPECT_EQ(words.count(QStringLiteral("Observed")), 5);
        EXPECT_EQ(words.count(QStringLiteral("TravelTime")), 10);
        EXPECT_EQ(words.count(QStringLiteral("ID:geophone#")), 1) << words.filter(QStringLiteral("ID")).join(' ').toStdString();
        for (int k = 1; k <= 5; ++k) {
            const QString name = QStringLiteral("shot_%1.sg2").arg(k, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(words.count(name), 3) << name.toStdString();
        }
        EXPECT_EQ(words.contains(QStringLiteral("Easting")), all);

        // Every measured / computed pair in seconds, with 6 significant
        // digits: the document's cells hold the pairs the project holds, and
        // LibreOffice shows each of their figures (a pair may wrap in its cell).
        QStringList expected;
        QStringList figures;
        const TomoDocument& doc = w->tomoDoc;
        for (std::size_t g = 0; g < doc.goephonesStringSet[0].size(); ++g)
            for (const TravelTime& tt : doc.ttArray) {
                const QString measured = QString::number(tt.getMisurato(std::uint32_t(g)), 'g', 6);
                const QString computed = QString::number(tt.getCalcolato(std::uint32_t(g)), 'g', 6);
                expected << measured + QStringLiteral(" / ") + computed;
                figures << measured << computed;
            }
        EXPECT_EQ(expected.size(), 5 * 24);
        EXPECT_TRUE(std::any_of(figures.begin(), figures.end(), [](const QString& f) { return f.size() > 5; }))
            << "some time needs more than three decimals";
        const ToolOutput content =
            runTool("python3", {QStringLiteral("-c"),
                                QStringLiteral("import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1])"
                                               ".read('content.xml').decode('utf-8'))"),
                                odt});
        QString cells = content.out;
        cells.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
        QStringList pairs;
        static const QRegularExpression pair(
            QStringLiteral("(-?\\d+(?:\\.\\d+)?(?:e[-+]\\d+)?) / (-?\\d+(?:\\.\\d+)?(?:e[-+]\\d+)?)"));
        for (auto it = pair.globalMatch(cells); it.hasNext();)
            pairs << it.next().captured(0);
        EXPECT_EQ(pairs, expected) << "row after row, shot after shot";
        for (const QString& figure : figures)
            EXPECT_TRUE(words.contains(figure)) << figure.toStdString();
    }
}

// The print layout a user composes: a title block, a text of two lines
// turned by 20 degrees and the spread-geometry table with every geophone
// and shot. The DOCX laid out by LibreOffice against the program's own PDF:
// the title block's words, the turned text with both its lines and every
// table row within a millimetre.
TEST_F(ExampleSurveyDocuments, LayoutDocxInLibreOfficeMatchesThePdf)
{
    if (!haveTools({"soffice", "pdftoppm", "pdftotext"}))
        GTEST_SKIP() << "LibreOffice and poppler-utils are needed";
    auto w = exampleSession();
    trigger(w->printLayoutAction);
    printlayout::PrintLayoutEditor* editor = w->printLayoutEditor;
    ASSERT_NE(editor, nullptr);
    printlayout::PrintLayout& layout = *editor->editedLayout();
    layout.name = "Example survey";
    printlayout::LayoutPage& page = *editor->currentPage();
    page.page.paperSize = printlayout::PaperA3;
    page.page.orientation = 0;
    editor->addElement(printlayout::ElementTitleBlock);
    editor->addElement(printlayout::ElementText);
    editor->addElement(printlayout::ElementGeometry);
    ASSERT_EQ(page.elements.size(), 3u);
    printlayout::LayoutElement& title = page.elements[0];
    title.x = 180;
    title.y = 20;
    title.w = 100;
    title.h = 60;
    title.titleBlockFields[3].valueTemplate = "Field crew";
    printlayout::LayoutElement& turned = page.elements[1];
    turned.x = 30;
    turned.y = 40;
    turned.w = 120;
    turned.text.content = "Two layers beneath a hilly ground\nShots and geophones every 2 m";
    turned.text.fontSize = 14;
    turned.text.color = {220, 0, 0, 255};
    turned.rotation = 20;
    printlayout::LayoutElement& table = page.elements[2];
    table.x = 30;
    table.y = 110;
    table.w = 120;
    table.h = 200;
    table.text.color = {0, 0, 200, 255};
    table.geometry.displayMode = 1;
    table.geometry.showShots = true;
    editor->rebuildAll();

    const auto exportAs = [&](const char* format, const QString& name) {
        layoutFormat = QString::fromLatin1(format);
        const QString path = files.filePath(name);
        prompter.clear();
        prompter.answerFile(path);
        editor->exportLayout();
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u) << format;
        EXPECT_TRUE(QFileInfo::exists(path)) << format;
        return path;
    };
    const QString own = exportAs("pdf", QStringLiteral("sheet.pdf"));
    const QString docx = exportAs("docx", QStringLiteral("sheet.docx"));
    QString why;
    const QString theirs = laidOutByLibreOffice(docx, &why);
    ASSERT_FALSE(theirs.isEmpty()) << why.toStdString();

    // Title block texts: native text in both files, compared by word boxes.
    const auto ownWords = pagemarks::wordBoxes(runTool("pdftotext", {QStringLiteral("-bbox"), own, "-"}).out);
    const auto loWords = pagemarks::wordBoxes(runTool("pdftotext", {QStringLiteral("-bbox"), theirs, "-"}).out);
    const double pointsPerMm = 72.0 / 25.4;
    double worstWord = 0.0;
    for (const char* word : {"Example", "survey", "Project", "File", "Date", "Author", "Field", "crew", "RMSE"}) {
        SCOPED_TRACE(word);
        ASSERT_TRUE(ownWords.count(word) && loWords.count(word));
        const QRectF a = ownWords.at(word), b = loWords.at(word);
        worstWord = std::max({worstWord, std::abs(a.center().y() - b.center().y()) / pointsPerMm,
                              std::abs(a.left() - b.left()) / pointsPerMm});
        EXPECT_NEAR(b.center().y(), a.center().y(), pointsPerMm);
        EXPECT_NEAR(b.left(), a.left(), pointsPerMm);
    }

    const int dpi = 150;
    ASSERT_EQ(runTool("pdftoppm", {"-r", QString::number(dpi), "-png", own, files.filePath("own")}).exitCode, 0);
    ASSERT_EQ(runTool("pdftoppm", {"-r", QString::number(dpi), "-png", theirs, files.filePath("lo")}).exitCode, 0);
    const QImage mine(files.filePath("own-1.png")), shown(files.filePath("lo-1.png"));
    ASSERT_FALSE(mine.isNull());
    ASSERT_FALSE(shown.isNull());
    const double px = dpi / 25.4;

    // The turned text with both its lines.
    const auto red = [](QColor c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; };
    const pagemarks::Blob a = pagemarks::blobOf(mine, dpi, red), b = pagemarks::blobOf(shown, dpi, red);
    ASSERT_GT(a.count, 500);
    EXPECT_NEAR(b.count, a.count, 0.25 * a.count) << "both lines";
    EXPECT_NEAR(b.centre.x(), a.centre.x(), 1.0);
    EXPECT_NEAR(b.centre.y(), a.centre.y(), 1.0);
    EXPECT_NEAR(b.box.top(), a.box.top(), 1.0);
    EXPECT_NEAR(b.box.bottom(), a.box.bottom(), 1.0);

    // Every row of the table: the title, the header and the 29 rows.
    const QRect area(int(table.x * px), int(table.y * px), int(table.w * px), int(table.h * px));
    const auto blue = [](QColor c) { return c.blue() > 120 && c.red() < 110 && c.green() < 110; };
    const std::vector<int> rowsOwn = pagemarks::rowBands(mine, area, blue);
    const std::vector<int> rowsLo = pagemarks::rowBands(shown, area, blue);
    EXPECT_EQ(rowsOwn.size(), 2u + 24u + 5u);
    ASSERT_EQ(rowsLo.size(), rowsOwn.size());
    double drift = 0.0;
    for (std::size_t i = 0; i < rowsOwn.size(); ++i) {
        drift = std::max(drift, std::abs(rowsLo[i] - rowsOwn[i]) / px);
        EXPECT_NEAR(rowsLo[i], rowsOwn[i], px) << "row " << i;
    }
    std::printf("DOCX in LibreOffice against the PDF: words within %.2f mm, table rows within %.2f mm, "
                "turned text centre %.2f / %.2f mm apart\n",
                worstWord, drift, std::abs(b.centre.x() - a.centre.x()), std::abs(b.centre.y() - a.centre.y()));
}

} // namespace
