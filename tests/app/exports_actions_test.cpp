#include "app_fixture.h"

#include "exportgriddialog.h"
#include "grid.h"
#include "otte_export.h"
#include "report_contents_dialog.h"
#include "traveltime_readers.h"
#include "traveltimes_table_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>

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
        dialogs.clear();
        prompter.clear();
        fillSurvey();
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
        doc.g = new Grid(3, 5, 2, 2.0, [](double) { return 100.0; },
                         [](int row, int) { return 1.0 / (400.0 + 100.0 * row); });
        doc.has_tomographic_info = true;
        doc.setGeographicCoordinates(500000.0, 500008.0, 5000000.0, 5000000.0, 32632);
    }

    void trigger(QAction* action)
    {
        action->setEnabled(true);
        action->trigger();
    }

    std::unique_ptr<Quovera_MainWindows> window;
    QString savedDir;
};

struct ActionCase {
    const char* name;
    QAction* Ui_Quovera_MainWindows::*action;
    const char* file;     // as typed in the save dialog
    const char* written;  // as it lands on disk
};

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
    if (std::string(c.name) == "gridded data")
        prompter.answerButton(PromptService::No);
}

TEST_F(ExportActions, EveryExportWritesItsFileAndSaysSo)
{
    for (const ActionCase& c : actionCases) {
        prompter.clear();
        const QString typed = home.filePath(QLatin1String(c.file));
        queueAnswers(prompter, c, typed);
        trigger(window->ui->*c.action);
        const QString written = home.filePath(QLatin1String(c.written));
        QFile f(written);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_GT(f.size(), 0) << c.name;
        EXPECT_EQ(prompter.count(PromptService::Kind::Information), 1u) << c.name;
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u) << c.name;
    }
}

TEST_F(ExportActions, AFileThatCannotBeWrittenIsReportedAndNeverCalledDone)
{
    for (const ActionCase& c : actionCases) {
        prompter.clear();
        const QString typed = home.filePath(QStringLiteral("missing/") + QLatin1String(c.file));
        queueAnswers(prompter, c, typed);
        trigger(window->ui->*c.action);
        EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("missing/") + QLatin1String(c.written)))) << c.name;
        EXPECT_EQ(prompter.count(PromptService::Kind::Information), 0u) << c.name;
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 1u) << c.name;
    }
}

TEST_F(ExportActions, ExportsOfAMissingModelOrReferenceExplainWhyAndAskForNoFile)
{
    delete window->tomoDoc.g;
    window->tomoDoc.g = nullptr;
    window->tomoDoc.geoCoord_isSet = false;
    const struct {
        QAction* Ui_Quovera_MainWindows::*action;
        const char* message;
    } cases[] = {
        {&Ui_Quovera_MainWindows::actionExportSurferGrd, "No tomographic grid available to export."},
        {&Ui_Quovera_MainWindows::actionExportSeismic_line, "Geographical coordinates are missing"},
        {&Ui_Quovera_MainWindows::actionExportTomographic_profile_2_KML, "Geographical coordinates are missing"},
    };
    for (const auto& c : cases) {
        prompter.clear();
        trigger(window->ui->*c.action);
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
        prompter.answerCancel();
        trigger(window->ui->*c.action);
        EXPECT_EQ(prompter.count(PromptService::Kind::Information), 0u) << c.name;
        EXPECT_EQ(prompter.count(PromptService::Kind::Critical), 0u) << c.name;
    }
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("*.txt"), QStringLiteral("*.grd"),
                                             QStringLiteral("*.kml"), QStringLiteral("*.pdf")})
                    .isEmpty());
}

TEST_F(ExportActions, OtteExportReadsBackIntoTheSamePicks)
{
    window->tomoDoc.ttArray[1].traceSetID = -1;
    const QString file = home.filePath(QStringLiteral("round.otte"));
    prompter.answerFile(file);
    trigger(window->ui->actionExport_TravelTimes);
    std::vector<OtteShotRecord> shots;
    std::vector<GeophoneSet> spreads;
    std::vector<OttePosition> positions;
    ASSERT_EQ(readOtteTravelTimes(file.toStdString(), shots, spreads, positions), 0);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].sourceX, 9.0);
    EXPECT_EQ(shots[1].times, window->tomoDoc.ttArray[1].ttMisurati);
}

TEST_F(ExportActions, TraveltimeTableWritesTheEditedPickAndMarksTheProjectModified)
{
    window->tomoDoc.modified = false;
    trigger(window->ui->actionView_travel_times_table);
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back(), "traveltimes_table_Dialog");
    EXPECT_DOUBLE_EQ(window->tomoDoc.ttArray[0].ttMisurati[0], 0.015);
    EXPECT_TRUE(window->tomoDoc.modified);
}

TEST_F(ExportActions, ReportOffersOnlyWhatTheProjectHolds)
{
    bool travelTimes = false, traces = false, section = true;
    answerDialog = [&](QDialog& d) {
        auto& choice = dynamic_cast<ReportContentsDialog&>(d);
        travelTimes = choice.travelTimesBox->isEnabled();
        traces = choice.tracesBox->isEnabled();
        section = choice.sectionBoxes.at(5)->isEnabled();
        return int(QDialog::Rejected);
    };
    window->tomoDoc.traceSets.clear();
    trigger(window->ui->actionPDF);
    EXPECT_TRUE(travelTimes);
    EXPECT_FALSE(traces);
    EXPECT_FALSE(section); // no section renderer installed
    EXPECT_EQ(prompter.count(PromptService::Kind::SaveFile), 0u);
}

} // namespace
