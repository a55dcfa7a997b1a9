// Dialogs run in their own modal loop and closed with Escape, as a user
// closes them: nothing modal, no mouse or keyboard grab and no wait cursor
// stays behind, and the menus open and trigger their actions with the mouse
// afterwards. The chain is the one after which the menus once stopped
// answering: the Italian switch in the settings, the GRM window, Escape.

#include "app_fixture.h"

#include "refractionprocessingdialog.h"
#include "settingdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString exampleFolder = QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/");

QStringList exampleShots()
{
    QStringList shots;
    for (int k = 1; k <= 5; ++k)
        shots << exampleFolder + QStringLiteral("shot_0%1.sg2").arg(k);
    return shots;
}

// The key goes where a user's key goes: to the focused widget of the dialog,
// from which QDialog takes Escape when nothing below it does.
void pressEscapeIn(QDialog& dialog)
{
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, Qt::Key_Escape);
}

class MenusAfterEscape : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Every dialog in its own event loop (exec), as in the program; the
        // test acts on it once the loop runs.
        shellhooks::setDialogRunner([this](QDialog& d) {
            dialogs.push_back(d.metaObject()->className());
            QTimer::singleShot(0, &d, [this, &d] {
                if (inDialog)
                    inDialog(d);
                else
                    pressEscapeIn(d);
            });
            return d.exec();
        });
    }

    // Nothing of a closed dialog is left that takes the input.
    static void expectNothingLeftBehind(const char* after)
    {
        SCOPED_TRACE(after);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    // Opens `menu` from the menu bar with the mouse and clicks `action` in it.
    static void clickMenuItem(Quovera_MainWindows& w, QMenu* menu, QAction* action)
    {
        QMenuBar* bar = w.menuBar();
        const QRect title = bar->actionGeometry(menu->menuAction());
        ASSERT_TRUE(title.isValid());
        QTest::mouseClick(bar, Qt::LeftButton, {}, title.center());
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 5000);
        const QRect item = menu->actionGeometry(action);
        ASSERT_TRUE(item.isValid());
        QTest::mouseMove(menu, item.center());
        QTest::mouseClick(menu, Qt::LeftButton, {}, item.center());
    }

    std::function<void(QDialog&)> inDialog;
};

TEST_F(MenusAfterEscape, MenusAnswerAfterTheItalianSwitchAndTheGrmWindowClosedWithEscape)
{
    auto w = start();
    w->settings.aiAutoPickOnNewProject = false;
    w->resize(1200, 800);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    Ui_Quovera_MainWindows& f = *w->form();

    // New: the geometry and grid dialogs are closed with Escape.
    prompter.answerFiles(exampleShots());
    f.actionNew->trigger();
    ASSERT_EQ(w->tomoDoc.traceSets.size(), 5u);
    expectNothingLeftBehind("New");

    // The Italian switch: the language chosen in the settings' list, then OK.
    inDialog = [](QDialog& d) {
        auto* settings = qobject_cast<SettingDialog*>(&d);
        if (!settings) {
            pressEscapeIn(d);
            return;
        }
        auto* languages = settings->findChild<QComboBox*>(QStringLiteral("lang_combobox"));
        const int italian = languages->findText(QStringLiteral("it"), Qt::MatchContains);
        languages->setCurrentIndex(italian >= 0 ? italian : languages->count() - 1);
        QTest::mouseClick(settings->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    f.actionSettings->trigger();
    inDialog = {};
    EXPECT_EQ(w->settings.language, "it");
    expectNothingLeftBehind("the Italian switch");

    // The GRM window on the unpicked shots (the question is answered Yes):
    // its segmentation parameters opened and closed with Escape, then the
    // window itself closed with Escape.
    inDialog = [](QDialog& d) {
        if (auto* grm = qobject_cast<RefractionProcessingDialog*>(&d))
            grm->on_segmentRefractionButton_2_clicked();
        pressEscapeIn(d);
    };
    prompter.answerButton(PromptService::Yes);
    dialogs.clear();
    f.actionRefraction->trigger();
    inDialog = {};
    ASSERT_EQ(dialogs, (std::vector<std::string>{"RefractionProcessingDialog", "SegmentationParametersDialog"}));
    expectNothingLeftBehind("the GRM window");

    // The menus open with the mouse and their actions run: Help > About,
    // whose window is closed with Escape again.
    dialogs.clear();
    clickMenuItem(*w, f.menuHelp, f.actionAbout);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.size(), std::size_t(1), 5000);
    EXPECT_EQ(dialogs[0], "DialogAbout");
    expectNothingLeftBehind("the About window");
    dialogs.clear();
    clickMenuItem(*w, f.menuProject, f.actionSet_title);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs.size(), std::size_t(1), 5000);
    EXPECT_EQ(dialogs[0], "setProjectTitle");
    expectNothingLeftBehind("the title dialog");
}

} // namespace
