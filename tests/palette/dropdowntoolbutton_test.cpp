// Drop-down tool button: the last action used becomes the default; the button
// is disabled while none of its actions is.
#include "marlixgui/widgets/dropdowntoolbutton.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

void sendFocusOut(QWidget& w)
{
    QFocusEvent e(QEvent::FocusOut);
    QApplication::sendEvent(&w, &e);
}

} // namespace

TEST(DropDownToolButton, EmptyMenuDisablesTheButton)
{
    DropDownToolButton button;
    EXPECT_EQ(button.popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(button.QToolButton::menu(), button.dropDownMenu());
    EXPECT_TRUE(button.isEnabled());
    sendFocusOut(button);
    EXPECT_FALSE(button.isEnabled());
}

TEST(DropDownToolButton, FollowsTheEnabledStateOfItsActions)
{
    DropDownToolButton button;
    QAction zoomIn("Zoom In"), zoomOut("Zoom Out");
    button.addMenuAction(&zoomIn, ":/icons/none.png"); // a missing icon is harmless
    button.addMenuAction(&zoomOut, ":/icons/none.png");
    EXPECT_EQ(button.dropDownMenu()->actions().size(), 2);
    EXPECT_EQ(button.defaultAction(), nullptr);
    button.setDefaultAction(&zoomIn);

    zoomIn.setEnabled(false);
    zoomOut.setEnabled(false);
    sendFocusOut(button);
    EXPECT_FALSE(button.isEnabled());

    zoomOut.setEnabled(true);
    QEvent tip(QEvent::ToolTipChange);
    QApplication::sendEvent(&button, &tip);
    EXPECT_TRUE(button.isEnabled());
}

TEST(DropDownToolButton, LastTriggeredActionBecomesTheDefault)
{
    DropDownToolButton button;
    QAction zoomIn("Zoom In"), zoomOut("Zoom Out");
    button.addMenuAction(&zoomIn, QString());
    button.addMenuAction(&zoomOut, QString());
    button.setDefaultAction(&zoomIn);
    QSignalSpy outRuns(&zoomOut, &QAction::triggered);

    // A choice from the menu runs it and makes it the default.
    QTimer::singleShot(0, [&] {
        QMenu* menu = button.dropDownMenu();
        menu->setActiveAction(&zoomOut);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    button.showMenu();
    EXPECT_EQ(outRuns.count(), 1);
    EXPECT_EQ(button.defaultAction(), &zoomOut);
    EXPECT_EQ(button.text(), "Zoom Out");

    // The face now runs the second action.
    button.click();
    EXPECT_EQ(outRuns.count(), 2);
    EXPECT_EQ(button.defaultAction(), &zoomOut);
}
