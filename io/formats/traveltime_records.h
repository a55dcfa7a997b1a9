#pragma once
// Plain records that every traveltime reader fills and that the survey document
// and Convert2Quovera copy from. They know nothing of the document.

#include "point2d.h"

#include <cstdint>
#include <string>
#include <vector>

// One geophone spread: the receiver positions in file order.
using GeophoneSet = std::vector<Point2D>;

// One source position of a traveltime file. Only the Geogiga reader fills the name.
struct OttePosition {
    double x = 0.0;
    double z = 0.0;
    std::string name;

    friend bool operator==(const OttePosition&, const OttePosition&) = default;
};

// One shot as read from a traveltime file.
struct OtteShotRecord {
    int32_t setIndex = 0;      // geophone spread of the shot, counted from 0 in the file
    int32_t positionIndex = 0; // source position of the shot, counted from 0 in the file
    double sourceX = 0.0;
    double sourceZ = 0.0;
    std::vector<double> times; // seconds, one per geophone of the spread, in its order

    friend bool operator==(const OtteShotRecord&, const OtteShotRecord&) = default;
};

// What one traveltime file yields.
struct TravelTimeFileContent {
    std::vector<OtteShotRecord> shots;
    std::vector<GeophoneSet> spreads;
    std::vector<OttePosition> positions;
    // What the reader skipped without refusing the file, one line each.
    std::vector<std::string> notices;
};
