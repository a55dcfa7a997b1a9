#pragma once
// How well the computed first arrivals of the current model fit the picks,
// and how well the computed attenuation fits the measured one.

#include <cstddef>

class TomoDocument;

struct MisfitStatistics {
    // Picks taking part: a measured time above 0 with a computed time above 0
    // at the same receiver (a receiver the rays never reached has none).
    std::size_t picks = 0;
    double rmsSeconds = 0.0;
    double rmsMs = 0.0;
    double rmsPercent = 0.0;      // of the mean measured time
    double maxErrorPercent = 0.0; // largest |c - m| / m; the first of equal values wins
    double maxErrorMs = 0.0;      // |c - m| of that pick
    // Sum of the squared residuals over the squared pick uncertainty, and
    // exp(-chi / 2); both 0 when the uncertainty is not positive.
    double chiSquare = 0.0;
    double normL2 = 0.0;

    // Receivers with a positive measured attenuation; the two figures are NaN
    // when there is none (or attenuation was not asked for).
    std::size_t attenuationValues = 0;
    double attenuationRmsDb = 0.0;
    double attenuationRmsPercent = 0.0;

    bool hasPicks() const { return picks > 0; }
    bool hasAttenuation() const { return attenuationValues > 0; }
};

// Shots in document order, receivers in ascending index. The pick uncertainty
// is the document's `uncertainty` in milliseconds.
MisfitStatistics computeMisfitStatistics(const TomoDocument& doc, bool withAttenuation);
