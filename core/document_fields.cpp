/*
 * Settles the persisted fields of a survey document: hooks act on a key that was read or missing,
 * and two loops reset or move the listed fields. attenuationFromPicks needs ttArray already
 * filled, which the list's order provides by placing it before att_array. Both loops go through
 * forEachDocumentField, so a member absent from that list is neither reset nor moved.
 */
#include "document_fields.h"

#include "logger.h"

#include <iostream>

namespace documentfields {

namespace {

void useLogger(TomoDocument& doc)
{
    for (signal_decay& d : doc.att_array)
        d.logger = doc.logger;
    if (doc.logger)
        doc.logger->log("att_array size: " + std::to_string(doc.att_array.size()), 0);
}

} // namespace

const TomoDocument& newDocument()
{
    static const TomoDocument document;
    return document;
}

void attenuationRead(TomoDocument& doc)
{
    for (signal_decay& d : doc.att_array)
        d.resizeSamplingWindow();
    useLogger(doc);
}

void attenuationFromPicks(TomoDocument& doc, const std::string& error)
{
    std::cerr << error << " number of travel times set: " << doc.ttArray.size() << std::endl;
    // Records read before the failure stay in front of the rebuilt ones.
    for (const TravelTime& tt : doc.ttArray) {
        signal_decay d(static_cast<unsigned>(tt.ttMisurati.size()), doc.logger);
        d.indexStesa = tt.indexStesa;
        d.shotPos2d = tt.shotPos2d;
        doc.att_array.push_back(std::move(d));
    }
    // Comes last so that earlier and rebuilt records alike get the logger; with 2 read and 3
    // shots, the logged size is 5.
    useLogger(doc);
}

void geographicReferenceRead(TomoDocument& doc) { doc.geoCoord_isSet = true; }

void noGeographicReference(TomoDocument& doc, const std::string&) { doc.geoCoord_isSet = false; }

void noTitle(TomoDocument& doc, const std::string&)
{
    doc.title.clear();
    if (doc.logger)
        doc.logger->log("Title not found in project file", 0);
}

void restoreFields(TomoDocument& doc, const TomoDocument& fresh)
{
    forEachDocumentField([&](const auto& f) {
        using T = std::remove_reference_t<decltype(doc.*f.member)>;
        // Assigned from a new value, so that the storage of a vector goes too.
        if (f.onReset == OnReset::Restore)
            doc.*f.member = T(fresh.*f.member);
    });
}

void moveFields(TomoDocument& to, TomoDocument& from)
{
    // Does not consult onReset, so fields marked Keep move too.
    forEachDocumentField([&](const auto& f) { to.*f.member = std::move(from.*f.member); });
}

} // namespace documentfields
