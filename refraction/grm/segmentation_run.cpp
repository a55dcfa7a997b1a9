// The constrained segmentation over every shot and the undo of its assignment.
#include "segmentation_run.h"

#include "layer_assignment.h"
#include "refraction_data.h"
#include "refraction_utils.h"
#include "tomodocument.h"
#include "units.h"

#include <QCoreApplication>

namespace {

// Translation context of the run's texts.
class SegmentationRun {
    // Gives the class a static tr() without making it a QObject. The class name is the context
    // under which the translations are looked up, so renaming it would detach them.
    Q_DECLARE_TR_FUNCTIONS(SegmentationRun)
};

} // namespace

void LayerAssignmentUndo::remember(const refractionDataStructure& record)
{
    // Each call replaces what was remembered before, so there is a single step back and no
    // history.
    layers.clear();
    for (const auto& entry : record.ttLayer)
        layers.push_back(entry.layer);
    // A separate flag is needed because a record without shots also leaves an empty list, and that
    // is a valid state to restore.
    valid = true;
}

bool LayerAssignmentUndo::undo(refractionDataStructure& record)
{
    if (!valid || layers.size() != record.ttLayer.size())
        return false;
    // Sizes are checked for every shot before the first one is written; checking while copying
    // could leave a record that is half restored.
    for (std::size_t s = 0; s < layers.size(); ++s)
        if (layers[s].size() != record.ttLayer[s].layer.size())
            return false;
    for (std::size_t s = 0; s < layers.size(); ++s)
        record.ttLayer[s].layer = layers[s];
    // Drops the copy once it is used, so a second undo returns false until remember is called
    // again.
    forget();
    return true;
}

void LayerAssignmentUndo::forget()
{
    layers.clear();
    valid = false;
}

SegmentationRunResult runConstrainedSegmentation(TomoDocument* doc, refractionDataStructure* record,
                                                 const GrmSegmentationParameters& p,
                                                 const std::function<void(const std::string&)>& log,
                                                 LayerAssignmentUndo* undo)
{
    // Calling an empty std::function throws std::bad_function_call, so messages go through this
    // check.
    auto say = [&](const std::string& line) {
        if (log)
            log(line);
    };
    SegmentationRunResult result;
    if (!doc || !record) {
        result.status = SegmentationRunResult::Status::InvalidDocument;
        result.title = SegmentationRun::tr("Segmentation");
        result.text = SegmentationRun::tr("Invalid document");
        return result;
    }
    say("Segmentation parameters: " + std::to_string(p.numLayers) + " layers, " + std::to_string(p.minPointsPerLayer)
        + " min points per layer");
    // Must stay ahead of the writes below: a refused run then leaves the document's parameters,
    // its modified flag and the caller's undo state as they were.
    if (!p.isValid()) {
        say("Invalid segmentation parameters provided");
        result.status = SegmentationRunResult::Status::InvalidParameters;
        result.title = SegmentationRun::tr("Invalid Parameters");
        result.text = SegmentationRun::tr("The entered parameters are not valid. Please check the values.");
        return result;
    }
    doc->segmentationParameters = p;
    doc->modified = true;
    // Taken before the loop, because the assigner replaces the layers shot by shot and a later
    // copy would hold the new assignment.
    if (undo)
        undo->remember(*record);

    const std::size_t shots = doc->ttArray.size();
    say("Starting segmentation on " + std::to_string(shots) + " shots");
    LayerAssigner assigner(doc, record);
    assigner.onLog = log;
    const QString unit = units::velocityUnit();
    QString summary;
    for (std::size_t i = 0; i < shots; ++i) {
        // Each shot is handled on its own: its picks are split into two sorted branches, each
        // branch is cut into as many segments as there are layers, and the fit is passed on with
        // the velocity ranges to be turned into layers.
        const ShotBranches branches = refractionUtils::extractShotBranches(*doc, static_cast<unsigned>(i));
        const ShotBranchFit fit = refractionUtils::fitShotBranches(branches, p.minPointsPerLayer, p.numLayers);
        assigner.assignShotLayersConstrained(static_cast<unsigned>(i), fit, p.velocityRanges);

        summary += SegmentationRun::tr("Shot %1:\n").arg(i);
        // A branch that is too short shows 0 segments and an RMS of 0. One for which
        // multiSegmentFit finds no possible split also shows 0 segments, but with the largest
        // double as RMS, so the two cases can be told apart.
        summary += SegmentationRun::tr("  Forward: %1 segments, RMS = %2\n")
                       .arg(fit.forward.segments.size())
                       .arg(QString::number(fit.forward.rms, 'g'));
        summary += SegmentationRun::tr("  Backward: %1 segments, RMS = %2\n")
                       .arg(fit.backward.segments.size())
                       .arg(QString::number(fit.backward.rms, 'g'));
        summary += SegmentationRun::tr("  Combined RMS = %1\n").arg(QString::number(fit.combinedRms, 'g'));
        summary += SegmentationRun::tr("  Layers assigned with velocity constraints\n");
        // Layers count from 1 and ranges from 0. The second condition protects against a list
        // shorter than the layer count: with 3 layers and 2 ranges only layers 1 and 2 are
        // printed.
        for (int j = 1; j <= p.numLayers && static_cast<std::size_t>(j) <= p.velocityRanges.size(); ++j) {
            const VelocityRange& r = p.velocityRanges[static_cast<std::size_t>(j - 1)];
            summary += SegmentationRun::tr("  Layer %1: %2 - %3 %4\n")
                           .arg(j)
                           .arg(units::formatValue(r.minVelocity, units::Velocity, 1, false))
                           .arg(units::formatValue(r.maxVelocity, units::Velocity, 1, false))
                           .arg(unit);
        }
        // The check comes after the assignment and feeds only the summary; an anomaly neither
        // stops the run nor alters the layers of the shot.
        const BranchAnomaly forward = LayerAssigner::checkBranchAnomaly(branches.forward, "Forward");
        const BranchAnomaly backward = LayerAssigner::checkBranchAnomaly(branches.backward, "Backward");
        if (forward.detected || backward.detected) {
            summary += SegmentationRun::tr("  Anomalies:\n");
            if (forward.detected)
                summary += SegmentationRun::tr("    Forward: minimum arrival time at offset index %1 (offset = %2 m)\n")
                               .arg(forward.index)
                               .arg(QString::number(forward.offset, 'f', 2));
            if (backward.detected)
                summary += SegmentationRun::tr("    Backward: minimum arrival time at offset index %1 (offset = %2 m)\n")
                               .arg(backward.index)
                               .arg(QString::number(backward.offset, 'f', 2));
        }
        summary += QLatin1Char('\n');
    }
    say("Advanced segmentation with velocity constraints completed successfully");
    // Also reached for a document without shots; the summary is then empty.
    result.status = SegmentationRunResult::Status::Done;
    result.title = SegmentationRun::tr("Segmentation Completed");
    result.text = SegmentationRun::tr("Automatic segmentation has been completed successfully.");
    result.summary = summary;
    return result;
}
