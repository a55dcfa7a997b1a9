#pragma once

// A position in the vertical plane of the survey line: x along the line and
// z the elevation, both in metres.
struct Point2D {
    double x = 0.0;
    double z = 0.0;

    friend bool operator==(const Point2D& a, const Point2D& b) { return a.x == b.x && a.z == b.z; }
};
