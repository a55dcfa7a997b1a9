#pragma once
// Small function objects the main window hands to dialogs and tasks.

#include <QString>

#include <utility>
#include <vector>

class TomoDocument;

// Ground elevation along the line from a list of (x, elevation) points, sorted
// by x, with at least one point: constant beyond the ends, linear between
// neighbours; a segment shorter than 1e-12 gives its left elevation.
class TopographyInterpolator {
public:
    explicit TopographyInterpolator(std::vector<std::pair<double, double>> points);

    double operator()(double x) const;

private:
    std::vector<std::pair<double, double>> points;
};

// The body of the asynchronous AI post-filter run: filters the document's
// velocity model off the GUI thread and reports the outcome. The GUI thread
// leaves the document and the error text alone until the task has finished.
class AiPostFilterTask {
public:
    AiPostFilterTask(TomoDocument* document, QString* error) : document(document), error(error) {}

    bool operator()() const;

private:
    TomoDocument* document;
    QString* error;
};
