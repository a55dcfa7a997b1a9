#pragma once
// A whole tomography run: the external iterations of the inversion, each
// judged by its misfit, with the model of the best one handed back. The
// caller chooses the thread; the document belongs to the run until it
// returns.

#include "misfit_statistics.h"

#include <functional>
#include <string>

class TomoDocument;

struct TomographyRunParameters {
    int externalIterations = 10;
    int solverIterations = 20;
    int smoothingSize = 4;
    int smoothingType = 3;
    bool multiThread = true;
    bool symmetricSmoothing = false;
    bool horizontalLayering = false;
    double relaxationFactor = 0.8;
};

// What a finished run did: iterations completed, the kept one (0-based, -1
// when none) and the RMS misfits of the kept and the last iteration, in ms.
struct TomographyRunOutcome {
    int completed = 0;
    int kept = -1;
    double keptRmsMs = 0.0;
    double lastRmsMs = 0.0;
};

// What the run tells its caller while it goes; every member may be empty.
// They are called on the run's thread, between iterations, while the
// document holds the model of the iteration just finished.
struct TomographyRunCallbacks {
    std::function<void(int index)> iterationStarted;
    // `index` is 0-based; `s` is the misfit of the picks after it.
    std::function<void(int index, const MisfitStatistics& s)> iterationCompleted;
    // Asked after every iteration: true ends the run there.
    std::function<bool()> stopRequested;
};

// How a run's misfits are compared: the squared residuals per pick over the
// squared pick uncertainty (the RMS misfit squared when the uncertainty is not
// positive); +infinity for an iteration without any pick.
double weightedMisfit(const MisfitStatistics& s);

// What a run without a pick to invert (TomoDocument::hasPicksForInversion)
// reports as its failure; such a run does no iteration and changes nothing.
extern const char* const noInversionPicks;

// Runs up to parameters.externalIterations iterations on `doc` and leaves it
// holding the iteration with the lowest weighted misfit (the first of equal
// ones), with its rays, coverage and computed times, and the ray density of
// that model. An iteration that fails or throws ends the run: the best model
// met so far is put back and *failure (when given) says what went wrong;
// when even that cannot be restored, the document keeps what it has and the
// outcome says which iteration that is (-1 when unknown). Never throws.
TomographyRunOutcome runTomographyKeepingBest(TomoDocument& doc, const TomographyRunParameters& parameters,
                                              const TomographyRunCallbacks& callbacks = {},
                                              std::string* failure = nullptr);
