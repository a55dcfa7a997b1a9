#include "app_style.h"

#include "logger.h"
#include "platform_services.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

const QColor darkWindow(53, 53, 53);

// Leaving the dark style in a running program: the style's own light palette
// replaces the dark one (a palette the user's desktop gave is left alone).
void leaveDarkPalette(QStyle* style)
{
    if (QApplication::palette().color(QPalette::Active, QPalette::Window) == darkWindow)
        QApplication::setPalette(style->standardPalette());
}

// Widgets with a style sheet keep the palette they were polished with; after
// a palette change they are polished again, so that they follow it too.
void repolishStyleSheetWidgets()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (!widget->styleSheet().isEmpty())
            widget->setStyleSheet(widget->styleSheet());
}

} // namespace

void applyDarkFusionPalette()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p;
    p.setColor(QPalette::Window, darkWindow);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(25, 25, 25));
    p.setColor(QPalette::AlternateBase, darkWindow);
    p.setColor(QPalette::ToolTipBase, Qt::white);
    p.setColor(QPalette::ToolTipText, Qt::black); // readable on the white tip
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, darkWindow);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(42, 130, 218));
    // Disabled entries stay told apart from enabled ones.
    const QColor disabled(127, 127, 127);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    QApplication::setPalette(p);
}


void applyStyleSelection(int appStyle, Logger* logger)
{
    if (appStyle == 0) {
        const bool dark = isWindowsDarkModeEnabled();
        if (logger)
            logger->log(std::string("Is dark mode enabled: ") + (dark ? "true" : "false"), 0);
        if (dark)
            applyDarkFusionPalette();
        else
            leaveDarkPalette(QApplication::style());
    } else if (appStyle == 1) {
        applyDarkFusionPalette();
    } else {
        QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        QApplication::setStyle(fusion);
        leaveDarkPalette(fusion);
    }
    repolishStyleSheetWidgets();
}
