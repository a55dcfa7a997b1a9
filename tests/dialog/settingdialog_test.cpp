/*
 * Checks the settings dialog and the about box by finding their widgets by object name and
 * comparing them with the public fields and getters. Values go in through the constructor or
 * setters, and a change made in a combo box must reach its selected_ field at once, without OK.
 * The first-run test checks the reduced form of the same dialog. The last tests cover how the
 * version line is put together and that the licence texts can be opened as resources.
 */
#include "dialogabout.h"
#include "settingdialog.h"
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QToolBox>

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A missing widget is reported by name but null is still returned, so the name is printed before a
// caller goes on to use the pointer.
template <typename T>
T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// The position in this list is the language index the dialog takes and returns: 0 for English, 1
// for Italian.
const std::vector<LanguageEntry> languages = {{"en", "lang_en.qm"}, {"it", "lang_it.qm"}};

TEST(SettingDialog, ListsNativeLanguageNamesAndKeepsTheCurrentOne)
{
    SettingDialog dialog(languages, 1);
    EXPECT_EQ(dialog.windowTitle(), "User Settings");
    ASSERT_EQ(child<QComboBox>(dialog, "lang_combobox")->count(), 2);
    EXPECT_EQ(child<QComboBox>(dialog, "lang_combobox")->itemText(0), "American English");
    EXPECT_EQ(child<QComboBox>(dialog, "lang_combobox")->itemText(1), "Italiano"); // capitalised native name
    // The dialog opens on page 1, although the language page is page 0.
    EXPECT_EQ(child<QToolBox>(dialog, "toolBox")->currentIndex(), 1);
    EXPECT_EQ(child<QToolBox>(dialog, "toolBox")->itemText(0), "Language and Units");
    // Accepting without touching the combo hands back the same index.
    EXPECT_EQ(dialog.selected_language, 1);
    child<QComboBox>(dialog, "lang_combobox")->setCurrentIndex(0);
    EXPECT_EQ(dialog.selected_language, 0);
}

TEST(SettingDialog, SettersGettersAndDependentAutoPickBox)
{
    SettingDialog dialog(languages, 0);
    dialog.setZoomIn(false);
    dialog.setCutHorizontal(false);
    dialog.setShowFiltered(true);
    dialog.setFillWiggle(true);
    dialog.setShowAllTraces(true);
    dialog.setTwoColors(true);
    // Turning picking off disables the dependent auto-pick box, yet the setter on the next line
    // still has to change its state.
    dialog.setAiPickingEnabled(false);
    dialog.setAiAutoPickOnNewProject(true);
    dialog.setAiFilterEnabled(false);
    dialog.setAppStyle(2);
    dialog.setMeasurementUnitSystem(1);

    EXPECT_FALSE(dialog.getZoomIn());
    EXPECT_FALSE(dialog.getCutHorizontal());
    EXPECT_TRUE(dialog.getShowFiltered());
    EXPECT_TRUE(dialog.getFillWiggle());
    EXPECT_TRUE(dialog.getShowAllTraces());
    EXPECT_TRUE(dialog.getTwoColors());
    EXPECT_FALSE(dialog.getAiPickingEnabled());
    EXPECT_FALSE(child<QCheckBox>(dialog, "aiAutoPickOnNewProjectCB")->isEnabled());
    EXPECT_TRUE(dialog.getAiAutoPickOnNewProject()); // disabled but keeps its state
    EXPECT_FALSE(dialog.getAiFilterEnabled());
    EXPECT_EQ(child<QComboBox>(dialog, "app_style_comboBox")->currentIndex(), 2);
    EXPECT_EQ(dialog.selected_app_style, 2);
    EXPECT_EQ(child<QComboBox>(dialog, "measurement_units_combobox")->currentIndex(), 1);
    EXPECT_EQ(dialog.selected_measurement_units, 1);

    // Checking the box as a user would re-enables the dependent one, so the link works through the
    // widget and not just through the setter.
    child<QCheckBox>(dialog, "aiPickingEnabledCB")->setChecked(true);
    EXPECT_TRUE(child<QCheckBox>(dialog, "aiAutoPickOnNewProjectCB")->isEnabled());
    child<QComboBox>(dialog, "app_style_comboBox")->setCurrentIndex(1);
    EXPECT_EQ(dialog.selected_app_style, 1);
    child<QComboBox>(dialog, "measurement_units_combobox")->setCurrentIndex(0);
    EXPECT_EQ(dialog.selected_measurement_units, 0);
}

TEST(SettingDialog, FirstRunModeShowsOnlyTheLanguagePageAndOk)
{
    SettingDialog dialog(languages, 0);
    dialog.setFirstRunMode();
    EXPECT_EQ(dialog.windowTitle(), "Quovera - User Settings");
    // The earlier test opens on page 1, so at least one page has to be taken out here; the
    // remaining one also gets a new heading.
    ASSERT_EQ(child<QToolBox>(dialog, "toolBox")->count(), 1);
    EXPECT_EQ(child<QToolBox>(dialog, "toolBox")->itemText(0), "Select your language and units:");
    // With OK as the single button, there is no Cancel to press on a first run.
    EXPECT_EQ(child<QDialogButtonBox>(dialog, "buttonBox")->buttons().size(), 1);
    EXPECT_NE(child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok), nullptr);
    EXPECT_EQ(dialog.height(), 150);
}

TEST(DialogAbout, VersionLine)
{
    EXPECT_EQ(DialogAbout::versionLine("2027.0.1", "1185", "867cb6b"), "Version: 2027.0.1 (build 1185, 867cb6b)");
    // An unknown hash drops the whole bracket, build number included, not just the hash.
    EXPECT_EQ(DialogAbout::versionLine("2027.0.1", "1185", "unknown"), "Version: 2027.0.1");
    DialogAbout about;
    EXPECT_EQ(about.windowTitle(), "About");
    // The about box is built without arguments, so this text has to follow the version values
    // compiled into the program.
    EXPECT_EQ(child<QLabel>(about, "versionLabel")->text(), "Version: 2027.0.1 (build 1185, 867cb6b)");
}

} // namespace

TEST(DialogAbout, LicenceTextsAreEmbedded)
{
    // Paths starting with ":/" are read from Qt resources inside the binary, so open fails if a
    // text is not built in. The size check catches one that is present but nearly empty.
    for (const char* path : {":/licenses/quovera", ":/licenses/qtlgpl"}) {
        QFile f(QString::fromLatin1(path));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path;
        EXPECT_GT(f.size(), 100) << path;
    }
}
