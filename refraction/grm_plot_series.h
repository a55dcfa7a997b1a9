#pragma once
// What the velocity plot and the refraction profile plot draw of a record's
// GRM results. Every series runs over all phantom positions of the first
// refractor; a depth that is negative or not a number puts NaN into the
// profile lines at its position, so that the plots leave a gap there.

#include "marlixgui/widgets/pointlineplot.h"

#include <vector>

class refractionDataStructure;

// Line colours (0xRRGGBB) of the layers: the profile's bands and the legend
// and velocity curves of the same layer share them.
constexpr int kLayer1Colour = 0x008000;
constexpr int kLayer2Colour = 0x008080;
constexpr int kLayer3Colour = 0x800000;
constexpr int kGroundColour = 0x000000;
constexpr int kFirstRefractorColour = 0x009900;
constexpr int kSecondRefractorColour = 0xAA0000;

struct GrmPlotSeries {
    std::vector<PlotSeries> velocity; // V1, V2 and, with a second refractor, V3
    std::vector<PlotSeries> profile;  // ground, first refractor and, when computed, second refractor
    std::vector<double> legendVelocities; // V1, mean V2 [, mean V3], m/s
    bool secondRefractor = false;
};

GrmPlotSeries grmPlotSeries(const refractionDataStructure& record);

// Mean of the finite values; NaN when there is none.
double finiteMean(const std::vector<double>& values);
