// The texts the latest changes brought to the window, met as an Italian user
// meets them through the menus: the user-guide message without a PDF
// viewer, the load summary of a SEG-Y file of two shots, the inversion
// results, the isolines file with lines that hold no number and the GRM
// window's shot rows. Each shows in Italian, and every text looked up on the
// way is in both translation files.

#include "ui_quovera_mainwindows.h" // generated for this executable too

#include "session_fixture.h"
#include "translation_files.h"

#include "contourlines_dialog.h"
#include "grid.h"
#include "load_summary_window.h"
#include "refraction_data.h"
#include "refractionprocessingdialog.h"
#include "segy_reader.h"
#include "traveltime_readers.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTranslator>

namespace {

// Both files list the same texts, the Italian one with a translation for
// each; so do the forms of the load summary's lines.
TEST(Translations, BothFilesListTheSameTexts)
{
    const auto english = translations::readTsFile(QStringLiteral("lang_en.ts"));
    const auto italian = translations::readTsFile(QStringLiteral("lang_it.ts"));
    // The loops below would pass on two empty maps, so this stops the test when a file could not
    // be read or lost most of its texts.
    ASSERT_GT(english.size(), 1000u);
    // The texts are compared in both directions and gathered first, so one failure names every
    // text that is out of step.
    std::vector<std::string> onlyEnglish, onlyItalian;
    for (const auto& [key, text] : english)
        if (!italian.count(key))
            onlyEnglish.push_back((key.first + QStringLiteral(": ") + key.second).toStdString());
    for (const auto& [key, text] : italian)
        if (!english.count(key))
            onlyItalian.push_back((key.first + QStringLiteral(": ") + key.second).toStdString());
    EXPECT_TRUE(onlyEnglish.empty()) << ::testing::PrintToString(onlyEnglish);
    EXPECT_TRUE(onlyItalian.empty()) << ::testing::PrintToString(onlyItalian);

    // A text is looked up by its context together with its wording, so the forms are filed under
    // the load summary's context. The set drops duplicates, which makes the count below one of
    // distinct forms.
    std::set<translations::Key> forms;
    for (const QString& text : summaryLineTexts())
        forms.insert({QStringLiteral("LoadSummaryWindow"), text});
    EXPECT_GT(forms.size(), 15u);
    const std::vector<std::string> missing = translations::missingTranslations(forms);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// Refusals that no session above reaches: a borehole layer above the collar
// and a filter cutoff below what the design holds.
TEST(Translations, LayerAboveTheCollarAndLowCutoffRefusalsAreTranslated)
{
    // No dialog is opened here; only the translation files are searched. Each key must match the
    // looked-up text to the letter, placeholders included, so a reworded refusal has to be changed
    // here too. Adjacent literals join into one text.
    const std::set<translations::Key> shown{
        {QStringLiteral("BoreholeManagerDialog"), QStringLiteral("Layer %1: the top (%2 m) is above the collar.")},
        {QStringLiteral("BoreholeManagerDialog"), QStringLiteral("Layer %1: the base (%2 m) is above the collar.")},
        {QStringLiteral("doFilteringDialog"),
         QStringLiteral("Low-pass cutoff frequency must be at least %1 Hz at this sample rate (%2 Hz): a lower cutoff "
                        "cannot be designed accurately.")},
        {QStringLiteral("doFilteringDialog"),
         QStringLiteral("High-pass cutoff frequency must be at least %1 Hz at this sample rate (%2 Hz): a lower "
                        "cutoff cannot be designed accurately.")},
    };
    const std::vector<std::string> missing = translations::missingTranslations(shown);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// The summary's lines as the document and the readers write them, in
// Italian piece by piece; a line of no known form stays as it is.
TEST(Translations, SummaryLinesInTheInterfacesLanguage)
{
    QTranslator italian;
    ASSERT_TRUE(italian.load(QStringLiteral(":/languages/lang_it.qm")));
    QCoreApplication::installTranslator(&italian);
    // The pairs cover what is easy to get wrong. Names that hold ": " themselves ("a: b.sg2",
    // "two: shots.sgy") must not be cut at the first colon, and numbers pass through unchanged.
    // The Italian verb and noun follow the count: 1 trace left out gives "resta esclusa 1
    // traccia", while 1 and 24 together give "restano escluse". An unknown warning keeps its words
    // behind a translated "[READ] Registrazione".
    const struct {
        const char* english;
        const char* italian;
    } cases[] = {
        {"a: b.sg2: 24 traces, 1000 samples at 0.25 ms, recorded from -10 to 239.75 ms after the shot (10 ms "
         "before it); the traces differ in start time or sample interval; source x = -2.5 m, z = 100 m",
         "a: b.sg2: 24 tracce, 1000 campioni a intervalli di 0.25 ms, registrata da -10 a 239.75 ms dopo lo scoppio "
         "(10 ms prima dello scoppio); le tracce differiscono per tempo di inizio o intervallo di campionamento; "
         "sorgente x = -2.5 m, z = 100 m"},
        {"shot_01.sg2: 0 traces; source x = 0 m, z = 0 m", "shot_01.sg2: 0 tracce; sorgente x = 0 m, z = 0 m"},
        {"[GEOMETRY] Spread 1: receivers 3 and 4 are 2.5 m apart, the usual spacing is 2 m",
         "[GEOMETRY] Stendimento 1: i ricevitori 3 e 4 distano 2.5 m, la spaziatura abituale è 2 m"},
        {"[READ] Record two: shots.sgy: The file holds several shots: reading the first one (4 traces) and leaving "
         "out 1 trace of 2 other source positions; save one shot per file to read every shot",
         "[READ] Registrazione two: shots.sgy: Il file contiene più scoppi: viene letto il primo (4 tracce) e resta "
         "esclusa 1 traccia di altre 2 posizioni della sorgente; salva un solo scoppio per file per leggerli tutti"},
        {"[READ] Record b.sgy: The file holds several shots: reading the first one (24 traces) and leaving out 1 "
         "trace of the first source and 24 of 1 other source position; save one shot per file to read every shot",
         "[READ] Registrazione b.sgy: Il file contiene più scoppi: viene letto il primo (24 tracce) e restano escluse "
         "1 traccia della prima sorgente e 24 di 1 altra posizione della sorgente; salva un solo scoppio per file per "
         "leggerli tutti"},
        {"[READ] Record x.sgy: a warning of another kind", "[READ] Registrazione x.sgy: a warning of another kind"},
        {"a line of no known form", "a line of no known form"},
    };
    // The Italian literals hold letters such as "ù" and "è", so both sides are decoded as UTF-8.
    for (const auto& c : cases)
        EXPECT_EQ(translatedSummaryLine(QString::fromUtf8(c.english)), QString::fromUtf8(c.italian));
    QCoreApplication::removeTranslator(&italian);
    // With the translator gone the same line must come back in English: the result follows the
    // translator installed at the time of the call and is not kept from an earlier one.
    EXPECT_EQ(translatedSummaryLine(QString::fromUtf8(cases[0].english)), QString::fromUtf8(cases[0].english));
}

// What the SEG-Y reader warns about on the test files reads in Italian in
// the load summary: a new or reworded warning needs its form there too.
TEST(Translations, SegyWarningsOfTheTestFilesInItalian)
{
    QTranslator italian;
    ASSERT_TRUE(italian.load(QStringLiteral(":/languages/lang_it.qm")));
    QCoreApplication::installTranslator(&italian);
    // Counts the warnings met, because a missing folder or files without warnings would leave the
    // loops with nothing to check.
    int warned = 0;
    const QDir folder(QStringLiteral(QUOVERA_REALDATA_DIR "/segy"));
    for (const QString& name : folder.entryList({QStringLiteral("*.sgy")}, QDir::Files)) {
        // Both vectors are new for each file, so a warning is never checked under the name of
        // another file.
        std::vector<RawTrace> traces;
        std::vector<std::string> warnings;
        readSegyFile(folder.filePath(name).toStdString(), traces, nullptr, &warnings);
        for (const std::string& warning : warnings) {
            ++warned;
            // Builds the line in the form "[READ] Record name: warning", the one the cases of the
            // test above use.
            const QString line = QStringLiteral("[READ] Record ") + name + QStringLiteral(": ") +
                                 QString::fromStdString(warning);
            const QString shown = translatedSummaryLine(line);
            EXPECT_TRUE(shown.startsWith(QStringLiteral("[READ] Registrazione ") + name + QStringLiteral(": ")))
                << shown.toStdString();
            // The translated start alone proves little, since it appears in front of an unknown
            // warning as well. A line that still ends with the reader's English words means that
            // the warning has no form yet.
            EXPECT_FALSE(shown.endsWith(QString::fromStdString(warning))) << name.toStdString() << ": " << warning;
        }
    }
    QCoreApplication::removeTranslator(&italian);
    EXPECT_GE(warned, 1) << "the file of two shots";
}

// Fixture for a session in Italian. The translators are members, so they outlive a window held by
// the test body, and TearDown takes them out of the application before they are destroyed.
class ItalianSession : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty translator or without its temporary folder. TearDown runs all the same, and
        // removing a translator that was never installed does no harm.
        ASSERT_TRUE(italian.load(QStringLiteral(":/languages/lang_it.qm")));
        ASSERT_TRUE(data.isValid());
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&lookups);
        QCoreApplication::removeTranslator(&italian);
        SessionTest::TearDown();
    }

    // The window in Italian; every text it looks up is noted first.
    std::unique_ptr<Quovera_MainWindows> startItalian()
    {
        // The window is built before the translators are installed, so its Italian texts come from
        // retranslate(), the way a switch of language brings them.
        auto w = startShown();
        w->settings.aiPickingEnabled = false;
        // Qt asks the translator installed last first. The recording one must therefore come
        // second: installed before the Italian one, it would not be asked for texts that the
        // Italian one already answers.
        QCoreApplication::installTranslator(&italian);
        QCoreApplication::installTranslator(&lookups);
        w->retranslate();
        return w;
    }

    // Gives the latest prompt of the given kind, or nullptr when there was none. The pointer aims
    // into what calls() returns, so read it before the prompter is cleared or records more.
    const ScriptedPromptService::Call* lastCall(PromptService::Kind kind) const
    {
        const ScriptedPromptService::Call* found = nullptr;
        for (const ScriptedPromptService::Call& c : prompter.calls())
            if (c.kind == kind)
                found = &c;
        return found;
    }

    QTranslator italian;
    translations::RecordingTranslator lookups;
    QTemporaryDir data;
};

// One window goes through all the steps in order, and the later ones need what the earlier ones
// left: the contour lines and the GRM window work on the survey loaded and inverted before them.
// The recorder gathers texts through the whole session and is checked once at the end.
TEST_F(ItalianSession, NewTextsShowInItalian)
{
    auto w = startItalian();

    // The user guide on a desktop without a program for PDF files.
    shellhooks::setUrlOpener([](const QUrl&) { return false; });
    // Cleared before each step, so that lastCall() cannot find a message of an earlier step.
    prompter.clear();
    w->form()->actionUser_guide->trigger();
    const ScriptedPromptService::Call* guide = lastCall(PromptService::Kind::Information);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->text.startsWith(
        QStringLiteral("Non è stato trovato alcun programma per visualizzare i file PDF. La guida utente è il file ")))
        << guide->text.toStdString();

    // A SEG-Y file of two shots: the load summary in Italian.
    prompter.clear();
    // The answer is queued before the action is triggered, because the file question comes up
    // while trigger() is still running.
    prompter.answerFiles({QStringLiteral(QUOVERA_REALDATA_DIR "/segy/segyio_two_shots.sgy")});
    w->form()->actionNew->trigger();
    ASSERT_NE(w->loadSummaryWindow, nullptr);
    EXPECT_EQ(w->loadSummaryWindow->windowTitle(), QStringLiteral("Registrazioni caricate"));
    const QString summary = w->loadSummaryWindow->text();
    // The recorded span follows from the samples: 40 samples at 1 ms start at 0 and end at 39 × 1
    // = 39 ms.
    for (const char* part : {"segyio_two_shots.sgy: 4 tracce, 40 campioni a intervalli di 1.000 ms, registrata da "
                             "0.000 a 39.000 ms dopo lo scoppio; sorgente x = 0.000 m, z = 0.000 m",
                             "Avvisi:",
                             "[READ] Registrazione segyio_two_shots.sgy: Il file contiene più scoppi: viene letto il "
                             "primo (4 tracce) e restano escluse 4 tracce di 1 altra posizione della sorgente; "
                             "salva un solo scoppio per file per leggerli tutti"})
        EXPECT_TRUE(summary.contains(QString::fromUtf8(part))) << part << "\n" << summary.toStdString();
    // Looks for English left between the Italian pieces. "several shots" is searched rather than
    // "shots", which the file name segyio_two_shots.sgy contains in any language.
    for (const char* english : {"traces", "samples", "source", "Warnings", "several shots"})
        EXPECT_FALSE(summary.contains(QLatin1String(english))) << english << "\n" << summary.toStdString();

    // New on the example survey's shots, its picks, one iteration of the inversion.
    QStringList records;
    // The session loads copies, named shot_01.sg2 to shot_05.sg2, so anything written beside the
    // records stays out of the source folder.
    for (int k = 1; k <= 5; ++k) {
        const QString name = QStringLiteral("shot_%1.sg2").arg(k, 2, 10, QLatin1Char('0'));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/") + name,
                                data.filePath(name)));
        records << data.filePath(name);
    }
    prompter.clear();
    prompter.answerFiles(records);
    w->form()->actionNew->trigger();
    std::vector<OtteShotRecord> shots;
    std::vector<GeophoneSet> spreads;
    std::vector<OttePosition> positions;
    std::string why;
    ASSERT_EQ(readOtteTravelTimes(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte", shots, spreads,
                                  positions, &why),
              0)
        << why;
    TomoDocument& doc = w->tomoDoc;
    // Picks and records are paired by position alone, so the counts must agree before the loop
    // indexes the document with the picks' numbers.
    ASSERT_EQ(shots.size(), doc.ttArray.size());
    for (std::size_t k = 0; k < shots.size(); ++k)
        doc.ttArray[k].ttMisurati = shots[k].times;
    // The picks went straight into the document, past the menus, so the actions are brought up to
    // date by hand. A disabled action ignores trigger().
    w->set_actions_enabled(true);
    ASSERT_TRUE(doc.initGrid(static_cast<int>(doc.prepareGridGeometry()), 10, 1.0, 4));
    answerDialog = [](QDialog& d) {
        if (d.objectName() != QLatin1String("runTomography_Dialog"))
            return int(QDialog::Rejected);
        // One iteration, which is why the results below read "iterazione 1 di 1". The click runs
        // the dialog's own handling before it returns, so result() is already set on the next
        // line.
        d.findChild<QSpinBox*>("extIter_edit")->setValue(1);
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return d.result();
    };
    prompter.clear();
    w->form()->actionRun_tomography_inversion->trigger();
    ASSERT_TRUE(doc.has_tomographic_info);
    const ScriptedPromptService::Call* results = lastCall(PromptService::Kind::Information);
    ASSERT_NE(results, nullptr);
    // The box's title stays English, as it always was.
    EXPECT_EQ(results->title, QStringLiteral("Inversion results"));
    // Only the labels are compared, because values such as the elapsed time change from run to
    // run.
    for (const char* line : {"Tempo trascorso: [s] ", "Errore quadratico medio (RMSE): [ms] ", "Errore massimo: [ms] ",
                             "Modello mantenuto: iterazione 1 di 1, RMSE: [ms] "})
        EXPECT_TRUE(results->text.contains(QString::fromUtf8(line))) << line << "\n" << results->text.toStdString();

    // Contour levels from a file with a line that holds no number.
    const QString levels = files.filePath(QStringLiteral("levels.csv"));
    QFile file(levels);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The second line has a word where the level belongs. The warning counts lines from 1 and
    // quotes the line, hence "riga 2: level;true" below.
    file.write("1000;true\nlevel;true\n1500;true\n");
    file.close();
    answerDialog = [&](QDialog& d) {
        if (auto* contours = dynamic_cast<contourlines_dialog*>(&d)) {
            // Queued in the handler, just before the click that raises both questions: first the
            // file, then the separator.
            prompter.answerFile(levels);
            prompter.answerInt(0); // ";"
            // click() does nothing on a disabled button.
            contours->load_button->setEnabled(true);
            contours->load_button->click();
        }
        return int(QDialog::Rejected);
    };
    prompter.clear();
    w->form()->actionShow_Contour_Lines->trigger();
    const ScriptedPromptService::Call* skipped = lastCall(PromptService::Kind::Warning);
    ASSERT_NE(skipped, nullptr);
    EXPECT_TRUE(skipped->text.startsWith(QStringLiteral("Alcune righe di ") + levels +
                                         QStringLiteral(" non contengono un numero e sono state saltate. Le altre "
                                                        "righe sono state lette.\nriga 2: level;true")))
        << skipped->text.toStdString();

    // The GRM window: every shot row shows its whole "Spostamento:".
    int rows = 0;
    answerDialog = [&](QDialog& d) {
        if (dynamic_cast<RefractionProcessingDialog*>(&d)) {
            // The layout gives the labels their real widths only once the window is shown and its
            // events are handled; measured earlier, the widths would mean nothing.
            d.resize(1200, 800);
            d.show();
            QCoreApplication::processEvents();
            for (QLabel* label : d.findChildren<QLabel*>(QStringLiteral("shiftLabel"))) {
                ++rows;
                EXPECT_EQ(label->text(), QStringLiteral("Spostamento:"));
                // A label narrower than its text would cut it off, and the Italian word is longer
                // than a short English one.
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                    << "row " << rows << " is " << label->width() << " wide";
            }
            d.hide();
        }
        return int(QDialog::Rejected);
    };
    w->form()->actionRefraction->trigger();
    ASSERT_NE(w->refractionData, nullptr);
    // Without this a renamed label would leave the handler's loop empty and its checks unmade. The
    // next line asks for one row for each entry of ttLayer.
    EXPECT_GT(rows, 0);
    EXPECT_EQ(rows, int(w->refractionData->ttLayer.size()));

    const std::vector<std::string> missing = translations::missingTranslations(lookups.texts());
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
    // Shows that the recorder was really asked; with no texts noted, the check for missing
    // translations would pass on nothing.
    EXPECT_GT(lookups.texts().size(), 150u);
}

} // namespace
