/*
 * Gathers the document's spreads, shot positions and measured times into one content object, then
 * hands its lists to the OTTE writer, whose zero return counts as success.
 */
#include "otte_export.h"

#include "otte_writer.h"
#include "tomodocument.h"

namespace otteexport {

TravelTimeFileContent documentRecords(const TomoDocument& doc)
{
    TravelTimeFileContent content;
    content.spreads = doc.goephonesStringSet;
    for (std::size_t i = 0; i < doc.ttArray.size(); ++i) {
        const TravelTime& tt = doc.ttArray[i];
        OttePosition position;
        position.x = tt.shotPos2d.x;
        position.z = tt.shotPos2d.z;
        content.positions.push_back(position);
        OtteShotRecord shot;
        shot.setIndex = tt.indexStesa;
        // One position is added per shot, so index i fits both lists, and two shots at the same
        // place still get separate entries.
        shot.positionIndex = static_cast<int32_t>(i);
        shot.sourceX = position.x;
        shot.sourceZ = position.z;
        shot.times = tt.ttMisurati;
        content.shots.push_back(std::move(shot));
    }
    return content;
}

bool writeDocument(const std::string& path, const TomoDocument& doc, std::string* why)
{
    const TravelTimeFileContent content = documentRecords(doc);
    return writeOtteTravelTimes(path, content.shots, content.spreads, content.positions, why) == 0;
}

} // namespace otteexport
