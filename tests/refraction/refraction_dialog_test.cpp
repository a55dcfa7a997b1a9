// The refraction window: the GRM run behind "- Build profiles -", the layer
// lists, the shot rows, the reciprocal-shot question and the exports, with
// the prompts and modal dialogs answered by the test.
#include "borehole_register.h"
#include "edittraveltimeswidget.h"
#include "file_size_limit.h"
#include "grm_processor.h"
#include "grm_survey.h"
#include "pick_states.h"
#include "profile_boreholes.h"
#include "refraction_report.h"
#include "refractiondialog_fixture.h"
#include "refractionlinesettingsdialog.h"
#include "refractionplot.h"
#include "selectreciprocalshotdialog_6.h"
#include "test_support.h"
#include "units.h"
#include "viewoptionswidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <QTextTable>

#include <cmath>
#include <functional>
#include <limits>

using namespace grmsurvey;

namespace {

// The GRM report of a record, as the window builds it for a survey of five shots.
void buildReport(QTextDocument& report, const refractionDataStructure& record)
{
    // Just the record and the shot count are set, so the report can be built and inspected without
    // the window or a file.
    GrmReportInput input;
    input.record = &record;
    input.shotCount = 5;
    buildGrmReport(report, input);
}

// The report's results table; null without one.
QTextTable* resultsTableOf(const QTextDocument& report)
{
    // Qt keeps a table as a child frame of the frame that holds it, so the cast picks tables out
    // of the other frames. The search covers the top level and stops at the first table; a table
    // placed earlier in the report would be returned instead.
    for (QTextFrame* frame : report.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    return nullptr;
}

} // namespace

TEST_F(RefractionDialogTest, BuildProfilesFillsThePlots)
{
    setUpSurvey(true);
    // The slot is called directly, as a click would do. That nothing was asked shows that the run
    // found reciprocal shots for both refractors by itself.
    dialog.on_pushAutoPhantButton_clicked();
    EXPECT_TRUE(asked.empty());
    const auto& vel = dialog.velocityPlot()->series;
    // One curve for each layer velocity; the size is asserted first because the next lines index
    // the series.
    ASSERT_EQ(vel.size(), 3u);
    EXPECT_EQ(vel[0].color, 0x008000);
    EXPECT_EQ(vel[1].color, 0x008080);
    EXPECT_EQ(vel[2].color, 0x800000);
    EXPECT_TRUE(dialog.velocityPlot()->autoYMin);
    const auto& profile = dialog.profilePlot()->series;
    ASSERT_EQ(profile.size(), 3u);
    EXPECT_EQ(profile[0].color, 0x000000);
    EXPECT_EQ(profile[1].color, 0x009900);
    EXPECT_EQ(profile[2].color, 0xAA0000);
    EXPECT_EQ(dialog.profilePlot()->legendVelocities.size(), 3u);
    EXPECT_EQ(dialog.profilePlot()->yLabel, "(m)");
    EXPECT_EQ(dialog.phantoms()->mode, editTravelTimesWidget::Phantoms);
    EXPECT_TRUE(dialog.phantoms()->readOnly);

    // Both refractors listed; the combo shows the chosen refractor's curves.
    ASSERT_EQ(dialog.functionLayerBox()->count(), 2);
    EXPECT_EQ(dialog.phantomLayerList()->count(), 2);
    const auto& cData = record.refractData.cData;
    // The first entry stands for the first refractor, index 0 in cData, and the second for index
    // 1.
    EXPECT_EQ(dialog.tvWidget()->curveValues, cData[0].tV);
    dialog.functionLayerBox()->setCurrentIndex(1);
    EXPECT_EQ(dialog.tvWidget()->curveValues, cData[1].tV);
    EXPECT_EQ(dialog.tgWidget()->curveValues, cData[1].tG);

    // With only the second refractor's phantoms left, "3" is the first item
    // and still shows the second refractor.
    for (double& t : record.phnt_A[0].time)
        t = refractionDataStructure::noPhantomTime;
    // The list is filled again from the phantoms that still hold times. Row 0 now means refractor
    // index 1, so the window must take the refractor from the entry itself; using the row number
    // would show cData[0] and make currentLayer 0 below.
    dialog.fillLayerList();
    ASSERT_EQ(dialog.functionLayerBox()->count(), 1);
    EXPECT_EQ(dialog.functionLayerBox()->itemText(0), "3");
    EXPECT_EQ(dialog.tvWidget()->curveValues, cData[1].tV);
    dialog.phantomLayerList()->setCurrentRow(0);
    EXPECT_EQ(dialog.phantoms()->currentLayer, 1);
}

TEST_F(RefractionDialogTest, ThirdLayerAskedAgainWithThePreviousShots)
{
    setUpSurvey(true);
    dialog.on_pushAutoPhantButton_clicked();
    ASSERT_TRUE(asked.empty());
    // The pair of the first run is kept here, because the second run writes to the record again
    // and the question must open on these shots.
    const int a3 = record.indexA_3;
    const int r3 = record.indexR_3;
    ASSERT_NE(a3, -1);
    ASSERT_NE(r3, -1);

    // A second run asks for the third layer's shots, preselected; the user
    // keeps them.
    answer = [&](SelectReciprocalShotDialog_6& d) {
        // A row number equals a shot index here only because all five shots are offered. With a
        // disabled shot in the list the item's data must be compared instead.
        EXPECT_EQ(d.directBox()->currentIndex(), a3);
        EXPECT_EQ(d.reverseBox()->currentIndex(), r3);
        EXPECT_EQ(d.directBox()->count(), 5);
        // The handler stands in for the user: it presses OK through the slot and then returns the
        // code that the modal call would have given.
        d.on_buttonBox_accepted();
        return int(QDialog::Accepted);
    };
    dialog.on_pushAutoPhantButton_clicked();
    ASSERT_EQ(asked.size(), 1u);
    // The single question concerns the third layer, so the first refractor's shots were settled
    // without asking.
    EXPECT_TRUE(asked[0].contains("third layer"));
    EXPECT_FALSE(record.refractData.cData[1].z.empty());
    EXPECT_EQ(dialog.profilePlot()->series.size(), 3u);

    // Declining keeps the first refractor only.
    answer = [](SelectReciprocalShotDialog_6&) { return int(QDialog::Rejected); };
    // The second refractor still has depths from the run before. Declining must clear them, or the
    // profile would go on drawing three series from outdated results.
    dialog.on_pushAutoPhantButton_clicked();
    EXPECT_FALSE(record.refractData.cData[0].z.empty());
    EXPECT_TRUE(record.refractData.cData[1].z.empty());
    EXPECT_EQ(dialog.profilePlot()->series.size(), 2u);
    EXPECT_EQ(dialog.functionLayerBox()->count(), 1); // only the refractor this run computed
    EXPECT_EQ(dialog.functionLayerBox()->itemText(0), "2");
}

// After a rerun the window lists only the refractors that run computed:
// neither a refractor whose picks are gone nor the refractors of a declined
// run keep the phantoms of the run before.
TEST_F(RefractionDialogTest, RerunListsOnlyTheRefractorsItComputed)
{
    // Each case runs the GRM once, applies its change to the record and runs again; listed is what
    // both layer lists must then show.
    struct Case {
        const char* name;
        std::function<void(refractionDataStructure&)> change;
        QStringList listed;
    };
    const Case cases[] = {
        {"layer-3 picks given to layer 2",
         [](refractionDataStructure& r) {
             for (auto& shot : r.ttLayer)
                 for (auto& l : shot.layer)
                     if (l == 3)
                         l = 2;
         },
         {"2"}},
        {"reciprocal shots declined", [](refractionDataStructure& r) { r.ttLayer[4].enabled = false; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = refractionDataStructure(); // no reciprocal shots of the case before
        setUpSurvey(true);
        // Drops the declining handler that the case before left behind, so that the first run of
        // this case does not use it.
        answer = {};
        dialog.on_pushAutoPhantButton_clicked();
        // Both refractors must be listed before the change, otherwise a short list afterwards
        // would prove nothing.
        ASSERT_EQ(dialog.phantomLayerList()->count(), 2);
        c.change(record);
        // In the second case the disabled last shot takes away the shot beyond the right end, so
        // the first refractor's shots are asked for. The refusal then leaves no refractor at all
        // and the expected list is empty.
        answer = [](SelectReciprocalShotDialog_6&) { return int(QDialog::Rejected); };
        dialog.on_pushAutoPhantButton_clicked();
        // The texts are gathered in order and compared as whole lists, so an extra, lost or
        // misplaced entry fails as well as a wrong one.
        QStringList phantoms, functions;
        for (int i = 0; i < dialog.phantomLayerList()->count(); ++i)
            phantoms << dialog.phantomLayerList()->item(i)->text();
        for (int i = 0; i < dialog.functionLayerBox()->count(); ++i)
            functions << dialog.functionLayerBox()->itemText(i);
        EXPECT_EQ(phantoms, c.listed);
        EXPECT_EQ(functions, c.listed);
    }
}

TEST_F(RefractionDialogTest, FirstRefractorAskedWhenNoShotBeyondTheRightEnd)
{
    // The last shot, at 71 m, lies inside the line, which runs to 94 m, so the run cannot choose
    // the reverse shot alone and has to ask.
    setUpSurvey(false, {-2.0, 23.0, 47.0, 71.0});
    answer = [](SelectReciprocalShotDialog_6& d) {
        EXPECT_EQ(d.directBox()->currentIndex(), 0); // no preselection
        d.directBox()->setCurrentIndex(0);
        // The first and last shots, at -2 m and 71 m, form the widest pair this survey offers.
        d.reverseBox()->setCurrentIndex(3);
        d.on_buttonBox_accepted();
        return int(QDialog::Accepted);
    };
    dialog.on_pushAutoPhantButton_clicked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].contains("second layer"));
    EXPECT_EQ(record.indexA, 0);
    EXPECT_EQ(record.indexR, 3);

    // Declining the first refractor leaves nothing to compute. The results of the accepted run
    // must go as well, while the two entries of cData remain so that code indexing them still
    // works.
    answer = [](SelectReciprocalShotDialog_6&) { return int(QDialog::Rejected); };
    dialog.on_pushAutoPhantButton_clicked();
    ASSERT_EQ(record.refractData.cData.size(), 2u);
    EXPECT_TRUE(record.refractData.cData[0].z.empty());
    EXPECT_TRUE(dialog.profilePlot()->series.empty());
}

TEST_F(RefractionDialogTest, ReciprocalShotsOfferedAmongUsableShotsOnly)
{
    setUpSurvey(false, {-2.0, 23.0, 47.0, 71.0});
    // With shot 1 disabled, row numbers and shot indices part ways from the second row on: rows 0,
    // 1, 2 stand for shots 0, 2, 3.
    record.ttLayer[1].enabled = false;
    std::vector<int> offered;
    answer = [&](SelectReciprocalShotDialog_6& d) {
        for (int i = 0; i < d.directBox()->count(); ++i)
            offered.push_back(d.directBox()->itemData(i).toInt());
        EXPECT_EQ(d.reverseBox()->count(), d.directBox()->count());
        d.directBox()->setCurrentIndex(0);
        d.reverseBox()->setCurrentIndex(2);
        d.on_buttonBox_accepted();
        return int(QDialog::Accepted);
    };
    dialog.on_pushAutoPhantButton_clicked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(offered, (std::vector<int>{0, 2, 3}));
    // The third item is shot 3, not the disabled shot 2 positions up.
    EXPECT_EQ(record.indexA, 0);
    EXPECT_EQ(record.indexR, 3);
    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 0u);
    // Depths and a finite first-layer velocity show that the chosen pair was really used for the
    // computation, not just stored.
    ASSERT_FALSE(record.refractData.cData[0].z.empty());
    EXPECT_TRUE(std::isfinite(record.refractData.v1));

    // A preselected shot is found by its index; one no longer usable is not
    // preselected.
    SelectReciprocalShotDialog_6 again(&doc, &record, "?", 3, 1);
    // The last two arguments are the direct and reverse shots to preselect. Shot 3 is in the list
    // and is found; shot 1 is disabled, so the reverse box stays on its first item, shot 0.
    EXPECT_EQ(again.directBox()->currentData().toInt(), 3);
    EXPECT_EQ(again.reverseBox()->currentData().toInt(), 0);
    // With no usable shot nothing can be chosen.
    for (auto& shot : record.ttLayer)
        shot.enabled = false;
    SelectReciprocalShotDialog_6 none(&doc, &record, "?");
    // Accepting an empty choice must give -1, the value that also means "no reciprocal shot" in
    // the record, and not index 0, which is a real shot.
    none.on_buttonBox_accepted();
    EXPECT_EQ(none.directIndex, -1);
    EXPECT_EQ(none.reverseIndex, -1);
}

TEST_F(RefractionDialogTest, ShotRowsToggleTheirOwnShot)
{
    setUpSurvey(false);
    // Shot 2 without picks carries the id 0 in the record, as older records do.
    for (double& t : doc.ttArray[2].ttMisurati)
        t = -1.0;
    record.rebuildFromDocument();
    // Shots 0 and 2 now carry the same id. A row that looked up its shot by id would switch shot
    // 0, so the checks below require rows to work by their position.
    record.ttLayer[2].shotID = 0;
    // The record was changed outside the window, so it is handed over again before the rows are
    // read.
    dialog.setRefractionData(&record);
    const auto& rows = dialog.shotRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1]->descriptionLabel()->text(), "ID 1 X: 23 m");
    EXPECT_EQ(rows[0]->descriptionLabel()->text(), "ID 0 X: -2 m");

    rows[2]->visibleBox()->setChecked(false);
    // Visibility belongs to the window and reaches just the plot; the enabled flag set next is
    // written to the record and reaches the plot too.
    EXPECT_EQ(dialog.travelTimes()->visibleShots, (std::vector<bool>{true, true, false, true, true}));
    rows[2]->enableBox()->setChecked(false);
    EXPECT_FALSE(record.ttLayer[2].enabled);
    EXPECT_TRUE(record.ttLayer[0].enabled);
    EXPECT_EQ(dialog.travelTimes()->enabledShots, (std::vector<bool>{true, true, false, true, true}));

    // Rebuilding shows every shot again and keeps the record's enabled flags.
    dialog.rebuildShotOptions();
    // The rows are fetched again because rebuilding may replace the widgets seen before.
    EXPECT_TRUE(dialog.shotRows()[2]->visibleBox()->isChecked());
    EXPECT_FALSE(dialog.shotRows()[2]->enableBox()->isChecked());
    EXPECT_EQ(dialog.travelTimes()->visibleShots, std::vector<bool>(5, true));

    // The unit system is global and the labels are written when the rows are built, so the change
    // needs a rebuild to show: 23 / 0.3048 = 75.46.
    units::setUnitSystem(1);
    dialog.rebuildShotOptions();
    EXPECT_EQ(dialog.shotRows()[1]->descriptionLabel()->text(), "ID 1 X: 75.46 ft");
    // Back to metres for the tests that follow. The check before it is an EXPECT, which does not
    // leave the function, so this line is reached even when that check fails.
    units::setUnitSystem(0);
}

TEST_F(RefractionDialogTest, LayerListAndBoreholeBox)
{
    setUpSurvey(false);
    // The rows are visited out of order so that each step changes the current row, since the list
    // signals only a real change. Row and layer number agree, with row 0 for unassigned picks.
    const std::pair<int, int> picks[] = {{2, 2}, {0, 0}, {3, 3}, {1, 1}};
    for (auto [row, layer] : picks) {
        dialog.layerList()->setCurrentRow(row);
        EXPECT_EQ(dialog.travelTimes()->currentLayer, layer) << row;
    }
    BoreholeSet none;
    // The overlay is asked for, but a set without boreholes must leave the box off and disabled.
    dialog.setBoreholes(&none, true);
    EXPECT_FALSE(dialog.boreholesBox()->isEnabled());
    EXPECT_FALSE(dialog.boreholesBox()->isChecked());
    EXPECT_FALSE(dialog.profilePlot()->showBoreholes);
    BoreholeSet one;
    one.boreholes.resize(1);
    one.boreholes[0].totalDepth = 10.0;
    dialog.setBoreholes(&one, true);
    EXPECT_TRUE(dialog.boreholesBox()->isChecked());
    EXPECT_TRUE(dialog.profilePlot()->showBoreholes);
    dialog.boreholesBox()->setChecked(false);
    EXPECT_FALSE(dialog.profilePlot()->showBoreholes);
    // A null set is accepted and disables the box just as an empty set does.
    dialog.setBoreholes(nullptr, true);
    EXPECT_FALSE(dialog.boreholesBox()->isEnabled());
}

TEST_F(RefractionDialogTest, AutomaticLayerSelectionRewritesTheLayers)
{
    setUpSurvey(false);
    for (auto& shot : record.ttLayer)
        std::fill(shot.layer.begin(), shot.layer.end(), 0);
    // A disabled shot is planted so that the end of the test can tell whether the rebuilt rows
    // took their flags from the record.
    record.ttLayer[1].enabled = false;
    dialog.rebuildShotOptions();

    // Cancelled parameters: nothing happens.
    std::vector<std::string> shown;
    // This handler receives the modal dialogs other than the reciprocal-shot question. Recording
    // the class names shows which dialogs opened and in what order.
    otherDialog = [&](QDialog& d) {
        shown.push_back(d.metaObject()->className());
        return int(QDialog::Rejected);
    };
    dialog.on_segmentRefractionButton_2_clicked();
    ASSERT_EQ(shown, std::vector<std::string>{"SegmentationParametersDialog"});
    // After a cancel there must be no message either, neither of success nor of failure.
    EXPECT_TRUE(prompter.calls().empty());

    otherDialog = [&](QDialog& d) {
        shown.push_back(d.metaObject()->className());
        return int(QDialog::Accepted);
    };
    dialog.on_segmentRefractionButton_2_clicked();
    // Both dialogs are accepted this time, the parameters first and the closing message last, so
    // the last name is the message box.
    EXPECT_EQ(shown.back(), "QMessageBox");
    // All layers were set to 0 above, so each value above 0 was assigned by this run. Five shots
    // at 48 receivers give at most 240; the bound of 150 leaves room for picks the method does not
    // assign.
    long assigned = 0;
    for (const auto& shot : record.ttLayer)
        for (std::int32_t l : shot.layer)
            assigned += l > 0;
    EXPECT_GT(assigned, 150);
    // The rows were rebuilt from the record, its enabled flags included.
    ASSERT_EQ(dialog.shotRows().size(), 5u);
    EXPECT_FALSE(dialog.shotRows()[1]->enableBox()->isChecked());
}

TEST_F(RefractionDialogTest, SegmentationSummaryInTheDetailsOfAShortBox)
{
    std::vector<double> shots;
    // Shots from -2 m to 90 m in steps of 4 m. With 24 of them the summary is long enough to
    // overfill a box that showed it as its main text.
    for (int i = 0; i < 24; ++i)
        shots.push_back(-2.0 + 4.0 * i);
    setUpSurvey(false, shots);
    QString text, details;
    int height = 0;
    otherDialog = [&](QDialog& d) {
        // The parameters dialog passes through the same handler and is merely accepted; the texts
        // are read from the message box.
        if (auto* box = qobject_cast<QMessageBox*>(&d)) {
            text = box->text();
            details = box->detailedText();
            // The box is laid out first, so that the hint measures it as the user would see it,
            // with the details folded away.
            box->adjustSize();
            height = box->sizeHint().height();
            EXPECT_EQ(box->windowTitle(), "Segmentation Completed");
            EXPECT_EQ(box->icon(), QMessageBox::Information);
        }
        return int(QDialog::Accepted);
    };
    dialog.on_segmentRefractionButton_2_clicked();
    EXPECT_EQ(text, "Automatic segmentation has been completed successfully.");
    // Every shot is summarised in the details, the box itself stays small.
    for (int i : {0, 12, 23})
        EXPECT_TRUE(details.contains(QStringLiteral("Shot %1:\n").arg(i))) << i;
    EXPECT_TRUE(details.contains("  Layer 2: 1000.0 - 3000.0 m/s\n"));
    // The height starts at 0, so this also proves that the message box was seen at all.
    EXPECT_GT(height, 0);
    EXPECT_LT(height, 500);
    EXPECT_TRUE(prompter.calls().empty());

    // The run and a cancelled run are both logged.
    otherDialog = [](QDialog&) { return int(QDialog::Rejected); };
    // The start is logged before the parameters are confirmed. The two runs therefore give two
    // start lines, one line for the cancel and one for the completed run.
    dialog.on_segmentRefractionButton_2_clicked();
    QFile log(folder.filePath("test.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    EXPECT_EQ(lines.count("Starting automatic segmentation with velocity constraints"), 2);
    EXPECT_EQ(lines.count("Segmentation cancelled by user"), 1);
    EXPECT_EQ(lines.count("Advanced segmentation with velocity constraints completed successfully"), 1);
}

TEST_F(RefractionDialogTest, CsvExportThroughTheDialog)
{
    setUpSurvey(false);
    dialog.on_pushAutoPhantButton_clicked();
    const QString path = folder.filePath("results.csv");
    // The answers are queued before the slot runs, because it asks for the file and the separator
    // while it is still executing.
    prompter.answerFile(path);
    prompter.answerText(";");
    dialog.on_pushButton_clicked();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // A header and one line for each of the 48 receivers.
    ASSERT_EQ(lines.size(), 49);
    EXPECT_EQ(lines[0], "X_(m);Elev_(m);z_(m);z2_(m);tV;tV2;tG;tG2;V1_(m/s);V2_(m/s);V3_(m/s)");
    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 0u);

    // A target that cannot be written is reported.
    prompter.answerFile(folder.path());
    prompter.answerText(",");
    dialog.on_pushButton_clicked();
    EXPECT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
}

TEST_F(RefractionDialogTest, PngStacksVelocityAboveProfile)
{
    setUpSurvey(false);
    dialog.on_pushAutoPhantButton_clicked();
    const QString path = folder.filePath("profile.png");
    prompter.answerFile(path);
    dialog.on_exportRefPNGButton_clicked();
    const QImage image(path);
    // Two plots of 833 rows each, stacked without a gap; the row ranges below rely on this split.
    ASSERT_EQ(image.size(), QSize(1500, 1666));
    EXPECT_EQ(dialog.lastExportDir, folder.path());
    // The profile's filled layers lie in the lower half only.
    auto count = [&](int from, int to, QRgb colour) {
        // Every second pixel in each direction is sampled, so a count stands for about four times
        // as many pixels: 10000 means roughly 40000. The mask drops the alpha byte before the
        // colours are compared.
        long n = 0;
        for (int y = from; y < to; y += 2)
            for (int x = 0; x < image.width(); x += 2)
                n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
        return n;
    };
    EXPECT_GT(count(833, 1666, 0x008080), 10000);
    // The upper half may hold some of this colour, because the second velocity curve is drawn in
    // it too. The test therefore rules out a filled area, not every pixel.
    EXPECT_EQ(count(0, 833, 0x008080) > 10000, false);
    // The V1 curve (dark green, antialiased) in the upper half.
    long green = 0;
    for (int y = 0; y < 833; ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The curve is thin and its edges are blended with the background, so every pixel is
            // read and a range of greens counts instead of one exact value.
            const QColor c = image.pixelColor(x, y);
            green += c.green() > 60 && c.red() < 40 && c.blue() < 40;
        }
    EXPECT_GT(green, 200);
    // The export must not leave the plot on screen in its enlarged state.
    EXPECT_FALSE(dialog.profilePlot()->enlarge);

    // Without results the picture is still written at its size.
    RefractionProcessingDialog empty;
    // This window has no record or survey, so both plots are drawn without data.
    prompter.answerFile(folder.filePath("empty.png"));
    empty.on_exportRefPNGButton_clicked();
    EXPECT_EQ(QImage(folder.filePath("empty.png")).size(), QSize(1500, 1666));
}

namespace {

QString runTool(const QString& program, const QStringList& args, int timeoutMs = 60000)
{
    // Returns what the program wrote to standard output. A program that does not start or exceeds
    // the time limit gives an empty string, so a caller looking for a text in it fails instead of
    // hanging.
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_F(RefractionDialogTest, PdfReportHoldsTitleAndTable)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    setUpSurvey(true);
    // The export must also work in a window without a logger.
    dialog.logger = nullptr;
    dialog.on_pushAutoPhantButton_clicked();
    // The name has no suffix; the report must get one and be written as line1.pdf.
    prompter.answerFile(folder.filePath("line1"));
    dialog.on_exportReportButton_clicked();
    const QString pdf = folder.filePath("line1.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(prompter.count(PromptService::Kind::Information), 1u);
    const QString text = runTool("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.contains("GRM Refraction Analysis Report"));
    EXPECT_TRUE(text.contains("Results Data Table"));
    EXPECT_TRUE(text.contains("Tv1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Elev"));
    EXPECT_TRUE(text.contains("Layer 3:"));
    const QString info = runTool("pdfinfo", {pdf});
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    // The page count drives the loop below, so the test stops here if it could not be read.
    ASSERT_TRUE(pages.hasMatch());
    // Three figures on pages of their own and at least one page of text.
    EXPECT_GE(pages.captured(1).toInt(), 4);
    EXPECT_TRUE(info.contains("595")); // A4 width in points
    // Each figure starts its own page ("fi" may come out as a ligature).
    for (const char* heading : {"Velocity Pro", "Refraction Pro", "Travel Times"}) {
        int found = 0;
        for (int page = 1; page <= pages.captured(1).toInt(); ++page) {
            const QString n = QString::number(page);
            // Giving the same number as first and last page extracts that page alone. Because the
            // text is trimmed, startsWith means that the heading is the first thing printed on the
            // page; a figure pushed down by other text would not be counted.
            const QString pageText = runTool("pdftotext", {"-f", n, "-l", n, pdf, "-"}).trimmed();
            if (pageText.startsWith(heading))
                ++found;
        }
        EXPECT_EQ(found, 1) << heading;
    }
}

namespace {

long countNear(const QImage& image, int fromY, int toY, QColor colour)
{
    // Each channel may differ by up to 12, which absorbs smoothing and scaling: (243, 255, 12)
    // still counts as yellow, (242, 255, 0) does not. The rows run from fromY up to but not
    // including toY and are clamped to the image, so pixelColor is never asked for a row outside
    // it.
    long n = 0;
    for (int y = std::max(0, fromY); y < std::min(toY, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) <= 12 && std::abs(c.green() - colour.green()) <= 12 &&
                 std::abs(c.blue() - colour.blue()) <= 12;
        }
    return n;
}

} // namespace

TEST_F(RefractionDialogTest, BoreholeStrataInThePictureAndTheReport)
{
    setUpSurvey(false);
    dialog.logger = nullptr;
    dialog.on_pushAutoPhantButton_clicked();
    BoreholeSet set;
    set.boreholes = colouredBorehole();
    dialog.setBoreholes(&set, true);

    // On screen.
    dialog.profilePlot()->resize(900, 600);
    // grab() draws the widget into a pixmap without the window being shown. The borehole must
    // appear with its strata and its thin blue log, which is why the least count is small.
    const QImage screen = dialog.profilePlot()->grab().toImage();
    for (const QColor& c : {QColor(255, 255, 0), QColor(255, 0, 255), QColor(0, 0, 255)})
        EXPECT_GT(countNear(screen, 0, screen.height(), c), 30) << c.name().toStdString();

    // The PNG: both strata of the column (and their legend) in the profile half.
    const QString png = folder.filePath("profile.png");
    prompter.answerFile(png);
    dialog.on_exportRefPNGButton_clicked();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    // The velocity plot fills the upper half and the profile the lower. Neither stratum's colour
    // is used by a velocity curve, so exactly zero pixels can be demanded above the middle.
    const int half = image.height() / 2;
    for (const QColor& c : {QColor(255, 255, 0), QColor(255, 0, 255)}) {
        EXPECT_GT(countNear(image, half, image.height(), c), 200) << c.name().toStdString();
        EXPECT_EQ(countNear(image, 0, half, c), 0) << c.name().toStdString();
    }

    // The report's profile page, rendered by poppler.
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    prompter.answerFile(folder.filePath("report.pdf"));
    dialog.on_exportReportButton_clicked();
    ASSERT_TRUE(QFile::exists(folder.filePath("report.pdf")));
    QProcess pdftoppm;
    // pdftoppm writes one numbered PNG per page, each name starting with the given prefix, at 100
    // pixels per inch.
    pdftoppm.start("pdftoppm", {"-r", "100", "-png", folder.filePath("report.pdf"), folder.filePath("page")});
    ASSERT_TRUE(pdftoppm.waitForFinished(60000));
    // The counts are summed over all pages, so the test does not depend on which page holds the
    // profile. They are lower than for the PNG because the figure is scaled down to the page at
    // this resolution.
    long yellow = 0, magenta = 0;
    for (const QString& name : QDir(folder.path()).entryList({"page*.png"})) {
        const QImage page(folder.filePath(name));
        yellow += countNear(page, 0, page.height(), QColor(255, 255, 0));
        magenta += countNear(page, 0, page.height(), QColor(255, 0, 255));
    }
    EXPECT_GT(yellow, 20);
    EXPECT_GT(magenta, 20);

    // Without the overlay the report shows no borehole.
    dialog.boreholesBox()->setChecked(false);
    prompter.answerFile(folder.filePath("plain.pdf"));
    dialog.on_exportReportButton_clicked();
    QProcess plain;
    // A prefix of its own keeps these pages apart from those of the first report, which are still
    // in the folder and do show the borehole.
    plain.start("pdftoppm", {"-r", "100", "-png", folder.filePath("plain.pdf"), folder.filePath("plain")});
    ASSERT_TRUE(plain.waitForFinished(60000));
    long none = 0;
    for (const QString& name : QDir(folder.path()).entryList({"plain*.png"})) {
        const QImage page(folder.filePath(name));
        none += countNear(page, 0, page.height(), QColor(255, 0, 255));
    }
    EXPECT_EQ(none, 0);
}

TEST_F(RefractionDialogTest, OdtReportIsAnOpenDocument)
{
    if (QStandardPaths::findExecutable("python3").isEmpty())
        GTEST_SKIP() << "python3 is needed to list the package";
    setUpSurvey(false);
    dialog.on_pushAutoPhantButton_clicked();
    const QString odt = folder.filePath("report.odt");
    prompter.answerFile(odt);
    dialog.on_exportReportButton_clicked();
    ASSERT_TRUE(QFile::exists(odt));
    // An ODT file is a zip archive. Python's zipfile prints the names of its entries one per line,
    // which avoids the need for a zip reader in the test.
    const QString listing =
        runTool("python3", {"-c", "import sys,zipfile;print('\\n'.join(zipfile.ZipFile(sys.argv[1]).namelist()))", odt});
    const QStringList entries = listing.split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(entries.contains("content.xml"));
    EXPECT_TRUE(entries.contains("mimetype"));
    // One picture for each figure: velocities, profile and travel times.
    int images = 0;
    for (const QString& e : entries)
        images += e.startsWith("Pictures/");
    EXPECT_EQ(images, 3);

    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QString out = folder.filePath("converted");
    QProcess p;
    // A profile folder of its own keeps LibreOffice away from the user's settings and from an
    // instance that is already running, which could otherwise take over the request.
    p.start(soffice, {"-env:UserInstallation=file://" + folder.filePath("lo-profile"), "--headless", "--convert-to",
                      "pdf", "--outdir", out, odt});
    // The first start with an empty profile has to set it up, so the limit is longer than for the
    // other tools.
    ASSERT_TRUE(p.waitForFinished(180000));
    const QString converted = out + "/report.pdf";
    ASSERT_TRUE(QFile::exists(converted));
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty())
        EXPECT_TRUE(runTool("pdftotext", {converted, "-"}).contains("GRM Refraction Analysis Report"));
}

// Before the GRM has run the report holds no results table, nor its notes:
// it says there are no data, and so does the box after writing it. After a
// run the table is there and the box only tells where the report went.
TEST_F(RefractionDialogTest, ReportBeforeAnyRunHasNoTable)
{
    setUpSurvey(false);
    dialog.logger = nullptr;
    const QString none = QStringLiteral("No refraction data available for table generation.");
    // The order matters: the first pass sees the record before a run, and the second pass runs the
    // GRM on that same record.
    for (bool computed : {false, true}) {
        SCOPED_TRACE(computed);
        if (computed)
            dialog.on_pushAutoPhantButton_clicked();
        // The report is checked twice in each pass, first as a document built directly and then
        // through the window's export and its message.
        QTextDocument report;
        buildReport(report, record);
        EXPECT_EQ(resultsTableOf(report) != nullptr, computed);
        EXPECT_EQ(report.toPlainText().contains(none), !computed);
        EXPECT_EQ(report.toPlainText().contains(QStringLiteral("Table Notes:")), computed);

        const QString pdf = folder.filePath(computed ? QStringLiteral("after.pdf") : QStringLiteral("before.pdf"));
        // The message count starts again in each pass, so the single message expected below
        // belongs to this export.
        prompter.clear();
        prompter.answerFile(pdf);
        dialog.on_exportReportButton_clicked();
        ASSERT_TRUE(QFile::exists(pdf));
        ASSERT_EQ(prompter.count(PromptService::Kind::Information), 1u);
        const QString told = prompter.calls().back().text;
        EXPECT_TRUE(told.contains(pdf)) << told.toStdString();
        EXPECT_EQ(told.contains(none), !computed) << told.toStdString();
    }
}

// A name typed without a suffix takes the format of the filter the user chose.
TEST_F(RefractionDialogTest, ReportWithoutSuffixFollowsTheChosenFilter)
{
    setUpSurvey(false);
    dialog.logger = nullptr;
    dialog.on_pushAutoPhantButton_clicked();
    // written must exist and begin with magic, the signature of its format; other is the same name
    // with the wrong suffix and must not appear.
    struct Case {
        const char* name;
        const char* filter;
        const char* written;
        const char* other;
        QByteArray magic;
    };
    const Case cases[] = {
        {"odt", "OpenDocument Text (*.odt)", "as_odt.odt", "as_odt.pdf", "PK"},
        {"pdf", "PDF files (*.pdf)", "as_pdf.pdf", "as_pdf.odt", "%PDF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.answerFile(folder.filePath(QStringLiteral("as_") + c.name), c.filter);
        dialog.on_exportReportButton_clicked();
        QFile file(folder.filePath(c.written));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Reads just as many bytes as the signature has. The content is checked as well as the
        // name, since a PDF saved as .odt would pass a test of names alone.
        EXPECT_TRUE(file.read(c.magic.size()) == c.magic);
        EXPECT_FALSE(QFile::exists(folder.filePath(c.other)));
    }
}

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives no bytes, so a report that was removed also fails the
    // comparison with the earlier text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A disk that fills up while the report is written: the writer says so, the
// earlier report at that name keeps its bytes and no temporary file stays
// beside it, and the window warns instead of announcing success. With room
// on the disk the same report is written whole.
TEST_F(RefractionDialogTest, ReportOnAFullDiskKeepsTheEarlierFile)
{
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "file size limits need a Unix system";
#else
    setUpSurvey(false);
    dialog.logger = nullptr;
    dialog.on_pushAutoPhantButton_clicked();
    QTextDocument report;
    buildReport(report, record);

    struct Case {
        const char* suffix;
        bool (*write)(QTextDocument&, const QString&, QString*);
        QByteArray head, tail; // a whole file starts and ends so
    };
    const Case cases[] = {
        {"pdf", writeGrmReportPdf, "%PDF", "%%EOF"},
        {"odt", writeGrmReportOdt, "PK\x03\x04", "PK\x05\x06"}, // a zip with its closing directory
    };
    const QByteArray earlier = "an earlier report, still good";
    // The limit must lie between the sizes of the two files: the earlier text of 29 bytes fits,
    // while either report is cut off long before its end.
    constexpr rlim_t limit = 2 * 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        const QString path = folder.filePath(QStringLiteral("report.") + c.suffix);
        {
            QFile old(path);
            // The block closes the file, so the text is on disk before the writer starts.
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            ASSERT_EQ(old.write(earlier), earlier.size());
        }
        // Hidden files are listed too, since a temporary file may have a name starting with a dot.
        // Sorting makes the lists before and after comparable.
        const auto files = [&] { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
        const QStringList before = files();

        QString error;
        // Starts as true so that the check below can pass only on the value the writer returned.
        bool written = true;
        {
            // The limit holds just within this block; the checks that follow, and any output of
            // the test itself, run without it.
            testsupport::FileSizeLimit full(limit);
            ASSERT_TRUE(full.active());
            written = c.write(report, path, &error);
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(fileBytes(path), earlier);
        EXPECT_EQ(files(), before);

        // The prompter is not cleared between the two formats, so the second case starts with the
        // first one's warning and the test compares the increase.
        const std::size_t warnings = prompter.count(PromptService::Kind::Warning);
        prompter.answerFile(path);
        {
            testsupport::FileSizeLimit full(limit);
            ASSERT_TRUE(full.active());
            dialog.on_exportReportButton_clicked();
        }
        ASSERT_EQ(prompter.count(PromptService::Kind::Warning), warnings + 1);
        EXPECT_TRUE(prompter.calls().back().text.contains(path));
        EXPECT_EQ(prompter.count(PromptService::Kind::Information), 0u);
        EXPECT_EQ(fileBytes(path), earlier);
        EXPECT_EQ(files(), before);

        error.clear();
        // The same document is written again without the limit. This shows that the failure came
        // from the limit and that a failed attempt does not spoil the document or the target.
        EXPECT_TRUE(c.write(report, path, &error)) << error.toStdString();
        const QByteArray bytes = fileBytes(path);
        EXPECT_GT(bytes.size(), qsizetype(limit)); // large enough for the limit to bite
        EXPECT_TRUE(bytes.startsWith(c.head));
        // The end marker is searched for instead of being required as the last bytes: a line break
        // may follow the PDF marker, and the zip signature is followed by the rest of its closing
        // record.
        EXPECT_TRUE(bytes.contains(c.tail));
        EXPECT_EQ(files(), before);
    }
#endif
}

TEST(RefractionReport, FigureSizesFollowTheSection)
{
    // The height is the width times depth over length: 2400 * 30 / 100 = 720. A section 50 m long
    // and 60 m deep would need 2880, so the height is held at 1800 and the width becomes 1800 * 50
    // / 60 = 1500. One 2 m deep gives 48 and is raised to the least height.
    struct Case {
        double length, depth, smallest;
        QSize size;
    };
    const Case cases[] = {
        {100.0, 30.0, 250.0, QSize(2400, 720)},
        {50.0, 60.0, 250.0, QSize(1500, 1800)},
        {100.0, 2.0, 250.0, QSize(2400, 250)},
        // The report's figures: a section drawn to scale keeps its height, a
        // long shallow one gets a quarter of its width.
        {100.0, 30.0, kReportFigureLeastHeight, QSize(2400, 720)},
        {50.0, 60.0, kReportFigureLeastHeight, QSize(1500, 1800)},
        {100.0, 2.0, kReportFigureLeastHeight, QSize(2400, 600)},
        {100.0, 24.0, kReportFigureLeastHeight, QSize(2400, 600)},
    };
    for (const Case& c : cases) {
        refractionDataStructure r;
        refractionDataStructure::phantom p;
        p.pos = {{0.0, 0.0}, {c.length / 2, 0.0}, {c.length, 0.0}};
        r.phnt_A = {p};
        r.refractData.reset();
        // The deepest finite value sets the section's depth: the 1 m must not be taken, and the
        // value that is not a number must not spread into the size.
        r.refractData.cData[0].z = {1.0, c.depth, std::nan("")};
        const QSizeF s = reportFigureSize(&r, c.smallest);
        EXPECT_EQ(QSize(int(s.width()), int(s.height())), c.size) << c.length << " x " << c.depth;
    }
    // Without a record there is no section to scale, so a fixed size is returned and the least
    // height of 150 plays no part.
    EXPECT_EQ(reportFigureSize(nullptr, 150), QSizeF(2400, 1500));
    const QImage big = renderReportFigure([](QPainter& p, int w, int h) { p.fillRect(0, 0, w, h, Qt::red); },
                                          QSizeF(2400, 1800));
    EXPECT_EQ(big.size(), QSize(2400, 1800));
    // The last corner pixel is painted, so the width and height passed to the drawing function
    // cover the whole image.
    EXPECT_EQ(big.pixelColor(2399, 1799), QColor(Qt::red));
}

namespace {

// The cells of the report's results table, row by row.
std::vector<QStringList> reportTable(const refractionDataStructure& record)
{
    // The result is empty when the report has no table, so callers assert the row count before
    // they index into it.
    QTextDocument report;
    buildReport(report, record);
    std::vector<QStringList> rows;
    if (QTextTable* table = resultsTableOf(report))
        for (int r = 0; r < table->rows(); ++r) {
            QStringList row;
            // Only the first block of a cell is read, which holds the whole text as long as a cell
            // is one paragraph.
            for (int col = 0; col < table->columns(); ++col)
                row << table->cellAt(r, col).firstCursorPosition().block().text();
            rows.push_back(row);
        }
    return rows;
}

} // namespace

// Where the GRM computed no value (a depth where v2 is not above v1, a
// velocity or a time that is not a number) the report's table says N/A, as
// for a refractor not computed; the neighbouring rows keep their numbers.
TEST(RefractionReport, ValuesNotComputedAreNotAvailable)
{
    const ArrivalModel model = twoLayerFlat(500.0, 2000.0, 5.0);
    TomoDocument doc;
    // 48 receivers 2 m apart reach from 0 to 94 m. The shots at -2 m and 96 m lie beyond both
    // ends, so the run finds its reciprocal pair without being given one.
    fillDocument(doc, 48, 2.0, {-2.0, 23.0, 47.0, 71.0, 96.0}, model);
    refractionDataStructure computed(&doc);
    // The order is fixed: the rebuild creates the layer slots from the survey, the true layers are
    // then written into them, and the GRM reads both.
    computed.rebuildFromDocument();
    assignTrueLayers(doc, computed, model);
    GrmProcessor grm(&doc, &computed);
    ASSERT_EQ(grm.run().status, GrmRunResult::Status::FirstRefractor);

    using Data = refractionDataStructure::processingData;
    // column is the table column that the changed value feeds. Row 0 is the header, so the value
    // at index 5 appears in row 6.
    struct Case {
        const char* name;
        int column;
        std::function<void(Data&)> change; // on row 6 (index 5)
    };
    const Case cases[] = {
        {"Z1", 2, [](Data& d) { d.cData[0].z[5] = std::nan(""); }},
        {"Tv1", 4, [](Data& d) { d.cData[0].tV[5] = std::nan(""); }},
        {"Tg1", 6, [](Data& d) { d.cData[0].tG[5] = std::nan(""); }},
        {"V2", 9, [](Data& d) { d.v2[5] = std::numeric_limits<double>::infinity(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy of the computed record, so the value spoilt by one
        // case cannot affect the next.
        refractionDataStructure record = computed;
        c.change(record.refractData);
        const std::vector<QStringList> rows = reportTable(record);
        ASSERT_EQ(rows.size(), 49u);
        EXPECT_EQ(rows[6][std::size_t(c.column)], "N/A");
        // The rows on either side must begin with a digit, so a single bad value does not blank
        // out its whole column.
        for (int r : {5, 7})
            EXPECT_TRUE(rows[std::size_t(r)][c.column][0].isDigit()) << rows[std::size_t(r)][c.column].toStdString();
        EXPECT_EQ(rows[6][3], "N/A"); // no second refractor
    }

    // Without a first-layer velocity every row says so.
    refractionDataStructure record = computed;
    // The first-layer velocity is one number for the whole record, unlike v2, so losing it affects
    // column 8 of every row.
    record.refractData.v1 = std::nan("");
    const std::vector<QStringList> rows = reportTable(record);
    ASSERT_EQ(rows.size(), 49u);
    for (std::size_t r = 1; r < rows.size(); ++r)
        EXPECT_EQ(rows[r][8], "N/A") << r;
}

// A line of 118 m with both refractors under ground 600 m high: every number
// of the results table stays on one line of its cell, in metres and in feet,
// each header is its quantity above its unit (never broken inside "(m/s)");
// the PDF holds the numbers whole.
TEST(RefractionReport, ResultsTableKeepsEveryNumberOnOneLine)
{
    const ArrivalModel model = threeLayerFlat(500.0, 1500.0, 3000.0, 4.0, 10.0);
    TomoDocument doc;
    // 60 receivers 2 m apart end at 118 m, with shots 2 m beyond each end for both refractors.
    fillDocument(doc, 60, 2.0, {-2.0, 29.0, 59.0, 89.0, 120.0}, model);
    // Receivers and shots are raised by the same 600 m after the times were computed. The geometry
    // between them is unchanged, so the times still fit, while the elevations become long numbers
    // that strain the narrow columns. The record is built afterwards and takes over the raised
    // positions.
    for (Point2D& p : doc.goephonesStringSet[0])
        p.z += 600.0;
    for (TravelTime& tt : doc.ttArray)
        tt.shotPos2d.z += 600.0;
    refractionDataStructure record(&doc);
    record.rebuildFromDocument();
    assignTrueLayers(doc, record, model);
    GrmProcessor grm(&doc, &record);
    ASSERT_EQ(grm.run().status, GrmRunResult::Status::BothRefractors);

    // Puts the global unit system back when the test ends, including when a failed ASSERT leaves
    // it early.
    const testsupport::UnitSystemScope restore;
    struct Case {
        int system;
        const char* elevation;
        const char* lastX;
    };
    // In feet 600 / 0.3048 = 1968.50 and 118 / 0.3048 = 387.14, so the elevation gets one more
    // digit to fit into its cell.
    const Case cases[] = {{0, "600.00", "118.00"}, {1, "1968.50", "387.14"}};
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        // Set before the report is built, because the numbers are turned into text at that point.
        units::setUnitSystem(c.system);
        QTextDocument report;
        buildReport(report, record);
        QTextTable* table = resultsTableOf(report);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rows(), 61);
        // Asking for the size makes Qt lay the document out; until then the blocks have no lines
        // to count.
        ASSERT_GT(report.size().height(), 0.0); // laid out
        for (int row = 0; row < table->rows(); ++row)
            for (int col = 0; col < table->columns(); ++col) {
                const QTextBlock block = table->cellAt(row, col).firstCursorPosition().block();
                const QTextLayout* lines = block.layout();
                ASSERT_GT(lines->lineCount(), 0);
                if (row > 0) {
                    EXPECT_EQ(lines->lineCount(), 1) << "row " << row << ": " << block.text().toStdString();
                    continue;
                }
                // The quantity, then its unit.
                EXPECT_LE(lines->lineCount(), 2) << block.text().toStdString();
                // Looks at the character just before each further line. A space or a line
                // separator means the header broke between quantity and unit; any other character
                // means the unit itself was split.
                for (int l = 1; l < lines->lineCount(); ++l) {
                    const QChar before = block.text()[lines->lineAt(l).textStart() - 1];
                    EXPECT_TRUE(before == QLatin1Char(' ') || before == QChar::LineSeparator)
                        << block.text().toStdString() << " broken at " << lines->lineAt(l).textStart();
                }
            }
        EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(), c.elevation);
        EXPECT_EQ(table->cellAt(60, 0).firstCursorPosition().block().text(), c.lastX);

        // Continues instead of skipping the test, so that the layout is still checked in the other
        // unit system when the tool is not installed.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            continue;
        const QString pdf = folder.filePath(QStringLiteral("high%1.pdf").arg(c.system));
        QString error;
        ASSERT_TRUE(writeGrmReportPdf(report, pdf, &error)) << error.toStdString();
        const QStringList words = runTool("pdftotext", {pdf, "-"}).split(QRegularExpression("\\s+"));
        // The text is cut at white space, so a number broken over two lines would become two words
        // and lower the count. The ground is flat, so the elevation stands in all 60 rows, while
        // the last position occurs once.
        EXPECT_EQ(words.count(c.elevation), 60);
        EXPECT_EQ(words.count(c.lastX), 1);
    }
}

TEST(RefractionReport, PickStatisticsAndFormats)
{
    refractionDataStructure r;
    // With no picks there is nothing to divide by, so the rate is a text and not 0 or a value that
    // is not a number.
    EXPECT_EQ(pickStatistics(r).successRate(), "n/a");
    r.ttLayer.resize(2);
    r.ttLayer[0].layer = {1, 1, 2, 2, 2};
    r.ttLayer[1].layer = {2, 1};
    PickStatistics s = pickStatistics(r);
    EXPECT_EQ(s.perLayer.size(), 2u);
    EXPECT_EQ(s.unassigned, 0);
    EXPECT_EQ(s.successRate(), "100.0");
    // Without a survey each slot counts as a pick, and both 0 and -1 mean unassigned: six of the
    // eight picks have a layer, which gives 75.0.
    r.ttLayer[1].layer = {0, -1, 3};
    s = pickStatistics(r);
    EXPECT_EQ(s.unassigned, 2);
    EXPECT_EQ(s.successRate(), "75.0");

    // With its survey, the record's slots of receivers without a pick (never
    // picked, removed, the trigger channel) are no picks of any layer.
    TomoDocument doc;
    doc.ttArray.resize(2);
    // Of the first shot's slots just the times 0.010, 0.012 and 0.015 are picks, with layers 1, 2
    // and 0. The second shot adds 0.020 with layer 2. That makes one pick in layer 1, two in layer
    // 2 and one unassigned, so 3 of 4 are assigned.
    doc.ttArray[0].ttMisurati = {0.010, 0.0, 0.012, pickstate::NoPick, 0.015};
    doc.ttArray[1].ttMisurati = {pickstate::TriggerChannel, 0.020, pickstate::Rejected};
    r.tomoDoc = &doc;
    r.ttLayer[0].layer = {1, 1, 2, 2, 0};
    r.ttLayer[1].layer = {0, 2, 0};
    s = pickStatistics(r);
    EXPECT_EQ(s.perLayer, (std::map<int, long>{{1, 1}, {2, 2}}));
    EXPECT_EQ(s.unassigned, 1);
    EXPECT_EQ(s.total(), 4);
    EXPECT_EQ(s.successRate(), "75.0");

    // A known suffix decides the format whatever its case and whatever the filter says. Any other
    // name gets a suffix appended, so .txt is kept in front of it, and the filter chooses the
    // format, or PDF when the filter is empty.
    struct Case {
        QString path, filter, result;
        GrmReportFormat format;
        bool added;
    };
    const Case cases[] = {
        {"line1", "OpenDocument Text (*.odt)", "line1.odt", GrmReportFormat::Odt, true},
        {"line1.PDF", "OpenDocument Text (*.odt)", "line1.PDF", GrmReportFormat::Pdf, false},
        {"line1.txt", "PDF files (*.pdf)", "line1.txt.pdf", GrmReportFormat::Pdf, true},
        {"a.odt", "", "a.odt", GrmReportFormat::Odt, false},
        {"b", "", "b.pdf", GrmReportFormat::Pdf, true},
    };
    for (const Case& c : cases) {
        // The function completes the path in place, so it is given a copy to work on.
        QString path = c.path;
        bool added = false;
        EXPECT_EQ(reportFormatForPath(path, c.filter, &added), c.format) << c.path.toStdString();
        EXPECT_EQ(path, c.result);
        EXPECT_EQ(added, c.added);
    }
}

TEST(RefractionLineSettings, PreviewFollowsColourAndWidth)
{
    ScriptedPromptService prompter;
    // Routes the colour question to the scripted answers while the test runs, so no real colour
    // dialog opens.
    ScopedPromptService scope(&prompter);
    RefractionLineSettingsDialog d;
    EXPECT_EQ(d.getLineColor(), QColor(128, 128, 128));
    EXPECT_EQ(d.getLineWidth(), 2);
    d.setLineColor(QColor(200, 0, 0));
    d.setLineWidth(10);
    EXPECT_EQ(d.widthBox()->value(), 10);
    d.show();
    // The sizes read below are final only once the window has been shown and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Grabs the preview anew on each call, so every check sees the current colour, width and size.
    auto previewPixel = [&](int x, int y) {
        const QImage img = d.preview()->grab().toImage();
        return img.pixelColor(x, y);
    };
    const int w = d.preview()->width();
    const int cy = d.preview()->height() / 2;
    EXPECT_EQ(previewPixel(w / 2, cy), QColor(200, 0, 0));
    EXPECT_EQ(previewPixel(w / 2, cy - 4), QColor(200, 0, 0));
    EXPECT_NE(previewPixel(w / 2, cy - 8), QColor(200, 0, 0));
    EXPECT_NE(previewPixel(4, cy), QColor(200, 0, 0));
    EXPECT_TRUE(d.swatch()->styleSheet().contains("rgb(200, 0, 0)"));

    // Wider dialog: the line follows, 10 pixels short of each side.
    d.resize(d.width() + 200, d.height());
    // Lets the resize reach the layout and the preview before their new size is read.
    QApplication::processEvents();
    const int w2 = d.preview()->width();
    ASSERT_GT(w2, w);
    // A line that kept its old length would end about 200 pixels further left, so a coloured pixel
    // here shows that it was stretched.
    EXPECT_EQ(previewPixel(w2 - 20, d.preview()->height() / 2), QColor(200, 0, 0));

    // Cancelling the colour question must keep the earlier colour and not store an invalid one.
    prompter.answerCancel();
    d.on_colorButton_clicked();
    EXPECT_EQ(d.getLineColor(), QColor(200, 0, 0));
    prompter.answerColor(QColor(0, 0, 255));
    d.on_colorButton_clicked();
    EXPECT_EQ(d.getLineColor(), QColor(0, 0, 255));
    d.widthBox()->setValue(3);
    d.on_buttonBox_accepted();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.getLineWidth(), 3);
}

// The report's figures follow the section's length and depth, a long,
// shallow line with room to read; its method text prints the formulas the
// computation uses, in the nine texts of the method and no other; and the
// PNG keeps the whole borehole legend.
TEST_F(RefractionDialogTest, ReportFiguresAndFormulasAndTheWholeLegend)
{
    if (QStandardPaths::findExecutable("pdfimages").isEmpty() || QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdfimages and pdftotext (poppler-utils) are not installed";
    setUpSurvey(false);
    dialog.logger = nullptr;
    dialog.on_pushAutoPhantButton_clicked();
    BoreholeSet set;
    set.boreholes = colouredBorehole();
    dialog.setBoreholes(&set, true);

    const QString pdf = folder.filePath("grm.pdf");
    prompter.answerFile(pdf);
    dialog.on_exportReportButton_clicked();
    ASSERT_TRUE(QFile::exists(pdf));
    // Width and height of every picture, in page order: velocity, profile, traveltimes.
    std::vector<QSize> sizes;
    for (const QString& line : runTool("pdfimages", {"-list", pdf}).split('\n')) {
        // pdfimages lists page, number, type, width and height in that order. Testing the third
        // field for "image" passes over the table's heading lines and the entries for transparency
        // masks.
        const QStringList f = line.simplified().split(' ');
        if (f.size() > 4 && f[2] == "image")
            sizes.emplace_back(f[3].toInt(), f[4].toInt());
    }
    ASSERT_EQ(sizes.size(), 3u);
    // 94 m of line over a refractor 5 m deep: 128 pixels high to scale.
    EXPECT_EQ(sizes[0], QSize(2400, 600)) << "the velocity curves";
    EXPECT_EQ(sizes[1], QSize(2400, 600)) << "the profile";
    EXPECT_EQ(sizes[2], QSize(2400, 1500)) << "the traveltime curves";

    const QString text = runTool("pdftotext", {pdf, "-"});
    // The method text is taken as everything before the project summary, so a match in the tables
    // or results further on cannot satisfy or upset these checks.
    const QString method = text.section(QStringLiteral("Project Data Summary"), 0, 0);
    QStringList headings;
    // Matches a line that starts with a digit and a bracket and captures up to the colon.
    // Comparing the whole list fixes the order of the headings and also catches an additional one.
    static const QRegularExpression numbered(QStringLiteral("^\\s*(\\d\\) [^:\\n]+):"),
                                             QRegularExpression::MultilineOption);
    for (auto it = numbered.globalMatch(method); it.hasNext();)
        headings << it.next().captured(1);
    EXPECT_EQ(headings, (QStringList{"1) Reciprocal Time Equation", "2) Time Delay Function (Tg)",
                                     "3) Depth Calculation", "4) Critical Angle Relationship",
                                     "5) Layer Velocity Determination"}))
        << method.toStdString();
    EXPECT_TRUE(method.contains(QString::fromUtf8("Tg(x) = 0.5 \u00d7 [t_A(x+xy) + t_B(x-xy) - t_AB - xy/V_1]")));
    EXPECT_FALSE(method.contains(QStringLiteral("averaged")));
    EXPECT_FALSE(method.contains(QStringLiteral("Tv(x)")));
    EXPECT_TRUE(method.contains(QString::fromUtf8("Z(x) = Tg(x) \u00d7 V_1 \u00d7 V_2 / \u221a(V_2\u00b2 - V_1\u00b2)")))
        << method.toStdString();
    EXPECT_FALSE(method.contains(QString::fromUtf8("(V_1\u00b2 \u00d7 V_2\u00b2)")));

    // The PNG: the sand swatch of the legend's row, outlined in full above the
    // picture's bottom edge.
    const QString png = folder.filePath("legend.png");
    prompter.answerFile(png);
    dialog.on_exportRefPNGButton_clicked();
    const QImage image(png);
    ASSERT_EQ(image.height(), 1666);
    // The scan goes down the last 150 rows and overwrites its result at each pure yellow pixel, so
    // it ends with the lowest row of the swatch and the rightmost yellow column in that row.
    int lowest = -1, column = -1;
    for (int y = image.height() - 150; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == 0xffff00) {
                lowest = y;
                column = x;
            }
    ASSERT_GE(lowest, 0) << "the sand swatch in the legend";
    // Leaves at least three rows below the swatch, so its outline has room inside the picture.
    EXPECT_LT(lowest, image.height() - 3);
    bool outlined = false;
    // A dark pixel within three rows below the yellow is taken as the outline; a legend cut off at
    // the picture's edge would have none.
    for (int y = lowest + 1; y < std::min(lowest + 4, image.height()); ++y)
        outlined = outlined || qGray(image.pixel(column, y)) < 80;
    EXPECT_TRUE(outlined) << "the swatch's lower edge at row " << lowest + 1;
}
