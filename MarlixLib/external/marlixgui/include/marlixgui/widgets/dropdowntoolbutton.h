#pragma once
// A tool-bar button with a menu of related actions. The button face runs the
// default action; running any action (from the face or the menu) makes it the
// default, so the button always offers the last action used. The button greys
// itself out while no action of its menu is enabled.

#include <QMenu>
#include <QToolButton>

#include <memory>

class DropDownToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit DropDownToolButton(QWidget* parent = nullptr);
    ~DropDownToolButton() override;

    // Puts the icon of the resource path on the action and appends the action
    // to the menu. It does not become the default action.
    void addMenuAction(QAction* action, const QString& iconPath);

    QMenu* dropDownMenu() const { return menu.get(); }

protected:
    bool event(QEvent* e) override;

private:
    void updateAvailability();

    // Not parented: QToolButton::setMenu does not take ownership.
    std::unique_ptr<QMenu> menu;
};
