#pragma once
// Robust traveltime-branch statistics used by the pick quality control: a
// local proportional fit, a fitted refraction traveltime curve of straight
// segments through the origin, and the classification of every pick of a
// branch as kept, suspect or rejected.

#include <vector>

// A point of a traveltime branch: absolute offset (m) and time (s).
struct OffsetTime {
    double offset = 0.0;
    double time = 0.0;
};

// Refraction traveltime curve through the origin: slope k applies between
// breaks[k-1] (0 for k = 0) and breaks[k] (+infinity for the last segment).
// A model without slopes means no valid fit.
struct HingeModel {
    std::vector<double> breaks; // increasing offsets where the slope changes
    std::vector<double> slopes; // s/m, one more than breaks
    double rms = 0.0;
    double maxOffset = 0.0;

    bool valid() const { return !slopes.empty(); }
    // Time at an offset: 0 at or before the origin, continuous along the segments.
    double timeAt(double offset) const;
};

double medianOf(std::vector<double> values);

// The median absolute deviation times this is the standard deviation of
// normally distributed values (1 / the normal quantile at 0.75).
constexpr double kMadToSigma = 1.4826;
// 1.4826 x median absolute deviation; 0 for no values.
double robustSigma(const std::vector<double>& values);

// Value at point `index` of a tricube-weighted least-squares line through the
// origin over the points index - halfWindow .. index + halfWindow (sorted by offset).
double localProportionalFit(const std::vector<OffsetTime>& points, int index, int halfWindow);

// Least-squares fit with the given break offsets. points: offsets > 0, sorted;
// fails (no slopes) when the normal equations are singular or the slopes are
// not positive, finite, decreasing, and each at least a tenth of the one before.
HingeModel fitHingesAtBreaks(const std::vector<OffsetTime>& points, int count, double maxOffset,
                             const std::vector<double>& breaks);

// Adds breaks greedily (up to maxSegments segments, at least minPointsPerSegment
// points apart) while the information criterion improves and each new break
// cuts the rms by at least 10 %.
HingeModel fitRefractionHinges(const std::vector<OffsetTime>& points, int maxSegments, int minPointsPerSegment);

// Sorts the indices of the points (sorted by offset) into kept, suspect and
// rejected by their robust scores against the local fit and the hinge model:
// rejected when either score exceeds rejectThreshold or both exceed
// voteThreshold, suspect when one exceeds voteThreshold. Any list or the
// model output may be null. The robust spreads are never taken below
// spreadFloor (a time), so that on clean picks, whose spread is a fraction of a
// sample, a slope change or a one-sample step does not score as an outlier.
void classifyTraveltimeOutliers(const std::vector<OffsetTime>& points, double voteThreshold,
                                double rejectThreshold, std::vector<int>* keep, std::vector<int>* suspect,
                                std::vector<int>* reject, HingeModel* model, double spreadFloor = 0.0);
