/*
 * Starts the main window under different states of the work folder and checks what it reads, asks,
 * writes and removes, and how language, units and palettes come out. The first-start dialog opens
 * inside `start()`, so a test sets `answerDialog` beforehand and finds the names of the opened
 * dialogs in `dialogs`. The settings file is what links two starts within one test, and several
 * tests compare its text before and after. The unit system outlives the window, so tests that end
 * in feet set it back to 0.
 */
#include "app_fixture.h"
#include "test_support.h"

#include "settingdialog.h"
#include "marlixgui/widgets/colorpalettewidget.h"
#include "units.h"

#include <QDir>
#include <QFile>
#include <QTranslator>

#include <fstream>

namespace {

// Answers the first-start dialog with a language index and a unit system.
std::function<int(QDialog&)> chooseLanguageAndUnits(int language, int units)
{
    // Captures by value, because the answer is called after this function has returned. A dialog
    // of another type is rejected rather than accepted unseen.
    return [=](QDialog& d) {
        auto* dialog = qobject_cast<SettingDialog*>(&d);
        if (!dialog)
            return int(QDialog::Rejected);
        // The choice is written to the dialog's result fields directly, so the indices here are
        // those the window reads after OK: language 1 is Italian and unit system 1 is feet.
        dialog->selected_language = language;
        dialog->selected_measurement_units = units;
        return int(QDialog::Accepted);
    };
}

// A file that cannot be opened reads as an empty string, so a `contains()` check on it fails as it
// should.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST_F(AppTest, FirstStartCreatesTheWorkFolderAsksAndASecondStartReadsTheFileBack)
{
    answerDialog = chooseLanguageAndUnits(1, 1);
    {
        auto w = start();
        EXPECT_TRUE(QDir(workFolder()).exists());
        ASSERT_EQ(dialogs, std::vector<std::string>{"SettingDialog"});
        EXPECT_TRUE(QFile::exists(settingsFile()));
        EXPECT_EQ(w->currentLanguage, 1);
        EXPECT_EQ(w->settings.language, "it");
        EXPECT_EQ(w->form()->menuProject->title(), QStringLiteral("Progetto"));
        EXPECT_EQ(units::unitSystem(), 1);
        EXPECT_EQ(w->form()->plotAttPreview->xLabel, QStringLiteral("(ft)"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Quovera 2027.0.1"));
        EXPECT_TRUE(QFile::exists(workFolder() + QStringLiteral("Quovera_log.log")));
    }
    // Read after the inner block has destroyed the first window, so the text includes anything
    // written while closing and is what the second start finds.
    const QString written = readAll(settingsFile());
    EXPECT_TRUE(written.contains(QStringLiteral("<language>it</language>")));
    EXPECT_TRUE(written.contains(QStringLiteral("<measurementUnitSystem>1</measurementUnitSystem>")));

    // Emptied so that an entry found below can come from the second start alone.
    dialogs.clear();
    auto again = start();
    EXPECT_TRUE(dialogs.empty()) << "a usable settings file skips the first-start dialog";
    EXPECT_EQ(again->currentLanguage, 1);
    EXPECT_EQ(again->settings.measurementUnitSystem, 1);
    EXPECT_EQ(again->form()->actionNew->text(), QStringLiteral("Nuovo..."));
    EXPECT_EQ(readAll(settingsFile()), written) << "a plain start does not rewrite the file";
    units::setUnitSystem(0);
}

TEST_F(AppTest, StartRemovesWhatAKilledSaveLeftAndNothingElse)
{
    // As a save killed while it wrote the archive leaves them: its scratch
    // folder in the work folder, recording the temporary archive beside the
    // project file, that archive half written and a work file of the zip library.
    const QString survey = home.path() + QStringLiteral("/survey/");
    // The name is `save-` followed by digits. The folder `save-notes` made below shares the prefix
    // but not the digits, and has to survive.
    const QString scratch = workFolder() + QStringLiteral("save-1781000000000/");
    ASSERT_TRUE(QDir().mkpath(scratch) && QDir().mkpath(survey));
    const QString archive = survey + QStringLiteral("line1.vexa.tmp");
    // The user's own files and folders, some named like the program's.
    const QStringList userFiles{survey + QStringLiteral("line1.vexa"), survey + QStringLiteral("notes.tmp"),
                                survey + QStringLiteral("line1.vexa.tmp.backup")};
    for (const QString& f : userFiles)
        ASSERT_TRUE(testsupport::writeFile(f, "the user's notes"));
    ASSERT_TRUE(QDir().mkpath(workFolder() + QStringLiteral("save-notes")));
    // The scratch folder records the full path of the temporary archive, in UTF-8. This is how a
    // later start can find a file that lies beside the project, outside the work folder.
    ASSERT_TRUE(testsupport::writeFile(scratch + QStringLiteral("save.archive"), archive.toUtf8()));
    ASSERT_TRUE(testsupport::writeFile(scratch + QStringLiteral("tomodoc.xml"), "<cereal/>"));
    // Begins with the zip signature and goes on with zeros, like an archive whose writing was cut
    // short.
    ASSERT_TRUE(testsupport::writeFile(archive, QByteArray("PK\3\4") + QByteArray(100, '\0')));
    // Removed along with the archive, whereas `line1.vexa.tmp.backup` stays. Both add a dot and
    // six characters to the archive's name, so the length of the ending cannot tell them apart;
    // here they differ in the ending itself and in their first bytes.
    ASSERT_TRUE(testsupport::writeFile(archive + QStringLiteral(".Xy12zW"), QByteArray("PK\3\4")));

    auto w = start();
    EXPECT_FALSE(QDir(scratch).exists());
    EXPECT_FALSE(QFile::exists(archive));
    EXPECT_FALSE(QFile::exists(archive + QStringLiteral(".Xy12zW")));
    for (const QString& f : userFiles)
        EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
    EXPECT_TRUE(QDir(workFolder() + QStringLiteral("save-notes")).exists());
}

TEST_F(AppTest, RejectedFirstStartWritesNothingAndAsksAgain)
{
    answerDialog = [](QDialog&) { return int(QDialog::Rejected); };
    // The window is destroyed at once, so the second start below meets the folder as a rejected
    // first start leaves it.
    start().reset();
    EXPECT_FALSE(QFile::exists(settingsFile()));
    start().reset();
    // Without a settings file the question must come again, hence two dialogs for two starts.
    EXPECT_EQ(dialogs.size(), 2u);
}

TEST_F(AppTest, FirstStartWithTheCurrentLanguageStillSavesAndAppliesUnits)
{
    // Language 0 is already the current one, so there is nothing to switch. Saving the file and
    // applying the units must not depend on a change of language.
    answerDialog = chooseLanguageAndUnits(0, 1);
    auto w = start();
    EXPECT_EQ(w->currentLanguage, 0);
    EXPECT_TRUE(readAll(settingsFile()).contains(QStringLiteral("<language>en</language>")));
    EXPECT_EQ(w->form()->target_att_plot->xLabel, QStringLiteral("(ft)"));
    units::setUnitSystem(0);
}

TEST_F(AppTest, OlderSettingsFileGetsDefaultsAndTheConsoleNotes)
{
    ASSERT_TRUE(QDir().mkpath(workFolder()));
    {
        std::ofstream out(settingsFile().toStdString());
        // An incomplete file: the display group ends without `showAllTraces`, and the AGC and AI
        // picking groups are absent. Each gap has its own message, checked below.
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<cereal>\n\t<language>en</language>\n"
               "\t<measurementUnitSystem>0</measurementUnitSystem>\n\t<zoomIn>false</zoomIn>\n"
               "\t<cutHorizontal>true</cutHorizontal>\n\t<fillWiggle>false</fillWiggle>\n"
               "\t<showFiltered>true</showFiltered>\n</cereal>\n";
    }
    // The capture spans the start alone, and fetching the text ends it, so later output goes to
    // the console again.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto w = start();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(dialogs.empty());
    EXPECT_NE(err.find("First time running version 2019.1. Some setting where not in."), std::string::npos)
        << "the display group lacks showAllTraces";
    EXPECT_NE(out.find("AGC settings not found. Using defaults."), std::string::npos);
    EXPECT_NE(out.find("AI picking settings not found. Using defaults."), std::string::npos);
    // Values that are in the file count even though their group is incomplete, and the menu action
    // follows them.
    EXPECT_FALSE(w->settings.fillWiggle);
    EXPECT_FALSE(w->form()->actionFill_wiggle->isChecked());
    // Compared with a freshly built `UserSettings` instead of a number, so the test still holds
    // when a default changes.
    EXPECT_EQ(w->settings.agcMaxGain, UserSettings().agcMaxGain);
    EXPECT_EQ(w->settings.refractionLineWidth, UserSettings().refractionLineWidth);
}

TEST_F(AppTest, LanguageListAndAnUnknownStoredLanguage)
{
    ASSERT_TRUE(QDir().mkpath(workFolder()));
    UserSettings s(settingsFile().toStdString());
    // A usable file that names a language missing from the list, so the start asks nothing and
    // finds no match.
    s.language = "de";
    ASSERT_TRUE(s.save());
    auto w = start();
    ASSERT_EQ(w->languages.size(), 2u);
    EXPECT_EQ(w->languages[0].code, QStringLiteral("en"));
    EXPECT_EQ(w->languages[0].file, QStringLiteral("lang_en.qm"));
    EXPECT_EQ(w->languages[1].code, QStringLiteral("it"));
    // -1 means that no listed language is active. No translator is installed, and the form keeps
    // its built-in English texts.
    EXPECT_EQ(w->currentLanguage, -1);
    EXPECT_EQ(w->translator, nullptr);
    EXPECT_EQ(w->form()->menuFile->title(), QStringLiteral("File"));
    EXPECT_EQ(w->form()->actionExit->text(), QStringLiteral("Exit"));

    // Choosing a language later still works without a translator from the start.
    EXPECT_TRUE(w->switchLanguage(1));
    EXPECT_EQ(w->form()->actionExit->text(), QStringLiteral("Esci"));
}

TEST_F(AppTest, SettingsActionSwitchesLanguageRetranslatesAndWritesTheFile)
{
    answerDialog = chooseLanguageAndUnits(0, 0);
    auto w = start();
    const Ui_Quovera_MainWindows& f = *w->form();
    ASSERT_EQ(f.menuView->title(), QStringLiteral("View"));

    // Replaces the first-start answer; the trigger below opens the same dialog class again, this
    // time from the running window.
    answerDialog = [](QDialog& d) {
        auto* dialog = qobject_cast<SettingDialog*>(&d);
        dialog->selected_language = 1;
        dialog->setShowAllTraces(true);
        return int(QDialog::Accepted);
    };
    f.actionSettings->trigger();
    // Reads the same in both languages, so it proves little by itself; the View and Help menus
    // show that the texts really changed.
    EXPECT_EQ(f.menuFile->title(), QStringLiteral("File"));
    EXPECT_EQ(f.menuView->title(), QStringLiteral("Visualizza"));
    EXPECT_EQ(f.menuHelp->title(), QStringLiteral("Aiuto"));
    EXPECT_EQ(f.actionLoad_Project->text(), QStringLiteral("Apri progetto..."));
    EXPECT_EQ(f.tabWidget->tabText(0), QStringLiteral("Tracce"));
    EXPECT_EQ(f.show_filtered_cb->text(), QStringLiteral("Mostra le tracce filtrate"));
    EXPECT_EQ(w->printLayoutAction->text(), QStringLiteral("Editor di impaginazione..."));
    EXPECT_EQ(w->zoomInAction->text(), QStringLiteral("Zoom In")) << "the zoom actions keep their English texts";
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quovera 2027.0.1"));
    // Setting new texts must leave the shortcut, with its Shift and keypad modifiers, as it was.
    EXPECT_EQ(f.actionNext_file->shortcut(), QKeySequence(QKeyCombination(Qt::ShiftModifier | Qt::KeypadModifier, Qt::Key_Right)));
    EXPECT_FALSE(f.actionNext_file->isEnabled()) << "all traces side by side has no next file";
    EXPECT_TRUE(readAll(settingsFile()).contains(QStringLiteral("<language>it</language>")));
    EXPECT_TRUE(readAll(settingsFile()).contains(QStringLiteral("<showAllTraces>true</showAllTraces>")));

    // Goes back to English, to show that a switch also works with a translator already installed.
    answerDialog = [](QDialog& d) {
        qobject_cast<SettingDialog*>(&d)->selected_language = 0;
        return int(QDialog::Accepted);
    };
    f.actionSettings->trigger();
    EXPECT_EQ(f.menuView->title(), QStringLiteral("View"));
    EXPECT_TRUE(readAll(settingsFile()).contains(QStringLiteral("<language>en</language>")));
}

TEST_F(AppTest, RejectedSettingsDialogChangesNothing)
{
    answerDialog = chooseLanguageAndUnits(0, 0);
    auto w = start();
    const QString before = readAll(settingsFile());
    answerDialog = [](QDialog& d) {
        // The choice is made before the rejection, so the test fails if the window reads the
        // fields without looking at the dialog's result.
        qobject_cast<SettingDialog*>(&d)->selected_language = 1;
        return int(QDialog::Rejected);
    };
    w->form()->actionSettings->trigger();
    EXPECT_EQ(w->currentLanguage, 0);
    EXPECT_EQ(readAll(settingsFile()), before);
}

TEST_F(AppTest, UnitSwitchRelabelsLengthsAndIsIdempotent)
{
    auto w = start();
    const struct {
        int system;
        const char* label;
    } cases[] = {{1, "(ft)"}, {0, "(m)"}, {2, "(m)"}, {-1, "(m)"}, {1, "(ft)"}};
    for (const auto& c : cases) {
        w->settings.measurementUnitSystem = c.system;
        w->apply_measurement_units();
        // The second call has to leave everything as it is; a label built by adding to the old one
        // would show its unit twice.
        w->apply_measurement_units();
        EXPECT_EQ(w->form()->target_att_plot->xLabel, QString::fromLatin1(c.label)) << c.system;
        EXPECT_EQ(w->form()->plotAttPreview->xQuantity, units::Length);
        EXPECT_EQ(units::unitSystem() == 1, c.system == 1) << c.system;
    }
    units::setUnitSystem(0);
}

TEST_F(AppTest, PaletteCatalogueAndASingleEditor)
{
    auto w = start();
    ASSERT_EQ(w->palettes.palettes.size(), 14u);
    EXPECT_EQ(w->palettes.curr_palette, 0);
    EXPECT_EQ(w->palettes.getCurrentPalette().name, "RGB");
    EXPECT_EQ(w->palettes.palettes[13].name, "Glacial coolwarm");
    for (const ColorPalette& p : w->palettes.palettes) {
        EXPECT_FALSE(p.is_editable) << p.name;
        EXPECT_EQ(p.min_db, 0.0) << p.name;
        EXPECT_EQ(p.max_db, 99.99) << p.name;
    }
    // Builds the catalogue a second time. It must again hold 14 palettes, and the tab must still
    // hold a single editor.
    w->palettes.palettes.clear();
    w->init_palettes();
    EXPECT_EQ(w->palettes.palettes.size(), 14u);
    EXPECT_EQ(w->form()->vtk_tab->findChildren<ColorPaletteWidget*>().size(), 1);
    // `indexOf` gives -1 for a widget that is not in the layout, so this shows that the editor is
    // really placed there.
    EXPECT_GE(w->form()->vtk_layout->indexOf(w->paletteWidget), 0);
}

} // namespace
