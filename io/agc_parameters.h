#pragma once

// Settings of the automatic gain control, filled by the gain dialog and kept in
// the user settings.
struct AGCParameters {
    double windowLength_ms = 100.0; // window length in milliseconds
    int type = 0;                   // 0 RMS, 1 mean absolute value, 2 envelope
    double targetLevel = 1.0;
    double minGain = 0.02;
    double maxGain = 50.0;
    bool applyToAll = true;
    bool preserveRelative = false;
};
