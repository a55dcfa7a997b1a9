#include "app_style.h"

#include "logger.h"
#include "platform_services.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

void applyDarkFusionPalette()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p;
    const QColor window(53, 53, 53);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(25, 25, 25));
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, Qt::white);
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, window);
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
    } else if (appStyle == 1) {
        applyDarkFusionPalette();
    } else {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
}
