#pragma once
// Stateless helpers of the refraction interpretation: the least-squares line,
// the automatic choice of reciprocal shots, the velocity averaging rules, and
// the extraction and piecewise-linear fit of each shot's traveltime branches.
// Offsets and positions in metres, times in seconds, velocities in m/s.

#include <cstddef>
#include <utility>
#include <vector>

class TomoDocument;
class refractionDataStructure;

// One pick of one branch: its distance from the shot, its time and its index
// in the shot's pick list (the receiver index in the shot's spread).
struct ArrivalSample {
    double offset = 0.0;
    double time = 0.0;
    std::size_t index = 0;
};

// time = slope * offset + intercept.
struct LineSegmentFit {
    double slope = 0.0;     // s/m
    double intercept = 0.0; // s
    double velocity = 0.0;  // 1 / slope; +inf for a flat segment, negative when times fall with offset
    double rms = 0.0;       // root mean squared residual of the segment's samples
};

// The picks of one shot split at the shot: receivers right of it (forward)
// and left of it (backward), each sorted by offset.
struct ShotBranches {
    int shot = 0;
    std::vector<ArrivalSample> forward;
    std::vector<ArrivalSample> backward;
};

class refractionUtils {
public:
    // Piecewise fit of one branch: segments nearest to the shot first, the
    // sample range [first, last) of each, and the pooled RMS.
    struct MultiFitResult {
        std::vector<LineSegmentFit> segments;
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        double rms = 0.0;
    };

    // Least-squares line y = slope * x + intercept through (x[i], y[i]) for
    // i below the length of x. With fewer than two points, all points at one
    // x or a y shorter than x, slope and intercept are NaN and the result is false.
    static bool linearFit(const std::vector<double>& x, const std::vector<double>& y, double& slope,
                          double& intercept);

    // Proposes the forward and reverse shots of refractor `layer`: the enabled
    // shots at or beyond each end of the line, nearest to it, with picks of
    // that layer. An index that nothing qualifies for keeps its value on
    // entry; true when at least one of the two was found.
    static bool findReciprocalShots(int layer, const TomoDocument* doc, const refractionDataStructure* data,
                                    int& indexA, int& indexR);

    // When some v2 is not above v1, every v2 becomes the mean of v2.
    static void averageIfNotFasterThan(double v1, std::vector<double>& v2);
    // When some v3 is not above the v2 at the same position, both lists are
    // replaced by their means. Only the positions both lists have are compared.
    static void averageIfVelocityOrderBroken(std::vector<double>& v2, std::vector<double>& v3);

    // The two branches of shot `shot` (negative times left out; a receiver at
    // the shot's x belongs to neither). Equal offsets keep their pick order.
    // A shot or spread index that the document does not have gives empty branches.
    static ShotBranches extractShotBranches(const TomoDocument& doc, unsigned shot);

    // One straight line through the samples [first, last).
    static LineSegmentFit fitLineSegment(const ArrivalSample* first, const ArrivalSample* last);
    static LineSegmentFit fitLineSegment(const std::vector<ArrivalSample>& samples);

    // Best fit of the samples (offset ascending) by `numSegments` straight
    // segments of at least `minPoints` samples each, by least total squared
    // residual; among fits of equal cost the one with the earliest
    // breakpoints wins. Empty (rms 0) when the branch is too short or
    // numSegments < 1; when every split holds a segment whose samples share
    // one offset, empty with rms the largest finite double.
    static MultiFitResult multiSegmentFit(const std::vector<ArrivalSample>& samples, int minPoints,
                                          int numSegments);

    struct ShotBranchFit {
        MultiFitResult forward;
        MultiFitResult backward;
        double combinedRms = 0.0; // sample-weighted mean of the two branch RMS values
    };
    static ShotBranchFit fitShotBranches(const ShotBranches& branches, int minPoints, int numSegments);
};

using ShotBranchFit = refractionUtils::ShotBranchFit;
