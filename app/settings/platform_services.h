#pragma once
// Services the desktop platform provides. On Windows they use the console and
// registry; elsewhere they fall back to what Qt reports about the desktop.

// Connects the standard streams to the console that started the program, when
// there is one. Returns true when a console was attached (always false off Windows).
bool attachParentConsole();

// The user's preference for dark applications: the Windows value
// "AppsUseLightTheme" (0 means dark); elsewhere the desktop palette's window
// colour is dark.
bool isWindowsDarkModeEnabled();

// Interprets the registry value "AppsUseLightTheme": true exactly when it is 0.
// An absent value counts as light.
bool darkModeFromLightThemeValue(const class QVariant& value);
