/*
 * Points the standard streams at the parent's console on Windows and decides whether the desktop
 * is dark, from the registry there and from the Qt palette elsewhere. Reading the registry is kept
 * apart from interpreting the value, so the rule can be applied to a plain QVariant.
 */
#include "platform_services.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSettings>
#include <QVariant>

#ifdef _WIN32
#include <windows.h>
#include <cstdio>
#include <iostream>
#endif

bool attachParentConsole()
{
#ifdef _WIN32
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    FILE* stream = nullptr;
    freopen_s(&stream, "CONOUT$", "w", stdout);
    freopen_s(&stream, "CONOUT$", "w", stderr);
    freopen_s(&stream, "CONIN$", "r", stdin);
    std::ios_base::sync_with_stdio(true);
    return true;
#else
    return false;
#endif
}

bool darkModeFromLightThemeValue(const QVariant& value)
{
    if (!value.isValid())
        return false;
    bool ok = false;
    // Text that is not a number also converts to 0, so ok has to be checked or it would count as
    // dark.
    const int v = value.toInt(&ok);
    return ok && v == 0;
}

bool isWindowsDarkModeEnabled()
{
#ifdef _WIN32
    QSettings registry(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    return darkModeFromLightThemeValue(registry.value(QStringLiteral("AppsUseLightTheme"), 1));
#else
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    // Lightness runs from 0 to 255, so 128 splits the range in half.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128;
#endif
}
