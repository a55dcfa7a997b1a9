/*
 * Copies one shot, with its spread and trace set, into a preview document and renumbers its
 * references to fit.
 */
#include "preview_shot.h"

#include "tomodocument.h"
#include "traveltime_ranges.h"

bool copyShotForPreview(const TomoDocument& doc, int shot, TomoDocument& preview)
{
    // Cleared before the lookup, so a failed call leaves no earlier shot behind.
    preview.traceSets.clear();
    preview.ttArray.clear();
    preview.goephonesStringSet.clear();
    const TraceSet* set = traceSetOfShot(doc, shot);
    if (!set)
        return false;
    TravelTime tt = doc.ttArray[static_cast<std::size_t>(shot)];
    if (tt.indexStesa >= 0 && static_cast<std::size_t>(tt.indexStesa) < doc.goephonesStringSet.size()) {
        preview.goephonesStringSet.push_back(doc.goephonesStringSet[static_cast<std::size_t>(tt.indexStesa)]);
        // The copied spread is the only one there.
        tt.indexStesa = 0;
    } else {
        tt.indexStesa = -1;
    }
    tt.traceSetID = 0;
    preview.ttArray.push_back(tt);
    preview.traceSets.push_back(*set);
    preview.traceSets.back().showFiltered = false;
    return true;
}
