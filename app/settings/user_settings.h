#pragma once
// The user's preferences, kept in "Quovera_settings.xml" in the work folder.

#include <string>

class UserSettings {
public:
    std::string filePath;

    std::string language = "en";
    int measurementUnitSystem = 0; // 1 feet, anything else metres
    bool fillWiggle = true;
    bool zoomIn = false;
    bool cutHorizontal = true;
    bool showFiltered = true;
    bool showAllTraces = false;
    bool twoColors = false;
    bool savePngHColorbar = false;
    int app_style = 0; // 0 automatic, 1 dark, 2 light
    int refractionLineRed = 128;
    int refractionLineGreen = 128;
    int refractionLineBlue = 128;
    int refractionLineWidth = 2;
    double agcWindowLength_ms = 100.0;
    int agcType = 0;
    double agcTargetLevel = 1.0;
    double agcMinGain = 0.02;
    double agcMaxGain = 50.0;
    bool agcApplyToAll = true;
    bool agcPreserveRelative = false;
    bool filterHighPassEnabled = false;
    double filterHighPassFreq = 10.0;
    int filterHighPassOrder = 4;
    bool filterLowPassEnabled = false;
    double filterLowPassFreq = 150.0;
    int filterLowPassOrder = 4;
    bool filterApplyToOriginal = true;
    bool aiPickingEnabled = true;
    bool aiAutoPickOnNewProject = true;
    bool aiFilterEnabled = true;
    bool notchEnabled = false;
    double notchFreq = 50.0;
    double notchQ = 30.0;

    UserSettings() = default;
    explicit UserSettings(std::string path) : filePath(std::move(path)) {}

    // True when the path is set and the file can be opened for reading.
    bool fileExists() const;
    // Reads the file into this record. False (record unchanged) when there is
    // no file, it is not well-formed, or it lacks "language". Groups that older
    // versions did not write take their defaults, with a console note.
    bool load();
    // Writes the whole record (to a temporary file renamed over the old one).
    // Returns false when the file could not be written; the old file is kept.
    bool save() const;

    bool operator==(const UserSettings&) const = default;
};
