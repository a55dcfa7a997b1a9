/*
 * Triggers the main window's export, report and traveltime table actions on a small made-up
 * survey, then checks the files on disk and the messages shown. The fixture fills the survey and
 * installs a default dialog answer; a test queues its file names and button answers before it
 * triggers an action and counts the prompts by kind afterwards. One table of actions serves the
 * success, failure and cancel tests. The report tests judge pictures by their pixels, taken either
 * from the window's reportPictures function or from the finished PDF and ODT by external tools.
 */
#include "app_fixture.h"

#include "exportgriddialog.h"
#include "grid.h"
#include "otte_export.h"
#include "pick_states.h"
#include "selectexport.h"
#include "traveltime_readers.h"
#include "traveltimes_table_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Every export action from the menu, on a small survey with a model and a
// geographic reference: what it writes and what it tells the user.
class ExportActions : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        savedDir = QDir::currentPath();
        QDir::setCurrent(home.path());
        window = start();
        window->set_actions_enabled(true);
        // Start-up dialogs and prompts are dropped before the survey is filled, so the counts in
        // the tests begin at zero.
        dialogs.clear();
        prompter.clear();
        fillSurvey();
        // Default answer to any dialog. The traveltime table gets 15 typed into its first cell and
        // is confirmed through its OK slot, other dialogs are accepted with the choices they open
        // with. Tests that need something else replace the function.
        answerDialog = [](QDialog& d) {
            if (auto* table = dynamic_cast<traveltimes_table_Dialog*>(&d)) {
                table->tableWidget->item(0, 0)->setText(QStringLiteral("15"));
                table->on_buttonBox_accepted();
                return table->result();
            }
            return int(QDialog::Accepted);
        };
    }
    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(savedDir);
        AppTest::TearDown();
    }

    // Five geophones at x = 0, 2, 4, 6 and 8 at height 100, and two shots at x = -1 and x = 9,
    // just outside the line. Picks are 0.01 for the first shot and 0.02 for the second, and the
    // computed times are zero. The trace sets have a file name but no traces; tests that draw
    // seismograms add their own.
    void fillSurvey()
    {
        TomoDocument& doc = window->tomoDoc;
        std::vector<Point2D> spread;
        for (int i = 0; i < 5; ++i)
            spread.push_back({i * 2.0, 100.0});
        doc.goephonesStringSet = {spread};
        for (int s = 0; s < 2; ++s) {
            TravelTime t;
            t.indexStesa = 0;
            t.traceSetID = s;
            t.shotPos2d = {-1.0 + s * 10.0, 100.0};
            t.ttMisurati.assign(5, 0.01 * (s + 1));
            t.ttCalcolati.assign(5, 0.0);
            doc.ttArray.push_back(t);
            TraceSet set;
            set.filename = "/field/shot" + std::to_string(s) + ".sg2";
            doc.traceSets.push_back(set);
        }
        doc.xOffset = 1.0;
        // Three, five and two are grid dimensions used by the model below, whose values depend on
        // the row alone: 1/400 in row 0, 1/500 in row 1.
        doc.g = new Grid(3, 5, 2, 2.0, [](double) { return 100.0; },
                         [](int row, int) { return 1.0 / (400.0 + 100.0 * row); });
        doc.has_tomographic_info = true;
        // The first two coordinates lie 8 apart, the same length as the geophone line, and the
        // other two are equal.
        doc.setGeographicCoordinates(500000.0, 500008.0, 5000000.0, 5000000.0, 32632);
    }

    // QAction::trigger does nothing on a disabled action. The survey is filled after the window
    // last set its action states, so the action is enabled by hand first.
    void trigger(QAction* action)
    {
        action->setEnabled(true);
        action->trigger();
    }

    std::unique_ptr<Quovera_MainWindows> window;
    QString savedDir;
};

// The action is a pointer to member, so the table can be constant and exist before any window; a
// test resolves it with window->ui->*c.action.
struct ActionCase {
    const char* name;
    QAction* Ui_Quovera_MainWindows::*action;
    const char* file;     // as typed in the save dialog
    const char* written;  // as it lands on disk
};

// The Surfer row is the one whose two names differ: "model" is typed and "model.grd" is written.
// Checks for a file on disk therefore use the written name.
const ActionCase actionCases[] = {
    {"tomographic data", &Ui_Quovera_MainWindows::actionExport_tomographic_data, "data.txt", "data.txt"},
    {"gridded data", &Ui_Quovera_MainWindows::actionGridded_Data, "gridded.txt", "gridded.txt"},
    {"vertical profile", &Ui_Quovera_MainWindows::actionVertical_average_velocity_profile, "profile.txt",
     "profile.txt"},
    {"Surfer grid", &Ui_Quovera_MainWindows::actionExportSurferGrd, "model", "model.grd"},
    {"OTTE", &Ui_Quovera_MainWindows::actionExport_TravelTimes, "picks.otte", "picks.otte"},
    {"seismic line KML", &Ui_Quovera_MainWindows::actionExportSeismic_line, "line.kml", "line.kml"},
    {"section KML", &Ui_Quovera_MainWindows::actionExportTomographic_profile_2_KML, "section.kml", "section.kml"},
    {"PDF report", &Ui_Quovera_MainWindows::actionPDF, "report.pdf", "report.pdf"},
    {"ODT report", &Ui_Quovera_MainWindows::actionODT, "report.odt", "report.odt"},
};

// The file dialog's answer; the gridded export then asks about geographic
// coordinates, answered No (plain coordinates).
void queueAnswers(ScriptedPromptService& prompter, const ActionCase& c, const QString& file)
{
    prompter.answerFile(file);
    // The row is recognised by its name, so renaming "gridded data" in the table means changing it
    // here as well, or its question gets no answer.
    if (std::string(c.name) == "gridded data")
        prompter.answerButton(PromptService::No);
}

TEST_F(ExportActions, EveryExportWritesItsFileAndSaysSo)
{
    for (const ActionCase& c : actionCases) {
        // Clearing inside the loop makes the counts below belong to one action and removes answers
        // the previous one did not use.
        prompter.clear();
        const QString typed = home.filePath(QLatin1String(c.file));
        queueAnswers(prompter, c, typed);
        trigger(window->ui->*c.action);
        const QString written = home.filePath(QLatin1String(c.written));
        QFile f(written);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_GT(f.size(), 0) << c.name;
        // A report's section is rendered on a display; without one the
        // report is written and says which picture it lacks.
        const bool report = c.action == &Ui_Quovera_MainWindows::actionPDF ||
                            c.action == &Ui_Quovera_MainWindows::actionODT;
        // For a report without a display, the single message expected is a warning instead of the
        // usual information. The other exports draw no section and are held to the information in
        // both cases.
        const bool sectionMissing = report && qEnvironmentVariableIsEmpty("DISPLAY");
        EXPECT_EQ(prompter.count(sectionMissing ? PromptService::Kind::Warning : PromptService::Kind::Information), 1u)
            << c.name;
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u) << c.name;
    }
}

TEST_F(ExportActions, AFileThatCannotBeWrittenIsReportedAndNeverCalledDone)
{
    for (const ActionCase& c : actionCases) {
        prompter.clear();
        // The folder "missing" does not exist under the home folder, so the file cannot be created
        // there.
        const QString typed = home.filePath(QStringLiteral("missing/") + QLatin1String(c.file));
        queueAnswers(prompter, c, typed);
        trigger(window->ui->*c.action);
        EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("missing/") + QLatin1String(c.written)))) << c.name;
        EXPECT_EQ(prompter.count(PromptService::Kind::Information), 0u) << c.name;
        // Exactly one error: a failure that is reported twice is caught as well as one that is not
        // reported.
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 1u) << c.name;
    }
}

TEST_F(ExportActions, ExportsOfAMissingModelOrReferenceExplainWhyAndAskForNoFile)
{
    // The pointer is set to null right after the delete, because the actions triggered below test
    // and use it.
    delete window->tomoDoc.g;
    window->tomoDoc.g = nullptr;
    window->tomoDoc.geoCoord_isSet = false;
    const struct {
        QAction* Ui_Quovera_MainWindows::*action;
        const char* message;
    } cases[] = {
        {&Ui_Quovera_MainWindows::actionExportSurferGrd, "No tomographic grid available to export."},
        // Reachable in the Export menu before any grid exists.
        {&Ui_Quovera_MainWindows::actionGridded_Data, "No tomographic grid available to export."},
        {&Ui_Quovera_MainWindows::actionExportSeismic_line, "Geographical coordinates are missing"},
        {&Ui_Quovera_MainWindows::actionExportTomographic_profile_2_KML, "Geographical coordinates are missing"},
    };
    for (const auto& c : cases) {
        prompter.clear();
        trigger(window->ui->*c.action);
        // The refusal has to come before the save dialog, so the user is not asked to name a file
        // that cannot be written.
        EXPECT_EQ(prompter.count(PromptService::Kind::SaveFile), 0u) << c.message;
        EXPECT_TRUE(prompter.anyTextContains(QString::fromLatin1(c.message))) << c.message;
    }
    // Text exports ask for the file, then refuse: nothing is read of a missing grid.
    prompter.clear();
    prompter.answerFile(home.filePath(QStringLiteral("nogrid.txt")));
    trigger(window->ui->actionExport_tomographic_data);
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("nogrid.txt"))));
    EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("no tomography grid")));
}

TEST_F(ExportActions, CancelledSaveDialogWritesNothingAndSaysNothing)
{
    for (const ActionCase& c : actionCases) {
        prompter.clear();
        // The file dialog is cancelled and no button answer is queued, because the gridded export
        // asks about coordinates after the file is chosen.
        prompter.answerCancel();
        trigger(window->ui->*c.action);
        EXPECT_EQ(prompter.count(PromptService::Kind::Information), 0u) << c.name;
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u) << c.name;
    }
    // Looks for files by suffix in the top level of the home folder, where the other tests write
    // theirs.
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.txt"), QStringLiteral("*.grd"),
                                             QStringLiteral("*.kml"), QStringLiteral("*.pdf")})
                    .isEmpty());
}

TEST_F(ExportActions, OtteExportReadsBackIntoTheSamePicks)
{
    // The second shot loses its link to a trace set; it must be exported all the same, and its
    // values are the ones compared below.
    window->tomoDoc.ttArray[1].traceSetID = -1;
    const QString file = home.filePath(QStringLiteral("round.otte"));
    prompter.answerFile(file);
    trigger(window->ui->actionExport_TravelTimes);
    std::vector<OtteShotRecord> shots;
    std::vector<GeophoneSet> spreads;
    std::vector<OttePosition> positions;
    ASSERT_EQ(readOtteTravelTimes(file.toStdString(), shots, spreads, positions), 0);
    ASSERT_EQ(shots.size(), 2u);
    // The shot was placed at -1 + 1 * 10 = 9 and reads back as 9, so the document's xOffset of 1
    // is not added. Position and times are compared exactly, without a tolerance.
    EXPECT_EQ(shots[1].sourceX, 9.0);
    EXPECT_EQ(shots[1].times, window->tomoDoc.ttArray[1].ttMisurati);
}

TEST_F(ExportActions, TraveltimeTableWritesTheEditedPickAndMarksTheProjectModified)
{
    // Cleared first, so that the flag found set at the end comes from the edit.
    window->tomoDoc.modified = false;
    trigger(window->ui->actionView_travel_times_table);
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back(), "traveltimes_table_Dialog");
    // The default answer typed 15 into the first cell, and the document holds 0.015: the table is
    // in milliseconds, the picks in seconds.
    EXPECT_DOUBLE_EQ(window->tomoDoc.ttArray[0].ttMisurati[0], 0.015);
    EXPECT_TRUE(window->tomoDoc.modified);
}

TEST_F(ExportActions, TraveltimeTableLeftUneditedKeepsThePicksAndTheProjectUnmodified)
{
    TomoDocument& doc = window->tomoDoc;
    // Values that a trip through the table's text could damage: two pick states stored among the
    // times, and a time with more digits than a table usually shows. Pressing OK with no cell
    // edited must give all of them back bit for bit.
    doc.ttArray[0].ttMisurati[0] = pickstate::TriggerChannel;
    doc.ttArray[0].ttMisurati[2] = pickstate::Rejected;
    doc.ttArray[1].ttMisurati[3] = 0.0123456789;
    const std::vector<double> shot0 = doc.ttArray[0].ttMisurati, shot1 = doc.ttArray[1].ttMisurati;
    doc.modified = false;
    // Confirms the table as it opened, in place of the fixture's answer that edits the first cell.
    answerDialog = [](QDialog& d) {
        auto* table = dynamic_cast<traveltimes_table_Dialog*>(&d);
        if (!table)
            return int(QDialog::Rejected);
        table->on_buttonBox_accepted();
        return table->result();
    };
    trigger(window->ui->actionView_travel_times_table);
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back(), "traveltimes_table_Dialog");
    EXPECT_EQ(doc.ttArray[0].ttMisurati, shot0);
    EXPECT_EQ(doc.ttArray[1].ttMisurati, shot1);
    EXPECT_FALSE(doc.modified);
}

// The Surfer export adds ".grd" to the name the save dialog returned; the file
// of that name, which the dialog never asked about, is replaced only when the
// user says so.
TEST_F(ExportActions, SurferGridAsksBeforeReplacingTheFileItsSuffixNames)
{
    const QString existing = home.filePath(QStringLiteral("model.grd"));
    const QByteArray earlier("earlier survey grid");
    // With "model" the written name differs from the one the dialog returned, so a question is
    // due, and No keeps the old file. With "model.grd" the names agree and a second question would
    // be one too many.
    const struct {
        const char* typed;
        PromptService::Button answer; // NoButton: no question expected
        bool replaced;
    } cases[] = {
        {"model", PromptService::No, false},
        {"model", PromptService::Yes, true},
        {"model.grd", PromptService::NoButton, true}, // the dialog itself asked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        {
            // Each case starts from the same earlier content. The inner scope closes the file
            // before the export opens it.
            QFile f(existing);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(earlier);
        }
        prompter.clear();
        prompter.answerFile(home.filePath(QLatin1String(c.typed)));
        if (c.answer != PromptService::NoButton)
            prompter.answerButton(c.answer);
        trigger(window->ui->actionExportSurferGrd);
        EXPECT_EQ(prompter.count(PromptService::Kind::Question), c.answer != PromptService::NoButton ? 1u : 0u);
        // The question must name the full file with its suffix, since that is not the name the
        // user typed.
        if (c.answer != PromptService::NoButton)
            EXPECT_TRUE(prompter.anyTextContains(QDir::toNativeSeparators(existing)));
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Replacement is judged by content: the file exists in all three cases, but holds the
        // earlier bytes only if it was left alone.
        EXPECT_EQ(f.readAll() != earlier, c.replaced);
        EXPECT_EQ(prompter.count(PromptService::Kind::Information), c.replaced ? 1u : 0u);
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
    }
}

TEST_F(ExportActions, ReportOffersOnlyWhatTheProjectHolds)
{
    // travelTimes starts as false and is expected to be true, so the test fails if the dialog does
    // not appear.
    bool travelTimes = false, traces = false, section = true;
    answerDialog = [&](QDialog& d) {
        auto& choice = dynamic_cast<selectExport&>(d);
        travelTimes = choice.checkTT->isEnabled();
        traces = choice.checkTraces->isEnabled();
        section = choice.checkProf->isEnabled();
        return int(QDialog::Rejected);
    };
    // Without trace sets the seismogram choice must be greyed out, while the picks and the model
    // keep theirs.
    window->tomoDoc.traceSets.clear();
    trigger(window->ui->actionPDF);
    EXPECT_TRUE(travelTimes);
    EXPECT_FALSE(traces);
    EXPECT_TRUE(section); // the model can be drawn
    // Rejecting the choice ends the report before it asks for a file.
    EXPECT_EQ(prompter.count(PromptService::Kind::SaveFile), 0u);
}

// Dark pixels in the inner part of a picture: rows that hold one, as a share
// of the inner rows (wiggle traces run top to bottom, a caption does not).
double darkRowShare(const QImage& image)
{
    // The outer fifth on each side is left out, and with it frames and axis labels: of 1000
    // columns, 200 to 799 are read.
    const int x0 = image.width() / 5, x1 = image.width() * 4 / 5;
    const int y0 = image.height() / 5, y1 = image.height() * 4 / 5;
    int rows = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                // One dark pixel is enough for a row, and the break keeps it from being counted
                // again.
                ++rows;
                break;
            }
    // An empty picture has no inner rows and gives 0 instead of a division by zero.
    return y1 > y0 ? double(rows) / (y1 - y0) : 0.0;
}

// Share of clearly coloured (not grey) pixels of a picture.
double colouredShare(const QImage& image)
{
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The spread between the strongest and weakest channel measures colour: a grey of 120,
            // 120, 120 gives 0 and is left out, 200, 100, 50 gives 150 and counts.
            if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60)
                ++coloured;
        }
    // A null picture has no pixels to divide by, so it counts as having no colour.
    return image.isNull() ? 0.0 : double(coloured) / (image.width() * image.height());
}

// The report's seismogram shows the traces as the seismogram view does:
// filtered, in the colour of filtered traces, while the user shows the
// filtered samples, and the recorded ones otherwise.
TEST_F(ExportActions, ReportSeismogramShowsTheSamplesTheViewShows)
{
    TraceSet& set = window->tomoDoc.traceSets[0];
    for (int i = 0; i < 5; ++i) {
        // The recorded samples are a sine advancing 0.3 per sample and the filtered ones advance
        // 0.05, so the two versions are different curves of equal length.
        Trace t = sineTrace(-1.0, 2.0 * i, 200, 0.3);
        t.filtered = sineTrace(-1.0, 2.0 * i, 200, 0.05).samples; // smoother
        set.traces.push_back(t);
    }
    set.hasFiltered = true;
    // Any report, even one given up at its first question, brings the views' painters.
    answerDialog = [](QDialog&) { return int(QDialog::Rejected); };
    // The rejected report leaves reportPictures set, so the test can ask for single pictures
    // without writing a file.
    trigger(window->ui->actionPDF);
    ASSERT_TRUE(bool(window->reportPictures));

    const QColor filteredLine(45, 85, 35); // the seismogram's filtered traces on paper
    const auto filteredPixels = [&](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Twelve steps either way in each channel allow for blended edges: red, for
                // example, may lie between 33 and 57.
                n += std::abs(c.red() - filteredLine.red()) <= 12 && std::abs(c.green() - filteredLine.green()) <= 12 &&
                     std::abs(c.blue() - filteredLine.blue()) <= 12;
            }
        return n;
    };
    report::FigureRequest request;
    request.kind = report::FigureKind::Traces;
    request.shot = 0;
    request.traceSet = 0;
    request.size = QSize(1200, 900);
    // The two rounds differ in the showFiltered flag alone. The second expects no pixel at all of
    // the filtered colour, so the colour must belong to the filtered traces and to nothing else in
    // the picture.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "filtered shown" : "recorded shown");
        set.showFiltered = shown;
        const QImage picture = window->reportPictures(request);
        ASSERT_FALSE(picture.isNull());
        if (shown)
            EXPECT_GT(filteredPixels(picture), 500);
        else
            EXPECT_EQ(filteredPixels(picture), 0);
    }
}

TEST_F(ExportActions, PdfReportHoldsTheSeismogramsAndTheColouredSection)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "the section is rendered on a display; without one the report says it is missing (tested below)";
    // Records behind both shots: a damped sine on every trace.
    for (TraceSet& set : window->tomoDoc.traceSets)
        for (int i = 0; i < 5; ++i) {
            // 400 samples of 0.5 ms make 0.2 s. The damping leaves about a fifth of the amplitude
            // at the end, since exp(-0.004 * 399) is about 0.2, so the wiggles still show near the
            // bottom.
            Trace t;
            t.waveType = 3;
            t.sampleInterval = 0.0005;
            t.receiverX = 2.0 * i;
            std::vector<double> samples(400);
            for (std::size_t k = 0; k < samples.size(); ++k)
                samples[k] = std::sin(0.2 * double(k)) * std::exp(-0.004 * double(k));
            t.samples = std::move(samples);
            set.traces.push_back(t);
        }
    window->showTomographicSection(5); // as after an inversion: palette fitted to the model
    answerDialog = [](QDialog& d) {
        auto& choice = dynamic_cast<selectExport&>(d);
        choice.checkTT->setChecked(true);
        choice.checkTraces->setChecked(true);
        // Of the choices whose label begins with "Profile" one is left checked, so the report
        // holds a single section and the picture count below is fixed.
        for (QCheckBox* box : choice.findChildren<QCheckBox*>())
            if (box->text().startsWith(QLatin1String("Profile")))
                box->setChecked(box == choice.checkProf);
        choice.accept();
        return int(QDialog::Accepted);
    };
    const QString pdf = home.path() + QStringLiteral("/pictures.pdf");
    prompter.answerFile(pdf);
    trigger(window->ui->actionPDF);
    ASSERT_TRUE(QFile::exists(pdf));

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess extract;
    // Writes each image of the PDF as a numbered PNG, transparency masks included. The listing
    // that follows tells which numbers are real pictures.
    extract.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, out.path() + QStringLiteral("/img")});
    ASSERT_TRUE(extract.waitForFinished(60000));
    ASSERT_EQ(extract.exitCode(), 0);
    // The pictures proper (not their transparency masks), in page order.
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(list.waitForFinished(60000));
    std::vector<QImage> pictures;
    const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The first two lines of the listing are its heading and a ruler, so the data begins at index
    // 2.
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].simplified().split(QLatin1Char(' '));
        // The second field is the image number and the third its type; masks have another type and
        // are passed over. The number is padded to three digits to match the file name: 7 becomes
        // img-007.png.
        if (fields.size() > 2 && fields[2] == QLatin1String("image"))
            pictures.emplace_back(out.path() + QStringLiteral("/img-%1.png").arg(fields[1].toInt(), 3, 10, QLatin1Char('0')));
    }
    // Traveltimes, the two shots and the section, in report order.
    ASSERT_EQ(pictures.size(), 4u) << lines.join(QLatin1Char('\n')).toStdString();
    // Index 0 is the traveltime diagram, 1 and 2 are the seismograms and 3 is the section. Traces
    // running down the page put a dark pixel in more than four fifths of the inner rows, which a
    // caption alone would not.
    for (int shot : {1, 2}) {
        SCOPED_TRACE(shot);
        EXPECT_GT(darkRowShare(pictures[std::size_t(shot)]), 0.8);
    }
    // Colour tells the pictures apart: the section must be coloured over more than a fifth of its
    // area, a seismogram over less than a twentieth.
    EXPECT_GT(colouredShare(pictures[3]), 0.2);
    EXPECT_LT(colouredShare(pictures[1]), 0.05);
}

} // namespace

namespace {

// Pixels whose green clearly leads red and blue: the first shot's curve
// colour; black, grey and red curves have none.
int greenPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Green has to lead red by more than 50 and blue by more than 25. A pixel of 40, 140,
            // 90 counts; greys have equal channels and do not.
            n += c.green() > c.red() + 50 && c.green() > c.blue() + 25;
        }
    return n;
}

int darkPixels(const QImage& image)
{
    // Counts pixels with a grey value under 90, enough to tell a drawn picture from a blank one.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 90;
    return n;
}

// The traveltime diagram of the PDF report has a colour per shot, the ODT's
// draws every shot in black: the PDF's page is rendered by pdftoppm, the
// ODT's picture read from its package.
// Without a display the section cannot be rendered: both reports are still
// written, with an empty frame in its place, and the user is told which
// pictures are missing and why instead of a plain success.
TEST_F(ExportActions, AReportWhoseSectionCannotBeDrawnSaysSo)
{
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    // Puts the variable back when the test ends, also when an ASSERT returns early, because later
    // tests in the same process read it. If it was empty before, it stays unset.
    struct Restore {
        QByteArray value;
        ~Restore()
        {
            if (!value.isEmpty())
                qputenv("DISPLAY", value);
        }
    } restore{display};
    // The section is asked for after the display is gone, so the view itself is also used without
    // one.
    window->showTomographicSection(5);
    answerDialog = [](QDialog& d) {
        auto& choice = dynamic_cast<selectExport&>(d);
        // Keeps one section in the report, the picture that cannot be drawn.
        for (QCheckBox* box : choice.findChildren<QCheckBox*>())
            if (box->text().startsWith(QLatin1String("Profile")))
                box->setChecked(box == choice.checkProf);
        choice.accept();
        return int(QDialog::Accepted);
    };
    for (const auto& [action, name] : {std::pair{window->ui->actionPDF, QStringLiteral("report.pdf")},
                                       std::pair{window->ui->actionODT, QStringLiteral("report.odt")}}) {
        SCOPED_TRACE(name.toStdString());
        prompter.clear();
        const QString file = home.path() + QLatin1Char('/') + name;
        prompter.answerFile(file);
        trigger(action);
        // The report must exist and have content even though a picture is missing.
        EXPECT_TRUE(QFileInfo(file).size() > 0);
        EXPECT_EQ(prompter.count(PromptService::Kind::Information), 0u);
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u);
        // One warning takes the place of the success message, and its text must give both the fact
        // and the reason.
        ASSERT_EQ(prompter.count(PromptService::Kind::Warning), 1u);
        EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("could not be drawn")));
        EXPECT_TRUE(prompter.anyTextContains(QStringLiteral("No display is available to render the section.")));
    }
}

// The report reads the document between its pages while events are
// handled: from its first picture on, the window's actions and widgets are
// locked under the progress box, and they come back once it is written.
TEST_F(ExportActions, TheWindowIsLockedWhileAReportIsWritten)
{
    int pictures = 0;
    bool everOpen = false;
    // Stands in for the real painters: it is called from within the report, which makes it the
    // place to look at the window's state. The null picture it returns does not stop the report.
    window->reportPictures = [&](const report::FigureRequest&) {
        ++pictures;
        // Any one of three signs counts as open: the New action enabled, the central widget
        // enabled, or no modal box on screen. The |= keeps a single lapse visible to the end.
        everOpen |= window->ui->actionNew->isEnabled() || window->centralWidget()->isEnabled() ||
                    QApplication::activeModalWidget() == nullptr;
        return QImage();
    };
    answerDialog = [](QDialog& d) {
        auto& choice = dynamic_cast<selectExport&>(d);
        choice.checkTT->setChecked(true);
        choice.accept();
        return int(QDialog::Accepted);
    };
    for (QAction* action : {window->ui->actionPDF, window->ui->actionODT}) {
        SCOPED_TRACE(action->objectName().toStdString());
        prompter.clear();
        // The suffix is chosen by action, so the two reports go to separate files.
        prompter.answerFile(home.path() + QStringLiteral("/locked.") + (action == window->ui->actionPDF ? "pdf" : "odt"));
        trigger(action);
        EXPECT_EQ(prompter.count(PromptService::Kind::Information), 1u);
    }
    // At least two pictures must have been asked for over the two reports; with none, everOpen
    // would still be false and prove nothing.
    EXPECT_GE(pictures, 2);
    EXPECT_FALSE(everOpen);
    // The lock must be gone after the last report, on the action and on the central widget alike.
    EXPECT_TRUE(window->ui->actionNew->isEnabled());
    EXPECT_TRUE(window->centralWidget()->isEnabled());
}

// The report's traveltime diagram draws the model's computed times beside
// the picks, in red when the report is in black and red.
TEST_F(ExportActions, ReportTraveltimeDiagramDrawsTheComputedTimes)
{
    for (TravelTime& t : window->tomoDoc.ttArray)
        for (int i = 0; i < 5; ++i) {
            // Picks grow with the distance from the shot: for the shot at -1 they run from 0.006
            // at x = 0 to 0.022 at x = 8. The computed times are a tenth shorter, 0.0054 to
            // 0.0198, so the two curves do not cover each other.
            t.ttMisurati[std::size_t(i)] = 0.004 + 0.002 * std::abs(2.0 * i - t.shotPos2d.x);
            t.ttCalcolati[std::size_t(i)] = 0.9 * t.ttMisurati[std::size_t(i)];
        }
    answerDialog = [](QDialog&) { return int(QDialog::Rejected); };
    trigger(window->ui->actionPDF); // brings the report's painters
    ASSERT_TRUE(bool(window->reportPictures));
    report::FigureRequest request;
    request.kind = report::FigureKind::TravelTimes;
    request.size = QSize(1200, 900);
    // In this mode red is left to the computed curves, which is what makes counting red pixels a
    // test of them.
    request.monochrome = true;
    const QImage picture = window->reportPictures(request);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(redPixels(picture), 300);
}

TEST_F(ExportActions, ReportTraveltimeDiagramsColouredInThePdfAndBlackInTheOdt)
{
    // Both tools are needed, pdftoppm to draw the PDF page and python3 to open the ODT package, so
    // the test is skipped if either is absent.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) or python3 is not installed";
    // Picks rising away from each shot, so the curves have some length.
    for (TravelTime& t : window->tomoDoc.ttArray)
        for (int i = 0; i < 5; ++i)
            t.ttMisurati[std::size_t(i)] = 0.004 + 0.002 * std::abs(2.0 * i - t.shotPos2d.x);
    answerDialog = [](QDialog& d) {
        auto& choice = dynamic_cast<selectExport&>(d);
        // Clears all choices first, so the traveltime diagram is the one picture asked for in
        // either report.
        for (QCheckBox* box : choice.findChildren<QCheckBox*>())
            box->setChecked(false);
        choice.checkTT->setChecked(true);
        choice.accept();
        return int(QDialog::Accepted);
    };
    const QString pdf = home.path() + QStringLiteral("/curves.pdf");
    prompter.answerFile(pdf);
    trigger(window->ui->actionPDF);
    const QString odt = home.path() + QStringLiteral("/curves.odt");
    prompter.answerFile(odt);
    trigger(window->ui->actionODT);
    ASSERT_TRUE(QFile::exists(pdf));
    ASSERT_TRUE(QFile::exists(odt));

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess render;
    // Draws page 2 alone, at 300 dots per inch, so that thin curves cover enough pixels to be
    // counted.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                              QStringLiteral("2"), QStringLiteral("-r"), QStringLiteral("300"),
                                              QStringLiteral("-png"), pdf, out.path() + QStringLiteral("/page")});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0);
    // Found by pattern, because pdftoppm pads the page number according to the length of the
    // document.
    const QStringList pages = QDir(out.path()).entryList({QStringLiteral("page*.png")});
    ASSERT_EQ(pages.size(), 1);
    const QImage page(out.path() + QLatin1Char('/') + pages.first());
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(greenPixels(page), 40) << "the first shot's curve in its colour";

    QProcess unzip;
    // An ODT is a zip archive with its images under Pictures/. The script writes the first of them
    // to the path given as its second argument, and fails with an error if there is none.
    unzip.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\n"
                                "names = [n for n in z.namelist() if n.startswith('Pictures/')]\n"
                                "open(sys.argv[2], 'wb').write(z.read(names[0]))"),
                 odt, out.path() + QStringLiteral("/odt.png")});
    ASSERT_TRUE(unzip.waitForFinished(60000));
    ASSERT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().toStdString();
    const QImage picture(out.path() + QStringLiteral("/odt.png"));
    ASSERT_FALSE(picture.isNull());
    // No green at all is allowed here, while the dark pixels show that the picture is not simply
    // empty.
    EXPECT_EQ(greenPixels(picture), 0);
    EXPECT_GT(darkPixels(picture), 200) << "axes, labels and black curves";
}

} // namespace
