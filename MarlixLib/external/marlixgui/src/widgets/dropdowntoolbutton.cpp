#include "marlixgui/widgets/dropdowntoolbutton.h"

#include <QAction>
#include <QEvent>
#include <QIcon>

DropDownToolButton::DropDownToolButton(QWidget* parent) : QToolButton(parent), menu(std::make_unique<QMenu>())
{
    setMenu(menu.get());
    setPopupMode(QToolButton::MenuButtonPopup);
    connect(this, &QToolButton::triggered, this, &QToolButton::setDefaultAction);
}

DropDownToolButton::~DropDownToolButton()
{
    // Detach the menu before it is destroyed, so the button never points at it.
    setMenu(nullptr);
}

void DropDownToolButton::addMenuAction(QAction* action, const QString& iconPath)
{
    if (!action)
        return;
    action->setIcon(QIcon(iconPath));
    menu->addAction(action);
}

void DropDownToolButton::updateAvailability()
{
    bool anyEnabled = false;
    for (const QAction* a : menu->actions()) {
        if (a->isEnabled()) {
            anyEnabled = true;
            break;
        }
    }
    // Changing the enabled state sends EnabledChange again; only act on a
    // real change of the button's own state (a disabled parent is not ours).
    if (testAttribute(Qt::WA_ForceDisabled) == anyEnabled)
        setEnabled(anyEnabled);
    update();
}

bool DropDownToolButton::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::EnabledChange:
    case QEvent::ActionChanged:
    case QEvent::ToolTipChange:
        updateAvailability();
        return false;
    default:
        return QToolButton::event(e);
    }
}
