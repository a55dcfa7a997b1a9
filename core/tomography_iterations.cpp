#include "tomography_iterations.h"

#include "tomodocument.h"

#include <exception>
#include <limits>

const char* const noInversionPicks = "no pick takes part in the inversion: every traveltime is missing or rejected";

double weightedMisfit(const MisfitStatistics& s)
{
    if (s.picks == 0)
        return std::numeric_limits<double>::infinity();
    if (s.chiSquare > 0.0)
        return s.chiSquare / static_cast<double>(s.picks);
    return s.rmsMs * s.rmsMs;
}

TomographyRunOutcome runTomographyKeepingBest(TomoDocument& doc, const TomographyRunParameters& parameters,
                                              const TomographyRunCallbacks& callbacks, std::string* failure)
{
    TomographyRunOutcome out;
    std::string error;
    // The run hands back the best model it met, not merely its last one:
    // a smoothing that undoes more of the fit than the corrections gain
    // makes later iterations worse.
    TomographyIterationState best;
    // An iteration that failed part way may have left the document half
    // updated: the kept model is put back whichever iteration it was.
    bool failed = false;
    try {
        // Without a single pick the corrections are all zero: the smoothed
        // starting model would come back as a result.
        if (!doc.hasPicksForInversion()) {
            if (failure)
                *failure = noInversionPicks;
            return out;
        }
        double bestMisfit = std::numeric_limits<double>::infinity();
        for (int i = 0; i < parameters.externalIterations; ++i) {
            if (callbacks.iterationStarted)
                callbacks.iterationStarted(i);
            std::string problem;
            const std::vector<double> model =
                doc.runTomography(parameters.solverIterations, parameters.smoothingSize, parameters.multiThread,
                                  parameters.symmetricSmoothing, parameters.smoothingType,
                                  parameters.horizontalLayering, parameters.relaxationFactor, &problem);
            if (model.empty()) {
                error = "the inversion iteration " + std::to_string(i) + " produced no model";
                if (!problem.empty())
                    error += ": " + problem;
                failed = true;
                break;
            }
            out.completed = i + 1;
            const MisfitStatistics s = computeMisfitStatistics(doc, false);
            const double misfit = weightedMisfit(s);
            out.lastRmsMs = s.rmsMs;
            if (out.kept < 0 || misfit < bestMisfit) {
                bestMisfit = misfit;
                out.kept = i;
                out.keptRmsMs = s.rmsMs;
                best = doc.captureIterationState();
            }
            if (callbacks.iterationCompleted)
                callbacks.iterationCompleted(i, s);
            if (callbacks.stopRequested && callbacks.stopRequested())
                break;
        }
        if (out.kept >= 0 && (failed || out.kept + 1 != out.completed) && !doc.restoreIterationState(best)) {
            // The document keeps its last model, and says so.
            error = "the model of iteration " + std::to_string(out.kept + 1) + " could not be restored";
            out.kept = out.completed - 1;
            out.keptRmsMs = out.lastRmsMs;
        }
        // The ray density of the kept model, smoothed like the model.
        doc.updateInfoDensity(parameters.symmetricSmoothing, parameters.smoothingType, parameters.smoothingSize,
                              parameters.horizontalLayering);
        if (failure)
            *failure = error;
        return out;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
    // Thrown out of an iteration, a callback or the restore itself.
    if (out.kept >= 0) {
        bool restored = false;
        try {
            restored = doc.restoreIterationState(best);
        } catch (...) {
        }
        if (!restored)
            out.kept = -1; // no model of a known iteration is held
    }
    if (failure)
        *failure = error;
    return out;
}
