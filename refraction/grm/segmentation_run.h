#pragma once
// The automatic segmentation with velocity constraints over every shot of the
// survey: validates and keeps the parameters in the document, fits each
// branch with one segment per layer, assigns the layers and writes a summary
// per shot. The previous assignment can be restored once.

#include "grm_segmentation_parameters.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TomoDocument;
class refractionDataStructure;

// The layer assignment of every shot, kept before a run replaces it.
class LayerAssignmentUndo {
public:
    void remember(const refractionDataStructure& record);
    bool canUndo() const { return valid; }
    // Puts the remembered assignment back and forgets it. False, with nothing
    // changed, when there is none or the record's shots or picks no longer
    // match it (after a rebuild from a changed survey).
    bool undo(refractionDataStructure& record);
    void forget();

private:
    std::vector<std::vector<std::int32_t>> layers;
    bool valid = false;
};

struct SegmentationRunResult {
    enum class Status {
        Done,
        InvalidDocument,   // no document or no record: nothing changed
        InvalidParameters, // nothing changed, the document keeps its parameters
    };
    Status status = Status::InvalidDocument;
    // The message box the caller shows: a warning for the two failures, an
    // information with the summary as detailed text after a run.
    QString title;
    QString text;
    QString summary;
};

// Runs the segmentation with parameters `p` (as accepted in their dialog).
// When `undo` is given it receives the assignment that the run replaces.
SegmentationRunResult runConstrainedSegmentation(TomoDocument* doc, refractionDataStructure* record,
                                                 const GrmSegmentationParameters& p,
                                                 const std::function<void(const std::string&)>& log,
                                                 LayerAssignmentUndo* undo = nullptr);
