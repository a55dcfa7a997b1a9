#pragma once
// The application's look: Qt's Fusion style in a light or a dark palette.

class Logger;

// Fusion style with the dark palette on the whole application.
void applyDarkFusionPalette();

// Applies the style choice of the settings: 0 follows the desktop's dark-mode
// preference (logged), 1 dark, anything else light Fusion.
void applyStyleSelection(int appStyle, Logger* logger);
