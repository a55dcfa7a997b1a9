// The parts of the refraction record that read the survey document.
#include "refraction_data.h"

#include "tomodocument.h"

void refractionDataStructure::rebuildFromDocument()
{
    std::vector<ShotOutline> shots;
    if (!tomoDoc) {
        // An empty outline leaves a record with no shots and no positions.
        rebuildFromOutline(shots, {});
        return;
    }
    const TomoDocument& doc = *tomoDoc;
    shots.reserve(doc.ttArray.size());
    for (const TravelTime& tt : doc.ttArray) {
        ShotOutline shot;
        shot.pickCount = tt.ttMisurati.size();
        shot.spreadIndex = tt.indexStesa;
        // A traceSetID outside traceSets leaves triggerChannel at its initial value.
        if (tt.traceSetID >= 0 && static_cast<std::size_t>(tt.traceSetID) < doc.traceSets.size())
            shot.triggerChannel = doc.traceSets[static_cast<std::size_t>(tt.traceSetID)].trigger_channel_index;
        // Shots without picks are pushed too, so that an index in ttLayer stays the shot's index
        // in ttArray; isLayerRangeAllowed uses one shot number for both lists.
        shots.push_back(shot);
    }
    rebuildFromOutline(shots, doc.goephonesStringSet);
}

bool refractionDataStructure::isLayerRangeAllowed(unsigned from, unsigned to, unsigned layer, unsigned shot) const
{
    if (shot >= ttLayer.size())
        return false;
    if (!tomoDoc || shot >= tomoDoc->ttArray.size())
        return false;
    // Layer 0 is accepted before the spread index is checked, since clearing an assignment cannot
    // break the layer order.
    if (layer == 0)
        return true;
    const TravelTime& tt = tomoDoc->ttArray[shot];
    if (tt.indexStesa < 0 || static_cast<std::size_t>(tt.indexStesa) >= tomoDoc->goephonesStringSet.size())
        return false;
    return layerRangeAllowed(ttLayer[shot].layer, tomoDoc->goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)],
                             tt.shotPos2d.x, from, to, layer);
}
