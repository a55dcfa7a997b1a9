#pragma once
// Every field of the survey document that a project keeps (its document
// member "tomodoc.xml"), described once: the member, its key in the file
// (the member's own name), what a file without the key gives (the value of
// a new document unless told), and whether a reset keeps the value. The
// project's save and load, TomoDocument::reset and the hand-over of a loaded
// document to the open one are all made from this list, so that a new field
// is one more line in forEachDocumentField. The list's order is the order of
// the keys in the file.

#include "tomodocument.h"

#include <string>
#include <utility>

namespace documentfields {

// What a reset does with a field: back to the value of a new document, or
// kept for the next project.
enum class OnReset { Restore, Keep };

template <class T>
struct Field {
    const char* key = nullptr;
    T TomoDocument::*member = nullptr;
    // A file without the key (or with one that does not read) is refused.
    bool mandatory = false;
    // Written by save; false for a key only read from files of other writers.
    bool written = true;
    // Otherwise the field takes `missing`, after the error's text and
    // `message` (when not null) went to the error stream.
    T missing{};
    const char* message = nullptr;
    OnReset onReset = OnReset::Restore;
    // When set, replaces taking `missing`; receives the error's text.
    void (*whenMissing)(TomoDocument&, const std::string& error) = nullptr;
    // When set, runs after the key was read.
    void (*afterRead)(TomoDocument&) = nullptr;

    Field kept() const
    {
        Field f = *this;
        f.onReset = OnReset::Keep;
        return f;
    }
    Field readOnly() const
    {
        Field f = *this;
        f.written = false;
        return f;
    }
    Field onMissing(void (*hook)(TomoDocument&, const std::string&)) const
    {
        Field f = *this;
        f.whenMissing = hook;
        return f;
    }
    Field onRead(void (*hook)(TomoDocument&)) const
    {
        Field f = *this;
        f.afterRead = hook;
        return f;
    }
};

template <class T>
Field<T> mandatory(const char* key, T TomoDocument::*member)
{
    Field<T> f;
    f.key = key;
    f.member = member;
    f.mandatory = true;
    return f;
}

// A document as constructed: the value of every field before anything is
// loaded, and after a reset.
const TomoDocument& newDocument();

// A key a file may lack; the field then takes `missing`.
template <class T, class Missing>
Field<T> tolerant(const char* key, T TomoDocument::*member, Missing&& missing, const char* message)
{
    Field<T> f;
    f.key = key;
    f.member = member;
    f.missing = T(std::forward<Missing>(missing));
    f.message = message;
    return f;
}

// The same with the value of a new document.
template <class T>
Field<T> tolerant(const char* key, T TomoDocument::*member, const char* message)
{
    return tolerant(key, member, newDocument().*member, message);
}

// The hooks of the fields whose absence means more than a default value.
// The attenuation records: read, their sampling windows fit to the
// receivers; missing, built from the picks (one per shot, behind any read
// before the failure). Either way they take the document's logger.
void attenuationRead(TomoDocument& doc);
void attenuationFromPicks(TomoDocument& doc, const std::string& error);
// A geographic reference read is taken as set until geoCoord_isSet says
// otherwise; without one the flag is cleared (the coordinates stay).
void geographicReferenceRead(TomoDocument& doc);
void noGeographicReference(TomoDocument& doc, const std::string& error);
// A file without a title gives an empty one, and says so in the log.
void noTitle(TomoDocument& doc, const std::string& error);

// Calls visit(field) for every persisted field, in the order of the file.
template <class Visit>
void forEachDocumentField(Visit&& visit)
{
    using D = TomoDocument;
    visit(mandatory("goephonesStringSet", &D::goephonesStringSet));
    visit(mandatory("ttArray", &D::ttArray));
    visit(tolerant("att_array", &D::att_array, nullptr).onMissing(attenuationFromPicks).onRead(attenuationRead));
    visit(tolerant("has_tomographic_info", &D::has_tomographic_info,
                   "Flag [has_tomographic_info] unknown. Set to FALSE by default."));
    visit(tolerant("geoCoord", &D::geoCoord, "Variable [geoCoord] unknown. Set to  default.")
              .kept()
              .onMissing(noGeographicReference)
              .onRead(geographicReferenceRead));
    visit(tolerant("geoCoord_isSet", &D::geoCoord_isSet, "Variable [geoCoord_isSet] unknown. Set to  default."));
    visit(tolerant("RMSE_tomography", &D::RMSE_tomography, "Variable [RMSE_tomography] unknown. Set to  default."));
    visit(tolerant("RMSE_attenuation", &D::RMSE_attenuation, nullptr).readOnly());
    // A file without the density has one value, 1.0, not the empty list of a new document.
    visit(tolerant("info_density", &D::info_density, std::vector<double>{1.0},
                   "Variable [info_density] unknown. Set to  default."));
    visit(tolerant("title", &D::title, "Variable [title] unknown. Set to  default.").onMissing(noTitle));
    visit(tolerant("has_tomographic_attenuation", &D::has_tomographic_attenuation,
                   "Flag [has_tomographic_attenuation] unknown. Set to FALSE by default."));
    visit(tolerant("has_attenuation", &D::has_attenuation, "Flag [has_attenuation] unknown. Set to FALSE by default."));
    visit(tolerant("attenuation_enabled", &D::attenuation_enabled, nullptr));
    visit(tolerant("uncertainty", &D::uncertainty, "Flag [uncertainty] unknown. Set to FALSE by default."));
    visit(tolerant("Q_freq", &D::Q_freq, "Flag [Q_freq] unknown. Set to FALSE by default."));
    visit(tolerant("segmentationParameters", &D::segmentationParameters,
                   "Variable [segmentationParameters] unknown. Set to default."));
    visit(tolerant("RMSE_tomography_ai", &D::RMSE_tomography_ai,
                   "Variable [RMSE_tomography_ai] unknown. Set to default.")
              .kept());
    visit(tolerant("aiFilterProjectPref", &D::aiFilterProjectPref, nullptr));
}

// Every field a reset restores back to the value of `fresh`, a new document.
void restoreFields(TomoDocument& doc, const TomoDocument& fresh);
// Every field moved from a loaded document into another one.
void moveFields(TomoDocument& to, TomoDocument& from);

} // namespace documentfields
