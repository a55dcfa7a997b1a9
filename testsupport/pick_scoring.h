#pragma once
// Automatic picks measured against reference picks (the true times of a
// synthetic shot, or a person's picks of a field record), and the reading of
// reference picks kept in the unified traveltime format (".sgt": positions,
// then "source geophone time" lines with 1-based position numbers).

#include <QString>

#include <string>
#include <vector>

class TomoDocument;

// A pick within this of its reference is correct, one further off wrong
// (s): about a quarter period of a 50 Hz first break, less than the cycle
// a pick on a later swing lies off by.
constexpr double kCorrectPickWithin = 0.005;

// How well one set of picks matches its reference. Only traces that have a
// reference time (> 0) count; errors are absolute, in seconds.
struct PickScore {
    int reference = 0; // traces with a reference time
    int picked = 0;    // of those, the ones that carry a pick (> 0)
    int correct = 0;   // of those, picks within kCorrectPickWithin
    double median = 0.0, p90 = 0.0, max = 0.0;

    double coverage() const { return reference > 0 ? static_cast<double>(picked) / reference : 0.0; }
    // Correct and wrong picks as shares of the traces with a reference.
    double correctShare() const { return reference > 0 ? static_cast<double>(correct) / reference : 0.0; }
    double wrongShare() const { return reference > 0 ? static_cast<double>(picked - correct) / reference : 0.0; }
};

// Scores picks[i] against reference[i] over the shorter of the two lists.
// Percentiles are nearest rank from below; all errors 0 when nothing is picked.
PickScore scorePicks(const std::vector<double>& picks, const std::vector<double>& reference);

struct ReferencePicks {
    struct Pick {
        int source = 0, receiver = 0; // 0-based indices into positions
        double time = 0.0;            // s
    };
    std::vector<double> positions; // x of every position, m
    std::vector<Pick> picks;
};

// Reads a unified traveltime file; false with a message on anything it cannot
// read.
bool readReferencePicks(const QString& path, ReferencePicks& out, std::string* error);

// The reference time of every receiver of a document's shot (0 where there is
// none), positions matched by x to within `tolerance` metres.
std::vector<double> referenceTimesForShot(const TomoDocument& doc, int shot, const ReferencePicks& reference,
                                          double tolerance = 0.01);
