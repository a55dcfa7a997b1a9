#pragma once
// The borehole register of a project: each borehole's place on the seismic
// profile, its stratigraphic column and its numeric logs. Plain value types with
// their defaults in the member initialisers. Lengths in metres; depths are
// measured downwards from the collar. Strings hold UTF-8 text.

#include <string>
#include <utility>
#include <vector>

struct BoreholeStratLayer {
    double top = 0.0;  // depth of the layer's top, m
    double base = 0.0; // depth of the layer's base, m
    std::string description;
    std::string code; // legend code, may be empty
    int red = 200;
    int green = 180;
    int blue = 140;
    int pattern = 1; // Qt brush style; 1 is solid
    bool operator==(const BoreholeStratLayer&) const = default;
};

struct BoreholeLogSample {
    double depth = 0.0; // m below the collar
    double value = 0.0; // in the log's unit
    bool operator==(const BoreholeLogSample&) const = default;
};

struct BoreholeLog {
    std::string name;
    std::string unit;
    int style = 0; // 0 histogram, 1 line
    int red = 180;
    int green = 40;
    int blue = 40;
    double plotWidth = 3.0;  // width of the log's strip, profile units
    double valueMax = 0.0;   // value drawn at full width; 0 scales to the largest sample
    double barSpacing = 0.0; // depth extent of one bar, m; 0 derives it from the samples
    bool visible = true;
    std::vector<BoreholeLogSample> samples;
    bool operator==(const BoreholeLog&) const = default;
};

struct Borehole {
    std::string id; // matched exactly (case-sensitive)
    double x = 0.0; // position along the profile, m
    double z = 0.0; // collar elevation, m
    double totalDepth = 0.0;
    double columnWidth = 1.0;
    bool visible = true;
    bool hasWorldCoords = false;
    double east = 0.0;
    double north = 0.0;
    std::vector<BoreholeStratLayer> layers;
    std::vector<BoreholeLog> logs;

    // Deepest point known: the total depth, every layer base and every log's
    // deepest sample (a log without samples counts as 0). Values that are not
    // numbers are ignored.
    double maxDepth() const;
    bool operator==(const Borehole&) const = default;
};

struct BoreholeSet {
    std::vector<Borehole> boreholes;
    bool showStratigraphyLegend = false;
    bool operator==(const BoreholeSet&) const = default;
};

// First borehole whose id equals `id` byte for byte, or null.
Borehole* findBoreholeById(std::vector<Borehole>& boreholes, const std::string& id);
const Borehole* findBoreholeById(const std::vector<Borehole>& boreholes, const std::string& id);

// Adds `incoming` to the list: a new id is appended unchanged; for a known id the
// layers and logs are appended to the existing borehole, its layers are sorted by
// top (layers with equal tops keep their order, existing ones first) and its total
// depth becomes the larger of the two. Position, elevation, column width,
// visibility and map coordinates of the existing borehole are kept.
void mergeBoreholeById(std::vector<Borehole>& boreholes, const Borehole& incoming);

// Style of the n-th distinct stratum of an import (the table repeats every eight).
void defaultStratumStyle(int index, int& red, int& green, int& blue, int& pattern);

// The fill patterns offered to the user: {Qt brush style, name}, in menu order.
const std::vector<std::pair<int, std::string>>& boreholePatternList();
